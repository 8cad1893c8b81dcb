/*
 * Runs the pre-closing checks and the closing job itself, each taking the communication module
 * from ModuloEfetivo. VerificarFechamento stops at the first problem: a failed certificate check,
 * no participants, or any link the re-check unmarks. It only reports Pronto when all of these
 * pass. ExecutarFechamento builds the file with GeracaoRescisorio inside a TransactionGuard and
 * sends it with EnvioArquivo. Its registrar callback records the answer, closes the links, drops
 * the opening row and commits, all in that transaction. Cancel, refusal and exceptions remove the
 * generated files; an accepted but unrecorded send keeps the .TLV.
 */
#include "fechamento.h"
#include "transacao_arvore.h"

#include "geracao_rescisorio.h"

#include "calculation/datas_indices.h"
#include "core/configuracao.h"
#include "core/errors.h"
#include "core/formatos.h"
#include "core/program_directory.h"
#include "core/tipo_arquivo.h"
#include "core/transaction_guard.h"
#include "registration/responsavel.h"
#include "registration/vinculo.h"
#include "transmission/bankmodule/modulo_comunicacao.h"
#include "transmission/bankmodule/regras_modulo.h"
#include "transmission/protocolo.h"

namespace tolv {

namespace {

// The module to use: the caller's, else the one VESK.ini selects.
banco::ModuloComunicacao &ModuloEfetivo(banco::ModuloComunicacao *modulo, std::unique_ptr<banco::ModuloComunicacao> &proprio)
{
    // A caller's module is used as is; otherwise a new one is built and owned by `proprio`, so the
    // returned reference lives only as long as the caller's unique_ptr.
    if (modulo)
        return *modulo;
    proprio = banco::CriarModuloComunicacao(ConfiguracaoGlobal(), ProgramDirectory::root());
    return *proprio;
}

bool LogTemLinhas(TDBUtils &banco)
{
    // Counts the rows of the closing log; the answer decides whether the front end offers the
    // report.
    const auto rs = banco.Abrir(QStringLiteral("SELECT COUNT(*) FROM SFGTBG18_INCONSISTENCIA_ARQUIVO WHERE NU_ARQUIVO = %1")
                                    .arg(ArquivoFechamento));
    // COUNT(*) yields exactly one row, so first() always lands on the count.
    rs->first();
    return rs->field(0).toInt64() > 0;
}

} // namespace

QStringList EtapasFechamento()
{
    return {QStringLiteral("Calculando TOLV"), QStringLiteral("Acessando Velnora"), QStringLiteral("Enviando Informações")};
}

ResultadoFechamento VerificarFechamento(TArvore &arvore, banco::ModuloComunicacao *modulo)
{
    ResultadoFechamento r;
    // Starting at NaoPermitido makes every early return a refused check; only the last step sets
    // Pronto.
    r.Situacao = SituacaoFechamento::NaoPermitido;
    TDBUtils &banco = *arvore.Banco();
    TResponsavel responsavel(&banco);
    responsavel.CarregarResponsavel();

    std::unique_ptr<banco::ModuloComunicacao> proprio;
    // An empty code means the certificate passed; any other code is returned unchanged. The
    // inscription keeps only its digits before becoming a number.
    r.Codigo = banco::VerificarCertificado(ModuloEfetivo(modulo, proprio), QStringLiteral("FE"), responsavel.TipoInscricao,
                                           ExtrairDigitos(responsavel.Inscricao).toLongLong());
    if (!r.Codigo.isEmpty())
        return r;
    if (arvore.ContarParticipantes() < 1) {
        r.Codigo = QStringLiteral("FE0108");
        return r;
    }
    // The log emptied and the refused links unmarked together, or neither.
    ExecutarNaArvore(arvore, [&] {
        if (!arvore.LimparInconsistenciasFechamento())
            throw ENegocio(QStringLiteral("Falha ao limpar as inconsistências de fechamento."));
        // The count of unmarked links; a single one stops the closing with FE0368 and the report
        // offered.
        r.Recusados = int(arvore.RevalidarParticipantes(&responsavel).size());
    });
    if (r.Recusados > 0) {
        r.Codigo = QStringLiteral("FE0368");
        r.OferecerRelatorio = true;
        return r;
    }
    r.Situacao = SituacaoFechamento::Pronto;
    return r;
}

ResultadoFechamento ExecutarFechamento(TArvore &arvore, banco::ModuloComunicacao *modulo, ContextoTarefa *contexto)
{
    ResultadoFechamento r;
    TDBUtils &banco = *arvore.Banco();
    TResponsavel responsavel(&banco);
    responsavel.CarregarResponsavel();
    std::unique_ptr<banco::ModuloComunicacao> proprio;
    banco::ModuloComunicacao &efetivo = ModuloEfetivo(modulo, proprio);
    const QString certificado = banco::ObterInfoCertificado(efetivo).Texto;
    // GravaArquivo decides whether the .TLV stays after a rollback or success; RemoverArquivos
    // always deletes the .TL1.
    const bool manterTlv = ConfiguracaoGlobal().GravaArquivo;

    GeracaoRescisorio geracao(banco, certificado);
    // The log rows go through the generator's own connection when it has one, so they can still be
    // counted after the closing rolls back.
    const auto falhou = [&](const QString &codigo) {
        r.Situacao = SituacaoFechamento::Falhou;
        r.Codigo = codigo;
        r.OferecerRelatorio = LogTemLinhas(banco);
        return r;
    };
    ResultadoEnvio envio;
    try {
        TransactionGuard transacao(banco);
        // On failure the transaction is undone before the files go; Cancelado separates a user
        // cancel, reported with no code, from a failure whose code is in CodigoMensagem.
        if (!geracao.Gerar(contexto)) {
            transacao.Rollback();
            geracao.RemoverArquivos(manterTlv);
            if (geracao.Cancelado) {
                r.Situacao = SituacaoFechamento::Cancelado;
                return r;
            }
            return falhou(geracao.CodigoMensagem);
        }
        r.Identificador = geracao.Identificador;
        r.Empregadores = geracao.Empregadores;
        r.Totais = geracao.Totais;

        // The answer recorded and the links closed with the protocol, in the
        // same transaction.
        const auto registrar = [&](const RespostaEnvioArquivo &resposta) {
            // The callback returns an empty string on success and a text describing the failure
            // otherwise.
            if (!geracao.Registrar(resposta))
                return QStringLiteral("código %1").arg(geracao.CodigoMensagem);
            const auto rs = banco.Abrir(
                QStringLiteral("SELECT COUNT(*) FROM SFGTBG04_VINCULO_EMPREGATICIO WHERE IC_ESTADO_MOVIMENTO = 1"));
            rs->first();
            // Counted before the UPDATE, so Vinculos is the number of links moved from state 1 to
            // 2.
            r.Vinculos = rs->field(0).toInt();
            banco.Executar(QStringLiteral(
                "UPDATE SFGTBG04_VINCULO_EMPREGATICIO SET IC_ESTADO_MOVIMENTO = 2 WHERE IC_ESTADO_MOVIMENTO = 1"));
            arvore.ExcluirAbertura();
            PontoDeParada("antes_commit");
            transacao.Commit();
            return QString();
        };
        envio = EnvioArquivo(efetivo, contexto).Enviar(geracao.Pedido(), registrar);
        r.StatusModulo = envio.Resposta.Status;
        switch (envio.Situacao) {
        case SituacaoEnvio::Cancelado:
            transacao.Rollback();
            geracao.RemoverArquivos(manterTlv);
            r.Situacao = SituacaoFechamento::Cancelado;
            return r;
        case SituacaoEnvio::Recusado: {
            // The refused answer still goes through Registrar, so status 18 logs code 250 before
            // the rollback.
            geracao.Registrar(envio.Resposta);
            transacao.Rollback();
            geracao.RemoverArquivos(manterTlv);
            const banco::ErroEnvio erro = banco::ErroDoEnvio(QStringLiteral("FE"), envio.Resposta.Status);
            // The module's code is shown unless it is empty or the status is 18; then
            // CodigoMensagem, set by Registrar, is shown instead.
            return falhou(!erro.Codigo.isEmpty() && envio.Resposta.Status != 18 ? erro.Codigo : geracao.CodigoMensagem);
        }
        case SituacaoEnvio::NaoRegistrado:  // rolled back as the guard goes
        case SituacaoEnvio::Registrado:
            break;
        }
    } catch (const std::exception &) {
        // Before rethrowing, the global payment date is read again from the database and the
        // generated files are removed.
        ConfiguracaoGlobal().DataPagamento = CarregarDataPagamento(banco);
        geracao.RemoverArquivos(manterTlv);
        throw;
    }

    if (envio.Situacao == SituacaoEnvio::NaoRegistrado) {
        // The bank has the file: it stays, beside its kept copy.
        if (envio.FalhaInesperada)
            ConfiguracaoGlobal().DataPagamento = CarregarDataPagamento(banco);
        // Keeps the .TLV whatever GravaArquivo says, since the module already holds the file.
        geracao.RemoverArquivos(true);
        r.Aviso = envio.Aviso;
        r.ArquivoMantido = envio.ArquivoMantido;
        // The protocol is first normalised as for storage, then formatted with dots for display.
        r.Protocolo = ProtocoloParaExibir(ProtocoloParaGravar(envio.Resposta.Protocolo));
        r.DataEnvio = envio.Resposta.DataHora;
        if (envio.FalhaInesperada) {
            r.Situacao = SituacaoFechamento::Falhou;
            // An unexpected failure reports "0250" instead of the generator's code.
            r.Codigo = QStringLiteral("0250");
            return r;
        }
        return falhou(geracao.CodigoMensagem);
    }

    // Committed.
    geracao.RemoverArquivos(manterTlv);
    r.Situacao = SituacaoFechamento::Concluido;
    r.Codigo = QStringLiteral("990245");
    // StatusModulo is forced to 0 on success, whatever the send left in it.
    r.StatusModulo = 0;
    r.Protocolo = ProtocoloParaExibir(ProtocoloParaGravar(geracao.ProtocoloTexto));
    r.DataEnvio = geracao.DataEnvioTexto;
    arvore.Recarregar();
    // One more unit is added to the maximum and consumed, then step 3, "Enviando Informações", is
    // closed.
    if (contexto) {
        contexto->AumentarMaximo();
        contexto->Avancar();
        contexto->ConcluirEtapa(3);
    }
    return r;
}


} // namespace tolv
