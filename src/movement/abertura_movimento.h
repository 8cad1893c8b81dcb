#pragma once

// Opening a movement: the pay date typed by the user checked against the
// pro-rata table and its window, and stored as the one opening row.

#include "arvore.h"

#include "core/mensagem.h"

#include <QString>
#include <QStringList>

namespace tolv {

struct ResultadoAbertura {
    bool Aberto = false;            // the opening row holds the date
    QString Codigo;                 // why not: "0063", "0062", "0397", "0201" (shown with "FE")
    TipoMensagem Tipo = TipoMensagem::Erro;
    QStringList Valores;            // "0201": the pay-date window, "DD/MM/YYYY à DD/MM/YYYY"
    Date DataPagamento = DataNula;  // the date read from the text
    // Whether to ask "Deseja Incluir Complemento Saldo?", and for which worker
    // entry (the first link entry not closed and sent).
    bool PerguntarComplemento = false;
    IdEntrada Trabalhador = SemEntrada;
};

inline const QString kPerguntaComplementoSaldo = QStringLiteral("Deseja Incluir Complemento Saldo?");

// Reads `textoData` ("dd/mm/aaaa"), checks it and, when it is a pay date of the
// pro-rata table, stores it as the open movement (a new row, or the open one with
// the new date: marked links stay marked) in one transaction and sets the
// process-wide pay date. Nothing is stored otherwise.
ResultadoAbertura AbrirMovimento(TArvore &arvore, const QString &textoData);

// The first link entry whose state is not 2; SemEntrada when there is none.
IdEntrada PrimeiroTrabalhadorAberto(const TArvore &arvore);

} // namespace tolv
