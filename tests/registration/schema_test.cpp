// What a freshly created database must hold, as the rest of the program relies on it.

#include "core/formatos.h"
#include "referencia_csv.h"
#include "registration/empresa.h"
#include "registration/vinculo.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

using namespace tolv;
using namespace tolv::test;

namespace {

// Each test opens a fresh, fully created database inside its own temporary program directory, so
// no state carries between tests.
class SchemaTest : public ::testing::Test {
protected:
    void SetUp() override { db = OpenFullDatabase(home.path(QStringLiteral("VESK/BD/TOLV.FDB"))); }

    // Reads the first column of the current row as an integer; meant for single-value COUNT(*)
    // queries.
    int contar(const QString &sql) { return db->Abrir(sql)->field(0).toInt(); }

    // Looks up a column's field type code and scale in the Firebird system tables and maps the
    // code to a short kind name. Names are compared literally with the stored identifiers, so
    // callers pass them in upper case. A column that is not found gives "missing".
    QString tipoColuna(const char *tabela, const char *coluna)
    {
        const auto rs = db->Abrir(QStringLiteral(
            "SELECT F.RDB$FIELD_TYPE, COALESCE(F.RDB$FIELD_SCALE, 0) FROM RDB$RELATION_FIELDS RF "
            "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
            "WHERE RF.RDB$RELATION_NAME = '%1' AND RF.RDB$FIELD_NAME = '%2'").arg(QLatin1String(tabela), QLatin1String(coluna)));
        if (rs->rowCount() == 0)
            return QStringLiteral("missing");
        switch (rs->field(0).toInt()) {
        case 27: return QStringLiteral("double");
        case 37: return QStringLiteral("varchar");
        case 14: return QStringLiteral("char");
        case 35: return QStringLiteral("timestamp");
        case 12: return QStringLiteral("date");
        // Any other type code falls here: a negative scale means a scaled number, so scale -2
        // gives "numeric", while scale 0 gives "integer".
        default: return rs->field(1).toInt() < 0 ? QStringLiteral("numeric") : QStringLiteral("integer");
        }
    }

    // Declared before db, so it is destroyed after it: C++ destroys members in reverse order,
    // which closes the database before the directory is removed.
    TempProgramDir home;
    std::unique_ptr<TIbxUtils> db;
};

TEST_F(SchemaTest, EveryTableAndGeneratorExists)
{
    const char *tabelas[] = {
        "SFGTBG01_ABERTURA_RECOLHIMENTO", "SFGTBG02_EMPRESA", "SFGTBG03_EMPREGADO", "SFGTBG04_VINCULO_EMPREGATICIO",
        "SFGTBG05_ALTERACAO_CADASTRAL", "SFGTBG06_INFORMACAO_RESCISAO", "SFGTBG07_COMPLEMENTO_SALDO",
        "SFGTBG08_GUIA_TOTALIZADORA", "SFGTBG09_GUIA_INDIVIDUAL", "SFGTBG10_CONTA_EMPREGADO_FGTS",
        "SFGTBG13_PROTOCOLO", "SFGTBG14_OCORRENCIA_GUIA", "SFGTBG15_ENVIO_EMPRESA", "SFGTBG16_ENVIO_EMPREGADO",
        "SFGTBG18_INCONSISTENCIA_ARQUIVO", "SFGTBG19_RESPONSAVEL_HMLGO", "SFGTBG20_EMPRESA_HMLGO",
        "SFGTBG21_EMPREGADO_HMLGO", "SFGTBT01_FPAS", "SFGTBT02_TIPO_OPCAO_SIMPLES", "SFGTBT03_ATIVIDADE_CNAE_NIVEL_5",
        "SFGTBT04_CATEGORIA_EMPREGADO", "SFGTBT05_OCUPACAO_NIVEL_4", "SFGTBT06_MOTIVO_SAQUE",
        "SFGTBT07_TIPO_MOVIMENTACAO", "SFGTBT08_UNIDADE_FEDERACAO", "SFGTBT09_TIPO_GRAU_INSTRUCAO",
        "SFGTBT12_TIPO_ARQUIVO", "SFGTBT13_MENSAGEM_SISTEMA", "SFGTBT14_ALIQUOTA_CALCULO_DPSTO", "SFGTBT15_DIA_UTIL",
        "SFGTBT16_INDICE_GUIA_RESCISORIA", "SFGTBT17_INDICE_SIMPLIFICADO", "SFGTBT18_INDICE_PRORATA",
        "SFGTBT19_TPO_STCO_CONTA_EMPRESA", "SFGTBT22_PARAMETRO_SISTEMA", "SFGTBT23_SAQUE_MVMNO_CATEGORIA",
    };
    // Each name must appear exactly once among the relations; the generators are checked the same
    // way below.
    for (const char *t : tabelas)
        EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = '%1'")
                             .arg(QLatin1String(t))), 1) << t;
    for (const char *g : {"GEN_SFGTBG18_ARQUIVO_ID", "S_SFGTBG19_RESPONSAVEL_HMLGO"})
        EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = '%1'")
                             .arg(QLatin1String(g))), 1) << g;
}

