/*
 * Sends one file through the communication module while leaving a trace on disk that outlives a
 * crash between the send and its recording. Enviar copies the file and its control file into the
 * pending folder, writes and syncs the marker, calls the module (on the interface thread when
 * there is a task context), then runs the caller's record step. The marker is removed once the
 * module refuses or the record step returns, and the copy only when nothing needs keeping.
 * VerificarEnvioPendente reads a leftover marker at start-up and DescartarEnvioPendente deletes
 * it.
 */
#include "envio_arquivo.h"

#include "transmission/bankmodule/formato_protocolo.h"

#include "core/errors.h"
#include "core/formatos.h"
#include "core/program_directory.h"
#include "core/utilitarios.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <cstdio>
#include <unistd.h>

namespace tolv {

namespace {

QString Agora() { return FormatarDataHora(QStringLiteral("dd/mm/yyyy hh:nn:ss"), DateTime::currentDateTime()); }

void GravarLogErro(const QString &texto)
{
    // A log that cannot be opened is skipped without error; the same text still reaches the caller
    // in the answer.
    const QString bloco = MontarBlocoLogErro(Agora(), texto, QStringLiteral("EFechamento"), QString(), QString());
    QFile f(ProgramDirectory::errorLog());
    if (f.open(QIODevice::WriteOnly | QIODevice::Append))
        f.write(bloco.toUtf8());
}

// Copies the file and its control file where the start-up does not empty them;
// returns the copy of the file.
QString GuardarCopia(const PedidoEnvio &pedido)
{
    QDir().mkpath(PastaEnviosPendentes());
    const QString destino = PastaEnviosPendentes() + QLatin1Char('/') + QFileInfo(pedido.Arquivo).fileName();
    // QFile::copy does not overwrite an existing file, so an older copy with the same name is
    // removed first; the control copy follows the same rule.
    QFile::remove(destino);
    QFile::copy(pedido.Arquivo, destino);
    const QString destinoControle = CaminhoArquivoControle(destino);
    QFile::remove(destinoControle);
    QFile::copy(pedido.Controle, destinoControle);
    return destino;
}

void RemoverCopia(const QString &copia)
{
    if (copia.isEmpty())
        return;
    QFile::remove(copia);
    QFile::remove(CaminhoArquivoControle(copia));
}

void GravarMarcador(const QString &identificador, const QString &copia)
{
    QFile f(CaminhoMarcadorEnvio());
    // Failing to write the marker throws; Enviar's catch then removes the copy, so the module is
    // never called.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw Error(QStringLiteral("Não foi possível gravar %1; o arquivo não foi enviado.").arg(CaminhoMarcadorEnvio()));
    const QString texto = QStringLiteral("IDENTIFICADOR=%1\nMOMENTO=%2\nARQUIVO=%3\n").arg(identificador, Agora(), copia);
    f.write(texto.toUtf8());
    f.flush();
    // the marker must be on disk before the file can reach the bank
    ::fsync(f.handle());
}

} // namespace

void PontoDeParada(const char *nome)
{
    // Read once per process; an unset variable turns every stopping point into a no-op.
    static const QByteArray alvo = qgetenv("TOLV_TESTE_PARADA");
    if (alvo.isEmpty() || alvo != nome)
        return;
    std::fprintf(stderr, "PARADA %s\n", nome);
    std::fflush(stderr);
    // Waits forever so the test can kill the process at exactly this point.
    for (;;)
        QThread::sleep(1);
}

EnvioArquivo::EnvioArquivo(banco::ModuloComunicacao &modulo, ContextoTarefa *contexto)
    : m_modulo(modulo), m_contexto(contexto)
{
}

ResultadoEnvio EnvioArquivo::Enviar(const PedidoEnvio &pedido, const RegistroEnvio &registrar)
{
    ResultadoEnvio r;
    // From here on the file goes to the bank: no cancel.
    if (m_contexto && !m_contexto->EntrarFaseFinal()) {
        r.Situacao = SituacaoEnvio::Cancelado;
        return r;
    }
    PontoDeParada("antes_envio");
    QString copia;
    // The copy must exist before the marker names it, and the marker must be on disk before the
    // module holds the file, so a crash at any later point leaves both for the start-up check.
    try {
        copia = GuardarCopia(pedido);
        GravarMarcador(pedido.Identificador, copia);
        const auto enviar = [&] {
            const banco::RespostaEnvio e = m_modulo.EnviarVESK(pedido.Arquivo, pedido.Tipo);
            r.Resposta = {e.Status, e.DataHora, e.Protocolo};
        };
        // The module shows its own dialogs: on the interface thread.
        if (m_contexto)
            m_contexto->ExecutarNaInterface(enviar);
        else
            enviar();
    } catch (...) {
        // Any failure before an answer (copy, marker or module) removes the marker and the copy
        // and reaches the caller unchanged.
        QFile::remove(CaminhoMarcadorEnvio());
        RemoverCopia(copia);
        throw;
    }
    PontoDeParada("depois_envio");
    if (m_contexto) {
        // The send is one extra progress step, so the maximum grows before the advance.
        m_contexto->AumentarMaximo();
        m_contexto->Avancar();
        if (pedido.EtapaEnvio > 0) {
            m_contexto->ConcluirEtapa(pedido.EtapaEnvio);
            m_contexto->IniciarEtapa(pedido.EtapaEnvio + 1);
        }
    }
    // Any status other than kStatusOk counts as refused: the marker and the copy go and the record
    // step never runs.
    if (r.Resposta.Status != banco::kStatusOk) {
        QFile::remove(CaminhoMarcadorEnvio());
        RemoverCopia(copia);
        r.Situacao = SituacaoEnvio::Recusado;
        return r;
    }

    try {
        // A std::exception is not rethrown: its text becomes the reason and FalhaInesperada is
        // set, so the files are kept below.
        r.Motivo = registrar(r.Resposta);
    } catch (const std::exception &e) {
        r.Motivo = QString::fromUtf8(e.what());
        r.FalhaInesperada = true;
    }
    // The marker goes whatever the record step did: a failure is reported now in the answer and
    // the log instead of at the next start-up.
    QFile::remove(CaminhoMarcadorEnvio());
    // Recorded only when the reason is empty and nothing was thrown; then the copy is no longer
    // needed.
    if (r.Motivo.isEmpty() && !r.FalhaInesperada) {
        RemoverCopia(copia);
        r.Situacao = SituacaoEnvio::Registrado;
        return r;
    }
    // The bank has the file: the user must not close and send the same links
    // again blindly. The files stay, the answer goes to the log and the message.
    r.Situacao = SituacaoEnvio::NaoRegistrado;
    r.ArquivoMantido = copia;
    r.Aviso = QStringLiteral("O arquivo %1 foi aceito pelo banco (protocolo %2, enviado em %3), mas o fechamento não "
                             "pôde ser registrado: %4. Nada foi gravado na base; o arquivo enviado foi guardado em %5. "
                             "Não feche nem envie estes vínculos de novo sem antes conferir o protocolo com o banco.")
                  .arg(pedido.Identificador, ProtocoloParaExibir(ProtocoloParaGravar(r.Resposta.Protocolo)),
                       r.Resposta.DataHora, r.Motivo, copia);
    GravarLogErro(r.Aviso);
    return r;
}

// Both live under the program directory's VESK folder, next to each other.
QString CaminhoMarcadorEnvio() { return ProgramDirectory::path(QStringLiteral("VESK/ENVIO_PENDENTE.txt")); }
QString PastaEnviosPendentes() { return ProgramDirectory::path(QStringLiteral("VESK/ENVIOS_PENDENTES")); }

EnvioPendente VerificarEnvioPendente()
{
    EnvioPendente p;
    QFile f(CaminhoMarcadorEnvio());
    // No marker, or one that cannot be opened, means no pending send: Existe stays false and no
    // text is built.
    if (!f.open(QIODevice::ReadOnly))
        return p;
    p.Existe = true;
    // Lines without '=' are skipped, keys are compared untrimmed and values trimmed, and unknown
    // keys are ignored.
    for (const QString &linha : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        const qsizetype i = linha.indexOf(QLatin1Char('='));
        if (i < 0)
            continue;
        const QString chave = linha.left(i), valor = linha.mid(i + 1).trimmed();
        if (chave == QLatin1String("IDENTIFICADOR"))
            p.Identificador = valor;
        else if (chave == QLatin1String("MOMENTO"))
            p.Momento = valor;
        else if (chave == QLatin1String("ARQUIVO"))
            p.Arquivo = valor;
    }
    // Missing fields fall back to placeholders, and a missing file path falls back to the pending
    // folder.
    p.Texto = QStringLiteral("Um fechamento foi interrompido depois de entregar o arquivo %1 ao módulo de comunicação "
                             "(em %2) e antes de registrá-lo: o arquivo pode ter chegado ao banco sem protocolo na base, e "
                             "os vínculos continuam marcados. Confira com o banco antes de fechar de novo; o arquivo "
                             "enviado está em %3.")
                  .arg(p.Identificador.isEmpty() ? QStringLiteral("(sem identificador)") : p.Identificador,
                       p.Momento.isEmpty() ? QStringLiteral("momento desconhecido") : p.Momento,
                       p.Arquivo.isEmpty() ? PastaEnviosPendentes() : p.Arquivo);
    return p;
}

void DescartarEnvioPendente() { QFile::remove(CaminhoMarcadorEnvio()); }

} // namespace tolv
