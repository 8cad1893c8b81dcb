#pragma once

#include "core/conteudo_relatorio.h"
#include "report/rel_padrao.h"
#include "report/saida.h"

#include <QString>
#include <vector>

namespace tolv {

// The listings of the reports menu (employers, workers, registration changes,
// closing inconsistencies, balance occurrences, balances, files sent,
// identification-key occurrences), all of one shape: the base page header, the
// listing's header lines and column headings on every page, one group level
// whose header lines print when the group changes (on a new page when the
// listing asks), and one detail line per row.
class RelListagem : public RelPadrao {
public:
    explicit RelListagem(ConteudoRelatorio conteudo);
    const ConteudoRelatorio &Conteudo() const { return m_conteudo; }

private:
    struct Linha {
        int grupo;
        int indice;  // -1: a group without rows, shown by its header alone
    };
    const QStringList &Celulas() const;

    ConteudoRelatorio m_conteudo;
    std::vector<Linha> m_linhas;
    FonteContagem m_fonte;
    std::vector<double> m_larguras;
};

// The report names of the command line with their layouts' names.
struct NomeRelatorio {
    const char *nome;     // "empresas", ...
    const char *classe;   // "TRelEmpresas", ...
};
const std::vector<NomeRelatorio> &NomesRelatorios();

// Writes the listing to a PDF file with the version line `versao`.
ResultadoSaida ExportarListagemPdf(const ConteudoRelatorio &conteudo, const QString &arquivo, const QString &versao);

} // namespace tolv
