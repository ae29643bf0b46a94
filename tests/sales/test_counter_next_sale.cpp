// Every way a sale ends on the counter leaves it ready for the next customer:
// the next sale holds only its own items and lowers stock once.

#include "data/unt_mod.h"
#include "platform/db/client_dataset.h"
#include "platform/db/sql_query.h"
#include "platform/ui/test_responder.h"
#include "sales/closing_openers.h"
#include "sales/presale_fetch.h"
#include "sales/unt_fechavenda.h"
#include "sales/unt_vendar.h"
#include "shell/session.h"
#include "shell/system_settings.h"
#include "shell/window_openers.h"
#include "support/window/window_fixture.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

// Prepares an operator, two products with a stock of 100 each and two stored sales, and drives the
// counter as a cashier would. Its helpers use fatal assertions, which end only the helper itself,
// so a caller must check for failure before going on.
class NextSale : public qn::test::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        shell::clearOpeners();
        // Has to follow clearOpeners(), which would remove it again. Confirming a sale needs it to
        // reach the closing window.
        sales::registerClosingOpeners();
        const int oper = addOperator(QStringLiteral("CAIXA"), QStringLiteral("x"), 2, 5);
        workAs(oper, QStringLiteral("CAIXA"), 2);
        shell::settings().vd_pesqavap = QStringLiteral("AV");
        exec(QStringLiteral("INSERT INTO PRODUTOS (COD_PROD, NOME_PROD, ESTOQ_PROD, PV_VISTA_PROD, UND_PROD, USAR_PROD,"
                            " USA_GRADE, USA_COMPOSI_PROD) VALUES (1, 'CADERNO', 100, 10, 'UN', 'S', 'N', 'N')"));
        exec(QStringLiteral("INSERT INTO PRODUTOS (COD_PROD, NOME_PROD, ESTOQ_PROD, PV_VISTA_PROD, UND_PROD, USAR_PROD,"
                            " USA_GRADE, USA_COMPOSI_PROD) VALUES (2, 'LAPIS', 100, 2, 'UN', 'S', 'N', 'N')"));
        // A concluded sale (300) and a pre-sale (400) of pencils, for the lookup and the fetch.
        stored(300, QString());
        stored(400, QStringLiteral("PRE-VENDA"));
    }
    void TearDown() override
    {
        // This hook is static and would outlive the window, so it is emptied before the next test.
        TForm_fechaVenda::concluirVenda() = nullptr;
        shell::clearOpeners();
        WindowTest::TearDown();
    }
    // Writes a sale with one line of three pencils at 2, total 6, straight into the tables. One
    // number serves as sale key, order number and line key, and the product's stock stays
    // untouched.
    void stored(int venda, const QString& status)
    {
        exec(QStringLiteral("INSERT INTO VENDAS (AUTOCOD_VEN, N_PED_VEN, DATA_VEN, CODCLI_VEN, CODVENDOR_VEN, TIPO_VEN,"
                            " FORM_PG_VEN, MEIO_PAGTO_VEN, VLR_ENT_VEN, IND_DESC_VEN, VLR_DES_VEN, VLR_TOTAL_VEN,"
                            " ID_CAIXA_VEN, MODO_VEN, STATUS_VEN) VALUES (%1, %1, CURRENT_DATE, 0, 0, 'Produtos',"
                            " 'A VISTA', 'Dinheiro', 0, 0, 0, 6, 0, 'VAR', '%2')")
                 .arg(venda)
                 .arg(status));
        exec(QStringLiteral("INSERT INTO VENDAS_DET (AUTOCOD_VD, COD_VD, CODPROD_VD, QT_VD, VLR_VD, TOTAL_VD, AT_ESTOQ)"
                            " VALUES (%1, %1, 2, 3, 2, 6, 'S')")
                 .arg(venda));
    }
    void exec(const QString& sql)
    {
        db::SqlQuery q(dm->CONEX, sql);
        q.execute();
    }
    double stock(int cod)
    {
        return scalar(QStringLiteral("SELECT ESTOQ_PROD FROM PRODUTOS WHERE COD_PROD = %1").arg(cod));
    }
    // Leaving the code field is what looks up the product, and setting the text does not trigger
    // it, so the exit handler is called by hand before the quantity is entered.
    void sell(TForm_vendaR& form, int code, int quant)
    {
        form.E_CODPROD->setText(QString::number(code));
        form.E_CODPRODExit();
        form.E_QUANT->setText(QString::number(quant));
        form.BitBtn2Click();
    }
    // Cash through the real closing.
    void concludeInCash(TForm_vendaR& form)
    {
        form.ComboBox1->setCurrentIndex(0);
        // The handler is registered before the click, because confirming blocks until the closing
        // window is finished.
        responder->onModal([](QDialog* d) {
            auto* closing = qobject_cast<TForm_fechaVenda*>(d);
            ASSERT_NE(closing, nullptr);
            closing->Btn_concluirClick();
        });
        form.Btn_confirmarClick();
        ASSERT_EQ(responder->lastMessage().text, QStringLiteral("     Venda Concluída com sucesso!     "));
    }
};

} // namespace

