/*
 * Describes the column layout of each record type of the guide file as compile-time tables and
 * sends each line to the right one. Each Tabela call appends a field from its 1-based position,
 * width, fill mode and an optional fixed text or repeated character, and the static_assert rejects
 * at build time any table that is not Completa. The Layout specializations hand those tables to
 * LerRegistro, which LerLinhaGuia picks by record type. MontarPares and LerPares write and read
 * the packed pairs of year, month and remuneration.
 */
#include "layout_guia.h"

#include "fixedwidth/linha_fixa.h"

namespace tolv {

namespace {

using P = Preenchimento;

// Each table covers the 500 characters without gaps or overlaps (tested).
template <typename C>
struct Tabela : TabelaCampos<C> {
    // The link's key of records 40, 42 and 44 to 46 (positions 3 to 53).
    constexpr Tabela &chave()
    {
        (*this)(3, 1, P::Numero)(4, 14, P::Numero)(18, 1, P::Numero)(19, 14, P::Numero)(33, 11, P::Numero)(
            44, 8, P::Numero)(52, 2, P::Numero);
        // Returning the table by reference lets chave sit mid-chain, as in k40. Its seven fields
        // abut, each starting where the last one ends: 4 + 14 = 18, and so on up to 52 + 2 - 1 =
        // 53.
        return *this;
    }
    // Shadows the base call so that each link of the chain yields Tabela, which keeps chave()
    // callable after any field.
    constexpr Tabela &operator()(int posicao, int largura, P modo, const char *fixo = "", char repetido = 0)
    {
        TabelaCampos<C>::operator()(posicao, largura, modo, fixo, repetido);
        return *this;
    }
};

// Every table ends with a 6-character field at 495, which fills the line up to character 500.
constexpr auto k00 = Tabela<Campo00>{}
    (1, 2, P::Numero, "00")(3, 51, P::Texto)(54, 1, P::Numero, "1")(55, 2, P::Numero, "02")(57, 4, P::Texto, "FGTS")
    (61, 1, P::Numero)(62, 14, P::Numero)(76, 30, P::Texto)(106, 20, P::Texto)(126, 50, P::Texto)(176, 20, P::Texto)
    (196, 8, P::Numero)(204, 20, P::Texto)(224, 2, P::Texto)(226, 4, P::Numero)(230, 8, P::Numero)(238, 60, P::Texto)
    (298, 5, P::Numero)(303, 2, P::Texto, "0T")(305, 8, P::Numero)(313, 6, P::Texto, "VESK01")(319, 14, P::Numero)
    (333, 8, P::Numero)(341, 30, P::Exato)(371, 98, P::Texto)(469, 26, P::Exato)(495, 6, P::Numero);

constexpr auto k10 = Tabela<Campo10>{}
    (1, 2, P::Numero, "10")(3, 1, P::Numero)(4, 14, P::Numero)(18, 36, P::Numero)(54, 40, P::Texto)(94, 50, P::Texto)
    (144, 20, P::Texto)(164, 8, P::Numero)(172, 20, P::Texto)(192, 2, P::Texto)(194, 4, P::Numero)(198, 8, P::Numero)
    (206, 1, P::Numero)(207, 3, P::Numero)(210, 7, P::Numero)(217, 44, P::Exato, "", '9')(261, 3, P::Numero)
    (264, 5, P::Numero)(269, 8, P::Numero)(277, 8, P::Numero)(285, 4, P::Exato, "0000")(289, 206, P::Texto)
    (495, 6, P::Numero);

constexpr auto k40 = Tabela<Campo40>{}
    (1, 2, P::Numero, "40").chave()
    (54, 70, P::Texto)(124, 1, P::Texto)(125, 7, P::Numero)(132, 5, P::Numero)(137, 8, P::Numero)(145, 8, P::Numero)
    (153, 8, P::Numero)(161, 2, P::Texto)(163, 8, P::Numero)(171, 1, P::Numero)(172, 6, P::Texto)(178, 1, P::Numero)
    (179, 2, P::Numero)(181, 2, P::Numero)(183, 3, P::Texto)(186, 8, P::Numero)(194, 1, P::Texto)(195, 15, P::Numero)
    (210, 1, P::Texto)(211, 5, P::Numero)(216, 15, P::Numero)(231, 11, P::Numero)(242, 3, P::Numero)
    (245, 4, P::Numero)(249, 13, P::Numero)(262, 8, P::Numero)(270, 15, P::Numero)(285, 8, P::Numero)
    (293, 15, P::Numero)(308, 8, P::Numero)(316, 15, P::Numero)(331, 8, P::Numero)(339, 15, P::Numero)
    (354, 141, P::Texto)(495, 6, P::Numero);

constexpr auto k42 = [] {
    // These are twenty 13-character fields from 54: the last starts at 54 + 13 × 19 = 301 and ends
    // at 313, so the text field begins at 314.
    auto t = Tabela<Campo42>{}(1, 2, P::Numero, "42").chave();
    for (int i = 0; i < 20; ++i)
        t(54 + 13 * i, 13, P::Numero);
    return t(314, 181, P::Texto)(495, 6, P::Numero);
}();

// The table is shared by types 44 to 46, so its type field carries no fixed text. The pairs fill
// one Exato field of 441 characters, from 54 to 494, which is 21 blocks of 4 + 2 + 15.
constexpr auto kComplemento = Tabela<CampoComplemento>{}
    (1, 2, P::Numero).chave()(54, 441, P::Exato)(495, 6, P::Numero);

constexpr auto k80 = Tabela<Campo80>{}
    (1, 2, P::Numero, "80")(3, 1, P::Numero)(4, 14, P::Numero)(18, 36, P::Numero, "", '9')(54, 15, P::Numero)
    (69, 15, P::Numero)(84, 15, P::Numero)(99, 15, P::Numero)(114, 15, P::Numero)(129, 15, P::Numero)
    (144, 15, P::Numero)(159, 6, P::Numero)(165, 6, P::Numero)(171, 6, P::Numero)(177, 6, P::Numero)
    (183, 6, P::Numero)(189, 6, P::Numero)(195, 6, P::Numero)(201, 294, P::Texto)(495, 6, P::Numero);

constexpr auto k90 = Tabela<Campo90>{}
    (1, 2, P::Numero, "90")(3, 51, P::Numero, "", '9')(54, 17, P::Numero)(71, 16, P::Numero)(87, 15, P::Numero)
    (102, 15, P::Numero)(117, 15, P::Numero)(132, 15, P::Numero)(147, 6, P::Numero)(153, 6, P::Numero)
    (159, 6, P::Numero)(165, 6, P::Numero)(171, 6, P::Numero)(177, 6, P::Numero)(183, 6, P::Numero)
    (189, 306, P::Texto)(495, 6, P::Numero);

static_assert(k00.Completa() && k10.Completa() && k40.Completa() && k42.Completa() && kComplemento.Completa()
              && k80.Completa() && k90.Completa());

// The widths of year, month and remuneration within one pair, in that order, for 21 characters per
// pair.
constexpr int kLarguraPar[3] = {4, 2, 15};

} // namespace

template <> std::span<const CampoLayout> Layout<Campo00>() { return k00.campos; }
template <> std::span<const CampoLayout> Layout<Campo10>() { return k10.campos; }
template <> std::span<const CampoLayout> Layout<Campo40>() { return k40.campos; }
template <> std::span<const CampoLayout> Layout<Campo42>() { return k42.campos; }
template <> std::span<const CampoLayout> Layout<CampoComplemento>() { return kComplemento.campos; }
template <> std::span<const CampoLayout> Layout<Campo80>() { return k80.campos; }
template <> std::span<const CampoLayout> Layout<Campo90>() { return k90.campos; }

std::optional<QString> MontarPares(std::span<const ParComplemento> pares)
{
    // More pairs than kParesPorComplemento give nullopt; fewer pairs are padded on the right with
    // '0' to the full block, so unused slots read back as zero digits.
    if (pares.size() > std::size_t(kParesPorComplemento))
        return std::nullopt;
    QString campo;
    for (const ParComplemento &p : pares)
        campo += CampoNumerico(p.Ano, kLarguraPar[0]) + CampoNumerico(p.Mes, kLarguraPar[1])
                 + CampoNumerico(p.Remuneracao, kLarguraPar[2]);
    return campo.leftJustified(kParesPorComplemento * (kLarguraPar[0] + kLarguraPar[1] + kLarguraPar[2]),
                               QLatin1Char('0'));
}

std::array<ParComplemento, kParesPorComplemento> LerPares(const QString &campo)
{
    std::array<ParComplemento, kParesPorComplemento> r;
    // Pairs are read at 1-based offsets stepping by 21: the first at 1, the second at 22, the
    // third at 43. Every slot is read, whether it was filled or padded.
    int posicao = 1;
    for (ParComplemento &p : r) {
        p.Ano = ExtrairCampo(campo, posicao, kLarguraPar[0]);
        p.Mes = ExtrairCampo(campo, posicao + kLarguraPar[0], kLarguraPar[1]);
        p.Remuneracao = ExtrairCampo(campo, posicao + kLarguraPar[0] + kLarguraPar[1], kLarguraPar[2]);
        posicao += kLarguraPar[0] + kLarguraPar[1] + kLarguraPar[2];
    }
    return r;
}

RegistroLido LerLinhaGuia(const QString &linha)
{
    // The table is chosen by the first two characters; a line shorter than two characters, or of
    // any other type, yields monostate.
    const QString tipo = linha.left(2);
    if (tipo == QLatin1String("00"))
        return LerRegistro<Campo00>(linha);
    if (tipo == QLatin1String("10"))
        return LerRegistro<Campo10>(linha);
    if (tipo == QLatin1String("40"))
        return LerRegistro<Campo40>(linha);
    if (tipo == QLatin1String("42"))
        return LerRegistro<Campo42>(linha);
    if (tipo == QLatin1String("44") || tipo == QLatin1String("45") || tipo == QLatin1String("46"))
        return LerRegistro<CampoComplemento>(linha);
    if (tipo == QLatin1String("80"))
        return LerRegistro<Campo80>(linha);
    if (tipo == QLatin1String("90"))
        return LerRegistro<Campo90>(linha);
    return std::monostate{};
}

} // namespace tolv
