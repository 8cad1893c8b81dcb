/*
 * Tests the offline module and the helpers it relies on. TextoCertificado builds the certificate
 * text from an inscription, the send and listing calls answer fixed values, and the certificate
 * comes from a callback that ResponsavelCadastrado can feed from the registration database.
 * Without a database connection, that lookup gives nothing and the module answers an error status.
 */
#include "transmission/bankmodule/gerador_retorno.h"
#include "transmission/bankmodule/modulo_offline.h"

#include "registration/cadastro_fixture.h"

#include <gtest/gtest.h>

namespace tolv::banco {
namespace {

TEST(TextoCertificado, BuiltFromTheInscriptionOrEmpty)
{
    struct Caso {
        InscricaoCertificado inscricao;
        const char *esperado;
    };
    // Type 1 is written as "01" plus 14 digits, and type 2 as "02" plus "00" plus 12 digits; both
    // end in ten zeros, 2 + 14 + 10 = 26 characters. Numbers that overflow their width and unknown
    // types give an empty text.
    const Caso casos[] = {
        {{1, 11222333000181}, "01112223330001810000000000"},
        {{1, 191}, "01000000000001910000000000"},       // zero-filled to 14 digits
        {{2, 112223330008}, "02001122233300080000000000"},  // "00" before the 12-digit CEI
        {{1, 123456789012345}, ""},                      // does not fit 14 digits
        {{2, 1234567890123}, ""},                        // does not fit 12 digits
        {{3, 1}, ""},
        {{0, 0}, ""},
    };
    for (const auto &c : casos) {
        const QString texto = TextoCertificado(c.inscricao);
        EXPECT_EQ(texto, QLatin1String(c.esperado)) << c.inscricao.Tipo << " " << c.inscricao.Numero;
        if (!texto.isEmpty()) {
            EXPECT_EQ(texto.size(), kTamanhoCertificado);
        }
    }
}

TEST(ModuloOffline, SendSucceedsWithTheClockAndTheFixedProtocolPrefix)
{
    // A fixed clock including milliseconds, so the protocol built from it is fully known.
    const QDateTime agora(QDate(2026, 12, 13), QTime(4, 5, 6, 78));
    ModuloOffline offline([] { return std::nullopt; }, [&] { return agora; });
    ModuloComunicacao &modulo = offline;
    EXPECT_TRUE(modulo.Offline());
    // The path does not exist and the send still succeeds.
    const RespostaEnvio r = modulo.EnviarVESK(QStringLiteral("/nao/existe.TLV"), QStringLiteral("GER"));
    EXPECT_EQ(r.Status, kStatusOk);
    EXPECT_EQ(r.DataHora, QStringLiteral("13/12/2026 04:05:06"));
    // The protocol is "123456" followed by the time as yyyyMMddhhmmsszzz: 2026-12-13 04:05:06.078
    // gives "20261213040506078".
    EXPECT_EQ(r.Protocolo, QStringLiteral("12345620261213040506078"));
}

TEST(ModuloOffline, ListingsShowTheFixedTestEntryOfTheKind)
{
    ModuloOffline offline([] { return std::nullopt; });
    ModuloComunicacao &modulo = offline;
    struct Caso {
        const char *tipo;
        QStringList esperado;
        int status;
    };
    // The list starts filled with "lixo" so each case shows it is replaced; an unknown kind
    // empties it and answers kStatusNadaDisponivel.
    const Caso casos[] = {
        {"GRS", {QStringLiteral("não"), QStringLiteral("Teste_Saldo.txt"), QStringLiteral("02/02/2004")}, kStatusOk},
        {"GRR", {QStringLiteral("nao"), QStringLiteral("OCORRENCIA_CHAVE_IDENTIFICACAO.txt"), QStringLiteral("02/02/2004")},
         kStatusOk},
        {"GRP", {QStringLiteral("nao"), QStringLiteral("VESK20040604100403.tlv"), QStringLiteral("02/02/2004")}, kStatusOk},
        {"XYZ", {}, kStatusNadaDisponivel},
    };
    for (const auto &c : casos) {
        QStringList lista{QStringLiteral("lixo")};
        EXPECT_EQ(modulo.ConsultarVESK(lista, QLatin1String(c.tipo)), c.status) << c.tipo;
        EXPECT_EQ(lista, c.esperado) << c.tipo;
    }
}

TEST(ModuloOffline, CertificateIsTheResponsiblePartysOrAnError)
{
    QString texto = QStringLiteral("antigo");
    // The certificate text is built from whatever inscription the callback returns.
    EXPECT_EQ(ModuloOffline([] { return InscricaoCertificado{2, 112223330008}; }).ObterInfoCertVESK(texto), kStatusOk);
    EXPECT_EQ(texto, QStringLiteral("02001122233300080000000000"));

    // Without a responsible party, the call fails and clears the previous text.
    EXPECT_NE(ModuloOffline([] { return std::nullopt; }).ObterInfoCertVESK(texto), kStatusOk);
    EXPECT_EQ(texto, QString());
}

class ResponsavelCadastradoTest : public test::CadastroTest {};

// A module built before any connection exists (a front end that creates it
// early) answers an error status instead of crashing.
TEST(ResponsavelSemConexao, AnswersAnErrorStatus)
{
    // No database instance exists, so the default lookup must return nothing instead of touching a
    // connection.
    ASSERT_EQ(TDBUtils::Instancia(), nullptr);
    EXPECT_EQ(ResponsavelCadastrado(), std::nullopt);
    QString texto;
    EXPECT_NE(ModuloOffline().ObterInfoCertVESK(texto), kStatusOk);
}

TEST_F(ResponsavelCadastradoTest, ReadFromTheRegisteredResponsibleParty)
{
    // An empty database has no responsible party.
    EXPECT_EQ(ResponsavelCadastrado(db.get()), std::nullopt);
    empregador(1, test::kCnpj);  // an employer only is no responsible party
    EXPECT_EQ(ResponsavelCadastrado(db.get()), std::nullopt);
    // The employer registered with the extra argument "A" is the one returned as the responsible
    // party.
    empregador(2, test::kCei, QStringLiteral("A"));
    const auto r = ResponsavelCadastrado(db.get());
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(*r, (InscricaoCertificado{2, test::kCei}));

    QString texto;
    EXPECT_EQ(ModuloOffline([&] { return ResponsavelCadastrado(db.get()); }).ObterInfoCertVESK(texto), kStatusOk);
    EXPECT_EQ(texto, QStringLiteral("02001122233300080000000000"));
}

TEST_F(ResponsavelCadastradoTest, RegisteredWorkerNameForTheBalanceFile)
{
    empregador(1, test::kCnpj);
    trabalhador(test::kPis, QStringLiteral("MARIA DAS DORES"));
    vinculo(1, test::kCnpj, test::kPis);  // a requested balance is always a link's
    // Returns a lookup by PIS; an unregistered PIS gives an empty name.
    const auto nome = NomeTrabalhadorCadastrado(db.get());
    EXPECT_EQ(nome(test::kPis), QStringLiteral("MARIA DAS DORES"));
    EXPECT_EQ(nome(test::kPis2), QString());
}

} // namespace
} // namespace tolv::banco
