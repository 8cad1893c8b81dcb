// import: the payroll file, through the same job and runner the desktop program uses.

#include "cli_commands.h"

#include "calculation/datas_indices.h"
#include "core/aplicacao.h"
#include "core/configuracao.h"
#include "core/formatos.h"
#include "core/jobs/executor_tarefa.h"
#include "core/inconsistencia.h"
#include "core/tipo_arquivo.h"
#include "registration/tarefa_importacao_folha.h"
#include "progresso_terminal.h"

namespace tolv::cli {

namespace {

// Dates that are not real dates print "(nenhuma)".
QString data(Date d) { return d.isRealDate() ? FormatarData(QStringLiteral("dd/mm/yyyy"), d) : QStringLiteral("(nenhuma)"); }

// The rows the inconsistency report prints, one block each, in the order found.
int listarInconsistencias(Context &c)
{
    TInconsistencia inconsistencia;
    DadosRelInconsistencia dados;
    // Returns 0 with nothing printed when the report cannot be built or has no rows.
    if (!MontarRelInconsistencia(inconsistencia, ArquivoFolha, ConfiguracaoGlobal().DataEditalProRata, dados)
        || dados.Linhas.isEmpty())
        return 0;
    c.out << dados.Titulo << " - " << dados.Subtitulo << "\n";
    // The last responsible and company printed, so each heading appears only when its value
    // changes from the row before.
    QString responsavel, empresa;
    for (const LinhaRelInconsistencia &l : std::as_const(dados.Linhas)) {
        if (l.Responsavel != responsavel) {
            responsavel = l.Responsavel;
            c.out << responsavel << "\n";
        }
        if (!l.Empresa.isEmpty() && l.Empresa != empresa) {
            empresa = l.Empresa;
            c.out << "  " << empresa << "\n";
        }
        c.out << "  linha " << (l.Linha.isEmpty() ? QStringLiteral("-") : l.Linha) << "  registro "
              << (l.Registro.isEmpty() ? QStringLiteral("--") : l.Registro) << "  " << l.CodigoDescricao << "\n";
        if (!l.Conteudo.isEmpty())
            c.out << "      conteúdo: " << l.Conteudo << "\n";
        if (!l.Trabalhador.isEmpty() || !l.Pis.isEmpty())
            c.out << "      trabalhador: " << l.Trabalhador << "  PIS " << l.Pis << "  admissão " << l.Admissao
                  << "  categoria " << l.Categoria << "\n";
    }
    return int(dados.Linhas.size());
}

// Far above the largest payroll file an office sends (a million 362-byte lines).
constexpr qint64 kLimiteFolha = qint64(512) * 1024 * 1024;

int cmdImport(Context &c)
{
    if (c.args.size() != 1)
        throw CliError{QStringLiteral("uso: tolv-cli import ARQUIVO")};
    // The path is checked before the session opens, so a missing, special or oversized file never
    // starts the program.
    const QString arquivo = ArquivoDeEntrada(c.args.first(), kLimiteFolha);
    Sessao sessao;

    ResumoImportacaoFolha resumo;
    TabelaTratadores tratadores;
    // When the payroll import task finishes, the handler copies its summary into resumo by
    // reference; resumo is printed only when the job succeeded.
    tratadores.Registrar(TipoTarefa::ImportacaoFolha, [&resumo](const EstadoTarefa &, Tarefa *tarefa) {
        if (auto *t = dynamic_cast<TarefaImportacaoFolha *>(tarefa))
            resumo = t->Importacao().Resumo;
    });
    ExecutorTarefa executor(TDBUtils::Instancia());
    executor.DefinirTratadores(std::move(tratadores));
    ProgressoTerminal progresso(kTituloImportacaoFolha, EtapasImportacaoFolha());
    // The final state of the task decides the output: success, then cancellation, then exception,
    // and otherwise a file that was not imported.
    const EstadoTarefa estado = progresso.Executar(executor, std::make_unique<TarefaImportacaoFolha>(arquivo));

    int rc = 0;
    if (estado.sucesso) {
        c.out << "empregadores: " << resumo.Empregadores << " (" << resumo.EmpregadoresNovos << " novos)\n"
              << "trabalhadores: " << resumo.Trabalhadores << "\n"
              << "vínculos: " << resumo.Vinculos << " (" << resumo.VinculosNovos << " novos)\n"
              << "linhas de complemento: " << resumo.LinhasComplemento << "\n"
              << "data de recolhimento do movimento: " << data(resumo.DataRecolhimento) << "\n";
        for (const QString &aviso : std::as_const(resumo.Avisos))
            c.out << "aviso: " << aviso << "\n";
    } else if (estado.cancelado) {
        c.err << "importação cancelada: nada foi gravado\n";
        rc = 1;
    } else if (estado.excecao) {
        c.err << "importação interrompida por erro: " << estado.mensagemExcecao << "\n";
        rc = 1;
    } else {
        // Missing indices end at once, without listing inconsistencies.
        if (estado.codigoResultado == kCodigoIndicesNaoCarregados) {
            c.err << "arquivo não importado: " << TextoIndicesNaoCarregados() << "\n";
            return 1;
        }
        // With rows, their count is reported; with none, the result code is shown when there is
        // one, else only "arquivo não importado".
        const int linhas = listarInconsistencias(c);
        c.err << "arquivo não importado";
        if (linhas > 0)
            c.err << ": " << linhas << " inconsistência(s); nada foi gravado";
        else if (!estado.codigoResultado.isEmpty())
            c.err << " (código " << estado.codigoResultado << ")";
        c.err << "\n";
        rc = 1;
    }
    return rc;
}

} // namespace

std::vector<Command> ComandosImportacao()
{
    return {
        {"import", "ARQUIVO",
         "importa o arquivo de folha de pagamento (TOLV.RE): valida tudo e grava só um arquivo sem inconsistências",
         cmdImport},
    };
}

} // namespace tolv::cli
