/*
 * Implements the simulated bank module over a plain folder: every interface call first consumes a
 * one-shot scripted status from controle/, and only when none is scripted does it act on the
 * folder. Sending checks the data file and its control file, copies both into enviados/ with their
 * times kept and appends a line to diario.txt. UltimoEnviado later reads that journal backwards to
 * find the latest copy of a kind. The mailbox is the caixa/<kind> folders, where Depositar names
 * files with a zero-padded id that listing, fetch and remove parse back. Removal moves a file to
 * caixa/excluidos, which still counts when the next id is picked.
 */
#include "banco_simulado.h"

#include "core/program_directory.h"
#include "formato_protocolo.h"
#include "regras_modulo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <algorithm>

namespace tolv::banco {

namespace {

// Folder under caixa/ for removed messages. Depositar scans it so removed ids are not handed out
// again, but it is not among TiposCaixa, so Localizar never finds a removed message.
const QString kExcluidos = QStringLiteral("excluidos");

// The message id a mailbox file name starts with, or 0.
int IdDoNome(const QString &nome)
{
    qsizetype n = 0;
    while (n < nome.size() && nome.at(n).isDigit() && nome.at(n).unicode() < 128)
        ++n;
    // At most nine leading ASCII digits keep the value within int; e.g. "000007_GUIAS.TXT" gives n
    // = 6 and id 7. A name with no leading digits, or with more than nine, answers 0, which
    // callers treat as not a message.
    if (n == 0 || n > 9)
        return 0;
    return nome.left(n).toInt();
}

// Strips the leading digits and one underscore after them, so "000007_GUIAS_PROCESSADAS.TXT"
// becomes "GUIAS_PROCESSADAS.TXT". Without that underscore, everything after the digits is kept.
QString NomeSemId(const QString &nome)
{
    qsizetype n = 0;
    while (n < nome.size() && nome.at(n).isDigit())
        ++n;
    if (n < nome.size() && nome.at(n) == QLatin1Char('_'))
        ++n;
    return nome.mid(n);
}

// Only "INBOX", in any letter case, is accepted as a mailbox name.
bool CaixaValida(const QString &caixa) { return caixa.compare(QLatin1String("INBOX"), Qt::CaseInsensitive) == 0; }

// A 32-character protocol in four dotted groups of eight.
QString NovoProtocolo()
{
    // Id128 gives 32 hex digits with no braces or dashes, so the four eight-character slices below
    // cover it exactly.
    const QString hex = QUuid::createUuid().toString(QUuid::Id128).toUpper();
    return hex.mid(0, 8) + QLatin1Char('.') + hex.mid(8, 8) + QLatin1Char('.') + hex.mid(16, 8) + QLatin1Char('.')
           + hex.mid(24, 8);
}

// `nome` in `dir`, or with "_2", "_3"... before the extension when taken, so no
// copy ever replaces an earlier one.
QString NomeLivre(const QDir &dir, const QString &base, const QStringList &extensoes)
{
    // Tries base, then base_2, base_3 and so on, and returns the first candidate for which none of
    // the extensions exists. This makes a ".TLV" and its ".TL1" always share one base. The loop
    // ends only when such a name is found.
    for (int n = 1;; ++n) {
        const QString candidato = n == 1 ? base : QStringLiteral("%1_%2").arg(base).arg(n);
        const bool livre = std::none_of(extensoes.begin(), extensoes.end(),
                                        [&](const QString &e) { return dir.exists(candidato + e); });
        if (livre)
            return candidato;
    }
}

bool CopiarMantendoHora(const QString &de, const QString &para)
{
    // QFile::copy does not overwrite, so any file already at the target is removed first.
    QFile::remove(para);
    if (!QFile::copy(de, para))
        return false;
    // The copy keeps the original time, so its control value still checks.
    QFile f(para);
    // setFileTime needs an open file. If the time cannot be set, the copy counts as failed.
    return f.open(QIODevice::ReadWrite) && f.setFileTime(QFileInfo(de).lastModified(), QFileDevice::FileModificationTime);
}

} // namespace

BancoSimulado::BancoSimulado(QString pasta, FonteResponsavel responsavel, std::function<QDateTime()> relogio)
    : m_pasta(std::move(pasta)), m_responsavel(std::move(responsavel)), m_relogio(std::move(relogio))
{
    // An empty clock function falls back to the current local time.
    if (!m_relogio)
        m_relogio = [] { return QDateTime::currentDateTime(); };
}

QString BancoSimulado::PastaPadrao() { return ProgramDirectory::path(QStringLiteral("VESK/BANCO")); }

QStringList BancoSimulado::Chamadas()
{
    return {QStringLiteral("send"),  QStringLiteral("receive"), QStringLiteral("list"),
            QStringLiteral("fetch"), QStringLiteral("remove"),  QStringLiteral("certificate")};
}

QStringList BancoSimulado::TiposCaixa() { return {QStringLiteral("GRS"), QStringLiteral("GRR"), QStringLiteral("GRP")}; }

QString BancoSimulado::PastaPropria() const { return caminho(QStringLiteral("TEMP")); }

QString BancoSimulado::caminho(const QString &relativo) const { return QDir(m_pasta).filePath(relativo); }

std::optional<int> BancoSimulado::StatusRoteirizado(const QString &chamada)
{
    // Reading consumes the script: the file is removed after at most 64 bytes are read, so the
    // status applies to one call only. Text that does not parse as an integer is also removed but
    // answers nothing, and the call then proceeds normally.
    const QString arquivo = caminho(QStringLiteral("controle/%1.status").arg(chamada));
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray texto = f.read(64).trimmed();
    f.close();
    QFile::remove(arquivo);
    bool ok = false;
    const int status = texto.toInt(&ok);
    return ok ? std::optional<int>(status) : std::nullopt;
}

bool BancoSimulado::DefinirStatus(const QString &chamada, int status)
{
    // Call names outside Chamadas() are refused, so no status file is written that no call reads.
    if (!Chamadas().contains(chamada) || !QDir().mkpath(caminho(QStringLiteral("controle"))))
        return false;
    QFile f(caminho(QStringLiteral("controle/%1.status").arg(chamada)));
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(QByteArray::number(status) + "\n") > 0;
}

RespostaEnvio BancoSimulado::EnviarVESK(const QString &caminhoArquivo, const QString &tipo, const QString &sistema)
{
    RespostaEnvio r;
    // A scripted status takes precedence over every check and leaves DataHora and Protocolo empty.
    if (const auto s = StatusRoteirizado(QStringLiteral("send"))) {
        r.Status = *s;
        return r;
    }
    const QFileInfo tlv(caminhoArquivo);
    // The control file's extension follows the data file's case: "A.tlv" pairs with "A.tl1", while
    // any other suffix, e.g. "A.TLV", pairs with "A.TL1".
    const QString extensao = tlv.suffix() == QLatin1String("tlv") ? QStringLiteral(".tl1") : QStringLiteral(".TL1");
    const QString tl1 = QDir(tlv.absolutePath()).filePath(tlv.completeBaseName() + extensao);
    if (!tlv.isFile() || !QFileInfo(tl1).isFile()) {
        r.Status = 1;
        return r;
    }
    if (!QStringList{QStringLiteral("GER"), QStringLiteral("GES"), QStringLiteral("GEP")}.contains(tipo)) {
        r.Status = 8;
        return r;
    }
    if (tlv.size() == 0) {
        r.Status = 9;
        return r;
    }
    QFile controle(tl1);
    // Only the first line, up to 64 bytes, is compared. An unreadable control file gives an empty
    // value, which matches neither ten-digit value and so ends in status 8.
    const QByteArray valor = controle.open(QIODevice::ReadOnly) ? controle.readLine(64).trimmed() : QByteArray();
    controle.close();
    // A rescission file's control value comes from the ".TLV"'s time, a
    // request's from the ".TL1"'s own; either is accepted.
    const QString lido = QString::fromLatin1(valor);
    if (lido != ValorArquivoControle(tlv.lastModified()) && lido != ValorArquivoControle(QFileInfo(tl1).lastModified())) {
        r.Status = 8;
        return r;
    }

    const QDir enviados(caminho(QStringLiteral("enviados")));
    // Both copies share one base, checked free against both extensions, so sending "A.TLV" a
    // second time stores "A_2.TLV" and "A_2.TL1".
    const QString base = NomeLivre(enviados, tlv.completeBaseName(), {QStringLiteral(".TLV"), QStringLiteral(".TL1")});
    const QString copiaTlv = enviados.filePath(base + QStringLiteral(".TLV"));
    if (!QDir().mkpath(enviados.path()) || !CopiarMantendoHora(tlv.absoluteFilePath(), copiaTlv)
        || !CopiarMantendoHora(tl1, enviados.filePath(base + QStringLiteral(".TL1")))) {
        r.Status = 17;
        return r;
    }

    const QDateTime agora = m_relogio();
    r.DataHora = agora.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    r.Protocolo = NovoProtocolo();
    QFile diario(caminho(QStringLiteral("diario.txt")));
    const QString linha = QStringList{r.DataHora, tipo, r.Protocolo, base + QStringLiteral(".TLV"), sistema}.join(
                              QLatin1Char(';'))
                          + QStringLiteral("\r\n");
    // If the journal line cannot be written, the answer is reset to hold only status 17, so no
    // protocol is reported for a send that UltimoEnviado cannot find. The copies already made in
    // enviados/ stay.
    if (!diario.open(QIODevice::Append) || diario.write(linha.toUtf8()) < 0) {
        r = RespostaEnvio{};
        r.Status = 17;
        return r;
    }
    r.Status = kStatusOk;
    return r;
}

// Receiving only answers the scripted status or success; the system argument is ignored.
int BancoSimulado::ReceberVESK(const QString &)
{
    if (const auto s = StatusRoteirizado(QStringLiteral("receive")))
        return *s;
    return kStatusOk;
}

QList<BancoSimulado::Mensagem> BancoSimulado::Mensagens(const QString &tipo) const
{
    QList<Mensagem> out;
    const QDir dir(caminho(QStringLiteral("caixa/") + tipo));
    // Takes plain files only, and skips those without a numeric prefix. The later sort by Id
    // orders them numerically, which name order alone would not do for prefixes of different
    // widths.
    for (const QFileInfo &f : dir.entryInfoList(QDir::Files, QDir::Name)) {
        const int id = IdDoNome(f.fileName());
        if (id > 0)
            out << Mensagem{id, tipo, NomeSemId(f.fileName()), f.absoluteFilePath(), f.lastModified()};
    }
    std::sort(out.begin(), out.end(), [](const Mensagem &a, const Mensagem &b) { return a.Id < b.Id; });
    return out;
}

// The number argument is ignored. The list is flat, with three entries per message: the id, the
// name without its prefix, and the file's modification date as dd/MM/yyyy.
int BancoSimulado::ConsultarVESK(QStringList &lista, const QString &tipo, int, const QString &caixa)
{
    lista.clear();
    if (const auto s = StatusRoteirizado(QStringLiteral("list")))
        return *s;
    if (!CaixaValida(caixa) || !TiposCaixa().contains(tipo))
        return kStatusNadaDisponivel;
    for (const Mensagem &m : Mensagens(tipo))
        lista << QString::number(m.Id) << m.Nome << m.Gerado.toString(QStringLiteral("dd/MM/yyyy"));
    return lista.isEmpty() ? kStatusNadaDisponivel : kStatusOk;
}

std::optional<BancoSimulado::Mensagem> BancoSimulado::Localizar(int idMensagem) const
{
    // Kinds are searched in TiposCaixa order, and the first message with the id is returned.
    for (const QString &tipo : TiposCaixa()) {
        for (const Mensagem &m : Mensagens(tipo)) {
            if (m.Id == idMensagem)
                return m;
        }
    }
    return std::nullopt;
}

int BancoSimulado::ObterArqMsgVESK(int idMensagem, QByteArray &conteudo, const QString &caixa)
{
    conteudo.clear();
    if (const auto s = StatusRoteirizado(QStringLiteral("fetch")))
        return *s;
    // An invalid mailbox gets the same answer as an unknown id.
    const auto m = CaixaValida(caixa) ? Localizar(idMensagem) : std::nullopt;
    if (!m)
        return kStatusNadaDisponivel;
    QFile f(m->Caminho);
    if (!f.open(QIODevice::ReadOnly))
        return 1;
    conteudo = f.readAll();
    return kStatusOk;
}

int BancoSimulado::ExcluirVESK(int idMensagem, const QString &caixa)
{
    if (const auto s = StatusRoteirizado(QStringLiteral("remove")))
        return *s;
    const auto m = CaixaValida(caixa) ? Localizar(idMensagem) : std::nullopt;
    if (!m)
        return kStatusNadaDisponivel;
    const QDir excluidos(caminho(QStringLiteral("caixa/") + kExcluidos));
    const QString destino = excluidos.filePath(QFileInfo(m->Caminho).fileName());
    if (!QDir().mkpath(excluidos.path()))
        return 1;
    // Any earlier file of the same name in excluidos/ is removed first, because QFile::rename does
    // not overwrite.
    QFile::remove(destino);
    return QFile::rename(m->Caminho, destino) ? kStatusOk : 1;
}

int BancoSimulado::ObterInfoCertVESK(QString &texto)
{
    texto.clear();
    if (const auto s = StatusRoteirizado(QStringLiteral("certificate")))
        return *s;
    QFile f(caminho(QStringLiteral("certificado.txt")));
    if (f.open(QIODevice::ReadOnly)) {
        // Only the first line, up to 1024 bytes, is the certificate, with trailing CR and LF
        // stripped. A missing file or an empty first line falls back to the responsible party.
        texto = QString::fromLatin1(f.readLine(1024));
        while (texto.endsWith(QLatin1Char('\n')) || texto.endsWith(QLatin1Char('\r')))
            texto.chop(1);
    }
    if (texto.isEmpty()) {
        const auto responsavel = m_responsavel ? m_responsavel() : std::nullopt;
        texto = responsavel ? TextoCertificado(*responsavel) : QString();
    }
    return texto.isEmpty() ? kStatusErroCertificado : kStatusOk;
}

int BancoSimulado::Depositar(const QString &tipo, const QString &nome, const QByteArray &conteudo)
{
    if (!TiposCaixa().contains(tipo))
        return -1;
    // The new id is one above the highest id found in any kind and in excluidos/, so ids are never
    // reused; e.g. GRS holding 3 and excluidos holding 7 gives 8.
    int maior = 0;
    for (const QString &t : TiposCaixa() + QStringList{kExcluidos}) {
        for (const QString &n : QDir(caminho(QStringLiteral("caixa/") + t)).entryList(QDir::Files))
            maior = std::max(maior, IdDoNome(n));
    }
    const int id = maior + 1;
    const QDir dir(caminho(QStringLiteral("caixa/") + tipo));
    if (!QDir().mkpath(dir.path()))
        return -1;
    // The id is zero-padded to six digits, so id 8 with name "X.TXT" gives "000008_X.TXT". A
    // failed open or a short write answers -1.
    QFile f(dir.filePath(QStringLiteral("%1_%2").arg(id, 6, 10, QLatin1Char('0')).arg(nome)));
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly) || f.write(conteudo) != conteudo.size()) {
        f.remove();
        return -1;
    }
    return id;
}

QString BancoSimulado::UltimoEnviado(const QString &tipo) const
{
    QFile diario(caminho(QStringLiteral("diario.txt")));
    if (!diario.open(QIODevice::ReadOnly))
        return {};
    // The journal is read from the last line back, so the newest send of the kind whose copy (the
    // fourth field) still exists wins. Blank or malformed lines have fewer than four fields and
    // are skipped.
    const QList<QByteArray> linhas = diario.readAll().split('\n');
    for (auto it = linhas.rbegin(); it != linhas.rend(); ++it) {
        const QStringList campos = QString::fromUtf8(it->trimmed()).split(QLatin1Char(';'));
        if (campos.size() < 4 || campos.at(1) != tipo)
            continue;
        const QString copia = caminho(QStringLiteral("enviados/") + campos.at(3));
        if (QFileInfo(copia).isFile())
            return copia;
    }
    return {};
}

} // namespace tolv::banco
