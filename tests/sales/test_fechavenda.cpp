/*
 * Opens the closing window of a sale with different kinds of payment and checks what it refuses,
 * what it computes and what it leaves behind for the commit. A test hands over total, payment and
 * order code, fills in fields, calls the handlers that leaving a field would run, and then
 * concludes. The window keeps its results in its own fields, the instalments in CDS_PAR_VENDAS of
 * the shared data module and the cheques in the cheque window. Some tests pass closedSale() on to
 * the functions that write rows, inside a transaction. Tests about Enter and focus send real key
 * events to an active window instead.
 */
#include "data/unt_mod.h"
#include "platform/base/money.h"
#include "platform/db/client_dataset.h"
#include "platform/db/sql_query.h"
#include "platform/db/transaction.h"
#include "platform/ui/currency_edit.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/test_responder.h"
#include "registers/customers/unt_cliente.h"
#include "sales/closing_openers.h"
#include "sales/sale_commit.h"
#include "sales/unt_fechavenda.h"
#include "sales/unt_form_troco.h"
#include "sales/unt_infochq.h"
#include "shell/authorization_door.h"
#include "shell/company_data.h"
#include "shell/session.h"
#include "shell/system_settings.h"
#include "shell/window_openers.h"
#include "support/window/window_fixture.h"

#include "customer_row.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using qn::test::WindowTest;

namespace {

// The multiple payment test compares this text in full. The instalment tests meet a message with
// the same beginning and compare only that.
const QString kDivergenciaMult = QStringLiteral(
    "Há divergência da distribuição de parcelamento desta venda... confira a Distribuição dos valores de Dinheiro, "
    "Cartão ou Cheques, pois os mesmos somados NÃO se igualam ao Total da venda!");

class FechaVendaTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // Session, company and settings are shared by the whole program, so the values these tests
        // rely on are set anew each time.
        shell::session().tipo_venda = QStringLiteral("Produtos");
        shell::session().venda_pdv.clear();
        // Two cards, each with its number and name. The card lists of the closing are filled from
        // these, so the names are what choose() looks for.
        shell::company().cartoes[0] = {QStringLiteral("1"), QStringLiteral("VISA")};
        shell::company().cartoes[1] = {QStringLiteral("2"), QStringLiteral("MASTER")};
        // These two texts come back as form_pg when a sale is concluded by card or by cheque.
        shell::settings().tipovcartao = QStringLiteral("CARTAO");
        shell::settings().tipovcheque = QStringLiteral("CHEQUE PRE");
    }
    void TearDown() override
    {
        shell::company().cartoes = {};
        // Some tests install a lambda that counts in a local variable by reference. Left in the
        // shared hook it would refer to a variable that no longer exists.
        TForm_fechaVenda::concluirVenda() = nullptr;
        delete Form_cliente; // the run's window goes with this test's database
        WindowTest::TearDown();
    }

    // The subtotal equals the total even when a discount is given, so the discount reaches the
    // window only as its percentage text. Order code 12 is what the cheque test ties its stored
    // rows to.
    std::unique_ptr<TForm_fechaVenda> open(const QString& pagamento, double total, const QString& desconto = {})
    {
        sales::ClosingHandOver h;
        h.total = total;
        h.sub_total = total;
        h.pagamento = pagamento;
        h.cod_venda = QStringLiteral("12");
        h.ind_desconto = desconto;
        return openWindow<TForm_fechaVenda>(h);
    }

    void exec(const QString& sql)
    {
        db::SqlQuery q(dm->CONEX, sql);
        q.execute();
    }
    // saldo is the credit still free, not the debt: with a limit of 500 and a saldo of 100 the
    // closing reports 100,00 available. A limit of 0 means that the customer has no limit to
    // check. An empty venc or docs gives a customer that some kinds of payment object to.
    void addCustomer(int code, double limite, double saldo, const QString& venc = QStringLiteral("10"),
                     const QString& docs = QStringLiteral("123"))
    {
        salestest::addCustomer(dm->CONEX, code, limite, saldo, venc, docs);
    }
    // The lookup runs when the code field is left, and setting its text does not do that, so the
    // exit step is called explicitly.
    void pickCustomer(TForm_fechaVenda& f, int code)
    {
        f.CODCLI_GERAL->setText(QString::number(code));
        f.CODCLI_GERALExit();
    }
    // Concludes and returns the last message shown by that click, or an empty text if there was
    // none. Comparing with QString() therefore means that the sale passed without a word. The
    // count is taken first so that an older message is not mistaken for a new one.
    QString concluir(TForm_fechaVenda& f)
    {
        const auto before = responder->messages().size();
        f.Btn_concluirClick();
        return responder->messages().size() > before ? responder->lastMessage().text : QString();
    }
    // Gives the key straight to the window's key handler, so no focus or active window is needed.
    // The result tells whether the key was taken.
    static bool press(ui::Form& f, QKeyCombination key)
    {
        QKeyEvent ev(QEvent::KeyPress, key.key(), key.keyboardModifiers());
        return f.keys().handleKey(&ev);
    }
    // Picks an entry as the operator would. Qt emits activated() only for a choice made by the
    // user, so it is emitted here for the handlers tied to it. A text that is not in the list
    // gives index -1, which the ASSERT reports; it leaves only this function and the calling test
    // goes on.
    static void choose(QComboBox* combo, const QString& text)
    {
        combo->setCurrentIndex(combo->findText(text));
        ASSERT_GE(combo->currentIndex(), 0) << text.toStdString();
        emit combo->activated(combo->currentIndex());
    }
};

} // namespace

// The closing opens with the focus on a field: Enter there must not
// conclude the sale through a default Concluir.
TEST_F(FechaVendaTest, EnterOnTheOpeningFieldDoesNotConclude)
{
    for (const char* pagamento : {"0-Dinheiro", "3-Cartão", "2-Cheque"}) {
        auto f = open(QString::fromUtf8(pagamento), 50);
        EXPECT_FALSE(f->Btn_concluir->isDefault()) << pagamento;
        int clicks = 0;
        // Counting clicks tells a button that was not pressed from one that was pressed and whose
        // conclusion was refused.
        QObject::connect(f->Btn_concluir, &QPushButton::clicked, [&clicks] { ++clicks; });
        QTest::keyClick(f.get(), Qt::Key_Return);
        EXPECT_EQ(clicks, 0) << pagamento;
    }
}

