// The participation rules, the questions asked before marking, and the state
// transitions of marking, unmarking, closing and withdrawing: database, entries
// and icons change together.

#include "arvore_fixture.h"

#include "core/errors.h"
#include "core/formatos.h"
#include "registration/responsavel.h"
#include "registration/vinculo.h"

#include <functional>

using namespace tolv;
using namespace tolv::test;

namespace {

const QString kAdm = QStringLiteral("2010-01-04");
const qint64 kOutros[] = {kPis2, kPis3, kPis4};

// Fixture for the participation tests: cenario rebuilds the database and tree from scratch, and
// validar runs the rules on the basic link.
class ParticipacaoTest : public ArvoreTest {
protected:
    // The basic link (kCnpj, kPis) under a responsible party only, movement open
    // on 06/03/2018 unless `pagamento` is null; with `outros`, three consistent
    // links of the same employer added after the changes.
    void cenario(const std::vector<std::string> &sql, const char *pagamento = "2018-03-06", bool outros = false)
    {
        // Clears every table so each run starts empty; the rules loop calls cenario up to three
        // times per case, and a log row or mark left over from an earlier run would change the
        // counts checked next.
        apagarTudo();
        responsavel();
        cenarioBasico();
        // Case statements run after the basic rows exist but before the movement opens and the
        // tree is built, so their updates hit the basic link and the tree reads the changed state.
        for (const std::string &s : sql)
            exec(QString::fromStdString(s));
        // The extra links are inserted after the case statements, so updates without a WHERE
        // clause in `sql` touch only the basic rows and the extra links stay consistent.
        if (outros) {
            for (qint64 pis : kOutros) {
                trabalhador(pis, QStringLiteral("OUTRO"));
                vinculo(1, kCnpj, pis);
            }
        }
        // A null `pagamento` opens no movement, which is the condition the 0062 case needs.
        if (pagamento)
            abrirMovimento(QString::fromLatin1(pagamento));
        // The tree is built last so every entry's state, flag and icon come from the rows as they
        // now stand.
        montar();
    }

