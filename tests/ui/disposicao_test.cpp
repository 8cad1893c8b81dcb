// The windows' layout at the sizes a user gives them: the tree pane's share and
// its memory, the status bar of a narrow window, the SIMPLES options, the Tab
// cycle and the focus mark, the inconsistency report's columns, and a picture
// of the main window at 1280×800 with every tree name whole.

#include "principal_ui_support.h"

#include "core/configuracao.h"
#include "ui/disposicao.h"
#include "ui/frm_empresas.h"
#include "ui/frm_entrada.h"
#include "ui/frm_principal.h"
#include "ui/modelo_arvore.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTreeView>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

using namespace tolv;
using namespace tolv::test;

namespace {

// A name as long as the field takes, and a long worker's name.
const QString kEmpresaLonga = QStringLiteral("COMERCIAL DE ALIMENTOS SAO JOAO DO NORTE");
const QString kTrabalhadorLongo = QStringLiteral("MARIA APARECIDA DOS SANTOS OLIVEIRA FERREIRA");

// Builds the class name and object name, then each parent's object name up to, but not including,
// the window. For example "QLineEdit edtCep < pnlEndereco < frmEmpresas". A null widget gives
// "(nenhum)".
QString Descrever(QWidget *w)
{
    if (!w)
        return QStringLiteral("(nenhum)");
    QString s = QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + w->objectName();
    for (QWidget *p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        s += QStringLiteral(" < ") + p->objectName();
    return s;
}

// Presses Tab from the focused control until the focus is back on it (at most
// `limite` presses); the controls the focus went to, in order.
QList<QWidget *> CicloTab(int limite = 80)
{
    // The starting control is not put in the list. The loop also stops when no widget has the
    // focus. With no focus at the start the list is empty. If Tab leaves the focus on a control
    // other than the start, that control is appended on every press until the limit.
    QList<QWidget *> vistos;
    QWidget *inicio = QApplication::focusWidget();
    for (int i = 0; i < limite; ++i) {
        QWidget *atual = QApplication::focusWidget();
        if (!atual)
            break;
        QTest::keyClick(atual, Qt::Key_Tab);
        QWidget *novo = QApplication::focusWidget();
        if (!novo || novo == inicio)
            break;
        vistos << novo;
    }
    return vistos;
}

// Every control of the cycle is on the screen: shown and not hidden by what
// holds it.
void EsperarSoControlesVisiveis(const QList<QWidget *> &ciclo)
{
    // An empty cycle fails, so a window in which Tab cannot move the focus anywhere fails too.
    EXPECT_FALSE(ciclo.isEmpty());
    for (QWidget *w : ciclo) {
        EXPECT_TRUE(w->isVisible()) << Descrever(w).toStdString();
        // isVisible can be true for a control clipped away by its container or scrolled out of
        // sight; an empty visible region catches that case.
        EXPECT_FALSE(w->visibleRegion().isEmpty()) << Descrever(w).toStdString();
    }
}

// Preferences are cleared on both ends so a splitter share saved in one test cannot reach the
// next.
class DisposicaoTest : public JanelaPrincipalFixture {
protected:
    DisposicaoTest() { PreferenciasUsuario()->clear(); }
    ~DisposicaoTest() override
    {
        // The window is destroyed before the preferences are cleared, so anything it writes to
        // them on the way out is cleared as well.
        janela.reset();
        PreferenciasUsuario()->clear();
    }

    // The responsible party, an employer with a long name and two workers.
    void cadastro()
    {
        empregador(1, kCnpj2, QStringLiteral("R"), 515, QStringLiteral("CONTABIL EXEMPLO LTDA"));
        empregador(1, kCnpj, QStringLiteral("E"), 515, kEmpresaLonga);
        trabalhador(kPis, kTrabalhadorLongo);
        trabalhador(kPis2, QStringLiteral("JOAO DA SILVA"));
        vinculo(1, kCnpj, kPis);
        vinculo(1, kCnpj, kPis2);
    }

    // The default QSize is invalid, so without a size the window keeps the size it sets for
    // itself.
    TfrmPrincipal &abrir(QSize tamanho = {})
    {
        janela = std::make_unique<TfrmPrincipal>(nullptr, db.get());
        if (tamanho.isValid())
            janela->resize(tamanho);
        janela->show();
        janela->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(janela.get()));
        return *janela;
    }

    // Looked up by object name on each call; null if the main window has no such splitter.
    QSplitter *divisor() { return janela->findChild<QSplitter *>(QStringLiteral("splPrincipal")); }

    // The tree pane's share of the splitter's width.
    double fracaoArvore()
    {
        // Only the first two panes count: sizes {350, 650} give 350 / 1000 = 0.35.
        const QList<int> s = divisor()->sizes();
        return double(s.at(0)) / (s.at(0) + s.at(1));
    }

    void selecionarEmpresa()
    {
        // ASSERT in a void helper returns only from the helper; the calling test goes on.
        ASSERT_TRUE(janela->Arvore().LocalizarEmpresa(1, kCnpj));
        janela->SelecionarEntrada(janela->Arvore().Atual(), true);
    }
};

// ---------------------------------------------------------------------------
// Tree pane

TEST_F(DisposicaoTest, TheTreePaneKeepsItsShareAtEverySizeAndRemembersWhereTheUserLeftIt)
{
    cadastro();
    abrir();
    // The same share, within 0.02, at the smallest, a middle and a large size.
    for (const QSize tamanho : {QSize(738, 590), QSize(1280, 800), QSize(1900, 1000)}) {
        SCOPED_TRACE(tamanho.width());
        janela->resize(tamanho);
        QApplication::processEvents();
        EXPECT_NEAR(fracaoArvore(), 0.35, 0.02);
    }

    // the user drags the handle to half the width
    const int total = divisor()->sizes().at(0) + divisor()->sizes().at(1);
    // setSizes does not emit splitterMoved, so the signal is sent by hand as a drag would send it.
    // `total - total / 2` keeps the sum exact for an odd total: 1001 gives 500 and 501.
    divisor()->setSizes({total / 2, total - total / 2});
    emit divisor()->splitterMoved(total / 2, 1);
    janela->resize(1280, 800);
    QApplication::processEvents();
    EXPECT_NEAR(fracaoArvore(), 0.5, 0.02) << "the dragged share holds when the window is resized";

    // The first window is destroyed and a second one opened at another size. The half share can
    // then only come from what the first one stored, since the fixture clears preferences only at
    // construction and destruction.
    janela.reset();
    abrir(QSize(1000, 700));
    QApplication::processEvents();
    EXPECT_NEAR(fracaoArvore(), 0.5, 0.02) << "the next start opens with the share the user left";
}

// A picture of the main window at 1280×800 for review, and every name of the
// tree whole in it.
TEST_F(DisposicaoTest, At1280x800TheTreeShowsEveryNameWhole)
{
    cadastro();
    abrir(QSize(1280, 800));
    QTreeView *tv = janela->Visualizacao();
    tv->expandAll();
    selecionarEmpresa();
    QApplication::processEvents();

    // The directory comes from the TOLV_DIR_CAPTURAS macro given at build time.
    const QString pasta = QStringLiteral(TOLV_DIR_CAPTURAS);
    QDir().mkpath(pasta);
    const QString arquivo = pasta + QStringLiteral("/principal_1280x800.png");
    ASSERT_TRUE(janela->grab().save(arquivo)) << arquivo.toStdString();
    // Confirms the window really got 1280×800, so the checks below are measured at that size.
    EXPECT_EQ(janela->size(), QSize(1280, 800));

    const QFontMetrics fm(tv->font());
    // The icon width comes from the view's icon size, or from the style's small-icon metric when
    // the view sets none.
    const int icone = tv->iconSize().isValid() ? tv->iconSize().width()
                                                 : tv->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, tv);
    QStringList vistos;
    // indexBelow walks only the rows on display, in order. expandAll makes that every row of the
    // model.
    for (QModelIndex i = tv->model()->index(0, 0); i.isValid(); i = tv->indexBelow(i)) {
        const QString texto = i.data().toString();
        vistos << texto;
        const QRect r = tv->visualRect(i);
        // the icon and the name, and all the item asks for
        EXPECT_GE(r.width(), fm.horizontalAdvance(texto) + icone) << texto.toStdString();
        EXPECT_GE(r.width(), tv->sizeHintForIndex(i).width()) << texto.toStdString();
        // A right edge past the viewport would mean the name is cut at the pane's border, even if
        // the item rectangle is wide enough.
        EXPECT_LE(r.right(), tv->viewport()->width()) << texto.toStdString();
    }
    // Both long names must be among the rows visited, so the width checks cannot pass over a tree
    // that lacks them.
    EXPECT_TRUE(vistos.contains(kEmpresaLonga));
    EXPECT_TRUE(vistos.contains(kTrabalhadorLongo));
}

