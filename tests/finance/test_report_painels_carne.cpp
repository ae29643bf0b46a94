// The report panels of the booklet window: price tables, stock balance and
// sales commission, from the rows they select to the printed pages.

#include "finance_fixture.h"

#include "finance/report_panels/painel_balanco.h"
#include "finance/report_panels/painel_comissao.h"
#include "finance/report_panels/painel_tabelaprecos.h"
#include "finance/report_panels/report_panel_openers.h"
#include "finance/unt_carne.h"
#include "platform/db/client_dataset.h"
#include "platform/ui/date_edit.h"
#include "registers/products/unt_classe.h"
#include "shell/company_data.h"
#include "shell/window_openers.h"
#include "support/report_ink.h"
#include "support/window/printed_report.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>

#include <optional>

namespace {

// Holds a small stock of four products over two classes and two suppliers, the booklet window that
// hosts the panels, and the print capture. The tests open a panel on that window, set its filters,
// click its print button and read the result through texts().
class PainelsCarne : public qn::test::FinanceTest {
protected:
    void SetUp() override
    {
        FinanceTest::SetUp();
        shell::company().nome_fant_emp = QStringLiteral("CASA DAS TINTAS");
        shell::company().razao_emp = QStringLiteral("TINTAS E FERRAGENS LTDA");
        // One supplier name has an apostrophe and the other a dash, so a filter that pasted the
        // name into its SQL would break on the first one.
        insertRow("FORNECEDOR", {{"AUTCOD_FOR", 10}, {"NOME_FOR", QStringLiteral("TINTAS D'OURO")}});
        insertRow("FORNECEDOR", {{"AUTCOD_FOR", 11}, {"NOME_FOR", QStringLiteral("FERRAGENS-SUL")}});
        insertRow("CLASSE", {{"AUTCOD_CLA", 1}, {"NOME_CLA", QStringLiteral("PINTURA")}});
        insertRow("CLASSE", {{"AUTCOD_CLA", 2}, {"NOME_CLA", QStringLiteral("FERRAGENS")}});
        // COD_CLA ties the subclass to its class, and the products refer to the subclass by its
        // text code, such as L01, not by its number.
        insertRow("SUBCLASSE",
                  {{"AUTCOD_SUB", 1},
                   {"COD_CLA", 1},
                   {"NOME_SUB", QStringLiteral("LATEX")},
                   {"COD_SUBCLA", QStringLiteral("L01")}});
        insertRow("SUBCLASSE",
                  {{"AUTCOD_SUB", 2},
                   {"COD_CLA", 2},
                   {"NOME_SUB", QStringLiteral("PREGOS")},
                   {"COD_SUBCLA", QStringLiteral("P01")}});
        // The stocks cover a normal quantity, a fraction below one and a negative balance. The
        // fourth product has no subclass, which keeps it out of both the price tables and the
        // balance.
        produto(1, "TINTA BRANCA", 10, 1, "L01", 5);
        produto(2, "PREGO 17X21", 11, 2, "P01", 0.5);
        produto(3, "ARAME", 10, 2, "P01", -3);
        produto(4, "SEM SUBCLASSE", 10, 1, nullptr, 2);
        window = openWindow<TForm_carne>();
        saida.emplace();
    }
    void TearDown() override
    {
        // The capture goes first, then the window, and the base fixture last, so the window is
        // gone before the base cleans up.
        saida.reset();
        window.reset();
        FinanceTest::TearDown();
    }

