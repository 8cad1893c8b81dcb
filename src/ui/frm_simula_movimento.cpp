/*
 * Shows a simulation result as two sortable grids on tabs, plus a detail window for one link at a
 * time. The employer grid is filled once from the result's Empresas. Each switch to the worker tab
 * refills the worker grid from Trabalhadores, keeping only entries whose inscription type and
 * number match the current employer row. Each worker row stores its index into Trabalhadores, so
 * sorting never loses the link. "Detalhes" (or a double-click on a worker) passes the keys in
 * on-screen order to TfrmDetalhesRecolEmp. That window recomputes one link with CalcularVinculo
 * and fills labels it finds by object name.
 */
#include "frm_simula_movimento.h"

#include "core/configuracao.h"
#include "core/formatos.h"
#include "core/utilitarios.h"
#include "cursor_ocupado.h"
#include "disposicao.h"
#include "registration/vinculo.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tolv {

namespace {

// Sorts by the key it holds in Qt::UserRole (a number or a text), not by what it shows.
class ItemOrdenavel : public QTableWidgetItem {
public:
    // The key stored under Qt::UserRole drives sorting; the visible text is only for display.
    ItemOrdenavel(const QString &texto, const QVariant &chave) : QTableWidgetItem(texto)
    {
        setData(Qt::UserRole, chave);
        setFlags(flags() & ~Qt::ItemIsEditable);
    }
    bool operator<(const QTableWidgetItem &outro) const override
    {
        const QVariant a = data(Qt::UserRole), b = outro.data(Qt::UserRole);
        // Only the left item's key type picks the comparison, so each column must get keys of one
        // kind. Inscriptions, dates (serials), PIS and amounts (centavos) are numbers; names are
        // texts.
        if (a.typeId() == QMetaType::QString)
            return QString::localeAwareCompare(a.toString(), b.toString()) < 0;
        return a.toLongLong() < b.toLongLong();
    }
};

// An invalid date gives an empty cell instead of a formatted one.
QString Data(Date d) { return d.isRealDate() ? FormatarData(QStringLiteral("dd/mm/yyyy"), d) : QString(); }

// Type 1 is padded to 14 digits and masked with MascararCnpj; any other type is only padded to 12
// digits. For example, 123 with type 2 gives "000000000123".
QString Inscricao(int tipo, qint64 numero)
{
    return tipo == 1 ? MascararCnpj(CompletarZeros(QString::number(numero), 14))
                     : CompletarZeros(QString::number(numero), 12);
}

// Every grid is read-only, selects one whole row and sorts on a header click; callers switch
// sorting off while they fill it.
QTableWidget *NovaGrade(QWidget *parent, const char *nome, const QStringList &titulos)
{
    auto *g = new QTableWidget(0, titulos.size(), parent);
    g->setObjectName(QLatin1String(nome));
    g->setHorizontalHeaderLabels(titulos);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    g->setSortingEnabled(true);
    return g;
}

// Column of the worker grid that keeps the row's index in the result.
constexpr int kRoleIndice = Qt::UserRole + 1;

} // namespace

// ---------------------------------------------------------------------------
// Simulation window

