// Rules run one at a time on objects filled in memory, as the screens and the
// payroll import run them. One table of cases per rule family.

#include "cadastro_fixture.h"

#include "registration/complemento_saldo.h"
#include "registration/empresa.h"
#include "registration/endereco.h"
#include "registration/rescisao.h"
#include "registration/responsavel.h"
#include "registration/referencias_cadastro.h"
#include "registration/trabalhador.h"

#include <functional>

using namespace tolv;
using namespace tolv::test;

namespace {

// One row of a rule table. Rows run in order, each on its own fresh object, and the expected code
// is compared as text, where an empty string means the rule must pass.
template <typename T>
struct Caso {
    const char *nome;
    // Runs after the table-wide base setup, so a row can overwrite any field that base filled in.
    std::function<void(T &)> preparar;
    // Calls exactly one rule and returns its verdict. The lambda picks the overload or flag, such
    // as true or false for ValidarRazaoSocial.
    std::function<bool(T &)> regra;
    // Expected CodigoMensagem after the rule runs, for example "0129" for inscription type 3, or
    // "" when the rule must accept.
    const char *codigo;
};

// Fixture for single-rule checks. It relies on the db connection and the data helpers inherited
// from CadastroTest.
class RegrasTest : public CadastroTest {
protected:
    // Runs every row as base, then preparar, then regra on a new T built from the shared
    // connection. It then checks two things: the message code matches, and the returned bool
    // agrees with the code being empty. A rule therefore has to both return false and set a code,
    // or return true and leave the code empty.
    template <typename T>
    void verificar(const std::vector<Caso<T>> &casos, const std::function<void(T &)> &base = {})
    {
        for (const Caso<T> &c : casos) {
            // Labels any failure with the row name, because all rows share the same two EXPECT
            // lines.
            SCOPED_TRACE(c.nome);
            // A fresh object per row keeps codes and field changes from one row out of the next.
            T objeto(db.get());
            // base defaults to an empty std::function, and calling an empty one throws
            // std::bad_function_call, so it is tested first.
            if (base)
                base(objeto);
            c.preparar(objeto);
            const bool ok = c.regra(objeto);
            // Converted to std::string so a mismatch prints both codes as readable text.
            EXPECT_EQ(objeto.CodigoMensagem.toStdString(), std::string(c.codigo));
            // Ties the return value to the message. A rule that returns false but leaves no code,
            // or returns true but sets one, fails here even when the code matches.
            EXPECT_EQ(ok, objeto.CodigoMensagem.isEmpty());
        }
    }
};

// ---------------------------------------------------------------------------
// Employer and responsible party

TEST_F(RegrasTest, IdentificationNameAndContacts)
{
    // Each lambda adapts one TEmpresa rule to the Caso signature so several rows can share it.
    const auto tipo = [](TEmpresa &e) { return e.ValidarTipoInscricao(); };
    const auto inscricao = [](TEmpresa &e) { return e.ValidarInscricao(); };
    // Passes true. The "double blank without the flag" row shows that false lets "ACME  LTDA"
    // through.
    const auto nome = [](TEmpresa &e) { return e.ValidarRazaoSocial(true); };
    const auto ddd = [](TEmpresa &e) { return e.ValidarDdd(); };
    const auto fone = [](TEmpresa &e) { return e.ValidarTelefone(); };
    const auto email = [](TEmpresa &e) { return e.ValidarEmail(); };
    // Pairs of rows differ by one character so the failing part is pinned. The CNPJ ends 0 against
    // 1 and the CEI ends 9 against 8 (check digits). A 7-digit phone starting with 0 is refused
    // while "3224455" passes, and "99999999999" is refused as too large for 32 bits. Area codes 11
    // and 61 pass, while 10, 100, "-61" and empty do not. An empty e-mail is accepted.
    verificar<TEmpresa>({
        {"type 3", [](TEmpresa &e) { e.TipoInscricao = 3; }, tipo, "0129"},
        {"type 2", [](TEmpresa &e) { e.TipoInscricao = 2; }, tipo, ""},
        {"CNPJ check digits", [](TEmpresa &e) { e.TipoInscricao = 1; e.Inscricao = "11222333000180"; }, inscricao, "0021"},
        {"CNPJ", [](TEmpresa &e) { e.TipoInscricao = 1; e.Inscricao = "11222333000181"; }, inscricao, ""},
        {"CEI check digit", [](TEmpresa &e) { e.TipoInscricao = 2; e.Inscricao = "112223330009"; }, inscricao, "0018"},
        {"CEI", [](TEmpresa &e) { e.TipoInscricao = 2; e.Inscricao = "112223330008"; }, inscricao, ""},
        {"inscription not a number", [](TEmpresa &e) { e.TipoInscricao = 1; e.Inscricao = "1122233300018X"; }, inscricao, "0021"},
        {"name empty", [](TEmpresa &e) { e.RazaoSocial = ""; }, nome, "0177"},
        {"name with leading blank", [](TEmpresa &e) { e.RazaoSocial = " ACME"; }, nome, "0177"},
        {"name with punctuation", [](TEmpresa &e) { e.RazaoSocial = "ACME LTDA."; }, nome, "0177"},
        {"name with accent", [](TEmpresa &e) { e.RazaoSocial = "AÇO FORTE"; }, nome, "0177"},
        {"tripled letter", [](TEmpresa &e) { e.RazaoSocial = "AAA COMERCIO"; }, nome, "0177"},
        {"tripled digit allowed", [](TEmpresa &e) { e.RazaoSocial = "LOJA 111"; }, nome, ""},
        {"double blank", [](TEmpresa &e) { e.RazaoSocial = "ACME  LTDA"; }, nome, "0177"},
        {"double blank without the flag", [](TEmpresa &e) { e.RazaoSocial = "ACME  LTDA"; },
         [](TEmpresa &e) { return e.ValidarRazaoSocial(false); }, ""},
        {"area code 11", [](TEmpresa &e) { e.Ddd = "11"; }, ddd, ""},
        {"area code 61", [](TEmpresa &e) { e.Ddd = "61"; }, ddd, ""},
        {"area code 10", [](TEmpresa &e) { e.Ddd = "10"; }, ddd, "0024"},
        {"area code empty", [](TEmpresa &e) { e.Ddd = ""; }, ddd, "0024"},
        {"area code 100", [](TEmpresa &e) { e.Ddd = "100"; }, ddd, "0024"},
        {"phone 7 digits", [](TEmpresa &e) { e.Telefone = "3224455"; }, fone, ""},
        {"phone 7 digits starting with 0", [](TEmpresa &e) { e.Telefone = "0224455"; }, fone, "0128"},
        {"phone 6 digits", [](TEmpresa &e) { e.Telefone = "224455"; }, fone, "0128"},
        {"phone 8 digits", [](TEmpresa &e) { e.Telefone = "33224455"; }, fone, ""},
        {"phone zeros after the prefix", [](TEmpresa &e) { e.Telefone = "33000000"; }, fone, "0128"},
        {"phone with letters", [](TEmpresa &e) { e.Telefone = "3322A455"; }, fone, "0128"},
        {"phone below a million", [](TEmpresa &e) { e.Telefone = "00123456"; }, fone, "0128"},
        {"phone that does not fit 32 bits", [](TEmpresa &e) { e.Telefone = "99999999999"; }, fone, "0128"},
        {"e-mail empty", [](TEmpresa &e) { e.Email = ""; }, email, ""},
        {"e-mail", [](TEmpresa &e) { e.Email = "maria_souza-1@davila.com.br"; }, email, ""},
        {"two at signs", [](TEmpresa &e) { e.Email = "a@b@c.com"; }, email, "0065"},
        {"no dot", [](TEmpresa &e) { e.Email = "maria@davila"; }, email, "0065"},
        {"blank", [](TEmpresa &e) { e.Email = "maria souza@davila.com"; }, email, "0065"},
        {"plus sign", [](TEmpresa &e) { e.Email = "maria+1@davila.com"; }, email, "0065"},
        {"negative area code", [](TEmpresa &e) { e.Ddd = "-61"; }, ddd, "0024"},
    });
}

// Every text rule accepts exactly the characters it lists: no Unicode upper-casing
// (these letters become ASCII once upper-cased, and none can be written in the
// bank's code page) and no control character, which the trimming used to drop from
// the check while the text was stored as read.
TEST_F(RegrasTest, TextRulesRefuseWhatTheirCharacterSetDoesNotList)
{
    // A lone 0x05 control character, used both alone and appended to a valid word.
    const QString controle = QStringLiteral("\x05");
    // Built from QChar(0) so the string really holds one NUL character instead of ending at it.
    const QString nul(QChar(0));
    // Value plus the name shown by SCOPED_TRACE.
    struct Texto {
        const char *nome;
        QString valor;
    };
    // Four non-ASCII letters whose upper-case forms are ASCII, and five placements of control
    // characters: alone, at either end, and a tab inside a word.
    const Texto textos[] = {
        {"sharp s", QStringLiteral("STRAßE")},
        {"dotless i", QStringLiteral("ıPANEMA")},
        {"ligature", QStringLiteral("ﬁRMA")},
        {"long s", QStringLiteral("ſANTOS")},
        {"a control byte alone", controle},
        {"a NUL alone", nul},
        {"a control byte at the end", QStringLiteral("CENTRO") + controle},
        {"a NUL at the start", nul + QStringLiteral("CENTRO")},
        {"a tab inside", QStringLiteral("RUA\tA")},
    };
    // Every value goes through five text rules on four classes. The codes asserted are 0177 for
    // the employer name, 0096 for the street and 0093 for the worker name. District, city, e-mail
    // and contact are checked only for refusal.
    for (const Texto &t : textos) {
        SCOPED_TRACE(t.nome);
        TEmpresa e(db.get());
        e.RazaoSocial = t.valor;
        EXPECT_FALSE(e.ValidarRazaoSocial(true));
        EXPECT_EQ(e.CodigoMensagem, QStringLiteral("0177"));
        // A valid domain is appended so that only the tested value can make the address fail.
        e.Email = t.valor + QStringLiteral("@davila.com.br");
        EXPECT_FALSE(e.ValidarEmail());
        // Endereco() returns a reference, so the fields set next belong to this employer's address
        // object.
        TEndereco &end = e.Endereco();
        // Chained assignment puts the same value in street, district and city at once.
        end.Logradouro = end.Bairro = end.Localidade = t.valor;
        EXPECT_FALSE(end.ValidarLogradouro());
        EXPECT_EQ(end.CodigoMensagem, QStringLiteral("0096"));
        EXPECT_FALSE(end.ValidarBairro());
        EXPECT_FALSE(end.ValidarLocalidade());
        TResponsavel r(db.get());
        r.Contato = t.valor;
        EXPECT_FALSE(r.ValidarContato());
        TTrabalhador w(db.get());
        w.NO_EMPREGADO = t.valor;
        EXPECT_FALSE(w.ValidarNome());
        EXPECT_EQ(w.CodigoMensagem, QStringLiteral("0093"));
    }
    // lower-case ASCII letters are letters
    TEmpresa e(db.get());
    // Mixed case must pass, so the refusals above come from the characters themselves and not from
    // case.
    e.Email = QStringLiteral("Maria_Souza@Davila.com.br");
    EXPECT_TRUE(e.ValidarEmail());
    e.RazaoSocial = QStringLiteral("Acme Ltda");
    EXPECT_TRUE(e.ValidarRazaoSocial(true));
}

// A code longer than its column holds, or than any number, is unknown: its rule's
// code, not a database failure.
TEST_F(RegrasTest, OverLongCodesGetTheirRulesCode)
{
    // Three lengths of nines. Five digits, eleven digits (past 32 bits), and twenty digits, which
    // exceeds even an unsigned 64-bit integer. Each must produce the rule's own code.
    for (const char *codigo : {"99999", "69206010000", "99999999999999999999"}) {
        SCOPED_TRACE(codigo);
        TEmpresa e(db.get());
        e.Cnae = QLatin1String(codigo);
        EXPECT_FALSE(e.ValidarCnae());
        EXPECT_EQ(e.CodigoMensagem, QStringLiteral("0140"));
        // Same CEI setup as the "FPAS unknown" row of EmployerCodes, so an over-long FPAS must end
        // with that row's 0244.
        e.TipoInscricao = 2;
        e.Inscricao = QString::number(kCei);
        e.Fpas = QLatin1String(codigo);
        EXPECT_FALSE(e.ValidarFpas());
        EXPECT_EQ(e.CodigoMensagem, QStringLiteral("0244"));
        // A separate worker object, because education belongs to TTrabalhador and not to the
        // employer.
        TTrabalhador t(db.get());
        t.NU_GRAU_INSTRUCAO = QLatin1String(codigo);
        EXPECT_FALSE(t.ValidarGrauInstrucao());
        EXPECT_EQ(t.CodigoMensagem, QStringLiteral("0072"));
    }
}

TEST_F(RegrasTest, Address)
{
    // Shared by the postal-code rows, which differ only in Cep.
    const auto cep = [](TEndereco &e) { return e.ValidarCep(); };
    // A postal code must be 8 digits. "70000000", eight equal digits, anything below 01000000 and
    // any letter are refused with 0101. An empty state gets 0132, while an unknown or malformed
    // one gets 0133.
    verificar<TEndereco>({
        {"street", [](TEndereco &e) { e.Logradouro = "SCS QUADRA 1 BLOCO A"; }, [](TEndereco &e) { return e.ValidarLogradouro(); }, ""},
        {"street with punctuation", [](TEndereco &e) { e.Logradouro = "RUA A, 10"; }, [](TEndereco &e) { return e.ValidarLogradouro(); }, "0096"},
        {"district with double blank", [](TEndereco &e) { e.Bairro = "ASA  SUL"; }, [](TEndereco &e) { return e.ValidarBairro(); }, "0095"},
        {"city starting with blank", [](TEndereco &e) { e.Localidade = " BRASILIA"; }, [](TEndereco &e) { return e.ValidarLocalidade(); }, "0094"},
        {"city with tripled blank", [](TEndereco &e) { e.Localidade = "SAO   PAULO"; }, [](TEndereco &e) { return e.ValidarLocalidade(); }, "0094"},
        {"postal code", [](TEndereco &e) { e.Cep = "70040010"; }, cep, ""},
        {"postal code short", [](TEndereco &e) { e.Cep = "7004001"; }, cep, "0101"},
        {"postal code reserved", [](TEndereco &e) { e.Cep = "70000000"; }, cep, "0101"},
        {"postal code all equal", [](TEndereco &e) { e.Cep = "11111111"; }, cep, "0101"},
        {"postal code below 01000", [](TEndereco &e) { e.Cep = "00999000"; }, cep, "0101"},
        {"postal code of São Paulo", [](TEndereco &e) { e.Cep = "01310100"; }, cep, ""},
        {"postal code with a letter", [](TEndereco &e) { e.Cep = "7004001A"; }, cep, "0101"},
        {"state empty", [](TEndereco &e) { e.Uf = ""; }, [](TEndereco &e) { return e.ValidarUf(); }, "0132"},
        {"state unknown", [](TEndereco &e) { e.Uf = "XX"; }, [](TEndereco &e) { return e.ValidarUf(); }, "0133"},
        {"state with apostrophe", [](TEndereco &e) { e.Uf = "D'"; }, [](TEndereco &e) { return e.ValidarUf(); }, "0133"},
        {"state", [](TEndereco &e) { e.Uf = "DF"; }, [](TEndereco &e) { return e.ValidarUf(); }, ""},
    });
    // Runs outside the table because it checks the field after the rule, not only the code.
    TEndereco e(db.get());
    // Trailing blanks are not a failure: the rule accepts and writes the trimmed text back into
    // Logradouro, as the next assertion shows.
    e.Logradouro = QStringLiteral("RUA DAS FLORES 10   ");
    EXPECT_TRUE(e.ValidarLogradouro());
    EXPECT_EQ(e.Logradouro, QStringLiteral("RUA DAS FLORES 10"));
}

// Needs stored rows because the FPAS and SIMPLES checks compare against the links already recorded
// for the employer.
TEST_F(RegrasTest, EmployerCodes)
{
    // an employer (CNPJ) with a category-6 link, another (CEI) with a category-1 link
    empregador(1, kCnpj);
    // Both employers share the single worker kPis stored on the next line, one link each.
    empregador(2, kCei);
    trabalhador(kPis);
    // A category-6 link under the CNPJ employer; the line after adds a category-1 link under the
    // CEI one.
    vinculo(1, kCnpj, kPis, 6);
    vinculo(2, kCei, kPis, 1);
    // Point the object at one of the two stored employers, so the FPAS rule sees that employer's
    // links.
    const auto cnpj = [](TEmpresa &e) { e.TipoInscricao = 1; e.Inscricao = QString::number(kCnpj); };
    const auto cei = [](TEmpresa &e) { e.TipoInscricao = 2; e.Inscricao = QString::number(kCei); };
    const auto fpas = [](TEmpresa &e) { return e.ValidarFpas(); };
    const auto simples = [](TEmpresa &e) { return e.ValidarSimples(); };
    const auto cnae = [](TEmpresa &e) { return e.ValidarCnae(); };
    // An FPAS of 868 on a CNPJ that has no stored links gives 0226. On kCnpj, FPAS 515 gives 0429
    // because its link is category 6. On kCei, 868 gives 0432 because its link is category 1. For
    // SIMPLES, all checks run and the code of the last failing one is kept, so 4 with 868 on the
    // CNPJ ends at 0126.
    verificar<TEmpresa>({
        {"CNAE empty", [](TEmpresa &e) { e.Cnae = ""; }, cnae, "0019"},
        {"CNAE unknown", [](TEmpresa &e) { e.Cnae = "1234567"; }, cnae, "0140"},
        {"CNAE not a number (no query)", [](TEmpresa &e) { e.Cnae = "1 OR 1=1"; }, cnae, "0140"},
        {"CNAE", [](TEmpresa &e) { e.Cnae = "6920601"; }, cnae, ""},
        {"FPAS empty", [](TEmpresa &e) { e.Fpas = ""; }, fpas, "0070"},
        {"FPAS unknown", [&](TEmpresa &e) { cei(e); e.Fpas = "999"; }, fpas, "0244"},
        {"FPAS not a number", [&](TEmpresa &e) { cei(e); e.Fpas = "5'5"; }, fpas, "0244"},
        {"FPAS 868 under a CNPJ", [](TEmpresa &e) { e.TipoInscricao = 1; e.Inscricao = "33444555000181"; e.Fpas = "868"; }, fpas, "0226"},
        {"category-6 links under another FPAS", [&](TEmpresa &e) { cnpj(e); e.Fpas = "515"; }, fpas, "0429"},
        {"FPAS 868 with links of another category", [&](TEmpresa &e) { cei(e); e.Fpas = "868"; }, fpas, "0432"},
        {"FPAS 515 without domestic links", [&](TEmpresa &e) { cei(e); e.Fpas = "515"; }, fpas, ""},
        {"SIMPLES 1 with FPAS 868", [&](TEmpresa &e) { cei(e); e.Fpas = "868"; e.Simples = 1; }, simples, ""},
        {"SIMPLES 2 with FPAS 868", [&](TEmpresa &e) { cei(e); e.Fpas = "868"; e.Simples = 2; }, simples, "0123"},
        {"SIMPLES 2 with FPAS 582", [&](TEmpresa &e) { cei(e); e.Fpas = "582"; e.Simples = 2; }, simples, "0124"},
        {"SIMPLES 5 with FPAS 639", [&](TEmpresa &e) { cei(e); e.Fpas = "639"; e.Simples = 5; }, simples, ""},
        {"SIMPLES not in the table", [&](TEmpresa &e) { cei(e); e.Fpas = "515"; e.Simples = 9; }, simples, "0213"},
        // every check runs and the last failing one decides
        {"SIMPLES 4 with FPAS 868 on a CNPJ", [&](TEmpresa &e) { cnpj(e); e.Fpas = "868"; e.Simples = 4; }, simples, "0126"},
        {"SIMPLES 4 with FPAS 604 on a CEI", [&](TEmpresa &e) { cei(e); e.Fpas = "604"; e.Simples = 4; }, simples, ""},
    });
}

// Only letters and single blanks are accepted: an empty value, a digit, or a letter three times in
// a row each give 0097.
TEST_F(RegrasTest, ResponsibleContact)
{
    const auto contato = [](TResponsavel &r) { return r.ValidarContato(); };
    verificar<TResponsavel>({
        {"contact", [](TResponsavel &r) { r.Contato = "MARIA SOUZA"; }, contato, ""},
        {"contact empty", [](TResponsavel &r) { r.Contato = ""; }, contato, "0097"},
        {"contact with a digit", [](TResponsavel &r) { r.Contato = "MARIA 2"; }, contato, "0097"},
        {"contact with tripled letter", [](TResponsavel &r) { r.Contato = "MARIAAA"; }, contato, "0097"},
    });
}

// ---------------------------------------------------------------------------
// Worker

TEST_F(RegrasTest, WorkerRules)
{
    // Every worker row starts from a valid kPis and a category-1 link, and preparar overrides only
    // what it tests.
    const auto base = [](TTrabalhador &t) {
        t.NU_PIS = QString::number(kPis);
        // The link category drives the work-card rules. Category 5 must carry neither a card
        // number (0100) nor a series (0120), but passes with none.
        t.Vinculo().NU_CATEGORIA = 1;
    };
    const auto pis = [](TTrabalhador &t) { return t.ValidarPis(); };
    const auto cpf = [](TTrabalhador &t) { return t.ValidarCpf(); };
    // True asks for the complete check. For a zero series it gives 0118, while false, the import
    // check, gives 0119.
    const auto ctps = [](TTrabalhador &t) { return t.ValidarNumeroCtps(true); };
    const auto serie = [](TTrabalhador &t) { return t.ValidarSerieCtps(true); };
    // The PIS rule refuses a listed number even with a right check digit, eleven equal digits, ten
    // digits, and values outside the range bounded by 10000000001 and 30000000001. An empty CPF
    // passes, but all zeros or a wrong second digit give 0038. For the birth date, a null date, an
    // unreadable one and 01/01/1900 each get distinct codes.
    verificar<TTrabalhador>(
        {
            {"PIS", [](TTrabalhador &) {}, pis, ""},
            {"PIS of the list with a right digit", [](TTrabalhador &t) { t.NU_PIS = "19999999991"; }, pis, "0109"},
            {"PIS all equal", [](TTrabalhador &t) { t.NU_PIS = "11111111111"; }, pis, "0109"},
            {"PIS short", [](TTrabalhador &t) { t.NU_PIS = "1203456789"; }, pis, "0109"},
            {"PIS below the range", [](TTrabalhador &t) { t.NU_PIS = "10000000001"; }, pis, "0109"},
            {"PIS above the range", [](TTrabalhador &t) { t.NU_PIS = "30000000001"; }, pis, "0109"},
            {"CPF empty", [](TTrabalhador &t) { t.NU_INSCRICAO_CPF = ""; }, cpf, ""},
            {"CPF zeros", [](TTrabalhador &t) { t.NU_INSCRICAO_CPF = "00000000000"; }, cpf, "0038"},
            {"CPF", [](TTrabalhador &t) { t.NU_INSCRICAO_CPF = "11144477735"; }, cpf, ""},
            {"CPF second digit", [](TTrabalhador &t) { t.NU_INSCRICAO_CPF = "11144477736"; }, cpf, "0038"},
            {"one-word name", [](TTrabalhador &t) { t.NO_EMPREGADO = "JOAO"; }, [](TTrabalhador &t) { return t.ValidarNome(); }, ""},
            {"education not a number (no query)", [](TTrabalhador &t) { t.NU_GRAU_INSTRUCAO = "1 OR 1=1"; },
             [](TTrabalhador &t) { return t.ValidarGrauInstrucao(); }, "0072"},
            {"work card short", [](TTrabalhador &t) { t.NU_CTPS = "1"; }, ctps, "0099"},
            {"work card of zeros", [](TTrabalhador &t) { t.NU_CTPS = "00"; }, ctps, "0099"},
            {"work card of a director", [](TTrabalhador &t) { t.Vinculo().NU_CATEGORIA = 5; t.NU_CTPS = "1234567"; }, ctps, "0100"},
            {"no work card, director", [](TTrabalhador &t) { t.Vinculo().NU_CATEGORIA = 5; }, ctps, ""},
            {"series of a director", [](TTrabalhador &t) { t.Vinculo().NU_CATEGORIA = 5; t.NU_SERIE_CTPS = "00012"; }, serie, "0120"},
            {"series zero, complete check", [](TTrabalhador &t) { t.NU_SERIE_CTPS = "00000"; }, serie, "0118"},
            {"series zero, import check", [](TTrabalhador &t) { t.NU_SERIE_CTPS = "00000"; },
             [](TTrabalhador &t) { return t.ValidarSerieCtps(false); }, "0119"},
            {"birth date missing", [](TTrabalhador &t) { t.DT_NASCIMENTO = DataNula; },
             [](TTrabalhador &t) { return t.ValidarDataNascimento(); }, "0329"},
            {"birth date unreadable", [](TTrabalhador &t) { t.DT_NASCIMENTO = DataInvalida; },
             [](TTrabalhador &t) { return t.ValidarDataNascimento(); }, "0055"},
            {"birth date 01/01/1900", [](TTrabalhador &t) { t.DT_NASCIMENTO = Date::fromYmd(1900, 1, 1); },
             [](TTrabalhador &t) { return t.ValidarDataNascimento(); }, "0053"},
        },
        base);

    // Same trim-on-success as the street: the trailing blank is removed from NO_EMPREGADO and the
    // rule still passes.
    TTrabalhador t(db.get());
    t.NO_EMPREGADO = QStringLiteral("MARIA DA SILVA ");
    EXPECT_TRUE(t.ValidarNome());
    EXPECT_EQ(t.NO_EMPREGADO, QStringLiteral("MARIA DA SILVA"));
}

// ---------------------------------------------------------------------------
// Link rules outside the full validation

TEST_F(RegrasTest, LinkRulesRunByTheScreenAndTheImport)
{
    // Default link: CNPJ employer, category 1, movement I1 with withdrawal 01, admitted 04/01/2010
    // and moved 05/03/2018. Each row overrides only the field it tests.
    const auto base = [](TVinculo &v) {
        v.NU_TIPO_INSO_EMPRA = 1;
        v.NU_CATEGORIA = 1;
        v.CO_MOVIMENTACAO = "I1";
        v.CO_SAQUE = "01";
        v.DT_ADMISSAO_VINCULO = Date::fromYmd(2010, 1, 4);
        v.DT_MOVIMENTACAO_VINCULO = Date::fromYmd(2018, 3, 5);
    };
    // Shared by the I5/I6 rows, which vary the movement code, its date and the withdrawal.
    const auto i5i6 = [](TVinculo &v) { return v.ValidarMovimentacaoI5I6(); };
    const auto saque = [](TVinculo &v) { return v.ValidarCodigoSaque(); };
    // An I6 dated 10/11/2017 gives 0509, and a lower-case "i5" is still read as I5. With the flag
    // true, ValidarCategoria checks the table only. With false it adds later checks, whose code
    // replaces the table's, so category 2 with I4 gives 0336 against 0406. Admission on 05/10/1988
    // with an earlier option gives 0059, and admission on 06/10/1988 with a later option gives
    // 0056. The withdrawal code is looked up untrimmed, so " 01" and "01\x05" give 0480, while a
    // lone control byte gives 0029.
    verificar<TVinculo>(
        {
            {"I6 before the labour reform", [](TVinculo &v) { v.CO_MOVIMENTACAO = "I6"; v.DT_MOVIMENTACAO_VINCULO = Date::fromYmd(2017, 11, 10); }, i5i6, "0509"},
            {"I6 outside category 4", [](TVinculo &v) { v.CO_MOVIMENTACAO = "I6"; v.CO_SAQUE = "07"; }, i5i6, "0510"},
            {"I5 without withdrawal 07", [](TVinculo &v) { v.CO_MOVIMENTACAO = "i5"; }, i5i6, "0511"},
            {"I5 with withdrawal 07", [](TVinculo &v) { v.CO_MOVIMENTACAO = "I5"; v.CO_SAQUE = "07"; }, i5i6, ""},
            // the balance file checks the tables only
            {"category 6 under a CNPJ, table only", [](TVinculo &v) { v.NU_CATEGORIA = 6; },
             [](TVinculo &v) { return v.ValidarCategoria(true); }, ""},
            {"category 6 under a CNPJ", [](TVinculo &v) { v.NU_CATEGORIA = 6; },
             [](TVinculo &v) { return v.ValidarCategoria(false); }, "0412"},
            {"category not a number", [](TVinculo &v) { v.NU_CATEGORIA = -1; },
             [](TVinculo &v) { return v.ValidarCategoria(true); }, "0014"},
            {"category missing", [](TVinculo &v) { v.NU_CATEGORIA = 0; },
             [](TVinculo &v) { return v.ValidarCategoria(true); }, "0015"},
            {"category unknown, table only", [](TVinculo &v) { v.NU_CATEGORIA = 2; v.CO_MOVIMENTACAO = "I4"; },
             [](TVinculo &v) { return v.ValidarCategoria(true); }, "0336"},
            {"category unknown, later check replaces", [](TVinculo &v) { v.NU_CATEGORIA = 2; v.CO_MOVIMENTACAO = "I4"; },
             [](TVinculo &v) { return v.ValidarCategoria(false); }, "0406"},
            {"admitted 05/10/1988, opted the day before", [](TVinculo &v) { v.DT_ADMISSAO_VINCULO = Date::fromYmd(1988, 10, 5); v.DT_OPCAO = Date::fromYmd(1988, 10, 4); },
             [](TVinculo &v) { return v.ValidarDataOpcao(); }, "0059"},
            {"admitted 06/10/1988, opted later", [](TVinculo &v) { v.DT_ADMISSAO_VINCULO = Date::fromYmd(1988, 10, 6); v.DT_OPCAO = Date::fromYmd(1989, 1, 2); },
             [](TVinculo &v) { return v.ValidarDataOpcao(); }, "0056"},
            {"admission unreadable", [](TVinculo &v) { v.DT_ADMISSAO_VINCULO = DataInvalida; },
             [](TVinculo &v) { return v.ValidarDataAdmissao(false); }, "0046"},
            {"admission missing", [](TVinculo &v) { v.DT_ADMISSAO_VINCULO = DataNula; },
             [](TVinculo &v) { return v.ValidarDataAdmissao(false); }, "0039"},
            {"option unreadable", [](TVinculo &v) { v.DT_OPCAO = DataInvalida; }, [](TVinculo &v) { return v.ValidarDataOpcao(); }, "0060"},
            {"option missing", [](TVinculo &v) { v.DT_OPCAO = DataNula; }, [](TVinculo &v) { return v.ValidarDataOpcao(); }, "0057"},
            {"movement missing", [](TVinculo &v) { v.DT_MOVIMENTACAO_VINCULO = DataNula; },
             [](TVinculo &v) { return v.ValidarDataMovimentacao(); }, "0050"},
            {"notice start unreadable", [](TVinculo &v) { v.DT_INICIO_AVISO_PRVO = DataInvalida; },
             [](TVinculo &v) { return v.ValidarDataInicioAviso(); }, "0331"},
            // the code is looked up as it will be stored
            {"withdrawal", [](TVinculo &) {}, saque, ""},
            {"withdrawal with a leading blank", [](TVinculo &v) { v.CO_SAQUE = " 01"; }, saque, "0480"},
            {"withdrawal with a control byte", [](TVinculo &v) { v.CO_SAQUE = "01\x05"; }, saque, "0480"},
            {"withdrawal of a control byte", [](TVinculo &v) { v.CO_SAQUE = "\x05"; }, saque, "0029"},
        },
        base);

    // Built without the table's base, to inspect ComplementoMensagem, which verificar does not
    // check.
    TVinculo v(db.get());
    v.NU_CATEGORIA = 1;
    v.CO_MOVIMENTACAO = QStringLiteral("I6");
    v.DT_MOVIMENTACAO_VINCULO = Date::fromYmd(2017, 11, 10);
    EXPECT_FALSE(v.ValidarMovimentacaoI5I6());
    // The date check fails first, and its complement is the date and the code joined by two
    // blanks, a dash and two blanks.
    EXPECT_EQ(v.ComplementoMensagem, QStringLiteral("10/11/2017  -  I6"));
    // Once the date is moved past 10/11/2017 the date check no longer fails, and the complement
    // changes to the movement code paired with the withdrawal "01".
    v.DT_MOVIMENTACAO_VINCULO = Date::fromYmd(2018, 1, 10);
    EXPECT_FALSE(v.ValidarMovimentacaoI5I6());
    EXPECT_EQ(v.ComplementoMensagem, QStringLiteral("I6  -  01"));
}

// The payroll import checks a link against the other lines of its file: a link of
// the same PIS admitted before the birth date.
TEST_F(RegrasTest, AdmissionAgainstTheFileLines)
{
    // Everything this rule reads is set in memory on v and on its worker; no link row is stored
    // for it.
    TVinculo v(db.get());
    v.CarregaRelacionados = false;
    v.NU_PIS = kPis;
    v.NU_CATEGORIA = 1;
    v.DT_ADMISSAO_VINCULO = Date::fromYmd(2010, 1, 4);
    v.Trabalhador().DT_NASCIMENTO = Date::fromYmd(1985, 6, 15);
    TArrRegRegistro linhas(3);
    linhas[1].TipoRegistro = QStringLiteral("40");
    linhas[1].Pis = QString::number(kPis2);
    linhas[1].DataAdmissao = QStringLiteral("02011980");
    // Passes because the only early admission belongs to another PIS.
    EXPECT_TRUE(v.ValidarDataAdmissao(true, &linhas));
    linhas[2] = linhas[1];
    linhas[2].Pis = QString::number(kPis);
    EXPECT_FALSE(v.ValidarDataAdmissao(true, &linhas));
    EXPECT_EQ(v.CodigoMensagem, QStringLiteral("0443"));
    // The same line as record type "43" is ignored, so only type-40 lines are compared.
    linhas[2].TipoRegistro = QStringLiteral("43");
    EXPECT_TRUE(v.ValidarDataAdmissao(true, &linhas));
    // Admission equal to the birth date gives 0044 with the first argument true, even with no file
    // lines. With false the same data passes.
    v.Trabalhador().DT_NASCIMENTO = Date::fromYmd(2010, 1, 4);
    EXPECT_FALSE(v.ValidarDataAdmissao(true, nullptr));
    EXPECT_EQ(v.CodigoMensagem, QStringLiteral("0044"));
    EXPECT_TRUE(v.ValidarDataAdmissao(false, nullptr));
}

// ---------------------------------------------------------------------------
// Termination data and complement lines

TEST_F(RegrasTest, FileVariantsOfTheAlimonyRules)
{
    // These are the file variants, which accept lower-case type letters; the table's last row
    // contrasts the screen variant.
    const auto pct = [](TRescisao &r) { return r.ValidarPensaoPercentualArquivo(); };
    const auto val = [](TRescisao &r) { return r.ValidarPensaoValorArquivo(); };
    // Percentages are held in Money: 10000 centavos is 100.00%, which passes, and 10001 is above
    // it (0378). Lower-case "p" and "v" reach the zero-value checks (0183, 0210).
    // ValidarPensaoValor accepts "v" with a zero value.
    verificar<TRescisao>({
        {"percentage zero", [](TRescisao &r) { r.IC_TIPO_PNSO_ALMNA = "p"; }, pct, "0183"},
        {"percentage above 100", [](TRescisao &r) { r.IC_TIPO_PNSO_ALMNA = "P"; r.VR_PENSAO_ALMNA = Money::fromCentavos(10001); }, pct, "0378"},
        {"percentage 100", [](TRescisao &r) { r.IC_TIPO_PNSO_ALMNA = "P"; r.VR_PENSAO_ALMNA = Money::fromCentavos(10000); }, pct, ""},
        {"value zero", [](TRescisao &r) { r.IC_TIPO_PNSO_ALMNA = "v"; }, val, "0210"},
        {"screen variant ignores lower case", [](TRescisao &r) { r.IC_TIPO_PNSO_ALMNA = "v"; },
         [](TRescisao &r) { return r.ValidarPensaoValor(); }, ""},
    });
    // Type "N" is not a percentage. The rule passes and also clears the 500-centavo value, as the
    // last assertion shows.
    TRescisao r(db.get());
    r.IC_TIPO_PNSO_ALMNA = QStringLiteral("N");
    r.VR_PENSAO_ALMNA = Money::fromCentavos(500);
    EXPECT_TRUE(r.ValidarPensaoPercentual());
    EXPECT_TRUE(r.VR_PENSAO_ALMNA.isZero());
}

TEST_F(RegrasTest, ValuesInformedAndTheClosingVariant)
{
    // With movement I1 and no amounts informed, ValidarValoresInformados gives 0225. One centavo
    // of complement deposit is enough to pass.
    TRescisao r(db.get());
    r.Vinculo().CO_MOVIMENTACAO = QStringLiteral("I1");
    EXPECT_FALSE(r.ValidarValoresInformados());
    EXPECT_EQ(r.CodigoMensagem, QStringLiteral("0225"));
    r.VR_DEPOSITO_CMPLO_SALDO = Money::fromCentavos(1);
    EXPECT_TRUE(r.ValidarValoresInformados());
    // The deposit of one centavo stays set while the I3 variant is checked with true, and that
    // variant still gives 0455.
    r.Vinculo().CO_MOVIMENTACAO = QStringLiteral("I3");
    EXPECT_FALSE(r.ValidarValoresI3(true));
    EXPECT_EQ(r.CodigoMensagem, QStringLiteral("0455"));
}

TEST_F(RegrasTest, ComplementLines)
{
    // Default line: option in March 1995, movement in March 2018, competence 05/2000 and
    // remuneration of 1500.00 (150000 centavos).
    const auto base = [](TComplementoSaldo &c) {
        c.Vinculo().DT_OPCAO = Date::fromYmd(1995, 3, 1);
        c.Vinculo().DT_MOVIMENTACAO_VINCULO = Date::fromYmd(2018, 3, 5);
        c.AA_COMPETENCIA = "2000";
        c.MM_COMPETENCIA = "05";
        c.VR_REMUNERACAO = Money::fromCentavos(150000);
    };
    // False is the strict form; the "zeros, tolerant" row passes true and accepts 0000/00.
    const auto comp = [](TComplementoSaldo &c) { return c.ValidarCompetencia(false); };
    const auto valores = [](TComplementoSaldo &c) { return c.ValidarValores(); };
    // The competence must lie from the option month to the movement month, both inclusive: 02/1995
    // gives 0395, 03/1995 passes and 04/2018 gives 0411. A month of 13 or a two-digit year gives
    // 0034, year 1966 gives 0102, and an empty month passes. ValidarValores requires competence
    // and remuneration together. ValidarPermissao refuses with any agreement date or a lower-case
    // "i3", but treats Date(0) as no date.
    verificar<TComplementoSaldo>(
        {
            {"competence", [](TComplementoSaldo &) {}, comp, ""},
            {"month 13", [](TComplementoSaldo &c) { c.MM_COMPETENCIA = "13"; }, comp, "0034"},
            {"year of 2 digits", [](TComplementoSaldo &c) { c.AA_COMPETENCIA = "95"; }, comp, "0034"},
            {"year 1966", [](TComplementoSaldo &c) { c.AA_COMPETENCIA = "1966"; }, comp, "0102"},
            {"before the option month", [](TComplementoSaldo &c) { c.AA_COMPETENCIA = "1995"; c.MM_COMPETENCIA = "02"; }, comp, "0395"},
            {"option month", [](TComplementoSaldo &c) { c.AA_COMPETENCIA = "1995"; c.MM_COMPETENCIA = "03"; }, comp, ""},
            {"after the movement month", [](TComplementoSaldo &c) { c.AA_COMPETENCIA = "2018"; c.MM_COMPETENCIA = "04"; }, comp, "0411"},
            {"zeros, strict", [](TComplementoSaldo &c) { c.AA_COMPETENCIA = "0000"; c.MM_COMPETENCIA = "00"; }, comp, "0034"},
            {"zeros, tolerant", [](TComplementoSaldo &c) { c.AA_COMPETENCIA = "0000"; c.MM_COMPETENCIA = "00"; },
             [](TComplementoSaldo &c) { return c.ValidarCompetencia(true); }, ""},
            {"empty month passes", [](TComplementoSaldo &c) { c.MM_COMPETENCIA = ""; }, comp, ""},
            {"remuneration without competence", [](TComplementoSaldo &c) { c.AA_COMPETENCIA = "0000"; c.MM_COMPETENCIA = "00"; }, valores, "0355"},
            {"competence without remuneration", [](TComplementoSaldo &c) { c.VR_REMUNERACAO = Money(); }, valores, "0356"},
            {"agreement date forbids complements", [](TComplementoSaldo &c) { c.Rescisao().DT_DISSIDIO = Date::fromYmd(2018, 4, 2); },
             [](TComplementoSaldo &c) { return c.ValidarPermissao(); }, "0489"},
            {"I3 forbids complements", [](TComplementoSaldo &c) { c.Vinculo().CO_MOVIMENTACAO = "i3"; },
             [](TComplementoSaldo &c) { return c.ValidarPermissao(); }, "0489"},
            {"a NULL agreement date (day 0) does not", [](TComplementoSaldo &c) { c.Rescisao().DT_DISSIDIO = Date(0); },
             [](TComplementoSaldo &c) { return c.ValidarPermissao(); }, ""},
        },
        base);
}

} // namespace

