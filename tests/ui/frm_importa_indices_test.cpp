// The index import from the main window: the menu entry, the chooser's name rules,
// the run window and the one message of the result.

#include "principal_ui_support.h"

#include "core/configuracao.h"
#include "maintenance/gerador_pacote_indices.h"
#include "ui/gui_presenter.h"
#include "ui/frm_importa_indices.h"
#include "ui/frm_principal.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace tolv;
using namespace tolv::test;

namespace {

// Opens the real main window over a database holding one responsible party, kCnpj2, with an open
// movement row dated 06/03/2018, and imports synthetic index packages through its Tools > Load
// menu entry. The presenter scope sends message boxes to caixas, which records their codes. The
// constructor hands the database to TUtilitarios before the window is built, and the destructor
// destroys the window before taking it away again and clearing the global dates. pacote writes a
// package file into the test folder. importarPeloMenu registers a handler on roteiro for the
// chooser and then triggers the action, because the chooser opens inside trigger().
class ImportaIndicesTest : public CadastroTest {
protected:
    GuiPresenter gui;
    PresenterScope escopo{&gui};
    Atendente caixas;
    QObject roteiro;
    Vigia vigia;
    std::unique_ptr<TfrmPrincipal> janela;
    QString pasta = home.path(QStringLiteral("pacotes"));

    ImportaIndicesTest()
    {
        TUtilitarios::Instancia().DefinirBanco(db.get());
        QDir().mkpath(pasta);
        // a responsible party with an open movement
        empregador(1, kCnpj2, QStringLiteral("R"), 515, QStringLiteral("CONTABIL EXEMPLO LTDA"));
        // This open movement row is what a good import closes and a refused one keeps.
        exec(QStringLiteral("INSERT INTO SFGTBG01_ABERTURA_RECOLHIMENTO (NU_TIPO_INSO_EMPRA, NU_INSCRICAO, DT_PAGAMENTO) "
                            "VALUES (1, %1, '2018-03-06')").arg(kCnpj2));
        janela = std::make_unique<TfrmPrincipal>(nullptr, db.get());
        janela->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(janela.get()));
    }
    ~ImportaIndicesTest() override
    {
        janela.reset();
        TUtilitarios::Instancia().DefinirBanco(nullptr);
        ConfiguracaoGlobal().DataPagamento = DataNula;
        ConfiguracaoGlobal().DataEditalProRata = DataNula;
    }

    QString pacote(const QString &nome, DefeitoPacote defeito = DefeitoPacote::Nenhum)
    {
        const QString caminho = QDir(pasta).filePath(nome);
        // The synthetic tables cover 2018 with the date 01/03/2018, which a successful import puts
        // into DataEditalProRata; defeito lets a test build a broken package.
        EXPECT_TRUE(GerarPacoteIndices(caminho, TabelasSinteticas(2018, 2018, Date::fromYmd(2018, 3, 1), 1),
                                       QDateTime(QDate(2018, 3, 2), QTime(10, 0)), defeito));
        return caminho;
    }

    // Triggers the menu entry and picks `arquivo` in the chooser.
    void importarPeloMenu(const QString &arquivo, QString *titulo = nullptr, QString *padrao = nullptr)
    {
        // The handler must exist before trigger(), since the chooser runs modally inside it; it
        // can record the title and the suggested file name before picking the file.
        QuandoJanela<TDialogoPacoteIndices>(roteiro, [=](TDialogoPacoteIndices &d) {
            if (titulo)
                *titulo = d.windowTitle();
            if (padrao)
                *padrao = QFileInfo(d.selectedFiles().value(0)).fileName();
            d.selectFile(arquivo);
            d.accept();
        });
        acao()->trigger();
    }

    QAction *acao()
    {
        auto *a = janela->findChild<QAction *>(QStringLiteral("actImportarIndices"));
        // Throws rather than using ASSERT, because gtest's fatal assertions cannot be used in a
        // function that returns a value.
        if (!a)
            throw std::runtime_error("no action actImportarIndices");
        return a;
    }
};

