// Every listing of the reports menu through tolv-cli report, read back from the
// PDF it writes, and the message it gives when there is nothing to print.

#include "pdf_texto.h"
#include "support/cli_runner.h"
#include "support/test_support.h"

#include "report/rel_listagem.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace tolv::test {
namespace {

// Each test starts from a new program set up with `tolv-cli init`; the example data is loaded only
// where a test calls carregar.
class ListagensTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Emptying the directory first makes init run on nothing, so the rc 0 below also checks
        // the first-run path.
        QDir(home.root()).removeRecursively();
        ASSERT_EQ(RodarCli(QStringLiteral("init")).rc, 0);
    }
    void carregar()
    {
        // TOLV_SOURCE_DIR is joined to the path at compile time, so the fixture is read from the
        // source tree and not from the build.
        const SaidaCli sql =
            RodarCli(QStringLiteral("sql"), {QStringLiteral(TOLV_SOURCE_DIR "/tests/fixtures/relatorios_exemplo.sql")});
        ASSERT_EQ(sql.rc, 0) << sql.err.toStdString();
    }
    // Collapses the runs of blanks pdftotext lays out, so that a line reads as one text.
    static QString Compacto(QString t) { return t.replace(QRegularExpression(QStringLiteral("[ \\t]+")), QStringLiteral(" ")); }

    TempProgramDir home;
    RecordingPresenter presenter;
    // Declared after presenter, so it is built from an object that already exists and is destroyed
    // before it.
    PresenterScope scope{&presenter};
};

// The first argument is the listing name; it names the PDF and is checked against the list of
// report names.
struct Caso {
    QStringList args;       // name and options
    QStringList presentes;  // texts the PDF shows (blanks collapsed)
    QStringList ausentes;   // texts it must not show
};

