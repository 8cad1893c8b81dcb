// The worker frame driven as a user drives it: a new worker saved into the tree,
// a refused PIS that writes nothing, a change that keeps the link's movement
// state, and stored codes found again in the drop-downs.

#include "cadastro_ui_support.h"

#include "ui/campos_tela.h"
#include "ui/frm_funcionarios.h"
#include "ui/menu_relatorios.h"
#include "ui/frm_saldo_recisorio.h"
#include "registration/validacao_tela_trabalhador.h"
#include "ui/frm_dados_complementares.h"

#include "core/configuracao.h"

#include "registration/conta_saldo_trabalhador.h"

#include <QLabel>
#include <QTableWidget>

#include <QComboBox>
#include <QPushButton>

using namespace tolv;
using namespace tolv::test;

namespace {

// Drives the worker frame and its neighbours the way a user would, against a small database seeded
// with one responsible party, one employer, one worker and the link between them. Each test builds
// a TfrmFuncionarios, TfrmDadosComplementares or TfrmSaldoRecisorio over the shared tree and
// database. It selects the employer node or shows a link, calls ativar, then types into fields
// found by object name and clicks buttons. The outcome is read from three places: the message
// codes caught in caixas.codigos, row counts and values queried back from the tables, and the tree
// entries that the frame updates. SaldoRecisorioTest adds bank balance lines on top of the seed.
// ComplementoFrameTest pins the global payment and pro rata dates and puts the global
// configuration back afterwards.
class FrameTrabalhadorTest : public TelaTest {
protected:
    // The seed is inserted parent first (responsible party, employer, worker, then link), and
    // montar() runs last so the tree is built from these rows; tests that change rows afterwards
    // call montar() again to see the change in the tree.
    FrameTrabalhadorTest()
    {
        responsavel();
        empregador(1, kCnpj);
        trabalhador(kPis);
        vinculo(1, kCnpj, kPis);
        montar();
    }

    // Linear scan that returns the first link entry carrying this PIS, or nullptr when none, which
    // is how a deletion is detected; the pointer refers into the tree's own list, so tests look it
    // up again after a save or rebuild instead of keeping an old one.
    const TRecArvore *entrada(qint64 pis)
    {
        for (const TRecArvore &e : arvore->Entradas())
            if (e.EhVinculo() && e.Pis == pis)
                return &e;
        return nullptr;
    }

    // Finds the employer entry by its inscription kCnpj and returns SemEntrada when the tree has
    // none; selecting this node before NovoTrabalhador is what makes a new link's parent that
    // employer.
    IdEntrada empresa()
    {
        for (const TRecArvore &e : arvore->Entradas())
            if (e.EhEmpresa() && e.Inscricao == kCnpj)
                return e.Id;
        return SemEntrada;
    }

    // Chooses the entry by its stored code through SelecionarCodigo rather than by position, so
    // the tests do not depend on the order of the combo's items.
    static void escolher(QWidget &w, const char *nome, const QString &codigo)
    {
        SelecionarCodigo(campo<QComboBox>(w, nome), codigo);
    }
    // ASSERT_TRUE here only leaves this helper on failure, not the calling test; the field name is
    // streamed into the message so a rejected date says which field refused it.
    static void data(QWidget &w, const char *nome, const QString &texto)
    {
        ASSERT_TRUE(campo<TDataEdit>(w, nome)->DefinirTexto(texto)) << nome;
    }

