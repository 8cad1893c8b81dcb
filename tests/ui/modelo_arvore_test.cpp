// The tree model: rows follow every change of the tree in alphabetical order of
// their text, pass the toolkit's model checks, and 100,000 links show in well
// under a second.

#include "registration/cadastro_fixture.h"

#include "ui/modelo_arvore.h"

#include <QAbstractItemModelTester>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

using namespace tolv;
using namespace tolv::test;

namespace {

// Builds a TArvore over the test database and reads the model's rows by their text, so tests
// assert on names rather than on row numbers.
class ModeloArvoreTest : public CadastroTest {
protected:
    // A fixture member, so the tree outlives every ModeloArvore that a test body declares over it:
    // locals are destroyed before the fixture.
    std::unique_ptr<TArvore> arvore;

    // This type-R employer becomes the single top-level row; the type-E employers added after it
    // show as its children.
    void responsavel() { empregador(1, kCnpj2, QStringLiteral("R"), 515, QStringLiteral("CONTABIL EXEMPLO LTDA")); }

    // Throws away any earlier tree and loads a new one from what is stored now. EXPECT is used
    // because gtest's ASSERT only works in functions returning void.
    TArvore &montar()
    {
        arvore = std::make_unique<TArvore>(db.get());
        EXPECT_TRUE(arvore->Carregar());
        return *arvore;
    }

    // The texts of the children of `pai`, in row order.
    static QStringList Filhos(const QAbstractItemModel &m, const QModelIndex &pai = {})
    {
        QStringList l;
        for (int i = 0; i < m.rowCount(pai); ++i)
            l << m.index(i, 0, pai).data().toString();
        return l;
    }

