/*
 * Builds the main window's report menu and the worker report dialog. MontarMenuRelatorios finds or
 * creates the menu and installs the guide printing callbacks in ImpressaoGuiasPadrao. It then adds
 * items whose actions build a report under a busy cursor and pass the result to MostrarRelatorio.
 * MostrarRelatorio turns a missing result into a database error, an empty one into an information
 * message, and anything else into a RelListagem handed to VisualizacaoRelatorio.
 * VisualizacaoRelatorio is a replaceable function object that defaults to Visualizar.
 * TfrmRelEmpregados must be filled by Carregar before exec, and it builds the worker report the
 * same way.
 */
#include "menu_relatorios.h"

#include "frm_preview.h"

#include "core/codigos.h"
#include "core/configuracao.h"
#include "core/db_utils.h"
#include "core/formatos.h"
#include "core/utilitarios.h"
#include "cursor_ocupado.h"
#include "frm_consulta_guias.h"
#include "movement/arvore.h"
#include "registration/relatorios_cadastro.h"
#include "report/rel_comprovante.h"
#include "report/rel_guia_totalizadora.h"
#include "report/rel_listagem.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tolv {

namespace {

// A menu named "mnRelatorios" already in the bar is returned, so a second call adds no second
// menu. Otherwise the new menu goes before "mnFerramentas"; when that menu is absent, antes stays
// null and insertMenu appends at the end.
QMenu *MenuRelatorios(QMainWindow &janela)
{
    QMenuBar *barra = janela.menuBar();
    if (auto *existente = barra->findChild<QMenu *>(QStringLiteral("mnRelatorios")))
        return existente;
    auto *menu = new QMenu(QStringLiteral("&Relatórios"), barra);
    menu->setObjectName(QStringLiteral("mnRelatorios"));
    QAction *antes = nullptr;
    if (auto *ferramentas = barra->findChild<QMenu *>(QStringLiteral("mnFerramentas")))
        antes = ferramentas->menuAction();
    barra->insertMenu(antes, menu);
    return menu;
}

// The connection uses dono as its context object, so acao stops being called once dono is
// destroyed.
QAction *Item(QMenu *menu, const QString &nome, const QString &texto, QObject *dono, std::function<void()> acao)
{
    QAction *a = menu->addAction(texto);
    a->setObjectName(nome);
    QObject::connect(a, &QAction::triggered, dono, [acao] { acao(); });
    return a;
}

// Every message from this file offers only an Ok button.
void Mensagem(const QString &codigo, TipoMensagem tipo)
{
    TUtilitarios::Instancia().MostrarMensagem(codigo, tipo, {Botao::Ok});
}

// The guide printing of the consultation: the report layer's guides and
// statements in the preview.
void LigarImpressaoGuias(TDBUtils &banco)
{
    // Both callbacks capture banco by reference, so banco must outlive them. Each builds its
    // report and, on failure, shows "GR" plus the report's own message code as an error. Otherwise
    // it previews the report over the active window. `return Mensagem(...)` compiles because
    // Mensagem returns void.
    ImpressaoGuiasPadrao() = {
        [&banco](const TListaDadoEmpresa &lista, const QString &ordem) {
            RelGuiaTotalizadora rel(banco);
            rel.versao = VersaoSistema(true, &banco);
            if (!rel.ImprimirGuias(lista, ordem))
                return Mensagem(QStringLiteral("GR") + rel.CodigoMensagem(), TipoMensagem::Erro);
            VisualizacaoRelatorio()(rel, QApplication::activeWindow());
        },
        [&banco](const QString &codigo, const QStringList &chaves, const QString &ordem) {
            RelComprovanteTrabalhador rel(banco);
            rel.versao = VersaoSistema(true, &banco);
            if (!rel.ImprimirComprovantes(codigo, chaves, nullptr, ordem))
                return Mensagem(QStringLiteral("GR") + rel.CodigoMensagem(), TipoMensagem::Erro);
            VisualizacaoRelatorio()(rel, QApplication::activeWindow());
        },
    };
}

} // namespace

// A function-local static created on the first call. Callers get a reference, so assigning a new
// function changes the preview for MostrarRelatorio and for both guide callbacks at once.
std::function<void(Relatorio &, QWidget *)> &VisualizacaoRelatorio()
{
    static std::function<void(Relatorio &, QWidget *)> visualizar = [](Relatorio &relatorio, QWidget *pai) {
        Visualizar(relatorio, pai);
    };
    return visualizar;
}

