/*
 * Sends a laid-out report to a paged device (printer or PDF) or to an in-memory page image.
 * `DestinoDispositivo` adapts a `QPagedPaintDevice`: it opens its painter once and calls `newPage`
 * for every page after the first, and an optional per-page callback can stop the pass.
 * `ExportarPdf` first counts pages with `Preparar` so headers show the total, then prints through
 * `ImprimirEmDispositivo` into a `QSaveFile` that replaces the target only on commit.
 */
#include "report/saida.h"

#include "report/relatorio.h"

#include <QSaveFile>
#include <QPainter>
#include <QPdfWriter>

namespace tolv {

namespace {

// Pages of a paged device: the device starts on its first page, every further
// page is asked with newPage.
class DestinoDispositivo : public DestinoPaginas {
public:
    DestinoDispositivo(QPagedPaintDevice &dispositivo, std::function<bool(int)> aCadaPagina)
        : m_dispositivo(dispositivo), m_aCadaPagina(std::move(aCadaPagina))
    {
    }

    bool Iniciar()
    {
        if (!m_pintor.begin(&m_dispositivo))
            return false;
        // The device's logical dpi gives its units per millimetre; at 600 dpi that is about 23.62.
        m_unidadesPorMm = m_dispositivo.logicalDpiX() / 25.4;
        return true;
    }
    void Terminar()
    {
        if (m_pintor.isActive())
            m_pintor.end();
    }

    bool ComecarPagina(int, bool) override
    {
        // The callback gets the number of pages already started, and false cancels. `newPage` is
        // skipped for the first page because the device begins on one. `m_feitas` counts across
        // copies, so each copy continues on fresh pages.
        if (m_aCadaPagina && !m_aCadaPagina(m_feitas))
            return false;
        if (m_feitas > 0 && !m_dispositivo.newPage())
            return false;
        ++m_feitas;
        return true;
    }
    QPainter &Pintor() override { return m_pintor; }
    double UnidadesPorMm() const override { return m_unidadesPorMm; }
    int Feitas() const { return m_feitas; }

private:
    QPagedPaintDevice &m_dispositivo;
    std::function<bool(int)> m_aCadaPagina;
    QPainter m_pintor;
    double m_unidadesPorMm = 1;
    int m_feitas = 0;
};

class DestinoImagem : public DestinoPaginas {
public:
    DestinoImagem(QImage &imagem, double unidadesPorMm) : m_imagem(imagem), m_unidadesPorMm(unidadesPorMm) {}
    ~DestinoImagem() override
    {
        if (m_pintor.isActive())
            m_pintor.end();
    }
    bool ComecarPagina(int, bool) override
    {
        // The painter is begun on the image when the page begins; `RenderizarPagina` asks for a
        // single page.
        m_pintor.begin(&m_imagem);
        m_pintor.setRenderHint(QPainter::Antialiasing);
        m_pintor.setRenderHint(QPainter::TextAntialiasing);
        return true;
    }
    QPainter &Pintor() override { return m_pintor; }
    double UnidadesPorMm() const override { return m_unidadesPorMm; }

private:
    QImage &m_imagem;
    double m_unidadesPorMm;
    QPainter m_pintor;
};

} // namespace

ResultadoSaida ImprimirEmDispositivo(Relatorio &relatorio, QPagedPaintDevice &dispositivo, int primeira, int ultima,
                                     int copias, const std::function<bool(int)> &aCadaPagina)
{
    ResultadoSaida r;
    // The layout is set before the painter begins, giving the device the report's paper with zero
    // margins.
    dispositivo.setPageLayout(relatorio.LayoutPagina());
    DestinoDispositivo destino(dispositivo, aCadaPagina);
    if (!destino.Iniciar()) {
        r.erro = QStringLiteral("O dispositivo de saída não pôde ser aberto.");
        return r;
    }
    // At least one copy is made; each copy is a full layout pass. A cancel stops the remaining
    // copies.
    for (int copia = 0; copia < std::max(1, copias); ++copia) {
        if (relatorio.Desenhar(destino, primeira, ultima) < 0) {
            r.cancelado = true;
            break;
        }
    }
    destino.Terminar();
    // The page count includes every copy.
    r.paginas = destino.Feitas();
    r.ok = !r.cancelado;
    return r;
}

ResultadoSaida ExportarPdf(Relatorio &relatorio, const QString &arquivo, const QString &tituloDocumento,
                           const std::function<bool(int, int)> &aCadaPagina)
{
    ResultadoSaida r;
    QSaveFile saida(arquivo);
    if (!saida.open(QIODevice::WriteOnly)) {
        r.erro = QStringLiteral("O arquivo %1 não pôde ser gravado: %2").arg(arquivo, saida.errorString());
        return r;
    }
    // The count must come before drawing, both for the headers' total and for the callback's
    // (done, total) arguments.
    const int total = relatorio.Preparar();
    std::function<bool(int)> porPagina;
    if (aCadaPagina)
        porPagina = [&aCadaPagina, total](int feitas) { return aCadaPagina(feitas, total); };
    {
        QPdfWriter pdf(&saida);
        // At 600 dpi, one millimetre is about 23.62 device units.
        pdf.setResolution(600);
        pdf.setCreator(QStringLiteral("TOLV"));
        pdf.setTitle(tituloDocumento.isEmpty() ? relatorio.titulo : tituloDocumento);
        r = ImprimirEmDispositivo(relatorio, pdf, 1, INT_MAX, 1, porPagina);
    }
    if (!r.ok) {
        // `cancelWriting` leaves any existing file untouched. A generic message is set only when
        // there was no cancel and no error already.
        saida.cancelWriting();
        if (!r.cancelado && r.erro.isEmpty())
            r.erro = QStringLiteral("O arquivo %1 não pôde ser gravado.").arg(arquivo);
        return r;
    }
    if (!saida.commit()) {
        r.ok = false;
        r.erro = QStringLiteral("O arquivo %1 não pôde ser gravado: %2").arg(arquivo, saida.errorString());
    }
    return r;
}

QImage RenderizarPagina(Relatorio &relatorio, int pagina, double pontosPorPolegada)
{
    // At 96 dpi, a Letter page becomes 816×1056 pixels (215.9 and 279.4 mm × 3.78).
    const double unidadesPorMm = pontosPorPolegada / 25.4;
    const QSizeF papel = relatorio.TamanhoPapelMm();
    QImage imagem(qRound(papel.width() * unidadesPorMm), qRound(papel.height() * unidadesPorMm),
                  QImage::Format_RGB32);
    // The dpi is stored as dots per metre, for example 96/0.0254 ≈ 3780.
    const int pontosPorMetro = qRound(pontosPorPolegada / 0.0254);
    imagem.setDotsPerMeterX(pontosPorMetro);
    imagem.setDotsPerMeterY(pontosPorMetro);
    imagem.fill(Qt::white);
    DestinoImagem destino(imagem, unidadesPorMm);
    // All pages up to `pagina` are laid out, but only that page is painted. Its total is the one
    // from the last `Preparar`.
    relatorio.Desenhar(destino, pagina, pagina);
    return imagem;
}

} // namespace tolv