    // Every price is a different base plus the product code, so a printed price shows which column
    // and product it came from: product 1 gives 101, 111, 91, 96, 86 and 81. A null subclasse is
    // stored as NULL.
    void produto(int codigo, const char* nome, int fornecedor, int classe, const char* subclasse, double estoque)
    {
        insertRow("PRODUTOS",
                  {{"COD_PROD", codigo},
                   {"NOME_PROD", QString::fromLatin1(nome)},
                   {"CODFOR_PROD", fornecedor},
                   {"CODCLASSE_PROD", classe},
                   {"CODSUBCLA_PROD", subclasse ? QVariant(QString::fromLatin1(subclasse)) : QVariant()},
                   {"ESTOQ_PROD", estoque},
                   {"PV_VISTA_PROD", 100.0 + codigo},
                   {"PV_PRAZO_PROD", 110.0 + codigo},
                   {"PV_VISTAAT_PROD", 90.0 + codigo},
                   {"PV_PRAZOAT_PROD", 95.0 + codigo},
                   {"PROMOCAO", 85.0 + codigo},
                   {"PROMOCAOAT", 80.0 + codigo}});
    }

    QStringList texts()
    {
        // Reports a missing print as a failure, then returns an empty list so that the caller does
        // not go on to read a page that is not there.
        EXPECT_TRUE(saida->pages);
        if (!saida->pages || saida->pages->pageCount() == 0)
            return {};
        // The callers compare positions within one page, so a report that spilled over to a second
        // page would make their checks incomplete.
        EXPECT_EQ(saida->pages->pageCount(), 1);
        EXPECT_EQ(qn::test::overlappingTexts(saida->pages->page(1)), QStringList()) << "no two texts cover each other";
        return saida->pages->page(1).texts();
    }

    // Selects by text, so the tests do not depend on the order of the list. A failed ASSERT
    // returns from this helper only; the calling test carries on with the old selection and is
    // already marked as failed.
    static void escolher(QComboBox* lista, const QString& texto)
    {
        const int at = lista->findText(texto);
        ASSERT_GE(at, 0) << texto.toStdString();
        lista->setCurrentIndex(at);
    }

    std::unique_ptr<TForm_carne> window;
    // Installed after the base fixture has set its own print capture.
    std::optional<qn::test::PrintedReport> saida;
};

TEST_F(PainelsCarne, EachPriceTableHasItsTitleAndPricesByClassAndSubclass)
{
    finance::PainelTabelaPrecos* painel = finance::mostrarTabelaPrecos(*window);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("QUIRANOVA - TABELA DE PREÇOS"));
    // Opening a panel puts the booklet's own pages out of sight.
    EXPECT_FALSE(window->PageControl1->isVisible());
    struct Case {
        const char* title;
        QStringList headings;
        QStringList tinta; // the row of product 1 after its name
    };
    // The position of a case is also the id of its button in the group: 0 and 1 are the normal
    // retail and wholesale tables, 2 and 3 the promotional ones. The order here must follow those
    // ids. Promotional tables have a single price column, so their rows are one cell shorter.
    const Case cases[] = {
        {"TABELA DE PREÇOS VAREJO", {"PC.VISTA", "PC.PRAZO"}, {"TINTAS D'OURO", "5", "101,00", "111,00"}},
        {"TABELA DE PREÇOS ATACADO", {"PC.VISTA", "PC.PRAZO"}, {"TINTAS D'OURO", "5", "91,00", "96,00"}},
        {"TABELA DE PREÇOS VAREJO - PROMOCIONAL", {"PROMOÇÃO"}, {"TINTAS D'OURO", "5", "86,00"}},
        {"TABELA DE PREÇOS ATACADO - PROMOCIONAL", {"PROMOÇÃO"}, {"TINTAS D'OURO", "5", "81,00"}},
    };
    for (int id = 0; id < 4; ++id) {
        const Case& c = cases[id];
        SCOPED_TRACE(c.title);
        // Clears the previous table, so that the texts read below can only come from this print.
        saida->pages.reset();
        painel->tabelas->button(id)->click();
        painel->Button5Click();
        EXPECT_EQ(saida->subtitle, QStringLiteral("Relatório de Tabela de Preços "));
        const QStringList t = texts();
        for (const QString& expected :
             QStringList{QString::fromUtf8(c.title), "CASA DAS TINTAS", "CÓDIGO", "DESCRIÇÃO DO PRODUTO",
                         "FAB/FORNECEDOR", "SLD", "Razão Social:", "TINTAS E FERRAGENS LTDA"}
                 + c.headings)
            EXPECT_TRUE(t.contains(expected)) << expected.toStdString();
        // The cells follow the product name in printing order, so the next three or four texts are
        // the supplier, the stock and the prices of the same row.
        const qsizetype tinta = t.indexOf(QStringLiteral("TINTA BRANCA"));
        ASSERT_GE(tinta, 0);
        EXPECT_EQ(t.mid(tinta + 1, c.tinta.size()), c.tinta);
        EXPECT_FALSE(t.contains(QStringLiteral("SEM SUBCLASSE"))) << "a product needs its subclass";
        // Classes by name, subclasses within, products by name.
        const auto at = [&t](const char* s) { return t.indexOf(QString::fromUtf8(s)); };
        // The search compares whole texts, so the class FERRAGENS is not mistaken for the supplier
        // FERRAGENS-SUL.
        EXPECT_LT(at("FERRAGENS"), at("PREGOS"));
        EXPECT_LT(at("PREGOS"), at("ARAME"));
        EXPECT_LT(at("ARAME"), at("PREGO 17X21"));
        EXPECT_LT(at("PREGO 17X21"), at("PINTURA"));
        EXPECT_LT(at("PINTURA"), at("LATEX"));
        EXPECT_LT(at("LATEX"), at("TINTA BRANCA"));
    }
}

