// The 500-character layout both guide files share: every table covers the line
// exactly, a record written holds its fields at their positions, and a line read
// and written again comes back unchanged.

#include "formats/registros_guia/layout_guia.h"

#include "fixedwidth/linha_fixa.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace tolv;

namespace {

// Lacunas collects problems as messages instead of asserting, so one test can report every table's
// faults together. It checks that fields are contiguous from position 1, that each has a positive
// width, that the last ends at kTamanhoLinhaGuia, and that a six-wide sequence field sits at 495,
// covering 495 to 500.
template <typename C>
std::vector<std::string> Lacunas()
{
    std::vector<std::string> r;
    int proxima = 1;
    for (const CampoLayout &c : Layout<C>()) {
        if (c.Posicao != proxima)
            r.push_back("field at " + std::to_string(c.Posicao) + ", expected " + std::to_string(proxima));
        if (c.Largura <= 0)
            r.push_back("field at " + std::to_string(c.Posicao) + " has no width");
        proxima = c.Posicao + c.Largura;
    }
    if (proxima != kTamanhoLinhaGuia + 1)
        r.push_back("ends at " + std::to_string(proxima - 1));
    if (Layout<C>().back().Posicao != 495 || Layout<C>().back().Largura != 6)
        r.push_back("no sequence number at 495");
    return r;
}

TEST(LayoutGuia, EveryRecordCoversTheLineWithoutGapsOrOverlaps)
{
    // One table, CampoComplemento, is checked under "44". Types 45 and 46 read into the same
    // record type.
    const std::pair<const char *, std::vector<std::string>> tabelas[] = {
        {"00", Lacunas<Campo00>()}, {"10", Lacunas<Campo10>()}, {"40", Lacunas<Campo40>()},
        {"42", Lacunas<Campo42>()}, {"44", Lacunas<CampoComplemento>()}, {"80", Lacunas<Campo80>()},
        {"90", Lacunas<Campo90>()},
    };
    // ADD_FAILURE records a failure and keeps going, so every faulty field in every table is
    // listed.
    for (const auto &[tipo, lacunas] : tabelas)
        for (const std::string &l : lacunas)
            ADD_FAILURE() << "record " << tipo << ": " << l;
}

// A new record holds the layout's constants; the rest is blank or zero.
TEST(LayoutGuia, NewRecordsWriteTheLayoutsConstants)
{
    // The identifier and certificate are set to their exact widths of 30 and 26, because a header
    // with other widths cannot be written.
    Registro00 h;
    h[Campo00::Identificador] = QString(30, QLatin1Char('1'));
    h[Campo00::Certificado] = QString(26, QLatin1Char('2'));
    const QString cabecalho = *EscreverRegistro(h);
    // ExtrairCampo takes a 1-based position and a width. For example, positions 3 to 53 of a new
    // header are blank.
    const struct {
        QString linha;
        int posicao, largura;
        QString esperado;
    } casos[] = {
        {cabecalho, 1, 2, QStringLiteral("00")},          {cabecalho, 3, 51, QString(51, QLatin1Char(' '))},
        {cabecalho, 54, 7, QStringLiteral("102FGTS")},    {cabecalho, 303, 2, QStringLiteral("0T")},
        {cabecalho, 313, 6, QStringLiteral("VESK01")},    {cabecalho, 333, 8, QStringLiteral("00000000")},
        {*EscreverRegistro(Registro10()), 217, 44, QString(44, QLatin1Char('9'))},
        {*EscreverRegistro(Registro10()), 261, 28, QStringLiteral("000000000000000000000000") + QStringLiteral("0000")},
        {*EscreverRegistro(Registro80()), 18, 36, QString(36, QLatin1Char('9'))},
        {*EscreverRegistro(Registro80()), 189, 12, QString(12, QLatin1Char('0'))},
        {*EscreverRegistro(Registro90()), 1, 53, QStringLiteral("90") + QString(51, QLatin1Char('9'))},
        {*EscreverRegistro(Registro42()), 54, 260, QString(260, QLatin1Char('0'))},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(c.linha.size(), kTamanhoLinhaGuia);
        EXPECT_EQ(ExtrairCampo(c.linha, c.posicao, c.largura), c.esperado) << c.linha.left(2).toStdString() << " at " << c.posicao;
    }
}

TEST(LayoutGuia, FieldsAreFilledAndCutByTheirKind)
{
    Registro40 t;
    // Text fields are cut on the right at 70 characters. Position 124, just past the name, stays
    // blank.
    t[Campo40::Nome] = QStringLiteral("JOAO") + QString(80, QLatin1Char('X'));  // text: cut at 70
    t[Campo40::Cbo] = QStringLiteral("4110");                                   // text: blank-filled
    t[Campo40::Pis] = QStringLiteral("12345");                                  // number: zero-filled
    // Number fields are zero-filled on the left. A value that is too long keeps its leading
    // digits, so "123" in a two-wide field becomes "12".
    t[Campo40::Categoria] = QStringLiteral("123");                              // number: cut to 2
    t[Campo40::SaldoMulta] = QStringLiteral("105200");
    const QString l = *EscreverRegistro(t);
    EXPECT_EQ(ExtrairCampo(l, 54, 70), QStringLiteral("JOAO") + QString(66, QLatin1Char('X')));
    EXPECT_EQ(ExtrairCampo(l, 124, 1), QStringLiteral(" "));
    EXPECT_EQ(ExtrairCampo(l, 172, 6), QStringLiteral("4110  "));
    EXPECT_EQ(ExtrairCampo(l, 33, 11), QStringLiteral("00000012345"));
    EXPECT_EQ(ExtrairCampo(l, 52, 2), QStringLiteral("12"));
    EXPECT_EQ(ExtrairCampo(l, 339, 15), QStringLiteral("000000000105200"));
}

// Fields held exactly (file identifier, certificate, barcode, pairs) refuse a
// value of another width: the record is not a line of 500 characters.
TEST(LayoutGuia, ExactFieldsOfAnotherWidthMakeTheRecordUnwritable)
{
    Registro00 h;
    h[Campo00::Identificador] = QString(30, QLatin1Char('1'));
    // A certificate of width 0, 25 or 27 makes the write fail, and only 26 succeeds. Likewise, a
    // barcode of 43 characters does not fit the 44-wide field.
    for (int largura : {0, 25, 27}) {
        h[Campo00::Certificado] = QString(largura, QLatin1Char('2'));
        EXPECT_FALSE(EscreverRegistro(h)) << largura;
    }
    h[Campo00::Certificado] = QString(26, QLatin1Char('2'));
    EXPECT_TRUE(EscreverRegistro(h));
    Registro10 e;
    e[Campo10::CodigoBarras] = QString(43, QLatin1Char('8'));
    EXPECT_FALSE(EscreverRegistro(e));
}

// The header's identifier is computed from the 340 characters before it.
TEST(LayoutGuia, TextBeforeAFieldIsTheStartOfTheLine)
{
    Registro00 h;
    h[Campo00::RazaoSocial] = QStringLiteral("ESCRITORIO");
    h[Campo00::Identificador] = QString(30, QLatin1Char('1'));
    h[Campo00::Certificado] = QString(26, QLatin1Char('2'));
    // EscreverAte returns the line up to but not including the given field. The identifier starts
    // at 341, so the result is the first 340 characters.
    const QString antes = EscreverAte(h, Campo00::Identificador);
    EXPECT_EQ(antes.size(), 340);
    EXPECT_EQ(antes, EscreverRegistro(h)->left(340));
}

TEST(LayoutGuia, ComplementPairsArePackedAndZeroFilled)
{
    // Pair i has year 2015 + i/12, month i%12 + 1 and value 10000 + i. Pair 12, for example, is
    // 2016, month 1, value 10012.
    std::vector<ParComplemento> pares;
    for (int i = 0; i < 22; ++i)
        pares.push_back({QString::number(2015 + i / 12), QString::number(i % 12 + 1), QString::number(10000 + i)});
    const struct {
        int n;
        QString inicio;
    } casos[] = {
        {0, QString()},
        {1, QStringLiteral("2015") + QStringLiteral("01") + QStringLiteral("000000000010000")},
        {21, QStringLiteral("2015") + QStringLiteral("01") + QStringLiteral("000000000010000")},
    };
    for (const auto &c : casos) {
        // Each pair takes 4 + 2 + 15 = 21 characters, and 21 pairs fill 441. After n pairs, every
        // remaining character is "0".
        const std::optional<QString> campo = MontarPares(std::span(pares).first(std::size_t(c.n)));
        ASSERT_TRUE(campo) << c.n;
        EXPECT_EQ(campo->size(), 441);
        EXPECT_TRUE(campo->startsWith(c.inicio));
        EXPECT_EQ(campo->mid(21 * c.n), QString(441 - 21 * c.n, QLatin1Char('0')));
        const auto lidos = LerPares(*campo);
        for (int i = 0; i < c.n; ++i)
            EXPECT_EQ(lidos[std::size_t(i)].Remuneracao.toLongLong(), 10000 + i);
    }
    // Twenty-two pairs would need 462 characters, more than the 441 available, so MontarPares
    // returns nothing.
    EXPECT_FALSE(MontarPares(pares)) << "22 pairs do not fit one record";
}

// Reading a line and writing its record gives the line back, whatever the
// fields hold; the example file carries one line of every type but 45 and 46.
TEST(LayoutGuia, ReadThenWrittenIsTheSameLine)
{
    // TOLV_SOURCE_DIR is a compile definition, so the fixture is read from the source tree
    // whatever the working directory.
    QFile f(QStringLiteral(TOLV_SOURCE_DIR "/tests/fixtures/rescisorio_exemplo.TLV"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QStringList linhas = DividirLinhas(f.readAll());
    ASSERT_EQ(linhas.size(), 9);
    QString estranha = linhas.at(2);
    // Offset 32 is position 33, the start of the PIS field. Non-digit text must also be written
    // back exactly as it was read.
    estranha.replace(32, 11, QStringLiteral("ab c\xe7 -9.!x"));  // PIS not digits, lower case
    // Lines of types 45 and 46 are made by retyping the fifth line, index 4, so all three
    // complement types are checked.
    linhas << estranha << QStringLiteral("45") + linhas.at(4).mid(2) << QStringLiteral("46") + linhas.at(4).mid(2);
    for (const QString &l : linhas) {
        const RegistroLido lido = LerLinhaGuia(l);
        // A line of unknown type reads as monostate and gives no line, which fails the assertion
        // below.
        const std::optional<QString> escrita = std::visit(
            [](const auto &r) -> std::optional<QString> {
                if constexpr (std::is_same_v<std::decay_t<decltype(r)>, std::monostate>)
                    return std::nullopt;
                else
                    return EscreverRegistro(r);
            },
            lido);
        ASSERT_TRUE(escrita) << l.left(2).toStdString();
        EXPECT_EQ(*escrita, l);
    }
}

TEST(LayoutGuia, LinesAreReadByTheirRecordType)
{
    // Each test line is a two-character type followed by 498 zeros, 500 characters in all.
    const QString resto(498, QLatin1Char('0'));
    EXPECT_TRUE(std::holds_alternative<Registro00>(LerLinhaGuia(QStringLiteral("00") + resto)));
    EXPECT_TRUE(std::holds_alternative<Registro10>(LerLinhaGuia(QStringLiteral("10") + resto)));
    EXPECT_TRUE(std::holds_alternative<Registro40>(LerLinhaGuia(QStringLiteral("40") + resto)));
    EXPECT_TRUE(std::holds_alternative<Registro42>(LerLinhaGuia(QStringLiteral("42") + resto)));
    for (const char *t : {"44", "45", "46"})
        EXPECT_TRUE(std::holds_alternative<RegistroComplemento>(LerLinhaGuia(QLatin1String(t) + resto))) << t;
    EXPECT_TRUE(std::holds_alternative<Registro80>(LerLinhaGuia(QStringLiteral("80") + resto)));
    EXPECT_TRUE(std::holds_alternative<Registro90>(LerLinhaGuia(QStringLiteral("90") + resto)));
    // A "43" line, a one-character line and an empty line have no guide record type, so each reads
    // as monostate.
    for (const QString &l : {QStringLiteral("43") + resto, QStringLiteral("0"), QString()})
        EXPECT_TRUE(std::holds_alternative<std::monostate>(LerLinhaGuia(l))) << l.left(2).toStdString();
    // a short line reads its missing fields as blanks
    const Registro40 curto = std::get<Registro40>(LerLinhaGuia(QStringLiteral("401")));
    EXPECT_EQ(curto[Campo40::TipoInscricao], QStringLiteral("1"));
    EXPECT_EQ(curto[Campo40::Nome], QString(70, QLatin1Char(' ')));
}

} // namespace
