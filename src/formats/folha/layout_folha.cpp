/*
 * Turns the raw text of the fixed-width payroll lines into values: a field is cut by position and
 * width, its trailing blanks stripped, then read as digits, a date or a record type. The readers
 * fall back to 0, "" or DataInvalida instead of failing, so a caller that must tell absence from
 * bad input checks first with SoDigitos, EmBranco or EhData.
 */
#include "layout_folha.h"

#include "core/formatos.h"
#include "fixedwidth/linha_fixa.h"

namespace tolv::layout_folha {

QString Bruto(const QString &linha, Campo campo) { return ExtrairCampo(linha, campo.posicao, campo.largura); }

QString Texto(const QString &linha, Campo campo) { return SemBrancosFinais(Bruto(linha, campo)); }

bool SoDigitos(const QString &valor) { return EhNumerico(SemBrancosFinais(valor)); }

qint64 Numero(const QString &valor)
{
    const QString t = SemBrancosFinais(valor);
    if (t.isEmpty() || !EhNumerico(t))
        return 0;
    // A digit string too large for 64 bits also reads as 0, through value_or.
    return ConverterInteiro64(t).value_or(0);
}

bool EmBranco(const QString &valor)
{
    for (QChar c : valor)
        if (c != QLatin1Char(' '))
            return false;
    return true;
}

bool TodosZeros(const QString &valor) { return !valor.isEmpty() && valor.count(QLatin1Char('0')) == valor.size(); }

bool EhData(const QString &valor)
{
    // The outcome is read from ErroConversao right after, so no other conversion may run between
    // these two calls.
    ValidarTextoData(valor, false);
    return ErroConversao().isEmpty();
}

Date LerDataCampo(const QString &valor) { return EhData(valor) ? LerData(valor, false) : DataInvalida; }

QString NumeroOpcional(const QString &valor)
{
    const QString t = SemBrancosFinais(valor);
    // "000" reads as "", while "0123" is kept as "0123".
    return (EhNumerico(t) && Numero(t) == 0) ? QString() : t;
}

int LerTipoRegistro(const QString &linha)
{
    const QString dois = Bruto(linha, kTipoRegistro);
    // Each character is checked before toInt, so only two plain digits pass; "4A" gives -1.
    for (QChar c : dois)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
    const int tipo = dois.toInt();
    switch (tipo) {
    case 0:
    case 10:
    case 40:
    case 43:
    case 44:
    case 45:
    case 90:
        return tipo;
    default:
        return -1;
    }
}

bool RegistroTrabalhador(int tipo) { return tipo == 40 || tipo == 43 || tipo == 44 || tipo == 45; }

// 0 becomes "00", and 45 stays "45".
QString TextoTipo(int tipo) { return QStringLiteral("%1").arg(tipo, 2, 10, QLatin1Char('0')); }

} // namespace tolv::layout_folha