TEST_F(PainelsCarne, BalanceFiltersAreBoundAndCombine)
{
    finance::PainelBalanco* painel = finance::mostrarBalanco(*window);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("QUIRANOVA - RELATÓRIO PARA BALANÇO"));
    // The leading space belongs to the entry, and the cases below must repeat it for the lookup to
    // find it.
    EXPECT_EQ(painel->ComboBox2->itemText(0), QStringLiteral(" Todos"));
    // Three entries: the one for all, plus the two suppliers of the fixture.
    EXPECT_EQ(painel->ComboBox3->count(), 3);
    struct Case {
        const char* classe;
        const char* fornecedor;
        bool semEstoque;
        QStringList listed;
    };
    const QStringList all = {"TINTA BRANCA", "PREGO 17X21", "ARAME", "SEM SUBCLASSE"};
    // With semEstoque set, products with less than one unit are left out, which drops both 0.5 and
    // -3. Class and supplier narrow the list together: FERRAGENS has PREGO 17X21 and ARAME, TINTAS
    // D'OURO has TINTA BRANCA and ARAME, and only ARAME is in both. SEM SUBCLASSE is expected in
    // no case.
    const Case cases[] = {
        {" Todos", " Todos", false, {"TINTA BRANCA", "PREGO 17X21", "ARAME"}},
        {" Todos", " Todos", true, {"TINTA BRANCA"}}, // 0.5 is below 1
        {" Todos", "TINTAS D'OURO", false, {"TINTA BRANCA", "ARAME"}},
        {"FERRAGENS", " Todos", false, {"PREGO 17X21", "ARAME"}},
        {"FERRAGENS", "TINTAS D'OURO", false, {"ARAME"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.classe) + " / " + c.fornecedor + (c.semEstoque ? " sem estoque" : ""));
        // Each case must be judged on its own print, not on the pages left by the one before.
        saida->pages.reset();
        escolher(painel->ComboBox2, QString::fromUtf8(c.classe));
        escolher(painel->ComboBox3, QString::fromUtf8(c.fornecedor));
        painel->CheckBox_semestoq->setChecked(c.semEstoque);
        painel->Button4Click();
        EXPECT_EQ(saida->subtitle, QStringLiteral("Relatório de Balanço da Empresa"));
        const QStringList t = texts();
        for (const QString& product : all)
            EXPECT_EQ(t.contains(product), c.listed.contains(product)) << product.toStdString();
        // The boxes are counted as well as the names, so a product printed twice would be noticed
        // although its name is found.
        EXPECT_EQ(t.count(QStringLiteral("[          ]")), c.listed.size()) << "one counting box per product";
    }
}

