// Closing the example movement against a scripted communication module: the file
// as sent, what the database keeps, and every way the closing can fail.

#include "fechamento_fixture.h"

#include "core/program_directory.h"
#include "fixedwidth/linha_fixa.h"
#include "support/indices_fixture.h"
#include "guides/codigo_barras.h"
#include "transmission/bankmodule/banco_simulado.h"
#include "transmission/bankmodule/modulo_offline.h"

#include <QDir>
#include <QRegularExpression>

using namespace tolv;
using namespace tolv::test;

namespace {

// Padding helpers for the expected fixed-width fields.
QString branco(int n) { return QString(n, QLatin1Char(' ')); }
QString zero(int n) { return QString(n, QLatin1Char('0')); }

// The expected file, field by field. Generation time (319-332) and the server's
// timestamp in the file identifier (341-357) change with every run; the test
// checks them apart.
QStringList ArquivoEsperado()
{
    // 06/03/2018 paid: parcels 406 (3000.00 x 8%), 407 (500.00), 408 (3000.00) on
    // time, no contribution after 2006; the fine 40% of 10000.00 + 240 + 40 + 240 =
    // 10520.00 with the 10% contribution of an I1 after 2002.
    const QString barras = QStringLiteral("858") + QStringLiteral("4") + QStringLiteral("00000578000") + QStringLiteral("0239")
        + QStringLiteral("20180306") + QStringLiteral("065") + QStringLiteral("8") + QStringLiteral("36000")
        + QStringLiteral("1222333") + QStringLiteral("1");
    // The 51-character link key (1+14+1+14+11+8+2) that records 40 and 42 both carry.
    // ComplementRecordsOfEachKind expects the complement records to repeat it.
    const QString chave = QStringLiteral("1") + QStringLiteral("11222333000181") + QStringLiteral("0") + zero(14)
        + QStringLiteral("12056789010") + QStringLiteral("04012010") + QStringLiteral("01");
    // Six records, of types 00, 10, 40, 42, 80 and 90, each ending in its 6-digit sequence number.
    // The V, G and S runs in the header are placeholders that MascararCabecalho writes over the
    // real file before comparing. In record 80, the 4728.00 is 240+40+240+4208, and the 6500.00 is
    // 3000+500+3000.
    return {
        QStringLiteral("00") + branco(51) + QStringLiteral("1") + QStringLiteral("02") + QStringLiteral("FGTS")
            + QStringLiteral("1") + QStringLiteral("11222333000181") + QStringLiteral("ESCRITORIO D'AVILA LTDA").leftJustified(30)
            + QStringLiteral("MARIA SOUZA").leftJustified(20) + QStringLiteral("SCS QUADRA 1 BLOCO A").leftJustified(50)
            + QStringLiteral("ASA SUL").leftJustified(20) + QStringLiteral("70300500") + QStringLiteral("BRASILIA").leftJustified(20)
            + QStringLiteral("DF") + QStringLiteral("0061") + QStringLiteral("33224455")
            + QStringLiteral("MARIA@DAVILA.COM.BR").leftJustified(60) + QStringLiteral("VVVVV") + QStringLiteral("0T")
            + QStringLiteral("06032018") + QStringLiteral("VESK01") + QString(14, QLatin1Char('G')) + zero(8)
            + QString(17, QLatin1Char('S')) + QStringLiteral("SSSSSSSSSSSSS") + branco(98) + kCertificadoExemplo
            + QStringLiteral("000001"),
        QStringLiteral("10") + QStringLiteral("1") + QStringLiteral("11222333000181") + zero(36)
            + QStringLiteral("ESCRITORIO D'AVILA LTDA").leftJustified(40) + QStringLiteral("SCS QUADRA 1 BLOCO A").leftJustified(50)
            + QStringLiteral("ASA SUL").leftJustified(20) + QStringLiteral("70300500") + QStringLiteral("BRASILIA").leftJustified(20)
            + QStringLiteral("DF") + QStringLiteral("0061") + QStringLiteral("33224455") + QStringLiteral("1")
            + QStringLiteral("515") + QStringLiteral("6920601") + barras + QStringLiteral("000") + zero(5) + zero(8) + zero(8)
            + DigitosLinhaDigitavel(barras) + branco(206) + QStringLiteral("000002"),
        QStringLiteral("40") + chave + QStringLiteral("JOAO DA SILVA").leftJustified(70) + QStringLiteral("N")
            + QStringLiteral("1234567") + QStringLiteral("00012") + QStringLiteral("04012010") + QStringLiteral("15061985")
            + QStringLiteral("05032018") + QStringLiteral("I1") + zero(8) + QStringLiteral("2") + QStringLiteral("004110")
            + QStringLiteral("1") + QStringLiteral("07") + QStringLiteral("44") + QStringLiteral("01 ")
            + QStringLiteral("05032018") + QStringLiteral("N") + zero(15) + QStringLiteral("N") + zero(5) + zero(15)
            + zero(11) + zero(3) + zero(4) + zero(13) + QStringLiteral("07032018") + QStringLiteral("000000000300000")
            + QStringLiteral("15032018") + QStringLiteral("000000000050000") + QStringLiteral("15032018")
            + QStringLiteral("000000000300000") + QStringLiteral("15032018") + QStringLiteral("000000001052000") + branco(141)
            + QStringLiteral("000003"),
        QStringLiteral("42") + chave + QStringLiteral("0000000024000") + zero(52) + QStringLiteral("0000000004000") + zero(52)
            + QStringLiteral("0000000024000") + zero(52) + QStringLiteral("0000000420800") + zero(13) + zero(13)
            + QStringLiteral("0000000105200") + zero(13) + branco(181) + QStringLiteral("000004"),
        QStringLiteral("80") + QStringLiteral("1") + QStringLiteral("11222333000181") + QString(36, QLatin1Char('9'))
            + QStringLiteral("000000000472800") + zero(15) + zero(15) + QStringLiteral("000000000105200") + zero(15)
            + QStringLiteral("000000000650000") + QStringLiteral("000000001052000") + QStringLiteral("000001")
            + QStringLiteral("000001") + zero(6) + zero(6) + zero(6) + zero(6) + zero(6) + branco(294) + QStringLiteral("000005"),
        QStringLiteral("90") + QString(51, QLatin1Char('9')) + QStringLiteral("00000000000650000")
            + QStringLiteral("0000000000472800") + zero(15) + zero(15) + QStringLiteral("000000000105200") + zero(15)
            + QStringLiteral("000001") + QStringLiteral("000001") + zero(6) + zero(6) + zero(6) + zero(6) + zero(6)
            + branco(306) + QStringLiteral("000006"),
    };
}

// The header's run-dependent fields replaced by the letters of the expectation.
QString MascararCabecalho(QString l)
{
    // Zero-based offsets: 5 characters at 297, 14 at 318 (generation time), and 30 at 340. The
    // last is the identifier, whose final 13 digits start at 357 (340+17).
    l.replace(297, 5, QStringLiteral("VVVVV"));
    l.replace(318, 14, QString(14, QLatin1Char('G')));
    l.replace(340, 30, QString(30, QLatin1Char('S')));
    return l;
}

TEST_F(FechamentoTest, ClosingSendsTheExpectedFileAndRecordsEverything)
{
    // The checks must pass before the job runs; the streamed code explains a refusal.
    const ResultadoFechamento v = VerificarFechamento(arvore, &modulo);
    ASSERT_EQ(v.Situacao, SituacaoFechamento::Pronto) << v.Codigo.toStdString();
    const ResultadoFechamento r = ExecutarFechamento(arvore, &modulo);
    ASSERT_EQ(r.Situacao, SituacaoFechamento::Concluido) << r.Codigo.toStdString() << r.Aviso.toStdString();
    EXPECT_EQ(r.Codigo, QStringLiteral("990245"));
    EXPECT_EQ(r.Protocolo, QStringLiteral("ABCDEFGH.12345678.IJKLMNOP.87654321"));
    EXPECT_EQ(r.Vinculos, 1);
    // The send is made with type GER.
    EXPECT_EQ(modulo.tipo, QStringLiteral("GER"));

    // the bytes: CRLF after every line, 500 characters each
    ASSERT_TRUE(modulo.arquivo.endsWith("000006\r\n"));
    const QStringList linhas = linhasEnviadas();
    ASSERT_EQ(linhas.size(), 6);
    for (const QString &l : linhas)
        EXPECT_EQ(l.size(), 500) << l.toStdString();
    QStringList obtidas = linhas;
    // Only the header is masked; every other record must match byte for byte.
    obtidas[0] = MascararCabecalho(obtidas[0]);
    EXPECT_EQ(obtidas, ArquivoEsperado());

    // the header's identifier: the server's moment and the sum of the 340 characters before it
    const QString cabecalho = linhas[0];
    // The checksum is the sum of the UTF-16 code units of the header's first 340 characters, mod
    // 65536, zero-padded to 13 digits. For example, a sum of 70000 gives 4464, written as
    // 0000000004464.
    quint32 soma = 0;
    for (QChar c : cabecalho.left(340))
        soma += c.unicode();
    EXPECT_EQ(cabecalho.mid(357, 13), QStringLiteral("%1").arg(soma % 65536, 13, 10, QLatin1Char('0')));
    EXPECT_EQ(r.Identificador, cabecalho.mid(340, 30));
    // The generation field starts with today's real date, not the fixed clock's.
    EXPECT_TRUE(cabecalho.mid(318, 14).startsWith(FormatarDataHora(QStringLiteral("ddmmyyyy"), DateTime::currentDateTime())));
    // the barcode's general digit, checked apart from the expectation's copy
    const QString barras = linhas[1].mid(216, 44);
    // The general digit at index 3 is the modulo-11 digit of the other 43 characters.
    EXPECT_EQ(DigitoModulo11(barras.left(3) + barras.mid(4)), barras.mid(3, 1));
    // The control file is 12 bytes, ending in CRLF.
    EXPECT_TRUE(modulo.controle.size() == 12 && modulo.controle.endsWith("\r\n")) << modulo.controle.constData();

    // the database: protocol, lines as sent, sent rows, guides, closed links
    const QString protocolo = QStringLiteral(" WHERE CO_PROTOCOLO = 'ABCDEFGH12345678IJKLMNOP87654321' "
                                             "AND DT_ENVIO_PROTOCOLO = '2018-03-06 10:11:12'");
    // File number 3 is the same number the closing log rows use in the later tests.
    EXPECT_EQ(valor(QStringLiteral("SELECT NU_IDENTIFICADOR_ARQUIVO || '/' || NU_ARQUIVO || '/' || CO_CERTIFICADO_DIGITAL "
                                   "FROM SFGTBG13_PROTOCOLO") + protocolo),
              r.Identificador + QStringLiteral("/3/") + kCertificadoExemplo);
    EXPECT_EQ(contar(QStringLiteral("SFGTBG13_PROTOCOLO")), 1);
    // The occurrence rows, ordered by line number, hold exactly the six lines sent.
    const auto rs = db->Abrir(QStringLiteral("SELECT DE_LINHA_ARQUIVO FROM SFGTBG14_OCORRENCIA_GUIA") + protocolo
                              + QStringLiteral(" ORDER BY NU_LINHA"));
    QStringList gravadas;
    for (rs->first(); !rs->eof(); rs->next())
        gravadas << rs->field(0).toString();
    EXPECT_EQ(gravadas, linhas);
    // The stored guide code is the digitable line derived from the sent barcode.
    const QString codigo = LinhaDigitavel(barras);
    // The total is 240 + 40 + 240 for the parcels, plus 4208.00 (40% of 10520.00) and 1052.00 (10%
    // of it), which gives 5780.00.
    EXPECT_EQ(valor(QStringLiteral("SELECT CO_BARRAS_ENVIO_EMPRESA || '/' || VR_TOTAL_RECOLHIDO || '/' || "
                                   "DT_RECOLHIMENTO_ENVIO_EMPRESA || '/' || NO_RAZAO_SOCIAL FROM SFGTBG15_ENVIO_EMPRESA") + protocolo),
              codigo + QStringLiteral("/5780.00/2018-03-06/ESCRITORIO D'AVILA LTDA"));
    EXPECT_EQ(valor(QStringLiteral("SELECT NU_PIS_ENVIO || '/' || VR_TOTAL_RECOLHIDO || '/' || CO_MOVIMENTACAO "
                                   "FROM SFGTBG16_ENVIO_EMPREGADO") + protocolo),
              QStringLiteral("12056789010/5780.00/I1"));
    // COALESCE turns a missing bank number into 0; the expectation requires that no bank was
    // recorded.
    EXPECT_EQ(valor(QStringLiteral("SELECT CO_BARRAS || '/' || NU_INSCRICAO_GUIA || '/' || DT_RECOLHIMENTO || '/' || "
                                   "COALESCE(NU_BANCO, 0) FROM SFGTBG08_GUIA_TOTALIZADORA")),
              codigo + QStringLiteral("/11222333000181/2018-03-06/0"));
    EXPECT_EQ(valor(QStringLiteral("SELECT CO_BARRAS || '/' || VR_MULTA_RESCISORIA || '/' || VR_DEPOSITO_MULTA_RESCISORIA "
                                   "|| '/' || VR_CNTRO_MULTA_RESCISORIA || '/' || NO_EMPREGADO FROM SFGTBG09_GUIA_INDIVIDUAL")),
              codigo + QStringLiteral("/10520.00/4208.00/1052.00/JOAO DA SILVA"));
    EXPECT_EQ(contar(QStringLiteral("SFGTBG13_PROTOCOLO WHERE CO_PROTOCOLO = 'XX'")), 0);
    // The marked link is now closed (state 2) and none remain marked.
    EXPECT_EQ(contar(QStringLiteral("SFGTBG04_VINCULO_EMPREGATICIO WHERE IC_ESTADO_MOVIMENTO = 2")), 1);
    EXPECT_EQ(contar(QStringLiteral("SFGTBG04_VINCULO_EMPREGATICIO WHERE IC_ESTADO_MOVIMENTO = 1")), 0);
    // A finished closing deletes the opening row, clears the payment date and leaves no
    // participants in the tree.
    EXPECT_EQ(contar(QStringLiteral("SFGTBG01_ABERTURA_RECOLHIMENTO")), 0);
    EXPECT_EQ(ConfiguracaoGlobal().DataPagamento, DataNula);
    EXPECT_EQ(arvore.ContarParticipantes(), 0);
    EXPECT_EQ(arvore.ContarEmEstados({2}), 1);
    // nothing left on disk
    EXPECT_FALSE(QFile::exists(CaminhoMarcadorEnvio()));
    EXPECT_TRUE(QDir(ProgramDirectory::tempDir()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(QDir(PastaEnviosPendentes()).entryList(QDir::Files).isEmpty());
}

// Offline mode: the module answers at once with "123456" and a time stamp, and
// the certificate of the responsible party.
TEST_F(FechamentoTest, OfflineClosing)
{
    // Turned on so the .TLV copy is kept. It is reset right after the call, before any ASSERT can
    // return early and leave it set for other tests.
    ConfiguracaoGlobal().GravaArquivo = true;
    // The offline module gets its certificate from the registered responsible party through this
    // callback.
    banco::ModuloOffline offline([this] { return banco::ResponsavelCadastrado(db.get()); });
    PerguntasSim sim;
    const ResultadoFechamento r = FecharMovimento(arvore, &offline, sim);
    ConfiguracaoGlobal().GravaArquivo = false;
    ASSERT_EQ(r.Situacao, SituacaoFechamento::Concluido) << r.Codigo.toStdString();
    // The protocol in stored form starts with 123456 and is 23 characters long.
    EXPECT_TRUE(ProtocoloParaGravar(r.Protocolo).startsWith(QStringLiteral("123456")));
    EXPECT_EQ(ProtocoloParaGravar(r.Protocolo).size(), 23);
    // GRAVA_ARQUIVO=S keeps the .TLV, never the .TL1
    const QStringList arquivos = QDir(ProgramDirectory::tempDir()).entryList(QDir::Files);
    // With the setting on, the temp folder holds exactly one file, the .TLV.
    ASSERT_EQ(arquivos.size(), 1);
    EXPECT_TRUE(arquivos[0].endsWith(QStringLiteral(".TLV")));
    EXPECT_EQ(valor(QStringLiteral("SELECT CO_CERTIFICADO_DIGITAL FROM SFGTBG13_PROTOCOLO")), kCertificadoExemplo);
}

// The simulated bank checks the control file and keeps what it received: the
// copy in enviados/ is the expected file, byte for byte.
TEST_F(FechamentoTest, SimulatedBankKeepsTheExpectedFile)
{
    // The simulated bank keeps what it receives in a folder under the test home.
    banco::BancoSimulado bancoSimulado(home.path(QStringLiteral("VESK/BANCO")),
                                       [this] { return banco::ResponsavelCadastrado(db.get()); });
    PerguntasSim sim;
    const ResultadoFechamento r = FecharMovimento(arvore, &bancoSimulado, sim);
    ASSERT_EQ(r.Situacao, SituacaoFechamento::Concluido) << r.Codigo.toStdString() << r.Aviso.toStdString();
    QFile enviado(bancoSimulado.UltimoEnviado());
    ASSERT_TRUE(enviado.open(QIODevice::ReadOnly)) << enviado.fileName().toStdString();
    const QByteArray bytes = enviado.readAll();
    QStringList linhas = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
    // The kept file ends with CRLF, so the last split piece must be empty.
    ASSERT_EQ(linhas.takeLast(), QString());
    ASSERT_EQ(linhas.size(), 6);
    linhas[0] = MascararCabecalho(linhas[0]);
    EXPECT_EQ(linhas, ArquivoEsperado());
    // The protocol the bank returned is recorded exactly once.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM SFGTBG13_PROTOCOLO WHERE CO_PROTOCOLO = '")
                    + ProtocoloParaGravar(r.Protocolo) + QStringLiteral("'")),
              QStringLiteral("1"));
}

} // namespace

