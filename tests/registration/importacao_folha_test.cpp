// The payroll import operation and its job: what a clean file stores, what each
// broken field logs (and that nothing is stored then), re-imports of registered
// links, cancel, progress.

#include "calculation/datas_indices.h"
#include "registration/cadastro_gravado.h"
#include "registration/importacao_folha.h"
#include "registration/tarefa_importacao_folha.h"

#include "core/aplicacao.h"
#include "core/inconsistencia.h"
#include "core/jobs/executor_tarefa.h"
#include "fixedwidth/linha_fixa.h"
#include "support/indices_fixture.h"
#include "support/folha_exemplo.h"
#include "support/test_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

using namespace tolv;
using namespace tolv::test;

// Lets gtest print QString values as quoted text in failure messages. It sits in Qt's namespace so
// argument-dependent lookup finds it for QString.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {

// The shared example file (see support/folha_exemplo.h).
using namespace tolv::test::folha;
// Each test starts from the shared example file's lines.
QStringList ArquivoBase() { return Linhas(); }
// Joins a six-digit competence and a 15-digit amount into one complement pair text.
QString Par(const char *competencia, const char *valor) { return QLatin1String(competencia) + QLatin1String(valor); }

// The database every test starts from: schema, reference data, the indices of
// the 03/2018 edital and the business days of 2018 (built once, copied per test).
QString CaminhoModelo()
{
    // The function-local statics build the model once per program run: the lambda runs on the
    // first call only. The temporary directory, and so the model file, lives until the program
    // ends.
    static QTemporaryDir dir;
    static const QString caminho = [] {
        const QString c = dir.filePath(QStringLiteral("modelo.fdb"));
        auto db = OpenFullDatabase(c);
        GravarIndicesSinteticos(*db, Date::fromYmd(2018, 3, 1), 1);
        GravarCalendario(*db, 2018, 2018);
        // Closed before any test copies the file, so the copies hold everything written here.
        db->Fechar();
        return c;
    }();
    return caminho;
}

// Gives each test its own database: a fresh copy of the model at the given path, opened with the
// test credentials.
std::unique_ptr<TIbxUtils> AbrirCopia(const QString &caminho)
{
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    // QFile::copy does not overwrite an existing file, so a copy left behind at this path would
    // make it fail.
    QFile::remove(caminho);
    if (!QFile::copy(CaminhoModelo(), caminho))
        throw std::runtime_error("cannot copy the model database");
    // The copy is made owner-readable and owner-writable so the connection can write to it,
    // whatever permissions it came with.
    QFile::setPermissions(caminho, QFile::ReadOwner | QFile::WriteOwner);
    auto db = std::make_unique<TIbxUtils>();
    db->CaminhoBanco = caminho;
    db->Usuario = kUsuarioBanco;
    db->Senha = kSenhaBanco;
    db->Conectar();
    return db;
}

// A row of SFGTBG18 as the tests compare it: message number, record type, line number and field
// content. The defaulted == compares all four fields, and a mismatch prints both sides through
// PrintTo.
struct Inconsistencia {
    int codigo = 0;
    QString registro;
    int linha = 0;
    QString conteudo;
    bool operator==(const Inconsistencia &) const = default;
};

void PrintTo(const Inconsistencia &i, std::ostream *os)
{
    *os << "{" << i.codigo << ", \"" << i.registro.toStdString() << "\", " << i.linha << ", \""
        << i.conteudo.toStdString() << "\"}";
}

// A stand-in for the runner: records steps and progress, cancels on request.
class ContextoTeste : public ContextoTarefa {
public:
    // Reports the flag that Avancar can set during the load, or that a test can set beforehand.
    bool Cancelado() const override { return cancelar; }
    // The job asks this before its final phase. Refusing, as permitirFinal = false does, ends the
    // run without storing; a cancel refuses it too.
    bool EntrarFaseFinal() override { return permitirFinal && !cancelar; }
    void DefinirMaximo(int m) override { maximo = m; }
    void AumentarMaximo() override { ++maximo; }
    void Avancar() override
    {
        ++posicao;
        // Cancels on the Nth progress step of step 3, the load: with cancelarNaCargaApos = 4, the
        // fourth Avancar during step 3 sets cancelar. passosCarga counts only while a limit is
        // set, because && stops before the increment otherwise.
        if (etapa == 3 && cancelarNaCargaApos > 0 && ++passosCarga >= cancelarNaCargaApos)
            cancelar = true;
    }
    void IniciarEtapa(int e) override
    {
        // Avancar reads etapa, so the step number must be stored here before that step's progress
        // arrives.
        etapa = e;
        iniciadas.push_back(e);
    }
    void ConcluirEtapa(int e) override { concluidas.push_back(e); }
    // Runs the interface call at once on the calling thread.
    void ExecutarNaInterface(const std::function<void()> &f) override { f(); }

    bool cancelar = false;
    bool permitirFinal = true;
    // 0 leaves cancelling off.
    int cancelarNaCargaApos = 0;
    int passosCarga = 0;
    int etapa = 0;
    int maximo = 0;
    int posicao = 0;
    std::vector<int> iniciadas, concluidas;
};

// Each test gets its own program directory, a copy of the model database inside it and an editable
// copy of the example lines. home is declared before db because db's initializer calls home.path;
// swapping them would use home before it is built.
class FolhaTest : public ::testing::Test {
protected:
    TempProgramDir home;
    std::unique_ptr<TIbxUtils> db = AbrirCopia(home.path(QStringLiteral("VESK/BD/TOLV.FDB")));
    QStringList linhas = ArquivoBase();

    // Replaces the text at a 1-based line and position.
    void trocar(int linha, int posicao, const QString &texto) { linhas[linha - 1].replace(posicao - 1, texto.size(), texto); }

    // Writes the current lines, plus any extra bytes after them, to TOLV.RE in the program
    // directory, truncating the earlier file; each call rewrites it from linhas.
    QString gravar(const QByteArray &extra = {})
    {
        const QString caminho = home.path(QStringLiteral("TOLV.RE"));
        QFile f(caminho);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(MontarConteudo(linhas) + extra);
        return caminho;
    }

    // As the front ends run it: the job, whose step 4 reads the registration again.
    bool importar(ContextoTarefa *contexto = nullptr, ResultadoImportacaoFolha *resultado = nullptr)
    {
        ContextoTeste proprio;
        TarefaImportacaoFolha tarefa(gravar(), db.get());
        const bool ok = tarefa.Executar(contexto ? *contexto : proprio);
        if (resultado)
            *resultado = tarefa.Importacao();
        return ok;
    }

    // The argument is everything after FROM, so it may carry a WHERE clause.
    int contar(const QString &tabelaECondicao)
    {
        const auto rs = db->Abrir(QStringLiteral("SELECT COUNT(*) FROM ") + tabelaECondicao);
        rs->first();
        return rs->field(0).toInt();
    }

    QString valor(const QString &sql)
    {
        const auto rs = db->Abrir(sql);
        if (rs->rowCount() == 0)
            return QStringLiteral("<none>");
        rs->first();
        return rs->field(0).isNull() ? QStringLiteral("<null>") : rs->field(0).toString().trimmed();
    }

    // Reads the rows of file 1 in logging order. Only trailing spaces are cut, so leading blanks
    // of a content such as "  -1" still count in comparisons.
    std::vector<Inconsistencia> inconsistencias()
    {
        std::vector<Inconsistencia> v;
        const auto rs = db->Abrir(QStringLiteral(
            "SELECT NU_MENSAGEM, CO_REGISTRO, NU_LINHA_ERRO, DE_CONTEUDO_CAMPO FROM SFGTBG18_INCONSISTENCIA_ARQUIVO "
            "WHERE NU_ARQUIVO = 1 ORDER BY NU_INCONSISTENCIA"));
        for (rs->first(); !rs->eof(); rs->next()) {
            QString conteudo = rs->field(3).toString();
            while (conteudo.endsWith(QLatin1Char(' ')))
                conteudo.chop(1);
            v.push_back({rs->field(0).toInt(), rs->field(1).toString(), rs->field(2).toInt(), conteudo});
        }
        return v;
    }

