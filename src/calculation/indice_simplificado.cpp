/*
 * Fetches one simplified-index row by edital and competence and turns it into a JAM factor with
 * FatorJamSimplificado. When the row is missing, IndiceSimplificado logs closing inconsistency
 * 0372 through RegistrarFaltaIndiceSimplificado and returns -1.
 */
#include "indice_simplificado.h"

#include "calculo.h"
#include "carga_calculo.h"
#include "core/sql_literais.h"

namespace tolv {

std::optional<LinhaSimplificado> LerIndiceSimplificado(TDBUtils &banco, Date dataEdital, Date competencia)
{
    const auto linha = banco.Abrir(QStringLiteral("SELECT * FROM SFGTBT17_INDICE_SIMPLIFICADO "
                                                  "WHERE DT_EDITAL_SIMPLIFICADO = %1 "
                                                  "AND DT_COMPETENCIA_SIMPLIFICADO = %2")
                                       .arg(SqlData(dataEdital), SqlData(competencia)));
    // A missing row only returns nullopt, leaving the logging decision to the caller.
    if (linha->rowCount() == 0)
        return std::nullopt;
    // The cursor is placed on the row before LerLinhaSimplificado reads it.
    linha->first();
    return LerLinhaSimplificado(*linha);
}

double IndiceSimplificado(TDBUtils &banco, int categoria, Date competencia, Date dataOpcao, Date dataEdital)
{
    const auto linha = LerIndiceSimplificado(banco, dataEdital, competencia);
    if (!linha) {
        RegistrarFaltaIndiceSimplificado(banco);
        return -1;
    }
    return FatorJamSimplificado(*linha, categoria, dataOpcao);
}

} // namespace tolv
