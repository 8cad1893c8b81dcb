#pragma once

// Deleting guides from the guide consultation. The links whose processed guide
// goes with them are no longer "processed": they return to closed (state 2) in
// the same transaction, and their tree entries follow.

#include "resultado_operacao.h"

#include "core/jobs/operation.h"

#include <QString>
#include <vector>

namespace tolv {

class TArvore;

struct GuiaParaExcluir {
    QString CodigoBarras;
    int TipoInscricao = 0;
    qint64 Inscricao = 0;
};

struct ResultadoExclusaoGuias {
    bool Ok = false;
    QString Codigo;                        // "0144": a statement failed and nothing was deleted
    int Excluidas = 0;
    std::vector<MudancaVinculo> Mudancas;  // links moved from state 3 back to 2, in tree order
};

// Deletes the guides (lines first) and moves back to state 2 every link of their
// employers that was in state 3 and has no paid and processed guide line left.
// All or nothing: on any failure the transaction is rolled back, the tree rebuilt
// from the database and the result says so.
ResultadoExclusaoGuias ExcluirGuias(TArvore &arvore, const std::vector<GuiaParaExcluir> &guias);

// The same for the front ends' runners, after the question "0430" (with the
// screen's prefix; No keeps every guide).
class OperacaoExclusaoGuias : public Operation<ResultadoExclusaoGuias> {
public:
    OperacaoExclusaoGuias(TArvore &arvore, std::vector<GuiaParaExcluir> guias, const QString &prefixo)
        : m_arvore(arvore), m_guias(std::move(guias)), m_prefixo(prefixo)
    {
    }
    std::optional<ResultadoExclusaoGuias> Check(std::vector<Question> &questions) override;
    ResultadoExclusaoGuias Execute(const Answers &, ContextoTarefa *) override { return ExcluirGuias(m_arvore, m_guias); }

private:
    TArvore &m_arvore;
    std::vector<GuiaParaExcluir> m_guias;
    QString m_prefixo;
};

} // namespace tolv
