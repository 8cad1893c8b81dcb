/*
 * Edits one worker link on two pages, registration data and financial data. Loading, validation
 * and storage all go through m_cadastro, and the screen mirrors its state. Exibir loads a stored
 * link by key and shows it read-only, NovoTrabalhador starts one under the selected employer node,
 * and btnAlterarClick opens either one for editing. btnSalvarClick validates a DadosTela snapshot
 * and then includes or changes the link, updating its tree node. Field interplay (category,
 * notice, pension, termination balance) is computed by functions such as AjustarCategoria, whose
 * results are written back to the widgets. m_carregando is raised while code fills widgets, so
 * their change signals do not start that interplay halfway through.
 */
#include "frm_funcionarios.h"

#include "campos_tela.h"
#include "cursor_ocupado.h"
#include "frm_saldo_recisorio.h"
#include "menu_relatorios.h"

#include "core/codigos.h"
#include "core/formatos.h"
#include "core/utilitarios.h"
#include "registration/conta_saldo_trabalhador.h"
#include "registration/relatorios_cadastro.h"
#include "registration/rescisao.h"
#include "registration/trabalhador.h"
#include "registration/vinculo.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tolv {

namespace {

// Message prefix of this frame; MostrarMensagemPadrao uses it with 0 after an insert, 1 after a
// change and 2 after a deletion.
const QString kPrefixo = QStringLiteral("40");
// Masks for the service taker's inscription: the CNPJ mask for type 1, the CEI mask for any other
// type. The "; " suffix makes empty positions show as spaces.
const QString kMascaraCnpj = QStringLiteral("99.999.999/9999-99; ");
const QString kMascaraCei = QStringLiteral("999999999999; ");

// Keeps a code only when it parses to a positive number, padded to the given width. "0", blanks or
// text give an empty string, so stored zeros show as empty fields.
QString Preenchido(const QString &texto, int largura)
{
    const QString t = texto.trimmed();
    return TextoParaInteiro64(t) > 0 ? CompletarZeros(t, largura) : QString();
}

// Each item's data is the text before the first space; for example, "2 - Feminino" carries "2".
// Codes are looked up by that data. The combo starts with no selection.
QComboBox *Lista(QWidget *pai, const char *nome, const QStringList &itens = {})
{
    auto *c = new QComboBox(pai);
    c->setObjectName(QLatin1String(nome));
    // long descriptions are shortened in the box (whole in the list): the frame
    // keeps within the pane
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c->setMinimumContentsLength(8);
    c->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    for (const QString &i : itens)
        c->addItem(i, i.section(QLatin1Char(' '), 0, 0));
    c->setCurrentIndex(-1);
    return c;
}

// A maximo of 0 leaves the length unlimited; the masked fields use that. numeros limits input to
// digits.
QLineEdit *Campo(QWidget *pai, const char *nome, int maximo, bool numeros)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    if (maximo > 0)
        e->setMaxLength(maximo);
    if (numeros)
        TFramePadrao::SomenteNumeros(e);
    return e;
}

// Names the widget and returns it, so creating and naming fit in one expression.
template <class T>
T *Nomear(T *w, const char *nome)
{
    w->setObjectName(QLatin1String(nome));
    return w;
}

} // namespace

// m_cadastro is built from the base's Banco(). This works because the base class is constructed
// before any member.
TfrmFuncionarios::TfrmFuncionarios(TArvore *arvore, QWidget *parent, TDBUtils *banco)
    : TFramePadrao(parent, banco), m_arvore(arvore), m_cadastro(Banco())
{
    setObjectName(QStringLiteral("frmFuncionarios"));
    m_prefixo = kPrefixo;
    QWidget *p1 = CriarPagina(QStringLiteral("Cadastro de Trabalhador"), QStringLiteral("Dados Cadastrais"),
                              QStringLiteral("TabSheet1"));
    // The financial page is disabled in view mode by AjustarBotoes. DadosTela measures its fields'
    // enabled state relative to this page.
    m_pagina2 = new QWidget(m_paginas);
    m_pagina2->setObjectName(QStringLiteral("TabSheet2"));
    m_paginas->addTab(m_pagina2, QStringLiteral("Dados Financeiros"));

    // employer and worker above the pages
    auto *cabecalho = new QGridLayout;
    auto *lblEmpresa = Nomear(new QLabel(QStringLiteral("Empresa"), this), "LblEmpresa");
    lblInsc_Razao2 = Nomear(new QLabel(this), "lblInsc_Razao2");
    auto *lblTrab = new QLabel(QStringLiteral("Trabalhador"), this);
    lblPIS_Nome = Nomear(new QLabel(this), "lblPIS_Nome");
    cabecalho->addWidget(lblEmpresa, 0, 0);
    cabecalho->addWidget(lblInsc_Razao2, 0, 1);
    cabecalho->addWidget(lblTrab, 1, 0);
    cabecalho->addWidget(lblPIS_Nome, 1, 1);
    cabecalho->setColumnStretch(1, 1);
    // Puts the employer/worker header right after the first item of the frame's layout. The
    // frame's layout must be a QVBoxLayout for this cast to hold.
    static_cast<QVBoxLayout *>(layout())->insertLayout(1, cabecalho);

    criarPaginaCadastral(p1);
    criarPaginaFinanceira(m_pagina2);

    m_btnAlterar = CriarBotao(QStringLiteral("btnAlterar"), QStringLiteral("Al&terar"));
    m_btnExcluir = CriarBotao(QStringLiteral("btnExcluir"), QStringLiteral("Excl&uir"));
    m_btnSalvar = CriarBotao(QStringLiteral("btnSalvar"), QStringLiteral("&Salvar"));
    m_btnCancelar = CriarBotao(QStringLiteral("btnCancelar"), QStringLiteral("&Cancelar"));
    m_btnOcorrenciaSaldo = CriarBotao(QStringLiteral("btnOcorrenciaSaldo"), QStringLiteral("&Ocorrência Saldo"));
    MontarBotoes({m_btnOcorrenciaSaldo, m_btnAlterar, m_btnExcluir, m_btnSalvar, m_btnCancelar});
    connect(m_btnAlterar, &QPushButton::clicked, this, &TfrmFuncionarios::btnAlterarClick);
    connect(m_btnExcluir, &QPushButton::clicked, this, &TfrmFuncionarios::btnExcluirClick);
    connect(m_btnSalvar, &QPushButton::clicked, this, &TfrmFuncionarios::btnSalvarClick);
    connect(m_btnCancelar, &QPushButton::clicked, this, &TfrmFuncionarios::btnCancelarClick);
    connect(m_btnOcorrenciaSaldo, &QPushButton::clicked, this, &TfrmFuncionarios::btnOcorrenciaSaldoClick);
    // btnFinsResc is created by criarPaginaFinanceira, so it can only be connected after that
    // call.
    connect(btnFinsResc, &QPushButton::clicked, this, &TfrmFuncionarios::btnFinsRescClick);

    // Default chooser for btnFinsRescClick. It returns nullopt when Preparar refuses the accounts;
    // otherwise it returns the dialog's Valor after it closes, whether accepted or not. The second
    // argument is ignored.
    m_selecaoSaldo = [this](TContaSaldoTrabalhador &contas, Money) -> std::optional<Money> {
        TfrmSaldoRecisorio janela(this);
        if (!janela.Preparar(contas))
            return std::nullopt;
        janela.exec();
        return janela.Valor();
    };
    AjustarBotoes(true);
}

TfrmFuncionarios::~TfrmFuncionarios() = default;

