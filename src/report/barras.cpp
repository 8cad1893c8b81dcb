/*
 * Turns a digit string into Interleaved 2 of 5 runs and paints them. CodificarIntercalado2de5
 * checks the digits, has zint encode them and reads the symbol's first row back as runs of equal
 * modules. Desenhar encodes the current digits again on every call and fills only the bar runs,
 * stepping over the spaces.
 */
#include "report/barras.h"

#include <QPainter>
#include <zint.h>

#include <cmath>
#include <memory>

namespace tolv {

int PadraoBarras::Modulos() const
{
    int n = 0;
    for (int l : larguras)
        n += l;
    return n;
}

PadraoBarras CodificarIntercalado2de5(const QString &digitos, int razao)
{
    PadraoBarras r;
    if (digitos.isEmpty() || digitos.size() % 2 != 0) {
        r.erro = QStringLiteral("O código de barras precisa de um número par de dígitos.");
        return r;
    }
    for (QChar c : digitos) {
        // isDigit also accepts non-ASCII digits, so anything above '9' is refused before the
        // Latin-1 conversion below.
        if (!c.isDigit() || c.unicode() > '9') {
            r.erro = QStringLiteral("O código de barras aceita apenas dígitos.");
            return r;
        }
    }
    // The deleter frees the zint symbol on every return path, including the error one.
    std::unique_ptr<zint_symbol, decltype(&ZBarcode_Delete)> simbolo(ZBarcode_Create(), &ZBarcode_Delete);
    simbolo->symbology = BARCODE_C25INTER;
    const QByteArray dados = digitos.toLatin1();
    const int status = ZBarcode_Encode(simbolo.get(), reinterpret_cast<const unsigned char *>(dados.constData()),
                                       int(dados.size()));
    // Statuses below ZINT_ERROR are only warnings, and the symbol can still be used.
    if (status >= ZINT_ERROR) {
        r.erro = QString::fromLatin1(simbolo->errtxt);
        return r;
    }
    // The library lays wide elements out three modules wide; each run is
    // rescaled to the ratio the layout asks for.
    int corrida = 0;
    bool barra = true;
    // Closes the current run, if there is one. A run of 3 or more modules becomes razao and a
    // shorter one becomes 1.
    auto fechar = [&] {
        if (corrida > 0)
            r.larguras.push_back(corrida >= 3 ? razao : 1);
        corrida = 0;
    };
    for (int i = 0; i < simbolo->width; ++i) {
        // Module i is bit i&7 of byte i>>3 in the first row of the symbol.
        const bool ligado = (simbolo->encoded_data[0][i >> 3] >> (i & 7)) & 1;
        if (ligado != barra) {
            fechar();
            barra = ligado;
        }
        ++corrida;
    }
    fechar();
    r.ok = true;
    return r;
}

double BarrasIntercalado2de5::LarguraMm(int n) const
{
    // start (4 narrow) + n digits of 3 narrow and 2 wide + stop (wide, 2 narrow)
    const int modulos = 4 + n * (3 + 2 * razao) + (razao + 2);
    // Example: 2 digits at razao 3 give 4 + 2*9 + 5 = 27 modules. With 20 quiet-zone modules that
    // makes 47 × 25.4/75 ≈ 15.9 mm.
    return (modulos + 2 * zonaSilencioModulos) * moduloMm;
}

void BarrasIntercalado2de5::Desenhar(const Superficie &s, const QPointF &origem) const
{
    // An unset digits function yields an empty string, which fails encoding, so nothing is drawn.
    const PadraoBarras padrao = CodificarIntercalado2de5(digitos ? digitos() : QString(), razao);
    if (!padrao.ok)
        return;
    const QRectF caixa = s.mapear(geometria.translated(origem));
    // Rounding the module to whole device units, never below 1, keeps every bar edge on a pixel
    // boundary.
    const double modulo = std::max(1.0, std::round(s.mapear(moduloMm)));
    double x = std::round(caixa.left()) + zonaSilencioModulos * modulo;
    const double topo = std::round(caixa.top());
    const double altura = std::round(caixa.height());
    QPainter &p = *s.pintor;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    bool barra = true;
    for (int largura : padrao.larguras) {
        const double w = largura * modulo;
        if (barra)
            p.drawRect(QRectF(x, topo, w, altura));
        x += w;
        barra = !barra;
    }
    p.restore();
}

} // namespace tolv
