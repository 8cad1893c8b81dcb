#pragma once

// The index-table package: a zip of four data files (one INSERT per line into its
// table) and four control files (the data file's integrity number on the first
// line), and the checks every package passes before anything is loaded.

#include <QDateTime>
#include <QRegularExpression>
#include <QString>
#include <array>

namespace tolv {

// One data file, its control file and the table its lines fill.
struct ParPacoteIndices {
    QString Dados;     // "DIAUTIL"
    QString Controle;  // "DIAUTIL.001"
    QString Tabela;    // "SFGTBT15_DIA_UTIL"
};

// The four pairs, in the order they are checked and loaded.
const std::array<ParPacoteIndices, 4> &ParesPacoteIndices();

inline const QString kNomePacoteIndices = QStringLiteral("IndicesTOLV.zip");
inline const QString kNomePacoteIndicesAlternativo = QStringLiteral("IND_TOLV.zip");

// The name rule of the file chooser: the base name is exactly "IndicesTOLV.zip",
// or "IND_TOLV.ZIP" in any letter case; and the file exists.
bool NomePacoteIndicesAceito(const QString &caminho);

// Integrity number a control file must hold for a data file whose stored
// modification time is `modificacao` (local wall-clock, to the minute).
qint64 NumeroControleIndices(const QDateTime &modificacao);

// The first line of a control file as an integer; -1 when it is not a number.
qint64 LerNumeroControle(const QByteArray &conteudo);

// Whether `linha` is one single INSERT INTO `tabela` ... VALUES (...), optionally
// ended by ";". Nothing else may run from a package: no second statement, no
// comment hiding one, no SELECT reading other tables, no procedure call.
bool InsercaoPermitida(const QString &linha, const QString &tabela);

// The same test with the pattern of one table built once (a package has
// tens of thousands of lines).
class ConferenciaInsercao {
public:
    explicit ConferenciaInsercao(const QString &tabela);
    bool operator()(const QString &linha) const;

private:
    QRegularExpression m_forma;
};

} // namespace tolv