namespace {

QStringList ArquivosEm(const QString &pasta) { return QDir(pasta).entryList(QDir::Files, QDir::Name); }

// Statuses other than 0 roll the whole closing back: nothing of it remains, the
// links stay marked, the files and the marker are gone.
TEST_F(FechamentoTest, ModuleStatusesRollBackEverything)
{
    // A null codigo means the code is derived from the status; relatorio says whether a report
    // must be offered.
    struct Caso {
        int status;
        const char *codigo;
        bool relatorio;
    };
    std::vector<Caso> casos;
    // Statuses 1 to 17 map to FE plus 156+status in 4 digits: 1 gives FE0157, 17 gives FE0173.
    for (int s = 1; s <= 17; ++s)
        casos.push_back({s, nullptr, false});
    // Status 18 gives 0250 with the report offered; status -1 gives an empty code.
    casos.push_back({18, "0250", true});
    casos.push_back({-1, "", false});
    // All cases run in sequence on the same fixture, so each rollback must restore the state the
    // next case starts from.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.status);
        modulo.statusEnvio = c.status;
        const ResultadoFechamento r = ExecutarFechamento(arvore, &modulo);
        EXPECT_EQ(r.Situacao, SituacaoFechamento::Falhou);
        const QString esperado = c.codigo ? QLatin1String(c.codigo) : QStringLiteral("FE%1").arg(156 + c.status, 4, 10, QLatin1Char('0'));
        EXPECT_EQ(r.Codigo, esperado);
        EXPECT_EQ(r.OferecerRelatorio, c.relatorio);
        EXPECT_EQ(rastros(), QStringList());
        EXPECT_EQ(contar(QStringLiteral("SFGTBG04_VINCULO_EMPREGATICIO WHERE IC_ESTADO_MOVIMENTO = 1")), 1);
        EXPECT_EQ(arvore.ContarParticipantes(), 1);
        // A failed closing keeps the payment date it had.
        EXPECT_EQ(ConfiguracaoGlobal().DataPagamento, Date::fromYmd(2018, 3, 6));
        EXPECT_FALSE(QFile::exists(CaminhoMarcadorEnvio()));
        EXPECT_EQ(ArquivosEm(ProgramDirectory::tempDir()), QStringList());
        EXPECT_EQ(ArquivosEm(PastaEnviosPendentes()), QStringList());
    }
    // Each of the 19 cases reached the module exactly once.
    EXPECT_EQ(modulo.envios, int(casos.size()));
    // status 10 is "FE0166", as the table gives it
    EXPECT_EQ(QStringLiteral("FE%1").arg(156 + 10, 4, 10, QLatin1Char('0')), QStringLiteral("FE0166"));
}

