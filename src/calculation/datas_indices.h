#pragma once

#include "core/configuracao.h"
#include "core/date.h"
#include "core/db_utils.h"

#include <QString>

namespace tolv {

// Edital date of the pro-rata table: the earliest one (DataNula when the table is empty).
Date CarregarDataEdital(TDBUtils &banco);
// The result code of a run that needs the FGTS index tables while they are empty
// (a new database before its first index import). Not a catalog code: the
// front ends show TextoIndicesNaoCarregados for it.
inline const QString kCodigoIndicesNaoCarregados = QStringLiteral("INDICES");
// Which tables are missing and how to load them.
QString TextoIndicesNaoCarregados();

// Pay date of the open movement (DataNula when no movement is open).
Date CarregarDataPagamento(TDBUtils &banco);
// Both process-wide dates into the settings, at start-up and after anything that
// changes them (DataNula when their tables have no row).
void CarregarDatasGlobais(TDBUtils &banco, Configuracao &cfg);

// Whether d is in the business-day table (read directly, not from a loaded calendar).
bool EhDiaUtil(TDBUtils &banco, Date d);

// The pay dates an edital serves: the 10th of its month to the 9th of the next, inclusive.
struct Janela {
    Date inicio = DataNula;
    Date fim = DataNula;
};
Janela JanelaDoEdital(Date edital);

// Whether x lies in the window of the pro-rata table's collection dates; false with an empty table.
bool DataPagamentoValida(TDBUtils &banco, Date x);

// The window of the edital as text: form 1 "DD/MM/YYYY à DD/MM/YYYY", form 0
// "(entre DD/MM/YYYY e DD/MM/YYYY)"; "00/00/0000" stands for each date without an edital.
QString JanelaPagamento(int forma, Date dataEdital);

} // namespace tolv
