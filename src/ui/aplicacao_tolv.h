#pragma once

#include <QApplication>
#include <memory>

class QTranslator;

namespace tolv {

// The desktop program's application object. Every exception that escapes an
// event handler or a slot ends here and goes to the global handler (logged to
// LogErro.log and shown with the fixed message; a silent abort is swallowed), so
// none crosses the event loop and the program keeps running. It also keeps the
// record of the active window and focused control up to date for the SQL trace
// and the error log, which other threads read.
class AplicacaoTolv : public QApplication {
    Q_OBJECT
public:
    AplicacaoTolv(int &argc, char **argv);

    bool notify(QObject *receptor, QEvent *evento) override;

    // Copies caption and object names of the active window and the focused control.
    static void AtualizarJanelaAtiva();
};

// While it lives, the toolkit's own texts (file dialog, the edits' context menu,
// standard buttons) come in Portuguese, from Qt's translation qtbase_pt_BR.qm.
// Needs the application object. A missing translation file is reported on the
// terminal and the texts stay as the toolkit has them.
class TraducaoQt {
public:
    TraducaoQt();
    ~TraducaoQt();
    TraducaoQt(const TraducaoQt &) = delete;
    TraducaoQt &operator=(const TraducaoQt &) = delete;

    bool Carregada() const { return m_carregada; }

private:
    std::unique_ptr<QTranslator> m_tradutor;
    bool m_carregada = false;
};

} // namespace tolv
