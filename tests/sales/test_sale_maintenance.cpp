/*
 * Runs the undoing of a concluded sale against a real database, at two levels: excluirVenda and
 * removerItem called directly with hand-filled requests, and the counter window's click handlers
 * driven through queued answers. Each test first calls concludedSale to seed sale 100 with its
 * stock, credit and cash, then acts, then reads the tables back through scalar, rowCount and text.
 * The counter tests open their window after the seeding, because counterOn loads sale 100 straight
 * away. Failures are provoked with database triggers, so that the rollback is seen in the tables
 * and not only in the returned messages.
 */
#include "data/unt_mod.h"
#include "platform/db/client_dataset.h"
#include "platform/db/sql_query.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/test_responder.h"
#include "sales/sale_maintenance.h"
#include "sales/unt_vendar.h"
#include "shell/session.h"
#include "support/window/window_fixture.h"

#include <QAction>
#include <QDate>
#include <QFrame>
#include <QLineEdit>

using qn::test::WindowTest;

namespace {

// A concluded sale as the commit leaves it: order 100 of customer 5 (credit
// limit 1000), three items (a plain product, a kit, a grade product), a
// crediário with an entry and three instalments, a cheque, a card slip and a
// cash-book entry. Another sale's cheque and card slip stay apart.
class MaintenanceTest : public WindowTest {
protected:
    // Reads the quantity from the table at the moment of the call, so it can be used before and
    // after a step without refreshing anything.
    double stock(int cod)
    {
        return scalar(QStringLiteral("SELECT ESTOQ_PROD FROM PRODUTOS WHERE COD_PROD = %1").arg(cod));
    }

