// The movement view's root: the opening frame with its modes and messages, and
// the balance-complement question after a new opening.

#include "principal_ui_support.h"

#include "ui/disposicao.h"
#include "core/program_directory.h"
#include "movement/abertura_movimento.h"
#include "transmission/bankmodule/banco_simulado.h"
#include "transmission/bankmodule/modulo_comunicacao.h"
#include "ui/frm_abre_movimento.h"
#include "ui/frm_prog_importa.h"
#include "ui/frm_simula_movimento.h"
#include "ui/modelo_arvore.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QTableWidget>
#include <QTreeView>

using namespace tolv;
using namespace tolv::test;

// Overloads gtest finds for QString and QStringList, so failed comparisons print the text instead
// of raw bytes.
static void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
static void PrintTo(const QStringList &l, std::ostream *os) { *os << '[' << l.join(QStringLiteral(", ")).toStdString() << ']'; }

namespace {

// Pro-rata rows for every day of 10/03/2018 to 09/04/2018 but Saturday 17/03.
class MovimentoJanelaTest : public JanelaPrincipalFixture {
protected:
    // Loads the reference tables and removes the pro-rata row of 17/03/2018. That day is the one
    // the new-opening check refuses with FE0397.
    void SetUp() override
    {
        folha::PrepararReferencias(*db);
        exec(QStringLiteral("DELETE FROM SFGTBT18_INDICE_PRORATA WHERE DT_RECOLHIMENTO_PRORATA = '2018-03-17'"));
        // kCnpj2 is the inscription stored with every opening row the tests insert.
        empregador(1, kCnpj2, QStringLiteral("R"), 515, QStringLiteral("CONTABIL EXEMPLO LTDA"));
    }

    // One employer, one worker and one link. With them a new opening asks the complement question;
    // without them nothing is asked.
    void comTrabalhadores()
    {
        empregador(1, kCnpj);
        trabalhador(kPis, QStringLiteral("JOAO DA SILVA"));
        vinculo(1, kCnpj, kPis);
    }

    // The main window on the movement view's root.
    TfrmAbreMovimento &abrirNaRaiz()
    {
        // Assigning the unique_ptr destroys any window left by an earlier call.
        janela = std::make_unique<TfrmPrincipal>(nullptr, db.get());
        janela->show();
        janela->activateWindow();
        // Waits until the window is on screen, so the visibility and focus checks below mean
        // something.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(janela.get()));
        // Switches to the movement view and selects entry 0, its root, which puts the opening
        // frame on pnlFrames.
        janela->DefinirVisao(TfrmPrincipal::VisaoMovimento);
        janela->SelecionarEntrada(janela->Arvore().Entrada(0).Id);
        auto *frame = qobject_cast<TfrmAbreMovimento *>(
            janela->findChild<QStackedWidget *>(QStringLiteral("pnlFrames"))->currentWidget());
        // Throws instead of returning a null reference, which ends the test with this message.
        if (!frame)
            throw std::runtime_error("the movement frame is not shown");
        return *frame;
    }

    // The frame's own button (other frames have a "btnSalvar" too).
    QPushButton *botao(const char *nome)
    {
        // The search is scoped to the opening frame, because other frames have buttons with the
        // same names.
        return janela->findChild<TfrmAbreMovimento *>()->findChild<QPushButton *>(QLatin1String(nome));
    }
    QAction *acao(const char *nome) { return janela->findChild<QAction *>(QLatin1String(nome)); }

    // Visible buttons of the frame, in their order.
    QStringList botoesVisiveis(TfrmAbreMovimento &f)
    {
        QStringList l;
        // Fixed order, so comparisons check which buttons show and in what order. isVisible needs
        // the window shown.
        for (const char *b : {"btnNovaAbertura", "btnSimulacao", "btnFechamento", "btnSalvar", "btnCancelar"})
            if (f.findChild<QPushButton *>(QLatin1String(b))->isVisible())
                l << QLatin1String(b);
        return l;
    }

    void digitar(TfrmAbreMovimento &f, const QString &data)
    {
        // Clears the field and types only the digits, letting the field's mask add the separators:
        // "17/03/2018" is typed as 17032018. An empty date leaves the field cleared.
        f.DataPagamento()->clear();
        QTest::keyClicks(f.DataPagamento(), QString(data).remove(QLatin1Char('/')));
    }

    // The window's parts the frame locks while the date is edited.
    bool janelaLivre()
    {
        // True only when the tree tabs, the menu bar and the main toolbar are all enabled.
        return janela->findChild<QTabWidget *>(QStringLiteral("TabTreeView"))->isEnabled()
            && janela->menuBar()->isEnabled() && janela->findChild<QToolBar *>(QStringLiteral("tbPrincipal"))->isEnabled();
    }

