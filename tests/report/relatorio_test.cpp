/*
 * Tests the report engine end to end by building small reports over a counting data source,
 * exporting them to PDF in a temporary directory and reading each page's text back through a test
 * helper. Listagem builds a standard report with a title, a version and one detail field whose
 * text comes from the data source's current row. Pdf exports that report and flags a failed
 * export. Further tests cover group bands, print predicates, hidden columns, page breaks after a
 * band, preview images, export failure, progress with cancellation, font mapping and embedding,
 * and the number and text mask formatters.
 */
#include "report/mascaras.h"
#include "report/rel_padrao.h"
#include "report/saida.h"
#include "pdf_texto.h"

#include <QFileInfo>
#include <QFontInfo>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tolv {
namespace {

// A listing of `linhas` rows, one text per row.
struct Listagem {
    // rel is declared before dados, so it is built first. That order is harmless because the field
    // lambda reads dados only when a page is produced, after construction.
    explicit Listagem(int linhas, bool paisagem = false) : rel(paisagem), dados(linhas)
    {
        rel.titulo = QStringLiteral("LISTAGEM DE TESTE");
        rel.DefinirVersao(QStringLiteral("2.0.5  - 13/11/2017"));
        rel.detalhe.altura = 5;
        // The row index is 0-based, so row 46 prints "LINHA 0047". The lambda captures this, which
        // ties the field to this object's own dados.
        rel.detalhe.AdicionarCampo(QRectF(0, 0, 60, 5), [this] { return QStringLiteral("LINHA %1").arg(dados.Atual() + 1, 4, 10, QChar('0')); });
        rel.DefinirDados(&dados);
    }
    RelPadrao rel;
    FonteContagem dados;
};

// A failed export is recorded with its error text, but the path is still returned so the caller's
// later checks can run and fail.
QString Pdf(Relatorio &rel, const QTemporaryDir &dir, const QString &nome = QStringLiteral("r.pdf"))
{
    const QString arquivo = dir.filePath(nome);
    const ResultadoSaida r = ExportarPdf(rel, arquivo);
    EXPECT_TRUE(r.ok) << r.erro.toStdString();
    return arquivo;
}

TEST(Relatorio, EveryPageHeaderShowsItsNumberAndThePageCount)
{
    // ~47 rows fit a Letter page below the header: 120 rows make three pages.
    Listagem l(120);
    QTemporaryDir dir;
    const QStringList paginas = test::PaginasPdf(Pdf(l.rel, dir));
    ASSERT_EQ(paginas.size(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // For i = 0 this looks for "PAG: 001/003": the page number and the count are each padded
        // to three digits.
        EXPECT_TRUE(paginas[i].contains(QStringLiteral("PAG: 00%1/003").arg(i + 1)));
        EXPECT_TRUE(paginas[i].contains(QStringLiteral("LISTAGEM DE TESTE")));
        // pdftotext only approximates runs of blanks
        EXPECT_TRUE(paginas[i].simplified().contains(QStringLiteral("Versão do Aplicativo: 2.0.5 - 13/11/2017")));
        // The expected date is taken from the current day at check time, the same source the
        // report header uses.
        EXPECT_TRUE(paginas[i].contains(QStringLiteral("DATA: ") + QDate::currentDate().toString("dd/MM/yyyy")));
    }
    // every row printed once, in order, none lost at a page break
    const QString tudo = paginas.join(QString());
    for (int n = 1; n <= 120; ++n)
        EXPECT_EQ(tudo.count(QStringLiteral("LINHA %1").arg(n, 4, 10, QChar('0'))), 1) << n;
    // Rows 47 and 48 sit on either side of the first page break, so this checks that the break
    // keeps row order.
    EXPECT_LT(tudo.indexOf("LINHA 0047"), tudo.indexOf("LINHA 0048"));
    // TotalPaginas still holds the count from the export just made.
    EXPECT_EQ(l.rel.TotalPaginas(), 3);
}

TEST(Relatorio, GroupsPredicatesHiddenColumnsAndSummary)
{
    // rows 0..5: key changes every two rows and each group starts a page;
    // the predicate drops row 3; the hidden column never prints.
    RelPadraoPaisagem rel;
    FonteContagem dados(6);
    rel.DefinirDados(&dados);
    // The key is the row index divided by two: rows 0 and 1 give "0", rows 2 and 3 give "1", and
    // rows 4 and 5 give "2". That makes three groups, each on its own page.
    rel.grupo.chave = [&] { return QString::number(dados.Atual() / 2); };
    rel.grupo.novaPaginaAoMudar = true;
    rel.grupo.cabecalho.altura = 6;
    rel.grupo.cabecalho.AdicionarCampo(QRectF(0, 0, 80, 6), [&] { return QStringLiteral("GRUPO %1").arg(dados.Atual() / 2); });
    rel.detalhe.altura = 5;
    // Dropping row 3 leaves group 1 with ITEM 2 only.
    rel.detalhe.imprimirSe = [&] { return dados.Atual() != 3; };
    rel.detalhe.AdicionarCampo(QRectF(0, 0, 40, 5), [&] { return QStringLiteral("ITEM %1").arg(dados.Atual()); });
    // AdicionarCampo returns the new field, so its column name can be set in place. OcultarColuna
    // then hides the field by that name.
    rel.detalhe.AdicionarCampo(QRectF(50, 0, 40, 5), [&] { return QStringLiteral("OCULTO %1").arg(dados.Atual()); }).coluna =
        QStringLiteral("REGISTRO");
    rel.OcultarColuna(QStringLiteral("REGISTRO"));
    rel.sumario.altura = 5;
    rel.sumario.AdicionarRotulo(QRectF(0, 0, 60, 5), QStringLiteral("FIM DA LISTAGEM"));
    int inicios = 0;
    // With three pages, a count of six means the hook ran once per page in each of two passes.
    rel.antesPagina = [&](const ContextoPagina &) { ++inicios; };

    QTemporaryDir dir;
    const QStringList paginas = test::PaginasPdf(Pdf(rel, dir));
    ASSERT_EQ(paginas.size(), 3);
    EXPECT_TRUE(paginas[0].contains("GRUPO 0") && paginas[0].contains("ITEM 0") && paginas[0].contains("ITEM 1"));
    EXPECT_TRUE(paginas[1].contains("GRUPO 1") && paginas[1].contains("ITEM 2"));
    EXPECT_FALSE(paginas[1].contains("ITEM 3"));
    EXPECT_TRUE(paginas[2].contains("GRUPO 2") && paginas[2].contains("ITEM 5") && paginas[2].contains("FIM DA LISTAGEM"));
    EXPECT_TRUE(paginas[2].contains("PAG: 003/003"));
    EXPECT_FALSE(paginas.join(QString()).contains("OCULTO"));
    EXPECT_EQ(inicios, 6);   // the hook runs on every page of both passes
}

TEST(Relatorio, ABandMarkedToEndItsPageStartsTheNextRowOnANewPageWithoutATrailingBlankPage)
{
    RelPadrao rel;
    FonteContagem dados(3);
    rel.DefinirDados(&dados);
    rel.detalhe.altura = 20;
    rel.detalhe.novaPaginaApos = true;
    rel.detalhe.AdicionarCampo(QRectF(0, 0, 40, 5), [&] { return QStringLiteral("FOLHA %1").arg(dados.Atual()); });
    // Preparar returns the page count. Three rows, each ending its page, must give 3 pages and not
    // 4.
    EXPECT_EQ(rel.Preparar(), 3);
}

TEST(Relatorio, PreviewImageOfOnePageMatchesThePaperAndDrawsOnlyThatPage)
{
    Listagem l(120);
    l.rel.Preparar();
    // The expected size is Letter paper at 50 pixels per inch: 8.5 in × 50 ≈ 425 px wide and 11 in
    // × 50 = 550 px high.
    const QImage p2 = RenderizarPagina(l.rel, 2, 50);
    EXPECT_NEAR(p2.width(), 215.9 / 25.4 * 50, 1);
    EXPECT_NEAR(p2.height(), 279.4 / 25.4 * 50, 1);
    // something black was drawn (header line, text) on a white page
    bool escuro = false;
    // The scan stops at the first pixel darker than gray level 80.
    for (int y = 0; y < p2.height() && !escuro; ++y)
        for (int x = 0; x < p2.width() && !escuro; ++x)
            escuro = qGray(p2.pixel(x, y)) < 80;
    EXPECT_TRUE(escuro);
    // The count is available from the context after Preparar, without exporting.
    EXPECT_EQ(l.rel.Contexto().totalPaginas, 3);
}

TEST(Relatorio, APdfThatCannotBeWrittenIsReported)
{
    Listagem l(3);
    // The target lies under a folder that does not exist, so the export must report failure with a
    // message.
    const ResultadoSaida r = ExportarPdf(l.rel, QStringLiteral("/nonexistent-dir/x/r.pdf"));
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.erro.isEmpty());
}

TEST(Relatorio, ExportReportsProgressAndACancelLeavesTheOlderFileInPlace)
{
    Listagem l(120);
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("r.pdf"));
    std::vector<std::pair<int, int>> passos;
    // The callback receives (pages done, total) before each page and returns true to go on. Three
    // pages give the calls (0,3), (1,3) and (2,3).
    ASSERT_TRUE(ExportarPdf(l.rel, arquivo, QString(), [&](int feitas, int total) {
        passos.emplace_back(feitas, total);
        return true;
    }).ok);
    EXPECT_EQ(passos, (std::vector<std::pair<int, int>>{{0, 3}, {1, 3}, {2, 3}}));
    const qint64 tamanho = QFileInfo(arquivo).size();

