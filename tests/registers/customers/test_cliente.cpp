// The customer register: save and codes, the credit-limit rule, the person
// type, delete refusals, find by code, defaults, the sheet and the panels.

#include "customer_fixture.h"

#include "platform/db/client_dataset.h"
#include "platform/db/sql_query.h"
#include "platform/report/data_source.h"
#include "platform/report/report.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/db_choice.h"
#include "platform/ui/db_edit.h"
#include "registers/customers/cliente_inativos_panel.h"
#include "registers/customers/cliente_lucro_panel.h"
#include "registers/customers/unt_cliente.h"
#include "shell/session.h"
#include "shell/system_settings.h"

#include <QLabel>
#include <QPushButton>

namespace {

using qn::test::CustomerTest;

// Compared whole after a save that must succeed. A refused or failed save leaves another text as
// the last message, so this is how the tests tell the outcomes apart.
const QString kSaved = QStringLiteral("Dados do Cliente gravados com Sucesso!");

// The tests share one pattern. They write rows directly, open the window, set values through
// field() on the data module's data set, call the form's handlers, then read the last message and
// the table. The form and field() work on the same current record of CDS_CLIENTE, so moving that
// data set changes what the next handler acts on.
class ClienteTest : public CustomerTest {
protected:
    // The base runs first because addOperator() and workAs() belong to it. The operator's code
    // stays in admin, so a test can call workAs() again with the same person and only another
    // level.
    void SetUp() override
    {
        CustomerTest::SetUp();
        admin = addOperator(QStringLiteral("ADMIN"), QStringLiteral("adm"), 1);
        workAs(admin, QStringLiteral("ADMIN"), 1);
    }
    // The data set is closed and opened again so that it reads rows the test inserted straight
    // into the table before this call. Rows added later need the same close and open, as the sheet
    // test does. The caller owns the window and has to keep it while using its widgets.
    std::unique_ptr<TForm_cliente> open()
    {
        auto form = openWindow<TForm_cliente>();
        dm->CDS_CLIENTE->close();
        dm->CDS_CLIENTE->open();
        return form;
    }
    // Looks the column up at each call, so the same expression reads another customer after
    // first(), next() or locate(). Writing through it needs a record in edit or insert state.
    db::Field& field(const char* name) { return *dm->CDS_CLIENTE->fieldByName(QString::fromLatin1(name)); }
    int admin = 0;
};

TEST_F(ClienteTest, NewCustomerTakesTheNextCodeAndIsActive)
{
    auto form = open();
    form->BTN_NOVOClick();
    // Both values are read before any save, so they have to be filled in when the new record is
    // started.
    EXPECT_EQ(field("DATACAD_CLI").value().toDate(), QDate::currentDate());
    EXPECT_EQ(field("ATIVO_CLI").asString(), QStringLiteral("S"));
    EXPECT_FALSE(form->BTN_NOVO->isEnabled());
    EXPECT_FALSE(form->BTN_LOCALIZAR->isEnabled());
    field("NOME_CLI").setAsString(QStringLiteral("ANA"));
    // No type: refused, still editing.
    form->BTN_SALVARClick();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Favor informe se o cliente é Pessoa Física ou Jurídica"));
    EXPECT_TRUE(form->BTN_SALVAR->isEnabled());
    // Counted in the table, because the refused record is still pending in the data set and would
    // be seen there.
    EXPECT_EQ(rowCount("CLIENTES"), 0);
    field("TIPO_CLI").setAsString(QStringLiteral("F"));
    form->BTN_SALVARClick();
    EXPECT_EQ(responder->lastMessage().text, kSaved);
    // The test never sets COD_CLI, so a code above zero shows that one was assigned on the way to
    // the table.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM CLIENTES WHERE COD_CLI > 0 AND ATIVO_CLI = 'S'")).toInt(), 1);
    EXPECT_TRUE(form->BTN_NOVO->isEnabled());
    EXPECT_TRUE(form->BTN_LOCALIZAR->isEnabled());
}

// Starts from 10 as the highest code. Typing 50 is above it, so the next automatic code is 51;
// typing 5 is below it and is simply stored. A code equal to the highest is covered by the failed
// save in the next test.
TEST_F(ClienteTest, TypedCodesMoveTheGeneratorOnlyAtOrAboveTheHighest)
{
    addCustomer(10, QStringLiteral("DEZ"));
    auto form = open();
    // Above the highest: the next automatic code follows it.
    form->BTN_NOVOClick();
    field("COD_CLI").setAsInteger(50);
    field("TIPO_CLI").setAsString(QStringLiteral("J"));
    form->BTN_SALVARClick();
    EXPECT_EQ(responder->lastMessage().text, kSaved);
    form->BTN_NOVOClick();
    field("TIPO_CLI").setAsString(QStringLiteral("F"));
    form->BTN_SALVARClick();
    // The maximum is enough as a check: had the generator stayed behind, the automatic code would
    // be lower and the maximum would still be 50.
    EXPECT_EQ(scalar(QStringLiteral("SELECT MAX(COD_CLI) FROM CLIENTES")).toInt(), 51);
    // Below the highest: kept as typed.
    form->BTN_NOVOClick();
    field("COD_CLI").setAsInteger(5);
    field("TIPO_CLI").setAsString(QStringLiteral("F"));
    form->BTN_SALVARClick();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM CLIENTES WHERE COD_CLI = 5")).toInt(), 1);
}

// Follows one record from a failed save to a good one. The failure must not lose the typed data,
// so the same record is corrected and saved instead of being entered again.
TEST_F(ClienteTest, AFailedSaveStaysEditableAndCancelDropsIt)
{
    addCustomer(10, QStringLiteral("DEZ"));
    auto form = open();
    form->BTN_NOVOClick();
    field("COD_CLI").setAsInteger(10); // the highest: the save fails as a duplicate
    field("TIPO_CLI").setAsString(QStringLiteral("F"));
    field("NOME_CLI").setAsString(QStringLiteral("OUTRO"));
    form->BTN_SALVARClick();
    // Only the start of the message is fixed here; whatever follows it may vary.
    EXPECT_TRUE(responder->lastMessage().text.startsWith(QStringLiteral("Falha na gravação dos dados do Cliente!")));
    EXPECT_TRUE(form->BTN_SALVAR->isEnabled());
    EXPECT_TRUE(form->BTN_CANCELAR->isEnabled());
    // The close is refused while the change is pending.
    form->close();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(responder->lastMessage().text,
              QStringLiteral("Esse cadastrado está sendo EDITADO, favor Salve ou Cancele a Edição antes de fechar!"));
    // Corrected and saved again.
    dm->CDS_CLIENTE->last();
    // The failed record is taken as the last one and put back into edit state before its code
    // changes. 11 is free, since the table holds only 10.
    dm->CDS_CLIENTE->edit();
    field("COD_CLI").setAsInteger(11);
    form->BTN_SALVARClick();
    EXPECT_EQ(responder->lastMessage().text, kSaved);
    EXPECT_EQ(rowCount("CLIENTES"), 2);
    // A new one cancelled leaves nothing and the window closes.
    form->BTN_NOVOClick();
    // Cancelling must come before the second close(), which a pending record would make the window
    // refuse as it did above.
    form->BTN_CANCELARClick();
    EXPECT_EQ(rowCount("CLIENTES"), 2);
    form->close();
    EXPECT_FALSE(form->isVisible());
}

// The limit starts at 1000 with 600 available, so 400 is in use. A limit of 1500 gives 1500 - 400
// = 1100 and one of 800 gives 400. A limit of 500 is below the 600 that was available, and there
// the available credit becomes the limit itself, 500. An untouched limit leaves 600.
TEST_F(ClienteTest, CreditLimitMovesTheAvailableCredit)
{
    struct Case {
        // nullptr means the field is entered and left without typing, which must not move the
        // credit.
        const char* typed;
        double available;
    };
    const Case cases[] = {{"1500", 1100}, {"800", 400}, {"500", 500}, {nullptr, 600}};
    addCustomer(1, QStringLiteral("ANA"), {{"LIMITECRED_CLI", 1000.0}, {"SALDO_CRED", 600.0}});
    auto form = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed ? c.typed : "untouched");
        dm->CDS_CLIENTE->first();
        form->DB_LIMITE->setFocus();
        // Enter, typing and exit are run in the order a user causes them, since the exit has to
        // tell a changed limit from an untouched one.
        form->DB_LIMITEEnter();
        if (c.typed) {
            // Selects the old value so that the typed digits replace it instead of being added to
            // it.
            form->DB_LIMITE->selectAll();
            qn::test::typeText(form->DB_LIMITE, QString::fromLatin1(c.typed));
        }
        form->DB_LIMITEExit();
        EXPECT_DOUBLE_EQ(field("SALDO_CRED").asFloat(), c.available);
        // Drops the change, so that each case starts again from 1000 and 600. Without it the case
        // of 800 would start from the 1500 and 1100 of the case before.
        form->BTN_CANCELARClick();
    }
    // Available above the limit: told, and the value stays.
    dm->CDS_CLIENTE->edit();
    field("SALDO_CRED").setAsFloat(1200);
    form->DB_SALDOExit();
    EXPECT_EQ(responder->lastMessage().text,
              QStringLiteral("O valor do Crédito disponível não pode ser superior ao LIMITE DE CRÉDITO"));
    EXPECT_DOUBLE_EQ(field("SALDO_CRED").asFloat(), 1200);
}

