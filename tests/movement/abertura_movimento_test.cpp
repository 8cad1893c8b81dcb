// Opening a movement: the date rules against the pro-rata table and its window
// (edital 01/03/2018: pay dates 10/03/2018 to 09/04/2018), what is stored, and
// whether the balance-complement question comes.

#include "arvore_fixture.h"

#include "movement/abertura_movimento.h"

using namespace tolv;
using namespace tolv::test;

namespace {

class AberturaMovimentoTest : public ArvoreTest {
protected:
    void SetUp() override
    {
        apagarTudo();
        exec(QStringLiteral("DELETE FROM SFGTBT18_INDICE_PRORATA"));
        exec(QStringLiteral("DELETE FROM SFGTBT15_DIA_UTIL"));
        for (const char *d : {"2018-03-12", "2018-03-13", "2018-04-09"})
            exec(QStringLiteral("INSERT INTO SFGTBT18_INDICE_PRORATA (DT_EDITAL_PRORATA, DT_RECOLHIMENTO_PRORATA, "
                                "IN_ATRASO_2_MESES, IN_ATRASO_1_MES, IN_ATRASO_MES) VALUES ('2018-03-01', '%1', 1, 1, 1)")
                     .arg(QLatin1String(d)));
        // weekdays of March and April 2018
        exec(QStringLiteral("INSERT INTO SFGTBT15_DIA_UTIL (DT_UTIL) WITH RECURSIVE DIAS AS (SELECT CAST('2018-03-01' "
                            "AS DATE) AS DT FROM RDB$DATABASE UNION ALL SELECT DT + 1 FROM DIAS WHERE DT < '2018-04-30') "
                            "SELECT DT FROM DIAS WHERE EXTRACT(WEEKDAY FROM DT) BETWEEN 1 AND 5"));
    }

