// Grade rows and kit components through the product register's tab commands,
// the grade-entry panel and the composition editor; duplicate and fiscal copy.

#include "product_fixture.h"

#include "data/config_keys.h"
#include "platform/db/client_dataset.h"
#include "platform/ui/key_preview.h"
#include "registers/products/unt_consprod.h"
#include "registers/products/unt_duplica_prod.h"
#include "registers/products/unt_fiscal_prod.h"
#include "registers/products/unt_painel_composi.h"
#include "registers/products/unt_painel_grade.h"
#include "registers/products/unt_produtos.h"
#include "shell/help_door.h"
#include "shell/session.h"
#include "shell/system_settings.h"
#include "support/project_database.h"

#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

using qn::test::RegisterFixture;

// Runs the product register's commands against a real database and answers the dialogs they open.
// A test stores products, opens the register on one with openOn, registers with onModal what is to
// happen inside the next dialog, and only then calls the command, which returns once the dialog is
// done. Answers to questions are queued in the same way, before the step that asks. Results are
// read back by SQL, so they show what was stored and not just what the window displays. The fiscal
// tests add a second database on top of this.
class ProductKits : public RegisterFixture {
protected:
    void SetUp() override
    {
        RegisterFixture::SetUp();
        admin = addOperator(QStringLiteral("ADMIN"), QStringLiteral("adm"), 1, 100);
        setActivityLog(true);
        workAs(admin, QStringLiteral("ADMIN"), 1);
        // Gives the operator the right to enter stock quantities, without which grade rows cannot
        // be included. The grade test sets it to 0 to see the refusal.
        shell::session().alt_sld_estoq = 1;
        supplier = addSupplier(QStringLiteral("FABRICA UM"));
    }
    void TearDown() override
    {
        // An open edit is cancelled first, so that the register does not go down with a pending
        // record. form is null in tests that never call openOn. The window goes before the base
        // class takes down the database under it.
        if (form && form->isEditing())
            form->BTN_CANCELARClick();
        form.reset();
        RegisterFixture::TearDown();
    }

    // finalCost fills both cost columns and termPrice all three price columns. Barcode, photo,
    // reference, purchase date and the stock of 8 are fixed values that the duplicate test
    // compares against. With code 0 the database assigns the key; the fiscal tests pass one
    // because they check which code the copy gets.
    int addProduct(const QString& name, double finalCost, double termPrice, const QString& unit = QStringLiteral("UN"),
                   int code = 0)
    {
        db::SqlQuery q(
            dm->CONEX,
            QStringLiteral(
                "INSERT INTO PRODUTOS (COD_PROD, NOME_PROD, CODFOR_PROD, UND_PROD, CUST_PROD, CUSTF_PROD, "
                "PV_PRAZO_PROD,"
                " PV_VISTA_PROD, PV_PRAZOAT_PROD, CODBARRA_PROD, FOTO_PROD, REF_PROD, DATA_ULT_COMPRA_PROD, ESTOQ_PROD)"
                " VALUES (:C, :N, :F, :U, :K, :K, :P, :P, :P, '7891000100103', 'imagem/1.JPG', 'REF-9', '2026-03-04', "
                "8)"
                " RETURNING COD_PROD"));
        // Both branches have to set the parameter: the null is what makes the database choose the
        // code that RETURNING then reports.
        code > 0 ? q.setInt(QStringLiteral("C"), code) : q.setNull(QStringLiteral("C"));
        q.setString(QStringLiteral("N"), name);
        q.setInt(QStringLiteral("F"), supplier);
        q.setString(QStringLiteral("U"), unit);
        q.setDouble(QStringLiteral("K"), finalCost);
        q.setDouble(QStringLiteral("P"), termPrice);
        q.execute();
        return q.field(QStringLiteral("COD_PROD")).asInt();
    }
    // A kit stored as made of these components, one of each.
    void storeKit(int kit, std::initializer_list<int> components)
    {
        // Writes flag and rows directly, past the rules of the composition editor. Tests call it
        // before openOn, so the register loads a product that is already a kit.
        execute(QStringLiteral("UPDATE PRODUTOS SET USA_COMPOSI_PROD='S' WHERE COD_PROD=%1").arg(kit));
        for (int c : components)
            execute(QStringLiteral("INSERT INTO COMPOSI (CODPROD_COMP, COD_PROD_INC, QT_COMP, PC_VENDACOMP) VALUES "
                                   "(%1, %2, 1, 1)")
                        .arg(kit)
                        .arg(c));
    }
    // The register, open on that product.
    void openOn(int code)
    {
        TForm_produtos::abrirProdutos();
        form = openWindow<TForm_produtos>();
        // The register's commands work on the current record of this dataset, so locating the code
        // is what chooses the product. A test can move to another product later in the same way.
        ASSERT_TRUE(dm->CDS_PRODUTOS->locate(QStringLiteral("COD_PROD"), code));
    }
    // Setting text moves no focus, so the exit handler of the code field is called by hand. A
    // refused component shows up as a message and adds no row; the caller checks for that.
    void addComponent(TPanel_composi& panel, int code, const QString& quantity)
    {
        panel.ED_CODPROD->setText(QString::number(code));
        panel.ED_CODPRODExit();
        panel.ED_QUANT->setText(quantity);
        panel.BTN_INCLUIRClick();
    }
    // Makes the database refuse one change of the kit flag.
    void refuseFlag(const QString& condition)
    {
        // condition is SQL over OLD and NEW, checked on each update of PRODUTOS from here on. It
        // has to come after the products and kits are stored, or it could refuse the preparation
        // itself.
        execute(QStringLiteral("CREATE EXCEPTION E_FLAG_REFUSED 'flag refused'"));
        execute(QStringLiteral("CREATE TRIGGER T_FLAG_REFUSED FOR PRODUTOS BEFORE UPDATE AS BEGIN IF (%1) THEN "
                               "EXCEPTION E_FLAG_REFUSED; END")
                    .arg(condition));
    }
    int components(int kit)
    {
        return number(QStringLiteral("SELECT COUNT(*) FROM COMPOSI WHERE CODPROD_COMP=%1").arg(kit));
    }
    // Null and empty text both read as empty, so a product that never was a kit and one that
    // stopped being a kit compare alike.
    QString flag(int kit)
    {
        return scalar(QStringLiteral("SELECT COALESCE(USA_COMPOSI_PROD, '') FROM PRODUTOS WHERE COD_PROD=%1").arg(kit));
    }

