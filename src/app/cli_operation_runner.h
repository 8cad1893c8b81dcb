#pragma once

// tolv-cli's one way to run a user action: the questions answered by --yes/--no
// (when neither was given, a question that can stop the action takes the answer
// that stops it: nothing irreversible happens unconfirmed), the execute step directly or, for
// long work, as a job with a progress bar that Ctrl+C cancels.

#include "progresso_terminal.h"

#include "core/jobs/executor_tarefa.h"
#include "core/jobs/operation.h"

#include <QCoreApplication>

namespace tolv::cli {

// Every question answered alike, by a command's own --yes/--no.
inline bool AnswerAll(const std::vector<Question> &questions, Answers &answers, bool sim)
{
    for (const Question &q : questions) {
        const Botao b = sim ? Botao::Sim : Botao::Nao;
        if (q.Ends(b))
            return false;
        answers.buttons.push_back(b);
    }
    return true;
}

// 1 Yes, -1 No, 0 whatever the global --yes/--no (or the default button) says.
template <class R>
Outcome<R> RunOperation(Operation<R> &operation, int resposta = 0)
{
    using How = typename Outcome<R>::How;
    Outcome<R> out;
    std::vector<Question> questions;
    if (std::optional<R> early = operation.Check(questions)) {
        out.how = How::Refused;
        out.result = std::move(early);
        return out;
    }
    Answers answers;
    const bool seguir = resposta != 0 ? AnswerAll(questions, answers, resposta > 0)
                                      : AskQuestions(questions, answers,
                                                     [](const Question &q) { return q.SafeAnswer(); });
    if (!seguir) {
        out.how = How::Declined;
        return out;
    }
    const JobShape shape = operation.Shape();
    // A job needs the event loop of an application object; a command run without
    // one (in-process, by a test) runs the step directly.
    if (!shape.asJob || !QCoreApplication::instance()) {
        out.result = operation.Execute(answers, nullptr);
        out.how = How::Done;
        return out;
    }
    ExecutorTarefa executor(TDBUtils::Instancia());
    ProgressoTerminal progresso(shape.title, shape.steps);
    const EstadoTarefa estado =
        progresso.Executar(executor, std::make_unique<OperationJob<R>>(operation, std::move(answers), shape, out.result));
    SettleJobOutcome(out, estado);
    return out;
}

} // namespace tolv::cli
