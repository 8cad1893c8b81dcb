// The movement view's root: the opening frame with its modes and messages, and
// the balance-complement question after a new opening.

#include "principal_ui_support.h"

#include "ui/disposicao.h"
#include "movement/abertura_movimento.h"
#include "ui/frm_abre_movimento.h"
#include "ui/modelo_arvore.h"

#include <QAction>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QTreeView>

using namespace tolv;
using namespace tolv::test;

static void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
static void PrintTo(const QStringList &l, std::ostream *os) { *os << '[' << l.join(QStringLiteral(", ")).toStdString() << ']'; }

namespace {

// Pro-rata rows for every day of 10/03/2018 to 09/04/2018 but Saturday 17/03.
class MovimentoJanelaTest : public JanelaPrincipalFixture {
protected:
    void SetUp() override
    {
        folha::PrepararReferencias(*db);
        exec(QStringLiteral("DELETE FROM SFGTBT18_INDICE_PRORATA WHERE DT_RECOLHIMENTO_PRORATA = '2018-03-17'"));
        empregador(1, kCnpj2, QStringLiteral("R"), 515, QStringLiteral("CONTABIL EXEMPLO LTDA"));
    }

    void comTrabalhadores()
    {
        empregador(1, kCnpj);
        trabalhador(kPis, QStringLiteral("JOAO DA SILVA"));
        vinculo(1, kCnpj, kPis);
    }

    // The main window on the movement view's root.
    TfrmAbreMovimento &abrirNaRaiz()
    {
        janela = std::make_unique<TfrmPrincipal>(nullptr, db.get());
        janela->show();
        janela->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(janela.get()));
        janela->DefinirVisao(TfrmPrincipal::VisaoMovimento);
        janela->SelecionarEntrada(janela->Arvore().Entrada(0).Id);
        auto *frame = qobject_cast<TfrmAbreMovimento *>(
            janela->findChild<QStackedWidget *>(QStringLiteral("pnlFrames"))->currentWidget());
        if (!frame)
            throw std::runtime_error("the movement frame is not shown");
        return *frame;
    }

    // The frame's own button (other frames have a "btnSalvar" too).
    QPushButton *botao(const char *nome)
    {
        return janela->findChild<TfrmAbreMovimento *>()->findChild<QPushButton *>(QLatin1String(nome));
    }
    QAction *acao(const char *nome) { return janela->findChild<QAction *>(QLatin1String(nome)); }

    // Visible buttons of the frame, in their order.
    QStringList botoesVisiveis(TfrmAbreMovimento &f)
    {
        QStringList l;
        for (const char *b : {"btnNovaAbertura", "btnSimulacao", "btnFechamento", "btnSalvar", "btnCancelar"})
            if (f.findChild<QPushButton *>(QLatin1String(b))->isVisible())
                l << QLatin1String(b);
        return l;
    }

    void digitar(TfrmAbreMovimento &f, const QString &data)
    {
        f.DataPagamento()->clear();
        QTest::keyClicks(f.DataPagamento(), QString(data).remove(QLatin1Char('/')));
    }

    // The window's parts the frame locks while the date is edited.
    bool janelaLivre()
    {
        return janela->findChild<QTabWidget *>(QStringLiteral("TabTreeView"))->isEnabled()
            && janela->menuBar()->isEnabled() && janela->findChild<QToolBar *>(QStringLiteral("tbPrincipal"))->isEnabled();
    }

    QString pagamentoGravado() { return valor(QStringLiteral("SELECT DT_PAGAMENTO FROM SFGTBG01_ABERTURA_RECOLHIMENTO")); }
};