    // A complete new worker of kPis2, typed into the frame.
    void preencher(TfrmFuncionarios &f, const QString &pis)
    {
        digitar(f, "edtPisPasep", pis);
        escolher(f, "cmbCategoria", QStringLiteral("01"));
        digitar(f, "edtNome", QStringLiteral("MARIA SOUZA"));
        // Sex is picked by position, index 1, while most other combos go through their codes.
        campo<QComboBox>(f, "cmbSexo")->setCurrentIndex(1);
        escolher(f, "cmbGrauIns", QStringLiteral("07"));
        escolher(f, "cmbCBO", QStringLiteral("004110"));
        digitar(f, "edtCTPS", QStringLiteral("1234567"));
        digitar(f, "edtSerie", QStringLiteral("00012"));
        data(f, "dtDataNasc", QStringLiteral("15/06/1985"));
        data(f, "dtAdmissao", QStringLiteral("04/01/2010"));
        data(f, "dtOpcao", QStringLiteral("04/01/2010"));
        data(f, "dtMovimentacao", QStringLiteral("05/03/2018"));
        escolher(f, "cmbMovimentacao", QStringLiteral("I1"));
        campo<QComboBox>(f, "cmbAviso")->setCurrentIndex(0);
        data(f, "dtAviso", QStringLiteral("01/02/2018"));
        digitar(f, "edtHTrab", QStringLiteral("44"));
        escolher(f, "cmbSaque", QStringLiteral("01"));
        campo<QComboBox>(f, "CmbIndPensao")->setCurrentIndex(0);
        // Money fields take plain values through setValue: 3000 here is read back elsewhere as
        // 300000 centavos, that is 3.000,00.
        campo<TValorEdit>(f, "edtAntResc")->setValue(3000);
        campo<TValorEdit>(f, "edtRescisao")->setValue(500);
        campo<TValorEdit>(f, "EdtSaldoRescInfoEmp")->setValue(10000);
    }
};

TEST_F(FrameTrabalhadorTest, ANewWorkerSavedWithAValidRecordAppearsInTheTreeWithItsLink)
{
    TfrmFuncionarios f(arvore.get(), nullptr, db.get());
    // The employer node must be selected before NovoTrabalhador, which otherwise has no parent for
    // the new link and would make the ASSERT fail.
    arvore->SelecionarNo(empresa());
    ASSERT_TRUE(f.NovoTrabalhador());
    ativar(f);
    // ModoCadastro is read through the class, not the frame, so the registration mode is one value
    // shared by all frames.
    EXPECT_EQ(TFramePadrao::ModoCadastro(), TFramePadrao::ModoNovo);
    preencher(f, QString::number(kPis2));
    clicar(f, "btnSalvar");

    // A successful insert shows two messages, in this order; the list comparison also checks that
    // no other box appeared.
    EXPECT_EQ(caixas.codigos, (QStringList{"400146", "400078"}));
    EXPECT_EQ(contar(QStringLiteral("SFGTBG04_VINCULO_EMPREGATICIO WHERE NU_PIS = %1").arg(kPis2)), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT NO_EMPREGADO FROM SFGTBG03_EMPREGADO WHERE NU_PIS = %1").arg(kPis2)),
              QStringLiteral("MARIA SOUZA"));
    const TRecArvore *no = entrada(kPis2);
    ASSERT_TRUE(no);
    EXPECT_EQ(no->Pai, empresa());
    EXPECT_EQ(no->Texto, QStringLiteral("MARIA SOUZA"));
    EXPECT_EQ(no->Categoria, 1);
    EXPECT_EQ(no->Admissao, Date::fromYmd(2010, 1, 4));
    // Saving returns the shared mode to view, so the frame is ready for the next Exibir or
    // NovoTrabalhador.
    EXPECT_EQ(TFramePadrao::ModoCadastro(), TFramePadrao::ModoVisualizacao);
}

TEST_F(FrameTrabalhadorTest, ABadPisIsRefusedWithTheFocusOnThePisAndNothingWritten)
{
    TfrmFuncionarios f(arvore.get(), nullptr, db.get());
    arvore->SelecionarNo(empresa());
    ASSERT_TRUE(f.NovoTrabalhador());
    ativar(f);
    // Every other field is valid, so the only refusal comes from this PIS, message 400109.
    preencher(f, QStringLiteral("12345678900"));
    // the error shows on the second page: the PIS is on the first
    campo<QTabWidget>(f, "pgcCadastro")->setCurrentIndex(1);
    clicar(f, "btnSalvar");

    EXPECT_EQ(caixas.codigos, QStringList{"400109"});
    // The refusal switches the tabs back to page 0 and puts the focus on edtPisPasep, even though
    // page 1 was showing when the user clicked.
    EXPECT_EQ(campo<QTabWidget>(f, "pgcCadastro")->currentIndex(), 0);
    ASSERT_TRUE(f.focusWidget());
    EXPECT_EQ(f.focusWidget()->objectName(), QStringLiteral("edtPisPasep"));
    // Both tables still hold only the seeded row: a refused save writes neither the worker nor the
    // link.
    EXPECT_EQ(contar(QStringLiteral("SFGTBG03_EMPREGADO")), 1);
    EXPECT_EQ(contar(QStringLiteral("SFGTBG04_VINCULO_EMPREGATICIO")), 1);
    EXPECT_EQ(TFramePadrao::ModoCadastro(), TFramePadrao::ModoNovo);
    // Cancelling ends the new-record mode, which is still on after the refusal.
    clicar(f, "btnCancelar");
}

// "Ocorrência Saldo" lists the shown link's balance occurrences, says 400419
// when it has none, and is off while the record is being edited.
TEST_F(FrameTrabalhadorTest, BalanceOccurrencesOfTheShownLink)
{
    int previas = 0;
    // The report preview hook is global; the old one is kept so it can be put back at the end, and
    // the replacement only counts calls instead of opening a window.
    const auto anterior = VisualizacaoRelatorio();
    VisualizacaoRelatorio() = [&](Relatorio &, QWidget *) { ++previas; };
    const TRecArvore *no = entrada(kPis);
    ASSERT_TRUE(no);
    TfrmFuncionarios f(arvore.get(), nullptr, db.get());
    ASSERT_TRUE(f.Exibir(no->Chave()));
    ativar(f);
    // With no bank account rows for the link the button answers 400419 and opens no preview.
    clicar(f, "btnOcorrenciaSaldo");
    EXPECT_EQ(caixas.codigos, QStringList{QStringLiteral("400419")});
    EXPECT_EQ(previas, 0);

    // the bank's name differs from the registered one: an occurrence
    exec(QStringLiteral("INSERT INTO SFGTBG10_CONTA_EMPREGADO_FGTS (NU_TIPO_INSO_EMPRA, NU_INSCRICAO, NU_PIS, "
                        "NU_CATEGORIA, DT_ADMISSAO_VINCULO, NO_EMPREGADO, NU_EMPREGADO_ORBEL, NU_SITUACAO_CONTA_EMPREGADO, "
                        "NU_SITUACAO_PIS, NU_SITUACAO_CONTA_EMPRESA) VALUES (1, %1, %2, 1, '2010-01-04', 'OUTRO NOME', 1, "
                        "0, 1, 0)")
             .arg(kCnpj)
             .arg(kPis));
    // The row just inserted carries a different name, so there is now one occurrence and the
    // preview opens exactly once.
    clicar(f, "btnOcorrenciaSaldo");
    EXPECT_EQ(previas, 1);

    clicar(f, "btnAlterar");
    // Alteration mode disables the button; Cancel then leaves that mode before the hook is
    // restored.
    EXPECT_FALSE(campo<QPushButton>(f, "btnOcorrenciaSaldo")->isEnabled());
    clicar(f, "btnCancelar");
    VisualizacaoRelatorio() = anterior;
}

TEST_F(FrameTrabalhadorTest, ChangingAMarkedLinksNameKeepsItMarked)
{
    // Every link is marked with movement state 1, and the tree is rebuilt so its entry shows that
    // state before the frame opens it.
    exec(QStringLiteral("UPDATE SFGTBG04_VINCULO_EMPREGATICIO SET IC_ESTADO_MOVIMENTO = 1"));
    montar();
    const TRecArvore *no = entrada(kPis);
    ASSERT_TRUE(no);
    ASSERT_EQ(no->Estado, 1);
    TfrmFuncionarios f(arvore.get(), nullptr, db.get());
    ASSERT_TRUE(f.Exibir(no->Chave()));
    ativar(f);
    clicar(f, "btnAlterar");
    digitar(f, "edtNome", QStringLiteral("JOAO DA SILVA SANTOS"));
    clicar(f, "btnSalvar");

    // An update shows 400147 then 400001, unlike the 400146/400078 pair of an insert.
    EXPECT_EQ(caixas.codigos, (QStringList{"400147", "400001"}));
    // Saving the new name keeps IC_ESTADO_MOVIMENTO at 1 in the table and in the rebuilt tree
    // entry instead of resetting it.
    EXPECT_EQ(valor(QStringLiteral("SELECT IC_ESTADO_MOVIMENTO FROM SFGTBG04_VINCULO_EMPREGATICIO")), QStringLiteral("1"));
    EXPECT_EQ(valor(QStringLiteral("SELECT NO_EMPREGADO FROM SFGTBG03_EMPREGADO")), QStringLiteral("JOAO DA SILVA SANTOS"));
    no = entrada(kPis);
    ASSERT_TRUE(no);
    EXPECT_EQ(no->Estado, 1);
    EXPECT_EQ(no->Texto, QStringLiteral("JOAO DA SILVA SANTOS"));
}

TEST_F(FrameTrabalhadorTest, ARegisteredPisBringsItsWorkerAndAskOnlyOverTypedData)
{
    TfrmFuncionarios f(arvore.get(), nullptr, db.get());
    arvore->SelecionarNo(empresa());
    ASSERT_TRUE(f.NovoTrabalhador());
    ativar(f);
    // nothing typed yet: the registered data fill the screen without a question
    digitar(f, "edtPisPasep", QString::number(kPis));
    // Moving the focus out of the PIS field with a tab reason is what triggers the lookup of the
    // registered worker; typing alone does not.
    campo(f, "edtNome")->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(caixas.codigos.isEmpty());
    EXPECT_EQ(campo(f, "edtNome")->text(), QStringLiteral("JOAO DA SILVA"));
    EXPECT_EQ(campo(f, "edtCTPS")->text(), QStringLiteral("1234567"));
    EXPECT_EQ(campo<TDataEdit>(f, "dtDataNasc")->Texto(), QStringLiteral("15/06/1985"));
    // The screen is filled from the seeded worker: name, work card, birth date and schooling code
    // 07, with no message shown.
    EXPECT_EQ(CodigoEscolhido(campo<QComboBox>(f, "cmbGrauIns")), QStringLiteral("07"));
    clicar(f, "btnCancelar");

    // a name typed first: the question, and No keeps what was typed
    arvore->SelecionarNo(empresa());
    // The same frame is reused: after Cancel a new record is started again under the reselected
    // employer.
    ASSERT_TRUE(f.NovoTrabalhador());
    // The answer is preset so the question box returns No without user interaction.
    caixas.respostas[QStringLiteral("400453")] = QStringLiteral("&Não");
    digitar(f, "edtNome", QStringLiteral("OUTRO NOME"));
    digitar(f, "edtPisPasep", QString::number(kPis));
    // Because a name was typed before the PIS, leaving the PIS field asks 400453 first; answering
    // No keeps the typed name and leaves the other fields, such as the work card, empty.
    campo(f, "edtCPF")->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(caixas.codigos, QStringList{"400453"});
    EXPECT_EQ(campo(f, "edtNome")->text(), QStringLiteral("OUTRO NOME"));
    EXPECT_TRUE(campo(f, "edtCTPS")->text().isEmpty());
    clicar(f, "btnCancelar");
}

TEST_F(FrameTrabalhadorTest, CategoryAndAdmissionDriveTheOccupationWorkCardNoticeAndOptionDate)
{
    TfrmFuncionarios f(arvore.get(), nullptr, db.get());
    arvore->SelecionarNo(empresa());
    ASSERT_TRUE(f.NovoTrabalhador());
    ativar(f);
    auto *cbo = campo<QComboBox>(f, "cmbCBO");
    // A movement is chosen before the category so that the later category change can be seen
    // clearing it.
    escolher(f, "cmbMovimentacao", QStringLiteral("I4"));
    // Category 06 forces the occupation to kCboDomestico and locks the combo; going back to 01
    // empties and unlocks it and also clears the movement code.
    escolher(f, "cmbCategoria", QStringLiteral("06"));
    EXPECT_EQ(CodigoEscolhido(cbo), kCboDomestico);
    EXPECT_FALSE(cbo->isEnabled());
    escolher(f, "cmbCategoria", QStringLiteral("01"));
    EXPECT_TRUE(CodigoEscolhido(cbo).isEmpty());
    EXPECT_TRUE(cbo->isEnabled());
    EXPECT_TRUE(CodigoEscolhido(campo<QComboBox>(f, "cmbMovimentacao")).isEmpty());

    digitar(f, "edtCTPS", QStringLiteral("1234567"));
    // Category 05 empties and disables the work card even though 1234567 was typed, and forces the
    // notice combo to index 2 and locks it.
    escolher(f, "cmbCategoria", QStringLiteral("05"));
    EXPECT_FALSE(campo(f, "edtCTPS")->isEnabled());
    EXPECT_TRUE(campo(f, "edtCTPS")->text().isEmpty());
    EXPECT_EQ(campo<QComboBox>(f, "cmbAviso")->currentIndex(), 2);
    EXPECT_FALSE(campo<QComboBox>(f, "cmbAviso")->isEnabled());

    // category 1 admitted on the constitution's day: the option date follows and locks
    escolher(f, "cmbCategoria", QStringLiteral("01"));
    auto *admissao = campo<TDataEdit>(f, "dtAdmissao");
    // Pairs of admission date and whether the option date should lock: 05/10/1988 locks it and
    // copies the admission date into it, one day earlier, 04/10/1988, leaves it editable.
    for (const auto &[texto, travada] : {std::pair{"05/10/1988", true}, std::pair{"04/10/1988", false}}) {
        SCOPED_TRACE(texto);
        // The field gets focus first and editingFinished is emitted by hand, because setting the
        // text alone does not signal that editing ended.
        admissao->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(admissao->DefinirTexto(QLatin1String(texto)));
        emit admissao->editingFinished();
        EXPECT_EQ(campo<TDataEdit>(f, "dtOpcao")->isEnabled(), !travada);
        // The copied text is checked only for the locking case; the unlocked date keeps whatever
        // it had.
        if (travada)
            EXPECT_EQ(campo<TDataEdit>(f, "dtOpcao")->Texto(), QLatin1String(texto));
    }
    clicar(f, "btnCancelar");
}

TEST_F(FrameTrabalhadorTest, DeletingAsksByStateAndTakesTheLinkOutOfTheTree)
{
    // Each case pairs a movement state with the question it should raise, the preset answer, and
    // how many links should remain afterwards.
    struct Caso {
        int estado;
        const char *pergunta;
        const char *resposta;
        int vinculos;
    };
    const Caso casos[] = {
        {2, "400445", "&Não", 1},
        {0, "400036", "&Sim", 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.pergunta);
        // Each case sets the state on the link, rebuilds the tree and opens a fresh frame, so the
        // first case's No does not leak into the second.
        exec(QStringLiteral("UPDATE SFGTBG04_VINCULO_EMPREGATICIO SET IC_ESTADO_MOVIMENTO = %1").arg(c.estado));
        montar();
        // Codes are cleared per case so that value(0) is that case's question.
        caixas.codigos.clear();
        caixas.respostas[QString::fromLatin1(c.pergunta)] = QString::fromUtf8(c.resposta);
        TfrmFuncionarios f(arvore.get(), nullptr, db.get());
        ASSERT_TRUE(f.Exibir(entrada(kPis)->Chave()));
        ativar(f);
        clicar(f, "btnExcluir");
        // State 2 asks 400445 and No leaves the link; state 0 asks 400036 and Yes deletes it.
        EXPECT_EQ(caixas.codigos.value(0), QString::fromLatin1(c.pergunta));
        EXPECT_EQ(contar(QStringLiteral("SFGTBG04_VINCULO_EMPREGATICIO")), c.vinculos);
        EXPECT_EQ(entrada(kPis) != nullptr, c.vinculos == 1);
    }
    // After the loop only the second case's codes remain: the question, then the deletion notice
    // 400068.
    EXPECT_EQ(caixas.codigos, (QStringList{"400036", "400068"}));
    // Deleting the only link also removes the worker row and its rescission information.
    EXPECT_EQ(contar(QStringLiteral("SFGTBG03_EMPREGADO")), 0);
    EXPECT_EQ(contar(QStringLiteral("SFGTBG06_INFORMACAO_RESCISAO")), 0);
}

TEST_F(FrameTrabalhadorTest, StoredCodesSelectTheirEntriesAndSaveAgainUnchanged)
{
    const TRecArvore *no = entrada(kPis);
    ASSERT_TRUE(no);
    TfrmFuncionarios f(arvore.get(), nullptr, db.get());
    ASSERT_TRUE(f.Exibir(no->Chave()));
    struct Caso {
        const char *combo;
        const char *codigo;
    };
    const Caso casos[] = {
        {"cmbCategoria", "01"}, {"cmbGrauIns", "07"}, {"cmbCBO", "004110"}, {"cmbMovimentacao", "I1"},
        {"cmbSaque", "01"},     {"cmbSexo", "1"},     {"cmbAviso", "1"},    {"CmbIndPensao", "N"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.combo);
        // Each stored code must come back selected in its combo, so saving again writes the same
        // codes.
        EXPECT_EQ(CodigoEscolhido(campo<QComboBox>(f, c.combo)), QString::fromUtf8(c.codigo));
    }
    EXPECT_EQ(campo<TDataEdit>(f, "dtAdmissao")->Texto(), QStringLiteral("04/01/2010"));
    // The stored amounts come back exact: 300000 centavos is 3.000,00 and 1000000 centavos is
    // 10.000,00.
    EXPECT_EQ(campo<TValorEdit>(f, "edtAntResc")->Valor(), Money::fromCentavos(300000));
    EXPECT_EQ(campo<TValorEdit>(f, "EdtSaldoRescInfoEmp")->Valor(), Money::fromCentavos(1000000));
    ativar(f);
    clicar(f, "btnAlterar");
    // Saving without any change still takes the update path and shows the same 400147/400001 pair
    // as a renamed worker.
    clicar(f, "btnSalvar");
    EXPECT_EQ(caixas.codigos, (QStringList{"400147", "400001"}));
}

} // namespace

