// tolv-cli worker: a worker added and changed headless, with the worker screen's
// ordered rules and the same operation.

#include "support/cli_runner.h"
#include "support/test_support.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace tolv;
using namespace tolv::test;

namespace {

// Fixture for the worker subcommand: a fresh program directory holding the example movement, plus
// a worker file for the tests to use.
class CliTrabalhadorTest : public ::testing::Test {
protected:
    TempProgramDir home;
    RecordingPresenter presenter;
    PresenterScope scope{&presenter};

    void SetUp() override
    {
        // The root is emptied before init, so each test starts from the fixture data alone.
        QDir(home.root()).removeRecursively();
        ASSERT_EQ(RodarCli(QStringLiteral("init")).rc, 0);
        ASSERT_EQ(RodarCli(QStringLiteral("sql"), {QStringLiteral(TOLV_SOURCE_DIR "/tests/fixtures/movimento_exemplo.sql")}).rc,
                  0);
        // The file mixes a '#' comment line, one CRLF line ending and three amount forms
        // ("3.000,00", "500", "10000,00"). The tests that use it expect all of these to be
        // accepted.
        home.writeFile(QStringLiteral("maria.txt"),
                       "# a new worker of the example office\n"
                       "empresa=11.222.333/0001-81\r\n"
                       "pis=170.12345.67-3\n"
                       "categoria=01\n"
                       "nome=MARIA SOUZA\n"
                       "sexo=2\n"
                       "grau_instrucao=07\n"
                       "cbo=004110\n"
                       "ctps=1234567\n"
                       "serie=00012\n"
                       "nascimento=15/06/1985\n"
                       "admissao=04/01/2010\n"
                       "data_movimentacao=05/03/2018\n"
                       "codigo_movimentacao=I1\n"
                       "tipo_aviso=1\n"
                       "inicio_aviso=01/02/2018\n"
                       "horas=44\n"
                       "saque=01\n"
                       "tipo_pensao=N\n"
                       "remuneracao_anterior=3.000,00\n"
                       "remuneracao_rescisao=500\n"
                       "saldo_empresa=10000,00\n");
    }