// ---------------------------------------------------------------------------
// Status bar

TEST_F(DisposicaoTest, InANarrowWindowTheStatusTextsShortenInsteadOfOverlapping)
{
    cadastro();
    // An opening row for the responsible party's inscription, dated 2018-03-06. It is what gives
    // the movement label the full text checked at 738 pixels.
    exec(QStringLiteral("INSERT INTO SFGTBG01_ABERTURA_RECOLHIMENTO (NU_TIPO_INSO_EMPRA, NU_INSCRICAO, DT_PAGAMENTO) "
                        "VALUES (1, %1, '2018-03-06')")
             .arg(kCnpj2));
    abrir();
    janela->RecarregarArvore();
    auto *movimento = janela->findChild<TRotuloElidido *>(QStringLiteral("lblMovimento"));
    auto *versao = janela->findChild<TRotuloElidido *>(QStringLiteral("lblVersao"));
    ASSERT_TRUE(movimento && versao);
    ASSERT_FALSE(movimento->TextoCompleto().isEmpty());
    ASSERT_FALSE(versao->TextoCompleto().isEmpty());

    // At 738 pixels the full movement text fits; at 300 it must be shortened.
    for (const int largura : {738, 300}) {
        SCOPED_TRACE(largura);
        janela->resize(largura, 590);
        QApplication::processEvents();
        QStatusBar *barra = janela->statusBar();
        const QRect m = movimento->geometry();
        const QRect v = versao->geometry();
        // Both labels must share the bar without overlapping, and the version label must end
        // inside it.
        EXPECT_FALSE(m.intersects(v)) << "movement " << m.x() << "+" << m.width() << ", version " << v.x() << "+"
                                      << v.width();
        EXPECT_LE(v.right(), barra->width());
        for (TRotuloElidido *r : {movimento, versao}) {
            // what shows fits the label; the whole text is its tooltip
            EXPECT_LE(r->fontMetrics().horizontalAdvance(r->text()), r->contentsRect().width())
                << r->text().toStdString();
            EXPECT_EQ(r->toolTip(), r->TextoCompleto());
        }
        if (largura >= 738) {
            EXPECT_EQ(movimento->text(), QStringLiteral("Movimento aberto: recolhimento em 06/03/2018"));
        } else {
            EXPECT_NE(movimento->text(), movimento->TextoCompleto()) << "a narrow window shortens the text";
        }
    }
}