// Enter walks the customer panel field by field: the search buttons beside
// the codes are for the mouse (F7 searches from the keyboard).
TEST_F(FechaVendaTest, EnterWalksTheCustomerPanelWithoutStoppingOnTheSearchButtons)
{
    addCustomer(8, 0, 0);
    auto f = open(QStringLiteral("1-Crediário"), 70);
    // focusWidget() has a value only while a window of the program is active, so the test waits
    // for that before it looks at the focus.
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    ASSERT_EQ(QApplication::focusWidget(), f->CODCLI_GERAL);
    // The code is typed and left with Enter, not set through pickCustomer(), because the move of
    // the focus is what is being checked.
    QTest::keyClicks(f->CODCLI_GERAL, QStringLiteral("8"));
    QTest::keyClick(f->CODCLI_GERAL, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f->ED_CLIENTE);
    EXPECT_FALSE(f->ED_CLIENTE->text().isEmpty());
    // Follows Enter from field to field until the salesperson is reached or nothing has the focus.
    // Each stop is checked, so the failure message names the button that caught the focus.
    for (QWidget* w = QApplication::focusWidget(); w && w != f->COD_VENDEDOR; w = QApplication::focusWidget()) {
        QTest::keyClick(w, Qt::Key_Return);
        ASSERT_FALSE(qobject_cast<QPushButton*>(QApplication::focusWidget()))
            << QApplication::focusWidget()->objectName().toStdString();
    }
    f->COD_VENDEDOR->setFocus();
    // Going backwards from the salesperson must pass over the search button too.
    QTest::keyClick(f->COD_VENDEDOR, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_FALSE(qobject_cast<QPushButton*>(QApplication::focusWidget()));
}

// By Enter alone: the interval gives the first due date and the focus to
// 1ª Parc.; Enter goes on to 1ª Vence, where Enter includes the instalments.
TEST_F(FechaVendaTest, EnterReachesTheFirstDueDateAndIncludesTheInstalments)
{
    addCustomer(8, 0, 0);
    auto f = open(QStringLiteral("1-Crediário"), 150);
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    pickCustomer(*f, 8);
    choose(f->CMB_PARC_CRED, QStringLiteral("3"));
    // choose() changes the list without giving it the focus, so the focus is set before Enter is
    // sent.
    f->CMB_PARC_CRED->setFocus();
    QTest::keyClick(f->CMB_PARC_CRED, Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), f->CMB_INTERVALO);
    QTest::keyClick(f->CMB_INTERVALO, Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), f->Edit_vlrparc1);
    QTest::keyClick(f->Edit_vlrparc1, Qt::Key_Return);
    // The date field may pass the focus to a widget inside it, so either one counts as being
    // there. For the same reason the next Enter goes to whatever has the focus.
    EXPECT_TRUE(f->DateEdit2->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == f->DateEdit2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(dm->CDS_PAR_VENDAS->recordCount(), 3);
}

TEST_F(FechaVendaTest, CashMustMatchTheTotalAndShowsTheChange)
{
    auto f = open(QStringLiteral("0-Dinheiro"), 125.50);
    EXPECT_TRUE(f->Panel_din_avista->isVisible());
    EXPECT_EQ(f->LBL_MEIOPAGTO->text(), QStringLiteral("Dinheiro"));
    EXPECT_FALSE(f->Panel_completo->isVisible());
    EXPECT_TRUE(f->LBL_F11->isVisible()); // the way to the customer panel is told
    EXPECT_DOUBLE_EQ(f->C_DINHEIRO->value(), 125.50);
    f->C_RECEBIDO->setValue(150);
    // Change is what was received less the cash amount: 150.00 - 125.50 = 24.50.
    EXPECT_DOUBLE_EQ(f->C_TROCO->value(), 24.50);

    // One cent below the total is enough to be refused, and checks_ok stays false.
    f->C_DINHEIRO->setValue(125.49);
    EXPECT_EQ(concluir(*f), QStringLiteral("O valor em dinheiro foi informado Diferente ao total da venda, corrija!"));
    EXPECT_FALSE(f->checks_ok);

    int commits = 0;
    // Stands in for the commit and counts its calls: a conclusion that passes the checks must
    // reach it exactly once.
    TForm_fechaVenda::concluirVenda() = [&commits](TForm_fechaVenda&) { ++commits; };
    f->C_DINHEIRO->setValue(125.50);
    EXPECT_EQ(concluir(*f), QString());
    EXPECT_TRUE(f->checks_ok);
    EXPECT_EQ(commits, 1);
    EXPECT_EQ(f->form_pg, QStringLiteral("A VISTA"));
    EXPECT_EQ(f->especie, QStringLiteral("Dinheiro"));
    EXPECT_EQ(f->n_parcelas, QStringLiteral("1"));
    // With no customer or salesperson typed, both codes come out as "0" and not as an empty text.
    EXPECT_EQ(f->codigoCliente(), QStringLiteral("0"));
    EXPECT_EQ(f->codigoVendedor(), QStringLiteral("0"));
    // The customer panel never opened: its fields were never built. F11
    // builds them with what Concluir filled in.
    EXPECT_EQ(f->CODCLI_GERAL, nullptr);
    // Does what F11 does. Until then the fields of the panel are null pointers, so a test of a
    // cash sale has to call this before it touches them.
    f->alternarPainelCompleto();
    EXPECT_TRUE(f->Panel_completo->isVisible());
    EXPECT_EQ(f->CODCLI_GERAL->text(), QStringLiteral("0"));
    EXPECT_EQ(f->COD_VENDEDOR->text(), QStringLiteral("0"));
}

TEST_F(FechaVendaTest, CustomerRequiredBySettings)
{
    // With this setting at 1 even a cash sale opens with the customer panel shown, and the hint
    // for F11 is left out as there is nothing to open.
    shell::settings().id_cliente = 1;
    auto f = open(QStringLiteral("0-Dinheiro"), 10);
    EXPECT_TRUE(f->Panel_completo->isVisible());
    EXPECT_FALSE(f->LBL_F11->isVisible());
    EXPECT_TRUE(concluir(*f).startsWith(QStringLiteral("Seu Quiranova foi configurado para informar um cliente.")));
    // Code 0 with a typed name is enough here: the setting asks for a customer, not for a
    // registered one.
    f->CODCLI_GERAL->setText(QStringLiteral("0"));
    f->ED_CLIENTE->setText(QStringLiteral("JOANA"));
    EXPECT_EQ(concluir(*f), QString());
    EXPECT_TRUE(f->checks_ok);
    // The setting outlives the window and SetUp() of this fixture does not reset it, so the test
    // puts it back.
    shell::settings().id_cliente = 0;
}

TEST_F(FechaVendaTest, CustomerLookup)
{
    addCustomer(5, 0, 0);
    exec(QStringLiteral("INSERT INTO CLIENTES (COD_CLI, NOME_CLI, ATIVO_CLI) VALUES (6, 'INATIVO', 'N')"));
    auto f = open(QStringLiteral("4-Cred-Rotativo"), 10);
    // Three outcomes of the lookup: an unknown code, an inactive customer whose code is cleared
    // again, and one that is found and fills in name and due day.
    pickCustomer(*f, 99);
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Cliente não existente"));
    pickCustomer(*f, 6);
    EXPECT_TRUE(responder->lastMessage().text.startsWith(QStringLiteral("Esse cliente não está ativo")));
    EXPECT_TRUE(f->CODCLI_GERAL->text().isEmpty());
    pickCustomer(*f, 5);
    EXPECT_EQ(f->ED_CLIENTE->text(), QStringLiteral("CLIENTE 5"));
    EXPECT_EQ(f->LBL_DIA_VENC->text(), QStringLiteral("10"));
    // Customer 5 was stored with a limit of 0, which the window marks as having no limit to check.
    EXPECT_EQ(f->cliente_sem_limite, 1);
}

