/*
 * A modal search over employers or workers. The key buttons and the "search by" combo choose which
 * TEmpresa or TTrabalhador lookup btnLocalizarClick runs. Each returned row goes into the grid and
 * into m_linhas at the same index. done() copies the record of the current grid row into
 * m_resultado, whichever way the dialog closes. Choosing CNPJ, CEI or PIS fixes the target, limits
 * the length and admits digits only, and Nome lifts these limits. Every change of target clears
 * the text and the grid, because the two targets have different columns.
 */
#include "frm_localizar.h"

#include "cursor_ocupado.h"
#include "disposicao.h"

#include "core/formatos.h"
#include "core/utilitarios.h"
#include "registration/empresa.h"
#include "registration/trabalhador.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace tolv {

namespace {

// Every message code this dialog shows gets this prefix.
const QString kPrefixo = QStringLiteral("99");

void Mostrar(const QString &codigo, TipoMensagem tipo)
{
    TUtilitarios::Instancia().MostrarMensagem(CodigoComPrefixo(kPrefixo, codigo), tipo, {Botao::Ok});
}

} // namespace

TfrmLocalizar::TfrmLocalizar(QWidget *parent, TDBUtils *banco) : QDialog(parent), m_banco(banco)
{
    setObjectName(QStringLiteral("frmLocalizar"));
    setWindowTitle(QStringLiteral("Localizar Empresa/Trabalhador"));
    setModal(true);

    auto *grupo = new QGroupBox(QStringLiteral(" Chave de Pesquisa "), this);
    grupo->setObjectName(QStringLiteral("rgChave"));
    m_chaves = new QButtonGroup(this);
    auto *linhaChaves = new QHBoxLayout(grupo);
    // Each button's group id is its Chave value, so checkedId() returns the enum directly.
    const struct {
        const char *nome;
        const char *legenda;
        int chave;
    } chaves[] = {{"rbNome", "Nome", ChaveNome},
                  {"rbCnpj", "CNPJ", ChaveCnpj},
                  {"rbCei", "CEI", ChaveCei},
                  {"rbPisPasep", "PIS/PASEP", ChavePis}};
    for (const auto &c : chaves) {
        auto *r = new QRadioButton(QString::fromUtf8(c.legenda), grupo);
        r->setObjectName(QLatin1String(c.nome));
        m_chaves->addButton(r, c.chave);
        linhaChaves->addWidget(r);
    }
    // Starting with Nome checked means chave() has a valid key before any click.
    m_chaves->button(ChaveNome)->setChecked(true);

    cmbProcurarPor = new QComboBox(this);
    cmbProcurarPor->setObjectName(QStringLiteral("cmbProcurarPor"));
    cmbProcurarPor->addItems({QStringLiteral("Empresa"), QStringLiteral("Trabalhador")});
    edtConteudo = new QLineEdit(this);
    edtConteudo->setObjectName(QStringLiteral("edtConteudo"));
    // The same limit escolherChave and procurarPorMudou give an employer name search.
    edtConteudo->setMaxLength(115);

    grdLocalizar = new QTableWidget(this);
    grdLocalizar->setObjectName(QStringLiteral("grdLocalizar"));
    grdLocalizar->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdLocalizar->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdLocalizar->setSelectionMode(QAbstractItemView::SingleSelection);
    grdLocalizar->verticalHeader()->hide();

    btnLocalizar = new QPushButton(QStringLiteral("&Localizar"), this);
    btnLocalizar->setObjectName(QStringLiteral("btnLocalizar"));
    btnFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));

    auto *campos = new QGridLayout;
    campos->addWidget(new QLabel(QStringLiteral("Procurar Por:"), this), 0, 0);
    campos->addWidget(cmbProcurarPor, 0, 1);
    campos->addWidget(new QLabel(QStringLiteral("Conteúdo:"), this), 1, 0);
    campos->addWidget(edtConteudo, 1, 1);
    campos->setColumnStretch(1, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btnLocalizar);
    botoes->addWidget(btnFechar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grupo);
    layout->addLayout(campos);
    layout->addWidget(grdLocalizar, 1);
    layout->addLayout(botoes);
    // Wide enough for the worker columns, the widest layout, without scrolling
    // sideways, as far as the screen allows.
    cmbProcurarPor->setCurrentIndex(ProcuraTrabalhador);
    reiniciarGrade();
    const QMargins margens = layout->contentsMargins();
    // The width is the layout margins, both grid frames, a vertical scroll bar and every worker
    // column; with the usual widths the columns alone come to 290+136+88+200 = 714 pixels.
    int largura = margens.left() + margens.right() + 2 * grdLocalizar->frameWidth()
        + style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    for (int c = 0; c < grdLocalizar->columnCount(); ++c)
        largura += grdLocalizar->columnWidth(c);
    // Back to the employer target, the starting one. setCurrentIndex does not emit activated, so
    // procurarPorMudou does not run for either switch.
    cmbProcurarPor->setCurrentIndex(ProcuraEmpresa);
    if (const QScreen *tela = screen())
        largura = std::min(largura, tela->availableGeometry().width());
    // The floor of 560 applies after the screen cap, so even a narrower screen gets 560.
    resize(std::max(560, largura), 400);

    connect(m_chaves, &QButtonGroup::idClicked, this, &TfrmLocalizar::escolherChave);
    // activated fires only on a user choice, so the programmatic switches in escolherChave do not
    // call this slot twice.
    connect(cmbProcurarPor, &QComboBox::activated, this, &TfrmLocalizar::procurarPorMudou);
    connect(edtConteudo, &QLineEdit::textChanged, this,
            [this](const QString &t) { btnLocalizar->setEnabled(!t.isEmpty()); });
    connect(btnLocalizar, &QPushButton::clicked, this, &TfrmLocalizar::btnLocalizarClick);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::accept);
    // Only rows that hold a record close the dialog; the placeholder row of an empty grid ignores
    // double clicks.
    connect(grdLocalizar, &QTableWidget::cellDoubleClicked, this, [this](int linha) {
        if (linha >= 0 && linha < m_linhas.size())
            accept();
    });

    btnLocalizar->setEnabled(false);
    btnLocalizar->setDefault(true);
    // Rebuilds the grid with the employer columns, since the worker columns were built only for
    // the width measurement.
    reiniciarGrade();
    edtConteudo->setFocus(Qt::OtherFocusReason);
}