// ---------------------------------------------------------------------------
// Employer frame

TEST_F(DisposicaoTest, TheSimplesOptionShowsWholeAndItsListStaysOnTheScreen)
{
    cadastro();
    abrir();
    selecionarEmpresa();
    auto *simples = janela->findChild<TComboNaTela *>(QStringLiteral("cmbSimples"));
    ASSERT_TRUE(simples);
    ASSERT_GT(simples->count(), 1);
    QApplication::processEvents();
    // the options a box of this size holds show whole; longer ones are shortened
    // visibly, never cut, and show whole as the tooltip
    for (int i = 0; i < simples->count(); ++i) {
        const QString texto = simples->itemText(i);
        SCOPED_TRACE(texto.toStdString());
        simples->setCurrentIndex(i);
        const QString mostrado = simples->TextoMostrado();
        // Options of up to 20 characters must show unchanged. A longer option may show whole, but
        // if it is shortened it must end with the ellipsis character, never simply cut off.
        if (texto.size() <= 20) {
            EXPECT_EQ(mostrado, texto);
        } else if (mostrado != texto) {
            EXPECT_TRUE(mostrado.endsWith(QChar(0x2026))) << mostrado.toStdString();
        }
        // Checked for every option, whole or shortened: the shown text is narrower than the box.
        EXPECT_LT(simples->fontMetrics().horizontalAdvance(mostrado), simples->width());
        EXPECT_EQ(simples->toolTip(), texto);
        EXPECT_EQ(simples->itemData(i, Qt::ToolTipRole).toString(), texto);
    }
    EXPECT_EQ(simples->itemText(0).left(4), QStringLiteral("1 - "));

    // the list, opened at the screen's right edge, stays on the screen
    janela->move(janela->screen()->availableGeometry().right() - janela->width() + 1, janela->y());
    QApplication::processEvents();
    simples->showPopup();
    // The popup list lives in its own top-level container, which is the view's window.
    QWidget *lista = simples->view()->window();
    ASSERT_TRUE(lista->isVisible());
    const QRect tela = simples->screen()->availableGeometry();
    EXPECT_TRUE(tela.contains(lista->geometry())) << lista->geometry().x() << "," << lista->geometry().y() << " "
                                                   << lista->width() << "x" << lista->height();
    // Closes the list so no popup is left open when the fixture is torn down.
    simples->hidePopup();
}

