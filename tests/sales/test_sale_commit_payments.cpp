// Several payment forms in one sale, and the reprint that reads them back.

#include "sale_commit_fixture.h"

#include "platform/report/pdf_reader.h"
#include "platform/report/printing.h"
#include "platform/ui/currency_edit.h"
#include "platform/ui/date_edit.h"
#include "sales/sale_reprint.h"
#include "sales/unt_infochq.h"

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <functional>

using salestest::SaleCommitTest;

namespace {

// Fixture with two cards, a bank and customer 9. commitMultiplePayment concludes one sale that
// mixes cash, cheques and cards, which the row, reprint and receipt tests share, and rollPrintedBy
// turns the receipt of a commit into text.
class PaymentsCommitTest : public SaleCommitTest {
protected:
    void SetUp() override
    {
        // The base set-up must run first: the inserts below need its data module and connection.
        SaleCommitTest::SetUp();
        // The names are what the tests choose in the card boxes; the codes 1 and 2 are expected
        // back in COD_CART. They are set before a closing window is opened.
        shell::company().cartoes[0] = {QStringLiteral("1"), QStringLiteral("VISA")};
        shell::company().cartoes[1] = {QStringLiteral("2"), QStringLiteral("MASTER")};
        shell::settings().tipovcartao = QStringLiteral("CARTAO");
        shell::settings().tipovcheque = QStringLiteral("CHEQUE PRE");
        // The only bank the fixture adds, which is why the cheque window can be answered with
        // index 0.
        exec(QStringLiteral("INSERT INTO BANCOS (AUTCOD_BANCO, NOME_BANCO) VALUES (1, 'BANCO DO POVO')"));
        salestest::addCustomer(dm->CONEX, 9, 0, 0);
    }

    // The cheque window answers with the cheques of the part, due in ten days
    // (numbered from the first number given).
    void answerChequesDueInTenDays(const QString& firstNumber = {})
    {
        // Only registers the answer, so it must be called before the step that opens the cheque
        // window. The number is captured by value because the lambda runs after this method has
        // returned.
        responder->onModal([firstNumber](QDialog* d) {
            auto* chq = qobject_cast<TForm_infochq*>(d);
            // The cast gives null for a different dialog. ASSERT then leaves just this lambda, not
            // the test.
            ASSERT_NE(chq, nullptr);
            chq->CMB_BANCO->setCurrentIndex(0);
            chq->DateEdit1->setDate(QDate::currentDate().addDays(10));
            if (!firstNumber.isEmpty())
                chq->ED_NUMCHEQ->setText(firstNumber);
            // One confirmation serves all cheques of the part: with 100 as first number and two
            // cheques, the rows carry 100 and 101.
            chq->BTN_CONFIRMARClick();
            chq->BTN_CONCLUIRClick();
        });
    }

