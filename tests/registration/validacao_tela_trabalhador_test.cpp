// The worker screen's ordered validation and field interplay, without the screen:
// every rule of the table driven to fail alone, with its code, page and control.

#include "cadastro_fixture.h"

#include "registration/cadastro_trabalhador.h"
#include "registration/rescisao.h"
#include "registration/trabalhador.h"
#include "registration/validacao_tela_trabalhador.h"

#include <functional>

using namespace tolv;
using namespace tolv::test;
using C = ControleTrabalhador;

namespace {

// Converts whole reais to Money through centavos: Reais(30) is 3000 centavos.
Money Reais(qint64 r) { return Money::fromCentavos(r * 100); }

// A new link of kPis2 under kCnpj that passes every rule.
DadosTelaTrabalhador Valido()
{
    // Uses kPis2, which has no link, against the employer the fixture creates. Each field is set
    // to a value that passes its rule.
    DadosTelaTrabalhador d;
    d.TipoInscricao = 1;
    d.Inscricao = kCnpj;
    d.Pis = QString::number(kPis2);
    d.Categoria = QStringLiteral("01");
    d.Nome = QStringLiteral("MARIA SOUZA");
    d.Sexo = 2;
    d.GrauInstrucao = QStringLiteral("07");
    d.Cbo = QStringLiteral("4110");
    d.Ctps = QStringLiteral("1234567");
    d.Serie = QStringLiteral("00012");
    d.Nascimento = QStringLiteral("15/06/1985");
    d.Admissao = QStringLiteral("04/01/2010");
    d.Opcao = QStringLiteral("04/01/2010");
    // Opcao equals Admissao with the option field locked; the "locked option" case below shows the
    // rules then judge the admission date.
    d.OpcaoHabilitada = false;
    d.DataMovimentacao = QStringLiteral("05/03/2018");
    d.CodigoMovimentacao = QStringLiteral("I1");
    d.TipoAviso = 1;
    d.InicioAviso = QStringLiteral("01/02/2018");
    d.Horas = QStringLiteral("44");
    d.Saque = QStringLiteral("01");
    d.RemuneracaoAnterior = Reais(3000);
    d.RemuneracaoRescisao = Reais(500);
    d.TipoPensao = QStringLiteral("N");
    d.SaldoEmpresa = Reais(10000);
    return d;
}

// Seeds the employer, the kPis worker and one link admitted on 04/01/2010. That lets some cases
// hit an existing worker while Valido stays a new one.
class ValidacaoTelaTest : public CadastroTest {
protected:
    ValidacaoTelaTest()
    {
        empregador(1, kCnpj);
        trabalhador(kPis);
        vinculo(1, kCnpj, kPis);
    }