TEST_F(FechaVendaTest, CrediarioCustomerWithoutDocumentsAndTypedNames)
{
    // The last argument leaves the customer without a document number. The sale on instalments
    // warns about it but still takes the customer, as the name shows.
    addCustomer(21, 0, 0, QStringLiteral("10"), QString());
    auto f = open(QStringLiteral("1-Crediário"), 10);
    pickCustomer(*f, 21);
    EXPECT_EQ(responder->lastMessage().text,
              QStringLiteral("Esse cliente não Possui Documentação completa para "
                             "compras no Creditário... Favor, complete o cadastro dele!"));
    EXPECT_EQ(f->ED_CLIENTE->text(), QStringLiteral("CLIENTE 21"));
    // The register comes up on that customer for the documents.
    int shownOn = -1;
    // The handler notes the record on which the customer register opens. It closes any dialog it
    // is given, so an unexpected one fails the check on shownOn and does not hold up the test.
    responder->onModal([&shownOn](QDialog* d) {
        if (qobject_cast<TForm_cliente*>(d))
            shownOn = int(DM->CDS_CLIENTE->fieldByName(QStringLiteral("COD_CLI"))->asInt64());
        d->close();
    });
    // With 20 and 22 around it, customer 21 is neither the first nor the last code, so the
    // register must have been moved to it on purpose.
    addCustomer(20, 0, 0);
    addCustomer(22, 0, 0);
    pickCustomer(*f, 21);
    EXPECT_EQ(shownOn, 21);
    // Typed key by key, since the rule acts on typing. With a code present the name is put back as
    // registered; with code 0, as below, a free name is accepted.
    qn::test::typeText(f->ED_CLIENTE, QStringLiteral("X"));
    EXPECT_TRUE(responder->lastMessage().text.startsWith(
        QStringLiteral("Não é permitdo digitar nome de cliente quando se informou um Código.")));
    EXPECT_EQ(f->ED_CLIENTE->text(), QStringLiteral("CLIENTE 21"));
    f->CODCLI_GERAL->setText(QStringLiteral("0"));
    f->ED_CLIENTE->clear();
    qn::test::typeText(f->ED_CLIENTE, QStringLiteral("JOSÉ"));
    EXPECT_EQ(f->ED_CLIENTE->text(), QStringLiteral("JOSÉ"));
}

TEST_F(FechaVendaTest, CardChoicesDebitAndCashBook)
{
    auto f = open(QStringLiteral("3-Cartão"), 200);
    EXPECT_EQ(f->cmb_cartao->count(), 2);
    // Missing choices are reported one at a time, the card first and the number of instalments
    // after it.
    EXPECT_EQ(concluir(*f), QStringLiteral("INFORME O CARTÃO A USAR NESTA VENDA"));
    choose(f->cmb_cartao, QStringLiteral("VISA"));
    EXPECT_EQ(concluir(*f), QStringLiteral("INFORME O PARCELAMENTO"));
    choose(f->CMB_PAR_CARTAO, QStringLiteral("DB"));
    EXPECT_TRUE(f->LBL_DEBITO->isVisible());
    EXPECT_EQ(f->n_parcelas, QStringLiteral("1"));
    EXPECT_EQ(concluir(*f), QString());
    // Debit has two forms: the sale counts one instalment, while the card part is marked with -1,
    // which sets it apart from a credit card sale in one instalment.
    EXPECT_EQ(f->partes_cartao[0].parcelas, QStringLiteral("-1"));
    EXPECT_EQ(f->partes_cartao[0].cartao, QStringLiteral("VISA"));
    EXPECT_DOUBLE_EQ(f->partes_cartao[0].valor, 200);
    EXPECT_EQ(f->vlr_caixa, 0);
    EXPECT_EQ(f->form_pg, QStringLiteral("CARTAO"));

    // With this at 1 the card part counts towards vlr_caixa: 50 of entry and 150 by card make 200.
    // The sale above, all on the card, left 0 there.
    shell::settings().cartao_em_cx = 1;
    f->c_entrada_cartao->setValue(50);
    EXPECT_DOUBLE_EQ(f->C_VALORCARTAO->value(), 150);
    choose(f->CMB_PAR_CARTAO, QStringLiteral("3"));
    // The entry comes off first, 200 - 50 = 150, and three instalments of that are 50 each.
    EXPECT_DOUBLE_EQ(f->CurrencyEdit10->value(), 50);
    EXPECT_EQ(f->Label27->text(), QStringLiteral("3 X"));
    EXPECT_EQ(concluir(*f), QString());
    EXPECT_EQ(f->especie, QStringLiteral("Din/cart"));
    EXPECT_DOUBLE_EQ(f->vlr_caixa, 200);
    EXPECT_EQ(f->obs_venda, QStringLiteral("Incluso entrada em Dinheiro"));

    // An entry above the sale's total of 200 is refused, as it would leave a negative amount for
    // the card.
    f->c_entrada_cartao->setValue(250);
    EXPECT_EQ(concluir(*f), QStringLiteral("O Valor de Entrada não pode ser superior ao Valor Total da Compra!"));
    shell::settings().cartao_em_cx = 0;
}

// Each amount typed pushes what is left into the next part: 60.61 - 10.10 = 50.51, less 20.20 is
// 30.31, less 30.30 is 0.01. Plain subtraction of doubles near 30 can miss that cent by more than
// EXPECT_DOUBLE_EQ allows, so the remainder has to be exact in money terms.
TEST_F(FechaVendaTest, MultiplePaymentsSumExactly)
{
    auto f = open(QStringLiteral("5-Multiplos Pagto"), 60.61);
    f->c_entrada_multipag->setValue(10.10);
    EXPECT_DOUBLE_EQ(f->C_VLR_RESTO_MULT[0]->value(), 50.51);
    f->C_VLR_RESTO_MULT[0]->setValue(20.20);
    // The argument is the index of the part being left; the remainder goes to the part after it.
    f->C_VLR_RESTO_MULTExit(0);
    EXPECT_DOUBLE_EQ(f->C_VLR_RESTO_MULT[1]->value(), 30.31);
    f->C_VLR_RESTO_MULT[1]->setValue(30.30);
    f->C_VLR_RESTO_MULTExit(1);
    EXPECT_DOUBLE_EQ(f->C_VLR_RESTO_MULT[2]->value(), 0.01);
    choose(f->Cmb_cartao_MULT[0], QStringLiteral("VISA"));
    choose(f->CMB_PARC_MULT[0], QStringLiteral("2"));
    choose(f->Cmb_cartao_MULT[1], QStringLiteral("MASTER"));
    // The second card has been chosen but not its number of instalments, and that is reported
    // before the parts are added up.
    EXPECT_EQ(concluir(*f), QStringLiteral(" Informe a Forma de Pagto do Saldo!"));
    choose(f->CMB_PARC_MULT[1], QStringLiteral("DB"));
    choose(f->Cmb_cartao_MULT[2], QStringLiteral("VISA"));
    choose(f->CMB_PARC_MULT[2], QStringLiteral("1"));
    // One cent too much, 60.62 against 60.61, is already a divergence.
    f->C_VLR_RESTO_MULT[2]->setValue(0.02);
    EXPECT_EQ(concluir(*f), kDivergenciaMult);
    f->C_VLR_RESTO_MULT[2]->setValue(0.01);
    EXPECT_EQ(concluir(*f), QString());
    EXPECT_EQ(f->partes_cartao[1].parcelas, QStringLiteral("-1"));
    EXPECT_DOUBLE_EQ(f->partes_cartao[2].valor, 0.01);
    EXPECT_EQ(f->especie, QStringLiteral("Din"));
    // Only the cash entry is counted here, because the three card parts stay out of vlr_caixa
    // while cartao_em_cx is off.
    EXPECT_DOUBLE_EQ(f->vlr_caixa, 10.10);
    EXPECT_EQ(f->form_pg, QStringLiteral("CARTAO"));
    EXPECT_DOUBLE_EQ(f->vlr_entrada, 10.10);
}

