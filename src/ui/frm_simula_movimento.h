#pragma once

#include "movement/operacao_calculo.h"

#include <QDialog>
#include <QMap>
#include <vector>

class QLabel;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace tolv {

class TDBUtils;

inline const QString kTituloSimulacao = QStringLiteral("Simulação de Cálculo TOLV");
inline const QString kTituloDetalhesRecolhimento = QStringLiteral("Detalhes do Recolhimento por Empregado");

// The result of a simulation: the employer grid (tab "Empresa") and, for the
// employer selected, its links (tab "Trabalhador"), each with "&Detalhes".
// Both grids sort by the column heading clicked, ascending then descending.
class TfrmSimulaMovimento : public QDialog {
    Q_OBJECT
public:
    TfrmSimulaMovimento(QWidget *parent, ResultadoSimulacao resultado, TDBUtils *banco = nullptr);

    QTableWidget *GradeEmpresas() const { return m_grdEmpresa; }
    QTableWidget *GradeTrabalhadores() const { return m_grdTrabalhador; }
    // The worker tab filled for the employer of that row of the employer grid.
    void MostrarTrabalhadores(int linhaEmpresa);
    // The keys of the worker grid, in the order it shows them.
    std::vector<ChaveVinculo> ChavesTrabalhadores() const;

public slots:
    void btnDetalhesClick();

private:
    void preencherEmpresas();
    void aoMudarAba(int aba);

    ResultadoSimulacao m_resultado;
    TDBUtils *m_banco;
    QTabWidget *m_abas = nullptr;
    QTableWidget *m_grdEmpresa = nullptr;
    QTableWidget *m_grdTrabalhador = nullptr;
    QLabel *m_lblInscricao = nullptr;
    QLabel *m_lblRazaoSocial = nullptr;
    QPushButton *m_btnDetalhes = nullptr;
    QPushButton *m_btnFechar = nullptr;
};

// One link of the worker table computed again, block by block. A link that
// cannot be computed shows its code (six digits) instead, and the window does not
// open (Exibir) or stays on the link it showed ("&Anterior", "&Próximo").
class TfrmDetalhesRecolEmp : public QDialog {
    Q_OBJECT
public:
    TfrmDetalhesRecolEmp(QWidget *parent, std::vector<ChaveVinculo> vinculos, TDBUtils *banco = nullptr);

    // Computes and shows the link at `posicao`; false (message shown) when it
    // cannot be computed: nothing changes then.
    bool Carregar(int posicao);
    int Posicao() const { return m_posicao; }

    // Opens the window modally on `posicao` when that link can be computed.
    static bool Exibir(QWidget *parent, std::vector<ChaveVinculo> vinculos, int posicao, TDBUtils *banco = nullptr);

private:
    void atualizarBotoes();

    QLabel *campo(const QString &nome) const { return m_campos.value(nome); }

    std::vector<ChaveVinculo> m_vinculos;
    TDBUtils *m_banco;
    int m_posicao = -1;
    QMap<QString, QLabel *> m_campos;  // by object name
    QPushButton *m_btnAnterior = nullptr;
    QPushButton *m_btnProximo = nullptr;
};

} // namespace tolv