    // Each call validates through a fresh TTrabalhador and reports the first failing rule. A falsy
    // FalhaTela means every rule passed.
    FalhaTela validar(const DadosTelaTrabalhador &d)
    {
        TTrabalhador t(db.get());
        return ValidarTelaTrabalhador(t, d, {});
    }
};

TEST_F(ValidacaoTelaTest, AValidRecordPassesEveryRule)
{
    const FalhaTela f = validar(Valido());
    EXPECT_FALSE(f) << f.Codigo.toStdString();
}

TEST_F(ValidacaoTelaTest, EachRuleStopsTheSaveWithItsCodePageAndControl)
{
    struct Caso {
        const char *nome;
        std::function<void(DadosTelaTrabalhador &)> mudar;
        const char *codigo;
        int pagina;
        C controle;
    };
    // Adds an agreement date and value while zeroing the employer balance but keeping both
    // remunerations. Two cases reuse it, each stopping at a different remuneration rule.
    const auto dissidioSemSaldo = [](DadosTelaTrabalhador &d) {
        d.DataDissidio = QStringLiteral("06/03/2018");
        d.ValorDissidio = Reais(100);
        d.SaldoEmpresa = Money();
    };
    const Caso casos[] = {
        {"PIS", [](auto &d) { d.Pis = QStringLiteral("12345678900"); }, "0109", 0, C::Pis},
        {"CPF", [](auto &d) { d.Cpf = QStringLiteral("11111111112"); }, "0038", 0, C::Cpf},
        {"no category chosen", [](auto &d) { d.Categoria.clear(); }, "0015", 0, C::Categoria},
        {"category not a number", [](auto &d) { d.Categoria = QStringLiteral("XX"); }, "0014", 0, C::Categoria},
        {"I4 outside category 6", [](auto &d) { d.CodigoMovimentacao = QStringLiteral("I4"); }, "0406", 0,
         C::CodigoMovimentacao},
        {"I6 outside category 4", [](auto &d) { d.CodigoMovimentacao = QStringLiteral("I6"); }, "0510", 0,
         C::CodigoMovimentacao},
        {"name", [](auto &d) { d.Nome.clear(); }, "0093", 0, C::Nome},
        {"sex", [](auto &d) { d.Sexo = 0; }, "0121", 0, C::Sexo},
        {"education", [](auto &d) { d.GrauInstrucao.clear(); }, "0071", 0, C::GrauInstrucao},
        {"CBO", [](auto &d) { d.Cbo.clear(); }, "0017", 0, C::Cbo},
        {"work card", [](auto &d) { d.Ctps.clear(); }, "0098", 0, C::Ctps},
        {"series", [](auto &d) { d.Serie.clear(); }, "0118", 0, C::Serie},
        {"birth empty", [](auto &d) { d.Nascimento.clear(); }, "0329", 0, C::Nascimento},
        {"birth not a date", [](auto &d) { d.Nascimento = QStringLiteral("31/02/1985"); }, "0055", 0, C::Nascimento},
        {"birth before 1900", [](auto &d) { d.Nascimento = QStringLiteral("15/06/1899"); }, "0053", 0, C::Nascimento},
        {"admission empty", [](auto &d) { d.Admissao.clear(); }, "0039", 0, C::Admissao},
        {"admission not a date", [](auto &d) { d.Admissao = QStringLiteral("32/01/2010"); }, "0046", 0, C::Admissao},
        {"born after admission", [](auto &d) { d.Nascimento = QStringLiteral("15/06/2011"); }, "0044", 0, C::Admissao},
        {"an earlier link before birth",
         [](auto &d) {
             // kPis already has a link admitted in 2010. A birth in 2011 comes after that earlier
             // admission, so 0443 points at the birth field even though this record's own
             // admission in 2012 follows the birth.
             d.Pis = QString::number(kPis);
             d.Nascimento = QStringLiteral("15/06/2011");
             d.Admissao = d.Opcao = QStringLiteral("02/01/2012");
         },
         "0443", 0, C::Nascimento},
        {"option empty",
         [](auto &d) {
             // Enabling the option field makes its contents subject to the option rules.
             d.OpcaoHabilitada = true;
             d.Opcao.clear();
         },
         "0057", 0, C::Opcao},
        {"option not a date",
         [](auto &d) {
             d.OpcaoHabilitada = true;
             d.Opcao = QStringLiteral("3/01/2010");
         },
         "0060", 0, C::Opcao},
        {"option before admission",
         [](auto &d) {
             d.OpcaoHabilitada = true;
             d.Opcao = QStringLiteral("03/01/2010");
         },
         "0059", 0, C::Opcao},
        {"locked option falls back to admission",
         [](auto &d) {
             // With the option locked, the option check falls on the admission date instead: an
             // admission of 01/12/1966 fails with 0061 on the admission control.
             d.Nascimento = QStringLiteral("15/06/1940");
             d.Admissao = QStringLiteral("01/12/1966");
         },
         "0061", 0, C::Admissao},
        {"movement date empty", [](auto &d) { d.DataMovimentacao.clear(); }, "0050", 0, C::DataMovimentacao},
        {"movement date not a date", [](auto &d) { d.DataMovimentacao = QStringLiteral("99/99/9999"); }, "0051", 0,
         C::DataMovimentacao},
        {"movement before option", [](auto &d) { d.DataMovimentacao = QStringLiteral("05/03/2009"); }, "0426", 0,
         C::DataMovimentacao},
        {"movement code", [](auto &d) { d.CodigoMovimentacao.clear(); }, "0027", 0, C::CodigoMovimentacao},
        {"prior-notice type", [](auto &d) { d.TipoAviso = 0; }, "0080", 0, C::TipoAviso},
        {"prior-notice start", [](auto &d) { d.InicioAviso = QStringLiteral("01/01/2009"); }, "0399", 0,
         C::InicioAviso},
        {"weekly hours", [](auto &d) { d.Horas.clear(); }, "0111", 0, C::Horas},
        {"vacancy", [](auto &d) { d.Vaga.clear(); }, "0114", 0, C::Vaga},
        {"withdrawal", [](auto &d) { d.Saque.clear(); }, "0029", 0, C::Saque},
        {"taker type", [](auto &d) { d.TipoTomador = 3; }, "0148", 1, C::TipoTomador},
        {"taker CNPJ",
         [](auto &d) {
             // The base matches kCnpj but the last check digit differs (…180 instead of …181), so
             // the taker CNPJ is refused.
             d.TipoTomador = 1;
             d.InscricaoTomador = QStringLiteral("11222333000180");
         },
         "0069", 1, C::InscricaoTomador},
        {"agency without bank", [](auto &d) { d.Agencia = QStringLiteral("1234"); }, "0031", 1, C::Banco},
        {"bank without agency",
         [](auto &d) {
             d.Banco = QStringLiteral("001");
             d.Conta = QStringLiteral("123");
         },
         "0022", 1, C::Agencia},
        {"account missing",
         [](auto &d) {
             d.Banco = QStringLiteral("001");
             d.Agencia = QStringLiteral("1234");
         },
         "0150", 1, C::Conta},
        {"agreement date not a date", [](auto &d) { d.DataDissidio = QStringLiteral("31/13/2019"); }, "0048", 1,
         C::DataDissidio},
        {"agreement before admission", [](auto &d) { d.DataDissidio = QStringLiteral("01/01/2009"); }, "0047", 1,
         C::DataDissidio},
        {"agreement value without date", [](auto &d) { d.ValorDissidio = Reais(100); }, "0191", 1, C::ValorDissidio},
        {"I3 without values",
         [](auto &d) {
             // I3 with withdrawal 04 and no values fails on the first remuneration control. The
             // next case locks that field, and the same code moves to the termination
             // remuneration.
             d.CodigoMovimentacao = QStringLiteral("I3");
             d.Saque = QStringLiteral("04");
             d.RemuneracaoAnterior = d.RemuneracaoRescisao = Money();
             d.SaldoEmpresa = Money();
         },
         "0225", 1, C::RemuneracaoAnterior},
        {"I3 without values, month before locked",
         [](auto &d) {
             d.CodigoMovimentacao = QStringLiteral("I3");
             d.Saque = QStringLiteral("04");
             d.RemuneracaoAnterior = d.RemuneracaoRescisao = Money();
             d.RemuneracaoAnteriorHabilitada = false;
             d.SaldoEmpresa = Money();
         },
         "0225", 1, C::RemuneracaoRescisao},
        {"remuneration before with an agreement", dissidioSemSaldo, "0186", 1, C::RemuneracaoAnterior},
        {"remuneration of termination with an agreement",
         [&](auto &d) {
             // Clearing the earlier remuneration lets the check go on to the termination
             // remuneration, which still carries a value.
             dissidioSemSaldo(d);
             d.RemuneracaoAnterior = Money();
         },
         "0187", 1, C::RemuneracaoRescisao},
        {"indemnified notice without value",
         [](auto &d) {
             // Indemnified notice (type 2) without a start date fails on the notice value control.
             d.TipoAviso = 2;
             d.InicioAviso.clear();
         },
         "0391", 1, C::AvisoPrevio},
        {"alimony type", [](auto &d) { d.TipoPensao.clear(); }, "0081", 1, C::TipoPensao},
        {"alimony percentage", [](auto &d) { d.TipoPensao = QStringLiteral("P"); }, "0183", 1, C::ValorPensao},
        {"alimony amount", [](auto &d) { d.TipoPensao = QStringLiteral("V"); }, "0210", 1, C::ValorPensao},
    };
    // Every case starts again from Valido. The controls are compared as int so gtest can print
    // them.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        DadosTelaTrabalhador d = Valido();
        c.mudar(d);
        const FalhaTela f = validar(d);
        EXPECT_EQ(f.Codigo.toStdString(), c.codigo);
        EXPECT_EQ(f.Pagina, c.pagina);
        EXPECT_EQ(int(f.Controle), int(c.controle));
    }
}

