/*
 * Reads and writes the pending registration changes of SFGTBG05_ALTERACAO_CADASTRAL, and settles a
 * pending name change against SFGTBG03_EMPREGADO. Fields are held as text and turned into SQL
 * literals by numero, SqlTexto and the date helpers. Inicializar sets the SELECT and FROM text and
 * clears the fields, and CarregarCampos fills them from the current row. Incluir, Alterar and
 * Excluir turn a failed statement into false, while the query methods let errors through.
 */
#include "alteracao_cadastral.h"

#include "core/chave_vinculo.h"
#include "core/errors.h"
#include "core/formatos.h"
#include "core/sql_literais.h"
#include "trabalhador.h"

namespace tolv {

namespace {

// A number held as text, for SQL: NULL when blank, the value when digits; anything
// else is refused (nothing unquoted and non-numeric ever reaches a statement).
QString numero(const QString &texto)
{
    // Text made only of spaces counts as blank. Any other text is trimmed and passed to
    // SqlNumeroTexto.
    if (texto.trimmed().isEmpty())
        return QStringLiteral("NULL");
    return SqlNumeroTexto(texto.trimmed());
}


} // namespace

// The qualified call runs this class's Inicializar, even if a derived class overrides it.
TAlteracaoCadastral::TAlteracaoCadastral(TDBUtils *banco) : TNegocio(banco) { TAlteracaoCadastral::Inicializar(); }

TAlteracaoCadastral::~TAlteracaoCadastral() = default;

void TAlteracaoCadastral::Inicializar()
{
    TNegocio::Inicializar();
    SqlSelect = QStringLiteral(
        "SELECT ALTCAD.IC_CONFIRMACAO, ALTCAD.NU_PIS, ALTCAD.DE_CONTEUDO_ANTERIOR, ALTCAD.NU_INSCRICAO, "
        "ALTCAD.NU_TIPO_ALTERACAO, ALTCAD.NU_CATEGORIA, ALTCAD.NU_TIPO_INSO_EMPRA, ALTCAD.DT_ADMISSAO_VINCULO, "
        "ALTCAD.NU_EMPREGADO_ORBEL_ALT_CDSTL, ALTCAD.NU_EMPRESA_ORBEL_ALT_CADASTRAL ");
    SqlFrom = QStringLiteral("FROM SFGTBG05_ALTERACAO_CADASTRAL ALTCAD ");
    // Limpar runs last, so a new object starts with empty fields and no worker loaded.
    Limpar();
}

void TAlteracaoCadastral::Limpar()
{
    IC_CONFIRMACAO.clear();
    NU_PIS.clear();
    DE_CONTEUDO_ANTERIOR.clear();
    NU_INSCRICAO.clear();
    NU_TIPO_ALTERACAO.clear();
    NU_CATEGORIA.clear();
    NU_TIPO_INSO_EMPRA.clear();
    DT_ADMISSAO_VINCULO = DataNula;
    NU_EMPREGADO_ORBEL_ALT_CDSTL.clear();
    NU_EMPRESA_ORBEL_ALT_CADASTRAL.clear();
    // With the worker reset, the next Trabalhador call creates it again for the current NU_PIS.
    m_trabalhador.reset();
}

void TAlteracaoCadastral::CarregarCampos()
{
    TNegocio::CarregarCampos();
    IC_CONFIRMACAO = Campo(QStringLiteral("IC_CONFIRMACAO")).toString();
    NU_PIS = Campo(QStringLiteral("NU_PIS")).toString();
    DE_CONTEUDO_ANTERIOR = Campo(QStringLiteral("DE_CONTEUDO_ANTERIOR")).toString();
    NU_INSCRICAO = Campo(QStringLiteral("NU_INSCRICAO")).toString();
    NU_TIPO_ALTERACAO = Campo(QStringLiteral("NU_TIPO_ALTERACAO")).toString();
    NU_CATEGORIA = Campo(QStringLiteral("NU_CATEGORIA")).toString();
    NU_TIPO_INSO_EMPRA = Campo(QStringLiteral("NU_TIPO_INSO_EMPRA")).toString();
    DT_ADMISSAO_VINCULO = Campo(QStringLiteral("DT_ADMISSAO_VINCULO")).toDate();
    NU_EMPREGADO_ORBEL_ALT_CDSTL = Campo(QStringLiteral("NU_EMPREGADO_ORBEL_ALT_CDSTL")).toString();
    NU_EMPRESA_ORBEL_ALT_CADASTRAL = Campo(QStringLiteral("NU_EMPRESA_ORBEL_ALT_CADASTRAL")).toString();
}

TTrabalhador &TAlteracaoCadastral::Trabalhador()
{
    // The worker is created once, and its PIS lookup happens only at creation and only when
    // CarregaRelacionados is set. Changing NU_PIS afterwards does not reload it until Limpar runs.
    if (!m_trabalhador) {
        m_trabalhador = std::make_unique<TTrabalhador>(Banco());
        if (CarregaRelacionados)
            m_trabalhador->LocalizarPorPis(NU_PIS);
    }
    return *m_trabalhador;
}

bool TAlteracaoCadastral::Incluir()
{
    // Joined, never substituted twice: the bank's name may hold "%1".
    try {
        // A blank account number is stored as 0 rather than NULL, unlike the other numeric fields.
        const QString conta = NU_EMPREGADO_ORBEL_ALT_CDSTL.trimmed().isEmpty() ? QStringLiteral("0")
                                                                               : numero(NU_EMPREGADO_ORBEL_ALT_CDSTL);
        // The values follow the column order of the INSERT below.
        const QStringList valores = {numero(NU_TIPO_INSO_EMPRA), numero(NU_INSCRICAO), numero(NU_PIS),
                                     numero(NU_CATEGORIA), SqlDataColuna(DT_ADMISSAO_VINCULO),
                                     numero(NU_TIPO_ALTERACAO), SqlTexto(DE_CONTEUDO_ANTERIOR),
                                     SqlTexto(IC_CONFIRMACAO), numero(NU_EMPRESA_ORBEL_ALT_CADASTRAL), conta};
        Banco()->Executar(QStringLiteral("INSERT INTO SFGTBG05_ALTERACAO_CADASTRAL (NU_TIPO_INSO_EMPRA, NU_INSCRICAO, "
                                         "NU_PIS, NU_CATEGORIA, DT_ADMISSAO_VINCULO, NU_TIPO_ALTERACAO, "
                                         "DE_CONTEUDO_ANTERIOR, IC_CONFIRMACAO, NU_EMPRESA_ORBEL_ALT_CADASTRAL, "
                                         "NU_EMPREGADO_ORBEL_ALT_CDSTL) VALUES (")
                          + valores.join(QStringLiteral(", ")) + QLatin1Char(')'));
        return true;
    } catch (const std::exception &) {
        // Any std::exception from the statement becomes false, so callers must check the result to
        // notice a failed write.
        return false;
    }
}

bool TAlteracaoCadastral::Alterar()
{
    try {
        // Every key field is part of the WHERE clause. A blank one gives "= NULL", which in SQL
        // matches no row.
        Banco()->Executar(QStringLiteral("UPDATE SFGTBG05_ALTERACAO_CADASTRAL SET DE_CONTEUDO_ANTERIOR = ")
                          + SqlTexto(DE_CONTEUDO_ANTERIOR) + QStringLiteral(", IC_CONFIRMACAO = ") + SqlTexto(IC_CONFIRMACAO)
                          + QStringLiteral(", NU_EMPRESA_ORBEL_ALT_CADASTRAL = ") + numero(NU_EMPRESA_ORBEL_ALT_CADASTRAL)
                          + QStringLiteral(", NU_EMPREGADO_ORBEL_ALT_CDSTL = ") + numero(NU_EMPREGADO_ORBEL_ALT_CDSTL)
                          + QStringLiteral(" WHERE NU_TIPO_INSO_EMPRA = ") + numero(NU_TIPO_INSO_EMPRA)
                          + QStringLiteral(" AND NU_INSCRICAO = ") + numero(NU_INSCRICAO)
                          + QStringLiteral(" AND NU_PIS = ") + numero(NU_PIS)
                          + QStringLiteral(" AND NU_CATEGORIA = ") + numero(NU_CATEGORIA)
                          + QStringLiteral(" AND DT_ADMISSAO_VINCULO = ") + SqlDataColuna(DT_ADMISSAO_VINCULO)
                          + QStringLiteral(" AND NU_TIPO_ALTERACAO = ") + numero(NU_TIPO_ALTERACAO)
                          + QStringLiteral(" AND NU_EMPREGADO_ORBEL_ALT_CDSTL = ") + numero(NU_EMPREGADO_ORBEL_ALT_CDSTL));
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

bool TAlteracaoCadastral::Excluir(bool todas)
{
    try {
        // With `todas`, every pending change in the table is removed.
        QString sql = QStringLiteral("DELETE FROM SFGTBG05_ALTERACAO_CADASTRAL");
        if (!todas) {
            // The employer always filters. PIS, category, admission (when its serial is positive)
            // and change type narrow the delete only when set. For example, a record holding only
            // the employer removes all of that employer's changes.
            sql += QStringLiteral(" WHERE NU_TIPO_INSO_EMPRA = %1 AND NU_INSCRICAO = %2")
                       .arg(numero(NU_TIPO_INSO_EMPRA), numero(NU_INSCRICAO));
            if (!NU_PIS.trimmed().isEmpty())
                sql += QStringLiteral(" AND NU_PIS = ") + numero(NU_PIS);
            if (!NU_CATEGORIA.trimmed().isEmpty())
                sql += QStringLiteral(" AND NU_CATEGORIA = ") + numero(NU_CATEGORIA);
            if (DT_ADMISSAO_VINCULO.serial() > 0)
                sql += QStringLiteral(" AND DT_ADMISSAO_VINCULO = ") + SqlData(DT_ADMISSAO_VINCULO);
            if (!NU_TIPO_ALTERACAO.trimmed().isEmpty())
                sql += QStringLiteral(" AND NU_TIPO_ALTERACAO = ") + numero(NU_TIPO_ALTERACAO);
        }
        Banco()->Executar(sql);
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

bool TAlteracaoCadastral::ExisteAlteracaoNome()
{
    // Looks for one row of change type 406 for the link's full key. The account number narrows the
    // search only when set.
    QString sql = QStringLiteral("SELECT FIRST 1 1 FROM SFGTBG05_ALTERACAO_CADASTRAL WHERE NU_TIPO_INSO_EMPRA = %1 "
                                 "AND NU_INSCRICAO = %2 AND NU_PIS = %3 AND NU_CATEGORIA = %4 AND DT_ADMISSAO_VINCULO = %5 "
                                 "AND NU_TIPO_ALTERACAO = 406")
                      .arg(numero(NU_TIPO_INSO_EMPRA), numero(NU_INSCRICAO), numero(NU_PIS), numero(NU_CATEGORIA),
                           SqlDataColuna(DT_ADMISSAO_VINCULO));
    if (!NU_EMPREGADO_ORBEL_ALT_CDSTL.trimmed().isEmpty())
        sql += QStringLiteral(" AND NU_EMPREGADO_ORBEL_ALT_CDSTL = ") + numero(NU_EMPREGADO_ORBEL_ALT_CDSTL);
    return Banco()->Abrir(sql)->rowCount() > 0;
}

bool TAlteracaoCadastral::NomeIgualAoCadastrado(const QString &nome, const QString &pis)
{
    // A PIS that ConverterInteiro64 cannot read skips the query, so `nome` is compared with an
    // empty name.
    const auto p = ConverterInteiro64(pis.trimmed());
    QString registrado;
    if (p) {
        const auto rs = Banco()->Abrir(QStringLiteral("SELECT NO_EMPREGADO FROM SFGTBG03_EMPREGADO WHERE NU_PIS = %1").arg(*p));
        if (rs->rowCount() > 0)
            registrado = rs->field(0).toString();
    }
    // Case is ignored through upper-casing, but surrounding blanks are not trimmed.
    return nome.toUpper() == registrado.toUpper();
}

void TAlteracaoCadastral::ResolverAlteracaoNome(int tipoInscricao, int categoria, QChar escolha, const QString &nome,
                                                Date admissao, qint64 pis, qint64 inscricao)
{
    // `f` is the link's key condition, used by every statement below.
    const QString f = ChaveVinculo{tipoInscricao, inscricao, pis, categoria, admissao}.Condicao();
    // On 'N', the new name becomes the worker's registered name, and every pending change of the
    // link is deleted.
    if (escolha == QLatin1Char('N')) {
        Banco()->Executar(QStringLiteral("UPDATE SFGTBG03_EMPREGADO SET NO_EMPREGADO = ") + SqlTexto(nome)
                          + QStringLiteral(" WHERE NU_PIS = ") + QString::number(pis));
        Banco()->Executar(QStringLiteral("DELETE FROM SFGTBG05_ALTERACAO_CADASTRAL WHERE ") + f);
        return;
    }
    // Otherwise the lowest account number under the link that carries this name is found, or 0
    // when there is none.
    const auto conta = Banco()->Abrir(QStringLiteral("SELECT FIRST 1 NU_EMPREGADO_ORBEL FROM SFGTBG10_CONTA_EMPREGADO_FGTS "
                                                     "WHERE ")
                                      + f + QStringLiteral(" AND NO_EMPREGADO = ") + SqlTexto(nome)
                                      + QStringLiteral(" ORDER BY NU_EMPREGADO_ORBEL"));
    const qint64 a = conta->rowCount() > 0 ? conta->field(0).toInt64() : 0;
    // That account's changes are confirmed with 'S', and then the link's rows still marked 'N' are
    // deleted. For example, with accounts 5 and 7 both 'N' and the name on 5, row 5 becomes 'S'
    // and row 7 is removed.
    Banco()->Executar(QStringLiteral("UPDATE SFGTBG05_ALTERACAO_CADASTRAL SET IC_CONFIRMACAO = 'S' WHERE ") + f
                      + QStringLiteral(" AND NU_EMPREGADO_ORBEL_ALT_CDSTL = ") + QString::number(a));
    Banco()->Executar(QStringLiteral("DELETE FROM SFGTBG05_ALTERACAO_CADASTRAL WHERE ") + f
                      + QStringLiteral(" AND IC_CONFIRMACAO = 'N'"));
}

} // namespace tolv
