/*
 * Drives the sale lookup and the counter window that opens it, over five stored sales, one of them
 * a service sale that must never be listed. The lookup runs as a modal dialog: a handler is
 * registered first, the counter opens the dialog, and the handler searches and picks a row, which
 * the counter then loads. A loaded sale leaves its traces in the counter's fields, the shared item
 * dataset and the session, and the tests read all three. The last test covers the separate change
 * calculator.
 */
#include "data/unt_mod.h"
#include "platform/db/client_dataset.h"
#include "platform/db/sql_query.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/key_preview.h"
#include "sales/unt_consultavenda.h"
#include "sales/unt_form_troco.h"
#include "sales/unt_vendar.h"
#include "shell/session.h"
#include "shell/window_openers.h"
#include "support/window/window_fixture.h"

#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

class SaleLookup : public qn::test::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // Window openers are shared by the whole process, so they are cleared before and after
        // each test; an opener left by another test would change what a key or button does here.
        shell::clearOpeners();
        exec(QStringLiteral("INSERT INTO CLIENTES (COD_CLI, NOME_CLI, END_CLI, COMPL_CLI, BAIRRO_CLI, CIDADE_CLI,"
                            " ESTADO_CLI, FONE1_CLI, FONE2_CLI) VALUES (7, 'MARIA SOUZA', 'RUA A 10', 'CASA',"
                            " 'CENTRO', 'RECIFE', 'PE', '1111', '2222')"));
        exec(QStringLiteral("INSERT INTO PRODUTOS (COD_PROD, NOME_PROD, UND_PROD, ESTOQ_PROD, PV_VISTA_PROD)"
                            " VALUES (2, 'CANETA', 'UN', 10, 2)"));
        // The five sales differ in what the searches test: 12, 1234 and 55 belong to customer 7,
        // 120 has only a typed name, 1234 is a pre-sale, 125 is a service sale, and 55 includes 4
        // of services.
        sale(12, 12, 7, {}, QStringLiteral("Produtos"), QStringLiteral("CONCLUIDA"), QDate(2026, 3, 1), 0);
        sale(120, 120, 0, QStringLiteral("JOAO AVULSO"), QStringLiteral("Produtos"), QStringLiteral("CONCLUIDA"),
             QDate(2026, 3, 2), 0);
        sale(1234, 1234, 7, {}, QStringLiteral("Produtos"), QStringLiteral("PRE-VENDA"), QDate(2026, 3, 2), 0);
        sale(125, 125, 7, {}, QStringLiteral("Serviços"), QStringLiteral("CONCLUIDA"), QDate(2026, 3, 2), 10);
        sale(55, 55, 7, {}, QStringLiteral("Produtos"), QStringLiteral("CONCLUIDA"), QDate(2026, 3, 5), 4);
        // Only sale 12 has an item, worth 3 x 2 = 6, while each sale row stores a total of 20. The
        // gap is useful: it shows whether a field was filled from the items or from the sale.
        exec(QStringLiteral("INSERT INTO VENDAS_DET (AUTOCOD_VD, COD_VD, CODPROD_VD, QT_VD, VLR_VD, TOTAL_VD)"
                            " VALUES (1, 12, 2, 3, 2, 6)"));
    }
    void TearDown() override
    {
        shell::clearOpeners();
        WindowTest::TearDown();
    }
    void exec(const QString& sql)
    {
        db::SqlQuery q(dm->CONEX, sql);
        q.execute();
    }
    // Amounts that no test varies are fixed in the statement: total 20, discount 10 % and 2 in
    // money, paid in cash. The rest is bound as parameters, so names and dates need no quoting.
    void sale(int key, int pedido, int cliente, const QString& avulso, const QString& tipo, const QString& status,
              const QDate& data, double servicos)
    {
        db::SqlQuery q(dm->CONEX,
                       QStringLiteral("INSERT INTO VENDAS (AUTOCOD_VEN, N_PED_VEN, CODCLI_VEN, CLIENTE_AVULSO_VEN, "
                                      "TIPO_VEN, STATUS_VEN, DATA_VEN,"
                                      " VLR_TOTAL_VEN, IND_DESC_VEN, VLR_DES_VEN, MEIO_PAGTO_VEN, TOTAL_SERV)"
                                      " VALUES (:K, :P, :C, :A, :T, :S, :D, 20, 10, 2, 'Dinheiro', :SV)"));
        q.setInt(QStringLiteral("K"), key);
        q.setInt(QStringLiteral("P"), pedido);
        q.setInt(QStringLiteral("C"), cliente);
        q.setString(QStringLiteral("A"), avulso);
        q.setString(QStringLiteral("T"), tipo);
        q.setString(QStringLiteral("S"), status);
        q.setDate(QStringLiteral("D"), data);
        q.setDouble(QStringLiteral("SV"), servicos);
        q.execute();
    }
    // Walks the result from the first row and leaves the dataset at its end. A closed dataset also
    // gives an empty list, so a test that must tell "nothing found" from "not searched" asks
    // isActive() itself.
    QStringList listed(TForm_consultavendas& form)
    {
        QStringList keys;
        auto& ds = *form.CDS_PESQVENDAS;
        if (!ds.isActive())
            return keys;
        for (ds.first(); !ds.eof(); ds.next())
            keys << ds.fieldByName(QStringLiteral("AUTOCOD_VEN"))->asString();
        return keys;
    }
    // Opens the lookup from the counter, searches by order number and picks the row.
    void pickFromCounter(TForm_vendaR& counter, const QString& order)
    {
        // Registered before the dialog opens, because Local_pedido() does not return until the
        // dialog is done. The cast takes for granted that the next modal window is the lookup.
        responder->onModal([order](QDialog* d) {
            auto* lookup = static_cast<TForm_consultavendas*>(d);
            lookup->ComboBox1->setCurrentIndex(1);
            lookup->Edit1->setText(order);
            lookup->Button1Click();
            // A search for "12" also finds 120 and 1234, and the order asked for is the first of
            // them, so the row must be chosen explicitly.
            lookup->CDS_PESQVENDAS->first();
            lookup->DBGrid1DblClick();
        });
        counter.Local_pedido();
    }
};

