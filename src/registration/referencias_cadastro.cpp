/*
 * Answers the registration rules' reference-code questions in one of two modes chosen by
 * m_carregada. Before Carregar, each question is its own query; after it, each question is a
 * lookup in sets read once. Text keys lose their trailing blanks, and multi-column keys are joined
 * with QChar(0), so memory compares as the database does. The simplified index and the category
 * rates fill lazily, per edital or per category, into maps that Carregar empties.
 * ConsultaReferencias gives an object either a borrowed cache or its own instance, rebuilt when
 * the connection changes.
 */
#include "referencias_cadastro.h"

#include "calculation/indice_simplificado.h"
#include "core/formatos.h"
#include "core/sql_literais.h"
#include "regras_cadastro.h"

namespace tolv {

namespace {

// What the database compares: trailing blanks do not count.
QString Chave(const QString &texto)
{
    // Only trailing blanks are cut: "SP  " gives "SP", " SP" stays as it is, and all blanks give
    // an empty text.
    qsizetype n = texto.size();
    while (n > 0 && texto.at(n - 1) == QLatin1Char(' '))
        --n;
    return texto.left(n);
}

// A numeric code given as text, as the column can hold it; none otherwise.
std::optional<qint64> Codigo(const QString &codigo, qint64 maximo)
{
    // Uses the same tests as CodigoNumericoExiste so both modes agree: non-digits, a failed
    // conversion or a value above `maximo` mean absent. For example, "40000" against
    // kMaximoSmallint is absent.
    if (codigo.isEmpty() || !EhNumerico(codigo))
        return std::nullopt;
    const auto valor = ConverterInteiro64(codigo);
    if (!valor || *valor > maximo)
        return std::nullopt;
    return valor;
}

QSet<qint64> Numeros(TDBUtils &banco, const QString &coluna, const QString &tabela)
{
    QSet<qint64> valores;
    const auto rs = banco.Abrir(QStringLiteral("SELECT %1 FROM %2").arg(coluna, tabela));
    // Reserved from the row count, so the set is sized once for the whole table.
    valores.reserve(rs->rowCount());
    for (rs->first(); !rs->eof(); rs->next())
        if (!rs->field(0).isNull())
            valores.insert(rs->field(0).toInt64());
    return valores;
}

QSet<QString> Textos(TDBUtils &banco, const QString &colunas, const QString &tabela)
{
    QSet<QString> valores;
    const auto rs = banco.Abrir(QStringLiteral("SELECT %1 FROM %2").arg(colunas, tabela));
    valores.reserve(rs->rowCount());
    const int n = int(rs->columns().size());
    for (rs->first(); !rs->eof(); rs->next()) {
        QStringList partes;
        for (int i = 0; i < n; ++i)
            partes << Chave(rs->field(i).toString());
        // Columns are joined with a NUL so neighbouring values cannot run together: ("A", "BC")
        // and ("AB", "C") give different keys.
        valores.insert(partes.join(QChar(0)));
    }
    return valores;
}

QString Combinacao(const QString &saque, const QString &movimentacao, int categoria)
{
    // Must build the key exactly as Textos would: trailing blanks cut, NUL separators, category in
    // decimal. ("01 ", "L", 1) gives "01", NUL, "L", NUL, "1".
    return Chave(saque) + QChar(0) + Chave(movimentacao) + QChar(0) + QString::number(categoria);
}

} // namespace

TReferenciasCadastro::TReferenciasCadastro(TDBUtils &banco) : m_banco(banco) {}

void TReferenciasCadastro::Carregar()
{
    // Set to unloaded while reading: if a query raises, the object stays in per-query mode instead
    // of answering from partly filled sets.
    m_carregada = false;
    m_cnae = Numeros(m_banco, QStringLiteral("NU_IBGE"), QStringLiteral("SFGTBT03_ATIVIDADE_CNAE_NIVEL_5"));
    m_fpas = Numeros(m_banco, QStringLiteral("NU_INSS"), QStringLiteral("SFGTBT01_FPAS"));
    m_grau = Numeros(m_banco, QStringLiteral("NU_GRAU_INSTRUCAO"), QStringLiteral("SFGTBT09_TIPO_GRAU_INSTRUCAO"));
    m_simples = Numeros(m_banco, QStringLiteral("NU_SIMPLES"), QStringLiteral("SFGTBT02_TIPO_OPCAO_SIMPLES"));
    m_categorias = Numeros(m_banco, QStringLiteral("NU_CATEGORIA"), QStringLiteral("SFGTBT04_CATEGORIA_EMPREGADO"));
    m_uf = Textos(m_banco, QStringLiteral("SG_UF"), QStringLiteral("SFGTBT08_UNIDADE_FEDERACAO"));
    m_cbo = Textos(m_banco, QStringLiteral("CO_CBO"), QStringLiteral("SFGTBT05_OCUPACAO_NIVEL_4"));
    m_movimentacao = Textos(m_banco, QStringLiteral("CO_MOVIMENTACAO"), QStringLiteral("SFGTBT07_TIPO_MOVIMENTACAO"));
    m_saque = Textos(m_banco, QStringLiteral("CO_SAQUE"), QStringLiteral("SFGTBT06_MOTIVO_SAQUE"));
    m_saqueCombinado.clear();
    // The combination table is read here rather than through Textos because its category column is
    // an integer; Combinacao then builds the same key the lookup builds.
    const auto rs = m_banco.Abrir(
        QStringLiteral("SELECT CO_SAQUE, CO_MOVIMENTACAO, NU_CATEGORIA FROM SFGTBT23_SAQUE_MVMNO_CATEGORIA"));
    for (rs->first(); !rs->eof(); rs->next())
        m_saqueCombinado.insert(Combinacao(rs->field(0).toString(), rs->field(1).toString(), rs->field(2).toInt()));
    // The lazy caches are emptied so that nothing read before this load is kept after it.
    m_simplificado.clear();
    m_aliquotas.clear();
    m_carregada = true;
}

bool TReferenciasCadastro::CnaeExiste(const QString &cnae)
{
    // Unloaded mode: every question is one query.
    if (!m_carregada)
        return CodigoNumericoExiste(m_banco, QStringLiteral("NU_IBGE"), QStringLiteral("SFGTBT03_ATIVIDADE_CNAE_NIVEL_5"),
                                    cnae, kMaximoInteger);
    const auto c = Codigo(cnae, kMaximoInteger);
    // Loaded mode: text that is not a number the column can hold is absent without any lookup.
    return c && m_cnae.contains(*c);
}

bool TReferenciasCadastro::FpasExiste(const QString &fpas)
{
    if (!m_carregada)
        return CodigoNumericoExiste(m_banco, QStringLiteral("NU_INSS"), QStringLiteral("SFGTBT01_FPAS"), fpas,
                                    kMaximoInteger);
    const auto c = Codigo(fpas, kMaximoInteger);
    return c && m_fpas.contains(*c);
}

bool TReferenciasCadastro::GrauInstrucaoExiste(const QString &grau)
{
    if (!m_carregada)
        return CodigoNumericoExiste(m_banco, QStringLiteral("NU_GRAU_INSTRUCAO"),
                                    QStringLiteral("SFGTBT09_TIPO_GRAU_INSTRUCAO"), grau, kMaximoSmallint);
    const auto c = Codigo(grau, kMaximoSmallint);
    return c && m_grau.contains(*c);
}

bool TReferenciasCadastro::SimplesExiste(int simples)
{
    if (!m_carregada)
        return ExisteLinha(m_banco, QStringLiteral("SELECT NU_SIMPLES FROM SFGTBT02_TIPO_OPCAO_SIMPLES WHERE NU_SIMPLES = ")
                                        + QString::number(simples));
    // Integer codes need no conversion; the set holds them as read.
    return m_simples.contains(simples);
}

bool TReferenciasCadastro::CategoriaExiste(int categoria)
{
    if (!m_carregada)
        return ExisteLinha(m_banco, QStringLiteral("SELECT NU_CATEGORIA FROM SFGTBT04_CATEGORIA_EMPREGADO "
                                                   "WHERE NU_CATEGORIA = %1")
                                        .arg(categoria));
    return m_categorias.contains(categoria);
}

bool TReferenciasCadastro::UfExiste(const QString &uf)
{
    if (!m_carregada)
        return ExisteLinha(m_banco, SqlConsulta(QStringLiteral("SG_UF"), QStringLiteral("SFGTBT08_UNIDADE_FEDERACAO"),
                                                QStringLiteral("SG_UF = ") + SqlTexto(uf)));
    // An empty code is absent. Otherwise the code is trimmed the same way as the stored keys
    // before the lookup.
    return !EstaVazio(uf) && m_uf.contains(Chave(uf));
}

bool TReferenciasCadastro::CboExiste(const QString &cbo)
{
    if (!m_carregada)
        return ExisteLinha(m_banco, SqlConsulta(QStringLiteral("CO_CBO"), QStringLiteral("SFGTBT05_OCUPACAO_NIVEL_4"),
                                                QStringLiteral("CO_CBO = ") + SqlTexto(cbo)));
    return !EstaVazio(cbo) && m_cbo.contains(Chave(cbo));
}

bool TReferenciasCadastro::MovimentacaoExiste(const QString &codigo)
{
    if (!m_carregada)
        return ExisteLinha(m_banco, SqlConsulta(QStringLiteral("CO_MOVIMENTACAO"),
                                                QStringLiteral("SFGTBT07_TIPO_MOVIMENTACAO"),
                                                QStringLiteral("CO_MOVIMENTACAO = ") + SqlTexto(codigo)));
    return !EstaVazio(codigo) && m_movimentacao.contains(Chave(codigo));
}

bool TReferenciasCadastro::SaqueExiste(const QString &codigo)
{
    if (!m_carregada)
        return ExisteLinha(m_banco, SqlConsulta(QStringLiteral("CO_SAQUE"), QStringLiteral("SFGTBT06_MOTIVO_SAQUE"),
                                                QStringLiteral("CO_SAQUE = ") + SqlTexto(codigo)));
    return !EstaVazio(codigo) && m_saque.contains(Chave(codigo));
}

bool TReferenciasCadastro::SaquePermitido(const QString &saque, const QString &movimentacao, int categoria)
{
    if (!m_carregada)
        return ExisteLinha(m_banco, QStringLiteral("SELECT CO_SAQUE FROM SFGTBT23_SAQUE_MVMNO_CATEGORIA "
                                                   "WHERE CO_SAQUE = %1 AND CO_MOVIMENTACAO = %2 AND NU_CATEGORIA = %3")
                                        .arg(SqlTexto(saque), SqlTexto(movimentacao), QString::number(categoria)));
    // Both codes must be non-empty, and the key is built the same way Carregar built it.
    return !EstaVazio(saque) && !EstaVazio(movimentacao)
           && m_saqueCombinado.contains(Combinacao(saque, movimentacao, categoria));
}

std::optional<LinhaSimplificado> TReferenciasCadastro::Simplificado(Date edital, Date competencia)
{
    if (!m_carregada)
        return LerIndiceSimplificado(m_banco, edital, competencia);
    auto it = m_simplificado.find(edital.serial());
    if (it == m_simplificado.end()) {
        // The first use of an edital reads all its rows at once, keyed by competence serial; later
        // competences of that edital come from memory. An edital with no rows is stored empty and
        // is not asked again.
        std::map<qint32, LinhaSimplificado> linhas;
        const auto rs = m_banco.Abrir(QStringLiteral("SELECT * FROM SFGTBT17_INDICE_SIMPLIFICADO "
                                                     "WHERE DT_EDITAL_SIMPLIFICADO = %1")
                                          .arg(SqlData(edital)));
        for (rs->first(); !rs->eof(); rs->next())
            linhas.emplace(rs->field(QStringLiteral("DT_COMPETENCIA_SIMPLIFICADO")).toDate().serial(),
                           LerLinhaSimplificado(*rs));
        it = m_simplificado.emplace(edital.serial(), std::move(linhas)).first;
    }
    const auto linha = it->second.find(competencia.serial());
    if (linha == it->second.end())
        return std::nullopt;
    return linha->second;
}

const std::vector<AliquotaCategoria> &TReferenciasCadastro::Aliquotas(int categoria)
{
    const auto it = m_aliquotas.find(categoria);
    // A cached entry counts only in loaded mode. Unloaded, every call queries and replaces the
    // entry's contents, so a reference taken earlier then sees the new rows.
    if (m_carregada && it != m_aliquotas.end())
        return it->second;
    std::vector<AliquotaCategoria> linhas;
    const auto rs = m_banco.Abrir(QStringLiteral("SELECT AA_COMPETENCIA_ALIQUOTA, MM_COMPETENCIA_ALIQUOTA, "
                                                 "PC_ALIQUOTA, VR_REMUNERACAO_MINIMA, VR_SALDO_RESCISORIO_MINIMO "
                                                 "FROM SFGTBT14_ALIQUOTA_CALCULO_DPSTO WHERE NU_CATEGORIA = %1 "
                                                 "ORDER BY AA_COMPETENCIA_ALIQUOTA DESC, MM_COMPETENCIA_ALIQUOTA DESC")
                                      .arg(categoria));
    for (rs->first(); !rs->eof(); rs->next())
        linhas.push_back({rs->field(0).toInt(), rs->field(1).toInt(), rs->field(2).toDouble(), rs->field(3).toMoney(),
                          rs->field(4).toMoney()});
    // Without the tables loaded the rows are asked again next time.
    return m_aliquotas[categoria] = std::move(linhas);
}

// Replaces the set with every stored PIS. It does not depend on Carregar or on m_carregada.
void TReferenciasCadastro::CarregarTrabalhadores() { m_trabalhadores = Numeros(m_banco, QStringLiteral("NU_PIS"), QStringLiteral("SFGTBG03_EMPREGADO")); }

TReferenciasCadastro &ConsultaReferencias::Obter(TDBUtils &banco) const
{
    // A borrowed cache wins; it is not owned, so its owner must outlive this object.
    if (m_emprestada)
        return *m_emprestada;
    // The object's own instance is created unloaded on first use, and created again when asked
    // with another connection.
    if (!m_propria || m_bancoPropria != &banco) {
        m_propria = std::make_unique<TReferenciasCadastro>(banco);
        m_bancoPropria = &banco;
    }
    return *m_propria;
}

} // namespace tolv
