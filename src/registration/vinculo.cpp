/*
 * Loads, queries and validates employment-link rows from SFGTBG04_VINCULO_EMPREGATICIO, joined
 * with the movement-type table for its description. A query method opens a result set,
 * CarregarDaLinha copies the current row into the public fields, and the company, worker and
 * rescission objects are built lazily from those fields the first time they are asked for. Each
 * Validar* rule clears CodigoMensagem, stops at its first failing check and leaves that check's
 * code. ValidarVinculoAtual runs the link's own rules together with worker and rescission rules in
 * a fixed order. ValidarCadastro walks an already opened result set, logs each row's first failure
 * and writes the validation flag back to the table.
 */
#include "vinculo.h"

#include "core/codigos.h"
#include "core/errors.h"
#include "core/formatos.h"
#include "core/sql_literais.h"
#include "core/transaction_guard.h"
#include "core/validadores.h"
#include "empresa.h"
#include "core/inconsistencia.h"
#include "rescisao.h"
#include "responsavel.h"
#include "trabalhador.h"

#include <functional>

namespace tolv {

namespace {

// Shared ORDER BY for every listing, so repeated runs visit links in the same key order.
const QString kOrdemVinculos =
    QStringLiteral("ORDER BY VINC.NU_TIPO_INSO_EMPRA, VINC.NU_INSCRICAO, VINC.NU_PIS, VINC.DT_ADMISSAO_VINCULO, "
                   "VINC.NU_CATEGORIA");

// Categories that must have an admission and an option date.
bool CategoriaComFgts(int categoria) { return categoria == 1 || (categoria >= 3 && categoria <= 7); }

// Both helpers only compare ClassificarData's result, so a date can be out of range, unrecognised
// or neither, and each rule picks its own order for the two checks.
bool ForaDaFaixa(Date d) { return ClassificarData(d) == DataAnteriorA1900; }
bool Invalida(Date d) { return ClassificarData(d) == DataNaoReconhecida; }

// The three readers tolerate a result set that lacks the column: text becomes empty, numbers 0 and
// dates DataNula, so narrower queries can still be loaded without failing.
QString Texto(const ResultSet &dados, const QString &coluna)
{
    return dados.hasColumn(coluna) ? ApararBrancos(dados.field(coluna).toString()) : QString();
}
qint64 Numero(const ResultSet &dados, const QString &coluna)
{
    return dados.hasColumn(coluna) ? dados.field(coluna).toInt64() : 0;
}
Date DataColuna(const ResultSet &dados, const QString &coluna)
{
    return dados.hasColumn(coluna) ? dados.field(coluna).toDate() : DataNula;
}

} // namespace

// The qualified call runs this class's Inicializar, which also resets every field through Limpar.
TVinculo::TVinculo(TDBUtils *banco) : TNegocio(banco) { TVinculo::Inicializar(); }

TVinculo::~TVinculo() = default;

void TVinculo::Inicializar()
{
    TNegocio::Inicializar();
    // The VINC alias is required: Localizar and ListarPorChave build their WHERE clause with
    // Condicao("VINC") and append it to these fragments.
    SqlSelect = QStringLiteral(
        "SELECT VINC.NU_TIPO_INSO_EMPRA, VINC.NU_INSCRICAO, VINC.NU_PIS, VINC.NU_CATEGORIA, VINC.DT_ADMISSAO_VINCULO, "
        "VINC.CO_MOVIMENTACAO, VINC.CO_CBO, VINC.CO_SAQUE, VINC.DT_OPCAO, VINC.NU_TIPO_INSO_TMDR, "
        "VINC.NU_INSCRICAO_TMDR, VINC.IC_AVISO_PREVIO, VINC.DT_INICIO_AVISO_PRVO, VINC.IC_REPOSICAO_VAGAS, "
        "VINC.QT_HORAS_TRBS_SMNA, VINC.IC_ESTADO_MOVIMENTO, VINC.DT_MOVIMENTACAO_VINCULO, VINC.NU_BANCO_CONTA, "
        "VINC.NU_AGENCIA_CONTA, VINC.NU_CONTA_BANCARIA, VINC.IC_VALIDACAO_VINCULO, MOV.DE_MOVIMENTACAO ");
    // LEFT JOIN: a link whose movement code is unknown must still be listed and flagged.
    SqlFrom = QStringLiteral("FROM SFGTBG04_VINCULO_EMPREGATICIO VINC "
                             "LEFT JOIN SFGTBT07_TIPO_MOVIMENTACAO MOV ON MOV.CO_MOVIMENTACAO = VINC.CO_MOVIMENTACAO ");
    // The qualified call resets this class's own fields as well as those cleared by the base
    // class.
    TVinculo::Limpar();
}

void TVinculo::Limpar()
{
    NU_TIPO_INSO_EMPRA = 0;
    NU_INSCRICAO = 0;
    NU_PIS = 0;
    NU_CATEGORIA = 0;
    DT_ADMISSAO_VINCULO = DataNula;
    IC_ESTADO_MOVIMENTO = 0;
    NU_TIPO_INSO_TMDR = 0;
    NU_INSCRICAO_TMDR = 0;
    QT_HORAS_TRBS_SMNA = 0;
    IC_AVISO_PREVIO = 0;
    IC_REPOSICAO_VAGAS.clear();
    CO_CBO.clear();
    CO_MOVIMENTACAO.clear();
    DE_MOVIMENTACAO.clear();
    CO_SAQUE.clear();
    DT_OPCAO = DataNula;
    DT_MOVIMENTACAO_VINCULO = DataNula;
    DT_INICIO_AVISO_PRVO = DataNula;
    IC_VALIDACAO_VINCULO = false;
    NU_BANCO_CONTA.clear();
    NU_AGENCIA_CONTA.clear();
    NU_CONTA_BANCARIA.clear();
    ComplementoMensagem.clear();
    // Releasing the three slots makes the next Empresa(), Trabalhador() or Rescisao() call build a
    // fresh object from the new key instead of returning the previous link's.
    m_empresa.Liberar();
    m_trabalhador.Liberar();
    m_rescisao.Liberar();
}

void TVinculo::CarregarCampos()
{
    TNegocio::CarregarCampos();
    // The base class loads its part of the row first; the link fields then come from the same
    // current row.
    CarregarDaLinha(dataSet());
}

void TVinculo::CarregarDaLinha(const ResultSet &dados)
{
    // The narrowing casts keep only the low 16 bits, so these columns are expected to hold small
    // codes.
    NU_TIPO_INSO_EMPRA = qint16(Numero(dados, QStringLiteral("NU_TIPO_INSO_EMPRA")));
    NU_INSCRICAO = Numero(dados, QStringLiteral("NU_INSCRICAO"));
    NU_PIS = Numero(dados, QStringLiteral("NU_PIS"));
    NU_CATEGORIA = qint16(Numero(dados, QStringLiteral("NU_CATEGORIA")));
    DT_ADMISSAO_VINCULO = DataColuna(dados, QStringLiteral("DT_ADMISSAO_VINCULO"));
    CO_MOVIMENTACAO = Texto(dados, QStringLiteral("CO_MOVIMENTACAO"));
    CO_CBO = Texto(dados, QStringLiteral("CO_CBO"));
    CO_SAQUE = Texto(dados, QStringLiteral("CO_SAQUE"));
    DT_OPCAO = DataColuna(dados, QStringLiteral("DT_OPCAO"));
    NU_TIPO_INSO_TMDR = qint16(Numero(dados, QStringLiteral("NU_TIPO_INSO_TMDR")));
    NU_INSCRICAO_TMDR = Numero(dados, QStringLiteral("NU_INSCRICAO_TMDR"));
    IC_AVISO_PREVIO = qint16(Numero(dados, QStringLiteral("IC_AVISO_PREVIO")));
    DT_INICIO_AVISO_PRVO = DataColuna(dados, QStringLiteral("DT_INICIO_AVISO_PRVO"));
    IC_REPOSICAO_VAGAS = Texto(dados, QStringLiteral("IC_REPOSICAO_VAGAS"));
    QT_HORAS_TRBS_SMNA = int(Numero(dados, QStringLiteral("QT_HORAS_TRBS_SMNA")));
    IC_ESTADO_MOVIMENTO = qint16(Numero(dados, QStringLiteral("IC_ESTADO_MOVIMENTO")));
    DT_MOVIMENTACAO_VINCULO = DataColuna(dados, QStringLiteral("DT_MOVIMENTACAO_VINCULO"));
    const qint64 banco = Numero(dados, QStringLiteral("NU_BANCO_CONTA"));
    // The bank number is read as an integer and left-padded to three characters, so 1 becomes
    // "001" and 0 or a missing value becomes empty; ValidarBanco relies on this three-character
    // form.
    NU_BANCO_CONTA = banco == 0 ? QString() : CompletarZeros(QString::number(banco), 3);
    NU_AGENCIA_CONTA = Texto(dados, QStringLiteral("NU_AGENCIA_CONTA"));
    NU_CONTA_BANCARIA = Texto(dados, QStringLiteral("NU_CONTA_BANCARIA"));
    // Only an exact "S" after trimming counts as set; "s", "N" or an empty column all give false.
    IC_VALIDACAO_VINCULO = Texto(dados, QStringLiteral("IC_VALIDACAO_VINCULO")) == QLatin1String("S");
    DE_MOVIMENTACAO = Texto(dados, QStringLiteral("DE_MOVIMENTACAO"));
}

ChaveVinculo TVinculo::Chave() const
{
    return ChaveDe(*this);
}

bool TVinculo::ChaveCompleta() const
{
    // Category is not part of this test; the type, inscription and PIS must be positive and the
    // admission a real date before relatives are looked up by key.
    return NU_TIPO_INSO_EMPRA > 0 && NU_INSCRICAO > 0 && NU_PIS > 0 && DT_ADMISSAO_VINCULO.isRealDate();
}

// ---------------------------------------------------------------------------
// Related objects

std::unique_ptr<TVinculo> TVinculo::DaChave(TDBUtils *banco, bool carregaRelacionados, const ChaveVinculo &chave)
{
    // The object is returned even when nothing is looked up or no row matches, so callers must
    // check it rather than assume it was found; without related loading no query runs at all.
    auto vinculo = std::make_unique<TVinculo>(banco);
    vinculo->CarregaRelacionados = carregaRelacionados;
    if (carregaRelacionados && chave.Pis > 0 && chave.Inscricao > 0)
        vinculo->Localizar(chave.TipoInscricao, chave.Categoria, chave.Admissao, chave.Pis, chave.Inscricao);
    return vinculo;
}

TEmpresa &TVinculo::Empresa()
{
    // The factory runs only when the slot is empty, so the company query runs at most once until
    // Limpar releases the slot or DefinirEmpresa fills it.
    return m_empresa.Obter([this] {
        auto empresa = std::make_unique<TEmpresa>(Banco());
        empresa->CarregaRelacionados = CarregaRelacionados;
        if (CarregaRelacionados && NU_TIPO_INSO_EMPRA > 0 && NU_INSCRICAO > 0)
            empresa->ConsultarPorInscricao(NU_TIPO_INSO_EMPRA, QString::number(NU_INSCRICAO));
        return empresa;
    });
}

TTrabalhador &TVinculo::Trabalhador()
{
    return m_trabalhador.Obter([this] {
        auto trabalhador = std::make_unique<TTrabalhador>(Banco());
        trabalhador->CarregaRelacionados = CarregaRelacionados;
        // An incomplete key leaves the worker unloaded, with empty fields, so later rules fail on
        // those fields rather than here.
        if (CarregaRelacionados && ChaveCompleta()) {
            try {
                trabalhador->LocalizarPorVinculo(NU_TIPO_INSO_EMPRA, QString::number(NU_INSCRICAO),
                                                 DT_ADMISSAO_VINCULO, NU_CATEGORIA, QString::number(NU_PIS));
            } catch (const std::exception &) {
                // the worker keeps "0144"; its rules then fail on the empty fields
            }
        }
        return trabalhador;
    });
}

TRescisao &TVinculo::Rescisao()
{
    return m_rescisao.Obter([this] {
        auto rescisao = std::make_unique<TRescisao>(Banco());
        rescisao->CarregaRelacionados = CarregaRelacionados;
        // The back reference is set before Localizar so the rescission object can refer to this
        // link from the moment it is loaded.
        rescisao->DefinirVinculo(this);
        if (CarregaRelacionados && ChaveCompleta())
            rescisao->Localizar(NU_TIPO_INSO_EMPRA, NU_CATEGORIA, DT_ADMISSAO_VINCULO, NU_PIS, NU_INSCRICAO);
        return rescisao;
    });
}

// These setters place an object the caller already has into the slot through Emprestar, so the
// matching accessor uses it without a database query.
void TVinculo::DefinirEmpresa(TEmpresa *empresa) { m_empresa.Emprestar(empresa); }
void TVinculo::DefinirTrabalhador(TTrabalhador *trabalhador) { m_trabalhador.Emprestar(trabalhador); }
void TVinculo::DefinirRescisao(TRescisao *rescisao) { m_rescisao.Emprestar(rescisao); }
bool TVinculo::PossuiEmpresa() const { return m_empresa.Existe(); }

// Trims and upper-cases ASCII letters, so " i4" compares equal to "I4" in the movement checks.
QString TVinculo::MovimentoNormalizado() const { return MaiusculasAscii(ApararBrancos(CO_MOVIMENTACAO)); }

QString TVinculo::DescricaoAvisoPrevio() const
{
    // Only 1 to 3 have a label; any other value, including 0 from an empty column, gives an empty
    // text.
    switch (IC_AVISO_PREVIO) {
    case 1: return QStringLiteral("1 - Trabalhado");
    case 2: return QStringLiteral("2 - Indenizado");
    case 3: return QStringLiteral("3 - Ausência/Dispensa");
    default: return {};
    }
}

// ---------------------------------------------------------------------------
// Rules

bool TVinculo::Falha(const QString &codigo)
{
    // Records the failing code and returns false, so each rule can fail with a single return
    // statement.
    CodigoMensagem = codigo;
    return false;
}

// With somenteTabela set, only the -1, 0 and table checks run; otherwise the company and movement
// combinations follow, and the first one that fails replaces any code left by the table check.
bool TVinculo::ValidarCategoria(bool somenteTabela)
{
    CodigoMensagem.clear();
    if (NU_CATEGORIA == -1)
        return Falha(QStringLiteral("0014"));
    if (NU_CATEGORIA == 0)
        return Falha(QStringLiteral("0015"));
    // "0336" goes on: the checks below may still replace it
    ConsultarReferencia(CodigoMensagem, QStringLiteral("0336"), [&] {
        return m_referencias.Obter(*Banco()).CategoriaExiste(NU_CATEGORIA);
    });
    // A database error during the lookup ends the rule at once, so the combination checks never
    // overwrite that error code.
    if (CodigoMensagem == codigos::ErroBanco)
        return false;
    if (somenteTabela)
        return CodigoMensagem.isEmpty();

    const QString movimento = MovimentoNormalizado();
    // Calling Empresa() here may load the company from the database the first time it is used.
    const bool fpas868 = TextoParaInteiro(ApararBrancos(Empresa().Fpas)) == 868;
    // Category 6 is tied both ways to FPAS 868: 6 without 868 fails with 0424 and 868 without 6
    // with 0431. Order decides the code, so category 6 with inscription type 1 reports 0412 even
    // when the FPAS is also wrong.
    if (NU_TIPO_INSO_EMPRA == 1 && NU_CATEGORIA == 6)
        return Falha(QStringLiteral("0412"));
    if (NU_CATEGORIA != 6 && movimento == QLatin1String("I4"))
        return Falha(QStringLiteral("0406"));
    if (!fpas868 && NU_CATEGORIA == 6)
        return Falha(QStringLiteral("0424"));
    if (fpas868 && NU_CATEGORIA != 6)
        return Falha(QStringLiteral("0431"));
    if (movimento == QLatin1String("I1") && NU_CATEGORIA == 6)
        return Falha(QStringLiteral("0433"));
    return CodigoMensagem.isEmpty();
}

bool TVinculo::ValidarCbo()
{
    CodigoMensagem.clear();
    const QString cbo = ApararBrancos(CO_CBO);
    const QString domestico = QStringLiteral("005121");
    // The category pairing is checked before emptiness, so a category-6 link with an empty CBO
    // reports 0016, not 0017.
    if (NU_CATEGORIA == 6 && cbo != domestico)
        return Falha(QStringLiteral("0016"));
    if (NU_CATEGORIA != 6 && cbo == domestico)
        return Falha(QStringLiteral("0390"));
    if (cbo.isEmpty())
        return Falha(QStringLiteral("0017"));
    // The table lookup runs only after the local checks pass, and its result becomes the rule's
    // result.
    return ConsultarReferencia(CodigoMensagem, QStringLiteral("0337"), [&] {
        return m_referencias.Obter(*Banco()).CboExiste(cbo);
    });
}

bool TVinculo::ValidarCodigoMovimentacao()
{
    CodigoMensagem.clear();
    const QString codigo = ApararBrancos(CO_MOVIMENTACAO);
    if (codigo.isEmpty())
        return Falha(QStringLiteral("0027"));
    // Rescisao() may load the rescission row here, which also runs its key lookup.
    if (MovimentoI3() && Rescisao().VR_SALDO_RESCISORIO > Money())
        return Falha(QStringLiteral("0483"));
    return ConsultarReferencia(CodigoMensagem, QStringLiteral("0338"), [&] {
        return m_referencias.Obter(*Banco()).MovimentacaoExiste(codigo);
    });
}

bool TVinculo::ValidarDataAdmissao(bool completa, const TArrRegRegistro *registros)
{
    CodigoMensagem.clear();
    const Date admissao = DT_ADMISSAO_VINCULO;
    // The order sets the code: out of range first, then a missing date for FGTS categories, then
    // unrecognised, then each category's earliest allowed admission.
    if (ForaDaFaixa(admissao))
        return Falha(QStringLiteral("0043"));
    if (CategoriaComFgts(NU_CATEGORIA) && admissao.isNull())
        return Falha(QStringLiteral("0039"));
    if (Invalida(admissao))
        return Falha(QStringLiteral("0046"));
    if (NU_CATEGORIA == 4 && Antes(admissao, Date::fromYmd(1998, 1, 22)))
        return Falha(QStringLiteral("0041"));
    if (NU_CATEGORIA == 7 && Antes(admissao, Date::fromYmd(2000, 12, 20)))
        return Falha(QStringLiteral("0040"));

    TTrabalhador &trabalhador = Trabalhador();
    const Date nascimento = trabalhador.DT_NASCIMENTO;
    const bool nascimentoValido = nascimento.isRealDate() && ClassificarData(nascimento) == DataAceitavel;
    // Without an acceptable birth date the remaining checks cannot compare anything, so the rule
    // passes at this point.
    if (!nascimentoValido)
        return true;
    if (completa && admissao.isRealDate() && nascimento >= admissao)
        return Falha(QStringLiteral("0044"));

    // The link's own PIS wins; otherwise the worker's PIS text is parsed, and an unparsable text
    // gives 0, which also skips the database check below.
    const qint64 pis = NU_PIS > 0 ? NU_PIS : ConverterInteiro64(trabalhador.NU_PIS).value_or(0);
    if (registros) {
        for (const TRegRegistro &r : *registros) {
            // Only type-40 records for the same PIS are compared; an unparsable record PIS becomes
            // -1 and so never matches.
            if (TextoParaInteiro(r.TipoRegistro) != 40 || ConverterInteiro64(r.Pis).value_or(-1) != pis)
                continue;
            const Date outra = LerData(r.DataAdmissao, false);
            if (outra.isRealDate() && outra < nascimento)
                return Falha(QStringLiteral("0443"));
        }
    }
    // Stored links are relatives: objects that must not query them (the payroll
    // import's in-memory checks) skip this step.
    if (CarregaRelacionados && pis > 0) {
        // A database error is captured into CodigoMensagem rather than thrown, and the final
        // isEmpty test then turns it into a failure.
        const bool anterior = CapturarFalhaBanco(CodigoMensagem, [&] {
            return ExisteLinha(*Banco(), QStringLiteral("SELECT NU_PIS FROM SFGTBG04_VINCULO_EMPREGATICIO "
                                                        "WHERE NU_PIS = %1 AND DT_ADMISSAO_VINCULO < %2")
                                             .arg(pis)
                                             .arg(SqlData(nascimento)));
        });
        if (anterior)
            return Falha(QStringLiteral("0443"));
    }
    return CodigoMensagem.isEmpty();
}

bool TVinculo::ValidarDataOpcao()
{
    CodigoMensagem.clear();
    const Date opcao = DT_OPCAO;
    const Date admissao = DT_ADMISSAO_VINCULO;
    const int c = NU_CATEGORIA;
    const Date constituicao = Date::fromYmd(1988, 10, 5);
    // Here an unrecognised date is checked before the range, the reverse of ValidarDataAdmissao,
    // so a date that is both reports 0060.
    if (Invalida(opcao))
        return Falha(QStringLiteral("0060"));
    if (ForaDaFaixa(opcao))
        return Falha(QStringLiteral("0382"));
    if (CategoriaComFgts(c) && opcao.isNull())
        return Falha(QStringLiteral("0057"));
    if (Antes(opcao, admissao))
        return Falha(QStringLiteral("0059"));
    if ((c == 1 || c == 3) && Antes(opcao, Date::fromYmd(1967, 1, 1)))
        return Falha(QStringLiteral("0061"));
    if (c == 5 && Antes(opcao, Date::fromYmd(1981, 6, 2)))
        return Falha(QStringLiteral("0394"));
    // Categories 1 and 3 admitted before the constitution date must not have an option date after
    // it.
    if ((c == 1 || c == 3) && Antes(admissao, constituicao) && Antes(constituicao, opcao))
        return Falha(QStringLiteral("0058"));
    if (c == 4 && Antes(opcao, Date::fromYmd(1998, 1, 22)))
        return Falha(QStringLiteral("0180"));
    if (c == 6 && Antes(opcao, Date::fromYmd(2000, 3, 1)))
        return Falha(QStringLiteral("0182"));
    if (c == 7 && Antes(opcao, Date::fromYmd(2000, 12, 20)))
        return Falha(QStringLiteral("0181"));
    // For categories 1, 3, 4 and 7 admitted on or after the constitution date, a defined option
    // date must equal the admission: an option one day after the admission fails with 0056.
    if ((c == 1 || c == 3 || c == 4 || c == 7) && DataDefinida(admissao) && admissao >= constituicao
        && DataDefinida(opcao) && opcao != admissao)
        return Falha(QStringLiteral("0056"));
    return true;
}

bool TVinculo::ValidarDataMovimentacao()
{
    CodigoMensagem.clear();
    const Date movimento = DT_MOVIMENTACAO_VINCULO;
    if (Invalida(movimento))
        return Falha(QStringLiteral("0051"));
    if (ForaDaFaixa(movimento))
        return Falha(QStringLiteral("0383"));
    if (movimento.isNull())
        return Falha(QStringLiteral("0050"));
    // The movement must not precede the option date, nor the admission, nor the fixed cut-off
    // date; the first comparison that fails decides the code.
    if (Antes(movimento, DT_OPCAO))
        return Falha(QStringLiteral("0426"));
    if (Antes(movimento, DT_ADMISSAO_VINCULO))
        return Falha(QStringLiteral("0175"));
    if (Antes(movimento, Date::fromYmd(1998, 2, 16)))
        return Falha(QStringLiteral("0393"));
    // Complement lines are relatives too (see ValidarDataAdmissao).
    if (CarregaRelacionados && movimento.isRealDate()) {
        // The year and month become one integer, so month 3 of year Y is Y*100+3, and any later
        // month or later year compares greater in the SQL below.
        const int mes = movimento.year() * 100 + movimento.month();
        const bool posterior = CapturarFalhaBanco(CodigoMensagem, [&] {
            // Chave().Condicao() is used without an alias because this query reads a single
            // unaliased table.
            return ExisteLinha(*Banco(), QStringLiteral("SELECT NU_COMPLEMENTO FROM SFGTBG07_COMPLEMENTO_SALDO WHERE ")
                                             + Chave().Condicao()
                                             + QStringLiteral(" AND AA_COMPETENCIA * 100 + MM_COMPETENCIA > %1").arg(mes));
        });
        if (posterior)
            return Falha(QStringLiteral("0441"));
    }
    return CodigoMensagem.isEmpty();
}

bool TVinculo::ValidarMovimentacaoI5I6()
{
    CodigoMensagem.clear();
    // ComplementoMensagem carries the values shown with the message, so it is cleared together
    // with the code on every run.
    ComplementoMensagem.clear();
    const QString codigo = MovimentoNormalizado();
    const bool acordo = codigo == QLatin1String("I5") || codigo == QLatin1String("I6");
    const QString separador = QStringLiteral("  -  ");
    // Qt's field width 2 with a '0' fill turns category 4 into "04" for the message complement.
    const QString categoria = QStringLiteral("%1").arg(NU_CATEGORIA, 2, 10, QLatin1Char('0'));
    if (acordo && Antes(DT_MOVIMENTACAO_VINCULO, Date::fromYmd(2017, 11, 11))) {
        // The complement for 0509 is the movement date, the separator, then the code.
        ComplementoMensagem = FormatarData(QStringLiteral("dd/mm/yyyy"), DT_MOVIMENTACAO_VINCULO) + separador + codigo;
        return Falha(QStringLiteral("0509"));
    }
    // I6 is accepted only for category 4; I5 is not limited here.
    if (NU_CATEGORIA != 4 && codigo == QLatin1String("I6")) {
        ComplementoMensagem = codigo + separador + categoria;
        return Falha(QStringLiteral("0510"));
    }
    // FGTS categories with I5 or I6 need withdrawal code "07": category 4 with I6 and code "01"
    // passes 0510 but fails here with complement "I6  -  04".
    if (CategoriaComFgts(NU_CATEGORIA) && ApararBrancos(CO_SAQUE) != QLatin1String("07") && acordo) {
        ComplementoMensagem = codigo + separador + categoria;
        return Falha(QStringLiteral("0511"));
    }
    return true;
}

bool TVinculo::ValidarTipoAvisoPrevio()
{
    CodigoMensagem.clear();
    // Specific combinations come before the range check, so category 5 with value 0 reports 0512,
    // not 0080.
    if (NU_CATEGORIA == 5 && IC_AVISO_PREVIO != 3)
        return Falha(QStringLiteral("0512"));
    if (MovimentoI3() && IC_AVISO_PREVIO == 2)
        return Falha(QStringLiteral("0423"));
    if (IC_AVISO_PREVIO < 1 || IC_AVISO_PREVIO > 3)
        return Falha(QStringLiteral("0080"));
    return true;
}

bool TVinculo::ValidarDataInicioAviso()
{
    CodigoMensagem.clear();
    const Date inicio = DT_INICIO_AVISO_PRVO;
    if (Invalida(inicio))
        return Falha(QStringLiteral("0331"));
    // A start date is rejected when the notice type is 2, and a defined start must lie between the
    // admission and the movement dates.
    if (DataDefinida(inicio) && IC_AVISO_PREVIO == 2)
        return Falha(QStringLiteral("0145"));
    if (ForaDaFaixa(inicio))
        return Falha(QStringLiteral("0384"));
    if (DataDefinida(inicio) && (Antes(inicio, DT_ADMISSAO_VINCULO) || Antes(DT_MOVIMENTACAO_VINCULO, inicio)))
        return Falha(QStringLiteral("0399"));
    return true;
}

bool TVinculo::ValidarHorasSemanais()
{
    CodigoMensagem.clear();
    // Only zero is rejected here.
    if (QT_HORAS_TRBS_SMNA == 0)
        return Falha(QStringLiteral("0111"));
    return true;
}

bool TVinculo::ValidarReposicaoVaga()
{
    CodigoMensagem.clear();
    // Trimming and upper-casing first means " s" is accepted as "S".
    const QString r = MaiusculasAscii(ApararBrancos(IC_REPOSICAO_VAGAS));
    if (r.isEmpty())
        return Falha(QStringLiteral("0114"));
    if (r != QLatin1String("S") && r != QLatin1String("N"))
        return Falha(QStringLiteral("0115"));
    return true;
}

bool TVinculo::ValidarCodigoSaque()
{
    CodigoMensagem.clear();
    // The combination lookup uses the trimmed movement code and the category, while the first
    // lookup uses CO_SAQUE untrimmed.
    if (EstaVazio(CO_SAQUE))
        return Falha(QStringLiteral("0029"));
    // The code as it is stored: a blank or a control character around it is not the
    // code the table lists.
    ConsultarReferencia(CodigoMensagem, QStringLiteral("0030"), [&] {  // the combination check still runs
        return m_referencias.Obter(*Banco()).SaqueExiste(CO_SAQUE);
    });
    // A database error from the first lookup stops here; a plain 0030 miss still lets the 0480
    // lookup run and possibly replace the code.
    if (CodigoMensagem == codigos::ErroBanco)
        return false;
    ConsultarReferencia(CodigoMensagem, QStringLiteral("0480"), [&] {
        return m_referencias.Obter(*Banco()).SaquePermitido(CO_SAQUE, ApararBrancos(CO_MOVIMENTACAO), NU_CATEGORIA);
    });
    return CodigoMensagem.isEmpty();
}

bool TVinculo::ValidarTipoInscricaoTomador()
{
    CodigoMensagem.clear();
    // The type must be at most 2, and type 0 allows only an inscription of 0.
    if (NU_TIPO_INSO_TMDR > 2 || (NU_TIPO_INSO_TMDR == 0 && NU_INSCRICAO_TMDR != 0))
        return Falha(QStringLiteral("0148"));
    return true;
}

bool TVinculo::ValidarInscricaoTomador()
{
    CodigoMensagem.clear();
    // Each type uses its own check-digit routine; other types are not checked here.
    if (NU_TIPO_INSO_TMDR == 1 && !ValidarCnpj(NU_INSCRICAO_TMDR))
        return Falha(QStringLiteral("0069"));
    if (NU_TIPO_INSO_TMDR == 2 && !ValidarCei(NU_INSCRICAO_TMDR))
        return Falha(QStringLiteral("0054"));
    return true;
}

bool TVinculo::ValidarBanco()
{
    CodigoMensagem.clear();
    const QString banco = ApararBrancos(NU_BANCO_CONTA);
    // A non-empty bank must be numeric, exactly three characters and not zero, so "001" passes
    // while "1" and "000" fail.
    if (!banco.isEmpty() && (!EhNumerico(banco) || banco.size() != 3 || banco.toInt() == 0))
        return Falha(QStringLiteral("0032"));
    // An empty bank is allowed only when agency and account are empty too.
    if (banco.isEmpty() && (!EstaVazio(NU_AGENCIA_CONTA) || !EstaVazio(NU_CONTA_BANCARIA)))
        return Falha(QStringLiteral("0031"));
    return true;
}

bool TVinculo::ValidarAgencia()
{
    CodigoMensagem.clear();
    const QString agencia = ApararBrancos(NU_AGENCIA_CONTA);
    // The agency has no length rule, only numeric and non-zero.
    if (!agencia.isEmpty() && (!EhNumerico(agencia) || TextoParaInteiro64(agencia) == 0))
        return Falha(QStringLiteral("0023"));
    if (agencia.isEmpty() && (!EstaVazio(NU_BANCO_CONTA) || !EstaVazio(NU_CONTA_BANCARIA)))
        return Falha(QStringLiteral("0022"));
    return true;
}

bool TVinculo::ValidarConta()
{
    CodigoMensagem.clear();
    const QString conta = ApararBrancos(NU_CONTA_BANCARIA);
    // An account needs a non-zero value and both a bank and an agency; when it is empty, any bank
    // or agency alone fails with 0150.
    if (!conta.isEmpty()) {
        if (TextoParaValor(conta) == 0)
            return Falha(QStringLiteral("0150"));
        if (EstaVazio(NU_BANCO_CONTA))
            return Falha(QStringLiteral("0032"));
        if (EstaVazio(NU_AGENCIA_CONTA))
            return Falha(QStringLiteral("0023"));
    } else if (!EstaVazio(NU_BANCO_CONTA) || !EstaVazio(NU_AGENCIA_CONTA)) {
        return Falha(QStringLiteral("0150"));
    }
    return true;
}

// ---------------------------------------------------------------------------
// Queries

bool TVinculo::AbrirConsulta(const QString &sql, bool exigeLinha)
{
    // With exigeLinha set, an open query that returns no rows also counts as failure, so callers
    // can treat false as "not found".
    return TNegocio::AbrirConsulta(sql) && (!exigeLinha || QuantidadeRegistros() > 0);
}

bool TVinculo::Localizar(int tipoInscricao, int categoria, Date admissao, qint64 pis, qint64 inscricao)
{
    const ChaveVinculo chave{tipoInscricao, inscricao, pis, categoria, admissao};
    // The key condition is qualified with VINC to match the alias in SqlFrom.
    return AbrirConsulta(SqlSelect + SqlFrom + QStringLiteral("WHERE ") + chave.Condicao(QStringLiteral("VINC")), true);
}

bool TVinculo::ListarPorChave()
{
    const ChaveVinculo chave = Chave();
    // The explicit space keeps the condition and ORDER BY apart, since the condition text may not
    // end with one.
    return AbrirConsulta(SqlSelect + SqlFrom + QStringLiteral("WHERE ") + chave.Condicao(QStringLiteral("VINC"))
                             + QLatin1Char(' ') + kOrdemVinculos,
                         true);
}

bool TVinculo::ListarParticipantes(bool todos, int tipoInscricao, Date admissao, int categoria, qint64 pis,
                                   qint64 inscricao)
{
    QString sql = SqlSelect + SqlFrom + QStringLiteral("WHERE VINC.IC_ESTADO_MOVIMENTO = 1 ");
    if (!todos) {
        if (tipoInscricao > 0)
            sql += QStringLiteral("AND VINC.NU_TIPO_INSO_EMPRA = %1 ").arg(tipoInscricao);
        if (admissao.serial() > 0 && admissao.isRealDate())
            sql += QStringLiteral("AND VINC.DT_ADMISSAO_VINCULO = %1 ").arg(SqlData(admissao));
        if (categoria > 0)
            sql += QStringLiteral("AND VINC.NU_CATEGORIA = %1 ").arg(categoria);
        if (pis > 0)
            sql += QStringLiteral("AND VINC.NU_PIS = %1 ").arg(pis);
        if (inscricao > 0)
            sql += QStringLiteral("AND VINC.NU_INSCRICAO = %1 ").arg(inscricao);
    }
    // Every fragment above ends with a space, so the ORDER BY can be appended directly.
    return AbrirConsulta(sql + kOrdemVinculos, true);
}

// No WHERE clause: every stored link, whatever its state, in the shared order.
bool TVinculo::AbrirTodos() { return AbrirConsulta(SqlSelect + SqlFrom + kOrdemVinculos, true); }

QString TVinculo::CodigoMovimentacaoDe(int tipoInscricao, int categoria, Date admissao, qint64 pis, qint64 inscricao)
{
    CodigoMensagem.clear();
    QString codigo;
    // The result is empty both when no row matches and when the query fails; only CodigoMensagem
    // tells the two apart.
    CapturarFalhaBanco(CodigoMensagem, [&] {
        const auto rs = Banco()->Abrir(QStringLiteral("SELECT CO_MOVIMENTACAO FROM SFGTBG04_VINCULO_EMPREGATICIO WHERE ")
                                       + ChaveVinculo{tipoInscricao, inscricao, pis, categoria, admissao}.Condicao());
        if (rs->rowCount() > 0) {
            rs->first();
            codigo = ApararBrancos(rs->field(QStringLiteral("CO_MOVIMENTACAO")).toString());
        }
    });
    return codigo;
}

Money TVinculo::ValorDissidioDe(int tipoInscricao, int categoria, Date admissao, qint64 pis, qint64 inscricao)
{
    CodigoMensagem.clear();
    Money valor;
    // When no rescission row exists the default Money is returned, and CodigoMensagem shows
    // whether a database error occurred.
    CapturarFalhaBanco(CodigoMensagem, [&] {
        const auto rs = Banco()->Abrir(QStringLiteral("SELECT VR_DISSIDIO FROM SFGTBG06_INFORMACAO_RESCISAO WHERE ")
                                       + ChaveVinculo{tipoInscricao, inscricao, pis, categoria, admissao}.Condicao());
        if (rs->rowCount() > 0) {
            rs->first();
            valor = rs->field(QStringLiteral("VR_DISSIDIO")).toMoney();
        }
    });
    return valor;
}

// ---------------------------------------------------------------------------
// Validation of stored links

bool TVinculo::GravarValidacao(bool todos, bool inconsistente)
{
    // Returns whether the updates ran without a database error captured into CodigoMensagem.
    CodigoMensagem.clear();
    return CapturarFalhaBanco(CodigoMensagem, [&] {
        const QString flag = SqlSimNao(inconsistente);
        if (!todos) {
            // A link found inconsistent while in state 1 also leaves that state, and the in-memory
            // fields are updated to match the row.
            const bool sai = inconsistente && IC_ESTADO_MOVIMENTO == 1;
            Banco()->Executar(QStringLiteral("UPDATE SFGTBG04_VINCULO_EMPREGATICIO SET IC_VALIDACAO_VINCULO = %1%2 WHERE ")
                                  .arg(flag, sai ? QStringLiteral(", IC_ESTADO_MOVIMENTO = 0") : QString())
                              + Chave().Condicao());
            if (sai)
                IC_ESTADO_MOVIMENTO = 0;
            IC_VALIDACAO_VINCULO = inconsistente;
        } else {
            // The flag for every row and the state change for every flagged row are committed
            // together.
            TransactionGuard transacao(*Banco());
            Banco()->Executar(QStringLiteral("UPDATE SFGTBG04_VINCULO_EMPREGATICIO SET IC_VALIDACAO_VINCULO = ") + flag);
            Banco()->Executar(QStringLiteral("UPDATE SFGTBG04_VINCULO_EMPREGATICIO SET IC_ESTADO_MOVIMENTO = 0 "
                                             "WHERE IC_VALIDACAO_VINCULO = 'S' AND IC_ESTADO_MOVIMENTO = 1"));
            transacao.Commit();
            IC_VALIDACAO_VINCULO = inconsistente;
        }
        return true;
    });
}

QString TVinculo::ValidarVinculoAtual()
{
    TTrabalhador &trabalhador = Trabalhador();
    // Stored work cards lost their leading zeros; a director (5) has none.
    if (NU_CATEGORIA == 5) {
        trabalhador.NU_CTPS.clear();
        trabalhador.NU_SERIE_CTPS.clear();
    } else {
        if (!EstaVazio(trabalhador.NU_CTPS))
            trabalhador.NU_CTPS = CompletarZeros(ApararBrancos(trabalhador.NU_CTPS), 7);
        if (!EstaVazio(trabalhador.NU_SERIE_CTPS))
            trabalhador.NU_SERIE_CTPS = CompletarZeros(ApararBrancos(trabalhador.NU_SERIE_CTPS), 5);
    }
    // A serial of 0 is turned into DataNula so the notice-start rules treat it as no date.
    if (DT_INICIO_AVISO_PRVO.serial() == 0)
        DT_INICIO_AVISO_PRVO = DataNula;
    TRescisao &rescisao = Rescisao();

    struct Regra {
        TNegocio *objeto;
        std::function<bool()> validar;
    };
    // Each rule carries the object whose CodigoMensagem holds its failure, so the loop can report
    // a worker or rescission code as well as the link's own.
    TNegocio *t = &trabalhador, *v = this, *r = &rescisao;
    // The order fixes which code is reported when several rules fail: the first failing entry wins
    // and none after it run.
    const Regra regras[] = {
        {t, [&] { return trabalhador.ValidarPis(); }},
        {t, [&] { return trabalhador.ValidarCpf(); }},
        {v, [&] { return ValidarCategoria(false); }},
        {t, [&] { return trabalhador.ValidarNome(); }},
        {t, [&] { return trabalhador.ValidarSexo(); }},
        {t, [&] { return trabalhador.ValidarGrauInstrucao(); }},
        {v, [&] { return ValidarCbo(); }},
        {t, [&] { return trabalhador.ValidarNumeroCtps(true); }},
        {t, [&] { return trabalhador.ValidarSerieCtps(true); }},
        {t, [&] { return trabalhador.ValidarDataNascimento(); }},
        {v, [&] { return ValidarDataAdmissao(true, nullptr); }},
        {v, [&] { return ValidarDataOpcao(); }},
        {v, [&] { return ValidarDataMovimentacao(); }},
        {v, [&] { return ValidarCodigoMovimentacao(); }},
        {v, [&] { return ValidarTipoAvisoPrevio(); }},
        {v, [&] { return ValidarDataInicioAviso(); }},
        {v, [&] { return ValidarHorasSemanais(); }},
        {v, [&] { return ValidarReposicaoVaga(); }},
        {v, [&] { return ValidarCodigoSaque(); }},
        {v, [&] { return ValidarTipoInscricaoTomador(); }},
        {v, [&] { return ValidarInscricaoTomador(); }},
        {v, [&] { return ValidarBanco(); }},
        {v, [&] { return ValidarAgencia(); }},
        {v, [&] { return ValidarConta(); }},
        {r, [&] { return !rescisao.DissidioInformado() || rescisao.ValidarDataDissidio(); }},
        {r, [&] { return rescisao.ValidarValorDissidio(); }},
        {r, [&] { return rescisao.ValidarValoresI3(false); }},
        {r, [&] { return rescisao.ValidarRemuneracaoAnterior(); }},
        {r, [&] { return rescisao.ValidarRemuneracaoRescisao(); }},
        {r, [&] { return rescisao.ValidarAvisoPrevioIndenizado(); }},
        {r, [&] { return rescisao.ValidarTipoPensao(); }},
        {r, [&] { return rescisao.ValidarPensaoPercentual(); }},
        {r, [&] { return rescisao.ValidarPensaoValor(); }},
    };
    // An empty result means every rule passed.
    for (const Regra &regra : regras)
        if (!regra.validar())
            return regra.objeto->CodigoMensagem;
    return {};
}

// Validates the open result set from its current row to the end, so a listing must be opened
// first; an empty set leaves the loop unrun and the call returns true.
bool TVinculo::ValidarCadastro(bool registrar, TResponsavel *responsavel, TRetValidaCadastro &retorno)
{
    retorno = TRetValidaCadastro();
    std::unique_ptr<TResponsavel> proprio;
    // Without a caller-supplied responsible party one is loaded here and owned only for this call.
    if (!responsavel) {
        proprio = std::make_unique<TResponsavel>(Banco());
        proprio->CarregarResponsavel();
        responsavel = proprio.get();
    }
    std::unique_ptr<TInconsistencia> log;
    if (registrar)
        log = std::make_unique<TInconsistencia>(Banco());

    QString codigo;
    while (!Fim()) {
        codigo = ValidarVinculoAtual();
        if (!codigo.isEmpty() && registrar) {
            // The admission is passed only when its serial is positive and it is a real date;
            // otherwise an empty text is logged.
            const QString admissao = DT_ADMISSAO_VINCULO.serial() > 0 && DT_ADMISSAO_VINCULO.isRealDate()
                                         ? FormatarData(QStringLiteral("ddmmyyyy"), DT_ADMISSAO_VINCULO)
                                         : QString();
            // an inconsistency missing from the report would pass unnoticed: stop
            if (!log->IncluirFechamento(codigo, QString::number(responsavel->TipoInscricao),
                                        Trabalhador().NO_EMPREGADO, admissao, QString::number(NU_CATEGORIA),
                                        CompletarZeros(QString::number(NU_PIS), 11), Empresa().RazaoSocial,
                                        CompletarZeros(QString::number(NU_INSCRICAO), 14),
                                        QString::number(NU_TIPO_INSO_EMPRA), responsavel->RazaoSocial,
                                        responsavel->Inscricao))
                throw ENegocio(QStringLiteral("Falha ao registrar a inconsistência de fechamento %1 (código %2).")
                                   .arg(codigo, log->CodigoMensagem));
            retorno.InconsistenciaRegistrada = true;
        }
        // The flag is written for every row, consistent or not, so earlier marks are cleared when
        // a link now passes.
        GravarValidacao(false, !codigo.isEmpty());
        IrProximo();
    }
    // codigo is overwritten on every row, so the return value and CodigoRetorno reflect only the
    // last row; InconsistenciaRegistrada records whether any row was logged.
    retorno.CodigoRetorno = codigo;
    CodigoMensagem = codigo;
    return codigo.isEmpty();
}

} // namespace tolv
