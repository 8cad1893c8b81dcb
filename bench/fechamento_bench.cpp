// Closing a movement of 10,000 links (100 employers, complement lines on every
// tenth link) against the offline module: the time of the checks and of the
// closing job, and the rows it stored written out as plain INSERTs for the floor
// (bench/fechamento_bench.sh runs them through isql-fb).
//
//   fechamento_bench --saida PISO.sql [--empregadores 100] [--por-empregador 100]

#include "base_sintetica.h"

#include "core/configuracao.h"
#include "core/sql_literais.h"
#include "movement/arvore.h"
#include "transmission/bankmodule/modulo_offline.h"
#include "movement/fechamento.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>
#include <cstdio>

using namespace tolv;

namespace {

// Fills the synthetic database: the responsible party, the employers, one worker and one link per
// slot, termination values, complement lines, the collection opening and the 2018 business days.
void Preencher(bench::BaseSintetica &base, int empregadores, int porEmpregador)
{
    TIbxUtils &db = *base.db;
    // The default is 100 × 100 = 10,000 links.
    const int vinculos = empregadores * porEmpregador;
    db.Executar(QStringLiteral("INSERT INTO SFGTBG02_EMPRESA (NU_TIPO_INSO_EMPRA, NU_INSCRICAO, NU_SIMPLES, SG_UF, NU_IBGE, "
                               "NU_INSS, NO_RAZAO_SOCIAL, DE_LOGRADOURO, NO_BAIRRO, NU_CEP, NO_LOCALIDADE, NU_DDD, "
                               "NU_TELEFONE, NO_CONTATO, CO_ENDERECO_VIRTUAL_CONTATO, IC_ESTADO_EMPRESA) VALUES (1, "
                               "33444555000181, 1, 'SP', 6920601, 515, 'CONTABIL EXEMPLO LTDA', 'AV PAULISTA 1000', "
                               "'BELA VISTA', 1310100, 'SAO PAULO', 11, 32145678, 'PEDRO ALVES', 'CONTATO@CONTABIL.COM.BR', 'R')"));
    // Employer N gets inscription 10000000000000 + N * 1000000, the same formula the links use. N
    // comes from kDigitos, so rows exist only for N below both empregadores and 1,000.
    db.Executar(QStringLiteral("INSERT INTO SFGTBG02_EMPRESA (NU_TIPO_INSO_EMPRA, NU_INSCRICAO, NU_SIMPLES, SG_UF, NU_IBGE, "
                               "NU_INSS, NO_RAZAO_SOCIAL, DE_LOGRADOURO, NO_BAIRRO, NU_CEP, NO_LOCALIDADE, NU_DDD, "
                               "NU_TELEFONE, IC_ESTADO_EMPRESA) ")
                + bench::kDigitos
                + QStringLiteral("SELECT 1, 10000000000000 + N * 1000000, 1, 'DF', 6920601, 515, 'EMPREGADOR ' || LPAD(N, 4, '0'), "
                                 "'SCS QUADRA 1', 'ASA SUL', 70300500, 'BRASILIA', 61, 33224455, 'E' FROM D WHERE N < %1")
                      .arg(empregadores));
    // The thousands are rounded up, and the extra AND trims K to exactly vinculos. For 2,500
    // links, 3 thousands give K = 0..2,999 and the condition keeps 0..2,499.
    base.InserirTrabalhadores(bench::SequenciaK((vinculos + 999) / 1000) + QStringLiteral(" AND A.N * 1000 + B.N < %1").arg(vinculos));
    // Only the part before "SELECT K FROM (" is used below, and that part is kDigitos.
    const QString seq = bench::kDigitos + QStringLiteral("SELECT K FROM (") + bench::SequenciaK((vinculos + 999) / 1000)
        + QStringLiteral(") WHERE K < %1").arg(vinculos);
    // Link K goes to employer K / porEmpregador. With 100 per employer, K = 250 lands in employer
    // 2, inscription 10000002000000, matching the employer rows.
    db.Executar(QStringLiteral("INSERT INTO SFGTBG04_VINCULO_EMPREGATICIO (NU_TIPO_INSO_EMPRA, NU_INSCRICAO, NU_PIS, "
                               "NU_CATEGORIA, DT_ADMISSAO_VINCULO, CO_MOVIMENTACAO, CO_CBO, CO_SAQUE, DT_OPCAO, "
                               "NU_TIPO_INSO_TMDR, NU_INSCRICAO_TMDR, IC_AVISO_PREVIO, DT_INICIO_AVISO_PRVO, "
                               "IC_REPOSICAO_VAGAS, QT_HORAS_TRBS_SMNA, IC_ESTADO_MOVIMENTO, DT_MOVIMENTACAO_VINCULO, "
                               "IC_VALIDACAO_VINCULO) ")
                + seq.section(QStringLiteral("SELECT K FROM ("), 0, 0)
                + QStringLiteral("SELECT 1, 10000000000000 + (K / %1) * 1000000, 10000000000 + K, 1, '2010-01-04', 'I1', '004110', "
                                 "'01', '2010-01-04', 0, 0, 2, '2018-03-05', 'N', 44, 1, '2018-03-05', 'N' FROM (")
                      .arg(porEmpregador)
                + bench::SequenciaK((vinculos + 999) / 1000) + QStringLiteral(") WHERE K < %1").arg(vinculos));
    // One termination row per link; the remuneration and balance vary with the PIS.
    db.Executar(QStringLiteral("INSERT INTO SFGTBG06_INFORMACAO_RESCISAO (NU_TIPO_INSO_EMPRA, NU_INSCRICAO, NU_PIS, "
                               "NU_CATEGORIA, DT_ADMISSAO_VINCULO, VR_REMUNERACAO_ANTERIOR_RSCSO, VR_REMUNERACAO_RESCISAO, "
                               "VR_AVISO_PREVIO, IC_TIPO_PNSO_ALMNA, IC_ORIGEM_SALDO_RESCISORIO, VR_SALDO_RESCISORIO) "
                               "SELECT NU_TIPO_INSO_EMPRA, NU_INSCRICAO, NU_PIS, NU_CATEGORIA, DT_ADMISSAO_VINCULO, "
                               "3000 + MOD(NU_PIS, 97), 500, 3000, 'N', 'E', 10000 + MOD(NU_PIS, 1000) "
                               "FROM SFGTBG04_VINCULO_EMPREGATICIO"));
    // complement lines on every tenth link: three of kind 1, two of kind 3
    for (const auto &[tipo, mes] : {std::pair{1, 1}, {1, 2}, {1, 3}, {3, 1}, {3, 2}})
        db.Executar(QStringLiteral("INSERT INTO SFGTBG07_COMPLEMENTO_SALDO (NU_TIPO_INSO_EMPRA, NU_INSCRICAO, NU_PIS, "
                                   "NU_CATEGORIA, DT_ADMISSAO_VINCULO, NU_COMPLEMENTO, AA_COMPETENCIA, MM_COMPETENCIA, "
                                   "VR_REMUNERACAO) SELECT NU_TIPO_INSO_EMPRA, NU_INSCRICAO, NU_PIS, NU_CATEGORIA, "
                                   "DT_ADMISSAO_VINCULO, %1, 2017, %2, 1000 FROM SFGTBG04_VINCULO_EMPREGATICIO "
                                   "WHERE MOD(NU_PIS, 10) = 0")
                        .arg(tipo)
                        .arg(mes));
    // Collection opening for the responsible party, with payment dated 2018-03-06.
    db.Executar(QStringLiteral("INSERT INTO SFGTBG01_ABERTURA_RECOLHIMENTO (NU_TIPO_INSO_EMPRA, NU_INSCRICAO, DT_PAGAMENTO) "
                               "VALUES (1, 33444555000181, '2018-03-06')"));
    // Every date of 2018 whose weekday is 1..5 (Monday to Friday, with Sunday as 0), minus the
    // listed dates.
    db.Executar(QStringLiteral(
        "INSERT INTO SFGTBT15_DIA_UTIL (DT_UTIL) WITH RECURSIVE DIAS AS (SELECT CAST('2018-01-01' AS DATE) AS DT "
        "FROM RDB$DATABASE UNION ALL SELECT DT + 1 FROM DIAS WHERE DT < '2018-12-31') SELECT DT FROM DIAS "
        "WHERE EXTRACT(WEEKDAY FROM DT) BETWEEN 1 AND 5 AND DT NOT IN ('2018-01-01', '2018-02-12', '2018-02-13', "
        "'2018-03-30', '2018-05-01', '2018-05-31', '2018-09-07', '2018-10-12', '2018-11-02', '2018-11-15', '2018-12-25')"));
}

// SQL text for one field. Null gives NULL, and text is quoted with inner quotes doubled, so
// O'BRIEN becomes 'O''BRIEN'. Numerics go through Money, dates and timestamps through SqlData, and
// every other type is written as a 64-bit integer.
QString Literal(const Field &f)
{
    if (f.isNull())
        return QStringLiteral("NULL");
    switch (f.type()) {
    case ColumnType::Text: return QLatin1Char('\'') + f.toString().replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
    case ColumnType::Numeric: return f.toMoney().toSqlText();
    case ColumnType::Date: return SqlData(f.toDate());
    case ColumnType::Timestamp: return SqlData(f.toDateTime(), false, true);
    default: return QString::number(f.toInt64());
    }
}

// The rows the closing stored, as one INSERT each, in the order the keys need.
int EscreverPiso(TDBUtils &db, const QString &caminho)
{
    QFile f(caminho);
    // Returns -1 when the file can't be opened; otherwise the number of INSERTs written.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return -1;
    QTextStream out(&f);
    int linhas = 0;
    for (const char *tabela : {"SFGTBG13_PROTOCOLO", "SFGTBG14_OCORRENCIA_GUIA", "SFGTBG15_ENVIO_EMPRESA",
                               "SFGTBG16_ENVIO_EMPREGADO", "SFGTBG08_GUIA_TOTALIZADORA", "SFGTBG09_GUIA_INDIVIDUAL"}) {
        // SELECT * feeds a VALUES list with no column names, so the target table must have the
        // same columns in the same order.
        const auto rs = db.Abrir(QStringLiteral("SELECT * FROM ") + QLatin1String(tabela));
        for (rs->first(); !rs->eof(); rs->next()) {
            QStringList valores;
            for (int i = 0; i < rs->columns().size(); ++i)
                valores << Literal(rs->field(i));
            out << "INSERT INTO " << tabela << " VALUES (" << valores.join(QStringLiteral(", ")) << ");\n";
            ++linhas;
        }
    }
    // Written even when no row was found.
    out << "COMMIT;\n";
    return linhas;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QString saida;
    int empregadores = 100, porEmpregador = 100;
    const QStringList args = app.arguments();
    // Options are read in pairs. An unrecognised option is skipped along with its value, and a
    // last argument without a value is ignored.
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--saida"))
            saida = args[i + 1];
        else if (args[i] == QLatin1String("--empregadores"))
            empregadores = args[i + 1].toInt();
        else if (args[i] == QLatin1String("--por-empregador"))
            porEmpregador = args[i + 1].toInt();
    }
    // Exit code 2 means bad usage; 1 means a failure further down.
    if (saida.isEmpty() || empregadores <= 0 || porEmpregador <= 0) {
        std::fprintf(stderr, "uso: fechamento_bench --saida PISO.sql [--empregadores N] [--por-empregador M]\n");
        return 2;
    }

