#pragma once

// Layout helpers shared by the windows: a splitter that keeps its share, grid
// columns sized to what they show, a label that shortens its text instead of
// pushing its neighbours, and the user's window preferences.

#include <QComboBox>
#include <QLabel>
#include <QList>
#include <QProxyStyle>
#include <QSettings>
#include <QSplitter>
#include <memory>

class QTableView;

namespace tolv {

// The user's own settings of the windows (pane shares), apart from the
// program's configuration file, which the user does not write.
std::unique_ptr<QSettings> PreferenciasUsuario();

// A horizontal splitter whose first pane keeps its share of the width when the
// window is resized. The share the user drags it to is remembered under `chave`
// in the user's preferences.
class TDivisorProporcional : public QSplitter {
    Q_OBJECT
public:
    TDivisorProporcional(const QString &chave, double fracaoPadrao, QWidget *parent = nullptr);
    ~TDivisorProporcional() override;

    // The first pane's share of the width, from 0 to 1.
    double Fracao() const { return m_fracao; }

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void aplicar();

    QString m_chave;
    double m_fracao;
    bool m_alterada = false;
};

// Width limits of one grid column, in pixels; 0 means no limit.
struct LarguraColuna {
    int minimo = 0;
    int maximo = 0;
};

// Sizes every column to its heading and cells, within its limits (columns
// beyond the list have none). A cell cut by a maximum shows its text as a tooltip.
void AjustarColunas(QTableView &grade, const QList<LarguraColuna> &larguras);

// The width, in pixels, of `caracteres` average characters of the widget's font.
int LarguraCaracteres(const QWidget &w, int caracteres);

// A label that may be narrower than its text: the text is cut with an ellipsis
// and shown whole as a tooltip, so that a narrow window shrinks it instead of
// drawing it over its neighbours.
class TRotuloElidido : public QLabel {
    Q_OBJECT
public:
    explicit TRotuloElidido(QWidget *parent = nullptr);

    void DefinirTexto(const QString &texto);
    QString TextoCompleto() const { return m_texto; }

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void elidir();

    QString m_texto;
};

// A drop-down list for entries longer than the room beside it: the chosen
// entry is shortened with an ellipsis instead of being cut off mid-word, every
// entry shows whole as its tooltip, and the opened list keeps within the
// screen, however long its entries.
class TComboNaTela : public QComboBox {
    Q_OBJECT
public:
    explicit TComboNaTela(QWidget *parent = nullptr);

    // The chosen entry as it shows in the box.
    QString TextoMostrado() const;
    void showPopup() override;

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    QRect campoTexto() const;
};

// The program's look: the platform's style, with a focus mark on combo boxes
// (a highlight-coloured frame), which some styles draw faintly or not at all.
class TEstiloTolv : public QProxyStyle {
    Q_OBJECT
public:
    TEstiloTolv();

    void drawComplexControl(ComplexControl controle, const QStyleOptionComplex *opcao, QPainter *p,
                            const QWidget *w = nullptr) const override;
};

} // namespace tolv
