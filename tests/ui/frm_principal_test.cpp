// The main window driven as a user drives it: the payroll import from the menu
// (file rule, run window, result, tree), cancel during the import, the marking
// actions and their messages, the tree search, the frames beside the tree and
// the pending name change.

#include "principal_ui_support.h"

#include "calculation/datas_indices.h"
#include "core/configuracao.h"
#include "core/inconsistencia.h"
#include "core/jobs/executor_tarefa.h"
#include "registration/tarefa_importacao_folha.h"
#include "ui/frm_localizar.h"
#include "ui/frame_padrao.h"
#include "ui/frm_principal.h"
#include "ui/frm_prog_importa.h"
#include "ui/modelo_arvore.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

using namespace tolv;
using namespace tolv::test;

// gtest looks up PrintTo for a value's type, so failing comparisons show QString as quoted text
// and QStringList as a bracketed list.
static void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
static void PrintTo(const QStringList &l, std::ostream *os) { *os << '[' << l.join(QStringLiteral(", ")).toStdString() << ']'; }

namespace {

// ISO admission date used by vinculoNo's default key and by the rows inserted into the account and
// change tables.
const QString kAdmissao = QStringLiteral("2010-01-04");

class JanelaPrincipalTest : public JanelaPrincipalFixture {
protected:
    // Inserts the employer whose name appears as the tree's root, "CONTABIL EXEMPLO LTDA".
    void responsavel() { empregador(1, kCnpj2, QStringLiteral("R"), 515, QStringLiteral("CONTABIL EXEMPLO LTDA")); }

    // Opens a movement for kCnpj2. The marking tests that expect marks to go through call it, and
    // the FE0062 test leaves it out.
    void abrirMovimento()
    {
        exec(QStringLiteral("INSERT INTO SFGTBG01_ABERTURA_RECOLHIMENTO (NU_TIPO_INSO_EMPRA, NU_INSCRICAO, DT_PAGAMENTO) "
                            "VALUES (1, %1, '2018-03-06')")
                 .arg(kCnpj2));
    }

    // Replaces any earlier window and waits until it is on screen. Tests seed the database before
    // calling it.
    TfrmPrincipal &abrir()
    {
        janela = std::make_unique<TfrmPrincipal>(nullptr, db.get());
        janela->show();
        janela->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(janela.get()));
        return *janela;
    }

    TArvore &arvore() { return janela->Arvore(); }
    ModeloArvore &modelo() { return janela->Modelo(); }

    // Throwing instead of returning null makes a missing action fail the test with its name,
    // rather than crashing on a null pointer.
    QAction *acao(const char *nome)
    {
        auto *a = janela->findChild<QAction *>(QLatin1String(nome));
        if (!a)
            throw std::runtime_error(std::string("no action ") + nome);
        return a;
    }

    // LocalizarEmpresa moves the tree's current entry, so the id is read from Atual; SemEntrada
    // means not found. CEI employers are looked up with tipo 2.
    IdEntrada empresa(qint64 inscricao, int tipo = 1)
    {
        return arvore().LocalizarEmpresa(tipo, inscricao) ? arvore().Atual() : SemEntrada;
    }

    // The link key uses category 1 and the admission date parsed from ISO text; 'F' is passed to
    // LocalizarVinculo as is.
    IdEntrada vinculoNo(qint64 pis, qint64 inscricao = kCnpj, int tipo = 1, const QString &admissao = kAdmissao)
    {
        const ChaveVinculo c{tipo, inscricao, pis, 1, Date::fromQDate(QDate::fromString(admissao, Qt::ISODate))};
        return arvore().LocalizarVinculo(c, 'F') ? arvore().Atual() : SemEntrada;
    }

    // The icon is read through the model's PapelIcone role, just as the view gets it.
    IconeArvore icone(IdEntrada id)
    {
        return IconeArvore(modelo().IndiceDe(id).data(PapelIcone).toInt());
    }

    // Reads the stored state of the link with this PIS. In these tests, 0 is what an unmarked link
    // reads and 1 what a marked one reads.
    int estadoGravado(qint64 pis)
    {
        return valor(QStringLiteral("SELECT IC_ESTADO_MOVIMENTO FROM SFGTBG04_VINCULO_EMPREGATICIO WHERE NU_PIS = %1")
                         .arg(pis))
            .toInt();
    }

    // The current page of the pnlFrames stack is the frame shown beside the tree.
    QWidget *frameVisivel() { return janela->findChild<QStackedWidget *>(QStringLiteral("pnlFrames"))->currentWidget(); }

    // The texts of the rows under `pai`, as the tree shows them.
    QStringList filhos(const QModelIndex &pai)
    {
        QStringList l;
        for (int i = 0; i < modelo().rowCount(pai); ++i)
            l << modelo().index(i, 0, pai).data().toString();
        return l;
    }

    // Sums rows over six tables, so a cancelled import can be checked for leaving the count
    // unchanged.
    int linhasGravadas()
    {
        int n = 0;
        for (const char *t : {"SFGTBG01_ABERTURA_RECOLHIMENTO", "SFGTBG02_EMPRESA", "SFGTBG03_EMPREGADO",
                              "SFGTBG04_VINCULO_EMPREGATICIO", "SFGTBG06_INFORMACAO_RESCISAO",
                              "SFGTBG07_COMPLEMENTO_SALDO"})
            n += contar(QLatin1String(t));
        return n;
    }

    // Picks `arquivo` in the payroll file chooser once it is up.
    void escolherArquivo(const QString &arquivo, QString *titulo = nullptr, bool *recusouOutro = nullptr,
                         const QString &outro = {})
    {
        // Registers a handler that runs when the chooser appears. With recusouOutro, it first
        // accepts the other file and records whether the dialog stayed open, then picks arquivo.
        // The pointers are captured by value, so their targets must outlive the trigger.
        QuandoJanela<TDialogoArquivoFolha>(roteiro, [=](TDialogoArquivoFolha &d) {
            if (titulo)
                *titulo = d.windowTitle();
            if (recusouOutro) {
                d.selectFile(outro);
                d.accept();
                *recusouOutro = d.isVisible();
            }
            d.selectFile(arquivo);
            d.accept();
        });
    }
};

// ---------------------------------------------------------------------------
// Payroll import

