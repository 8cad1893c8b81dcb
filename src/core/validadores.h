#pragma once

#include <QString>
#include <QtGlobal>

// Validation of names and of employer registration numbers (CNPJ, CEI).
//
// Text rules accept exactly the characters they list and compare letters as ASCII:
// no Unicode upper-casing ("ß" would become "SS", "ı" an "I"), and nothing below a
// blank, so what passes can be stored and written to a Windows-1252 file as it is.

namespace tolv {

// Only blanks, "0".."9" and unaccented letters of either case (empty: true).
bool SomenteLetrasDigitosBrancos(const QString &texto);
// No letter or blank `n` times in a row (case ignored); digits may repeat.
bool SemRepeticaoLetraOuBranco(const QString &texto, int n);
// "a".."z" upper-cased; every other character as it is.
QString MaiusculasAscii(const QString &texto);
// Blanks only off both ends: what a text rule trims, so that a control character
// stays in the text and the rule's character check refuses it.
QString ApararBrancos(const QString &texto);

// A name as registered: not empty, not starting with a blank, only blanks, digits and
// unaccented letters (trailing blanks aside), no character three times in a row
// (case ignored), no two blanks in a row.
bool NomeValido(const QString &texto);
// At least two words: the first with two or more characters, and the last (trailing
// blanks ignored) with two or more characters.
bool TemNomeESobrenome(const QString &texto);

// Check digits of a CNPJ (14 digits) and of a CEI (12 digits). Zero, negative
// numbers and numbers with more digits are refused.
bool ValidarCnpj(qint64 numero);
bool ValidarCei(qint64 numero);

} // namespace tolv
