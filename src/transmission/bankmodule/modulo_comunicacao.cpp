/*
 * Implements the refusals of a module that cannot work and picks the communication module the
 * configuration asks for. Each refusing call first clears its output argument and then answers one
 * of the no-module statuses, so a caller never reads leftovers from an earlier call.
 */
#include "modulo_comunicacao.h"

#include "banco_simulado.h"
#include "core/configuracao.h"
#include "core/registro.h"
#include "modulo_nativo.h"
#include "modulo_offline.h"

#include <QDir>

namespace tolv::banco {

RespostaEnvio ModuloIndisponivel::EnviarVESK(const QString &, const QString &, const QString &)
{
    RespostaEnvio r;
    // A send answers 12 rather than 1 so the send caller shows its "module not installed" error.
    r.Status = kStatusEnvioSemModulo;
    return r;
}

int ModuloIndisponivel::ConsultarVESK(QStringList &lista, const QString &, int, const QString &)
{
    lista.clear();
    return kStatusSemModulo;
}

int ModuloIndisponivel::ObterArqMsgVESK(int, QByteArray &conteudo, const QString &)
{
    conteudo.clear();
    return kStatusSemModulo;
}

int ModuloIndisponivel::ObterInfoCertVESK(QString &texto)
{
    texto.clear();
    return kStatusSemModulo;
}

QString PastaBancoSimulado(const Configuracao &cfg, const QString &diretorioPrograma)
{
    // QDir::filePath returns an absolute setting unchanged and joins a relative one to the program
    // directory; cleanPath then removes "." and ".." parts.
    const QString pasta = cfg.PastaBancoSimulado.isEmpty() ? QStringLiteral("VESK/BANCO") : cfg.PastaBancoSimulado;
    return QDir::cleanPath(QDir(diretorioPrograma).filePath(pasta));
}

std::unique_ptr<ModuloComunicacao> CriarModuloComunicacao(const Configuracao &cfg, const QString &diretorioPrograma)
{
    // Offline is checked first, so it wins whatever MODULO_COMUNICACAO holds.
    if (!cfg.SelecionaArquivoVelnora)
        return std::make_unique<ModuloOffline>();
    if (cfg.ModuloComunicacao.isEmpty() || cfg.ModuloComunicacao == QLatin1String("SIMULADO"))
        return std::make_unique<BancoSimulado>(PastaBancoSimulado(cfg, diretorioPrograma));
    // An absent registry value gives an empty folder through value(0), and ModuloNativo turns that
    // into its unavailable state.
    if (cfg.ModuloComunicacao == QLatin1String("NATIVO"))
        return std::make_unique<ModuloNativo>(
            Registro::LerRegistro(QStringLiteral("Ambiente\\"), {QStringLiteral("Caminho")}).value(0));
    // Any other value still yields a module, so callers get error statuses and the log gets this
    // text instead of a null pointer.
    return std::make_unique<ModuloIndisponivel>(
        QStringLiteral("MODULO_COMUNICACAO=%1 em VESK.ini: o valor deve ser SIMULADO ou NATIVO.").arg(cfg.ModuloComunicacao));
}

} // namespace tolv::banco