TEST_F(JanelaPrincipalTest, ImportingFromTheMenuFillsTheTreeWithEmployersAndWorkers)
{
    // The reference data goes in before the window opens; the root has no children until the
    // import runs.
    folha::PrepararReferencias(*db);
    responsavel();
    abrir();
    ASSERT_EQ(filhos(modelo().index(0, 0)), QStringList());
    QDir().mkpath(home.path(QStringLiteral("entrada")));
    const QString arquivo = folha::Gravar(home.path(QStringLiteral("entrada")));
    // the same content under another name is not taken
    const QString outro = folha::Gravar(home.path(QStringLiteral("entrada")), 0, QStringLiteral("TOLV.RE.txt"));

    QString tituloArquivo;
    bool recusou = false;
    escolherArquivo(arquivo, &tituloArquivo, &recusou, outro);
    QString tituloExecucao;
    QStringList etapas;
    // Reads the run window's title and its four step labels, lblEtapa1 to lblEtapa4, when it
    // appears.
    QuandoJanela<TfrmProgImporta>(roteiro, [&](TfrmProgImporta &p) {
        tituloExecucao = p.windowTitle();
        for (int i = 1; i <= 4; ++i)
            etapas << p.findChild<QLabel *>(QStringLiteral("lblEtapa%1").arg(i))->text();
    });
    // Triggering runs the chooser, the run window and the result boxes through the registered
    // handlers before returning.
    acao("actImportarFolha")->trigger();

    EXPECT_EQ(tituloArquivo, kTituloArquivoFolhaPrincipal);
    EXPECT_TRUE(recusou) << "the chooser closed on a file not named TOLV.RE";
    EXPECT_EQ(tituloExecucao, QStringLiteral("Importação de Folha de Pagamento"));
    EXPECT_EQ(etapas, (QStringList{"Validando arquivo", "Validando informações", "Incluindo informações na base",
                                   "Preparando visualização da tela"}));
    // Only the 990074 box is shown when the import succeeds.
    EXPECT_EQ(caixas.codigos(), QStringList{QStringLiteral("990074")}) << "only the success notice";

    const QModelIndex raiz = modelo().index(0, 0);
    EXPECT_EQ(raiz.data().toString(), QStringLiteral("CONTABIL EXEMPLO LTDA"));
    EXPECT_EQ(filhos(raiz), (QStringList{"ACME COMERCIO LTDA", "RESIDENCIA SOUZA"}));
    const QModelIndex acme = modelo().index(0, 0, raiz);
    EXPECT_EQ(filhos(acme), (QStringList{"JOAO DA SILVA", "MARIA SOUZA"}));
    EXPECT_EQ(filhos(modelo().index(1, 0, raiz)), QStringList{QStringLiteral("ANA LIMA")});
    EXPECT_EQ(acme.data(PapelIcone).toInt(), int(IconeArvore::EmpresaDisponivel));
    EXPECT_EQ(modelo().index(0, 0, acme).data(PapelIcone).toInt(), int(IconeArvore::Disponivel));
    // The tree is reloaded, the root selected and expanded, and the movement label shows the date
    // taken from the file.
    EXPECT_EQ(janela->EntradaSelecionada(), arvore().Entrada(0).Id) << "the root is selected after the reload";
    EXPECT_TRUE(janela->Visualizacao()->isExpanded(raiz));
    // the file's header opened the movement
    EXPECT_EQ(janela->findChild<QLabel *>(QStringLiteral("lblMovimento"))->text(),
              QStringLiteral("Movimento aberto: recolhimento em 12/03/2018"));
}

TEST_F(JanelaPrincipalTest, AFileThatFailsValidationOffersItsInconsistencies)
{
    folha::PrepararReferencias(*db);
    responsavel();
    abrir();
    QDir().mkpath(home.path(QStringLiteral("entrada")));
    QStringList linhas = folha::Linhas();
    // Replaces 11 characters from column 32 of the seventh line.
    linhas[6].replace(32, 11, QStringLiteral("20012345674"));  // ANA's PIS with a wrong check digit
    const QString arquivo = home.path(QStringLiteral("entrada/tolv.re"));
    ASSERT_TRUE(GravarLinhas(arquivo, linhas));

    // Runs once answering No to 990209 and once answering Yes. Neither run writes anything, so
    // both start from the same database.
    for (const bool sim : {false, true}) {
        SCOPED_TRACE(sim ? "Yes" : "No");
        caixas.vistas.clear();
        caixas.respostas[QStringLiteral("990209")] = sim ? QStringLiteral("&Sim") : QStringLiteral("&Não");
        QStringList linhasRelatorio;
        bool relatorio = false;
        // The inconsistency dialog appears only after Yes, so its handler, filtered by object
        // name, is registered only then.
        if (sim)
            QuandoJanela<QDialog>(roteiro, 
                [&](QDialog &d) {
                    relatorio = true;
                    const auto *grade = d.findChild<QTableWidget *>(QStringLiteral("grdInconsistencias"));
                    // Column 3 of each grid row holds the inconsistency text collected for the
                    // check below.
                    for (int i = 0; grade && i < grade->rowCount(); ++i)
                        linhasRelatorio << grade->item(i, 3)->text();
                    d.accept();
                },
                [](QDialog &d) { return d.objectName() == QLatin1String("frmInconsistencias"); });
        escolherArquivo(arquivo);
        acao("actImportarFolha")->trigger();

        if (!sim) {
            // No is followed by box 990476, whose text is checked against
            // kTextoRelatorioFolhaNaoExibido and must not mention a "menu Relatórios".
            EXPECT_EQ(caixas.codigos(), (QStringList{"990209", "990476"}));
            ASSERT_EQ(caixas.vistas.size(), 2);
            EXPECT_EQ(caixas.vistas[1].texto, kTextoRelatorioFolhaNaoExibido) << "no menu that does not exist";
            EXPECT_FALSE(caixas.vistas[1].texto.contains(QStringLiteral("menu Relatórios")));
        } else {
            EXPECT_EQ(caixas.codigos(), QStringList{QStringLiteral("990209")});
            EXPECT_TRUE(relatorio) << "Yes shows the inconsistencies";
            ASSERT_EQ(linhasRelatorio.size(), 1);
            // The single inconsistency line must contain "109".
            EXPECT_TRUE(linhasRelatorio[0].contains(QStringLiteral("109"))) << linhasRelatorio[0].toStdString();
        }
        EXPECT_EQ(contar(QStringLiteral("SFGTBG04_VINCULO_EMPREGATICIO")), 0);
        EXPECT_EQ(filhos(modelo().index(0, 0)), QStringList());
    }
}

// A new database has no index tables: the import says so and how to load them,
// never a report of "0201 ... ()" lines, and writes nothing.
TEST_F(JanelaPrincipalTest, AnImportWithoutIndexTablesSaysHowToLoadThem)
{
    // Only the 2018 calendar is loaded and PrepararReferencias is not called.
    GravarCalendario(*db, 2018, 2018);
    responsavel();
    abrir();
    // The file is written straight into the home folder.
    const QString arquivo = folha::Gravar(home.path(QString()));
    escolherArquivo(arquivo);
    acao("actImportarFolha")->trigger();

    ASSERT_EQ(caixas.vistas.size(), 1);
    // Exactly one box, titled Erro and carrying TextoIndicesNaoCarregados, and no rows in the link
    // or inconsistency tables.
    EXPECT_EQ(caixas.vistas[0].texto, TextoIndicesNaoCarregados());
    EXPECT_EQ(caixas.vistas[0].titulo, QStringLiteral("Erro"));
    EXPECT_EQ(contar(QStringLiteral("SFGTBG04_VINCULO_EMPREGATICIO")), 0);
    EXPECT_EQ(contar(QStringLiteral("SFGTBG18_INCONSISTENCIA_ARQUIVO")), 0);
}

