/*
 * Checks that concluding a sale writes all its parts or none: the sale, its items, the stock, the
 * cash book and, on credit, the instalments and the customer's balance. Some tests press the
 * button of the closing window; others build a ClosedSale by hand and pass it to commit(). The
 * results are then read back from the tables with SQL. Refusals are provoked with database
 * triggers, and the message must name the step that failed. Stock starts at 10 for product 1 and
 * 50 for product 2, which the expected quantities rely on.
 */
#include "data/unt_mod.h"
#include "platform/db/client_dataset.h"
#include "platform/db/sql_query.h"
#include "platform/report/printing.h"
#include "platform/ui/currency_edit.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/test_responder.h"
#include "sale_commit_fixture.h"
#include "sales/sale_commit.h"
#include "sales/unt_fechavenda.h"
#include "sales/unt_vendar.h"
#include "shell/session.h"
#include "shell/system_settings.h"
#include "support/window/window_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

using qn::test::WindowTest;

using salestest::SaleCommitTest;

// The phrase depends on the kind of sale and the means of payment, the ending on the customer. The
// double spaces in some phrases are part of the expected text.
TEST(CashHistory, PhrasesAndSuffixes)
{
    struct Case {
        const char* kind;
        const char* especie;
        qint64 cliente;
        const char* nome;
        qint64 pedido;
        const char* expected;
    };
    // Order numbers are padded to four digits, and longer ones are kept whole. A customer with a
    // code appears as "Cliente: " and the name cut to 20 characters; a name without a code follows
    // the number directly. "Chq/cart" has no phrase, which leaves the number and a space.
    const Case cases[] = {
        {"Produtos", "Dinheiro", 0, "", 7, "Venda à vista em dinheiro, Ped.: 0007 - Venda Rápida"},
        {"Produtos", "dinheiro", 5, "MARIA DAS GRACAS SILVA SOUZA", 12,
         "Venda  à vista em dinheiro, Ped.: 0012 - Cliente: MARIA DAS GRACAS SIL"},
        {"Produtos", "Dinheiro", 0, "JOAO", 12345, "Venda à vista em dinheiro, Ped.: 12345 JOAO"},
        {"Produtos", "Cartão", 0, "", 3, "Venda  só a Cartão, Ped.: 0003 - Venda Rápida"},
        {"Prod/Serv", "Din/Cart", 0, "", 3, "Venda c/ serv. em Din/Cartão Ref. ao Ped.:0003 "},
        {"Serviços", "Din/chq", 9, "ANA", 40, "Valor em Din/Cheq Ref. ao Ped.:0040 - Cliente: ANA"},
        {"Produtos", "Din", 9, "ANA", 40, "Entrada em dinheiro, Ref. ao ped.:0040 - Cliente: ANA"},
        {"Produtos", "Chq/cart", 0, "", 40, "0040 "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sales::cashHistory(QString::fromUtf8(c.kind), QString::fromUtf8(c.especie), c.cliente,
                                     QString::fromUtf8(c.nome), c.pedido),
                  QString::fromUtf8(c.expected))
            << c.especie;
    // A name of 75 characters and an order number of eight digits must still give a text of 75 at
    // most.
    EXPECT_LE(sales::cashHistory(QStringLiteral("Prod/Serv"), QStringLiteral("Din/chq/Cart"), 0,
                                 QString(75, QLatin1Char('X')), 99999999)
                  .size(),
              75);
}

// Follows one cash sale through both windows: counter, closing, receipt, tables, and the reset of
// the screens.
TEST_F(SaleCommitTest, CashSaleOfTwoItemsWritesRowsStockAndCashBook)
{
    // The counter has to be open during the sale, because its reset is checked at the end.
    auto counter = openWindow<TForm_vendaR>();
    // 2 x 10.00 + 3 x 1.50 = 24.50.
    const double total = sale(12, {{1, 2, 10.0}, {2, 3, 1.5}});
    auto f = closing(QStringLiteral("0-Dinheiro"), total, 12);
    // Not the amount of the sale: the cash book is expected to get the total of 24.50, not these
    // 20.
    f->C_RECEBIDO->setValue(20);
    // The folder is deleted when the test ends, which is why the spool setting is put back right
    // after the click.
    QTemporaryDir spool;
    report::setSpoolFolder(spool.path());
    shell::settings().tipo_papel = QStringLiteral("BOBINA");
    // One copy, matching the single PDF expected in the spool folder.
    shell::settings().impri_vias = 1;
    f->CHK_IMPRIMIR->setChecked(true);
    f->alternarPainelCompleto(); // F11: the sale's date is in the customer panel
    f->DATA_VENDA->setDate(QDate::currentDate());
    dm->acao = QStringLiteral("Abrir_Autorizacao"); // a discount was authorized with Ctrl+F5
    f->Btn_concluirClick();
    report::setSpoolFolder({});

    // The receipt went to the spool (no printer here) after the commit.
    EXPECT_EQ(QDir(spool.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files).size(), 1);

    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("     Venda Concluída com sucesso!     "));
    EXPECT_EQ(rowCount("VENDAS"), 1);
    // The columns are joined into one text, so a single comparison covers them. It reads customer
    // 0, cash, one instalment, operator 3 and order 12.
    EXPECT_EQ(text("SELECT CODCLI_VEN || '|' || FORM_PG_VEN || '|' || MEIO_PAGTO_VEN || '|' || N_PAR_VEN || '|' ||"
                   " TIPO_VEN || '|' || COD_OPER_VEN || '|' || N_PED_VEN FROM VENDAS WHERE AUTOCOD_VEN = 12"),
              QStringLiteral("0|A VISTA|Dinheiro|1|Produtos|3|12"));
    EXPECT_DOUBLE_EQ(scalar("SELECT VLR_TOTAL_VEN FROM VENDAS"), 24.5);
    EXPECT_EQ(rowCount("VENDAS_DET"), 2);
    // The conditions sit inside the count, so both items must meet them: stock marked as lowered,
    // no commission because there is no salesperson, and a key assigned.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM VENDAS_DET WHERE COD_VD = 12 AND AT_ESTOQ = 'S' AND COMISSAO_VD IS NULL"
                     " AND AUTOCOD_VD > 0"),
              2);
    EXPECT_DOUBLE_EQ(scalar("SELECT ESTOQ_PROD FROM PRODUTOS WHERE COD_PROD = 1"), 8);
    EXPECT_DOUBLE_EQ(scalar("SELECT ESTOQ_PROD FROM PRODUTOS WHERE COD_PROD = 2"), 47);
    EXPECT_EQ(rowCount("CAIXA"), 1);
    EXPECT_EQ(
        text("SELECT DESCRICAO || '|' || ESPECIE || '|' || CATEGORIA || '|' || TIPO || '|' || COD_OPER FROM CAIXA"),
        QStringLiteral("Venda à vista em dinheiro, Ped.: 0012 - Venda Rápida|Dinheiro|17|C|3"));
    EXPECT_DOUBLE_EQ(scalar("SELECT VALOR FROM CAIXA"), 24.5);
    // The sale must point at its own cash book entry. Joining the tables without a condition works
    // because each holds one row.
    EXPECT_DOUBLE_EQ(scalar("SELECT V.ID_CAIXA_VEN - C.SEQ FROM VENDAS V, CAIXA C"), 0);

    // Both screens are ready for the next sale.
    EXPECT_FALSE(f->isVisible());
    EXPECT_TRUE(shell::session().tipo_venda.isEmpty());
    // The sale's rows are released, so the next sale cannot start with items of this one.
    EXPECT_FALSE(dm->CDS_VENDASR->isActive());
    EXPECT_TRUE(counter->E_COD_VENDA->text().isEmpty());
    EXPECT_FALSE(counter->Btn_confirmar->isEnabled());
    EXPECT_TRUE(counter->ComboBox1->isEnabled());
    EXPECT_FALSE(f->DATA_VENDA->hasValidDate());
    EXPECT_TRUE(dm->acao.isEmpty()); // the next login is a login again, not an authorization
}

