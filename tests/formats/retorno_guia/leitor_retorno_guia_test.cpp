// The processed-guide file from raw bytes: records per line and what is wrong
// with the file's structure, whatever the bytes are.

#include "formats/retorno_guia/leitor_retorno_guia.h"

#include "fixedwidth/linha_fixa.h"

#include <QFile>
#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace tolv;

namespace tolv {
// gtest uses this overload to print an InconsistenciaEstrutura when an EXPECT_EQ on vectors of
// them fails, as its code, its line and its content in quotes.
inline void PrintTo(const InconsistenciaEstrutura &i, std::ostream *os)
{
    *os << i.Codigo << " at line " << i.Linha << " \"" << i.Conteudo.toStdString() << "\"";
}
} // namespace tolv

namespace {

// 00 10 40 42 44 40 42 80 90, as a closing writes it.
QStringList Exemplo()
{
    // EXPECT_TRUE is used because gtest's ASSERT macros only work in functions returning void. If
    // the open fails, readAll gives no bytes and the cases start from an empty list.
    QFile f(QStringLiteral(TOLV_SOURCE_DIR "/tests/fixtures/rescisorio_exemplo.TLV"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return DividirLinhas(f.readAll());
}

// Only the two type characters are swapped, so the line keeps its length and only the type check
// can object. For example, a "40…" line with "47" becomes "47…".
QString ComTipo(const QString &linha, const char *tipo) { return QLatin1String(tipo) + linha.mid(2); }

TEST(LeitorRetornoGuia, ARescissionFileReadsCleanly)
{
    QFile f(QStringLiteral(TOLV_SOURCE_DIR "/tests/fixtures/rescisorio_exemplo.TLV"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // This is the raw-bytes overload. The other tests pass a QStringList of lines already split.
    const LeituraRetornoGuia r = LerRetornoGuia(f.readAll());
    EXPECT_TRUE(r.Valida());
    EXPECT_EQ(r.Inconsistencias, std::vector<InconsistenciaEstrutura>());
    // The records come in fixture order: index 2 is the first 40 record, index 4 is the 44
    // complement and index 8 is the 90 trailer.
    ASSERT_EQ(r.Registros.size(), 9u);
    EXPECT_TRUE(std::holds_alternative<Registro00>(r.Registros[0]));
    EXPECT_TRUE(std::holds_alternative<RegistroComplemento>(r.Registros[4]));
    EXPECT_EQ(std::get<Registro40>(r.Registros[2])[Campo40::Pis], QStringLiteral("12034567899"));
    EXPECT_TRUE(std::holds_alternative<Registro90>(r.Registros[8]));
}

// Each structural fault, with the code and line it is reported at; the first
// check that finds something ends the reading.
TEST(LeitorRetornoGuia, StructuralFaults)
{
    // Each case copies the clean fixture and applies one change, so no case sees another case's
    // edits.
    const auto com = [](const std::function<void(QStringList &)> &mudar) {
        QStringList l = Exemplo();
        mudar(l);
        return l;
    };
    using I = InconsistenciaEstrutura;
    const struct {
        const char *nome;
        QStringList linhas;
        std::vector<I> esperadas;
    } casos[] = {
        {"empty file", {}, {{385, 0, {}}}},
        {"three lines", com([](QStringList &l) { l = l.mid(0, 2) << l.last(); }), {{385, 0, {}}}},
        {"no header first", com([](QStringList &l) { l.swapItemsAt(0, 1); }), {{385, 0, {}}}},
        {"no worker third", com([](QStringList &l) { l.removeAt(2); }), {{385, 0, {}}}},
        {"no trailer last", com([](QStringList &l) { l.removeLast(); }), {{385, 0, {}}}},
        {"unknown types, each",
         com([](QStringList &l) {
             l[4] = ComTipo(l[4], "47");
             l[6] = ComTipo(l[6], "4X");
         }),
         {{113, 5, QStringLiteral("47")}, {113, 7, QStringLiteral("4X")}}},
        {"employer without worker", com([](QStringList &l) { l.insert(7, l[1]); }), {{135, 9, {}}}},
        {"worker without amounts", com([](QStringList &l) { l.removeAt(6); }), {{135, 7, {}}}},
        {"second header", com([](QStringList &l) { l.insert(8, l[0]); }), {{135, 9, {}}}},
        {"trailer in the middle", com([](QStringList &l) { l.insert(7, l.last()); }), {{135, 8, {}}}},
        {"totals not followed by employer or trailer", com([](QStringList &l) { l.insert(8, l[2]); }), {{135, 9, {}}}},
        {"short line", com([](QStringList &l) { l[3].chop(1); }), {{410, 4, {}}}},
        {"trailing blanks beyond 500 do not count", com([](QStringList &l) { l[3] += QStringLiteral("   "); }), {}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        const LeituraRetornoGuia r = LerRetornoGuia(c.linhas);
        EXPECT_FALSE(r.ReenvioRejeitado);
        EXPECT_EQ(r.Inconsistencias, c.esperadas);
        // Even when faults are found, every input line still gets a record entry.
        EXPECT_EQ(r.Registros.size(), std::size_t(c.linhas.size()));
    }
}

// A first line blank from position 91 on is a rejected re-send file: not this
// reader's to check.
TEST(LeitorRetornoGuia, RejectedResendFileIsToldApart)
{
    QStringList l = Exemplo();
    // Positions 1 to 90 are kept and the rest is blanked out to the full 500 characters.
    l[0] = l[0].left(90) + QString(410, QLatin1Char(' '));
    const LeituraRetornoGuia r = LerRetornoGuia(l);
    EXPECT_TRUE(r.ReenvioRejeitado);
    EXPECT_FALSE(r.Valida());
    EXPECT_TRUE(r.Inconsistencias.empty());
    // A single line shorter than 91 characters also counts as blank from position 91 on.
    EXPECT_TRUE(LerRetornoGuia(QStringList{QStringLiteral("0")}).ReenvioRejeitado);
}

// Whatever the bytes, the reader answers: every line gets an entry and every
// inconsistency points inside the file.
TEST(LeitorRetornoGuia, ArbitraryBytesNeverBreakTheReader)
{
    // A fixed seed makes the same 300 mutated files on every run.
    QRandomGenerator aleatorio(20180306);
    const QByteArray base = MontarConteudo(Exemplo());
    for (int i = 0; i < 300; ++i) {
        QByteArray bytes = base;
        // bounded(1, 40) gives 1 to 39 changes per file.
        const int mudancas = int(aleatorio.bounded(1, 40));
        for (int m = 0; m < mudancas; ++m) {
            const int pos = int(aleatorio.bounded(bytes.size()));
            // Each change either overwrites one byte, removes 1 to 599 bytes (QByteArray::remove
            // stops at the end), or inserts 1 to 29 copies of one random byte.
            switch (aleatorio.bounded(3)) {
            case 0: bytes[pos] = char(aleatorio.bounded(256)); break;
            case 1: bytes.remove(pos, int(aleatorio.bounded(1, 600))); break;
            default: bytes.insert(pos, QByteArray(int(aleatorio.bounded(1, 30)), char(aleatorio.bounded(256)))); break;
            }
        }
        const LeituraRetornoGuia r = LerRetornoGuia(bytes);
        // A re-send file yields no records. Any other file yields one record per line in r.Linhas.
        EXPECT_EQ(r.Registros.size(), r.ReenvioRejeitado ? 0u : std::size_t(r.Linhas.size()));
        for (const InconsistenciaEstrutura &inc : r.Inconsistencias)
            EXPECT_TRUE(inc.Linha >= 0 && inc.Linha <= r.Linhas.size()) << inc.Linha;
    }
}

} // namespace
