// The price update, history, expiry, labels and letters windows fit a
// 1366x768 screen and their menu items open them.

#include "support/window/window_fixture.h"

#include "registers/printing/unt_cartas.h"
#include "registers/printing/unt_etiqueta.h"
#include "registers/products/product_tool_openers.h"
#include "registers/products/unt_form_atual_preco.h"
#include "registers/products/unt_formctrl_venc.h"
#include "registers/products/unt_histprod.h"
#include "shell/window_openers.h"

namespace {

// Opens five product and printing windows one at a time, measures each against the screen, then
// checks that each has an opener under its menu item's name.
class ProductToolWindows : public qn::test::WindowTest {};

// Takes over the window, which is destroyed on return.
template <class W>
void expectFits(std::unique_ptr<W> window)
{
    // Takes the larger value in each direction: a 1300x700 window that needs at least 1400x600
    // counts as 1400x700 and fails.
    const QSize size = window->size().expandedTo(window->minimumSizeHint());
    EXPECT_LE(size.width(), 1366) << window->objectName().toStdString();
    EXPECT_LE(size.height(), 740) << window->objectName().toStdString();
}

TEST_F(ProductToolWindows, FitTheScreenAndAreOnTheMenu)
{
    expectFits(openWindow<TForm_atualiza_preco>());
    expectFits(openWindow<TForm_HistProd>());
    expectFits(openWindow<TForm_ctrl_venc>());
    expectFits(openWindow<TForm_etiquetas>());
    expectFits(openWindow<TForm_cartas>());
    // The openers must be registered before the names can be found.
    registers::registerProductToolOpeners();
    for (const char* name : {"Atualizarpreos1Click", "Histricodeprodutos1Click", "ProdutosForadaValidade1Click",
                             "GerarEtiquetas1Click", "GerarCartadeCobrana1Click"})
        EXPECT_TRUE(shell::hasOpener(QLatin1String(name))) << name;
}

} // namespace
