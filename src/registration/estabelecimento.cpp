/*
 * Holds and checks one row of SFGTBG02_EMPRESA, shared by employers and the responsible party.
 * Inicializar sets the SELECT and FROM texts, and AbrirPorInscricao joins them with a WHERE on the
 * key. CarregarCampos copies the current row into the fields and into an address object that
 * Endereco creates lazily and Limpar drops. ValoresEstabelecimento turns the fields back into
 * column values for writes. Each Validar method clears CodigoMensagem and sets a single code on
 * failure.
 */
#include "estabelecimento.h"

#include "core/formatos.h"
#include "core/sql_literais.h"
#include "core/validadores.h"
#include "regras_cadastro.h"

namespace tolv {

// The qualified call runs this class's Inicializar; a constructor would not reach a subclass
// override in any case.
TEstabelecimento::TEstabelecimento(TDBUtils *banco) : TNegocio(banco) { TEstabelecimento::Inicializar(); }

TEstabelecimento::~TEstabelecimento() = default;

TEndereco &TEstabelecimento::Endereco()
{
    // The address shares this object's connection. Because Limpar resets the pointer, the next
    // call after a clear builds a fresh, empty address.
    if (!m_endereco)
        m_endereco = std::make_unique<TEndereco>(Banco());
    return *m_endereco;
}

void TEstabelecimento::Inicializar()
{
    TNegocio::Inicializar();
    SqlSelect = QStringLiteral(
        "SELECT EMP.NU_TIPO_INSO_EMPRA, EMP.NU_INSCRICAO AS NU_INSCRICAO, EMP.NU_SIMPLES AS SIMPLES, EMP.SG_UF  , "
        "EMP.NU_IBGE AS NU_IBGE, EMP.NU_INSS AS FPAS, EMP.DE_LOGRADOURO , EMP.NO_BAIRRO  , EMP.NU_CEP  , "
        "EMP.NO_LOCALIDADE  , EMP.NU_DDD  , EMP.NU_TELEFONE  , EMP.IC_ESTADO_EMPRESA, EMP.NO_CONTATO, "
        "EMP.CO_ENDERECO_VIRTUAL_CONTATO, TRIM(EMP.NO_RAZAO_SOCIAL)AS NO_RAZAO_SOCIAL ");
    SqlFrom = QStringLiteral("FROM SFGTBG02_EMPRESA EMP ");
    // Qualified so that, when a subclass's Inicializar calls this one, only this class's fields
    // are cleared here instead of dispatching to the subclass's Limpar.
    TEstabelecimento::Limpar();
}

void TEstabelecimento::Limpar()
{
    TipoInscricao = 0;
    Inscricao.clear();
    RazaoSocial.clear();
    Contato.clear();
    Telefone.clear();
    Ddd.clear();
    Email.clear();
    DataPagamentoAbertura = DataNula;
    Estado.clear();
    m_endereco.reset();
}

namespace {
// A stored number as text; a NULL column stays empty.
QString NumeroTexto(const Field &f) { return f.isNull() ? QString() : QString::number(f.toInt64()); }
} // namespace

void TEstabelecimento::CarregarCampos()
{
    TNegocio::CarregarCampos();
    TipoInscricao = Campo(QStringLiteral("NU_TIPO_INSO_EMPRA")).toInt();
    // The inscription is read as a number and always padded to 14 digits, whatever the type: 123
    // becomes "00000000000123".
    Inscricao = CompletarZeros(QString::number(Campo(QStringLiteral("NU_INSCRICAO")).toInt64()), 14);
    Estado = ApararBrancos(Campo(QStringLiteral("IC_ESTADO_EMPRESA")).toString());
    RazaoSocial = ApararBrancos(Campo(QStringLiteral("NO_RAZAO_SOCIAL")).toString());
    TEndereco &e = Endereco();
    e.Logradouro = Campo(QStringLiteral("DE_LOGRADOURO")).toString();
    e.Bairro = Campo(QStringLiteral("NO_BAIRRO")).toString();
    e.Localidade = Campo(QStringLiteral("NO_LOCALIDADE")).toString();
    e.Uf = Campo(QStringLiteral("SG_UF")).toString();
    // Postal codes of São Paulo start with "0": the number alone would lose it.
    const QString cep = NumeroTexto(Campo(QStringLiteral("NU_CEP")));
    // A NULL CEP stays empty rather than becoming eight zeros; a stored 1310100 becomes
    // "01310100".
    e.Cep = cep.isEmpty() ? cep : CompletarZeros(cep, 8);
    // Area code and telephone keep their unpadded digits; NULL gives an empty string.
    Ddd = NumeroTexto(Campo(QStringLiteral("NU_DDD")));
    Telefone = NumeroTexto(Campo(QStringLiteral("NU_TELEFONE")));
}

QString TEstabelecimento::CondicaoChave(const QString &alias) const
{
    const auto inscricao = ConverterInteiro64(Inscricao);
    if (!inscricao)
        return {};
    // The alias prefixes both columns; an empty alias gives the unaliased form that EstadoGravado
    // expects.
    return QStringLiteral("%1NU_TIPO_INSO_EMPRA = %2 AND   %1NU_INSCRICAO       = %3")
        .arg(alias)
        .arg(TipoInscricao)
        .arg(*inscricao);
}

bool TEstabelecimento::ConsultarPorInscricao(int tipoInscricao, const QString &inscricao)
{
    return AbrirPorInscricao(tipoInscricao, inscricao, QString());
}

bool TEstabelecimento::AbrirPorInscricao(int tipoInscricao, const QString &inscricao, const QString &filtro)
{
    CodigoMensagem.clear();
    const auto numero = ConverterInteiro64(inscricao);
    // A non-numeric inscription skips the query entirely, and the call still reports success.
    if (!numero) {
        SemLinhas(*this);
        return true;
    }
    // Any filtro is appended with AND after the key condition, so it is limited to narrowing that
    // one key.
    return AbrirConsulta(SqlSelect + SqlFrom
                         + QStringLiteral("WHERE EMP.NU_TIPO_INSO_EMPRA = %1 AND   EMP.NU_INSCRICAO       = %2")
                               .arg(tipoInscricao)
                               .arg(*numero)
                         + (filtro.isEmpty() ? QString() : QStringLiteral(" AND ") + filtro));
}

ValoresSql TEstabelecimento::ValoresEstabelecimento()
{
    TEndereco &e = Endereco();
    // CEP, area code and telephone go through SqlNumeroOuNulo, and the text columns through
    // SqlTexto. Contato, Email, the state and the employer codes are not part of this set.
    return {{QStringLiteral("SG_UF"), SqlTexto(e.Uf)},
            {QStringLiteral("NO_RAZAO_SOCIAL"), SqlTexto(RazaoSocial)},
            {QStringLiteral("DE_LOGRADOURO"), SqlTexto(e.Logradouro)},
            {QStringLiteral("NO_BAIRRO"), SqlTexto(e.Bairro)},
            {QStringLiteral("NU_CEP"), SqlNumeroOuNulo(e.Cep)},
            {QStringLiteral("NO_LOCALIDADE"), SqlTexto(e.Localidade)},
            {QStringLiteral("NU_DDD"), SqlNumeroOuNulo(Ddd)},
            {QStringLiteral("NU_TELEFONE"), SqlNumeroOuNulo(Telefone)}};
}

std::optional<QString> TEstabelecimento::EstadoGravado(const QString &chave)
{
    // Uses its own result set, so the object's loaded rows and current position are left as they
    // were.
    const auto rs = Banco()->Abrir(QStringLiteral("SELECT IC_ESTADO_EMPRESA FROM SFGTBG02_EMPRESA WHERE ") + chave);
    if (rs->rowCount() == 0)
        return std::nullopt;
    rs->first();
    return ApararBrancos(rs->field(QStringLiteral("IC_ESTADO_EMPRESA")).toString());
}

QString TEstabelecimento::InscricaoFormatada() const
{
    // Example: type 2 with "123" gives "000000000123". An inscription that is not a number formats
    // as zeros of the type's length.
    const qint64 n = ConverterInteiro64(Inscricao).value_or(0);
    if (TipoInscricao == 1)
        return CompletarZeros(QString::number(n), 14);
    if (TipoInscricao == 2)
        return CompletarZeros(QString::number(n), 12);
    return QStringLiteral("0");
}

bool TEstabelecimento::ValidarTipoInscricao()
{
    CodigoMensagem.clear();
    if (TipoInscricao != 1 && TipoInscricao != 2)
        CodigoMensagem = QStringLiteral("0129");
    return CodigoMensagem.isEmpty();
}

bool TEstabelecimento::ValidarInscricao()
{
    CodigoMensagem.clear();
    // Types other than 1 and 2 set no code here; ValidarTipoInscricao is the check that reports
    // them.
    const qint64 n = EhNumerico(ApararBrancos(Inscricao)) ? ConverterInteiro64(Inscricao).value_or(0) : 0;
    if (TipoInscricao == 1 && !ValidarCnpj(n))
        CodigoMensagem = QStringLiteral("0021");
    else if (TipoInscricao == 2 && !ValidarCei(n))
        CodigoMensagem = QStringLiteral("0018");
    return CodigoMensagem.isEmpty();
}

bool TEstabelecimento::ValidarRazaoSocial(bool semEspacosDuplos)
{
    CodigoMensagem.clear();
    // The leading-blank test uses the raw name and the other rules use the trimmed copy. Double
    // blanks are rejected only when semEspacosDuplos is set.
    const bool valida = !RazaoSocial.isEmpty() && RazaoSocial.at(0) != QLatin1Char(' ') && [&] {
        const QString t = ApararBrancos(RazaoSocial);
        return SomenteLetrasDigitosBrancos(t) && SemRepeticaoLetraOuBranco(t, 3)
               && (!semEspacosDuplos || SemEspacosDuplos(t));
    }();
    if (!valida)
        CodigoMensagem = QStringLiteral("0177");
    return CodigoMensagem.isEmpty();
}

bool TEstabelecimento::ValidarDdd()
{
    CodigoMensagem.clear();
    const int valor = TextoParaInteiro(Ddd);
    // Ddd is rewritten as four zero-padded digits before the test, and stays rewritten even on
    // failure. "61" becomes "0061", with two zeros, and passes; "0" becomes "0000" and fails.
    Ddd = QStringLiteral("%1").arg(valor, 4, 10, QLatin1Char('0'));
    // "-061" would count a single zero
    if (valor < 0 || Ddd.count(QLatin1Char('0')) >= 3)
        CodigoMensagem = QStringLiteral("0024");
    return CodigoMensagem.isEmpty();
}

bool TEstabelecimento::ValidarTelefone()
{
    CodigoMensagem.clear();
    const QString t = ApararBrancos(Telefone);
    bool valido = EhNumerico(t) && t.size() >= 7;
    // Seven digits may not start with 0. With eight or more, the digits after the first two must
    // not all be zero, so "11000000" fails.
    if (valido && t.size() == 7 && t.at(0) == QLatin1Char('0'))
        valido = false;
    if (valido && t.size() >= 8 && ConverterInteiro64(t.mid(2)).value_or(0) == 0)
        valido = false;
    if (valido) {
        const qint64 n = ConverterInteiro64(t).value_or(0);
        // "1234567" passes (at least 1000000). "99999999999" exceeds 2147483647, reads as 0 and
        // fails.
        const qint64 n32 = (n > 2147483647) ? 0 : n;  // a value that does not fit reads as 0
        valido = n32 >= 1000000;
    }
    if (!valido)
        CodigoMensagem = QStringLiteral("0128");
    return CodigoMensagem.isEmpty();
}

bool TEstabelecimento::ValidarEmail()
{
    CodigoMensagem.clear();
    // E-mail is optional: an empty value passes with no code.
    if (Email.isEmpty())
        return true;
    int arrobas = 0, pontos = 0;
    bool outrosValidos = true;
    // Counts characters rather than parsing: exactly one "@", at least one ".", and every other
    // character a letter, digit, "-" or "_". The blank is tested explicitly because the helper
    // would accept it. "A.B@C" passes.
    for (QChar c : Email) {
        if (c == QLatin1Char('@'))
            ++arrobas;
        else if (c == QLatin1Char('.'))
            ++pontos;
        else if (c == QLatin1Char(' ')
                 || (c != QLatin1Char('-') && c != QLatin1Char('_') && !SomenteLetrasDigitosBrancos(QString(c))))
            outrosValidos = false;
    }
    if (arrobas != 1 || pontos < 1 || !outrosValidos)
        CodigoMensagem = QStringLiteral("0065");
    return CodigoMensagem.isEmpty();
}

} // namespace tolv