    // Order 60, total 100: 10 in cash, two cheques of 20, VISA 2x 30, MASTER debit 20.
    void commitMultiplePayment()
    {
        // 10 units at 10.0 make the 100 and use up the whole stock of product 1.
        sale(60, {{1, 10, 10.0}});
        auto f = closing(QStringLiteral("5-Multiplos Pagto"), 100, 60);
        f->alternarPainelCompleto(); // F11: the customer panel
        f->CODCLI_GERAL->setText(QStringLiteral("9"));
        // The exit handlers are called by hand throughout, because setting a text or value from
        // code moves no focus and so would not trigger them.
        f->CODCLI_GERALExit();
        // 10 in cash leaves 90 for the three parts below.
        f->c_entrada_multipag->setValue(10);
        f->C_VLR_RESTO_MULT[0]->setValue(40);
        f->C_VLR_RESTO_MULTExit(0);
        choose(f->Cmb_cartao_MULT[0], QStringLiteral("Cheque"));
        f->Cmb_cartao1_MULTCloseUp();
        choose(f->CMB_PARC_MULT[0], QStringLiteral("2"));
        // The answer must be in place before cadastrarCheque opens the window. The part of 40 over
        // two cheques gives 20 each.
        answerChequesDueInTenDays(QStringLiteral("100"));
        f->cadastrarCheque(2);
        f->C_VLR_RESTO_MULT[1]->setValue(30);
        f->C_VLR_RESTO_MULTExit(1);
        choose(f->Cmb_cartao_MULT[1], QStringLiteral("VISA"));
        choose(f->CMB_PARC_MULT[1], QStringLiteral("2"));
        // No amount is entered for the third part: it takes what is left, 100 - 10 - 40 - 30 = 20.
        choose(f->Cmb_cartao_MULT[2], QStringLiteral("MASTER"));
        // Debit is written as one instalment of type D, while the VISA part in two instalments
        // gets type C.
        choose(f->CMB_PARC_MULT[2], QStringLiteral("DB"));
        f->CHK_IMPRIMIR->setChecked(true);
        f->Btn_concluirClick();
        // In a helper, ASSERT returns only from the helper; the calling test goes on and fails on
        // its own checks.
        ASSERT_EQ(responder->lastMessage().text, QStringLiteral("     Venda Concluída com sucesso!     "));
    }
    // The text of the roll receipt the commit printed (no printer here: a PDF in the spool).
    QString rollPrintedBy(const std::function<void()>& commit)
    {
        // The folder is deleted when this method returns, so the text is read before that and the
        // spool setting is taken back as soon as the commit is done.
        QTemporaryDir spool;
        report::setSpoolFolder(spool.path());
        // Paper and number of copies must be set before commit() runs, since the receipt is
        // printed within it. Both settings stay as they are afterwards.
        shell::settings().tipo_papel = QStringLiteral("BOBINA");
        shell::settings().impri_vias = 1;
        commit();
        report::setSpoolFolder({});
        const QStringList pdfs = QDir(spool.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files);
        // Anything but one receipt comes back as a sentence, so the caller's text check fails and
        // shows the count.
        if (pdfs.size() != 1)
            return QStringLiteral("%1 receipts printed").arg(pdfs.size());
        return qn::test::pdfPageText(QDir(spool.path()).filePath(pdfs.first()), 1);
    }
};

} // namespace

TEST_F(PaymentsCommitTest, CashChequesAndCardsAtOnceWriteExactlyTheirRows)
{
    commitMultiplePayment();
    EXPECT_EQ(text("SELECT FORM_PG_VEN || '|' || MEIO_PAGTO_VEN || '|' || CODCLI_VEN FROM VENDAS"),
              QStringLiteral("CARTAO|Multiplos Pagto|9"));
    EXPECT_DOUBLE_EQ(scalar("SELECT VLR_ENT_VEN FROM VENDAS"), 10);

    EXPECT_EQ(rowCount("CHEQUES_PRE"), 2);
    // The inner select sorts by cheque number so that LIST joins the rows in a fixed order. Each
    // cheque carries half of the 40 and the customer's code and name.
    EXPECT_EQ(text("SELECT LIST(N_CHQ || '/' || CAST(VALOR_CHQ AS NUMERIC(9,2)) || '/' || BANCO || '/' || CODCLI_CHQ "
                   "|| '/' || PROPRI_CHQ,"
                   " ';') FROM (SELECT * FROM CHEQUES_PRE WHERE PED_VEND_CHQ = 60 AND EMISSAO_CHQ = CURRENT_DATE"
                   " ORDER BY N_CHQ)"),
              QStringLiteral("100/20.00/BANCO DO POVO/9/CLIENTE 9;101/20.00/BANCO DO POVO/9/"
                             "CLIENTE 9"));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM CHEQUES_PRE WHERE BOMPARA_CHQ > CURRENT_DATE"), 2);

    EXPECT_EQ(rowCount("CTL_CARTAO"), 2);
    // Sorted by card name for the same reason. MASTER is the debit part of 20, VISA the 30 in two
    // instalments.
    EXPECT_EQ(text("SELECT LIST(NOMECAR_CCART || '/' || CAST(VALOR_CCART AS NUMERIC(9,2)) || '/' || N_PARC_CCART || "
                   "'/' || COD_CART || '/'"
                   " || TIPO_CCART, ';') FROM (SELECT * FROM CTL_CARTAO WHERE PED_VEND_CCART = 60"
                   " AND EMISSAO_CCART = CURRENT_DATE ORDER BY NOMECAR_CCART)"),
              QStringLiteral("MASTER/20.00/1/2/D;VISA/30.00/2/1/C"));

    // Cash, cheques and cards cover the whole 100, so nothing is left to receive from the
    // customer.
    EXPECT_EQ(rowCount("RECEBER"), 0);
    // One entry of 50: the 10 in cash plus two cheques of 20. The 50 paid by card appears only in
    // CTL_CARTAO.
    EXPECT_EQ(rowCount("CAIXA"), 1);
    // The cheques go to the cash book with the cash.
    EXPECT_DOUBLE_EQ(scalar("SELECT VALOR FROM CAIXA"), 50);
    EXPECT_EQ(text("SELECT DESCRICAO || '|' || ESPECIE FROM CAIXA"),
              QStringLiteral("Valor em Din/Cheq Ref. ao Ped.:0060 - Cliente: CLIENTE 9|Din/chq"));
    EXPECT_DOUBLE_EQ(scalar("SELECT V.ID_CAIXA_VEN - C.SEQ FROM VENDAS V, CAIXA C"), 0);
    EXPECT_DOUBLE_EQ(scalar("SELECT ESTOQ_PROD FROM PRODUTOS WHERE COD_PROD = 1"), 0);
}

