/*
 * Prints totalling guides, one per page, each as a company copy above a bank copy drawn on a
 * single detail band; every value is a lambda reading `m_guia` when drawn. `ImprimirGuias` copies
 * the list, indexes each code to its first entry, and picks the rows. Up to `kMaximoPorConsulta`
 * entries, one query lists the guides in the requested order and `FonteNegocio` walks them. For
 * longer lists, `FonteEntradas` walks the list itself, skipping codes not stored, and
 * `antesPagina` reads each guide as its page is drawn. `Entrada()` maps the current guide back to
 * its list entry, which supplies the worker count and the total.
 */
#include "report/rel_guia_totalizadora.h"

#include "core/codigos.h"
#include "core/formatos.h"
#include "core/program_directory.h"
#include "guides/codigo_barras.h"
#include "guides/impressao_guias.h"
#include "report/barras.h"
#include "report/mascaras.h"

#include <QFileInfo>

namespace tolv {

namespace {

// Height of each copy.
constexpr double kAlturaVia = 126;   // each copy; two fill a Letter page
constexpr double kAlturaCaixa = 9;

// The list itself as the rows: entries whose guide is gone are skipped; the
// guide of an entry is read only when its page is drawn (see antesPagina).
class FonteEntradas : public FonteDados {
public:
    // Keeps references to the report's list, stored codes and current index. `m_atual` is the
    // report's `m_entradaAtual`, so `antesPagina` reads the same entry this source points at.
    FonteEntradas(const TListaDadoEmpresa &lista, const QSet<QString> &gravadas, int &atual)
        : m_lista(lista), m_gravadas(gravadas), m_atual(atual)
    {
    }
    void Primeiro() override { Ir(0); }
    void Proximo() override { Ir(m_atual + 1); }
    bool Fim() const override { return m_atual >= m_lista.size(); }

private:
    void Ir(int i)
    {
        m_atual = i;
        // Skips entries whose guide is not stored. With codes A, B, C and only A and C stored,
        // `Primeiro` lands on 0, the next `Proximo` jumps from 1 to 2, and the one after reaches
        // 3, which is `Fim`.
        while (m_atual < m_lista.size() && !m_gravadas.contains(m_lista.at(m_atual).CodigoBarras))
            ++m_atual;
    }
    const TListaDadoEmpresa &m_lista;
    const QSet<QString> &m_gravadas;
    int &m_atual;
};

} // namespace

QString IdentificadorDaGuia(const QString &codigo)
{
    // `mid(27, 17)` takes the 17 characters starting at zero-based index 27 of the barcode that
    // `CodigoBarrasDaLinha` derives from the code, then trims them.
    return CodigoBarrasDaLinha(codigo).mid(27, 17).trimmed();
}

RelGuiaTotalizadora::RelGuiaTotalizadora(TDBUtils &banco)
    : Relatorio(QPageSize::Letter, QPageLayout::Portrait, QMarginsF(10, 8, 10, 8)),
      m_guia(std::make_unique<TGuiaEmpresa>(&banco))
{
    titulo = QStringLiteral("Guias de Recolhimento");
    detalhe.altura = 2 * kAlturaVia;
    detalhe.novaPaginaApos = true;   // one guide per page
    MontarVia(0, false);
    // The bank copy starts 5 below the company copy; the cut line sits 2 into that gap.
    MontarVia(kAlturaVia + 5, true);
    // cut line between the copies
    Linha &corte = detalhe.AdicionarLinha(QPointF(0, kAlturaVia + 2), QPointF(LarguraUtil(), kAlturaVia + 2), 0.1);
    // An empty column tag ties the cut line to no hideable column.
    corte.coluna = QString();
    // The final height covers both copies plus the 5 gap between them.
    detalhe.altura = 2 * kAlturaVia + 5;
}

RelGuiaTotalizadora::~RelGuiaTotalizadora() = default;

const TDadoEmpresa *RelGuiaTotalizadora::Entrada() const
{
    // Returns null when the guide on the page has a code that is not in the list.
    const auto it = m_indice.constFind(m_guia->CodigoBarras);
    return it == m_indice.constEnd() ? nullptr : &m_lista.at(*it);
}

bool RelGuiaTotalizadora::ImprimirGuias(const TListaDadoEmpresa &lista, const QString &ordem)
{
    m_codigoMensagem.clear();
    m_lista = lista;
    m_indice.clear();
    // When a code appears more than once, only its first entry is indexed.
    for (int i = 0; i < m_lista.size(); ++i) {
        if (!m_indice.contains(m_lista.at(i).CodigoBarras))
            m_indice.insert(m_lista.at(i).CodigoBarras, i);
    }
    // An empty list returns false with no error code and leaves the previous source in place.
    if (m_lista.isEmpty())
        return false;
    // Exactly 500 entries still uses the single query; 501 or more switches to reading one guide
    // per page.
    m_porEntrada = m_lista.size() > kMaximoPorConsulta;
    if (m_porEntrada) {
        // The set of stored codes is read first, so that `FonteEntradas` can skip entries whose
        // guide is gone.
        if (!CodigosGuiasGravadas(*m_guia->Banco(), m_gravadas)) {
            m_codigoMensagem = codigos::ErroBanco;
            return false;
        }
        m_fonte = std::make_unique<FonteEntradas>(m_lista, m_gravadas, m_entradaAtual);
        antesPagina = [this](const ContextoPagina &c) {
            // Passes where `desenhando` is false skip the database read.
            if (!c.desenhando)
                return;
            m_guia->CodigoBarras = m_lista.at(m_entradaAtual).CodigoBarras;
            // A failed read records the database error code, but printing carries on.
            if (!m_guia->LocalizarPorCodigo())
                m_codigoMensagem = codigos::ErroBanco;
        };
    } else {
        // Clears any per-page hook left over from an earlier long list, since `FonteNegocio`
        // already loads each guide.
        antesPagina = {};
        if (!m_guia->ListarPorCodigos(m_lista, ordem)) {
            m_codigoMensagem = codigos::ErroBanco;
            return false;
        }
        m_fonte = std::make_unique<FonteNegocio>(*m_guia);
    }
    DefinirDados(m_fonte.get());
    return true;
}

void RelGuiaTotalizadora::MontarVia(double y0, bool viaBanco)
{
    const double w = LarguraUtil();
    Banda &b = detalhe;
    const QFont legenda = FonteRelatorio(QStringLiteral("Arial"), 6);
    const QFont valor = FonteRelatorio(QStringLiteral("Courier New"), 9);
    const QFont valorNegrito = FonteRelatorio(QStringLiteral("Courier New"), 9, true);
    const QFont pequena = FonteRelatorio(QStringLiteral("Arial"), 7);

    // One numbered box: a frame, a small caption, and the value beneath it. The `y` values are
    // relative to the copy's top `y0`.
    auto caixa = [&](double x, double y, double largura, const QString &titulo, std::function<QString()> texto,
                     bool negrito = false, Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignVCenter) {
        b.AdicionarMoldura(QRectF(x, y0 + y, largura, kAlturaCaixa), 0.2);
        b.AdicionarRotulo(QRectF(x + 0.8, y0 + y + 0.3, largura - 1.6, 3), titulo, legenda);
        b.AdicionarCampo(QRectF(x + 0.8, y0 + y + 3.5, largura - 2.6, 5), std::move(texto),
                         negrito ? valorNegrito : valor, alinhamento);
    };

    // heading: logo, title, when it was made, version, which copy
    Imagem &logo = b.AdicionarImagem(QRectF(0, y0, 32, 12), LogoTolv());
    if (viaBanco) {
        // The bank copy uses a logo file under the program directory when that file exists and
        // loads as an image; in every other case it falls back to the default logo.
        logo.calcular = [] {
            const QString arquivo = ProgramDirectory::path(QStringLiteral("VESK/_img/FGTS.bmp"));
            if (QFileInfo::exists(arquivo)) {
                const QImage propria(arquivo);
                if (!propria.isNull())
                    return propria;
            }
            return LogoTolv();
        };
    }
    b.AdicionarRotulo(QRectF(34, y0, w - 34 - 40, 6),
                      QStringLiteral("TOLV - Guia de Recolhimento Rescisório do FGTS"),
                      FonteRelatorio(QStringLiteral("Arial"), 11, true), Qt::AlignLeft | Qt::AlignVCenter);
    b.AdicionarCampo(QRectF(34, y0 + 6, w - 34 - 40, 3.5),
                     [this] { return QStringLiteral("Gerada em ") + geradaEm.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")); },
                     pequena);
    b.AdicionarCampo(QRectF(34, y0 + 9.5, w - 34 - 40, 3.5),
                     [this] { return QStringLiteral("Versão do Aplicativo: ") + versao.trimmed(); }, pequena);
    b.AdicionarRotulo(QRectF(w - 40, y0, 40, 6), viaBanco ? QStringLiteral("Via Banco") : QStringLiteral("Via Empresa"),
                      FonteRelatorio(QStringLiteral("Arial"), 10, true), Qt::AlignRight | Qt::AlignVCenter);

    // The first column of the two-column rows takes 64% of the width.
    const double l1 = w * 0.64;
    double y = 14;
    caixa(0, y, l1, QStringLiteral("01 - Razão social/Nome"), [this] { return m_guia->Empresa().RazaoSocial.trimmed(); });
    caixa(l1, y, w - l1, QStringLiteral("02 - CNPJ/CEI"),
          [this] { return FormatarInscricao(m_guia->Empresa().TipoInscricao, m_guia->Empresa().Inscricao); });
    y += kAlturaCaixa;
    caixa(0, y, l1, QStringLiteral("03 - Endereço (logradouro, nº, andar, apartamento)"),
          [this] { return m_guia->Empresa().Endereco().Logradouro.trimmed(); });
    caixa(l1, y, w - l1, QStringLiteral("04 - Contato/DDD/telefone"),
          [this] { return m_guia->Empresa().Ddd.trimmed() + QLatin1Char('-') + m_guia->Empresa().Telefone.trimmed(); });
    y += kAlturaCaixa;
    caixa(0, y, 32, QStringLiteral("05 - CEP"), [this] { return FormatarCep(m_guia->Empresa().Endereco().Cep); });
    caixa(32, y, 62, QStringLiteral("06 - Bairro/distrito"), [this] { return m_guia->Empresa().Endereco().Bairro.trimmed(); });
    caixa(94, y, w - 94 - 18, QStringLiteral("07 - Município"), [this] { return m_guia->Empresa().Endereco().Localidade.trimmed(); });
    caixa(w - 18, y, 18, QStringLiteral("08 - UF"), [this] { return m_guia->Empresa().Endereco().Uf.trimmed(); });
    y += kAlturaCaixa;
    caixa(0, y, 32, QStringLiteral("09 - FPAS"), [this] { return m_guia->Empresa().Fpas.trimmed(); });
    caixa(32, y, 30, QStringLiteral("10 - Simples"), [this] { return QString::number(m_guia->Empresa().Simples); });
    caixa(62, y, 42, QStringLiteral("14 - Qtde Trabalhadores"), [this] {
        const TDadoEmpresa *e = Entrada();
        // Shows 0 when the guide has no list entry or its count is not positive.
        return QString::number(e && e->QuantidadeTrabalhadores > 0 ? e->QuantidadeTrabalhadores : 0);
    });
    caixa(104, y, w - 104, QStringLiteral("11- Identificador"), [this] { return IdentificadorDaGuia(m_guia->CodigoBarras); }, true);
    y += kAlturaCaixa;
    caixa(0, y, 62, QStringLiteral("12- Total a Recolher"), [this] {
        const TDadoEmpresa *e = Entrada();
        // The total comes from the list entry, not from the guide; with no entry it shows an empty
        // `Money`.
        return FormatarMoeda(e ? e->ValorTotal : Money());
    }, true, Qt::AlignRight | Qt::AlignVCenter);
    caixa(62, y, 62, QStringLiteral("13- Data de Validade ="), [this] {
        // A zero serial leaves the validity date blank.
        return m_guia->DataRecolhimento.serial() > 0 ? FormatarData(QStringLiteral("dd/mm/yyyy"), m_guia->DataRecolhimento) : QString();
    }, true);
    b.AdicionarRotulo(QRectF(126, y0 + y, w - 126, kAlturaCaixa), QStringLiteral("Atenção: não receber após Validade"),
                      FonteRelatorio(QStringLiteral("Arial"), 8, true), Qt::AlignCenter);
    y += kAlturaCaixa + 3;

    // digitable line, four boxes of twelve digits
    const double largLinha = (w - 3 * 3) / 4;
    for (int i = 0; i < 4; ++i) {
        // Box `i` shows the code's characters from `i`*12, so the boxes hold characters 0–11,
        // 12–23, 24–35 and 36–47.
        Rotulo &r = b.AdicionarCampo(QRectF(i * (largLinha + 3), y0 + y, largLinha, 7),
                                     [this, i] { return m_guia->CodigoBarras.mid(i * 12, 12); },
                                     FonteRelatorio(QStringLiteral("Courier New"), 11, true), Qt::AlignCenter);
        r.bordas = BordaTodas;
    }
    y += 7 + 3;

    // bars, and the bank's authentication area beside them
    b.AdicionarRotulo(QRectF(0, y0 + y, 60, 3.5), QStringLiteral("Código de Barras"), legenda);
    // The bank copy passes 3 and the company copy passes 2 as the barcode's third constructor
    // argument.
    const int razao = viaBanco ? 3 : 2;
    auto &barras = b.Adicionar(std::make_unique<BarrasIntercalado2de5>(
        QRectF(0, y0 + y + 4, 150, 13.2), [this] { return CodigoBarrasDaLinha(m_guia->CodigoBarras); }, razao));
    // Replaces the initial 150 width with the width `LarguraMm` gives for 44 digits.
    barras.geometria.setWidth(barras.LarguraMm(44));
    const double xAut = 152;
    // A 20-high vertical rule at x 152 separates the bars from the authentication area.
    b.AdicionarLinha(QPointF(xAut, y0 + y), QPointF(xAut, y0 + y + 20), 0.2);
    b.AdicionarRotulo(QRectF(xAut + 1.5, y0 + y, w - xAut - 1.5, 3.5), QStringLiteral("Autenticação mecânica"), legenda);
}

} // namespace tolv
