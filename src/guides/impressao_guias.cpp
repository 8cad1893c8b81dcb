/*
 * Reads stored guides back from the database for listing and printing. SomaParcelasSql builds the
 * SQL sum of a line's twenty parcel columns, and ListarGuias embeds it in an aggregate query that
 * joins each guide header to its lines and turns each result row into a GuiaListada.
 * ListaParaImpressao then reduces that list to the print entries, while CodigosGuiasGravadas
 * separately reads every stored barcode into a set. Query failures are caught here and reported as
 * a flag or message code, not passed on as exceptions.
 */
#include "guides/impressao_guias.h"

#include "core/codigos.h"
#include "core/db_utils.h"
#include "core/result_set.h"

#include <QStringList>

namespace tolv {

QString SomaParcelasSql(const QString &alias)
{
    // Four parcels with five columns each give the twenty terms; each column name is a fixed
    // prefix followed by the parcel suffix.
    static const char *const kParcelas[] = {"ANTERIOR_RESCISAO", "RESCISAO", "AVISO_PREVIO", "MULTA_RESCISORIA"};
    QStringList termos;
    for (const char *p : kParcelas) {
        const QString parcela = QLatin1String(p);
        // the fine on the contribution of the month before is the one abbreviated column
        const QString multaCntro = parcela == QLatin1String("ANTERIOR_RESCISAO")
            ? QStringLiteral("VR_MULTA_CNTRO_ANTERIOR_RSCSO")
            : QStringLiteral("VR_MULTA_CNTRO_") + parcela;
        // For alias "L" and parcel RESCISAO this yields COALESCE(L.VR_DEPOSITO_RESCISAO, 0) and so
        // on; COALESCE keeps one NULL column from making the whole sum NULL.
        for (const QString &coluna : {QStringLiteral("VR_DEPOSITO_") + parcela, QStringLiteral("VR_JAM_") + parcela,
                                      QStringLiteral("VR_MULTA_") + parcela, QStringLiteral("VR_CNTRO_") + parcela,
                                      multaCntro})
            termos << QStringLiteral("COALESCE(%1.%2, 0)").arg(alias, coluna);
    }
    // The terms are joined with " + " into a single expression, so a caller can wrap it in SUM().
    return termos.join(QStringLiteral(" + "));
}

ResultadoListaGuias ListarGuias(TDBUtils &banco, SituacaoGuias situacao)
{
    ResultadoListaGuias r;
    // The LEFT JOIN keeps a guide that has no lines: COUNT(L.CO_BARRAS) is then 0, and the outer
    // COALESCE turns the NULL SUM into 0.
    QString sql = QStringLiteral(
                      "SELECT G.CO_BARRAS, G.NU_TIPO_INSCRICAO_GUIA, G.NU_INSCRICAO_GUIA, G.NO_RAZAO_SOCIAL, "
                      "G.DT_QUITACAO, G.DT_RECOLHIMENTO, G.DT_PROCESSAMENTO, "
                      "COALESCE(SUM(%1), 0) AS VALOR_TOTAL, COUNT(L.CO_BARRAS) AS QT_TRABALHADORES "
                      "FROM SFGTBG08_GUIA_TOTALIZADORA G "
                      "LEFT JOIN SFGTBG09_GUIA_INDIVIDUAL L ON L.CO_BARRAS = G.CO_BARRAS ")
                      .arg(SomaParcelasSql(QStringLiteral("L")));
    // Todas adds no WHERE clause, so every guide is listed.
    if (situacao == SituacaoGuias::Processadas)
        sql += QStringLiteral("WHERE G.DT_PROCESSAMENTO IS NOT NULL ");
    else if (situacao == SituacaoGuias::ParaPagamento)
        sql += QStringLiteral("WHERE G.DT_PROCESSAMENTO IS NULL ");
    // The GROUP BY names every non-aggregated selected column.
    sql += QStringLiteral("GROUP BY G.CO_BARRAS, G.NU_TIPO_INSCRICAO_GUIA, G.NU_INSCRICAO_GUIA, G.NO_RAZAO_SOCIAL, "
                          "G.DT_QUITACAO, G.DT_RECOLHIMENTO, G.DT_PROCESSAMENTO "
                          "ORDER BY G.NO_RAZAO_SOCIAL, G.CO_BARRAS");
    try {
        auto rs = banco.Abrir(sql);
        // The rowCount check keeps an empty result from being walked.
        for (rs->first(); rs->rowCount() > 0 && !rs->eof(); rs->next()) {
            GuiaListada g;
            // The code is trimmed of any blanks around it in the column.
            g.codigo = rs->field(QStringLiteral("CO_BARRAS")).toString().trimmed();
            g.tipoInscricao = rs->field(QStringLiteral("NU_TIPO_INSCRICAO_GUIA")).toInt();
            g.inscricao = rs->field(QStringLiteral("NU_INSCRICAO_GUIA")).toString();
            g.razaoSocial = rs->field(QStringLiteral("NO_RAZAO_SOCIAL")).toString();
            g.quitacao = rs->field(QStringLiteral("DT_QUITACAO")).toDate();
            g.recolhimento = rs->field(QStringLiteral("DT_RECOLHIMENTO")).toDate();
            g.processamento = rs->field(QStringLiteral("DT_PROCESSAMENTO")).toDate();
            g.total = rs->field(QStringLiteral("VALOR_TOTAL")).toMoney();
            g.trabalhadores = rs->field(QStringLiteral("QT_TRABALHADORES")).toInt();
            r.guias.push_back(std::move(g));
        }
        r.ok = true;
    } catch (const std::exception &) {
        // On any std::exception, ok stays false and r.guias keeps whatever rows were read before
        // the failure.
        r.codigoMensagem = codigos::ErroBanco;
    }
    return r;
}

bool CodigosGuiasGravadas(TDBUtils &banco, QSet<QString> &codigos)
{
    try {
        auto rs = banco.Abrir(QStringLiteral("SELECT CO_BARRAS FROM SFGTBG08_GUIA_TOTALIZADORA"));
        QSet<QString> lidos;
        // The codes are read into a local set first.
        lidos.reserve(rs->rowCount());
        for (rs->first(); rs->rowCount() > 0 && !rs->eof(); rs->next())
            lidos.insert(rs->field(0).toString().trimmed());
        // The set is moved into the caller's only after the whole read succeeds, so a failed query
        // leaves codigos untouched.
        codigos = std::move(lidos);
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

TListaDadoEmpresa ListaParaImpressao(const std::vector<GuiaListada> &guias)
{
    TListaDadoEmpresa lista;
    lista.reserve(qsizetype(guias.size()));
    for (const GuiaListada &g : guias)
        lista.push_back({g.codigo, g.total, g.trabalhadores});
    return lista;
}

} // namespace tolv