// The user cancels while the file is being written to the database: the run
// stops, its transaction is rolled back, no message follows and the tree is as
// it was.
TEST_F(JanelaPrincipalTest, CancelDuringTheImportLeavesTheDatabaseUntouched)
{
    folha::PrepararReferencias(*db);
    responsavel();
    abrir();
    const int antes = linhasGravadas();
    QDir().mkpath(home.path(QStringLiteral("entrada")));
    const QString arquivo = folha::Gravar(home.path(QStringLiteral("entrada")), 400);

    bool cancelou = false;
    EstadoTarefa fim;
    // A timer parented to the run window polls step 3 every 2 ms and clicks Cancelar once, as soon
    // as that step shows EmAndamento. The flag and stop() keep it from clicking again.
    QuandoJanela<TfrmProgImporta>(roteiro, [&](TfrmProgImporta &p) {
        auto *vigia = new QTimer(&p);
        QObject::connect(vigia, &QTimer::timeout, &p, [&p, &cancelou, vigia] {
            if (p.Situacao(3) != TfrmProgImporta::SituacaoEtapa::EmAndamento || cancelou)
                return;
            cancelou = true;
            vigia->stop();
            QTest::mouseClick(p.findChild<QPushButton *>(QStringLiteral("btnCancelar")), Qt::LeftButton);
        });
        // Copies the run's final state when the executor signals the task ended; fim lives outside
        // the handler.
        QObject::connect(&p.Executor(), &ExecutorTarefa::tarefaEncerrada, &p, [&p, &fim] { fim = p.Estado(); });
        vigia->start(2);
    });
    escolherArquivo(arquivo);
    acao("actImportarFolha")->trigger();

    // If the load step finished before the timer saw it running, the test fails here instead of
    // passing without a cancel.
    ASSERT_TRUE(cancelou) << "the load step was never seen running";
    EXPECT_TRUE(fim.cancelado);
    EXPECT_FALSE(fim.sucesso);
    EXPECT_EQ(linhasGravadas(), antes);
    // The rolled-back run must leave no transaction open, show no box and leave the root without
    // children.
    EXPECT_FALSE(db->EmTransacao());
    EXPECT_TRUE(caixas.vistas.isEmpty());
    EXPECT_EQ(filhos(modelo().index(0, 0)), QStringList());
    EXPECT_EQ(modelo().index(0, 0).data().toString(), QStringLiteral("CONTABIL EXEMPLO LTDA"));
}

// Only an existing regular file named TOLV.RE in any letter case is accepted. A suffix, a prefix,
// a missing file or a folder of that name are refused.
TEST_F(JanelaPrincipalTest, TheChooserTakesOnlyAnExistingTolvRe)
{
    QDir().mkpath(home.path(QStringLiteral("a")));
    home.writeFile(QStringLiteral("a/tolv.Re"), "x");
    home.writeFile(QStringLiteral("a/TOLV.RE.bak"), "x");
    home.writeFile(QStringLiteral("a/XTOLV.RE"), "x");
    EXPECT_TRUE(TDialogoArquivoFolha::ArquivoAceito(home.path(QStringLiteral("a/tolv.Re"))));
    EXPECT_FALSE(TDialogoArquivoFolha::ArquivoAceito(home.path(QStringLiteral("a/TOLV.RE.bak"))));
    EXPECT_FALSE(TDialogoArquivoFolha::ArquivoAceito(home.path(QStringLiteral("a/XTOLV.RE"))));
    EXPECT_FALSE(TDialogoArquivoFolha::ArquivoAceito(home.path(QStringLiteral("a/TOLV.RE")))) << "missing file";
    QDir().mkpath(home.path(QStringLiteral("b/TOLV.RE")));
    EXPECT_FALSE(TDialogoArquivoFolha::ArquivoAceito(home.path(QStringLiteral("b/TOLV.RE")))) << "a folder";
}

// ---------------------------------------------------------------------------
// Marking

class MarcacaoTest : public JanelaPrincipalTest {
protected:
    // Runs before each test body and does not call abrir, so each test can change rows or open a
    // movement first.
    void SetUp() override
    {
        responsavel();
        empregador(1, kCnpj);
        trabalhador(kPis, QStringLiteral("JOAO DA SILVA"));
        trabalhador(kPis2, QStringLiteral("MARIA SOUZA"));
        vinculo(1, kCnpj, kPis);
        vinculo(1, kCnpj, kPis2);
    }

    // Sets MARIA's link to state 2, which these tests treat as closed.
    void fecharMaria()
    {
        exec(QStringLiteral("UPDATE SFGTBG04_VINCULO_EMPREGATICIO SET IC_ESTADO_MOVIMENTO = 2 WHERE NU_PIS = %1").arg(kPis2));
    }
};

// No movement is open here. Worker, employer and root all get FE0062: the root's box is titled
// Informação and the others Erro. Nothing is stored and no icon changes.
TEST_F(MarcacaoTest, MarkingWithNoMovementOpenShowsFE0062AndChangesNothing)
{
    abrir();
    janela->DefinirVisao(TfrmPrincipal::VisaoMovimento);
    const IdEntrada joao = vinculoNo(kPis);
    const IdEntrada emp = empresa(kCnpj);
    struct Caso {
        const char *nome;
        IdEntrada no;
        const char *titulo;
    };
    for (const Caso &c : {Caso{"worker", joao, "Erro"}, Caso{"employer", emp, "Erro"},
                          Caso{"everyone", arvore().Entrada(0).Id, "Informação"}}) {
        SCOPED_TRACE(c.nome);
        caixas.vistas.clear();
        janela->SelecionarEntrada(c.no);
        ASSERT_TRUE(acao("actMarcarParticipacao")->isEnabled());
        acao("actMarcarParticipacao")->trigger();
        ASSERT_EQ(caixas.vistas.size(), 1);
        EXPECT_EQ(caixas.vistas[0].codigo, QStringLiteral("FE0062"));
        EXPECT_EQ(caixas.vistas[0].titulo, QString::fromUtf8(c.titulo));
        EXPECT_EQ(estadoGravado(kPis), 0);
        EXPECT_EQ(icone(joao), IconeArvore::Disponivel);
        EXPECT_EQ(icone(emp), IconeArvore::EmpresaDisponivel);
    }
}