// The module accepted the file but its answer cannot be recorded: the closing is
// rolled back, and the user learns the protocol, the time and where the file is.
TEST_F(FechamentoTest, AcceptedButUnrecordedKeepsTheFilesAndSaysSo)
{
    // The cases are an empty protocol (0352), a day that does not exist (0353), and a protocol
    // already in the registry (0250).
    const struct {
        const char *protocolo, *dataHora, *codigo;
    } casos[] = {
        {"", "06/03/2018 10:11:12", "0352"},
        {"ABCDEFGH.12345678.IJKLMNOP.87654321", "31/02/2018 10:11:12", "0353"},
        {"OCUPADO", "06/03/2018 10:11:12", "0250"},  // the key is already in the registry
    };
    // The pre-existing OCUPADO row makes the third case collide. It is also why the protocol table
    // keeps exactly one row in every case.
    exec(QStringLiteral("INSERT INTO SFGTBG13_PROTOCOLO (CO_PROTOCOLO, DT_ENVIO_PROTOCOLO, NU_ARQUIVO) "
                        "VALUES ('OCUPADO', '2018-03-06 10:11:12', 3)"));
    for (const auto &c : casos) {
        SCOPED_TRACE(c.codigo);
        // The pending folder and the error log are cleared each time, so the checks below see only
        // this case's output.
        QDir(PastaEnviosPendentes()).removeRecursively();
        QFile::remove(ProgramDirectory::errorLog());
        modulo.protocolo = QLatin1String(c.protocolo);
        modulo.dataHora = QLatin1String(c.dataHora);
        const ResultadoFechamento r = ExecutarFechamento(arvore, &modulo);
        EXPECT_EQ(r.Situacao, SituacaoFechamento::Falhou);
        EXPECT_EQ(r.Codigo, QLatin1String(c.codigo));
        EXPECT_TRUE(r.Aviso.contains(QLatin1String(c.dataHora))) << r.Aviso.toStdString();
        EXPECT_TRUE(r.Aviso.contains(r.ArquivoMantido));
        EXPECT_EQ(contar(QStringLiteral("SFGTBG13_PROTOCOLO")), 1);
        EXPECT_EQ(contar(QStringLiteral("SFGTBG14_OCORRENCIA_GUIA")), 0);
        EXPECT_EQ(contar(QStringLiteral("SFGTBG04_VINCULO_EMPREGATICIO WHERE IC_ESTADO_MOVIMENTO = 1")), 1);
        const QStringList mantidos = ArquivosEm(PastaEnviosPendentes());
        // The kept pair is the control file and the data file, in name order.
        ASSERT_EQ(mantidos.size(), 2);
        EXPECT_TRUE(mantidos[0].endsWith(QStringLiteral(".TL1")) && mantidos[1].endsWith(QStringLiteral(".TLV")));
        QFile tlv(r.ArquivoMantido);
        ASSERT_TRUE(tlv.open(QIODevice::ReadOnly));
        // The kept .TLV holds exactly the bytes the module received.
        EXPECT_EQ(tlv.readAll(), modulo.arquivo);
        QFile log(ProgramDirectory::errorLog());
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        const QString texto = QString::fromUtf8(log.readAll());
        EXPECT_TRUE(texto.contains(QLatin1String(c.dataHora)) && texto.contains(r.ArquivoMantido)) << texto.toStdString();
        // Only when a protocol was returned does the log show it, in display form derived from its
        // stored form.
        if (*c.protocolo)
            EXPECT_TRUE(texto.contains(ProtocoloParaExibir(ProtocoloParaGravar(QLatin1String(c.protocolo)))));
        EXPECT_FALSE(QFile::exists(CaminhoMarcadorEnvio()));
    }
}

