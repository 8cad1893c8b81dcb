/*
 * Runs one job on a worker thread and carries everything it reports back to the runner's thread as
 * queued events. ContextoExecutor is what the job sees: its progress and step calls post closures
 * to the runner, and ExecutarNaInterface blocks the worker until a posted closure has run.
 * TMyThread calls Executar once, closes the cancel door and queues terminar. terminar then joins
 * the thread, rolls back any leftover transaction, fills the state and calls the result handler.
 * PonteInterface is shared by the runner and each context, so the destructor can release a worker
 * that is blocked waiting on the interface.
 */
#include "executor_tarefa.h"

#include "core/errors.h"
#include "core/utilitarios.h"

#include <QEventLoop>
#include <QPointer>
#include <QThread>
#include <condition_variable>
#include <mutex>

namespace tolv {

// Calls the worker makes into the interface thread wait here; when the runner goes
// away first they are released instead of waiting forever.
struct PonteInterface {
    std::mutex mutex;
    std::condition_variable cv;
    bool encerrada = false;
};

class ContextoExecutor : public ContextoTarefa {
public:
    ContextoExecutor(ExecutorTarefa *executor, std::shared_ptr<PonteInterface> ponte)
        : m_executor(executor), m_ponte(std::move(ponte))
    {
    }

    bool Cancelado() const override { return m_executor->m_cancelamento.Solicitado(); }

    bool EntrarFaseFinal() override
    {
        // When Bloquear refuses, a cancel came first. Returning false tells the job not to commit,
        // and no signal is posted, because Cancelar already disabled the button.
        if (!m_executor->m_cancelamento.Bloquear())
            return false;
        postar([](ExecutorTarefa *e) { emit e->cancelamentoDisponivel(false); });
        return true;
    }

    void DefinirMaximo(int maximo) override
    {
        postar([maximo](ExecutorTarefa *e) {
            e->m_maximo = maximo;
            emit e->progressoAlterado(e->m_posicao, e->m_maximo);
        });
    }

    void AumentarMaximo() override
    {
        postar([](ExecutorTarefa *e) {
            ++e->m_maximo;
            emit e->progressoAlterado(e->m_posicao, e->m_maximo);
        });
    }

    // A reader advances once per line, hundreds of thousands of times: advances made
    // while the previous one is still queued ride on it instead of queueing an event each.
    void Avancar() override
    {
        // Only the advance that finds the counter at zero queues an event; later ones just add to
        // it until that event drains it with exchange. Example: three calls before the event runs
        // see 0, 1 and 2, so one event is queued and m_posicao grows by 3.
        auto lote = m_lote;
        if (lote->fetch_add(1, std::memory_order_acq_rel) != 0)
            return;
        QMetaObject::invokeMethod(
            m_executor,
            [e = m_executor, lote] {
                const int n = lote->exchange(0, std::memory_order_acq_rel);
                if (n == 0)
                    return;
                e->m_posicao += n;
                emit e->progressoAlterado(e->m_posicao, e->m_maximo);
            },
            Qt::QueuedConnection);
    }

    void IniciarEtapa(int etapa) override
    {
        postar([etapa](ExecutorTarefa *e) { emit e->etapaIniciada(etapa); });
    }

    void ConcluirEtapa(int etapa) override
    {
        postar([etapa](ExecutorTarefa *e) { emit e->etapaConcluida(etapa); });
    }

    void ExecutarNaInterface(const std::function<void()> &f) override
    {
        // On the runner's own thread f runs directly, since queuing it and then waiting would
        // block the very thread that must run it.
        if (QThread::currentThread() == m_executor->thread()) {
            f();
            return;
        }
        struct Pedido {
            bool feito = false;
            std::exception_ptr erro;
        };
        // Shared ownership is needed because the queued closure may still run after the worker has
        // stopped waiting on a closed bridge, so the request cannot live on the worker's stack.
        auto pedido = std::make_shared<Pedido>();
        auto ponte = m_ponte;
        {
            std::lock_guard lock(ponte->mutex);
            // The runner is being destroyed, and no event loop will run the closure.
            if (ponte->encerrada)
                throw EAbort();
        }
        QMetaObject::invokeMethod(
            m_executor,
            [ponte, pedido, f] {
                std::exception_ptr erro;
                try {
                    f();
                } catch (...) {
                    erro = std::current_exception();
                }
                // The result and flag are set under the mutex the worker waits on, so the wake-up
                // cannot slip in between its check and its wait.
                std::lock_guard lock(ponte->mutex);
                pedido->erro = erro;
                pedido->feito = true;
                ponte->cv.notify_all();
            },
            Qt::QueuedConnection);
        std::unique_lock lock(ponte->mutex);
        // This wakes when the closure has finished or when the destructor closes the bridge. In
        // the second case f may never have run, and EAbort is raised.
        ponte->cv.wait(lock, [&] { return pedido->feito || ponte->encerrada; });
        if (!pedido->feito)
            throw EAbort();
        // An exception thrown by f on the interface thread is raised again here, on the worker.
        if (pedido->erro)
            std::rethrow_exception(pedido->erro);
    }

private:
    // Queued to the runner's thread; events posted to one object arrive in the
    // order they were posted, which keeps steps and progress in order.
    template <typename F>
    void postar(F f)
    {
        // advances counted so far stay before this event; later ones start a new batch
        m_lote = std::make_shared<std::atomic<int>>(0);
        ExecutorTarefa *e = m_executor;
        // With the runner as context, the closure runs on the runner's thread.
        QMetaObject::invokeMethod(e, [e, f] { f(e); }, Qt::QueuedConnection);
    }

