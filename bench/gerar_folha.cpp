// gerar_folha: writes a valid payroll import file "TOLV.RE" of N employers with M
// workers each (complement records, both inscription types, every notice type,
// alimony, bank data, agreements, workers with links in two employers), the
// reference rows a fresh database needs to accept it (pro-rata edital, business
// days, simplified indices) and, for comparison, the same rows as plain INSERTs.
//
//   gerar_folha --empregadores N --trabalhadores M --saida TOLV.RE
//               [--indices indices.sql] [--insercoes insercoes.sql] [--semente S]

#include "maintenance/gerador_folha.h"
#include "fixedwidth/linha_fixa.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <QTextStream>
#include <cstdio>

using namespace tolv;

namespace {

bool Gravar(const QString &caminho, const QStringList &linhas)
{
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QTextStream out(&f);
    for (const QString &l : linhas)
        out << l << '\n';
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    int empregadores = 10, trabalhadores = 100;
    unsigned semente = 20180312;
    QString saida = QStringLiteral("TOLV.RE"), arquivoIndices, arquivoInsercoes;
    while (args.size() >= 2) {
        const QString opcao = args.takeFirst(), valor = args.takeFirst();
        if (opcao == QLatin1String("--empregadores"))
            empregadores = valor.toInt();
        else if (opcao == QLatin1String("--trabalhadores"))
            trabalhadores = valor.toInt();
        else if (opcao == QLatin1String("--saida"))
            saida = valor;
        else if (opcao == QLatin1String("--indices"))
            arquivoIndices = valor;
        else if (opcao == QLatin1String("--insercoes"))
            arquivoInsercoes = valor;
        else if (opcao == QLatin1String("--semente"))
            semente = valor.toUInt();
        else
            args = {opcao};
    }
    if (!args.isEmpty() || empregadores < 1 || trabalhadores < 1) {
        std::fprintf(stderr, "uso: gerar_folha --empregadores N --trabalhadores M --saida TOLV.RE "
                             "[--indices ARQ.sql] [--insercoes ARQ.sql] [--semente S]\n");
        return 2;
    }

    const FolhaGerada g = GerarFolha(empregadores, trabalhadores, semente);
    if (!GravarLinhas(saida, g.Linhas)) {
        std::fprintf(stderr, "gerar_folha: não foi possível gravar %s\n", qPrintable(saida));
        return 1;
    }
    if (!arquivoIndices.isEmpty() && !Gravar(arquivoIndices, g.Indices))
        return 1;
    if (!arquivoInsercoes.isEmpty()) {
        QStringList script{QStringLiteral("SET AUTODDL OFF;")};
        script << g.Insercoes << QStringLiteral("COMMIT;");
        if (!Gravar(arquivoInsercoes, script))
            return 1;
    }
    std::printf("%s: %d linhas, %d empregadores, %d vínculos, %d linhas de complemento, %d comandos INSERT\n",
                qPrintable(saida), int(g.Linhas.size()), empregadores, g.Vinculos, g.LinhasComplemento,
                int(g.Insercoes.size()));
    return 0;
}
