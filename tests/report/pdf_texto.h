#pragma once

// Reading back what a report wrote: the PDF's text laid out as on the page
// (pdftotext -layout) and a page rasterised (pdftoppm), through poppler-utils.

#include <QImage>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <ostream>

// Readable strings in failure messages.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace tolv::test {

inline QString TextoPdf(const QString &pdf, int pagina = 0)
{
    QProcess p;
    QStringList args{QStringLiteral("-layout")};
    if (pagina > 0)
        args << QStringLiteral("-f") << QString::number(pagina) << QStringLiteral("-l") << QString::number(pagina);
    args << pdf << QStringLiteral("-");
    p.start(QStringLiteral("pdftotext"), args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The value printed under a box caption: on the first non-empty line below
// it, the text that starts in the caption's column (up to a run of blanks).
inline QString ValorAbaixo(const QString &pagina, const QString &legenda)
{
    const QStringList linhas = pagina.split(QLatin1Char('\n'));
    for (int i = 0; i < linhas.size(); ++i) {
        const int coluna = linhas[i].indexOf(legenda);
        if (coluna < 0)
            continue;
        for (int j = i + 1; j < linhas.size(); ++j) {
            if (linhas[j].trimmed().isEmpty())
                continue;
            const QString resto = linhas[j].mid(coluna);
            const int fim = resto.indexOf(QStringLiteral("  "));
            return (fim < 0 ? resto : resto.left(fim)).trimmed();
        }
    }
    return QStringLiteral("(caption not found)");
}

// Pages of the PDF as the text pdftotext separates with form feeds.
inline QStringList PaginasPdf(const QString &pdf)
{
    QStringList paginas = TextoPdf(pdf).split(QChar('\f'));
    while (!paginas.isEmpty() && paginas.last().trimmed().isEmpty())
        paginas.removeLast();
    return paginas;
}

// Page `pagina` of the PDF as a PNG at `dpi`; empty path on failure.
inline QString RasterizarPdf(const QString &pdf, int pagina, int dpi, const QString &pasta)
{
    const QString base = pasta + QStringLiteral("/pagina");
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi),
                                         QStringLiteral("-f"), QString::number(pagina), QStringLiteral("-l"),
                                         QString::number(pagina), QStringLiteral("-singlefile"), pdf, base});
    p.waitForFinished(60000);
    return p.exitCode() == 0 ? base + QStringLiteral(".png") : QString();
}

// Every symbol zbarimg decodes from an image, as "TYPE:data" lines.
inline QStringList DecodificarBarras(const QString &png)
{
    QProcess p;
    p.start(QStringLiteral("zbarimg"), {QStringLiteral("--quiet"), png});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput()).split(QChar('\n'), Qt::SkipEmptyParts);
}

// The scanner reports one symbol per distinct content; each of `faixas`
// horizontal strips of the image is decoded by itself, top to bottom.
inline QStringList DecodificarFaixas(const QString &png, int faixas)
{
    const QImage imagem(png);
    QStringList lidos;
    const int altura = imagem.height() / faixas;
    for (int i = 0; i < faixas; ++i) {
        const QString parte = png + QStringLiteral(".%1.png").arg(i);
        imagem.copy(0, i * altura, imagem.width(), altura).save(parte);
        const QStringList desta = DecodificarBarras(parte);
        lidos << (desta.isEmpty() ? QStringLiteral("(nada)") : desta.join(QLatin1Char('+')));
    }
    return lidos;
}

} // namespace tolv::test