// The commit on its own: a closed sale built by hand, written on the connection.

TEST_F(SaleCommitTest, CrediarioWritesInstalmentsAndLowersCredit)
{
    // The customer starts with a balance of 5000; the 200 financed below must bring it to 4800.
    salestest::addCustomer(dm->CONEX, 7, 5000, 5000);
    sales::ClosedSale s = closedSale(30, {{1, 4, 50.0}});
    s.data = QDate(2025, 3, 10);
    s.cliente = 7;
    s.nomeCliente = QStringLiteral("CLIENTE 7");
    s.formaPagto = s.meioPagto = QStringLiteral("Crediário");
    s.formPg = QStringLiteral("A PRAZO");
    s.nParcelas = QStringLiteral("10");
    s.crediario = true;
    // The whole sale of 4 x 50 is financed. With nothing for the cash book and no means in cash,
    // no CAIXA row may appear.
    s.financiado = 200;
    s.vlrCrediario = 200;
    s.vlrCaixa = 0;
    s.especie.clear();
    // Ten instalments of 20 make up the 200 financed. Each due date is counted from the day of the
    // sale, so the first falls on 10 April 2025.
    for (int k = 1; k <= 10; ++k)
        s.parcelas.push_back({QString::number(k), 20, QDate(2025, 3, 10).addMonths(k), {}});
    ASSERT_TRUE(commit(s)) << failures().join(u'\n').toStdString();

    EXPECT_EQ(scalar("SELECT COUNT(*) FROM RECEBER WHERE CODVENDA_REC = 30 AND CODCLI_REC = 7"), 10);
    EXPECT_DOUBLE_EQ(scalar("SELECT SUM(VLR_REC) FROM RECEBER WHERE CODVENDA_REC = 30"), 200);
    EXPECT_DOUBLE_EQ(scalar("SELECT SALDO_CRED FROM CLIENTES WHERE COD_CLI = 7"), 4800);
    EXPECT_EQ(text("SELECT FORM_PG_VEN || '|' || N_PAR_VEN || '|' || CODCLI_VEN || '|' || DATA_VEN FROM VENDAS"),
              QStringLiteral("A PRAZO|10|7|2025-03-10"));
    EXPECT_DOUBLE_EQ(scalar("SELECT ESTOQ_PROD FROM PRODUTOS WHERE COD_PROD = 1"), 6);
    EXPECT_EQ(rowCount("CAIXA"), 0); // nothing received now
}

