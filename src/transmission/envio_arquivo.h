#pragma once

// Handing a written file to the bank's communication module, the one way every
// sender does it (closing, re-transmission, balance and re-send requests): a
// copy kept where the start-up does not empty it, a marker on disk while the
// module holds the file, the module's call on the interface thread, and the
// caller's step that records the answer. Once the bank has accepted the file a
// failure to record it must not go unnoticed: the files stay and the user is
// told, in the answer and in LogErro.log.

#include "core/jobs/tarefa.h"
#include "transmission/bankmodule/modulo_comunicacao.h"

#include <QString>
#include <functional>

namespace tolv {

// What the communication module answered for a sent file.
struct RespostaEnvioArquivo {
    int Status = -1;    // -1: nothing was sent
    QString DataHora;   // "dd/mm/yyyy HH:NN:SS"
    QString Protocolo;  // as answered, with or without dots
};

struct PedidoEnvio {
    QString Arquivo;        // the file to send
    QString Controle;       // its control file (".TL1")
    QString Tipo;           // "GER" rescission, "GES" balance request, "GEP" re-send request
    QString Identificador;  // the file's identifier, named in the marker and the warning
    int EtapaEnvio = 0;     // the run window's step the send ends (the next one starts); 0: none
};

// Records the answer of an accepted file inside the caller's transaction and
// commits it. Returns empty when recorded, else why not (for the warning);
// raising counts as not recorded.
using RegistroEnvio = std::function<QString(const RespostaEnvioArquivo &)>;

enum class SituacaoEnvio {
    Cancelado,      // the cancel came first: nothing was sent
    Recusado,       // the module answered a status other than 0
    Registrado,     // accepted, recorded and committed
    NaoRegistrado,  // accepted but not recorded: files kept, Aviso says so
};

struct ResultadoEnvio {
    SituacaoEnvio Situacao = SituacaoEnvio::Recusado;
    RespostaEnvioArquivo Resposta;
    QString Motivo;                // why the record failed
    bool FalhaInesperada = false;  // the record step raised
    QString Aviso;                 // also written to LogErro.log
    QString ArquivoMantido;        // the kept copy of the sent file
};

class EnvioArquivo {
public:
    // `contexto` (may be null): the cancel door is closed before the send, the
    // module is called on the interface thread and the send is one progress step.
    explicit EnvioArquivo(banco::ModuloComunicacao &modulo, ContextoTarefa *contexto = nullptr);

    // The files themselves stay where they are: removing them is the caller's
    // rule. Errors before the module answered (the copy or the marker cannot be
    // written, the module raised) propagate after the marker and the copy are gone.
    ResultadoEnvio Enviar(const PedidoEnvio &pedido, const RegistroEnvio &registrar);

private:
    banco::ModuloComunicacao &m_modulo;
    ContextoTarefa *m_contexto;
};

// Tests stop a sending child process at a named point (TOLV_TESTE_PARADA) and
// kill it there: "antes_envio", "depois_envio", and the callers' own.
void PontoDeParada(const char *nome);

// --- The pending-send marker -------------------------------------------------

// A file under VESK/ written right before the module's send and removed once the
// answer is recorded: when it is still there, a file may have reached the bank
// unrecorded.
QString CaminhoMarcadorEnvio();
// The folder where a sent file's copies are kept until it is recorded.
QString PastaEnviosPendentes();

struct EnvioPendente {
    bool Existe = false;
    QString Identificador;
    QString Momento;        // "dd/mm/yyyy hh:nn:ss" of the send
    QString Arquivo;        // the kept copy of the sent file
    QString Texto;          // the warning, ready to show
};
// The start-up check (GUI start and tolv-cli).
EnvioPendente VerificarEnvioPendente();
// The user has dealt with it.
void DescartarEnvioPendente();

} // namespace tolv
