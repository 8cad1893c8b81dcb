/*
 * Implements three guide dialogs. TfrmConsultaGuiasTotal lists the guides of one query type on an
 * Empresa tab and, for a single selected guide, that guide's workers on a Trabalhador tab, with
 * locate, delete and print actions. The barcode in the hidden GCodigo column ties a grid row to
 * m_guias, to the worker query and to deletion. TfrmSelecaoConsultaGuias reuses that dialog as a
 * picker with only the Empresa tab; LocalizarGuia opens it when a PIS appears in several guides.
 * TfrmSelecaoGuias asks which guides to query and opens the list modally. Printing goes through
 * the shared callbacks of ImpressaoGuiasPadrao.
 */
#include "frm_consulta_guias.h"
#include "operation_runner.h"

#include "core/codigos.h"
#include "core/db_utils.h"
#include "core/formatos.h"
#include "core/utilitarios.h"
#include "cursor_ocupado.h"
#include "movement/arvore.h"
#include "movement/exclusao_guias.h"
#include "pedir_criterio.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>

namespace tolv {

namespace {

// Guide list columns.
enum { GSituacao, GInscricao, GRazao, GVencimento, GValor, GCodigo, GTipo, GColunas };
// Worker list columns.
enum { TPis, TNome, TAdmissao, TCategoria, TValor, TCodigo, TColunas };

// Prepended to every code that mensagem shows, and handed to the deletion operation.
const QString kPrefixo = QStringLiteral("GR");

// A read-only cell: selectable and enabled, but without ItemIsEditable.
QTableWidgetItem *Celula(const QString &texto)
{
    auto *item = new QTableWidgetItem(texto);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}

// Type 1 inscriptions are shown with the CNPJ mask; any other type is shown as plain digits.
QString TextoInscricaoLista(int tipo, qint64 inscricao)
{
    return tipo == 1 ? MascararCnpj(QString::number(inscricao)) : QString::number(inscricao);
}

// Each grid selects whole rows, allows multi-row selection, never edits and hides row numbers;
// header clicks stay enabled because both grids sort from them.
QTableWidget *Grade(QWidget *pai, const QString &nome, const QStringList &titulos)
{
    auto *g = new QTableWidget(0, int(titulos.size()), pai);
    g->setObjectName(nome);
    g->setHorizontalHeaderLabels(titulos);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::ExtendedSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setSectionsClickable(true);
    return g;
}

void NotificarFaltaImpressao()
{
    TUtilitarios::Instancia().MostrarMensagem(QString(), TipoMensagem::Informacao, {Botao::Ok}, {}, Botao::Ok,
                                              QStringLiteral("A impressão de guias não está disponível nesta versão."));
}

} // namespace

// A function-local static, so every caller shares one instance; by default both callbacks only
// show the "not available" notice.
ImpressaoGuias &ImpressaoGuiasPadrao()
{
    static ImpressaoGuias impressao{
        [](const TListaDadoEmpresa &, const QString &) { NotificarFaltaImpressao(); },
        [](const QString &, const QStringList &, const QString &) { NotificarFaltaImpressao(); },
    };
    return impressao;
}

TfrmConsultaGuiasTotal::TfrmConsultaGuiasTotal(TipoConsultaGuia tipo, TArvore &arvore, QWidget *parent)
    : QDialog(parent), m_tipo(tipo), m_arvore(arvore)
{
    setObjectName(QStringLiteral("frmConsultaGuiasTotal"));
    QString titulo = QStringLiteral("Consulta de Guias");
    // Processadas and Informativas get a title suffix; Todas keeps the plain title.
    if (tipo == TipoConsultaGuia::Processadas)
        titulo += QStringLiteral(" - Guias Processadas ");
    else if (tipo == TipoConsultaGuia::Informativas)
        titulo += QStringLiteral(" - Guias Validadas ");
    setWindowTitle(titulo);

    abas = new QTabWidget(this);
    abas->setObjectName(QStringLiteral("pgcGuias"));

    auto *abaEmpresa = new QWidget;
    sgEmpresa = Grade(abaEmpresa, QStringLiteral("sgEmpresa"),
                      {QString(), QStringLiteral("Inscrição"), QStringLiteral("Razão Social"), QStringLiteral("Vencimento"),
                       QStringLiteral("Valor"), QString(), QString()});
    sgEmpresa->setColumnWidth(GSituacao, 17);
    sgEmpresa->setColumnWidth(GInscricao, 120);
    sgEmpresa->setColumnWidth(GRazao, 260);
    sgEmpresa->setColumnWidth(GVencimento, 80);
    sgEmpresa->setColumnWidth(GValor, 90);
    // The hidden columns hold the barcode and the inscription type, which lookups, deletion and
    // printing read back from the grid.
    sgEmpresa->setColumnHidden(GCodigo, true);
    sgEmpresa->setColumnHidden(GTipo, true);
    sgEmpresa->setMouseTracking(true);
    chkSelecionarTodas = new QCheckBox(QStringLiteral("&Selecionar Todas"), abaEmpresa);
    chkSelecionarTodas->setObjectName(QStringLiteral("chkSelecionarTodas"));
    auto *le = new QVBoxLayout(abaEmpresa);
    le->addWidget(sgEmpresa);
    le->addWidget(chkSelecionarTodas);
    abas->addTab(abaEmpresa, QStringLiteral("Empresa"));

    auto *abaTrabalhador = new QWidget;
    auto *grupo = new QGroupBox(QStringLiteral(" Dados da Empresa "), abaTrabalhador);
    edtInscricao = new QLineEdit(grupo);
    edtInscricao->setObjectName(QStringLiteral("edtInscricao"));
    // Read-only header of the guide whose workers are listed below it.
    edtInscricao->setReadOnly(true);
    edtRazaoSocial = new QLineEdit(grupo);
    edtRazaoSocial->setObjectName(QStringLiteral("edtRazaoSocial"));
    edtRazaoSocial->setReadOnly(true);
    auto *lg = new QHBoxLayout(grupo);
    lg->addWidget(new QLabel(QStringLiteral("Inscrição"), grupo));
    lg->addWidget(edtInscricao);
    lg->addWidget(new QLabel(QStringLiteral("Razão Social"), grupo));
    lg->addWidget(edtRazaoSocial, 1);
    sgTrabalhador = Grade(abaTrabalhador, QStringLiteral("sgTrabalhador"),
                          {QStringLiteral("PIS/PASEP"), QStringLiteral("Nome"), QStringLiteral("Admissão"), QString(),
                           QStringLiteral("Valor"), QString()});
    sgTrabalhador->setColumnWidth(TPis, 120);
    sgTrabalhador->setColumnWidth(TNome, 240);
    sgTrabalhador->setColumnWidth(TAdmissao, 100);
    sgTrabalhador->setColumnWidth(TValor, 106);
    sgTrabalhador->setColumnHidden(TCategoria, true);
    sgTrabalhador->setColumnHidden(TCodigo, true);
    chkSelecionarTodos = new QCheckBox(QStringLiteral("&Selecionar Todos"), abaTrabalhador);
    chkSelecionarTodos->setObjectName(QStringLiteral("chkSelecionarTodos"));
    auto *lt = new QVBoxLayout(abaTrabalhador);
    lt->addWidget(grupo);
    lt->addWidget(sgTrabalhador);
    lt->addWidget(chkSelecionarTodos);
    abas->addTab(abaTrabalhador, QStringLiteral("Trabalhador"));

    const auto botao = [this](const QString &nome, const QString &texto) {
        auto *b = new QPushButton(texto, this);
        b->setObjectName(nome);
        // Turns off auto-default, so Enter does not press whichever of these buttons has the
        // focus.
        b->setAutoDefault(false);
        return b;
    };
    btnLocalizar = botao(QStringLiteral("btnLocalizar"), QStringLiteral("&Localizar"));
    btnExcluir = botao(QStringLiteral("btnExcluir"), QStringLiteral("Excl&uir"));
    btnImprimir = botao(QStringLiteral("btnImprimir"), QStringLiteral("&Imprimir"));
    btnFechar = botao(QStringLiteral("btnFechar"), QStringLiteral("&Fechar"));
    auto *lb = new QHBoxLayout;
    lb->addStretch();
    for (QPushButton *b : {btnLocalizar, btnExcluir, btnImprimir, btnFechar})
        lb->addWidget(b);
    auto *principal = new QVBoxLayout(this);
    principal->addWidget(abas);
    principal->addLayout(lb);
    resize(720, 460);

    connect(abas, &QTabWidget::currentChanged, this, &TfrmConsultaGuiasTotal::aoMudarAba);
    connect(btnLocalizar, &QPushButton::clicked, this, &TfrmConsultaGuiasTotal::LocalizarClick);
    connect(btnExcluir, &QPushButton::clicked, this, &TfrmConsultaGuiasTotal::ExcluirClick);
    connect(btnImprimir, &QPushButton::clicked, this, &TfrmConsultaGuiasTotal::ImprimirClick);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    // the boxes answer the user's own click only
    connect(chkSelecionarTodas, &QCheckBox::clicked, this, [this](bool v) { selecionarTodas(sgEmpresa, v); });
    connect(chkSelecionarTodos, &QCheckBox::clicked, this, [this](bool v) { selecionarTodas(sgTrabalhador, v); });
    // Keeps each "select all" box in step with its grid: checked only when every row is selected.
    connect(sgEmpresa, &QTableWidget::itemSelectionChanged, this,
            [this] { atualizarCaixa(sgEmpresa, chkSelecionarTodas); });
    connect(sgTrabalhador, &QTableWidget::itemSelectionChanged, this,
            [this] { atualizarCaixa(sgTrabalhador, chkSelecionarTodos); });
    // A double-click tries to open the worker tab; aoMudarAba still enforces its single-selection
    // rule.
    connect(sgEmpresa, &QTableWidget::cellDoubleClicked, this, [this] { abas->setCurrentIndex(1); });
    connect(sgEmpresa->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int coluna) { ordenarGuias(coluna, true); });
    // Worker sorting happens in the table itself; the ORDER string is kept only for printing.
    // Clicking Nome twice gives "NO_EMPREGADO ASC" and then "NO_EMPREGADO DESC", and a different
    // column starts again at ascending. Valor keeps the previous string but still sorts the table.
    connect(sgTrabalhador->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int coluna) {
        m_descTrabalhadores = coluna == m_colunaTrabalhadores ? !m_descTrabalhadores : false;
        m_colunaTrabalhadores = coluna;
        const QString direcao = m_descTrabalhadores ? QStringLiteral("DESC") : QStringLiteral("ASC");
        if (coluna == TPis)
            m_ordemTrabalhadores = QStringLiteral("NU_PIS_GUIA ") + direcao;
        else if (coluna == TNome)
            m_ordemTrabalhadores = QStringLiteral("NO_EMPREGADO ") + direcao;
        else if (coluna == TAdmissao)
            m_ordemTrabalhadores = QStringLiteral("DT_ADMISSAO_GUIA ") + direcao;
        sgTrabalhador->sortItems(coluna, m_descTrabalhadores ? Qt::DescendingOrder : Qt::AscendingOrder);
    });
    // Both filters route key presses to eventFilter, which hides tooltips and swallows Alt.
    sgEmpresa->installEventFilter(this);
    installEventFilter(this);
    abas->setCurrentIndex(0);
    // With no rows yet, this disables the tabs and every action button except Fechar.
    atualizarBotoes();
}