// The checks before the job, each stopping the closing with its code.
TEST_F(FechamentoTest, PreChecksRefuse)
{
    const struct {
        const char *nome;
        std::function<void()> preparar;
        const char *codigo;
    } casos[] = {
        {"certificate status", [this] { modulo.statusCertificado = 1; }, "FE0261"},
        {"another CNPJ", [this] { modulo.certificado = QStringLiteral("01334445550001810000000000"); }, "FE0380"},
        {"a CEI certificate", [this] { modulo.certificado = QStringLiteral("02001122233300080000000000"); }, "FE0380"},
        {"nothing marked",
         [this] {
             exec(QStringLiteral("UPDATE SFGTBG04_VINCULO_EMPREGATICIO SET IC_ESTADO_MOVIMENTO = 0"));
             recarregar();
         },
         "FE0108"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        // A fresh fake for each case, so one case's certificate change does not leak into the
        // next. The database change in the last case is never undone, which is why it runs last.
        modulo = ModuloFalso();
        c.preparar();
        PerguntasSim perguntas;
        const ResultadoFechamento r = FecharMovimento(arvore, &modulo, perguntas);
        EXPECT_EQ(r.Situacao, SituacaoFechamento::NaoPermitido);
        EXPECT_EQ(r.Codigo, QLatin1String(c.codigo));
        // A refused check stops before any question and before any send.
        EXPECT_TRUE(perguntas.perguntas.isEmpty());
        EXPECT_EQ(modulo.envios, 0);
    }
}

// A link refused by the re-check goes back to state 0 with its reason in the
// closing log; nothing is written or sent.
TEST_F(FechamentoTest, RefusedRecheckUnmarksAndStops)
{
    // Dissídio values on the rescission rows make the re-check refuse the link.
    exec(QStringLiteral("UPDATE SFGTBG06_INFORMACAO_RESCISAO SET DT_DISSIDIO = '2018-04-02', VR_DISSIDIO = 100"));
    PerguntasSim perguntas;
    const ResultadoFechamento r = FecharMovimento(arvore, &modulo, perguntas);
    EXPECT_EQ(r.Situacao, SituacaoFechamento::NaoPermitido);
    EXPECT_EQ(r.Codigo, QStringLiteral("FE0368"));
    // One link is refused, the report is offered, and its reason is logged under file 3.
    EXPECT_EQ(r.Recusados, 1);
    EXPECT_TRUE(r.OferecerRelatorio);
    EXPECT_GT(contar(QStringLiteral("SFGTBG18_INCONSISTENCIA_ARQUIVO WHERE NU_ARQUIVO = 3")), 0);
    // The refused link is among the two links now in state 0.
    EXPECT_EQ(contar(QStringLiteral("SFGTBG04_VINCULO_EMPREGATICIO WHERE IC_ESTADO_MOVIMENTO = 0")), 2);
    EXPECT_EQ(arvore.ContarParticipantes(), 0);
    EXPECT_TRUE(perguntas.perguntas.isEmpty());
    EXPECT_EQ(modulo.envios, 0);
}

TEST_F(FechamentoTest, AnsweringNoDoesNothing)
{
    // The only question asked is 990404. The No ends the closing as Pronto before anything is
    // written or sent.
    PerguntasSim nao(false);
    const ResultadoFechamento r = FecharMovimento(arvore, &modulo, nao);
    EXPECT_EQ(nao.perguntas, QStringList{QStringLiteral("990404")});
    EXPECT_EQ(r.Situacao, SituacaoFechamento::Pronto);
    EXPECT_EQ(modulo.envios, 0);
    EXPECT_EQ(rastros(), QStringList());
}

// A link that cannot be computed (late, no index rows) stops the generation: its
// reason stays in the closing log, which is written apart from the rolled-back
// closing, and nothing else of the run remains.
TEST_F(FechamentoTest, AFailedLinkLeavesOnlyItsReason)
{
    // A later payment date makes the parcels late. recarregar is needed so the tree reads the new
    // date.
    exec(QStringLiteral("UPDATE SFGTBG01_ABERTURA_RECOLHIMENTO SET DT_PAGAMENTO = '2018-04-10'"));
    recarregar();
    const ResultadoFechamento r = ExecutarFechamento(arvore, &modulo);
    EXPECT_EQ(r.Situacao, SituacaoFechamento::Falhou);
    EXPECT_EQ(r.Codigo, QStringLiteral("0422"));
    EXPECT_TRUE(r.OferecerRelatorio);
    // The log row keeps message 422 with the PIS and the employee name.
    EXPECT_EQ(valor(QStringLiteral("SELECT NU_MENSAGEM || '/' || TRIM(CO_PIS_INCONSISTENCIA) || '/' || TRIM(NO_EMPREGADO) "
                                   "FROM SFGTBG18_INCONSISTENCIA_ARQUIVO WHERE NU_ARQUIVO = 3")),
              QStringLiteral("422/12056789010/JOAO DA SILVA"));
    EXPECT_EQ(rastros(), QStringList());
    EXPECT_EQ(modulo.envios, 0);
    EXPECT_EQ(ArquivosEm(ProgramDirectory::tempDir()), QStringList());
}

// Complement lines: each kind written when it has lines, whatever the others
// have; 21 lines fill a record exactly and a zero-filled one follows.
TEST_F(FechamentoTest, ComplementRecordsOfEachKind)
{
    // Inserts n lines of one kind with consecutive competences: year 2015 + i/12, month i%12 + 1,
    // remuneration 100 + i. For i=20 that is year 2016, month 09, 120.00.
    const auto complemento = [this](int tipo, int n) {
        for (int i = 0; i < n; ++i)
            exec(QStringLiteral("INSERT INTO SFGTBG07_COMPLEMENTO_SALDO (NU_TIPO_INSO_EMPRA, NU_INSCRICAO, NU_PIS, "
                                "NU_CATEGORIA, DT_ADMISSAO_VINCULO, NU_COMPLEMENTO, AA_COMPETENCIA, MM_COMPETENCIA, "
                                "VR_REMUNERACAO) VALUES (1, 11222333000181, 12056789010, 1, '2010-01-04', %1, %2, %3, %4)")
                     .arg(tipo)
                     .arg(2015 + i / 12)
                     .arg(i % 12 + 1)
                     .arg(100 + i));
    };
    // Each case gives the line count for kinds 1, 2 and 3. The counts string is three 6-digit
    // counts. With 22 lines of kind 3, 21 fill one record 46 and a second is needed, giving
    // 000000000000000002.
    const struct {
        int n1, n2, n3;
        const char *tipos;
        const char *contagens;  // 44, 45, 46 of record 80
    } casos[] = {
        {0, 3, 0, "00 10 40 42 45 80 90", "000000000001000000"},
        {0, 0, 22, "00 10 40 42 46 46 80 90", "000000000000000002"},
        {21, 0, 1, "00 10 40 42 44 44 46 80 90", "000002000000000001"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tipos);
        exec(QStringLiteral("DELETE FROM SFGTBG07_COMPLEMENTO_SALDO"));
        exec(QStringLiteral("DELETE FROM SFGTBG18_INCONSISTENCIA_ARQUIVO"));
        complemento(1, c.n1);
        complemento(2, c.n2);
        complemento(3, c.n3);
        // Failing the send rolls the closing back, so the next case starts from a marked link,
        // while the module has still captured the file.
        modulo.statusEnvio = 5;  // keeps the movement open for the next case
        ExecutarFechamento(arvore, &modulo);
        const QStringList linhas = linhasEnviadas();
        QStringList tipos;
        for (const QString &l : linhas) {
            tipos << l.left(2);
            EXPECT_EQ(l.size(), 500);
        }
        EXPECT_EQ(tipos.join(QLatin1Char(' ')), QLatin1String(c.tipos));
        ASSERT_GE(linhas.size(), 3);
        // The counts sit at offset 170 in record 80 and at offset 158 in record 90.
        EXPECT_EQ(linhas[linhas.size() - 2].mid(170, 18), QLatin1String(c.contagens));
        EXPECT_EQ(linhas.last().mid(158, 18), QLatin1String(c.contagens));
        for (const QString &l : linhas) {
            if (l.startsWith(QLatin1String("44")) || l.startsWith(QLatin1String("45")) || l.startsWith(QLatin1String("46"))) {
                EXPECT_EQ(l.mid(2, 51), linhas[3].mid(2, 51));  // the key of record 42
                // After the key, a complement record holds 441 digits: 21 entries of 4+2+15,
                // ending at 494 before the 6-digit sequence.
                EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9]{441}$")).match(l.mid(53, 441)).hasMatch());
            }
        }
        if (c.n1 == 21) {
            // the first record full, the second only its key and zeros
            EXPECT_EQ(linhas[4].mid(53, 21), QStringLiteral("2015") + QStringLiteral("01") + QStringLiteral("000000000010000"));
            EXPECT_EQ(linhas[4].mid(473, 21), QStringLiteral("2016") + QStringLiteral("09") + QStringLiteral("000000000012000"));
            EXPECT_EQ(linhas[5].mid(53, 441), QString(441, QLatin1Char('0')));
        }
    }
}

