#pragma once

#include "core/chave_vinculo.h"
#include "core/codigos.h"
#include "core/date.h"
#include "core/db_utils.h"
#include "core/negocio.h"

#include <QList>
#include <QStringList>
#include <memory>
#include <QPair>
#include <QString>
#include <QtGlobal>

// Small pieces shared by the registration objects: reference-code lookups, the
// literal forms of numbers kept as text, and the link key as SQL.

namespace tolv {

// A number kept as text, for an unquoted SQL value: "Null" when blank, its value
// otherwise. ENegocio when it is not an integer (callers check digits first).
QString SqlNumeroOuNulo(const QString &texto);
// Always in apostrophes, also when blank (columns that store '' rather than NULL).
QString SqlTextoSempre(const QString &texto);
// "SELECT campo FROM tabela  WHERE condicao " (the reference-table lookups).
QString SqlConsulta(const QString &campo, const QString &tabela, const QString &condicao);

// Column = value pairs of an INSERT or UPDATE; values are finished SQL literals.
using ValoresSql = QList<QPair<QString, QString>>;
QString SqlInsert(const QString &tabela, const ValoresSql &valores);
QString SqlUpdate(const QString &tabela, const ValoresSql &valores, const QString &condicao);

// Column = value pairs of an INSERT bound as parameters (the Param builders of
// sql_literais, the counterparts of the literal builders).
using ParametrosSql = QList<QPair<QString, ValorParametro>>;

// An INSERT of one table prepared on its first run and kept for the owner's life:
// a load writing a row per file line parses it once. Prepared again when the
// connection or the columns change.
class InsercaoPreparada {
public:
    explicit InsercaoPreparada(QString tabela) : m_tabela(std::move(tabela)) {}
    InsercaoPreparada(const InsercaoPreparada &outra) : m_tabela(outra.m_tabela) {}
    InsercaoPreparada &operator=(const InsercaoPreparada &) = delete;

    // Database errors raise.
    void Executar(TDBUtils &banco, const ParametrosSql &valores);

private:
    QString m_tabela;
    QStringList m_colunas;
    TDBUtils *m_banco = nullptr;
    std::unique_ptr<ComandoPreparado> m_comando;
};

// Leaves the object without rows and with empty fields: the answer to a key that
// cannot match (an inscription or PIS that is not a number), without a query.
void SemLinhas(TNegocio &objeto);

// What a caller already knows of a row an insert would otherwise look for (a
// load that read the stored keys once): Consultar asks the database.
enum class Existencia { Consultar, Existe, NaoExiste };

// Whether the query returns at least one row.
bool ExisteLinha(TDBUtils &banco, const QString &sql);

// Largest values of the integer column types reference codes are kept in.
inline constexpr qint64 kMaximoSmallint = 32767;
inline constexpr qint64 kMaximoInteger = 2147483647;
// Whether a code kept in a numeric column of a reference table is there. A text that
// is not all digits, or whose value the column cannot hold, is known absent without
// asking the database (asking would fail on the conversion). Database failures raise.
bool CodigoNumericoExiste(TDBUtils &banco, const QString &coluna, const QString &tabela, const QString &codigo,
                          qint64 maximo);

// Runs `f`; a failure it raises sets "0144" and is raised again, for the operations
// whose caller's transaction must roll back. Otherwise f's result.
template <class F>
auto RepassarFalhaBanco(QString &codigoMensagem, F &&f) -> decltype(f())
{
    try {
        return f();
    } catch (const std::exception &) {
        codigoMensagem = codigos::ErroBanco;
        throw;
    }
}

// A rule's reference lookup: runs `existe`; not found sets `codigoAusente`, a
// database failure "0144". True when found.
template <class F>
bool ConsultarReferencia(QString &codigoMensagem, const QString &codigoAusente, F &&existe)
{
    bool achou = false;
    if (CapturarFalhaBanco(codigoMensagem, [&] { achou = existe(); }) && !achou)
        codigoMensagem = codigoAusente;
    return achou;
}

// A date is set when it is not DataNula (day 0, a NULL column, counts as set).
inline bool DataDefinida(Date d) { return !d.isNull(); }
// Both dates set and a before b: comparisons with a missing date never fail a rule.
inline bool Antes(Date a, Date b) { return DataDefinida(a) && DataDefinida(b) && a < b; }

// The link key of an object that keeps it as its five key columns (a link, its
// termination data, a complement line), and back.
template <class T>
ChaveVinculo ChaveDe(const T &objeto)
{
    return {objeto.NU_TIPO_INSO_EMPRA, objeto.NU_INSCRICAO, objeto.NU_PIS, objeto.NU_CATEGORIA,
            objeto.DT_ADMISSAO_VINCULO};
}
template <class T>
void DefinirChave(T &objeto, const ChaveVinculo &chave)
{
    objeto.NU_TIPO_INSO_EMPRA = qint16(chave.TipoInscricao);
    objeto.NU_INSCRICAO = chave.Inscricao;
    objeto.NU_PIS = chave.Pis;
    objeto.NU_CATEGORIA = qint16(chave.Categoria);
    objeto.DT_ADMISSAO_VINCULO = chave.Admissao;
}
// The key columns of the object's current row.
ChaveVinculo ChaveDaLinha(const TNegocio &objeto);

// The five key columns equal between two tables or aliases (a join or a
// correlated subquery on the link key).
QString JuncaoVinculo(const QString &a, const QString &b);

} // namespace tolv