// Makes each write step fail in turn and checks that the steps done before it are undone as well.
// Failing only the last step would not show which message belongs to which table.
TEST_F(SaleCommitTest, AFailureAtEachWriteStepRollsEverythingBack)
{
    // Created once and raised by each of the triggers below.
    exec(QStringLiteral("CREATE EXCEPTION E_TESTE_VENDA 'recusado'"));
    struct Case {
        const char* trigger;
        const char* message;
    };
    // Each trigger is paired with the start of its message, since some messages go on with the
    // database's own detail. The stock trigger refuses product 2 alone, so product 1 may already
    // have been lowered when it fires.
    const Case cases[] = {
        {"FOR PRODUTOS BEFORE UPDATE AS BEGIN IF (NEW.COD_PROD = 2) THEN EXCEPTION E_TESTE_VENDA; END",
         "Falha na atualização do estoque. Processo cancelado!"},
        {"FOR CAIXA BEFORE INSERT AS BEGIN EXCEPTION E_TESTE_VENDA; END",
         "Falha, no momento de Inserir no caixa, DETALHE:"},
        {"FOR VENDAS BEFORE INSERT AS BEGIN EXCEPTION E_TESTE_VENDA; END",
         "Falha na atualização tabela Mestre de Vendas. Processo cancelado. DETALHE:"},
        {"FOR GRADE BEFORE UPDATE AS BEGIN EXCEPTION E_TESTE_VENDA; END",
         "Falha na atualização na GRADE DE PRODUTOS. Processo cancelado!"},
        {"FOR VENDAS_DET BEFORE INSERT AS BEGIN EXCEPTION E_TESTE_VENDA; END",
         "Falha na atualização tabela detalhe de vendas. Processo cancelado. DETALHE:"},
    };
    // Without a grade row on one of the items, the trigger on GRADE would never fire.
    exec(QStringLiteral("INSERT INTO GRADE (AUTOCOD_GD, CODPROD_GD, DESCRICAO_GD, QT_GD) VALUES (9, 2, 'AZUL', 20)"));
    sales::ClosedSale s = closedSale(12, {{1, 2, 10.0}, {2, 3, 1.5}});
    s.itens.back().grade = 9;
    for (const Case& c : cases) {
        exec(QStringLiteral("CREATE TRIGGER T_TESTE_PASSO ") + QString::fromUtf8(c.trigger));
        EXPECT_FALSE(commit(s)) << c.message;
        // Dropped before the checks, so that the name is free for the next case and the last
        // commit meets no trigger.
        exec(QStringLiteral("DROP TRIGGER T_TESTE_PASSO"));
        ASSERT_FALSE(failures().isEmpty()) << c.message;
        EXPECT_TRUE(failures().last().startsWith(QString::fromUtf8(c.message))) << failures().last().toStdString();
        // The three counts are added because none can be negative: a sum of 0 means all three
        // tables are empty.
        EXPECT_EQ(rowCount("VENDAS") + rowCount("VENDAS_DET") + rowCount("CAIXA"), 0) << c.message;
        // 10 of product 1 and 50 of product 2, as before the sale.
        EXPECT_DOUBLE_EQ(scalar("SELECT SUM(ESTOQ_PROD) FROM PRODUTOS"), 60) << c.message;
        EXPECT_DOUBLE_EQ(scalar("SELECT QT_GD FROM GRADE"), 20) << c.message;
    }
    // The same sale goes through once nothing refuses it.
    EXPECT_TRUE(commit(s)) << failures().join(u'\n').toStdString();
    // The same sale value is used again after five refusals; its 3 units now come off the 20.
    EXPECT_DOUBLE_EQ(scalar("SELECT QT_GD FROM GRADE"), 17);
}

