#include "indices_fixture.h"

namespace tolv::test {

namespace {

void Executar(TDBUtils &banco, const QStringList &comandos)
{
    const bool propria = !banco.EmTransacao();
    if (propria)
        banco.IniciarTransacao();
    for (const QString &sql : comandos)
        banco.Executar(sql);
    if (propria)
        banco.Commit();
}

} // namespace

void GravarCalendario(TDBUtils &banco, int anoInicial, int anoFinal)
{
    Executar(banco, ComandosCalendario(anoInicial, anoFinal));
}

void GravarIndicesSinteticos(TDBUtils &banco, Date edital, int mesesGuia)
{
    const ComandosPacoteIndices t = ComandosIndicesSinteticos(edital, mesesGuia);
    // the order the rows were always written in: simplified, then pro-rata with the guide rows
    Executar(banco, t[2] + t[3] + t[1]);
}

} // namespace tolv::test