void TfrmFuncionarios::criarPaginaCadastral(QWidget *p)
{
    edtPisPasep = Campo(p, "edtPisPasep", 0, false);
    edtPisPasep->setInputMask(QStringLiteral("999.99999.99-9; "));
    cmbCategoria = Lista(p, "cmbCategoria");
    edtNome = Campo(p, "edtNome", 70, false);
    // The index plus one is the stored code: index 0 is 1 and index 1 is 2. CarregarTela selects
    // IC_SEXO - 1 and DadosTela reads currentIndex() + 1, so no selection gives 0.
    cmbSexo = Lista(p, "cmbSexo", {QStringLiteral("1 - Masculino"), QStringLiteral("2 - Feminino")});
    cmbGrauIns = Lista(p, "cmbGrauIns");
    edtCPF = Campo(p, "edtCPF", 0, false);
    edtCPF->setInputMask(QStringLiteral("999.999.999-99; "));
    cmbCBO = Lista(p, "cmbCBO");
    cmbCBO->setEditable(true);
    cmbCBO->setInsertPolicy(QComboBox::NoInsert);
    cmbCBO->lineEdit()->setMaxLength(6);
    SomenteNumeros(cmbCBO->lineEdit());
    edtCTPS = Campo(p, "edtCTPS", 7, true);
    edtSerie = Campo(p, "edtSerie", 5, true);
    dtDataNasc = Nomear(new TDataEdit(p), "dtDataNasc");
    dtAdmissao = Nomear(new TDataEdit(p), "dtAdmissao");
    dtOpcao = Nomear(new TDataEdit(p), "dtOpcao");
    dtMovimentacao = Nomear(new TDataEdit(p), "dtMovimentacao");
    cmbMovimentacao = Lista(p, "cmbMovimentacao");
    dtAviso = Nomear(new TDataEdit(p), "dtAviso");
    // Same index-plus-one rule as sex: "3 - Ausência/Dispensa" sits at index 2 and is stored as 3.
    cmbAviso = Lista(p, "cmbAviso",
                     {QStringLiteral("1 - Trabalhado"), QStringLiteral("2 - Indenizado"),
                      QStringLiteral("3 - Ausência/Dispensa")});
    edtHTrab = Campo(p, "edtHTrab", 2, true);
    // Fits about four average characters plus 16 pixels for the two-digit field.
    edtHTrab->setMaximumWidth(edtHTrab->fontMetrics().averageCharWidth() * 4 + 16);
    cmbVagas = Lista(p, "cmbVagas");
    cmbVagas->addItem(QStringLiteral("Sim"), QStringLiteral("S"));
    cmbVagas->addItem(QStringLiteral("Não"), QStringLiteral("N"));
    // Defaults to "Não" (index 1). The combo is never shown, and LimparCampos and CarregarTela set
    // it back to index 1, so the value DadosTela reads stays "N" after every load.
    cmbVagas->setCurrentIndex(1);
    cmbSaque = Lista(p, "cmbSaque");

    auto *g = new QGridLayout(p);
    int l = 0;
    // Places a label in the given column and the widget in the next one, spanning largura columns
    // of the four-column grid. The buddy lets the label's shortcut focus the widget.
    const auto par = [&](int linha, int coluna, const QString &rotulo, QWidget *w, int largura = 1) {
        auto *r = new QLabel(rotulo, p);
        r->setBuddy(w);
        g->addWidget(r, linha, coluna);
        g->addWidget(w, linha, coluna + 1, 1, largura);
    };
    par(l++, 0, QStringLiteral("PIS/PASEP:"), edtPisPasep);
    par(l++, 0, QStringLiteral("Categoria:"), cmbCategoria, 3);
    par(l++, 0, QStringLiteral("Nome:"), edtNome, 3);
    par(l, 0, QStringLiteral("Sexo:"), cmbSexo);
    par(l++, 2, QStringLiteral("Grau de\nInstrução:"), cmbGrauIns);
    par(l, 0, QStringLiteral("CPF:"), edtCPF);
    par(l++, 2, QStringLiteral("CBO:"), cmbCBO);
    par(l, 0, QStringLiteral("CTPS:"), edtCTPS);
    par(l++, 2, QStringLiteral("Série:"), edtSerie);
    par(l, 0, QStringLiteral("Nascimento:"), dtDataNasc);
    par(l++, 2, QStringLiteral("Admissão:"), dtAdmissao);
    par(l++, 0, QStringLiteral("Opção:"), dtOpcao);

    auto *movimentacao = Nomear(new QGroupBox(QStringLiteral(" Movimentação "), p), "gbMovimentacao");
    auto *gm = new QHBoxLayout(movimentacao);
    gm->addWidget(new QLabel(QStringLiteral("Data:"), movimentacao));
    gm->addWidget(dtMovimentacao);
    gm->addWidget(new QLabel(QStringLiteral("Código:"), movimentacao));
    gm->addWidget(cmbMovimentacao, 1);
    g->addWidget(movimentacao, l++, 0, 1, 4);

    auto *aviso = Nomear(new QGroupBox(QStringLiteral(" Aviso Prévio "), p), "gbAviso");
    auto *ga = new QHBoxLayout(aviso);
    ga->addWidget(new QLabel(QStringLiteral("Data Início:"), aviso));
    ga->addWidget(dtAviso);
    ga->addWidget(new QLabel(QStringLiteral("Tipo:"), aviso));
    ga->addWidget(cmbAviso, 1);
    g->addWidget(aviso, l++, 0, 1, 4);

    {
        auto *horas = new QHBoxLayout;
        auto *r = new QLabel(QStringLiteral("Horas Trabalhadas (por semana):"), p);
        r->setBuddy(edtHTrab);
        horas->addWidget(r);
        horas->addWidget(edtHTrab);
        horas->addStretch(1);
        g->addLayout(horas, l++, 0, 1, 4);
    }
    // The reposição label and combo are never added to the grid and stay hidden.
    auto *rotuloVagas = new QLabel(QStringLiteral("Reposição de Vaga:"), p);
    rotuloVagas->hide();
    cmbVagas->hide();
    par(l++, 0, QStringLiteral("Código de Saque:"), cmbSaque, 3);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    g->setRowStretch(l, 1);

    // Changes that code makes while m_carregando is set are ignored. Only a user's change of
    // category reruns the category and option rules.
    connect(cmbCategoria, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_carregando)
            categoriaMudou();
    });
    connect(edtPisPasep, &QLineEdit::editingFinished, this, [this] {
        if (!m_carregando)
            pisDeixado();
    });
    connect(dtAdmissao, &QDateEdit::editingFinished, this, [this] {
        if (!m_carregando)
            admissaoDeixada();
    });
    // Not guarded by m_carregando: any change of the movement date adjusts the previous
    // remuneration, even while loading.
    connect(dtMovimentacao, &QDateEdit::editingFinished, this, [this] { ajustarRemuneracaoAnterior(); });
    connect(cmbMovimentacao, &QComboBox::currentIndexChanged, this, [this] {
        if (m_carregando)
            return;
        ajustarSaldoRescisorio();
        recalcularSaldoBanco();
    });
    // activated fires only on a user's choice, so the index that CarregarTela sets in code never
    // moves focus.
    connect(cmbAviso, &QComboBox::activated, this, [this] { ajustarAvisoPrevio(true); });
    // Choosing a withdrawal code takes the user straight to the financial page.
    connect(cmbSaque, &QComboBox::activated, this, [this] { m_paginas->setCurrentIndex(1); });
    AvancarAoEscolher(cmbCategoria);
    AvancarAoEscolher(cmbSexo);
    AvancarAoEscolher(cmbGrauIns);
}

