// A service order paid through the closing: the commit completes the rows the
// order already wrote instead of inserting a sale.

#include "sale_commit_fixture.h"

#include "platform/ui/currency_edit.h"
#include "sales/closing_caller.h"

#include <QDate>
#include <QLineEdit>

using salestest::SaleCommitTest;

namespace {

// Fixture for closing a service order. storedOrder writes the order's rows, order builds the
// matching value and orderClosing opens the closing window over it. All three must agree on the
// item keys 401 and 402 and on the amounts, because the commit completes rows that already exist.
class OrderCommitTest : public SaleCommitTest {
protected:
    // The order's master and product rows as the order window wrote them.
    void storedOrder(qint64 venda, bool withItems = true)
    {
        // Both %1 are filled by the single arg, so the sale key and the order number are the same.
        // TIPO_VEN 'ORDEM' marks a row that is not concluded yet; the tests check that it changes,
        // that the address stays and that the 'X' in OBS_VEN goes.
        exec(QStringLiteral("INSERT INTO VENDAS (AUTOCOD_VEN, N_PED_VEN, TIPO_VEN, END_ENTREGA_VEN, OBS_VEN)"
                            " VALUES (%1, %1, 'ORDEM', 'RUA DA OFICINA, 9', 'X')")
                 .arg(venda));
        // A master without items fits a services-only order; for a "Prod/Serv" order it is the
        // failing case.
        if (!withItems)
            return;
        // Discount, commission and salesperson are left out on purpose: the commit has to fill
        // them in on this row and the next.
        exec(QStringLiteral("INSERT INTO VENDAS_DET (AUTOCOD_VD, COD_VD, CODPROD_VD, QT_VD, VLR_VD, TOTAL_VD,"
                            " AT_ESTOQ) VALUES (401, %1, 1, 2, 10, 20, 'S')")
                 .arg(venda));
        exec(QStringLiteral("INSERT INTO VENDAS_DET (AUTOCOD_VD, COD_VD, CODPROD_VD, QT_VD, VLR_VD, TOTAL_VD,"
                            " AT_ESTOQ) VALUES (402, %1, 2, 3, 1.5, 4.5, 'S')")
                 .arg(venda));
    }
    static sales::ServiceOrderSale order(bool emTroca)
    {
        // The amounts fit together: items of 20 and 4.5 give 24.5 in products, and 30 in services
        // bring the sale to 54.5.
        sales::ServiceOrderSale o;
        o.numero = QStringLiteral("77");
        o.totalServicos = 30;
        o.totalProdutos = 24.5;
        o.subServicos = 30;
        // A percentage, not an amount: it takes 2 off the row of 20 and 0.45 off the row of 4.5.
        o.descontoProdutos = 10;
        o.emTroca = emTroca;
        // The keys must match storedOrder. The last two numbers are the row's own commission
        // rates; this cash sale uses the 10. Row 402 has zeros, so the salesperson's rate applies
        // to it.
        o.produtos = {{401, 1, QStringLiteral("CADERNO"), 2, QStringLiteral("UN"), 10, 20, 10, 5},
                      {402, 2, QStringLiteral("LAPIS"), 3, QStringLiteral("UN"), 1.5, 4.5, 0, 0}};
        return o;
    }
    // The order's hand-over to the closing, provided while the test runs.
    std::unique_ptr<TForm_fechaVenda> orderClosing(const QString& kind, qint64 venda, bool emTroca, int* limpezas)
    {
        // The kind has to be in the session before the window opens; the tests expect it back in
        // TIPO_VEN.
        shell::session().tipo_venda = kind;
        sales::ClosingHandOver h;
        h.total = 54.5;
        h.sub_total = 24.5;
        h.total_servicos = 30;
        h.cod_venda = QString::number(venda);
        h.ind_desconto = QStringLiteral("0");
        h.pagamento = QStringLiteral("0-Dinheiro");
        h.cliente = QStringLiteral("0");
        h.ordem = order(emTroca);
        // Counts the calls, so a test can tell a completed order (1) from a cancelled one (0). The
        // counter belongs to the test and must outlive the click on conclude.
        h.limparOrdem = [limpezas] { ++*limpezas; };
        // Held in a member because the hand-over must still be provided when the test concludes,
        // after this method has returned.
        caller_ = sales::provideClosingCaller([h] { return h; });
        auto f = openWindow<TForm_fechaVenda>(h);
        // 60 received covers the 54.5 due.
        f->C_RECEBIDO->setValue(60);
        return f;
    }
    base::Subscription caller_;
};

} // namespace

