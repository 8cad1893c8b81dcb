/*
 * The program's main window: a tree of the responsible party, its employers, their workers and
 * pending name changes, shown in a Cadastro tab and a Movimento tab, beside a stack of frames of
 * which one shows at a time. A change of the view's current index goes to TArvore::SelecionarNo,
 * then mostrarSelecao picks the frame for the node's level and tab, and aplicarRegras sets which
 * menu, toolbar and popup actions are on. Marking, unmarking, withdrawing a closing, simulation,
 * closing and name changes run through RunOperation; for the movement operations, closing and
 * payroll import the tree model is suspended while the job changes the tree on a worker thread,
 * and the selection is shown again afterwards. The tree is the shared TArvore instance, created
 * and owned here only when none exists, and the destructor detaches the model and frames from it
 * before it can go.
 */
#include "frm_principal.h"
#include "menu_relatorios.h"
#include "operation_runner.h"

#include "cursor_ocupado.h"
#include "disposicao.h"
#include "frm_empresas.h"
#include "frm_funcionarios.h"
#include "frm_dados_complementares.h"
#include "frm_importa_indices.h"
#include "frm_abre_movimento.h"
#include "frm_prog_importa.h"
#include "frm_responsavel.h"
#include "frm_simula_movimento.h"
#include "impressao_guias_ui.h"
#include "modelo_arvore.h"
#include "pedir_criterio.h"

#include "calculation/datas_indices.h"
#include "core/atualizacao_versao.h"
#include "core/configuracao.h"
#include "core/errors.h"
#include "core/formatos.h"
#include "core/utilitarios.h"
#include "registration/tarefa_importacao_folha.h"
#include "core/inconsistencia.h"
#include "core/program_directory.h"
#include "core/tipo_arquivo.h"
#include "transmission/bankmodule/modulo_comunicacao.h"
#include "movement/operacao_participacao.h"
#include "registration/alteracao_cadastral.h"
#include "registration/operacao_alteracao_nome.h"
#include "registration/trabalhador.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QFileInfo>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace tolv {

namespace {

// Shows the catalog message of `codigo` without values and returns the pressed button, which
// callers compare with ResultadoSim.
int Mostrar(const QString &codigo, TipoMensagem tipo, Botoes botoes = {Botao::Ok}, Botao padrao = Botao::Ok)
{
    return TUtilitarios::Instancia().MostrarMensagem(codigo, tipo, botoes, {}, padrao);
}

// A fixed text of this window, not a catalog message.
int MostrarTexto(const QString &texto, TipoMensagem tipo, Botoes botoes = {Botao::Ok}, Botao padrao = Botao::Ok)
{
    // The code "0000" is passed together with the window's own text as the last argument, so no
    // catalog lookup decides the wording.
    return TUtilitarios::Instancia().MostrarMensagem(QStringLiteral("0000"), tipo, botoes, {}, padrao, texto);
}

// The answer to a movement operation that reports NaoPermitida, for one node and for all alike.
void MostrarItemNaoModificavel() { MostrarTexto(kItemNaoModificavel, TipoMensagem::Personalizada); }



// Centres the outer frame, title bar included, on the free area of the widget's screen, or of the
// primary screen when it has none; with no screen at all the window stays where it is.
void Centralizar(QWidget &w)
{
    QScreen *tela = w.screen() ? w.screen() : QGuiApplication::primaryScreen();
    if (!tela)
        return;
    QRect r = w.frameGeometry();
    r.moveCenter(tela->availableGeometry().center());
    w.move(r.topLeft());
}

// A date that is not a real date gives an empty field instead of a formatted invalid value.
QString Data(Date d) { return d.isRealDate() ? FormatarData(QStringLiteral("dd/mm/yyyy"), d) : QString(); }

// Type 1 is padded to 14 digits and masked as a CNPJ; type 2 is padded to 12 digits without a
// mask, so tipo 2 with 123 gives "CEI 000000000123"; any other type shows the bare number.
QString Inscricao(int tipo, qint64 numero)
{
    if (tipo == 1)
        return QStringLiteral("CNPJ ") + MascararCnpj(CompletarZeros(QString::number(numero), 14));
    if (tipo == 2)
        return QStringLiteral("CEI ") + CompletarZeros(QString::number(numero), 12);
    return QString::number(numero);
}

// States 0 to 3 are the same ones the root summary counts per column; any other value still shows,
// as its number.
QString PalavraEstado(int estado)
{
    switch (estado) {
    case 0: return QStringLiteral("Disponível");
    case 1: return QStringLiteral("Participando do movimento");
    case 2: return QStringLiteral("Fechado, aguardando a guia processada");
    case 3: return QStringLiteral("Guia processada");
    default: return QStringLiteral("Estado %1").arg(estado);
    }
}

// A node whose guide came back processed counts as closed, like a closed worker or employer.
bool Fechado(IconeArvore i)
{
    return i == IconeArvore::Fechado || i == IconeArvore::EmpresaFechada || i == IconeArvore::GuiaProcessada;
}

// True for an employer or a worker that takes part in the movement; aplicarRegras and the popup
// show either Marcar or Desmarcar by this test.
bool Marcado(IconeArvore i) { return i == IconeArvore::EmpresaParticipando || i == IconeArvore::Participando; }


// The start-up splash.
class TSplash : public QFrame {
public:
    // A frameless splash of fixed 360 by 120 pixels, centred once its size is fixed; the message
    // label starts with the window title.
    TSplash() : QFrame(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint)
    {
        setObjectName(QStringLiteral("frmSplash"));
        setWindowTitle(QStringLiteral("Carregando Dados ..."));
        setFrameShape(QFrame::Box);
        setLineWidth(1);
        setStyleSheet(QStringLiteral("QFrame#frmSplash { background: #f4f6f9; border: 1px solid #4a6f9c; }"));
        auto *titulo = new QLabel(kTituloAplicacao, this);
        QFont f = titulo->font();
        f.setPointSizeF(f.pointSizeF() * 1.8);
        f.setBold(true);
        titulo->setFont(f);
        titulo->setStyleSheet(QStringLiteral("color: #2c4a70;"));
        titulo->setAlignment(Qt::AlignCenter);
        m_mensagem = new QLabel(windowTitle(), this);
        m_mensagem->setObjectName(QStringLiteral("lblMensagem"));
        m_mensagem->setAlignment(Qt::AlignCenter);
        auto *l = new QVBoxLayout(this);
        l->setContentsMargins(24, 20, 24, 20);
        l->addWidget(titulo);
        l->addWidget(m_mensagem);
        setFixedSize(360, 120);
        Centralizar(*this);
    }

    // The start-up work runs on the GUI thread without returning to the event loop, so the text is
    // painted at once and pending events are handled here, except user input, so no click reaches
    // the window early.
    void Mensagem(const QString &texto)
    {
        m_mensagem->setText(texto);
        repaint();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }

private:
    // A child of the frame, so the frame deletes it.
    QLabel *m_mensagem;
};

// The tree's reload after an import takes its progress from the job without
// resetting the gauge: the import planned it for the whole run.
class ContextoRecargaArvore : public ContextoTarefa {
public:
    // Wraps the import job's context for the tree reload: every call is forwarded except
    // DefinirMaximo, which is dropped so the reload cannot reset the gauge; AumentarMaximo still
    // reaches the job. The wrapped context must outlive this object, which ImportarFolha keeps
    // local to the reload.
    explicit ContextoRecargaArvore(ContextoTarefa &c) : m_c(c) {}
    bool Cancelado() const override { return m_c.Cancelado(); }
    bool EntrarFaseFinal() override { return m_c.EntrarFaseFinal(); }
    // Ignored on purpose: the maximum was set by the import for the whole run.
    void DefinirMaximo(int) override {}
    void AumentarMaximo() override { m_c.AumentarMaximo(); }
    void Avancar() override { m_c.Avancar(); }
    void IniciarEtapa(int etapa) override { m_c.IniciarEtapa(etapa); }
    void ConcluirEtapa(int etapa) override { m_c.ConcluirEtapa(etapa); }
    void ExecutarNaInterface(const std::function<void()> &f) override { m_c.ExecutarNaInterface(f); }

private:
    ContextoTarefa &m_c;
};

// The inconsistencies of one file kind, as the report would list them.
class TfrmInconsistencias : public QDialog {
public:
    // One grid row per report line with eight read-only columns, selected by whole rows; the title
    // and subtitle come from the report data.
    TfrmInconsistencias(QWidget *parent, const DadosRelInconsistencia &dados) : QDialog(parent)
    {
        setObjectName(QStringLiteral("frmInconsistencias"));
        setWindowTitle(dados.Titulo);
        auto *subtitulo = new QLabel(dados.Subtitulo, this);
        subtitulo->setObjectName(QStringLiteral("lblSubtitulo"));
        auto *grade = new QTableWidget(int(dados.Linhas.size()), 8, this);
        grade->setObjectName(QStringLiteral("grdInconsistencias"));
        grade->setHorizontalHeaderLabels({QStringLiteral("Empresa"), QStringLiteral("Linha"), QStringLiteral("Registro"),
                                          QStringLiteral("Código - Descrição do erro"), QStringLiteral("Conteúdo do campo"),
                                          QStringLiteral("Trabalhador"), QStringLiteral("PIS/PASEP"),
                                          QStringLiteral("Admissão")});
        grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grade->setSelectionBehavior(QAbstractItemView::SelectRows);
        grade->verticalHeader()->hide();
        for (int i = 0; i < dados.Linhas.size(); ++i) {
            const LinhaRelInconsistencia &l = dados.Linhas.at(i);
            // A line without an employer shows the responsible party in the first column instead.
            const QStringList celulas = {l.Empresa.isEmpty() ? l.Responsavel : l.Empresa,
                                         l.Linha,
                                         l.Registro,
                                         l.CodigoDescricao,
                                         l.Conteudo,
                                         l.Trabalhador,
                                         l.Pis,
                                         l.Admissao};
            for (int c = 0; c < celulas.size(); ++c)
                grade->setItem(i, c, new QTableWidgetItem(celulas.at(c)));
        }
        // The names are held to a share of the window so that the description,
        // what the report is read for, shows without scrolling sideways; a cut
        // name shows whole as a tooltip.
        const int nome = LarguraCaracteres(*grade, 28);
        // The employer and worker columns share the same width of 28 characters, and the field
        // content column gets 20.
        AjustarColunas(*grade, {{0, nome}, {}, {}, {}, {0, LarguraCaracteres(*grade, 20)}, {0, nome}});
        // Line and record columns hide together when the report kind carries neither.
        grade->setColumnHidden(1, dados.SemRegistroELinha);
        grade->setColumnHidden(2, dados.SemRegistroELinha);
        auto *botoes = new QDialogButtonBox(this);
        auto *fechar = botoes->addButton(QStringLiteral("&Fechar"), QDialogButtonBox::AcceptRole);
        fechar->setObjectName(QStringLiteral("btnFechar"));
        connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
        auto *l = new QVBoxLayout(this);
        l->addWidget(subtitulo);
        l->addWidget(grade, 1);
        l->addWidget(botoes);
        resize(760, 420);
    }
};

} // namespace