// ---------------------------------------------------------------------------
// Keyboard

TEST_F(DisposicaoTest, TheTabCycleOfTheMainWindowVisitsOnlyControlsOnTheScreen)
{
    cadastro();
    abrir();
    // The cases run in order on one window, and each starts from the state the last one left. The
    // third switches to the movement view, and the fourth switches back before entering change
    // mode.
    struct Caso {
        const char *nome;
        std::function<void()> preparar;
    };
    const Caso casos[] = {
        {"root, registration view", [this] { janela->SelecionarEntrada(janela->Arvore().Entrada(0).Id, true); }},
        {"employer", [this] { selecionarEmpresa(); }},
        {"movement view",
         [this] {
             janela->DefinirVisao(TfrmPrincipal::VisaoMovimento);
             janela->SelecionarEntrada(janela->Arvore().Entrada(0).Id, true);
         }},
        {"employer being changed",
         [this] {
             janela->DefinirVisao(TfrmPrincipal::VisaoCadastro);
             selecionarEmpresa();
             janela->findChild<QAction *>(QStringLiteral("actAlterar"))->trigger();
         }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        c.preparar();
        QApplication::processEvents();
        // The cycle needs a visible starting control. The tree takes the focus when nothing
        // visible has it. A disabled tree cannot take the focus, so the company-name field is the
        // start instead.
        if (!QApplication::focusWidget() || !QApplication::focusWidget()->isVisible())
            janela->Visualizacao()->setFocus(Qt::OtherFocusReason);
        if (!janela->Visualizacao()->isEnabled())
            janela->findChild<QLineEdit *>(QStringLiteral("edtRazaoSocial"))->setFocus(Qt::OtherFocusReason);
        EsperarSoControlesVisiveis(CicloTab());
    }
    // Cancels the change begun in the last case, so the window leaves change mode before teardown.
    janela->findChild<QWidget *>(QStringLiteral("frmEmpresas"))
        ->findChild<QPushButton *>(QStringLiteral("btnCancelar"))
        ->click();
}

TEST_F(DisposicaoTest, TheTabCycleOfTheFirstRunWindowVisitsOnlyControlsOnTheScreen)
{
    // Both pages of the first-run window: the option list, and the form reached by choosing to
    // register and advancing.
    TfrmEntrada entrada(nullptr, db.get());
    entrada.show();
    entrada.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&entrada));
    {
        SCOPED_TRACE("options");
        EsperarSoControlesVisiveis(CicloTab());
    }
    entrada.findChild<QRadioButton *>(QStringLiteral("rbCadastrar"))->setChecked(true);
    entrada.findChild<QPushButton *>(QStringLiteral("btnAvancar"))->click();
    QApplication::processEvents();
    {
        SCOPED_TRACE("responsible party's form");
        EsperarSoControlesVisiveis(CicloTab());
    }
    entrada.reject();
}

