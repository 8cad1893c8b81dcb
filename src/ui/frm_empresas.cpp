/*
 * Registers, changes and deletes one employer record through a TEmpresa owned by the frame, and
 * keeps the shared tree in step after each stored change. Exibir loads a record and shows it
 * read-only. NovaEmpresa and iniciarNova open a blank new registration, and btnAlterarClick opens
 * the shown record for change with its key locked. btnSalvarClick runs a chain: VerificarInscricao
 * for new records, then ValidarTela, then a confirmation, then incluir or alterar, which write
 * through TEmpresa and then add or rename a tree node. The CNAE, FPAS and SIMPLES lists are read
 * from the database only once, by prepararListas, which Exibir, iniciarNova and btnAlterarClick
 * call before anything else.
 */
#include "frm_empresas.h"
#include "operation_runner.h"

#include "cursor_ocupado.h"
#include "disposicao.h"

#include "core/formatos.h"
#include "core/utilitarios.h"
#include "movement/arvore.h"
#include "registration/empresa.h"
#include "registration/operacao_exclusao_empresa.h"
#include "registration/regras_cadastro.h"
#include "registration/responsavel.h"

#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringListModel>
#include <QVBoxLayout>
#include <functional>
#include <optional>

namespace tolv {

namespace {

// Message prefix for this frame. MostrarMensagemPadrao shows 0 after an insert, 1 after a change
// and 2 after a deletion, and the deletion operation uses the same prefix. CarregarTela and
// iniciarNova write it back into m_prefixo.
const QString kPrefixo = QStringLiteral("10");

// Wraps one control in a titled group box, with a label on its left. The control is reparented
// into the box and takes all spare width (stretch 1).
QGroupBox *Grupo(const QString &titulo, const QString &nome, const QString &rotulo, QWidget *controle, QWidget *pai)
{
    auto *g = new QGroupBox(titulo, pai);
    g->setObjectName(nome);
    controle->setParent(g);
    auto *l = new QHBoxLayout(g);
    l->addWidget(new QLabel(rotulo, g));
    l->addWidget(controle, 1);
    return g;
}

// The employer entry of a key, without moving the tree's current entry.
IdEntrada EntradaEmpresa(const TArvore &arvore, int tipo, qint64 inscricao)
{
    // Scans every entry and returns the first employer entry that matches both the inscription
    // type and the number. SemEntrada means the employer has no node, for example when the tree is
    // empty.
    for (const TRecArvore &e : arvore.Entradas())
        if (e.EhEmpresa() && e.TipoInscricao == tipo && e.Inscricao == inscricao)
            return e.Id;
    return SemEntrada;
}

} // namespace

// Builds the single page from top to bottom: inscription group, company name row, address group,
// phone row, CNAE and FPAS side by side, and SIMPLES on a row of its own. The combos stay empty
// here; prepararListas fills them later.
TfrmEmpresas::TfrmEmpresas(TArvore *arvore, QWidget *parent, TDBUtils *banco)
    : TFrameEstabelecimento(parent, banco), m_arvore(arvore), m_empresa(std::make_unique<TEmpresa>(banco))
{
    setObjectName(QStringLiteral("frmEmpresas"));
    m_prefixo = kPrefixo;
    QWidget *pagina =
        CriarPagina(QStringLiteral("Cadastro de Empresa"), QStringLiteral("Empresa"), QStringLiteral("tbsEmpresa"));

    auto *layout = new QVBoxLayout(pagina);
    layout->addWidget(CriarGrupoInscricao(pagina));
    auto *linhaNome = new QHBoxLayout;
    linhaNome->addWidget(new QLabel(QStringLiteral("Razão Social:"), pagina));
    linhaNome->addWidget(CriarRazaoSocial(pagina), 1);
    layout->addLayout(linhaNome);
    layout->addWidget(CriarGrupoEndereco(pagina));
    CriarTelefone(pagina);
    auto *linhaTelefone = new QHBoxLayout;
    linhaTelefone->addWidget(new QLabel(QStringLiteral("Telefone:"), pagina));
    linhaTelefone->addWidget(edtDdd);
    linhaTelefone->addWidget(edtTelefone);
    linhaTelefone->addStretch(1);
    layout->addLayout(linhaTelefone);

    cmbCnae = new QComboBox(pagina);
    cmbCnae->setObjectName(QStringLiteral("cmbCnae"));
    cmbCnae->setEditable(true);
    cmbCnae->setInsertPolicy(QComboBox::NoInsert);
    // Typed CNAE codes are limited to 7 digits, the same width CarregarTela pads to and the CNAE
    // list is read with. NoInsert keeps typed text out of the list.
    cmbCnae->lineEdit()->setMaxLength(7);
    SomenteNumeros(cmbCnae->lineEdit());
    edtFpas = new QLineEdit(pagina);
    edtFpas->setObjectName(QStringLiteral("edtFpas"));
    // FPAS takes at most 3 digits. It has no list of its own, only the inline completion that
    // prepararListas attaches.
    edtFpas->setMaxLength(3);
    SomenteNumeros(edtFpas);
    // The options run from "1 - Não Optante" to whole sentences: the box has a
    // row of its own, never narrower than the short ones, and shortens the
    // long ones (whole in the tooltip); its list keeps within the screen.
    auto *simples = new TComboNaTela(pagina);
    simples->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    simples->setMinimumContentsLength(20);
    simples->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    cmbSimples = simples;
    cmbSimples->setObjectName(QStringLiteral("cmbSimples"));
    auto *codigos = new QHBoxLayout;
    codigos->addWidget(Grupo(QStringLiteral(" CNAE "), QStringLiteral("gbCnae"), QStringLiteral("Código:"), cmbCnae, pagina));
    codigos->addWidget(Grupo(QStringLiteral(" FPAS "), QStringLiteral("gbFpas"), QStringLiteral("Código:"), edtFpas, pagina));
    codigos->addStretch(1);
    layout->addLayout(codigos);
    layout->addWidget(
        Grupo(QStringLiteral(" SIMPLES "), QStringLiteral("gbSimples"), QStringLiteral("Opção:"), cmbSimples, pagina));
    layout->addStretch(1);
    AvancarAoEscolher(cmbCnae);
    AvancarAoEscolher(cmbSimples);

    m_btnAlterar = CriarBotao(QStringLiteral("btnAlterar"), QStringLiteral("Al&terar"));
    m_btnExcluir = CriarBotao(QStringLiteral("btnExcluir"), QStringLiteral("Excl&uir"));
    m_btnSalvar = CriarBotao(QStringLiteral("btnSalvar"), QStringLiteral("&Salvar"));
    m_btnCancelar = CriarBotao(QStringLiteral("btnCancelar"), QStringLiteral("&Cancelar"));
    m_btnNovoTrabalhador = CriarBotao(QStringLiteral("btnNovoTrabalhador"), QStringLiteral("&Novo Trabalhador"));
    // The buttons are laid out in this order. Novo Trabalhador comes last and is the only button
    // shown just in view mode.
    MontarBotoes({m_btnAlterar, m_btnExcluir, m_btnSalvar, m_btnCancelar, m_btnNovoTrabalhador});

    connect(m_btnAlterar, &QPushButton::clicked, this, &TfrmEmpresas::btnAlterarClick);
    connect(m_btnExcluir, &QPushButton::clicked, this, &TfrmEmpresas::btnExcluirClick);
    connect(m_btnSalvar, &QPushButton::clicked, this, &TfrmEmpresas::btnSalvarClick);
    connect(m_btnCancelar, &QPushButton::clicked, this, &TfrmEmpresas::btnCancelarClick);
    connect(m_btnNovoTrabalhador, &QPushButton::clicked, this, &TfrmEmpresas::btnNovoTrabalhadorClick);

    // The frame starts in view mode, so the action buttons take the m_pode* flags, which all begin
    // true.
    AjustarBotoes(true);
}

TfrmEmpresas::~TfrmEmpresas() = default;

// PrepararUfs runs on every call. The three database lists below are read only once, guarded by
// m_listasProntas. Each combo ends with no selection (index -1), so a new registration starts
// blank.
void TfrmEmpresas::prepararListas()
{
    PrepararUfs();
    if (m_listasProntas)
        return;
    const ItensCombo cnaes =
        ListarItensComboCodigo(QStringLiteral("SELECT NU_IBGE FROM SFGTBT03_ATIVIDADE_CNAE_NIVEL_5"), 7, Banco());
    for (const ItemCombo &i : cnaes.itens)
        cmbCnae->addItem(i.texto);
    cmbCnae->setCurrentIndex(-1);
    cmbCnae->clearEditText();

    const ItensCombo fpas =
        ListarItensCombo(QStringLiteral("SELECT NU_INSS FROM SFGTBT01_FPAS"), false, false, false, Banco());
    QStringList codigos;
    for (const ItemCombo &i : fpas.itens)
        codigos << i.texto;
    // The FPAS codes feed an inline completer instead of a combo. The string model's parent is
    // edtFpas, so the field owns both the model and the completer.
    auto *completar = new QCompleter(new QStringListModel(codigos, edtFpas), edtFpas);
    completar->setCompletionMode(QCompleter::InlineCompletion);
    edtFpas->setCompleter(completar);

    // Each SIMPLES item is "number - description". CarregarTela and ValidarTela both take the text
    // before the first space as the stored number.
    const ItensCombo opcoes = ListarItensCombo(
        QStringLiteral("SELECT CAST(NU_SIMPLES AS VARCHAR(6)) || ' - ' || COALESCE(DE_SIMPLES, '') "
                       "FROM SFGTBT02_TIPO_OPCAO_SIMPLES"),
        false, false, false, Banco());
    for (const ItemCombo &i : opcoes.itens)
        cmbSimples->addItem(i.texto);
    cmbSimples->setCurrentIndex(-1);
    m_listasProntas = true;
}

// Applies the base layout first. Then Novo Trabalhador is shown only in view mode. In view mode,
// Alterar and Excluir take the flags stored by HabilitarAcoes again, overriding whatever the base
// enabled.
void TfrmEmpresas::AjustarBotoes(bool visualizacao)
{
    TFrameEstabelecimento::AjustarBotoes(visualizacao);
    m_btnNovoTrabalhador->setVisible(visualizacao);
    m_btnNovoTrabalhador->setEnabled(visualizacao && m_podeNovoTrabalhador);
    if (visualizacao) {
        m_btnAlterar->setEnabled(m_podeAlterar);
        m_btnExcluir->setEnabled(m_podeExcluir);
    }
}

// Stores the flags so that a later AjustarBotoes(true) restores them, and applies them right away.
void TfrmEmpresas::HabilitarAcoes(bool alterar, bool excluir, bool novoTrabalhador)
{
    m_podeAlterar = alterar;
    m_podeExcluir = excluir;
    m_podeNovoTrabalhador = novoTrabalhador;
    m_btnAlterar->setEnabled(alterar);
    m_btnExcluir->setEnabled(excluir);
    m_btnNovoTrabalhador->setEnabled(novoTrabalhador);
}

// Lists come first so that CarregarTela can find the CNAE and SIMPLES items. The screen is cleared
// and reloaded even when the query fails or finds no row. Both of those cases return false.
bool TfrmEmpresas::Exibir(int tipoInscricao, qint64 inscricao)
{
    prepararListas();
    const bool lido = m_empresa->ConsultarEmpresa(tipoInscricao, QString::number(inscricao));
    DefinirModoCadastro(ModoVisualizacao);
    LimparCampos();
    CarregarTela();
    AjustarBotoes(true);
    return lido && m_empresa->QuantidadeRegistros() > 0;
}

void TfrmEmpresas::CarregarTela()
{
    m_prefixo = kPrefixo;
    // The key fields are locked only in change mode. In view mode and new mode they stay enabled.
    const bool chaveLivre = ModoCadastro() != ModoAlteracao;
    cmbTipoInscricao->setEnabled(chaveLivre);
    edtInscricao->setEnabled(chaveLivre);
    TEmpresa &e = *m_empresa;
    CarregarEstabelecimento(e);
    const QString cnae = Aparar(e.Cnae);
    // The stored CNAE is padded to 7 characters to match the list items. When no item matches, the
    // same text goes into the edit line, so the value still shows.
    cmbCnae->setCurrentIndex(cmbCnae->findText(cnae.isEmpty() ? cnae : CompletarZeros(cnae, 7)));
    if (cmbCnae->currentIndex() < 0)
        cmbCnae->setEditText(cnae.isEmpty() ? cnae : CompletarZeros(cnae, 7));
    edtFpas->setText(Aparar(e.Fpas));
    // Selects the item whose leading number equals e.Simples; for example, Simples 3 selects the
    // item that begins "3 - ". A value of 0 or less leaves no selection. If several items share
    // the number, the last one wins.
    int simples = -1;
    for (int i = 0; e.Simples > 0 && i < cmbSimples->count(); ++i)
        if (cmbSimples->itemText(i).section(QLatin1Char(' '), 0, 0) == QString::number(e.Simples))
            simples = i;
    cmbSimples->setCurrentIndex(simples);
}

// Copies the screen into the TEmpresa first. Then it runs the rules in order and stops at the
// first one that returns a message code; Falhar reports that code and focuses the rule's control.
// A rule returns an empty string to pass.
bool TfrmEmpresas::ValidarTela()
{
    TEmpresa &e = *m_empresa;
    CopiarEstabelecimento(e);
    e.Cnae = Aparar(cmbCnae->currentText());
    e.Fpas = Aparar(edtFpas->text());
    // The leading number of the chosen item; for example, "2 - ..." gives 2.
    e.Simples = qint16(TextoParaInteiro(cmbSimples->currentText().section(QLatin1Char(' '), 0, 0)));
    TEndereco &end = e.Endereco();

    // Turns a validator's bool into a rule result: empty on success, otherwise the object's
    // CodigoMensagem. Address rules therefore read the code from the TEndereco, and the others
    // read it from the TEmpresa.
    const auto codigo = [](TNegocio &objeto, bool valido) { return valido ? QString() : objeto.CodigoMensagem; };
    struct Regra {
        std::function<QString()> regra;
        QWidget *controle;
    };
    // The emptiness check for CNAE, FPAS and SIMPLES comes before its Validar call. An empty field
    // therefore reports its own code (0019, 0070, 0125) rather than the validator's.
    const Regra regras[] = {
        {[&] { return codigo(e, e.ValidarTipoInscricao()); }, cmbTipoInscricao},
        {[&] { return codigo(e, e.ValidarInscricao()); }, edtInscricao},
        {[&] { return codigo(e, e.ValidarRazaoSocial(true)); }, edtRazaoSocial},
        {[&] { return codigo(end, end.ValidarLogradouro()); }, edtLogradouro},
        {[&] { return codigo(end, end.ValidarBairro()); }, edtBairro},
        {[&] { return codigo(end, end.ValidarCep()); }, edtCep},
        {[&] { return codigo(end, end.ValidarLocalidade()); }, edtCidade},
        {[&] { return codigo(end, end.ValidarUf()); }, cmbUf},
        {[&] { return codigo(e, e.ValidarDdd()); }, edtDdd},
        {[&] { return codigo(e, e.ValidarTelefone()); }, edtTelefone},
        {[&] { return e.Cnae.isEmpty() ? QStringLiteral("0019") : QString(); }, cmbCnae},
        {[&] { return codigo(e, e.ValidarCnae()); }, cmbCnae},
        {[&] { return e.Fpas.isEmpty() ? QStringLiteral("0070") : QString(); }, edtFpas},
        {[&] { return codigo(e, e.ValidarFpas()); }, edtFpas},
        {[&] { return e.Simples == 0 ? QStringLiteral("0125") : QString(); }, cmbSimples},
        {[&] { return codigo(e, e.ValidarSimples()); }, cmbSimples},
        {[&] {
             // Unless FPAS is 868, an employer for which ContarVinculos(type, 6, true,
             // inscription) counts any link is refused with 0429. An FPAS that does not parse
             // counts as 0, so the count check still runs.
             const bool domestico = ConverterInteiro64(e.Fpas).value_or(0) == 868;
             return !domestico && e.ContarVinculos(e.TipoInscricao, 6, true, e.Inscricao) > 0 ? QStringLiteral("0429")
                                                                                             : QString();
         },
         edtFpas},
    };
    for (const Regra &r : regras) {
        const QString c = r.regra();
        if (c.isEmpty())
            continue;
        // the FPAS refused for the activity: the activity is what to correct
        QWidget *controle = (r.controle == edtFpas && c == QLatin1String("0020")) ? cmbCnae : r.controle;
        return Falhar(c, controle);
    }
    return true;
}

// Passes (returns true) when the key is not usable yet, for example type 0 or an inscription that
// parses to 0 or less, and when no responsible-party row has that inscription. A failed query
// shows the object's message and refuses. Any state other than "R", "E" or "A" also passes.
bool TfrmEmpresas::VerificarInscricao(bool assumirDados)
{
    const int tipo = TipoEscolhido();
    const QString inscricao = InscricaoDigitada();
    const qint64 numero = ConverterInteiro64(inscricao).value_or(0);
    if (tipo == 0 || numero <= 0)
        return true;
    TResponsavel cadastrado(Banco());
    if (!cadastrado.ConsultarPorInscricao(tipo, inscricao)) {
        MostrarErro(cadastrado.CodigoMensagem);
        return false;
    }
    if (cadastrado.QuantidadeRegistros() == 0)
        return true;
    const QString estado = cadastrado.Estado;
    if (estado == QLatin1String("R")) {
        // the responsible party being registered as an employer as well
        DefinirModoCadastro(ModoNovo);
        if (assumirDados) {
            TEmpresa &e = *m_empresa;
            // Limpar runs first, so no field of an earlier record survives. Only the type,
            // inscription, name, phone, DDD and the five address fields are copied, and
            // CarregarTela then shows them.
            e.Limpar();
            e.TipoInscricao = cadastrado.TipoInscricao;
            e.Inscricao = cadastrado.Inscricao;
            e.RazaoSocial = cadastrado.RazaoSocial;
            e.Telefone = cadastrado.Telefone;
            e.Ddd = cadastrado.Ddd;
            TEndereco &de = cadastrado.Endereco();
            TEndereco &para = e.Endereco();
            para.Logradouro = de.Logradouro;
            para.Bairro = de.Bairro;
            para.Cep = de.Cep;
            para.Localidade = de.Localidade;
            para.Uf = de.Uf;
            CarregarTela();
        }
        return true;
    }
    if (estado == QLatin1String("E") || estado == QLatin1String("A")) {
        MostrarErro(QStringLiteral("0207"));
        // The inscription is cleared and focused again, so the user must type another one.
        edtInscricao->clear();
        edtInscricao->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

// Only a new registration checks the inscription as the field is left, with assumirDados true so
// the responsible party's data is taken over.
void TfrmEmpresas::InscricaoDeixada()
{
    if (ModoCadastro() == ModoNovo)
        VerificarInscricao(true);
}

// Opens a blank new registration: lists loaded, fields and object cleared, key fields enabled with
// the type's mask, editing mode on, Novo Trabalhador hidden, and focus on the inscription type.
// incluir also calls it to start over.
void TfrmEmpresas::iniciarNova()
{
    prepararListas();
    LimparCampos();
    m_empresa->Limpar();
    m_prefixo = kPrefixo;
    DefinirModoCadastro(ModoNovo);
    setEnabled(true);
    cmbTipoInscricao->setEnabled(true);
    edtInscricao->setEnabled(true);
    AplicarMascaraTipo();
    DefinirModoVisualizacao(false);
    m_btnNovoTrabalhador->hide();
    show();
    cmbTipoInscricao->setFocus(Qt::OtherFocusReason);
}

bool TfrmEmpresas::NovaEmpresa()
{
    // Refused unless the tree's current entry is at level 0. Without a tree, the new form opens
    // anyway.
    if (m_arvore && m_arvore->RegAtual().Nivel() != 0)
        return false;
    iniciarNova();
    return true;
}

void TfrmEmpresas::btnAlterarClick()
{
    // Lists are loaded before the base switches to change mode, so the combos hold their items
    // while the user edits.
    prepararListas();
    TFrameEstabelecimento::btnAlterarClick();
    // the key cannot change
    cmbTipoInscricao->setEnabled(false);
    edtInscricao->setEnabled(false);
    AplicarMascaraTipo();
    m_btnNovoTrabalhador->hide();
    edtRazaoSocial->setFocus(Qt::OtherFocusReason);
}

// Each step can stop the save. View mode does nothing. A new record's inscription is checked again
// with assumirDados false, so nothing typed is overwritten. Then come the screen rules and
// confirmation 0035, and only then incluir or alterar.
void TfrmEmpresas::btnSalvarClick()
{
    const int modo = ModoCadastro();
    if (modo == ModoVisualizacao)
        return;
    if (modo == ModoNovo && !VerificarInscricao(false))
        return;
    if (!ValidarTela())
        return;
    if (!Confirmar(QStringLiteral("0035")))
        return;
    if (modo == ModoNovo)
        incluir();
    else
        alterar();
}

// The busy cursor lasts only for the write itself. After a successful write, the base save runs,
// the key fields are enabled again and a node is added under the tree's first entry. Any failure
// leaves the screen in new mode.
bool TfrmEmpresas::incluir()
{
    TEmpresa &e = *m_empresa;
    bool ok;
    {
        CursorOcupado ocupado;
        ok = e.Incluir();
    }
    if (!ok) {
        const QString codigo = e.CodigoMensagem;
        MostrarErro(codigo);
        // An employer of that inscription exists: start over. Any other failure
        // keeps what was typed, still a new registration, to save again or cancel.
        if (codigo == QLatin1String("0207"))
            iniciarNova();
        return false;
    }

    TFrameEstabelecimento::btnSalvarClick();
    cmbTipoInscricao->setEnabled(true);
    edtInscricao->setEnabled(true);
    const qint64 inscricao = ConverterInteiro64(e.Inscricao).value_or(0);
    // Nothing is added to an empty tree. The node gets type 'A' when the stored responsible party
    // is in state "A" and has this same type and inscription; otherwise it gets 'E'.
    if (m_arvore && m_arvore->Quantidade() > 0) {
        const IdEntrada raiz = m_arvore->Entrada(0).Id;
        // the responsible party's own row became an employer too ("A")
        TResponsavel responsavel(Banco());
        const bool ehResponsavel = responsavel.CarregarResponsavel() && responsavel.Estado == QLatin1String("A")
                                   && responsavel.TipoInscricao == e.TipoInscricao
                                   && ConverterInteiro64(responsavel.Inscricao).value_or(0) == inscricao;
        TRecArvore no;
        no.Tipo = ehResponsavel ? 'A' : 'E';
        no.TipoInscricao = qint16(e.TipoInscricao);
        no.Inscricao = inscricao;
        no.Texto = Aparar(e.RazaoSocial);
        m_arvore->IncluirNo(raiz, no);
        if (ehResponsavel) {
            // The root then takes this employer's key with state "A" and is renamed to the
            // responsible party's name.
            m_arvore->AlterarRaiz(TRaizArvore{e.TipoInscricao, inscricao, QStringLiteral("A")});
            m_arvore->RenomearNo(raiz, Aparar(responsavel.RazaoSocial));
        }
        // The root is selected, not the new node, and the window is asked to show it (second
        // argument true).
        m_arvore->SelecionarNo(raiz);
        emit pedirSelecao(raiz, true);
    }
    TUtilitarios::Instancia().MostrarMensagemPadrao(kPrefixo, 0);
    return true;
}

// A change can only alter the node's text, because the key is locked in change mode. The node is
// found by key and renamed. When the employer has no node, the tree is left untouched.
bool TfrmEmpresas::alterar()
{
    TEmpresa &e = *m_empresa;
    bool ok;
    {
        CursorOcupado ocupado;
        ok = e.Alterar();
    }
    if (!ok) {
        // still being changed: nothing was written
        MostrarErro(e.CodigoMensagem);
        return false;
    }
    TFrameEstabelecimento::btnSalvarClick();
    cmbTipoInscricao->setEnabled(true);
    edtInscricao->setEnabled(true);
    if (m_arvore) {
        const IdEntrada no =
            EntradaEmpresa(*m_arvore, e.TipoInscricao, ConverterInteiro64(e.Inscricao).value_or(0));
        if (no != SemEntrada)
            m_arvore->RenomearNo(no, Aparar(e.RazaoSocial));
    }
    TUtilitarios::Instancia().MostrarMensagemPadrao(kPrefixo, 1);
    return true;
}

// The mode is read before the base cancel changes it. A cancelled change reloads the stored record
// from the database through Exibir. A cancelled new record only clears the fields.
void TfrmEmpresas::btnCancelarClick()
{
    const int modo = ModoCadastro();
    TFrameEstabelecimento::btnCancelarClick();
    if (modo == ModoAlteracao)
        Exibir(m_empresa->TipoInscricao, ConverterInteiro64(m_empresa->Inscricao).value_or(0));
    else if (modo == ModoNovo)
        LimparCampos();
}

// Needs an inscription that parses to a positive number. The node is looked up before the
// operation runs, because the object is cleared afterward.
void TfrmEmpresas::btnExcluirClick()
{
    TEmpresa &e = *m_empresa;
    const qint64 inscricao = ConverterInteiro64(e.Inscricao).value_or(0);
    if (inscricao <= 0)
        return;
    const IdEntrada no = m_arvore ? EntradaEmpresa(*m_arvore, e.TipoInscricao, inscricao) : SemEntrada;
    OperacaoExclusaoEmpresa operacao(e, kPrefixo);
    const Outcome<ResultadoExclusaoEmpresa> o = RunOperation(operacao, this, e.Banco());
    // When the operation did not run there is no result, and nothing is shown or changed. A result
    // with Excluida false shows its Codigo and keeps the record on screen.
    if (!o.Ran())
        return;
    if (!o.result->Excluida) {
        MostrarErro(o.result->Codigo);
        return;
    }
    const std::optional<TRaizArvore> &novaRaiz = o.result->NovaRaiz;

    if (m_arvore) {
        // A new root, when the operation returns one, replaces the old root before the employer's
        // node is removed.
        if (novaRaiz)
            m_arvore->AlterarRaiz(*novaRaiz);
        if (no != SemEntrada)
            m_arvore->ExcluirNo(no);
    }
    TUtilitarios::Instancia().MostrarMensagemPadrao(kPrefixo, 2);
    e.Limpar();
    // After a deletion, the root is selected and shown (second argument false), and the frame goes
    // back to view mode through visualizacaoDefinida.
    if (m_arvore && m_arvore->Quantidade() > 0) {
        const IdEntrada raiz = m_arvore->Entrada(0).Id;
        m_arvore->SelecionarNo(raiz);
        emit pedirSelecao(raiz, false);
    }
    emit visualizacaoDefinida(true);
}

// Only emits the signal; the window connected to it starts the new worker.
void TfrmEmpresas::btnNovoTrabalhadorClick() { emit pedirNovoTrabalhador(); }

} // namespace tolv