TEST_F(FechaVendaTest, InstalmentPlanWithTheFebruaryAdjustment)
{
    addCustomer(7, 0, 0);
    auto f = open(QStringLiteral("1-Crediário"), 100);
    EXPECT_TRUE(f->Panel_completo->isVisible());
    pickCustomer(*f, 7);
    // One month after 31 January 2025 there is no such day, so the first due date falls on 28
    // February and data_ajustada records the shift.
    f->DATA_VENDA->setDate(QDate(2025, 1, 31));
    choose(f->CMB_PARC_CRED, QStringLiteral("3"));
    f->CMB_PARC_CREDExit();
    // 100 does not divide evenly by three: the first instalment takes the spare cent, 33.34 +
    // 33.33 + 33.33 = 100.00.
    EXPECT_DOUBLE_EQ(f->Edit_vlrparc1->value(), 33.34);
    EXPECT_DOUBLE_EQ(f->Edit_vlrparc->value(), 33.33);
    EXPECT_EQ(f->CMB_INTERVALO->currentText(), QStringLiteral("01 MÊS"));
    f->CMB_INTERVALOExit();
    EXPECT_EQ(f->DateEdit2->date(), QDate(2025, 2, 28));
    EXPECT_TRUE(f->data_ajustada);

    // After a shifted date this only opens the panel that asks for the due day and generates
    // nothing yet, which is why concluding reports that there are no instalments.
    f->IncluirParcelas();
    EXPECT_TRUE(f->Panel_ajustedata->isVisible());
    EXPECT_EQ(f->ComboBox1->count(), 3);
    EXPECT_EQ(concluir(*f), QStringLiteral("Não há parcelas geradas..."));
    // Day 30 applies to the later instalments, giving 30 March and 30 April. The first one stays
    // on 28 February.
    f->ComboBox1->setCurrentText(QStringLiteral("Vencer dia 30"));
    f->BTN_CONCLUIR_AJUSTEClick();
    EXPECT_FALSE(f->Panel_ajustedata->isVisible());
    db::ClientDataSet& par = *dm->CDS_PAR_VENDAS;
    ASSERT_EQ(par.recordCount(), 3);
    std::vector<QDate> dues;
    std::vector<qint64> values;
    for (par.first(); !par.eof(); par.next()) {
        dues.push_back(par.fieldByName(QStringLiteral("VENC_REC"))->asDate());
        // Values are compared as whole ten-thousandths, so 33.34 is 333400 and no rounding of
        // doubles can blur the result.
        values.push_back(base::Currency::fromDouble(par.fieldByName(QStringLiteral("VLR_REC"))->asFloat()).raw());
    }
    EXPECT_EQ(dues, (std::vector<QDate>{QDate(2025, 2, 28), QDate(2025, 3, 30), QDate(2025, 4, 30)}));
    EXPECT_EQ(values, (std::vector<qint64>{333400, 333300, 333300}));
    EXPECT_EQ(f->DateEdit2->date(), QDate(2025, 2, 28));

    // Generating again keeps only the new list.
    f->IncluirParcelas();
    EXPECT_EQ(par.recordCount(), 3);
    EXPECT_EQ(concluir(*f), QString());
    EXPECT_EQ(f->form_pg, QStringLiteral("A PRAZO"));
    EXPECT_DOUBLE_EQ(f->vlr_crediario, 100);
    EXPECT_EQ(f->n_parcelas, QStringLiteral("3"));

    // Clearing closes the instalment set altogether and empties amount, number of instalments and
    // due date, so a plan cannot carry over to another choice.
    f->Limpar_cred();
    EXPECT_FALSE(par.isActive());
    EXPECT_EQ(f->Edit_total->value(), 0);
    EXPECT_EQ(f->CMB_PARC_CRED->currentIndex(), -1);
    EXPECT_FALSE(f->DateEdit2->hasValidDate());
}

TEST_F(FechaVendaTest, HiddenModeForTheExchangeShowsNothing)
{
    sales::ClosingHandOver h;
    h.total = 80;
    h.pagamento = QStringLiteral("2-Cheque");
    h.cod_venda = QStringLiteral("5");
    // Built directly and not shown, unlike the windows of open(). Total and sale code must be
    // ready after the constructor alone, and even a cheque payment must not create the cheque
    // window.
    TForm_fechaVenda f(h);
    EXPECT_EQ(f.infochq(), nullptr);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.vlr_caixa, 0);
    EXPECT_EQ(f.total_venda.raw(), 800000);
    EXPECT_EQ(f.cod_venda, 5);
}

TEST_F(FechaVendaTest, FirstDueOnTheSaleDateAsksFirst)
{
    auto f = open(QStringLiteral("1-Crediário"), 100);
    f->DATA_VENDA->setDate(QDate(2025, 3, 10));
    choose(f->CMB_PARC_CRED, QStringLiteral("2"));
    f->CMB_PARC_CREDExit();
    // The due date equals the sale date, the edge of the rule: not only an earlier date but the
    // same day raises the question.
    f->DateEdit2->setDate(QDate(2025, 3, 10));
    responder->answers({ui::Answer::No});
    f->IncluirParcelas();
    EXPECT_TRUE(responder->lastMessage().text.startsWith(
        QStringLiteral("1º VENCIMENTO ESTÁ COM DATA MENOR OU IGUAL À DATA DO PEDIDO...")));
    // After a No the set may be closed, or open without rows; both count as nothing generated.
    // isEmpty() is asked only of an open set.
    EXPECT_FALSE(dm->CDS_PAR_VENDAS->isActive() && !dm->CDS_PAR_VENDAS->isEmpty());
    responder->answers({ui::Answer::Yes});
    f->IncluirParcelas();
    EXPECT_EQ(dm->CDS_PAR_VENDAS->recordCount(), 2);
}

