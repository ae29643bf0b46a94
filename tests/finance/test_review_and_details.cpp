// The settlement review of a period and its report, the details windows
// (comment, customer card, products of a sale, how a sale was paid), the
// customer history's items that open them, and the openers.

#include "finance_fixture.h"

#include "finance/finance_openers.h"
#include "finance/unt_confbaixa.h"
#include "finance/unt_extra_infor.h"
#include "finance/unt_form_detfinan.h"
#include "ledger/receivable_operations.h"
#include "platform/base/format.h"
#include "platform/db/client_dataset.h"
#include "platform/report/elements.h"
#include "platform/report/report.h"
#include "platform/ui/currency_edit.h"
#include "platform/ui/date_edit.h"
#include "registers/customers/unt_formhistcli.h"
#include "shell/window_openers.h"
#include "support/report_ink.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

using qn::test::FinanceTest;

class ReviewTest : public FinanceTest {
protected:
    // Fixes the typed day at hoje and leaves the paid day free, so a test can pull the two apart.
    // The ASSERT here ends just this helper: the calling test records the failure and goes on with
    // its next line.
    void settle(int lanc, double paid, const QDate& paidOn)
    {
        ledger::Settlement s;
        s.lanc = lanc;
        s.paid = paid;
        s.paidOn = paidOn;
        s.today = hoje;
        ASSERT_EQ(ledger::settleReceivable(dm->CONEX, s).outcome, ledger::SettleOutcome::Settled);
    }
};

