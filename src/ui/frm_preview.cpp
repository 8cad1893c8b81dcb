/*
 * Shows a prepared report one page at a time, with zoom, printing and PDF export. ZoomPreview
 * holds the zoom percentage and its position in a fixed list, where -1 means a typed value not in
 * the list. FrmPreview sends every zoom change through AtualizarZoom, which updates the combo and
 * redraws the current page at a resolution scaled by the zoom. The constructor prepares the report
 * once to learn the page count and sets the pedirArquivoPdf and obterImpressora hooks. Export and
 * printing call those hooks, and printing uses progressoImpressao in place of its own progress
 * dialog when that hook is set. Visualizar opens the window maximized and modal.
 */
#include "ui/frm_preview.h"

#include "core/program_directory.h"
#include "core/utilitarios.h"
#include "report/relatorio.h"
#include "report/saida.h"
#include "ui/cursor_ocupado.h"

#include <QActionGroup>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QProgressDialog>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QStatusBar>
#include <QStyle>
#include <QTemporaryFile>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace tolv {

// ---------------------------------------------------------------------------
// Zoom

const std::vector<int> &ZoomPreview::Itens()
{
    // The list must stay ascending, because Passo searches it with upper_bound.
    static const std::vector<int> itens = {10, 25, 40, 55, 70, 85, 100, 200, 300, 400, 500};
    return itens;
}

// Any percentage is kept; the index records whether it is a list entry, so 150 gives -1.
void ZoomPreview::Aplicar(int zoom)
{
    m_zoom = zoom;
    const auto &it = Itens();
    const auto p = std::find(it.begin(), it.end(), zoom);
    m_indice = p == it.end() ? -1 : int(p - it.begin());
}

// An index outside the list is ignored and the zoom stays as it was.
void ZoomPreview::Escolher(int indice)
{
    if (indice >= 0 && indice < int(Itens().size()))
        Aplicar(Itens()[size_t(indice)]);
}

void ZoomPreview::Digitar(const QString &texto)
{
    // The "%" is removed, so "85%" and "85" both give 85; text that is not a number is ignored.
    QString t = texto.trimmed();
    t.remove(QLatin1Char('%'));
    bool ok = false;
    const int n = t.toInt(&ok);
    // an empty text, or 0 (no page can be drawn at it), keeps the zoom
    if (ok && n > 0)
        Aplicar(n);
}

// A list value moves one entry and stops at 10 and 500. An unlisted value above 100 (say 150) only
// goes back to 100 on zooming out and does nothing on zooming in.
void ZoomPreview::Passo(bool aproximar)
{
    const auto &it = Itens();
    if (m_indice >= 0) {
        Escolher(aproximar ? std::min(m_indice + 1, int(it.size()) - 1) : std::max(m_indice - 1, 0));
        return;
    }
    if (m_zoom > 100) {
        if (!aproximar)
            Aplicar(100);
        return;
    }
    // An unlisted value at or below 100 moves to a neighbouring entry: from 60, zooming in gives
    // 70 and zooming out gives 55. From 5, zooming out does nothing because no entry is below it.
    const auto acima = std::upper_bound(it.begin(), it.end(), m_zoom);
    if (aproximar) {
        if (acima != it.end())
            Aplicar(*acima);
    } else if (acima != it.begin()) {
        Aplicar(*(acima - 1));
    }
}

// ---------------------------------------------------------------------------
// Window

