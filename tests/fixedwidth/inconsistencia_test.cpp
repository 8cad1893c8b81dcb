/*
 * Tests how inconsistencies found in fixed-width files are logged to
 * SFGTBG18_INCONSISTENCIA_ARQUIVO and read back. TArquivo::RegistrarInconsistencia inserts one
 * row, through Sql when that is set and otherwise through the connection given to the constructor.
 * TInconsistencia writes rows with Incluir or IncluirFechamento, queries them by file kind and
 * walks the result. Report helpers turn a row into printable columns. Each fixture test opens a
 * database under its own temporary program directory and expects the table to start empty.
 */
#include "fixedwidth/arquivo.h"
#include "core/inconsistencia.h"
#include "core/reg_registro.h"
#include "core/tipo_arquivo.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

using namespace tolv;
using namespace tolv::test;

namespace {

QString U(const char *utf8) { return QString::fromUtf8(utf8); }

// Forwards to a real connection, counting statements; can be told to fail them.
class BancoIntermediario : public TDBUtils {
public:
    explicit BancoIntermediario(TDBUtils &real) : m_real(real) {}
    // Counts direct Executar calls and runs of prepared commands alike, so a test sees every write
    // whichever path the code takes.
    int executados = 0;
    // When set, each write throws DatabaseError before reaching the real connection, so nothing is
    // written.
    bool falharExecutar = false;

    bool EmTransacao() const override { return m_real.EmTransacao(); }
    // Setup and connection are skipped because the wrapped connection is already open.
    void ConfigurarConexao() override {}
    void Conectar() override {}
    void Commit() override { m_real.Commit(); }
    void Rollback() override { m_real.Rollback(); }
    void IniciarTransacao() override { m_real.IniciarTransacao(); }
    std::unique_ptr<ResultSet> Abrir(const QString &sql) override
    {
        // Counted so a test can check how many queries a run made, for example one per distinct
        // code.
        ++consultas;
        return m_real.Abrir(sql);
    }
    int consultas = 0;
    void Executar(const QString &sql) override
    {
        ++executados;
        if (falharExecutar)
            throw DatabaseError(QStringLiteral("falha simulada"));
        m_real.Executar(sql);
    }
    std::unique_ptr<ComandoPreparado> Preparar(const QString &sql) override
    {
        ++preparados;
        // The real prepared command is wrapped so its runs also pass through the counter and the
        // failure switch.
        return std::make_unique<Comando>(*this, m_real.Preparar(sql));
    }
    int preparados = 0;

private:
    // Runs count as statements and fail with them.
    class Comando : public ComandoPreparado {
    public:
        Comando(BancoIntermediario &banco, std::unique_ptr<ComandoPreparado> real)
            : m_banco(banco), m_real(std::move(real)) {}
        bool Valido() const override { return m_real->Valido(); }
        void Executar(const std::vector<ValorParametro> &valores) override
        {
            // A run counts as one statement on the owning wrapper, the same counter that direct
            // Executar calls raise.
            ++m_banco.executados;
            if (m_banco.falharExecutar)
                throw DatabaseError(QStringLiteral("falha simulada"));
            m_real->Executar(valores);
        }

    private:
        BancoIntermediario &m_banco;
        std::unique_ptr<ComandoPreparado> m_real;
    };

    // Held by reference: the real connection must outlive this wrapper.
    TDBUtils &m_real;
};

class InconsistenciaTest : public ::testing::Test {
protected:
    void SetUp() override { db = OpenFullDatabase(home.path(QStringLiteral("VESK/BD/TOLV.FDB"))); }

    // The clause is appended right after the table name, so it must start with WHERE or be empty.
    int Contar(const QString &where = QString())
    {
        auto rs = db->Abrir(QStringLiteral("SELECT COUNT(*) AS N FROM SFGTBG18_INCONSISTENCIA_ARQUIVO ") + where);
        rs->first();
        return rs->field(QStringLiteral("N")).toInt();
    }

    // The one row of the table (the test inserts exactly one).
    std::unique_ptr<ResultSet> UnicaLinha()
    {
        // UnicaLinha only works if each case clears the table first, because it expects exactly
        // one row.
        auto rs = db->Abrir(QStringLiteral("SELECT * FROM SFGTBG18_INCONSISTENCIA_ARQUIVO"));
        EXPECT_EQ(rs->rowCount(), 1);
        rs->first();
        return rs;
    }

