// The package rules that need no database: the integrity number, the control
// line, the one-INSERT rule and the chooser's name rule.

#include "maintenance/pacote_indices.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tolv;

namespace {

// The cases come from the formula in the comment below: digits are taken from the date as ddmmyy
// and the time as hhnn, and the seconds are dropped. The last case is above 2³¹, so it checks that
// NumeroControleIndices returns the full 64-bit value without truncating it.
TEST(PacoteIndices, IntegrityNumberByHand)
{
    struct Caso {
        QDateTime quando;
        qint64 numero;
    };
    // N = D2²·D5³·D6⁵ + D1·D3·D4 + H3²·H2³·H3⁵ + H4 over D = ddmmyy and H = hhnn
    const Caso casos[] = {
        // 250714, 1347: 25·1·1024 + 0 + 16·27·1024 + 7
        {QDateTime(QDate(2014, 7, 25), QTime(13, 47, 31)), 467975},
        // 010100, 0000: every product has a zero digit
        {QDateTime(QDate(2000, 1, 1), QTime(0, 0)), 0},
        // 311299, 2358: 1·729·59049 + 3·1·2 + 25·27·3125 + 8
        {QDateTime(QDate(2099, 12, 31), QTime(23, 58)), 45156110},
        // 290999, 1959: 81·729·59049 + 2·0·9 + 25·729·3125 + 9, past 32 bits
        {QDateTime(QDate(1999, 9, 29), QTime(19, 59, 58)), 3543737535LL},
    };
    // The date is streamed into each failure message, so a failing case shows which date it was.
    for (const Caso &c : casos)
        EXPECT_EQ(NumeroControleIndices(c.quando), c.numero) << c.quando.toString().toStdString();
}

TEST(PacoteIndices, ControlLine)
{
    struct Caso {
        QByteArray conteudo;
        qint64 numero;
    };
    // The cases show the rule. Only the first line counts, and it may have leading zeros,
    // surrounding spaces and a CRLF ending. A blank first line, a sign, an inner space, letters or
    // a value too large for qint64 all give -1.
    const Caso casos[] = {
        {"0003543737535\r\nINDICES SINTETICOS\r\n", 3543737535LL},
        {" 42 \n", 42},
        {"42", 42},
        {"", -1},
        {"\n42\n", -1},
        {"-5\n", -1},
        {"4 2\n", -1},
        {"abc\n", -1},
        {"9999999999999999999\n", -1},  // does not fit: never wraps to a match
    };
    for (const Caso &c : casos)
        EXPECT_EQ(LerNumeroControle(c.conteudo), c.numero) << c.conteudo.constData();
}

// The statement is checked only as text, against the one table named in t.
TEST(PacoteIndices, OnlyOneInsertIntoThePairsTable)
{
    const QString t = QStringLiteral("SFGTBT15_DIA_UTIL");
    struct Caso {
        const char *linha;
        bool aceita;
    };
    // Keywords and the table name match in any letter case, and extra spaces are ignored. One
    // trailing semicolon is allowed, but two are not. Semicolons and comment marks inside a quoted
    // literal do not count, and a doubled quote stays inside the literal. Only a VALUES list of
    // literals is accepted: a SELECT source, a subquery, RETURNING, a comment outside a literal, a
    // second statement and a longer table name are all refused.
    const Caso casos[] = {
        {"INSERT INTO SFGTBT15_DIA_UTIL (DT_UTIL) VALUES ('2018-01-02')", true},
        {"insert into sfgtbt15_dia_util values ('2018-01-02');", true},
        {"  INSERT  INTO SFGTBT15_DIA_UTIL(DT_UTIL)VALUES('2018-01-02') ;  ", true},
        {"INSERT INTO SFGTBT15_DIA_UTIL (DT_UTIL) VALUES ('a;b--c/*d')", true},  // inside a literal
        {"INSERT INTO SFGTBT15_DIA_UTIL (DT_UTIL) VALUES ('it''s')", true},
        {"INSERT INTO SFGTBT16_INDICE_GUIA_RESCISORIA (DT_EDITAL_GUIA) VALUES ('2018-01-01')", false},
        {"INSERT INTO SFGTBT15_DIA_UTIL_X (DT_UTIL) VALUES ('2018-01-02')", false},
        {"INSERT INTO SFGTBT15_DIA_UTIL (DT_UTIL) VALUES ('2018-01-02'); DELETE FROM SFGTBG02_EMPRESA", false},
        {"INSERT INTO SFGTBT15_DIA_UTIL (DT_UTIL) VALUES ('2018-01-02');;", false},
        {"INSERT INTO SFGTBT15_DIA_UTIL (DT_UTIL) VALUES ('2018-01-02') -- x", false},
        {"INSERT INTO SFGTBT15_DIA_UTIL (DT_UTIL) VALUES ('2018-01-02') /* x */", false},
        {"INSERT INTO SFGTBT15_DIA_UTIL (DT_UTIL) SELECT DT_PAGAMENTO FROM SFGTBG01_ABERTURA_RECOLHIMENTO", false},
        {"INSERT INTO SFGTBT15_DIA_UTIL (DT_UTIL) VALUES ((SELECT MAX(DT_UTIL) FROM SFGTBT15_DIA_UTIL))", false},
        {"INSERT INTO SFGTBT15_DIA_UTIL (DT_UTIL) VALUES ('2018-01-02') RETURNING DT_UTIL", false},
        {"INSERT INTO SFGTBT15_DIA_UTIL (DT_UTIL) VALUES ('2018-01-02", false},  // literal never closed
        {"DELETE FROM SFGTBT15_DIA_UTIL", false},
        {"UPDATE SFGTBT15_DIA_UTIL SET DT_UTIL = NULL", false},
        {"EXECUTE PROCEDURE X", false},
        {"-- INSERT INTO SFGTBT15_DIA_UTIL (DT_UTIL) VALUES ('2018-01-02')", false},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(InsercaoPermitida(QString::fromLatin1(c.linha), t), c.aceita) << c.linha;
}

// NomePacoteIndicesAceito also requires the path to exist as a regular file, so each case gets a
// real empty file.
TEST(PacoteIndices, ChooserNameRule)
{
    QTemporaryDir tmp;
    // EXPECT_TRUE is used here instead of ASSERT_TRUE because gtest's ASSERT macros return void
    // and cannot be used in a lambda that returns a path.
    const auto criar = [&tmp](const QString &nome) {
        const QString caminho = QDir(tmp.path()).filePath(nome);
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        return caminho;
    };
    struct Caso {
        const char *nome;
        bool aceito;
    };
    // the first name only exactly as written; the second in any letter case
    const Caso casos[] = {
        {"IndicesTOLV.zip", true}, {"indicestolv.zip", false}, {"INDICESTOLV.ZIP", false},
        {"IND_TOLV.zip", true},    {"ind_tolv.zip", true},     {"IND_TOLV.ZIP", true},
        {"IND_TOLV.zip.bak", false}, {"X_IND_TOLV.zip", false}, {"IND_TOLV", false},
    };
    for (const Caso &c : casos) {
        // Each name is created alone in a new subfolder. Names that differ only in letter case
        // therefore never meet, and no file from an earlier case is present.
        QTemporaryDir pasta(QDir(tmp.path()).filePath(QStringLiteral("c-XXXXXX")));
        const QString caminho = QDir(pasta.path()).filePath(QString::fromLatin1(c.nome));
        { QFile f(caminho); ASSERT_TRUE(f.open(QIODevice::WriteOnly)); }
        EXPECT_EQ(NomePacoteIndicesAceito(caminho), c.aceito) << c.nome;
    }
    // the file must exist, and be a file
    EXPECT_FALSE(NomePacoteIndicesAceito(QDir(tmp.path()).filePath(QStringLiteral("IndicesTOLV.zip"))));
    // A directory with an accepted name must still be refused, because it is not a file.
    ASSERT_TRUE(QDir(tmp.path()).mkdir(QStringLiteral("IND_TOLV.zip")));
    EXPECT_FALSE(NomePacoteIndicesAceito(QDir(tmp.path()).filePath(QStringLiteral("IND_TOLV.zip"))));
    // The same name as two checks above passes once the file exists, so that earlier refusal came
    // from the file being absent.
    EXPECT_TRUE(NomePacoteIndicesAceito(criar(QStringLiteral("IndicesTOLV.zip"))));
}

} // namespace