    // Returning feitas < 2 lets pages 0 and 1 through and refuses at page 2, so this export is
    // cancelled. The checks below require the earlier file to be unchanged.
    const ResultadoSaida r = ExportarPdf(l.rel, arquivo, QString(), [](int feitas, int) { return feitas < 2; });
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.cancelado);
    EXPECT_EQ(QFileInfo(arquivo).size(), tamanho);
    EXPECT_EQ(test::PaginasPdf(arquivo).size(), 3);
}

TEST(Relatorio, LayoutFontsMapToMetricCompatibleFaces)
{
    // QFontInfo reports the face actually resolved, so these checks need the Liberation fonts
    // installed.
    EXPECT_EQ(QFontInfo(FonteRelatorio(QStringLiteral("Courier New"))).family(), QStringLiteral("Liberation Mono"));
    EXPECT_EQ(QFontInfo(FonteRelatorio(QStringLiteral("Arial"))).family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(QFontInfo(FonteRelatorio(QStringLiteral("Times New Roman"))).family(), QStringLiteral("Liberation Serif"));
}

TEST(Relatorio, PdfEmbedsItsFonts)
{
    Listagem l(3);
    QTemporaryDir dir;
    const QString arquivo = Pdf(l.rel, dir);
    QProcess p;
    p.start(QStringLiteral("pdffonts"), {arquivo});
    p.waitForFinished();
    // pdffonts prints two header lines before the font rows, and mid(2) skips them.
    const QStringList linhas = QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts).mid(2);
    ASSERT_FALSE(linhas.isEmpty());
    for (const QString &linha : linhas) {
        EXPECT_TRUE(linha.contains("Liberation")) << linha.toStdString();
        // columns: name type encoding emb sub uni object ID
        EXPECT_TRUE(linha.contains(QRegularExpression(R"(Identity-H\s+yes\b)"))) << linha.toStdString();
    }
}

