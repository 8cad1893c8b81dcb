/*
 * Builds read-only queries over the employer guide table (SFGTBG08) and its worker lines
 * (SFGTBG09) and turns the rows into plain structs. Each query is assembled from small helpers:
 * SomaValores adds the summed VALOR_TOTAL column, CondicaoTipo and Onde build the WHERE clause,
 * and Consultar turns any std::exception from opening or reading into an empty optional, which
 * callers read as a database failure. LerTrabalhadores is shared by the two worker-line queries.
 * BuscarGuiaProcessada instead uses a TGuiaTrabalhador: it fills the link key, locates the line,
 * and hands the loaded object to the caller.
 */
#include "consulta_guias.h"

#include "core/db_utils.h"
#include "core/formatos.h"
#include "core/result_set.h"
#include "core/sql_literais.h"
#include "guia_trabalhador.h"
#include "registration/trabalhador.h"
#include "registration/vinculo.h"

#include <QRegularExpression>
#include <QStringList>

namespace tolv {

namespace {

// The twenty amount columns of SFGTBG09 that SomaValores adds into VALOR_TOTAL; a column left out
// of this list is left out of every total.
const char *const kValores[] = {
    "VR_DEPOSITO_ANTERIOR_RESCISAO", "VR_JAM_ANTERIOR_RESCISAO", "VR_MULTA_ANTERIOR_RESCISAO",
    "VR_CNTRO_ANTERIOR_RESCISAO", "VR_MULTA_CNTRO_ANTERIOR_RSCSO", "VR_DEPOSITO_RESCISAO", "VR_JAM_RESCISAO",
    "VR_MULTA_RESCISAO", "VR_CNTRO_RESCISAO", "VR_MULTA_CNTRO_RESCISAO", "VR_DEPOSITO_AVISO_PREVIO",
    "VR_JAM_AVISO_PREVIO", "VR_MULTA_AVISO_PREVIO", "VR_CNTRO_AVISO_PREVIO", "VR_MULTA_CNTRO_AVISO_PREVIO",
    "VR_DEPOSITO_MULTA_RESCISORIA", "VR_JAM_MULTA_RESCISORIA", "VR_MULTA_MULTA_RESCISORIA",
    "VR_CNTRO_MULTA_RESCISORIA", "VR_MULTA_CNTRO_MULTA_RESCISORIA",
};

// The sum of the twenty amounts of the lines, a NULL counting as 0.
QString SomaValores()
{
    // Each term is wrapped in COALESCE so that one NULL amount gives 0 instead of making the whole
    // row's sum NULL; the outer COALESCE turns a SUM with no values into 0.
    QStringList termos;
    for (const char *c : kValores)
        termos << QStringLiteral("COALESCE(GUIATRA.%1, 0)").arg(QLatin1String(c));
    return QStringLiteral("COALESCE(SUM(") + termos.join(QStringLiteral(" + ")) + QStringLiteral("), 0) AS VALOR_TOTAL");
}

// Todas yields an empty condition, which Onde drops, so that kind adds no filter at all.
QString CondicaoTipo(TipoConsultaGuia tipo)
{
    switch (tipo) {
    case TipoConsultaGuia::Processadas:
        return QStringLiteral("GUIAEMP.DT_PROCESSAMENTO IS NOT NULL");
    case TipoConsultaGuia::Informativas:
        return QStringLiteral("GUIAEMP.DT_PROCESSAMENTO IS NULL");
    case TipoConsultaGuia::Todas:
        break;
    }
    return {};
}

// Drops empty conditions and joins the rest with AND; with none left it returns empty, so no bare
// WHERE is emitted. Example: {"", "GUIATRA.NU_PIS_GUIA = 5"} gives " WHERE GUIATRA.NU_PIS_GUIA =
// 5".
QString Onde(const QStringList &condicoes)
{
    QStringList c;
    for (const QString &x : condicoes)
        if (!x.isEmpty())
            c << x;
    return c.isEmpty() ? QString() : QStringLiteral(" WHERE ") + c.join(QStringLiteral(" AND "));
}

// Wraps the result of f in an optional; only std::exception is caught and becomes nullopt, so
// other exception types still propagate.
template <class F>
auto Consultar(F &&f) -> std::optional<decltype(f())>
{
    try {
        return f();
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

// Reads every row from first to eof. Only ListarTrabalhadoresGuia selects VALOR_TOTAL;
// LocalizarLinhasPis passes false, so ValorTotal keeps its default.
std::vector<TrabalhadorGuia> LerTrabalhadores(ResultSet &rs, bool comValor)
{
    std::vector<TrabalhadorGuia> out;
    for (rs.first(); !rs.eof(); rs.next()) {
        TrabalhadorGuia t;
        t.Pis = rs.field(QStringLiteral("NU_PIS_GUIA")).toInt64();
        t.Nome = rs.field(QStringLiteral("NO_EMPREGADO")).toString().trimmed();
        t.Admissao = rs.field(QStringLiteral("DT_ADMISSAO_GUIA")).toDate();
        t.Categoria = rs.field(QStringLiteral("NU_CATEGORIA_GUIA")).toInt();
        t.CodigoBarras = rs.field(QStringLiteral("CO_BARRAS")).toString().trimmed();
        if (comValor)
            t.ValorTotal = rs.field(QStringLiteral("VALOR_TOTAL")).toMoney();
        out.push_back(std::move(t));
    }
    return out;
}

} // namespace

// Todas maps to the empty string, which is why TipoConsultaGuiaDoNome maps blank text back to
// Todas.
QString NomeTipoConsultaGuia(TipoConsultaGuia tipo)
{
    switch (tipo) {
    case TipoConsultaGuia::Processadas:
        return QStringLiteral("Processadas");
    case TipoConsultaGuia::Informativas:
        return QStringLiteral("Informativas");
    case TipoConsultaGuia::Todas:
        break;
    }
    return {};
}

// The text is trimmed and compared without case: "  processadas " gives Processadas, and "" or "
// " gives Todas.
std::optional<TipoConsultaGuia> TipoConsultaGuiaDoNome(const QString &nome)
{
    for (TipoConsultaGuia t : {TipoConsultaGuia::Todas, TipoConsultaGuia::Processadas, TipoConsultaGuia::Informativas})
        if (NomeTipoConsultaGuia(t).compare(nome.trimmed(), Qt::CaseInsensitive) == 0)
            return t;
    return std::nullopt;
}

// The LEFT JOIN keeps guides that have no lines, and GROUP BY gives one row per guide with its
// lines summed. With pis > 0, the condition on GUIATRA is applied before grouping, so only guides
// with that worker's line remain and VALOR_TOTAL sums only that worker's lines, not the whole
// guide.
std::optional<std::vector<GuiaConsultada>> ListarGuias(TDBUtils &banco, TipoConsultaGuia tipo, qint64 pis)
{
    const QString sql = QStringLiteral("SELECT GUIAEMP.CO_BARRAS, GUIAEMP.NU_TIPO_INSCRICAO_GUIA, GUIAEMP.NU_INSCRICAO_GUIA, "
                                       "GUIAEMP.NO_RAZAO_SOCIAL, GUIAEMP.DT_QUITACAO, GUIAEMP.DT_RECOLHIMENTO, ")
        + SomaValores()
        + QStringLiteral(" FROM SFGTBG08_GUIA_TOTALIZADORA GUIAEMP LEFT JOIN SFGTBG09_GUIA_INDIVIDUAL GUIATRA "
                         "ON GUIATRA.CO_BARRAS = GUIAEMP.CO_BARRAS")
        + Onde({CondicaoTipo(tipo),
                pis > 0 ? QStringLiteral("GUIATRA.NU_PIS_GUIA = ") + QString::number(pis) : QString()})
        + QStringLiteral(" GROUP BY GUIAEMP.CO_BARRAS, GUIAEMP.NU_TIPO_INSCRICAO_GUIA, GUIAEMP.NU_INSCRICAO_GUIA, "
                         "GUIAEMP.NO_RAZAO_SOCIAL, GUIAEMP.DT_QUITACAO, GUIAEMP.DT_RECOLHIMENTO "
                         "ORDER BY GUIAEMP.NO_RAZAO_SOCIAL");
    return Consultar([&] {
        const auto rs = banco.Abrir(sql);
        std::vector<GuiaConsultada> out;
        for (rs->first(); !rs->eof(); rs->next()) {
            GuiaConsultada g;
            g.CodigoBarras = rs->field(QStringLiteral("CO_BARRAS")).toString().trimmed();
            g.TipoInscricao = rs->field(QStringLiteral("NU_TIPO_INSCRICAO_GUIA")).toInt();
            g.Inscricao = rs->field(QStringLiteral("NU_INSCRICAO_GUIA")).toInt64();
            g.RazaoSocial = rs->field(QStringLiteral("NO_RAZAO_SOCIAL")).toString().trimmed();
            g.DataQuitacao = rs->field(QStringLiteral("DT_QUITACAO")).toDate();
            g.DataRecolhimento = rs->field(QStringLiteral("DT_RECOLHIMENTO")).toDate();
            g.ValorTotal = rs->field(QStringLiteral("VALOR_TOTAL")).toMoney();
            out.push_back(std::move(g));
        }
        return out;
    });
}

// Grouping on the five selected columns merges lines of one guide that share PIS, name, admission
// and category into one entry whose amounts are summed.
std::optional<std::vector<TrabalhadorGuia>> ListarTrabalhadoresGuia(TDBUtils &banco, const QString &codigoBarras)
{
    const QString sql = QStringLiteral("SELECT GUIATRA.NU_PIS_GUIA, GUIATRA.NO_EMPREGADO, GUIATRA.DT_ADMISSAO_GUIA, "
                                       "GUIATRA.NU_CATEGORIA_GUIA, GUIATRA.CO_BARRAS, ")
        + SomaValores()
        + QStringLiteral(" FROM SFGTBG09_GUIA_INDIVIDUAL GUIATRA WHERE GUIATRA.CO_BARRAS = ") + SqlTexto(codigoBarras)
        + QStringLiteral(" GROUP BY GUIATRA.NU_PIS_GUIA, GUIATRA.NO_EMPREGADO, GUIATRA.DT_ADMISSAO_GUIA, "
                         "GUIATRA.NU_CATEGORIA_GUIA, GUIATRA.CO_BARRAS ORDER BY GUIATRA.NO_EMPREGADO");
    return Consultar([&] { return LerTrabalhadores(*banco.Abrir(sql), true); });
}

// A non-positive PIS returns an empty list, not nothing, and issues no query. The WHERE condition
// on GUIATRA removes the LEFT JOIN's rows that have no line, so only guides with that worker
// appear.
std::optional<std::vector<TrabalhadorGuia>> LocalizarLinhasPis(TDBUtils &banco, TipoConsultaGuia tipo, qint64 pis)
{
    if (pis <= 0)
        return std::vector<TrabalhadorGuia>{};
    const QString sql = QStringLiteral("SELECT GUIATRA.NU_PIS_GUIA, GUIATRA.NO_EMPREGADO, GUIATRA.DT_ADMISSAO_GUIA, "
                                       "GUIATRA.NU_CATEGORIA_GUIA, GUIATRA.CO_BARRAS "
                                       "FROM SFGTBG08_GUIA_TOTALIZADORA GUIAEMP LEFT JOIN SFGTBG09_GUIA_INDIVIDUAL GUIATRA "
                                       "ON GUIATRA.CO_BARRAS = GUIAEMP.CO_BARRAS")
        + Onde({QStringLiteral("GUIATRA.NU_PIS_GUIA = ") + QString::number(pis), CondicaoTipo(tipo)})
        + QStringLiteral(" GROUP BY GUIATRA.NU_PIS_GUIA, GUIATRA.NO_EMPREGADO, GUIATRA.DT_ADMISSAO_GUIA, "
                         "GUIATRA.NU_CATEGORIA_GUIA, GUIATRA.CO_BARRAS");
    return Consultar([&] { return LerTrabalhadores(*banco.Abrir(sql), false); });
}

// Accepts 1 to 11 plain digits or the full mask 3.5.2-1. For example, "123.45678.90-1" gives
// 12345678901, while "12-3" fails the pattern and "000" gives 0 and is rejected below.
std::optional<qint64> PisDigitado(const QString &texto)
{
    // plain digits, or the digits in the PIS mask's places
    static const QRegularExpression forma(QStringLiteral("^(\\d{1,11}|\\d{3}\\.\\d{5}\\.\\d{2}-\\d)$"));
    const QString t = texto.trimmed();
    if (!forma.match(t).hasMatch())
        return std::nullopt;
    const qint64 n = ExtrairDigitos(t).toLongLong();
    if (n <= 0)
        return std::nullopt;
    return n;
}

// The link key goes on the line's TVinculo, and the PIS also goes as text on its TTrabalhador,
// because LocalizarGuiaProcessada reads the PIS from there. A false return means the query threw,
// which is reported as ErroBanco with "0144".
GuiaProcessadaVinculo BuscarGuiaProcessada(TDBUtils &banco, const ChaveVinculo &chave)
{
    GuiaProcessadaVinculo r;
    auto linha = std::make_unique<TGuiaTrabalhador>(&banco);
    TVinculo &v = linha->Vinculo();
    v.NU_TIPO_INSO_EMPRA = qint16(chave.TipoInscricao);
    v.NU_INSCRICAO = chave.Inscricao;
    v.NU_PIS = chave.Pis;
    v.NU_CATEGORIA = qint16(chave.Categoria);
    v.DT_ADMISSAO_VINCULO = chave.Admissao;
    linha->Trabalhador().NU_PIS = QString::number(chave.Pis);
    if (!linha->LocalizarGuiaProcessada()) {
        r.Situacao = GuiaProcessadaVinculo::ErroBanco;
        r.Codigo = QStringLiteral("0144");
        return r;
    }
    // the query succeeding says nothing: only a row is a guide line
    if (linha->QuantidadeRegistros() == 0) {
        r.Situacao = GuiaProcessadaVinculo::SemGuia;
        r.Codigo = QStringLiteral("0434");
        return r;
    }
    r.Situacao = GuiaProcessadaVinculo::Encontrada;
    // Ownership of the line, with its dataset on the first row, moves into the result.
    r.Linha = std::move(linha);
    return r;
}

} // namespace tolv