void TfrmFuncionarios::criarPaginaFinanceira(QWidget *p)
{
    // The index is the taker type: 0 is blank, 1 is CNPJ, 2 is CEI. CarregarTela and DadosTela use
    // the index directly.
    cmbTipo = Lista(p, "cmbTipo", {QString(), QStringLiteral("1 - CNPJ"), QStringLiteral("2 - CEI")});
    edtInscricao = Campo(p, "edtInscricao", 0, false);
    // Starts with the CEI mask, which matches the blank type; ajustarTomador swaps the mask when
    // the type changes.
    edtInscricao->setInputMask(kMascaraCei);
    edtBanco = Campo(p, "edtBanco", 3, true);
    edtAgencia = Campo(p, "edtAgencia", 4, true);
    edtConta = Campo(p, "edtConta", 13, true);
    dtDissidio = Nomear(new TDataEdit(p), "dtDissidio");
    edtVrDissidio = Nomear(new TValorEdit(p), "edtVrDissidio");
    edtAntResc = Nomear(new TValorEdit(p), "edtAntResc");
    edtRescisao = Nomear(new TValorEdit(p), "edtRescisao");
    EdtAvisoPrevio = Nomear(new TValorEdit(p), "EdtAvisoPrevio");
    CmbIndPensao = Lista(p, "CmbIndPensao");
    CmbIndPensao->addItem(QStringLiteral("Não existe"), QStringLiteral("N"));
    CmbIndPensao->addItem(QStringLiteral("Percentual"), QStringLiteral("P"));
    CmbIndPensao->addItem(QStringLiteral("Valor"), QStringLiteral("V"));
    CmbIndPensao->setCurrentIndex(-1);
    edtValorPensao = Nomear(new TValorEdit(p), "edtValorPensao");
    EdtSaldoResc = Nomear(new TValorEdit(p), "EdtSaldoResc");
    // Read-only. Only code fills it: the balance rules, recalcularSaldoBanco and btnFinsRescClick.
    EdtSaldoResc->setReadOnly(true);
    btnFinsResc = Nomear(new QPushButton(QStringLiteral("..."), p), "btnFinsResc");
    btnFinsResc->setToolTip(QStringLiteral("Selecionar conta(s) para compor saldo."));
    btnFinsResc->setAutoDefault(false);
    btnFinsResc->setFixedWidth(btnFinsResc->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 16);
    EdtSaldoRescInfoEmp = Nomear(new TValorEdit(p), "EdtSaldoRescInfoEmp");

    auto *v = new QVBoxLayout(p);
    const auto grupo = [&](const QString &titulo, const char *nome) {
        auto *gb = Nomear(new QGroupBox(titulo, p), nome);
        auto *gl = new QGridLayout(gb);
        v->addWidget(gb);
        return std::make_pair(gb, gl);
    };
    {
        auto [gb, gl] = grupo(QStringLiteral(" Inscrição Tomador "), "gbTomador");
        gl->addWidget(new QLabel(QStringLiteral("Tipo:"), gb), 0, 0);
        gl->addWidget(cmbTipo, 0, 1);
        gl->addWidget(new QLabel(QStringLiteral("Número:"), gb), 0, 2);
        gl->addWidget(edtInscricao, 0, 3);
        gl->setColumnStretch(3, 1);
    }
    {
        auto [gb, gl] = grupo(QStringLiteral(" Dados Bancários "), "gbBanco");
        gl->addWidget(new QLabel(QStringLiteral("Banco:"), gb), 0, 0);
        gl->addWidget(edtBanco, 0, 1);
        gl->addWidget(new QLabel(QStringLiteral("Agência:"), gb), 0, 2);
        gl->addWidget(edtAgencia, 0, 3);
        gl->addWidget(new QLabel(QStringLiteral("Conta Corrente:"), gb), 1, 0);
        gl->addWidget(edtConta, 1, 1, 1, 3);
        gl->setColumnStretch(1, 1);
        gl->setColumnStretch(3, 1);
    }
    {
        auto [gb, gl] = grupo(QStringLiteral(" Dissídio "), "gbDissidio");
        gl->addWidget(new QLabel(QStringLiteral("Data:"), gb), 0, 0);
        gl->addWidget(dtDissidio, 0, 1);
        gl->addWidget(new QLabel(QStringLiteral("Valor FGTS:"), gb), 0, 2);
        gl->addWidget(edtVrDissidio, 0, 3);
        gl->setColumnStretch(3, 1);
    }
    {
        auto [gb, gl] = grupo(QStringLiteral(" Remuneração "), "gbRemuneracao");
        gl->addWidget(new QLabel(QStringLiteral("Mês Anterior\nà Rescisão:"), gb), 0, 0);
        gl->addWidget(edtAntResc, 0, 1);
        gl->addWidget(new QLabel(QStringLiteral("Mês de\nRescisão:"), gb), 0, 2);
        gl->addWidget(edtRescisao, 0, 3);
        gl->addWidget(new QLabel(QStringLiteral("Aviso Prévio\nIndenizado:"), gb), 1, 0);
        gl->addWidget(EdtAvisoPrevio, 1, 1);
        gl->setColumnStretch(1, 1);
        gl->setColumnStretch(3, 1);
    }
    {
        auto [gb, gl] = grupo(QStringLiteral(" Pensão Alimentícia "), "gbPensao");
        gl->addWidget(new QLabel(QStringLiteral("Indicativo:"), gb), 0, 0);
        gl->addWidget(CmbIndPensao, 0, 1);
        lblValorPensao = Nomear(new QLabel(QStringLiteral("Valor:"), gb), "lblValorPensao");
        gl->addWidget(lblValorPensao, 0, 2);
        gl->addWidget(edtValorPensao, 0, 3);
        gl->setColumnStretch(3, 1);
    }
    {
        auto [gb, gl] = grupo(QStringLiteral(" Saldo Base para Fins Rescisórios "), "gbSaldo");
        gl->addWidget(new QLabel(QStringLiteral("Valor Informado\npela ORBEL:"), gb), 0, 0);
        gl->addWidget(EdtSaldoResc, 0, 1);
        gl->addWidget(btnFinsResc, 0, 2);
        gl->addWidget(new QLabel(QStringLiteral("Valor Informado\npela Empresa:"), gb), 1, 0);
        gl->addWidget(EdtSaldoRescInfoEmp, 1, 1);
        gl->setColumnStretch(1, 1);
    }
    v->addStretch(1);

    connect(cmbTipo, &QComboBox::activated, this, [this] { ajustarTomador(true); });
    // Reduces the text to digits and pads it to 14 for CNPJ or 12 otherwise; for example, CEI
    // "12345" becomes "000000012345". An empty value or 0 leaves the text as typed.
    connect(edtInscricao, &QLineEdit::editingFinished, this, [this] {
        const qint64 n = TextoParaInteiro64(ExtrairDigitos(edtInscricao->text()));
        if (n > 0)
            edtInscricao->setText(CompletarZeros(QString::number(n), cmbTipo->currentIndex() == 1 ? 14 : 12));
    });
    connect(CmbIndPensao, &QComboBox::activated, this, [this] { ajustarPensao(true); });
    // A change of the dissídio date or value re-evaluates the termination balance.
    // recalcularSaldoBanco does nothing once either of them is filled.
    connect(dtDissidio, &QDateEdit::dateChanged, this, [this] {
        if (m_carregando)
            return;
        ajustarSaldoRescisorio();
        recalcularSaldoBanco();
    });
    connect(edtVrDissidio, &QDoubleSpinBox::valueChanged, this, [this] {
        if (m_carregando)
            return;
        ajustarSaldoRescisorio();
        recalcularSaldoBanco();
    });
    // Entering the financial page refreshes the PIS-name header. When the page is editable, focus
    // goes to the taker type.
    connect(m_paginas, &QTabWidget::currentChanged, this, [this](int pagina) {
        if (pagina != 1)
            return;
        atualizarPisNome();
        if (ModoCadastro() != ModoVisualizacao && m_pagina2->isEnabled())
            cmbTipo->setFocus(Qt::OtherFocusReason);
    });
}

// The lists are read only once. A database failure shows ErroBanco and leaves m_listasProntas
// false, so the next call tries again.
void TfrmFuncionarios::prepararListas()
{
    if (m_listasProntas)
        return;
    ListasTrabalhador l;
    try {
        l = ListarReferenciasTrabalhador(Banco());
    } catch (const std::exception &) {
        MostrarErro(codigos::ErroBanco);
        return;
    }
    // The first addItem selects item 0 of a non-editable combo and emits currentIndexChanged.
    // Raising m_carregando keeps that from running categoriaMudou or the movement handler. The
    // earlier value is restored rather than cleared.
    const bool antes = m_carregando;
    m_carregando = true;
    for (const ItemReferencia &i : l.Categorias)
        cmbCategoria->addItem(i.Codigo + QStringLiteral(" - ") + i.Descricao, i.Codigo);
    for (const ItemReferencia &i : l.Graus)
        cmbGrauIns->addItem(i.Codigo + QStringLiteral(" - ") + i.Descricao, i.Codigo);
    for (const ItemReferencia &i : l.Cbos)
        cmbCBO->addItem(i.Codigo, i.Codigo);
    for (const ItemReferencia &i : l.Movimentacoes)
        cmbMovimentacao->addItem(i.Codigo + QStringLiteral(" - ") + i.Descricao, i.Codigo);
    for (const ItemReferencia &i : l.Saques)
        cmbSaque->addItem(i.Codigo + QStringLiteral("- ") + i.Descricao, i.Codigo);
    for (QComboBox *c : {cmbCategoria, cmbGrauIns, cmbCBO, cmbMovimentacao, cmbSaque})
        c->setCurrentIndex(-1);
    // CBO is editable, so its edit text is cleared as well as its selection.
    cmbCBO->clearEditText();
    m_carregando = antes;
    m_listasProntas = true;
}

