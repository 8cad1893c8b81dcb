/*
 * Builds and drives the movement-opening frame: one masked pay-date field on a single page, with
 * "Nova Abertura", "Simulação" and "Fechamento" shown while viewing and "Salvar"/"Cancelar" while
 * editing. AjustarBotoes swaps the two button sets, enables the field and sets m_editando.
 * atualizarAcoes reads m_editando to decide whether the date it tests comes from the field or from
 * the global configuration. "Nova Abertura" keeps the shown text and switches to editing, and
 * "Cancelar" puts that text back. "Salvar" hands the tree and the typed text to AbrirMovimento and
 * returns to viewing only when the opening succeeds.
 */
#include "frm_abre_movimento.h"

#include "core/configuracao.h"
#include "core/formatos.h"
#include "core/utilitarios.h"
#include "cursor_ocupado.h"
#include "movement/abertura_movimento.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolv {

namespace {
// Qt input mask of eight digit positions in day/month/year groups, with '_' as the blank
// character.
const QString kMascaraData = QStringLiteral("99/99/9999;_");
} // namespace

TfrmAbreMovimento::TfrmAbreMovimento(TArvore *arvore, QWidget *parent, TDBUtils *banco)
    : TFramePadrao(parent, banco), m_arvore(arvore)
{
    setObjectName(QStringLiteral("frmAbreMovimento"));
    // Every message code this frame shows gets this prefix, through falharData and the base class
    // helpers.
    m_prefixo = QStringLiteral("FE");
    QWidget *pagina = CriarPagina(QStringLiteral("Abertura de Movimento"), QStringLiteral("Movimento"),
                                  QStringLiteral("tbsMovimento"));
    edtDataPagamento = new QLineEdit(pagina);
    edtDataPagamento->setObjectName(QStringLiteral("edtDataPagamento"));
    edtDataPagamento->setInputMask(kMascaraData);
    // Caps the width at the width of a sample one digit longer than the mask's ten characters,
    // plus 16 pixels.
    edtDataPagamento->setMaximumWidth(edtDataPagamento->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 16);
    auto *rotulo = new QLabel(QStringLiteral("Data de Pagamento:"), pagina);
    rotulo->setBuddy(edtDataPagamento);
    auto *g = new QGridLayout(pagina);
    g->addWidget(rotulo, 0, 0);
    g->addWidget(edtDataPagamento, 0, 1);
    // Column 2 and row 2 take the spare space, which keeps the label and the field at the top
    // left; row 1 stays free for the widget that IncluirResumo adds.
    g->setColumnStretch(2, 1);
    g->setRowStretch(2, 1);
    // Each edit re-runs the enable test, because while editing Simulação and Fechamento depend on
    // the field holding a real date.
    connect(edtDataPagamento, &QLineEdit::textChanged, this, [this] { atualizarAcoes(); });

    m_btnNovaAbertura = CriarBotao(QStringLiteral("btnNovaAbertura"), QStringLiteral("&Nova Abertura"));
    m_btnSimulacao = CriarBotao(QStringLiteral("btnSimulacao"), QStringLiteral("&Simulação"));
    m_btnFechamento = CriarBotao(QStringLiteral("btnFechamento"), QStringLiteral("Fec&hamento"));
    m_btnSalvar = CriarBotao(QStringLiteral("btnSalvar"), QStringLiteral("&Salvar"));
    m_btnCancelar = CriarBotao(QStringLiteral("btnCancelar"), QStringLiteral("&Cancelar"));
    MontarBotoes({m_btnNovaAbertura, m_btnSimulacao, m_btnFechamento, m_btnSalvar, m_btnCancelar});

    connect(m_btnNovaAbertura, &QPushButton::clicked, this, &TfrmAbreMovimento::btnNovaAberturaClick);
    connect(m_btnSalvar, &QPushButton::clicked, this, &TfrmAbreMovimento::btnSalvarClick);
    connect(m_btnCancelar, &QPushButton::clicked, this, &TfrmAbreMovimento::btnCancelarClick);
    connect(m_btnSimulacao, &QPushButton::clicked, this, &TfrmAbreMovimento::simular);
    connect(m_btnFechamento, &QPushButton::clicked, this, &TfrmAbreMovimento::fechar);

    // Starts in viewing through AjustarBotoes alone, so constructing the frame emits no
    // visualizacaoDefinida and does not lock the main window.
    AjustarBotoes(true);
}