TEST_F(PaymentsCommitTest, ReprintReadsThePaymentPartsBackAndTellsWhereThePdfWent)
{
    commitMultiplePayment();
    // Another sale of the same order number on another day, and a receivable of
    // another sale: neither belongs to this receipt.
    exec(QStringLiteral("INSERT INTO CTL_CARTAO (AUTCOD_CCART, PED_VEND_CCART, EMISSAO_CCART, NOMECAR_CCART,"
                        " VALOR_CCART) VALUES (900, 60, CURRENT_DATE - 1, 'VISA', 999)"));
    exec(QStringLiteral("INSERT INTO RECEBER (LANC_REC, CODVENDA_REC, N_PARC, VLR_REC) VALUES (900, 61, '1', 999)"));
    // This one does belong to order 60: 'ENT' marks the down payment. The reprint must not count
    // it as an instalment, so vlrCrediario is expected to be 0.
    exec(QStringLiteral("INSERT INTO RECEBER (LANC_REC, CODVENDA_REC, N_PARC, VLR_REC) VALUES (901, 60, 'ENT', 10)"));

    auto counter = openWindow<TForm_vendaR>();
    counter->carregarVenda(60);
    // The reprint relies on the counter showing a concluded sale, so the test stops here if
    // loading did not mark it as one.
    ASSERT_EQ(shell::session().venda_concluida, 1);
    {
        // Built only after carregarVenda, because the hand-over describes the sale the counter has
        // loaded. The window is never shown and is gone before the panel is tried.
        const auto f = std::make_unique<TForm_fechaVenda>(sales::currentHandOver());
        const auto d = sales::reprintData(*f, *counter);
        EXPECT_TRUE(d.reimpressao);
        EXPECT_DOUBLE_EQ(d.vlrEntrada, 10);
        EXPECT_DOUBLE_EQ(d.vlrCrediario, 0);
        // 30 on VISA and 20 on MASTER. Taking in yesterday's row of the same order number would
        // give 1049.
        EXPECT_DOUBLE_EQ(d.vlrCartao, 50);
        EXPECT_DOUBLE_EQ(d.vlrCheque, 40);
        // contains() compares whole lines, so padding counts. A label is filled with dots to 29
        // columns (14 + 15 for the card line, 20 + 9 for the down payment), then come a colon and
        // the amount right-aligned in 10.
        const QStringList roll = sales::receipt::rollBlock(d);
        EXPECT_TRUE(roll.contains(QStringLiteral("Operador:03"))) << roll.join(QLatin1Char('\n')).toStdString();
        // The receipt pads customer and order number to five digits, unlike the cash book text
        // with its four.
        EXPECT_TRUE(roll.contains(QStringLiteral("CLIENTE:00009 CLIENTE 9")));
        EXPECT_TRUE(roll.contains(QStringLiteral("DATA: %1  Nº Ped.:00060")
                                      .arg(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")))));
        EXPECT_TRUE(roll.contains(QStringLiteral("PAGO NO CARTÃO") + QString(15, QLatin1Char('.'))
                                  + QStringLiteral(":     50,00")));
        EXPECT_TRUE(roll.contains(QStringLiteral("PAGO NO CHEQUE") + QString(15, QLatin1Char('.'))
                                  + QStringLiteral(":     40,00")));
        EXPECT_TRUE(roll.contains(QStringLiteral("ENTRADA(em dinheiro)") + QString(9, QLatin1Char('.'))
                                  + QStringLiteral(":     10,00")));
        EXPECT_TRUE(roll.contains(QStringLiteral("TOTAL GERAL") + QString(18, QLatin1Char('.'))
                                  + QStringLiteral(":    100,00")));
    }

    // Through the panel: one copy, no printer here, so a PDF in the spool.
    QTemporaryDir spool;
    report::setSpoolFolder(spool.path());
    // With a printer installed no PDF is made. The click is still tried for each paper, but the
    // checks on messages and files are skipped.
    const bool printers = report::hasPrinters();
    for (const char* papel : {"BOBINA", "PAPEL A5", "NENHUM"}) {
        shell::settings().tipo_papel = QString::fromUtf8(papel);
        // Counted anew for each paper, so that one more message means this click reported its PDF.
        const auto before = responder->messages().size();
        counter->Button11Click();
        const QStringList pdfs = QDir(spool.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Time);
        if (printers)
            continue;
        if (QLatin1String(papel) == QLatin1String("NENHUM")) {
            EXPECT_EQ(responder->messages().size(), before) << "nothing printed";
            // Still the two files from the papers before it.
            EXPECT_EQ(pdfs.size(), 2);
        } else {
            ASSERT_EQ(responder->messages().size(), before + 1) << papel;
            EXPECT_TRUE(responder->lastMessage().text.contains(spool.path()))
                << responder->lastMessage().text.toStdString();
        }
    }
    // Reset before the temporary folder is deleted at the end of the test.
    report::setSpoolFolder({});
    // The reprint wrote nothing.
    EXPECT_EQ(rowCount("VENDAS") + rowCount("CAIXA") + rowCount("CHEQUES_PRE"), 4);
}

TEST_F(PaymentsCommitTest, ReprintOfACounterSaleAfterAPaidServiceOrderIsAProductsReceipt)
{
    commitMultiplePayment();
    // What paying a services-only order leaves behind in the session.
    shell::session().tipo_venda = QStringLiteral("Serviços");
    auto counter = openWindow<TForm_vendaR>();
    counter->carregarVenda(60);
    const auto f = std::make_unique<TForm_fechaVenda>(sales::currentHandOver());
    const auto d = sales::reprintData(*f, *counter);
    // The kind must come from the sale that was loaded and not from the leftover in the session.
    EXPECT_EQ(d.tipoVenda, QStringLiteral("Produtos"));
    const QStringList roll = sales::receipt::rollBlock(d);
    EXPECT_TRUE(roll.contains(QStringLiteral("DATA: %1  Nº Ped.:00060")
                                  .arg(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")))))
        << roll.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(roll.contains(QStringLiteral("COD. DESCRIÇÃO  QTE UN. VLR.UN.    TOTAL")));
}

TEST_F(PaymentsCommitTest, ReceiptAtTheCommitShowsWhatWasPaidByCard)
{
    if (report::hasPrinters())
        GTEST_SKIP() << "a printer would get the receipts";
    struct Case {
        const char* name;
        // The commits capture the fixture, whose helpers they call, and run only when
        // rollPrintedBy calls them, after it has set spool, paper and copies.
        std::function<void()> commit;
        // The amount expected on the card line, which is the card's share and not the sale's
        // total.
        const char* card;
    };
    const Case cases[] = {
        {"card",
         [this] {
             sale(70, {{1, 10, 10.0}});
             auto f = closing(QStringLiteral("2-Cartão"), 100, 70);
             choose(f->cmb_cartao, QStringLiteral("VISA"));
             choose(f->CMB_PAR_CARTAO, QStringLiteral("2"));
             f->CHK_IMPRIMIR->setChecked(true);
             f->Btn_concluirClick();
         },
         "100,00"},
        {"multiple payments", [this] { commitMultiplePayment(); }, "50,00"},
        {"crediário with a card part",
         [this] {
             sale(71, {{2, 10, 10.0}});
             auto f = closing(QStringLiteral("1-Crediário"), 100, 71);
             f->CODCLI_GERAL->setText(QStringLiteral("9"));
             f->CODCLI_GERALExit();
             choose(f->CMB_PARC_CRED, QStringLiteral("1"));
             // Of the 100, 60 goes on credit, which leaves 40 for the card part below.
             f->Edit_total->setValue(60);
             f->Edit_totalExit();
             choose(f->Cmb_cartao[0], QStringLiteral("VISA"));
             choose(f->CMB_PARC[0], QStringLiteral("2"));
             f->DateEdit2->setDate(QDate::currentDate().addMonths(1));
             f->CMB_PARC_CREDExit();
             // The instalments are built from the number and due date entered above, so this comes
             // after both and before concluding.
             f->IncluirParcelas();
             f->CHK_IMPRIMIR->setChecked(true);
             f->Btn_concluirClick();
         },
         "40,00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString roll = rollPrintedBy(c.commit);
        EXPECT_TRUE(responder->shown(QStringLiteral("     Venda Concluída com sucesso!     ")));
        // Takes any run of dots and spaces, as text read back from a PDF need not keep the exact
        // spacing.
        const QRegularExpression line(QStringLiteral("PAGO NO CARTÃO\\.+:\\s+") + QString::fromLatin1(c.card));
        EXPECT_TRUE(line.match(roll).hasMatch()) << roll.toStdString();
        // Otherwise the success message of this sale would satisfy the check of the next case.
        responder->clearMessages();
    }
}

TEST_F(PaymentsCommitTest, DeliveryLinesBelongToTheSaleOfTheirCustomer)
{
    if (report::hasPrinters())
        GTEST_SKIP() << "a printer would get the receipts";
    exec(QStringLiteral("UPDATE CLIENTES SET END_CLI = 'RUA DAS FLORES 12', BAIRRO_CLI = 'CENTRO' WHERE COD_CLI = 9"));
    // Makes the receipt carry the address lines looked for below.
    shell::settings().impri_end = 1;
    const auto cashSale = [this](qint64 numero, const QString& cliente) {
        sale(numero, {{1, 1, 10.0}});
        auto f = closing(QStringLiteral("0-Dinheiro"), 10, numero);
        f->alternarPainelCompleto(); // F11: the customer panel
        f->CODCLI_GERAL->setText(cliente);
        f->CODCLI_GERALExit();
        // Code 0 is a walk-in customer with no record to read, so the name is typed in, after the
        // exit handler has run.
        if (cliente == QLatin1String("0"))
            f->ED_CLIENTE->setText(QStringLiteral("JOSE"));
        f->CHK_IMPRIMIR->setChecked(true);
        f->Btn_concluirClick();
    };
    const QString registered = rollPrintedBy([&] { cashSale(80, QStringLiteral("9")); });
    EXPECT_TRUE(registered.contains(QStringLiteral("RUA DAS FLORES 12"))) << registered.toStdString();
    // The order matters: the walk-in sale follows the registered one, so an address left over from
    // customer 9 would show up here.
    const QString walkIn = rollPrintedBy([&] { cashSale(81, QStringLiteral("0")); });
    EXPECT_TRUE(walkIn.contains(QStringLiteral("CLIENTE:00000 JOSE"))) << walkIn.toStdString();
    EXPECT_FALSE(walkIn.contains(QStringLiteral("RUA DAS FLORES"))) << walkIn.toStdString();

    // A customer read and then replaced by a walk-in one leaves no address behind:
    // the closing asks for one.
    shell::settings().end_entrega_sempre = 1;
    sale(82, {{1, 1, 10.0}});
    auto f = closing(QStringLiteral("0-Dinheiro"), 10, 82);
    f->alternarPainelCompleto(); // F11: the customer panel
    // Customer 9 is read in full before code 0 replaces it in the same window, which is what could
    // leave the address behind.
    f->CODCLI_GERAL->setText(QStringLiteral("9"));
    f->CODCLI_GERALExit();
    f->CODCLI_GERAL->setText(QStringLiteral("0"));
    f->CODCLI_GERALExit();
    f->ED_CLIENTE->setText(QStringLiteral("JOSE"));
    f->CHK_IMPRIMIR->setChecked(true);
    responder->clearMessages();
    // Queued before the click, because the question about the address is asked while the sale is
    // being concluded.
    responder->answers({ui::Answer::No});
    // Only the messages matter here; the helper is used so that anything printed ends up in its
    // temporary folder.
    rollPrintedBy([&] { f->Btn_concluirClick(); });
    // Must stop when there is no message, since front() on an empty list is undefined.
    ASSERT_FALSE(responder->messages().empty());
    EXPECT_TRUE(responder->messages().front().text.startsWith(
        QStringLiteral("O Quiranova foi configurado para solicitar o Endereço de Entrega")))
        << responder->messages().front().text.toStdString();
    shell::settings().end_entrega_sempre = 0;
    shell::settings().impri_end = 0;
}

TEST_F(PaymentsCommitTest, NoReceiptCopiesPrintNothing)
{
    if (report::hasPrinters())
        GTEST_SKIP() << "a printer would get the receipts";
    qint64 numero = 90;
    for (const char* papel : {"BOBINA", "PAPEL A5", "PAPEL A4"}) {
        SCOPED_TRACE(papel);
        QTemporaryDir spool;
        report::setSpoolFolder(spool.path());
        shell::settings().tipo_papel = QString::fromLatin1(papel);
        // No copies are asked for although the print box is ticked below; the number of copies has
        // to win.
        shell::settings().impri_vias = 0;
        sale(numero, {{1, 1, 10.0}});
        // The number goes up only after sale() and closing() have both used it, so they refer to
        // the same order: 90, 91 and 92.
        auto f = closing(QStringLiteral("0-Dinheiro"), 10, numero++);
        f->CHK_IMPRIMIR->setChecked(true);
        responder->clearMessages();
        f->Btn_concluirClick();
        report::setSpoolFolder({});
        // The exact list is compared, so a message telling where a PDF went would fail too.
        EXPECT_EQ(responder->messageTexts(), QStringList{QStringLiteral("     Venda Concluída com sucesso!     ")});
        EXPECT_TRUE(QDir(spool.path()).entryList(QDir::Files).isEmpty());
    }
    shell::settings().impri_vias = 1;
}

TEST_F(PaymentsCommitTest, ChequesGivenUpForACardAreNotWrittenBesideIt)
{
    // Multiple payments: part 1 first by cheque, its cheques entered, then paid by card instead.
    sale(61, {{1, 10, 10.0}});
    auto f = closing(QStringLiteral("5-Multiplos Pagto"), 100, 61);
    // 10 in cash leaves a single part of 90.
    f->c_entrada_multipag->setValue(10);
    f->C_VLR_RESTO_MULT[0]->setValue(90);
    f->C_VLR_RESTO_MULTExit(0);
    choose(f->Cmb_cartao_MULT[0], QStringLiteral("Cheque"));
    f->Cmb_cartao1_MULTCloseUp();
    choose(f->CMB_PARC_MULT[0], QStringLiteral("2"));
    answerChequesDueInTenDays();
    // The two cheques are now entered and held by the window, though nothing is written yet.
    f->cadastrarCheque(2);
    // The change under test: the part keeps its 90 but moves to a card, and the cheques entered
    // above must not reach the commit.
    choose(f->Cmb_cartao_MULT[0], QStringLiteral("VISA"));
    f->Cmb_cartao1_MULTCloseUp();
    f->Btn_concluirClick();
    ASSERT_EQ(responder->lastMessage().text, QStringLiteral("     Venda Concluída com sucesso!     "));

    // The 90 are paid once: by the card, not by cheques too.
    EXPECT_EQ(rowCount("CHEQUES_PRE"), 0);
    EXPECT_EQ(text("SELECT NOMECAR_CCART || '/' || CAST(VALOR_CCART AS NUMERIC(9,2)) FROM CTL_CARTAO"),
              QStringLiteral("VISA/90.00"));
    // With cheques in the sale this would read "Din/chq" and include their amount; here only the
    // 10 in cash remain.
    EXPECT_EQ(text("SELECT ESPECIE || '|' || CAST(VALOR AS NUMERIC(9,2)) FROM CAIXA"),
              QStringLiteral("Dinheiro|10.00"));
}
