// Terminal progress of a long job: one line per step into a file or pipe, a bar
// redrawn in place on a terminal, Ctrl+C as a cooperative cancel.

#include "app/progresso_terminal.h"

#include <QTest>
#include <chrono>
#include <atomic>
#include <memory>
#include <cstdio>
#include <gtest/gtest.h>
#include <thread>

using namespace tolv;

namespace {

// A job whose whole body is the callable it is given, so each test scripts what the job does with
// its context; the job type and result rule handed to the base are the same for every test here.
class TarefaFalsa : public Tarefa {
public:
    using Corpo = std::function<bool(ContextoTarefa &)>;
    explicit TarefaFalsa(Corpo corpo) : Tarefa(TipoTarefa::ImportacaoFolha, RegraResultado::CodigoSempre), m_corpo(std::move(corpo)) {}
    bool Executar(ContextoTarefa &c) override { return m_corpo(c); }
    QString CodigoMensagem() const override { return QString(); }

private:
    Corpo m_corpo;
};

const QString kTitulo = QStringLiteral("Importação de Folha de Pagamento");
// The outputs below number the steps 1 to 3 and label them with the first three names, so "[2/3]
// Validando informações" comes from index 1.
const QStringList kEtapas = {QStringLiteral("Validando arquivo"), QStringLiteral("Validando informações"),
                             QStringLiteral("Incluindo informações na base"), QString()};

// Sets a maximum of 3 and advances once inside each of steps 1 to 3, so step e ends at position e
// of 3; the terminal test expects bars at exactly 1/3, 2/3 and 3/3.
bool TresEtapas(ContextoTarefa &c)
{
    c.DefinirMaximo(3);
    for (int e = 1; e <= 3; ++e) {
        c.IniciarEtapa(e);
        c.Avancar();
        c.ConcluirEtapa(e);
    }
    return true;
}

// Runs a job with its output captured.
struct Execucao {
    QString saida;
    EstadoTarefa estado;
};

// Progress writes to a temporary file instead of stdout. `terminal` picks between one line per
// step and the redrawn bar, and `interrupcao`, when given, becomes the interrupt source that
// stands for Ctrl+C.
Execucao Rodar(bool terminal, TarefaFalsa::Corpo corpo, std::function<bool()> interrupcao = {})
{
    std::FILE *f = std::tmpfile();
    Execucao r;
    {
        ProgressoTerminal progresso(kTitulo, kEtapas, f);
        progresso.DefinirTerminal(terminal);
        if (interrupcao)
            progresso.DefinirFonteInterrupcao(std::move(interrupcao));
        ExecutorTarefa executor;
        r.estado = progresso.Executar(executor, std::make_unique<TarefaFalsa>(std::move(corpo)));
    }
    std::rewind(f);
    QByteArray bytes;
    char buf[4096];
    size_t n;
    // Reads the whole file in 4096-byte chunks; the bytes are then decoded as local 8-bit text.
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        bytes.append(buf, qsizetype(n));
    std::fclose(f);
    r.saida = QString::fromLocal8Bit(bytes);
    return r;
}

} // namespace

// A bar of width 10 fills round-down cells and shows a right-aligned percent: 1 of 3 gives 3 '#'
// cells and 33%. A maximum of 0 shows an empty bar at 0% instead of dividing by zero.
TEST(ProgressoTerminal, BarLine)
{
    struct Caso {
        int posicao, maximo;
        const char *esperado;
    };
    const Caso casos[] = {
        {0, 0, "[1/3] X [..........]   0%"},
        {1, 3, "[1/3] X [###.......]  33%"},
        {3, 3, "[1/3] X [##########] 100%"},
        {5, 3, "[1/3] X [##########] 100%"},  // a step past the maximum does not overflow the bar
    };
    for (const Caso &c : casos)
        EXPECT_EQ(ProgressoTerminal::LinhaBarra(QStringLiteral("[1/3] X"), c.posicao, c.maximo, 10),
                  QString::fromLatin1(c.esperado));
}

