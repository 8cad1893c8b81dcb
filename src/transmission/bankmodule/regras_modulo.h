#pragma once

// What every caller of the communication module shares: reading and checking
// the certificate, the module's scratch folder, the meaning of the send
// statuses and the control value that travels with every ".TLV". Which message
// a listing, fetch or receive status becomes stays with each caller.

#include "modulo_comunicacao.h"

#include <QString>

namespace tolv::banco {

// The certificate as the module reports it.
struct TRetInfoCert {
    int Resultado = 0;   // the module's status
    int Tipo = 0;        // 1 CNPJ, 2 CEI, 0 neither
    qint64 Inscricao = 0;
    QString Texto;       // the whole text
};

// Decodes a certificate text: the kind from its first two characters, the
// inscription from 14 digits at position 3 (kind 1) or 12 digits at position 5
// (kind 2). A text whose kind is neither keeps its text with kind and
// inscription 0; a text too short or with non-digits where the inscription
// belongs decodes as 0, 0, "".
TRetInfoCert DecodificarCertificado(int resultado, const QString &texto);
// Asks the module and decodes its answer.
TRetInfoCert ObterInfoCertificado(ModuloComunicacao &modulo);

// Empty when the certificate allows acting for the given employer key;
// otherwise prefix + "0261" (the module failed) or prefix + "0380" (another
// kind or inscription).
QString VerificarCertificado(const TRetInfoCert &info, const QString &prefixo, int tipoInscricao, qint64 inscricao);
QString VerificarCertificado(ModuloComunicacao &modulo, const QString &prefixo, int tipoInscricao, qint64 inscricao);

// The module's scratch folder (registry value "Caminho" + VESK/TEMP, created),
// or an empty path and prefix + "0227". When the registry names no folder and
// `modulo` has one of its own (PastaPropria), that one, created.
struct PastaModulo {
    QString Caminho;
    QString Codigo;
};
PastaModulo DiretorioTemporarioVelnora(const QString &prefixo, const ModuloComunicacao *modulo = nullptr);

// What a send status means to its caller: statuses 1 to 17 become prefix plus
// four digits (status + 156, "0157" to "0173"), 10 also ends the operation
// without further processing; 18 becomes "0250" without prefix (the caller
// logs it); 0 and every other status give no code.
struct ErroEnvio {
    QString Codigo;
    bool EncerraOperacao = false;
};
ErroEnvio ErroDoEnvio(const QString &prefixo, int status);


} // namespace tolv::banco
