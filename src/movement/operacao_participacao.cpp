/*
 * Marks, unmarks and withdraws the closing of movement tree nodes. Each function checks the node
 * first, outside any transaction, and stops through Encerrada when it cannot act. Otherwise
 * Executar takes a snapshot of every link's state, runs the steps in one transaction, turns the
 * state differences into Mudancas and counters, and restores the current entry. Marking a single
 * link asks its alert question itself; mass marking clears the closing log first and reads the
 * refusals back from it. OperacaoMovimento wraps the three for runners: Check asks the questions,
 * and Execute replays the answer through RespostaDada.
 */
#include "operacao_participacao.h"
#include "transacao_arvore.h"

#include "core/codigos.h"
#include "core/configuracao.h"
#include "core/errors.h"
#include "core/inconsistencia.h"
#include "core/transaction_guard.h"
#include "registration/alteracao_cadastral.h"
#include "registration/complemento_saldo.h"
#include "registration/rescisao.h"
#include "registration/responsavel.h"

#include <map>
#include <set>
#include <tuple>

namespace tolv {

namespace {

using Resultado = ResultadoParticipacaoMovimento;

// An operation that stopped before its transaction.
Resultado Encerrada(SituacaoOperacao situacao, const QString &codigo = {})
{
    Resultado r;
    r.Situacao = situacao;
    r.Codigo = codigo;
    return r;
}

// A movement counts as open when the configured pay date is a real date.
bool MovimentoAberto() { return ConfiguracaoGlobal().DataPagamento.isRealDate(); }

bool Fechado(const TRecArvore &e)
{
    // Three icons mark a node as closed; each one blocks marking and unmarking.
    return e.Icone == IconeArvore::Fechado || e.Icone == IconeArvore::EmpresaFechada
        || e.Icone == IconeArvore::GuiaProcessada;
}

// A node marking, unmarking and withdrawal act on: the root, an employer or a link.
bool NoDeMovimento(const TRecArvore *e) { return e && (e->EhRaiz() || e->EhEmpresa() || e->EhVinculo()); }

// No code means nothing to ask: Yes.
bool Perguntar(PerguntasMovimento &perguntas, const QString &codigo)
{
    // An empty code short-circuits, so Confirmar is never called without a question.
    return codigo.isEmpty() || perguntas.Confirmar(codigo);
}

std::map<IdEntrada, int> EstadosVinculos(const TArvore &arvore)
{
    // Keyed by entry id, so the states can be compared after the steps.
    std::map<IdEntrada, int> out;
    for (const TRecArvore &e : arvore.Entradas())
        if (e.EhVinculo())
            out.emplace(e.Id, e.Estado);
    return out;
}

// The links whose entry state differs from before, and the counts by transition.
void AnotarMudancas(const TArvore &arvore, const std::map<IdEntrada, int> &antes, Resultado &r)
{
    for (const TRecArvore &e : arvore.Entradas()) {
        if (!e.EhVinculo())
            continue;
        const auto it = antes.find(e.Id);
        // Links absent from the snapshot, or with an unchanged state, are not listed.
        if (it == antes.end() || it->second == e.Estado)
            continue;
        const TRecArvore *empresa = arvore.Buscar(e.Pai);
        r.Mudancas.push_back({e.Id, e.Chave(), e.Texto, empresa ? empresa->Texto : QString(), it->second, e.Estado});
        // Transitions: any state to 1 counts as Marcados, 1 to 0 as Desmarcados, any other state
        // to 0 as Retirados; other changes are listed but not counted.
        if (e.Estado == 1)
            ++r.Marcados;
        else if (e.Estado == 0 && it->second == 1)
            ++r.Desmarcados;
        else if (e.Estado == 0)
            ++r.Retirados;
    }
}

// The batch refusals the rules just logged.
void LerRecusas(TDBUtils &banco, Resultado &r)
{
    TInconsistencia log(&banco);
    // A query that fails without a database error means nothing was logged: no refusals, and
    // Recusados stays 0.
    if (!log.ConsultarFechamento()) {
        if (log.CodigoMensagem == codigos::ErroBanco)
            throw ENegocio(QStringLiteral("Falha ao ler as inconsistências de fechamento."));
        return;
    }
    std::set<std::tuple<QString, QString, QString, QString, QString>> vinculos;
    for (int i = 0; i < log.QuantidadeRegistros(); ++i) {
        // The query leaves the first row current, so the cursor only advances from the second row
        // on.
        if (i > 0)
            log.IrProximo();
        RecusaVinculo x;
        x.Codigo = log.NumeroMensagem;
        x.Descricao = log.DescricaoMensagem.trimmed();
        x.TipoInscricaoEmpresa = log.TipoInscricaoEmpresa.toInt();
        x.InscricaoEmpresa = log.InscricaoEmpresa.toLongLong();
        x.RazaoSocialEmpresa = log.RazaoSocialEmpresa.trimmed();
        x.Pis = log.Pis;
        x.NomeEmpregado = log.NomeEmpregado.trimmed();
        x.Categoria = log.Categoria;
        x.DataAdmissao = log.DataAdmissao;
        // Keys are collected as strings in a set, so a link with several refusal rows counts once:
        // three rows for two links give three Recusas and Recusados 2.
        vinculos.insert({log.TipoInscricaoEmpresa, log.InscricaoEmpresa, log.Pis, log.Categoria, log.DataAdmissao});
        r.Recusas.push_back(std::move(x));
    }
    r.Recusados = int(vinculos.size());
}

// Runs the steps in one transaction (ExecutarNaArvore) and notes what changed.
template <class F>
Resultado Executar(TArvore &arvore, F &&passos)
{
    Resultado r;
    // Taken before the transaction, so the comparison covers everything the steps change.
    const auto antes = EstadosVinculos(arvore);
    const IdEntrada atual = arvore.Atual();
    ExecutarNaArvore(arvore, [&] {
        passos(r);
        // Compared inside the transaction, so a throw from the steps leaves no changes noted.
        AnotarMudancas(arvore, antes, r);
    });
    // mass walks move the current entry; the caller's stays
    arvore.SelecionarNo(atual);
    return r;
}

// A database failure a business object reported as its code: the transaction
// around it must not commit.
void Exigir(bool ok, const TNegocio &objeto)
{
    // Throwing rather than returning makes ExecutarNaArvore abandon the transaction instead of
    // committing a partial withdrawal.
    if (!ok)
        throw ENegocio(QStringLiteral("Falha ao retirar o fechamento (código %1).").arg(objeto.CodigoMensagem));
}

} // namespace

ResultadoParticipacaoMovimento MarcarParticipacao(TArvore &arvore, IdEntrada no, PerguntasMovimento &perguntas,
                                                  ContextoTarefa *progresso)
{
    const TRecArvore *e = arvore.Buscar(no);
    // A non-movement or closed node is refused before the open-movement check and before any
    // transaction.
    if (!NoDeMovimento(e) || Fechado(*e))
        return Encerrada(SituacaoOperacao::NaoPermitida);
    if (!MovimentoAberto())
        return Encerrada(SituacaoOperacao::SemMovimento, codigos::MovimentoNaoAberto);
    const TRecArvore alvo = *e;

    return Executar(arvore, [&](Resultado &r) {
        if (alvo.EhVinculo()) {
            // The alert is checked inside the transaction, and its answer reaches
            // ParticiparTrabalhador as the choice to proceed.
            const bool prosseguir = Perguntar(perguntas, arvore.VerificarAlertas(alvo.Id, EscopoAlerta::Trabalhador));
            switch (arvore.ParticiparTrabalhador(alvo.Id, prosseguir)) {
            // Marcado keeps the default Situacao.
            case ResultadoParticipacao::Marcado:
                break;
            case ResultadoParticipacao::Recusado:
                // The refusal code is read from the tree, and the count is set to 1 without
                // reading the log.
                r.Situacao = SituacaoOperacao::Recusada;
                r.Codigo = arvore.CodigoMensagem;
                r.Recusados = 1;
                break;
            case ResultadoParticipacao::NaoPermitido:
                r.Situacao = SituacaoOperacao::NaoPermitida;
                break;
            case ResultadoParticipacao::Desistencia:
                r.Situacao = SituacaoOperacao::Desistencia;
                break;
            }
            return;
        }
        // Refusals of an earlier marking must not mix with this one's.
        if (!arvore.LimparInconsistenciasFechamento())
            throw ENegocio(QStringLiteral("Falha ao limpar as inconsistências de fechamento."));
        // The root checks alerts for every employer, and an employer for its own links.
        const bool incluir = Perguntar(perguntas, arvore.VerificarAlertas(
                                                      alvo.Id, alvo.EhRaiz() ? EscopoAlerta::Todos : EscopoAlerta::Empresa));
        TResponsavel responsavel(arvore.Banco());
        if (!responsavel.CarregarResponsavel() && responsavel.CodigoMensagem == codigos::ErroBanco)
            throw ENegocio(QStringLiteral("Falha ao ler o responsável."));
        if (alvo.EhRaiz())
            arvore.ParticiparTodos(incluir, &responsavel, progresso);
        else
            arvore.ParticiparEmpresa(alvo.Id, incluir, &responsavel, progresso);
        // Reads after the mass marking from the log cleared above, so only this marking's refusals
        // are returned.
        LerRecusas(*arvore.Banco(), r);
    });
}

ResultadoParticipacaoMovimento DesmarcarParticipacao(TArvore &arvore, IdEntrada no)
{
    const TRecArvore *e = arvore.Buscar(no);
    // a closed link leaves the movement only by withdrawing its closing
    if (!NoDeMovimento(e) || Fechado(*e))
        return Encerrada(SituacaoOperacao::NaoPermitida);
    const TRecArvore alvo = *e;

    // Root and employer unmark only links in state 1; a link in another state is left alone, so
    // Mudancas stays empty.
    return Executar(arvore, [&](Resultado &) {
        if (alvo.EhRaiz())
            arvore.DesmarcarTodos({1});
        else if (alvo.EhEmpresa())
            arvore.DesmarcarEmpresa(alvo.Id, {1});
        else if (alvo.Estado == 1)
            arvore.DesmarcarTrabalhador(alvo.Id);
    });
}

ResultadoParticipacaoMovimento RetirarFechamento(TArvore &arvore, IdEntrada no)
{
    const TRecArvore *e = arvore.Buscar(no);
    // No closed-node test here: withdrawal is the way a closed node leaves the movement.
    if (!NoDeMovimento(e))
        return Encerrada(SituacaoOperacao::NaoPermitida);
    const TRecArvore alvo = *e;

    return Executar(arvore, [&](Resultado &) {
        TDBUtils *banco = arvore.Banco();
        TRescisao rescisao(banco);
        TComplementoSaldo complemento(banco);
        TAlteracaoCadastral alteracao(banco);
        // Recomputing a complement line that lacks its index keeps its old deposit;
        // only a database failure stops the withdrawal.
        const auto recalcular = [&complemento](int tipo, qint64 pis, qint64 inscricao) {
            if (!complemento.RecalcularDepositos(tipo, pis, inscricao) && complemento.CodigoMensagem == codigos::ErroBanco)
                Exigir(false, complemento);
        };
        // The change entries of the scope, found before their rows go.
        std::vector<IdEntrada> alteracoes;
        for (const TRecArvore &x : arvore.Entradas()) {
            if (!x.EhAlteracao())
                continue;
            // Scope: the root takes every change entry, an employer those with its inscription
            // type and number, a link those whose parent is that link.
            if (alvo.EhRaiz() || (alvo.EhEmpresa() && x.TipoInscricao == alvo.TipoInscricao && x.Inscricao == alvo.Inscricao)
                || (alvo.EhVinculo() && x.Pai == alvo.Id))
                alteracoes.push_back(x.Id);
        }

        // Each scope runs the same sequence, with its key narrowed by scope: clear the
        // calculation, unmark states 2 and 3, recompute complement deposits, total the links,
        // delete the change rows. The root passes -1, 0 and DataNula in every key position.
        if (alvo.EhRaiz()) {
            Exigir(rescisao.LimparCalculo(-1, 0, DataNula, -1, -1), rescisao);
            arvore.DesmarcarTodos({2, 3});
            recalcular(-1, -1, -1);
            Exigir(complemento.TotalizarVinculos(-1, 0, DataNula, -1, -1), complemento);
            Exigir(alteracao.Excluir(true), alteracao);
        } else if (alvo.EhEmpresa()) {
            Exigir(rescisao.LimparCalculo(alvo.TipoInscricao, 0, DataNula, -1, alvo.Inscricao), rescisao);
            arvore.DesmarcarEmpresa(alvo.Id, {2, 3});
            // Only the employer branch recomputes the employer's entry.
            arvore.RecalcularEmpresa(alvo.Id);
            recalcular(alvo.TipoInscricao, -1, alvo.Inscricao);
            Exigir(complemento.TotalizarVinculos(alvo.TipoInscricao, 0, DataNula, -1, alvo.Inscricao), complemento);
            alteracao.NU_TIPO_INSO_EMPRA = QString::number(alvo.TipoInscricao);
            alteracao.NU_INSCRICAO = QString::number(alvo.Inscricao);
            Exigir(alteracao.Excluir(false), alteracao);
        } else {
            Exigir(rescisao.LimparCalculo(alvo.TipoInscricao, alvo.Categoria, alvo.Admissao, alvo.Pis, alvo.Inscricao),
                   rescisao);
            arvore.DesmarcarTrabalhador(alvo.Id);
            recalcular(alvo.TipoInscricao, alvo.Pis, alvo.Inscricao);
            Exigir(complemento.TotalizarVinculos(alvo.TipoInscricao, alvo.Categoria, alvo.Admissao, alvo.Pis,
                                                 alvo.Inscricao),
                   complemento);
            alteracao.NU_TIPO_INSO_EMPRA = QString::number(alvo.TipoInscricao);
            alteracao.NU_INSCRICAO = QString::number(alvo.Inscricao);
            alteracao.NU_PIS = QString::number(alvo.Pis);
            alteracao.NU_CATEGORIA = QString::number(alvo.Categoria);
            alteracao.DT_ADMISSAO_VINCULO = alvo.Admissao;
            Exigir(alteracao.Excluir(false), alteracao);
        }
        // Tree entries go last, after their rows, inside the same transaction.
        for (IdEntrada id : alteracoes)
            arvore.ExcluirNo(id);
    });
}

// ---------------------------------------------------------------------------
// As operations

namespace {

// The answer the check's question got, handed to the function that asks it
// again inside its transaction.
class RespostaDada : public PerguntasMovimento {
public:
    // Every question asked later gets this one answer, whatever its code.
    explicit RespostaDada(bool sim) : m_sim(sim) {}
    bool Confirmar(const QString &) override { return m_sim; }

private:
    bool m_sim;
};

bool EmMassa(const TRecArvore *e) { return e && (e->EhRaiz() || e->EhEmpresa()); }

} // namespace

std::optional<ResultadoParticipacaoMovimento> OperacaoMovimento::Check(std::vector<Question> &questions)
{
    // Cleared so an operation checked again carries no earlier alert into Execute.
    m_alerta.clear();
    const TRecArvore *e = m_arvore.Buscar(m_no);
    const bool fechado = e && Fechado(*e);
    // A closed node only allows withdrawal.
    if (!NoDeMovimento(e) || (fechado && m_acao != Acao::RetirarFechamento))
        return Encerrada(SituacaoOperacao::NaoPermitida);
    // Withdrawal always asks for confirmation; unmarking asks nothing, and both stop here.
    if (m_acao == Acao::RetirarFechamento)
        questions.push_back({{}, kConfirmaRetirada, Botao::Sim, {Botao::Nao}});
    if (m_acao != Acao::Marcar)
        return std::nullopt;
    if (!MovimentoAberto())
        return Encerrada(SituacaoOperacao::SemMovimento, codigos::MovimentoNaoAberto);
    const EscopoAlerta escopo =
        e->EhVinculo() ? EscopoAlerta::Trabalhador : e->EhRaiz() ? EscopoAlerta::Todos : EscopoAlerta::Empresa;
    m_alerta = m_arvore.VerificarAlertas(m_no, escopo);
    // The alert is the only question a marking can ask, so Execute reads its answer at index 0.
    if (!m_alerta.isEmpty())
        questions.push_back({CodigoComPrefixo(QStringLiteral("FE"), m_alerta), {}, Botao::Sim});
    return std::nullopt;
}

ResultadoParticipacaoMovimento OperacaoMovimento::Execute(const Answers &answers, ContextoTarefa *context)
{
    switch (m_acao) {
    case Acao::Marcar: {
        // With no alert there was no question, so the answer counts as Yes.
        RespostaDada resposta(m_alerta.isEmpty() || answers.Yes(0));
        return MarcarParticipacao(m_arvore, m_no, resposta, context);
    }
    case Acao::Desmarcar:
        return DesmarcarParticipacao(m_arvore, m_no);
    case Acao::RetirarFechamento:
        // Withdrawal falls through to the call after the switch.
        break;
    }
    return RetirarFechamento(m_arvore, m_no);
}

JobShape OperacaoMovimento::Shape() const
{
    JobShape shape;
    // Only the root or an employer runs as a job in the run window; a single link runs directly.
    shape.asJob = EmMassa(m_arvore.Buscar(m_no));
    shape.kind = TipoTarefa::Movimento;
    shape.title = m_acao == Acao::Marcar      ? QStringLiteral("Marcando participação")
                : m_acao == Acao::Desmarcar ? QStringLiteral("Desmarcando participação")
                                            : QStringLiteral("Retirando fechamento");
    shape.steps = {shape.title};
    // the operation commits or rolls back as a whole; stopping it half-way has no use
    shape.cancellable = false;
    return shape;
}

} // namespace tolv