TEST_F(SchemaTest, DependentRowsFollowTheirParent)
{
    // A null del skips the delete-rule check for that pair.
    struct Case { const char *tabela; const char *pai; const char *update; const char *del; };
    const Case cases[] = {
        {"SFGTBG14_OCORRENCIA_GUIA", "SFGTBG13_PROTOCOLO", "CASCADE", "CASCADE"},
        {"SFGTBG15_ENVIO_EMPRESA", "SFGTBG13_PROTOCOLO", "CASCADE", "CASCADE"},
        {"SFGTBG16_ENVIO_EMPREGADO", "SFGTBG13_PROTOCOLO", "CASCADE", "CASCADE"},
        {"SFGTBG09_GUIA_INDIVIDUAL", "SFGTBG08_GUIA_TOTALIZADORA", "CASCADE", nullptr},
        {"SFGTBG20_EMPRESA_HMLGO", "SFGTBG19_RESPONSAVEL_HMLGO", "CASCADE", "CASCADE"},
        {"SFGTBG21_EMPREGADO_HMLGO", "SFGTBG20_EMPRESA_HMLGO", "CASCADE", "CASCADE"},
    };
    for (const Case &c : cases) {
        // Joins the child's constraint through RDB$REF_CONSTRAINTS to the parent's primary or
        // unique constraint. TRIM is needed because the system columns are fixed-width CHAR and
        // come back padded.
        const auto rs = db->Abrir(QStringLiteral(
            "SELECT TRIM(RF.RDB$UPDATE_RULE), TRIM(RF.RDB$DELETE_RULE) FROM RDB$RELATION_CONSTRAINTS RC "
            "JOIN RDB$REF_CONSTRAINTS RF ON RF.RDB$CONSTRAINT_NAME = RC.RDB$CONSTRAINT_NAME "
            "JOIN RDB$RELATION_CONSTRAINTS PK ON PK.RDB$CONSTRAINT_NAME = RF.RDB$CONST_NAME_UQ "
            "WHERE RC.RDB$RELATION_NAME = '%1' AND PK.RDB$RELATION_NAME = '%2'")
                                      .arg(QLatin1String(c.tabela), QLatin1String(c.pai)));
        // Exactly one foreign key must join each child to its parent.
        ASSERT_EQ(rs->rowCount(), 1) << c.tabela;
        EXPECT_EQ(rs->field(0).toString(), QLatin1String(c.update)) << c.tabela;
        if (c.del)
            EXPECT_EQ(rs->field(1).toString(), QLatin1String(c.del)) << c.tabela;
    }
}

TEST_F(SchemaTest, EmployersDifferByInscriptionType)
{
    // The same number is inserted twice with types 1 and 2. Both succeed only if the type is part
    // of the key.
    db->Executar(QStringLiteral("INSERT INTO SFGTBG02_EMPRESA (NU_TIPO_INSO_EMPRA, NU_INSCRICAO) VALUES (1, 123456789012)"));
    db->Executar(QStringLiteral("INSERT INTO SFGTBG02_EMPRESA (NU_TIPO_INSO_EMPRA, NU_INSCRICAO) VALUES (2, 123456789012)"));
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM SFGTBG02_EMPRESA")), 2);
}