FrmPreview::FrmPreview(Relatorio &relatorio, QWidget *parent) : QDialog(parent), m_relatorio(relatorio)
{
    setWindowTitle(QStringLiteral("Relatório"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    {
        CursorOcupado ocupado;
        // Preparar returns the page count that paging, the print range and the status line all
        // use.
        m_total = m_relatorio.Preparar();
    }
    // The default export hook opens a save dialog on RelatorioTOLV.pdf in the given folder;
    // cancelling returns an empty name.
    pedirArquivoPdf = [this](const QString &pasta) {
        return QFileDialog::getSaveFileName(this, QStringLiteral("Exportar relatorio para formato pdf"),
                                            QDir(pasta).filePath(QStringLiteral("RelatorioTOLV.pdf")),
                                            QStringLiteral("*.pdf"));
    };
    obterImpressora = [this](bool comDialogo) -> std::unique_ptr<QPrinter> {
        // With no printer installed the hook throws, and Imprimir catches this and shows the print
        // error.
        if (QPrinterInfo::availablePrinters().isEmpty())
            throw std::runtime_error("no printer");
        auto impressora = std::make_unique<QPrinter>(QPrinter::HighResolution);
        impressora->setFullPage(true);
        if (!comDialogo)
            return impressora;
        QPrintDialog dialogo(impressora.get(), this);
        dialogo.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange
                           | QAbstractPrintDialog::PrintSelection | QAbstractPrintDialog::PrintCollateCopies);
        // The range is at least 1 to 1, so an empty report still gives the print dialog valid
        // bounds.
        dialogo.setMinMax(1, std::max(1, m_total));
        dialogo.setFromTo(1, std::max(1, m_total));
        // A cancelled print dialog returns null, and Imprimir then stops without a message.
        if (dialogo.exec() != QDialog::Accepted)
            return nullptr;
        return impressora;
    };
    Montar();
    MostrarPagina();
}

FrmPreview::~FrmPreview() = default;

QString FrmPreview::TextoStatus() const
{
    return QStringLiteral("Página %1 de %2").arg(m_pagina).arg(m_total);
}

void FrmPreview::Montar()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *menus = new QMenuBar(this);
    layout->setMenuBar(menus);
    QMenu *arquivo = menus->addMenu(QStringLiteral("&Arquivo"));
    QAction *imprimirDialogo = arquivo->addAction(QStringLiteral("&Imprimir..."));
    imprimirDialogo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    // The menu prints through the print dialog; the toolbar button at the next block prints
    // straight away without one.
    connect(imprimirDialogo, &QAction::triggered, this, [this] { Imprimir(true); });
    arquivo->addSeparator();
    QAction *sair = arquivo->addAction(QStringLiteral("Sai&r"));
    sair->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    connect(sair, &QAction::triggered, this, &QDialog::accept);
    QMenu *visualizar = menus->addMenu(QStringLiteral("&Visualizar"));
    QAction *maisZoom = visualizar->addAction(QStringLiteral("Mais zoom"));
    maisZoom->setShortcut(QKeySequence(Qt::CTRL | Qt::KeypadModifier | Qt::Key_Plus));
    // Setting the direction also checks the matching toolbar toggle, and then one step is applied.
    connect(maisZoom, &QAction::triggered, this, [this] { DefinirDirecaoZoom(true); PassoZoom(); });
    QAction *menosZoom = visualizar->addAction(QStringLiteral("Menos zoom"));
    menosZoom->setShortcut(QKeySequence(Qt::CTRL | Qt::KeypadModifier | Qt::Key_Minus));
    connect(menosZoom, &QAction::triggered, this, [this] { DefinirDirecaoZoom(false); PassoZoom(); });

    auto *barra = new QToolBar(this);
    barra->setFixedHeight(26);
    barra->setIconSize(QSize(16, 16));
    layout->addWidget(barra);
    // Adds a toolbar action with the same text as its tooltip and connects it to the given
    // handler.
    auto botao = [&](const QString &dica, QStyle::StandardPixmap icone, auto acao) {
        QAction *a = barra->addAction(style()->standardIcon(icone), dica);
        a->setToolTip(dica);
        connect(a, &QAction::triggered, this, acao);
        return a;
    };
    botao(QStringLiteral("Imprimir"), QStyle::SP_DialogSaveButton, [this] { Imprimir(false); });
    barra->addSeparator();
    botao(QStringLiteral("Primeira Página"), QStyle::SP_MediaSkipBackward, [this] { IrPara(1); });
    // IrPara clamps the page, so going back from page 1 or forward from the last page does
    // nothing.
    botao(QStringLiteral("Página Anterior"), QStyle::SP_MediaSeekBackward, [this] { IrPara(m_pagina - 1); });
    botao(QStringLiteral("Próxima Página"), QStyle::SP_MediaSeekForward, [this] { IrPara(m_pagina + 1); });
    botao(QStringLiteral("Última Página"), QStyle::SP_MediaSkipForward, [this] { IrPara(m_total); });
    barra->addSeparator();
    auto *grupo = new QActionGroup(this);
    // These toggles only choose the direction; the step happens when the page is clicked (see
    // eventFilter).
    QAction *zIn = botao(QStringLiteral("Mais Zoom"), QStyle::SP_ArrowUp, [this] { m_aproximar = true; });
    QAction *zOut = botao(QStringLiteral("Menos Zoom"), QStyle::SP_ArrowDown, [this] { m_aproximar = false; });
    zIn->setCheckable(true);
    zOut->setCheckable(true);
    grupo->addAction(zIn);
    grupo->addAction(zOut);
    zIn->setChecked(true);
    // The buttons are kept so DefinirDirecaoZoom can check their actions; it tests them for null
    // first.
    m_botaoMaisZoom = qobject_cast<QToolButton *>(barra->widgetForAction(zIn));
    m_botaoMenosZoom = qobject_cast<QToolButton *>(barra->widgetForAction(zOut));

    m_listaZoom = new QComboBox(barra);
    m_listaZoom->setToolTip(QStringLiteral("Zoom"));
    m_listaZoom->setEditable(true);
    // Typed values are never added to the list, so the combo's indices keep matching
    // ZoomPreview::Itens.
    m_listaZoom->setInsertPolicy(QComboBox::NoInsert);
    m_listaZoom->setFixedWidth(60);
    for (int z : ZoomPreview::Itens())
        m_listaZoom->addItem(QString::number(z) + QLatin1Char('%'));
    // digits only, at most three of them, and the "%" the list itself shows
    m_listaZoom->lineEdit()->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,3}%?")), m_listaZoom));
    connect(m_listaZoom, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        m_zoom.Escolher(i);
        AtualizarZoom();
    });
    // A typed zoom takes effect only when Enter is pressed.
    connect(m_listaZoom->lineEdit(), &QLineEdit::returnPressed, this, [this] { AplicarTextoZoom(); });
    barra->addWidget(m_listaZoom);
    barra->addSeparator();
    botao(QStringLiteral("Exportar para PDF"), QStyle::SP_DriveFDIcon, [this] { ExportarPdf(); });
    barra->addSeparator();
    botao(QStringLiteral("Fechar Relatório"), QStyle::SP_DialogCloseButton, [this] { accept(); });

    m_rolagem = new QScrollArea(this);
    m_rolagem->setAlignment(Qt::AlignCenter);
    m_rolagem->setBackgroundRole(QPalette::Dark);
    m_vista = new QLabel;
    m_vista->setCursor(Qt::PointingHandCursor);
    // The filter catches mouse releases on the page image.
    m_vista->installEventFilter(this);
    m_rolagem->setWidget(m_vista);
    layout->addWidget(m_rolagem, 1);

    m_status = new QStatusBar(this);
    layout->addWidget(m_status);
    AtualizarZoom();
}