    int admin = 0;
    int supplier = 0;
    std::unique_ptr<TForm_produtos> form;
};

// --- grade ---------------------------------------------------------------------------

TEST_F(ProductKits, GradePanelCountsRowsAndTheRegisterFollows)
{
    const int shirt = addProduct(QStringLiteral("CAMISETA"), 10, 20);
    openOn(shirt);
    // The function only runs when incluirGrade below opens the dialog, so the locals it refers to
    // are still alive. The cast returns null if some other dialog comes up, and the assertion then
    // stops the steps.
    responder->onModal([&](QDialog* dialog) {
        auto* panel = qobject_cast<TPanel_IncluirGrade*>(dialog);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->caption(), QStringLiteral("QUIRANOVA - GRADE"));
        // The quantities are text with a decimal comma: 3 + 4 + 1,5 gives the 8.5 summed after the
        // dialog.
        const std::pair<const char*, const char*> rows[] = {{"P", "3"}, {"M", "4"}, {"G", "1,5"}};
        int expected = 0;
        for (const auto& [text, quantity] : rows) {
            panel->E_DESCRICAOGRADE->setText(QString::fromLatin1(text));
            panel->E_QUANTGRADE->setText(QString::fromLatin1(quantity));
            panel->Button2Click();
            // The notice counts rows, not units, so it goes 1, 2, 3 whatever the quantities are.
            EXPECT_EQ(panel->LBL_AVISO_GRADE->text(),
                      QStringLiteral("A grade já contém %1 Itens. Para  vê-los click "
                                     "em Concluir")
                          .arg(++expected));
        }
        // Only the description is typed. The refusal shows that the panel emptied the quantity
        // after the previous row; a leftover 1,5 would have added a fourth row.
        panel->E_DESCRICAOGRADE->setText(QStringLiteral("GG"));
        panel->Button2Click();
        EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Informe a quantidade!"));
        panel->Button3Click();
    });
    form->incluirGrade();
    EXPECT_EQ(number(QStringLiteral("SELECT SUM(QT_GD) FROM GRADE WHERE CODPROD_GD=%1").arg(shirt)), 8.5);
    EXPECT_EQ(dm->SQL_GRADE()->rowCount(), 3) << "the register shows the new rows";
    // The product was stored with a stock of 8 while its grade now sums to 8.5, so the register is
    // left in edit for the stock to be brought into line.
    EXPECT_TRUE(form->isEditing()) << "the save reconciles the stock";

    // Change and delete work without the stock right; including does not.
    form->BTN_CANCELARClick();
    shell::session().alt_sld_estoq = 0;
    form->incluirGrade();
    EXPECT_EQ(responder->lastMessage().text,
              QStringLiteral("O Acesso a Informar a Quantidade não está sendo permitido em seu Cadastro de operador!"));
    // Puts the cursor on the row to change. It goes from 3 to 6, which takes the sum from 8.5 to
    // 11.5. The same panel class serves here, told apart by its button text.
    dm->SQL_GRADE()->first();
    responder->onModal([&](QDialog* dialog) {
        auto* panel = qobject_cast<TPanel_IncluirGrade*>(dialog);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->Button2->text(), QStringLiteral("&Alterar"));
        panel->E_QUANTGRADE->setText(QStringLiteral("6"));
        panel->Button2Click();
    });
    form->alterarGrade();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Grade ALTERADA com sucesso!"));
    EXPECT_EQ(number(QStringLiteral("SELECT SUM(QT_GD) FROM GRADE WHERE CODPROD_GD=%1").arg(shirt)), 11.5);
    form->BTN_CANCELARClick();
    responder->answers({ui::Answer::Yes});
    form->excluirTodaGrade();
    EXPECT_EQ(rowCount("GRADE"), 0);
    // The entry names the product by code and name. It can be found only because SetUp turned the
    // activity log on and works as this operator.
    EXPECT_TRUE(activityLog(admin).contains(QStringLiteral("EXCLUIU TODOS OS PRODUTOS COMPUNHA A GRADE DO O PRODUTO : ")
                                            + QString::number(shirt) + QStringLiteral("  CAMISETA")));
}