TEST_F(SchemaTest, ColumnKindsTheRulesDependOn)
{
    struct Case { const char *tabela; const char *coluna; const char *tipo; };
    const Case cases[] = {
        {"SFGTBT16_INDICE_GUIA_RESCISORIA", "VR_INDICE", "double"},
        {"SFGTBT16_INDICE_GUIA_RESCISORIA", "VR_INDICE_MULTA_RESCISORIA", "double"},
        {"SFGTBT18_INDICE_PRORATA", "IN_ATRASO_MES", "double"},
        {"SFGTBG18_INCONSISTENCIA_ARQUIVO", "NU_INSCRICAO_EMPRESA", "varchar"},
        {"SFGTBG18_INCONSISTENCIA_ARQUIVO", "CO_PIS_INCONSISTENCIA", "varchar"},
        {"SFGTBG18_INCONSISTENCIA_ARQUIVO", "CO_CATEGORIA_INCONSISTENCIA", "varchar"},
        {"SFGTBT04_CATEGORIA_EMPREGADO", "IC_CTPS", "varchar"},
        {"SFGTBG06_INFORMACAO_RESCISAO", "VR_SALDO_RESCISORIO", "numeric"},
        {"SFGTBG13_PROTOCOLO", "DT_ENVIO_PROTOCOLO", "timestamp"},
        {"SFGTBG21_EMPREGADO_HMLGO", "CO_HOMOLOGACAO_ORBEL", "char"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(tipoColuna(c.tabela, c.coluna), QLatin1String(c.tipo)) << c.tabela << "." << c.coluna;
    // backup and restore copy rows column by column: no BLOB anywhere in the user tables
    EXPECT_EQ(contar(QStringLiteral(
                  "SELECT COUNT(*) FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                  "WHERE RF.RDB$RELATION_NAME STARTING WITH 'SFGTB' AND (F.RDB$FIELD_TYPE = 261 OR F.RDB$COMPUTED_BLR IS NOT NULL)")),
              0);
}

TEST_F(SchemaTest, ReferenceTablesAreFilledAndIndexTablesEmpty)
{
    for (const char *t : {"SFGTBT01_FPAS", "SFGTBT02_TIPO_OPCAO_SIMPLES", "SFGTBT03_ATIVIDADE_CNAE_NIVEL_5",
                          "SFGTBT04_CATEGORIA_EMPREGADO", "SFGTBT05_OCUPACAO_NIVEL_4", "SFGTBT06_MOTIVO_SAQUE",
                          "SFGTBT07_TIPO_MOVIMENTACAO", "SFGTBT09_TIPO_GRAU_INSTRUCAO", "SFGTBT12_TIPO_ARQUIVO",
                          "SFGTBT13_MENSAGEM_SISTEMA", "SFGTBT14_ALIQUOTA_CALCULO_DPSTO",
                          "SFGTBT19_TPO_STCO_CONTA_EMPRESA", "SFGTBT23_SAQUE_MVMNO_CATEGORIA"})
        EXPECT_GT(contar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(t))), 0) << t;
    // The federation units table must hold exactly 27 rows.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM SFGTBT08_UNIDADE_FEDERACAO")), 27);
    // All seven listed movement codes must be present.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM SFGTBT07_TIPO_MOVIMENTACAO WHERE CO_MOVIMENTACAO IN "
                                    "('I1','I2','I3','I4','I5','I6','L')")), 7);
    // These tables must start empty.
    for (const char *t : {"SFGTBT15_DIA_UTIL", "SFGTBT16_INDICE_GUIA_RESCISORIA", "SFGTBT17_INDICE_SIMPLIFICADO",
                          "SFGTBT18_INDICE_PRORATA"})
        EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(t))), 0) << t;
    // The stored system version is compared verbatim.
    EXPECT_EQ(VersaoSistema(true, db.get()), QStringLiteral("2.0.8  - 13/12/2026"));
    // The descriptions of file kinds 6 and 7 are read in NU_ARQUIVO order; next() moves to the
    // second row.
    const auto kinds = db->Abrir(QStringLiteral("SELECT DE_ARQUIVO FROM SFGTBT12_TIPO_ARQUIVO WHERE NU_ARQUIVO IN (6, 7) ORDER BY NU_ARQUIVO"));
    ASSERT_EQ(kinds->rowCount(), 2);
    EXPECT_EQ(kinds->field(0).toString(), QStringLiteral("Solicitação de Reenvio de Arquivo Processado na ORBEL"));
    kinds->next();
    EXPECT_EQ(kinds->field(0).toString(), QStringLiteral("Solicitação de Saldo Rescisório"));
}

