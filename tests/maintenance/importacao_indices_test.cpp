// The index import against a real database: a good package replaces the four
// tables, closes the movement and recomputes the open links' complement deposits;
// every broken package is refused with nothing changed and nothing left behind.

#include "registration/cadastro_fixture.h"

#include "calculation/datas_indices.h"
#include "core/configuracao.h"
#include "core/jobs/executor_tarefa.h"
#include "maintenance/gerador_pacote_indices.h"
#include "maintenance/importacao_indices.h"
#include "maintenance/pacote_indices.h"
#include "maintenance/tarefa_importacao_indices.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <cstdlib>
#include <ctime>
#include <zip.h>

using namespace tolv;
using namespace tolv::test;

namespace {

// The edital already imported by SetUp and the one each good package brings.
const Date kEditalAntigo = Date::fromYmd(2018, 2, 1);
const Date kEditalNovo = Date::fromYmd(2018, 3, 1);
// The time stamped into generated packages and given to their entries as file times.
const QDateTime kQuando(QDate(2018, 3, 2), QTime(19, 59, 40));

// Small tables: one year of business days and one month of guide due dates.
ComandosPacoteIndices Tabelas(Date edital) { return TabelasSinteticas(edital.year() - 1, edital.year(), edital, 1); }

// pasta is the working folder the import extracts into, and pacote is the zip each test writes
// before importing.
class ImportacaoIndicesTest : public CadastroTest {
protected:
    QString pasta = home.path(QStringLiteral("VESK/TEMP"));
    QString pacote = home.path(QStringLiteral("IND_TOLV.zip"));

    // The baseline indices are loaded through the same import, so the refusals are compared
    // against a state the import itself wrote. A movement is then opened, and three links are
    // created in states 0, 2 and 1, each holding a deposit of 1 for 01/2017 so that any
    // recomputation is visible.
    void SetUp() override
    {
        // the indices in force before the import, loaded the same way
        gerar(Tabelas(kEditalAntigo));
        ASSERT_TRUE(importar().Sucesso());
        empregador(1, kCnpj);
        exec(QStringLiteral("INSERT INTO SFGTBG01_ABERTURA_RECOLHIMENTO (NU_TIPO_INSO_EMPRA, NU_INSCRICAO, DT_PAGAMENTO) "
                            "VALUES (1, %1, '2018-03-12')").arg(kCnpj));
        trabalhador(kPis);
        trabalhador(kPis2);
        trabalhador(kPis3);
        vinculo(1, kCnpj, kPis, 1, QStringLiteral("2010-01-04"), 0);
        vinculo(1, kCnpj, kPis2, 1, QStringLiteral("2010-01-04"), 2);
        vinculo(1, kCnpj, kPis3, 1, QStringLiteral("2010-01-04"), 1);
        for (qint64 pis : {kPis, kPis2, kPis3})
            exec(QStringLiteral("INSERT INTO SFGTBG07_COMPLEMENTO_SALDO (NU_TIPO_INSO_EMPRA, NU_INSCRICAO, NU_PIS, "
                                "NU_CATEGORIA, DT_ADMISSAO_VINCULO, NU_COMPLEMENTO, AA_COMPETENCIA, MM_COMPETENCIA, "
                                "VR_REMUNERACAO, VR_DEPOSITO) VALUES (1, %1, %2, 1, '2010-01-04', 1, 2017, 1, 1000, 1)")
                     .arg(kCnpj)
                     .arg(pis));
        // The dates are loaded into the global configuration last, after the movement row exists,
        // so DataPagamento starts as 2018-03-12.
        CarregarDatasGlobais(*db, ConfiguracaoGlobal());
    }

    // The defect argument asks the generator for one specific broken package; Nenhum gives a good
    // one.
    void gerar(const ComandosPacoteIndices &t, DefeitoPacote defeito = DefeitoPacote::Nenhum)
    {
        QString erro;
        ASSERT_TRUE(GerarPacoteIndices(pacote, t, kQuando, defeito, &erro)) << erro.toStdString();
    }
    // Writes entries exactly as given, so a case can edit names, contents or times before the zip
    // is written.
    void gravar(const std::vector<EntradaPacoteIndices> &entradas)
    {
        QString erro;
        ASSERT_TRUE(GravarPacoteIndices(pacote, entradas, &erro)) << erro.toStdString();
    }

