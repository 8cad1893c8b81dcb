#pragma once

#include <QImage>
#include <QString>
#include <functional>

class QPagedPaintDevice;

namespace tolv {

class Relatorio;

struct ResultadoSaida {
    bool ok = false;
    int paginas = 0;    // pages drawn
    bool cancelado = false;
    QString erro;       // why it failed, for the caller to show
};

// Writes the report to a PDF file (fonts embedded), preparing it first so that
// page headers know the page count. Pages are written as they are laid out; the
// file appears only when the whole report was written, so a failure or a
// cancel never leaves a truncated PDF in place of an older one.
// `aCadaPagina`(pages done, page count) runs before each page; false cancels.
ResultadoSaida ExportarPdf(Relatorio &relatorio, const QString &arquivo, const QString &tituloDocumento = QString(),
                           const std::function<bool(int, int)> &aCadaPagina = {});

// Draws pages [primeira, ultima] of a prepared report on a paged device (a
// printer), `copias` times. `aCadaPagina`(pages done so far) runs before each
// page; returning false cancels.
ResultadoSaida ImprimirEmDispositivo(Relatorio &relatorio, QPagedPaintDevice &dispositivo, int primeira, int ultima,
                                     int copias, const std::function<bool(int)> &aCadaPagina = {});

// One page of a prepared report as an image at `pontosPorPolegada`, white paper.
QImage RenderizarPagina(Relatorio &relatorio, int pagina, double pontosPorPolegada);

} // namespace tolv
