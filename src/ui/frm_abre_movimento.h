#pragma once

#include "frame_padrao.h"
#include "movement/arvore.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace tolv {

// The movement frame beside the root of the movement view: the pay date of the
// open movement, a new opening (or a new date for the open one), and the
// simulation and closing of the marked links, which the main window runs
// (simular, fechar). Editing the date locks the rest of the window through
// visualizacaoDefinida, as the registration frames do.
class TfrmAbreMovimento : public TFramePadrao {
    Q_OBJECT
public:
    TfrmAbreMovimento(TArvore *arvore, QWidget *parent = nullptr, TDBUtils *banco = nullptr);

    void DefinirArvore(TArvore *arvore) { m_arvore = arvore; }
    // The pay date of the open movement (cleared when none), viewing mode;
    // "&Simulação" and "Fec&hamento" enabled only while a movement is open.
    void Exibir();
    // Shows `resumo` (owned by the caller's choice of parent) below the date.
    void IncluirResumo(QWidget *resumo);
    // Enables or disables the frame as a whole while the main window runs a job.
    void HabilitarAcoes(bool ligado);

    QLineEdit *DataPagamento() const { return edtDataPagamento; }

public slots:
    void btnNovaAberturaClick();
    void btnSalvarClick() override;
    void btnCancelarClick() override;

signals:
    void simular();
    void fechar();

protected:
    void AjustarBotoes(bool visualizacao) override;

private:
    void atualizarAcoes();
    void falharData(const QString &codigo, TipoMensagem tipo, const QStringList &valores);

    TArvore *m_arvore;
    QLineEdit *edtDataPagamento = nullptr;
    QPushButton *m_btnNovaAbertura = nullptr;
    QPushButton *m_btnSimulacao = nullptr;
    QPushButton *m_btnFechamento = nullptr;
    bool m_editando = false;
    QString m_dataAnterior;  // shown before "&Nova Abertura", put back by "&Cancelar"
};

} // namespace tolv