TEST_F(MarcacaoTest, MarkUnmarkAndWithdrawAClosingFromTheMovementView)
{
    fecharMaria();
    abrirMovimento();
    abrir();
    janela->DefinirVisao(TfrmPrincipal::VisaoMovimento);
    const IdEntrada joao = vinculoNo(kPis);
    const IdEntrada maria = vinculoNo(kPis2);
    const IdEntrada emp = empresa(kCnpj);

    // An unmarked worker shows the mark action and hides the unmark action.
    janela->SelecionarEntrada(joao);
    EXPECT_TRUE(acao("actMarcarParticipacao")->isVisible());
    EXPECT_FALSE(acao("actDesmarcarParticipacao")->isVisible());
    acao("actMarcarParticipacao")->trigger();
    EXPECT_TRUE(caixas.vistas.isEmpty()) << caixas.codigos().join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(estadoGravado(kPis), 1);
    EXPECT_EQ(icone(joao), IconeArvore::Participando);
    // The employer's icon follows its worker's mark.
    EXPECT_EQ(icone(emp), IconeArvore::EmpresaParticipando);
    // a marked node offers the unmarking instead
    EXPECT_FALSE(acao("actMarcarParticipacao")->isVisible());
    ASSERT_TRUE(acao("actDesmarcarParticipacao")->isVisible());
    acao("actDesmarcarParticipacao")->trigger();
    EXPECT_EQ(estadoGravado(kPis), 0);
    EXPECT_EQ(icone(joao), IconeArvore::Disponivel);
    EXPECT_EQ(icone(emp), IconeArvore::EmpresaDisponivel);

    // A closed link cannot be marked; its closing can be withdrawn.
    janela->SelecionarEntrada(maria);
    EXPECT_FALSE(acao("actMarcarParticipacao")->isEnabled());
    EXPECT_TRUE(acao("actRetirarParticipaodeMovimento")->isEnabled());
    janela->ParticiparClick();
    ASSERT_EQ(caixas.vistas.size(), 1);
    EXPECT_EQ(caixas.vistas[0].texto, kItemNaoModificavel);
    EXPECT_EQ(caixas.vistas[0].titulo, QStringLiteral("TOLV Eletrônica"));
    caixas.vistas.clear();
    // The withdrawal shows kConfirmaRetirada, after which MARIA reads state 0 and the withdrawal
    // is disabled again.
    acao("actRetirarParticipaodeMovimento")->trigger();
    ASSERT_EQ(caixas.vistas.size(), 1);
    EXPECT_EQ(caixas.vistas[0].texto, kConfirmaRetirada);
    EXPECT_EQ(estadoGravado(kPis2), 0);
    EXPECT_EQ(icone(maria), IconeArvore::Disponivel);
    EXPECT_FALSE(acao("actRetirarParticipaodeMovimento")->isEnabled());

    // Everyone from the root.
    janela->SelecionarEntrada(arvore().Entrada(0).Id);
    acao("actMarcarParticipacao")->trigger();
    EXPECT_EQ(estadoGravado(kPis), 1);
    EXPECT_EQ(estadoGravado(kPis2), 1);
    ASSERT_TRUE(acao("actDesmarcarParticipacao")->isVisible());
    acao("actDesmarcarParticipacao")->trigger();
    EXPECT_EQ(estadoGravado(kPis), 0);
    EXPECT_EQ(estadoGravado(kPis2), 0);
    EXPECT_EQ(icone(emp), IconeArvore::EmpresaDisponivel);
}

TEST_F(MarcacaoTest, ARefusedEmployerMarkingAsksAboutTheInconsistencies)
{
    // JOAO's termination values are all zero: the batch rules refuse him.
    exec(QStringLiteral("UPDATE SFGTBG06_INFORMACAO_RESCISAO SET VR_REMUNERACAO_ANTERIOR_RSCSO = 0, "
                        "VR_REMUNERACAO_RESCISAO = 0, VR_SALDO_RESCISORIO = 0 WHERE NU_PIS = %1")
             .arg(kPis));
    // The movement is opened after JOAO's termination values are zeroed, so the employer marking
    // runs the batch rules on him.
    abrirMovimento();
    abrir();
    janela->DefinirVisao(TfrmPrincipal::VisaoMovimento);
    janela->SelecionarEntrada(empresa(kCnpj));
    // No to FE0224 leads to FE0400. JOAO stays unmarked, MARIA is marked and the employer shows as
    // participating.
    caixas.respostas[QStringLiteral("FE0224")] = QStringLiteral("&Não");
    ASSERT_TRUE(acao("actMarcarParticipacao")->isEnabled());
    acao("actMarcarParticipacao")->trigger();
    EXPECT_EQ(caixas.codigos(), (QStringList{"FE0224", "FE0400"}));
    EXPECT_EQ(estadoGravado(kPis), 0);
    EXPECT_EQ(estadoGravado(kPis2), 1) << "a refusal does not stop the others";
    EXPECT_EQ(icone(empresa(kCnpj)), IconeArvore::EmpresaParticipando);
    // contar takes the table and its WHERE clause as one string; the refusal writes at least one
    // row with NU_ARQUIVO = 3.
    EXPECT_GE(contar(QStringLiteral("SFGTBG18_INCONSISTENCIA_ARQUIVO WHERE NU_ARQUIVO = 3")), 1);
}

// Yes to FE0224 shows the closing layout of the report, over a window that
// already shows the marks just made.
TEST_F(MarcacaoTest, ARefusedMarkingShowsTheClosingReportOverAnUpToDateSummary)
{
    exec(QStringLiteral("UPDATE SFGTBG06_INFORMACAO_RESCISAO SET VR_REMUNERACAO_ANTERIOR_RSCSO = 0, "
                        "VR_REMUNERACAO_RESCISAO = 0, VR_SALDO_RESCISORIO = 0 WHERE NU_PIS = %1")
             .arg(kPis));
    abrirMovimento();
    abrir();
    janela->DefinirVisao(TfrmPrincipal::VisaoMovimento);
    janela->SelecionarEntrada(arvore().Entrada(0).Id);
    // Yes to FE0224 opens the inconsistency dialog filtered by object name.
    caixas.respostas[QStringLiteral("FE0224")] = QStringLiteral("&Sim");
    QString titulo, participando;
    QList<bool> ocultas;
    QStringList descricoes;
    // While the dialog is still open, the handler reads the grid's hidden columns and headers, and
    // the Participando row of the main window's pnlResumoMovimento. That shows the summary was
    // updated before the dialog opened.
    QuandoJanela<QDialog>(
        roteiro,
        [&](QDialog &d) {
            titulo = d.windowTitle();
            const auto *grade = d.findChild<QTableWidget *>(QStringLiteral("grdInconsistencias"));
            for (int c = 0; grade && c < grade->columnCount(); ++c) {
                ocultas << grade->isColumnHidden(c);
                if (grade->rowCount() > 0)
                    descricoes << grade->horizontalHeaderItem(c)->text();
            }
            const auto *form = janela->findChild<QGroupBox *>(QStringLiteral("pnlResumoMovimento"))->findChild<QFormLayout *>();
            for (int i = 0; form && i < form->rowCount(); ++i)
                if (qobject_cast<QLabel *>(form->itemAt(i, QFormLayout::LabelRole)->widget())->text()
                    == QLatin1String("Participando:"))
                    participando = qobject_cast<QLabel *>(form->itemAt(i, QFormLayout::FieldRole)->widget())->text();
            d.accept();
        },
        [](QDialog &d) { return d.objectName() == QLatin1String("frmInconsistencias"); });
    acao("actMarcarParticipacao")->trigger();

    EXPECT_EQ(caixas.codigos(), QStringList{QStringLiteral("FE0224")});
    EXPECT_EQ(titulo, kTituloRelInconsistenciaFechamento);
    // Of eight columns only the second and third are hidden; the headers, collected when rows
    // exist, print on failure.
    EXPECT_EQ(ocultas, (QList<bool>{false, true, true, false, false, false, false, false})) << descricoes.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(participando, QStringLiteral("1")) << "MARIA was marked before the question";
}

