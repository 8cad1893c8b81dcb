#pragma once

#include <QString>
#include <exception>
#include <type_traits>

namespace tolv {

// Message codes that many objects set; the rest stay at their single place of use.
namespace codigos {
inline const QString ErroBanco = QStringLiteral("0144");        // a statement or query failed
inline const QString NaoCatalogada = QStringLiteral("0396");    // a code the catalog does not know
inline const QString MovimentoNaoAberto = QStringLiteral("0062"); // no movement is open
} // namespace codigos

// Runs `f` and turns a failure it raises into the database code: `codigoMensagem`
// becomes "0144" and the result false. Otherwise the result is f's (true for a
// void f). For business objects, whose rule failures are values, not exceptions.
template <class F>
bool CapturarFalhaBanco(QString &codigoMensagem, F &&f)
{
    try {
        if constexpr (std::is_void_v<std::invoke_result_t<F>>) {
            f();
            return true;
        } else {
            return bool(f());
        }
    } catch (const std::exception &) {
        codigoMensagem = codigos::ErroBanco;
        return false;
    }
}

} // namespace tolv