TEST_F(NextSale, EveryWayASaleEndsLeavesTheNextSaleWithItsOwnItemsOnly)
{
    // How the first sale starts, and how it ends (its question answered Yes).
    enum class Start { Built, Loaded, Fetched };
    struct Way {
        const char* name;
        Start start;
        // A pointer to the counter's own method lets one loop run each ending.
        void (TForm_vendaR::*end)(); // none: concluded in cash
    };
    // The rounds share one database. Sale 400 is abandoned before the round that concludes it,
    // while it is still stored as a pre-sale.
    const Way ways[] = {
        {"committed", Start::Built, nullptr},
        {"cancelled with F4", Start::Built, &TForm_vendaR::cancelarVenda},
        {"whole removal", Start::Built, &TForm_vendaR::ExcluirtodaaVenda1Click},
        {"last item removed", Start::Built, &TForm_vendaR::ExcluirProduto1Click},
        {"concluded sale loaded and abandoned", Start::Loaded, &TForm_vendaR::cancelarVenda},
        {"pre-sale fetched and abandoned", Start::Fetched, &TForm_vendaR::cancelarVenda},
        {"pre-sale fetched and concluded", Start::Fetched, nullptr},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        auto form = openWindow<TForm_vendaR>();
        if (way.start == Start::Built)
            sell(*form, 2, 1);
        else if (way.start == Start::Loaded)
            form->carregarVenda(300);
        else
            sales::presale::carregarNoBalcao(*form, 400);
        // Whatever the start, there must be exactly one line; without it, the later check for
        // leftovers would pass with nothing to leave behind.
        ASSERT_EQ(dm->CDS_VENDASR->recordCount(), 1);
        if (way.end) {
            // The answer is queued first, since the ending asks its question while it runs.
            responder->answers({ui::Answer::Yes});
            ((*form).*way.end)();
        } else {
            concludeInCash(*form);
        }
        // A fatal failure inside concludeInCash() comes back here as a normal return, so the test
        // stops itself.
        if (HasFatalFailure())
            return;
        // Stock is read after the first sale has ended, because the endings affect it differently
        // and earlier rounds have already lowered it. Only the change made by the next sale is
        // compared.
        const double pencils = stock(2);
        const double notebooks = stock(1);

        // Two notebooks at 10 make 20,00. A pencil line left over would raise both the line count
        // and this subtotal.
        sell(*form, 1, 2);
        ASSERT_EQ(dm->CDS_VENDASR->recordCount(), 1);
        EXPECT_EQ(dm->CDS_VENDASR->fieldByName(QStringLiteral("CODPROD_VD"))->asInteger(), 1);
        EXPECT_EQ(form->C_SUBTOTAL->text(), QStringLiteral("20,00"));
        // Taken before the sale is concluded, while the window still shows this sale's number.
        const QString numero = form->E_COD_VENDA->text();
        concludeInCash(*form);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM VENDAS_DET WHERE COD_VD = %1").arg(numero)), 1);
        EXPECT_DOUBLE_EQ(stock(1), notebooks - 2);
        EXPECT_DOUBLE_EQ(stock(2), pencils) << "the earlier sale's goods lowered the stock again";
        // Stored sales keep their items.
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM VENDAS_DET WHERE COD_VD IN (300, 400)")), 2);
        // Concluding closes the item dataset, so the following round starts without lines.
        EXPECT_FALSE(dm->CDS_VENDASR->isActive());
    }
}