// A read-only account of the selected entry, for the nodes whose frames are not
// part of this window.
class TPainelResumo : public QGroupBox {
public:
    // A form of label and value rows above a wrapped grey notice; the final stretch keeps both at
    // the top of a tall pane.
    explicit TPainelResumo(QWidget *parent) : QGroupBox(parent)
    {
        setObjectName(QStringLiteral("pnlResumo"));
        auto *l = new QVBoxLayout(this);
        m_campos = new QFormLayout;
        m_campos->setLabelAlignment(Qt::AlignRight);
        l->addLayout(m_campos);
        m_aviso = new QLabel(this);
        m_aviso->setObjectName(QStringLiteral("lblAviso"));
        m_aviso->setWordWrap(true);
        m_aviso->setStyleSheet(QStringLiteral("color: #555;"));
        l->addSpacing(12);
        l->addWidget(m_aviso);
        l->addStretch(1);
    }

    // Rebuilds the panel from scratch on each call: the old rows go first, then one selectable,
    // wrapped value label per pair, named lblResumo0, lblResumo1 and so on in the order given; an
    // empty notice hides its label.
    void Mostrar(const QString &titulo, const QList<QPair<QString, QString>> &campos, const QString &aviso = {})
    {
        setTitle(titulo);
        // QFormLayout::removeRow also deletes the row's widgets, so repeated calls do not pile up
        // labels.
        while (m_campos->rowCount() > 0)
            m_campos->removeRow(0);
        int n = 0;
        for (const auto &[rotulo, valor] : campos) {
            auto *v = new QLabel(valor, this);
            v->setObjectName(QStringLiteral("lblResumo%1").arg(n++));
            v->setTextInteractionFlags(Qt::TextSelectableByMouse);
            v->setWordWrap(true);
            m_campos->addRow(rotulo + QLatin1Char(':'), v);
        }
        m_aviso->setText(aviso);
        m_aviso->setVisible(!aviso.isEmpty());
    }

    // Label -> value, as shown.
    QMap<QString, QString> Campos() const
    {
        // Reads the rows back as shown, dropping the colon Mostrar added to each label, so the
        // keys are the labels that were passed in; a label given twice keeps its last value, and
        // rows whose parts are not labels are skipped.
        QMap<QString, QString> m;
        for (int i = 0; i < m_campos->rowCount(); ++i) {
            auto *r = qobject_cast<QLabel *>(m_campos->itemAt(i, QFormLayout::LabelRole)->widget());
            auto *v = qobject_cast<QLabel *>(m_campos->itemAt(i, QFormLayout::FieldRole)->widget());
            if (r && v)
                m.insert(r->text().chopped(1), v->text());
        }
        return m;
    }

private:
    // Owned through the group box's layout; rows are replaced by Mostrar.
    QFormLayout *m_campos;
    // Hidden whenever the notice text is empty.
    QLabel *m_aviso;
};

// ---------------------------------------------------------------------------
// Payroll file chooser

TDialogoArquivoFolha::TDialogoArquivoFolha(QWidget *parent, const QString &titulo, const QString &descricaoFiltro)
    : QFileDialog(parent, titulo)
{
    // The dialog is drawn by Qt rather than the platform, and only one existing file may be
    // chosen.
    setObjectName(QStringLiteral("dlgArquivoFolha"));
    setOption(QFileDialog::DontUseNativeDialog, true);
    setFileMode(QFileDialog::ExistingFile);
    setAcceptMode(QFileDialog::AcceptOpen);
    // Name filters match without regard to case, so "tolv.RE" is listed too.
    setNameFilter(descricaoFiltro + QStringLiteral(" (TOLV.re)"));
}

// Accepts only an existing regular file whose name, in any case, is TOLV.RE; a folder of that name
// or a missing path fails, while "c:/x/tolv.Re" passes when the file exists.
bool TDialogoArquivoFolha::ArquivoAceito(const QString &caminho)
{
    const QFileInfo f(caminho);
    return f.fileName().toUpper() == QLatin1String("TOLV.RE") && f.isFile();
}

void TDialogoArquivoFolha::accept()
{
    // Only the first selected path counts; a name that is neither a folder nor an accepted file
    // leaves the dialog open without a message.
    const QString escolhido = selectedFiles().value(0);
    // a folder typed in the name box is entered, as the dialog always does
    if (QFileInfo(escolhido).isDir() || ArquivoAceito(escolhido))
        QFileDialog::accept();
}

// Returns the chosen TOLV.RE path, or an empty string when the dialog is cancelled or its result
// fails the same check that accept applies.
QString PedirArquivoFolha(QWidget *parent, const QString &titulo, const QString &descricaoFiltro)
{
    TDialogoArquivoFolha dialogo(parent, titulo, descricaoFiltro);
    if (dialogo.exec() != QDialog::Accepted)
        return {};
    const QString escolhido = dialogo.selectedFiles().value(0);
    return TDialogoArquivoFolha::ArquivoAceito(escolhido) ? escolhido : QString();
}

// ---------------------------------------------------------------------------
// Construction

TfrmPrincipal::TfrmPrincipal(QWidget *parent, TDBUtils *banco) : QMainWindow(parent), m_banco(banco)
{
    // Actions come before the menus and toolbar that hold them, the body before ligarFrames
    // because it creates the frames, and inicializar last because it fills the model and the
    // status labels.
    setObjectName(QStringLiteral("frmPrincipal"));
    setWindowTitle(kTituloAplicacao);

    // The shared tree is reused when present; otherwise this window creates one, keeps it in
    // m_arvorePropria and registers it as the shared instance.
    m_arvore = TArvore::Instancia();
    if (!m_arvore) {
        m_arvorePropria = std::make_unique<TArvore>(banco);
        m_arvore = m_arvorePropria.get();
        TArvore::DefinirInstancia(m_arvore);
    }
    // The model starts without a tree; inicializar gives it one only after the database schema has
    // been brought up to date.
    m_modelo = new ModeloArvore(nullptr, this);
    m_modelo->setObjectName(QStringLiteral("mdlArvore"));

    criarAcoes();
    criarMenus();
    criarBarraFerramentas();
    criarCorpo();
    ligarFrames();
    resize(738, 590);
    Centralizar(*this);

    inicializar();
}

TfrmPrincipal::~TfrmPrincipal()
{
    // The model and the frames hold the tree; the tree may go with this object.
    m_tv->setModel(nullptr);
    // The view lets go of the model before it is deleted; the owned tree, if any, is destroyed
    // only after this body, when the frames have already dropped it.
    delete m_modelo;
    m_modelo = nullptr;
    m_frmResponsavel->DefinirArvore(nullptr);
    m_frmEmpresas->DefinirArvore(nullptr);
    m_frmAbreMovimento->DefinirArvore(nullptr);
}

// The database passed to the constructor, or the global instance when none was given.
TDBUtils &TfrmPrincipal::banco() const { return m_banco ? *m_banco : *TDBUtils::Instancia(); }