// A kit lowers its own stock and that of its parts; an item with a grade lowers both the product
// and the grade.
TEST_F(SaleCommitTest, KitAndGradeItemsLowerTheirStock)
{
    product(3, QStringLiteral("KIT ESCOLAR"), 5);
    // One kit, product 3, holds 2 units of product 2.
    exec(QStringLiteral("INSERT INTO COMPOSI (AUTCOD_COMP, CODPROD_COMP, COD_PROD_INC, QT_COMP) VALUES (1, 3, 2, 2)"));
    exec(QStringLiteral("INSERT INTO GRADE (AUTOCOD_GD, CODPROD_GD, DESCRICAO_GD, QT_GD) VALUES (9, 1, 'AZUL', 4)"));
    sales::ClosedSale s = closedSale(14, {{3, 3, 20.0}, {1, 1, 10.0}});
    // The first item is the kit and the last the one with a grade, in the order given to
    // closedSale().
    s.itens.front().usaCompos = QStringLiteral("S");
    s.itens.back().grade = 9;
    s.itens.back().descrGrade = QStringLiteral("AZUL");
    ASSERT_TRUE(commit(s)) << failures().join(u'\n').toStdString();
    // 5 kits less the 3 sold.
    EXPECT_DOUBLE_EQ(scalar("SELECT ESTOQ_PROD FROM PRODUTOS WHERE COD_PROD = 3"), 2);
    EXPECT_DOUBLE_EQ(scalar("SELECT ESTOQ_PROD FROM PRODUTOS WHERE COD_PROD = 2"), 44); // 3 kits x 2
    EXPECT_DOUBLE_EQ(scalar("SELECT ESTOQ_PROD FROM PRODUTOS WHERE COD_PROD = 1"), 9);
    // The grade had 4 and one was sold, while product 1 itself goes from 10 to 9.
    EXPECT_DOUBLE_EQ(scalar("SELECT QT_GD FROM GRADE WHERE AUTOCOD_GD = 9"), 3);
    EXPECT_EQ(text("SELECT DESCR_GRADE FROM VENDAS_DET WHERE GRADE_VD = 9"), QStringLiteral("AZUL"));
}

