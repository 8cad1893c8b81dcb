/*
 * Exercises the registration report builders against a database seeded through the CadastroTest
 * helpers or through raw SQL, then inspects the ConteudoRelatorio each builder returns. A report
 * carries page header lines, layout flags and a list of groups, and each group has its own header
 * lines and rows of already formatted cells. The Coluna and Cabecalhos helpers flatten the groups
 * in order, so that sorting and grouping across several groups can be compared as one list.
 * Several tests finish by calling apagarTudo and checking that the same builder then gives an
 * empty report rather than a failed one.
 */
#include "registration/relatorios_cadastro.h"
#include "cadastro_fixture.h"

#include "core/inconsistencia.h"

#include <gtest/gtest.h>

using namespace tolv;
using namespace tolv::test;

namespace {

// Adds two flatteners over the report groups to the shared registration fixture.
class RelatoriosCadastroTest : public CadastroTest {
protected:
    // Walks the groups in order and each group's rows in order, taking cell coluna from every row.
    // QStringList::value gives an empty string for a row that is too short, so a missing cell
    // reads as empty instead of going out of range.
    static QStringList Coluna(const ConteudoRelatorio &c, int coluna)
    {
        QStringList out;
        for (const GrupoRelatorio &g : c.Grupos)
            for (const QStringList &l : g.Linhas)
                out << l.value(coluna);
        return out;
    }
    // Takes only the first header line of each group. A group without header lines yields an empty
    // string, so a blank entry still marks where that group sits.
    static QStringList Cabecalhos(const ConteudoRelatorio &c)
    {
        QStringList out;
        for (const GrupoRelatorio &g : c.Grupos)
            out << g.Cabecalho.value(0);
        return out;
    }
};

TEST_F(RelatoriosCadastroTest, EmployerListingNamesTheResponsiblePartyAndEveryEmployer)
{
    empregador(1, kCnpj2, QStringLiteral("R"), 515, QStringLiteral("CONTABIL EXEMPLO LTDA"));
    empregador(1, kCnpj, QStringLiteral("E"), 515, QStringLiteral("ACME"));
    empregador(2, kCei, QStringLiteral("E"), 515, QStringLiteral("BETA"));
    // A seven-digit postal code must be left-padded to eight digits before masking: 1310100
    // becomes 01310100, then "01.310-100", which column 6 of the CEI row checks.
    exec(QStringLiteral("UPDATE SFGTBG02_EMPRESA SET NU_CEP = 1310100 WHERE NU_INSCRICAO = %1").arg(kCei));
    const auto c = RelatorioEmpresas(*db);
    ASSERT_TRUE(c);
    // The employer listing is built in landscape layout.
    EXPECT_TRUE(c->Paisagem);
    EXPECT_EQ(c->Cabecalho.value(1), QStringLiteral("RESPONSÁVEL: 33.444.555/0001-81 - CONTABIL EXEMPLO LTDA"));
    EXPECT_EQ(c->Cabecalho.value(3), QStringLiteral("TELEFONE: (0061) 33224455"));
    ASSERT_EQ(c->QuantidadeLinhas(), 2);  // the responsible party alone is no employer
    // Rows sort with "ACME" first, and a type-1 inscription is shown with the CNPJ mask.
    EXPECT_EQ(c->Grupos[0].Linhas[0].mid(0, 2), (QStringList{QStringLiteral("ACME"), QStringLiteral("11.222.333/0001-81")}));
    // a CEI keeps its twelve digits, a postal code its leading zero
    EXPECT_EQ(c->Grupos[0].Linhas[1].value(1), QStringLiteral("112223330008"));
    EXPECT_EQ(c->Grupos[0].Linhas[1].value(6), QStringLiteral("01.310-100"));
    // After everything is deleted the builder still returns a report, and that report is empty.
    apagarTudo();
    EXPECT_TRUE(RelatorioEmpresas(*db)->Vazio());
}

TEST_F(RelatoriosCadastroTest, WorkerListingKeepsOnlyTheChosenEmployersInTheQuery)
{
    // the same inscription number as CNPJ and as CEI must not be confused
    empregador(1, kCnpj, QStringLiteral("E"), 515, QStringLiteral("ACME"));
    // Same number as the first employer but inscription type 2, so it is a separate employer. Its
    // group header below prints the bare digits without the CNPJ mask.
    empregador(2, kCnpj, QStringLiteral("E"), 515, QStringLiteral("ACME OBRAS"));
    empregador(1, kCnpj2, QStringLiteral("E"), 515, QStringLiteral("ZETA"));
    trabalhador(kPis, QStringLiteral("JOAO"));
    trabalhador(kPis2, QStringLiteral("ANA"));
    trabalhador(kPis3, QStringLiteral("DIRETOR"));
    vinculo(1, kCnpj, kPis);
    vinculo(1, kCnpj, kPis2);
    // The fifth argument puts this link in category 5, whose row has an empty work card cell.
    vinculo(2, kCnpj, kPis3, 5);
    // kPis is also linked to kCnpj2, but that employer is not selected, so the worker appears only
    // once in the first group.
    vinculo(1, kCnpj2, kPis);

    // Two employers are chosen and ordered by name. The pairs are {type, inscription}, so the type
    // keeps the two kCnpj employers apart.
    const auto c = RelatorioTrabalhadores(*db, {{1, kCnpj}, {2, kCnpj}}, OrdemRelTrabalhadores::Nome);
    ASSERT_TRUE(c);
    // Each employer group starts a new page.
    EXPECT_TRUE(c->NovaPaginaPorGrupo);
    EXPECT_EQ(Cabecalhos(*c), (QStringList{QStringLiteral("EMPRESA: 11.222.333/0001-81 - ACME"),
                                           QStringLiteral("EMPRESA: 11222333000181 - ACME OBRAS")}));
    // Within the first group, name order puts "ANA" before "JOAO". The type-2 employer's only
    // worker follows in the second group.
    EXPECT_EQ(Coluna(*c, 0), (QStringList{QStringLiteral("ANA"), QStringLiteral("JOAO"), QStringLiteral("DIRETOR")}));
    // The full row layout: name, masked PIS, two-digit category, admission, work card as
    // number/series, option date, birth date, an empty cell, movement date with code, and a last
    // column. Values not passed to the helpers come from their defaults.
    EXPECT_EQ(c->Grupos[0].Linhas[1],
              (QStringList{QStringLiteral("JOAO"), QStringLiteral("120.34567.89-9"), QStringLiteral("01"),
                           QStringLiteral("04/01/2010"), QStringLiteral("1234567/00012"), QStringLiteral("04/01/2010"),
                           QStringLiteral("15/06/1985"), QString(), QStringLiteral("05/03/2018 - I1"), QStringLiteral("1")}));
    EXPECT_TRUE(c->Grupos[1].Linhas[0].value(4).isEmpty());  // category 5: no work card

    // PIS order reverses the name order, because the kPis link sorts before the kPis2 link.
    const auto pis = RelatorioTrabalhadores(*db, {{1, kCnpj}}, OrdemRelTrabalhadores::Pis);
    EXPECT_EQ(Coluna(*pis, 0), (QStringList{QStringLiteral("JOAO"), QStringLiteral("ANA")}));
    // An empty selection lists every employer, including the unselected kCnpj2, giving three
    // groups.
    EXPECT_EQ(RelatorioTrabalhadores(*db, {}, OrdemRelTrabalhadores::Nome)->Grupos.size(), 3);
}

TEST_F(RelatoriosCadastroTest, ConfirmedRegistrationChangesGroupByEmployer)
{
    cenarioBasico();
    // A confirmed change ('S') that carries the employer code 777 used as the group key.
    exec(QStringLiteral("INSERT INTO SFGTBG05_ALTERACAO_CADASTRAL (NU_TIPO_INSO_EMPRA, NU_INSCRICAO, NU_PIS, NU_CATEGORIA, "
                        "DT_ADMISSAO_VINCULO, NU_TIPO_ALTERACAO, DE_CONTEUDO_ANTERIOR, IC_CONFIRMACAO, "
                        "NU_EMPRESA_ORBEL_ALT_CADASTRAL, NU_EMPREGADO_ORBEL_ALT_CDSTL) VALUES "
                        "(1, %1, %2, 1, '2010-01-04', 406, 'JOAO DA SYLVA', 'S', 777, 123)")
             .arg(kCnpj)
             .arg(kPis));
    // An unconfirmed change ('N') with no employer code. The assertions below expect it to be left
    // out, leaving one group with one row.
    exec(QStringLiteral("INSERT INTO SFGTBG05_ALTERACAO_CADASTRAL (NU_TIPO_INSO_EMPRA, NU_INSCRICAO, NU_PIS, NU_CATEGORIA, "
                        "DT_ADMISSAO_VINCULO, NU_TIPO_ALTERACAO, DE_CONTEUDO_ANTERIOR, IC_CONFIRMACAO, "
                        "NU_EMPREGADO_ORBEL_ALT_CDSTL) VALUES (1, %1, %2, 1, '2010-01-04', 406, 'PENDENTE', 'N', 124)")
             .arg(kCnpj)
             .arg(kPis));
    const auto c = RelatorioAlteracaoCadastral(*db);
    ASSERT_TRUE(c);
    ASSERT_EQ(c->Grupos.size(), 1);
    EXPECT_EQ(c->Grupos[0].Cabecalho.value(1), QStringLiteral("CÓDIGO DA EMPRESA NA ORBEL: 777"));
    ASSERT_EQ(c->Grupos[0].Linhas.size(), 1);
    // The row holds the current name, the masked PIS, the employee code padded to eleven digits
    // (123 gives "00000000123"), the previous content as stored, and the current name again.
    EXPECT_EQ(c->Grupos[0].Linhas[0], (QStringList{QStringLiteral("JOAO DA SILVA"), QStringLiteral("120.34567.89-9"),
                                                    QStringLiteral("00000000123"), QStringLiteral("JOAO DA SYLVA"),
                                                    QStringLiteral("JOAO DA SILVA")}));
}

TEST_F(RelatoriosCadastroTest, ClosingInconsistenciesGroupByTheEmployerInscription)
{
    TInconsistencia inc(db.get());
    // Each call records message code "0139" for the same worker under a given employer, with
    // kCnpj2 as responsible party. A failing ASSERT_TRUE here only returns from the lambda, and
    // the test goes on.
    const auto registrar = [&](const char *tipo, const char *inscricao, const char *nome) {
        ASSERT_TRUE(inc.IncluirFechamento(QStringLiteral("0139"), QStringLiteral("1"), QStringLiteral("JOAO"),
                                          QStringLiteral("04012010"), QStringLiteral("1"), QString::number(kPis),
                                          QLatin1String(nome), QLatin1String(inscricao), QLatin1String(tipo),
                                          QStringLiteral("CONTABIL"), QString::number(kCnpj2)));
    };
    // two employers with one name: two groups; a row without employer: a group without a line
    registrar("1", "11222333000181", "IRMAOS SOUZA");
    // The repeat lands in the same group, so that group has two rows.
    registrar("1", "11222333000181", "IRMAOS SOUZA");
    // Same leading digits but type 2: a separate group, whose header shows the unmasked twelve
    // digits.
    registrar("2", "112223330008", "IRMAOS SOUZA");
    // A record without any employer data forms a final group with no header lines.
    registrar("", "", "");
    const auto c = RelatorioInconsistenciaFechamento(*db, DataNula);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->Cabecalho, QStringList{QStringLiteral("RESPONSÁVEL: 33.444.555/0001-81 - CONTABIL")});
    // The closing report leaves out the record and error-line columns.
    EXPECT_FALSE(c->Colunas.contains(QStringLiteral("REGISTRO")));
    EXPECT_FALSE(c->Colunas.contains(QStringLiteral("LINHA DO ERRO")));
    ASSERT_EQ(c->Grupos.size(), 3);
    EXPECT_EQ(c->Grupos[0].Cabecalho, QStringList{QStringLiteral("EMPRESA: 11.222.333/0001-81 - IRMAOS SOUZA")});
    EXPECT_EQ(c->Grupos[0].Linhas.size(), 2);
    EXPECT_EQ(c->Grupos[1].Cabecalho, QStringList{QStringLiteral("EMPRESA: 112223330008 - IRMAOS SOUZA")});
    EXPECT_TRUE(c->Grupos[2].Cabecalho.isEmpty());
    // The second cell starts with the message code followed by " - ", so text can come after it.
    EXPECT_TRUE(c->Grupos[0].Linhas[0].value(1).startsWith(QStringLiteral("0139 - ")));
    apagarTudo();
    EXPECT_TRUE(RelatorioInconsistenciaFechamento(*db, DataNula)->Vazio());
}

