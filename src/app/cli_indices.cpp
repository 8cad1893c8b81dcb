// indices: the index-table package through the same job the desktop program runs.
// demo: a demonstration program directory made of synthetic data, ready to use.

#include "cli_commands.h"

#include "core/aplicacao.h"
#include "core/configuracao.h"
#include "core/formatos.h"
#include "core/program_directory.h"
#include "core/utilitarios.h"
#include "fixedwidth/linha_fixa.h"
#include "maintenance/gerador_folha.h"
#include "maintenance/gerador_pacote_indices.h"
#include "maintenance/pacote_indices.h"
#include "maintenance/tarefa_importacao_indices.h"
#include "cli_operation_runner.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace tolv::cli {

namespace {

// The official packages are a few MB; far above that is not a package.
constexpr qint64 kLimitePacote = qint64(1024) * 1024 * 1024;

// Always composed as Informacao, even for the failure line, which prints the code before this
// text.
QString mensagem(const QString &codigo)
{
    return TUtilitarios::Instancia().Compor(codigo, TipoMensagem::Informacao).texto;
}

int cmdIndices(Context &c)
{
    if (c.args.size() != 1)
        throw CliError{QStringLiteral("uso: tolv-cli indices ARQUIVO")};
    // Size, file type and name are all checked before the session opens; the name error quotes the
    // argument as typed, not the absolute path.
    const QString pacote = ArquivoDeEntrada(c.args.first(), kLimitePacote);
    if (!NomePacoteIndicesAceito(pacote))
        throw CliError{QStringLiteral("%1: o pacote de índices se chama \"%2\" ou \"%3\" (este em qualquer caixa); "
                                      "nada foi importado")
                           .arg(c.args.first(), kNomePacoteIndices, kNomePacoteIndicesAlternativo)};
    Sessao sessao;

    // Run without a confirmation answer, unlike close.
    OperacaoImportacaoIndices importacao(pacote);
    const Outcome<ResultadoImportacaoIndices> o = RunOperation(importacao);
    if (o.how == Outcome<ResultadoImportacaoIndices>::How::Failed) {
        c.err << "importação interrompida por erro: " << o.error << "\n";
        return 1;
    }
    // A cancelled outcome, a missing result or a result flagged Cancelado all print the same
    // message.
    if (o.how == Outcome<ResultadoImportacaoIndices>::How::Cancelled || !o.result || o.result->Cancelado) {
        c.err << "importação cancelada: nada foi gravado\n";
        return 1;
    }
    const ResultadoImportacaoIndices &resultado = *o.result;
    // "TI" plus the final code of the result; success prints its text alone, failure prints the
    // code and its text.
    const QString codigo = QStringLiteral("TI") + CodigoFinalImportacaoIndices(resultado);
    if (resultado.Sucesso()) {
        c.out << mensagem(codigo) << "\n";
        const auto &pares = ParesPacoteIndices();
        // Linhas is indexed in step with ParesPacoteIndices, so the k-th count belongs to the k-th
        // table.
        for (size_t k = 0; k < pares.size(); ++k)
            c.out << pares[k].Tabela << ": " << resultado.Linhas[k] << " linha(s)\n";
        // Read from the configuration after the import, so it shows the edital the package just
        // set.
        const Date edital = ConfiguracaoGlobal().DataEditalProRata;
        c.out << "edital pro-rata: "
              << (edital.isRealDate() ? FormatarData(QStringLiteral("dd/mm/yyyy"), edital) : QStringLiteral("(nenhum)"))
              << "\nnenhum movimento aberto: abra um novo movimento com os índices importados\n";
        return 0;
    }
    c.err << codigo << " - " << mensagem(codigo) << "\n";
    if (!resultado.Motivo.isEmpty())
        c.err << "motivo: " << resultado.Motivo << "\n";
    return 1;
}

// Another command of tolv-cli, run as if typed (each opens and closes its session).
int rodar(Context &c, const char *nome, const QStringList &args)
{
    for (const Command &cmd : Commands()) {
        if (QLatin1String(cmd.name) == QLatin1String(nome)) {
            Context sub{args, c.out, c.err};
            return cmd.run(sub);
        }
    }
    throw CliError{QStringLiteral("comando %1 ausente").arg(QLatin1String(nome))};
}

int cmdDemo(Context &c)
{
    if (c.args.size() > 1)
        throw CliError{QStringLiteral("uso: tolv-cli demo [PASTA]")};
    // Defaults to "tolv-demo" under the current directory, made absolute so the messages and the
    // program root name the same folder.
    const QString pasta = QFileInfo(c.args.value(0, QStringLiteral("tolv-demo"))).absoluteFilePath();
    const QFileInfo info(pasta);
    // Only an absent path or an existing empty folder is accepted; an existing file or a non-empty
    // folder is refused before anything is created.
    if (info.exists() && !(info.isDir() && QDir(pasta).isEmpty()))
        throw CliError{QStringLiteral("%1 já existe e não é uma pasta vazia: escolha outra pasta (nada foi alterado)").arg(pasta)};
    if (!QDir().mkpath(pasta))
        throw CliError{QStringLiteral("não foi possível criar %1").arg(pasta)};
    // Must come before PrepararMotorBanco and every subcommand, since each subcommand's Sessao
    // opens the program directory set here.
    ProgramDirectory::setRoot(pasta);
    PrepararMotorBanco();

    c.out << "== diretório do programa\n";
    // Each step that fails ends the demo with exit 1, leaving the folder as built so far.
    if (rodar(c, "init", {}) != 0)
        return 1;

    // Synthetic indices for the generated payroll's edital, business days from
    // 1995 to 2030; the package stays in the folder for the desktop program's menu.
    c.out << "\n== índices sintéticos (" << kAvisoIndicesSinteticos << ")\n";
    const QString pacote = QDir(pasta).filePath(kNomePacoteIndicesAlternativo);
    QString erro;
    const QDateTime agora = QDateTime::currentDateTime();
    // The package is stamped with the current time; a generation failure throws the error text it
    // filled in.
    if (!GerarPacoteIndices(pacote, TabelasSinteticas(1995, 2030, kEditalFolhaGerada), agora, DefeitoPacote::Nenhum, &erro))
        throw CliError{erro};
    if (rodar(c, "indices", {pacote}) != 0)
        return 1;

    c.out << "\n== folha de pagamento de exemplo\n";
    const QString folha = QDir(pasta).filePath(QStringLiteral("TOLV.RE"));
    // The payroll lines are generated in memory and written to the folder so import reads them as
    // a regular file.
    const FolhaGerada gerada = GerarFolha(3, 8);
    if (!GravarLinhas(folha, gerada.Linhas))
        throw CliError{QStringLiteral("não foi possível gravar %1").arg(folha)};
    if (rodar(c, "import", {folha}) != 0)
        return 1;

    c.out << "\n== movimento aberto, vínculos marcados\n";
    // a link some rule refuses stays out; the others are marked
    rodar(c, "mark", {});

    c.out << "\nDiretório de demonstração pronto: " << pasta << "\n"
          << "Os índices são sintéticos: servem só para ver o programa funcionar, nunca para guias reais.\n"
          << "Para abrir no programa de janelas:  TOLV_HOME=" << pasta << " scripts/run\n"
          << "Na linha de comando:                tolv-cli --home " << pasta << " simulate\n";
    return 0;
}

} // namespace

std::vector<Command> ComandosIndices()
{
    // The indices summary names both accepted package names, matching the name check in
    // cmdIndices.
    return {
        {"indices", "ARQUIVO",
         "importa o pacote de índices do FGTS (IndicesTOLV.zip ou IND_TOLV.zip): confere e substitui as quatro tabelas",
         cmdIndices},
        {"demo", "[PASTA]",
         "cria um diretório de demonstração (índices sintéticos, folha de exemplo importada, movimento aberto)",
         cmdDemo},
    };
}

} // namespace tolv::cli