    // Locates the basic link by its full key (type 1, category 1, admission day, PIS, CNPJ) and
    // hands that row to the tree. The lookup is an EXPECT rather than an ASSERT because the method
    // must still return a value.
    bool validar(ModoValidacao modo, OperacaoParticipacao operacao, TResponsavel *responsavel = nullptr)
    {
        TVinculo v(db.get());
        EXPECT_TRUE(v.Localizar(1, 1, Date::fromYmd(2010, 1, 4), kPis, kCnpj));
        return arvore->ValidarParticipacao(modo, v, operacao, responsavel);
    }
};

// Each case changes the basic link; interactive mode gives the first failing
// code, batch mode logs every failing rule in the order they run.
TEST_F(ParticipacaoTest, RulesTable)
{
    using Op = OperacaoParticipacao;
    // One row of the rules table: `codigo` is what the interactive run leaves in CodigoMensagem
    // (empty when accepted), `registrados` is the ordered list of codes the batch run logs (empty
    // means accepted), and a null `pagamento` means no movement is opened.
    struct Caso {
        const char *nome;
        std::vector<std::string> sql;
        const char *codigo;
        std::vector<int> registrados;
        Op operacao = Op::ParticiparEmpresa;
        const char *pagamento = "2018-03-06";
    };
    // These three statements have no WHERE clause, so they change every row of their table; in the
    // many-link pass they run before the extra links exist.
    const char *flagged = "UPDATE SFGTBG04_VINCULO_EMPREGATICIO SET IC_VALIDACAO_VINCULO = 'S'";
    const char *origemN = "UPDATE SFGTBG06_INFORMACAO_RESCISAO SET IC_ORIGEM_SALDO_RESCISORIO = 'N'";
    const char *origemC = "UPDATE SFGTBG06_INFORMACAO_RESCISAO SET IC_ORIGEM_SALDO_RESCISORIO = 'C'";
    // a balance line recorded on the date, with a PIS in situation 2 and 9000.00 (10000.00 informed)
    const auto linha = [](const char *gravacao) {
        return std::string("INSERT INTO SFGTBG10_CONTA_EMPREGADO_FGTS (NU_TIPO_INSO_EMPRA, NU_INSCRICAO, "
                                        "NU_PIS, NU_CATEGORIA, DT_ADMISSAO_VINCULO, NU_EMPREGADO_ORBEL, "
                                        "NU_SITUACAO_CONTA_EMPREGADO, NU_SITUACAO_PIS, VR_SALDO_RESCISORIO, "
                                        "DT_GRAVACAO_ARQUIVO, NU_SITUACAO_CONTA_EMPRESA) VALUES (1, 11222333000181, "
                                        "12034567899, 1, '2010-01-04', 1, 0, 2, 9000.00, '")
               + gravacao + "', 0)";
    };
    // An unconfirmed ('N') registration change for the basic link; together with a balance line it
    // makes validation stop with 0139.
    const char *mudanca = "INSERT INTO SFGTBG05_ALTERACAO_CADASTRAL (NU_TIPO_INSO_EMPRA, NU_INSCRICAO, NU_PIS, "
                          "NU_CATEGORIA, DT_ADMISSAO_VINCULO, NU_TIPO_ALTERACAO, IC_CONFIRMACAO, "
                          "NU_EMPREGADO_ORBEL_ALT_CDSTL) VALUES (1, 11222333000181, 12034567899, 1, '2010-01-04', "
                          "406, 'N', 1)";

    // Batch lists can be longer than the single interactive code. For example, a pay date before
    // the admission logs 141 and then 223, while the interactive run stops at 0141.
    const std::vector<Caso> casos = {
        {"a consistent link", {}, "", {}},
        {"flagged but consistent: the flag is cleared", {flagged}, "", {}},
        {"flagged and inconsistent: its code alone",
         {flagged, "UPDATE SFGTBG04_VINCULO_EMPREGATICIO SET QT_HORAS_TRBS_SMNA = 0",
          "UPDATE SFGTBG06_INFORMACAO_RESCISAO SET DT_DISSIDIO = '2018-04-01'"},
         "0111", {111}},
        {"no movement open: nothing else is checked",
         {"UPDATE SFGTBG04_VINCULO_EMPREGATICIO SET DT_MOVIMENTACAO_VINCULO = '2018-06-01'"}, "0062", {62},
         Op::ParticiparEmpresa, nullptr},
        {"pending registration change", {linha("2018-03-01"), mudanca}, "0139", {139}},
        {"no informed value",
         {"UPDATE SFGTBG06_INFORMACAO_RESCISAO SET VR_REMUNERACAO_ANTERIOR_RSCSO = NULL, VR_REMUNERACAO_RESCISAO = NULL, "
          "VR_SALDO_RESCISORIO = NULL"},
         "0225", {225}},
        {"pay date before the admission", {}, "0141", {141, 223}, Op::ParticiparEmpresa, "2009-12-31"},
        {"balance file 16 days old", {origemN, linha("2018-02-18")}, "0142", {142, 454}},
        {"balance file 15 days old", {origemN, linha("2018-02-19")}, "0454", {454}},
        {"old balance file, but the employer informed the balance", {linha("2018-02-18")}, "", {}},
        {"old balance file, but an I3 movement",
         {origemN, linha("2018-02-18"), "UPDATE SFGTBG04_VINCULO_EMPREGATICIO SET CO_MOVIMENTACAO = 'I3'"}, "", {}},
        {"balance differs when marking everyone", {origemC, linha("2018-03-01")}, "0454", {454},
         Op::ParticiparResponsavel},
        {"balance differs, one worker: no 0454", {origemC, linha("2018-03-01")}, "", {}, Op::Participar},
        {"balance differs, link already marked",
         {origemC, linha("2018-03-01"), "UPDATE SFGTBG04_VINCULO_EMPREGATICIO SET IC_ESTADO_MOVIMENTO = 1"}, "", {}},
        {"balance equal",
         {origemC, linha("2018-03-01"), "UPDATE SFGTBG06_INFORMACAO_RESCISAO SET VR_SALDO_RESCISORIO = 9000.00"}, "", {}},
        {"termination 31 days after the pay date",
         {"UPDATE SFGTBG04_VINCULO_EMPREGATICIO SET DT_MOVIMENTACAO_VINCULO = '2018-04-06'"}, "0223", {223}},
        {"termination 30 days after the pay date",
         {"UPDATE SFGTBG04_VINCULO_EMPREGATICIO SET DT_MOVIMENTACAO_VINCULO = '2018-04-05'"}, "", {}},
        {"agreement date after the pay date", {"UPDATE SFGTBG06_INFORMACAO_RESCISAO SET DT_DISSIDIO = '2018-03-07'"},
         "0420", {420}},
        {"several rules: interactive stops at the first, batch logs all",
         {linha("2018-03-01"), mudanca, "UPDATE SFGTBG04_VINCULO_EMPREGATICIO SET DT_MOVIMENTACAO_VINCULO = '2018-06-01'",
          "UPDATE SFGTBG06_INFORMACAO_RESCISAO SET DT_DISSIDIO = '2018-04-01'"},
         "0139", {139, 223, 420}},
    };
    // Each case is run on a fresh scenario per mode, because the interactive run may already clear
    // the flag or change the link's state.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        cenario(c.sql, c.pagamento);
        // Validation returns true exactly when the case expects no logged code.
        EXPECT_EQ(validar(ModoValidacao::Interativo, c.operacao), c.registrados.empty());
        EXPECT_EQ(arvore->CodigoMensagem.toStdString(), std::string(c.codigo));
        EXPECT_TRUE(codigosRegistrados().empty());  // interactive refusals are not logged

        // Rebuilt so the batch run sees the same starting rows as the interactive one, not rows
        // the interactive run changed.
        cenario(c.sql, c.pagamento);
        EXPECT_EQ(validar(ModoValidacao::Lote, c.operacao), c.registrados.empty());
        // Batch mode keeps going after a failure, so this list holds every failing rule in the
        // order the rules run.
        EXPECT_EQ(codigosRegistrados(), c.registrados);

        // Marking the employer or everyone reads the rows of many links at once and
        // writes their marks together: the same rules, only the basic link refused.
        if (c.operacao == Op::Participar || !c.pagamento || std::string(c.pagamento) != "2018-03-06")
            continue;
        // Only employer-wide and everyone-wide cases under the default pay date get here. The
        // three extra links are added consistent, so any refusal can only come from the basic
        // link.
        cenario(c.sql, c.pagamento, /*outros=*/true);
        // The basic link's stored state before the operation; a refused link must keep it.
        const int antes = estadoGravado(kPis);
        TResponsavel responsavel(db.get());
        ASSERT_TRUE(responsavel.CarregarResponsavel());
        const bool todos = c.operacao == Op::ParticiparResponsavel;
        // The two calls report in opposite senses. ParticiparTodos returns true when some link was
        // refused, while ParticiparEmpresa returns true when none was, hence the negation.
        const bool recusou = todos ? arvore->ParticiparTodos(true, &responsavel)
                                   : !arvore->ParticiparEmpresa(empresaNo().Id, true, &responsavel);
        EXPECT_EQ(recusou, !c.registrados.empty());
        EXPECT_EQ(codigosRegistrados(), c.registrados);
        // An accepted basic link is stored as 1 and its entry follows. A refused one keeps exactly
        // its earlier state, in the database and in the tree.
        EXPECT_EQ(estadoGravado(kPis), c.registrados.empty() ? 1 : antes);
        EXPECT_EQ(vinculoNo(kPis).Estado, c.registrados.empty() ? 1 : antes);
        // One refusal does not block the others: every extra link is marked in both places.
        for (qint64 pis : kOutros) {
            EXPECT_EQ(estadoGravado(pis), 1) << pis;
            EXPECT_EQ(vinculoNo(pis).Estado, 1) << pis;
        }
        // The employer shows as participating either way, since at least the three extra links are
        // marked.
        EXPECT_EQ(empresaNo().Icone, IconeArvore::EmpresaParticipando);
    }
}

