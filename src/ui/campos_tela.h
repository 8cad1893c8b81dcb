#pragma once

// Input controls of the registration frames: a date edit that may be empty and a
// money edit in the Brazilian format.

#include "core/date.h"
#include "core/money.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>

namespace tolv {

// A date "dd/mm/aaaa" with a calendar, or no date at all (shown blank). The empty
// state is the edit's minimum date, which no field of the system can hold.
class TDataEdit : public QDateEdit {
    Q_OBJECT
public:
    explicit TDataEdit(QWidget *parent = nullptr);

    bool Vazia() const;
    void Limpar();
    Date Valor() const;            // DataNula when empty
    void DefinirValor(Date data);  // DataNula, day 0 or an unusable date empty it
    QString Texto() const;         // "dd/mm/aaaa", "" when empty
    // Accepts what a user types: "dd/mm/aaaa", "ddmmaaaa" or "" (empty); false,
    // nothing changed, for anything else.
    bool DefinirTexto(const QString &texto);

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
};

// An amount with two decimals, "1.234,56", without arrows.
class TValorEdit : public QDoubleSpinBox {
    Q_OBJECT
public:
    explicit TValorEdit(QWidget *parent = nullptr, double maximo = 999999999999.99);

    Money Valor() const { return Money::fromCentavos(qRound64(value() * 100)); }
    void DefinirValor(Money v) { setValue(v.toDouble()); }

    // As wide as usual amounts, not as the largest one: larger ones scroll.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
};

// Drop-downs whose entries carry their code as item data: a stored code is
// found again by the data, never by reading the text.
void SelecionarCodigo(QComboBox *combo, const QVariant &codigo);
// The chosen entry's code; empty when none is chosen.
QString CodigoEscolhido(const QComboBox *combo);

} // namespace tolv