    QString pagamentoGravado() { return valor(QStringLiteral("SELECT DT_PAGAMENTO FROM SFGTBG01_ABERTURA_RECOLHIMENTO")); }
};

TEST_F(MovimentoJanelaTest, NewOpeningModesAndMessages)
{
    TfrmAbreMovimento &f = abrirNaRaiz();
    // With the mask's slashes, underscores and blanks removed, nothing is left, so no date is
    // shown.
    EXPECT_TRUE(f.DataPagamento()->text().remove(QRegularExpression(QStringLiteral("[/_ ]"))).isEmpty());
    EXPECT_FALSE(f.DataPagamento()->isEnabled());
    EXPECT_EQ(botoesVisiveis(f), (QStringList{"btnNovaAbertura", "btnSimulacao", "btnFechamento"}));
    // Simulation and closing need an open movement, and none exists yet.
    EXPECT_FALSE(botao("btnSimulacao")->isEnabled()) << "no movement open";
    EXPECT_FALSE(botao("btnFechamento")->isEnabled());

    // The new opening swaps the three buttons for Save and Cancel, unlocks the date and locks the
    // rest of the window.
    botao("btnNovaAbertura")->click();
    EXPECT_EQ(botoesVisiveis(f), (QStringList{"btnSalvar", "btnCancelar"}));
    EXPECT_TRUE(f.DataPagamento()->isEnabled());
    EXPECT_FALSE(janelaLivre()) << "tree, menus and toolbar wait for the date";

    // each refusal: its message, the date keeps the focus, nothing stored
    struct Caso {
        const char *data;
        const char *codigo;
        const char *titulo;
        const char *trecho;
    } casos[] = {
        {"17/03/2018", "FE0397", "Erro", ""},
        {"10/04/2018", "FE0201", "Erro", "10/03/2018 à 09/04/2018"},
        {"31/02/2018", "FE0063", "Erro", ""},
        {"", "FE0062", "Informação", ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.data);
        // Cleared per case, so each refusal must show exactly one box.
        caixas.vistas.clear();
        digitar(f, QLatin1String(c.data));
        botao("btnSalvar")->click();
        ASSERT_EQ(caixas.vistas.size(), 1);
        EXPECT_EQ(caixas.vistas[0].codigo, QLatin1String(c.codigo));
        EXPECT_EQ(caixas.vistas[0].titulo, QString::fromUtf8(c.titulo));
        EXPECT_TRUE(caixas.vistas[0].texto.contains(QString::fromUtf8(c.trecho))) << caixas.vistas[0].texto.toStdString();
        // The date keeps the focus, so the user can correct it without clicking.
        EXPECT_EQ(janela->focusWidget(), f.DataPagamento());
        EXPECT_EQ(botoesVisiveis(f), (QStringList{"btnSalvar", "btnCancelar"}));
        // No refusal writes an opening row.
        EXPECT_EQ(pagamentoGravado(), QStringLiteral("<none>"));
    }

    // Cancel restores the three buttons and the empty date, and unlocks the window.
    botao("btnCancelar")->click();
    EXPECT_EQ(botoesVisiveis(f), (QStringList{"btnNovaAbertura", "btnSimulacao", "btnFechamento"}));
    EXPECT_TRUE(f.DataPagamento()->text().remove(QRegularExpression(QStringLiteral("[/_ ]"))).isEmpty())
        << "the date shown before";
    EXPECT_TRUE(janelaLivre());
    // the movement view's limited toolbar
    EXPECT_TRUE(acao("actImportarFolha")->isEnabled());
    EXPECT_TRUE(acao("actLocalizar")->isEnabled());
    EXPECT_FALSE(acao("actAlterar")->isEnabled());
    EXPECT_FALSE(acao("actExcluir")->isEnabled());
}

TEST_F(MovimentoJanelaTest, ChangingTheDateOfTheOpenMovementAndCancelling)
{
    // An opening already stored, paid on 2018-03-12, so the frame starts with an open movement.
    exec(QStringLiteral("INSERT INTO SFGTBG01_ABERTURA_RECOLHIMENTO (NU_TIPO_INSO_EMPRA, NU_INSCRICAO, DT_PAGAMENTO) "
                        "VALUES (1, %1, '2018-03-12')").arg(kCnpj2));
    TfrmAbreMovimento &f = abrirNaRaiz();
    EXPECT_EQ(f.DataPagamento()->text(), QStringLiteral("12/03/2018"));
    // With a movement open, simulation and closing are enabled.
    EXPECT_TRUE(botao("btnSimulacao")->isEnabled());
    EXPECT_TRUE(botao("btnFechamento")->isEnabled());

    botao("btnNovaAbertura")->click();
    digitar(f, QStringLiteral("13/03/2018"));
    // Cancel drops the typed 13/03 and keeps both the shown and the stored 12/03.
    botao("btnCancelar")->click();
    EXPECT_EQ(f.DataPagamento()->text(), QStringLiteral("12/03/2018"));
    EXPECT_EQ(pagamentoGravado(), QStringLiteral("12/03/2018"));

    botao("btnNovaAbertura")->click();
    digitar(f, QStringLiteral("13/03/2018"));
    // Saving replaces the stored date. This fixture has only the kCnpj2 employer and no worker, so
    // no question follows.
    botao("btnSalvar")->click();
    EXPECT_TRUE(caixas.vistas.isEmpty()) << "no employer: nothing to ask";
    EXPECT_EQ(pagamentoGravado(), QStringLiteral("13/03/2018"));
    EXPECT_EQ(f.DataPagamento()->text(), QStringLiteral("13/03/2018"));
    EXPECT_TRUE(janelaLivre());
    // The status label takes the new date at once.
    EXPECT_EQ(janela->findChild<TRotuloElidido *>(QStringLiteral("lblMovimento"))->TextoCompleto(),
              QStringLiteral("Movimento aberto: recolhimento em 13/03/2018"));
}

// Yes selects the first worker not closed; No stays on the root.
TEST_F(MovimentoJanelaTest, TheComplementQuestionAfterANewOpening)
{
    comTrabalhadores();
    for (const char *resposta : {"&Sim", "&Não"}) {
        SCOPED_TRACE(resposta);
        // Each round starts with no opening, so saving is a new opening that asks the question.
        exec(QStringLiteral("DELETE FROM SFGTBG01_ABERTURA_RECOLHIMENTO"));
        // The global configuration keeps the payment date between rounds, so it is reset along
        // with the table.
        ConfiguracaoGlobal().DataPagamento = DataNula;
        caixas.vistas.clear();
        // Scripts this round's answer to the question, keyed by its code.
        caixas.respostas[kPerguntaComplementoSaldo] = QString::fromUtf8(resposta);
        TfrmAbreMovimento &f = abrirNaRaiz();
        const IdEntrada raiz = janela->Arvore().Entrada(0).Id;
        botao("btnNovaAbertura")->click();
        digitar(f, QStringLiteral("12/03/2018"));
        botao("btnSalvar")->click();
        // The question is the only box shown.
        ASSERT_EQ(caixas.codigos(), QStringList{kPerguntaComplementoSaldo});
        EXPECT_EQ(pagamentoGravado(), QStringLiteral("12/03/2018"));
        const ChaveVinculo joao{1, kCnpj, kPis, 1, Date::fromYmd(2010, 1, 4)};
        // Locating João's link makes it the tree's current entry, which is what Yes must select.
        ASSERT_TRUE(janela->Arvore().LocalizarVinculo(joao, 'F'));
        EXPECT_EQ(janela->EntradaSelecionada(), QLatin1String(resposta) == QLatin1String("&Sim") ? janela->Arvore().Atual() : raiz);
        EXPECT_TRUE(janelaLivre());
        // Destroys the window before the next round opens a new one.
        janela.reset();
    }
}

} // namespace

