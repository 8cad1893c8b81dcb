/*
 * Keeps the log of file inconsistencies and turns its rows into report lines. Consultar fills a
 * dataset filtered by file type and places the object on its first row, with CarregarCampos
 * copying each row into the public fields. Incluir writes the fields back as a new row through one
 * prepared INSERT, which is reused for as long as the same connection is passed. Failures are not
 * thrown; they leave a message code in CodigoMensagem and return false or a result code. The
 * report helpers only read an object already placed on a row.
 */
#include "inconsistencia.h"

#include "core/formatos.h"
#include "core/sql_literais.h"
#include "core/tipo_arquivo.h"

namespace tolv {

namespace {

// Used by the DELETE and INSERT; the SELECT names the same table literally.
const QString kTabela = QStringLiteral("SFGTBG18_INCONSISTENCIA_ARQUIVO");

// Text cut to the column's width. A blank text stays an empty text (not NULL) and
// is never trimmed: the log keeps what the line held. A value too long for its
// column would make the whole row fail.
ValorParametro Texto(const QString &texto, int largura)
{
    // The cut comes before the replacement, and the replacement is one character for one, so the
    // width still holds.
    QString t = texto.left(largura);
    t.replace(QChar(u'\0'), QLatin1Char(' '));
    return ParamTextoSempre(t);
}

// An empty, unreadable or unacceptable admission date goes in as NULL, so one bad date does not
// make the whole row fail.
ValorParametro DataAdmissaoParam(const QString &texto)
{
    if (EstaVazio(texto))
        return std::monostate{};
    const Date data = LerData(texto, false);
    if (data.isNull() || ClassificarData(data) != DataAceitavel)
        return std::monostate{};
    return ParamData(data);
}

} // namespace

TInconsistencia::TInconsistencia(TDBUtils *banco)
    : TNegocio(banco)
{
    // Sets the SQL texts and clears the fields, so the object can be queried or filled as soon as
    // it is built.
    Inicializar();
}

void TInconsistencia::Inicializar()
{
    TNegocio::Inicializar();
    SqlSelect = QStringLiteral(
        "SELECT ARQ.NU_ARQUIVO, ARQ.CO_REGISTRO, ARQ.NU_LINHA_ERRO, ARQ.NU_MENSAGEM, MSG.DE_MENSAGEM, "
        "ARQ.DE_CONTEUDO_CAMPO, ARQ.NU_TIPO_INSCRICAO_EMPRESA, ARQ.NU_INSCRICAO_EMPRESA, "
        "ARQ.NU_TIPO_INSCRICAO_RSPNL_INCNA, ARQ.NU_INSCRICAO_RSPNL_INCNA, ARQ.CO_PIS_INCONSISTENCIA, "
        "ARQ.NO_EMPREGADO, ARQ.DT_ADMISSAO_INCONSISTENCIA, ARQ.CO_CATEGORIA_INCONSISTENCIA, "
        "ARQ.NU_INCONSISTENCIA, ARQ.NO_RAZAO_SOCIAL_RSPNL_INCNA, ARQ.NO_RAZAO_SOCIAL ");
    // The LEFT JOIN keeps rows whose message code is absent from the catalogue; DE_MENSAGEM then
    // reads as NULL.
    SqlFrom = QStringLiteral(
        "FROM SFGTBG18_INCONSISTENCIA_ARQUIVO ARQ "
        "LEFT JOIN SFGTBT13_MENSAGEM_SISTEMA MSG ON MSG.NU_MENSAGEM = ARQ.NU_MENSAGEM ");
    // Only Inicializar resets the filter; Limpar leaves it alone.
    Filtro.clear();
    Limpar();
}

// The filter is a query parameter, not a loaded column: loading a row keeps it.
void TInconsistencia::Limpar()
{
    NumeroInconsistencia = 0;
    NumeroMensagem = 0;
    NumeroArquivo = 0;
    CodigoRegistro.clear();
    LinhaErro = 0;
    ConteudoCampo.clear();
    TipoInscricaoResponsavel.clear();
    InscricaoResponsavel.clear();
    RazaoSocialResponsavel.clear();
    TipoInscricaoEmpresa.clear();
    InscricaoEmpresa.clear();
    RazaoSocialEmpresa.clear();
    Pis.clear();
    DataAdmissao.clear();
    Categoria.clear();
    NomeEmpregado.clear();
    DescricaoMensagem.clear();
}

void TInconsistencia::CarregarCampos()
{
    // The base class runs first; every field below is then read by column name from the current
    // row.
    TNegocio::CarregarCampos();
    NumeroInconsistencia = Campo(QStringLiteral("NU_INCONSISTENCIA")).toInt();
    NumeroMensagem = Campo(QStringLiteral("NU_MENSAGEM")).toInt();
    NumeroArquivo = Campo(QStringLiteral("NU_ARQUIVO")).toInt();
    CodigoRegistro = Campo(QStringLiteral("CO_REGISTRO")).toString();
    LinhaErro = Campo(QStringLiteral("NU_LINHA_ERRO")).toInt();
    ConteudoCampo = Campo(QStringLiteral("DE_CONTEUDO_CAMPO")).toString();
    TipoInscricaoResponsavel = Campo(QStringLiteral("NU_TIPO_INSCRICAO_RSPNL_INCNA")).toString();
    InscricaoResponsavel = Campo(QStringLiteral("NU_INSCRICAO_RSPNL_INCNA")).toString();
    RazaoSocialResponsavel = Campo(QStringLiteral("NO_RAZAO_SOCIAL_RSPNL_INCNA")).toString();
    TipoInscricaoEmpresa = Campo(QStringLiteral("NU_TIPO_INSCRICAO_EMPRESA")).toString();
    InscricaoEmpresa = Campo(QStringLiteral("NU_INSCRICAO_EMPRESA")).toString();
    RazaoSocialEmpresa = Campo(QStringLiteral("NO_RAZAO_SOCIAL")).toString();
    Pis = Campo(QStringLiteral("CO_PIS_INCONSISTENCIA")).toString();
    // Kept in the form it was logged in; a NULL column is no date, not day 0.
    const Field admissao = Campo(QStringLiteral("DT_ADMISSAO_INCONSISTENCIA"));
    // Turned back into digit text, the same shape that DataAdmissaoParam and DigitosParaData read.
    DataAdmissao = admissao.isNull() ? QString() : FormatarData(QStringLiteral("ddmmyyyy"), admissao.toDate());
    Categoria = Campo(QStringLiteral("CO_CATEGORIA_INCONSISTENCIA")).toString();
    NomeEmpregado = Campo(QStringLiteral("NO_EMPREGADO")).toString();
    DescricaoMensagem = Campo(QStringLiteral("DE_MENSAGEM")).toString();
}

bool TInconsistencia::ExcluirPorArquivo(TDBUtils *sql)
{
    try {
        // A null argument falls back to the object's own connection. With neither, the call
        // returns false and sets no message code.
        TDBUtils *db = sql ? sql : Banco();
        if (!db)
            return false;
        // Removes every logged row of the current NumeroArquivo. Because it is an integer,
        // formatting it into the SQL text cannot change the statement.
        db->Executar(QStringLiteral("DELETE FROM %1 WHERE NU_ARQUIVO = %2").arg(kTabela).arg(NumeroArquivo));
        return true;
    } catch (const std::exception &) {
        CodigoMensagem = QStringLiteral("0144");
        return false;
    }
}

bool TInconsistencia::Catalogada(TDBUtils &db, int codigo)
{
    // The cache holds codes for one connection only, so passing another connection empties it.
    if (m_bancoCatalogo != &db) {
        m_catalogadas.clear();
        m_bancoCatalogo = &db;
    }
    if (m_catalogadas.count(codigo))
        return true;
    const auto catalogo = db.Abrir(
        QStringLiteral("SELECT NU_MENSAGEM FROM SFGTBT13_MENSAGEM_SISTEMA WHERE NU_MENSAGEM = %1").arg(codigo));
    // Only codes that are found get cached; a missing code is queried again on every call.
    if (catalogo->rowCount() == 0)
        return false;
    m_catalogadas.insert(codigo);
    return true;
}

ComandoPreparado &TInconsistencia::ComandoInsercao(TDBUtils &db)
{
    // The statement is prepared again when there is none, when it is no longer valid, or when a
    // different connection is passed. Resetting first frees the old statement before the new one
    // is prepared.
    if (!m_insercao || !m_insercao->Valido() || m_bancoInsercao != &db) {
        m_insercao.reset();
        // GEN_ID supplies NU_INCONSISTENCIA, so the fifteen placeholders start at NU_MENSAGEM and
        // follow the column list in order.
        m_insercao = db.Preparar(QStringLiteral(
            "INSERT INTO %1 (NU_INCONSISTENCIA, NU_MENSAGEM, NU_ARQUIVO, CO_REGISTRO, NU_LINHA_ERRO, "
            "DE_CONTEUDO_CAMPO, NU_TIPO_INSCRICAO_RSPNL_INCNA, NU_INSCRICAO_RSPNL_INCNA, "
            "NO_RAZAO_SOCIAL_RSPNL_INCNA, NU_TIPO_INSCRICAO_EMPRESA, NU_INSCRICAO_EMPRESA, NO_RAZAO_SOCIAL, "
            "CO_PIS_INCONSISTENCIA, DT_ADMISSAO_INCONSISTENCIA, CO_CATEGORIA_INCONSISTENCIA, NO_EMPREGADO) "
            "VALUES (GEN_ID(GEN_SFGTBG18_ARQUIVO_ID, 1), ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                                    .arg(kTabela));
        m_bancoInsercao = &db;
    }
    return *m_insercao;
}

int TInconsistencia::Incluir(TDBUtils *sql)
{
    try {
        TDBUtils *db = sql ? sql : Banco();
        if (!db) {
            CodigoMensagem = QStringLiteral("0144");
            return FalhaInclusao;
        }
        if (!Catalogada(*db, NumeroMensagem)) {
            CodigoMensagem = QStringLiteral("0396");
            return CodigoNaoCatalogado;
        }
        // The values must follow the placeholder order. A LinhaErro of 0 and a blank company
        // registration are stored as NULL, while other blanks go in as empty text. The content is
        // always exactly 70 characters: "ABC" is stored with 67 trailing spaces.
        ComandoInsercao(*db).Executar({
            qint64(NumeroMensagem),
            qint64(NumeroArquivo),
            Texto(CodigoRegistro, 2),
            LinhaErro == 0 ? ValorParametro{} : ValorParametro{qint64(LinhaErro)},
            Texto(ConteudoCampo.left(70).leftJustified(70, QLatin1Char(' ')), 70),
            Texto(TipoInscricaoResponsavel, 5),
            Texto(InscricaoResponsavel, 20),
            Texto(RazaoSocialResponsavel, 70),
            Texto(TipoInscricaoEmpresa, 5),
            EstaVazio(InscricaoEmpresa) ? ValorParametro{} : Texto(InscricaoEmpresa, 20),
            Texto(RazaoSocialEmpresa, 70),
            Texto(Pis, 20),
            DataAdmissaoParam(DataAdmissao),
            Texto(Categoria, 5),
            Texto(NomeEmpregado, 70),
        });
        return IncluidaOk;
    } catch (const std::exception &) {
        CodigoMensagem = QStringLiteral("0144");
        return FalhaInclusao;
    }
}

bool TInconsistencia::Consultar()
{
    // The filter has to be digits and at most nine characters long, so it always fits an int
    // (999999999 is below 2147483647). Anything else throws ENegocio instead of returning false.
    const QString filtro = Aparar(Filtro);
    if (!EhNumerico(filtro) || filtro.size() > 9)
        throw ENegocio(QStringLiteral("Tipo de arquivo inválido: ") + Filtro);
    QString sql = SqlSelect + SqlFrom;
    // The number is printed again from its int value, so " 007 " becomes 7. A filter that trims to
    // empty adds no WHERE and lists the rows of every file.
    if (!filtro.isEmpty())
        sql += QStringLiteral("WHERE ARQ.NU_ARQUIVO = ") + QString::number(filtro.toInt()) + QLatin1Char(' ');
    sql += QStringLiteral("ORDER BY ARQ.NU_INCONSISTENCIA, ARQ.NU_INSCRICAO_EMPRESA, ARQ.NO_EMPREGADO, "
                          "ARQ.NU_ARQUIVO, ARQ.CO_REGISTRO, ARQ.NU_LINHA_ERRO");
    try {
        // On a database error the old dataset is dropped and the fields are cleared, so none of
        // them show a stale row.
        AtribuirDataSet(Banco()->Abrir(sql));
    } catch (const std::exception &) {
        AtribuirDataSet(nullptr);
        Limpar();
        CodigoMensagem = QStringLiteral("0144");
        return false;
    }
    // An empty result returns false without a message code, which tells it apart from a failed
    // query.
    if (QuantidadeRegistros() == 0)
        return false;
    IrPrimeiro();
    return true;
}

bool TInconsistencia::ConsultarFolha()
{
    // The filter set here stays in place for any later Consultar call.
    Filtro = QString::number(ArquivoFolha);
    return Consultar();
}

bool TInconsistencia::ConsultarSaldo()
{
    Filtro = QString::number(ArquivoSaldo);
    return Consultar();
}

bool TInconsistencia::ConsultarFechamento()
{
    Filtro = QString::number(ArquivoFechamento);
    return Consultar();
}

bool TInconsistencia::ConsultarGuiasProcessadas()
{
    Filtro = QString::number(ArquivoGuiasProcessadas);
    return Consultar();
}

bool TInconsistencia::IncluirFechamento(const QString &codigoMensagem, const QString &tipoInscricaoResponsavel,
                                        const QString &nomeEmpregado, const QString &dataAdmissao,
                                        const QString &categoria, const QString &pis,
                                        const QString &razaoSocialEmpresa, const QString &inscricaoEmpresa,
                                        const QString &tipoInscricaoEmpresa, const QString &razaoSocialResponsavel,
                                        const QString &inscricaoResponsavel)
{
    try {
        // Clearing first keeps fields from an earlier row, such as CodigoRegistro, LinhaErro or
        // ConteudoCampo, out of the new one. Those fields are then stored empty or NULL.
        Limpar();
        NumeroMensagem = TextoParaInteiro(codigoMensagem);
        NumeroArquivo = ArquivoFechamento;
        TipoInscricaoResponsavel = tipoInscricaoResponsavel;
        NomeEmpregado = nomeEmpregado;
        DataAdmissao = dataAdmissao;
        Categoria = categoria;
        Pis = pis;
        RazaoSocialEmpresa = razaoSocialEmpresa;
        InscricaoEmpresa = inscricaoEmpresa;
        TipoInscricaoEmpresa = tipoInscricaoEmpresa;
        RazaoSocialResponsavel = razaoSocialResponsavel;
        InscricaoResponsavel = inscricaoResponsavel;
        // a row that was not written must not pass for a logged refusal
        return Incluir(nullptr) == IncluidaOk;
    } catch (const std::exception &) {
        CodigoMensagem = QStringLiteral("0144");
        return false;
    }
}

// ---------------------------------------------------------------------------
// Report content

namespace {

// A blank or non-numeric type goes through TextoParaInteiro, and so cannot match the CNPJ (1) or
// CEI (2) cases below.
int TipoInscricao(const QString &tipo) { return TextoParaInteiro(Aparar(tipo)); }

// A CEI shows its twelve digits; a value written into a wider numeric field carries
// leading zeros that are not part of it.
QString FormatarCei(const QString &inscricao)
{
    QString d = ExtrairDigitos(inscricao);
    // Only leading zeros beyond twelve digits are dropped: "000123456789012" becomes
    // "123456789012". A longer value that starts with a nonzero digit keeps its length.
    while (d.size() > 12 && d.startsWith(QLatin1Char('0')))
        d.remove(0, 1);
    return CompletarZeros(d, 12);
}

QString FormatarPisRelatorio(const QString &pis)
{
    const QString t = Aparar(pis);
    // A PIS that is blank or all zeros ("00000000000") shows as nothing. A non-numeric value is
    // shown as written, trimmed, because it cannot be masked.
    if (t.isEmpty() || (EhNumerico(t) && TextoParaInteiro64(t) == 0))
        return {};
    if (!EhNumerico(t))
        return t;
    return MascararPis(t);
}

} // namespace

QString SubtituloRelInconsistencia(int tipoArquivo)
{
    // The closing file (ArquivoFechamento) and unknown types get no subtitle.
    switch (tipoArquivo) {
    case ArquivoFolha:
        return QStringLiteral("FOLHA DE PAGAMENTO");
    case ArquivoSaldo:
        return QStringLiteral("ARQUIVO SALDO RESCISÓRIO");
    case ArquivoGuiasProcessadas:
        return QStringLiteral("ARQUIVO GUIAS PROCESSADAS");
    default:
        return {};
    }
}

QString TextoResponsavelRelatorio(const QString &tipoInscricao, const QString &inscricao, const QString &nome)
{
    QString insc;
    // An empty registration still gives the label, the separator and the name, for example
    // "RESPONSÁVEL:  - NAME".
    if (!EstaVazio(inscricao)) {
        switch (TipoInscricao(tipoInscricao)) {
        case 1:
            insc = MascararCnpj(inscricao);
            break;
        case 2:
            insc = FormatarCei(inscricao);
            break;
        default:
            insc = inscricao;
        }
    }
    return QStringLiteral("RESPONSÁVEL: ") + insc + QStringLiteral(" - ") + Aparar(nome);
}

QString TextoEmpresaRelatorio(const QString &tipoInscricao, const QString &inscricao, const QString &nome)
{
    // Without a registration there is no company line at all. Every type other than 2 is masked as
    // a CNPJ.
    if (EstaVazio(inscricao))
        return {};
    QString r = QStringLiteral("EMPRESA: ")
        + (TipoInscricao(tipoInscricao) == 2 ? FormatarCei(inscricao) : MascararCnpj(inscricao));
    if (!EstaVazio(nome))
        r += QStringLiteral(" - ") + Aparar(nome);
    return r;
}

QString DescricaoMensagemRelatorio(int codigo, const QString &descricao, const QString &conteudo, Date dataEdital)
{
    const QString amp = QStringLiteral("&");
    // The edital only counts as present when it is a real date that is also classified as
    // acceptable.
    const bool temEdital = dataEdital.isRealDate() && ClassificarData(dataEdital) == DataAceitavel;
    // Without an edital there is no window to name; an empty "()" would say nothing.
    const QString semEdital = QStringLiteral("índices do FGTS não carregados");
    if (codigo == 201) {
        QString janela = semEdital;
        if (temEdital) {
            // The window runs from the 10th of the edital's month to the 9th of the next month.
            // For a December edital, addMonths carries the end date into January of the next year.
            const Date inicio = Date::fromYmd(dataEdital.year(), dataEdital.month(), 10);
            const Date proximo = inicio.addMonths(1);
            const Date fim = Date::fromYmd(proximo.year(), proximo.month(), 9);
            janela = DataParaTexto(inicio) + QStringLiteral(" à ") + DataParaTexto(fim);
        }
        return SubstituirTextos(descricao, amp, {janela}, false);
    }
    if (codigo == 372) {
        // The first two characters and the next four are joined with a slash, so content starting
        // "ABCDEF" gives "AB/CDEF". It fills the first "&", and the edital date fills the second.
        const QString competencia = conteudo.mid(0, 2) + QLatin1Char('/') + conteudo.mid(2, 4);
        return SubstituirTextos(descricao, amp, {competencia, temEdital ? DataParaTexto(dataEdital) : semEdital},
                                false);
    }
    // Every other code keeps its catalogue text unchanged, including any "&" it holds.
    return descricao;
}

LinhaRelInconsistencia MontarLinhaRelInconsistencia(const TInconsistencia &inc, Date dataEdital)
{
    LinhaRelInconsistencia l;
    l.Responsavel = TextoResponsavelRelatorio(inc.TipoInscricaoResponsavel, inc.InscricaoResponsavel,
                                              inc.RazaoSocialResponsavel);
    l.Empresa = TextoEmpresaRelatorio(inc.TipoInscricaoEmpresa, inc.InscricaoEmpresa, inc.RazaoSocialEmpresa);
    l.Registro = inc.CodigoRegistro;
    // Day 0 is what an empty date field reads as; the file held zeros.
    l.Conteudo = Aparar(inc.ConteudoCampo) == QLatin1String("30/12/1899") ? QStringLiteral("00000000")
                                                                           : SemBrancosFinais(inc.ConteudoCampo);
    l.Linha = inc.LinhaErro == 0 ? QString() : QString::number(inc.LinhaErro);
    l.CodigoDescricao = FormatarCodigoMensagem(inc.NumeroMensagem) + QStringLiteral(" - ")
        + DescricaoMensagemRelatorio(inc.NumeroMensagem, inc.DescricaoMensagem, inc.ConteudoCampo, dataEdital);
    l.Trabalhador = Aparar(inc.NomeEmpregado);
    l.Pis = FormatarPisRelatorio(inc.Pis);
    l.Admissao = EstaVazio(inc.DataAdmissao) ? QString() : DigitosParaData(inc.DataAdmissao, false);
    l.Categoria = Aparar(inc.Categoria);
    return l;
}

bool MontarRelInconsistencia(TInconsistencia &inconsistencia, int tipoArquivo, Date dataEdital,
                             DadosRelInconsistencia &dados)
{
    // Resetting first means a failed query returns with only the title, flag and subtitle filled
    // in.
    dados = DadosRelInconsistencia{};
    const bool fechamento = tipoArquivo == ArquivoFechamento;
    dados.Titulo = fechamento ? kTituloRelInconsistenciaFechamento : kTituloRelInconsistencia;
    dados.SemRegistroELinha = fechamento;
    dados.Subtitulo = SubtituloRelInconsistencia(tipoArquivo);
    // This overwrites the object's Filtro, and the new value stays in place after the report is
    // built.
    inconsistencia.Filtro = QString::number(tipoArquivo);
    if (!inconsistencia.Consultar())
        return false;
    inconsistencia.IrPrimeiro();
    // Each row of the dataset becomes one line, in the ORDER BY order of Consultar.
    while (!inconsistencia.Fim()) {
        dados.Linhas.append(MontarLinhaRelInconsistencia(inconsistencia, dataEdital));
        inconsistencia.IrProximo();
    }
    return true;
}

QString FormatarCodigoMensagem(int codigo)
{
    // Pads to at least four digits, so 396 becomes "0396"; a code with more digits is kept whole.
    return QStringLiteral("%1").arg(codigo, 4, 10, QLatin1Char('0'));
}

} // namespace tolv
