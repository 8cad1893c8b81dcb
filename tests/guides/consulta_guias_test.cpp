/*
 * These tests cover the guide consultation queries on a database seeded with three guides. They
 * exercise listing by kind with an optional PIS, the workers of one guide, the lines of one PIS,
 * the parsing of a typed PIS, and the search for a link's processed guide. Every guide code is 48
 * copies of one digit, so its first character tells the guides apart. Guide 1 gets payment and
 * processing dates (the fixture also gives it bank 1 and agency 12345), which makes it the
 * processed one. Guides 2 and 3 leave every date column NULL except the deposit date.
 */
#include "guides/consulta_guias.h"
#include "guides/guia_trabalhador.h"
#include "guias_fixture.h"
#include "registration/cadastro_fixture.h"
#include "registration/trabalhador.h"

#include <gtest/gtest.h>

using namespace tolv;
using namespace tolv::test;

namespace {

// Three guides of two employers: ACME's processed and paid one (two workers),
// ACME's validated one (one worker, also in the processed one) and a CEI
// employer's guide without lines.
class ConsultaGuiasTest : public CadastroTest {
protected:
    void SetUp() override
    {
        InserirGuia(*db, CodigoGuia(1), 1, kCnpj, QStringLiteral("ACME COMERCIO LTDA"), QStringLiteral("2018-03-06"),
                    QStringLiteral("2018-03-07"));
        // JOAO's line is 100.10 deposit plus 0.05 JAM, which is 10015 centavos. ANA's line is
        // 200.00 with a NULL JAM, which is 20000.
        InserirLinha(*db, CodigoGuia(1), kPis, QStringLiteral("JOAO DA SILVA"), QStringLiteral("2010-01-04"), 1,
                     QStringLiteral("100.10"), QStringLiteral("0.05"));
        InserirLinha(*db, CodigoGuia(1), kPis2, QStringLiteral("ANA LIMA"), QStringLiteral("2011-05-02"), 1,
                     QStringLiteral("200.00"));
        InserirGuia(*db, CodigoGuia(2), 1, kCnpj, QStringLiteral("ACME COMERCIO LTDA"));
        InserirLinha(*db, CodigoGuia(2), kPis, QStringLiteral("JOAO DA SILVA"), QStringLiteral("2010-01-04"), 1,
                     QStringLiteral("50.00"));
        // Inscription type 2 with kCei and no lines, so its total must come out as zero rather
        // than NULL.
        InserirGuia(*db, CodigoGuia(3), 2, kCei, QStringLiteral("BETA OBRAS"));
    }

    // This keeps only the first character of each code, which is the guide's number because
    // CodigoGuia repeats one digit.
    static QStringList Codigos(const std::vector<GuiaConsultada> &guias)
    {
        QStringList out;
        for (const GuiaConsultada &g : guias)
            out << g.CodigoBarras.left(1);
        return out;
    }
};

TEST_F(ConsultaGuiasTest, ListsGuidesOfEachKindWithTheirTotals)
{
    struct Caso {
        TipoConsultaGuia tipo;
        qint64 pis;
        QStringList codigos;  // first digit of each code, in list order (by name)
    };
    // Informativas means the unprocessed guides 2 and 3. kPis has lines in guides 1 and 2. kPis2
    // only appears in the processed guide 1, so asking for it among the informative guides gives
    // none.
    const Caso casos[] = {
        {TipoConsultaGuia::Todas, 0, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}},
        {TipoConsultaGuia::Processadas, 0, {QStringLiteral("1")}},
        {TipoConsultaGuia::Informativas, 0, {QStringLiteral("2"), QStringLiteral("3")}},
        {TipoConsultaGuia::Todas, kPis, {QStringLiteral("1"), QStringLiteral("2")}},
        {TipoConsultaGuia::Informativas, kPis2, {}},
    };
    for (const Caso &c : casos) {
        const auto guias = ListarGuias(*db, c.tipo, c.pis);
        ASSERT_TRUE(guias);
        QStringList codigos = Codigos(*guias);
        // Guides 1 and 2 both belong to ACME, so the list's order by name does not fix their
        // relative order.
        codigos.sort();  // two guides of one name come in any order
        EXPECT_EQ(codigos, c.codigos) << NomeTipoConsultaGuia(c.tipo).toStdString() << " " << c.pis;
    }
    const auto todas = ListarGuias(*db, TipoConsultaGuia::Todas);
    ASSERT_TRUE(todas);
    for (const GuiaConsultada &g : *todas) {
        if (g.CodigoBarras == CodigoGuia(1)) {
            // 100.10 + 0.05 + 200.00 = 300.15, because ANA's NULL JAM adds nothing.
            EXPECT_EQ(g.ValorTotal, Money::fromCentavos(30015));  // NULL amounts count as 0
            EXPECT_TRUE(g.Processada());
        } else if (g.CodigoBarras == CodigoGuia(3)) {
            EXPECT_EQ(g.ValorTotal, Money::fromCentavos(0));  // a guide without lines
            EXPECT_EQ(g.TipoInscricao, 2);
            EXPECT_EQ(g.Inscricao, kCei);
            EXPECT_FALSE(g.Processada());
        }
    }
    // filtering by worker keeps the whole guide's total: the sum is over the worker's line only
    const auto doPis = ListarGuias(*db, TipoConsultaGuia::Processadas, kPis);
    // Only guide 1 is both processed and holds a line of kPis.
    ASSERT_TRUE(doPis && doPis->size() == 1);
}