TEST_F(PainelsCarne, BalanceBySupplierGroupsBySupplierWithTheClassInTheColumn)
{
    finance::PainelBalanco* painel = finance::mostrarBalanco(*window);
    // Nothing is chosen before this print, so it shows the default grouping, by class.
    painel->Button4Click();
    QStringList t = texts();
    for (const char* expected : {"B A L A N Ç O  D E  G E R A L", "TINTAS E FERRAGENS LTDA", "CÓDIGO",
                                 "DESCRIÇÃO DO PRODUTO", "FORNECEDOR", "SLD", "CONTAGEM"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(expected))) << expected;
    // The group header is followed directly by the cells of its first product: code padded to five
    // digits, name, supplier and stock. ARAME comes before PREGO 17X21 by name, and its negative
    // stock keeps its sign.
    EXPECT_EQ(t.mid(t.indexOf(QStringLiteral("FERRAGENS")), 5),
              (QStringList{"FERRAGENS", "00003", "ARAME", "TINTAS D'OURO", "-3"}));

    painel->ComboBox4->setCurrentIndex(1); // "Fornecedores"
    // Printing again replaces the captured pages, so t has to be read anew.
    painel->Button4Click();
    t = texts();
    EXPECT_TRUE(t.contains(QStringLiteral("CLASSE DO PRODUTO")));
    EXPECT_FALSE(t.contains(QStringLiteral("FORNECEDOR")));
    // Each supplier once, as its group's header, its products under it.
    EXPECT_EQ(t.count(QStringLiteral("TINTAS D'OURO")), 1);
    // Supplier and class have changed places: the supplier is now the header and the class fills
    // the column. The half unit prints with a decimal comma.
    EXPECT_EQ(t.mid(t.indexOf(QStringLiteral("FERRAGENS-SUL")), 5),
              (QStringList{"FERRAGENS-SUL", "00002", "PREGO 17X21", "FERRAGENS", "0,5"}));
    // Nine texts span the header, the whole first row with its counting box and the start of the
    // second. This shows that the second product follows without the header being repeated.
    EXPECT_EQ(t.mid(t.indexOf(QStringLiteral("TINTAS D'OURO")), 9),
              (QStringList{"TINTAS D'OURO", "00003", "ARAME", "FERRAGENS", "-3", "[          ]", "00001",
                           "TINTA BRANCA", "PINTURA"}));
}