TEST(ProgressoTerminal, OneLinePerStepWhenNotATerminal)
{
    const Execucao r = Rodar(false, TresEtapas);
    EXPECT_EQ(r.saida, kTitulo + "\n"
                           "[1/3] Validando arquivo\n"
                           "[2/3] Validando informações\n"
                           "[3/3] Incluindo informações na base\n"
                  + kTitulo + ": concluído\n");
    EXPECT_FALSE(r.saida.contains(QLatin1Char('\r')));
    EXPECT_TRUE(r.estado.sucesso);
}

// On a terminal each redraw starts with "\r\x1b[K" (return to column 0, clear line). Splitting on
// '\n' gives the title, three step lines, the final line and the empty text after the last
// newline: six in all.
TEST(ProgressoTerminal, BarRedrawnInPlaceOnATerminal)
{
    const Execucao r = Rodar(true, TresEtapas);
    const QStringList linhas = r.saida.split(QLatin1Char('\n'));
    ASSERT_EQ(linhas.size(), 6) << r.saida.toStdString();
    EXPECT_EQ(linhas[0], kTitulo);
    // What stays visible of each line is its last redraw.
    auto ultimo = [](const QString &l) { return l.mid(l.lastIndexOf(QStringLiteral("\r\x1b[K")) + 4); };
    EXPECT_EQ(ultimo(linhas[1]), ProgressoTerminal::LinhaBarra(QStringLiteral("[1/3] Validando arquivo"), 1, 3));
    EXPECT_EQ(ultimo(linhas[2]), ProgressoTerminal::LinhaBarra(QStringLiteral("[2/3] Validando informações"), 2, 3));
    EXPECT_EQ(ultimo(linhas[3]),
              ProgressoTerminal::LinhaBarra(QStringLiteral("[3/3] Incluindo informações na base"), 3, 3));
    // Two or more clears on the first step line mean it was drawn more than once instead of being
    // printed once.
    EXPECT_TRUE(linhas[1].count(QStringLiteral("\r\x1b[K")) >= 2) << "the bar was not redrawn in place";
    EXPECT_EQ(linhas[4], kTitulo + ": concluído");
}

// Ctrl+C asks the job to stop; once the job is committing, it is refused. The
// real signal path is tested against a child tolv-cli (tests/app).
TEST(ProgressoTerminal, CtrlCCancelsCooperatively)
{
    struct Caso {
        const char *nome;
        bool faseFinal;
        bool cancelado;
        const char *aviso;
        const char *final;
    };
    const Caso casos[] = {
        {"while reading", false, true, "cancelando: aguardando a tarefa parar...",
         ": cancelado: o que estava sendo gravado foi desfeito"},
        {"while committing", true, false, "não é possível cancelar agora", ": concluído"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const bool faseFinal = c.faseFinal;
        // Shared by the body and the interrupt source. The body sets it only once it is running,
        // and after entering the final phase when asked, so the simulated Ctrl+C comes mid-job.
        auto interrompido = std::make_shared<std::atomic<bool>>(false);
        const Execucao r = Rodar(
            false,
            [faseFinal, interrompido](ContextoTarefa &ctx) {
                // If the final phase is refused, the job returns failure before any interrupt is
                // raised.
                if (faseFinal && !ctx.EntrarFaseFinal())
                    return false;
                *interrompido = true;
                // Waits up to 100 × 10 ms for the cancel to be seen. While committing, the cancel
                // is refused, so the loop runs out and the job completes.
                for (int i = 0; i < 100 && !ctx.Cancelado(); ++i)
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                return true;
            },
            [interrompido] { return interrompido->load(); });
        EXPECT_EQ(r.estado.cancelado, c.cancelado);
        EXPECT_TRUE(r.saida.contains(QString::fromUtf8(c.aviso))) << r.saida.toStdString();
        // The source keeps returning true once set, yet the notice must be printed only once.
        EXPECT_EQ(r.saida.count(QString::fromUtf8(c.aviso)), 1) << "a request is acted on once";
        EXPECT_TRUE(r.saida.endsWith(kTitulo + QString::fromUtf8(c.final) + "\n")) << r.saida.toStdString();
    }
}
