/*
 * Deletes the chosen guides inside one tree transaction, then reopens the links whose processed
 * guide went with them. Deleting the guides collects their employers. Each employer's state-3
 * links are then checked again, and those without a processed guide return to state 2. Any failure
 * throws out of the transaction and leaves only an error code in the result. OperacaoExclusaoGuias
 * asks question "0430" before running the same function.
 */
#include "exclusao_guias.h"

#include "arvore.h"
#include "transacao_arvore.h"
#include "core/codigos.h"
#include "core/errors.h"
#include "core/mensagem.h"
#include "core/transaction_guard.h"
#include "guides/consulta_guias.h"
#include "guides/guia_empresa.h"
#include "guides/guia_trabalhador.h"

#include <set>
#include <utility>

namespace tolv {

ResultadoExclusaoGuias ExcluirGuias(TArvore &arvore, const std::vector<GuiaParaExcluir> &guias)
{
    ResultadoExclusaoGuias r;
    TDBUtils &banco = *arvore.Banco();
    try {
        ExecutarNaArvore(arvore, [&] {
            // A set, so an employer with several deleted guides is scanned only once.
            std::set<std::pair<int, qint64>> empresas;
            for (const GuiaParaExcluir &g : guias) {
                TGuiaEmpresa guia(&banco);
                guia.CodigoBarras = g.CodigoBarras;
                // a guide whose lines went but whose row stayed must not be committed
                if (!guia.Excluir())
                    throw ENegocio(QStringLiteral("Falha ao excluir a guia %1.").arg(g.CodigoBarras));
                empresas.insert({g.TipoInscricao, g.Inscricao});
            }
            for (const auto &[tipo, inscricao] : empresas) {
                // The ids are gathered first, and states change only after the walk over the
                // entries ends.
                std::vector<IdEntrada> processados;
                for (const TRecArvore &e : arvore.Entradas())
                    if (e.EhVinculo() && e.TipoInscricao == tipo && e.Inscricao == inscricao && e.Estado == 3)
                        processados.push_back(e.Id);
                for (IdEntrada id : processados) {
                    // Copied before the change, so the recorded key and text are those of state 3.
                    const TRecArvore antes = *arvore.Buscar(id);
                    const GuiaProcessadaVinculo achada = BuscarGuiaProcessada(banco, antes.Chave());
                    if (achada.Situacao == GuiaProcessadaVinculo::ErroBanco)
                        throw ENegocio(QStringLiteral("Falha ao ler as guias processadas."));
                    // A link that still has a processed guide stays in state 3.
                    if (achada.Situacao == GuiaProcessadaVinculo::Encontrada)
                        continue;
                    arvore.DefinirEstadoTrabalhador(id, 2);
                    const TRecArvore *empresa = arvore.Buscar(antes.Pai);
                    // The employer's text stays empty if its entry is not found.
                    r.Mudancas.push_back({id, antes.Chave(), antes.Texto, empresa ? empresa->Texto : QString(), 3, 2});
                }
            }
        });
        // Reached only when the transaction body returned without throwing.
        r.Ok = true;
        r.Excluidas = int(guias.size());
    } catch (const std::exception &) {
        // rolled back; the entries are as they were
        r = ResultadoExclusaoGuias{};
        r.Codigo = codigos::ErroBanco;
    }
    return r;
}

std::optional<ResultadoExclusaoGuias> OperacaoExclusaoGuias::Check(std::vector<Question> &questions)
{
    // Queues question "0430" with the screen's prefix and No as the default, and returns no early
    // result.
    questions.push_back({CodigoComPrefixo(m_prefixo, QStringLiteral("0430")), {}, Botao::Nao, {Botao::Nao}});
    return std::nullopt;
}

} // namespace tolv