// A sale of 100 with 40 paid now: the 40 goes to the cash book, and the other 60 becomes a debt
// and comes off the customer's balance.
TEST_F(SaleCommitTest, RotatingCreditWithAnEntryInCash)
{
    salestest::addCustomer(dm->CONEX, 12, 500, 500);
    sales::ClosedSale s = closedSale(20, {{1, 10, 10.0}});
    s.cliente = 12;
    s.nomeCliente = QStringLiteral("CLIENTE 12");
    s.formaPagto = s.meioPagto = QStringLiteral("Cred-Rotativo");
    s.formPg = QStringLiteral("A PRAZO");
    s.rotativo = true;
    s.diaVencimentoRotativo = 10;
    // The entry and the cash amount are separate fields of the sale. They are equal here because
    // the entry is all that is received now.
    s.vlrEntrada = 40;
    s.vlrCaixa = 40;
    ASSERT_TRUE(commit(s)) << failures().join(u'\n').toStdString();

    EXPECT_EQ(text("SELECT FORM_PG_VEN || '|' || N_PAR_VEN || '|' || CODCLI_VEN FROM VENDAS"),
              QStringLiteral("A PRAZO|1|12"));
    EXPECT_DOUBLE_EQ(scalar("SELECT VLR_ENT_VEN FROM VENDAS"), 40);
    // The open amount is marked as rotating credit: 100 - 40 = 60.
    EXPECT_DOUBLE_EQ(scalar("SELECT VLR_REC FROM RECEBER WHERE CODCLI_REC = 12 AND STATUS_ROT = 'S'"), 60);
    // The balance falls by the 60 owed, not by the full 100.
    EXPECT_DOUBLE_EQ(scalar("SELECT SALDO_CRED FROM CLIENTES WHERE COD_CLI = 12"), 440);
    EXPECT_DOUBLE_EQ(scalar("SELECT VALOR FROM CAIXA"), 40);
    EXPECT_EQ(text("SELECT DESCRICAO FROM CAIXA"),
              QStringLiteral("Venda  à vista em dinheiro, Ped.: 0020 - Cliente: CLIENTE 12"));
    // The sale takes all 10 units, so a stock of exactly 0 must be accepted.
    EXPECT_DOUBLE_EQ(scalar("SELECT ESTOQ_PROD FROM PRODUTOS WHERE COD_PROD = 1"), 0);
}