    // Each call builds a new importer over the same package and working folder.
    ResultadoImportacaoIndices importar() { return ImportacaoIndices(*db, pacote, pasta).Executar(); }

    // What the refusals must leave as it was.
    QStringList estado()
    {
        // The snapshot covers the counts and aggregates of the four index tables, the movement,
        // every deposit and every rescission total. LIST joins a column's values into one string,
        // and COALESCE with -1 keeps nulls visible.
        QStringList s;
        for (const char *sql : {
                 "SELECT COUNT(*), MIN(DT_UTIL), MAX(DT_UTIL) FROM SFGTBT15_DIA_UTIL",
                 "SELECT COUNT(*), MIN(DT_EDITAL_GUIA), SUM(VR_INDICE) FROM SFGTBT16_INDICE_GUIA_RESCISORIA",
                 "SELECT COUNT(*), MIN(DT_EDITAL_SIMPLIFICADO), SUM(IN_JAM_OPCAO_MAIOR_0971) FROM SFGTBT17_INDICE_SIMPLIFICADO",
                 "SELECT COUNT(*), MIN(DT_EDITAL_PRORATA), MAX(DT_RECOLHIMENTO_PRORATA) FROM SFGTBT18_INDICE_PRORATA",
                 "SELECT COUNT(*), MIN(DT_PAGAMENTO) FROM SFGTBG01_ABERTURA_RECOLHIMENTO",
                 "SELECT LIST(VR_DEPOSITO) FROM SFGTBG07_COMPLEMENTO_SALDO",
                 "SELECT LIST(COALESCE(VR_DEPOSITO_CMPLO_SALDO, -1)) FROM SFGTBG06_INFORMACAO_RESCISAO"}) {
            const auto rs = db->Abrir(QString::fromLatin1(sql));
            // Each of these queries returns a single row.
            rs->first();
            for (int i = 0; i < rs->columns().size(); ++i)
                s << rs->field(i).toString();
        }
        return s;
    }

    // The value is returned as the database's text, so decimals come back with a comma, as in
    // "83,36".
    QString deposito(qint64 pis)
    {
        return valor(QStringLiteral("SELECT VR_DEPOSITO FROM SFGTBG07_COMPLEMENTO_SALDO WHERE NU_PIS = %1").arg(pis));
    }
    QString totalVinculo(qint64 pis)
    {
        return valor(QStringLiteral("SELECT VR_DEPOSITO_CMPLO_SALDO FROM SFGTBG06_INFORMACAO_RESCISAO WHERE NU_PIS = %1").arg(pis));
    }

