#pragma once

// The official tables the reference-data scripts are generated from, read back
// for the tests: code -> description.

#include <QFile>
#include <QMap>
#include <QString>
#include <QStringList>

namespace tolv::test {

// One CSV line: fields separated by commas, a field in double quotes may hold
// commas and doubled quotes.
inline QStringList CamposCsv(const QString &linha)
{
    QStringList out;
    QString atual;
    bool aspas = false;
    for (qsizetype i = 0; i < linha.size(); ++i) {
        const QChar c = linha.at(i);
        if (aspas) {
            if (c == QLatin1Char('"') && i + 1 < linha.size() && linha.at(i + 1) == QLatin1Char('"'))
                atual += linha.at(++i);
            else if (c == QLatin1Char('"'))
                aspas = false;
            else
                atual += c;
        } else if (c == QLatin1Char('"')) {
            aspas = true;
        } else if (c == QLatin1Char(',')) {
            out << atual;
            atual.clear();
        } else {
            atual += c;
        }
    }
    out << atual;
    return out;
}

// The first column as the key, column `descricao` as the value; the header skipped.
inline QMap<QString, QString> TabelaReferencia(const char *arquivo, int descricao)
{
    QFile f(QStringLiteral(TOLV_SOURCE_DIR "/src/registration/data/referencia/") + QLatin1String(arquivo));
    QMap<QString, QString> out;
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return out;
    const QStringList linhas = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (qsizetype i = 1; i < linhas.size(); ++i) {
        const QStringList campos = CamposCsv(linhas[i].trimmed());
        out.insert(campos.value(0), campos.value(descricao));
    }
    return out;
}

} // namespace tolv::test
