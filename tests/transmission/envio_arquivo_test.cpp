// Handing a file to the module: the kept copy and the pending-send marker around
// the send, and what stays behind for each way the send can end.

#include "transmission/envio_arquivo.h"
#include "transmission/bankmodule/formato_protocolo.h"

#include "core/program_directory.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <stdexcept>

using namespace tolv;
using namespace tolv::test;

namespace {

// Answers each send as scripted and says what it saw while it held the file.
class ModuloRoteiro : public banco::ModuloComunicacao {
public:
    int status = 0;
    bool lancar = false;
    int envios = 0;
    QString tipo, caminho;
    EnvioPendente marcador;  // as the start-up would have found it during the send

    banco::RespostaEnvio EnviarVESK(const QString &c, const QString &t, const QString &) override
    {
        ++envios;
        caminho = c;
        tipo = t;
        marcador = VerificarEnvioPendente();
        if (lancar)
            throw std::runtime_error("módulo caiu");
        banco::RespostaEnvio r;
        r.Status = status;
        if (status == 0) {
            r.DataHora = QStringLiteral("06/03/2018 10:11:12");
            r.Protocolo = QStringLiteral("ABCDEFGH.12345678.IJKLMNOP.87654321");
        }
        return r;
    }
    int ReceberVESK(const QString &) override { return 0; }
    int ConsultarVESK(QStringList &, const QString &, int, const QString &) override { return 999; }
    int ObterArqMsgVESK(int, QByteArray &, const QString &) override { return 999; }
    int ExcluirVESK(int, const QString &) override { return 0; }
    int ObterInfoCertVESK(QString &) override { return 0; }
};

class ContextoRoteiro : public ContextoTarefa {
public:
    bool recusarFaseFinal = false;
    int naInterface = 0, maximo = 0, posicao = 0;
    QList<int> concluidas, iniciadas;
    bool Cancelado() const override { return false; }
    bool EntrarFaseFinal() override { return !recusarFaseFinal; }
    void DefinirMaximo(int m) override { maximo = m; }
    void AumentarMaximo() override { ++maximo; }
    void Avancar() override { ++posicao; }
    void IniciarEtapa(int e) override { iniciadas << e; }
    void ConcluirEtapa(int e) override { concluidas << e; }
    void ExecutarNaInterface(const std::function<void()> &f) override
    {
        ++naInterface;
        f();
    }
};

class EnvioArquivoTest : public ::testing::Test {
protected:
    TempProgramDir home;
    ModuloRoteiro modulo;
    PedidoEnvio pedido;