TEST_F(ParticipacaoTest, TheFullValidationKeepsFlagStateAndIconTogether)
{
    // flagged but consistent: the flag is cleared in the database and the entry
    cenario({"UPDATE SFGTBG04_VINCULO_EMPREGATICIO SET IC_VALIDACAO_VINCULO = 'S'"});
    // The flag set by the update is visible on the entry before validation runs.
    ASSERT_TRUE(vinculoNo(kPis).Inconsistente);
    // A consistent link passes even though it is flagged, and passing clears the flag both in the
    // row and on the entry.
    EXPECT_TRUE(validar(ModoValidacao::Interativo, OperacaoParticipacao::Participar));
    EXPECT_EQ(valor(QStringLiteral("SELECT IC_VALIDACAO_VINCULO FROM SFGTBG04_VINCULO_EMPREGATICIO")), QStringLiteral("N"));
    EXPECT_FALSE(vinculoNo(kPis).Inconsistente);

    // inconsistent while marked: it leaves the movement, in the tree too
    cenario({"UPDATE SFGTBG04_VINCULO_EMPREGATICIO SET IC_VALIDACAO_VINCULO = 'S', IC_ESTADO_MOVIMENTO = 1, "
             "QT_HORAS_TRBS_SMNA = 0"});
    ASSERT_EQ(empresaNo().Icone, IconeArvore::EmpresaParticipando);
    // Simulating in batch on a marked link that is now inconsistent fails and takes the link out
    // of the movement.
    EXPECT_FALSE(validar(ModoValidacao::Lote, OperacaoParticipacao::Simulacao));
    EXPECT_EQ(estadoGravado(kPis), 0);
    EXPECT_EQ(vinculoNo(kPis).Estado, 0);
    EXPECT_EQ(vinculoNo(kPis).Icone, IconeArvore::Disponivel);
    EXPECT_EQ(empresaNo().Icone, IconeArvore::EmpresaDisponivel);
    // The recorder sees the worker entry first and its employer second, each with the icon and
    // state it was given.
    EXPECT_EQ(gravador.eventos, QStringList({QStringLiteral("~JOAO DA SILVA:icon 3,state 0"),
                                             QStringLiteral("~EMPRESA MODELO LTDA:icon 1,state 0")}));
}

