/*
 * Checks AtualizarVersaoBanco, which steps a database from its stored version up through a fixed
 * list of upgrade steps and reports the steps it applied, the failures, and the version it ended
 * on. Each test opens a fresh full database in a temporary program directory and rewinds it:
 * voltarPara only changes the stored version and a few occupation rows, while comoVersao205 also
 * rebuilds the older reference tables and balance-table key. A failing step is rolled back whole,
 * leaves the version it started from and stops the run, so the next call retries it. The remaining
 * tests compare reference rows, constraints and indexes after an upgrade.
 */
#include "core/atualizacao_versao.h"
#include "core/formatos.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

using namespace tolv;
using namespace tolv::test;

namespace {

// The seven occupation codes that running the 2.0.5 step puts in place; every upgrade test expects
// all of them afterwards.
const QStringList kNovas205 = {
    QStringLiteral("001115"), QStringLiteral("002212"), QStringLiteral("002239"), QStringLiteral("005135"),
    QStringLiteral("005136"), QStringLiteral("005143"), QStringLiteral("005153"),
};

class AtualizacaoTest : public ::testing::Test {
protected:
    // Each test gets its own database file inside the temporary program directory.
    void SetUp() override { db = OpenFullDatabase(home.path(QStringLiteral("VESK/BD/TOLV.FDB"))); }

    // Makes the fresh database look like one of an older version: the rows the
    // later steps add are not there yet.
    void voltarPara(const QString &versao, bool manterOcupacoes = false)
    {
        db->Executar(QStringLiteral("UPDATE SFGTBT22_PARAMETRO_SISTEMA SET CO_VERSAO_SISTEMA = '%1'").arg(versao));
        // When the 2.0.5 step will not run, its codes must stay, since nothing else would put them
        // back.
        if (!manterOcupacoes) {
            db->Executar(QStringLiteral("DELETE FROM SFGTBT05_OCUPACAO_NIVEL_4 WHERE CO_CBO IN ('%1')")
                             .arg(kNovas205.join(QStringLiteral("','"))));
            // An outdated title for 002238, so that a later step resetting it to the official one
            // can be observed.
            db->Executar(QStringLiteral("UPDATE SFGTBT05_OCUPACAO_NIVEL_4 SET DE_OCUPACAO = 'Fonoaudiólogos antigos' "
                                        "WHERE CO_CBO = '002238'"));
        }
    }

    // Both helpers read the first column of the first row of the query.
    int contar(const QString &sql) { return db->Abrir(sql)->field(0).toInt(); }
    QString texto(const QString &sql) { return db->Abrir(sql)->field(0).toString(); }

    // A 2.0.5 database: the CNAE and CBO selections of that release (here: the
    // codes below 5000000 and 005000) plus codes of releases before it, the
    // balance table keyed on link and account, no CNAE titles.
    void comoVersao205()
    {
        db->Executar(QStringLiteral("UPDATE SFGTBT22_PARAMETRO_SISTEMA SET CO_VERSAO_SISTEMA = '2.0.5'"));
        // Drops the CNAE title column so that the upgrade has to add it back and fill it.
        db->Executar(QStringLiteral("ALTER TABLE SFGTBT03_ATIVIDADE_CNAE_NIVEL_5 DROP DE_ATIVIDADE_CNAE"));
        db->Executar(QStringLiteral("DELETE FROM SFGTBT03_ATIVIDADE_CNAE_NIVEL_5 WHERE NU_IBGE >= 5000000"));
        // A code outside the official list, which the upgrade must keep.
        db->Executar(QStringLiteral("INSERT INTO SFGTBT03_ATIVIDADE_CNAE_NIVEL_5 (NU_IBGE) VALUES (9999901)"));
        db->Executar(QStringLiteral("DELETE FROM SFGTBT05_OCUPACAO_NIVEL_4 WHERE CO_CBO >= '005000'"));
        // Another code not in the reference data, which the upgrade must also keep along with its
        // own title.
        db->Executar(QStringLiteral("INSERT INTO SFGTBT05_OCUPACAO_NIVEL_4 VALUES ('002231', 'Medicos')"));
        db->Executar(QStringLiteral("UPDATE SFGTBT05_OCUPACAO_NIVEL_4 SET DE_OCUPACAO = 'Fonoaudiologos' WHERE CO_CBO = '002238'"));
        // Swaps the non-unique index on the balance table for a primary key over the link and
        // account columns, which the upgrade must undo.
        db->Executar(QStringLiteral("DROP INDEX IX_SFGTBG10_VINCULO"));
        db->Executar(QStringLiteral("ALTER TABLE SFGTBG10_CONTA_EMPREGADO_FGTS ADD CONSTRAINT PK_SFGTBG10 PRIMARY KEY "
                                    "(NU_TIPO_INSO_EMPRA, NU_INSCRICAO, NU_PIS, NU_CATEGORIA, DT_ADMISSAO_VINCULO, "
                                    "NU_EMPREGADO_ORBEL)"));
    }