TEST_F(SaleLookup, SearchKindsListProductSalesOnly)
{
    auto form = openWindow<TForm_consultavendas>();
    // Kind 1 searches by order number, and part of the number is enough.
    form->ComboBox1->setCurrentIndex(1);
    form->Edit1->setText(QStringLiteral("12"));
    form->Button1Click();
    EXPECT_EQ(listed(*form), (QStringList{"12", "120", "1234"})); // never the service sale 125

    form->ComboBox1->setCurrentIndex(2);
    // Choosing the date kind swaps the text box for the date field. Three sales have this date,
    // and the service sale among them is left out.
    form->ComboBox1Change();
    EXPECT_TRUE(form->DateEdit1->isVisibleTo(form.get()));
    EXPECT_FALSE(form->Edit1->isVisibleTo(form.get()));
    form->DateEdit1->setDate(QDate(2026, 3, 2));
    form->Button1Click();
    EXPECT_EQ(listed(*form), (QStringList{"120", "1234"}));

    form->ComboBox1->setCurrentIndex(3);
    form->ComboBox1Change();
    // Kind 3 searches the registered customer's name, ignoring leading blanks and letter case. The
    // result is ordered by number, not as text, which would put 1234 before 55.
    form->Edit1->setText(QStringLiteral("  maria"));
    form->Button1Click();
    EXPECT_EQ(listed(*form), (QStringList{"12", "55", "1234"}));
    // Kind 4 searches the name typed for a walk-in sale, and the same name must fill the list's
    // customer column.
    form->ComboBox1->setCurrentIndex(4);
    form->Edit1->setText(QStringLiteral("jo"));
    form->Button1Click();
    EXPECT_EQ(listed(*form), (QStringList{"120"}));
    EXPECT_EQ(form->CDS_PESQVENDAS->fieldByName(QStringLiteral("NOMECLI_VEN"))->asString(),
              QStringLiteral("JOAO AVULSO"));
    // Kind 0 searches by customer code and finds the same three sales as the name did.
    form->ComboBox1->setCurrentIndex(0);
    form->Edit1->setText(QStringLiteral("7"));
    form->Button1Click();
    EXPECT_EQ(listed(*form), (QStringList{"12", "55", "1234"}));

    // "%" and "_" are searched as themselves, in names and codes alike.
    for (const auto& [kind, typed] :
         {std::pair{3, "%"}, std::pair{3, "_ARIA"}, std::pair{4, "J%"}, std::pair{0, "_"}}) {
        // Each text would find something if its sign worked as a wildcard: "%" any name, "_ARIA"
        // would reach MARIA, "J%" JOAO, and "_" the one-digit code 7.
        form->ComboBox1->setCurrentIndex(kind);
        form->Edit1->setText(QString::fromLatin1(typed));
        form->Button1Click();
        EXPECT_TRUE(listed(*form).isEmpty()) << typed;
    }
    form->ComboBox1->setCurrentIndex(0);
    // Typed SQL must stay plain search text. Taken as a condition, it would be true for every row
    // and fill the list.
    form->Edit1->setText(QStringLiteral("x' OR 1=1 --"));
    form->Button1Click();
    EXPECT_TRUE(listed(*form).isEmpty());
    form->Edit1->clear();
    form->Button1Click();
    // An empty search box closes the dataset instead of listing everything; the second button is
    // the way to list all four product sales.
    EXPECT_FALSE(form->CDS_PESQVENDAS->isActive());
    form->Button2Click();
    EXPECT_EQ(listed(*form).size(), 4);
}

