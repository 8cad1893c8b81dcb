/*
 * These tests check the printable guide listing over the shared guide fixture. Each SituacaoGuias
 * filter must return the right guides in employer-name order. Each guide's total and worker count
 * must be computed from its lines.
 */
#include "guides/impressao_guias.h"
#include "report/guias_fixture.h"

namespace tolv::test {
namespace {

using ImpressaoGuias = GuiasFixture;

TEST_F(ImpressaoGuias, ListingTakesTotalsAndWorkerCountsFromTheLines)
{
    struct Caso {
        SituacaoGuias situacao;
        QStringList codigos;
    };
    // ordered by employer name: the CEI building site before the bakery
    const Caso casos[] = {
        {SituacaoGuias::Todas, {codigoB, codigoA}},
        {SituacaoGuias::Processadas, {codigoB}},
        {SituacaoGuias::ParaPagamento, {codigoA}},
    };
    for (const Caso &c : casos) {
        const ResultadoListaGuias r = ListarGuias(*db, c.situacao);
        ASSERT_TRUE(r.ok);
        QStringList obtidos;
        for (const GuiaListada &g : r.guias)
            obtidos << g.codigo;
        EXPECT_EQ(obtidos, c.codigos);
    }
    const ResultadoListaGuias todas = ListarGuias(*db, SituacaoGuias::Todas);
    // Guide A, second in name order, has two lines adding up to 1234.56. Guide B has one line of
    // 500.00.
    EXPECT_EQ(todas.guias[1].total, Money::fromCentavos(123456));
    EXPECT_EQ(todas.guias[1].trabalhadores, 2);
    EXPECT_EQ(todas.guias[0].total, Money::fromCentavos(50000));
    EXPECT_EQ(todas.guias[0].trabalhadores, 1);
}

} // namespace
} // namespace tolv::test
