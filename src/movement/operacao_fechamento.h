#pragma once

#include "fechamento.h"

#include "core/jobs/operation.h"

namespace tolv {

// The closing for the front ends' runners: the checks (VerificarFechamento, which
// may unmark refused links inside its own transaction), the question "990404"
// (No: nothing is sent), then the job in the run window.
class OperacaoFechamento : public Operation<ResultadoFechamento> {
public:
    // `modulo` null: the one VESK.ini selects.
    OperacaoFechamento(TArvore &arvore, banco::ModuloComunicacao *modulo) : m_arvore(arvore), m_modulo(modulo) {}

    std::optional<ResultadoFechamento> Check(std::vector<Question> &questions) override;
    ResultadoFechamento Execute(const Answers &answers, ContextoTarefa *context) override;
    JobShape Shape() const override;

private:
    TArvore &m_arvore;
    banco::ModuloComunicacao *m_modulo;
};

} // namespace tolv
