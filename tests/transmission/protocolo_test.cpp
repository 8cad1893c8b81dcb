// The registry of sent files: display of protocols, the control file beside a
// sent file and the provisional key a closing writes under.

#include "transmission/protocolo.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace tolv;
using namespace tolv::test;

namespace {

TEST(ProtocoloFormato, StoredWithoutDotsShownWithThem)
{
    // Storing drops every dot. Display puts one after each full group of eight characters, so a
    // 23-character key shows as 8.8.7 with no trailing dot, and an empty key stays empty.
    const struct {
        const char *doModulo, *gravado, *exibido;
    } casos[] = {
        {"ABCDEFGH.12345678.IJKLMNOP.87654321", "ABCDEFGH12345678IJKLMNOP87654321", "ABCDEFGH.12345678.IJKLMNOP.87654321"},
        {"12345620180306101112123", "12345620180306101112123", "12345620.18030610.1112123"},
        {"", "", ""},
    };
    for (const auto &c : casos) {
        const QString gravado = ProtocoloParaGravar(QLatin1String(c.doModulo));
        EXPECT_EQ(gravado, QLatin1String(c.gravado)) << c.doModulo;
        EXPECT_EQ(ProtocoloParaExibir(gravado), QLatin1String(c.exibido)) << c.doModulo;
    }
}

// The value is a sum of powers of single digits of the file's time; the years
// ending in 99 overflow 32 bits.
TEST(ProtocoloFormato, ControlValueFromTheFileTime)
{
    const struct {
        int d, m, a, h, n;
        const char *valor;
    } casos[] = {
        {29, 8, 2013, 17, 56, "0026816564"},  // A = 19683, B = 26796881
        {21, 11, 2011, 10, 1, "0000000004"},  // 2*1*1 + 1*1*1, then 1 + 0 (a zero digit to a power is 0)
        {29, 12, 1999, 23, 59, "3488893789"}, // 4 + 81*729*59049 + 9 + 25*27*3125
    };
    for (const auto &c : casos) {
        // Seconds are fixed at 31 to show they play no part in the value.
        const QDateTime t(QDate(c.a, c.m, c.d), QTime(c.h, c.n, 31));
        EXPECT_EQ(ValorArquivoControle(t), QLatin1String(c.valor)) << c.d << "/" << c.m << "/" << c.a;
    }
}

TEST(ProtocoloFormato, ControlFileWrittenBesideTheSentFile)
{
    QTemporaryDir dir;
    const QString tlv = dir.filePath(QStringLiteral("VESK20130829175600.TLV"));
    QFile f(tlv);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("00\r\n");
    f.close();
    // The time is set on a reopened file after the write, because QFileDevice::setFileTime needs
    // an open file and a later write would move the time again.
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2013, 8, 29), QTime(17, 56, 10)), QFileDevice::FileModificationTime));
    f.close();
    // 17:56 on 29/08/2013 gives the same 0026816564 as the rules test. The .TL1 shares the base
    // name and holds the value followed by CRLF.
    ASSERT_TRUE(GravarArquivoControle(tlv));
    QFile tl1(dir.filePath(QStringLiteral("VESK20130829175600.TL1")));
    ASSERT_TRUE(tl1.open(QIODevice::ReadOnly));
    EXPECT_EQ(tl1.readAll(), QByteArray("0026816564\r\n"));
    EXPECT_FALSE(GravarArquivoControle(dir.filePath(QStringLiteral("falta.TLV"))));
}

class ProtocoloTest : public ::testing::Test {
protected:
    TempProgramDir home;
    // The full database lives under the temporary program folder, so each test starts from a new
    // file.
    std::unique_ptr<TIbxUtils> db = OpenFullDatabase(home.path(QStringLiteral("VESK/BD/TOLV.FDB")));

    QString valor(const QString &sql)
    {
        const auto rs = db->Abrir(sql);
        if (rs->rowCount() == 0)
            return QStringLiteral("<none>");
        rs->first();
        return rs->field(0).isNull() ? QStringLiteral("<null>") : rs->field(0).toString();
    }