    // Each run gets a fresh program directory and database.
    bench::BaseSintetica base;
    Preencher(base, empregadores, porEmpregador);
    TDBUtils::DefinirInstancia(base.db.get());
    TArvore arvore(base.db.get());
    if (!arvore.Carregar()) {
        std::fprintf(stderr, "fechamento_bench: the tree could not be built\n");
        return 1;
    }
    // Called on the tree before the checks; its result is not used here.
    arvore.DataPagamentoMovimento();
    // The callback reads the registered responsible party from the same database each time the
    // module asks for it.
    banco::ModuloOffline offline([&base] { return banco::ResponsavelCadastrado(base.db.get()); });

    // The checks and the closing are timed separately, in seconds, by restarting the same timer.
    QElapsedTimer t;
    t.start();
    const ResultadoFechamento v = VerificarFechamento(arvore, &offline);
    const double verificacao = t.elapsed() / 1000.0;
    // The closing runs only if the checks report Pronto.
    if (v.Situacao != SituacaoFechamento::Pronto) {
        std::fprintf(stderr, "fechamento_bench: checks refused (%s)\n", qPrintable(v.Codigo));
        return 1;
    }
    t.restart();
    const ResultadoFechamento r = ExecutarFechamento(arvore, &offline);
    const double fechamento = t.elapsed() / 1000.0;
    if (r.Situacao != SituacaoFechamento::Concluido) {
        std::fprintf(stderr, "fechamento_bench: closing failed (%s %s)\n", qPrintable(r.Codigo), qPrintable(r.Aviso));
        return 1;
    }
    const int linhas = EscreverPiso(*base.db, saida);
    // One line for the shell script: links, employers, check seconds, closing seconds and INSERTs
    // written.
    std::printf("%d %d %.2f %.2f %d\n", r.Vinculos, r.Empregadores, verificacao, fechamento, linhas);
    // Exits with 1 when the file could not be written (-1) or the closing stored no rows.
    return linhas > 0 ? 0 : 1;
}
