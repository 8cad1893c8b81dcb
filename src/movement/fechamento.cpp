#include "fechamento.h"
#include "transacao_arvore.h"

#include "bankmodule/modulo_comunicacao.h"
#include "bankmodule/regras_modulo.h"

#include "calculation/datas_indices.h"
#include "core/configuracao.h"
#include "core/formatos.h"
#include "core/inconsistencia.h"
#include "core/program_directory.h"
#include "core/tipo_arquivo.h"
#include "core/transaction_guard.h"
#include "core/utilitarios.h"
#include "guides/protocolo.h"
#include "registration/responsavel.h"
#include "registration/vinculo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <cstdio>
#include <unistd.h>

namespace tolv {

namespace {

// Tests stop a closing child process at a named point (TOLV_TESTE_PARADA) and
// kill it there: the process says where it is and waits to be killed.
void PontoDeParada(const char *nome)
{
    static const QByteArray alvo = qgetenv("TOLV_TESTE_PARADA");
    if (alvo.isEmpty() || alvo != nome)
        return;
    std::fprintf(stderr, "PARADA %s\n", nome);
    std::fflush(stderr);
    for (;;)
        QThread::sleep(1);
}

// The module to use: the caller's, else the one VESK.ini selects.
banco::ModuloComunicacao &ModuloEfetivo(banco::ModuloComunicacao *modulo, std::unique_ptr<banco::ModuloComunicacao> &proprio)
{
    if (modulo)
        return *modulo;
    proprio = banco::CriarModuloComunicacao(ConfiguracaoGlobal(), ProgramDirectory::root());
    return *proprio;
}

bool LogTemLinhas(TDBUtils &banco)
{
    const auto rs = banco.Abrir(QStringLiteral("SELECT COUNT(*) FROM SFGTBG18_INCONSISTENCIA_ARQUIVO WHERE NU_ARQUIVO = %1")
                                    .arg(ArquivoFechamento));
    rs->first();
    return rs->field(0).toInt64() > 0;
}

void GravarLogErro(const QString &texto)
{
    const QString bloco = MontarBlocoLogErro(FormatarDataHora(QStringLiteral("dd/mm/yyyy hh:nn:ss"), DateTime::currentDateTime()),
                                             texto, QStringLiteral("EFechamento"), QString(), QString());
    QFile f(ProgramDirectory::errorLog());
    if (f.open(QIODevice::WriteOnly | QIODevice::Append))
        f.write(bloco.toUtf8());
}

// Copies the sent file and its control file where the start-up does not empty
// them; returns the copy of the .TLV.
QString GuardarCopia(const TArqRescisorio &arquivo)
{
    QDir().mkpath(PastaEnviosPendentes());
    const QString destino = PastaEnviosPendentes() + QLatin1Char('/') + QFileInfo(arquivo.CaminhoTlv()).fileName();
    QFile::remove(destino);
    QFile::copy(arquivo.CaminhoTlv(), destino);
    const QString destinoTl1 = CaminhoArquivoControle(destino);
    QFile::remove(destinoTl1);
    QFile::copy(arquivo.CaminhoTl1(), destinoTl1);
    return destino;
}

void RemoverCopia(const QString &copia)
{
    if (copia.isEmpty())
        return;
    QFile::remove(copia);
    QFile::remove(CaminhoArquivoControle(copia));
}

void GravarMarcador(const TArqRescisorio &arquivo, const QString &copia)
{
    QFile f(CaminhoMarcadorEnvio());
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw Error(QStringLiteral("Não foi possível gravar %1; o arquivo não foi enviado.").arg(CaminhoMarcadorEnvio()));
    const QString texto = QStringLiteral("IDENTIFICADOR=%1\nMOMENTO=%2\nARQUIVO=%3\n")
                              .arg(arquivo.Identificador,
                                   FormatarDataHora(QStringLiteral("dd/mm/yyyy hh:nn:ss"), DateTime::currentDateTime()), copia);
    f.write(texto.toUtf8());
    f.flush();
    // the marker must be on disk before the file can reach the bank
    ::fsync(f.handle());
}

} // namespace

QStringList EtapasFechamento()
{
    return {QStringLiteral("Calculando TOLV"), QStringLiteral("Acessando Velnora"), QStringLiteral("Enviando Informações")};
}

QString CaminhoMarcadorEnvio() { return ProgramDirectory::path(QStringLiteral("VESK/ENVIO_PENDENTE.txt")); }
QString PastaEnviosPendentes() { return ProgramDirectory::path(QStringLiteral("VESK/ENVIOS_PENDENTES")); }

ResultadoFechamento VerificarFechamento(TArvore &arvore, banco::ModuloComunicacao *modulo)
{
    ResultadoFechamento r;
    r.Situacao = SituacaoFechamento::NaoPermitido;
    TDBUtils &banco = *arvore.Banco();
    TResponsavel responsavel(&banco);
    responsavel.CarregarResponsavel();

    std::unique_ptr<banco::ModuloComunicacao> proprio;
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
    const bool manterTlv = ConfiguracaoGlobal().GravaArquivo;

    TArqRescisorio arquivo(&banco, certificado);
    QString copia;
    bool enviado = false;  // the module accepted the file
    bool gravado = false;
    const auto falhaAposEnvio = [&](const QString &motivo) {
        // The bank has the file: the user must not close and send the same links
        // again blindly. The files stay, the answer goes to the log and the message.
        r.Aviso = QStringLiteral("O arquivo %1 foi aceito pelo banco (protocolo %2, enviado em %3), mas o fechamento não "
                                 "pôde ser registrado: %4. Nada foi gravado na base; o arquivo enviado foi guardado em %5. "
                                 "Não feche nem envie estes vínculos de novo sem antes conferir o protocolo com o banco.")
                      .arg(arquivo.Identificador, ProtocoloParaExibir(ProtocoloParaGravar(arquivo.ProtocoloTexto)),
                           arquivo.DataEnvioTexto, motivo, copia);
        r.ArquivoMantido = copia;
        r.Protocolo = ProtocoloParaExibir(ProtocoloParaGravar(arquivo.ProtocoloTexto));
        r.DataEnvio = arquivo.DataEnvioTexto;
        GravarLogErro(r.Aviso);
    };

    try {
        TransactionGuard transacao(banco);
        if (!arquivo.Gerar(contexto)) {
            transacao.Rollback();
            arquivo.RemoverArquivos(manterTlv);
            if (arquivo.Cancelado) {
                r.Situacao = SituacaoFechamento::Cancelado;
                return r;
            }
            r.Situacao = SituacaoFechamento::Falhou;
            r.Codigo = arquivo.CodigoMensagem;
            r.OferecerRelatorio = LogTemLinhas(banco);
            return r;
        }
        r.Identificador = arquivo.Identificador;
        r.Empregadores = arquivo.Empregadores;
        r.Totais = arquivo.Totais;

        // From here on the file goes to the bank: no cancel.
        if (contexto && !contexto->EntrarFaseFinal()) {
            transacao.Rollback();
            arquivo.RemoverArquivos(manterTlv);
            r.Situacao = SituacaoFechamento::Cancelado;
            return r;
        }
        PontoDeParada("antes_envio");
        copia = GuardarCopia(arquivo);
        GravarMarcador(arquivo, copia);

        RespostaEnvioArquivo resposta;
        const auto enviar = [&] {
            const banco::RespostaEnvio e = efetivo.EnviarVESK(arquivo.CaminhoTlv(), QStringLiteral("GER"));
            resposta.Status = e.Status;
            resposta.DataHora = e.DataHora;
            resposta.Protocolo = e.Protocolo;
        };
        // The module shows its own dialogs: on the interface thread.
        if (contexto)
            contexto->ExecutarNaInterface(enviar);
        else
            enviar();
        PontoDeParada("depois_envio");
        enviado = resposta.Status == 0;
        r.StatusModulo = resposta.Status;
        if (contexto) {
            contexto->AumentarMaximo();
            contexto->Avancar();
            contexto->ConcluirEtapa(2);
            contexto->IniciarEtapa(3);
        }

        if (!arquivo.Registrar(resposta)) {
            transacao.Rollback();
            if (enviado) {
                falhaAposEnvio(QStringLiteral("código %1").arg(arquivo.CodigoMensagem));
            } else {
                RemoverCopia(copia);
            }
            QFile::remove(CaminhoMarcadorEnvio());
            arquivo.RemoverArquivos(manterTlv || enviado);
            r.Situacao = SituacaoFechamento::Falhou;
            r.StatusModulo = resposta.Status;
            const banco::ErroEnvio erro = banco::ErroDoEnvio(QStringLiteral("FE"), resposta.Status);
            r.Codigo = !erro.Codigo.isEmpty() && resposta.Status != 18 ? erro.Codigo : arquivo.CodigoMensagem;
            r.OferecerRelatorio = LogTemLinhas(banco);
            return r;
        }

        // The links close with the protocol, in the same transaction.
        const auto rs = banco.Abrir(QStringLiteral("SELECT COUNT(*) FROM SFGTBG04_VINCULO_EMPREGATICIO WHERE IC_ESTADO_MOVIMENTO = 1"));
        rs->first();
        r.Vinculos = rs->field(0).toInt();
        banco.Executar(QStringLiteral("UPDATE SFGTBG04_VINCULO_EMPREGATICIO SET IC_ESTADO_MOVIMENTO = 2 WHERE IC_ESTADO_MOVIMENTO = 1"));
        arvore.ExcluirAbertura();
        PontoDeParada("antes_commit");
        transacao.Commit();
        gravado = true;
    } catch (const std::exception &e) {
        ConfiguracaoGlobal().DataPagamento = CarregarDataPagamento(banco);
        QFile::remove(CaminhoMarcadorEnvio());
        if (!enviado) {
            RemoverCopia(copia);
            arquivo.RemoverArquivos(manterTlv);
            throw;
        }
        arquivo.RemoverArquivos(true);
        falhaAposEnvio(QString::fromUtf8(e.what()));
        r.Situacao = SituacaoFechamento::Falhou;
        r.Codigo = QStringLiteral("0250");
        return r;
    }

    // Committed.
    QFile::remove(CaminhoMarcadorEnvio());
    RemoverCopia(copia);
    arquivo.RemoverArquivos(manterTlv);
    r.Situacao = SituacaoFechamento::Concluido;
    r.Codigo = QStringLiteral("990245");
    r.StatusModulo = 0;
    r.Protocolo = ProtocoloParaExibir(ProtocoloParaGravar(arquivo.ProtocoloTexto));
    r.DataEnvio = arquivo.DataEnvioTexto;
    arvore.Recarregar();
    if (contexto) {
        contexto->AumentarMaximo();
        contexto->Avancar();
        contexto->ConcluirEtapa(3);
    }
    return r;
}

EnvioPendente VerificarEnvioPendente()
{
    EnvioPendente p;
    QFile f(CaminhoMarcadorEnvio());
    if (!f.open(QIODevice::ReadOnly))
        return p;
    p.Existe = true;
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
