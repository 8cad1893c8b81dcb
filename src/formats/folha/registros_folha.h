#pragma once

#include "core/chave_vinculo.h"
#include "core/date.h"
#include "core/money.h"

#include <QString>
#include <QtGlobal>
#include <array>

// The records of the payroll import file as values, read from one line each by
// the field conversions of the layout: texts without their trailing blanks,
// dates by the date-reading rule (DataInvalida when not a date), amounts in
// centavos. Nothing is checked here; a field that is not what the layout says
// reads as 0, "" or DataInvalida.

namespace tolv {

struct ResponsavelFolha {  // record 00
    int TipoInscricao = 0;
    QString Inscricao;
    QString RazaoSocial;
    QString Contato;
    QString Logradouro, Bairro, Cep, Localidade, Uf;
    QString Ddd, Telefone;
    QString Email;
    Date DataRecolhimento = DataNula;  // pay date of the movement
};

struct EmpregadorFolha {  // record 10
    int TipoInscricao = 0;
    QString Inscricao;
    qint64 NumeroInscricao = 0;
    QString RazaoSocial;
    QString Logradouro, Bairro, Cep, Localidade, Uf;
    QString Ddd, Telefone;
    QString Cnae;
    qint16 Simples = 0;
    QString Fpas;
};

struct TrabalhadorFolha {  // record 40
    // Category -1 when it is not digits (0 when blank), so that no rule takes it
    // for a real one.
    ChaveVinculo Chave;
    QString Pis;  // the text, for the worker's own row
    QString Nome;
    QString Ctps, SerieCtps;
    qint16 Sexo = 0;
    QString GrauInstrucao;
    Date Nascimento = DataNula;
    QString Cpf;  // "" when zero
    int TipoTomador = 0;
    qint64 InscricaoTomador = 0;
    int Horas = 0;
    QString Cbo;                 // upper-cased
    Date Opcao = DataNula;
    QString CodigoMovimentacao;  // upper-cased
    Date DataMovimentacao = DataNula;
    QString CodigoSaque;
    int TipoAviso = 0;
    Date InicioAviso = DataNula;
    QString ReposicaoVaga;
    QString Banco, Agencia, Conta;  // "" when zero
    Date DataDissidio = DataNula;
    Money ValorDissidio, RemuneracaoAnterior, RemuneracaoRescisao, AvisoIndenizado;
    QString TipoPensao;  // upper-cased
    // The percentage (hundredths read as a number / 100) for "P", the value for
    // "V", zero otherwise.
    Money Pensao;
    Money SaldoInformado;
};

// One competence pair of a complement record, as written.
struct ParFolha {
    QString Competencia;  // "yyyymm", 6 characters
    QString Valor;        // centavos, 15 characters

    qint64 NumeroCompetencia() const;
    Money Remuneracao() const;
    QString Ano() const { return Competencia.left(4); }
    QString Mes() const { return Competencia.mid(4, 2); }
    // Competence and amount each read as 0 (never the two together: 21 digits do
    // not fit any integer).
    bool Vazio() const;
    bool Preenchido() const;  // both above 0
};

struct ComplementoFolha {  // records 43, 44, 45
    ChaveVinculo Chave;
    int Complemento = 0;  // 43, 44, 45 -> 1, 2, 3
    std::array<ParFolha, 14> Pares;
};

ResponsavelFolha LerResponsavelFolha(const QString &linha);
EmpregadorFolha LerEmpregadorFolha(const QString &linha);
TrabalhadorFolha LerTrabalhadorFolha(const QString &linha);
// `tipo`: the line's record type (43, 44 or 45).
ComplementoFolha LerComplementoFolha(const QString &linha, int tipo);

} // namespace tolv
