// The service order's writes without its window: each one whole or nothing,
// stock moved once per product row, and a stale order never written over.

#include "order_fixture.h"

#include "sales/services/order_store.h"

using namespace sales::services;
using salestest::OrderTest;

namespace {

// The tests call the store functions straight on dm->CONEX, with no window in between; rows() is
// just a short name for rowCount().
class OrderStore : public OrderTest {
protected:
    int rows(const char* table) { return rowCount(table); }
};

} // namespace

// Saves an order and checks all it wrote, then saves it again as a screen would after loading it,
// to show that stock moves for new rows alone.
TEST_F(OrderStore, SavedOrderReadsBackAndLowersStockOnceForItsNewRows)
{
    // Three kinds of product in one order: 1 is plain, 3 is a kit that also takes screws from
    // product 2, and 4 has its own row in GRADE.
    OrderSave s = order(12, {{1, 2}, {3, 1}, {4, 3}});
    ASSERT_EQ(saveOrder(dm->CONEX, s).outcome, Outcome::Done);

    const auto head = readHead(dm->CONEX, 12);
    ASSERT_TRUE(head);
    EXPECT_EQ(head->cliente, 9);
    EXPECT_EQ(head->nomeCliente, QStringLiteral("CARLOS"));
    EXPECT_EQ(head->concluido, kAberta);
    EXPECT_EQ(head->venda, s.head.venda);
    EXPECT_EQ(readProducts(dm->CONEX, 12).size(), 3u);
    const auto servicos = readServices(dm->CONEX, 12);
    ASSERT_EQ(servicos.size(), 1u);
    EXPECT_EQ(servicos[0].descricao, QStringLiteral("TROCA DE TELA"));
    EXPECT_EQ(servicos[0].nomeTecnico, QStringLiteral("JOSE"));
    EXPECT_EQ(servicos[0].venda, s.head.venda); // the service rows carry the order's sale
    // The order's sale exists before it is paid, with nothing paid on it.
    EXPECT_EQ(text(QStringLiteral("SELECT TIPO_VEN || '|' || CODCLI_VEN || '|' || CAST(VLR_TOTAL_VEN AS INTEGER)"
                                  " FROM VENDAS WHERE AUTOCOD_VEN = %1")
                       .arg(s.head.venda)),
              QStringLiteral("Prod/Serv|9|0"));
    EXPECT_FALSE(salePaid(dm->CONEX, s.head.venda));
    EXPECT_DOUBLE_EQ(stock(1), 8);
    EXPECT_DOUBLE_EQ(stock(3), 4);
    // One kit takes 4 screws, so product 2 goes from 50 to 46 although the order has no row for
    // it, while the kit's own stock goes from 5 to 4.
    EXPECT_DOUBLE_EQ(stock(2), 46); // the kit's 4 screws
    EXPECT_DOUBLE_EQ(stock(4), 5);
    // The grade row moves together with product 4: both go from 8 to 5 for the 3 sold.
    EXPECT_DOUBLE_EQ(scalar("SELECT QT_GD FROM GRADE WHERE AUTOCOD_GD = 7"), 5);

    // Saved again as loaded, with one service more: stored rows are not written twice.
    s.stamp = orderStamp(dm->CONEX, 12);
    // The rows read back are what a loaded screen would hold. VENDAS_DET staying at 3 and product
    // 1 at 8 shows that the second save tells them from new ones.
    s.produtos = readProducts(dm->CONEX, 12);
    s.servicos = readServices(dm->CONEX, 12);
    OrderService limpeza;
    limpeza.servico = 2;
    limpeza.tecnico = 5;
    limpeza.qt = 1;
    limpeza.valor = limpeza.total = 25;
    s.servicos.push_back(limpeza);
    s.head.problema = QStringLiteral("NÃO LIGA");
    ASSERT_EQ(saveOrder(dm->CONEX, s).outcome, Outcome::Done);
    EXPECT_EQ(readServices(dm->CONEX, 12).size(), 2u);
    EXPECT_EQ(rows("VENDAS_DET"), 3);
    // The head still carries the sale number of the first save, so the second one makes no further
    // sale.
    EXPECT_EQ(rows("VENDAS"), 1);
    EXPECT_DOUBLE_EQ(stock(1), 8);
    EXPECT_DOUBLE_EQ(stock(2), 46);
    EXPECT_EQ(readHead(dm->CONEX, 12)->problema, QStringLiteral("NÃO LIGA"));
}