void TfrmPrincipal::criarAcoes()
{
    // Each action is a child of the window and carries an object name, which is how it is found by
    // name.
    const auto acao = [this](const char *nome, const QString &texto) {
        auto *a = new QAction(texto, this);
        a->setObjectName(QLatin1String(nome));
        return a;
    };
    m_actNovoEmpresa = acao("actNovoEmpresa", QStringLiteral("&Empresa"));
    m_actNovoTrabalhador = acao("actNovoTrabalhador", QStringLiteral("&Trabalhador"));
    m_actAlterar = acao("actAlterar", QStringLiteral("&Alterar"));
    // F8 edits and F9 deletes; they run only while aplicarRegras keeps the action on.
    m_actAlterar->setShortcut(Qt::Key_F8);
    m_actExcluir = acao("actExcluir", QStringLiteral("&Excluir"));
    m_actExcluir->setShortcut(Qt::Key_F9);
    m_actImportarFolha = acao("actImportarFolha", QStringLiteral("&Importar Folha"));
    m_actSair = acao("actSair", QStringLiteral("&Sair"));
    m_actMarcar = acao("actMarcarParticipacao", QStringLiteral("&Marcar Participação"));
    m_actDesmarcar = acao("actDesmarcarParticipacao", QStringLiteral("&Desmarcar Participação"));
    m_actRetirarFechamento = acao("actRetirarParticipaodeMovimento", QStringLiteral("&Retirar Fechamento"));
    m_actSimulacao = acao("actSimulacao", QStringLiteral("&Simulação"));
    m_actLocalizar = acao("actLocalizar", QStringLiteral("&Localizar"));
    m_actLocalizar->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    m_actSobre = acao("actSobre", QStringLiteral("&Sobre ..."));

    connect(m_actNovoEmpresa, &QAction::triggered, this, &TfrmPrincipal::NovaEmpresaClick);
    connect(m_actNovoTrabalhador, &QAction::triggered, this, &TfrmPrincipal::NovoTrabalhadorClick);
    connect(m_actAlterar, &QAction::triggered, this, &TfrmPrincipal::AlterarClick);
    connect(m_actExcluir, &QAction::triggered, this, &TfrmPrincipal::ExcluirClick);
    connect(m_actImportarFolha, &QAction::triggered, this, &TfrmPrincipal::ImportarFolhaClick);
    connect(m_actSair, &QAction::triggered, this, &TfrmPrincipal::SairClick);
    // At the root the movement items act on everyone.
    connect(m_actMarcar, &QAction::triggered, this, [this] {
        if (registroAtual().EhRaiz())
            ParticiparTodosClick();
        else
            ParticiparClick();
    });
    connect(m_actDesmarcar, &QAction::triggered, this, [this] {
        if (registroAtual().EhRaiz())
            DesmarcarTodosClick();
        else
            DesmarcarClick();
    });
    connect(m_actRetirarFechamento, &QAction::triggered, this, &TfrmPrincipal::RetirarFechamentoClick);
    connect(m_actSimulacao, &QAction::triggered, this, &TfrmPrincipal::SimulacaoClick);
    connect(m_actLocalizar, &QAction::triggered, this, &TfrmPrincipal::LocalizarClick);
    connect(m_actSobre, &QAction::triggered, this, &TfrmPrincipal::SobreClick);
}

void TfrmPrincipal::criarMenus()
{
    // The Novo submenu's own action is named so that the toolbar button built from it can be found
    // too.
    menuBar()->setObjectName(QStringLiteral("mmPrincipal"));
    m_mnArquivo = menuBar()->addMenu(QStringLiteral("&Arquivo"));
    m_mnArquivo->setObjectName(QStringLiteral("mnArquivo"));
    m_mnNovo = m_mnArquivo->addMenu(QStringLiteral("&Novo"));
    m_mnNovo->setObjectName(QStringLiteral("mnNovo"));
    m_mnNovo->menuAction()->setObjectName(QStringLiteral("actNovo"));
    m_mnNovo->addAction(m_actNovoEmpresa);
    m_mnNovo->addAction(m_actNovoTrabalhador);
    m_mnArquivo->addAction(m_actAlterar);
    m_mnArquivo->addAction(m_actExcluir);
    m_mnArquivo->addSeparator();
    m_mnArquivo->addAction(m_actImportarFolha);
    m_mnArquivo->addSeparator();
    m_mnArquivo->addAction(m_actSair);

    m_mnEditar = menuBar()->addMenu(QStringLiteral("&Editar"));
    m_mnEditar->setObjectName(QStringLiteral("mnEditar"));
    m_mnEditar->addAction(m_actMarcar);
    m_mnEditar->addAction(m_actDesmarcar);
    m_mnEditar->addAction(m_actRetirarFechamento);
    m_mnEditar->addAction(m_actSimulacao);
    m_mnEditar->addSeparator();
    m_mnEditar->addAction(m_actLocalizar);

    QMenu *ferramentas = menuBar()->addMenu(QStringLiteral("&Ferramentas"));
    ferramentas->setObjectName(QStringLiteral("mnFerramentas"));
    // Report entries depend on the tree, so the tree must exist before the menus are built.
    MontarMenuRelatorios(*this, *m_arvore);
    QMenu *carga = ferramentas->addMenu(QStringLiteral("&Carga"));
    carga->setObjectName(QStringLiteral("mnCarga"));
    QAction *indices = carga->addAction(QStringLiteral("&Índices do FGTS"));
    indices->setObjectName(QStringLiteral("actImportarIndices"));
    indices->setToolTip(QStringLiteral("Importar Índices"));
    connect(indices, &QAction::triggered, this, &TfrmPrincipal::ImportarIndicesClick);

    QMenu *ajuda = menuBar()->addMenu(QStringLiteral("Aj&uda"));
    ajuda->setObjectName(QStringLiteral("mnAjuda"));
    ajuda->addAction(m_actSobre);
}

void TfrmPrincipal::criarBarraFerramentas()
{
    // A fixed, text-only toolbar repeating the most used file and edit actions.
    m_barra = addToolBar(QStringLiteral("Principal"));
    m_barra->setObjectName(QStringLiteral("tbPrincipal"));
    m_barra->setMovable(false);
    m_barra->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_barra->addAction(m_mnNovo->menuAction());
    // The Novo button opens its submenu at the first click instead of needing the arrow; the cast
    // guards against a widget that is not a tool button.
    if (auto *novo = qobject_cast<QToolButton *>(m_barra->widgetForAction(m_mnNovo->menuAction()))) {
        novo->setObjectName(QStringLiteral("btnNovo"));
        novo->setPopupMode(QToolButton::InstantPopup);
    }
    m_barra->addAction(m_actAlterar);
    m_barra->addAction(m_actExcluir);
    m_barra->addSeparator();
    m_barra->addAction(m_actImportarFolha);
    m_barra->addAction(m_actLocalizar);
    m_barra->addSeparator();
    m_barra->addAction(m_actSair);
}

void TfrmPrincipal::criarCorpo()
{
    // The tree takes about a third of the width at any size, or the share the
    // user last dragged it to.
    auto *divisor = new TDivisorProporcional(QStringLiteral("principal/fracaoArvore"), 0.35, this);
    // Neither side of the divider can be dragged shut.
    divisor->setObjectName(QStringLiteral("splPrincipal"));
    divisor->setChildrenCollapsible(false);

    m_abas = new QTabWidget(divisor);
    m_abas->setObjectName(QStringLiteral("TabTreeView"));
    m_abas->setMinimumWidth(50);
    // Both tabs get an empty page with a small-margin layout; the single tree view is moved
    // between them.
    for (const auto &[nome, legenda] : {std::pair{"tsCadastro", "&Cadastro"}, std::pair{"tsMovimento", "&Movimento"}}) {
        auto *pagina = new QWidget(m_abas);
        pagina->setObjectName(QLatin1String(nome));
        auto *l = new QVBoxLayout(pagina);
        l->setContentsMargins(2, 2, 2, 2);
        m_abas->addTab(pagina, QString::fromUtf8(legenda));
    }

    // One view serves both tabs; it starts in the first page and the tab decides what a node
    // means.
    m_tv = new QTreeView(m_abas->widget(0));
    m_tv->setObjectName(QStringLiteral("tvCadastro"));
    m_tv->setHeaderHidden(true);
    m_tv->setUniformRowHeights(true);
    m_tv->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tv->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tv->setContextMenuPolicy(Qt::CustomContextMenu);
    m_tv->setModel(m_modelo);
    m_abas->widget(0)->layout()->addWidget(m_tv);

    // The frames scroll inside a frameless pane that resizes them to its width.
    auto *direita = new QScrollArea(divisor);
    direita->setObjectName(QStringLiteral("sbxFrames"));
    direita->setWidgetResizable(true);
    direita->setFrameShape(QFrame::NoFrame);
    // a frameless pane cannot show the focus: Tab goes on to the frame's controls
    direita->setFocusPolicy(Qt::NoFocus);
    // Stack order: summary, responsible, employers, movement opening, workers, complementary data.
    m_frames = new QStackedWidget;
    m_frames->setObjectName(QStringLiteral("pnlFrames"));
    // The frames share this window's tree and database and receive the stack as their parent.
    m_frmResponsavel = new TfrmResponsavel(m_arvore, m_frames, m_banco);
    m_frmEmpresas = new TfrmEmpresas(m_arvore, m_frames, m_banco);
    m_resumo = new TPainelResumo(m_frames);
    m_frames->addWidget(m_resumo);
    m_frames->addWidget(m_frmResponsavel);
    m_frames->addWidget(m_frmEmpresas);
    m_frmAbreMovimento = new TfrmAbreMovimento(m_arvore, m_frames, m_banco);
    // the movement's counts under the pay date
    m_resumoMovimento = new TPainelResumo(m_frmAbreMovimento);
    m_resumoMovimento->setObjectName(QStringLiteral("pnlResumoMovimento"));
    m_frmAbreMovimento->IncluirResumo(m_resumoMovimento);
    m_frames->addWidget(m_frmAbreMovimento);
    m_frmFuncionarios = new TfrmFuncionarios(m_arvore, m_frames, m_banco);
    m_frames->addWidget(m_frmFuncionarios);
    m_frmComplemento = new TfrmDadosComplementares(m_arvore, m_frames, m_banco);
    m_frames->addWidget(m_frmComplemento);
    // The pane takes the size of the frame shown, not that of the largest one.
    connect(m_frames, &QStackedWidget::currentChanged, this, [this](int atual) {
        for (int i = 0; i < m_frames->count(); ++i) {
            const auto politica = i == atual ? QSizePolicy::Preferred : QSizePolicy::Ignored;
            m_frames->widget(i)->setSizePolicy(politica, politica);
        }
        m_frames->updateGeometry();
    });
    // Every page starts with an ignored size policy so the stack sizes itself by the current page
    // only.
    for (int i = 0; i < m_frames->count(); ++i)
        m_frames->widget(i)->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    // The summary is already current from the first addWidget, so no currentChanged signal fires
    // here and its policy is set by hand.
    m_frames->setCurrentWidget(m_resumo);
    m_resumo->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    direita->setWidget(m_frames);

    divisor->addWidget(m_abas);
    divisor->addWidget(direita);
    setCentralWidget(divisor);

    statusBar()->setObjectName(QStringLiteral("sbPrincipal"));
    // In a narrow window the texts shorten instead of running over each other.
    m_lblMovimento = new TRotuloElidido(this);
    m_lblMovimento->setObjectName(QStringLiteral("lblMovimento"));
    m_lblVersao = new TRotuloElidido(this);
    m_lblVersao->setObjectName(QStringLiteral("lblVersao"));
    // The movement text takes the stretch; the version stays at the right end.
    statusBar()->addWidget(m_lblMovimento, 1);
    statusBar()->addPermanentWidget(m_lblVersao);

    // A tab change moves the single view into the new tab's page and shows the selection again,
    // because the same node opens a different frame in each tab.
    connect(m_abas, &QTabWidget::currentChanged, this, [this](int aba) {
        m_abas->widget(aba)->layout()->addWidget(m_tv);
        mostrarSelecao();
    });
    connect(m_tv->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &atual) { aoMudarSelecao(atual); });
    connect(m_tv, &QWidget::customContextMenuRequested, this, &TfrmPrincipal::menuContexto);
}

