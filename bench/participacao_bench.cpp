// Marking everyone (100,000 links) and unmarking them again, with every
// participation rule and the refusals logged.

#include "movement/arvore.h"
#include "movement/operacao_participacao.h"
#include "base_sintetica.h"
#include "support/test_support.h"

#include <benchmark/benchmark.h>

#include <QFile>

#include <chrono>
#include <stdexcept>

using namespace tolv;
using namespace tolv::test;

namespace {


// The shared connection, counting the statements and the time they take.
class BancoContado : public TDBUtils {
public:
    // Holds only a reference, so the wrapped connection must outlive this object.
    explicit BancoContado(TDBUtils &banco) : m_banco(banco) {}
    // Transaction control and connection calls pass straight through and are not counted.
    bool EmTransacao() const override { return m_banco.EmTransacao(); }
    void ConfigurarConexao() override { m_banco.ConfigurarConexao(); }
    void Conectar() override { m_banco.Conectar(); }
    void Commit() override { m_banco.Commit(); }
    void Rollback() override { m_banco.Rollback(); }
    void IniciarTransacao() override { m_banco.IniciarTransacao(); }
    // Times only the open call; rows the caller fetches afterwards from the returned result set
    // are not counted here.
    std::unique_ptr<ResultSet> Abrir(const QString &sql) override
    {
        const auto t = std::chrono::steady_clock::now();
        auto rs = m_banco.Abrir(sql);
        consultas.tempo += std::chrono::steady_clock::now() - t;
        ++consultas.n;
        return rs;
    }
    // Each statement adds its time to the command total and one to the command count.
    void Executar(const QString &sql) override
    {
        const auto t = std::chrono::steady_clock::now();
        m_banco.Executar(sql);
        comandos.tempo += std::chrono::steady_clock::now() - t;
        ++comandos.n;
    }
    // A prepared statement's runs count as commands.
    std::unique_ptr<ComandoPreparado> Preparar(const QString &sql) override
    {
        // Preparing is not timed; the returned wrapper adds each run of the real statement to
        // comandos.
        return std::make_unique<Comando>(*this, m_banco.Preparar(sql));
    }
    // Number of calls and their summed wall time.
    struct Contagem {
        int n = 0;
        std::chrono::steady_clock::duration tempo{};
        double segundos() const { return std::chrono::duration<double>(tempo).count(); }
    };
    Contagem consultas, comandos;
    // Clears both counts. It is called after the untimed set-up so that only the measured
    // operation is counted.
    void Zerar() { consultas = comandos = {}; }

private:
    class Comando : public ComandoPreparado {
    public:
        Comando(BancoContado &banco, std::unique_ptr<ComandoPreparado> real) : m_banco(banco), m_real(std::move(real)) {}
        bool Valido() const override { return m_real->Valido(); }
        void Executar(const std::vector<ValorParametro> &valores) override
        {
            const auto t = std::chrono::steady_clock::now();
            m_real->Executar(valores);
            m_banco.comandos.tempo += std::chrono::steady_clock::now() - t;
            ++m_banco.comandos.n;
        }

    private:
        // Back-reference to the wrapper whose comandos counts this statement's runs; the wrapper
        // must outlive the statement.
        BancoContado &m_banco;
        std::unique_ptr<ComandoPreparado> m_real;
    };

    TDBUtils &m_banco;
};

// Read and write system calls of this process so far: pages the engine fetched
// from or wrote to the database file beyond its cache.
std::pair<double, double> ChamadasES()
{
    // A value stays at zero when the file lacks that counter or /proc/self/io can't be opened;
    // syscr and syscw count calls, not bytes.
    std::pair<double, double> out{0, 0};
    QFile f(QStringLiteral("/proc/self/io"));
    if (!f.open(QIODevice::ReadOnly))
        return out;
    for (const QByteArray &linha : f.readAll().split('\n')) {
        if (linha.startsWith("syscr:"))
            out.first = linha.mid(6).trimmed().toDouble();
        else if (linha.startsWith("syscw:"))
            out.second = linha.mid(6).trimmed().toDouble();
    }
    return out;
}

// Yes to every alert.
class Sim : public PerguntasMovimento {
public:
    // Accepts every question, so no link is refused because of an alert.
    bool Confirmar(const QString &) override { return true; }
};

// One database of 1,000 employers of 100 links each, filled once per process:
// every link with its termination values and a movement opened on 2026-12-10;
// ten links of every employer with two balance lines written on 2026-12-01, one
// in 13 of those written long ago (refused with "0142") and one in 7 with a
// pending name change (refused with "0139"); one link in 251 without
// termination values (refused with "0225"): refusals spread over the employers.
struct Base : bench::BaseSintetica {
    // Expected refusals, counted from the filled data by the same rules.
    int recusados = 0;

