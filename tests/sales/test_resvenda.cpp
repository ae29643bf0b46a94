// The sales summary: the sales of a period narrowed by condition and means,
// their totals, the products of the sale on the row, the month search, the
// order a sale came from, the financial detail, the export and the printout.

#include "order_fixture.h"

#include "finance/finance_openers.h"
#include "finance/unt_form_detfinan.h"
#include "platform/db/client_dataset.h"
#include "platform/report/report.h"
#include "platform/ui/currency_edit.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/db_grid.h"
#include "sales/summary/unt_resvenda.h"
#include "shell/print_door.h"
#include "shell/window_openers.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

using salestest::OrderTest;

namespace {

// Six sales are stored before each test: five in February 2024 and one on 1 March. The expected
// totals come from sales 1 to 4, 100 + 130 + 80 + 0 = 310, so changing a row here changes the
// figures in the tests below.
class SalesSummary : public OrderTest {
protected:
    // The base set-up runs first because the inserts below go through dm.
    void SetUp() override
    {
        OrderTest::SetUp();
        //    key ped  date        cond       means       entry  disc  total  kind        walk-in   mode   status
        sale(1, 101, "2024-02-10", "A VISTA", "Dinheiro", 0, 0, 100, "Produtos", "", "VAR", "");
        // Dated on the last day of a leap February, so it also tests that the end date is part of
        // the period. It is the one sale with an entry and a discount.
        sale(2, 102, "2024-02-29", "A PRAZO", "Crediário", 30, 5, 130, "Produtos", "", "ATA", "");
        // The walk-in name makes sale() store customer code 0. Order 77 below points at this sale.
        sale(3, 103, "2024-02-15", "A PRAZO", "Cartão", 0, 0, 80, "Serviços", "JOANA", "VAR", "");
        // An exchange whose new goods were cheaper: stored with a balance of 0.
        sale(4, 104, "2024-02-20", "A VISTA", "Dinheiro", 0, 0, 0, "Produtos", "", "VAR", "");
        // The 999 makes a pre-sale that slips into the list easy to see: the total would be 1309
        // instead of 310.
        sale(5, 105, "2024-02-21", "A VISTA", "Dinheiro", 0, 0, 999, "Produtos", "", "VAR", "PRE-VENDA");
        // One day after the end of the period the tests ask for.
        sale(6, 106, "2024-03-01", "A VISTA", "Dinheiro", 0, 0, 50, "Produtos", "", "VAR", "");
        // The two items of sale 2 add up to 100 + 35 = 135; less the discount of 5 they give the
        // 130 stored on the sale.
        exec(QStringLiteral("INSERT INTO VENDAS_DET (AUTOCOD_VD, COD_VD, CODPROD_VD, QT_VD, VLR_VD, TOTAL_VD)"
                            " VALUES (1, 2, 1, 1, 100, 100)"));
        exec(QStringLiteral("INSERT INTO VENDAS_DET (AUTOCOD_VD, COD_VD, CODPROD_VD, QT_VD, VLR_VD, TOTAL_VD,"
                            " DESCR_GRADE) VALUES (2, 2, 4, 1, 35, 35, 'AZUL')"));
        // CODVEND_ORD = 3 is the link from the order back to sale 3.
        exec(QStringLiteral("INSERT INTO ORDEM_SERV (AUTOCOD, CODVEND_ORD, CODCLI_ORD, DATA_ABR) VALUES (77, 3, 0,"
                            " '2024-02-15')"));
    }
    // The openers and the print dialog outlive a test. The printout test installs a handler that
    // refers to a local list, so it has to be dropped before another test could call it.
    void TearDown() override
    {
        shell::clearOpeners();
        shell::printDialog() = nullptr;
        OrderTest::TearDown();
    }
    // Writes one sale straight into VENDAS, without going through the counter. The text arguments
    // must not be null; an empty string stands for "none".
    void sale(int key, int ped, const char* date, const char* cond, const char* meio, double entrada, double desc,
              double total, const char* tipo, const char* avulso, const char* modo, const char* status)
    {
        db::SqlQuery q(dm->CONEX,
                       QStringLiteral("INSERT INTO VENDAS (AUTOCOD_VEN, N_PED_VEN, DATA_VEN, CODCLI_VEN, FORM_PG_VEN,"
                                      " MEIO_PAGTO_VEN, N_PAR_VEN, VLR_ENT_VEN, VLR_DES_VEN, VLR_TOTAL_VEN, TIPO_VEN,"
                                      " CLIENTE_AVULSO_VEN, MODO_VEN, STATUS_VEN) VALUES (:K, :P, :D, :C, :F, :M,"
                                      " '1', :E, :DS, :T, :TP, :A, :MO, :S)"));
        q.setInt(QStringLiteral("K"), key);
        q.setInt(QStringLiteral("P"), ped);
        q.setDate(QStringLiteral("D"), QDate::fromString(QString::fromLatin1(date), Qt::ISODate));
        // An empty walk-in name gives customer 9, any other gives code 0, so a stored sale has
        // either a registered customer or a walk-in name.
        q.setInt(QStringLiteral("C"), *avulso ? 0 : 9);
        // The texts that may carry accents, such as "Crediário", are read as UTF-8; date, mode and
        // status are plain ASCII.
        q.setString(QStringLiteral("F"), QString::fromUtf8(cond));
        q.setString(QStringLiteral("M"), QString::fromUtf8(meio));
        q.setDouble(QStringLiteral("E"), entrada);
        q.setDouble(QStringLiteral("DS"), desc);
        q.setDouble(QStringLiteral("T"), total);
        q.setString(QStringLiteral("TP"), QString::fromUtf8(tipo));
        q.setString(QStringLiteral("A"), QString::fromUtf8(avulso));
        q.setString(QStringLiteral("MO"), QString::fromLatin1(modo));
        q.setString(QStringLiteral("S"), QString::fromLatin1(status));
        q.execute();
    }
    // Both dates must be set before Button1Click(), which fills the list from them. The window
    // comes back already loaded.
    std::unique_ptr<TFORM_RESVENDA> fevereiro()
    {
        auto f = openWindow<TFORM_RESVENDA>();
        f->DateEdit1->setDate(QDate(2024, 2, 1));
        f->DateEdit2->setDate(QDate(2024, 2, 29));
        f->Button1Click();
        return f;
    }
    // Reads the keys in the order of the list, so a comparison checks both which sales are there
    // and how they are sorted.
    static QStringList keys(db::ClientDataSet& ds)
    {
        QStringList k;
        for (ds.first(); !ds.eof(); ds.next())
            k << ds.fieldByName(QStringLiteral("AUTOCOD_VEN"))->asString();
        // The walk ends past the last row; going back leaves the cursor on the first sale for the
        // checks that follow.
        ds.first();
        return k;
    }
};

} // namespace

