// Instalment booklets: what is selected, in which order, and the three
// coupon layouts as prepared pages.

#include "finance_fixture.h"

#include "finance/carne_sql.h"
#include "finance/rel_carne.h"
#include "finance/unt_carne.h"
#include "platform/db/client_dataset.h"
#include "platform/report/report.h"
#include "shell/company_data.h"
#include "support/report_ink.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

using namespace finance::carne;

namespace {

// Fills the receivables with three customers whose instalments differ in number, due date and
// amount received, so that each selection has rows to keep and rows to leave out.
class CarneTest : public qn::test::FinanceTest {
protected:
    void SetUp() override
    {
        FinanceTest::SetUp();
        addCustomer(11, QStringLiteral("ANA LIMA"));
        addCustomer(12, QStringLiteral("BRUNO COSTA"));
        addCustomer(13, QStringLiteral("CARLA PAGA"));
        // Gives each instalment its own LANC_REC in insertion order. ANA's numbers go in as ENT,
        // 10, 2, 1, so a list that comes back sorted can't owe its order to the inserts.
        int lanc = 0;
        // ANA, sale 10: a down payment, instalments out of order, a remainder and one paid.
        for (const char* n : {"ENT", "10", "2", "1", "3A", "3", "4"})
            parcela(++lanc, 11, 10, n, QString::fromLatin1(n) == QLatin1String("4") ? 50 : 0);
        // A second open sale for ANA, to tell a search by customer from a search by customer and
        // sale.
        parcela(++lanc, 11, 11, "1");
        parcela(++lanc, 12, 20, "2", 0, QDate(2026, 5, 10));
        parcela(++lanc, 12, 20, "1", 0, QDate(2026, 4, 10));
        // Received in full, so CARLA has nothing open and must not appear in any selection.
        parcela(++lanc, 13, 30, "1", 50);
        shell::company().nome_fant_emp = QStringLiteral("PAPELARIA AURORA");
        shell::company().razao_emp = QStringLiteral("AURORA PAPEIS LTDA");
    }

    // Each instalment is worth 50, so a recebido of 50 makes it paid. The default writes a real 0,
    // not an empty field; the empty field has a test of its own. The entry date comes from the
    // sale number: sale 10 gives 1 January, sale 11 gives 2 January.
    void parcela(int lanc, int cliente, int pedido, const char* numero, double recebido = 0,
                 const QDate& vence = QDate(2026, 3, 10))
    {
        insertRow("RECEBER",
                  {{"LANC_REC", lanc},
                   {"CODCLI_REC", cliente},
                   {"CODPED_REC", pedido},
                   {"N_PARC", QString::fromLatin1(numero)},
                   {"VLR_REC", 50},
                   {"VENC_REC", vence},
                   {"DATA_LANC_REC", QDate(2026, 1, pedido % 10 + 1)},
                   {"MEIO_PAGTO_REC", QStringLiteral("Crediário")},
                   {"DESCR_REC", QStringLiteral("VENDA %1").arg(pedido)},
                   {"TOTAL_REC", recebido}});
    }

    // Runs a selection and reduces it to "customer/number" in the order read, so one comparison
    // checks both content and order. With escolhida set, lerParcelas keeps the instalment of that
    // number alone.
    QStringList numeros(const Statement& s, std::optional<int> escolhida = std::nullopt)
    {
        QStringList n;
        for (const Parcela& p : lerParcelas(dm->CONEX, s, escolhida))
            n << QStringLiteral("%1/%2").arg(p.cliente).arg(p.numero);
        return n;
    }
};

} // namespace

TEST(CarneOrder, NumbersCountAsNumbersThenBySuffix)
{
    // As plain text "10" would come before "2"; here the leading number is compared first and the
    // suffix decides ties, so 3A follows 3. ENT has no number and goes last.
    const QStringList ordered = {"1", "2", "3", "3A", "10", "10A", "ENT"};
    // Each neighbouring pair is tried both ways round, since a sort needs a strict order: if both
    // directions held, the result would be undefined.
    for (qsizetype i = 0; i + 1 < ordered.size(); ++i) {
        EXPECT_TRUE(vemAntes(ordered[i], ordered[i + 1])) << ordered[i].toStdString();
        EXPECT_FALSE(vemAntes(ordered[i + 1], ordered[i])) << ordered[i].toStdString();
    }
    // A value comes back only when the whole text, apart from blanks around it, is a number. That
    // is why 3A has none and can't be mistaken for 3.
    EXPECT_EQ(numeroDaParcela(QStringLiteral("3")), 3);
    EXPECT_EQ(numeroDaParcela(QStringLiteral(" 300 ")), 300) << "held as an int, not a byte";
    EXPECT_EQ(numeroDaParcela(QStringLiteral("3A")), std::nullopt);
    EXPECT_EQ(numeroDaParcela(QString()), std::nullopt);
}

