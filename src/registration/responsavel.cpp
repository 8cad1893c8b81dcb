/*
 * Keeps the declarant row of the employer table: it loads the row in state "R" or "A", validates
 * the contact name, inserts a first declarant and moves the role from one inscription to another.
 * Salvar runs every statement of a move inside one TransactionGuard, and it sets Estado and
 * notifies the caller only after Commit, so a throw before that leaves Estado untouched and sends
 * no notification. Written values are the establishment values plus the contact columns.
 * GravarAbertura and Salvar both point the open-movement table at the current type and
 * inscription.
 */
#include "responsavel.h"

#include "core/errors.h"
#include "core/codigos.h"
#include "core/formatos.h"
#include "core/sql_literais.h"
#include "core/transaction_guard.h"
#include "core/validadores.h"

namespace tolv {

namespace {
const QString kEmpresa = QStringLiteral("SFGTBG02_EMPRESA");

QString Chave(int tipoInscricao, qint64 inscricao)
{
    // The condition pairs type and inscription, so the same number under another type names a
    // different row.
    return QStringLiteral("NU_TIPO_INSO_EMPRA = %1 AND   NU_INSCRICAO       = %2").arg(tipoInscricao).arg(inscricao);
}
} // namespace

TResponsavel::TResponsavel(TDBUtils *banco) : TEstabelecimento(banco) { TResponsavel::Inicializar(); }

void TResponsavel::Inicializar() { TEstabelecimento::Inicializar(); }

void TResponsavel::CarregarCampos()
{
    TEstabelecimento::CarregarCampos();
    // Contact and e-mail are read on top of the establishment columns, which the base loader fills
    // first.
    Contato = Campo(QStringLiteral("NO_CONTATO")).toString();
    Email = Campo(QStringLiteral("CO_ENDERECO_VIRTUAL_CONTATO")).toString();
}

bool TResponsavel::ValidarContato()
{
    CodigoMensagem.clear();
    // A text that fails either the name test or the alphabetic test stops at "0097". The
    // repetition checks run on the trimmed text, so leading or trailing blanks do not count as
    // repeated blanks.
    if (!NomeValido(Contato) || !EhAlfabetico(Contato)) {
        CodigoMensagem = QStringLiteral("0097");
        return false;
    }
    const QString t = ApararBrancos(Contato);
    if (!SemRepeticaoLetraOuBranco(t, 3) || !SemEspacosDuplos(t))
        CodigoMensagem = QStringLiteral("0177");
    return CodigoMensagem.isEmpty();
}

bool TResponsavel::CarregarResponsavel()
{
    CodigoMensagem.clear();
    // A row in "R" (declarant only) or "A" (declarant and employer) qualifies; true means at least
    // one was found.
    if (!AbrirConsulta(SqlSelect + SqlFrom + QStringLiteral("WHERE EMP.IC_ESTADO_EMPRESA IN ('R', 'A')")))
        return false;
    return QuantidadeRegistros() > 0;
}

ValoresSql TResponsavel::ValoresResponsavel()
{
    ValoresSql valores = ValoresEstabelecimento();
    valores << qMakePair(QStringLiteral("NO_CONTATO"), SqlTextoSempre(Contato))
            << qMakePair(QStringLiteral("CO_ENDERECO_VIRTUAL_CONTATO"), SqlTextoSempre(Email));
    return valores;
}

bool TResponsavel::IncluirResponsavel()
{
    CodigoMensagem.clear();
    return CapturarFalhaBanco(CodigoMensagem, [&] {
        // Estado becomes "R" only after the INSERT returns, so a failed insert leaves the object's
        // state as it was.
        InserirResponsavel();
        Estado = QStringLiteral("R");
    });
}

void TResponsavel::InserirResponsavel()
{
    ValoresSql valores = {{QStringLiteral("NU_TIPO_INSO_EMPRA"), QString::number(TipoInscricao)},
                          {QStringLiteral("NU_INSCRICAO"), SqlNumeroTexto(Inscricao)}};
    valores << ValoresResponsavel();
    // The row is built as key columns, then establishment and contact values, then the state, so a
    // new row is always "R".
    valores << qMakePair(QStringLiteral("IC_ESTADO_EMPRESA"), QStringLiteral("'R'"));
    Banco()->Executar(SqlInsert(kEmpresa, valores));
}

void TResponsavel::MudarEstado(int tipoInscricao, qint64 inscricao, const QString &de, const QString &para)
{
    // The current state is part of the WHERE, so nothing changes when the row is not in `de`.
    // Salvar relies on this to promote only an "E" row to "A".
    Banco()->Executar(QStringLiteral("UPDATE  SFGTBG02_EMPRESA   SET IC_ESTADO_EMPRESA = %1 "
                                     "WHERE NU_TIPO_INSO_EMPRA = %2 "
                                     "AND   IC_ESTADO_EMPRESA  = %3 "
                                     "AND   NU_INSCRICAO       = %4")
                          .arg(SqlTexto(para))
                          .arg(tipoInscricao)
                          .arg(SqlTexto(de))
                          .arg(inscricao));
}

bool TResponsavel::Salvar(const TRaizArvore &atual, const NotificacaoRaiz &aoAlterarRaiz)
{
    CodigoMensagem.clear();
    return CapturarFalhaBanco(CodigoMensagem, [&] {
        const auto inscricao = ConverterInteiro64(Inscricao);
        // A non-numeric inscription throws before the transaction opens, so nothing is written.
        if (!inscricao)
            throw ENegocio(QStringLiteral("Inscrição não numérica: ") + Inscricao);
        const QString chave = Chave(TipoInscricao, *inscricao);
        TransactionGuard transacao(*Banco());

        const std::optional<QString> gravado = EstadoGravado(chave);
        const bool existe = gravado.has_value();
        const QString estadoAtual = gravado.value_or(QString());
        // An `atual` with an empty Tipo means no declarant was saved yet, and there is nothing to
        // release.
        const bool temAnterior = !atual.Tipo.isEmpty();
        // Type and inscription together identify a party: a CEI and a CNPJ with the
        // same number are two different ones.
        const bool mesmo = temAnterior && atual.TipoInscricao == TipoInscricao && atual.Inscricao == *inscricao;

        // Sets type and inscription on every row of the open-movement table, with no key filter.
        const auto apontarAbertura = [&] {
            Banco()->Executar(QStringLiteral("UPDATE SFGTBG01_ABERTURA_RECOLHIMENTO SET NU_TIPO_INSO_EMPRA = %1, "
                                             "NU_INSCRICAO = %2")
                                  .arg(TipoInscricao)
                                  .arg(*inscricao));
        };
        // A previous declarant that was only a declarant ("R") is deleted. Otherwise its row stays
        // as a plain employer by moving from its state to "E". A re-save of the same party
        // releases nothing.
        const auto liberarAnterior = [&] {
            if (!temAnterior || mesmo)
                return;
            if (atual.Tipo == QLatin1String("R"))
                Banco()->Executar(QStringLiteral("DELETE FROM SFGTBG02_EMPRESA WHERE ")
                                  + Chave(atual.TipoInscricao, atual.Inscricao)
                                  + QStringLiteral(" AND IC_ESTADO_EMPRESA = 'R'"));
            else
                MudarEstado(atual.TipoInscricao, atual.Inscricao, atual.Tipo, QStringLiteral("E"));
        };

        QString novoEstado = estadoAtual;
        // For example, take a root of "R" 1/111 and a save of 2/222 that has no row. Then 2/222 is
        // inserted as "R", the open movement points at it, 1/111 is deleted and the new root is
        // 2/222 "R". If 2/222 already existed as "E", it is promoted to "A" and its columns are
        // updated instead.
        if (!existe) {
            InserirResponsavel();
            apontarAbertura();
            liberarAnterior();
            novoEstado = QStringLiteral("R");
        } else {
            if (!mesmo) {
                apontarAbertura();
                liberarAnterior();
                // Only an "E" row matches, so an existing "R" or "A" keeps its state; novoEstado
                // follows the same rule.
                MudarEstado(TipoInscricao, *inscricao, QStringLiteral("E"), QStringLiteral("A"));
                if (estadoAtual == QLatin1String("E"))
                    novoEstado = QStringLiteral("A");
            }
            // Runs for the same party too, so a plain re-save still refreshes the contact and
            // establishment columns.
            Banco()->Executar(SqlUpdate(kEmpresa, ValoresResponsavel(), chave));
        }
        transacao.Commit();
        Estado = novoEstado;
        // The callback fires only when the party changed, not when the same party is saved again.
        if (aoAlterarRaiz && !mesmo)
            aoAlterarRaiz(TRaizArvore{TipoInscricao, *inscricao, novoEstado});
        return true;
    });
}

bool TResponsavel::GravarAbertura()
{
    CodigoMensagem.clear();
    return CapturarFalhaBanco(CodigoMensagem, [&] {
        const QString inscricao = SqlNumeroTexto(Inscricao);
        const QString data = SqlData(DataPagamentoAbertura, true);
        // An empty table gets a new row. Otherwise every existing row is overwritten with the
        // date, type and inscription.
        if (!ExisteLinha(*Banco(), QStringLiteral("SELECT DT_PAGAMENTO FROM SFGTBG01_ABERTURA_RECOLHIMENTO")))
            Banco()->Executar(QStringLiteral("INSERT INTO SFGTBG01_ABERTURA_RECOLHIMENTO (NU_TIPO_INSO_EMPRA, "
                                             "NU_INSCRICAO, DT_PAGAMENTO) VALUES (%1, %2, %3)")
                                  .arg(QString::number(TipoInscricao), inscricao, data));
        else
            Banco()->Executar(QStringLiteral("UPDATE SFGTBG01_ABERTURA_RECOLHIMENTO SET DT_PAGAMENTO = %1, "
                                             "NU_TIPO_INSO_EMPRA = %2, NU_INSCRICAO = %3")
                                  .arg(data, QString::number(TipoInscricao), inscricao));
        return true;
    });
}

} // namespace tolv