TEST_F(ParticipacaoTest, BatchRefusalNamesTheResponsiblePartyEmployerAndWorker)
{
    // A termination date long after the pay date makes the basic link fail rule 223.
    cenario({"UPDATE SFGTBG04_VINCULO_EMPREGATICIO SET DT_MOVIMENTACAO_VINCULO = '2018-06-01'"});
    TResponsavel responsavel(db.get());
    ASSERT_TRUE(responsavel.CarregarResponsavel());
    // The responsible party is passed so that the log row can carry its registration and name
    // alongside the employer and worker.
    EXPECT_FALSE(validar(ModoValidacao::Lote, OperacaoParticipacao::Fechamento, &responsavel));
    const auto rs = db->Abrir(QStringLiteral(
        "SELECT NU_MENSAGEM, NU_TIPO_INSCRICAO_RSPNL_INCNA, NU_INSCRICAO_RSPNL_INCNA, NO_RAZAO_SOCIAL_RSPNL_INCNA, "
        "NU_TIPO_INSCRICAO_EMPRESA, NU_INSCRICAO_EMPRESA, NO_RAZAO_SOCIAL, CO_PIS_INCONSISTENCIA, "
        "DT_ADMISSAO_INCONSISTENCIA, CO_CATEGORIA_INCONSISTENCIA, NO_EMPREGADO FROM SFGTBG18_INCONSISTENCIA_ARQUIVO"));
    // Validation stops being logged after this single failure, so exactly one row is expected.
    ASSERT_EQ(rs->rowCount(), 1);
    QStringList campos;
    // Text columns are trimmed so that padded values compare equal to the expected strings.
    for (int i = 0; i < rs->columns().size(); ++i)
        campos << rs->field(i).toString().trimmed();
    // The admission column is a date, so it is reformatted as day/month/year before comparing.
    campos[8] = FormatarData(QStringLiteral("dd/mm/yyyy"), rs->field(8).toDate());
    EXPECT_EQ(campos, QStringList({"223", "1", "33444555000181", "CONTABIL EXEMPLO LTDA", "1", "11222333000181",
                                   "EMPRESA MODELO LTDA", "12034567899", "04/01/2010", "1", "JOAO DA SILVA"}));

    // With both pointer arguments null, batch registration throws ENegocio instead of writing a
    // row.
    EXPECT_THROW(arvore->RegistrarViolacao(ModoValidacao::Lote, nullptr, nullptr), ENegocio);
}

// ---------------------------------------------------------------------------
// Questions before marking

