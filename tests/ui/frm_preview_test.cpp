/*
 * Tests the report preview window and its zoom model. ZoomPreview keeps a percentage that steps
 * along a fixed list of items from 10 to 500, and it also takes typed text that moves to the
 * neighbouring items when stepped. The PreviewTest fixture builds a three-page listing from a
 * 120-row counting source and installs a recording presenter, so error boxes land in
 * presenter.systemErrors. Each window test drives FrmPreview through its toolbar, page clicks,
 * zoom box, PDF export and printing. For export and printing, the file dialog, printer and
 * progress report are swapped for lambdas assigned to the window's public callbacks.
 */
#include "ui/frm_preview.h"

#include "core/program_directory.h"
#include "report/rel_padrao.h"
#include "report/pdf_texto.h"
#include "support/test_support.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryFile>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

namespace tolv {
namespace {

TEST(ZoomPreview, StepsMoveAlongTheListAndFromATypedZoomToTheItemsAroundIt)
{
    struct Caso {
        const char *nome;
        QString digitado;   // empty: start at the item
        int inicial;
        bool aproximar;
        int esperado;
    };
    // Stepping from a typed value goes to the nearest item in the stepped direction. Typed 60 lies
    // between 55 and 70, so in gives 70 and out gives 55. Typed 150 steps out to 100 and stays 150
    // when stepped in. At the ends of the list, 500 in and 10 out stay put.
    const Caso casos[] = {
        {"in from an item", {}, 100, true, 200},
        {"out from an item", {}, 100, false, 85},
        {"in at 500 stays", {}, 500, true, 500},
        {"out at 10 stays", {}, 10, false, 10},
        {"typed 60, in: first item above", "60", 0, true, 70},
        {"typed 60, out: item before that", "60", 0, false, 55},
        {"typed 5, in", "5", 0, true, 10},
        {"typed 5, out stays", "5", 0, false, 5},
        {"typed 150, out: back to 100", "150%", 0, false, 100},
        {"typed 150, in: nothing", "150", 0, true, 150},
    };
    for (const Caso &c : casos) {
        // An inicial of 0 starts the typed cases at 100, which Digitar then replaces; every case
        // also checks that the text shows the number with a percent sign.
        ZoomPreview z(c.inicial ? c.inicial : 100);
        if (!c.digitado.isEmpty())
            z.Digitar(c.digitado);
        z.Passo(c.aproximar);
        EXPECT_EQ(z.Zoom(), c.esperado) << c.nome;
        EXPECT_EQ(z.Texto(), QString::number(c.esperado) + "%") << c.nome;
    }
    ZoomPreview z(70);
    // Text with no positive number (empty, "0", a bare "%", "000%") is ignored and leaves the zoom
    // where it was.
    for (const QString &nada : {QString(), QStringLiteral("0"), QStringLiteral("%"), QStringLiteral("000%")}) {
        z.Digitar(nada);
        EXPECT_EQ(z.Zoom(), 70) << nada.toStdString();
    }
    EXPECT_EQ(ZoomPreview::Itens(), (std::vector<int>{10, 25, 40, 55, 70, 85, 100, 200, 300, 400, 500}));
}

// A three-page listing in the preview.
class PreviewTest : public ::testing::Test {
protected:
    // Members are built in declaration order (rel, dados, home, presenter, escopo), so the source
    // is attached in the body, and escopo, built last, is destroyed first. The field lambda reads
    // the source's current row, so rows print LINHA 1 to LINHA 120.
    PreviewTest() : dados(120), presenter(), escopo(&presenter)
    {
        rel.titulo = QStringLiteral("LISTAGEM");
        rel.detalhe.altura = 5;
        rel.detalhe.AdicionarCampo(QRectF(0, 0, 60, 5), [this] { return QStringLiteral("LINHA %1").arg(dados.Atual() + 1); });
        rel.DefinirDados(&dados);
    }
    RelPadrao rel;
    FonteContagem dados;
    test::TempProgramDir home;
    test::RecordingPresenter presenter;
    test::PresenterScope escopo;
};

TEST_F(PreviewTest, OpensAtTheFirstPageAndNavigates)
{
    FrmPreview janela(rel);
    EXPECT_EQ(janela.windowTitle(), QStringLiteral("Relatório"));
    EXPECT_EQ(janela.TotalPaginas(), 3);
    EXPECT_EQ(janela.TextoStatus(), QStringLiteral("Página 1 de 3"));
    EXPECT_EQ(janela.ListaZoom()->currentText(), QStringLiteral("100%"));
    // Width at 100%, compared after the click that zooms to 200.
    const int largura100 = janela.VistaPagina()->pixmap().width();

    struct Passo {
        const char *botao;
        int pagina;
    };
    // Next at page 3 and Previous at page 1 check that navigation stops at the ends instead of
    // wrapping.
    const Passo passos[] = {{"Próxima Página", 2}, {"Última Página", 3}, {"Próxima Página", 3},
                            {"Página Anterior", 2}, {"Primeira Página", 1}, {"Página Anterior", 1}};
    QToolBar *barra = janela.findChild<QToolBar *>();
    ASSERT_TRUE(barra);
    for (const Passo &p : passos) {
        QAction *acao = nullptr;
        // Actions are matched by tooltip text; if two matched, the last one found would win.
        for (QAction *a : barra->actions())
            if (a->toolTip() == QString::fromUtf8(p.botao))
                acao = a;
        ASSERT_TRUE(acao) << p.botao;
        acao->trigger();
        EXPECT_EQ(janela.Pagina(), p.pagina) << p.botao;
        EXPECT_EQ(janela.TextoStatus(), QStringLiteral("Página %1 de 3").arg(p.pagina));
    }

    // a click on the page zooms one step in the pressed direction
    QTest::mouseClick(janela.VistaPagina(), Qt::LeftButton);
    EXPECT_EQ(janela.Zoom().Zoom(), 200);
    // A tolerance of 2 pixels allows for rounding when the page is scaled.
    EXPECT_NEAR(janela.VistaPagina()->pixmap().width(), 2 * largura100, 2);
    // With the direction set to out, two clicks go 200 to 100 to 85.
    janela.DefinirDirecaoZoom(false);
    QTest::mouseClick(janela.VistaPagina(), Qt::LeftButton);
    QTest::mouseClick(janela.VistaPagina(), Qt::LeftButton);
    EXPECT_EQ(janela.ListaZoom()->currentText(), QStringLiteral("85%"));
}

TEST_F(PreviewTest, TypedZoomKeepsThreeDigitsAndIgnoresZero)
{
    FrmPreview janela(rel);
    QLineEdit *texto = janela.ListaZoom()->lineEdit();
    texto->clear();
    // The editor keeps at most three digits, so the fourth keystroke is dropped.
    QTest::keyClicks(texto, QStringLiteral("1234"));
    EXPECT_EQ(texto->text(), QStringLiteral("123"));
    QTest::keyClick(texto, Qt::Key_Return);
    EXPECT_EQ(janela.Zoom().Zoom(), 123);
    EXPECT_EQ(texto->text(), QStringLiteral("123%"));
    EXPECT_EQ(texto->selectedText(), QStringLiteral("123%"));

    texto->clear();
    // A zero entry is ignored and the zoom stays at 123.
    QTest::keyClicks(texto, QStringLiteral("0"));
    QTest::keyClick(texto, Qt::Key_Return);
    EXPECT_EQ(janela.Zoom().Zoom(), 123);
    texto->clear();
    // Only digits get through: letters and the minus sign are dropped.
    QTest::keyClicks(texto, QStringLiteral("a-5"));
    EXPECT_EQ(texto->text(), QStringLiteral("5"));
}

TEST_F(PreviewTest, ExportStartsInTheProgramDirectoryAndWritesThePdf)
{
    FrmPreview janela(rel);
    QString pastaPedida;
    const QString destino = home.path(QStringLiteral("saida.pdf"));
    // The callback stands in for the save dialog: it records the folder offered and returns the
    // path padded with spaces, so the export must trim it.
    janela.pedirArquivoPdf = [&](const QString &pasta) {
        pastaPedida = pasta;
        return QStringLiteral("  ") + destino + QStringLiteral(" ");
    };
    janela.ExportarPdf();
    EXPECT_EQ(QDir(pastaPedida).canonicalPath(), QDir(ProgramDirectory::root()).canonicalPath());
    const QStringList paginas = test::PaginasPdf(destino);
    ASSERT_EQ(paginas.size(), 3);
    // The third page's footer carries the page count.
    EXPECT_TRUE(paginas[2].contains(QStringLiteral("PAG: 003/003")));
    EXPECT_TRUE(presenter.systemErrors.empty());

    // a program directory that cannot be written: the home folder
    QFile::setPermissions(home.root(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // Some accounts can still write after the permission change, so the home-folder fallback is
    // checked only when both the flag test and creating a temporary file fail.
    const bool raiz = QFileInfo(home.root()).isWritable() && QTemporaryFile(home.root() + "/XXXXXX").open();
    if (!raiz)
        EXPECT_EQ(FrmPreview::PastaInicialExportacao(), QDir::homePath());
    // Write permission comes back so the rest of the test and the directory's cleanup can write
    // there.
    QFile::setPermissions(home.root(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    // a cancelled dialog writes nothing; a file that cannot be written is reported
    janela.pedirArquivoPdf = [](const QString &) { return QString(); };
    janela.ExportarPdf();
    EXPECT_TRUE(presenter.systemErrors.empty());
    // A path inside a directory that does not exist must raise exactly one system error.
    janela.pedirArquivoPdf = [](const QString &) { return QStringLiteral("/nonexistent-dir/r.pdf"); };
    janela.ExportarPdf();
    EXPECT_EQ(presenter.systemErrors.size(), 1u);
}

TEST_F(PreviewTest, NoPrinterShowsTheBoxAndKeepsThePreviewOpen)
{
    FrmPreview janela(rel);
    janela.show();
    // The printer factory throws; Imprimir must turn that into the print error box with its
    // caption and keep the window open.
    janela.obterImpressora = [](bool) -> std::unique_ptr<QPrinter> { throw std::runtime_error("no printer"); };
    janela.Imprimir(false);
    ASSERT_EQ(presenter.systemErrors.size(), 1u);
    EXPECT_EQ(presenter.systemErrors[0].first, kTextoErroImpressao);
    EXPECT_EQ(presenter.systemErrors[0].second, QStringLiteral("VESK Eletrônica"));
    EXPECT_TRUE(janela.isVisible());
}

TEST_F(PreviewTest, PrintingReportsProgressAndACancelClosesThePreview)
{
    const QString arquivo = home.path(QStringLiteral("impresso.pdf"));
    // Prints to a PDF file with two copies, so the copies can be counted as pages.
    auto impressora = [&](bool) {
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(arquivo);
        p->setCopyCount(2);
        return p;
    };
    {
        FrmPreview janela(rel);
        janela.obterImpressora = impressora;
        std::vector<std::pair<int, int>> progresso;
        // Records each (done, total) report; returning true lets printing go on.
        janela.progressoImpressao = [&](int feitas, int total) {
            progresso.emplace_back(feitas, total);
            return true;
        };
        janela.Imprimir(false);
        EXPECT_EQ(progresso.size(), 6u);   // two copies of three pages
        // Six reports for six pages, the last one reading 5 of 6.
        EXPECT_EQ(progresso.back(), std::make_pair(5, 6));
        EXPECT_EQ(test::PaginasPdf(arquivo).size(), 6);
    }
    FrmPreview janela(rel);
    janela.show();
    janela.obterImpressora = impressora;
    // Returning false once two pages are done cancels the job, which closes the preview as
    // Rejected without an error box.
    janela.progressoImpressao = [](int feitas, int) { return feitas < 2; };
    janela.Imprimir(false);
    EXPECT_FALSE(janela.isVisible());
    EXPECT_EQ(janela.result(), QDialog::Rejected);
    EXPECT_TRUE(presenter.systemErrors.empty());
}

} // namespace
} // namespace tolv