    // Every file under the program directory but the database and the package.
    QStringList sobras()
    {
        // Hidden files and all subfolders are listed; only the database, the package and the lock
        // folder are excused.
        QStringList out;
        QDirIterator it(home.root(), QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString f = it.next();
            if (!f.endsWith(QLatin1String(".FDB")) && f != pacote && !f.contains(QLatin1String("/VESK/LOCK/")))
                out << f;
        }
        return out;
    }
};

TEST_F(ImportacaoIndicesTest, GoodPackageReplacesTheFourTablesExactly)
{
    // The four tables are indexed in the same order in the generated commands, r.Linhas and the
    // tabelas array.
    const ComandosPacoteIndices t = Tabelas(kEditalNovo);
    gerar(t);
    const ResultadoImportacaoIndices r = importar();
    ASSERT_TRUE(r.Sucesso()) << r.Codigo.toStdString() << " " << r.Motivo.toStdString();

    const char *tabelas[] = {"SFGTBT15_DIA_UTIL", "SFGTBT16_INDICE_GUIA_RESCISORIA", "SFGTBT17_INDICE_SIMPLIFICADO",
                             "SFGTBT18_INDICE_PRORATA"};
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(r.Linhas[k], t[k].size()) << tabelas[k];
        EXPECT_EQ(contar(QLatin1String(tabelas[k])), t[k].size()) << tabelas[k];
    }
    // the old edital is gone, the business days are exactly the rule's
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(DISTINCT DT_EDITAL_GUIA) FROM SFGTBT16_INDICE_GUIA_RESCISORIA")), QStringLiteral("1"));
    EXPECT_EQ(valor(QStringLiteral("SELECT MIN(DT_EDITAL_SIMPLIFICADO) FROM SFGTBT17_INDICE_SIMPLIFICADO")), QStringLiteral("01/03/2018"));
    EXPECT_EQ(contar(QStringLiteral("SFGTBT15_DIA_UTIL WHERE DT_UTIL IN ('2018-02-12', '2018-02-13', '2018-03-30', "
                                    "'2018-03-03', '2017-11-15')")), 0);
    EXPECT_EQ(contar(QStringLiteral("SFGTBT15_DIA_UTIL WHERE DT_UTIL IN ('2018-02-14', '2018-03-29')")), 2);
    const Date v = Date::fromYmd(2018, 3, 7), p = Date::fromYmd(2018, 3, 12);
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT VR_INDICE FROM SFGTBT16_INDICE_GUIA_RESCISORIA WHERE DT_VENCIMENTO = "
                                          "'2018-03-07' AND DT_RCLTO_INDICE_RESCISORIA = '2018-03-12'"))
                         .replace(QLatin1Char(','), QLatin1Char('.'))
                         .toDouble(),
                     GuiaSintetico(v, p));
    // A good import also updates the pro rata edital date held in memory.
    EXPECT_EQ(ConfiguracaoGlobal().DataEditalProRata, kEditalNovo);
}

TEST_F(ImportacaoIndicesTest, GoodImportClosesTheMovementAndRecomputesOpenLinksOnly)
{
    // These preconditions come from SetUp: one open movement, with its payment date loaded into
    // memory.
    ASSERT_EQ(contar(QStringLiteral("SFGTBG01_ABERTURA_RECOLHIMENTO")), 1);
    ASSERT_EQ(ConfiguracaoGlobal().DataPagamento, Date::fromYmd(2018, 3, 12));
    gerar(Tabelas(kEditalNovo));
    ASSERT_TRUE(importar().Sucesso());

    // Closing the movement deletes its opening row and clears the payment date in memory.
    EXPECT_EQ(contar(QStringLiteral("SFGTBG01_ABERTURA_RECOLHIMENTO")), 0);
    EXPECT_EQ(ConfiguracaoGlobal().DataPagamento, DataNula);
    // state 0: 8 % of 1000,00 plus the interest of the new edital, 14 months after 01/2017
    const double jam = JamSintetico(kEditalNovo, Date::fromYmd(2017, 1, 1));
    ASSERT_DOUBLE_EQ(jam, 0.042);
    EXPECT_EQ(deposito(kPis), QStringLiteral("83,36"));  // 80 + T(80 × 0.042)
    EXPECT_EQ(totalVinculo(kPis), QStringLiteral("83,36"));
    // state 1 (marked) too
    EXPECT_EQ(deposito(kPis3), QStringLiteral("83,36"));
    // state 2 (closed) keeps what it was closed with
    EXPECT_EQ(deposito(kPis2), QStringLiteral("1"));
}