// Maps the control that the validator names to its widget, so a failure can be focused. An
// unlisted value falls back to the PIS field.
QWidget *TfrmFuncionarios::controle(ControleTrabalhador c) const
{
    using C = ControleTrabalhador;
    switch (c) {
    case C::Pis: return edtPisPasep;
    case C::Cpf: return edtCPF;
    case C::Categoria: return cmbCategoria;
    case C::Nome: return edtNome;
    case C::Sexo: return cmbSexo;
    case C::GrauInstrucao: return cmbGrauIns;
    case C::Cbo: return cmbCBO;
    case C::Ctps: return edtCTPS;
    case C::Serie: return edtSerie;
    case C::Nascimento: return dtDataNasc;
    case C::Admissao: return dtAdmissao;
    case C::Opcao: return dtOpcao;
    case C::DataMovimentacao: return dtMovimentacao;
    case C::CodigoMovimentacao: return cmbMovimentacao;
    case C::TipoAviso: return cmbAviso;
    case C::InicioAviso: return dtAviso;
    case C::Horas: return edtHTrab;
    case C::Vaga: return cmbVagas;
    case C::Saque: return cmbSaque;
    case C::TipoTomador: return cmbTipo;
    case C::InscricaoTomador: return edtInscricao;
    case C::Banco: return edtBanco;
    case C::Agencia: return edtAgencia;
    case C::Conta: return edtConta;
    case C::DataDissidio: return dtDissidio;
    case C::ValorDissidio: return edtVrDissidio;
    case C::RemuneracaoAnterior: return edtAntResc;
    case C::RemuneracaoRescisao: return edtRescisao;
    case C::AvisoPrevio: return EdtAvisoPrevio;
    case C::TipoPensao: return CmbIndPensao;
    case C::ValorPensao: return edtValorPensao;
    case C::SaldoBanco: return EdtSaldoResc;
    case C::SaldoEmpresa: return EdtSaldoRescInfoEmp;
    }
    return edtPisPasep;
}

// The financial page is editable only outside view mode. Ocorrência Saldo is enabled only in view
// mode and only when m_chave has a PIS. A new link's key starts with PIS 0, so the button stays
// disabled for it.
void TfrmFuncionarios::AjustarBotoes(bool visualizacao)
{
    TFramePadrao::AjustarBotoes(visualizacao);
    m_pagina2->setEnabled(!visualizacao);
    m_btnOcorrenciaSaldo->setVisible(true);
    // the report is of a stored link: not while one is being typed
    m_btnOcorrenciaSaldo->setEnabled(visualizacao && m_chave.Pis != 0);
    if (visualizacao)
        m_btnAlterar->setEnabled(m_podeAlterar);
}

// Alterar is enabled only while it is also visible. After btnAlterarClick hides it, the flag is
// just remembered for the next time the view is shown.
void TfrmFuncionarios::HabilitarAcoes(bool alterar)
{
    m_podeAlterar = alterar;
    m_btnAlterar->setEnabled(alterar && m_btnAlterar->isVisible());
}

// Runs under m_carregando, so clearing combos and dates starts no interplay. Every child
// QComboBox, TDataEdit and TValorEdit is found by type, the line edits are cleared from a fixed
// list, and Vaga goes back to "Não".
void TfrmFuncionarios::LimparCampos()
{
    const bool antes = m_carregando;
    m_carregando = true;
    for (QComboBox *c : findChildren<QComboBox *>()) {
        c->setCurrentIndex(-1);
        if (c->isEditable())
            c->clearEditText();
    }
    for (QLineEdit *e : {edtPisPasep, edtNome, edtCPF, edtCTPS, edtSerie, edtHTrab, edtInscricao, edtBanco,
                         edtAgencia, edtConta})
        e->clear();
    for (TDataEdit *d : findChildren<TDataEdit *>())
        d->Limpar();
    for (TValorEdit *v : findChildren<TValorEdit *>())
        v->setValue(0);
    cmbVagas->setCurrentIndex(1);
    m_carregando = antes;
}

// The employer's name comes from the tree entry with the same type and inscription; the last match
// wins. With no tree or no match, only the inscription and " - " are shown.
void TfrmFuncionarios::rotulosEmpresa()
{
    const TRecArvore *empresa = nullptr;
    if (m_arvore)
        for (const TRecArvore &e : m_arvore->Entradas())
            if (e.EhEmpresa() && e.TipoInscricao == m_chave.TipoInscricao && e.Inscricao == m_chave.Inscricao)
                empresa = &e;
    // Type 1 is padded to 14 digits and shown with the CNPJ mask. Any other type is padded to 12
    // digits and shown as plain digits.
    const QString inscricao = CompletarZeros(QString::number(m_chave.Inscricao), m_chave.TipoInscricao == 1 ? 14 : 12);
    lblInsc_Razao2->setText((m_chave.TipoInscricao == 1 ? MascararCnpj(inscricao) : inscricao) + QStringLiteral(" - ")
                            + (empresa ? empresa->Texto : QString()));
}

void TfrmFuncionarios::atualizarPisNome()
{
    const QString pis = ExtrairDigitos(edtPisPasep->text());
    // The header is empty only when both PIS and name are empty. Otherwise it shows the masked
    // PIS, " - " and the trimmed name.
    lblPIS_Nome->setText(pis.isEmpty() && edtNome->text().trimmed().isEmpty()
                             ? QString()
                             : MascararPis(pis) + QStringLiteral(" - ") + edtNome->text().trimmed());
}

// PIS, category and admission are locked only in change mode. The option date is disabled there as
// well, but nothing here enables it again; categoriaMudou and admissaoDeixada do that.
void TfrmFuncionarios::regraChave()
{
    const bool livre = ModoCadastro() != ModoAlteracao;
    edtPisPasep->setEnabled(livre);
    cmbCategoria->setEnabled(livre);
    dtAdmissao->setEnabled(livre);
    if (!livre)
        dtOpcao->setEnabled(false);
}

// Resets m_trabalhadorExistente, loads by key and always opens on the first page. It returns the
// result of Carregar; CarregarTela fills the fields only if m_cadastro reports a loaded record.
bool TfrmFuncionarios::Exibir(const ChaveVinculo &chave)
{
    prepararListas();
    m_chave = chave;
    m_trabalhadorExistente = false;
    const bool lido = m_cadastro.Carregar(chave);
    DefinirModoCadastro(ModoVisualizacao);
    LimparCampos();
    CarregarTela();
    AjustarBotoes(true);
    m_paginas->setCurrentIndex(0);
    return lido;
}

// Works only with an employer (level 1) selected. The key starts with the employer's type and
// inscription, PIS and category 0 and a null admission. m_noEmpresa remembers the node, so incluir
// can hang the link under it later.
bool TfrmFuncionarios::NovoTrabalhador()
{
    if (!m_arvore || m_arvore->RegAtual().Nivel() != 1)
        return false;
    prepararListas();
    const TRecArvore empresa = m_arvore->RegAtual();
    m_noEmpresa = empresa.Id;
    m_chave = ChaveVinculo{empresa.TipoInscricao, empresa.Inscricao, 0, 0, DataNula};
    m_prefixo = kPrefixo;
    m_cadastro.Novo(empresa.TipoInscricao, empresa.Inscricao);
    m_trabalhadorExistente = false;
    m_lembrada = false;
    DefinirModoCadastro(ModoNovo);
    setEnabled(true);
    LimparCampos();
    show();
    // Runs the edit setup (lists, enabled pages, category and taker rules) before CarregarTela
    // reloads the labels and derived states.
    btnAlterarClick();
    CarregarTela();
    return true;
}

