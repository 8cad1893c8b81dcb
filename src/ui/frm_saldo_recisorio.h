#pragma once

#include "core/money.h"

#include <QDialog>

class QTableWidget;

namespace tolv {

class TContaSaldoTrabalhador;

// "Saldo Base para Fins Rescisórios": one link's bank lines, from which the user
// composes the rescission balance. Matched lines ("SIM") always count and cannot
// be selected; selected unmatched lines ("NÃO") are added to them. Messages carry
// the prefix "40".
class TfrmSaldoRecisorio : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSaldoRecisorio(QWidget *parent = nullptr);

    // The lines loaded in `contas` (from the current row on); false when none.
    bool Preparar(TContaSaldoTrabalhador &contas);
    // The amount chosen; 0 when none.
    Money Valor() const { return m_valor; }

public slots:
    void btnSelecionarClick();

private:
    QTableWidget *sgSaldo = nullptr;
    Money m_valor;
};

} // namespace tolv
