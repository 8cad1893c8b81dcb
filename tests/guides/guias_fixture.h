#pragma once

// Guides and guide lines written straight into the tables, for the consultation,
// the deletion and the listings.

#include "core/db_utils.h"

#include <QString>

namespace tolv::test {

// A 48-digit guide code made of one repeated digit (only its identity matters here).
inline QString CodigoGuia(int n) { return QString(48, QChar('0' + n % 10)); }

// A guide of an employer; `quitacao` / `processamento` empty leave the dates NULL.
inline void InserirGuia(TDBUtils &db, const QString &codigo, int tipo, qint64 inscricao, const QString &nome,
                        const QString &quitacao = {}, const QString &processamento = {},
                        const QString &recolhimento = QStringLiteral("2018-03-06"))
{
    const auto data = [](const QString &d) { return d.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + d + QLatin1Char('\''); };
    db.Executar(QStringLiteral("INSERT INTO SFGTBG08_GUIA_TOTALIZADORA (CO_BARRAS, NU_TIPO_INSCRICAO_GUIA, NU_INSCRICAO_GUIA, "
                               "NO_RAZAO_SOCIAL, NU_BANCO, NU_AGENCIA, DT_RECOLHIMENTO, DT_QUITACAO, DT_PROCESSAMENTO) "
                               "VALUES ('%1', %2, %3, '%4', %5, %6, %7, %8, %9)")
                    .arg(codigo)
                    .arg(tipo)
                    .arg(inscricao)
                    .arg(nome, processamento.isEmpty() ? QStringLiteral("NULL") : QStringLiteral("1"),
                         processamento.isEmpty() ? QStringLiteral("NULL") : QStringLiteral("12345"), data(recolhimento),
                         data(quitacao), data(processamento)));
}

// A line of a guide: deposit and JAM of the termination month (in reais, "." decimals).
inline void InserirLinha(TDBUtils &db, const QString &codigo, qint64 pis, const QString &nome,
                         const QString &admissao = QStringLiteral("2010-01-04"), int categoria = 1,
                         const QString &deposito = QStringLiteral("100.00"), const QString &jam = QStringLiteral("NULL"))
{
    db.Executar(QStringLiteral("INSERT INTO SFGTBG09_GUIA_INDIVIDUAL (CO_BARRAS, NU_PIS_GUIA, DT_ADMISSAO_GUIA, "
                               "NU_CATEGORIA_GUIA, NO_EMPREGADO, VR_DEPOSITO_RESCISAO, VR_JAM_RESCISAO) "
                               "VALUES ('%1', %2, '%3', %4, '%5', %6, %7)")
                    .arg(codigo)
                    .arg(pis)
                    .arg(admissao)
                    .arg(categoria)
                    .arg(nome, deposito, jam));
}

} // namespace tolv::test