TEST_F(ProductKits, GradeRefusals)
{
    // The unit KG is what blocks the grade. The other two refusals come from having no grade rows
    // and from a new product that is not yet stored.
    const int rice = addProduct(QStringLiteral("ARROZ A GRANEL"), 4, 6, QStringLiteral("KG"));
    openOn(rice);
    form->incluirGrade();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("PRODUTOS VENDIDOS À KILO NÃO PERMITE CRIAR GRADE!"));
    form->alterarGrade();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Não há produtos na Grade!"));
    form->BTN_NOVOClick();
    form->incluirGrade();
    EXPECT_EQ(responder->lastMessage().text,
              QStringLiteral("SÓ PERMITIDO FORMAR GRADE QUANDO ELE JÁ ESTIVER CRIADO/GRAVADO NO ESTOQUE"));
    // All three refusals come before a dialog is created, so there is nothing to close.
    EXPECT_TRUE(responder->modalForms().empty());
}

// --- composition ---------------------------------------------------------------------

TEST_F(ProductKits, CompositionIsWrittenWholeWithTheKitFlag)
{
    const int kit = addProduct(QStringLiteral("CESTA"), 25, 40);
    const int a = addProduct(QStringLiteral("OLEO"), 8, 10);
    const int b = addProduct(QStringLiteral("SAL"), 3, 5);
    const int otherKit = addProduct(QStringLiteral("KIT PRONTO"), 1, 1);
    // Sets the flag without any component rows: the editor's refusal rests on the flag alone.
    execute(QStringLiteral("UPDATE PRODUTOS SET USA_COMPOSI_PROD='S' WHERE COD_PROD=%1").arg(otherKit));
    openOn(kit);
    responder->onModal([&](QDialog* dialog) {
        auto* panel = qobject_cast<TPanel_composi*>(dialog);
        ASSERT_NE(panel, nullptr);
        addComponent(*panel, otherKit, QStringLiteral("1"));
        EXPECT_EQ(responder->lastMessage().text,
                  QStringLiteral("Esse produto não pode compor outro,já que o mesmo "
                                 "possue outros produtos que o compõem!"));
        addComponent(*panel, kit, QStringLiteral("1"));
        EXPECT_EQ(responder->lastMessage().text,
                  QStringLiteral("Você está informando um produto igual ao que está "
                                 "sendo Composto, isso não é permitido!"));
        // The sum uses the components' term prices of 10 and 5, not their costs of 8 and 3, and is
        // compared with the kit's final cost of 25, not with its price of 40.
        addComponent(*panel, a, QStringLiteral("2"));
        addComponent(*panel, b, QStringLiteral("1"));
        EXPECT_EQ(panel->CDS_COMPOSICAO->rowCount(), 2);
        // The two refusals above would otherwise still be in the list that has to hold exactly one
        // message.
        responder->clearMessages();
        EXPECT_TRUE(panel->BTN_CONFIRMARClick());
        EXPECT_EQ(responder->messageTexts(), QStringList{QStringLiteral("Composição Gravada com Sucesso!")})
            << "2 x 10,00 + 1 x 5,00 is the final cost: no question";
        panel->accept();
    });
    form->incluirComposicao();
    // Shows that the dialog really opened once. Had it not, none of the checks inside would have
    // run.
    ASSERT_EQ(responder->modalForms().size(), 1u) << responder->messageTexts().join(u'/').toStdString();
    EXPECT_EQ(components(kit), 2);
    EXPECT_EQ(flag(kit), QStringLiteral("S"));
    EXPECT_EQ(dm->SQL_COMPOSI()->rowCount(), 2);

    // A corrected quantity rewrites the stored row; a new one is added beside it.
    responder->onModal([&](QDialog* dialog) {
        auto* panel = qobject_cast<TPanel_composi*>(dialog);
        ASSERT_NE(panel, nullptr);
        db::ClientDataSet& rows = *panel->CDS_COMPOSICAO;
        // Editing the loaded row has to update the stored one. Adding OLEO again makes a row of
        // its own, so the kit ends with 3 rows, not 2. The sum is now 2 x 10 + 3 x 5 + 1 x 10 = 45
        // against 25, which brings up the question answered with Yes.
        ASSERT_TRUE(rows.locate(QStringLiteral("COD_PROD_INC"), b));
        rows.edit();
        rows.fieldByName(QStringLiteral("QT_COMP"))->setAsFloat(3);
        rows.post();
        addComponent(*panel, a, QStringLiteral("1"));
        responder->answers({ui::Answer::Yes});
        EXPECT_TRUE(panel->BTN_CONFIRMARClick());
        EXPECT_TRUE(responder->shown(QStringLiteral("O Soma da quantidade de produtos x Preços informados, não "
                                                    "equivalente ao preço de 1 unidade do produto que está compondo, "
                                                    "deseja continuar?")));
        panel->accept();
    });
    form->alterarComposicao();
    EXPECT_EQ(components(kit), 3);
    EXPECT_EQ(
        number(QStringLiteral("SELECT QT_COMP FROM COMPOSI WHERE CODPROD_COMP=%1 AND COD_PROD_INC=%2").arg(kit).arg(b)),
        3.0);
}

