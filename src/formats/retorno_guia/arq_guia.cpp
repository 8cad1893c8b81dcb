/*
 * Reads one fixed-width line of the guide layout and copies its fields, taken at fixed positions
 * and widths, into the employer guide or into the worker guide with its link and termination.
 * LerLinha must succeed first: it sets Registro, which every later field read cuts from, and
 * TipoRegistro, which tells the caller which filler applies. Numbers and amounts fall back to
 * zero, and dates to DataNula, when a field does not parse, so a filler never stops part-way.
 */
#include "arq_guia.h"

#include "core/formatos.h"
#include "fixedwidth/linha_fixa.h"
#include "guides/codigo_barras.h"
#include "guides/guia_empresa.h"
#include "guides/guia_trabalhador.h"
#include "registration/endereco.h"
#include "registration/rescisao.h"
#include "registration/trabalhador.h"
#include "registration/vinculo.h"

namespace tolv {

namespace {
QString semBrancosFinais(const QString &s)
{
    qsizetype n = s.size();
    // Only spaces are dropped, and only at the end.
    while (n > 0 && s.at(n - 1) == QLatin1Char(' '))
        --n;
    return s.left(n);
}

// CPF, CTPS, bank, agency and account: kept only when they read as a positive number.
QString positivo(const QString &texto)
{
    const QString t = texto.trimmed();
    // A positive field keeps its leading zeros: "0341" reads as 341 and is returned as "0341",
    // while "000" or letters give an empty string.
    return EhNumerico(t) && !t.isEmpty() && t.toLongLong() > 0 ? t : QString();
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

TArqGuia::TArqGuia(TDBUtils *banco) : TArquivo(banco) {}

bool TArqGuia::LerLinha(const QString &linha)
{
    const QString l = semBrancosFinais(linha);
    // A line with characters past position 500, or one cut short, fails here; Registro and
    // TipoRegistro then keep the values of the previous line.
    if (l.size() != kTamanhoLinhaGuia)
        return false;
    Registro = l;
    // The type is -1 when the first two characters are not digits, for example a line that starts
    // with blanks.
    TipoRegistro = EhNumerico(l.left(2)) ? l.left(2).toInt() : -1;
    return true;
}

QString TArqGuia::Campo(int posicao, int largura) const { return ExtrairCampo(Registro, posicao, largura); }

qint64 TArqGuia::Numero(int posicao, int largura) const
{
    const QString c = Campo(posicao, largura);
    return EhNumerico(c) ? c.toLongLong() : 0;
}

// The field holds whole centavos: "000000000012345" gives 123.45.
Money TArqGuia::Valor(int posicao, int largura) const { return Money::fromCentavos(Numero(posicao, largura)); }

Date TArqGuia::DataDdMmAaaa(int posicao) const
{
    // Anything LerData cannot turn into a real date, zeros included, becomes DataNula.
    const Date d = LerData(Campo(posicao, 8), false);
    return d.isRealDate() ? d : DataNula;
}

Date TArqGuia::DataAaaaMmDd(int posicao) const
{
    const Date d = LerData(Campo(posicao, 8), true);
    return d.isRealDate() ? d : DataNula;
}

void TArqGuia::PreencherGuiaEmpresa(TGuiaEmpresa &guia, Date dataRecolhimento) const
{
    // The 44-character barcode at 217 is stored as its 48-character digitable line, or as an empty
    // string when it holds anything other than digits.
    guia.CodigoBarras = LinhaDigitavel(Campo(217, 44));
    TEmpresa &e = guia.Empresa();
    e.TipoInscricao = int(Numero(3, 1));
    e.Inscricao = Campo(4, 14);
    e.RazaoSocial = semBrancosFinais(Campo(54, 40));
    e.Simples = qint16(Numero(206, 1));
    e.Fpas = Campo(207, 3);
    e.Cnae = Campo(210, 7);
    e.Ddd = Campo(194, 4);
    e.Telefone = Campo(198, 8);
    e.Endereco().Logradouro = semBrancosFinais(Campo(94, 50));
    e.Endereco().Bairro = semBrancosFinais(Campo(144, 20));
    e.Endereco().Cep = Campo(164, 8);
    e.Endereco().Localidade = semBrancosFinais(Campo(172, 20));
    e.Endereco().Uf = semBrancosFinais(Campo(192, 2));
    guia.NumeroBanco = positivo(Campo(261, 3));
    guia.NumeroAgencia = positivo(Campo(264, 5));
    guia.DataRecolhimento = dataRecolhimento;
    // Both dates here are read year first, unlike the dates of record 40.
    guia.DataQuitacao = DataAaaaMmDd(269);
    guia.DataProcessamento = DataAaaaMmDd(277);
}

void TArqGuia::PreencherGuiaTrabalhador(TGuiaTrabalhador &guia) const
{
    TTrabalhador &t = guia.Trabalhador();
    t.NU_PIS = Campo(33, 11);
    t.NO_EMPREGADO = semBrancosFinais(Campo(54, 70));
    t.NU_INSCRICAO_CPF = positivo(Campo(231, 11));
    t.NU_CTPS = positivo(Campo(125, 7));
    t.NU_SERIE_CTPS = positivo(Campo(132, 5));
    t.IC_SEXO = qint16(Numero(178, 1));
    t.NU_GRAU_INSTRUCAO = Campo(179, 2);
    t.DT_NASCIMENTO = DataDdMmAaaa(145);

    TVinculo &v = guia.Vinculo();
    v.NU_TIPO_INSO_EMPRA = qint16(Numero(3, 1));
    // The link keeps the inscription and PIS as numbers, while the worker keeps the PIS as text. A
    // non-numeric field gives 0 here but keeps its raw text on the worker.
    v.NU_INSCRICAO = Numero(4, 14);
    v.NU_PIS = Numero(33, 11);
    v.NU_TIPO_INSO_TMDR = qint16(Numero(18, 1));
    v.NU_INSCRICAO_TMDR = Numero(19, 14);
    v.NU_CATEGORIA = qint16(Numero(52, 2));
    v.DT_ADMISSAO_VINCULO = DataDdMmAaaa(44);
    v.DT_OPCAO = DataDdMmAaaa(137);
    v.CO_MOVIMENTACAO = semBrancosFinais(Campo(161, 2));
    v.DT_MOVIMENTACAO_VINCULO = DataDdMmAaaa(153);
    v.IC_AVISO_PREVIO = qint16(Numero(171, 1));
    v.DT_INICIO_AVISO_PRVO = DataDdMmAaaa(186);
    v.CO_CBO = semBrancosFinais(Campo(172, 6));
    v.QT_HORAS_TRBS_SMNA = int(Numero(181, 2));
    v.IC_REPOSICAO_VAGAS = Campo(194, 1).trimmed();
    v.CO_SAQUE = semBrancosFinais(Campo(183, 3));
    v.NU_BANCO_CONTA = positivo(Campo(242, 3));
    v.NU_AGENCIA_CONTA = positivo(Campo(245, 4));
    v.NU_CONTA_BANCARIA = positivo(Campo(249, 13));

    TRescisao &r = guia.Rescisao();
    r.IC_TIPO_PNSO_ALMNA = Campo(210, 1).trimmed();
    r.DT_DISSIDIO = DataDdMmAaaa(163);
    // Unlike the other dates, a DT_DISSIDIO that is not a real date is stored as Date(0), not
    // DataNula.
    if (!r.DT_DISSIDIO.isRealDate())
        r.DT_DISSIDIO = Date(0);
    r.VR_DISSIDIO = Valor(195, 15);
    r.VR_REMUNERACAO_ANTERIOR_RSCSO = Valor(270, 15);
    r.VR_REMUNERACAO_RESCISAO = Valor(293, 15);
    r.VR_AVISO_PREVIO = Valor(316, 15);
    r.VR_SALDO_RESCISORIO = Valor(339, 15);
    // The indicator at 210 chooses the amount: "V" reads 15 characters at 216, "P" reads 5 at 211,
    // and any other value, blank included, gives zero.
    r.VR_PENSAO_ALMNA = r.IC_TIPO_PNSO_ALMNA == QLatin1String("V")   ? Valor(216, 15)
                        : r.IC_TIPO_PNSO_ALMNA == QLatin1String("P") ? Valor(211, 5)
                                                                     : Money();
}

Money TArqGuia::PreencherValoresGuia(TGuiaTrabalhador &guia) const
{
    TVinculo &v = guia.Vinculo();
    // Record 42 repeats the tomador type and inscription; they overwrite what record 40 set on the
    // link.
    v.NU_TIPO_INSO_TMDR = qint16(Numero(18, 1));
    v.NU_INSCRICAO_TMDR = Numero(19, 14);
    Money total;
    for (int i = 0; i < 20; ++i) {
        // Amount i is read at 54 + 13 * i. For example, i = 5 starts at 119 and goes to
        // VR_DEPOSITO_RESCISAO, and i = 19 covers 301 to 313. The sum includes non-numeric fields,
        // read as zero.
        const Money m = Valor(54 + 13 * i, 13);
        guia.Rescisao().*kValores[i] = m;
        total += m;
    }
    return total;
}

} // namespace tolv
