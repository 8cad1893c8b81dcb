#include "importacao_indices.h"

#include "pacote_indices.h"

#include "calculation/datas_indices.h"
#include "core/codigos.h"
#include "core/configuracao.h"
#include "core/program_directory.h"
#include "core/registro.h"
#include "core/transaction_guard.h"
#include "movement/arvore.h"
#include "registration/complemento_saldo.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <ctime>
#include <map>
#include <zip.h>

namespace tolv {

namespace {

const QString kRecusado = QStringLiteral("0192");
const QString kSemPasta = QStringLiteral("0227");

// Far above the official tables (a few MB); a larger entry is not read at all.
constexpr zip_uint64_t kLimiteEntrada = zip_uint64_t(256) * 1024 * 1024;

struct Falha {
    QString codigo;
    QString motivo;
};
struct Cancelada {};

struct Entrada {
    QDateTime modificacao;  // as stored in the package, local wall-clock
    QString caminho;        // where it was written
};

class Zip {
public:
    explicit Zip(const QString &pacote)
    {
        int erro = 0;
        m_zip = zip_open(QFile::encodeName(pacote).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &erro);
        if (!m_zip) {
            zip_error_t ze;
            zip_error_init_with_code(&ze, erro);
            const QString texto = QString::fromLocal8Bit(zip_error_strerror(&ze));
            zip_error_fini(&ze);
            throw Falha{kRecusado, QStringLiteral("o pacote não pôde ser aberto como zip (%1)").arg(texto)};
        }
    }
    ~Zip() { zip_discard(m_zip); }
    Zip(const Zip &) = delete;
    Zip &operator=(const Zip &) = delete;
    zip_t *get() const { return m_zip; }

private:
    zip_t *m_zip = nullptr;
};

// The DOS date and time of the entry, which libzip hands over converted as local
// time; converted back the same way, so the wall-clock time stored is what counts,
// whatever the time zone the package was built in.
QDateTime HoraLocal(time_t t)
{
    std::tm tm{};
    localtime_r(&t, &tm);
    return QDateTime(QDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday), QTime(tm.tm_hour, tm.tm_min, tm.tm_sec));
}

QByteArray LerEntrada(zip_t *z, zip_uint64_t indice, zip_uint64_t tamanho, const QString &nome)
{
    zip_file_t *f = zip_fopen_index(z, indice, 0);
    if (!f)
        throw Falha{kRecusado, QStringLiteral("%1 não pôde ser lido do pacote (%2)").arg(nome, QString::fromLocal8Bit(zip_strerror(z)))};
    QByteArray dados(qsizetype(tamanho), Qt::Uninitialized);
    zip_int64_t lidos = 0;
    bool ok = true;
    while (zip_uint64_t(lidos) < tamanho) {
        const zip_int64_t n = zip_fread(f, dados.data() + lidos, tamanho - zip_uint64_t(lidos));
        if (n <= 0) {
            ok = false;
            break;
        }
        lidos += n;
    }
    // reading on to the end makes libzip check the CRC, and shows a size that lied
    char extra;
    if (ok && zip_uint64_t(lidos) == tamanho && zip_fread(f, &extra, 1) != 0)
        ok = false;
    if (zip_uint64_t(lidos) != tamanho)
        ok = false;
    const QString erro = QString::fromLocal8Bit(zip_file_strerror(f));
    zip_fclose(f);
    if (!ok)
        throw Falha{kRecusado, QStringLiteral("%1 está corrompido no pacote (%2)").arg(nome, erro)};
    return dados;
}

// Exactly the eight names (folders dropped, any letter case, each once), each
// written into `pasta` under its base name only.
std::map<QString, Entrada> Extrair(const QString &pacote, const QString &pasta)
{
    QSet<QString> validos;
    for (const ParPacoteIndices &p : ParesPacoteIndices())
        validos << p.Dados << p.Controle;

    const Zip zip(pacote);
    const zip_int64_t total = zip_get_num_entries(zip.get(), 0);
    if (total != validos.size())
        throw Falha{kRecusado, QStringLiteral("o pacote tem %1 arquivo(s); são esperados exatamente %2")
                                   .arg(total)
                                   .arg(validos.size())};

    std::map<QString, Entrada> entradas;
    for (zip_uint64_t i = 0; i < zip_uint64_t(total); ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(zip.get(), i, 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME))
            throw Falha{kRecusado, QStringLiteral("entrada %1 do pacote ilegível").arg(i + 1)};
        const QString original = QString::fromUtf8(st.name);
        const qsizetype barra = std::max(original.lastIndexOf(QLatin1Char('/')), original.lastIndexOf(QLatin1Char('\\')));
        const QString nome = original.mid(barra + 1).toUpper();
        if (!validos.contains(nome))
            throw Falha{kRecusado, QStringLiteral("arquivo inesperado no pacote: \"%1\"").arg(original)};
        if (entradas.count(nome))
            throw Falha{kRecusado, QStringLiteral("arquivo repetido no pacote: \"%1\"").arg(original)};
        if (!(st.valid & ZIP_STAT_SIZE) || !(st.valid & ZIP_STAT_MTIME))
            throw Falha{kRecusado, QStringLiteral("\"%1\" sem tamanho ou data no pacote").arg(original)};
        if (st.size > kLimiteEntrada)
            throw Falha{kRecusado, QStringLiteral("\"%1\" tem %2 bytes, mais que o limite de %3")
                                       .arg(original)
                                       .arg(st.size)
                                       .arg(kLimiteEntrada)};
        const QByteArray conteudo = LerEntrada(zip.get(), i, st.size, original);
        Entrada e{HoraLocal(st.mtime), QDir(pasta).filePath(nome)};
        QFile f(e.caminho);
        if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly) || f.write(conteudo) != conteudo.size() || !f.flush())
            throw Falha{kRecusado, QStringLiteral("não foi possível gravar %1: %2").arg(e.caminho, f.errorString())};
        // the extracted file keeps the package's time, as the producer made it
        f.setFileTime(e.modificacao, QFileDevice::FileModificationTime);
        entradas.emplace(nome, e);
    }
    return entradas;
}

