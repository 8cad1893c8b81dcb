/*
 * Tests two report builders against rows written straight into the database.
 * RelatorioArquivosEnviados lists the files sent under a protocol, and
 * RelatorioOcorrenciaChaveIdentificacao lists the per-employee occurrences of a homologation file.
 * TextoChaveIdentificacaoRel's mask is also tested. The fixtures extend CadastroTest with insert
 * helpers that splice their arguments into SQL text. Each test inserts rows, calls a builder and
 * compares the returned title, headers and row cells, already formatted as text, against exact
 * expected strings.
 */
#include "guides/relatorios_arquivos.h"
#include "registration/cadastro_fixture.h"

#include <gtest/gtest.h>

using namespace tolv;
using namespace tolv::test;

namespace {

// Thirty-two characters; the report prints them as four blocks of eight joined by dots, and the
// filter further down passes the protocol in that dotted form.
const QString kProtocolo = QStringLiteral("ABCDEFGH12345678ABCDEFGH12345678");

// Every helper pastes its values into the SQL with QString::arg, so text arguments must hold no
// single quote.
class RelatoriosArquivosTest : public CadastroTest {
protected:
    // NU_ARQUIVO takes the file kind: these tests use 3 for rescission files, 6 for resend
    // requests and 7 for a balance request. The default send time is the one the expected headers
    // print as 06/03/2018 10:30.
    void protocolo(const QString &codigo, int tipo, const QString &envio = QStringLiteral("2018-03-06 10:30:00"))
    {
        // arg(codigo, envio) fills %1 and %2; each later arg call fills the lowest placeholder
        // still left, here %3.
        exec(QStringLiteral("INSERT INTO SFGTBG13_PROTOCOLO (CO_PROTOCOLO, DT_ENVIO_PROTOCOLO, NU_ARQUIVO) "
                            "VALUES ('%1', '%2', %3)")
                 .arg(codigo, envio)
                 .arg(tipo));
    }
    // Adds one employer to a protocol. The total is pasted unquoted, so it must be a numeric
    // literal with a dot. An empty barcode is stored as '', and the payment date is fixed at
    // 2018-03-06.
    void empresaEnviada(const QString &codigo, int tipo, qint64 inscricao, const QString &nome, const QString &total,
                        const QString &barras = QString(), const QString &envio = QStringLiteral("2018-03-06 10:30:00"))
    {
        exec(QStringLiteral("INSERT INTO SFGTBG15_ENVIO_EMPRESA (CO_PROTOCOLO, DT_ENVIO_PROTOCOLO, NU_TIPO_INSCRICAO_ENVIO, "
                            "NU_INSCRICAO_ENVIO, NO_RAZAO_SOCIAL, VR_TOTAL_RECOLHIDO, CO_BARRAS_ENVIO_EMPRESA, "
                            "DT_RECOLHIMENTO_ENVIO_EMPRESA) VALUES ('%1', '%2', %3, %4, '%5', %6, '%7', '2018-03-06')")
                 .arg(codigo, envio)
                 .arg(tipo)
                 .arg(inscricao)
                 .arg(nome, total, barras));
    }
    // The send time is fixed, so it only pairs with a protocol created with the default envio. The
    // fixed admission date, movement code and movement date reappear in the expected rows as
    // 04/01/2010 and 05/03/2018 - I1.
    void trabalhadorEnviado(const QString &codigo, int tipo, qint64 inscricao, qint64 pis, const QString &nome,
                            const QString &valor, int categoria = 1)
    {
        exec(QStringLiteral("INSERT INTO SFGTBG16_ENVIO_EMPREGADO (CO_PROTOCOLO, DT_ENVIO_PROTOCOLO, NU_TIPO_INSCRICAO_ENVIO, "
                            "NU_INSCRICAO_ENVIO, NU_PIS_ENVIO, NU_CATEGORIA_ENVIO, DT_ADMISSAO_ENVIO, NU_ENVIO_EMPRESA, "
                            "NO_EMPREGADO, VR_TOTAL_RECOLHIDO, CO_MOVIMENTACAO, DT_MOVIMENTACAO) VALUES ('%1', "
                            "'2018-03-06 10:30:00', %2, %3, %4, %5, '2010-01-04', 1, '%6', %7, 'I1', '2018-03-05')")
                 .arg(codigo)
                 .arg(tipo)
                 .arg(inscricao)
                 .arg(pis)
                 .arg(categoria)
                 .arg(nome, valor));
    }
};

// One rescission protocol with two employers must yield one group per employer. The protocol of
// kind 7 must add nothing.
TEST_F(RelatoriosArquivosTest, RescissionFilesGroupByProtocolAndEmployer)
{
    protocolo(kProtocolo, 3);
    empresaEnviada(kProtocolo, 1, kCnpj, QStringLiteral("ACME COMERCIO LTDA"), QStringLiteral("1234.56"));
    trabalhadorEnviado(kProtocolo, 1, kCnpj, kPis, QStringLiteral("JOAO DA SILVA"), QStringLiteral("1000.00"));
    trabalhadorEnviado(kProtocolo, 1, kCnpj, kPis2, QStringLiteral("ANA LIMA"), QStringLiteral("234.56"), 6);
    empresaEnviada(kProtocolo, 2, kCei, QStringLiteral("BETA OBRAS"), QStringLiteral("10.00"));
    trabalhadorEnviado(kProtocolo, 2, kCei, kPis3, QStringLiteral("PEDRO ALVES"), QStringLiteral("10.00"));
    protocolo(QStringLiteral("OUTRO"), 7);  // a balance request: not a rescission file

    // With no filter argument, every rescission protocol in the database is listed.
    const auto c = RelatorioArquivosEnviados(*db, ArquivoEnviado::Rescisorio);
    ASSERT_TRUE(c);
    ASSERT_EQ(c->Grupos.size(), 2);
    // The header formats the amount in Brazilian style, so 1234.56 becomes 1.234,56, and masks the
    // type 1 inscription as a CNPJ.
    EXPECT_EQ(c->Grupos[0].Cabecalho,
              (QStringList{QStringLiteral("DATA ENVIO: 06/03/2018 10:30"),
                           QStringLiteral("PROTOCOLO: ABCDEFGH.12345678.ABCDEFGH.12345678"),
                           QStringLiteral("EMPRESA: 11.222.333/0001-81 - ACME COMERCIO LTDA"),
                           QStringLiteral("TOTAL RECOLHIDO: 1.234,56")}));
    // ANA LIMA was inserted after JOAO DA SILVA but is expected as the first row. Her category 6
    // prints as two digits, her PIS is masked and her value uses a decimal comma.
    ASSERT_EQ(c->Grupos[0].Linhas.size(), 2);
    EXPECT_EQ(c->Grupos[0].Linhas[0], (QStringList{QStringLiteral("ANA LIMA"), QStringLiteral("170.12345.67-3"),
                                                    QStringLiteral("04/01/2010"), QStringLiteral("06"),
                                                    QStringLiteral("05/03/2018 - I1"), QStringLiteral("234,56")}));
    // The type 2 inscription prints as plain digits with no mask.
    EXPECT_EQ(c->Grupos[1].Cabecalho.value(2), QStringLiteral("EMPRESA: 112223330008 - BETA OBRAS"));

    // one protocol and one employer
    const auto so = RelatorioArquivosEnviados(*db, ArquivoEnviado::Rescisorio,
                                              {QStringLiteral("ABCDEFGH.12345678.ABCDEFGH.12345678"), {kCei}});
    // The filter holds the dotted protocol and a list of inscriptions; only the CEI employer's
    // group is left, and its single worker is the first row.
    ASSERT_TRUE(so);
    ASSERT_EQ(so->Grupos.size(), 1);
    EXPECT_EQ(so->Grupos[0].Linhas[0].value(0), QStringLiteral("PEDRO ALVES"));
    // A protocol that matches nothing still returns a report, which is empty rather than null.
    EXPECT_TRUE(RelatorioArquivosEnviados(*db, ArquivoEnviado::Rescisorio, {QStringLiteral("NADA"), {}})->Vazio());
}

TEST_F(RelatoriosArquivosTest, RequestListingsHaveTheirOwnNothingToPrintText)
{
    // The fixture starts with no protocols, so both request listings are empty.
    for (ArquivoEnviado tipo : {ArquivoEnviado::SolicitaSaldo, ArquivoEnviado::SolicitaReenvio}) {
        const auto c = RelatorioArquivosEnviados(*db, tipo);
        ASSERT_TRUE(c);
        EXPECT_TRUE(c->Vazio());
        EXPECT_EQ(c->TextoSemDados, QStringLiteral("Não há dados para gerar o relatório"));
    }
    const auto r = RelatorioArquivosEnviados(*db, ArquivoEnviado::Rescisorio);
    EXPECT_TRUE(r->Vazio());
    EXPECT_TRUE(r->TextoSemDados.isEmpty());  // the catalog's 0086
}

// A resend request groups by responsible, and each employer appears as one row with its split
// barcode.
TEST_F(RelatoriosArquivosTest, ResendRequestListsEachEmployerGuideOnce)
{
    // The responsible's name in the expected header comes only from this registry row, not from
    // the sent-employer table.
    empregador(1, kCnpj2, QStringLiteral("R"), 515, QStringLiteral("CONTABIL EXEMPLO LTDA"));
    protocolo(kProtocolo, 6);
    // Forty-eight digits; the expected row prints them as four blocks of eleven, each followed by
    // its single digit and separated by spaces.
    const QString linha = QStringLiteral("000000000011222222222223444444444445666666666667");
    empresaEnviada(kProtocolo, 1, kCnpj, QStringLiteral("ACME"), QStringLiteral("0"), linha);
    const auto c = RelatorioArquivosEnviados(*db, ArquivoEnviado::SolicitaReenvio);
    ASSERT_TRUE(c);
    // The header holds the responsible, the inscription type by name and the send time.
    ASSERT_EQ(c->Grupos.size(), 1);
    EXPECT_EQ(c->Grupos[0].Cabecalho,
              (QStringList{QStringLiteral("RESPONSÁVEL: 33.444.555/0001-81 - CONTABIL EXEMPLO LTDA"),
                           QStringLiteral("TIPO INSCRIÇÃO: CNPJ"), QStringLiteral("DATA ENVIO: 06/03/2018 10:30")}));
    ASSERT_EQ(c->Grupos[0].Linhas.size(), 1);
    // The row's date is the payment date fixed by empresaEnviada (2018-03-06), not the send time.
    EXPECT_EQ(c->Grupos[0].Linhas[0], (QStringList{QStringLiteral("11.222.333/0001-81"),
                                                    QStringLiteral("00000000001 1 22222222222 3 44444444444 5 66666666666 7"),
                                                    QStringLiteral("06/03/2018")}));
}

TEST(TextosArquivosTest, IdentificationKeyMaskDependsOnItsLength)
{
    // The mask depends on length: 22 characters give groups of 1-11-8-2 and 23 give 2-11-8-2. The
    // third call shows that a trailing space is dropped before the length is taken.
    EXPECT_EQ(TextoChaveIdentificacaoRel(QStringLiteral("1234567890123456789012")), QStringLiteral("1-23456789012-34567890-12"));
    EXPECT_EQ(TextoChaveIdentificacaoRel(QStringLiteral("12345678901234567890123")),
              QStringLiteral("12-34567890123-45678901-23"));
    EXPECT_EQ(TextoChaveIdentificacaoRel(QStringLiteral("1234567890123456789012 ")), QStringLiteral("1-23456789012-34567890-12"));
}

class OcorrenciaChaveTest : public CadastroTest {
protected:
    void arquivo(const QString &estado)
    {
        // The estado argument sets IC_ESTADO_HMLGO: the tests use 1 for the accepted title and 2
        // for the rejected one. The message is split in the header before MOTIVO:, giving two
        // lines.
        exec(QStringLiteral("INSERT INTO SFGTBG19_RESPONSAVEL_HMLGO (NU_IDENTIFICADOR_ARQUIVO, NU_TIPO_INSCRICAO_RESPONSA, "
                            "NU_INSCRICAO_RESPONSAVEL, NO_RAZAO_SOCIAL, IC_ESTADO_HMLGO, DE_MENSAGEM) VALUES ('A1', 2, %1, "
                            "'CONTABIL', '%2', 'ARQUIVO REJEITADO MOTIVO: SEM PROCURACAO')")
                 .arg(kCei)
                 .arg(estado));
        exec(QStringLiteral("INSERT INTO SFGTBG20_EMPRESA_HMLGO (NU_IDENTIFICADOR_ARQUIVO, NU_LINHA_ARQUIVO_EMPRESA, "
                            "NU_TIPO_INSCRICAO_EMPRESA, NU_INSCRICAO_EMPRESA, NO_RAZAO_SOCIAL) VALUES ('A1', 2, 1, %1, 'ACME')")
                 .arg(kCnpj));
        // Each row holds an employee line number, PIS, identification key and message code. The
        // last row has neither key nor code, and the accepted report leaves it out.
        const char *const linhas[][4] = {{"3", "12034567899", "1234567890123456789012", "0001"},
                                          {"4", "17012345673", "12345678901234567890123", "0002"},
                                          {"5", "20012345673", "", ""}};
        // All three employees share the admission date, the movement (I1 on 2018-03-05) and the
        // guide validity of 2018-03-10.
        for (const auto &l : linhas)
            exec(QStringLiteral("INSERT INTO SFGTBG21_EMPREGADO_HMLGO (NU_IDENTIFICADOR_ARQUIVO, NU_LINHA_ARQUIVO_EMPRESA, "
                                "NU_LINHA_ARQUIVO_EMPREGADO, NU_PIS, DT_ADMISSAO, NU_CATEGORIA, NO_EMPREGADO, "
                                "CO_HOMOLOGACAO_ORBEL, CO_MENSAGEM, DE_MENSAGEM, CO_MOVIMENTACAO, DT_MOVIMENTACAO, "
                                "DT_VALIDADE_GUIA) VALUES ('A1', 2, %1, %2, '2010-01-04', 1, 'X', '%3', '%4', 'TEXTO', "
                                "'I1', '2018-03-05', '2018-03-10')")
                     .arg(QLatin1String(l[0]), QLatin1String(l[1]), QLatin1String(l[2]), QLatin1String(l[3])));
    }
};

TEST_F(OcorrenciaChaveTest, AcceptedFileShowsKeysAndDates)
{
    arquivo(QStringLiteral("1"));
    // The filter is {file id, company lines, employee lines}, and empty lists select everything.
    const auto c = RelatorioOcorrenciaChaveIdentificacao(*db, {QStringLiteral("A1"), {}, {}});
    ASSERT_TRUE(c);
    EXPECT_EQ(c->Titulo, QStringLiteral("RELATÓRIO DE MOVIMENTAÇÕES ACATADAS"));
    EXPECT_EQ(c->Cabecalho, (QStringList{QStringLiteral("RESPONSÁVEL: 112223330008 - CONTABIL"),
                                          QStringLiteral("ARQUIVO REJEITADO"), QStringLiteral("MOTIVO: SEM PROCURACAO")}));
    // The accepted report has no error-code column, so its first heading is empty.
    EXPECT_TRUE(c->Colunas.value(0).isEmpty());
    ASSERT_EQ(c->Grupos.size(), 1);
    ASSERT_EQ(c->Grupos[0].Linhas.size(), 2);  // the line without a message does not print
    // The cells are the message, the masked 22-character key, the guide validity, the movement,
    // the admission, the two-digit category and the masked PIS.
    EXPECT_EQ(c->Grupos[0].Linhas[0],
              (QStringList{QStringLiteral("TEXTO"), QStringLiteral("1-23456789012-34567890-12"), QStringLiteral("10/03/2018"),
                           QStringLiteral("05/03/2018 - I1"), QStringLiteral("04/01/2010"), QStringLiteral("01"),
                           QStringLiteral("120.34567.89-9")}));
    EXPECT_EQ(c->Grupos[0].Linhas[1].value(1), QStringLiteral("12-34567890123-45678901-23"));

    const auto um = RelatorioOcorrenciaChaveIdentificacao(*db, {QStringLiteral("A1"), {2}, {4}});
    ASSERT_TRUE(um);
    ASSERT_EQ(um->QuantidadeLinhas(), 1);
}

TEST_F(OcorrenciaChaveTest, RejectedFileShowsCodeAndMessage)
{
    arquivo(QStringLiteral("2"));
    const auto c = RelatorioOcorrenciaChaveIdentificacao(*db, {QStringLiteral("A1"), {2}, {}});
    ASSERT_TRUE(c);
    EXPECT_EQ(c->Titulo, QStringLiteral("RELATÓRIO DE MOVIMENTAÇÕES REJEITADAS"));
    EXPECT_EQ(c->Colunas.value(0), QStringLiteral("CÓDIGO/MENSAGEM DE ERRO:"));
    // A rejected row joins the code and the message as "0001 / TEXTO" and leaves the key and
    // validity cells blank.
    EXPECT_EQ(c->Grupos[0].Linhas[0].mid(0, 3), (QStringList{QStringLiteral("0001 / TEXTO"), QString(), QString()}));
    // An unknown file id yields an empty report rather than null.
    EXPECT_TRUE(RelatorioOcorrenciaChaveIdentificacao(*db, {QStringLiteral("NADA"), {}, {}})->Vazio());
}

} // namespace