    // Rows stored over the six registration tables; 0 means a refused or cancelled run stored
    // nothing. The inconsistency table is left out, since a refused run writes to it.
    int linhasGravadas()
    {
        int n = 0;
        for (const char *t : {"SFGTBG01_ABERTURA_RECOLHIMENTO", "SFGTBG02_EMPRESA", "SFGTBG03_EMPREGADO",
                              "SFGTBG04_VINCULO_EMPREGATICIO", "SFGTBG06_INFORMACAO_RESCISAO", "SFGTBG07_COMPLEMENTO_SALDO"})
            n += contar(QLatin1String(t));
        return n;
    }
};

// ---------------------------------------------------------------------------
// Clean files

TEST_F(FolhaTest, CleanFileLoadsEveryTable)
{
    // Blank lines and lines without the end mark after the trailer are not part of the file.
    TImportacaoFolha importacao(db.get());
    // TImportacaoFolha is run directly here, without the job.
    const ResultadoImportacaoFolha folha = importacao.Importar(gravar("\r\n   \r\nlixo sem marca\r\n"));
    ASSERT_TRUE(folha.Importado) << folha.CodigoMensagem.toStdString();
    EXPECT_TRUE(folha.CodigoMensagem.isEmpty());
    EXPECT_TRUE(inconsistencias().empty());

    EXPECT_EQ(valor("SELECT CAST(DT_PAGAMENTO AS VARCHAR(10)) FROM SFGTBG01_ABERTURA_RECOLHIMENTO"), QStringLiteral("2018-03-12"));
    EXPECT_EQ(valor("SELECT NU_INSCRICAO FROM SFGTBG01_ABERTURA_RECOLHIMENTO"), QStringLiteral("33444555000181"));
    // The responsible firm, the header's inscription, is stored with state R; the file's two
    // employers are stored with E.
    EXPECT_EQ(valor("SELECT CAST(LIST(NU_TIPO_INSO_EMPRA || ':' || NU_INSCRICAO || ':' || IC_ESTADO_EMPRESA, ' ') AS VARCHAR(2000)) FROM "
                    "(SELECT * FROM SFGTBG02_EMPRESA ORDER BY NU_TIPO_INSO_EMPRA, NU_INSCRICAO)"),
              QStringLiteral("1:11222333000181:E 1:33444555000181:R 2:112223330008:E"));
    EXPECT_EQ(valor("SELECT NO_CONTATO || '|' || NU_DDD || '|' || NU_TELEFONE || '|' || NU_CEP || '|' || "
                    "CO_ENDERECO_VIRTUAL_CONTATO FROM SFGTBG02_EMPRESA WHERE IC_ESTADO_EMPRESA = 'R'"),
              QStringLiteral("PEDRO ALVES|11|32145678|1310100|contato@contabil.com.br"));
    EXPECT_EQ(valor("SELECT NO_RAZAO_SOCIAL || '|' || NU_IBGE || '|' || NU_INSS || '|' || NU_SIMPLES || '|' || SG_UF "
                    "FROM SFGTBG02_EMPRESA WHERE NU_INSCRICAO = 11222333000181"),
              QStringLiteral("ACME COMERCIO LTDA|6920601|515|1|DF"));

    EXPECT_EQ(contar(QStringLiteral("SFGTBG03_EMPREGADO")), 3);
    EXPECT_EQ(valor("SELECT NO_EMPREGADO || '|' || NU_CTPS || '|' || NU_SERIE_CTPS || '|' || IC_SEXO || '|' || "
                    "NU_GRAU_INSTRUCAO || '|' || DT_NASCIMENTO || '|' || NU_INSCRICAO_CPF FROM SFGTBG03_EMPREGADO "
                    "WHERE NU_PIS = 12034567899"),
              QStringLiteral("JOAO DA SILVA|1234567|00012|1|7|1985-06-15|52998224725"));
    // A zero-filled CPF is no CPF.
    EXPECT_EQ(valor("SELECT NU_INSCRICAO_CPF FROM SFGTBG03_EMPREGADO WHERE NU_PIS = 17012345673"), QStringLiteral("<null>"));

    // Every new link is stored with movement state 0.
    EXPECT_EQ(contar(QStringLiteral("SFGTBG04_VINCULO_EMPREGATICIO WHERE IC_ESTADO_MOVIMENTO = 0")), 3);
    EXPECT_EQ(valor("SELECT CO_MOVIMENTACAO || '|' || CO_CBO || '|' || CO_SAQUE || '|' || DT_OPCAO || '|' || "
                    "IC_AVISO_PREVIO || '|' || DT_INICIO_AVISO_PRVO || '|' || IC_REPOSICAO_VAGAS || '|' || "
                    "QT_HORAS_TRBS_SMNA || '|' || DT_MOVIMENTACAO_VINCULO || '|' || NU_BANCO_CONTA || '|' || "
                    "NU_AGENCIA_CONTA || '|' || NU_CONTA_BANCARIA FROM SFGTBG04_VINCULO_EMPREGATICIO "
                    "WHERE NU_PIS = 12034567899"),
              QStringLiteral("I1|004110|01|2010-01-04|1|2018-01-05|N|44|2018-02-05|104|1234|0000012345678"));
    EXPECT_EQ(valor("SELECT COALESCE(NU_BANCO_CONTA, 0) || '|' || DT_INICIO_AVISO_PRVO FROM "
                    "SFGTBG04_VINCULO_EMPREGATICIO WHERE NU_PIS = 17012345673"),
              QStringLiteral("<null>"));  // no bank, no notice start: the whole text is NULL
    EXPECT_EQ(valor("SELECT NU_TIPO_INSO_TMDR || '|' || NU_INSCRICAO_TMDR || '|' || NU_INSCRICAO FROM "
                    "SFGTBG04_VINCULO_EMPREGATICIO WHERE NU_PIS = 20012345673"),
              QStringLiteral("1|33444555000181|112223330008"));

    EXPECT_EQ(valor("SELECT VR_REMUNERACAO_ANTERIOR_RSCSO || '|' || VR_REMUNERACAO_RESCISAO || '|' || "
                    "IC_TIPO_PNSO_ALMNA || '|' || IC_ORIGEM_SALDO_RESCISORIO || '|' || VR_SALDO_RESCISORIO FROM "
                    "SFGTBG06_INFORMACAO_RESCISAO WHERE NU_PIS = 12034567899"),
              QStringLiteral("3000.00|500.00|N|E|10000.00"));
    EXPECT_EQ(valor("SELECT VR_AVISO_PREVIO || '|' || IC_TIPO_PNSO_ALMNA || '|' || VR_PENSAO_ALMNA || '|' || "
                    "IC_ORIGEM_SALDO_RESCISORIO FROM SFGTBG06_INFORMACAO_RESCISAO WHERE NU_PIS = 17012345673"),
              QStringLiteral("3000.00|P|25.50|N"));
    EXPECT_EQ(valor("SELECT IC_TIPO_PNSO_ALMNA || '|' || VR_PENSAO_ALMNA FROM SFGTBG06_INFORMACAO_RESCISAO "
                    "WHERE NU_PIS = 20012345673"),
              QStringLiteral("V|500.00"));

    // The example holds only record 43 complements: number 1, for 11 and 12/2017.
    EXPECT_EQ(valor("SELECT CAST(LIST(NU_COMPLEMENTO || ':' || AA_COMPETENCIA || MM_COMPETENCIA || ':' || VR_REMUNERACAO, ' ') AS VARCHAR(2000)) "
                    "FROM (SELECT * FROM SFGTBG07_COMPLEMENTO_SALDO ORDER BY AA_COMPETENCIA, MM_COMPETENCIA)"),
              QStringLiteral("1:201711:2000.00 1:201712:2100.00"));
    // Deposits (8 % and interest) are computed and totalled on the link.
    EXPECT_EQ(contar(QStringLiteral("SFGTBG07_COMPLEMENTO_SALDO WHERE VR_DEPOSITO > VR_REMUNERACAO * 0.08")), 2);
    EXPECT_EQ(contar(QStringLiteral("SFGTBG06_INFORMACAO_RESCISAO R WHERE R.NU_PIS = 12034567899 AND "
                                    "R.VR_DEPOSITO_CMPLO_SALDO = (SELECT SUM(VR_DEPOSITO) FROM SFGTBG07_COMPLEMENTO_SALDO)")),
              1);

    // Empregadores counts the two file employers, not the R row, though SFGTBG02 holds three rows.
    const ResumoImportacaoFolha &r = folha.Resumo;
    EXPECT_EQ(r.Empregadores, 2);
    EXPECT_EQ(r.EmpregadoresNovos, 2);
    EXPECT_EQ(r.Trabalhadores, 3);
    EXPECT_EQ(r.Vinculos, 3);
    EXPECT_EQ(r.LinhasComplemento, 2);
    EXPECT_EQ(r.DataRecolhimento, Date::fromYmd(2018, 3, 12));
}