TEST_F(ParticipacaoTest, AlertsPerScope)
{
    // Which entry is asked: the root, the employer, or one of the two links.
    enum Alvo { Raiz, Empresa, Ana, Bruno };
    struct Caso {
        const char *nome;
        std::function<void()> preparar;
        EscopoAlerta escopo;
        Alvo alvo;
        const char *codigo;
    };
    // ANA and BRUNO under kCnpj; each line: worker situation, employer situation
    const auto saldos = [this](int ana, int bruno, int empresa) {
        if (ana >= -1)
            saldo(1, kCnpj, kPis3, kAdm, 1, ana, empresa);
        if (bruno >= -1)
            saldo(1, kCnpj, kPis2, kAdm, 2, bruno, empresa);
    };
    // Stores state 2 for the given worker; these cases treat that state as closed.
    const auto fechar = [this](qint64 pis) {
        exec(QStringLiteral("UPDATE SFGTBG04_VINCULO_EMPREGATICIO SET IC_ESTADO_MOVIMENTO = 2 WHERE NU_PIS = %1").arg(pis));
    };
    // The first worker's line carries 9000.00 as the balance with origin 'C'. `extra` is appended
    // to the same UPDATE; when it also sets an agreement value and date, alert 0435 is no longer
    // raised.
    const auto divergente = [this](const char *extra) {
        saldo(1, kCnpj, kPis3, kAdm, 1, 0, 0, 2, QStringLiteral("9000.00"));
        exec(QStringLiteral("UPDATE SFGTBG06_INFORMACAO_RESCISAO SET IC_ORIGEM_SALDO_RESCISORIO = 'C'") + QLatin1String(extra));
    };
    // The "closed worker listed first" case returns nothing even though the second worker has no
    // account: the check stops when it reaches the closed link.
    const std::vector<Caso> casos = {
        {"worker without an account", [&] { saldos(3, 0, 0); }, EscopoAlerta::Trabalhador, Ana, "0418"},
        {"worker whose informed balance differs", [&] { divergente(""); }, EscopoAlerta::Trabalhador, Ana, "0435"},
        {"informed balance differs, agreement value informed",
         [&] { divergente(", VR_DISSIDIO = 10.00, DT_DISSIDIO = '2018-01-01'"); }, EscopoAlerta::Trabalhador, Ana, ""},
        {"worker with an account", [&] { saldos(0, 0, 0); }, EscopoAlerta::Trabalhador, Ana, ""},
        {"employer without an account", [&] { saldos(0, 0, 3); }, EscopoAlerta::Empresa, Empresa, "0415"},
        {"employer without an account, seen on the second link only", [&] { saldos(-2, 0, 3); },
         EscopoAlerta::Empresa, Empresa, "0415"},
        {"a worker of the employer without an account", [&] { saldos(0, 3, 0); }, EscopoAlerta::Empresa, Empresa, "0417"},
        {"a closed worker listed first stops the walk",
         [&] {
             saldos(0, 3, 0);
             fechar(kPis3);
         },
         EscopoAlerta::Empresa, Empresa, ""},
        {"employer situation unknown", [&] { saldos(-1, 3, -1); }, EscopoAlerta::Empresa, Empresa, ""},
        {"everyone: an open worker without an account", [&] { saldos(0, 3, 0); }, EscopoAlerta::Todos, Raiz, "0416"},
        {"everyone: only a closed one", [&] {
             saldos(0, 3, 0);
             fechar(kPis2);
         },
         EscopoAlerta::Todos, Raiz, ""},
        {"everyone: an employer without an account", [&] { saldos(0, 0, 3); }, EscopoAlerta::Todos, Raiz, "0416"},
    };
    // The first worker is linked before the second, and the "first" and "second link" cases depend
    // on that order.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        apagarTudo();
        responsavel();
        empregador(1, kCnpj);
        trabalhador(kPis3, QStringLiteral("ANA LIMA"));
        trabalhador(kPis2, QStringLiteral("BRUNO COSTA"));
        vinculo(1, kCnpj, kPis3);
        vinculo(1, kCnpj, kPis2);
        // Balance lines and state changes go in before the movement opens and the tree is built,
        // so the tree reads them.
        c.preparar();
        abrirMovimento();
        TArvore &a = montar();
        // The root is the first entry of the tree.
        const IdEntrada no = c.alvo == Raiz ? a.Entrada(0).Id
                           : c.alvo == Empresa ? empresaNo().Id
                           : c.alvo == Ana ? vinculoNo(kPis3).Id
                                           : vinculoNo(kPis2).Id;
        // VerificarAlertas returns the alert code as text, empty when nothing applies.
        EXPECT_EQ(a.VerificarAlertas(no, c.escopo).toStdString(), std::string(c.codigo));
    }
}

// ---------------------------------------------------------------------------
// Marking, unmarking, closing, withdrawing

