// Every user operation through both front ends' runners: the desktop's (dialogs,
// busy cursor, run window) and tolv-cli's (--yes, progress bar). From the same
// database each must end with the same result and the same stored rows; the
// front ends differ only in how they ask and show.

#include "principal_ui_support.h"

#include "app/cli_operation_runner.h"
#include "app/cli_presenter.h"
#include "movement/operacao_fechamento.h"
#include "movement/operacao_participacao.h"
#include "registration/empresa.h"
#include "registration/operacao_alteracao_nome.h"
#include "registration/operacao_exclusao_empresa.h"
#include "ui/operation_runner.h"

#include <functional>

using namespace tolv;
using namespace tolv::test;

namespace {
// The fourth worker, PEDRO, whose closed link carries the pending name change.
constexpr qint64 kPis4 = 10000000019;
}

namespace {

class OperationRunnersTest : public JanelaPrincipalFixture {
protected:
    void SetUp() override
    {
        folha::PrepararReferencias(*db);
        ConfiguracaoGlobal().SelecionaArquivoVelnora = false;  // offline: the send answers at once
        // The operations reach the database through this instance; TearDown clears it so no later
        // test keeps a dangling pointer.
        TDBUtils::DefinirInstancia(db.get());
        // every question answered Yes, as --yes answers them
        for (const char *codigo : {"FE0416", "FE0417", "990404", "990301", "100002", "100036", "100446"})
            caixas.respostas[QLatin1String(codigo)] = QStringLiteral("&Sim");
        // The confirmation for withdrawing a closing is also answered Yes, as with --yes.
        caixas.respostas[kConfirmaRetirada] = QStringLiteral("&Sim");
    }
    void TearDown() override { TDBUtils::DefinirInstancia(nullptr); }