TEST_F(MovimentoJanelaTest, NewOpeningModesAndMessages)
{
    TfrmAbreMovimento &f = abrirNaRaiz();
    EXPECT_TRUE(f.DataPagamento()->text().remove(QRegularExpression(QStringLiteral("[/_ ]"))).isEmpty());
    EXPECT_FALSE(f.DataPagamento()->isEnabled());
    EXPECT_EQ(botoesVisiveis(f), (QStringList{"btnNovaAbertura", "btnSimulacao", "btnFechamento"}));
    EXPECT_FALSE(botao("btnSimulacao")->isEnabled()) << "no movement open";
    EXPECT_FALSE(botao("btnFechamento")->isEnabled());

    botao("btnNovaAbertura")->click();
    EXPECT_EQ(botoesVisiveis(f), (QStringList{"btnSalvar", "btnCancelar"}));
    EXPECT_TRUE(f.DataPagamento()->isEnabled());
    EXPECT_FALSE(janelaLivre()) << "tree, menus and toolbar wait for the date";

    // each refusal: its message, the date keeps the focus, nothing stored
    struct Caso {
        const char *data;
        const char *codigo;
        const char *titulo;
        const char *trecho;
    } casos[] = {
        {"17/03/2018", "FE0397", "Erro", ""},
        {"10/04/2018", "FE0201", "Erro", "10/03/2018 à 09/04/2018"},
        {"31/02/2018", "FE0063", "Erro", ""},
        {"", "FE0062", "Informação", ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.data);
        caixas.vistas.clear();
        digitar(f, QLatin1String(c.data));
        botao("btnSalvar")->click();
        ASSERT_EQ(caixas.vistas.size(), 1);
        EXPECT_EQ(caixas.vistas[0].codigo, QLatin1String(c.codigo));
        EXPECT_EQ(caixas.vistas[0].titulo, QString::fromUtf8(c.titulo));
        EXPECT_TRUE(caixas.vistas[0].texto.contains(QString::fromUtf8(c.trecho))) << caixas.vistas[0].texto.toStdString();
        EXPECT_EQ(janela->focusWidget(), f.DataPagamento());
        EXPECT_EQ(botoesVisiveis(f), (QStringList{"btnSalvar", "btnCancelar"}));
        EXPECT_EQ(pagamentoGravado(), QStringLiteral("<none>"));
    }

    botao("btnCancelar")->click();
    EXPECT_EQ(botoesVisiveis(f), (QStringList{"btnNovaAbertura", "btnSimulacao", "btnFechamento"}));
    EXPECT_TRUE(f.DataPagamento()->text().remove(QRegularExpression(QStringLiteral("[/_ ]"))).isEmpty())
        << "the date shown before";
    EXPECT_TRUE(janelaLivre());
    // the movement view's limited toolbar
    EXPECT_TRUE(acao("actImportarFolha")->isEnabled());
    EXPECT_TRUE(acao("actLocalizar")->isEnabled());
    EXPECT_FALSE(acao("actAlterar")->isEnabled());
    EXPECT_FALSE(acao("actExcluir")->isEnabled());
}

TEST_F(MovimentoJanelaTest, ChangingTheDateOfTheOpenMovementAndCancelling)
{
    exec(QStringLiteral("INSERT INTO SFGTBG01_ABERTURA_RECOLHIMENTO (NU_TIPO_INSO_EMPRA, NU_INSCRICAO, DT_PAGAMENTO) "
                        "VALUES (1, %1, '2018-03-12')").arg(kCnpj2));
    TfrmAbreMovimento &f = abrirNaRaiz();
    EXPECT_EQ(f.DataPagamento()->text(), QStringLiteral("12/03/2018"));
    EXPECT_TRUE(botao("btnSimulacao")->isEnabled());
    EXPECT_TRUE(botao("btnFechamento")->isEnabled());

    botao("btnNovaAbertura")->click();
    digitar(f, QStringLiteral("13/03/2018"));
    botao("btnCancelar")->click();
    EXPECT_EQ(f.DataPagamento()->text(), QStringLiteral("12/03/2018"));
    EXPECT_EQ(pagamentoGravado(), QStringLiteral("12/03/2018"));

    botao("btnNovaAbertura")->click();
    digitar(f, QStringLiteral("13/03/2018"));
    botao("btnSalvar")->click();
    EXPECT_TRUE(caixas.vistas.isEmpty()) << "no employer: nothing to ask";
    EXPECT_EQ(pagamentoGravado(), QStringLiteral("13/03/2018"));
    EXPECT_EQ(f.DataPagamento()->text(), QStringLiteral("13/03/2018"));
    EXPECT_TRUE(janelaLivre());
    EXPECT_EQ(janela->findChild<TRotuloElidido *>(QStringLiteral("lblMovimento"))->TextoCompleto(),
              QStringLiteral("Movimento aberto: recolhimento em 13/03/2018"));
}

// Yes selects the first worker not closed; No stays on the root.
TEST_F(MovimentoJanelaTest, TheComplementQuestionAfterANewOpening)
{
    comTrabalhadores();
    for (const char *resposta : {"&Sim", "&Não"}) {
        SCOPED_TRACE(resposta);
        exec(QStringLiteral("DELETE FROM SFGTBG01_ABERTURA_RECOLHIMENTO"));
        ConfiguracaoGlobal().DataPagamento = DataNula;
        caixas.vistas.clear();
        caixas.respostas[kPerguntaComplementoSaldo] = QString::fromUtf8(resposta);
        TfrmAbreMovimento &f = abrirNaRaiz();
        const IdEntrada raiz = janela->Arvore().Entrada(0).Id;
        botao("btnNovaAbertura")->click();
        digitar(f, QStringLiteral("12/03/2018"));
        botao("btnSalvar")->click();
        ASSERT_EQ(caixas.codigos(), QStringList{kPerguntaComplementoSaldo});
        EXPECT_EQ(pagamentoGravado(), QStringLiteral("12/03/2018"));
        const ChaveVinculo joao{1, kCnpj, kPis, 1, Date::fromYmd(2010, 1, 4)};
        ASSERT_TRUE(janela->Arvore().LocalizarVinculo(joao, 'F'));
        EXPECT_EQ(janela->EntradaSelecionada(), QLatin1String(resposta) == QLatin1String("&Sim") ? janela->Arvore().Atual() : raiz);
        EXPECT_TRUE(janelaLivre());
        janela.reset();
    }
}

} // namespace