    // Every field is fixed except code, content, line, company inscription and name; the register
    // code is 40 and the admission date is 15032004.
    void Registrar(TArquivo &arq, int codigo, const QString &conteudo, int linha,
                   const QString &inscricaoEmpresa = QStringLiteral("12345678000190"),
                   const QString &nome = QStringLiteral("TRABALHADOR"))
    {
        arq.RegistrarInconsistencia(conteudo, QStringLiteral("40"), nome, QStringLiteral("15032004"),
                                    QStringLiteral("01"), QStringLiteral("12345678901"), QStringLiteral("EMPRESA"),
                                    inscricaoEmpresa, QStringLiteral("1"), QStringLiteral("RESPONSAVEL"),
                                    QStringLiteral("98765432000110"), QStringLiteral("1"), codigo, linha);
    }

    // Declared before db, so it is built first and destroyed last, which keeps the directory alive
    // while the connection is open.
    TempProgramDir home;
    std::unique_ptr<TIbxUtils> db;
};

} // namespace

TEST_F(InconsistenciaTest, RegistersOneRowWithTheColumnRules)
{
    TArquivo arq(db.get());
    arq.TipoArquivo = ArquivoFolha;
    // Apostrophes and accents in the content, the name and the company name must reach the row
    // unchanged.
    arq.RegistrarInconsistencia(U("Nome: D'ÁVILA"), QStringLiteral("40"), U("JOÃO D'ÁVILA"), QStringLiteral("15032004"),
                                QStringLiteral("01"), QStringLiteral("01234567890"), QStringLiteral("O'NEIL LTDA"),
                                QStringLiteral("00012345000100"), QStringLiteral("1"), QStringLiteral("CONTAB"),
                                QStringLiteral("98765432000110"), QStringLiteral("1"), 151, 7);
    // The code is also kept as four-digit text: 151 gives 0151.
    EXPECT_EQ(arq.CodigoMensagem, QStringLiteral("0151"));

    auto rs = UnicaLinha();
    auto texto = [&](const char *c) { return rs->field(QString::fromLatin1(c)).toString(); };
    EXPECT_EQ(rs->field(QStringLiteral("NU_MENSAGEM")).toInt(), 151);
    EXPECT_EQ(rs->field(QStringLiteral("NU_ARQUIVO")).toInt(), ArquivoFolha);
    EXPECT_EQ(texto("CO_REGISTRO"), QStringLiteral("40"));
    EXPECT_EQ(rs->field(QStringLiteral("NU_LINHA_ERRO")).toInt(), 7);
    // Content shorter than 70 characters is padded with blanks to 70.
    EXPECT_EQ(texto("DE_CONTEUDO_CAMPO"), U("Nome: D'ÁVILA").leftJustified(70, QLatin1Char(' ')));
    EXPECT_EQ(texto("NO_EMPREGADO"), U("JOÃO D'ÁVILA"));
    EXPECT_EQ(texto("NO_RAZAO_SOCIAL"), QStringLiteral("O'NEIL LTDA"));
    // Inscriptions and PIS are kept as the line held them, leading zeros included.
    EXPECT_EQ(texto("NU_INSCRICAO_EMPRESA"), QStringLiteral("00012345000100"));
    EXPECT_EQ(texto("CO_PIS_INCONSISTENCIA"), QStringLiteral("01234567890"));
    EXPECT_EQ(texto("CO_CATEGORIA_INCONSISTENCIA"), QStringLiteral("01"));
    EXPECT_EQ(texto("NU_INSCRICAO_RSPNL_INCNA"), QStringLiteral("98765432000110"));
    // The ddmmyyyy text becomes a date: 15032004 is 15 March 2004.
    EXPECT_EQ(rs->field(QStringLiteral("DT_ADMISSAO_INCONSISTENCIA")).toDate(), Date::fromYmd(2004, 3, 15));
}