// ---------------------------------------------------------------------------
// Simulation

namespace {

// Two employers with marked links, paid on time (06/03/2018): JOAO and MARIA
// under the CNPJ, CARLOS under a CEI.
class SimulacaoJanelaTest : public MovimentoJanelaTest {
protected:
    // Builds on the movement fixture. Its three links pass a final 1 to vinculo; these are the
    // marked links that the simulation and closing use.
    void SetUp() override
    {
        MovimentoJanelaTest::SetUp();
        empregador(1, kCnpj);
        empregador(2, kCei, QStringLiteral("E"), 515, QStringLiteral("IRMAOS SOUZA"));
        trabalhador(kPis, QStringLiteral("JOAO DA SILVA"));
        trabalhador(kPis2, QStringLiteral("MARIA SOUZA"));
        trabalhador(kPis3, QStringLiteral("CARLOS LIMA"));
        vinculo(1, kCnpj, kPis, 1, QStringLiteral("2010-01-04"), 1);
        vinculo(1, kCnpj, kPis2, 1, QStringLiteral("2012-05-02"), 1);
        vinculo(2, kCei, kPis3, 1, QStringLiteral("2011-03-01"), 1);
        // MARIA's balance makes her total the larger one
        exec(QStringLiteral("UPDATE SFGTBG06_INFORMACAO_RESCISAO SET VR_SALDO_RESCISORIO = 90000 WHERE NU_PIS = %1")
                 .arg(kPis2));
        // Opening paid on 06/03/2018, the on-time date the detail shows.
        exec(QStringLiteral("INSERT INTO SFGTBG01_ABERTURA_RECOLHIMENTO (NU_TIPO_INSO_EMPRA, NU_INSCRICAO, DT_PAGAMENTO) "
                            "VALUES (1, %1, '2018-03-06')").arg(kCnpj2));
    }

