// Deleting an employer with 1,000 workers among 17,000: the links, their
// dependants and the workers left without a link.

#include "registration/empresa.h"
#include "base_sintetica.h"
#include "support/test_support.h"

#include <benchmark/benchmark.h>

#include <stdexcept>

using namespace tolv;
using namespace tolv::test;

namespace {

// SequenciaK(17) yields K = 0..16,999, and link K goes to employer K / 1000, so each of the 17
// employers gets kPorEmpregador links.
constexpr int kEmpregadores = 17;
constexpr int kPorEmpregador = 1000;
// Workers 0..99 of the first employer also work for the last one: they stay.
constexpr int kCompartilhados = 100;


struct Base : bench::BaseSintetica {

    Base()
    {
        const QString d = bench::kDigitos, k = bench::SequenciaK(17);
        db->IniciarTransacao();
        InserirResponsavel();
        // Employer N gets inscription 10000000000000 + N, all of type 1; N = 0 is the one the
        // benchmark deletes.
        db->Executar(QStringLiteral("INSERT INTO SFGTBG02_EMPRESA (NU_TIPO_INSO_EMPRA, NU_INSCRICAO, NO_RAZAO_SOCIAL, "
                                    "IC_ESTADO_EMPRESA) ")
                     + d + QStringLiteral("SELECT 1, 10000000000000 + N, 'EMPREGADOR ' || N, 'E' FROM D WHERE N < %1")
                               .arg(kEmpregadores));
        db->Executar(QStringLiteral("INSERT INTO SFGTBG03_EMPREGADO (NU_PIS, NO_EMPREGADO) ") + d
                     + QStringLiteral("SELECT 10000000000 + K, 'TRABALHADOR ' || K FROM (") + k + QLatin1Char(')'));
        const QString vinculo = QStringLiteral(
            "INSERT INTO SFGTBG04_VINCULO_EMPREGATICIO (NU_TIPO_INSO_EMPRA, NU_INSCRICAO, NU_PIS, NU_CATEGORIA, "
            "DT_ADMISSAO_VINCULO, IC_ESTADO_MOVIMENTO, IC_VALIDACAO_VINCULO) ");
        // Link K has employer K / 1000 and worker K, so workers 0..999 belong only to employer 0
        // until the next statement.
        db->Executar(vinculo + d
                     + QStringLiteral("SELECT 1, 10000000000000 + K / 1000, 10000000000 + K, 1, "
                                      "DATEADD(MOD(K, 3000) DAY TO DATE '2005-01-03'), 0, 'N' FROM (")
                     + k + QLatin1Char(')'));
        // A second link for workers 0..99 in employer 16, with its own admission date. After
        // employer 0 goes, these 100 workers still have a link.
        db->Executar(vinculo + d
                     + QStringLiteral("SELECT 1, 10000000000000 + %1, 10000000000 + N, 1, DATE '2020-01-02', 0, 'N' "
                                      "FROM D WHERE N < %2")
                           .arg(kEmpregadores - 1)
                           .arg(kCompartilhados));
        // One termination row per link, 17,100 in all, so the delete also has dependants to
        // remove.
        db->Executar(QStringLiteral("INSERT INTO SFGTBG06_INFORMACAO_RESCISAO (NU_TIPO_INSO_EMPRA, NU_INSCRICAO, "
                                    "NU_PIS, NU_CATEGORIA, DT_ADMISSAO_VINCULO) SELECT NU_TIPO_INSO_EMPRA, "
                                    "NU_INSCRICAO, NU_PIS, NU_CATEGORIA, DT_ADMISSAO_VINCULO "
                                    "FROM SFGTBG04_VINCULO_EMPREGATICIO"));
        db->Executar(QStringLiteral("INSERT INTO SFGTBG10_CONTA_EMPREGADO_FGTS (NU_TIPO_INSO_EMPRA, NU_INSCRICAO, "
                                    "NU_PIS, NU_CATEGORIA, DT_ADMISSAO_VINCULO, NU_EMPREGADO_ORBEL, "
                                    "NU_SITUACAO_CONTA_EMPREGADO) SELECT NU_TIPO_INSO_EMPRA, NU_INSCRICAO, NU_PIS, "
                                    "NU_CATEGORIA, DT_ADMISSAO_VINCULO, 1, 0 FROM SFGTBG04_VINCULO_EMPREGATICIO "
                                    "WHERE MOD(NU_PIS, 10) = 0"));
        db->Commit();
    }

    // Value of the first column of the first row, as an int; used for COUNT(*) queries.
    int contar(const QString &sql) { return db->Abrir(sql)->field(0).toInt(); }
};

Base &base()
{
    static Base b;
    return b;
}

// Arg 1: the schema as it is; arg 0: without the index on the links' PIS (an
// older database before its upgrade).
void BM_ExcluirEmpresa(benchmark::State &state)
{
    Base &b = base();
    TIbxUtils &db = *b.db;
    // For arg 0 the index is dropped once before the rounds and recreated after them, leaving the
    // schema as the arg 1 run found it.
    const bool comIndice = state.range(0) != 0;
    if (!comIndice)
        db.Executar(QStringLiteral("DROP INDEX IX_SFGTBG04_PIS"));
    // Taken before any round: 17,000 workers.
    const int trabalhadores = b.contar(QStringLiteral("SELECT COUNT(*) FROM SFGTBG03_EMPREGADO"));
    for (auto _ : state) {
        state.PauseTiming();
        db.IniciarTransacao();  // the delete joins it; rolled back for the next round
        TEmpresa empresa(&db);
        // Employer 0 is loaded with the timing paused, so only Excluir is measured.
        if (!empresa.ConsultarEmpresa(1, QStringLiteral("10000000000000")))
            state.SkipWithError("employer not found");
        state.ResumeTiming();
        const bool ok = empresa.Excluir();
        state.PauseTiming();
        // Counted inside the transaction, before the rollback undoes the delete.
        const int restantes = b.contar(QStringLiteral("SELECT COUNT(*) FROM SFGTBG03_EMPREGADO"));
        db.Rollback();
        // 17,000 - (1,000 - 100) = 16,100 workers must remain: the 900 left without a link go, and
        // the 100 shared ones stay.
        if (!ok || restantes != trabalhadores - (kPorEmpregador - kCompartilhados))
            state.SkipWithError("the delete did not remove the expected workers");
        state.ResumeTiming();
    }
    if (!comIndice)
        db.Executar(QStringLiteral("CREATE INDEX IX_SFGTBG04_PIS ON SFGTBG04_VINCULO_EMPREGATICIO (NU_PIS)"));
    state.counters["trabalhadores"] = trabalhadores;
}

} // namespace

// Registered first, so the indexed run comes before the one that drops the index.
BENCHMARK(BM_ExcluirEmpresa)->ArgName("indice_pis")->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);
// The figure before the index: about a minute per round.
BENCHMARK(BM_ExcluirEmpresa)->ArgName("indice_pis")->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
