// The payroll file's reader, without a database: bytes in; lines, the line
// register, the typed records and the structure's and order's findings out. Any
// bytes are safe.

#include "formats/folha/layout_folha.h"
#include "formats/folha/leitor_folha.h"
#include "formats/folha/registros_folha.h"

#include "fixedwidth/linha_fixa.h"
#include "support/folha_exemplo.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace tolv;
using namespace tolv::test::folha;

// Declaring PrintTo in Qt's namespace lets GoogleTest find it through argument-dependent lookup,
// so a failing QString prints as quoted text.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {

// Achado holds the part of an InconsistenciaFolha that the cases compare. The defaulted ==
// compares the fields one by one, so a mismatch in any of them fails.
struct Achado {
    int codigo;
    int linha;
    QString registro;
    QString conteudo;
    bool operator==(const Achado &) const = default;
};

void PrintTo(const Achado &a, std::ostream *os)
{
    *os << "{" << a.codigo << ", " << a.linha << ", \"" << a.registro.toStdString() << "\", \""
        << a.conteudo.toStdString() << "\"}";
}

// Findings are copied in their original order, so comparing vectors also checks that the findings
// come in the expected sequence.
std::vector<Achado> Achados(const QVector<InconsistenciaFolha> &lista)
{
    std::vector<Achado> v;
    for (const InconsistenciaFolha &i : lista)
        v.push_back({i.Codigo, i.Linha, i.TipoRegistro, i.Conteudo});
    return v;
}

// Edicao describes an overwrite of texto in the sample file, at a 1-based line and a 1-based
// column.
struct Edicao {
    int linha;  // 1-based
    int posicao;
    QString texto;
};

struct CasoLeitura {
    const char *nome;
    std::vector<Edicao> edicoes;
    std::vector<Achado> estrutura;
    std::vector<Achado> ordem;
    int primeiraFalhaOrdem;  // 0-based line, -1 for none
};

void PrintTo(const CasoLeitura &c, std::ostream *os) { *os << c.nome; }

const CasoLeitura kCasos[] = {
    {"ArquivoLimpo", {}, {}, {}, -1},
    // structure: the first finding ends the read
    {"TipoComLetra", {{5, 1, "4A"}}, {{113, 5, "", "4A"}}, {}, -1},
    {"TipoDesconhecido", {{7, 1, "41"}}, {{113, 7, "", "41"}}, {}, -1},
    {"TipoComSinal", {{5, 1, "+4"}}, {{113, 5, "", "+4"}}, {}, -1},
    {"ComplementoLogoAposEmpregador", {{7, 1, "43"}}, {{135, 7, "", ""}}, {}, -1},
    {"SegundoCabecalho", {{5, 1, "00"}}, {{135, 5, "", ""}}, {}, -1},
    {"FimAntesDoFim", {{5, 1, "90"}}, {{135, 5, "", ""}}, {}, -1},
    {"TerceiraLinhaNaoTrabalhador", {{3, 1, "10"}}, {{385, 0, "", ""}}, {}, -1},
    // order: found line by line, the first one out of order ends the check
    {"EmpregadorRepetido", {{6, 3, "111222333000181"}, {7, 3, "111222333000181"}}, {}, {{386, 6, "10", ""}}, 5},
    {"EmpregadorForaDeOrdem", {{6, 3, "111000000000108"}, {7, 3, "111000000000108"}}, {}, {{232, 6, "10", ""}}, 5},
    {"TrabalhadorForaDeOrdem",
     {{3, 33, "17012345673"}, {4, 33, "17012345673"}, {5, 33, "12034567899"}},
     {},
     {{232, 5, "40", ""}},
     4},
    {"TrabalhadorRepetido", {{5, 33, "12034567899"}, {5, 44, "04012010"}}, {}, {{359, 5, "40", ""}}, 4},
    {"TrabalhadorDeOutroEmpregador", {{7, 3, "111222333000181"}}, {}, {{349, 7, "40", ""}}, 6},
    {"ComplementoDeOutroPis", {{4, 33, "17012345673"}}, {}, {{349, 4, "43", ""}}, 3},
    // The end record's nines are reported with the order, and do not stop it.
    {"TrailerSemNoves", {{8, 20, "8"}}, {}, {{10, 8, "90", QString(17, QLatin1Char('9')) + "8" + QString(33, QLatin1Char('9'))}}, -1},
};