namespace {

// Adds four bank balance lines for the seeded link on top of the worker fixture; the tests read
// which ones are matched from NU_SITUACAO_PIS.
class SaldoRecisorioTest : public FrameTrabalhadorTest {
protected:
    // Two matched lines (100,00 and 50,00) and two unmatched (30,00 and 7,00).
    void linhas()
    {
        int conta = 1;
        // Each pair is the value written to NU_SITUACAO_PIS and the balance text; conta++ gives
        // the rows NU_EMPREGADO_ORBEL 1 to 4. Situation 1 rows (100,00 and 50,00) show as SIM,
        // situation 2 rows (30,00 and 7,00) as NÃO, in insertion order.
        for (const auto &[pis, valor] : {std::pair{1, "100.00"}, {2, "30.00"}, {1, "50.00"}, {2, "7.00"}})
            exec(QStringLiteral("INSERT INTO SFGTBG10_CONTA_EMPREGADO_FGTS (NU_TIPO_INSO_EMPRA, NU_INSCRICAO, NU_PIS, "
                                "NU_CATEGORIA, DT_ADMISSAO_VINCULO, NU_EMPREGADO_ORBEL, NU_SITUACAO_CONTA_EMPREGADO, "
                                "NU_SITUACAO_PIS, VR_SALDO_RESCISORIO) VALUES (1, %1, %2, 1, '2010-01-04', %3, 0, %4, %5)")
                     .arg(kCnpj)
                     .arg(kPis)
                     .arg(conta++)
                     .arg(pis)
                     .arg(QLatin1String(valor)));
    }
};

TEST_F(SaldoRecisorioTest, TheChosenAmountIsTheMatchedLinesPlusTheSelectedUnmatchedOnes)
{
    struct Caso {
        const char *nome;
        QList<int> selecionadas;
        QStringList codigos;
        qint64 centavos;
        bool aceita;
    };
    // Worked totals: the matched lines always count, 100,00 + 50,00 = 150,00. Selecting rows 1 and
    // 3 adds 30,00 + 7,00 to give 187,00, row 3 alone gives 157,00. No selection is refused with
    // 400290, and any selection containing a matched row is refused with 400287, leaving 0.
    const Caso casos[] = {
        {"nothing selected", {}, {"400290"}, 0, false},
        {"a matched line selected", {0, 1}, {"400287"}, 0, false},
        {"unmatched lines", {1, 3}, {}, 18700, true},
        {"one unmatched line", {3}, {}, 15700, true},
    };
    linhas();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        caixas.codigos.clear();
        // A new account reader and dialog are built per case, so no selection carries over between
        // cases.
        TContaSaldoTrabalhador contas(db.get());
        const SaldosBanco s = ListarSaldosBanco(contas, {1, kCnpj, kPis, 1, Date::fromYmd(2010, 1, 4)});
        EXPECT_EQ(s.SomaBatidos, Money::fromCentavos(15000));
        TfrmSaldoRecisorio janela;
        ASSERT_TRUE(janela.Preparar(contas));
        auto *grade = campo<QTableWidget>(janela, "sgSaldo");
        ASSERT_EQ(grade->rowCount(), 4);
        EXPECT_EQ(grade->item(0, 0)->text(), QStringLiteral("SIM"));
        EXPECT_EQ(grade->item(1, 0)->text(), QStringLiteral("NÃO"));
        EXPECT_EQ(grade->item(1, 1)->text(), QStringLiteral("00000000002"));
        EXPECT_EQ(grade->item(0, 2)->text(), QStringLiteral("100,00"));
        // The dialog is shown before rows are selected, and whole rows are selected as a user
        // clicking the grid would.
        janela.show();
        for (int linha : c.selecionadas)
            grade->selectionModel()->select(grade->model()->index(linha, 0),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
        clicar(janela, "btnSelecionar");
        EXPECT_EQ(caixas.codigos, c.codigos);
        EXPECT_EQ(janela.Valor(), Money::fromCentavos(c.centavos));
        EXPECT_EQ(janela.result() == QDialog::Accepted, c.aceita);
    }
}

TEST_F(SaldoRecisorioTest, TheButtonWithoutALineToChooseSaysSoAndTheChoiceReplacesTheBankBalance)
{
    // With the balance origin set to 'C' the button is expected to be enabled once the record is
    // in alteration mode.
    exec(QStringLiteral("UPDATE SFGTBG06_INFORMACAO_RESCISAO SET IC_ORIGEM_SALDO_RESCISORIO = 'C'"));
    const TRecArvore *no = entrada(kPis);
    ASSERT_TRUE(no);
    const ChaveVinculo chave = no->Chave();
    TfrmFuncionarios f(arvore.get(), nullptr, db.get());
    ASSERT_TRUE(f.Exibir(chave));
    ativar(f);
    clicar(f, "btnAlterar");
    ASSERT_TRUE(campo<QPushButton>(f, "btnFinsResc")->isEnabled());
    clicar(f, "btnFinsResc");
    // With no bank lines yet, the button answers 400408 and changes nothing.
    EXPECT_EQ(caixas.codigos, QStringList{"400408"});

    linhas();
    caixas.codigos.clear();
    Money vista;
    // The hook replaces the modal selection: it records the matched sum the frame passes in,
    // checks that the dialog can be prepared from the same accounts, and returns 187,00 as if the
    // user had chosen it.
    f.DefinirSelecaoSaldo([&vista](TContaSaldoTrabalhador &contas, Money batidos) -> std::optional<Money> {
        vista = batidos;
        TfrmSaldoRecisorio janela;
        EXPECT_TRUE(janela.Preparar(contas));
        return Money::fromCentavos(18700);
    });
    clicar(f, "btnFinsResc");
    EXPECT_TRUE(caixas.codigos.isEmpty());
    // The frame passes 150,00, the sum of the two matched lines, and the returned 187,00 replaces
    // the balance field without any message.
    EXPECT_EQ(vista, Money::fromCentavos(15000));
    EXPECT_EQ(campo<TValorEdit>(f, "EdtSaldoResc")->Valor(), Money::fromCentavos(18700));
    clicar(f, "btnCancelar");
}

} // namespace