// Adds sellers and sales to the product fixture. A sale has a header row and one or more item
// rows, and seller, date, value and commission are stored on the items, so the report must gather
// them per sale.
class Comissao : public PainelsCarne {
protected:
    void SetUp() override
    {
        PainelsCarne::SetUp();
        // The code has four digits and the name contains a dash, so cutting the code out of the
        // displayed text at a dash or at a fixed width would go wrong. CAIO, marked NÃO, must not
        // be offered in the list.
        insertRow("FUNCIONARIO",
                  {{"AUTCOD_VDD", 1234},
                   {"NOME_VDD", QStringLiteral("ANA-MARIA")},
                   {"CTRL_COMISSAO_VDD", QStringLiteral("SIM")}});
        insertRow(
            "FUNCIONARIO",
            {{"AUTCOD_VDD", 7}, {"NOME_VDD", QStringLiteral("BETO")}, {"CTRL_COMISSAO_VDD", QStringLiteral("SIM")}});
        insertRow(
            "FUNCIONARIO",
            {{"AUTCOD_VDD", 8}, {"NOME_VDD", QStringLiteral("CAIO")}, {"CTRL_COMISSAO_VDD", QStringLiteral("NÃO")}});
        venda(1, 101, "ATA");
        venda(2, 102, "VAR");
        venda(3, 103, "VAR");
        // Items 1 and 2 belong to the same sale and seller: (100 - 10) + 50 = 140 sold, and 4.5 +
        // 2.5 = 7 in commission. The other two must be filtered out, one by seller and one by
        // date.
        item(1, 1, 1234, QDate(2026, 3, 2), 100, 10, 4.5);
        item(2, 1, 1234, QDate(2026, 3, 2), 50, 0, 2.5);
        item(3, 2, 7, QDate(2026, 3, 3), 70, 0, 3); // another seller
        item(4, 3, 1234, QDate(2026, 4, 1), 40, 0, 2); // after the period
    }
    void venda(int id, int pedido, const char* modo)
    {
        insertRow("VENDAS",
                  {{"AUTOCOD_VEN", id},
                   {"N_PED_VEN", pedido},
                   {"MODO_VEN", QString::fromLatin1(modo)},
                   {"FORM_PG_VEN", QStringLiteral("A VISTA")},
                   {"MEIO_PAGTO_VEN", QStringLiteral("DINHEIRO")}});
    }
    // The venda argument is the internal id of the sale, not the order number: item 1 points to
    // sale 1, which prints as order 101.
    void item(int id, int venda, int vendedor, const QDate& data, double total, double desconto, double comissao)
    {
        insertRow("VENDAS_DET",
                  {{"AUTOCOD_VD", id},
                   {"COD_VD", venda},
                   {"CODVENDEDOR_VD", vendedor},
                   {"DATA_VD", data},
                   {"TOTAL_VD", total},
                   {"DESC_VD", desconto},
                   {"COMISSAO_VD", comissao}});
    }
    // Sets the whole of March 2026 as the period and leaves the seller unchosen, so each test
    // decides on that itself.
    finance::PainelComissao* abrir()
    {
        finance::PainelComissao* painel = finance::mostrarComissao(*window);
        painel->DateEdit1->setDate(QDate(2026, 3, 1));
        painel->DateEdit2->setDate(QDate(2026, 3, 31));
        return painel;
    }
};

TEST_F(Comissao, SellersOnCommissionCarryTheirCodeAndTheirSalesAreSummed)
{
    finance::PainelComissao* painel = abrir();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("QUIRANOVA - COMISSÃO DE VENDAS"));
    // Two of the three employees are on commission; this ASSERT protects the reads of entries 0
    // and 1 below.
    ASSERT_EQ(painel->ComboBox1->count(), 2);
    EXPECT_EQ(painel->ComboBox1->itemText(0), QStringLiteral("ANA-MARIA-1234"));
    EXPECT_EQ(painel->ComboBox1->itemData(0).toInt(), 1234) << "a dash in the name or a long code picks the right one";
    EXPECT_EQ(painel->ComboBox1->itemText(1), QStringLiteral("BETO-7"));

    painel->ComboBox1->setCurrentIndex(0);
    // The search reports success through its return value. The record count and field checks that
    // follow make sense only once it has filled the dataset.
    ASSERT_TRUE(painel->Button3Click());
    // One record for two items: the rows are grouped by sale, and the discount is already taken
    // off the sum.
    ASSERT_EQ(painel->CDS_COMISSAO->recordCount(), 1);
    EXPECT_EQ(painel->CDS_COMISSAO->fieldByName(QStringLiteral("TOTALVENDIDO"))->asFloat(), 140);
    // The window shows the number of sales padded to two digits, whereas the printed total further
    // down shows a plain 1.
    EXPECT_EQ(painel->Label10->text(), QStringLiteral("01"));
    EXPECT_EQ(painel->E_TOTALPAGO->text(), QStringLiteral("R$ 7,00"));

    // Prints with the seller and the period chosen above.
    painel->Button2Click();
    EXPECT_EQ(saida->subtitle, QStringLiteral("Relatório de Comissão"));
    const QStringList t = texts();
    for (const char* expected : {"CASA DAS TINTAS", "RELATÓRIO DE COMISSÃO DE VENDAS NO PERÍODO DE:", "01/03/2026",
                                 "ATÉ", "31/03/2026", "VENDEDOR:", "1234", "ANA-MARIA", "PEDIDO", "DATA", "TOTAL",
                                 "COMISSAO", "FORMA PAGTO", "MEIO PAGTO", "MODO", "TOTAIS..........:", "Venda(s)"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(expected))) << expected;
    // The whole row of order 101 is compared in sequence. The stored mode ATA appears on the page
    // as Atacado.
    EXPECT_EQ(t.mid(t.indexOf(QStringLiteral("00101")), 7),
              (QStringList{"00101", "02/03/2026", "140,00", "7,00", "A VISTA", "DINHEIRO", "Atacado"}));
    EXPECT_EQ(t.mid(t.indexOf(QStringLiteral("TOTAIS..........:")), 5),
              (QStringList{"TOTAIS..........:", "140,00", "7,00", "1", "Venda(s)"}));
}

