#pragma once

// The processed-guide file the bank returns, from raw bytes to records: every
// line decoded and read by its record type, and what is wrong with the file's
// structure as inconsistencies (code, line, content). The checks that need the
// registration rules and the loading into the database are done by its callers.

#include "formats/registros_guia/layout_guia.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace tolv {

struct InconsistenciaEstrutura {
    int Codigo = 0;
    int Linha = 0;     // 1-based; 0 for the file as a whole
    QString Conteudo;
    friend bool operator==(const InconsistenciaEstrutura &, const InconsistenciaEstrutura &) = default;
};

struct LeituraRetornoGuia {
    QStringList Linhas;                 // decoded, one character per byte
    std::vector<RegistroLido> Registros;  // one per line; monostate for an unknown type
    // The first line is blank from position 91 on: a rejected re-send file,
    // which has readers of its own; nothing else is checked.
    bool ReenvioRejeitado = false;
    std::vector<InconsistenciaEstrutura> Inconsistencias;

    bool Valida() const { return !ReenvioRejeitado && Inconsistencias.empty(); }
};

// Structure, in order, stopping at the first check that finds something:
// fewer than 4 lines, or not a 00, 10, 40 first and a 90 last (0385); unknown
// record types, one per line (0113, the type as content); the record order
// (0135 at the line that breaks it); a line that is not 500 characters once its
// trailing blanks are removed (0410).
LeituraRetornoGuia LerRetornoGuia(const QByteArray &conteudo);
LeituraRetornoGuia LerRetornoGuia(const QStringList &linhas);

} // namespace tolv