TEST_F(ParticipacaoTest, MarkingAndUnmarkingOneWorker)
{
    cenario({});
    TArvore &a = *arvore;
    const IdEntrada joao = vinculoNo(kPis).Id;

    // With false as the second argument the call returns Desistencia and stores nothing.
    EXPECT_EQ(a.ParticiparTrabalhador(joao, false), ResultadoParticipacao::Desistencia);
    EXPECT_EQ(estadoGravado(kPis), 0);

    // The default call marks the link; the stored state becomes 1 and the link and employer icons
    // change with it.
    EXPECT_EQ(a.ParticiparTrabalhador(joao), ResultadoParticipacao::Marcado);
    EXPECT_EQ(estadoGravado(kPis), 1);
    EXPECT_EQ(a.Buscar(joao)->Icone, IconeArvore::Participando);
    EXPECT_EQ(empresaNo().Icone, IconeArvore::EmpresaParticipando);
    EXPECT_EQ(a.ContarParticipantes(), 1);
    // Marking emits two events, the worker's and then its employer's, each with its new icon and
    // state.
    EXPECT_EQ(gravador.eventos, QStringList({QStringLiteral("~JOAO DA SILVA:icon 11,state 1"),
                                             QStringLiteral("~EMPRESA MODELO LTDA:icon 9,state 1")}));

    // Cleared so the next comparison sees only the unmarking events.
    gravador.eventos.clear();
    a.DesmarcarTrabalhador(joao);
    EXPECT_EQ(estadoGravado(kPis), 0);
    EXPECT_EQ(gravador.eventos, QStringList({QStringLiteral("~JOAO DA SILVA:icon 3,state 0"),
                                             QStringLiteral("~EMPRESA MODELO LTDA:icon 1,state 0")}));

    // no movement open: refused with 0062, nothing changes
    a.ExcluirAbertura();
    gravador.eventos.clear();
    EXPECT_EQ(a.ParticiparTrabalhador(joao), ResultadoParticipacao::Recusado);
    EXPECT_EQ(a.CodigoMensagem, QStringLiteral("0062"));
    EXPECT_EQ(estadoGravado(kPis), 0);
    EXPECT_TRUE(gravador.eventos.isEmpty());
    // An employer entry is not a link: marking it returns NaoPermitido, and unmarking it throws.
    EXPECT_EQ(a.ParticiparTrabalhador(empresaNo().Id), ResultadoParticipacao::NaoPermitido);
    EXPECT_THROW(a.DesmarcarTrabalhador(empresaNo().Id), ENegocio);
}

TEST_F(ParticipacaoTest, ClosedLinksAreNeverMarked)
{
    apagarTudo();
    responsavel();
    empregador(1, kCnpj);
    trabalhador(kPis);
    trabalhador(kPis2, QStringLiteral("MARIA SOUZA"));
    // One link is created with state 2 and the other with state 3; neither can be marked.
    vinculo(1, kCnpj, kPis, 1, kAdm, 2);
    vinculo(1, kCnpj, kPis2, 1, kAdm, 3);
    abrirMovimento();
    TArvore &a = montar();
    const IdEntrada joao = vinculoNo(kPis).Id, maria = vinculoNo(kPis2).Id;

    EXPECT_EQ(a.ParticiparTrabalhador(joao), ResultadoParticipacao::NaoPermitido);
    EXPECT_EQ(a.ParticiparTrabalhador(maria), ResultadoParticipacao::NaoPermitido);
    // Marking the employer returns true because nothing was refused, even though nothing was
    // marked. Marking everyone returns false for the same reason, since its result has the
    // opposite sense.
    EXPECT_TRUE(a.ParticiparEmpresa(empresaNo().Id, true));
    EXPECT_FALSE(a.ParticiparTodos(true));
    EXPECT_EQ(estadoGravado(kPis), 2);
    EXPECT_EQ(estadoGravado(kPis2), 3);
    EXPECT_EQ(empresaNo().Icone, IconeArvore::EmpresaFechada);
    // Links that are skipped emit no events.
    EXPECT_TRUE(gravador.eventos.isEmpty());

    // the tree is behind the database: the stored state decides, and the entry follows
    exec(QStringLiteral("UPDATE SFGTBG04_VINCULO_EMPREGATICIO SET IC_ESTADO_MOVIMENTO = 0 WHERE NU_PIS = %1").arg(kPis2));
    a.Carregar();
    exec(QStringLiteral("UPDATE SFGTBG04_VINCULO_EMPREGATICIO SET IC_ESTADO_MOVIMENTO = 2 WHERE NU_PIS = %1").arg(kPis2));
    const IdEntrada m = vinculoNo(kPis2).Id;
    // The stored state is read at marking time: the link is refused, and its entry is corrected to
    // the closed icon.
    EXPECT_EQ(a.ParticiparTrabalhador(m), ResultadoParticipacao::NaoPermitido);
    EXPECT_EQ(estadoGravado(kPis2), 2);
    EXPECT_EQ(a.Buscar(m)->Icone, IconeArvore::Fechado);
}