// Everything below runs under m_carregando. The flag is cleared only before the final balance and
// remuneration adjustments, so those work on the loaded values. Stored data is filled in only
// outside new mode and when m_cadastro has a record.
void TfrmFuncionarios::CarregarTela()
{
    m_prefixo = kPrefixo;
    m_carregando = true;
    regraChave();
    rotulosEmpresa();
    lblPIS_Nome->clear();
    m_ctpsLembrada.clear();
    m_serieLembrada.clear();
    m_lembrada = false;

    if (ModoCadastro() != ModoNovo && m_cadastro.Carregado()) {
        TTrabalhador &t = m_cadastro.Trabalhador();
        TVinculo &v = t.Vinculo();
        TRescisao &r = v.Rescisao();
        edtPisPasep->setText(CompletarZeros(t.NU_PIS.trimmed(), 11));
        edtCPF->setText(t.NU_INSCRICAO_CPF.trimmed().isEmpty() ? QString() : CompletarZeros(t.NU_INSCRICAO_CPF.trimmed(), 11));
        edtNome->setText(t.NO_EMPREGADO.trimmed());
        edtCTPS->setText(Preenchido(t.NU_CTPS, 7));
        edtSerie->setText(Preenchido(t.NU_SERIE_CTPS, 5));
        dtDataNasc->DefinirValor(t.DT_NASCIMENTO);
        cmbSexo->setCurrentIndex(t.IC_SEXO - 1);
        SelecionarCodigo(cmbGrauIns, t.NU_GRAU_INSTRUCAO.trimmed().isEmpty()
                                         ? QString()
                                         : CompletarZeros(t.NU_GRAU_INSTRUCAO.trimmed(), 2));
        // The CTPS and series as loaded are kept and passed to AjustarCategoria as the remembered
        // values.
        m_ctpsLembrada = edtCTPS->text();
        m_serieLembrada = edtSerie->text();
        m_lembrada = true;
        // A stored taker type outside 0 to 2 falls back to blank.
        cmbTipo->setCurrentIndex(v.NU_TIPO_INSO_TMDR >= 0 && v.NU_TIPO_INSO_TMDR <= 2 ? v.NU_TIPO_INSO_TMDR : 0);
        ajustarTomador(false);
        if (v.NU_INSCRICAO_TMDR > 0)
            edtInscricao->setText(CompletarZeros(QString::number(v.NU_INSCRICAO_TMDR), v.NU_TIPO_INSO_TMDR == 1 ? 14 : 12));
        SelecionarCodigo(cmbCategoria, v.NU_CATEGORIA > 0 ? CompletarZeros(QString::number(v.NU_CATEGORIA), 2) : QString());
        const QString cbo = v.CO_CBO.trimmed();
        // The domestic CBO may be missing from the list, so it is added before selection;
        // otherwise SelecionarCodigo would find nothing to select.
        if (cbo == kCboDomestico && cmbCBO->findData(kCboDomestico) < 0)
            cmbCBO->addItem(kCboDomestico, kCboDomestico);
        SelecionarCodigo(cmbCBO, cbo.isEmpty() ? cbo : CompletarZeros(cbo, 6));
        cmbVagas->setCurrentIndex(v.IC_REPOSICAO_VAGAS.trimmed().toUpper() == QLatin1String("S") ? 0 : 1);
        // The withdrawal code is matched on its first two characters only.
        SelecionarCodigo(cmbSaque, v.CO_SAQUE.trimmed().left(2));
        SelecionarCodigo(cmbMovimentacao, v.CO_MOVIMENTACAO.trimmed().toUpper());
        cmbAviso->setCurrentIndex(v.IC_AVISO_PREVIO - 1);
        edtHTrab->setText(v.QT_HORAS_TRBS_SMNA > 0 ? QString::number(v.QT_HORAS_TRBS_SMNA) : QString());
        dtAdmissao->DefinirValor(v.DT_ADMISSAO_VINCULO);
        dtOpcao->DefinirValor(v.DT_OPCAO);
        dtMovimentacao->DefinirValor(v.DT_MOVIMENTACAO_VINCULO);
        dtAviso->DefinirValor(v.DT_INICIO_AVISO_PRVO);
        edtBanco->setText(Preenchido(v.NU_BANCO_CONTA, 3));
        edtAgencia->setText(Preenchido(v.NU_AGENCIA_CONTA, 4));
        edtConta->setText(Preenchido(v.NU_CONTA_BANCARIA, 13));
        // Runs after the category, CBO, movement, CTPS and notice have been filled, because it
        // reads all of them from the widgets.
        ajustarCategoria();
        dtDissidio->DefinirValor(r.DT_DISSIDIO);
        edtVrDissidio->DefinirValor(r.VR_DISSIDIO);
        edtAntResc->DefinirValor(r.VR_REMUNERACAO_ANTERIOR_RSCSO);
        edtRescisao->DefinirValor(r.VR_REMUNERACAO_RESCISAO);
        EdtAvisoPrevio->DefinirValor(r.VR_AVISO_PREVIO);
        // The stored balance goes into one of the two fields according to its origin. "C" fills
        // the bank-side field, and any other origin fills the employer field.
        if (r.IC_ORIGEM_SALDO_RESCISORIO.trimmed() != QLatin1String("C"))
            EdtSaldoRescInfoEmp->DefinirValor(r.VR_SALDO_RESCISORIO);
        else
            EdtSaldoResc->DefinirValor(r.VR_SALDO_RESCISORIO);
        SelecionarCodigo(CmbIndPensao, r.IC_TIPO_PNSO_ALMNA.trimmed().toUpper());
        ajustarPensao(false);
        edtValorPensao->DefinirValor(r.VR_PENSAO_ALMNA);
        atualizarPisNome();
    }
    if (ModoCadastro() == ModoNovo) {
        m_paginas->setCurrentIndex(0);
        edtPisPasep->setFocus(Qt::OtherFocusReason);
    }
    m_carregando = false;
    ajustarSaldoRescisorio();
    ajustarRemuneracaoAnterior();
    // Vaga is forced to "Não", disabled and hidden, whatever the record held.
    cmbVagas->setCurrentIndex(1);
    cmbVagas->setEnabled(false);
    cmbVagas->hide();
}

// Snapshot for m_cadastro.Validar. Masked fields are reduced to digits, and combo codes are read
// back from the item data. Index-based fields are shifted by one, so no selection becomes 0, and
// the taker type is clamped to at least 0. The enabled flags use isEnabledTo on the page, so a
// field disabled by the rules counts as disabled even when the whole page is enabled.
DadosTelaTrabalhador TfrmFuncionarios::DadosTela() const
{
    DadosTelaTrabalhador d;
    d.TipoInscricao = m_chave.TipoInscricao;
    d.Inscricao = m_chave.Inscricao;
    d.Pis = ExtrairDigitos(edtPisPasep->text());
    d.Categoria = CodigoEscolhido(cmbCategoria);
    d.Nome = edtNome->text();
    d.Sexo = cmbSexo->currentIndex() + 1;
    d.GrauInstrucao = CodigoEscolhido(cmbGrauIns);
    d.Cpf = ExtrairDigitos(edtCPF->text());
    d.Cbo = CodigoEscolhido(cmbCBO);
    d.Ctps = edtCTPS->text();
    d.Serie = edtSerie->text();
    d.Nascimento = dtDataNasc->Texto();
    d.Admissao = dtAdmissao->Texto();
    d.Opcao = dtOpcao->Texto();
    d.OpcaoHabilitada = dtOpcao->isEnabledTo(m_pagina);
    d.DataMovimentacao = dtMovimentacao->Texto();
    d.CodigoMovimentacao = CodigoEscolhido(cmbMovimentacao);
    d.TipoAviso = cmbAviso->currentIndex() + 1;
    d.InicioAviso = dtAviso->Texto();
    d.Horas = edtHTrab->text();
    d.Vaga = CodigoEscolhido(cmbVagas);
    d.Saque = CodigoEscolhido(cmbSaque);
    d.TipoTomador = qMax(0, cmbTipo->currentIndex());
    d.InscricaoTomador = ExtrairDigitos(edtInscricao->text());
    d.Banco = edtBanco->text();
    d.Agencia = edtAgencia->text();
    d.Conta = edtConta->text();
    d.DataDissidio = dtDissidio->Texto();
    d.ValorDissidio = edtVrDissidio->Valor();
    d.RemuneracaoAnterior = edtAntResc->Valor();
    d.RemuneracaoAnteriorHabilitada = edtAntResc->isEnabledTo(m_pagina2);
    d.RemuneracaoRescisao = edtRescisao->Valor();
    d.AvisoPrevio = EdtAvisoPrevio->Valor();
    d.AvisoPrevioHabilitado = EdtAvisoPrevio->isEnabledTo(m_pagina2);
    d.TipoPensao = CodigoEscolhido(CmbIndPensao);
    d.ValorPensao = edtValorPensao->Valor();
    d.SaldoBanco = EdtSaldoResc->Valor();
    d.SaldoEmpresa = EdtSaldoRescInfoEmp->Valor();
    return d;
}