TEST_F(ImportaIndicesTest, MenuEntryUnderToolsLoad)
{
    auto *ferramentas = janela->menuBar()->findChild<QMenu *>(QStringLiteral("mnFerramentas"));
    ASSERT_NE(ferramentas, nullptr);
    auto *carga = ferramentas->findChild<QMenu *>(QStringLiteral("mnCarga"));
    ASSERT_NE(carga, nullptr);
    EXPECT_TRUE(carga->actions().contains(acao()));
    EXPECT_EQ(acao()->text(), QStringLiteral("&Índices do FGTS"));
    EXPECT_TRUE(acao()->isEnabled());
}

TEST_F(ImportaIndicesTest, GoodPackageFromTheMenuClosesTheMovementWithOneMessage)
{
    ASSERT_EQ(ConfiguracaoGlobal().DataPagamento, Date::fromYmd(2018, 3, 6));
    QString titulo, padrao;
    importarPeloMenu(pacote(QStringLiteral("IND_TOLV.zip")), &titulo, &padrao);

    EXPECT_EQ(titulo, QStringLiteral("Importar arquivo de índice..."));
    EXPECT_EQ(padrao, QStringLiteral("IND_TOLV.zip"));
    EXPECT_EQ(caixas.codigos(), QStringList{QStringLiteral("TI0074")});
    // A good package writes 31 rows, deletes the open movement row, clears the payment date and
    // sets the pro rata date from the package, all with the single message TI0074.
    EXPECT_EQ(contar(QStringLiteral("SFGTBT18_INDICE_PRORATA")), 31);
    EXPECT_EQ(contar(QStringLiteral("SFGTBG01_ABERTURA_RECOLHIMENTO")), 0);
    EXPECT_EQ(ConfiguracaoGlobal().DataPagamento, DataNula);
    EXPECT_EQ(ConfiguracaoGlobal().DataEditalProRata, Date::fromYmd(2018, 3, 1));
}

TEST_F(ImportaIndicesTest, BrokenPackageFromTheMenuIsOneRefusalAndTheMovementStays)
{
    // A package with a defective line is refused with TI0192 alone, writes no index rows and keeps
    // the movement open.
    importarPeloMenu(pacote(QStringLiteral("IndicesTOLV.zip"), DefeitoPacote::LinhaNaoInsercao));
    EXPECT_EQ(caixas.codigos(), QStringList{QStringLiteral("TI0192")});
    EXPECT_EQ(contar(QStringLiteral("SFGTBT18_INDICE_PRORATA")), 0);
    EXPECT_EQ(contar(QStringLiteral("SFGTBG01_ABERTURA_RECOLHIMENTO")), 1);
    EXPECT_EQ(ConfiguracaoGlobal().DataPagamento, Date::fromYmd(2018, 3, 6));
}

TEST_F(ImportaIndicesTest, ChooserClosesOnlyOnTheNamesOfThePackage)
{
    struct Caso {
        const char *nome;
        bool fecha;
    };
    // Of the shown names, IndicesTOLV.zip, IND_TOLV.zip and ind_tolv.zip close the chooser, while
    // indicestolv.zip and outro.zip do not.
    const Caso casos[] = {
        {"IndicesTOLV.zip", true}, {"indicestolv.zip", false}, {"IND_TOLV.zip", true},
        {"ind_tolv.zip", true},    {"outro.zip", false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        QDir sub(pasta);
        // Each name gets its own folder, so names that differ only in case never share a path.
        sub.mkdir(QString::fromLatin1(c.nome) + QStringLiteral(".d"));
        const QString caminho = QDir(sub.filePath(QString::fromLatin1(c.nome) + QStringLiteral(".d"))).filePath(QString::fromLatin1(c.nome));
        { QFile f(caminho); ASSERT_TRUE(f.open(QIODevice::WriteOnly)); }
        TDialogoPacoteIndices d(janela.get());
        // The result is set to Rejected first, so an accept that the chooser refuses still reads
        // as Rejected.
        d.setResult(QDialog::Rejected);
        d.selectFile(caminho);
        d.accept();
        EXPECT_EQ(d.result() == QDialog::Accepted, c.fecha);
    }
    // a name that fits but no such file
    TDialogoPacoteIndices d(janela.get());
    d.setResult(QDialog::Rejected);
    // An acceptable name with no file behind it keeps the chooser open.
    d.selectFile(QDir(pasta).filePath(QStringLiteral("IND_TOLV.zip")));
    d.accept();
    EXPECT_EQ(d.result(), QDialog::Rejected);
}

} // namespace
