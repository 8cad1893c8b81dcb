/*
 * Runs a job by handing the owned file object and the job context to the stored callable. The
 * job's code is the file object's CodigoMensagem.
 */
#include "tarefa_arquivo.h"

namespace tolv {

TarefaArquivo::TarefaArquivo(TipoTarefa tipo, RegraResultado regra, bool entregaObjeto,
                             std::unique_ptr<TArquivo> arquivo, Execucao execucao)
    : Tarefa(tipo, regra, entregaObjeto)
    , m_arquivo(std::move(arquivo))
    , m_execucao(std::move(execucao))
{
}

bool TarefaArquivo::Executar(ContextoTarefa &contexto)
{
    if (!m_arquivo || !m_execucao)
        return false;
    return m_execucao(*m_arquivo, contexto);
}

QString TarefaArquivo::CodigoMensagem() const { return m_arquivo ? m_arquivo->CodigoMensagem : QString(); }

} // namespace tolv
