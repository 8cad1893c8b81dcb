#pragma once

// The one shape of a user action. A front end asks the operation what it needs
// to know (Check: no dialog, and no write outside a transaction guard of its
// own), asks the user those questions, then runs it (Execute: one transaction
// guard, a typed result). Long operations run as a job through OperationJob;
// each front end has one runner for every operation (src/ui/operation_runner.h,
// src/app/cli_operation_runner.h), so no operation is wired twice.

#include "core/jobs/tarefa.h"
#include "core/mensagem.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace tolv {

// A question: a catalog code as the screen shows it ("FE0454", "990404"), or a
// fixed text of the system's own when `text` is set; Yes/No unless told otherwise.
struct Question {
    QString code;
    QString text;
    Botao defaultButton = Botao::Sim;
    Botoes endsOn;  // the answers after which the operation does not run at all
    Botoes buttons = {Botao::Sim, Botao::Nao};

    bool Ends(Botao answer) const { return endsOn.contem(answer); }
    // The answer nothing irreversible follows from: the first that ends it, else the default.
    Botao SafeAnswer() const
    {
        const std::vector<Botao> fim = endsOn.emOrdem();
        return fim.empty() ? defaultButton : fim.front();
    }
};

// The user's answers, one per question, in the order they were asked.
struct Answers {
    std::vector<Botao> buttons;
    // The answer to question `i` was Yes (a question never asked counts as Yes).
    bool Yes(size_t i = 0) const { return i >= buttons.size() || buttons[i] == Botao::Sim; }
};

// How a front end runs the execute step.
struct JobShape {
    bool asJob = false;  // on the worker thread behind a run window or a progress bar
    TipoTarefa kind = TipoTarefa::Movimento;
    QString title;
    QString windowTitle; // the run window's caption, when it is not the title
    QStringList steps;   // captions of up to four steps
    bool cancellable = true;
};

template <class R>
class Operation {
public:
    using Result = R;
    virtual ~Operation() = default;

    // Decides whether the operation runs. A result ends it here (not allowed, a
    // check refused it: the front end presents it); otherwise `questions` holds
    // what to ask, in order.
    virtual std::optional<R> Check(std::vector<Question> &questions) = 0;
    // Runs with the answers to Check's questions (a No may end it: see each
    // operation). `context` is null when it runs on the calling thread.
    virtual R Execute(const Answers &answers, ContextoTarefa *context) = 0;
    virtual JobShape Shape() const { return {}; }
    // What a job's runner records of a result: whether it succeeded and, when it
    // did not, its code.
    virtual bool Succeeded(const R &) const { return true; }
    virtual QString FailureCode(const R &) const { return {}; }
};

// Runs an operation's execute step as a job. The result goes to a slot the
// caller owns, which outlives the job (the runner frees the job itself).
template <class R>
class OperationJob : public Tarefa {
public:
    OperationJob(Operation<R> &operation, Answers answers, const JobShape &shape, std::optional<R> &result)
        : Tarefa(shape.kind, RegraResultado::CodigoSeFalhou), m_operation(operation), m_answers(std::move(answers)),
          m_cancellable(shape.cancellable), m_result(result)
    {
    }
    bool Executar(ContextoTarefa &contexto) override
    {
        m_result = m_operation.Execute(m_answers, &contexto);
        return m_operation.Succeeded(*m_result);
    }
    QString CodigoMensagem() const override { return m_result ? m_operation.FailureCode(*m_result) : QString(); }
    bool PermiteCancelar() const override { return m_cancellable; }

private:
    Operation<R> &m_operation;
    Answers m_answers;
    bool m_cancellable;
    std::optional<R> &m_result;
};

// How a run through a front end's runner ended.
template <class R>
struct Outcome {
    enum class How {
        Refused,    // Check ended it: `result` holds why
        Declined,   // a question was answered in a way that ends it: nothing ran
        Done,       // Execute returned `result`
        Cancelled,  // the user stopped the job: rolled back, nothing to show
        Failed,     // an unexpected error, already reported through the global handler
    };
    How how = How::Failed;
    std::optional<R> result;
    QString error;  // Failed: the error's text

    bool Ran() const { return how == How::Done; }
};

// How a job's run ended, from the runner's state: an error (already reported),
// a cancel, or the operation's result.
template <class R>
void SettleJobOutcome(Outcome<R> &out, const EstadoTarefa &estado)
{
    using How = typename Outcome<R>::How;
    if (estado.excecao) {
        out.how = How::Failed;
        out.error = estado.mensagemExcecao;
        out.result.reset();
    } else if (estado.cancelado) {
        out.how = How::Cancelled;
    } else {
        out.how = out.result ? How::Done : How::Failed;
    }
}

// Asks one question through the process's message presenter (a dialog, or the
// command line's --yes/--no); `padrao` is the answer of a bare Enter.
Botao AskQuestion(const Question &question, Botao padrao);

// Asks every question in order; false when one was answered in a way that ends
// the operation. `padrao` gives each question's default answer.
template <class Padrao>
bool AskQuestions(const std::vector<Question> &questions, Answers &answers, Padrao &&padrao)
{
    for (const Question &q : questions) {
        const Botao b = AskQuestion(q, padrao(q));
        if (q.Ends(b))
            return false;
        answers.buttons.push_back(b);
    }
    return true;
}

} // namespace tolv