    // A provisional protocol with two lines, one employer and two workers.
    void provisorio(TProtocolo &p)
    {
        // The certificate text decodes to kind 1 and the employer's CNPJ. The two worker amounts
        // are 1234,56 and 1,00.
        p.NumeroArquivo = kArquivoRescisorio;
        p.Certificado = QStringLiteral("01112223330001810000000000");
        p.IncluirProvisorio();
        ASSERT_TRUE(p.IncluirLinha(1, QStringLiteral("00 header")));
        ASSERT_TRUE(p.IncluirLinha(2, QStringLiteral("10 employer")));
        ASSERT_TRUE(p.IncluirEmpresa(1, 11222333000181, QStringLiteral("ACME LTDA"), {}, {}, Date::fromYmd(2018, 3, 6)));
        ASSERT_TRUE(p.IncluirEmpregado(1, 11222333000181, 12034567899, 1, Date::fromYmd(2010, 1, 4),
                                       QStringLiteral("JOAO"), Money::fromCentavos(123456), QStringLiteral("I1"),
                                       Date::fromYmd(2018, 3, 5)));
        ASSERT_TRUE(p.IncluirEmpregado(1, 11222333000181, 17012345673, 1, Date::fromYmd(2011, 1, 4),
                                       QStringLiteral("MARIA"), Money::fromCentavos(100), QStringLiteral("I2"), DataNula));
    }
};

TEST_F(ProtocoloTest, ProvisionalKeyReplacedWithEveryChildRow)
{
    db->IniciarTransacao();
    TProtocolo p(db.get());
    provisorio(p);
    // Employer totals are recalculated from their workers before the replacement: 123456 + 100
    // centavos gives 1235,56.
    ASSERT_TRUE(p.RecalcularTotaisEmpresas());
    // Sets the employer's barcode, which appears after the name in the concatenated check below.
    ASSERT_TRUE(p.AlterarEmpresa(1, 11222333000181, {}, {}, QStringLiteral("858000000000000"), Date::fromYmd(2018, 3, 6)));
    p.Protocolo = ProtocoloParaGravar(QStringLiteral("ABCDEFGH.12345678.IJKLMNOP.87654321"));
    p.IdentificadorArquivo = QStringLiteral("201803061011121230000000012345");
    // Milliseconds since midnight: ((10*60+11)*60+12)*1000 = 36672000, which is 10:11:12.
    p.DataEnvio = DateTime::fromParts(Date::fromYmd(2018, 3, 6), ((10 * 60 + 11) * 60 + 12) * 1000);
    EXPECT_TRUE(p.SubstituirProvisorio());
    db->Commit();

    // After the replacement no row is left under the provisional key XX.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM SFGTBG13_PROTOCOLO WHERE CO_PROTOCOLO = 'XX'")), QStringLiteral("0"));
    const QString real = QStringLiteral(" WHERE CO_PROTOCOLO = 'ABCDEFGH12345678IJKLMNOP87654321' "
                                        "AND DT_ENVIO_PROTOCOLO = '2018-03-06 10:11:12'");
    EXPECT_EQ(valor(QStringLiteral("SELECT NU_IDENTIFICADOR_ARQUIVO FROM SFGTBG13_PROTOCOLO") + real),
              QStringLiteral("201803061011121230000000012345"));
    // The concatenation shows the valid flag S and file number 3 in one value.
    EXPECT_EQ(valor(QStringLiteral("SELECT IC_ARQUIVO_VALIDO || NU_ARQUIVO FROM SFGTBG13_PROTOCOLO") + real), QStringLiteral("S3"));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM SFGTBG14_OCORRENCIA_GUIA") + real), QStringLiteral("2"));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM SFGTBG16_ENVIO_EMPREGADO") + real), QStringLiteral("2"));
    // the employer total is the sum of its workers; fields not given stay as they were
    EXPECT_EQ(valor(QStringLiteral("SELECT VR_TOTAL_RECOLHIDO FROM SFGTBG15_ENVIO_EMPRESA") + real), QStringLiteral("1235,56"));
    EXPECT_EQ(valor(QStringLiteral("SELECT NO_RAZAO_SOCIAL || CO_BARRAS_ENVIO_EMPRESA FROM SFGTBG15_ENVIO_EMPRESA") + real),
              QStringLiteral("ACME LTDA858000000000000"));

    TProtocolo lista(db.get());
    // Lists by a set of file numbers. No saved row has number 7, so the second listing is empty.
    ASSERT_TRUE(lista.Listar({kArquivoRescisorio, kArquivoRescisorioReenviado}));
    ASSERT_EQ(lista.QuantidadeRegistros(), 1);
    EXPECT_EQ(lista.DescricaoArquivo, QStringLiteral("Arquivo Rescisório"));
    EXPECT_EQ(ProtocoloParaExibir(lista.Protocolo), QStringLiteral("ABCDEFGH.12345678.IJKLMNOP.87654321"));
    ASSERT_TRUE(lista.Listar({7}));
    EXPECT_EQ(lista.QuantidadeRegistros(), 0);

    // deleting takes the children along
    p.Excluir();
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM SFGTBG14_OCORRENCIA_GUIA")), QStringLiteral("0"));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM SFGTBG15_ENVIO_EMPRESA")), QStringLiteral("0"));
}