TEST_F(OrderCommitTest, ProductsAndServicesCompleteTheOrdersRows)
{
    storedOrder(40);
    int limpezas = 0;
    auto f = orderClosing(QStringLiteral("Prod/Serv"), 40, false, &limpezas);
    f->COD_VENDEDOR->setText(QStringLiteral("5"));
    f->comissao_av_vendedor = 2;
    f->Btn_concluirClick();

    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("     Venda Concluída com sucesso!     "));
    EXPECT_EQ(limpezas, 1);
    // The same counts storedOrder left: rows were updated and none was added.
    EXPECT_EQ(rowCount("VENDAS"), 1);
    EXPECT_EQ(rowCount("VENDAS_DET"), 2);
    // COALESCE is needed because one NULL would turn the whole concatenated text into NULL.
    EXPECT_EQ(text("SELECT TIPO_VEN || '|' || FORM_PG_VEN || '|' || MEIO_PAGTO_VEN || '|' || N_PAR_VEN || '|'"
                   " || CODVENDOR_VEN || '|' || COD_OPER_VEN || '|' || N_PED_VEN || '|' || COALESCE(OBS_VEN, '')"
                   " || '|' || END_ENTREGA_VEN FROM VENDAS"),
              QStringLiteral("Prod/Serv|A VISTA|Dinheiro|1|5|3|40||RUA DA OFICINA, 9"));
    EXPECT_DOUBLE_EQ(scalar("SELECT TOTAL_SERV FROM VENDAS"), 30);
    EXPECT_DOUBLE_EQ(scalar("SELECT VLR_TOTAL_VEN FROM VENDAS"), 54.5);
    // 10 % off each row; the first row's own rate (10 %), the second the salesperson's (2 %).
    EXPECT_DOUBLE_EQ(scalar("SELECT DESC_VD FROM VENDAS_DET WHERE AUTOCOD_VD = 401"), 2);
    EXPECT_DOUBLE_EQ(scalar("SELECT DESC_VD FROM VENDAS_DET WHERE AUTOCOD_VD = 402"), 0.45);
    // 20 less the discount of 2 is 18, and 10 % of that is 1.8.
    EXPECT_DOUBLE_EQ(scalar("SELECT COMISSAO_VD FROM VENDAS_DET WHERE AUTOCOD_VD = 401"), 1.8);
    // 4.5 less 0.45 is 4.05, and 2 % of that is 0.081, compared with a tolerance because the
    // product is not exact in binary.
    EXPECT_NEAR(scalar("SELECT COMISSAO_VD FROM VENDAS_DET WHERE AUTOCOD_VD = 402"), 0.081, 1e-12);
    // 1.8 + 0.081 = 1.881, kept in the master with two decimals.
    EXPECT_DOUBLE_EQ(scalar("SELECT T_COMISSAO_VEN FROM VENDAS"), 1.88);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM VENDAS_DET WHERE CODVENDEDOR_VD = 5 AND DATA_VD = CURRENT_DATE"
                     " AND HORA_VD IS NOT NULL"),
              2);
    // The order lowered its stock when it took the products.
    EXPECT_DOUBLE_EQ(scalar("SELECT SUM(ESTOQ_PROD) FROM PRODUTOS"), 60);
    EXPECT_EQ(text("SELECT DESCRICAO FROM CAIXA"),
              QStringLiteral("Venda c/ serv. à vista em dinheiro, Ped.: 0040 - Venda Rápida"));
    // The join needs no condition only because each table holds one row here. Zero means the sale
    // points to its own cash book entry.
    EXPECT_DOUBLE_EQ(scalar("SELECT V.ID_CAIXA_VEN - C.SEQ FROM VENDAS V, CAIXA C"), 0);
    EXPECT_TRUE(shell::session().tipo_venda.isEmpty());
}

TEST_F(OrderCommitTest, ServicesOnlyInExchangeAndOrdersMissingRows)
{
    exec(QStringLiteral("CREATE EXCEPTION E_TESTE_ORDEM 'recusado'"));
    struct Case {
        const char* kind;
        bool master;
        bool items;
        bool emTroca;
        const char* failure; // empty: committed
    };
    // The first order has no products, so it commits without item rows. The second has no master
    // row, and the third lacks the items that a sale with products must complete.
    const Case cases[] = {
        {"Serviços", true, false, true, ""},
        {"Serviços", false, false, false,
         "Falha na atualização tabela detalhe de vendas. Processo cancelado. DETALHE:"},
        {"Prod/Serv", true, false, false,
         "Falha na atualização tabela Mestre de Vendas da Ordem de Serviço(#Atualiza_complemento_VendasDetalhe#). "
         "Processo cancelado. DETALHE:"},
    };
    qint64 venda = 50;
    for (const Case& c : cases) {
        // Each case gets its own number (51, 52, 53), so rows left by one cannot satisfy the
        // checks of another.
        ++venda;
        if (c.master)
            storedOrder(venda, c.items);
        int limpezas = 0;
        auto f = orderClosing(QString::fromUtf8(c.kind), venda, c.emTroca, &limpezas);
        // Compared with the count before the click, not with zero: the first case has already
        // written an entry.
        const int caixas = rowCount("CAIXA");
        f->Btn_concluirClick();
        const auto all = texts();
        if (*c.failure == 0) {
            EXPECT_EQ(all.back(), QStringLiteral("     Venda Concluída com sucesso!     "));
            EXPECT_EQ(limpezas, 1);
            // The cast drops the decimals, so 30 reads as "30" in the text. The exchange note
            // takes the place of the 'X'.
            EXPECT_EQ(text(QStringLiteral(
                               "SELECT TIPO_VEN || '|' || OBS_VEN || '|' || CAST(TOTAL_SERV AS INTEGER) FROM VENDAS"
                               " WHERE AUTOCOD_VEN = %1")
                               .arg(venda)),
                      QStringLiteral("Serviços|SALDO DE TROCA DO PED.:%1|30").arg(venda));
            EXPECT_EQ(text(QStringLiteral("SELECT FIRST 1 DESCRICAO FROM CAIXA ORDER BY SEQ DESC")),
                      QStringLiteral("Serviço à vista em dinheiro, Ped.: 00%1 - Venda Rápida").arg(venda));
        } else {
            // Must stop here when there are fewer than two messages, since size() - 2 is unsigned
            // and would wrap. The failure comes first, then the cancellation; only its start is
            // compared because the detail after it varies.
            ASSERT_GE(all.size(), 2u);
            EXPECT_TRUE(all[all.size() - 2].startsWith(QString::fromUtf8(c.failure)))
                << all[all.size() - 2].toStdString();
            EXPECT_EQ(all.back(), QStringLiteral("Todo processo foi cancelado!"));
            EXPECT_EQ(limpezas, 0);
            EXPECT_EQ(rowCount("CAIXA"), caixas) << c.kind;
            // Where a master was stored, this proves that it is still an open order.
            EXPECT_EQ(
                scalar(QStringLiteral("SELECT COUNT(*) FROM VENDAS WHERE AUTOCOD_VEN = %1 AND TIPO_VEN <> 'ORDEM'")
                           .arg(venda)),
                0);
            EXPECT_TRUE(f->isVisible());
        }
    }
}