class LeitorFolhaCasoTest : public ::testing::TestWithParam<CasoLeitura> {};

TEST_P(LeitorFolhaCasoTest, FindsWhatTheStructureAndTheOrderSay)
{
    // Linhas() gives the eight-line sample file that every case edits.
    QStringList linhas = Linhas();
    for (const Edicao &e : GetParam().edicoes)
        linhas[e.linha - 1].replace(e.posicao - 1, e.texto.size(), e.texto);
    // MontarConteudo joins the edited lines back into bytes, which is the reader's only input.
    const FolhaLida f = LerFolha(MontarConteudo(linhas));
    EXPECT_FALSE(f.Cancelado);
    EXPECT_EQ(Achados(f.Estrutura), GetParam().estrutura);
    EXPECT_EQ(Achados(f.Ordem), GetParam().ordem);
    EXPECT_EQ(f.PrimeiraFalhaOrdem, GetParam().primeiraFalhaOrdem);
    // Every finding names the responsible party of the header.
    for (const auto *lista : {&f.Estrutura, &f.Ordem})
        for (const InconsistenciaFolha &i : *lista) {
            // The inscription is trimmed, so any padding around it in the finding does not affect
            // the comparison.
            EXPECT_EQ(i.InscricaoResponsavel.trimmed(), QStringLiteral("33444555000181")) << GetParam().nome;
            EXPECT_EQ(i.RazaoSocialResponsavel, QStringLiteral("CONTABIL EXEMPLO LTDA")) << GetParam().nome;
        }
}

// Test names come from each case's nome. GoogleTest needs them to be unique and to contain only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Casos, LeitorFolhaCasoTest, ::testing::ValuesIn(kCasos),
                         [](const auto &info) { return std::string(info.param.nome); });

// ---------------------------------------------------------------------------
// Lines and the register

TEST(LeitorFolhaTest, TrailingLinesWithoutTheEndMarkAreNotPartOfTheFile)
{
    // A blank line and a line without the end mark follow the eight valid lines. The count stays
    // at 8 and the structure stays valid.
    const QByteArray bytes = MontarConteudo(Linhas()) + "\r\n   \r\nlixo sem marca\r\n";
    const FolhaLida f = LerFolha(bytes);
    EXPECT_EQ(f.Quantidade(), 8);
    EXPECT_TRUE(f.EstruturaValida());
    // Any line break counts.
    QByteArray lf = MontarConteudo(Linhas());
    // After replacing CRLF with LF, the reader must split the input into the same lines.
    lf.replace("\r\n", "\n");
    EXPECT_EQ(LerFolha(lf).Linhas, f.Linhas);
}

TEST(LeitorFolhaTest, TheRegisterNamesEmployerAndWorkerOfEveryLine)
{
    const FolhaLida f = LerFolha(MontarConteudo(Linhas()));
    ASSERT_TRUE(f.EstruturaValida());
    ASSERT_EQ(f.Registros.size(), 8);
    EXPECT_EQ(f.Registros[0].TipoRegistro, QStringLiteral("00"));
    EXPECT_EQ(f.Registros[0].Inscricao, QStringLiteral("33444555000181"));
    EXPECT_EQ(f.Registros[0].RazaoSocial, QStringLiteral("CONTABIL EXEMPLO LTDA"));
    // A complement names the employer of the latest 10 and the worker of the latest 40.
    const TRegRegistro &c = f.Registros[3];
    EXPECT_EQ(c.TipoRegistro, QStringLiteral("43"));
    EXPECT_EQ(c.RazaoSocial, QStringLiteral("ACME COMERCIO LTDA"));
    EXPECT_EQ(c.NomeTrabalhador, QStringLiteral("JOAO DA SILVA"));
    EXPECT_EQ(c.DataNascimento, QStringLiteral("15061985"));
    EXPECT_EQ(c.CodigoMovimentacao, QStringLiteral("I1"));
    EXPECT_EQ(f.Registros[6].RazaoSocial, QStringLiteral("RESIDENCIA SOUZA"));
    EXPECT_EQ(f.Registros[6].Inscricao, QStringLiteral("00112223330008"));
    // Findings in a line's context: an employer names no worker, a worker both.
    const InconsistenciaFolha e = f.Na(5, 13, QStringLiteral("x"));
    EXPECT_EQ(e.TipoRegistro, QStringLiteral("10"));
    EXPECT_EQ(e.RazaoSocialEmpresa, QStringLiteral("RESIDENCIA SOUZA"));
    EXPECT_TRUE(e.NomeTrabalhador.isEmpty());
    // Index 6 yields Linha 7. The index goes in 0-based and the line comes out 1-based.
    const InconsistenciaFolha t = f.Na(6, 122, QStringLiteral("3"));
    EXPECT_EQ(t.Linha, 7);
    EXPECT_EQ(t.NomeTrabalhador, QStringLiteral("ANA LIMA"));
    EXPECT_EQ(t.Pis, QStringLiteral("20012345673"));
    // The header's context at another line (a load failure).
    const InconsistenciaFolha h = f.Na(3, 250, {}, 0);
    EXPECT_EQ(h.TipoRegistro, QStringLiteral("00"));
    EXPECT_EQ(h.Linha, 4);
    EXPECT_TRUE(h.InscricaoEmpresa.isEmpty());
}