TEST_F(FechaVendaTest, CrediarioChecks)
{
    // A limit of 500 with 100 still free. The amounts below are chosen around that 100.
    addCustomer(8, 500, 100);
    auto f = open(QStringLiteral("1-Crediário"), 150);
    f->CODCLI_GERAL->setText(QStringLiteral("0"));
    EXPECT_EQ(concluir(*f), QStringLiteral("Informe a quantidade de Parcelas!"));
    choose(f->CMB_PARC_CRED, QStringLiteral("1"));
    EXPECT_TRUE(concluir(*f).startsWith(QStringLiteral("Você precisa informar um cliente previamente cadastrado")));
    pickCustomer(*f, 8);
    EXPECT_EQ(f->cliente_sem_limite, 0);
    // An entry of 49.99 leaves 100.01 to finance, one cent over the free credit. With 50 exactly
    // 100 is left, which is allowed, and the next complaint is the missing plan.
    f->Edit_vlrent->setValue(49.99);
    EXPECT_EQ(concluir(*f),
              QStringLiteral("Esse cliente não está com Limite de Crédito Disponível para Comprar.Limite "
                             "atual Disponível [ 100,00 ] .Favor, consulte o Gerente e analise o limite "
                             "para o Cliente!"));
    f->Edit_vlrent->setValue(50);
    EXPECT_EQ(concluir(*f), QStringLiteral("Não há parcelas geradas..."));

    // Part of the sale by card: the parts must add up to the total.
    f->Edit_total->setValue(100);
    f->Edit_totalExit();
    EXPECT_DOUBLE_EQ(f->C_VLR_RESTO[0]->value(), 50);
    // One cent short, so entry, financed amount and card part no longer make 150.
    f->C_VLR_RESTO[0]->setValue(49.99);
    EXPECT_TRUE(
        concluir(*f).startsWith(QStringLiteral("Há divergência da distribuição de parcelamento desta venda...")));
    f->C_VLR_RESTO[0]->setValue(50);
    EXPECT_EQ(concluir(*f), QStringLiteral("Informe a Forma de Pagto e Nº de Parcelas do Saldo!"));
    choose(f->Cmb_cartao[0], QStringLiteral("VISA"));
    EXPECT_FALSE(f->BTN_CHEQUE_CRED->isVisible());
    choose(f->CMB_PARC[0], QStringLiteral("2"));
    // Amounts and parts have changed since the start, so the instalments are worked out and
    // generated only now, just before the conclusion that should pass.
    f->DateEdit2->setDate(QDate::currentDate().addMonths(1));
    f->CMB_PARC_CREDExit();
    f->IncluirParcelas();
    shell::settings().cartao_em_cx = 1;
    EXPECT_EQ(concluir(*f), QString());
    shell::settings().cartao_em_cx = 0;
    EXPECT_EQ(f->especie, QStringLiteral("Din/Cart"));
    // The entry of 50 and the card part of 50. The 50 on instalments has not been received and is
    // not counted.
    EXPECT_DOUBLE_EQ(f->vlr_caixa, 100);
    EXPECT_EQ(f->partes_cartao[0].cartao, QStringLiteral("VISA"));
    EXPECT_DOUBLE_EQ(f->vlr_crediario, 50);
    EXPECT_EQ(dm->CDS_PAR_VENDAS->recordCount(), 2); // entry and one instalment
}

// A click puts the focus where the operator clicked; a first instalment out
// of its range is refused as it is left; Concluir takes only a plan that adds
// up to what is financed.
TEST_F(FechaVendaTest, CrediarioFocusFollowsClicksAndThePlanStaysWithinItsLimits)
{
    addCustomer(8, 1000, 1000);
    auto f = open(QStringLiteral("1-Crediário"), 150);
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    pickCustomer(*f, 8);
    f->Edit_total->setValue(150);
    choose(f->CMB_PARC_CRED, QStringLiteral("3"));
    f->CMB_PARC_CRED->setFocus();
    // Only the way the list is left differs between this step and the click below. The exit step
    // runs both times, but it may move the focus on only after the keyboard.
    QTest::keyClick(f->CMB_PARC_CRED, Qt::Key_Tab); // leaving by keyboard: on to the interval
    EXPECT_EQ(QApplication::focusWidget(), f->CMB_INTERVALO);
    QTest::mouseClick(f->ed_pedido, Qt::LeftButton); // leaving by a click: the click decides
    EXPECT_EQ(QApplication::focusWidget(), f->ed_pedido);
    EXPECT_TRUE(f->DateEdit2->hasValidDate()) << "the first due date is still computed";

    // A date typed into 1ª Parc. by mistake is refused when the field is left.
    const int before = int(responder->messages().size());
    f->Edit_vlrparc1->setFocus();
    f->Edit_vlrparc1->selectAll();
    // Eight digits without separators are read as an amount far above the 150 to be financed.
    QTest::keyClicks(f->Edit_vlrparc1, QStringLiteral("17012027"));
    QTest::mouseClick(f->ed_pedido, Qt::LeftButton);
    // Exactly one message: handing the focus back to the field must not set off the same check
    // again.
    ASSERT_EQ(int(responder->messages().size()), before + 1);
    // The upper limit leaves one cent for each of the other two instalments: 150.00 - 0.02 =
    // 149.98.
    EXPECT_EQ(responder->lastMessage().text,
              QStringLiteral("A 1ª parcela deve ficar entre R$ 0,01 e R$ 149,98 (o valor a parcelar é R$ 150,00)."));
    // The refused amount is replaced by the even share, 150 / 3 = 50, and the field has the focus
    // again.
    EXPECT_DOUBLE_EQ(f->Edit_vlrparc1->value(), 50);
    EXPECT_DOUBLE_EQ(f->Edit_vlrparc->value(), 50);
    EXPECT_EQ(QApplication::focusWidget(), f->Edit_vlrparc1);

    // A typed first instalment: the last one takes the cents of the rounding.
    f->Edit_vlrparc1->setValue(50.01);
    f->Edit_vlrparc1Edited();
    f->IncluirParcelas();
    ASSERT_EQ(dm->CDS_PAR_VENDAS->recordCount(), 3);
    dm->CDS_PAR_VENDAS->last();
    EXPECT_DOUBLE_EQ(dm->CDS_PAR_VENDAS->fieldByName(QStringLiteral("VLR_REC"))->asFloat(), 49.99);

    // An entry typed after the plan was generated: the plan no longer adds up.
    f->Edit_vlrent->setValue(30);
    EXPECT_TRUE(concluir(*f).startsWith(QStringLiteral("As parcelas geradas somam R$ 150,00 e o valor a parcelar é "
                                                       "R$ 120,00.")));
    // The recalculation after a changed entry is called by hand, and the plan is then generated
    // again on the new amount.
    f->Edit_vlrentChange();
    f->IncluirParcelas();
    EXPECT_EQ(concluir(*f), QString());
    EXPECT_DOUBLE_EQ(f->vlr_crediario, 120);
}

