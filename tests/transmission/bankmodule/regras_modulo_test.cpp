/*
 * Checks the bank module's rules through table-driven cases: how a certificate text splits into
 * kind and inscription, when a certificate is refused and with which code, how a send status
 * becomes a prefixed error code, the ten-digit control value taken from a moment, and where the
 * module's scratch folder is found. Only the temporary-folder test touches disk and global state.
 * It rewrites a registry file through Registro::DefinirArquivo before each call and clears it at
 * the end, so the order of its steps matters.
 */
#include "transmission/bankmodule/banco_simulado.h"
#include "transmission/bankmodule/regras_modulo.h"

#include "core/registro.h"
#include "support/test_support.h"
#include "transmission/bankmodule/formato_protocolo.h"

#include <QDir>
#include <gtest/gtest.h>

namespace tolv::banco {
namespace {

TEST(DecodificarCertificado, KindAndInscriptionFromTheirPositions)
{
    struct Caso {
        const char *texto;
        int tipo;
        qint64 inscricao;
        const char *textoGuardado;
    };
    // The kind comes from the first two characters, and the first 16 characters must all be
    // digits. Kind 01 reads 14 digits from position 3 (11222333000181), and kind 02 reads 12
    // digits from position 5. Any other kind keeps the text with kind 0. A short or non-digit text
    // gives kind 0 and an empty stored text.
    const Caso casos[] = {
        {"01112223330001810000000000", 1, 11222333000181, "01112223330001810000000000"},
        {"02001122233300080000000000", 2, 112223330008, "02001122233300080000000000"},
        {"0211112223330008", 2, 112223330008, "0211112223330008"},  // positions 3-4 are not read
        {"0111222333000181", 1, 11222333000181, "0111222333000181"},  // nothing beyond is needed
        {"03112223330001810000000000", 0, 0, "03112223330001810000000000"},  // neither kind: no error
        {"011122233300018", 0, 0, ""},                                        // too short
        {"0111222333X00181", 0, 0, ""},                                       // not digits
        {"02001122 33300080000000000", 0, 0, ""},
        {"XX", 0, 0, ""},
        {"", 0, 0, ""},
    };
    for (const auto &c : casos) {
        const TRetInfoCert info = DecodificarCertificado(0, QLatin1String(c.texto));
        EXPECT_EQ(info.Tipo, c.tipo) << c.texto;
        EXPECT_EQ(info.Inscricao, c.inscricao) << c.texto;
        EXPECT_EQ(info.Texto, QLatin1String(c.textoGuardado)) << c.texto;
    }
}

TEST(VerificarCertificado, AllowsOnlyTheSameKeyWithAGoodStatus)
{
    struct Caso {
        int resultado;
        const char *texto;
        int tipo;
        qint64 inscricao;
        const char *codigo;
    };
    // An empty code means accepted. A nonzero module result gives the prefix plus 0261 whatever
    // the text, so an empty text with result -1 still gets 0261. Otherwise any mismatch of kind or
    // inscription, including an undecodable text, gives the prefix plus 0380.
    const Caso casos[] = {
        {0, "01112223330001810000000000", 1, 11222333000181, ""},
        {0, "02001122233300080000000000", 2, 112223330008, ""},
        {1, "01112223330001810000000000", 1, 11222333000181, "FE0261"},  // status first
        {-1, "", 1, 11222333000181, "FE0261"},
        {0, "01334445550001810000000000", 1, 11222333000181, "FE0380"},  // another CNPJ
        {0, "02001122233300080000000000", 1, 112223330008, "FE0380"},    // same digits, other kind
        {0, "garbage", 1, 11222333000181, "FE0380"},
    };
    for (const auto &c : casos) {
        const TRetInfoCert info = DecodificarCertificado(c.resultado, QLatin1String(c.texto));
        EXPECT_EQ(VerificarCertificado(info, QStringLiteral("FE"), c.tipo, c.inscricao), QLatin1String(c.codigo))
            << c.resultado << " " << c.texto;
    }
}

TEST(ErroDoEnvio, StatusesBecomeCodesAndTenEndsTheOperation)
{
    struct Caso {
        int status;
        const char *codigo;
        bool encerra;
    };
    // Statuses 1 to 17 map to the prefix plus 156 + status, so 9 gives AE0165 and 17 gives AE0173.
    // Status 18 gives 0250 without the prefix, and 0, 19, negatives and larger values give no
    // code. Only 10 sets EncerraOperacao.
    const Caso casos[] = {
        {0, "", false},     {1, "AE0157", false}, {9, "AE0165", false}, {10, "AE0166", true},
        {11, "AE0167", false}, {17, "AE0173", false}, {18, "0250", false}, {19, "", false},
        {-1, "", false},    {999, "", false},
    };
    for (const auto &c : casos) {
        const ErroEnvio e = ErroDoEnvio(QStringLiteral("AE"), c.status);
        EXPECT_EQ(e.Codigo, QLatin1String(c.codigo)) << c.status;
        EXPECT_EQ(e.EncerraOperacao, c.encerra) << c.status;
    }
}

TEST(ValorArquivoControle, FromDayMonthYearHourAndMinute)
{
    struct Caso {
        QDateTime momento;
        const char *valor;
    };
    // A and B are added and zero-padded to ten places: 19683 + 26796881 = 26816564, shown as
    // 0026816564. The 2099 cases reach 3488893789, above the signed 32-bit maximum.
    const Caso casos[] = {
        // A = 2*0*8 + 9^2*1^3*3^5 = 19683, B = 6 + 5^2*7^3*5^5 = 26796881
        {QDateTime(QDate(2013, 8, 29), QTime(17, 56, 59)), "0026816564"},
        {QDateTime(QDate(2013, 8, 29), QTime(17, 56, 0)), "0026816564"},  // seconds do not count
        {QDateTime(QDate(2000, 1, 1), QTime(0, 0)), "0000000000"},      // zero digits raise to 0
        // A = 2*1*2 + 9^2*9^3*9^5, B = 9 + 5^2*3^3*5^5 (the first hour digit is not used)
        {QDateTime(QDate(2099, 12, 29), QTime(23, 59)), "3488893789"},
        {QDateTime(QDate(2099, 12, 29), QTime(13, 59)), "3488893789"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(ValorArquivoControle(c.momento), QLatin1String(c.valor)) << c.momento.toString().toStdString();
}

TEST(DiretorioTemporarioVelnora, RegistryPathPlusScratchFolderOrCode0227)
{
    test::TempProgramDir home;
    const auto registro = [&](const QString &caminho) {
        home.writeFile(QStringLiteral("reg.ini"), QStringLiteral("[Ambiente]\nCaminho=%1\n").arg(caminho).toUtf8());
        Registro::DefinirArquivo(home.path(QStringLiteral("reg.ini")));
    };
    // A plain file for the registry to point at, so no folder can be created under it.
    home.writeFile(QStringLiteral("arquivo"), "not a folder");

    // With no path in the registry and no module to ask, the result is the prefixed code 0227 and
    // no path.
    registro(QString());
    PastaModulo p = DiretorioTemporarioVelnora(QStringLiteral("AE"));
    EXPECT_EQ(p.Caminho, QString());
    EXPECT_EQ(p.Codigo, QStringLiteral("AE0227"));

    registro(home.path(QStringLiteral("arquivo")));  // cannot hold a folder
    p = DiretorioTemporarioVelnora(QStringLiteral("FE"));
    EXPECT_EQ(p.Caminho, QString());
    EXPECT_EQ(p.Codigo, QStringLiteral("FE0227"));

    // Without a registry folder the simulated bank offers its own.
    BancoSimulado banco(home.path(QStringLiteral("BANCO")), [] { return std::nullopt; });
    registro(QString());
    p = DiretorioTemporarioVelnora(QStringLiteral("AE"), &banco);
    EXPECT_EQ(p.Codigo, QString());
    EXPECT_EQ(p.Caminho, home.path(QStringLiteral("BANCO/TEMP")));
    EXPECT_TRUE(QDir(p.Caminho).exists());

    // This registry path does not exist yet; VESK/TEMP is created under it, and the module is
    // ignored either way.
    registro(home.path(QStringLiteral("ktz")));
    for (const ModuloComunicacao *m : {static_cast<const ModuloComunicacao *>(nullptr),
                                       static_cast<const ModuloComunicacao *>(&banco)}) {
        p = DiretorioTemporarioVelnora(QStringLiteral("FE"), m);  // the registry comes first
        EXPECT_EQ(p.Codigo, QString());
        EXPECT_EQ(p.Caminho, home.path(QStringLiteral("ktz/VESK/TEMP")));
        EXPECT_TRUE(QDir(p.Caminho).exists());
    }
    registro(home.path(QStringLiteral("arquivo")));  // named but unusable: no fallback
    EXPECT_EQ(DiretorioTemporarioVelnora(QStringLiteral("FE"), &banco).Codigo, QStringLiteral("FE0227"));
    // Clears the registry file so later tests do not read this temporary one.
    Registro::DefinirArquivo(QString());
}

} // namespace
} // namespace tolv::banco
