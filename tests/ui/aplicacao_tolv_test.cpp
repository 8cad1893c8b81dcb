// The application object: exceptions escaping slots end in the error log and the
// fixed message instead of ending the program; the active window record follows
// activation and focus.

#include "ui/aplicacao_tolv.h"

#include "core/active_window.h"
#include "core/errors.h"
#include "core/program_directory.h"
#include "core/utilitarios.h"
#include "support/test_support.h"

#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

using namespace tolv;
using namespace tolv::test;

namespace {

// A window with a name, a caption, an edit and a button whose click runs `acao`.
struct JanelaTeste {
    QWidget janela;
    QLineEdit *edit;
    QPushButton *botao;

    JanelaTeste(const QString &nome, const QString &titulo)
    {
        janela.setObjectName(nome);
        janela.setWindowTitle(titulo);
        // The layout, edit and button are children of janela, so they are freed with it when the
        // struct goes out of scope.
        auto *l = new QVBoxLayout(&janela);
        edit = new QLineEdit(&janela);
        // These object names are what the active-window record and the error log report as form
        // and control.
        edit->setObjectName(QStringLiteral("edtNome"));
        botao = new QPushButton(QStringLiteral("Gravar"), &janela);
        botao->setObjectName(QStringLiteral("btnGravar"));
        l->addWidget(edit);
        l->addWidget(botao);
        janela.show();
        janela.activateWindow();
        // Waits for the window to become active, because both tests read state set by activation
        // and focus.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&janela));
    }
};

QString LerLog()
{
    QFile f(ProgramDirectory::errorLog());
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

} // namespace

TEST(AplicacaoTolv, AnExceptionThrownInASlotEndsInTheErrorLog)
{
    // The handling is tested through the running application object, so the test binary must
    // create an AplicacaoTolv.
    ASSERT_TRUE(qobject_cast<AplicacaoTolv *>(QCoreApplication::instance()));
    struct Caso {
        const char *nome;
        std::function<void()> lancar;
        QStringList noLog;  // empty: nothing logged, nothing shown
    };
    const Caso casos[] = {
        {"database error", [] { throw DatabaseError(QStringLiteral("tabela inexistente")); },
         {"Erro: Ocorreu um erro ao tentar acessar o banco de dados.", "Erro Técnico: tabela inexistente",
          "Tipo de Erro: DatabaseError", "Form: frmCadastro", "Controle: btnGravar"}},
        {"misuse", [] { throw ENegocio(QStringLiteral("Código de mensagem inválida: ''")); },
         {"Tipo de Erro: ENegocio", "Form: frmCadastro"}},
        {"not a std::exception", [] { throw 42; }, {"Erro Técnico: Erro desconhecido", "Form: frmCadastro"}},
        {"silent abort", [] { throw EAbort(); }, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case gets its own program folder, so the error log starts absent and LerLog reads
        // only this case. The presenter scope collects the messages the handler would show.
        TempProgramDir home;
        RecordingPresenter presenter;
        PresenterScope scope(&presenter);
        JanelaTeste t(QStringLiteral("frmCadastro"), QStringLiteral("Cadastro de Empresa"));
        auto lancar = c.lancar;
        QObject::connect(t.botao, &QPushButton::clicked, t.botao, [lancar] { lancar(); });

        // The log's Form and Controle lines come from the focused control's window and name.
        QTest::mouseClick(t.botao, Qt::LeftButton);  // the click gives the button the focus

        const QString log = LerLog();
        for (const QString &linha : c.noLog)
            EXPECT_TRUE(log.contains(linha)) << linha.toStdString() << "\n" << log.toStdString();
        // EAbort is the only case with no expected lines: nothing is written and no message
        // appears.
        if (c.noLog.isEmpty()) {
            EXPECT_TRUE(log.isEmpty());
            EXPECT_TRUE(presenter.systemErrors.empty());
        } else {
            // Every logged case shows exactly one message, with the fixed text and the application
            // title, whatever the exception.
            ASSERT_EQ(presenter.systemErrors.size(), 1u);
            EXPECT_EQ(presenter.systemErrors[0].first, kTextoErroGlobal);
            EXPECT_EQ(presenter.systemErrors[0].second, kTituloAplicacao);
        }
        // The program goes on: the next event is delivered as usual.
        bool entregue = false;
        // A zero-delay timer fires only if the event loop still runs after the exception.
        QTimer::singleShot(0, t.botao, [&] { entregue = true; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return entregue; }, 2000));
    }
}

TEST(AplicacaoTolv, KeepsTheActiveWindowAndFocusedControl)
{
    JanelaTeste a(QStringLiteral("frmPrincipal"), QStringLiteral("TOLV Eletrônica"));
    a.edit->setFocus();
    // Focus changes reach the record through events, so each check waits up to two seconds instead
    // of reading at once.
    EXPECT_TRUE(QTest::qWaitFor([] { return ActiveWindow::get().controlName == QLatin1String("edtNome"); }, 2000));
    EXPECT_EQ(ActiveWindow::get().formName, QStringLiteral("frmPrincipal"));
    EXPECT_EQ(ActiveWindow::get().caption, QStringLiteral("TOLV Eletrônica"));

    {
        JanelaTeste b(QStringLiteral("frmEmpresa"), QStringLiteral("Empresa"));
        b.botao->setFocus();
        EXPECT_TRUE(QTest::qWaitFor([] { return ActiveWindow::get().formName == QLatin1String("frmEmpresa"); }, 2000));
        EXPECT_EQ(ActiveWindow::get().caption, QStringLiteral("Empresa"));
        EXPECT_EQ(ActiveWindow::get().controlName, QStringLiteral("btnGravar"));
        // A caption change on the active window is followed without a new activation.
        b.janela.setWindowTitle(QStringLiteral("Empresa - alteração"));
        EXPECT_TRUE(QTest::qWaitFor([] { return ActiveWindow::get().caption == QStringLiteral("Empresa - alteração"); }, 2000));
    }
    // The second window is gone: the record must not keep naming it.
    a.janela.activateWindow();
    // b was destroyed at the end of the block; reactivating a must bring its name back into the
    // record.
    EXPECT_TRUE(QTest::qWaitFor([] { return ActiveWindow::get().formName == QLatin1String("frmPrincipal"); }, 2000));
}

// The toolkit's own dialogs and menus speak Portuguese while the translation is
// installed, and go back to the toolkit's texts when it goes.
TEST(AplicacaoTolv, TheFileDialogAndTheEditMenuComeInPortuguese)
{
    const auto textos = [] {
        QStringList l;
        QFileDialog dialogo(nullptr, QStringLiteral("Selecione"));
        // The non-native dialog is built from Qt widgets, so findChildren can read its labels and
        // buttons.
        dialogo.setOption(QFileDialog::DontUseNativeDialog);
        for (const QLabel *r : dialogo.findChildren<QLabel *>())
            l << r->text();
        for (const QAbstractButton *b : dialogo.findChildren<QAbstractButton *>())
            l << b->text();
        QLineEdit edit;
        // createStandardContextMenu hands the menu to the caller, so unique_ptr deletes it.
        std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
        for (const QAction *a : menu->actions())
            l << a->text();
        return l;
    };
    {
        // The Portuguese translation stays installed only while this object lives. Carregada
        // reports whether the catalogue was found.
        TraducaoQt traducao;
        ASSERT_TRUE(traducao.Carregada()) << "qtbase_pt_BR.qm missing: install qt6-translations-l10n";
        const QStringList l = textos();
        EXPECT_TRUE(l.contains(QStringLiteral("&Nome do arquivo:"))) << l.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(l.contains(QStringLiteral("Cancelar"))) << l.join(QLatin1Char('|')).toStdString();
        // The undo entry must appear exactly once among all collected texts.
        EXPECT_TRUE(l.filter(QStringLiteral("Desfazer")).size() == 1) << l.join(QLatin1Char('|')).toStdString();
    }
    // Once traducao is destroyed, the same dialog shows the toolkit's English label again.
    EXPECT_TRUE(textos().contains(QStringLiteral("File &name:")));
}
