#include "menu_relatorios.h"

#include "frm_consulta_guias.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace tolv {

namespace {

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

} // namespace

void MontarMenuRelatorios(QMainWindow &janela, TArvore &arvore)
{
    QMenu *menu = MenuRelatorios(janela);
    QAction *guias = menu->addAction(QStringLiteral("&Guias"));
    guias->setObjectName(QStringLiteral("actGuias"));
    QObject::connect(guias, &QAction::triggered, &janela, [&janela, &arvore] {
        TfrmSelecaoGuias filtro(arvore, &janela);
        filtro.exec();
    });
}

} // namespace tolv
