#include "gui_presenter.h"

#include "core/utilitarios.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <algorithm>
#include <map>

namespace tolv {

namespace {

// Room beside a box's caption for the title bar's icon and buttons, in lines of
// the caption's font (so that it follows the screen's scale).
constexpr int kLinhasFolgaTitulo = 10;

QMessageBox::Icon IconeDoTipo(TipoMensagem t)
{
    switch (t) {
    case TipoMensagem::Aviso: return QMessageBox::Warning;
    case TipoMensagem::Erro: return QMessageBox::Critical;
    case TipoMensagem::Informacao: return QMessageBox::Information;
    case TipoMensagem::Confirmacao: return QMessageBox::Question;
    case TipoMensagem::Personalizada: return QMessageBox::NoIcon;
    }
    return QMessageBox::NoIcon;
}

// The box with the two rules the stock one lacks: the close box always answers
// cancel (the stock box refuses to close when no button looks like cancel), and
// it shows centred on the screen with the default button focused.
class CaixaMensagem : public QMessageBox {
public:
    explicit CaixaMensagem(QWidget *parent) : QMessageBox(parent) {}

    bool fechada = false;
    QPushButton *padrao = nullptr;

protected:
    void closeEvent(QCloseEvent *e) override
    {
        fechada = true;
        QDialog::closeEvent(e);
    }

    void showEvent(QShowEvent *e) override
    {
        QScreen *tela = screen() ? screen() : QGuiApplication::primaryScreen();
        caberTitulo(tela);
        QMessageBox::showEvent(e);
        if (tela) {
            QRect r = frameGeometry();
            r.moveCenter(tela->availableGeometry().center());
            move(r.topLeft());
        }
        if (padrao)
            padrao->setFocus(Qt::OtherFocusReason);
    }

private:
    // The stock box leaves room for a short caption only; the window system
    // draws the caption in its own, often bold, font beside an icon and three
    // buttons, and cuts what does not fit. A spacer as wide as the whole caption
    // holds the box's width through every resizing of its own, up to the
    // widest box the stock one allows on the screen.
    void caberTitulo(QScreen *tela)
    {
        auto *grade = qobject_cast<QGridLayout *>(layout());
        if (!grade)
            return;
        QFont fonte = QApplication::font("QMdiSubWindowTitleBar");
        fonte.setBold(true);
        const QFontMetrics fm(fonte);
        int largura = fm.horizontalAdvance(windowTitle()) + kLinhasFolgaTitulo * fm.height();
        if (tela) {
            const int t = tela->availableGeometry().width();
            const int limite = t <= 1024 ? t : std::min(t - 480, 1000);
            const QMargins m = contentsMargins() + grade->contentsMargins();
            largura = std::min(largura, limite - m.left() - m.right());
        }
        if (!m_espaco) {
            m_espaco = new QSpacerItem(largura, 0, QSizePolicy::Minimum, QSizePolicy::Minimum);
            grade->addItem(m_espaco, grade->rowCount(), 0, 1, grade->columnCount());
        } else {
            m_espaco->changeSize(largura, 0, QSizePolicy::Minimum, QSizePolicy::Minimum);
        }
        grade->invalidate();
    }

    QSpacerItem *m_espaco = nullptr;
};

QWidget *JanelaMae()
{
    if (QWidget *w = QApplication::activeModalWidget())
        return w;
    return QApplication::activeWindow();
}

} // namespace

GuiPresenter::GuiPresenter(QObject *parent) : QObject(parent) {}

int GuiPresenter::mostrar(const MensagemComposta &mensagem, Botoes botoes, Botao padrao)
{
    if (QThread::currentThread() != thread()) {
        int resultado = ResultadoCancelar;
        QMetaObject::invokeMethod(
            this, [&] { resultado = mostrarNaInterface(mensagem, botoes, padrao); }, Qt::BlockingQueuedConnection);
        return resultado;
    }
    return mostrarNaInterface(mensagem, botoes, padrao);
}

void GuiPresenter::mostrarErroSistema(const QString &texto, const QString &titulo)
{
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(
            this, [&] { mostrarErroNaInterface(texto, titulo); }, Qt::BlockingQueuedConnection);
        return;
    }
    mostrarErroNaInterface(texto, titulo);
}

int GuiPresenter::mostrarNaInterface(const MensagemComposta &mensagem, Botoes botoes, Botao padrao)
{
    CaixaMensagem caixa(JanelaMae());
    caixa.setObjectName(QStringLiteral("caixaMensagem"));
    caixa.setWindowTitle(LegendaTipo(mensagem.tipo, kTituloAplicacao));
    caixa.setIcon(IconeDoTipo(mensagem.tipo));
    caixa.setTextFormat(Qt::PlainText);
    caixa.setText(mensagem.texto);

    if (botoes.vazio())
        botoes = Botoes{Botao::Ok};
    // One role for all: the button box keeps buttons of one role in the order
    // they were added, on every platform layout.
    std::map<QAbstractButton *, Botao> porBotao;
    QPushButton *escolhido = nullptr;
    QPushButton *primeiro = nullptr;
    for (Botao b : botoes.emOrdem()) {
        QPushButton *pb = caixa.addButton(LegendaBotao(b), QMessageBox::ActionRole);
        porBotao[pb] = b;
        if (b == Botao::Ajuda) {
            // There is no help system: the button is shown, but cannot close the box.
            pb->setEnabled(false);
            continue;
        }
        if (!primeiro)
            primeiro = pb;
        if (b == padrao)
            escolhido = pb;
    }
    if (!escolhido)
        escolhido = primeiro;
    if (escolhido) {
        caixa.setDefaultButton(escolhido);
        caixa.padrao = escolhido;
    }
    // Escape answers as the usual cancel-like button does: cancel, else no, else a lone OK.
    for (Botao b : {Botao::Cancelar, Botao::Nao, Botao::Ok}) {
        auto it = std::find_if(porBotao.begin(), porBotao.end(), [b](const auto &p) { return p.second == b; });
        if (it != porBotao.end()) {
            caixa.setEscapeButton(it->first);
            break;
        }
    }

    caixa.exec();
    if (caixa.fechada)
        return ResultadoCancelar;
    const auto it = porBotao.find(caixa.clickedButton());
    return it == porBotao.end() ? ResultadoCancelar : ResultadoBotao(it->second);
}

void GuiPresenter::mostrarErroNaInterface(const QString &texto, const QString &titulo)
{
    CaixaMensagem caixa(JanelaMae());
    caixa.setObjectName(QStringLiteral("caixaErroSistema"));
    caixa.setWindowTitle(titulo);
    caixa.setIcon(QMessageBox::Critical);
    caixa.setTextFormat(Qt::PlainText);
    caixa.setText(texto);
    QPushButton *ok = caixa.addButton(LegendaBotao(Botao::Ok), QMessageBox::ActionRole);
    caixa.setDefaultButton(ok);
    caixa.setEscapeButton(ok);
    caixa.padrao = ok;
    caixa.exec();
}

} // namespace tolv
