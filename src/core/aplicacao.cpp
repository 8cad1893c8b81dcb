/*
 * Starts and stops the program. IniciarAplicacao creates the process-wide database object and
 * registers it with TDBUtils, then reads VESK.ini, connects and loads the settings.
 * EncerrarAplicacao undoes those steps. The two functions share g_banco and g_iniciada; the flag
 * is set only when the start finishes, and only then does shutdown empty the scratch directory.
 * PrepararMotorBanco has to run before any database is opened.
 */
#include "aplicacao.h"

#include "errors.h"
#include "ibx_utils.h"
#include "program_directory.h"
#include "utilitarios.h"

#include <QDir>
#include <QFile>

namespace tolv {

namespace {
// This pointer owns the database object, while TDBUtils is given only the raw pointer through
// DefinirInstancia.
std::unique_ptr<TIbxUtils> g_banco;
// Only a program that started owns the scratch directory: one that found the
// database held by another must not empty the other's files on its way out.
bool g_iniciada = false;
}

void LerConfiguracao(const QStringList &linhas, TDBUtils &banco, const CarregadorDatas &carregarDatas,
                     Configuracao &cfg)
{
    // Defaults are reset on every read, and the file lines are applied last, after the dates.
    cfg.SelecionaArquivoVelnora = true;
    cfg.GravaArquivo = false;
    cfg.LogSql = false;
    cfg.DataPagamento = DataNula;
    cfg.DataEditalProRata = DataNula;
    if (carregarDatas)
        carregarDatas(banco, cfg);
    AplicarLinhasConfiguracao(linhas, cfg);
}

bool IniciarAplicacao(const CarregadorDatas &carregarDatas, FalhaInicio *falha)
{
    TUtilitarios &util = TUtilitarios::Instancia();
    // parar stores the reason only when falha was given, and always returns false so each failure
    // path ends in one statement.
    const auto parar = [falha](FalhaInicio motivo) {
        if (falha)
            *falha = motivo;
        return false;
    };
    if (falha)
        *falha = FalhaInicio::Nenhuma;
    g_iniciada = false;
    try {
        g_banco = std::make_unique<TIbxUtils>();
        // The object is registered before anything that can throw, so EncerrarAplicacao can
        // unregister it after a failed start too.
        TDBUtils::DefinirInstancia(g_banco.get());

        QFile ini(ProgramDirectory::configFile());
        if (!ini.exists()) {
            if (util.Apresentador())
                util.Apresentador()->mostrarErroSistema(TextoConfiguracaoAusente(),
                                                        QStringLiteral("TOLV Eletrônica - Arquivo não encontrado"));
            // A missing file is reported without throwing, and no connection is attempted.
            return parar(FalhaInicio::ConfiguracaoAusente);
        }
        if (!ini.open(QIODevice::ReadOnly))
            throw Error(QStringLiteral("Não foi possível ler %1: %2").arg(ini.fileName(), ini.errorString()));
        const QStringList linhas = DividirLinhas(QString::fromUtf8(ini.readAll()));

        g_banco->CaminhoBanco = CaminhoBancoConfigurado(linhas, ProgramDirectory::databaseFile());
        g_banco->Usuario = kUsuarioBanco;
        g_banco->Senha = kSenhaBanco;
        g_banco->CaminhoLogSql = ProgramDirectory::sqlLog();
        g_banco->Conectar();

        LerConfiguracao(linhas, *g_banco, carregarDatas, ConfiguracaoGlobal());
        // SQL logging follows the file's setting only from this point on.
        g_banco->LogSql = ConfiguracaoGlobal().LogSql;
        g_iniciada = true;
        return true;
    } catch (const EBancoEmUso &) {
        // g_banco is already created here, so its path can be shown.
        if (util.Apresentador())
            util.Apresentador()->mostrarErroSistema(TextoBancoEmUso(g_banco->CaminhoBanco), kTituloAplicacao);
        return parar(FalhaInicio::BancoEmUso);
    } catch (const std::exception &e) {
        util.TratarExcecao(e);
        return parar(FalhaInicio::Erro);
    }
}

QString TextoConfiguracaoAusente()
{
    return QStringLiteral("Arquivo VESK.ini não existente.\n\n"
                          "Procurado em: %1\n"
                          "Esta pasta ainda não é um diretório do TOLV. Para criá-lo (VESK.ini, banco de dados e "
                          "pasta TEMP), rode tolv-cli init com esta pasta:\n"
                          "tolv-cli --home \"%2\" init")
        .arg(QDir::toNativeSeparators(ProgramDirectory::configFile()),
             QDir::toNativeSeparators(ProgramDirectory::root()));
}

QString TextoBancoEmUso(const QString &caminho)
{
    return QStringLiteral("O banco de dados %1 está em uso por outro programa (outra janela do TOLV ou outro "
                          "tolv-cli). Feche-o ou aguarde que termine e tente de novo.")
        .arg(caminho);
}

void PrepararMotorBanco()
{
    // The engine creates the folder when it first needs it, so a command run on a
    // directory that is not a program directory leaves nothing behind.
    qputenv("FIREBIRD_LOCK", QFile::encodeName(ProgramDirectory::engineLockDir()));
}

void EncerrarAplicacao()
{
    // Each step has its own try, so a failure in one still lets the others run and nothing
    // escapes.
    try {
        if (g_iniciada)
            EsvaziarDiretorioTemporario();
    } catch (...) {
    }
    g_iniciada = false;
    try {
        if (g_banco)
            g_banco->Desconectar();
    } catch (...) {
    }
    try {
        // The process-wide instance is cleared only if it still points to this object.
        if (TDBUtils::Instancia() == g_banco.get())
            TDBUtils::DefinirInstancia(nullptr);
        g_banco.reset();
    } catch (...) {
    }
}

} // namespace tolv