// A component of a kit does not become a kit itself: selling the outer kit
// would take the inner kit out of stock, never its own components.
TEST_F(ProductKits, AComponentOfAKitTakesNoComponents)
{
    const int kit = addProduct(QStringLiteral("CESTA"), 0, 40);
    const int a = addProduct(QStringLiteral("OLEO"), 8, 10);
    const int b = addProduct(QStringLiteral("SAL"), 3, 5);
    // OLEO is a component here, and the register is then opened on OLEO itself. The editor still
    // opens; the refusal comes only when a component is added.
    storeKit(kit, {a});
    openOn(a);
    responder->onModal([&](QDialog* dialog) {
        auto* panel = qobject_cast<TPanel_composi*>(dialog);
        ASSERT_NE(panel, nullptr);
        addComponent(*panel, b, QStringLiteral("1"));
        EXPECT_EQ(responder->lastMessage().text,
                  QStringLiteral("Esse produto já compõe outro e por isso não pode ser composto por outros!"));
        EXPECT_EQ(panel->CDS_COMPOSICAO->rowCount(), 0);
        panel->reject();
    });
    form->incluirComposicao();
    EXPECT_EQ(components(a), 0);
    EXPECT_EQ(flag(a), QString());
}

TEST_F(ProductKits, CompositionFailuresWriteNothing)
{
    const int kit = addProduct(QStringLiteral("CESTA"), 0, 40);
    const int a = addProduct(QStringLiteral("OLEO"), 8, 10);
    // The composition rows can still be written, but the update that sets the flag fails. That is
    // the case in which rows and flag could come apart.
    refuseFlag(QStringLiteral("NEW.USA_COMPOSI_PROD = 'S'"));
    openOn(kit);
    responder->onModal([&](QDialog* dialog) {
        auto* panel = qobject_cast<TPanel_composi*>(dialog);
        ASSERT_NE(panel, nullptr);
        addComponent(*panel, a, QStringLiteral("2"));
        // 2 x 10,00 = 20,00 does not match the kit's final cost of 0, so the price question comes
        // first and needs a Yes before the save is tried.
        responder->answers({ui::Answer::Yes});
        EXPECT_FALSE(panel->BTN_CONFIRMARClick());
        EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Processo Cancelado!"));
        EXPECT_EQ(panel->CDS_COMPOSICAO->rowCount(), 1) << "the list stays for another try";
    });
    form->incluirComposicao();
    // Without this the two checks below would also pass if the dialog had never opened, since
    // nothing would have been stored then either.
    ASSERT_TRUE(responder->shown(QStringLiteral("Processo Cancelado!")));
    EXPECT_EQ(components(kit), 0) << "the component row went back with the flag";
    EXPECT_EQ(flag(kit), QString());
}