void TfrmPrincipal::ligarFrames()
{
    // Every frame reports when it enters or leaves view mode, which locks or frees the window; a
    // cancelled edit shows the selection again, and a frame may ask for a node to be selected and
    // expanded.
    for (TFramePadrao *f : {static_cast<TFramePadrao *>(m_frmResponsavel), static_cast<TFramePadrao *>(m_frmEmpresas),
                            static_cast<TFramePadrao *>(m_frmAbreMovimento), static_cast<TFramePadrao *>(m_frmFuncionarios),
                            static_cast<TFramePadrao *>(m_frmComplemento)}) {
        connect(f, &TFramePadrao::visualizacaoDefinida, this, &TfrmPrincipal::aoDefinirVisualizacao);
        connect(f, &TFramePadrao::cancelado, this, [this] { mostrarSelecao(); });
        connect(f, &TFramePadrao::pedirSelecao, this, [this](qint64 id, bool expandir) { SelecionarEntrada(id, expandir); });
    }
    connect(m_frmResponsavel, &TfrmResponsavel::pedirNovaEmpresa, this, &TfrmPrincipal::NovaEmpresaClick);
    connect(m_frmEmpresas, &TfrmEmpresas::pedirNovoTrabalhador, this, &TfrmPrincipal::NovoTrabalhadorClick);
    connect(m_frmComplemento, &TfrmDadosComplementares::focarArvore, this, [this] { m_tv->setFocus(Qt::OtherFocusReason); });
    // The Nova Empresa button of the responsible frame follows the employer frame's view state.
    connect(m_frmEmpresas, &TFramePadrao::visualizacaoDefinida, m_frmResponsavel, &TfrmResponsavel::HabilitarNovaEmpresa);
    // A simulation asked from the movement frame starts at the tree's first entry, since simular
    // turns SemEntrada into that entry.
    connect(m_frmAbreMovimento, &TfrmAbreMovimento::simular, this, [this] { simular(SemEntrada); });
    connect(m_frmAbreMovimento, &TfrmAbreMovimento::fechar, this, &TfrmPrincipal::FechamentoClick);
}

// Schema upgrade and tree, under the splash; the splash and the cursor go also
// when a step raised.
void TfrmPrincipal::inicializar()
{
    // Both are locals, so the busy cursor and the splash also go when a step throws.
    CursorOcupado cursor;
    TSplash splash;
    splash.show();
    splash.Mensagem(splash.windowTitle());
    // The schema is brought up to date before anything reads the tree or the version.
    AtualizarVersaoBanco(banco());
    m_versao = VersaoSistema(true, &banco());
    m_lblVersao->DefinirTexto(QStringLiteral("Versão ") + m_versao);
    splash.Mensagem(QStringLiteral("Inicializando sistema ..."));
    // The model gets its tree only now, then the tree is loaded and its first entry selected.
    m_modelo->DefinirArvore(m_arvore);
    RecarregarArvore();
    // once the window is up
    QTimer::singleShot(0, this, &TfrmPrincipal::avisarEnvioPendente);
}

// A closing stopped between the send and its record: said at every start until
// the user has checked it with the bank.
void TfrmPrincipal::avisarEnvioPendente()
{
    // Answering Yes discards the pending record; No, the default, keeps it so the question comes
    // back at the next start.
    const EnvioPendente p = VerificarEnvioPendente();
    if (!p.Existe)
        return;
    if (MostrarTexto(p.Texto + kPerguntaEnvioConferido,
                     TipoMensagem::Aviso, {Botao::Sim, Botao::Nao}, Botao::Nao)
        == ResultadoSim)
        DescartarEnvioPendente();
}

// Runs the window application-modal in its own event loop, ended by closeEvent, and returns
// m_resultado, which SairClick sets to 1.
int TfrmPrincipal::ExecutarModal()
{
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();
    QEventLoop laco;
    // Published only while the loop runs, so a close outside ExecutarModal has no loop to end.
    m_laco = &laco;
    laco.exec(QEventLoop::DialogExec);
    m_laco = nullptr;
    return m_resultado;
}

void TfrmPrincipal::closeEvent(QCloseEvent *e)
{
    // "Sair" is off while a record is edited; the close box must not drop the
    // changes behind the user's back either.
    if (TFramePadrao::ModoCadastro() != TFramePadrao::ModoVisualizacao) {
        // The window stays open and the user is told why.
        e->ignore();
        MostrarTexto(kFecharEmEdicao, TipoMensagem::Informacao);
        return;
    }
    QMainWindow::closeEvent(e);
    // The loop ends only when the base class accepted the close.
    if (e->isAccepted() && m_laco)
        m_laco->quit();
}

void TfrmPrincipal::SairClick()
{
    // The shutdown of the start-up (scratch directory, transaction, connection)
    // runs when the window is gone.
    m_resultado = 1;
    close();
}

// ---------------------------------------------------------------------------
// Tree and selection

int TfrmPrincipal::VisaoAtual() const { return m_abas->currentIndex(); }

void TfrmPrincipal::DefinirVisao(int visao) { m_abas->setCurrentIndex(visao); }

// The tree's current record, returned by value.
TRecArvore TfrmPrincipal::registroAtual() const { return m_arvore->RegAtual(); }

IdEntrada TfrmPrincipal::EntradaSelecionada() const { return ModeloArvore::IdDe(m_tv->currentIndex()); }

void TfrmPrincipal::SelecionarEntrada(IdEntrada id, bool expandir)
{
    // An id the model does not know does nothing.
    const QModelIndex i = m_modelo->IndiceDe(id);
    if (!i.isValid())
        return;
    // A node that is already current makes the view emit no change, so the selection handler is
    // called by hand to keep the tree and frames in step.
    if (m_tv->currentIndex() == i) {
        aoMudarSelecao(i);
    } else {
        m_tv->setCurrentIndex(i);
    }
    if (expandir)
        m_tv->expand(i);
    m_tv->scrollTo(i);
}

void TfrmPrincipal::RecarregarArvore()
{
    // The pay date of the movement is read before the tree loads, in the same order as the
    // import's reload.
    m_arvore->DataPagamentoMovimento();
    m_arvore->Carregar();
    // The first entry is selected and expanded; with an empty tree the empty summary shows.
    if (m_arvore->Quantidade() > 0)
        SelecionarEntrada(m_arvore->Entrada(0).Id, true);
    else
        mostrarSelecao();
    atualizarBarraStatus();
}

void TfrmPrincipal::aoMudarSelecao(const QModelIndex &atual)
{
    const IdEntrada id = ModeloArvore::IdDe(atual);
    // With no id or a node the tree refuses, the frames still follow whatever the tree now holds
    // as current.
    if (id == SemEntrada || !m_arvore->SelecionarNo(id)) {
        mostrarSelecao();
        return;
    }
    mostrarSelecao();
    const TRecArvore e = registroAtual();
    // The question comes once the selection has settled.
    if (VisaoAtual() == VisaoCadastro && e.EhAlteracao())
        QTimer::singleShot(0, this, [this, id] { resolverAlteracao(id); });
}