TEST_F(ValidacaoTelaTest, EveryRuleOfTheTableHasAPageAndTheOrderStartsWithThePis)
{
    const auto &regras = RegrasTelaTrabalhador();
    // The table holds 39 rules, starting with the PIS rule and ending with the pension amount.
    ASSERT_EQ(regras.size(), 39u);
    EXPECT_STREQ(regras.front().Nome, "pis");
    EXPECT_STREQ(regras.back().Nome, "pensão valor");
    // The first 24 rules belong to page 0 and the rest to page 1, matching the pages the cases
    // above expect.
    for (size_t i = 0; i < regras.size(); ++i)
        EXPECT_EQ(regras[i].Pagina, i < 24 ? 0 : 1) << regras[i].Nome;
}

TEST_F(ValidacaoTelaTest, ChangingAMarkedLinkKeepsItsMovementStateAndParcels)
{
    // Marks the link's movement state and stores a termination deposit before loading, so the save
    // must leave both as they were.
    exec(QStringLiteral("UPDATE SFGTBG04_VINCULO_EMPREGATICIO SET IC_ESTADO_MOVIMENTO = 1"));
    exec(QStringLiteral("UPDATE SFGTBG06_INFORMACAO_RESCISAO SET VR_DEPOSITO_RESCISAO = 12.34"));
    CadastroTrabalhador cadastro(db.get());
    const ChaveVinculo chave{1, kCnpj, kPis, 1, Date::fromYmd(2010, 1, 4)};
    // The link is loaded first, then the screen data is validated and Alterar writes it. Only the
    // worker's name is meant to change.
    ASSERT_TRUE(cadastro.Carregar(chave));
    DadosTelaTrabalhador d = Valido();
    d.Pis = QString::number(kPis);
    d.Nome = QStringLiteral("JOAO DA SILVA SANTOS");
    const FalhaTela f = cadastro.Validar(d);
    ASSERT_FALSE(f) << f.Codigo.toStdString();
    ASSERT_TRUE(cadastro.Alterar(false)) << cadastro.CodigoMensagem().toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT IC_ESTADO_MOVIMENTO FROM SFGTBG04_VINCULO_EMPREGATICIO")), "1");
    EXPECT_EQ(valor(QStringLiteral("SELECT NO_EMPREGADO FROM SFGTBG03_EMPREGADO")), "JOAO DA SILVA SANTOS");
    // The comma is replaced so the check passes whichever decimal separator the value text uses.
    EXPECT_EQ(valor(QStringLiteral("SELECT VR_DEPOSITO_RESCISAO FROM SFGTBG06_INFORMACAO_RESCISAO")).replace(QLatin1Char(','), QLatin1Char('.')), "12.34");
}