TfrmSimulaMovimento::TfrmSimulaMovimento(QWidget *parent, ResultadoSimulacao resultado, TDBUtils *banco)
    : QDialog(parent), m_resultado(std::move(resultado)), m_banco(banco)
{
    setObjectName(QStringLiteral("frmSimulaMovimento"));
    setWindowTitle(kTituloSimulacao);
    resize(640, 420);

    m_abas = new QTabWidget(this);
    m_abas->setObjectName(QStringLiteral("pgcSimulacao"));
    auto *empresa = new QWidget(m_abas);
    empresa->setObjectName(QStringLiteral("tsEmpresa"));
    m_grdEmpresa = NovaGrade(empresa, "grdEmpresa",
                             {QStringLiteral("Inscrição"), QStringLiteral("Razão Social"),
                              QStringLiteral("Data Prevista Pgto"), QStringLiteral("Valor a Recolher"),
                              QStringLiteral("Tipo")});
    // The hidden column keeps the inscription type, which MostrarTrabalhadores reads back from the
    // item key.
    m_grdEmpresa->setColumnHidden(4, true);
    // The name column takes the spare width instead of the last column.
    m_grdEmpresa->horizontalHeader()->setStretchLastSection(false);
    m_grdEmpresa->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    (new QVBoxLayout(empresa))->addWidget(m_grdEmpresa);
    m_abas->addTab(empresa, QStringLiteral("Empresa"));

    auto *trabalhador = new QWidget(m_abas);
    trabalhador->setObjectName(QStringLiteral("tsTrabalhador"));
    m_lblInscricao = new QLabel(trabalhador);
    m_lblInscricao->setObjectName(QStringLiteral("lblInscricao"));
    m_lblRazaoSocial = new QLabel(trabalhador);
    m_lblRazaoSocial->setObjectName(QStringLiteral("lblRazaoSocial"));
    m_grdTrabalhador = NovaGrade(trabalhador, "grdTrabalhador",
                                 {QStringLiteral("PIS/PASEP"), QStringLiteral("Nome"), QStringLiteral("Admissão"),
                                  QStringLiteral("Valor")});
    m_grdTrabalhador->horizontalHeader()->setStretchLastSection(false);
    m_grdTrabalhador->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    auto *cab = new QFormLayout;
    cab->addRow(QStringLiteral("Inscrição:"), m_lblInscricao);
    cab->addRow(QStringLiteral("Razão Social:"), m_lblRazaoSocial);
    auto *lt = new QVBoxLayout(trabalhador);
    lt->addLayout(cab);
    lt->addWidget(m_grdTrabalhador, 1);
    m_abas->addTab(trabalhador, QStringLiteral("Trabalhador"));

    m_btnDetalhes = new QPushButton(QStringLiteral("&Detalhes"), this);
    m_btnDetalhes->setObjectName(QStringLiteral("btnDetalhes"));
    m_btnDetalhes->setAutoDefault(false);
    m_btnFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    m_btnFechar->setObjectName(QStringLiteral("btnFechar"));
    m_btnFechar->setAutoDefault(false);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(m_btnDetalhes);
    botoes->addWidget(m_btnFechar);
    auto *l = new QVBoxLayout(this);
    l->addWidget(m_abas, 1);
    l->addLayout(botoes);

    connect(m_btnFechar, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_btnDetalhes, &QPushButton::clicked, this, &TfrmSimulaMovimento::btnDetalhesClick);
    connect(m_abas, &QTabWidget::currentChanged, this, &TfrmSimulaMovimento::aoMudarAba);
    // Selecting the row first makes it current, so the tab change (through aoMudarAba) loads that
    // employer's workers.
    connect(m_grdEmpresa, &QTableWidget::cellDoubleClicked, this, [this](int linha, int) {
        m_grdEmpresa->selectRow(linha);
        m_abas->setCurrentIndex(1);
    });
    // A double-click also makes the clicked row current, which btnDetalhesClick uses as the start
    // position.
    connect(m_grdTrabalhador, &QTableWidget::cellDoubleClicked, this, [this] { btnDetalhesClick(); });

    preencherEmpresas();
    // The window opens on the employer tab; aoMudarAba shows the button again only on the worker
    // tab.
    m_btnDetalhes->setVisible(false);
}

void TfrmSimulaMovimento::preencherEmpresas()
{
    // With sorting on, every setItem could move a half-filled row, scattering one employer's cells
    // over several rows.
    m_grdEmpresa->setSortingEnabled(false);
    m_grdEmpresa->setRowCount(int(m_resultado.Empresas.size()));
    int linha = 0;
    for (const EmpresaSimulada &e : m_resultado.Empresas) {
        // The key is the raw number, so the column sorts numerically rather than by the masked
        // text.
        m_grdEmpresa->setItem(linha, 0, new ItemOrdenavel(Inscricao(e.TipoInscricao, e.Inscricao), e.Inscricao));
        m_grdEmpresa->setItem(linha, 1, new ItemOrdenavel(e.RazaoSocial, e.RazaoSocial));
        auto *data = new ItemOrdenavel(Data(e.DataPrevista), qint64(e.DataPrevista.serial()));
        data->setTextAlignment(Qt::AlignCenter);
        m_grdEmpresa->setItem(linha, 2, data);
        // amounts sort by value, not by their text
        auto *valor = new ItemOrdenavel(FormatarMoeda(e.Valor), e.Valor.centavos());
        valor->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_grdEmpresa->setItem(linha, 3, valor);
        m_grdEmpresa->setItem(linha, 4, new ItemOrdenavel(QString::number(e.TipoInscricao), e.TipoInscricao));
        ++linha;
    }
    m_grdEmpresa->setSortingEnabled(true);
    m_grdEmpresa->sortItems(-1);
    AjustarColunas(*m_grdEmpresa, {{0, 0}, {0, 320}});
    // With no employers nothing is selected; aoMudarAba then asks for row 0, which
    // MostrarTrabalhadores rejects and answers with empty labels.
    if (m_grdEmpresa->rowCount() > 0)
        m_grdEmpresa->selectRow(0);
}

