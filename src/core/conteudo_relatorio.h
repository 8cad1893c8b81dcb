#pragma once

// A listing as texts, free of any page layout: the business layers fill it from
// their queries, and the report layer, the command line and the tests read the
// same texts.

#include <QString>
#include <QStringList>
#include <QVector>

namespace tolv {

struct GrupoRelatorio {
    QStringList Cabecalho;        // lines above the group's rows; empty: no group line
    QVector<QStringList> Linhas;  // detail rows, one text per column
};

struct ConteudoRelatorio {
    QString Titulo;
    QStringList Cabecalho;        // page-header lines under the title
    QStringList Colunas;          // column headings (a report of labels has two: caption and value)
    QVector<GrupoRelatorio> Grupos;
    bool Paisagem = false;
    bool NovaPaginaPorGrupo = false;
    // Shown instead of printing when there is nothing: empty means the catalog's "0086".
    QString TextoSemDados;

    int QuantidadeLinhas() const
    {
        int n = 0;
        for (const GrupoRelatorio &g : Grupos)
            n += int(g.Linhas.size());
        return n;
    }
    // Nothing to print: no group (a group is only kept when it has something to show).
    bool Vazio() const { return Grupos.isEmpty(); }
};

} // namespace tolv

#include "date.h"
#include "money.h"

namespace tolv {

// The field formats every listing shares.
QString TextoInscricaoRel(int tipo, qint64 inscricao);  // CNPJ mask for 1, 12 digits for 2, plain otherwise; "" for 0
QString TextoPisRel(qint64 pis);                        // "000.00000.00-0"; "" for 0
QString TextoDataRel(Date data);                        // "dd/mm/yyyy"; "" for a NULL or day-0 date
QString TextoCepRel(qint64 cep);                        // "00.000-000"
QString TextoMoedaRel(Money valor);                     // "1.234,56"
QString TextoDigitosRel(qint64 n, int largura);         // zero-filled; "" for 0

} // namespace tolv

#include "result_set.h"

#include <exception>
#include <optional>

namespace tolv::linhas_relatorio {

// A listing filled by `f`; none when a query of it failed (the front end says "0144").
template <class F>
std::optional<ConteudoRelatorio> Montar(F &&f)
{
    try {
        ConteudoRelatorio c;
        f(c);
        return c;
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

inline QString Texto(const ResultSet &rs, const char *coluna) { return rs.field(QLatin1String(coluna)).toString().trimmed(); }
inline qint64 Numero(const ResultSet &rs, const char *coluna) { return rs.field(QLatin1String(coluna)).toInt64(); }
inline Date Data(const ResultSet &rs, const char *coluna) { return rs.field(QLatin1String(coluna)).toDate(); }

} // namespace tolv::linhas_relatorio