// Three instalments are settled with hoje as the typed day: 100 in full, 30 of 50, and 70 that is
// then reversed. Two rows remain, and the total is 100 + 30 = 130.
TEST_F(ReviewTest, ListsTheSettlementsTypedInThePeriodWithTheirTotal)
{
    addInstalment(1, 1, 100, hoje.addDays(-20));
    addInstalment(2, 2, 50, hoje.addDays(-20));
    addInstalment(3, 1, 70, hoje.addDays(-20));
    settle(1, 100, hoje.addDays(-7)); // paid last week, typed today
    settle(2, 30, hoje); // partly paid: its amount paid
    settle(3, 70, hoje);
    // If a reversed settlement still counted, the search would give three rows and 200.
    ASSERT_EQ(ledger::reverseSettlement(dm->CONEX, {3, QString(), hoje, 0}).outcome, ledger::ReverseOutcome::Reversed);
    insertRow("FORNECEDOR", {{"AUTCOD_FOR", 7}, {"NOME_FOR", QStringLiteral("DISTRIBUIDORA")}});
    // The payable is written as already settled, with both its paid and its typed day set to hoje,
    // so Button2Click has one row to find.
    insertRow("PAGAR",
              {{"LANC_PAG", 1},
               {"COD_FOR_PAG", 7},
               {"VLR_PAG", 80.0},
               {"TOTAL_PAG", 80.0},
               {"ESPECIE_PAG", QStringLiteral("Cheque")},
               {"DATAPAG_PAG", hoje},
               {"DATA_BAIXA_PAG", hoje}});

    auto form = openWindow<TFORM_CONFBAIXA>();
    // The first two searches run on the dates the window opens with, so hoje has to lie inside
    // that default period.
    EXPECT_EQ(form->DateEdit1->date(), QDate::currentDate());
    form->Button1Click();
    EXPECT_EQ(form->CDS_CONF_BAIXAREC->recordCount(), 2);
    EXPECT_DOUBLE_EQ(form->TOTAL_REC->value(), 130);
    form->Button2Click();
    EXPECT_EQ(form->CDS_CONF_BAIXAPAG->recordCount(), 1);
    EXPECT_DOUBLE_EQ(form->TOTAL_PAG->value(), 80);

    // Last week's period holds none: the day typed counts, not the day paid.
    form->DateEdit1->setDate(hoje.addDays(-8));
    // The period now surrounds the first payment, made at hoje - 7. A search by day paid would
    // list one row of 100 here.
    form->DateEdit2->setDate(hoje.addDays(-6));
    form->Button1Click();
    EXPECT_EQ(form->CDS_CONF_BAIXAREC->recordCount(), 0);
    // An empty result has to bring the total back to zero; the 130 of the previous search must not
    // stay on the window.
    EXPECT_DOUBLE_EQ(form->TOTAL_REC->value(), 0);

    // Moving just the end date back to hoje brings the two rows in again. The report below expects
    // their total, so this search has to come before the printing.
    form->DateEdit2->setDate(hoje);
    form->Button1Click();
    form->BitBtn1Click();
    ASSERT_EQ(printed, QStringList{QStringLiteral("QRP_CONFERENCIA_REC")});
    const auto* total = dynamic_cast<report::Label*>(lastReport->element(QStringLiteral("QRL_TOTALREC")));
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->caption(), QStringLiteral("R$ 130,00"));
    // The page's texts come in a fixed order, so the column headings are checked as the ten texts
    // right after the title. The ASSERT on the index matters: a missing title gives -1, and the
    // slice would then start at the top of the page.
    QStringList texts = lastReport->prepare()->page(1).texts();
    int title = texts.indexOf(QStringLiteral("RELATÓRIO DE CONFERÊNCIA DE BAIXAS DE CLIENTES"));
    ASSERT_GE(title, 0);
    EXPECT_EQ(texts.mid(title + 1, 10),
              (QStringList{"PEDIDO", "CÓDIGO", "CLIENTE", "PARC", "VENCTO", "JUROS", "DESCTO", "PAGO EM", "TOTAL REC.",
                           "DATA BAIXA"}));
    // The value is the text next to its label. Were the label missing, indexOf would give -1 and
    // the slice would hold the first text of the page, which fails the comparison.
    EXPECT_EQ(texts.mid(texts.indexOf(QStringLiteral("TOTAL...:")) + 1, 1), QStringList{"R$ 130,00"});
    EXPECT_EQ(qn::test::overlappingTexts(lastReport->prepare()->page(1)), QStringList());

    // Suppliers: the page footer carries the sum paid as well.
    form->BitBtn2Click();
    // printed keeps the names of earlier reports too, so the second report makes two. lastReport
    // now refers to the suppliers' one.
    ASSERT_EQ(printed.size(), 2);
    texts = lastReport->prepare()->page(1).texts();
    title = texts.indexOf(QStringLiteral("RELATÓRIO DE CONFERÊNCIA DE BAIXAS DE FORNECEDORES"));
    ASSERT_GE(title, 0);
    EXPECT_EQ(texts.mid(title + 1, 9),
              (QStringList{"FORNECEDOR", "Nº DOC", "DESCRIÇÃO", "PARC", "VENCTO", "JUROS", "DESCONTO", "VLR. PAGO",
                           "DATA BAIXA"}));
    EXPECT_EQ(texts.mid(texts.indexOf(QStringLiteral("TOTAL...:")) + 1, 1), QStringList{"R$ 80,00"});
    EXPECT_EQ(texts.count(QStringLiteral("R$ 80,00")), 2) << "summary and page footer";
    EXPECT_EQ(qn::test::overlappingTexts(lastReport->prepare()->page(1)), QStringList());
}

class DetailsTest : public FinanceTest {};