void TfrmSimulaMovimento::aoMudarAba(int aba)
{
    m_btnDetalhes->setVisible(aba == 1);
    // With no current row, the first employer row is used.
    if (aba == 1)
        MostrarTrabalhadores(m_grdEmpresa->currentRow() >= 0 ? m_grdEmpresa->currentRow() : 0);
}

void TfrmSimulaMovimento::MostrarTrabalhadores(int linhaEmpresa)
{
    // The grid is emptied before the range check, so an invalid row leaves an empty worker tab
    // with cleared labels.
    m_grdTrabalhador->setSortingEnabled(false);
    m_grdTrabalhador->setRowCount(0);
    if (linhaEmpresa < 0 || linhaEmpresa >= m_grdEmpresa->rowCount()) {
        m_lblInscricao->clear();
        m_lblRazaoSocial->clear();
        m_grdTrabalhador->setSortingEnabled(true);
        return;
    }
    // Type and number come from the item keys, not the text, because the text of type 1 is masked.
    const int tipo = m_grdEmpresa->item(linhaEmpresa, 4)->data(Qt::UserRole).toInt();
    const qint64 inscricao = m_grdEmpresa->item(linhaEmpresa, 0)->data(Qt::UserRole).toLongLong();
    m_lblInscricao->setText(m_grdEmpresa->item(linhaEmpresa, 0)->text());
    m_lblRazaoSocial->setText(m_grdEmpresa->item(linhaEmpresa, 1)->text());
    // The inscription and its type: a CEI may have the digits of a CNPJ.
    for (size_t i = 0; i < m_resultado.Trabalhadores.size(); ++i) {
        const TrabalhadorSimulado &t = m_resultado.Trabalhadores[i];
        if (t.Chave.TipoInscricao != tipo || t.Chave.Inscricao != inscricao)
            continue;
        // Sorting is off here, so the appended row stays at `linha` while its four cells are set.
        const int linha = m_grdTrabalhador->rowCount();
        m_grdTrabalhador->insertRow(linha);
        // The PIS is padded to 11 digits and masked for display; the raw number is the sort key.
        auto *pis = new ItemOrdenavel(MascararPis(CompletarZeros(QString::number(t.Chave.Pis), 11)), t.Chave.Pis);
        // The index into Trabalhadores survives any re-sorting and is what ChavesTrabalhadores
        // maps back through.
        pis->setData(kRoleIndice, qint64(i));
        m_grdTrabalhador->setItem(linha, 0, pis);
        m_grdTrabalhador->setItem(linha, 1, new ItemOrdenavel(t.NomeTrabalhador, t.NomeTrabalhador));
        auto *admissao = new ItemOrdenavel(Data(t.Chave.Admissao), qint64(t.Chave.Admissao.serial()));
        admissao->setTextAlignment(Qt::AlignCenter);
        m_grdTrabalhador->setItem(linha, 2, admissao);
        auto *valor = new ItemOrdenavel(FormatarMoeda(t.ValTotRec), t.ValTotRec.centavos());
        valor->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_grdTrabalhador->setItem(linha, 3, valor);
    }
    m_grdTrabalhador->setSortingEnabled(true);
    m_grdTrabalhador->sortItems(-1);
    AjustarColunas(*m_grdTrabalhador, {{0, 0}, {0, 320}});
    if (m_grdTrabalhador->rowCount() > 0)
        m_grdTrabalhador->selectRow(0);
}

