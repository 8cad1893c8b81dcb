/*
 * Turns single lines of the payroll file into value records: LerResponsavelFolha reads a 00 line,
 * LerEmpregadorFolha a 10, LerTrabalhadorFolha a 40, and LerComplementoFolha a 43 to 45. Each
 * reader takes fields by their layout_folha positions, either raw with Bruto or as text with
 * Texto, and converts numbers, dates and centavo amounts through Numero, LerDataCampo and
 * Money::fromCentavos. No reader checks the line's own type, so the caller must pair each line
 * with the matching reader. ParFolha keeps a complement's pairs as written and converts them on
 * demand.
 */
#include "registros_folha.h"

#include "core/formatos.h"
#include "layout_folha.h"

namespace tolv {

using namespace layout_folha;

namespace {
void LerTelefone(const QString &linha, Campo campo, QString &ddd, QString &telefone)
{
    // One field holds both parts: the first kLarguraDdd characters are the raw area code, and the
    // next 8 are the number with trailing blanks cut.
    const QString t = Bruto(linha, campo);
    ddd = t.left(kLarguraDdd);
    telefone = SemBrancosFinais(t.mid(kLarguraDdd, 8));
}
} // namespace

qint64 ParFolha::NumeroCompetencia() const { return Numero(Competencia); }
Money ParFolha::Remuneracao() const { return Money::fromCentavos(Numero(Valor)); }
// A pair with a nonzero competence and a zero value is neither Vazio nor Preenchido.
bool ParFolha::Vazio() const { return Numero(Competencia) == 0 && Numero(Valor) == 0; }
bool ParFolha::Preenchido() const { return Numero(Competencia) > 0 && Numero(Valor) > 0; }

ResponsavelFolha LerResponsavelFolha(const QString &l)
{
    ResponsavelFolha r;
    r.TipoInscricao = int(Numero(Bruto(l, reg00::TipoInscricao)));
    r.Inscricao = Texto(l, reg00::Inscricao);
    r.RazaoSocial = Texto(l, reg00::RazaoSocial);
    r.Contato = Texto(l, reg00::Contato);
    r.Logradouro = Texto(l, reg00::Logradouro);
    r.Bairro = Texto(l, reg00::Bairro);
    r.Cep = Texto(l, reg00::Cep);
    r.Localidade = Texto(l, reg00::Localidade);
    r.Uf = Texto(l, reg00::Uf);
    LerTelefone(l, reg00::Telefone, r.Ddd, r.Telefone);
    r.Email = Texto(l, reg00::Email);
    r.DataRecolhimento = LerDataCampo(Bruto(l, reg00::DataRecolhimento));
    return r;
}

EmpregadorFolha LerEmpregadorFolha(const QString &l)
{
    EmpregadorFolha e;
    e.TipoInscricao = int(Numero(Bruto(l, reg10::TipoInscricao)));
    e.Inscricao = Texto(l, reg10::Inscricao);
    // The same field is read twice, as trimmed text into Inscricao and as a number into
    // NumeroInscricao.
    e.NumeroInscricao = Numero(Bruto(l, reg10::Inscricao));
    e.RazaoSocial = Texto(l, reg10::RazaoSocial);
    e.Logradouro = Texto(l, reg10::Logradouro);
    e.Bairro = Texto(l, reg10::Bairro);
    e.Cep = Texto(l, reg10::Cep);
    e.Localidade = Texto(l, reg10::Localidade);
    e.Uf = Texto(l, reg10::Uf);
    LerTelefone(l, reg10::Telefone, e.Ddd, e.Telefone);
    e.Cnae = Texto(l, reg10::Cnae);
    e.Simples = qint16(Numero(Bruto(l, reg10::Simples)));
    e.Fpas = Texto(l, reg10::Fpas);
    return e;
}

TrabalhadorFolha LerTrabalhadorFolha(const QString &l)
{
    TrabalhadorFolha t;
    const QString categoria = Bruto(l, reg40::Categoria);
    // A blank category gives 0, an all-digit one gives its value, and anything else gives -1; for
    // example "A1" gives -1.
    t.Chave = ChaveVinculo{int(Numero(Bruto(l, reg40::TipoInscricao))), Numero(Bruto(l, reg40::Inscricao)),
                           Numero(Bruto(l, reg40::Pis)),
                           EstaVazio(categoria) ? 0 : (SoDigitos(categoria) ? int(qint16(Numero(categoria))) : -1),
                           LerDataCampo(Bruto(l, reg40::Admissao))};
    t.Pis = Texto(l, reg40::Pis);
    t.Nome = Texto(l, reg40::Nome);
    t.Ctps = Texto(l, reg40::Ctps);
    t.SerieCtps = Texto(l, reg40::SerieCtps);
    t.Sexo = qint16(Numero(Bruto(l, reg40::Sexo)));
    t.GrauInstrucao = Texto(l, reg40::GrauInstrucao);
    t.Nascimento = LerDataCampo(Bruto(l, reg40::Nascimento));
    t.Cpf = NumeroOpcional(Bruto(l, reg40::Cpf));
    t.TipoTomador = int(qint16(Numero(Bruto(l, reg40::TipoTomador))));
    t.InscricaoTomador = Numero(Bruto(l, reg40::InscricaoTomador));
    t.Horas = int(Numero(Bruto(l, reg40::Horas)));
    t.Cbo = Texto(l, reg40::Cbo).toUpper();
    t.Opcao = LerDataCampo(Bruto(l, reg40::Opcao));
    t.CodigoMovimentacao = Texto(l, reg40::CodigoMovimentacao).toUpper();
    t.DataMovimentacao = LerDataCampo(Bruto(l, reg40::DataMovimentacao));
    t.CodigoSaque = Texto(l, reg40::CodigoSaque);
    t.TipoAviso = int(qint16(Numero(Bruto(l, reg40::TipoAviso))));
    t.InicioAviso = LerDataCampo(Bruto(l, reg40::InicioAviso));
    t.ReposicaoVaga = Texto(l, reg40::ReposicaoVaga);
    t.Banco = NumeroOpcional(Bruto(l, reg40::Banco));
    t.Agencia = NumeroOpcional(Bruto(l, reg40::Agencia));
    t.Conta = NumeroOpcional(Bruto(l, reg40::Conta));
    t.DataDissidio = LerDataCampo(Bruto(l, reg40::DataDissidio));
    t.ValorDissidio = Money::fromCentavos(Numero(Bruto(l, reg40::ValorDissidio)));
    t.RemuneracaoAnterior = Money::fromCentavos(Numero(Bruto(l, reg40::RemuneracaoAnterior)));
    t.RemuneracaoRescisao = Money::fromCentavos(Numero(Bruto(l, reg40::RemuneracaoRescisao)));
    t.AvisoIndenizado = Money::fromCentavos(Numero(Bruto(l, reg40::AvisoIndenizado)));
    t.TipoPensao = Texto(l, reg40::TipoPensao).toUpper();
    // Percentages come in hundredths of a percent, values in centavos: both are a
    // number divided by 100.
    if (t.TipoPensao == QLatin1String("P"))
        t.Pensao = Money::fromCentavos(Numero(Bruto(l, reg40::PercentualPensao)));
    else if (t.TipoPensao == QLatin1String("V"))
        t.Pensao = Money::fromCentavos(Numero(Bruto(l, reg40::ValorPensao)));
    t.SaldoInformado = Money::fromCentavos(Numero(Bruto(l, reg40::SaldoInformado)));
    return t;
}

ComplementoFolha LerComplementoFolha(const QString &l, int tipo)
{
    ComplementoFolha c;
    // Unlike the 40 reader, the category here goes straight through Numero, without the split
    // between blank and non-digit text.
    c.Chave = ChaveVinculo{int(qint16(Numero(Bruto(l, reg4x::TipoInscricao)))), Numero(Bruto(l, reg4x::Inscricao)),
                           Numero(Bruto(l, reg4x::Pis)), int(qint16(Numero(Bruto(l, reg4x::Categoria)))),
                           LerDataCampo(Bruto(l, reg4x::Admissao))};
    c.Complemento = tipo - 42;
    // Layout pairs are numbered from 1 but stored from index 0; each pair keeps its raw competence
    // and value text.
    for (int k = 1; k <= reg4x::kPares; ++k)
        c.Pares[size_t(k - 1)] = ParFolha{Bruto(l, reg4x::Competencia(k)), Bruto(l, reg4x::Valor(k))};
    return c;
}

} // namespace tolv
