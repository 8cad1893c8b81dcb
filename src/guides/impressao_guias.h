#pragma once

#include "core/date.h"
#include "core/money.h"
#include "guides/guia_empresa.h"

#include <QSet>
#include <QString>
#include <vector>

namespace tolv {

class TDBUtils;

// Which stored guides a listing takes: all, those the bank processed, or those
// still to be paid (sent, not processed).
enum class SituacaoGuias { Todas, Processadas, ParaPagamento };

// One stored guide with its total (the twenty amounts of its lines) and its
// number of lines.
struct GuiaListada {
    QString codigo;
    int tipoInscricao = 0;
    QString inscricao;
    QString razaoSocial;
    Date quitacao = DataNula;
    Date recolhimento = DataNula;
    Date processamento = DataNula;
    Money total;
    int trabalhadores = 0;
};

struct ResultadoListaGuias {
    bool ok = false;
    QString codigoMensagem;   // "0144" when the query failed
    std::vector<GuiaListada> guias;
};

// The stored guides of a situation, ordered by employer name and code.
ResultadoListaGuias ListarGuias(TDBUtils &banco, SituacaoGuias situacao);

// The print list of the guides (code, total, number of lines), in their order.
TListaDadoEmpresa ListaParaImpressao(const std::vector<GuiaListada> &guias);

// The codes of every stored guide (false, with nothing filled, when the query failed).
bool CodigosGuiasGravadas(TDBUtils &banco, QSet<QString> &codigos);

// The twenty parcel amounts of a guide line, NULLs counted as 0, as one SQL sum
// term over the line table alias `alias`.
QString SomaParcelasSql(const QString &alias);

} // namespace tolv
