// The bank's FGTS account lines of a link and the registration changes they bring.

#include "cadastro_fixture.h"

#include "registration/alteracao_cadastral.h"
#include "registration/conta_saldo_trabalhador.h"
#include "registration/trabalhador.h"

using namespace tolv;
using namespace tolv::test;

namespace {

// Admission date of every link these tests build; it matches the "2010-01-04" text given to
// vinculo(), so keys built from it find those links.
const Date kAdmissao = Date::fromYmd(2010, 1, 4);

// Runs the five validations one after another on one line and checks CodigoMensagem after each.
// Every rule must set its own code or leave the field empty, never carry over the previous rule's
// code. Situation 3 (no account) needs account, balance, PIS situation and competence all zero.
// "month 13, year 1965" yields 0102, not 0034, so the year is judged before the month; 1966 fails
// while 1967 and an all-zero competence pass.
TEST(ContaSaldoRegras, FirstFailingCodePerRule)
{
    // One row per case: the line's inputs, then the code each of the five rules should leave, in
    // call order; an empty text means the rule passes.
    struct Caso {
        const char *nome;
        int situacaoConta;
        qint64 conta;
        qint64 saldo;  // centavos
        int situacaoPis, mes, ano;
        const char *situacao, *numero, *valor, *pis, *competencia;
    };
    const Caso casos[] = {
        {"no account, all zero", 3, 0, 0, 0, 0, 0, "", "", "", "", ""},
        {"no account with a balance", 3, 0, 1, 0, 0, 0, "", "", "0379", "", ""},
        {"no account with a number", 3, 77, 0, 0, 0, 0, "", "0282", "", "", ""},
        {"no account with a PIS situation", 3, 0, 0, 1, 0, 0, "", "", "", "0345", ""},
        {"no account with a competence", 3, 0, 0, 0, 5, 2004, "", "", "", "", "0286"},
        {"zero-balance account with a balance", 1, 9, 1, 1, 1, 2004, "", "", "0379", "", ""},
        {"zero-balance account without", 1, 9, 0, 1, 1, 2004, "", "", "", "", ""},
        {"invalid situation", 4, 9, 0, 1, 1, 2004, "0216", "", "", "", ""},
        {"PIS situation 0 with an account", 0, 9, 100, 0, 1, 2004, "", "", "", "0285", ""},
        {"month 13, year 1965: the year wins", 0, 9, 100, 1, 13, 1965, "", "", "", "", "0102"},
        {"month 13, year 2004", 0, 9, 100, 1, 13, 2004, "", "", "", "", "0034"},
        {"year 1966", 0, 9, 100, 2, 1, 1966, "", "", "", "", "0102"},
        {"year 1967", 0, 9, 100, 2, 1, 1967, "", "", "", "", ""},
        {"year 0", 0, 9, 100, 2, 0, 0, "", "", "", "", ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Built with a null database: the validations only read the fields set below.
        TContaSaldoTrabalhador l(nullptr);
        l.NU_SITUACAO_CONTA_EMPREGADO = c.situacaoConta;
        l.NU_EMPREGADO_ORBEL = c.conta;
        // The balance is given in centavos, so 1 is 0.01, which already counts as a balance for
        // situations 3 and 1.
        l.VR_SALDO_RESCISORIO = Money::fromCentavos(c.saldo);
        l.NU_SITUACAO_PIS = qint16(c.situacaoPis);
        l.MM_MAIOR_COMPETENCIA = qint16(c.mes);
        l.AA_MAIOR_COMPETENCIA = qint16(c.ano);
        l.ValidarSituacaoConta();
        EXPECT_EQ(l.CodigoMensagem, QLatin1String(c.situacao));
        l.ValidarNumeroConta();
        EXPECT_EQ(l.CodigoMensagem, QLatin1String(c.numero));
        l.ValidarSaldo();
        EXPECT_EQ(l.CodigoMensagem, QLatin1String(c.valor));
        l.ValidarSituacaoPis();
        EXPECT_EQ(l.CodigoMensagem, QLatin1String(c.pis));
        l.ValidarMaiorCompetencia();
        EXPECT_EQ(l.CodigoMensagem, QLatin1String(c.competencia));
    }
}

// The expected code also decides the return value: ValidarDataCreditoJuros must return true
// exactly when it leaves no code. With company situation 0 the date must be 1967-01-01 or later,
// and a null date fails with 0369. With situation 2 any date fails with 0346 and only a null date
// passes.
TEST(ContaSaldoRegras, InterestCreditDate)
{
    struct Caso { int situacaoEmpresa; Date data; const char *codigo; };
    const Caso casos[] = {
        {0, Date::fromYmd(1966, 12, 31), "0369"}, {0, Date::fromYmd(1967, 1, 1), ""}, {0, DataNula, "0369"},
        {2, Date::fromYmd(2000, 1, 1), "0346"},  {2, DataNula, ""},
    };
    for (const Caso &c : casos) {
        TContaSaldoTrabalhador l(nullptr);
        l.NU_SITUACAO_CONTA_EMPRESA = qint16(c.situacaoEmpresa);
        l.DT_CREDITO_JUROS = c.data;
        EXPECT_EQ(l.ValidarDataCreditoJuros(), QLatin1String(c.codigo).size() == 0);
        EXPECT_EQ(l.CodigoMensagem, QLatin1String(c.codigo)) << c.situacaoEmpresa << " " << c.data.serial();
    }
}

// Adds helpers on top of CadastroTest that store one bank account line, count lines per
// inscription and fill a pending name change.
class ContaSaldoTest : public CadastroTest {
protected:
    void linha(qint64 inscricao, qint64 pis, qint64 conta, qint64 centavos, int situacaoPis,
               const QString &nome = QStringLiteral("JOAO DA SILVA"))
    {
        // Stores one bank line for the link {type 1, inscricao, pis, category 1, kAdmissao}. The
        // name goes to the worker part and is read back from the account table's NO_EMPREGADO in
        // SumsAndRescissionBalance.
        TContaSaldoTrabalhador l(db.get());
        l.CarregaRelacionados = false;
        l.DefinirChave({1, inscricao, pis, 1, kAdmissao});
        l.NU_EMPREGADO_ORBEL = conta;
        l.VR_SALDO_RESCISORIO = Money::fromCentavos(centavos);
        l.NU_SITUACAO_PIS = qint16(situacaoPis);
        l.Trabalhador().NO_EMPREGADO = nome;
        // An ASSERT inside a helper returns only from linha; the test is marked failed and goes
        // on.
        ASSERT_TRUE(l.Incluir(false)) << db->UltimoErro.toStdString();
    }
    // The argument becomes the WHERE of a count over SFGTBG10, so it counts lines of every PIS and
    // account of that inscription.
    int linhas(qint64 inscricao) { return contar(QStringLiteral("SFGTBG10_CONTA_EMPREGADO_FGTS WHERE NU_INSCRICAO = %1").arg(inscricao)); }

    // A pending name change of the basic link, reported on the given account.
    static void mudancaNome(TAlteracaoCadastral &a, const QString &conta, const QString &nomeBanco)
    {
        // Fills the key of the basic link (type 1, kCnpj, kPis, category 1, kAdmissao) and marks
        // the change as type 406, unconfirmed ("N"). The account is kept as text and the bank's
        // name goes to DE_CONTEUDO_ANTERIOR.
        a.NU_TIPO_INSO_EMPRA = QStringLiteral("1");
        a.NU_INSCRICAO = QString::number(kCnpj);
        a.NU_PIS = QString::number(kPis);
        a.NU_CATEGORIA = QStringLiteral("1");
        a.DT_ADMISSAO_VINCULO = kAdmissao;
        a.NU_TIPO_ALTERACAO = QStringLiteral("406");
        a.IC_CONFIRMACAO = QStringLiteral("N");
        a.NU_EMPREGADO_ORBEL_ALT_CDSTL = conta;
        a.DE_CONTEUDO_ANTERIOR = nomeBanco;
    }
};

TEST_F(ContaSaldoTest, SumsAndRescissionBalance)
{
    // Two lines, 100.00 in PIS situation 1 and 50.00 in situation 2, so SomarSaldos gives 150.00
    // and both existence checks hold.
    cenarioBasico();
    linha(kCnpj, kPis, 1, 10000, 1);
    linha(kCnpj, kPis, 2, 5000, 2, QStringLiteral("JOAO D'AVILA"));
    TContaSaldoTrabalhador l(db.get());
    l.DefinirChave({1, kCnpj, kPis, 1, kAdmissao});
    EXPECT_EQ(l.SomarSaldos(), Money::fromCentavos(15000));
    EXPECT_TRUE(l.ExisteSaldoSituacaoPis2());
    EXPECT_TRUE(l.ExisteSaldoPositivo());
    // An empty filter lists both lines and leaves the object on the first one, account 1.
    ASSERT_TRUE(l.ListarSaldosVinculo({}));
    EXPECT_EQ(l.QuantidadeRegistros(), 2);
    EXPECT_EQ(l.NU_EMPREGADO_ORBEL, 1);  // fixed order by account
    // The third argument, 2, is the account; finding it loads that line's 50.00.
    EXPECT_TRUE(l.LocalizarSaldo(1, 1, 2, kPis, kAdmissao, kCnpj));
    EXPECT_EQ(l.VR_SALDO_RESCISORIO, Money::fromCentavos(5000));
    EXPECT_EQ(valor(QStringLiteral("SELECT NO_EMPREGADO FROM SFGTBG10_CONTA_EMPREGADO_FGTS WHERE NU_EMPREGADO_ORBEL = 2")),
              QStringLiteral("JOAO D'AVILA"));

    TTrabalhador t(db.get());
    // The rescission balance becomes 100.00 with origin C: the situation-1 line's amount, not the
    // 150.00 sum of both lines.
    ASSERT_TRUE(t.AtualizarSaldoRescisorio(1, 1, kAdmissao, kPis, kCnpj));
    EXPECT_EQ(valor(QStringLiteral("SELECT VR_SALDO_RESCISORIO || IC_ORIGEM_SALDO_RESCISORIO FROM SFGTBG06_INFORMACAO_RESCISAO")),
              QStringLiteral("100.00C"));
}

// The last argument of vinculo makes kPis2's link closed (2) and kPis's open (0). In ExcluirSaldos
// the first flag widens the deletion to the whole employer and the third spares closed links, as
// the three calls below show.
TEST_F(ContaSaldoTest, DeletionSparesClosedLinksLineByLine)
{
    empregador(1, kCnpj);
    trabalhador(kPis);
    trabalhador(kPis2);
    vinculo(1, kCnpj, kPis, 1, QStringLiteral("2010-01-04"), 0);
    vinculo(1, kCnpj, kPis2, 1, QStringLiteral("2010-01-04"), 2);
    linha(kCnpj, kPis, 1, 100, 1);
    linha(kCnpj, kPis2, 2, 100, 1);

    TContaSaldoTrabalhador fechado(db.get());
    fechado.DefinirChave({1, kCnpj, kPis2, 1, kAdmissao});
    ASSERT_TRUE(fechado.ExcluirSaldos(false, false, true));
    EXPECT_EQ(linhas(kCnpj), 2);  // a closed link keeps its lines

    // employer scope: the open link's lines go, the closed link's stay
    ASSERT_TRUE(fechado.ExcluirSaldos(true, false, true));
    EXPECT_EQ(linhas(kCnpj), 1);
    EXPECT_EQ(contar(QStringLiteral("SFGTBG10_CONTA_EMPREGADO_FGTS WHERE NU_PIS = %1").arg(kPis2)), 1);

    // without sparing, the confirmation screen replaces any link's lines
    ASSERT_TRUE(fechado.ExcluirSaldos(false, false, false));
    EXPECT_EQ(linhas(kCnpj), 0);
}

// Only kCnpj's open link with bank lines gets the 7.00 of its line and origin C. The closed link,
// the link without bank lines and the other employer's link keep 10000.00 with origin E.
TEST_F(ContaSaldoTest, ConfirmedBalancesTouchOnlyTheEmployersOpenLinks)
{
    empregador(1, kCnpj);
    empregador(1, kCnpj2);
    trabalhador(kPis);
    trabalhador(kPis2);
    trabalhador(kPis3);
    vinculo(1, kCnpj, kPis);                                           // open: updated
    vinculo(1, kCnpj, kPis2, 1, QStringLiteral("2010-01-04"), 2);     // closed: kept
    vinculo(1, kCnpj, kPis3);                                          // employer-informed, no bank lines: kept
    vinculo(1, kCnpj2, kPis);                                          // another employer: kept
    linha(kCnpj, kPis, 1, 700, 1);
    linha(kCnpj, kPis2, 2, 800, 1);
    linha(kCnpj2, kPis, 3, 900, 1);

    TTrabalhador t(db.get());
    ASSERT_TRUE(t.AtualizarSaldosRescisorios(1, kCnpj));
    // Reads balance and origin joined as one text, e.g. "7.00C", for the link with the given
    // inscription and PIS.
    const auto saldo = [this](qint64 insc, qint64 pis) {
        return valor(QStringLiteral("SELECT VR_SALDO_RESCISORIO || IC_ORIGEM_SALDO_RESCISORIO FROM "
                                    "SFGTBG06_INFORMACAO_RESCISAO WHERE NU_INSCRICAO = %1 AND NU_PIS = %2").arg(insc).arg(pis));
    };
    EXPECT_EQ(saldo(kCnpj, kPis), QStringLiteral("7.00C"));
    EXPECT_EQ(saldo(kCnpj, kPis2), QStringLiteral("10000.00E"));
    EXPECT_EQ(saldo(kCnpj, kPis3), QStringLiteral("10000.00E"));
    EXPECT_EQ(saldo(kCnpj2, kPis), QStringLiteral("10000.00E"));
}

// Two accounts of the same link carry two spellings of the bank's name, and each gets its own
// pending 406 change. Resolving with 'S' confirms only the change whose account's bank name
// matches and removes the other. Resolving with 'N' renames the worker and removes every change of
// the link.
TEST_F(ContaSaldoTest, NameChangesKeptOrAdopted)
{
    cenarioBasico();
    linha(kCnpj, kPis, 1, 100, 2, QStringLiteral("JOAO D'AVILA"));
    linha(kCnpj, kPis, 2, 100, 2, QStringLiteral("JOAO DAVILA"));
    for (const char *conta : {"1", "2"}) {
        TAlteracaoCadastral a(db.get());
        mudancaNome(a, QLatin1String(conta),
                    QLatin1String(conta) == QLatin1String("1") ? QStringLiteral("JOAO D'AVILA") : QStringLiteral("JOAO DAVILA"));
        // The bank spelling differs from the registered name, so it is a real change; no change
        // exists for the link until Incluir stores one.
        EXPECT_FALSE(a.NomeIgualAoCadastrado(a.DE_CONTEUDO_ANTERIOR, a.NU_PIS));
        EXPECT_FALSE(a.ExisteAlteracaoNome());
        ASSERT_TRUE(a.Incluir());
        EXPECT_TRUE(a.ExisteAlteracaoNome());
        // Alterar must fail when the account text is not a plain number.
        a.NU_EMPREGADO_ORBEL_ALT_CDSTL = QStringLiteral("1 OR 1=1");  // never reaches SQL
        EXPECT_FALSE(a.Alterar());
    }
    TAlteracaoCadastral a(db.get());
    // keep the registered name: the change of the account whose bank name matches is confirmed
    a.ResolverAlteracaoNome(1, 1, QLatin1Char('S'), QStringLiteral("JOAO D'AVILA"), kAdmissao, kPis, kCnpj);
    EXPECT_EQ(valor(QStringLiteral("SELECT NU_EMPREGADO_ORBEL_ALT_CDSTL || IC_CONFIRMACAO FROM SFGTBG05_ALTERACAO_CADASTRAL")),
              QStringLiteral("1S"));
    // One row is left: the change on account 2, whose bank name was "JOAO DAVILA", is gone.
    EXPECT_EQ(contar(QStringLiteral("SFGTBG05_ALTERACAO_CADASTRAL")), 1);
    // adopt the bank's name: the worker is renamed and the link's changes go
    a.ResolverAlteracaoNome(1, 1, QLatin1Char('N'), QStringLiteral("JOAO D'AVILA"), kAdmissao, kPis, kCnpj);
    EXPECT_EQ(valor(QStringLiteral("SELECT NO_EMPREGADO FROM SFGTBG03_EMPREGADO WHERE NU_PIS = %1").arg(kPis)),
              QStringLiteral("JOAO D'AVILA"));
    EXPECT_EQ(contar(QStringLiteral("SFGTBG05_ALTERACAO_CADASTRAL")), 0);

    // deletion narrowed by the employer only removes every change of the employer
    TAlteracaoCadastral b(db.get());
    mudancaNome(b, QStringLiteral("1"), QString());
    ASSERT_TRUE(b.Incluir());
    TAlteracaoCadastral c(db.get());
    // Only type and inscription are set, so the Excluir below removes the changes of every worker
    // of the employer.
    c.NU_TIPO_INSO_EMPRA = QStringLiteral("1");
    c.NU_INSCRICAO = QString::number(kCnpj);
    ASSERT_TRUE(c.Excluir(false));
    EXPECT_EQ(contar(QStringLiteral("SFGTBG05_ALTERACAO_CADASTRAL")), 0);
}

// The bank may report several lines without an account (account 0) for one link.
TEST_F(ContaSaldoTest, SeveralLinesWithoutAnAccountLoad)
{
    cenarioBasico();
    linha(kCnpj, kPis, 0, 1000, 1);
    linha(kCnpj, kPis, 0, 2500, 1);
    // Identical lines are accepted, so nothing keys lines on account 0. The sum is 10.00 + 25.00 +
    // 25.00 = 60.00.
    linha(kCnpj, kPis, 0, 2500, 1);  // even the very same line twice
    EXPECT_EQ(linhas(kCnpj), 3);
    TContaSaldoTrabalhador l(db.get());
    l.DefinirChave({1, kCnpj, kPis, 1, kAdmissao});
    EXPECT_EQ(l.SomarSaldos(), Money::fromCentavos(6000));
    ASSERT_TRUE(l.ListarSaldosVinculo({}));
    EXPECT_EQ(l.QuantidadeRegistros(), 3);
    // deleting by account takes every line of that account
    l.NU_EMPREGADO_ORBEL = 0;
    // The second flag deletes by the account in NU_EMPREGADO_ORBEL; with 0, all three lines go.
    ASSERT_TRUE(l.ExcluirSaldos(false, true, true));
    EXPECT_EQ(linhas(kCnpj), 0);
}

// Names from the bank's file are text, not templates: a "%1" in them is stored as read.
TEST_F(ContaSaldoTest, PercentSignsInBankNamesStayAsRead)
{
    cenarioBasico();
    // "%1" and "%2" are QString::arg placeholders. Had the name passed through arg they would be
    // replaced, so reading it back unchanged shows it was stored as data.
    const QString nomeBanco = QStringLiteral("JOAO %1 %2 D'AVILA");
    linha(kCnpj, kPis, 1, 100, 2, nomeBanco);
    TAlteracaoCadastral a(db.get());
    mudancaNome(a, QStringLiteral("1"), nomeBanco);
    // Setting the employer account field must leave the worker account column as it was, read back
    // as "1" below.
    a.NU_EMPRESA_ORBEL_ALT_CADASTRAL = QStringLiteral("9");
    ASSERT_TRUE(a.Incluir());
    const QString anterior = QStringLiteral("SELECT DE_CONTEUDO_ANTERIOR FROM SFGTBG05_ALTERACAO_CADASTRAL");
    EXPECT_EQ(valor(anterior), nomeBanco);
    EXPECT_EQ(valor(QStringLiteral("SELECT NU_EMPREGADO_ORBEL_ALT_CDSTL FROM SFGTBG05_ALTERACAO_CADASTRAL")),
              QStringLiteral("1"));

    // Three placeholders in a row: an update built with arg would fill them, so the stored text
    // must equal the one given.
    a.DE_CONTEUDO_ANTERIOR = QStringLiteral("MARIA %1%2%3");
    ASSERT_TRUE(a.Alterar());
    EXPECT_EQ(valor(anterior), QStringLiteral("MARIA %1%2%3"));

    // keeping the registered name finds the account by the bank's name
    a.ResolverAlteracaoNome(1, 1, QLatin1Char('S'), nomeBanco, kAdmissao, kPis, kCnpj);
    EXPECT_EQ(valor(QStringLiteral("SELECT IC_CONFIRMACAO FROM SFGTBG05_ALTERACAO_CADASTRAL")), QStringLiteral("S"));
    // adopting it renames the worker exactly
    a.ResolverAlteracaoNome(1, 1, QLatin1Char('N'), nomeBanco, kAdmissao, kPis, kCnpj);
    EXPECT_EQ(valor(QStringLiteral("SELECT NO_EMPREGADO FROM SFGTBG03_EMPREGADO WHERE NU_PIS = %1").arg(kPis)), nomeBanco);
}

} // namespace
