/*
 * Implements the registration frames' date and money editors and the combo-box code helpers.
 * TDataEdit treats its minimum date, 14/09/1752, as the empty state, converts between that state
 * and DataNula, and adjusts keys and focus so a user can clear the field or type a date straight
 * in. TValorEdit fixes Brazilian formatting and caps its preferred width. SelecionarCodigo and
 * CodigoEscolhido map between a stored code and the entry that carries it as item data. On
 * editable combos they fall back to the raw text.
 */
#include "campos_tela.h"

#include "core/formatos.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QTimer>

namespace tolv {

namespace {
const QDate kVazia(1752, 9, 14);
}

TDataEdit::TDataEdit(QWidget *parent) : QDateEdit(parent)
{
    setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    setCalendarPopup(true);
    setMinimumDate(kVazia);
    setMaximumDate(QDate(9999, 12, 31));
    // QDateEdit shows the special value text while the date equals the minimum, so the empty state
    // displays as a blank.
    setSpecialValueText(QStringLiteral(" "));
    setDate(kVazia);
}

bool TDataEdit::Vazia() const { return date() == kVazia; }

void TDataEdit::Limpar() { setDate(kVazia); }

Date TDataEdit::Valor() const { return Vazia() ? DataNula : Date::fromQDate(date()); }

void TDataEdit::DefinirValor(Date data)
{
    // A date that is not real, or whose serial is zero or below, empties the field instead of
    // being shown.
    if (!data.isRealDate() || data.serial() <= 0) {
        Limpar();
        return;
    }
    setDate(data.toQDate());
}

QString TDataEdit::Texto() const { return Vazia() ? QString() : date().toString(QStringLiteral("dd/MM/yyyy")); }

bool TDataEdit::DefinirTexto(const QString &texto)
{
    const QString digitos = ExtrairDigitos(texto);
    if (digitos.isEmpty()) {
        Limpar();
        return true;
    }
    // Example: "31/12/2023" gives digits "31122023", read as 31 Dec 2023. "1/2/2023" gives seven
    // digits and is refused with the field unchanged. A date on or before the sentinel would read
    // back as empty, so it is refused too.
    const QDate d = QDate::fromString(digitos, QStringLiteral("ddMMyyyy"));
    if (digitos.size() != 8 || !d.isValid() || d <= kVazia)
        return false;
    setDate(d);
    return true;
}

void TDataEdit::keyPressEvent(QKeyEvent *e)
{
    // Delete or Backspace over the whole text empties the field.
    if ((e->key() == Qt::Key_Delete || e->key() == Qt::Key_Backspace)
        && (Vazia() || lineEdit()->selectedText().size() >= lineEdit()->text().size())) {
        Limpar();
        return;
    }
    // The first digit typed into an empty field starts a date from today's, the
    // day section selected, so that "ddmmaaaa" can be typed straight on.
    if (Vazia() && !e->text().isEmpty() && e->text().at(0).isDigit()) {
        setDate(QDate::currentDate());
        setCurrentSection(QDateTimeEdit::DaySection);
        lineEdit()->setSelection(0, 2);
    }
    QDateEdit::keyPressEvent(e);
}

void TDataEdit::focusInEvent(QFocusEvent *e)
{
    QDateEdit::focusInEvent(e);
    if (!Vazia())
        QTimer::singleShot(0, this, [this] { setSelectedSection(QDateTimeEdit::DaySection); });
}

TValorEdit::TValorEdit(QWidget *parent, double maximo) : QDoubleSpinBox(parent)
{
    setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    setDecimals(2);
    setRange(0, maximo);
    setGroupSeparatorShown(true);
    setButtonSymbols(QAbstractSpinBox::NoButtons);
    setAlignment(Qt::AlignRight);
}

QSize TValorEdit::sizeHint() const
{
    QSize s = QDoubleSpinBox::sizeHint();
    // Width is capped at the advance of "999.999.999,99" plus 16 pixels; larger amounts scroll
    // inside the field.
    s.setWidth(qMin(s.width(), fontMetrics().horizontalAdvance(QStringLiteral("999.999.999,99")) + 16));
    return s;
}

QSize TValorEdit::minimumSizeHint() const
{
    QSize s = QDoubleSpinBox::minimumSizeHint();
    s.setWidth(qMin(s.width(), fontMetrics().horizontalAdvance(QStringLiteral("9.999.999,99")) + 16));
    return s;
}

void SelecionarCodigo(QComboBox *combo, const QVariant &codigo)
{
    // A blank or invalid code selects nothing (index -1). An unknown code also gives -1, and an
    // editable combo then shows the code as its text.
    const int i = codigo.isValid() && !codigo.toString().trimmed().isEmpty() ? combo->findData(codigo) : -1;
    combo->setCurrentIndex(i);
    if (i < 0 && combo->isEditable())
        combo->setEditText(codigo.toString().trimmed());
}

QString CodigoEscolhido(const QComboBox *combo)
{
    if (combo->isEditable()) {
        const QString texto = combo->currentText().trimmed();
        // Typed text that matches an entry gives that entry's code. Any other text is returned as
        // typed.
        const int i = combo->findText(texto);
        return i >= 0 ? combo->itemData(i).toString() : texto;
    }
    // With no entry chosen (index -1) the result is an empty string.
    return combo->currentIndex() < 0 ? QString() : combo->itemData(combo->currentIndex()).toString();
}

} // namespace tolv
