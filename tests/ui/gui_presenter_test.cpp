// Message boxes: caption and icon per kind, buttons in the fixed order with the
// fixed captions, the default button focused, the box centred, the result of
// each way of leaving it, and calls from a worker thread.

#include "ui/gui_presenter.h"
#include "ui_support.h"

#include "core/utilitarios.h"

#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

using namespace tolv;
using namespace tolv::test;

namespace {

// What one message box showed, gathered while it was open, so it can be checked after mostrar
// returns.
struct Visto {
    QString titulo;
    QString texto;
    QMessageBox::Icon icone = QMessageBox::NoIcon;
    QStringList legendas;        // left to right
    QString padrao;              // caption of the default button
    QString foco;                // caption of the focused button
    QStringList desabilitados;
    QPoint deslocamentoDoCentro;  // box centre minus screen centre
    bool cabeNaTela = true;       // narrower than the screen (the test screen is small)
};

// Button captions are read in on-screen order through BotoesEmOrdem. The centre offset is measured
// against the available area of the box's own screen.
Visto Observar(QMessageBox &c)
{
    Visto v;
    v.titulo = c.windowTitle();
    v.texto = c.text();
    v.icone = c.icon();
    for (QAbstractButton *b : BotoesEmOrdem(c)) {
        v.legendas << b->text();
        if (!b->isEnabled())
            v.desabilitados << b->text();
    }
    if (c.defaultButton())
        v.padrao = c.defaultButton()->text();
    if (auto *f = qobject_cast<QAbstractButton *>(c.focusWidget()))
        v.foco = f->text();
    v.deslocamentoDoCentro = c.frameGeometry().center() - c.screen()->availableGeometry().center();
    v.cabeNaTela = c.frameGeometry().width() < c.screen()->availableGeometry().width();
    return v;
}

// The three ways a test case leaves the box: clicking a caption, the close box, or the Escape key.
enum class Saida { Clicar, FecharJanela, Escape };

} // namespace

TEST(GuiPresenter, KindsButtonsDefaultAndResults)
{
    using B = Botao;
    // Every caption, in the fixed left-to-right order. The "every button" case passes the buttons
    // in reverse and still expects this order, so the order does not depend on the argument order.
    const QStringList todas = {"&Sim", "&Não", "OK", "Cancelar", "&Abortar", "&Repetir", "&Ignorar", "&Todos",
                               "Nã&o para Todos", "&Sim para Todos", "&Help"};
    struct Caso {
        const char *nome;
        TipoMensagem tipo;
        Botoes botoes;
        Botao padrao;
        const char *titulo;
        QMessageBox::Icon icone;
        QStringList legendas;
        const char *legendaPadrao;
        Saida saida;
        const char *clicar;
        int resultado;
    };
    // Traced results: the close box gives 2 with or without a Cancel button. Escape with only
    // Sim/Nao gives 7, the same as clicking &Não. A default of Ok that is not among Sim/Nao falls
    // on &Sim, the first button shown.
    const Caso casos[] = {
        {"question, click yes", TipoMensagem::Confirmacao, {B::Sim, B::Nao}, B::Nao, "Confirma",
         QMessageBox::Question, {"&Sim", "&Não"}, "&Não", Saida::Clicar, "&Sim", 6},
        {"question, click no", TipoMensagem::Confirmacao, {B::Nao, B::Sim}, B::Sim, "Confirma",
         QMessageBox::Question, {"&Sim", "&Não"}, "&Sim", Saida::Clicar, "&Não", 7},
        {"error, ok", TipoMensagem::Erro, {B::Ok}, B::Ok, "Erro", QMessageBox::Critical, {"OK"}, "OK",
         Saida::Clicar, "OK", 1},
        {"warning closed by the close box", TipoMensagem::Aviso, {B::Sim, B::Nao}, B::Sim, "Atenção",
         QMessageBox::Warning, {"&Sim", "&Não"}, "&Sim", Saida::FecharJanela, "", 2},
        {"information closed by the close box", TipoMensagem::Informacao, {B::Ok}, B::Ok, "Informação",
         QMessageBox::Information, {"OK"}, "OK", Saida::FecharJanela, "", 2},
        {"escape answers no when there is no cancel", TipoMensagem::Confirmacao, {B::Sim, B::Nao}, B::Sim,
         "Confirma", QMessageBox::Question, {"&Sim", "&Não"}, "&Sim", Saida::Escape, "", 7},
        {"default not among the buttons falls on the first", TipoMensagem::Confirmacao, {B::Sim, B::Nao}, B::Ok,
         "Confirma", QMessageBox::Question, {"&Sim", "&Não"}, "&Sim", Saida::Clicar, "&Não", 7},
        {"every button, custom kind", TipoMensagem::Personalizada,
         {B::Ajuda, B::SimParaTodos, B::NaoParaTodos, B::Todos, B::Ignorar, B::Repetir, B::Abortar, B::Cancelar,
          B::Ok, B::Nao, B::Sim},
         B::Todos, "TOLV Eletrônica", QMessageBox::NoIcon, todas, "&Todos", Saida::Clicar, "Nã&o para Todos", 9},
        {"retry", TipoMensagem::Aviso, {B::Abortar, B::Repetir, B::Ignorar}, B::Repetir, "Atenção",
         QMessageBox::Warning, {"&Abortar", "&Repetir", "&Ignorar"}, "&Repetir", Saida::Clicar, "&Ignorar", 5},
    };

    GuiPresenter apresentador;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Visto visto;
        bool abriu = false;
        const QString clicar = QString::fromUtf8(c.clicar);
        const Saida saida = c.saida;
        // The caption and exit are copied into the lambda. The box is observed before it is
        // closed, because closing changes its focus and visibility.
        QuandoCaixaAbrir([&, clicar, saida](QMessageBox &caixa) {
            abriu = true;
            visto = Observar(caixa);
            switch (saida) {
            case Saida::Clicar:
                // If no button has that caption, done(0) closes the box so the case fails on its
                // result instead of leaving a modal box open.
                if (QAbstractButton *b = BotaoComLegenda(caixa, clicar))
                    b->click();
                else
                    caixa.done(0);
                break;
            case Saida::FecharJanela:
                caixa.close();
                break;
            case Saida::Escape:
                QTest::keyClick(&caixa, Qt::Key_Escape);
                break;
            }
        });
        // The text contains markup and is expected back from the box exactly as given.
        const int r = apresentador.mostrar({QStringLiteral("FE0108 - Texto <b>literal</b>"), c.tipo}, c.botoes,
                                           c.padrao);
        ASSERT_TRUE(abriu);
        EXPECT_EQ(r, c.resultado);
        EXPECT_EQ(visto.titulo, QString::fromUtf8(c.titulo));
        EXPECT_EQ(visto.icone, c.icone);
        EXPECT_EQ(visto.texto, QStringLiteral("FE0108 - Texto <b>literal</b>"));
        EXPECT_EQ(visto.legendas, c.legendas);
        EXPECT_EQ(visto.padrao, QString::fromUtf8(c.legendaPadrao));
        EXPECT_EQ(visto.foco, QString::fromUtf8(c.legendaPadrao));
        // Horizontal centring is checked only when the box is narrower than the small test screen;
        // vertical centring is always checked, to within 1 pixel.
        if (visto.cabeNaTela) {
            EXPECT_LE(std::abs(visto.deslocamentoDoCentro.x()), 1);
        }
        EXPECT_LE(std::abs(visto.deslocamentoDoCentro.y()), 1);
        // Only &Help is expected disabled, and only when it is among the requested buttons.
        EXPECT_EQ(visto.desabilitados, c.botoes.contem(B::Ajuda) ? QStringList{"&Help"} : QStringList{})
            << "there is no help system: the help button must not close the box";
    }
}