// A context that records the steps and can refuse the final phase (a cancel
// that came first).
class ContextoFalso : public ContextoTarefa {
public:
    // Cancelado reports true only while cancelar is set and the final phase was never entered.
    // EntrarFaseFinal refuses whenever cancelar is set.
    bool cancelar = false;
    bool faseFinal = false;
    int maximo = 0, posicao = 0;
    bool Cancelado() const override { return cancelar && !faseFinal; }
    bool EntrarFaseFinal() override
    {
        if (cancelar)
            return false;
        faseFinal = true;
        return true;
    }
    // maximo and posicao follow the progress calls, so a test can check that the progress reached
    // its maximum.
    void DefinirMaximo(int m) override { maximo = m; }
    void AumentarMaximo() override { ++maximo; }
    void Avancar() override { ++posicao; }
    void IniciarEtapa(int) override {}
    void ConcluirEtapa(int) override {}
    // Runs interface work inline on the calling thread.
    void ExecutarNaInterface(const std::function<void()> &f) override { f(); }
};

// The marker is on disk while the module holds the file, and gone after the
// commit; the cancel door is closed before the send.
TEST_F(FechamentoTest, PendingSendMarkerSurroundsTheSend)
{
    ContextoFalso contexto;
    bool marcadorDuranteEnvio = false, portaFechada = false;
    // Runs inside the send. It checks that the marker exists with a 30-character identifier and an
    // existing file, and records whether the final phase had already been entered.
    modulo.aoEnviar = [&] {
        const EnvioPendente p = VerificarEnvioPendente();
        marcadorDuranteEnvio = p.Existe && p.Identificador.size() == 30 && QFile::exists(p.Arquivo);
        portaFechada = contexto.faseFinal;
    };
    const ResultadoFechamento r = ExecutarFechamento(arvore, &modulo, &contexto);
    ASSERT_EQ(r.Situacao, SituacaoFechamento::Concluido);
    EXPECT_TRUE(marcadorDuranteEnvio);
    EXPECT_TRUE(portaFechada);
    EXPECT_FALSE(VerificarEnvioPendente().Existe);
    EXPECT_EQ(contexto.posicao, contexto.maximo);
}