TEST_F(SalesSummary, APeriodNarrowedByConditionAndMeansWithItsTotals)
{
    auto f = fevereiro();
    EXPECT_EQ(keys(*f->CDS_RESVENDA), (QStringList{"1", "3", "4", "2"})); // by date; no pre-sale, no March
    EXPECT_EQ(f->Ed_totalgeral->text(), QStringLiteral("R$ 310,00"));
    EXPECT_EQ(f->ed_entradas->text(), QStringLiteral("R$ 30,00"));
    // The sales less their entries: 310 - 30 = 280.
    EXPECT_EQ(f->Edit_total->text(), QStringLiteral("R$ 280,00"));

    f->CDS_RESVENDA->last(); // sale 2: a walk-in name wins over the register's
    EXPECT_EQ(f->CDS_RESVENDA->fieldByName(QStringLiteral("NOMECLI_VEN"))->asString(), QStringLiteral("CARLOS"));
    // The stored mode is "ATA"; the readable word is in the separate field MODO.
    EXPECT_EQ(f->CDS_RESVENDA->fieldByName(QStringLiteral("MODO"))->asString(), QStringLiteral("Atacado"));
    // Moving the cursor is enough to reload the items; no further call is made here.
    EXPECT_EQ(f->CDS_RESPROD->recordCount(), 2);
    // The sum of the item rows, 100 + 35, before the discount, and so not the 130 of the sale.
    EXPECT_EQ(f->LBL_TOTALDETALHE->text(), QStringLiteral("R$ 135,00"));
    f->CDS_RESPROD->last();
    EXPECT_EQ(f->CDS_RESPROD->fieldByName(QStringLiteral("NOMEPROD_VD"))->asString(), QStringLiteral("CAPA AZUL"));
    // Record numbers start at 1, so row 2 of 1, 3, 4, 2 is sale 3. It has no item rows, and the
    // items of sale 2 must be gone.
    f->CDS_RESVENDA->setRecNo(2);
    EXPECT_EQ(f->CDS_RESVENDA->fieldByName(QStringLiteral("NOMECLI_VEN"))->asString(), QStringLiteral("JOANA"));
    EXPECT_EQ(f->CDS_RESPROD->recordCount(), 0);

    f->RB_PRAZO->setChecked(true);
    f->Button1Click();
    EXPECT_EQ(keys(*f->CDS_RESVENDA), (QStringList{"3", "2"}));
    f->RB_VISTA->setChecked(true);
    f->Button1Click();
    EXPECT_EQ(keys(*f->CDS_RESVENDA), (QStringList{"1", "4"}));
    // The condition goes back to all sales first, so that the means alone narrows the list.
    f->RB_TODAS->setChecked(true);
    f->ComboBox1->setCurrentText(QStringLiteral("Cartão"));
    f->Button1Click();
    EXPECT_EQ(keys(*f->CDS_RESVENDA), (QStringList{"3"}));
    EXPECT_EQ(f->Ed_totalgeral->text(), QStringLiteral("R$ 80,00"));

    // A title click orders by its column; the list of fields is fixed.
    f->ComboBox1->setCurrentIndex(0);
    // The column is looked up by its field, so the test does not depend on the layout of the grid.
    const auto& columns = f->DBGrid1->columns();
    int total = -1;
    for (int i = 0; i < int(columns.size()); ++i)
        if (columns[std::size_t(i)].field == QLatin1String("VLR_TOTAL_VEN"))
            total = i;
    // The list held sale 3 alone and Button1Click() is not called again, so getting four sales
    // back shows that the rows were loaded anew, not just reordered.
    f->DBGrid1TitleClick(total);
    // Ascending totals: 0, 80, 100, 130.
    EXPECT_EQ(keys(*f->CDS_RESVENDA), (QStringList{"4", "3", "1", "2"}));
}

