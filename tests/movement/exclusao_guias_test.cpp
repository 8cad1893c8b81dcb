/*
 * Exercises ExcluirGuias against one employer with three links and three guides, two of them
 * carrying processing dates and one only validated. Each test deletes guides, then checks the
 * guide and line row counts, each link's stored and tree state, and the returned changes and tree
 * events. A link in state 3 drops to state 2 with the closed icon once none of its processed
 * guides remain. A deletion that fails part way must leave every row and state as before, with no
 * transaction left open. A transaction the caller already opened is joined and left open.
 */
#include "movement/exclusao_guias.h"
#include "arvore_fixture.h"
#include "guides/guias_fixture.h"

#include <gtest/gtest.h>

using namespace tolv;
using namespace tolv::test;

namespace {

// ACME's links: JOAO (state 3) has lines in guides 1 and 2, both processed; ANA
// (state 3) only in guide 1; PEDRO (state 2) in the validated guide 3.
class ExclusaoGuiasTest : public ArvoreTest {
protected:
    // Rows go in dependency order: the responsible party, employer and workers before the links
    // that point to them, and each guide before its lines. montar() comes last so it reads the
    // complete data.
    void SetUp() override
    {
        responsavel();
        empregador(1, kCnpj, QStringLiteral("E"), 515, QStringLiteral("ACME"));
        trabalhador(kPis, QStringLiteral("JOAO"));
        trabalhador(kPis2, QStringLiteral("ANA"));
        trabalhador(kPis4, QStringLiteral("PEDRO"));
        // The last argument is the link's movement state: 3 for kPis and kPis2, 2 for kPis4.
        vinculo(1, kCnpj, kPis, 1, QStringLiteral("2010-01-04"), 3);
        vinculo(1, kCnpj, kPis2, 1, QStringLiteral("2010-01-04"), 3);
        vinculo(1, kCnpj, kPis4, 1, QStringLiteral("2010-01-04"), 2);
        InserirGuia(*db, CodigoGuia(1), 1, kCnpj, QStringLiteral("ACME"), QStringLiteral("2018-03-06"),
                    QStringLiteral("2018-03-07"));
        InserirLinha(*db, CodigoGuia(1), kPis, QStringLiteral("JOAO"));
        InserirLinha(*db, CodigoGuia(1), kPis2, QStringLiteral("ANA"));
        InserirGuia(*db, CodigoGuia(2), 1, kCnpj, QStringLiteral("ACME"), QStringLiteral("2018-04-06"),
                    QStringLiteral("2018-04-07"));
        InserirLinha(*db, CodigoGuia(2), kPis, QStringLiteral("JOAO"));
        InserirGuia(*db, CodigoGuia(3), 1, kCnpj, QStringLiteral("ACME"));
        InserirLinha(*db, CodigoGuia(3), kPis4, QStringLiteral("PEDRO"));
        montar();
    }

    // Identifies guide n by its code plus the same employer type 1 and kCnpj that InserirGuia
    // used.
    GuiaParaExcluir guia(int n) { return {CodigoGuia(n), 1, kCnpj}; }
    // Raw row counts of the guide header table and the individual line table, read straight from
    // the database.
    int guias() { return contar(QStringLiteral("SFGTBG08_GUIA_TOTALIZADORA")); }
    int linhas() { return contar(QStringLiteral("SFGTBG09_GUIA_INDIVIDUAL")); }