// A concluded sale comes back for viewing only, with confirmation and payment choice disabled.
// Total and discount come from the stored sale, but the subtotal of 6,00 is added up from its
// single item.
TEST_F(SaleLookup, ConcludedSaleLoadsBackIntoTheCounter)
{
    auto counter = openWindow<TForm_vendaR>();
    pickFromCounter(*counter, QStringLiteral("12"));
    EXPECT_EQ(shell::session().consvenda_origem, QStringLiteral("VENDA_BALCAO"));
    EXPECT_EQ(shell::session().venda_concluida, 1);
    EXPECT_FALSE(counter->Btn_confirmar->isEnabled());
    EXPECT_FALSE(counter->ComboBox1->isEnabled());
    EXPECT_EQ(counter->C_TOTAL->text(), QStringLiteral("20,00"));
    EXPECT_EQ(counter->ED_DESC->text(), QStringLiteral("10"));
    EXPECT_EQ(counter->C_DESCONTO->text(), QStringLiteral("2,00"));
    EXPECT_EQ(counter->E_COD_VENDA->text(), QStringLiteral("12"));
    EXPECT_EQ(counter->ED_APOIOPAGARCOM->text(), QStringLiteral("Dinheiro"));
    EXPECT_EQ(counter->C_SUBTOTAL->text(), QStringLiteral("6,00"));
    EXPECT_EQ(dm->CDS_VENDASR->recordCount(), 1);
    EXPECT_EQ(counter->windowTitle(),
              QStringLiteral("QUIRANOVA - VENDA RÁPIDA / COMPLETA [ Pedido 12]  MARIA SOUZA  EM 01/03/2026"));
    // Address and complement are joined with a hyphen; city and state, and the two telephones, are
    // joined in the same manner under their labels.
    EXPECT_EQ(shell::session().entrega_end, QStringLiteral("RUA A 10-CASA"));
    EXPECT_EQ(shell::session().entrega_cidade, QStringLiteral("Cidade: RECIFE-PE"));
    EXPECT_EQ(shell::session().entrega_contato, QStringLiteral("Contato: 1111 - 2222"));
    EXPECT_FALSE(counter->Panel_caixalivre->isVisibleTo(counter.get()));

    // No item may be added to a concluded sale.
    counter->E_CODPROD->setText(QStringLiteral("2"));
    counter->E_CODPRODExit();
    counter->E_QUANT->setText(QStringLiteral("1"));
    counter->BitBtn2Click();
    EXPECT_TRUE(responder->lastMessage().text.startsWith(
        QStringLiteral("Você está tentando incluir um produto em um cupom de compra que já foi finalizado")));
    EXPECT_EQ(dm->CDS_VENDASR->recordCount(), 1);
}

// Four sales are loaded one after another into the same counter window, so anything a load fails
// to reset shows up in the next one.
TEST_F(SaleLookup, WalkInPreSaleAndServiceOrderSales)
{
    auto counter = openWindow<TForm_vendaR>();
    pickFromCounter(*counter, QStringLiteral("12"));
    // Must hold before the walk-in sale is loaded; otherwise the check for empty delivery lines
    // below would prove nothing.
    ASSERT_FALSE(shell::session().entrega_end.isEmpty());
    pickFromCounter(*counter, QStringLiteral("120"));
    EXPECT_TRUE(counter->windowTitle().contains(QStringLiteral("[ Pedido 120]  JOAO AVULSO  EM 02/03/2026")));
    // A walk-in sale's reprint has no delivery lines of the sale loaded before.
    EXPECT_EQ(shell::session().entrega_end + shell::session().entrega_bairro + shell::session().entrega_cidade
                  + shell::session().entrega_contato,
              QString());
    EXPECT_FALSE(dm->CDS_VENDASR->isActive()); // a sale without items

    pickFromCounter(*counter, QStringLiteral("1234"));
    // A pre-sale is not yet concluded, so the payment choice stays enabled and shows the pre-sale
    // entry.
    EXPECT_EQ(shell::session().venda_concluida, 0);
    EXPECT_EQ(counter->ComboBox1->currentText(), QStringLiteral("7-Pre-Venda"));
    EXPECT_TRUE(counter->ComboBox1->isEnabled());

    pickFromCounter(*counter, QStringLiteral("55"));
    // The split panel appears for a sale with services, and the product part is what remains: 20 -
    // 4 = 16.
    EXPECT_TRUE(counter->Panel_ProdServ->isVisibleTo(counter.get()));
    EXPECT_EQ(counter->CURR_TOTALPROD->text(), QStringLiteral("16,00"));
    EXPECT_EQ(counter->CURR_TOTALSERV->text(), QStringLiteral("4,00"));
}