// The dialog has no connection of its own; it uses the tree's connection.
TDBUtils &TfrmConsultaGuiasTotal::banco() const { return *m_arvore.Banco(); }

void TfrmConsultaGuiasTotal::mensagem(const QString &codigo, int tipo)
{
    // Shows the normal cursor while the message is up, even inside a busy section.
    CursorLivre livre;
    TUtilitarios::Instancia().MostrarMensagem(kPrefixo + codigo, TipoMensagem(tipo), {Botao::Ok});
}

// Returns the number of guides loaded. It returns 0 both on a database error, after showing the
// error message, and on an empty result; pis is passed to ListarGuias as given.
int TfrmConsultaGuiasTotal::CarregarGuias(TipoConsultaGuia tipo, qint64 pis)
{
    m_tipo = tipo;
    const auto guias = ListarGuias(banco(), tipo, pis);
    if (!guias) {
        mensagem(codigos::ErroBanco, int(TipoMensagem::Erro));
        return 0;
    }
    m_guias = *guias;
    // Rows are cleared before the empty check, so an empty result leaves an empty grid that
    // atualizarBotoes then locks.
    sgEmpresa->setRowCount(0);
    if (m_guias.empty()) {
        atualizarBotoes();
        return 0;
    }
    // first load: by inscription type and inscription; later ones keep the sort
    ordenarGuias(m_colunaGuias < 0 ? GInscricao : m_colunaGuias, false);
    // The Razão column is 16 pixels narrower once there are 15 or more rows.
    sgEmpresa->setColumnWidth(GRazao, m_guias.size() >= 15 ? 244 : 260);
    sgEmpresa->clearSelection();
    sgEmpresa->selectRow(0);
    sgEmpresa->setCurrentCell(0, GInscricao);
    atualizarBotoes();
    return int(m_guias.size());
}