// Every subclass and family of the official tables, with its official title, and
// the dropped families kept for stored data; nothing else.
TEST_F(SchemaTest, ReferenceTablesHoldTheWholeOfficialClassifications)
{
    // One classification: its CSV file, the CSV column holding the title, the official row count,
    // and a query returning code and title from the database.
    struct Caso {
        const char *csv;
        int colunaDescricao;
        int linhasOficiais;
        const char *consulta;
    };
    const Caso casos[] = {
        {"cnae_subclasses.csv", 2, 1332,
         "SELECT LPAD(CAST(NU_IBGE AS VARCHAR(7)), 7, '0'), DE_ATIVIDADE_CNAE FROM SFGTBT03_ATIVIDADE_CNAE_NIVEL_5"},
        {"cbo_familias.csv", 2, 627, "SELECT CO_CBO, DE_OCUPACAO FROM SFGTBT05_OCUPACAO_NIVEL_4"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.csv);
        // TabelaReferencia maps each code to its title. The size check below guards the CSV itself
        // before the database is compared with it.
        QMap<QString, QString> esperado = TabelaReferencia(c.csv, c.colunaDescricao);
        ASSERT_EQ(esperado.size(), c.linhasOficiais);
        if (QLatin1String(c.csv) == QLatin1String("cbo_familias.csv")) {
            const auto mantidas = TabelaReferencia("cbo_familias_mantidas.csv", 2);
            ASSERT_TRUE(mantidas.contains(QStringLiteral("003723")));
            // The kept families are merged into the expected map. The ASSERT just before makes
            // sure the one checked by the rules test is among them.
            esperado.insert(mantidas);
        }
        QMap<QString, QString> banco;
        const auto rs = db->Abrir(QLatin1String(c.consulta));
        // Codes are trimmed so padding in a fixed-width column cannot spoil key matching.
        for (rs->first(); !rs->eof(); rs->next())
            banco.insert(rs->field(0).toString().trimmed(), rs->field(1).toString());
        // Equal sizes plus every expected key present with its title means the table holds those
        // rows and nothing else.
        EXPECT_EQ(banco.size(), esperado.size());
        for (auto it = esperado.begin(); it != esperado.end(); ++it)
            EXPECT_EQ(banco.value(it.key(), QStringLiteral("<missing>")), it.value()) << it.key().toStdString();
    }
}

TEST_F(SchemaTest, RulesAcceptTheCodesOfTheWholeClassifications)
{
    struct Cnae { const char *codigo; const char *mensagem; };
    const Cnae cnaes[] = {
        {"0112101", ""},      // cotton: refused while the table was a selection
        {"8720499", ""},      // the longest official title
        {"9700500", ""},      // domestic services
        {"9900800", ""},      // added from the published list
        {"1234567", "0140"},  // not a subclass
    };
    for (const Cnae &c : cnaes) {
        TEmpresa e(db.get());
        e.Cnae = QLatin1String(c.codigo);
        // An empty expected code means the code must be accepted; otherwise ValidarCnae refuses it
        // and leaves that code in CodigoMensagem.
        EXPECT_EQ(e.ValidarCnae(), *c.mensagem == '\0') << c.codigo;
        EXPECT_EQ(e.CodigoMensagem, QLatin1String(c.mensagem)) << c.codigo;
    }
    struct Cbo { const char *codigo; const char *mensagem; };
    const Cbo cbos[] = {
        {"000101", ""},       // armed forces, left out of the old selection
        {"002140", ""},       // a family of a later release
        {"008423", ""},       // listed by the family table without occupations yet
        {"003723", ""},       // dropped by the newest release, kept
        {"009999", "0337"},   // not a family
    };
    for (const Cbo &c : cbos) {
        TVinculo v(db.get());
        // Category 1 is set before ValidarCbo, so the check runs for an ordinary employee link.
        v.NU_CATEGORIA = 1;
        v.CO_CBO = QLatin1String(c.codigo);
        EXPECT_EQ(v.ValidarCbo(), *c.mensagem == '\0') << c.codigo;
        EXPECT_EQ(v.CodigoMensagem, QLatin1String(c.mensagem)) << c.codigo;
    }
}

} // namespace