TEST_F(ImportacaoIndicesTest, EveryBrokenPackageIsRefusedWithNothingChanged)
{
    const ComandosPacoteIndices bom = Tabelas(kEditalNovo);
    // Each call returns fresh entries, so each case edits its own copy of the good package.
    const auto entradas = [&bom] { return EntradasPacote(bom, kQuando); };
    // The name must be present: the found iterator is dereferenced without a check.
    const auto achar = [](std::vector<EntradaPacoteIndices> &es, const char *nome) -> EntradaPacoteIndices & {
        return *std::find_if(es.begin(), es.end(), [nome](const auto &e) { return e.Nome == QLatin1String(nome); });
    };

    struct Caso {
        const char *nome;
        std::function<void()> montar;
    };
    // Some cases use the generator's defects, some edit entries and write them with gravar, and
    // the last four damage or remove the zip file itself.
    const std::vector<Caso> casos = {
        {"control number", [&] { gerar(bom, DefeitoPacote::NumeroControleErrado); }},
        {"missing pair", [&] { gerar(bom, DefeitoPacote::ParFaltando); }},
        {"extra entry", [&] { gerar(bom, DefeitoPacote::EntradaExtra); }},
        {"repeated name", [&] { gerar(bom, DefeitoPacote::NomeRepetido); }},
        {"statement not an INSERT", [&] { gerar(bom, DefeitoPacote::LinhaNaoInsercao); }},
        {"second statement on an INSERT line",
         [&] {
             auto es = entradas();
             // The line starts as a valid INSERT into its own table, but a second statement
             // follows the semicolon; the last check of the loop shows that it never ran.
             achar(es, "SIMPLIFICADO").Conteudo += "INSERT INTO SFGTBT17_INDICE_SIMPLIFICADO (DT_EDITAL_SIMPLIFICADO) "
                                                   "VALUES ('2018-03-01'); DELETE FROM SFGTBG02_EMPRESA\r\n";
             gravar(es);
         }},
        {"INSERT into another pair's table",
         [&] {
             auto es = entradas();
             achar(es, "DIAUTIL").Conteudo += "INSERT INTO SFGTBT18_INDICE_PRORATA (DT_EDITAL_PRORATA) VALUES ('2018-03-01')\r\n";
             gravar(es);
         }},
        {"statement the database refuses, in the last file",
         [&] {
             auto es = entradas();
             // The bad statement sits in the PRORATA file, so refusing it must also restore
             // whatever the other files had already changed.
             achar(es, "PRORATA").Conteudo += "INSERT INTO SFGTBT18_INDICE_PRORATA (SEM_COLUNA) VALUES (1)\r\n";
             gravar(es);
         }},
        {"data file whose time changed after its number",
         [&] {
             auto es = entradas();
             // Only the data file's time moves, one minute past the time its control number was
             // made for.
             achar(es, "GUIARESCISORIA").Modificacao = kQuando.addSecs(60);
             gravar(es);
         }},
        {"unknown name among eight",
         [&] {
             auto es = entradas();
             // The entry count stays the same, and only one name becomes one the package should
             // not hold.
             achar(es, "PRORATA.001").Nome = QStringLiteral("PRORATA.002");
             gravar(es);
         }},
        {"name that is only a folder part",
         [&] {
             auto es = entradas();
             achar(es, "PRORATA").Nome = QStringLiteral("PRORATA/..");
             gravar(es);
         }},
        {"not a zip",
         [&] {
             QFile f(pacote);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
             // The file starts with a zip's opening signature, but what follows is plain text.
             f.write("PK\x03\x04 isto nao e um zip");
         }},
        {"empty file",
         [&] {
             QFile f(pacote);
             // Opening with Truncate and writing nothing leaves a zero-byte package.
             ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
         }},
        {"corrupt entry",
         [&] {
             gerar(bom);
             QFile f(pacote);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             QByteArray z = f.readAll();
             // a byte inside the first entry's compressed data (after its 30-byte header and name)
             z[40] = char(z[40] ^ 0x5A);
             f.seek(0);
             f.write(z);
         }},
        {"missing file", [&] { QFile::remove(pacote); }},
    };

    // The snapshot is taken once. The cases run one after another on the same database, so a
    // change left by any case would also break every later comparison.
    const QStringList antes = estado();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        c.montar();
        // the dates in memory were changed meanwhile: the refusal reads them back
        ConfiguracaoGlobal().DataPagamento = DataNula;
        ConfiguracaoGlobal().DataEditalProRata = DataNula;
        ResultadoImportacaoIndices r;
        // The import must report the failure through its result and must not throw.
        EXPECT_NO_THROW(r = importar());
        // Every refusal shares one code and must carry a reason.
        EXPECT_EQ(r.Codigo, QStringLiteral("0192")) << r.Motivo.toStdString();
        EXPECT_FALSE(r.Motivo.isEmpty());
        EXPECT_EQ(estado(), antes);
        // The dates blanked above must come back from the database, with the payment date of SetUp
        // and the old edital.
        EXPECT_EQ(ConfiguracaoGlobal().DataPagamento, Date::fromYmd(2018, 3, 12));
        EXPECT_EQ(ConfiguracaoGlobal().DataEditalProRata, kEditalAntigo);
        EXPECT_EQ(sobras(), QStringList{});
        // SFGTBG02_EMPRESA still has its single row, so the DELETE planted after an INSERT never
        // ran.
        EXPECT_EQ(contar(QStringLiteral("SFGTBG02_EMPRESA")), 1);
    }
    EXPECT_FALSE(QFile::exists(home.path(QStringLiteral("LogErro.log"))));
}