TEST_F(FechaVendaTest, ChequesThroughTheChequeWindow)
{
    addCustomer(9, 0, 0);
    exec(QStringLiteral("INSERT INTO BANCOS (AUTCOD_BANCO, NOME_BANCO) VALUES (1, 'BANCO DO POVO')"));
    // One cheque of this order stored today, one of another order, one of this order another day.
    exec(QStringLiteral("INSERT INTO CHEQUES_PRE (AUTCOD_CHQ, PED_VEND_CHQ, EMISSAO_CHQ, PROPRI_CHQ, VALOR_CHQ, N_CHQ,"
                        " BOMPARA_CHQ) VALUES (90, 12, CURRENT_DATE, 'ANTIGO', 7.5, '77', CURRENT_DATE + 5)"));
    exec(QStringLiteral("INSERT INTO CHEQUES_PRE (AUTCOD_CHQ, PED_VEND_CHQ, EMISSAO_CHQ, PROPRI_CHQ, VALOR_CHQ)"
                        " VALUES (91, 13, CURRENT_DATE, 'OUTRO', 1)"));
    exec(QStringLiteral("INSERT INTO CHEQUES_PRE (AUTCOD_CHQ, PED_VEND_CHQ, EMISSAO_CHQ, PROPRI_CHQ, VALOR_CHQ)"
                        " VALUES (92, 12, CURRENT_DATE - 1, 'ONTEM', 1)"));
    // The window is opened for order 12 with the default code of open(), so of the three stored
    // cheques only the one of that order dated today belongs in its list.
    auto f = open(QStringLiteral("2-Cheque"), 100);
    EXPECT_EQ(concluir(*f), QStringLiteral("Favor informar a Dados do Cheque!"));
    pickCustomer(*f, 9);
    choose(f->CMB_PAR_CHEQUE, QStringLiteral("3"));
    EXPECT_EQ(f->Label39->text(), QStringLiteral("3 X"));
    const QDate first = QDate::currentDate().addDays(10);
    responder->onModal([first](QDialog* d) {
        auto* chq = qobject_cast<TForm_infochq*>(d);
        ASSERT_NE(chq, nullptr);
        EXPECT_EQ(chq->E_PROPRIETARIO->text(), QStringLiteral("CLIENTE 9"));
        EXPECT_FALSE(chq->CMB_INTERVALO->currentText().isEmpty());
        EXPECT_EQ(chq->CMB_BANCO->count(), 1);
        chq->CMB_BANCO->setCurrentIndex(0);
        chq->DateEdit1->setDate(first);
        chq->ED_NUMCHEQ->setText(QStringLiteral("000501"));
        // The cheques of another order and of another day are left out.
        ASSERT_EQ(chq->DBGrid1->rowCount(), 1);
        EXPECT_EQ(chq->DBGrid1->item(0, 0)->text(), QStringLiteral("ANTIGO"));
        EXPECT_EQ(chq->DBGrid1->item(0, 2)->text(), QStringLiteral("7,50")) << "values in the Brazilian form";
        EXPECT_FALSE(chq->DBGrid1->item(0, 0)->flags() & Qt::ItemIsEditable);
        chq->BTN_CONFIRMARClick();
        // The stored cheque stays and the three generated ones are replaced, so the grid has 1 + 3
        // = 4 rows and not 7.
        chq->BTN_CONFIRMARClick(); // generating again replaces only the new cheques
        EXPECT_EQ(chq->DBGrid1->rowCount(), 4);
        EXPECT_EQ(chq->DBGrid1->item(0, 0)->text(), QStringLiteral("ANTIGO"));
        EXPECT_EQ(chq->DBGrid1->item(1, 2)->text(), QStringLiteral("33,33"));
        chq->BTN_CONCLUIRClick();
    });
    f->cadastrarCheque(0);
    // cheques() returns only the newly generated ones. The stored cheque shown in the grid is not
    // among them.
    const auto cheques = f->infochq()->cheques();
    ASSERT_EQ(cheques.size(), 3u);
    EXPECT_EQ(f->infochq()->proprietario(0), QStringLiteral("CLIENTE 9"));
    // The value is kept unrounded, 100 / 3, and only the grid shows it as 33,33. Three rounded
    // values would add up to 99.99.
    EXPECT_DOUBLE_EQ(cheques[0].value, 100.0 / 3);
    // Numbers count up from the one typed for the first cheque, 000501 to 000503, and are kept as
    // text at the same width.
    EXPECT_EQ(cheques[2].number, QStringLiteral("000503")) << "the leading zeros stay";
    EXPECT_EQ(f->infochq()->banco(1), QStringLiteral("BANCO DO POVO"));
    EXPECT_EQ(f->CODCLI_GERAL->text(), QStringLiteral("9"));
    EXPECT_EQ(concluir(*f), QString());
    EXPECT_EQ(f->especie, QStringLiteral("Cheque"));
    EXPECT_DOUBLE_EQ(f->total_cheques, 100);
    EXPECT_EQ(f->form_pg, QStringLiteral("CHEQUE PRE"));
    {
        // The writer works inside a transaction that its caller opens and commits. An empty text
        // means that it met no error.
        db::Transaction t(dm->CONEX);
        EXPECT_EQ(sales::writeChequesAndCardsOf(dm->CONEX, f->closedSale()), QString());
        t.commit();
    }
    // Three rows seeded above and three written now.
    EXPECT_EQ(rowCount("CHEQUES_PRE"), 6); // the stored cheque is not written twice
    db::SqlQuery q(dm->CONEX,
                   QStringLiteral("SELECT SUM(VALOR_CHQ), MAX(N_CHQ), MIN(CODCLI_CHQ) FROM CHEQUES_PRE"
                                  " WHERE AUTCOD_CHQ NOT IN (90, 91, 92)"));
    q.open();
    // Both sides go through Currency, so a tiny remainder from adding three thirds does not make
    // the sums differ.
    EXPECT_EQ(base::Currency::fromDouble(q.field(0).asDouble()).raw(), base::Currency::fromDouble(100).raw());
    EXPECT_EQ(q.field(1).asString(), QStringLiteral("000503"));
    EXPECT_EQ(q.field(2).asInt(), 9);
}

TEST_F(FechaVendaTest, ChequeWindowConcluirAppliesTheIssuerAsCustomer)
{
    addCustomer(11, 500, 20);
    auto f = open(QStringLiteral("2-Cheque"), 40);
    // With a single cheque there is no interval to choose, so that list is disabled in the cheque
    // window.
    choose(f->CMB_PAR_CHEQUE, QStringLiteral("1"));
    responder->onModal([](QDialog* d) {
        auto* chq = qobject_cast<TForm_infochq*>(d);
        EXPECT_FALSE(chq->CMB_INTERVALO->isEnabled());
        // The customer is given in the cheque window only. Concluding there must carry code, name
        // and free credit over to the closing.
        chq->E_CODCLI->setText(QStringLiteral("11"));
        chq->E_CODCLIExit();
        EXPECT_EQ(chq->E_PROPRIETARIO->text(), QStringLiteral("CLIENTE 11"));
        chq->BTN_CONCLUIRClick();
    });
    f->cadastrarCheque(0);
    EXPECT_EQ(f->CODCLI_GERAL->text(), QStringLiteral("11"));
    EXPECT_EQ(f->ED_CLIENTE->text(), QStringLiteral("CLIENTE 11"));
    EXPECT_DOUBLE_EQ(f->CRED_SALDO_CRED->value(), 20);
    EXPECT_EQ(f->cliente_sem_limite, 0);
}

TEST_F(FechaVendaTest, RotatingCreditChecks)
{
    // Both customers have 60 of free credit, and the second has no due day besides.
    addCustomer(12, 500, 60);
    addCustomer(13, 500, 60, QString());
    auto f = open(QStringLiteral("4-Cred-Rotativo"), 100);
    f->CODCLI_GERAL->setText(QStringLiteral("0"));
    EXPECT_EQ(concluir(*f), QStringLiteral("Favor informar o código do cliente previamente cadastrado!"));
    pickCustomer(*f, 13);
    // Customer 13 also lacks the credit for 100, so this message shows that the due day is checked
    // before the limit.
    EXPECT_TRUE(concluir(*f).startsWith(QStringLiteral("Esse cliente não está com a Data de Vencimento definida")));
    pickCustomer(*f, 12);
    EXPECT_TRUE(concluir(*f).startsWith(QStringLiteral("Esse cliente não está com Limite de Crédito Disponível")));
    // 100 - 40 leaves 60, exactly the free credit, so the sale may conclude. Only the entry of 40
    // counts as cash received.
    f->c_entrada_rotativo->setValue(40);
    EXPECT_DOUBLE_EQ(f->C_valor_rotativo->value(), 60);
    EXPECT_EQ(concluir(*f), QString());
    EXPECT_EQ(f->especie, QStringLiteral("Dinheiro"));
    EXPECT_DOUBLE_EQ(f->vlr_caixa, 40);
    EXPECT_DOUBLE_EQ(f->vlr_entrada, 40);

    {
        db::Transaction t(dm->CONEX);
        // The part on credit becomes a receivable of 60 marked with STATUS_ROT 'S'; the entry is
        // not part of it.
        EXPECT_EQ(sales::writeInstalmentsOf(dm->CONEX, f->closedSale()), QString());
        t.commit();
    }
    db::SqlQuery q(dm->CONEX,
                   QStringLiteral("SELECT VLR_REC, STATUS_ROT, DESCR_REC FROM RECEBER WHERE CODCLI_REC = 12"));
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(base::Currency::fromDouble(q.field(0).asDouble()).raw(), base::Currency::fromDouble(60).raw());
    EXPECT_EQ(q.field(1).asString(), QStringLiteral("S"));
    EXPECT_EQ(q.field(2).asString(), QStringLiteral("VENDA NO ROTATIVO"));
}