TEST(LeitorFolhaTest, AStructureFindingBeforeAHeaderNamesNoParty)
{
    QStringList linhas = Linhas();
    // Changing the first line's type to "10" causes a structure finding before any header has been
    // read, so there is no responsible party to name.
    linhas[0].replace(0, 2, QStringLiteral("10"));
    const FolhaLida f = LerFolha(MontarConteudo(linhas));
    ASSERT_EQ(f.Estrutura.size(), 1);
    EXPECT_TRUE(f.Estrutura[0].InscricaoResponsavel.isEmpty());
    EXPECT_TRUE(f.Estrutura[0].RazaoSocialResponsavel.isEmpty());
}

// ---------------------------------------------------------------------------
// Typed records

TEST(LeitorFolhaTest, RecordsReadAsTypedValues)
{
    const QStringList l = Linhas();
    // Each typed reader parses a single line. Here l[0] is the header, l[5] an employer, and l[2]
    // and l[4] are workers.
    const ResponsavelFolha r = LerResponsavelFolha(l[0]);
    EXPECT_EQ(r.TipoInscricao, 1);
    EXPECT_EQ(r.Inscricao, QStringLiteral("33444555000181"));
    EXPECT_EQ(r.Ddd, QStringLiteral("0011"));
    EXPECT_EQ(r.Telefone, QStringLiteral("32145678"));
    EXPECT_EQ(r.DataRecolhimento, Date::fromYmd(2018, 3, 12));

    const EmpregadorFolha e = LerEmpregadorFolha(l[5]);
    EXPECT_EQ(e.TipoInscricao, 2);
    // The inscription is read as a number, so "00112223330008" loses its leading zeros and becomes
    // 112223330008.
    EXPECT_EQ(e.NumeroInscricao, 112223330008);
    EXPECT_EQ(e.Cnae, QStringLiteral("6920601"));
    EXPECT_EQ(e.Simples, 1);

    const TrabalhadorFolha joao = LerTrabalhadorFolha(l[2]);
    EXPECT_EQ(joao.Chave, (ChaveVinculo{1, 11222333000181, 12034567899, 1, Date::fromYmd(2010, 1, 4)}));
    EXPECT_EQ(joao.Nome, QStringLiteral("JOAO DA SILVA"));
    // Money values are compared in centavos. 300000 centavos is 3000.00.
    EXPECT_EQ(joao.RemuneracaoAnterior, Money::fromCentavos(300000));
    EXPECT_EQ(joao.SaldoInformado, Money::fromCentavos(1000000));
    EXPECT_EQ(joao.Cpf, QStringLiteral("52998224725"));
    EXPECT_EQ(joao.DataDissidio, Date(DataNula)) << "zeros are no date";
    // Zero-filled optional numbers are not informed; a percentage is hundredths.
    const TrabalhadorFolha maria = LerTrabalhadorFolha(l[4]);
    EXPECT_TRUE(maria.Cpf.isEmpty());
    EXPECT_TRUE(maria.Banco.isEmpty());
    EXPECT_EQ(maria.TipoPensao, QStringLiteral("P"));
    // For pension type "P" the field is hundredths of a percent. 2550 therefore stands for 25.50,
    // held in a Money value.
    EXPECT_EQ(maria.Pensao, Money::fromCentavos(2550));
    EXPECT_EQ(LerTrabalhadorFolha(l[6]).Pensao, Money::fromCentavos(50000)) << "a value for V";
    // A category that is not digits reads as -1, a date that is not one as invalid.
    QString torta = l[2];
    // Zero-based offsets 51 and 43 are layout positions 52 and 44. "31022016" names the 31st of
    // February, which is not a valid date.
    torta.replace(51, 2, QStringLiteral("0A")).replace(43, 8, QStringLiteral("31022016"));
    EXPECT_EQ(LerTrabalhadorFolha(torta).Chave.Categoria, -1);
    EXPECT_TRUE(LerTrabalhadorFolha(torta).Chave.Admissao.isInvalid());

    // The second argument determines Complemento: 43 gives 1 and, at the end of this test, 45
    // gives 3.
    const ComplementoFolha c = LerComplementoFolha(l[3], 43);
    EXPECT_EQ(c.Complemento, 1);
    EXPECT_EQ(c.Chave.Pis, 12034567899);
    EXPECT_EQ(c.Pares[0].Ano(), QStringLiteral("2017"));
    EXPECT_EQ(c.Pares[1].Mes(), QStringLiteral("12"));
    EXPECT_EQ(c.Pares[1].Remuneracao(), Money::fromCentavos(210000));
    EXPECT_TRUE(c.Pares[0].Preenchido());
    // Pares[2] holds no data in the sample line, so it reads as empty.
    EXPECT_TRUE(c.Pares[2].Vazio());
    EXPECT_EQ(LerComplementoFolha(l[3], 45).Complemento, 3);
}