TEST_F(SalesSummary, MonthSearchArrowsAndLeapFebruary)
{
    auto f = openWindow<TFORM_RESVENDA>();
    EXPECT_EQ(f->DateEdit1->date(), QDate::currentDate());
    f->CMB_MES->setCurrentIndex(1); // FEVEREIRO alone changes nothing
    EXPECT_EQ(f->DateEdit1->date(), QDate::currentDate());
    // True steps the year up and false steps it down. With no year to step from, the dates stay as
    // they are.
    f->UpDown3Click(true); // an empty year only takes the current one
    EXPECT_EQ(f->Ed_ano->text(), QString::number(QDate::currentDate().year()));
    EXPECT_EQ(f->DateEdit1->date(), QDate::currentDate());
    f->Ed_ano->setText(QStringLiteral("2025"));
    // 2025 steps down to 2024, and only now do month and year together set the period.
    f->UpDown3Click(false);
    EXPECT_EQ(f->Ed_ano->text(), QStringLiteral("2024"));
    EXPECT_EQ(f->DateEdit1->date(), QDate(2024, 2, 1));
    EXPECT_EQ(f->DateEdit2->date(), QDate(2024, 2, 29));
    f->UpDown3Click(true);
    // The last day follows the year: 29 in 2024, 28 in 2025.
    EXPECT_EQ(f->DateEdit2->date(), QDate(2025, 2, 28));
}

