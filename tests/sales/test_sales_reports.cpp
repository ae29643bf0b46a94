// The sales, purchases, services and performance reports asked for on the
// class window's panels: the rows each selection picks, the printed layout
// with its groups and totals, and the refusals.

#include "order_fixture.h"

#include "platform/db/client_dataset.h"
#include "platform/report/prepared_report.h"
#include "platform/ui/date_edit.h"
#include "registers/products/unt_classe.h"
#include "sales/reports/panel_compras.h"
#include "sales/reports/panel_desempenho.h"
#include "sales/reports/panel_desempenho_cli.h"
#include "sales/reports/panel_servico.h"
#include "sales/reports/panel_vendas.h"
#include "sales/reports/report_openers.h"
#include "shell/company_data.h"
#include "shell/window_openers.h"
#include "support/report_ink.h"
#include "support/window/printed_report.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

using salestest::OrderTest;

namespace {

// Runs the report panels against a small, fully known set of sales and compares both the dataset a
// panel selects and the texts on the printed page. SetUp seeds the rows, a test opens a panel,
// sets its boxes and calls the button's handler, and the resulting report is read back through the
// member printed. The figures expected in the tests are worked out from the seeded rows, so a
// change to one row moves totals in several tests at once.
class SalesReports : public OrderTest {
protected:
    // The base SetUp has to run first: exec and the helpers below use the connection it prepares,
    // and the two UPDATE statements need products 1 and 2 to exist already. An UPDATE that matches
    // no row raises no SQL error, so a missing product would show up only later, as a wrong
    // supplier or class in a report.
    void SetUp() override
    {
        OrderTest::SetUp();
        shell::company().nome_fant_emp = QStringLiteral("CASA DO REPARO");
        shell::company().razao_emp = QStringLiteral("CASA DO REPARO LTDA");
        for (const char* sql : {
                 "INSERT INTO FORNECEDOR (AUTCOD_FOR, NOME_FOR) VALUES (10, 'METALURGICA SUL')",
                 "INSERT INTO FORNECEDOR (AUTCOD_FOR, NOME_FOR) VALUES (11, 'TINTAS-ALFA')",
                 "INSERT INTO FORNECEDOR (AUTCOD_FOR, NOME_FOR) VALUES (1000, 'ACME')",
                 "INSERT INTO CLASSE (AUTCOD_CLA, NOME_CLA) VALUES (1, 'TELAS')",
                 "INSERT INTO CLASSE (AUTCOD_CLA, NOME_CLA) VALUES (2, 'FIXACAO')",
                 "INSERT INTO SUBCLASSE (AUTCOD_SUB, COD_CLA, NOME_SUB, COD_SUBCLA) VALUES (1, 1, 'LCD', 'L01')",
                 "INSERT INTO SUBCLASSE (AUTCOD_SUB, COD_CLA, NOME_SUB, COD_SUBCLA) VALUES (2, 2, 'ROSCA', 'P01')",
                 "UPDATE PRODUTOS SET CODFOR_PROD = 10, CODCLASSE_PROD = 1, CODSUBCLA_PROD = 'L01' WHERE COD_PROD = 1",
                 "UPDATE PRODUTOS SET CODFOR_PROD = 1000, CODCLASSE_PROD = 2, CODSUBCLA_PROD = 'P01' WHERE COD_PROD = "
                 "2",
                 // CAPA (4) has no supplier.
                 "INSERT INTO FUNCIONARIO (AUTCOD_VDD, NOME_VDD) VALUES (3, 'JOSE-MARIA')",
                 "INSERT INTO FUNCIONARIO (AUTCOD_VDD, NOME_VDD) VALUES (1200, 'BETO')",
                 "INSERT INTO CLIENTES (COD_CLI, NOME_CLI, TIPO_CLI, ATIVO_CLI) VALUES (7, 'BIA', 'F', 'S')",
             })
            exec(QString::fromUtf8(sql));
        //   key ped   date          mode   customer total discount
        sale(1, 101, "2024-02-10", "VAR", 9, 115, 10);
        // The only wholesale sale (ATA) and the only one of customer 7, so the wholesale filter
        // must give exactly item 3, and BIA's figures come from this row alone.
        sale(2, 102, "2024-02-10", "ATA", 7, 40, 0);
        // Customer 0 stands for a sale without a registered customer. The sales report counts its
        // 6,00, while the customer lists must leave it out.
        sale(3, 103, "2024-02-11", "VAR", 0, 6, 0);
        // Dated one day after the end of the February period, so it shows whether the upper limit
        // holds. It comes back in once a test leaves the end date open.
        sale(4, 104, "2024-03-01", "VAR", 9, 100, 0);
        //   key sale product qty  price total  discount date  seller
        item(1, 1, 1, 1, 100, 100, 10, "2024-02-10", 3);
        // Product 2 is sold here, 10 units, and again in item 4, 4 units. The performance list
        // must add them up to 14.
        item(2, 1, 2, 10, 1.5, 15, 0, "2024-02-10", 1200);
        item(3, 2, 4, 2, 20, 40, 0, "2024-02-10", 3);
        // The discount is NULL here, not 0. The day's discount line must still print R$ 0,00 and
        // its total must stay 6,00 instead of turning empty.
        item(4, 3, 2, 4, 1.5, 6, QVariant(), "2024-02-11", 1200);
        item(5, 4, 1, 1, 100, 100, 0, "2024-03-01", 3);
    }
    // The openers are registered in the shell and not in this object, so they would outlast the
    // test that registered them. Clearing them here keeps one test's menu items from answering in
    // the next.
    void TearDown() override
    {
        shell::clearOpeners();
        OrderTest::TearDown();
    }
    // Writes a sale's header only. Total and discount are stored as given and are not computed
    // from the items, so the caller must keep them in step: sale 1 carries 115 because its items
    // are 100 and 15, and a discount of 10 that matches item 1.
    void sale(int key, int ped, const char* date, const char* modo, int cliente, double total, double desconto)
    {
        db::SqlQuery q(dm->CONEX,
                       QStringLiteral("INSERT INTO VENDAS (AUTOCOD_VEN, N_PED_VEN, DATA_VEN, MODO_VEN,"
                                      " CODCLI_VEN, VLR_TOTAL_VEN, VLR_DES_VEN) VALUES (:K, :P, :D, :M,"
                                      " :C, :T, :DS)"));
        q.setInt(QStringLiteral("K"), key);
        q.setInt(QStringLiteral("P"), ped);
        // The text must be an ISO date such as 2024-02-10. Qt answers other text with an invalid
        // QDate and no error.
        q.setDate(QStringLiteral("D"), QDate::fromString(QString::fromLatin1(date), Qt::ISODate));
        q.setString(QStringLiteral("M"), QString::fromLatin1(modo));
        q.setInt(QStringLiteral("C"), cliente);
        q.setDouble(QStringLiteral("T"), total);
        q.setDouble(QStringLiteral("DS"), desconto);
        q.execute();
    }
    // Adds one line to the sale whose key is given second. The total is before discount: item 1
    // stores 100 with a discount of 10, and the report prints 90,00. Date and seller are stored on
    // the line itself, so the date has to repeat that of the sale.
    void item(int key, int sale, int produto, double qt, double preco, double total, const QVariant& desconto,
              const char* date, int vendedor)
    {
        db::SqlQuery q(dm->CONEX,
                       QStringLiteral("INSERT INTO VENDAS_DET (AUTOCOD_VD, COD_VD, CODPROD_VD, QT_VD,"
                                      " VLR_VD, TOTAL_VD, DESC_VD, DATA_VD, CODVENDEDOR_VD) VALUES (:K,"
                                      " :S, :P, :Q, :V, :T, :DS, :D, :VD)"));
        q.setInt(QStringLiteral("K"), key);
        q.setInt(QStringLiteral("S"), sale);
        q.setInt(QStringLiteral("P"), produto);
        q.setDouble(QStringLiteral("Q"), qt);
        q.setDouble(QStringLiteral("V"), preco);
        q.setDouble(QStringLiteral("T"), total);
        // Bound as a QVariant, unlike the other numbers, so that a caller can pass an empty one
        // and store NULL.
        q.setParam(QStringLiteral("DS"), desconto);
        q.setDate(QStringLiteral("D"), QDate::fromString(QString::fromLatin1(date), Qt::ISODate));
        q.setInt(QStringLiteral("VD"), vendedor);
        q.execute();
    }
    // Collects one field over the whole dataset in its current order, so comparing the result
    // checks the sorting as well as the selection. It moves the cursor and leaves it at the end;
    // code that needs a current row afterwards must position it again.
    static QStringList column(db::ClientDataSet& ds, const char* field)
    {
        QStringList values;
        for (ds.first(); !ds.eof(); ds.next())
            values << ds.fieldByName(QString::fromLatin1(field))->asString();
        return values;
    }
    // Both ends are set explicitly. 2024 is a leap year, so the 29th is the last day of the month
    // and the sale of 1 March lies just outside.
    static void fevereiro(ui::DateEdit* inicio, ui::DateEdit* fim)
    {
        inicio->setDate(QDate(2024, 2, 1));
        fim->setDate(QDate(2024, 2, 29));
    }
    // Gives each caller a new panel with a valid period, so a test changes only what it is about.
    // carregar is called before the caller picks from the panel's lists.
    std::unique_ptr<TPanel_vendas> vendas()
    {
        auto p = openWindow<TPanel_vendas>();
        p->carregar();
        fevereiro(p->DateEdit1, p->DateEdit2);
        return p;
    }
    static void choose(QComboBox* list, const QString& text)
    {
        const int at = list->findText(text);
        ASSERT_GE(at, 0) << text.toStdString();
        list->setCurrentIndex(at);
    }
    // Pages count from 1. Checks the layout alone: a page fails when two of its texts overlap,
    // whatever they say, and a report without pages passes.
    static void expectClean(const report::PreparedReport& pages)
    {
        for (int n = 1; n <= pages.pageCount(); ++n)
            EXPECT_EQ(qn::test::overlappingTexts(pages.page(n)), QStringList()) << "page " << n;
    }

