/*
 * Prints the stored guides through `RelGuiaTotalizadora` and the worker statements through
 * `RelComprovanteTrabalhador`, each exported to PDF and read back as text with pdftotext. Guide
 * pages are checked box by box: each value appears twice, once per copy. A rasterised page is also
 * decoded back to the 44 digits. Statements are checked for the difference between unpaid and paid
 * guides, for the filter by line key, and for printing a single line found by search. Each fixture
 * sets the same version string, and each keeps a temporary directory for its output files.
 */
#include "guias_fixture.h"
#include "guides/impressao_guias.h"
#include "pdf_texto.h"
#include "report/rel_comprovante.h"
#include "report/rel_guia_totalizadora.h"
#include "report/saida.h"

#include <QTemporaryDir>

namespace tolv::test {
namespace {

class GuiaImpressa : public GuiasFixture {
protected:
    // Sorts the pages by the given field and writes guias.pdf; failures are reported with EXPECT
    // so that the caller still gets a path to inspect.
    QString pdfGuias(const TListaDadoEmpresa &lista)
    {
        RelGuiaTotalizadora rel(*db);
        // The double blank does not matter: every page is compared after simplified(), which
        // collapses it.
        rel.versao = QStringLiteral("2.0.5  - 13/11/2017");
        EXPECT_TRUE(rel.ImprimirGuias(lista, QStringLiteral("NU_INSCRICAO_GUIA")));
        const QString pdf = dir.filePath(QStringLiteral("guias.pdf"));
        const ResultadoSaida r = ExportarPdf(rel, pdf);
        EXPECT_TRUE(r.ok) << r.erro.toStdString();
        return pdf;
    }
    QTemporaryDir dir;
};

TEST_F(GuiaImpressa, BothCopiesCarryTheBoxesTheDigitableLineAndScannableBars)
{
    // Takes guides in every situation, so both the validated and the processed guide print.
    const TListaDadoEmpresa lista = ListaParaImpressao(ListarGuias(*db, SituacaoGuias::Todas).guias);
    const QString pdf = pdfGuias(lista);
    const QStringList paginas = PaginasPdf(pdf);
    ASSERT_EQ(paginas.size(), 2);
    // ordered by inscription: the CEI (12345678901) before the CNPJ
    const QString cei = paginas[0].simplified();
    const QString cnpj = paginas[1].simplified();

    // The identifier is the last 17 of the 44 bar digits, positions 27 to 43.
    const QString identificadorA = barrasA.mid(27, 17);
    struct Caso {
        const char *o_que;
        QString texto;
    };
    const Caso esperados[] = {
        {"01", QStringLiteral("PADARIA SAO JOAO LTDA")},
        {"02 CNPJ masked", QStringLiteral("11.222.333/0001-81")},
        {"03", QStringLiteral("RUA DA CONSOLACAO 100")},
        {"04", QStringLiteral("11-32145678")},
        {"05 CEP keeps its zero", QStringLiteral("01.310-100")},
        {"06", QStringLiteral("BELA VISTA")},
        {"07", QStringLiteral("SAO PAULO")},
        {"09", QStringLiteral("515")},
        {"11", identificadorA},
        {"12", QStringLiteral("1.234,56")},
        {"13", QStringLiteral("15/01/2025")},
        {"notice", QStringLiteral("Atenção: não receber após Validade")},
        {"line 1", codigoA.mid(0, 12)},
        {"line 2", codigoA.mid(12, 12)},
        {"line 3", codigoA.mid(24, 12)},
        {"line 4", codigoA.mid(36, 12)},
        {"version", QStringLiteral("Versão do Aplicativo: 2.0.5 - 13/11/2017")},
    };
    // Two hits per text, because each page carries the company copy and the bank copy.
    for (const Caso &c : esperados)
        EXPECT_EQ(cnpj.count(c.texto), 2) << c.o_que << ": " << c.texto.toStdString();
    // ValorAbaixo reads the text under the caption's column on the next non-blank line; it returns
    // a fixed text when the caption is missing, so a lost box fails here.
    EXPECT_EQ(ValorAbaixo(paginas[1], QStringLiteral("14 - Qtde Trabalhadores")), QStringLiteral("2"));
    // The copy labels are the only texts that differ between the two copies.
    EXPECT_EQ(cnpj.count(QStringLiteral("Via Empresa")), 1);
    EXPECT_EQ(cnpj.count(QStringLiteral("Via Banco")), 1);

    // a CEI shows its twelve digits, leading zero included, without separators
    EXPECT_EQ(cei.count(QStringLiteral("012345678901")), 2);
    EXPECT_EQ(cei.count(QStringLiteral("500,00")), 2);

    // the bars of each copy scan back to the 44 digits
    const QString png = RasterizarPdf(pdf, 2, 300, dir.path());
    ASSERT_FALSE(png.isEmpty());
    // Page 2 is the CNPJ page; the bars carry barrasA, the 44 digits, and not the 48-character
    // digitable line printed as text.
    EXPECT_EQ(DecodificarFaixas(png, 2), QStringList({"I2/5:" + barrasA, "I2/5:" + barrasA}));
}

TEST_F(GuiaImpressa, AnEntryWithoutLinesPrintsZeroWorkersAndALongListPrintsInItsOwnOrder)
{
    // zero lines
    TListaDadoEmpresa lista{{codigoA, Money::fromCentavos(123456), 0}};
    // Guide A has two stored lines, so the printed 0 can only come from the entry's own count.
    EXPECT_EQ(ValorAbaixo(TextoPdf(pdfGuias(lista)), QStringLiteral("14 - Qtde Trabalhadores")), QStringLiteral("0"));

    // beyond the per-statement limit: list order, repeated and missing codes handled
    TListaDadoEmpresa longa;
    // One entry past the limit, alternating B (even i) and A (odd i); with a limit of 4, for
    // example, that gives B A B A B.
    for (int i = 0; i <= RelGuiaTotalizadora::kMaximoPorConsulta; ++i)
        longa.push_back({i % 2 ? codigoA : codigoB, Money(), 1});
    // A code with no stored guide; it is dropped and produces no message.
    longa.push_back({QString(48, QLatin1Char('3')), Money(), 1});   // deleted meanwhile
    RelGuiaTotalizadora rel(*db);
    ASSERT_TRUE(rel.ImprimirGuias(longa, QStringLiteral("NO_RAZAO_SOCIAL")));
    // Repeats count once per entry and the missing code counts zero, so the result is exactly the
    // loop's length.
    EXPECT_EQ(rel.Preparar(), RelGuiaTotalizadora::kMaximoPorConsulta + 1);
    EXPECT_TRUE(rel.CodigoMensagem().isEmpty());
}

class Comprovante : public GuiasFixture {
protected:
    // Optional keys and a located line narrow what prints; pages are simplified so that layout
    // blanks don't split the expected texts.
    QStringList paginas(const QString &codigo, const QStringList &chaves = {}, TGuiaTrabalhador *linha = nullptr)
    {
        RelComprovanteTrabalhador rel(*db);
        rel.versao = QStringLiteral("2.0.5  - 13/11/2017");
        EXPECT_TRUE(rel.ImprimirComprovantes(codigo, chaves, linha, QStringLiteral("NO_EMPREGADO")));
        const QString pdf = dir.filePath(QStringLiteral("c.pdf"));
        EXPECT_TRUE(ExportarPdf(rel, pdf).ok);
        QStringList r;
        for (const QString &p : PaginasPdf(pdf))
            r << p.simplified();
        return r;
    }
    QTemporaryDir dir;
};

TEST_F(Comprovante, AnUnpaidGuideGivesTheStatementTitleAndNoPaymentSection)
{
    const QStringList p = paginas(codigoA);
    // ANA sorts before BRUNO, so the page index tells which line is which.
    ASSERT_EQ(p.size(), 2);   // one page per line, ordered by name
    for (const QString &pagina : p) {
        EXPECT_TRUE(pagina.contains(RelComprovanteTrabalhador::kTituloDemonstrativo));
        EXPECT_FALSE(pagina.contains(QStringLiteral("Comprovante do Trabalhador")));
        EXPECT_FALSE(pagina.contains(QStringLiteral("Informações de Pagamento da Guia")));
        EXPECT_FALSE(pagina.contains(QStringLiteral("Banco/Agência")));
        EXPECT_FALSE(pagina.contains(QStringLiteral("Data de Quitação")));
        EXPECT_TRUE(pagina.contains(QStringLiteral("Identificador: ") + barrasA.mid(27, 17)));
        // The employer data and identifier repeat on every line's page.
        EXPECT_TRUE(pagina.contains(QStringLiteral("CEP: 01.310-100")));
    }
    EXPECT_TRUE(p[0].contains(QStringLiteral("ANA PEREIRA")));
    // Series "12" is padded to five digits after the card number.
    EXPECT_TRUE(p[0].contains(QStringLiteral("CTPS: 1234567/00012")));
    EXPECT_TRUE(p[0].contains(QStringLiteral("Valor Trabalhador: 1.234,56")));
    EXPECT_TRUE(p[1].contains(QStringLiteral("BRUNO COSTA")));
    // a work card number 0 leaves "CTPS:" empty
    EXPECT_TRUE(p[1].contains(QStringLiteral("CTPS: Movimentação:"))) << p[1].toStdString();
}

TEST_F(Comprovante, APaidGuideShowsBankAgencyPaymentDateAndTheTotals)
{
    const QStringList p = paginas(codigoB);
    ASSERT_EQ(p.size(), 1);
    const QString &pagina = p[0];
    EXPECT_TRUE(pagina.contains(RelComprovanteTrabalhador::kTituloComprovante));
    EXPECT_TRUE(pagina.contains(QStringLiteral("Informações de Pagamento da Guia")));
    // Bank 1 padded to three digits; agency 12345 printed as 0123 4 padded to five, then a dash
    // and its last digit: 01234-5.
    EXPECT_TRUE(pagina.contains(QStringLiteral("Banco/Agência: 001/01234-5")));
    EXPECT_TRUE(pagina.contains(QStringLiteral("Data de Quitação: 18/01/2025")));
    // The CEI's eleven digits printed as twelve, with no separators.
    EXPECT_TRUE(pagina.contains(QStringLiteral("CNPJ/CEI: 012345678901")));
    // Encargos = late fine + fine on the contribution; the employer owes all twenty
    EXPECT_TRUE(pagina.contains(QStringLiteral("Encargos 0,00 0,00 0,00 15,00")));
    // The 35.00 contribution sits alone in the last column, which belongs to the employer.
    EXPECT_TRUE(pagina.contains(QStringLiteral("Contrib.Social 0,00 0,00 0,00 35,00")));
    EXPECT_TRUE(pagina.contains(QStringLiteral("Remuneração/Saldo 0,00 0,00 0,00 10.000,00")));
    EXPECT_TRUE(pagina.contains(QStringLiteral("Valor Trabalhador: 450,00")));
    // 400 + 50 + 10 + 5 + 35 = 500, the whole guide value.
    EXPECT_TRUE(pagina.contains(QStringLiteral("Valor Devido pela Empresa: 500,00")));
}

TEST_F(Comprovante, KeysNarrowTheLinesAndALocatedLinePrintsAlone)
{
    // The key joins PIS, admission date in ISO form and category, as set by the fixture; only
    // BRUNO's line matches.
    const QStringList p = paginas(codigoA, {QStringLiteral("10987654321") + QStringLiteral("2015-03-02") + QStringLiteral("1")});
    ASSERT_EQ(p.size(), 1);
    EXPECT_TRUE(p[0].contains(QStringLiteral("BRUNO COSTA")));

    TGuiaTrabalhador achada(db.get());
    // Code, name and CTPS stay empty; only the PIS and bond fields set here and in the two lines
    // below drive the search.
    GuiasFixture::linha(achada, QString(), 12056789013LL, QString(), QString());
    achada.Vinculo().NU_TIPO_INSO_EMPRA = 2;
    achada.Vinculo().NU_INSCRICAO = 12345678901LL;
    // ANA's PIS under CEI 12345678901 matches only the line of guide B, the processed guide.
    ASSERT_TRUE(achada.LocalizarGuiaProcessada());
    ASSERT_EQ(achada.QuantidadeRegistros(), 1);
    // With a located line, its code must be passed as well, and the statement prints only that
    // line, with the payment data of guide B.
    const QStringList so = paginas(achada.CodigoBarras, {}, &achada);
    ASSERT_EQ(so.size(), 1);
    EXPECT_TRUE(so[0].contains(QStringLiteral("Banco/Agência: 001/01234-5")));
    EXPECT_TRUE(so[0].contains(QStringLiteral("Valor Devido pela Empresa: 500,00")));
}

} // namespace
} // namespace tolv::test