// A combo box with the focus has a mark: a frame in the highlight colour.
TEST_F(DisposicaoTest, AComboBoxWithTheFocusIsMarked)
{
    // A bare window holding a stock QComboBox, built outside the program's own windows. For the
    // test to pass, whatever draws the mark must reach every combo box in the application.
    QWidget janelaTeste;
    auto *layout = new QVBoxLayout(&janelaTeste);
    auto *edit = new QLineEdit(&janelaTeste);
    auto *combo = new QComboBox(&janelaTeste);
    combo->addItems({QStringLiteral("1 - CNPJ"), QStringLiteral("2 - CEI")});
    layout->addWidget(edit);
    layout->addWidget(combo);
    janelaTeste.show();
    janelaTeste.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janelaTeste));

    const QColor destaque = combo->palette().color(QPalette::Highlight);
    // Samples the rows one pixel inside the top and bottom edges, across the full width. The frame
    // counts as marked when more than half of those pixels equal the highlight colour exactly. A
    // 100-pixel-wide box gives 200 samples and needs 101.
    const auto bordaDestacada = [&] {
        const QImage img = combo->grab().toImage();
        int destacados = 0, borda = 0;
        for (int x = 0; x < img.width(); ++x)
            for (int y : {1, img.height() - 2}) {
                ++borda;
                destacados += img.pixelColor(x, y).rgb() == destaque.rgb();
            }
        return destacados * 2 > borda;
    };

    // First without the focus, where no mark may show; then Tab moves the focus from the line edit
    // to the combo, and the mark must appear.
    edit->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    EXPECT_FALSE(bordaDestacada());
    QTest::keyClick(edit, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), combo);
    EXPECT_TRUE(bordaDestacada());
}

// ---------------------------------------------------------------------------
// Inconsistency report

TEST_F(DisposicaoTest, TheReportShowsTheDescriptionWithoutScrollingSideways)
{
    // Only the responsible party is registered, so the imported file's employers arrive with the
    // long names written into it.
    folha::PrepararReferencias(*db);
    empregador(1, kCnpj2, QStringLiteral("R"), 515, QStringLiteral("CONTABIL EXEMPLO LTDA"));
    abrir();
    QDir().mkpath(home.path(QStringLiteral("entrada")));
    // In each line that starts with "10", the 40 characters from offset 53 are replaced by the
    // long name, padded to 40.
    QStringList linhas = folha::Linhas();
    // employers named as long as the field takes, and a PIS with a wrong check digit
    for (QString &l : linhas)
        if (l.startsWith(QLatin1String("10")))
            l.replace(53, 40, kEmpresaLonga.leftJustified(40, QLatin1Char(' ')));
    linhas[6].replace(32, 11, QStringLiteral("20012345674"));
    const QString arquivo = home.path(QStringLiteral("entrada/TOLV.RE"));
    ASSERT_TRUE(GravarLinhas(arquivo, linhas));
    // The answer scripted for this code lets the import continue to the report.
    caixas.respostas[QStringLiteral("990209")] = QStringLiteral("&Sim");

    bool visto = false;
    // Both handlers are registered before the action is triggered, since the dialogs appear and
    // are answered while trigger() runs. The predicate picks the report dialog by its object name.
    QuandoJanela<QDialog>(
        roteiro,
        [&](QDialog &d) {
            visto = true;
            auto *grade = d.findChild<QTableWidget *>(QStringLiteral("grdInconsistencias"));
            ASSERT_TRUE(grade);
            QApplication::processEvents();
            const int descricao = 3;
            ASSERT_EQ(grade->horizontalHeaderItem(descricao)->text(), QStringLiteral("Código - Descrição do erro"));
            // The description column must start inside the left half of the viewport, so it can be
            // read without scrolling sideways.
            const int esquerda = grade->columnViewportPosition(descricao);
            EXPECT_GE(esquerda, 0);
            EXPECT_LT(esquerda, grade->viewport()->width() / 2)
                << "description starts at " << esquerda << " of " << grade->viewport()->width();
            // a name held narrower than its text shows whole as a tooltip
            for (int r = 0; r < grade->rowCount(); ++r) {
                QTableWidgetItem *empresa = grade->item(r, 0);
                // Only names wider than their column must carry the tooltip; narrower ones are not
                // checked.
                if (empresa && grade->fontMetrics().horizontalAdvance(empresa->text()) > grade->columnWidth(0)) {
                    EXPECT_EQ(empresa->toolTip(), empresa->text());
                }
            }
            d.accept();
        },
        [](QDialog &d) { return d.objectName() == QLatin1String("frmInconsistencias"); });
    QuandoJanela<TDialogoArquivoFolha>(roteiro, [=](TDialogoArquivoFolha &d) {
        d.selectFile(arquivo);
        d.accept();
    });
    janela->findChild<QAction *>(QStringLiteral("actImportarFolha"))->trigger();
    // Without this check a report that never opened would pass, because the assertions in its
    // handler would never run.
    EXPECT_TRUE(visto);
}

} // namespace
