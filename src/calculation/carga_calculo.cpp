/*
 * Loads the inputs of the termination calculation for many links in one query and writes each
 * link's computed parcels back into its termination row. CarregarVinculosCalculo returns
 * VinculoCalculo records that a caller passes one at a time to Gravar. Gravar runs
 * TCalculo::Calcular on the link's data and, only when that succeeds, stores the results through a
 * GravadorParcelas or through a one-off statement. The UPDATE's placeholder order comes from
 * kColunasParcelas, so GravadorParcelas::Gravar must append values in exactly that order.
 */
#include "carga_calculo.h"

#include "core/sql_literais.h"
#include "core/inconsistencia.h"

namespace tolv {

std::vector<VinculoCalculo> CarregarVinculosCalculo(TDBUtils &banco, const FiltroCalculo &f)
{
    // The correlated subquery takes the credit date of the first balance row by
    // NU_EMPREGADO_ORBEL, skipping rows in situation 3. The LEFT JOINs keep links that have no
    // worker or termination row, and those columns then read as null. "WHERE 1 = 1" lets each
    // filter below be appended with a leading AND.
    QString sql = QStringLiteral(
        "SELECT V.NU_TIPO_INSO_EMPRA, V.NU_INSCRICAO, V.NU_PIS, V.NU_CATEGORIA, V.DT_ADMISSAO_VINCULO, "
        "V.CO_MOVIMENTACAO, V.DT_MOVIMENTACAO_VINCULO, V.DT_OPCAO, V.IC_AVISO_PREVIO, V.IC_ESTADO_MOVIMENTO, "
        "E.NU_INSS, E.NU_SIMPLES, E.NO_RAZAO_SOCIAL, T.NO_EMPREGADO, "
        "R.VR_REMUNERACAO_ANTERIOR_RSCSO, R.VR_REMUNERACAO_RESCISAO, R.VR_AVISO_PREVIO, R.DT_DISSIDIO, "
        "R.VR_DISSIDIO, R.VR_SALDO_RESCISORIO, R.IC_ORIGEM_SALDO_RESCISORIO, R.VR_DEPOSITO_CMPLO_SALDO, "
        "(SELECT FIRST 1 C.DT_CREDITO_JUROS FROM SFGTBG10_CONTA_EMPREGADO_FGTS C "
        " WHERE C.NU_TIPO_INSO_EMPRA = V.NU_TIPO_INSO_EMPRA AND C.NU_INSCRICAO = V.NU_INSCRICAO "
        " AND C.NU_PIS = V.NU_PIS AND C.NU_CATEGORIA = V.NU_CATEGORIA "
        " AND C.DT_ADMISSAO_VINCULO = V.DT_ADMISSAO_VINCULO AND C.NU_SITUACAO_CONTA_EMPREGADO <> 3 "
        " ORDER BY C.NU_EMPREGADO_ORBEL) AS DT_CREDITO_JUROS "
        "FROM SFGTBG04_VINCULO_EMPREGATICIO V "
        "JOIN SFGTBG02_EMPRESA E ON E.NU_TIPO_INSO_EMPRA = V.NU_TIPO_INSO_EMPRA AND E.NU_INSCRICAO = V.NU_INSCRICAO "
        "LEFT JOIN SFGTBG03_EMPREGADO T ON T.NU_PIS = V.NU_PIS "
        "LEFT JOIN SFGTBG06_INFORMACAO_RESCISAO R ON R.NU_TIPO_INSO_EMPRA = V.NU_TIPO_INSO_EMPRA "
        " AND R.NU_INSCRICAO = V.NU_INSCRICAO AND R.NU_PIS = V.NU_PIS AND R.NU_CATEGORIA = V.NU_CATEGORIA "
        " AND R.DT_ADMISSAO_VINCULO = V.DT_ADMISSAO_VINCULO "
        "WHERE 1 = 1 ");
    // Filters are numbers formatted into the text, and a zero or false member adds no condition,
    // so a default FiltroCalculo loads every link.
    if (f.TipoInscricao > 0)
        sql += QStringLiteral("AND V.NU_TIPO_INSO_EMPRA = %1 ").arg(f.TipoInscricao);
    if (f.Inscricao > 0)
        sql += QStringLiteral("AND V.NU_INSCRICAO = %1 ").arg(f.Inscricao);
    // UmVinculo adds the three remaining key parts; they combine with the employer filters above
    // only when those are set.
    if (f.UmVinculo)
        sql += QStringLiteral("AND V.NU_PIS = %1 AND V.NU_CATEGORIA = %2 AND V.DT_ADMISSAO_VINCULO = %3 ")
                   .arg(f.Pis)
                   .arg(f.Categoria)
                   .arg(SqlData(f.Admissao));
    // Each state is printed as a number and joined with commas; for example, Estados {1, 2}
    // appends "AND V.IC_ESTADO_MOVIMENTO IN (1,2) ".
    if (!f.Estados.isEmpty()) {
        QStringList estados;
        for (int e : f.Estados)
            estados << QString::number(e);
        sql += QStringLiteral("AND V.IC_ESTADO_MOVIMENTO IN (%1) ").arg(estados.join(QLatin1Char(',')));
    }
    // The employer name sorts first and the worker name before the key columns, so each employer's
    // links come out together, alphabetically by worker.
    sql += QStringLiteral("ORDER BY E.NO_RAZAO_SOCIAL, V.NU_TIPO_INSO_EMPRA, V.NU_INSCRICAO, T.NO_EMPREGADO, "
                          "V.NU_PIS, V.NU_CATEGORIA, V.DT_ADMISSAO_VINCULO");

    const auto rs = banco.Abrir(sql);
    std::vector<VinculoCalculo> out;
    out.reserve(size_t(rs->rowCount()));
    // column positions, resolved once
    enum { Tipo, Insc, Pis, Cat, Adm, Mov, DtMov, Opcao, Aviso, Estado, Inss, Simples, Razao, Nome, RemAnt, RemResc,
           VrAviso, DtDiss, VrDiss, Saldo, Origem, Cmplo, Credito };
    // The column enumerators follow the SELECT list order, from Tipo at 0 to Credito at 22, so
    // adding or moving a selected column needs the same change there.
    for (rs->first(); !rs->eof(); rs->next()) {
        VinculoCalculo v;
        v.Chave = {rs->field(Tipo).toInt(), rs->field(Insc).toInt64(), rs->field(Pis).toInt64(),
                   rs->field(Cat).toInt(), rs->field(Adm).toDate()};
        v.NomeEmpregado = rs->field(Nome).toString().trimmed();
        v.RazaoSocial = rs->field(Razao).toString().trimmed();
        v.EstadoMovimento = rs->field(Estado).toInt();
        DadosCalculoVinculo &d = v.Dados;
        // Categoria and TipoInscricao are copied into Dados because the calculation receives only
        // Dados, not the key.
        d.Categoria = v.Chave.Categoria;
        d.TipoInscricao = v.Chave.TipoInscricao;
        d.CodigoMovimentacao = rs->field(Mov).toString().trimmed();
        d.DataMovimentacao = rs->field(DtMov).toDate();
        d.DataOpcao = rs->field(Opcao).toDate();
        d.TipoAvisoPrevio = rs->field(Aviso).toInt();
        d.Fpas = rs->field(Inss).toInt();
        d.Simples = rs->field(Simples).toInt();
        d.RemuneracaoAnterior = rs->field(RemAnt).toMoney();
        d.RemuneracaoRescisao = rs->field(RemResc).toMoney();
        d.AvisoPrevio = rs->field(VrAviso).toMoney();
        d.DataDissidio = rs->field(DtDiss).toDate();
        d.ValorDissidio = rs->field(VrDiss).toMoney();
        d.SaldoRescisorio = rs->field(Saldo).toMoney();
        d.OrigemSaldo = rs->field(Origem).toString().trimmed();
        // An empty origin, which includes a link with no termination row under the LEFT JOIN,
        // defaults to "N".
        if (d.OrigemSaldo.isEmpty())
            d.OrigemSaldo = QStringLiteral("N");
        d.DepositoComplemento = rs->field(Cmplo).toMoney();
        // no bank balance, or one without a credit date: no JAM on the balance
        d.DataCreditoJuros = rs->field(Credito).isNull() ? DataNula : rs->field(Credito).toDate();
        out.push_back(std::move(v));
    }
    return out;
}

namespace {

// There are four parcels of six columns each, listed in binding order. Row order must follow the
// order of TCalculo::Parcelas, and within a row the date comes first, then deposit, JAM, fine,
// contribution and contribution fine.
const char *const kColunasParcelas[4][6] = {
    {"DT_DEVIDA_ANTERIOR_RESCISAO", "VR_DEPOSITO_ANTERIOR_RESCISAO", "VR_JAM_ANTERIOR_RESCISAO",
     "VR_MULTA_ANTERIOR_RESCISAO", "VR_CNTRO_ANTERIOR_RESCISAO", "VR_MULTA_CNTRO_ANTERIOR_RSCSO"},
    {"DT_DEVIDA_RESCISAO", "VR_DEPOSITO_RESCISAO", "VR_JAM_RESCISAO", "VR_MULTA_RESCISAO", "VR_CNTRO_RESCISAO",
     "VR_MULTA_CNTRO_RESCISAO"},
    {"DT_DEVIDA_AVISO_PREVIO", "VR_DEPOSITO_AVISO_PREVIO", "VR_JAM_AVISO_PREVIO", "VR_MULTA_AVISO_PREVIO",
     "VR_CNTRO_AVISO_PREVIO", "VR_MULTA_CNTRO_AVISO_PREVIO"},
    {"DT_DEVIDA_MULTA_RESCISORIA", "VR_DEPOSITO_MULTA_RESCISORIA", "VR_JAM_MULTA_RESCISORIA",
     "VR_MULTA_MULTA_RESCISORIA", "VR_CNTRO_MULTA_RESCISORIA", "VR_MULTA_CNTRO_MULTA_RESCISORIA"},
};

// Yields "SET VR_JAM_SALDO_RESCISORIO = ?, DT_DEVIDA_ANTERIOR_RESCISAO = ?, ...", which is 1 + 4×6
// = 25 value placeholders, followed by 5 key placeholders in the WHERE clause.
QString SqlGravarParcelas()
{
    QString sets = QStringLiteral("VR_JAM_SALDO_RESCISORIO = ?");
    for (const auto &colunas : kColunasParcelas)
        for (const char *coluna : colunas)
            sets += QStringLiteral(", %1 = ?").arg(QLatin1String(coluna));
    return QStringLiteral("UPDATE SFGTBG06_INFORMACAO_RESCISAO SET ") + sets
        + QStringLiteral(" WHERE NU_TIPO_INSO_EMPRA = ? AND NU_INSCRICAO = ? AND NU_PIS = ? AND NU_CATEGORIA = ? "
                         "AND DT_ADMISSAO_VINCULO = ?");
}

} // namespace

// The statement is prepared once here, so each Gravar call only binds and executes.
GravadorParcelas::GravadorParcelas(TDBUtils &banco) : m_comando(banco.Preparar(SqlGravarParcelas())) {}

GravadorParcelas::~GravadorParcelas() = default;

void GravadorParcelas::Gravar(const ChaveVinculo &chave, const TCalculo &c, Money valorDissidio)
{
    // Computed amounts are written as they are, zero included: a NULL would read
    // as "not calculated".
    std::vector<ValorParametro> valores;
    // 30 = 1 balance JAM + 24 parcel values + 5 key parts; this matches the placeholders only when
    // c.Parcelas has four entries.
    valores.reserve(30);
    // A positive valorDissidio stores zero as the balance JAM; zero or a negative value stores
    // c.JamSaldo().
    valores.emplace_back(valorDissidio > Money() ? Money() : c.JamSaldo());
    for (const ParcelaCalculo &p : c.Parcelas) {
        valores.push_back(ParamData(p.DataDevida));
        for (Money m : {p.Deposito, p.Jam, p.Multa, p.Contribuicao, p.MultaContribuicao})
            valores.emplace_back(m);
    }
    // Key parts are widened to qint64 so one loop binds them in the WHERE order; Admissao follows
    // as a date.
    for (qint64 v : {qint64(chave.TipoInscricao), chave.Inscricao, chave.Pis, qint64(chave.Categoria)})
        valores.emplace_back(v);
    valores.push_back(ParamData(chave.Admissao));
    m_comando->Executar(valores);
}

void GravarParcelas(TDBUtils &banco, const ChaveVinculo &chave, const TCalculo &calculo, Money valorDissidio)
{
    // The statement is prepared for this call alone and dropped afterwards; a loop over many links
    // should keep one GravadorParcelas instead.
    GravadorParcelas(banco).Gravar(chave, calculo, valorDissidio);
}

std::optional<Money> Gravar(TDBUtils &banco, TCalculo &calculo, const VinculoCalculo &vinculo,
                            GravadorParcelas *gravador)
{
    // A failed Calcular returns before any value is bound, so the row keeps its previous contents.
    if (!calculo.Calcular(vinculo.Dados))
        return std::nullopt;
    if (gravador)
        gravador->Gravar(vinculo.Chave, calculo, vinculo.Dados.ValorDissidio);
    else
        GravarParcelas(banco, vinculo.Chave, calculo, vinculo.Dados.ValorDissidio);
    return calculo.Total();
}

void RegistrarFaltaIndiceSimplificado(TDBUtils &banco)
{
    // Only the code "0372" is given, with every other field empty, so no link key is attached to
    // the entry.
    TInconsistencia(&banco).IncluirFechamento(QStringLiteral("0372"), {}, {}, {}, {}, {}, {}, {}, {}, {}, {});
}

} // namespace tolv