void TfrmAbreMovimento::Exibir()
{
    const Date pagamento = ConfiguracaoGlobal().DataPagamento;
    // A non-real configured date, such as when no movement is open, leaves the field empty instead
    // of showing a formatted invalid value.
    if (pagamento.isRealDate())
        edtDataPagamento->setText(FormatarData(QStringLiteral("dd/mm/yyyy"), pagamento));
    else
        edtDataPagamento->clear();
    // Resets the buttons and the field to viewing without signalling the main window.
    AjustarBotoes(true);
}

void TfrmAbreMovimento::IncluirResumo(QWidget *resumo)
{
    // Relies on the page layout being the QGridLayout built in the constructor; the widget goes
    // into row 1 and spans columns 0 to 2.
    static_cast<QGridLayout *>(m_pagina->layout())->addWidget(resumo, 1, 0, 1, 3);
}

void TfrmAbreMovimento::HabilitarAcoes(bool ligado) { setEnabled(ligado); }

void TfrmAbreMovimento::AjustarBotoes(bool visualizacao)
{
    for (QPushButton *b : {m_btnNovaAbertura, m_btnSimulacao, m_btnFechamento})
        b->setVisible(visualizacao);
    for (QPushButton *b : {m_btnSalvar, m_btnCancelar}) {
        b->setVisible(!visualizacao);
        b->setEnabled(!visualizacao);
    }
    // Must be set before atualizarAcoes runs, because that method picks its date source from this
    // flag.
    m_editando = !visualizacao;
    edtDataPagamento->setEnabled(m_editando);
    atualizarAcoes();
}

void TfrmAbreMovimento::atualizarAcoes()
{
    // Viewing: a movement is open. Editing: the field holds a date.
    const bool temData = m_editando ? LerData(edtDataPagamento->text(), false).isRealDate()
                                                       : ConfiguracaoGlobal().DataPagamento.isRealDate();
    m_btnSimulacao->setEnabled(temData);
    m_btnFechamento->setEnabled(temData);
}

void TfrmAbreMovimento::btnNovaAberturaClick()
{
    // Kept so that Cancelar restores exactly what was shown, even an empty field.
    m_dataAnterior = edtDataPagamento->text();
    DefinirModoCadastro(ModoNovo);
    // Registration mode first, then viewing off, which shows Salvar/Cancelar and tells the main
    // window to lock itself.
    DefinirModoVisualizacao(false);
    edtDataPagamento->setFocus();
    edtDataPagamento->selectAll();
}

void TfrmAbreMovimento::btnCancelarClick()
{
    // Unlike the base cancel, this only restores the previous text and returns to viewing; it
    // emits no cancelado.
    edtDataPagamento->setText(m_dataAnterior);
    DefinirModoCadastro(ModoVisualizacao);
    DefinirModoVisualizacao(true);
}

void TfrmAbreMovimento::falharData(const QString &codigo, TipoMensagem tipo, const QStringList &valores)
{
    TUtilitarios::Instancia().MostrarMensagem(CodigoComPrefixo(m_prefixo, codigo), tipo, {Botao::Ok}, valores);
    edtDataPagamento->setFocus();
    edtDataPagamento->selectAll();
}

void TfrmAbreMovimento::btnSalvarClick()
{
    // With no tree set, Salvar does nothing and the frame stays in editing.
    if (!m_arvore)
        return;
    ResultadoAbertura r;
    {
        // The busy cursor lasts only for AbrirMovimento; its scope closes before any message is
        // shown.
        CursorOcupado cursor;
        r = AbrirMovimento(*m_arvore, edtDataPagamento->text());
    }
    // On failure the frame stays in editing, with the focus back on the date and its text
    // selected.
    if (!r.Aberto) {
        falharData(r.Codigo, r.Tipo, r.Valores);
        return;
    }
    // The field takes the date that AbrirMovimento returns, reformatted, rather than the raw typed
    // text.
    edtDataPagamento->setText(FormatarData(QStringLiteral("dd/mm/yyyy"), r.DataPagamento));
    DefinirModoCadastro(ModoVisualizacao);
    DefinirModoVisualizacao(true);
    // An optional follow-up: when the result asks for it, a Yes/No question with the
    // kPerguntaComplementoSaldo text; on Yes the main window selects and expands the tree entry
    // r.Trabalhador.
    if (r.PerguntarComplemento
        && TUtilitarios::Instancia().MostrarMensagem(QStringLiteral("0000"), TipoMensagem::Confirmacao,
                                                     {Botao::Sim, Botao::Nao}, {}, Botao::Sim,
                                                     kPerguntaComplementoSaldo)
               == ResultadoSim)
        emit pedirSelecao(r.Trabalhador, true);
}

} // namespace tolv