TfrmLocalizar::~TfrmLocalizar() = default;

int TfrmLocalizar::chave() const { return m_chaves->checkedId(); }

int TfrmLocalizar::procura() const { return cmbProcurarPor->currentIndex(); }

void TfrmLocalizar::escolherChave(int chave)
{
    switch (chave) {
    case ChaveCnpj:
    case ChaveCei:
    case ChavePis:
        // PIS forces the worker search, and CNPJ and CEI force the employer search. The combo is
        // disabled so the target cannot change while a numeric key is chosen.
        cmbProcurarPor->setCurrentIndex(chave == ChavePis ? ProcuraTrabalhador : ProcuraEmpresa);
        cmbProcurarPor->setEnabled(false);
        // Fixed lengths per key: 14 digits for CNPJ, 12 for CEI and 11 for PIS.
        edtConteudo->setMaxLength(chave == ChaveCnpj ? 14 : chave == ChaveCei ? 12 : 11);
        // One digits-only validator is created and kept while the user moves between numeric keys.
        if (!edtConteudo->validator())
            edtConteudo->setValidator(
                new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edtConteudo));
        break;
    default:
        cmbProcurarPor->setEnabled(true);
        // The validator is detached before it is deleted, so the edit never holds a pointer to a
        // deleted object.
        if (const QValidator *v = edtConteudo->validator()) {
            edtConteudo->setValidator(nullptr);
            delete v;
        }
        // 115 characters for an employer name, 70 for a worker name.
        edtConteudo->setMaxLength(procura() == ProcuraEmpresa ? 115 : 70);
        break;
    }
    // Any key change also clears the text, the records and the grid.
    procurarPorMudou();
}

