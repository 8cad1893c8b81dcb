#pragma once

#include "core/chave_vinculo.h"
#include "core/db_utils.h"
#include "registration/estabelecimento.h"

#include <QPair>
#include <QSet>
#include <unordered_map>

namespace tolv {

// The stored registration as the payroll import asks about it, read once: who the
// root is (the responsible party alone, else the one that is also an employer),
// which employers are registered (states "E" and "A") and which links, with their
// movement states. Links are found by their key.
class CadastroGravado {
public:
    explicit CadastroGravado(TDBUtils &banco);

    // Reads employers and links; database errors are raised.
    void Carregar();

    // Root, employers and links: what a view of the registration lists.
    int Quantidade() const { return m_quantidade; }
    const TRaizArvore &Raiz() const { return m_raiz; }
    void AlterarRaiz(const TRaizArvore &raiz) { m_raiz = raiz; }
    // A CEI and a CNPJ with the same number are two employers.
    bool PossuiEmpregador(int tipoInscricao, qint64 inscricao) const;
    // The link's movement state (0..3); -1 when it is not registered.
    int EstadoVinculo(const ChaveVinculo &chave) const;

private:
    TDBUtils &m_banco;
    TRaizArvore m_raiz;
    QSet<QPair<int, qint64>> m_empregadores;
    std::unordered_map<ChaveVinculo, int, HashChaveVinculo> m_vinculos;
    int m_quantidade = 0;
};

} // namespace tolv