TEST_F(ParticipacaoTest, MarkingAnEmployerAndEveryone)
{
    apagarTudo();
    responsavel();
    // Two employers: a CNPJ under type 1 and a CEI under type 2, each its own employer entry.
    empregador(1, kCnpj, QStringLiteral("E"), 515, QStringLiteral("ACME COMERCIO LTDA"));
    empregador(2, kCei, QStringLiteral("E"), 868, QStringLiteral("RESIDENCIA SOUZA"));
    trabalhador(kPis, QStringLiteral("JOAO DA SILVA"));
    trabalhador(kPis2, QStringLiteral("MARIA SOUZA"));
    trabalhador(kPis3, QStringLiteral("ANA LIMA"));
    trabalhador(kPis4, QStringLiteral("PEDRO ALVES"));
    vinculo(1, kCnpj, kPis);
    vinculo(1, kCnpj, kPis2);   // refused: terminated long after the pay date
    vinculo(1, kCnpj, kPis3);   // no account at the bank
    vinculo(1, kCnpj, kPis4, 1, kAdm, 1);  // already marked: checked again
    // The same worker also has a link to the CEI employer, with category 6.
    vinculo(2, kCei, kPis, 6);
    exec(QStringLiteral("UPDATE SFGTBG04_VINCULO_EMPREGATICIO SET DT_MOVIMENTACAO_VINCULO = '2018-06-01' WHERE NU_PIS = %1").arg(kPis2));
    // Situation 3 on the third worker's account; with false as the second argument the employer
    // run leaves that link out without logging it.
    saldo(1, kCnpj, kPis3, kAdm, 1, 3, 0);
    abrirMovimento();
    TArvore &a = montar();
    TResponsavel responsavel(db.get());
    responsavel.CarregarResponsavel();

    // the employer, leaving out the worker without an account
    EXPECT_FALSE(a.ParticiparEmpresa(empresaNo().Id, false, &responsavel));
    EXPECT_EQ(estadoGravado(kPis), 1);
    EXPECT_EQ(estadoGravado(kPis2), 0);
    EXPECT_EQ(estadoGravado(kPis3), 0);
    EXPECT_EQ(estadoGravado(kPis4), 1);
    EXPECT_EQ(codigosRegistrados(), std::vector<int>{223});
    EXPECT_EQ(empresaNo().Icone, IconeArvore::EmpresaParticipando);
    EXPECT_EQ(vinculoNo(kPis3).Icone, IconeArvore::Disponivel);
    EXPECT_EQ(empresaNo(kCei, 2).Icone, IconeArvore::EmpresaDisponivel);  // a CEI is another employer

    // everyone, including the worker without an account; the refused link and one
    // stored after the tree was built keep the state they had, even a NULL one
    exec(QStringLiteral("UPDATE SFGTBG04_VINCULO_EMPREGATICIO SET IC_ESTADO_MOVIMENTO = NULL WHERE NU_PIS = %1").arg(kPis2));
    vinculo(1, kCnpj, kPis, 1, QStringLiteral("2012-05-02"));
    exec(QStringLiteral("UPDATE SFGTBG04_VINCULO_EMPREGATICIO SET IC_ESTADO_MOVIMENTO = NULL WHERE "
                        "DT_ADMISSAO_VINCULO = '2012-05-02'"));
    a.LimparInconsistenciasFechamento();
    EXPECT_TRUE(a.ParticiparTodos(true, &responsavel));
    // Both NULL rows are untouched: one because it was refused, the other because the tree never
    // saw it.
    EXPECT_EQ(contar(QStringLiteral("SFGTBG04_VINCULO_EMPREGATICIO WHERE IC_ESTADO_MOVIMENTO IS NULL")), 2);
    // With true as the second argument, the worker without an account is marked as well.
    EXPECT_EQ(estadoGravado(kPis3), 1);
    EXPECT_EQ(estadoGravado(kPis, kAdm, kCei, 2), 1);
    EXPECT_EQ(empresaNo(kCei, 2).Icone, IconeArvore::EmpresaParticipando);
    EXPECT_EQ(codigosRegistrados(), std::vector<int>{223});
    // Four participants: the first worker under both employers, the third, and the fourth.
    EXPECT_EQ(a.ContarParticipantes(), 4);

    // unmarking everyone marked
    a.DesmarcarTodos({1});
    // Unmarking everyone in state 1 leaves no marked rows, no participants, and both employers
    // available.
    EXPECT_EQ(contar(QStringLiteral("SFGTBG04_VINCULO_EMPREGATICIO WHERE IC_ESTADO_MOVIMENTO = 1")), 0);
    EXPECT_EQ(a.ContarParticipantes(), 0);
    EXPECT_EQ(empresaNo().Icone, IconeArvore::EmpresaDisponivel);
    EXPECT_EQ(empresaNo(kCei, 2).Icone, IconeArvore::EmpresaDisponivel);
}