TEST_F(CarneTest, OpenInstalmentsOnlyByCustomerSaleAndNumber)
{
    // Instalment 4 is missing because it is paid; ENT is missing although nothing was received for
    // it, as the down payment gets no coupon.
    EXPECT_EQ(numeros(parcelasDoCliente(11, 10)), (QStringList{"11/1", "11/2", "11/3", "11/3A", "11/10"}));
    // Without a sale number the sales follow one another, and numbering starts again: the last
    // 11/1 is from sale 11.
    EXPECT_EQ(numeros(parcelasDoCliente(11, std::nullopt)),
              (QStringList{"11/1", "11/2", "11/3", "11/3A", "11/10", "11/1"}));
    EXPECT_EQ(numeros(parcelasDoCliente(11, 10), 3), QStringList{"11/3"}) << "the remainder 3A is not matched";
    EXPECT_EQ(numeros(parcelasDoCliente(13, std::nullopt)), QStringList()) << "all paid";
    // Both ends of the code range count; 13 lies inside it but has nothing open.
    EXPECT_EQ(numeros(parcelasPorCodigo(12, 13)), (QStringList{"12/1", "12/2"}));
    // The end date counts too: BRUNO's instalment 1 is due on 10 April itself, his other one a
    // month later.
    EXPECT_EQ(numeros(parcelasPorVencimento(QDate(2026, 4, 1), QDate(2026, 4, 10))), QStringList{"12/1"});
}

// TOTAL_REC is not in the insert, so it is NULL. In SQL a comparison of NULL with 0 is not true,
// and a condition that only compared amounts would lose this row in all three selections and in
// the window.
TEST_F(CarneTest, AnInstalmentWithNothingReceivedYetIsOpen)
{
    // The register's direct entry leaves the amount received empty.
    insertRow("RECEBER",
              {{"LANC_REC", 90},
               {"CODCLI_REC", 12},
               {"CODPED_REC", 21},
               {"N_PARC", QStringLiteral("1")},
               {"VLR_REC", 80},
               {"VENC_REC", QDate(2026, 4, 5)},
               {"DATA_LANC_REC", QDate(2026, 2, 1)}});
    EXPECT_EQ(numeros(parcelasDoCliente(12, 21)), QStringList{"12/1"});
    EXPECT_EQ(numeros(parcelasPorCodigo(12, 12)), (QStringList{"12/1", "12/2", "12/1"}));
    // Both entries read 12/1 but come from different sales: one is due on 5 April, the other on 10
    // April.
    EXPECT_EQ(numeros(parcelasPorVencimento(QDate(2026, 4, 1), QDate(2026, 4, 10))), (QStringList{"12/1", "12/1"}));

    auto w = openWindow<TForm_carne>();
    w->COD_CLIENTE->setText(QStringLiteral("12"));
    // Setting the text from code moves no focus, so the handler for leaving the field is called
    // directly.
    w->COD_CLIENTEExit();
    ASSERT_EQ(w->CDS_PESQCARNE->recordCount(), 2);
    // Loading leaves the cursor on the last sale, here 21.
    EXPECT_EQ(w->CDS_PESQCARNE->fieldByName(QStringLiteral("CODPED_REC"))->asInteger(), 21);
    EXPECT_DOUBLE_EQ(w->CDS_PESQCARNE->fieldByName(QStringLiteral("TOTAL"))->asFloat(), 80);
}