QByteArray LerArquivo(const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw Falha{kRecusado, QStringLiteral("não foi possível ler %1: %2").arg(caminho, f.errorString())};
    return f.readAll();
}

void ConferirControles(const std::map<QString, Entrada> &entradas)
{
    for (const ParPacoteIndices &p : ParesPacoteIndices()) {
        const Entrada &dados = entradas.at(p.Dados);
        const qint64 esperado = NumeroControleIndices(dados.modificacao);
        const qint64 lido = LerNumeroControle(LerArquivo(entradas.at(p.Controle).caminho));
        if (lido != esperado)
            throw Falha{kRecusado, QStringLiteral("%1 não confere com %2 (número de controle %3, esperado %4 para %5)")
                                       .arg(p.Controle, p.Dados)
                                       .arg(lido)
                                       .arg(esperado)
                                       .arg(dados.modificacao.toString(QStringLiteral("dd/MM/yyyy HH:mm")))};
    }
}

// The statements of each data file, every one checked before any is run.
std::array<QStringList, 4> LerComandos(const std::map<QString, Entrada> &entradas)
{
    std::array<QStringList, 4> comandos;
    for (size_t k = 0; k < ParesPacoteIndices().size(); ++k) {
        const ParPacoteIndices &p = ParesPacoteIndices()[k];
        const ConferenciaInsercao permitida(p.Tabela);
        QByteArray conteudo = LerArquivo(entradas.at(p.Dados).caminho);
        // a file saved by an editor that marks UTF-8
        if (conteudo.startsWith("\xEF\xBB\xBF"))
            conteudo.remove(0, 3);
        int numero = 0;
        for (const QByteArray &bruta : conteudo.split('\n')) {
            ++numero;
            const QString linha = QString::fromLatin1(bruta).trimmed();
            if (linha.isEmpty())
                continue;
            if (!permitida(linha))
                throw Falha{kRecusado, QStringLiteral("linha %1 de %2 não é um único INSERT INTO %3")
                                           .arg(numero)
                                           .arg(p.Dados, p.Tabela)};
            comandos[k] << (linha.endsWith(QLatin1Char(';')) ? linha.chopped(1).trimmed() : linha);
        }
    }
    return comandos;
}

// Progress in whole percents: one signal per step of the bar, not per row.
class Progresso {
public:
    Progresso(ContextoTarefa *contexto, qint64 total) : m_contexto(contexto), m_total(std::max<qint64>(total, 1))
    {
        if (m_contexto)
            m_contexto->DefinirMaximo(100);
    }
    void Avancar()
    {
        ++m_feito;
        const int pct = int(m_feito * 100 / m_total);
        while (m_contexto && m_mostrado < std::min(pct, 100)) {
            m_contexto->Avancar();
            ++m_mostrado;
        }
    }
    void Completar()
    {
        m_feito = m_total;
        Avancar();
    }

private:
    ContextoTarefa *m_contexto;
    qint64 m_total;
    qint64 m_feito = 0;
    int m_mostrado = 0;
};

