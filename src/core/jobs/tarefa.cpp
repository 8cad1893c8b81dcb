/*
 * Implements the result rules, the cancel door and the handler table that the job runner uses at
 * the end of a run.
 */
#include "tarefa.h"

namespace tolv {

ResultadoDerivado DerivarResultado(RegraResultado regra, bool executouComSucesso, const QString &codigoObjeto,
                                   bool cancelado)
{
    ResultadoDerivado r;
    switch (regra) {
    case RegraResultado::CodigoSempre:
        r.codigo = codigoObjeto;
        break;
    case RegraResultado::CodigoSeFalhou:
        if (!executouComSucesso)
            r.codigo = codigoObjeto;
        break;
    case RegraResultado::CodigoDeRetorno:
        // Example: "0396" stays as it is, "0144" becomes "0209", and an empty code stays empty
        // whatever the outcome.
        if (codigoObjeto == QLatin1String("0396"))
            r.codigo = codigoObjeto;
        else if (!codigoObjeto.isEmpty())
            r.codigo = QStringLiteral("0209");
        break;
    }
    // The code does not decide success: a cancelled run is never a success.
    r.sucesso = executouComSucesso && !cancelado;
    return r;
}

bool Cancelamento::Solicitar()
{
    std::lock_guard lock(m_mutex);
    // Solicitar and Bloquear take the same mutex, so only one of them can succeed for a run:
    // whichever takes the lock first wins.
    if (m_bloqueado)
        return false;
    m_solicitado.store(true, std::memory_order_release);
    return true;
}

bool Cancelamento::Bloquear()
{
    std::lock_guard lock(m_mutex);
    if (m_solicitado.load(std::memory_order_acquire))
        return false;
    m_bloqueado = true;
    return true;
}

bool Cancelamento::Bloqueado() const
{
    std::lock_guard lock(m_mutex);
    return m_bloqueado;
}

void Cancelamento::Reiniciar()
{
    std::lock_guard lock(m_mutex);
    m_solicitado.store(false, std::memory_order_release);
    m_bloqueado = false;
}

void TabelaTratadores::Registrar(TipoTarefa tipo, TratadorResultado tratador)
{
    m_tratadores[tipo] = std::move(tratador);
}

bool TabelaTratadores::Tratar(const EstadoTarefa &estado, Tarefa *tarefa) const
{
    const auto it = m_tratadores.find(estado.tipo);
    // A registered but empty function counts as no handler.
    if (it == m_tratadores.end() || !it->second)
        return false;
    it->second(estado, tarefa);
    return true;
}

} // namespace tolv
