// The tree search against a real database, and the criterion dialogs with the
// tagged texts they hand back.

#include "cadastro_ui_support.h"

#include "ui/frm_localiza_padrao.h"
#include "ui/frm_localizar.h"
#include "ui/pedir_criterio.h"

#include <QComboBox>
#include <QHeaderView>
#include <QScrollBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

using namespace tolv;
using namespace tolv::test;

namespace {

// Every test gets a database with a responsible party, two employers and one worker linked to
// both. The employer names differ only by an apostrophe, so the name searches can tell a quoted
// prefix from a plain one.
class LocalizarTest : public TelaTest {
protected:
    LocalizarTest()
    {
        responsavel();
        // Employer 1, under the CNPJ. The apostrophe in its name is what the "d'av" case must
        // match literally.
        empregador(1, kCnpj, QStringLiteral("E"), 515, QStringLiteral("D'AVILA COMERCIO LTDA"));
        // Employer 2, under the CEI. "DAV" matches only this name, because the other one has an
        // apostrophe after the D.
        empregador(2, kCei, QStringLiteral("E"), 515, QStringLiteral("DAVILA SERVICOS LTDA"));
        // The worker's name also carries an apostrophe, so the worker search by "joao d'" goes
        // through the same quoting as the employer search.
        trabalhador(kPis, QStringLiteral("JOAO D'ALVA"));
        // The default admission of this link shows up as 04/01/2010 in the expected rows and in
        // admissao below.
        vinculo(1, kCnpj, kPis);
        // This second link, with admission 2012-05-02 under the CEI employer, is the one the
        // double-click test picks from row 1.
        vinculo(2, kCei, kPis, 1, QStringLiteral("2012-05-02"));
    }

    static QTableWidget *grade(TfrmLocalizar &f) { return campo<QTableWidget>(f, "grdLocalizar"); }

    // Reads one grid row as texts, one per column, with an empty string for a cell that has no
    // item, so the row compares with a plain expected list. The width depends on the mode: two
    // columns for employers, four for workers.
    static QStringList linha(TfrmLocalizar &f, int i)
    {
        QStringList out;
        for (int c = 0; c < grade(f)->columnCount(); ++c)
            out << (grade(f)->item(i, c) ? grade(f)->item(i, c)->text() : QString());
        return out;
    }

    // A click on the radio button's indicator (the widget is wider than its caption).
    static void marcar(TfrmLocalizar &f, const char *chave)
    {
        auto *r = campo<QRadioButton>(f, chave);
        QTest::mouseClick(r, Qt::LeftButton, {}, QPoint(6, r->height() / 2));
    }