void Carregar(TDBUtils &banco, const std::array<QStringList, 4> &comandos, ContextoTarefa *contexto,
              ResultadoImportacaoIndices &r)
{
    qint64 total = 0;
    for (const QStringList &c : comandos)
        total += c.size();
    Progresso progresso(contexto, total);

    TransactionGuard transacao(banco);
    for (const ParPacoteIndices &p : ParesPacoteIndices())
        banco.Executar(QStringLiteral("DELETE FROM ") + p.Tabela);
    for (size_t k = 0; k < comandos.size(); ++k) {
        for (const QString &sql : comandos[k]) {
            if (contexto && contexto->Cancelado())
                throw Cancelada{};
            banco.Executar(sql);
            ++r.Linhas[k];
            progresso.Avancar();
        }
    }
    if (contexto) {
        contexto->ConcluirEtapa(2);
        contexto->IniciarEtapa(3);
    }

    // The new indices leave no movement open: it is opened again with them.
    TArvore arvore(&banco);
    arvore.ExcluirAbertura();
    ConfiguracaoGlobal().DataEditalProRata = CarregarDataEdital(banco);

    // Deposits of links not yet closed follow the new simplified indices; a line
    // whose index is missing keeps its deposit, only a database failure stops.
    TComplementoSaldo complemento(&banco);
    if (!complemento.RecalcularDepositos(-1, -1, -1) && complemento.CodigoMensagem == codigos::ErroBanco)
        throw Falha{kRecusado, QStringLiteral("falha ao recalcular os depósitos de complemento: %1").arg(banco.UltimoErro)};
    if (!complemento.TotalizarVinculos(-1, 0, DataNula, -1, -1))
        throw Falha{kRecusado, QStringLiteral("falha ao totalizar os depósitos de complemento: %1").arg(banco.UltimoErro)};
    progresso.Completar();
    if (contexto && !contexto->EntrarFaseFinal())
        throw Cancelada{};
    transacao.Commit();
    if (contexto)
        contexto->ConcluirEtapa(3);
}

} // namespace

QString PastaTrabalhoIndices()
{
    const QString modulo =
        Registro::LerRegistro(QStringLiteral("Ambiente\\"), {QStringLiteral("Caminho")}).value(0).trimmed();
    const QString pasta = modulo.isEmpty() ? ProgramDirectory::tempDir()
                                           : QDir(QDir(modulo).filePath(QStringLiteral("VESK"))).filePath(QStringLiteral("TEMP"));
    return QDir(pasta).exists() || QDir().mkpath(pasta) ? pasta : QString();
}

ImportacaoIndices::ImportacaoIndices(TDBUtils &banco, const QString &pacote, const QString &pastaTrabalho)
    : m_banco(banco), m_pacote(pacote), m_pastaTrabalho(pastaTrabalho)
{
}

ResultadoImportacaoIndices ImportacaoIndices::Executar(ContextoTarefa *contexto)
{
    ResultadoImportacaoIndices r;
    try {
        if (contexto)
            contexto->IniciarEtapa(1);
        const QString base = m_pastaTrabalho.isEmpty() ? PastaTrabalhoIndices() : m_pastaTrabalho;
        if (base.isEmpty() || !(QDir(base).exists() || QDir().mkpath(base)))
            throw Falha{kSemPasta, QStringLiteral("a pasta de trabalho %1 não existe e não pôde ser criada").arg(base)};
        // A folder of its own: nothing of the same name is overwritten, and its
        // removal takes every extracted file with it, however the import ends.
        QTemporaryDir pasta(QDir(base).filePath(QStringLiteral("indices-XXXXXX")));
        if (!pasta.isValid())
            throw Falha{kSemPasta, QStringLiteral("não foi possível criar uma pasta em %1: %2").arg(base, pasta.errorString())};

        const auto entradas = Extrair(m_pacote, pasta.path());
        ConferirControles(entradas);
        const auto comandos = LerComandos(entradas);
        if (contexto) {
            contexto->ConcluirEtapa(1);
            contexto->IniciarEtapa(2);
        }
        Carregar(m_banco, comandos, contexto, r);
        return r;
    } catch (const Falha &f) {
        r.Codigo = f.codigo;
        r.Motivo = f.motivo;
    } catch (const Cancelada &) {
        r.Cancelado = true;
        r.Motivo = QStringLiteral("importação cancelada");
    } catch (const std::exception &e) {
        r.Codigo = kRecusado;
        r.Motivo = QString::fromUtf8(e.what()).simplified();
    } catch (...) {
        r.Codigo = kRecusado;
        r.Motivo = QStringLiteral("erro desconhecido");
    }
    r.Linhas = {};
    // The roll-back restored the opening row and the pro-rata table: the
    // process-wide dates follow them, so links can still be marked.
    try {
        CarregarDatasGlobais(m_banco, ConfiguracaoGlobal());
    } catch (...) {
    }
    return r;
}

} // namespace tolv
