#pragma once

// How protocols and control files look, wherever a file is sent: the
// communication module's implementations need them as much as the registry.

#include <QDateTime>
#include <QString>

namespace tolv {

// A protocol as the module answers it ("AAAAAAAA.AAAAAAAA...") is stored without
// the dots and shown with them again.
QString ProtocoloParaGravar(const QString &protocolo);
QString ProtocoloParaExibir(const QString &protocolo);

// The ten-digit control value of a sent file, from its last-write time taken to
// the minute (64-bit: 9^2 * 9^3 * 9^5 and the like do not fit 32 bits).
QString ValorArquivoControle(const QDateTime &modificacao);
// The ".TL1" path beside a ".TLV" path (or beside any path: its suffix replaced).
QString CaminhoArquivoControle(const QString &caminhoArquivo);
// Writes the control file of `caminhoArquivo` (which must be closed already, so
// that its modification time is final). False when it cannot be written.
bool GravarArquivoControle(const QString &caminhoArquivo);

} // namespace tolv