// Sorts m_guias and rebuilds the grid; the situation column and the hidden columns are ignored.
// Only header clicks pass alternar true: clicking Valor gives ascending, clicking it again gives
// descending, and then clicking Razão goes back to ascending. Reloads pass false and keep the
// current direction.
void TfrmConsultaGuiasTotal::ordenarGuias(int coluna, bool alternar)
{
    if (coluna == GSituacao || coluna >= GCodigo)
        return;
    if (alternar) {
        m_descGuias = coluna == m_colunaGuias ? !m_descGuias : false;
    }
    m_colunaGuias = coluna;
    const bool desc = m_descGuias;
    const auto menor = [coluna](const GuiaConsultada &a, const GuiaConsultada &b) {
        switch (coluna) {
        case GRazao: return a.RazaoSocial < b.RazaoSocial;
        case GVencimento: return a.DataRecolhimento < b.DataRecolhimento;
        case GValor: return a.ValorTotal < b.ValorTotal;
        // GInscricao and the fallback sort by type first, then number, so every type-1 row comes
        // before every type-2 row.
        default: return std::pair(a.TipoInscricao, a.Inscricao) < std::pair(b.TipoInscricao, b.Inscricao);
        }
    };
    // A stable sort keeps the previous order among equal keys, and descending swaps the arguments
    // instead of negating them, which keeps a strict weak ordering.
    std::stable_sort(m_guias.begin(), m_guias.end(),
                     [&](const GuiaConsultada &a, const GuiaConsultada &b) { return desc ? menor(b, a) : menor(a, b); });
    const QString direcao = desc ? QStringLiteral("DESC") : QStringLiteral("ASC");
    // Only inscription and Razão update the print order; Vencimento and Valor leave the previous
    // string.
    if (coluna == GInscricao)
        m_ordemGuias = QStringLiteral("NU_INSCRICAO_GUIA ") + direcao;
    else if (coluna == GRazao)
        m_ordemGuias = QStringLiteral("NO_RAZAO_SOCIAL ") + direcao;
    // The current barcode is captured before the refill so that a header sort can reselect the
    // same guide; on a load, CarregarGuias selects row 0 itself.
    const QString atual = CodigoAtual();
    preencherGuias();
    if (alternar && !atual.isEmpty())
        localizarNaColuna(sgEmpresa, GCodigo, atual, true);
}

