#pragma once

// The contents of the listings about files exchanged with the bank: the files
// sent (rescission files, balance requests, re-send requests) and the
// identification-key occurrences received. Nothing when the query failed.

#include "core/conteudo_relatorio.h"

#include <QString>
#include <optional>
#include <vector>

namespace tolv {

class TDBUtils;

enum class ArquivoEnviado { Rescisorio, SolicitaSaldo, SolicitaReenvio };

struct FiltroArquivosEnviados {
    QString Protocolo;               // empty: every protocol (dots are ignored)
    std::vector<qint64> Inscricoes;  // empty: every employer
};

std::optional<ConteudoRelatorio> RelatorioArquivosEnviados(TDBUtils &banco, ArquivoEnviado tipo,
                                                           const FiltroArquivosEnviados &filtro = {});

// Which lines of a received identification-key file to print: the whole file,
// some employer lines, or some worker lines of one employer line.
struct SelecaoOcorrenciaChave {
    QString IdentificadorArquivo;
    std::vector<int> LinhasEmpresa;     // empty: the whole file
    std::vector<int> LinhasEmpregado;   // with exactly one employer line: only these workers
};

std::optional<ConteudoRelatorio> RelatorioOcorrenciaChaveIdentificacao(TDBUtils &banco,
                                                                       const SelecaoOcorrenciaChave &selecao);

// The digitable line as "00000000000 0 00000000000 0 00000000000 0 00000000000 0".
QString TextoLinhaDigitavelRel(const QString &codigo);
// The key of an acceptance: "0-00000000000-00000000-00" for 22 characters,
// "00-00000000000-00000000-00" otherwise.
QString TextoChaveIdentificacaoRel(const QString &chave);

} // namespace tolv