// The stamp read at loading decides who may write: a save whose stamp no longer matches the stored
// order ends as Changed and leaves order, rows and stock alone.
TEST_F(OrderStore, AStaleOrTakenOrderIsRefusedWithNothingWritten)
{
    OrderSave s = order(20, {{1, 1}});
    ASSERT_EQ(saveOrder(dm->CONEX, s).outcome, Outcome::Done);
    const QString loaded = orderStamp(dm->CONEX, 20);

    // Two screens loaded the order; the first saves a product more.
    OrderSave first = s;
    first.stamp = loaded;
    first.produtos = readProducts(dm->CONEX, 20);
    // Copied before the first screen adds its product, so both hold the same stamp and the same
    // stored rows.
    OrderSave second = first;
    // order(0, ...) serves just to build a product row on the same sale; order number 0 is not
    // saved.
    first.produtos.push_back(order(0, {{2, 5}}, s.head.venda).produtos[0]);
    ASSERT_EQ(saveOrder(dm->CONEX, first).outcome, Outcome::Done);
    second.produtos.push_back(order(0, {{2, 7}}, s.head.venda).produtos[0]);
    second.head.item = QStringLiteral("OUTRO");
    EXPECT_EQ(saveOrder(dm->CONEX, second).outcome, Outcome::Changed);
    // 50 less the first screen's 5 is 45. Had the refused 7 gone through too, it would be 38.
    EXPECT_DOUBLE_EQ(stock(2), 45);
    EXPECT_EQ(rows("VENDAS_DET"), 2);
    EXPECT_EQ(readHead(dm->CONEX, 20)->item, QStringLiteral("NOTEBOOK"));

    // A new order whose number another screen stored meanwhile.
    OrderSave nova = order(20, {});
    // This order was not loaded, so it brings no stamp of the stored order 20; the number being in
    // use is enough to refuse it.
    EXPECT_EQ(saveOrder(dm->CONEX, nova).outcome, Outcome::Changed);
    EXPECT_TRUE(numberTaken(dm->CONEX, 20));
    EXPECT_FALSE(numberTaken(dm->CONEX, 21));
}

// Makes one write of the save fail at a time and checks that the writes done before it are undone
// as well.
TEST_F(OrderStore, AFailureAtEachSaveStepLeavesNothing)
{
    exec(QStringLiteral("CREATE EXCEPTION E_TESTE_ORDEM 'recusado'"));
    // The trigger text follows "CREATE TRIGGER T_TESTE_PASSO"; the message is how the reported
    // failure must begin.
    struct Case {
        const char* trigger;
        const char* message;
    };
    const Case cases[] = {
        {"FOR ORDEM_SERV BEFORE INSERT AS BEGIN EXCEPTION E_TESTE_ORDEM; END",
         "Falha no processo de Inclusão MESTRE da Ordem de serviço."},
        {"FOR VENDAS BEFORE INSERT AS BEGIN EXCEPTION E_TESTE_ORDEM; END",
         "Falha na inclusão da Venda da Ordem de Serviço."},
        {"FOR SERVICO BEFORE INSERT AS BEGIN EXCEPTION E_TESTE_ORDEM; END", "Falha na inclusão dos Serviços da Ordem."},
        {"FOR VENDAS_DET BEFORE INSERT AS BEGIN IF (NEW.CODPROD_VD = 4) THEN EXCEPTION E_TESTE_ORDEM; END",
         "Falha na atualização tabela detalhe de vendas."},
        {"FOR PRODUTOS BEFORE UPDATE AS BEGIN IF (NEW.COD_PROD = 1) THEN EXCEPTION E_TESTE_ORDEM; END",
         "Falha na atualização do estoque. Processo cancelado!"},
        {"FOR PRODUTOS BEFORE UPDATE AS BEGIN IF (NEW.COD_PROD = 2) THEN EXCEPTION E_TESTE_ORDEM; END",
         "Falha na Atualização do Saldo do Estoque nos Produtos que Compôem esse( PRODUTO 3 )."},
        {"FOR GRADE BEFORE UPDATE AS BEGIN EXCEPTION E_TESTE_ORDEM; END",
         "Falha na atualização na GRADE DE PRODUTOS. Processo cancelado!"},
    };
    // Product 2 is not in this order, so the trigger on COD_PROD = 2 can fire just through the
    // kit, and its message names product 3. The same order and sale number serve all cases, which
    // works because a failed save leaves nothing behind.
    const OrderSave s = order(30, {{1, 2}, {3, 1}, {4, 3}});
    for (const Case& c : cases) {
        exec(QStringLiteral("CREATE TRIGGER T_TESTE_PASSO ") + QString::fromUtf8(c.trigger));
        const StoreResult r = saveOrder(dm->CONEX, s);
        // Dropped before the checks: the name is used again in the next round, and the ASSERT
        // below would leave the test with the trigger still in place.
        exec(QStringLiteral("DROP TRIGGER T_TESTE_PASSO"));
        EXPECT_EQ(r.outcome, Outcome::Failed) << c.message;
        ASSERT_EQ(r.falhas.size(), 1) << c.message;
        EXPECT_TRUE(r.falhas[0].startsWith(QString::fromUtf8(c.message))) << r.falhas[0].toStdString();
        EXPECT_EQ(rows("ORDEM_SERV") + rows("SERVICO") + rows("VENDAS") + rows("VENDAS_DET"), 0) << c.message;
        // 10 + 50 + 5 + 8 = 73, the four stocks before any sale.
        EXPECT_DOUBLE_EQ(stock(1) + stock(2) + stock(3) + stock(4), 73) << c.message;
        EXPECT_DOUBLE_EQ(scalar("SELECT QT_GD FROM GRADE"), 8) << c.message;
    }
    // With no trigger left the very same order goes in, so the failures came from the triggers and
    // not from the order.
    EXPECT_EQ(saveOrder(dm->CONEX, s).outcome, Outcome::Done);
}

