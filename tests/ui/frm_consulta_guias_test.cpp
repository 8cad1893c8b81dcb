// The guide consultation: the filter window, the lists, the selection rules,
// search, deletion and what is handed to printing.

#include "principal_ui_support.h"

#include "core/configuracao.h"
#include "guides/guias_fixture.h"
#include "movement/arvore.h"
#include "ui/frm_consulta_guias.h"
#include "ui/frm_principal.h"
#include "ui/gui_presenter.h"

#include <QAction>
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace tolv;
using namespace tolv::test;

namespace {

// ACME (CNPJ): guide 1 processed with JOAO (state 3) and ANA (state 3), guide 2
// processed with JOAO; BETA (CEI): guide 3 validated, without lines.
class ConsultaGuiasTelaTest : public CadastroTest {
protected:
    // escopo is declared after gui, so it is built after the presenter it points to and destroyed
    // before it.
    GuiPresenter gui;
    PresenterScope escopo{&gui};
    Atendente caixas;
    QObject roteiro;
    Vigia vigia;
    // Built on the base fixture's database, which already exists when these members start; it is
    // only loaded at the end of the constructor body, once every row below is in place.
    TArvore arvore{db.get()};
    // Holds the printing hooks as they were before the constructor replaces them; the destructor
    // puts them back so the recording lambdas do not outlive this fixture.
    ImpressaoGuias impressaoAnterior = ImpressaoGuiasPadrao();
    // One entry per print request that reaches the replaced hooks, in call order.
    QStringList impressos;

    ConsultaGuiasTelaTest()
    {
        // The utilities singleton gets this test's database here and is cleared again in the
        // destructor.
        TUtilitarios::Instancia().DefinirBanco(db.get());
        ConfiguracaoGlobal().DataPagamento = DataNula;
        // CONTABIL carries marker R, the value the first-run registration in the entry-window
        // tests stores for the responsible party; ACME and BETA carry E.
        empregador(1, kCnpj2, QStringLiteral("R"), 515, QStringLiteral("CONTABIL"));
        empregador(1, kCnpj, QStringLiteral("E"), 515, QStringLiteral("ACME"));
        empregador(2, kCei, QStringLiteral("E"), 515, QStringLiteral("BETA"));
        trabalhador(kPis, QStringLiteral("JOAO"));
        trabalhador(kPis2, QStringLiteral("ANA"));
        vinculo(1, kCnpj, kPis, 1, QStringLiteral("2010-01-04"), 3);
        vinculo(1, kCnpj, kPis2, 1, QStringLiteral("2010-01-04"), 3);
        // Guide 1 has JOAO's line at 1000.50 plus ANA's line at the helper's default; the printing
        // test expects 1.100,50 as this guide's total with two workers.
        InserirGuia(*db, CodigoGuia(1), 1, kCnpj, QStringLiteral("ACME"), QStringLiteral("2018-03-06"),
                    QStringLiteral("2018-03-07"));
        InserirLinha(*db, CodigoGuia(1), kPis, QStringLiteral("JOAO"), QStringLiteral("2010-01-04"), 1, QStringLiteral("1000.50"));
        InserirLinha(*db, CodigoGuia(1), kPis2, QStringLiteral("ANA"));
        InserirGuia(*db, CodigoGuia(2), 1, kCnpj, QStringLiteral("ACME"), QStringLiteral("2018-04-06"),
                    QStringLiteral("2018-04-07"));
        InserirLinha(*db, CodigoGuia(2), kPis, QStringLiteral("JOAO"));
        // Guide 3 gets no dates and no lines; it is the one the filter test expects to remain
        // after deleting guides with no processing date.
        InserirGuia(*db, CodigoGuia(3), 2, kCei, QStringLiteral("BETA"));
        arvore.DataPagamentoMovimento();
        // The tree loads only after all employers, links and guides exist, so it reflects them.
        EXPECT_TRUE(arvore.Carregar());
        // Both hooks only record what they are given, so the printing assertions compare text
        // instead of real output.
        ImpressaoGuiasPadrao() = {
            [this](const TListaDadoEmpresa &lista, const QString &ordem) {
                QStringList l;
                for (const TDadoEmpresa &d : lista)
                    l << QStringLiteral("%1:%2:%3").arg(d.CodigoBarras.left(1)).arg(FormatarMoeda(d.ValorTotal)).arg(d.QuantidadeTrabalhadores);
                impressos << QStringLiteral("guias ") + l.join(QLatin1Char(' ')) + QStringLiteral(" por ") + ordem;
            },
            [this](const QString &codigo, const QStringList &chaves, const QString &ordem) {
                // Keeps the first character of the guide code, the selected worker keys joined
                // with commas, and the order clause.
                impressos << QStringLiteral("comprovantes %1 [%2] por %3").arg(codigo.left(1), chaves.join(QLatin1Char(',')), ordem);
            },
        };
    }
    ~ConsultaGuiasTelaTest() override
    {
        // Runs even if a test fails, so the global hooks and the database pointer never leak into
        // the next test.
        ImpressaoGuiasPadrao() = impressaoAnterior;
        TUtilitarios::Instancia().DefinirBanco(nullptr);
    }

