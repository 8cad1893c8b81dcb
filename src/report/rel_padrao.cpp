/*
 * Builds the page header shared by the listings. The constructor chooses the paper and
 * orientation, then fills `cabecalhoPagina` with the logo, the title, the version line, and the
 * date, time and page fields. These fields read `titulo`, `linhaVersao` and `momento` only when
 * the band is drawn, so values set after construction still appear.
 */
#include "report/rel_padrao.h"

namespace tolv {

RelPadrao::RelPadrao(bool paisagem)
    : Relatorio(paisagem ? QPageSize::A4 : QPageSize::Letter,
                paisagem ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(10, 8, 10, 8))
{
    // The right column is 48 mm wide, at w−48. The centred texts run from 32 mm to w−50. On Letter
    // portrait, w = 215.9 − 20 = 195.9, which gives a title box 113.9 mm wide.
    const double w = LarguraUtil();
    const QFont normal = FonteRelatorio(QStringLiteral("Courier New"), 8);
    const QFont negrito = FonteRelatorio(QStringLiteral("Courier New"), 10, true);
    Banda &c = cabecalhoPagina;
    c.altura = AlturaCabecalhoBase();
    c.AdicionarImagem(QRectF(0, 0, 30, 11), LogoTolv());
    c.AdicionarCampo(QRectF(32, 0, w - 32 - 50, 6), [this] { return titulo; }, negrito, Qt::AlignCenter);
    c.AdicionarCampo(QRectF(32, 6.5, w - 32 - 50, 4), [this] { return linhaVersao; }, normal, Qt::AlignCenter);
    c.AdicionarCampo(QRectF(w - 48, 0, 48, 3.8),
                     [this] { return QStringLiteral("DATA: ") + momento.toString(QStringLiteral("dd/MM/yyyy")); },
                     normal, Qt::AlignLeft | Qt::AlignVCenter);
    c.AdicionarCampo(QRectF(w - 48, 3.8, 48, 3.8),
                     [this] { return QStringLiteral("HORA: ") + momento.toString(QStringLiteral("hh:mm:ss")); },
                     normal, Qt::AlignLeft | Qt::AlignVCenter);
    c.AdicionarCampo(QRectF(w - 48, 7.6, 48, 3.8), [this] { return QStringLiteral("PAG: ") + TextoPagina(); },
                     normal, Qt::AlignLeft | Qt::AlignVCenter);
    // The rule sits at 12.5 mm, inside the 15 mm of `AlturaCabecalhoBase`.
    c.AdicionarLinha(QPointF(0, 12.5), QPointF(w, 12.5), 0.3);
}

void RelPadrao::DefinirVersao(const QString &versaoComData)
{
    linhaVersao = QStringLiteral("Versão do Aplicativo: ") + versaoComData.trimmed();
}

QString RelPadrao::TextoPagina() const
{
    const ContextoPagina &c = Contexto();
    // The total comes from the last `Preparar`. A pass run without it shows "/000".
    return QStringLiteral("%1/%2").arg(c.pagina, 3, 10, QLatin1Char('0')).arg(c.totalPaginas, 3, 10, QLatin1Char('0'));
}

} // namespace tolv