// The steps share one window and depend on the row selected just before them, so their order
// matters.
TEST_F(SalesSummary, OrderDetailExportAndPrintout)
{
    auto f = fevereiro();
    // Sale 1 is of kind "Produtos": no order to tell.
    f->prepararMenu();
    EXPECT_FALSE(f->VerOrdem1->isVisible());

    f->CDS_RESVENDA->setRecNo(2); // sale 3, from order 77
    f->VerOrdem1Click();
    // The order number is padded to five digits: 77 becomes 00077.
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Venda veio da Ordem de Serviço Nº 00077"));
    f->CDS_RESVENDA->setRecNo(3); // sale 4, from no order
    f->VerOrdem1Click();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Venda veio da Ordem de Serviço Nº 00000"));

    // The financial detail: every instalment of the sale, its cards and cheques of that order and day.
    exec(QStringLiteral("INSERT INTO RECEBER (CODVENDA_REC, CODCLI_REC, N_PARC, VENC_REC, VLR_REC, TOTAL_REC)"
                        " VALUES (2, 9, '1', '2024-03-29', 50, 50)"));
    exec(QStringLiteral("INSERT INTO RECEBER (CODVENDA_REC, CODCLI_REC, N_PARC, VENC_REC, VLR_REC, TOTAL_REC)"
                        " VALUES (2, 9, '2', '2024-04-29', 50, 50)"));
    exec(QStringLiteral("INSERT INTO CTL_CARTAO (PED_VEND_CCART, EMISSAO_CCART, VALOR_CCART, NOMECAR_CCART)"
                        " VALUES (102, '2024-02-29', 20, 'VISA')"));
    // Same order number but the day before: if the day were not compared, the cards would add up
    // to 119 instead of 20.
    exec(QStringLiteral("INSERT INTO CTL_CARTAO (PED_VEND_CCART, EMISSAO_CCART, VALOR_CCART, NOMECAR_CCART)"
                        " VALUES (102, '2024-02-28', 99, 'VISA')"));
    // The detail window is reached through a registered opener, so this has to come before the
    // click.
    finance::registerFinanceOpeners();
    f->CDS_RESVENDA->last(); // sale 2
    f->prepararMenu();
    EXPECT_TRUE(f->VerdetalheFinanceiro1->isEnabled());
    // Starting at -1 makes the checks fail if the dialog never opens, even the one that expects 0
    // for the cheques.
    double cred = -1, cartao = -1, cheque = -1, entrada = -1;
    // Set before the click, because the dialog is modal: its values must be read and it must be
    // closed from inside this handler.
    responder->onModal([&](QDialog* d) {
        auto* detail = qobject_cast<TForm_DetFinanc*>(d);
        ASSERT_NE(detail, nullptr);
        cred = detail->CURR_CRED->value();
        cartao = detail->CURR_CARTAO->value();
        cheque = detail->CURR_CHEQUE->value();
        entrada = detail->CurrencyEdit1->value();
        d->done(QDialog::Accepted);
    });
    f->VerdetalheFinanceiro1Click();
    EXPECT_DOUBLE_EQ(cred, 100);
    EXPECT_DOUBLE_EQ(cartao, 20);
    EXPECT_DOUBLE_EQ(cheque, 0);
    EXPECT_DOUBLE_EQ(entrada, 30);

    f->ExportarExcel1Click();
    const QStringList written =
        QDir(programFile(QStringLiteral("exportados"))).entryList({QStringLiteral("*.xlsx")}, QDir::Files);
    EXPECT_EQ(written.size(), 1) << responder->messageTexts().join('|').toStdString();

    QStringList texts;
    // Stands in for the print dialog: it takes over the report, prepares it and collects the texts
    // of its pages, which are numbered from 1.
    shell::printDialog() = [&texts](std::unique_ptr<report::Report> r, const QString&) {
        auto prepared = r->prepare();
        for (int p = 1; p <= prepared->pageCount(); ++p)
            texts << prepared->page(p).texts();
    };
    // The dates moved after the query: the printout names the period of its rows.
    f->DateEdit1->setDate(QDate(2024, 1, 1));
    f->Button2Click();
    EXPECT_TRUE(texts.contains(QStringLiteral("RESUMO DE VENDAS - PERÍODO: 01/02/2024 A 29/02/2024")));
    EXPECT_TRUE(texts.contains(QStringLiteral("JOANA")));
    EXPECT_TRUE(texts.contains(QStringLiteral("R$ 310,00"))) << texts.join('|').toStdString();
}