    // ACME (kCnpj): JOAO available, MARIA marked, PEDRO closed with a pending
    // name change; SOUZA (kCei): CARLOS marked; movement open on 06/03/2018.
    void cenario()
    {
        // Besides the registration, the send, guide, occurrence and protocol tables are emptied,
        // so whatever one run sent or closed is not seen by the next.
        apagarTudo();
        for (const char *t : {"SFGTBG16_ENVIO_EMPREGADO", "SFGTBG15_ENVIO_EMPRESA", "SFGTBG14_OCORRENCIA_GUIA",
                              "SFGTBG09_GUIA_INDIVIDUAL", "SFGTBG08_GUIA_TOTALIZADORA", "SFGTBG13_PROTOCOLO"})
            exec(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        empregador(1, kCnpj2, QStringLiteral("R"), 515, QStringLiteral("CONTABIL EXEMPLO LTDA"));
        empregador(1, kCnpj);
        empregador(2, kCei, QStringLiteral("E"), 515, QStringLiteral("IRMAOS SOUZA"));
        trabalhador(kPis, QStringLiteral("JOAO DA SILVA"));
        trabalhador(kPis2, QStringLiteral("MARIA SOUZA"));
        trabalhador(kPis3, QStringLiteral("CARLOS LIMA"));
        trabalhador(kPis4, QStringLiteral("PEDRO ALVES"));
        // The last argument is the link's state: 0 for JOAO (available), 1 for MARIA and CARLOS
        // (marked), 2 for PEDRO (closed).
        vinculo(1, kCnpj, kPis, 1, QStringLiteral("2010-01-04"), 0);
        vinculo(1, kCnpj, kPis2, 1, QStringLiteral("2012-05-02"), 1);
        vinculo(1, kCnpj, kPis4, 1, QStringLiteral("2010-01-04"), 2);
        vinculo(2, kCei, kPis3, 1, QStringLiteral("2011-03-01"), 1);
        // The bank's account for PEDRO's link holds a longer name than the registered one; with
        // the unconfirmed type-406 change below it makes the name-change cases.
        exec(QStringLiteral("INSERT INTO SFGTBG10_CONTA_EMPREGADO_FGTS (NU_TIPO_INSO_EMPRA, NU_INSCRICAO, NU_PIS, "
                            "NU_CATEGORIA, DT_ADMISSAO_VINCULO, NO_EMPREGADO, NU_EMPREGADO_ORBEL, "
                            "NU_SITUACAO_CONTA_EMPREGADO, NU_SITUACAO_CONTA_EMPRESA) VALUES (1, %1, %2, 1, "
                            "'2010-01-04', 'PEDRO ALVES DA COSTA', 7, 0, 0)")
                 .arg(kCnpj)
                 .arg(kPis4));
        exec(QStringLiteral("INSERT INTO SFGTBG05_ALTERACAO_CADASTRAL (NU_TIPO_INSO_EMPRA, NU_INSCRICAO, NU_PIS, "
                            "NU_CATEGORIA, DT_ADMISSAO_VINCULO, NU_TIPO_ALTERACAO, IC_CONFIRMACAO, "
                            "NU_EMPREGADO_ORBEL_ALT_CDSTL) VALUES (1, %1, %2, 1, '2010-01-04', 406, 'N', 7)")
                 .arg(kCnpj)
                 .arg(kPis4));
        // Opens the movement for the responsible employer, paid on 2018-03-06.
        exec(QStringLiteral("INSERT INTO SFGTBG01_ABERTURA_RECOLHIMENTO (NU_TIPO_INSO_EMPRA, NU_INSCRICAO, DT_PAGAMENTO) "
                            "VALUES (1, %1, '2018-03-06')")
                 .arg(kCnpj2));
        arvore = std::make_unique<TArvore>(db.get());
        ASSERT_TRUE(arvore->Carregar());
        arvore->DataPagamentoMovimento();
    }

    // With pis 0 it finds the employer entry for the registration; otherwise the link entry for
    // that registration and PIS. The top entry is skipped, and SemEntrada comes back when nothing
    // matches.
    IdEntrada no(qint64 inscricao, qint64 pis = 0)
    {
        for (const TRecArvore &e : arvore->Entradas())
            if (e.Inscricao == inscricao && !e.EhRaiz() && e.Pis == pis && (pis ? e.EhVinculo() : e.EhEmpresa()))
                return e.Id;
        return SemEntrada;
    }

    // What is stored once an operation ran: each link's state, the employers and
    // the workers' names, the pending changes, the closing log and the protocols.
    QString gravado()
    {
        // Fields are joined by '|' and rows by ';', so two database states compare with one string
        // equality.
        QStringList l;
        const auto linhas = [&](const QString &sql) {
            const auto rs = db->Abrir(sql);
            for (rs->first(); !rs->eof(); rs->next()) {
                QStringList campos;
                for (int i = 0; i < rs->columns().size(); ++i)
                    campos << rs->field(i).toString();
                l << campos.join(QLatin1Char('|'));
            }
        };
        linhas(QStringLiteral("SELECT NU_PIS, IC_ESTADO_MOVIMENTO FROM SFGTBG04_VINCULO_EMPREGATICIO ORDER BY NU_PIS"));
        linhas(QStringLiteral("SELECT NU_INSCRICAO, IC_ESTADO_EMPRESA FROM SFGTBG02_EMPRESA ORDER BY NU_INSCRICAO"));
        linhas(QStringLiteral("SELECT NU_PIS, NO_EMPREGADO FROM SFGTBG03_EMPREGADO ORDER BY NU_PIS"));
        // Only the count of unconfirmed name changes, so a resolved change shows as a smaller
        // number.
        linhas(QStringLiteral("SELECT COUNT(*) FROM SFGTBG05_ALTERACAO_CADASTRAL WHERE IC_CONFIRMACAO = 'N'"));
        linhas(QStringLiteral("SELECT NU_MENSAGEM FROM SFGTBG18_INCONSISTENCIA_ARQUIVO ORDER BY NU_MENSAGEM"));
        linhas(QStringLiteral("SELECT COUNT(*) FROM SFGTBG13_PROTOCOLO"));
        return l.join(QLatin1Char(';'));
    }

    // The answer every question gets: Yes, unless a case says No.
    bool sim = true;

    template <class R>
    Outcome<R> rodar(Operation<R> &operacao, bool gui)
    {
        if (gui) {
            // The desktop path copies the answer script, turns every answer into No when sim is
            // false, and puts the script back after the run, so the next case starts with Yes
            // again.
            const auto roteiro = caixas.respostas;
            if (!sim)
                for (auto it = caixas.respostas.begin(); it != caixas.respostas.end(); ++it)
                    it.value() = QStringLiteral("&Não");
            // Runs through the desktop runner with no parent widget, answering from the boxes'
            // script.
            Outcome<R> o = RunOperation(operacao, nullptr, db.get());
            caixas.respostas = roteiro;
            return o;
        }
        // The tolv-cli path answers every question Yes or No through a CliPresenter that is
        // installed only for this call.
        CliPresenter cli(sim ? CliPresenter::Resposta::Sim : CliPresenter::Resposta::Nao);
        PresenterScope escopoCli(&cli);
        return cli::RunOperation(operacao);
    }

    template <class R>
    static QString como(const Outcome<R> &o)
    {
        // Only how the run ended and whether a result came back, so both runners give comparable
        // text.
        return QStringLiteral("how=%1 result=%2").arg(int(o.how)).arg(o.result.has_value());
    }

    static QString resumo(const ResultadoParticipacaoMovimento &r)
    {
        // The counts, then one pis:before>after entry for each link whose state changed, so a
        // different change or order shows up in the comparison.
        QString s = QStringLiteral("situacao=%1 codigo=%2 marcados=%3 desmarcados=%4 retirados=%5 recusados=%6")
                        .arg(int(r.Situacao))
                        .arg(r.Codigo)
                        .arg(r.Marcados)
                        .arg(r.Desmarcados)
                        .arg(r.Retirados)
                        .arg(r.Recusados);
        for (const MudancaVinculo &m : r.Mudancas)
            s += QStringLiteral(" %1:%2>%3").arg(m.Chave.Pis).arg(m.Antes).arg(m.Depois);
        return s;
    }

    QString movimento(OperacaoMovimento::Acao acao, IdEntrada alvo, bool gui)
    {
        // Works on the fixture's tree, which cenario rebuilds before each run.
        OperacaoMovimento operacao(acao, *arvore, alvo);
        const auto o = rodar(operacao, gui);
        return como(o) + (o.result ? QLatin1Char(' ') + resumo(*o.result) : QString());
    }

    std::unique_ptr<TArvore> arvore;
};

TEST_F(OperationRunnersTest, EachOperationEndsAlikeThroughBothRunners)
{
    using Acao = OperacaoMovimento::Acao;
    struct Caso {
        const char *nome;
        std::function<QString(bool gui)> rodar;
        const char *espera;  // a piece the result must show (it did run)
        bool sim = true;     // the answer to every question
    };
    // Each espera is a piece of the result text that only a run that went through can show.
    // "unmarking everyone" expects 2, for MARIA and CARLOS, the two marked links.
    const Caso casos[] = {
        {"marking a link", [&](bool gui) { return movimento(Acao::Marcar, no(kCnpj, kPis), gui); }, "marcados=1"},
        {"marking an employer (a job)", [&](bool gui) { return movimento(Acao::Marcar, no(kCnpj), gui); }, "how=2"},
        {"marking everyone (a job)", [&](bool gui) { return movimento(Acao::Marcar, arvore->Entrada(0).Id, gui); },
         "how=2"},
        {"unmarking everyone (a job)",
         [&](bool gui) { return movimento(Acao::Desmarcar, arvore->Entrada(0).Id, gui); }, "desmarcados=2"},
        {"unmarking a closed link is not allowed",
         [&](bool gui) { return movimento(Acao::Desmarcar, no(kCnpj, kPis4), gui); }, "how=0"},
        {"withdrawing a closing", [&](bool gui) { return movimento(Acao::RetirarFechamento, no(kCnpj, kPis4), gui); },
         "retirados=1"},
        {"resolving a name change (keep)",
         [&](bool gui) {
             // PEDRO's link with the bank's name; answered Yes, the registered name is kept and
             // code 990302 comes back.
             OperacaoAlteracaoNome operacao(*db, ChaveVinculo{1, kCnpj, kPis4, 1, Date::fromYmd(2010, 1, 4)},
                                            QStringLiteral("PEDRO ALVES DA COSTA"));
             const auto o = rodar(operacao, gui);
             return como(o) + QStringLiteral(" resolucao=%1 codigo=%2")
                                  .arg(o.result ? int(o.result->Resolucao) : -1)
                                  .arg(o.result ? o.result->Codigo : QString());
         },
         "codigo=990302"},
        {"resolving a name change (adopt the bank's)",
         [&](bool gui) {
             // The same change with sim false: every question answered No makes the result adopt
             // the bank's name.
             OperacaoAlteracaoNome operacao(*db, ChaveVinculo{1, kCnpj, kPis4, 1, Date::fromYmd(2010, 1, 4)},
                                            QStringLiteral("PEDRO ALVES DA COSTA"));
             const auto o = rodar(operacao, gui);
             return como(o) + QStringLiteral(" resolucao=%1 nome=%2")
                                  .arg(o.result ? int(o.result->Resolucao) : -1)
                                  .arg(o.result ? o.result->NovoNome : QString());
         },
         "nome=PEDRO ALVES DA COSTA", false},
        {"deleting an employer",
         [&](bool gui) {
             TEmpresa empresa(db.get());
             EXPECT_TRUE(empresa.ConsultarEmpresa(2, QString::number(kCei)));
             OperacaoExclusaoEmpresa operacao(empresa, QStringLiteral("10"));
             const auto o = rodar(operacao, gui);
             return como(o) + QStringLiteral(" excluida=%1 raiz=%2")
                                  .arg(o.result && o.result->Excluida)
                                  .arg(o.result && o.result->NovaRaiz.has_value());
         },
         "excluida=1"},
        {"closing (a job)",
         [&](bool gui) {
             // The closing runs over the whole tree; its result summary includes the guide total
             // so both runners must reach the same amount.
             OperacaoFechamento operacao(*arvore, nullptr);
             const auto o = rodar(operacao, gui);
             if (!o.result)
                 return como(o);
             const ResultadoFechamento &r = *o.result;
             return como(o) + QStringLiteral(" situacao=%1 codigo=%2 vinculos=%3 empregadores=%4 total=%5")
                                  .arg(int(r.Situacao))
                                  .arg(r.Codigo)
                                  .arg(r.Vinculos)
                                  .arg(r.Empregadores)
                                  .arg(r.Totais.TotalGuia());
         },
         "codigo=990245"},
    };
    // Each case runs twice from the same rebuilt scenario, once per runner, taking the stored rows
    // after each run; the results and the stored rows must match.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Must be set before either run, since rodar reads it for both runners.
        sim = c.sim;
        cenario();
        const QString gui = c.rodar(true);
        const QString noGui = gravado();
        cenario();
        const QString cli = c.rodar(false);
        const QString naCli = gravado();
        // Compared as std::string so gtest prints both texts when they differ.
        EXPECT_EQ(gui.toStdString(), cli.toStdString());
        EXPECT_EQ(noGui.toStdString(), naCli.toStdString());
        // Checked on the desktop's text only; since it must equal the tolv-cli's, a failing espera
        // shows in both.
        EXPECT_TRUE(gui.contains(QLatin1String(c.espera))) << gui.toStdString();
    }
}

// A question whose No ends the operation ends it in both runners before anything
// is written; the desktop's default button and tolv-cli without --yes both say No
// for the closing's "990404" only when the user says so.
TEST_F(OperationRunnersTest, ANoThatEndsTheOperationWritesNothing)
{
    // SetUp answered 990404 Yes; this test overrides it to No in the desktop's script only.
    caixas.respostas[QStringLiteral("990404")] = QStringLiteral("&Não");
    for (bool gui : {true, false}) {
        SCOPED_TRACE(gui ? "desktop" : "tolv-cli");
        cenario();
        const QString antes = gravado();
        OperacaoFechamento operacao(*arvore, nullptr);
        // Filled by whichever runner the branch picks.
        Outcome<ResultadoFechamento> o;
        if (gui) {
            o = RunOperation(operacao, nullptr, db.get());
        } else {
            CliPresenter cli(CliPresenter::Resposta::Padrao);  // no --yes: an ending question is answered No
            PresenterScope escopoCli(&cli);
            o = cli::RunOperation(operacao);
        }
        // Both runners end as Declined, and the stored rows are exactly those taken before the
        // run.
        EXPECT_EQ(o.how, Outcome<ResultadoFechamento>::How::Declined);
        EXPECT_EQ(gravado(), antes);
    }
}

} // namespace
