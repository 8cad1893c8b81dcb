/*
 * Opens a movement from a typed pay date. It refuses unreadable or unaccepted dates, then, inside
 * one transaction, requires a pro-rata index row for the date. Next it loads the responsible
 * party, writes the opening and commits, and only then sets the process-wide pay date. Refusals
 * come back as a ResultadoAbertura with a code and message kind, while a failure to read or write
 * the responsible party throws. On success it also picks the first open worker for the
 * balance-complement question.
 */
#include "abertura_movimento.h"

#include "calculation/datas_indices.h"
#include "core/configuracao.h"
#include "core/errors.h"
#include "core/formatos.h"
#include "core/sql_literais.h"
#include "core/transaction_guard.h"
#include "registration/responsavel.h"

namespace tolv {

namespace {

// Builds a refusal: Aberto stays false and no worker is chosen.
ResultadoAbertura Recusa(Date data, const QString &codigo, TipoMensagem tipo, QStringList valores = {})
{
    ResultadoAbertura r;
    r.DataPagamento = data;
    r.Codigo = codigo;
    r.Tipo = tipo;
    r.Valores = std::move(valores);
    return r;
}

bool ExisteProRata(TDBUtils &banco, Date data)
{
    // Any row for exactly this date is enough.
    return banco.Abrir(QStringLiteral("SELECT 1 FROM SFGTBT18_INDICE_PRORATA WHERE DT_RECOLHIMENTO_PRORATA = ")
                       + SqlData(data))
               ->rowCount()
        > 0;
}

} // namespace

IdEntrada PrimeiroTrabalhadorAberto(const TArvore &arvore)
{
    for (const TRecArvore &e : arvore.Entradas())
        if (e.EhVinculo() && e.Estado != 2)
            return e.Id;
    return SemEntrada;
}

ResultadoAbertura AbrirMovimento(TArvore &arvore, const QString &textoData)
{
    // The order of the tests decides the code. An unreadable date, or a real one that
    // ClassificarData does not accept, is the error "0063". A readable date that is not a real day
    // or has a serial of 0 or less is the information "0062".
    const Date data = LerData(textoData, false);
    if (data.isInvalid() || (data.isRealDate() && ClassificarData(data) != DataAceitavel))
        return Recusa(data, QStringLiteral("0063"), TipoMensagem::Erro);
    if (!data.isRealDate() || data.serial() <= 0)
        return Recusa(data, QStringLiteral("0062"), TipoMensagem::Informacao);

    TDBUtils &banco = *arvore.Banco();
    // The refusals and throws below all leave without calling Commit. Only the full path commits.
    TransactionGuard transacao(banco);
    if (!ExisteProRata(banco, data)) {
        // A date in the window that is not a business day gets "0397". Every other date without a
        // pro-rata row gets "0201", with the window text as its value.
        const bool naJanela = DataPagamentoValida(banco, data);
        if (naJanela && !EhDiaUtil(banco, data))
            return Recusa(data, QStringLiteral("0397"), TipoMensagem::Erro);
        // A business day of the window without an index row cannot be priced
        // either: it is refused with the window, as a date outside it is.
        return Recusa(data, QStringLiteral("0201"), TipoMensagem::Erro,
                      {JanelaPagamento(1, CarregarDataEdital(banco))});
    }

    TResponsavel responsavel(&banco);
    if (!responsavel.CarregarResponsavel())
        throw ENegocio(responsavel.CodigoMensagem.isEmpty()
                           ? QStringLiteral("Não existe responsável cadastrado.")
                           : QStringLiteral("Falha ao ler o responsável (código %1).").arg(responsavel.CodigoMensagem));
    // GravarAbertura stores the date set here.
    responsavel.DataPagamentoAbertura = data;
    if (!responsavel.GravarAbertura())
        throw ENegocio(QStringLiteral("Falha ao gravar a abertura do movimento (código %1).")
                           .arg(responsavel.CodigoMensagem));
    transacao.Commit();
    // This is set after the commit, so a failed write never changes the process-wide date.
    ConfiguracaoGlobal().DataPagamento = data;

    ResultadoAbertura r;
    r.Aberto = true;
    r.DataPagamento = data;
    r.Trabalhador = PrimeiroTrabalhadorAberto(arvore);
    // Asked only when the tree has more than the root and some link is still open.
    r.PerguntarComplemento = arvore.Quantidade() > 1 && r.Trabalhador != SemEntrada;
    return r;
}

} // namespace tolv
