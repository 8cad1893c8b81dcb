// Printing totalling guides to one PDF: pages per second and the memory the
// rendering takes, which must not grow with the number of pages.

#include "base_sintetica.h"

#include "guides/guia_empresa.h"
#include "report/rel_guia_totalizadora.h"
#include "report/saida.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <ctime>

using namespace tolv;

namespace {

constexpr int kGuias = 10000;

struct Base : bench::BaseSintetica {
    Base()
    {
        // guide K: a digitable line of digits only, a CNPJ employer whose postal code lost its zero
        db->Executar(QStringLiteral("INSERT INTO SFGTBG08_GUIA_TOTALIZADORA (CO_BARRAS, NU_TIPO_INSCRICAO_GUIA, "
                                    "NU_INSCRICAO_GUIA, NO_RAZAO_SOCIAL, DE_LOGRADOURO, NU_DDD, NU_TELEFONE, NU_CEP, "
                                    "NO_BAIRRO, NO_LOCALIDADE, SG_UF_GUIA_TOTALIZADORA, NU_FPAS_GUIA, NU_SIMPLES_GUIA, "
                                    "NU_CNAE_GUIA, DT_RECOLHIMENTO) ")
                     + bench::kDigitos
                     + QStringLiteral("SELECT '8589' || LPAD(K, 44, '0'), 1, 11222333000181 + K, "
                                      "'EMPREGADOR ' || LPAD(K, 5, '0'), 'RUA DA CONSOLACAO 100', 11, 32145678, 1310100, "
                                      "'BELA VISTA', 'SAO PAULO', 'SP', 515, 1, 1091102, DATE '2025-01-15' FROM (")
                     + bench::SequenciaK(kGuias / 1000) + QLatin1Char(')'));
        auto rs = db->Abrir(QStringLiteral("SELECT CO_BARRAS FROM SFGTBG08_GUIA_TOTALIZADORA ORDER BY CO_BARRAS"));
        for (rs->first(); !rs->eof(); rs->next())
            lista.push_back({rs->field(0).toString(), Money::fromCentavos(123456), 3});
    }
    TListaDadoEmpresa lista;
};

Base &base()
{
    static Base b;
    return b;
}

// range(0) guides, one page each.
void BM_GuiasPdf(benchmark::State &state)
{
    Base &b = base();
    const TListaDadoEmpresa lista = b.lista.mid(0, state.range(0));
    const QString arquivo = b.home.path(QStringLiteral("guias.pdf"));
    int paginas = 0;
    double pico = 0, crescimento = 0, cpu = 0;
    for (auto _ : state) {
        const std::clock_t cpuAntes = std::clock();
        bench::ReiniciarPico();
        const double rssAntes = bench::StatusKb("VmRSS");
        double rssInicio = 0;   // after the first thousand pages, when caches are warm
        RelGuiaTotalizadora rel(*b.db);
        rel.versao = QStringLiteral("2.0.8  - 13/12/2026");
        if (!rel.ImprimirGuias(lista, QString()))
            state.SkipWithError("the guides were not read");
        const ResultadoSaida r = ExportarPdf(rel, arquivo, QString(), [&](int feitas, int) {
            if (feitas == 1000)
                rssInicio = bench::StatusKb("VmRSS");
            return true;
        });
        if (!r.ok)
            state.SkipWithError(qPrintable(r.erro));
        paginas = r.paginas;
        cpu += double(std::clock() - cpuAntes) / CLOCKS_PER_SEC;
        pico = std::max(pico, (bench::StatusKb("VmHWM") - rssAntes) / 1024.0);
        if (rssInicio > 0)
            crescimento = std::max(crescimento, (bench::StatusKb("VmRSS") - rssInicio) / 1024.0);
    }
    state.counters["paginas"] = paginas;
    state.counters["paginas_s"] = benchmark::Counter(double(paginas) * double(state.iterations()), benchmark::Counter::kIsRate);
    // the machine is shared: the rate on the process's own CPU time too
    state.counters["paginas_s_cpu"] = cpu > 0 ? double(paginas) * double(state.iterations()) / cpu : 0;
    state.counters["pico_MB"] = pico;
    state.counters["apos_1000_MB"] = crescimento;   // RSS growth from page 1,000 to the end
    state.counters["pdf_MB"] = double(QFileInfo(arquivo).size()) / (1024.0 * 1024.0);
}

} // namespace

BENCHMARK(BM_GuiasPdf)->Arg(1000)->Arg(kGuias)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