void TfrmConsultaGuiasTotal::preencherGuias()
{
    // Selection signals are blocked while filling, so the box handler does not run for each row.
    const QSignalBlocker bloqueio(sgEmpresa);
    sgEmpresa->setRowCount(int(m_guias.size()));
    for (int i = 0; i < int(m_guias.size()); ++i) {
        const GuiaConsultada &g = m_guias[size_t(i)];
        auto *situacao = Celula(g.Processada() ? QStringLiteral("S") : QStringLiteral("N"));
        situacao->setToolTip(g.Processada() ? QStringLiteral("Guia Processada") : QStringLiteral("Guia Validada"));
        situacao->setIcon(style()->standardIcon(g.Processada() ? QStyle::SP_DialogApplyButton : QStyle::SP_FileIcon));
        sgEmpresa->setItem(i, GSituacao, situacao);
        sgEmpresa->setItem(i, GInscricao, Celula(TextoInscricaoLista(g.TipoInscricao, g.Inscricao)));
        sgEmpresa->setItem(i, GRazao, Celula(g.RazaoSocial));
        sgEmpresa->setItem(i, GVencimento, Celula(DataParaTexto(g.DataRecolhimento)));
        auto *valor = Celula(FormatarMoeda(g.ValorTotal));
        valor->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        sgEmpresa->setItem(i, GValor, valor);
        sgEmpresa->setItem(i, GCodigo, Celula(g.CodigoBarras));
        sgEmpresa->setItem(i, GTipo, Celula(QString::number(g.TipoInscricao)));
    }
}

// The barcode of the current row, or empty when there is no current row or no cell.
QString TfrmConsultaGuiasTotal::CodigoAtual() const
{
    const int r = sgEmpresa->currentRow();
    if (r < 0 || !sgEmpresa->item(r, GCodigo))
        return {};
    return sgEmpresa->item(r, GCodigo)->text();
}

// The indices of fully selected rows, sorted ascending because selectedRows gives no order.
QList<int> TfrmConsultaGuiasTotal::linhasSelecionadas(QTableWidget *grade) const
{
    QList<int> linhas;
    for (const QModelIndex &i : grade->selectionModel()->selectedRows())
        linhas << i.row();
    std::sort(linhas.begin(), linhas.end());
    return linhas;
}

void TfrmConsultaGuiasTotal::atualizarCaixa(QTableWidget *grade, QCheckBox *caixa)
{
    // For example, 3 rows with all 3 selected gives checked, and an empty grid is always
    // unchecked.
    caixa->setChecked(grade->rowCount() > 0 && linhasSelecionadas(grade).size() == grade->rowCount());
}

// Unchecking keeps row 0 selected rather than leaving nothing selected.
void TfrmConsultaGuiasTotal::selecionarTodas(QTableWidget *grade, bool todas)
{
    if (todas) {
        grade->selectAll();
    } else if (grade->rowCount() > 0) {
        grade->clearSelection();
        grade->selectRow(0);
    }
}