TEST_F(ParticipacaoTest, ClosingAndWithdrawing)
{
    apagarTudo();
    responsavel();
    empregador(1, kCnpj, QStringLiteral("E"), 515, QStringLiteral("ACME COMERCIO LTDA"));
    empregador(1, kCnpj + 1000, QStringLiteral("E"), 515, QStringLiteral("BETA SERVICOS LTDA"));
    trabalhador(kPis);
    trabalhador(kPis2, QStringLiteral("MARIA SOUZA"));
    trabalhador(kPis3, QStringLiteral("ANA LIMA"));
    vinculo(1, kCnpj, kPis, 1, kAdm, 1);
    vinculo(1, kCnpj, kPis2, 1, kAdm, 1);
    // The second employer has one marked link and one link in state 3, for the worker who is also
    // under the first employer.
    vinculo(1, kCnpj + 1000, kPis3, 1, kAdm, 1);
    vinculo(1, kCnpj + 1000, kPis2, 1, kAdm, 3);
    abrirMovimento();
    TArvore &a = montar();

    // closing: every marked link, then its employer from the entries
    for (qint64 pis : {kPis, kPis2}) {
        // The employer icon is recomputed from its entries after each close, so it ends as closed
        // once both links are closed.
        a.FecharTrabalhador(vinculoNo(pis).Id);
        a.RecalcularEmpresa(vinculoNo(pis).Id);
    }
    EXPECT_EQ(estadoGravado(kPis), 2);
    EXPECT_EQ(vinculoNo(kPis).Icone, IconeArvore::Fechado);
    EXPECT_EQ(empresaNo().Icone, IconeArvore::EmpresaFechada);
    // Counts the employer's entries whose state is 2 or 3.
    EXPECT_EQ(a.ContarFilhosEmEstados(empresaNo().Id, {2, 3}), 2);

    // withdrawing an employer's closings: all its links available again
    a.DesmarcarEmpresa(empresaNo().Id, {2, 3});
    // Withdrawing the first employer's closings resets both its links to 0 and makes its icon
    // available again.
    EXPECT_EQ(contar(QStringLiteral("SFGTBG04_VINCULO_EMPREGATICIO WHERE NU_INSCRICAO = %1 AND IC_ESTADO_MOVIMENTO = 0").arg(kCnpj)), 2);
    EXPECT_EQ(empresaNo().Icone, IconeArvore::EmpresaDisponivel);
    EXPECT_EQ(vinculoNo(kPis2).Icone, IconeArvore::Disponivel);

    // withdrawing the closings of an employer with a marked link: it stays marked
    a.DesmarcarEmpresa(empresaNo(kCnpj + 1000).Id, {2, 3});
    // Only links in states 2 or 3 are reset: the state-3 link drops to 0 while the marked one
    // stays at 1, and the employer stays participating.
    EXPECT_EQ(estadoGravado(kPis2, kAdm, kCnpj + 1000), 0);
    EXPECT_EQ(estadoGravado(kPis3, kAdm, kCnpj + 1000), 1);
    EXPECT_EQ(empresaNo(kCnpj + 1000).Icone, IconeArvore::EmpresaParticipando);

    // withdrawing everyone's
    a.FecharTrabalhador(vinculoNo(kPis).Id);
    // Withdrawing everyone's closings resets the closed link, and the marked link at the second
    // employer keeps state 1.
    a.DesmarcarTodos({2, 3});
    EXPECT_EQ(estadoGravado(kPis), 0);
    EXPECT_EQ(a.ContarEmEstados({2, 3}), 0);
    EXPECT_EQ(estadoGravado(kPis3, kAdm, kCnpj + 1000), 1);

    // a processed guide, and the guide removed again
    const IdEntrada ana = vinculoNo(kPis3, kAdm, kCnpj + 1000).Id;
    // State 3 shows the processed-guide icon, state 2 can be set back, and 4 is rejected with
    // ENegocio.
    a.DefinirEstadoTrabalhador(ana, 3);
    EXPECT_EQ(a.Buscar(ana)->Icone, IconeArvore::GuiaProcessada);
    a.DefinirEstadoTrabalhador(ana, 2);
    EXPECT_EQ(estadoGravado(kPis3, kAdm, kCnpj + 1000), 2);
    EXPECT_THROW(a.DefinirEstadoTrabalhador(ana, 4), ENegocio);
}

} // namespace