    Base()
    {
        // K = 0..99,999, one row per link.
        const QString d = bench::kDigitos, k = bench::SequenciaK(100);
        db->IniciarTransacao();
        InserirResponsavel();
        InserirMilEmpregadores();
        InserirTrabalhadores(k);
        // Link K goes to employer MOD(K, 1000) with PIS 10000000000 + K; every link starts in
        // movement state 0.
        db->Executar(QStringLiteral("INSERT INTO SFGTBG04_VINCULO_EMPREGATICIO (NU_TIPO_INSO_EMPRA, NU_INSCRICAO, "
                                    "NU_PIS, NU_CATEGORIA, DT_ADMISSAO_VINCULO, CO_MOVIMENTACAO, "
                                    "DT_MOVIMENTACAO_VINCULO, IC_ESTADO_MOVIMENTO, IC_VALIDACAO_VINCULO) ")
                     + d
                     + QStringLiteral("SELECT 1 + MOD(MOD(K, 1000), 2), 10000000000000 + MOD(K, 1000), "
                                      "10000000000 + K, 1, DATEADD(MOD(K, 3000) DAY TO DATE '2005-01-03'), 'I1', "
                                      "DATE '2026-12-01', 0, 'N' FROM (")
                     + k + QLatin1Char(')'));
        // MOD(NU_PIS, 251) = 7 leaves the termination remuneration NULL on one link in 251.
        db->Executar(QStringLiteral("INSERT INTO SFGTBG06_INFORMACAO_RESCISAO (NU_TIPO_INSO_EMPRA, NU_INSCRICAO, "
                                    "NU_PIS, NU_CATEGORIA, DT_ADMISSAO_VINCULO, VR_REMUNERACAO_RESCISAO, "
                                    "IC_ORIGEM_SALDO_RESCISORIO) SELECT NU_TIPO_INSO_EMPRA, NU_INSCRICAO, NU_PIS, "
                                    "NU_CATEGORIA, DT_ADMISSAO_VINCULO, "
                                    "CASE WHEN MOD(NU_PIS, 251) = 7 THEN NULL ELSE 1500.00 END, 'N' "
                                    "FROM SFGTBG04_VINCULO_EMPREGATICIO"));
        // NU_PIS / 1000 = 10000000 + K / 1000, so the condition keeps K / 1000 divisible by 10.
        // That is K in 0..999, 10,000..10,999 and so on: ten blocks of 1,000, giving each employer
        // ten links and 10,000 in all. Links with MOD(NU_PIS, 13) = 5 get the old recording date.
        for (int conta = 1; conta <= 2; ++conta)
            db->Executar(QStringLiteral("INSERT INTO SFGTBG10_CONTA_EMPREGADO_FGTS (NU_TIPO_INSO_EMPRA, NU_INSCRICAO, "
                                        "NU_PIS, NU_CATEGORIA, DT_ADMISSAO_VINCULO, NO_EMPREGADO, NU_EMPREGADO_ORBEL, "
                                        "NU_SITUACAO_CONTA_EMPREGADO, NU_SITUACAO_PIS, VR_SALDO_RESCISORIO, "
                                        "DT_GRAVACAO_ARQUIVO, NU_SITUACAO_CONTA_EMPRESA) SELECT NU_TIPO_INSO_EMPRA, "
                                        "NU_INSCRICAO, NU_PIS, NU_CATEGORIA, DT_ADMISSAO_VINCULO, 'NOME NA ORBEL', %1, "
                                        "0, 1, 100.00, CASE WHEN MOD(NU_PIS, 13) = 5 THEN DATE '2020-01-01' "
                                        "ELSE DATE '2026-12-01' END, 0 FROM SFGTBG04_VINCULO_EMPREGATICIO "
                                        "WHERE MOD(NU_PIS / 1000, 10) = 0")
                             .arg(conta));
        // Among the same ten links per employer, those with MOD(NU_PIS, 7) = 3 get a pending name
        // change.
        db->Executar(QStringLiteral("INSERT INTO SFGTBG05_ALTERACAO_CADASTRAL (NU_TIPO_INSO_EMPRA, NU_INSCRICAO, NU_PIS, "
                                    "NU_CATEGORIA, DT_ADMISSAO_VINCULO, NU_TIPO_ALTERACAO, IC_CONFIRMACAO, "
                                    "NU_EMPREGADO_ORBEL_ALT_CDSTL) SELECT NU_TIPO_INSO_EMPRA, NU_INSCRICAO, NU_PIS, "
                                    "NU_CATEGORIA, DT_ADMISSAO_VINCULO, 406, 'N', 2 FROM SFGTBG04_VINCULO_EMPREGATICIO "
                                    "WHERE MOD(NU_PIS / 1000, 10) = 0 AND MOD(NU_PIS, 7) = 3"));
        db->Executar(QStringLiteral("INSERT INTO SFGTBG01_ABERTURA_RECOLHIMENTO (NU_TIPO_INSO_EMPRA, NU_INSCRICAO, "
                                    "DT_PAGAMENTO) VALUES (1, 33444555000181, DATE '2026-12-10')"));
        db->Commit();
        // AND binds tighter than OR, so this counts a link with balance lines that has a pending
        // change or an old date, or any link without termination values. A link meeting several
        // rules counts once.
        recusados = db->Abrir(QStringLiteral("SELECT COUNT(*) FROM SFGTBG04_VINCULO_EMPREGATICIO WHERE "
                                             "MOD(NU_PIS / 1000, 10) = 0 AND (MOD(NU_PIS, 7) = 3 OR MOD(NU_PIS, 13) = 5) "
                                             "OR MOD(NU_PIS, 251) = 7"))
                        ->field(0)
                        .toInt();
    }