TEST_F(RelatoriosCadastroTest, BalanceOccurrencesCompareNamesTheSameWayInQueryAndDetail)
{
    // One scenario: the bank's account row for the single registered link, described by its
    // situation codes, and the occurrence codes expected in column 4.
    struct Caso {
        const char *nomeSaldo;  // the bank's name; the registered one is "JOAO DA SILVA"
        int situacaoPis;
        int situacaoConta;
        int situacaoEmpresa;
        int estadoVinculo;
        QStringList ocorrencias;  // codes printed, in order; empty: no line
    };
    // Traced example: "JOAO SILVA" with PIS situation 1 and account situation 1 differs by name
    // and by account, so it prints 0233 and then 0235. The same row on a link in state 2 or 3
    // prints nothing.
    const Caso casos[] = {
        {"JOAO DA SILVA", 1, 0, 0, 0, {}},
        {"JOAO DA SILVA", 1, 2, 0, 0, {QStringLiteral("0236")}},
        {"JOAO SILVA", 1, 0, 0, 0, {QStringLiteral("0233")}},
        {"joao da silva  ", 1, 0, 0, 0, {}},                        // case and blanks are no difference
        {" Joao da Silva", 2, 0, 0, 0, {QStringLiteral("0234")}},   // ... nor for the equal-name occurrence
        {"JOAO SILVA", 2, 3, 0, 0, {QStringLiteral("0237")}},
        {"JOAO SILVA", 1, 1, 0, 0, {QStringLiteral("0233"), QStringLiteral("0235")}},
        {"JOAO SILVA", 1, 1, 0, 2, {}},                             // closed links are left out
        {"JOAO SILVA", 1, 1, 0, 3, {}},
    };
    for (const Caso &caso : casos) {
        // Each case starts from an empty database, so earlier rows cannot add lines.
        apagarTudo();
        empregador(1, kCnpj, QStringLiteral("E"), 515, QStringLiteral("ACME"));
        trabalhador(kPis, QStringLiteral("JOAO DA SILVA"));
        // The last argument sets the link state. States 2 and 3 are the closed links the table
        // expects to be skipped.
        vinculo(1, kCnpj, kPis, 1, QStringLiteral("2010-01-04"), caso.estadoVinculo);
        exec(QStringLiteral("INSERT INTO SFGTBG10_CONTA_EMPREGADO_FGTS (NU_TIPO_INSO_EMPRA, NU_INSCRICAO, NU_PIS, "
                            "NU_CATEGORIA, DT_ADMISSAO_VINCULO, NO_EMPREGADO, NU_EMPREGADO_ORBEL, "
                            "NU_SITUACAO_CONTA_EMPREGADO, NU_SITUACAO_PIS, NU_SITUACAO_CONTA_EMPRESA, NU_EMPRESA_ORBEL) "
                            "VALUES (1, %1, %2, 1, '2010-01-04', '%3', 55, %4, %5, %6, 99)")
                 .arg(kCnpj)
                 .arg(kPis)
                 .arg(QLatin1String(caso.nomeSaldo))
                 .arg(caso.situacaoConta)
                 .arg(caso.situacaoPis)
                 .arg(caso.situacaoEmpresa));
        const auto c = RelatorioOcorrenciaSaldo(*db);
        ASSERT_TRUE(c);
        QStringList codigos;
        // Only the first four characters of the occurrence cell, the code, are compared, because
        // the description after it is free text.
        for (const QString &t : Coluna(*c, 4))
            codigos << t.left(4);
        EXPECT_EQ(codigos, caso.ocorrencias) << caso.nomeSaldo << " " << caso.situacaoPis << " " << caso.situacaoConta;
        // With the employer account regular (0) in every case, the report is empty exactly when no
        // occurrence is expected.
        EXPECT_EQ(c->Vazio(), caso.ocorrencias.isEmpty()) << caso.nomeSaldo;
        if (!caso.ocorrencias.isEmpty()) {
            EXPECT_EQ(c->Grupos[0].Linhas[0].value(0), QStringLiteral("120.34567.89-9"));
            // The bank's employee code 55 is padded to eleven digits.
            EXPECT_EQ(c->Grupos[0].Linhas[0].value(3), QStringLiteral("00000000055"));
            // The employer account code 99 is padded to fourteen digits in the group header.
            EXPECT_EQ(c->Grupos[0].Cabecalho.value(1), QStringLiteral("CONTA EMPRESA: 00000000000099"));
            EXPECT_TRUE(c->Grupos[0].Linhas[0].value(4).contains(QStringLiteral(" - ")));
        }
    }
}