// Takes products off a stored order and checks that stock, kit parts and grade return exactly
// once, also when the same removal is asked for again.
TEST_F(OrderStore, ARemovedProductGivesItsStockBackOnce)
{
    const OrderSave s = order(40, {{1, 2}, {3, 1}, {4, 3}});
    ASSERT_EQ(saveOrder(dm->CONEX, s).outcome, Outcome::Done);
    ProductRemoval r;
    r.head = s.head;
    r.stamp = orderStamp(dm->CONEX, 40);
    // The caller supplies the new product total; the removal writes it to ORDEM_SERV, where it is
    // checked further down.
    r.head.totalProd = 20;

    // A failing step undoes the whole removal.
    exec(QStringLiteral("CREATE EXCEPTION E_TESTE_ORDEM 'recusado'"));
    exec(QStringLiteral("CREATE TRIGGER T_TESTE_PASSO FOR ORDEM_SERV BEFORE UPDATE AS BEGIN EXCEPTION E_TESTE_ORDEM;"
                        " END"));
    r.row = s.produtos[1]; // the kit
    // The trigger refuses the update of the order itself, so the product row and the kit's stock
    // must be kept by the same transaction.
    EXPECT_EQ(removeProduct(dm->CONEX, r).outcome, Outcome::Failed);
    exec(QStringLiteral("DROP TRIGGER T_TESTE_PASSO"));
    EXPECT_EQ(rows("VENDAS_DET"), 3);
    EXPECT_DOUBLE_EQ(stock(2), 46);

    for (const OrderProduct& row : {s.produtos[1], s.produtos[2]}) {
        r.row = row;
        ASSERT_EQ(removeProduct(dm->CONEX, r).outcome, Outcome::Done);
        // Each removal goes by the order as it stands, so the stamp is read again after the one
        // before.
        r.stamp = orderStamp(dm->CONEX, 40);
    }
    EXPECT_DOUBLE_EQ(stock(3), 5);
    // Removing the kit returns its 4 screws, 46 + 4 = 50, besides the kit itself.
    EXPECT_DOUBLE_EQ(stock(2), 50);
    EXPECT_DOUBLE_EQ(stock(4), 8);
    EXPECT_DOUBLE_EQ(scalar("SELECT QT_GD FROM GRADE"), 8);
    EXPECT_DOUBLE_EQ(scalar("SELECT TOTAL_PROD FROM ORDEM_SERV"), 20);
    // The order is not paid: its sale keeps nothing paid on it.
    EXPECT_FALSE(salePaid(dm->CONEX, s.head.venda));
    // Already gone (decided by the row's own key): nothing comes back twice.
    r.row = s.produtos[2];
    EXPECT_EQ(removeProduct(dm->CONEX, r).outcome, Outcome::NotStored);
    EXPECT_DOUBLE_EQ(stock(4), 8);
    // A row never saved, of a product the order also holds stored.
    r.row = order(0, {{1, 1}}, s.head.venda).produtos[0];
    // The new row has a key of its own. Matching by product code instead would have hit the stored
    // row of product 1 and raised its stock from 8.
    EXPECT_EQ(removeProduct(dm->CONEX, r).outcome, Outcome::NotStored);
    EXPECT_DOUBLE_EQ(stock(1), 8);
}