void TfrmConsultaGuiasTotal::atualizarBotoes()
{
    const bool empresa = abas->currentIndex() == 0;
    const bool vazia = sgEmpresa->rowCount() == 0;
    // The "oculto" property, set by the picker subclass, keeps its hidden buttons disabled
    // whatever the list holds; Excluir also needs the Empresa tab.
    btnExcluir->setEnabled(empresa && !vazia && !btnExcluir->property("oculto").toBool());
    btnImprimir->setEnabled(!vazia);
    btnLocalizar->setEnabled(!vazia && !btnLocalizar->property("oculto").toBool());
    abas->setEnabled(!vazia);
    if (vazia)
        chkSelecionarTodas->setChecked(false);
}

void TfrmConsultaGuiasTotal::aoMudarAba(int indice)
{
    // Forcing tab 0 back below fires currentChanged again; this flag makes that nested call do
    // nothing.
    if (m_mudandoAba)
        return;
    CursorOcupado ocupado;
    QToolTip::hideText();
    if (indice == 1) {
        // The worker tab needs exactly one selected guide; otherwise the tab snaps back to Empresa
        // and an information message is shown.
        if (sgEmpresa->rowCount() == 0 || linhasSelecionadas(sgEmpresa).size() != 1) {
            m_mudandoAba = true;
            abas->setCurrentIndex(0);
            m_mudandoAba = false;
            mensagem(QStringLiteral("0229"), int(TipoMensagem::Informacao));
            atualizarCaixa(sgEmpresa, chkSelecionarTodas);
        } else {
            const int r = linhasSelecionadas(sgEmpresa).front();
            // Makes the selected row current, so that CodigoAtual and CarregarTrabalhadores read
            // that row.
            if (sgEmpresa->currentRow() != r)
                sgEmpresa->setCurrentCell(r, GInscricao);
            // Workers are queried again only when the guide differs from the one last loaded.
            if (CodigoAtual() != m_ultimaGuia)
                CarregarTrabalhadores();
            atualizarCaixa(sgTrabalhador, chkSelecionarTodos);
        }
    }
    m_abaAnterior = abas->currentIndex();
    atualizarBotoes();
}

// Returns the number of workers loaded for the current guide. On a database error the grid stays
// empty and m_ultimaGuia is left as it was, so the next visit to the tab queries again.
int TfrmConsultaGuiasTotal::CarregarTrabalhadores()
{
    const QString codigo = CodigoAtual();
    const auto linhas = ListarTrabalhadoresGuia(banco(), codigo);
    const QSignalBlocker bloqueio(sgTrabalhador);
    // Sorting is turned off before filling, so rows stay at the indices they are written to.
    sgTrabalhador->setSortingEnabled(false);
    sgTrabalhador->setRowCount(0);
    if (!linhas) {
        mensagem(codigos::ErroBanco, int(TipoMensagem::Erro));
        return 0;
    }
    sgTrabalhador->setRowCount(int(linhas->size()));
    for (int i = 0; i < int(linhas->size()); ++i) {
        const TrabalhadorGuia &t = (*linhas)[size_t(i)];
        sgTrabalhador->setItem(i, TPis, Celula(MascararPis(QString::number(t.Pis))));
        sgTrabalhador->setItem(i, TNome, Celula(t.Nome));
        sgTrabalhador->setItem(i, TAdmissao, Celula(DataParaTexto(t.Admissao)));
        sgTrabalhador->setItem(i, TCategoria, Celula(QString::number(t.Categoria)));
        auto *valor = Celula(FormatarMoeda(t.ValorTotal));
        valor->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        sgTrabalhador->setItem(i, TValor, valor);
        sgTrabalhador->setItem(i, TCodigo, Celula(t.CodigoBarras));
    }
    // The name column is narrower once there are 10 or more workers.
    sgTrabalhador->setColumnWidth(TNome, linhas->size() >= 10 ? 224 : 240);
    const int r = sgEmpresa->currentRow();
    // The header fields copy the shown text of the current guide row.
    edtInscricao->setText(sgEmpresa->item(r, GInscricao)->text());
    edtRazaoSocial->setText(sgEmpresa->item(r, GRazao)->text());
    if (!linhas->empty()) {
        sgTrabalhador->selectRow(0);
        sgTrabalhador->setCurrentCell(0, TPis);
    }
    m_ultimaGuia = codigo;
    return int(linhas->size());
}

// Selects only the first row whose cell is equal to the value (exato) or contains it
// case-insensitively. A barcode match on the guide grid puts the current cell on Inscrição,
// because the barcode column is hidden.
bool TfrmConsultaGuiasTotal::localizarNaColuna(QTableWidget *grade, int coluna, const QString &valor, bool exato)
{
    for (int r = 0; r < grade->rowCount(); ++r) {
        const QString texto = grade->item(r, coluna) ? grade->item(r, coluna)->text() : QString();
        if (exato ? texto == valor : texto.contains(valor, Qt::CaseInsensitive)) {
            grade->clearSelection();
            grade->selectRow(r);
            grade->setCurrentCell(r, coluna == GCodigo && grade == sgEmpresa ? GInscricao : coluna);
            return true;
        }
    }
    return false;
}

