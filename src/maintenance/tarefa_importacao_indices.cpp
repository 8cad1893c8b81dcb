/*
 * Wraps the index import as an Operation for the front ends' runners. It asks nothing, runs
 * ImportacaoIndices on the given or process-wide connection, and presents itself as a cancellable
 * job of three steps. It also maps a result to the final message code.
 */
#include "tarefa_importacao_indices.h"

#include "core/utilitarios.h"

namespace tolv {

QStringList EtapasImportacaoIndices()
{
    return {QStringLiteral("Conferindo o pacote de índices"), QStringLiteral("Carregando as tabelas de índices"),
            QStringLiteral("Recalculando os depósitos de complemento")};
}

QString CodigoFinalImportacaoIndices(const ResultadoImportacaoIndices &r)
{
    if (r.Sucesso())
        return QStringLiteral("0074");
    // A failure without a code of its own falls back to "0192".
    return r.Codigo.isEmpty() ? QStringLiteral("0192") : r.Codigo;
}

ResultadoImportacaoIndices OperacaoImportacaoIndices::Execute(const Answers &, ContextoTarefa *context)
{
    // A null connection means the process-wide instance.
    TDBUtils *banco = m_banco ? m_banco : TDBUtils::Instancia();
    return ImportacaoIndices(*banco, m_pacote, m_pastaTrabalho).Executar(context);
}

JobShape OperacaoImportacaoIndices::Shape() const
{
    JobShape shape;
    shape.asJob = true;
    shape.kind = TipoTarefa::ImportacaoIndices;
    shape.title = kTituloImportacaoIndices;
    shape.windowTitle = kTituloAplicacao;
    shape.steps = EtapasImportacaoIndices();
    shape.cancellable = true;
    return shape;
}

} // namespace tolv
