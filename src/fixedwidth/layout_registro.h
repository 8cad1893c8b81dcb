#pragma once

// Fixed-width records described once, as a table of fields per record type: the
// same table writes a record as a line and reads a line as a record. A layout
// declares an enum of its fields (ending in Quantidade) and specialises
// Layout<> with the table in field order; records hold every field as the text
// the line carries, so a line read and written again comes back unchanged.

#include "linha_fixa.h"

#include <QString>

#include <array>
#include <cstddef>
#include <optional>
#include <span>

namespace tolv {

// How a field is written: text left-aligned and blank-filled, number
// right-aligned and zero-filled (both cut to the width), or exactly as given (a
// value of another width makes the record unwritable).
enum class Preenchimento { Texto, Numero, Exato };

struct CampoLayout {
    int Posicao;   // 1-based
    int Largura;
    Preenchimento Modo;
    const char *Fixo = "";  // what a new record holds
    char Repetido = 0;      // or this character over the whole width
};

// The table of the fields of C, in field (and position) order.
template <typename C>
std::span<const CampoLayout> Layout();

template <typename C>
struct RegistroFixo {
    using Campo = C;
    RegistroFixo()  // the layout's fixed values, everything else empty
    {
        const auto campos = Layout<C>();
        for (std::size_t i = 0; i < campos.size(); ++i)
            Campos[i] = campos[i].Repetido ? QString(campos[i].Largura, QLatin1Char(campos[i].Repetido))
                                           : QString::fromLatin1(campos[i].Fixo);
    }
    std::array<QString, std::size_t(C::Quantidade)> Campos;
    QString &operator[](C c) { return Campos[std::size_t(c)]; }
    const QString &operator[](C c) const { return Campos[std::size_t(c)]; }
};

namespace detalhe {
// Fields [0, fim) of the record; nullopt when a field written exactly has
// another width and `exatos` asks for the check.
template <typename C>
std::optional<QString> Escrever(const RegistroFixo<C> &registro, std::size_t fim, bool exatos)
{
    QString linha;
    const auto campos = Layout<C>();
    for (std::size_t i = 0; i < fim; ++i) {
        const CampoLayout &c = campos[i];
        const QString &valor = registro.Campos[i];
        switch (c.Modo) {
        case Preenchimento::Texto:
            linha += CampoTexto(valor, c.Largura);
            break;
        case Preenchimento::Numero:
            linha += CampoNumerico(valor, c.Largura);
            break;
        case Preenchimento::Exato:
            if (exatos && valor.size() != c.Largura)
                return std::nullopt;
            linha += valor;
            break;
        }
    }
    return linha;
}
} // namespace detalhe

// The record as a line; nullopt when a field written exactly has another width.
template <typename C>
std::optional<QString> EscreverRegistro(const RegistroFixo<C> &registro)
{
    return detalhe::Escrever(registro, registro.Campos.size(), true);
}

// The line up to, not including, `campo`, as EscreverRegistro writes it.
template <typename C>
QString EscreverAte(const RegistroFixo<C> &registro, C campo)
{
    return *detalhe::Escrever(registro, std::size_t(campo), false);
}

// The fields at their positions (blanks beyond the line's end).
template <typename C>
RegistroFixo<C> LerRegistro(const QString &linha)
{
    RegistroFixo<C> r;
    const auto campos = Layout<C>();
    for (std::size_t i = 0; i < campos.size(); ++i)
        r.Campos[i] = ExtrairCampo(linha, campos[i].Posicao, campos[i].Largura);
    return r;
}

// Builds a table in position order at compile time:
//   constexpr auto k = TabelaCampos<MeuCampo>{}(1, 2, Preenchimento::Numero, "00")(3, 10, ...);
template <typename C>
struct TabelaCampos {
    std::array<CampoLayout, std::size_t(C::Quantidade)> campos{};
    std::size_t n = 0;
    constexpr TabelaCampos &operator()(int posicao, int largura, Preenchimento modo, const char *fixo = "",
                                       char repetido = 0)
    {
        campos[n++] = CampoLayout{posicao, largura, modo, fixo, repetido};
        return *this;
    }
    constexpr bool Completa() const { return n == campos.size(); }
};

} // namespace tolv
