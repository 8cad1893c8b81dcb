#pragma once

// What the simulated bank answers to a rescission file it received: the
// processed-guide file and the identification-key occurrence file, built from
// the file as sent and put into its mailbox. For trying the whole cycle on a
// desk and for tests; a real bank produces these itself.

#include "banco_simulado.h"

#include <QDate>
#include <QStringList>

namespace tolv {
class TDBUtils;
}

namespace tolv::banco {

// What the bank fills in every employer record of the processed-guide file.
struct DadosProcessamento {
    QString Banco = QStringLiteral("999");     // 3 digits
    QString Agencia = QStringLiteral("00001"); // 5 digits
    QDate DataArrecadacao;                     // invalid: the pay date of the sent file
    QDate DataProcessamento;                   // invalid: today
};

struct ResultadoGerador {
    QString Erro;          // empty on success
    QStringList Linhas;    // the generated file, one 500-character line each
    int Empregadores = 0;
    int Trabalhadores = 0;
};

// The processed-guide file: the sent lines as they are, except that every
// employer record (10) gets bank (261), agency (264), collection date (269)
// and processing date (277), both "yyyymmdd", and blanks from 285 to 494.
// Refuses a file that is not a rescission file (lines of 500 characters, a
// header first, a trailer last, record types of the layout) or invalid data.
ResultadoGerador GerarRetornoProcessado(const QStringList &enviadas, const DadosProcessamento &dados);

// The identification-key occurrence file: a header with the responsible
// party and the sent file's identifier, one employer line per record 10 (its
// guide identifier from the barcode, positions 244-260) and one worker line per
// record 40, each accepted with a key derived from the link; sequence numbers
// at 496-500.
ResultadoGerador GerarChavesIdentificacao(const QStringList &enviadas);

// What the bank answers to a balance request.
struct DadosSaldo {
    qint64 SaldoCentavos = 100000;  // the balance of every account line
    QDate Gravacao;                 // the file's recording date; invalid: today
    // The name the bank knows for a PIS (the registered one makes the line
    // acceptable); empty: blank names.
    std::function<QString(qint64 pis)> NomeTrabalhador;
};

// The registered name of a PIS in `banco` (null: the process-wide database),
// empty when none; for DadosSaldo::NomeTrabalhador.
std::function<QString(qint64 pis)> NomeTrabalhadorCadastrado(TDBUtils *banco = nullptr);

// The balance file (160-character lines) answering a balance request
// (67-character lines): the request's identifier in the header, one employer
// line per employer, one account line per link (account and PIS situation
// regular, the balance given, greatest competence the month before the
// recording date), employer totals and the trailer.
ResultadoGerador GerarSaldos(const QStringList &pedido, const DadosSaldo &dados);

// The rejected re-send file (500-character lines) answering a re-send request
// (90-character lines): every request line as it was, blank-filled to 500, and
// in every guide line the rejection reason `motivo` ("01" to "16"; "00": not
// refused) at 91. Its header is blank from 91 on, which is how the
// processed-guide mailbox tells it apart.
ResultadoGerador GerarReenvioRejeitado(const QStringList &pedido, const QString &motivo);

// Builds the file from a sent rescission file (empty `arquivoEnviado`: the
// latest in the bank's enviados/) and puts it into the mailbox.
struct ResultadoDeposito {
    QString Erro;
    QString ArquivoEnviado;
    int IdMensagem = -1;
    QString Nome;
    int Empregadores = 0;
    int Trabalhadores = 0;
};
ResultadoDeposito DepositarRetornoProcessado(BancoSimulado &banco, const QString &arquivoEnviado,
                                             const DadosProcessamento &dados);
ResultadoDeposito DepositarChavesIdentificacao(BancoSimulado &banco, const QString &arquivoEnviado);
// The same for the rejected re-send file, from a sent re-send request ("GEP"),
// into the processed-guide mailbox.
ResultadoDeposito DepositarReenvioRejeitado(BancoSimulado &banco, const QString &pedidoEnviado, const QString &motivo);
// The same for the balance file, from a sent balance request ("GES").
ResultadoDeposito DepositarSaldos(BancoSimulado &banco, const QString &pedidoEnviado, const DadosSaldo &dados);

} // namespace tolv::banco
