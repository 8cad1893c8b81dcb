#pragma once

#include "date.h"
#include "sql_literais.h"

#include <QString>
#include <QtGlobal>
#include <cstddef>
#include <functional>

namespace tolv {

// The key of an employment link: employer (inscription type and inscription),
// worker PIS, category and admission date. Every table that hangs on a link
// carries these five columns in this order.
struct ChaveVinculo {
    int TipoInscricao = 0;
    qint64 Inscricao = 0;
    qint64 Pis = 0;
    int Categoria = 0;
    Date Admissao = DataNula;

    bool operator==(const ChaveVinculo &) const = default;

    // "AND"-joined equalities on the five key columns, with an optional table alias.
    QString Condicao(const QString &alias = QString()) const
    {
        const QString a = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
        return QStringLiteral("%1NU_TIPO_INSO_EMPRA = %2 AND %1NU_INSCRICAO = %3 AND %1NU_PIS = %4 "
                              "AND %1NU_CATEGORIA = %5 AND %1DT_ADMISSAO_VINCULO = %6")
            .arg(a)
            .arg(TipoInscricao)
            .arg(Inscricao)
            .arg(Pis)
            .arg(Categoria)
            .arg(SqlData(Admissao));
    }
};

// Hash of a link key, for the maps that find links by key.
struct HashChaveVinculo {
    size_t operator()(const ChaveVinculo &c) const noexcept
    {
        size_t h = std::hash<qint64>()(c.Inscricao);
        const auto mix = [&h](qint64 v) { h ^= std::hash<qint64>()(v) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
        mix(c.TipoInscricao);
        mix(c.Pis);
        mix(c.Categoria);
        mix(c.Admissao.serial());
        return h;
    }
};

} // namespace tolv
