/*
 * Reads the process-wide dates, namely the earliest pro-rata edital and the earliest pay date, and
 * checks pay dates against the window an edital serves. Each function queries the database
 * directly and nothing is cached here. CarregarDatasGlobais is the combined loader that the
 * settings use.
 */
#include "datas_indices.h"

#include "core/sql_literais.h"

namespace tolv {

namespace {

// Returns DataNula both when there are no rows and when the first column is NULL, which is what
// MIN gives over an empty table.
Date primeiraData(TDBUtils &banco, const QString &sql)
{
    const auto rs = banco.Abrir(sql);
    if (rs->rowCount() == 0 || rs->field(0).isNull())
        return DataNula;
    return rs->field(0).toDate();
}

QString dataOuZeros(Date d)
{
    // A non-real date prints as 00/00/0000, so the window text keeps the same shape.
    return d.isRealDate() ? FormatarData(QStringLiteral("dd/mm/yyyy"), d) : QStringLiteral("00/00/0000");
}

} // namespace

Date CarregarDataEdital(TDBUtils &banco)
{
    return primeiraData(banco, QStringLiteral("SELECT MIN(DT_EDITAL_PRORATA) FROM SFGTBT18_INDICE_PRORATA"));
}

QString TextoIndicesNaoCarregados()
{
    return QStringLiteral(
        "As tabelas de índices do FGTS não estão carregadas neste banco de dados, e sem elas a data de "
        "recolhimento não pode ser validada. Nada foi gravado.\n\n"
        "Carregue os índices pelo item \"Importar Índices\" do menu ou pela linha de comando "
        "(tolv-cli indices ARQUIVO) e importe o arquivo de novo.");
}

Date CarregarDataPagamento(TDBUtils &banco)
{
    return primeiraData(banco, QStringLiteral("SELECT MIN(DT_PAGAMENTO) FROM SFGTBG01_ABERTURA_RECOLHIMENTO"));
}

void CarregarDatasGlobais(TDBUtils &banco, Configuracao &cfg)
{
    cfg.DataPagamento = CarregarDataPagamento(banco);
    cfg.DataEditalProRata = CarregarDataEdital(banco);
}

bool EhDiaUtil(TDBUtils &banco, Date d)
{
    if (!d.isRealDate())
        return false;
    return banco.Abrir(QStringLiteral("SELECT 1 FROM SFGTBT15_DIA_UTIL WHERE DT_UTIL = ") + SqlData(d))->rowCount() > 0;
}

Janela JanelaDoEdital(Date edital)
{
    if (!edital.isRealDate())
        return {};
    // startOfMonth() + 9 is the 10th of the edital's month, and the first of the next month + 8 is
    // the 9th of that month.
    const Date inicio = edital.startOfMonth() + 9;
    return {inicio, edital.startOfMonth().addMonths(1) + 8};
}

bool DataPagamentoValida(TDBUtils &banco, Date x)
{
    // The earliest collection date, not whichever row the engine returns first.
    const Date d = primeiraData(banco, QStringLiteral("SELECT MIN(DT_RECOLHIMENTO_PRORATA) FROM SFGTBT18_INDICE_PRORATA"));
    // An empty pro-rata table or a non-real x gives false.
    if (!d.isRealDate() || !x.isRealDate())
        return false;
    const Janela j = JanelaDoEdital(d);
    return j.inicio <= x && x <= j.fim;
}

QString JanelaPagamento(int forma, Date dataEdital)
{
    const Janela j = JanelaDoEdital(dataEdital);
    // Any value of forma other than 1 gets the parenthesised form.
    if (forma == 1)
        return dataOuZeros(j.inicio) + QStringLiteral(" à ") + dataOuZeros(j.fim);
    return QStringLiteral("(entre ") + dataOuZeros(j.inicio) + QStringLiteral(" e ") + dataOuZeros(j.fim)
        + QStringLiteral(")");
}

} // namespace tolv