std::vector<ChaveVinculo> TfrmSimulaMovimento::ChavesTrabalhadores() const
{
    std::vector<ChaveVinculo> chaves;
    // Rows are read top to bottom as shown, so vector index r is grid row r. For example, if the
    // rows show entries 5, 2 and 7 of the result, row 1 yields entry 2's key.
    for (int linha = 0; linha < m_grdTrabalhador->rowCount(); ++linha)
        chaves.push_back(m_resultado.Trabalhadores[size_t(m_grdTrabalhador->item(linha, 0)->data(kRoleIndice).toLongLong())].Chave);
    return chaves;
}

void TfrmSimulaMovimento::btnDetalhesClick()
{
    const int linha = m_grdTrabalhador->currentRow();
    // Acts only on the worker tab with a current row. That row number is a valid position in
    // ChavesTrabalhadores because both follow the display order.
    if (m_abas->currentIndex() != 1 || linha < 0)
        return;
    // The answer of Exibir is not used; when the link cannot be computed, its message has already
    // been shown.
    TfrmDetalhesRecolEmp::Exibir(this, ChavesTrabalhadores(), linha, m_banco);
}

// ---------------------------------------------------------------------------
// Detail window

namespace {

// One group box of the detail window: its title, the suffix ending its label names, and whether it
// has a "Remuneração" line.
struct Bloco {
    const char *titulo;
    const char *sufixo;
    bool remuneracao;
};
// The order is load-bearing. Carregar fills block i from Parcelas[i] and reads Parcelas[3] for the
// fine's base. The constructor places entry n at row n/2, column n%2, giving a 2×2 grid ("406" top
// left, "400" bottom right).
const Bloco kBlocos[] = {
    {"Mês Anterior à Rescisão", "406", true},
    {"Mês da Rescisão", "407", true},
    {"Aviso Prévio", "408", true},
    {"Multa Rescisória", "400", false},
};

} // namespace