// The layout follows the current record: moving in the data set is enough to switch it, with no
// button pressed. The father's name belongs to a person and the director to a company.
TEST_F(ClienteTest, PersonTypeSwitchesTheFields)
{
    addCustomer(1, QStringLiteral("ANA"), {{"TIPO_CLI", QStringLiteral("F")}});
    addCustomer(2, QStringLiteral("LOJA"), {{"TIPO_CLI", QStringLiteral("J")}, {"PAI_CLI", QStringLiteral("JOSE")}});
    auto form = open();
    EXPECT_TRUE(form->DB_NOMEPAI->isEnabled());
    EXPECT_FALSE(form->DB_DIRETOR->isEnabled());
    dm->CDS_CLIENTE->next();
    EXPECT_FALSE(form->DB_NOMEPAI->isEnabled());
    EXPECT_TRUE(form->DB_DIRETOR->isEnabled());
    // JOSE is stored on a company, where the father's field is disabled, and must still be there
    // after the switch.
    EXPECT_EQ(field("PAI_CLI").asString(), QStringLiteral("JOSE")); // values are never cleared
    // A new record shows the company layout until "F" is chosen.
    form->BTN_NOVOClick();
    EXPECT_FALSE(form->DB_ESTADOCIVIL->isEnabled());
    form->DB_TIPO->setCurrentIndex(form->DB_TIPO->findText(QStringLiteral("F")));
    // A Qt combo box sends activated() only when the user picks an item, not on setCurrentIndex(),
    // so the signal is sent by hand.
    emit form->DB_TIPO->activated(form->DB_TIPO->currentIndex());
    EXPECT_TRUE(form->DB_ESTADOCIVIL->isEnabled());
    EXPECT_FALSE(form->DB_GERENTE->isEnabled());
}

