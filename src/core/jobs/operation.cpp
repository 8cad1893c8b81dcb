/*
 * Asks one question through the global message presenter and maps the number it returns back to
 * one of the question's buttons.
 */
#include "core/jobs/operation.h"

#include "core/utilitarios.h"

namespace tolv {

Botao AskQuestion(const Question &question, Botao padrao)
{
    // "0000" carries a fixed text through the catalog's presenter
    const QString codigo = question.text.isEmpty() ? question.code : QStringLiteral("0000");
    const int r = TUtilitarios::Instancia().MostrarMensagem(codigo, TipoMensagem::Confirmacao, question.buttons, {},
                                                            padrao, question.text);
    for (Botao b : question.buttons.emOrdem())
        if (ResultadoBotao(b) == r)
            return b;
    // When the returned number matches none of the offered buttons, the bare-Enter default is
    // returned.
    return padrao;
}

} // namespace tolv