void TfrmLocalizar::procurarPorMudou()
{
    // Only the Nome key's length depends on the target; the numeric keys keep the lengths
    // escolherChave set.
    if (chave() == ChaveNome)
        edtConteudo->setMaxLength(procura() == ProcuraEmpresa ? 115 : 70);
    // Clearing emits textChanged, which disables Localizar until something is typed.
    edtConteudo->clear();
    m_linhas.clear();
    reiniciarGrade();
    btnLocalizar->setDefault(true);
    edtConteudo->setFocus(Qt::OtherFocusReason);
}

void TfrmLocalizar::reiniciarGrade()
{
    // clear() drops items and headers but keeps the counts; the headers are set again below.
    grdLocalizar->clear();
    if (procura() == ProcuraTrabalhador) {
        // the employer tells apart two workers of one name
        grdLocalizar->setColumnCount(4);
        grdLocalizar->setHorizontalHeaderLabels({QStringLiteral("Nome"), QStringLiteral("PIS/PASEP"),
                                                 QStringLiteral("Data Admissão"), QStringLiteral("Empresa")});
    } else {
        grdLocalizar->setColumnCount(2);
        grdLocalizar->setHorizontalHeaderLabels({QStringLiteral("Razão Social"), QStringLiteral("Inscrição")});
    }
    // the heading row and one empty row
    grdLocalizar->setRowCount(1);
    // Column widths are set again every time, because the two targets have different columns.
    ajustarColunas();
}

void TfrmLocalizar::ajustarColunas()
{
    // The usual widths are the least a column gets: a larger font widens it
    // rather than cutting a heading, an inscription or a date.
    if (procura() == ProcuraTrabalhador)
        AjustarColunas(*grdLocalizar, {{290, 0}, {136, 0}, {88, 0}, {200, 0}});
    else
        AjustarColunas(*grdLocalizar, {{390, 0}, {125, 0}});
}

void TfrmLocalizar::adicionarLinha(const QStringList &celulas, const ResultadoLocalizacao &registro)
{
    // The row index is the number of records already stored, so grid row i always shows
    // m_linhas[i]. The first record fills the placeholder row instead of adding one.
    const int linha = m_linhas.size();
    if (grdLocalizar->rowCount() <= linha)
        grdLocalizar->setRowCount(linha + 1);
    for (int c = 0; c < celulas.size(); ++c)
        grdLocalizar->setItem(linha, c, new QTableWidgetItem(celulas.at(c)));
    m_linhas << registro;
}

