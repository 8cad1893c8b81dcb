#pragma once

#include "core/jobs/tarefa.h"
#include "operacao_participacao.h"

#include <functional>

namespace tolv {

// A marking, unmarking or withdrawal of an employer or of everyone run as a job
// of the run window, so that the window keeps drawing while the links are
// decided. The operation owns its transaction as it does anywhere else; it runs
// on the worker thread and asks its questions through the job's context. The
// result handler receives the job and reads the operation's result.
class TarefaMovimento : public Tarefa {
public:
    using Operacao = std::function<ResultadoParticipacaoMovimento(ContextoTarefa &)>;

    explicit TarefaMovimento(Operacao operacao);

    bool Executar(ContextoTarefa &contexto) override;
    QString CodigoMensagem() const override { return m_resultado.Codigo; }
    // The operation commits or rolls back as a whole; stopping it half-way has no use.
    bool PermiteCancelar() const override { return false; }

    const ResultadoParticipacaoMovimento &ResultadoMovimento() const { return m_resultado; }

private:
    Operacao m_operacao;
    ResultadoParticipacaoMovimento m_resultado;
};

// The questions of an operation running as a job, answered on the interface
// thread while the worker waits.
class PerguntasNaInterface : public PerguntasMovimento {
public:
    PerguntasNaInterface(ContextoTarefa &contexto, PerguntasMovimento &perguntas)
        : m_contexto(contexto), m_perguntas(perguntas)
    {
    }
    bool Confirmar(const QString &codigo) override;

private:
    ContextoTarefa &m_contexto;
    PerguntasMovimento &m_perguntas;
};

} // namespace tolv
