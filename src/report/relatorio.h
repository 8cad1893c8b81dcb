#pragma once

#include <QFont>
#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPen>
#include <QRectF>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QPainter;

namespace tolv {

class ResultSet;

// A banded page layout: page header, title, one optional group header, detail,
// summary and page footer, filled from a row cursor. Positions and sizes are in
// millimetres from the paper's corner (margins included by the report); every
// output (PDF, printer, preview image) maps them to its own resolution.
//
// A report is laid out in passes: `Preparar` runs it without drawing to count
// the pages, so that the page header can show "page n of N" in the drawing pass.
// Each pass walks the rows again from the first one; nothing is kept per page,
// so memory does not grow with the page count.

struct ContextoPagina {
    int pagina = 0;         // 1-based number of the page being laid out
    int totalPaginas = 0;   // pages found by the last preparation (0 before it)
    bool desenhando = false; // this page is drawn (false while counting or skipping pages)
};

// Font of the layouts by its design name; "Courier New", "Arial" and
// "Times New Roman" become their metric-compatible Liberation faces, so widths
// and cut-offs stay as designed on machines without the Windows fonts.
QFont FonteRelatorio(const QString &familia = QStringLiteral("Courier New"), double pontos = 8,
                     bool negrito = false, bool italico = false);

// Where a pass draws: millimetres to device units and the painter of the page.
struct Superficie {
    QPainter *pintor = nullptr;
    double unidadesPorMm = 1;
    QRectF mapear(const QRectF &mm) const;
    QPointF mapear(const QPointF &mm) const;
    double mapear(double mm) const { return mm * unidadesPorMm; }
};

class ItemRelatorio {
public:
    explicit ItemRelatorio(const QRectF &geometria) : geometria(geometria) {}
    virtual ~ItemRelatorio() = default;

    QRectF geometria;   // mm, relative to the band's top-left corner
    QString coluna;     // items of a hidden column are not drawn (Relatorio::OcultarColuna)
    bool visivel = true;

    virtual void Desenhar(const Superficie &s, const QPointF &origem) const = 0;
};

// Borders of a label's box.
enum Borda { SemBorda = 0, BordaEsquerda = 1, BordaTopo = 2, BordaDireita = 4, BordaBase = 8, BordaTodas = 15 };

// A text: fixed, or computed when its band is drawn. Text wider than the box is
// cut, never spilled into the neighbour.
class Rotulo : public ItemRelatorio {
public:
    Rotulo(const QRectF &geometria, QString texto, const QFont &fonte, Qt::Alignment alinhamento);
    QString texto;
    std::function<QString()> calcular;  // when set, replaces `texto`
    QFont fonte;
    Qt::Alignment alinhamento;
    bool quebrarLinhas = false;         // word wrap inside the box
    int bordas = SemBorda;
    double espessuraBorda = 0.2;

    QString TextoAtual() const { return calcular ? calcular() : texto; }
    void Desenhar(const Superficie &s, const QPointF &origem) const override;
};

// A rectangle outline (optionally filled).
class Moldura : public ItemRelatorio {
public:
    explicit Moldura(const QRectF &geometria, double espessura = 0.2) : ItemRelatorio(geometria), espessura(espessura) {}
    double espessura;
    QColor preenchimento = Qt::transparent;
    void Desenhar(const Superficie &s, const QPointF &origem) const override;
};

// A straight line from the top-left to the bottom-right corner of its geometry
// (a zero width or height gives a vertical or horizontal line).
class Linha : public ItemRelatorio {
public:
    explicit Linha(const QRectF &geometria, double espessura = 0.2) : ItemRelatorio(geometria), espessura(espessura) {}
    double espessura;
    void Desenhar(const Superficie &s, const QPointF &origem) const override;
};

// An image scaled into its box, keeping its proportions. `calcular`, when set,
// chooses the image when the band is drawn.
class Imagem : public ItemRelatorio {
public:
    Imagem(const QRectF &geometria, QImage imagem) : ItemRelatorio(geometria), imagem(std::move(imagem)) {}
    QImage imagem;
    std::function<QImage()> calcular;
    void Desenhar(const Superficie &s, const QPointF &origem) const override;
};

class Banda {
public:
    double altura = 0;                      // mm
    bool visivel = true;
    std::function<bool()> imprimirSe;       // asked when the band is due; false skips it
    std::function<void()> antesImprimir;    // runs (in every pass) just before the band is placed
    bool novaPaginaApos = false;            // the next band starts a new page

