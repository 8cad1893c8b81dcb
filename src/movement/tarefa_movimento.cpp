/*
 * Runs a movement operation as a one-step job and keeps its result for the handler. It also passes
 * an operation's questions to the interface thread, where the worker waits for each answer.
 */
#include "tarefa_movimento.h"

namespace tolv {

TarefaMovimento::TarefaMovimento(Operacao operacao)
    : Tarefa(TipoTarefa::Movimento, RegraResultado::CodigoSeFalhou, /*entregaObjeto=*/true),
      m_operacao(std::move(operacao))
{
}

bool TarefaMovimento::Executar(ContextoTarefa &contexto)
{
    contexto.IniciarEtapa(1);
    m_resultado = m_operacao(contexto);
    contexto.ConcluirEtapa(1);
    return true;
}

bool PerguntasNaInterface::Confirmar(const QString &codigo)
{
    bool resposta = false;
    m_contexto.ExecutarNaInterface([&] { resposta = m_perguntas.Confirmar(codigo); });
    return resposta;
}

} // namespace tolv
