/*
 * Builds, at compile time, the field tables of the three record kinds of the identification-key
 * file. They are exposed through the Layout specialisations that RegistroFixo, EscreverRegistro
 * and LerRegistro read.
 */
#include "layout_chave.h"

namespace tolv {

namespace {

using P = Preenchimento;

// Each table lists its fields in enum order, and each field begins where the previous one ends.
// The last field, at 496 with width 5, ends at 500.
constexpr auto k00 = TabelaCampos<CampoChave00>{}
    (1, 2, P::Numero, "00")(3, 1, P::Numero)(4, 14, P::Numero)(18, 30, P::Texto)(48, 20, P::Texto)(68, 1, P::Texto)
    (69, 73, P::Texto)(142, 8, P::Texto)(150, 1, P::Texto)(151, 4, P::Numero)(155, 250, P::Texto)(405, 91, P::Texto)
    (496, 5, P::Numero);

constexpr auto k10 = TabelaCampos<CampoChave10>{}
    (1, 2, P::Numero, "10")(3, 15, P::Texto)(18, 1, P::Numero)(19, 14, P::Numero)(33, 40, P::Texto)(73, 14, P::Numero)
    (87, 17, P::Numero)(104, 47, P::Texto)(151, 4, P::Numero)(155, 250, P::Texto)(405, 91, P::Texto)
    (496, 5, P::Numero);

// The key fills 119-141; the validity date follows at once.
constexpr auto k40 = TabelaCampos<CampoChave40>{}
    (1, 2, P::Numero, "40")(3, 15, P::Texto)(18, 1, P::Numero)(19, 14, P::Numero)(33, 11, P::Numero)(44, 8, P::Numero)
    (52, 2, P::Numero)(54, 40, P::Texto)(94, 11, P::Numero)(105, 2, P::Texto)(107, 8, P::Numero)(115, 2, P::Texto)
    (117, 1, P::Texto)(118, 1, P::Texto)(119, 23, P::Texto)(142, 8, P::Numero)(150, 1, P::Texto)(151, 2, P::Texto)
    (153, 4, P::Numero)(157, 250, P::Texto)(407, 89, P::Texto)(496, 5, P::Numero);

// The build fails when a table lists fewer fields than its enum declares, so no record has an
// unset layout entry.
static_assert(k00.Completa() && k10.Completa() && k40.Completa());

} // namespace

template <> std::span<const CampoLayout> Layout<CampoChave00>() { return k00.campos; }
template <> std::span<const CampoLayout> Layout<CampoChave10>() { return k10.campos; }
template <> std::span<const CampoLayout> Layout<CampoChave40>() { return k40.campos; }

} // namespace tolv
