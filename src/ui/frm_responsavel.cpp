/*
 * Registration frame for the responsible party. It reuses the inscription, company name and
 * address widgets from TFrameEstabelecimento and adds its own contact group. Exibir loads the
 * stored row and shows it read-only; IniciarInclusao and the Alterar button switch the frame to
 * editing. Salvar runs ValidarTela, asks confirmation 0035 and then runs Gravar, which inserts or
 * updates the row and keeps the tree's root in step with it. AjustarBotoes runs after the base
 * class's version, so the button visibility set here wins. Nova Empresa only disables itself and
 * emits pedirNovaEmpresa.
 */
#include "frm_responsavel.h"

#include "core/formatos.h"
#include "core/utilitarios.h"
#include "movement/arvore.h"
#include "registration/responsavel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <functional>

namespace tolv {

namespace {
// Message prefix passed to MostrarMensagemPadrao; it is written back into m_prefixo before each
// load and each new entry.
const QString kPrefixo = QStringLiteral("00");
} // namespace

TfrmResponsavel::TfrmResponsavel(TArvore *arvore, QWidget *parent, TDBUtils *banco)
    : TFrameEstabelecimento(parent, banco), m_arvore(arvore), m_responsavel(std::make_unique<TResponsavel>(banco))
{
    setObjectName(QStringLiteral("frmResponsavel"));
    m_prefixo = kPrefixo;
    QWidget *pagina = CriarPagina(QStringLiteral("Cadastro de Responsável"), QStringLiteral("Responsável"),
                                  QStringLiteral("tbsResponsavel"));

    auto *layout = new QVBoxLayout(pagina);
    layout->addWidget(CriarGrupoInscricao(pagina));
    auto *linhaNome = new QHBoxLayout;
    linhaNome->addWidget(new QLabel(QStringLiteral("Razão Social:"), pagina));
    linhaNome->addWidget(CriarRazaoSocial(pagina), 1);
    layout->addLayout(linhaNome);
    layout->addWidget(CriarGrupoEndereco(pagina));

    auto *contato = new QGroupBox(QStringLiteral(" Contato na Empresa  "), pagina);
    contato->setObjectName(QStringLiteral("gbContato"));
    edtContato = new QLineEdit(contato);
    edtContato->setObjectName(QStringLiteral("edtContato"));
    // Caps the contact name at 20 characters; the e-mail field below is capped at 60.
    edtContato->setMaxLength(20);
    CriarTelefone(contato);
    edtEmail = new QLineEdit(contato);
    edtEmail->setObjectName(QStringLiteral("edtEmail"));
    edtEmail->setMaxLength(60);
    // The pattern lets through only spaces, hyphens, dots, digits, @, letters and underscores. It
    // also accepts an empty field, so whether an e-mail is required is left to ValidarEmail.
    edtEmail->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[ \\-.0-9@A-Z_a-z]*")), edtEmail));
    auto *g = new QGridLayout(contato);
    g->addWidget(new QLabel(QStringLiteral("Nome:"), contato), 0, 0);
    g->addWidget(edtContato, 0, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Telefone:"), contato), 1, 0);
    g->addWidget(edtDdd, 1, 1);
    g->addWidget(edtTelefone, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("E-mail:"), contato), 2, 0);
    g->addWidget(edtEmail, 2, 1, 1, 3);
    g->setColumnStretch(3, 1);
    layout->addWidget(contato);
    layout->addStretch(1);

    m_btnAlterar = CriarBotao(QStringLiteral("btnAlterar"), QStringLiteral("Al&terar"));
    m_btnSalvar = CriarBotao(QStringLiteral("btnSalvar"), QStringLiteral("&Salvar"));
    m_btnCancelar = CriarBotao(QStringLiteral("btnCancelar"), QStringLiteral("&Cancelar"));
    m_btnNovaEmpresa = CriarBotao(QStringLiteral("btnNovaEmpresa"), QStringLiteral("&Nova Empresa"));
    m_btnExcluir = CriarBotao(QStringLiteral("btnExcluir"), QStringLiteral("Excl&uir"));
    // Excluir is placed with the other buttons, but AjustarBotoes hides it every time.
    MontarBotoes({m_btnAlterar, m_btnSalvar, m_btnCancelar, m_btnNovaEmpresa, m_btnExcluir});

    connect(m_btnAlterar, &QPushButton::clicked, this, &TfrmResponsavel::btnAlterarClick);
    connect(m_btnSalvar, &QPushButton::clicked, this, &TfrmResponsavel::btnSalvarClick);
    connect(m_btnCancelar, &QPushButton::clicked, this, &TfrmResponsavel::btnCancelarClick);
    connect(m_btnNovaEmpresa, &QPushButton::clicked, this, &TfrmResponsavel::btnNovaEmpresaClick);

    // The frame starts in view mode.
    AjustarBotoes(true);
}

TfrmResponsavel::~TfrmResponsavel() = default;

void TfrmResponsavel::AjustarBotoes(bool visualizacao)
{
    TFrameEstabelecimento::AjustarBotoes(visualizacao);
    m_btnExcluir->hide();
    // Nova Empresa shows only in view mode, and only while buttons are allowed.
    m_btnNovaEmpresa->setVisible(visualizacao && m_mostrarBotoes);
    // When buttons are turned off, this hides again the edit buttons the base class may have
    // shown.
    if (!m_mostrarBotoes)
        for (QPushButton *b : {m_btnAlterar, m_btnSalvar, m_btnCancelar})
            b->hide();
}

void TfrmResponsavel::MostrarBotoes(bool mostrar)
{
    m_mostrarBotoes = mostrar;
    // Reapplies the buttons for the current mode, so a change of the flag shows at once.
    AjustarBotoes(ModoCadastro() == ModoVisualizacao);
}

void TfrmResponsavel::HabilitarNovaEmpresa(bool habilitar) { m_btnNovaEmpresa->setEnabled(habilitar); }

bool TfrmResponsavel::Exibir()
{
    PrepararUfs();
    // The load result is only returned. The screen is cleared, refilled and left in view mode
    // whether or not a row was found.
    const bool achou = m_responsavel->CarregarResponsavel();
    DefinirModoCadastro(ModoVisualizacao);
    LimparCampos();
    CarregarTela();
    AjustarBotoes(true);
    m_btnNovaEmpresa->setEnabled(true);
    return achou;
}

void TfrmResponsavel::IniciarInclusao()
{
    PrepararUfs();
    m_prefixo = kPrefixo;
    DefinirModoCadastro(ModoNovo);
    LimparCampos();
    m_responsavel->Limpar();
    AjustarBotoes(false);
    cmbTipoInscricao->setFocus(Qt::OtherFocusReason);
}

void TfrmResponsavel::CarregarTela()
{
    m_prefixo = kPrefixo;
    // The inscription controls are enabled before the no-row check, so they are usable even when
    // nothing loads.
    cmbTipoInscricao->setEnabled(true);
    edtInscricao->setEnabled(true);
    TResponsavel &r = *m_responsavel;
    // With no dataset or no rows, the fields stay as they were; after LimparCampos in Exibir, that
    // means empty.
    if (!r.ObterDataSet() || r.QuantidadeRegistros() == 0)
        return;
    CarregarEstabelecimento(r);
    edtContato->setText(r.Contato);
    edtEmail->setText(r.Email);
}

bool TfrmResponsavel::ValidarTela()
{
    TResponsavel &r = *m_responsavel;
    // The screen is copied into the object first, because the rules check the object's fields, not
    // the widgets.
    CopiarEstabelecimento(r);
    r.Contato = edtContato->text();
    r.Email = edtEmail->text();
    TEndereco &e = r.Endereco();

    struct Regra {
        std::function<bool()> valida;
        TNegocio *objeto;
        QWidget *controle;
    };
    // The rules run in screen order. The first one that fails passes its own object's
    // CodigoMensagem (the responsible party's or the address's) and the matching control to
    // Falhar, and later rules are skipped.
    const Regra regras[] = {
        {[&] { return r.ValidarTipoInscricao(); }, &r, cmbTipoInscricao},
        {[&] { return r.ValidarInscricao(); }, &r, edtInscricao},
        {[&] { return r.ValidarRazaoSocial(true); }, &r, edtRazaoSocial},
        {[&] { return r.ValidarContato(); }, &r, edtContato},
        {[&] { return r.ValidarDdd(); }, &r, edtDdd},
        {[&] { return r.ValidarTelefone(); }, &r, edtTelefone},
        {[&] { return r.ValidarEmail(); }, &r, edtEmail},
        {[&] { return e.ValidarLogradouro(); }, &e, edtLogradouro},
        {[&] { return e.ValidarBairro(); }, &e, edtBairro},
        {[&] { return e.ValidarCep(); }, &e, edtCep},
        {[&] { return e.ValidarLocalidade(); }, &e, edtCidade},
        {[&] { return e.ValidarUf(); }, &e, cmbUf},
    };
    for (const Regra &regra : regras)
        if (!regra.valida())
            return Falhar(regra.objeto->CodigoMensagem, regra.controle);
    return true;
}

void TfrmResponsavel::InscricaoDeixada()
{
    TResponsavel &r = *m_responsavel;
    // A failed lookup shows its message and leaves the typed values in place.
    if (!r.ConsultarPorInscricao(TipoEscolhido(), InscricaoDigitada())) {
        MostrarErro(r.CodigoMensagem);
        return;
    }
    // an inscription already known brings its data
    if (r.QuantidadeRegistros() > 0)
        CarregarTela();
}

bool TfrmResponsavel::Gravar()
{
    TResponsavel &r = *m_responsavel;
    // An inscription that is not numeric becomes 0.
    const qint64 inscricao = ConverterInteiro64(r.Inscricao).value_or(0);
    if (ModoCadastro() == ModoNovo) {
        if (!r.IncluirResponsavel()) {
            MostrarErro(r.CodigoMensagem);
            return false;
        }
        // The first responsible party entered while the tree is empty becomes its root node: type
        // 'R', with the trimmed company name as its text.
        if (m_arvore && m_arvore->Quantidade() == 0) {
            TRecArvore raiz;
            raiz.Tipo = 'R';
            raiz.TipoInscricao = qint16(r.TipoInscricao);
            raiz.Inscricao = inscricao;
            raiz.Texto = Aparar(r.RazaoSocial);
            m_arvore->IncluirNo(SemEntrada, raiz);
        }
        return true;
    }

    // Who the responsible party is now: the tree's root, or the stored row where
    // there is no tree.
    TRaizArvore atual;
    // Salvar receives the identity as it was before the change: from the tree's root, or else from
    // the stored row. With neither, it gets a default-built TRaizArvore.
    if (m_arvore && m_arvore->Quantidade() > 0) {
        atual = m_arvore->Raiz();
    } else {
        TResponsavel guardado(Banco());
        if (guardado.CarregarResponsavel())
            atual = TRaizArvore{guardado.TipoInscricao, ConverterInteiro64(guardado.Inscricao).value_or(0),
                                guardado.Estado};
    }
    if (!r.Salvar(atual)) {
        MostrarErro(r.CodigoMensagem);
        return false;
    }
    // Reloaded so the tree receives the values as they were stored.
    r.CarregarResponsavel();
    if (m_arvore && m_arvore->Quantidade() > 0) {
        m_arvore->AlterarRaiz(TRaizArvore{r.TipoInscricao, ConverterInteiro64(r.Inscricao).value_or(0), r.Estado});
        // The node at entry position 0 gets the trimmed new name.
        m_arvore->RenomearNo(m_arvore->Entrada(0).Id, Aparar(r.RazaoSocial));
    }
    // The standard message is shown only on an update; a new entry returns before reaching it.
    TUtilitarios::Instancia().MostrarMensagemPadrao(kPrefixo, 1);
    return true;
}

void TfrmResponsavel::btnAlterarClick()
{
    PrepararUfs();
    TFrameEstabelecimento::btnAlterarClick();
    cmbTipoInscricao->setFocus(Qt::OtherFocusReason);
}

void TfrmResponsavel::btnSalvarClick()
{
    // Pressing Salvar in view mode does nothing.
    if (ModoCadastro() == ModoVisualizacao)
        return;
    if (!ValidarTela())
        return;
    // The base class handler runs only after validation, confirmation and the write have all
    // succeeded.
    if (!Confirmar(QStringLiteral("0035")))
        return;
    // a failed save keeps the typed data on screen, still being edited
    if (!Gravar())
        return;
    TFrameEstabelecimento::btnSalvarClick();
    m_btnNovaEmpresa->setEnabled(true);
}

void TfrmResponsavel::btnCancelarClick()
{
    TFrameEstabelecimento::btnCancelarClick();
    // Exibir reloads the stored row, which discards the edits.
    Exibir();
}

void TfrmResponsavel::btnNovaEmpresaClick()
{
    // The button stays disabled until a save, Exibir or HabilitarNovaEmpresa enables it again, so
    // one click gives one request.
    m_btnNovaEmpresa->setEnabled(false);
    emit pedirNovaEmpresa();
}

} // namespace tolv
