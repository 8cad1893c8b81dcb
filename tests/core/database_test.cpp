/*
 * Tests the database layer on one connection per test, against a fresh table T whose columns cover
 * each type the result set converts. Statements outside a transaction commit on their own, and a
 * failed one leaves no transaction open. Inside IniciarTransacao, work lasts until Commit or
 * Rollback even when a statement fails. Results from Abrir are detached copies that read NULL as a
 * default value. Prepared statements follow the same transaction rules and die with their
 * connection. The SQL trace tags each entry with the global ActiveWindow title.
 */
#include "core/active_window.h"
#include "core/errors.h"
#include "core/ibx_utils.h"
#include "support/test_support.h"

#include <QFile>
#include <QRegularExpression>
#include <QThread>
#include <gtest/gtest.h>
#include <limits>

using namespace tolv;
using namespace tolv::test;

namespace {

class DatabaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = OpenEmptyDatabase(home.path(QStringLiteral("VESK/BD/TOLV.FDB")));
        db->Executar(QStringLiteral(
            "CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(40), SIGLA CHAR(3), "
            "VALOR NUMERIC(15,2), FATOR DOUBLE PRECISION, DIA DATE, MOMENTO TIMESTAMP, GRANDE BIGINT, "
            "PEQUENO SMALLINT)"));
    }

    // Counts on the same connection, so inside an open transaction it sees that transaction's
    // uncommitted rows.
    int count()
    {
        return db->Abrir(QStringLiteral("SELECT COUNT(*) AS N FROM T"))->field(QStringLiteral("N")).toInt();
    }

    TempProgramDir home;
    std::unique_ptr<TIbxUtils> db;
};

TEST_F(DatabaseTest, StatementsOutsideATransactionCommitOnTheirOwn)
{
    db->Executar(QStringLiteral("INSERT INTO T (ID) VALUES (1)"));
    EXPECT_FALSE(db->EmTransacao());
    // Reconnecting shows that the row was really committed, not just visible on this connection.
    db->Fechar();
    db->Conectar();
    EXPECT_EQ(count(), 1);
}

TEST_F(DatabaseTest, ExplicitTransactionSurvivesAFailingStatementUntilRollback)
{
    db->IniciarTransacao();
    db->Executar(QStringLiteral("INSERT INTO T (ID) VALUES (1)"));
    // The duplicate primary key fails. The transaction stays open and UltimoErro keeps the
    // database's message.
    EXPECT_THROW(db->Executar(QStringLiteral("INSERT INTO T (ID) VALUES (1)")), DatabaseError);
    EXPECT_TRUE(db->EmTransacao());
    EXPECT_FALSE(db->UltimoErro.isEmpty());
    EXPECT_EQ(count(), 1);  // the caller's transaction still sees its own row
    db->Rollback();
    EXPECT_FALSE(db->EmTransacao());
    EXPECT_EQ(count(), 0);
}

TEST_F(DatabaseTest, FailingImplicitStatementLeavesNoTransactionOpen)
{
    // Both Executar and Abrir end their own implicit transaction when they fail.
    EXPECT_THROW(db->Executar(QStringLiteral("INSERT INTO NAO_EXISTE VALUES (1)")), DatabaseError);
    EXPECT_FALSE(db->EmTransacao());
    EXPECT_THROW(db->Abrir(QStringLiteral("SELECT X FROM NAO_EXISTE")), DatabaseError);
    EXPECT_FALSE(db->EmTransacao());
}

TEST_F(DatabaseTest, ColonInStatementIsNotAParameter)
{
    // The colons inside a quoted text and inside a timestamp literal must not be taken as
    // parameter markers.
    db->Executar(QStringLiteral("INSERT INTO T (ID, NOME, MOMENTO) VALUES (1, 'a:b', '2020-01-02 10:11:12')"));
    const auto rs = db->Abrir(QStringLiteral("SELECT NOME FROM T WHERE NOME = 'a:b'"));
    EXPECT_EQ(rs->rowCount(), 1);
}