    // `conta` is stored as NU_EMPREGADO_ORBEL, and every other key column is the same link. Two
    // calls with the same `conta` therefore clash under the older primary key but not after the
    // upgrade.
    void linhaSaldo(qint64 conta, const char *saldo)
    {
        db->Executar(QStringLiteral("INSERT INTO SFGTBG10_CONTA_EMPREGADO_FGTS (NU_TIPO_INSO_EMPRA, NU_INSCRICAO, NU_PIS, "
                                    "NU_CATEGORIA, DT_ADMISSAO_VINCULO, NU_EMPREGADO_ORBEL, NU_SITUACAO_CONTA_EMPREGADO, "
                                    "NU_SITUACAO_PIS, VR_SALDO_RESCISORIO) VALUES (1, 11222333000181, 12034567899, 1, "
                                    "'2010-01-04', ")
                     + QString::number(conta) + QStringLiteral(", 0, 1, ") + QLatin1String(saldo) + QLatin1Char(')'));
    }

    int ocupacoesNovas()
    {
        return db->Abrir(QStringLiteral("SELECT COUNT(*) FROM SFGTBT05_OCUPACAO_NIVEL_4 WHERE CO_CBO IN ('%1')")
                             .arg(kNovas205.join(QStringLiteral("','"))))
            ->field(0).toInt();
    }

    QString descricao2238()
    {
        return db->Abrir(QStringLiteral("SELECT DE_OCUPACAO FROM SFGTBT05_OCUPACAO_NIVEL_4 WHERE CO_CBO = '002238'"))
            ->field(0).toString();
    }

    // name -> "UPDATE_RULE/DELETE_RULE" for the four constraints of the approval tables
    QMap<QString, QString> chavesHmlgo()
    {
        const auto rs = db->Abrir(QStringLiteral(
            "SELECT TRIM(RC.RDB$CONSTRAINT_NAME) AS NOME, TRIM(COALESCE(RF.RDB$UPDATE_RULE, '')) AS UPD, "
            "TRIM(COALESCE(RF.RDB$DELETE_RULE, '')) AS DEL FROM RDB$RELATION_CONSTRAINTS RC "
            "LEFT JOIN RDB$REF_CONSTRAINTS RF ON RF.RDB$CONSTRAINT_NAME = RC.RDB$CONSTRAINT_NAME "
            "WHERE RC.RDB$RELATION_NAME IN ('SFGTBG20_EMPRESA_HMLGO', 'SFGTBG21_EMPREGADO_HMLGO') "
            "AND RC.RDB$CONSTRAINT_TYPE IN ('PRIMARY KEY', 'FOREIGN KEY')"));
        QMap<QString, QString> out;
        for (rs->first(); !rs->eof(); rs->next())
            out.insert(rs->field(QStringLiteral("NOME")).toString(),
                       rs->field(QStringLiteral("UPD")).toString() + QLatin1Char('/') + rs->field(QStringLiteral("DEL")).toString());
        return out;
    }

