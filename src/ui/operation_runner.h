#pragma once

// The desktop's one way to run a user action: the checks under a busy cursor,
// the questions as dialogs, the execute step under a busy cursor or, for long
// work, in the run window; an unexpected error goes to the global handler.

#include "cursor_ocupado.h"
#include "frm_prog_importa.h"

#include "core/jobs/operation.h"
#include "core/utilitarios.h"

#include <exception>
#include <functional>

namespace tolv {

// `duranteJob` (may be empty) is told true before a job starts and false once
// it ended, for views that must not follow changes made on the worker thread.
template <class R>
Outcome<R> RunOperation(Operation<R> &operation, QWidget *parent, TDBUtils *banco,
                        const std::function<void(bool)> &duranteJob = {})
{
    using How = typename Outcome<R>::How;
    Outcome<R> out;
    try {
        std::vector<Question> questions;
        std::optional<R> early;
        {
            CursorOcupado cursor;
            early = operation.Check(questions);
        }
        if (early) {
            out.how = How::Refused;
            out.result = std::move(early);
            return out;
        }
        Answers answers;
        if (!AskQuestions(questions, answers, [](const Question &q) { return q.defaultButton; })) {
            out.how = How::Declined;
            return out;
        }
        const JobShape shape = operation.Shape();
        if (!shape.asJob) {
            CursorOcupado cursor;
            out.result = operation.Execute(answers, nullptr);
            out.how = How::Done;
            return out;
        }
        struct Aviso {
            const std::function<void(bool)> &f;
            explicit Aviso(const std::function<void(bool)> &f) : f(f) { if (f) f(true); }
            ~Aviso() { if (f) f(false); }
        } aviso(duranteJob);
        TfrmProgImporta janela(parent, banco);
        janela.Configurar(shape.kind, shape.title, shape.steps);
        if (!shape.windowTitle.isEmpty())
            janela.setWindowTitle(shape.windowTitle);
        janela.PermitirCancelar(shape.cancellable);
        const EstadoTarefa estado =
            janela.Executar(std::make_unique<OperationJob<R>>(operation, std::move(answers), shape, out.result));
        SettleJobOutcome(out, estado);
    } catch (const std::exception &e) {
        out.how = How::Failed;
        out.error = QString::fromUtf8(e.what());
        out.result.reset();
        TUtilitarios::Instancia().TratarExcecao(e);
    }
    return out;
}

} // namespace tolv
