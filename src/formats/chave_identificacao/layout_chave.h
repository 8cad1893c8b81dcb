#pragma once

// The identification-key occurrence file the bank returns for a rescission
// file: 500-character lines, a header, one line per employer and one per
// worker, each with the bank's message; sequence number at 496-500.

#include "fixedwidth/layout_registro.h"

namespace tolv {

inline constexpr int kTamanhoLinhaChave = 500;

// Header: the responsible party, the file's identification and the approval state.
enum class CampoChave00 {
    TipoRegistro, TipoInscricao, Inscricao, RazaoSocial, Identificacao, CodigoAplicacao, Livre, Livre2, Estado,
    CodigoMensagem, Mensagem, Mensagem2, Sequencia, Quantidade
};
// Employer: its guide identifier.
enum class CampoChave10 {
    TipoRegistro, Livre, TipoInscricao, Inscricao, RazaoSocial, Estabelecimento, IdentificadorGuia, Livre2,
    CodigoMensagem, Mensagem, Mensagem2, Sequencia, Quantidade
};
// Worker: the link and its identification key (or why it was refused).
enum class CampoChave40 {
    TipoRegistro, Livre, TipoInscricao, Inscricao, Pis, Admissao, Categoria, Nome, CodigoEmpregado,
    CodigoMovimentacao, Movimentacao, Saque, Livre2, TipoPensao, Chave, ValidadeGuia, Livre3, BaseDados,
    CodigoMensagem, Mensagem, Mensagem2, Sequencia, Quantidade
};

template <> std::span<const CampoLayout> Layout<CampoChave00>();
template <> std::span<const CampoLayout> Layout<CampoChave10>();
template <> std::span<const CampoLayout> Layout<CampoChave40>();

using RegistroChave00 = RegistroFixo<CampoChave00>;
using RegistroChave10 = RegistroFixo<CampoChave10>;
using RegistroChave40 = RegistroFixo<CampoChave40>;

} // namespace tolv