    // cliente 0: a walk-in sale.
    void concludedSale(const QDate& data, qint64 cliente = 5, double percent = 0)
    {
        // These quantities count as already reduced by the sale. Undoing it therefore has to go
        // above them: product 1 goes from 10 to 12.
        const QString produtos[] = {QStringLiteral("1, 'CADERNO', 10"), QStringLiteral("2, 'KIT ESCOLAR', 5"),
                                    QStringLiteral("3, 'BORRACHA', 20"), QStringLiteral("4, 'CAMISETA', 8")};
        for (const QString& p : produtos)
            exec(QStringLiteral("INSERT INTO PRODUTOS (COD_PROD, NOME_PROD, ESTOQ_PROD, UND_PROD) VALUES (%1, 'UN')")
                     .arg(p));
        // One kit (product 2) contains two units of product 3. Giving back a kit must move both
        // stocks, and product 3 is not an item of the sale itself.
        exec(QStringLiteral("INSERT INTO COMPOSI (CODPROD_COMP, COD_PROD_INC, QT_COMP) VALUES (2, 3, 2)"));
        exec(QStringLiteral(
            "INSERT INTO GRADE (AUTOCOD_GD, CODPROD_GD, DESCRICAO_GD, QT_GD) VALUES (7, 4, 'M AZUL', 5)"));
        // The name is longer than the 20 characters that the cash-book text keeps, so the cut
        // shows. The credit of 800 is 200 below the limit, which equals the two instalments still
        // open.
        exec(QStringLiteral("INSERT INTO CLIENTES (COD_CLI, NOME_CLI, LIMITECRED_CLI, SALDO_CRED)"
                            " VALUES (5, 'MARIA DAS GRACAS SILVA SOUZA', 1000, 800)"));
        db::SqlQuery v(
            dm->CONEX,
            QStringLiteral(
                "INSERT INTO VENDAS (AUTOCOD_VEN, N_PED_VEN, DATA_VEN, CODCLI_VEN, TIPO_VEN, FORM_PG_VEN, "
                "MEIO_PAGTO_VEN,"
                " VLR_ENT_VEN, IND_DESC_VEN, VLR_DES_VEN, VLR_TOTAL_VEN, ID_CAIXA_VEN, MODO_VEN, STATUS_VEN)"
                " VALUES (100, 100, :DATA, :CLI, 'Produtos', 'A PRAZO', 'Crediário', 100, :PCT, :DESC, :TOTAL, 900,"
                " 'VAR', '')"));
        v.setDate(QStringLiteral("DATA"), data);
        v.setInt(QStringLiteral("CLI"), cliente);
        v.setDouble(QStringLiteral("PCT"), percent);
        // The items add up to 20 + 25 + 15 = 60. With percent 10 the discount is 6 and the stored
        // total 54; with the default 0 they are 0 and 60.
        v.setDouble(QStringLiteral("DESC"), 60.0 * percent / 100);
        v.setDouble(QStringLiteral("TOTAL"), 60.0 - 60.0 * percent / 100);
        v.execute();
        exec(QStringLiteral("INSERT INTO VENDAS_DET (AUTOCOD_VD, COD_VD, CODPROD_VD, QT_VD, VLR_VD, TOTAL_VD, AT_ESTOQ)"
                            " VALUES (11, 100, 1, 2, 10, 20, 'S')"));
        exec(QStringLiteral("INSERT INTO VENDAS_DET (AUTOCOD_VD, COD_VD, CODPROD_VD, QT_VD, VLR_VD, TOTAL_VD, AT_ESTOQ,"
                            " USA_COMPOS) VALUES (12, 100, 2, 1, 25, 25, 'S', 'S')"));
        exec(QStringLiteral("INSERT INTO VENDAS_DET (AUTOCOD_VD, COD_VD, CODPROD_VD, QT_VD, VLR_VD, TOTAL_VD, AT_ESTOQ,"
                            " GRADE_VD, DESCR_GRADE) VALUES (13, 100, 4, 1, 15, 15, 'S', 7, 'M AZUL')"));
        // Entry paid; three instalments of 100, the first one settled since.
        const char* parcelas[] = {"'ENT', 100, CURRENT_DATE", "'1', 100, CURRENT_DATE", "'2', 100, NULL",
                                  "'3', 100, NULL"};
        // A payment date marks a row as settled. The entry and instalment 1 have one, so 2 and 3
        // are the open 200 that a deletion can return as credit.
        for (const char* p : parcelas)
            exec(QStringLiteral("INSERT INTO RECEBER (CODVENDA_REC, CODCLI_REC, MEIO_PAGTO_REC, N_PARC, VLR_REC,"
                                " DATAPAG_REC) VALUES (100, %1, 'Crediário', %2)")
                     .arg(cliente)
                     .arg(QString::fromLatin1(p)));
        exec(QStringLiteral("INSERT INTO CHEQUES_PRE (PED_VEND_CHQ, VALOR_CHQ) VALUES (100, 50)"));
        // Sale 101 has no row in VENDAS. Its amounts differ from those of sale 100, so a plain SUM
        // after a deletion tells which row survived.
        exec(QStringLiteral("INSERT INTO CHEQUES_PRE (PED_VEND_CHQ, VALOR_CHQ) VALUES (101, 70)"));
        exec(QStringLiteral("INSERT INTO CTL_CARTAO (PED_VEND_CCART, VALOR_CCART) VALUES (100, 40)"));
        exec(QStringLiteral("INSERT INTO CTL_CARTAO (PED_VEND_CCART, VALOR_CCART) VALUES (101, 30)"));
        // The entry bears the sale's own date and the number 900 stored in ID_CAIXA_VEN. That date
        // decides later whether it is deleted or answered with a debit.
        db::SqlQuery c(dm->CONEX,
                       QStringLiteral("INSERT INTO CAIXA (SEQ, DT_CAIXA, DT_MOV, VALOR, TOTAL_PG, ESPECIE,"
                                      " TIPO, CATEGORIA) VALUES (900, :D, :D, 100, 100, 'Dinheiro', 'C', 17)"));
        c.setDate(QStringLiteral("D"), data);
        c.execute();
    }

    // Fills the request by hand with the values concludedSale stores, without reading the
    // database. Tests can thus change single fields, or keep a request that has gone stale. The
    // total stays 60 whatever discount was seeded, so a discounted sale would need vlrTotal set
    // anew.
    sales::maintenance::SaleDeletion deletion(const QDate& data, qint64 cliente = 5, const QString& nome = {})
    {
        sales::maintenance::SaleDeletion d;
        d.venda = 100;
        d.pedido = 100;
        d.cliente = cliente;
        d.clienteRotativo = cliente;
        d.meioPagto = QStringLiteral("Crediário");
        d.vlrTotal = 60;
        d.vlrEntrada = 100;
        d.idCaixa = 900;
        d.data = data;
        d.nomeCliente = nome;
        d.operador = 3;
        // Positional values: item key, product, name, quantity, grade row and kit mark. The keys
        // 11 to 13 must match the seeded VENDAS_DET rows; grade 0 means none, and only the kit
        // carries the S.
        d.itens = {{11, 1, QStringLiteral("CADERNO"), 2, 0, {}},
                   {12, 2, QStringLiteral("KIT ESCOLAR"), 1, 0, QStringLiteral("S")},
                   {13, 4, QStringLiteral("CAMISETA M AZUL"), 1, 7, {}}};
        return d;
    }

