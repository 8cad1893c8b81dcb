/*
 * Tests ModuloNativo, which loads a library from a folder and calls its C functions. The tests use
 * a test module built twice: complete, and without its certificate function. Texts cross the C
 * interface as UTF-16, answers are cut to the caller's buffers, and memory the module allocates
 * must be handed back to it, which Pendentes counts. A missing folder, library or function must
 * show in Diagnostico and turn every call into an error status.
 */
#include "transmission/bankmodule/modulo_nativo.h"

#include "core/configuracao.h"
#include "core/registro.h"
#include "transmission/bankmodule/regras_modulo.h"
#include "support/test_support.h"

#include <QDir>
#include <gtest/gtest.h>

namespace tolv::banco {
namespace {

const QString kCompleto = QStringLiteral(TOLV_MODULO_COMPLETO);
const QString kIncompleto = QStringLiteral(TOLV_MODULO_INCOMPLETO);

int Pendentes(const ModuloNativo &m)
{
    // Looks up the test-only export in the already loaded library by its path; -1 means it was not
    // found, otherwise the result is the number of allocations not yet freed.
    const auto f = reinterpret_cast<int32_t (*)()>(QLibrary::resolve(m.Biblioteca(), "modulo_teste_pendentes"));
    return f ? f() : -1;
}

TEST(ModuloNativo, CallsTheLibraryThroughItsCInterface)
{
    ModuloNativo nativo(kCompleto);
    ModuloComunicacao &m = nativo;
    ASSERT_EQ(m.Diagnostico(), QString());

    // A space and accented letters in the path check that the UTF-16 text reaches the library
    // intact.
    const QString caminho = QStringLiteral("/tmp/pasta ção/VESK20261213.TLV");
    RespostaEnvio r = m.EnviarVESK(caminho, QStringLiteral("GER"));
    EXPECT_EQ(r.Status, kStatusOk);
    EXPECT_EQ(r.DataHora, QStringLiteral("13/12/2026 10:20:30"));
    // The test module echoes the system and the path, with the path in native separators.
    EXPECT_EQ(r.Protocolo, QStringLiteral("VESK|") + QDir::toNativeSeparators(caminho));
    // A long answer is cut to the buffer, never read beyond it.
    r = m.EnviarVESK(QString(200, QLatin1Char('x')), QStringLiteral("GER"));
    // The protocol buffer reserves one character for the terminating zero, so at most capacity - 1
    // characters come back.
    EXPECT_EQ(r.Protocolo.size(), TOLV_MODULO_CAPACIDADE_PROTOCOLO - 1);
    r = m.EnviarVESK(caminho, QStringLiteral("GES"));
    EXPECT_EQ(r.Status, 8);
    // On a refused send, the protocol stays empty.
    EXPECT_EQ(r.Protocolo, QString());

    EXPECT_EQ(m.ReceberVESK(), kStatusOk);
    // Without an argument the system sent is the one the test module accepts; any other gets its
    // refusal status 11.
    EXPECT_EQ(m.ReceberVESK(QStringLiteral("OUTRO")), 11);

    QStringList lista;
    EXPECT_EQ(m.ConsultarVESK(lista, QStringLiteral("GRP")), kStatusOk);
    // The module's block of three zero-terminated texts becomes three list entries.
    EXPECT_EQ(lista, (QStringList{QStringLiteral("7"), QStringLiteral("RETORNO AÇÃO.TXT"), QStringLiteral("13/12/2026")}));
    // The module's refusal comes back as kStatusNadaDisponivel, and the list is emptied.
    EXPECT_EQ(m.ConsultarVESK(lista, QStringLiteral("GRS")), kStatusNadaDisponivel);
    EXPECT_TRUE(lista.isEmpty());

    QByteArray conteudo;
    EXPECT_EQ(m.ObterArqMsgVESK(7, conteudo), kStatusOk);
    EXPECT_EQ(conteudo, QByteArray("00\0\xe7\r\n", 6));  // raw bytes, an embedded zero included
    EXPECT_EQ(m.ObterArqMsgVESK(8, conteudo), kStatusNadaDisponivel);
    EXPECT_TRUE(conteudo.isEmpty());

    EXPECT_EQ(m.ExcluirVESK(7), kStatusOk);
    EXPECT_EQ(m.ExcluirVESK(8), kStatusNadaDisponivel);

    // The certificate text returned by the module matches inscription type 1 with this number, so
    // no error text comes back.
    EXPECT_EQ(VerificarCertificado(m, QStringLiteral("FE"), 1, 11222333000181), QString());
    EXPECT_EQ(Pendentes(nativo), 0) << "what the module allocated is given back";
}

TEST(ModuloNativo, MissingFolderLibraryOrFunctionIsAnErrorNeverACrash)
{
    test::TempProgramDir home;
    struct Caso {
        QString pasta;
        const char *diagnostico;  // a part of the text
    };
    // No folder, an empty folder and the library without tolv_modulo_certificado each produce
    // their own diagnostic, and all three still answer every call.
    const Caso casos[] = {
        {QString(), "Caminho"},
        {home.path(QStringLiteral("vazia")), "não carregado"},
        {kIncompleto, "tolv_modulo_certificado"},
    };
    for (const auto &c : casos) {
        ModuloNativo nativo(c.pasta);
        ModuloComunicacao &m = nativo;
        EXPECT_TRUE(m.Diagnostico().contains(QString::fromUtf8(c.diagnostico))) << m.Diagnostico().toStdString();
        EXPECT_EQ(m.EnviarVESK(QStringLiteral("a.TLV"), QStringLiteral("GER")).Status, kStatusEnvioSemModulo);
        // The no-module send status maps, with prefix "FE", to the error code "FE0168".
        EXPECT_EQ(ErroDoEnvio(QStringLiteral("FE"), kStatusEnvioSemModulo).Codigo, QStringLiteral("FE0168"));
        QStringList lista;
        EXPECT_EQ(m.ConsultarVESK(lista, QStringLiteral("GRP")), kStatusSemModulo);
        QString texto;
        EXPECT_EQ(m.ObterInfoCertVESK(texto), kStatusSemModulo);
        EXPECT_EQ(m.ReceberVESK(), kStatusRecepcaoSemModulo);
    }
}

TEST(ModuloNativo, ChosenInVeskIniAndFoundThroughTheRegistry)
{
    test::TempProgramDir home;
    home.writeFile(QStringLiteral("reg.ini"), QStringLiteral("[Ambiente]\nCaminho=%1\n").arg(kCompleto).toUtf8());
    // Registry reads are pointed at this file so the [Ambiente] Caminho entry leads to the
    // complete module.
    Registro::DefinirArquivo(home.path(QStringLiteral("reg.ini")));
    Configuracao cfg;
    AplicarLinhasConfiguracao({QStringLiteral("MODULO_COMUNICACAO=NATIVO")}, cfg);
    const auto m = CriarModuloComunicacao(cfg, home.root());
    // Reset right after creating the module, so no later test reads this temporary registry file.
    Registro::DefinirArquivo(QString());
    ASSERT_NE(dynamic_cast<ModuloNativo *>(m.get()), nullptr);
    EXPECT_EQ(m->Diagnostico(), QString());
    QString texto;
    EXPECT_EQ(m->ObterInfoCertVESK(texto), kStatusOk);
    // The certificate text is passed through from the library as written.
    EXPECT_EQ(texto, QStringLiteral("01112223330001810000000000"));
}

} // namespace
} // namespace tolv::banco