TEST_F(RelatoriosCadastroTest, BalanceOccurrencesOfOneLinkAndOfAnIrregularEmployerAccount)
{
    empregador(1, kCnpj, QStringLiteral("E"), 515, QStringLiteral("ACME"));
    trabalhador(kPis, QStringLiteral("JOAO DA SILVA"));
    trabalhador(kPis2, QStringLiteral("ANA"));
    vinculo(1, kCnpj, kPis);
    vinculo(1, kCnpj, kPis2);
    // Inserts a bank account row for one worker of the kCnpj link with account situation 0 and PIS
    // situation 1, varying only the name and the employer account situation.
    const auto saldo = [&](qint64 pis, const char *nome, int situacaoEmpresa) {
        exec(QStringLiteral("INSERT INTO SFGTBG10_CONTA_EMPREGADO_FGTS (NU_TIPO_INSO_EMPRA, NU_INSCRICAO, NU_PIS, "
                            "NU_CATEGORIA, DT_ADMISSAO_VINCULO, NO_EMPREGADO, NU_EMPREGADO_ORBEL, NU_SITUACAO_CONTA_EMPREGADO, "
                            "NU_SITUACAO_PIS, NU_SITUACAO_CONTA_EMPRESA) VALUES (1, %1, %2, 1, '2010-01-04', '%3', 1, 0, 1, %4)")
                 .arg(kCnpj)
                 .arg(pis)
                 .arg(QLatin1String(nome))
                 .arg(situacaoEmpresa));
    };
    // Only the kPis row differs from the registered name, so only that link has an occurrence.
    saldo(kPis, "OUTRO NOME", 0);
    saldo(kPis2, "ANA", 0);
    // Passing a link key limits the report to that link. The kPis2 names match, so nothing is
    // printed.
    const ChaveVinculo ana{1, kCnpj, kPis2, 1, Date::fromYmd(2010, 1, 4)};
    EXPECT_TRUE(RelatorioOcorrenciaSaldo(*db, &ana)->Vazio());
    const ChaveVinculo joao{1, kCnpj, kPis, 1, Date::fromYmd(2010, 1, 4)};
    EXPECT_EQ(RelatorioOcorrenciaSaldo(*db, &joao)->QuantidadeLinhas(), 1);
    // an irregular employer account prints its group even when no line has an occurrence
    exec(QStringLiteral("UPDATE SFGTBG10_CONTA_EMPREGADO_FGTS SET NU_SITUACAO_CONTA_EMPRESA = 1"));
    const auto c = RelatorioOcorrenciaSaldo(*db, &ana);
    ASSERT_FALSE(c->Vazio());
    EXPECT_EQ(c->QuantidadeLinhas(), 0);
    EXPECT_TRUE(c->Grupos[0].Cabecalho.value(2).startsWith(QStringLiteral("OCORRENCIA: ")));
}

