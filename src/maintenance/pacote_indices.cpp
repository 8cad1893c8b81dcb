/*
 * Holds the fixed list of the package's four data, control and table triples, and the checks a
 * package goes through before loading. The checks cover the name of the chosen file, the integrity
 * number on a control file's first line, and whether a data line is one lone INSERT into its
 * table. The INSERT test first blanks out every quoted literal, so semicolons, comment markers and
 * forbidden words inside values never count. The remaining text must then match a pattern built
 * for the table. ConferenciaInsercao builds that pattern once, while InsercaoPermitida builds it
 * again on every call.
 */
#include "pacote_indices.h"

#include "core/formatos.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace tolv {

const std::array<ParPacoteIndices, 4> &ParesPacoteIndices()
{
    // A function-local static, built on the first call. The returned reference stays valid for the
    // rest of the program.
    static const std::array<ParPacoteIndices, 4> pares = {{
        {QStringLiteral("DIAUTIL"), QStringLiteral("DIAUTIL.001"), QStringLiteral("SFGTBT15_DIA_UTIL")},
        {QStringLiteral("GUIARESCISORIA"), QStringLiteral("GUIARESCISORIA.001"),
         QStringLiteral("SFGTBT16_INDICE_GUIA_RESCISORIA")},
        {QStringLiteral("SIMPLIFICADO"), QStringLiteral("SIMPLIFICADO.001"), QStringLiteral("SFGTBT17_INDICE_SIMPLIFICADO")},
        {QStringLiteral("PRORATA"), QStringLiteral("PRORATA.001"), QStringLiteral("SFGTBT18_INDICE_PRORATA")},
    }};
    return pares;
}

bool NomePacoteIndicesAceito(const QString &caminho)
{
    const QFileInfo info(caminho);
    const QString nome = info.fileName();
    // The main name is compared exactly, so "indicestolv.zip" is refused. The alternative name is
    // compared in upper case, so "ind_tolv.ZIP" is accepted.
    const bool aceito = nome == kNomePacoteIndices
                        || nome.toUpper() == kNomePacoteIndicesAlternativo.toUpper();
    // The name alone is not enough: a directory or a missing path with an accepted name is
    // refused.
    return aceito && info.isFile();
}

qint64 NumeroControleIndices(const QDateTime &modificacao) { return NumeroIntegridadePacote(modificacao); }

qint64 LerNumeroControle(const QByteArray &conteudo)
{
    // Only the first line counts. A content with no newline is all first line, and trimming
    // removes the "\r" of a CRLF line and any blanks.
    const qsizetype fim = conteudo.indexOf('\n');
    const QByteArray linha = (fim < 0 ? conteudo : conteudo.left(fim)).trimmed();
    // 18 digits always fit in 64 bits
    if (linha.isEmpty() || linha.size() > 18)
        return -1;
    // Signs, inner spaces and any other non-digit refuse the line. Leading zeros pass, so "0042"
    // gives 42.
    for (char c : linha)
        if (c < '0' || c > '9')
            return -1;
    return linha.toLongLong();
}

namespace {

// The text outside string literals and quoted names, each literal replaced by a
// blank; empty with `ok` false when a literal is not closed.
QString ForaDeLiterais(const QString &s, bool &ok)
{
    // Each literal, quotes included, becomes a single blank. For example, "VALUES ('O''Neil', 1)"
    // becomes "VALUES ( , 1)", so parentheses inside values cannot mislead the pattern.
    QString fora;
    fora.reserve(s.size());
    // Null outside a literal. Inside one, it holds the quote that opened it, so a " inside '...'
    // does not close it.
    QChar aspa;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (aspa.isNull()) {
            if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
                aspa = c;
                fora += QLatin1Char(' ');
            } else {
                fora += c;
            }
        } else if (c == aspa) {
            // a doubled quote stays inside the literal
            if (i + 1 < s.size() && s.at(i + 1) == aspa)
                ++i;
            else
                aspa = QChar();
        }
    }
    // A literal still open at the end makes the whole line unreadable: `ok` is false and the text
    // is empty.
    ok = aspa.isNull();
    return ok ? fora : QString();
}

} // namespace

// The table name is escaped so that its characters match literally. The optional column list may
// not contain parentheses. VALUES must open a parenthesis that closes at the very end of the text,
// and DotMatchesEverything lets the values span line breaks.
ConferenciaInsercao::ConferenciaInsercao(const QString &tabela)
    : m_forma(QStringLiteral("^INSERT\\s+INTO\\s+%1\\s*(\\([^()]*\\))?\\s*VALUES\\s*\\(.*\\)$")
                  .arg(QRegularExpression::escape(tabela)),
              QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption)
{
}

bool ConferenciaInsercao::operator()(const QString &linha) const
{
    // Only one trailing ";" is removed. Any other ";" left outside literals refuses the line
    // below.
    QString s = linha.trimmed();
    if (s.endsWith(QLatin1Char(';')))
        s = s.chopped(1).trimmed();
    bool ok = false;
    const QString fora = ForaDeLiterais(s, ok);
    if (!ok)
        return false;
    // This runs after the literals are blanked. A value such as 'a;b--c' passes, while a real
    // second statement or comment is refused.
    if (fora.contains(QLatin1Char(';')) || fora.contains(QLatin1String("--")) || fora.contains(QLatin1String("/*")))
        return false;
    // The word boundaries keep names such as "SELECTED" from matching. The expression is compiled
    // once for all calls.
    static const QRegularExpression proibidas(QStringLiteral("\\b(SELECT|EXECUTE|RETURNING|MATCHING)\\b"),
                                              QRegularExpression::CaseInsensitiveOption);
    return !proibidas.match(fora).hasMatch() && m_forma.match(fora).hasMatch();
}

// The pattern is compiled again for each call. ConferenciaInsercao serves a whole file.
bool InsercaoPermitida(const QString &linha, const QString &tabela) { return ConferenciaInsercao(tabela)(linha); }

} // namespace tolv