// aoMudarAba can refuse the tab switch, so the tab index is checked again before the PIS search.
bool TfrmConsultaGuiasTotal::irParaGuia(const QString &codigo, qint64 pis)
{
    if (!localizarNaColuna(sgEmpresa, GCodigo, codigo, true))
        return false;
    abas->setCurrentIndex(1);
    if (abas->currentIndex() != 1)
        return false;
    return localizarNaColuna(sgTrabalhador, TPis, MascararPis(QString::number(pis)), true);
}

// Searches that run on the grid depend on the current tab. INSCRICAO first tries the value padded
// to 14 digits with the CNPJ mask, for example "123" becomes "00000000000123" masked, and then the
// raw text for rows without the mask. RAZAO and NOME match substrings, and an empty value never
// matches. A PIS/PASEP search from the Empresa tab queries the database across guides instead.
bool TfrmConsultaGuiasTotal::LocalizarGuia(const QString &chave, const QString &valor)
{
    bool achou = false;
    const bool trabalhador = abas->currentIndex() == 1;
    if (chave == QLatin1String("INSCRICAO") && !trabalhador) {
        achou = localizarNaColuna(sgEmpresa, GInscricao, AplicarMascara(CompletarZeros(valor, 14), QStringLiteral("CNPJ")), true)
            || localizarNaColuna(sgEmpresa, GInscricao, valor, true);
    } else if (chave == QLatin1String("RAZAO") && !trabalhador) {
        achou = !valor.isEmpty() && localizarNaColuna(sgEmpresa, GRazao, valor, false);
    } else if (chave == QLatin1String("PIS/PASEP") && trabalhador) {
        const auto pis = PisDigitado(valor);
        achou = pis && localizarNaColuna(sgTrabalhador, TPis, MascararPis(QString::number(*pis)), true);
    } else if (chave == QLatin1String("NOME") && trabalhador) {
        achou = !valor.isEmpty() && localizarNaColuna(sgTrabalhador, TNome, valor, false);
    } else if (chave == QLatin1String("PIS/PASEP")) {
        // the typed PIS reaches the query as a number, or not at all
        const auto pis = PisDigitado(valor);
        // nullopt covers both an unusable PIS and a failed query; both end in the "not found"
        // message.
        const auto linhas = pis ? LocalizarLinhasPis(banco(), m_tipo, *pis) : std::nullopt;
        if (linhas && !linhas->empty()) {
            const QString primeiro = linhas->front().CodigoBarras;
            // If every matching row carries the same barcode the search goes straight to that
            // guide; otherwise the picker lists the guides found for this PIS.
            const bool umaGuia = std::all_of(linhas->begin(), linhas->end(),
                                             [&](const TrabalhadorGuia &t) { return t.CodigoBarras == primeiro; });
            QString codigo = primeiro;
            if (!umaGuia) {
                codigo.clear();
                TfrmSelecaoConsultaGuias selecao(m_tipo, m_arvore, this);
                if (selecao.CarregarGuias(m_tipo, *pis) > 0) {
                    // The normal cursor is shown while the modal picker is open.
                    CursorLivre livre;
                    selecao.exec();
                    codigo = selecao.CodigoEscolhido();
                }
            }
            achou = !codigo.isEmpty() && irParaGuia(codigo, *pis);
        }
    }
    // One shared message covers every failure path, including a picker closed without a choice and
    // a key that does not fit the current tab.
    if (!achou)
        mensagem(QStringLiteral("0092"), int(TipoMensagem::Informacao));
    return achou;
}

void TfrmConsultaGuiasTotal::LocalizarClick()
{
    // The criterion reads "KEY-value" and is split at its first dash, so "RAZAO-ALFA-BETA" gives
    // key "RAZAO" and value "ALFA-BETA". Without a dash the whole text becomes the key and the
    // value is empty.
    const QString criterio = abas->currentIndex() == 0 ? PedirCriterioEmpresa(3, this) : PedirCriterioTrabalhador(this);
    if (criterio.isEmpty())
        return;
    const int traco = int(criterio.indexOf(QLatin1Char('-')));
    LocalizarGuia(criterio.left(traco), traco < 0 ? QString() : criterio.mid(traco + 1));
}

