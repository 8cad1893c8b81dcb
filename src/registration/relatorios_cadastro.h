#pragma once

// The contents of the registration listings: employers, workers, confirmed
// registration changes, closing inconsistencies, balance occurrences and the
// loaded balances. Each returns nothing when its query failed (code "0144");
// an empty content means there is nothing to print.

#include "core/chave_vinculo.h"
#include "core/conteudo_relatorio.h"

#include <optional>
#include <vector>

namespace tolv {

class TDBUtils;

struct EmpresaEscolhida {
    int TipoInscricao = 0;
    qint64 Inscricao = 0;
};

enum class OrdemRelTrabalhadores { Pis, Nome, Admissao, Categoria };
// "PIS", "NOME", "ADMISSAO", "CATEGORIA" (case ignored); nothing for any other text.
std::optional<OrdemRelTrabalhadores> OrdemRelTrabalhadoresDoNome(const QString &nome);

std::optional<ConteudoRelatorio> RelatorioEmpresas(TDBUtils &banco);
// `escolhidas` empty: every employer. Employers by name, type and inscription;
// their links in the chosen order; a new page for every employer.
std::optional<ConteudoRelatorio> RelatorioTrabalhadores(TDBUtils &banco, const std::vector<EmpresaEscolhida> &escolhidas,
                                                        OrdemRelTrabalhadores ordem);
std::optional<ConteudoRelatorio> RelatorioAlteracaoCadastral(TDBUtils &banco);
// The closing log, one group per employer; `dataEdital` fills the catalog texts that name it.
std::optional<ConteudoRelatorio> RelatorioInconsistenciaFechamento(TDBUtils &banco, Date dataEdital);
// Balance lines of links not closed that show an occurrence; `vinculo` narrows them to one link.
std::optional<ConteudoRelatorio> RelatorioOcorrenciaSaldo(TDBUtils &banco, const ChaveVinculo *vinculo = nullptr);

enum class OrdemRelSaldo { Nome, Pis, Admissao, Categoria };
std::optional<OrdemRelSaldo> OrdemRelSaldoDoNome(const QString &nome);
// The balance lines of one employer (workers without an account left out).
std::optional<ConteudoRelatorio> RelatorioSaldoEmpresa(TDBUtils &banco, const EmpresaEscolhida &empresa,
                                                       OrdemRelSaldo ordem);
// The balance line(s) of one link, as captions and values.
std::optional<ConteudoRelatorio> RelatorioSaldoTrabalhador(TDBUtils &banco, const ChaveVinculo &vinculo);

// "0233 - " + the catalog text; the code alone when the catalog lacks it.
QString TextoMensagemCatalogo(TDBUtils &banco, int codigo);

} // namespace tolv
