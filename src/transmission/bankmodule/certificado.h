#pragma once

// The certificate text the communication module answers and what the system
// reads from it: "01" + CNPJ (14 digits) or "02" + "00" + CEI (12 digits), the
// rest free. Modules that have no real certificate (offline, simulated bank)
// answer the text built here from the responsible party, so a closing passes
// the certificate check.

#include <QString>
#include <QtGlobal>

#include <functional>
#include <optional>

namespace tolv {
class TDBUtils;
}

namespace tolv::banco {

// Length of the certificate text the rescission file reserves for it.
inline constexpr int kTamanhoCertificado = 26;

// An employer key as the certificate names it: 1 CNPJ, 2 CEI.
struct InscricaoCertificado {
    int Tipo = 0;
    qint64 Numero = 0;
    bool operator==(const InscricaoCertificado &) const = default;
};

// The 26-character text for the party: "01" + CNPJ (14) + zeros, or
// "02" + "00" + CEI (12) + zeros. Empty for any other type or a number that
// does not fit its width.
QString TextoCertificado(const InscricaoCertificado &inscricao);

// Where the offline and simulated modules learn who the responsible party is.
// Returns nothing when there is none (or it cannot be read).
using FonteResponsavel = std::function<std::optional<InscricaoCertificado>()>;

// The responsible party registered in `banco` (null: the process-wide database).
std::optional<InscricaoCertificado> ResponsavelCadastrado(TDBUtils *banco = nullptr);

} // namespace tolv::banco