TEST_F(DatabaseTest, ResultSetIsDetachedTypedAndNullSafe)
{
    db->Executar(QStringLiteral(
        "INSERT INTO T VALUES (1, 'D''ÁVILA', 'AB', 1234.56, 0.1234567890123, '2017-11-13', "
        "'2017-11-13 08:09:10.123', 12345678901234, -3)"));
    db->Executar(QStringLiteral("INSERT INTO T (ID) VALUES (2)"));
    const auto rs = db->Abrir(QStringLiteral("SELECT ID, NOME, SIGLA, VALOR, FATOR, DIA, MOMENTO, GRANDE, PEQUENO, "
                                             "CAST(ID AS CHAR(7)) AS TEXTO_ID FROM T ORDER BY ID"));
    db->Executar(QStringLiteral("DELETE FROM T"));  // detached: the rows stay with the caller
    ASSERT_EQ(rs->rowCount(), 2);

    EXPECT_EQ(rs->field(QStringLiteral("NOME")).toString(), QStringLiteral("D'ÁVILA"));
    // CHAR values come back padded to the column width; VARCHAR values do not.
    EXPECT_EQ(rs->field(QStringLiteral("SIGLA")).toString(), QStringLiteral("AB "));  // CHAR keeps its width
    EXPECT_EQ(rs->field(QStringLiteral("TEXTO_ID")).toString(), QStringLiteral("1      "));
    EXPECT_EQ(rs->field(QStringLiteral("VALOR")).toMoney(), Money::fromCentavos(123456));
    // As text, a NUMERIC uses a comma as the decimal mark, while toMoney gives the exact cents.
    EXPECT_EQ(rs->field(QStringLiteral("VALOR")).toString(), QStringLiteral("1234,56"));
    EXPECT_DOUBLE_EQ(rs->field(QStringLiteral("FATOR")).toDouble(), 0.1234567890123);
    EXPECT_EQ(rs->field(QStringLiteral("DIA")).toDate(), Date::fromYmd(2017, 11, 13));
    EXPECT_EQ(rs->field(QStringLiteral("GRANDE")).toInt64(), 12345678901234LL);
    EXPECT_EQ(rs->field(QStringLiteral("PEQUENO")).toInt(), -3);
    EXPECT_EQ(rs->field(QStringLiteral("ID")).type(), ColumnType::Integer);
    EXPECT_EQ(rs->field(QStringLiteral("VALOR")).type(), ColumnType::Numeric);

    // Row 2 has only ID, so each other column tests how NULL is read.
    rs->next();
    for (const char *col : {"NOME", "SIGLA", "VALOR", "FATOR", "DIA", "MOMENTO", "GRANDE"})
        EXPECT_TRUE(rs->field(QString::fromLatin1(col)).isNull()) << col;
    // NULL converts to a default rather than failing: an empty string, Money(), 0 and Date(0).
    EXPECT_EQ(rs->field(QStringLiteral("NOME")).toString(), QString());
    EXPECT_EQ(rs->field(QStringLiteral("VALOR")).toMoney(), Money());
    EXPECT_EQ(rs->field(QStringLiteral("GRANDE")).toInt64(), 0);
    EXPECT_EQ(rs->field(QStringLiteral("DIA")).toDate(), Date(0));  // NULL date is day 0, not DataNula
    // An unknown column name throws instead of giving a NULL.
    EXPECT_THROW(rs->field(QStringLiteral("NAO_HA")), DatabaseError);
}

