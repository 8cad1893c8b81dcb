// Building the participation tree for 100,000 links: time and memory.

#include "movement/arvore.h"
#include "base_sintetica.h"
#include "support/test_support.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <malloc.h>

using namespace tolv;
using namespace tolv::test;

namespace {

constexpr int kEmpregadores = 1000;
// Expected row count of the links table after the fill; the constructor throws if the count
// differs.
constexpr int kVinculos = 100000;


// One database, filled once per process in one transaction (outside the timing):
// 1,000 employers of 100 links each, every tenth link with two balance lines and
// every hundredth with a pending name change.
struct Base : bench::BaseSintetica {

    Base()
    {
        // SequenciaK(100) keeps A.N below 100, so K runs 0..99,999: one row per link.
        const QString d = bench::kDigitos, k = bench::SequenciaK(100);
        db->IniciarTransacao();
        InserirResponsavel();
        InserirMilEmpregadores();
        InserirTrabalhadores(k);
        // Link K belongs to employer MOD(K, 1000), giving 100 links each. Its inscription type 1 +
        // MOD(employer, 2) and its inscription match the employer rows, and its PIS 10000000000 +
        // K matches worker K. The movement state is MOD(K / 1000, 4), so K = 2,500 gets state 2.
        db->Executar(QStringLiteral("INSERT INTO SFGTBG04_VINCULO_EMPREGATICIO (NU_TIPO_INSO_EMPRA, NU_INSCRICAO, "
                                    "NU_PIS, NU_CATEGORIA, DT_ADMISSAO_VINCULO, IC_ESTADO_MOVIMENTO, "
                                    "IC_VALIDACAO_VINCULO) ")
                     + d
                     + QStringLiteral("SELECT 1 + MOD(MOD(K, 1000), 2), 10000000000000 + MOD(K, 1000), "
                                      "10000000000 + K, 1, DATEADD(MOD(K, 3000) DAY TO DATE '2005-01-03'), "
                                      "MOD(K / 1000, 4), 'N' FROM (")
                     + k + QLatin1Char(')'));
        // NU_PIS = 10000000000 + K, so MOD(NU_PIS, 10) = 0 picks every K divisible by 10: 10,000
        // links, each with one row for account 1 and one for account 2.
        for (int conta = 1; conta <= 2; ++conta)
            db->Executar(QStringLiteral("INSERT INTO SFGTBG10_CONTA_EMPREGADO_FGTS (NU_TIPO_INSO_EMPRA, NU_INSCRICAO, "
                                        "NU_PIS, NU_CATEGORIA, DT_ADMISSAO_VINCULO, NO_EMPREGADO, NU_EMPREGADO_ORBEL, "
                                        "NU_SITUACAO_CONTA_EMPREGADO, NU_SITUACAO_CONTA_EMPRESA) SELECT "
                                        "NU_TIPO_INSO_EMPRA, NU_INSCRICAO, NU_PIS, NU_CATEGORIA, DT_ADMISSAO_VINCULO, "
                                        "'NOME NA ORBEL', %1, %2, 0 FROM SFGTBG04_VINCULO_EMPREGATICIO "
                                        "WHERE MOD(NU_PIS, 10) = 0")
                             .arg(conta)
                             .arg(conta - 1));
        // MOD(NU_PIS, 100) = 0 picks 1,000 of the links.
        db->Executar(QStringLiteral("INSERT INTO SFGTBG05_ALTERACAO_CADASTRAL (NU_TIPO_INSO_EMPRA, NU_INSCRICAO, NU_PIS, "
                                    "NU_CATEGORIA, DT_ADMISSAO_VINCULO, NU_TIPO_ALTERACAO, IC_CONFIRMACAO, "
                                    "NU_EMPREGADO_ORBEL_ALT_CDSTL) SELECT NU_TIPO_INSO_EMPRA, NU_INSCRICAO, NU_PIS, "
                                    "NU_CATEGORIA, DT_ADMISSAO_VINCULO, 406, 'N', 2 FROM SFGTBG04_VINCULO_EMPREGATICIO "
                                    "WHERE MOD(NU_PIS, 100) = 0"));
        db->Commit();
        const auto rs = db->Abrir(QStringLiteral("SELECT COUNT(*) FROM SFGTBG04_VINCULO_EMPREGATICIO"));
        if (rs->field(0).toInt() != kVinculos)
            throw std::runtime_error("the fill did not produce the expected links");
    }
};

// The function-local static fills the database on the first call only; later calls reuse it.
Base &base()
{
    static Base b;
    return b;
}

void BM_MontarArvore(benchmark::State &state)
{
    // Calling base() before the loop keeps the fill out of every timed round.
    TDBUtils &db = *base().db;
    int entradas = 0;
    double pico = 0, modelo = 0;
    for (auto _ : state) {
        // Resetting the high-water mark makes the VmHWM read at the end of the round cover only
        // this round.
        bench::ReiniciarPico();
        const double rssAntes = bench::StatusKb("VmRSS");
        // uordblks is the heap bytes in use, the baseline for the model size.
        const size_t heapAntes = mallinfo2().uordblks;
        {
            TArvore arvore(&db);
            if (!arvore.Carregar())
                state.SkipWithError("the tree was not built");
            entradas = arvore.Quantidade();
            state.PauseTiming();
            // Read while the tree is still alive, with timing paused so the mallinfo2 call is not
            // measured: the heap the loaded tree holds, in MiB.
            modelo = double(mallinfo2().uordblks - heapAntes) / (1024.0 * 1024.0);
            state.ResumeTiming();
        }
        // The tree is destroyed by now, but VmHWM keeps its peak. The kB difference over the
        // round's starting RSS becomes MiB, and the largest value over the rounds is kept.
        pico = std::max(pico, (bench::StatusKb("VmHWM") - rssAntes) / 1024.0);
    }
    // entradas and modelo come from the last round; pico is the maximum over all rounds.
    state.counters["entradas"] = entradas;
    state.counters["pico_MB"] = pico;
    state.counters["modelo_MB"] = modelo;
}

} // namespace

BENCHMARK(BM_MontarArvore)->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK_MAIN();
