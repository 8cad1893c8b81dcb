// tolv-cli close and protocols as a child process: the whole closing with its
// exit statuses, and a closing killed at the points where a crash would hurt.

#include "cli_processo.h"

#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace tolv;
using namespace tolv::test;

namespace {

class CliFechamentoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        OpenFullDatabase(home.path(QStringLiteral("VESK/BD/TOLV.FDB")))->Fechar();
        home.writeFile(QStringLiteral("VESK/VESK.ini"), "SELECIONA_ARQUIVO_VELNORA=N\r\n");
        const SaidaFilho sql = RodarCliFilho(
            home.root(), {QStringLiteral("sql"), QStringLiteral(TOLV_SOURCE_DIR "/tests/fixtures/movimento_exemplo.sql")});
        ASSERT_EQ(sql.rc, 0) << sql.err.toStdString();
    }

    SaidaFilho cli(const QStringList &args) { return RodarCliFilho(home.root(), args); }

    TempProgramDir home;
};

TEST_F(CliFechamentoTest, CloseAsksThenSendsAndRecords)
{
    const SaidaFilho nao = cli({QStringLiteral("close"), QStringLiteral("--no")});
    EXPECT_EQ(nao.rc, 1);
    EXPECT_TRUE(nao.out.contains(QStringLiteral("não realizado"))) << nao.out.toStdString();
    // no answer given: nothing goes to the bank unconfirmed
    EXPECT_EQ(cli({QStringLiteral("close")}).rc, 1);

    const SaidaFilho sim = cli({QStringLiteral("close"), QStringLiteral("--yes")});
    ASSERT_EQ(sim.rc, 0) << sim.err.toStdString();
    EXPECT_TRUE(sim.out.contains(QStringLiteral("990245"))) << sim.out.toStdString();
    EXPECT_TRUE(sim.out.contains(QStringLiteral("protocolo: 123456"))) << sim.out.toStdString();
    EXPECT_TRUE(sim.out.contains(QStringLiteral("1 vínculo(s) fechado(s), 1 guia(s), total 5.780,00")));
    EXPECT_TRUE(sim.err.contains(QStringLiteral("Enviando Informações")));

    const SaidaFilho lista = cli({QStringLiteral("protocols")});
    EXPECT_EQ(lista.rc, 0);
    EXPECT_TRUE(lista.out.contains(QStringLiteral("Arquivo Rescisório")));
    EXPECT_TRUE(lista.out.contains(QStringLiteral("1 protocolo(s)")));
    EXPECT_TRUE(lista.out.contains(QRegularExpression(QStringLiteral("^12345620\\.\\d{8}\\.\\d{7}  "),
                                                      QRegularExpression::MultilineOption)))
        << lista.out.toStdString();

    // nothing marked any more
    const SaidaFilho de_novo = cli({QStringLiteral("close"), QStringLiteral("--yes")});
    EXPECT_EQ(de_novo.rc, 1);
    EXPECT_TRUE(de_novo.err.contains(QStringLiteral("FE0108"))) << de_novo.err.toStdString();
}

// Killed before the send, right after it and right before the commit: the
// database opens, no link is half-closed, nothing of the closing is stored, and
// once the file may have reached the bank the next start says so.
TEST_F(CliFechamentoTest, KilledMidClosingLeavesNoHalfClosedLinks)
{
    const struct {
        const char *ponto;
        bool aviso;
    } casos[] = {{"antes_envio", false}, {"depois_envio", true}, {"antes_commit", true}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.ponto);
        {
            ProcessoCli filho(home.root(), {QStringLiteral("close"), QStringLiteral("--yes")},
                              {QStringLiteral("TOLV_TESTE_PARADA=") + QLatin1String(c.ponto)});
            ASSERT_TRUE(filho.AguardarErro(QStringLiteral("PARADA ") + QLatin1String(c.ponto), 120000))
                << filho.Erro().toStdString();
            filho.Sinal(SIGKILL);
            ASSERT_TRUE(filho.AguardarFim(30000));
        }
        const SaidaFilho arvore = cli({QStringLiteral("tree")});
        ASSERT_EQ(arvore.rc, 0) << arvore.err.toStdString();
        EXPECT_TRUE(arvore.out.contains(QStringLiteral("movimento aberto: 06/03/2018"))) << arvore.out.toStdString();
        EXPECT_TRUE(arvore.out.contains(QStringLiteral("1 disponível, 1 participando, 0 fechado"))) << arvore.out.toStdString();
        EXPECT_TRUE(cli({QStringLiteral("protocols")}).out.contains(QStringLiteral("0 protocolo(s)")));
        EXPECT_EQ(arvore.err.contains(QStringLiteral("pode ter chegado ao banco")), c.aviso) << arvore.err.toStdString();
        if (c.aviso) {
            // the warning names the kept copy of the sent file
            const QStringList copias = QDir(home.path(QStringLiteral("VESK/ENVIOS_PENDENTES"))).entryList({QStringLiteral("*.TLV")});
            ASSERT_EQ(copias.size(), 1);
            EXPECT_TRUE(arvore.err.contains(copias.first())) << arvore.err.toStdString();
            QFile::remove(home.path(QStringLiteral("VESK/ENVIO_PENDENTE.txt")));
            QDir(home.path(QStringLiteral("VESK/ENVIOS_PENDENTES"))).removeRecursively();
        }
    }
    // and the movement still closes afterwards
    EXPECT_EQ(cli({QStringLiteral("close"), QStringLiteral("--yes")}).rc, 0);
}

} // namespace
