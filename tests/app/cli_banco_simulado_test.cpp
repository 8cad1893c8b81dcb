/*
 * Runs the bank subcommands of the command-line program against a simulated bank folder. Each test
 * first puts a sent file in place by calling EnviarVESK on a banco::BancoSimulado, reached through
 * its ModuloComunicacao interface. It then runs process, keys, balances, reject, list or status
 * through RodarCli and checks the exit code, the printed messages and the answer files written
 * under caixa/<mailbox>. The fixture's TempProgramDir is the one directory that both the direct
 * send and the CLI run see, so the send must come before the command that answers it. Each error
 * path is checked by exit code 1 plus a fragment of standard error.
 */
#include "support/cli_runner.h"
#include "support/test_support.h"

#include "fixedwidth/linha_fixa.h"
#include "transmission/bankmodule/arquivo_enviado_exemplo.h"
#include "transmission/bankmodule/banco_simulado.h"
#include "transmission/bankmodule/regras_modulo.h"
#include "transmission/protocolo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace tolv::test {
namespace {

class CliBancoSimulado : public ::testing::Test {
protected:
    // A fixture member, so gtest constructs it anew for each test; commands that answer "the
    // latest" file see only what that test sent.
    TempProgramDir home;

    // Sends the hand-made rescission file through the simulated bank of `pasta`.
    void Enviar(const QString &pasta)
    {
        // The timestamp in this .TLV name reappears in the answer names checked later, such as
        // GUIAS_PROCESSADAS_VESK20261213102030.TXT, so changing one means changing the others.
        const QString tlv = home.path(QStringLiteral("VESK/TEMP/VESK20261213102030.TLV"));
        ASSERT_TRUE(GravarLinhas(tlv, Enviado()));
        // The .TL1 control file holds ValorArquivoControle of the .TLV's modification time plus
        // CRLF. It is built after GravarLinhas, so the time it reads is that of the finished file.
        home.writeFile(QStringLiteral("VESK/TEMP/VESK20261213102030.TL1"),
                       ValorArquivoControle(QFileInfo(tlv).lastModified()).toLatin1() + "\r\n");
        // Built on `pasta` itself, so the CLI must resolve to this same folder: VESK/BANCO by
        // default, or the folder named in VESK.ini as in TheFolderComesFromVeskIni.
        banco::BancoSimulado b(pasta, [] { return std::nullopt; });
        banco::ModuloComunicacao &m = b;
        // An ASSERT inside this void helper only returns from Enviar. The calling test keeps
        // running after a failed send and then fails on its own later checks.
        ASSERT_EQ(m.EnviarVESK(tlv, QStringLiteral("GER")).Status, banco::kStatusOk);
    }
};

// With nothing sent, process fails. After one send it answers into mailbox GRP with employer and
// worker counts. keys then adds a message in GRR, and list reports both mailboxes alongside an
// empty GRS.
TEST_F(CliBancoSimulado, ProcessAndKeysAnswerTheLatestSentFileIntoTheMailbox)
{
    // Runs before any send, so the "no file" error path is checked on the empty fixture.
    SaidaCli s = RodarCli(QStringLiteral("bank"), {QStringLiteral("process")});
    EXPECT_EQ(s.rc, 1);
    EXPECT_TRUE(s.err.contains(QStringLiteral("nenhum arquivo rescisório"))) << s.err.toStdString();

    Enviar(home.path(QStringLiteral("VESK/BANCO")));
    // --banco and --processamento end up in the answer file: the field checked below begins with
    // 341 and ends with 14/12/2026 written as 20261214.
    s = RodarCli(QStringLiteral("bank"), {QStringLiteral("process"), QStringLiteral("--banco"), QStringLiteral("341"),
                                          QStringLiteral("--processamento"), QStringLiteral("14/12/2026")});
    ASSERT_EQ(s.rc, 0) << s.err.toStdString();
    EXPECT_TRUE(s.out.contains(QStringLiteral("mensagem 1 na caixa GRP: GUIAS_PROCESSADAS_VESK20261213102030.TXT "
                                              "(1 empregador(es), 2 trabalhador(es))")))
        << s.out.toStdString();
    s = RodarCli(QStringLiteral("bank"), {QStringLiteral("keys")});
    ASSERT_EQ(s.rc, 0) << s.err.toStdString();

    // The answer name is a six-digit sequence number, 000001 for the first message in the mailbox,
    // followed by the name that process printed.
    const QString grp = home.path(QStringLiteral("VESK/BANCO/caixa/GRP/000001_GUIAS_PROCESSADAS_VESK20261213102030.TXT"));
    QFile f(grp);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList linhas = DividirLinhas(f.readAll());
    ASSERT_EQ(linhas.size(), 9);
    // ExtrairCampo is given start 261 and width 24: the first 16 characters are the fixed prefix
    // starting with the bank code 341, and the last 8 are the processing date in yyyymmdd.
    EXPECT_EQ(ExtrairCampo(linhas.at(1), 261, 24), QStringLiteral("3410000120180306") + QStringLiteral("20261214"));

    s = RodarCli(QStringLiteral("bank"), {QStringLiteral("list")});
    ASSERT_EQ(s.rc, 0);
    EXPECT_TRUE(s.out.contains(QStringLiteral("GRP: 1 mensagem(ns)"))) << s.out.toStdString();
    EXPECT_TRUE(s.out.contains(QStringLiteral("GRR: 1 mensagem(ns)")));
    EXPECT_TRUE(s.out.contains(QStringLiteral("  2  ")));
    EXPECT_TRUE(s.out.contains(QStringLiteral("CHAVES_IDENTIFICACAO_VESK20261213102030.TXT")));
    EXPECT_TRUE(s.out.contains(QStringLiteral("GRS: 0 mensagem(ns)")));
}

// balances works from the sent request alone. With no database it still writes the GRS answer,
// leaves worker names blank and says so on standard error.
TEST_F(CliBancoSimulado, BalancesAnswerTheLatestBalanceRequestEvenWithoutADatabase)
{
    SaidaCli s = RodarCli(QStringLiteral("bank"), {QStringLiteral("balances")});
    EXPECT_EQ(s.rc, 1);
    EXPECT_TRUE(s.err.contains(QStringLiteral("nenhuma solicitação de saldo"))) << s.err.toStdString();

    const QString tlv = home.path(QStringLiteral("VESK/TEMP/SolicitacaoIS.TLV"));
    QFile f(tlv);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The request is written as one byte block from MontarConteudo, not as lines. The file is
    // closed before the .TL1 is built, so lastModified reads the final time.
    f.write(MontarConteudo(PedidoSaldo()));
    f.close();
    home.writeFile(QStringLiteral("VESK/TEMP/SolicitacaoIS.TL1"),
                   ValorArquivoControle(QFileInfo(tlv).lastModified()).toLatin1() + "\r\n");
    banco::BancoSimulado b(home.path(QStringLiteral("VESK/BANCO")), [] { return std::nullopt; });
    banco::ModuloComunicacao &m = b;
    ASSERT_EQ(m.EnviarVESK(tlv, QStringLiteral("GES")).Status, banco::kStatusOk);

    // --saldo takes Brazilian notation, with a dot for thousands and a comma for decimals, and
    // --gravacao takes dd/mm/yyyy.
    s = RodarCli(QStringLiteral("bank"), {QStringLiteral("balances"), QStringLiteral("--saldo"), QStringLiteral("1.234,5"),
                                          QStringLiteral("--gravacao"), QStringLiteral("15/01/2026")});
    ASSERT_EQ(s.rc, 0) << s.err.toStdString();
    EXPECT_TRUE(s.err.contains(QStringLiteral("nomes dos trabalhadores ficam em branco"))) << s.err.toStdString();
    EXPECT_TRUE(s.out.contains(QStringLiteral("mensagem 1 na caixa GRS: SALDOS_SolicitacaoIS.TXT (2 empregador(es), "
                                              "3 trabalhador(es))")))
        << s.out.toStdString();
    QFile saldo(home.path(QStringLiteral("VESK/BANCO/caixa/GRS/000001_SALDOS_SolicitacaoIS.TXT")));
    ASSERT_TRUE(saldo.open(QIODevice::ReadOnly));
    const QStringList linhas = DividirLinhas(saldo.readAll());
    ASSERT_EQ(linhas.size(), 9);
    // The 13-digit field at 75 holds the balance in cents with leading zeros: 1.234,5 becomes
    // 1234,50, which becomes 123450, which is padded to 0000000123450.
    EXPECT_EQ(ExtrairCampo(linhas.at(2), 75, 13), QStringLiteral("0000000123450"));

    // Each of these must give rc 1 and "valor inválido": three digits after the comma, a minus
    // sign, letters, and two commas.
    for (const char *ruim : {"12,345", "-5", "abc", "1,2,3"}) {
        s = RodarCli(QStringLiteral("bank"), {QStringLiteral("balances"), QStringLiteral("--saldo"), QLatin1String(ruim)});
        EXPECT_EQ(s.rc, 1) << ruim;
        EXPECT_TRUE(s.err.contains(QStringLiteral("valor inválido"))) << ruim << ": " << s.err.toStdString();
    }
}

// reject checks that --motivo is in the range 00 to 16, then answers the latest resend request
// into GRP with the guide count and the chosen reason.
TEST_F(CliBancoSimulado, RejectAnswersTheLatestResendRequestIntoTheProcessedGuideMailbox)
{
    const QString tlv = home.path(QStringLiteral("VESK/TEMP/VESKRE20261213102030.TLV"));
    ASSERT_TRUE(GravarLinhas(tlv, PedidoReenvio()));
    ASSERT_TRUE(GravarArquivoControle(tlv));
    banco::BancoSimulado b(home.path(QStringLiteral("VESK/BANCO")), [] { return std::nullopt; });
    banco::ModuloComunicacao &m = b;
    ASSERT_EQ(m.EnviarVESK(tlv, QStringLiteral("GEP")).Status, banco::kStatusOk);

    // 99 is outside 00 to 16 and must fail first; the valid 03 that follows produces message 1, so
    // the refused run wrote nothing into GRP.
    SaidaCli s = RodarCli(QStringLiteral("bank"), {QStringLiteral("reject"), QStringLiteral("--motivo"), QStringLiteral("99")});
    EXPECT_EQ(s.rc, 1);
    EXPECT_TRUE(s.err.contains(QStringLiteral("de 00 a 16"))) << s.err.toStdString();
    s = RodarCli(QStringLiteral("bank"), {QStringLiteral("reject"), QStringLiteral("--motivo"), QStringLiteral("03")});
    ASSERT_EQ(s.rc, 0) << s.err.toStdString();
    EXPECT_TRUE(s.out.contains(QStringLiteral("mensagem 1 na caixa GRP: REENVIO_REJEITADO_VESKRE20261213102030.TXT "
                                              "(2 guia(s), motivo 03)")))
        << s.out.toStdString();
}

// PASTA_BANCO_SIMULADO in VESK.ini moves the simulated bank to a folder under the program
// directory. A send into home/outro followed by keys must leave exactly one file in
// outro/caixa/GRR.
TEST_F(CliBancoSimulado, TheFolderComesFromVeskIni)
{
    home.writeFile(QStringLiteral("VESK/VESK.ini"), "PASTA_BANCO_SIMULADO=outro\r\n");
    Enviar(home.path(QStringLiteral("outro")));
    const SaidaCli s = RodarCli(QStringLiteral("bank"), {QStringLiteral("keys")});
    ASSERT_EQ(s.rc, 0) << s.err.toStdString();
    EXPECT_EQ(QDir(home.path(QStringLiteral("outro/caixa/GRR"))).entryList(QDir::Files).size(), 1);
}

// status <call> <number> sets the answer for the next call of that name. It is stored in
// controle/<call>.status and shown by list. Each case after that is a malformed command line that
// must exit 1 with its message.
TEST_F(CliBancoSimulado, StatusScriptsTheNextCallAndBadArgumentsSaySo)
{
    SaidaCli s = RodarCli(QStringLiteral("bank"), {QStringLiteral("status"), QStringLiteral("send"), QStringLiteral("10")});
    ASSERT_EQ(s.rc, 0) << s.err.toStdString();
    QFile f(home.path(QStringLiteral("VESK/BANCO/controle/send.status")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll().trimmed(), QByteArray("10"));
    s = RodarCli(QStringLiteral("bank"), {QStringLiteral("list")});
    EXPECT_TRUE(s.out.contains(QStringLiteral("próxima chamada send responde 10"))) << s.out.toStdString();

    struct Caso {
        QStringList args;
        const char *erro;
    };
    // The cases cover usage errors (no subcommand, an unknown one, missing or extra arguments), an
    // unknown call name, a non-numeric status, options without a value, the impossible date
    // 31/02/2026 and an unreadable path.
    const Caso casos[] = {
        {{}, "uso:"},
        {{QStringLiteral("nada")}, "uso:"},
        {{QStringLiteral("status"), QStringLiteral("enviar"), QStringLiteral("1")}, "chamada \"enviar\" desconhecida"},
        {{QStringLiteral("status"), QStringLiteral("send"), QStringLiteral("x")}, "não é um número"},
        {{QStringLiteral("status"), QStringLiteral("send")}, "uso:"},
        {{QStringLiteral("process"), QStringLiteral("--banco")}, "--banco sem valor"},
        {{QStringLiteral("process"), QStringLiteral("--arrecadacao"), QStringLiteral("31/02/2026")}, "data inválida"},
        {{QStringLiteral("process"), QStringLiteral("--outra"), QStringLiteral("1")}, "opção desconhecida"},
        {{QStringLiteral("keys"), QStringLiteral("/nao/existe.TLV")}, "não foi possível ler"},
        {{QStringLiteral("keys"), QStringLiteral("a"), QStringLiteral("b")}, "uso:"},
        {{QStringLiteral("list"), QStringLiteral("a")}, "uso:"},
        {{QStringLiteral("reject")}, "nenhuma solicitação de reenvio"},
        {{QStringLiteral("reject"), QStringLiteral("--motivo")}, "--motivo sem valor"},
        {{QStringLiteral("reject"), QStringLiteral("--outra"), QStringLiteral("1")}, "opção desconhecida"},
    };
    // The joined arguments are streamed into each failure, so a broken case can be told apart from
    // the others in the log.
    for (const auto &c : casos) {
        s = RodarCli(QStringLiteral("bank"), c.args);
        EXPECT_EQ(s.rc, 1) << c.args.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(s.err.contains(QString::fromUtf8(c.erro))) << c.args.join(QLatin1Char(' ')).toStdString() << ": "
                                                               << s.err.toStdString();
    }
}

} // namespace
} // namespace tolv::test