// Coverage closes at the end: a name in NomesRelatorios with no case here fails the test.
TEST_F(ListagensTest, EveryListingPrintsItsRowsToPdf)
{
    carregar();
    const QString acme = QStringLiteral("11.222.333/0001-81");
    // Options take type:inscription, such as 1:11222333000181; an eleven-digit CEI, 12223330008,
    // prints as 012223330008, and PIS 12034567899 prints as 120.34567.89-9.
    const Caso casos[] = {
        {{"empresas"},
         {"RELATÓRIO PARA CONFERÊNCIA", "RELAÇÃO DAS EMPRESAS CONSTANTES NA BASE",
          "RESPONSÁVEL: 33.444.555/0001-81 - CONTABIL EXEMPLO LTDA", "NOME CONTATO: PEDRO", "TELEFONE: (0011) 32145678",
          "ACME COMERCIO LTDA " + acme, "IRMAOS SOUZA 012223330008", "01.310-100", "PAG: 001/001"},
         {}},
        {{"trabalhadores", "--empresa", "1:11222333000181", "--ordem", "nome"},
         {"RELAÇÃO DOS TRABALHADORES CONSTANTES NA BASE", "EMPRESA: " + acme + " - ACME COMERCIO LTDA",
          "JOAO DA SILVA 120.34567.89-9 01 04/01/2010 1234567/00012", "DIRETOR 200.12345.67-3 05 01/02/2012 01/02/2012"},
         {"MARIA SOUZA", "IRMAOS SOUZA"}},
        {{"alteracao-cadastral"},
         {"RELATÓRIO DE ALTERAÇÕES CADASTRAIS DO TRABALHADOR", "CÓDIGO DA EMPRESA NA ORBEL: 777",
          "JOAO DA SILVA 120.34567.89-9 00000000123 JOAO DA SYLVA JOAO DA SILVA"},
         {}},
        {{"inconsistencia-fechamento"},
         {"RELATÓRIO DE INCONSISTÊNCIAS DE VALIDAÇÃO DE FECHAMENTO", "RESPONSÁVEL: 33.444.555/0001-81 - CONTABIL EXEMPLO LTDA",
          "EMPRESA: " + acme + " - ACME COMERCIO LTDA", "EMPRESA: 012223330008 - IRMAOS SOUZA", "0139 -", "0223 -"},
         {"REGISTRO", "LINHA DO ERRO"}},
        {{"ocorrencia-saldo"},
         {"RELATÓRIO OCORRÊNCIAS ARQUIVO SALDO RESCISÓRIO", "EMPRESA: " + acme + " - ACME COMERCIO LTDA",
          "120.34567.89-9 JOAO SILVA JOAO DA SILVA 00000000055 0233 -"},
         {}},
        {{"saldo-empresa", "--empresa", "1:11222333000181"},
         {"INFORMAÇÃO DE SALDO PARA FINS RESCISÓRIOS - IS (LEI 8.036/90 - Art. 18)", "CÓDIGO EMPRESA ORBEL: 00000000000042",
          "JOAO SILVA 120.34567.89-9 04/01/2010 01 00000000055 1.234,50 10/02/2018"},
         {}},
        {{"saldo-trabalhador", "--vinculo", "1:11222333000181:12034567899:1:04/01/2010"},
         {"INFORMAÇÃO DE SALDO RECISÓRIO (LEI 8.036/90 - Art. 18)", "SALDO EM 01/03/2018",
          "SALDO PARA FINS RESCISÓRIOS R$ 1.234,50"},
         {}},
        {{"arquivos-enviados"},
         {"RELAÇÃO DOS ARQUIVOS RESCISÓRIOS ENVIADOS", "PROTOCOLO: ABCDEFGH.12345678.ABCDEFGH.12345678",
          "DATA ENVIO: 06/03/2018 10:30", "TOTAL RECOLHIDO: 1.234,56", "JOAO DA SILVA 120.34567.89-9 04/01/2010 01 05/03/2018 - I1 1.234,56"},
         {"MARIA SOUZA"}},
        {{"solicita-saldo", "--inscricao", "12223330008"},
         {"RELAÇÃO DOS ARQUIVOS DE SOLICITAÇÃO DE SALDO RESCISÓRIO ENVIADOS", "EMPRESA: 012223330008 - IRMAOS SOUZA",
          "MARIA SOUZA 170.12345.67-3 02/05/2011 01"},
         {"JOAO DA SILVA"}},
        {{"solicita-reenvio", "--protocolo", "REENVIO0.REENVIO0.REENVIO0.REENVIO0"},
         {"RELATÓRIO PARA CONFERÊNCIA", "TIPO INSCRIÇÃO: CNPJ", "DATA ENVIO: 08/03/2018 11:15",
          acme + " 00000000001 1 22222222222 3 44444444444 5 66666666666 7 06/03/2018"},
         {}},
        {{"ocorrencia-chave", "--arquivo", "A1"},
         {"RELATÓRIO DE MOVIMENTAÇÕES ACATADAS", "RESPONSÁVEL: 33.444.555/0001-81 - CONTABIL EXEMPLO LTDA",
          "ARQUIVO ACATADO", "MOVIMENTACAO ACATADA 1-23456789012-34567890-12 10/03/2018 05/03/2018 - I1 04/01/2010 01 120.34567.89-9"},
         {}},
    };
    QStringList cobertos;
    // Each listing writes its own file, named after it, so one case's PDF is never read for
    // another.
    for (const Caso &c : casos) {
        const QString pdf = home.path(c.args.first() + QStringLiteral(".pdf"));
        const SaidaCli s = RodarCli(QStringLiteral("report"), c.args + QStringList{QStringLiteral("--pdf"), pdf});
        ASSERT_EQ(s.rc, 0) << c.args.join(' ').toStdString() << ": " << s.err.toStdString();
        // Texts are matched after collapsing blanks, so column widths in the layout don't matter.
        const QString texto = Compacto(TextoPdf(pdf));
        for (const QString &p : c.presentes)
            EXPECT_TRUE(texto.contains(p)) << c.args.first().toStdString() << " lacks \"" << p.toStdString() << "\"\n"
                                           << texto.toStdString();
        for (const QString &a : c.ausentes)
            EXPECT_FALSE(texto.contains(a)) << c.args.first().toStdString() << " shows \"" << a.toStdString() << "\"";
        cobertos << c.args.first();
    }
    // The names come from the report module itself, so a new listing needs a case here.
    for (const NomeRelatorio &n : NomesRelatorios())
        EXPECT_TRUE(cobertos.contains(QLatin1String(n.nome))) << n.nome << " has no case";
}

