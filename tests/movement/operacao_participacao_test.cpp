// Marking, unmarking and withdrawal as one operation each: what the result counts,
// the questions asked through the caller, and the transaction undone (tree put back)
// when a step fails half-way.

#include "arvore_fixture.h"

#include "core/jobs/executor_tarefa.h"
#include "movement/operacao_participacao.h"

#include <QCoreApplication>

#include <deque>
#include <optional>

using namespace tolv;
using namespace tolv::test;

namespace {

const QString kAdm = QStringLiteral("2010-01-04");

// Answers the alerts from a list (Yes once it runs out) and records the codes asked.
class PerguntasGravadas : public PerguntasMovimento {
public:
    std::deque<bool> respostas;
    QStringList perguntadas;

    bool Confirmar(const QString &codigo) override
    {
        perguntadas << codigo;
        if (respostas.empty())
            return true;
        const bool r = respostas.front();
        respostas.pop_front();
        return r;
    }
};

class OperacaoParticipacaoTest : public ArvoreTest {
protected:
    // ACME (kCnpj) with JOAO (consistent), MARIA (terminated after the window:
    // refused 0223), ANA (no account at the bank) and PEDRO (marked, then found
    // inconsistent by the full validation); movement open on 06/03/2018.
    void cenario()
    {
        apagarTudo();
        responsavel();
        empregador(1, kCnpj, QStringLiteral("E"), 515, QStringLiteral("ACME COMERCIO LTDA"));
        trabalhador(kPis, QStringLiteral("JOAO DA SILVA"));
        trabalhador(kPis2, QStringLiteral("MARIA SOUZA"));
        trabalhador(kPis3, QStringLiteral("ANA LIMA"));
        trabalhador(kPis4, QStringLiteral("PEDRO ALVES"));
        vinculo(1, kCnpj, kPis);
        vinculo(1, kCnpj, kPis2);
        vinculo(1, kCnpj, kPis3);
        vinculo(1, kCnpj, kPis4, 1, kAdm, 1);
        exec(QStringLiteral("UPDATE SFGTBG04_VINCULO_EMPREGATICIO SET DT_MOVIMENTACAO_VINCULO = '2018-06-01' "
                            "WHERE NU_PIS = %1").arg(kPis2));
        exec(QStringLiteral("UPDATE SFGTBG04_VINCULO_EMPREGATICIO SET IC_VALIDACAO_VINCULO = 'S', "
                            "QT_HORAS_TRBS_SMNA = 0 WHERE NU_PIS = %1").arg(kPis4));
        saldo(1, kCnpj, kPis3, kAdm, 1, 3, 0);
        abrirMovimento();
        montar();
    }

    IdEntrada raiz() const { return arvore->Entrada(0).Id; }

