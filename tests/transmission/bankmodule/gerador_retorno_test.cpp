/*
 * Tests the generators that build simulated bank answers from the fixed-width lines of a sent
 * file: the processed-guides return of a rescission file, the identification-key file, the balance
 * file for a balance request, and the rejected-resend file. Each generator takes a QStringList and
 * answers a ResultadoGerador. On success its Erro is empty. When Erro is set its Linhas are empty,
 * and it counts employers and workers. ExtrairCampo reads fields by 1-based position and width, so
 * ExtrairCampo(x, 261, 3) is the three characters right after left(260). The last test needs a
 * file sent through BancoSimulado::EnviarVESK before DepositarRetornoProcessado can find it, and
 * it then reads the deposits back through the ModuloComunicacao listing calls.
 */
#include "transmission/bankmodule/gerador_retorno.h"
#include "transmission/bankmodule/regras_modulo.h"
#include "transmission/bankmodule/arquivo_enviado_exemplo.h"

#include "fixedwidth/linha_fixa.h"
#include "transmission/bankmodule/formato_protocolo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tolv::banco {
namespace {

using test::Enviado;
using test::Linha;
using test::Seq;

// The example file the README uses is the same hand-made file.
TEST(ArquivoEnviadoExemplo, TheFixtureFileHoldsTheHandMadeLines)
{
    // The fixture is read as raw bytes and compared with MontarConteudo(Enviado()), so any change
    // to the hand-made lines or to how MontarConteudo joins them also requires rewriting this
    // file.
    QFile f(QStringLiteral(TOLV_SOURCE_DIR "/tests/fixtures/rescisorio_exemplo.TLV"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), MontarConteudo(Enviado()));
}

TEST(GerarRetornoProcessado, BankFieldsInEveryEmployerRecordAndTheRestUnchanged)
{
    const QStringList enviado = Enviado();
    DadosProcessamento dados;
    dados.Banco = QStringLiteral("341");
    dados.Agencia = QStringLiteral("01234");
    dados.DataProcessamento = QDate(2026, 12, 14);
    // DataArrecadacao is left unset here, so the pay date written into the return comes from the
    // sent file itself.
    const ResultadoGerador r = GerarRetornoProcessado(enviado, dados);
    ASSERT_EQ(r.Erro, QString());
    // The return keeps one output line per sent line; only employer records change.
    ASSERT_EQ(r.Linhas.size(), enviado.size());
    EXPECT_EQ(r.Empregadores, 1);
    EXPECT_EQ(r.Trabalhadores, 2);

    // Index 1 is the fixture's only employer record; every other index is checked unchanged below.
    const QString &dez = r.Linhas.at(1);
    ASSERT_EQ(dez.size(), 500);
    EXPECT_EQ(dez.left(260), enviado.at(1).left(260));          // key, name, barcode untouched
    // Bank at 261..263, agency at 264..268, then two yyyymmdd dates: the pay date at 269..276 and
    // the processing date at 277..284, so QDate(2026, 12, 14) becomes "20261214".
    EXPECT_EQ(ExtrairCampo(dez, 261, 3), QStringLiteral("341"));
    EXPECT_EQ(ExtrairCampo(dez, 264, 5), QStringLiteral("01234"));
    EXPECT_EQ(ExtrairCampo(dez, 269, 8), QStringLiteral("20180306"));  // the sent pay date, "yyyymmdd"
    EXPECT_EQ(ExtrairCampo(dez, 277, 8), QStringLiteral("20261214"));
    EXPECT_EQ(ExtrairCampo(dez, 285, 210), QString(210, QLatin1Char(' ')));  // check digits gone
    EXPECT_EQ(ExtrairCampo(dez, 495, 6), Seq(2));
    // With the nine-line fixture, indices 0 and 2..8 must come back byte-equal to the sent lines.
    for (int i : {0, 2, 3, 4, 5, 6, 7, 8})
        EXPECT_EQ(r.Linhas.at(i), enviado.at(i)) << "line " << i + 1;

    // A set DataArrecadacao overrides the sent pay date: QDate(2018, 3, 7) gives "20180307" at
    // 269.
    dados.DataArrecadacao = QDate(2018, 3, 7);
    EXPECT_EQ(ExtrairCampo(GerarRetornoProcessado(enviado, dados).Linhas.at(1), 269, 8), QStringLiteral("20180307"));
}

TEST(GerarRetornoProcessado, RefusesWhatIsNoRescissionFile)
{
    // Copies the valid fixture and applies one change, so each case differs from an accepted file
    // in exactly one way.
    const auto com = [](const std::function<void(QStringList &)> &mudar) {
        QStringList l = Enviado();
        mudar(l);
        return l;
    };
    struct Caso {
        const char *nome;
        QStringList linhas;
        DadosProcessamento dados;
        const char *erro;  // a part of the message
    };
    // Only one field is set on each of these, so the rest stays default and only the named field
    // causes the refusal.
    DadosProcessamento bancoCurto;
    bancoCurto.Banco = QStringLiteral("34");
    DadosProcessamento agenciaLetra;
    agenciaLetra.Agencia = QStringLiteral("0123A");
    // Messages name the 1-based line: chopping one character from l[3] gives "linha 4: 499
    // caracteres". Losing the first or the last line both produce a "registro 00" message.
    // QString::replace is 0-based, so index 304 is 1-based position 305 of the header, and
    // "31022018" is a day that does not exist.
    const Caso casos[] = {
        {"short line", com([](QStringList &l) { l[3].chop(1); }), {}, "linha 4: 499 caracteres"},
        {"unknown type", com([](QStringList &l) { l[4].replace(0, 2, QStringLiteral("20")); }), {}, "linha 5: tipo"},
        {"no header", com([](QStringList &l) { l.removeFirst(); }), {}, "registro 00"},
        {"no trailer", com([](QStringList &l) { l.removeLast(); }), {}, "registro 00"},
        {"too few lines", QStringList{Enviado().first()}, {}, "1 linha"},
        {"bad pay date", com([](QStringList &l) { l[0].replace(304, 8, QStringLiteral("31022018")); }), {},
         "data de arrecadação"},
        {"bank of two digits", Enviado(), bancoCurto, "banco"},
        {"agency with a letter", Enviado(), agenciaLetra, "agência"},
    };
    // Each case must both name the problem and return no lines; the fragments are UTF-8 because
    // several contain accented letters.
    for (const auto &c : casos) {
        const ResultadoGerador r = GerarRetornoProcessado(c.linhas, c.dados);
        EXPECT_TRUE(r.Erro.contains(QString::fromUtf8(c.erro))) << c.nome << ": " << r.Erro.toStdString();
        EXPECT_TRUE(r.Linhas.isEmpty()) << c.nome;
    }
}

TEST(GerarChavesIdentificacao, OneLinePerHeaderEmployerAndWorkerAtTheirPositions)
{
    const QStringList enviado = Enviado();
    const ResultadoGerador r = GerarChavesIdentificacao(enviado);
    ASSERT_EQ(r.Erro, QString());
    // Four lines: the header, the one employer and the two workers of the fixture.
    ASSERT_EQ(r.Linhas.size(), 4);
    for (int i = 0; i < r.Linhas.size(); ++i) {
        EXPECT_EQ(r.Linhas.at(i).size(), 500) << i;
        // Every line is 500 characters, with a five-digit sequence at 496..500: i = 0 gives
        // "00001", i = 3 gives "00004".
        EXPECT_EQ(ExtrairCampo(r.Linhas.at(i), 496, 5), QStringLiteral("%1").arg(i + 1, 5, 10, QLatin1Char('0')));
    }
    const QString &h = r.Linhas.at(0);
    EXPECT_EQ(ExtrairCampo(h, 1, 2), QStringLiteral("00"));
    EXPECT_EQ(ExtrairCampo(h, 3, 1), QStringLiteral("1"));
    EXPECT_EQ(ExtrairCampo(h, 4, 14), QStringLiteral("33444555000181"));
    // Names are blank-padded to their field width, hence trimmed before comparing.
    EXPECT_EQ(ExtrairCampo(h, 18, 30).trimmed(), QStringLiteral("CONTABIL EXEMPLO LTDA"));
    EXPECT_EQ(ExtrairCampo(h, 48, 20), QStringLiteral("20261213102030000123"));
    EXPECT_EQ(ExtrairCampo(h, 68, 1), QStringLiteral("1"));
    EXPECT_EQ(ExtrairCampo(h, 150, 1), QStringLiteral("1"));  // accepted
    EXPECT_EQ(ExtrairCampo(h, 151, 4), QStringLiteral("0000"));

    const QString &e = r.Linhas.at(1);
    EXPECT_EQ(ExtrairCampo(e, 1, 2), QStringLiteral("10"));
    EXPECT_EQ(ExtrairCampo(e, 18, 15), QStringLiteral("111222333000181"));
    EXPECT_EQ(ExtrairCampo(e, 33, 40).trimmed(), QStringLiteral("EMPRESA MODELO LTDA"));
    EXPECT_EQ(ExtrairCampo(e, 73, 14), QStringLiteral("11222333000181"));
    // The employer's 17-character guide identifier is copied from positions 244..260 of the sent
    // employer line, a part the processed return also leaves untouched.
    EXPECT_EQ(ExtrairCampo(e, 87, 17), ExtrairCampo(enviado.at(1), 244, 17));  // the guide identifier of the barcode
    EXPECT_EQ(ExtrairCampo(e, 151, 4), QStringLiteral("0000"));

    const QString &w = r.Linhas.at(2);
    EXPECT_EQ(ExtrairCampo(w, 1, 2), QStringLiteral("40"));
    EXPECT_EQ(ExtrairCampo(w, 18, 15), QStringLiteral("111222333000181"));
    EXPECT_EQ(ExtrairCampo(w, 33, 11), QStringLiteral("12034567899"));
    EXPECT_EQ(ExtrairCampo(w, 44, 8), QStringLiteral("20100104"));  // "yyyymmdd"
    EXPECT_EQ(ExtrairCampo(w, 52, 2), QStringLiteral("01"));
    // Compared untrimmed, so this name fills all 40 characters of the field.
    EXPECT_EQ(ExtrairCampo(w, 54, 40), QStringLiteral("JOÃO DA SILVA SAURO COM UM NOME BEM MAIS"));
    EXPECT_EQ(ExtrairCampo(w, 94, 11), QStringLiteral("00000000001"));
    EXPECT_EQ(ExtrairCampo(w, 105, 2), QStringLiteral("I1"));
    EXPECT_EQ(ExtrairCampo(w, 107, 8), QStringLiteral("20180305"));
    EXPECT_EQ(ExtrairCampo(w, 115, 2), QStringLiteral("01"));
    EXPECT_EQ(ExtrairCampo(w, 118, 1), QStringLiteral("N"));
    // The key's value is not fixed by the test, only that it fills all 23 characters without
    // blanks and differs per link.
    const QString chave = ExtrairCampo(w, 119, 23);
    EXPECT_EQ(chave.trimmed().size(), 23);
    EXPECT_EQ(ExtrairCampo(w, 142, 8), QStringLiteral("20180306"));  // guide validity: the pay date
    EXPECT_EQ(ExtrairCampo(w, 151, 2), QStringLiteral("01"));
    EXPECT_EQ(ExtrairCampo(w, 153, 4), QStringLiteral("0000"));

    const QString &w2 = r.Linhas.at(3);
    EXPECT_EQ(ExtrairCampo(w2, 33, 11), QStringLiteral("17012345673"));
    EXPECT_EQ(ExtrairCampo(w2, 94, 11), QStringLiteral("00000000002"));
    EXPECT_EQ(ExtrairCampo(w2, 115, 2), QStringLiteral("04"));
    EXPECT_EQ(ExtrairCampo(w2, 118, 1), QStringLiteral("P"));
    EXPECT_NE(ExtrairCampo(w2, 119, 23), chave);  // each link its own key
    EXPECT_EQ(GerarChavesIdentificacao(enviado).Linhas.at(2), w);  // the same key in every run
}

TEST(GerarSaldos, OneAccountLinePerRequestedLinkWithTotals)
{
    DadosSaldo dados;
    dados.SaldoCentavos = 123456;
    dados.Gravacao = QDate(2026, 1, 15);
    dados.NomeTrabalhador = [](qint64 pis) {
        return pis == 12034567899 ? QStringLiteral("JOÃO DA SILVA") : QString();
    };
    const ResultadoGerador r = GerarSaldos(test::PedidoSaldo(), dados);
    ASSERT_EQ(r.Erro, QString());
    EXPECT_EQ(r.Empregadores, 2);
    EXPECT_EQ(r.Trabalhadores, 3);
    // 0, 1, 2, 2, 8, 1, 2, 8, 9
    ASSERT_EQ(r.Linhas.size(), 9);
    QString tipos;
    for (int i = 0; i < r.Linhas.size(); ++i) {
        // Balance lines are 160 characters with a six-digit sequence at 155..160, running from 1
        // to 9 across the file.
        EXPECT_EQ(r.Linhas.at(i).size(), 160) << i;
        EXPECT_EQ(ExtrairCampo(r.Linhas.at(i), 155, 6), Seq(i + 1));
        tipos += r.Linhas.at(i).left(1);
    }
    // The first character of each line is its record type; the sequence shows two employer blocks,
    // each closed by its own 8 record, and a final 9.
    EXPECT_EQ(tipos, QStringLiteral("012281289"));

    const QString &h = r.Linhas.at(0);
    EXPECT_EQ(ExtrairCampo(h, 2, 7), QStringLiteral("302FGTS"));
    EXPECT_EQ(ExtrairCampo(h, 9, 15), QStringLiteral("133444555000181"));
    // Dates in this file are ddmmyyyy, so Gravacao 2026-01-15 becomes "15012026", unlike the
    // yyyymmdd of the rescission records.
    EXPECT_EQ(ExtrairCampo(h, 54, 8), QStringLiteral("15012026"));
    EXPECT_EQ(ExtrairCampo(h, 62, 30), QStringLiteral("202612131020300001234567890123"));  // the request's identifier
    EXPECT_EQ(ExtrairCampo(h, 92, 35), QString(35, QLatin1Char(' ')));
    EXPECT_EQ(ExtrairCampo(h, 127, 28), QString(28, QLatin1Char('0')));

    const QString &e = r.Linhas.at(1);
    EXPECT_EQ(ExtrairCampo(e, 56, 8), QStringLiteral("15012026"));  // interest credit, from 1967 on
    EXPECT_EQ(ExtrairCampo(e, 64, 8), QStringLiteral("15012026"));
    EXPECT_EQ(ExtrairCampo(e, 72, 15), QStringLiteral("111222333000181"));
    EXPECT_EQ(ExtrairCampo(e, 87, 2), QStringLiteral("00"));
    EXPECT_EQ(ExtrairCampo(e, 89, 66), QString(66, QLatin1Char('0')));

    const QString &w = r.Linhas.at(2);
    // A worker line repeats, at 2..15, the account written on its employer's line.
    EXPECT_EQ(ExtrairCampo(w, 2, 14), ExtrairCampo(e, 2, 14));  // the employer's account
    EXPECT_EQ(ExtrairCampo(w, 16, 11), QStringLiteral("00000000001"));
    EXPECT_EQ(ExtrairCampo(w, 27, 40).trimmed(), QStringLiteral("JOÃO DA SILVA"));
    EXPECT_EQ(ExtrairCampo(w, 67, 8), QStringLiteral("04012010"));
    // SaldoCentavos 123456 is written as cents zero-filled to 13 digits.
    EXPECT_EQ(ExtrairCampo(w, 75, 13), QStringLiteral("0000000123456"));
    EXPECT_EQ(ExtrairCampo(w, 88, 2), QStringLiteral("01"));
    EXPECT_EQ(ExtrairCampo(w, 90, 15), QStringLiteral("111222333000181"));
    EXPECT_EQ(ExtrairCampo(w, 105, 11), QStringLiteral("12034567899"));
    EXPECT_EQ(ExtrairCampo(w, 116, 4), QStringLiteral("0100"));  // PIS situation 1, account situation 0
    EXPECT_EQ(ExtrairCampo(w, 120, 6), QStringLiteral("202512"));  // the month before the recording
    EXPECT_EQ(ExtrairCampo(w, 126, 29), QString(29, QLatin1Char('0')));
    EXPECT_EQ(ExtrairCampo(r.Linhas.at(3), 27, 40), QString(40, QLatin1Char(' ')));
    // A link of the second employer carries that employer's own identifier at 90..104.
    EXPECT_EQ(ExtrairCampo(r.Linhas.at(6), 90, 15), QStringLiteral("200112223330008"));

    // Employer trailer: a seven-digit link count and a 16-digit total, here 2 links × 123456 =
    // 246912.
    EXPECT_EQ(ExtrairCampo(r.Linhas.at(4), 16, 23), QStringLiteral("0000002") + QStringLiteral("0000000000246912"));
    EXPECT_EQ(ExtrairCampo(r.Linhas.at(7), 16, 23), QStringLiteral("0000001") + QStringLiteral("0000000000123456"));
    // The file trailer holds three seven-digit counts and the grand total 3 × 123456 = 370368.
    EXPECT_EQ(ExtrairCampo(r.Linhas.at(8), 2, 37),
              QStringLiteral("0000002") + QStringLiteral("0000003") + QStringLiteral("0000002")
                  + QStringLiteral("0000000000370368"));
}

TEST(GerarSaldos, RefusesWhatIsNoBalanceRequest)
{
    QStringList curta = test::PedidoSaldo();
    curta[2].chop(1);
    // Indices 5, 3 and 2 are removed in descending order so no removal shifts a later index; the
    // request then has no link lines left.
    QStringList semVinculos = test::PedidoSaldo();
    semVinculos.removeAt(5);
    semVinculos.removeAt(3);
    semVinculos.removeAt(2);
    struct Caso {
        const char *nome;
        QStringList linhas;
        const char *erro;
    };
    // Balance request lines are 67 characters, so chopping one gives 66, and a rescission file
    // fails on its first 500-character line.
    const Caso casos[] = {
        {"short line", curta, "linha 3: 66 caracteres"},
        {"a rescission file", test::Enviado(), "linha 1: 500 caracteres"},
        {"no trailer", test::PedidoSaldo().mid(0, 6), "registro 0"},
        {"no link", semVinculos, "nenhum vínculo"},
    };
    for (const auto &c : casos) {
        const ResultadoGerador r = GerarSaldos(c.linhas, {});
        EXPECT_TRUE(r.Erro.contains(QString::fromUtf8(c.erro))) << c.nome << ": " << r.Erro.toStdString();
        EXPECT_TRUE(r.Linhas.isEmpty()) << c.nome;
    }
}

TEST(GerarReenvioRejeitado, TheRequestLinesWithTheReasonOfEveryGuide)
{
    const QStringList pedido = test::PedidoReenvio();
    const ResultadoGerador r = GerarReenvioRejeitado(pedido, QStringLiteral("07"));
    ASSERT_EQ(r.Erro, QString());
    // Two employer guides between the header and the trailer give four lines.
    ASSERT_EQ(r.Linhas.size(), 4);
    EXPECT_EQ(r.Empregadores, 2);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(r.Linhas.at(i).size(), 500) << i;
        // The request lines are exactly 90 characters each, kept verbatim at the start of the
        // 500-character output.
        EXPECT_EQ(r.Linhas.at(i).left(90), pedido.at(i)) << i;  // the request's fields where they were
    }
    // blank from 91 on: the processed-guide mailbox tells the file apart by it
    EXPECT_EQ(ExtrairAteFim(r.Linhas.at(0), 91).trimmed(), QString());
    // The rejection reason is written at 91..92 of each employer line; header and trailer stay
    // blank there.
    EXPECT_EQ(ExtrairCampo(r.Linhas.at(1), 91, 2), QStringLiteral("07"));
    EXPECT_EQ(ExtrairCampo(r.Linhas.at(2), 91, 2), QStringLiteral("07"));
    EXPECT_EQ(ExtrairAteFim(r.Linhas.at(3), 91).trimmed(), QString());

