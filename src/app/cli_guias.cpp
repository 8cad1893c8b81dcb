// guides: the stored guides, listed or printed to PDF as the preview prints them.

#include "cli_commands.h"

#include "core/formatos.h"
#include "core/ibx_utils.h"
#include "core/utilitarios.h"
#include "guides/impressao_guias.h"
#include "report/mascaras.h"
#include "report/rel_guia_totalizadora.h"
#include "report/saida.h"

#include <QFileInfo>

namespace tolv::cli {

namespace {

int cmdGuides(Context &c)
{
    // Only one filter flag is accepted: once situacao has left Todas, a second --processed or
    // --to-pay fails the usage check. --pdf needs a following argument and may appear only once.
    SituacaoGuias situacao = SituacaoGuias::Todas;
    QString pdf;
    QStringList args = c.args;
    while (!args.isEmpty()) {
        const QString a = args.takeFirst();
        if (a == QLatin1String("--processed") && situacao == SituacaoGuias::Todas)
            situacao = SituacaoGuias::Processadas;
        else if (a == QLatin1String("--to-pay") && situacao == SituacaoGuias::Todas)
            situacao = SituacaoGuias::ParaPagamento;
        else if (a == QLatin1String("--pdf") && !args.isEmpty() && pdf.isEmpty())
            pdf = args.takeFirst();
        else
            throw CliError{QStringLiteral("uso: tolv-cli guides [--processed|--to-pay] [--pdf ARQUIVO]")};
    }
    // Checked before the session opens, so a directory name fails without touching the database.
    if (!pdf.isEmpty() && QFileInfo(pdf).isDir())
        throw CliError{QStringLiteral("%1 é um diretório: informe o nome do arquivo PDF").arg(pdf)};
    Sessao sessao;
    TDBUtils &banco = *TDBUtils::Instancia();
    const ResultadoListaGuias lista = ListarGuias(banco, situacao);
    if (!lista.ok)
        throw CliError{TUtilitarios::Instancia().Compor(lista.codigoMensagem, TipoMensagem::Erro).texto};
    // An empty list ends with exit 1 and the informational message on stderr, whether or not a PDF
    // was asked for.
    if (lista.guias.empty()) {
        // the filter window's "no guide found"
        c.err << TUtilitarios::Instancia().Compor(QStringLiteral("GR0087"), TipoMensagem::Informacao).texto
              << "\n";
        return 1;
    }

    if (pdf.isEmpty()) {
        for (const GuiaListada &g : lista.guias) {
            c.out << g.codigo << "  " << FormatarInscricao(g.tipoInscricao, g.inscricao) << "  " << g.razaoSocial.trimmed()
                  << "  " << (g.recolhimento.serial() > 0 ? FormatarData(QStringLiteral("dd/mm/yyyy"), g.recolhimento) : QString())
                  << "  " << FormatarMoeda(g.total) << "  " << g.trabalhadores << " trabalhador(es)  "
                  << (g.processamento.serial() > 0 ? QStringLiteral("processada") : QStringLiteral("validada")) << "\n";
        }
        c.out << lista.guias.size() << " guia(s)\n";
        return 0;
    }

    RelGuiaTotalizadora rel(banco);
    rel.versao = VersaoSistema(true, &banco);
    if (!rel.ImprimirGuias(ListaParaImpressao(lista.guias), QStringLiteral("NO_RAZAO_SOCIAL")))
        throw CliError{TUtilitarios::Instancia().Compor(rel.CodigoMensagem(), TipoMensagem::Erro).texto};
    // feitas is zero-based, so progress shows every hundredth page and the last; with 250 pages it
    // prints 1, 101, 201 and 250. The callback always returns true.
    const ResultadoSaida r = ExportarPdf(rel, pdf, QString(), [&c](int feitas, int total) {
        if (feitas % 100 == 0 || feitas + 1 == total)
            c.err << QStringLiteral("\rgerando página %1 de %2").arg(feitas + 1).arg(total) << Qt::flush;
        return true;
    });
    // Ends the line that the carriage-return progress kept rewriting.
    c.err << "\n";
    if (!r.ok)
        throw CliError{r.erro};
    // A message code left on the report counts as failure even when the export reported ok.
    if (!rel.CodigoMensagem().isEmpty())
        throw CliError{TUtilitarios::Instancia().Compor(rel.CodigoMensagem(), TipoMensagem::Erro).texto};
    // The page count is reported as the number of guides written.
    c.out << r.paginas << " guia(s) gravada(s) em " << QFileInfo(pdf).absoluteFilePath() << "\n";
    return 0;
}

} // namespace

std::vector<Command> ComandosGuias()
{
    return {
        {"guides", "[--processed|--to-pay] [--pdf ARQUIVO]",
         "lista as guias (todas, processadas ou para pagamento) ou imprime as guias totalizadoras em PDF", cmdGuides},
    };
}

} // namespace tolv::cli
