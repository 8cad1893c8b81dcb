/*
 * Checks that printing a processed guide for a link with no paid, processed guide returns false
 * and puts exactly one informational message in front of the user, with text starting with FE0434.
 * The message text is read from the fixture's database, which the shared utilities point at for
 * this test only.
 */
#include "ui/impressao_guias_ui.h"

#include "core/utilitarios.h"
#include "report/guias_fixture.h"

namespace tolv::test {
namespace {

using ImpressaoGuiasUi = GuiasFixture;

TEST_F(ImpressaoGuiasUi, ALinkWithoutAPaidAndProcessedGuideShowsFE0434AndNoPreview)
{
    RecordingPresenter presenter;
    PresenterScope escopo(&presenter);
    TUtilitarios::Instancia().DefinirBanco(db.get());   // the catalog the message comes from
    // Clears the shared utilities' database on every exit from the test, including an ASSERT that
    // returns early, so the singleton never keeps a pointer to the fixture's database after the
    // fixture is gone.
    struct Restaurar {
        ~Restaurar() { TUtilitarios::Instancia().DefinirBanco(nullptr); }
    } restaurar;
    const ChaveVinculo enviada{1, 11222333000181LL, 12056789013LL, 1, Date::fromYmd(2015, 3, 2)};
    EXPECT_FALSE(ImprimirGuiaProcessada(*db, enviada, QStringLiteral("FE")));
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_TRUE(presenter.shown[0].texto.startsWith(QStringLiteral("FE0434"))) << presenter.shown[0].texto.toStdString();
    EXPECT_EQ(presenter.shown[0].tipo, TipoMensagem::Informacao);
}

} // namespace
} // namespace tolv::test