TEST_F(SaleCommitTest, CommissionsByProductRateElseTheSalespersonsAndTheirSum)
{
    sales::ClosedSale s = closedSale(16, {{1, 2, 10.0}, {2, 3, 1.5}});
    // This item has a rate of its own, 10 %. The second has none and falls back on the
    // salesperson's 2 %.
    s.itens.front().comissaoAv = 10;
    s.subTotal = 24.5;
    // The amounts must agree with each other: 10 % of 24.50 is 2.45, which leaves 22.05.
    s.vlrDesconto = 2.45;
    s.indDesconto = 10;
    s.total = base::Currency::fromDouble(22.05);
    s.vlrCaixa = 22.05;
    s.vendedor = QStringLiteral("5");
    s.comissaoAvVendedor = 2;
    ASSERT_TRUE(commit(s)) << failures().join(u'\n').toStdString();

    // 10 % off each item; the first item's own rate, the second the salesperson's.
    EXPECT_DOUBLE_EQ(scalar("SELECT DESC_VD FROM VENDAS_DET WHERE CODPROD_VD = 1"), 2);
    EXPECT_DOUBLE_EQ(scalar("SELECT DESC_VD FROM VENDAS_DET WHERE CODPROD_VD = 2"), 0.45);
    // Worked on the discounted value: 20 - 2 = 18, and 10 % of that is 1.80.
    EXPECT_DOUBLE_EQ(scalar("SELECT COMISSAO_VD FROM VENDAS_DET WHERE CODPROD_VD = 1"), 1.8);
    // 4.50 - 0.45 = 4.05, and 2 % of that is 0.081, stored as 0.08.
    EXPECT_DOUBLE_EQ(scalar("SELECT COMISSAO_VD FROM VENDAS_DET WHERE CODPROD_VD = 2"), 0.08);
    // The sale holds the sum of the rounded item commissions, 1.80 + 0.08.
    EXPECT_DOUBLE_EQ(scalar("SELECT T_COMISSAO_VEN FROM VENDAS"), 1.88);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM VENDAS_DET WHERE CODVENDEDOR_VD = 5"), 2);
    EXPECT_DOUBLE_EQ(scalar("SELECT IND_DESC_VEN FROM VENDAS"), 10);
    EXPECT_DOUBLE_EQ(scalar("SELECT VLR_DES_VEN FROM VENDAS"), 2.45);
}

// The closing fills the value the commit writes.

TEST_F(SaleCommitTest, TheClosingFillsTheClosedSale)
{
    salestest::addCustomer(dm->CONEX, 12, 500, 500);
    const double total = sale(20, {{1, 10, 10.0}});
    // With no conclude step installed, the click gets as far as the checks and the window keeps
    // its values, so closedSale() can still be read.
    TForm_fechaVenda::concluirVenda() = nullptr;
    auto f = closing(QStringLiteral("4-Cred-Rotativo"), total, 20);
    f->CODCLI_GERAL->setText(QStringLiteral("12"));
    // Setting the text does not leave the field, so the exit is called by hand; the customer's
    // name expected below depends on it.
    f->CODCLI_GERALExit();
    f->c_entrada_rotativo->setValue(40);
    // The order number differs from the sale key 20 on purpose, so that mixing up the two would
    // show.
    f->ed_pedido->setText(QStringLiteral("21"));
    f->Btn_concluirClick();
    ASSERT_TRUE(f->checks_ok);
    const sales::ClosedSale s = f->closedSale();
    EXPECT_EQ(s.codVenda, 20);
    EXPECT_EQ(s.pedido, 21);
    EXPECT_EQ(s.cliente, 12);
    EXPECT_EQ(s.nomeCliente, QStringLiteral("CLIENTE 12"));
    EXPECT_TRUE(s.rotativo);
    EXPECT_FALSE(s.crediario);
    EXPECT_EQ(s.diaVencimentoRotativo, 10);
    EXPECT_EQ(s.formPg, QStringLiteral("A PRAZO"));
    EXPECT_EQ(s.total, base::Currency::fromDouble(100));
    EXPECT_DOUBLE_EQ(s.vlrEntrada, 40);
    // Only the entry counts as cash; the other 60 stays on credit.
    EXPECT_DOUBLE_EQ(s.vlrCaixa, 40);
    // Without a salesperson the field holds the text "0", not an empty one.
    EXPECT_EQ(s.vendedor, QStringLiteral("0"));
    EXPECT_TRUE(s.cheques.empty());
}

