/*
 * Holds the process-wide settings and turns the text of VESK.ini into them. DividirLinhas splits
 * the raw file content into lines. AplicarLinhasConfiguracao sets the switches and communication
 * fields from those lines, and CaminhoBancoConfigurado picks the database path from the same
 * lines. ConteudoPadraoIni gives the commented default text for a new file.
 */
#include "configuracao.h"

namespace tolv {

Configuracao &ConfiguracaoGlobal()
{
    // A function-local static is built on first use, so every caller gets the same object whatever
    // the order of static initialisation.
    static Configuracao cfg;
    return cfg;
}

QStringList DividirLinhas(const QString &conteudo)
{
    QStringList out;
    QString line;
    for (qsizetype i = 0; i < conteudo.size(); ++i) {
        const QChar c = conteudo.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            out << line;
            line.clear();
            // A CR directly followed by LF is one break; skipping the LF keeps it from ending an
            // extra empty line. Example: "a\r\nb" gives "a", "b", while "a\r\rb" gives "a", "",
            // "b".
            if (c == QLatin1Char('\r') && i + 1 < conteudo.size() && conteudo.at(i + 1) == QLatin1Char('\n'))
                ++i;
        } else {
            line += c;
        }
    }
    // Text after the last break is kept only if non-empty, so a file ending in a break gives no
    // trailing empty line.
    if (!line.isEmpty())
        out << line;
    return out;
}

void AplicarLinhasConfiguracao(const QStringList &linhas, Configuracao &cfg)
{
    // These flags make the first matching line win for each communication key; later lines with
    // the same key are ignored.
    bool modulo = false, pasta = false;
    for (const QString &line : linhas) {
        static const QLatin1String kModulo("MODULO_COMUNICACAO="), kPasta("PASTA_BANCO_SIMULADO=");
        if (!modulo && line.startsWith(kModulo)) {
            cfg.ModuloComunicacao = line.mid(kModulo.size()).trimmed().toUpper();
            modulo = true;
        }
        if (!pasta && line.startsWith(kPasta)) {
            cfg.PastaBancoSimulado = line.mid(kPasta.size()).trimmed();
            pasta = true;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // A line without '=' has an empty value, which matches neither S nor N. Example: "LOGSQL=
        // S" has the value " S", not S, so the switch stays off.
        const QString value = eq >= 0 ? line.mid(eq + 1) : QString();
        const bool isS = value.compare(QLatin1String("S"), Qt::CaseInsensitive) == 0;
        const bool isN = value.compare(QLatin1String("N"), Qt::CaseInsensitive) == 0;
        // Each switch only moves away from its default: SelecionaArquivoVelnora can only turn off,
        // the other two can only turn on, so a later opposite line cannot undo it.
        if (line.contains(QLatin1String("SELECIONA_ARQUIVO_VELNORA")) && isN)
            cfg.SelecionaArquivoVelnora = false;
        if (line.contains(QLatin1String("LOGSQL")) && isS)
            cfg.LogSql = true;
        if (line.contains(QLatin1String("GRAVA_ARQUIVO")) && isS)
            cfg.GravaArquivo = true;
    }
}

QString CaminhoBancoConfigurado(const QStringList &linhas, const QString &padrao)
{
    static const QLatin1String kChave("CAMINHO_BANCO=");
    for (const QString &line : linhas) {
        // A line with the key and nothing after it is skipped; the first non-empty value wins and
        // is returned untrimmed.
        if (line.startsWith(kChave) && line.size() > kChave.size())
            return line.mid(kChave.size());
    }
    return padrao;
}

QString ConteudoPadraoIni()
{
    // Comment lines must not contain a key followed by "=S"/"=N": a key is
    // recognised anywhere in a line, commented or not.
    return QStringLiteral(
        "; TOLV configuration. Each setting is KEY=VALUE; the value is what follows\r\n"
        "; the first equals sign, exactly (no blanks around it).\r\n"
        ";\r\n"
        "; Offline mode: N keeps every file away from the bank (test mode). Default S.\r\n"
        "SELECIONA_ARQUIVO_VELNORA=S\r\n"
        "; Where files go when not offline: SIMULADO, the simulated bank (a folder that\r\n"
        "; behaves like the bank's mailbox; see tolv-cli bank), or NATIVO, the bank's own\r\n"
        "; module, a shared library in the folder the registry value Caminho names.\r\n"
        "; Default SIMULADO.\r\n"
        "MODULO_COMUNICACAO=SIMULADO\r\n"
        "; Folder of the simulated bank, absolute or relative to the program directory\r\n"
        "; (remove the leading ; to use it). Default VESK/BANCO.\r\n"
        ";PASTA_BANCO_SIMULADO=VESK/BANCO\r\n"
        "; S keeps copies of received files and of the generated rescission file. Default N.\r\n"
        "GRAVA_ARQUIVO=N\r\n"
        "; S traces every SQL statement to VESKBD.log. Default N.\r\n"
        "LOGSQL=N\r\n"
        "; Database on a Firebird server instead of VESK/BD/TOLV.FDB, as host:/path/TOLV.FDB\r\n"
        "; (remove the leading ; to use it).\r\n"
        ";CAMINHO_BANCO=servidor:/dados/TOLV.FDB\r\n");
}

} // namespace tolv
