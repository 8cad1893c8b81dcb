/*
 * Holds one termination-information row of a link in plain fields. Inicializar fixes the SELECT
 * and FROM and calls Limpar to reset every field. CarregarCampos copies the current row into the
 * fields, with "N" as the default balance origin. The link is reached through Vinculo(): either
 * the object lent by DefinirVinculo, or one loaded by this row's key on first use and released by
 * Limpar. Each Validar method clears CodigoMensagem, sets the code of the first rule that fails,
 * and returns whether it stayed empty. Several of them check the link's category, dates and notice
 * flag, and a rate-table minimum. LimparCalculo sets the computed columns to NULL for links whose
 * movement state is 2 or 3.
 */
#include "rescisao.h"

#include "core/formatos.h"
#include "core/validadores.h"
#include "core/sql_literais.h"
#include "vinculo.h"

namespace tolv {

namespace {

// The computed columns, cleared together when a closing is withdrawn.
const char *const kCalculados[] = {
    "DT_DEVIDA_ANTERIOR_RESCISAO", "VR_DEPOSITO_ANTERIOR_RESCISAO", "VR_JAM_ANTERIOR_RESCISAO",
    "VR_MULTA_ANTERIOR_RESCISAO", "VR_CNTRO_ANTERIOR_RESCISAO", "VR_MULTA_CNTRO_ANTERIOR_RSCSO",
    "DT_DEVIDA_RESCISAO", "VR_DEPOSITO_RESCISAO", "VR_JAM_RESCISAO", "VR_MULTA_RESCISAO", "VR_CNTRO_RESCISAO",
    "VR_MULTA_CNTRO_RESCISAO", "DT_DEVIDA_AVISO_PREVIO", "VR_DEPOSITO_AVISO_PREVIO", "VR_JAM_AVISO_PREVIO",
    "VR_MULTA_AVISO_PREVIO", "VR_CNTRO_AVISO_PREVIO", "VR_MULTA_CNTRO_AVISO_PREVIO", "DT_DEVIDA_MULTA_RESCISORIA",
    "VR_DEPOSITO_MULTA_RESCISORIA", "VR_JAM_MULTA_RESCISORIA", "VR_MULTA_MULTA_RESCISORIA",
    "VR_CNTRO_MULTA_RESCISORIA", "VR_MULTA_CNTRO_MULTA_RESCISORIA", "VR_JAM_SALDO_RESCISORIO"};

// The threshold for the "greater than zero" tests below, used as `valor > kZero` and `!(valor >
// kZero)`.
const Money kZero;

} // namespace

// The qualified call runs this class's Inicializar, so the object starts with its SQL parts set
// and its fields reset.
TRescisao::TRescisao(TDBUtils *banco) : TNegocio(banco) { TRescisao::Inicializar(); }

TRescisao::~TRescisao() = default;

void TRescisao::Inicializar()
{
    // The base is reset first, then the SQL parts are set, and only then are the fields reset.
    TNegocio::Inicializar();
    SqlSelect = QStringLiteral("SELECT RESC.* ");
    SqlFrom = QStringLiteral("FROM SFGTBG06_INFORMACAO_RESCISAO RESC ");
    TRescisao::Limpar();
}

void TRescisao::Limpar()
{
    // The key goes back to a default ChaveVinculo, and the origin gets the same "N" default that
    // CarregarCampos uses.
    DefinirChave(*this, ChaveVinculo());
    DT_DISSIDIO = DataNula;
    VR_DISSIDIO = VR_REMUNERACAO_ANTERIOR_RSCSO = VR_REMUNERACAO_RESCISAO = VR_AVISO_PREVIO = Money();
    IC_TIPO_PNSO_ALMNA.clear();
    VR_PENSAO_ALMNA = VR_SALDO_RESCISORIO = VR_JAM_SALDO_RESCISORIO = VR_DEPOSITO_CMPLO_SALDO = Money();
    IC_ORIGEM_SALDO_RESCISORIO = QStringLiteral("N");
    DT_DEVIDA_ANTERIOR_RESCISAO = DT_DEVIDA_RESCISAO = DT_DEVIDA_AVISO_PREVIO = DT_DEVIDA_MULTA_RESCISORIA = DataNula;
    for (Money *m : {&VR_DEPOSITO_ANTERIOR_RESCISAO, &VR_JAM_ANTERIOR_RESCISAO, &VR_MULTA_ANTERIOR_RESCISAO,
                     &VR_CNTRO_ANTERIOR_RESCISAO, &VR_MULTA_CNTRO_ANTERIOR_RSCSO, &VR_DEPOSITO_RESCISAO, &VR_JAM_RESCISAO,
                     &VR_MULTA_RESCISAO, &VR_CNTRO_RESCISAO, &VR_MULTA_CNTRO_RESCISAO, &VR_DEPOSITO_AVISO_PREVIO,
                     &VR_JAM_AVISO_PREVIO, &VR_MULTA_AVISO_PREVIO, &VR_CNTRO_AVISO_PREVIO, &VR_MULTA_CNTRO_AVISO_PREVIO,
                     &VR_DEPOSITO_MULTA_RESCISORIA, &VR_JAM_MULTA_RESCISORIA, &VR_MULTA_MULTA_RESCISORIA,
                     &VR_CNTRO_MULTA_RESCISORIA, &VR_MULTA_CNTRO_MULTA_RESCISORIA})
        *m = Money();
    // Only the link loaded by this object is dropped, so the next Vinculo() loads the one for the
    // new key. A lent link stays in place until DefinirVinculo(nullptr).
    m_vinculo.Liberar();
}

void TRescisao::CarregarCampos()
{
    TNegocio::CarregarCampos();
    const auto valor = [this](const char *coluna) { return Campo(QLatin1String(coluna)).toMoney(); };
    const auto data = [this](const char *coluna) { return Campo(QLatin1String(coluna)).toDate(); };
    // The key is set from the row before the other fields, so Chave() and a later Vinculo() load
    // use this row's link.
    DefinirChave(*this, ChaveDaLinha(*this));
    DT_DISSIDIO = data("DT_DISSIDIO");
    VR_DISSIDIO = valor("VR_DISSIDIO");
    VR_REMUNERACAO_ANTERIOR_RSCSO = valor("VR_REMUNERACAO_ANTERIOR_RSCSO");
    VR_REMUNERACAO_RESCISAO = valor("VR_REMUNERACAO_RESCISAO");
    VR_AVISO_PREVIO = valor("VR_AVISO_PREVIO");
    IC_TIPO_PNSO_ALMNA = ApararBrancos(Campo(QStringLiteral("IC_TIPO_PNSO_ALMNA")).toString());
    VR_PENSAO_ALMNA = valor("VR_PENSAO_ALMNA");
    VR_SALDO_RESCISORIO = valor("VR_SALDO_RESCISORIO");
    IC_ORIGEM_SALDO_RESCISORIO = ApararBrancos(Campo(QStringLiteral("IC_ORIGEM_SALDO_RESCISORIO")).toString());
    // An empty or blank origin is stored as "N", the same default Limpar sets.
    if (IC_ORIGEM_SALDO_RESCISORIO.isEmpty())
        IC_ORIGEM_SALDO_RESCISORIO = QStringLiteral("N");
    VR_JAM_SALDO_RESCISORIO = valor("VR_JAM_SALDO_RESCISORIO");
    VR_DEPOSITO_CMPLO_SALDO = valor("VR_DEPOSITO_CMPLO_SALDO");

    DT_DEVIDA_ANTERIOR_RESCISAO = data("DT_DEVIDA_ANTERIOR_RESCISAO");
    VR_DEPOSITO_ANTERIOR_RESCISAO = valor("VR_DEPOSITO_ANTERIOR_RESCISAO");
    VR_JAM_ANTERIOR_RESCISAO = valor("VR_JAM_ANTERIOR_RESCISAO");
    VR_MULTA_ANTERIOR_RESCISAO = valor("VR_MULTA_ANTERIOR_RESCISAO");
    VR_CNTRO_ANTERIOR_RESCISAO = valor("VR_CNTRO_ANTERIOR_RESCISAO");
    VR_MULTA_CNTRO_ANTERIOR_RSCSO = valor("VR_MULTA_CNTRO_ANTERIOR_RSCSO");
    DT_DEVIDA_RESCISAO = data("DT_DEVIDA_RESCISAO");
    VR_DEPOSITO_RESCISAO = valor("VR_DEPOSITO_RESCISAO");
    VR_JAM_RESCISAO = valor("VR_JAM_RESCISAO");
    VR_MULTA_RESCISAO = valor("VR_MULTA_RESCISAO");
    VR_CNTRO_RESCISAO = valor("VR_CNTRO_RESCISAO");
    VR_MULTA_CNTRO_RESCISAO = valor("VR_MULTA_CNTRO_RESCISAO");
    DT_DEVIDA_AVISO_PREVIO = data("DT_DEVIDA_AVISO_PREVIO");
    VR_DEPOSITO_AVISO_PREVIO = valor("VR_DEPOSITO_AVISO_PREVIO");
    VR_JAM_AVISO_PREVIO = valor("VR_JAM_AVISO_PREVIO");
    VR_MULTA_AVISO_PREVIO = valor("VR_MULTA_AVISO_PREVIO");
    VR_CNTRO_AVISO_PREVIO = valor("VR_CNTRO_AVISO_PREVIO");
    VR_MULTA_CNTRO_AVISO_PREVIO = valor("VR_MULTA_CNTRO_AVISO_PREVIO");
    DT_DEVIDA_MULTA_RESCISORIA = data("DT_DEVIDA_MULTA_RESCISORIA");
    VR_DEPOSITO_MULTA_RESCISORIA = valor("VR_DEPOSITO_MULTA_RESCISORIA");
    VR_JAM_MULTA_RESCISORIA = valor("VR_JAM_MULTA_RESCISORIA");
    VR_MULTA_MULTA_RESCISORIA = valor("VR_MULTA_MULTA_RESCISORIA");
    VR_CNTRO_MULTA_RESCISORIA = valor("VR_CNTRO_MULTA_RESCISORIA");
    VR_MULTA_CNTRO_MULTA_RESCISORIA = valor("VR_MULTA_CNTRO_MULTA_RESCISORIA");
}

// The file validations use this trimmed, ASCII upper-cased form, so " p" counts as "P" there. The
// screen validations compare the stored text as it is.
QString TRescisao::TipoPensaoArquivo() const { return MaiusculasAscii(ApararBrancos(IC_TIPO_PNSO_ALMNA)); }

ChaveVinculo TRescisao::Chave() const
{
    return ChaveDe(*this);
}

TVinculo &TRescisao::Vinculo()
{
    // The link is loaded once, with the key in force at that moment, and then reused until Limpar.
    // The loaded link receives this object through DefinirRescisao.
    return m_vinculo.Obter([this] {
        auto vinculo = TVinculo::DaChave(Banco(), CarregaRelacionados, Chave());
        vinculo->DefinirRescisao(this);
        return vinculo;
    });
}

void TRescisao::DefinirVinculo(TVinculo *vinculo) { m_vinculo.Emprestar(vinculo); }

bool TRescisao::Localizar(int tipoInscricao, int categoria, Date admissao, qint64 pis, qint64 inscricao)
{
    // The key is built in field order (type, inscription, PIS, category, admission), which differs
    // from the parameter order.
    const ChaveVinculo chave{tipoInscricao, inscricao, pis, categoria, admissao};
    // Returns true only when the query opens and returns at least one row.
    return AbrirConsulta(SqlSelect + SqlFrom + QStringLiteral("WHERE ") + chave.Condicao(QStringLiteral("RESC")))
           && QuantidadeRegistros() > 0;
}

// ---------------------------------------------------------------------------
// Rates

int TRescisao::Categoria()
{
    // A stored category of 0 falls back to the link's category, which loads the link if it is not
    // yet loaded.
    return NU_CATEGORIA != 0 ? NU_CATEGORIA : Vinculo().NU_CATEGORIA;
}

TAliquotaVigente TRescisao::AliquotaVigente(bool remuneracao, Date mes)
{
    TAliquotaVigente r;
    // An unreal month returns the default result without touching the rate table.
    if (!mes.isRealDate())
        return r;
    try {
        // The target is year*100+month, so March 2021 becomes 202103. The first entry, in the
        // list's own order, whose start is at or before the target wins.
        const int alvo = mes.year() * 100 + mes.month();
        for (const AliquotaCategoria &a : m_referencias.Obter(*Banco()).Aliquotas(Categoria())) {
            if (a.Ano * 100 + a.Mes <= alvo) {
                r.Encontrada = true;
                r.Aliquota = a.Percentual;
                // The remuneracao flag picks which minimum applies: the remuneration minimum or
                // the balance minimum.
                r.Minimo = remuneracao ? a.RemuneracaoMinima : a.SaldoMinimo;
                break;
            }
        }
    } catch (const std::exception &) {
        // A failed lookup returns the same default as "not found", so the callers below then
        // report no minimum code.
        return TAliquotaVigente();
    }
    return r;
}

QString TRescisao::CodigoAbaixoDoMinimo(Money valor, Date mes)
{
    const TAliquotaVigente a = AliquotaVigente(true, mes);
    // No rate in force, or a value at or above the minimum, gives no code.
    if (!a.Encontrada || !(valor < a.Minimo))
        return {};
    // Only the 2 and 8 rates have codes. Under any other rate, a value below the minimum still
    // passes.
    if (a.Aliquota == 2.0)
        return QStringLiteral("0447");
    if (a.Aliquota == 8.0)
        return QStringLiteral("0448");
    return {};
}

// ---------------------------------------------------------------------------
// Rules

bool TRescisao::ValidarDataDissidio()
{
    CodigoMensagem.clear();
    const int classe = ClassificarData(DT_DISSIDIO);
    // The link is loaded before the checks, even when only the date classification is needed.
    const TVinculo &v = Vinculo();
    if (classe == DataAnteriorA1900)
        CodigoMensagem = QStringLiteral("0472");
    else if (classe == DataNaoReconhecida)
        CodigoMensagem = QStringLiteral("0048");
    else if (DissidioInformado() && Antes(DT_DISSIDIO, v.DT_ADMISSAO_VINCULO))
        CodigoMensagem = QStringLiteral("0047");
    else if (DissidioInformado() && DataDefinida(v.DT_MOVIMENTACAO_VINCULO) && v.DT_MOVIMENTACAO_VINCULO >= DT_DISSIDIO)
        CodigoMensagem = QStringLiteral("0409");
    return CodigoMensagem.isEmpty();
}

bool TRescisao::ValidarValorDissidio()
{
    CodigoMensagem.clear();
    // A blank origin counts as "N", so only a non-"N" origin refuses a positive agreement value.
    const QString origem = ApararBrancos(IC_ORIGEM_SALDO_RESCISORIO).isEmpty() ? QStringLiteral("N")
                                                                         : ApararBrancos(IC_ORIGEM_SALDO_RESCISORIO);
    // A NULL agreement date loads as day 0: a value without a date is refused either way.
    if (!VR_DISSIDIO.isZero() && !DissidioInformado())
        CodigoMensagem = QStringLiteral("0191");
    else if (VR_DISSIDIO > kZero && Vinculo().MovimentoI3())
        CodigoMensagem = QStringLiteral("0444");
    else if (VR_DISSIDIO > kZero && origem != QLatin1String("N"))
        CodigoMensagem = QStringLiteral("0482");
    else if (VR_DISSIDIO.isZero() && DissidioInformado())
        CodigoMensagem = QStringLiteral("0136");
    return CodigoMensagem.isEmpty();
}

bool TRescisao::ValidarValoresI3(bool fechamento)
{
    CodigoMensagem.clear();
    const Money informado = VR_REMUNERACAO_ANTERIOR_RSCSO + VR_REMUNERACAO_RESCISAO + VR_AVISO_PREVIO;
    // An I3 link needs at least one of the three remuneration values. The code is 0455 when
    // closing and 0225 otherwise.
    if (Vinculo().MovimentoI3() && informado.isZero())
        CodigoMensagem = fechamento ? QStringLiteral("0455") : QStringLiteral("0225");
    return CodigoMensagem.isEmpty();
}

bool TRescisao::ValidarValoresInformados()
{
    CodigoMensagem.clear();
    const Money soma = VR_REMUNERACAO_ANTERIOR_RSCSO + VR_REMUNERACAO_RESCISAO + VR_AVISO_PREVIO + VR_SALDO_RESCISORIO
                       + VR_DISSIDIO + VR_DEPOSITO_CMPLO_SALDO;
    // Covers the non-I3 links that the I3 check skips. With all six values summing to zero the
    // result is 0225.
    if (!Vinculo().MovimentoI3() && soma.isZero())
        CodigoMensagem = QStringLiteral("0225");
    return CodigoMensagem.isEmpty();
}

bool TRescisao::ValidarRemuneracaoAnterior()
{
    CodigoMensagem.clear();
    const Money valor = VR_REMUNERACAO_ANTERIOR_RSCSO;
    const TVinculo &v = Vinculo();
    const Date movimento = v.DT_MOVIMENTACAO_VINCULO;
    const Date admissao = v.DT_ADMISSAO_VINCULO;
    // A zero or negative value passes at once, but the link has already been loaded above.
    if (!(valor > kZero))
        return true;
    // An informed agreement gives 0186. Otherwise a movement in the same month and year as
    // admission gives 0425.
    if (DissidioInformado())
        CodigoMensagem = QStringLiteral("0186");
    else if (movimento.isRealDate() && admissao.isRealDate() && movimento.year() == admissao.year()
             && movimento.month() == admissao.month())
        CodigoMensagem = QStringLiteral("0425");
    // The minimum decides over the codes above.
    if (movimento.isRealDate()) {
        // The minimum is checked against the month before the movement: a movement on 2021-03-15
        // uses the rate in force for February 2021.
        const QString minimo = CodigoAbaixoDoMinimo(valor, movimento.addMonths(-1));
        if (!minimo.isEmpty())
            CodigoMensagem = minimo;
    }
    return CodigoMensagem.isEmpty();
}

bool TRescisao::ValidarRemuneracaoRescisao()
{
    CodigoMensagem.clear();
    const Money valor = VR_REMUNERACAO_RESCISAO;
    if (!(valor > kZero))
        return true;
    // Here an informed agreement ends the check with 0187, with no minimum test.
    if (DissidioInformado()) {
        CodigoMensagem = QStringLiteral("0187");
        return false;
    }
    const Date movimento = Vinculo().DT_MOVIMENTACAO_VINCULO;
    if (movimento.isRealDate())
        CodigoMensagem = CodigoAbaixoDoMinimo(valor, movimento);
    return CodigoMensagem.isEmpty();
}

bool TRescisao::ValidarAvisoPrevioIndenizado()
{
    CodigoMensagem.clear();
    const Money valor = VR_AVISO_PREVIO;
    const TVinculo &v = Vinculo();
    const bool positivo = valor > kZero;
    const bool i3 = v.MovimentoI3();
    // The link's own category is checked, not Categoria(). The rules apply in order: category 5
    // with a positive value gives 0513; a category other than 5 with notice flag 2 and no value
    // gives 0391; flag 1 or 3 with a positive value on a non-I3 link gives 0392; and a positive
    // value on an I3 link gives 0428.
    if (positivo && v.NU_CATEGORIA == 5)
        CodigoMensagem = QStringLiteral("0513");
    else if (v.NU_CATEGORIA != 5 && v.IC_AVISO_PREVIO == 2 && !positivo)
        CodigoMensagem = QStringLiteral("0391");
    else if ((v.IC_AVISO_PREVIO == 1 || v.IC_AVISO_PREVIO == 3) && positivo && !i3)
        CodigoMensagem = QStringLiteral("0392");
    else if (positivo && i3)
        CodigoMensagem = QStringLiteral("0428");
    else if (positivo && v.DT_MOVIMENTACAO_VINCULO.isRealDate())
        CodigoMensagem = CodigoAbaixoDoMinimo(valor, v.DT_MOVIMENTACAO_VINCULO);
    return CodigoMensagem.isEmpty();
}

bool TRescisao::ValidarTipoPensao()
{
    CodigoMensagem.clear();
    const QString tipo = TipoPensaoArquivo();
    // Empty gives 0081. Anything other than N, P or V after upper-casing gives 0082.
    if (tipo.isEmpty())
        CodigoMensagem = QStringLiteral("0081");
    else if (tipo != QLatin1String("N") && tipo != QLatin1String("P") && tipo != QLatin1String("V"))
        CodigoMensagem = QStringLiteral("0082");
    return CodigoMensagem.isEmpty();
}

// The two screen variants compare the type exactly as stored ("p" is neither).
bool TRescisao::ValidarPensaoPercentual()
{
    CodigoMensagem.clear();
    // Type "P" needs a positive value. Type "N" zeroes the stored value as a side effect; "V"
    // leaves it as it is.
    if (IC_TIPO_PNSO_ALMNA == QLatin1String("P") && !(VR_PENSAO_ALMNA > kZero))
        CodigoMensagem = QStringLiteral("0183");
    else if (IC_TIPO_PNSO_ALMNA == QLatin1String("N"))
        VR_PENSAO_ALMNA = Money();
    return CodigoMensagem.isEmpty();
}

bool TRescisao::ValidarPensaoValor()
{
    CodigoMensagem.clear();
    // Mirrors the percentage check for type "V", with code 0210; "N" again zeroes the value.
    if (IC_TIPO_PNSO_ALMNA == QLatin1String("V") && !(VR_PENSAO_ALMNA > kZero))
        CodigoMensagem = QStringLiteral("0210");
    else if (IC_TIPO_PNSO_ALMNA == QLatin1String("N"))
        VR_PENSAO_ALMNA = Money();
    return CodigoMensagem.isEmpty();
}

bool TRescisao::ValidarPensaoPercentualArquivo()
{
    CodigoMensagem.clear();
    if (TipoPensaoArquivo() == QLatin1String("P")) {
        // A non-positive percentage gives 0183. A percentage above Money::fromCentavos(10000)
        // gives 0378.
        if (!(VR_PENSAO_ALMNA > kZero))
            CodigoMensagem = QStringLiteral("0183");
        else if (VR_PENSAO_ALMNA > Money::fromCentavos(10000))
            CodigoMensagem = QStringLiteral("0378");
    }
    return CodigoMensagem.isEmpty();
}

bool TRescisao::ValidarPensaoValorArquivo()
{
    CodigoMensagem.clear();
    // This file variant never zeroes the value for type "N".
    if (TipoPensaoArquivo() == QLatin1String("V") && !(VR_PENSAO_ALMNA > kZero))
        CodigoMensagem = QStringLiteral("0210");
    return CodigoMensagem.isEmpty();
}

// ---------------------------------------------------------------------------

bool TRescisao::LimparCalculo(int tipoInscricao, int categoria, Date admissao, qint64 pis, qint64 inscricao)
{
    CodigoMensagem.clear();
    // Every column in kCalculados is set to NULL in one UPDATE.
    QStringList nulos;
    for (const char *coluna : kCalculados)
        nulos << QLatin1String(coluna) + QStringLiteral(" = NULL");
    const QString tabela = QStringLiteral("SFGTBG06_INFORMACAO_RESCISAO");
    // Only rows whose link (joined by JuncaoVinculo) has movement state 2 or 3 are touched. The
    // unqualified columns in the later filters refer to the updated table.
    QString sql = QStringLiteral("UPDATE ") + tabela + QStringLiteral(" SET ") + nulos.join(QStringLiteral(", "))
                  + QStringLiteral(" WHERE EXISTS (SELECT 1 FROM SFGTBG04_VINCULO_EMPREGATICIO VINC WHERE ")
                  + JuncaoVinculo(QStringLiteral("VINC"), tabela)
                  + QStringLiteral(" AND VINC.IC_ESTADO_MOVIMENTO IN (2, 3))");
    return CapturarFalhaBanco(CodigoMensagem, [&] {
        // Negative arguments widen the scope. The employer filter needs both type and inscription
        // to be non-negative. A non-negative PIS adds category and admission, so LimparCalculo(-1,
        // 0, d, -1, -1) clears every such link.
        if (tipoInscricao >= 0 && inscricao >= 0)
            sql += QStringLiteral(" AND NU_TIPO_INSO_EMPRA = %1 AND NU_INSCRICAO = %2").arg(tipoInscricao).arg(inscricao);
        if (pis >= 0)
            sql += QStringLiteral(" AND NU_PIS = %1 AND NU_CATEGORIA = %2 AND DT_ADMISSAO_VINCULO = %3")
                       .arg(QString::number(pis), QString::number(categoria), SqlData(admissao));
        // The statement runs inside CapturarFalhaBanco, which receives CodigoMensagem. The lambda
        // returns true once Executar comes back.
        Banco()->Executar(sql);
        return true;
    });
}

} // namespace tolv
