// The identification-key file's layout: every record covers its 500 characters
// and keeps its fields where the bank puts them.

#include "formats/chave_identificacao/layout_chave.h"

#include <gtest/gtest.h>

using namespace tolv;

namespace {

// Fim walks the layout table of record type C and expects the first field at position 1 and each
// later field to start right after the one before it. It returns the last position covered. For
// example, fields at 1 with width 2 and at 3 with width 498 leave proxima at 501, so Fim returns
// 500.
template <typename C>
int Fim()
{
    int proxima = 1;
    for (const CampoLayout &c : Layout<C>()) {
        EXPECT_EQ(c.Posicao, proxima);
        proxima = c.Posicao + c.Largura;
    }
    return proxima - 1;
}

TEST(LayoutChave, EveryRecordCoversTheLine)
{
    // Any gap or overlap has already failed inside Fim, so an end equal to kTamanhoLinhaChave
    // means the table fills the line exactly.
    EXPECT_EQ(Fim<CampoChave00>(), kTamanhoLinhaChave);
    EXPECT_EQ(Fim<CampoChave10>(), kTamanhoLinhaChave);
    EXPECT_EQ(Fim<CampoChave40>(), kTamanhoLinhaChave);
}

TEST(LayoutChave, WorkerFieldsAtTheirPositions)
{
    RegistroChave40 r;
    r[CampoChave40::Pis] = QStringLiteral("12034567899");
    r[CampoChave40::Chave] = QString(23, QLatin1Char('K'));
    r[CampoChave40::ValidadeGuia] = QStringLiteral("20180306");
    r[CampoChave40::Sequencia] = QStringLiteral("3");
    const QString l = *EscreverRegistro(r);
    ASSERT_EQ(l.size(), kTamanhoLinhaChave);
    EXPECT_EQ(l.left(2), QStringLiteral("40"));
    // QString::mid is zero-based, so offset 32 is layout position 33.
    EXPECT_EQ(l.mid(32, 11), QStringLiteral("12034567899"));
    EXPECT_EQ(l.mid(118, 23), QString(23, QLatin1Char('K')));
    EXPECT_EQ(l.mid(141, 8), QStringLiteral("20180306"));
    // Offset 152 holds a field the test never sets; it is written as zeros.
    EXPECT_EQ(l.mid(152, 4), QStringLiteral("0000"));
    // The sequence "3" is zero-filled to five digits in the line's last positions, 496 to 500.
    EXPECT_EQ(l.mid(495, 5), QStringLiteral("00003"));
    const RegistroChave40 lido = LerRegistro<CampoChave40>(l);
    // Writing the read record and reading it again must give the same field values.
    EXPECT_EQ(lido.Campos, LerRegistro<CampoChave40>(*EscreverRegistro(lido)).Campos);
}

} // namespace
