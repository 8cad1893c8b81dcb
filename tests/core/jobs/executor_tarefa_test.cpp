// The long-job runner: result rules per kind, cooperative cancel with the
// roll-back only after the worker stopped, progress order, exceptions.

#include "core/jobs/executor_tarefa.h"

#include "core/errors.h"
#include "core/program_directory.h"
#include "support/test_support.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

using namespace tolv;
using namespace tolv::test;

namespace {

void GarantirAplicacao()
{
    if (QCoreApplication::instance())
        return;
    // argc and argv are static because QCoreApplication keeps references to them for its whole
    // life, and locals would dangle once this function returns; the application object is created
    // at most once per process, since a second call finds the instance and returns.
    static int argc = 1;
    static char nome[] = "files_test";
    static char *argv[] = {nome, nullptr};
    new QCoreApplication(argc, argv);  // lives until the process ends
}

// Test job whose Executar only runs the supplied lambda; the message code and the cancel
// permission are fixed at construction, while the result rule and the object flag go to the Tarefa
// base, so one class can stand for every job kind.
class TarefaFalsa : public Tarefa {
public:
    using Corpo = std::function<bool(ContextoTarefa &)>;
    TarefaFalsa(TipoTarefa tipo, Corpo corpo, QString codigo = {}, bool permiteCancelar = true,
                RegraResultado regra = RegraResultado::CodigoSempre, bool entregaObjeto = false)
        : Tarefa(tipo, regra, entregaObjeto), m_corpo(std::move(corpo)), m_permite(permiteCancelar), codigo(std::move(codigo))
    {
    }
    // The lambda's bool is the job's own outcome; the tests compare it with the sucesso the
    // handler receives.
    bool Executar(ContextoTarefa &c) override { return m_corpo(c); }
    QString CodigoMensagem() const override { return codigo; }
    bool PermiteCancelar() const override { return m_permite; }

private:
    Corpo m_corpo;
    bool m_permite;

public:
    // CodigoMensagem reads this field on each call, so a value assigned after construction is what
    // the runner sees.
    QString codigo;
};

// Returns the job as std::unique_ptr<Tarefa>, the form Iniciar takes, with the same defaults as
// the TarefaFalsa constructor.
std::unique_ptr<Tarefa> Falsa(TipoTarefa tipo, TarefaFalsa::Corpo corpo, QString codigo = {}, bool permiteCancelar = true,
                              RegraResultado regra = RegraResultado::CodigoSempre, bool entregaObjeto = false)
{
    return std::make_unique<TarefaFalsa>(tipo, std::move(corpo), std::move(codigo), permiteCancelar, regra,
                                         entregaObjeto);
}

// Starts the job and waits for its end; a runner that never ends fails the test
// instead of hanging it.
void Rodar(ExecutorTarefa &executor, std::unique_ptr<Tarefa> tarefa)
{
    // An ASSERT inside a helper returns only from the helper, so a refused start skips the wait
    // and the checks below while the calling test goes on.
    ASSERT_TRUE(executor.Iniciar(std::move(tarefa)));
    bool estourou = false;
    // The guard can only fire if the wait lets this thread's event loop run; on timeout it cancels
    // the job so the wait can end, and the flag turns the hang into a failure.
    QTimer guarda;
    guarda.setSingleShot(true);
    QObject::connect(&guarda, &QTimer::timeout, [&] {
        estourou = true;
        executor.Cancelar();
    });
    // 30000 ms is a 30-second limit per job.
    guarda.start(30000);
    executor.AguardarFim();
    EXPECT_FALSE(estourou) << "the job did not end in time";
    EXPECT_FALSE(executor.EmExecucao());
}

// SetUpTestSuite creates the application once for the suite; each test gets a fresh program
// directory and a recording presenter. The scope is declared after the presenter, so it is built
// after it and destroyed before it.
class ExecutorTarefaTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { GarantirAplicacao(); }

    TempProgramDir home;
    RecordingPresenter presenter;
    PresenterScope scope{&presenter};
};

} // namespace