// Every column of every row the load writes, NULLs, dates and amounts included,
// as the statements built from literals stored them.
TEST_F(FolhaTest, StoredRowsColumnByColumn)
{
    // Worked figure: the 11/2017 line holds a remuneration of 2000 and a deposit of 161,92, which
    // is 8 % (160.00) plus 1.92 of interest and update. Without its index it would be 160, as the
    // next test shows.
    ASSERT_TRUE(importar()) << ::testing::PrintToString(inconsistencias());
    QStringList obtidas;
    for (const char *tabela : {"SFGTBG03_EMPREGADO", "SFGTBG04_VINCULO_EMPREGATICIO", "SFGTBG06_INFORMACAO_RESCISAO",
                               "SFGTBG07_COMPLEMENTO_SALDO"}) {
        // Ordering by the first eight columns keeps the row order independent of how the rows were
        // stored.
        const auto rs = db->Abrir(QStringLiteral("SELECT * FROM %1 ORDER BY 1, 2, 3, 4, 5, 6, 7, 8").arg(QLatin1String(tabela)));
        for (rs->first(); !rs->eof(); rs->next()) {
            QStringList campos;
            for (int c = 0; c < rs->columns().size(); ++c)
                campos << (rs->field(c).isNull() ? QStringLiteral("~") : rs->field(c).toString());
            // Prefixes each row with the table's first eight characters, e.g. "SFGTBG03", and
            // writes NULL as "~".
            obtidas << QLatin1String(tabela).left(8) + QLatin1Char(':') + campos.join(QLatin1Char('|'));
        }
    }
    // "~" is NULL: a zero amount, a blank text and an absent date are stored as NULL.
    const QStringList esperadas = {
        QStringLiteral("SFGTBG03:12034567899|7|JOAO DA SILVA|1234567|00012|1|15/06/1985|52998224725"),
        QStringLiteral("SFGTBG03:17012345673|9|MARIA SOUZA|7654321|00021|2|01/02/1990|~"),
        QStringLiteral("SFGTBG03:20012345673|5|ANA LIMA|2233445|00033|2|20/09/1978|~"),
        QStringLiteral("SFGTBG04:1|11222333000181|12034567899|1|04/01/2010|I1|004110|01|04/01/2010|~|~|1|05/01/2018|N|44|0|05/02/2018|104|1234|0000012345678|N"),
        QStringLiteral("SFGTBG04:1|11222333000181|17012345673|1|03/08/2015|I1|004110|01|03/08/2015|~|~|2|~|S|40|0|01/02/2018|~|~|~|N"),
        QStringLiteral("SFGTBG04:2|112223330008|20012345673|1|01/04/2016|I2|004110|02|01/04/2016|1|33444555000181|1|~|N|44|0|28/02/2018|~|~|~|N"),
        QStringLiteral("SFGTBG06:1|11222333000181|12034567899|1|04/01/2010|~|~|3000|500|~|N|~|E|10000|~|331,43|~|~|~|~|~|~|~|~|~|~|~|~|~|~|~|~|~|~|~|~|~|~|~|~"),
        QStringLiteral("SFGTBG06:1|11222333000181|17012345673|1|03/08/2015|~|~|2500|80|3000|P|25,5|N|~|~|~|~|~|~|~|~|~|~|~|~|~|~|~|~|~|~|~|~|~|~|~|~|~|~|~"),
        QStringLiteral("SFGTBG06:2|112223330008|20012345673|1|01/04/2016|~|~|1800|1200|~|V|500|N|~|~|~|~|~|~|~|~|~|~|~|~|~|~|~|~|~|~|~|~|~|~|~|~|~|~|~"),
        QStringLiteral("SFGTBG07:1|11222333000181|12034567899|1|04/01/2010|1|2017|11|2000|161,92"),
        QStringLiteral("SFGTBG07:1|11222333000181|12034567899|1|04/01/2010|1|2017|12|2100|169,51"),
    };
    EXPECT_EQ(obtidas, esperadas) << obtidas.join(QLatin1Char('\n')).toStdString();
}

// A due competence whose simplified-index row is missing is stored with its bare
// deposit; the result says so, and only for that one.
TEST_F(FolhaTest, ACompetenceWithoutItsIndexIsStoredAndReported)
{
    // Removes the index row for 11/2017 in this test's copy only; December keeps its index.
    db->Executar("DELETE FROM SFGTBT17_INDICE_SIMPLIFICADO WHERE DT_COMPETENCIA_SIMPLIFICADO = '2017-11-01'");
    ContextoTeste c;
    TarefaImportacaoFolha tarefa(gravar(), db.get());
    ASSERT_TRUE(tarefa.Executar(c)) << ::testing::PrintToString(inconsistencias());
    const QStringList avisos = tarefa.Avisos();
    // Exactly one warning, for November; December gets none.
    ASSERT_EQ(avisos.size(), 1) << avisos.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(avisos.first(), QStringLiteral("Linha 4, trabalhador JOAO DA SILVA (PIS 12034567899), registro 43: "
                                             "competência 11/2017 gravada sem juros e atualização monetária, pois falta "
                                             "o índice simplificado do edital 03/2018."));
    EXPECT_EQ(tarefa.Importacao().Resumo.Avisos, avisos);
    // 8 % of 2,000.00 without interest; December keeps its interest.
    EXPECT_EQ(valor("SELECT VR_DEPOSITO FROM SFGTBG07_COMPLEMENTO_SALDO WHERE MM_COMPETENCIA = 11"), QStringLiteral("160"));
    // 8 % of 2,100.00 is 168.00, so more than 168 means December's interest was added.
    EXPECT_EQ(contar(QStringLiteral("SFGTBG07_COMPLEMENTO_SALDO WHERE MM_COMPETENCIA = 12 AND VR_DEPOSITO > 168")), 1);
}

