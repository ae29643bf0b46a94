// The customer-list panel: each comparison, the credit limit, "Listar Todos",
// and the three layouts.

#include "customer_fixture.h"

#include "platform/db/client_dataset.h"
#include "platform/report/report.h"
#include "platform/ui/currency_edit.h"
#include "registers/customers/panel_listacli.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

namespace {

using customers::ListField;

// Three customers differ in city, credit limit and type so that each comparison picks a different
// set. One city is in mixed case and one address holds a quote, which puts case handling and
// quoting to the test.
class ListaClientesTest : public qn::test::CustomerTest {
protected:
    void SetUp() override
    {
        CustomerTest::SetUp();
        // The chosen field is reached through the class, not through a panel, so it outlives each
        // panel. Without this reset, a choice made in one test would carry over into the next.
        TPanel_LISTACLI::campoEscolhido() = ListField::None;
        addCustomer(1, QStringLiteral("ANA"),
                    {{"CIDADE_CLI", QStringLiteral("SAO PAULO")},
                     {"LIMITECRED_CLI", 1000.0},
                     {"END_CLI", QStringLiteral("RUA D'AJUDA")}});
        addCustomer(2, QStringLiteral("BIA"),
                    {{"CIDADE_CLI", QStringLiteral("Sao Carlos")}, {"LIMITECRED_CLI", 500.0}});
        addCustomer(
            3, QStringLiteral("CIA"),
            {{"CIDADE_CLI", QStringLiteral("OSASCO")}, {"LIMITECRED_CLI", 2000.0}, {"TIPO_CLI", QStringLiteral("J")}});
        panel = std::make_unique<TPanel_LISTACLI>();
    }
    // The enum value is used as the list index, so both must keep the same order. Setting the
    // index from code does not emit the signal of a user's choice, hence the direct call of the
    // handler.
    void choose(ListField field)
    {
        panel->ComboBox2->setCurrentIndex(int(field));
        panel->ComboBox2Select();
    }
    // Keeps the order of the rows, so the comparisons below check sorting as well as selection. It
    // leaves the cursor past the last row.
    QList<int> codes()
    {
        QList<int> result;
        db::ClientDataSet& rows = *panel->CDS_CLIENTE;
        for (rows.first(); !rows.eof(); rows.next())
            result << rows.fieldByName(QStringLiteral("COD_CLI"))->asInteger();
        return result;
    }
    std::unique_ptr<TPanel_LISTACLI> panel;
};

TEST_F(ListaClientesTest, EachComparisonSelectsItsCustomers)
{
    struct Case {
        ListField field;
        // A pointer to member lets the table name a radio button; the button itself is looked up
        // in the fixture's panel when the case runs.
        QRadioButton* TPanel_LISTACLI::*match;
        const char* text;
        QList<int> codes;
    };
    // Case is ignored both ways: "sao paulo" finds SAO PAULO, and SAO as a beginning also finds
    // "Sao Carlos". The fragment "as" occurs only in OSASCO.
    const Case cases[] = {
        {ListField::Cidade, &TPanel_LISTACLI::RB_IGUAL, "sao paulo", {1}},
        {ListField::Cidade, &TPanel_LISTACLI::RB_INICIE, "SAO", {1, 2}},
        {ListField::Cidade, &TPanel_LISTACLI::RB_CONTENHA, "as", {3}},
        {ListField::Endereco, &TPanel_LISTACLI::RB_CONTENHA, "D'AJ", {1}},
        {ListField::TipoComercial, &TPanel_LISTACLI::RB_IGUAL, "j", {3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        choose(c.field);
        (panel.get()->*c.match)->setChecked(true);
        panel->ed_pesq->setText(QString::fromUtf8(c.text));
        // Runs what leaving the search box would run, before the search reads the text.
        panel->ed_pesqExit();
        ASSERT_TRUE(panel->Pesquisar());
        EXPECT_EQ(codes(), c.codes);
    }
}

TEST_F(ListaClientesTest, CreditLimitAndEveryone)
{
    choose(ListField::LimiteCredito);
    // The limit is compared by operator and amount, so the text comparison is switched off and
    // unticked.
    EXPECT_FALSE(panel->RB_IGUAL->isEnabled());
    EXPECT_FALSE(panel->RB_IGUAL->isChecked());
    panel->CMB_LIMIT_OPER->setCurrentText(QStringLiteral(">="));
    panel->CurrencyEdit1->setValue(1000);
    ASSERT_TRUE(panel->Pesquisar());
    // The bound itself counts: limits 1000 and 2000 pass, 500 does not.
    EXPECT_EQ(codes(), (QList<int>{1, 3}));
    choose(ListField::Todos);
    panel->ed_pesq->setText(QStringLiteral("NADA"));
    ASSERT_TRUE(panel->Pesquisar());
    EXPECT_EQ(codes(), (QList<int>{1, 2, 3}));
    // The column chosen before "Listar Todos" stays chosen.
    EXPECT_EQ(TPanel_LISTACLI::campoEscolhido(), ListField::LimiteCredito);
    // Returning to a text field must enable the comparison again and tick it, or the search would
    // start with none marked.
    choose(ListField::Bairro);
    EXPECT_TRUE(panel->RB_IGUAL->isEnabled());
    EXPECT_TRUE(panel->RB_IGUAL->isChecked());
}

TEST_F(ListaClientesTest, NothingChosenAsksForTheFieldAndLayoutsPrint)
{
    // SetUp left no field chosen, so the request stops at the message and no report is made.
    panel->Imprimir(1);
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Escolha em PESQUISAR POR o campo a pesquisar!"));
    EXPECT_TRUE(printed.isEmpty());
    choose(ListField::Todos);
    for (int layout = 1; layout <= 3; ++layout)
        panel->Imprimir(layout);
    EXPECT_EQ(printed,
              (QStringList{QStringLiteral("QRP_LISTACLIENTE1"), QStringLiteral("QRP_LISTACLIENTE2"),
                           QStringLiteral("QRP_LISTACLIENTE3")}));
}

} // namespace