TEST_F(DetailsTest, ProductsOfASaleOrWhyThereAreNone)
{
    TForm_Extra_infor none;
    EXPECT_FALSE(none.Mostrar_compra(0, 1));
    EXPECT_TRUE(responder->shown(QStringLiteral("Dados do produto comprado não foi encontrado!")));
    // Sale 44 is inserted further down, so at this point the call has a number but finds no rows.
    // It is refused with a different message from the one for sale number 0.
    EXPECT_FALSE(none.Mostrar_compra(44, 1));
    EXPECT_TRUE(responder->shown(QStringLiteral("Dados não disponíveis!")));

    insertRow("PRODUTOS", {{"COD_PROD", 9}, {"NOME_PROD", QStringLiteral("CANETA")}});
    // A sale has two numbers. 44 is its key, which the product rows carry in COD_VD and which
    // Mostrar_compra takes; 12 is the order number, shown padded to five digits as 00012.
    insertRow("VENDAS", {{"AUTOCOD_VEN", 44}, {"N_PED_VEN", 12}, {"CODCLI_VEN", 1}, {"DATA_VEN", hoje}});
    insertRow("VENDAS_DET",
              {{"AUTOCOD_VD", 1},
               {"COD_VD", 44},
               {"CODPROD_VD", 9},
               {"QT_VD", 3.0},
               {"VLR_VD", 10.0},
               {"TOTAL_VD", 30.0},
               {"DATA_VD", hoje},
               {"DESCR_GRADE", QStringLiteral("AZUL")}});
    TForm_Extra_infor window;
    // Set inside the handler to prove that the window opened. Without it the two visibility checks
    // could go unrun and the test would still pass.
    bool shown = false;
    responder->onModal([&](QDialog*) {
        shown = true;
        EXPECT_TRUE(window.Panel_mostrarProdutos->isVisibleTo(&window));
        EXPECT_FALSE(window.PANEL_COM->isVisibleTo(&window));
    });
    EXPECT_TRUE(window.Mostrar_compra(44, 1));
    EXPECT_TRUE(shown);
    EXPECT_EQ(window.LBL_TOTALCOMPRA->text(), QStringLiteral("R$ 30,00"));
    EXPECT_EQ(window.LBL_PEDIDOCOMPRA->text(), QStringLiteral("00012"));
    // The displayed name is the product's name joined with the row's DESCR_GRADE: CANETA and AZUL.
    EXPECT_EQ(window.CDS_PESQCOMPRA->fieldByName(QStringLiteral("NOMEPROD_VD"))->asString(),
              QStringLiteral("CANETA AZUL"));
    // Another customer's sale is not shown.
    TForm_Extra_infor other;
    // The sale exists but belongs to customer 1, so asking for it as customer 2 has to fail.
    EXPECT_FALSE(other.Mostrar_compra(44, 2));
}

TEST_F(DetailsTest, TheCommentIsCutAt255AndSaved)
{
    addInstalment(1, 1, 1234.5, hoje);
    // The caller hands over the instalment as a row; lanc is what ties the saved text to its
    // record in RECEBER.
    finance::InstalmentRow row;
    row.lanc = 1;
    row.valor = 1234.5;
    row.parcela = QStringLiteral("1");
    row.nomeCliente = QStringLiteral("ANA");
    TForm_Extra_infor window;
    // The handler has to be in place before mostrarComentario is called, because it acts while
    // that call has the window open.
    responder->onModal([&](QDialog*) {
        EXPECT_EQ(window.LBL_VLR->text(), QStringLiteral("1.234,50"));
        window.RichEdit1->setPlainText(QString(300, u'a'));
        // The cut happens in the edit itself, before anything is saved: of 300 letters put in, 255
        // remain.
        EXPECT_EQ(window.RichEdit1->toPlainText().size(), 255);
        window.Button2->click();
    });
    window.mostrarComentario(row);
    EXPECT_TRUE(window.gravado);
    EXPECT_TRUE(responder->shown(QStringLiteral("Comentário gravado com sucesso!")));
    EXPECT_EQ(text(QStringLiteral("SELECT CM FROM RECEBER WHERE LANC_REC = 1")), QString(255, u'a'));
}

TEST_F(DetailsTest, TheCustomerCardWithAndWithoutTheName)
{
    exec(QStringLiteral("UPDATE CLIENTES SET END_CLI = 'RUA A', CIDADE_CLI = 'SANTOS', FONE1_CLI = '1234',"
                        " DATANASC_CLI = '2000-02-01' WHERE COD_CLI = 1"));
    TForm_Extra_infor window;
    EXPECT_TRUE(window.mostrarCliente(1, true));
    const QStringList lines = window.RichEdit2->toPlainText().split(u'\n');
    // The indexes below reach lines[6], so a shorter card has to stop the test here.
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines[0], QStringLiteral("NOME: ANA"));
    EXPECT_EQ(lines[1], QStringLiteral("ENDEREÇO: RUA A"));
    // A phone that is not filled in keeps its label with nothing after it, so the line has the
    // same shape for any customer.
    EXPECT_EQ(lines[5], QStringLiteral("FONE 1: 1234   FONE 2:    FONE 3: "));
    EXPECT_TRUE(lines[6].endsWith(QStringLiteral("DATA NASC: 01/02/2000")));
    // The same window is filled a second time. The text has to be replaced, not added to, or it
    // would still start with NOME.
    EXPECT_TRUE(window.mostrarCliente(1, false));
    EXPECT_TRUE(window.RichEdit2->toPlainText().startsWith(QStringLiteral("ENDEREÇO: ")));
    EXPECT_FALSE(window.mostrarCliente(99, true));
    EXPECT_TRUE(responder->shown(QStringLiteral("Não foi possível localizar o registro de informações desse cliente")));
}

