// "Inventário Anual": products in stock and in use, grouped by class, valued
// at cost, through the main menu to the print path.

#include "shell_fixture.h"

#include "platform/db/sql_query.h"
#include "platform/report/prepared_report.h"
#include "platform/report/report.h"
#include "shell/print_door.h"
#include "shell/shell_openers.h"
#include "shell/window_openers.h"
#include "support/report_overlap.h"

#include <QAction>

namespace {

// Drives the annual inventory from the menu item to finished pages without a printer. SetUp fills
// the test database and the company fields of form1, then puts a function in place of the print
// dialog that lays out the report and keeps its pages and subtitle. The tests set the operator
// level, run the menu item and read the texts on the page; an empty page pointer means that
// nothing reached printing. TearDown puts the former dialog back, because the replacement refers
// to this fixture.
class InventarioTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        shell::registerShellOpeners();
        // Products point at supplier, class and subclass, so those rows come first. Codes run
        // against the alphabet, with TINTAS before FERRAGENS and PREGO before ARAME, so a report
        // sorted by code would fail. Product 2 has NULL in USAR_PROD and still counts as in use;
        // product 4 has no stock and product 5 is marked 'N', so both must stay out.
        const char* rows[] = {
            "INSERT INTO FORNECEDOR (AUTCOD_FOR, NOME_FOR) VALUES (10, 'METALURGICA SUL')",
            "INSERT INTO CLASSE (AUTCOD_CLA, NOME_CLA) VALUES (1, 'TINTAS')",
            "INSERT INTO CLASSE (AUTCOD_CLA, NOME_CLA) VALUES (2, 'FERRAGENS')",
            "INSERT INTO SUBCLASSE (AUTCOD_SUB, COD_CLA, NOME_SUB, COD_SUBCLA) VALUES (1, 1, 'LATEX', 'L01')",
            "INSERT INTO SUBCLASSE (AUTCOD_SUB, COD_CLA, NOME_SUB, COD_SUBCLA) VALUES (2, 2, 'PREGOS', 'P01')",
            // code, name, class, subclass, stock, cost, in use
            "INSERT INTO PRODUTOS (COD_PROD, NOME_PROD, CODFOR_PROD, CODCLASSE_PROD, CODSUBCLA_PROD, UND_PROD, "
            "ESTOQ_PROD, CUST_PROD, USAR_PROD) VALUES (1, 'TINTA BRANCA 18L', 10, 1, 'L01', 'LT', 2, 150.5, 'S')",
            "INSERT INTO PRODUTOS (COD_PROD, NOME_PROD, CODFOR_PROD, CODCLASSE_PROD, CODSUBCLA_PROD, UND_PROD, "
            "ESTOQ_PROD, CUST_PROD, USAR_PROD) VALUES (2, 'PREGO 17X21', 10, 2, 'P01', 'KG', 12.5, 8, NULL)",
            "INSERT INTO PRODUTOS (COD_PROD, NOME_PROD, CODFOR_PROD, CODCLASSE_PROD, CODSUBCLA_PROD, UND_PROD, "
            "ESTOQ_PROD, CUST_PROD, USAR_PROD) VALUES (3, 'ARAME', 10, 2, 'P01', 'KG', 3, 10, 'S')",
            "INSERT INTO PRODUTOS (COD_PROD, NOME_PROD, CODFOR_PROD, CODCLASSE_PROD, CODSUBCLA_PROD, UND_PROD, "
            "ESTOQ_PROD, CUST_PROD, USAR_PROD) VALUES (4, 'SEM ESTOQUE', 10, 2, 'P01', 'UN', 0, 99, 'S')",
            "INSERT INTO PRODUTOS (COD_PROD, NOME_PROD, CODFOR_PROD, CODCLASSE_PROD, CODSUBCLA_PROD, UND_PROD, "
            "ESTOQ_PROD, CUST_PROD, USAR_PROD) VALUES (5, 'FORA DE USO', 10, 1, 'L01', 'UN', 4, 99, 'N')",
            "UPDATE EMPRESA SET NOME_RAZAO_EMP = 'CASA DAS TINTAS LTDA'",
        };
        for (const char* sql : rows)
            db::SqlQuery(dm->CONEX, QString::fromUtf8(sql)).execute();
        // The report header takes its address block from these fields of the main window, while
        // the company name comes from the EMPRESA row above.
        form1->end_emp = QStringLiteral("RUA DAS FLORES, 10");
        form1->bairro_emp = QStringLiteral("CENTRO");
        form1->cidade_uf_emp = QStringLiteral("CURITIBA/PR");
        form1->cep_emp = QStringLiteral("80000-000");
        form1->fone_emp = QStringLiteral("(41) 3333-0000");
        form1->cnpj_emp = QStringLiteral("11.222.333/0001-81");
        form1->ie_emp = QStringLiteral("123.456");
        previous = shell::printDialog();
        // printDialog returns a reference to a replaceable function. The report is owned by this
        // call and destroyed when it ends; the prepared pages are kept in the fixture for the test
        // to read.
        shell::printDialog() = [this](std::unique_ptr<report::Report> report, const QString& subtitulo) {
            subtitle = subtitulo;
            pages = report->prepare();
        };
    }
    void TearDown() override
    {
        // Restored before the fixture goes away, since the replacement captured its address.
        shell::printDialog() = previous;
        shell::clearOpeners();
        ShellTest::TearDown();
    }

    std::function<void(std::unique_ptr<report::Report>, const QString&)> previous;
    QString subtitle;
    // Stays null until a report is prepared, which is how the refusal test sees that none was.
    report::PreparedReportPtr pages;
};