    PerguntasGravadas perguntas;
};

// A link the full validation takes out of the movement changed state, but it was
// not marked: only links that went into state 1 count as marked.
TEST_F(OperacaoParticipacaoTest, MarkingEveryoneCountsOnlyTheLinksThatWentIn)
{
    cenario();
    const IdEntrada selecionado = vinculoNo(kPis2).Id;
    perguntas.respostas = {false};  // leave out the worker without an account
    const ResultadoParticipacaoMovimento r = MarcarParticipacao(*arvore, raiz(), perguntas);

    EXPECT_EQ(r.Situacao, SituacaoOperacao::Concluida);
    EXPECT_EQ(perguntas.perguntadas, QStringList{QStringLiteral("0416")});
    EXPECT_EQ(r.Marcados, 1);
    EXPECT_EQ(r.Desmarcados, 1);
    EXPECT_EQ(r.Recusados, 2);
    ASSERT_EQ(r.Mudancas.size(), 2u);
    EXPECT_EQ(r.Mudancas[0].Nome, QStringLiteral("JOAO DA SILVA"));
    EXPECT_EQ(r.Mudancas[0].Empresa, QStringLiteral("ACME COMERCIO LTDA"));
    EXPECT_EQ(std::pair(r.Mudancas[0].Antes, r.Mudancas[0].Depois), std::pair(0, 1));
    EXPECT_EQ(r.Mudancas[1].Nome, QStringLiteral("PEDRO ALVES"));
    EXPECT_EQ(std::pair(r.Mudancas[1].Antes, r.Mudancas[1].Depois), std::pair(1, 0));
    std::vector<int> codigos;
    for (const RecusaVinculo &x : r.Recusas)
        codigos.push_back(x.Codigo);
    EXPECT_EQ(codigos, codigosRegistrados());
    EXPECT_EQ(std::count(codigos.begin(), codigos.end(), 223), 1);

    EXPECT_EQ(estadoGravado(kPis), 1);
    EXPECT_EQ(estadoGravado(kPis3), 0);
    EXPECT_EQ(estadoGravado(kPis4), 0);
    EXPECT_FALSE(db->EmTransacao());
    EXPECT_EQ(arvore->Atual(), selecionado) << "the walk over everyone leaves the caller's current entry alone";
}

// Run as a job of the run window: the alert is the check's question, asked on
// the interface thread before the job starts; the progress counts the links
// decided and the result comes back through the job.
TEST_F(OperacaoParticipacaoTest, MarkingEveryoneAsAJobAsksBeforeTheJobAndReportsProgress)
{
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char nome[] = "movement_test";
        static char *argv[] = {nome, nullptr};
        new QCoreApplication(argc, argv);  // lives until the process ends
    }
    cenario();
    OperacaoMovimento operacao(OperacaoMovimento::Acao::Marcar, *arvore, raiz());
    std::vector<Question> perguntas;
    ASSERT_FALSE(operacao.Check(perguntas).has_value());
    ASSERT_EQ(perguntas.size(), 1u);
    EXPECT_EQ(perguntas[0].code, QStringLiteral("FE0416"));
    EXPECT_FALSE(perguntas[0].Ends(Botao::Nao)) << "a No leaves out the links without an account, it does not stop the marking";
    const JobShape forma = operacao.Shape();
    EXPECT_TRUE(forma.asJob);
    EXPECT_FALSE(forma.cancellable);

    ExecutorTarefa executor(db.get());
    std::optional<ResultadoParticipacaoMovimento> r;
    // No: leave out the worker without an account
    ASSERT_TRUE(executor.Iniciar(std::make_unique<OperationJob<ResultadoParticipacaoMovimento>>(
        operacao, Answers{{Botao::Nao}}, forma, r)));
    executor.AguardarFim();

    EXPECT_FALSE(executor.Estado().excecao) << executor.Estado().mensagemExcecao.toStdString();
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->Marcados, 1);
    EXPECT_EQ(r->Recusados, 2);
    EXPECT_EQ(executor.Maximo(), 3);  // JOAO, MARIA and PEDRO; ANA left out
    EXPECT_EQ(executor.Posicao(), 3);
    EXPECT_EQ(estadoGravado(kPis), 1);
    EXPECT_FALSE(db->EmTransacao());
}

// Refusals of an earlier marking are cleared before the next batch; one employer
// asks its own alert.
TEST_F(OperacaoParticipacaoTest, MarkingAnEmployerReportsOnlyItsOwnRefusals)
{
    cenario();
    exec(QStringLiteral("INSERT INTO SFGTBG18_INCONSISTENCIA_ARQUIVO (NU_INCONSISTENCIA, NU_ARQUIVO, NU_MENSAGEM) "
                         "VALUES (999, 3, 141)"));
    perguntas.respostas = {true};
    const ResultadoParticipacaoMovimento r = MarcarParticipacao(*arvore, empresaNo().Id, perguntas);
    EXPECT_EQ(perguntas.perguntadas, QStringList{QStringLiteral("0417")});
    EXPECT_EQ(r.Marcados, 2);  // JOAO and ANA
    EXPECT_EQ(r.Recusados, 2);
    for (const RecusaVinculo &x : r.Recusas)
        EXPECT_NE(x.Codigo, 141);
    EXPECT_EQ(empresaNo().Icone, IconeArvore::EmpresaParticipando);
}

// A refusal the log could not take (the row refused, or its code missing from the
// catalog) must not leave the marking looking complete: nothing is kept.
TEST_F(OperacaoParticipacaoTest, ARefusalThatCannotBeLoggedUndoesTheMarking)
{
    const struct {
        const char *falha, *desfazer;
    } casos[] = {
        {"UPDATE SFGTBT13_MENSAGEM_SISTEMA SET NU_MENSAGEM = 9223 WHERE NU_MENSAGEM = 223",
         "UPDATE SFGTBT13_MENSAGEM_SISTEMA SET NU_MENSAGEM = 223 WHERE NU_MENSAGEM = 9223"},
        {"ALTER TABLE SFGTBG18_INCONSISTENCIA_ARQUIVO ADD CONSTRAINT CK_TESTE_FALHA CHECK (NU_MENSAGEM <> 223)",
         "ALTER TABLE SFGTBG18_INCONSISTENCIA_ARQUIVO DROP CONSTRAINT CK_TESTE_FALHA"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.falha);
        cenario();
        exec(QString::fromLatin1(c.falha));
        EXPECT_THROW(MarcarParticipacao(*arvore, empresaNo().Id, perguntas), ENegocio);
        EXPECT_EQ(estadoGravado(kPis), 0);
        EXPECT_EQ(vinculoNo(kPis).Estado, 0);
        EXPECT_TRUE(codigosRegistrados().empty());
        exec(QString::fromLatin1(c.desfazer));
    }
}

