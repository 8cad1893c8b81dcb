#pragma once

// Import of the index tables from a package: one call checks the package, loads the
// four tables in one transaction, closes the open movement and recomputes the
// complement deposits of the links not yet closed.

#include "core/db_utils.h"
#include "core/jobs/tarefa.h"

#include <QString>
#include <array>

namespace tolv {

struct ResultadoImportacaoIndices {
    // Empty when the tables were replaced; "0192" (package refused or load failed)
    // or "0227" (no working folder). Shown with the prefix of the front end.
    QString Codigo;
    // What went wrong, for the command line and the error log (not a catalog text).
    QString Motivo;
    bool Cancelado = false;
    // Rows loaded into each table, in the order of ParesPacoteIndices.
    std::array<int, 4> Linhas{};
    bool Sucesso() const { return Codigo.isEmpty() && !Cancelado; }
};

// The folder under which a private folder receives the package's entries: the
// communication module's "VESK/TEMP" when a module is configured, else the program
// directory's. Created when missing; empty when that fails.
QString PastaTrabalhoIndices();

class ImportacaoIndices {
public:
    // `pastaTrabalho`: empty is PastaTrabalhoIndices().
    ImportacaoIndices(TDBUtils &banco, const QString &pacote, const QString &pastaTrabalho = {});

    // Never raises: every failure, a corrupt zip included, ends in a result code with
    // the extracted files removed, the transaction rolled back and the process-wide
    // pay and edital dates read again from the database. `contexto` (may be null)
    // receives the progress and is asked about cancelling.
    ResultadoImportacaoIndices Executar(ContextoTarefa *contexto = nullptr);

private:
    TDBUtils &m_banco;
    QString m_pacote;
    QString m_pastaTrabalho;
};

} // namespace tolv