TfrmDetalhesRecolEmp::TfrmDetalhesRecolEmp(QWidget *parent, std::vector<ChaveVinculo> vinculos, TDBUtils *banco)
    : QDialog(parent), m_vinculos(std::move(vinculos)), m_banco(banco)
{
    setObjectName(QStringLiteral("frmDetalhesRecolEmp"));
    setWindowTitle(kTituloDetalhesRecolhimento);
    // Every label is registered in m_campos under its object name; Carregar reaches labels only
    // through those names.
    const auto rotulo = [this](const QString &nome, QWidget *pai, Qt::Alignment alinhamento = Qt::AlignLeft) {
        auto *l = new QLabel(pai);
        l->setObjectName(nome);
        l->setAlignment(alinhamento | Qt::AlignVCenter);
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        m_campos.insert(nome, l);
        return l;
    };

    auto *cabecalho = new QFormLayout;
    cabecalho->addRow(QStringLiteral("Empregador:"), rotulo(QStringLiteral("lblEmpresa"), this));
    cabecalho->addRow(QStringLiteral("Data de Pagamento:"), rotulo(QStringLiteral("lblDataPagamento"), this));
    cabecalho->addRow(QStringLiteral("PIS/PASEP:"), rotulo(QStringLiteral("lblPis"), this));
    cabecalho->addRow(QStringLiteral("Nome:"), rotulo(QStringLiteral("lblNome"), this));
    cabecalho->addRow(QStringLiteral("Data/Código de Movimentação:"), rotulo(QStringLiteral("lblMovimentacao"), this));
    cabecalho->addRow(QStringLiteral("Aviso Prévio:"), rotulo(QStringLiteral("lblAvisoPrevio"), this));
    cabecalho->addRow(QStringLiteral("Categoria:"), rotulo(QStringLiteral("lblCategoria"), this));

    auto *blocos = new QGridLayout;
    int coluna = 0;
    for (const Bloco &b : kBlocos) {
        auto *g = new QGroupBox(QString::fromUtf8(b.titulo), this);
        g->setObjectName(QStringLiteral("gb") + QLatin1String(b.sufixo));
        auto *f = new QFormLayout(g);
        f->setLabelAlignment(Qt::AlignRight);
        // Names are "lbl" + field + suffix, such as "lblDeposito406". Carregar must build exactly
        // the same strings, or its updates find no label and are skipped.
        const auto linha = [&](const char *texto, const char *campo) {
            f->addRow(QString::fromUtf8(texto),
                      rotulo(QStringLiteral("lbl%1%2").arg(QLatin1String(campo), QLatin1String(b.sufixo)), g,
                             Qt::AlignRight));
        };
        // The block without remuneration ("400") gets no Remuneração label; Carregar skips that
        // value for it too.
        if (b.remuneracao)
            linha("Remuneração:", "Remuneracao");
        linha("Depósito:", "Deposito");
        linha("JAM:", "Jam");
        linha("Contribuição Social:", "Contribuicao");
        linha("Multa:", "Multa");
        linha("Multa s/ Contribuição:", "MultaContribuicao");
        linha("Vencimento:", "Vencimento");
        blocos->addWidget(g, coluna / 2, coluna % 2);
        ++coluna;
    }

    auto *totais = new QFormLayout;
    totais->setLabelAlignment(Qt::AlignRight);
    totais->addRow(QStringLiteral("Saldo Base da Multa Rescisória:"),
                   rotulo(QStringLiteral("lblBaseMulta"), this, Qt::AlignRight));
    totais->addRow(QStringLiteral("Total de Depósitos e JAM:"),
                   rotulo(QStringLiteral("lblTotalDepositoJam"), this, Qt::AlignRight));
    totais->addRow(QStringLiteral("Total a Recolher:"), rotulo(QStringLiteral("lblTotalRecolher"), this, Qt::AlignRight));

    m_btnAnterior = new QPushButton(QStringLiteral("&Anterior"), this);
    m_btnAnterior->setObjectName(QStringLiteral("btnAnterior"));
    m_btnProximo = new QPushButton(QStringLiteral("&Próximo"), this);
    m_btnProximo->setObjectName(QStringLiteral("btnProximo"));
    auto *fechar = new QPushButton(QStringLiteral("&Fechar"), this);
    fechar->setObjectName(QStringLiteral("btnFechar"));
    for (QPushButton *b : {m_btnAnterior, m_btnProximo, fechar})
        b->setAutoDefault(false);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(m_btnAnterior);
    botoes->addWidget(m_btnProximo);
    botoes->addStretch(1);
    botoes->addWidget(fechar);

    auto *l = new QVBoxLayout(this);
    l->addLayout(cabecalho);
    l->addLayout(blocos);
    l->addLayout(totais);
    l->addLayout(botoes);

    connect(fechar, &QPushButton::clicked, this, &QDialog::accept);
    // Carregar rejects a position out of range or one that fails to compute, so a failed move
    // keeps the current link and position.
    connect(m_btnAnterior, &QPushButton::clicked, this, [this] { Carregar(m_posicao - 1); });
    connect(m_btnProximo, &QPushButton::clicked, this, [this] { Carregar(m_posicao + 1); });
    // m_posicao starts at -1, so both buttons stay disabled until the first successful Carregar.
    atualizarBotoes();
}

void TfrmDetalhesRecolEmp::atualizarBotoes()
{
    m_btnAnterior->setEnabled(m_posicao > 0);
    // "Próximo" needs a loaded link with another one after it; for example, position 2 of 3 links
    // disables it.
    m_btnProximo->setEnabled(m_posicao >= 0 && m_posicao + 1 < int(m_vinculos.size()));
}