// MARIA's update fails after JOAO's went through: JOAO's mark is undone, the tree
// is put back as it was and shown from the root, and the error goes on to
// the global handler (the run window's job hands it there).
TEST_F(MarcacaoTest, AFailedMarkingRebuildsTheTreeAndShowsItFromTheRoot)
{
    // The constraint rejects state 1 only for kPis2, so MARIA's update fails after JOAO's has gone
    // through.
    exec(QStringLiteral("ALTER TABLE SFGTBG04_VINCULO_EMPREGATICIO ADD CONSTRAINT CK_TESTE_FALHA "
                        "CHECK (NU_PIS <> %1 OR IC_ESTADO_MOVIMENTO <> 1)").arg(kPis2));
    abrirMovimento();
    abrir();
    janela->DefinirVisao(TfrmPrincipal::VisaoMovimento);
    janela->SelecionarEntrada(empresa(kCnpj));
    // ParticiparClick must not throw. JOAO's mark is undone, no transaction stays open, the root
    // is selected and the override cursor is gone.
    EXPECT_NO_THROW(janela->ParticiparClick());
    EXPECT_FALSE(db->EmTransacao());
    EXPECT_EQ(janela->EntradaSelecionada(), arvore().Entrada(0).Id);
    EXPECT_EQ(estadoGravado(kPis), 0);
    EXPECT_EQ(icone(vinculoNo(kPis)), IconeArvore::Disponivel);
    EXPECT_EQ(icone(empresa(kCnpj)), IconeArvore::EmpresaDisponivel);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the hourglass went with the error";
}

// Withdrawing the closings of an employer: its closed links (also the one whose
// guide came back) return to the movement's start with their computed values
// cleared, its pending changes go, the other employer is left alone.
TEST_F(MarcacaoTest, WithdrawingAnEmployersClosingResetsItsLinksAndDropsItsChanges)
{
    fecharMaria();
    // JOAO is set to state 3 and MARIA to state 2, and both are withdrawn below.
    exec(QStringLiteral("UPDATE SFGTBG04_VINCULO_EMPREGATICIO SET IC_ESTADO_MOVIMENTO = 3 WHERE NU_PIS = %1").arg(kPis));
    // A second employer, kCei, with ANA, whose rows must stay untouched.
    empregador(2, kCei, QStringLiteral("E"), 515, QStringLiteral("OUTRA EMPRESA SA"));
    trabalhador(kPis3, QStringLiteral("ANA LIMA"));
    vinculo(2, kCei, kPis3, 1, kAdmissao, 2);
    // Every termination row gets a deposit, so the cleared rows can be told from those left alone.
    exec(QStringLiteral("UPDATE SFGTBG06_INFORMACAO_RESCISAO SET VR_DEPOSITO_RESCISAO = 123.45"));
    // Gives JOAO and ANA an account row and an unconfirmed change of type 406, one for each
    // employer.
    for (const auto &[tipo, inscricao, pis] : {std::tuple{1, kCnpj, kPis}, std::tuple{2, kCei, kPis3}}) {
        exec(QStringLiteral("INSERT INTO SFGTBG10_CONTA_EMPREGADO_FGTS (NU_TIPO_INSO_EMPRA, NU_INSCRICAO, NU_PIS, "
                            "NU_CATEGORIA, DT_ADMISSAO_VINCULO, NO_EMPREGADO, NU_EMPREGADO_ORBEL, "
                            "NU_SITUACAO_CONTA_EMPREGADO, NU_SITUACAO_CONTA_EMPRESA) VALUES (%1, %2, %3, 1, '%4', "
                            "'NOME NA ORBEL', 7, 0, 0)")
                 .arg(tipo)
                 .arg(inscricao)
                 .arg(pis)
                 .arg(kAdmissao));
        exec(QStringLiteral("INSERT INTO SFGTBG05_ALTERACAO_CADASTRAL (NU_TIPO_INSO_EMPRA, NU_INSCRICAO, NU_PIS, "
                            "NU_CATEGORIA, DT_ADMISSAO_VINCULO, NU_TIPO_ALTERACAO, IC_CONFIRMACAO, "
                            "NU_EMPREGADO_ORBEL_ALT_CDSTL) VALUES (%1, %2, %3, 1, '%4', 406, 'N', 7)")
                 .arg(tipo)
                 .arg(inscricao)
                 .arg(pis)
                 .arg(kAdmissao));
    }
    abrir();
    janela->DefinirVisao(TfrmPrincipal::VisaoMovimento);
    const IdEntrada emp = empresa(kCnpj);
    // An employer with closed links shows the closed icon and blocks marking until the withdrawal.
    EXPECT_EQ(icone(emp), IconeArvore::EmpresaFechada);
    janela->SelecionarEntrada(emp);
    ASSERT_TRUE(acao("actRetirarParticipaodeMovimento")->isEnabled());
    EXPECT_FALSE(acao("actMarcarParticipacao")->isEnabled()) << "marking waits for the closing to be withdrawn";
    acao("actRetirarParticipaodeMovimento")->trigger();

    EXPECT_EQ(estadoGravado(kPis), 0);
    EXPECT_EQ(estadoGravado(kPis2), 0);
    // ANA keeps state 2, her deposit of 123.45 and her pending change. JOAO and MARIA return to
    // state 0 with null deposits, and kCnpj's changes are deleted.
    EXPECT_EQ(estadoGravado(kPis3), 2);
    EXPECT_EQ(icone(emp), IconeArvore::EmpresaDisponivel);
    EXPECT_EQ(icone(vinculoNo(kPis)), IconeArvore::Disponivel);
    EXPECT_EQ(contar(QStringLiteral("SFGTBG06_INFORMACAO_RESCISAO WHERE VR_DEPOSITO_RESCISAO IS NULL")), 2);
    EXPECT_EQ(contar(QStringLiteral("SFGTBG06_INFORMACAO_RESCISAO WHERE VR_DEPOSITO_RESCISAO = 123.45 AND NU_PIS = %1")
                         .arg(kPis3)),
              1);
    EXPECT_EQ(contar(QStringLiteral("SFGTBG05_ALTERACAO_CADASTRAL WHERE NU_INSCRICAO = %1").arg(kCnpj)), 0);
    EXPECT_EQ(contar(QStringLiteral("SFGTBG05_ALTERACAO_CADASTRAL WHERE NU_INSCRICAO = %1").arg(kCei)), 1);
    // JOAO's change node goes with its row, while ANA's node keeps one child.
    EXPECT_TRUE(filhos(modelo().IndiceDe(vinculoNo(kPis))).isEmpty()) << "the change node went with its row";
    EXPECT_EQ(filhos(modelo().IndiceDe(vinculoNo(kPis3, kCei, 2))).size(), 1);
    EXPECT_FALSE(db->EmTransacao());
}