TEST_F(ProductKits, RemovingComponents)
{
    const int kit = addProduct(QStringLiteral("CESTA"), 0, 40);
    const int a = addProduct(QStringLiteral("OLEO"), 8, 10);
    const int b = addProduct(QStringLiteral("SAL"), 3, 5);
    storeKit(kit, {a, b});
    // Refuses only the step from S to empty, and only while the session variable ALLOW is unset.
    // Other updates of the product pass, including those that leave the flag alone.
    refuseFlag(QStringLiteral("OLD.USA_COMPOSI_PROD = 'S' AND COALESCE(NEW.USA_COMPOSI_PROD, '') = '' AND "
                              "RDB$GET_CONTEXT('USER_SESSION', 'ALLOW') IS NULL"));
    openOn(kit);

    // Remove all, with the flag refused: nothing is removed.
    responder->answers({ui::Answer::Yes});
    form->excluirTodaComposicao();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Processo Cancelado!"));
    EXPECT_EQ(components(kit), 2);
    EXPECT_EQ(flag(kit), QStringLiteral("S"));

    // Lifts the refusal without dropping the trigger. The select is run for its side effect; the
    // variable belongs to the database session, so it has to be set on the connection that the
    // register's own updates use.
    execute(QStringLiteral("SELECT RDB$SET_CONTEXT('USER_SESSION', 'ALLOW', 1) FROM RDB$DATABASE"));
    responder->answers({ui::Answer::Yes});
    // Removes just the current component. One remains, so the flag has to stay; the next call
    // removes the last one and has to clear it.
    form->excluirComposicao();
    EXPECT_EQ(components(kit), 1);
    EXPECT_EQ(flag(kit), QStringLiteral("S")) << "one of several keeps the flag";
    responder->answers({ui::Answer::Yes});
    form->excluirComposicao();
    EXPECT_EQ(components(kit), 0);
    EXPECT_EQ(flag(kit), QString()) << "the last one empties it";
    // No answer is queued, because with nothing left the command reports that and asks no
    // question.
    form->excluirComposicao();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Não há produtos na Grade de Composição!"));
}

TEST_F(ProductKits, AComponentOfAKitIsNotDeletedFromUnderIt)
{
    const int kit = addProduct(QStringLiteral("CESTA"), 0, 40);
    const int a = addProduct(QStringLiteral("OLEO"), 8, 10);
    storeKit(kit, {a});
    openOn(a);
    responder->answers({ui::Answer::Yes});
    // The Yes answers the confirmation, so what stops the deletion is the kit that uses the
    // product. The message gives the number of uses, here 1.
    EXPECT_FALSE(form->excluir());
    EXPECT_TRUE(responder->lastMessage().text.startsWith(QStringLiteral("Este produto não pode ser excluído: 1 ")))
        << responder->lastMessage().text.toStdString();
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM PRODUTOS WHERE COD_PROD=%1").arg(a)), 1);

    // The kit itself goes, and its component rows with it.
    ASSERT_TRUE(dm->CDS_PRODUTOS->locate(QStringLiteral("COD_PROD"), kit));
    responder->answers({ui::Answer::Yes});
    // The other direction is allowed: deleting the kit takes its COMPOSI rows along, so none are
    // left pointing to a product that is gone.
    EXPECT_TRUE(form->excluir()) << responder->lastMessage().text.toStdString();
    EXPECT_EQ(components(kit), 0);
}