    static QModelIndex Filho(const QAbstractItemModel &m, const QModelIndex &pai, const QString &texto)
    {
        // An invalid index comes back when no child has that text, and used as a parent it names
        // the top level. A misspelt name therefore makes later lookups read the top level instead
        // of failing here.
        for (int i = 0; i < m.rowCount(pai); ++i)
            if (m.index(i, 0, pai).data().toString() == texto)
                return m.index(i, 0, pai);
        return {};
    }
};

TEST_F(ModeloArvoreTest, RowsFollowTheTreeInAlphabeticalOrder)
{
    responsavel();
    empregador(1, kCnpj, QStringLiteral("E"), 515, QStringLiteral("MODELO LTDA"));
    empregador(2, kCei, QStringLiteral("E"), 515, QStringLiteral("BETA SERVICOS"));
    trabalhador(kPis, QStringLiteral("PEDRO ROCHA"));
    trabalhador(kPis2, QStringLiteral("ANA LIMA"));
    vinculo(1, kCnpj, kPis);
    vinculo(1, kCnpj, kPis2);
    // The tree reads the database only when Carregar runs, so every insert has to come first.
    montar();

    ModeloArvore modelo(arvore.get());
    // Lives for the whole test and checks the model after every change below; the Fatal mode stops
    // at the first broken model rule.
    QAbstractItemModelTester conferencia(&modelo, QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_EQ(Filhos(modelo), QStringList{QStringLiteral("CONTABIL EXEMPLO LTDA")});
    const QModelIndex raiz = modelo.index(0, 0);
    // The top row carries the Raiz icon at level 0, and IdDe maps it back to the tree's first
    // entry.
    EXPECT_EQ(raiz.data(PapelIcone).toInt(), int(IconeArvore::Raiz));
    EXPECT_EQ(raiz.data(PapelNivel).toInt(), 0);
    EXPECT_EQ(ModeloArvore::IdDe(raiz), arvore->Entrada(0).Id);
    // BETA (registration type 2) comes before MODELO (type 1), so rows are sorted by text, not by
    // registration type.
    EXPECT_EQ(Filhos(modelo, raiz), (QStringList{"BETA SERVICOS", "MODELO LTDA"}));
    const QModelIndex modelo1 = Filho(modelo, raiz, QStringLiteral("MODELO LTDA"));
    EXPECT_EQ(Filhos(modelo, modelo1), (QStringList{"ANA LIMA", "PEDRO ROCHA"}));
    // ANA's link was made with the helper's defaults and shows the Disponivel icon value along
    // with a non-null picture.
    EXPECT_EQ(modelo.index(0, 0, modelo1).data(PapelIcone).toInt(), int(IconeArvore::Disponivel));
    EXPECT_FALSE(modelo.index(0, 0, modelo1).data(Qt::DecorationRole).value<QIcon>().isNull());

    // The entry list appends; the rows keep their order.
    TRecArvore nova;
    // A type 'E' entry added under the top entry shows among the employers.
    nova.Tipo = 'E';
    nova.TipoInscricao = 1;
    nova.Inscricao = 44555666000172;
    nova.Texto = QStringLiteral("ÁGUA LIMPA LTDA");
    // The returned id is kept so the row can be found again after it is renamed.
    const IdEntrada agua = arvore->IncluirNo(arvore->Entrada(0).Id, nova);
    nova.Inscricao = 44555666000253;
    nova.Texto = QStringLiteral("AGUA BOA LTDA");
    arvore->IncluirNo(arvore->Entrada(0).Id, nova);
    // The entry list now holds ÁGUA LIMPA before AGUA BOA, but AGUA BOA is shown first. A plain
    // code-point order would put Á after every unaccented capital, after ZULU too.
    EXPECT_EQ(Filhos(modelo, raiz), (QStringList{"AGUA BOA LTDA", "ÁGUA LIMPA LTDA", "BETA SERVICOS", "MODELO LTDA"}))
        << "an accent does not send a name to the end";

    // A new name moves the row; a persistent index follows it.
    const QPersistentModelIndex seguido = modelo.IndiceDe(agua);
    arvore->RenomearNo(agua, QStringLiteral("ZULU LTDA"));
    EXPECT_EQ(Filhos(modelo, raiz), (QStringList{"AGUA BOA LTDA", "BETA SERVICOS", "MODELO LTDA", "ZULU LTDA"}));
    EXPECT_EQ(seguido.data().toString(), QStringLiteral("ZULU LTDA"));
    EXPECT_EQ(ModeloArvore::IdDe(seguido), agua);

    // A state change repaints the row with its new picture.
    QSignalSpy alterados(&modelo, &QAbstractItemModel::dataChanged);
    // LocalizarVinculo makes ANA's link current, and Atual gives its id for the state change.
    arvore->LocalizarVinculo({1, kCnpj, kPis2, 1, Date::fromYmd(2010, 1, 4)});
    const IdEntrada ana = arvore->Atual();
    // State 2 shows as the Fechado icon; the model must signal dataChanged at least once, or a
    // view would keep the old picture.
    arvore->DefinirEstadoTrabalhador(ana, 2);
    EXPECT_GE(alterados.size(), 1);
    EXPECT_EQ(modelo.IndiceDe(ana).data(PapelIcone).toInt(), int(IconeArvore::Fechado));

    // A worker added under an employer takes its place among its siblings.
    TRecArvore f;
    f.Tipo = 'F';
    f.Pis = kPis3;
    f.Categoria = 1;
    f.Admissao = Date::fromYmd(2015, 2, 2);
    f.Texto = QStringLiteral("MARIA SOUZA");
    // The parent id comes from the model index through IdDe, which shows that model ids and tree
    // ids are interchangeable.
    const IdEntrada maria = arvore->IncluirNo(ModeloArvore::IdDe(modelo1), f);
    EXPECT_EQ(Filhos(modelo, modelo1), (QStringList{"ANA LIMA", "MARIA SOUZA", "PEDRO ROCHA"}));

    arvore->ExcluirNo(maria);
    EXPECT_EQ(Filhos(modelo, modelo1), (QStringList{"ANA LIMA", "PEDRO ROCHA"}));
    // Once the entry is gone, IndiceDe gives an invalid index for its id rather than a stale row.
    EXPECT_FALSE(modelo.IndiceDe(maria).isValid());

    // Removing an employer takes its links along.
    const IdEntrada modeloId = ModeloArvore::IdDe(modelo1);
    // Deleting MODELO also removes ANA's link beneath it, so her id no longer maps to any row.
    arvore->ExcluirNo(modeloId);
    EXPECT_EQ(Filhos(modelo, raiz), (QStringList{"AGUA BOA LTDA", "BETA SERVICOS", "ZULU LTDA"}));
    EXPECT_FALSE(modelo.IndiceDe(ana).isValid());

    // A rebuild reads the stored registration again.
    QSignalSpy reiniciado(&modelo, &QAbstractItemModel::modelReset);
    // A reload resets the model exactly once. The expected rows show that the additions, rename
    // and removals above changed only the tree: MODELO is back and the AGUA and ZULU rows are
    // gone.
    arvore->Carregar();
    EXPECT_EQ(reiniciado.size(), 1);
    EXPECT_EQ(Filhos(modelo, modelo.index(0, 0)), (QStringList{"BETA SERVICOS", "MODELO LTDA"}));
}

// A link flagged inconsistent by the last validation looks different from an
// available one, and says why on hover; its icon value stays the state's.
TEST_F(ModeloArvoreTest, AnInconsistentLinkShowsItsWarningMark)
{
    responsavel();
    empregador(1, kCnpj, QStringLiteral("E"), 515, QStringLiteral("MODELO LTDA"));
    trabalhador(kPis, QStringLiteral("PEDRO ROCHA"));
    trabalhador(kPis2, QStringLiteral("ANA LIMA"));
    vinculo(1, kCnpj, kPis);
    vinculo(1, kCnpj, kPis2);
    // Flags only PEDRO's link with IC_VALIDACAO_VINCULO = 'S' before the tree loads, so ANA's link
    // is the unflagged one to compare against.
    exec(QStringLiteral("UPDATE SFGTBG04_VINCULO_EMPREGATICIO SET IC_VALIDACAO_VINCULO = 'S' WHERE NU_PIS = %1")
             .arg(kPis));
    montar();
    ModeloArvore modelo(arvore.get());
    const QModelIndex empresa = Filho(modelo, modelo.index(0, 0), QStringLiteral("MODELO LTDA"));
    const QModelIndex pedro = Filho(modelo, empresa, QStringLiteral("PEDRO ROCHA"));
    const QModelIndex ana = Filho(modelo, empresa, QStringLiteral("ANA LIMA"));
    // Renders the decoration at 16x16 so the two pictures can be compared pixel by pixel.
    const auto imagem = [](const QModelIndex &i) {
        return i.data(Qt::DecorationRole).value<QIcon>().pixmap(16, 16).toImage();
    };
    EXPECT_TRUE(pedro.data(PapelInconsistente).toBool());
    EXPECT_FALSE(ana.data(PapelInconsistente).toBool());
    // Being flagged leaves PapelIcone at the state's value; only the picture and the tooltip
    // change.
    EXPECT_EQ(pedro.data(PapelIcone).toInt(), int(IconeArvore::Disponivel)) << "the rules read the state's icon";
    EXPECT_NE(imagem(pedro), imagem(ana));
    // The unflagged link draws exactly the plain Disponivel picture, so the difference above comes
    // from the warning mark.
    EXPECT_EQ(imagem(ana), ImagemIconeArvore(IconeArvore::Disponivel).pixmap(16, 16).toImage());
    EXPECT_EQ(pedro.data(Qt::ToolTipRole).toString(), kDicaVinculoInconsistente);
    // An unflagged link has no tooltip at all, an invalid QVariant, not an empty string.
    EXPECT_FALSE(ana.data(Qt::ToolTipRole).isValid());
}

// While suspended the model keeps what it showed and ignores the tree; resuming
// reads the tree afresh.
TEST_F(ModeloArvoreTest, ASuspendedModelCatchesUpWhenResumed)
{
    responsavel();
    empregador(1, kCnpj, QStringLiteral("E"), 515, QStringLiteral("MODELO LTDA"));
    montar();
    ModeloArvore modelo(arvore.get());
    QAbstractItemModelTester conferencia(&modelo, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // From here on the tree's reload must not reach the model. The tester stays attached, so the
    // frozen rows must still obey the model rules.
    modelo.Suspender();
    empregador(2, kCei, QStringLiteral("E"), 515, QStringLiteral("BETA SERVICOS"));
    arvore->Carregar();
    EXPECT_EQ(Filhos(modelo, modelo.index(0, 0)), QStringList{QStringLiteral("MODELO LTDA")});
    // Resuming reads the tree afresh, so BETA, added while suspended, appears in its sorted place.
    modelo.Retomar();
    EXPECT_EQ(Filhos(modelo, modelo.index(0, 0)), (QStringList{"BETA SERVICOS", "MODELO LTDA"}));
    // following the tree again
    arvore->ExcluirNo(ModeloArvore::IdDe(modelo.index(0, 0, modelo.index(0, 0))));
    EXPECT_EQ(Filhos(modelo, modelo.index(0, 0)), QStringList{QStringLiteral("MODELO LTDA")});
}

// 1,000 employers of 100 links each, every hundredth link with a pending change.
TEST_F(ModeloArvoreTest, AHundredThousandLinksShowInUnderASecond)
{
    // A recursive CTE yields N from 0 to 999, started from the one-row system table RDB$DATABASE.
    const QString d = QStringLiteral(
        "WITH RECURSIVE D (N) AS (SELECT 0 FROM RDB$DATABASE UNION ALL SELECT N + 1 FROM D WHERE N < 999) ");
    // K = A * 1000 + B with A from 0 to 99 and B from 0 to 999 gives 100,000 distinct keys; A = 3,
    // B = 42 gives K = 3042.
    const QString k = QStringLiteral("SELECT A.N * 1000 + B.N AS K FROM D A CROSS JOIN D B WHERE A.N < 100");
    // All the bulk inserts go into one transaction and are committed once, before the timing
    // starts.
    db->IniciarTransacao();
    responsavel();
    exec(QStringLiteral("INSERT INTO SFGTBG02_EMPRESA (NU_TIPO_INSO_EMPRA, NU_INSCRICAO, NO_RAZAO_SOCIAL, "
                        "IC_ESTADO_EMPRESA) ")
         + d + QStringLiteral("SELECT 1, 10000000000000 + N, 'EMPREGADOR ' || LPAD(MOD(N * 7919, 1000), 4, '0'), 'E' FROM D"));
    exec(QStringLiteral("INSERT INTO SFGTBG03_EMPREGADO (NU_PIS, NO_EMPREGADO) ") + d
         + QStringLiteral("SELECT 10000000000 + K, 'TRABALHADOR ' || LPAD(MOD(K * 7919, 100000), 6, '0') FROM (") + k
         + QLatin1Char(')'));
    // Link K belongs to employer MOD(K, 1000), so each employer gets 100 links. K = 3042 gives
    // employer 10000000000042, PIS 10000003042, admission 42 days after 2005-01-03 and state
    // MOD(3, 4) = 3.
    exec(QStringLiteral("INSERT INTO SFGTBG04_VINCULO_EMPREGATICIO (NU_TIPO_INSO_EMPRA, NU_INSCRICAO, NU_PIS, "
                        "NU_CATEGORIA, DT_ADMISSAO_VINCULO, IC_ESTADO_MOVIMENTO, IC_VALIDACAO_VINCULO) ")
         + d
         + QStringLiteral("SELECT 1, 10000000000000 + MOD(K, 1000), 10000000000 + K, 1, "
                          "DATEADD(MOD(K, 3000) DAY TO DATE '2005-01-03'), MOD(K / 1000, 4), 'N' FROM (")
         + k + QLatin1Char(')'));
    // Accounts and pending changes of type 406 go only to links whose PIS is a multiple of 100: K
    // = 0, 100, 200 and so on, 1,000 links in all.
    exec(QStringLiteral("INSERT INTO SFGTBG10_CONTA_EMPREGADO_FGTS (NU_TIPO_INSO_EMPRA, NU_INSCRICAO, NU_PIS, "
                        "NU_CATEGORIA, DT_ADMISSAO_VINCULO, NO_EMPREGADO, NU_EMPREGADO_ORBEL, "
                        "NU_SITUACAO_CONTA_EMPREGADO, NU_SITUACAO_CONTA_EMPRESA) SELECT NU_TIPO_INSO_EMPRA, "
                        "NU_INSCRICAO, NU_PIS, NU_CATEGORIA, DT_ADMISSAO_VINCULO, 'NOME NA ORBEL', 1, 0, 0 "
                        "FROM SFGTBG04_VINCULO_EMPREGATICIO WHERE MOD(NU_PIS, 100) = 0"));
    exec(QStringLiteral("INSERT INTO SFGTBG05_ALTERACAO_CADASTRAL (NU_TIPO_INSO_EMPRA, NU_INSCRICAO, NU_PIS, "
                        "NU_CATEGORIA, DT_ADMISSAO_VINCULO, NU_TIPO_ALTERACAO, IC_CONFIRMACAO, "
                        "NU_EMPREGADO_ORBEL_ALT_CDSTL) SELECT NU_TIPO_INSO_EMPRA, NU_INSCRICAO, NU_PIS, "
                        "NU_CATEGORIA, DT_ADMISSAO_VINCULO, 406, 'N', 1 FROM SFGTBG04_VINCULO_EMPREGATICIO "
                        "WHERE MOD(NU_PIS, 100) = 0"));
    db->Commit();

    arvore = std::make_unique<TArvore>(db.get());
    QElapsedTimer relogio;
    relogio.start();
    // The build time is printed but not asserted; only the model and view time below has a limit.
    ASSERT_TRUE(arvore->Carregar());
    const qint64 carga = relogio.restart();
    // One top entry, 1,000 employers, 100,000 links, plus 1,000 more, as many as the links given a
    // pending change above.
    ASSERT_EQ(arvore->Quantidade(), 1 + 1000 + 100000 + 1000);

    QTreeView tv;
    // Uniform heights let the view lay out rows without asking each row for its size.
    tv.setUniformRowHeights(true);
    tv.setHeaderHidden(true);
    tv.resize(300, 500);
    ModeloArvore modelo(arvore.get());
    tv.setModel(&modelo);
    tv.show();
    // Waits until the offscreen window is exposed; otherwise expanding and repainting would have
    // nothing to draw on.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tv));
    // Expanding all 1,000 employers and scrolling to the last row makes the view touch the whole
    // tree, not just the first screen.
    tv.expandAll();
    tv.scrollToBottom();
    QCoreApplication::processEvents();
    tv.repaint();
    // Measured from the restart after the build, so it covers making the model, attaching it,
    // expanding, scrolling and painting.
    const qint64 exibicao = relogio.elapsed();
    std::printf("tree of 100,000 links: build %lld ms, model and view %lld ms\n", carga, exibicao);
    EXPECT_LT(exibicao, 1000);
    EXPECT_EQ(modelo.rowCount(modelo.index(0, 0)), 1000);

    // Marking every link of one employer repaints rows, nothing more.
    relogio.restart();
    // The first employer under the top row by name; its children are walked by id.
    const QModelIndex primeira = modelo.index(0, 0, modelo.index(0, 0));
    for (int i = 0; i < modelo.rowCount(primeira); ++i) {
        const IdEntrada id = ModeloArvore::IdDe(modelo.index(i, 0, primeira));
        // Only link entries are given a state; any other kind of child is skipped.
        if (arvore->Buscar(id)->EhVinculo())
            arvore->DefinirEstadoTrabalhador(id, 1);
    }
    // Up to 100 state changes, each of which signals the model, must stay under two seconds.
    EXPECT_LT(relogio.elapsed(), 2000);
}

} // namespace
