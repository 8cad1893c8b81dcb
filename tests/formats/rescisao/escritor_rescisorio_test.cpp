// The rescission file as records become lines: numbering, employer blocks and
// their totals, complement records, the barcode put into an employer record.

#include "formats/rescisao/escritor_rescisorio.h"

#include "fixedwidth/linha_fixa.h"

#include <gtest/gtest.h>

using namespace tolv;

namespace {

// A header needs its identifier and certificate at exact widths, or the writer refuses it.
Registro00 Cabecalho()
{
    Registro00 h;
    h[Campo00::Identificador] = QString(30, QLatin1Char('1'));
    h[Campo00::Certificado] = QString(26, QLatin1Char('2'));
    return h;
}

Registro10 Empregador(const QString &inscricao)
{
    Registro10 e;
    e[Campo10::TipoInscricao] = QStringLiteral("1");
    e[Campo10::Inscricao] = inscricao;
    return e;
}

// DefinirChave writes these seven values into a record's key fields. In the written line they take
// 51 characters starting at position 3; see the complement test.
const ChaveRegistroGuia kChave{QStringLiteral("1"), QStringLiteral("11222333000181"), QStringLiteral("0"), QString(),
                               QStringLiteral("12056789010"), QStringLiteral("04012010"), QStringLiteral("1")};

// A worker with the remunerations, balance and amounts given in centavos.
void Trabalhador(EscritorRescisorio &e, qint64 remuneracao, qint64 saldo, qint64 deposito, qint64 jam)
{
    Registro40 t;
    DefinirChave(t, kChave);
    t[Campo40::RemuneracaoAnterior] = QString::number(remuneracao);
    t[Campo40::RemuneracaoRescisao] = QString::number(remuneracao);
    t[Campo40::ValorAviso] = QStringLiteral("x");  // not a number: counts as 0
    t[Campo40::SaldoMulta] = QString::number(saldo);
    ASSERT_TRUE(e.Trabalhador(t));
    Registro42 v;
    DefinirChave(v, kChave);
    v[ValorRegistro42(0)] = QString::number(deposito);   // deposit, month before
    v[ValorRegistro42(16)] = QString::number(jam);       // JAM, rescission fine
    v[ValorRegistro42(19)] = QStringLiteral("7");        // fine on the contribution, rescission fine
    ASSERT_TRUE(e.Valores(v));
}

TEST(EscritorRescisorio, BlocksAreNumberedTotalledAndClosed)
{
    EscritorRescisorio e;
    ASSERT_TRUE(e.Cabecalho(Cabecalho()));
    ASSERT_TRUE(e.Empregador(Empregador(QStringLiteral("11222333000181"))));
    Trabalhador(e, 1000, 500, 80, 3);
    Trabalhador(e, 2000, 0, 160, 0);
    // The block's guide total is 80 + 3 + 7 for the first worker plus 160 + 0 + 7 for the second,
    // giving 257. The fine of 7 counts even where JAM is 0.
    EXPECT_EQ(e.TotaisEmpregador().TotalGuia(), 80 + 3 + 7 + 160 + 7);
    ASSERT_TRUE(e.FecharEmpregador());
    ASSERT_TRUE(e.Empregador(Empregador(QStringLiteral("99888777000100"))));
    Trabalhador(e, 10, 1, 1, 1);
    ASSERT_TRUE(e.FecharEmpregador());
    ASSERT_TRUE(e.Trailer());

    const QStringList &l = e.Linhas();
    QStringList tipos;
    // The sequence at 495 counts written lines from 1: the first line holds "000001", the twelfth
    // "000012".
    for (int i = 0; i < l.size(); ++i) {
        EXPECT_EQ(l[i].size(), kTamanhoLinhaGuia);
        EXPECT_EQ(ExtrairCampo(l[i], 495, 6), QStringLiteral("%1").arg(i + 1, 6, 10, QLatin1Char('0')));
        tipos << l[i].left(2);
    }
    // Each block is a 10, then a 40 and 42 pair per worker, closed by an 80. The file is framed by
    // 00 and 90.
    EXPECT_EQ(tipos.join(QLatin1Char(' ')), QStringLiteral("00 10 40 42 40 42 80 10 40 42 80 90"));
    EXPECT_EQ(e.Empregadores(), 2);

    // record 80 of the first block: its key and its sums and counts
    const QString &r80 = l[6];
    EXPECT_EQ(ExtrairCampo(r80, 3, 15), QStringLiteral("111222333000181"));
    // The sums follow the helper: deposits 80 + 160 = 240, JAM 3 + 0 = 3, fines 7 + 7 = 14.
    // Remuneration counts both fields, 1000 + 1000 + 2000 + 2000 = 6000.
    EXPECT_EQ(ExtrairCampo(r80, 54, 15).toLongLong(), 240);     // deposits
    EXPECT_EQ(ExtrairCampo(r80, 69, 15).toLongLong(), 3);       // JAM
    EXPECT_EQ(ExtrairCampo(r80, 114, 15).toLongLong(), 14);     // fines on contributions
    EXPECT_EQ(ExtrairCampo(r80, 129, 15).toLongLong(), 6000);   // remuneration
    EXPECT_EQ(ExtrairCampo(r80, 144, 15).toLongLong(), 500);    // balance for the fine
    // Two six-digit counts follow: two 40 records and two 42 records in this block.
    EXPECT_EQ(ExtrairCampo(r80, 159, 12), QStringLiteral("000002000002"));
    // the trailer sums both blocks
    const QString &r90 = l.last();
    // The trailer adds both blocks: remuneration 6000 + 10 + 10 = 6020, deposits 240 + 1 = 241,
    // and three 40 and three 42 records.
    EXPECT_EQ(ExtrairCampo(r90, 54, 17).toLongLong(), 6020);
    EXPECT_EQ(ExtrairCampo(r90, 71, 16).toLongLong(), 241);
    EXPECT_EQ(ExtrairCampo(r90, 147, 12), QStringLiteral("000003000003"));
    EXPECT_EQ(e.Totais().Registros40, 3);
    EXPECT_EQ(e.Totais().BaseMulta, 501);
    EXPECT_EQ(e.Conteudo(), MontarConteudo(l));
}

// 21 pairs fill a record exactly and a zero-filled one follows; 22 leave one
// pair for the second; no lines, no record.
TEST(EscritorRescisorio, ComplementLinesArePacked21ToARecord)
{
    // tipo values 1, 2 and 3 produce records 44, 45 and 46.
    const struct {
        int tipo, n;
        const char *tipos;
        int registros;
    } casos[] = {
        {1, 0, "", 0},
        {1, 3, "44", 1},
        {2, 21, "45 45", 2},
        {3, 22, "46 46", 2},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.n);
        std::vector<ParComplemento> pares;
        for (int i = 0; i < c.n; ++i)
            pares.push_back({QStringLiteral("2016"), QString::number(i % 12 + 1), QString::number(100 + i)});
        EscritorRescisorio e;
        ASSERT_TRUE(e.Complementos(c.tipo, kChave, pares));
        QStringList tipos;
        for (const QString &l : e.Linhas()) {
            tipos << l.left(2);
            // The key is written as "1", "11222333000181", "0", fourteen zeros for the empty
            // field, the PIS, "04012010" and the category "1" zero-filled to "01", 51 characters
            // in all.
            EXPECT_EQ(l.mid(2, 51), QStringLiteral("1112223330001810") + QString(14, QLatin1Char('0'))
                                        + QStringLiteral("120567890100401201001"));
        }
        EXPECT_EQ(tipos.join(QLatin1Char(' ')), QLatin1String(c.tipos));
        const TotaisRescisorio &t = e.TotaisEmpregador();
        EXPECT_EQ((c.tipo == 1 ? t.Registros44 : c.tipo == 2 ? t.Registros45 : t.Registros46), c.registros);
        if (c.n >= 21) {
            // With 22 pairs, the second record starts with pair 22 (i = 21): 2016, month 21%12 + 1
            // = 10, value 121. With 21 pairs, the second record holds only zeros.
            EXPECT_EQ(e.Linhas()[1].mid(53, 21), c.n == 21 ? QString(21, QLatin1Char('0'))
                                                           : QStringLiteral("201610000000000000121"));
            // Everything after the first pair, up to the sequence field, is zero-filled.
            EXPECT_EQ(e.Linhas()[1].mid(74, 420), QString(420, QLatin1Char('0')));
        }
    }
}