// A std::nullopt content means the query failed, and it is reported as the "RE"-prefixed database
// error. Content with no rows shows its own TextoSemDados in a plain box, or message RE0086 when
// that text is empty.
void MostrarRelatorio(const std::optional<ConteudoRelatorio> &conteudo, QWidget *pai, TDBUtils *banco)
{
    if (!conteudo)
        return Mensagem(CodigoComPrefixo(QStringLiteral("RE"), codigos::ErroBanco), TipoMensagem::Erro);
    if (conteudo->Vazio()) {
        if (conteudo->TextoSemDados.isEmpty())
            return Mensagem(QStringLiteral("RE0086"), TipoMensagem::Informacao);
        QMessageBox::information(pai, QStringLiteral("TOLV Eletrônica"), conteudo->TextoSemDados);
        return;
    }
    RelListagem rel(*conteudo);
    rel.DefinirVersao(VersaoSistema(true, banco));
    VisualizacaoRelatorio()(rel, pai);
}

void MontarMenuRelatorios(QMainWindow &janela, TArvore &arvore)
{
    QMenu *menu = MenuRelatorios(janela);
    TDBUtils &banco = *arvore.Banco();
    LigarImpressaoGuias(banco);
    QWidget *pai = &janela;
    // mostrar turns a report builder into a menu action. The builder runs only when the item is
    // triggered. The CursorOcupado lives in the inner block, so the busy cursor is gone before any
    // message box or preview appears.
    const auto mostrar = [pai, &banco](auto montar) {
        return [pai, montar, &banco] {
            std::optional<ConteudoRelatorio> c;
            {
                CursorOcupado ocupado;
                c = montar();
            }
            MostrarRelatorio(c, pai, &banco);
        };
    };

    QMenu *cadastro = menu->addMenu(QStringLiteral("&Cadastro"));
    cadastro->setObjectName(QStringLiteral("mnRelCadastro"));
    Item(cadastro, QStringLiteral("actRelEmpresas"), QStringLiteral("&Empresa"), &janela,
         mostrar([&banco] { return RelatorioEmpresas(banco); }));
    // This report needs the employer choice first. The dialog opens only when Carregar succeeded;
    // on failure Carregar has already shown the error.
    Item(cadastro, QStringLiteral("actRelTrabalhadores"), QStringLiteral("&Trabalhador"), &janela, [pai, &banco] {
        TfrmRelEmpregados dialogo(banco, pai);
        if (dialogo.Carregar())
            dialogo.exec();
    });
    Item(cadastro, QStringLiteral("actRelAlteracaoCadastral"), QStringLiteral("&Alteração Cadastral"), &janela,
         mostrar([&banco] { return RelatorioAlteracaoCadastral(banco); }));
    QMenu *inconsistencia = menu->addMenu(QStringLiteral("&Inconsistência"));
    inconsistencia->setObjectName(QStringLiteral("mnRelInconsistencia"));
    // The pro rata date is read from the global configuration at each click, because the builder
    // runs inside the action.
    Item(inconsistencia, QStringLiteral("actRelInconsistenciaFechamento"), QStringLiteral("&Fechamento"), &janela,
         mostrar([&banco] { return RelatorioInconsistenciaFechamento(banco, ConfiguracaoGlobal().DataEditalProRata); }));
    Item(menu, QStringLiteral("actRelOcorrenciaSaldo"), QStringLiteral("&Ocorrência Arquivo Saldo Rescisório"), &janela,
         mostrar([&banco] { return RelatorioOcorrenciaSaldo(banco); }));
    menu->addSeparator();
    // Opens the guide selection dialog with the tree itself instead of a built report.
    Item(menu, QStringLiteral("actGuias"), QStringLiteral("&Guias"), &janela, [&janela, &arvore] {
        TfrmSelecaoGuias filtro(arvore, &janela);
        filtro.exec();
    });
}

// ---------------------------------------------------------------------------

