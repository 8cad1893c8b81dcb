/*
 * Shared setup for closing tests: the example movement script is run in one committed transaction,
 * then the tree and the movement's payment date are loaded, with the guide clock pinned for the
 * fixture's lifetime. ModuloFalso stands in for the bank module: it keeps copies of the file and
 * control file each send carried, and answers with the status, protocol and time a test sets.
 * FecharMovimento drives OperacaoFechamento through Check, the questions that PerguntasSim
 * answers, and Execute. rastros() lists what a closing may leave behind, so tests can prove a
 * failed one left nothing.
 */
#pragma once

// The example movement (tests/fixtures/movimento_exemplo.sql: one marked link of
// JOAO DA SILVA under ESCRITORIO D'AVILA LTDA, paid on 06/03/2018), its tree, and
// a communication module that answers what each test scripts.

#include "arvore_fixture.h"

#include "core/configuracao.h"
#include "core/sql_script.h"
#include "core/transaction_guard.h"
#include "movement/arvore.h"
#include "transmission/bankmodule/modulo_comunicacao.h"
#include "movement/operacao_fechamento.h"
#include "guides/codigo_barras.h"
#include "transmission/protocolo.h"

#include <QFile>

namespace tolv::test {

// The certificate text the fake module reports by default. Tests expect it in the header and in
// the protocol row.
inline const QString kCertificadoExemplo = QStringLiteral("01112223330001810000000000");

class ModuloFalso : public banco::ModuloComunicacao {
public:
    int statusEnvio = 0;
    QString protocolo = QStringLiteral("ABCDEFGH.12345678.IJKLMNOP.87654321");
    QString dataHora = QStringLiteral("06/03/2018 10:11:12");
    int statusCertificado = 0;
    QString certificado = kCertificadoExemplo;
    // what the last send carried
    int envios = 0;
    QString tipo;
    QByteArray arquivo, controle;
    // Runs during the send, after both files were read and before the answer is built. This lets a
    // test inspect disk state while the module holds the file.
    std::function<void()> aoEnviar;

    banco::RespostaEnvio EnviarVESK(const QString &caminho, const QString &t, const QString &) override
    {
        ++envios;
        tipo = t;
        // Reads the sent file and its control file from disk at call time. If either cannot be
        // opened, the copy from the previous send is kept.
        QFile f(caminho);
        if (f.open(QIODevice::ReadOnly))
            arquivo = f.readAll();
        QFile c(CaminhoArquivoControle(caminho));
        if (c.open(QIODevice::ReadOnly))
            controle = c.readAll();
        if (aoEnviar)
            aoEnviar();
        banco::RespostaEnvio r;
        r.Status = statusEnvio;
        if (statusEnvio == 0) {
            r.DataHora = dataHora;
            r.Protocolo = protocolo;
        }
        return r;
    }
    // Only sending and certificate info are scripted; the other module calls return fixed codes.
    int ReceberVESK(const QString &) override { return 999; }
    int ConsultarVESK(QStringList &, const QString &, int, const QString &) override { return 999; }
    int ObterArqMsgVESK(int, QByteArray &, const QString &) override { return 999; }
    int ExcluirVESK(int, const QString &) override { return 0; }
    // Hands back the certificate text through the out parameter and statusCertificado as the
    // status. PreChecksRefuse sets the status to 1 to get FE0261.
    int ObterInfoCertVESK(QString &texto) override
    {
        texto = certificado;
        return statusCertificado;
    }
};

// Guide identifiers from a fixed moment: 06/03/2018 10:00:00 is day 065, year
// digit 8, second 36000.
class RelogioFixo : public RelogioGuia {
public:
    // 36000 * 1000 milliseconds into the day is 10:00:00, the same value on every call.
    DateTime Agora() const override { return DateTime::fromParts(Date::fromYmd(2018, 3, 6), 36000 * 1000); }
    // Returns at once, so code that waits for the clock never blocks, and the clock never moves.
    void EsperarUmSegundo() const override {}
};

// Installs the fixed clock when constructed and clears it when destroyed, so the global pointer
// never outlives m_relogio.
class RelogioEscopo {
public:
    RelogioEscopo() { RelogioGuia::Definir(&m_relogio); }
    ~RelogioEscopo() { RelogioGuia::Definir(nullptr); }

private:
    RelogioFixo m_relogio;
};

// Answers every question with Yes (or No).
class PerguntasSim : public PerguntasMovimento {
public:
    // Defaults to Yes; PerguntasSim(false) answers No to everything.
    explicit PerguntasSim(bool resposta = true) : m_resposta(resposta) {}
    QStringList perguntas;
    // Records every question code in the order asked, so tests can check that none were asked when
    // a check refused first.
    bool Confirmar(const QString &codigo) override
    {
        perguntas << codigo;
        return m_resposta;
    }

private:
    bool m_resposta;
};

// The closing as a front end's runner takes it: the checks, the questions
// answered by `perguntas` (a No that ends it leaves the result Pronto), the job.
inline ResultadoFechamento FecharMovimento(TArvore &arvore, banco::ModuloComunicacao *modulo,
                                           PerguntasMovimento &perguntas)
{
    // Check returns a result when the closing must stop before any question; otherwise it fills
    // questoes.
    OperacaoFechamento operacao(arvore, modulo);
    std::vector<Question> questoes;
    if (std::optional<ResultadoFechamento> r = operacao.Check(questoes))
        return *r;
    Answers respostas;
    // Questions are asked in order. An answer that ends the closing returns before Execute, so
    // nothing is written or sent. Otherwise the button is appended, keeping answers aligned with
    // questions.
    for (const Question &q : questoes) {
        const bool sim = perguntas.Confirmar(q.code);
        if (q.Ends(sim ? Botao::Sim : Botao::Nao)) {
            ResultadoFechamento r;
            r.Situacao = SituacaoFechamento::Pronto;
            return r;
        }
        respostas.buttons.push_back(sim ? Botao::Sim : Botao::Nao);
    }
    // Execute gets the answers and no task context.
    return operacao.Execute(respostas, nullptr);
}

// Lets gtest print SituacaoFechamento values in failure messages as their number.
inline void PrintTo(SituacaoFechamento s, std::ostream *os) { *os << "situacao " << int(s); }

class FechamentoTest : public CadastroTest {
protected:
    // Declared before arvore and modulo, so the fixed clock is in place before they are built and
    // is removed only after they are destroyed.
    RelogioEscopo relogio;  // no identifier waits for the clock
    TArvore arvore{db.get()};
    ModuloFalso modulo;

