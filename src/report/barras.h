#pragma once

#include "report/relatorio.h"

#include <QString>
#include <functional>
#include <vector>

namespace tolv {

// Runs of an Interleaved 2 of 5 symbol, in modules, alternating bar and space
// (the first run is a bar), start and stop patterns included.
struct PadraoBarras {
    bool ok = false;
    QString erro;
    std::vector<int> larguras;
    int Modulos() const;
};

// Encodes an even number of digits with wide elements `razao` modules wide (2 or 3).
PadraoBarras CodificarIntercalado2de5(const QString &digitos, int razao);

// Interleaved 2 of 5 bars of a digit text, drawn as filled rectangles whose widths
// are whole device units of one module, with a quiet zone on both sides. The
// symbol starts at the box's left edge (after the quiet zone) and fills its height.
class BarrasIntercalado2de5 : public ItemRelatorio {
public:
    BarrasIntercalado2de5(const QRectF &geometria, std::function<QString()> digitos, int razao)
        : ItemRelatorio(geometria), digitos(std::move(digitos)), razao(razao)
    {
    }
    std::function<QString()> digitos;
    int razao;
    double moduloMm = 25.4 / 75;   // 1/75 inch: whole pixels at 150, 300 and 600 dpi
    int zonaSilencioModulos = 10;

    // Width the symbol with its quiet zones takes for `n` digits.
    double LarguraMm(int n) const;
    void Desenhar(const Superficie &s, const QPointF &origem) const override;
};

} // namespace tolv
