#pragma once

// A sent rescission file, made by hand field by field: one employer with two
// workers, one of them with a complement record, as a closing writes it (only
// the fields the bank's answers read, and some that must pass through
// unchanged, are filled).

#include <QString>
#include <QStringList>

namespace tolv::test {

// A 500-character line with fields put at their 1-based positions.
struct Linha {
    QString texto = QString(500, QLatin1Char(' '));
    Linha &em(int pos, const QString &campo)
    {
        texto.replace(pos - 1, campo.size(), campo);
        return *this;
    }
};

inline QString Seq(int n) { return QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0')); }

inline QStringList Enviado()
{
    const QString barcode = QStringLiteral("85890000012345600611222333000181201812310001234");  // 47: cut to 44 below
    QStringList l;
    l << Linha()
             .em(1, QStringLiteral("00"))
             .em(54, QStringLiteral("102FGTS"))
             .em(61, QStringLiteral("133444555000181"))
             .em(76, QStringLiteral("CONTABIL EXEMPLO LTDA"))
             .em(298, QStringLiteral("000100T06032018VESK011303202610203000000000"))
             .em(341, QStringLiteral("202612131020300001234567890123"))
             .em(469, QStringLiteral("01334445550001810000000000"))
             .em(495, Seq(1))
             .texto;
    l << Linha()
             .em(1, QStringLiteral("10111222333000181"))
             .em(18, QString(36, QLatin1Char('0')))
             .em(54, QStringLiteral("EMPRESA MODELO LTDA"))
             .em(217, barcode.left(44))
             .em(261, QStringLiteral("00000000000000000000000012340000"))  // bank fields zero; check digits 1234 at 285
             .em(495, Seq(2))
             .texto;
    l << Linha()
             .em(1, QStringLiteral("40111222333000181"))
             .em(18, QStringLiteral("000000000000000"))
             .em(33, QStringLiteral("120345678990401201001"))  // PIS, admission, category
             .em(54, QStringLiteral("JOÃO DA SILVA SAURO COM UM NOME BEM MAIS LONGO QUE QUARENTA"))
             .em(153, QStringLiteral("05032018I1"))
             .em(183, QStringLiteral("01 "))
             .em(210, QStringLiteral("N"))
             .em(495, Seq(3))
             .texto;
    l << Linha().em(1, QStringLiteral("42")).em(495, Seq(4)).texto;
    l << Linha().em(1, QStringLiteral("44")).em(495, Seq(5)).texto;
    l << Linha()
             .em(1, QStringLiteral("40111222333000181"))
             .em(18, QStringLiteral("000000000000000"))
             .em(33, QStringLiteral("170123456730202201512"))
             .em(54, QStringLiteral("MARIA SOUZA"))
             .em(153, QStringLiteral("01032018I2"))
             .em(183, QStringLiteral("04 "))
             .em(210, QStringLiteral("P"))
             .em(495, Seq(6))
             .texto;
    l << Linha().em(1, QStringLiteral("42")).em(495, Seq(7)).texto;
    l << Linha().em(1, QStringLiteral("80111222333000181")).em(495, Seq(8)).texto;
    l << Linha().em(1, QStringLiteral("90")).em(495, Seq(9)).texto;
    return l;
}

} // namespace tolv::test

namespace tolv::test {

// A sent balance request (67-character lines): two employers, three links.
inline QStringList PedidoSaldo()
{
    const auto linha = [](const QString &campos, int seq) {
        return campos.leftJustified(61, QLatin1Char(' ')) + QStringLiteral("%1").arg(seq, 6, 10, QLatin1Char('0'));
    };
    return {
        linha(QStringLiteral("0133444555000181") + QStringLiteral("13122026") + QString(6, QLatin1Char(' '))
                  + QStringLiteral("1202612131020300001234567890123"),
              1),
        linha(QStringLiteral("1111222333000181") + QString(10, QLatin1Char(' ')) + QStringLiteral("1"), 2),
        linha(QStringLiteral("21112223330001811203456789901") + QStringLiteral("04012010"), 3),
        linha(QStringLiteral("21112223330001811701234567302") + QStringLiteral("02201512"), 4),
        linha(QStringLiteral("1200112223330008") + QString(10, QLatin1Char(' ')) + QStringLiteral("1"), 5),
        linha(QStringLiteral("22001122233300082001234567301") + QStringLiteral("01022011"), 6),
        linha(QStringLiteral("9000002"), 7),
    };
}

} // namespace tolv::test

namespace tolv::test {

// A sent re-send request (90-character lines) for two guides.
inline QStringList PedidoReenvio()
{
    const auto linha = [](const QString &campos, int seq) {
        return campos.leftJustified(84, QLatin1Char(' ')) + QStringLiteral("%1").arg(seq, 6, 10, QLatin1Char('0'));
    };
    return {
        linha(QStringLiteral("01312202602FGTS133444555000181") + QStringLiteral("CONTABIL EXEMPLO LTDA").leftJustified(24)
                  + QStringLiteral("202612131020300001234567890123"),
              1),
        linha(QStringLiteral("111122233300018106032018") + QStringLiteral("8589000001234560061122233300018120181231"), 2),
        linha(QStringLiteral("120011222333000807032018") + QStringLiteral("8589000000100000061122233300018120181231"), 3),
        linha(QStringLiteral("900000002"), 4),
    };
}

} // namespace tolv::test
