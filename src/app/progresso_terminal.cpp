/*
 * Draws a job's progress on a stream while an ExecutorTarefa runs it. Executar resets the state,
 * opens an EscutaTerminacao, connects the executor's step, progress and end signals to the
 * handlers, and polls for Ctrl+C every 100 ms until the job ends. The handlers share the current
 * step, the position and maximum, and whether an unfinished bar line is on screen. On a terminal
 * the bar is redrawn in place. Otherwise each step is written once as its own line.
 */
#include "progresso_terminal.h"

#include "sinais_terminacao.h"

#include <QTimer>
#include <unistd.h>

namespace tolv {

// Keeps at most kMaximoEtapas captions. Terminal mode needs a non-null stream that is a tty. The
// interruption source defaults to the listener's request flag.
ProgressoTerminal::ProgressoTerminal(const QString &titulo, const QStringList &etapas, std::FILE *saida,
                                     QObject *parent)
    : QObject(parent)
    , m_titulo(titulo)
    , m_etapas(etapas.mid(0, kMaximoEtapas))
    , m_saida(saida)
    , m_terminal(saida && isatty(fileno(saida)))
    , m_interrupcao(&EscutaTerminacao::Pedido)
{
}

// The position is clamped to [0, maximo], and a maximo of 0 or less gives an empty bar at 0%.
// Integer division truncates: position 15 of 30 at width 30 gives 15 '#', 15 '.' and " 50%".
QString ProgressoTerminal::LinhaBarra(const QString &rotulo, int posicao, int maximo, int largura)
{
    const int pos = std::max(0, maximo > 0 ? std::min(posicao, maximo) : 0);
    const int pct = maximo > 0 ? pos * 100 / maximo : 0;
    const int cheios = maximo > 0 ? pos * largura / maximo : 0;
    return QStringLiteral("%1 [%2%3] %4%")
        .arg(rotulo, QString(cheios, QLatin1Char('#')), QString(largura - cheios, QLatin1Char('.')))
        .arg(pct, 3);
}

// Steps are 1-based, and empty captions are left out of both the numbering and the total. With
// captions {"A", "", "C"}, step 3 gives "[2/2] C". An empty or out-of-range step gives "[etapa
// N]".
QString ProgressoTerminal::rotulo(int etapa) const
{
    int total = 0;
    int ordem = 0;
    for (int i = 0; i < m_etapas.size(); ++i) {
        if (m_etapas[i].isEmpty())
            continue;
        ++total;
        if (i + 1 == etapa)
            ordem = total;
    }
    const QString legenda = etapa >= 1 && etapa <= m_etapas.size() ? m_etapas[etapa - 1] : QString();
    if (legenda.isEmpty() || ordem == 0)
        return QStringLiteral("[etapa %1]").arg(etapa);
    return QStringLiteral("[%1/%2] %3").arg(ordem).arg(total).arg(legenda);
}

void ProgressoTerminal::escrever(const QString &texto)
{
    if (!m_saida)
        return;
    // Flushed on every write so a bar without a newline shows at once.
    std::fputs(texto.toLocal8Bit().constData(), m_saida);
    std::fflush(m_saida);
}

void ProgressoTerminal::redesenhar()
{
    if (!m_terminal)
        return;
    const QString r = m_etapaAtual > 0 ? rotulo(m_etapaAtual) : QStringLiteral("...");
    // "\r" returns to the line start and "\x1b[K" clears to its end, so a shorter line leaves no
    // leftovers.
    escrever(QStringLiteral("\r\x1b[K") + LinhaBarra(r, m_posicao, m_maximo));
    m_linhaAberta = true;
}

void ProgressoTerminal::encerrarLinha()
{
    if (m_linhaAberta)
        escrever(QStringLiteral("\n"));
    m_linhaAberta = false;
}

// A repeated start of the same step is ignored, so no duplicate line is written.
void ProgressoTerminal::aoIniciarEtapa(int etapa)
{
    if (etapa == m_etapaAtual)
        return;
    const bool haviaEtapa = m_etapaAtual > 0;
    m_etapaAtual = etapa;
    if (m_terminal) {
        // The line drawn before the first step is simply overwritten.
        if (haviaEtapa)
            encerrarLinha();
        redesenhar();
    } else {
        escrever(rotulo(etapa) + QStringLiteral("\n"));
    }
}

void ProgressoTerminal::aoProgredir(int posicao, int maximo)
{
    m_posicao = posicao;
    m_maximo = maximo;
    redesenhar();
}

void ProgressoTerminal::aoTerminar(ExecutorTarefa &executor)
{
    // Redrawn once more so the bar shows the final position before the line is closed. The status
    // is chosen in a fixed order: cancelled, error, success, then the result code.
    if (m_terminal && m_linhaAberta)
        redesenhar();
    encerrarLinha();
    const EstadoTarefa &e = executor.Estado();
    QString situacao;
    if (e.cancelado)
        situacao = QStringLiteral("cancelado: o que estava sendo gravado foi desfeito");
    else if (e.excecao)
        situacao = QStringLiteral("interrompido por erro (detalhes no log de erros)");
    else if (e.sucesso)
        situacao = QStringLiteral("concluído");
    else if (!e.codigoResultado.isEmpty())
        situacao = QStringLiteral("não concluído (código %1)").arg(e.codigoResultado);
    else
        situacao = QStringLiteral("não concluído");
    escrever(QStringLiteral("%1: %2\n").arg(m_titulo, situacao));
}

void ProgressoTerminal::verificarInterrupcao(ExecutorTarefa &executor)
{
    // Acts only on the first request in a run. A false return from Cancelar means the job is past
    // the point where it can be cancelled.
    if (m_interrupcaoTratada || !m_interrupcao || !m_interrupcao())
        return;
    m_interrupcaoTratada = true;
    encerrarLinha();
    if (executor.Cancelar()) {
        escrever(QStringLiteral("cancelando: aguardando a tarefa parar... (Ctrl+C de novo encerra já)\n"));
    } else {
        escrever(QStringLiteral("não é possível cancelar agora: a tarefa já está gravando o resultado\n"));
    }
    redesenhar();
}

// Resets all state so the object can run another job. The listener lives only for this call. The
// connections are removed before returning, so later executor signals do not reach the handlers,
// whose lambdas hold the executor by reference. If Iniciar fails, nothing waits and the state is
// returned as it is.
EstadoTarefa ProgressoTerminal::Executar(ExecutorTarefa &executor, std::unique_ptr<Tarefa> tarefa)
{
    m_etapaAtual = 0;
    m_posicao = 0;
    m_maximo = 0;
    m_linhaAberta = false;
    m_interrupcaoTratada = false;
    escrever(m_titulo + QStringLiteral("\n"));

    EscutaTerminacao escuta;
    QList<QMetaObject::Connection> conexoes;
    conexoes << connect(&executor, &ExecutorTarefa::etapaIniciada, this, &ProgressoTerminal::aoIniciarEtapa);
    conexoes << connect(&executor, &ExecutorTarefa::progressoAlterado, this, &ProgressoTerminal::aoProgredir);
    conexoes << connect(&executor, &ExecutorTarefa::execucaoTerminada, this, [this, &executor] { aoTerminar(executor); });
    QTimer vigia;
    vigia.setInterval(100);
    connect(&vigia, &QTimer::timeout, this, [this, &executor] { verificarInterrupcao(executor); });

    if (executor.Iniciar(std::move(tarefa))) {
        vigia.start();
        executor.AguardarFim();
        vigia.stop();
    }
    for (const auto &c : conexoes)
        disconnect(c);
    return executor.Estado();
}

} // namespace tolv
