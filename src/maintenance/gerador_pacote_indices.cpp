/*
 * Builds synthetic FGTS index tables by rule and packs them into zip packages for tests and
 * demonstrations. Holidays and business days feed the calendar table and the guide due dates. The
 * four factor formulas fill the guide, simplified and pro-rata INSERTs, which are collected in a
 * ComandosPacoteIndices ordered like ParesPacoteIndices. EntradasPacote turns those tables into
 * data and control entries, AplicarDefeito can then spoil them for refusal tests, and
 * GravarPacoteIndices writes the zip with each entry's DOS time, from which the control number is
 * checked on import.
 */
#include "gerador_pacote_indices.h"

#include "pacote_indices.h"

#include "core/sql_literais.h"

#include <QDate>
#include <QFile>
#include <algorithm>
#include <zip.h>

namespace tolv {

namespace {

// Anonymous Gregorian algorithm.
QDate Pascoa(int y)
{
    const int a = y % 19, b = y / 100, c = y % 100, d = b / 4, e = b % 4;
    const int f = (b + 8) / 25, g = (b - f + 1) / 3, h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4, k = c % 4, l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    const int month = (h + l - 7 * m + 114) / 31, day = (h + l - 7 * m + 114) % 31 + 1;
    return QDate(y, month, day);
}

// Fifteen significant digits keep a factor such as 0.08 * 1.01 printed as 0.0808 rather than with
// the binary rounding tail that more digits can expose.
QString Fator(double v) { return QString::number(v, 'g', 15); }

} // namespace

std::vector<Date> FeriadosNacionais(int ano)
{
    std::vector<Date> out;
    for (auto [m, d] : {std::pair{1, 1}, {4, 21}, {5, 1}, {9, 7}, {10, 12}, {11, 2}, {11, 15}, {12, 25}})
        out.push_back(Date::fromYmd(ano, m, d));
    // From 2024 onward one more fixed date joins the list.
    if (ano >= 2024)
        out.push_back(Date::fromYmd(ano, 11, 20));
    const QDate p = Pascoa(ano);
    // The header names these Easter offsets as Carnival (two days), Good Friday and Corpus
    // Christi.
    for (int offset : {-48, -47, -2, 60})
        out.push_back(Date::fromQDate(p.addDays(offset)));
    // Sorting is required because DiasUteis looks dates up with std::binary_search.
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<Date> DiasUteis(Date de, Date ate)
{
    std::vector<Date> out;
    std::vector<Date> feriados;
    int anoFeriados = 0;
    for (Date d = de; d <= ate; d = d + 1) {
        // The holiday list is rebuilt only when the loop crosses into a new year, so a multi-year
        // range calls FeriadosNacionais once per year.
        if (d.year() != anoFeriados) {
            anoFeriados = d.year();
            feriados = FeriadosNacionais(anoFeriados);
        }
        if (d.dayOfWeek() >= 6 || std::binary_search(feriados.begin(), feriados.end(), d))
            continue;
        out.push_back(d);
    }
    return out;
}

double JamSintetico(Date edital, Date competencia)
{
    // Whole months between the two months, ignoring days: edital 2018-03 and competence 2017-12
    // give 12 + 3 - 12 = 3, so 0.009; a competence in or after the edital's month gives 0.
    const int meses = (edital.year() - competencia.year()) * 12 + edital.month() - competencia.month();
    return meses <= 0 ? 0.0 : 0.003 * meses;
}

// Factors are per unit of remuneration at the 8 % rate (the calculation scales them
// for other rates), so a late deposit costs a little more than 8 %.
double ProRataSintetico(int mesesAtraso) { return 0.08 * (1.0 + 0.01 * (mesesAtraso + 1)); }

double GuiaSintetico(Date vencimento, Date pagamento)
{
    // Grows by 0.0005 per day late and never drops below the on-time value: paid 10 days after the
    // due date gives 0.08 * 1.025 = 0.082.
    return 0.08 * (1.02 + 0.0005 * std::max(0, pagamento - vencimento));
}

double GuiaMultaSintetico(Date vencimento, Date pagamento)
{
    return 0.5 * (1.02 + 0.0005 * std::max(0, pagamento - vencimento));
}

QStringList ComandosCalendario(int anoInicial, int anoFinal)
{
    QStringList out;
    for (Date d : DiasUteis(Date::fromYmd(anoInicial, 1, 1), Date::fromYmd(anoFinal, 12, 31)))
        out << QStringLiteral("INSERT INTO SFGTBT15_DIA_UTIL (DT_UTIL) VALUES (%1)").arg(SqlData(d));
    return out;
}

ComandosPacoteIndices ComandosIndicesSinteticos(Date edital, int mesesGuia)
{
    ComandosPacoteIndices t;
    // Slot 0, the business days, is left empty here and filled by TabelasSinteticas.
    QStringList &guia = t[1], &simplificado = t[2], &prorata = t[3];

    // Competences step from the first of each month, so an edital on the 1st gets a row for its
    // own month, with JAM 0.
    for (Date c = Date::fromYmd(1967, 1, 1); c <= edital; c = c.addMonths(1)) {
        const double jam = JamSintetico(edital, c);
        QString cols, vals;
        // The same three factors are repeated for each option-year column group and for both 0971
        // groups.
        for (const char *s : {"67", "68", "69", "70"}) {
            cols += QStringLiteral(", IN_JAM_OPCAO_%1, IN_SIMPLIFICADO_1_OPCAO_%1, IN_SIMPLIFICADO_2_OPCAO_%1").arg(QLatin1String(s));
            vals += QStringLiteral(", %1, %2, %3").arg(Fator(jam), Fator(1.0 + jam), Fator(1.0 + jam / 2));
        }
        cols += QStringLiteral(", IN_JAM_OPCAO_ATE_0971, IN_SMPLO_1_OPCAO_ATE_0971, IN_SMPLO_2_OPCAO_ATE_0971"
                               ", IN_JAM_OPCAO_MAIOR_0971, IN_SMPLO_1_OPCAO_MAIOR_0971, IN_SMPLO_2_OPCAO_MAIOR_0971");
        vals += QStringLiteral(", %1, %2, %3, %1, %2, %3").arg(Fator(jam), Fator(1.0 + jam), Fator(1.0 + jam / 2));
        simplificado << QStringLiteral("INSERT INTO SFGTBT17_INDICE_SIMPLIFICADO (DT_EDITAL_SIMPLIFICADO, "
                                       "DT_COMPETENCIA_SIMPLIFICADO%1) VALUES (%2, %3%4)")
                            .arg(cols, SqlData(edital), SqlData(c), vals);
    }

    // The pay window runs from the 10th of the edital's month to the 9th of the next, assuming
    // Date + n adds days: edital 2018-03-01 gives 2018-03-10 to 2018-04-09.
    const Date inicio = edital.startOfMonth() + 9, fim = edital.startOfMonth().addMonths(1) + 8;
    // guide rows are looked up by a due date already moved to a business day
    const auto vencimentos = DiasUteis(edital.startOfMonth().addMonths(1 - mesesGuia), fim);
    for (Date p = inicio; p <= fim; p = p + 1) {
        prorata << QStringLiteral("INSERT INTO SFGTBT18_INDICE_PRORATA (DT_EDITAL_PRORATA, DT_RECOLHIMENTO_PRORATA, "
                                  "IN_ATRASO_2_MESES, IN_ATRASO_1_MES, IN_ATRASO_MES) VALUES (%1, %2, %3, %4, %5)")
                       .arg(SqlData(edital), SqlData(p), Fator(ProRataSintetico(2)), Fator(ProRataSintetico(1)),
                            Fator(ProRataSintetico(0)));
        for (Date v : vencimentos)
            guia << QStringLiteral("INSERT INTO SFGTBT16_INDICE_GUIA_RESCISORIA (DT_EDITAL_GUIA, DT_VENCIMENTO, "
                                   "DT_RCLTO_INDICE_RESCISORIA, VR_INDICE, VR_INDICE_MULTA_RESCISORIA) "
                                   "VALUES (%1, %2, %3, %4, %5)")
                        .arg(SqlData(edital), SqlData(v), SqlData(p), Fator(GuiaSintetico(v, p)),
                             Fator(GuiaMultaSintetico(v, p)));
    }
    return t;
}

ComandosPacoteIndices TabelasSinteticas(int anoInicial, int anoFinal, Date edital, int mesesGuia)
{
    ComandosPacoteIndices t = ComandosIndicesSinteticos(edital, mesesGuia);
    t[0] = ComandosCalendario(anoInicial, anoFinal);
    return t;
}

namespace {

QByteArray Controle(const QDateTime &quando)
{
    // The control file is a 13-digit zero-padded number followed by the synthetic notice, each
    // line ended by CRLF.
    return QStringLiteral("%1\r\n%2\r\n")
        .arg(NumeroControleIndices(quando), 13, 10, QLatin1Char('0'))
        .arg(kAvisoIndicesSinteticos)
        .toLatin1();
}

} // namespace

std::vector<EntradaPacoteIndices> EntradasPacote(const ComandosPacoteIndices &tabelas, const QDateTime &quando)
{
    std::vector<EntradaPacoteIndices> out;
    // Entries come in pairs, data then control, so tabelas[k] must be the table of the k-th pair.
    for (size_t k = 0; k < ParesPacoteIndices().size(); ++k) {
        const ParPacoteIndices &p = ParesPacoteIndices()[k];
        QByteArray dados;
        for (const QString &l : tabelas[k])
            dados += l.toLatin1() + "\r\n";
        out.push_back({p.Dados, dados, quando});
        out.push_back({p.Controle, Controle(quando), quando});
    }
    return out;
}

void AplicarDefeito(std::vector<EntradaPacoteIndices> &entradas, DefeitoPacote defeito)
{
    const auto achar = [&entradas](const QString &nome) {
        return std::find_if(entradas.begin(), entradas.end(),
                            [&nome](const EntradaPacoteIndices &e) { return e.Nome == nome; });
    };
    switch (defeito) {
    case DefeitoPacote::Nenhum:
        break;
    case DefeitoPacote::NumeroControleErrado: {
        auto c = achar(QStringLiteral("PRORATA.001"));
        // Only the number, plus one, is written and the notice line is dropped, so the control
        // check fails on the number alone.
        c->Conteudo = QStringLiteral("%1\r\n").arg(NumeroControleIndices(c->Modificacao) + 1, 13, 10, QLatin1Char('0')).toLatin1();
        break;
    }
    case DefeitoPacote::ParFaltando:
        entradas.erase(achar(QStringLiteral("PRORATA.001")));
        entradas.erase(achar(QStringLiteral("PRORATA")));
        break;
    case DefeitoPacote::EntradaExtra:
        entradas.push_back({QStringLiteral("LEIAME.TXT"), "pacote de indices\r\n", entradas.front().Modificacao});
        break;
    case DefeitoPacote::NomeRepetido: {
        auto d = achar(QStringLiteral("PRORATA"));
        *d = *achar(QStringLiteral("DIAUTIL"));
        d->Nome = QStringLiteral("diautil");
        break;
    }
    case DefeitoPacote::LinhaNaoInsercao:
        achar(QStringLiteral("PRORATA"))->Conteudo += "DELETE FROM SFGTBG02_EMPRESA\r\n";
        break;
    }
}

bool GravarPacoteIndices(const QString &caminho, const std::vector<EntradaPacoteIndices> &entradas, QString *erro)
{
    const auto falhar = [erro](const QString &motivo) {
        if (erro)
            *erro = motivo;
        return false;
    };
    int codigo = 0;
    zip_t *z = zip_open(QFile::encodeName(caminho).constData(), ZIP_CREATE | ZIP_TRUNCATE, &codigo);
    if (!z)
        return falhar(QStringLiteral("não foi possível criar %1 (erro %2 do zip)").arg(caminho).arg(codigo));
    const QByteArray comentario = kAvisoIndicesSinteticos.toLatin1();
    // The archive comment length is cut to 16 bits.
    zip_set_archive_comment(z, comentario.constData(), zip_uint16_t(comentario.size()));
    for (const EntradaPacoteIndices &e : entradas) {
        // the buffer is read at zip_close; the entries outlive it
        zip_source_t *fonte = zip_source_buffer(z, e.Conteudo.constData(), zip_uint64_t(e.Conteudo.size()), 0);
        const QByteArray nome = e.Nome.toUtf8();
        const zip_int64_t i = fonte ? zip_file_add(z, nome.constData(), fonte, ZIP_FL_ENC_UTF_8) : -1;
        if (i < 0) {
            // libzip takes ownership of a source only when zip_file_add succeeds, so a failed add
            // must free it here.
            if (fonte)
                zip_source_free(fonte);
            const QString motivo = QString::fromLocal8Bit(zip_strerror(z));
            zip_discard(z);
            return falhar(QStringLiteral("não foi possível incluir %1: %2").arg(e.Nome, motivo));
        }
        const QDate d = e.Modificacao.date();
        const QTime t = e.Modificacao.time();
        // DOS time packs hour, minute and seconds halved, so odd seconds are lost: 14:30:15
        // becomes (14<<11)|(30<<5)|7 = 29639.
        const auto hora = zip_uint16_t((t.hour() << 11) | (t.minute() << 5) | (t.second() / 2));
        // DOS date counts years from 1980: 2018-03-12 becomes (38<<9)|(3<<5)|12 = 19564.
        const auto data = zip_uint16_t(((d.year() - 1980) << 9) | (d.month() << 5) | d.day());
        zip_file_set_dostime(z, zip_uint64_t(i), hora, data, 0);
    }
    if (zip_close(z) != 0) {
        const QString motivo = QString::fromLocal8Bit(zip_strerror(z));
        // A failed zip_close leaves the archive open, so it is discarded to release it.
        zip_discard(z);
        return falhar(QStringLiteral("não foi possível gravar %1: %2").arg(caminho, motivo));
    }
    return true;
}

bool GerarPacoteIndices(const QString &caminho, const ComandosPacoteIndices &tabelas, const QDateTime &quando,
                        DefeitoPacote defeito, QString *erro)
{
    // The defect is applied to the finished entry list before writing, so every defect starts from
    // the eight good entries.
    auto entradas = EntradasPacote(tabelas, quando);
    AplicarDefeito(entradas, defeito);
    return GravarPacoteIndices(caminho, entradas, erro);
}

} // namespace tolv