TEST_F(InconsistenciaTest, ContentIsAlwaysSeventyCharacters)
{
    TArquivo arq(db.get());
    arq.TipoArquivo = ArquivoFolha;
    const QString longo = QString(69, QLatin1Char('A')) + QStringLiteral("BCD");
    // 72 characters are cut to 70, X is padded, and even an empty content is stored as 70 blanks
    // rather than NULL.
    for (const QString &conteudo : {longo, QStringLiteral("X"), QString()}) {
        Registrar(arq, 151, conteudo, 1);
        auto rs = UnicaLinha();
        EXPECT_EQ(rs->field(QStringLiteral("DE_CONTEUDO_CAMPO")).toString(),
                  conteudo.leftJustified(70, QLatin1Char(' '), true));
        // Clearing the table after each case keeps the one-row check in UnicaLinha valid.
        db->Executar(QStringLiteral("DELETE FROM SFGTBG18_INCONSISTENCIA_ARQUIVO"));
    }
}

TEST_F(InconsistenciaTest, NullColumns)
{
    const struct {
        QString admissao;
        Date esperada;  // DataNula: NULL
        int linha;
        QString inscricaoEmpresa;
    } casos[] = {
        {QStringLiteral("15032004"), Date::fromYmd(2004, 3, 15), 3, QStringLiteral("12345678000190")},
        {QStringLiteral("00000000"), DataNula, 0, QStringLiteral("   ")},
        {QStringLiteral("        "), DataNula, 0, QString()},
        {QString(), DataNula, 1, QString()},
        {QStringLiteral("31022004"), DataNula, 1, QString()},
        {QStringLiteral("99999999"), DataNula, 1, QString()},
        {QStringLiteral("AB03CD04"), DataNula, 1, QString()},
    };
    for (const auto &c : casos) {
        // TInconsistencia is used on its own so each column rule can be tried with only the fields
        // it depends on.
        TInconsistencia inc(db.get());
        inc.NumeroMensagem = 151;
        inc.NumeroArquivo = ArquivoFolha;
        inc.DataAdmissao = c.admissao;
        inc.LinhaErro = c.linha;
        inc.InscricaoEmpresa = c.inscricaoEmpresa;
        // Incluir reports its outcome by status rather than by exception; IncluidaOk means the row
        // was written.
        ASSERT_EQ(inc.Incluir(), TInconsistencia::IncluidaOk) << c.admissao.toStdString();
        auto rs = UnicaLinha();
        const Field data = rs->field(QStringLiteral("DT_ADMISSAO_INCONSISTENCIA"));
        if (c.esperada.isNull())
            EXPECT_TRUE(data.isNull()) << c.admissao.toStdString();
        else
            EXPECT_EQ(data.toDate(), c.esperada);
        EXPECT_EQ(rs->field(QStringLiteral("NU_LINHA_ERRO")).isNull(), c.linha == 0);
        EXPECT_EQ(rs->field(QStringLiteral("NU_INSCRICAO_EMPRESA")).isNull(), c.inscricaoEmpresa.trimmed().isEmpty());
        db->Executar(QStringLiteral("DELETE FROM SFGTBG18_INCONSISTENCIA_ARQUIVO"));
    }
}

TEST_F(InconsistenciaTest, TextsLongerThanTheirColumnsAreCutNotLost)
{
    TArquivo arq(db.get());
    arq.TipoArquivo = ArquivoFolha;
    // An employee name of 90 characters is cut to 70 and a company inscription of 25 to 20, so the
    // insert still succeeds.
    Registrar(arq, 151, QStringLiteral("X"), 1, QString(25, QLatin1Char('1')), QString(90, QLatin1Char('N')));
    auto rs = UnicaLinha();
    EXPECT_EQ(rs->field(QStringLiteral("NO_EMPREGADO")).toString(), QString(70, QLatin1Char('N')));
    EXPECT_EQ(rs->field(QStringLiteral("NU_INSCRICAO_EMPRESA")).toString(), QString(20, QLatin1Char('1')));
}

TEST_F(InconsistenciaTest, AnUncataloguedCodeEndsTheRunAndLogsNothing)
{
    TArquivo arq(db.get());
    arq.TipoArquivo = ArquivoFolha;
    // An uncatalogued code throws EInconsistenciaNaoCatalogada, which ends the run; CodigoMensagem
    // becomes 0396 and no row is written.
    EXPECT_THROW(Registrar(arq, 9999, QStringLiteral("X"), 1), EInconsistenciaNaoCatalogada);
    EXPECT_EQ(arq.CodigoMensagem, QStringLiteral("0396"));
    EXPECT_EQ(Contar(), 0);

    TInconsistencia inc(db.get());
    inc.NumeroMensagem = 0;
    // Code 0 is not catalogued either, but through Incluir it comes back as a status and is not
    // thrown.
    EXPECT_EQ(inc.Incluir(), TInconsistencia::CodigoNaoCatalogado);
    EXPECT_EQ(Contar(), 0);
}