    const QMap<QString, QString> kChavesEsperadas = {
        {QStringLiteral("PK_SFGTBG20_EMPRESA_HMLGO"), QStringLiteral("/")},
        {QStringLiteral("FK_SFGTBG20_FK_SFGTBG_SFGTBG19"), QStringLiteral("CASCADE/CASCADE")},
        {QStringLiteral("PK_SFGTBG21_EMPREGADO_HMLGO"), QStringLiteral("/")},
        {QStringLiteral("FK_SFGTBG21_FK_SFGTBG_SFGTBG20"), QStringLiteral("CASCADE/CASCADE")},
    };

    // Declared before `db`, so the database object is destroyed before the directory holding its
    // file.
    TempProgramDir home;
    std::unique_ptr<TIbxUtils> db;
};

TEST_F(AtualizacaoTest, EachStartingVersionRunsExactlyItsSteps)
{
    struct Case {
        const char *inicial;
        QStringList passos;
        const char *final;
    };
    // 2.0.0 and 2.0.1 run the same six steps, 2.0.4 starts at 2.0.5, and a database at 2.0.8 or
    // older than 2.0.0 runs nothing.
    const Case cases[] = {
        {"2.0.0", {"2.0.2", "2.0.3", "2.0.5", "2.0.6", "2.0.7", "2.0.8"}, "2.0.8"},
        {"2.0.1", {"2.0.2", "2.0.3", "2.0.5", "2.0.6", "2.0.7", "2.0.8"}, "2.0.8"},
        {"2.0.2", {"2.0.3", "2.0.5", "2.0.6", "2.0.7", "2.0.8"}, "2.0.8"},
        {"2.0.4", {"2.0.5", "2.0.6", "2.0.7", "2.0.8"}, "2.0.8"},
        {"2.0.5", {"2.0.6", "2.0.7", "2.0.8"}, "2.0.8"},
        {"2.0.6", {"2.0.7", "2.0.8"}, "2.0.8"},
        {"2.0.7", {"2.0.8"}, "2.0.8"},
        {"2.0.8", {}, "2.0.8"},
        {"1.9.9", {}, "1.9.9"},  // older than any step: left alone
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.inicial);
        // The occupations are kept in place only when the step that adds them is not in this
        // case's list.
        const bool ranStep3 = c.passos.contains(QStringLiteral("2.0.5"));
        voltarPara(QString::fromLatin1(c.inicial), /*manterOcupacoes=*/!ranStep3);
        const auto r = AtualizarVersaoBanco(*db);
        // The failure texts are printed when the check fails.
        EXPECT_TRUE(r.falhas.isEmpty()) << r.falhas.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(r.passosAplicados, c.passos);
        EXPECT_EQ(r.versaoFinal, QString::fromLatin1(c.final));
        // The seven codes are present either way: kept by voltarPara, or restored by the 2.0.5
        // step.
        EXPECT_EQ(ocupacoesNovas(), 7);
        EXPECT_EQ(chavesHmlgo(), kChavesEsperadas);
        // the official title, from the reference step that always follows the rename
        if (ranStep3)
            EXPECT_EQ(descricao2238(), QStringLiteral("Fonoaudiólogos"));
        db->Executar(QStringLiteral("UPDATE SFGTBT22_PARAMETRO_SISTEMA SET CO_VERSAO_SISTEMA = '2.0.8'"));
    }
}

TEST_F(AtualizacaoTest, SecondRunChangesNothing)
{
    voltarPara(QStringLiteral("2.0.0"));
    // A full run from 2.0.0 applies six steps; a second call finds nothing left to apply and
    // reports no failures.
    EXPECT_EQ(AtualizarVersaoBanco(*db).passosAplicados.size(), 6);
    const auto again = AtualizarVersaoBanco(*db);
    EXPECT_TRUE(again.passosAplicados.isEmpty());
    EXPECT_TRUE(again.falhas.isEmpty());
    // The formatted version string carries the final version followed by a release date.
    EXPECT_EQ(VersaoSistema(true, db.get()), QStringLiteral("2.0.8  - 13/12/2026"));
}