namespace {

class ComplementoFrameTest : public FrameTrabalhadorTest {
protected:
    // Copied before the constructor body changes the global dates; the destructor assigns it back
    // so later tests see the original configuration.
    Configuracao antes = ConfiguracaoGlobal();

    ComplementoFrameTest()
    {
        ConfiguracaoGlobal().DataPagamento = Date::fromYmd(2018, 3, 20);
        // 01/01/1960 is read by the tests as an edital date for which no interest is due.
        ConfiguracaoGlobal().DataEditalProRata = Date::fromYmd(1960, 1, 1);  // no interest due
    }
    ~ComplementoFrameTest() override { ConfiguracaoGlobal() = antes; }

    // The dialog answered with a competence and a remuneration, as a user would.
    static std::function<int(TfrmAdicionarCompetencia &)> responder(const char *mes, const char *ano, double valor,
                                                                    QStringList *anos = nullptr)
    {
        return [=](TfrmAdicionarCompetencia &d) {
            auto *cmbAno = d.findChild<QComboBox *>(QStringLiteral("cmbAno"));
            if (anos)
                for (int i = 0; i < cmbAno->count(); ++i)
                    *anos << cmbAno->itemText(i);
            d.findChild<QComboBox *>(QStringLiteral("cmbMes"))->setCurrentText(QLatin1String(mes));
            cmbAno->setCurrentText(QLatin1String(ano));
            d.findChild<TValorEdit *>(QStringLiteral("edtRemuneracao"))->setValue(valor);
            d.findChild<QPushButton *>(QStringLiteral("btnSalvar"))->click();
            if (d.result() != QDialog::Accepted)
                d.findChild<QPushButton *>(QStringLiteral("btnCancelar"))->click();
            return d.result();
        };
    }

