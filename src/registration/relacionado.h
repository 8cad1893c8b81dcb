#pragma once

#include <memory>

namespace tolv {

// A related business object of a registration object (the link of a termination
// row, the employer of a link...): either one the caller lends, or one of its own,
// created and loaded on first use and released with its owner's row.
template <class T>
class Relacionado {
public:
    // The lent object, else the own one, made by `criar` (which also loads it) the
    // first time.
    template <class Criar>
    T &Obter(Criar &&criar)
    {
        if (m_emprestado)
            return *m_emprestado;
        if (!m_proprio)
            m_proprio = criar();
        return *m_proprio;
    }
    // The caller's object from now on (not owned); null goes back to the own one.
    void Emprestar(T *objeto) { m_emprestado = objeto; }
    bool Existe() const { return m_emprestado || m_proprio; }
    // Drops the own object; the next use loads it again.
    void Liberar() { m_proprio.reset(); }

private:
    std::unique_ptr<T> m_proprio;
    T *m_emprestado = nullptr;
};

} // namespace tolv