TEST_F(AtualizacaoTest, DuplicateOccupationRollsTheWholeLastStepBack)
{
    voltarPara(QStringLiteral("2.0.4"));
    // Inserts one of the codes ahead of time, so the 2.0.5 step fails on its duplicate.
    db->Executar(QStringLiteral("INSERT INTO SFGTBT05_OCUPACAO_NIVEL_4 VALUES ('002212', 'Biomedicos')"));
    const auto r = AtualizarVersaoBanco(*db);
    ASSERT_EQ(r.falhas.size(), 1);
    // The failed step was the first one, so the version stays where it started and the run stops
    // there.
    EXPECT_EQ(r.versaoFinal, QStringLiteral("2.0.4"));   // retried at the next start
    // The title change is undone along with the inserts: only the pre-inserted code remains, and
    // no transaction is left open.
    EXPECT_EQ(descricao2238(), QStringLiteral("Fonoaudiólogos antigos"));
    EXPECT_EQ(ocupacoesNovas(), 1);
    EXPECT_FALSE(db->EmTransacao());
}

TEST_F(AtualizacaoTest, MissingConstraintDoesNotStopTheFirstStep)
{
    voltarPara(QStringLiteral("2.0.0"));
    // The first step reshapes these constraints; it must recreate the foreign key even when that
    // key is already gone.
    db->Executar(QStringLiteral("ALTER TABLE SFGTBG21_EMPREGADO_HMLGO DROP CONSTRAINT FK_SFGTBG21_FK_SFGTBG_SFGTBG20"));
    const auto r = AtualizarVersaoBanco(*db);
    EXPECT_TRUE(r.falhas.isEmpty()) << r.falhas.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(r.versaoFinal, QStringLiteral("2.0.8"));
    EXPECT_EQ(chavesHmlgo(), kChavesEsperadas);
}

TEST_F(AtualizacaoTest, FailedStructuralStepKeepsItsOldVersionAndIsRetried)
{
    voltarPara(QStringLiteral("2.0.0"));
    // duplicate lines make the primary key of the employer lines impossible to add back
    db->Executar(QStringLiteral("ALTER TABLE SFGTBG21_EMPREGADO_HMLGO DROP CONSTRAINT FK_SFGTBG21_FK_SFGTBG_SFGTBG20"));
    // With its primary key dropped, the table accepts two identical lines under one parent row,
    // and re-adding the key then fails.
    db->Executar(QStringLiteral("ALTER TABLE SFGTBG20_EMPRESA_HMLGO DROP CONSTRAINT PK_SFGTBG20_EMPRESA_HMLGO"));
    db->Executar(QStringLiteral("INSERT INTO SFGTBG19_RESPONSAVEL_HMLGO (NU_IDENTIFICADOR_ARQUIVO) VALUES ('1')"));
    db->Executar(QStringLiteral("INSERT INTO SFGTBG20_EMPRESA_HMLGO (NU_IDENTIFICADOR_ARQUIVO, NU_LINHA_ARQUIVO_EMPRESA) VALUES ('1', 1)"));
    db->Executar(QStringLiteral("INSERT INTO SFGTBG20_EMPRESA_HMLGO (NU_IDENTIFICADOR_ARQUIVO, NU_LINHA_ARQUIVO_EMPRESA) VALUES ('1', 1)"));

    const auto failed = AtualizarVersaoBanco(*db);
    EXPECT_EQ(failed.falhas.size(), 1);
    // The failed step leaves the version at 2.0.0 and the run stops there.
    EXPECT_EQ(failed.versaoFinal, QStringLiteral("2.0.0"));

    // Once the duplicates are gone, the same call applies every step.
    db->Executar(QStringLiteral("DELETE FROM SFGTBG20_EMPRESA_HMLGO"));
    const auto retried = AtualizarVersaoBanco(*db);
    EXPECT_TRUE(retried.falhas.isEmpty()) << retried.falhas.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(retried.versaoFinal, QStringLiteral("2.0.8"));
    EXPECT_EQ(chavesHmlgo(), kChavesEsperadas);
}