TEST_F(Comissao, SellerAndDatesAreAskedFor)
{
    finance::PainelComissao* painel = abrir();
    // The dates are filled but no seller is chosen, so the print button stops at the seller
    // message.
    painel->Button2Click();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Informe o vendedor"));
    // With a seller chosen, only the cleared end date can stop the search, so the next message is
    // about the period.
    painel->ComboBox1->setCurrentIndex(1);
    painel->DateEdit2->setDate(QDate());
    painel->Button3Click();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Favor informe as Datas do Período de vendas!"));
    // Neither refusal may leave a printed page behind.
    EXPECT_FALSE(saida->pages);
}

TEST_F(PainelsCarne, MenuItemsOpenTheirPanelsOnTheirWindows)
{
    // The openers are kept in a registry shared by the whole program. It is emptied first so that
    // only those registered on the next line can answer, and emptied again after use so that later
    // tests do not inherit them.
    shell::clearOpeners();
    finance::registerReportPanelOpeners();
    struct Seen {
        QString caption;
        QString panel;
    };
    std::vector<Seen> seen;
    // The handler runs while each dialog is open and notes which panel is on show. Being visible
    // matters, not just being found, because a window may contain a panel that is hidden.
    responder->onEveryModal([&](QDialog* d) {
        for (const char* name :
             {"PANEL_RECEBER", "PANEL_PAGAR", "Panel_tabelaprecos", "Panel_balanco", "Panel_comissao"})
            if (auto* p = d->findChild<QWidget*>(QString::fromLatin1(name)); p && p->isVisible())
                seen.push_back({d->windowTitle(), p->objectName()});
    });
    // These strings are lookup keys and must match the registered ones letter for letter, odd
    // spellings included. Their order fixes the positions checked in seen.
    for (const char* item : {"RelatriodeContasaReceber1Click", "RelatriodeContasaPagar1Click", "abeladePreos1Click",
                             "Balanogeral1Click", "Comissodevendas1Click"})
        EXPECT_TRUE(shell::openWindow(QString::fromLatin1(item))) << item;
    shell::clearOpeners();
    // Must be an ASSERT: with fewer than five entries the indexed reads below would run past the
    // end of the vector. A sixth would mean that some window showed two panels at once or that an
    // extra dialog opened.
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[0].panel, QStringLiteral("PANEL_RECEBER"));
    EXPECT_EQ(seen[1].panel, QStringLiteral("PANEL_PAGAR"));
    EXPECT_EQ(seen[1].caption, QStringLiteral("QUIRANOVA - SISTEMA COMERCIAL"));
    EXPECT_EQ(seen[2].panel, QStringLiteral("Panel_tabelaprecos"));
    EXPECT_EQ(seen[3].panel, QStringLiteral("Panel_balanco"));
    EXPECT_EQ(seen[4].panel, QStringLiteral("Panel_comissao"));
}

} // namespace