namespace {

// The reference cache loaded in memory answers every question as the database
// does, trailing blanks, leading blanks, case and out-of-range numbers included.
TEST_F(CadastroTest, ReferenceCacheAnswersAsTheDatabase)
{
    // Two caches on the same connection. consulta is never loaded, so it answers from the
    // database; memoria loads everything first.
    TReferenciasCadastro consulta(*db);
    TReferenciasCadastro memoria(*db);
    memoria.Carregar();
    // Both preconditions are checked so the comparison really sets the in-memory answers against
    // the queried ones.
    ASSERT_TRUE(memoria.Carregada());
    ASSERT_FALSE(consulta.Carregada());

    using Pergunta = std::function<bool(TReferenciasCadastro &)>;
    // Pairs a known code with edge forms of it: blanks, lower case, letters, values too large for
    // their column, and unknown codes.
    const std::vector<std::pair<const char *, Pergunta>> perguntas = {
        {"cnae", [](auto &r) { return r.CnaeExiste(QStringLiteral("6920601")); }},
        {"cnae 0", [](auto &r) { return r.CnaeExiste(QStringLiteral("0")); }},
        {"cnae letters", [](auto &r) { return r.CnaeExiste(QStringLiteral("69206A1")); }},
        {"cnae too big", [](auto &r) { return r.CnaeExiste(QStringLiteral("99999999999")); }},
        {"fpas", [](auto &r) { return r.FpasExiste(QStringLiteral("515")); }},
        {"fpas unknown", [](auto &r) { return r.FpasExiste(QStringLiteral("999")); }},
        {"grau", [](auto &r) { return r.GrauInstrucaoExiste(QStringLiteral("07")); }},
        {"grau too big", [](auto &r) { return r.GrauInstrucaoExiste(QStringLiteral("40000")); }},
        {"simples", [](auto &r) { return r.SimplesExiste(1); }},
        {"simples unknown", [](auto &r) { return r.SimplesExiste(9); }},
        {"categoria", [](auto &r) { return r.CategoriaExiste(1); }},
        {"categoria unknown", [](auto &r) { return r.CategoriaExiste(99); }},
        {"uf", [](auto &r) { return r.UfExiste(QStringLiteral("SP")); }},
        {"uf trailing blank", [](auto &r) { return r.UfExiste(QStringLiteral("SP ")); }},
        {"uf leading blank", [](auto &r) { return r.UfExiste(QStringLiteral(" SP")); }},
        {"uf lower case", [](auto &r) { return r.UfExiste(QStringLiteral("sp")); }},
        {"uf blank", [](auto &r) { return r.UfExiste(QStringLiteral("  ")); }},
        {"cbo", [](auto &r) { return r.CboExiste(QStringLiteral("004110")); }},
        {"cbo unknown", [](auto &r) { return r.CboExiste(QStringLiteral("999999")); }},
        {"movimentacao", [](auto &r) { return r.MovimentacaoExiste(QStringLiteral("I1")); }},
        {"movimentacao lower", [](auto &r) { return r.MovimentacaoExiste(QStringLiteral("i1")); }},
        {"saque", [](auto &r) { return r.SaqueExiste(QStringLiteral("01")); }},
        {"saque trailing blank", [](auto &r) { return r.SaqueExiste(QStringLiteral("01 ")); }},
        {"saque control byte", [](auto &r) { return r.SaqueExiste(QStringLiteral("01\x05")); }},
        {"saque allowed", [](auto &r) { return r.SaquePermitido(QStringLiteral("01"), QStringLiteral("I1"), 1); }},
        {"saque other category", [](auto &r) { return r.SaquePermitido(QStringLiteral("01"), QStringLiteral("I1"), 99); }},
        {"saque other movement", [](auto &r) { return r.SaquePermitido(QStringLiteral("01"), QStringLiteral("L"), 1); }},
        {"saque blank movement", [](auto &r) { return r.SaquePermitido(QStringLiteral("01"), QString(), 1); }},
    };
    // Counts database answers that were true.
    int existentes = 0;
    // Each question is asked of both caches; the database answer is the reference and the
    // in-memory one must match it.
    for (const auto &[nome, pergunta] : perguntas) {
        const bool banco = pergunta(consulta);
        EXPECT_EQ(pergunta(memoria), banco) << nome;
        existentes += banco ? 1 : 0;
    }
    // At least 8 of the database answers must be true.
    EXPECT_GE(existentes, 8);  // the table asks about codes that exist, too

    // Rate tables for categories 1, 6 and 99 must have equal sizes and equal entries in the same
    // order.
    for (int categoria : {1, 6, 99}) {
        const auto a = consulta.Aliquotas(categoria);
        const auto &b = memoria.Aliquotas(categoria);
        ASSERT_EQ(a.size(), b.size()) << categoria;
        for (size_t i = 0; i < a.size(); ++i) {
            // Year and month are folded into one number, so 2018 and 3 give 201803, and one
            // comparison covers both.
            EXPECT_EQ(a[i].Ano * 100 + a[i].Mes, b[i].Ano * 100 + b[i].Mes);
            EXPECT_EQ(a[i].Percentual, b[i].Percentual);
            EXPECT_EQ(a[i].RemuneracaoMinima, b[i].RemuneracaoMinima);
        }
    }
    // Category 1 must have rates, so the loop above compared real entries and not two empty lists.
    EXPECT_FALSE(memoria.Aliquotas(1).empty());

    // Stored workers: read once, then kept up to date by the caller.
    exec(QStringLiteral("INSERT INTO SFGTBG03_EMPREGADO (NU_PIS, NO_EMPREGADO) VALUES (12034567899, 'JOAO')"));
    // The worker row was inserted before this call, so the read includes PIS 12034567899.
    memoria.CarregarTrabalhadores();
    EXPECT_TRUE(memoria.TrabalhadorGravado(12034567899));
    // A PIS that was never inserted is not reported as stored.
    EXPECT_FALSE(memoria.TrabalhadorGravado(17012345673));
    // After AnotarTrabalhador the cache reports this PIS as stored, although the test inserted no
    // row for it.
    memoria.AnotarTrabalhador(17012345673);
    EXPECT_TRUE(memoria.TrabalhadorGravado(17012345673));
}

} // namespace