    // Chooses the key and what to look for, types the content and searches.
    void procurar(TfrmLocalizar &f, const char *chave, int procura, const QString &conteudo)
    {
        // The key is clicked first, because a number key changes the combo's state and clears the
        // content (see ANumberKeyFixesWhatIsSearchedAndTakesDigitsOnly).
        marcar(f, chave);
        auto *combo = campo<QComboBox>(f, "cmbProcurarPor");
        // The combo is left alone when a number key has disabled it, or when it already shows the
        // wanted entry.
        if (combo->isEnabled() && combo->currentIndex() != procura) {
            combo->setCurrentIndex(procura);
            // setCurrentIndex never emits activated, which Qt sends only for a user's choice, so
            // it is emitted by hand to stand for picking the entry.
            emit combo->activated(procura);
        }
        // The text goes in through key clicks, so the field's own input rules (digits only,
        // length) apply as they would for a user.
        QTest::keyClicks(campo(f, "edtConteudo"), conteudo);
        clicar(f, "btnLocalizar");
    }
};

// Each case runs on a fresh form: search, check that no message box came up, compare the rows,
// then close and read the result taken from the first row.
TEST_F(LocalizarTest, FindsEmployersAndLinksAndHandsTheCurrentRowBack)
{
    // procura is the combo index: 0 in the employer cases, 1 in the worker cases.
    struct Caso {
        const char *nome;
        const char *chave;
        int procura;
        QString conteudo;
        QList<QStringList> linhas;
        ResultadoLocalizacao resultado;  // of the first row
    };
    // Matches the first link's default admission, 04/01/2010, shown in the worker rows.
    const Date admissao = Date::fromYmd(2010, 1, 4);
    // The CNPJ is shown with its mask while the CEI shows bare digits. An employer result starts
    // with 0 and a link result with 1. Both worker cases list the two links of the one worker, and
    // the first row is the CNPJ link.
    const Caso casos[] = {
        {"name with an apostrophe", "rbNome", 0, QStringLiteral("d'av"),
         {{"D'AVILA COMERCIO LTDA", "11.222.333/0001-81"}}, {0, 1, kCnpj}},
        {"name prefix", "rbNome", 0, QStringLiteral("DAV"), {{"DAVILA SERVICOS LTDA", "112223330008"}}, {0, 2, kCei}},
        {"CNPJ", "rbCnpj", 0, QString::number(kCnpj), {{"D'AVILA COMERCIO LTDA", "11.222.333/0001-81"}},
         {0, 1, kCnpj}},
        {"CEI", "rbCei", 0, QString::number(kCei), {{"DAVILA SERVICOS LTDA", "112223330008"}}, {0, 2, kCei}},
        // one worker's two links, told apart by their employers
        {"worker's name", "rbNome", 1, QStringLiteral("joao d'"),
         {{"JOAO D'ALVA", "120.34567.89-9", "04/01/2010", "D'AVILA COMERCIO LTDA"},
          {"JOAO D'ALVA", "120.34567.89-9", "02/05/2012", "DAVILA SERVICOS LTDA"}},
         {1, 1, kCnpj, kPis, 1, admissao}},
        {"PIS", "rbPisPasep", 1, QString::number(kPis),
         {{"JOAO D'ALVA", "120.34567.89-9", "04/01/2010", "D'AVILA COMERCIO LTDA"},
          {"JOAO D'ALVA", "120.34567.89-9", "02/05/2012", "DAVILA SERVICOS LTDA"}},
         {1, 1, kCnpj, kPis, 1, admissao}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // The message log is cleared per case, so the check after the search sees only this case's
        // boxes.
        caixas.codigos.clear();
        // A new form per case, so no key, mode or rows carry over from the case before.
        TfrmLocalizar f(nullptr, db.get());
        ativar(f);
        procurar(f, c.chave, c.procura, c.conteudo);
        EXPECT_TRUE(caixas.codigos.isEmpty());
        // ASSERT stops the case before rows that do not exist are read.
        ASSERT_EQ(grade(f)->rowCount(), c.linhas.size());
        for (int i = 0; i < c.linhas.size(); ++i)
            EXPECT_EQ(linha(f, i), c.linhas.at(i));
        // Closing without moving the selection hands back the row current after the search, which
        // is the first row.
        clicar(f, "btnFechar");
        EXPECT_EQ(f.Resultado(), c.resultado);
    }
}

// Headings and cells show whole, at least at the usual widths, and the
// dialog opens wide enough for them.
TEST_F(LocalizarTest, ColumnsShowTheirHeadingsAndCellsWholeWithoutScrollingSideways)
{
    struct Caso {
        const char *nome;
        const char *chave;
        int procura;
        QString conteudo;
        // The minimum pixel width each column must reach, in column order.
        QList<int> larguras;
    };
    const Caso casos[] = {
        {"employers", "rbNome", 0, QStringLiteral("D"), {390, 125}},
        {"workers", "rbPisPasep", 1, QString::number(kPis), {290, 136, 88, 200}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TfrmLocalizar f(nullptr, db.get());
        ativar(f);
        procurar(f, c.chave, c.procura, c.conteudo);
        QTableWidget *g = grade(f);
        ASSERT_EQ(g->columnCount(), c.larguras.size());
        ASSERT_GT(g->rowCount(), 0);
        // Lets pending layout and resize events run, so the widths read below are the final ones.
        QApplication::processEvents();
        for (int col = 0; col < g->columnCount(); ++col) {
            SCOPED_TRACE(g->horizontalHeaderItem(col)->text().toStdString());
            EXPECT_GE(g->columnWidth(col), c.larguras.at(col));
            // The column must fit its heading's size hint as well as the fixed minimum.
            EXPECT_GE(g->columnWidth(col), g->horizontalHeader()->sectionSizeHint(col));
            // Every cell's own size hint must fit too, so no value is cut off. The cell text is
            // printed on failure.
            for (int r = 0; r < g->rowCount(); ++r)
                EXPECT_GE(g->columnWidth(col), g->sizeHintForIndex(g->model()->index(r, col)).width())
                    << g->item(r, col)->text().toStdString();
        }
        // A horizontal scroll bar maximum of 0 means every column fits in the view.
        EXPECT_EQ(g->horizontalScrollBar()->maximum(), 0) << "every column in view";
        f.close();
    }
}

TEST_F(LocalizarTest, ADoubleClickedRowBecomesTheTreesCurrentEntry)
{
    // Builds the tree that SelecionarLocalizacao is checked against below.
    montar();
    TfrmLocalizar f(nullptr, db.get());
    ativar(f);
    procurar(f, "rbPisPasep", 1, QString::number(kPis));
    ASSERT_EQ(grade(f)->rowCount(), 2);
    auto *g = grade(f);
    // Row 1 is the second link, admitted 02/05/2012 under the CEI employer.
    const QRect celula = g->visualRect(g->model()->index(1, 0));
    // the view takes a double click only on the row it was pressed on
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, celula.center());
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, celula.center());
    // The double click both chooses the row and hides the form.
    EXPECT_FALSE(f.isVisible());
    const ResultadoLocalizacao r = f.Resultado();
    // Type 2 is the CEI employer, which confirms that row 1 and not row 0 was taken.
    EXPECT_EQ(r.TipoInscricao, 2);
    EXPECT_EQ(r.Admissao, Date::fromYmd(2012, 5, 2));

    // A link result makes that link the tree's current entry, matched by its full key.
    ASSERT_TRUE(SelecionarLocalizacao(*arvore, r));
    EXPECT_EQ(arvore->RegAtual().Chave(), r.Chave());
    EXPECT_TRUE(arvore->RegAtual().EhVinculo());
    // An employer result {0, 1, kCnpj} selects the employer entry.
    ASSERT_TRUE(SelecionarLocalizacao(*arvore, ResultadoLocalizacao{0, 1, kCnpj}));
    EXPECT_TRUE(arvore->RegAtual().EhEmpresa());
    // An empty result selects nothing and returns false.
    EXPECT_FALSE(SelecionarLocalizacao(*arvore, ResultadoLocalizacao{}));
}

TEST_F(LocalizarTest, EmptyContentOrNoHitsSayWhyAndChooseNothing)
{
    struct Caso {
        const char *nome;
        QString conteudo;
        const char *codigo;
    };
    // Blank content expects one code, and the two searches that find nothing expect another. The
    // third text is searched as a literal name, so its quotes find no row.
    const Caso casos[] = {
        {"only blanks", QStringLiteral("   "), "990405"},
        {"no such name", QStringLiteral("ZZZ"), "990092"},
        {"quotes are text, not SQL", QStringLiteral("X' OR '1'='1"), "990092"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        caixas.codigos.clear();
        TfrmLocalizar f(nullptr, db.get());
        ativar(f);
        procurar(f, "rbNome", 0, c.conteudo);
        EXPECT_EQ(caixas.codigos, QStringList{QString::fromUtf8(c.codigo)});
        // Even with no hits the grid keeps one row, so Linhas(), not rowCount, tells that nothing
        // was found.
        EXPECT_EQ(grade(f)->rowCount(), 1);
        EXPECT_TRUE(f.Linhas().isEmpty());
        f.close();
        // Closing with no found row leaves the result empty.
        EXPECT_TRUE(f.Resultado().Vazio());
    }
}

TEST_F(LocalizarTest, ANumberKeyFixesWhatIsSearchedAndTakesDigitsOnly)
{
    TfrmLocalizar f(nullptr, db.get());
    ativar(f);
    // Content typed before the key is chosen, to show that choosing a number key clears it.
    QTest::keyClicks(campo(f, "edtConteudo"), QStringLiteral("ABC"));
    marcar(f, "rbCnpj");
    auto *combo = campo<QComboBox>(f, "cmbProcurarPor");
    EXPECT_TRUE(campo(f, "edtConteudo")->text().isEmpty());
    EXPECT_FALSE(combo->isEnabled());
    // A CNPJ key forces the employer search and locks the combo.
    EXPECT_EQ(combo->currentText(), QStringLiteral("Empresa"));
    // With the content emptied, Localizar stays disabled.
    EXPECT_FALSE(campo<QPushButton>(f, "btnLocalizar")->isEnabled());
    // Only digits are kept and they stop at 14: from 1a2b3-4567890123456 the digits
    // 1234567890123456 are cut to 12345678901234.
    QTest::keyClicks(campo(f, "edtConteudo"), QStringLiteral("1a2b3-4567890123456"));
    EXPECT_EQ(campo(f, "edtConteudo")->text(), QStringLiteral("12345678901234"));

    marcar(f, "rbPisPasep");
    EXPECT_EQ(combo->currentText(), QStringLiteral("Trabalhador"));
    // In worker mode the third column becomes the admission date, the column that employer mode
    // lacks.
    EXPECT_EQ(grade(f)->horizontalHeaderItem(2)->text(), QStringLiteral("Data Admissão"));
    marcar(f, "rbNome");
    EXPECT_TRUE(combo->isEnabled());
    // The name key unlocks the combo and allows 70 characters, where the CNPJ key stopped at 14
    // digits.
    EXPECT_EQ(campo(f, "edtConteudo")->maxLength(), 70);
}

TEST_F(LocalizarTest, TheModalServiceReturnsTheChosenEmployer)
{
    // The timer fires inside the modal loop that LocalizarNaArvore starts, so the active modal
    // widget is the form. No radio is clicked, so the form's starting key and mode are used.
    QTimer::singleShot(50, [] {
        auto *f = qobject_cast<TfrmLocalizar *>(QApplication::activeModalWidget());
        ASSERT_TRUE(f);
        // "D'A" matches only D'AVILA COMERCIO LTDA, which becomes the first and current row.
        QTest::keyClicks(f->findChild<QLineEdit *>(QStringLiteral("edtConteudo")), QStringLiteral("D'A"));
        f->findChild<QPushButton *>(QStringLiteral("btnLocalizar"))->click();
        f->findChild<QPushButton *>(QStringLiteral("btnFechar"))->click();
    });
    // Returns once the timer's Fechar ends the modal loop, with the result of the current row.
    const ResultadoLocalizacao r = LocalizarNaArvore(nullptr, db.get());
    EXPECT_EQ(r, (ResultadoLocalizacao{0, 1, kCnpj}));
}

// ---------------------------------------------------------------------------
// Criterion dialogs

struct CasoCriterio {
    const char *nome;
    // Makes a fresh dialog per case, so the cases share no field state.
    std::function<TfrmLocalizaPadrao *()> criar;
    // (field, text, typed): typed text goes through the keyboard, the rest is pasted in
    std::vector<std::tuple<const char *, QString, bool>> campos;
    // The expected text: a tag, a hyphen, then the value.
    QString criterio;
};

TEST(CriterioLocalizacao, ReturnsTheTaggedTextOfTheFirstFilledField)
{
    // The layout number decides which fields the dialog has: layout 1 has the inscription, layout
    // 2 the company name, layout 3 both plus the PIS.
    const auto empresa = [](int layout) { return [layout] { return new TfrmLocalizaEmpresa(layout); }; };
    const auto protocolo = [](int layout) { return [layout] { return new TfrmLocalizaProtocolo(layout, {}); }; };
    const auto trabalhador = [] { return new TfrmLocalizaTrabalhador; };
    // Two pairs of cases show that typing is not like setText. Set together, the inscription wins.
    // Typed one after the other, typing the name empties the inscription. Letters typed into a
    // number field are dropped, so "1a2" gives 12. A protocol comes back in the mask's form, in
    // groups of eight joined by dots, with blanks in the unfilled places. A mask with no
    // characters in it does not count as a protocol.
    const std::vector<CasoCriterio> casos = {
        {"inscription", empresa(1), {{"edtInscricao", "11222333000181", true}}, "INSCRICAO-11222333000181"},
        {"name, upper-cased", empresa(2), {{"edtRazaoSocial", "d'avila ltda", true}}, "RAZAO-D'AVILA LTDA"},
        {"inscription wins over name", empresa(3),
         {{"edtRazaoSocial", "DAVILA", false}, {"edtInscricao", "112", false}}, "INSCRICAO-112"},
        {"typing a name empties the inscription", empresa(3),
         {{"edtInscricao", "112", true}, {"edtRazaoSocial", "DAV", true}}, "RAZAO-DAV"},
        {"PIS", empresa(3), {{"edtPisPasep", "12034567899", true}}, "PIS/PASEP-12034567899"},
        {"letters in a number field", empresa(1), {{"edtInscricao", "1a2", true}}, "INSCRICAO-12"},
        {"worker's PIS", trabalhador, {{"edtPisPasep", "12034567899", true}}, "PIS/PASEP-12034567899"},
        {"worker's name", trabalhador, {{"edtNome", "joao", true}}, "NOME-JOAO"},
        {"protocol as shown", protocolo(2), {{"edtProtocolo", "ABCD1234EFGH5678", true}},
         "PROTOCOLO-ABCD1234.EFGH5678.        .        "},
        {"the mask alone is no protocol", protocolo(2),
         {{"edtProtocolo", "", false}, {"edtPisPasep", "12034567899", true}}, "PIS/PASEP-12034567899"},
        {"protocol wins over inscription", protocolo(1),
         {{"edtInscricao", "112", false}, {"edtProtocolo", "1", false}}, "PROTOCOLO-1       .        .        .        "},
    };
    for (const CasoCriterio &c : casos) {
        SCOPED_TRACE(c.nome);
        // The unique_ptr deletes each dialog at the end of its case.
        std::unique_ptr<TfrmLocalizaPadrao> d(c.criar());
        // Shown so that key clicks reach the fields.
        d->show();
        for (const auto &[nome, texto, digitado] : c.campos) {
            auto *e = d->findChild<QLineEdit *>(QLatin1String(nome));
            ASSERT_TRUE(e) << nome;
            if (digitado)
                QTest::keyClicks(e, texto);
            else
                e->setText(texto);
        }
        // Any filled field enables Localizar.
        EXPECT_TRUE(d->findChild<QPushButton *>(QStringLiteral("btnLocalizar"))->isEnabled());
        QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("btnLocalizar")), Qt::LeftButton);
        // Clicking Localizar confirms the dialog, which is what makes Criterio non-empty.
        EXPECT_TRUE(d->Confirmado());
        EXPECT_EQ(d->Criterio(), c.criterio);
    }
}

