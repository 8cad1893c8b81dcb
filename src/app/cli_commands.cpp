/*
 * Holds the core tolv-cli commands together with helpers that the other command files use:
 * starting the application, reading bounded input files, parsing a typed money value and the full
 * command table. Sessao ties the application's lifetime to a scope, so a command that needs the
 * database builds one and the application is closed when it leaves. Input files pass two checks:
 * ArquivoDeEntrada inspects the path by name, and LerArquivoDeEntrada checks the opened descriptor
 * again and reads with a size cap. Commands() builds its table once: first the commands defined
 * here, then each group from the other files in a fixed order.
 */
#include "cli_commands.h"

#include <QRegularExpression>

#include "movement/fechamento.h"

#include "core/aplicacao.h"
#include "core/atualizacao_versao.h"
#include "core/formatos.h"
#include "core/configuracao.h"
#include "core/ibx_utils.h"
#include "core/program_directory.h"
#include "core/registro.h"
#include "core/utilitarios.h"
#include "calculation/datas_indices.h"
#include "core/inconsistencia.h"
#include "core/tipo_arquivo.h"
#include "registration/banco_novo.h"
#include "registration/empresa.h"
#include "registration/responsavel.h"
#include "registration/trabalhador.h"
#include "registration/vinculo.h"
#include "transmission/bankmodule/modulo_comunicacao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tolv::cli {

// Checks for the configuration file before any start is tried, so a missing VESK.ini gets its own
// message instead of a database error. A database held by another process gets a message telling
// the user to wait. Every other start failure points to the error log.
void IniciarOuFalhar()
{
    if (!QFile::exists(ProgramDirectory::configFile()))
        throw CliError{TextoConfiguracaoAusente()};
    FalhaInicio falha = FalhaInicio::Nenhuma;
    if (IniciarAplicacao(CarregarDatasGlobais, &falha))
        return;
    if (falha == FalhaInicio::BancoEmUso)
        throw CliError{QStringLiteral("não foi possível abrir o banco de dados %1: está em uso por outro programa "
                                      "(outra janela do TOLV ou outro tolv-cli); tente de novo quando ele terminar")
                           .arg(ProgramDirectory::databaseFile())};
    throw CliError{QStringLiteral("não foi possível abrir o banco de dados %1 (detalhes em %2)")
                       .arg(ProgramDirectory::databaseFile(), ProgramDirectory::errorLog())};
}

// ::stat follows symbolic links, so a link to a regular file is accepted and checked as its
// target. A size equal to `limite` passes and only a larger one is refused. The path that comes
// back is absolute, so later opens do not depend on the working directory.
QString ArquivoDeEntrada(const QString &caminho, qint64 limite)
{
    const QString absoluto = QFileInfo(caminho).absoluteFilePath();
    struct stat st {};
    if (::stat(QFile::encodeName(absoluto).constData(), &st) != 0)
        throw CliError{QStringLiteral("não foi possível ler %1: %2").arg(caminho, QString::fromLocal8Bit(std::strerror(errno)))};
    if (!S_ISREG(st.st_mode))
        throw CliError{QStringLiteral("%1 não é um arquivo comum (diretório, FIFO ou dispositivo): não será lido").arg(caminho)};
    // Example: with the 64 MiB limit of the sql command, a file of 67108864 bytes passes and one
    // of 67108865 bytes is refused before it is opened.
    if (st.st_size > limite)
        throw CliError{QStringLiteral("%1 tem %2 bytes, mais que o limite de %3").arg(caminho, QString::number(qint64(st.st_size)), QString::number(limite))};
    return absoluto;
}

// Runs the path checks first and then opens the file itself, so a path that passed by name is
// checked once more through the open descriptor.
QByteArray LerArquivoDeEntrada(const QString &caminho, qint64 limite)
{
    const QString absoluto = ArquivoDeEntrada(caminho, limite);
    // Non-blocking open and a second look at what was opened: a FIFO swapped in
    // after the check neither blocks nor is read.
    const int fd = ::open(QFile::encodeName(absoluto).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0) {
        const QString motivo = QString::fromLocal8Bit(std::strerror(errno));
        if (fd >= 0)
            ::close(fd);
        throw CliError{QStringLiteral("não foi possível ler %1: %2").arg(caminho, motivo)};
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        throw CliError{QStringLiteral("%1 não é um arquivo comum: não será lido").arg(caminho)};
    }
    QByteArray conteudo;
    // Reads in 64 KiB blocks. A read interrupted by a signal is retried, and 0 (end of file) or a
    // negative result ends the loop.
    char bloco[65536];
    for (;;) {
        const ssize_t n = ::read(fd, bloco, sizeof bloco);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        conteudo.append(bloco, qsizetype(n));
        // Stops as soon as the content grows past the limit, so at most one block beyond `limite`
        // is held before the error below.
        if (conteudo.size() > limite)
            break;
    }
    ::close(fd);
    if (conteudo.size() > limite)
        throw CliError{QStringLiteral("%1 passa do limite de %2 bytes").arg(caminho, QString::number(limite))};
    return conteudo;
}