    void SetUp() override
    {
        QDir().mkpath(ProgramDirectory::tempDir());
        pedido.Arquivo = ProgramDirectory::tempDir() + QStringLiteral("/VESK20180306101112.TLV");
        pedido.Controle = CaminhoArquivoControle(pedido.Arquivo);
        pedido.Tipo = QStringLiteral("GES");
        pedido.Identificador = QStringLiteral("201803061011120000000012345");
        escrever(pedido.Arquivo, "linha\r\n");
        escrever(pedido.Controle, "0000012345\r\n");
    }
    static void escrever(const QString &caminho, const QByteArray &conteudo)
    {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    }
    static QStringList mantidos() { return QDir(PastaEnviosPendentes()).entryList(QDir::Files, QDir::Name); }
    static QString logErro()
    {
        QFile f(ProgramDirectory::errorLog());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
};

// Each way the record step can end, after the bank accepted the file.
TEST_F(EnvioArquivoTest, AcceptedFileIsRecordedOrKeptWithAWarning)
{
    const struct {
        const char *nome;
        std::function<QString()> registrar;
        SituacaoEnvio situacao;
        const char *motivo;
        bool inesperada;
    } casos[] = {
        {"recorded", [] { return QString(); }, SituacaoEnvio::Registrado, "", false},
        {"refused by the record", [] { return QStringLiteral("código 0353"); }, SituacaoEnvio::NaoRegistrado,
         "código 0353", false},
        {"record raised",
         []() -> QString { throw std::runtime_error("commit falhou"); }, SituacaoEnvio::NaoRegistrado,
         "commit falhou", true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        QDir(PastaEnviosPendentes()).removeRecursively();
        QFile::remove(ProgramDirectory::errorLog());
        int chamadas = 0;
        RespostaEnvioArquivo recebida;
        const ResultadoEnvio r = EnvioArquivo(modulo).Enviar(pedido, [&](const RespostaEnvioArquivo &resposta) {
            ++chamadas;
            recebida = resposta;
            // the marker is still there while the answer is recorded
            EXPECT_TRUE(VerificarEnvioPendente().Existe);
            return c.registrar();
        });
        EXPECT_EQ(r.Situacao, c.situacao);
        EXPECT_EQ(chamadas, 1);
        EXPECT_EQ(recebida.Protocolo, QStringLiteral("ABCDEFGH.12345678.IJKLMNOP.87654321"));
        EXPECT_EQ(r.Motivo, QString::fromUtf8(c.motivo));
        EXPECT_EQ(r.FalhaInesperada, c.inesperada);
        EXPECT_EQ(modulo.caminho, pedido.Arquivo);
        EXPECT_EQ(modulo.tipo, QStringLiteral("GES"));
        // during the send: the marker names the identifier and the kept copy
        EXPECT_TRUE(modulo.marcador.Existe);
        EXPECT_EQ(modulo.marcador.Identificador, pedido.Identificador);
        EXPECT_EQ(modulo.marcador.Arquivo, PastaEnviosPendentes() + QStringLiteral("/VESK20180306101112.TLV"));
        EXPECT_FALSE(QFile::exists(CaminhoMarcadorEnvio()));
        // the files themselves are the caller's
        EXPECT_TRUE(QFile::exists(pedido.Arquivo) && QFile::exists(pedido.Controle));
        if (c.situacao == SituacaoEnvio::Registrado) {
            EXPECT_EQ(mantidos(), QStringList());
            EXPECT_EQ(r.Aviso, QString());
            EXPECT_EQ(logErro(), QString());
        } else {
            EXPECT_EQ(mantidos(), (QStringList{QStringLiteral("VESK20180306101112.TL1"), QStringLiteral("VESK20180306101112.TLV")}));
            EXPECT_EQ(r.ArquivoMantido, modulo.marcador.Arquivo);
            for (const QString &parte : {QStringLiteral("ABCDEFGH.12345678.IJKLMNOP.87654321"), QStringLiteral("06/03/2018 10:11:12"),
                                         QString::fromUtf8(c.motivo), r.ArquivoMantido, pedido.Identificador})
                EXPECT_TRUE(r.Aviso.contains(parte)) << parte.toStdString();
            EXPECT_TRUE(logErro().contains(r.Aviso)) << logErro().toStdString();
        }
    }
}

// Nothing to record when the module refuses the file or the cancel came first;
// nothing is left behind either.
TEST_F(EnvioArquivoTest, RefusedOrCancelledSendsLeaveNothing)
{
    const struct {
        const char *nome;
        int status;
        bool cancelar;
        SituacaoEnvio situacao;
        int envios;
    } casos[] = {
        {"module status 5", 5, false, SituacaoEnvio::Recusado, 1},
        {"module status 18", 18, false, SituacaoEnvio::Recusado, 1},
        {"cancelled", 0, true, SituacaoEnvio::Cancelado, 0},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        modulo.envios = 0;
        modulo.status = c.status;
        ContextoRoteiro contexto;
        contexto.recusarFaseFinal = c.cancelar;
        bool registrou = false;
        const ResultadoEnvio r = EnvioArquivo(modulo, &contexto).Enviar(pedido, [&](const RespostaEnvioArquivo &) {
            registrou = true;
            return QString();
        });
        EXPECT_EQ(r.Situacao, c.situacao);
        EXPECT_EQ(r.Resposta.Status, c.cancelar ? -1 : c.status);
        EXPECT_EQ(modulo.envios, c.envios);
        EXPECT_FALSE(registrou);
        EXPECT_FALSE(QFile::exists(CaminhoMarcadorEnvio()));
        EXPECT_EQ(mantidos(), QStringList());
        EXPECT_EQ(r.Aviso, QString());
    }
}

// The module is called on the interface thread, and the send is one progress
// step that ends its step of the run window.
TEST_F(EnvioArquivoTest, SendRunsOnTheInterfaceAndEndsItsStep)
{
    ContextoRoteiro contexto;
    pedido.EtapaEnvio = 2;
    const ResultadoEnvio r = EnvioArquivo(modulo, &contexto).Enviar(pedido, [](const RespostaEnvioArquivo &) { return QString(); });
    EXPECT_EQ(r.Situacao, SituacaoEnvio::Registrado);
    EXPECT_EQ(contexto.naInterface, 1);
    EXPECT_EQ(contexto.maximo, 1);
    EXPECT_EQ(contexto.posicao, 1);
    EXPECT_EQ(contexto.concluidas, QList<int>{2});
    EXPECT_EQ(contexto.iniciadas, QList<int>{3});
}

// A module that raises: the error goes to the caller, with the marker and the
// copy gone (the file never reached the bank as far as anyone can tell).
TEST_F(EnvioArquivoTest, ModuleErrorPropagatesWithoutLeftovers)
{
    modulo.lancar = true;
    EXPECT_THROW(EnvioArquivo(modulo).Enviar(pedido, [](const RespostaEnvioArquivo &) { return QString(); }),
                 std::runtime_error);
    EXPECT_TRUE(modulo.marcador.Existe);
    EXPECT_FALSE(QFile::exists(CaminhoMarcadorEnvio()));
    EXPECT_EQ(mantidos(), QStringList());
}

} // namespace