TEST(CriterioLocalizacao, NothingGivenOrClosedGivesNoCriterion)
{
    // Layout 2 with the protocol field.
    TfrmLocalizaProtocolo p(2, {});
    p.show();
    auto *localizar = p.findChild<QPushButton *>(QStringLiteral("btnLocalizar"));
    // Localizar starts disabled while no field holds anything.
    EXPECT_FALSE(localizar->isEnabled());
    // blanks typed into the protocol leave only the mask's separators
    QTest::keyClicks(p.findChild<QLineEdit *>(QStringLiteral("edtProtocolo")), QStringLiteral("   "));
    EXPECT_FALSE(localizar->isEnabled());
    // Return with nothing given leaves the criterion empty.
    QTest::keyClick(&p, Qt::Key_Return);
    EXPECT_TRUE(p.Criterio().isEmpty());

    // Layout 3, whose inscription field is filled and then abandoned.
    TfrmLocalizaEmpresa e(3);
    e.show();
    QTest::keyClicks(e.findChild<QLineEdit *>(QStringLiteral("edtInscricao")), QStringLiteral("112"));
    QTest::mouseClick(e.findChild<QPushButton *>(QStringLiteral("btnFechar")), Qt::LeftButton);
    // Fechar leaves the dialog unconfirmed and hands back no criterion, even with the inscription
    // filled.
    EXPECT_FALSE(e.Confirmado());
    EXPECT_TRUE(e.Criterio().isEmpty());
}

