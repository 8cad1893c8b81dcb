/*
 * Turns the worker screen's text fields into a TTrabalhador with its link and rescission, checks
 * them against an ordered rule table, and maps the first failing message code to the page and
 * control that should take the focus. ValidarTelaTrabalhador calls CopiarTela first, because every
 * rule reads the filled objects, not the screen. DadosDoCadastro goes the other way and formats a
 * loaded worker back into screen fields. The Ajustar functions work out which fields are enabled,
 * cleared or focused when the category, notice type, pension type or balances change.
 * AjustarOpcao, AjustarAvisoPrevio and RemuneracaoAnteriorTravada are also reused by
 * DadosDoCadastro to set the enabled flags it returns.
 */
#include "validacao_tela_trabalhador.h"

#include "core/formatos.h"
#include "rescisao.h"
#include "trabalhador.h"
#include "vinculo.h"

#include <QDate>

namespace tolv {

namespace {

using C = ControleTrabalhador;

// Reads the code from the object the rule ran on. That is why link rules pass t.Vinculo() and
// rescission rules pass the TRescisao: each object keeps its own CodigoMensagem. Returns an empty
// string when the rule passed.
QString Codigo(TNegocio &objeto, bool valido) { return valido ? QString() : objeto.CodigoMensagem; }

// Gives every control lambda the same shape even when the focus does not depend on the code.
C Fixo(C c) { return c; }

// The option date when it can take the focus, else the admission date it follows.
C OpcaoOuAdmissao(const DadosTelaTrabalhador &d) { return d.OpcaoHabilitada ? C::Opcao : C::Admissao; }

} // namespace

// Only the digits count. An empty or all-zero digit string, such as "" or "00/00/0000", gives
// DataNula. Otherwise exactly 8 digits are read as ddMMyyyy. For example, "1/2/2020" has 6 digits
// and gives DataInvalida, and "31/02/2020" becomes "31022020", which QDate rejects, so it also
// gives DataInvalida.
Date DataDoCampo(const QString &texto)
{
    const QString digitos = ExtrairDigitos(texto);
    bool zeros = true;
    for (QChar c : digitos)
        zeros = zeros && c == QLatin1Char('0');
    // With no digits the loop never runs, so zeros stays true and a blank field counts as empty,
    // not invalid.
    if (zeros)
        return DataNula;
    if (digitos.size() != 8)
        return DataInvalida;
    const QDate d = QDate::fromString(digitos, QStringLiteral("ddMMyyyy"));
    return d.isValid() ? Date::fromQDate(d) : DataInvalida;
}

// Returns vazio for an empty date, invalido for a malformed one, and "" for a real date. A caller
// that passes an empty vazio, as the dissídio rule does, lets a blank date pass.
QString CodigoCampoData(const QString &texto, const QString &vazio, const QString &invalido)
{
    const Date d = DataDoCampo(texto);
    if (d.isNull())
        return vazio;
    return d.isInvalid() ? invalido : QString();
}

// Returns 0 for a blank field and -1 when the first two characters are not a number. For example,
// "05 - x" gives 5 and "ab" gives -1. The -1 is stored in NU_CATEGORIA so that ValidarCategoria
// can reject it.
int CategoriaDoCampo(const QString &codigo)
{
    const QString c = codigo.trimmed();
    if (c.isEmpty())
        return 0;
    bool ok = false;
    const int n = c.left(2).trimmed().toInt(&ok);
    return ok ? n : -1;
}

// Fills the worker, its link and the link's rescission from the screen. It must run before any
// rule, since the rules read these objects and not DadosTelaTrabalhador.
void CopiarTela(TTrabalhador &t, const DadosTelaTrabalhador &d, const SaldoVinculoTela &saldo)
{
    t.NU_PIS = ExtrairDigitos(d.Pis);
    t.NU_INSCRICAO_CPF = ExtrairDigitos(d.Cpf);
    t.NO_EMPREGADO = d.Nome;
    t.IC_SEXO = qint16(d.Sexo);
    t.NU_GRAU_INSTRUCAO = d.GrauInstrucao.trimmed();
    t.NU_CTPS = d.Ctps.trimmed();
    t.NU_SERIE_CTPS = d.Serie.trimmed();
    t.DT_NASCIMENTO = DataDoCampo(d.Nascimento);

    TVinculo &v = t.Vinculo();
    v.NU_TIPO_INSO_EMPRA = qint16(d.TipoInscricao);
    v.NU_INSCRICAO = d.Inscricao;
    // The link's PIS is the worker's PIS as a number, or 0 when the digits do not convert, for
    // example when the field is blank.
    v.NU_PIS = ConverterInteiro64(t.NU_PIS).value_or(0);
    v.NU_CATEGORIA = qint16(CategoriaDoCampo(d.Categoria));
    v.DT_ADMISSAO_VINCULO = DataDoCampo(d.Admissao);
    const QString cbo = d.Cbo.trimmed();
    // A blank CBO stays blank. Any other value is padded with zeros to 6 characters.
    v.CO_CBO = cbo.isEmpty() ? cbo : CompletarZeros(cbo, 6);
    // When the option field is disabled, the option date is taken from the admission field. This
    // matches OpcaoOuAdmissao, which sends the focus to admission on option errors.
    v.DT_OPCAO = DataDoCampo(d.OpcaoHabilitada ? d.Opcao : d.Admissao);
    v.DT_MOVIMENTACAO_VINCULO = DataDoCampo(d.DataMovimentacao);
    v.CO_MOVIMENTACAO = d.CodigoMovimentacao.trimmed();
    v.IC_AVISO_PREVIO = qint16(d.TipoAviso);
    v.DT_INICIO_AVISO_PRVO = DataDoCampo(d.InicioAviso);
    v.QT_HORAS_TRBS_SMNA = int(TextoParaInteiro64(d.Horas.trimmed()));
    v.IC_REPOSICAO_VAGAS = d.Vaga;
    v.CO_SAQUE = d.Saque.trimmed();
    v.NU_TIPO_INSO_TMDR = qint16(d.TipoTomador);
    v.NU_INSCRICAO_TMDR = ConverterInteiro64(ExtrairDigitos(d.InscricaoTomador)).value_or(0);
    v.NU_BANCO_CONTA = d.Banco.trimmed();
    v.NU_AGENCIA_CONTA = d.Agencia.trimmed();
    v.NU_CONTA_BANCARIA = d.Conta.trimmed();

    // The rescission key is copied from the link, so both rows carry the same employer, PIS,
    // category and admission.
    TRescisao &r = v.Rescisao();
    r.NU_TIPO_INSO_EMPRA = v.NU_TIPO_INSO_EMPRA;
    r.NU_INSCRICAO = v.NU_INSCRICAO;
    r.NU_PIS = v.NU_PIS;
    r.NU_CATEGORIA = v.NU_CATEGORIA;
    r.DT_ADMISSAO_VINCULO = v.DT_ADMISSAO_VINCULO;
    r.DT_DISSIDIO = DataDoCampo(d.DataDissidio);
    r.VR_DISSIDIO = d.ValorDissidio;
    r.VR_REMUNERACAO_ANTERIOR_RSCSO = d.RemuneracaoAnterior;
    r.VR_REMUNERACAO_RESCISAO = d.RemuneracaoRescisao;
    r.VR_AVISO_PREVIO = d.AvisoPrevio;
    r.IC_TIPO_PNSO_ALMNA = d.TipoPensao;
    r.VR_PENSAO_ALMNA = d.ValorPensao;

    // Origin is "C" when the link already has a positive stored balance. Otherwise it is "E" when
    // a company balance above zero was typed, else "N".
    const Money zero;
    r.IC_ORIGEM_SALDO_RESCISORIO = saldo.ExisteSaldoPositivo ? QStringLiteral("C")
                                   : d.SaldoEmpresa > zero   ? QStringLiteral("E")
                                                             : QStringLiteral("N");
    const QString armazenada = saldo.OrigemArmazenada.trimmed();
    // A bank value above zero always wins. A company value is used only when the stored origin is
    // not "C". For example, bank 0 with company 150.00 stores 150.00 when the stored origin is
    // "N", but stores 0 when it is "C".
    if (d.SaldoBanco > zero)
        r.VR_SALDO_RESCISORIO = d.SaldoBanco;
    else if (armazenada != QLatin1String("C") && d.SaldoEmpresa > zero)
        r.VR_SALDO_RESCISORIO = d.SaldoEmpresa;
    else
        r.VR_SALDO_RESCISORIO = zero;
}

namespace {

// Blank for an empty or invalid date, or for one whose serial is not above 0.
QString TextoData(Date d) { return d.isRealDate() && d.serial() > 0 ? FormatarData(QStringLiteral("dd/mm/yyyy"), d) : QString(); }

// Blank when the value is not above zero, such as "" or "000". Otherwise it is padded with zeros
// to the given width, as the screen shows it.
QString Preenchido(const QString &texto, int largura)
{
    const QString t = texto.trimmed();
    return TextoParaInteiro64(t) > 0 ? CompletarZeros(t, largura) : QString();
}

} // namespace

// The reverse of CopiarTela for a loaded worker. Vinculo() creates the link when there is none, so
// this works on a bare worker too. It also fills the enabled flags from the same Ajustar rules the
// screen uses.
DadosTelaTrabalhador DadosDoCadastro(TTrabalhador &t)
{
    TVinculo &v = t.Vinculo();
    TRescisao &r = v.Rescisao();
    DadosTelaTrabalhador d;
    d.TipoInscricao = v.NU_TIPO_INSO_EMPRA;
    d.Inscricao = v.NU_INSCRICAO;
    d.Pis = CompletarZeros(t.NU_PIS.trimmed(), 11);
    // Category 0 or below shows blank. Otherwise it is two digits, so 5 shows as "05".
    d.Categoria = v.NU_CATEGORIA > 0 ? CompletarZeros(QString::number(v.NU_CATEGORIA), 2) : QString();
    d.Nome = t.NO_EMPREGADO.trimmed();
    d.Sexo = t.IC_SEXO;
    d.GrauInstrucao = t.NU_GRAU_INSTRUCAO.trimmed().isEmpty() ? QString() : CompletarZeros(t.NU_GRAU_INSTRUCAO.trimmed(), 2);
    d.Cpf = t.NU_INSCRICAO_CPF.trimmed();
    d.Cbo = v.CO_CBO.trimmed();
    d.Ctps = Preenchido(t.NU_CTPS, 7);
    d.Serie = Preenchido(t.NU_SERIE_CTPS, 5);
    d.Nascimento = TextoData(t.DT_NASCIMENTO);
    d.Admissao = TextoData(v.DT_ADMISSAO_VINCULO);
    d.Opcao = TextoData(v.DT_OPCAO);
    // The option field is enabled unless AjustarOpcao locks it to the admission date.
    d.OpcaoHabilitada = AjustarOpcao(v.NU_CATEGORIA, v.DT_ADMISSAO_VINCULO).Habilitada;
    d.DataMovimentacao = TextoData(v.DT_MOVIMENTACAO_VINCULO);
    d.CodigoMovimentacao = v.CO_MOVIMENTACAO.trimmed().toUpper();
    d.TipoAviso = v.IC_AVISO_PREVIO;
    d.InicioAviso = TextoData(v.DT_INICIO_AVISO_PRVO);
    d.Horas = v.QT_HORAS_TRBS_SMNA > 0 ? QString::number(v.QT_HORAS_TRBS_SMNA) : QString();
    // Anything other than "S", blank included, shows as "N".
    d.Vaga = v.IC_REPOSICAO_VAGAS.trimmed().toUpper() == QLatin1String("S") ? QStringLiteral("S") : QStringLiteral("N");
    // Only the first two characters of the withdrawal code are shown.
    d.Saque = v.CO_SAQUE.trimmed().left(2);
    d.TipoTomador = v.NU_TIPO_INSO_TMDR;
    d.InscricaoTomador = v.NU_INSCRICAO_TMDR > 0 ? QString::number(v.NU_INSCRICAO_TMDR) : QString();
    d.Banco = Preenchido(v.NU_BANCO_CONTA, 3);
    d.Agencia = Preenchido(v.NU_AGENCIA_CONTA, 4);
    d.Conta = Preenchido(v.NU_CONTA_BANCARIA, 13);
    d.DataDissidio = TextoData(r.DT_DISSIDIO);
    d.ValorDissidio = r.VR_DISSIDIO;
    d.RemuneracaoAnterior = r.VR_REMUNERACAO_ANTERIOR_RSCSO;
    // The previous month's remuneration is disabled when admission and movement fall in the same
    // month.
    d.RemuneracaoAnteriorHabilitada = !RemuneracaoAnteriorTravada(v.DT_ADMISSAO_VINCULO, v.DT_MOVIMENTACAO_VINCULO);
    d.RemuneracaoRescisao = r.VR_REMUNERACAO_RESCISAO;
    d.AvisoPrevio = r.VR_AVISO_PREVIO;
    d.AvisoPrevioHabilitado = AjustarAvisoPrevio(v.IC_AVISO_PREVIO, v.NU_CATEGORIA).ValorHabilitado;
    d.TipoPensao = r.IC_TIPO_PNSO_ALMNA.trimmed().toUpper();
    d.ValorPensao = r.VR_PENSAO_ALMNA;
    // The balance goes to the bank field only when its origin is "C". Origins "E", "N" or blank
    // put it in the company field.
    if (r.IC_ORIGEM_SALDO_RESCISORIO.trimmed() == QLatin1String("C"))
        d.SaldoBanco = r.VR_SALDO_RESCISORIO;
    else
        d.SaldoEmpresa = r.VR_SALDO_RESCISORIO;
    return d;
}

// Label of each control, used in messages. A value outside the enum gives an empty string.
QString NomeControle(ControleTrabalhador c)
{
    using C = ControleTrabalhador;
    switch (c) {
    case C::Pis: return QStringLiteral("PIS/PASEP");
    case C::Cpf: return QStringLiteral("CPF");
    case C::Categoria: return QStringLiteral("Categoria");
    case C::Nome: return QStringLiteral("Nome");
    case C::Sexo: return QStringLiteral("Sexo");
    case C::GrauInstrucao: return QStringLiteral("Grau de Instrução");
    case C::Cbo: return QStringLiteral("CBO");
    case C::Ctps: return QStringLiteral("CTPS");
    case C::Serie: return QStringLiteral("Série");
    case C::Nascimento: return QStringLiteral("Nascimento");
    case C::Admissao: return QStringLiteral("Admissão");
    case C::Opcao: return QStringLiteral("Opção");
    case C::DataMovimentacao: return QStringLiteral("Movimentação: Data");
    case C::CodigoMovimentacao: return QStringLiteral("Movimentação: Código");
    case C::TipoAviso: return QStringLiteral("Aviso Prévio: Tipo");
    case C::InicioAviso: return QStringLiteral("Aviso Prévio: Data Início");
    case C::Horas: return QStringLiteral("Horas Trabalhadas (por semana)");
    case C::Vaga: return QStringLiteral("Reposição de Vaga");
    case C::Saque: return QStringLiteral("Código de Saque");
    case C::TipoTomador: return QStringLiteral("Inscrição Tomador: Tipo");
    case C::InscricaoTomador: return QStringLiteral("Inscrição Tomador: Número");
    case C::Banco: return QStringLiteral("Banco");
    case C::Agencia: return QStringLiteral("Agência");
    case C::Conta: return QStringLiteral("Conta Corrente");
    case C::DataDissidio: return QStringLiteral("Dissídio: Data");
    case C::ValorDissidio: return QStringLiteral("Dissídio: Valor FGTS");
    case C::RemuneracaoAnterior: return QStringLiteral("Mês Anterior à Rescisão");
    case C::RemuneracaoRescisao: return QStringLiteral("Mês de Rescisão");
    case C::AvisoPrevio: return QStringLiteral("Aviso Prévio Indenizado");
    case C::TipoPensao: return QStringLiteral("Pensão Alimentícia: Indicativo");
    case C::ValorPensao: return QStringLiteral("Pensão Alimentícia: Valor");
    case C::SaldoBanco: return QStringLiteral("Valor Informado pela ORBEL");
    case C::SaldoEmpresa: return QStringLiteral("Valor Informado pela Empresa");
    }
    return {};
}

// The order is the validation order: ValidarTelaTrabalhador reports only the first rule that
// fails. So each "campo" format check runs before the business rule on the same date, and all
// page-0 rules come before page-1 rules. The number in each entry is the page to show, and the
// second lambda picks the control to focus from the code.
const std::vector<RegraTela> &RegrasTelaTrabalhador()
{
    // Captureless lambdas: the table is plain data the tests walk.
    static const std::vector<RegraTela> regras = {
        {"pis", 0, [](TTrabalhador &t, const DadosTelaTrabalhador &) { return Codigo(t, t.ValidarPis()); },
         [](const QString &, const DadosTelaTrabalhador &) { return Fixo(C::Pis); }},
        {"cpf", 0, [](TTrabalhador &t, const DadosTelaTrabalhador &) { return Codigo(t, t.ValidarCpf()); },
         [](const QString &, const DadosTelaTrabalhador &) { return Fixo(C::Cpf); }},
        {"categoria", 0,
         [](TTrabalhador &t, const DadosTelaTrabalhador &) { return Codigo(t.Vinculo(), t.Vinculo().ValidarCategoria(false)); },
         [](const QString &c, const DadosTelaTrabalhador &) {
             // These two category codes send the focus to the movement code instead of the
             // category.
             return c == QLatin1String("0406") || c == QLatin1String("0433") ? C::CodigoMovimentacao : C::Categoria;
         }},
        {"movimentacao I5/I6", 0,
         [](TTrabalhador &t, const DadosTelaTrabalhador &) { return Codigo(t.Vinculo(), t.Vinculo().ValidarMovimentacaoI5I6()); },
         [](const QString &, const DadosTelaTrabalhador &) { return Fixo(C::CodigoMovimentacao); }},
        {"nome", 0, [](TTrabalhador &t, const DadosTelaTrabalhador &) { return Codigo(t, t.ValidarNome()); },
         [](const QString &, const DadosTelaTrabalhador &) { return Fixo(C::Nome); }},
        {"sexo", 0, [](TTrabalhador &t, const DadosTelaTrabalhador &) { return Codigo(t, t.ValidarSexo()); },
         [](const QString &, const DadosTelaTrabalhador &) { return Fixo(C::Sexo); }},
        {"grau de instrução", 0,
         [](TTrabalhador &t, const DadosTelaTrabalhador &) { return Codigo(t, t.ValidarGrauInstrucao()); },
         [](const QString &, const DadosTelaTrabalhador &) { return Fixo(C::GrauInstrucao); }},
        {"cbo", 0, [](TTrabalhador &t, const DadosTelaTrabalhador &) { return Codigo(t.Vinculo(), t.Vinculo().ValidarCbo()); },
         [](const QString &, const DadosTelaTrabalhador &) { return Fixo(C::Cbo); }},
        {"ctps", 0, [](TTrabalhador &t, const DadosTelaTrabalhador &) { return Codigo(t, t.ValidarNumeroCtps(true)); },
         [](const QString &, const DadosTelaTrabalhador &) { return Fixo(C::Ctps); }},
        {"série", 0, [](TTrabalhador &t, const DadosTelaTrabalhador &) { return Codigo(t, t.ValidarSerieCtps(true)); },
         [](const QString &, const DadosTelaTrabalhador &) { return Fixo(C::Serie); }},
        {"campo nascimento", 0,
         [](TTrabalhador &, const DadosTelaTrabalhador &d) {
             // Checks the raw field first: a blank field gives "0329" and a malformed one gives
             // "0055". ValidarDataNascimento then only ever sees a real or an empty date.
             return CodigoCampoData(d.Nascimento, QStringLiteral("0329"), QStringLiteral("0055"));
         },
         [](const QString &, const DadosTelaTrabalhador &) { return Fixo(C::Nascimento); }},
        {"nascimento", 0, [](TTrabalhador &t, const DadosTelaTrabalhador &) { return Codigo(t, t.ValidarDataNascimento()); },
         [](const QString &, const DadosTelaTrabalhador &) { return Fixo(C::Nascimento); }},
        {"campo admissão", 0,
         [](TTrabalhador &, const DadosTelaTrabalhador &d) {
             return CodigoCampoData(d.Admissao, QStringLiteral("0039"), QStringLiteral("0046"));
         },
         [](const QString &, const DadosTelaTrabalhador &) { return Fixo(C::Admissao); }},
        {"admissão", 0,
         [](TTrabalhador &t, const DadosTelaTrabalhador &) {
             // Code "0443" sends the focus to the birth date rather than to admission.
             return Codigo(t.Vinculo(), t.Vinculo().ValidarDataAdmissao(true, nullptr));
         },
         [](const QString &c, const DadosTelaTrabalhador &) {
             return c == QLatin1String("0443") ? C::Nascimento : C::Admissao;
         }},
        {"campo opção", 0,
         [](TTrabalhador &, const DadosTelaTrabalhador &d) {
             // Checks the same field CopiarTela took the option date from, so a disabled option
             // field is judged by its admission text.
             return CodigoCampoData(d.OpcaoHabilitada ? d.Opcao : d.Admissao, QStringLiteral("0057"),
                                    QStringLiteral("0060"));
         },
         [](const QString &, const DadosTelaTrabalhador &d) { return OpcaoOuAdmissao(d); }},
        {"opção", 0, [](TTrabalhador &t, const DadosTelaTrabalhador &) { return Codigo(t.Vinculo(), t.Vinculo().ValidarDataOpcao()); },
         [](const QString &, const DadosTelaTrabalhador &d) { return OpcaoOuAdmissao(d); }},
        {"campo data de movimentação", 0,
         [](TTrabalhador &, const DadosTelaTrabalhador &d) {
             return CodigoCampoData(d.DataMovimentacao, QStringLiteral("0050"), QStringLiteral("0051"));
         },
         [](const QString &, const DadosTelaTrabalhador &) { return Fixo(C::DataMovimentacao); }},
        {"data de movimentação", 0,
         [](TTrabalhador &t, const DadosTelaTrabalhador &) {
             return Codigo(t.Vinculo(), t.Vinculo().ValidarDataMovimentacao());
         },
         [](const QString &, const DadosTelaTrabalhador &) { return Fixo(C::DataMovimentacao); }},
        {"código de movimentação", 0,
         [](TTrabalhador &t, const DadosTelaTrabalhador &) {
             return Codigo(t.Vinculo(), t.Vinculo().ValidarCodigoMovimentacao());
         },
         [](const QString &, const DadosTelaTrabalhador &) { return Fixo(C::CodigoMovimentacao); }},
        {"tipo de aviso", 0,
         [](TTrabalhador &t, const DadosTelaTrabalhador &) { return Codigo(t.Vinculo(), t.Vinculo().ValidarTipoAvisoPrevio()); },
         [](const QString &, const DadosTelaTrabalhador &) { return Fixo(C::TipoAviso); }},
        {"início do aviso", 0,
         [](TTrabalhador &t, const DadosTelaTrabalhador &) { return Codigo(t.Vinculo(), t.Vinculo().ValidarDataInicioAviso()); },
         [](const QString &, const DadosTelaTrabalhador &) { return Fixo(C::InicioAviso); }},
        {"horas semanais", 0,
         [](TTrabalhador &t, const DadosTelaTrabalhador &) { return Codigo(t.Vinculo(), t.Vinculo().ValidarHorasSemanais()); },
         [](const QString &, const DadosTelaTrabalhador &) { return Fixo(C::Horas); }},
        {"reposição de vaga", 0,
         [](TTrabalhador &t, const DadosTelaTrabalhador &) { return Codigo(t.Vinculo(), t.Vinculo().ValidarReposicaoVaga()); },
         [](const QString &, const DadosTelaTrabalhador &) { return Fixo(C::Vaga); }},
        {"código de saque", 0,
         [](TTrabalhador &t, const DadosTelaTrabalhador &) { return Codigo(t.Vinculo(), t.Vinculo().ValidarCodigoSaque()); },
         [](const QString &, const DadosTelaTrabalhador &) { return Fixo(C::Saque); }},
        {"tipo do tomador", 1,
         [](TTrabalhador &t, const DadosTelaTrabalhador &d) {
             // A tomador type of 0 skips this check entirely. The inscription rule that follows
             // still runs.
             return d.TipoTomador == 0 ? QString()
                                       : Codigo(t.Vinculo(), t.Vinculo().ValidarTipoInscricaoTomador());
         },
         [](const QString &, const DadosTelaTrabalhador &) { return Fixo(C::TipoTomador); }},
        {"inscrição do tomador", 1,
         [](TTrabalhador &t, const DadosTelaTrabalhador &) { return Codigo(t.Vinculo(), t.Vinculo().ValidarInscricaoTomador()); },
         [](const QString &, const DadosTelaTrabalhador &) { return Fixo(C::InscricaoTomador); }},
        {"banco", 1, [](TTrabalhador &t, const DadosTelaTrabalhador &) { return Codigo(t.Vinculo(), t.Vinculo().ValidarBanco()); },
         [](const QString &, const DadosTelaTrabalhador &) { return Fixo(C::Banco); }},
        {"agência", 1, [](TTrabalhador &t, const DadosTelaTrabalhador &) { return Codigo(t.Vinculo(), t.Vinculo().ValidarAgencia()); },
         [](const QString &, const DadosTelaTrabalhador &) { return Fixo(C::Agencia); }},
        {"conta", 1, [](TTrabalhador &t, const DadosTelaTrabalhador &) { return Codigo(t.Vinculo(), t.Vinculo().ValidarConta()); },
         [](const QString &c, const DadosTelaTrabalhador &) {
             // The account rule can fail because of an earlier part. Code "0023" focuses the
             // agency and "0032" focuses the bank.
             return c == QLatin1String("0023") ? C::Agencia : c == QLatin1String("0032") ? C::Banco : C::Conta;
         }},
        {"campo dissídio", 1,
         [](TTrabalhador &, const DadosTelaTrabalhador &d) {
             // The empty code for a blank field lets the dissídio date be left out. Only a
             // malformed date fails here.
             return CodigoCampoData(d.DataDissidio, QString(), QStringLiteral("0048"));
         },
         [](const QString &, const DadosTelaTrabalhador &) { return Fixo(C::DataDissidio); }},
        {"data do dissídio", 1,
         [](TTrabalhador &t, const DadosTelaTrabalhador &) {
             TRescisao &r = t.Vinculo().Rescisao();
             return Codigo(r, r.ValidarDataDissidio());
         },
         [](const QString &, const DadosTelaTrabalhador &) { return Fixo(C::DataDissidio); }},
        {"valor do dissídio", 1,
         [](TTrabalhador &t, const DadosTelaTrabalhador &) {
             TRescisao &r = t.Vinculo().Rescisao();
             return Codigo(r, r.ValidarValorDissidio());
         },
         [](const QString &, const DadosTelaTrabalhador &) { return Fixo(C::ValorDissidio); }},
        {"valores do I3", 1,
         [](TTrabalhador &t, const DadosTelaTrabalhador &) {
             TRescisao &r = t.Vinculo().Rescisao();
             // The focus goes to the first of the three amounts that is zero and can take the
             // focus. When none qualifies, it falls back to the rescission month.
             return Codigo(r, r.ValidarValoresI3(false));
         },
         [](const QString &, const DadosTelaTrabalhador &d) {
             // the first of the three that can take the focus and is 0
             if (d.RemuneracaoAnteriorHabilitada && d.RemuneracaoAnterior.isZero())
                 return C::RemuneracaoAnterior;
             if (d.RemuneracaoRescisao.isZero())
                 return C::RemuneracaoRescisao;
             if (d.AvisoPrevioHabilitado && d.AvisoPrevio.isZero())
                 return C::AvisoPrevio;
             return C::RemuneracaoRescisao;
         }},
        {"remuneração anterior", 1,
         [](TTrabalhador &t, const DadosTelaTrabalhador &) {
             TRescisao &r = t.Vinculo().Rescisao();
             return Codigo(r, r.ValidarRemuneracaoAnterior());
         },
         [](const QString &, const DadosTelaTrabalhador &) { return Fixo(C::RemuneracaoAnterior); }},
        {"remuneração da rescisão", 1,
         [](TTrabalhador &t, const DadosTelaTrabalhador &) {
             TRescisao &r = t.Vinculo().Rescisao();
             return Codigo(r, r.ValidarRemuneracaoRescisao());
         },
         [](const QString &, const DadosTelaTrabalhador &) { return Fixo(C::RemuneracaoRescisao); }},
        {"aviso prévio indenizado", 1,
         [](TTrabalhador &t, const DadosTelaTrabalhador &) {
             TRescisao &r = t.Vinculo().Rescisao();
             return Codigo(r, r.ValidarAvisoPrevioIndenizado());
         },
         [](const QString &, const DadosTelaTrabalhador &) { return Fixo(C::AvisoPrevio); }},
        {"tipo de pensão", 1,
         [](TTrabalhador &t, const DadosTelaTrabalhador &) {
             TRescisao &r = t.Vinculo().Rescisao();
             return Codigo(r, r.ValidarTipoPensao());
         },
         [](const QString &, const DadosTelaTrabalhador &) { return Fixo(C::TipoPensao); }},
        {"pensão percentual", 1,
         [](TTrabalhador &t, const DadosTelaTrabalhador &) {
             TRescisao &r = t.Vinculo().Rescisao();
             return Codigo(r, r.ValidarPensaoPercentual());
         },
         [](const QString &, const DadosTelaTrabalhador &) { return Fixo(C::ValorPensao); }},
        {"pensão valor", 1,
         [](TTrabalhador &t, const DadosTelaTrabalhador &) {
             TRescisao &r = t.Vinculo().Rescisao();
             return Codigo(r, r.ValidarPensaoValor());
         },
         [](const QString &, const DadosTelaTrabalhador &) { return Fixo(C::ValorPensao); }},
    };
    return regras;
}

// Returns a default FalhaTela when every rule passes. The worker object keeps the copied screen
// values either way, so a caller can save it straight after a pass.
FalhaTela ValidarTelaTrabalhador(TTrabalhador &t, const DadosTelaTrabalhador &d, const SaldoVinculoTela &saldo)
{
    CopiarTela(t, d, saldo);
    for (const RegraTela &r : RegrasTelaTrabalhador()) {
        const QString codigo = r.Avaliar(t, d);
        if (!codigo.isEmpty())
            return FalhaTela{codigo, r.Pagina, r.Controle(codigo, d)};
    }
    return {};
}

// ---------------------------------------------------------------------------
// Field interplay

EstadoCategoria AjustarCategoria(EstadoCategoria e)
{
    // Takes the state by value and returns the adjusted copy. Category 0 means none is chosen.
    const int c = e.Categoria;
    // Category 6 forces kCboDomestico and locks the CBO. Any other category unlocks it and clears
    // a CBO that still holds that fixed value. It also clears an "I4" movement code, and category
    // 0 clears both fields.
    if (c == 6) {
        e.Cbo = kCboDomestico;
        e.CboHabilitado = false;
    } else {
        e.CboHabilitado = true;
        e.MovimentacaoHabilitada = true;
        if (e.Cbo == kCboDomestico || c == 0)
            e.Cbo.clear();
        if (e.CodigoMovimentacao == QLatin1String("I4") || c == 0)
            e.CodigoMovimentacao.clear();
    }

    if (c == 0) {
        e.CtpsHabilitada = true;
    } else if (e.TrabalhadorExistente) {
        if (c == 5) {
            // The card is remembered only once, so choosing category 5 again does not overwrite
            // the saved card with the blank it just set.
            if (!e.Lembrada) {
                e.CtpsLembrada = e.Ctps;
                e.SerieLembrada = e.Serie;
                e.Lembrada = true;
            }
            e.CtpsHabilitada = false;
            e.Ctps.clear();
            e.Serie.clear();
        } else {
            e.CtpsHabilitada = true;
            if (e.Lembrada) {
                // Restored values are padded to their screen widths, 7 and 5. A blank saved value
                // stays blank.
                e.Ctps = e.CtpsLembrada.trimmed().isEmpty() ? QString() : CompletarZeros(e.CtpsLembrada.trimmed(), 7);
                e.Serie = e.SerieLembrada.trimmed().isEmpty() ? QString() : CompletarZeros(e.SerieLembrada.trimmed(), 5);
            }
        }
    } else if (c == 5) {
        e.CtpsHabilitada = false;
        e.Ctps.clear();
        e.Serie.clear();
        e.TipoAviso = 3;
        e.TipoAvisoHabilitado = false;
    } else {
        e.CtpsHabilitada = true;
    }

    // AjustarAvisoPrevio forces type 3 for category 5 as well, so existing workers get the same
    // notice lock as new ones.
    const EstadoAviso aviso = AjustarAvisoPrevio(e.TipoAviso, c);
    e.TipoAviso = aviso.Tipo;
    e.TipoAvisoHabilitado = aviso.TipoHabilitado;

    // Category 5 locks the dissídio and enables the movement date. Other categories only unlock
    // the dissídio.
    if (c == 5) {
        e.DissidioHabilitado = false;
        e.DataMovimentacaoHabilitada = true;
    } else {
        e.DissidioHabilitado = true;
    }
    return e;
}

// Category 5 first forces type 3 and locks the type. Type 2 enables the value, clears and locks
// the start date, and focuses the hours. Types 1 and 3 enable the start, zero and lock the value,
// and focus the start. Any other type only enables the value. For example, category 5 with type 2
// becomes type 3, so the value is zeroed.
EstadoAviso AjustarAvisoPrevio(int tipo, int categoria)
{
    EstadoAviso a;
    a.Tipo = tipo;
    a.TipoHabilitado = true;
    if (categoria == 5) {
        a.Tipo = 3;
        a.TipoHabilitado = false;
    }
    switch (a.Tipo) {
    case 2:
        a.ValorHabilitado = true;
        a.InicioHabilitado = false;
        a.LimparInicio = true;
        a.Foco = EstadoAviso::Horas;
        break;
    case 1:
    case 3:
        a.InicioHabilitado = true;
        a.Foco = EstadoAviso::Inicio;
        a.ZerarValor = true;
        a.ValorHabilitado = false;
        break;
    default:
        a.ValorHabilitado = true;
        break;
    }
    return a;
}

// Categories whose option date follows the admission date: 1, 3, 4 and 7.
bool CategoriaOpcaoTravada(int categoria)
{
    return categoria == 1 || categoria == 3 || categoria == 4 || categoria == 7;
}

EstadoOpcao AjustarOpcao(int categoria, Date admissao)
{
    EstadoOpcao o;
    // For those categories, an admission on or after 1988-10-05 locks the option date to the
    // admission. Other cases keep the EstadoOpcao defaults.
    if (CategoriaOpcaoTravada(categoria) && admissao.isRealDate() && admissao >= Date::fromYmd(1988, 10, 5)) {
        o.Habilitada = false;
        o.Valor = admissao;
    }
    return o;
}

// "P" treats the amount as a percentage capped at 10000 centavos, and a larger value resets to
// zero; 150.00 is 15000 centavos, so it resets. "V" allows any value up to the large limit. Any
// other type locks and zeroes the field.
EstadoPensao AjustarPensao(const QString &tipo, Money valor)
{
    EstadoPensao p;
    p.Valor = valor;
    if (tipo == QLatin1String("P")) {
        p.Habilitado = true;
        p.Rotulo = QStringLiteral("Percentual:");
        p.Limite = 10000;
        if (valor > Money::fromCentavos(10000))
            p.Valor = Money();
    } else if (tipo == QLatin1String("V")) {
        p.Habilitado = true;
        p.Rotulo = QStringLiteral("Valor:");
        p.Limite = 999999999999999.0;
    } else {
        p.Habilitado = false;
        p.Valor = Money();
        p.Limite = 999999999999999.0;
    }
    return p;
}

// True only when both dates are real and share a year and month. For example, admission 2020-03-10
// with movement 2020-03-25 gives true.
bool RemuneracaoAnteriorTravada(Date admissao, Date movimentacao)
{
    return admissao.isRealDate() && movimentacao.isRealDate() && admissao.year() == movimentacao.year()
           && admissao.month() == movimentacao.month();
}

// In modes 1 and 2, with no dissídio and a movement code other than I3, both fields are cleared
// and the stored balance is put back. It goes to the company field, enabled and with the button
// off, when the stored origin is not "C" (blank counts as "N") and there is no positive balance.
// Otherwise it goes to the bank field with the button on. In every other case the bank field is
// cleared and the button is off, while the company value is kept. That company field is enabled
// only when no positive balance exists.
EstadoSaldoTela AjustarSaldoRescisorio(const EntradaSaldoTela &e)
{
    EstadoSaldoTela s;
    s.SaldoBanco = e.SaldoBanco;
    s.SaldoEmpresa = e.SaldoEmpresa;
    const bool i3 = e.CodigoMovimentacao.trimmed().toUpper() == QLatin1String("I3");
    if ((e.Modo == 1 || e.Modo == 2) && !e.DissidioInformado && !i3) {
        s.SaldoBanco = Money();
        s.SaldoEmpresa = Money();
        const QString origem = e.OrigemArmazenada.trimmed().isEmpty() ? QStringLiteral("N") : e.OrigemArmazenada.trimmed();
        if (origem != QLatin1String("C") && !e.ExisteSaldoPositivo) {
            s.SaldoEmpresa = e.SaldoArmazenado;
            s.EmpresaHabilitado = true;
            s.BotaoHabilitado = false;
        } else {
            s.SaldoBanco = e.SaldoArmazenado;
            s.BotaoHabilitado = true;
            s.EmpresaHabilitado = false;
        }
        return s;
    }
    s.SaldoBanco = Money();
    s.BotaoHabilitado = false;
    s.EmpresaHabilitado = !e.ExisteSaldoPositivo;
    return s;
}

} // namespace tolv
