#pragma once

// The 500-character record layout shared by the rescission file the closing
// writes and the processed-guide file the bank returns: one field table per
// record type (EscreverRegistro and LerRegistro of fixedwidth/layout_registro.h
// turn records into lines and back).

#include "fixedwidth/layout_registro.h"

#include <QString>

#include <array>
#include <optional>
#include <span>
#include <variant>

namespace tolv {

inline constexpr int kTamanhoLinhaGuia = 500;

// Record 00, header.
enum class Campo00 {
    TipoRegistro, Brancos, TipoRemessa, CodigoServico, Fundo, TipoInscricao, Inscricao, RazaoSocial, Contato,
    Logradouro, Bairro, Cep, Localidade, Uf, Ddd, Telefone, Email, Versao, Indicador, DataPagamento, Layout,
    DataGeracao, Zeros, Identificador, Brancos2, Certificado, Sequencia, Quantidade
};
// Record 10, employer; the bank fills 261-284 in the processed-guide file.
enum class Campo10 {
    TipoRegistro, TipoInscricao, Inscricao, Zeros, RazaoSocial, Logradouro, Bairro, Cep, Localidade, Uf, Ddd,
    Telefone, Simples, Fpas, Cnae, CodigoBarras, Banco, Agencia, DataArrecadacao, DataProcessamento,
    DigitosLinhaDigitavel, Brancos, Sequencia, Quantidade
};
// Record 40, worker, link and termination.
enum class Campo40 {
    TipoRegistro, TipoInscricao, Inscricao, TipoTomador, InscricaoTomador, Pis, Admissao, Categoria, Nome,
    Alteracao, Ctps, SerieCtps, Opcao, Nascimento, Movimentacao, CodigoMovimentacao, Dissidio, AvisoPrevio, Cbo,
    Sexo, GrauInstrucao, Horas, Saque, InicioAviso, Reposicao, ValorDissidio, TipoPensao, PensaoPercentual,
    PensaoValor, Cpf, Banco, Agencia, Conta, VencimentoAnterior, RemuneracaoAnterior, VencimentoRescisao,
    RemuneracaoRescisao, VencimentoAviso, ValorAviso, VencimentoMulta, SaldoMulta, Brancos, Sequencia, Quantidade
};
// Record 42, the twenty computed amounts: for each block (month before the
// termination, termination month, notice, rescission fine) deposit, JAM, fine,
// contribution and fine on the contribution.
enum class Campo42 {
    TipoRegistro, TipoInscricao, Inscricao, TipoTomador, InscricaoTomador, Pis, Admissao, Categoria, Valor01,
    Valor20 = Valor01 + 19, Brancos, Sequencia, Quantidade
};
// Records 44, 45 and 46, complement lines: 21 pairs held as one field.
enum class CampoComplemento {
    TipoRegistro, TipoInscricao, Inscricao, TipoTomador, InscricaoTomador, Pis, Admissao, Categoria, Pares,
    Sequencia, Quantidade
};
// Record 80, employer totals.
enum class Campo80 {
    TipoRegistro, TipoInscricao, Inscricao, Noves, Deposito, Jam, Multa, Contribuicao, MultaContribuicao,
    Remuneracao, SaldoMulta, Registros40, Registros42, Registros44, Registros45, Registros46, Registros50,
    Registros51, Brancos, Sequencia, Quantidade
};
// Record 90, trailer.
enum class Campo90 {
    TipoRegistro, Noves, Remuneracao, Deposito, Jam, Multa, Contribuicao, MultaContribuicao, Registros40,
    Registros42, Registros44, Registros45, Registros46, Registros50, Registros51, Brancos, Sequencia, Quantidade
};

template <> std::span<const CampoLayout> Layout<Campo00>();
template <> std::span<const CampoLayout> Layout<Campo10>();
template <> std::span<const CampoLayout> Layout<Campo40>();
template <> std::span<const CampoLayout> Layout<Campo42>();
template <> std::span<const CampoLayout> Layout<CampoComplemento>();
template <> std::span<const CampoLayout> Layout<Campo80>();
template <> std::span<const CampoLayout> Layout<Campo90>();

using Registro00 = RegistroFixo<Campo00>;
using Registro10 = RegistroFixo<Campo10>;
using Registro40 = RegistroFixo<Campo40>;
using Registro42 = RegistroFixo<Campo42>;
using RegistroComplemento = RegistroFixo<CampoComplemento>;
using Registro80 = RegistroFixo<Campo80>;
using Registro90 = RegistroFixo<Campo90>;

// The i-th amount of record 42 (0 to 19, file order).
inline Campo42 ValorRegistro42(int i) { return Campo42(int(Campo42::Valor01) + i); }

// One pair of a complement record: year (4), month (2), remuneration in
// centavos (15).
struct ParComplemento {
    QString Ano, Mes, Remuneracao;
};
inline constexpr int kParesPorComplemento = 21;
// The pairs field: up to 21 pairs, the rest filled with "0"; nullopt for more.
std::optional<QString> MontarPares(std::span<const ParComplemento> pares);
// The 21 pairs of the field, as the line holds them.
std::array<ParComplemento, kParesPorComplemento> LerPares(const QString &campo);

// A line read by its record type (the first two characters); monostate for a
// type the layout does not have.
using RegistroLido = std::variant<std::monostate, Registro00, Registro10, Registro40, Registro42, RegistroComplemento,
                                  Registro80, Registro90>;
RegistroLido LerLinhaGuia(const QString &linha);

// The key that records 40, 42 and 44 to 46 share (positions 3 to 53).
struct ChaveRegistroGuia {
    QString TipoInscricao, Inscricao, TipoTomador, InscricaoTomador, Pis, Admissao, Categoria;
};
template <typename C>
ChaveRegistroGuia ChaveDoRegistro(const RegistroFixo<C> &r)
{
    return {r[C::TipoInscricao], r[C::Inscricao], r[C::TipoTomador], r[C::InscricaoTomador],
            r[C::Pis],           r[C::Admissao],  r[C::Categoria]};
}
template <typename C>
void DefinirChave(RegistroFixo<C> &r, const ChaveRegistroGuia &c)
{
    r[C::TipoInscricao] = c.TipoInscricao;
    r[C::Inscricao] = c.Inscricao;
    r[C::TipoTomador] = c.TipoTomador;
    r[C::InscricaoTomador] = c.InscricaoTomador;
    r[C::Pis] = c.Pis;
    r[C::Admissao] = c.Admissao;
    r[C::Categoria] = c.Categoria;
}

} // namespace tolv
