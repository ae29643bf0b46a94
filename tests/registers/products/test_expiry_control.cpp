// Expiry control: the batch list with its days left, the cleaning on close
// and the opener's check of the setting.

#include "registers/staff_fixture.h"

#include "platform/db/client_dataset.h"
#include "platform/report/report.h"
#include "registers/products/product_tool_openers.h"
#include "registers/products/unt_formctrl_venc.h"
#include "shell/print_door.h"
#include "shell/system_settings.h"
#include "shell/window_openers.h"

#include <QComboBox>

namespace {

// Stores supplier 1 up front because addBatch writes that supplier into every batch.
class ExpiryTest : public StaffWindowTest {
protected:
    void SetUp() override
    {
        StaffWindowTest::SetUp();
        exec(QStringLiteral("INSERT INTO FORNECEDOR (AUTCOD_FOR, NOME_FOR) VALUES (1, 'DISTRIBUIDORA')"));
    }
    void addBatch(int product, double stock, int daysLeft)
    {
        // The product is stored with its first batch only, so the stock passed with later batches
        // of the same product has no effect.
        if (count(QStringLiteral("SELECT COUNT(*) FROM PRODUTOS WHERE COD_PROD=%1").arg(product)) == 0)
            exec(QStringLiteral("INSERT INTO PRODUTOS (COD_PROD, NOME_PROD, ESTOQ_PROD) VALUES (:P0, :P1, :P2)"),
                 {product, QStringLiteral("PROD %1").arg(product), stock});
        // The date is counted from today, so the days left come out the same whenever the test
        // runs.
        exec(QStringLiteral("INSERT INTO CTRL_VENCPROD (COD_PROD_CV, COD_FOR_CV, VENCPROD_CV, QTCOMPRADA_CV) "
                            "VALUES (:P0, 1, :P1, 10)"),
             {product, QDate::currentDate().addDays(daysLeft)});
    }
};

TEST_F(ExpiryTest, ListsBatchesOfProductsInStockWithinTheChosenDays)
{
    addBatch(1, 5, -5); // expired five days ago
    addBatch(1, 5, 3);
    addBatch(2, 1, 10); // beyond 3 days
    addBatch(3, 0, 1); // out of stock
    auto form = openWindow<TForm_ctrl_venc>();
    EXPECT_EQ(form->ComboBox3->currentText(), QStringLiteral("3"));
    form->consultar();
    // The limit is inclusive and has no lower end: with 3 days chosen, the batches at -5 and 3 are
    // listed and the one at 10 is not. Choosing 10 adds it, while product 3 stays out for lack of
    // stock.
    ASSERT_EQ(form->CDS_VENCPROD->recordCount(), 2);
    form->CDS_VENCPROD->first();
    EXPECT_EQ(form->CDS_VENCPROD->fieldByName(QStringLiteral("N_DIAS"))->asInteger(), -5);
    form->ComboBox3->setCurrentText(QStringLiteral("10"));
    form->consultar();
    EXPECT_EQ(form->CDS_VENCPROD->recordCount(), 3);

    std::unique_ptr<report::Report> printed;
    // Stands in for the print dialog and keeps the report for inspection. The lambda refers to a
    // local variable, so it is removed right after printing and cannot be called once the test has
    // ended.
    shell::printDialog() = [&](std::unique_ptr<report::Report> r, const QString&) { printed = std::move(r); };
    form->imprimir();
    shell::printDialog() = nullptr;
    ASSERT_TRUE(printed);
    const QStringList texts = printed->prepare()->page(1).texts();
    EXPECT_TRUE(texts.contains(QStringLiteral("-5")));
    // Product 1 is printed as five digits, once for each of its two batches.
    EXPECT_EQ(texts.count(QStringLiteral("00001")), 2);
}

TEST_F(ExpiryTest, ClosingCleansTheBatchesOfProductsOutOfStock)
{
    addBatch(1, 0, 3);
    addBatch(1, 0, 9);
    addBatch(2, -2, 3);
    addBatch(3, 4, 3);
    auto form = openWindow<TForm_ctrl_venc>();
    form->consultar();
    form->close();
    // Zero and negative stock both count as out of stock: the two batches of product 1 and the one
    // of product 2 go, and only product 3 keeps its batch.
    EXPECT_EQ(rowCount("CTRL_VENCPROD"), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CTRL_VENCPROD WHERE COD_PROD_CV=3")), 1);
    EXPECT_TRUE(dm->CONEX.isOpen()) << "the connection stays open";
    // nothing out of stock: nothing deleted
    auto again = openWindow<TForm_ctrl_venc>();
    again->close();
    EXPECT_EQ(rowCount("CTRL_VENCPROD"), 1);
}

TEST_F(ExpiryTest, TheMenuRefusesWhenExpiryDatesAreOff)
{
    // Openers are found by name, so they must be registered before openWindow is called. The
    // refusal comes from the opener, which reads the setting when called.
    registers::registerProductToolOpeners();
    shell::settings().usar_venc = 0;
    shell::openWindow(QStringLiteral("ProdutosForadaValidade1Click"));
    EXPECT_EQ(responder->lastMessage().text,
              QStringLiteral("Essa função de CONTROLE DE VENCIMENTO DE PRODUTOS não está ativa no programa."));
}

} // namespace