    // A guide whose row cannot be deleted, after its lines were.
    void travarExclusao(int n)
    {
        // A database exception plus a BEFORE DELETE trigger that raises it only for guide n's
        // CO_BARRAS. The guide's lines still delete, and only its header row fails.
        exec(QStringLiteral("CREATE EXCEPTION E_GUIA_TRAVADA 'guia travada'"));
        exec(QStringLiteral("CREATE TRIGGER T_GUIA_TRAVADA FOR SFGTBG08_GUIA_TOTALIZADORA BEFORE DELETE AS BEGIN "
                            "IF (OLD.CO_BARRAS = '%1') THEN EXCEPTION E_GUIA_TRAVADA; END")
                 .arg(CodigoGuia(n)));
    }
};

TEST_F(ExclusaoGuiasTest, LinksWithoutAProcessedGuideLeftGoBackToClosed)
{
    // Deleting guide 1 removes its header and both its lines: guides go from 3 to 2, lines from 4
    // to 2.
    const ResultadoExclusaoGuias r = ExcluirGuias(*arvore, {guia(1)});
    ASSERT_TRUE(r.Ok) << r.Codigo.toStdString();
    EXPECT_EQ(r.Excluidas, 1);
    EXPECT_EQ(guias(), 2);
    EXPECT_EQ(linhas(), 2);
    // ANA's only processed guide went; JOAO still has guide 2
    EXPECT_EQ(estadoGravado(kPis2), 2);
    EXPECT_EQ(estadoGravado(kPis), 3);
    EXPECT_EQ(estadoGravado(kPis4), 2);
    EXPECT_EQ(vinculoNo(kPis2).Estado, 2);
    EXPECT_EQ(vinculoNo(kPis2).Icone, IconeArvore::Fechado);
    EXPECT_EQ(vinculoNo(kPis).Icone, IconeArvore::GuiaProcessada);
    // Only kPis2 changed state, so there is exactly one change, from 3 to 2. kPis keeps 3 and
    // kPis4 was already 2.
    ASSERT_EQ(r.Mudancas.size(), 1u);
    EXPECT_EQ(r.Mudancas[0].Chave.Pis, kPis2);
    EXPECT_EQ(r.Mudancas[0].Antes, 3);
    EXPECT_EQ(r.Mudancas[0].Depois, 2);
    // The tree recorder saw a single update, for that one node.
    EXPECT_EQ(gravador.eventos, QStringList{QStringLiteral("~ANA:icon 23,state 2")});

    // Guide 2 was kPis's last processed guide, so kPis now drops to 2 as well, and the table is
    // empty.
    const ResultadoExclusaoGuias r2 = ExcluirGuias(*arvore, {guia(2), guia(3)});
    ASSERT_TRUE(r2.Ok);
    EXPECT_EQ(guias(), 0);
    EXPECT_EQ(estadoGravado(kPis), 2);
    EXPECT_EQ(vinculoNo(kPis).Icone, IconeArvore::Fechado);
}

TEST_F(ExclusaoGuiasTest, AFailedDeletionLeavesEveryGuideLineAndStateAsItWas)
{
    // Guide 2's header row now refuses deletion, while guide 1 would delete fine.
    travarExclusao(2);
    // guide 1 deletes fine and guide 2's lines go before its row fails: all must come back
    const ResultadoExclusaoGuias r = ExcluirGuias(*arvore, {guia(1), guia(2)});
    EXPECT_FALSE(r.Ok);
    EXPECT_EQ(r.Codigo, QStringLiteral("0144"));
    // Excluidas is 0 even though guide 1 was removed before the failure: the count follows the
    // rolled-back work, not the attempted work.
    EXPECT_EQ(r.Excluidas, 0);
    EXPECT_TRUE(r.Mudancas.empty());
    // The failure must also close the transaction the deletion opened.
    EXPECT_FALSE(db->EmTransacao());
    // All 3 guides and 4 lines are back, and kPis2 keeps state 3 both in the database and in the
    // tree.
    EXPECT_EQ(guias(), 3);
    EXPECT_EQ(linhas(), 4);
    EXPECT_EQ(estadoGravado(kPis2), 3);
    EXPECT_EQ(vinculoNo(kPis2).Estado, 3);
    EXPECT_EQ(vinculoNo(kPis2).Icone, IconeArvore::GuiaProcessada);
}

TEST_F(ExclusaoGuiasTest, JoinsTheCallersTransaction)
{
    db->IniciarTransacao();
    ASSERT_TRUE(ExcluirGuias(*arvore, {guia(1)}).Ok);
    EXPECT_TRUE(db->EmTransacao());
    db->Rollback();
    EXPECT_EQ(guias(), 3);
}

} // namespace
