#pragma once

#include "core/conteudo_relatorio.h"

#include <QDialog>
#include <functional>
#include <optional>

class QListWidget;
class QCheckBox;
class QMainWindow;
class QPushButton;
class QRadioButton;

namespace tolv {

class Relatorio;
class TArvore;
class TDBUtils;

// The main window's "&Relatórios" menu (created before "&Ferramentas" when the
// window has none yet): the guide consultation and the listings.
void MontarMenuRelatorios(QMainWindow &janela, TArvore &arvore);

// How a prepared report is shown (the preview window); tests record it.
std::function<void(Relatorio &relatorio, QWidget *pai)> &VisualizacaoRelatorio();

// Shows a listing: its "nothing to print" message when empty ("RE0086", or the
// listing's own text in a box titled "TOLV Eletrônica"), "RE0144" when its query
// failed, otherwise the listing in the preview.
// `banco`: where the version line is read (null: the process-wide connection).
void MostrarRelatorio(const std::optional<ConteudoRelatorio> &conteudo, QWidget *pai, TDBUtils *banco = nullptr);

// Which employers' workers to list and in which order: the employer list
// (ticked rows, or every employer) and "Relatório de Trabalhadores".
class TfrmRelEmpregados : public QDialog {
    Q_OBJECT
public:
    explicit TfrmRelEmpregados(TDBUtils &banco, QWidget *pai = nullptr);
    // False when the employers could not be read ("RE0144" shown).
    bool Carregar();

    QListWidget *lstEmpresas = nullptr;
    QCheckBox *chkTodas = nullptr;
    QRadioButton *rbPis = nullptr;
    QRadioButton *rbNome = nullptr;
    QRadioButton *rbAdmissao = nullptr;
    QRadioButton *rbCategoria = nullptr;
    QPushButton *btnImprimir = nullptr;
    QPushButton *btnFechar = nullptr;

public slots:
    void ImprimirClick();

private:
    TDBUtils &m_banco;
};

} // namespace tolv