    // The counter, worked by an operator with or without PERM_EXC_TROCAR.
    std::unique_ptr<TForm_vendaR> counterOn(int permExcTrocar)
    {
        // The permission is written before workAs and before the window opens, so whichever of
        // them reads it finds the requested value. concludedSale must have run by then, since
        // carregarVenda looks for sale 100.
        const int oper = addOperator(QStringLiteral("CAIXA"), QStringLiteral("x"), 4);
        exec(QStringLiteral("UPDATE OPERADOR SET PERM_EXC_TROCAR = %1 WHERE CODIGO = %2").arg(permExcTrocar).arg(oper));
        workAs(oper, QStringLiteral("CAIXA"), 4);
        auto counter = openWindow<TForm_vendaR>();
        counter->carregarVenda(100);
        return counter;
    }
};

} // namespace

TEST_F(MaintenanceTest, WholeDeletionUndoesEveryPartOfTheSale)
{
    struct Case {
        const char* name;
        int diasAtras;
        qint64 cliente;
        const char* nome;
        double saldoDepois; // 800 + the two open instalments, only for a customer with a limit
        const char* historico; // of the debit entry of a later day; empty: today's entry is deleted
    };
    // The customer's name is cut after 20 characters, which turns MARIA DAS GRACAS SILVA SOUZA
    // into MARIA DAS GRACAS SIL. Customer 0 has no name and gets a fixed text instead. In that
    // case customer 5 has no part in the sale, so the credit stays at 800.
    const Case cases[] = {
        {"today", 0, 5, "MARIA DAS GRACAS SILVA SOUZA", 1000, ""},
        {"yesterday", 1, 5, "MARIA DAS GRACAS SILVA SOUZA", 1000,
         "DEVOLUÇÃO, Ref.:ped.:100 - Cliente: MARIA DAS GRACAS SIL"},
        {"walk-in of another day", 3, 0, "", 800, "DEVOLUÇÃO, Ref.:ped.:100 - Cliente: Venda Caixa Rápido"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one database and concludedSale inserts fixed keys, so the rows of the
        // previous case have to go first.
        for (const char* table : {"VENDAS", "VENDAS_DET", "PRODUTOS", "COMPOSI", "GRADE", "CLIENTES", "RECEBER",
                                  "CHEQUES_PRE", "CTL_CARTAO", "CAIXA"})
            exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
        const QDate data = QDate::currentDate().addDays(-c.diasAtras);
        concludedSale(data, c.cliente);

        // Today is passed in rather than looked up by the callee. The sale date compared with it
        // selects how the cash book is put right.
        const auto r = sales::maintenance::excluirVenda(dm->CONEX, deletion(data, c.cliente, QString::fromUtf8(c.nome)),
                                                        QDate::currentDate());
        ASSERT_TRUE(r.ok) << r.falhas.join(QLatin1Char('\n')).toStdString();

        // Seeded stock plus the quantity sold: 10 + 2, 5 + 1 and 8 + 1. The grade row goes from 5
        // to 6 along with its product, as both keep a count of the same shirt.
        EXPECT_DOUBLE_EQ(stock(1), 12);
        EXPECT_DOUBLE_EQ(stock(2), 6);
        EXPECT_DOUBLE_EQ(stock(3), 22); // component: 1 kit x 2
        EXPECT_DOUBLE_EQ(stock(4), 9);
        EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT QT_GD FROM GRADE WHERE AUTOCOD_GD = 7")), 6);
        EXPECT_EQ(rowCount("VENDAS"), 0);
        EXPECT_EQ(rowCount("VENDAS_DET"), 0);
        EXPECT_EQ(rowCount("RECEBER"), 0);
        EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT SALDO_CRED FROM CLIENTES WHERE COD_CLI = 5")), c.saldoDepois);
        // Both tables held two rows, 50 + 70 and 40 + 30. What remains must be exactly the amounts
        // of sale 101.
        EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT SUM(VALOR_CHQ) FROM CHEQUES_PRE")), 70);
        EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT SUM(VALOR_CCART) FROM CTL_CARTAO")), 30);
        if (c.diasAtras == 0) {
            EXPECT_EQ(rowCount("CAIXA"), 0);
        } else {
            // For an earlier day the original entry 900 stays as it was and a second one of type D
            // balances it, so the closed day's figures do not change.
            EXPECT_EQ(rowCount("CAIXA"), 2);
            // Joined with || a single NULL column would make the whole text NULL, so this
            // comparison also shows that each of these columns was filled.
            EXPECT_EQ(text(QStringLiteral("SELECT DESCRICAO || '|' || ESPECIE || '|' || TIPO || '|' || CATEGORIA || '|'"
                                          " || COD_OPER || '|' || COD_CLI FROM CAIXA WHERE SEQ <> 900")),
                      QString::fromUtf8(c.historico) + QStringLiteral("|Dinheiro|D|17|3|")
                          + QString::number(c.cliente));
            // The two columns hold 100 each, the entry paid with the sale, not its total of 60.
            EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT VALOR + TOTAL_PG FROM CAIXA WHERE SEQ <> 900")), 200);
            // The debit belongs to the day of the deletion. Taking over the sale's date would
            // alter a past day.
            EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM CAIXA WHERE SEQ <> 900 AND DT_CAIXA = CURRENT_DATE"
                                            " AND DT_MOV = CURRENT_DATE")),
                      1);
        }
    }
}