TEST_F(InventarioTest, TheMenuItemPrintsProductsInStockAndInUseByClassAtCost)
{
    QAction* item = form1->menuAction(QStringLiteral("INVENTRIOANUAL1Click"));
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isEnabled());
    // Level 2 is the highest number shown to be let through; level 3 is refused in the next test.
    form1->nivel_oper = 2;
    ASSERT_TRUE(form1->executarItem(QStringLiteral("INVENTRIOANUAL1Click")));
    // The pages are dereferenced below, so the test must stop here if no report arrived.
    ASSERT_TRUE(pages);
    EXPECT_EQ(subtitle, QStringLiteral("Relatório de Inventário"));
    ASSERT_EQ(pages->pageCount(), 1);

    // The texts come as a flat list in page order, so positions in it can stand for the printed
    // sequence.
    const QStringList texts = pages->page(1).texts();
    for (const char* expected :
         {"CASA DAS TINTAS LTDA", "RUA DAS FLORES, 10", "CENTRO  CURITIBA/PR", "CEP: 80000-000   FONE: (41) 3333-0000",
          "CNPJ:", "11.222.333/0001-81", "Inscr. Estadual:", "123.456", "I N V E N T Á R I O  A N U A L",
          "DESCRIÇÃO DO PRODUTO", "Fornecedor", "UND", "Custo Unt", "SLD", "Total", "TOTAL GERAL.....:"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(expected))) << expected;
    EXPECT_FALSE(texts.contains(QStringLiteral("SEM ESTOQUE")));
    EXPECT_FALSE(texts.contains(QStringLiteral("FORA DE USO")));

    // Classes by name, products by name within them; each line stock x cost.
    const auto at = [&texts](const char* text) { return texts.indexOf(QString::fromUtf8(text)); };
    EXPECT_LT(at("FERRAGENS"), at("ARAME"));
    EXPECT_LT(at("ARAME"), at("PREGO 17X21"));
    EXPECT_LT(at("PREGO 17X21"), at("TINTAS"));
    EXPECT_LT(at("TINTAS"), at("TINTA BRANCA 18L"));
    // Six neighbouring texts form a product line: name, supplier, unit, cost, stock and total,
    // here 3 x 10 = 30. Money has two decimals and a comma, while stock drops unneeded zeros.
    EXPECT_EQ(texts.mid(at("ARAME"), 6), (QStringList{"ARAME", "METALURGICA SUL", "KG", "10,00", "3", "30,00"}));
    // A fractional stock keeps its decimals, and 12.5 x 8 gives 100.
    EXPECT_EQ(texts.mid(at("PREGO 17X21"), 6),
              (QStringList{"PREGO 17X21", "METALURGICA SUL", "KG", "8,00", "12,5", "100,00"}));
    // The grand total is the text right after its label. TINTA BRANCA adds 2 x 150.5 = 301; had
    // the product out of use been counted, another 4 x 99 would show.
    EXPECT_EQ(texts.at(at("TOTAL GERAL.....:") + 1), QStringLiteral("431,00")); // 30 + 100 + 301

    // No two texts of the page cover each other.
    EXPECT_EQ(qn::test::overlappingTexts(pages->page(1)), QStringList());
}

TEST_F(InventarioTest, LevelThreeIsRefusedAndNothingPrints)
{
    form1->nivel_oper = 3;
    // The level is checked when the item runs, before any report is handed to the print dialog.
    form1->executarItem(QStringLiteral("INVENTRIOANUAL1Click"));
    EXPECT_FALSE(pages);
    EXPECT_EQ(responder->lastMessage().text,
              QStringLiteral("Seu nível de acesso ao sistema não permite executar essa operação!"));
}

} // namespace
