/*
 * A modal dialog that lists a worker's balance accounts in three columns (Batida, the worker code
 * padded to 11 digits, and the amount), so the user can pick rows to count toward the termination
 * balance base. Preparar fills the table from a TContaSaldoTrabalhador cursor. btnSelecionarClick
 * reads each row back, hands the rows to ComporSaldo and keeps the resulting value in m_valor,
 * which the caller reads once the dialog is accepted.
 */
#include "frm_saldo_recisorio.h"

#include "core/formatos.h"
#include "core/utilitarios.h"
#include "registration/cadastro_trabalhador.h"
#include "registration/conta_saldo_trabalhador.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tolv {

namespace {

const QString kPrefixo = QStringLiteral("40");
// Written into column 0 by Preparar and compared with that column's text by btnSelecionarClick, so
// both must use the same text.
const QString kSim = QStringLiteral("SIM");

} // namespace

TfrmSaldoRecisorio::TfrmSaldoRecisorio(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSaldoRecisorio"));
    setWindowTitle(QStringLiteral("Saldo Base para Fins Rescisórios"));
    setModal(true);
    auto *v = new QVBoxLayout(this);
    sgSaldo = new QTableWidget(0, 3, this);
    sgSaldo->setObjectName(QStringLiteral("sgSaldo"));
    sgSaldo->setHorizontalHeaderLabels(
        {QStringLiteral("Batida"), QStringLiteral("Código do Trabalhador na ORBEL"), QStringLiteral("Valor")});
    sgSaldo->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Whole rows are selected, and Ctrl-click selects several, as the third label explains.
    sgSaldo->setSelectionMode(QAbstractItemView::ExtendedSelection);
    sgSaldo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgSaldo->verticalHeader()->hide();
    sgSaldo->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    v->addWidget(sgSaldo, 1);
    for (const QString &t : {QStringLiteral("As contas batidas já compõem o Saldo Base para Fins Rescisório e não "
                                            "permitem seleção."),
                             QStringLiteral("As contas não batidas permitem seleção e poderão ser acrescentadas ao "
                                            "Saldo Base para Fins Rescisórios."),
                             QStringLiteral("Para selecionar mais de um item pressione CTRL\ne clique sobre os ítens.")}) {
        auto *l = new QLabel(t, this);
        l->setWordWrap(true);
        v->addWidget(l);
    }
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    auto *selecionar = new QPushButton(QStringLiteral("&Selecionar"), this);
    selecionar->setObjectName(QStringLiteral("btnSelecionar"));
    auto *cancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    cancelar->setObjectName(QStringLiteral("btnCancelar"));
    botoes->addWidget(selecionar);
    botoes->addWidget(cancelar);
    v->addLayout(botoes);
    connect(selecionar, &QPushButton::clicked, this, &TfrmSaldoRecisorio::btnSelecionarClick);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    resize(520, 320);
}

bool TfrmSaldoRecisorio::Preparar(TContaSaldoTrabalhador &contas)
{
    sgSaldo->setRowCount(0);
    // The value is reset, so a dialog that is filled again does not keep an earlier total.
    m_valor = Money();
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    // Walks the cursor from its current position to its end, leaving it there. An empty set adds
    // no rows.
    for (; !contas.Fim() && contas.QuantidadeRegistros() > 0; contas.IrProximo()) {
        const int linha = sgSaldo->rowCount();
        sgSaldo->insertRow(linha);
        const auto celula = [&](int coluna, const QString &texto, Qt::Alignment alinhamento) {
            auto *item = new QTableWidgetItem(texto);
            item->setTextAlignment(alinhamento | Qt::AlignVCenter);
            sgSaldo->setItem(linha, coluna, item);
            return item;
        };
        celula(0, contas.NU_SITUACAO_PIS == 1 ? kSim : QStringLiteral("NÃO"), Qt::AlignCenter);
        celula(1, CompletarZeros(QString::number(contas.NU_EMPREGADO_ORBEL), 11), Qt::AlignCenter);
        // The cell shows the amount with Brazilian formatting and two decimals, while the exact
        // cents go under UserRole so they can be read back without parsing: 1234.5 shows as
        // 1.234,50 and stores 123450.
        celula(2, br.toString(contas.VR_SALDO_RESCISORIO.toDouble(), 'f', 2), Qt::AlignRight)
            ->setData(Qt::UserRole, contas.VR_SALDO_RESCISORIO.centavos());
    }
    // False when no row was added.
    return sgSaldo->rowCount() > 0;
}

void TfrmSaldoRecisorio::btnSelecionarClick()
{
    std::vector<LinhaSaldoBanco> linhas;
    for (int i = 0; i < sgSaldo->rowCount(); ++i) {
        LinhaSaldoBanco l;
        l.Batida = sgSaldo->item(i, 0)->text() == kSim;
        l.Valor = Money::fromCentavos(sgSaldo->item(i, 2)->data(Qt::UserRole).toLongLong());
        // Because selection covers whole rows, column 0's selection stands for the row's.
        l.Selecionada = sgSaldo->item(i, 0)->isSelected();
        linhas.push_back(l);
    }
    const ComposicaoSaldo c = ComporSaldo(linhas);
    m_valor = c.Valor;
    // Any code that ComporSaldo returns is shown under prefix 40 as information, before the total
    // is checked.
    if (!c.Codigo.isEmpty())
        TUtilitarios::Instancia().MostrarMensagem(CodigoComPrefixo(kPrefixo, c.Codigo), TipoMensagem::Informacao,
                                                  {Botao::Ok});
    // A zero total leaves the dialog open; any other total closes it as accepted.
    if (!m_valor.isZero())
        accept();
}

} // namespace tolv