TEST_F(MaintenanceTest, RotatingSaleLowersTheOpenRowAndGivesTheCreditBack)
{
    concludedSale(QDate::currentDate());
    // The ordinary instalments are removed so that the rotating row is the customer's only debt
    // and the credit can change through it alone.
    exec(QStringLiteral("DELETE FROM RECEBER"));
    exec(QStringLiteral(
        "INSERT INTO RECEBER (LANC_REC, CODVENDA_REC, CODCLI_REC, MEIO_PAGTO_REC, N_PARC, VLR_REC,"
        " STATUS_ROT, VENC_REC) VALUES (70, 100, 5, 'Cred-Rotativo', '1', 150, 'S', CURRENT_DATE + 20)"));
    auto d = deletion(QDate::currentDate());
    d.meioPagto = QStringLiteral("Cred-Rotativo");
    // These differ from the stored sale (60 and 100) on purpose: the amount to take off is 100 -
    // 20 = 80, which gives 150 - 80 = 70 on the row and 800 + 80 = 880 of credit.
    d.vlrTotal = 100;
    d.vlrEntrada = 20;
    ASSERT_TRUE(sales::maintenance::excluirVenda(dm->CONEX, d, QDate::currentDate()).ok);
    // The rotating row stays, lowered by the total less the entry; that much credit comes back.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT VLR_REC FROM RECEBER WHERE LANC_REC = 70")), 70);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT SALDO_CRED FROM CLIENTES WHERE COD_CLI = 5")), 880);
}

TEST_F(MaintenanceTest, FailedCashStepLeavesEverythingUntouched)
{
    const QDate hoje = QDate::currentDate();
    concludedSale(hoje);
    exec(QStringLiteral("CREATE EXCEPTION E_CAIXA_FECHADO 'caixa fechado'"));
    // The sale is of today, so its cash step is a DELETE on CAIXA, and this trigger makes just
    // that statement fail. Work done by the other steps in the same transaction must then
    // disappear.
    exec(QStringLiteral("CREATE TRIGGER CAIXA_NAO_APAGA FOR CAIXA BEFORE DELETE AS BEGIN"
                        " EXCEPTION E_CAIXA_FECHADO; END"));

    const auto r = sales::maintenance::excluirVenda(dm->CONEX, deletion(hoje), hoje);
    EXPECT_FALSE(r.ok);
    // Has to be an ASSERT, because the next lines index the list. The first text is compared by
    // its beginning only, as the database's own detail follows it.
    ASSERT_EQ(r.falhas.size(), 2);
    EXPECT_TRUE(r.falhas[0].startsWith(QStringLiteral("Falha, no momento de Inserir no caixa, DETALHE:")));
    EXPECT_EQ(r.falhas[1], QStringLiteral("Processo cancelado por falha!"));

    // These are the seeded values of each table the deletion touches. One changed number would
    // mean that a step was committed apart from the others.
    EXPECT_DOUBLE_EQ(stock(1), 10);
    EXPECT_DOUBLE_EQ(stock(3), 20);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT QT_GD FROM GRADE WHERE AUTOCOD_GD = 7")), 5);
    EXPECT_EQ(rowCount("VENDAS"), 1);
    EXPECT_EQ(rowCount("VENDAS_DET"), 3);
    EXPECT_EQ(rowCount("RECEBER"), 4);
    EXPECT_EQ(rowCount("CHEQUES_PRE"), 2);
    EXPECT_EQ(rowCount("CTL_CARTAO"), 2);
    EXPECT_EQ(rowCount("CAIXA"), 1);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT SALDO_CRED FROM CLIENTES WHERE COD_CLI = 5")), 800);
}