    // Every link available again, committed (outside the timing).
    void reiniciar(TDBUtils &banco, TArvore &arvore)
    {
        // When called with the counting wrapper these statements are counted, so callers clear the
        // counts afterwards.
        banco.Executar(QStringLiteral("UPDATE SFGTBG04_VINCULO_EMPREGATICIO SET IC_ESTADO_MOVIMENTO = 0"));
        if (!arvore.Carregar())
            throw std::runtime_error("the tree was not built");
    }
};

Base &base()
{
    static Base b;
    return b;
}

void BM_MarcarTodos(benchmark::State &state)
{
    Base &b = base();
    // The tree works through the counting wrapper, so its statements are counted; direct use of
    // b.db stays uncounted.
    BancoContado db(*b.db);
    TArvore arvore(&db);
    // Called before the tree is loaded.
    arvore.DataPagamentoMovimento();
    if (!arvore.Carregar())
        state.SkipWithError("the tree was not built");
    Sim sim;
    int marcados = 0, recusados = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The reset and tree reload happen with the timing paused; the counters are cleared and
        // the I/O baseline is taken only after them.
        b.reiniciar(db, arvore);
        db.Zerar();
        const auto es = ChamadasES();
        state.ResumeTiming();
        // Marks from the tree's first entry and answers every alert through sim.
        const auto r = MarcarParticipacao(arvore, arvore.Entrada(0).Id, sim);  // commits
        state.PauseTiming();
        // System call differences over the marking alone.
        state.counters["leituras"] = ChamadasES().first - es.first;
        state.counters["escritas"] = ChamadasES().second - es.second;
        // Read on b.db directly, so the monitoring query is not counted.
        state.counters["paginas_cache"] =
            b.db->Abrir(QStringLiteral("SELECT MON$PAGE_BUFFERS FROM MON$DATABASE"))->field(0).toInt64();
        marcados = r.Marcados;
        recusados = r.Recusados;
        state.counters["consultas"] = db.consultas.n;
        state.counters["consultas_s"] = db.consultas.segundos();
        state.counters["comandos"] = db.comandos.n;
        state.counters["comandos_s"] = db.comandos.segundos();
        // Every one of the 100,000 links must end marked or refused, and the refusals must match
        // the count taken at fill time.
        if (r.Marcados + r.Recusados != 100000 || r.Recusados != b.recusados) {
            const std::string erro = QStringLiteral("unexpected counts: %1 marked, %2 refused, %3 expected")
                                         .arg(r.Marcados)
                                         .arg(r.Recusados)
                                         .arg(b.recusados)
                                         .toStdString();
            state.SkipWithError(erro.c_str());
            break;
        }
        state.ResumeTiming();
    }
    state.counters["marcados"] = marcados;
    state.counters["recusados"] = recusados;
}

void BM_DesmarcarTodos(benchmark::State &state)
{
    Base &b = base();
    BancoContado db(*b.db);
    TArvore arvore(&db);
    arvore.DataPagamentoMovimento();
    Sim sim;
    int desmarcados = 0;
    for (auto _ : state) {
        state.PauseTiming();
        b.reiniciar(db, arvore);
        // Marks everyone untimed, so the timed call has all the marked links to unmark.
        MarcarParticipacao(arvore, arvore.Entrada(0).Id, sim);
        // Cleared after the marking so the counters hold only the unmarking.
        db.Zerar();
        state.ResumeTiming();
        const auto r = DesmarcarParticipacao(arvore, arvore.Entrada(0).Id);  // commits
        state.PauseTiming();
        desmarcados = r.Desmarcados;
        state.counters["consultas"] = db.consultas.n;
        state.counters["comandos"] = db.comandos.n;
        state.counters["comandos_s"] = db.comandos.segundos();
        // Only marked links can be unmarked: 100,000 minus the refusals.
        if (r.Desmarcados != 100000 - b.recusados) {
            state.SkipWithError("unexpected counts");
            break;
        }
        state.ResumeTiming();
    }
    state.counters["desmarcados"] = desmarcados;
}

} // namespace

// One round each, since every round resets and commits the state of all 100,000 links.
BENCHMARK(BM_MarcarTodos)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_DesmarcarTodos)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
