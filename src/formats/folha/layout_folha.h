#pragma once

#include "core/date.h"

#include <QString>

// The payroll import file "TOLV.RE": where each field of each record lies, and
// how a field's text becomes a value. Lines are 360 characters, "*" at 360,
// Windows-1252 (one character per byte once decoded). Positions are 1-based.

namespace tolv::layout_folha {

struct Campo {
    int posicao;
    int largura;
};

inline constexpr int kTamanhoLinha = 360;
inline constexpr Campo kTipoRegistro{1, 2};
inline constexpr Campo kMarcaFim{360, 1};  // "*"
inline constexpr int kLarguraDdd = 4;      // a telephone is the area code (4) and the number (8)

// Record 00: the responsible party.
namespace reg00 {
inline constexpr Campo Brancos{3, 51};
inline constexpr Campo TipoRemessa{54, 1};  // must be 2
inline constexpr Campo TipoInscricao{55, 1};
inline constexpr Campo Inscricao{56, 14};
inline constexpr Campo RazaoSocial{70, 30};
inline constexpr Campo Contato{100, 20};
inline constexpr Campo Logradouro{120, 50};
inline constexpr Campo Bairro{170, 20};
inline constexpr Campo Cep{190, 8};
inline constexpr Campo Localidade{198, 20};
inline constexpr Campo Uf{218, 2};
inline constexpr Campo Telefone{220, 12};
inline constexpr Campo Email{232, 60};
inline constexpr Campo DataRecolhimento{292, 8};
inline constexpr Campo BrancosFinais{300, 60};
} // namespace reg00

// Record 10: an employer.
namespace reg10 {
inline constexpr Campo TipoInscricao{3, 1};
inline constexpr Campo Inscricao{4, 14};
inline constexpr Campo Zeros{18, 36};
inline constexpr Campo RazaoSocial{54, 40};
inline constexpr Campo Logradouro{94, 50};
inline constexpr Campo Bairro{144, 20};
inline constexpr Campo Cep{164, 8};
inline constexpr Campo Localidade{172, 20};
inline constexpr Campo Uf{192, 2};
inline constexpr Campo Telefone{194, 12};
inline constexpr Campo Cnae{206, 7};
inline constexpr Campo Simples{213, 1};
inline constexpr Campo Fpas{214, 3};
inline constexpr Campo Brancos{217, 143};
} // namespace reg10

// Record 40: a worker, the employment link and its termination.
namespace reg40 {
inline constexpr Campo TipoInscricao{3, 1};
inline constexpr Campo Inscricao{4, 14};
inline constexpr Campo TipoTomador{18, 1};
inline constexpr Campo InscricaoTomador{19, 14};
inline constexpr Campo Pis{33, 11};
inline constexpr Campo Admissao{44, 8};
inline constexpr Campo Categoria{52, 2};
inline constexpr Campo Nome{54, 70};
inline constexpr Campo Ctps{124, 7};
inline constexpr Campo SerieCtps{131, 5};
inline constexpr Campo Sexo{136, 1};
inline constexpr Campo GrauInstrucao{137, 2};
inline constexpr Campo Nascimento{139, 8};
inline constexpr Campo Horas{147, 2};
inline constexpr Campo Cbo{149, 6};
inline constexpr Campo Opcao{155, 8};
inline constexpr Campo CodigoMovimentacao{163, 2};
inline constexpr Campo DataMovimentacao{165, 8};
inline constexpr Campo CodigoSaque{173, 3};
inline constexpr Campo TipoAviso{176, 1};
inline constexpr Campo InicioAviso{177, 8};
inline constexpr Campo ReposicaoVaga{185, 1};
inline constexpr Campo DataDissidio{186, 8};
inline constexpr Campo ValorDissidio{194, 15};
inline constexpr Campo RemuneracaoAnterior{209, 15};
inline constexpr Campo RemuneracaoRescisao{224, 15};
inline constexpr Campo AvisoIndenizado{239, 15};
inline constexpr Campo TipoPensao{254, 1};        // N, P or V
inline constexpr Campo PercentualPensao{255, 5};  // hundredths of a percent
inline constexpr Campo ValorPensao{260, 15};
inline constexpr Campo Cpf{275, 11};
inline constexpr Campo Banco{286, 3};
inline constexpr Campo Agencia{289, 4};
inline constexpr Campo Conta{293, 13};
inline constexpr Campo SaldoInformado{306, 15};
inline constexpr Campo Brancos{321, 39};
} // namespace reg40

// Records 43, 44 and 45: complements of the worker block above them.
namespace reg4x {
inline constexpr Campo TipoInscricao{3, 1};
inline constexpr Campo Inscricao{4, 14};
inline constexpr Campo TipoTomador{18, 1};       // must be "0"
inline constexpr Campo InscricaoTomador{19, 14};  // must be all "0"
inline constexpr Campo Pis{33, 11};
inline constexpr Campo Admissao{44, 8};
inline constexpr Campo Categoria{52, 2};
inline constexpr int kPares = 14;
// Pair k (1..14): the competence "yyyymm" and its remuneration in centavos.
constexpr Campo Competencia(int k) { return {54 + 21 * (k - 1), 6}; }
constexpr Campo Valor(int k) { return {60 + 21 * (k - 1), 15}; }
inline constexpr Campo Pares{54, 21 * kPares};
inline constexpr Campo Brancos{348, 12};
} // namespace reg4x

// Record 90: end of file.
namespace reg90 {
inline constexpr Campo Noves{3, 51};
inline constexpr Campo Brancos{54, 255};
inline constexpr Campo BrancosFinais{309, 51};
} // namespace reg90

// --- Reading a field -----------------------------------------------------------

// Exactly the field's width: what lies beyond the line's end reads as blanks.
QString Bruto(const QString &linha, Campo campo);
// The field with its trailing blanks removed (leading ones are content).
QString Texto(const QString &linha, Campo campo);

// All digits once the trailing blanks are off (empty counts).
bool SoDigitos(const QString &valor);
// A numeric field's value; 0 when blank or not all digits.
qint64 Numero(const QString &valor);
bool EmBranco(const QString &valor);
bool TodosZeros(const QString &valor);  // not empty, every character "0"
bool EhData(const QString &valor);      // "ddmmyyyy" by the date-reading rule (zeros: no date)
// A field that is not a date reads as DataInvalida, so that no rule mistakes it
// for an absent date.
Date LerDataCampo(const QString &valor);
// An optional number the layout zero-fills (CPF, bank, agency, account): zero is
// "not informed" and reads as "".
QString NumeroOpcional(const QString &valor);

// The line's record type when it is two ASCII digits and one of the layout's
// (0, 10, 40, 43, 44, 45, 90); -1 otherwise.
int LerTipoRegistro(const QString &linha);
bool RegistroTrabalhador(int tipo);  // 40, 43, 44, 45
QString TextoTipo(int tipo);         // "00", "10", ...

} // namespace tolv::layout_folha