// Each row gives rule, whether the run succeeded, the object's code and the cancel flag, then the
// expected code and success. In every row success equals ran and not cancelled; for example
// CodigoSeFalhou with a successful run and "0253" gives an empty code and success true.
TEST(DerivarResultado, ResultCodeAndSuccessPerRule)
{
    using T = RegraResultado;
    struct Caso {
        T regra;
        bool executou;
        const char *codigoObjeto;
        bool cancelado;
        const char *codigo;
        bool sucesso;
    };
    const Caso casos[] = {
        // payroll import: the object's code, whatever the outcome
        {T::CodigoSempre, true, "", false, "", true},
        {T::CodigoSempre, false, "0396", false, "0396", false},
        {T::CodigoSempre, true, "0074", false, "0074", true},
        // balance load and rescission file: the code only when the run failed
        {T::CodigoSeFalhou, false, "0253", false, "0253", false},
        {T::CodigoSeFalhou, true, "0253", false, "", true},
        // identification key and processed guides: 0396 kept, any other code 0209
        {T::CodigoDeRetorno, false, "0396", false, "0396", false},
        {T::CodigoDeRetorno, false, "0385", false, "0209", false},
        {T::CodigoDeRetorno, false, "0442", false, "0209", false},
        {T::CodigoDeRetorno, true, "", false, "", true},
        // a cancelled run was rolled back: never a success, whatever the rule
        {T::CodigoSempre, true, "", true, "", false},
        {T::CodigoSeFalhou, true, "", true, "", false},
        {T::CodigoDeRetorno, true, "", true, "", false},
    };
    for (const Caso &c : casos) {
        // The trace names the failing row, since all rows share one loop.
        SCOPED_TRACE(testing::Message() << "rule " << int(c.regra) << " ran " << c.executou << " code '"
                                        << c.codigoObjeto << "' cancelled " << c.cancelado);
        const ResultadoDerivado r =
            DerivarResultado(c.regra, c.executou, QString::fromLatin1(c.codigoObjeto), c.cancelado);
        EXPECT_EQ(r.codigo, QString::fromLatin1(c.codigo));
        EXPECT_EQ(r.sucesso, c.sucesso);
    }
}

// Whichever of Solicitar and Bloquear comes first wins, and the other then returns false; after
// Bloquear wins, Solicitado stays false.
TEST(Cancelamento, TheFinalPhaseAndTheCancelExcludeEachOther)
{
    Cancelamento a;
    EXPECT_TRUE(a.Solicitar());
    EXPECT_FALSE(a.Bloquear()) << "a job cancelled before its commit must not commit";

    Cancelamento b;
    EXPECT_TRUE(b.Bloquear());
    EXPECT_FALSE(b.Solicitar()) << "a job past its commit cannot be reported as cancelled";
    EXPECT_FALSE(b.Solicitado());
}

