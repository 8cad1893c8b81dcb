#pragma once

#include "frame_padrao.h"

#include "core/chave_vinculo.h"
#include "core/money.h"
#include "movement/arvore.h"
#include "registration/cadastro_trabalhador.h"

#include <QDate>
#include <QDialog>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace tolv {

class TValorEdit;

// "Adicionar Competência": month, year (1967 to the current year) and the
// remuneration of one complement line, checked before it is accepted.
class TfrmAdicionarCompetencia : public QDialog {
    Q_OBJECT
public:
    // `hoje` gives the current date (the year list ends at its year).
    TfrmAdicionarCompetencia(const NovoComplemento &linha, const QString &prefixo, TDBUtils *banco,
                             const std::function<QDate()> &hoje, QWidget *parent = nullptr);

    // "MM/YYYY" and the remuneration's text; both empty when nothing was accepted.
    const QString &Competencia() const { return m_competencia; }
    const QString &Remuneracao() const { return m_remuneracao; }
    // The accepted line.
    const NovoComplemento &Linha() const { return m_linha; }

public slots:
    void btnSalvarClick();
    void btnCancelarClick();

private:
    NovoComplemento m_linha;
    QString m_prefixo;
    TDBUtils *m_banco;
    QComboBox *cmbMes = nullptr;
    QComboBox *cmbAno = nullptr;
    TValorEdit *edtRemuneracao = nullptr;
    QString m_competencia, m_remuneracao;
};

// "Complemento de Saldo do Trabalhador", shown for a link node in the movement
// view: the link's complement lines on three tabs (prefixes "43", "44", "45"),
// their totals, adding and removing lines, and the simulation of the link.
class TfrmDadosComplementares : public TFramePadrao {
    Q_OBJECT
public:
    explicit TfrmDadosComplementares(TArvore *arvore, QWidget *parent = nullptr, TDBUtils *banco = nullptr);

    // Node selection: loads the link's lines; `edicao` false for closed links.
    void Exibir(const TRecArvore &no, bool edicao);
    void CarregarTela() override;

    // Replaceable for tests: the clock of the competence dialog and how it is run.
    void DefinirRelogio(std::function<QDate()> hoje) { m_hoje = std::move(hoje); }
    void DefinirExecucaoDialogo(std::function<int(TfrmAdicionarCompetencia &)> executar)
    {
        m_executarDialogo = std::move(executar);
    }

public slots:
    void btnAdicionarClick();
    void btnExcluirClick() override;
    void btnSimulacaoClick();

signals:
    // The tree should take the focus (a refused addition).
    void focarArvore();

private:
    QTableWidget *gradeAtiva() const;
    void ajustarExcluir();

    TArvore *m_arvore;
    TRecArvore m_no;
    bool m_edicao = true;
    std::function<QDate()> m_hoje;
    std::function<int(TfrmAdicionarCompetencia &)> m_executarDialogo;

    QTabWidget *m_abas = nullptr;
    QTableWidget *m_grades[3] = {};
    QLineEdit *m_totais[3] = {};
    QLabel *lblTrabalhador = nullptr;
    QLabel *lblEmpresa = nullptr;
    QLineEdit *EdtSaldoResc = nullptr;
    QLineEdit *edtTotSaldoResc = nullptr;
    QLabel *lblTotalDepositoVESK = nullptr;
    QLineEdit *edtTotalDepositoVESK = nullptr;
    QLabel *lblInfComplemento = nullptr;
    QPushButton *btnSimulacao = nullptr;
    QPushButton *btnAdicionar = nullptr;
    Money m_somas[3];
    Money m_totalSaldo;
};

} // namespace tolv
