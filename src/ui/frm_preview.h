#pragma once

#include <QDialog>
#include <QPrinter>
#include <functional>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QScrollArea;
class QStatusBar;
class QToolButton;

namespace tolv {

class Relatorio;

// The zoom list of the preview and its steps. The list shows either one of its
// items or a typed zoom; a step goes to the neighbouring item, and from a typed
// zoom to the items around it (above 100% only back to 100%).
class ZoomPreview {
public:
    static const std::vector<int> &Itens();   // 10, 25, ... 100, 200, ... 500

    explicit ZoomPreview(int inicial = 100) { Aplicar(inicial); }
    int Zoom() const { return m_zoom; }
    int Indice() const { return m_indice; }   // -1: the list shows a typed zoom
    QString Texto() const { return QString::number(m_zoom) + QLatin1Char('%'); }

    void Escolher(int indice);
    // Enter on the typed text: its number without "%"; empty or 0 keeps the zoom.
    void Digitar(const QString &texto);
    void Passo(bool aproximar);

private:
    void Aplicar(int zoom);
    int m_zoom = 100;
    int m_indice = -1;
};

inline const QString kTextoErroImpressao =
    QStringLiteral("Ocorreu um erro ao tentar imprimir. Verifique se existe impressora instalada!");
inline const QString kTituloErroImpressao = QStringLiteral("VESK Eletrônica");

// The preview window every report is shown in: pages at a zoom, navigation,
// printing with progress and cancel, export to PDF.
class FrmPreview : public QDialog {
    Q_OBJECT
public:
    // The report is prepared (pages counted) before the window shows.
    explicit FrmPreview(Relatorio &relatorio, QWidget *parent = nullptr);
    ~FrmPreview() override;

    int Pagina() const { return m_pagina; }
    int TotalPaginas() const { return m_total; }
    const ZoomPreview &Zoom() const { return m_zoom; }
    QString TextoStatus() const;
    QComboBox *ListaZoom() const { return m_listaZoom; }
    QLabel *VistaPagina() const { return m_vista; }

    void IrPara(int pagina);
    void PassoZoom();   // one step in the direction of the pressed zoom button
    void DefinirDirecaoZoom(bool aproximar);

    // The file the export writes, asked from the user starting in `pastaInicial`
    // (empty: cancelled). Tests replace it.
    std::function<QString(const QString &pastaInicial)> pedirArquivoPdf;
    // The printer to use: the print dialog's or the default one; null: cancelled.
    // Tests replace it.
    std::function<std::unique_ptr<QPrinter>(bool comDialogo)> obterImpressora;
    // Runs at each printed page with (done, total); false cancels. Replaces the
    // progress window in tests.
    std::function<bool(int, int)> progressoImpressao;

    // Where the export dialog starts: the program directory, or the home folder
    // when the program directory cannot be written.
    static QString PastaInicialExportacao();

    void ExportarPdf();
    // Prints (with the print dialog or at once); a cancelled print closes the window.
    void Imprimir(bool comDialogo);

protected:
    bool eventFilter(QObject *obj, QEvent *ev) override;

private:
    void Montar();
    void MostrarPagina();
    void AtualizarZoom();
    void AplicarTextoZoom();

    Relatorio &m_relatorio;
    ZoomPreview m_zoom;
    bool m_aproximar = true;
    int m_pagina = 1;
    int m_total = 0;
    QScrollArea *m_rolagem = nullptr;
    QLabel *m_vista = nullptr;
    QComboBox *m_listaZoom = nullptr;
    QStatusBar *m_status = nullptr;
    QToolButton *m_botaoMaisZoom = nullptr;
    QToolButton *m_botaoMenosZoom = nullptr;
};

// Prepares the report and shows it in the modal, maximised preview; returns when
// the window closes.
void Visualizar(Relatorio &relatorio, QWidget *parent = nullptr);

} // namespace tolv