TEST_F(FolhaTest, ComplementRecordsOfEveryKindAreLoaded)
{
    // Fourteen pairs in a 43 (each pair is 21 digits: read together they would
    // not fit an integer), the same competences again in a 44, one in a 45.
    QString pares;
    // Twelve 2016 pairs here, then 01 and 02/2017 below: 14 pairs of 21 characters, each a
    // six-digit competence and a 15-digit amount with two decimals, so "000000000100000" is
    // 1000.00.
    for (int m = 1; m <= 12; ++m)
        pares += QStringLiteral("2016%1").arg(m, 2, 10, QLatin1Char('0')) + QStringLiteral("000000000100000");
    pares += QStringLiteral("201701000000000100000201702000000000100000");
    // Overwrites the 43 record's pairs, 294 characters from position 54.
    trocar(4, 54, pares);
    // Copies of the edited 43 line become records 44 and 45. The 45 keeps only one pair, 03/2017
    // worth 9999.99, followed by 13 zero pairs.
    QString quatro = linhas[3];
    quatro.replace(0, 2, QStringLiteral("44"));
    QString cinco = linhas[3];
    cinco.replace(0, 2, QStringLiteral("45"));
    // Index 53 is position 54, where the first pair starts.
    cinco.replace(53, 21 * 14, QStringLiteral("201703000000000999999") + QString(21 * 13, QLatin1Char('0')));
    // Inserted right after the 43 at index 3, so the complements follow their worker line in
    // order.
    linhas.insert(4, quatro);
    linhas.insert(5, cinco);

    ResultadoImportacaoFolha folha;
    ASSERT_TRUE(importar(nullptr, &folha)) << ::testing::PrintToString(inconsistencias());
    EXPECT_EQ(contar(QStringLiteral("SFGTBG07_COMPLEMENTO_SALDO WHERE NU_COMPLEMENTO = 1")), 14);
    EXPECT_EQ(contar(QStringLiteral("SFGTBG07_COMPLEMENTO_SALDO WHERE NU_COMPLEMENTO = 2")), 14);
    EXPECT_EQ(valor("SELECT AA_COMPETENCIA || MM_COMPETENCIA || ':' || VR_REMUNERACAO FROM SFGTBG07_COMPLEMENTO_SALDO "
                    "WHERE NU_COMPLEMENTO = 3"),
              QStringLiteral("20173:9999.99"));
    // 14 + 14 + 1 complement lines; the 45's zero pairs store nothing.
    EXPECT_EQ(folha.Resumo.LinhasComplemento, 29);
}

// ---------------------------------------------------------------------------
// Broken files: each logs exactly its inconsistency and stores nothing.

struct Edicao {
    // One overwrite of the example file at a 1-based line and position, applied with trocar.
    int linha;
    int posicao;
    QString texto;
};

struct CasoCorrompido {
    // A broken file: its name, the edits that break it and the one row it must log.
    const char *nome;
    std::vector<Edicao> edicoes;
    Inconsistencia esperada;
};

void PrintTo(const CasoCorrompido &c, std::ostream *os) { *os << c.nome; }

const CasoCorrompido kCasos[] = {
    // structure
    {"TipoComLetra", {{5, 1, "4A"}}, {113, "", 5, "4A"}},
    {"TipoDesconhecido", {{7, 1, "41"}}, {113, "", 7, "41"}},
    {"TipoComSinal", {{5, 1, "+4"}}, {113, "", 5, "+4"}},
    {"ComplementoLogoAposEmpregador", {{7, 1, "43"}}, {135, "", 7, ""}},
    {"SegundoCabecalho", {{5, 1, "00"}}, {135, "", 5, ""}},
    {"TerceiraLinhaNaoTrabalhador", {{3, 1, "10"}}, {385, "", 0, ""}},
    // keys
    {"PisComDigitoErrado", {{7, 33, "20012345674"}}, {109, "40", 7, "20012345674"}},
    {"PisComLetra", {{7, 33, "2001234567X"}}, {11, "40", 7, "PIS/PASEP: 2001234567X"}},
    {"AdmissaoInexistente", {{7, 44, "31022016"}}, {212, "40", 7, "Data de Admissão: 31022016"}},
    {"AdmissaoAntesDe1900", {{7, 44, "01011899"}}, {43, "40", 7, "01011899"}},
    {"CategoriaComLetra", {{7, 52, "0A"}}, {11, "40", 7, "Categoria: 0A"}},
    // order
    {"EmpregadorRepetido", {{6, 3, "111222333000181"}, {7, 3, "111222333000181"}}, {386, "10", 6, ""}},
    {"EmpregadorForaDeOrdem", {{6, 3, "111000000000108"}, {7, 3, "111000000000108"}}, {232, "10", 6, ""}},
    {"TrabalhadorForaDeOrdem",
     {{3, 33, "17012345673"}, {4, 33, "17012345673"}, {5, 33, "12034567899"}},
     {232, "40", 5, ""}},
    {"TrabalhadorRepetido", {{5, 33, "12034567899"}, {5, 44, "04012010"}}, {359, "40", 5, ""}},
    {"TrabalhadorDeOutroEmpregador", {{7, 3, "111222333000181"}}, {349, "40", 7, ""}},
    {"ComplementoDeOutroPis", {{4, 33, "17012345673"}}, {349, "43", 4, ""}},
    // header
    {"TipoDeRemessa", {{1, 54, "1"}}, {131, "00", 1, "1"}},
    {"RecolhimentoForaDaJanela", {{1, 292, "10042018"}}, {201, "00", 1, "10042018"}},
    {"RecolhimentoNoSabado", {{1, 292, "17032018"}}, {397, "00", 1, "17032018"}},
    {"RecolhimentoAusente", {{1, 292, "00000000"}}, {62, "00", 1, "Data Recolhimento: 00000000"}},
    {"RecolhimentoInvalido", {{1, 292, "32032018"}}, {63, "00", 1, "Data Recolhimento: 32032018"}},
    {"CabecalhoBrancosPreenchidos", {{1, 10, "X"}}, {9, "00", 1, "       X"}},
    {"CabecalhoSemAsterisco", {{1, 360, "X"}}, {211, "00", 1, "X"}},
    {"EmailComDuasArrobas", {{1, 232, "a@b@c.com" + QString(20, QLatin1Char(' '))}}, {65, "00", 1, "a@b@c.com"}},
    // employer
    {"EmpregadorZerosPreenchidos", {{2, 30, "1"}}, {13, "10", 2, Zeros(12) + "1" + Zeros(23)}},
    {"CnaeDesconhecido", {{2, 206, "9999999"}}, {140, "10", 2, "9999999"}},
    {"FpasDesconhecido", {{2, 214, "999"}}, {244, "10", 2, "999"}},
    {"UfDesconhecida", {{2, 192, "XX"}}, {133, "10", 2, "XX"}},
    {"CepZerado", {{2, 164, "00000000"}}, {101, "10", 2, "00000000"}},
    {"NomeDoEmpregadorComApostrofo", {{6, 54, QStringLiteral("D'AVILA").leftJustified(40)}}, {177, "10", 6, "D'AVILA"}},
    // worker
    {"CpfComDigitoErrado", {{3, 275, "52998224726"}}, {38, "40", 3, "52998224726"}},
    {"CboDesconhecido", {{7, 149, "999999"}}, {337, "40", 7, "999999"}},
    {"SexoInvalido", {{7, 136, "3"}}, {122, "40", 7, "3"}},
    {"HorasComLetra", {{7, 147, "4A"}}, {11, "40", 7, "Horas Trabalhadas: 4A"}},
    {"BancoSemAgencia", {{7, 286, "104"}}, {22, "40", 7, "0000"}},
    {"PensaoPercentualComValor", {{5, 260, "000000000010000"}}, {334, "40", 5, "000000000010000"}},
    {"SemPensaoComPercentual", {{7, 254, "N"}, {7, 255, "01000"}, {7, 260, "000000000000000"}},
     {335, "40", 7, "01000"}},
    {"NomeDoTrabalhadorComApostrofo", {{7, 54, "ANA D'AVILA"}}, {93, "40", 7, "ANA D'AVILA"}},
    {"TrabalhadorBrancosPreenchidos", {{7, 359, "Z"}}, {9, "40", 7, QString(38, QLatin1Char(' ')) + "Z"}},
    // complement
    {"ComplementoComTomador", {{4, 18, "1"}}, {13, "43", 4, "1"}},
    {"ComplementoVazio", {{4, 54, Zeros(21 * 14)}}, {360, "43", 4, "30/12/1899"}},
    {"CompetenciaAposParVazio",
     {{4, 54, "201711000000000200000" + Zeros(21) + "201712000000000210000"}},
     {361, "43", 4, "201712000000000210000"}},
    {"CompetenciaRepetida", {{4, 75, "201711"}}, {292, "43", 4, "201711"}},
    {"CompetenciaMes13", {{4, 75, "201713"}}, {34, "43", 4, "132017"}},
    {"CompetenciaAntesDaOpcao", {{4, 54, "200912"}}, {395, "43", 4, "122009"}},
    // Competences the load could not store: refused, never skipped with their amount.
    {"CompetenciaNegativa", {{4, 75, "-1    "}}, {34, "43", 4, "  -1"}},
    {"CompetenciaSemMes", {{4, 75, "2017  "}}, {34, "43", 4, "  2017"}},
    {"CompetenciaComBrancoInicial", {{4, 75, " 20171"}}, {34, "43", 4, "71 201"}},
    // trailer
    {"TrailerSemNoves", {{8, 20, "8"}}, {10, "90", 8, QString(17, QLatin1Char('9')) + "8" + QString(33, QLatin1Char('9'))}},
    {"TrailerBrancosPreenchidos", {{8, 100, "X"}}, {9, "90", 8, QString(46, QLatin1Char(' ')) + "X"}},
};

