/*
 * Builds the worker's statement of a rescission guide. The constructor lays out the page header
 * and a detail band once, and every field is a lambda that reads the guide (`m_guia`) or the
 * current worker line (`Linha()`) only when it is drawn. `ImprimirComprovantes` must run before
 * printing: it finds the guide by its code, chooses the rows (the one line passed in, or the
 * guide's listed lines through `FonteNegocio`), and sets the title and the payment section from
 * whether the guide is paid. While all lines of a guide are printed, `antesPagina` reads the guide
 * again before each page.
 */
#include "report/rel_comprovante.h"

#include "core/codigos.h"
#include "core/formatos.h"
#include "guides/guia_empresa.h"
#include "guides/guia_trabalhador.h"
#include "registration/endereco.h"
#include "registration/rescisao.h"
#include "registration/trabalhador.h"
#include "registration/vinculo.h"
#include "report/mascaras.h"
#include "report/rel_guia_totalizadora.h"

namespace tolv {

const QString RelComprovanteTrabalhador::kTituloComprovante =
    QStringLiteral("Comprovante do Trabalhador de Recolhimento FGTS Rescisório");
const QString RelComprovanteTrabalhador::kTituloDemonstrativo =
    QStringLiteral("Demonstrativo do Trabalhador de Recolhimento FGTS Rescisório");

namespace {

const QString kPagamento = QStringLiteral("PAGAMENTO");

// Shorthand for `DataParaTexto`, used by every date field below.
QString Data(Date d) { return DataParaTexto(d); }

} // namespace

QString FormatarBancoAgencia(const QString &banco, const QString &agencia)
{
    // The agency is filled to six so that its check character is always the sixth. Traced with the
    // header's example, agency "12345" becomes "012345", which splits into "01234" and "5", and
    // bank "1" becomes "001", giving "001/01234-5".
    const QString ag = CompletarZeros(agencia.trimmed(), 6);
    return CompletarZeros(banco.trimmed(), 3) + QLatin1Char('/') + ag.left(ag.size() - 1) + QLatin1Char('-') + ag.right(1);
}

RelComprovanteTrabalhador::RelComprovanteTrabalhador(TDBUtils &banco)
    : Relatorio(QPageSize::Letter, QPageLayout::Portrait, QMarginsF(12, 10, 12, 10)),
      m_guia(std::make_unique<TGuiaEmpresa>(&banco)), m_linhas(std::make_unique<TGuiaTrabalhador>(&banco))
{
    // The comprovante title is only the starting value; `ImprimirComprovantes` sets the final one,
    // and the header field reads `titulo` when it is drawn.
    titulo = kTituloComprovante;
    Montar();
}

RelComprovanteTrabalhador::~RelComprovanteTrabalhador() = default;

// A zero or negative serial means no payment date is stored, so the guide counts as unpaid.
bool RelComprovanteTrabalhador::GuiaPaga() const { return m_guia->DataQuitacao.serial() > 0; }

TGuiaTrabalhador &RelComprovanteTrabalhador::Linha() const
{
    // A line passed to `ImprimirComprovantes` takes precedence over the lines listed from the
    // database.
    return m_linhaLocalizada ? *m_linhaLocalizada : *m_linhas;
}

bool RelComprovanteTrabalhador::ImprimirComprovantes(const QString &codigo, const QStringList &chaves,
                                                     TGuiaTrabalhador *linhaLocalizada, const QString &ordem)
{
    // Cleared first so that an error code from an earlier call does not outlive a successful one.
    m_codigoMensagem.clear();
    m_guia->CodigoBarras = codigo;
    // The guide must be found before any line is read; on failure the call returns early with the
    // database error code.
    if (!m_guia->LocalizarPorCodigo()) {
        m_codigoMensagem = codigos::ErroBanco;
        return false;
    }
    m_linhaLocalizada = linhaLocalizada;
    if (linhaLocalizada) {
        m_fonte.reset();      // one page: the line as it was found
        // No reload in this case: `m_guia` already holds the guide that was just found, and there
        // is no cursor to move to another guide.
        m_recarregarGuia = false;
    } else {
        m_linhas->CodigoBarras = codigo;
        if (!m_linhas->ListarLinhas(chaves, ordem)) {
            m_codigoMensagem = codigos::ErroBanco;
            return false;
        }
        m_fonte = std::make_unique<FonteNegocio>(*m_linhas);
        // The guide is read again before each page only when all lines of the guide are printed,
        // that is, when `chaves` is empty.
        m_recarregarGuia = chaves.isEmpty();
    }
    // In the case of a found line this passes a null source, because `m_fonte` was reset above.
    DefinirDados(m_fonte.get());
    const bool paga = GuiaPaga();
    // The title and the visibility of the payment section are both decided from the same paid
    // test. Every element of that section is tagged with `kPagamento`, so hiding the column
    // removes the whole section.
    titulo = paga ? kTituloComprovante : kTituloDemonstrativo;
    OcultarColuna(kPagamento, !paga);
    return true;
}

void RelComprovanteTrabalhador::Montar()
{
    const double w = LarguraUtil();
    const QFont secao = FonteRelatorio(QStringLiteral("Arial"), 9, true);
    const QFont legenda = FonteRelatorio(QStringLiteral("Arial"), 8, true);
    const QFont valor = FonteRelatorio(QStringLiteral("Courier New"), 9);
    const QFont valorNegrito = FonteRelatorio(QStringLiteral("Courier New"), 9, true);

    // Runs before each page. It reloads `m_guia` using the code currently held by the lines
    // object, and only when a listed source exists and that code is not empty.
    antesPagina = [this](const ContextoPagina &) {
        if (m_recarregarGuia && m_fonte && !m_linhas->CodigoBarras.isEmpty()) {
            m_guia->CodigoBarras = m_linhas->CodigoBarras;
            m_guia->LocalizarPorCodigo();
        }
    };

    Banda &c = cabecalhoPagina;
    c.altura = 20;
    c.AdicionarImagem(QRectF(0, 0, 34, 13), LogoTolv());
    c.AdicionarCampo(QRectF(36, 0, w - 36, 6), [this] { return titulo; },
                     FonteRelatorio(QStringLiteral("Arial"), 11, true, true));
    c.AdicionarCampo(QRectF(36, 6.5, w - 36, 4), [this] { return QStringLiteral("Versão do Aplicativo: ") + versao.trimmed(); },
                     FonteRelatorio(QStringLiteral("Arial"), 8));
    c.AdicionarCampo(QRectF(36, 10.5, w - 36, 4),
                     [this] { return QStringLiteral("Identificador:  ") + IdentificadorDaGuia(m_guia->CodigoBarras); },
                     FonteRelatorio(QStringLiteral("Arial"), 8, true));
    c.AdicionarLinha(QPointF(0, 17), QPointF(w, 17), 0.3);

    Banda &b = detalhe;
    b.novaPaginaApos = true;   // one line per page
    double y = 0;
    // Adds a 5-high section caption with a frame of height `altura` under it, then moves `y` down
    // by only 6, so the rows that follow fall inside the frame. Each section's end is set
    // afterwards by an absolute `y`.
    auto titulo = [&](const QString &texto, double altura, const QString &coluna = QString()) {
        Rotulo &r = b.AdicionarRotulo(QRectF(0, y, w, 5), texto, secao);
        r.coluna = coluna;
        Moldura &m = b.AdicionarMoldura(QRectF(0, y + 5, w, altura), 0.2);
        m.coluna = coluna;
        y += 5 + 1;
    };
    // a caption and its value on one line
    auto par = [&](double x, double yy, double largLegenda, double largValor, const QString &leg,
                   std::function<QString()> v, const QString &coluna = QString()) {
        Rotulo &a = b.AdicionarRotulo(QRectF(x, yy, largLegenda, 5), leg, legenda);
        Rotulo &d = b.AdicionarCampo(QRectF(x + largLegenda, yy, largValor, 5), std::move(v), valor);
        // Both the caption and the value get the same column tag, so `OcultarColuna` hides them
        // together.
        a.coluna = d.coluna = coluna;
    };

    // employer
    titulo(QStringLiteral("Dados do Empregador"), 40);
    par(2, y, 26, w - 30, QStringLiteral("Razão Social:"), [this] { return m_guia->Empresa().RazaoSocial.trimmed(); });
    y += 5.5;
    par(2, y, 26, 70, QStringLiteral("CNPJ/CEI:"),
        [this] { return FormatarInscricao(m_guia->Empresa().TipoInscricao, m_guia->Empresa().Inscricao); });
    y += 6.5;
    b.AdicionarRotulo(QRectF(2, y, 40, 5), QStringLiteral("Endereço"), legenda);
    y += 5.5;
    par(2, y, 26, w - 30, QStringLiteral("Logradouro:"), [this] { return m_guia->Empresa().Endereco().Logradouro.trimmed(); });
    y += 5.5;
    par(2, y, 26, 70, QStringLiteral("Bairro:"), [this] { return m_guia->Empresa().Endereco().Bairro.trimmed(); });
    par(100, y, 16, 50, QStringLiteral("Cidade:"), [this] { return m_guia->Empresa().Endereco().Localidade.trimmed(); });
    par(w - 22, y, 8, 12, QStringLiteral("UF:"), [this] { return m_guia->Empresa().Endereco().Uf.trimmed(); });
    y += 5.5;
    par(2, y, 12, 28, QStringLiteral("CEP: "), [this] { return FormatarCep(m_guia->Empresa().Endereco().Cep); });
    par(48, y, 13, 16, QStringLiteral("FPAS: "), [this] { return m_guia->Empresa().Fpas.trimmed(); });
    par(82, y, 18, 10, QStringLiteral("Simples: "), [this] { return QString::number(m_guia->Empresa().Simples); });
    par(116, y, 13, 30, QStringLiteral("CNAE:"), [this] { return m_guia->Empresa().Cnae.trimmed(); });
    y += 5.5;
    par(2, y, 58, 60, QStringLiteral("CNPJ/CEI Tomador de serviço: "), [this] {
        const TVinculo &v = Linha().Vinculo();
        // A zero or negative inscription leaves the field blank. Type 1 is masked as a CNPJ; any
        // other type shows the digits unmasked.
        if (v.NU_INSCRICAO_TMDR <= 0)
            return QString();
        return v.NU_TIPO_INSO_TMDR == 1 ? MascararCnpj(QString::number(v.NU_INSCRICAO_TMDR))
                                        : QString::number(v.NU_INSCRICAO_TMDR);
    });
    // The next section starts at 49, which is the 5 caption + 1 gap + 40 frame + 3 spacing below
    // this one.
    y = 5 + 1 + 40 + 3;

    // worker
    titulo(QStringLiteral("Dados do Trabalhador"), 28);
    par(2, y, 16, w - 20, QStringLiteral("Nome:"), [this] { return Linha().Trabalhador().NO_EMPREGADO.trimmed(); });
    y += 5.5;
    par(2, y, 24, 40, QStringLiteral("PIS/PASEP:"), [this] { return Linha().Trabalhador().NU_PIS.trimmed(); });
    par(70, y, 22, 30, QStringLiteral("Admissão:"), [this] { return Data(Linha().Vinculo().DT_ADMISSAO_VINCULO); });
    par(130, y, 22, 10, QStringLiteral("Categoria:"),
        [this] { return QStringLiteral("%1").arg(Linha().Vinculo().NU_CATEGORIA, 2, 10, QLatin1Char('0')); });
    y += 5.5;
    par(2, y, 34, 30, QStringLiteral("Data Nascimento:"), [this] { return Data(Linha().Trabalhador().DT_NASCIMENTO); });
    par(70, y, 22, 30, QStringLiteral("Data Opcão:"), [this] { return Data(Linha().Vinculo().DT_OPCAO); });
    par(130, y, 12, 40, QStringLiteral("CTPS:"), [this] {
        const TTrabalhador &t = Linha().Trabalhador();
        // A CTPS number that converts to zero leaves the field blank. Otherwise the number is
        // filled to seven characters and the series to five, for example "12345" and "12" give
        // "0012345/00012".
        if (TextoParaInteiro64(t.NU_CTPS) == 0)
            return QString();
        return CompletarZeros(t.NU_CTPS.trimmed(), 7) + QLatin1Char('/') + CompletarZeros(t.NU_SERIE_CTPS.trimmed(), 5);
    });
    y += 5.5;
    par(2, y, 28, 40, QStringLiteral("Movimentação:"), [this] {
        const TVinculo &v = Linha().Vinculo();
        return Data(v.DT_MOVIMENTACAO_VINCULO) + QStringLiteral(" - ") + v.CO_MOVIMENTACAO.trimmed();
    });
    par(70, y, 28, 10, QStringLiteral("Aviso Prévio: "), [this] { return QString::number(Linha().Vinculo().IC_AVISO_PREVIO); });
    par(110, y, 32, 30, QStringLiteral("Dissídio/Acordo:"), [this] {
        const Date d = Linha().Rescisao().DT_DISSIDIO;
        // A dissídio date with a zero serial counts as absent and prints nothing.
        return d.serial() > 0 ? Data(d) : QString();
    });
    // The financial section starts at 86, which is 49 + 5 + 1 + 28 frame + 3.
    y = 49 + 5 + 1 + 28 + 3;

    // amounts: five rows of the four parcels
    titulo(QStringLiteral("Informações Financeiras"), 38);
    // The four amount columns share equally whatever width is left after the 2-wide inset on each
    // side and the 36-wide row caption.
    const double xg = 2, largRotulo = 36, largCol = (w - 4 - largRotulo) / 4;
    const QStringList colunas = {QStringLiteral("Mês Anterior a Rescisão"), QStringLiteral("Mês Rescisão"),
                                 QStringLiteral("Aviso Prévio Indenizado"), QStringLiteral("Multa Rescisória")};
    for (int i = 0; i < 4; ++i)
        b.AdicionarRotulo(QRectF(xg + largRotulo + i * largCol, y, largCol, 5), colunas[i], legenda, Qt::AlignRight | Qt::AlignVCenter);
    y += 6;
    using Valores = std::array<Money, 4>;
    // Each row pairs its caption with a function that picks the four parcel values from a
    // rescission record. The function is copied into every field lambda, so each cell reads
    // `Linha().Rescisao()` again when it is drawn.
    const std::vector<std::pair<QString, std::function<Valores(const TRescisao &)>>> linhas = {
        {QStringLiteral("Remuneração/Saldo"),
         [](const TRescisao &r) { return Valores{r.VR_REMUNERACAO_ANTERIOR_RSCSO, r.VR_REMUNERACAO_RESCISAO, r.VR_AVISO_PREVIO, r.VR_SALDO_RESCISORIO}; }},
        {QStringLiteral("Depósito"),
         [](const TRescisao &r) { return Valores{r.VR_DEPOSITO_ANTERIOR_RESCISAO, r.VR_DEPOSITO_RESCISAO, r.VR_DEPOSITO_AVISO_PREVIO, r.VR_DEPOSITO_MULTA_RESCISORIA}; }},
        {QStringLiteral("JAM"),
         [](const TRescisao &r) { return Valores{r.VR_JAM_ANTERIOR_RESCISAO, r.VR_JAM_RESCISAO, r.VR_JAM_AVISO_PREVIO, r.VR_JAM_MULTA_RESCISORIA}; }},
        {QStringLiteral("Encargos"),
         [](const TRescisao &r) {
             // The Encargos row adds, for each parcel, the fine and the fine on the social
             // contribution.
             return Valores{r.VR_MULTA_ANTERIOR_RESCISAO + r.VR_MULTA_CNTRO_ANTERIOR_RSCSO, r.VR_MULTA_RESCISAO + r.VR_MULTA_CNTRO_RESCISAO,
                            r.VR_MULTA_AVISO_PREVIO + r.VR_MULTA_CNTRO_AVISO_PREVIO,
                            r.VR_MULTA_MULTA_RESCISORIA + r.VR_MULTA_CNTRO_MULTA_RESCISORIA};
         }},
        {QStringLiteral("Contrib.Social"),
         [](const TRescisao &r) { return Valores{r.VR_CNTRO_ANTERIOR_RESCISAO, r.VR_CNTRO_RESCISAO, r.VR_CNTRO_AVISO_PREVIO, r.VR_CNTRO_MULTA_RESCISORIA}; }},
    };
    for (const auto &[nome, valores] : linhas) {
        b.AdicionarRotulo(QRectF(xg, y, largRotulo, 5), nome, legenda);
        for (int i = 0; i < 4; ++i) {
            b.AdicionarCampo(QRectF(xg + largRotulo + i * largCol, y, largCol, 5),
                             [this, valores, i] { return FormatarMoeda(valores(Linha().Rescisao())[size_t(i)]); }, valor,
                             Qt::AlignRight | Qt::AlignVCenter);
        }
        y += 6;
    }
    // The totals line is placed at the absolute position 130.
    y = 49 + 34 + 6 + 38 + 3;

    // totals
    auto soma = [this](bool soTrabalhador) {
        const TRescisao &r = Linha().Rescisao();
        Money t = r.VR_DEPOSITO_ANTERIOR_RESCISAO + r.VR_DEPOSITO_RESCISAO + r.VR_DEPOSITO_AVISO_PREVIO
            + r.VR_DEPOSITO_MULTA_RESCISORIA + r.VR_JAM_ANTERIOR_RESCISAO + r.VR_JAM_RESCISAO + r.VR_JAM_AVISO_PREVIO
            + r.VR_JAM_MULTA_RESCISORIA;
        if (!soTrabalhador) {
            t += r.VR_MULTA_ANTERIOR_RESCISAO + r.VR_MULTA_RESCISAO + r.VR_MULTA_AVISO_PREVIO + r.VR_MULTA_MULTA_RESCISORIA;
            t += r.VR_CNTRO_ANTERIOR_RESCISAO + r.VR_CNTRO_RESCISAO + r.VR_CNTRO_AVISO_PREVIO + r.VR_CNTRO_MULTA_RESCISORIA;
            t += r.VR_MULTA_CNTRO_ANTERIOR_RSCSO + r.VR_MULTA_CNTRO_RESCISAO + r.VR_MULTA_CNTRO_AVISO_PREVIO
                + r.VR_MULTA_CNTRO_MULTA_RESCISORIA;
        }
        return t;
    };
    b.AdicionarRotulo(QRectF(2, y, 40, 5), QStringLiteral("Valor Trabalhador: "), legenda);
    // `soma` is captured by value and holds `this`, so both totals are computed from the current
    // line when drawn.
    b.AdicionarCampo(QRectF(42, y, 40, 5), [soma] { return FormatarMoeda(soma(true)); }, valorNegrito, Qt::AlignRight | Qt::AlignVCenter);
    b.AdicionarRotulo(QRectF(92, y, 56, 5), QStringLiteral("Valor Devido pela Empresa: "), legenda);
    b.AdicionarCampo(QRectF(148, y, w - 150, 5), [soma] { return FormatarMoeda(soma(false)); }, valorNegrito, Qt::AlignRight | Qt::AlignVCenter);
    y += 6;
    b.AdicionarRotulo(QRectF(2, y, w - 4, 5), QStringLiteral("Cabe ao trabalhador os valores de Depósito e JAM"),
                      FonteRelatorio(QStringLiteral("Arial"), 8, false, true));
    y += 9;

    // payment, for a paid guide only
    titulo(QStringLiteral("Informações de Pagamento da Guia"), 8, kPagamento);
    // Tagged with `kPagamento`, like the section title above, so an unpaid guide prints none of
    // this section.
    par(2, y, 30, 40, QStringLiteral("Banco/Agência:"), [this] { return FormatarBancoAgencia(m_guia->NumeroBanco, m_guia->NumeroAgencia); },
        kPagamento);
    par(90, y, 36, 30, QStringLiteral("Data de Quitação:"), [this] { return Data(m_guia->DataQuitacao); }, kPagamento);
    y += 10;
    // The band's height is taken from the last position used, so the page ends just after the
    // payment section.
    b.altura = y;
}

} // namespace tolv
