/*
 * Keeps one link's balance-complement lines. It lists them through a query that starts from the
 * link, computes each line's deposit from its remuneration, the category rate and the simplified
 * index, and stores, recalculates, deletes and totals the lines. The constructor reads the rate
 * table once into m_aliquotas. CalcularDeposito combines those rates with the edital date and the
 * link's option date, and PrepararDeposito places the result in VR_DEPOSITO before Incluir or
 * Recalcular write it. After lines change, TotalizarVinculo or TotalizarVinculos copy the sum of
 * deposits into the termination table, and the validations set CodigoMensagem and return whether
 * it stayed empty.
 */
#include "complemento_saldo.h"

#include "calculation/calculo.h"
#include "calculation/carga_calculo.h"
#include "core/configuracao.h"
#include "core/errors.h"
#include "core/formatos.h"
#include "core/validadores.h"
#include "core/sql_literais.h"
#include "core/transaction_guard.h"
#include "rescisao.h"
#include "vinculo.h"

namespace tolv {

namespace {

// Shared column list. %1 picks the table the key columns are read from: VINC in the per-link
// lists, where the LEFT JOIN keeps a link that has no lines, and COMP in RecalcularDepositos,
// which reads only existing lines.
const QString kColunas = QStringLiteral(
    "SELECT %1.NU_TIPO_INSO_EMPRA, %1.NU_INSCRICAO, %1.NU_PIS, %1.NU_CATEGORIA, %1.DT_ADMISSAO_VINCULO, "
    "COMP.NU_COMPLEMENTO, COMP.AA_COMPETENCIA, COMP.MM_COMPETENCIA, COMP.VR_REMUNERACAO, COMP.VR_DEPOSITO ");

// Marks a deposit that cannot be computed. PrepararDeposito only tests for a value below zero, so
// the exact amount does not matter.
const Money kInvalido = Money::fromCentavos(-100);

// One conversion of the old currencies: divide and cut to centavos.
Money Converter(Money valor, double divisor) { return Money::truncated(valor.toDouble() / divisor); }

} // namespace

TComplementoSaldo::TComplementoSaldo(TDBUtils *banco) : TNegocio(banco)
{
    TComplementoSaldo::Inicializar();
    // Ordered by start as well: the rate in force never depends on storage order.
    try {
        // A failed read is caught here, so the object is still built, just with an empty
        // m_aliquotas.
        const auto rs = Banco()->Abrir(QStringLiteral("SELECT NU_CATEGORIA, AA_COMPETENCIA_ALIQUOTA, "
                                                      "MM_COMPETENCIA_ALIQUOTA, PC_ALIQUOTA "
                                                      "FROM SFGTBT14_ALIQUOTA_CALCULO_DPSTO "
                                                      "ORDER BY NU_CATEGORIA, AA_COMPETENCIA_ALIQUOTA, "
                                                      "MM_COMPETENCIA_ALIQUOTA"));
        for (rs->first(); !rs->eof(); rs->next())
            m_aliquotas.push_back({rs->field(QStringLiteral("NU_CATEGORIA")).toInt(),
                                   rs->field(QStringLiteral("AA_COMPETENCIA_ALIQUOTA")).toInt(),
                                   rs->field(QStringLiteral("MM_COMPETENCIA_ALIQUOTA")).toInt(),
                                   rs->field(QStringLiteral("PC_ALIQUOTA")).toDouble()});
    } catch (const std::exception &) {
        // without rates every deposit is 0; the lookup failure shows up there
    }
}

TComplementoSaldo::~TComplementoSaldo() = default;

void TComplementoSaldo::Inicializar()
{
    TNegocio::Inicializar();
    // The SELECT starts from the link table, so a link without complement lines still yields one
    // row whose COMP columns are null.
    SqlSelect = kColunas.arg(QStringLiteral("VINC"));
    SqlFrom = QStringLiteral("FROM SFGTBG04_VINCULO_EMPREGATICIO VINC LEFT JOIN SFGTBG07_COMPLEMENTO_SALDO COMP ON ")
              + JuncaoVinculo(QStringLiteral("COMP"), QStringLiteral("VINC")) + QLatin1Char(' ');
    TComplementoSaldo::Limpar();
}

void TComplementoSaldo::Limpar()
{
    // The key goes back to an empty ChaveVinculo and the line fields to empty strings, which
    // ValidarCompetencia accepts as not filled in.
    DefinirChave(*this, ChaveVinculo());
    NU_COMPLEMENTO.clear();
    AA_COMPETENCIA.clear();
    MM_COMPETENCIA.clear();
    VR_REMUNERACAO = Money();
    VR_DEPOSITO = Money();
    m_vinculo.Liberar();
}

void TComplementoSaldo::CarregarCampos()
{
    TNegocio::CarregarCampos();
    DefinirChave(*this, ChaveDaLinha(*this));
    const Field complemento = Campo(QStringLiteral("NU_COMPLEMENTO"));
    // Null columns from the LEFT JOIN become empty strings. Year and month are zero-padded, so 3
    // becomes "03" and 998 becomes "0998", the widths the insert and CondicaoLinha send back.
    NU_COMPLEMENTO = complemento.isNull() ? QString() : QString::number(complemento.toInt());
    const Field ano = Campo(QStringLiteral("AA_COMPETENCIA"));
    AA_COMPETENCIA = ano.isNull() ? QString() : QStringLiteral("%1").arg(ano.toInt(), 4, 10, QLatin1Char('0'));
    const Field mes = Campo(QStringLiteral("MM_COMPETENCIA"));
    MM_COMPETENCIA = mes.isNull() ? QString() : QStringLiteral("%1").arg(mes.toInt(), 2, 10, QLatin1Char('0'));
    VR_REMUNERACAO = Campo(QStringLiteral("VR_REMUNERACAO")).toMoney();
    VR_DEPOSITO = Campo(QStringLiteral("VR_DEPOSITO")).toMoney();
}

ChaveVinculo TComplementoSaldo::Chave() const
{
    return ChaveDe(*this);
}

TVinculo &TComplementoSaldo::Vinculo()
{
    // The lambda tells m_vinculo how to load the link from this line's current key, with
    // CarregaRelacionados passed through to TVinculo::DaChave.
    return m_vinculo.Obter([this] { return TVinculo::DaChave(Banco(), CarregaRelacionados, Chave()); });
}

TRescisao &TComplementoSaldo::Rescisao() { return Vinculo().Rescisao(); }

void TComplementoSaldo::DefinirVinculo(TVinculo *vinculo) { m_vinculo.Emprestar(vinculo); }

// ---------------------------------------------------------------------------
// Lists

// An empty list leaves the object on the link and kind it was asked for, so that
// the caller can go on with the next kind.
bool TComplementoSaldo::ListarDoVinculo()
{
    // Key and kind are copied before the query so RestaurarChave can put them back when nothing is
    // found.
    const ChaveVinculo chave = Chave();
    const QString complemento = NU_COMPLEMENTO;
    const bool ok = AbrirConsulta(SqlSelect + SqlFrom + QStringLiteral("WHERE ") + chave.Condicao(QStringLiteral("VINC"))
                          + QStringLiteral(" ORDER BY COMP.NU_COMPLEMENTO, COMP.AA_COMPETENCIA, COMP.MM_COMPETENCIA"));
    // Because of the LEFT JOIN, zero rows here means the link itself was not found, not merely
    // that it has no lines.
    if (QuantidadeRegistros() == 0)
        RestaurarChave(chave, complemento);
    return ok;
}

void TComplementoSaldo::RestaurarChave(const ChaveVinculo &chave, const QString &complemento)
{
    DefinirChave(*this, chave);
    NU_COMPLEMENTO = complemento;
}

bool TComplementoSaldo::ListarDoComplemento()
{
    QString complemento;
    try {
        // A kind that SqlNumeroOuNulo rejects becomes the SQL literal Null, and "= Null" is never
        // true in SQL, so the query then returns no row.
        complemento = SqlNumeroOuNulo(NU_COMPLEMENTO);
    } catch (const std::exception &) {
        complemento = QStringLiteral("Null");
    }
    // The kind goes in the WHERE: a link without lines of it yields no row at all.
    const ChaveVinculo chave = Chave();
    const QString kind = NU_COMPLEMENTO;
    const bool ok = AbrirConsulta(SqlSelect + SqlFrom + QStringLiteral("WHERE ") + chave.Condicao(QStringLiteral("VINC"))
                          + QStringLiteral(" AND COMP.NU_COMPLEMENTO = ") + complemento
                          + QStringLiteral(" ORDER BY COMP.AA_COMPETENCIA, COMP.MM_COMPETENCIA"));
    if (QuantidadeRegistros() == 0)
        RestaurarChave(chave, kind);
    return ok;
}

bool TComplementoSaldo::PossuiLinhas()
{
    // Reads only the complement table by the link key; a database failure is routed through
    // CapturarFalhaBanco into CodigoMensagem.
    return CapturarFalhaBanco(CodigoMensagem, [&] {
        return ExisteLinha(*Banco(), QStringLiteral("SELECT NU_COMPLEMENTO FROM SFGTBG07_COMPLEMENTO_SALDO WHERE ")
                                         + Chave().Condicao());
    });
}

// ---------------------------------------------------------------------------
// Deposit

double TComplementoSaldo::AliquotaDaCompetencia(Date competencia) const
{
    double aliquota = 0;
    // The rates arrive sorted by category, year and month, so the last matching row that starts on
    // or before the competence wins. With rows starting 1967-01 at 8 and 1998-01 at 2, competence
    // 2000-05 gives 2 and 1990-01 gives 8. A row with an impossible month is skipped.
    for (const Aliquota &a : m_aliquotas) {
        if (a.Categoria != NU_CATEGORIA)
            continue;
        const Date inicio = Date::fromYmd(a.Ano, a.Mes, 1);
        if (inicio.isRealDate() && inicio <= competencia)
            aliquota = a.Percentual;
    }
    return aliquota;
}

Money TComplementoSaldo::CalcularDeposito()
{
    // Reset on every call, so the flag describes only the line just computed.
    SemIndice = false;
    try {
        const QString aa = ApararBrancos(AA_COMPETENCIA), mm = ApararBrancos(MM_COMPETENCIA);
        // Empty, non-numeric or out-of-range values give kInvalido; a month of "13", for example,
        // fails at the range check below.
        if (!EhNumerico(aa) || !EhNumerico(mm) || aa.isEmpty() || mm.isEmpty())
            return kInvalido;
        const int ano = aa.toInt(), mes = mm.toInt();
        if (ano < 1 || mes < 1 || mes > 12)
            return kInvalido;
        const Date competencia = Date::fromYmd(ano, mes, 1);
        if (!competencia.isRealDate())
            return kInvalido;

        const double aliquota = AliquotaDaCompetencia(competencia);
        // Remuneration times the percentage, truncated to centavos: 1500.00 at a rate of 8 gives
        // 120.00.
        const Money deposito = Money::truncated(VR_REMUNERACAO.toDouble() * aliquota / 100.0);
        Money valor = deposito;

        // Cruzeiro, cruzado, cruzado novo and cruzeiro real down to the real.
        const int c = ano * 100 + mes;
        // The bands stack, and each step truncates again. A competence of 1980-01 (c = 198001) is
        // divided by 1000 three times and then by 2750. One of 1990-01 is divided only by 1000 and
        // 2750. From 1994-07 on the value is left as it is.
        if (c >= 196701 && c <= 198602)
            valor = Converter(valor, 1000);
        if (c <= 198812)
            valor = Converter(valor, 1000);
        if (c <= 199307)
            valor = Converter(valor, 1000);
        if (c <= 199406)
            valor = Converter(valor, 2750);

        // Interest and monetary update once the month's deposit fell due under the
        // current edital; the factor applies to the amount before conversion.
        const Date edital = DataEdital.isNull() ? ConfiguracaoGlobal().DataEditalProRata : DataEdital;
        if (edital.isRealDate()) {
            const Date mesSeguinte = competencia.addMonths(1);
            const Date vencimento = Date::fromYmd(mesSeguinte.year(), mesSeguinte.month(), 10);
            // The deposit falls due on the 10th of the month after the competence and counts when
            // that day is no later than the first day of the month after the edital's. Competence
            // 2020-03 falls due on 2020-04-10: it counts for an edital of 2020-04-20 (limit
            // 2020-05-01) but not for one of 2020-03-15 (limit 2020-04-01).
            if (vencimento <= edital.startOfMonth().addMonths(1)) {
                const auto linha = m_referencias.Obter(*Banco()).Simplificado(edital, competencia);
                // The factor stays at -1 when the index row is missing, and only a positive factor
                // adds interest, so such a line keeps the bare converted deposit.
                double fator = -1;
                if (linha) {
                    fator = FatorJamSimplificado(*linha, NU_CATEGORIA, Vinculo().DT_OPCAO);
                } else {
                    RegistrarFaltaIndiceSimplificado(*Banco());
                    SemIndice = true;
                }
                if (fator > 0)
                    valor += Money::truncated(deposito.toDouble() * fator);
            }
        }
        return valor;
    } catch (const std::exception &) {
        // Any exception, including one from the index lookup or Vinculo(), becomes kInvalido,
        // which PrepararDeposito reports as "0372".
        return kInvalido;
    }
}

QString TComplementoSaldo::CondicaoLinha() const
{
    // A single line is identified by the link key plus kind, year and month, so these fields must
    // still hold the values the line was stored with.
    return Chave().Condicao() + QStringLiteral(" AND NU_COMPLEMENTO = %1 AND AA_COMPETENCIA = %2 AND MM_COMPETENCIA = %3")
                                    .arg(SqlNumeroTexto(NU_COMPLEMENTO), SqlNumeroTexto(AA_COMPETENCIA),
                                         SqlNumeroTexto(MM_COMPETENCIA));
}

bool TComplementoSaldo::PrepararDeposito()
{
    CodigoMensagem.clear();
    const Money deposito = CalcularDeposito();
    // Only a negative result fails; a deposit of zero, as with no rate for the category, is
    // stored.
    if (deposito < Money()) {
        CodigoMensagem = QStringLiteral("0372");
        return false;
    }
    VR_DEPOSITO = deposito;
    return true;
}

bool TComplementoSaldo::Incluir()
{
    // The deposit is computed before anything is written, so a failed computation inserts nothing.
    if (!PrepararDeposito())
        return false;
    return CapturarFalhaBanco(CodigoMensagem, [&] {
        const ChaveVinculo k = Chave();
        m_insercao.Executar(*Banco(), {{QStringLiteral("NU_TIPO_INSO_EMPRA"), qint64(k.TipoInscricao)},
                                       {QStringLiteral("NU_INSCRICAO"), k.Inscricao},
                                       {QStringLiteral("NU_PIS"), k.Pis},
                                       {QStringLiteral("NU_CATEGORIA"), qint64(k.Categoria)},
                                       {QStringLiteral("DT_ADMISSAO_VINCULO"), ParamData(k.Admissao)},
                                       {QStringLiteral("NU_COMPLEMENTO"), ParamNumeroTexto(NU_COMPLEMENTO)},
                                       {QStringLiteral("AA_COMPETENCIA"), ParamNumeroTexto(AA_COMPETENCIA)},
                                       {QStringLiteral("MM_COMPETENCIA"), ParamNumeroTexto(MM_COMPETENCIA)},
                                       {QStringLiteral("VR_REMUNERACAO"), ParamValor(VR_REMUNERACAO)},
                                       {QStringLiteral("VR_DEPOSITO"), ParamValor(VR_DEPOSITO)}});
        return true;
    });
}

bool TComplementoSaldo::Recalcular()
{
    if (!PrepararDeposito())
        return false;
    return CapturarFalhaBanco(CodigoMensagem, [&] {
        // Only remuneration and deposit are rewritten; the kind and the competence, which locate
        // the line, stay as stored.
        Banco()->Executar(SqlUpdate(QStringLiteral("SFGTBG07_COMPLEMENTO_SALDO"),
                                    {{QStringLiteral("VR_REMUNERACAO"), SqlValor(VR_REMUNERACAO)},
                                     {QStringLiteral("VR_DEPOSITO"), SqlValor(VR_DEPOSITO)}},
                                    CondicaoLinha()));
        return true;
    });
}

bool TComplementoSaldo::RecalcularDepositos(int tipoInscricao, qint64 pis, qint64 inscricao)
{
    // Inner join, so only existing lines are read, and only those of links in movement state 0 or
    // 1. The employer filter needs both tipoInscricao and inscricao to be non-negative.
    QString sql = kColunas.arg(QStringLiteral("COMP"))
                  + QStringLiteral("FROM SFGTBG07_COMPLEMENTO_SALDO COMP JOIN SFGTBG04_VINCULO_EMPREGATICIO VINC ON ")
                  + JuncaoVinculo(QStringLiteral("COMP"), QStringLiteral("VINC"))
                  + QStringLiteral(" WHERE VINC.IC_ESTADO_MOVIMENTO IN (0, 1)");
    if (tipoInscricao >= 0 && inscricao >= 0)
        sql += QStringLiteral(" AND COMP.NU_TIPO_INSO_EMPRA = %1 AND COMP.NU_INSCRICAO = %2").arg(tipoInscricao).arg(inscricao);
    if (pis >= 0)
        sql += QStringLiteral(" AND COMP.NU_PIS = %1").arg(pis);
    sql += QStringLiteral(" ORDER BY COMP.NU_TIPO_INSO_EMPRA, COMP.NU_INSCRICAO, COMP.NU_PIS, COMP.NU_CATEGORIA, "
                          "COMP.DT_ADMISSAO_VINCULO, COMP.NU_COMPLEMENTO, COMP.AA_COMPETENCIA, COMP.MM_COMPETENCIA");
    if (!AbrirConsulta(sql))
        return false;
    QString falha;
    // Recalcular runs for every row in turn. A failure does not stop the loop, and falha keeps the
    // last failing line's code, so the call returns false while the other lines are still updated.
    while (!Fim()) {
        if (!Recalcular())
            falha = CodigoMensagem;
        IrProximo();
    }
    CodigoMensagem = falha;
    return falha.isEmpty();
}

bool TComplementoSaldo::TotalizarVinculo()
{
    CodigoMensagem.clear();
    return RepassarFalhaBanco(CodigoMensagem, [&] {
        const ChaveVinculo k = Chave();
        // The outer WHERE uses the key without an alias to address the termination row. SUM over
        // no lines is NULL in SQL, so a link left without lines gets NULL.
        Banco()->Executar(QStringLiteral("UPDATE SFGTBG06_INFORMACAO_RESCISAO SET VR_DEPOSITO_CMPLO_SALDO = "
                                         "(SELECT SUM(COMP.VR_DEPOSITO) FROM SFGTBG07_COMPLEMENTO_SALDO COMP WHERE ")
                          + k.Condicao(QStringLiteral("COMP")) + QStringLiteral(") WHERE ") + k.Condicao());
        return true;
    });
}

bool TComplementoSaldo::TotalizarVinculos(int tipoInscricao, int categoria, Date admissao, qint64 pis,
                                          qint64 inscricao)
{
    CodigoMensagem.clear();
    const QString tabela = QStringLiteral("SFGTBG06_INFORMACAO_RESCISAO");
    // Every matching link, also one whose lines were all deleted: a stale total
    // would otherwise stay in the fine base.
    QString sql = QStringLiteral("UPDATE ") + tabela
                  + QStringLiteral(" SET VR_DEPOSITO_CMPLO_SALDO = (SELECT NULLIF(SUM(COMP.VR_DEPOSITO), 0) "
                                   "FROM SFGTBG07_COMPLEMENTO_SALDO COMP WHERE ")
                  + JuncaoVinculo(QStringLiteral("COMP"), tabela) + QStringLiteral(") WHERE 1 = 1");
    return CapturarFalhaBanco(CodigoMensagem, [&] {
        // With no filter, every termination row is recomputed. The PIS filter also fixes category
        // and admission date, so it narrows the update to one link.
        if (tipoInscricao >= 0 && inscricao >= 0)
            sql += QStringLiteral(" AND NU_TIPO_INSO_EMPRA = %1 AND NU_INSCRICAO = %2").arg(tipoInscricao).arg(inscricao);
        if (pis >= 0)
            sql += QStringLiteral(" AND NU_PIS = %1 AND NU_CATEGORIA = %2 AND DT_ADMISSAO_VINCULO = %3")
                       .arg(QString::number(pis), QString::number(categoria), SqlData(admissao));
        Banco()->Executar(sql);
        return true;
    });
}

bool TComplementoSaldo::Excluir(bool todasDoVinculo, bool totalizar)
{
    CodigoMensagem.clear();
    return RepassarFalhaBanco(CodigoMensagem, [&] {
        // The delete and the new total share one guard, and Commit is reached only when both
        // finish without raising.
        TransactionGuard transacao(*Banco());
        Banco()->Executar(QStringLiteral("DELETE FROM SFGTBG07_COMPLEMENTO_SALDO WHERE ")
                          + (todasDoVinculo ? Chave().Condicao() : CondicaoLinha()));
        if (totalizar)
            TotalizarVinculo();
        transacao.Commit();
        return true;
    });
}

// ---------------------------------------------------------------------------
// Rules

bool TComplementoSaldo::ValidarPermissao()
{
    CodigoMensagem.clear();
    TVinculo &v = Vinculo();
    // Rescisao() is reached through Vinculo(), so both conditions are read from the same link, and
    // either one gives the same code.
    if (Rescisao().DissidioInformado() || v.MovimentoI3())
        CodigoMensagem = QStringLiteral("0489");
    return CodigoMensagem.isEmpty();
}

bool TComplementoSaldo::ValidarCompetencia(bool tolerante)
{
    CodigoMensagem.clear();
    const QString mm = ApararBrancos(MM_COMPETENCIA), aa = ApararBrancos(AA_COMPETENCIA);
    // A missing month or year passes here. In tolerant mode, a month and year that both read as
    // zero also pass.
    if (mm.isEmpty() || aa.isEmpty())
        return true;
    if (tolerante && TextoParaInteiro(mm) == 0 && TextoParaInteiro(aa) == 0)
        return true;
    const int mes = EhNumerico(mm) ? TextoParaInteiro(mm) : 0;
    // The year must be numeric with at least four characters, so "99" fails with "0034" even
    // though it is a number.
    if (mes < 1 || mes > 12 || !EhNumerico(aa) || aa.size() < 4) {
        CodigoMensagem = QStringLiteral("0034");
        return false;
    }
    const int ano = TextoParaInteiro(aa);
    if (ano < 1967) {
        CodigoMensagem = QStringLiteral("0102");
        return false;
    }
    // Competences are compared as yyyymm. Competence 2001-05 gives 200105: an option date in
    // 2001-06 (200106) yields "0395", and a movement date in 2001-04 (200104) yields "0411". Only
    // real dates are compared.
    const int competencia = ano * 100 + mes;
    TVinculo &v = Vinculo();
    if (v.DT_OPCAO.isRealDate() && competencia < v.DT_OPCAO.year() * 100 + v.DT_OPCAO.month())
        CodigoMensagem = QStringLiteral("0395");
    else if (v.DT_MOVIMENTACAO_VINCULO.isRealDate()
             && competencia > v.DT_MOVIMENTACAO_VINCULO.year() * 100 + v.DT_MOVIMENTACAO_VINCULO.month())
        CodigoMensagem = QStringLiteral("0411");
    return CodigoMensagem.isEmpty();
}

bool TComplementoSaldo::ValidarValores()
{
    CodigoMensagem.clear();
    const int mes = TextoParaInteiro(MM_COMPETENCIA), ano = TextoParaInteiro(AA_COMPETENCIA);
    // The two codes cover opposite mismatches: a positive remuneration with no competence, or a
    // zero remuneration with one. A negative remuneration without a competence passes.
    if (mes == 0 && ano == 0 && VR_REMUNERACAO > Money())
        CodigoMensagem = QStringLiteral("0355");
    else if (VR_REMUNERACAO.isZero() && (mes != 0 || ano != 0))
        CodigoMensagem = QStringLiteral("0356");
    return CodigoMensagem.isEmpty();
}

} // namespace tolv
