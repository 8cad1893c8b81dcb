/*
 * Registers the payroll import as a runner job. The constructor builds a TArqFolha for the file
 * and gives the base class a run function that attaches the job's context to the file only while
 * Importar runs. Folha and Avisos reach that same TArqFolha through a static cast of the base's
 * file.
 */
#include "tarefa_importacao_folha.h"

namespace tolv {

QStringList EtapasImportacaoFolha()
{
    return {QStringLiteral("Validando arquivo"), QStringLiteral("Validando informações"),
            QStringLiteral("Incluindo informações na base"), QStringLiteral("Preparando visualização da tela")};
}

namespace {
std::unique_ptr<TArquivo> CriarFolha(const QString &nomeArquivo, ArvoreImportacao *arvore, TDBUtils *banco)
{
    auto folha = std::make_unique<TArqFolha>(banco);
    folha->NomeArquivo = nomeArquivo;
    folha->DefinirArvore(arvore);
    return folha;
}
} // namespace

TarefaImportacaoFolha::TarefaImportacaoFolha(const QString &nomeArquivo, ArvoreImportacao *arvore, TDBUtils *banco)
    : TarefaArquivo(TipoTarefa::ImportacaoFolha, RegraResultado::CodigoSempre, true, CriarFolha(nomeArquivo, arvore, banco),
                    [](TArquivo &arquivo, ContextoTarefa &contexto) {
                        auto &folha = static_cast<TArqFolha &>(arquivo);
                        // The context is detached after Importar returns, so the file holds no
                        // pointer to the per-run context once the run ends.
                        folha.DefinirContexto(&contexto);
                        const bool ok = folha.Importar();
                        folha.DefinirContexto(nullptr);
                        return ok;
                    })
{
}

TArqFolha &TarefaImportacaoFolha::Folha() const { return static_cast<TArqFolha &>(*Arquivo()); }

QStringList TarefaImportacaoFolha::Avisos() const { return Folha().Resumo().Avisos; }

} // namespace tolv
