#include "atualizacao_versao.h"

#include "errors.h"
#include "sql_literais.h"
#include "sql_script.h"
#include "transaction_guard.h"

#include <QFile>

namespace tolv {

namespace {

bool constraintExiste(TDBUtils &banco, const QString &tabela, const QString &nome)
{
    const auto rs = banco.Abrir(QStringLiteral("SELECT 1 FROM RDB$RELATION_CONSTRAINTS "
                                               "WHERE RDB$RELATION_NAME = %1 AND RDB$CONSTRAINT_NAME = %2")
                                    .arg(SqlTexto(tabela), SqlTexto(nome)));
    return rs->rowCount() > 0;
}

struct Constraint {
    const char *tabela;
    const char *nome;
    const char *sql;  // the statement that adds it
};

const Constraint kChavesHmlgo[] = {
    {"SFGTBG20_EMPRESA_HMLGO", "PK_SFGTBG20_EMPRESA_HMLGO",
     "ALTER TABLE \"SFGTBG20_EMPRESA_HMLGO\" ADD CONSTRAINT \"PK_SFGTBG20_EMPRESA_HMLGO\" "
     "PRIMARY KEY (\"NU_IDENTIFICADOR_ARQUIVO\", \"NU_LINHA_ARQUIVO_EMPRESA\")"},
    {"SFGTBG20_EMPRESA_HMLGO", "FK_SFGTBG20_FK_SFGTBG_SFGTBG19",
     "ALTER TABLE \"SFGTBG20_EMPRESA_HMLGO\" ADD CONSTRAINT \"FK_SFGTBG20_FK_SFGTBG_SFGTBG19\" "
     "FOREIGN KEY (\"NU_IDENTIFICADOR_ARQUIVO\") REFERENCES \"SFGTBG19_RESPONSAVEL_HMLGO\" "
     "(\"NU_IDENTIFICADOR_ARQUIVO\") ON UPDATE CASCADE ON DELETE CASCADE"},
    {"SFGTBG21_EMPREGADO_HMLGO", "PK_SFGTBG21_EMPREGADO_HMLGO",
     "ALTER TABLE \"SFGTBG21_EMPREGADO_HMLGO\" ADD CONSTRAINT \"PK_SFGTBG21_EMPREGADO_HMLGO\" "
     "PRIMARY KEY (\"NU_IDENTIFICADOR_ARQUIVO\", \"NU_LINHA_ARQUIVO_EMPRESA\", \"NU_LINHA_ARQUIVO_EMPREGADO\")"},
    {"SFGTBG21_EMPREGADO_HMLGO", "FK_SFGTBG21_FK_SFGTBG_SFGTBG20",
     "ALTER TABLE \"SFGTBG21_EMPREGADO_HMLGO\" ADD CONSTRAINT \"FK_SFGTBG21_FK_SFGTBG_SFGTBG20\" "
     "FOREIGN KEY (\"NU_IDENTIFICADOR_ARQUIVO\", \"NU_LINHA_ARQUIVO_EMPRESA\") REFERENCES "
     "\"SFGTBG20_EMPRESA_HMLGO\" (\"NU_IDENTIFICADOR_ARQUIVO\", \"NU_LINHA_ARQUIVO_EMPRESA\") "
     "ON UPDATE CASCADE ON DELETE CASCADE"},
};

void removerConstraint(TDBUtils &banco, const char *tabela, const char *nome)
{
    const QString t = QString::fromLatin1(tabela), n = QString::fromLatin1(nome);
    if (constraintExiste(banco, t, n))
        banco.Executar(QStringLiteral("ALTER TABLE %1 DROP CONSTRAINT %2").arg(t, n));
}

void adicionarConstraint(TDBUtils &banco, const Constraint &c)
{
    if (!constraintExiste(banco, QString::fromLatin1(c.tabela), QString::fromLatin1(c.nome)))
        banco.Executar(QString::fromLatin1(c.sql));
}

QString atualizacaoVersao(const char *versao, const char *data)
{
    return QStringLiteral("UPDATE  SFGTBT22_PARAMETRO_SISTEMA SET CO_VERSAO_SISTEMA = ")
        + SqlTexto(QString::fromLatin1(versao)) + QStringLiteral(" ,DT_VERSAO_SISTEMA = ")
        + SqlTexto(QString::fromLatin1(data));
}

// Each structural statement commits on its own (DDL); the version follows them.
void passo1(TDBUtils &banco)
{
    removerConstraint(banco, "SFGTBG21_EMPREGADO_HMLGO", "PK_SFGTBG21_EMPREGADO_HMLGO");
    removerConstraint(banco, "SFGTBG21_EMPREGADO_HMLGO", "FK_SFGTBG21_FK_SFGTBG_SFGTBG20");
    removerConstraint(banco, "SFGTBG20_EMPRESA_HMLGO", "PK_SFGTBG20_EMPRESA_HMLGO");
    removerConstraint(banco, "SFGTBG20_EMPRESA_HMLGO", "FK_SFGTBG20_FK_SFGTBG_SFGTBG19");
    banco.Executar(QStringLiteral("ALTER TABLE SFGTBG21_EMPREGADO_HMLGO ALTER NU_LINHA_ARQUIVO_EMPREGADO TYPE NUMERIC(5, 0)"));
    banco.Executar(QStringLiteral("ALTER TABLE SFGTBG21_EMPREGADO_HMLGO ALTER NU_LINHA_ARQUIVO_EMPRESA TYPE NUMERIC(5, 0)"));
    banco.Executar(QStringLiteral("ALTER TABLE SFGTBG20_EMPRESA_HMLGO ALTER NU_LINHA_ARQUIVO_EMPRESA TYPE NUMERIC(5, 0)"));
    banco.Executar(QStringLiteral("ALTER TABLE SFGTBG21_EMPREGADO_HMLGO ALTER CO_HOMOLOGACAO_ORBEL TYPE CHAR(23)"));
    for (const Constraint &c : kChavesHmlgo)
        adicionarConstraint(banco, c);
    banco.Executar(atualizacaoVersao("2.0.2", "2007-08-13"));
}

void passo2(TDBUtils &banco)
{
    banco.Executar(QStringLiteral("ALTER TABLE SFGTBG21_EMPREGADO_HMLGO ALTER CO_HOMOLOGACAO_ORBEL TYPE CHAR(23)"));
    banco.Executar(atualizacaoVersao("2.0.3", "2008-03-01"));
}

struct Ocupacao {
    const char *codigo;
    const char *descricao;
};

const Ocupacao kOcupacoes205[] = {
    {"001115", "Gestores Publicos"},
    {"002212", "Biomedicos"},
    {"002239", "Terapeutas ocupacionais e afins"},
    {"005135", "Trabalhadores auxiliares nos servicos de alimentacao"},
    {"005136", "Churrasqueiros, pizzaiolos e sushimen"},
    {"005143", "Trabalhadores nos servicos de manutencao de edificacoes"},
    {"005153", "Trabalhadores de atencao, defesa e protecao a pessoas em situacao de risco"},
};

// One transaction: version, the occupation rename and the new occupations
// stand or fall together.
void passo3(TDBUtils &banco)
{
    TransactionGuard transacao(banco);
    banco.Executar(atualizacaoVersao("2.0.5", "2017-11-13"));
    banco.Executar(QStringLiteral("UPDATE SFGTBT05_OCUPACAO_NIVEL_4 SET  DE_OCUPACAO = ")
                   + SqlTexto(QStringLiteral("Fonoaudiologos")) + QStringLiteral(" ")
                   + QStringLiteral("WHERE CO_CBO = ") + SqlTexto(QStringLiteral("002238")));
    for (const Ocupacao &o : kOcupacoes205)
        banco.Executar(QStringLiteral("INSERT INTO SFGTBT05_OCUPACAO_NIVEL_4 VALUES (")
                       + SqlTexto(QString::fromLatin1(o.codigo)) + QStringLiteral(", ")
                       + SqlTexto(QString::fromLatin1(o.descricao)) + QStringLiteral(")"));
    transacao.Commit();
}

bool existe(TDBUtils &banco, const QString &consulta) { return banco.Abrir(consulta)->rowCount() > 0; }

// The balance table holds any number of lines per link (two lines with account 0
// among them): its primary key, whatever an older database named it, and any
// unique constraint give way to a plain index on the link key. Rows stay.
// The CNAE table gains the column for the official titles.
void passo4(TDBUtils &banco)
{
    const QString conta = QStringLiteral("SFGTBG10_CONTA_EMPREGADO_FGTS");
    const auto unicas = banco.Abrir(QStringLiteral("SELECT TRIM(RDB$CONSTRAINT_NAME) FROM RDB$RELATION_CONSTRAINTS "
                                                   "WHERE RDB$RELATION_NAME = ")
                                    + SqlTexto(conta)
                                    + QStringLiteral(" AND RDB$CONSTRAINT_TYPE IN ('PRIMARY KEY', 'UNIQUE')"));
    QStringList nomes;
    for (unicas->first(); !unicas->eof(); unicas->next())
        nomes << unicas->field(0).toString();
    for (const QString &n : nomes)
        banco.Executar(QStringLiteral("ALTER TABLE ") + conta + QStringLiteral(" DROP CONSTRAINT \"") + n
                       + QLatin1Char('"'));
    if (!existe(banco, QStringLiteral("SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IX_SFGTBG10_VINCULO'")))
        banco.Executar(QStringLiteral("CREATE INDEX IX_SFGTBG10_VINCULO ON ") + conta
                       + QStringLiteral(" (NU_TIPO_INSO_EMPRA, NU_INSCRICAO, NU_PIS, NU_CATEGORIA, DT_ADMISSAO_VINCULO)"));
    if (!existe(banco, QStringLiteral("SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = "
                                      "'SFGTBT03_ATIVIDADE_CNAE_NIVEL_5' AND RDB$FIELD_NAME = 'DE_ATIVIDADE_CNAE'")))
        banco.Executar(QStringLiteral("ALTER TABLE SFGTBT03_ATIVIDADE_CNAE_NIVEL_5 ADD DE_ATIVIDADE_CNAE VARCHAR(200)"));
    banco.Executar(atualizacaoVersao("2.0.6", "2026-12-12"));
}

// The data scripts built into the program (they fill a new database too).
QString scriptEmbutido(const char *nome)
{
    QFile f(QStringLiteral(":/sql/data/") + QLatin1String(nome));
    if (!f.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Script %1 não encontrado").arg(f.fileName()));
    return QString::fromUtf8(f.readAll());
}

// The whole official CNAE and CBO tables. The scripts match on the code: a
// missing code is added, a known one takes the official title, none is deleted
// (codes a release dropped may be referenced by stored links). One transaction
// with the version, so a failure is retried whole at the next start.
void passo5(TDBUtils &banco)
{
    TransactionGuard transacao(banco);
    ExecutarScriptSql(banco, scriptEmbutido("22_cnae.sql"));
    ExecutarScriptSql(banco, scriptEmbutido("32_ocupacao_cbo.sql"));
    banco.Executar(atualizacaoVersao("2.0.7", "2026-12-12"));
    transacao.Commit();
}

// Lookups by PIS alone (the worker clean-up after an employer delete read every
// link once per worker) get their own indexes; each statement commits on its own.
void passo6(TDBUtils &banco)
{
    struct Indice {
        const char *nome;
        const char *sql;
    };
    const Indice indices[] = {
        {"IX_SFGTBG04_PIS", "CREATE INDEX IX_SFGTBG04_PIS ON SFGTBG04_VINCULO_EMPREGATICIO (NU_PIS)"},
        {"IX_SFGTBG10_PIS", "CREATE INDEX IX_SFGTBG10_PIS ON SFGTBG10_CONTA_EMPREGADO_FGTS (NU_PIS)"},
    };
    for (const Indice &i : indices)
        if (!existe(banco, QStringLiteral("SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = ")
                               + SqlTexto(QString::fromLatin1(i.nome))))
            banco.Executar(QString::fromLatin1(i.sql));
    banco.Executar(atualizacaoVersao("2.0.8", "2026-12-13"));
}

struct Passo {
    const char *de;       // first version the step applies to
    const char *ate;      // the version it reaches (exclusive upper bound)
    void (*executar)(TDBUtils &);
};

const Passo kPassos[] = {
    {"2.0.0", "2.0.2", passo1},
    {"2.0.2", "2.0.3", passo2},
    {"2.0.3", "2.0.5", passo3},
    {"2.0.5", "2.0.6", passo4},
    {"2.0.6", "2.0.7", passo5},
    {"2.0.7", "2.0.8", passo6},
};

} // namespace

QString VersaoBanco(TDBUtils &banco)
{
    const auto rs = banco.Abrir(QStringLiteral(
        "SELECT CO_VERSAO_SISTEMA, DT_VERSAO_SISTEMA FROM SFGTBT22_PARAMETRO_SISTEMA ORDER BY DT_VERSAO_SISTEMA DESC"));
    if (rs->rowCount() == 0)
        return {};
    return rs->field(QStringLiteral("CO_VERSAO_SISTEMA")).toString().trimmed();
}

ResultadoAtualizacao AtualizarVersaoBanco(TDBUtils &banco)
{
    ResultadoAtualizacao r;
    try {
        r.versaoInicial = VersaoBanco(banco);
    } catch (const std::exception &e) {
        r.falhas << QString::fromUtf8(e.what());
        return r;
    }
    for (const Passo &p : kPassos) {
        try {
            // Versions compare as plain text, character by character.
            const QString v = VersaoBanco(banco);
            if (QString::compare(v, QLatin1String(p.de)) < 0 || QString::compare(v, QLatin1String(p.ate)) >= 0)
                continue;
            p.executar(banco);
            r.passosAplicados << QString::fromLatin1(p.ate);
        } catch (const std::exception &e) {
            if (banco.EmTransacao())
                try { banco.Rollback(); } catch (...) {}
            r.falhas << QString::fromLatin1(p.ate) + QStringLiteral(": ") + QString::fromUtf8(e.what());
        }
    }
    try {
        r.versaoFinal = VersaoBanco(banco);
    } catch (const std::exception &) {
        r.versaoFinal = r.versaoInicial;
    }
    return r;
}

} // namespace tolv