TEST_F(ImportacaoIndicesTest, EntryNamesNeverWriteOutsideTheWorkingFolder)
{
    auto es = EntradasPacote(Tabelas(kEditalNovo), kQuando);
    const QString fora = home.path(QStringLiteral("fora"));
    ASSERT_TRUE(QDir().mkpath(fora));
    // folder parts, "..", an absolute path, backslashes and lower case: the base name counts
    es[0].Nome = QStringLiteral("../../") + es[0].Nome;
    es[1].Nome = QStringLiteral("../fora/") + es[1].Nome.toLower();
    es[2].Nome = fora + QLatin1Char('/') + es[2].Nome;
    es[3].Nome = QStringLiteral("..\\..\\fora\\") + es[3].Nome;
    es[4].Nome = QStringLiteral("a/b/c/") + es[4].Nome.toLower();
    gravar(es);
    const ResultadoImportacaoIndices r = importar();
    // Success shows that each entry was matched by its base name, regardless of folders, "..",
    // absolute paths, backslashes or lower case.
    EXPECT_TRUE(r.Sucesso()) << r.Motivo.toStdString();
    EXPECT_EQ(sobras(), QStringList{});
    EXPECT_TRUE(QDir(fora).isEmpty());
    // Nothing named DIAUTIL appears beside the program folder, where "../" from the root would
    // lead.
    EXPECT_FALSE(QFile::exists(QDir(home.root()).filePath(QStringLiteral("../DIAUTIL"))));
}

TEST_F(ImportacaoIndicesTest, BlankLinesAndAByteOrderMarkAreSkipped)
{
    const ComandosPacoteIndices t = Tabelas(kEditalNovo);
    auto es = EntradasPacote(t, kQuando);
    // A UTF-8 byte order mark is placed at the start. After every CRLF come a line of spaces and a
    // bare LF line, and a tab line ends the file; the row count must still equal the statements.
    es[0].Conteudo = "\xEF\xBB\xBF" + es[0].Conteudo.replace("\r\n", "\r\n  \r\n\n") + "\t\r\n";
    gravar(es);
    const ResultadoImportacaoIndices r = importar();
    ASSERT_TRUE(r.Sucesso()) << r.Motivo.toStdString();
    EXPECT_EQ(contar(QStringLiteral("SFGTBT15_DIA_UTIL")), t[0].size());
}