void TfrmPrincipal::mostrarSelecao()
{
    // Picks the frame by level and tab: level 0 opens the responsible frame in Cadastro or the
    // movement opening with its summary in Movimento; level 1 the employer frame, with every
    // action off in Movimento; level 2 the worker frame in Cadastro or complementary data in
    // Movimento; any other level the summary. A closed worker in Cadastro gets the worker frame
    // with its actions off.
    const TRecArvore e = registroAtual();
    const bool movimento = VisaoAtual() == VisaoMovimento;
    // With no current entry the summary panel shows empty.
    if (e.Id == SemEntrada) {
        m_resumo->Mostrar(QString(), {});
        m_frames->setCurrentWidget(m_resumo);
    } else if (e.Nivel() == 0 && !movimento) {
        m_frmResponsavel->Exibir();
        m_frames->setCurrentWidget(m_frmResponsavel);
    } else if (e.Nivel() == 0) {
        m_frmAbreMovimento->Exibir();
        mostrarResumo(e);
        m_frames->setCurrentWidget(m_frmAbreMovimento);
    } else if (e.Nivel() == 1) {
        m_frmEmpresas->Exibir(e.TipoInscricao, e.Inscricao);
        if (movimento)
            m_frmEmpresas->HabilitarAcoes(false, false, false);
        else
            m_frmEmpresas->HabilitarAcoes(e.Icone != IconeArvore::EmpresaFechada, true, true);
        m_frames->setCurrentWidget(m_frmEmpresas);
    } else if (e.Nivel() == 2 && !movimento) {
        m_frmFuncionarios->Exibir(e.Chave());
        m_frmFuncionarios->HabilitarAcoes(!Fechado(e.Icone) && e.Icone != IconeArvore::GuiaProcessada);
        m_frames->setCurrentWidget(m_frmFuncionarios);
    } else if (e.Nivel() == 2) {
        m_frmComplemento->Exibir(e, !Fechado(e.Icone));
        m_frames->setCurrentWidget(m_frmComplemento);
    } else {
        mostrarResumo(e);
        m_frames->setCurrentWidget(m_resumo);
    }
    aplicarRegras();
    atualizarBarraStatus();
}

void TfrmPrincipal::mostrarResumo(const TRecArvore &e)
{
    // The root's figures go to the panel inside the movement frame; every other node goes to the
    // stand-alone summary panel.
    const bool movimento = VisaoAtual() == VisaoMovimento;
    const TRecArvore *pai = m_arvore->Buscar(e.Pai);
    if (e.EhRaiz()) {
        // Links count per state 0 to 3, change nodes count as pending changes, and links with any
        // other state are counted nowhere: links in states 0, 0, 1 and 3 plus one change give 2,
        // 1, 0, 1 and 1.
        int porEstado[4] = {0, 0, 0, 0};
        int alteracoes = 0;
        for (const TRecArvore &x : m_arvore->Entradas()) {
            if (x.EhVinculo() && x.Estado >= 0 && x.Estado <= 3)
                ++porEstado[x.Estado];
            else if (x.EhAlteracao())
                ++alteracoes;
        }
        // The pay date is only shown when a movement is open.
        const Date pagamento = ConfiguracaoGlobal().DataPagamento;
        m_resumoMovimento->Mostrar(QStringLiteral("Movimento"),
                          {{QStringLiteral("Responsável"), e.Texto},
                           {QStringLiteral("Inscrição"), Inscricao(e.TipoInscricao, e.Inscricao)},
                           {QStringLiteral("Movimento"),
                            movimentoAberto() ? QStringLiteral("Aberto, recolhimento em ") + Data(pagamento)
                                              : QStringLiteral("Nenhum movimento aberto")},
                           {QStringLiteral("Vínculos disponíveis"), QString::number(porEstado[0])},
                           {QStringLiteral("Participando"), QString::number(porEstado[1])},
                           {QStringLiteral("Fechados"), QString::number(porEstado[2])},
                           {QStringLiteral("Guias processadas"), QString::number(porEstado[3])},
                           {QStringLiteral("Alterações cadastrais pendentes"), QString::number(alteracoes)}},
                          QStringLiteral("A participação é marcada pelo menu Editar ou pelo botão direito do mouse "
                                         "sobre o empregador ou o trabalhador."));
        return;
    }
    if (e.EhVinculo()) {
        // The PIS is padded to 11 digits and masked; the employer name comes from the parent
        // entry, empty when it is not found.
        QList<QPair<QString, QString>> campos = {
            {QStringLiteral("Nome"), e.Texto},
            {QStringLiteral("PIS/PASEP"), MascararPis(CompletarZeros(QString::number(e.Pis), 11))},
            {QStringLiteral("Empregador"), pai ? pai->Texto : QString()},
            {QStringLiteral("Inscrição"), Inscricao(e.TipoInscricao, e.Inscricao)},
            {QStringLiteral("Categoria"), QString::number(e.Categoria)},
            {QStringLiteral("Admissão"), Data(e.Admissao)},
            {QStringLiteral("Situação"), PalavraEstado(e.Estado)},
            {QStringLiteral("Conta na ORBEL"), e.SituacaoConta >= 0 ? QStringLiteral("Situação %1").arg(e.SituacaoConta)
                                                                    : QStringLiteral("Sem saldo carregado")}};
        if (e.Inconsistente)
            campos << qMakePair(QStringLiteral("Validação"), QStringLiteral("Inconsistente"));
        // The read-only notice shows only in Cadastro.
        m_resumo->Mostrar(QStringLiteral("Trabalhador"), campos,
                          movimento ? QString() : QStringLiteral("Dados somente para consulta."));
        return;
    }
    if (e.EhAlteracao()) {
        // For a change node, its own text is the name held by the bank and the parent link's text
        // is the registered one.
        m_resumo->Mostrar(QStringLiteral("Alteração Cadastral Pendente"),
                          {{QStringLiteral("Nome na ORBEL"), e.Texto},
                           {QStringLiteral("Nome cadastrado"), pai ? pai->Texto : QString()},
                           {QStringLiteral("PIS/PASEP"), MascararPis(CompletarZeros(QString::number(e.Pis), 11))}},
                          movimento ? QStringLiteral("A alteração é resolvida na aba Cadastro.") : QString());
        return;
    }
    // Any other node shows only its text as the title, with no rows.
    m_resumo->Mostrar(e.Texto, {});
}

// A movement counts as open exactly while the configured pay date is a real date.
bool TfrmPrincipal::movimentoAberto() const { return ConfiguracaoGlobal().DataPagamento.isRealDate(); }

void TfrmPrincipal::atualizarBarraStatus()
{
    // The movement text is rebuilt from the configuration on each call, so it follows a new
    // opening or a closing.
    m_lblMovimento->DefinirTexto(movimentoAberto()
                                ? QStringLiteral("Movimento aberto: recolhimento em ") + Data(ConfiguracaoGlobal().DataPagamento)
                                : QStringLiteral("Nenhum movimento aberto"));
}

void TfrmPrincipal::aoDefinirVisualizacao(bool ligado)
{
    // While a record is edited nothing else of the window may be used.
    m_abas->setEnabled(ligado);
    menuBar()->setEnabled(ligado);
    m_barra->setEnabled(ligado);
    if (ligado) {
        aplicarRegras();
        atualizarBarraStatus();  // a new opening changes the pay date
    }
}

void TfrmPrincipal::aplicarRegras()
{
    const TRecArvore e = registroAtual();
    const bool tem = e.Id != SemEntrada;
    const bool movimento = VisaoAtual() == VisaoMovimento;
    // With no entry the level is -1, which leaves only Localizar on.
    const int nivel = tem ? e.Nivel() : -1;

    // New employers hang under level 0 and new workers under level 1, both only in Cadastro.
    m_actNovoEmpresa->setEnabled(!movimento && nivel == 0);
    m_actNovoTrabalhador->setEnabled(!movimento && nivel == 1);
    // The Novo submenu is on while either of its items is.
    m_mnNovo->menuAction()->setEnabled(m_actNovoEmpresa->isEnabled() || m_actNovoTrabalhador->isEnabled());
    // Alterar works on the responsible party always, and on employers and workers only while they
    // are not closed.
    m_actAlterar->setEnabled(!movimento && (nivel == 0 || ((nivel == 1 || nivel == 2) && !Fechado(e.Icone)
                                                           && e.Icone != IconeArvore::GuiaProcessada)));
    m_actExcluir->setEnabled(!movimento && (nivel == 1 || nivel == 2));
    m_actLocalizar->setEnabled(nivel != 3);

    // The four movement commands exist only in the Movimento tab; in Cadastro they are hidden and
    // nothing else is set.
    for (QAction *a : {m_actMarcar, m_actDesmarcar, m_actRetirarFechamento, m_actSimulacao})
        a->setVisible(movimento);
    if (!movimento)
        return;

    // By default Marcar shows but is off and Desmarcar is hidden, which is what levels outside 0
    // to 2 keep.
    bool retirar = false, marcar = false, marcarVisivel = true, desmarcarVisivel = false;
    switch (nivel) {
    case 0:
        // At the root every count runs over the whole tree: closed or processed links allow a
        // withdrawal, available ones allow marking.
        retirar = m_arvore->ContarEmEstados({2, 3}, true) > 0;
        marcar = m_arvore->ContarEmEstados({0}, true) > 0;
        // unmarking everyone makes sense only while someone takes part
        desmarcarVisivel = m_arvore->ContarEmEstados({1}, true) > 0;
        break;
    case 1:
    case 2:
        // Exactly one of Marcar and Desmarcar shows, by the node's marked icon.
        marcarVisivel = !Marcado(e.Icone);
        desmarcarVisivel = Marcado(e.Icone);
        // An employer can withdraw when any worker under it is in state 2 or 3, a worker only when
        // its own icon is Fechado; marking needs nothing to withdraw, no closing and, for an
        // employer, at least one worker. An employer with one worker in state 3 can withdraw but
        // not mark.
        retirar = nivel == 1 ? m_arvore->ContarFilhosEmEstados(e.Id, {2, 3}) > 0 : e.Icone == IconeArvore::Fechado;
        marcar = !retirar && !Fechado(e.Icone) && !(nivel == 1 && m_arvore->ContarFilhos(e.Id) == 0);
        break;
    default:
        break;
    }
    m_actMarcar->setVisible(marcarVisivel);
    m_actMarcar->setEnabled(marcar);
    m_actDesmarcar->setVisible(desmarcarVisivel);
    // Desmarcar is enabled whenever it is shown.
    m_actDesmarcar->setEnabled(desmarcarVisivel);
    m_actRetirarFechamento->setEnabled(retirar);
    // something of the node takes part in the movement
    m_actSimulacao->setEnabled(nivel == 0   ? m_arvore->ContarEmEstados({1}, true) > 0
                               : nivel == 1 ? e.Icone == IconeArvore::EmpresaParticipando
                                            : nivel == 2 && e.Icone == IconeArvore::Participando);
}

