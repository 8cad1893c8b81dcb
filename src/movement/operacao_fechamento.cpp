/*
 * Runs the closing as a runner operation. Check calls VerificarFechamento and returns its result
 * directly unless it is Pronto; only then does it ask "990404" and leave the work to Execute,
 * which calls ExecutarFechamento as a cancellable job with the closing steps.
 */
#include "operacao_fechamento.h"

namespace tolv {

std::optional<ResultadoFechamento> OperacaoFechamento::Check(std::vector<Question> &questions)
{
    ResultadoFechamento r = VerificarFechamento(m_arvore, m_modulo);
    if (r.Situacao != SituacaoFechamento::Pronto)
        return r;
    questions.push_back({QStringLiteral("990404"), {}, Botao::Sim, {Botao::Nao}});
    return std::nullopt;
}

ResultadoFechamento OperacaoFechamento::Execute(const Answers &, ContextoTarefa *context)
{
    return ExecutarFechamento(m_arvore, m_modulo, context);
}

JobShape OperacaoFechamento::Shape() const
{
    JobShape shape;
    shape.asJob = true;
    shape.kind = TipoTarefa::ArquivoRescisorio;
    shape.title = kTituloFechamento;
    shape.steps = EtapasFechamento();
    shape.cancellable = true;
    return shape;
}

} // namespace tolv