// The barcode replaces the placeholder of the open block's record 10 only.
TEST(EscritorRescisorio, BarcodeGoesIntoTheOpenEmployerRecord)
{
    EscritorRescisorio e;
    ASSERT_TRUE(e.Cabecalho(Cabecalho()));
    ASSERT_TRUE(e.Empregador(Empregador(QStringLiteral("11222333000181"))));
    // A new record 10 holds 44 nines at 217 and "0000" at 285 until a barcode is set.
    EXPECT_EQ(ExtrairCampo(e.Linhas()[1], 217, 44), QString(44, QLatin1Char('9')));
    EXPECT_EQ(ExtrairCampo(e.Linhas()[1], 285, 4), QStringLiteral("0000"));
    Trabalhador(e, 1, 1, 1, 1);
    const QString antes = e.Linhas()[1];
    // A 43-character barcode is refused and leaves the record 10 line unchanged.
    EXPECT_FALSE(e.CodigoBarrasEmpregador(QString(43, QLatin1Char('8')), QStringLiteral("1234")));
    EXPECT_EQ(e.Linhas()[1], antes);
    const QString barras = QStringLiteral("8584") + QString(40, QLatin1Char('1'));
    ASSERT_TRUE(e.CodigoBarrasEmpregador(barras, QStringLiteral("5678")));
    EXPECT_EQ(ExtrairCampo(e.Linhas()[1], 217, 44), barras);
    EXPECT_EQ(ExtrairCampo(e.Linhas()[1], 285, 4), QStringLiteral("5678"));
    // Only positions 217 to 288 may change. Position 1 to 216 and 289 onward, including the
    // sequence number, must be the same as before.
    EXPECT_EQ(e.Linhas()[1].left(216), antes.left(216));
    EXPECT_EQ(e.Linhas()[1].mid(288), antes.mid(288));
    ASSERT_TRUE(e.FecharEmpregador());
    // Once the block is closed, no record 10 is open to receive a barcode.
    EXPECT_FALSE(e.CodigoBarrasEmpregador(barras, QStringLiteral("5678"))) << "no block open";
}

// A record that is no line of 500 characters adds nothing and takes no number.
TEST(EscritorRescisorio, RefusedRecordAddsNothing)
{
    EscritorRescisorio e;
    Registro00 h = Cabecalho();
    // The refused header leaves no line behind, so the next header accepted still gets sequence
    // "000001".
    h[Campo00::Certificado] = QStringLiteral("curto");
    EXPECT_FALSE(e.Cabecalho(h));
    EXPECT_TRUE(e.Linhas().isEmpty());
    ASSERT_TRUE(e.Cabecalho(Cabecalho()));
    EXPECT_EQ(ExtrairCampo(e.Linhas()[0], 495, 6), QStringLiteral("000001"));
}

} // namespace