// The tree's popup in the movement view: a closed worker cannot be marked; the
// popup also withdraws the closing of a worker whose guide came back, which the
// Editar menu does not.
TEST_F(MarcacaoTest, ThePopupOfAClosedWorkerOffersTheWithdrawal)
{
    fecharMaria();
    exec(QStringLiteral("UPDATE SFGTBG04_VINCULO_EMPREGATICIO SET IC_ESTADO_MOVIMENTO = 3 WHERE NU_PIS = %1").arg(kPis));
    abrir();
    janela->DefinirVisao(TfrmPrincipal::VisaoMovimento);
    QTreeView *tv = janela->Visualizacao();
    tv->expandAll();
    // The popup offers the withdrawal for both MARIA (state 2) and JOAO (state 3), while the
    // Editar action is enabled only for MARIA.
    for (const auto &[pis, retirarNoMenu] : {std::pair{kPis2, true}, std::pair{kPis, false}}) {
        SCOPED_TRACE(pis);
        QMap<QString, bool> itens;
        // Records each non-separator item's text and enabled state, then closes the menu so the
        // popup call returns.
        QuandoJanela<QMenu>(roteiro, [&itens](QMenu &m) {
            for (QAction *a : m.actions())
                if (!a->isSeparator())
                    itens.insert(a->text(), a->isEnabled());
            m.close();
        });
        const QModelIndex i = modelo().IndiceDe(vinculoNo(pis));
        // Scrolling first makes visualRect valid; the signal is emitted at the node's centre, as a
        // right click would.
        tv->scrollTo(i);
        emit tv->customContextMenuRequested(tv->visualRect(i).center());
        EXPECT_EQ(janela->EntradaSelecionada(), vinculoNo(pis)) << "the right click selects";
        // The same four items for both workers: marking and simulation are disabled, withdrawal
        // and search are enabled.
        EXPECT_EQ(itens, (QMap<QString, bool>{{QStringLiteral("&Marcar Participação"), false},
                                               {QStringLiteral("&Retirar Fechamento"), true},
                                               {QStringLiteral("&Simulação"), false},
                                               {QStringLiteral("&Localizar"), true}}));
        EXPECT_EQ(acao("actRetirarParticipaodeMovimento")->isEnabled(), retirarNoMenu);
    }
}

// ---------------------------------------------------------------------------
// Views, frames and rules

TEST_F(MarcacaoTest, EachNodeShowsItsFrameAndTheRulesOfItsView)
{
    abrir();
    const IdEntrada raiz = arvore().Entrada(0).Id;
    const IdEntrada emp = empresa(kCnpj);
    const IdEntrada joao = vinculoNo(kPis);

    struct Caso {
        int visao;
        IdEntrada no;
        const char *frame;
        bool novo, alterar, excluir, marcarVisivel;
    };
    // Each row gives the frame and the enabled state of Novo, Alterar and Excluir for one node in
    // one view. In the movement view only the mark action is visible and the edit actions are off.
    const Caso casos[] = {
        {TfrmPrincipal::VisaoCadastro, raiz, "frmResponsavel", true, true, false, false},
        {TfrmPrincipal::VisaoCadastro, emp, "frmEmpresas", false, true, true, false},
        {TfrmPrincipal::VisaoCadastro, joao, "frmFuncionarios", false, true, true, false},
        {TfrmPrincipal::VisaoMovimento, raiz, "frmAbreMovimento", false, false, false, true},
        {TfrmPrincipal::VisaoMovimento, emp, "frmEmpresas", false, false, false, true},
        {TfrmPrincipal::VisaoMovimento, joao, "frmDadosComplementares", false, false, false, true},
    };
    for (const Caso &c : casos) {
        // A nonzero visao is named movement in the trace, zero registration.
        SCOPED_TRACE(std::string(c.frame) + (c.visao ? " movement" : " registration"));
        janela->DefinirVisao(c.visao);
        janela->SelecionarEntrada(c.no);
        EXPECT_EQ(frameVisivel()->objectName(), QLatin1String(c.frame));
        EXPECT_EQ(acao("actNovoEmpresa")->isEnabled(), c.novo);
        EXPECT_EQ(acao("actAlterar")->isEnabled(), c.alterar);
        EXPECT_EQ(acao("actExcluir")->isEnabled(), c.excluir);
        EXPECT_EQ(acao("actMarcarParticipacao")->isVisible(), c.marcarVisivel);
        EXPECT_TRUE(acao("actImportarFolha")->isEnabled());
        EXPECT_TRUE(acao("actLocalizar")->isEnabled());
    }
    // In the movement view the employer frame only shows.
    janela->DefinirVisao(TfrmPrincipal::VisaoMovimento);
    janela->SelecionarEntrada(emp);
    // In the movement view the employer frame's edit and new-worker buttons are all disabled.
    for (const char *b : {"btnAlterar", "btnExcluir", "btnNovoTrabalhador"})
        EXPECT_FALSE(frameVisivel()->findChild<QPushButton *>(QLatin1String(b))->isEnabled()) << b;
    // The worker's balance complements name the link.
    janela->SelecionarEntrada(joao);
    const QWidget *resumo = frameVisivel();
    QStringList textos;
    for (const QLabel *l : resumo->findChildren<QLabel *>())
        textos << l->text();
    // Some label in the worker's frame begins with the formatted PIS followed by " - ".
    EXPECT_TRUE(textos.join(QLatin1Char('|')).contains(QStringLiteral("120.34567.89-9 - ")))
        << textos.join(QLatin1Char('|')).toStdString();

    // Only menus whose items all do something.
    QStringList menus;
    for (QAction *a : janela->menuBar()->actions())
        menus << a->text();
    // The menu bar must hold exactly these five menus, in this order.
    EXPECT_EQ(menus, (QStringList{"&Arquivo", "&Editar", "&Relatórios", "&Ferramentas", "Aj&uda"}));
}