void FrmPreview::AplicarTextoZoom()
{
    m_zoom.Digitar(m_listaZoom->lineEdit()->text());
    AtualizarZoom();
}

void FrmPreview::AtualizarZoom()
{
    // Signals stay blocked while the combo is set, so these programmatic changes reach no handler.
    const QSignalBlocker bloqueio(m_listaZoom);
    // An unlisted zoom leaves the list selection where it was, but the edit text still shows the
    // real percentage.
    if (m_zoom.Indice() >= 0)
        m_listaZoom->setCurrentIndex(m_zoom.Indice());
    m_listaZoom->setEditText(m_zoom.Texto());
    // Selecting the text means the next value typed replaces it.
    m_listaZoom->lineEdit()->selectAll();
    MostrarPagina();
}

void FrmPreview::DefinirDirecaoZoom(bool aproximar)
{
    m_aproximar = aproximar;
    if (m_botaoMaisZoom)
        m_botaoMaisZoom->defaultAction()->setChecked(aproximar);
    if (m_botaoMenosZoom)
        m_botaoMenosZoom->defaultAction()->setChecked(!aproximar);
}

void FrmPreview::PassoZoom()
{
    m_zoom.Passo(m_aproximar);
    AtualizarZoom();
}

void FrmPreview::IrPara(int pagina)
{
    // The page is kept between 1 and the last page; a report with 0 pages still shows page 1.
    pagina = std::clamp(pagina, 1, std::max(1, m_total));
    if (pagina == m_pagina)
        return;
    m_pagina = pagina;
    MostrarPagina();
}

void FrmPreview::MostrarPagina()
{
    if (!m_vista)
        return;
    CursorOcupado ocupado;
    // The page resolution is scaled by the zoom; a logical 96 dpi at 200% renders at 192 dpi.
    const double dpi = logicalDpiX() * m_zoom.Zoom() / 100.0;
    m_vista->setPixmap(QPixmap::fromImage(RenderizarPagina(m_relatorio, m_pagina, dpi)));
    m_vista->adjustSize();
    m_status->showMessage(TextoStatus());
}

bool FrmPreview::eventFilter(QObject *obj, QEvent *ev)
{
    // A release of any mouse button on the page steps the zoom in the chosen direction and
    // consumes the event.
    if (obj == m_vista && ev->type() == QEvent::MouseButtonRelease) {
        PassoZoom();
        return true;
    }
    return QDialog::eventFilter(obj, ev);
}