TEST_F(InconsistenciaTest, AFailedInsertLetsTheRunGoOnWithTheCode)
{
    BancoIntermediario falho(*db);
    falho.falharExecutar = true;
    TArquivo arq(db.get());
    arq.TipoArquivo = ArquivoFolha;
    // Sql sends the insert to the wrapper, which fails every write.
    arq.Sql = &falho;
    // The failure is not thrown: the code is still recorded and the run can go on, though no row
    // exists.
    EXPECT_NO_THROW(Registrar(arq, 151, QStringLiteral("X"), 1));
    EXPECT_EQ(arq.CodigoMensagem, QStringLiteral("0151"));
    // One attempt only; the insert is not retried.
    EXPECT_EQ(falho.executados, 1);
    EXPECT_EQ(Contar(), 0);
}

TEST_F(InconsistenciaTest, WithAStatementObjectTheRowFollowsItsTransaction)
{
    BancoIntermediario sql(*db);
    TArquivo arq(db.get());
    arq.TipoArquivo = ArquivoFechamento;
    arq.Sql = &sql;
    // The wrapper passes transaction calls on to db, so the insert follows that transaction: a
    // rollback removes it and a commit keeps it.
    sql.IniciarTransacao();
    Registrar(arq, 151, QStringLiteral("X"), 1);
    EXPECT_EQ(sql.executados, 1);
    sql.Rollback();
    EXPECT_EQ(Contar(), 0);

    sql.IniciarTransacao();
    Registrar(arq, 151, QStringLiteral("X"), 1);
    sql.Commit();
    EXPECT_EQ(Contar(), 1);
}

TEST_F(InconsistenciaTest, ClearingRemovesOnlyTheFileKind)
{
    // Two rows for each of the five kinds makes ten rows in all.
    for (int tipo : {1, 2, 3, 4, 5}) {
        TArquivo arq(db.get());
        arq.TipoArquivo = tipo;
        Registrar(arq, 151, QStringLiteral("X"), 1);
        Registrar(arq, 151, QStringLiteral("Y"), 2);
    }
    TArquivo folha(db.get());
    folha.TipoArquivo = ArquivoFolha;
    EXPECT_TRUE(folha.LimparInconsistencias());
    EXPECT_EQ(Contar(QStringLiteral("WHERE NU_ARQUIVO = 1")), 0);
    // Only the two Folha rows go, leaving 10 - 2 = 8.
    EXPECT_EQ(Contar(), 8);
}

TEST_F(InconsistenciaTest, ListsTheKindInTheOrderItWasLogged)
{
    TArquivo arq(db.get());
    arq.TipoArquivo = ArquivoFolha;
    // Logged out of name, inscription and line order.
    Registrar(arq, 151, QStringLiteral("PRIMEIRA"), 9, QStringLiteral("99999999000199"), QStringLiteral("ZECA"));
    Registrar(arq, 201, QStringLiteral("SEGUNDA"), 0, QString(), QStringLiteral("ANA"));
    Registrar(arq, 151, QStringLiteral("TERCEIRA"), 1, QStringLiteral("11111111000111"), QStringLiteral("BETO"));
    TArquivo saldo(db.get());
    saldo.TipoArquivo = ArquivoSaldo;
    Registrar(saldo, 151, QStringLiteral("SALDO"), 1);

    TInconsistencia inc(db.get());
    // ConsultarFolha selects only Folha rows, leaving out the saldo row, and loads the first row
    // into the fields.
    ASSERT_TRUE(inc.ConsultarFolha());
    EXPECT_EQ(inc.ConteudoCampo.trimmed(), QStringLiteral("PRIMEIRA"));  // first row loaded
    QStringList ordem;
    // IrPrimeiro, Fim and IrProximo walk the result in the order the rows were logged, not by
    // name, inscription or line.
    for (inc.IrPrimeiro(); !inc.Fim(); inc.IrProximo())
        ordem << inc.ConteudoCampo.trimmed();
    EXPECT_EQ(ordem, (QStringList{"PRIMEIRA", "SEGUNDA", "TERCEIRA"}));

    inc.IrPrimeiro();
    inc.IrProximo();
    EXPECT_EQ(inc.NumeroMensagem, 201);
    // DescricaoMensagem holds the catalog text with its & placeholders still unfilled; they are
    // filled only when the report is built.
    EXPECT_TRUE(inc.DescricaoMensagem.contains(QLatin1Char('&')));
    // A line of 0 and an empty inscription were stored as NULL and read back as 0 and an empty
    // string.
    EXPECT_EQ(inc.LinhaErro, 0);
    EXPECT_EQ(inc.InscricaoEmpresa, QString());
    EXPECT_EQ(inc.DataAdmissao, QStringLiteral("15032004"));
    EXPECT_EQ(inc.NomeEmpregado, QStringLiteral("ANA"));
    EXPECT_EQ(inc.TipoInscricaoResponsavel, QStringLiteral("1"));
    EXPECT_EQ(inc.NumeroArquivo, ArquivoFolha);

    // With Filtro cleared, Consultar returns every kind: three Folha rows and one saldo row.
    inc.Filtro.clear();
    ASSERT_TRUE(inc.Consultar());
    EXPECT_EQ(inc.QuantidadeRegistros(), 4);
    // Each query by kind returns false when that kind has no rows.
    EXPECT_FALSE(inc.ConsultarGuiasProcessadas());
    EXPECT_FALSE(inc.ConsultarFechamento());
    EXPECT_TRUE(inc.ConsultarSaldo());
    // This filter text is refused with ENegocio instead of being run.
    inc.Filtro = QStringLiteral("1 OR 1=1");
    EXPECT_THROW(inc.Consultar(), ENegocio);
}

