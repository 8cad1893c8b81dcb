/*
 * Implements the banded layout engine. Items draw themselves in millimetres mapped through a
 * `Superficie`, and each `Banda` owns its items. The private `Passo` walks the rows, placing bands
 * top to bottom and opening a page when a band does not fit. `Preparar` runs a `Passo` with no
 * destination to count pages into `m_contexto.totalPaginas`; `Desenhar` runs it again and draws
 * only the requested range. Band and report callbacks run in every pass, so they must give the
 * same answers each time for the counted total to match the drawn pages.
 */
#include "report/relatorio.h"

#include "core/result_set.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <climits>

namespace tolv {

QFont FonteRelatorio(const QString &familia, double pontos, bool negrito, bool italico)
{
    static const QHash<QString, QString> kEquivalentes = {
        {QStringLiteral("courier new"), QStringLiteral("Liberation Mono")},
        {QStringLiteral("courier"), QStringLiteral("Liberation Mono")},
        {QStringLiteral("arial"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("ms sans serif"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("times new roman"), QStringLiteral("Liberation Serif")},
    };
    // The lookup uses the lower-cased name and unknown families pass unchanged: "Courier New"
    // becomes "Liberation Mono", while "Verdana" stays "Verdana".
    QFont f(kEquivalentes.value(familia.toLower(), familia));
    f.setPointSizeF(pontos);
    f.setBold(negrito);
    f.setItalic(italico);
    // Glyph widths must not depend on the device's resolution: the preview,
    // the printer and the PDF cut texts at the same character.
    f.setHintingPreference(QFont::PreferNoHinting);
    // Kerning is off for the same reason: pair adjustments would make the cut-off point differ
    // between outputs.
    f.setKerning(false);
    return f;
}

QRectF Superficie::mapear(const QRectF &mm) const
{
    // At 600 dpi, `unidadesPorMm` is 600/25.4 ≈ 23.62, so a 10 mm box becomes about 236 units.
    return QRectF(mm.x() * unidadesPorMm, mm.y() * unidadesPorMm, mm.width() * unidadesPorMm,
                  mm.height() * unidadesPorMm);
}

QPointF Superficie::mapear(const QPointF &mm) const
{
    return mm * unidadesPorMm;
}

// ---------------------------------------------------------------------------
// Items

Rotulo::Rotulo(const QRectF &geometria, QString texto, const QFont &fonte, Qt::Alignment alinhamento)
    : ItemRelatorio(geometria), texto(std::move(texto)), fonte(fonte), alinhamento(alinhamento)
{
}

namespace {

QPen Caneta(const Superficie &s, double espessuraMm)
{
    // The width is at least one device unit. For example, 0.2 mm at 96 dpi is 0.76 units and is
    // raised to 1, so thin lines still show on coarse outputs.
    QPen caneta(Qt::black, std::max(1.0, s.mapear(espessuraMm)));
    caneta.setCapStyle(Qt::SquareCap);
    caneta.setJoinStyle(Qt::MiterJoin);
    return caneta;
}

} // namespace

void Rotulo::Desenhar(const Superficie &s, const QPointF &origem) const
{
    QPainter &p = *s.pintor;
    // Item geometry is relative to its band; `origem` adds the left margin and the band's y.
    const QRectF caixa = s.mapear(geometria.translated(origem));
    if (bordas != SemBorda) {
        p.setPen(Caneta(s, espessuraBorda));
        if (bordas & BordaEsquerda) p.drawLine(caixa.topLeft(), caixa.bottomLeft());
        if (bordas & BordaTopo) p.drawLine(caixa.topLeft(), caixa.topRight());
        if (bordas & BordaDireita) p.drawLine(caixa.topRight(), caixa.bottomRight());
        if (bordas & BordaBase) p.drawLine(caixa.bottomLeft(), caixa.bottomRight());
    }
    QString t = TextoAtual();
    if (t.isEmpty())
        return;
    // Bordered text is kept 0.6 mm in from each side so it does not touch the vertical borders.
    const double folga = bordas != SemBorda ? s.mapear(0.6) : 0;
    const QRectF area = caixa.adjusted(folga, 0, -folga, 0);
    p.setFont(fonte);
    p.setPen(Qt::black);
    // Wrapped text is clipped to the box, so lines beyond its height are cut rather than drawn
    // into the next band.
    if (quebrarLinhas) {
        p.save();
        p.setClipRect(area);
        p.drawText(area, int(alinhamento) | Qt::TextWordWrap, t);
        p.restore();
        return;
    }
    const QFontMetricsF medidas(fonte, p.device());
    // The metrics are taken on the painter's device so the measured width matches the output.
    // Characters are removed from the end until the text fits; if none fits, nothing is drawn.
    if (medidas.horizontalAdvance(t) > area.width()) {
        while (!t.isEmpty() && medidas.horizontalAdvance(t) > area.width())
            t.chop(1);
    }
    // The width was already cut, so the text is drawn on one line without clipping.
    p.drawText(area, int(alinhamento) | Qt::TextSingleLine | Qt::TextDontClip, t);
}

void Moldura::Desenhar(const Superficie &s, const QPointF &origem) const
{
    QPainter &p = *s.pintor;
    p.setPen(espessura > 0 ? Caneta(s, espessura) : QPen(Qt::NoPen));
    // A transparent fill means outline only. The brush is reset afterwards so later items do not
    // inherit the fill.
    p.setBrush(preenchimento == Qt::transparent ? QBrush(Qt::NoBrush) : QBrush(preenchimento));
    p.drawRect(s.mapear(geometria.translated(origem)));
    p.setBrush(Qt::NoBrush);
}

void Linha::Desenhar(const Superficie &s, const QPointF &origem) const
{
    QPainter &p = *s.pintor;
    p.setPen(Caneta(s, espessura));
    const QRectF r = s.mapear(geometria.translated(origem));
    // `AdicionarLinha` builds the geometry from its two points, so a horizontal line has zero
    // height and is drawn from corner to corner.
    p.drawLine(r.topLeft(), r.bottomRight());
}

void Imagem::Desenhar(const Superficie &s, const QPointF &origem) const
{
    const QImage img = calcular ? calcular() : imagem;
    if (img.isNull())
        return;
    const QRectF caixa = s.mapear(geometria.translated(origem));
    QSizeF tamanho = img.size();
    // The image is fitted and centred in the box. The 360×120 logo in a 30×11 mm box is limited by
    // width (30/360 < 11/120), giving 30×10 mm with 0.5 mm above and below.
    tamanho.scale(caixa.size(), Qt::KeepAspectRatio);
    const QRectF alvo(caixa.x() + (caixa.width() - tamanho.width()) / 2,
                      caixa.y() + (caixa.height() - tamanho.height()) / 2, tamanho.width(), tamanho.height());
    s.pintor->drawImage(alvo, img);
}

// ---------------------------------------------------------------------------
// Bands and rows

Rotulo &Banda::AdicionarRotulo(const QRectF &g, const QString &texto, const QFont &fonte, Qt::Alignment alinhamento)
{
    return Adicionar(std::make_unique<Rotulo>(g, texto, fonte, alinhamento));
}

Rotulo &Banda::AdicionarCampo(const QRectF &g, std::function<QString()> calcular, const QFont &fonte,
                              Qt::Alignment alinhamento)
{
    // A field starts with empty text; `TextoAtual` calls `calcular` each time the band is drawn.
    Rotulo &r = Adicionar(std::make_unique<Rotulo>(g, QString(), fonte, alinhamento));
    r.calcular = std::move(calcular);
    return r;
}

Moldura &Banda::AdicionarMoldura(const QRectF &g, double espessura)
{
    return Adicionar(std::make_unique<Moldura>(g, espessura));
}

Linha &Banda::AdicionarLinha(const QPointF &de, const QPointF &ate, double espessura)
{
    return Adicionar(std::make_unique<Linha>(QRectF(de, ate), espessura));
}

Imagem &Banda::AdicionarImagem(const QRectF &g, const QImage &imagem)
{
    return Adicionar(std::make_unique<Imagem>(g, imagem));
}

void FonteResultSet::Primeiro() { m_dados->first(); }
void FonteResultSet::Proximo() { m_dados->next(); }
// An empty result set counts as ended at once, whatever `eof` reports.
bool FonteResultSet::Fim() const { return m_dados->rowCount() == 0 || m_dados->eof(); }

// ---------------------------------------------------------------------------
// The layout pass

class Relatorio::Passo {
public:
    Passo(Relatorio &r, DestinoPaginas *destino, int primeira, int ultima)
        : m_r(r), m_destino(destino), m_primeira(primeira), m_ultima(ultima)
    {
        // `m_limite` is the lowest y at which content bands may end, and the footer is drawn
        // there. On Letter portrait with no footer it is 279.4 − 8 = 271.4 mm.
        m_limite = m_r.TamanhoPapelMm().height() - m_r.m_margens.bottom() - m_r.rodapePagina.altura;
    }

    // The order is: reset the page number, run `aoIniciar`, rewind the rows, open the first page
    // with its header, place the title, then the rows, then the summary, and finally close the
    // last page. The result is the number of pages drawn, or −1 when the destination cancelled.
    int Executar()
    {
        m_r.m_contexto.pagina = 0;
        if (m_r.aoIniciar)
            m_r.aoIniciar();
        if (m_r.m_dados)
            m_r.m_dados->Primeiro();
        AbrirPagina();
        Colocar(m_r.bandaTitulo);
        if (m_r.m_dados) {
            while (!Parou() && !m_r.m_dados->Fim()) {
                Linha();
                m_r.m_dados->Proximo();
            }
        } else {
            // Without a data source the detail is placed once.
            Linha();
        }
        if (!Parou())
            Colocar(m_r.sumario);
        if (!Parou())
            FecharPagina();
        if (m_cancelado)
            return -1;
        return m_desenhadas;
    }

private:
    bool Parou() const { return m_cancelado || m_alemDoFim; }
    bool Pintando() const
    {
        const int n = m_r.m_contexto.pagina;
        return m_destino && !m_cancelado && n >= m_primeira && n <= m_ultima;
    }

    void Linha()
    {
        auto &g = m_r.grupo;
        if (g.chave) {
            const QString chave = g.chave();
            // The group header always precedes the first row; after that it prints only when the
            // key changes. Setting the pending break before placing the header puts the header on
            // the new page.
            if (m_primeiraLinha || chave != m_chaveAnterior) {
                if (!m_primeiraLinha && g.novaPaginaAoMudar)
                    m_quebraPendente = true;
                m_chaveAnterior = chave;
                Colocar(g.cabecalho);
            }
        }
        m_primeiraLinha = false;
        Colocar(m_r.detalhe);
    }

    void AbrirPagina()
    {
        ContextoPagina &c = m_r.m_contexto;
        ++c.pagina;
        // Only a drawing pass stops past `m_ultima`; the counting pass has no destination and lays
        // out every page.
        if (m_destino && c.pagina > m_ultima) {
            m_alemDoFim = true;
            return;
        }
        c.desenhando = Pintando();
        if (c.desenhando) {
            // The second argument is true only for the first page this pass draws, even when
            // earlier pages were skipped.
            if (!m_destino->ComecarPagina(c.pagina, m_desenhadas == 0)) {
                m_cancelado = true;
                return;
            }
            ++m_desenhadas;
        }
        // `antesPagina` runs for drawn and skipped pages alike, so per-page state stays in step
        // with the page numbers.
        if (m_r.antesPagina)
            m_r.antesPagina(c);
        m_y = m_r.m_margens.top();
        m_quebraPendente = false;
        // The page header cannot itself trigger a break. `m_inicioConteudo` records where content
        // starts, below the header.
        Colocar(m_r.cabecalhoPagina, false);
        m_inicioConteudo = m_y;
    }

    void FecharPagina()
    {
        Banda &rodape = m_r.rodapePagina;
        // The footer is drawn at `m_limite`, not at the current y, so it always sits at the page
        // bottom.
        if (!rodape.visivel || rodape.Vazia())
            return;
        if (rodape.antesImprimir)
            rodape.antesImprimir();
        if (rodape.imprimirSe && !rodape.imprimirSe())
            return;
        DesenharBanda(rodape, m_limite);
    }

    void Colocar(Banda &b, bool podeQuebrar = true)
    {
        if (Parou() || !b.visivel)
            return;
        if (b.antesImprimir)
            b.antesImprimir();
        if (b.imprimirSe && !b.imprimirSe())
            return;
        if (b.Vazia())
            return;   // an unused band never opens a page
        // A band opens a new page when a break is pending or when it would pass `m_limite` and
        // something already sits below the header (m_y 265 + 8 > 271.4). On a page with no content
        // yet, a band taller than the free space is drawn anyway; otherwise each new page would
        // fail again.
        if (podeQuebrar && (m_quebraPendente || (m_y + b.altura > m_limite && m_y > m_inicioConteudo))) {
            FecharPagina();
            AbrirPagina();
            // Opening a page stops the pass when it is cancelled or beyond the range; the band is
            // then dropped.
            if (Parou())
                return;
        }
        DesenharBanda(b, m_y);
        m_y += b.altura;
        if (b.novaPaginaApos)
            m_quebraPendente = true;
    }

    void DesenharBanda(const Banda &b, double y)
    {
        // Positions still advance when nothing is painted, which is how the counting pass finds
        // page breaks.
        if (!Pintando())
            return;
        Superficie s{&m_destino->Pintor(), m_destino->UnidadesPorMm()};
        const QPointF origem(m_r.m_margens.left(), y);
        for (const auto &item : b.Itens()) {
            // Items with an empty `coluna` belong to no column and are never hidden by
            // `OcultarColuna`.
            if (!item->visivel || (!item->coluna.isEmpty() && m_r.ColunaOculta(item->coluna)))
                continue;
            item->Desenhar(s, origem);
        }
    }

    Relatorio &m_r;
    DestinoPaginas *m_destino;
    int m_primeira;
    int m_ultima;
    double m_limite = 0;
    double m_y = 0;
    double m_inicioConteudo = 0;
    bool m_quebraPendente = false;
    bool m_primeiraLinha = true;
    bool m_cancelado = false;
    bool m_alemDoFim = false;
    int m_desenhadas = 0;
    QString m_chaveAnterior;
};

Relatorio::Relatorio(QPageSize::PageSizeId papel, QPageLayout::Orientation orientacao, const QMarginsF &margensMm)
    : m_papel(papel), m_orientacao(orientacao), m_margens(margensMm)
{
}

Relatorio::~Relatorio() = default;

void Relatorio::OcultarColuna(const QString &coluna, bool oculta)
{
    if (oculta)
        m_colunasOcultas.insert(coluna);
    else
        m_colunasOcultas.remove(coluna);
}

QPageLayout Relatorio::LayoutPagina() const
{
    // The device page gets zero margins because item positions already include the report's
    // margins.
    return QPageLayout(QPageSize(m_papel), m_orientacao, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

QSizeF Relatorio::TamanhoPapelMm() const
{
    const QSizeF s = QPageSize(m_papel).size(QPageSize::Millimeter);
    // Landscape swaps the sides: A4 210×297 mm becomes 297×210.
    return m_orientacao == QPageLayout::Landscape ? s.transposed() : s;
}

double Relatorio::LarguraUtil() const
{
    return TamanhoPapelMm().width() - m_margens.left() - m_margens.right();
}

int Relatorio::Preparar()
{
    // With no destination and the range 1..INT_MAX, every page is laid out and none is drawn; the
    // last page number reached becomes the total.
    Passo passo(*this, nullptr, 1, INT_MAX);
    passo.Executar();
    m_contexto.totalPaginas = m_contexto.pagina;
    return m_contexto.totalPaginas;
}

int Relatorio::Desenhar(DestinoPaginas &destino, int primeira, int ultima)
{
    Passo passo(*this, &destino, primeira, ultima);
    return passo.Executar();
}

const QImage &LogoTolv()
{
    // The logo is painted once, on the first call, into a function-local static that later calls
    // share.
    static const QImage logo = [] {
        QImage img(360, 120, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x0b, 0x3d, 0x91));
        p.drawRoundedRect(QRectF(4, 4, 352, 112), 18, 18);
        p.setBrush(QColor(0xf2, 0xa9, 0x00));
        p.drawRect(QRectF(24, 92, 312, 8));
        QFont f(QStringLiteral("Liberation Sans"));
        f.setPixelSize(72);
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRectF(0, 6, 360, 86), Qt::AlignCenter, QStringLiteral("TOLV"));
        return img;
    }();
    return logo;
}

} // namespace tolv
