/*
 * Resolves a worker's pending name change in two steps: Check queues the single question "990301",
 * and Execute acts on its answer inside one TransactionGuard scope. The change is resolved through
 * TAlteracaoCadastral::ResolverAlteracaoNome, and Commit runs only when Execute reaches its end.
 */
#include "operacao_alteracao_nome.h"

#include "alteracao_cadastral.h"
#include "trabalhador.h"

#include "core/mensagem.h"
#include "core/transaction_guard.h"

namespace tolv {

std::optional<ResultadoAlteracaoNome> OperacaoAlteracaoNome::Check(std::vector<Question> &questions)
{
    questions.push_back({QStringLiteral("990301"), {}, Botao::Sim, {Botao::Cancelar}, {Botao::Sim, Botao::Nao, Botao::Cancelar}});
    return std::nullopt;
}

ResultadoAlteracaoNome OperacaoAlteracaoNome::Execute(const Answers &answers, ContextoTarefa *)
{
    using Situacao = ResultadoAlteracaoNome::Situacao;
    ResultadoAlteracaoNome r;
    const ChaveVinculo &v = m_vinculo;
    TAlteracaoCadastral alteracao(&m_banco);
    TransactionGuard transacao(m_banco);
    // Yes resolves with flag 'S' and the bank's name as reported, without checking it against the
    // name rules.
    if (answers.Yes(0)) {
        alteracao.ResolverAlteracaoNome(v.TipoInscricao, v.Categoria, QLatin1Char('S'), m_nomeBanco, v.Admissao, v.Pis,
                                        v.Inscricao);
        r.Resolucao = Situacao::Mantido;
        r.Codigo = QStringLiteral("990302");
    } else {
        // No first puts the bank's name through the worker's name rules, on a fresh TTrabalhador
        // that holds only that name. What is recorded and returned is NO_EMPREGADO as read back
        // after ValidarNome, not m_nomeBanco.
        TTrabalhador trabalhador(&m_banco);
        trabalhador.NO_EMPREGADO = m_nomeBanco;
        if (!trabalhador.ValidarNome()) {
            r.Resolucao = Situacao::NomeInvalido;
            // This return comes before any write and skips Commit.
            r.Codigo = CodigoComPrefixo(QStringLiteral("99"), trabalhador.CodigoMensagem);
            return r;
        }
        alteracao.ResolverAlteracaoNome(v.TipoInscricao, v.Categoria, QLatin1Char('N'), trabalhador.NO_EMPREGADO,
                                        v.Admissao, v.Pis, v.Inscricao);
        r.Resolucao = Situacao::Adotado;
        r.NovoNome = trabalhador.NO_EMPREGADO;
    }
    transacao.Commit();
    return r;
}

} // namespace tolv