    // The current batch of advances. postar replaces it, so advances counted before an event stay
    // ahead of that event.
    std::shared_ptr<std::atomic<int>> m_lote = std::make_shared<std::atomic<int>>(0);
    ExecutorTarefa *m_executor;
    std::shared_ptr<PonteInterface> m_ponte;
};

// The worker thread: runs the job once and reports how it ended.
class TMyThread : public QThread {
public:
    TMyThread(ExecutorTarefa *executor, Tarefa &tarefa, ContextoTarefa &contexto)
        : m_executor(executor), m_tarefa(tarefa), m_contexto(contexto)
    {
    }

protected:
    void run() override
    {
        // An exception from Executar is kept as an exception_ptr and reported later from terminar
        // on the runner's thread.
        ExecutorTarefa::Saida s;
        try {
            s.executou = m_tarefa.Executar(m_contexto);
        } catch (...) {
            s.executou = false;
            s.erro = std::current_exception();
        }
        // If CodigoMensagem throws, the code stays empty and the rest of the outcome is still
        // delivered.
        try {
            s.codigo = m_tarefa.CodigoMensagem();
        } catch (...) {
        }
        // Closing the door settles a cancel that arrives while the job is ending:
        // either it was seen here, or Cancelar refuses it.
        s.cancelado = !m_executor->m_cancelamento.Bloquear();
        ExecutorTarefa *e = m_executor;
        // Being queued, terminar runs after every event the job posted earlier.
        QMetaObject::invokeMethod(e, [e, s] { e->terminar(s); }, Qt::QueuedConnection);
    }

private:
    ExecutorTarefa *m_executor;
    Tarefa &m_tarefa;
    ContextoTarefa &m_contexto;
};

ExecutorTarefa::ExecutorTarefa(TDBUtils *banco, QObject *parent)
    : QObject(parent)
    , m_banco(banco)
    , m_ponte(std::make_shared<PonteInterface>())
{
}

ExecutorTarefa::~ExecutorTarefa()
{
    if (!m_trabalhador)
        return;
    // The cancel request stops a job that checks Cancelado. Closing the bridge makes a worker
    // waiting in ExecutarNaInterface throw EAbort instead of waiting for an event loop that will
    // not run its closure.
    m_cancelamento.Solicitar();
    {
        std::lock_guard lock(m_ponte->mutex);
        m_ponte->encerrada = true;
    }
    m_ponte->cv.notify_all();
    // The join comes before the rollback, so the rollback never races the worker's writes.
    juntarTrabalhador();
    try {
        desfazerTransacaoPendente();
    } catch (...) {
    }
}

void ExecutorTarefa::DefinirTratadores(TabelaTratadores tratadores) { m_tratadores = std::move(tratadores); }

// A null m_banco means the process-wide connection, looked up each time it is needed.
TDBUtils *ExecutorTarefa::banco() const { return m_banco ? m_banco : TDBUtils::Instancia(); }

bool ExecutorTarefa::Iniciar(std::unique_ptr<Tarefa> tarefa)
{
    // Each runner runs at most one job at a time, and a null job is refused.
    if (m_emExecucao || !tarefa)
        return false;
    m_tarefa = std::move(tarefa);
    m_estado = EstadoTarefa{};
    m_estado.tipo = m_tarefa->Tipo();
    m_estado.iniciada = true;
    m_maximo = 0;
    m_posicao = 0;
    m_permiteCancelar = m_tarefa->PermiteCancelar();
    // Reiniciar clears both the previous run's request and its closed door.
    m_cancelamento.Reiniciar();
    m_contexto = std::make_unique<ContextoExecutor>(this, m_ponte);
    m_trabalhador = std::make_unique<TMyThread>(this, *m_tarefa, *m_contexto);
    m_trabalhador->setObjectName(QStringLiteral("TMyThread"));
    m_emExecucao = true;
    // These signals are emitted before start, so the worker's first events always come after them.
    emit progressoAlterado(0, 0);
    emit cancelamentoDisponivel(m_permiteCancelar);
    m_trabalhador->start(QThread::NormalPriority);
    return true;
}

bool ExecutorTarefa::PodeCancelar() const
{
    // A closed door means the job has entered its final phase.
    return m_emExecucao && m_permiteCancelar && !m_cancelamento.Solicitado() && !m_cancelamento.Bloqueado();
}

bool ExecutorTarefa::Cancelar()
{
    if (!m_emExecucao || !m_permiteCancelar)
        return false;
    // Solicitar fails once the door is closed, so a job that has committed is never reported as
    // cancelled.
    if (!m_cancelamento.Solicitar())
        return false;
    emit cancelamentoDisponivel(false);
    return true;
}

void ExecutorTarefa::AguardarFim()
{
    if (!m_emExecucao)
        return;
    // The nested loop processes the queued progress events and the terminar event;
    // tarefaEncerrada, emitted at the end of terminar, quits it.
    QEventLoop loop;
    connect(this, &ExecutorTarefa::tarefaEncerrada, &loop, &QEventLoop::quit);
    if (m_emExecucao)
        loop.exec();
}

void ExecutorTarefa::juntarTrabalhador()
{
    if (!m_trabalhador)
        return;
    // Called from the destructor, this blocks until the job notices the cancel.
    m_trabalhador->wait();
    // The thread is freed first because it holds references to the context and the job.
    m_trabalhador.reset();
    m_contexto.reset();
}

void ExecutorTarefa::desfazerTransacaoPendente()
{
    TDBUtils *db = banco();
    if (db && db->EmTransacao())
        db->Rollback();
}

namespace {
void reportar(const std::exception_ptr &erro)
{
    try {
        std::rethrow_exception(erro);
    } catch (const std::exception &e) {
        TUtilitarios::Instancia().TratarExcecao(e);
    } catch (...) {
        TUtilitarios::Instancia().TratarExcecaoDesconhecida();
    }
}

// Returns the text of a std::exception, and an empty string for any other type.
QString mensagemDe(const std::exception_ptr &erro)
{
    try {
        std::rethrow_exception(erro);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QString();
    }
}
} // namespace

void ExecutorTarefa::terminar(const Saida &saida)
{
    // A slot or handler may delete the runner. vivo then turns null, and the rest of terminar is
    // skipped.
    QPointer<ExecutorTarefa> vivo(this);
    juntarTrabalhador();

    // A null m_tarefa gives the default result: no code and no success.
    const ResultadoDerivado r = m_tarefa ? m_tarefa->Resultado(saida.executou, saida.codigo, saida.cancelado)
                                         : ResultadoDerivado{};
    m_estado.codigoResultado = r.codigo;
    m_estado.sucesso = r.sucesso;
    m_estado.cancelado = saida.cancelado;
    if (m_tarefa && r.sucesso)
        m_estado.avisos = m_tarefa->Avisos();
    m_estado.excecao = bool(saida.erro);
    if (saida.erro)
        m_estado.mensagemExcecao = mensagemDe(saida.erro);

    // Whatever the job left open is undone: a cancelled or failed run must not
    // leave half its rows for the next statement to commit.
    try {
        desfazerTransacaoPendente();
    } catch (...) {
        reportar(std::current_exception());
    }
    emit execucaoTerminada();
    if (!vivo)
        return;
    if (saida.erro)
        reportar(saida.erro);

    // A job that does not hand itself over is freed here, so its handler receives null.
    if (m_tarefa && !m_tarefa->EntregaObjetoAoTratador())
        m_tarefa.reset();
    try {
        m_tratadores.Tratar(m_estado, m_tarefa.get());
    } catch (...) {
        reportar(std::current_exception());
    }
    if (!vivo)
        return;
    // A handed-over job lives only until the handler returns.
    m_tarefa.reset();
    m_estado.finalizada = true;
    m_emExecucao = false;
    emit tarefaEncerrada();
}

} // namespace tolv
