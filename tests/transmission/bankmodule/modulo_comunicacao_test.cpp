/*
 * Tests how CriarModuloComunicacao picks a communication module from configuration lines, where a
 * relative simulated-bank folder resolves against the program home, and that the unavailable
 * module turns every call into an error status and clears every output.
 */
#include "transmission/bankmodule/banco_simulado.h"
#include "transmission/bankmodule/modulo_comunicacao.h"

#include "core/configuracao.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tolv::banco {
namespace {

TEST(CriarModuloComunicacao, VeskIniChoosesTheModule)
{
    QTemporaryDir home;
    struct Caso {
        const char *ini;
        const char *tipo;    // "offline", "simulado", "indisponivel"
        const char *pasta;   // the simulated bank's folder, relative to home
    };
    // An empty configuration defaults to the simulated bank. The module name is matched in any
    // letter case. SELECIONA_ARQUIVO_VELNORA=N or n gives offline whichever module is named and in
    // either order. A misspelled name yields an unavailable module with a diagnostic instead of a
    // null pointer.
    const Caso casos[] = {
        {"", "simulado", "VESK/BANCO"},
        {"MODULO_COMUNICACAO=SIMULADO", "simulado", "VESK/BANCO"},
        {"MODULO_COMUNICACAO=simulado\nPASTA_BANCO_SIMULADO=outro/banco", "simulado", "outro/banco"},
        {"SELECIONA_ARQUIVO_VELNORA=N\nMODULO_COMUNICACAO=SIMULADO", "offline", ""},  // N always means offline
        {"MODULO_COMUNICACAO=NATIVO\nSELECIONA_ARQUIVO_VELNORA=n", "offline", ""},
        {"MODULO_COMUNICACAO=SIMULAD", "indisponivel", ""},
    };
    for (const auto &c : casos) {
        Configuracao cfg;
        AplicarLinhasConfiguracao(DividirLinhas(QString::fromUtf8(c.ini)), cfg);
        const auto modulo = CriarModuloComunicacao(cfg, home.path());
        ASSERT_TRUE(modulo) << c.ini;
        const QString tipo = QLatin1String(c.tipo);
        EXPECT_EQ(modulo->Offline(), tipo == QLatin1String("offline")) << c.ini;
        // Only the unavailable module carries a diagnostic text.
        EXPECT_EQ(modulo->Diagnostico().isEmpty(), tipo != QLatin1String("indisponivel")) << c.ini;
        const auto *simulado = dynamic_cast<const BancoSimulado *>(modulo.get());
        EXPECT_EQ(simulado != nullptr, tipo == QLatin1String("simulado")) << c.ini;
        if (simulado) {
            // A relative folder, default or configured, is joined to the home path.
            EXPECT_EQ(simulado->Pasta(), QDir(home.path()).filePath(QLatin1String(c.pasta))) << c.ini;
        }
    }
    Configuracao absoluta;
    absoluta.PastaBancoSimulado = QStringLiteral("/srv/banco");
    // An absolute folder is used as given, without the home path.
    EXPECT_EQ(PastaBancoSimulado(absoluta, home.path()), QStringLiteral("/srv/banco"));
}

TEST(ModuloIndisponivel, EveryCallAnswersAnErrorItsCallerShows)
{
    ModuloIndisponivel indisponivel(QStringLiteral("sem biblioteca"));
    ModuloComunicacao &m = indisponivel;
    // Outputs are pre-filled so the checks below show that each failing call empties them.
    QStringList lista{QStringLiteral("x")};
    QByteArray conteudo("x");
    QString texto = QStringLiteral("x");
    // Sending and receiving answer their own no-module statuses, distinct from the
    // kStatusSemModulo of the other calls.
    EXPECT_EQ(m.EnviarVESK(QStringLiteral("a.TLV"), QStringLiteral("GER")).Status, kStatusEnvioSemModulo);
    EXPECT_EQ(m.ReceberVESK(), kStatusRecepcaoSemModulo);
    EXPECT_EQ(m.ConsultarVESK(lista, QStringLiteral("GRP")), kStatusSemModulo);
    EXPECT_EQ(m.ObterArqMsgVESK(1, conteudo), kStatusSemModulo);
    EXPECT_EQ(m.ExcluirVESK(1), kStatusSemModulo);
    EXPECT_EQ(m.ObterInfoCertVESK(texto), kStatusSemModulo);
    EXPECT_TRUE(lista.isEmpty() && conteudo.isEmpty() && texto.isEmpty());
    EXPECT_EQ(m.Diagnostico(), QStringLiteral("sem biblioteca"));
}

} // namespace
} // namespace tolv::banco
