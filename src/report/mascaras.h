#pragma once

#include <QString>
#include <QtGlobal>

namespace tolv {

// Full widths of numbers kept in integer columns: a leading zero is lost in the
// column, so the number is filled with zeros to its width before it is masked.
inline constexpr int kLarguraCep = 8;
inline constexpr int kLarguraCnpj = 14;
inline constexpr int kLarguraCei = 12;
inline constexpr int kLarguraPis = 11;
inline constexpr int kLarguraDdd = 4;

// Places the characters of `valor` into the positions of `mascara` ("0", "9",
// "#", "A", "a", "L", "l", "C", "c" take one character each; anything else is a
// literal). An edit-mask suffix such as ";0; " is ignored. A value shorter than
// the positions leaves the last positions blank; extra characters are dropped.
QString AplicarMascaraTexto(const QString &valor, const QString &mascara);

// A number from an integer column with its lost leading zeros restored:
// `numero` (its digits) filled with "0" on the left to `largura`, then masked.
// A longer number is masked from its left as it stands.
QString MascararNumero(const QString &numero, int largura, const QString &mascara);
QString MascararNumero(qint64 numero, int largura, const QString &mascara);

QString FormatarCep(qint64 cep);                          // "01.310-100"
QString FormatarCep(const QString &cep);
QString FormatarDdd(qint64 ddd);                          // "(0011)"
QString FormatarPisRelatorio(qint64 pis);                 // "000.00000.00-0"
// Employer inscription by type: 1 CNPJ "00.000.000/0000-00", 2 CEI twelve digits
// without separators, any other type the digits as they stand.
QString FormatarInscricao(int tipo, qint64 inscricao);
QString FormatarInscricao(int tipo, const QString &inscricao);
// Digitable line in four groups: "00000000000 0 00000000000 0 ...".
QString FormatarLinhaDigitavel(const QString &linha);

} // namespace tolv