// Runs the fixture once per case of kCasos, each on a fresh database copy.
class FolhaCorrompidaTest : public FolhaTest, public ::testing::WithParamInterface<CasoCorrompido> {};

TEST_P(FolhaCorrompidaTest, LogsItsInconsistencyAndStoresNothing)
{
    // Edits apply in order, so a later edit may overwrite an earlier one.
    for (const Edicao &e : GetParam().edicoes)
        trocar(e.linha, e.posicao, e.texto);
    ResultadoImportacaoFolha folha;
    EXPECT_FALSE(importar(nullptr, &folha));
    const auto rows = inconsistencias();
    // ASSERT, so the field comparison below is never made against an empty or longer list.
    ASSERT_EQ(rows.size(), 1u) << ::testing::PrintToString(rows);
    EXPECT_EQ(rows.front(), GetParam().esperada);
    // The result's message code is the formatted number of the logged inconsistency.
    EXPECT_EQ(folha.CodigoMensagem, FormatarCodigoMensagem(GetParam().esperada.codigo));
    EXPECT_EQ(linhasGravadas(), 0);
}

// The case name becomes the test name, so it must stay unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Campos, FolhaCorrompidaTest, ::testing::ValuesIn(kCasos),
                         [](const auto &info) { return std::string(info.param.nome); });

// A field the layout gives as digits, left blank: refused with its caption, never
// read as zero. Dates may be blank (no date); numbers say "none" with zeros.
struct CasoBranco {
    // A field of the given width at linha and posicao, blanked with spaces, and every row it must
    // log, in order.
    const char *nome;
    int linha, posicao, largura;
    std::vector<Inconsistencia> esperadas;
};

void PrintTo(const CasoBranco &c, std::ostream *os) { *os << c.nome; }

// Most blanks log 11 with the field's caption. A blank phone also fails the separate area-code
// check (24), and a blank bank or agency also fails its own rule (32, 23), with the account as
// content. A blank work card number or series is judged by its own rules (98, 118).
const CasoBranco kBrancos[] = {
    {"TipoRemessa", 1, 54, 1, {{11, "00", 1, "Tipo Remessa:"}}},
    {"CepDoResponsavel", 1, 190, 8, {{11, "00", 1, "CEP:"}}},
    // The area code (the first four digits) is checked on its own as well.
    {"TelefoneDoResponsavel", 1, 220, 12, {{11, "00", 1, "Telefone:"}, {24, "00", 1, ""}}},
    {"CepDoEmpregador", 2, 164, 8, {{11, "10", 2, "CEP:"}}},
    {"TelefoneDoEmpregador", 2, 194, 12, {{11, "10", 2, "Telefone:"}, {24, "10", 2, ""}}},
    {"Cnae", 2, 206, 7, {{11, "10", 2, "CNAE:"}}},
    {"Simples", 2, 213, 1, {{11, "10", 2, "Simples:"}}},
    {"Fpas", 2, 214, 3, {{11, "10", 2, "FPAS:"}}},
    {"TipoTomador", 3, 18, 1, {{11, "40", 3, "Tipo Inscrição Tomador:"}}},
    {"InscricaoTomador", 3, 19, 14, {{11, "40", 3, "Inscrição Tomador:"}}},
    // The work card may be blank (a director has none): its own rules judge it.
    {"NumeroCtps", 3, 124, 7, {{98, "40", 3, ""}}},
    {"SerieCtps", 3, 131, 5, {{118, "40", 3, ""}}},
    {"Sexo", 3, 136, 1, {{11, "40", 3, "Sexo:"}}},
    {"GrauInstrucao", 3, 137, 2, {{11, "40", 3, "Grau Instrução:"}}},
    {"Horas", 3, 147, 2, {{11, "40", 3, "Horas Trabalhadas:"}}},
    {"TipoAviso", 3, 176, 1, {{11, "40", 3, "Aviso:"}}},
    {"ValorDissidio", 3, 194, 15, {{11, "40", 3, "Valor Dissídio:"}}},
    {"RemuneracaoAnterior", 3, 209, 15, {{11, "40", 3, "Valor Remuneração do Mês Anterior a Rescisão:"}}},
    {"RemuneracaoRescisao", 3, 224, 15, {{11, "40", 3, "Valor Remuneração do Mês da Rescisão:"}}},
    {"AvisoIndenizado", 3, 239, 15, {{11, "40", 3, "Valor Aviso Indenizado:"}}},
    {"PercentualPensao", 3, 255, 5, {{11, "40", 3, "Valor Percentual da Pensão:"}}},
    {"ValorPensao", 3, 260, 15, {{11, "40", 3, "Valor da Pensão:"}}},
    {"Cpf", 3, 275, 11, {{11, "40", 3, "CPF:"}}},
    // Only a bank or agency that fails its own rule skips the fields after it.
    {"Banco", 3, 286, 3, {{11, "40", 3, "Banco:"}, {32, "40", 3, "0000012345678"}}},
    {"Agencia", 3, 289, 4, {{11, "40", 3, "Agência:"}, {23, "40", 3, "0000012345678"}}},
    {"Conta", 3, 293, 13, {{11, "40", 3, "Conta Corrente:"}}},
    {"SaldoInformado", 3, 306, 15, {{11, "40", 3, "Valor de Saldo Informado pela Empresa:"}}},
    {"ValorDaCompetencia", 4, 60, 15, {{11, "43", 4, "Valor da Competência:"}}},
    {"ValorDeParComCompetenciaZerada", 4, 144, 15, {{11, "43", 4, "Valor da Competência:"}}},
};

class FolhaBrancoTest : public FolhaTest, public ::testing::WithParamInterface<CasoBranco> {};

TEST_P(FolhaBrancoTest, IsRefusedWithItsCaption)
{
    const CasoBranco &c = GetParam();
    // Blanks exactly the field's width, so the line keeps its layout length.
    trocar(c.linha, c.posicao, QString(c.largura, QLatin1Char(' ')));
    EXPECT_FALSE(importar());
    // Compares the whole list, so an extra or missing row fails too.
    EXPECT_EQ(inconsistencias(), c.esperadas);
    EXPECT_EQ(linhasGravadas(), 0);
}

INSTANTIATE_TEST_SUITE_P(Campos, FolhaBrancoTest, ::testing::ValuesIn(kBrancos),
                         [](const auto &info) { return std::string(info.param.nome); });

// Unused complement pairs may be left wholly blank: there is nothing in them to load.
TEST_F(FolhaTest, UnusedComplementPairsMayBeBlank)
{
    // Blanks pairs 3 to 14, 12 pairs of 21 characters from position 54 + 42 = 96. The first two
    // pairs stay, giving two stored lines.
    trocar(4, 54 + 21 * 2, QString(21 * 12, QLatin1Char(' ')));
    ASSERT_TRUE(importar()) << ::testing::PrintToString(inconsistencias());
    EXPECT_EQ(contar(QStringLiteral("SFGTBG07_COMPLEMENTO_SALDO")), 2);
}