// Starts the application or throws CliError, then warns on stderr about a pending send. The check
// comes after the start because it needs the running application.
Sessao::Sessao()
{
    IniciarOuFalhar();
    // A closing that died between the send and its commit is never silent.
    if (const EnvioPendente p = VerificarEnvioPendente(); p.Existe)
        std::fprintf(stderr, "tolv-cli: atenção: %s\n", p.Texto.toLocal8Bit().constData());
}
// Ends the application when the scope that made the Sessao closes. This includes leaving the scope
// through an exception.
Sessao::~Sessao() { EncerrarAplicacao(); }

namespace {

// Whether `caminho` exists as a file init may keep; anything else by that name
// (a directory, a FIFO, a dangling link) stops init instead of being reported kept.
bool existente(const QString &caminho)
{
    // QFileInfo::exists follows links, so a dangling link reports false. The isSymLink test keeps
    // such a link from counting as absent, and it then fails isFile below and stops init.
    const QFileInfo info(caminho);
    if (!info.exists() && !info.isSymLink())
        return false;
    if (!info.isFile())
        throw CliError{QStringLiteral("%1 existe mas não é um arquivo comum (diretório, link quebrado ou arquivo "
                                      "especial); remova-o ou renomeie-o e rode 'tolv-cli init' de novo").arg(caminho)};
    return true;
}

// An existing database file is kept only when the engine opens it.
void verificarBanco(const QString &caminho)
{
    // Connects with the program's own user and password and closes at once. Only a failure other
    // than the database being in use turns the file into an error.
    TIbxUtils banco;
    banco.CaminhoBanco = caminho;
    banco.Usuario = kUsuarioBanco;
    banco.Senha = kSenhaBanco;
    try {
        banco.Conectar();
        banco.Fechar();
    } catch (const EBancoEmUso &) {
        // Held by a running program: it is a database, kept as it is.
    } catch (const std::exception &e) {
        throw CliError{QStringLiteral("%1 não pôde ser aberto como banco de dados (%2); remova-o ou renomeie-o e rode "
                                      "'tolv-cli init' de novo").arg(caminho, QString::fromUtf8(e.what()).simplified())};
    }
}

// Needs no Sessao, because it creates what a session needs. Existing directories are left as they
// are by mkpath. The ini file and the database are each kept when present and created when absent.
int cmdInit(Context &c)
{
    const QString vesk = ProgramDirectory::path(QStringLiteral("VESK"));
    QDir().mkpath(vesk);
    QDir().mkpath(ProgramDirectory::tempDir());
    QDir().mkpath(ProgramDirectory::path(QStringLiteral("VESK/_img")));

    const QString ini = ProgramDirectory::configFile();
    if (existente(ini)) {
        c.out << "mantido:  " << ini << "\n";
    } else {
        QFile f(ini);
        if (!f.open(QIODevice::WriteOnly))
            throw CliError{QStringLiteral("não foi possível criar %1: %2").arg(ini, f.errorString())};
        f.write(ConteudoPadraoIni().toUtf8());
        c.out << "criado:   " << ini << "\n";
    }

    const QString db = ProgramDirectory::databaseFile();
    if (existente(db)) {
        // A zero-byte file would fail to open as a database with an engine message, so it is
        // refused here with a plain one.
        if (QFileInfo(db).size() == 0)
            throw CliError{QStringLiteral("%1 está vazio (0 bytes): não é um banco de dados; remova-o e rode "
                                          "'tolv-cli init' de novo para criar um banco novo").arg(db)};
        verificarBanco(db);
        c.out << "mantido:  " << db << "\n";
    } else {
        // Flushes so that the "criando" line shows before the database creation, which can take a
        // while.
        c.out << "criando:  " << db << " ..." << Qt::flush;
        CriarBancoDados(db);
        c.out << " pronto\n";
    }
    c.out << "diretório do programa: " << ProgramDirectory::root() << "\n";
    return 0;
}

QString simNao(bool b) { return b ? QStringLiteral("S") : QStringLiteral("N"); }

// A null date prints as "(nenhuma)"; any other date is shown as dd/mm/yyyy.
QString dataOuNula(Date d)
{
    return d.isNull() ? QStringLiteral("(nenhuma)") : FormatarData(QStringLiteral("dd/mm/yyyy"), d);
}

// Shows the values after the application has started. An empty MODULO_COMUNICACAO is shown as the
// simulated bank, which is what `bank` and the simulated bank folder line use.
int cmdConfig(Context &c)
{
    Sessao sessao;
    const Configuracao &cfg = ConfiguracaoGlobal();
    c.out << "diretório do programa:     " << ProgramDirectory::root() << "\n"
          << "configuração:              " << ProgramDirectory::configFile() << "\n"
          << "banco de dados:            " << TDBUtils::Instancia()->CaminhoBanco << "\n"
          << "diretório temporário:      " << ProgramDirectory::tempDir() << "\n"
          << "pasta de travas do banco:  " << ProgramDirectory::engineLockDir() << "\n"
          << "log de erros:              " << ProgramDirectory::errorLog() << "\n"
          << "log de SQL:                " << ProgramDirectory::sqlLog() << "\n"
          << "SELECIONA_ARQUIVO_VELNORA: " << simNao(cfg.SelecionaArquivoVelnora)
          << (cfg.SelecionaArquivoVelnora ? "" : "  (modo de teste: nada é enviado ao banco)") << "\n"
          << "GRAVA_ARQUIVO:             " << simNao(cfg.GravaArquivo) << "\n"
          << "LOGSQL:                    " << simNao(cfg.LogSql) << "\n"
          << "data de pagamento:         " << dataOuNula(cfg.DataPagamento) << "\n"
          << "edital pro-rata:           " << dataOuNula(cfg.DataEditalProRata) << "\n"
          << "módulo de comunicação:     "
          << Registro::LerRegistro(QStringLiteral("Ambiente\\"), {QStringLiteral("Caminho")}).value(0) << "\n"
          << "MODULO_COMUNICACAO:        "
          << (cfg.ModuloComunicacao.isEmpty() ? QStringLiteral("SIMULADO (padrão)") : cfg.ModuloComunicacao) << "\n"
          << "banco simulado:            " << banco::PastaBancoSimulado(cfg, ProgramDirectory::root()) << "\n";
    return 0;
}

int cmdMessage(Context &c)
{
    if (c.args.isEmpty())
        throw CliError{QStringLiteral("uso: tolv-cli message CODIGO [VALOR...]")};
    Sessao sessao;
    const QString codigo = c.args.first();
    // Asks for the code as information; the kind that comes back decides the exit code below.
    const MensagemComposta m = TUtilitarios::Instancia().Compor(codigo, TipoMensagem::Informacao, c.args.mid(1));
    // Asked as information: an error kind back means the lookup failed (no such
    // code, or the catalog could not be read).
    const bool encontrada = m.tipo == TipoMensagem::Informacao;
    c.out << m.texto << "\n";
    c.out << "tipo: " << LegendaTipo(m.tipo, kTituloAplicacao) << "\n";
    return encontrada ? 0 : 1;
}

// Prints every step that was applied and every failure. The exit is 1 when any step failed, even
// if others were applied.
int cmdUpgrade(Context &c)
{
    Sessao sessao;
    const ResultadoAtualizacao r = AtualizarVersaoBanco(*TDBUtils::Instancia());
    c.out << "versão inicial: " << r.versaoInicial << "\n";
    for (const QString &p : r.passosAplicados)
        c.out << "atualizado para " << p << "\n";
    for (const QString &f : r.falhas)
        c.err << "falhou (será tentado de novo no próximo início): " << f << "\n";
    c.out << "versão atual:   " << VersaoSistema(true) << "\n";
    return r.falhas.isEmpty() ? 0 : 1;
}

// ---------------------------------------------------------------------------
// Registration listings and the closing validation.

QString inscricaoMascarada(int tipo, const QString &inscricao)
{
    // Type 1 is masked as a CNPJ. Any other type goes through a number and back, so padding is
    // normalized: "0012-3" becomes 123 and then "000000000123".
    const QString digitos = ExtrairDigitos(inscricao);
    if (tipo == 1)
        return MascararCnpj(digitos);
    return CompletarZeros(QString::number(digitos.toLongLong()), 12);
}

QString tipoInscricao(int tipo)
{
    // Always four characters wide, so the columns line up; an unknown type prints its number
    // padded.
    return tipo == 1 ? QStringLiteral("CNPJ") : tipo == 2 ? QStringLiteral("CEI ") : QString::number(tipo).leftJustified(4);
}

// Gives the four known movement states a label next to their number; any other value prints as the
// bare number.
QString estadoMovimento(int estado)
{
    switch (estado) {
    case 0: return QStringLiteral("0 disponível");
    case 1: return QStringLiteral("1 participando");
    case 2: return QStringLiteral("2 fechado");
    case 3: return QStringLiteral("3 guia processada");
    default: return QString::number(estado);
    }
}

// The query leaves the first record current, so the cursor is advanced only from the second record
// on, once per row.
int cmdEmployers(Context &c)
{
    Sessao sessao;
    TEmpresa empresa;
    if (!empresa.AbrirTodos())
        throw CliError{QStringLiteral("não foi possível ler os empregadores")};
    int n = 0;
    c.out << QStringLiteral("TIPO INSCRIÇÃO           NOME                                     UF ESTADO VÍNCULOS\n");
    for (; n < empresa.QuantidadeRegistros(); ++n) {
        if (n > 0)
            empresa.IrProximo();
        // The link count is asked per employer with that employer's type and inscription.
        const int vinculos = empresa.ContarVinculos(empresa.TipoInscricao, 0, false, empresa.Inscricao);
        c.out << tipoInscricao(empresa.TipoInscricao) << ' '
              << inscricaoMascarada(empresa.TipoInscricao, empresa.Inscricao).leftJustified(18) << ' '
              << empresa.RazaoSocial.leftJustified(40) << ' ' << empresa.Endereco().Uf.leftJustified(2) << ' '
              << empresa.Estado.leftJustified(6) << ' ' << vinculos << "\n";
    }
    c.out << n << " empregador(es)\n";
    return 0;
}

int cmdWorkers(Context &c)
{
    if (c.args.size() > 1)
        throw CliError{QStringLiteral("uso: tolv-cli workers [INSCRICAO]")};
    Sessao sessao;
    TTrabalhador trabalhador;
    bool ok = true;
    if (c.args.isEmpty()) {
        ok = trabalhador.AbrirTodos();
    } else {
        const QString digitos = ExtrairDigitos(c.args.first());
        if (digitos.isEmpty())
            throw CliError{QStringLiteral("inscrição inválida: %1").arg(c.args.first())};
        // 12 digits name a CEI; otherwise a CNPJ is tried first
        const QList<int> tipos = digitos.size() == 12 ? QList<int>{2, 1} : QList<int>{1, 2};
        TEmpresa empresa;
        int tipo = 0;
        for (int t : tipos) {
            // A query that succeeds but finds no record does not count as a match, so the next
            // type is tried.
            if (empresa.ConsultarEmpresa(t, digitos) && empresa.QuantidadeRegistros() > 0) {
                tipo = t;
                break;
            }
        }
        if (tipo == 0)
            throw CliError{QStringLiteral("nenhum empregador com a inscrição %1").arg(c.args.first())};
        // The type that matched is passed as text together with the digits as they were typed.
        ok = trabalhador.ListarPorEmpresa(QString::number(tipo), digitos);
    }
    if (!ok)
        throw CliError{QStringLiteral("não foi possível ler os trabalhadores")};
    c.out << QStringLiteral("PIS/PASEP      NOME                                     CAT ADMISSÃO   MOV ESTADO\n");
    int n = 0;
    for (; n < trabalhador.QuantidadeRegistros(); ++n) {
        if (n > 0)
            trabalhador.IrProximo();
        const TVinculo &v = trabalhador.Vinculo();
        c.out << MascararPis(trabalhador.NU_PIS) << ' ' << trabalhador.NO_EMPREGADO.leftJustified(40) << ' '
              << QString::number(v.NU_CATEGORIA).rightJustified(3) << ' '
              << FormatarData(QStringLiteral("dd/mm/yyyy"), v.DT_ADMISSAO_VINCULO) << ' '
              << v.CO_MOVIMENTACAO.leftJustified(3) << ' ' << estadoMovimento(v.IC_ESTADO_MOVIMENTO) << "\n";
    }
    c.out << n << " vínculo(s)\n";
    return 0;
}

// Writes the closing log fresh, validates every link and then reads the log back to print it. Exit
// 1 means at least one inconsistency was found.
int cmdValidate(Context &c)
{
    Sessao sessao;
    // The closing log holds the latest run only.
    TInconsistencia inconsistencia;
    inconsistencia.NumeroArquivo = ArquivoFechamento;
    inconsistencia.ExcluirPorArquivo();

    TVinculo vinculo;
    TRetValidaCadastro retorno;
    int vinculos = 0;
    // When opening fails with no message code it is taken as zero links rather than an error. The
    // validation still prints whatever the log holds.
    if (vinculo.AbrirTodos()) {
        vinculos = vinculo.QuantidadeRegistros();
        TResponsavel responsavel;
        responsavel.CarregarResponsavel();
        vinculo.ValidarCadastro(true, &responsavel, retorno);
    } else if (!vinculo.CodigoMensagem.isEmpty()) {
        throw CliError{QStringLiteral("não foi possível ler os vínculos")};
    }

    int linhas = 0;
    if (inconsistencia.ConsultarFechamento()) {
        const Date edital = ConfiguracaoGlobal().DataEditalProRata;
        for (; linhas < inconsistencia.QuantidadeRegistros(); ++linhas) {
            if (linhas > 0)
                inconsistencia.IrProximo();
            const int tipo = inconsistencia.TipoInscricaoEmpresa.toInt();
            c.out << FormatarCodigoMensagem(inconsistencia.NumeroMensagem) << " - "
                  << DescricaoMensagemRelatorio(inconsistencia.NumeroMensagem, inconsistencia.DescricaoMensagem,
                                                inconsistencia.ConteudoCampo, edital)
                         .trimmed()
                  << " | empresa " << inscricaoMascarada(tipo, inconsistencia.InscricaoEmpresa) << ' '
                  << inconsistencia.RazaoSocialEmpresa.trimmed() << " | PIS " << MascararPis(inconsistencia.Pis)
                  << " | " << inconsistencia.NomeEmpregado.trimmed() << "\n";
        }
    }
    c.out << vinculos << " vínculo(s) validado(s), " << linhas << " inconsistência(s)\n";
    return linhas > 0 ? 1 : 0;
}

} // namespace