    // Read back as text through valor(), so a null total comes out as "<null>".
    QString total() { return valor(QStringLiteral("SELECT VR_DEPOSITO_CMPLO_SALDO FROM SFGTBG06_INFORMACAO_RESCISAO")); }
};

TEST_F(ComplementoFrameTest, ACompetenceIsAddedWithItsTotalAndARepeatedOneIsRefusedWithTheTabsPrefix)
{
    const TRecArvore *no = entrada(kPis);
    ASSERT_TRUE(no);
    TfrmDadosComplementares f(arvore.get(), nullptr, db.get());
    // The clock is fixed at 01/05/2031, which is why the year list ends at 2031; it starts at
    // 1967, so it has 2031 - 1967 + 1 = 65 entries.
    f.DefinirRelogio([] { return QDate(2031, 5, 1); });
    f.Exibir(*no, true);
    ativar(f);
    // an available link: no simulation, the closing note instead of the closed totals
    EXPECT_FALSE(campo<QPushButton>(f, "btnSimulacao")->isEnabled());
    EXPECT_TRUE(campo<QLabel>(f, "lblInfComplemento")->isVisible());
    EXPECT_FALSE(campo<QLineEdit>(f, "edtTotalDepositoVESK")->isVisible());
    auto *abas = campo<QTabWidget>(f, "pgcComplemento");
    // The add button is used with the second tab showing.
    abas->setCurrentIndex(1);
    QStringList anos;
    f.DefinirExecucaoDialogo(responder("05", "2017", 1000, &anos));
    clicar(f, "btnAdicionar");
    ASSERT_FALSE(anos.isEmpty());
    EXPECT_EQ(anos.first(), QStringLiteral("1967"));
    EXPECT_EQ(anos.last(), QStringLiteral("2031"));
    EXPECT_EQ(anos.size(), 2031 - 1967 + 1);
    EXPECT_EQ(caixas.codigos, QStringList{"440078"});
    EXPECT_EQ(contar(QStringLiteral("SFGTBG07_COMPLEMENTO_SALDO WHERE NU_COMPLEMENTO = 2")), 1);
    // A remuneration of 1.000,00 gives 80,00, stored as the total, shown in the row and in the
    // not-processed total. The rescission balance becomes 10.000,00 + 80,00 = 10.080,00.
    EXPECT_EQ(total(), QStringLiteral("80"));
    auto *grade = campo<QTableWidget>(f, "grdNProcessada");
    ASSERT_EQ(grade->rowCount(), 1);
    EXPECT_EQ(grade->item(0, 0)->text(), QStringLiteral("05/2017"));
    EXPECT_EQ(grade->item(0, 1)->text(), QStringLiteral("1.000,00"));
    EXPECT_EQ(grade->item(0, 2)->text(), QStringLiteral("80,00"));
    EXPECT_EQ(campo(f, "EdtTotNProcessada")->text(), QStringLiteral("80,00"));
    EXPECT_EQ(campo(f, "edtTotSaldoResc")->text(), QStringLiteral("10.080,00"));
    EXPECT_TRUE(campo<QPushButton>(f, "btnExcluir")->isEnabled());

    caixas.codigos.clear();
    // The same competence 05/2017 with another amount is refused with 440292, and the single
    // stored complement stays.
    f.DefinirExecucaoDialogo(responder("05", "2017", 2000));
    clicar(f, "btnAdicionar");
    EXPECT_EQ(caixas.codigos, QStringList{"440292"});
    EXPECT_EQ(contar(QStringLiteral("SFGTBG07_COMPLEMENTO_SALDO")), 1);

    // removing it: the question, the notice, and the total back to nothing
    caixas.codigos.clear();
    caixas.respostas[QStringLiteral("440036")] = QStringLiteral("&Sim");
    // A row must be current before Exclude, which asks 440036, confirms with 440068 and then
    // disables the button because the grid is empty.
    grade->setCurrentCell(0, 0);
    clicar(f, "btnExcluir");
    EXPECT_EQ(caixas.codigos, (QStringList{"440036", "440068"}));
    EXPECT_EQ(contar(QStringLiteral("SFGTBG07_COMPLEMENTO_SALDO")), 0);
    EXPECT_FALSE(campo<QPushButton>(f, "btnExcluir")->isEnabled());
}

TEST_F(ComplementoFrameTest, AddingNeedsAnOpenMovementAndAFailedTotalKeepsNothing)
{
    const TRecArvore *no = entrada(kPis);
    ASSERT_TRUE(no);
    TfrmDadosComplementares f(arvore.get(), nullptr, db.get());
    f.Exibir(*no, true);
    ativar(f);
    int dialogos = 0;
    // Wraps the scripted answer to count how many times the competence dialog actually opens.
    f.DefinirExecucaoDialogo([&](TfrmAdicionarCompetencia &d) {
        ++dialogos;
        return responder("05", "2017", 1000)(d);
    });
    // With no payment date there is no open movement: 430062 is shown and the dialog never opens.
    ConfiguracaoGlobal().DataPagamento = DataNula;
    clicar(f, "btnAdicionar");
    EXPECT_EQ(caixas.codigos, QStringList{"430062"});
    EXPECT_EQ(dialogos, 0);

    ConfiguracaoGlobal().DataPagamento = Date::fromYmd(2018, 3, 20);
    caixas.codigos.clear();
    // The trigger makes every update of the rescission information fail, so saving the new total
    // fails after the dialog was answered.
    exec(QStringLiteral("CREATE EXCEPTION E_TOTAL_RECUSADO 'total recusado'"));
    exec(QStringLiteral("CREATE TRIGGER T_TOTAL_RECUSADO FOR SFGTBG06_INFORMACAO_RESCISAO BEFORE UPDATE AS "
                        "BEGIN EXCEPTION E_TOTAL_RECUSADO; END"));
    clicar(f, "btnAdicionar");
    EXPECT_EQ(dialogos, 1);
    // The failed total is reported as 430144 and the complement insert is not kept either, so no
    // row remains in the table or the grid.
    EXPECT_EQ(caixas.codigos, QStringList{"430144"});
    EXPECT_EQ(contar(QStringLiteral("SFGTBG07_COMPLEMENTO_SALDO")), 0);
    EXPECT_TRUE(campo<QTableWidget>(f, "grdNRecolhida")->item(0, 0) == nullptr);
}

TEST_F(ComplementoFrameTest, AnAgreementDateOnALinkWithComplementsAsksAndYesDeletesThemAndReTotals)
{
    // IncluirComplemento returns an empty string on success; the complement of 1.000,00 gives the
    // total of 80 checked just below.
    ASSERT_EQ(IncluirComplemento(db.get(), NovoComplemento{{1, kCnpj, kPis, 1, Date::fromYmd(2010, 1, 4)}, 1,
                                                           QStringLiteral("05"), QStringLiteral("2017"),
                                                           Money::fromCentavos(100000), Date::fromYmd(1960, 1, 1)}),
              QString());
    // Origin 'N' and the cleared balance fields set up the link for the agreement-date question on
    // save.
    exec(QStringLiteral("UPDATE SFGTBG06_INFORMACAO_RESCISAO SET IC_ORIGEM_SALDO_RESCISORIO = 'N', "
                        "VR_SALDO_RESCISORIO = NULL, VR_REMUNERACAO_ANTERIOR_RSCSO = NULL, VR_REMUNERACAO_RESCISAO = NULL"));
    ASSERT_EQ(total(), QStringLiteral("80"));
    const TRecArvore *no = entrada(kPis);
    ASSERT_TRUE(no);
    TfrmFuncionarios f(arvore.get(), nullptr, db.get());
    ASSERT_TRUE(f.Exibir(no->Chave()));
    ativar(f);

    // No comes first so the complement is still there for the Yes round.
    for (const char *resposta : {"&Não", "&Sim"}) {
        SCOPED_TRACE(resposta);
        caixas.codigos.clear();
        caixas.respostas[QStringLiteral("400371")] = QString::fromUtf8(resposta);
        clicar(f, "btnAlterar");
        data(f, "dtDissidio", QStringLiteral("06/03/2018"));
        campo<TValorEdit>(f, "edtVrDissidio")->setValue(100);
        clicar(f, "btnSalvar");
        // No keeps the complement and leaves the frame in alteration mode; Cancel and a new Exibir
        // reset it for the Yes round.
        if (QLatin1String(resposta) == QLatin1String("&Não")) {
            EXPECT_EQ(caixas.codigos, QStringList{"400371"});
            EXPECT_EQ(contar(QStringLiteral("SFGTBG07_COMPLEMENTO_SALDO")), 1);
            EXPECT_EQ(TFramePadrao::ModoCadastro(), TFramePadrao::ModoAlteracao);
            clicar(f, "btnCancelar");
            ASSERT_TRUE(f.Exibir(no->Chave()));
        } else {
            // Yes deletes the complement, clears the total to null and still stores the agreement
            // value of 100.
            EXPECT_EQ(caixas.codigos, (QStringList{"400371", "400001"}));
            EXPECT_EQ(contar(QStringLiteral("SFGTBG07_COMPLEMENTO_SALDO")), 0);
            EXPECT_EQ(total(), QStringLiteral("<null>"));
            EXPECT_EQ(valor(QStringLiteral("SELECT VR_DISSIDIO FROM SFGTBG06_INFORMACAO_RESCISAO")), QStringLiteral("100"));
        }
    }
}

} // namespace
