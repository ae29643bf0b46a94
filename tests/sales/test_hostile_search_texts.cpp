// Texts the database cannot hold, typed into every search: each is refused
// with the general search's Portuguese sentence before it reaches the
// database, never the engine's English error with the statement.

#include "platform/ui/test_responder.h"
#include "purchasing/unt_consultacompra.h"
#include "registers/printing/letters.h"
#include "registers/printing/unt_cartas.h"
#include "registers/products/unt_consprod.h"
#include "sales/unt_consultavenda.h"
#include "support/window/window_fixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include <functional>

namespace {

// Runs twelve searches on four windows against six hostile texts and checks what the operator is
// told. Each search is wrapped as a function taking the text, which sets its selectors, fills the
// field and fires the handler where one is needed. The windows stay open across the 72 pairs,
// while the responder's messages are cleared before each one. Two flags per text and one per
// search decide whether a refusal is demanded.
const QString kCharacters = QStringLiteral("A pesquisa não aceita os caracteres");
const QString kTooLong = QStringLiteral("O texto da pesquisa é longo demais.");
// The letters' code search takes digits only, before any other check.
const QString kOnlyDigits = QStringLiteral("Para pesquisar por Código, informe somente números.");

class HostileSearchTexts : public qn::test::WindowTest {};

TEST_F(HostileSearchTexts, EverySearchRefusesThemInPortuguese)
{
    auto lookup = openWindow<TForm_consultavendas>();
    auto products = openWindow<TForm_consprod>();
    auto purchases = std::make_unique<TForm_consultacompras>(); // its show() lists rows
    auto cartas = openWindow<TForm_cartas>();
    // Returns a runner for one kind of search. The kind is captured by value because the parameter
    // is gone by the time the table calls the runner; the windows are captured by reference and
    // outlive it.
    const auto saleLookup = [&](int kind) {
        return [&, kind](const QString& text) {
            lookup->ComboBox1->setCurrentIndex(kind);
            // The handler is called before the text goes in, so nothing it does to the window can
            // disturb the text under test.
            lookup->ComboBox1Change();
            lookup->Edit1->setText(text);
            lookup->Button1Click();
        };
    };
    const auto productSearch = [&](product_search::Mode mode) {
        return [&, mode](const QString& text) {
            products->selectMode(mode);
            products->Edit1->setText(text);
            // The name and reference modes get no trigger besides the text change itself; a bar
            // code is also taken as finished when the field is left.
            if (mode == product_search::Mode::Barcode)
                products->Edit1Exit();
        };
    };
    // No button is pressed here: changing the text is what has to start the search.
    const auto purchaseSearch = [&](int field) {
        return [&, field](const QString& text) {
            purchases->ComboBox1->setCurrentIndex(field);
            purchases->Edit1->setText(text);
        };
    };
    const auto letters = [&](letters::Filter filter, bool equal) {
        return [&, filter, equal](const QString& text) {
            // The enum value is used as the list index, so the order of letters::Filter has to
            // match the items of RG_FILTRO.
            cartas->RG_FILTRO->setCurrentIndex(static_cast<int>(filter));
            cartas->RG_FILTROSelect();
            (equal ? cartas->RB_IGUAL : cartas->RB_CONTENHA)->setChecked(true);
            cartas->ED_PESQ->setText(text);
            cartas->Button1Click();
        };
    };
    struct Search {
        const char* name;
        std::function<void(const QString&)> run;
        bool code; // searches a number: 13 digits are too long for it
    };
    // Three rows are code searches, which must refuse all six texts (18 pairs); the nine text
    // searches must refuse four (36 pairs). The other 18 pairs are checked just for the engine's
    // error.
    const Search searches[] = {
        {"pedido: código do cliente", saleLookup(0), true},
        {"pedido: número", saleLookup(1), true},
        {"pedido: nome do cliente", saleLookup(3), false},
        {"pedido: cliente avulso", saleLookup(4), false},
        {"produto: nome", productSearch(product_search::Mode::Name), false},
        {"produto: referência", productSearch(product_search::Mode::Reference), false},
        {"produto: código de barras", productSearch(product_search::Mode::Barcode), false},
        {"compra: fornecedor", purchaseSearch(0), false},
        {"compra: nota", purchaseSearch(1), false},
        {"cartas: nome contém", letters(letters::Filter::Nome, false), false},
        {"cartas: nome igual", letters(letters::Filter::Nome, true), false},
        {"cartas: código igual", letters(letters::Filter::Codigo, true), true},
    };
    struct Text {
        const char* name;
        QString text;
        // False demands nothing: the search may accept the text or refuse it.
        bool refusedInText; // by a text search
        bool refusedInCode; // by a code search
    };
    // The invisible characters are joined on by code point so they can be seen here. A QString
    // keeps its own length, so the NUL does not cut "AN" short.
    const Text texts[] = {
        {"japonês", QStringLiteral("ANA 日本"), true, true},
        {"marca da direita para a esquerda", QStringLiteral("ANA") + QChar(0x200F), true, true},
        {"BOM", QChar(0xFEFF) + QStringLiteral("ANA"), true, true},
        {"NUL", QStringLiteral("AN") + QChar(0) + QStringLiteral("A"), true, true},
        {"251 letras", QString(251, u'A'), false, true}, // a text search may just find nothing
        {"13 dígitos", QStringLiteral("1234567890123"), false, true},
    };
    for (const Search& search : searches) {
        for (const Text& text : texts) {
            SCOPED_TRACE(std::string(search.name) + " / " + text.name);
            // Without this, back() below could return the refusal of the previous pair.
            responder->clearMessages();
            search.run(text.text);
            const bool refused = search.code ? text.refusedInCode : text.refusedInText;
            // Nothing reaches the engine to fail there.
            for (const auto& message : responder->messages())
                EXPECT_FALSE(message.text.contains(QStringLiteral("Detalhes"))) << message.text.toStdString();
            if (!refused)
                continue;
            // Guards back(), which is undefined on an empty list. Being an ASSERT, a failure here
            // also ends the remaining pairs.
            ASSERT_FALSE(responder->messages().empty()) << "nothing told";
            const auto& told = responder->messages().back();
            // The first sentence is matched by its start, so its ending may vary. The other two
            // must match whole.
            EXPECT_TRUE(told.text.startsWith(kCharacters) || told.text == kTooLong || told.text == kOnlyDigits)
                << told.text.toStdString();
            EXPECT_NE(told.icon, ui::Icon::Error);
        }
    }
}

} // namespace