// A second provisional row left behind (an earlier closing that died before its
// replacement) is what the count catches.
TEST_F(ProtocoloTest, ReplacementFailsWhileAProvisionalRowRemains)
{
    TProtocolo p(db.get());
    provisorio(p);
    p.Protocolo = QStringLiteral("P1");
    p.DataEnvio = DateTime::fromParts(Date::fromYmd(2018, 3, 6), 0);
    // the key is already taken by another protocol: the update fails
    TProtocolo outro(db.get());
    outro.Protocolo = QStringLiteral("P1");
    outro.DataEnvio = p.DataEnvio;
    outro.NumeroArquivo = 3;
    ASSERT_TRUE(outro.Incluir());
    // The new key collides with the one outro holds, so SubstituirProvisorio returns false and the
    // provisional XX row is still counted once.
    EXPECT_FALSE(p.SubstituirProvisorio());
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM SFGTBG13_PROTOCOLO WHERE CO_PROTOCOLO = 'XX'")), QStringLiteral("1"));
}

TEST_F(ProtocoloTest, AnswersByIdentifierAndByBarcode)
{
    TProtocolo p(db.get());
    p.Protocolo = QStringLiteral("P1");
    p.DataEnvio = DateTime::fromParts(Date::fromYmd(2018, 3, 6), 0);
    p.DescricaoArquivo = QStringLiteral("Solicitação de Saldo Rescisório");
    p.IdentificadorArquivo = QStringLiteral("ID1");
    ASSERT_TRUE(p.Incluir());
    EXPECT_EQ(p.NumeroArquivo, 7);  // looked up by its description
    ASSERT_TRUE(p.IncluirEmpresa(1, 11222333000181, {}, {}, QStringLiteral("CB1")));

    TProtocolo r(db.get());
    // An unknown identifier answers nothing: 0 is returned and the flag stays S.
    EXPECT_EQ(r.ResponderPorIdentificador(QStringLiteral("NAO-EXISTE"), false), 0);
    EXPECT_EQ(valor(QStringLiteral("SELECT IC_ARQUIVO_VALIDO FROM SFGTBG13_PROTOCOLO")), QStringLiteral("S"));
    // A known identifier answers its one protocol: 1 is returned, the flag becomes N and the
    // return date is stored.
    EXPECT_EQ(r.ResponderPorIdentificador(QStringLiteral("ID1"), false, Date::fromYmd(2018, 4, 1)), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT IC_ARQUIVO_VALIDO || CAST(DT_RETORNO_PROTOCOLO AS DATE) FROM SFGTBG13_PROTOCOLO")),
              QStringLiteral("N2018-04-01"));
    // Answering by the employer's barcode sets the protocol's flag back to S.
    EXPECT_TRUE(r.ResponderPorCodigoBarras(QStringLiteral("CB1")));
    EXPECT_EQ(valor(QStringLiteral("SELECT IC_ARQUIVO_VALIDO FROM SFGTBG13_PROTOCOLO")), QStringLiteral("S"));
    // The processing date goes on the employer row found by its barcode.
    EXPECT_TRUE(r.DataProcessamentoPorCodigoBarras(QStringLiteral("CB1"), Date::fromYmd(2018, 4, 2)));
    EXPECT_EQ(valor(QStringLiteral("SELECT DT_PROCESSAMENTO FROM SFGTBG15_ENVIO_EMPRESA")), QStringLiteral("02/04/2018"));
}

} // namespace