// One item added is enough to count as a sale in progress. The lookup is then refused before any
// dialog opens, which the empty list of modal windows confirms.
TEST_F(SaleLookup, RefusedWhileASaleIsBeingBuilt)
{
    auto counter = openWindow<TForm_vendaR>();
    counter->E_CODPROD->setText(QStringLiteral("2"));
    counter->E_CODPRODExit();
    counter->E_QUANT->setText(QStringLiteral("1"));
    counter->BitBtn2Click();
    counter->Local_pedido();
    EXPECT_EQ(responder->lastMessage().text,
              QStringLiteral("Você está com um pedido em andamento, para consultar, feche essa tela e reabra!"));
    EXPECT_TRUE(responder->modalForms().empty());
}

TEST_F(SaleLookup, ArrowDownReachesTheListAndF7FromTheItemsAlsoOpensTheLookup)
{
    // Hands the key press straight to the form's key handler and returns whether it was taken. A
    // false result means the key is left to the focused control.
    const auto key = [](ui::Form& f, Qt::Key k) {
        QKeyEvent ev(QEvent::KeyPress, k, Qt::NoModifier);
        return f.keys().handleKey(&ev);
    };
    auto lookup = openWindow<TForm_consultavendas>();
    lookup->Edit1->setFocus();
    EXPECT_TRUE(key(*lookup, Qt::Key_Down));
    EXPECT_EQ(lookup->focusWidget(), lookup->DBGrid1);
    EXPECT_FALSE(key(*lookup, Qt::Key_Down)); // in the list the arrow is the list's own
    lookup.reset();

    auto counter = openWindow<TForm_vendaR>();
    int searches = 0;
    auto search = shell::provideOpener(TForm_vendaR::kSearchOpener, [&searches] { ++searches; });
    int lookups = 0;
    // Counts only dialogs that are the lookup, but closes each one, since an open modal would keep
    // the key handler from returning.
    responder->onEveryModal([&lookups](QDialog* d) {
        if (dynamic_cast<TForm_consultavendas*>(d))
            ++lookups;
        d->close();
    });
    // From the product code, F7 opens the search alone. From the other two controls it opens the
    // search and the lookup, so the counts go from 1 and 0 to 3 and 2.
    counter->E_CODPROD->setFocus();
    EXPECT_TRUE(key(*counter, Qt::Key_F7));
    EXPECT_EQ(searches, 1);
    EXPECT_EQ(lookups, 0);
    for (QWidget* w : {static_cast<QWidget*>(counter->Edit2), static_cast<QWidget*>(counter->DBGrid1)}) {
        w->setFocus();
        // What F7 does depends on the focused control, so the focus is confirmed before the key is
        // sent.
        EXPECT_EQ(counter->focusWidget(), w);
        EXPECT_TRUE(key(*counter, Qt::Key_F7));
    }
    EXPECT_EQ(searches, 3);
    EXPECT_EQ(lookups, 2);
}

// Change is the amount received less the 32.50 due, worked out again at each text change. Too
// little gives a negative figure, and an empty box counts as zero: 0 - 32.50 = -32,50.
TEST_F(SaleLookup, ChangeCalculator)
{
    auto form = openWindow<TForm_troco>();
    form->valor_dinheiro = 32.5;
    struct {
        const char* received;
        const char* change;
    } cases[] = {{"50,00", "17,50"}, {"32,5", "0,00"}, {"20", "-12,50"}, {"", "-32,50"}};
    for (const auto& k : cases) {
        form->C_RECEBIDO->setText(QString::fromLatin1(k.received));
        EXPECT_EQ(form->C_TROCO->text(), QString::fromLatin1(k.change)) << k.received;
    }
}

} // namespace