TEST_F(ValidacaoTelaTest, ANewWorkerIsStoredWithItsLinkAndARepeatedKeyIsRefused)
{
    CadastroTrabalhador cadastro(db.get());
    // Novo starts a record under the given employer. A falsy Validar result is required before
    // Incluir stores the worker and its link.
    cadastro.Novo(1, kCnpj);
    ASSERT_FALSE(cadastro.Validar(Valido()));
    ASSERT_TRUE(cadastro.Incluir()) << cadastro.CodigoMensagem().toStdString();
    EXPECT_EQ(contar(QStringLiteral("SFGTBG04_VINCULO_EMPREGATICIO WHERE NU_PIS = %1").arg(kPis2)), 1);
    // Valido has an employer balance and no bank balance, so the stored origin is "E".
    EXPECT_EQ(valor(QStringLiteral("SELECT IC_ORIGEM_SALDO_RESCISORIO FROM SFGTBG06_INFORMACAO_RESCISAO WHERE NU_PIS = %1")
                        .arg(kPis2)),
              "E");

    CadastroTrabalhador outra(db.get());
    outra.Novo(1, kCnpj);
    ASSERT_FALSE(outra.Validar(Valido()));
    // The same key already exists, so the second Incluir is refused with 0208.
    EXPECT_FALSE(outra.Incluir());
    EXPECT_EQ(outra.CodigoMensagem(), QStringLiteral("0208"));
}

TEST_F(ValidacaoTelaTest, DroppingTheComplementsForAnAgreementDeletesTheLinesAndTheTotalTogether)
{
    // Seeds one complement line of 05/2017 and a matching total of 80 on the termination row, with
    // origin "N" and no stored balance.
    exec(QStringLiteral("INSERT INTO SFGTBG07_COMPLEMENTO_SALDO (NU_TIPO_INSO_EMPRA, NU_INSCRICAO, NU_PIS, NU_CATEGORIA, "
                        "DT_ADMISSAO_VINCULO, NU_COMPLEMENTO, AA_COMPETENCIA, MM_COMPETENCIA, VR_REMUNERACAO, VR_DEPOSITO) "
                        "VALUES (1, %1, %2, 1, '2010-01-04', 1, 2017, 5, 1000, 80)")
             .arg(kCnpj)
             .arg(kPis));
    exec(QStringLiteral("UPDATE SFGTBG06_INFORMACAO_RESCISAO SET VR_DEPOSITO_CMPLO_SALDO = 80, "
                        "IC_ORIGEM_SALDO_RESCISORIO = 'N', VR_SALDO_RESCISORIO = NULL"));
    CadastroTrabalhador cadastro(db.get());
    ASSERT_TRUE(cadastro.Carregar({1, kCnpj, kPis, 1, Date::fromYmd(2010, 1, 4)}));
    DadosTelaTrabalhador d = Valido();
    d.Pis = QString::number(kPis);
    d.DataDissidio = QStringLiteral("06/03/2018");
    d.ValorDissidio = Reais(100);
    // Unlike dissidioSemSaldo in the table, both remunerations are zeroed, so an agreement passes
    // validation instead of failing with 0186 or 0187.
    d.RemuneracaoAnterior = d.RemuneracaoRescisao = Money();
    d.SaldoEmpresa = Money();
    const FalhaTela f = cadastro.Validar(d);
    ASSERT_FALSE(f) << f.Codigo.toStdString();
    // ExcluiComplementos reports that saving will drop the complements. Alterar(true) then deletes
    // the lines, clears the total to null and stores the agreement value.
    EXPECT_TRUE(cadastro.ExcluiComplementos());
    ASSERT_TRUE(cadastro.Alterar(true));
    EXPECT_EQ(contar(QStringLiteral("SFGTBG07_COMPLEMENTO_SALDO")), 0);
    EXPECT_EQ(valor(QStringLiteral("SELECT VR_DEPOSITO_CMPLO_SALDO FROM SFGTBG06_INFORMACAO_RESCISAO")), "<null>");
    EXPECT_EQ(valor(QStringLiteral("SELECT VR_DISSIDIO FROM SFGTBG06_INFORMACAO_RESCISAO")), "100");
}