// Goes through the refusals one at a time with the same window: level first, then the
// confirmation, then unpaid instalments. Last comes a customer who can be deleted.
TEST_F(ClienteTest, DeleteIsRefusedByLevelAndByUnpaidInstalments)
{
    setActivityLog(true);
    workAs(admin, QStringLiteral("ADMIN"), 1);
    addCustomer(1, QStringLiteral("ANA"));
    addCustomer(2, QStringLiteral("BIA"));
    addInstalment(1, 1, 100, QDate(2026, 1, 10)); // unpaid
    // Only 50 of the 100 was received, yet this customer must be deletable below: with a payment
    // date set, the remainder does not hold the deletion back.
    addInstalment(2, 2, 100, QDate(2026, 1, 10), QDate(2026, 1, 9), 50); // something received
    auto form = open();

    // Level 3 is refused here and level 1 is let through below. No answer is queued for this
    // click, as the refusal is expected before the question.
    workAs(admin, QStringLiteral("ADMIN"), 3);
    form->BTN_EXCLUIRClick();
    EXPECT_EQ(responder->lastMessage().text,
              QStringLiteral("Seu nível de acesso ao sistema não permite executar essa operação!"));
    workAs(admin, QStringLiteral("ADMIN"), 1);

    responder->answers({ui::Answer::No});
    form->BTN_EXCLUIRClick();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Tentativa cancelada!"));

    // The answer Yes gets past the question, but customer 1 is current and has one unpaid
    // instalment, so both rows stay.
    responder->answers({ui::Answer::Yes});
    form->BTN_EXCLUIRClick();
    EXPECT_TRUE(
        responder->lastMessage().text.startsWith(QStringLiteral(" Esse cliente possue 1 Duplicatas não paga(s).")));
    EXPECT_EQ(rowCount("CLIENTES"), 2);

    // The deletion acts on the current record, so the data set has to be moved to customer 2
    // first.
    dm->CDS_CLIENTE->locate(QStringLiteral("COD_CLI"), 2);
    responder->answers({ui::Answer::Yes});
    form->BTN_EXCLUIRClick();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Cliente Excluso com Sucesso!"));
    EXPECT_EQ(rowCount("CLIENTES"), 1);
    // The entry names the code and the name of a row that is already gone from the table.
    EXPECT_TRUE(activityLog(admin).contains(QStringLiteral("EXCLUIRAM O CLIENTE : 2  BIA")));
}

