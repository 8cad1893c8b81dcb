#pragma once

#include "core/jobs/operation.h"

// Simulation and calculation of the open movement's links: one call each, in one
// transaction. The closing inconsistency log is emptied first and receives the
// missing-index rows the calculation reports; calculating also stores each link's
// parcels in its termination data.

#include "resultado_operacao.h"

#include "calculation/carga_calculo.h"
#include "core/mensagem.h"

namespace tolv {

// One link computed.
struct CalculoVinculo {
    VinculoCalculo Vinculo;                 // key, names and inputs
    std::array<ParcelaCalculo, 4> Parcelas; // 406, 407, 408, 400
    bool Calculado = false;                 // all four parcels valid (and, calculating, stored)
    int CodigoErro = 0;                     // 0 (guide index row missing), 372 or 475 when not computed
    QStringList ValoresMensagem;            // the values of the message of CodigoErro
    Money Total;                            // when computed
};

struct ResultadoCalculoMovimento {
    SituacaoOperacao Situacao = SituacaoOperacao::Concluida;
    QString Codigo;          // SemMovimento: "0062"
    bool Gravado = false;    // the parcels were stored
    Date DataPagamento = DataNula;
    Date Edital = DataNula;
    std::vector<CalculoVinculo> Vinculos;
    int NaoCalculados = 0;
    Money Total;             // of the links computed
};

// Which links the calculation takes for a tree node: the marked links for the
// root, an employer's links, or one link.
FiltroCalculo FiltroDoNo(const TRecArvore &no);

// The four parcels of every link of the filter, nothing stored.
ResultadoCalculoMovimento SimularMovimento(TDBUtils &banco, const FiltroCalculo &filtro);
// The same, each computed link's parcels stored through Gravar.
ResultadoCalculoMovimento CalcularMovimento(TDBUtils &banco, const FiltroCalculo &filtro);

// --- Simulation of the marked links, as the movement view runs it ------------------

// One employer row of the simulation window.
struct EmpresaSimulada {
    int TipoInscricao = 0;
    qint64 Inscricao = 0;
    QString RazaoSocial;           // upper-cased
    Date DataPrevista = DataNula;  // the pay date
    Money Valor;                   // the totals of its links listed
};

// One row of the simulation's worker table.
struct TrabalhadorSimulado {
    ChaveVinculo Chave;
    Date DataMovimentacao = DataNula;
    Money Remu406;     // remuneration of the month before the termination
    Money Remu407;     // of the termination month
    Money Remu408;     // prior notice
    Money Remu400;     // the informed rescission balance
    Money ValTotRec;   // the link's total to collect
    QString NomeTrabalhador;
};

enum class EscopoSimulacao { Todos = 0, Empresa = 1, Vinculo = 2 };

struct ResultadoSimulacao {
    EscopoSimulacao Escopo = EscopoSimulacao::Todos;
    // Empty: show the window. Else the message to show instead ("FE" + code):
    // "0108", "0368", "0372" (with its values) or "0238".
    QString Codigo;
    TipoMensagem Tipo = TipoMensagem::Informacao;
    QStringList Valores;
    Date DataPagamento = DataNula;
    Date Edital = DataNula;
    std::vector<EmpresaSimulada> Empresas;
    std::vector<TrabalhadorSimulado> Trabalhadores;
    // Every link computed, in order (after a "0372" the last one is the one that failed).
    std::vector<CalculoVinculo> Vinculos;
    int Recusados = 0;    // links refused by the rules or below the category's minimum balance
    int Desmarcados = 0;  // links that left the movement (state 1 to 0)

    bool MostrarJanela() const { return Codigo.isEmpty(); }
};

// The scope of a node: the root everyone, an employer its links, a link itself.
EscopoSimulacao EscopoDoNo(const TRecArvore &no);

// Simulates the marked links of the node (the root, an employer or a link), in
// one transaction: the closing log emptied, every link checked again with the
// batch rules (a refused link leaves the movement, its reasons logged), computed,
// and checked against the minimum rescission balance of its category (below it:
// "0449" logged, the link leaves the movement but stays listed). Nothing of the
// computation is stored. The tree's current entry is kept.
ResultadoSimulacao SimularParticipacao(TArvore &arvore, IdEntrada no);

// The simulation for the front ends' runners: nothing to ask, run directly.
class OperacaoSimulacao : public Operation<ResultadoSimulacao> {
public:
    OperacaoSimulacao(TArvore &arvore, IdEntrada no) : m_arvore(arvore), m_no(no) {}
    std::optional<ResultadoSimulacao> Check(std::vector<Question> &) override { return std::nullopt; }
    ResultadoSimulacao Execute(const Answers &, ContextoTarefa *) override { return SimularParticipacao(m_arvore, m_no); }

private:
    TArvore &m_arvore;
    IdEntrada m_no;
};

// One link loaded and computed again (the detail window), nothing stored or
// logged. No value when the link is not there or no movement is open. A link
// that cannot be computed has code 372 with its values (a missing guide factor
// included) or 475.
std::optional<CalculoVinculo> CalcularVinculo(TDBUtils &banco, const ChaveVinculo &chave);

} // namespace tolv