QString FrmPreview::PastaInicialExportacao()
{
    // Exports start in the program folder when a file can really be created there, otherwise in
    // the home folder.
    const QString programa = ProgramDirectory::root();
    const QFileInfo info(programa);
    if (info.isDir() && info.isWritable()) {
        // a read-only mount can still report write permission
        QTemporaryFile teste(QDir(programa).filePath(QStringLiteral("XXXXXX.tmp")));
        // The test file is removed when it goes out of scope; only the success of opening it
        // matters.
        if (teste.open())
            return programa;
    }
    return QDir::homePath();
}

void FrmPreview::ExportarPdf()
{
    // With no hook, or an empty or blank name, nothing is exported.
    const QString arquivo = pedirArquivoPdf ? pedirArquivoPdf(PastaInicialExportacao()).trimmed() : QString();
    if (arquivo.isEmpty())
        return;
    ResultadoSaida r;
    {
        CursorOcupado ocupado;
        r = tolv::ExportarPdf(m_relatorio, arquivo);
    }
    // Success is silent; a failure is reported only when a message presenter exists.
    if (!r.ok) {
        if (MessagePresenter *p = TUtilitarios::Instancia().Apresentador())
            p->mostrarErroSistema(r.erro, QStringLiteral("Relatório"));
    }
}

void FrmPreview::Imprimir(bool comDialogo)
{
    auto falhou = [] {
        if (MessagePresenter *p = TUtilitarios::Instancia().Apresentador())
            p->mostrarErroSistema(kTextoErroImpressao, kTituloErroImpressao);
    };
    std::unique_ptr<QPrinter> impressora;
    try {
        // With no hook the printer is null and printing stops without a message.
        impressora = obterImpressora ? obterImpressora(comDialogo) : nullptr;
    } catch (const std::exception &) {
        falhou();
        return;
    }
    if (!impressora)
        return;
    // Without the dialog the whole report is printed.
    int primeira = 1, ultima = m_total;
    if (comDialogo) {
        if (impressora->printRange() == QPrinter::PageRange) {
            primeira = std::max(1, impressora->fromPage());
            // A to-page of 0 means no end was given, so printing runs to the last page; both ends
            // are clamped to the report.
            ultima = std::min(m_total, impressora->toPage() > 0 ? impressora->toPage() : m_total);
        } else if (impressora->printRange() == QPrinter::Selection || impressora->printRange() == QPrinter::CurrentPage) {
            // Selection and current page both print only the page being shown.
            primeira = ultima = m_pagina;
        }
    }
    // copies are printed one after the other, whatever the driver supports
    const int copias = std::max(1, impressora->copyCount());
    // The driver is told to print one copy, so the copies are not multiplied a second time.
    impressora->setCopyCount(1);
    // The total counts every page of every copy: 2 copies of pages 3 to 5 give 6.
    const int total = copias * (ultima - primeira + 1);

    std::unique_ptr<QProgressDialog> progresso;
    std::function<bool(int)> aCadaPagina;
    if (progressoImpressao) {
        // A progress hook replaces the dialog, and its return value decides whether printing goes
        // on.
        aCadaPagina = [this, total](int feitas) { return progressoImpressao(feitas, total); };
    } else {
        progresso = std::make_unique<QProgressDialog>(QString(), QStringLiteral("Cancelar"), 0, total, this);
        progresso->setWindowTitle(QStringLiteral("Progresso de Impressão"));
        progresso->setFixedWidth(165 * 2);
        progresso->setWindowModality(Qt::WindowModal);
        progresso->setMinimumDuration(0);
        // The progress dialog is captured by reference; it lives until the reset after printing
        // ends.
        aCadaPagina = [&progresso, total](int feitas) {
            progresso->setValue(feitas);
            // The label shows whole percent, so 3 of 6 pages gives "50% Concluído"; the max with 1
            // prevents a division by zero.
            progresso->setLabelText(QStringLiteral("%1% Concluído").arg(qRound(100.0 * feitas / std::max(1, total))));
            // Processing events lets the Cancel button be clicked while pages are printing.
            QCoreApplication::processEvents();
            return !progresso->wasCanceled();
        };
    }
    const ResultadoSaida r = ImprimirEmDispositivo(m_relatorio, *impressora, primeira, ultima, copias, aCadaPagina);
    // The progress dialog closes before any message or the closing of the window.
    progresso.reset();
    if (r.cancelado) {
        // A cancelled print closes the whole preview as rejected.
        reject();
        return;
    }
    if (!r.ok)
        falhou();
}

void Visualizar(Relatorio &relatorio, QWidget *parent)
{
    FrmPreview janela(relatorio, parent);
    // The window opens maximized, and exec blocks until it is closed.
    janela.setWindowState(janela.windowState() | Qt::WindowMaximized);
    janela.exec();
}

} // namespace tolv