// The handler runs on the interface thread with the derived result, and gets the
// file object only for the kinds that read it.
TEST_F(ExecutorTarefaTest, HandlerGetsTheResultOnTheInterfaceThread)
{
    using R = RegraResultado;
    // recebeObjeto does two jobs in each row: it is passed as entregaObjeto, and it is the
    // expected answer to whether the handler's Tarefa pointer is non-null.
    struct Caso {
        TipoTarefa tipo;
        R regra;
        bool executou;
        const char *codigo;
        const char *resultado;
        bool recebeObjeto;
    };
    const Caso casos[] = {
        {TipoTarefa::ImportacaoFolha, R::CodigoSempre, false, "0250", "0250", true},
        {TipoTarefa::CargaSaldo, R::CodigoSeFalhou, false, "0253", "0253", true},
        {TipoTarefa::ChaveIdentificacao, R::CodigoDeRetorno, false, "0385", "0209", false},
        {TipoTarefa::RetornoGuia, R::CodigoDeRetorno, true, "", "", false},
        {TipoTarefa::ArquivoRescisorio, R::CodigoSeFalhou, true, "0367", "", false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(int(c.tipo));
        int chamadas = 0;
        EstadoTarefa visto;
        bool temObjeto = false;
        bool naInterface = false;
        QThread *threadDoTrabalho = nullptr;
        TabelaTratadores tabela;
        // The handler counts its calls, keeps the state, notes whether it got the object and
        // whether it runs on the application's main thread.
        tabela.Registrar(c.tipo, [&](const EstadoTarefa &e, Tarefa *t) {
            ++chamadas;
            visto = e;
            temObjeto = t != nullptr;
            naInterface = QThread::currentThread() == QCoreApplication::instance()->thread();
        });
        // A new runner per row, so no state or handler carries over from an earlier case.
        ExecutorTarefa executor;
        executor.DefinirTratadores(tabela);
        // Copied so the worker's lambda holds its own value instead of reaching the row through a
        // reference.
        const bool executou = c.executou;
        Rodar(executor, Falsa(
                            c.tipo,
                            [&, executou](ContextoTarefa &) {
                                // Written on the worker and read only after Rodar returned, once
                                // the job has ended.
                                threadDoTrabalho = QThread::currentThread();
                                return executou;
                            },
                            QString::fromLatin1(c.codigo), true, c.regra, c.recebeObjeto));
        EXPECT_EQ(chamadas, 1);
        EXPECT_TRUE(naInterface);
        EXPECT_NE(threadDoTrabalho, QCoreApplication::instance()->thread()) << "the job ran on the interface thread";
        EXPECT_EQ(visto.codigoResultado, QString::fromLatin1(c.resultado));
        // No cancel happens here, so success must follow the job's own return value.
        EXPECT_EQ(visto.sucesso, c.executou);
        EXPECT_FALSE(visto.cancelado);
        EXPECT_EQ(temObjeto, c.recebeObjeto);
        EXPECT_TRUE(executor.Estado().finalizada);
    }
}

TEST_F(ExecutorTarefaTest, StepsAndProgressArriveInOrderOnTheInterfaceThread)
{
    ExecutorTarefa executor;
    QStringList eventos;
    bool foraDaInterface = false;
    // Records each event in arrival order and raises the flag if any of them arrives off the
    // interface thread.
    auto anotar = [&](const QString &s) {
        foraDaInterface = foraDaInterface || QThread::currentThread() != QCoreApplication::instance()->thread();
        eventos << s;
    };
    QObject::connect(&executor, &ExecutorTarefa::etapaIniciada, [&](int n) { anotar(QStringLiteral("inicia %1").arg(n)); });
    QObject::connect(&executor, &ExecutorTarefa::etapaConcluida, [&](int n) { anotar(QStringLiteral("conclui %1").arg(n)); });
    QObject::connect(&executor, &ExecutorTarefa::progressoAlterado,
                     [&](int p, int m) { anotar(QStringLiteral("%1/%2").arg(p).arg(m)); });
    QObject::connect(&executor, &ExecutorTarefa::execucaoTerminada, [&] { anotar(QStringLiteral("terminada")); });
    QObject::connect(&executor, &ExecutorTarefa::tarefaEncerrada, [&] { anotar(QStringLiteral("encerrada")); });
    TabelaTratadores tabela;
    tabela.Registrar(TipoTarefa::ImportacaoFolha, [&](const EstadoTarefa &, Tarefa *) { anotar(QStringLiteral("tratador")); });
    executor.DefinirTratadores(tabela);

    // The maximum starts at 3, step 2 raises it to 4 and makes a call into the interface thread,
    // and each step advances the position once.
    Rodar(executor, Falsa(TipoTarefa::ImportacaoFolha, [&](ContextoTarefa &c) {
              c.DefinirMaximo(3);
              for (int etapa = 1; etapa <= 3; ++etapa) {
                  c.IniciarEtapa(etapa);
                  if (etapa == 2) {
                      c.AumentarMaximo();
                      // A call into the interface thread keeps its place among the reports.
                      c.ExecutarNaInterface([&] { anotar(QStringLiteral("interface")); });
                  }
                  c.Avancar();
                  c.ConcluirEtapa(etapa);
              }
              return true;
          }));

    // Trace: DefinirMaximo(3) reports 0/3; the Avancar of step 1 reports 1/3; AumentarMaximo in
    // step 2 reports 1/4, before Avancar makes it 2/4. IniciarEtapa and ConcluirEtapa report no
    // progress. After the run come the end of execution, the handler, then the job's close.
    const QStringList esperado = {
        "0/0", // Iniciar
        "0/3", "inicia 1", "1/3", "conclui 1",
        "inicia 2", "1/4", "interface", "2/4", "conclui 2",
        "inicia 3", "3/4", "conclui 3",
        "terminada", "tratador", "encerrada",
    };
    EXPECT_EQ(eventos, esperado);
    EXPECT_FALSE(foraDaInterface);
    // Three Avancar calls give position 3; one AumentarMaximo on top of 3 gives maximum 4.
    EXPECT_EQ(executor.Posicao(), 3);
    EXPECT_EQ(executor.Maximo(), 4);
}

// Exceptions never cross the event loop: the run's goes to the global handler
// (EAbort silently) and the job still ends through its result handler; one raised
// by the handler itself is logged too.
TEST_F(ExecutorTarefaTest, ExceptionsEndTheJobThroughTheGlobalHandler)
{
    struct Caso {
        const char *nome;
        std::function<void()> noTrabalho;
        bool tratadorLanca;
        bool registrado;
        const char *tipoNoLog;
    };
    const Caso casos[] = {
        {"database error in the run", [] { throw DatabaseError(QStringLiteral("falha no INSERT")); }, false, true,
         "Tipo de Erro: DatabaseError"},
        {"silent abort in the run", [] { throw EAbort(); }, false, false, ""},
        {"error in the handler", [] {}, true, true, "Tipo de Erro: ENegocio"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Clears the log file and the shown errors, so each case sees only what it produced.
        QFile::remove(ProgramDirectory::errorLog());
        presenter.systemErrors.clear();
        int chamadas = 0;
        // Count of shown errors at the moment the handler starts, compared at the end to prove the
        // error was shown before the handler ran.
        size_t errosAntesDoTratador = 0;
        EstadoTarefa visto;
        TabelaTratadores tabela;
        const bool lanca = c.tratadorLanca;
        tabela.Registrar(TipoTarefa::ImportacaoFolha, [&, lanca](const EstadoTarefa &e, Tarefa *) {
            ++chamadas;
            visto = e;
            errosAntesDoTratador = presenter.systemErrors.size();
            if (lanca)
                throw ENegocio(QStringLiteral("tratador com defeito"));
        });
        ExecutorTarefa executor;
        executor.DefinirTratadores(tabela);
        bool encerrada = false;
        QObject::connect(&executor, &ExecutorTarefa::tarefaEncerrada, [&] { encerrada = true; });
        auto corpo = c.noTrabalho;
        // The job returns true only if the case's body does not throw; when it throws, the handler
        // still runs once.
        Rodar(executor, Falsa(TipoTarefa::ImportacaoFolha, [corpo](ContextoTarefa &) {
                  corpo();
                  return true;
              }, QStringLiteral("0250")));

        EXPECT_TRUE(encerrada);
        EXPECT_EQ(chamadas, 1);
        // With the default CodigoSempre rule the handler gets the object's code "0250" even though
        // the run threw.
        EXPECT_EQ(visto.codigoResultado, QStringLiteral("0250"));
        QFile log(ProgramDirectory::errorLog());
        // Logged cases: the log names the exception type, and exactly one error is shown, with the
        // expected title in the second field.
        if (c.registrado) {
            ASSERT_TRUE(log.open(QIODevice::ReadOnly));
            EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(QString::fromLatin1(c.tipoNoLog)));
            ASSERT_EQ(presenter.systemErrors.size(), 1u);
            EXPECT_EQ(presenter.systemErrors[0].second, QStringLiteral("TOLV Eletrônica"));
        } else {
            EXPECT_FALSE(log.exists());
            EXPECT_TRUE(presenter.systemErrors.empty());
        }
        // Only for an exception in the run: the state marks the exception and no success, and no
        // error was shown after the handler began.
        if (!c.tratadorLanca) {
            EXPECT_TRUE(visto.excecao);
            EXPECT_FALSE(visto.sucesso);
            EXPECT_EQ(errosAntesDoTratador, presenter.systemErrors.size()) << "the error is shown before the handler";
        }
    }
}

// The runner being destroyed while the worker waits for the interface thread
// must release the worker, not wait for it forever.
TEST_F(ExecutorTarefaTest, DestroyingTheRunnerReleasesAWorkerWaitingForTheInterface)
{
    // Atomic because the worker writes these flags and the test thread reads them.
    std::atomic<bool> abortado{false};
    std::atomic<bool> esperando{false};
    auto executor = std::make_unique<ExecutorTarefa>();
    // The job blocks in ExecutarNaInterface; this test never runs an event loop, so nothing ever
    // serves the call.
    ASSERT_TRUE(executor->Iniciar(Falsa(TipoTarefa::ArquivoRescisorio, [&](ContextoTarefa &c) {
        esperando = true;
        try {
            c.ExecutarNaInterface([] {});
        } catch (const EAbort &) {
            abortado = true;
        }
        return false;
    })));
    // Polls up to 500 times at 10 ms, about 5 s, for the worker to reach the call. The flag is
    // raised just before the call, so the reset may come a moment before the worker actually
    // blocks.
    for (int i = 0; i < 500 && !esperando; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(esperando);
    // The flag is checked right after reset, so the destructor must release the blocked call with
    // EAbort and wait until the worker has left its catch.
    executor.reset();  // no event loop ran: the call was never served
    EXPECT_TRUE(abortado);
}

namespace {

// A throw-away database with one table; the job writes into it through the
// shared connection, as every reader does.
class CancelamentoBancoTest : public ExecutorTarefaTest {
protected:
    // Runs after the base fixture's members exist, so the database goes under this test's own
    // program directory; each test gets a new file with one empty table.
    void SetUp() override
    {
        db = OpenEmptyDatabase(home.path(QStringLiteral("VESK/BD/TOLV.FDB")));
        db->Executar(QStringLiteral("CREATE TABLE LINHA_TESTE (NU_LINHA INTEGER NOT NULL)"));
    }

    // Counts rows through the same connection the job writes on, so the result includes the work
    // of any transaction still open on it.
    int Linhas()
    {
        auto rs = db->Abrir(QStringLiteral("SELECT COUNT(*) AS N FROM LINHA_TESTE"));
        rs->first();
        return rs->field(QStringLiteral("N")).toInt();
    }

    void Inserir(int n) { db->Executar(QStringLiteral("INSERT INTO LINHA_TESTE VALUES (%1)").arg(n)); }

    // Waits on the worker until the interface thread raised the flag.
    static bool EsperarCancelamento(ContextoTarefa &c)
    {
        for (int i = 0; i < 1000 && !c.Cancelado(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return c.Cancelado();
    }

    std::unique_ptr<TIbxUtils> db;
};

} // namespace

// The user cancels half-way while a line is being written. The flag only stops
// the job; the roll-back comes after it stopped, so the line in flight (which a
// roll-back made too early would have committed on its own) goes too.
TEST_F(CancelamentoBancoTest, CancelHalfWayLeavesNothingWritten)
{
    // Passing the connection lets the runner roll back what the job left open after the worker
    // stopped.
    ExecutorTarefa executor(db.get());
    // Runs on the interface thread when position 5 is reported; the job permits cancel and never
    // enters its final phase, so Cancelar must accept.
    QObject::connect(&executor, &ExecutorTarefa::progressoAlterado, [&](int posicao, int) {
        if (posicao == 5) {
            EXPECT_TRUE(executor.Cancelar());
        }
    });
    EstadoTarefa visto;
    // Starts with the opposite of the expected values, so a handler that never ran fails the
    // checks.
    bool transacaoNoTratador = true;
    int linhasNoTratador = -1;
    TabelaTratadores tabela;
    tabela.Registrar(TipoTarefa::ImportacaoFolha, [&](const EstadoTarefa &e, Tarefa *) {
        visto = e;
        transacaoNoTratador = db->EmTransacao();
        linhasNoTratador = Linhas();
    });
    executor.DefinirTratadores(tabela);
    int linhasEscritas = 0;

    // Trace: rows 1 to 5 go in; the Avancar at 5 triggers the cancel; the worker waits for the
    // flag, writes row 99 as the sixth row, and at i = 6 sees the flag and returns without
    // committing. The runner then rolls back all six rows.
    Rodar(executor, Falsa(TipoTarefa::ImportacaoFolha, [&](ContextoTarefa &c) {
              db->IniciarTransacao();
              c.DefinirMaximo(10);
              for (int i = 1; i <= 10; ++i) {
                  // The returned true does not count as success, because a cancelled run is never
                  // a success.
                  if (c.Cancelado())
                      return true;  // readers return their current result
                  Inserir(i);
                  ++linhasEscritas;
                  c.Avancar();
                  if (i == 5) {
                      EXPECT_TRUE(EsperarCancelamento(c));
                      Inserir(99);  // the line that was already under way
                      ++linhasEscritas;
                  }
              }
              db->Commit();
              return true;
          }));

    EXPECT_EQ(linhasEscritas, 6);
    EXPECT_TRUE(visto.cancelado);
    EXPECT_FALSE(visto.sucesso) << "a rolled-back import reported as done";
    EXPECT_FALSE(transacaoNoTratador);
    EXPECT_EQ(linhasNoTratador, 0);
    EXPECT_EQ(Linhas(), 0);
    EXPECT_FALSE(db->EmTransacao());
}

// A transaction the job forgot to close is rolled back, never left for the next
// statement of the interface to commit.
TEST_F(CancelamentoBancoTest, ATransactionLeftOpenIsRolledBack)
{
    // The job opens a transaction, inserts and returns without Commit; after the runner rolls it
    // back, row 2 autocommits alone and the count is 1.
    ExecutorTarefa executor(db.get());
    Rodar(executor, Falsa(TipoTarefa::CargaSaldo, [&](ContextoTarefa &) {
              db->IniciarTransacao();
              Inserir(1);
              return true;
          }));
    EXPECT_FALSE(db->EmTransacao());
    Inserir(2);  // autocommitted by itself, without the job's row
    EXPECT_EQ(Linhas(), 1);
}

// Once the job entered its final phase (commit, file handed to the bank) a cancel
// is refused, and a cancel that came first keeps the job from committing.
TEST_F(CancelamentoBancoTest, CancelAndFinalPhaseNeverBothWin)
{
    {
        // The final phase is entered first, so a cancel pressed from the interface afterwards is
        // refused, and the commit of row 1 stands.
        ExecutorTarefa executor(db.get());
        bool cancelAceito = true;
        Rodar(executor, Falsa(TipoTarefa::ArquivoRescisorio, [&](ContextoTarefa &c) {
                  db->IniciarTransacao();
                  Inserir(1);
                  if (!c.EntrarFaseFinal())
                      return false;
                  c.ExecutarNaInterface([&] { cancelAceito = executor.Cancelar(); });
                  db->Commit();
                  return true;
              }));
        EXPECT_FALSE(cancelAceito);
        EXPECT_FALSE(executor.Estado().cancelado);
        EXPECT_TRUE(executor.Estado().sucesso);
        EXPECT_EQ(Linhas(), 1);
    }
    {
        // The cancel comes first, so EntrarFaseFinal refuses and the job returns without commit.
        // Row 2 is rolled back, and the count of 1 is row 1 from the block above, which shares the
        // same database.
        ExecutorTarefa executor(db.get());
        bool faseFinal = true;
        Rodar(executor, Falsa(TipoTarefa::ArquivoRescisorio, [&](ContextoTarefa &c) {
                  db->IniciarTransacao();
                  Inserir(2);
                  c.ExecutarNaInterface([&] { executor.Cancelar(); });
                  faseFinal = c.EntrarFaseFinal();
                  if (!faseFinal)
                      return false;
                  db->Commit();
                  return true;
              }));
        EXPECT_FALSE(faseFinal);
        EXPECT_TRUE(executor.Estado().cancelado);
        EXPECT_EQ(Linhas(), 1);
    }
}

TEST_F(ExecutorTarefaTest, AJobThatForbidsCancelIgnoresTheButton)
{
    ExecutorTarefa executor;
    bool aceito = true;
    // Starts true, so only the runner's signal can make it false.
    bool disponivel = true;
    QObject::connect(&executor, &ExecutorTarefa::cancelamentoDisponivel, [&](bool d) { disponivel = d; });
    // The fourth argument false makes PermiteCancelar return false. The job returns true only if
    // the cancel left no flag, which makes the success check below also a check that Cancelar
    // changed nothing.
    Rodar(executor, std::make_unique<TarefaFalsa>(
                        TipoTarefa::ChaveIdentificacao,
                        [&](ContextoTarefa &c) {
                            c.ExecutarNaInterface([&] { aceito = executor.Cancelar(); });
                            return !c.Cancelado();
                        },
                        QString(), false));
    EXPECT_FALSE(disponivel);
    EXPECT_FALSE(aceito);
    EXPECT_TRUE(executor.Estado().sucesso);
}