    QString valor(const QString &sql)
    {
        auto db = OpenDatabase(home.path(QStringLiteral("VESK/BD/TOLV.FDB")));
        const auto rs = db->Abrir(sql);
        if (rs->rowCount() == 0)
            return QStringLiteral("<none>");
        rs->first();
        return rs->field(0).isNull() ? QStringLiteral("<null>") : rs->field(0).toString();
    }
};

TEST_F(CliTrabalhadorTest, AddsAWorkerFromAFileAndRefusesItsKeyTwice)
{
    const QString arquivo = home.path(QStringLiteral("maria.txt"));
    const SaidaCli s = RodarCli(QStringLiteral("worker"), {QStringLiteral("add"), arquivo});
    ASSERT_EQ(s.rc, 0) << s.out.toStdString() << s.err.toStdString();
    EXPECT_TRUE(s.out.contains(QStringLiteral("trabalhador incluído: PIS 170.12345.67-3 MARIA SOUZA"))) << s.out.toStdString();
    // The file gives no option date; the stored value equals the admission date.
    EXPECT_EQ(valor(QStringLiteral("SELECT DT_OPCAO FROM SFGTBG04_VINCULO_EMPREGATICIO WHERE NU_PIS = 17012345673")),
              QStringLiteral("04/01/2010"));
    // The comma is replaced with a dot so the comparison does not depend on the decimal separator
    // used by toString.
    EXPECT_EQ(valor(QStringLiteral("SELECT VR_REMUNERACAO_ANTERIOR_RSCSO FROM SFGTBG06_INFORMACAO_RESCISAO "
                                   "WHERE NU_PIS = 17012345673"))
                  .replace(QLatin1Char(','), QLatin1Char('.')),
              QStringLiteral("3000"));

    // Adding the same file again repeats the key, and the operation refuses it with code 400208.
    const SaidaCli again = RodarCli(QStringLiteral("worker"), {QStringLiteral("add"), arquivo});
    EXPECT_EQ(again.rc, 1);
    EXPECT_TRUE(again.out.startsWith(QStringLiteral("recusado: 400208"))) << again.out.toStdString();
}

TEST_F(CliTrabalhadorTest, OptionsOverTheFileGoThroughTheScreensRulesInOrder)
{
    const QString arquivo = home.path(QStringLiteral("maria.txt"));
    struct Caso {
        QStringList opcoes;
        const char *saida;
    };
    // Each option overrides one field of the file and breaks one rule. The output must start with
    // that rule's code.
    const Caso casos[] = {
        {{QStringLiteral("pis=12345678900")}, "recusado: 400109"},
        {{QStringLiteral("categoria=")}, "recusado: 400015"},
        {{QStringLiteral("nascimento=31/02/1985")}, "recusado: 400055"},
        {{QStringLiteral("tipo_pensao=P")}, "recusado: 400183"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.saida);
        const SaidaCli s = RodarCli(QStringLiteral("worker"), QStringList{QStringLiteral("add"), arquivo} + c.opcoes);
        EXPECT_EQ(s.rc, 1);
        EXPECT_TRUE(s.out.startsWith(QString::fromUtf8(c.saida))) << s.out.toStdString();
    }
    const SaidaCli p = RodarCli(QStringLiteral("worker"), {QStringLiteral("add"), arquivo, QStringLiteral("pis=12345678900")});
    // A refusal also names the screen page and the field, as the desktop program would.
    EXPECT_TRUE(p.out.contains(QStringLiteral("(página Dados Cadastrais, campo PIS/PASEP)"))) << p.out.toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM SFGTBG04_VINCULO_EMPREGATICIO")), QStringLiteral("2"));

    // input the command cannot read never reaches the rules
    for (const QStringList &ruim : {QStringList{QStringLiteral("add"), arquivo, QStringLiteral("apelido=X")},
                                    QStringList{QStringLiteral("add"), arquivo, QStringLiteral("valor_pensao=1,234")},
                                    QStringList{QStringLiteral("add"), QStringLiteral("nome=X")},
                                    QStringList{QStringLiteral("remove"), arquivo}}) {
        SCOPED_TRACE(ruim.join(QLatin1Char(' ')).toStdString());
        const SaidaCli s = RodarCli(QStringLiteral("worker"), ruim);
        EXPECT_EQ(s.rc, 1);
        EXPECT_FALSE(s.err.isEmpty());
    }
}

TEST_F(CliTrabalhadorTest, ChangeKeepsWhatIsNotGivenAndTheMovementState)
{
    // The key fields are written differently from the file: digits without punctuation and
    // category 1 instead of 01. They are still expected to find the example link.
    const QStringList chave = {QStringLiteral("change"), QStringLiteral("empresa=11222333000181"),
                               QStringLiteral("pis=12056789010"), QStringLiteral("categoria=1"),
                               QStringLiteral("admissao=04/01/2010")};
    // Only the name is given. Every other field must keep its stored value.
    const SaidaCli s = RodarCli(QStringLiteral("worker"), chave + QStringList{QStringLiteral("nome=JOAO DA SILVA SANTOS")});
    ASSERT_EQ(s.rc, 0) << s.out.toStdString() << s.err.toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT NO_EMPREGADO FROM SFGTBG03_EMPREGADO WHERE NU_PIS = 12056789010")),
              QStringLiteral("JOAO DA SILVA SANTOS"));
    // the example link is marked for the movement: it stays marked
    EXPECT_EQ(valor(QStringLiteral("SELECT IC_ESTADO_MOVIMENTO FROM SFGTBG04_VINCULO_EMPREGATICIO WHERE NU_PIS = 12056789010")),
              QStringLiteral("1"));
    // The CBO was not given in the change, so its stored value stays.
    EXPECT_EQ(valor(QStringLiteral("SELECT CO_CBO FROM SFGTBG04_VINCULO_EMPREGATICIO WHERE NU_PIS = 12056789010")),
              QStringLiteral("004110"));

    // An admission date one day off matches no link, so the change fails on standard error.
    const SaidaCli nenhum = RodarCli(QStringLiteral("worker"),
                                     {QStringLiteral("change"), QStringLiteral("empresa=11222333000181"),
                                      QStringLiteral("pis=12056789010"), QStringLiteral("categoria=1"),
                                      QStringLiteral("admissao=05/01/2010")});
    EXPECT_EQ(nenhum.rc, 1);
    EXPECT_TRUE(nenhum.err.contains(QStringLiteral("vínculo não encontrado"))) << nenhum.err.toStdString();
}

} // namespace
