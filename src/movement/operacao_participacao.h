#pragma once

// One function per user action on the participation of links: each owns its
// transaction, asks its questions through the caller's PerguntasMovimento and
// reports what really changed. On an error the transaction is rolled back, the
// tree rebuilt from the database (its entries may have followed statements just
// undone) and the error raised again.

#include "resultado_operacao.h"

#include "core/jobs/operation.h"

namespace tolv {

struct ResultadoParticipacaoMovimento {
    SituacaoOperacao Situacao = SituacaoOperacao::Concluida;
    QString Codigo;                      // the code to show for SemMovimento and Recusada
    std::vector<MudancaVinculo> Mudancas; // in tree order
    std::vector<RecusaVinculo> Recusas;  // batch refusals, in the order logged
    int Marcados = 0;     // links that went into state 1
    int Desmarcados = 0;  // links that left state 1 for 0
    int Retirados = 0;    // links whose closing was withdrawn (state 2 or 3 to 0)
    int Recusados = 0;    // links refused (one per link, whatever the number of rules)
};

// The node's open links into the movement: a link with the interactive rules; an
// employer's links, or everyone's for the root, with the batch rules, the closing
// inconsistency log emptied first and each refusal logged there. The alert of the
// scope is asked first (No leaves out links without an account, or, for one link,
// does nothing).
// `progresso` (may be null) advances one step per link decided.
ResultadoParticipacaoMovimento MarcarParticipacao(TArvore &arvore, IdEntrada no, PerguntasMovimento &perguntas,
                                                  ContextoTarefa *progresso = nullptr);

// The node's marked links (one link, an employer's, or everyone's for the root)
// back to state 0. Closed nodes are not allowed.
ResultadoParticipacaoMovimento DesmarcarParticipacao(TArvore &arvore, IdEntrada no);

// Withdraws the closing of a link, an employer's links or everyone's (the root):
// the computed values cleared, the closed links back to state 0, the balance
// complements recomputed and totalled, the pending registration changes of the
// scope removed with their entries.
ResultadoParticipacaoMovimento RetirarFechamento(TArvore &arvore, IdEntrada no);

// The three as operations for the front ends' runners. An employer or everyone
// runs as a job (one step per link decided); one link runs directly. The alert
// before marking is the check's question ("FE" + its code); its answer goes to
// the execute step as the functions above would have had it.
inline const QString kConfirmaRetirada = QStringLiteral("Confirma a retirada da participação de movimento?");

class OperacaoMovimento : public Operation<ResultadoParticipacaoMovimento> {
public:
    enum class Acao { Marcar, Desmarcar, RetirarFechamento };
    OperacaoMovimento(Acao acao, TArvore &arvore, IdEntrada no) : m_acao(acao), m_arvore(arvore), m_no(no) {}

    std::optional<ResultadoParticipacaoMovimento> Check(std::vector<Question> &questions) override;
    ResultadoParticipacaoMovimento Execute(const Answers &answers, ContextoTarefa *context) override;
    JobShape Shape() const override;

private:
    Acao m_acao;
    TArvore &m_arvore;
    IdEntrada m_no;
    QString m_alerta;  // the alert's code the check found ("" for none)
};

} // namespace tolv