    // Reads the texts of column c, top to bottom.
    static QStringList coluna(const QTableWidget &g, int c)
    {
        QStringList l;
        for (int r = 0; r < g.rowCount(); ++r)
            l << g.item(r, c)->text();
        return l;
    }
};

TEST_F(SimulacaoJanelaTest, TheFramesSimulationShowsEmployersWorkersAndDetails)
{
    abrirNaRaiz();
    QString titulo;
    QStringList abas, cabecalhos, inscricoes, valores, pisPorValor, empregadorTrab;
    bool quintaOculta = false, detalhesNaEmpresa = true, detalhesNoTrabalhador = false;
    QMap<QString, QString> detalhe, proximo;
    bool anteriorNoPrimeiro = true, proximoNoPrimeiro = false, anteriorNoUltimo = false;
    // The handler given to QuandoJanela reads the simulation window while it is up and then closes
    // it. Its findings go into the locals above, which are checked after btnSimulacao returns.
    QuandoJanela<TfrmSimulaMovimento>(roteiro, [&](TfrmSimulaMovimento &s) {
        titulo = s.windowTitle();
        auto *tabs = s.findChild<QTabWidget *>(QStringLiteral("pgcSimulacao"));
        for (int i = 0; i < tabs->count(); ++i)
            abas << tabs->tabText(i);
        QTableWidget &e = *s.GradeEmpresas();
        // Only the four visible headings are read. Column 4 is hidden and, as the last test shows,
        // holds the inscription type.
        for (int c = 0; c < 4; ++c)
            cabecalhos << e.horizontalHeaderItem(c)->text();
        quintaOculta = e.isColumnHidden(4);
        inscricoes = coluna(e, 0);
        valores = coluna(e, 3);
        auto *detalhes = s.findChild<QPushButton *>(QStringLiteral("btnDetalhes"));
        detalhesNaEmpresa = detalhes->isVisible();

        // Row 0 is the CNPJ employer. Switching to tab 1 lists its two workers, and this is where
        // Details becomes visible.
        e.selectRow(0);
        tabs->setCurrentIndex(1);
        detalhesNoTrabalhador = detalhes->isVisible();
        empregadorTrab << s.findChild<QLabel *>(QStringLiteral("lblInscricao"))->text()
                       << s.findChild<QLabel *>(QStringLiteral("lblRazaoSocial"))->text();
        QTableWidget &t = *s.GradeTrabalhadores();
        // Sorting by value, column 3, in descending order puts MARIA first.
        t.sortItems(3, Qt::DescendingOrder);
        pisPorValor = coluna(t, 0);

        // A nested handler for the detail window that btnDetalhes opens: it reads every named
        // label, steps to the next worker, reads again and closes.
        QuandoJanela<TfrmDetalhesRecolEmp>(roteiro, [&](TfrmDetalhesRecolEmp &d) {
            const auto ler = [&d](QMap<QString, QString> &m) {
                for (const QLabel *l : d.findChildren<QLabel *>())
                    if (!l->objectName().isEmpty())
                        m.insert(l->objectName(), l->text());
            };
            ler(detalhe);
            detalhe.insert(QStringLiteral("titulo"), d.windowTitle());
            // On the first row Previous is disabled and Next is enabled.
            anteriorNoPrimeiro = d.findChild<QPushButton *>(QStringLiteral("btnAnterior"))->isEnabled();
            proximoNoPrimeiro = d.findChild<QPushButton *>(QStringLiteral("btnProximo"))->isEnabled();
            // Next moves to the following row in the sorted order, JOAO.
            d.findChild<QPushButton *>(QStringLiteral("btnProximo"))->click();
            ler(proximo);
            anteriorNoUltimo = d.findChild<QPushButton *>(QStringLiteral("btnAnterior"))->isEnabled();
            d.findChild<QPushButton *>(QStringLiteral("btnFechar"))->click();
        });
        // Row 0 after sorting is MARIA, so the detail opens on her.
        t.selectRow(0);
        detalhes->click();
        s.findChild<QPushButton *>(QStringLiteral("btnFechar"))->click();
    });
    botao("btnSimulacao")->click();

    EXPECT_EQ(caixas.codigos(), QStringList());
    EXPECT_EQ(titulo, kTituloSimulacao);
    EXPECT_EQ(abas, (QStringList{"Empresa", "Trabalhador"}));
    EXPECT_EQ(cabecalhos, (QStringList{"Inscrição", "Razão Social", "Data Prevista Pgto", "Valor a Recolher"}));
    EXPECT_TRUE(quintaOculta);
    EXPECT_EQ(inscricoes, (QStringList{"11.222.333/0001-81", "112223330008"}));
    EXPECT_EQ(valores.size(), 2);
    EXPECT_FALSE(detalhesNaEmpresa);
    EXPECT_TRUE(detalhesNoTrabalhador);
    EXPECT_EQ(empregadorTrab, (QStringList{"11.222.333/0001-81", "EMPRESA MODELO LTDA"}));
    EXPECT_EQ(pisPorValor, (QStringList{"170.12345.67-3", "120.34567.89-9"})) << "MARIA's larger total first";

    EXPECT_EQ(detalhe.value(QStringLiteral("titulo")), kTituloDetalhesRecolhimento);
    EXPECT_EQ(detalhe.value(QStringLiteral("lblEmpresa")), QStringLiteral("11.222.333/0001-81 - EMPRESA MODELO LTDA"));
    EXPECT_EQ(detalhe.value(QStringLiteral("lblDataPagamento")), QStringLiteral("06/03/2018"));
    EXPECT_EQ(detalhe.value(QStringLiteral("lblPis")), QStringLiteral("170.12345.67-3"));
    EXPECT_EQ(detalhe.value(QStringLiteral("lblNome")), QStringLiteral("MARIA SOUZA"));
    EXPECT_EQ(detalhe.value(QStringLiteral("lblMovimentacao")), QStringLiteral("05/03/2018 - I1"));
    EXPECT_EQ(detalhe.value(QStringLiteral("lblAvisoPrevio")), QStringLiteral("1 - Trabalhado"));
    EXPECT_EQ(detalhe.value(QStringLiteral("lblCategoria")), QStringLiteral("01"));
    EXPECT_EQ(detalhe.value(QStringLiteral("lblRemuneracao406")), QStringLiteral("3.000,00"));
    EXPECT_EQ(detalhe.value(QStringLiteral("lblDeposito406")), QStringLiteral("240,00"));
    EXPECT_EQ(detalhe.value(QStringLiteral("lblVencimento406")), QStringLiteral("15/03/2018"));
    // The fine block shows no remuneration label at all, not an empty one.
    EXPECT_FALSE(detalhe.contains(QStringLiteral("lblRemuneracao400"))) << "the fine block has no remuneration";
    EXPECT_FALSE(anteriorNoPrimeiro);
    EXPECT_TRUE(proximoNoPrimeiro);
    EXPECT_EQ(proximo.value(QStringLiteral("lblNome")), QStringLiteral("JOAO DA SILVA")) << "the next row as sorted";
    EXPECT_TRUE(anteriorNoUltimo);
    // Different totals show that Next loaded another worker's figures.
    EXPECT_NE(detalhe.value(QStringLiteral("lblTotalRecolher")), proximo.value(QStringLiteral("lblTotalRecolher")));
}

// From the main window's action on a link: a refused link leaves the movement
// and the message comes instead of the window.
TEST_F(SimulacaoJanelaTest, ARefusedLinkEndsWithFE0368)
{
    // The dissídio date on João's link makes the simulation refuse that link.
    exec(QStringLiteral("UPDATE SFGTBG06_INFORMACAO_RESCISAO SET DT_DISSIDIO = '2018-04-02' WHERE NU_PIS = %1").arg(kPis));
    abrirNaRaiz();
    const ChaveVinculo joao{1, kCnpj, kPis, 1, Date::fromYmd(2010, 1, 4)};
    // Locates João's link so its entry can be selected and its icon read afterwards.
    ASSERT_TRUE(janela->Arvore().LocalizarVinculo(joao, 'F'));
    const IdEntrada no = janela->Arvore().Atual();
    janela->SelecionarEntrada(no);
    ASSERT_TRUE(acao("actSimulacao")->isVisible());
    ASSERT_TRUE(acao("actSimulacao")->isEnabled());
    acao("actSimulacao")->trigger();
    EXPECT_EQ(caixas.codigos(), QStringList{QStringLiteral("FE0368")});
    // The refused link leaves the movement, and its icon turns back to Disponivel.
    EXPECT_EQ(IconeArvore(janela->Modelo().IndiceDe(no).data(PapelIcone).toInt()), IconeArvore::Disponivel);
    // The refused link no longer takes part, so the simulation action on it is disabled.
    EXPECT_FALSE(acao("actSimulacao")->isEnabled()) << "nothing of that link takes part any more";
}

// The detail of a link that cannot be computed: its code in six digits with the
// competence and edital, and no window.
TEST_F(SimulacaoJanelaTest, ADetailThatCannotBeComputedDoesNotOpen)
{
    // paid late, after the due dates of 15/03/2018, with no guide factors
    exec(QStringLiteral("UPDATE SFGTBG01_ABERTURA_RECOLHIMENTO SET DT_PAGAMENTO = '2018-04-09'"));
    // Removes the guide and pro-rata factors, so no figure can be computed for the late payment.
    exec(QStringLiteral("DELETE FROM SFGTBT16_INDICE_GUIA_RESCISORIA"));
    exec(QStringLiteral("DELETE FROM SFGTBT18_INDICE_PRORATA"));
    // The global date is set to the same day as the stored opening.
    ConfiguracaoGlobal().DataPagamento = Date::fromYmd(2018, 4, 9);
    // Exibir returns false and shows only the message when the detail cannot be computed.
    const bool aberta = TfrmDetalhesRecolEmp::Exibir(nullptr, {ChaveVinculo{1, kCnpj, kPis, 1, Date::fromYmd(2010, 1, 4)}},
                                                     0, db.get());
    EXPECT_FALSE(aberta);
    ASSERT_EQ(caixas.vistas.size(), 1);
    // The code comes padded to six digits, and the text names the edital.
    EXPECT_EQ(caixas.vistas[0].codigo, QStringLiteral("000372"));
    EXPECT_TRUE(caixas.vistas[0].texto.contains(QStringLiteral("(edital 01/03/2018)"))) << caixas.vistas[0].texto.toStdString();
}

} // namespace