void TfrmPrincipal::menuContexto(const QPoint &posicao)
{
    // No popup on an empty spot or while the tree is disabled during an edit.
    const QModelIndex i = m_tv->indexAt(posicao);
    if (!i.isValid() || !m_tv->isEnabled())
        return;
    // The clicked node is selected first, so the action states read below already follow it
    // through aplicarRegras.
    SelecionarEntrada(ModeloArvore::IdDe(i));
    const TRecArvore e = registroAtual();
    if (e.Id == SemEntrada)
        return;
    const int nivel = e.Nivel();
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("pmArvore"));
    // Adds one item with its enabled state and slot; the items belong to the menu, which lives
    // only while it is shown.
    const auto item = [&menu](const QString &texto, bool habilitado, auto slot) {
        QAction *a = menu.addAction(texto);
        a->setEnabled(habilitado);
        QObject::connect(a, &QAction::triggered, slot);
        return a;
    };

    if (VisaoAtual() == VisaoCadastro) {
        // Cadastro: the responsible party offers a new employer and editing, an employer editing
        // and deleting, a worker the processed guide print, and level 3 no popup at all.
        if (nivel == 0) {
            item(QStringLiteral("Nova &Empresa"), m_actNovoEmpresa->isEnabled(), [this] { NovaEmpresaClick(); });
            item(QStringLiteral("&Alterar"), m_actAlterar->isEnabled(), [this] { AlterarClick(); });
        } else if (nivel == 1) {
            item(QStringLiteral("&Alterar"), m_actAlterar->isEnabled(), [this] { AlterarClick(); });
            item(QStringLiteral("&Excluir"), m_actExcluir->isEnabled(), [this] { ExcluirClick(); });
        } else if (nivel == 3) {
            return;
        }
        if (nivel == 2) {
            item(QStringLiteral("Imprimir Guia Processada"), e.Icone == IconeArvore::GuiaProcessada,
                 [this] { ImprimirGuiaProcessada(banco(), registroAtual().Chave(), QStringLiteral("FE"), this); });
        }
        menu.addSeparator();
    } else {
        bool retirar = m_actRetirarFechamento->isEnabled();
        // Movimento: the root offers marking everyone, plus unmarking everyone only while someone
        // takes part.
        if (nivel == 0) {
            item(QStringLiteral("&Marcar Participação"), m_actMarcar->isEnabled(), [this] { ParticiparTodosClick(); });
            if (m_actDesmarcar->isVisible())
                item(QStringLiteral("&Desmarcar Participação"), true, [this] { DesmarcarTodosClick(); });
        } else if (Marcado(e.Icone)) {
            item(QStringLiteral("&Desmarcar Participação"), true, [this] { DesmarcarClick(); });
        } else {
            // Marking here follows the node's own closing and, for an employer, its having
            // workers.
            const bool marcar = nivel != 3 && !Fechado(e.Icone) && !(nivel == 1 && m_arvore->ContarFilhos(e.Id) == 0);
            item(QStringLiteral("&Marcar Participação"), marcar, [this] { ParticiparClick(); });
        }
        // the popup also withdraws the closing of a worker whose guide came back
        if (nivel == 2)
            retirar = e.Icone == IconeArvore::Fechado || e.Icone == IconeArvore::GuiaProcessada;
        item(QStringLiteral("&Retirar Fechamento"), retirar, [this] { RetirarFechamentoClick(); });
        item(QStringLiteral("&Simulação"), m_actSimulacao->isEnabled(), [this] { SimulacaoClick(); });
        menu.addSeparator();
    }
    // Localizar is in every popup except on level 3 nodes.
    item(QStringLiteral("&Localizar"), nivel != 3, [this] { LocalizarClick(); });
    // The click position is in viewport coordinates, so it is mapped from the viewport; exec
    // blocks until an item is chosen or the menu closes.
    menu.exec(m_tv->viewport()->mapToGlobal(posicao));
}

// ---------------------------------------------------------------------------
// Registration

void TfrmPrincipal::NovaEmpresaClick()
{
    // Also reached from the responsible frame's signal, so the tab and level are checked here; the
    // employer frame shows only when it accepted the new record.
    if (VisaoAtual() != VisaoCadastro || registroAtual().Nivel() != 0)
        return;
    if (m_frmEmpresas->NovaEmpresa())
        m_frames->setCurrentWidget(m_frmEmpresas);
}

void TfrmPrincipal::AlterarClick()
{
    // The popup calls this directly, so the action's enabled state set by aplicarRegras is the
    // guard for every path.
    if (!m_actAlterar->isEnabled())
        return;
    const TRecArvore e = registroAtual();
    if (e.Nivel() == 0)
        m_frmResponsavel->btnAlterarClick();
    else if (e.Nivel() == 1)
        m_frmEmpresas->btnAlterarClick();
    else if (e.Nivel() == 2)
        m_frmFuncionarios->btnAlterarClick();
}

void TfrmPrincipal::ExcluirClick()
{
    // Only employers and workers can be deleted, each by its own frame.
    if (!m_actExcluir->isEnabled())
        return;
    if (registroAtual().Nivel() == 1)
        m_frmEmpresas->btnExcluirClick();
    else if (registroAtual().Nivel() == 2)
        m_frmFuncionarios->btnExcluirClick();
}

void TfrmPrincipal::NovoTrabalhadorClick()
{
    // Also reached from the employer frame's signal; the worker frame shows only when it accepted
    // the new record.
    if (VisaoAtual() != VisaoCadastro || registroAtual().Nivel() != 1)
        return;
    if (m_frmFuncionarios->NovoTrabalhador())
        m_frames->setCurrentWidget(m_frmFuncionarios);
}

// The bank holds another name for the worker of this change node: keep the
// registered one (Yes), adopt the bank's (No) or leave it for later (Cancel).
void TfrmPrincipal::resolverAlteracao(IdEntrada alteracao)
{
    const TRecArvore *c = m_arvore->Buscar(alteracao);
    // It runs from a timer, so the node may be gone, the selection moved or the tab changed since;
    // any of these drops the question.
    if (!c || !c->EhAlteracao() || m_arvore->Atual() != alteracao || VisaoAtual() != VisaoCadastro)
        return;
    // A copy, since the tree entries change below.
    const TRecArvore mudanca = *c;
    const IdEntrada vinculo = mudanca.Pai;
    OperacaoAlteracaoNome operacao(*m_banco, mudanca.Chave(), mudanca.Texto);
    const Outcome<ResultadoAlteracaoNome> o = RunOperation(operacao, this, m_banco);
    if (o.how == Outcome<ResultadoAlteracaoNome>::How::Done) {
        using Situacao = ResultadoAlteracaoNome::Situacao;
        const ResultadoAlteracaoNome &r = *o.result;
        // Any resolution other than an invalid name was committed: an adopted name renames the
        // link, and every change node under the link is removed.
        if (r.Resolucao != Situacao::NomeInvalido) {
            // committed: the view follows
            if (r.Resolucao == Situacao::Adotado)
                m_arvore->RenomearNo(vinculo, r.NovoNome);
            // The ids are collected first so removal does not run over the entries being read.
            std::vector<IdEntrada> ids;
            for (const TRecArvore &x : m_arvore->Entradas())
                if (x.EhAlteracao() && x.Pai == vinculo)
                    ids.push_back(x.Id);
            for (IdEntrada id : ids)
                m_arvore->ExcluirNo(id);
        }
        SelecionarEntrada(vinculo);
        // The result's message shows only when it carries a code, as an error for an invalid name.
        if (!r.Codigo.isEmpty())
            Mostrar(r.Codigo, r.Resolucao == Situacao::NomeInvalido ? TipoMensagem::Erro : TipoMensagem::Informacao);
        return;
    }
    // Any outcome other than Done only moves the selection back to the link.
    SelecionarEntrada(vinculo);
}

// ---------------------------------------------------------------------------
// Movement