TEST_F(ClienteTest, FindByCodeAndDefaults)
{
    addCustomer(1, QStringLiteral("ANA"));
    addCustomer(7, QStringLiteral("SETE"));
    // The defaults are columns of EMPRESA, written before the window is opened.
    db::SqlQuery(dm->CONEX,
                 QStringLiteral("UPDATE EMPRESA SET BAIRRO_PADRAO_EMP = 'CENTRO', CIDADE_PADRAO_EMP = "
                                "'CAMPINAS', UF_PADRAO_EMP = 'SP', CEP_PADRAO_EMP = '13.000-000'"))
        .execute();
    auto form = open();
    responder->inputs({QStringLiteral("7")});
    form->PesquisaPorCodigo();
    EXPECT_EQ(field("COD_CLI").asInteger(), 7);
    responder->inputs({QStringLiteral("99")});
    form->PesquisaPorCodigo();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Código inexistente"));
    // A code that is not found leaves the data set where it was, on customer 7.
    EXPECT_EQ(field("COD_CLI").asInteger(), 7);

    // F8 while browsing: told to edit first.
    form->UsarPadrao();
    EXPECT_EQ(
        responder->lastMessage().text,
        QStringLiteral("Esse cadastro precisa está em Edição ( Alterando ou Incluíindo ), para usar esse recurso"));
    // The defaults are written into the record, so they need one in insert or edit state; New
    // provides it.
    form->BTN_NOVOClick();
    // Set before UsarPadrao() is called, so the default CENTRO has a value to respect, while city
    // and state are still empty.
    field("BAIRRO_CLI").setAsString(QStringLiteral("VILA"));
    form->UsarPadrao();
    EXPECT_EQ(field("BAIRRO_CLI").asString(), QStringLiteral("VILA")); // kept when typed
    EXPECT_EQ(field("CIDADE_CLI").asString(), QStringLiteral("CAMPINAS"));
    EXPECT_EQ(field("ESTADO_CLI").asString(), QStringLiteral("SP"));
    // Temporary defaults through F9.
    form->MostrarPadrao();
    form->ED_CIDADE_PADRAO->setText(QStringLiteral("SOROCABA"));
    form->BTN_CONFIRMAR_PADRAOClick();
    // The city already holds CAMPINAS from the first call and must now be replaced by SOROCABA,
    // unlike the typed district above.
    form->UsarPadrao();
    EXPECT_EQ(field("CIDADE_CLI").asString(), QStringLiteral("SOROCABA"));
    form->BTN_CANCELARClick();
}

