#pragma once

// Synthetic index tables built by rule, and index packages made of them: for the
// tests, the benchmarks and the demonstration program directory. The factors are
// invented (they only grow with the delay); a package made here says so in its
// control files and in its zip comment, and must never price a real guide.

#include "core/date.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace tolv {

inline const QString kAvisoIndicesSinteticos =
    QStringLiteral("INDICES SINTETICOS GERADOS POR REGRA, SOMENTE PARA TESTES E DEMONSTRACAO: "
                   "NUNCA USAR EM GUIAS REAIS");

// Brazil's national bank holidays of a year, computed by rule (fixed dates plus
// Carnival, Good Friday and Corpus Christi from the date of Easter).
std::vector<Date> FeriadosNacionais(int ano);
// Weekdays from `de` to `ate` (inclusive) that are not national holidays.
std::vector<Date> DiasUteis(Date de, Date ate);

// The synthetic factor formulas, for tests that check amounts by hand.
double JamSintetico(Date edital, Date competencia);
double ProRataSintetico(int mesesAtraso);
double GuiaSintetico(Date vencimento, Date pagamento);
double GuiaMultaSintetico(Date vencimento, Date pagamento);

// One INSERT per row (no ";"), by table in the order of ParesPacoteIndices:
// business days, guide indices, simplified indices, pro-rata.
using ComandosPacoteIndices = std::array<QStringList, 4>;

// The business days of the years [anoInicial, anoFinal].
QStringList ComandosCalendario(int anoInicial, int anoFinal);
// The factors of one edital (first day of its month): simplified rows for every
// competence from 01/1967 to the edital, pro-rata rows for every pay date of the
// edital's window, guide rows for the due dates of the last `mesesGuia` months
// against every pay date of the window. Index 0 (business days) stays empty.
ComandosPacoteIndices ComandosIndicesSinteticos(Date edital, int mesesGuia = 24);
// Both together: a whole package's tables.
ComandosPacoteIndices TabelasSinteticas(int anoInicial, int anoFinal, Date edital, int mesesGuia = 24);

// An entry of a package as it will be stored.
struct EntradaPacoteIndices {
    QString Nome;          // as stored, folders included
    QByteArray Conteudo;
    QDateTime Modificacao; // stored as DOS date and time (local wall-clock)
};

// The eight entries of a good package: each data file with its lines (CRLF) and
// its control file holding the integrity number of `quando` and the synthetic notice.
std::vector<EntradaPacoteIndices> EntradasPacote(const ComandosPacoteIndices &tabelas, const QDateTime &quando);

// The ways a package can be wrong, for the tests of the refusals.
enum class DefeitoPacote {
    Nenhum,
    NumeroControleErrado,  // PRORATA.001 holds another number
    ParFaltando,           // PRORATA and PRORATA.001 missing (six entries)
    EntradaExtra,          // a ninth entry besides the eight
    NomeRepetido,          // "diautil" stands where PRORATA should (DIAUTIL twice)
    LinhaNaoInsercao,      // the last data file ends with a statement that is not its INSERT
};
void AplicarDefeito(std::vector<EntradaPacoteIndices> &entradas, DefeitoPacote defeito);

// Writes the zip (replacing `caminho`); false with `erro` set when it cannot.
bool GravarPacoteIndices(const QString &caminho, const std::vector<EntradaPacoteIndices> &entradas,
                         QString *erro = nullptr);
// The usual case in one call.
bool GerarPacoteIndices(const QString &caminho, const ComandosPacoteIndices &tabelas, const QDateTime &quando,
                        DefeitoPacote defeito = DefeitoPacote::Nenhum, QString *erro = nullptr);

} // namespace tolv