TEST(CriterioLocalizacao, TheBalanceRecordTellsAPisFromAnEmployerCriterion)
{
    struct Caso {
        const char *campo;
        const char *texto;
        // Encontrado, Tipo, Texto and Valor: Tipo is "F" for a PIS and "E" for an employer
        // criterion, and Valor is the value without its tag.
        TRegLocalizar esperado;
    };
    const Caso casos[] = {
        {"edtPisPasep", "12034567899", {true, "F", "PIS/PASEP-12034567899", "12034567899"}},
        {"edtRazaoSocial", "a-b", {true, "E", "RAZAO-A-B", "A-B"}},
        {nullptr, nullptr, {false, "E", "", ""}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.campo ? c.campo : "closed");
        // c is captured by reference. The lambda runs during PedirCriterioSaldo's modal loop,
        // while the loop variable is still alive.
        QTimer::singleShot(50, [&c] {
            auto *d = qobject_cast<TfrmLocalizaEmpresa *>(QApplication::activeModalWidget());
            ASSERT_TRUE(d);
            if (!c.campo) {
                d->findChild<QPushButton *>(QStringLiteral("btnFechar"))->click();
                return;
            }
            QTest::keyClicks(d->findChild<QLineEdit *>(QLatin1String(c.campo)), QString::fromUtf8(c.texto));
            d->findChild<QPushButton *>(QStringLiteral("btnLocalizar"))->click();
        });
        // Opens the employer dialog modally and returns after the timer's click.
        const TRegLocalizar r = PedirCriterioSaldo();
        EXPECT_EQ(r.Encontrado, c.esperado.Encontrado);
        EXPECT_EQ(r.Tipo, c.esperado.Tipo);
        EXPECT_EQ(r.Texto, c.esperado.Texto);
        EXPECT_EQ(r.Valor, c.esperado.Valor);
    }
}

} // namespace
