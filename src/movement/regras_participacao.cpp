// The participation rules of the tree: whether a link may take part in the open
// movement, how a refusal is reported, and the questions asked before marking.

#include "arvore.h"

#include "core/configuracao.h"
#include "core/errors.h"
#include "core/formatos.h"
#include "core/inconsistencia.h"
#include "registration/conta_saldo_trabalhador.h"
#include "registration/empresa.h"
#include "registration/regras_cadastro.h"
#include "registration/rescisao.h"
#include "registration/responsavel.h"
#include "registration/trabalhador.h"
#include "registration/vinculo.h"

namespace tolv {

namespace {

// Older balance files than this (in whole days before or after the pay date)
// no longer describe the account.
constexpr int kDiasValidadeSaldo = 15;
// How far past the pay date a termination may lie.
constexpr int kDiasMovimentacao = 30;

// The movement code is passed through Aparar and upper-cased before the compare, so a lower-case
// "i3" also matches.
bool MovimentoI3(const TVinculo &v) { return Aparar(v.CO_MOVIMENTACAO).toUpper() == QLatin1String("I3"); }

// The bank's balance is compared only when the employer informed the balance
// itself (or nothing) and no agreement value or I3 movement changes the base.
bool ComparaSaldoDoBanco(TVinculo &vinculo)
{
    // A blank origin counts as "N". For example, origin "" with no positive agreement value and
    // movement "I2" compares, while origin "C" with a positive VR_DISSIDIO does not.
    TRescisao &rescisao = vinculo.Rescisao();
    QString origem = Aparar(rescisao.IC_ORIGEM_SALDO_RESCISORIO).toUpper();
    if (origem.isEmpty())
        origem = QStringLiteral("N");
    return !(rescisao.VR_DISSIDIO > Money()) && !MovimentoI3(vinculo)
        && (origem == QLatin1String("C") || origem == QLatin1String("N"));
}

// The informed balance differs from the sum of the bank's lines, when the bank
// reported a positive balance of a PIS in situation 2.
bool SaldoDiverge(TVinculo &vinculo)
{
    // Related records are not loaded, and only this link's balance lines are read. SomarSaldos
    // runs only when a situation 2 balance exists, since the && stops first otherwise.
    TContaSaldoTrabalhador conta(vinculo.Banco());
    conta.CarregaRelacionados = false;
    conta.DefinirChave(vinculo.Chave());
    return conta.ExisteSaldoSituacaoPis2() && vinculo.Rescisao().VR_SALDO_RESCISORIO != conta.SomarSaldos();
}

} // namespace

// Makes the tree entry of `vinculo` follow its recorded validation flag and movement state. A link
// with no tree position is ignored.
void TArvore::sincronizarValidacao(const TVinculo &vinculo, int estadoAntes)
{
    const int p = posicaoVinculo(vinculo.Chave());
    if (p < 0)
        return;
    TRecArvore &e = m_entradas[size_t(p)];
    if (e.Inconsistente != vinculo.IC_VALIDACAO_VINCULO) {
        e.Inconsistente = vinculo.IC_VALIDACAO_VINCULO;
        notificarAlterada(p, MudouEstado);
    }
    // an inconsistent link leaves the movement in the database: the tree follows
    if (estadoAntes == 1 && vinculo.IC_ESTADO_MOVIMENTO == 0 && e.Estado == 1) {
        definirEstadoVinculo(p, 0);
        // Once the link has left state 1, its employer's state is set again from
        // EstadoEmpresaBase. A link without an employer position changes only itself.
        const int pe = PosicaoEmpresa(e.Id);
        if (pe >= 0)
            definirEstadoEmpresa(pe, EstadoEmpresaBase(e.TipoInscricao, e.Inscricao));
    }
}

bool TArvore::ValidarParticipacao(ModoValidacao modo, TVinculo &vinculo, OperacaoParticipacao operacao,
                                  TResponsavel *responsavel)
{
    // No precomputed balances are passed, so the balance rules read this link's lines from the
    // database.
    return validarParticipacao(modo, vinculo, operacao, responsavel, nullptr);
}

// The rules run in a fixed order. Interactively, the first failure returns false with its code in
// CodigoMensagem. In batch, every failing rule is logged and CodigoMensagem keeps the last one.
// The validation and pay-date failures stop even a batch, because the later rules need them.
bool TArvore::validarParticipacao(ModoValidacao modo, TVinculo &vinculo, OperacaoParticipacao operacao,
                                  TResponsavel *responsavel, const SaldosParticipacao *saldos)
{
    CodigoMensagem.clear();
    bool permitido = true;
    const bool lote = modo == ModoValidacao::Lote;
    // Reports one failed rule; true when the checks stop here.
    const auto falha = [&](const QString &codigo) {
        CodigoMensagem = codigo;
        permitido = false;
        RegistrarViolacao(modo, &vinculo, responsavel);
        // This returns true only outside batch, so each `&& falha(...)` test returns early
        // interactively and goes on to the next rule in batch.
        return !lote;
    };

    // A flagged link is revalidated and the result written first. estadoAntes is read before
    // GravarValidacao, so that sincronizarValidacao can see a link that dropped out of state 1.
    if (vinculo.IC_VALIDACAO_VINCULO) {
        const int estadoAntes = vinculo.IC_ESTADO_MOVIMENTO;
        const QString codigo = vinculo.ValidarVinculoAtual();
        vinculo.GravarValidacao(false, !codigo.isEmpty());
        sincronizarValidacao(vinculo, estadoAntes);
        if (!codigo.isEmpty()) {
            falha(codigo);
            return false;
        }
    }

    const Date pagamento = ConfiguracaoGlobal().DataPagamento;
    // Without a real, positive pay date there is no open movement ("0062"), and no rule below can
    // be checked.
    if (!pagamento.isRealDate() || pagamento.serial() <= 0) {
        falha(QStringLiteral("0062"));
        return false;
    }

    if (existeAlteracao(vinculo.Chave()) && falha(QStringLiteral("0139")))
        return false;

    TRescisao &rescisao = vinculo.Rescisao();
    if (!rescisao.ValidarValoresInformados() && falha(rescisao.CodigoMensagem))
        return false;

    if (Antes(pagamento, vinculo.DT_ADMISSAO_VINCULO) && falha(QStringLiteral("0141")))
        return false;

    // Divergence is compared only for the employer and responsible-party actions, and only for
    // links still in state 0.
    if (ComparaSaldoDoBanco(vinculo)) {
        const bool emMassa = operacao == OperacaoParticipacao::ParticiparResponsavel
                          || operacao == OperacaoParticipacao::ParticiparEmpresa;
        const bool comparaDivergencia = emMassa && vinculo.IC_ESTADO_MOVIMENTO == 0;
        // With `saldos` given, the caller has already gathered the balance facts and no query runs
        // for this link. Otherwise they are read here.
        if (saldos) {
            // A file recorded more than 15 days away from the pay date is refused. For example, a
            // pay date of the 20th and a file of the 1st give 19 days, which is more than 15, so
            // the code is "0142".
            if (saldos->TemLinha && qAbs(pagamento - saldos->Gravacao) > kDiasValidadeSaldo
                && falha(QStringLiteral("0142")))
                return false;
            if (comparaDivergencia && saldos->SituacaoPis2 && vinculo.Rescisao().VR_SALDO_RESCISORIO != saldos->Soma
                && falha(QStringLiteral("0454")))
                return false;
        } else {
            TContaSaldoTrabalhador conta(Banco());
            conta.CarregaRelacionados = false;
            conta.DefinirChave(vinculo.Chave());
            // Lines in situations 0 to 3 are listed. When there are none, the age rule is skipped.
            if (conta.ListarSaldosVinculo({0, 1, 2, 3}) && conta.QuantidadeRegistros() > 0
                && qAbs(pagamento - conta.DT_GRAVACAO_ARQUIVO) > kDiasValidadeSaldo && falha(QStringLiteral("0142")))
                return false;
            if (comparaDivergencia && SaldoDiverge(vinculo) && falha(QStringLiteral("0454")))
                return false;
        }
    }

    // This follows kDiasMovimentacao. A movement date lying more than 30 days past the pay date is
    // refused with "0223".
    if (Antes(pagamento + kDiasMovimentacao, vinculo.DT_MOVIMENTACAO_VINCULO) && falha(QStringLiteral("0223")))
        return false;

    if (rescisao.DissidioInformado() && rescisao.DT_DISSIDIO > pagamento && falha(QStringLiteral("0420")))
        return false;

    // In batch this is false when any rule above failed.
    return permitido;
}

// A null link raises ENegocio in every mode. Interactive calls then return without logging.
void TArvore::RegistrarViolacao(ModoValidacao modo, TVinculo *vinculo, TResponsavel *responsavel)
{
    if (!vinculo)
        throw ENegocio(QStringLiteral("Classe não instanciada ou não é uma classe do tipo TVinculo."));
    // Interactive refusals travel back as CodigoMensagem; the front end shows them.
    if (modo != ModoValidacao::Lote)
        return;
    const Date admissao = vinculo->DT_ADMISSAO_VINCULO;
    // An unset or unreal admission date goes to the log as empty text.
    const QString textoAdmissao = admissao.isRealDate() && admissao.serial() > 0
                                      ? FormatarData(QStringLiteral("ddmmyyyy"), admissao)
                                      : QString();
    // The refusal goes to m_logLote when a batch log is open. Otherwise it goes to a log made for
    // this call alone and released on return.
    std::unique_ptr<TInconsistencia> proprio;
    if (!m_logLote)
        proprio = std::make_unique<TInconsistencia>(Banco());
    TInconsistencia &log = m_logLote ? *m_logLote : *proprio;
    // a refusal that is not in the log would pass unnoticed: the run stops
    if (!log.IncluirFechamento(CodigoMensagem,
                               responsavel ? QString::number(responsavel->TipoInscricao) : QString(),
                               vinculo->Trabalhador().NO_EMPREGADO, textoAdmissao,
                               QString::number(vinculo->NU_CATEGORIA),
                               CompletarZeros(QString::number(vinculo->NU_PIS), 11), vinculo->Empresa().RazaoSocial,
                               CompletarZeros(QString::number(vinculo->NU_INSCRICAO), 14),
                               QString::number(vinculo->NU_TIPO_INSO_EMPRA),
                               responsavel ? responsavel->RazaoSocial : QString(),
                               responsavel ? responsavel->Inscricao : QString()))
        throw ENegocio(QStringLiteral("Falha ao registrar a inconsistência de fechamento %1 (código %2).")
                           .arg(CodigoMensagem, log.CodigoMensagem));
}

// Returns the first alert code that applies to the scope. It returns an empty string when none
// applies or when `no` is not in the tree.
QString TArvore::VerificarAlertas(IdEntrada no, EscopoAlerta escopo)
{
    const int p = Posicao(no);
    if (p < 0)
        return {};
    switch (escopo) {
    case EscopoAlerta::Todos:
        // Index 0 is skipped and closed entries (state 2 or 3) are passed over. The first 'E'
        // employer or link whose account is in situation 3 gives "0416".
        for (int j = 1; j < Quantidade(); ++j) {
            const TRecArvore &e = m_entradas[size_t(j)];
            if (e.Estado == 2 || e.Estado == 3)
                continue;
            if (((e.EhEmpresa() && e.Tipo == 'E') || e.EhVinculo()) && e.SituacaoConta == 3)
                return QStringLiteral("0416");
        }
        return {};

    case EscopoAlerta::Empresa: {
        const int pe = PosicaoEmpresa(no);
        if (pe < 0)
            return {};
        const TRecArvore &empresa = m_entradas[size_t(pe)];
        // An employer in situation 3 alerts at once. Any other non-zero situation gives no alert,
        // and its links are not looked at.
        if (empresa.SituacaoConta == 3)
            return QStringLiteral("0415");
        if (empresa.SituacaoConta != 0)
            return {};
        // The employer's links are scanned up to fimBloco. The first closed link ends the scan
        // with no alert, even when a later link would give "0417".
        for (int j = pe + 1, fim = fimBloco(pe); j < fim; ++j) {
            const TRecArvore &e = m_entradas[size_t(j)];
            if (!e.EhVinculo())
                continue;
            if (e.Estado == 2 || e.Estado == 3)
                return {};
            if (e.SituacaoConta == 3)
                return QStringLiteral("0417");
        }
        return {};
    }

    case EscopoAlerta::Trabalhador: {
        const TRecArvore e = m_entradas[size_t(p)];
        if (!e.EhVinculo())
            return {};
        if (e.SituacaoConta == 3)
            return QStringLiteral("0418");
        // The link is loaded by the entry's key, and a link not found gives no alert. Unlike the
        // batch rule, "0435" does not require state 0.
        TVinculo vinculo(Banco());
        if (!vinculo.Localizar(e.TipoInscricao, e.Categoria, e.Admissao, e.Pis, e.Inscricao))
            return {};
        if (ComparaSaldoDoBanco(vinculo) && SaldoDiverge(vinculo))
            return QStringLiteral("0435");
        return {};
    }
    }
    return {};
}

} // namespace tolv