// A comma marks the decimal, and any dots before it are dropped as thousands separators. Without a
// comma, a dot is the decimal point. Example: "1.234,56" becomes "1234.56", so 1234 reais and "56"
// give 123456 cents. "12,5" pads "5" to "50", giving 1250. "1.234" is refused, because three
// digits cannot follow the decimal point. At most 13 integer digits are accepted.
std::optional<Money> LerValorDigitado(const QString &texto)
{
    QString t = texto.trimmed();
    if (t.contains(QLatin1Char(','))) {
        t.remove(QLatin1Char('.'));
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    static const QRegularExpression formato(QStringLiteral("^\\d{1,13}(\\.\\d{1,2})?$"));
    if (!formato.match(t).hasMatch())
        return std::nullopt;
    const qsizetype ponto = t.indexOf(QLatin1Char('.'));
    const qint64 reais = t.left(ponto < 0 ? t.size() : ponto).toLongLong();
    const QString centavos = ponto < 0 ? QString() : (t.mid(ponto + 1) + QStringLiteral("00")).left(2);
    return Money::fromCentavos(reais * 100 + centavos.toLongLong());
}

// Both tables are function-local statics, so they are built once on the first call. Every later
// call returns the same vector.
const std::vector<Command> &Commands()
{
    static const std::vector<Command> table = {
        {"init", "", "cria o diretório do programa (VESK.ini, banco de dados, TEMP) quando faltam", cmdInit},
        {"config", "", "mostra a configuração efetiva e os caminhos", cmdConfig},
        {"message", "CODIGO [VALOR...]", "mostra o texto de uma mensagem do catálogo", cmdMessage},
        {"upgrade", "", "atualiza a estrutura de um banco de dados de versão anterior", cmdUpgrade},
        {"employers", "", "lista os empregadores com a quantidade de vínculos", cmdEmployers},
        {"workers", "[INSCRICAO]", "lista os vínculos de trabalhadores (todos ou de um empregador)", cmdWorkers},
        {"validate", "",
         "valida todos os vínculos como o fechamento, grava e lista as inconsistências (saída 1 quando há alguma)",
         cmdValidate},
    };
    // The groups are appended in the listed order after the commands defined here, and help output
    // and lookup see them in that order.
    static const std::vector<Command> all = [] {
        std::vector<Command> out = table;
        for (const auto &group : {ComandosBanco(), ComandosCalculo(), ComandosImportacao(), ComandosMovimento(), ComandosIndices(),
                                  ComandosBancoSimulado(), ComandosFechamento(), ComandosGuias(), ComandosRelatorios(), ComandosTrabalhador()})
            out.insert(out.end(), group.begin(), group.end());
        return out;
    }();
    return all;
}

} // namespace tolv::cli