void TfrmPrincipal::reexibirDepoisDeFalha()
{
    // Same as the end of RecarregarArvore without reloading; any exception is swallowed because
    // the failure was already reported.
    try {
        if (m_arvore->Quantidade() > 0)
            SelecionarEntrada(m_arvore->Entrada(0).Id, true);
        else
            mostrarSelecao();
        atualizarBarraStatus();
    } catch (...) {
    }
}

ResultadoParticipacaoMovimento TfrmPrincipal::executarMovimento(OperacaoMovimento &operacao)
{
    // A job reads and changes the tree on the worker thread: the view waits.
    const Outcome<ResultadoParticipacaoMovimento> o =
        RunOperation(operacao, this, m_banco, [this](bool emJob) { emJob ? m_modelo->Suspender() : m_modelo->Retomar(); });
    if (o.how == Outcome<ResultadoParticipacaoMovimento>::How::Failed)
        reexibirDepoisDeFalha();  // already reported; the operation rolled back and rebuilt the tree
    // An outcome without a result reads as Desistencia, so callers always get a situation.
    if (!o.result) {
        ResultadoParticipacaoMovimento r;
        r.Situacao = SituacaoOperacao::Desistencia;
        return r;
    }
    return *o.result;
}

void TfrmPrincipal::marcar(IdEntrada no, TipoMensagem tipoSemMovimento)
{
    OperacaoMovimento operacao(OperacaoMovimento::Acao::Marcar, *m_arvore, no);
    const ResultadoParticipacaoMovimento r = executarMovimento(operacao);
    switch (r.Situacao) {
    case SituacaoOperacao::NaoPermitida:
        MostrarItemNaoModificavel();
        break;
    case SituacaoOperacao::SemMovimento:
        Mostrar(CodigoComPrefixo(QStringLiteral("FE"), r.Codigo), tipoSemMovimento);
        break;
    case SituacaoOperacao::Recusada:
        Mostrar(CodigoComPrefixo(QStringLiteral("FE"), r.Codigo), TipoMensagem::Erro);
        break;
    // Any other situation only reports refusals, if there are any.
    default:
        if (!r.Recusas.empty()) {
            // The question and the report stand over the window: it must already
            // show the marks just made.
            mostrarSelecao();
            perguntarRelatorioRecusas();
        }
        break;
    }
    // Shown again after any message or report, so the final marks are on screen.
    mostrarSelecao();
}

void TfrmPrincipal::ParticiparClick()
{
    const TRecArvore e = registroAtual();
    if (e.Nivel() != 1 && e.Nivel() != 2)
        return;
    marcar(e.Id, TipoMensagem::Erro);
}

// With an empty tree FE0062 shows only when no movement is open; otherwise nothing happens.
void TfrmPrincipal::ParticiparTodosClick()
{
    if (m_arvore->Quantidade() == 0) {
        if (!movimentoAberto())
            Mostrar(QStringLiteral("FE0062"), TipoMensagem::Informacao);
        return;
    }
    // The first entry stands for everyone.
    marcar(m_arvore->Entrada(0).Id, TipoMensagem::Informacao);
}

void TfrmPrincipal::desmarcar(IdEntrada no)
{
    OperacaoMovimento operacao(OperacaoMovimento::Acao::Desmarcar, *m_arvore, no);
    const ResultadoParticipacaoMovimento r = executarMovimento(operacao);
    // Only a refusal is reported; other situations just show the result.
    if (r.Situacao == SituacaoOperacao::NaoPermitida)
        MostrarItemNaoModificavel();
    mostrarSelecao();
}

void TfrmPrincipal::DesmarcarClick()
{
    const TRecArvore e = registroAtual();
    if (e.Nivel() != 1 && e.Nivel() != 2)
        return;
    desmarcar(e.Id);
}

void TfrmPrincipal::DesmarcarTodosClick()
{
    if (m_arvore->Quantidade() > 0)
        desmarcar(m_arvore->Entrada(0).Id);
}

// Change nodes and an empty selection are ignored; the operation's result is not inspected and the
// view is simply shown again.
void TfrmPrincipal::RetirarFechamentoClick()
{
    const TRecArvore e = registroAtual();
    if (e.Id == SemEntrada || e.EhAlteracao())
        return;
    OperacaoMovimento operacao(OperacaoMovimento::Acao::RetirarFechamento, *m_arvore, e.Id);
    executarMovimento(operacao);
    mostrarSelecao();
}

void TfrmPrincipal::SimulacaoClick()
{
    const TRecArvore e = registroAtual();
    // Change nodes cannot be simulated.
    if (e.Id != SemEntrada && !e.EhAlteracao())
        simular(e.Id);
}

void TfrmPrincipal::simular(IdEntrada no)
{
    // SemEntrada becomes the first entry; with an empty tree SemEntrada itself is passed on.
    if (no == SemEntrada && m_arvore->Quantidade() > 0)
        no = m_arvore->Entrada(0).Id;
    OperacaoSimulacao simulacao(*m_arvore, no);
    const Outcome<ResultadoSimulacao> o = RunOperation(simulacao, this, m_banco);
    if (!o.Ran()) {
        // already reported; the operation undid its statements and rebuilt the tree
        reexibirDepoisDeFalha();
        return;
    }
    const ResultadoSimulacao &r = *o.result;
    // links that left the movement show it before the window or the message
    mostrarSelecao();
    // Either a result window or a single catalog message, with the result's values filled in.
    if (r.MostrarJanela()) {
        TfrmSimulaMovimento janela(this, r, m_banco);
        janela.exec();
        return;
    }
    TUtilitarios::Instancia().MostrarMensagem(CodigoComPrefixo(QStringLiteral("FE"), r.Codigo), r.Tipo, {Botao::Ok},
                                              r.Valores);
}

void TfrmPrincipal::travarParaFechamento(bool travar)
{
    // The movement frame's actions and the window's tabs, menu and toolbar stay locked while the
    // closing runs.
    m_frmAbreMovimento->HabilitarAcoes(!travar);
    aoDefinirVisualizacao(!travar);
}

void TfrmPrincipal::FechamentoClick()
{
    // The bank module is built from the configuration and program directory and lives until this
    // method returns.
    const std::unique_ptr<banco::ModuloComunicacao> modulo =
        banco::CriarModuloComunicacao(ConfiguracaoGlobal(), ProgramDirectory::root());
    OperacaoFechamento fechamento(*m_arvore, modulo.get());
    travarParaFechamento(true);
    // The job reads the tree and rebuilds it on the worker thread: the view waits.
    const Outcome<ResultadoFechamento> o = RunOperation(fechamento, this, m_banco, [this](bool emJob) {
        emJob ? m_modelo->Suspender() : m_modelo->Retomar();
    });
    // Unlocked before any message, so the user can act on the result.
    travarParaFechamento(false);
    using How = Outcome<ResultadoFechamento>::How;
    if (o.how == How::Refused) {
        // links the re-check took out show it before the message
        mostrarSelecao();
        const ResultadoFechamento &verificacao = *o.result;
        // FE0108 is reported as information, any other refusal code as an error.
        Mostrar(verificacao.Codigo,
                verificacao.Codigo == QLatin1String("FE0108") ? TipoMensagem::Informacao : TipoMensagem::Erro);
        return;
    }
    if (o.how == How::Declined) {
        mostrarSelecao();
        return;
    }
    // A closing that committed rebuilt the tree from the database: its links are
    // closed (icon 23) and their employers summed up again. The date field
    // follows the pay date, empty after a closing.
    if (m_arvore->Quantidade() > 0)
        SelecionarEntrada(m_arvore->Entrada(0).Id, true);
    atualizarBarraStatus();
    // With no result, a default result goes on together with the cancel and failure flags.
    tratarResultadoFechamento(o.result.value_or(ResultadoFechamento{}), o.how == How::Cancelled, o.how == How::Failed);
}

void TfrmPrincipal::tratarResultadoFechamento(const ResultadoFechamento &r, bool cancelado, bool excecao)
{
    // a cancelled run wrote nothing; an exception was already reported
    if (cancelado || excecao || r.Situacao == SituacaoFechamento::Cancelado)
        return;
    // Only a full success shows the done message.
    if (r.Situacao == SituacaoFechamento::Concluido) {
        Mostrar(QStringLiteral("990245"), TipoMensagem::Informacao);
        return;
    }
    // the bank took the file but it could not be recorded: never in silence
    if (!r.Aviso.isEmpty())
        MostrarTexto(r.Aviso, TipoMensagem::Erro);
    else if (r.Codigo.startsWith(QLatin1String("FE")))
        Mostrar(r.Codigo, TipoMensagem::Erro);
    else if (!r.OferecerRelatorio)
        // a reason that only the closing log would hold, and it holds none
        MostrarTexto(r.Codigo.isEmpty() ? kFechamentoNaoConcluido
                                        : TUtilitarios::Instancia()
                                              .Compor(CodigoComPrefixo(QStringLiteral("FE"), r.Codigo), TipoMensagem::Erro)
                                              .texto,
                     TipoMensagem::Erro);
    if (!r.OferecerRelatorio)
        return;
    // When the closing offers its report, Yes opens the closing inconsistencies and No tells where
    // they are kept.
    if (Mostrar(QStringLiteral("FE0367"), TipoMensagem::Confirmacao, {Botao::Sim, Botao::Nao}, Botao::Sim) == ResultadoSim)
        mostrarInconsistencias(ArquivoFechamento);
    else
        Mostrar(QStringLiteral("990476"), TipoMensagem::Informacao);
}