TEST_F(RelatoriosCadastroTest, LoadedBalancesOfAnEmployerAndOfOneWorker)
{
    empregador(1, kCnpj, QStringLiteral("E"), 515, QStringLiteral("ACME"));
    trabalhador(kPis, QStringLiteral("JOAO"));
    trabalhador(kPis2, QStringLiteral("ANA"));
    vinculo(1, kCnpj, kPis);
    vinculo(1, kCnpj, kPis2);
    // Inserts a loaded balance row with the employer code 42, a recording date and an interest
    // credit date, varying the worker, name, situation and balance.
    const auto saldo = [&](qint64 pis, const char *nome, int situacao, const char *valor) {
        exec(QStringLiteral("INSERT INTO SFGTBG10_CONTA_EMPREGADO_FGTS (NU_TIPO_INSO_EMPRA, NU_INSCRICAO, NU_PIS, "
                            "NU_CATEGORIA, DT_ADMISSAO_VINCULO, NO_EMPREGADO, NU_EMPREGADO_ORBEL, NU_SITUACAO_CONTA_EMPREGADO, "
                            "VR_SALDO_RESCISORIO, DT_GRAVACAO_ARQUIVO, NU_EMPRESA_ORBEL, DT_CREDITO_JUROS) VALUES "
                            "(1, %1, %2, 1, '2010-01-04', '%3', 7, %4, %5, '2018-03-01', 42, '2018-02-10')")
                 .arg(kCnpj)
                 .arg(pis)
                 .arg(QLatin1String(nome))
                 .arg(situacao)
                 .arg(QLatin1String(valor)));
    };
    saldo(kPis, "JOAO", 0, "1234.5");
    // Account situation 3 is left out of the employer balance report.
    saldo(kPis2, "ANA", 3, "10");  // no account: left out
    const auto c = RelatorioSaldoEmpresa(*db, {1, kCnpj}, OrdemRelSaldo::Nome);
    ASSERT_TRUE(c);
    // The employer code 42 is padded to fourteen digits in the page header.
    EXPECT_EQ(c->Cabecalho, (QStringList{QStringLiteral("EMPRESA: 11.222.333/0001-81 - ACME"),
                                          QStringLiteral("CÓDIGO EMPRESA ORBEL: 00000000000042")}));
    ASSERT_EQ(c->QuantidadeLinhas(), 1);
    // The stored "1234.5" prints in Brazilian format as "1.234,50". The last cell is the interest
    // credit date.
    EXPECT_EQ(c->Grupos[0].Linhas[0], (QStringList{QStringLiteral("JOAO"), QStringLiteral("120.34567.89-9"),
                                                    QStringLiteral("04/01/2010"), QStringLiteral("01"),
                                                    QStringLiteral("00000000007"), QStringLiteral("1.234,50"),
                                                    QStringLiteral("10/02/2018")}));
    // The worker report ends with the recording date and the termination balance. The double space
    // inside the expected label is part of the format.
    const auto t = RelatorioSaldoTrabalhador(*db, {1, kCnpj, kPis, 1, Date::fromYmd(2010, 1, 4)});
    ASSERT_TRUE(t);
    ASSERT_EQ(t->Grupos.size(), 1);
    EXPECT_EQ(t->Grupos[0].Linhas.last(), (QStringList{QStringLiteral("SALDO EM  01/03/2018"),
                                                        QStringLiteral("SALDO PARA FINS RESCISÓRIOS R$ 1.234,50")}));
    // An employer with no loaded balances gives an empty report.
    EXPECT_TRUE(RelatorioSaldoEmpresa(*db, {2, kCei}, OrdemRelSaldo::Pis)->Vazio());
}

} // namespace