TEST_F(OperacaoParticipacaoTest, MarkingOneLink)
{
    struct Caso {
        const char *nome;
        qint64 pis;
        std::deque<bool> respostas;
        bool semMovimento;
        SituacaoOperacao situacao;
        const char *codigo;
        int marcados;
        int estado;
    };
    for (const Caso &c : {
             Caso{"consistent", kPis, {}, false, SituacaoOperacao::Concluida, "", 1, 1},
             Caso{"refused by its rule", kPis2, {}, false, SituacaoOperacao::Recusada, "0223", 0, 0},
             Caso{"no account, answered No", kPis3, {false}, false, SituacaoOperacao::Desistencia, "", 0, 0},
             Caso{"no account, answered Yes", kPis3, {true}, false, SituacaoOperacao::Concluida, "", 1, 1},
             Caso{"no movement open", kPis, {}, true, SituacaoOperacao::SemMovimento, "0062", 0, 0},
         }) {
        SCOPED_TRACE(c.nome);
        cenario();
        if (c.semMovimento) {
            exec(QStringLiteral("DELETE FROM SFGTBG01_ABERTURA_RECOLHIMENTO"));
            arvore->DataPagamentoMovimento();
        }
        perguntas.respostas = c.respostas;
        const ResultadoParticipacaoMovimento r = MarcarParticipacao(*arvore, vinculoNo(c.pis).Id, perguntas);
        EXPECT_EQ(r.Situacao, c.situacao);
        EXPECT_EQ(r.Codigo, QLatin1String(c.codigo));
        EXPECT_EQ(r.Marcados, c.marcados);
        EXPECT_EQ(r.Recusados, c.situacao == SituacaoOperacao::Recusada ? 1 : 0);
        EXPECT_EQ(estadoGravado(c.pis), c.estado);
        EXPECT_EQ(vinculoNo(c.pis).Estado, c.estado);
    }
}

TEST_F(OperacaoParticipacaoTest, ClosedNodesAndChangeNodesAreNotAllowed)
{
    cenario();
    exec(QStringLiteral("UPDATE SFGTBG04_VINCULO_EMPREGATICIO SET IC_ESTADO_MOVIMENTO = 2 WHERE NU_PIS = %1").arg(kPis));
    montar();
    const IdEntrada joao = vinculoNo(kPis).Id;
    EXPECT_EQ(MarcarParticipacao(*arvore, joao, perguntas).Situacao, SituacaoOperacao::NaoPermitida);
    EXPECT_EQ(DesmarcarParticipacao(*arvore, joao).Situacao, SituacaoOperacao::NaoPermitida);
    EXPECT_EQ(MarcarParticipacao(*arvore, SemEntrada, perguntas).Situacao, SituacaoOperacao::NaoPermitida);
    EXPECT_TRUE(perguntas.perguntadas.isEmpty());
    EXPECT_EQ(estadoGravado(kPis), 2);
}

TEST_F(OperacaoParticipacaoTest, UnmarkingCountsTheLinksThatLeft)
{
    cenario();
    MarcarParticipacao(*arvore, raiz(), perguntas);  // JOAO and ANA marked, PEDRO out
    ASSERT_EQ(arvore->ContarParticipantes(), 2);

    // a link that is not marked: nothing changes
    ResultadoParticipacaoMovimento r = DesmarcarParticipacao(*arvore, vinculoNo(kPis2).Id);
    EXPECT_EQ(r.Situacao, SituacaoOperacao::Concluida);
    EXPECT_TRUE(r.Mudancas.empty());

    r = DesmarcarParticipacao(*arvore, vinculoNo(kPis).Id);
    EXPECT_EQ(r.Desmarcados, 1);
    EXPECT_EQ(estadoGravado(kPis), 0);

    r = DesmarcarParticipacao(*arvore, raiz());
    EXPECT_EQ(r.Desmarcados, 1);
    EXPECT_EQ(r.Marcados, 0);
    EXPECT_EQ(estadoGravado(kPis3), 0);
    EXPECT_EQ(empresaNo().Icone, IconeArvore::EmpresaDisponivel);
    EXPECT_FALSE(db->EmTransacao());
}