// Follows the order's sale through its life: absent for services alone, attached later, deleted
// with an unpaid order, and holding the order in place once paid.
TEST_F(OrderStore, ServicesOnlyOrderGetsItsSaleThenIsDeletedWhileUnpaid)
{
    OrderSave s = order(50, {});
    s.head.tipo = kSomenteServicos;
    ASSERT_EQ(saveOrder(dm->CONEX, s).outcome, Outcome::Done);
    // Saving an order of services alone makes no sale.
    EXPECT_EQ(rows("VENDAS"), 0);
    s.head.venda = drawSaleNumber(dm->CONEX);
    // The number is drawn first and passed in the head; attachSale then creates the sale and
    // writes its number to the order and to its service rows.
    ASSERT_EQ(attachSale(dm->CONEX, s.head, orderStamp(dm->CONEX, 50), oper).outcome, Outcome::Done);
    EXPECT_EQ(readHead(dm->CONEX, 50)->venda, s.head.venda);
    EXPECT_EQ(readServices(dm->CONEX, 50)[0].venda, s.head.venda);
    EXPECT_EQ(text(QStringLiteral("SELECT TIPO_VEN FROM VENDAS WHERE AUTOCOD_VEN = %1").arg(s.head.venda)),
              QStringLiteral("Serviços"));

    OrderSave p = order(51, {{1, 3}});
    ASSERT_EQ(saveOrder(dm->CONEX, p).outcome, Outcome::Done);
    exec(QStringLiteral("INSERT INTO ORDEM_CHECKLIST (AUTOCOD, COD_ORDEM_ITEM, NOME_ITEM) VALUES (1, 51, 'TELA')"));
    ASSERT_EQ(deleteOrder(dm->CONEX, 51, orderStamp(dm->CONEX, 51)).outcome, Outcome::Done);
    // 10 - 3 on saving and + 3 on deleting: the deletion returns the stock as well as removing
    // sale and checklist.
    EXPECT_DOUBLE_EQ(stock(1), 10);
    EXPECT_FALSE(readHead(dm->CONEX, 51));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM VENDAS WHERE AUTOCOD_VEN = %1").arg(p.head.venda)), 0);
    EXPECT_EQ(rows("ORDEM_CHECKLIST"), 0);

    // Paid: it stays.
    exec(QStringLiteral("UPDATE VENDAS SET VLR_TOTAL_VEN = 105, MEIO_PAGTO_VEN = 'Dinheiro'"));
    // The UPDATE above has no WHERE, but order 51's sale went with its order, so it touches just
    // the sale of order 50.
    EXPECT_TRUE(salePaid(dm->CONEX, s.head.venda));
    const StoreResult r = deleteOrder(dm->CONEX, 50, orderStamp(dm->CONEX, 50));
    // Failed and not Changed: the stamp is current, so it is the payment that refuses the
    // deletion.
    EXPECT_EQ(r.outcome, Outcome::Failed);
    EXPECT_TRUE(readHead(dm->CONEX, 50));
    // concludeOrder answers with a text, and an empty one means it worked.
    EXPECT_EQ(concludeOrder(dm->CONEX, 50, QDate(2025, 3, 12), QStringLiteral("90 DIAS")), QString());
    const auto h = readHead(dm->CONEX, 50);
    EXPECT_EQ(h->concluido, kConcluida);
    EXPECT_EQ(h->conclusao, QDate(2025, 3, 12));
    EXPECT_EQ(h->garantia, QStringLiteral("90 DIAS"));
    // Saved again afterwards, the order keeps its conclusion.
    s.stamp = orderStamp(dm->CONEX, 50);
    s.servicos = readServices(dm->CONEX, 50);
    // s.head dates from before the conclusion and gets just this flag, not the date or the
    // warranty; the save must leave those two as stored.
    s.head.concluido = kConcluida;
    ASSERT_EQ(saveOrder(dm->CONEX, s).outcome, Outcome::Done);
    EXPECT_EQ(readHead(dm->CONEX, 50)->garantia, QStringLiteral("90 DIAS"));
    EXPECT_EQ(readHead(dm->CONEX, 50)->conclusao, QDate(2025, 3, 12));
}