TEST(GuiPresenter, SystemErrorBoxHasTheGivenCaptionAndTheErrorIcon)
{
    GuiPresenter apresentador;
    Visto visto;
    QuandoCaixaAbrir([&](QMessageBox &caixa) {
        visto = Observar(caixa);
        caixa.close();
    });
    // The caption is passed explicitly, and the box must show it with the Critical icon and a
    // single focused OK button.
    apresentador.mostrarErroSistema(kTextoErroGlobal, kTituloAplicacao);
    EXPECT_EQ(visto.titulo, kTituloAplicacao);
    EXPECT_EQ(visto.texto, kTextoErroGlobal);
    EXPECT_EQ(visto.icone, QMessageBox::Critical);
    EXPECT_EQ(visto.legendas, QStringList{"OK"});
    EXPECT_EQ(visto.foco, QStringLiteral("OK"));
}

// The window system draws the caption beside the title bar's icon and three
// buttons and cuts what does not fit: a short text must not make the box
// narrower than its caption needs.
TEST(GuiPresenter, TheBoxIsWideEnoughForItsWholeCaption)
{
    GuiPresenter apresentador;
    const QString titulo = QStringLiteral("TOLV Eletrônica - Arquivo de configuração não encontrado");
    int largura = 0;
    QuandoCaixaAbrir([&](QMessageBox &caixa) {
        largura = caixa.width();
        caixa.close();
    });
    apresentador.mostrarErroSistema(QStringLiteral("Sem arquivo."), titulo);
    // Title-bar font, made bold, as the measure of the caption width. The 4 * 24 pixels allow 24
    // each for the icon and the three title-bar buttons.
    QFont fonte = QApplication::font("QMdiSubWindowTitleBar");
    fonte.setBold(true);
    const QFontMetrics fm(fonte);
    EXPECT_GE(largura, fm.horizontalAdvance(titulo) + 4 * 24) << "the caption and an icon and three buttons";
}

// A job reporting from its worker thread: the box is built and shown on the
// interface thread and the answer travels back.
TEST(GuiPresenter, CallsFromAWorkerAreShownOnTheInterfaceThread)
{
    GuiPresenter apresentador;
    QThread *threadDaCaixa = nullptr;
    // Records the thread that shows the box and checks that the box belongs to the application's
    // main thread before answering No.
    QuandoCaixaAbrir([&](QMessageBox &caixa) {
        threadDaCaixa = QThread::currentThread();
        EXPECT_EQ(caixa.thread(), QApplication::instance()->thread());
        BotaoComLegenda(caixa, QStringLiteral("&Não"))->click();
    });
    int resultado = 0;
    // mostrar is called from a separate thread and does not return until the box is answered on
    // the interface thread.
    std::unique_ptr<QThread> trabalhador(QThread::create([&] {
        resultado = apresentador.mostrar({QStringLiteral("Continuar?"), TipoMensagem::Confirmacao},
                                         {Botao::Sim, Botao::Nao}, Botao::Sim);
    }));
    trabalhador->start();
    // qWaitFor keeps the interface thread's event loop running for up to 10 s, so the box the
    // worker asked for can be shown while the worker waits.
    EXPECT_TRUE(QTest::qWaitFor([&] { return trabalhador->isFinished(); }, 10000));
    // Joins the worker before the unique_ptr destroys the QThread object.
    trabalhador->wait();
    EXPECT_EQ(threadDaCaixa, QApplication::instance()->thread());
    // The No answer comes back to the worker as ResultadoNao.
    EXPECT_EQ(resultado, ResultadoNao);
}
