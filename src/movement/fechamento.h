#pragma once

// Closing the open movement: the rescission file of every marked link written,
// sent through the communication module and recorded under the protocol the
// module returns, the links closed, all in one transaction. The front ends run it
// as OperacaoFechamento (operacao_fechamento.h).

#include "arvore.h"
#include "resultado_operacao.h"

#include "core/jobs/tarefa.h"
#include "formats/rescisao/escritor_rescisorio.h"
#include "transmission/envio_arquivo.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace tolv {

namespace banco {
class ModuloComunicacao;
}

enum class SituacaoFechamento {
    Pronto,          // the checks passed: ask "990404", then run
    Concluido,       // sent, recorded and committed ("990245")
    NaoPermitido,    // a check refused (Codigo: FE0261, FE0380, FE0108, FE0368)
    Falhou,          // rolled back; Codigo to show, maybe the closing log to offer
    Cancelado,       // rolled back on the user's request; nothing to show
};

struct ResultadoFechamento {
    SituacaoFechamento Situacao = SituacaoFechamento::Falhou;
    // What to show: "990245", "FE0108", "FE0157".."FE0173", a closing-log code
    // ("0422", "0352", ...), or empty.
    QString Codigo;
    // The closing log (kind 3) has rows: the front end offers the report ("FE0367").
    bool OferecerRelatorio = false;
    int Recusados = 0;         // links unmarked by the re-check
    int Vinculos = 0;          // links closed
    int Empregadores = 0;
    TotaisRescisorio Totais;
    int StatusModulo = -1;
    QString Protocolo;         // shown with dots
    QString DataEnvio;         // "dd/mm/yyyy HH:NN:SS"
    QString Identificador;
    // The module accepted the file but it could not be recorded: what the user
    // must know (protocol, date-time, where the kept files are). Also in LogErro.log.
    QString Aviso;
    QString ArquivoMantido;    // the kept .TLV, when there is one
};

// Steps before the job: the certificate check ("FE0261", "FE0380"), something to
// close ("FE0108"), the closing log emptied and every marked link checked again
// (refused links unmarked, "FE0368"). `modulo` null: the one VESK.ini selects.
ResultadoFechamento VerificarFechamento(TArvore &arvore, banco::ModuloComunicacao *modulo);

// The job. Owns its transaction; `contexto` (may be null) reports progress, runs
// the module's call on the interface thread and closes the cancel door before the
// send. On success the opening row is gone and the tree rebuilt.
ResultadoFechamento ExecutarFechamento(TArvore &arvore, banco::ModuloComunicacao *modulo,
                                       ContextoTarefa *contexto = nullptr);

inline const QString kTituloFechamento = QStringLiteral("Geração de arquivo TOLV");
// "Calculando TOLV", "Acessando Velnora", "Enviando Informações".
QStringList EtapasFechamento();


} // namespace tolv