// ---------------------------------------------------------------------------
// Closing

namespace {

// The three marked links closed through the run window, against the simulated
// bank of the program directory.
class FechamentoJanelaTest : public SimulacaoJanelaTest {
protected:
    void SetUp() override
    {
        SimulacaoJanelaTest::SetUp();
        // Clearing the module and the simulated bank's folder leaves the defaults, which point at
        // the program directory's simulated bank.
        ConfiguracaoGlobal().SelecionaArquivoVelnora = true;
        ConfiguracaoGlobal().ModuloComunicacao.clear();
        ConfiguracaoGlobal().PastaBancoSimulado.clear();
        // the module reads the responsible party through the process-wide connection
        TDBUtils::DefinirInstancia(db.get());
    }
    // Unsets the process-wide connection, so no later test reaches this fixture's database.
    void TearDown() override { TDBUtils::DefinirInstancia(nullptr); }

    // Title and visible step captions of the run window, and whether Cancel
    // was offered, read once it is up.
    void espiarJanela()
    {
        // Registers a handler that records the run window's title and its non-empty step captions,
        // lblEtapa1 to lblEtapa4. An empty title afterwards means the window never opened.
        QuandoJanela<TfrmProgImporta>(roteiro, [this](TfrmProgImporta &j) {
            tituloJanela = j.windowTitle();
            for (int n = 1; n <= 4; ++n)
                if (auto *l = j.findChild<QLabel *>(QStringLiteral("lblEtapa%1").arg(n)); l && !l->text().isEmpty())
                    etapas << l->text();
        });
    }