    void SetUp() override
    {
        // No .TLV copy is kept by default; OfflineClosing turns this on for its own call.
        ConfiguracaoGlobal().GravaArquivo = false;
        apagarTudo();
        QFile f(QStringLiteral(TOLV_SOURCE_DIR "/tests/fixtures/movimento_exemplo.sql"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // The whole example script runs in one transaction and is committed explicitly before the
        // tree is loaded.
        TransactionGuard transacao(*db);
        ExecutarScriptSql(*db, QString::fromUtf8(f.readAll()));
        transacao.Commit();
        recarregar();
    }
    void TearDown() override { ConfiguracaoGlobal().DataPagamento = DataNula; }

    void recarregar()
    {
        // Loads the tree, then reads the movement's payment date. Tests call this again after
        // changing the database directly.
        ASSERT_TRUE(arvore.Carregar());
        arvore.DataPagamentoMovimento();
    }

    QStringList linhasEnviadas() const
    {
        // Splits the last sent bytes (read as Latin-1) on CRLF. The trailing CRLF yields one empty
        // piece, which is dropped: six CRLF-terminated lines give 7 pieces, then 6.
        QStringList l = QString::fromLatin1(modulo.arquivo).split(QStringLiteral("\r\n"));
        if (!l.isEmpty() && l.last().isEmpty())
            l.removeLast();
        return l;
    }

    // Whatever a closing may leave behind: all empty after a failed one.
    QStringList rastros()
    {
        QStringList r;
        // Any row in these tables written by a closing counts as a trace.
        for (const char *t : {"SFGTBG13_PROTOCOLO", "SFGTBG14_OCORRENCIA_GUIA", "SFGTBG15_ENVIO_EMPRESA",
                              "SFGTBG16_ENVIO_EMPREGADO", "SFGTBG08_GUIA_TOTALIZADORA", "SFGTBG09_GUIA_INDIVIDUAL"})
            if (contar(QLatin1String(t)) > 0)
                r << QLatin1String(t);
        // Links in state 2, computed rescission values, or a missing opening row only appear once
        // a closing went through. An empty list therefore means the database is as the script left
        // it.
        if (contar(QStringLiteral("SFGTBG04_VINCULO_EMPREGATICIO WHERE IC_ESTADO_MOVIMENTO = 2")) > 0)
            r << QStringLiteral("links in state 2");
        if (contar(QStringLiteral("SFGTBG06_INFORMACAO_RESCISAO WHERE VR_DEPOSITO_RESCISAO IS NOT NULL")) > 0)
            r << QStringLiteral("computed values");
        if (contar(QStringLiteral("SFGTBG01_ABERTURA_RECOLHIMENTO")) == 0)
            r << QStringLiteral("opening gone");
        return r;
    }
};

} // namespace tolv::test
