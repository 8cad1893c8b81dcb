/*
 * Reads the stored registration into memory so the payroll import can answer its questions without
 * further queries. The cached data is the root party, the set of employers, and a map from link
 * key to movement state. Carregar must run before the lookups are used. It resets everything
 * first, so it can be called again.
 */
#include "cadastro_gravado.h"

#include "core/formatos.h"

namespace tolv {

CadastroGravado::CadastroGravado(TDBUtils &banco) : m_banco(banco) {}

void CadastroGravado::Carregar()
{
    // Resetting first keeps a repeated load from mixing old rows into the new ones.
    m_raiz = TRaizArvore();
    m_empregadores.clear();
    m_vinculos.clear();
    m_quantidade = 0;

    const auto empresas = m_banco.Abrir(QStringLiteral(
        "SELECT NU_TIPO_INSO_EMPRA, NU_INSCRICAO, IC_ESTADO_EMPRESA FROM SFGTBG02_EMPRESA"));
    for (empresas->first(); !empresas->eof(); empresas->next()) {
        const int tipo = empresas->field(0).toInt();
        const qint64 inscricao = empresas->field(1).toInt64();
        const QString estado = Aparar(empresas->field(2).toString());
        // An "R" row always takes the root, and an "A" row takes it only while no "R" has been
        // seen. With rows A then R, or R then A, the root ends as the R row. Of two A rows, the
        // later one wins.
        if (estado == QLatin1String("R") || (estado == QLatin1String("A") && m_raiz.Tipo != QLatin1String("R")))
            m_raiz = TRaizArvore{tipo, inscricao, estado};
        if (estado == QLatin1String("E") || estado == QLatin1String("A"))
            m_empregadores.insert({tipo, inscricao});
    }

    const auto vinculos = m_banco.Abrir(QStringLiteral(
        "SELECT NU_TIPO_INSO_EMPRA, NU_INSCRICAO, NU_PIS, NU_CATEGORIA, DT_ADMISSAO_VINCULO, "
        "COALESCE(IC_ESTADO_MOVIMENTO, 0) FROM SFGTBG04_VINCULO_EMPREGATICIO"));
    m_vinculos.reserve(size_t(vinculos->rowCount()));
    for (vinculos->first(); !vinculos->eof(); vinculos->next()) {
        const ChaveVinculo chave{vinculos->field(0).toInt(), vinculos->field(1).toInt64(), vinculos->field(2).toInt64(),
                                 vinculos->field(3).toInt(), vinculos->field(4).toDate()};
        // If a key appears twice, the later row's state overwrites the earlier one.
        m_vinculos[chave] = vinculos->field(5).toInt();
    }
    // Suppose there is a root, 3 employers and 10 links: the count is 1 + 3 + 10 = 14. An "A" row
    // counts both as the root and as an employer.
    m_quantidade = (m_raiz.Tipo.isEmpty() ? 0 : 1) + int(m_empregadores.size()) + int(m_vinculos.size());
}

bool CadastroGravado::PossuiEmpregador(int tipoInscricao, qint64 inscricao) const
{
    return m_empregadores.contains({tipoInscricao, inscricao});
}

int CadastroGravado::EstadoVinculo(const ChaveVinculo &chave) const
{
    const auto it = m_vinculos.find(chave);
    // Unknown keys give -1, which the import treats as a new link.
    return it == m_vinculos.end() ? -1 : it->second;
}

} // namespace tolv
