#pragma once

// Runs the tolv-cli executable as a child process on a program directory of its
// own: what only a separate process shows (signals, a database held by another
// program, the engine's lock folder, files that block when opened).

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <csignal>
#include <memory>

namespace tolv::test {

class ProcessoCli {
public:
    // `ambiente`: extra "NOME=VALOR" entries.
    ProcessoCli(const QString &home, const QStringList &args, const QStringList &ambiente = {})
    {
        if (!QCoreApplication::instance()) {
            static int argc = 1;
            static char nome[] = "app_test";
            static char *argv[] = {nome, nullptr};
            static QCoreApplication app(argc, argv);
        }
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TOLV_HOME"), home);
        env.remove(QStringLiteral("FIREBIRD_LOCK"));
        for (const QString &e : ambiente)
            env.insert(e.section(QLatin1Char('='), 0, 0), e.section(QLatin1Char('='), 1));
        m_processo.setProcessEnvironment(env);
        m_processo.start(QStringLiteral(TOLV_CLI), args);
        m_processo.waitForStarted();
    }
    ~ProcessoCli()
    {
        if (m_processo.state() != QProcess::NotRunning) {
            m_processo.kill();
            m_processo.waitForFinished();
        }
    }

    // Waits until standard error holds `trecho`; false on exit or timeout.
    bool AguardarErro(const QString &trecho, int ms)
    {
        QElapsedTimer t;
        t.start();
        while (!m_err.contains(trecho)) {
            if (t.elapsed() > ms || m_processo.state() == QProcess::NotRunning)
                return false;
            m_processo.waitForReadyRead(50);
            ler();
        }
        return true;
    }

    void Sinal(int s) { ::kill(pid_t(m_processo.processId()), s); }

    // Waits for the exit; false when the process is still running after `ms`.
    bool AguardarFim(int ms)
    {
        const bool fim = m_processo.waitForFinished(ms);
        ler();
        return fim;
    }

    bool Encerrado() const { return m_processo.exitStatus() == QProcess::NormalExit; }
    int Codigo() const { return m_processo.exitCode(); }
    const QString &Saida() const { return m_out; }
    const QString &Erro() const { return m_err; }

private:
    void ler()
    {
        m_out += QString::fromLocal8Bit(m_processo.readAllStandardOutput());
        m_err += QString::fromLocal8Bit(m_processo.readAllStandardError());
    }

    QProcess m_processo;
    QString m_out, m_err;
};

struct SaidaFilho {
    bool terminou = false;  // false: still running at the time limit (then killed)
    int rc = -1;
    QString out, err;
};

inline SaidaFilho RodarCliFilho(const QString &home, const QStringList &args, int ms = 60000)
{
    ProcessoCli p(home, args);
    SaidaFilho s;
    s.terminou = p.AguardarFim(ms);
    s.rc = s.terminou && p.Encerrado() ? p.Codigo() : -1;
    s.out = p.Saida();
    s.err = p.Erro();
    return s;
}

} // namespace tolv::test