// The validation runs under the busy cursor. On a failure, the failing page is shown before Falhar
// focuses the control, because a control on a hidden tab cannot take focus.
bool TfrmFuncionarios::ValidarTela()
{
    FalhaTela f;
    {
        CursorOcupado ocupado;
        f = m_cadastro.Validar(DadosTela());
    }
    if (!f)
        return true;
    m_paginas->setCurrentIndex(f.Pagina);
    return Falhar(f.Codigo, controle(f.Controle));
}

// ---------------------------------------------------------------------------
// Field interplay

void TfrmFuncionarios::ajustarCategoria()
{
    // Collects the current values and enabled states into EstadoCategoria and lets
    // AjustarCategoria compute the new state. Only the CBO and movement code that actually changed
    // are selected again. The movement date is only ever enabled here, never disabled.
    EstadoCategoria e;
    e.Categoria = CategoriaDoCampo(CodigoEscolhido(cmbCategoria));
    e.TrabalhadorExistente = m_trabalhadorExistente;
    e.Cbo = CodigoEscolhido(cmbCBO);
    e.CboHabilitado = cmbCBO->isEnabled();
    e.CodigoMovimentacao = CodigoEscolhido(cmbMovimentacao);
    e.MovimentacaoHabilitada = cmbMovimentacao->isEnabled();
    e.Ctps = edtCTPS->text();
    e.Serie = edtSerie->text();
    e.CtpsHabilitada = edtCTPS->isEnabled();
    e.CtpsLembrada = m_ctpsLembrada;
    e.SerieLembrada = m_serieLembrada;
    e.Lembrada = m_lembrada;
    e.TipoAviso = cmbAviso->currentIndex() + 1;
    e.TipoAvisoHabilitado = cmbAviso->isEnabled();
    const EstadoCategoria s = AjustarCategoria(e);

    if (s.Cbo == kCboDomestico && cmbCBO->findData(kCboDomestico) < 0)
        cmbCBO->addItem(kCboDomestico, kCboDomestico);
    if (s.Cbo != e.Cbo)
        SelecionarCodigo(cmbCBO, s.Cbo);
    cmbCBO->setEnabled(s.CboHabilitado);
    if (s.CodigoMovimentacao != e.CodigoMovimentacao)
        SelecionarCodigo(cmbMovimentacao, s.CodigoMovimentacao);
    cmbMovimentacao->setEnabled(s.MovimentacaoHabilitada);
    edtCTPS->setEnabled(s.CtpsHabilitada);
    edtSerie->setEnabled(s.CtpsHabilitada);
    edtCTPS->setText(s.Ctps);
    edtSerie->setText(s.Serie);
    m_ctpsLembrada = s.CtpsLembrada;
    m_serieLembrada = s.SerieLembrada;
    m_lembrada = s.Lembrada;
    cmbAviso->setCurrentIndex(s.TipoAviso - 1);
    // The notice, balance and remuneration rules depend on the new category, so they run after it
    // has been applied.
    ajustarAvisoPrevio(false);
    dtDissidio->setEnabled(s.DissidioHabilitado);
    edtVrDissidio->setEnabled(s.DissidioHabilitado);
    if (s.DataMovimentacaoHabilitada)
        dtMovimentacao->setEnabled(true);
    ajustarSaldoRescisorio();
    ajustarRemuneracaoAnterior();
}

// Outside change mode, the option date follows AjustarOpcao. When the computed state is not
// editable, the field gets the computed value. A category that CategoriaOpcaoTravada does not lock
// keeps the field enabled regardless.
void TfrmFuncionarios::categoriaMudou()
{
    ajustarCategoria();
    const int categoria = CategoriaDoCampo(CodigoEscolhido(cmbCategoria));
    if (ModoCadastro() != ModoAlteracao) {
        const EstadoOpcao o = AjustarOpcao(categoria, dtAdmissao->Valor());
        dtOpcao->setEnabled(!CategoriaOpcaoTravada(categoria) || o.Habilitada);
        if (!o.Habilitada)
            dtOpcao->DefinirValor(o.Valor);
    }
    recalcularSaldoBanco();
}

// The option date is handled only outside change mode. Focus is moved only when the field is left
// forward: with Shift held, or with focus already elsewhere, it stays put. A computed option date
// is filled in and skipped, and focus goes to the movement date.
void TfrmFuncionarios::admissaoDeixada()
{
    ajustarRemuneracaoAnterior();
    if (ModoCadastro() == ModoAlteracao)
        return;
    const EstadoOpcao o = AjustarOpcao(CategoriaDoCampo(CodigoEscolhido(cmbCategoria)), dtAdmissao->Valor());
    dtOpcao->setEnabled(o.Habilitada);
    const bool shift = QApplication::keyboardModifiers() & Qt::ShiftModifier;
    if (!o.Habilitada) {
        dtOpcao->DefinirValor(o.Valor);
        if (!shift && dtAdmissao->hasFocus())
            dtMovimentacao->setFocus(Qt::TabFocusReason);
    } else if (!shift && dtAdmissao->hasFocus()) {
        dtOpcao->setFocus(Qt::TabFocusReason);
    }
}

// Applies AjustarAvisoPrevio to the notice type, value and start date. ZerarValor and LimparInicio
// clear fields that have just been disabled. Focus moves only on a user's choice, and never while
// loading.
void TfrmFuncionarios::ajustarAvisoPrevio(bool moverFoco)
{
    const EstadoAviso a =
        AjustarAvisoPrevio(cmbAviso->currentIndex() + 1, CategoriaDoCampo(CodigoEscolhido(cmbCategoria)));
    cmbAviso->setCurrentIndex(a.Tipo - 1);
    cmbAviso->setEnabled(a.TipoHabilitado);
    EdtAvisoPrevio->setEnabled(a.ValorHabilitado);
    if (a.ZerarValor)
        EdtAvisoPrevio->setValue(0);
    dtAviso->setEnabled(a.InicioHabilitado);
    if (a.LimparInicio)
        dtAviso->Limpar();
    if (!moverFoco || m_carregando)
        return;
    if (a.Foco == EstadoAviso::Horas)
        edtHTrab->setFocus(Qt::TabFocusReason);
    else if (a.Foco == EstadoAviso::Inicio)
        dtAviso->setFocus(Qt::TabFocusReason);
}

// Swapping the mask clears the field, so a number typed for one type is never left in the other
// type's mask. Keeping the same mask keeps the text. The inscription is editable only for types 1
// and 2. When focus moves, a blank type jumps straight to the bank field.
void TfrmFuncionarios::ajustarTomador(bool moverFoco)
{
    const int tipo = cmbTipo->currentIndex();
    const QString mascara = tipo == 1 ? kMascaraCnpj : kMascaraCei;
    if (edtInscricao->inputMask() != mascara) {
        edtInscricao->clear();
        edtInscricao->setInputMask(mascara);
    }
    edtInscricao->setEnabled(tipo == 1 || tipo == 2);
    if (!moverFoco)
        return;
    if (tipo <= 0)
        edtBanco->setFocus(Qt::TabFocusReason);
    else
        edtInscricao->setFocus(Qt::TabFocusReason);
}