TEST_F(AtualizacaoTest, OlderDatabaseGainsTheOfficialCodesAndKeepsItsOwn)
{
    comoVersao205();
    const auto r = AtualizarVersaoBanco(*db);
    EXPECT_TRUE(r.falhas.isEmpty()) << r.falhas.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(r.passosAplicados,
              QStringList({QStringLiteral("2.0.6"), QStringLiteral("2.0.7"), QStringLiteral("2.0.8")}));
    // every official code, and the older codes stored data may still carry
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM SFGTBT03_ATIVIDADE_CNAE_NIVEL_5")), 1332 + 1);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM SFGTBT03_ATIVIDADE_CNAE_NIVEL_5 WHERE NU_IBGE = 9999901")), 1);
    // The official occupation list plus two codes kept from the older database.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM SFGTBT05_OCUPACAO_NIVEL_4")), 627 + 2);
    EXPECT_EQ(texto(QStringLiteral("SELECT DE_OCUPACAO FROM SFGTBT05_OCUPACAO_NIVEL_4 WHERE CO_CBO = '002231'")),
              QStringLiteral("Medicos"));
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM SFGTBT05_OCUPACAO_NIVEL_4 WHERE CO_CBO = '003723'")), 1);
    // known codes take the official titles
    EXPECT_EQ(descricao2238(), QStringLiteral("Fonoaudiólogos"));
    // The CNAE title column that comoVersao205 dropped is back and holds the official titles.
    EXPECT_EQ(texto(QStringLiteral("SELECT DE_ATIVIDADE_CNAE FROM SFGTBT03_ATIVIDADE_CNAE_NIVEL_5 WHERE NU_IBGE = 6920601")),
              QStringLiteral("Atividades de contabilidade"));
}

TEST_F(AtualizacaoTest, BalanceLinesLoseTheirUniqueKeyAndStay)
{
    comoVersao205();
    linhaSaldo(0, "10.00");
    linhaSaldo(7, "20.00");
    const auto r = AtualizarVersaoBanco(*db);
    EXPECT_TRUE(r.falhas.isEmpty()) << r.falhas.join(QLatin1Char('\n')).toStdString();
    // No primary or unique key is left on the balance table, but the plain link index is
    // recreated.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_CONSTRAINTS WHERE RDB$RELATION_NAME = "
                                    "'SFGTBG10_CONTA_EMPREGADO_FGTS' AND RDB$CONSTRAINT_TYPE IN ('PRIMARY KEY', 'UNIQUE')")),
              0);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IX_SFGTBG10_VINCULO'")), 1);
    // Both balance lines survive the key change: 10.00 + 20.00 = 30.00.
    EXPECT_EQ(texto(QStringLiteral("SELECT CAST(SUM(VR_SALDO_RESCISORIO) AS VARCHAR(20)) FROM SFGTBG10_CONTA_EMPREGADO_FGTS")),
              QStringLiteral("30.00"));
    // Without the key, a second line with the same link and account is now accepted.
    linhaSaldo(0, "5.00");  // a second line without an account for the same link
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM SFGTBG10_CONTA_EMPREGADO_FGTS WHERE NU_EMPREGADO_ORBEL = 0")), 2);
}

