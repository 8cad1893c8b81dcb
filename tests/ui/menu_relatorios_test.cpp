// The listings from the reports menu: what an empty or failed listing says, and
// what the worker listing's dialog hands to the preview.

#include "principal_ui_support.h"

#include "report/rel_listagem.h"
#include "ui/gui_presenter.h"
#include "ui/menu_relatorios.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace tolv;
using namespace tolv::test;

namespace {

// Messages go through a GuiPresenter, the shared utilities read the test database, and the report
// preview is swapped for a recorder, so a test sees what a listing would have shown without
// opening a window.
class MenuRelatoriosTest : public CadastroTest {
protected:
    GuiPresenter gui;
    // Declared after gui, so by C++ member order it is built after the presenter and destroyed
    // before it; the presenter stays installed for the fixture's whole life.
    PresenterScope escopo{&gui};
    Atendente caixas;
    Vigia vigia;
    // Keeps the preview hook in force before the constructor replaces it, so the destructor can
    // put it back and later tests get the real preview.
    std::function<void(Relatorio &, QWidget *)> anterior = VisualizacaoRelatorio();
    std::vector<ConteudoRelatorio> vistos;

    MenuRelatoriosTest()
    {
        TUtilitarios::Instancia().DefinirBanco(db.get());
        VisualizacaoRelatorio() = [this](Relatorio &r, QWidget *) {
            auto *listagem = dynamic_cast<RelListagem *>(&r);
            ASSERT_TRUE(listagem);
            vistos.push_back(listagem->Conteudo());
        };
    }
    ~MenuRelatoriosTest() override
    {
        VisualizacaoRelatorio() = anterior;
        TUtilitarios::Instancia().DefinirBanco(nullptr);
    }
};

TEST_F(MenuRelatoriosTest, EmptyOrFailedListingsSaySoAndOpenNoPreview)
{
    // No content at all gives RE0144, empty content gives RE0086, and content carrying its own
    // TextoSemDados shows that text under the product title instead of a code.
    MostrarRelatorio(std::nullopt, nullptr);
    MostrarRelatorio(ConteudoRelatorio{}, nullptr);
    ConteudoRelatorio proprio;
    proprio.TextoSemDados = QStringLiteral("Não há dados para gerar o relatório");
    MostrarRelatorio(proprio, nullptr);
    ASSERT_EQ(caixas.vistas.size(), 3);
    EXPECT_EQ(caixas.codigos().mid(0, 2), (QStringList{"RE0144", "RE0086"}));
    EXPECT_EQ(caixas.vistas[2].titulo, QStringLiteral("TOLV Eletrônica"));
    EXPECT_EQ(caixas.vistas[2].texto, QStringLiteral("Não há dados para gerar o relatório"));
    EXPECT_TRUE(vistos.empty());
}

TEST_F(MenuRelatoriosTest, WorkerListingOfTheTickedEmployersInTheChosenOrder)
{
    // ACME (kCnpj) gets both workers, BETA (kCnpj2) JOAO and ZETA (kCei, registration type 2) ANA,
    // so unticking BETA leaves two groups.
    empregador(1, kCnpj, QStringLiteral("E"), 515, QStringLiteral("ACME"));
    empregador(1, kCnpj2, QStringLiteral("E"), 515, QStringLiteral("BETA"));
    empregador(2, kCei, QStringLiteral("E"), 515, QStringLiteral("ZETA"));
    trabalhador(kPis, QStringLiteral("JOAO"));
    trabalhador(kPis2, QStringLiteral("ANA"));
    vinculo(1, kCnpj, kPis);
    vinculo(1, kCnpj, kPis2);
    vinculo(1, kCnpj2, kPis);
    vinculo(2, kCei, kPis2);

    TfrmRelEmpregados d(*db);
    ASSERT_TRUE(d.Carregar());
    // All three employers load already ticked, which is why the "all" box starts checked.
    ASSERT_EQ(d.lstEmpresas->count(), 3);
    EXPECT_TRUE(d.chkTodas->isChecked());
    d.lstEmpresas->item(1)->setCheckState(Qt::Unchecked);  // BETA
    EXPECT_FALSE(d.chkTodas->isChecked());
    // With PIS order JOAO comes first under ACME, although ANA would come first by name.
    d.rbPis->setChecked(true);
    d.btnImprimir->click();
    ASSERT_EQ(vistos.size(), 1u);
    const ConteudoRelatorio &c = vistos[0];
    ASSERT_EQ(c.Grupos.size(), 2);
    EXPECT_EQ(c.Grupos[0].Cabecalho.value(0), QStringLiteral("EMPRESA: 11.222.333/0001-81 - ACME"));
    EXPECT_EQ(c.Grupos[0].Linhas.value(0).value(0), QStringLiteral("JOAO"));  // PIS order
    // The type-2 registration prints as plain digits, while ACME's type-1 one is formatted with
    // dots, slash and dash.
    EXPECT_EQ(c.Grupos[1].Cabecalho.value(0), QStringLiteral("EMPRESA: 112223330008 - ZETA"));

    // nothing ticked: nothing to print (the box ticks every employer, then none)
    d.chkTodas->click();
    // The box was cleared by unticking BETA, so the first click ticks every row and the second
    // unticks them all.
    EXPECT_TRUE(d.chkTodas->isChecked());
    d.chkTodas->click();
    EXPECT_EQ(d.lstEmpresas->item(0)->checkState(), Qt::Unchecked);
    d.btnImprimir->click();
    // With no employer ticked the dialog shows RE0086, the same code as an empty listing, and
    // vistos stays at one, so no second preview opened.
    EXPECT_EQ(caixas.codigos(), QStringList{QStringLiteral("RE0086")});
    EXPECT_EQ(vistos.size(), 1u);
}

} // namespace