TEST_F(FechamentoTest, CancelBeforeTheSendRollsBack)
{
    ContextoFalso contexto;
    // The refused final phase makes the closing end as Cancelado before the send, leaving no code
    // and no traces.
    contexto.cancelar = true;
    const ResultadoFechamento r = ExecutarFechamento(arvore, &modulo, &contexto);
    EXPECT_EQ(r.Situacao, SituacaoFechamento::Cancelado);
    EXPECT_EQ(r.Codigo, QString());
    EXPECT_EQ(modulo.envios, 0);
    EXPECT_EQ(rastros(), QStringList());
}

TEST_F(FechamentoTest, LeftoverMarkerIsReported)
{
    EXPECT_FALSE(VerificarEnvioPendente().Existe);
    // A marker written by hand, in the key=value form that VerificarEnvioPendente reads back.
    home.writeFile(QStringLiteral("VESK/ENVIO_PENDENTE.txt"),
                   "IDENTIFICADOR=202603061011121230000000012345\nMOMENTO=06/03/2026 10:11:12\nARQUIVO=/x/VESK1.TLV\n");
    const EnvioPendente p = VerificarEnvioPendente();
    ASSERT_TRUE(p.Existe);
    EXPECT_EQ(p.Identificador, QStringLiteral("202603061011121230000000012345"));
    EXPECT_TRUE(p.Texto.contains(QStringLiteral("06/03/2026 10:11:12")) && p.Texto.contains(QStringLiteral("/x/VESK1.TLV")));
    // Discarding removes the marker, so it is no longer reported.
    DescartarEnvioPendente();
    EXPECT_FALSE(VerificarEnvioPendente().Existe);
}

} // namespace