TEST_F(MarcacaoTest, ANewEmployerLocksTheTreeUntilItIsSavedOrCancelled)
{
    abrir();
    janela->SelecionarEntrada(arvore().Entrada(0).Id);
    auto *abas = janela->findChild<QTabWidget *>(QStringLiteral("TabTreeView"));
    // A new employer disables the tree tabs and the menu bar. Cancel enables them again and
    // returns to the root's frame with the root selected.
    acao("actNovoEmpresa")->trigger();
    EXPECT_EQ(frameVisivel()->objectName(), QStringLiteral("frmEmpresas"));
    EXPECT_FALSE(abas->isEnabled());
    EXPECT_FALSE(janela->menuBar()->isEnabled());
    auto *cancelar = frameVisivel()->findChild<QPushButton *>(QStringLiteral("btnCancelar"));
    ASSERT_TRUE(cancelar->isVisible());
    cancelar->click();
    EXPECT_TRUE(abas->isEnabled());
    EXPECT_TRUE(janela->menuBar()->isEnabled());
    EXPECT_EQ(frameVisivel()->objectName(), QStringLiteral("frmResponsavel"));
    EXPECT_EQ(janela->EntradaSelecionada(), arvore().Entrada(0).Id);
}

// Cancelling a change of an employer shows it again with the same buttons as
// before, and its "Novo Trabalhador" does what it says.
TEST_F(MarcacaoTest, CancellingAnEmployerChangeOffersNoDeadNewWorkerButton)
{
    abrir();
    janela->SelecionarEntrada(empresa(kCnpj));
    // The button is taken before Alterar and Cancelar, to check that this same object stays
    // enabled and still opens a new worker afterwards.
    auto *novo = frameVisivel()->findChild<QPushButton *>(QStringLiteral("btnNovoTrabalhador"));
    ASSERT_TRUE(novo);
    EXPECT_TRUE(novo->isEnabled());
    frameVisivel()->findChild<QPushButton *>(QStringLiteral("btnAlterar"))->click();
    frameVisivel()->findChild<QPushButton *>(QStringLiteral("btnCancelar"))->click();
    EXPECT_EQ(frameVisivel()->objectName(), QStringLiteral("frmEmpresas"));
    EXPECT_TRUE(frameVisivel()->findChild<QPushButton *>(QStringLiteral("btnAlterar"))->isEnabled());
    // the button is live: it starts a new worker under the employer
    ASSERT_TRUE(novo->isEnabled());
    novo->click();
    EXPECT_EQ(frameVisivel()->objectName(), QStringLiteral("frmFuncionarios"));
    // ModoCadastro is read through the class, not through a frame: ModoNovo while the new worker
    // is open, ModoVisualizacao after cancelling.
    EXPECT_EQ(TFramePadrao::ModoCadastro(), TFramePadrao::ModoNovo);
    frameVisivel()->findChild<QPushButton *>(QStringLiteral("btnCancelar"))->click();
    EXPECT_EQ(TFramePadrao::ModoCadastro(), TFramePadrao::ModoVisualizacao);
    EXPECT_EQ(frameVisivel()->objectName(), QStringLiteral("frmEmpresas"));
}

// A payroll file that fails changes nothing: the tree stays as the user left
// it, expanded and with the same node selected.
TEST_F(MarcacaoTest, AFailedImportKeepsTheTreeAsItWas)
{
    folha::PrepararReferencias(*db);
    abrir();
    const IdEntrada maria = vinculoNo(kPis2);
    // MARIA is selected and her employer expanded before the failed import, so both can be
    // compared after it.
    janela->SelecionarEntrada(maria);
    ASSERT_TRUE(janela->Visualizacao()->isExpanded(modelo().IndiceDe(empresa(kCnpj))));
    QStringList linhas = folha::Linhas();
    linhas[6].replace(32, 11, QStringLiteral("20012345674"));  // a wrong check digit
    const QString arquivo = home.path(QStringLiteral("tolv.re"));
    ASSERT_TRUE(GravarLinhas(arquivo, linhas));
    // No to 990209 ends the import with 990476 and writes nothing.
    caixas.respostas[QStringLiteral("990209")] = QStringLiteral("&Não");
    escolherArquivo(arquivo);
    acao("actImportarFolha")->trigger();

    EXPECT_EQ(caixas.codigos(), (QStringList{"990209", "990476"}));
    // The selection is checked through the tree record's PIS.
    const TRecArvore *selecionado = arvore().Buscar(janela->EntradaSelecionada());
    ASSERT_TRUE(selecionado);
    EXPECT_EQ(selecionado->Pis, kPis2);
    EXPECT_TRUE(janela->Visualizacao()->isExpanded(modelo().IndiceDe(empresa(kCnpj))));
    EXPECT_TRUE(janela->Visualizacao()->isExpanded(modelo().index(0, 0)));
}

// The close box while a record is edited is refused like "Sair": the window and
// the typed data stay; once cancelled it closes.
TEST_F(MarcacaoTest, TheCloseBoxWhileEditingIsRefusedWithAMessage)
{
    abrir();
    janela->SelecionarEntrada(arvore().Entrada(0).Id);
    acao("actNovoEmpresa")->trigger();
    auto *nome = frameVisivel()->findChild<QLineEdit *>(QStringLiteral("edtRazaoSocial"));
    nome->setText(QStringLiteral("EMPRESA EM EDICAO"));
    // Closing while a new employer is being typed returns false, shows one kFecharEmEdicao box and
    // keeps the typed name and the frame.
    EXPECT_FALSE(janela->close());
    EXPECT_TRUE(janela->isVisible());
    ASSERT_EQ(caixas.vistas.size(), 1);
    EXPECT_EQ(caixas.vistas[0].texto, kFecharEmEdicao);
    EXPECT_EQ(nome->text(), QStringLiteral("EMPRESA EM EDICAO"));
    EXPECT_EQ(frameVisivel()->objectName(), QStringLiteral("frmEmpresas"));

    frameVisivel()->findChild<QPushButton *>(QStringLiteral("btnCancelar"))->click();
    // After Cancel the window closes with no further box.
    EXPECT_TRUE(janela->close());
    EXPECT_EQ(caixas.vistas.size(), 1);
}

// ---------------------------------------------------------------------------
// Search