// --- duplicate -----------------------------------------------------------------------

TEST_F(ProductKits, DuplicateMakesASiblingUnderAnotherName)
{
    const int source = addProduct(QStringLiteral("CAMISA AZUL"), 30, 59.9);
    openOn(source);
    ASSERT_TRUE(form->BTN_DUPLICAR->isEnabled());
    int created = 0;
    responder->onModal([&](QDialog* dialog) {
        auto* panel = qobject_cast<TForm_duplicaprod*>(dialog);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->ED_NOME_DUP->text(), QStringLiteral("CAMISA AZUL"));
        EXPECT_EQ(panel->ED_ESTOQUE_DUP->text(), QStringLiteral("0"));
        // The panel starts with the source's own name, so confirming at once has to be refused.
        // The next try changes the name but empties the stock field, which brings up the second
        // refusal.
        EXPECT_FALSE(panel->BTN_CONFIRMAR_DUPClick());
        EXPECT_EQ(responder->lastMessage().text,
                  QStringLiteral("Não é permitido Duplicar um produto se ao menos "
                                 "diferenciar algum detalhe entre os Produtos, como Cor "
                                 "ou Referência!"));
        panel->ED_NOME_DUP->setText(QStringLiteral("CAMISA VERDE"));
        panel->ED_ESTOQUE_DUP->clear();
        EXPECT_FALSE(panel->BTN_CONFIRMAR_DUPClick());
        EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Favor informe uma Quantidade para esse produto!"));
        panel->ED_ESTOQUE_DUP->setText(QStringLiteral("2,5"));
        // Clicks the button instead of calling its handler, so the connection between them is
        // covered too. The new code is read while the panel still exists.
        panel->BTN_CONFIRMAR_DUP->click();
        created = panel->novoCodigo();
    });
    form->BTN_DUPLICARClick();
    ASSERT_GT(created, source);
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Duplicação concluída com sucesso!"));
    // The register has moved from the source to the new product.
    EXPECT_EQ(dm->CDS_PRODUTOS->fieldByName(QStringLiteral("COD_PROD"))->asInteger(), created);
    // Barcode, photo and cost come from the source; the stock is the typed 2,5 and not the
    // source's 8. The reference is left behind, hence "sem". A null in any column without COALESCE
    // would turn the whole text into null, so this also proves that those columns are filled.
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT NOME_PROD || '|' || ESTOQ_PROD || '|' || CODBARRA_PROD || '|' || FOTO_PROD"
                              " || '|' || USAR_PROD || '|' || DATA_ATUAL_PC_PROD || '|' || CUSTF_PROD || '|' || "
                              "COALESCE(REF_PROD, 'sem') FROM PRODUTOS WHERE COD_PROD=%1")
                   .arg(created)),
        QStringLiteral("CAMISA VERDE|2.500000000000000|7891000100103|imagem/1.JPG|S|2026-03-04|30.00000000000000|sem"));
}

// --- fiscal copy ---------------------------------------------------------------------