bool TfrmDetalhesRecolEmp::Carregar(int posicao)
{
    // An out-of-range position returns false without any message.
    if (posicao < 0 || posicao >= int(m_vinculos.size()))
        return false;
    std::optional<CalculoVinculo> c;
    {
        // The CursorOcupado lives only for the computation, so it is gone before any message box
        // appears.
        CursorOcupado cursor;
        // Without its own database the window uses the shared TDBUtils instance.
        c = CalcularVinculo(m_banco ? *m_banco : *TDBUtils::Instancia(), m_vinculos[size_t(posicao)]);
    }
    if (!c) {
        // the link is gone or the movement was closed meanwhile
        TUtilitarios::Instancia().MostrarMensagem(QStringLiteral("FE0108"), TipoMensagem::Informacao, {Botao::Ok});
        return false;
    }
    if (!c->Calculado) {
        // The error code is zero-padded to six digits (108 becomes "000108"); ValoresMensagem is
        // passed on with it.
        TUtilitarios::Instancia().MostrarMensagem(QStringLiteral("%1").arg(c->CodigoErro, 6, 10, QLatin1Char('0')),
                                                  TipoMensagem::Erro, {Botao::Ok}, c->ValoresMensagem);
        return false;
    }
    // The position and labels change only after a successful computation, so a failure leaves the
    // previous link fully on screen.
    m_posicao = posicao;
    const VinculoCalculo &v = c->Vinculo;
    // A name absent from m_campos is ignored rather than failing.
    const auto definir = [this](const QString &nome, const QString &texto) {
        if (QLabel *l = campo(nome))
            l->setText(texto);
    };
    definir(QStringLiteral("lblEmpresa"), (Inscricao(v.Chave.TipoInscricao, v.Chave.Inscricao) + QStringLiteral(" - ")
                                           + v.RazaoSocial.trimmed())
                                              .toUpper());
    // The payment date comes from the global configuration, not from the link.
    definir(QStringLiteral("lblDataPagamento"), Data(ConfiguracaoGlobal().DataPagamento));
    definir(QStringLiteral("lblPis"), MascararPis(CompletarZeros(QString::number(v.Chave.Pis), 11)));
    definir(QStringLiteral("lblNome"), v.NomeEmpregado.trimmed());
    definir(QStringLiteral("lblMovimentacao"),
            Data(v.Dados.DataMovimentacao) + QStringLiteral(" - ") + v.Dados.CodigoMovimentacao);
    // A TVinculo is built only to turn the notice type into its description.
    TVinculo aviso(m_banco);
    aviso.IC_AVISO_PREVIO = v.Dados.TipoAvisoPrevio;
    definir(QStringLiteral("lblAvisoPrevio"), aviso.DescricaoAvisoPrevio());
    // The category is padded to two digits, so 5 shows as "05".
    definir(QStringLiteral("lblCategoria"), CompletarZeros(QString::number(v.Chave.Categoria), 2));

    Money depositosJam;
    // Parcel i fills the labels whose names end in the suffix of kBlocos[i].
    for (size_t i = 0; i < c->Parcelas.size(); ++i) {
        const ParcelaCalculo &p = c->Parcelas[i];
        const QLatin1String s(kBlocos[i].sufixo);
        const auto valor = [&](const char *nome, Money m) { definir(QLatin1String(nome) + s, FormatarMoeda(m)); };
        if (kBlocos[i].remuneracao)
            valor("lblRemuneracao", p.Base);
        valor("lblDeposito", p.Deposito);
        valor("lblJam", p.Jam);
        valor("lblContribuicao", p.Contribuicao);
        valor("lblMulta", p.Multa);
        valor("lblMultaContribuicao", p.MultaContribuicao);
        definir(QStringLiteral("lblVencimento") + s, Data(p.DataDevida));
        // Deposits and JAM are summed over every parcel, including the fine block.
        depositosJam += p.Deposito + p.Jam;
    }
    // The fourth parcel's total, the "Multa Rescisória" block, is shown as the base of the
    // rescission fine.
    definir(QStringLiteral("lblBaseMulta"), FormatarMoeda(c->Parcelas[3].TotalParcela));
    definir(QStringLiteral("lblTotalDepositoJam"), FormatarMoeda(depositosJam));
    definir(QStringLiteral("lblTotalRecolher"), FormatarMoeda(c->Total));
    atualizarBotoes();
    return true;
}

bool TfrmDetalhesRecolEmp::Exibir(QWidget *parent, std::vector<ChaveVinculo> vinculos, int posicao, TDBUtils *banco)
{
    // The window lives only for this call. If the first link cannot be computed, it never opens
    // and false is returned; otherwise true is returned after the modal run, whatever the user did
    // there.
    TfrmDetalhesRecolEmp janela(parent, std::move(vinculos), banco);
    if (!janela.Carregar(posicao))
        return false;
    janela.exec();
    return true;
}

} // namespace tolv
