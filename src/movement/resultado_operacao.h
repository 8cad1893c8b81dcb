#pragma once

#include "core/chave_vinculo.h"
#include "arvore.h"

#include <QString>
#include <vector>

namespace tolv {

// The questions an operation asks on its way (the alerts before marking). The
// desktop program shows a dialog; tolv-cli answers from its flags.
class PerguntasMovimento {
public:
    virtual ~PerguntasMovimento() = default;
    // "FE" + `codigo` as a Yes/No question; true for Yes.
    virtual bool Confirmar(const QString &codigo) = 0;
};

// How an operation ended, short of an error (errors are raised).
enum class SituacaoOperacao {
    Concluida,     // it ran; batch refusals, if any, are listed in the result
    NaoPermitida,  // the node is not one the action applies to, or it is closed
    SemMovimento,  // no movement is open (code "0062")
    Recusada,      // the one link was refused: its rule's code in Codigo
    Desistencia,   // an alert was answered No: nothing changed
    SemVinculos,   // nothing to compute
};

// A link whose movement state the operation changed.
struct MudancaVinculo {
    IdEntrada Id = SemEntrada;
    ChaveVinculo Chave;
    QString Nome;     // the worker, as the tree shows it
    QString Empresa;  // the employer, as the tree shows it
    int Antes = 0;
    int Depois = 0;
};

// A batch refusal as the closing inconsistency log holds it.
struct RecusaVinculo {
    int Codigo = 0;
    QString Descricao;  // the catalog text
    int TipoInscricaoEmpresa = 0;
    qint64 InscricaoEmpresa = 0;
    QString RazaoSocialEmpresa;
    QString Pis;           // 11 digits
    QString NomeEmpregado;
    QString Categoria;
    QString DataAdmissao;  // "ddmmyyyy"
};

} // namespace tolv