void TfrmPrincipal::perguntarRelatorioRecusas()
{
    // Same question for refusals after marking; both read the closing file's inconsistencies.
    if (Mostrar(QStringLiteral("FE0224"), TipoMensagem::Confirmacao, {Botao::Sim, Botao::Nao}, Botao::Sim) == ResultadoSim)
        mostrarInconsistencias(ArquivoFechamento);
    else
        Mostrar(QStringLiteral("FE0400"), TipoMensagem::Informacao);
}

void TfrmPrincipal::mostrarInconsistencias(int tipoArquivo)
{
    TInconsistencia inconsistencia(m_banco);
    DadosRelInconsistencia dados;
    // The report is built for the given file kind with the pro-rata date; a failed build and an
    // empty one get the same message.
    if (!MontarRelInconsistencia(inconsistencia, tipoArquivo, ConfiguracaoGlobal().DataEditalProRata, dados)
        || dados.Linhas.isEmpty()) {
        Mostrar(QStringLiteral("RE0086"), TipoMensagem::Informacao);
        return;
    }
    TfrmInconsistencias janela(this, dados);
    janela.exec();
}

void TfrmPrincipal::LocalizarClick()
{
    if (!m_actLocalizar->isEnabled())
        return;
    // A found node becomes the tree's current one, which is then selected and expanded in the
    // view.
    const ResultadoLocalizacao r = LocalizarNaArvore(this, m_banco);
    if (SelecionarLocalizacao(*m_arvore, r))
        SelecionarEntrada(m_arvore->Atual(), true);
}

// ---------------------------------------------------------------------------
// Payroll import

void TfrmPrincipal::ImportarFolhaClick()
{
    // An empty path means the chooser was cancelled.
    const QString arquivo = PedirArquivoFolha(this, kTituloArquivoFolhaPrincipal, kFiltroArquivoFolhaPrincipal);
    if (!arquivo.isEmpty())
        ImportarFolha(arquivo);
}

namespace {

QString ChaveNo(const TRecArvore &e)
{
    // A key made of the node's type and identifying fields instead of its id, so a node can be
    // found again after the tree is rebuilt; nodes with equal fields share a key.
    return QStringLiteral("%1|%2|%3|%4|%5|%6")
        .arg(QLatin1Char(e.Tipo))
        .arg(e.TipoInscricao)
        .arg(e.Inscricao)
        .arg(e.Pis)
        .arg(e.Categoria)
        .arg(e.Admissao.serial());
}

} // namespace

TfrmPrincipal::EstadoVisao TfrmPrincipal::guardarEstadoVisao() const
{
    EstadoVisao estado;
    // An entry the tree cannot find gives an empty key.
    const auto chaveDe = [this](const QModelIndex &i) {
        const TRecArvore *e = m_arvore->Buscar(ModeloArvore::IdDe(i));
        return e ? ChaveNo(*e) : QString();
    };
    // A depth-first walk with a stack: only expanded nodes with children are recorded and
    // descended into, so nodes under a collapsed one are never visited.
    QList<QModelIndex> pendentes{QModelIndex()};
    while (!pendentes.isEmpty()) {
        const QModelIndex pai = pendentes.takeLast();
        for (int r = 0, n = m_modelo->rowCount(pai); r < n; ++r) {
            const QModelIndex i = m_modelo->index(r, 0, pai);
            if (m_modelo->hasChildren(i) && m_tv->isExpanded(i)) {
                estado.expandidos.insert(chaveDe(i));
                pendentes << i;
            }
        }
    }
    if (m_tv->currentIndex().isValid())
        estado.selecionado = chaveDe(m_tv->currentIndex());
    return estado;
}

void TfrmPrincipal::restaurarEstadoVisao(const EstadoVisao &estado)
{
    IdEntrada selecionado = SemEntrada;
    // Each entry whose key was saved is expanded; when several share the selected key, the last
    // one in entry order is selected.
    for (const TRecArvore &e : m_arvore->Entradas()) {
        const QString chave = ChaveNo(e);
        if (estado.expandidos.contains(chave))
            m_tv->expand(m_modelo->IndiceDe(e.Id));
        if (chave == estado.selecionado)
            selecionado = e.Id;
    }
    if (selecionado != SemEntrada)
        SelecionarEntrada(selecionado);
}

bool TfrmPrincipal::ImportarFolha(const QString &arquivo)
{
    // A run that fails leaves the registration as it was: so is the view.
    const EstadoVisao visao = guardarEstadoVisao();
    bool sucesso = false;
    // Once the file is committed the tree is rebuilt on the worker thread, as
    // after a rebuild, with the pay date of the movement the header opened.
    VisualizacaoImportacao visualizacao;
    // The entry count and reload function go to the job, which calls the reload on the worker
    // thread after the commit.
    visualizacao.Entradas = m_arvore->Quantidade();
    visualizacao.Recarregar = [this](ContextoTarefa &contexto) {
        m_arvore->DataPagamentoMovimento();
        // The wrapper lives only during Carregar, inside the job's own context.
        ContextoRecargaArvore recarga(contexto);
        m_arvore->Carregar(&recarga);
    };
    // The model stays suspended for the whole run; the result handler, an exception and the normal
    // end each resume it.
    m_modelo->Suspender();
    try {
        TfrmProgImporta janela(this, m_banco);
        janela.Configurar(TipoTarefa::ImportacaoFolha, kTituloImportacaoFolha, EtapasImportacaoFolha());
        TabelaTratadores tratadores;
        tratadores.Registrar(TipoTarefa::ImportacaoFolha, [this, &sucesso, &visao](const EstadoTarefa &estado, Tarefa *) {
            // A cancelled run counts as a failure even when the job reports success.
            sucesso = estado.sucesso && !estado.cancelado;
            m_modelo->Retomar();
            // After success the first entry is selected and the status reread; after failure the
            // saved expansion and selection come back.
            if (sucesso && m_arvore->Quantidade() > 0) {
                SelecionarEntrada(m_arvore->Entrada(0).Id, true);
                atualizarBarraStatus();
            } else if (!sucesso) {
                restaurarEstadoVisao(visao);
            }
            tratarResultadoImportacao(sucesso, estado.cancelado, estado.excecao, estado.codigoResultado);
        });
        janela.DefinirTratadores(std::move(tratadores));
        janela.Executar(std::make_unique<TarefaImportacaoFolha>(arquivo, m_banco, std::move(visualizacao)));
    } catch (...) {
        // Resumes the view, then passes the exception on to the caller.
        m_modelo->Retomar();
        throw;
    }
    m_modelo->Retomar();
    // True only when the job succeeded and was not cancelled.
    return sucesso;
}

void TfrmPrincipal::tratarResultadoImportacao(bool sucesso, bool cancelado, bool excecao, const QString &codigo)
{
    // A cancelled run wrote nothing; an exception was already reported.
    if (cancelado || excecao)
        return;
    if (sucesso) {
        Mostrar(QStringLiteral("990074"), TipoMensagem::Informacao);
        return;
    }
    // Known failure codes each get their own message; any other failure offers the payroll
    // inconsistency report.
    if (codigo == QLatin1String("0396")) {
        Mostrar(QStringLiteral("990396"), TipoMensagem::Erro);
        return;
    }
    if (codigo == kCodigoIndicesNaoCarregados) {
        MostrarTexto(TextoIndicesNaoCarregados(), TipoMensagem::Erro);
        return;
    }
    if (Mostrar(QStringLiteral("990209"), TipoMensagem::Confirmacao, {Botao::Sim, Botao::Nao}, Botao::Sim) == ResultadoSim)
        mostrarInconsistencias(ArquivoFolha);
    else
        // The catalog text sends the user to a report menu this window does not
        // have: say where the report really is.
        TUtilitarios::Instancia().MostrarMensagem(QStringLiteral("990476"), TipoMensagem::Informacao, {Botao::Ok}, {},
                                                  Botao::Ok, kTextoRelatorioFolhaNaoExibido);
}

// ---------------------------------------------------------------------------
// Index tables

void TfrmPrincipal::ImportarIndicesClick()
{
    // a good import closes the movement: the tree and its actions are read again
    if (ImportarIndicesFgts(this, m_banco))
        RecarregarArvore();
}

// ---------------------------------------------------------------------------
// Help

void TfrmPrincipal::SobreClick()
{
    // A modal box with the title in a larger bold font and the version read at start-up.
    QDialog sobre(this);
    sobre.setObjectName(QStringLiteral("frmSobre"));
    sobre.setWindowTitle(QStringLiteral("Sobre o ") + kTituloAplicacao);
    auto *titulo = new QLabel(kTituloAplicacao, &sobre);
    QFont f = titulo->font();
    f.setPointSizeF(f.pointSizeF() * 1.6);
    f.setBold(true);
    titulo->setFont(f);
    auto *versao = new QLabel(QStringLiteral("Versão ") + m_versao, &sobre);
    versao->setObjectName(QStringLiteral("lblVersao"));
    auto *botoes = new QDialogButtonBox(QDialogButtonBox::Ok, &sobre);
    connect(botoes, &QDialogButtonBox::accepted, &sobre, &QDialog::accept);
    auto *l = new QVBoxLayout(&sobre);
    l->addWidget(titulo);
    l->addWidget(versao);
    l->addSpacing(8);
    l->addWidget(botoes);
    sobre.exec();
}

} // namespace tolv