TEST_F(OrderCommitTest, AnOrderBuiltAsAValueCompletesItsRows)
{
    storedOrder(42);
    // No items are passed here: an order's products travel in ordem.
    sales::ClosedSale s = closedSale(42, {});
    s.tipo = QStringLiteral("Prod/Serv");
    s.mestre = {}; // an order's master is not in the data module
    s.ordem = order(false);
    s.subTotal = 24.5;
    s.totalServicos = 30;
    s.total = base::Currency::fromDouble(54.5);
    s.vlrCaixa = 54.5;
    s.vendedor = QStringLiteral("5");
    s.comissaoAvVendedor = 2;
    ASSERT_TRUE(commit(s)) << failures().join(u'\n').toStdString();

    EXPECT_EQ(text("SELECT TIPO_VEN || '|' || FORM_PG_VEN || '|' || MEIO_PAGTO_VEN || '|' || CODVENDOR_VEN || '|'"
                   " || END_ENTREGA_VEN FROM VENDAS"),
              QStringLiteral("Prod/Serv|A VISTA|Dinheiro|5|RUA DA OFICINA, 9"));
    EXPECT_DOUBLE_EQ(scalar("SELECT DESC_VD FROM VENDAS_DET WHERE AUTOCOD_VD = 401"), 2);
    EXPECT_DOUBLE_EQ(scalar("SELECT COMISSAO_VD FROM VENDAS_DET WHERE AUTOCOD_VD = 401"), 1.8);
    EXPECT_DOUBLE_EQ(scalar("SELECT T_COMISSAO_VEN FROM VENDAS"), 1.88);
    EXPECT_EQ(text("SELECT DESCRICAO FROM CAIXA"),
              QStringLiteral("Venda c/ serv. à vista em dinheiro, Ped.: 0042 - Venda Rápida"));
    // Nothing left to complete: the value's own order is refused as a whole.
    s.codVenda = 43;
    // No master is stored under 43, so there is no row to complete and the commit refuses.
    EXPECT_FALSE(commit(s));
    EXPECT_TRUE(failures().first().endsWith(QStringLiteral("a ordem de serviço não está gravada.")));
}

TEST_F(OrderCommitTest, AnOrderPaidAtAnotherTerminalIsNotPaidAgain)
{
    storedOrder(44);
    sales::ClosedSale s = closedSale(44, {});
    s.tipo = QStringLiteral("Prod/Serv");
    s.mestre = {};
    s.ordem = order(false);
    s.total = base::Currency::fromDouble(54.5);
    s.vlrCaixa = 54.5;
    ASSERT_TRUE(commit(s)) << failures().join(u'\n').toStdString();

    // Another terminal still showing the order unpaid pays it again.
    EXPECT_FALSE(commit(s));
    EXPECT_EQ(failures(),
              QStringList(QStringLiteral("Esta Ordem de Serviço já foi paga em outro terminal. Processo "
                                         "cancelado!")));
    // The refused second payment added no cash book entry.
    EXPECT_EQ(rowCount("CAIXA"), 1);

    // An exchange on the paid order settles its balance on the same sale.
    s.ordem->emTroca = true;
    // The same value that was just refused now passes: with emTroca set, an order that is already
    // paid is no reason to refuse.
    EXPECT_TRUE(commit(s)) << failures().join(u'\n').toStdString();
}
