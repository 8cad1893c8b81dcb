/*
 * Deletes an employer in two steps. Check counts the employer's links to choose which warning to
 * ask. Execute runs TEmpresa::Excluir in one transaction and turns any exception into a failed
 * result that carries a message code.
 */
#include "operacao_exclusao_empresa.h"

#include "empresa.h"

#include "core/codigos.h"
#include "core/formatos.h"
#include "core/mensagem.h"
#include "core/sql_literais.h"
#include "core/transaction_guard.h"

namespace tolv {

namespace {

// Counts the employer's links by inscription type and number. `condicao` is appended raw after the
// WHERE clause, so it must begin with " AND". An inscription that does not convert to an integer
// is searched as 0.
qint64 ContarVinculos(TEmpresa &e, const QString &condicao)
{
    const auto rs = e.Banco()->Abrir(QStringLiteral("SELECT COUNT(*) FROM SFGTBG04_VINCULO_EMPREGATICIO "
                                                    "WHERE NU_TIPO_INSO_EMPRA = %1 AND NU_INSCRICAO = %2")
                                         .arg(SqlInteiro(e.TipoInscricao),
                                              SqlInteiro64(ConverterInteiro64(e.Inscricao).value_or(0)))
                                     + condicao);
    // COUNT(*) yields exactly one row, so first() lands on it.
    rs->first();
    return rs->field(0).toInt64();
}

} // namespace

std::optional<ResultadoExclusaoEmpresa> OperacaoExclusaoEmpresa::Check(std::vector<Question> &questions)
{
    QString pergunta = QStringLiteral("0036");
    // Checked from the strongest warning down: links in states 2 or 3 pick "0446" before any link
    // picks "0002". The second count runs only when the first finds none.
    if (ContarVinculos(m_empresa, QStringLiteral(" AND IC_ESTADO_MOVIMENTO IN (2, 3)")) > 0)
        pergunta = QStringLiteral("0446");
    else if (ContarVinculos(m_empresa, QString()) > 0)
        pergunta = QStringLiteral("0002");
    // The code carries the screen's prefix, and the default answer is No.
    questions.push_back({CodigoComPrefixo(m_prefixo, pergunta), {}, Botao::Nao, {Botao::Nao}});
    return std::nullopt;
}

ResultadoExclusaoEmpresa OperacaoExclusaoEmpresa::Execute(const Answers &, ContextoTarefa *)
{
    ResultadoExclusaoEmpresa r;
    try {
        TransactionGuard transacao(*m_empresa.Banco());
        // NovaRaiz is filled through Excluir's callback and can be set even when the deletion
        // fails, hence the reset below.
        r.Excluida = m_empresa.Excluir([&r](const TRaizArvore &raiz) { r.NovaRaiz = raiz; });
        if (r.Excluida)
            transacao.Commit();
    } catch (const std::exception &) {
        r.Excluida = false;
    }
    if (!r.Excluida) {
        r.NovaRaiz.reset();
        // Excluir's own rule code when it set one; otherwise the database-error code, which also
        // covers an exception that left no code.
        r.Codigo = m_empresa.CodigoMensagem.isEmpty() ? codigos::ErroBanco : m_empresa.CodigoMensagem;
    }
    return r;
}

} // namespace tolv