class FiscalCopy : public ProductKits {
protected:
    void SetUp() override
    {
        ProductKits::SetUp();
        // A second project database plays the fiscal one. Its path goes into the settings, which
        // is where the copy learns which database to open.
        fiscal = qn::test::projectDatabase();
        fiscalFolder = QFileInfo(fiscal->path()).absolutePath();
        ASSERT_TRUE(shell::SystemSettings::write(data::cfg::CAMINHOF_BD_MAQ, fiscal->path()));
    }
    void TearDown() override
    {
        ProductKits::TearDown(); // the data module closes the fiscal connection first
        fiscal.reset();
    }
    // Reads over the test's own connection, not the data module's, so it sees only what the copy
    // has committed. No row counts as 0.
    double fiscalNumber(const QString& sql)
    {
        db::SqlQuery q(fiscal->connection(), sql);
        q.open();
        return q.eof() ? 0.0 : q.field(0).toVariant().toDouble();
    }
    void fiscalExecute(const QString& sql)
    {
        db::SqlQuery q(fiscal->connection(), sql);
        q.execute();
    }
    // Opens the fiscal panel and fills it; returns the stored fiscal key (0: none).
    qint64 copy(const QString& margin, const QString& discount, std::initializer_list<ui::Answer> answers = {})
    {
        // Stays 0 if the panel never opens or stores nothing.
        qint64 key = 0;
        responder->onModal([&](QDialog* dialog) {
            auto* panel = qobject_cast<TForm_fiscalprod*>(dialog);
            ASSERT_NE(panel, nullptr);
            // The exit handlers are called by hand, margin first, since the cash price builds on
            // the term price. The two expected prices fit only a final cost of 10 with margin 50
            // and discount 10: 10 x 1.5 = 15,00, and less 10% is 13,50.
            panel->ED_LUCRO_F->setText(margin);
            panel->ED_LUCRO_FExit();
            panel->ED_DESC_F->setText(discount);
            panel->ED_DESC_FExit();
            EXPECT_EQ(panel->ED_PRAZO_F->text(), QStringLiteral("15,00"));
            EXPECT_EQ(panel->ED_VISTA_F->text(), QStringLiteral("13,50"));
            responder->answers(answers);
            panel->BTN_CONFIRMAR_F->click();
            key = panel->codigoFiscal();
        });
        // Double-clicking the code label opens the panel and returns when it is done, so key is
        // already set on the next line.
        form->LBL_CODIGODblClick();
        return key;
    }

    std::unique_ptr<qn::test::TempDatabase> fiscal;
    QString fiscalFolder;
};

TEST_F(FiscalCopy, KeepsTheCodeWhenFreeAndMovesTheGenerator)
{
    const int source = addProduct(QStringLiteral("FILTRO DE CAFE"), 10, 18, QStringLiteral("UN"), 57);
    // Makes the fiscal database non-empty while leaving code 57 free. In the empty database of the
    // next test the generator stays at 0; here it has to follow the copied code.
    fiscalExecute(QStringLiteral("INSERT INTO PRODUTOS (COD_PROD, NOME_PROD) VALUES (40, 'OUTRO')"));
    openOn(source);
    EXPECT_EQ(copy(QStringLiteral("50"), QStringLiteral("10")), 57);
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Produto incluso no fiscal com sucesso!"));
    EXPECT_EQ(fiscalNumber(QStringLiteral("SELECT PV_PRAZO_PROD FROM PRODUTOS WHERE COD_PROD=57")), 15.0);
    EXPECT_EQ(fiscalNumber(QStringLiteral("SELECT PV_VISTA_PROD FROM PRODUTOS WHERE COD_PROD=57")), 13.5);
    EXPECT_EQ(fiscalNumber(QStringLiteral("SELECT CUSTF_PROD FROM PRODUTOS WHERE COD_PROD=57")), 10.0);
    // GEN_ID with a step of 0 reads the generator without moving it. Had it stayed behind at a
    // lower value, later keys could run into 57.
    EXPECT_EQ(fiscalNumber(QStringLiteral("SELECT GEN_ID(COD_PRODUTO, 0) FROM RDB$DATABASE")), 57.0);
    EXPECT_EQ(rowCount("PRODUTOS"), 1) << "nothing written to the main database";

    // The code is taken now: the copy takes the next fiscal key, after the same-name question.
    EXPECT_EQ(copy(QStringLiteral("50"), QStringLiteral("10"), {ui::Answer::Yes}), 58);
    EXPECT_EQ(fiscalNumber(QStringLiteral("SELECT COUNT(*) FROM PRODUTOS WHERE NOME_PROD='FILTRO DE CAFE'")), 2.0);

    // No to the question: nothing more.
    EXPECT_EQ(copy(QStringLiteral("50"), QStringLiteral("10"), {ui::Answer::No}), 0);
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Processo Cancelado!"));
    // Codes 40, 57 and 58; the refused copy added none.
    EXPECT_EQ(fiscalNumber(QStringLiteral("SELECT COUNT(*) FROM PRODUTOS")), 3.0);
}