// One mask case: obtido is computed when the array is built, and nome labels a failure.
struct CasoMascara {
    const char *nome;
    QString obtido;
    const char *esperado;
};

TEST(Mascaras, NumbersFromIntegerColumnsGetTheirLeadingZerosBackBeforeMasking)
{
    // Integer inputs are first left-padded to the mask's digit count. For example, CEP 1310100
    // becomes "01310100", then "01.310-100". A text shorter than its mask keeps blanks in the
    // unfilled places.
    const CasoMascara casos[] = {
        {"CEP lost its zero", FormatarCep(1310100), "01.310-100"},
        {"CEP full", FormatarCep(70040010), "70.040-010"},
        {"CEP as text", FormatarCep(QStringLiteral("1310100")), "01.310-100"},
        {"CNPJ with leading zeros", FormatarInscricao(1, Q_INT64_C(191000104)), "00.000.191/0001-04"},
        {"CEI keeps its zero", FormatarInscricao(2, Q_INT64_C(12345678901)), "012345678901"},
        {"other type plain", FormatarInscricao(3, Q_INT64_C(123)), "123"},
        {"PIS", FormatarPisRelatorio(Q_INT64_C(1234567890)), "012.34567.89-0"},
        {"DDD", FormatarDdd(11), "(0011)"},
        {"edit-mask suffix ignored", MascararNumero(Q_INT64_C(1310100), 8, QStringLiteral("00.000-000;0; ")), "01.310-100"},
        {"no number, nothing", MascararNumero(QString(), 8, QStringLiteral("00.000-000")), ""},
        {"short text leaves blanks", AplicarMascaraTexto(QStringLiteral("123"), QStringLiteral("00.000")), "12.3  "},
        {"protocol", AplicarMascaraTexto(QStringLiteral("ABCDEFGH12345678ABCDEFGH12345678"),
                                         QStringLiteral("AAAAAAAA.AAAAAAAA.AAAAAAAA.AAAAAAAA;0;")),
         "ABCDEFGH.12345678.ABCDEFGH.12345678"},
        {"digitable line", FormatarLinhaDigitavel(QStringLiteral("858000000012345602391234512345678901234567890123")),
         "85800000001 2 34560239123 4 51234567890 1 23456789012 3"},
    };
    // Comparing as std::string makes gtest print both values readably.
    for (const auto &c : casos)
        EXPECT_EQ(c.obtido.toStdString(), c.esperado) << c.nome;
}

} // namespace
} // namespace tolv