TEST_F(CarneTest, TheCustomerCodeLoadsTheOpenSalesAndUnknownCodesAreTold)
{
    auto w = openWindow<TForm_carne>();
    w->COD_CLIENTE->setText(QStringLiteral("11"));
    w->COD_CLIENTEExit();
    EXPECT_EQ(w->LBL_NOMECLI->text(), QStringLiteral("ANA LIMA"));
    ASSERT_EQ(w->CDS_PESQCARNE->recordCount(), 2);
    EXPECT_EQ(w->CDS_PESQCARNE->fieldByName(QStringLiteral("CODPED_REC"))->asInteger(), 11) << "the last row";
    w->CDS_PESQCARNE->first();
    // Sale 10 has five open instalments of 50 (1, 2, 3, 3A and 10), hence 250; ENT and the paid 4
    // are not counted.
    EXPECT_DOUBLE_EQ(w->CDS_PESQCARNE->fieldByName(QStringLiteral("TOTAL"))->asFloat(), 250);

    w->COD_CLIENTE->setText(QStringLiteral("99"));
    w->COD_CLIENTEExit();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Cliente não encontrado..."));
    // An unknown code must also empty the list, or ANA's sales would stay on screen under another
    // code.
    EXPECT_TRUE(w->CDS_PESQCARNE->isEmpty());

    w->PageControl1->setCurrentWidget(w->TabSheet2);
    w->CMB_PESQUISA_GRUPO->setCurrentText(QStringLiteral("Pesquisa por Código"));
    // isHidden tells the panel's own state, whereas isVisible would also depend on its parents
    // being shown, such as the current tab.
    EXPECT_FALSE(w->Panel_codigo->isHidden());
    EXPECT_TRUE(w->Panel_vencimento->isHidden());
    w->COD_INICIAL->setText(QStringLiteral("11"));
    w->COD_FINAL->setText(QStringLiteral("13"));
    w->BTN_PESQ_CODIGOClick();
    EXPECT_EQ(w->CDS_PESQCARNE2->recordCount(), 3) << "ANA's two sales and BRUNO's; CARLA owes nothing";
}

TEST_F(CarneTest, ModelTwoIsOnlyA4)
{
    auto w = openWindow<TForm_carne>();
    // A5 is chosen first so that picking model 2 has something to undo.
    w->RadioButton2->setChecked(true);
    w->CMB_MODELO->setCurrentText(QStringLiteral("MODELO 2"));
    EXPECT_TRUE(w->RadioButton1->isChecked());
    // click() acts as the user does and emits clicked(), which setChecked() does not; the message
    // must come and the choice go back to A4.
    w->RadioButton2->click();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Para o Modelo 2, não existe em formato A5, somente A4"));
    EXPECT_TRUE(w->RadioButton1->isChecked());
    EXPECT_EQ(w->layoutEscolhido(), Layout::A4_2);
}