TEST_F(FolhaTest, StructureFailuresOfTheWholeFile)
{
    // Three lines.
    linhas = linhas.mid(0, 2) + linhas.mid(7);
    EXPECT_FALSE(importar());
    EXPECT_EQ(inconsistencias(), (std::vector<Inconsistencia>{{385, "", 0, ""}}));
    // No line with its end mark: no line at all.
    for (QString &l : linhas)
        l.chop(1);
    EXPECT_FALSE(importar());
    EXPECT_EQ(inconsistencias(), (std::vector<Inconsistencia>{{385, "", 0, ""}}));
    // A file that cannot be opened.
    TImportacaoFolha importacao(db.get());
    // A path under directories that do not exist, so opening fails; the log keeps its first 70
    // characters.
    const QString naoExiste = home.path(QStringLiteral("nao/existe/TOLV.RE"));
    EXPECT_FALSE(importacao.Importar(naoExiste).Importado);
    EXPECT_EQ(inconsistencias(), (std::vector<Inconsistencia>{{151, "", 0, naoExiste.left(70)}}));
    EXPECT_EQ(linhasGravadas(), 0);
}

// Layout lines are 360 characters, with the end mark at position 360. Any other length is logged
// as 385 with the line number, and nothing is stored.
TEST_F(FolhaTest, ALineOfAnyOtherLengthThanTheLayoutsRefusesTheFile)
{
    // A 43 record with the next worker's 40 glued on: read as one line, the
    // second worker would be lost.
    const QStringList base = linhas;
    linhas[3] += linhas[4];
    linhas.removeAt(4);
    EXPECT_FALSE(importar());
    EXPECT_EQ(inconsistencias(), (std::vector<Inconsistencia>{{385, "", 4, "Tamanho da linha: 720"}}));
    EXPECT_EQ(linhasGravadas(), 0);
    // Cut short, or one character too long, with the end mark still at the end.
    for (const QString &linha : {base[4].left(300) + QStringLiteral("*"), base[4].left(359) + QStringLiteral(" *")}) {
        linhas = base;
        linhas[4] = linha;
        EXPECT_FALSE(importar());
        EXPECT_EQ(inconsistencias(), (std::vector<Inconsistencia>{
                                         {385, "", 5, QStringLiteral("Tamanho da linha: %1").arg(linha.size())}}));
        EXPECT_EQ(linhasGravadas(), 0);
    }
}

// Empty index tables (a new database): the run ends with its own result, not
// with every line failing against a pay-date window that does not exist.
TEST_F(FolhaTest, WithoutIndexTablesTheRunSaysSoAndLogsNothing)
{
    // Empties the prorata index table in this test's copy.
    db->Executar(QStringLiteral("DELETE FROM SFGTBT18_INDICE_PRORATA"));
    ResultadoImportacaoFolha folha;
    EXPECT_FALSE(importar(nullptr, &folha));
    EXPECT_EQ(folha.CodigoMensagem, kCodigoIndicesNaoCarregados);
    EXPECT_TRUE(inconsistencias().empty());
    EXPECT_EQ(linhasGravadas(), 0);
}

TEST_F(FolhaTest, FieldChecksGoOnAfterAFailureButAnOrderErrorStopsThem)
{
    trocar(3, 136, "3");                // sex of line 3
    trocar(5, 33, "12034567899");       // line 5: line 3's worker admitted earlier, an order error
    trocar(5, 44, "01012009");
    trocar(7, 136, "3");                // never examined
    EXPECT_FALSE(importar());
    EXPECT_EQ(inconsistencias(), (std::vector<Inconsistencia>{{122, "40", 3, "3"}, {232, "40", 5, ""}}));
}

TEST_F(FolhaTest, InconsistenciesNameTheirPartiesAndASecondRunReplacesThem)
{
    trocar(7, 136, "3");
    EXPECT_FALSE(importar());
    EXPECT_EQ(valor("SELECT NU_INSCRICAO_RSPNL_INCNA || '|' || NO_RAZAO_SOCIAL_RSPNL_INCNA || '|' || "
                    "NU_TIPO_INSCRICAO_EMPRESA || '|' || NU_INSCRICAO_EMPRESA || '|' || NO_RAZAO_SOCIAL || '|' || "
                    "CO_PIS_INCONSISTENCIA || '|' || DT_ADMISSAO_INCONSISTENCIA || '|' || CO_CATEGORIA_INCONSISTENCIA "
                    "|| '|' || NO_EMPREGADO FROM SFGTBG18_INCONSISTENCIA_ARQUIVO"),
              QStringLiteral("33444555000181|CONTABIL EXEMPLO LTDA|2|00112223330008|RESIDENCIA SOUZA|20012345673|"
                             "2016-04-01|01|ANA LIMA"));
    // With the value fixed, the second run succeeds and no row of the first run remains.
    trocar(7, 136, "2");
    EXPECT_TRUE(importar());
    EXPECT_TRUE(inconsistencias().empty());
}

// ---------------------------------------------------------------------------
// Re-import of registered employers and links

