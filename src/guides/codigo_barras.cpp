/*
 * Builds and checks the 44-digit guide barcode, its 48-digit digitable line and the file
 * identifier. Each barcode ends in a 17-character identifier built from the clock and the
 * inscription. NovoIdentificadorGuia keeps the identifiers issued by this process, so a repeat
 * within one second waits for the next second. The clock comes from RelogioGuia::Atual, which
 * Definir can replace.
 */
#include "codigo_barras.h"

#include "core/formatos.h"

#include <QThread>
#include <atomic>
#include <mutex>
#include <QSet>

namespace tolv {

namespace {
std::atomic<const RelogioGuia *> g_relogio{nullptr};

bool soDigitos(const QString &s)
{
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}
} // namespace

DateTime RelogioGuia::Agora() const { return DateTime::currentDateTime(); }
void RelogioGuia::EsperarUmSegundo() const { QThread::sleep(1); }

const RelogioGuia &RelogioGuia::Padrao()
{
    static const RelogioGuia relogio;
    return relogio;
}

// The pointer is stored, not owned: it must outlive its use, and nullptr brings back Padrao.
void RelogioGuia::Definir(const RelogioGuia *relogio) { g_relogio.store(relogio); }

const RelogioGuia &RelogioGuia::Atual()
{
    const RelogioGuia *r = g_relogio.load();
    return r ? *r : Padrao();
}

QString DigitoModulo11(const QString &digitos)
{
    int soma = 0, peso = 2;
    // Weights run 2 to 9 from the rightmost digit and then restart at 2. For "123": 3*2 + 2*3 +
    // 1*4 = 16, 16 % 11 = 5, so the digit is 11 - 5 = 6. Remainders 0 and 1 give 0.
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
        soma += digitos.at(i).digitValue() * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int r = soma % 11;
    return QString::number(r <= 1 ? 0 : 11 - r);
}

namespace {
QString montarIdentificador(qint64 inscricao, DateTime agora)
{
    const Date hoje = agora.date();
    const int diaDoAno = hoje - Date::fromYmd(hoje.year(), 1, 1) + 1;
    const int segundos = agora.msecsOfDay() / 1000;
    const QString ano = QStringLiteral("%1").arg(hoje.year(), 4, 10, QLatin1Char('0'));
    const QString insc = QStringLiteral("%1").arg(inscricao, 14, 10, QLatin1Char('0'));
    // The result has 17 characters: day of year (3), last digit of the year, seconds of the day
    // (5), characters 2 to 8 of the inscription padded to 14, then 1. For example, day 32 of a
    // year ending in 4, at second 36000, with inscription 12345678000190, gives 032 4 36000
    // 2345678 1.
    return QStringLiteral("%1").arg(diaDoAno, 3, 10, QLatin1Char('0')) + ano.at(3)
        + QStringLiteral("%1").arg(segundos, 5, 10, QLatin1Char('0')) + insc.mid(1, 7) + QLatin1Char('1');
}

// Identifiers issued by this process: a second identifier of the same inscription
// characters in the same second waits for the clock, the others are issued at once
// (a closing of a hundred employers must not sleep a hundred seconds).
std::mutex g_mutexEmitidos;
QSet<QString> g_emitidos;
} // namespace

QString NovoIdentificadorGuia(qint64 inscricao, const RelogioGuia &relogio)
{
    QString id = montarIdentificador(inscricao, relogio.Agora());
    // The wait runs under the lock, so other callers block during it.
    std::lock_guard trava(g_mutexEmitidos);
    if (g_emitidos.contains(id)) {
        relogio.EsperarUmSegundo();
        id = montarIdentificador(inscricao, relogio.Agora());
    }
    g_emitidos.insert(id);
    return id;
}

QString MontarCodigoBarras(qint64 inscricao, Date dataPagamento, Money total, const RelogioGuia &relogio)
{
    const QString identificador = NovoIdentificadorGuia(inscricao, relogio);
    const QString valor = QStringLiteral("%1").arg(total.centavos(), 11, 10, QLatin1Char('0'));
    const QString data = FormatarData(QStringLiteral("yyyymmdd"), dataPagamento);
    const QString resto = valor + QStringLiteral("0239") + data + identificador;
    // The length is 3 + 1 check digit + 11 value + 4 + 8 date + 17 identifier = 44. The check
    // digit at index 3 is computed over the other 43 digits.
    return QStringLiteral("858") + DigitoModulo11(QStringLiteral("858") + resto) + resto;
}

QString LinhaDigitavel(const QString &codigoBarras)
{
    if (!soDigitos(codigoBarras))
        return {};
    QString linha;
    for (int b = 0; b < 4; ++b) {
        const QString bloco = codigoBarras.mid(b * 11, 11);
        // Each 11-digit block is followed by its own check digit, giving 48 characters;
        // CodigoBarrasDaLinha drops indices 11, 23, 35 and 47 to undo this.
        linha += bloco + DigitoModulo11(bloco);
    }
    return linha;
}

QString DigitosLinhaDigitavel(const QString &codigoBarras)
{
    QString out;
    for (int b = 0; b < 4; ++b)
        out += DigitoModulo11(codigoBarras.mid(b * 11, 11));
    return out;
}

QString CodigoBarrasDaLinha(const QString &linha)
{
    QString out;
    for (qsizetype i = 0; i < linha.size(); ++i)
        if (i != 11 && i != 23 && i != 35 && i != 47)
            out += linha.at(i);
    return out;
}

bool ValidarLinhaDigitavel(const QString &texto)
{
    const QString d = ExtrairDigitos(texto);
    if (d.size() != 48)
        return false;
    for (int b = 0; b < 4; ++b)
        if (d.mid(b * 12, 11).size() != 11 || DigitoModulo11(d.mid(b * 12, 11)) != d.mid(b * 12 + 11, 1))
            return false;
    return true;
}

QString RenovarCodigoBarras(const QString &codigoBarras, qint64 inscricao, const RelogioGuia &relogio)
{
    // The first 27 characters are kept and only the identifier is new, so the check digit at index
    // 3 is computed again.
    QString cb = codigoBarras.left(27) + NovoIdentificadorGuia(inscricao, relogio);
    const QString semDv = cb.left(3) + cb.mid(4);
    cb.replace(3, 1, DigitoModulo11(semDv));
    return cb;
}

QString IdentificadorArquivo(const QString &texto, DateTime momentoServidor)
{
    quint32 soma = 0;
    for (QChar c : texto)
        soma += c.unicode();
    // The checksum is the sum of UTF-16 code units modulo 65536, padded to 13 digits after the
    // 17-character timestamp: "AB" gives 131, written 0000000000131.
    soma %= 65536;
    return FormatarDataHora(QStringLiteral("yyyymmddhhnnsszzz"), momentoServidor)
        + QStringLiteral("%1").arg(soma, 13, 10, QLatin1Char('0'));
}

QString IdentificadorArquivo(const QString &texto, TDBUtils &banco)
{
    return IdentificadorArquivo(texto, DataHoraServidor(true, &banco));
}

} // namespace tolv