TEST_F(FiscalCopy, EmptyFiscalDatabaseKeepsTheCodeAndAFailedInsertWritesNothing)
{
    const int source = addProduct(QStringLiteral("FILTRO DE CAFE"), 10, 18, QStringLiteral("UN"), 57);
    openOn(source);
    EXPECT_EQ(copy(QStringLiteral("50"), QStringLiteral("10")), 57);
    EXPECT_EQ(fiscalNumber(QStringLiteral("SELECT GEN_ID(COD_PRODUTO, 0) FROM RDB$DATABASE")), 0.0);

    fiscalExecute(QStringLiteral("CREATE EXCEPTION E_NO_INSERT 'no insert'"));
    fiscalExecute(QStringLiteral("CREATE TRIGGER T_NO_INSERT FOR PRODUTOS BEFORE INSERT AS BEGIN EXCEPTION "
                                 "E_NO_INSERT; END"));
    // Makes the next copy open a new connection, after the trigger was created. The Yes is needed
    // because the first copy already stored a product of this name.
    dm->CONEX_TF.close();
    EXPECT_EQ(copy(QStringLiteral("50"), QStringLiteral("10"), {ui::Answer::Yes}), 0);
    EXPECT_EQ(responder->lastMessage().text,
              QStringLiteral("Falha ao tentar incluir o Produto no Banco de dados Fiscal"));
    // The one product is the first copy; the failed insert left nothing behind.
    EXPECT_EQ(fiscalNumber(QStringLiteral("SELECT COUNT(*) FROM PRODUTOS")), 1.0);
}

TEST_F(FiscalCopy, FiscalPathIsCheckedAndStored)
{
    QTemporaryDir folder;
    QFile file(folder.path() + QStringLiteral("/CONTROLE.FDB"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // Only the folder is entered. The setting has to end up with the file name added to it.
    responder->inputs({folder.path()});
    fiscal::definirCaminho();
    EXPECT_EQ(responder->lastMessage().text,
              QStringLiteral("Conexão com o banco de dados Fiscal realizada com sucesso!"));
    EXPECT_EQ(shell::SystemSettings::readString(data::cfg::CAMINHOF_BD_MAQ),
              folder.path() + QStringLiteral("/CONTROLE.FDB"));

    const QString before = shell::SystemSettings::readString(data::cfg::CAMINHOF_BD_MAQ);
    // The folder itself is valid and holds the file, so what is refused is the line break and
    // bracketed text after it. The two inputs that follow are a folder that does not exist and an
    // empty text.
    responder->inputs({folder.path() + QStringLiteral("\n[BANCO]")});
    fiscal::definirCaminho();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("O caminho informado contém caracteres inválidos!"));
    responder->inputs({folder.path() + QStringLiteral("/nada")});
    fiscal::definirCaminho();
    EXPECT_TRUE(responder->lastMessage().text.startsWith(
        QStringLiteral("Não foi possível localizar o Banco de dados CONTROLE.FDB neste caminho informado:\n\n")));
    responder->inputs({QString()});
    fiscal::definirCaminho();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Processo cancelado!"));
    // None of the three refused inputs may have changed the stored path.
    EXPECT_EQ(shell::SystemSettings::readString(data::cfg::CAMINHOF_BD_MAQ), before);
}

} // namespace

TEST_F(ProductKits, F1OpensHelpInTheCompositionEditorAndTheProductSearch)
{
    int help = 0;
    // Counts the calls instead of opening help. The hook refers to a local, so it is set back to
    // null before the test ends.
    shell::helpOpener() = [&help] { ++help; };
    // Passes the key straight to the form's own key handling, without the event loop, so neither
    // window has to be shown or hold the focus. The result tells whether the key was taken.
    const auto pressF1 = [](ui::Form& form) {
        QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        return form.keys().handleKey(&f1);
    };
    // The editor is built directly from a product code and its final cost, without the register.
    // form therefore stays null, which TearDown allows for.
    TPanel_composi panel(addProduct(QStringLiteral("CESTA"), 25, 40), 25);
    EXPECT_TRUE(pressF1(panel));
    TForm_consprod search;
    EXPECT_TRUE(pressF1(search));
    shell::helpOpener() = nullptr;
    EXPECT_EQ(help, 2);
}
