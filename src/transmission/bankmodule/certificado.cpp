/*
 * Builds the fixed-width certificate text from an employer key and reads that key from the
 * registered responsible party; every failure ends in an empty result.
 */
#include "certificado.h"

#include "registration/responsavel.h"

namespace tolv::banco {

QString TextoCertificado(const InscricaoCertificado &inscricao)
{
    // Type 1 pads the number to 14 digits and type 2 to 12. Any other type gets width 0 and
    // answers empty.
    const int largura = inscricao.Tipo == 1 ? 14 : inscricao.Tipo == 2 ? 12 : 0;
    if (largura == 0 || inscricao.Numero < 0)
        return {};
    const QString numero = QString::number(inscricao.Numero).rightJustified(largura, QLatin1Char('0'));
    // rightJustified does not cut a longer number, so e.g. a 15-digit number for type 1 is refused
    // here.
    if (numero.size() != largura)
        return {};
    const QString texto = inscricao.Tipo == 1 ? QStringLiteral("01") + numero
                                               : QStringLiteral("0200") + numero;
    // E.g. type 2 with number 123 gives "0200000000000123" (16 characters), zero-filled to 26.
    return texto.leftJustified(kTamanhoCertificado, QLatin1Char('0'));
}

std::optional<InscricaoCertificado> ResponsavelCadastrado(TDBUtils *banco)
{
    if (!banco && !TDBUtils::Instancia())
        return std::nullopt;  // no connection at all: an error status, never a crash
    try {
        TResponsavel responsavel(banco);
        if (!responsavel.CarregarResponsavel())
            return std::nullopt;
        bool ok = false;
        const qint64 numero = responsavel.Inscricao.toLongLong(&ok);
        if (!ok)
            return std::nullopt;
        return InscricaoCertificado{responsavel.TipoInscricao, numero};
    } catch (const std::exception &) {
        return std::nullopt;  // no database: the module answers an error status instead
    }
}

} // namespace tolv::banco
