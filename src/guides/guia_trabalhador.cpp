/*
 * Maps one worker line of a guide (SFGTBG09) onto three owned registration objects, TTrabalhador,
 * TVinculo and TRescisao, and back again. Column order comes from two tables: kColunasIniciais
 * holds the fixed columns, and kValores pairs each amount column with its TRescisao member, so
 * reading, UPDATE and INSERT all walk the same list. The locating methods assign a dataset and
 * move to its first row, and CarregarCampos fills the three objects from the current row. Gravar
 * inserts or updates with literal SQL keyed on code, PIS, admission and category, while Inserir
 * only inserts, reusing one prepared statement across calls.
 */
#include "guia_trabalhador.h"

#include "core/formatos.h"
#include "core/sql_literais.h"
#include "guia_empresa.h"
#include "registration/rescisao.h"
#include "registration/trabalhador.h"
#include "registration/vinculo.h"

namespace tolv {

namespace {

// The twenty amounts of the four parcels, in table order.
struct Valor {
    // Column name in SFGTBG09.
    const char *coluna;
    // Member pointer into TRescisao, used as r.*(campo) so that one loop can read or write any of
    // the twenty amounts.
    Money TRescisao::*campo;
};
// The order must match the table's column order after the nineteen initial columns, because
// Gravar's INSERT has no column list and its UPDATE pairs columns with values by position.
const Valor kValores[] = {
    {"VR_DEPOSITO_ANTERIOR_RESCISAO", &TRescisao::VR_DEPOSITO_ANTERIOR_RESCISAO},
    {"VR_JAM_ANTERIOR_RESCISAO", &TRescisao::VR_JAM_ANTERIOR_RESCISAO},
    {"VR_MULTA_ANTERIOR_RESCISAO", &TRescisao::VR_MULTA_ANTERIOR_RESCISAO},
    {"VR_CNTRO_ANTERIOR_RESCISAO", &TRescisao::VR_CNTRO_ANTERIOR_RESCISAO},
    {"VR_MULTA_CNTRO_ANTERIOR_RSCSO", &TRescisao::VR_MULTA_CNTRO_ANTERIOR_RSCSO},
    {"VR_DEPOSITO_RESCISAO", &TRescisao::VR_DEPOSITO_RESCISAO},
    {"VR_JAM_RESCISAO", &TRescisao::VR_JAM_RESCISAO},
    {"VR_MULTA_RESCISAO", &TRescisao::VR_MULTA_RESCISAO},
    {"VR_CNTRO_RESCISAO", &TRescisao::VR_CNTRO_RESCISAO},
    {"VR_MULTA_CNTRO_RESCISAO", &TRescisao::VR_MULTA_CNTRO_RESCISAO},
    {"VR_DEPOSITO_AVISO_PREVIO", &TRescisao::VR_DEPOSITO_AVISO_PREVIO},
    {"VR_JAM_AVISO_PREVIO", &TRescisao::VR_JAM_AVISO_PREVIO},
    {"VR_MULTA_AVISO_PREVIO", &TRescisao::VR_MULTA_AVISO_PREVIO},
    {"VR_CNTRO_AVISO_PREVIO", &TRescisao::VR_CNTRO_AVISO_PREVIO},
    {"VR_MULTA_CNTRO_AVISO_PREVIO", &TRescisao::VR_MULTA_CNTRO_AVISO_PREVIO},
    {"VR_DEPOSITO_MULTA_RESCISORIA", &TRescisao::VR_DEPOSITO_MULTA_RESCISORIA},
    {"VR_JAM_MULTA_RESCISORIA", &TRescisao::VR_JAM_MULTA_RESCISORIA},
    {"VR_MULTA_MULTA_RESCISORIA", &TRescisao::VR_MULTA_MULTA_RESCISORIA},
    {"VR_CNTRO_MULTA_RESCISORIA", &TRescisao::VR_CNTRO_MULTA_RESCISORIA},
    {"VR_MULTA_CNTRO_MULTA_RESCISORIA", &TRescisao::VR_MULTA_CNTRO_MULTA_RESCISORIA},
};

// Nineteen columns in table order. Gravar builds its values in exactly this order, so a column
// added here needs its value at the same position there. The column VR_MULTA_RESCISORIA maps to
// the member VR_SALDO_RESCISORIO.
const char *const kColunasIniciais[] = {
    "CO_BARRAS", "NU_PIS_GUIA", "DT_ADMISSAO_GUIA", "NU_CATEGORIA_GUIA", "NO_EMPREGADO", "DT_OPCAO",
    "DT_MOVIMENTACAO", "CO_MOVIMENTACAO_GUIA", "IC_AVISO_PREVIO", "DT_DISSIDIO", "DT_NASCIMENTO", "NU_CTPS",
    "NU_SERIE_CTPS", "NU_TIPO_INSO_TMDR_GUIA", "NU_INSCRICAO_TMDR_GUIA", "VR_REMUNERACAO_ANTERIOR_RSCSO",
    "VR_REMUNERACAO_RESCISAO", "VR_AVISO_PREVIO", "VR_MULTA_RESCISORIA",
};



} // namespace

TGuiaTrabalhador::TGuiaTrabalhador(TDBUtils *banco)
    : TNegocio(banco),
      m_trabalhador(std::make_unique<TTrabalhador>(banco)),
      m_vinculo(std::make_unique<TVinculo>(banco)),
      m_rescisao(std::make_unique<TRescisao>(banco))
{
    // the line is self-contained: the owned objects never query their relatives
    m_vinculo->CarregaRelacionados = false;
    // This is set on every owned object, so a line loaded later triggers no further queries.
    m_rescisao->CarregaRelacionados = false;
    m_trabalhador->CarregaRelacionados = false;
    TGuiaTrabalhador::Inicializar();
}

TGuiaTrabalhador::~TGuiaTrabalhador() = default;

// The SELECT lists the initial columns and then the amounts, each prefixed with GUIATRA so the
// name stays unambiguous when a query joins GUIAEMP.
void TGuiaTrabalhador::Inicializar()
{
    TNegocio::Inicializar();
    CodigoBarras.clear();
    QStringList cols;
    for (const char *c : kColunasIniciais)
        cols << QStringLiteral("GUIATRA.") + QLatin1String(c);
    for (const Valor &v : kValores)
        cols << QStringLiteral("GUIATRA.") + QLatin1String(v.coluna);
    SqlSelect = QStringLiteral("SELECT ") + cols.join(QStringLiteral(", ")) + QLatin1Char(' ');
    SqlFrom = QStringLiteral("FROM SFGTBG09_GUIA_INDIVIDUAL GUIATRA ");
}

void TGuiaTrabalhador::Limpar() {}

// The PIS is read twice: as text into the worker and as a number into the link.
// NU_INSCRICAO_TMDR_GUIA is read as text and converted with TextoParaInteiro64.
void TGuiaTrabalhador::CarregarCampos()
{
    TNegocio::CarregarCampos();
    CodigoBarras = Campo(QStringLiteral("CO_BARRAS")).toString().trimmed();
    TTrabalhador &t = *m_trabalhador;
    TVinculo &v = *m_vinculo;
    TRescisao &r = *m_rescisao;
    t.NU_PIS = Campo(QStringLiteral("NU_PIS_GUIA")).toString();
    t.NO_EMPREGADO = Campo(QStringLiteral("NO_EMPREGADO")).toString();
    t.DT_NASCIMENTO = Campo(QStringLiteral("DT_NASCIMENTO")).toDate();
    t.NU_CTPS = Campo(QStringLiteral("NU_CTPS")).toString();
    t.NU_SERIE_CTPS = Campo(QStringLiteral("NU_SERIE_CTPS")).toString();
    v.NU_PIS = Campo(QStringLiteral("NU_PIS_GUIA")).toInt64();
    v.DT_ADMISSAO_VINCULO = Campo(QStringLiteral("DT_ADMISSAO_GUIA")).toDate();
    v.NU_CATEGORIA = qint16(Campo(QStringLiteral("NU_CATEGORIA_GUIA")).toInt());
    v.DT_OPCAO = Campo(QStringLiteral("DT_OPCAO")).toDate();
    v.DT_MOVIMENTACAO_VINCULO = Campo(QStringLiteral("DT_MOVIMENTACAO")).toDate();
    v.CO_MOVIMENTACAO = Campo(QStringLiteral("CO_MOVIMENTACAO_GUIA")).toString().trimmed();
    v.IC_AVISO_PREVIO = qint16(Campo(QStringLiteral("IC_AVISO_PREVIO")).toInt());
    v.NU_TIPO_INSO_TMDR = qint16(Campo(QStringLiteral("NU_TIPO_INSO_TMDR_GUIA")).toInt());
    v.NU_INSCRICAO_TMDR = TextoParaInteiro64(Campo(QStringLiteral("NU_INSCRICAO_TMDR_GUIA")).toString());
    r.DT_DISSIDIO = Campo(QStringLiteral("DT_DISSIDIO")).toDate();
    r.VR_REMUNERACAO_ANTERIOR_RSCSO = Campo(QStringLiteral("VR_REMUNERACAO_ANTERIOR_RSCSO")).toMoney();
    r.VR_REMUNERACAO_RESCISAO = Campo(QStringLiteral("VR_REMUNERACAO_RESCISAO")).toMoney();
    r.VR_AVISO_PREVIO = Campo(QStringLiteral("VR_AVISO_PREVIO")).toMoney();
    r.VR_SALDO_RESCISORIO = Campo(QStringLiteral("VR_MULTA_RESCISORIA")).toMoney();
    // Fills all twenty amounts through their member pointers, in kValores order.
    for (const Valor &val : kValores)
        r.*(val.campo) = Campo(QLatin1String(val.coluna)).toMoney();
}

// Matches on the employer's inscription type and number, the category and the admission date from
// the link, and on the PIS from the worker's text. Only guides that have both a payment date and a
// processing date are found. A non-numeric PIS returns true without querying, and the current
// dataset is left as it was.
bool TGuiaTrabalhador::LocalizarGuiaProcessada()
{
    const TVinculo &v = *m_vinculo;
    const auto pis = ConverterInteiro64(m_trabalhador->NU_PIS.trimmed());
    if (!pis)
        return true;  // nothing can match a PIS that is not a number
    const QString sql = SqlSelect + SqlFrom
        + QStringLiteral("JOIN SFGTBG08_GUIA_TOTALIZADORA GUIAEMP ON GUIAEMP.CO_BARRAS = GUIATRA.CO_BARRAS "
                         "WHERE GUIAEMP.NU_TIPO_INSCRICAO_GUIA = ")
        + QString::number(v.NU_TIPO_INSO_EMPRA) + QStringLiteral(" AND GUIAEMP.NU_INSCRICAO_GUIA = ")
        + QString::number(v.NU_INSCRICAO) + QStringLiteral(" AND GUIATRA.NU_PIS_GUIA = ") + QString::number(*pis)
        + QStringLiteral(" AND GUIATRA.NU_CATEGORIA_GUIA = ") + QString::number(v.NU_CATEGORIA)
        + QStringLiteral(" AND GUIATRA.DT_ADMISSAO_GUIA = ") + SqlData(v.DT_ADMISSAO_VINCULO)
        + QStringLiteral(" AND GUIAEMP.DT_QUITACAO IS NOT NULL AND GUIAEMP.DT_PROCESSAMENTO IS NOT NULL");
    try {
        AtribuirDataSet(Banco()->Abrir(sql));
        IrPrimeiro();
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

// colunaOrdem is appended unquoted, so it must pass OrdemSegura. Each key is matched against PIS
// cast to CHAR(11), admission cast to CHAR(10) and category cast to CHAR(1), concatenated. So
// every entry in chaves must be that 22-character text exactly as the database renders those
// casts.
bool TGuiaTrabalhador::ListarLinhas(const QStringList &chaves, const QString &colunaOrdem)
{
    if (!colunaOrdem.isEmpty() && !OrdemSegura(colunaOrdem))
        return false;
    const QString base = SqlSelect + SqlFrom
        + QStringLiteral("JOIN SFGTBG08_GUIA_TOTALIZADORA GUIAEMP ON GUIAEMP.CO_BARRAS = GUIATRA.CO_BARRAS "
                         "WHERE GUIATRA.CO_BARRAS = ")
        + SqlTexto(CodigoBarras);
    const QString chaveTexto = QStringLiteral(" AND CAST(GUIATRA.NU_PIS_GUIA AS CHAR(11)) || "
                                              "CAST(GUIATRA.DT_ADMISSAO_GUIA AS CHAR(10)) || "
                                              "CAST(GUIATRA.NU_CATEGORIA_GUIA AS CHAR(1)) IN (");
    QString sql;
    if (chaves.isEmpty()) {
        sql = base;
    } else {
        // IN lists of at most three keys, joined by UNION (which also drops repeats)
        QStringList partes;
        // For example, seven keys give three parts with 3, 3 and 1 keys (i = 0, 3, 6).
        for (qsizetype i = 0; i < chaves.size(); i += 3) {
            QStringList lote;
            for (qsizetype k = i; k < qMin(i + 3, chaves.size()); ++k)
                lote << SqlTexto(chaves[k]);
            partes << base + chaveTexto + lote.join(QStringLiteral(", ")) + QLatin1Char(')');
        }
        sql = partes.join(QStringLiteral(" UNION "));
    }
    // Exactly one key gives a single SELECT, so ORDER BY can use the GUIATRA alias. No keys or
    // several keys go through a derived table, which is ordered by the bare column name.
    if (!colunaOrdem.isEmpty()) {
        if (chaves.size() == 1)
            sql += QStringLiteral(" ORDER BY GUIATRA.") + colunaOrdem;
        else
            sql = QStringLiteral("SELECT * FROM (") + sql + QStringLiteral(") ORDER BY ") + colunaOrdem;
    }
    try {
        AtribuirDataSet(Banco()->Abrir(sql));
        IrPrimeiro();
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

// The PIS must be non-blank digits, because SqlDigitos turns blank into NULL and that is rejected
// here. The same chave condition is used for the existence check and for the UPDATE.
bool TGuiaTrabalhador::Gravar()
{
    const TTrabalhador &t = *m_trabalhador;
    const TVinculo &v = *m_vinculo;
    const TRescisao &r = *m_rescisao;
    QString pis;
    if (!SqlDigitos(t.NU_PIS, pis) || pis == QLatin1String("NULL"))
        return false;
    // Joined, never substituted twice: the code comes from a bank file.
    const QString chave = QStringLiteral("CO_BARRAS = ") + SqlTexto(CodigoBarras) + QStringLiteral(" AND NU_PIS_GUIA = ")
        + pis + QStringLiteral(" AND DT_ADMISSAO_GUIA = ") + SqlData(v.DT_ADMISSAO_VINCULO)
        + QStringLiteral(" AND NU_CATEGORIA_GUIA = ") + QString::number(v.NU_CATEGORIA);
    try {
        const bool existe = Banco()->Abrir(QStringLiteral("SELECT CO_BARRAS FROM SFGTBG09_GUIA_INDIVIDUAL WHERE ") + chave)
                                ->rowCount()
            > 0;
        // This is checked after the existence query: a blank code returns true with nothing
        // written.
        if (CodigoBarras.trimmed().isEmpty())
            return true;
        // Values in table order, the initial columns first, with the twenty amounts appended
        // below; the UPDATE pairs them with columns by index i.
        QStringList valores = {
            SqlTexto(CodigoBarras), pis, SqlData(v.DT_ADMISSAO_VINCULO), QString::number(v.NU_CATEGORIA),
            SqlTexto(t.NO_EMPREGADO), SqlDataColuna(v.DT_OPCAO), SqlDataColuna(v.DT_MOVIMENTACAO_VINCULO),
            SqlTexto(v.CO_MOVIMENTACAO), QString::number(v.IC_AVISO_PREVIO), SqlDataColuna(r.DT_DISSIDIO),
            SqlDataColuna(t.DT_NASCIMENTO), SqlTexto(t.NU_CTPS), SqlTexto(t.NU_SERIE_CTPS),
            QString::number(v.NU_TIPO_INSO_TMDR), QString::number(v.NU_INSCRICAO_TMDR),
            FormatarDecimalPonto(r.VR_REMUNERACAO_ANTERIOR_RSCSO), FormatarDecimalPonto(r.VR_REMUNERACAO_RESCISAO),
            FormatarDecimalPonto(r.VR_AVISO_PREVIO), FormatarDecimalPonto(r.VR_SALDO_RESCISORIO),
        };
        for (const Valor &val : kValores)
            valores << FormatarDecimalPonto(r.*(val.campo));
        // INSERT with no column list, so it depends on the values matching the table's column
        // order.
        if (!existe) {
            Banco()->Executar(QStringLiteral("INSERT INTO SFGTBG09_GUIA_INDIVIDUAL VALUES (")
                              + valores.join(QStringLiteral(", ")) + QLatin1Char(')'));
        } else {
            QStringList sets;
            int i = 0;
            for (const char *c : kColunasIniciais)
                sets << QLatin1String(c) + QStringLiteral(" = ") + valores[i++];
            for (const Valor &val : kValores)
                sets << QLatin1String(val.coluna) + QStringLiteral(" = ") + valores[i++];
            Banco()->Executar(QStringLiteral("UPDATE SFGTBG09_GUIA_INDIVIDUAL SET ") + sets.join(QStringLiteral(", "))
                              + QStringLiteral(" WHERE ") + chave);
        }
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

// Requires a positive PIS and a non-blank code, otherwise it returns false. There is no existence
// check: it only ever inserts. The statement is prepared on the first call, or again when the
// stored one is no longer valid, and then reused.
bool TGuiaTrabalhador::Inserir()
{
    const TTrabalhador &t = *m_trabalhador;
    const TVinculo &v = *m_vinculo;
    const TRescisao &r = *m_rescisao;
    const std::optional<qint64> pis = ConverterInteiro64(t.NU_PIS.trimmed());
    if (!pis || *pis <= 0 || CodigoBarras.trimmed().isEmpty())
        return false;
    try {
        if (!m_insercao || !m_insercao->Valido()) {
            QStringList colunas, marcas;
            for (const char *c : kColunasIniciais)
                colunas << QLatin1String(c);
            for (const Valor &val : kValores)
                colunas << QLatin1String(val.coluna);
            // One placeholder per column, 19 + 20 = 39, in the order of the explicit column list.
            for (qsizetype i = 0; i < colunas.size(); ++i)
                marcas << QStringLiteral("?");
            m_insercao = Banco()->Preparar(QStringLiteral("INSERT INTO SFGTBG09_GUIA_INDIVIDUAL (") + colunas.join(QStringLiteral(", "))
                                           + QStringLiteral(") VALUES (") + marcas.join(QStringLiteral(", ")) + QLatin1Char(')'));
        }
        // Amounts are written as they are, zeros included, as Gravar writes them.
        std::vector<ValorParametro> valores = {
            CodigoBarras, *pis, v.DT_ADMISSAO_VINCULO, qint64(v.NU_CATEGORIA), ParamTexto(t.NO_EMPREGADO),
            ParamDataColuna(v.DT_OPCAO), ParamDataColuna(v.DT_MOVIMENTACAO_VINCULO), ParamTexto(v.CO_MOVIMENTACAO),
            qint64(v.IC_AVISO_PREVIO), ParamDataColuna(r.DT_DISSIDIO), ParamDataColuna(t.DT_NASCIMENTO),
            ParamTexto(t.NU_CTPS), ParamTexto(t.NU_SERIE_CTPS), qint64(v.NU_TIPO_INSO_TMDR), v.NU_INSCRICAO_TMDR,
            r.VR_REMUNERACAO_ANTERIOR_RSCSO, r.VR_REMUNERACAO_RESCISAO, r.VR_AVISO_PREVIO, r.VR_SALDO_RESCISORIO,
        };
        for (const Valor &val : kValores)
            valores.push_back(r.*(val.campo));
        m_insercao->Executar(valores);
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

} // namespace tolv