TEST_F(DatabaseTest, TimestampRoundTripsToTheMillisecond)
{
    // 23:59:58.987 is ((23 × 60 + 59) × 60 + 58) × 1000 + 987 = 86398987 ms into the day, near the
    // end of a leap day.
    const DateTime t = DateTime::fromParts(Date::fromYmd(2024, 2, 29), ((23 * 60 + 59) * 60 + 58) * 1000 + 987);
    db->Executar(QStringLiteral("INSERT INTO T (ID, MOMENTO) VALUES (1, '%1')")
                     .arg(FormatarDataHora(QStringLiteral("yyyy-mm-dd hh:nn:ss.zzz"), t)));
    // Matching by equality shows that the stored value keeps the milliseconds; toDateTime then
    // checks it whole.
    const auto rs = db->Abrir(QStringLiteral("SELECT MOMENTO FROM T WHERE MOMENTO = '%1'")
                                  .arg(FormatarDataHora(QStringLiteral("yyyy-mm-dd hh:nn:ss.zzz"), t)));
    ASSERT_EQ(rs->rowCount(), 1);
    EXPECT_EQ(rs->field(QStringLiteral("MOMENTO")).toDateTime(), t);
}

// The row a prepared INSERT stores is the row the same values written as literals
// store: NULLs, dates, amounts, texts with apostrophes and accents, 64-bit numbers.
TEST_F(DatabaseTest, PreparedStatementStoresWhatLiteralsStore)
{
    struct Linha {
        QString literais;
        std::vector<ValorParametro> parametros;
    };
    const Date dia = Date::fromYmd(2018, 3, 12);
    // Each entry pairs literal SQL with the same values as parameters. The third entry shows that
    // QString() stores as '', Date(0) as '1899-12-30' and Money::fromCentavos(-1) as -0.01.
    const std::vector<Linha> linhas = {
        {QStringLiteral("'D''ÁVILA', 'AB', 1234.56, 2.5, '2018-03-12', '2018-03-12', 9223372036854775807, -32768"),
         {QStringLiteral("D'ÁVILA"), QStringLiteral("AB"), Money::fromCentavos(123456), qint64(2), dia, dia,
          std::numeric_limits<qint64>::max(), qint64(-32768)}},
        {QStringLiteral("NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL"),
         {std::monostate{}, std::monostate{}, std::monostate{}, std::monostate{}, std::monostate{}, std::monostate{},
          std::monostate{}, std::monostate{}}},
        {QStringLiteral("'', '', -0.01, 0, '1899-12-30', '1899-12-30', 0, 0"),
         {QString(), QString(), Money::fromCentavos(-1), qint64(0), Date(0), Date(0), qint64(0), qint64(0)}},
    };
    // FATOR is a double: an integer parameter stores 2, the literal above 2.5.
    auto comando = db->Preparar(QStringLiteral(
        "INSERT INTO T (ID, NOME, SIGLA, VALOR, FATOR, DIA, MOMENTO, GRANDE, PEQUENO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    ASSERT_TRUE(comando->Valido());
    // Each literal row takes ID 2i and its prepared twin 2i+1, so each pair sits side by side in
    // ID order.
    db->IniciarTransacao();
    for (size_t i = 0; i < linhas.size(); ++i) {
        db->Executar(QStringLiteral("INSERT INTO T (ID, NOME, SIGLA, VALOR, FATOR, DIA, MOMENTO, GRANDE, PEQUENO) "
                                    "VALUES (%1, %2)").arg(2 * i).arg(linhas[i].literais));
        std::vector<ValorParametro> p{qint64(2 * i + 1)};
        p.insert(p.end(), linhas[i].parametros.begin(), linhas[i].parametros.end());
        comando->Executar(p);
    }
    db->Commit();
    // Aligns the first literal row's FATOR with the 2 that the integer parameter stored.
    db->Executar(QStringLiteral("UPDATE T SET FATOR = 2 WHERE ID = 0"));

    const auto rs = db->Abrir(QStringLiteral(
        "SELECT ID, NOME, SIGLA, VALOR, FATOR, DIA, MOMENTO, GRANDE, PEQUENO FROM T ORDER BY ID"));
    ASSERT_EQ(rs->rowCount(), 6);
    for (int i = 0; i < 3; ++i) {
        rs->moveTo(2 * i);
        std::vector<std::pair<bool, QString>> literal, preparado;
        // Columns 1 to 8 are compared by NULL flag and text, skipping ID, which differs within
        // each pair.
        for (int c = 1; c < 9; ++c)
            literal.emplace_back(rs->field(c).isNull(), rs->field(c).toString());
        rs->moveTo(2 * i + 1);
        for (int c = 1; c < 9; ++c)
            preparado.emplace_back(rs->field(c).isNull(), rs->field(c).toString());
        EXPECT_EQ(literal, preparado) << i;
    }
    // Row 1 is the first prepared row; its typed values are checked as well as its text.
    rs->moveTo(1);
    EXPECT_EQ(rs->field(QStringLiteral("NOME")).toString(), QStringLiteral("D'ÁVILA"));
    EXPECT_EQ(rs->field(QStringLiteral("VALOR")).toMoney(), Money::fromCentavos(123456));
    EXPECT_EQ(rs->field(QStringLiteral("DIA")).toDate(), dia);
}

TEST_F(DatabaseTest, PreparedStatementRefusesWhatTheColumnCannotHoldAndFollowsTheTransaction)
{
    auto comando = db->Preparar(QStringLiteral("INSERT INTO T (ID, SIGLA, PEQUENO, DIA) VALUES (?, ?, ?, ?)"));
    const std::vector<std::vector<ValorParametro>> recusados = {
        {qint64(1)},                                                            // too few values
        {qint64(1), QStringLiteral("ABCD"), qint64(1), std::monostate{}},       // text longer than CHAR(3)
        {qint64(1), QStringLiteral("AB"), qint64(40000), std::monostate{}},     // beyond SMALLINT
        {qint64(1), QStringLiteral("AB"), qint64(1), qint64(43000)},            // a number for a date
        {qint64(1), QStringLiteral("AB"), Money::fromCentavos(150), std::monostate{}},  // cents into an integer
        {std::monostate{}, QStringLiteral("AB"), qint64(1), std::monostate{}},  // NOT NULL key
    };
    for (size_t i = 0; i < recusados.size(); ++i) {
        EXPECT_THROW(comando->Executar(recusados[i]), DatabaseError) << i;
        // Each refused run rolls back its implicit transaction, so nothing stays open and no row
        // is left.
        EXPECT_FALSE(db->EmTransacao()) << i;
    }
    EXPECT_EQ(count(), 0);

    // Inside the caller's transaction a rollback takes the rows back.
    db->IniciarTransacao();
    comando->Executar({qint64(1), QStringLiteral("AB"), qint64(1), std::monostate{}});
    EXPECT_THROW(comando->Executar({qint64(1), QStringLiteral("AB"), qint64(1), std::monostate{}}), DatabaseError);
    // A failed run inside the caller's transaction leaves it open, and the rollback also removes
    // the first run's row.
    EXPECT_TRUE(db->EmTransacao());
    db->Rollback();
    EXPECT_EQ(count(), 0);
    // Without one, each run commits on its own.
    comando->Executar({qint64(2), std::monostate{}, std::monostate{}, Date::fromYmd(2020, 2, 29)});
    EXPECT_FALSE(db->EmTransacao());
    EXPECT_EQ(count(), 1);

    // Closing the connection takes the statement with it; a new one works again.
    db->Fechar();
    // Closing the connection invalidates the statement, and reconnecting does not revive it; it
    // must be prepared again.
    EXPECT_FALSE(comando->Valido());
    db->Conectar();
    EXPECT_THROW(comando->Executar({qint64(3), std::monostate{}, std::monostate{}, std::monostate{}}), DatabaseError);
    EXPECT_THROW(db->Preparar(QStringLiteral("INSERT INTO NAO_EXISTE VALUES (?)")), DatabaseError);
    comando = db->Preparar(QStringLiteral("INSERT INTO T (ID) VALUES (?)"));
    comando->Executar({qint64(3)});
    EXPECT_EQ(count(), 2);
    // A statement may outlive its connection object.
    auto outro = std::make_unique<TIbxUtils>();
    outro->CaminhoBanco = db->CaminhoBanco;
    outro->Usuario = db->Usuario;
    outro->Senha = db->Senha;
    // db is closed before outro connects to the same database.
    db->Fechar();
    outro->Conectar();
    auto orfao = outro->Preparar(QStringLiteral("INSERT INTO T (ID) VALUES (?)"));
    // Destroying the connection object invalidates the statement it prepared, though the statement
    // object lives on.
    outro.reset();
    EXPECT_FALSE(orfao->Valido());
    EXPECT_THROW(orfao->Executar({qint64(4)}), DatabaseError);
    // db is reconnected so the test ends with an open connection.
    db->Conectar();
}

TEST_F(DatabaseTest, EmptyResultIsNotAnError)
{
    const auto rs = db->Abrir(QStringLiteral("SELECT ID FROM T"));
    EXPECT_EQ(rs->rowCount(), 0);
    EXPECT_TRUE(rs->eof());
    // The column list is known even when no row comes back.
    EXPECT_EQ(rs->columns().size(), 1);
}

TEST_F(DatabaseTest, SqlTraceWritesOneEntryPerStatement)
{
    db->LogSql = true;
    db->CaminhoLogSql = home.path(QStringLiteral("VESKBD.log"));
    // The window title set here heads each trace entry; clearing it afterwards keeps it out of
    // other tests.
    ActiveWindow::set({QStringLiteral("Janela X"), QString(), QString()});
    db->Executar(QStringLiteral("INSERT INTO T (ID) VALUES (1)"));
    EXPECT_THROW(db->Executar(QStringLiteral("INSERT INTO T (ID) VALUES (1)")), DatabaseError);
    db->Abrir(QStringLiteral("SELECT ID FROM T"));
    ActiveWindow::set({});

    QFile f(db->CaminhoLogSql);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString log = QString::fromUtf8(f.readAll());
    // An entry is a blank line, the title, a date-time line with 22 dashes, the statement, then
    // SUCESSO padded with spaces and 22 dashes.
    const QRegularExpression ok(QStringLiteral(
        "^\r\nJanela X\r\n\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d ----------------------\r\n"
        "INSERT INTO T \\(ID\\) VALUES \\(1\\)\r\nSUCESSO {13}-{22}\r\n\r\n"));
    EXPECT_TRUE(ok.match(log).hasMatch()) << log.toStdString();
    const QString erro = QStringLiteral("\r\nERRO") + QString(14, QLatin1Char(' ')) + QString(22, QLatin1Char('-'))
        + QStringLiteral("\r\n");
    EXPECT_TRUE(log.contains(erro)) << log.toStdString();
    // A SELECT entry carries a "Tempo " line after a lone CR.
    EXPECT_TRUE(log.contains(QStringLiteral("SELECT ID FROM T\rTempo ")));
    // The insert and the select succeed; the duplicate insert is logged as ERRO.
    EXPECT_EQ(log.count(QStringLiteral("SUCESSO")), 2);
}

TEST_F(DatabaseTest, WorkerThreadUsesTheConnectionWhileTheCallerWaits)
{
    db->IniciarTransacao();
    // The worker uses the caller's connection and transaction while the caller blocks in wait.
    QThread *worker = QThread::create([this] {
        for (int i = 1; i <= 50; ++i)
            db->Executar(QStringLiteral("INSERT INTO T (ID) VALUES (%1)").arg(i));
    });
    worker->start();
    worker->wait();
    // QThread::create leaves the thread unowned, so it is deleted once wait returns.
    delete worker;
    EXPECT_TRUE(db->EmTransacao());
    EXPECT_EQ(count(), 50);
    db->Rollback();  // the interface thread ends what the job left open
    EXPECT_EQ(count(), 0);
}

} // namespace