TEST_F(MaintenanceTest, CounterRemovesOneOfThreeItemsOfAConcludedSale)
{
    // With 10 % discount the sale starts at 54, so the removal must recompute the discount and not
    // just subtract the item's price.
    concludedSale(QDate::currentDate(), 5, 10);
    auto counter = counterOn(0);
    ASSERT_EQ(shell::session().venda_concluida, 1);

    // Without PERM_EXC_TROCAR: refused before any question.
    counter->ExcluirProduto1Click();
    ASSERT_EQ(responder->messages().size(), 1u);
    EXPECT_EQ(responder->lastMessage().text,
              QStringLiteral("Você não tem permissão para excluir ou trocar produtos com venda já concluída!"));

    // A temporary authorization lets the same operator remove the first item.
    shell::session().aut_exclusao = 1;
    // The click acts on the dataset's current row, so the cursor is put on item 11 (product 1,
    // value 20) first. The answer is queued beforehand because the question is asked inside the
    // click.
    dm->CDS_VENDASR->first();
    responder->answers({ui::Answer::Yes});
    counter->ExcluirProduto1Click();
    // Index 0 is still the refusal from the first click, as the messages were not cleared.
    EXPECT_EQ(responder->messages()[1].text, QStringLiteral("Deseja excluir esse Produto?"));
    EXPECT_EQ(responder->lastMessage().text,
              QStringLiteral("Produto excluso com sucesso!\n\nO produto teve seu saldo no estoque atualizado com "
                             "sucesso. Ajustes Financeiros Podem ser Feitos MANUALMENTE!"));
    EXPECT_DOUBLE_EQ(stock(1), 12);
    EXPECT_EQ(rowCount("VENDAS_DET"), 2);
    EXPECT_EQ(dm->CDS_VENDASR->recordCount(), 2);
    // 60 less the item's 20 is 40, less 10 %.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT VLR_TOTAL_VEN FROM VENDAS")), 36);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT VLR_DES_VEN FROM VENDAS")), 4);
    EXPECT_EQ(counter->C_TOTAL->text(), QStringLiteral("36,00"));
    // Removing a single item leaves instalments and cash book alone, in line with the message that
    // financial adjustments are made by hand.
    EXPECT_EQ(rowCount("RECEBER"), 4);
    EXPECT_EQ(rowCount("CAIXA"), 1);

    // The last but one goes the same way; the only one left turns into the
    // whole deletion with its own question.
    responder->answers({ui::Answer::Yes});
    // The authorization is not granted again here; the value set in the session still holds for
    // this click and the next.
    counter->ExcluirProduto1Click();
    EXPECT_EQ(dm->CDS_VENDASR->recordCount(), 1);
    responder->clearMessages();
    // Two answers, one for each question: the usual one about the product, then the one about the
    // complete order.
    responder->answers({ui::Answer::Yes, ui::Answer::Yes});
    counter->ExcluirProduto1Click();
    EXPECT_EQ(responder->messageTexts(),
              QStringList({QStringLiteral("Deseja excluir esse Produto?"),
                           QStringLiteral("Deseja excluir esse PEDIDO DE VENDA COMPLETO?"),
                           QStringLiteral("Todo o pedido foi excluído com sucesso!")}));
    EXPECT_EQ(rowCount("VENDAS"), 0);
    EXPECT_EQ(rowCount("CAIXA"), 0);
    // Still 12 and not 14: item 11 left the sale at the first click, so the final deletion no
    // longer gives it back. The other two products reach 6 and 9 whichever of them was removed
    // second.
    EXPECT_DOUBLE_EQ(stock(1), 12);
    EXPECT_DOUBLE_EQ(stock(2), 6);
    EXPECT_DOUBLE_EQ(stock(4), 9);
    // With the sale gone the counter must forget it: the session no longer marks a concluded sale
    // and the master dataset is closed.
    EXPECT_EQ(shell::session().venda_concluida, 0);
    EXPECT_FALSE(dm->CDS_VENDASMESTRE->isActive());
}

