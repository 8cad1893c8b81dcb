// gerar_pacote_indices: writes a synthetic index package (business days of the
// years asked, the factors of one edital) and, for comparison, the same rows as
// an isql script that replaces the four tables in one transaction.
//
//   gerar_pacote_indices --saida IND_TOLV.zip [--insercoes insercoes.sql]
//                        [--ano-inicial 1990] [--ano-final 2019] [--edital 2019-12] [--meses-guia 140]

#include "maintenance/gerador_pacote_indices.h"
#include "maintenance/pacote_indices.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <cstdio>

using namespace tolv;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QString saida = QStringLiteral("IND_TOLV.zip"), insercoes;
    int anoInicial = 1990, anoFinal = 2019, mesesGuia = 140;
    QString edital = QStringLiteral("2019-12");
    // Options are read in pairs. An unknown option leaves args holding only that option, which
    // ends the loop and triggers the usage message below; a last option with no value does the
    // same.
    while (args.size() >= 2) {
        const QString opcao = args.takeFirst(), valor = args.takeFirst();
        if (opcao == QLatin1String("--saida"))
            saida = valor;
        else if (opcao == QLatin1String("--insercoes"))
            insercoes = valor;
        else if (opcao == QLatin1String("--ano-inicial"))
            anoInicial = valor.toInt();
        else if (opcao == QLatin1String("--ano-final"))
            anoFinal = valor.toInt();
        else if (opcao == QLatin1String("--edital"))
            edital = valor;
        else if (opcao == QLatin1String("--meses-guia"))
            mesesGuia = valor.toInt();
        else
            args = {opcao};
    }
    // Expects AAAA-MM, so "2019-12" gives 2019-12-01; text of any other shape yields a date that
    // fails isRealDate.
    const Date dataEdital = Date::fromYmd(edital.left(4).toInt(), edital.mid(5, 2).toInt(), 1);
    if (!args.isEmpty() || anoInicial > anoFinal || mesesGuia < 1 || !dataEdital.isRealDate()) {
        std::fprintf(stderr, "uso: gerar_pacote_indices --saida IND_TOLV.zip [--insercoes ARQ.sql] [--ano-inicial A] "
                             "[--ano-final A] [--edital AAAA-MM] [--meses-guia N]\n");
        return 2;
    }

    // Four row lists, in the order the summary prints them: business days, guide, simplified,
    // pro-rata.
    const ComandosPacoteIndices tabelas = TabelasSinteticas(anoInicial, anoFinal, dataEdital, mesesGuia);
    QString erro;
    // The package is stamped with the current time and built with no deliberate defect.
    if (!GerarPacoteIndices(saida, tabelas, QDateTime::currentDateTime(), DefeitoPacote::Nenhum, &erro)) {
        std::fprintf(stderr, "gerar_pacote_indices: %s\n", qPrintable(erro));
        return 1;
    }
    qsizetype linhas = 0;
    for (const QStringList &t : tabelas)
        linhas += t.size();
    // The script empties each table listed by ParesPacoteIndices and then inserts every row.
    // AUTODDL is off and there is one final COMMIT, so everything runs in one transaction; text is
    // written as Latin-1.
    if (!insercoes.isEmpty()) {
        QFile f(insercoes);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 1;
        f.write("SET AUTODDL OFF;\n");
        for (const ParPacoteIndices &p : ParesPacoteIndices())
            f.write(("DELETE FROM " + p.Tabela + ";\n").toLatin1());
        for (const QStringList &t : tabelas)
            for (const QString &l : t)
                f.write(l.toLatin1() + ";\n");
        f.write("COMMIT;\n");
    }
    std::printf("%s: %lld linhas (%lld dias úteis, %lld guia, %lld simplificado, %lld pro-rata)\n", qPrintable(saida),
                qlonglong(linhas), qlonglong(tabelas[0].size()), qlonglong(tabelas[1].size()),
                qlonglong(tabelas[2].size()), qlonglong(tabelas[3].size()));
    return 0;
}
