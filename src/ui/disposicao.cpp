/*
 * Implements the shared layout helpers and the program's style. Per-user INI settings back
 * TDivisorProporcional. It reads its saved share when built, tracks the share while the user drags
 * the handle, reapplies it on each resize, and writes it back at destruction only if it was
 * dragged. AjustarColunas sizes table columns from their cells and headings within per-column
 * limits. TRotuloElidido and TComboNaTela cut their visible text with an ellipsis to fit and keep
 * the whole text as a tooltip. TEstiloTolv adds a focus frame to combo boxes.
 */
#include "disposicao.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QHeaderView>
#include <QPainter>
#include <QResizeEvent>
#include <QScreen>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QTableView>
#include <algorithm>

namespace tolv {

std::unique_ptr<QSettings> PreferenciasUsuario()
{
    // Each call makes a new settings object, and changes made through it are written out when it
    // is destroyed.
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("TOLV"),
                                       QStringLiteral("preferencias"));
}

// ---------------------------------------------------------------------------

namespace {

// A pane never takes less than a tenth nor more than nine tenths by itself.
double Limitar(double fracao) { return std::clamp(fracao, 0.1, 0.9); }

} // namespace

TDivisorProporcional::TDivisorProporcional(const QString &chave, double fracaoPadrao, QWidget *parent)
    : QSplitter(Qt::Horizontal, parent), m_chave(chave), m_fracao(Limitar(fracaoPadrao))
{
    bool ok = false;
    const double guardada = PreferenciasUsuario()->value(m_chave).toDouble(&ok);
    // An unreadable stored value, or one outside (0, 1), leaves the default share. A valid one is
    // still clamped, so 0.95 becomes 0.9.
    if (ok && guardada > 0 && guardada < 1)
        m_fracao = Limitar(guardada);
    connect(this, &QSplitter::splitterMoved, this, [this] {
        const QList<int> s = sizes();
        // Nothing is measured with fewer than two panes or no width between them.
        if (s.size() < 2 || s.at(0) + s.at(1) <= 0)
            return;
        // Example: panes of 300 and 700 pixels give a share of 0.3.
        m_fracao = Limitar(double(s.at(0)) / (s.at(0) + s.at(1)));
        // Only a user drag marks the share for saving; window resizes never do.
        m_alterada = true;
    });
}

TDivisorProporcional::~TDivisorProporcional()
{
    if (m_alterada)
        PreferenciasUsuario()->setValue(m_chave, m_fracao);
}

void TDivisorProporcional::resizeEvent(QResizeEvent *e)
{
    QSplitter::resizeEvent(e);
    aplicar();
}

void TDivisorProporcional::aplicar()
{
    if (count() < 2)
        return;
    // The handle's width is taken out first, so the two panes split only the remaining pixels.
    const int total = width() - handleWidth();
    if (total <= 0)
        return;
    // Rounded to the nearest pixel: a total of 995 at share 0.3 gives 298.5 + 0.5, so the first
    // pane gets 299 and the second 696.
    const int primeiro = int(total * m_fracao + 0.5);
    QList<int> s{primeiro, total - primeiro};
    // Any pane past the second is given zero width.
    for (int i = 2; i < count(); ++i)
        s << 0;
    setSizes(s);
}

// ---------------------------------------------------------------------------

void AjustarColunas(QTableView &grade, const QList<LarguraColuna> &larguras)
{
    QAbstractItemModel *modelo = grade.model();
    if (!modelo)
        return;
    QHeaderView *cabecalho = grade.horizontalHeader();
    for (int c = 0; c < modelo->columnCount(); ++c) {
        // QList::value returns a default entry for an index past the list, so such columns get
        // neither a minimum nor a maximum.
        const LarguraColuna l = larguras.value(c);
        // the table view keeps its override protected; the base's is public
        const QAbstractItemView &vista = grade;
        // The wider of the cells' and the heading's hints is raised to the minimum. The maximum is
        // applied afterwards, so it prevails when set below the minimum.
        int largura = std::max(vista.sizeHintForColumn(c), cabecalho->sectionSizeHint(c));
        largura = std::max(largura, l.minimo);
        const bool cortada = l.maximo > 0 && largura > l.maximo;
        if (cortada)
            largura = l.maximo;
        grade.setColumnWidth(c, largura);
        if (!cortada)
            continue;
        // Every row of a cut column gets its display text as a tooltip, except cells that already
        // have one. This works only where the model's setData accepts ToolTipRole.
        for (int r = 0; r < modelo->rowCount(); ++r) {
            const QModelIndex i = modelo->index(r, c);
            if (!i.data(Qt::ToolTipRole).isValid())
                modelo->setData(i, i.data(Qt::DisplayRole), Qt::ToolTipRole);
        }
    }
}

int LarguraCaracteres(const QWidget &w, int caracteres) { return w.fontMetrics().averageCharWidth() * caracteres; }

// ---------------------------------------------------------------------------