void TfrmFuncionarios::ajustarPensao(bool moverFoco)
{
    const EstadoPensao p = AjustarPensao(CodigoEscolhido(CmbIndPensao), edtValorPensao->Valor());
    edtValorPensao->setEnabled(p.Habilitado);
    lblValorPensao->setText(p.Rotulo);
    // A percentage is capped at 100, and a value at 999999999999.99. The maximum is set before the
    // value, so a stored value within the new range is not cut down.
    edtValorPensao->setMaximum(CodigoEscolhido(CmbIndPensao) == QLatin1String("P") ? 100.0 : 999999999999.99);
    edtValorPensao->DefinirValor(p.Valor);
    // With Shift held, focus is left alone. Otherwise it goes to the pension value when that is
    // enabled, or on to the balance button.
    if (!moverFoco || (QApplication::keyboardModifiers() & Qt::ShiftModifier))
        return;
    if (p.Habilitado)
        edtValorPensao->setFocus(Qt::TabFocusReason);
    else
        btnFinsResc->setFocus(Qt::TabFocusReason);
}

void TfrmFuncionarios::ajustarRemuneracaoAnterior()
{
    // When the admission and movement dates lock the previous remuneration, the field is zeroed
    // before it is disabled, so DadosTela never sends a value from a field the user cannot see
    // changing.
    if (RemuneracaoAnteriorTravada(dtAdmissao->Valor(), dtMovimentacao->Valor())) {
        edtAntResc->setValue(0);
        edtAntResc->setEnabled(false);
    } else {
        edtAntResc->setEnabled(true);
    }
}

// Skipped while loading. The stored balance is read from the database again for the loaded key, so
// unsaved edits on screen do not count as stored. The two balance fields and their enabled states
// then take the result of AjustarSaldoRescisorio.
void TfrmFuncionarios::ajustarSaldoRescisorio()
{
    if (m_carregando)
        return;
    EntradaSaldoTela e;
    e.Modo = ModoCadastro();
    e.DissidioInformado = !dtDissidio->Vazia() || edtVrDissidio->Valor() > Money();
    e.CodigoMovimentacao = CodigoEscolhido(cmbMovimentacao);
    if (m_cadastro.Carregado()) {
        const SaldoVinculoTela s = m_cadastro.Saldo();
        e.OrigemArmazenada = s.OrigemArmazenada;
        e.ExisteSaldoPositivo = s.ExisteSaldoPositivo;
        TRescisao armazenada(Banco());
        const ChaveVinculo k = m_cadastro.Chave();
        if (armazenada.Localizar(k.TipoInscricao, k.Categoria, k.Admissao, k.Pis, k.Inscricao))
            e.SaldoArmazenado = armazenada.VR_SALDO_RESCISORIO;
    }
    e.SaldoBanco = EdtSaldoResc->Valor();
    e.SaldoEmpresa = EdtSaldoRescInfoEmp->Valor();
    const EstadoSaldoTela s = AjustarSaldoRescisorio(e);
    EdtSaldoResc->DefinirValor(s.SaldoBanco);
    EdtSaldoRescInfoEmp->DefinirValor(s.SaldoEmpresa);
    btnFinsResc->setEnabled(s.BotaoHabilitado);
    EdtSaldoRescInfoEmp->setEnabled(s.EmpresaHabilitado);
}

void TfrmFuncionarios::recalcularSaldoBanco()
{
    // Works only for a loaded link whose dissídio date and value are both empty. The bank field
    // takes the SomaBatidos sum only when the accounts were listed.
    if (m_carregando || !m_cadastro.Carregado() || !dtDissidio->Vazia() || edtVrDissidio->Valor() > Money())
        return;
    TContaSaldoTrabalhador contas(Banco());
    const SaldosBanco s = ListarSaldosBanco(contas, m_cadastro.Chave());
    if (s.Listado)
        EdtSaldoResc->DefinirValor(s.SomaBatidos);
}

// Runs only in new mode. Leaving PIS toward Cancelar is ignored, so cancelling is not interrupted
// by a lookup. A failed query is treated the same as not found.
void TfrmFuncionarios::pisDeixado()
{
    if (ModoCadastro() != ModoNovo || m_btnCancelar->hasFocus())
        return;
    const QString pis = ExtrairDigitos(edtPisPasep->text());
    if (pis.isEmpty())
        return;
    TTrabalhador encontrado(Banco());
    bool achou = false;
    try {
        achou = encontrado.LocalizarPorPis(pis);
    } catch (const std::exception &) {
        achou = false;
    }
    if (!achou)
        return;
    // Strips mask separators and spaces, so an empty masked field counts as empty.
    const auto preenchido = [](const QString &t) {
        QString s = t;
        s.remove(QLatin1Char('/')).remove(QLatin1Char('.')).remove(QLatin1Char('-')).remove(QLatin1Char(' '));
        return !s.isEmpty();
    };
    const bool digitado = preenchido(edtNome->text()) || cmbGrauIns->currentIndex() >= 0
                          || preenchido(edtCTPS->text()) || preenchido(edtSerie->text()) || !dtDataNasc->Vazia()
                          || preenchido(edtCPF->text());
    // When anything was already typed in the fields about to be overwritten, confirmation 0453 is
    // asked, with No as the default. Declining keeps the typed data and treats the worker as new.
    if (digitado && !Confirmar(QStringLiteral("0453"), Botao::Nao)) {
        m_trabalhadorExistente = false;
        return;
    }
    const bool antes = m_carregando;
    m_carregando = true;
    // The category is cleared without running categoriaMudou. Then the personal data is copied,
    // notice and withdrawal are cleared, and the worker is marked as existing for the category
    // rules.
    cmbCategoria->setCurrentIndex(-1);
    m_carregando = antes;
    edtCTPS->setEnabled(true);
    edtSerie->setEnabled(true);
    edtNome->setText(encontrado.NO_EMPREGADO.trimmed());
    SelecionarCodigo(cmbGrauIns, encontrado.NU_GRAU_INSTRUCAO.trimmed().isEmpty()
                                     ? QString()
                                     : CompletarZeros(encontrado.NU_GRAU_INSTRUCAO.trimmed(), 2));
    edtCTPS->setText(Preenchido(encontrado.NU_CTPS, 7));
    edtSerie->setText(Preenchido(encontrado.NU_SERIE_CTPS, 5));
    m_ctpsLembrada = edtCTPS->text();
    m_serieLembrada = edtSerie->text();
    m_lembrada = true;
    cmbSexo->setCurrentIndex(encontrado.IC_SEXO - 1);
    dtDataNasc->DefinirValor(encontrado.DT_NASCIMENTO);
    const QString cpf = encontrado.NU_INSCRICAO_CPF.trimmed();
    edtCPF->setText(cpf.isEmpty() ? cpf : CompletarZeros(cpf, 11));
    cmbAviso->setCurrentIndex(-1);
    cmbSaque->setCurrentIndex(-1);
    m_trabalhadorExistente = true;
}

// ---------------------------------------------------------------------------
// Buttons

// The balance occurrences of the link shown.
void TfrmFuncionarios::btnOcorrenciaSaldoClick()
{
    // The report is built under the busy cursor. An empty report shows 0419 instead. A report that
    // could not be built (nullopt) is still passed on to MostrarRelatorio.
    std::optional<ConteudoRelatorio> conteudo;
    {
        CursorOcupado ocupado;
        conteudo = RelatorioOcorrenciaSaldo(*Banco(), &m_chave);
    }
    if (conteudo && conteudo->Vazio()) {
        Mostrar(QStringLiteral("0419"), TipoMensagem::Informacao, {Botao::Ok});
        return;
    }
    MostrarRelatorio(conteudo, this, Banco());
}

// While editing, Alterar and Excluir are hidden and the report is disabled. The category and taker
// rules run under m_carregando, so the handlers they trigger stay quiet. regraChave then locks the
// key fields if the mode is change.
void TfrmFuncionarios::btnAlterarClick()
{
    prepararListas();
    TFramePadrao::btnAlterarClick();
    m_btnAlterar->hide();
    m_btnExcluir->hide();
    m_btnOcorrenciaSaldo->setEnabled(false);
    m_pagina->setEnabled(true);
    m_pagina2->setEnabled(true);
    m_carregando = true;
    ajustarCategoria();
    ajustarTomador(false);
    m_carregando = false;
    regraChave();
    if (m_paginas->currentIndex() == 1) {
        cmbTipo->setFocus(Qt::OtherFocusReason);
        // On the financial page, the pension value is enabled only when a type other than "Não
        // existe" is chosen.
        edtValorPensao->setEnabled(CmbIndPensao->currentIndex() > 0);
    } else {
        edtNome->setFocus(Qt::OtherFocusReason);
    }
    ajustarSaldoRescisorio();
    ajustarRemuneracaoAnterior();
}

