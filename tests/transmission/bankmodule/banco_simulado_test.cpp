/*
 * Tests the simulated bank module through its communication interface. A send checks a ".TLV"
 * against its ".TL1" control file, copies both into "enviados" and adds a line to "diario.txt".
 * Mailbox messages are deposited per kind under ids, then listed, fetched and moved to
 * "excluidos". A scripted status answers one call of its name. Certificate data comes from
 * "certificado.txt" or else from the responsible-party callback. The fixture fixes the clock and
 * the certificate owner, so dates and journal lines can be predicted.
 */
#include "transmission/bankmodule/banco_simulado.h"
#include "transmission/bankmodule/regras_modulo.h"
#include "transmission/bankmodule/formato_protocolo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tolv::banco {
namespace {

QByteArray Ler(const QString &caminho)
{
    QFile f(caminho);
    // An unreadable file yields "<missing>", so a comparison with expected content fails visibly
    // instead of matching empty bytes.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void Gravar(const QString &caminho, const QByteArray &conteudo)
{
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QFile f(caminho);
    // Because this helper returns void, ASSERT_TRUE leaves only the helper on failure; the calling
    // test goes on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(conteudo);
}

class BancoSimuladoTest : public ::testing::Test {
public:
    // Members are built in declaration order: tmp before the paths that use it, and agora before
    // the clock lambda that reads it through this. A test can therefore move agora before a call.
    QTemporaryDir tmp;
    QString pasta = tmp.filePath(QStringLiteral("BANCO"));
    QString temp = tmp.filePath(QStringLiteral("TEMP"));
    QDateTime agora{QDate(2026, 12, 13), QTime(10, 20, 30)};
    BancoSimulado banco{pasta, [] { return InscricaoCertificado{1, 11222333000181}; }, [this] { return agora; }};
    // Calls go through the base interface so the overrides are what is exercised.
    ModuloComunicacao &modulo = banco;

    // A ".TLV" with its ".TL1" as the closing writes them.
    QString Preparar(const QString &nome, const QByteArray &conteudo = "00 linha\r\n")
    {
        const QString tlv = QDir(temp).filePath(nome + QStringLiteral(".TLV"));
        Gravar(tlv, conteudo);
        // The control file holds ValorArquivoControle of the ".TLV"'s modification time, followed
        // by CRLF.
        Gravar(QDir(temp).filePath(nome + QStringLiteral(".TL1")),
               ValorArquivoControle(QFileInfo(tlv).lastModified()).toLatin1() + "\r\n");
        return tlv;
    }
    // chopped(4) drops ".TLV" before the new suffix is added.
    QString Tl1(const QString &tlv) { return tlv.chopped(4) + QStringLiteral(".TL1"); }
};

TEST_F(BancoSimuladoTest, AcceptedSendKeepsBothFilesAndAnswersAUniqueProtocol)
{
    // The non-ASCII byte checks that the copy is byte for byte.
    const QString tlv = Preparar(QStringLiteral("VESK20261213102000"), "00 conteudo \xe7\r\n");
    const RespostaEnvio r = modulo.EnviarVESK(tlv, QStringLiteral("GER"));
    ASSERT_EQ(r.Status, kStatusOk);
    EXPECT_EQ(r.DataHora, QStringLiteral("13/12/2026 10:20:30"));
    // The protocol is four groups of eight uppercase hex digits separated by dots.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{8}(\\.[0-9A-F]{8}){3}$")).match(r.Protocolo).hasMatch())
        << r.Protocolo.toStdString();

    const QString copia = QDir(pasta).filePath(QStringLiteral("enviados/VESK20261213102000.TLV"));
    EXPECT_EQ(Ler(copia), QByteArray("00 conteudo \xe7\r\n"));
    EXPECT_EQ(Ler(Tl1(copia)), Ler(Tl1(tlv)));
    // The copy keeps its time, so its control value still checks.
    EXPECT_EQ(ValorArquivoControle(QFileInfo(copia).lastModified()).toLatin1() + "\r\n", Ler(Tl1(copia)));
    EXPECT_EQ(banco.UltimoEnviado(), copia);

    // The same name again: a second copy beside the first, another protocol.
    const RespostaEnvio r2 = modulo.EnviarVESK(Preparar(QStringLiteral("VESK20261213102000"), "00 outro\r\n"),
                                               QStringLiteral("GER"));
    ASSERT_EQ(r2.Status, kStatusOk);
    EXPECT_NE(r2.Protocolo, r.Protocolo);
    EXPECT_EQ(Ler(copia), QByteArray("00 conteudo \xe7\r\n"));
    // A name that is already taken gets a "_2" suffix instead of overwriting the first copy.
    const QString copia2 = QDir(pasta).filePath(QStringLiteral("enviados/VESK20261213102000_2.TLV"));
    EXPECT_EQ(Ler(copia2), QByteArray("00 outro\r\n"));
    EXPECT_EQ(banco.UltimoEnviado(), copia2);

    // A balance request is journalled but is no rescission file. Its control
    // value may come from the ".TL1"'s own time.
    const QString pedido = Preparar(QStringLiteral("SolicitacaoIS"));
    Gravar(Tl1(pedido), "0026816564\r\n");
    QFile tl1(Tl1(pedido));
    ASSERT_TRUE(tl1.open(QIODevice::ReadWrite));
    // Only the ".TL1" gets this fixed time; the ".TLV" keeps its own.
    ASSERT_TRUE(tl1.setFileTime(QDateTime(QDate(2013, 8, 29), QTime(17, 56)), QFileDevice::FileModificationTime));
    tl1.close();
    ASSERT_EQ(modulo.EnviarVESK(pedido, QStringLiteral("GES")).Status, kStatusOk);
    EXPECT_EQ(banco.UltimoEnviado(), copia2);

    const QList<QByteArray> diario = Ler(QDir(pasta).filePath(QStringLiteral("diario.txt"))).split('\n');
    // All three accepted sends are journalled, including the balance request.
    ASSERT_EQ(diario.size(), 4);  // three lines and the empty text after the last break
    // Splitting on '\n' leaves the '\r' of each CRLF at the end of the line.
    EXPECT_EQ(diario[0], QStringLiteral("13/12/2026 10:20:30;GER;%1;VESK20261213102000.TLV;VESK\r")
                             .arg(r.Protocolo)
                             .toLatin1());
}

TEST_F(BancoSimuladoTest, RefusedSendsKeepNothing)
{
    struct Caso {
        const char *nome;
        std::function<QString(BancoSimuladoTest &)> preparar;
        const char *tipo;
        int status;
    };
    // Missing files answer status 1, a bad control value or an unknown kind answers 8, and an
    // empty ".TLV" answers 9.
    const Caso casos[] = {
        {"no file", [](BancoSimuladoTest &t) { return QDir(t.temp).filePath(QStringLiteral("NADA.TLV")); }, "GER", 1},
        {"no control file",
         [](BancoSimuladoTest &t) {
             const QString tlv = t.Preparar(QStringLiteral("SEMTL1"));
             QFile::remove(t.Tl1(tlv));
             return tlv;
         },
         "GER", 1},
        {"wrong control value",
         [](BancoSimuladoTest &t) {
             const QString tlv = t.Preparar(QStringLiteral("ERRADO"));
             const QByteArray certo = Ler(t.Tl1(tlv)).trimmed();
             // Either wrong value is chosen so that it always differs from the correct one.
             Gravar(t.Tl1(tlv), certo == "0000000001" ? "0000000002\r\n" : "0000000001\r\n");
             return tlv;
         },
         "GER", 8},
        {"control value of neither file's time",
         [](BancoSimuladoTest &t) {
             const QString tlv = t.Preparar(QStringLiteral("ANTIGO"));
             // The value is for a fixed time that neither file carries, and it is written without
             // CRLF.
             Gravar(t.Tl1(tlv), ValorArquivoControle(QDateTime(QDate(2013, 8, 29), QTime(17, 56))).toLatin1());
             return tlv;
         },
         "GER", 8},
        {"empty control file",
         [](BancoSimuladoTest &t) {
             const QString tlv = t.Preparar(QStringLiteral("TL1VAZIO"));
             Gravar(t.Tl1(tlv), "");
             return tlv;
         },
         "GER", 8},
        {"unknown kind", [](BancoSimuladoTest &t) { return t.Preparar(QStringLiteral("TIPO")); }, "XYZ", 8},
        {"empty file", [](BancoSimuladoTest &t) { return t.Preparar(QStringLiteral("VAZIO"), QByteArray()); }, "GER", 9},
    };
    for (const auto &c : casos) {
        const RespostaEnvio r = modulo.EnviarVESK(c.preparar(*this), QLatin1String(c.tipo));
        EXPECT_EQ(r.Status, c.status) << c.nome;
        EXPECT_EQ(r.Protocolo, QString()) << c.nome;
        EXPECT_EQ(r.DataHora, QString()) << c.nome;
    }
    // No refused send left a copy, a journal line or a last-sent name.
    EXPECT_TRUE(QDir(QDir(pasta).filePath(QStringLiteral("enviados"))).isEmpty());
    EXPECT_FALSE(QFile::exists(QDir(pasta).filePath(QStringLiteral("diario.txt"))));
    EXPECT_EQ(banco.UltimoEnviado(), QString());
}

TEST_F(BancoSimuladoTest, ScriptedStatusAnswersTheNextCallOfItsNameOnce)
{
    const QString tlv = Preparar(QStringLiteral("VESK1"));
    // A deposited message gives fetch and remove a valid id.
    const int id = banco.Depositar(QStringLiteral("GRP"), QStringLiteral("A.TXT"), "x");
    struct Caso {
        const char *chamada;
        int status;
        std::function<int()> chamar;
        int normal;
    };
    QStringList lista;
    QByteArray conteudo;
    QString texto;
    // "remove" comes last because it deletes the message that "fetch" reads.
    const Caso casos[] = {
        {"send", 10, [&] { return modulo.EnviarVESK(tlv, QStringLiteral("GER")).Status; }, kStatusOk},
        {"receive", 3, [&] { return modulo.ReceberVESK(); }, kStatusOk},
        {"list", 1, [&] { return modulo.ConsultarVESK(lista, QStringLiteral("GRP")); }, kStatusOk},
        {"fetch", 999, [&] { return modulo.ObterArqMsgVESK(id, conteudo); }, kStatusOk},
        {"certificate", 7, [&] { return modulo.ObterInfoCertVESK(texto); }, kStatusOk},
        {"remove", 1, [&] { return modulo.ExcluirVESK(id); }, kStatusOk},
    };
    for (const auto &c : casos) {
        ASSERT_TRUE(banco.DefinirStatus(QLatin1String(c.chamada), c.status));
        EXPECT_EQ(c.chamar(), c.status) << c.chamada;
        // A scripted status must leave no "controle/<name>.status" file once it has been answered.
        EXPECT_FALSE(QFile::exists(QDir(pasta).filePath(QStringLiteral("controle/%1.status").arg(c.chamada))));
        EXPECT_EQ(c.chamar(), c.normal) << c.chamada << " after its scripted answer";
    }
    // An unknown call name is refused.
    EXPECT_FALSE(banco.DefinirStatus(QStringLiteral("enviar"), 1));
    // A scripted send keeps nothing: only the one accepted send is in the journal.
    EXPECT_EQ(Ler(QDir(pasta).filePath(QStringLiteral("diario.txt"))).count('\n'), 1);
}

TEST_F(BancoSimuladoTest, MailboxListsFetchesAndRemovesByMessageId)
{
    QStringList lista;
    EXPECT_EQ(modulo.ConsultarVESK(lista, QStringLiteral("GRP")), kStatusNadaDisponivel);

    const QByteArray bruto("00 \xc7\xe3o\r\n10 linha\r\n");  // raw Windows-1252 bytes, CRLF
    ASSERT_EQ(banco.Depositar(QStringLiteral("GRP"), QStringLiteral("PROCESSADO1.TXT"), bruto), 1);
    ASSERT_EQ(banco.Depositar(QStringLiteral("GRR"), QStringLiteral("CHAVES.TXT"), "chaves"), 2);
    ASSERT_EQ(banco.Depositar(QStringLiteral("GRP"), QStringLiteral("PROCESSADO2.TXT"), "segundo"), 3);
    // Depositing under kind "GER" is refused with -1, and that id is not used up: the next deposit
    // gets 3.
    EXPECT_EQ(banco.Depositar(QStringLiteral("GER"), QStringLiteral("X.TXT"), "x"), -1);
    // A file without an id prefix must not show up in the listing.
    Gravar(QDir(pasta).filePath(QStringLiteral("caixa/GRP/LEIAME.TXT")), "no id: not a message");

    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    EXPECT_EQ(modulo.ConsultarVESK(lista, QStringLiteral("GRP")), kStatusOk);
    // The list is flat, three entries per message: id, file name and today's date.
    EXPECT_EQ(lista, (QStringList{QStringLiteral("1"), QStringLiteral("PROCESSADO1.TXT"), hoje, QStringLiteral("3"),
                                  QStringLiteral("PROCESSADO2.TXT"), hoje}));
    EXPECT_EQ(modulo.ConsultarVESK(lista, QStringLiteral("GRS")), kStatusNadaDisponivel);
    EXPECT_EQ(lista, QStringList());
    EXPECT_EQ(modulo.ConsultarVESK(lista, QStringLiteral("GRP"), 2, QStringLiteral("OUTBOX")), kStatusNadaDisponivel);

    QByteArray conteudo;
    EXPECT_EQ(modulo.ObterArqMsgVESK(1, conteudo), kStatusOk);
    EXPECT_EQ(conteudo, bruto);
    EXPECT_EQ(modulo.ObterArqMsgVESK(2, conteudo), kStatusOk);  // ids are unique across kinds
    EXPECT_EQ(conteudo, QByteArray("chaves"));
    // A miss also clears the output buffer.
    EXPECT_EQ(modulo.ObterArqMsgVESK(42, conteudo), kStatusNadaDisponivel);
    EXPECT_EQ(conteudo, QByteArray());

    EXPECT_EQ(modulo.ExcluirVESK(1), kStatusOk);
    // A removed message is moved to "excluidos" under its id, padded to six digits.
    EXPECT_EQ(Ler(QDir(pasta).filePath(QStringLiteral("caixa/excluidos/000001_PROCESSADO1.TXT"))), bruto);
    EXPECT_EQ(modulo.ExcluirVESK(1), kStatusNadaDisponivel);
    EXPECT_EQ(modulo.ObterArqMsgVESK(1, conteudo), kStatusNadaDisponivel);
    EXPECT_EQ(modulo.ExcluirVESK(3), kStatusOk);
    EXPECT_EQ(modulo.ConsultarVESK(lista, QStringLiteral("GRP")), kStatusNadaDisponivel);

    // A removed id is never given again.
    EXPECT_EQ(banco.Depositar(QStringLiteral("GRP"), QStringLiteral("NOVO.TXT"), "n"), 4);
}

TEST_F(BancoSimuladoTest, CertificateFromItsFileElseTheResponsibleParty)
{
    QString texto;
    EXPECT_EQ(modulo.ObterInfoCertVESK(texto), kStatusOk);
    // With no file, the text is the party's type padded to two digits, then its 14-digit number,
    // then ten zeros.
    EXPECT_EQ(texto, QStringLiteral("01112223330001810000000000"));

    Gravar(QDir(pasta).filePath(QStringLiteral("certificado.txt")), "01334445550001810000000000\r\n");
    EXPECT_EQ(modulo.ObterInfoCertVESK(texto), kStatusOk);
    EXPECT_EQ(texto, QStringLiteral("01334445550001810000000000"));
    EXPECT_EQ(VerificarCertificado(modulo, QStringLiteral("FE"), 1, 11222333000181), QStringLiteral("FE0380"));

    // Without a party, certificate data is an error and the text stays empty.
    BancoSimulado semResponsavel(tmp.filePath(QStringLiteral("OUTRO")), [] { return std::nullopt; });
    EXPECT_EQ(semResponsavel.ObterInfoCertVESK(texto), kStatusErroCertificado);
    EXPECT_EQ(texto, QString());
    EXPECT_EQ(VerificarCertificado(semResponsavel, QStringLiteral("FE"), 1, 11222333000181), QStringLiteral("FE0261"));
}

} // namespace
} // namespace tolv::banco