TRotuloElidido::TRotuloElidido(QWidget *parent) : QLabel(parent)
{
    // Preferred in both directions lets a layout shrink the label below sizeHint, down to
    // minimumSizeHint.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void TRotuloElidido::DefinirTexto(const QString &texto)
{
    m_texto = texto;
    setToolTip(texto);
    // The hint depends on the full text, so the layout is asked to query it again before the text
    // is cut to the current width.
    updateGeometry();
    elidir();
}

QSize TRotuloElidido::sizeHint() const
{
    const QSize s = QLabel::sizeHint();
    const int margens = contentsMargins().left() + contentsMargins().right() + 2 * margin();
    // The preferred width fits the whole text plus the margins and two pixels.
    return {fontMetrics().horizontalAdvance(m_texto) + margens + 2, s.height()};
}

QSize TRotuloElidido::minimumSizeHint() const
{
    const QSize s = QLabel::minimumSizeHint();
    // The label can shrink to three letters and an ellipsis, or to the whole text's width when
    // that is narrower.
    return {std::min(sizeHint().width(), fontMetrics().horizontalAdvance(QStringLiteral("MMM…"))), s.height()};
}

void TRotuloElidido::resizeEvent(QResizeEvent *e)
{
    QLabel::resizeEvent(e);
    elidir();
}

void TRotuloElidido::elidir()
{
    const int margens = contentsMargins().left() + contentsMargins().right() + 2 * margin();
    // The available width never goes below zero. QLabel::setText is called directly so that
    // m_texto keeps the full text, and only when the shown text changes.
    const QString mostrado = fontMetrics().elidedText(m_texto, Qt::ElideRight, std::max(0, width() - margens));
    if (mostrado != text())
        QLabel::setText(mostrado);
}

// ---------------------------------------------------------------------------

TComboNaTela::TComboNaTela(QWidget *parent) : QComboBox(parent)
{
    // The combo's tooltip follows the chosen entry.
    connect(this, &QComboBox::currentIndexChanged, this, [this] { setToolTip(currentText()); });
    // the entries' own tooltips, for the ones the list cuts
    connect(model(), &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex &, int primeira, int ultima) {
        // Each entry inserted through the model gets its own text as its tooltip.
        for (int i = primeira; i <= ultima; ++i)
            setItemData(i, itemText(i), Qt::ToolTipRole);
    });
}

QRect TComboNaTela::campoTexto() const
{
    QStyleOptionComboBox opcao;
    initStyleOption(&opcao);
    // This is the rectangle the style reserves for the text, which TextoMostrado measures against.
    return style()->subControlRect(QStyle::CC_ComboBox, &opcao, QStyle::SC_ComboBoxEditField, this);
}

QString TComboNaTela::TextoMostrado() const
{
    // the label is drawn a pixel in from each side of the field
    return fontMetrics().elidedText(currentText(), Qt::ElideRight, campoTexto().width() - 2);
}

void TComboNaTela::paintEvent(QPaintEvent *)
{
    QStylePainter p(this);
    p.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox opcao;
    initStyleOption(&opcao);
    p.drawComplexControl(QStyle::CC_ComboBox, opcao);
    // An editable combo shows its text in its own line edit, so only a non-editable one gets the
    // shortened label.
    if (!isEditable())
        opcao.currentText = TextoMostrado();
    p.drawControl(QStyle::CE_ComboBoxLabel, opcao);
}

void TComboNaTela::showPopup()
{
    QComboBox::showPopup();
    // The list sits in its own top-level container; when that is this combo's window, or no screen
    // is known, nothing is moved.
    QWidget *lista = view()->window();
    const QScreen *tela = lista->screen() ? lista->screen() : screen();
    if (!tela || lista == window())
        return;
    const QRect area = tela->availableGeometry();
    QRect g = lista->geometry();
    // The list is narrowed to the screen's available width, then shifted right or left to lie
    // within it.
    if (g.width() > area.width())
        g.setWidth(area.width());
    if (g.right() > area.right())
        g.moveRight(area.right());
    if (g.left() < area.left())
        g.moveLeft(area.left());
    if (g != lista->geometry())
        lista->setGeometry(g);
}

// ---------------------------------------------------------------------------

TEstiloTolv::TEstiloTolv() : QProxyStyle() {}

void TEstiloTolv::drawComplexControl(ComplexControl controle, const QStyleOptionComplex *opcao, QPainter *p,
                                     const QWidget *w) const
{
    QProxyStyle::drawComplexControl(controle, opcao, p, w);
    // The base control is always drawn first. The frame is added only on a focused, enabled combo
    // box.
    if (controle != CC_ComboBox || !(opcao->state & State_HasFocus) || !(opcao->state & State_Enabled))
        return;
    p->save();
    p->setRenderHint(QPainter::Antialiasing, false);
    QPen caneta(opcao->palette.color(QPalette::Highlight));
    caneta.setWidth(2);
    caneta.setJoinStyle(Qt::MiterJoin);
    p->setPen(caneta);
    p->setBrush(Qt::NoBrush);
    // Inset by one pixel so the two-pixel pen, centred on the edge, stays inside the control's
    // rectangle.
    p->drawRect(QRectF(opcao->rect).adjusted(1, 1, -1, -1));
    p->restore();
}

} // namespace tolv