    QString pagamentoGravado() { return valor(QStringLiteral("SELECT DT_PAGAMENTO FROM SFGTBG01_ABERTURA_RECOLHIMENTO")); }
    int aberturas() { return contar(QStringLiteral("SFGTBG01_ABERTURA_RECOLHIMENTO")); }
};

TEST_F(AberturaMovimentoTest, TheDateRules)
{
    responsavel();
    montar();
    const QString janela = QStringLiteral("10/03/2018 à 09/04/2018");
    struct Caso {
        const char *texto;
        const char *codigo;  // "" opens
        TipoMensagem tipo;
        QStringList valores;
    } casos[] = {
        {"12/03/2018", "", TipoMensagem::Erro, {}},                        // in the table
        {"09/04/2018", "", TipoMensagem::Erro, {}},                        // the window's last day, in the table
        {"31/02/2018", "0063", TipoMensagem::Erro, {}},                    // not a date
        {"99/99/9999", "0063", TipoMensagem::Erro, {}},
        {"", "0062", TipoMensagem::Informacao, {}},                        // nothing typed
        {"  /  /    ", "0062", TipoMensagem::Informacao, {}},              // an empty masked field
        {"17/03/2018", "0397", TipoMensagem::Erro, {}},                    // Saturday in the window
        {"10/04/2018", "0201", TipoMensagem::Erro, {janela}},              // after the 9th of the next month
        {"09/03/2018", "0201", TipoMensagem::Erro, {janela}},              // before the 10th
        {"11/03/2018", "0397", TipoMensagem::Erro, {}},                    // Sunday, first days of the window
        // a business day in the window without an index row cannot be priced:
        // refused with the window, never in silence
        {"14/03/2018", "0201", TipoMensagem::Erro, {janela}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto);
        exec(QStringLiteral("DELETE FROM SFGTBG01_ABERTURA_RECOLHIMENTO"));
        ConfiguracaoGlobal().DataPagamento = DataNula;
        const ResultadoAbertura r = AbrirMovimento(*arvore, QLatin1String(c.texto));
        EXPECT_EQ(r.Codigo, QLatin1String(c.codigo));
        EXPECT_EQ(r.Aberto, r.Codigo.isEmpty());
        EXPECT_EQ(r.Valores, c.valores);
        EXPECT_FALSE(db->EmTransacao());
        if (r.Aberto) {
            EXPECT_EQ(aberturas(), 1);
            EXPECT_EQ(ConfiguracaoGlobal().DataPagamento, LerData(QLatin1String(c.texto), false));
        } else {
            EXPECT_EQ(r.Tipo, c.tipo);
            EXPECT_EQ(aberturas(), 0) << "nothing stored";
            EXPECT_FALSE(ConfiguracaoGlobal().DataPagamento.isRealDate());
        }
    }
}

// The opening row names the responsible party; a second opening changes the date
// of the same row and the marked links stay marked.
TEST_F(AberturaMovimentoTest, ChangingTheDateKeepsOneRowAndTheMarks)
{
    responsavel();
    empregador(1, kCnpj);
    trabalhador(kPis);
    vinculo(1, kCnpj, kPis, 1, QStringLiteral("2010-01-04"), 1);
    montar();
    ASSERT_TRUE(AbrirMovimento(*arvore, QStringLiteral("12/03/2018")).Aberto);
    EXPECT_EQ(valor(QStringLiteral("SELECT NU_INSCRICAO FROM SFGTBG01_ABERTURA_RECOLHIMENTO")), QString::number(kCnpj2));
    const ResultadoAbertura r = AbrirMovimento(*arvore, QStringLiteral("13/03/2018"));
    ASSERT_TRUE(r.Aberto);
    EXPECT_EQ(aberturas(), 1);
    EXPECT_EQ(pagamentoGravado(), QStringLiteral("13/03/2018"));
    EXPECT_EQ(estadoGravado(kPis), 1);

    // a refused new date leaves the open one as it was
    EXPECT_EQ(AbrirMovimento(*arvore, QStringLiteral("17/03/2018")).Codigo, QStringLiteral("0397"));
    EXPECT_EQ(pagamentoGravado(), QStringLiteral("13/03/2018"));
    EXPECT_EQ(ConfiguracaoGlobal().DataPagamento, Date::fromYmd(2018, 3, 13));
}

TEST_F(AberturaMovimentoTest, TheComplementQuestion)
{
    // no employer: nothing to ask
    responsavel();
    montar();
    ResultadoAbertura r = AbrirMovimento(*arvore, QStringLiteral("12/03/2018"));
    ASSERT_TRUE(r.Aberto);
    EXPECT_FALSE(r.PerguntarComplemento);
    EXPECT_EQ(r.Trabalhador, SemEntrada);

    // an employer whose only link is closed: nothing to ask either
    empregador(1, kCnpj);
    trabalhador(kPis);
    trabalhador(kPis2, QStringLiteral("MARIA SOUZA"));
    vinculo(1, kCnpj, kPis, 1, QStringLiteral("2010-01-04"), 2);
    montar();
    r = AbrirMovimento(*arvore, QStringLiteral("12/03/2018"));
    EXPECT_FALSE(r.PerguntarComplemento);

    // the first link not closed is the one offered
    vinculo(1, kCnpj, kPis2, 1, QStringLiteral("2015-08-03"), 0);
    montar();
    r = AbrirMovimento(*arvore, QStringLiteral("12/03/2018"));
    EXPECT_TRUE(r.PerguntarComplemento);
    EXPECT_EQ(r.Trabalhador, vinculoNo(kPis2, QStringLiteral("2015-08-03")).Id);
}

TEST_F(AberturaMovimentoTest, WithoutAResponsiblePartyNothingIsStored)
{
    arvore = std::make_unique<TArvore>(db.get());
    EXPECT_ANY_THROW(AbrirMovimento(*arvore, QStringLiteral("12/03/2018")));
    EXPECT_EQ(aberturas(), 0);
    EXPECT_FALSE(db->EmTransacao());
}

} // namespace