// ---------------------------------------------------------------------------
// Any bytes

struct CasoBytes {
    const char *nome;
    QByteArray bytes;
    // A codigo of -1 means the case expects no structure finding at all. In that case linha is not
    // checked.
    int codigo;  // the structure's finding
    int linha;
};

void PrintTo(const CasoBytes &c, std::ostream *os) { *os << c.nome; }

QByteArray Bytes(const QStringList &linhas) { return MontarConteudo(linhas); }

// ComLinha returns the sample file with one line, at a 0-based index, replaced.
QStringList ComLinha(int indice, const QString &linha)
{
    QStringList l = Linhas();
    l[indice] = linha;
    return l;
}

// Judging by the cases, a line counts only if it holds a "*" at position 360. Nulos has 359 NUL
// characters before the "*", so it passes that check and fails at the type check with code 113.
// The short, long and mark-less lines all give 385 instead.
const CasoBytes kBytes[] = {
    {"Vazio", QByteArray(), 385, 0},
    {"SoQuebras", QByteArray("\r\n\n\r"), 385, 0},
    {"SoAsterisco", QByteArray("*"), 385, 0},
    {"LinhaDeUmCaractere", Bytes(ComLinha(4, QStringLiteral("*"))), 385, 5},
    {"LinhaCurtaComTipo", Bytes(ComLinha(4, QStringLiteral("40*"))), 385, 5},
    {"LinhaLonga", Bytes(ComLinha(4, Linhas()[4] + Linhas()[4])), 385, 5},
    {"LinhaNoTamanhoSemMarca", Bytes(ComLinha(4, Linhas()[4].left(359) + QLatin1Char(' '))), -1, 0},
    {"Nulos", Bytes(ComLinha(4, QString(359, QChar(0)) + QLatin1Char('*'))), 113, 5},
    {"BytesAltos", QByteArray(359, char(0xFF)) + "*\r\n" + QByteArray(359, char(0x81)) + "*", 385, 0},
    // No line has its "*" at 360: no line at all.
    {"TiposSemCorpo", QByteArray("00*\r\n10*\r\n40*\r\n90*"), 385, 0},
};

