/*
 * Checks the Interleaved 2 of 5 encoder on a 44-digit code: the run widths it returns, the inputs
 * it refuses, and whether bars printed into a PDF scan back to the same digits. The first test
 * reads `PadraoBarras` directly. The last test goes through the report pipeline: `ExportarPdf`,
 * then rasterising at 300 dpi, then decoding one horizontal strip per barcode. It also checks the
 * millimetre width of a narrow-ratio barcode.
 */
#include "report/barras.h"
#include "report/rel_padrao.h"
#include "report/saida.h"
#include "pdf_texto.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tolv {
namespace {

// Forty-four digits, an even count, so they split into 22 interleaved pairs; every test here
// encodes this same code.
const QString k44 = QStringLiteral("85890000001234560239202501150011234567123451");

TEST(Barras, PatternHasStartStopAndTheRequestedWideToNarrowRatio)
{
    for (int razao : {2, 3}) {
        SCOPED_TRACE(razao);
        const PadraoBarras p = CodificarIntercalado2de5(k44, razao);
        ASSERT_TRUE(p.ok) << p.erro.toStdString();
        // 4 start runs + 10 runs per digit pair + 3 stop runs
        ASSERT_EQ(p.larguras.size(), size_t(4 + 22 * 10 + 3));
        EXPECT_EQ(std::vector<int>(p.larguras.begin(), p.larguras.begin() + 4), (std::vector<int>{1, 1, 1, 1}));
        EXPECT_EQ(std::vector<int>(p.larguras.end() - 3, p.larguras.end()), (std::vector<int>{razao, 1, 1}));
        for (int l : p.larguras)
            EXPECT_TRUE(l == 1 || l == razao);
        // Each digit has two wide and three narrow elements, so it spans 3 + 2 * razao modules;
        // with 4 start and razao + 2 stop modules, razao 2 gives 4 + 308 + 4 = 316 and razao 3
        // gives 4 + 396 + 5 = 405.
        EXPECT_EQ(p.Modulos(), 4 + 44 * (3 + 2 * razao) + razao + 2);
    }
}

TEST(Barras, OnlyAnEvenNumberOfDigitsEncodes)
{
    // Empty, odd length, a letter, and an Arabic-Indic digit that counts as a Unicode decimal
    // digit but is not ASCII; each one must fail with a message.
    for (const QString &ruim : {QString(), QStringLiteral("123"), QStringLiteral("12a4"), QStringLiteral("12\u0663""4")}) {
        const PadraoBarras p = CodificarIntercalado2de5(ruim, 3);
        EXPECT_FALSE(p.ok) << ruim.toStdString();
        EXPECT_FALSE(p.erro.isEmpty());
    }
}

TEST(Barras, PrintedBarsScanBackToTheDigitsAtBothRatios)
{
    RelPadrao rel;
    // Not added to the report; only its LarguraMm is checked at the end, with razao 2.
    BarrasIntercalado2de5 estreita(QRectF(0, 0, 120, 13), [] { return k44; }, 2);
    rel.detalhe.Adicionar(std::make_unique<BarrasIntercalado2de5>(QRectF(0, 0, 150, 13), [] { return k44; }, 2));
    rel.detalhe.Adicionar(std::make_unique<BarrasIntercalado2de5>(QRectF(0, 150, 150, 13), [] { return k44; }, 3));
    rel.detalhe.altura = 170;
    QTemporaryDir dir;
    const QString pdf = dir.filePath("barras.pdf");
    ASSERT_TRUE(ExportarPdf(rel, pdf).ok);
    const QString png = test::RasterizarPdf(pdf, 1, 300, dir.path());
    ASSERT_FALSE(png.isEmpty());
    const QStringList lidos = test::DecodificarFaixas(png, 2);
    EXPECT_EQ(lidos, QStringList({"I2/5:" + k44, "I2/5:" + k44})) << lidos.join(" | ").toStdString();
    // The 316 pattern modules plus 20 more, at 25.4 / 75 mm each (1/75 inch): 336 * 25.4 / 75 =
    // 113.792 mm.
    EXPECT_NEAR(estreita.LarguraMm(44), (4 + 44 * 7 + 4 + 20) * 25.4 / 75, 1e-9);
}

} // namespace
} // namespace tolv