TEST_F(FolhaTest, ReimportUpdatesLinksAndReopensClosedOnes)
{
    // The first import stores the registration that this test then alters by hand.
    ASSERT_TRUE(importar());
    // The first link was closed and sent, the second one's guide came back.
    db->Executar("UPDATE SFGTBG04_VINCULO_EMPREGATICIO SET IC_ESTADO_MOVIMENTO = 2 WHERE NU_PIS = 12034567899");
    db->Executar("UPDATE SFGTBG04_VINCULO_EMPREGATICIO SET IC_ESTADO_MOVIMENTO = 3 WHERE NU_PIS = 17012345673");
    db->Executar("UPDATE SFGTBG04_VINCULO_EMPREGATICIO SET IC_ESTADO_MOVIMENTO = 1 WHERE NU_PIS = 20012345673");
    for (const char *pis : {"12034567899", "17012345673", "20012345673"}) {
        // A subquery giving the link's five key columns. The INSERTs below add constants after
        // V.*, giving every link account 77 with 1234.56 and a pending 406 change on it.
        const QString chave = QStringLiteral(
            "SELECT NU_TIPO_INSO_EMPRA, NU_INSCRICAO, NU_PIS, NU_CATEGORIA, DT_ADMISSAO_VINCULO FROM "
            "SFGTBG04_VINCULO_EMPREGATICIO WHERE NU_PIS = %1").arg(QLatin1String(pis));
        db->Executar(QStringLiteral("INSERT INTO SFGTBG10_CONTA_EMPREGADO_FGTS (NU_TIPO_INSO_EMPRA, NU_INSCRICAO, "
                                    "NU_PIS, NU_CATEGORIA, DT_ADMISSAO_VINCULO, NU_EMPREGADO_ORBEL, "
                                    "NU_SITUACAO_CONTA_EMPREGADO, NU_SITUACAO_PIS, VR_SALDO_RESCISORIO) "
                                    "SELECT V.*, 77, 0, 1, 1234.56 FROM (%1) V").arg(chave));
        db->Executar(QStringLiteral("INSERT INTO SFGTBG05_ALTERACAO_CADASTRAL (NU_TIPO_INSO_EMPRA, NU_INSCRICAO, "
                                    "NU_PIS, NU_CATEGORIA, DT_ADMISSAO_VINCULO, NU_TIPO_ALTERACAO, IC_CONFIRMACAO, "
                                    "NU_EMPREGADO_ORBEL_ALT_CDSTL) SELECT V.*, 406, 'N', 77 FROM (%1) V").arg(chave));
    }
    // An extra complement line (number 2, 06/2017) that the file does not hold, to show it is
    // replaced.
    db->Executar("INSERT INTO SFGTBG07_COMPLEMENTO_SALDO (NU_TIPO_INSO_EMPRA, NU_INSCRICAO, NU_PIS, NU_CATEGORIA, "
                 "DT_ADMISSAO_VINCULO, NU_COMPLEMENTO, AA_COMPETENCIA, MM_COMPETENCIA, VR_REMUNERACAO, VR_DEPOSITO) "
                 "VALUES (1, 11222333000181, 12034567899, 1, '2010-01-04', 2, 2017, 6, 100, 8)");

    // Values computed for the rescissions sent.
    db->Executar("UPDATE SFGTBG06_INFORMACAO_RESCISAO SET DT_DEVIDA_RESCISAO = '2018-03-07', "
                 "VR_DEPOSITO_RESCISAO = 40.00, VR_JAM_MULTA_RESCISORIA = 1.23, VR_JAM_SALDO_RESCISORIO = 4.56");

    trocar(3, 54, "JOAO DA SILVA SAURO");   // new name
    trocar(3, 209, "000000000310000");      // new remuneration
    trocar(3, 306, Zeros(15));              // no informed balance any more: origin N
    ResultadoImportacaoFolha folha;
    ASSERT_TRUE(importar(nullptr, &folha)) << ::testing::PrintToString(inconsistencias());

    // Stored employers and links are matched, so none counts as new and the row counts stay at 3
    // and 3.
    EXPECT_EQ(folha.Resumo.EmpregadoresNovos, 0);
    EXPECT_EQ(folha.Resumo.VinculosNovos, 0);
    EXPECT_EQ(contar(QStringLiteral("SFGTBG02_EMPRESA")), 3);
    EXPECT_EQ(contar(QStringLiteral("SFGTBG04_VINCULO_EMPREGATICIO")), 3);
    // Only the closed link (2) reopens to 0; the processed (3) and marked (1) links keep their
    // states.
    EXPECT_EQ(valor("SELECT CAST(LIST(NU_PIS || ':' || IC_ESTADO_MOVIMENTO, ' ') AS VARCHAR(2000)) FROM (SELECT * FROM "
                    "SFGTBG04_VINCULO_EMPREGATICIO ORDER BY NU_PIS)"),
              QStringLiteral("12034567899:0 17012345673:3 20012345673:1"));
    // The reopened link (2 -> 0) loses them, as a withdrawal leaves it; the others keep them.
    EXPECT_EQ(valor("SELECT CAST(LIST(NU_PIS || ':' || COALESCE(DT_DEVIDA_RESCISAO || '/' || VR_DEPOSITO_RESCISAO || '/' "
                    "|| VR_JAM_MULTA_RESCISORIA || '/' || VR_JAM_SALDO_RESCISORIO, 'null'), ' ') AS VARCHAR(2000)) FROM "
                    "(SELECT * FROM SFGTBG06_INFORMACAO_RESCISAO ORDER BY NU_PIS)"),
              QStringLiteral("12034567899:null 17012345673:2018-03-07/40.00/1.23/4.56 "
                             "20012345673:2018-03-07/40.00/1.23/0.00"));
    // The reopened link carries neither deposit nor fine value after the re-import.
    EXPECT_EQ(contar(QStringLiteral("SFGTBG06_INFORMACAO_RESCISAO WHERE NU_PIS = 12034567899 AND "
                                    "(VR_JAM_MULTA_RESCISORIA IS NOT NULL OR VR_DEPOSITO_RESCISAO IS NOT NULL)")),
              0);
    EXPECT_EQ(valor("SELECT NO_EMPREGADO FROM SFGTBG03_EMPREGADO WHERE NU_PIS = 12034567899"),
              QStringLiteral("JOAO DA SILVA SAURO"));
    // Every pending change of the re-imported links is removed.
    EXPECT_EQ(contar(QStringLiteral("SFGTBG05_ALTERACAO_CADASTRAL")), 0);
    // The file's complement lines replace the stored ones.
    EXPECT_EQ(valor("SELECT CAST(LIST(NU_COMPLEMENTO || ':' || AA_COMPETENCIA || MM_COMPETENCIA, ' ') AS VARCHAR(2000)) FROM "
                    "(SELECT * FROM SFGTBG07_COMPLEMENTO_SALDO ORDER BY AA_COMPETENCIA, MM_COMPETENCIA)"),
              QStringLiteral("1:201711 1:201712"));
    // Balances of links closed (2) or processed (3) before the import stay; the
    // marked link's (1) go.
    EXPECT_EQ(valor("SELECT CAST(LIST(NU_PIS, ' ') AS VARCHAR(2000)) FROM (SELECT NU_PIS FROM SFGTBG10_CONTA_EMPREGADO_FGTS ORDER BY NU_PIS)"),
              QStringLiteral("12034567899 17012345673"));
    // Without an informed balance the rescission balance comes from the bank's lines.
    EXPECT_EQ(valor("SELECT IC_ORIGEM_SALDO_RESCISORIO || '|' || VR_SALDO_RESCISORIO || '|' || "
                    "VR_REMUNERACAO_ANTERIOR_RSCSO FROM SFGTBG06_INFORMACAO_RESCISAO WHERE NU_PIS = 12034567899"),
              QStringLiteral("C|1234.56|3100.00"));
}

// The result lists what a view of the registration must show anew, from the
// stored registration: everything added on the first import, changed on the next.
TEST_F(FolhaTest, TheResultListsWhatChangedForTheView)
{
    ResultadoImportacaoFolha primeira;
    // First run: the responsible firm and all file employers and links are listed as included, and
    // nothing as altered.
    ASSERT_TRUE(importar(nullptr, &primeira));
    const AlteracoesImportacaoFolha &a = primeira.Alteracoes;
    EXPECT_TRUE(a.RaizAlterada);
    EXPECT_EQ(a.Raiz.Tipo, QStringLiteral("R"));
    EXPECT_EQ(a.Raiz.Inscricao, 33444555000181);
    // Employers are listed by type and inscription, in file order.
    EXPECT_EQ(a.EmpregadoresIncluidos,
              (QVector<ChaveEmpregador>{{1, 11222333000181}, {2, 112223330008}}));
    EXPECT_TRUE(a.EmpregadoresAlterados.isEmpty());
    ASSERT_EQ(a.VinculosIncluidos.size(), 3);
    // The third link belongs to the type-2 employer, admitted 2016-04-01.
    EXPECT_EQ(a.VinculosIncluidos[2], (ChaveVinculo{2, 112223330008, 20012345673, 1, Date::fromYmd(2016, 4, 1)}));
    EXPECT_TRUE(a.VinculosAlterados.isEmpty());

    ResultadoImportacaoFolha segunda;
    // The same file again: the same keys move from included to altered, and the root is unchanged.
    ASSERT_TRUE(importar(nullptr, &segunda));
    const AlteracoesImportacaoFolha &b = segunda.Alteracoes;
    EXPECT_FALSE(b.RaizAlterada);
    EXPECT_EQ(b.Raiz.Inscricao, 33444555000181);
    EXPECT_TRUE(b.EmpregadoresIncluidos.isEmpty());
    EXPECT_EQ(b.EmpregadoresAlterados, a.EmpregadoresIncluidos);
    EXPECT_TRUE(b.VinculosIncluidos.isEmpty());
    EXPECT_EQ(b.VinculosAlterados, a.VinculosIncluidos);

    // A refused file changes nothing and says so.
    trocar(7, 136, "3");
    ResultadoImportacaoFolha recusada;
    EXPECT_FALSE(importar(nullptr, &recusada));
    EXPECT_FALSE(recusada.Alteracoes.RaizAlterada);
    EXPECT_TRUE(recusada.Alteracoes.VinculosAlterados.isEmpty());
}

TEST_F(FolhaTest, EmployersAreFoundByTypeAndInscription)
{
    // A CNPJ and a CEI may share the number: each is its own employer.
    db->Executar("INSERT INTO SFGTBG02_EMPRESA (NU_TIPO_INSO_EMPRA, NU_INSCRICAO, IC_ESTADO_EMPRESA) "
                 "VALUES (2, 11222333000181, 'E')");
    // A type-2 employer now shares the number of the file's type-1 CNPJ.
    CadastroGravado cadastro(*db);
    cadastro.Carregar();
    // The stored registration finds an employer only by type and inscription together.
    EXPECT_TRUE(cadastro.PossuiEmpregador(2, 11222333000181));
    EXPECT_FALSE(cadastro.PossuiEmpregador(1, 11222333000181));
    ASSERT_TRUE(importar());
    // The import adds the type-1 employer next to the type-2 one, and the file's two links of that
    // number attach to type 1.
    EXPECT_EQ(contar(QStringLiteral("SFGTBG02_EMPRESA WHERE NU_INSCRICAO = 11222333000181")), 2);
    EXPECT_EQ(contar(QStringLiteral("SFGTBG04_VINCULO_EMPREGATICIO WHERE NU_TIPO_INSO_EMPRA = 1 AND "
                                    "NU_INSCRICAO = 11222333000181")),
              2);
}