TEST_F(InconsistenciaTest, ClosingInconsistencies)
{
    TInconsistencia inc(db.get());
    // The code is passed as four-digit text and the row is logged under ArquivoFechamento with no
    // register code or line, which read back as empty and 0.
    EXPECT_TRUE(inc.IncluirFechamento(QStringLiteral("0449"), QStringLiteral("1"), QStringLiteral("MARIA"),
                                      QStringLiteral("01022003"), QStringLiteral("01"), QStringLiteral("12345678901"),
                                      QStringLiteral("EMPRESA"), QStringLiteral("12345678000190"), QStringLiteral("1"),
                                      QStringLiteral("RESP"), QStringLiteral("98765432000110")));
    ASSERT_TRUE(inc.ConsultarFechamento());
    EXPECT_EQ(inc.NumeroMensagem, 449);
    EXPECT_EQ(inc.NumeroArquivo, ArquivoFechamento);
    EXPECT_EQ(inc.CodigoRegistro, QString());
    EXPECT_EQ(inc.LinhaErro, 0);
    EXPECT_EQ(inc.NomeEmpregado, QStringLiteral("MARIA"));
    EXPECT_EQ(inc.DataAdmissao, QStringLiteral("01022003"));
    EXPECT_EQ(inc.InscricaoResponsavel, QStringLiteral("98765432000110"));
    EXPECT_EQ(inc.RazaoSocialResponsavel, QStringLiteral("RESP"));
    EXPECT_EQ(inc.TipoInscricaoEmpresa, QStringLiteral("1"));

    // A code that is not a number logs code 0, which the catalog lacks: nothing is
    // written, and the caller is told so.
    EXPECT_FALSE(inc.IncluirFechamento(QStringLiteral("XX"), {}, {}, {}, {}, {}, {}, {}, {}, {}, {}));
    EXPECT_EQ(Contar(), 1);
}

// A marking logs thousands of refusals through one object: each code is looked up
// once and the insert prepared once; a failed insert is reported, not swallowed.
TEST_F(InconsistenciaTest, ClosingRunLooksUpEachCodeOnceAndReportsAFailedInsert)
{
    BancoIntermediario sql(*db);
    // The wrapper's counters show the work: two distinct codes logged three times each give two
    // catalog queries, one prepare and six runs.
    TInconsistencia inc(&sql);
    const auto incluir = [&inc](const char *codigo) {
        return inc.IncluirFechamento(QString::fromLatin1(codigo), QStringLiteral("1"), QStringLiteral("MARIA"),
                                     QStringLiteral("01022003"), QStringLiteral("01"),
                                     QStringLiteral("12345678901"), QStringLiteral("EMPRESA"),
                                     QStringLiteral("12345678000190"), QStringLiteral("1"), QStringLiteral("RESP"),
                                     QStringLiteral("98765432000110"));
    };
    for (int i = 0; i < 3; ++i)
        for (const char *codigo : {"0449", "0223"})
            EXPECT_TRUE(incluir(codigo));
    EXPECT_EQ(sql.consultas, 2);
    EXPECT_EQ(sql.preparados, 1);
    EXPECT_EQ(sql.executados, 6);
    EXPECT_EQ(Contar(QStringLiteral("WHERE NU_ARQUIVO = 3")), 6);

    // Here a failed insert returns false and sets CodigoMensagem to 0144, while
    // RegistrarInconsistencia keeps the code it logged.
    sql.falharExecutar = true;
    EXPECT_FALSE(incluir("0449"));
    EXPECT_EQ(inc.CodigoMensagem, QStringLiteral("0144"));
    EXPECT_EQ(Contar(), 6);
}