void TfrmFuncionarios::btnSalvarClick()
{
    const int modo = ModoCadastro();
    if (modo == ModoVisualizacao)
        return;
    // Moving focus to Salvar ends editing of the current field first. Its editingFinished handler,
    // such as the inscription padding, therefore runs before validation.
    m_btnSalvar->setFocus(Qt::OtherFocusReason);
    if (!ValidarTela())
        return;
    if (modo == ModoNovo)
        incluir();
    else
        alterar();
    // The header is refreshed only when the save succeeded and the frame is back in view mode.
    if (ModoCadastro() == ModoVisualizacao)
        atualizarPisNome();
}

// Asks confirmation 0146 first. A failed include shows the object's message as information and
// keeps the screen in editing mode.
bool TfrmFuncionarios::incluir()
{
    if (!Confirmar(QStringLiteral("0146"), Botao::Sim))
        return false;
    bool ok;
    {
        CursorOcupado ocupado;
        ok = m_cadastro.Incluir();
    }
    if (!ok) {
        Mostrar(m_cadastro.CodigoMensagem(), TipoMensagem::Informacao, {Botao::Ok});
        return false;
    }
    TFramePadrao::btnSalvarClick();
    regraChave();
    TTrabalhador &t = m_cadastro.Trabalhador();
    // The key becomes the stored one. A link node with state 0 is added only if the employer node
    // still exists; then the employer's totals are recalculated and the new node is selected and
    // shown.
    m_chave = m_cadastro.Chave();
    IdEntrada novo = SemEntrada;
    if (m_arvore && m_arvore->Buscar(m_noEmpresa)) {
        TRecArvore no;
        no.Tipo = 'F';
        no.TipoInscricao = qint16(m_chave.TipoInscricao);
        no.Inscricao = m_chave.Inscricao;
        no.Pis = m_chave.Pis;
        no.Categoria = qint16(m_chave.Categoria);
        no.Admissao = m_chave.Admissao;
        no.Estado = 0;
        no.Icone = IconeVinculo(0);
        no.Texto = t.NO_EMPREGADO.trimmed();
        novo = m_arvore->IncluirNo(m_noEmpresa, no);
        m_arvore->RecalcularEmpresa(m_noEmpresa);
    }
    rotulosEmpresa();
    TUtilitarios::Instancia().MostrarMensagemPadrao(kPrefixo, 0);
    if (novo != SemEntrada) {
        m_arvore->SelecionarNo(novo);
        emit pedirSelecao(novo, false);
    }
    return true;
}

// Returns the first link entry whose key equals m_cadastro's key, or SemEntrada when there is no
// tree or no such entry.
IdEntrada TfrmFuncionarios::entradaVinculo() const
{
    if (!m_arvore)
        return SemEntrada;
    const ChaveVinculo k = m_cadastro.Chave();
    for (const TRecArvore &e : m_arvore->Entradas())
        if (e.EhVinculo() && e.Chave() == k)
            return e.Id;
    return SemEntrada;
}

bool TfrmFuncionarios::alterar()
{
    QString codigo = QStringLiteral("0147");
    Botao padrao = Botao::Sim;
    // When the balance button is usable and the stored balance diverges, confirmation 0414 offers
    // to redo the selection instead. Accepting opens the financial page, runs the selection and
    // abandons this save.
    if (btnFinsResc->isEnabled() && m_cadastro.SaldoDivergente() && Confirmar(QStringLiteral("0414"), Botao::Sim)) {
        m_paginas->setCurrentIndex(1);
        btnFinsRescClick();
        return false;
    }
    const bool excluirComplementos = m_cadastro.ExcluiComplementos();
    // When the change would delete complements, the question becomes 0371 with No as the default,
    // and Alterar is told to delete them.
    if (excluirComplementos) {
        codigo = QStringLiteral("0371");
        padrao = Botao::Nao;
    }
    if (!Confirmar(codigo, padrao))
        return false;
    bool ok;
    {
        CursorOcupado ocupado;
        ok = m_cadastro.Alterar(excluirComplementos);
    }
    // Any failure of the change is reported as ErroBanco, and the screen stays in editing mode.
    if (!ok) {
        MostrarErro(codigos::ErroBanco);
        return false;
    }
    TFramePadrao::btnSalvarClick();
    regraChave();
    if (const IdEntrada no = entradaVinculo(); no != SemEntrada)
        m_arvore->RenomearNo(no, m_cadastro.Trabalhador().NO_EMPREGADO.trimmed());
    TUtilitarios::Instancia().MostrarMensagemPadrao(kPrefixo, 1);
    return true;
}

void TfrmFuncionarios::btnCancelarClick()
{
    TFramePadrao::btnCancelarClick();
    regraChave();
    // Reloads from the database only when a stored link with a tree node is shown.
    if (m_cadastro.Carregado() && entradaVinculo() != SemEntrada)
        Exibir(m_cadastro.Chave());
}

void TfrmFuncionarios::btnExcluirClick()
{
    if (!m_cadastro.Carregado())
        return;
    // A link in movement state 2 or 3 gets question 0445 instead of 0036; both default to No.
    // Declining still returns the frame to view mode.
    const int estado = m_cadastro.Trabalhador().Vinculo().IC_ESTADO_MOVIMENTO;
    const QString pergunta = estado == 2 || estado == 3 ? QStringLiteral("0445") : QStringLiteral("0036");
    if (!Confirmar(pergunta, Botao::Nao)) {
        emit visualizacaoDefinida(true);
        return;
    }
    // The node is found before the deletion. A node other than SemEntrada also means a tree
    // exists, because entradaVinculo returns SemEntrada without one.
    const IdEntrada no = entradaVinculo();
    bool ok;
    {
        CursorOcupado ocupado;
        ok = m_cadastro.Excluir();
    }
    if (!ok) {
        MostrarErro(codigos::ErroBanco);
        emit visualizacaoDefinida(true);
        return;
    }
    IdEntrada empresa = SemEntrada;
    if (no != SemEntrada) {
        // After the node is removed, its parent employer's totals are recalculated, and the
        // employer is then selected and shown.
        empresa = m_arvore->Buscar(no)->Pai;
        m_arvore->ExcluirNo(no);
        m_arvore->RecalcularEmpresa(empresa);
    }
    TUtilitarios::Instancia().MostrarMensagemPadrao(kPrefixo, 2);
    if (empresa != SemEntrada) {
        m_arvore->SelecionarNo(empresa);
        emit pedirSelecao(empresa, false);
    }
    emit visualizacaoDefinida(true);
}

// Needs a loaded link. When ListarSaldosBanco reports no ExisteSituacaoPis2, message 0408 is
// shown. When the listing failed or found no accounts, nothing changes.
void TfrmFuncionarios::btnFinsRescClick()
{
    if (!m_cadastro.Carregado())
        return;
    TContaSaldoTrabalhador contas(Banco());
    const SaldosBanco s = ListarSaldosBanco(contas, m_cadastro.Chave());
    if (!s.ExisteSituacaoPis2) {
        Mostrar(QStringLiteral("0408"), TipoMensagem::Informacao, {Botao::Ok});
        return;
    }
    if (!s.Listado || contas.QuantidadeRegistros() == 0)
        return;
    // The bank field first takes the sum of the matched accounts. The chooser's result replaces it
    // unless the result is absent or zero, so a cancelled or empty choice keeps the sum.
    EdtSaldoResc->DefinirValor(s.SomaBatidos);
    const std::optional<Money> escolhido = m_selecaoSaldo(contas, s.SomaBatidos);
    if (escolhido && !escolhido->isZero())
        EdtSaldoResc->DefinirValor(*escolhido);
}

} // namespace tolv