TEST_F(MaintenanceTest, ItemRemovalGivesBackGradeAndComponentsAndAFailedOneEndsTheExchange)
{
    concludedSale(QDate::currentDate());
    auto counter = counterOn(1);
    // Moves the shared cursor to the wanted item, because the click handlers work on the current
    // row. FAIL leaves only the lambda; the test is marked failed but runs on.
    const auto paraItem = [this](int autocod) {
        for (dm->CDS_VENDASR->first(); !dm->CDS_VENDASR->eof(); dm->CDS_VENDASR->next())
            if (dm->CDS_VENDASR->fieldByName(QStringLiteral("AUTOCOD_VD"))->asInteger() == autocod)
                return;
        FAIL() << "item " << autocod;
    };

    // The grade item: its product and its grade row get the quantity back.
    paraItem(13);
    responder->answers({ui::Answer::Yes});
    counter->ExcluirProduto1Click();
    EXPECT_DOUBLE_EQ(stock(4), 9);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT QT_GD FROM GRADE WHERE AUTOCOD_GD = 7")), 6);
    EXPECT_EQ(rowCount("VENDAS_DET"), 2);

    // The kit given back in an exchange, with the item's delete failing: the
    // stock already returned is rolled back and the exchange ends.
    exec(QStringLiteral("CREATE EXCEPTION E_ITEM_PRESO 'item preso'"));
    // Only deletes from VENDAS_DET are blocked, so the stock updates of the kit can succeed before
    // the item's removal fails.
    exec(QStringLiteral("CREATE TRIGGER ITEM_NAO_APAGA FOR VENDAS_DET BEFORE DELETE AS BEGIN"
                        " EXCEPTION E_ITEM_PRESO; END"));
    paraItem(12);
    responder->clearMessages();
    responder->answers({ui::Answer::Yes});
    counter->EfeturartrocadeProduto1Click();
    EXPECT_TRUE(responder->lastMessage().text.startsWith(QStringLiteral("Falha na exclusão do produto.")))
        << responder->lastMessage().text.toStdString();
    // The kit and its component are back at their seeded 5 and 20, although the exchange began by
    // returning them.
    EXPECT_DOUBLE_EQ(stock(2), 5);
    EXPECT_DOUBLE_EQ(stock(3), 20);
    EXPECT_EQ(rowCount("VENDAS_DET"), 2);
    EXPECT_EQ(dm->CDS_VENDASR->recordCount(), 2);
    // A failed exchange must leave no trace in the window: no credit, no collected items, no panel
    // to conclude it, and normal removal allowed again. isVisibleTo is asked because it gives the
    // panel's own state even when the window itself is not on screen.
    EXPECT_EQ(counter->em_troca, 0);
    EXPECT_TRUE(counter->credito_troca.isZero());
    EXPECT_TRUE(counter->lista_troca.isEmpty());
    EXPECT_FALSE(counter->Panel_concluirTroca->isVisibleTo(counter.get()));
    EXPECT_TRUE(counter->ExcluirProduto1->isEnabled());

    // Once the fault is gone the kit goes back with its components (1 kit x 2).
    exec(QStringLiteral("DROP TRIGGER ITEM_NAO_APAGA"));
    // The cursor is placed again, since nothing here depends on where the failed attempt left it.
    paraItem(12);
    responder->answers({ui::Answer::Yes});
    counter->ExcluirProduto1Click();
    EXPECT_DOUBLE_EQ(stock(2), 6);
    EXPECT_DOUBLE_EQ(stock(3), 22);
    EXPECT_EQ(rowCount("VENDAS_DET"), 1);
    // The items of 15 and 25 are gone, so 60 - 15 - 25 = 20 is left, with no discount in this
    // sale.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT VLR_TOTAL_VEN FROM VENDAS")), 20);
}