void TfrmLocalizar::btnLocalizarClick()
{
    // The trimmed text is what is searched. An empty result shows 0405 and leaves the previous
    // grid untouched.
    const QString conteudo = Aparar(edtConteudo->text());
    if (conteudo.isEmpty()) {
        Mostrar(QStringLiteral("0405"), TipoMensagem::Informacao);
        return;
    }
    // Old results are dropped before the query, so a failed search leaves both the grid and Linhas
    // empty.
    m_linhas.clear();
    reiniciarGrade();

    QString falha;
    {
        // The busy cursor lasts only for the query and the filling, and ends before any message
        // appears.
        CursorOcupado ocupado;
        if (procura() == ProcuraEmpresa) {
            TEmpresa empresa(m_banco);
            // names are stored upper-cased; the text goes into the statement as a
            // quoted literal, never as SQL
            const bool ok = chave() == ChaveNome ? empresa.LocalizarPorNome(conteudo.toUpper())
                                                 : empresa.ConsultarEmpresa(chave() == ChaveCnpj ? 1 : 2, conteudo);
            // A message code is kept only for a failed query; a successful query with no rows
            // leaves falha empty.
            falha = ok ? QString() : empresa.CodigoMensagem;
            ResultSet *rs = empresa.ObterDataSet();
            // A null result set skips the loop, which leaves m_linhas empty.
            for (int i = 0; rs && i < rs->rowCount(); ++i) {
                rs->moveTo(i);
                ResultadoLocalizacao r;
                r.Tipo = ProcuraEmpresa;
                r.TipoInscricao = qint16(rs->field(QStringLiteral("NU_TIPO_INSO_EMPRA")).toInt());
                r.Inscricao = rs->field(QStringLiteral("NU_INSCRICAO")).toInt64();
                // Type 1 is padded to 14 digits and masked as a CNPJ. Any other type is padded to
                // 12 digits without a mask, so 123 shows as 000000000123.
                const QString inscricao = r.TipoInscricao == 1
                                              ? MascararCnpj(CompletarZeros(QString::number(r.Inscricao), 14))
                                              : CompletarZeros(QString::number(r.Inscricao), 12);
                adicionarLinha({Aparar(rs->field(QStringLiteral("NO_RAZAO_SOCIAL")).toString()), inscricao}, r);
            }
        } else {
            TTrabalhador trabalhador(m_banco);
            // A PIS is searched as typed (digits only); names are upper-cased to match how they
            // are stored.
            const bool ok = chave() == ChavePis ? trabalhador.LocalizarPorPis(conteudo)
                                                : trabalhador.LocalizarPorNome(conteudo.toUpper());
            falha = ok ? QString() : trabalhador.CodigoMensagem;
            ResultSet *rs = trabalhador.ObterDataSet();
            for (int i = 0; rs && i < rs->rowCount(); ++i) {
                rs->moveTo(i);
                ResultadoLocalizacao r;
                r.Tipo = ProcuraTrabalhador;
                r.TipoInscricao = qint16(rs->field(QStringLiteral("NU_TIPO_INSO_EMPRA")).toInt());
                r.Inscricao = rs->field(QStringLiteral("NU_INSCRICAO")).toInt64();
                // The record carries the worker's PIS, category and admission as well as the
                // employer's inscription, which together point at one link.
                r.Pis = rs->field(QStringLiteral("NU_PIS")).toInt64();
                r.Categoria = qint16(rs->field(QStringLiteral("NU_CATEGORIA")).toInt());
                r.Admissao = rs->field(QStringLiteral("DT_ADMISSAO_VINCULO")).toDate();
                adicionarLinha({Aparar(rs->field(QStringLiteral("NO_EMPREGADO")).toString()),
                                MascararPis(CompletarZeros(QString::number(r.Pis), 11)), DataParaTexto(r.Admissao),
                                Aparar(rs->field(QStringLiteral("NO_RAZAO_SOCIAL")).toString())},
                               r);
            }
        }
    }

    // With nothing listed, Localizar becomes the default again so Enter retries at once.
    if (m_linhas.isEmpty()) {
        btnLocalizar->setDefault(true);
        // a failed query is not "nothing found"
        if (!falha.isEmpty())
            Mostrar(falha, TipoMensagem::Erro);
        else
            Mostrar(QStringLiteral("0092"), TipoMensagem::Informacao);
        return;
    }
    // Trims the grid to the records; with one record the placeholder row was already reused.
    grdLocalizar->setRowCount(m_linhas.size());
    ajustarColunas();
    grdLocalizar->setCurrentCell(0, 0);
    grdLocalizar->setFocus(Qt::OtherFocusReason);
    // Fechar becomes the default, so Enter closes the dialog and done() takes the highlighted row.
    btnFechar->setDefault(true);
}

// Accept, reject, Esc and the window's close button all pass through done(), so Resultado is
// always filled here.
void TfrmLocalizar::done(int resultado)
{
    const int linha = grdLocalizar->currentRow();
    // No current row, or the empty placeholder row, gives an empty record.
    m_resultado = (linha >= 0 && linha < m_linhas.size()) ? m_linhas.at(linha) : ResultadoLocalizacao();
    QDialog::done(resultado);
}

} // namespace tolv