TEST_F(ValidacaoTelaTest, BalanceOriginAndAmountFollowTheBankLinesAndTheFields)
{
    struct Caso {
        const char *nome;
        bool saldoPositivo;
        QString armazenada;
        qint64 banco, empresa;
        const char *origem;
        qint64 saldo;
    };
    // Traced: positive bank lines always give origin "C" with the bank amount, even when "E" was
    // stored. Without them, the employer amount gives "E", except that a stored "C" with its lines
    // gone keeps "E" with a zero balance.
    const Caso casos[] = {
        {"bank lines, composed amount", true, QStringLiteral("C"), 500, 0, "C", 500},
        {"bank lines win over the employer's amount", true, QStringLiteral("E"), 500, 700, "C", 500},
        {"employer's amount", false, QStringLiteral("E"), 0, 700, "E", 700},
        {"no stored origin", false, QString(), 0, 700, "E", 700},
        {"stored from the bank, lines gone", false, QStringLiteral("C"), 0, 700, "E", 0},
        {"nothing", false, QStringLiteral("N"), 0, 0, "N", 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        DadosTelaTrabalhador d = Valido();
        d.SaldoBanco = Money::fromCentavos(c.banco);
        d.SaldoEmpresa = Money::fromCentavos(c.empresa);
        TTrabalhador t(db.get());
        // CopiarTela moves the screen data into the worker's link and termination record.
        // SaldoVinculoTela supplies the stored origin and whether positive bank lines exist.
        CopiarTela(t, d, SaldoVinculoTela{c.armazenada, c.saldoPositivo});
        const TRescisao &r = t.Vinculo().Rescisao();
        EXPECT_EQ(r.IC_ORIGEM_SALDO_RESCISORIO.toStdString(), c.origem);
        EXPECT_EQ(r.VR_SALDO_RESCISORIO, Money::fromCentavos(c.saldo));
    }
}

TEST(AjustarSaldoRescisorioTest, StoredBalanceGoesToTheFieldOfItsOrigin)
{
    struct Caso {
        const char *nome;
        EntradaSaldoTela e;
        qint64 banco, empresa;
        bool botao, empresaHabilitado;
    };
    // The stored balance is fixed at 900, against screen values of 11 for the bank and 22 for the
    // employer, so each output shows which source a field took.
    const auto entrada = [](int modo, bool dissidio, const char *mov, const char *origem, bool positivo) {
        EntradaSaldoTela e;
        e.Modo = modo;
        e.DissidioInformado = dissidio;
        e.CodigoMovimentacao = QString::fromLatin1(mov);
        e.OrigemArmazenada = QString::fromLatin1(origem);
        e.ExisteSaldoPositivo = positivo;
        e.SaldoArmazenado = Money::fromCentavos(900);
        e.SaldoBanco = Money::fromCentavos(11);
        e.SaldoEmpresa = Money::fromCentavos(22);
        return e;
    };
    // Traced: mode 1 with origin "E" and no bank lines puts 900 in the employer field, zeroes the
    // bank field and leaves the employer field enabled. With an agreement, both fields are
    // disabled and the employer field keeps its screen value 22.
    const Caso casos[] = {
        {"employer's balance", entrada(1, false, "I1", "E", false), 0, 900, false, true},
        {"bank's balance", entrada(2, false, "I1", "C", true), 900, 0, true, false},
        {"employer's origin but bank lines now", entrada(1, false, "I1", "E", true), 900, 0, true, false},
        {"agreement", entrada(1, true, "I1", "C", true), 0, 22, false, false},
        {"I3", entrada(1, false, "I3", "E", false), 0, 22, false, true},
        {"new record", entrada(0, false, "I1", "", false), 0, 22, false, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const EstadoSaldoTela s = AjustarSaldoRescisorio(c.e);
        EXPECT_EQ(s.SaldoBanco, Money::fromCentavos(c.banco));
        EXPECT_EQ(s.SaldoEmpresa, Money::fromCentavos(c.empresa));
        EXPECT_EQ(s.BotaoHabilitado, c.botao);
        EXPECT_EQ(s.EmpresaHabilitado, c.empresaHabilitado);
    }
}

// ---------------------------------------------------------------------------
// Balance complements

class ComplementoTelaTest : public ValidacaoTelaTest {
protected:
    // Builds a complement for the fixture's link. The type defaults to 1, and the 1960 notice date
    // keeps interest at zero.
    NovoComplemento linha(const char *mes, const char *ano, qint64 reais, int tipo = 1)
    {
        NovoComplemento n;
        n.Chave = {1, kCnpj, kPis, 1, Date::fromYmd(2010, 1, 4)};
        n.Tipo = tipo;
        n.Mes = QString::fromLatin1(mes);
        n.Ano = QString::fromLatin1(ano);
        n.Remuneracao = Reais(reais);
        n.Edital = Date::fromYmd(1960, 1, 1);  // nothing due yet: no interest
        return n;
    }
    // Reads the link's complement total as text, as stored on its termination row.
    QString total() { return valor(QStringLiteral("SELECT VR_DEPOSITO_CMPLO_SALDO FROM SFGTBG06_INFORMACAO_RESCISAO")); }
};

TEST_F(ComplementoTelaTest, TheDialogsChecksInOrder)
{
    // Adding 05/2017 first makes the later repeat of that month fail with 0292, while a different
    // type in the same month is accepted.
    ASSERT_EQ(IncluirComplemento(db.get(), linha("05", "2017", 1000)), QString());
    struct Caso {
        NovoComplemento n;
        const char *codigo;
    };
    // A missing month, missing year or zero remuneration gives its own code. So does a month
    // before the 2010 admission (12/2009) and the month 04/2018.
    const Caso casos[] = {
        {linha("", "2017", 1000), "0278"},   {linha("06", "", 1000), "0279"},
        {linha("06", "2017", 0), "0274"},    {linha("12", "2009", 1000), "0395"},
        {linha("04", "2018", 1000), "0411"}, {linha("05", "2017", 1000), "0292"},
        {linha("05", "2017", 1000, 2), ""},  {linha("06", "2017", 1000), ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.n.Mes.toStdString() + "/" + c.n.Ano.toStdString() + " " + c.codigo);
        EXPECT_EQ(ValidarNovoComplemento(db.get(), c.n).toStdString(), c.codigo);
    }
}

TEST_F(ComplementoTelaTest, AddingInsertsTheLineAndTotalsTheLinkOrNeither)
{
    ASSERT_EQ(IncluirComplemento(db.get(), linha("05", "2017", 1000)), QString());
    // The deposits of the two lines add up to the stored total of 120.
    ASSERT_EQ(IncluirComplemento(db.get(), linha("06", "2017", 500, 3)), QString());
    EXPECT_EQ(contar(QStringLiteral("SFGTBG07_COMPLEMENTO_SALDO")), 2);
    EXPECT_EQ(total(), QStringLiteral("120"));

    // the total cannot be stored: the line goes too
    exec(QStringLiteral("CREATE EXCEPTION E_TOTAL_RECUSADO 'total recusado'"));
    // This trigger makes every update of the termination row fail. IncluirComplemento then returns
    // 0144 and the inserted line is undone as well, so both the count and the total stay as
    // before.
    exec(QStringLiteral("CREATE TRIGGER T_TOTAL_RECUSADO FOR SFGTBG06_INFORMACAO_RESCISAO BEFORE UPDATE AS "
                        "BEGIN EXCEPTION E_TOTAL_RECUSADO; END"));
    EXPECT_EQ(IncluirComplemento(db.get(), linha("07", "2017", 1000)), QStringLiteral("0144"));
    EXPECT_EQ(contar(QStringLiteral("SFGTBG07_COMPLEMENTO_SALDO")), 2);
    EXPECT_EQ(total(), QStringLiteral("120"));
}

TEST_F(ComplementoTelaTest, AddingNeedsAnOpenMovementAndNoAgreementOrI3)
{
    const ChaveVinculo chave{1, kCnpj, kPis, 1, Date::fromYmd(2010, 1, 4)};
    // Without an open movement the complement is refused with 0062. Once an agreement date and
    // value are stored it is refused with 0489.
    EXPECT_EQ(PermitirComplemento(db.get(), chave, false), QStringLiteral("0062"));
    EXPECT_EQ(PermitirComplemento(db.get(), chave, true), QString());
    exec(QStringLiteral("UPDATE SFGTBG06_INFORMACAO_RESCISAO SET DT_DISSIDIO = '2018-04-01', VR_DISSIDIO = 10"));
    EXPECT_EQ(PermitirComplemento(db.get(), chave, true), QStringLiteral("0489"));
}

// ---------------------------------------------------------------------------
// Field interplay

TEST(AjustarCategoriaTest, CategoryDecidesOccupationMovementWorkCardAndNotice)
{
    struct Caso {
        const char *nome;
        EstadoCategoria antes;
        QString cbo;
        bool cboHabilitado;
        QString movimento;
        QString ctps;
        bool ctpsHabilitada;
        int aviso;
        bool avisoHabilitado;
        bool dissidio;
    };
    // A category-1 style state with an occupation, movement I1, a work card with its series, and
    // notice type 1. Each case starts from a copy of it.
    EstadoCategoria base;
    base.Cbo = QStringLiteral("004110");
    base.CodigoMovimentacao = QStringLiteral("I1");
    base.Ctps = QStringLiteral("1234567");
    base.Serie = QStringLiteral("00012");
    base.TipoAviso = 1;
    // Copies base, sets the category and applies the case's tweak.
    const auto com = [&base](int categoria, auto mudar) {
        EstadoCategoria e = base;
        e.Categoria = categoria;
        mudar(e);
        return e;
    };
    const auto nada = [](EstadoCategoria &) {};
    // Traced: category 6 forces kCboDomestico and locks the occupation. Going back to 1 clears
    // that occupation and I4. Category 5 empties and locks the work card, forces notice type 3 and
    // disables the agreement fields.
    const Caso casos[] = {
        {"domestic locks CBO 005121", com(6, nada), kCboDomestico, false, "I1", "1234567", true, 1, true, true},
        {"back to 1 clears 005121 and I4",
         com(1,
             [](EstadoCategoria &e) {
                 e.Cbo = kCboDomestico;
                 e.CodigoMovimentacao = QStringLiteral("I4");
             }),
         "", true, "", "1234567", true, 1, true, true},
        {"no category clears CBO and movement", com(0, nada), "", true, "", "1234567", true, 1, true, true},
        {"director without a registered worker", com(5, nada), "004110", true, "I1", "", false, 3, false, false},
        {"director of a registered worker remembers the card",
         com(5, [](EstadoCategoria &e) { e.TrabalhadorExistente = true; }), "004110", true, "I1", "", false, 3, false,
         false},
        {"registered worker back from 5 gets the remembered card",
         com(1,
             [](EstadoCategoria &e) {
                 e.TrabalhadorExistente = true;
                 e.Ctps.clear();
                 e.Lembrada = true;
                 e.CtpsLembrada = QStringLiteral("98");
                 e.SerieLembrada = QStringLiteral("7");
             }),
         "004110", true, "I1", "0000098", true, 1, true, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const EstadoCategoria e = AjustarCategoria(c.antes);
        EXPECT_EQ(e.Cbo, c.cbo);
        EXPECT_EQ(e.CboHabilitado, c.cboHabilitado);
        EXPECT_EQ(e.CodigoMovimentacao, c.movimento);
        EXPECT_EQ(e.Ctps, c.ctps);
        EXPECT_EQ(e.CtpsHabilitada, c.ctpsHabilitada);
        EXPECT_EQ(e.TipoAviso, c.aviso);
        EXPECT_EQ(e.TipoAvisoHabilitado, c.avisoHabilitado);
        EXPECT_EQ(e.DissidioHabilitado, c.dissidio);
    }
    // the card a director's screen emptied comes back with its series
    EstadoCategoria diretor = AjustarCategoria(com(5, [](EstadoCategoria &e) { e.TrabalhadorExistente = true; }));
    diretor.Categoria = 1;
    const EstadoCategoria volta = AjustarCategoria(diretor);
    EXPECT_EQ(volta.Ctps, QStringLiteral("1234567"));
    EXPECT_EQ(volta.Serie, QStringLiteral("00012"));
}

TEST(AjustarOpcaoTest, OptionFollowsAdmissionFromTheConstitutionForCategoriesWithoutChoice)
{
    struct Caso {
        int categoria;
        Date admissao;
        bool habilitada;
    };
    // Admissions on or after this date lock the option to the admission date for categories 1, 3,
    // 4 and 7. Categories 5 and 6 and a null admission leave it enabled.
    const Date constituicao = Date::fromYmd(1988, 10, 5);
    const Caso casos[] = {
        {1, constituicao, false},           {1, Date::fromYmd(1988, 10, 4), true}, {3, constituicao, false},
        {4, Date::fromYmd(2001, 1, 1), false}, {7, Date::fromYmd(2001, 1, 1), false}, {5, constituicao, true},
        {6, Date::fromYmd(2001, 1, 1), true}, {1, DataNula, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::to_string(c.categoria) + " " + std::to_string(c.admissao.serial()));
        const EstadoOpcao o = AjustarOpcao(c.categoria, c.admissao);
        EXPECT_EQ(o.Habilitada, c.habilitada);
        // An enabled option gets a null value; a locked one takes the admission date.
        EXPECT_EQ(o.Valor.serial(), c.habilitada ? DataNula.serial() : c.admissao.serial());
    }
}

TEST(AjustarAvisoPrevioTest, TypeDecidesValueAndStartDate)
{
    struct Caso {
        int tipo, categoria;
        int tipoFinal;
        bool tipoHabilitado, valor, zerar, inicio, limpar;
        EstadoAviso::TipoFoco foco;
    };
    // Traced: type 2 enables the value, clears the start date and moves focus to the hours. Types
    // 1 and 3 zero the value and focus the start date. Category 5 turns type 2 into a locked type
    // 3.
    const Caso casos[] = {
        {2, 1, 2, true, true, false, false, true, EstadoAviso::Horas},
        {0, 1, 0, true, true, false, true, false, EstadoAviso::Nenhum},
        {1, 1, 1, true, false, true, true, false, EstadoAviso::Inicio},
        {3, 1, 3, true, false, true, true, false, EstadoAviso::Inicio},
        {2, 5, 3, false, false, true, true, false, EstadoAviso::Inicio},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::to_string(c.tipo) + "/" + std::to_string(c.categoria));
        const EstadoAviso a = AjustarAvisoPrevio(c.tipo, c.categoria);
        EXPECT_EQ(a.Tipo, c.tipoFinal);
        EXPECT_EQ(a.TipoHabilitado, c.tipoHabilitado);
        EXPECT_EQ(a.ValorHabilitado, c.valor);
        EXPECT_EQ(a.ZerarValor, c.zerar);
        EXPECT_EQ(a.InicioHabilitado, c.inicio);
        EXPECT_EQ(a.LimparInicio, c.limpar);
        EXPECT_EQ(a.Foco, c.foco);
    }
}

TEST(AjustarPensaoTest, TypeDecidesTheAmountItsLabelAndLimit)
{
    struct Caso {
        QString tipo;
        Money valor;
        bool habilitado;
        QString rotulo;
        Money resultado;
    };
    // A percentage may reach 100.00 (10000 centavos). 10001 centavos is reset to zero, and types
    // "N" or empty disable the field and clear the value.
    const Caso casos[] = {
        {QStringLiteral("N"), Reais(50), false, QStringLiteral("Valor:"), Money()},
        {QString(), Reais(50), false, QStringLiteral("Valor:"), Money()},
        {QStringLiteral("P"), Reais(30), true, QStringLiteral("Percentual:"), Reais(30)},
        {QStringLiteral("P"), Reais(100), true, QStringLiteral("Percentual:"), Reais(100)},
        {QStringLiteral("P"), Money::fromCentavos(10001), true, QStringLiteral("Percentual:"), Money()},
        {QStringLiteral("V"), Reais(1500), true, QStringLiteral("Valor:"), Reais(1500)},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tipo.toStdString() + " " + std::to_string(c.valor.centavos()));
        const EstadoPensao p = AjustarPensao(c.tipo, c.valor);
        EXPECT_EQ(p.Habilitado, c.habilitado);
        EXPECT_EQ(p.Rotulo, c.rotulo);
        EXPECT_EQ(p.Valor, c.resultado);
    }
    EXPECT_EQ(AjustarPensao(QStringLiteral("P"), Money()).Limite, 10000);
}

TEST(CamposTelaTest, DatesCategoriesAndTheSameMonthLock)
{
    // Blank, masked-blank and all-zero fields give a null date. A two-digit year or an impossible
    // day gives an invalid date, and 29/02/2020 is accepted as a leap day.
    EXPECT_TRUE(DataDoCampo(QString()).isNull());
    EXPECT_TRUE(DataDoCampo(QStringLiteral("  /  /    ")).isNull());
    EXPECT_TRUE(DataDoCampo(QStringLiteral("00/00/0000")).isNull());
    EXPECT_TRUE(DataDoCampo(QStringLiteral("12/05/19")).isInvalid());
    EXPECT_TRUE(DataDoCampo(QStringLiteral("29/02/2019")).isInvalid());
    EXPECT_EQ(DataDoCampo(QStringLiteral("29/02/2020")), Date::fromYmd(2020, 2, 29));
    // An empty category reads as 0 and a non-numeric one as -1.
    EXPECT_EQ(CategoriaDoCampo(QString()), 0);
    EXPECT_EQ(CategoriaDoCampo(QStringLiteral("07")), 7);
    EXPECT_EQ(CategoriaDoCampo(QStringLiteral("X1")), -1);
    // The earlier remuneration is locked when both dates fall in the same month. Different months
    // or a null first date leave it unlocked.
    EXPECT_TRUE(RemuneracaoAnteriorTravada(Date::fromYmd(2018, 3, 1), Date::fromYmd(2018, 3, 30)));
    EXPECT_FALSE(RemuneracaoAnteriorTravada(Date::fromYmd(2018, 2, 28), Date::fromYmd(2018, 3, 1)));
    EXPECT_FALSE(RemuneracaoAnteriorTravada(DataNula, Date::fromYmd(2018, 3, 1)));
}

} // namespace
