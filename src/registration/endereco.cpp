/*
 * Checks the address fields of an employer or of the responsible party. Each check clears
 * CodigoMensagem first and leaves one message code there when the value fails. The three text
 * checks share one helper that also trims the field in place. The UF check settles the empty case
 * itself, then asks the reference data.
 */
#include "endereco.h"

#include "core/formatos.h"
#include "core/sql_literais.h"
#include "core/validadores.h"
#include "regras_cadastro.h"

namespace tolv {

TEndereco::TEndereco(TDBUtils *banco) : TNegocio(banco) { Inicializar(); }

void TEndereco::Inicializar()
{
    TNegocio::Inicializar();
    Limpar();
}

void TEndereco::Limpar()
{
    CodigoMensagem.clear();
    Logradouro.clear();
    Bairro.clear();
    Localidade.clear();
    Cep.clear();
    Uf.clear();
}

bool TEndereco::ValidarTextoEndereco(const QString &texto)
{
    // The leading blank is tested on the raw text, because trimming would hide it; the remaining
    // rules see the trimmed copy, so trailing blanks alone do not fail.
    if (texto.isEmpty() || texto.at(0) == QLatin1Char(' '))
        return false;
    const QString aparado = ApararBrancos(texto);
    return SemEspacosDuplos(aparado) && SomenteLetrasDigitosBrancos(aparado)
           && SemRepeticaoLetraOuBranco(aparado, 3);
}

namespace {
bool ValidarTexto(QString &campo, QString &codigo, const QString &codigoFalha)
{
    codigo.clear();
    if (!TEndereco::ValidarTextoEndereco(campo))
        codigo = codigoFalha;
    // The field is trimmed even when the check failed, so the caller holds the trimmed value
    // either way, with the code still set.
    campo = ApararBrancos(campo);
    return codigo.isEmpty();
}
} // namespace

bool TEndereco::ValidarLogradouro() { return ValidarTexto(Logradouro, CodigoMensagem, QStringLiteral("0096")); }
bool TEndereco::ValidarBairro() { return ValidarTexto(Bairro, CodigoMensagem, QStringLiteral("0095")); }
bool TEndereco::ValidarLocalidade() { return ValidarTexto(Localidade, CodigoMensagem, QStringLiteral("0094")); }

bool TEndereco::ValidarCep()
{
    CodigoMensagem.clear();
    static const QStringList reservados = {QStringLiteral("20000000"), QStringLiteral("30000000"),
                                           QStringLiteral("70000000"), QStringLiteral("80000000")};
    // Example: "01310100" passes, with eight digits, not reserved, not all equal, and a first-five
    // value of 1310. "00999000" fails on the last test (999 < 1000). Only a short length is
    // rejected, so more than eight digits passes the size test.
    const bool invalido = Cep.size() < 8 || !EhNumerico(Cep) || reservados.contains(Cep) || TodosIguais(Cep)
                          || Cep.left(5).toInt() < 1000;
    if (invalido)
        CodigoMensagem = QStringLiteral("0101");
    return CodigoMensagem.isEmpty();
}

bool TEndereco::ValidarUf()
{
    CodigoMensagem.clear();
    if (EstaVazio(Uf)) {
        CodigoMensagem = QStringLiteral("0132");
        return false;
    }
    // A non-empty UF is decided by the reference lookup, with "0133" as the code when the
    // references do not know it.
    return ConsultarReferencia(CodigoMensagem, QStringLiteral("0133"), [&] {
        return m_referencias.Obter(*Banco()).UfExiste(Uf);
    });
}

} // namespace tolv
