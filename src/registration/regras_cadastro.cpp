/*
 * Builds SQL text for the registration objects and runs small existence lookups on top of it.
 * SqlInsert and SqlUpdate join finished literals in list order. InsercaoPreparada keeps one
 * prepared INSERT and rebuilds it only when the connection or the column list changes. ExisteLinha
 * and CodigoNumericoExiste answer with a single query.
 */
#include "regras_cadastro.h"

#include "core/formatos.h"
#include "core/sql_literais.h"

namespace tolv {

QString SqlNumeroOuNulo(const QString &texto)
{
    if (EstaVazio(texto))
        return QStringLiteral("Null");
    return SqlNumeroTexto(texto);
}

QString SqlTextoSempre(const QString &texto)
{
    // Each apostrophe is doubled: O'Neil becomes 'O''Neil', and an empty text gives ''.
    return QLatin1Char('\'') + QString(texto).replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
}

QString SqlConsulta(const QString &campo, const QString &tabela, const QString &condicao)
{
    return QStringLiteral("SELECT %1 FROM %2  WHERE %3 ").arg(campo, tabela, condicao);
}

QString SqlInsert(const QString &tabela, const ValoresSql &valores)
{
    QStringList colunas, literais;
    // Columns and literals keep the list's order, so pair i lands at position i of both parts.
    for (const auto &[coluna, valor] : valores) {
        colunas << coluna;
        literais << valor;
    }
    return QStringLiteral("INSERT INTO ") + tabela + QStringLiteral(" (") + colunas.join(QStringLiteral(", "))
           + QStringLiteral(") VALUES (") + literais.join(QStringLiteral(", ")) + QLatin1Char(')');
}

QString SqlUpdate(const QString &tabela, const ValoresSql &valores, const QString &condicao)
{
    QStringList atribuicoes;
    for (const auto &[coluna, valor] : valores)
        atribuicoes << coluna + QStringLiteral(" = ") + valor;
    return QStringLiteral("UPDATE ") + tabela + QStringLiteral(" SET ") + atribuicoes.join(QStringLiteral(", "))
           + QStringLiteral(" WHERE ") + condicao;
}

void InsercaoPreparada::Executar(TDBUtils &banco, const ParametrosSql &valores)
{
    QStringList colunas;
    std::vector<ValorParametro> parametros;
    parametros.reserve(size_t(valores.size()));
    for (const auto &[coluna, valor] : valores) {
        colunas << coluna;
        parametros.push_back(valor);
    }
    // Prepared again when there is no command, the command reports itself invalid, the connection
    // differs, or the column names or their order differ from the last run. Otherwise the same
    // statement runs with the new values.
    if (!m_comando || !m_comando->Valido() || m_banco != &banco || colunas != m_colunas) {
        m_comando.reset();
        m_comando = banco.Preparar(QStringLiteral("INSERT INTO ") + m_tabela + QStringLiteral(" (")
                                   + colunas.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (")
                                   + QStringList(colunas.size(), QStringLiteral("?")).join(QStringLiteral(", "))
                                   + QLatin1Char(')'));
        m_banco = &banco;
        m_colunas = colunas;
    }
    m_comando->Executar(parametros);
}

void SemLinhas(TNegocio &objeto)
{
    // An empty result set followed by Limpar leaves no current row and blank fields.
    objeto.AtribuirDataSet(std::make_unique<ResultSet>());
    objeto.Limpar();
}

ChaveVinculo ChaveDaLinha(const TNegocio &objeto)
{
    const auto campo = [&objeto](const char *coluna) { return objeto.Campo(QLatin1String(coluna)); };
    return {campo("NU_TIPO_INSO_EMPRA").toInt(), campo("NU_INSCRICAO").toInt64(), campo("NU_PIS").toInt64(),
            campo("NU_CATEGORIA").toInt(), campo("DT_ADMISSAO_VINCULO").toDate()};
}

bool ExisteLinha(TDBUtils &banco, const QString &sql) { return banco.Abrir(sql)->rowCount() > 0; }

bool CodigoNumericoExiste(TDBUtils &banco, const QString &coluna, const QString &tabela, const QString &codigo,
                          qint64 maximo)
{
    // Checked before querying because the value enters the SQL as a bare number: "12A", or 40000
    // against kMaximoSmallint, returns false without reaching the database.
    if (codigo.isEmpty() || !EhNumerico(codigo))
        return false;
    const auto valor = ConverterInteiro64(codigo);
    if (!valor || *valor > maximo)
        return false;
    return ExisteLinha(banco, SqlConsulta(coluna, tabela, coluna + QStringLiteral(" = ") + QString::number(*valor)));
}

QString JuncaoVinculo(const QString &a, const QString &b)
{
    // %1 and %2 are the two aliases: ("v", "r") gives v.NU_PIS = r.NU_PIS, and likewise for each
    // of the five key columns.
    return QStringLiteral("%1.NU_TIPO_INSO_EMPRA = %2.NU_TIPO_INSO_EMPRA AND %1.NU_INSCRICAO = %2.NU_INSCRICAO "
                          "AND %1.NU_PIS = %2.NU_PIS AND %1.NU_CATEGORIA = %2.NU_CATEGORIA "
                          "AND %1.DT_ADMISSAO_VINCULO = %2.DT_ADMISSAO_VINCULO")
        .arg(a, b);
}

} // namespace tolv