// No data is loaded, so every listing finds nothing to print.
TEST_F(ListagensTest, NothingToPrintGivesTheListingsMessageAndNoFile)
{
    struct Vazio {
        QStringList args;
        QString mensagem;
    };
    // Most listings give this message, with its code and final period.
    const QString re0086 = QStringLiteral("RE0086 - Não há dados para gerar o relatório.");
    // Two listings give this shorter text: no code and no period.
    const QString fixo = QStringLiteral("Não há dados para gerar o relatório");
    const Vazio casos[] = {
        {{"empresas"}, re0086},
        {{"trabalhadores"}, re0086},
        {{"alteracao-cadastral"}, re0086},
        {{"inconsistencia-fechamento"}, re0086},
        {{"ocorrencia-saldo"}, re0086},
        {{"saldo-empresa", "--empresa", "1:11222333000181"}, re0086},
        {{"saldo-trabalhador", "--vinculo", "1:11222333000181:12034567899:1:04/01/2010"}, re0086},
        {{"arquivos-enviados"}, re0086},
        {{"solicita-saldo"}, fixo},
        {{"solicita-reenvio"}, fixo},
        {{"ocorrencia-chave", "--arquivo", "A1"}, re0086},
    };
    for (const Vazio &v : casos) {
        // Every case uses the same path, so a file left behind by one case would also fail the
        // checks of the cases after it.
        const QString pdf = home.path(QStringLiteral("vazio.pdf"));
        const SaidaCli s = RodarCli(QStringLiteral("report"), v.args + QStringList{QStringLiteral("--pdf"), pdf});
        // Nothing to print is not an error: exit code 0, with the message on standard output.
        EXPECT_EQ(s.rc, 0) << v.args.first().toStdString();
        EXPECT_EQ(s.out.trimmed(), v.mensagem) << v.args.first().toStdString();
        EXPECT_FALSE(QFile::exists(pdf)) << v.args.first().toStdString();
    }
}

// No data is loaded, so these are refused on their options alone.
TEST_F(ListagensTest, BadOptionsAreRefusedBeforeAnythingIsRead)
{
    // 31/02/2010 is not a valid date; a trailing --pdf has no value; 3 is outside the inscription
    // types accepted by these cases.
    const QStringList ruins[] = {
        {"nenhum"},
        {"empresas", "--empresa", "1:1"},                       // an option the listing does not take
        {"trabalhadores", "--empresa", "3:11222333000181"},     // no such inscription type
        {"trabalhadores", "--ordem", "salario"},
        {"saldo-empresa"},                                      // the employer is required
        {"saldo-trabalhador", "--vinculo", "1:1:1:1:31/02/2010"},
        {"ocorrencia-chave", "--arquivo", "A1", "--linha-trabalhador", "3"},
        {"arquivos-enviados", "--pdf"},
    };
    for (const QStringList &args : ruins) {
        const SaidaCli s = RodarCli(QStringLiteral("report"), args);
        // Exit code 1 with a message on standard error, unlike the empty case, which exits 0 and
        // writes to standard output.
        EXPECT_EQ(s.rc, 1) << args.join(' ').toStdString();
        EXPECT_FALSE(s.err.isEmpty()) << args.join(' ').toStdString();
    }
}

TEST_F(ListagensTest, WithoutPdfTheListingIsPrintedAsText)
{
    carregar();
    // Without --pdf the rows go to standard output, with columns separated by " | ".
    const SaidaCli s = RodarCli(QStringLiteral("report"), {QStringLiteral("trabalhadores"), QStringLiteral("--ordem"),
                                                           QStringLiteral("pis")});
    ASSERT_EQ(s.rc, 0) << s.err.toStdString();
    // The CEI employer's workers appear here because this run filters by no employer.
    EXPECT_TRUE(s.out.contains(QStringLiteral("EMPRESA: 012223330008 - IRMAOS SOUZA")));
    EXPECT_TRUE(s.out.contains(QStringLiteral("MARIA SOUZA | 170.12345.67-3 | 01 | 02/05/2011")));
}

} // namespace
} // namespace tolv::test
