#pragma once

// A program directory with a full database that a benchmark fills with set-based
// INSERTs: a few statements instead of one per row keep the set-up out of the way.

#include "support/test_support.h"

#include <QFile>
#include <QString>

namespace tolv::bench {

// 0..999, the rows every fill statement multiplies (the engine stops recursion at 1024).
inline const QString kDigitos = QStringLiteral(
    "WITH RECURSIVE D (N) AS (SELECT 0 FROM RDB$DATABASE UNION ALL SELECT N + 1 FROM D WHERE N < 999) ");

// K = 0 .. milhares * 1000 - 1, to follow kDigitos.
inline QString SequenciaK(int milhares)
{
    return QStringLiteral("SELECT A.N * 1000 + B.N AS K FROM D A CROSS JOIN D B WHERE A.N < %1").arg(milhares);
}

struct BaseSintetica {
    test::TempProgramDir home;
    std::unique_ptr<TIbxUtils> db = test::OpenFullDatabase(home.path(QStringLiteral("VESK/BD/TOLV.FDB")));

    // The responsible party's own employer row.
    void InserirResponsavel()
    {
        db->Executar(QStringLiteral("INSERT INTO SFGTBG02_EMPRESA (NU_TIPO_INSO_EMPRA, NU_INSCRICAO, NO_RAZAO_SOCIAL, "
                                    "IC_ESTADO_EMPRESA) VALUES (1, 33444555000181, 'CONTABIL EXEMPLO LTDA', 'R')"));
    }

    // Employers 0..999, CNPJ and CEI alternating, names in shuffled order.
    void InserirMilEmpregadores()
    {
        db->Executar(QStringLiteral("INSERT INTO SFGTBG02_EMPRESA (NU_TIPO_INSO_EMPRA, NU_INSCRICAO, NO_RAZAO_SOCIAL, "
                                    "IC_ESTADO_EMPRESA) ")
                     + kDigitos
                     + QStringLiteral("SELECT 1 + MOD(N, 2), 10000000000000 + N, "
                                      "'EMPREGADOR ' || LPAD(MOD(N * 7919, 1000), 4, '0'), 'E' FROM D"));
    }

    // Worker 10000000000 + K for every K of the sequence, names in shuffled order.
    void InserirTrabalhadores(const QString &sequencia)
    {
        db->Executar(QStringLiteral("INSERT INTO SFGTBG03_EMPREGADO (NU_PIS, NO_EMPREGADO) ") + kDigitos
                     + QStringLiteral("SELECT 10000000000 + K, 'TRABALHADOR ' || LPAD(MOD(K * 7919, 100000), 6, '0') "
                                      "FROM (")
                     + sequencia + QLatin1Char(')'));
    }
};

// kB of a line of /proc/self/status ("VmRSS", "VmHWM").
inline double StatusKb(const char *chave)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &linha : f.readAll().split('\n'))
        if (linha.startsWith(chave))
            return linha.mid(linha.indexOf(':') + 1).trimmed().split(' ').first().toDouble();
    return 0;
}

// Lets VmHWM measure from now on (Linux: "5" resets the peak to the current size).
inline void ReiniciarPico()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

} // namespace tolv::bench