class LeitorFolhaBytesTest : public ::testing::TestWithParam<CasoBytes> {};

TEST_P(LeitorFolhaBytesTest, OddBytesYieldAFindingAndNothingElse)
{
    const CasoBytes &c = GetParam();
    const FolhaLida f = LerFolha(c.bytes);
    // A case that expects no finding checks only that the structure list is empty.
    if (c.codigo < 0) {
        EXPECT_TRUE(f.Estrutura.isEmpty());
        return;
    }
    // Any odd input must give exactly one structure finding. The order list must then be empty,
    // because a structure finding stops the read.
    ASSERT_EQ(f.Estrutura.size(), 1);
    EXPECT_EQ(f.Estrutura[0].Codigo, c.codigo);
    EXPECT_EQ(f.Estrutura[0].Linha, c.linha);
    EXPECT_TRUE(f.Ordem.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Bytes, LeitorFolhaBytesTest, ::testing::ValuesIn(kBytes),
                         [](const auto &info) { return std::string(info.param.nome); });

// Whatever the reader lets through, and any line at all, the typed readers and the
// contexts take without reading outside the line.
TEST(LeitorFolhaTest, RandomBytesNeverReadOutsideALine)
{
    // The fixed seed makes the 300 mutated inputs the same on every run, so a failure can be
    // reproduced.
    QRandomGenerator gerador(20180312);
    const QByteArray base = MontarConteudo(Linhas(3));
    for (int vez = 0; vez < 300; ++vez) {
        QByteArray bytes = base;
        // Each round makes between 1 and 12 random edits to a copy of the base bytes.
        const int trocas = 1 + int(gerador.bounded(12));
        for (int t = 0; t < trocas; ++t) {
            const int pos = int(gerador.bounded(bytes.size()));
            switch (gerador.bounded(3)) {
            case 0: bytes[pos] = char(gerador.bounded(256)); break;
            // QByteArray::remove stops at the end of the array, so a count that runs past the end
            // just shortens the bytes.
            case 1: bytes.remove(pos, int(gerador.bounded(400))); break;
            default: bytes.insert(pos, QByteArray(int(gerador.bounded(40)), char(gerador.bounded(256)))); break;
            }
        }
        const FolhaLida f = LerFolha(bytes);
        // The results are discarded. The loop checks only that each reader and Na handle whatever
        // line the reader accepted, for example under a sanitizer.
        for (int i = 0; i < f.Quantidade(); ++i) {
            const QString &l = f.Linhas.at(i);
            LerResponsavelFolha(l);
            LerEmpregadorFolha(l);
            LerTrabalhadorFolha(l);
            LerComplementoFolha(l, 44);
            f.Na(i, 1, l.left(3));
        }
        // Na is also given an index five past the last line.
        f.Na(f.Quantidade() + 5, 1, {});
        // The invariant holds for every input: at most one structure finding, and no order
        // findings alongside it.
        EXPECT_LE(f.Estrutura.size(), 1);
        if (!f.Estrutura.isEmpty())
            EXPECT_TRUE(f.Ordem.isEmpty());
    }
}

// ---------------------------------------------------------------------------
// Progress and cancel

TEST(LeitorFolhaTest, TwoStepsALineAndACancelThatStopsTheRead)
{
    const QByteArray bytes = MontarConteudo(Linhas());
    int passos = 0;
    AcompanhamentoLeitura a;
    // avancar is called for each step of the read. On the eight-line file it is called twice per
    // line.
    a.avancar = [&passos] { ++passos; };
    EXPECT_TRUE(LerFolha(bytes, a).EstruturaValida());
    EXPECT_EQ(passos, 2 * 8);

    passos = 0;
    // cancelado returns true once three steps have been taken. The read then stops with passos at
    // 3, records no finding, and sets Cancelado rather than reporting a valid structure.
    a.cancelado = [&passos] { return passos >= 3; };
    const FolhaLida f = LerFolha(bytes, a);
    EXPECT_TRUE(f.Cancelado);
    EXPECT_FALSE(f.EstruturaValida());
    EXPECT_TRUE(f.Estrutura.isEmpty());
    EXPECT_EQ(passos, 3);
}

} // namespace
