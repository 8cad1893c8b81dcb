/*
 * Sets up the desktop application object. It installs the program's proxy style and refreshes the
 * shared record of the active window and focused control when focus moves, when a window is
 * activated or deactivated, and when the active window's title changes. Any exception thrown while
 * an event is delivered goes to the global handler. TraducaoQt loads Qt's Brazilian Portuguese
 * base translation and installs it for its lifetime, removing it at destruction only if it was
 * installed.
 */
#include "aplicacao_tolv.h"

#include "disposicao.h"

#include "core/active_window.h"
#include "core/utilitarios.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QWidget>

namespace tolv {

AplicacaoTolv::AplicacaoTolv(int &argc, char **argv) : QApplication(argc, argv)
{
    // QApplication takes ownership of the style object given to setStyle.
    setStyle(new TEstiloTolv);
    // The lambda ignores the old and new widgets and reads the current ones again through
    // AtualizarJanelaAtiva.
    connect(this, &QApplication::focusChanged, this, [] { AtualizarJanelaAtiva(); });
}

void AplicacaoTolv::AtualizarJanelaAtiva()
{
    // Fields stay empty when no window is active or nothing has focus, so the record is cleared
    // rather than left with the previous window.
    ActiveWindowInfo info;
    if (QWidget *janela = QApplication::activeWindow()) {
        info.caption = janela->windowTitle();
        info.formName = janela->objectName();
    }
    if (QWidget *controle = QApplication::focusWidget())
        info.controlName = controle->objectName();
    ActiveWindow::set(info);
}

bool AplicacaoTolv::notify(QObject *receptor, QEvent *evento)
{
    bool tratado = false;
    const QEvent::Type tipo = evento->type();
    try {
        // When a handler throws, tratado stays false and the event counts as unhandled.
        tratado = QApplication::notify(receptor, evento);
    } catch (const std::exception &e) {
        TUtilitarios::Instancia().TratarExcecao(e);
    } catch (...) {
        TUtilitarios::Instancia().TratarExcecaoDesconhecida();
    }
    // Activation moves without a focus change when a window has no focusable
    // control; a caption may change while its window stays active.
    if (tipo == QEvent::WindowActivate || tipo == QEvent::WindowDeactivate
        || (tipo == QEvent::WindowTitleChange && receptor == QApplication::activeWindow()))
        AtualizarJanelaAtiva();
    return tratado;
}

TraducaoQt::TraducaoQt() : m_tradutor(std::make_unique<QTranslator>())
{
    const QString pasta = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!m_tradutor->load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"),
                          QStringLiteral("_"), pasta)) {
        qWarning("tolv: tradução do Qt (qtbase_pt_BR.qm) não encontrada em %s; diálogos padrão ficam em inglês",
                 qPrintable(pasta));
        return;
    }
    // Set only when the file loaded and the install succeeded; the destructor depends on this
    // flag.
    m_carregada = QCoreApplication::installTranslator(m_tradutor.get());
}

TraducaoQt::~TraducaoQt()
{
    // Removal is skipped once the application object no longer exists.
    if (m_carregada && QCoreApplication::instance())
        QCoreApplication::removeTranslator(m_tradutor.get());
}

} // namespace tolv