    // The reason must be two digits: a single digit, letters, an empty text and "17" are refused,
    // while "00" and "07" pass.
    for (const char *ruim : {"17", "7", "AB", ""})
        EXPECT_TRUE(GerarReenvioRejeitado(pedido, QLatin1String(ruim)).Erro.contains(QStringLiteral("motivo"))) << ruim;
    EXPECT_EQ(GerarReenvioRejeitado(pedido, QStringLiteral("00")).Erro, QString());
    // Balance requests are refused by length, since their 67-character lines do not match this
    // request's layout.
    EXPECT_TRUE(GerarReenvioRejeitado(test::PedidoSaldo(), QStringLiteral("01")).Erro.contains(QStringLiteral("67 caracteres")));
    EXPECT_TRUE(GerarReenvioRejeitado(pedido.mid(0, 3), QStringLiteral("01")).Erro.contains(QStringLiteral("registro 0")));
}

TEST(DepositarRetorno, FromTheLatestSentFileIntoTheMailbox)
{
    QTemporaryDir tmp;
    // The certificate callback yields no inscription; it is not needed for depositing.
    BancoSimulado banco(tmp.filePath(QStringLiteral("BANCO")), [] { return std::nullopt; });
    // An empty sent-file argument means the latest sent file, and before any send there is none.
    ResultadoDeposito d = DepositarRetornoProcessado(banco, QString(), {});
    EXPECT_TRUE(d.Erro.contains(QStringLiteral("nenhum arquivo"))) << d.Erro.toStdString();

    // Sent through the bank, as a closing sends it: Windows-1252, CRLF, with its control file.
    const QString tlv = tmp.filePath(QStringLiteral("VESK20261213102030.TLV"));
    ASSERT_TRUE(GravarLinhas(tlv, Enviado()));
    QFile tl1(tmp.filePath(QStringLiteral("VESK20261213102030.TL1")));
    ASSERT_TRUE(tl1.open(QIODevice::WriteOnly));
    // The control value is computed from the TLV's modification time, so the TLV must be fully
    // written before this line.
    tl1.write(ValorArquivoControle(QFileInfo(tlv).lastModified()).toLatin1() + "\r\n");
    tl1.close();
    ModuloComunicacao &m = banco;
    ASSERT_EQ(m.EnviarVESK(tlv, QStringLiteral("GER")).Status, kStatusOk);

    d = DepositarRetornoProcessado(banco, QString(), {});
    ASSERT_EQ(d.Erro, QString());
    EXPECT_EQ(QFileInfo(d.ArquivoEnviado).fileName(), QStringLiteral("VESK20261213102030.TLV"));
    // The return is named "GUIAS_PROCESSADAS_" followed by the sent file's base name and ".TXT".
    EXPECT_EQ(d.Nome, QStringLiteral("GUIAS_PROCESSADAS_VESK20261213102030.TXT"));
    EXPECT_EQ(d.Empregadores, 1);
    EXPECT_EQ(d.Trabalhadores, 2);
    const ResultadoDeposito k = DepositarChavesIdentificacao(banco, tlv);
    ASSERT_EQ(k.Erro, QString());
    // Each deposit gets its own message id.
    EXPECT_NE(k.IdMensagem, d.IdMensagem);

    QStringList lista;
    ASSERT_EQ(m.ConsultarVESK(lista, QStringLiteral("GRP")), kStatusOk);
    // Each listed file takes three entries, the first being its message id.
    ASSERT_EQ(lista.size(), 3);
    EXPECT_EQ(lista.at(0), QString::number(d.IdMensagem));
    QByteArray conteudo;
    ASSERT_EQ(m.ObterArqMsgVESK(d.IdMensagem, conteudo), kStatusOk);
    const QStringList linhas = DividirLinhas(conteudo);
    ASSERT_EQ(linhas.size(), 9);
    // Nine records, each ending in CRLF, with no extra line break.
    EXPECT_EQ(conteudo.count("\r\n"), 9);
    EXPECT_TRUE(conteudo.contains("JO\xc3O DA SILVA"));  // Windows-1252 "Ã"
    // Decoded back from Windows-1252, the first worker line equals the sent one character for
    // character.
    EXPECT_EQ(DecodificarWindows1252(conteudo).split(QStringLiteral("\r\n")).at(2), Enviado().at(2));
    ASSERT_EQ(m.ConsultarVESK(lista, QStringLiteral("GRR")), kStatusOk);
    // Entry 1 of the GRR listing is the deposited keys file's name, built like the return's name.
    EXPECT_EQ(lista.at(1), QStringLiteral("CHAVES_IDENTIFICACAO_VESK20261213102030.TXT"));

    // A sent file that cannot be read is reported as an error instead of producing an empty
    // deposit.
    d = DepositarChavesIdentificacao(banco, tmp.filePath(QStringLiteral("nao_existe.TLV")));
    EXPECT_TRUE(d.Erro.contains(QStringLiteral("não foi possível ler"))) << d.Erro.toStdString();
}

} // namespace
} // namespace tolv::banco
