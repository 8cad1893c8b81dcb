/*
 * Runs the payroll import as a runner job. Executar drives TImportacaoFolha with the job's context
 * and keeps its result for CodigoMensagem, Avisos and Importacao. Step 4 runs only after a
 * successful import: it calls either the caller's Recarregar or a default that reloads the saved
 * registration and the global pay date. Exceptions in step 4 are swallowed, so the job's outcome
 * depends only on the import.
 */
#include "tarefa_importacao_folha.h"

#include "calculation/datas_indices.h"
#include "core/configuracao.h"
#include "registration/cadastro_gravado.h"

namespace tolv {

QStringList EtapasImportacaoFolha()
{
    return {QStringLiteral("Validando arquivo"), QStringLiteral("Validando informações"),
            QStringLiteral("Incluindo informações na base"), QStringLiteral("Preparando visualização da tela")};
}

// A null `banco` falls back to the process-wide instance, so m_banco is never null afterwards.
TarefaImportacaoFolha::TarefaImportacaoFolha(const QString &nomeArquivo, TDBUtils *banco,
                                             std::optional<VisualizacaoImportacao> visualizacao)
    : Tarefa(TipoTarefa::ImportacaoFolha, RegraResultado::CodigoSempre, true)
    , m_nomeArquivo(nomeArquivo)
    , m_banco(banco ? banco : TDBUtils::Instancia())
    , m_visualizacao(std::move(visualizacao))
{
}

bool TarefaImportacaoFolha::Executar(ContextoTarefa &contexto)
{
    TImportacaoFolha importacao(m_banco);
    importacao.DefinirContexto(&contexto);
    // The view's entry count goes into the planned gauge, so step 4's per-entry progress fits
    // inside it.
    if (m_visualizacao)
        importacao.DefinirEntradasVisualizacao(m_visualizacao->Entradas);
    m_resultado = importacao.Importar(m_nomeArquivo);
    if (m_resultado.Importado) {
        contexto.IniciarEtapa(4);
        try {
            PrepararVisualizacao(contexto);
        } catch (const std::exception &) {
            // The file is committed; a view that cannot be rebuilt now is rebuilt
            // the next time it is asked for.
        }
        contexto.ConcluirEtapa(4);
    }
    // Even when step 4 throws, the returned value still reflects the committed import.
    return m_resultado.Importado;
}

void TarefaImportacaoFolha::PrepararVisualizacao(ContextoTarefa &contexto)
{
    // A caller's Recarregar replaces the default reload entirely.
    if (m_visualizacao && m_visualizacao->Recarregar) {
        m_visualizacao->Recarregar(contexto);
        return;
    }
    CadastroGravado cadastro(*m_banco);
    cadastro.Carregar();
    // The global pay date is refreshed from the open-movement row that the import may have just
    // rewritten.
    ConfiguracaoGlobal().DataPagamento = CarregarDataPagamento(*m_banco);
    // One Avancar per loaded record keeps the default path's progress at one step per entry.
    for (int i = 0; i < cadastro.Quantidade(); ++i)
        contexto.Avancar();
}

} // namespace tolv