TEST_F(AtualizacaoTest, LookupsByPisHaveTheirIndexesOnFreshAndUpgradedDatabases)
{
    // index -> table, with NU_PIS as its only column
    const std::pair<const char *, const char *> indices[] = {
        {"IX_SFGTBG04_PIS", "SFGTBG04_VINCULO_EMPREGATICIO"},
        {"IX_SFGTBG10_PIS", "SFGTBG10_CONTA_EMPREGADO_FGTS"},
    };
    // True when the named index exists on that table and has NU_PIS as its only column.
    const auto temIndice = [&](const char *nome, const char *tabela) {
        return contar(QStringLiteral("SELECT COUNT(*) FROM RDB$INDICES I JOIN RDB$INDEX_SEGMENTS S "
                                     "ON S.RDB$INDEX_NAME = I.RDB$INDEX_NAME WHERE I.RDB$INDEX_NAME = '%1' "
                                     "AND I.RDB$RELATION_NAME = '%2' AND TRIM(S.RDB$FIELD_NAME) = 'NU_PIS' "
                                     "AND I.RDB$SEGMENT_COUNT = 1")
                          .arg(QLatin1String(nome), QLatin1String(tabela)))
            == 1;
    };
    for (const auto &[nome, tabela] : indices)
        EXPECT_TRUE(temIndice(nome, tabela)) << "fresh database: " << nome;

    // a 2.0.7 database, with rows, lacks them
    linhaSaldo(0, "10.00");
    for (const auto &[nome, tabela] : indices)
        db->Executar(QStringLiteral("DROP INDEX %1").arg(QLatin1String(nome)));
    db->Executar(QStringLiteral("UPDATE SFGTBT22_PARAMETRO_SISTEMA SET CO_VERSAO_SISTEMA = '2.0.7'"));
    const auto r = AtualizarVersaoBanco(*db);
    EXPECT_TRUE(r.falhas.isEmpty()) << r.falhas.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(r.passosAplicados, QStringList({QStringLiteral("2.0.8")}));
    EXPECT_EQ(r.versaoFinal, QStringLiteral("2.0.8"));
    for (const auto &[nome, tabela] : indices)
        EXPECT_TRUE(temIndice(nome, tabela)) << "upgraded database: " << nome;
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM SFGTBG10_CONTA_EMPREGADO_FGTS")), 1);
}

TEST_F(AtualizacaoTest, FailedReferenceStepLeavesNothingAndIsRetried)
{
    comoVersao205();
    // a table that refuses some of the rows: the step stops part-way
    db->Executar(QStringLiteral("ALTER TABLE SFGTBT05_OCUPACAO_NIVEL_4 ADD CONSTRAINT CK_TESTE CHECK (CO_CBO < '009000')"));
    const auto failed = AtualizarVersaoBanco(*db);
    // Only 2.0.6 is applied and the version stays at 2.0.6, so 2.0.7 is retried on the next call.
    EXPECT_EQ(failed.passosAplicados, QStringList({QStringLiteral("2.0.6")}));
    EXPECT_EQ(failed.falhas.size(), 1);
    EXPECT_EQ(failed.versaoFinal, QStringLiteral("2.0.6"));
    // The CNAE rows inserted by the failed step are rolled back too: only the kept extra code lies
    // above 5000000, and the old occupation title remains.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM SFGTBT03_ATIVIDADE_CNAE_NIVEL_5 WHERE NU_IBGE >= 5000000")), 1);
    EXPECT_EQ(descricao2238(), QStringLiteral("Fonoaudiologos"));
    EXPECT_FALSE(db->EmTransacao());

    db->Executar(QStringLiteral("ALTER TABLE SFGTBT05_OCUPACAO_NIVEL_4 DROP CONSTRAINT CK_TESTE"));
    // With the check removed, the retry finishes with the full CNAE list plus the kept code.
    const auto retried = AtualizarVersaoBanco(*db);
    EXPECT_TRUE(retried.falhas.isEmpty()) << retried.falhas.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(retried.versaoFinal, QStringLiteral("2.0.8"));
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM SFGTBT03_ATIVIDADE_CNAE_NIVEL_5")), 1332 + 1);
}

} // namespace
