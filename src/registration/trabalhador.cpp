/*
 * Handles a worker together with one of its employment links. Each query joins the employee row to
 * its link rows, and CarregarCampos fills the worker fields and the owned TVinculo from the same
 * row. Rule methods clear CodigoMensagem and set a message code when a check fails. Incluir,
 * Alterar and Excluir write the employee, link, rescission and dependent tables inside one
 * transaction, using a key built by ChaveDoVinculo from the link, its Empresa and the worker's
 * PIS. The last two methods refill the rescission balance from the account table's balance lines.
 */
#include "trabalhador.h"

#include "core/codigos.h"
#include "core/errors.h"
#include "core/formatos.h"
#include "core/sql_literais.h"
#include "core/transaction_guard.h"
#include "core/validadores.h"
#include "empresa.h"
#include "regras_cadastro.h"
#include "rescisao.h"
#include "vinculo.h"

namespace tolv {

namespace {

// The ordering continues past name and PIS through every key column, so two links of one worker
// keep a stable order.
const QString kOrdemNome = QStringLiteral("ORDER BY TRAB.NO_EMPREGADO, TRAB.NU_PIS, VINC.NU_TIPO_INSO_EMPRA, "
                                          "VINC.NU_INSCRICAO, VINC.DT_ADMISSAO_VINCULO, VINC.NU_CATEGORIA");

// The employer's name beside each link, for lists in which two workers of one
// name must be told apart.
const QString kColunaEmpresa = QStringLiteral(", EMP.NO_RAZAO_SOCIAL ");
// A LEFT JOIN keeps a link whose employer row is missing; its name then comes back null.
const QString kJuncaoEmpresa = QStringLiteral(
    "LEFT JOIN SFGTBG02_EMPRESA EMP ON EMP.NU_TIPO_INSO_EMPRA = VINC.NU_TIPO_INSO_EMPRA "
    "AND EMP.NU_INSCRICAO = VINC.NU_INSCRICAO ");

// Tables that hang on a link, in the order a link is taken apart.
const char *const kDependentes[] = {"SFGTBG10_CONTA_EMPREGADO_FGTS", "SFGTBG07_COMPLEMENTO_SALDO",
                                    "SFGTBG06_INFORMACAO_RESCISAO", "SFGTBG05_ALTERACAO_CADASTRAL",
                                    "SFGTBG04_VINCULO_EMPREGATICIO"};

// The subquery refers to the unaliased SFGTBG03_EMPREGADO, so it only works inside a DELETE or
// SELECT on that table without an alias.
const QString kSemVinculo = QStringLiteral("NOT EXISTS (SELECT 1 FROM SFGTBG04_VINCULO_EMPREGATICIO VINC "
                                           "WHERE VINC.NU_PIS = SFGTBG03_EMPREGADO.NU_PIS)");

// Modulus-11 check digit over the first `quantidade` characters, which must be digits. For
// example, a weighted sum of 105 leaves r = 6 and gives 5. A sum of 100 leaves r = 1, and any
// remainder below 2 gives 0.
int DigitoVerificador(const QString &digitos, const int *pesos, int quantidade)
{
    int soma = 0;
    for (int i = 0; i < quantidade; ++i)
        soma += (digitos.at(i).unicode() - '0') * pesos[i];
    const int r = soma % 11;
    return r < 2 ? 0 : 11 - r;
}

} // namespace

TTrabalhador::TTrabalhador(TDBUtils *banco) : TNegocio(banco) { TTrabalhador::Inicializar(); }

TTrabalhador::~TTrabalhador() = default;

// Created on first use. It copies CarregaRelacionados only at that moment, so a later change to
// the flag does not reach an existing link.
TVinculo &TTrabalhador::Vinculo()
{
    if (!m_vinculo) {
        m_vinculo = std::make_unique<TVinculo>(Banco());
        m_vinculo->CarregaRelacionados = CarregaRelacionados;
        m_vinculo->DefinirTrabalhador(this);
    }
    return *m_vinculo;
}

void TTrabalhador::Inicializar()
{
    TNegocio::Inicializar();
    // Every query appends to this column list; CarregarCampos and the link's CarregarDaLinha read
    // these column names.
    SqlSelect = QStringLiteral(
        "SELECT TRAB.NU_PIS, TRAB.NU_GRAU_INSTRUCAO, TRAB.NO_EMPREGADO, TRAB.NU_CTPS, TRAB.NU_SERIE_CTPS, "
        "TRAB.IC_SEXO, TRAB.DT_NASCIMENTO, TRAB.NU_INSCRICAO_CPF, VINC.NU_TIPO_INSO_EMPRA, VINC.NU_INSCRICAO, "
        "VINC.NU_CATEGORIA, VINC.DT_ADMISSAO_VINCULO, VINC.CO_MOVIMENTACAO, VINC.CO_CBO, VINC.CO_SAQUE, "
        "VINC.DT_OPCAO, VINC.NU_TIPO_INSO_TMDR, VINC.NU_INSCRICAO_TMDR, VINC.IC_AVISO_PREVIO, "
        "VINC.DT_INICIO_AVISO_PRVO, VINC.IC_REPOSICAO_VAGAS, VINC.QT_HORAS_TRBS_SMNA, VINC.IC_ESTADO_MOVIMENTO, "
        "VINC.DT_MOVIMENTACAO_VINCULO, VINC.NU_BANCO_CONTA, VINC.NU_AGENCIA_CONTA, VINC.NU_CONTA_BANCARIA ");
    // An inner join, so a worker with no link row never appears in these queries.
    SqlFrom = QStringLiteral("FROM SFGTBG03_EMPREGADO TRAB "
                             "JOIN SFGTBG04_VINCULO_EMPREGATICIO VINC ON VINC.NU_PIS = TRAB.NU_PIS ");
    TTrabalhador::Limpar();
}

void TTrabalhador::Limpar()
{
    NU_PIS.clear();
    NU_GRAU_INSTRUCAO.clear();
    NO_EMPREGADO.clear();
    NU_CTPS.clear();
    NU_SERIE_CTPS.clear();
    // Zero means not informed, and ValidarSexo turns it into "0121".
    IC_SEXO = 0;
    DT_NASCIMENTO = DataNula;
    NU_INSCRICAO_CPF.clear();
    // Emptied, not freed: callers keep references to the worker's link across loads.
    if (m_vinculo)
        m_vinculo->Limpar();
}

void TTrabalhador::CarregarCampos()
{
    TNegocio::CarregarCampos();
    // The numeric column loses leading zeros, so it is padded back: 1234567890 becomes
    // "01234567890", the 11 characters ValidarPis requires.
    NU_PIS = CompletarZeros(QString::number(Campo(QStringLiteral("NU_PIS")).toInt64()), 11);
    const Field grau = Campo(QStringLiteral("NU_GRAU_INSTRUCAO"));
    // A NULL grade stays empty, so ValidarGrauInstrucao reports "0071" rather than a lookup
    // failure.
    NU_GRAU_INSTRUCAO = grau.isNull() ? QString() : QString::number(grau.toInt64());
    // As stored: the name rule must see a leading blank or a stray character.
    NO_EMPREGADO = Campo(QStringLiteral("NO_EMPREGADO")).toString();
    NU_CTPS = ApararBrancos(Campo(QStringLiteral("NU_CTPS")).toString());
    NU_SERIE_CTPS = ApararBrancos(Campo(QStringLiteral("NU_SERIE_CTPS")).toString());
    IC_SEXO = qint16(Campo(QStringLiteral("IC_SEXO")).toInt());
    DT_NASCIMENTO = Campo(QStringLiteral("DT_NASCIMENTO")).toDate();
    const qint64 cpf = Campo(QStringLiteral("NU_INSCRICAO_CPF")).toInt64();
    // A CPF of 0 is treated as absent, and ValidarCpf accepts an empty CPF.
    NU_INSCRICAO_CPF = cpf == 0 ? QString() : CompletarZeros(QString::number(cpf), 11);
    // The link must be filled before AplicarRegraCtps, which reads the link's category.
    Vinculo().CarregarDaLinha(dataSet());
    AplicarRegraCtps();
}

// Looks up IC_CTPS once per category and caches it. An unknown category caches an empty value,
// which clears nothing. A database error returns before caching, so the card is kept and the
// lookup is tried again on the next row.
void TTrabalhador::AplicarRegraCtps()
{
    const int categoria = Vinculo().NU_CATEGORIA;
    if (!m_ctpsPorCategoria.contains(categoria)) {
        try {
            const auto rs = Banco()->Abrir(
                QStringLiteral("SELECT IC_CTPS FROM SFGTBT04_CATEGORIA_EMPREGADO WHERE NU_CATEGORIA = %1").arg(categoria));
            QString ctps;
            if (rs->rowCount() > 0) {
                rs->first();
                ctps = ApararBrancos(rs->field(QStringLiteral("IC_CTPS")).toString());
            }
            m_ctpsPorCategoria.insert(categoria, ctps);
        } catch (const std::exception &) {
            return;
        }
    }
    if (m_ctpsPorCategoria.value(categoria) == QLatin1String("N")) {
        NU_CTPS.clear();
        NU_SERIE_CTPS.clear();
    }
}

// ---------------------------------------------------------------------------
// Rules

bool TTrabalhador::ValidarPis()
{
    CodigoMensagem.clear();
    // These values are rejected outright, before the range and digit checks.
    static const QStringList proibidos = QStringLiteral("19999999991,12345678900").split(QLatin1Char(','));
    const QString p = NU_PIS;
    bool valido = p.size() == 11 && !TodosIguais(p) && EhNumerico(p) && !proibidos.contains(p);
    if (valido) {
        // Only the first ten digits are range-checked; the eleventh is the check digit.
        const qint64 base = p.left(10).toLongLong();
        valido = base >= 1000000001LL && base <= 2999999999LL;
    }
    if (valido) {
        static const int pesos[] = {3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
        // The weights run over the first ten digits, and the result must equal the eleventh digit.
        valido = DigitoVerificador(p, pesos, 10) == p.at(10).unicode() - '0';
    }
    if (!valido)
        CodigoMensagem = QStringLiteral("0109");
    return valido;
}

bool TTrabalhador::ValidarCpf()
{
    CodigoMensagem.clear();
    // An empty CPF is optional and passes; an all-zero one is rejected by the next test.
    const QString c = ApararBrancos(NU_INSCRICAO_CPF);
    if (c.isEmpty())
        return true;
    bool valido = c.size() == 11 && EhNumerico(c) && c.toLongLong() != 0;
    if (valido) {
        static const int pesos1[] = {10, 9, 8, 7, 6, 5, 4, 3, 2};
        static const int pesos2[] = {11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
        // The second digit is computed over the first ten characters, which include the first
        // check digit, so both digits must hold in order.
        valido = DigitoVerificador(c, pesos1, 9) == c.at(9).unicode() - '0'
                 && DigitoVerificador(c, pesos2, 10) == c.at(10).unicode() - '0';
    }
    if (!valido)
        CodigoMensagem = QStringLiteral("0038");
    return valido;
}

bool TTrabalhador::ValidarNome()
{
    CodigoMensagem.clear();
    // The untrimmed name is tested first; after that NO_EMPREGADO is overwritten with its trimmed
    // form, even when the digit test then fails.
    if (!NomeValido(NO_EMPREGADO)) {
        CodigoMensagem = QStringLiteral("0093");
        return false;
    }
    NO_EMPREGADO = ApararBrancos(NO_EMPREGADO);
    if (!ExtrairDigitos(NO_EMPREGADO).isEmpty())
        CodigoMensagem = QStringLiteral("0093");
    return CodigoMensagem.isEmpty();
}

bool TTrabalhador::ValidarSexo()
{
    CodigoMensagem.clear();
    if (IC_SEXO == 0)
        CodigoMensagem = QStringLiteral("0121");
    else if (IC_SEXO != 1 && IC_SEXO != 2)
        CodigoMensagem = QStringLiteral("0122");
    return CodigoMensagem.isEmpty();
}

bool TTrabalhador::ValidarGrauInstrucao()
{
    CodigoMensagem.clear();
    const QString grau = ApararBrancos(NU_GRAU_INSTRUCAO);
    if (grau.isEmpty()) {
        CodigoMensagem = QStringLiteral("0071");
        return false;
    }
    // A grade absent from the reference table gives "0072". The lookup uses the references set on
    // m_referencias or, without them, the database.
    return ConsultarReferencia(CodigoMensagem, QStringLiteral("0072"), [&] {
        return m_referencias.Obter(*Banco()).GrauInstrucaoExiste(grau);
    });
}

bool TTrabalhador::ValidarNumeroCtps(bool completa)
{
    CodigoMensagem.clear();
    // Category 5 must have no work card ("0100" when one is given), while every other category
    // needs one ("0098").
    const int categoria = Vinculo().NU_CATEGORIA;
    const QString numero = ApararBrancos(NU_CTPS);
    if (!numero.isEmpty()) {
        if (!EhNumerico(numero) || numero.size() < 2 || TodosIguais(numero))
            CodigoMensagem = QStringLiteral("0099");
        else if (categoria == 5)
            CodigoMensagem = QStringLiteral("0100");
        else if (completa && TextoParaInteiro64(numero) == 0)
            CodigoMensagem = QStringLiteral("0098");
    } else if (categoria != 5) {
        CodigoMensagem = QStringLiteral("0098");
    }
    return CodigoMensagem.isEmpty();
}

bool TTrabalhador::ValidarSerieCtps(bool completa)
{
    CodigoMensagem.clear();
    const QString serie = ApararBrancos(NU_SERIE_CTPS);
    // The series rules run in the opposite order to the number's rules. With `completa`, "00" gets
    // "0118" as a zero value; without it, "00" fails the all-equal test and gets "0119".
    if (Vinculo().NU_CATEGORIA == 5) {
        if (!serie.isEmpty())
            CodigoMensagem = QStringLiteral("0120");
    } else if (serie.isEmpty() || (completa && TextoParaInteiro64(serie) == 0)) {
        CodigoMensagem = QStringLiteral("0118");
    } else if (!EhNumerico(serie) || serie.size() < 2 || TodosIguais(serie)) {
        CodigoMensagem = QStringLiteral("0119");
    }
    return CodigoMensagem.isEmpty();
}

bool TTrabalhador::ValidarDataNascimento()
{
    CodigoMensagem.clear();
    // A null date is reported as "0329" before the classification is looked at.
    const int classe = ClassificarData(DT_NASCIMENTO);
    if (DT_NASCIMENTO.isNull())
        CodigoMensagem = QStringLiteral("0329");
    else if (classe == DataNaoReconhecida)
        CodigoMensagem = QStringLiteral("0055");
    else if (classe == DataAnteriorA1900)
        CodigoMensagem = QStringLiteral("0053");
    return CodigoMensagem.isEmpty();
}

namespace {
// The key a new link is stored under: the employer of the link's Empresa object
// (when the caller filled one) and the worker's PIS.
ChaveVinculo ChaveDoVinculo(TTrabalhador &trabalhador)
{
    // Side effect: the link's employer fields are overwritten from Empresa only when both type and
    // inscription are positive, and its PIS only when the worker's is positive; otherwise the link
    // keeps its own values.
    TVinculo &v = trabalhador.Vinculo();
    if (v.PossuiEmpresa()) {
        TEmpresa &e = v.Empresa();
        const qint64 inscricao = ConverterInteiro64(e.Inscricao).value_or(0);
        if (e.TipoInscricao > 0 && inscricao > 0) {
            v.NU_TIPO_INSO_EMPRA = qint16(e.TipoInscricao);
            v.NU_INSCRICAO = inscricao;
        }
    }
    const qint64 pis = ConverterInteiro64(trabalhador.NU_PIS).value_or(0);
    if (pis > 0)
        v.NU_PIS = pis;
    return v.Chave();
}
} // namespace

bool TTrabalhador::VinculoExiste()
{
    CodigoMensagem.clear();
    // True means a link with this key is already stored, and "0208" is set.
    const ChaveVinculo chave = ChaveDoVinculo(*this);
    const bool existe = RepassarFalhaBanco(CodigoMensagem, [&] {
        return ExisteLinha(*Banco(), QStringLiteral("SELECT NU_PIS FROM SFGTBG04_VINCULO_EMPREGATICIO WHERE ")
                                         + chave.Condicao());
    });
    if (existe)
        CodigoMensagem = QStringLiteral("0208");
    return existe;
}

// ---------------------------------------------------------------------------
// Queries

bool TTrabalhador::LocalizarPorVinculo(int tipoInscricao, const QString &inscricao, Date admissao, int categoria,
                                       const QString &pis)
{
    CodigoMensagem.clear();
    const auto numeroInscricao = ConverterInteiro64(inscricao);
    const auto numeroPis = ConverterInteiro64(pis);
    // A non-numeric inscription or PIS yields an empty result without running a query.
    if (!numeroInscricao || !numeroPis) {
        SemLinhas(*this);
        return false;
    }
    const ChaveVinculo chave{tipoInscricao, *numeroInscricao, *numeroPis, categoria, admissao};
    RepassarFalhaBanco(CodigoMensagem, [&] {
        AtribuirDataSet(Banco()->Abrir(SqlSelect + SqlFrom + QStringLiteral("WHERE ")
                                       + chave.Condicao(QStringLiteral("VINC"))
                                       + QStringLiteral(" ORDER BY TRAB.NO_EMPREGADO, TRAB.NU_PIS")));
    });
    // The cursor is moved to the first row even when the query produced no rows.
    IrPrimeiro();
    return QuantidadeRegistros() > 0;
}

bool TTrabalhador::LocalizarPorPis(const QString &pis)
{
    const auto numero = ConverterInteiro64(pis);
    if (!numero) {
        CodigoMensagem.clear();
        SemLinhas(*this);
        return false;
    }
    if (!AbrirConsulta(SqlSelect + kColunaEmpresa + SqlFrom + kJuncaoEmpresa
                       + QStringLiteral("WHERE TRAB.NU_PIS = %1 ").arg(*numero) + kOrdemNome))
        return false;
    return QuantidadeRegistros() > 0;
}

// Scans the rows already loaded rather than querying again.
QString TTrabalhador::NomeDoPis(const QString &pis)
{
    ResultSet &ds = dataSet();
    const auto procurado = ConverterInteiro64(pis);
    if (!procurado)
        return {};
    const int linha = ds.recNo();
    const bool fim = ds.eof();
    QString nome;
    for (int i = 0; i < ds.rowCount(); ++i) {
        ds.moveTo(i);
        if (ds.field(QStringLiteral("NU_PIS")).toInt64() == *procurado) {
            nome = ApararBrancos(ds.field(QStringLiteral("NO_EMPREGADO")).toString());
            break;
        }
    }
    // The row position and the end-of-data state are both restored, so a caller walking the rows
    // is not moved.
    ds.setCursor(linha, fim);
    return nome;
}

bool TTrabalhador::AbrirTodos() { return AbrirConsulta(SqlSelect + SqlFrom + kOrdemNome); }

bool TTrabalhador::LocalizarPorNome(const QString &texto)
{
    QString filtro;
    // A blank text lists every worker. Otherwise the prefix match is case-insensitive because both
    // sides are upper-cased.
    if (!EstaVazio(texto))
        filtro = QStringLiteral("WHERE UPPER(TRAB.NO_EMPREGADO) STARTING WITH UPPER(%1) ").arg(SqlTexto(texto));
    return AbrirConsulta(SqlSelect + kColunaEmpresa + SqlFrom + kJuncaoEmpresa + filtro + kOrdemNome);
}

bool TTrabalhador::ListarPorEmpresa(const QString &tipoInscricao, const QString &inscricao)
{
    const auto tipo = ConverterInteiro64(tipoInscricao);
    const auto numero = ConverterInteiro64(inscricao);
    // Unlike LocalizarPorVinculo, a non-numeric filter returns true with an empty result.
    if (!tipo || !numero) {
        CodigoMensagem.clear();
        SemLinhas(*this);
        return true;
    }
    // The inner join on the rescission table lists only links that have a rescission row.
    return AbrirConsulta(SqlSelect + kColunaEmpresa + SqlFrom + QStringLiteral("JOIN SFGTBG06_INFORMACAO_RESCISAO RESC ON ")
                         + JuncaoVinculo(QStringLiteral("RESC"), QStringLiteral("VINC")) + QLatin1Char(' ') + kJuncaoEmpresa
                         + QStringLiteral("WHERE VINC.NU_TIPO_INSO_EMPRA = %1 AND VINC.NU_INSCRICAO = %2 "
                                          "ORDER BY TRAB.NO_EMPREGADO")
                               .arg(*tipo)
                               .arg(*numero));
}

// ---------------------------------------------------------------------------
// Storage

QString TTrabalhador::SqlPis() const { return SqlNumeroTexto(NU_PIS); }

bool TTrabalhador::Incluir(Existencia vinculo, Existencia trabalhador)
{
    CodigoMensagem.clear();
    return RepassarFalhaBanco(CodigoMensagem, [&] {
        // Existe trusts the caller and stops at "0208"; Consultar asks the database; any other
        // value skips the link check.
        if (vinculo == Existencia::Existe) {
            CodigoMensagem = QStringLiteral("0208");
            return false;
        }
        if (vinculo == Existencia::Consultar && VinculoExiste())
            return false;
        TransactionGuard transacao(*Banco());
        TVinculo &v = Vinculo();
        // Built after Vinculo() so the key columns written below match the link's employer and
        // PIS.
        const ChaveVinculo chave = ChaveDoVinculo(*this);

        // A worker already stored is updated through Alterar(true), which writes the employee row
        // only; otherwise a new employee row is inserted.
        const bool existe = trabalhador == Existencia::Consultar
                                ? ExisteLinha(*Banco(), QStringLiteral("SELECT NU_PIS FROM SFGTBG03_EMPREGADO WHERE NU_PIS = ")
                                                            + SqlPis())
                                : trabalhador == Existencia::Existe;
        if (existe) {
            if (!Alterar(true))
                return false;
        } else {
            m_insercaoEmpregado.Executar(
                *Banco(), {{QStringLiteral("NU_PIS"), ParamNumeroTexto(NU_PIS)},
                           {QStringLiteral("NU_GRAU_INSTRUCAO"), ParamNumeroOuNulo(NU_GRAU_INSTRUCAO)},
                           {QStringLiteral("NO_EMPREGADO"), ParamTexto(NO_EMPREGADO)},
                           {QStringLiteral("NU_CTPS"), ParamTexto(NU_CTPS)},
                           {QStringLiteral("NU_SERIE_CTPS"), ParamTexto(NU_SERIE_CTPS)},
                           {QStringLiteral("IC_SEXO"), qint64(IC_SEXO)},
                           {QStringLiteral("DT_NASCIMENTO"), ParamDataColuna(DT_NASCIMENTO)},
                           {QStringLiteral("NU_INSCRICAO_CPF"), ParamNumeroOuNulo(NU_INSCRICAO_CPF)}});
        }

        // Link and rescission rows get the same key columns, so they stay joined by key.
        const ParametrosSql colunasChave = {{QStringLiteral("NU_TIPO_INSO_EMPRA"), qint64(chave.TipoInscricao)},
                                            {QStringLiteral("NU_INSCRICAO"), chave.Inscricao},
                                            {QStringLiteral("NU_PIS"), chave.Pis},
                                            {QStringLiteral("NU_CATEGORIA"), qint64(chave.Categoria)},
                                            {QStringLiteral("DT_ADMISSAO_VINCULO"), ParamData(chave.Admissao)}};
        m_insercaoVinculo.Executar(
            *Banco(), colunasChave + ParametrosSql{
                {QStringLiteral("CO_MOVIMENTACAO"), ParamTextoSempre(v.CO_MOVIMENTACAO)},
                {QStringLiteral("CO_CBO"), ParamTextoSempre(v.CO_CBO)},
                {QStringLiteral("CO_SAQUE"), ParamTextoSempre(v.CO_SAQUE)},
                {QStringLiteral("DT_OPCAO"), ParamDataColuna(v.DT_OPCAO)},
                {QStringLiteral("NU_TIPO_INSO_TMDR"), ParamInteiro(v.NU_TIPO_INSO_TMDR)},
                {QStringLiteral("NU_INSCRICAO_TMDR"), ParamInteiro(v.NU_INSCRICAO_TMDR)},
                {QStringLiteral("IC_AVISO_PREVIO"), qint64(v.IC_AVISO_PREVIO)},
                {QStringLiteral("DT_INICIO_AVISO_PRVO"), ParamDataColuna(v.DT_INICIO_AVISO_PRVO)},
                {QStringLiteral("IC_REPOSICAO_VAGAS"), ParamTexto(MaiusculasAscii(v.IC_REPOSICAO_VAGAS))},
                {QStringLiteral("QT_HORAS_TRBS_SMNA"), qint64(v.QT_HORAS_TRBS_SMNA)},
                {QStringLiteral("IC_ESTADO_MOVIMENTO"), qint64(0)},
                {QStringLiteral("DT_MOVIMENTACAO_VINCULO"), ParamDataColuna(v.DT_MOVIMENTACAO_VINCULO)},
                {QStringLiteral("NU_BANCO_CONTA"), ParamNumeroOuNulo(v.NU_BANCO_CONTA)},
                {QStringLiteral("NU_AGENCIA_CONTA"), ParamTexto(v.NU_AGENCIA_CONTA)},
                {QStringLiteral("NU_CONTA_BANCARIA"), ParamTexto(v.NU_CONTA_BANCARIA)}});
        // A new link always starts in movement state 0, and the object is kept in step with the
        // stored row.
        v.IC_ESTADO_MOVIMENTO = 0;

        const TRescisao &r = v.Rescisao();
        // Only the informed rescission fields are written; the computed parcel columns are not set
        // here.
        m_insercaoRescisao.Executar(
            *Banco(), colunasChave + ParametrosSql{
                {QStringLiteral("DT_DISSIDIO"), ParamDataColuna(r.DT_DISSIDIO)},
                {QStringLiteral("VR_DISSIDIO"), ParamValor(r.VR_DISSIDIO)},
                {QStringLiteral("VR_REMUNERACAO_ANTERIOR_RSCSO"), ParamValor(r.VR_REMUNERACAO_ANTERIOR_RSCSO)},
                {QStringLiteral("VR_REMUNERACAO_RESCISAO"), ParamValor(r.VR_REMUNERACAO_RESCISAO)},
                {QStringLiteral("VR_AVISO_PREVIO"), ParamValor(r.VR_AVISO_PREVIO)},
                {QStringLiteral("IC_TIPO_PNSO_ALMNA"), ParamTexto(r.IC_TIPO_PNSO_ALMNA)},
                {QStringLiteral("VR_PENSAO_ALMNA"), ParamValor(r.VR_PENSAO_ALMNA)},
                {QStringLiteral("IC_ORIGEM_SALDO_RESCISORIO"), ParamTexto(r.IC_ORIGEM_SALDO_RESCISORIO)},
                {QStringLiteral("VR_SALDO_RESCISORIO"), ParamValor(r.VR_SALDO_RESCISORIO)}});
        transacao.Commit();
        return true;
    });
}

bool TTrabalhador::Alterar(bool somenteTrabalhador)
{
    CodigoMensagem.clear();
    return RepassarFalhaBanco(CodigoMensagem, [&] {
        TransactionGuard transacao(*Banco());
        TVinculo &v = Vinculo();
        ValoresSql trabalhador = {{QStringLiteral("NU_GRAU_INSTRUCAO"), SqlNumeroOuNulo(NU_GRAU_INSTRUCAO)},
                                  {QStringLiteral("NO_EMPREGADO"), SqlTexto(NO_EMPREGADO)},
                                  {QStringLiteral("IC_SEXO"), QString::number(IC_SEXO)},
                                  {QStringLiteral("DT_NASCIMENTO"), SqlDataColuna(DT_NASCIMENTO)},
                                  {QStringLiteral("NU_INSCRICAO_CPF"), SqlNumeroOuNulo(NU_INSCRICAO_CPF)}};
        // A director (5) has no work card on screen; the stored one stays.
        if (v.NU_CATEGORIA != 5) {
            trabalhador << qMakePair(QStringLiteral("NU_CTPS"), SqlTexto(NU_CTPS));
            trabalhador << qMakePair(QStringLiteral("NU_SERIE_CTPS"), SqlTexto(NU_SERIE_CTPS));
        }
        Banco()->Executar(SqlUpdate(QStringLiteral("SFGTBG03_EMPREGADO"), trabalhador,
                                    QStringLiteral("NU_PIS = ") + SqlPis()));
        if (!somenteTrabalhador) {
            const QString chave = ChaveDoVinculo(*this).Condicao();
            // Saving the link also sets IC_VALIDACAO_VINCULO to 'N', and the object follows, so
            // the link counts as not validated after any change.
            Banco()->Executar(SqlUpdate(
                QStringLiteral("SFGTBG04_VINCULO_EMPREGATICIO"),
                {{QStringLiteral("CO_MOVIMENTACAO"), SqlTextoSempre(v.CO_MOVIMENTACAO)},
                 {QStringLiteral("CO_CBO"), SqlTextoSempre(v.CO_CBO)},
                 {QStringLiteral("CO_SAQUE"), SqlTextoSempre(v.CO_SAQUE)},
                 {QStringLiteral("DT_OPCAO"), SqlDataColuna(v.DT_OPCAO)},
                 {QStringLiteral("NU_TIPO_INSO_TMDR"), QString::number(v.NU_TIPO_INSO_TMDR)},
                 {QStringLiteral("NU_INSCRICAO_TMDR"), QString::number(v.NU_INSCRICAO_TMDR)},
                 {QStringLiteral("IC_AVISO_PREVIO"), QString::number(v.IC_AVISO_PREVIO)},
                 {QStringLiteral("DT_INICIO_AVISO_PRVO"), SqlDataColuna(v.DT_INICIO_AVISO_PRVO)},
                 {QStringLiteral("IC_REPOSICAO_VAGAS"), SqlTexto(MaiusculasAscii(v.IC_REPOSICAO_VAGAS))},
                 {QStringLiteral("QT_HORAS_TRBS_SMNA"), QString::number(v.QT_HORAS_TRBS_SMNA)},
                 {QStringLiteral("IC_ESTADO_MOVIMENTO"), QString::number(v.IC_ESTADO_MOVIMENTO)},
                 {QStringLiteral("DT_MOVIMENTACAO_VINCULO"), SqlDataColuna(v.DT_MOVIMENTACAO_VINCULO)},
                 {QStringLiteral("NU_BANCO_CONTA"), SqlNumeroOuNulo(v.NU_BANCO_CONTA)},
                 {QStringLiteral("NU_AGENCIA_CONTA"), SqlTexto(v.NU_AGENCIA_CONTA)},
                 {QStringLiteral("NU_CONTA_BANCARIA"), SqlTexto(v.NU_CONTA_BANCARIA)},
                 {QStringLiteral("IC_VALIDACAO_VINCULO"), QStringLiteral("'N'")}},
                chave));
            v.IC_VALIDACAO_VINCULO = false;
            const TRescisao &r = v.Rescisao();
            Banco()->Executar(SqlUpdate(
                QStringLiteral("SFGTBG06_INFORMACAO_RESCISAO"),
                {{QStringLiteral("DT_DISSIDIO"), SqlDataColuna(r.DT_DISSIDIO)},
                 {QStringLiteral("VR_DISSIDIO"), SqlValor(r.VR_DISSIDIO)},
                 {QStringLiteral("VR_REMUNERACAO_ANTERIOR_RSCSO"), SqlValor(r.VR_REMUNERACAO_ANTERIOR_RSCSO)},
                 {QStringLiteral("VR_REMUNERACAO_RESCISAO"), SqlValor(r.VR_REMUNERACAO_RESCISAO)},
                 {QStringLiteral("VR_AVISO_PREVIO"), SqlValor(r.VR_AVISO_PREVIO)},
                 {QStringLiteral("VR_SALDO_RESCISORIO"), SqlValor(r.VR_SALDO_RESCISORIO)},
                 {QStringLiteral("IC_ORIGEM_SALDO_RESCISORIO"), SqlTexto(r.IC_ORIGEM_SALDO_RESCISORIO)},
                 {QStringLiteral("IC_TIPO_PNSO_ALMNA"), SqlTexto(r.IC_TIPO_PNSO_ALMNA)},
                 {QStringLiteral("VR_PENSAO_ALMNA"), SqlValor(r.VR_PENSAO_ALMNA)}},
                chave));
        }
        transacao.Commit();
        return true;
    });
}

bool TTrabalhador::Excluir(bool todaEmpresa)
{
    CodigoMensagem.clear();
    return RepassarFalhaBanco(CodigoMensagem, [&] {
        const ChaveVinculo chave = ChaveDoVinculo(*this);
        // With `todaEmpresa`, only type and inscription filter the rows, so every link of that
        // employer goes.
        const QString escopo = todaEmpresa ? QStringLiteral("NU_TIPO_INSO_EMPRA = %1 AND NU_INSCRICAO = %2")
                                                 .arg(SqlInteiro(chave.TipoInscricao), SqlInteiro64(chave.Inscricao))
                                           : chave.Condicao();
        TransactionGuard transacao(*Banco());
        // Each table in kDependentes is cleared under the same scope, in the listed order, with
        // the link table last.
        for (const char *tabela : kDependentes)
            Banco()->Executar(QStringLiteral("DELETE FROM %1 WHERE ").arg(QLatin1String(tabela)) + escopo);
        // For a whole employer, every worker left with no link is deleted, whichever employer the
        // worker belonged to. Otherwise only this PIS is deleted, and only when it has no link
        // left.
        if (todaEmpresa)
            Banco()->Executar(QStringLiteral("DELETE FROM SFGTBG03_EMPREGADO WHERE ") + kSemVinculo);
        else
            Banco()->Executar(QStringLiteral("DELETE FROM SFGTBG03_EMPREGADO WHERE NU_PIS = %1 AND ")
                                  .arg(SqlInteiro64(chave.Pis))
                              + kSemVinculo);
        transacao.Commit();
        return true;
    });
}

// ---------------------------------------------------------------------------
// Rescission balance from the bank's balance lines

bool TTrabalhador::AtualizarSaldoRescisorio(int tipoInscricao, int categoria, Date admissao, qint64 pis,
                                            qint64 inscricao)
{
    // Any non-positive or invalid key part returns false without touching the database.
    if (tipoInscricao <= 0 || categoria <= 0 || admissao.serial() <= 0 || !admissao.isRealDate() || pis <= 0
        || inscricao <= 0)
        return false;
    const ChaveVinculo chave{tipoInscricao, inscricao, pis, categoria, admissao};
    const auto soma = Banco()->Abrir(
        QStringLiteral("SELECT SUM(VR_SALDO_RESCISORIO) AS SALDO FROM SFGTBG10_CONTA_EMPREGADO_FGTS WHERE ")
        + chave.Condicao());
    soma->first();
    // The origin test sums every balance line, but the stored value sums only lines with
    // NU_SITUACAO_PIS = 1. For example, lines of 100 (situation 1) and 50 (situation 2) give
    // origin 'C' and a balance of 100.
    const bool positivo = soma->field(QStringLiteral("SALDO")).toMoney() > Money();
    QString sql = QStringLiteral("UPDATE SFGTBG06_INFORMACAO_RESCISAO SET IC_ORIGEM_SALDO_RESCISORIO = %1, "
                                 "VR_SALDO_RESCISORIO = (SELECT SUM(CONTA.VR_SALDO_RESCISORIO) "
                                 "FROM SFGTBG10_CONTA_EMPREGADO_FGTS CONTA WHERE %2 AND CONTA.NU_SITUACAO_PIS = 1)")
                      .arg(positivo ? QStringLiteral("'C'") : QStringLiteral("'N'"), chave.Condicao(QStringLiteral("CONTA")));
    // With no positive balance, the origin becomes 'N' and the interest on the balance is zeroed
    // as well.
    if (!positivo)
        sql += QStringLiteral(", VR_JAM_SALDO_RESCISORIO = 0");
    Banco()->Executar(sql + QStringLiteral(" WHERE ") + chave.Condicao());
    return true;
}

bool TTrabalhador::AtualizarSaldosRescisorios(int tipoInscricao, qint64 inscricao)
{
    // Only the employer whose balances were confirmed, and only links still open to a
    // movement (states 0 and 1) whose balance comes from the bank: a closed link keeps
    // what was sent, an I3 link and an agreement value have no balance of their own,
    // and a balance the employer informed stays unless the bank sent lines for it.
    const QString soma = QStringLiteral("(SELECT SUM(CONTA.VR_SALDO_RESCISORIO) FROM SFGTBG10_CONTA_EMPREGADO_FGTS CONTA "
                                        "WHERE ")
                         + JuncaoVinculo(QStringLiteral("CONTA"), QStringLiteral("RESC")) + QLatin1Char(')');
    const QString existeConta = QStringLiteral("EXISTS (SELECT 1 FROM SFGTBG10_CONTA_EMPREGADO_FGTS CONTA WHERE ")
                                + JuncaoVinculo(QStringLiteral("CONTA"), QStringLiteral("RESC")) + QLatin1Char(')');
    // The same sum feeds both the value and the CASE. For a link with no balance lines the sum is
    // NULL, NULL > 0 is not true, and the origin becomes 'N'. An 'E' origin is kept when the bank
    // sent no lines for that link and replaced when it did.
    Banco()->Executar(
        QStringLiteral("UPDATE SFGTBG06_INFORMACAO_RESCISAO RESC SET VR_SALDO_RESCISORIO = ") + soma
        + QStringLiteral(", IC_ORIGEM_SALDO_RESCISORIO = CASE WHEN ") + soma
        + QStringLiteral(" > 0 THEN 'C' ELSE 'N' END WHERE RESC.NU_TIPO_INSO_EMPRA = %1 AND RESC.NU_INSCRICAO = %2 "
                         "AND COALESCE(RESC.VR_DISSIDIO, 0) <= 0 "
                         "AND NOT (COALESCE(RESC.IC_ORIGEM_SALDO_RESCISORIO, 'N') = 'E' AND NOT ")
              .arg(tipoInscricao)
              .arg(inscricao)
        + existeConta
        + QStringLiteral(") AND EXISTS (SELECT 1 FROM SFGTBG04_VINCULO_EMPREGATICIO VINC WHERE ")
        + JuncaoVinculo(QStringLiteral("VINC"), QStringLiteral("RESC"))
        + QStringLiteral(" AND COALESCE(VINC.IC_ESTADO_MOVIMENTO, 0) IN (0, 1) AND COALESCE(VINC.CO_MOVIMENTACAO, '') <> 'I3')"));
    return true;
}

} // namespace tolv