TEST_F(MaintenanceTest, CounterRefusesTheWholeDeletionWithoutTheRight)
{
    concludedSale(QDate::currentDate());
    auto counter = counterOn(0);
    // A Yes is ready in case the question comes up, so the sale can only survive through the
    // missing right and not through a declined question.
    responder->answers({ui::Answer::Yes});
    counter->ExcluirtodaaVenda1Click();
    EXPECT_EQ(
        responder->lastMessage().text,
        QStringLiteral("Seu nível de acesso ao sistema não permite Exclusão de Produtos em Vendas Já concluídas!"));
    EXPECT_EQ(rowCount("VENDAS"), 1);
    EXPECT_EQ(shell::session().venda_concluida, 1);
}

TEST_F(MaintenanceTest, ASecondTerminalOnTheSameSaleUndoesNothingTwice)
{
    // A sale of yesterday makes repetition visible: each successful deletion would add another
    // debit entry, where one of today would only delete entry 900.
    const QDate ontem = QDate::currentDate().addDays(-1);
    concludedSale(ontem);
    sales::maintenance::ItemRemoval removal;
    removal.venda = 100;
    removal.item = deletion(ontem).itens.front();
    // The number of items the terminal shows travels with the request, next to the total it
    // computed from them: 60 - 20 = 40.
    removal.itensNaTela = 3;
    removal.vlrTotal = 40;

    // The same item removed at two terminals: its stock comes back once.
    ASSERT_TRUE(sales::maintenance::removerItem(dm->CONEX, removal).isEmpty());
    EXPECT_FALSE(sales::maintenance::removerItem(dm->CONEX, removal).isEmpty());
    EXPECT_DOUBLE_EQ(stock(1), 12);

    // A terminal that still shows it removes another item: refused, the
    // totals it computed with the first item in them are not stored.
    sales::maintenance::ItemRemoval outro;
    outro.venda = 100;
    outro.item = deletion(ontem).itens[1];
    outro.itensNaTela = 3;
    // 60 - 25 = 35 still includes item 11. Item 12 does exist, so what gives the request away is
    // the count: three items on screen against two stored.
    outro.vlrTotal = 35;
    EXPECT_FALSE(sales::maintenance::removerItem(dm->CONEX, outro).isEmpty());
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT VLR_TOTAL_VEN FROM VENDAS")), 40);
    EXPECT_EQ(rowCount("VENDAS_DET"), 2);

    // A terminal that still shows the removed item deletes the whole sale:
    // refused, nothing given back twice.
    auto r = sales::maintenance::excluirVenda(dm->CONEX, deletion(ontem), QDate::currentDate());
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.falhas.last(), QStringLiteral("Processo cancelado por falha!"));
    // Product 1 keeps the 12 from the first removal, the kit stays at 5, and no debit joins entry
    // 900.
    EXPECT_DOUBLE_EQ(stock(1), 12);
    EXPECT_DOUBLE_EQ(stock(2), 5);
    EXPECT_EQ(rowCount("CAIXA"), 1);

    // The sale deleted at two terminals: one debit entry, stock back once.
    auto d = deletion(ontem);
    // Without item 11 the request matches what is stored, and the same deletion now goes through.
    d.itens.erase(d.itens.begin());
    ASSERT_TRUE(sales::maintenance::excluirVenda(dm->CONEX, d, QDate::currentDate()).ok);
    r = sales::maintenance::excluirVenda(dm->CONEX, d, QDate::currentDate());
    EXPECT_FALSE(r.ok);
    EXPECT_DOUBLE_EQ(stock(2), 6);
    EXPECT_DOUBLE_EQ(stock(3), 22);
    EXPECT_DOUBLE_EQ(stock(4), 9);
    // Entry 900 plus one debit. The credit likewise rose once by the open 200, to 1000; a second
    // run would have made it 1200.
    EXPECT_EQ(rowCount("CAIXA"), 2);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT SALDO_CRED FROM CLIENTES WHERE COD_CLI = 5")), 1000);
}
