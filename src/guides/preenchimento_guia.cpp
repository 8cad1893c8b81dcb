/*
 * Copies the fields of parsed guide-file records into the guide objects: record 10 into the
 * employer guide, record 40 into the worker, link and termination of a guide line, and record 42
 * into the twenty amounts. Numeric text that fails EhNumerico becomes 0, amounts are read as whole
 * centavos, and text that does not read as a real date becomes DataNula. Records 40 and 42 both
 * write the link's tomador fields, so when both are applied to one line, the one applied last
 * wins.
 */
#include "preenchimento_guia.h"

#include "codigo_barras.h"
#include "guia_empresa.h"
#include "guia_trabalhador.h"

#include "core/formatos.h"
#include "registration/endereco.h"
#include "registration/rescisao.h"
#include "registration/trabalhador.h"
#include "registration/vinculo.h"

namespace tolv {

namespace {

// CPF, CTPS, bank, agency and account: kept only when they read as a positive number.
QString Positivo(const QString &texto)
{
    const QString t = texto.trimmed();
    // Blank or zero text gives an empty string; "0000" reads as 0 and is dropped, while " 0123 "
    // gives "0123", keeping its leading zero because the trimmed text is returned, not the number.
    return EhNumerico(t) && !t.isEmpty() && t.toLongLong() > 0 ? t : QString();
}

// Non-numeric text counts as 0 instead of failing.
qint64 Numero(const QString &campo) { return EhNumerico(campo) ? campo.toLongLong() : 0; }
// The field is a count of centavos with no decimal point, so "12345" becomes 12345 centavos.
Money Valor(const QString &campo) { return Money::fromCentavos(Numero(campo)); }

Date DataDdMmAaaa(const QString &campo)
{
    // The only difference from DataAaaaMmDd is the flag passed to LerData (false here, true
    // there); blank or unreal dates become DataNula.
    const Date d = LerData(campo, false);
    return d.isRealDate() ? d : DataNula;
}

Date DataAaaaMmDd(const QString &campo)
{
    const Date d = LerData(campo, true);
    return d.isRealDate() ? d : DataNula;
}

// The twenty amounts of record 42, in file order.
Money TRescisao::*const kValores[20] = {
    &TRescisao::VR_DEPOSITO_ANTERIOR_RESCISAO, &TRescisao::VR_JAM_ANTERIOR_RESCISAO,
    &TRescisao::VR_MULTA_ANTERIOR_RESCISAO,    &TRescisao::VR_CNTRO_ANTERIOR_RESCISAO,
    &TRescisao::VR_MULTA_CNTRO_ANTERIOR_RSCSO, &TRescisao::VR_DEPOSITO_RESCISAO,
    &TRescisao::VR_JAM_RESCISAO,               &TRescisao::VR_MULTA_RESCISAO,
    &TRescisao::VR_CNTRO_RESCISAO,             &TRescisao::VR_MULTA_CNTRO_RESCISAO,
    &TRescisao::VR_DEPOSITO_AVISO_PREVIO,      &TRescisao::VR_JAM_AVISO_PREVIO,
    &TRescisao::VR_MULTA_AVISO_PREVIO,         &TRescisao::VR_CNTRO_AVISO_PREVIO,
    &TRescisao::VR_MULTA_CNTRO_AVISO_PREVIO,   &TRescisao::VR_DEPOSITO_MULTA_RESCISORIA,
    &TRescisao::VR_JAM_MULTA_RESCISORIA,       &TRescisao::VR_MULTA_MULTA_RESCISORIA,
    &TRescisao::VR_CNTRO_MULTA_RESCISORIA,     &TRescisao::VR_MULTA_CNTRO_MULTA_RESCISORIA,
};

} // namespace

void PreencherGuiaEmpresa(const Registro10 &r, TGuiaEmpresa &guia, Date dataRecolhimento)
{
    using C = Campo10;
    // The guide's code is the LinhaDigitavel form of the record's barcode field, not the raw
    // field.
    guia.CodigoBarras = LinhaDigitavel(r[C::CodigoBarras]);
    TEmpresa &e = guia.Empresa();
    e.TipoInscricao = int(Numero(r[C::TipoInscricao]));
    e.Inscricao = r[C::Inscricao];
    // Names and address parts lose their trailing blanks, while Fpas, Cnae, Ddd, Telefone and Cep
    // are kept exactly as read.
    e.RazaoSocial = SemBrancosFinais(r[C::RazaoSocial]);
    e.Simples = qint16(Numero(r[C::Simples]));
    e.Fpas = r[C::Fpas];
    e.Cnae = r[C::Cnae];
    e.Ddd = r[C::Ddd];
    e.Telefone = r[C::Telefone];
    e.Endereco().Logradouro = SemBrancosFinais(r[C::Logradouro]);
    e.Endereco().Bairro = SemBrancosFinais(r[C::Bairro]);
    e.Endereco().Cep = r[C::Cep];
    e.Endereco().Localidade = SemBrancosFinais(r[C::Localidade]);
    e.Endereco().Uf = SemBrancosFinais(r[C::Uf]);
    // Bank and agency stay empty unless they read as positive numbers.
    guia.NumeroBanco = Positivo(r[C::Banco]);
    guia.NumeroAgencia = Positivo(r[C::Agencia]);
    // The pay date comes from the caller, while the quitação and processing dates are read from
    // the record and are DataNula when blank or invalid.
    guia.DataRecolhimento = dataRecolhimento;
    guia.DataQuitacao = DataAaaaMmDd(r[C::DataArrecadacao]);
    guia.DataProcessamento = DataAaaaMmDd(r[C::DataProcessamento]);
}

void PreencherGuiaTrabalhador(const Registro40 &r, TGuiaTrabalhador &guia)
{
    using C = Campo40;
    TTrabalhador &t = guia.Trabalhador();
    // The PIS is kept as text on the worker, but as a number on the link.
    t.NU_PIS = r[C::Pis];
    t.NO_EMPREGADO = SemBrancosFinais(r[C::Nome]);
    t.NU_INSCRICAO_CPF = Positivo(r[C::Cpf]);
    t.NU_CTPS = Positivo(r[C::Ctps]);
    t.NU_SERIE_CTPS = Positivo(r[C::SerieCtps]);
    t.IC_SEXO = qint16(Numero(r[C::Sexo]));
    t.NU_GRAU_INSTRUCAO = r[C::GrauInstrucao];
    t.DT_NASCIMENTO = DataDdMmAaaa(r[C::Nascimento]);

    TVinculo &v = guia.Vinculo();
    v.NU_TIPO_INSO_EMPRA = qint16(Numero(r[C::TipoInscricao]));
    v.NU_INSCRICAO = Numero(r[C::Inscricao]);
    v.NU_PIS = Numero(r[C::Pis]);
    v.NU_TIPO_INSO_TMDR = qint16(Numero(r[C::TipoTomador]));
    v.NU_INSCRICAO_TMDR = Numero(r[C::InscricaoTomador]);
    v.NU_CATEGORIA = qint16(Numero(r[C::Categoria]));
    v.DT_ADMISSAO_VINCULO = DataDdMmAaaa(r[C::Admissao]);
    v.DT_OPCAO = DataDdMmAaaa(r[C::Opcao]);
    v.CO_MOVIMENTACAO = SemBrancosFinais(r[C::CodigoMovimentacao]);
    v.DT_MOVIMENTACAO_VINCULO = DataDdMmAaaa(r[C::Movimentacao]);
    v.IC_AVISO_PREVIO = qint16(Numero(r[C::AvisoPrevio]));
    v.DT_INICIO_AVISO_PRVO = DataDdMmAaaa(r[C::InicioAviso]);
    v.CO_CBO = SemBrancosFinais(r[C::Cbo]);
    v.QT_HORAS_TRBS_SMNA = int(Numero(r[C::Horas]));
    // Only the surrounding blanks are trimmed; trailing-blank trimming alone is used for the codes
    // around it.
    v.IC_REPOSICAO_VAGAS = r[C::Reposicao].trimmed();
    v.CO_SAQUE = SemBrancosFinais(r[C::Saque]);
    v.NU_BANCO_CONTA = Positivo(r[C::Banco]);
    v.NU_AGENCIA_CONTA = Positivo(r[C::Agencia]);
    v.NU_CONTA_BANCARIA = Positivo(r[C::Conta]);

    TRescisao &res = guia.Rescisao();
    res.IC_TIPO_PNSO_ALMNA = r[C::TipoPensao].trimmed();
    // An unreadable dissídio date ends up as Date(0), not DataNula, unlike every other date filled
    // in this file.
    res.DT_DISSIDIO = DataDdMmAaaa(r[C::Dissidio]);
    if (!res.DT_DISSIDIO.isRealDate())
        res.DT_DISSIDIO = Date(0);
    res.VR_DISSIDIO = Valor(r[C::ValorDissidio]);
    res.VR_REMUNERACAO_ANTERIOR_RSCSO = Valor(r[C::RemuneracaoAnterior]);
    res.VR_REMUNERACAO_RESCISAO = Valor(r[C::RemuneracaoRescisao]);
    res.VR_AVISO_PREVIO = Valor(r[C::ValorAviso]);
    res.VR_SALDO_RESCISORIO = Valor(r[C::SaldoMulta]);
    // Alimony is read from the value field for type "V" and from the percentage field for type
    // "P"; any other type, blank included, gives zero.
    res.VR_PENSAO_ALMNA = res.IC_TIPO_PNSO_ALMNA == QLatin1String("V")   ? Valor(r[C::PensaoValor])
                          : res.IC_TIPO_PNSO_ALMNA == QLatin1String("P") ? Valor(r[C::PensaoPercentual])
                                                                         : Money();
}

Money PreencherValoresGuia(const Registro42 &r, TGuiaTrabalhador &guia)
{
    TVinculo &v = guia.Vinculo();
    // These overwrite the tomador fields that PreencherGuiaTrabalhador set from record 40.
    v.NU_TIPO_INSO_TMDR = qint16(Numero(r[Campo42::TipoTomador]));
    v.NU_INSCRICAO_TMDR = Numero(r[Campo42::InscricaoTomador]);
    Money total;
    // kValores[i] names the TRescisao member for position i, so ValorRegistro42(i) and kValores
    // must list the twenty amounts in the same order.
    for (int i = 0; i < 20; ++i) {
        const Money m = Valor(r[ValorRegistro42(i)]);
        guia.Rescisao().*kValores[i] = m;
        total += m;
    }
    // The result is the sum of the twenty amounts; for example, 100.00 and 5.50 with the rest zero
    // give 105.50.
    return total;
}

} // namespace tolv
