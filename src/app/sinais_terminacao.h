#pragma once

namespace tolv {

// Ctrl+C (SIGINT) and SIGTERM of tolv-cli. Both are blocked in every thread and
// taken by one thread of their own with sigwait, so no handler ever interrupts a
// thread that is inside the database engine (the embedded engine reacts to an
// interrupted thread by shutting itself down, and that shutdown raced with the
// job's own roll-back and hung the process at exit).
//
// Outside a job a request ends the process at once, as the signal's default
// action would. While an EscutaTerminacao lives, the first request is only
// recorded (the job is cancelled and rolled back by its runner); a second one
// ends the process at once.
namespace SinaisTerminacao {

// Blocks both signals in the calling thread and starts the thread that takes
// them. Call first thing in main: only threads started afterwards inherit the
// blocked mask. A program this process starts would inherit it too: unblock
// both in the child before it runs, should one ever be started.
void Instalar();

} // namespace SinaisTerminacao

// A job is listening for termination requests while the object lives.
class EscutaTerminacao {
public:
    EscutaTerminacao();
    ~EscutaTerminacao();
    EscutaTerminacao(const EscutaTerminacao &) = delete;
    EscutaTerminacao &operator=(const EscutaTerminacao &) = delete;

    // True once a request arrived while listening.
    static bool Pedido();
};

} // namespace tolv