// ---------------------------------------------------------------------------
// Progress and cancel

TEST_F(FolhaTest, ProgressCountsFiveStepsALineAndEndsFull)
{
    ContextoTeste c;
    ASSERT_TRUE(importar(&c));
    // Steps start and end in order 1 to 4, and the gauge ends full. The file's 8 lines at 5 steps
    // each give the lower bound of 40.
    EXPECT_EQ(c.iniciadas, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(c.concluidas, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(c.posicao, c.maximo);
    EXPECT_GE(c.maximo, 5 * 8);
}

// A progress sink that keeps the fraction shown after every change, per step.
class ContextoGravador : public ContextoTeste {
public:
    void DefinirMaximo(int m) override
    {
        // Each override calls the base first, so the fraction recorded reflects the new position
        // or maximum.
        ContextoTeste::DefinirMaximo(m);
        anotar();
    }
    void AumentarMaximo() override
    {
        ContextoTeste::AumentarMaximo();
        anotar();
    }
    void Avancar() override
    {
        ContextoTeste::Avancar();
        anotar();
    }
    // Files the fraction under the current step; a maximum of 0 records 0.0 instead of dividing by
    // zero.
    void anotar() { fracoes[etapa].push_back(maximo > 0 ? double(posicao) / maximo : 0.0); }

    std::map<int, std::vector<double>> fracoes;
};

TEST_F(FolhaTest, ProgressRisesThroughTheLoadLineByLine)
{
    // New links and employers add tree entries while they load: the gauge must not
    // stall or step back for them. Once fresh, once over a stored registration.
    linhas = Linhas(40);
    for (int vez = 0; vez < 2; ++vez) {
        // The second run meets the registration stored by the first, so links and employers are
        // updated instead of added.
        ContextoGravador c;
        ASSERT_TRUE(importar(&c)) << vez;
        const std::vector<double> &carga = c.fracoes[3];
        // One recorded change per file line during the load, each strictly above the one before,
        // even where AumentarMaximo raises the total.
        ASSERT_EQ(int(carga.size()), int(linhas.size())) << vez;
        for (size_t i = 1; i < carga.size(); ++i)
            EXPECT_GT(carga[i], carga[i - 1]) << vez << " " << i;
        EXPECT_EQ(c.posicao, c.maximo) << vez;
    }
}

TEST_F(FolhaTest, CancelDuringTheLoadLeavesNothing)
{
    for (int apos : {1, 4, 7}) {
        // Cancels after 1, 4 and 7 load steps, each on a fresh context. Nothing is stored, no
        // transaction stays open and nothing is logged.
        ContextoTeste c;
        c.cancelarNaCargaApos = apos;
        EXPECT_FALSE(importar(&c)) << apos;
        EXPECT_FALSE(db->EmTransacao());
        EXPECT_EQ(linhasGravadas(), 0) << apos;
        EXPECT_TRUE(inconsistencias().empty());
    }
    // Refused at the commit itself.
    ContextoTeste c;
    // The load finishes, but EntrarFaseFinal refuses, so nothing is committed.
    c.permitirFinal = false;
    EXPECT_FALSE(importar(&c));
    EXPECT_EQ(linhasGravadas(), 0);
}

TEST_F(FolhaTest, AComplementThatCannotBeStoredRollsEverythingBack)
{
    // The second competence of the complement record cannot be stored.
    db->Executar("CREATE EXCEPTION E_TESTE 'teste'");
    db->Executar("CREATE TRIGGER T_TESTE FOR SFGTBG07_COMPLEMENTO_SALDO BEFORE INSERT AS BEGIN "
                 "IF (NEW.MM_COMPETENCIA = 12) THEN EXCEPTION E_TESTE; END");
    EXPECT_FALSE(importar());
    EXPECT_EQ(inconsistencias(), (std::vector<Inconsistencia>{{250, "00", 4, ""}}));
    EXPECT_EQ(linhasGravadas(), 0);
}

// The job through the runner, as the windows and the command line run it.
TEST_F(FolhaTest, TheJobRunsThroughTheRunner)
{
    // A QCoreApplication is created only if none exists yet. argc and argv are static because
    // QCoreApplication keeps references to them for as long as it lives.
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char nome[] = "folha_test";
        static char *argv[] = {nome, nullptr};
        new QCoreApplication(argc, argv);
    }
    ExecutorTarefa executor(db.get());
    std::vector<int> etapas;
    // Collects each step number the runner reports as concluded.
    QObject::connect(&executor, &ExecutorTarefa::etapaConcluida, [&](int e) { etapas.push_back(e); });
    ResumoImportacaoFolha resumo;
    TabelaTratadores t;
    // The handler for this job type reads the summary from the job it receives; the checks below
    // use that copy.
    t.Registrar(TipoTarefa::ImportacaoFolha, [&](const EstadoTarefa &, Tarefa *tarefa) {
        resumo = static_cast<TarefaImportacaoFolha *>(tarefa)->Importacao().Resumo;
    });
    executor.DefinirTratadores(std::move(t));
    ASSERT_TRUE(executor.Iniciar(std::make_unique<TarefaImportacaoFolha>(gravar(), db.get())));
    // Blocks until the job ends, so the checks below see its final state.
    executor.AguardarFim();
    EXPECT_TRUE(executor.Estado().sucesso);
    EXPECT_EQ(etapas, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(executor.Posicao(), executor.Maximo());
    EXPECT_EQ(resumo.Vinculos, 3);
    // The job declares four steps, matching the four concluded.
    EXPECT_EQ(EtapasImportacaoFolha().size(), 4);
}

// ---------------------------------------------------------------------------

TEST(FolhaCatalogoTest, EveryCodeTheImportLogsIsInTheCatalog)
{
    // Collects codes from four source files and requires exactly one catalog row for each.
    TempProgramDir home;
    auto db = OpenFullDatabase(home.path(QStringLiteral("c.fdb")));
    QSet<QString> codigos;
    // Codes written as "0000" texts, and the reader's and the load's named ones.
    static const QRegularExpression literal(QStringLiteral("\"(\\d{4})\"|constexpr int k\\w+ = (\\d+);"));
    const QStringList arquivos = {
        QStringLiteral(TOLV_SOURCE_DIR "/src/formats/folha/leitor_folha.cpp"),
        QStringLiteral(TOLV_SOURCE_DIR "/src/registration/importacao_folha.cpp"),
        QStringLiteral(TOLV_SOURCE_DIR "/src/registration/verificacao_folha.cpp"),
        QStringLiteral(TOLV_SOURCE_DIR "/src/registration/carga_folha.cpp"),
    };
    for (const QString &arquivo : arquivos) {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << arquivo.toStdString();
        auto m = literal.globalMatch(QString::fromUtf8(f.readAll()));
        while (m.hasNext()) {
            const QRegularExpressionMatch achado = m.next();
            const QString codigo = achado.captured(1).isEmpty() ? achado.captured(2) : achado.captured(1);
            // Pads to four digits, so a constant 62 and the text "0062" become the same code and
            // count once.
            codigos.insert(QStringLiteral("%1").arg(codigo.toInt(), 4, 10, QLatin1Char('0')));
        }
    }
    // More than 25 distinct codes must be found, so a pattern that stops matching cannot pass
    // unnoticed.
    EXPECT_GT(codigos.size(), 25);
    for (const QString &c : codigos) {
        // The padded code goes into the SQL as a number literal; its leading zeros do not change
        // the value compared.
        const auto rs = db->Abrir(QStringLiteral("SELECT 1 FROM SFGTBT13_MENSAGEM_SISTEMA WHERE NU_MENSAGEM = ") + c);
        EXPECT_EQ(rs->rowCount(), 1) << c.toStdString();
    }
}

} // namespace
