// capturar_telas DIRETORIO: saves pictures of the first-run window and of the
// main window over an imported payroll file, on a real display (run it under
// xvfb-run), so that their look can be reviewed. Exit status 0 when every
// picture was written.

#include "principal_ui_support.h"

#include "core/configuracao.h"
#include "ui/aplicacao_tolv.h"
#include "ui/frm_entrada.h"
#include "ui/frm_principal.h"
#include "ui/frm_preview.h"
#include "guides/codigo_barras.h"
#include "guides/guia_empresa.h"
#include "registration/endereco.h"
#include "report/rel_guia_totalizadora.h"
#include "report/saida.h"
#include "ui/frm_simula_movimento.h"
#include "ui/modelo_arvore.h"

#include <QDir>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <cstdio>

using namespace tolv;
using namespace tolv::test;

namespace {

// Shows, raises and activates the window, then waits until it is exposed and 150 ms more so
// pending layout and paint events land before the grab. If the window is never exposed it returns
// false without printing anything; otherwise it prints one "gravado" or "FALHOU" line with the
// path.
bool Salvar(QWidget &w, const QString &arquivo)
{
    w.show();
    w.raise();
    w.activateWindow();
    if (!QTest::qWaitForWindowExposed(&w))
        return false;
    QTest::qWait(150);
    const bool ok = w.grab().save(arquivo);
    std::printf("%s %s\n", ok ? "gravado" : "FALHOU", qPrintable(arquivo));
    return ok;
}

// Every picture of the tree, at 16 and 32 pixels, with its meaning.
bool SalvarIcones(const QString &arquivo)
{
    // Each entry pairs an icon with the caption drawn beside it; the image height follows the
    // number of entries.
    const std::pair<IconeArvore, const char *> icones[] = {
        {IconeArvore::Raiz, "responsável"},
        {IconeArvore::EmpresaDisponivel, "empregador disponível"},
        {IconeArvore::EmpresaParticipando, "empregador participando"},
        {IconeArvore::EmpresaFechada, "empregador fechado"},
        {IconeArvore::Disponivel, "trabalhador disponível"},
        {IconeArvore::Participando, "trabalhador participando"},
        {IconeArvore::Fechado, "trabalhador fechado"},
        {IconeArvore::GuiaProcessada, "guia processada"},
        {IconeArvore::AlteracaoPendente, "alteração pendente"},
    };
    // Each row is 40 pixels tall, plus 8 pixels of margin: nine entries give a 360×368 image. In
    // each row the 16-pixel icon sits 8 pixels down so it is centred on the 32-pixel one, and the
    // caption's baseline is at y+22.
    QImage imagem(360, 40 * int(std::size(icones)) + 8, QImage::Format_ARGB32);
    imagem.fill(Qt::white);
    QPainter g(&imagem);
    int y = 4;
    for (const auto &[icone, nome] : icones) {
        const QIcon i = ImagemIconeArvore(icone);
        g.drawPixmap(8, y + 8, i.pixmap(16, 16));
        g.drawPixmap(36, y, i.pixmap(32, 32));
        g.drawText(80, y + 22, QString::fromUtf8(nome));
        y += 40;
    }
    // The painter is ended before saving so the image is no longer being painted on.
    g.end();
    const bool ok = imagem.save(arquivo);
    std::printf("%s %s\n", ok ? "gravado" : "FALHOU", qPrintable(arquivo));
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    // the pictures show the usual panes, whatever the user of this machine dragged
    QTemporaryDir preferencias;
    // Runs before the application object and any QSettings exist, so user-scope INI preferences
    // are read from and written to an empty temporary directory, which is removed when main
    // returns.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, preferencias.path());
    AplicacaoTolv app(argc, argv);
    // The application object is built before the argument check, and a missing directory ends with
    // status 2.
    if (argc < 2) {
        std::fprintf(stderr, "uso: capturar_telas DIRETORIO\n");
        return 2;
    }
    // A relative directory is resolved against the current directory, and mkpath creates it
    // together with any missing parents.
    const QString saida = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    QDir().mkpath(saida);
    const auto arquivo = [&saida](const char *nome) { return saida + QLatin1Char('/') + QLatin1String(nome); };

    TempProgramDir home;
    auto db = OpenFullDatabase(home.path(QStringLiteral("VESK/BD/TOLV.FDB")));
    folha::PrepararReferencias(*db);
    GuiPresenter gui;
    PresenterScope escopo(&gui);
    TUtilitarios::Instancia().DefinirBanco(db.get());
    Atendente caixas;

    // Each step is written as `Salvar(...) && ok`, so the capture still runs after an earlier
    // failure; with `ok && ...` the short-circuit would skip every later picture.
    bool ok = SalvarIcones(arquivo("icones_arvore.png"));
    {
        // Kept in its own block so the first-run window is destroyed before the main window is
        // built.
        TfrmEntrada entrada(nullptr, db.get());
        ok = Salvar(entrada, arquivo("primeira_execucao.png")) && ok;
        entrada.findChild<QRadioButton *>(QStringLiteral("rbCadastrar"))->setChecked(true);
        entrada.findChild<QPushButton *>(QStringLiteral("btnAvancar"))->click();
        ok = Salvar(entrada, arquivo("primeira_execucao_cadastro.png")) && ok;
    }

    QDir().mkpath(home.path(QStringLiteral("entrada")));
    const QString folhaPath = folha::Gravar(home.path(QStringLiteral("entrada")), 6);
    // A movement of every kind of node: a closed link, one whose guide came back,
    // and a name the bank holds differently.
    TfrmPrincipal principal(nullptr, db.get());
    // Without an imported file there is nothing to picture, so the program stops with status 1 and
    // the first-run pictures already saved stay on disk.
    if (!principal.ImportarFolha(folhaPath)) {
        std::fprintf(stderr, "a importação falhou\n");
        return 1;
    }
    db->Executar(QStringLiteral("UPDATE SFGTBG04_VINCULO_EMPREGATICIO SET IC_ESTADO_MOVIMENTO = 2 WHERE NU_PIS = 17012345673"));
    db->Executar(QStringLiteral("UPDATE SFGTBG04_VINCULO_EMPREGATICIO SET IC_ESTADO_MOVIMENTO = 3 WHERE NU_PIS = 20012345673"));
    db->Executar(QStringLiteral(
        "INSERT INTO SFGTBG10_CONTA_EMPREGADO_FGTS (NU_TIPO_INSO_EMPRA, NU_INSCRICAO, NU_PIS, NU_CATEGORIA, "
        "DT_ADMISSAO_VINCULO, NO_EMPREGADO, NU_EMPREGADO_ORBEL, NU_SITUACAO_CONTA_EMPREGADO, NU_SITUACAO_CONTA_EMPRESA) "
        "SELECT NU_TIPO_INSO_EMPRA, NU_INSCRICAO, NU_PIS, NU_CATEGORIA, DT_ADMISSAO_VINCULO, 'JOAO DA SILVA SANTOS', 1, 0, 0 "
        "FROM SFGTBG04_VINCULO_EMPREGATICIO WHERE NU_PIS = 12034567899"));
    db->Executar(QStringLiteral(
        "INSERT INTO SFGTBG05_ALTERACAO_CADASTRAL (NU_TIPO_INSO_EMPRA, NU_INSCRICAO, NU_PIS, NU_CATEGORIA, "
        "DT_ADMISSAO_VINCULO, NU_TIPO_ALTERACAO, IC_CONFIRMACAO, NU_EMPREGADO_ORBEL_ALT_CDSTL) SELECT NU_TIPO_INSO_EMPRA, "
        "NU_INSCRICAO, NU_PIS, NU_CATEGORIA, DT_ADMISSAO_VINCULO, 406, 'N', 1 FROM SFGTBG04_VINCULO_EMPREGATICIO "
        "WHERE NU_PIS = 12034567899"));
    // The rows were changed directly in the database, so the tree is reloaded before the picture.
    // Expanding it shows every node.
    principal.RecarregarArvore();
    principal.Visualizacao()->expandAll();

    TArvore &arvore = principal.Arvore();
    // When the employer is not found, the picture is taken with whatever entry is already
    // selected.
    if (arvore.LocalizarEmpresa(1, 11222333000181))
        principal.SelecionarEntrada(arvore.Atual(), true);
    ok = Salvar(principal, arquivo("principal_cadastro.png")) && ok;

    // The worker frame's two pages and, in the movement view, its balance complements.
    for (const TRecArvore &e : arvore.Entradas())
        if (e.EhVinculo() && e.Estado == 0) {
            // Only the first link whose Estado is 0 is used. If there is none, these three
            // pictures are not taken and ok is unchanged.
            principal.SelecionarEntrada(e.Id);
            auto *paginas = principal.findChild<QWidget *>(QStringLiteral("frmFuncionarios"))
                                ->findChild<QTabWidget *>(QStringLiteral("pgcCadastro"));
            paginas->setCurrentIndex(0);
            ok = Salvar(principal, arquivo("trabalhador_dados_cadastrais.png")) && ok;
            paginas->setCurrentIndex(1);
            ok = Salvar(principal, arquivo("trabalhador_dados_financeiros.png")) && ok;
            paginas->setCurrentIndex(0);
            principal.DefinirVisao(TfrmPrincipal::VisaoMovimento);
            principal.SelecionarEntrada(e.Id);
            ok = Salvar(principal, arquivo("complemento_saldo.png")) && ok;
            principal.DefinirVisao(TfrmPrincipal::VisaoCadastro);
            break;
        }

    // Movement view: a few links marked.
    principal.DefinirVisao(TfrmPrincipal::VisaoMovimento);
    // For each of the two PIS, the first matching link is selected and marked. A PIS with no link
    // in the tree is skipped silently.
    for (qint64 pis : {folha::Pis(1800000000LL), folha::Pis(1800000001LL)})
        for (const TRecArvore &e : arvore.Entradas())
            if (e.EhVinculo() && e.Pis == pis) {
                principal.SelecionarEntrada(e.Id);
                principal.ParticiparClick();
                break;
            }
    // The root is selected again and the tree re-expanded, because the marking changed the
    // selection.
    principal.SelecionarEntrada(arvore.Entrada(0).Id);
    principal.Visualizacao()->expandAll();
    ok = Salvar(principal, arquivo("principal_movimento.png")) && ok;

    // A printed totalling guide as a picture, and the preview window showing it.
    {
        // The guide is built in memory, field by field. GravarValidada must succeed before
        // ImprimirGuias runs, since `&&` short-circuits. Either failing gives a single "FALHOU"
        // line and sets ok to false.
        TGuiaEmpresa guia(db.get());
        guia.CodigoBarras = LinhaDigitavel(QStringLiteral("85890000001234560239202501150011234567123451"));
        guia.DataRecolhimento = Date::fromYmd(2025, 1, 15);
        TEmpresa &e = guia.Empresa();
        e.TipoInscricao = 1;
        e.Inscricao = QStringLiteral("11222333000181");
        e.RazaoSocial = QStringLiteral("PADARIA SAO JOAO LTDA");
        e.Endereco().Logradouro = QStringLiteral("RUA DA CONSOLACAO 100");
        e.Endereco().Bairro = QStringLiteral("BELA VISTA");
        e.Endereco().Localidade = QStringLiteral("SAO PAULO");
        e.Endereco().Cep = QStringLiteral("1310100");
        e.Endereco().Uf = QStringLiteral("SP");
        e.Ddd = QStringLiteral("11");
        e.Telefone = QStringLiteral("32145678");
        e.Fpas = QStringLiteral("515");
        e.Simples = 1;
        e.Cnae = QStringLiteral("1091102");
        RelGuiaTotalizadora rel(*db);
        rel.versao = VersaoSistema(true, db.get());
        // The report is given one guide: its bar code, an amount of 123456 centavos and the value
        // 2.
        if (guia.GravarValidada() && rel.ImprimirGuias({{guia.CodigoBarras, Money::fromCentavos(123456), 2}}, QString())) {
            rel.Preparar();
            // The first page is rendered and saved. The preview window is then built over the same
            // prepared report and sized to 1100×900 before its own capture.
            const bool gravada = RenderizarPagina(rel, 1, 100).save(arquivo("guia_totalizadora.png"));
            std::printf("%s %s\n", gravada ? "gravado" : "FALHOU", qPrintable(arquivo("guia_totalizadora.png")));
            ok = gravada && ok;
            FrmPreview previa(rel);
            previa.resize(1100, 900);
            ok = Salvar(previa, arquivo("preview.png")) && ok;
        } else {
            std::printf("FALHOU guia de exemplo\n");
            ok = false;
        }
    }

    // The simulation window of the links just marked, with guide factors for
    // every due date the file's links may have.
    {
        // The three index tables are emptied first, so the synthetic factors written from
        // 2018-03-01 on are the only ones the simulation can find.
        for (const char *t : {"SFGTBT16_INDICE_GUIA_RESCISORIA", "SFGTBT17_INDICE_SIMPLIFICADO", "SFGTBT18_INDICE_PRORATA"})
            db->Executar(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        GravarIndicesSinteticos(*db, Date::fromYmd(2018, 3, 1));
        // The simulation starts from entry 0, the root. When it reports that no window should be
        // shown, its code is printed, but the window is still built and captured.
        const ResultadoSimulacao r = SimularParticipacao(arvore, arvore.Entrada(0).Id);
        if (!r.MostrarJanela())
            std::printf("simulação terminou com %s\n", qPrintable(r.Codigo));
        TfrmSimulaMovimento simulacao(&principal, r, db.get());
        ok = Salvar(simulacao, arquivo("simulacao.png")) && ok;
    }

    // The database is detached from the utilities singleton, and the global payment date is reset,
    // while the database and windows still exist. They are destroyed only when main returns.
    TUtilitarios::Instancia().DefinirBanco(nullptr);
    ConfiguracaoGlobal().DataPagamento = DataNula;
    // Prints the text of each message box the handler saw, so unexpected messages appear in the
    // output even when every picture was saved.
    if (!caixas.vistas.isEmpty())
        for (const Atendente::Caixa &c : caixas.vistas)
            std::printf("mensagem: %s\n", qPrintable(c.texto));
    // Status 0 only if every picture, including the icon sheet and the rendered guide, was saved.
    return ok ? 0 : 1;
}
