#pragma once

// The guide objects filled from the records of the rescission and
// processed-guide files: the generator fills the guides it stores from the
// records it writes, so they are exactly what the file carries.

#include "core/date.h"
#include "core/money.h"
#include "formats/registros_guia/layout_guia.h"

namespace tolv {

class TGuiaEmpresa;
class TGuiaTrabalhador;

// Record 10: the employer guide under the digitable line of its barcode;
// `dataRecolhimento` is the header's pay date.
void PreencherGuiaEmpresa(const Registro10 &registro, TGuiaEmpresa &guia, Date dataRecolhimento);
// Record 40: worker, link and termination of the guide line.
void PreencherGuiaTrabalhador(const Registro40 &registro, TGuiaTrabalhador &guia);
// Record 42: the twenty amounts; returns their sum.
Money PreencherValoresGuia(const Registro42 &registro, TGuiaTrabalhador &guia);

} // namespace tolv
