/*
 * Extends the establishment record with the employer's Simples code, CNAE and FPAS, and keeps
 * every query on rows in state E or A. The validations check these fields against reference data
 * from m_referencias and against the employer's links, leaving a code in CodigoMensagem. The list
 * methods build SQL from the inherited SqlSelect and SqlFrom plus shared ordering, and the load
 * path fills the extra fields. Incluir, Alterar and Excluir write SFGTBG02_EMPRESA and move a row
 * between states E, A and R, with inclusion and exclusion running under a TransactionGuard when
 * they touch more than one statement.
 */
#include "empresa.h"

#include "core/codigos.h"
#include "core/errors.h"
#include "core/formatos.h"
#include "core/sql_literais.h"
#include "core/validadores.h"
#include "core/transaction_guard.h"
#include "regras_cadastro.h"
#include "trabalhador.h"
#include "vinculo.h"

namespace tolv {

namespace {
const QString kOrdem = QStringLiteral("ORDER BY EMP.NO_RAZAO_SOCIAL, EMP.NU_TIPO_INSO_EMPRA, EMP.NU_INSCRICAO");
// States outside E and A, such as the R rows Excluir leaves behind, never appear in these lists.
const QString kSomenteEmpresas = QStringLiteral("EMP.IC_ESTADO_EMPRESA IN ('E', 'A')");
} // namespace

TEmpresa::TEmpresa(TDBUtils *banco) : TEstabelecimento(banco) { TEmpresa::Inicializar(); }

void TEmpresa::Inicializar()
{
    TEstabelecimento::Inicializar();
    TEmpresa::Limpar();
}

void TEmpresa::Limpar()
{
    TEstabelecimento::Limpar();
    Simples = 0;
    Cnae.clear();
    Fpas.clear();
    SaldoEmpresa = Money();
}

void TEmpresa::CarregarCampos()
{
    TEstabelecimento::CarregarCampos();
    Simples = qint16(Campo(QStringLiteral("SIMPLES")).toInt());
    const Field cnae = Campo(QStringLiteral("NU_IBGE"));
    Cnae = cnae.isNull() ? QString() : QString::number(cnae.toInt64());
    const Field fpas = Campo(QStringLiteral("FPAS"));
    Fpas = fpas.isNull() ? QString() : QString::number(fpas.toInt64());
    // SALDO_EMPRESA exists only in ListarComSaldo results; for any other query the balance is
    // zero.
    SaldoEmpresa = TemCampo(QStringLiteral("SALDO_EMPRESA")) ? Campo(QStringLiteral("SALDO_EMPRESA")).toMoney() : Money();
}

bool TEmpresa::FpasIgual(int valor) const
{
    const QString f = ApararBrancos(Fpas);
    // Blanks are trimmed first, so " 868 " matches 868. A value that does not convert falls back
    // to -1, which never equals the non-negative codes passed by callers.
    return !f.isEmpty() && EhNumerico(f) && ConverterInteiro64(f).value_or(-1) == valor;
}

bool TEmpresa::ValidarCnae()
{
    CodigoMensagem.clear();
    const QString cnae = ApararBrancos(Cnae);
    // An empty CNAE is reported without any database lookup.
    if (cnae.isEmpty()) {
        CodigoMensagem = QStringLiteral("0019");
        return false;
    }
    return ConsultarReferencia(CodigoMensagem, QStringLiteral("0140"), [&] {
        return m_referencias.Obter(*Banco()).CnaeExiste(cnae);
    });
}

bool TEmpresa::ValidarFpas()
{
    CodigoMensagem.clear();
    const QString fpas = ApararBrancos(Fpas);
    if (fpas.isEmpty()) {
        CodigoMensagem = QStringLiteral("0070");
        return false;
    }
    ConsultarReferencia(CodigoMensagem, QStringLiteral("0244"), [&] {
        return m_referencias.Obter(*Banco()).FpasExiste(fpas);
    });
    // Only a database error stops here. A "0244" from the reference check stays unless the rules
    // below overwrite it.
    if (CodigoMensagem == codigos::ErroBanco)
        return false;
    CapturarFalhaBanco(CodigoMensagem, [&] {
        const bool domestico = FpasIgual(868);
        // The checks run in sequence and a later code overwrites an earlier one. A domestic FPAS
        // with TipoInscricao 1 and a link of category 5 ends with "0432", not "0226".
        if (domestico && TipoInscricao != 2)
            CodigoMensagem = QStringLiteral("0226");
        if (!domestico && ContarVinculos(TipoInscricao, 6, true, Inscricao) > 0)
            CodigoMensagem = QStringLiteral("0429");
        else if (domestico && ContarVinculos(TipoInscricao, 6, false, Inscricao) > 0)
            CodigoMensagem = QStringLiteral("0432");
    });
    return CodigoMensagem.isEmpty();
}

bool TEmpresa::ValidarSimples()
{
    CodigoMensagem.clear();
    // Each rule may overwrite the previous code, and the "0126" check comes last. Simples 4 passes
    // it only with FPAS 604 and TipoInscricao 2.
    if (FpasIgual(868) && Simples != 1)
        CodigoMensagem = QStringLiteral("0123");
    if ((FpasIgual(582) || FpasIgual(639)) && Simples != 1 && Simples != 5)
        CodigoMensagem = QStringLiteral("0124");
    ConsultarReferencia(CodigoMensagem, QStringLiteral("0213"), [&] {
        return m_referencias.Obter(*Banco()).SimplesExiste(Simples);
    });
    if (Simples == 4 && !(FpasIgual(604) && TipoInscricao == 2))
        CodigoMensagem = QStringLiteral("0126");
    return CodigoMensagem.isEmpty();
}

bool TEmpresa::ConsultarEmpresa(int tipoInscricao, const QString &inscricao)
{
    return AbrirPorInscricao(tipoInscricao, inscricao, kSomenteEmpresas);
}

bool TEmpresa::AbrirTodos()
{
    CodigoMensagem.clear();
    return AbrirConsulta(SqlSelect + SqlFrom + QStringLiteral("WHERE ") + kSomenteEmpresas + QLatin1Char(' ') + kOrdem);
}

bool TEmpresa::ListarComVinculos()
{
    CodigoMensagem.clear();
    // The correlated EXISTS keeps only employers with at least one link and returns each of them
    // once.
    return AbrirConsulta(SqlSelect + SqlFrom + QStringLiteral("WHERE ") + kSomenteEmpresas
                         + QStringLiteral(" AND EXISTS (SELECT 1 FROM SFGTBG04_VINCULO_EMPREGATICIO VINC "
                                          "WHERE VINC.NU_TIPO_INSO_EMPRA = EMP.NU_TIPO_INSO_EMPRA "
                                          "AND VINC.NU_INSCRICAO = EMP.NU_INSCRICAO) ")
                         + kOrdem);
}

bool TEmpresa::LocalizarPorNome(const QString &texto)
{
    CodigoMensagem.clear();
    QString filtro;
    // An empty text drops the filter and lists every employer. Otherwise the match is a
    // case-insensitive prefix of the corporate name.
    if (!EstaVazio(texto))
        filtro = QStringLiteral(" AND UPPER(EMP.NO_RAZAO_SOCIAL) STARTING WITH UPPER(%1)").arg(SqlTexto(texto));
    return AbrirConsulta(SqlSelect + SqlFrom + QStringLiteral("WHERE ") + kSomenteEmpresas + filtro + QLatin1Char(' ')
                         + kOrdem);
}

bool TEmpresa::LocalizarInscricao(const QString &texto)
{
    // Searches the rows already loaded, without a new query. Text that does not convert, or the
    // lack of a dataset, returns false at once, and the first match has its fields loaded.
    const auto procurada = ConverterInteiro64(texto);
    ResultSet *ds = ObterDataSet();
    if (!procurada || !ds)
        return false;
    for (int linha = 0; linha < ds->rowCount(); ++linha) {
        ds->moveTo(linha);
        if (ds->field(QStringLiteral("NU_INSCRICAO")).toInt64() == *procurada) {
            CarregarCampos();
            return true;
        }
    }
    return false;
}

bool TEmpresa::ListarComSaldo(int tipoInscricao, bool todos, const QString &ordem, qint64 pis, qint64 inscricao)
{
    CodigoMensagem.clear();
    // The caller's order text is appended to the SQL as it is, so it is refused unless OrdemSegura
    // accepts it.
    if (!OrdemSegura(ordem))  // a list of columns, never more SQL
        return false;
    QString sql = SqlSelect + QStringLiteral(", SUM(TRAB.VR_SALDO_RESCISORIO) AS SALDO_EMPRESA ") + SqlFrom
                  + QStringLiteral("LEFT JOIN SFGTBG10_CONTA_EMPREGADO_FGTS TRAB "
                                   "ON TRAB.NU_TIPO_INSO_EMPRA = EMP.NU_TIPO_INSO_EMPRA "
                                   "AND TRAB.NU_INSCRICAO = EMP.NU_INSCRICAO "
                                   "WHERE ")
                  + kSomenteEmpresas + QStringLiteral(" AND TRAB.NU_SITUACAO_CONTA_EMPREGADO <> 3 ");
    if (!todos) {
        if (tipoInscricao > 0)
            sql += QStringLiteral("AND EMP.NU_TIPO_INSO_EMPRA = %1 ").arg(tipoInscricao);
        if (inscricao > 0)
            sql += QStringLiteral("AND EMP.NU_INSCRICAO = %1 ").arg(inscricao);
        if (pis > 0)
            sql += QStringLiteral("AND TRAB.NU_PIS = %1 ").arg(pis);
    }
    // The grouping lists the employer columns so the sum comes per employer. HAVING drops groups
    // whose sum is negative or NULL.
    sql += QStringLiteral(
        "GROUP BY EMP.NU_TIPO_INSO_EMPRA, EMP.NU_INSCRICAO, EMP.NU_SIMPLES, EMP.SG_UF, EMP.NU_IBGE, EMP.NU_INSS, "
        "EMP.DE_LOGRADOURO, EMP.NO_BAIRRO, EMP.NU_CEP, EMP.NO_LOCALIDADE, EMP.NU_DDD, EMP.NU_TELEFONE, "
        "EMP.IC_ESTADO_EMPRESA, EMP.NO_CONTATO, EMP.CO_ENDERECO_VIRTUAL_CONTATO, EMP.NO_RAZAO_SOCIAL "
        "HAVING SUM(TRAB.VR_SALDO_RESCISORIO) >= 0 ");
    if (!EstaVazio(ordem))
        sql += QStringLiteral("ORDER BY ") + ordem;
    return AbrirConsulta(sql);
}

int TEmpresa::ContarVinculos(int tipoInscricao, int categoria, bool igual, const QString &inscricao)
{
    const auto numero = ConverterInteiro64(inscricao);
    // A non-numeric inscription counts as zero links without a query.
    if (!numero)
        return 0;
    const auto rs = Banco()->Abrir(QStringLiteral("SELECT COUNT(*) AS QUANTIDADE FROM SFGTBG04_VINCULO_EMPREGATICIO "
                                                  "WHERE NU_TIPO_INSO_EMPRA = %1 AND NU_INSCRICAO = %2 "
                                                  "AND NU_CATEGORIA %3 %4")
                                       .arg(tipoInscricao)
                                       .arg(*numero)
                                       .arg(igual ? QStringLiteral("=") : QStringLiteral("<>"))
                                       .arg(categoria));
    rs->first();
    return rs->field(QStringLiteral("QUANTIDADE")).toInt();
}

ValoresSql TEmpresa::ValoresEmpresa()
{
    // Employer-specific columns come first, followed by the establishment's own values.
    ValoresSql valores = {{QStringLiteral("NU_SIMPLES"), SqlInteiro(Simples)},
                          {QStringLiteral("NU_IBGE"), SqlNumeroOuNulo(Cnae)},
                          {QStringLiteral("NU_INSS"), SqlNumeroOuNulo(Fpas)}};
    valores << ValoresEstabelecimento();
    return valores;
}

bool TEmpresa::Incluir()
{
    CodigoMensagem.clear();
    return CapturarFalhaBanco(CodigoMensagem, [&] {
        const QString chave = CondicaoChave(QString());
        if (chave.isEmpty() || !ConverterInteiro64(Inscricao))
            throw ENegocio(QStringLiteral("Inscrição não numérica: ") + Inscricao);
        // With no stored row, a new one is inserted in state E. A row in state E or A already is
        // an employer and gives "0207". Any other state is promoted to A inside a transaction.
        const std::optional<QString> estado = EstadoGravado(chave);
        if (estado == QLatin1String("E") || estado == QLatin1String("A")) {
            CodigoMensagem = QStringLiteral("0207");
            return false;
        }
        if (!estado) {
            ValoresSql valores = {{QStringLiteral("NU_TIPO_INSO_EMPRA"), QString::number(TipoInscricao)},
                                  {QStringLiteral("NU_INSCRICAO"), SqlNumeroTexto(Inscricao)}};
            valores << ValoresEmpresa();
            valores << qMakePair(QStringLiteral("NO_CONTATO"), QStringLiteral("Null"))
                    << qMakePair(QStringLiteral("CO_ENDERECO_VIRTUAL_CONTATO"), SqlTexto(Email))
                    << qMakePair(QStringLiteral("IC_ESTADO_EMPRESA"), QStringLiteral("'E'"));
            Banco()->Executar(SqlInsert(QStringLiteral("SFGTBG02_EMPRESA"), valores));
            Estado = QStringLiteral("E");
            return true;
        }
        // The responsible party registered as an employer: one row in state "A".
        TransactionGuard transacao(*Banco());
        // When Alterar fails, Commit is never reached, so the state change is not committed.
        if (!Alterar())
            return false;
        Banco()->Executar(QStringLiteral("UPDATE SFGTBG02_EMPRESA SET IC_ESTADO_EMPRESA = 'A' WHERE IC_ESTADO_EMPRESA = 'R'"));
        transacao.Commit();
        Estado = QStringLiteral("A");
        return true;
    });
}

bool TEmpresa::Alterar()
{
    CodigoMensagem.clear();
    return CapturarFalhaBanco(CodigoMensagem, [&] {
        const QString chave = CondicaoChave(QString());
        if (chave.isEmpty())
            throw ENegocio(QStringLiteral("Inscrição não numérica: ") + Inscricao);
        Banco()->Executar(SqlUpdate(QStringLiteral("SFGTBG02_EMPRESA"), ValoresEmpresa(), chave));
        return true;
    });
}

bool TEmpresa::Excluir(const NotificacaoRaiz &aoAlterarRaiz)
{
    CodigoMensagem.clear();
    return RepassarFalhaBanco(CodigoMensagem, [&] {
        // The non-numeric check comes before the transaction, so nothing is opened for an invalid
        // inscription.
        const QString chave = CondicaoChave(QString());
        const auto inscricao = ConverterInteiro64(Inscricao);
        if (chave.isEmpty() || !inscricao)
            throw ENegocio(QStringLiteral("Inscrição não numérica: ") + Inscricao);
        TransactionGuard transacao(*Banco());
        const QString estado = EstadoGravado(chave).value_or(QString());

        // Only the employer fields of the worker's link are set, and Excluir(true) is called with
        // them before the employer row changes, inside the same transaction.
        TTrabalhador trabalhador(Banco());
        trabalhador.Vinculo().NU_TIPO_INSO_EMPRA = qint16(TipoInscricao);
        trabalhador.Vinculo().NU_INSCRICAO = *inscricao;
        trabalhador.Excluir(true);

        // An employer in state A goes back to R with its employer columns cleared; otherwise only
        // a row still in state E is deleted.
        if (estado == QLatin1String("A")) {
            Banco()->Executar(QStringLiteral("UPDATE SFGTBG02_EMPRESA SET IC_ESTADO_EMPRESA = 'R', NU_SIMPLES = NULL, "
                                             "NU_IBGE = NULL, NU_INSS = NULL WHERE IC_ESTADO_EMPRESA = 'A' AND ")
                              + chave);
        } else {
            Banco()->Executar(QStringLiteral("DELETE FROM SFGTBG02_EMPRESA WHERE ") + chave
                              + QStringLiteral(" AND IC_ESTADO_EMPRESA = 'E'"));
        }
        transacao.Commit();
        // The in-memory state and the callback change only after Commit, so they reflect what was
        // stored.
        if (estado == QLatin1String("A")) {
            Estado = QStringLiteral("R");
            if (aoAlterarRaiz)
                aoAlterarRaiz(TRaizArvore{TipoInscricao, *inscricao, QStringLiteral("R")});
        }
        return true;
    });
}

} // namespace tolv