TEST_F(FechaVendaTest, SalespersonDiscountLimit)
{
    exec(QStringLiteral("INSERT INTO FUNCIONARIO (AUTCOD_VDD, NOME_VDD, CTRL_COMISSAO_VDD, LIMIT_DESC_VDD)"
                        " VALUES (3, 'VENDEDOR TRES', 'SIM', 5)"));
    exec(QStringLiteral("INSERT INTO FUNCIONARIO (AUTCOD_VDD, NOME_VDD, CTRL_COMISSAO_VDD, LIMIT_DESC_VDD)"
                        " VALUES (4, 'SEM LIMITE', 'SIM', 0)"));
    // A discount of 6 per cent against a salesperson who may give 5.
    auto f = open(QStringLiteral("0-Dinheiro"), 94, QStringLiteral("6"));
    EXPECT_EQ(concluir(*f), QString()); // no salesperson: never refused
    f->alternarPainelCompleto(); // F11: the salesperson is typed in the customer panel
    f->COD_VENDEDOR->setText(QStringLiteral("3"));
    f->Pesquisa_vendedor();
    EXPECT_EQ(f->LBL_NOMEVENDEDOR->text(), QStringLiteral("VENDEDOR TRES"));
    EXPECT_EQ(concluir(*f),
              QStringLiteral("ATENÇÃO... O vendedor especificado neste pedido de venda não tem "
                             "permissão para fornecer 6,00% de Desconto."));
    EXPECT_EQ(responder->lastMessage().title, QStringLiteral("CONTROLE DE VENDAS"));
    // An authorization in the session raises the limit for the sale: 6 now covers the 6 per cent.
    // It is cleared again below so that the next salesperson is judged on his own limit.
    shell::session().aut_limite_desc = 6;
    EXPECT_EQ(concluir(*f), QString());
    shell::session().aut_limite_desc = 0;
    // A limit of 0 in the register means that no limit applies, not that no discount may be given.
    f->COD_VENDEDOR->setText(QStringLiteral("4"));
    f->Pesquisa_vendedor();
    EXPECT_EQ(concluir(*f), QString());
    f->COD_VENDEDOR->setText(QStringLiteral("77"));
    f->Pesquisa_vendedor();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Não existe vendedor com esse código"));
}

TEST_F(FechaVendaTest, HandOverTextThatIsNoNumberIsRefused)
{
    // The whole text has to be a number: "5x" is not taken as 5. The window still opens, and the
    // refusal comes when the sale is concluded.
    auto f = open(QStringLiteral("0-Dinheiro"), 10, QStringLiteral("5x"));
    EXPECT_EQ(concluir(*f), QStringLiteral("O desconto informado na venda não é um número válido!"));
    sales::ClosingHandOver h;
    h.total = 10;
    h.pagamento = QStringLiteral("0-Dinheiro");
    // The sale code is held to the same rule, with its own message.
    h.cod_venda = QStringLiteral("A12");
    auto g = openWindow<TForm_fechaVenda>(h);
    EXPECT_EQ(concluir(*g), QStringLiteral("O código da venda não é um número válido!"));
}

TEST_F(FechaVendaTest, ExchangeTakesItsCreditAndAsksBeforeClosing)
{
    sales::ClosingHandOver h;
    h.total = 100;
    h.pagamento = QStringLiteral("0-Dinheiro");
    h.cod_venda = QStringLiteral("3");
    h.em_troca = true;
    h.credito_troca = 30.25;
    h.cliente_troca = QStringLiteral("0");
    h.nome_cliente_troca = QStringLiteral("FULANO");
    h.pedido_troca = QStringLiteral("77");
    auto f = openWindow<TForm_fechaVenda>(h);
    EXPECT_EQ(f->caption(), QStringLiteral("QUIRANOVA - Sistema Comercial - TROCA"));
    // The credit is taken off as the window is built: 100.00 - 30.25 = 69.75, raw 697500.
    EXPECT_EQ(f->total_venda.raw(), 697500);
    // The order shown is the one being exchanged, 77, and not the sale code 3 of the hand-over.
    EXPECT_EQ(f->ed_pedido->text(), QStringLiteral("77"));
    responder->answers({ui::Answer::No});
    f->close();
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(responder->lastMessage().text.startsWith(QStringLiteral("Essa conclusão é um processo de TROCA.")));
}

TEST_F(FechaVendaTest, OpenerReadsTheProvidedCaller)
{
    sales::registerClosingOpeners();
    ASSERT_TRUE(shell::hasOpener(QStringLiteral("Form_fechaVenda")));
    // The opener gets its hand-over by asking this caller. The result is held in a variable so
    // that the registration lasts until the window has been opened.
    auto caller = sales::provideClosingCaller([] {
        sales::ClosingHandOver h;
        h.total = 42;
        h.pagamento = QStringLiteral("6-Vale Compra");
        return h;
    });
    bool seen = false;
    responder->onModal([&seen](QDialog* d) {
        auto* f = qobject_cast<TForm_fechaVenda*>(d);
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(f->Panel_vale->isVisible());
        EXPECT_DOUBLE_EQ(f->VALOR_VALE->value(), 42);
        seen = true;
        d->close();
    });
    shell::openWindow(QStringLiteral("Form_fechaVenda"));
    // The window is modal, so openWindow() returns after the handler has run and the flag is final
    // here.
    EXPECT_TRUE(seen);
}

TEST_F(FechaVendaTest, ChangeCalculatorAndAuthorizationKeys)
{
    auto f = open(QStringLiteral("4-Cred-Rotativo"), 100);
    f->c_entrada_rotativo->setValue(1234.5);
    QString label;
    double due = -1;
    QString troco;
    // Used for both windows below. It copies what it sees into variables of the test, because the
    // calculator is gone once press() returns.
    auto calculator = [&](QDialog* d) {
        auto* t = qobject_cast<TForm_troco*>(d);
        ASSERT_NE(t, nullptr);
        label = t->LBL_VLR_DINHEIRO->text();
        due = t->valor_dinheiro;
        // The change follows the text as it is set: 1300.00 - 1234.50 = 65.50.
        t->C_RECEBIDO->setText(QStringLiteral("1300"));
        troco = t->C_TROCO->text();
        d->close();
    };
    responder->onModal(calculator);
    EXPECT_TRUE(press(*f, QKeyCombination(Qt::Key_F6)));
    EXPECT_EQ(label, QStringLiteral("R$ 1.234,50"));
    EXPECT_DOUBLE_EQ(due, 1234.5);
    EXPECT_EQ(troco, QStringLiteral("65,50"));

    // Outside the rotating credit there is no cash amount to show.
    auto cash = open(QStringLiteral("0-Dinheiro"), 100);
    responder->onModal(calculator);
    EXPECT_TRUE(press(*cash, QKeyCombination(Qt::Key_F6)));
    EXPECT_EQ(label, QStringLiteral("R$ 0,00"));
    EXPECT_DOUBLE_EQ(due, 0);

    int asked = 0;
    // This hook is shared by the program and the lambda refers to a local counter, so it is
    // emptied right after the key has been tried.
    shell::authorizationOpener() = [&asked] { ++asked; };
    EXPECT_TRUE(press(*f, QKeyCombination(Qt::CTRL, Qt::Key_F5)));
    shell::authorizationOpener() = nullptr;
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(press(*f, QKeyCombination(Qt::CTRL, Qt::Key_F5))); // no main window: nothing happens

    // With the set of the current sale closed F9 is still taken, but it can only report that there
    // is no active order.
    dm->CDS_VENDASMESTRE->close();
    EXPECT_TRUE(press(*f, QKeyCombination(Qt::Key_F9)));
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Não há pedido de venda Ativo!"));
}