// ---------------------------------------------------------------------------
// Report content

TEST(RelInconsistencia, PlaceholdersOfTheWindowAndTheCompetence)
{
    const QString texto201 = QStringLiteral("Fora do período (&).");
    const QString texto372 = QStringLiteral("Competência & (edital &).");
    // For 201 the & becomes a window from the 10th of the edital month to the 9th of the next:
    // March 2004 gives 10/03/2004 à 09/04/2004, and December runs into January of the next year.
    // For 372 the first & takes the competence mmyyyy at the start of the content and the second
    // takes the edital date. A null edital puts a fixed text in place, and other codes keep & as
    // written.
    const struct {
        int codigo;
        QString descricao;
        QString conteudo;
        Date edital;
        QString esperado;
    } casos[] = {
        {201, texto201, QString(), Date::fromYmd(2004, 3, 1), U("Fora do período (10/03/2004 à 09/04/2004).")},
        {201, texto201, QString(), Date::fromYmd(2004, 12, 1), U("Fora do período (10/12/2004 à 09/01/2005).")},
        {372, texto372, QStringLiteral("031998").leftJustified(70), Date::fromYmd(2004, 6, 1),
         U("Competência 03/1998 (edital 01/06/2004).")},
        // empty index tables: never an empty "()"
        {201, texto201, QString(), DataNula, U("Fora do período (índices do FGTS não carregados).")},
        {372, texto372, QStringLiteral("031998").leftJustified(70), DataNula,
         U("Competência 03/1998 (edital índices do FGTS não carregados).")},
        {151, QStringLiteral("Com & literal."), QStringLiteral("0319"), Date::fromYmd(2004, 6, 1),
         QStringLiteral("Com & literal.")},
    };
    for (const auto &c : casos)
        EXPECT_EQ(DescricaoMensagemRelatorio(c.codigo, c.descricao, c.conteudo, c.edital), c.esperado) << c.codigo;
}