TEST_F(ConsultaGuiasTest, WorkersOfAGuideAndLinesOfAWorker)
{
    const auto trabalhadores = ListarTrabalhadoresGuia(*db, CodigoGuia(1));
    ASSERT_TRUE(trabalhadores);
    ASSERT_EQ(trabalhadores->size(), 2u);
    // The workers are ordered by name, so ANA LIMA comes before JOAO DA SILVA. Each worker's total
    // is only their own line: 200.00 for ANA, and 100.10 + 0.05 for JOAO.
    EXPECT_EQ((*trabalhadores)[0].Nome, QStringLiteral("ANA LIMA"));
    EXPECT_EQ((*trabalhadores)[0].ValorTotal, Money::fromCentavos(20000));
    EXPECT_EQ((*trabalhadores)[1].Pis, kPis);
    EXPECT_EQ((*trabalhadores)[1].Admissao, Date::fromYmd(2010, 1, 4));
    EXPECT_EQ((*trabalhadores)[1].ValorTotal, Money::fromCentavos(10015));

    // kPis has one line in guide 1 and one in guide 2, and only guide 2's line is informative. PIS
    // 0 matches nothing.
    EXPECT_EQ(LocalizarLinhasPis(*db, TipoConsultaGuia::Todas, kPis)->size(), 2u);
    EXPECT_EQ(LocalizarLinhasPis(*db, TipoConsultaGuia::Informativas, kPis)->size(), 1u);
    EXPECT_TRUE(LocalizarLinhasPis(*db, TipoConsultaGuia::Todas, 0)->empty());
}

TEST(PisDigitadoTest, OnlyDigitsReachTheQuery)
{
    struct Caso {
        const char *texto;
        std::optional<qint64> pis;
    };
    // Dots, dashes and surrounding blanks are dropped before the digits are read. An empty text,
    // zero, a letter, a sign or any other character gives no PIS.
    const Caso casos[] = {
        {"12034567899", 12034567899},
        {"120.34567.89-9", 12034567899},
        {" 120345 ", 120345},
        {"", std::nullopt},
        {"0", std::nullopt},
        {"1' OR '1'='1", std::nullopt},
        {"12a", std::nullopt},
        {"120345678991", std::nullopt},  // 12 digits: no PIS
        {"-5", std::nullopt},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(PisDigitado(QString::fromUtf8(c.texto)), c.pis) << c.texto;
}

TEST_F(ConsultaGuiasTest, ProcessedGuideOfALinkIsFoundOnlyWhenPaidAndProcessed)
{
    struct Caso {
        qint64 pis;
        const char *admissao;
        GuiaProcessadaVinculo::Resultado situacao;
    };
    const Caso casos[] = {
        {kPis, "2010-01-04", GuiaProcessadaVinculo::Encontrada},
        {kPis2, "2011-05-02", GuiaProcessadaVinculo::Encontrada},
        {kPis2, "2012-05-02", GuiaProcessadaVinculo::SemGuia},  // another link of the worker
        {kPis3, "2010-01-04", GuiaProcessadaVinculo::SemGuia},
    };
    for (const Caso &c : casos) {
        // The key repeats the employer and the 1s used when the lines were inserted. Only the PIS
        // and the admission date vary between cases.
        const ChaveVinculo chave{1, kCnpj, c.pis, 1, Date::fromQDate(QDate::fromString(QLatin1String(c.admissao), Qt::ISODate))};
        const GuiaProcessadaVinculo r = BuscarGuiaProcessada(*db, chave);
        EXPECT_EQ(r.Situacao, c.situacao) << c.pis << " " << c.admissao;
        if (r.Situacao == GuiaProcessadaVinculo::Encontrada) {
            ASSERT_TRUE(r.Linha);
            EXPECT_EQ(r.Linha->CodigoBarras, CodigoGuia(1));
        } else {
            // Any lookup that finds no guide reports code "0434".
            EXPECT_EQ(r.Codigo, QStringLiteral("0434"));
        }
    }
    // only a guide both paid and processed counts: the validated guide 2 never does
    exec(QStringLiteral("UPDATE SFGTBG08_GUIA_TOTALIZADORA SET DT_QUITACAO = NULL WHERE CO_BARRAS = '%1'").arg(CodigoGuia(1)));
    EXPECT_EQ(BuscarGuiaProcessada(*db, {1, kCnpj, kPis, 1, Date::fromYmd(2010, 1, 4)}).Situacao,
              GuiaProcessadaVinculo::SemGuia);
}

} // namespace