TEST_F(ImportacaoIndicesTest, PackageBuiltInOneTimeZoneChecksInAnother)
{
    // TZ is saved so it can be restored before any expectation runs. tzset makes the C library
    // re-read the zone after each change.
    const QByteArray tzAntes = qgetenv("TZ");
    const auto fuso = [](const char *tz) {
        qputenv("TZ", tz);
        tzset();
    };
    fuso("America/Sao_Paulo");
    gerar(Tabelas(kEditalNovo));
    fuso("Asia/Tokyo");
    // The package was built under one local zone and is checked under another; success means the
    // entry time check gives the same answer in both.
    const ResultadoImportacaoIndices r = importar();
    if (tzAntes.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", tzAntes);
    tzset();
    EXPECT_TRUE(r.Sucesso()) << r.Motivo.toStdString();
}

TEST_F(ImportacaoIndicesTest, TheUtcExtraFieldDoesNotCount)
{
    gerar(Tabelas(kEditalNovo));
    // an extended-timestamp field a day away on every entry: only the DOS time counts
    int erro = 0;
    zip_t *z = zip_open(QFile::encodeName(pacote).constData(), 0, &erro);
    ASSERT_NE(z, nullptr);
    const qint64 outro = kQuando.addDays(1).toSecsSinceEpoch();
    // The first byte is 1, followed by the time in four bytes, lowest byte first; only the low 32
    // bits of the seconds are kept.
    unsigned char campo[5] = {1, 0, 0, 0, 0};
    for (int i = 0; i < 4; ++i)
        campo[1 + i] = static_cast<unsigned char>((outro >> (8 * i)) & 0xFF);
    // All eight entries get the field in both the local and the central headers.
    for (zip_uint64_t i = 0; i < 8; ++i)
        ASSERT_EQ(zip_file_extra_field_set(z, i, 0x5455, ZIP_EXTRA_FIELD_NEW, campo, sizeof campo,
                                           ZIP_FL_LOCAL | ZIP_FL_CENTRAL), 0);
    // zip_close writes the changes back to the package and returns 0 on success.
    ASSERT_EQ(zip_close(z), 0);
    const ResultadoImportacaoIndices r = importar();
    EXPECT_TRUE(r.Sucesso()) << r.Motivo.toStdString();
}

TEST_F(ImportacaoIndicesTest, NoWorkingFolderIsOneCodeAndNothingChanged)
{
    gerar(Tabelas(kEditalNovo));
    // A regular file named "arquivo" makes arquivo/TEMP impossible to create as the working
    // folder.
    home.writeFile(QStringLiteral("arquivo"), "x");
    const QStringList antes = estado();
    const ResultadoImportacaoIndices r =
        ImportacaoIndices(*db, pacote, home.path(QStringLiteral("arquivo/TEMP"))).Executar();
    // A working folder that cannot be made gives its own code, and the database state before the
    // import is unchanged.
    EXPECT_EQ(r.Codigo, QStringLiteral("0227"));
    EXPECT_EQ(estado(), antes);
}

void GarantirAplicacao()
{
    // QCoreApplication is created only once. argc and argv are static because the application
    // keeps referring to them for as long as it exists.
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char nome[] = "maintenance_test";
    static char *argv[] = {nome, nullptr};
    new QCoreApplication(argc, argv);  // lives until the process ends
}

TEST_F(ImportacaoIndicesTest, AsAJobOfTheRunner)
{
    GarantirAplicacao();
    // Each run builds a new operation and executor, counts every progress signal, starts a job
    // that writes the operation's result into saida, and blocks until the job ends. State and
    // result are overwritten on each run, while passos keeps adding up.
    const auto rodar = [this](EstadoTarefa &estado, ResultadoImportacaoIndices &resultado, int &passos) {
        OperacaoImportacaoIndices importacao(pacote, db.get(), pasta);
        std::optional<ResultadoImportacaoIndices> saida;
        ExecutorTarefa executor(db.get());
        QObject::connect(&executor, &ExecutorTarefa::progressoAlterado, [&passos](int, int) { ++passos; });
        ASSERT_TRUE(executor.Iniciar(
            std::make_unique<OperationJob<ResultadoImportacaoIndices>>(importacao, Answers{}, importacao.Shape(), saida)));
        executor.AguardarFim();
        estado = executor.Estado();
        ASSERT_TRUE(saida.has_value());
        resultado = *saida;
    };

    // A package with a wrong control number ends the job without success and without an exception,
    // and its code reaches the job state.
    gerar(Tabelas(kEditalNovo), DefeitoPacote::NumeroControleErrado);
    EstadoTarefa estado;
    ResultadoImportacaoIndices resultado;
    int passos = 0;
    rodar(estado, resultado, passos);
    EXPECT_FALSE(estado.sucesso);
    EXPECT_FALSE(estado.excecao);
    EXPECT_EQ(estado.codigoResultado, QStringLiteral("0192"));

    gerar(Tabelas(kEditalNovo));
    rodar(estado, resultado, passos);
    EXPECT_TRUE(estado.sucesso) << resultado.Motivo.toStdString();
    EXPECT_TRUE(estado.codigoResultado.isEmpty());
    // passos adds up over both runs, but the failed run gives few steps, so most come from the
    // good import.
    EXPECT_GT(passos, 10);
    // The row count reported for the fourth table matches what the database holds after the job.
    EXPECT_EQ(contar(QStringLiteral("SFGTBT18_INDICE_PRORATA")), resultado.Linhas[3]);
}

} // namespace