TEST(RelInconsistencia, DetailColumns)
{
    TInconsistencia inc;
    inc.NumeroMensagem = 62;
    inc.DescricaoMensagem = QStringLiteral("Data inválida.");
    inc.CodigoRegistro = QStringLiteral("40");
    inc.LinhaErro = 12;
    inc.ConteudoCampo = QStringLiteral("30/12/1899").leftJustified(70);
    inc.Pis = QStringLiteral("12345678901");
    inc.DataAdmissao = QStringLiteral("15032004");
    inc.NomeEmpregado = QStringLiteral("ANA");
    inc.Categoria = QStringLiteral("01");
    inc.TipoInscricaoEmpresa = QStringLiteral("2");
    inc.InscricaoEmpresa = QStringLiteral("00123456789012");
    inc.RazaoSocialEmpresa = QStringLiteral("OBRA");
    inc.TipoInscricaoResponsavel = QStringLiteral("1");
    inc.InscricaoResponsavel = QStringLiteral("12345678000190");
    inc.RazaoSocialResponsavel = QStringLiteral("CONTAB");

    // Content reading 30/12/1899 is printed as 00000000; other content is only stripped of its
    // padding.
    LinhaRelInconsistencia l = MontarLinhaRelInconsistencia(inc, DataNula);
    EXPECT_EQ(l.Conteudo, QStringLiteral("00000000"));
    EXPECT_EQ(l.Linha, QStringLiteral("12"));
    EXPECT_EQ(l.CodigoDescricao, U("0062 - Data inválida."));
    // The PIS is masked as 3.5.2-1: 12345678901 gives 123.45678.90-1.
    EXPECT_EQ(l.Pis, QStringLiteral("123.45678.90-1"));
    EXPECT_EQ(l.Admissao, QStringLiteral("15/03/2004"));
    // Company type 2 prints unmasked, 00123456789012 giving 123456789012; type 1 for the
    // responsible party is masked as a CNPJ.
    EXPECT_EQ(l.Empresa, QStringLiteral("EMPRESA: 123456789012 - OBRA"));
    EXPECT_EQ(l.Responsavel, U("RESPONSÁVEL: 12.345.678/0001-90 - CONTAB"));

    inc.ConteudoCampo = QStringLiteral("Data: 31022004").leftJustified(70);
    inc.LinhaErro = 0;
    inc.Pis = QStringLiteral("0");
    inc.DataAdmissao.clear();
    inc.InscricaoEmpresa = QStringLiteral("   ");
    l = MontarLinhaRelInconsistencia(inc, DataNula);
    EXPECT_EQ(l.Conteudo, QStringLiteral("Data: 31022004"));
    EXPECT_EQ(l.Linha, QString());
    EXPECT_EQ(l.Pis, QString());
    EXPECT_EQ(l.Admissao, QString());
    EXPECT_EQ(l.Empresa, QString());  // no group line

    // The " - name" part is left out when the name is empty, and type 3 prints the inscription as
    // given.
    EXPECT_EQ(TextoEmpresaRelatorio(QStringLiteral("1"), QStringLiteral("12345678000190"), QString()),
              QStringLiteral("EMPRESA: 12.345.678/0001-90"));
    EXPECT_EQ(TextoResponsavelRelatorio(QStringLiteral("2"), QStringLiteral("123456789012"), QStringLiteral("R")),
              U("RESPONSÁVEL: 123456789012 - R"));
    EXPECT_EQ(TextoResponsavelRelatorio(QStringLiteral("3"), QStringLiteral("ABC"), QStringLiteral("R")),
              U("RESPONSÁVEL: ABC - R"));
}

TEST_F(InconsistenciaTest, ReportOfAKind)
{
    TInconsistencia inc(db.get());
    DadosRelInconsistencia dados;
    // With no rows of the kind, MontarRelInconsistencia returns false.
    EXPECT_FALSE(MontarRelInconsistencia(inc, ArquivoFolha, DataNula, dados));

    TArquivo arq(db.get());
    arq.TipoArquivo = ArquivoFolha;
    // For 372 the content 041999 is the competence; both placeholders are filled, so no & is left.
    Registrar(arq, 372, QStringLiteral("041999"), 5);
    Registrar(arq, 151, QStringLiteral("X"), 6);
    ASSERT_TRUE(MontarRelInconsistencia(inc, ArquivoFolha, Date::fromYmd(2004, 6, 1), dados));
    EXPECT_EQ(dados.Titulo, U("RELATÓRIO DE INCONSISTÊNCIAS DE VALIDAÇÃO DE CARGA"));
    EXPECT_EQ(dados.Subtitulo, QStringLiteral("FOLHA DE PAGAMENTO"));
    ASSERT_EQ(dados.Linhas.size(), 2);
    EXPECT_TRUE(dados.Linhas[0].CodigoDescricao.startsWith(QStringLiteral("0372 - ")));
    EXPECT_TRUE(dados.Linhas[0].CodigoDescricao.contains(QStringLiteral("04/1999")));
    EXPECT_TRUE(dados.Linhas[0].CodigoDescricao.contains(QStringLiteral("01/06/2004")));
    EXPECT_FALSE(dados.Linhas[0].CodigoDescricao.contains(QLatin1Char('&')));
    // Rows keep the order they were logged in, and the line number is printed as text.
    EXPECT_EQ(dados.Linhas[1].Linha, QStringLiteral("6"));
}

TEST(RegRegistro, AnEntryOutsideTheArrayNamesNobody)
{
    TArrRegRegistro registros(2);
    registros[1].Pis = QStringLiteral("123");
    // An index outside the array on either side gives an empty TRegRegistro rather than reading
    // out of range.
    EXPECT_EQ(RegistroDaLinha(registros, 1).Pis, QStringLiteral("123"));
    EXPECT_EQ(RegistroDaLinha(registros, 2), TRegRegistro{});
    EXPECT_EQ(RegistroDaLinha(registros, -1), TRegRegistro{});
}
