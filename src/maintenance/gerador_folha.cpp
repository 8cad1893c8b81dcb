// A valid payroll import file of any size, by rule, with the rows a fresh database
// needs to accept it; moved here from the benchmark so that the demonstration
// program directory can import one.

#include "gerador_folha.h"

#include "core/formatos.h"
#include "core/validadores.h"
#include "fixedwidth/linha_fixa.h"

#include <QSet>
#include <random>

namespace tolv {

namespace {

// Every date of a file is measured against this edital and pay date.
const Date kEdital = kEditalFolhaGerada;
const Date kPagamento = kPagamentoFolhaGerada;

class Aleatorio {
public:
    // The seed is the only source of variation. Every draw in the generator goes through this one
    // engine, so a given seed always yields the same file. Adding, removing or reordering any draw
    // changes every value drawn after it.
    explicit Aleatorio(unsigned semente) : m_gerador(semente) {}
    // Both ends are inclusive, so entre(1, 2) returns 1 or 2; a needs to be at most b.
    int entre(int a, int b) { return std::uniform_int_distribution<int>(a, b)(m_gerador); }
    // Draws 1..100 and succeeds at or below porCento. chance(80) is true for 80 of the 100
    // outcomes, chance(0) is never true, and chance(100) is always true.
    bool chance(int porCento) { return entre(1, 100) <= porCento; }
    // Picks one element with equal odds; the vector must not be empty, since entre(0, -1) has no
    // valid range.
    template <typename T>
    T um(const std::vector<T> &v) { return v[size_t(entre(0, int(v.size()) - 1))]; }

private:
    std::mt19937 m_gerador;
};

// A 360-character line: blanks, "*" at position 360.
class Linha {
public:
    // The line is built as 359 blanks plus the closing '*', giving 360 characters. Fields later
    // overwrite the blanks in place.
    Linha() : m_texto(359, QLatin1Char(' ')) { m_texto += QLatin1Char('*'); }
    // Positions are 1-based as in the file layout; the formatted field is written over the blanks
    // from there.
    Linha &texto(int pos, int largura, const QString &t) { return por(pos, CampoTexto(t, largura)); }
    Linha &num(int pos, int largura, qint64 n) { return por(pos, CampoNumerico(n, largura)); }
    // A date that is not a real date, such as DataNula, becomes eight zeros, so optional dates
    // keep their field width.
    Linha &data(int pos, Date d) { return por(pos, d.isRealDate() ? FormatarData(QStringLiteral("ddmmyyyy"), d) : QStringLiteral("00000000")); }
    const QString &str() const { return m_texto; }

private:
    // Replaces exactly t.size() characters, so the line stays 360 long only while every field ends
    // before the '*' marker.
    Linha &por(int pos, const QString &t)
    {
        m_texto.replace(pos - 1, t.size(), t);
        return *this;
    }
    QString m_texto;
};

// Weights the first pesos.size() digits of d, takes the sum modulo 11, and returns 0 for
// remainders 0 and 1, otherwise 11 minus the remainder. d needs at least that many characters, all
// digits.
int Mod11(const QString &d, const std::vector<int> &pesos)
{
    int soma = 0;
    for (size_t i = 0; i < pesos.size(); ++i)
        soma += (d.at(int(i)).unicode() - '0') * pesos[i];
    const int r = soma % 11;
    return r < 2 ? 0 : 11 - r;
}

// Appends one check digit to a 10-digit base. For 1000000010 the only nonzero digits are weighted
// 3 and 3, so the sum is 6 and the check digit is 11-6=5, giving 10000000105.
qint64 Pis(qint64 base)
{
    const QString d = QString::number(base);
    return base * 10 + Mod11(d, {3, 2, 9, 8, 7, 6, 5, 4, 3, 2});
}

// Pads the base to 9 digits and adds two check digits, the second computed over the first. For
// 100000000 the first sum is 10, giving digit 1; the second sum is 11+2=13, remainder 2, giving
// digit 9, so the result is 10000000019.
qint64 Cpf(qint64 base9)
{
    QString d = CompletarZeros(QString::number(base9), 9);
    d += QString::number(Mod11(d, {10, 9, 8, 7, 6, 5, 4, 3, 2}));
    d += QString::number(Mod11(d, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2}));
    return d.toLongLong();
}

// Adds "0001" to the padded 8-digit base and then two check digits over 12 and 13 digits. The
// assertion only runs in debug builds.
qint64 Cnpj(qint64 base8)
{
    QString d = CompletarZeros(QString::number(base8), 8) + QStringLiteral("0001");
    d += QString::number(Mod11(d, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
    d += QString::number(Mod11(d, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
    const qint64 n = d.toLongLong();
    Q_ASSERT(ValidarCnpj(n));
    return n;
}

// Tries check digits 0 to 9 in turn and keeps the first one ValidarCei accepts; returns 0 when
// none is accepted.
qint64 Cei(qint64 base11)
{
    for (int dv = 0; dv < 10; ++dv)
        if (ValidarCei(base11 * 10 + dv))
            return base11 * 10 + dv;
    return 0;
}

const std::vector<QString> kPrenomes = {
    QStringLiteral("JOAO"),    QStringLiteral("MARIA"),   QStringLiteral("JOSE"),     QStringLiteral("ANA"),
    QStringLiteral("ANTONIO"), QStringLiteral("FRANCISCA"), QStringLiteral("CARLOS"), QStringLiteral("PAULO"),
    QStringLiteral("LUCIANA"), QStringLiteral("RAIMUNDO"), QStringLiteral("SEBASTIAO"), QStringLiteral("JULIANA"),
    QStringLiteral("MARCOS"),  QStringLiteral("PATRICIA"), QStringLiteral("CONCEICAO"), QStringLiteral("GONCALO")};
const std::vector<QString> kSobrenomes = {
    QStringLiteral("DA SILVA"), QStringLiteral("DOS SANTOS"), QStringLiteral("OLIVEIRA"), QStringLiteral("SOUZA"),
    QStringLiteral("RODRIGUES"), QStringLiteral("FERREIRA"), QStringLiteral("ALVES"), QStringLiteral("PEREIRA"),
    QStringLiteral("DE ASSIS"), QStringLiteral("DALMEIDA"), QStringLiteral("DAVILA"), QStringLiteral("CONCEICAO"),
    QStringLiteral("GONCALVES"), QStringLiteral("DO NASCIMENTO"), QStringLiteral("ARAUJO"), QStringLiteral("RIBEIRO")};
const std::vector<QString> kRamos = {QStringLiteral("COMERCIO"), QStringLiteral("INDUSTRIA"), QStringLiteral("SERVICOS"),
                                     QStringLiteral("TRANSPORTES"), QStringLiteral("CONSTRUTORA"), QStringLiteral("PADARIA")};

// Keeps a city's name, state, district and CEP together so the address fields of an employer
// agree. The CEP text keeps its leading zero, while toInt drops it for NU_CEP.
struct Cidade {
    QString nome, uf, bairro, cep;
};
const std::vector<Cidade> kCidades = {
    {QStringLiteral("BRASILIA"), QStringLiteral("DF"), QStringLiteral("ASA SUL"), QStringLiteral("70300500")},
    {QStringLiteral("SAO PAULO"), QStringLiteral("SP"), QStringLiteral("BELA VISTA"), QStringLiteral("01310100")},
    {QStringLiteral("BELO HORIZONTE"), QStringLiteral("MG"), QStringLiteral("CENTRO"), QStringLiteral("30130010")},
    {QStringLiteral("PORTO ALEGRE"), QStringLiteral("RS"), QStringLiteral("MOINHOS DE VENTO"), QStringLiteral("90570020")},
    {QStringLiteral("RECIFE"), QStringLiteral("PE"), QStringLiteral("BOA VIAGEM"), QStringLiteral("51020010")},
};
const std::vector<QString> kCbo = {QStringLiteral("004110"), QStringLiteral("002141"), QStringLiteral("002512"),
                                   QStringLiteral("003172"), QStringLiteral("003762"), QStringLiteral("007223")};
// Written as 7-digit numeric fields at position 206 and as plain integers in NU_IBGE.
const std::vector<int> kCnae = {6920601, 134200, 2599399, 4755502, 7311400, 9499500};

// Wraps text in single quotes and doubles any inner quote, so D'AVILA becomes 'D''AVILA'.
QString Sql(const QString &t) { return QLatin1Char('\'') + QString(t).replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\''); }
// A real date becomes a quoted yyyy-mm-dd literal; any other date becomes the bare word NULL.
QString SqlD(Date d) { return d.isRealDate() ? QLatin1Char('\'') + FormatarData(QStringLiteral("yyyy-mm-dd"), d) + QLatin1Char('\'') : QStringLiteral("NULL"); }
// Turns cents into decimal text: 123456 gives "1234.56", 5 gives "0.05".
QString Valor(qint64 centavos) { return QStringLiteral("%1.%2").arg(centavos / 100).arg(centavos % 100, 2, 10, QLatin1Char('0')); }

// A worker's personal data. The same object is reused when a worker also has a link with the next
// employer, so the PIS, name and documents match across both links.
struct Trabalhador {
    qint64 pis = 0;
    QString nome;
    Date nascimento;
    int sexo = 1;
    int grau = 7;
    qint64 cpf = 0;
    QString ctps, serie;
};

// Builds the fixed-width lines and the matching INSERT statements in one pass. The lines come out
// in this order: header 00, then per employer a 10 line followed by its 40 link lines and 43 to 45
// complement lines, then trailer 90. indices() reads competencias, so it gives a full result only
// after gerar().
struct Gerador {
    Aleatorio rnd;
    int empregadores = 0;
    int porEmpregador = 0;
    QStringList linhas;
    QStringList insercoes;
    // Makes each PIS produce one SFGTBG03 row even when the worker has links with two employers.
    QSet<qint64> pisInseridos;
    QSet<QString> competencias;  // yyyy-mm-01 of every complement line
    // Base of the next PIS. It grows by 1 to 9 per new worker, so new PIS values rise strictly and
    // never repeat.
    qint64 proximoPis = 1000000010;
    qint64 proximoCpf = 100000000;
    // Counts link lines, reused workers included.
    int trabalhadores = 0;
    // Counts competence pairs written into complement lines, not the lines themselves.
    int linhasComplemento = 0;

    explicit Gerador(unsigned semente) : rnd(semente) {}

    QString nome()
    {
        return rnd.um(kPrenomes) + QLatin1Char(' ') + rnd.um(kPrenomes) + QLatin1Char(' ') + rnd.um(kSobrenomes);
    }

    Trabalhador novoTrabalhador()
    {
        Trabalhador t;
        // The base is incremented before use, so the first worker's base is 1000000011 to
        // 1000000019.
        proximoPis += rnd.entre(1, 9);
        t.pis = Pis(proximoPis);
        t.nome = nome();
        t.nascimento = Date::fromYmd(rnd.entre(1950, 1982), rnd.entre(1, 12), rnd.entre(1, 28));
        t.sexo = rnd.entre(1, 2);
        t.grau = rnd.entre(1, 13);
        // About one worker in five gets no CPF; 0 is written as zeros in the line and as Null in
        // SQL.
        t.cpf = rnd.chance(80) ? Cpf(proximoCpf += rnd.entre(1, 50)) : 0;
        // A work card of one repeated digit is refused.
        do {
            // Both numbers are padded with zeros to their field widths of 7 and 5.
            t.ctps = CompletarZeros(QString::number(rnd.entre(10000, 9999999)), 7);
            t.serie = CompletarZeros(QString::number(rnd.entre(10, 99999)), 5);
        } while (TodosIguais(t.ctps) || TodosIguais(t.serie));
        return t;
    }

    void cabecalho()
    {
        // The same CNPJ appears in the header line and in both INSERTs below, so the responsible
        // party exists in the database.
        const qint64 responsavel = Cnpj(33444555);
        linhas << Linha()
                      .texto(1, 2, QStringLiteral("00"))
                      .num(54, 1, 2)
                      .num(55, 1, 1)
                      .num(56, 14, responsavel)
                      .texto(70, 30, QStringLiteral("CONTABIL EXEMPLO LTDA"))
                      .texto(100, 20, QStringLiteral("PEDRO ALVES"))
                      .texto(120, 50, QStringLiteral("AV PAULISTA 1000"))
                      .texto(170, 20, QStringLiteral("BELA VISTA"))
                      .texto(190, 8, QStringLiteral("01310100"))
                      .texto(198, 20, QStringLiteral("SAO PAULO"))
                      .texto(218, 2, QStringLiteral("SP"))
                      .texto(220, 12, QStringLiteral("001132145678"))
                      .texto(232, 60, QStringLiteral("contato@contabilexemplo.com.br"))
                      .data(292, kPagamento)
                      .str();
        // NU_CEP is the header's CEP without its leading zero.
        insercoes << QStringLiteral("INSERT INTO SFGTBG02_EMPRESA (NU_TIPO_INSO_EMPRA, NU_INSCRICAO, SG_UF, NO_RAZAO_SOCIAL, "
                                    "DE_LOGRADOURO, NO_BAIRRO, NU_CEP, NO_LOCALIDADE, NU_DDD, NU_TELEFONE, NO_CONTATO, "
                                    "CO_ENDERECO_VIRTUAL_CONTATO, IC_ESTADO_EMPRESA) VALUES (1, %1, 'SP', "
                                    "'CONTABIL EXEMPLO LTDA', 'AV PAULISTA 1000', 'BELA VISTA', 1310100, 'SAO PAULO', 11, "
                                    "32145678, 'PEDRO ALVES', 'contato@contabilexemplo.com.br', 'R');")
                           .arg(responsavel);
        // Ties the responsible party to kPagamento, the same date written at position 292 of the
        // header.
        insercoes << QStringLiteral("INSERT INTO SFGTBG01_ABERTURA_RECOLHIMENTO (NU_TIPO_INSO_EMPRA, NU_INSCRICAO, "
                                    "DT_PAGAMENTO) VALUES (1, %1, %2);")
                           .arg(responsavel)
                           .arg(SqlD(kPagamento));
    }

    void gerar()
    {
        cabecalho();
        // CNPJs first, then CEIs: the employer key is type and inscription.
        const int ceis = empregadores / 4;
        std::vector<std::pair<int, qint64>> chaves;
        for (int e = 0; e < empregadores - ceis; ++e)
            chaves.emplace_back(1, Cnpj(11000000 + qint64(e) * 137));
        for (int e = 0; e < ceis; ++e)
            chaves.emplace_back(2, Cei(10000000000LL + qint64(e) * 211));
        std::vector<Trabalhador> anteriores;
        // Each employer receives only the workers of the employer just before it; the first
        // receives none.
        for (const auto &[tipo, inscricao] : chaves)
            anteriores = empregador(tipo, inscricao, anteriores);
        // The trailer has code 90 followed by 51 nines.
        linhas << Linha().texto(1, 2, QStringLiteral("90")).texto(3, 51, QString(51, QLatin1Char('9'))).str();
    }

    std::vector<Trabalhador> empregador(int tipo, qint64 inscricao, const std::vector<Trabalhador> &anteriores)
    {
        const Cidade cidade = rnd.um(kCidades);
        const QString razao = rnd.um(kRamos) + QLatin1Char(' ') + rnd.um(kSobrenomes) + QStringLiteral(" LTDA");
        const int cnae = rnd.um(kCnae);
        const int simples = rnd.entre(1, 3);
        const QString rua = QStringLiteral("RUA %1 %2").arg(rnd.um(kSobrenomes)).arg(rnd.entre(1, 2000));
        // Twelve characters in all: "00", the area code, then 8 digits. The INSERT splits it with
        // mid: "0011" becomes area code 11, and the rest becomes the number.
        const QString telefone = QStringLiteral("00%1%2").arg(rnd.um(std::vector<int>{11, 21, 31, 41, 51, 61, 71, 81, 85, 92}))
                                     .arg(rnd.entre(22000000, 39999999));
        linhas << Linha()
                      .texto(1, 2, QStringLiteral("10"))
                      .num(3, 1, tipo)
                      .num(4, 14, inscricao)
                      .num(18, 36, 0)
                      .texto(54, 40, razao)
                      .texto(94, 50, rua)
                      .texto(144, 20, cidade.bairro)
                      .texto(164, 8, cidade.cep)
                      .texto(172, 20, cidade.nome)
                      .texto(192, 2, cidade.uf)
                      .texto(194, 12, telefone)
                      .num(206, 7, cnae)
                      .num(213, 1, simples)
                      .num(214, 3, 515)
                      .str();
        // A multi-value arg() fills the lowest remaining placeholders in order, so razao, rua and
        // bairro land in %6, %7 and %8. Inserted values must not contain % followed by a digit, or
        // a later arg() call would replace it.
        insercoes << QStringLiteral("INSERT INTO SFGTBG02_EMPRESA (NU_TIPO_INSO_EMPRA, NU_INSCRICAO, NU_SIMPLES, SG_UF, "
                                    "NU_IBGE, NU_INSS, NO_RAZAO_SOCIAL, DE_LOGRADOURO, NO_BAIRRO, NU_CEP, NO_LOCALIDADE, "
                                    "NU_DDD, NU_TELEFONE, NO_CONTATO, CO_ENDERECO_VIRTUAL_CONTATO, IC_ESTADO_EMPRESA) "
                                    "VALUES (%1, %2, %3, %4, %5, 515, %6, %7, %8, %9, %10, %11, %12, Null, Null, 'E');")
                           .arg(tipo)
                           .arg(inscricao)
                           .arg(simples)
                           .arg(Sql(cidade.uf))
                           .arg(cnae)
                           .arg(Sql(razao), Sql(rua), Sql(cidade.bairro))
                           .arg(cidade.cep.toInt())
                           .arg(Sql(cidade.nome))
                           .arg(telefone.mid(0, 4).toInt())
                           .arg(telefone.mid(4).toInt());

        // A few workers of the previous employer have a link here too; they come
        // first, their PIS being the smaller ones.
        std::vector<Trabalhador> daqui;
        // Takes every seventh previous worker, up to porEmpregador/20. With 100 per employer that
        // is indices 0, 7, 14, 21 and 28; with fewer than 20 per employer, no one is reused.
        for (size_t i = 0; i < anteriores.size() && int(daqui.size()) < porEmpregador / 20; i += 7)
            daqui.push_back(anteriores[i]);
        // The rest are new workers, so each employer ends with exactly porEmpregador links.
        while (int(daqui.size()) < porEmpregador)
            daqui.push_back(novoTrabalhador());
        for (const Trabalhador &t : daqui)
            vinculo(tipo, inscricao, t);
        return daqui;
    }

    void vinculo(int tipo, qint64 inscricao, const Trabalhador &t)
    {
        ++trabalhadores;
        int categoria = 1;
        // 70% of links get category 1, 15% category 4, 10% category 7 and 5% category 5.
        const int sorteio = rnd.entre(1, 100);
        if (sorteio > 95)
            categoria = 5;
        else if (sorteio > 85)
            categoria = 7;
        else if (sorteio > 70)
            categoria = 4;

        QString movimento = QStringLiteral("I1"), saque = rnd.chance(80) ? QStringLiteral("01") : QStringLiteral("03");
        // 10% of links become I3, 10% become I2, and draws 73 to 80 become I5 only for categories
        // 1 and 7. Everything else stays I1.
        const int m = rnd.entre(1, 100);
        if (m > 90) {
            movimento = QStringLiteral("I3");
            saque = QStringLiteral("04");
        } else if (m > 80) {
            movimento = QStringLiteral("I2");
            saque = QStringLiteral("02");
        } else if (m > 72 && categoria != 5 && categoria != 4) {
            movimento = QStringLiteral("I5");
            saque = QStringLiteral("07");
        }
        // Days are capped at 28 so every month, February included, gives a real date.
        const Date movimentacao = Date::fromYmd(2018, rnd.entre(1, 2), rnd.entre(1, 28));
        // Admission years start no earlier than the category's minimum year and run to 2016. A
        // draw is repeated until admission falls in a year at least 16 after the birth year;
        // births end at 1982, so some year always qualifies.
        const int anoMinimo = categoria == 7 ? 2001 : (categoria == 4 ? 1999 : 1990);
        Date admissao;
        do {
            admissao = Date::fromYmd(rnd.entre(anoMinimo, 2016), rnd.entre(1, 12), rnd.entre(1, 28));
        } while (admissao.year() - t.nascimento.year() < 16);

        const bool diretor = categoria == 5;
        const bool i3 = movimento == QLatin1String("I3");
        // Directors always get 3. I3 links get 1 or 3, and the rest get 1 or 2.
        int aviso = diretor ? 3 : (i3 ? (rnd.chance(50) ? 1 : 3) : rnd.entre(1, 2));
        // Notice start is set only for kind 1, 30 days before the movement; otherwise the date is
        // written as zeros and NULL.
        const Date inicioAviso = aviso == 1 ? movimentacao - 30 : DataNula;
        // An agreement never applies to I3 links or directors. When it does, both earlier and
        // termination pay are 0, and the agreement date falls 10 to 40 days after the movement.
        const bool dissidio = !i3 && !diretor && rnd.chance(5);
        const Date dataDissidio = dissidio ? movimentacao + rnd.entre(10, 40) : DataNula;
        const qint64 valorDissidio = dissidio ? rnd.entre(10000, 300000) : 0;
        const qint64 anterior = dissidio ? 0 : rnd.entre(150000, 900000);
        const qint64 rescisao = dissidio ? 0 : rnd.entre(10000, 900000);
        const qint64 avisoValor = aviso == 2 ? rnd.entre(150000, 900000) : 0;
        // A balance is drawn for 40% of the links that are neither I3 nor under an agreement.
        const qint64 saldo = (!i3 && !dissidio && rnd.chance(40)) ? rnd.entre(100000, 5000000) : 0;
        QString pensao = QStringLiteral("N");
        qint64 percentual = 0, valorPensao = 0;
        // About 10% of links get "P" with a percentage in hundredths, so 1250 is later written as
        // "12.50". About 9% get "V" with a value in cents.
        if (rnd.chance(10)) {
            pensao = QStringLiteral("P");
            percentual = rnd.entre(500, 3000);
        } else if (rnd.chance(10)) {
            pensao = QStringLiteral("V");
            valorPensao = rnd.entre(20000, 150000);
        }
        const bool bancoInformado = rnd.chance(50);
        // When the bank is not informed, the empty strings turn into 0 in the line and into Null
        // in SQL.
        const QString agencia = bancoInformado ? CompletarZeros(QString::number(rnd.entre(1, 9999)), 4) : QString();
        const QString conta = bancoInformado ? QString::number(rnd.entre(10000, 99999999)) : QString();
        const bool tomador = rnd.chance(10);
        // Client CNPJ bases range from 55000000 to 55000999.
        const qint64 inscricaoTomador = tomador ? Cnpj(55000000 + rnd.entre(0, 999)) : 0;
        const QString cbo = rnd.um(kCbo);
        const int horas = rnd.um(std::vector<int>{44, 40, 30, 20});
        const QString reposicao = rnd.chance(50) ? QStringLiteral("S") : QStringLiteral("N");

        Linha l;
        // Admission is written at both 44 and 155. The second matches DT_OPCAO in the INSERT,
        // which also receives the admission date. Directors get blank work-card fields here and
        // Null in SQL.
        l.texto(1, 2, QStringLiteral("40"))
            .num(3, 1, tipo)
            .num(4, 14, inscricao)
            .num(18, 1, tomador ? 1 : 0)
            .num(19, 14, inscricaoTomador)
            .num(33, 11, t.pis)
            .data(44, admissao)
            .num(52, 2, categoria)
            .texto(54, 70, t.nome)
            .texto(124, 7, diretor ? QString() : t.ctps)
            .texto(131, 5, diretor ? QString() : t.serie)
            .num(136, 1, t.sexo)
            .num(137, 2, t.grau)
            .data(139, t.nascimento)
            .num(147, 2, horas)
            .texto(149, 6, cbo)
            .data(155, admissao)
            .texto(163, 2, movimento)
            .data(165, movimentacao)
            .texto(173, 3, saque)
            .num(176, 1, aviso)
            .data(177, inicioAviso)
            .texto(185, 1, reposicao)
            .data(186, dataDissidio)
            .num(194, 15, valorDissidio)
            .num(209, 15, anterior)
            .num(224, 15, rescisao)
            .num(239, 15, avisoValor)
            .texto(254, 1, pensao)
            .num(255, 5, percentual)
            .num(260, 15, valorPensao)
            .num(275, 11, t.cpf)
            .num(286, 3, bancoInformado ? 104 : 0)
            .num(289, 4, agencia.toInt())
            .num(293, 13, conta.toLongLong())
            .num(306, 15, saldo);
        linhas << l.str();

        // Reused workers add only link, termination and complement rows; their worker row already
        // exists.
        if (!pisInseridos.contains(t.pis)) {
            pisInseridos.insert(t.pis);
            insercoes << QStringLiteral("INSERT INTO SFGTBG03_EMPREGADO (NU_PIS, NU_GRAU_INSTRUCAO, NO_EMPREGADO, NU_CTPS, "
                                        "NU_SERIE_CTPS, IC_SEXO, DT_NASCIMENTO, NU_INSCRICAO_CPF) VALUES (%1, %2, %3, %4, "
                                        "%5, %6, %7, %8);")
                               .arg(t.pis)
                               .arg(t.grau)
                               .arg(Sql(t.nome), diretor ? QStringLiteral("Null") : Sql(t.ctps),
                                    diretor ? QStringLiteral("Null") : Sql(t.serie))
                               .arg(t.sexo)
                               .arg(SqlD(t.nascimento), t.cpf ? QString::number(t.cpf) : QStringLiteral("Null"));
        }
        // These five key columns start the link, termination and complement rows alike, so those
        // rows match each other.
        const QString chave = QStringLiteral("%1, %2, %3, %4, %5").arg(tipo).arg(inscricao).arg(t.pis).arg(categoria).arg(SqlD(admissao));
        // chave fills %1 alone but supplies five values. The nine-value arg() then covers %1 to
        // %9, and the literal 0 sits in IC_ESTADO_MOVIMENTO.
        insercoes << QStringLiteral("INSERT INTO SFGTBG04_VINCULO_EMPREGATICIO (NU_TIPO_INSO_EMPRA, NU_INSCRICAO, NU_PIS, "
                                    "NU_CATEGORIA, DT_ADMISSAO_VINCULO, CO_MOVIMENTACAO, CO_CBO, CO_SAQUE, DT_OPCAO, "
                                    "NU_TIPO_INSO_TMDR, NU_INSCRICAO_TMDR, IC_AVISO_PREVIO, DT_INICIO_AVISO_PRVO, "
                                    "IC_REPOSICAO_VAGAS, QT_HORAS_TRBS_SMNA, IC_ESTADO_MOVIMENTO, DT_MOVIMENTACAO_VINCULO, "
                                    "NU_BANCO_CONTA, NU_AGENCIA_CONTA, NU_CONTA_BANCARIA) VALUES (%1, %2, %3, %4, %5, %6, %7, "
                                    "%8, %9, %10, %11, 0, %12, %13, %14, %15);")
                           .arg(chave, Sql(movimento), Sql(cbo), Sql(saque), SqlD(admissao),
                                tomador ? QStringLiteral("1") : QStringLiteral("Null"),
                                tomador ? QString::number(inscricaoTomador) : QStringLiteral("Null"), QString::number(aviso),
                                SqlD(inicioAviso))
                           .arg(Sql(reposicao))
                           .arg(horas)
                           .arg(SqlD(movimentacao), bancoInformado ? QStringLiteral("104") : QStringLiteral("Null"),
                                bancoInformado ? Sql(agencia) : QStringLiteral("Null"),
                                bancoInformado ? Sql(conta) : QStringLiteral("Null"));
        // Zero amounts become Null instead of 0.00.
        const auto v = [](qint64 c) { return c ? Valor(c) : QStringLiteral("Null"); };
        // VR_PENSAO_ALMNA holds the percentage for "P" and the value otherwise. For "N" both are 0
        // and so become Null. The origin is 'E' only when a balance was drawn.
        insercoes << QStringLiteral("INSERT INTO SFGTBG06_INFORMACAO_RESCISAO (NU_TIPO_INSO_EMPRA, NU_INSCRICAO, NU_PIS, "
                                    "NU_CATEGORIA, DT_ADMISSAO_VINCULO, DT_DISSIDIO, VR_DISSIDIO, "
                                    "VR_REMUNERACAO_ANTERIOR_RSCSO, VR_REMUNERACAO_RESCISAO, VR_AVISO_PREVIO, "
                                    "IC_TIPO_PNSO_ALMNA, VR_PENSAO_ALMNA, IC_ORIGEM_SALDO_RESCISORIO, VR_SALDO_RESCISORIO) "
                                    "VALUES (%1, %2, %3, %4, %5, %6, %7, %8, %9, %10);")
                           .arg(chave, SqlD(dataDissidio), v(valorDissidio), v(anterior), v(rescisao), v(avisoValor),
                                Sql(pensao), v(pensao == QLatin1String("P") ? percentual : valorPensao),
                                Sql(saldo > 0 ? QStringLiteral("E") : QStringLiteral("N")))
                           .arg(v(saldo));

        // Complements: not for agreements nor I3; competences between the option
        // month and the month before the termination.
        if (i3 || dissidio || !rnd.chance(25))
            return;
        // 70% of eligible links get only complement type 43; the others get types 43, 44 and 45,
        // stored as NU_COMPLEMENTO 1, 2 and 3.
        const QList<int> tipos = rnd.chance(70) ? QList<int>{43} : QList<int>{43, 44, 45};
        for (int tipoComplemento : tipos) {
            Linha c;
            c.texto(1, 2, QString::number(tipoComplemento))
                .num(3, 1, tipo)
                .num(4, 14, inscricao)
                .num(18, 1, 0)
                .num(19, 14, 0)
                .num(33, 11, t.pis)
                .data(44, admissao)
                .num(52, 2, categoria);
            // Starts pares months before the movement month, clamped to the admission month, and
            // stops before the movement month. With a movement on 2018-02-15 and pares 3, the
            // pairs are 201711, 201712 and 201801. Admission ends by 2016, so at least one pair is
            // always written.
            const int pares = rnd.entre(1, 14);
            Date competencia = movimentacao.startOfMonth().addMonths(-pares);
            if (competencia < admissao.startOfMonth())
                competencia = admissao.startOfMonth();
            for (int p = 0; p < pares && competencia < movimentacao.startOfMonth(); ++p) {
                const qint64 valor = rnd.entre(100000, 500000);
                // Each pair takes 21 characters: a yyyymm competence and a 15-digit value. With at
                // most 14 pairs the last value ends at position 347, before the '*'.
                c.num(54 + 21 * p, 6, competencia.year() * 100 + competencia.month()).num(60 + 21 * p, 15, valor);
                // Collected so indices() can add one simplified-index row per distinct competence.
                competencias.insert(FormatarData(QStringLiteral("yyyy-mm-dd"), competencia));
                // The deposit is 8% of the pay in whole cents, rounded down: 123457 gives 9876,
                // written as "98.76".
                insercoes << QStringLiteral("INSERT INTO SFGTBG07_COMPLEMENTO_SALDO (NU_TIPO_INSO_EMPRA, NU_INSCRICAO, "
                                            "NU_PIS, NU_CATEGORIA, DT_ADMISSAO_VINCULO, NU_COMPLEMENTO, AA_COMPETENCIA, "
                                            "MM_COMPETENCIA, VR_REMUNERACAO, VR_DEPOSITO) VALUES (%1, %2, %3, %4, %5, %6);")
                                   .arg(chave)
                                   .arg(tipoComplemento - 42)
                                   .arg(competencia.year())
                                   .arg(competencia.month())
                                   .arg(Valor(valor), Valor(valor * 8 / 100));
                ++linhasComplemento;
                competencia = competencia.addMonths(1);
            }
            linhas << c.str();
        }
    }

    // What a fresh database needs to accept the file: the edital of the pay date,
    // the business days of its year and the simplified indices of the competences.
    QStringList indices() const
    {
        QStringList s;
        s << QStringLiteral("INSERT INTO SFGTBT18_INDICE_PRORATA (DT_EDITAL_PRORATA, DT_RECOLHIMENTO_PRORATA, "
                            "IN_ATRASO_2_MESES, IN_ATRASO_1_MES, IN_ATRASO_MES) VALUES (%1, %2, 1.02, 1.01, 1.005);")
                 .arg(SqlD(kEdital), SqlD(kPagamento));
        // Firebird's WEEKDAY counts Sunday as 0, so 1 to 5 keeps Monday to Friday of 2018 minus
        // the listed dates.
        s << QStringLiteral("INSERT INTO SFGTBT15_DIA_UTIL (DT_UTIL) WITH RECURSIVE DIAS AS (SELECT CAST('2018-01-01' AS "
                            "DATE) AS DT FROM RDB$DATABASE UNION ALL SELECT DT + 1 FROM DIAS WHERE DT < '2018-12-31') "
                            "SELECT DT FROM DIAS WHERE EXTRACT(WEEKDAY FROM DT) BETWEEN 1 AND 5 AND DT NOT IN "
                            "('2018-01-01', '2018-02-12', '2018-02-13', '2018-03-30', '2018-05-01', '2018-05-31', "
                            "'2018-09-07', '2018-10-12', '2018-11-02', '2018-11-15', '2018-12-25');");
        QStringList colunas;
        for (const char *c : {"IN_JAM_OPCAO_67", "IN_JAM_OPCAO_68", "IN_JAM_OPCAO_69", "IN_JAM_OPCAO_70",
                              "IN_JAM_OPCAO_ATE_0971", "IN_JAM_OPCAO_MAIOR_0971", "IN_SIMPLIFICADO_1_OPCAO_67",
                              "IN_SIMPLIFICADO_2_OPCAO_67", "IN_SIMPLIFICADO_1_OPCAO_68", "IN_SIMPLIFICADO_2_OPCAO_68",
                              "IN_SIMPLIFICADO_1_OPCAO_69", "IN_SIMPLIFICADO_2_OPCAO_69", "IN_SIMPLIFICADO_1_OPCAO_70",
                              "IN_SIMPLIFICADO_2_OPCAO_70", "IN_SMPLO_1_OPCAO_ATE_0971", "IN_SMPLO_2_OPCAO_ATE_0971",
                              "IN_SMPLO_1_OPCAO_MAIOR_0971", "IN_SMPLO_2_OPCAO_MAIOR_0971"})
            colunas << QLatin1String(c);
        // All 18 index columns get the same value, 0.05.
        QStringList valores;
        for (int i = 0; i < colunas.size(); ++i)
            valores << QStringLiteral("0.05");
        // QSet has no defined iteration order, so these rows can come out in a different order
        // between runs even with one seed.
        for (const QString &c : competencias)
            s << QStringLiteral("INSERT INTO SFGTBT17_INDICE_SIMPLIFICADO (DT_EDITAL_SIMPLIFICADO, "
                                "DT_COMPETENCIA_SIMPLIFICADO, %1) VALUES (%2, '%3', %4);")
                     .arg(colunas.join(QStringLiteral(", ")), SqlD(kEdital), c, valores.join(QStringLiteral(", ")));
        return s;
    }
};

} // namespace

// The counts are set before gerar(), and indices() is called after it because it reads the
// competences gerar() collected. With zero employers the result holds only the header, the trailer
// and the two responsible-party INSERTs.
FolhaGerada GerarFolha(int empregadores, int trabalhadoresPorEmpregador, unsigned semente)
{
    Gerador g(semente);
    g.empregadores = empregadores;
    g.porEmpregador = trabalhadoresPorEmpregador;
    g.gerar();
    FolhaGerada f;
    f.Linhas = g.linhas;
    f.Insercoes = g.insercoes;
    f.Indices = g.indices();
    // Equals the number of 40 lines, reused workers included.
    f.Vinculos = g.trabalhadores;
    f.LinhasComplemento = g.linhasComplemento;
    return f;
}

} // namespace tolv