void TfrmConsultaGuiasTotal::ExcluirClick()
{
    const QList<int> linhas = linhasSelecionadas(sgEmpresa);
    if (linhas.isEmpty() || abas->currentIndex() != 0)
        return;
    std::vector<GuiaParaExcluir> guias;
    // Each guide to delete is rebuilt from the grid: the barcode and type from the hidden columns,
    // and the inscription with its mask stripped.
    for (int r : linhas)
        guias.push_back({sgEmpresa->item(r, GCodigo)->text(), sgEmpresa->item(r, GTipo)->text().toInt(),
                         ExtrairDigitos(sgEmpresa->item(r, GInscricao)->text()).toLongLong()});
    OperacaoExclusaoGuias exclusao(m_arvore, std::move(guias), kPrefixo);
    const Outcome<ResultadoExclusaoGuias> o = RunOperation(exclusao, this, m_arvore.Banco());
    // When the operation did not run, nothing changes.
    if (!o.Ran())
        return;
    CursorOcupado ocupado;
    const ResultadoExclusaoGuias &r = *o.result;
    if (!r.Ok) {
        // nothing was deleted: the list keeps its rows
        mensagem(r.Codigo, int(TipoMensagem::Erro));
        return;
    }
    // The cached worker list is invalidated before the reload. A single deletion then reselects
    // the same position, clamped: deleting row 4 of 5 leaves 4 rows, and min(4, 3) selects row 3.
    m_ultimaGuia.clear();
    sgTrabalhador->setRowCount(0);
    CarregarGuias(m_tipo);
    if (linhas.size() == 1 && sgEmpresa->rowCount() > 0) {
        const int posicao = std::min(linhas.front(), sgEmpresa->rowCount() - 1);
        sgEmpresa->clearSelection();
        sgEmpresa->selectRow(posicao);
        sgEmpresa->setCurrentCell(posicao, GInscricao);
    }
    atualizarBotoes();
}

void TfrmConsultaGuiasTotal::ImprimirClick()
{
    // Every control is disabled while printing. Fechar is turned back on explicitly, because
    // atualizarBotoes does not manage it.
    abas->setEnabled(false);
    for (QPushButton *b : {btnLocalizar, btnExcluir, btnImprimir, btnFechar})
        b->setEnabled(false);
    {
        CursorOcupado ocupado;
        if (abas->currentIndex() == 0) {
            ImprimirEmpresa();
        } else if (sgEmpresa->currentRow() >= 0) {
            const QString codigo = CodigoAtual();
            QStringList chaves;
            if (!chkSelecionarTodos->isChecked()) {
                for (int r : linhasSelecionadas(sgTrabalhador)) {
                    const Date admissao = Date::fromQDate(
                        QDate::fromString(sgTrabalhador->item(r, TAdmissao)->text(), QStringLiteral("dd/MM/yyyy")));
                    chaves << ExtrairDigitos(sgTrabalhador->item(r, TPis)->text()).leftJustified(11, QLatin1Char(' '))
                            + admissao.toQDate().toString(Qt::ISODate) + sgTrabalhador->item(r, TCategoria)->text();
                }
            }
            // Nothing is printed when the box is unchecked and no worker row is selected.
            if (chkSelecionarTodos->isChecked() || !chaves.isEmpty()) {
                CursorLivre livre;
                ImpressaoGuiasPadrao().ImprimirComprovantes(codigo, chaves, m_ordemTrabalhadores);
            }
        }
    }
    btnFechar->setEnabled(true);
    atualizarBotoes();
}

// For each selected guide this collects the barcode, its total from m_guias (a default Money when
// absent) and its worker count from a query (0 on failure), which means one query per guide.
void TfrmConsultaGuiasTotal::ImprimirEmpresa()
{
    TListaDadoEmpresa lista;
    for (int r : linhasSelecionadas(sgEmpresa)) {
        const QString codigo = sgEmpresa->item(r, GCodigo)->text();
        const auto it = std::find_if(m_guias.begin(), m_guias.end(),
                                     [&](const GuiaConsultada &g) { return g.CodigoBarras == codigo; });
        const auto trabalhadores = ListarTrabalhadoresGuia(banco(), codigo);
        lista.append({codigo, it == m_guias.end() ? Money() : it->ValorTotal,
                      trabalhadores ? int(trabalhadores->size()) : 0});
    }
    if (lista.isEmpty())
        return;
    CursorLivre livre;
    ImpressaoGuiasPadrao().ImprimirGuias(lista, m_ordemGuias);
}

