#pragma once

class QMainWindow;

namespace tolv {

class TArvore;

// The main window's "&Relatórios" menu (created before "&Ferramentas" when the
// window has none yet): the guide consultation and the listings.
void MontarMenuRelatorios(QMainWindow &janela, TArvore &arvore);

} // namespace tolv
