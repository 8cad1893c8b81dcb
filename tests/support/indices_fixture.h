#pragma once

#include "core/date.h"
#include "core/db_utils.h"
#include "maintenance/gerador_pacote_indices.h"

#include <vector>

namespace tolv::test {

// The calendar and factor rules live with the package generator.
using tolv::DiasUteis;
using tolv::FeriadosNacionais;

// Writes the business-day calendar of the years [anoInicial, anoFinal].
void GravarCalendario(TDBUtils &banco, int anoInicial, int anoFinal);

// Synthetic factors for one edital (first day of its month): simplified JAM rows
// for every competence from 01/1967 to the edital, pro-rata rows for every pay
// date of the edital's window, and guide rows for the due dates of the last
// `mesesGuia` months against every pay date of the window. The values grow with
// the delay so that late parcels always cost more; they are not real indices.
void GravarIndicesSinteticos(TDBUtils &banco, Date edital, int mesesGuia = 24);

using tolv::GuiaMultaSintetico;
using tolv::GuiaSintetico;
using tolv::JamSintetico;
using tolv::ProRataSintetico;

} // namespace tolv::test