    // Receives the report a panel prints. pages is empty until a report arrives and keeps the last
    // one afterwards, so a test that prints repeatedly resets it when it must prove that this very
    // click printed.
    qn::test::PrintedReport printed;
};

TEST_F(SalesReports, SalesReportGroupsByDayWithItsThreeSubTotalsAndThePeriodTotal)
{
    auto p = vendas();
    p->Button1Click();
    ASSERT_TRUE(printed.pages);
    EXPECT_EQ(printed.subtitle, QStringLiteral("Relatório de Vendas"));
    EXPECT_EQ(column(*p->CDS_VENDAS, "AUTOCOD_VD"), (QStringList{"1", "2", "3", "4"})); // no March
    ASSERT_EQ(printed.pages->pageCount(), 1);
    // The page becomes a flat list of texts in print order. The checks below rely on neighbours: a
    // label is followed by its value, and the cells of a row stand side by side.
    const QStringList t = printed.pages->page(1).texts();
    for (const char* expected : {"CASA DO REPARO",
                                 "RELATÓRIO DE VENDAS",
                                 "PERÍODO:",
                                 "01/02/2024",
                                 "E",
                                 "29/02/2024",
                                 "Relacionado Todas as vendas",
                                 "Vendedor.:",
                                 " Todos",
                                 "Modo:",
                                 "Todos",
                                 "Nº PED",
                                 "CÓD",
                                 "PRODUTO",
                                 "FORNECEDOR",
                                 "QUAT",
                                 "VALOR",
                                 "TOTAL",
                                 "DESCTO",
                                 "MODO",
                                 "Empresa:",
                                 "CASA DO REPARO LTDA",
                                 "Pág.: 1"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(expected))) << expected;
    // Gives -1 when the text is missing. The second argument starts the search further on, which
    // is how a label that repeats for each day is tied to one day.
    const auto at = [&t](const QString& s, int from = 0) { return t.indexOf(s, from); };
    // Item 1: total net of its discount; the product without supplier still listed.
    EXPECT_EQ(t.mid(at("101"), 9),
              (QStringList{"101", "1", "TELA 15", "METALURGICA SUL", "1", "100,00", "90,00", "10,00", "VAR"}));
    EXPECT_TRUE(t.contains(QStringLiteral("CAPA")));
    // Day 10: 155 before discounts, 10 of discounts, 145 sold; day 11 without discounts.
    const int dia10 = at("10/02/2024");
    // The day's date heads its group. Both positions are asserted before use, because the searches
    // below start from them and would otherwise read labels of another group.
    const int dia11 = at("11/02/2024");
    ASSERT_GT(dia10, 0);
    ASSERT_GT(dia11, dia10);
    EXPECT_EQ(t.at(at("Sub-Total dia:", dia10) + 1), QStringLiteral("R$ 155,00"));
    EXPECT_EQ(t.at(at("Descontos do dia:", dia10) + 1), QStringLiteral("R$ 10,00"));
    EXPECT_EQ(t.at(at("Total Dia:", dia10) + 1), QStringLiteral("R$ 145,00"));
    // Shows that the three values just read belong to day 10: its total stands before the heading
    // of day 11.
    EXPECT_LT(at("Total Dia:", dia10), dia11);
    EXPECT_EQ(t.at(at("Sub-Total dia:", dia11) + 1), QStringLiteral("R$ 6,00"));
    EXPECT_EQ(t.at(at("Descontos do dia:", dia11) + 1), QStringLiteral("R$ 0,00"));
    // The period total is net of discounts: 145 for day 10 plus 6 for day 11. Adding the
    // sub-totals would give 161.
    EXPECT_EQ(t.at(at("TOTAL NO PERÍODO:") + 1), QStringLiteral("R$ 151,00"));
    expectClean(*printed.pages);
}

TEST_F(SalesReports, EachSelectionOfTheSalesPanelPicksItsItemsByBoundCodes)
{
    // Codes come from the lists' item data: a seller whose name holds a "-",
    // a seller and a supplier with codes above 999.
    const struct {
        // An entry of ComboBox1. It decides which selection applies: "Por Fornecedor" with
        // ACME-1000 leads to product 2 and so to items 2 and 4. Seller and mode narrow the result
        // further, so the last case combines supplier 10, seller 3 and retail and leaves only item
        // 1.
        const char* kind;
        const char* choice; // the ComboBox2 entry, or the product code typed
        const char* seller;
        const char* mode;
        // The keys of the items expected, in report order. Item 5 matches several of these
        // selections, such as supplier 10 or seller 3, but is absent from each list because it is
        // dated in March.
        QStringList items;
        const char* description;
    } cases[] = {
        {"Por Produto", "2", " Todos", "Todos", {"2", "4"}, "Por Produto = 00002"},
        {"Por Classe", "2-FIXACAO", " Todos", "Todos", {"2", "4"}, "Por Classe = 2-FIXACAO"},
        {"Por Subclasse", "L01-LCD", " Todos", "Todos", {"1"}, "Por Subclasse = L01-LCD"},
        {"Por Fornecedor", "ACME-1000", " Todos", "Todos", {"2", "4"}, "Por Fornecedor = ACME-1000"},
        {"Todos", "", "JOSE-MARIA-3", "Todos", {"1", "3"}, "Relacionado Todas as vendas"},
        {"Todos", "", "BETO-1200", "Todos", {"2", "4"}, "Relacionado Todas as vendas"},
        {"Todos", "", " Todos", "Atacado", {"3"}, "Relacionado Todas as vendas"},
        {"Todos", "", " Todos", "Varejo", {"1", "2", "4"}, "Relacionado Todas as vendas"},
        {"Por Fornecedor",
         "METALURGICA SUL-10",
         "JOSE-MARIA-3",
         "Varejo",
         {"1"},
         "Por Fornecedor = METALURGICA SUL-10"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.choice + " " + c.seller + " " + c.mode);
        auto p = vendas();
        choose(p->ComboBox1, QString::fromUtf8(c.kind));
        if (p->Edit1->isVisibleTo(p.get()))
            p->Edit1->setText(QString::fromUtf8(c.choice));
        else if (p->ComboBox2->isVisibleTo(p.get()))
            choose(p->ComboBox2, QString::fromUtf8(c.choice));
        choose(p->CMB_VENDEDOR, QString::fromUtf8(c.seller));
        choose(p->CMB_MODOVENDA, QString::fromUtf8(c.mode));
        // Without the reset, the report of the case before would satisfy the ASSERT below even if
        // this click printed nothing.
        printed.pages.reset();
        p->Button1Click();
        ASSERT_TRUE(printed.pages);
        EXPECT_EQ(column(*p->CDS_VENDAS, "AUTOCOD_VD"), c.items);
        const QStringList t = printed.pages->page(1).texts();
        EXPECT_TRUE(t.contains(QString::fromUtf8(c.description)));
        const QString seller = QString::fromUtf8(c.seller);
        EXPECT_TRUE(t.contains(seller == QLatin1String(" Todos") ? seller : seller.section(QLatin1Char('-'), 0, -2)));
    }
}

TEST_F(SalesReports, TheSearchKindShowsItsOwnBoxAndCaption)
{
    // One panel serves all the cases, so each change of kind must also hide the box of the kind
    // before and replace its entries.
    auto p = vendas();
    const struct {
        const char* kind;
        const char* caption;
        bool edit;
        bool list;
        // The order inside an entry differs by kind: classes and subclasses put the code first,
        // suppliers put it last. Code that takes the key out of an entry's text has to know which
        // it has.
        QStringList entries;
    } cases[] = {
        {"Por Produto", "Cód. Produto:", true, false, {}},
        {"Por Classe", "Informe a Classe:", false, true, {"1-TELAS", "2-FIXACAO"}},
        {"Por Subclasse", "Informe a Subclasse:", false, true, {"L01-LCD", "P01-ROSCA"}},
        {"Por Fornecedor", "Informe o Fornecedor:", false, true, {"ACME-1000", "METALURGICA SUL-10", "TINTAS-ALFA-11"}},
        {"Todos", "Relacionar todas as vendas:", false, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        choose(p->ComboBox1, QString::fromUtf8(c.kind));
        EXPECT_EQ(p->LBL_PESQUISA->text(), QString::fromUtf8(c.caption));
        EXPECT_EQ(p->Edit1->isVisibleTo(p.get()), c.edit);
        EXPECT_EQ(p->ComboBox2->isVisibleTo(p.get()), c.list);
        QStringList entries;
        // For a kind without a list the loop does not run and entries stays empty, so whatever the
        // hidden box still holds is not compared.
        for (int i = 0; c.list && i < p->ComboBox2->count(); ++i)
            entries << p->ComboBox2->itemText(i);
        EXPECT_EQ(entries, c.entries);
    }
    EXPECT_EQ(p->CMB_VENDEDOR->itemText(0), QStringLiteral(" Todos"));
}

TEST_F(SalesReports, TheSalesPanelRefusesWhatItCannotSelectAndPrintsNothing)
{
    const struct {
        const char* what;
        // Spoils one input of a panel that is otherwise ready to print, so the message can only
        // come from that input. The half-typed end date has text in its box but is no date, and
        // must be refused like an empty one.
        std::function<void(TPanel_vendas&)> change;
        const char* message;
    } cases[] = {
        {"no search kind", [](TPanel_vendas& p) { p.ComboBox1->setCurrentIndex(-1); },
         "Informe o Tipo de Pesquisa que relacionará as vendas!"},
        {"no start", [](TPanel_vendas& p) { p.DateEdit1->clear(); }, "Informe as Datas do Período!"},
        {"half an end", [](TPanel_vendas& p) { p.DateEdit2->lineEdit()->setText(QStringLiteral("12/03/____")); },
         "Informe as Datas do Período!"},
        {"product code not a number",
         [](TPanel_vendas& p) {
             // The kind is set first, to the entry that uses Edit1; the code typed there is then
             // converted to a number when the button is pressed.
             p.ComboBox1->setCurrentIndex(1);
             p.Edit1->setText(QStringLiteral("12A"));
         },
         "'12A' não é um valor inteiro válido"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto p = vendas();
        c.change(*p);
        // Two cases expect the same message about the dates. Without clearing, the second could
        // pass on the message left by the first.
        responder->clearMessages();
        p->Button1Click();
        EXPECT_FALSE(printed.pages);
        EXPECT_EQ(responder->lastMessage().text, QString::fromUtf8(c.message));
    }
}

TEST_F(SalesReports, PurchasesReportGroupsByDayAndNarrowsToOneSupplier)
{
    // Two suppliers share 10 February, supplier 10 returns on the 12th, and purchase 4 falls in
    // March at a price that would be plain in any total. Three of the lines leave tax, freight and
    // extra cost NULL, and must still be listed and added up.
    for (const char* sql : {
             "INSERT INTO COMPRAS (AUTOCOD_COM, DATAC_COM, CODFOR_COM) VALUES (1, '2024-02-10', 10)",
             "INSERT INTO COMPRAS (AUTOCOD_COM, DATAC_COM, CODFOR_COM) VALUES (2, '2024-02-10', 1000)",
             "INSERT INTO COMPRAS (AUTOCOD_COM, DATAC_COM, CODFOR_COM) VALUES (3, '2024-02-12', 10)",
             "INSERT INTO COMPRAS (AUTOCOD_COM, DATAC_COM, CODFOR_COM) VALUES (4, '2024-03-05', 10)",
             "INSERT INTO COMPRAS_DET (AUTOCOD_CD, CODCOMPRA_CD, NOMEPROD_CD, QT_CD, CUST_CD, IPI_CD, FRETE_CD,"
             " C_EXTRA_CD, CUSTF_CD) VALUES (1, 1, 'TELA 15', 2, 50, 5, 2, 1, 55)",
             "INSERT INTO COMPRAS_DET (AUTOCOD_CD, CODCOMPRA_CD, NOMEPROD_CD, QT_CD, CUST_CD, CUSTF_CD)"
             " VALUES (2, 2, 'PARAFUSO', 100, 1, 1)",
             "INSERT INTO COMPRAS_DET (AUTOCOD_CD, CODCOMPRA_CD, NOMEPROD_CD, QT_CD, CUST_CD, CUSTF_CD)"
             " VALUES (3, 3, 'TELA 15', 1, 60, 60)",
             "INSERT INTO COMPRAS_DET (AUTOCOD_CD, CODCOMPRA_CD, NOMEPROD_CD, QT_CD, CUST_CD, CUSTF_CD)"
             " VALUES (4, 4, 'MARÇO', 1, 999, 999)",
         })
        exec(QString::fromUtf8(sql));
    auto p = openWindow<TPanel_compras>();
    p->carregar();
    // Three suppliers at positions 1 to 3 mean that one entry stands before them. The last one
    // also shows that a "-" inside the name does not disturb the code at the end.
    EXPECT_EQ(p->cmb_fornecedor->itemText(3), QStringLiteral("TINTAS-ALFA-11"));
    fevereiro(p->DateEdit5, p->DateEdit6);
    p->Button3Click();
    ASSERT_TRUE(printed.pages);
    EXPECT_EQ(printed.subtitle, QStringLiteral("Relatório de Compras"));
    QStringList t = printed.pages->page(1).texts();
    for (const char* expected : {"CASA DO REPARO", "RELATÓRIO DE COMPRAS", "PERÍODO:", "01/02/2024", "29/02/2024",
                                 "Fornecedor:", " Todos", "CÓDIGO", "PRODUTO", "QT", "CUSTO", "IPI", "Frete", "OUTROS",
                                 "C. FINAL", "TOTAL", "Empresa:", "CASA DO REPARO LTDA", "Pág.: 1"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(expected))) << expected;
    EXPECT_FALSE(t.contains(QStringLiteral("MARÇO")));
    // Starts one text before the product name to take in the code. The row total uses the final
    // cost and not the purchase cost: 2 x 55,00 gives 110,00, where 2 x 50,00 would give 100,00.
    EXPECT_EQ(t.mid(t.indexOf(QStringLiteral("TELA 15")) - 1, 9),
              (QStringList{"1", "TELA 15", "2", "50,00", "5,00", "2,00", "1,00", "55,00", "110,00"}));
    const int dia12 = t.indexOf(QStringLiteral("12/02/2024"));
    // The two purchases of the 10th, 110 and 100. The next check proves that this first day total
    // stands before the heading of the 12th.
    EXPECT_EQ(t.at(t.indexOf(QStringLiteral("TOTAL DIA...:")) + 1), QStringLiteral("210,00"));
    EXPECT_LT(t.indexOf(QStringLiteral("TOTAL DIA...:")), dia12);
    EXPECT_EQ(t.at(t.indexOf(QStringLiteral("TOTAL DIA...:"), dia12) + 1), QStringLiteral("60,00"));
    EXPECT_EQ(t.at(t.indexOf(QStringLiteral("TOTAL GERAL.:")) + 1), QStringLiteral("270,00"));
    expectClean(*printed.pages);

    choose(p->cmb_fornecedor, QStringLiteral("ACME-1000"));
    // Printed again from the same panel. The results differ from the first report, one purchase
    // and 100,00 in place of 270,00, so they show that the new supplier took effect.
    p->Button3Click();
    EXPECT_EQ(column(*p->CDS_COMPRAS, "CODCOMPRA_CD"), QStringList{"2"});
    t = printed.pages->page(1).texts();
    EXPECT_TRUE(t.contains(QStringLiteral("ACME")));
    EXPECT_EQ(t.at(t.indexOf(QStringLiteral("TOTAL GERAL.:")) + 1), QStringLiteral("100,00"));
}

TEST_F(SalesReports, ServicesReportNarrowsByKindAndConclusionAndAsksForThePeriod)
{
    // The two orders differ in both kind and conclusion, so each filter can separate them. Order
    // 51's kind contains the word SERVIÇOS but must not match the choice "SERVIÇOS": kinds are
    // compared whole.
    for (const char* sql : {
             "INSERT INTO ORDEM_SERV (AUTOCOD, DATA_ABR, TIPO, CONCLUIDO) VALUES (50, '2025-03-10', 'SERVIÇOS', 'SIM')",
             "INSERT INTO ORDEM_SERV (AUTOCOD, DATA_ABR, TIPO, CONCLUIDO) VALUES (51, '2025-03-11',"
             " 'PRODUTOS/SERVIÇOS', 'NÃO')",
             "INSERT INTO SERVICO (AUTOCOD, N_ORDSV, COD_SERV, QUT_SERV, VALOR, TOTAL_SERV, DESC_COMISS)"
             " VALUES (1, 50, 1, 1, 80, 80, 0)",
             "INSERT INTO SERVICO (AUTOCOD, N_ORDSV, COD_SERV, QUT_SERV, VALOR, TOTAL_SERV, DESC_COMISS)"
             " VALUES (2, 51, 2, 2, 25, 50, 10)",
         })
        exec(QString::fromUtf8(sql));
    auto p = openWindow<TPanel_servico>();
    // Pressed before a date is set. Here the period is required, whereas the product performance
    // list takes empty dates to mean any period.
    p->Button4Click();
    EXPECT_FALSE(printed.pages);
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Favor, informe o período"));

    p->DateEdit7->setDate(QDate(2025, 3, 1));
    p->DateEdit8->setDate(QDate(2025, 3, 31));
    const struct {
        const char* kind;
        const char* concluded;
        bool troca;
        bool limpeza;
        // Order 50 gives 80,00. The service of order 51 gives 45,00, its total of 50 less 10
        // percent, so both together make 125,00.
        const char* total;
    } cases[] = {
        {" Todos", " Todos", true, true, "125,00"},
        {"SERVIÇOS", " Todos", true, false, "80,00"},
        {" Todos", "NÃO", false, true, "45,00"},
        {"SERVIÇOS", "NÃO", false, false, "0,00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + "/" + c.concluded);
        choose(p->CMB_TIPOSERV, QString::fromUtf8(c.kind));
        choose(p->CMB_POSI, QString::fromUtf8(c.concluded));
        printed.pages.reset();
        p->Button4Click();
        // The last case matches no service, yet a report must still come out, with a general total
        // of 0,00.
        ASSERT_TRUE(printed.pages);
        EXPECT_EQ(printed.subtitle, QStringLiteral("Relatório de Serviços"));
        const QStringList t = printed.pages->page(1).texts();
        EXPECT_TRUE(t.contains(QString::fromUtf8(c.kind)));
        EXPECT_EQ(t.contains(QStringLiteral("TROCA DE TELA")), c.troca);
        EXPECT_EQ(t.contains(QStringLiteral("LIMPEZA")), c.limpeza);
        EXPECT_EQ(t.at(t.indexOf(QStringLiteral("Total Geral....:")) + 1), QString::fromUtf8(c.total));
    }
}

TEST_F(SalesReports, ProductPerformanceListsAreCutToTheChosenSizeLeastSoldFirstForTheLeastList)
{
    // Twelve more products, product 10 + n sold n units in February.
    for (int n = 1; n <= 12; ++n) {
        product(10 + n, QStringLiteral("ITEM %1").arg(n, 2, 10, QLatin1Char('0')), 1, 1);
        // The lines hang on sale 3, and their keys start at 101 to stay clear of those from SetUp.
        // Its header total is left at 6, as the list under test counts units sold.
        item(100 + n, 3, 10 + n, n, 1, n, 0, "2024-02-11", 3);
    }
    auto p = openWindow<TPanel_desempenho>();
    EXPECT_EQ(p->CMB_MAIS->currentText(), QStringLiteral("100"));
    EXPECT_TRUE(p->RB_MAIS->isChecked());
    fevereiro(p->DateEdit3, p->DateEdit4);
    // Fifteen products sold in February, so a size of 10 must cut five: ITEM 03, ITEM 02, CAPA,
    // ITEM 01 and TELA 15.
    p->CMB_MAIS->setCurrentText(QStringLiteral("10"));
    p->Button2Click();
    ASSERT_TRUE(printed.pages);
    // PARAFUSO 14, ITEM 12 ... ITEM 04; positions 1 to 10.
    EXPECT_EQ(column(*p->CDS_DESEMPENHO, "CODPROD_VD"),
              (QStringList{"2", "22", "21", "20", "19", "18", "17", "16", "15", "14"}));
    QStringList t = printed.pages->page(1).texts();
    for (const char* expected :
         {"CASA DO REPARO", "RELATÓRIO DE PRODUTOS MAIS VENDIDOS", "PERÍODO:", "01/02/2024", "29/02/2024", "CÓDIGO",
          "PRODUTO", "QUAT", "POS.", "OBS.: LISTA DOS 10 PRODUTOS COM MAIS VENDAS"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(expected))) << expected;
    // A row reads code, name, units, position. The number 14 is the units of PARAFUSO here, but
    // the code of ITEM 04 in the next check.
    EXPECT_EQ(t.mid(t.indexOf(QStringLiteral("PARAFUSO")) - 1, 4), (QStringList{"2", "PARAFUSO", "14", "1"}));
    EXPECT_EQ(t.mid(t.indexOf(QStringLiteral("ITEM 04")) - 1, 4), (QStringList{"14", "ITEM 04", "4", "10"}));
    expectClean(*printed.pages);

    p->RB_MENOS->setChecked(true);
    // The least list has its own size box. With 20 allowed and fifteen products sold, nothing is
    // cut.
    p->CMB_MENOS->setCurrentText(QStringLiteral("20"));
    p->DateEdit3->clear();
    p->DateEdit4->clear(); // any period: the March sale of TELA 15 counts
    p->Button2Click();
    // ITEM 01 sold 1. CAPA, ITEM 02 and TELA 15 tie at 2 and follow by name, which gives 4, 12, 1;
    // TELA 15 reaches 2 only with the March sale. ITEM 03 comes next with 3.
    EXPECT_EQ(column(*p->CDS_DESEMPENHO, "CODPROD_VD").mid(0, 5), (QStringList{"11", "4", "12", "1", "13"}));
    EXPECT_EQ(column(*p->CDS_DESEMPENHO, "TL_VEND").mid(0, 4), (QStringList{"1", "2", "2", "2"}));
    t = printed.pages->page(1).texts();
    EXPECT_TRUE(t.contains(QStringLiteral("RELATÓRIO DE PRODUTOS MENOS VENDIDOS")));
    EXPECT_TRUE(t.contains(QStringLiteral("OBS.: LISTA DOS 20 PRODUTOS COM MENOS VENDAS")));
    EXPECT_TRUE(t.contains(QStringLiteral("Qualquer período")));
    expectClean(*printed.pages);
}

TEST_F(SalesReports, CustomerPerformanceListsIncomeAndItemsPerCustomer)
{
    auto p = openWindow<TPanel_desempenho_cli>();
    // The start date stays for all the cases; the end is set again in each of them.
    fevereiro(p->DateEdit9, p->DateEdit10);
    const struct {
        std::function<void()> choose;
        QDate fim;
        const char* title;
        QStringList names;
        // Income is net of discount: 115 - 10 gives CARLOS 105,00. Sale 1 has two items but must
        // count once. The second case counts units instead, 1 + 10 = 11, and the third adds the
        // 100 of March to reach 205,00.
        QStringList amounts;
        const char* total;
        const char* obs;
    } cases[] = {
        {[&p] { p->RB_MAISRENDA->setChecked(true); },
         QDate(2024, 2, 29),
         "RELATÓRIO DE CLIENTES QUE GERARAM MAIS RENDA PARA A EMPRESA",
         {"CARLOS", "BIA"},
         {"105,00", "40,00"},
         "145,00",
         "OBS.: LISTA DOS 100 QUE GERARAM MAIS RENDA"},
        {[&p] { p->RB_MAISCOMPRAS->setChecked(true); },
         QDate(2024, 2, 29),
         "RELATÓRIO DE CLIENTES QUE MAIS COMPRARAM PRODUTOS(itens)",
         {"CARLOS", "BIA"},
         {"11", "2"},
         "13",
         "OBS.: LISTA DOS 100 QUE MAIS COMPRARAM PRODUTOS"},
        // Only a start: open to the end, the March sale counts.
        {[&p] { p->RB_MAISRENDA->setChecked(true); },
         QDate(),
         "RELATÓRIO DE CLIENTES QUE GERARAM MAIS RENDA PARA A EMPRESA",
         {"CARLOS", "BIA"},
         {"205,00", "40,00"},
         "245,00",
         "OBS.: LISTA DOS 100 QUE GERARAM MAIS RENDA"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        c.choose();
        // The invalid QDate of the third case empties the box, which leaves the period without an
        // end.
        p->DateEdit10->setDate(c.fim);
        printed.pages.reset();
        p->Button5Click();
        ASSERT_TRUE(printed.pages);
        EXPECT_EQ(column(*p->CDS_DESEMPENHO, "NOME_CLI"), c.names); // walk-in sales (customer 0) left out
        const QStringList t = printed.pages->page(1).texts();
        for (const char* expected : {c.title, "CÓDIGO", "CLIENTE", "TOTAL...:", c.obs})
            EXPECT_TRUE(t.contains(QString::fromUtf8(expected))) << expected;
        EXPECT_EQ(t.at(t.indexOf(QStringLiteral("CARLOS")) + 1), c.amounts.at(0));
        EXPECT_EQ(t.at(t.indexOf(QStringLiteral("BIA")) + 1), c.amounts.at(1));
        EXPECT_EQ(t.at(t.indexOf(QStringLiteral("TOTAL...:")) + 1), QString::fromUtf8(c.total));
        expectClean(*printed.pages);
    }
}

TEST_F(SalesReports, TheMenuItemsShowTheirPanelOnTheClassWindow)
{
    sales::reports::registerReportOpeners();
    const struct {
        const char* item;
        const char* panel;
    } cases[] = {
        {"Vendas2Click", "PANEL_VENDAS"},
        {"Compras3Click", "PANEL_COMPRAS"},
        {"Servios3Click", "Panel_servico"},
        {"DesempenhodeProdutos1Click", "Panel_desempenho"},
        {"Desempenho1Click", "Panel_desempenho_cli"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        bool shown = false;
        // The checks run while the window is open, because openWindow returns only after it
        // closes. An ASSERT that fails in here leaves just the callback, so shown stays false and
        // the check after openWindow reports it too.
        responder->onModal([&](QDialog* d) {
            auto* window = qobject_cast<TForm_classe*>(d);
            ASSERT_NE(window, nullptr);
            EXPECT_EQ(window->windowTitle(), QStringLiteral("QUIRANOVA - SISTEMA COMERCIAL"));
            // The window's own first panel must give way to the report panel, which has to sit
            // near the top left corner.
            EXPECT_FALSE(window->Panel1->isVisible());
            auto* panel = window->findChild<QFrame*>(QString::fromLatin1(c.panel));
            ASSERT_NE(panel, nullptr);
            EXPECT_TRUE(panel->isVisible());
            EXPECT_LE(panel->x(), 12);
            EXPECT_LE(panel->y(), 12);
            EXPECT_TRUE(panel->isAncestorOf(d->focusWidget())); // the period's first box
            shown = true;
            d->reject();
        });
        ASSERT_TRUE(shell::openWindow(QString::fromLatin1(c.item)));
        EXPECT_TRUE(shown);
    }
    // Opening the five panels must not raise a message.
    EXPECT_EQ(responder->lastMessage().text, QString());
}

} // namespace