// The second link's update fails (ANA comes first, JOAO second): ANA's mark and the
// emptied log are undone, the tree goes back to what it was without reading the
// database again, the error reaches the caller.
TEST_F(OperacaoParticipacaoTest, AFailingStepRollsBackAndPutsTheTreeBack)
{
    cenario();
    // stored after the tree was built: a rebuild would show it, putting back does not
    exec(QStringLiteral("UPDATE SFGTBG03_EMPREGADO SET NO_EMPREGADO = 'PEDRO RENOMEADO' WHERE NU_PIS = %1").arg(kPis4));
    exec(QStringLiteral("INSERT INTO SFGTBG18_INCONSISTENCIA_ARQUIVO (NU_INCONSISTENCIA, NU_ARQUIVO, NU_MENSAGEM) "
                         "VALUES (999, 3, 141)"));
    exec(QStringLiteral("ALTER TABLE SFGTBG04_VINCULO_EMPREGATICIO ADD CONSTRAINT CK_TESTE_FALHA "
                         "CHECK (NU_PIS <> %1 OR IC_ESTADO_MOVIMENTO <> 1)").arg(kPis));
    gravador.eventos.clear();

    EXPECT_ANY_THROW(MarcarParticipacao(*arvore, raiz(), perguntas));
    EXPECT_FALSE(db->EmTransacao());
    EXPECT_EQ(estadoGravado(kPis3), 0);
    EXPECT_EQ(estadoGravado(kPis4), 1);
    EXPECT_EQ(codigosRegistrados(), std::vector<int>{141});
    ASSERT_TRUE(gravador.eventos.contains(QStringLiteral("~ANA LIMA:icon 11,state 1")))
        << "the entry followed the statement that was undone";
    EXPECT_EQ(gravador.eventos.last(), QStringLiteral("reset"));
    EXPECT_EQ(vinculoNo(kPis3).Estado, 0);
    EXPECT_EQ(vinculoNo(kPis4).Estado, 1);
    EXPECT_EQ(vinculoNo(kPis4).Texto, QStringLiteral("PEDRO ALVES")) << "put back, not rebuilt";
    EXPECT_TRUE(OrdemValida(*arvore));
}

TEST_F(OperacaoParticipacaoTest, WithdrawingClosingsCountsTheLinksReturned)
{
    cenario();
    exec(QStringLiteral("UPDATE SFGTBG04_VINCULO_EMPREGATICIO SET IC_ESTADO_MOVIMENTO = 2 WHERE NU_PIS = %1").arg(kPis));
    exec(QStringLiteral("UPDATE SFGTBG04_VINCULO_EMPREGATICIO SET IC_ESTADO_MOVIMENTO = 3 WHERE NU_PIS = %1").arg(kPis2));
    exec(QStringLiteral("UPDATE SFGTBG06_INFORMACAO_RESCISAO SET VR_DEPOSITO_RESCISAO = 123.45"));
    montar();
    const ResultadoParticipacaoMovimento r = RetirarFechamento(*arvore, raiz());
    EXPECT_EQ(r.Retirados, 2);
    EXPECT_EQ(r.Desmarcados, 0);
    EXPECT_EQ(estadoGravado(kPis), 0);
    EXPECT_EQ(estadoGravado(kPis2), 0);
    EXPECT_EQ(estadoGravado(kPis4), 1) << "a marked link stays marked";
    EXPECT_EQ(contar(QStringLiteral("SFGTBG06_INFORMACAO_RESCISAO WHERE VR_DEPOSITO_RESCISAO IS NULL "
                                    "AND NU_PIS IN (%1, %2)").arg(kPis).arg(kPis2)),
              2)
        << "the closed links' computed values are cleared";
    EXPECT_EQ(contar(QStringLiteral("SFGTBG06_INFORMACAO_RESCISAO WHERE VR_DEPOSITO_RESCISAO IS NOT NULL")), 2);
    EXPECT_FALSE(db->EmTransacao());
}

} // namespace