// The same rollback as above, this time from the closing window, which must also report it and
// stay usable.
TEST_F(SaleCommitTest, AFailureMidCommitLeavesNothingWritten)
{
    exec(QStringLiteral("CREATE EXCEPTION E_TESTE_VENDA 'recusado'"));
    // Product 1 is accepted and product 2 refused, so the failure comes after part of the sale has
    // been written.
    exec(QStringLiteral("CREATE TRIGGER T_TESTE_VENDA FOR VENDAS_DET BEFORE INSERT AS BEGIN"
                        " IF (NEW.CODPROD_VD = 2) THEN EXCEPTION E_TESTE_VENDA; END"));
    const double total = sale(12, {{1, 2, 10.0}, {2, 3, 1.5}});
    auto f = closing(QStringLiteral("0-Dinheiro"), total, 12);
    f->Btn_concluirClick();

    const auto all = texts();
    // At least two messages are needed, because the check below reads the one before the last.
    ASSERT_GE(all.size(), 2u);
    EXPECT_TRUE(all[all.size() - 2].startsWith(
        QStringLiteral("Falha na atualização tabela detalhe de vendas. Processo cancelado. DETALHE:")));
    EXPECT_EQ(all.back(), QStringLiteral("Todo processo foi cancelado!"));
    EXPECT_EQ(rowCount("VENDAS"), 0);
    EXPECT_EQ(rowCount("VENDAS_DET"), 0);
    EXPECT_EQ(rowCount("CAIXA"), 0);
    EXPECT_DOUBLE_EQ(scalar("SELECT ESTOQ_PROD FROM PRODUTOS WHERE COD_PROD = 1"), 10);
    // The closing and the sale stay as they were, ready for another try.
    EXPECT_TRUE(f->isVisible());
    // Both items are still held by the counter, so the operator need not enter them again.
    EXPECT_EQ(dm->CDS_VENDASR->recordCount(), 2);
    EXPECT_EQ(shell::session().tipo_venda, QStringLiteral("Produtos"));
}

// The refusal comes from the closing's own checks, so neither the sale nor the stock may be
// touched.
TEST_F(SaleCommitTest, SalespersonRequiredBySettingsWritesNothing)
{
    shell::settings().vd = 1;
    const double total = sale(12, {{1, 1, 10.0}});
    auto f = closing(QStringLiteral("0-Dinheiro"), total, 12);
    f->Btn_concluirClick();
    EXPECT_EQ(
        responder->lastMessage().text,
        QStringLiteral("ATENÇÃO... O Sistema foi configurado para somente permitir vendas informando o Vendedor."));
    EXPECT_EQ(rowCount("VENDAS"), 0);
    EXPECT_DOUBLE_EQ(scalar("SELECT ESTOQ_PROD FROM PRODUTOS WHERE COD_PROD = 1"), 10);
}

TEST_F(SaleCommitTest, APreSaleConcludedAtAnotherCashierIsNotWrittenAgain)
{
    // One pre-sale fetched at two cashiers: each holds the same sale.
    const sales::ClosedSale s = storedPreSale();
    ASSERT_TRUE(commit(s)) << failures().join(u'\n').toStdString();

    // The second cashier still holds the value read before the first one finished, so the commit
    // must find out from the database that the sale is already concluded.
    EXPECT_FALSE(commit(s));
    ASSERT_FALSE(failures().isEmpty());
    EXPECT_EQ(failures().first(),
              QStringLiteral("Este pedido de venda já foi concluído em outro terminal. Processo cancelado!"));
    // Lowered once, from 10 to 8; a second write would have left 6.
    EXPECT_DOUBLE_EQ(scalar("SELECT ESTOQ_PROD FROM PRODUTOS WHERE COD_PROD = 1"), 8);
    EXPECT_EQ(rowCount("CAIXA"), 1);
    EXPECT_EQ(rowCount("VENDAS_DET"), 1);
    // Once concluded, the sale no longer carries a pre-sale status; null and empty count the same
    // here.
    EXPECT_EQ(text("SELECT COALESCE(STATUS_VEN, '') FROM VENDAS"), QString());
}
