/*
 * Checks the shape of free-text names and the check digits of CNPJ and CEI numbers, using
 * ASCII-only character tests. The text rules accept only A–Z, a–z, 0–9 and the plain space, and
 * convert only ASCII letters to upper case, so accented letters stay as they are. The number
 * checks first turn the value into a zero-padded digit string of fixed width with Digitos. They
 * then compare computed check digits with the last positions of that string.
 */
#include "validadores.h"

#include "formatos.h"

namespace tolv {

namespace {

bool EhDigitoAscii(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

bool EhLetraAscii(QChar c)
{
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}

QChar MaiusculaAscii(QChar c) { return c >= QLatin1Char('a') && c <= QLatin1Char('z') ? QChar(c.unicode() - 32) : c; }

// The number's decimal digits, zero-filled to `largura`; empty when it does not fit.
QString Digitos(qint64 numero, int largura)
{
    if (numero <= 0)
        return {};
    // The size check rejects any result that is not exactly largura long, so a number with too
    // many digits yields an empty text.
    const QString t = CompletarZeros(QString::number(numero), largura);
    return t.size() == largura ? t : QString();
}

int Digito(const QString &t, int posicao) { return t.at(posicao).unicode() - '0'; }

int DigitoModulo11(const QString &t, const int *pesos, int quantidade)
{
    int soma = 0;
    for (int i = 0; i < quantidade; ++i)
        soma += Digito(t, i) * pesos[i];
    const int r = soma % 11;
    // Remainders 0 and 1 give 0; any other remainder r in 2..10 gives 11 − r, so the digit is
    // always between 0 and 9.
    return r < 2 ? 0 : 11 - r;
}

} // namespace

bool SomenteLetrasDigitosBrancos(const QString &texto)
{
    for (QChar c : texto)
        if (c != QLatin1Char(' ') && !EhDigitoAscii(c) && !EhLetraAscii(c))
            return false;
    return true;
}

bool SemRepeticaoLetraOuBranco(const QString &texto, int n)
{
    int sequencia = 0;
    QChar anterior;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = MaiusculaAscii(texto.at(i));
        const bool conta = !EhDigitoAscii(c);
        // Digits never count toward a run, and any change of character resets the run to 1.
        // Example with n = 3: "AAB" passes, "aAa" fails at the third letter because case is
        // folded, and three blanks in a row fail because a blank is not a digit.
        sequencia = (conta && i > 0 && c == anterior) ? sequencia + 1 : 1;
        if (conta && sequencia >= n)
            return false;
        anterior = c;
    }
    return true;
}

QString MaiusculasAscii(const QString &texto)
{
    QString r = texto;
    for (QChar &c : r)
        c = MaiusculaAscii(c);
    return r;
}

QString ApararBrancos(const QString &texto)
{
    qsizetype i = 0, j = texto.size();
    while (i < j && texto.at(i) == QLatin1Char(' '))
        ++i;
    while (j > i && texto.at(j - 1) == QLatin1Char(' '))
        --j;
    // Only the plain space is removed, unlike QString::trimmed, which also strips tabs and
    // newlines.
    return texto.mid(i, j - i);
}

bool NomeValido(const QString &texto)
{
    // A leading blank is refused outright, while trailing blanks are trimmed before the character
    // test.
    if (texto.isEmpty() || texto.at(0) == QLatin1Char(' '))
        return false;
    return SomenteLetrasDigitosBrancos(ApararBrancos(texto)) && SemRepeticao(texto, 3) && SemEspacosDuplos(texto);
}

bool TemNomeESobrenome(const QString &texto)
{
    const qsizetype primeiro = texto.indexOf(QLatin1Char(' '));
    if (primeiro < 2)  // no blank, or a first name of 0 or 1 characters
        return false;
    qsizetype fim = texto.size();
    while (fim > 0 && texto.at(fim - 1) == QLatin1Char(' '))
        --fim;
    // The search starts at the last non-blank character, so trailing blanks are ignored. Example:
    // "JO SILVA  " gives primeiro 2, fim 8 and ultimo 2, so the last name is 5 characters long and
    // the check passes.
    const qsizetype ultimo = texto.lastIndexOf(QLatin1Char(' '), fim - 1);
    if (ultimo < 0)  // the only blanks were trailing ones
        return false;
    return fim - ultimo - 1 >= 2;
}

bool ValidarCnpj(qint64 numero)
{
    const QString t = Digitos(numero, 14);
    if (t.isEmpty())
        return false;
    static const int pesos1[] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    static const int pesos2[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    // The first check digit is computed from the first 12 digits with pesos1. The second is
    // computed from 13 digits, the first check digit included, hence the 13 weights of pesos2.
    return DigitoModulo11(t, pesos1, 12) == Digito(t, 12) && DigitoModulo11(t, pesos2, 13) == Digito(t, 13);
}

bool ValidarCei(qint64 numero)
{
    const QString t = Digitos(numero, 12);
    if (t.isEmpty())
        return false;
    static const int pesos[] = {7, 4, 1, 8, 5, 2, 1, 6, 3, 7, 4};
    int soma = 0;
    for (int i = 0; i < 11; ++i)
        soma += Digito(t, i) * pesos[i];
    int c;
    // A sum below 10 gives 10 − sum directly. Otherwise only the tens and units digits are added:
    // a sum of 47 gives 4 + 7 = 11, so c = 10 − 1 = 9. A result of 10, as with a sum of 0, means
    // check digit 0.
    if (soma < 10) {
        c = 10 - soma;
    } else {
        const int t2 = soma / 10 % 10 + soma % 10;  // tens digit + units digit
        c = 10 - t2 % 10;
    }
    return (c == 10 ? 0 : c) == Digito(t, 11);
}

} // namespace tolv