TEST_F(FechaVendaTest, ChequeWindowTextsAndTheChequeNumberTakesNumbersOnly)
{
    auto chq = openWindow<TForm_infochq>();
    EXPECT_EQ(chq->windowTitle(), QStringLiteral("QUIRANOVA - CONTROLE DE CHEQUES"));
    QStringList labels;
    // The search goes through nested panels as well, so a label may move within the window without
    // breaking this test.
    for (const QLabel* label : chq->findChildren<QLabel*>())
        labels << label->text();
    for (const char* text : {"Código", "( Não é obrigatório. Informe se fez Cadastro do mesmo )", "CLIENTE", "FONE",
                             "PROPRIETÁRIO DO CHEQUE", "(Não precisa ser Cliente Cadastrado)", "Nº DO CHEQUE *",
                             "( * ) Só é preciso informar o Nº da 1ª folha do cheque, caso queira!", "BANCO",
                             "1º Cheque Para:", "Intervalo", "Total Chq", "LISTA DE CHEQUES",
                             "Os dados acima podem ser alterados dentro da grade normalmente!"})
        EXPECT_TRUE(labels.contains(QString::fromUtf8(text))) << text;
    // Sent as key strokes, because the filter acts on typing: the letter and the dash are dropped
    // and the digits keep their order.
    qn::test::typeText(chq->ED_NUMCHEQ, QStringLiteral("5a0-1"));
    EXPECT_EQ(chq->ED_NUMCHEQ->text(), QStringLiteral("501"));

    // Enter goes from the customer code on to the name, past the search button.
    chq->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(chq.get()));
    chq->E_CODCLI->setFocus();
    QTest::keyClick(chq->E_CODCLI, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), chq->ED_CLIENTE);
}

// A financed amount typed above the sale's total leaves a negative part 1:
// the parts still add up, but the customer would owe more than he bought.
TEST_F(FechaVendaTest, CrediarioAboveTheTotalIsRefused)
{
    // A large limit, so that the limit check cannot be what refuses the sale.
    addCustomer(8, 5000, 5000);
    auto f = open(QStringLiteral("1-Crediário"), 150);
    pickCustomer(*f, 8);
    // 1500 financed out of a sale of 150 leaves -1350 for the first part. The sum is still 150, so
    // adding up the parts alone would let it through.
    f->Edit_total->setValue(1500);
    f->Edit_totalExit();
    choose(f->CMB_PARC_CRED, QStringLiteral("3"));
    f->CMB_PARC_CREDExit();
    f->DateEdit2->setDate(QDate::currentDate().addMonths(1));
    f->IncluirParcelas();
    // The plan is complete, so the refusal below cannot come from missing instalments.
    ASSERT_EQ(dm->CDS_PAR_VENDAS->recordCount(), 3);
    EXPECT_TRUE(
        concluir(*f).startsWith(QStringLiteral("Há divergência da distribuição de parcelamento desta venda...")));
    EXPECT_FALSE(f->checks_ok);
}

// Cheques generated before the entry changed no longer pay the cheque part:
// written as they stand they would hold more than the sale took in cheques.
TEST_F(FechaVendaTest, ChequesThatNoLongerAddUpToTheChequePartAreRefused)
{
    exec(QStringLiteral("INSERT INTO BANCOS (AUTCOD_BANCO, NOME_BANCO) VALUES (1, 'BANCO DO POVO')"));
    auto f = open(QStringLiteral("2-Cheque"), 100);
    choose(f->CMB_PAR_CHEQUE, QStringLiteral("2"));
    // Generates the cheques for the amount the closing asks for at that moment. It is queued
    // twice, before and after the entry changes.
    const auto gerar = [](QDialog* d) {
        auto* chq = qobject_cast<TForm_infochq*>(d);
        ASSERT_NE(chq, nullptr);
        chq->CMB_BANCO->setCurrentIndex(0);
        chq->DateEdit1->setDate(QDate::currentDate().addDays(10));
        chq->BTN_CONFIRMARClick();
        chq->BTN_CONCLUIRClick();
    };
    responder->onModal(gerar);
    f->cadastrarCheque(0);
    // The entry lowers the cheque part to 100 - 20 = 80, but the two cheques already generated
    // still add up to 100.
    f->c_entrada_cheque->setValue(20);
    EXPECT_EQ(f->VALOR_CHEQ->value(), 80);
    EXPECT_EQ(concluir(*f),
              QStringLiteral("A soma dos cheques (R$ 100,00) não confere com o valor em cheque (R$ "
                             "80,00). Gere os cheques novamente!"));
    EXPECT_FALSE(f->checks_ok);

    // Generated again for the 80 left: the sale concludes.
    responder->onModal(gerar);
    f->cadastrarCheque(0);
    EXPECT_EQ(concluir(*f), QString());
    EXPECT_TRUE(f->checks_ok);
    // The entry of 20 and the cheques of 80 both count as received, while total_cheques holds the
    // cheques alone.
    EXPECT_DOUBLE_EQ(f->vlr_caixa, 100);
    EXPECT_DOUBLE_EQ(f->total_cheques, 80);
}

// The order number names the sale's cheques, card slips and receivables: a
// typed one that is no number would file them all under order 0.
TEST_F(FechaVendaTest, AnOrderNumberThatIsNoNumberIsRefused)
{
    int commits = 0;
    TForm_fechaVenda::concluirVenda() = [&commits](TForm_fechaVenda&) { ++commits; };
    auto f = open(QStringLiteral("0-Dinheiro"), 10);
    f->alternarPainelCompleto();
    // A letter in the number, a zero, and a point as thousands separator: none of them is read as
    // a usable order number.
    for (const char* typed : {"12A", "0", "1.234"}) {
        f->ed_pedido->setText(QString::fromLatin1(typed));
        EXPECT_EQ(concluir(*f), QStringLiteral("O número do pedido informado não é um número válido!")) << typed;
        EXPECT_FALSE(f->checks_ok);
    }
    EXPECT_EQ(commits, 0);
    // Blanks around the number are ignored. The typed 21 then replaces the 12 of the hand-over in
    // the closed sale.
    f->ed_pedido->setText(QStringLiteral(" 21 "));
    EXPECT_EQ(concluir(*f), QString());
    EXPECT_EQ(commits, 1);
    EXPECT_EQ(f->closedSale().pedido, 21);
}
