/*
 * Prints a generic grouped listing from `ConteudoRelatorio`. The constructor flattens the groups
 * into (group, row) pairs, and `FonteContagem` counts through them. A group with no rows gets one
 * pair with row -1, so its header still prints while its detail line is suppressed. Column widths
 * come from the longest text in each column, and a group level keyed on the group number prints
 * group headers.
 */
#include "report/rel_listagem.h"

#include <algorithm>

namespace tolv {

namespace {

constexpr double kLinha = 4;  // mm per text line

const QStringList kVazia;

} // namespace

RelListagem::RelListagem(ConteudoRelatorio conteudo)
    : RelPadrao(conteudo.Paisagem), m_conteudo(std::move(conteudo)), m_fonte(0)
{
    titulo = m_conteudo.Titulo.trimmed();
    // A long title narrows its type to fit the header's title box (monospaced:
    // a character is 0.6 of the point size wide) rather than lose its end.
    for (const auto &item : cabecalhoPagina.Itens()) {
        // Finds the computed header label at the top whose current text is the title. Example:
        // with a box width of 100 and a 60-character title, 100 / (60 × 0.22225) ≈ 7.5 points; the
        // font drops to that size if it was larger, but never below 6.
        auto *r = dynamic_cast<Rotulo *>(item.get());
        if (!r || !r->calcular || r->geometria.top() > 0.1 || r->TextoAtual() != titulo || titulo.isEmpty())
            continue;
        const double pontos = r->geometria.width() / (titulo.size() * 0.63 * 25.4 / 72);
        if (pontos < r->fonte.pointSizeF())
            r->fonte.setPointSizeF(std::max(6.0, pontos));
        break;
    }
    for (int g = 0; g < int(m_conteudo.Grupos.size()); ++g) {
        const GrupoRelatorio &grupo = m_conteudo.Grupos[g];
        if (grupo.Linhas.isEmpty())
            m_linhas.push_back({g, -1});
        for (int i = 0; i < int(grupo.Linhas.size()); ++i)
            m_linhas.push_back({g, i});
    }
    m_fonte = FonteContagem(int(m_linhas.size()));
    DefinirDados(&m_fonte);

    const double w = LarguraUtil();
    const QFont normal = FonteRelatorio(QStringLiteral("Courier New"), 7.5);
    const QFont negrito = FonteRelatorio(QStringLiteral("Courier New"), 7.5, true);

    // Column widths: each column as wide as its longest text; when they do not
    // fit, the widest ones are cut down to a common width first.
    const int colunas = int(m_conteudo.Colunas.size());
    const double mmPorCaractere = normal.pointSizeF() * 0.63 * 25.4 / 72;
    std::vector<double> necessario(size_t(std::max(colunas, 0)), 0);
    for (int c = 0; c < colunas; ++c) {
        qsizetype n = m_conteudo.Colunas[c].size();
        for (const GrupoRelatorio &g : m_conteudo.Grupos)
            for (const QStringList &l : g.Linhas)
                n = std::max(n, l.value(c).size());
        // Each column is at least two characters wide, plus 1.5 of padding. At 7.5 points a
        // character takes about 1.667, so 10 characters need about 18.17.
        necessario[size_t(c)] = double(std::max<qsizetype>(n, 2)) * mmPorCaractere + 1.5;
    }
    double soma = 0;
    for (double n : necessario)
        soma += n;
    // When everything fits, every column is stretched in proportion so that together they fill the
    // width.
    if (soma <= w) {
        for (double n : necessario)
            m_larguras.push_back(soma > 0 ? n * w / soma : 0);
    } else {
        // A bisection finds a cap such that the capped widths sum to at most `w`. Example: needs
        // of 10, 30 and 80 with `w` 90 converge on a cap of 50, giving widths 10, 30 and 50.
        double baixo = 0, alto = w;
        for (int i = 0; i < 50; ++i) {
            const double teto = (baixo + alto) / 2;
            double t = 0;
            for (double n : necessario)
                t += std::min(n, teto);
            (t > w ? alto : baixo) = teto;
        }
        for (double n : necessario)
            m_larguras.push_back(std::min(n, baixo));
    }

    // Page header: the listing's lines and the column headings.
    Banda &c = cabecalhoPagina;
    double y = AlturaCabecalhoBase();
    for (const QString &l : m_conteudo.Cabecalho) {
        c.AdicionarRotulo(QRectF(0, y, w, kLinha), l, negrito);
        y += kLinha;
    }
    // The headings row and its rule appear only when at least one column title is non-empty.
    const bool comTitulos = !m_conteudo.Colunas.join(QString()).isEmpty();
    if (comTitulos) {
        double x = 0;
        for (int i = 0; i < colunas; ++i) {
            c.AdicionarRotulo(QRectF(x, y, m_larguras[size_t(i)] - 1, kLinha), m_conteudo.Colunas[i], negrito);
            x += m_larguras[size_t(i)];
        }
        y += kLinha;
        c.AdicionarLinha(QPointF(0, y + 0.3), QPointF(w, y + 0.3), 0.2);
        y += 1;
    }
    c.altura = y + 1;

    // One group level: the group's header lines.
    int maxCabecalho = 0;
    for (const GrupoRelatorio &g : m_conteudo.Grupos)
        maxCabecalho = std::max<int>(maxCabecalho, int(g.Cabecalho.size()));
    // The group number serves as the break key; a change in it prints the group header and, if
    // configured, starts a new page.
    grupo.chave = [this] {
        return m_fonte.Fim() ? QString() : QString::number(m_linhas[size_t(m_fonte.Atual())].grupo);
    };
    grupo.novaPaginaAoMudar = m_conteudo.NovaPaginaPorGrupo;
    // Sized for the group with the most header lines. Groups with fewer lines get empty fields
    // through `value(i)`.
    grupo.cabecalho.altura = maxCabecalho * kLinha + (maxCabecalho ? 1 : 0);
    grupo.cabecalho.imprimirSe = [this] {
        return !m_fonte.Fim() && !m_conteudo.Grupos[m_linhas[size_t(m_fonte.Atual())].grupo].Cabecalho.isEmpty();
    };
    for (int i = 0; i < maxCabecalho; ++i)
        grupo.cabecalho.AdicionarCampo(
            QRectF(0, 0.5 + i * kLinha, w, kLinha),
            [this, i] {
                return m_fonte.Fim() ? QString()
                                     : m_conteudo.Grupos[m_linhas[size_t(m_fonte.Atual())].grupo].Cabecalho.value(i);
            },
            negrito);

    // Detail: one line per row.
    detalhe.altura = kLinha;
    // Placeholder pairs, with row -1, print no detail line.
    detalhe.imprimirSe = [this] { return !m_fonte.Fim() && m_linhas[size_t(m_fonte.Atual())].indice >= 0; };
    double x = 0;
    for (int i = 0; i < colunas; ++i) {
        detalhe.AdicionarCampo(QRectF(x, 0, m_larguras[size_t(i)] - 1, kLinha), [this, i] { return Celulas().value(i); },
                               normal);
        x += m_larguras[size_t(i)];
    }
}

const QStringList &RelListagem::Celulas() const
{
    // Returns the static empty list at the end of the data and for placeholders, so the reference
    // is always valid.
    if (m_fonte.Fim())
        return kVazia;
    const Linha &l = m_linhas[size_t(m_fonte.Atual())];
    if (l.indice < 0)
        return kVazia;
    return m_conteudo.Grupos[l.grupo].Linhas[l.indice];
}

const std::vector<NomeRelatorio> &NomesRelatorios()
{
    // Built once on the first call; the returned reference stays valid for the whole program.
    static const std::vector<NomeRelatorio> nomes = {
        {"empresas", "TRelEmpresas"},
        {"trabalhadores", "TRelTrabalhadores"},
        {"alteracao-cadastral", "TRelAlteracaoCadastral"},
        {"inconsistencia-fechamento", "TRelInconsistenciaFechamento"},
        {"ocorrencia-saldo", "TRelOcorrenciaSaldo"},
        {"saldo-empresa", "TRelSaldoEmpresa"},
        {"saldo-trabalhador", "TRelSaldoTrabalhador"},
        {"arquivos-enviados", "TRelArquivosEnviados"},
        {"solicita-saldo", "TRelArqSolicitaSaldo"},
        {"solicita-reenvio", "TRelArqSolicitaReenvio"},
        {"ocorrencia-chave", "TRelOcorrenciaChaveIdentificacao"},
    };
    return nomes;
}

ResultadoSaida ExportarListagemPdf(const ConteudoRelatorio &conteudo, const QString &arquivo, const QString &versao)
{
    // The listing is built from the content, given its version, then exported to PDF.
    RelListagem rel(conteudo);
    rel.DefinirVersao(versao);
    return ExportarPdf(rel, arquivo, QStringLiteral("Relatório"));
}

} // namespace tolv