namespace {

// A late link whose simplified JAM row is missing: the 0372 the calculation
// reports stays in the closing log although the closing is rolled back.
TEST_F(FechamentoTest, MissingIndexReasonSurvivesTheRollback)
{
    // paid on 10/05/2018: the March parcels are late and priced by the guide index,
    // whose JAM needs the simplified row of March
    exec(QStringLiteral("UPDATE SFGTBG01_ABERTURA_RECOLHIMENTO SET DT_PAGAMENTO = '2018-05-10'"));
    // Synthetic indices are written, then the one simplified row the late parcels need is deleted.
    GravarIndicesSinteticos(*db, Date::fromYmd(2018, 5, 1));
    exec(QStringLiteral("DELETE FROM SFGTBT17_INDICE_SIMPLIFICADO WHERE DT_COMPETENCIA_SIMPLIFICADO = '2018-03-01'"));
    recarregar();
    const ResultadoFechamento r = ExecutarFechamento(arvore, &modulo);
    EXPECT_EQ(r.Situacao, SituacaoFechamento::Falhou);
    EXPECT_EQ(r.Codigo, QStringLiteral("0422"));
    // Both the calculation's 372 reason and the 422 stop reason stay in the log after the
    // rollback.
    EXPECT_EQ(contar(QStringLiteral("SFGTBG18_INCONSISTENCIA_ARQUIVO WHERE NU_ARQUIVO = 3 AND NU_MENSAGEM = 372")), 1);
    EXPECT_EQ(contar(QStringLiteral("SFGTBG18_INCONSISTENCIA_ARQUIVO WHERE NU_ARQUIVO = 3 AND NU_MENSAGEM = 422")), 1);
    EXPECT_EQ(rastros(), QStringList());
}

} // namespace