TEST_F(CarneTest, EachLayoutPrintsOneCouponPerInstalmentWithoutOverlaps)
{
    struct Case {
        Layout layout;
        const char* report;
        QSizeF paper;
        qreal bandHeight; // mm
        qreal stub; // the divider's x, mm from the left margin
        QStringList texts;
    };
    // Heights and dividers are written as pixels at 96 to the inch and turned into millimetres:
    // 212 * 25.4 / 96 is about 56.09 mm.
    const Case cases[] = {
        {Layout::A4,
         "TQRP_A4",
         {210, 297},
         212 * 25.4 / 96,
         300 * 25.4 / 96,
         {"COMPROVANTE DA PARCELA Nº____", "COMPROVANTE DE PAGAMENTO", "DA PARCELA Nº___", "VENCE EM", "DATA PAGTO",
          "Multa:_____________", "Data:_____/_____/_____"}},
        {Layout::A4_2,
         "TQRP_A4_2",
         {210, 297},
         256 * 25.4 / 96,
         288 * 25.4 / 96,
         {"COMPROVANTE DA PARCELA Nº", "PARCELA Nº", "VENCTO", "DESCRIÇÃO:", "VENDA 10"}},
        {Layout::A5,
         "TQRP_A5",
         {148, 210},
         212 * 25.4 / 96,
         238 * 25.4 / 96,
         {"PARCELA Nº___", "VALOR.:", "VENCE:", "PEDIDO:", "PAGO EM:___________", "Multa:____________",
          "Data:____________"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report);
        // The same five open instalments go through each layout. The null image means no logo,
        // which makes the company's name print in its place.
        auto r = carneReport(lerParcelas(dm->CONEX, parcelasDoCliente(11, 10)), c.layout,
                             {QImage(), QStringLiteral("PAPELARIA AURORA"), QStringLiteral("AURORA PAPEIS LTDA")});
        EXPECT_EQ(r->title(), QString::fromLatin1(c.report));
        EXPECT_NEAR(r->band(report::BandType::Detail)->height(), c.bandHeight, 0.01);
        auto prepared = r->prepare();
        // Texts are gathered over all pages, so the counts below hold however the coupons are
        // spread.
        QStringList texts;
        for (int p = 1; p <= prepared->pageCount(); ++p) {
            EXPECT_EQ(prepared->page(p).size, c.paper);
            EXPECT_EQ(qn::test::overlappingTexts(prepared->page(p)), QStringList());
            texts << prepared->page(p).texts();
        }
        for (const QString& expected : c.texts)
            EXPECT_TRUE(texts.contains(expected)) << expected.toStdString();
        EXPECT_EQ(texts.count(QStringLiteral("Empresa: AURORA PAPEIS LTDA")), 5) << "one stub per coupon";
        // No logo: the name in a frame on the stub and, but for model 2, on the coupon.
        EXPECT_EQ(texts.count(QStringLiteral("PAPELARIA AURORA")), c.layout == Layout::A4_2 ? 5 : 10);
        // Two signature lines on each of the five coupons.
        EXPECT_EQ(texts.count(QStringLiteral("Recebido Por")), 10);
        EXPECT_FALSE(texts.contains(QStringLiteral("ENT")));
        // The stub's texts lie left of the divider, the customer's part right of it.
        const report::PreparedPage& page = prepared->page(1);
        // The left margin differs by paper, 8 mm on A5 and 7 mm on A4, and has to be added because
        // stub is measured from the margin while the rectangles are measured from the page's edge.
        const qreal left = page.size.width() == 148 ? 8 : 7;
        // Items can be other things than text, so get_if passes over those that are not text runs.
        for (const report::Primitive& item : page.items)
            if (const auto* run = std::get_if<report::TextRun>(&item)) {
                if (run->text.startsWith(QLatin1String("Empresa:"))
                    || run->text == QLatin1String("Juros:_____________"))
                    EXPECT_LT(run->rect.right(), left + c.stub + 0.01) << run->text.toStdString();
                if (run->text == QLatin1String("COMPROVANTE DE PAGAMENTO"))
                    EXPECT_GT(run->rect.left(), left + c.stub) << run->text.toStdString();
            }
    }
}

TEST_F(CarneTest, OneChosenCouponOrAWrongNumber)
{
    auto w = openWindow<TForm_carne>();
    w->COD_CLIENTE->setText(QStringLiteral("11"));
    w->COD_CLIENTEExit();
    // Needed because loading leaves the cursor on the last sale, 11; the print would otherwise be
    // of that one.
    w->CDS_PESQCARNE->first(); // sale 10

    responder->inputs({QStringLiteral("abc")});
    w->ImprimirUmaParcelaClick();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Favor informe o Nº da Parcela a Imprimir Corretamente!"));
    EXPECT_TRUE(printed.isEmpty());

    responder->inputs({QStringLiteral("3")});
    w->ImprimirUmaParcelaClick();
    // ASSERT keeps the next line from using lastReport when nothing was printed.
    ASSERT_EQ(printed, QStringList{"TQRP_A4"});
    QStringList texts = lastReport->prepare()->page(1).texts();
    // The number is printed twice on its coupon, and 3A must not come along with 3.
    EXPECT_EQ(texts.count(QStringLiteral("3")), 2);
    EXPECT_FALSE(texts.contains(QStringLiteral("3A")));
    // The chosen number is held in the window between the prompt and the print. Left set, it would
    // narrow the next print of the whole sale to one coupon.
    EXPECT_TRUE(w->parcela_escolhida.isEmpty());

    w->BTN_IMPRIMIRClick(); // the choice is gone: the whole sale
    // Ten signature lines on page 1 mean that all five coupons fit there: five bands of about 56
    // mm take some 280 of the 297 mm.
    texts = lastReport->prepare()->page(1).texts();
    EXPECT_EQ(texts.count(QStringLiteral("Recebido Por")), 10);
}