    // The link's stored movement state: 1 is marked, 2 is closed, and 0 follows a refused
    // re-check.
    int estadoGravado(qint64 pis)
    {
        return valor(QStringLiteral("SELECT IC_ESTADO_MOVIMENTO FROM SFGTBG04_VINCULO_EMPREGATICIO WHERE NU_PIS = %1")
                         .arg(pis))
            .toInt();
    }
    // Finds the link entry by PIS, inscription and type, and reads its icon from the model. Raiz
    // comes back when no such link is found.
    IconeArvore icone(qint64 pis, qint64 inscricao = kCnpj, int tipo = 1)
    {
        for (const TRecArvore &e : janela->Arvore().Entradas())
            if (e.EhVinculo() && e.Pis == pis && e.Inscricao == inscricao && e.TipoInscricao == tipo)
                return IconeArvore(janela->Modelo().IndiceDe(e.Id).data(PapelIcone).toInt());
        return IconeArvore::Raiz;
    }
    // Locked if any of the window's parts, or the opening frame itself, is disabled.
    bool travada()
    {
        return !janelaLivre() || !janela->findChild<TfrmAbreMovimento *>()->isEnabled();
    }

    QString tituloJanela;
    QStringList etapas;
};

TEST_F(FechamentoJanelaTest, AClosingThroughTheRunWindowClosesEveryMarkedLink)
{
    TfrmAbreMovimento &f = abrirNaRaiz();
    espiarJanela();
    botao("btnFechamento")->click();

    // The closing asks 990404, runs, then shows 990245.
    EXPECT_EQ(caixas.codigos(), (QStringList{"990404", "990245"}));
    EXPECT_EQ(tituloJanela, QStringLiteral("Geração de arquivo TOLV"));
    // Three captions, so the fourth step label stays empty.
    EXPECT_EQ(etapas, (QStringList{"Calculando TOLV", "Acessando Velnora", "Enviando Informações"}));
    for (qint64 pis : {kPis, kPis2, kPis3})
        EXPECT_EQ(estadoGravado(pis), 2) << pis;
    EXPECT_EQ(pagamentoGravado(), QStringLiteral("<none>"));
    EXPECT_EQ(contar(QStringLiteral("SFGTBG13_PROTOCOLO")), 1);
    // the entries and icons after the commit; the employers summed up again
    EXPECT_EQ(icone(kPis), IconeArvore::Fechado);
    EXPECT_EQ(icone(kPis3, kCei, 2), IconeArvore::Fechado);
    ASSERT_TRUE(janela->Arvore().LocalizarEmpresa(1, kCnpj));
    // The employer's icon is summed up again from its now-closed links.
    EXPECT_EQ(IconeArvore(janela->Modelo().IndiceDe(janela->Arvore().Atual()).data(PapelIcone).toInt()),
              IconeArvore::EmpresaFechada);
    EXPECT_TRUE(f.DataPagamento()->text().remove(QRegularExpression(QStringLiteral("[/_ ]"))).isEmpty());
    // With the opening gone, closing is disabled again.
    EXPECT_FALSE(botao("btnFechamento")->isEnabled()) << "no movement open any more";
    EXPECT_FALSE(travada());
}

// What stops the closing before the run window, and a bank that refuses the file.
TEST_F(FechamentoJanelaTest, ChecksAndARefusedSend)
{
    struct Caso {
        const char *nome;
        const char *sql;        // before the window ("" none)
        // With true, the first question is answered No. Otherwise the box's default answer is
        // used.
        bool respondeNao;       // No to "990404"
        int statusEnvio;        // scripted for the simulated bank's send (-1 none)
        QStringList caixas;
        bool janelaAberta;
        int estadoJoao;
    };
    // No to 990404 stops everything before the window. A dissídio date refuses João at the
    // re-check with FE0368 and sets his state to 0. A send status of 10 lets the window open and
    // ends in FE0166, with nothing stored.
    const Caso casos[] = {
        {"No to the question", "", true, -1, {"990404"}, false, 1},
        {"a refused re-check", "UPDATE SFGTBG06_INFORMACAO_RESCISAO SET DT_DISSIDIO = '2018-04-02' WHERE NU_PIS = 12034567899",
         false, -1, {"FE0368"}, false, 0},
        {"the bank refuses the file", "", false, 10, {"990404", "FE0166"}, true, 1},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        caixas.vistas.clear();
        caixas.respostas.clear();
        tituloJanela.clear();
        // every case starts from the three links marked
        exec(QStringLiteral("UPDATE SFGTBG04_VINCULO_EMPREGATICIO SET IC_ESTADO_MOVIMENTO = 1"));
        exec(QStringLiteral("UPDATE SFGTBG06_INFORMACAO_RESCISAO SET DT_DISSIDIO = NULL"));
        if (*c.sql)
            exec(QLatin1String(c.sql));
        if (c.respondeNao)
            caixas.respostas[QStringLiteral("990404")] = QStringLiteral("&Não");
        if (c.statusEnvio >= 0)
            banco::BancoSimulado(banco::PastaBancoSimulado(ConfiguracaoGlobal(), ProgramDirectory::root()))
                .DefinirStatus(QStringLiteral("send"), c.statusEnvio);
        // FE0367 is always answered No. It and 990476 are left out of the comparison below.
        caixas.respostas[QStringLiteral("FE0367")] = QStringLiteral("&Não");
        TfrmAbreMovimento &f = abrirNaRaiz();
        espiarJanela();
        botao("btnFechamento")->click();
        QStringList vistas = caixas.codigos();
        vistas.removeAll(QStringLiteral("990476"));
        vistas.removeAll(QStringLiteral("FE0367"));
        EXPECT_EQ(vistas, c.caixas);
        EXPECT_EQ(!tituloJanela.isEmpty(), c.janelaAberta);
        EXPECT_EQ(estadoGravado(kPis), c.estadoJoao);
        EXPECT_EQ(estadoGravado(kPis2), 1) << "the others stay marked";
        // No case removes the opening or records a protocol.
        EXPECT_EQ(pagamentoGravado(), QStringLiteral("06/03/2018"));
        EXPECT_EQ(f.DataPagamento()->text(), QStringLiteral("06/03/2018"));
        EXPECT_EQ(contar(QStringLiteral("SFGTBG13_PROTOCOLO")), 0);
        EXPECT_FALSE(travada());
        janela.reset();
        // Any top-level widget still visible after the window is destroyed fails the case.
        for (const QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                ADD_FAILURE() << "left open: " << w->objectName().toStdString();
    }
}

TEST_F(FechamentoJanelaTest, NothingMarkedSaysFE0108)
{
    // With no link marked, closing stops at FE0108, before the run window.
    exec(QStringLiteral("UPDATE SFGTBG04_VINCULO_EMPREGATICIO SET IC_ESTADO_MOVIMENTO = 0"));
    abrirNaRaiz();
    espiarJanela();
    botao("btnFechamento")->click();
    ASSERT_EQ(caixas.vistas.size(), 1);
    EXPECT_EQ(caixas.vistas[0].codigo, QStringLiteral("FE0108"));
    EXPECT_EQ(caixas.vistas[0].titulo, QStringLiteral("Informação"));
    EXPECT_TRUE(tituloJanela.isEmpty());
}

} // namespace

namespace {

// A closing stopped between the send and its record is told at every start
// until the user says it was checked with the bank.
TEST_F(MovimentoJanelaTest, TheStartWarnsOfASendNotRecorded)
{
    // Creates the marker's folder and writes a marker with an identifier, a moment and a file.
    QDir().mkpath(QFileInfo(CaminhoMarcadorEnvio()).path());
    QFile marcador(CaminhoMarcadorEnvio());
    ASSERT_TRUE(marcador.open(QIODevice::WriteOnly));
    marcador.write("IDENTIFICADOR=ARQ123\nMOMENTO=06/03/2018 10:11:12\nARQUIVO=/tmp/x.TLV\n");
    marcador.close();
    // The question's full text, which the message helper keys by the part before the first " - ".
    const QString pergunta = VerificarEnvioPendente().Texto + kPerguntaEnvioConferido;
    // No comes first, so the marker is still there for the Yes round.
    for (const char *resposta : {"&Não", "&Sim"}) {
        SCOPED_TRACE(resposta);
        caixas.vistas.clear();
        caixas.respostas[pergunta.section(QStringLiteral(" - "), 0, 0)] = QString::fromUtf8(resposta);
        abrirNaRaiz();
        // Waits up to five seconds, since the warning comes after the window has started.
        QTRY_COMPARE_WITH_TIMEOUT(caixas.vistas.size(), 1, 5000);
        EXPECT_TRUE(caixas.vistas[0].texto.contains(QStringLiteral("ARQ123"))) << caixas.vistas[0].texto.toStdString();
        // No keeps the marker for the next start; Yes deletes it.
        EXPECT_EQ(QFile::exists(CaminhoMarcadorEnvio()), QLatin1String(resposta) == QLatin1String("&Não"));
        janela.reset();
    }
}

} // namespace

namespace {

// A CNPJ and a CEI may have the same digits: the worker tab of one employer
// lists only that employer's links.
TEST(SimulacaoJanela, TheWorkerTabKeepsEmployersWithTheSameDigitsApart)
{
    ResultadoSimulacao r;
    // Both employers share the digits 112223330008, one as type 1 and one as type 2.
    r.Empresas = {{1, 112223330008, QStringLiteral("IRMAOS SOUZA"), Date::fromYmd(2018, 3, 6), Money::fromCentavos(100)},
                  {2, 112223330008, QStringLiteral("IRMAOS SOUZA"), Date::fromYmd(2018, 3, 6), Money::fromCentavos(200)}};
    TrabalhadorSimulado a, b;
    a.Chave = {1, 112223330008, kPis, 1, Date::fromYmd(2010, 1, 4)};
    a.NomeTrabalhador = QStringLiteral("JOAO DA SILVA");
    b.Chave = {2, 112223330008, kPis2, 1, Date::fromYmd(2011, 1, 4)};
    b.NomeTrabalhador = QStringLiteral("MARIA SOUZA");
    r.Trabalhadores = {a, b};
    TfrmSimulaMovimento janela(nullptr, r);
    for (int linha = 0; linha < 2; ++linha) {
        SCOPED_TRACE(linha);
        // Lists the workers of the employer in row linha. Only the one link of that type may
        // appear.
        janela.MostrarTrabalhadores(linha);
        ASSERT_EQ(janela.GradeTrabalhadores()->rowCount(), 1);
        // The hidden column 4 holds the row's inscription type, which the listed link must match.
        EXPECT_EQ(janela.ChavesTrabalhadores().front().TipoInscricao,
                  janela.GradeEmpresas()->item(linha, 4)->text().toInt());
    }
}

} // namespace