TEST_F(JanelaPrincipalTest, TreeSearchByNameAndByCnpjSelectsAndExpandsTheNode)
{
    responsavel();
    empregador(1, kCnpj, QStringLiteral("E"), 515, QStringLiteral("EMPRESA MODELO LTDA"));
    empregador(2, kCei, QStringLiteral("E"), 515, QStringLiteral("OUTRA EMPRESA SA"));
    trabalhador(kPis, QStringLiteral("JOAO DA SILVA"));
    vinculo(2, kCei, kPis);
    abrir();
    // Collapsing first means any expansion seen later comes from the search.
    janela->Visualizacao()->collapseAll();

    struct Caso {
        const char *nome;
        const char *chave;
        int procura;
        QString conteudo;
        IdEntrada esperado;
    };
    // A procura of 0 searches employers and 1 searches workers. The expected ids are looked up
    // after abrir, since the lookups need the window's tree.
    const Caso casos[] = {
        {"employer by name", "rbNome", 0, QStringLiteral("outra"), empresa(kCei, 2)},
        {"employer by CNPJ", "rbCnpj", 0, QString::number(kCnpj), empresa(kCnpj)},
        {"worker by name", "rbNome", 1, QStringLiteral("JOAO"), vinculoNo(kPis, kCei, 2)},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // A failed lookup here would make the selection check meaningless.
        ASSERT_NE(c.esperado, SemEntrada);
        const QString chave = QLatin1String(c.chave);
        QuandoJanela<TfrmLocalizar>(roteiro, [&](TfrmLocalizar &d) {
            d.findChild<QRadioButton *>(chave)->click();
            auto *procura = d.findChild<QComboBox *>(QStringLiteral("cmbProcurarPor"));
            // setCurrentIndex does not emit activated, so the signal is emitted to run the
            // dialog's handler for a changed choice.
            if (procura->currentIndex() != c.procura) {
                procura->setCurrentIndex(c.procura);
                emit procura->activated(c.procura);
            }
            QTest::keyClicks(d.findChild<QLineEdit *>(QStringLiteral("edtConteudo")), c.conteudo);
            QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("btnLocalizar")), Qt::LeftButton);
            QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("btnFechar")), Qt::LeftButton);
        });
        acao("actLocalizar")->trigger();
        EXPECT_EQ(janela->EntradaSelecionada(), c.esperado);
        const QModelIndex i = modelo().IndiceDe(c.esperado);
        // The found node's parent is expanded, so the node is shown, and no box is raised.
        EXPECT_TRUE(janela->Visualizacao()->isExpanded(modelo().parent(i))) << "the found node is shown";
        EXPECT_TRUE(caixas.vistas.isEmpty()) << caixas.vistas.value(0).texto.toStdString();
        caixas.vistas.clear();
    }
}

// ---------------------------------------------------------------------------
// Pending name change

TEST_F(JanelaPrincipalTest, SelectingAPendingChangeResolvesIt)
{
    struct Caso {
        const char *resposta;
        QStringList codigos;
        QString nome;
        int alteracoesPendentes;
    };
    // Answering No keeps the account's name and resolves the change. Yes shows 990302, restores
    // JOAO DA SILVA and resolves it. Cancelar changes nothing and leaves one pending change.
    const Caso casos[] = {
        {"&Não", {"990301"}, QStringLiteral("JOAO DA SILVA SANTOS"), 0},
        {"&Sim", {"990301", "990302"}, QStringLiteral("JOAO DA SILVA"), 0},
        {"Cancelar", {"990301"}, QStringLiteral("JOAO DA SILVA"), 1},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.resposta);
        // The earlier window is destroyed before apagarTudo empties the tables, so each case
        // starts from new data and a new window.
        janela.reset();
        apagarTudo();
        responsavel();
        empregador(1, kCnpj);
        trabalhador(kPis, QStringLiteral("JOAO DA SILVA"));
        vinculo(1, kCnpj, kPis);
        // The account row carries the other name, and the unconfirmed type 406 change holds the
        // previous name.
        exec(QStringLiteral("INSERT INTO SFGTBG10_CONTA_EMPREGADO_FGTS (NU_TIPO_INSO_EMPRA, NU_INSCRICAO, NU_PIS, "
                            "NU_CATEGORIA, DT_ADMISSAO_VINCULO, NO_EMPREGADO, NU_EMPREGADO_ORBEL, "
                            "NU_SITUACAO_CONTA_EMPREGADO, NU_SITUACAO_CONTA_EMPRESA) VALUES (1, %1, %2, 1, '%3', "
                            "'JOAO DA SILVA SANTOS', 7, 0, 0)")
                 .arg(kCnpj)
                 .arg(kPis)
                 .arg(kAdmissao));
        exec(QStringLiteral("INSERT INTO SFGTBG05_ALTERACAO_CADASTRAL (NU_TIPO_INSO_EMPRA, NU_INSCRICAO, NU_PIS, "
                            "NU_CATEGORIA, DT_ADMISSAO_VINCULO, NU_TIPO_ALTERACAO, DE_CONTEUDO_ANTERIOR, "
                            "IC_CONFIRMACAO, NU_EMPREGADO_ORBEL_ALT_CDSTL) VALUES (1, %1, %2, 1, '%3', 406, "
                            "'JOAO DA SILVA', 'N', 7)")
                 .arg(kCnpj)
                 .arg(kPis)
                 .arg(kAdmissao));
        abrir();
        caixas.vistas.clear();
        caixas.respostas[QStringLiteral("990301")] = QString::fromUtf8(c.resposta);
        const IdEntrada joao = vinculoNo(kPis);
        const QModelIndex noJoao = modelo().IndiceDe(joao);
        // The pending change shows as a child of JOAO's node, named with the account's name.
        ASSERT_EQ(filhos(noJoao), QStringList{QStringLiteral("JOAO DA SILVA SANTOS")});
        // Selecting the change node raises 990301. The loop waits up to 500 times 10 ms for a box
        // and for JOAO to be selected again, and the next 50 ms wait lets any remaining events
        // run.
        janela->SelecionarEntrada(ModeloArvore::IdDe(modelo().index(0, 0, noJoao)));
        for (int i = 0; i < 500 && (caixas.vistas.isEmpty() || janela->EntradaSelecionada() != joao); ++i)
            QTest::qWait(10);
        QTest::qWait(50);
        ASSERT_EQ(janela->EntradaSelecionada(), joao) << "the worker is selected afterwards";

        EXPECT_EQ(caixas.codigos(), c.codigos);
        // The stored name, trimmed, and the node text must both match the case's expected name.
        EXPECT_EQ(valor(QStringLiteral("SELECT TRIM(NO_EMPREGADO) FROM SFGTBG03_EMPREGADO WHERE NU_PIS = %1").arg(kPis)),
                  c.nome);
        EXPECT_EQ(modelo().IndiceDe(joao).data().toString(), c.nome);
        EXPECT_EQ(contar(QStringLiteral("SFGTBG05_ALTERACAO_CADASTRAL WHERE IC_CONFIRMACAO = 'N'")),
                  c.alteracoesPendentes);
        EXPECT_EQ(filhos(modelo().IndiceDe(joao)).size(), c.alteracoesPendentes);
        EXPECT_FALSE(db->EmTransacao());
    }
}

} // namespace