    // The window is built and then loaded with the same kind; callers see it shown and own it
    // through the returned pointer.
    std::unique_ptr<TfrmConsultaGuiasTotal> abrir(TipoConsultaGuia tipo = TipoConsultaGuia::Todas)
    {
        auto j = std::make_unique<TfrmConsultaGuiasTotal>(tipo, arvore);
        j->CarregarGuias(tipo);
        j->show();
        return j;
    }

    // Reads one column's cell texts from top to bottom; every row must have an item in that
    // column.
    static QStringList Coluna(QTableWidget *g, int coluna)
    {
        QStringList out;
        for (int r = 0; r < g->rowCount(); ++r)
            out << g->item(r, coluna)->text();
        return out;
    }

    // The list must not be empty, since its first entry becomes the current row.
    static void Selecionar(QTableWidget *g, std::initializer_list<int> linhas)
    {
        g->clearSelection();
        // NoUpdate moves the current row to the first listed row without selecting it, so the
        // window's current-row logic and its selection agree once the loop selects whole rows.
        g->selectionModel()->setCurrentIndex(g->model()->index(*linhas.begin(), 1), QItemSelectionModel::NoUpdate);
        for (int r : linhas)
            g->selectionModel()->select(g->model()->index(r, 1), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    // Reads the movement state stored for the first link of that PIS, straight from the table
    // rather than through the tree.
    int estadoGravado(qint64 pis)
    {
        return db->Abrir(QStringLiteral("SELECT IC_ESTADO_MOVIMENTO FROM SFGTBG04_VINCULO_EMPREGATICIO WHERE NU_PIS = %1").arg(pis))
            ->field(0)
            .toInt();
    }
};

TEST_F(ConsultaGuiasTelaTest, FilterOpensTheConsultationOfTheChosenKind)
{
    // The filter starts on "Todas"; switching to the informative kind should open a list holding
    // only the unprocessed guide.
    TfrmSelecaoGuias filtro(arvore);
    EXPECT_EQ(filtro.windowTitle(), QStringLiteral("Filtro de Pesquisa de Guia"));
    EXPECT_TRUE(filtro.rbTodas->isChecked());
    filtro.rbInformativas->setChecked(true);
    QString titulo;
    QStringList linhas;
    // The script runs once the consultation window appears, records what it shows and rejects it
    // so ConsultarClick can return.
    QuandoJanela<TfrmConsultaGuiasTotal>(roteiro, [&](TfrmConsultaGuiasTotal &j) {
        titulo = j.windowTitle();
        linhas = Coluna(j.sgEmpresa, 2);
        j.reject();
    });
    filtro.ConsultarClick();
    // The title keeps its trailing space; only BETA's guide 3 fits this kind.
    EXPECT_EQ(titulo, QStringLiteral("Consulta de Guias - Guias Validadas "));
    EXPECT_EQ(linhas, QStringList{QStringLiteral("BETA")});
    EXPECT_TRUE(filtro.btnConsultar->isEnabled());

    // nothing of the kind: GR0087 and no window
    exec(QStringLiteral("DELETE FROM SFGTBG08_GUIA_TOTALIZADORA WHERE DT_PROCESSAMENTO IS NULL"));
    filtro.ConsultarClick();
    // With no guide of the chosen kind left, the only message recorded is GR0087.
    EXPECT_EQ(caixas.codigos(), QStringList{QStringLiteral("GR0087")});
}

TEST_F(ConsultaGuiasTelaTest, ListShowsGuidesByInscriptionWithTheirTotals)
{
    auto j = abrir(TipoConsultaGuia::Todas);
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Consulta de Guias"));
    // One row per guide: two for ACME and one for BETA.
    ASSERT_EQ(j->sgEmpresa->rowCount(), 3);
    // Column 0 is S for the two processed guides and N for guide 3.
    EXPECT_EQ(Coluna(j->sgEmpresa, 0), (QStringList{"S", "S", "N"}));
    // A CNPJ appears formatted with dots, slash and dash, while a CEI appears as its plain number.
    EXPECT_EQ(Coluna(j->sgEmpresa, 1).mid(0, 1), QStringList{QStringLiteral("11.222.333/0001-81")});
    EXPECT_EQ(Coluna(j->sgEmpresa, 1).value(2), QString::number(kCei));
    EXPECT_EQ(Coluna(j->sgEmpresa, 4).value(2), QStringLiteral("0,00"));  // a guide without lines
    EXPECT_EQ(j->sgEmpresa->item(0, 0)->toolTip(), QStringLiteral("Guia Processada"));
    EXPECT_EQ(j->sgEmpresa->item(2, 0)->toolTip(), QStringLiteral("Guia Validada"));
    EXPECT_TRUE(j->sgEmpresa->isColumnHidden(5));
    // The default print order is by inscription, ascending.
    EXPECT_EQ(j->OrdemGuias(), QStringLiteral("NU_INSCRICAO_GUIA ASC"));
    // sorting by name, twice: descending, and the print order follows
    j->sgEmpresa->horizontalHeader()->sectionClicked(2);
    j->sgEmpresa->horizontalHeader()->sectionClicked(2);
    EXPECT_EQ(Coluna(j->sgEmpresa, 2), (QStringList{"BETA", "ACME", "ACME"}));
    EXPECT_EQ(j->OrdemGuias(), QStringLiteral("NO_RAZAO_SOCIAL DESC"));
}

TEST_F(ConsultaGuiasTelaTest, WorkerTabNeedsExactlyOneGuide)
{
    auto j = abrir();
    // Two guides selected: the worker tab must refuse to open and report GR0229.
    Selecionar(j->sgEmpresa, {0, 1});
    j->abas->setCurrentIndex(1);
    EXPECT_EQ(j->abas->currentIndex(), 0);
    EXPECT_EQ(caixas.codigos(), QStringList{QStringLiteral("GR0229")});

    // "Selecionar Todas" follows the user's click
    j->chkSelecionarTodas->click();
    EXPECT_EQ(j->sgEmpresa->selectionModel()->selectedRows().size(), 3);
    // Unchecking leaves one row selected, not none.
    j->chkSelecionarTodas->click();
    EXPECT_EQ(j->sgEmpresa->selectionModel()->selectedRows().size(), 1);
    EXPECT_FALSE(j->chkSelecionarTodas->isChecked());

    // Rows are found by exact guide code, since their position depends on the sort order.
    Selecionar(j->sgEmpresa, {j->sgEmpresa->findItems(CodigoGuia(1), Qt::MatchExactly).front()->row()});
    j->abas->setCurrentIndex(1);
    ASSERT_EQ(j->abas->currentIndex(), 1);
    // Workers are listed by name, so ANA comes before JOAO.
    EXPECT_EQ(Coluna(j->sgTrabalhador, 1), (QStringList{"ANA", "JOAO"}));
    EXPECT_EQ(Coluna(j->sgTrabalhador, 0).value(1), QStringLiteral("120.34567.89-9"));
    // JOAO's 1000.50 is shown with a dot for thousands and a comma for decimals.
    EXPECT_EQ(Coluna(j->sgTrabalhador, 4).value(1), QStringLiteral("1.000,50"));
    EXPECT_EQ(j->edtRazaoSocial->text(), QStringLiteral("ACME"));
    EXPECT_FALSE(j->btnExcluir->isEnabled());
    // Opening the worker tab with one guide adds no message; the count is still the GR0229 from
    // above.
    EXPECT_EQ(caixas.codigos().size(), 1);
}

TEST_F(ConsultaGuiasTelaTest, DeletionAsksAndReturnsLinksToClosed)
{
    auto j = abrir();
    const int linha = j->sgEmpresa->findItems(CodigoGuia(1), Qt::MatchExactly).front()->row();
    Selecionar(j->sgEmpresa, {linha});
    // Each press of Excluir asks GR0430; answering Não must leave all three rows.
    caixas.respostas[QStringLiteral("GR0430")] = QStringLiteral("&Não");
    j->btnExcluir->click();
    EXPECT_EQ(j->sgEmpresa->rowCount(), 3);

    caixas.respostas[QStringLiteral("GR0430")] = QStringLiteral("&Sim");
    j->btnExcluir->click();
    EXPECT_EQ(caixas.codigos(), (QStringList{"GR0430", "GR0430"}));
    EXPECT_EQ(j->sgEmpresa->rowCount(), 2);
    // ANA's link goes back from state 3 to 2, while JOAO's stays 3 because guide 2 still covers
    // it.
    EXPECT_EQ(estadoGravado(kPis2), 2);  // ANA's only processed guide went
    EXPECT_EQ(estadoGravado(kPis), 3);   // JOAO still has guide 2
    arvore.LocalizarVinculo({1, kCnpj, kPis2, 1, Date::fromYmd(2010, 1, 4)});
    // The tree follows the database: ANA's link now shows the closed icon.
    EXPECT_EQ(arvore.RegAtual().Icone, IconeArvore::Fechado);
    // The current row stays at the same index, clamped to the new last row: e.g. if guide 1 was
    // row 2 of 3, the current row becomes 1.
    EXPECT_EQ(j->sgEmpresa->currentRow(), std::min(linha, 1));
}

TEST_F(ConsultaGuiasTelaTest, AFailedDeletionShowsAnErrorAndKeepsTheRows)
{
    // The trigger refuses to delete guide 2 only, so a delete of every guide fails partway.
    exec(QStringLiteral("CREATE EXCEPTION E_GUIA_TRAVADA 'guia travada'"));
    exec(QStringLiteral("CREATE TRIGGER T_GUIA_TRAVADA FOR SFGTBG08_GUIA_TOTALIZADORA BEFORE DELETE AS BEGIN "
                        "IF (OLD.CO_BARRAS = '%1') THEN EXCEPTION E_GUIA_TRAVADA; END")
             .arg(CodigoGuia(2)));
    auto j = abrir();
    j->chkSelecionarTodas->click();
    caixas.respostas[QStringLiteral("GR0430")] = QStringLiteral("&Sim");
    j->btnExcluir->click();
    // After the confirmation, the failure is reported as GR0144.
    EXPECT_EQ(caixas.codigos(), (QStringList{"GR0430", "GR0144"}));
    EXPECT_EQ(j->sgEmpresa->rowCount(), 3);
    // Nothing is removed, not even guide 1: its two lines and guide 2's line still make three, and
    // ANA keeps state 3.
    EXPECT_EQ(contar(QStringLiteral("SFGTBG09_GUIA_INDIVIDUAL")), 3);
    EXPECT_EQ(estadoGravado(kPis2), 3);
}

TEST_F(ConsultaGuiasTelaTest, SearchesByEmployerAndByWorker)
{
    auto j = abrir();
    // Each field name selects what is matched; a hit makes that guide the current one.
    EXPECT_TRUE(j->LocalizarGuia(QStringLiteral("INSCRICAO"), QString::number(kCei)));
    EXPECT_EQ(j->CodigoAtual(), CodigoGuia(3));
    EXPECT_TRUE(j->LocalizarGuia(QStringLiteral("INSCRICAO"), QString::number(kCnpj)));
    // A leading part of the company name is enough to find BETA.
    EXPECT_TRUE(j->LocalizarGuia(QStringLiteral("RAZAO"), QStringLiteral("BET")));
    EXPECT_EQ(j->CodigoAtual(), CodigoGuia(3));
    // ANA has one guide: straight to her line
    EXPECT_TRUE(j->LocalizarGuia(QStringLiteral("PIS/PASEP"), QString::number(kPis2)));
    EXPECT_EQ(j->abas->currentIndex(), 1);
    EXPECT_EQ(j->sgTrabalhador->item(j->sgTrabalhador->currentRow(), 1)->text(), QStringLiteral("ANA"));
    // A leading part of a worker's name also finds a guide.
    EXPECT_TRUE(j->LocalizarGuia(QStringLiteral("NOME"), QStringLiteral("JOA")));
    // No search so far has shown any message.
    EXPECT_TRUE(caixas.vistas.isEmpty());

    // text that is no PIS never reaches a query
    j->abas->setCurrentIndex(0);
    EXPECT_FALSE(j->LocalizarGuia(QStringLiteral("PIS/PASEP"), QStringLiteral("1' OR '1'='1")));
    EXPECT_FALSE(j->LocalizarGuia(QStringLiteral("RAZAO"), QStringLiteral("NINGUEM")));
    // Each failed search shows GR0092 once.
    EXPECT_EQ(caixas.codigos(), (QStringList{"GR0092", "GR0092"}));
}

TEST_F(ConsultaGuiasTelaTest, AWorkerInTwoGuidesIsChosenInTheSelectionWindow)
{
    auto j = abrir();
    int linhas = 0;
    QString titulo, botao;
    // JOAO is in guides 1 and 2, so the PIS search opens the selection window; the script picks
    // guide 2 through the relabeled print button.
    QuandoJanela<TfrmSelecaoConsultaGuias>(roteiro, [&](TfrmSelecaoConsultaGuias &s) {
        linhas = s.sgEmpresa->rowCount();
        titulo = s.windowTitle();
        botao = s.btnImprimir->text();
        EXPECT_FALSE(s.btnExcluir->isVisible());
        Selecionar(s.sgEmpresa, {s.sgEmpresa->findItems(CodigoGuia(2), Qt::MatchExactly).front()->row()});
        s.btnImprimir->click();
    });
    // The PIS is accepted here in its formatted form with dots and dash.
    EXPECT_TRUE(j->LocalizarGuia(QStringLiteral("PIS/PASEP"), QStringLiteral("120.34567.89-9")));
    EXPECT_EQ(linhas, 2);
    EXPECT_EQ(titulo, QStringLiteral("Seleção de Consulta de Guias"));
    EXPECT_EQ(botao, QStringLiteral("&Selecionar"));
    EXPECT_EQ(j->CodigoAtual(), CodigoGuia(2));
    EXPECT_EQ(j->abas->currentIndex(), 1);
    // After the choice, the window moves to the chosen guide's worker tab and puts JOAO's line as
    // the current row.
    EXPECT_EQ(j->sgTrabalhador->item(j->sgTrabalhador->currentRow(), 1)->text(), QStringLiteral("JOAO"));
}

TEST_F(ConsultaGuiasTelaTest, PrintingHandsOverTheSelectedGuidesOrWorkers)
{
    auto j = abrir();
    j->sgEmpresa->horizontalHeader()->sectionClicked(1);  // sorted by inscription already: now descending
    j->chkSelecionarTodas->click();
    j->btnImprimir->click();
    ASSERT_EQ(impressos.size(), 1);
    SCOPED_TRACE(impressos[0].toStdString());
    // In descending inscription order guide 3 is handed over first, with a zero total and no
    // workers.
    EXPECT_TRUE(impressos[0].startsWith(QStringLiteral("guias 3:0,00:0 ")));
    EXPECT_TRUE(impressos[0].contains(QStringLiteral("1:1.100,50:2")));
    EXPECT_TRUE(impressos[0].endsWith(QStringLiteral(" por NU_INSCRICAO_GUIA DESC")));
    // Printing leaves the button enabled for another request.
    EXPECT_TRUE(j->btnImprimir->isEnabled());

    Selecionar(j->sgEmpresa, {j->sgEmpresa->findItems(CodigoGuia(1), Qt::MatchExactly).front()->row()});
    j->abas->setCurrentIndex(1);
    // Row 1 is JOAO, since workers are sorted by name.
    Selecionar(j->sgTrabalhador, {1});
    j->btnImprimir->click();
    j->chkSelecionarTodos->click();
    j->btnImprimir->click();
    EXPECT_EQ(impressos.mid(1), (QStringList{QStringLiteral("comprovantes 1 [120345678992010-01-041] por NU_PIS_GUIA ASC"),
                                             QStringLiteral("comprovantes 1 [] por NU_PIS_GUIA ASC")}));
}

TEST_F(ConsultaGuiasTelaTest, MainWindowReportsMenuOpensTheFilter)
{
    // The main window uses the tree instance set here, so it must be in place before the window is
    // built.
    TArvore::DefinirInstancia(&arvore);
    auto janela = std::make_unique<TfrmPrincipal>(nullptr, db.get());
    auto *guias = janela->menuBar()->findChild<QAction *>(QStringLiteral("actGuias"));
    ASSERT_TRUE(guias);
    auto *menu = janela->menuBar()->findChild<QMenu *>(QStringLiteral("mnRelatorios"));
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->title(), QStringLiteral("&Relatórios"));
    bool aberto = false;
    QuandoJanela<TfrmSelecaoGuias>(roteiro, [&](TfrmSelecaoGuias &f) {
        aberto = true;
        f.reject();
    });
    guias->trigger();
    EXPECT_TRUE(aberto);
    // The window is destroyed while the tree instance is still set; only then is the instance
    // cleared.
    janela.reset();
    TArvore::DefinirInstancia(nullptr);
}

} // namespace
