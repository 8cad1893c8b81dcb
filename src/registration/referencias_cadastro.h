#pragma once

#include "calculation/tabelas_indices.h"
#include "core/date.h"
#include "core/db_utils.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace tolv {

// One rate row of a category (SFGTBT14_ALIQUOTA_CALCULO_DPSTO).
struct AliquotaCategoria {
    int Ano = 0;
    int Mes = 0;
    double Percentual = 0;
    Money RemuneracaoMinima;
    Money SaldoMinimo;
};

// The reference tables the registration rules look codes up in (CNAE, FPAS,
// "Simples" options, states, categories, CBO, movement and withdrawal codes and
// their combinations, education levels, the simplified JAM index) and the
// workers already stored. As created, every question is one query, as a screen
// asks it. Carregar reads the tables once, so that a long run (the payroll
// import, a hundred thousand workers) answers from memory; they must not change
// while it lasts. Texts compare as the database compares them: exactly, except
// for trailing blanks.
class TReferenciasCadastro {
public:
    explicit TReferenciasCadastro(TDBUtils &banco);

    // Reads every table; database errors raise.
    void Carregar();
    bool Carregada() const { return m_carregada; }

    // Numeric codes given as text: one that is not all digits, or that its
    // column cannot hold, is known absent.
    bool CnaeExiste(const QString &cnae);
    bool FpasExiste(const QString &fpas);
    bool GrauInstrucaoExiste(const QString &grau);
    bool SimplesExiste(int simples);
    bool CategoriaExiste(int categoria);
    bool UfExiste(const QString &uf);
    bool CboExiste(const QString &cbo);
    bool MovimentacaoExiste(const QString &codigo);
    bool SaqueExiste(const QString &codigo);
    // The withdrawal code allowed for the movement code and category.
    bool SaquePermitido(const QString &saque, const QString &movimentacao, int categoria);
    // The simplified-index row of a competence under an edital; none when the
    // table lacks it. Loaded per edital.
    std::optional<LinhaSimplificado> Simplificado(Date edital, Date competencia);
    // The rate rows of a category, the latest start first. Loaded per category;
    // the reference is good until the next call.
    const std::vector<AliquotaCategoria> &Aliquotas(int categoria);

    // The workers stored (by PIS): read once by CarregarTrabalhadores, kept up to
    // date by the caller with AnotarTrabalhador as it stores more.
    void CarregarTrabalhadores();
    bool TrabalhadorGravado(qint64 pis) const { return m_trabalhadores.contains(pis); }
    void AnotarTrabalhador(qint64 pis) { m_trabalhadores.insert(pis); }

private:
    TDBUtils &m_banco;
    bool m_carregada = false;
    QSet<qint64> m_cnae, m_fpas, m_grau, m_simples, m_categorias;
    QSet<QString> m_uf, m_cbo, m_movimentacao, m_saque, m_saqueCombinado;
    std::map<qint32, std::map<qint32, LinhaSimplificado>> m_simplificado;  // edital -> competence -> row
    std::map<int, std::vector<AliquotaCategoria>> m_aliquotas;
    QSet<qint64> m_trabalhadores;
};

// What an object whose rules consult reference data holds: the cache handed to
// it for a long run (not owned), else its own, which asks the database.
class ConsultaReferencias {
public:
    ConsultaReferencias() = default;
    ConsultaReferencias(const ConsultaReferencias &outra) : m_emprestada(outra.m_emprestada) {}
    ConsultaReferencias &operator=(const ConsultaReferencias &outra)
    {
        m_emprestada = outra.m_emprestada;
        m_propria.reset();
        return *this;
    }

    void Definir(TReferenciasCadastro *referencias) { m_emprestada = referencias; }
    TReferenciasCadastro &Obter(TDBUtils &banco) const;

private:
    TReferenciasCadastro *m_emprestada = nullptr;
    mutable std::unique_ptr<TReferenciasCadastro> m_propria;
    mutable TDBUtils *m_bancoPropria = nullptr;
};

} // namespace tolv