TfrmRelEmpregados::TfrmRelEmpregados(TDBUtils &banco, QWidget *pai) : QDialog(pai), m_banco(banco)
{
    setObjectName(QStringLiteral("frmRelEmpregados"));
    setWindowTitle(QStringLiteral("Relatório de Trabalhadores"));
    lstEmpresas = new QListWidget(this);
    lstEmpresas->setObjectName(QStringLiteral("lstEmpresas"));
    chkTodas = new QCheckBox(QStringLiteral("&Todas as empresas"), this);
    chkTodas->setObjectName(QStringLiteral("chkTodas"));
    chkTodas->setChecked(true);
    auto *grupo = new QGroupBox(QStringLiteral(" Ordenado por "), this);
    rbPis = new QRadioButton(QStringLiteral("PIS/PASEP"), grupo);
    rbNome = new QRadioButton(QStringLiteral("Nome do Trabalhador"), grupo);
    rbAdmissao = new QRadioButton(QStringLiteral("Data de Admissão"), grupo);
    rbCategoria = new QRadioButton(QStringLiteral("Categoria"), grupo);
    // Nome is also the order ImprimirClick falls back to when none of the other buttons is
    // checked.
    rbNome->setChecked(true);
    auto *lg = new QVBoxLayout(grupo);
    for (QRadioButton *r : {rbPis, rbNome, rbAdmissao, rbCategoria})
        lg->addWidget(r);
    btnImprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
    btnImprimir->setObjectName(QStringLiteral("btnImprimir"));
    btnFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    auto *lb = new QHBoxLayout;
    lb->addStretch();
    lb->addWidget(btnImprimir);
    lb->addWidget(btnFechar);
    auto *l = new QVBoxLayout(this);
    l->addWidget(lstEmpresas, 1);
    l->addWidget(chkTodas);
    l->addWidget(grupo);
    l->addLayout(lb);
    connect(btnImprimir, &QPushButton::clicked, this, &TfrmRelEmpregados::ImprimirClick);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    // clicked fires only on user clicks, not on setChecked. So the itemChanged handler below can
    // update chkTodas without calling this handler again.
    connect(chkTodas, &QCheckBox::clicked, this, [this](bool todas) {
        for (int i = 0; i < lstEmpresas->count(); ++i)
            lstEmpresas->item(i)->setCheckState(todas ? Qt::Checked : Qt::Unchecked);
    });
    // Keeps chkTodas checked only while the list has items and every item is checked. For example,
    // unchecking one of three employers unchecks "Todas".
    connect(lstEmpresas, &QListWidget::itemChanged, this, [this] {
        bool todas = lstEmpresas->count() > 0;
        for (int i = 0; i < lstEmpresas->count(); ++i)
            todas = todas && lstEmpresas->item(i)->checkState() == Qt::Checked;
        chkTodas->setChecked(todas);
    });
    resize(480, 420);
}

// Returns false after showing the database error when the employers cannot be listed.
bool TfrmRelEmpregados::Carregar()
{
    const auto empresas = ListarEmpresasRelatorio(m_banco);
    if (!empresas) {
        Mensagem(CodigoComPrefixo(QStringLiteral("RE"), codigos::ErroBanco), TipoMensagem::Erro);
        return false;
    }
    // Blocks itemChanged while items are added, so chkTodas is not recomputed once per item. It
    // keeps the checked state set in the constructor, which matches every item being added
    // checked.
    const QSignalBlocker bloqueio(lstEmpresas);
    lstEmpresas->clear();
    for (const EmpresaEscolhida &e : *empresas) {
        auto *item = new QListWidgetItem(TextoInscricaoRel(e.TipoInscricao, e.Inscricao) + QStringLiteral(" - ") + e.RazaoSocial,
                                         lstEmpresas);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(Qt::Checked);
        // Type and inscription are kept in the item roles, so ImprimirClick rebuilds each
        // EmpresaEscolhida without parsing the displayed text.
        item->setData(Qt::UserRole, e.TipoInscricao);
        item->setData(Qt::UserRole + 1, e.Inscricao);
    }
    return true;
}

void TfrmRelEmpregados::ImprimirClick()
{
    std::vector<EmpresaEscolhida> escolhidas;
    // With "Todas" checked, escolhidas stays empty and is passed on as it is. Without it, an empty
    // selection is answered with RE0086 and no report is built.
    if (!chkTodas->isChecked()) {
        for (int i = 0; i < lstEmpresas->count(); ++i) {
            const QListWidgetItem *item = lstEmpresas->item(i);
            if (item->checkState() == Qt::Checked)
                escolhidas.push_back({item->data(Qt::UserRole).toInt(), item->data(Qt::UserRole + 1).toLongLong()});
        }
        if (escolhidas.empty())
            return Mensagem(QStringLiteral("RE0086"), TipoMensagem::Informacao);
    }
    const OrdemRelTrabalhadores ordem = rbPis->isChecked()        ? OrdemRelTrabalhadores::Pis
                                        : rbAdmissao->isChecked() ? OrdemRelTrabalhadores::Admissao
                                        : rbCategoria->isChecked() ? OrdemRelTrabalhadores::Categoria
                                                                   : OrdemRelTrabalhadores::Nome;
    std::optional<ConteudoRelatorio> c;
    {
        // The cursor is released before MostrarRelatorio shows a message or the preview.
        CursorOcupado ocupado;
        c = RelatorioTrabalhadores(m_banco, escolhidas, ordem);
    }
    MostrarRelatorio(c, this, &m_banco);
}

} // namespace tolv