// Covers two exit handlers that change the record or the field: the city text is split into city
// and state, and the tax number is checked and given a mask.
TEST_F(ClienteTest, CityAndTaxNumberFields)
{
    insertRow("CIDADES",
              {{"AUTCOD", 1},
               {"CIDADE", QStringLiteral("CAMPINAS")},
               {"UF", QStringLiteral("SP")},
               {"USO", QStringLiteral("CLIENTES")}});
    insertRow("CIDADES",
              {{"AUTCOD", 2},
               {"CIDADE", QStringLiteral("RECIFE")},
               {"UF", QStringLiteral("PE")},
               {"USO", QStringLiteral("FORNECEDORES")}});
    auto form = open();
    form->carregarCidades();
    // Stops the test when the count is wrong, since the next line reads item 0. RECIFE is left out
    // because its USO names only suppliers.
    ASSERT_EQ(form->DB_CIDADE->count(), 1);
    EXPECT_EQ(form->DB_CIDADE->itemText(0), QStringLiteral("CAMPINAS-SP"));
    form->BTN_NOVOClick();
    form->DB_CIDADE->setCurrentText(QStringLiteral("CAMPINAS-SP"));
    // The exit handler is what divides the chosen text, so CAMPINAS-SP ends up as CAMPINAS in one
    // column and SP in the other.
    form->DB_CIDADEExit();
    EXPECT_EQ(field("CIDADE_CLI").asString(), QStringLiteral("CAMPINAS"));
    EXPECT_EQ(field("ESTADO_CLI").asString(), QStringLiteral("SP"));

    // The mask is compared only when no message is expected, so the empty mask of a refused number
    // is not a promise about the field.
    struct Case {
        const char* typed;
        const char* message; // "" none
        const char* mask;
    };
    // A wrong number of 11 characters is told as a CPF, and one of 13 as a CNPJ. A valid one of 14
    // with letters gets a mask that takes letters everywhere but in the two check digits.
    const Case cases[] = {
        {"12345678909", "", "999.999.999-99;0;"},        {"12345678900", "CPF inválido", ""},
        {"1122233300018", "CNPJ inválido", ""},          {"11222333000181", "", "99.999.999/9999-99;0;"},
        {"12ABC34501DE35", "", "AA.AAA.AAA/AAAA-99;0;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // A message left from a refused number would make the next valid one fail, as that case
        // expects none at all.
        responder->clearMessages();
        form->DB_CPFCNPJEnter();
        form->DB_CPFCNPJ->setText(QString::fromLatin1(c.typed));
        form->DB_CPFCNPJExit();
        if (*c.message) {
            EXPECT_EQ(responder->lastMessage().text, QString::fromUtf8(c.message));
        } else {
            EXPECT_TRUE(responder->messages().empty());
            EXPECT_EQ(form->DB_CPFCNPJ->editMask(), QString::fromLatin1(c.mask));
        }
    }
    form->BTN_CANCELARClick();
}

// The sheet must hold one customer although the register has two, and printing must leave the
// register's own data set as it was.
TEST_F(ClienteTest, SheetPrintsTheShownCustomerOnly)
{
    auto form = open();
    form->BTN_IMPRIMIRClick();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Não há cliente com dados gravados!"));
    EXPECT_TRUE(printed.isEmpty());
    addCustomer(1, QStringLiteral("ANA"));
    addCustomer(2, QStringLiteral("BIA"), {{"TIPO_CLI", QStringLiteral("J")}});
    // The rows were inserted behind the open data set, which shows them only after it is read
    // again.
    dm->CDS_CLIENTE->close();
    dm->CDS_CLIENTE->open();
    dm->CDS_CLIENTE->last();
    form->BTN_IMPRIMIRClick();
    // Stops here if nothing was printed, because lastReport is used right after. Comparing the
    // whole list also shows that the earlier click on the empty register printed nothing.
    ASSERT_EQ(printed, QStringList{QStringLiteral("QRP_FICHACLI")});
    report::DataSource* rows = lastReport->dataSource();
    rows->first();
    EXPECT_EQ(rows->value(QStringLiteral("NOME_CLI")).toString(), QStringLiteral("BIA"));
    EXPECT_EQ(rows->value(QStringLiteral("TIPO_TEXTO")).toString(), QStringLiteral("JURÍDICA"));
    rows->next();
    // One step past BIA must reach the end, which proves that ANA is not in the report.
    EXPECT_TRUE(rows->eof());
    EXPECT_EQ(field("COD_CLI").asInteger(), 2);
    // Still two records with customer 2 current: printing leaves neither a filter nor a moved
    // position behind.
    EXPECT_EQ(dm->CDS_CLIENTE->recordCount(), 2);
}

// The panel has its own data set and delete handler, but the level and the unpaid instalment must
// refuse there just as in the register. ANA is held back by her instalment, BIA can go, and CIA is
// active and not listed.
TEST_F(ClienteTest, InactivePanelDeletesWithTheRegistersRefusals)
{
    addCustomer(1, QStringLiteral("ANA"), {{"ATIVO_CLI", QStringLiteral("N")}});
    addCustomer(2, QStringLiteral("BIA"), {{"ATIVO_CLI", QStringLiteral("N")}});
    addCustomer(3, QStringLiteral("CIA"));
    addInstalment(1, 1, 80, QDate(2026, 3, 1));
    auto form = open();
    form->mostrarPainelInativos();
    TPanel_inativos& panel = *form->Panel_INATIVOS;
    EXPECT_TRUE(panel.isVisible());
    panel.BTN_CONSULTARClick();
    EXPECT_EQ(panel.LBL_TOTAL_INATIVO->text(), QStringLiteral("2"));

    workAs(admin, QStringLiteral("ADMIN"), 3);
    panel.ExcluirClienteInativoClick();
    EXPECT_EQ(responder->lastMessage().text,
              QStringLiteral("Seu nível de acesso ao sistema não permite executar essa operação!"));
    // Level 2 is enough here, while 3 was refused just above.
    workAs(admin, QStringLiteral("ADMIN"), 2);
    // The panel deletes the current row of its own data set, so it is this one that is moved, not
    // the register's.
    panel.CDS_INATIVOS->locate(QStringLiteral("COD_CLI"), 1);
    responder->answers({ui::Answer::Yes});
    panel.ExcluirClienteInativoClick();
    EXPECT_TRUE(responder->lastMessage().text.startsWith(QStringLiteral(" Esse cliente possue 1")));
    panel.CDS_INATIVOS->locate(QStringLiteral("COD_CLI"), 2);
    responder->answers({ui::Answer::Yes});
    panel.ExcluirClienteInativoClick();
    EXPECT_EQ(rowCount("CLIENTES"), 2);
    // The total drops from 2 to 1 without another click on the query button, so the deletion has
    // to bring it up to date.
    EXPECT_EQ(panel.LBL_TOTAL_INATIVO->text(), QStringLiteral("1"));

    panel.BTN_IMPRIMIRClick();
    ASSERT_EQ(printed, QStringList{QStringLiteral("QRP_REL_INATIVO")});
    // Closing the register must also take its panel off the screen.
    form->close();
    EXPECT_FALSE(panel.isVisible());
}

// Sales are priced after the sale's discount and the profit is that price less the product's cost,
// times the quantity. The expected totals depend on which cost column is used, on a missing
// discount and on which date sets the period.
TEST_F(ClienteTest, ProfitPanelTotalsTheSoldItems)
{
    // The two costs differ on purpose of the sum: 9.00 - 2.00 = 7.00 per pen uses CUSTF_PROD,
    // where CUST_PROD would give 7.50.
    insertRow("PRODUTOS",
              {{"COD_PROD", 1}, {"NOME_PROD", QStringLiteral("CANETA")}, {"CUSTF_PROD", 2.0}, {"CUST_PROD", 1.5}});
    // The 10 works as a percentage: 10.00 becomes 9.00, and three items give 27.00.
    insertRow("VENDAS", {{"AUTOCOD_VEN", 1}, {"DATA_VEN", QDate(2026, 5, 10)}, {"IND_DESC_VEN", 10.0}});
    // A null index has to count as no discount, so the 5.00 item enters at its full price.
    insertRow("VENDAS", {{"AUTOCOD_VEN", 2}, {"DATA_VEN", QDate(2026, 5, 11)}}); // no discount index
    insertRow("VENDAS_DET",
              {{"AUTOCOD_VD", 1},
               {"COD_VD", 1},
               {"CODPROD_VD", 1},
               {"QT_VD", 3.0},
               {"VLR_VD", 10.0},
               {"DATA_VD", QDate(2026, 5, 10)}});
    insertRow("VENDAS_DET",
              {{"AUTOCOD_VD", 2},
               {"COD_VD", 2},
               {"CODPROD_VD", 1},
               {"QT_VD", 1.0},
               {"VLR_VD", 5.0},
               {"DATA_VD", QDate(2026, 5, 11)}});
    // This item belongs to sale 2, dated in May, but has a June date of its own. It must stay out,
    // so the period goes by DATA_VD; counted in, it would raise sales to 37.00.
    insertRow("VENDAS_DET",
              {{"AUTOCOD_VD", 3},
               {"COD_VD", 2},
               {"CODPROD_VD", 1},
               {"QT_VD", 1.0},
               {"VLR_VD", 5.0},
               {"DATA_VD", QDate(2026, 6, 1)}}); // outside the period
    auto form = open();
    form->mostrarPainelLucro();
    TPanel_lucro& panel = *form->Panel_lucro;
    // Without dates the query is refused with a message, so both have to be set before the second
    // click.
    panel.BTN_CONSULTARClick();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Informe o Período!"));
    panel.DT_INICIO->setDate(QDate(2026, 5, 1));
    panel.DT_FIM->setDate(QDate(2026, 5, 31));
    panel.BTN_CONSULTARClick();
    // 3 x 9,00 + 1 x 5,00 sold; profit 3 x 7,00 + 1 x 3,00.
    EXPECT_EQ(panel.LBL_TOTALVENDAS->text(), QStringLiteral("R$ 32,00"));
    EXPECT_EQ(panel.LBL_TOTAL->text(), QStringLiteral("R$ 24,00"));
    panel.BTN_IMPRIMIRClick();
    ASSERT_EQ(printed, QStringList{QStringLiteral("QRP_INFO_LUCRA")});
}

} // namespace
