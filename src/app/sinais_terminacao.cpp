#include "sinais_terminacao.h"

#include <atomic>
#include <csignal>
#include <pthread.h>
#include <thread>
#include <unistd.h>

namespace tolv {

namespace {

std::atomic<bool> g_instalado{false};
std::atomic<bool> g_escutando{false};
std::atomic<int> g_pedidos{0};

sigset_t sinais()
{
    sigset_t s;
    sigemptyset(&s);
    sigaddset(&s, SIGINT);
    sigaddset(&s, SIGTERM);
    return s;
}

// The signal's default action, taken on this thread alone: the process ends as
// if the signal had never been blocked (the parent sees it killed by the signal).
[[noreturn]] void terminarComo(int sinal)
{
    struct sigaction padrao {};
    padrao.sa_handler = SIG_DFL;
    sigemptyset(&padrao.sa_mask);
    sigaction(sinal, &padrao, nullptr);
    sigset_t s;
    sigemptyset(&s);
    sigaddset(&s, sinal);
    pthread_sigmask(SIG_UNBLOCK, &s, nullptr);
    raise(sinal);
    _exit(128 + sinal);
}

void vigiar()
{
    const sigset_t s = sinais();
    for (;;) {
        int sinal = 0;
        if (sigwait(&s, &sinal) != 0)
            continue;
        if (g_escutando.load() && g_pedidos.fetch_add(1) == 0)
            continue;
        terminarComo(sinal);
    }
}

} // namespace

namespace SinaisTerminacao {

void Instalar()
{
    if (g_instalado.exchange(true))
        return;
    const sigset_t s = sinais();
    pthread_sigmask(SIG_BLOCK, &s, nullptr);
    std::thread(vigiar).detach();
}

} // namespace SinaisTerminacao

EscutaTerminacao::EscutaTerminacao()
{
    g_pedidos = 0;
    g_escutando = true;
}

EscutaTerminacao::~EscutaTerminacao() { g_escutando = false; }

bool EscutaTerminacao::Pedido() { return g_pedidos.load() > 0; }

} // namespace tolv