bool TfrmConsultaGuiasTotal::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress) {
        // Any key press hides a visible tooltip, and Alt never reaches the grid or the dialog.
        QToolTip::hideText();
        if (static_cast<QKeyEvent *>(evento)->key() == Qt::Key_Alt)
            return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

// ---------------------------------------------------------------------------

TfrmSelecaoConsultaGuias::TfrmSelecaoConsultaGuias(TipoConsultaGuia tipo, TArvore &arvore, QWidget *parent)
    : TfrmConsultaGuiasTotal(tipo, arvore, parent)
{
    setObjectName(QStringLiteral("frmSelecaoConsultaGuias"));
    setWindowTitle(QStringLiteral("Seleção de Consulta de Guias"));
    // The picker hides the worker tab and the Localizar/Excluir buttons. It marks those buttons
    // "oculto" so atualizarBotoes never enables them again, and it allows only one row to be
    // selected.
    abas->setTabVisible(1, false);
    for (QPushButton *b : {btnLocalizar, btnExcluir}) {
        b->setProperty("oculto", true);
        b->hide();
        b->setEnabled(false);
    }
    btnImprimir->setText(QStringLiteral("&Selecionar"));
    sgEmpresa->setSelectionMode(QAbstractItemView::SingleSelection);
    // Replaces the base double-click, which opens the worker tab, with choosing the guide.
    disconnect(sgEmpresa, &QTableWidget::cellDoubleClicked, nullptr, nullptr);
    connect(sgEmpresa, &QTableWidget::cellDoubleClicked, this, [this] { ImprimirEmpresa(); });
}

void TfrmSelecaoConsultaGuias::ImprimirEmpresa()
{
    m_escolhido = CodigoAtual();
    accept();
}

// Whichever way the dialog closes, a barcode that was not chosen yet is taken from the current
// row.
void TfrmSelecaoConsultaGuias::done(int r)
{
    if (m_escolhido.isEmpty())
        m_escolhido = CodigoAtual();
    TfrmConsultaGuiasTotal::done(r);
}

// ---------------------------------------------------------------------------

TfrmSelecaoGuias::TfrmSelecaoGuias(TArvore &arvore, QWidget *parent) : QDialog(parent), m_arvore(arvore)
{
    setObjectName(QStringLiteral("frmSelecaoGuias"));
    setWindowTitle(QStringLiteral("Filtro de Pesquisa de Guia"));
    auto *grupo = new QGroupBox(QStringLiteral("Seleção por:"), this);
    rbProcessadas = new QRadioButton(QStringLiteral("Guias Processadas na ORBEL"), grupo);
    rbProcessadas->setObjectName(QStringLiteral("rbProcessadas"));
    rbInformativas = new QRadioButton(QStringLiteral("Guias de Recolhimento para pagamento"), grupo);
    rbInformativas->setObjectName(QStringLiteral("rbInformativas"));
    rbTodas = new QRadioButton(QStringLiteral("Todas Guias"), grupo);
    rbTodas->setObjectName(QStringLiteral("rbTodas"));
    // "Todas" is preselected.
    rbTodas->setChecked(true);
    auto *lg = new QVBoxLayout(grupo);
    lg->addWidget(rbProcessadas);
    lg->addWidget(rbInformativas);
    lg->addWidget(rbTodas);
    btnConsultar = new QPushButton(QStringLiteral("&Consultar"), this);
    btnConsultar->setObjectName(QStringLiteral("btnConsultar"));
    btnConsultar->setDefault(true);
    btnFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    auto *lb = new QHBoxLayout;
    lb->addStretch();
    lb->addWidget(btnConsultar);
    lb->addWidget(btnFechar);
    auto *l = new QVBoxLayout(this);
    l->addWidget(grupo);
    l->addLayout(lb);
    connect(btnConsultar, &QPushButton::clicked, this, &TfrmSelecaoGuias::ConsultarClick);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmSelecaoGuias::ConsultarClick()
{
    // The query type comes from the checked radio button, with Todas as the fallback.
    const TipoConsultaGuia tipo = rbProcessadas->isChecked()    ? TipoConsultaGuia::Processadas
                                  : rbInformativas->isChecked() ? TipoConsultaGuia::Informativas
                                                                : TipoConsultaGuia::Todas;
    const QList<QWidget *> controles{rbProcessadas, rbInformativas, rbTodas, btnConsultar, btnFechar};
    for (QWidget *w : controles)
        w->setEnabled(false);
    {
        // The busy cursor is held in a unique_ptr so that it can be released before the modal list
        // or the message opens, not at the end of the scope.
        auto ocupado = std::make_unique<CursorOcupado>();
        TfrmConsultaGuiasTotal consulta(tipo, m_arvore, this);
        if (consulta.CarregarGuias(tipo, 0) > 0) {
            ocupado.reset();
            consulta.exec();
        } else {
            ocupado.reset();
            // Shown when nothing was loaded, which includes a database error whose own message
            // CarregarGuias has already shown.
            TUtilitarios::Instancia().MostrarMensagem(QStringLiteral("GR0087"), TipoMensagem::Informacao, {Botao::Ok});
        }
    }
    // The controls come back only after the nested list dialog has closed and been destroyed.
    for (QWidget *w : controles)
        w->setEnabled(true);
}

} // namespace tolv