    Rotulo &AdicionarRotulo(const QRectF &g, const QString &texto, const QFont &fonte = FonteRelatorio(),
                            Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignVCenter);
    Rotulo &AdicionarCampo(const QRectF &g, std::function<QString()> calcular, const QFont &fonte = FonteRelatorio(),
                           Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignVCenter);
    Moldura &AdicionarMoldura(const QRectF &g, double espessura = 0.2);
    Linha &AdicionarLinha(const QPointF &de, const QPointF &ate, double espessura = 0.2);
    Imagem &AdicionarImagem(const QRectF &g, const QImage &imagem);
    template <class T>
    T &Adicionar(std::unique_ptr<T> item)
    {
        T &ref = *item;
        m_itens.push_back(std::move(item));
        return ref;
    }

    const std::vector<std::unique_ptr<ItemRelatorio>> &Itens() const { return m_itens; }
    bool Vazia() const { return m_itens.empty() && altura <= 0; }

private:
    std::vector<std::unique_ptr<ItemRelatorio>> m_itens;
};

// The rows a report walks.
class FonteDados {
public:
    virtual ~FonteDados() = default;
    virtual void Primeiro() = 0;
    virtual void Proximo() = 0;
    virtual bool Fim() const = 0;
};

// Rows of a fetched result set (not owned).
class FonteResultSet : public FonteDados {
public:
    explicit FonteResultSet(ResultSet &dados) : m_dados(&dados) {}
    void Primeiro() override;
    void Proximo() override;
    bool Fim() const override;

private:
    ResultSet *m_dados;
};

// n rows numbered from 0, for reports over in-memory lists.
class FonteContagem : public FonteDados {
public:
    explicit FonteContagem(int linhas) : m_linhas(linhas) {}
    void Primeiro() override { m_atual = 0; }
    void Proximo() override { if (m_atual < m_linhas) ++m_atual; }
    bool Fim() const override { return m_atual >= m_linhas; }
    int Atual() const { return m_atual; }

private:
    int m_linhas;
    int m_atual = 0;
};

// Where a drawing pass puts its pages.
class DestinoPaginas {
public:
    virtual ~DestinoPaginas() = default;
    // A page in the drawn range begins (`primeira`: the first one of the pass).
    // False stops the pass (a cancelled print).
    virtual bool ComecarPagina(int pagina, bool primeira) = 0;
    virtual QPainter &Pintor() = 0;
    virtual double UnidadesPorMm() const = 0;
};

class Relatorio {
public:
    Relatorio(QPageSize::PageSizeId papel, QPageLayout::Orientation orientacao,
              const QMarginsF &margensMm = QMarginsF(10, 10, 10, 10));
    virtual ~Relatorio();
    Relatorio(const Relatorio &) = delete;
    Relatorio &operator=(const Relatorio &) = delete;

    QString titulo;
    Banda cabecalhoPagina;
    Banda bandaTitulo;       // once, after the first page header
    Banda detalhe;           // once per row
    Banda sumario;           // once, after the last row
    Banda rodapePagina;      // at the bottom of every page

    // One group level: its header prints before the first row and whenever the key changes.
    struct Grupo {
        std::function<QString()> chave;   // unset: no group
        Banda cabecalho;
        bool novaPaginaAoMudar = false;
    } grupo;

    // Runs at the start of every page, before its header (in every pass).
    std::function<void(const ContextoPagina &)> antesPagina;
    // Runs when a pass starts, before the first row is read (resets per-run state).
    std::function<void()> aoIniciar;

    // Without rows the detail prints once.
    void DefinirDados(FonteDados *dados) { m_dados = dados; }
    FonteDados *Dados() const { return m_dados; }

    void OcultarColuna(const QString &coluna, bool oculta = true);
    bool ColunaOculta(const QString &coluna) const { return m_colunasOcultas.contains(coluna); }

    QPageLayout LayoutPagina() const;
    QSizeF TamanhoPapelMm() const;
    QMarginsF Margens() const { return m_margens; }
    double LarguraUtil() const;   // mm between the side margins
    bool PapelCarta() const { return m_papel == QPageSize::Letter; }

    // Counts the pages without drawing; the count is what page headers show as the total.
    int Preparar();
    int TotalPaginas() const { return m_contexto.totalPaginas; }
    const ContextoPagina &Contexto() const { return m_contexto; }

    // Lays the report out again and draws pages [primeira, ultima] into the
    // destination (pages outside the range are laid out but not drawn). Returns the
    // number of pages drawn; -1 when the destination stopped the pass.
    int Desenhar(DestinoPaginas &destino, int primeira = 1, int ultima = INT_MAX);

private:
    class Passo;
    QPageSize::PageSizeId m_papel;
    QPageLayout::Orientation m_orientacao;
    QMarginsF m_margens;
    FonteDados *m_dados = nullptr;
    QSet<QString> m_colunasOcultas;
    ContextoPagina m_contexto;
};

// The system's logo as drawn in report headers.
const QImage &LogoTolv();

} // namespace tolv
