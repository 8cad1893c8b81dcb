/*
 * Checks the structure of a returned guide file in stages and stops at the first stage that finds
 * something. LerRetornoGuia decodes the bytes into lines and reads every line into a record
 * whatever its type. It then checks the outline (header, first block, trailer), the known types,
 * the order through QuebraDeOrdem and PodeSeguir, and the line length. Records are filled before
 * these checks, so callers get them even for an invalid file.
 */
#include "leitor_retorno_guia.h"
#include "core/formatos.h"

#include "fixedwidth/linha_fixa.h"

#include <QSet>

namespace tolv {

namespace {

bool TipoConhecido(const QString &tipo)
{
    static const QSet<QString> tipos{QStringLiteral("00"), QStringLiteral("10"), QStringLiteral("40"),
                                     QStringLiteral("42"), QStringLiteral("44"), QStringLiteral("45"),
                                     QStringLiteral("46"), QStringLiteral("80"), QStringLiteral("90")};
    return tipos.contains(tipo);
}

// The types that may follow each one.
bool PodeSeguir(const QString &tipo, const QString &seguinte)
{
    const auto um = [&](std::initializer_list<const char *> tipos) {
        for (const char *t : tipos)
            if (seguinte == QLatin1String(t))
                return true;
        return false;
    };
    if (tipo == QLatin1String("00"))
        return um({"10"});
    if (tipo == QLatin1String("10"))
        return um({"40"});
    if (tipo == QLatin1String("40"))
        return um({"42"});
    if (tipo == QLatin1String("80"))
        return um({"10", "90"});
    if (tipo == QLatin1String("90"))
        return false;
    // This is reached for 42, 44, 45 and 46; unknown types never get here, because they stop the
    // reading before the order is checked.
    return um({"10", "40", "44", "45", "46", "80"});  // 42, 44, 45, 46
}

// Line (1-based) where the order breaks, 0 when it holds.
int QuebraDeOrdem(const QStringList &tipos)
{
    int cabecalhos = 0, trailers = 0;
    for (int i = 0; i < tipos.size(); ++i) {
        const QString &t = tipos.at(i);
        // A trailer with any line after it breaks the order at the trailer itself.
        if (t == QLatin1String("90") && i + 1 < tipos.size())
            return i + 1;
        if ((t == QLatin1String("00") && ++cabecalhos > 1) || (t == QLatin1String("90") && ++trailers > 1))
            return i + 1;
        if (i + 1 < tipos.size() && !PodeSeguir(t, tipos.at(i + 1)))
            return i + 2;
    }
    return 0;
}

} // namespace

LeituraRetornoGuia LerRetornoGuia(const QByteArray &conteudo) { return LerRetornoGuia(DividirLinhas(conteudo)); }

LeituraRetornoGuia LerRetornoGuia(const QStringList &linhas)
{
    LeituraRetornoGuia r;
    r.Linhas = linhas;
    // A rejected re-send is detected before anything else and returns with no records read.
    if (!linhas.isEmpty() && ExtrairAteFim(linhas.first(), 91).trimmed().isEmpty()) {
        r.ReenvioRejeitado = true;
        return r;
    }
    QStringList tipos;
    r.Registros.reserve(std::size_t(linhas.size()));
    for (const QString &l : linhas) {
        tipos << l.left(2);
        r.Registros.push_back(LerLinhaGuia(l));
    }
    const auto registrar = [&](int codigo, int linha, const QString &conteudo = {}) {
        r.Inconsistencias.push_back({codigo, linha, conteudo});
    };

    if (tipos.size() < 4 || tipos.at(0) != QLatin1String("00") || tipos.at(1) != QLatin1String("10")
        || tipos.at(2) != QLatin1String("40") || tipos.last() != QLatin1String("90")) {
        registrar(385, 0);
        return r;
    }
    for (int i = 0; i < tipos.size(); ++i)
        if (!TipoConhecido(tipos.at(i)))
            registrar(113, i + 1, tipos.at(i));
    if (!r.Inconsistencias.empty())
        return r;
    if (const int linha = QuebraDeOrdem(tipos)) {
        registrar(135, linha);
        return r;
    }
    for (int i = 0; i < linhas.size(); ++i) {
        // Only the first line of wrong length is reported.
        if (SemBrancosFinais(linhas.at(i)).size() != kTamanhoLinhaGuia) {
            registrar(410, i + 1);
            break;
        }
    }
    return r;
}

} // namespace tolv
