#pragma once

// Simulation and calculation of the open movement's links: one call each, in one
// transaction. The closing inconsistency log is emptied first and receives the
// missing-index rows the calculation reports; calculating also stores each link's
// parcels in its termination data.

#include "resultado_operacao.h"

#include "calculation/carga_calculo.h"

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

} // namespace tolv