TEST_F(DetailsTest, HowASaleWasPaid)
{
    // In binary floating point 0.1 + 0.2 is slightly more than 0.3. The total is therefore
    // compared as the text shown, 0,30.
    insertRow("RECEBER", {{"LANC_REC", 1}, {"CODVENDA_REC", 44}, {"N_PARC", QStringLiteral("1")}, {"VLR_REC", 0.1}});
    insertRow("RECEBER", {{"LANC_REC", 2}, {"CODVENDA_REC", 44}, {"N_PARC", QStringLiteral("2")}, {"VLR_REC", 0.2}});
    // An instalment of another sale: counting it would turn 0,30 into 9,30.
    insertRow("RECEBER", {{"LANC_REC", 3}, {"CODVENDA_REC", 45}, {"VLR_REC", 9.0}});
    insertRow("CTL_CARTAO",
              {{"AUTCOD_CCART", 1}, {"PED_VEND_CCART", 12}, {"EMISSAO_CCART", hoje}, {"VALOR_CCART", 40.0}});
    // Same order number, issued a day earlier. Cards are matched by order number and day together,
    // so the sum stays 40 and does not become 45.
    insertRow("CTL_CARTAO",
              {{"AUTCOD_CCART", 2}, {"PED_VEND_CCART", 12}, {"EMISSAO_CCART", hoje.addDays(-1)}, {"VALOR_CCART", 5.0}});
    insertRow("CHEQUES_PRE", {{"AUTCOD_CHQ", 1}, {"PED_VEND_CHQ", 12}, {"EMISSAO_CHQ", hoje}, {"VALOR_CHQ", 25.0}});
    TForm_DetFinanc window;
    // The sale's key 44 finds the instalments, while order number 12 and the day find the cards
    // and cheques. The 10 goes straight to CurrencyEdit1.
    window.carregar({44, 12, hoje, 10, QStringLiteral("ANA")});
    EXPECT_EQ(window.LBL_PED->text(), QStringLiteral("00012"));
    EXPECT_DOUBLE_EQ(window.CurrencyEdit1->value(), 10);
    EXPECT_EQ(window.CURR_CRED->text(), QStringLiteral("0,30"));
    EXPECT_DOUBLE_EQ(window.CURR_CARTAO->value(), 40);
    EXPECT_DOUBLE_EQ(window.CURR_CHEQUE->value(), 25);
}

TEST_F(DetailsTest, TheFinanceOpenersAreRegisteredAndTheHistoryReachesThem)
{
    finance::registerFinanceOpeners();
    for (const char* name :
         {"CadastroConsultas1Click", "DBaixa1Click", "ClientesemDbito1Click", "Form_receber.MovimentoGeral"})
        EXPECT_TRUE(shell::hasOpener(QString::fromLatin1(name))) << name;

    addInstalment(1, 1, 100, hoje);
    auto history = openWindow<TForm_histcli>();
    history->ED_CODCLI->setText(QStringLiteral("1"));
    history->BTN_CONSULTARClick();
    history->PageControl1->setCurrentIndex(1);
    // Called directly, as no menu is opened here. The two items are checked after it, with the
    // instalment's tab in front.
    history->PopupParcelasPopup();
    EXPECT_TRUE(history->ComentarioItem->isEnabled());
    EXPECT_TRUE(history->ProdutosCompradosItem->isEnabled());
    responder->onModal([](QDialog* d) {
        auto* window = qobject_cast<TForm_Extra_infor*>(d);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->LBL_CLIENTE->text(), QStringLiteral("ANA"));
        window->RichEdit1->setPlainText(QStringLiteral("LIGOU DIA 5"));
        window->Button2Click();
    });
    history->ComentarioClick();
    EXPECT_EQ(text(QStringLiteral("SELECT CM FROM RECEBER WHERE LANC_REC = 1")), QStringLiteral("LIGOU DIA 5"));
    // The history's own row has to carry the new comment as well, although the test does not
    // search again.
    EXPECT_EQ(history->CDS_RECEBER->fieldByName(QStringLiteral("CM"))->asString(), QStringLiteral("LIGOU DIA 5"));
    // Takes the registrations away again, so they do not outlast this test.
    shell::clearOpeners();
}

} // namespace
