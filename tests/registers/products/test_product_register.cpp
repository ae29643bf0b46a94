// The product register through its window: keys of new products, save rules,
// price reactions and their log lines, stock adjustment, delete, photo,
// internal bar code, tax-code checks and picks, close guard.

#include "product_fixture.h"

#include "data/config_keys.h"
#include "platform/db/client_dataset.h"
#include "platform/db/generator.h"
#include "platform/report/report.h"
#include "platform/report/units.h"
#include "platform/ui/db_choice.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_grid.h"
#include "registers/barcode/vrkdbbarcode.h"
#include "registers/products/product_photo.h"
#include "registers/products/unt_form_trib.h"
#include "registers/products/unt_produtos.h"
#include "shell/print_door.h"
#include "shell/session.h"
#include "shell/system_settings.h"

#include "barcode_render.h"

#include <QApplication>

#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>

namespace {

using qn::test::RegisterFixture;

// Gives each test an open product window, a working operator, one supplier, and class 1 with
// subclass 1A. The window and the tests share the data module's product data set, so a test can
// write a field and watch the window react, or type in a control and read the field.
class ProductRegister : public RegisterFixture {
protected:
    void SetUp() override
    {
        // The base fixture comes first because the helpers below work on what it sets up. The
        // operator, the session and the master rows are all in place before the window is created.
        RegisterFixture::SetUp();
        admin = addOperator(QStringLiteral("ADMIN"), QStringLiteral("adm"), 1, 100);
        setActivityLog(true);
        workAs(admin, QStringLiteral("ADMIN"), 1);
        // Grants the right to adjust stock; the stock test takes it away again to see the refusal.
        shell::session().alt_sld_estoq = 1;
        supplier = addSupplier(QStringLiteral("FABRICA UM"));
        addClass(1, QStringLiteral("BEBIDAS"));
        addSubclass(1, QStringLiteral("1A"), QStringLiteral("Sucos"));
        form = openWindow<TForm_produtos>();
        activate(form.get());
    }
    void TearDown() override
    {
        // The window refuses to close while a record is being edited, so a test may end in the
        // middle of an edit and leave the cancel to this step. The null check covers a set-up that
        // stopped before the window existed.
        if (form && form->isEditing())
            form->BTN_CANCELARClick();
        // The window goes before the base fixture, since it works on the data set that the
        // fixture's data module holds.
        form.reset();
        RegisterFixture::TearDown();
    }

    db::ClientDataSet& produtos() { return *dm->CDS_PRODUTOS; }
    // The field is looked up at each call and read on the current record, so the same call gives
    // another product's value after a move or a locate.
    db::Field& f(const char* name) { return *produtos().fieldByName(QString::fromLatin1(name)); }

    // A new product with what the save asks for.
    void newProduct(const QString& name)
    {
        // The values are written straight into the record instead of being typed. Tests of what
        // happens when a control is left use typeAndLeave.
        form->BTN_NOVOClick();
        f("NOME_PROD").setAsString(name);
        f("CODFOR_PROD").setAsInteger(supplier);
        f("CODCLASSE_PROD").setAsInteger(1);
        f("CODSUBCLA_PROD").setAsString(QStringLiteral("1A"));
    }
    // Returns the code the product has after the save and leaves the data set on that product.
    // With a cost of 0 both cost fields keep what the new record gave them.
    int saveNew(const QString& name, double cost = 0)
    {
        newProduct(name);
        if (cost > 0) {
            f("CUST_PROD").setAsFloat(cost);
            // The final cost gets the same figure, which is what a product without IPI, freight or
            // other charges would have.
            f("CUSTF_PROD").setAsFloat(cost);
        }
        // EXPECT is needed here because ASSERT returns without a value and does not compile in a
        // function that returns int. After a failed save the code is still returned, so the caller
        // runs on.
        EXPECT_TRUE(form->salvar()) << responder->lastMessage().text.toStdString();
        return f("COD_PROD").asInteger();
    }

    int admin = 0;
    int supplier = 0;
    std::unique_ptr<TForm_produtos> form;
};

TEST_F(ProductRegister, NewProductTakesTheGeneratedKeyAndKeepsItsValues)
{
    newProduct(QStringLiteral("SUCO DE UVA"));
    EXPECT_EQ(f("USAR_PROD").asString(), QStringLiteral("S"));
    EXPECT_EQ(f("DATAC_PROD").asDate(), QDate::currentDate());
    EXPECT_FALSE(form->DBGrid_grade->isEnabled()) << "the grade waits for the product to exist";
    f("ICMS_E_PROD").setAsFloat(18);
    ASSERT_TRUE(form->salvar());
    // The code is read only after the save, when it is final; the reopened data set is then
    // searched by it.
    const int code = f("COD_PROD").asInteger();
    EXPECT_GT(code, 0);
    EXPECT_TRUE(form->DBGrid_grade->isEnabled());
    EXPECT_TRUE(form->BTN_NOVO->isEnabled());

    // Reopened from the database.
    TForm_produtos::abrirProdutos();
    // Reopening does not promise the same current record, so the product is looked up by its key
    // before its fields are read.
    ASSERT_TRUE(produtos().locate(QStringLiteral("COD_PROD"), code));
    EXPECT_EQ(f("NOME_PROD").asString(), QStringLiteral("SUCO DE UVA"));
    EXPECT_EQ(f("DATA_ULT_COMPRA_PROD").asDate(), QDate::currentDate());
    EXPECT_DOUBLE_EQ(f("ESTOQ_PROD").asFloat(), 0) << "an empty stock is stored as 0";
    EXPECT_DOUBLE_EQ(f("FRETE_PROD").asFloat(), 0);

    // The next new product gets the remembered ICMS entry rate.
    form->BTN_NOVOClick();
    EXPECT_DOUBLE_EQ(f("ICMS_E_PROD").asFloat(), 18);
    form->BTN_CANCELARClick();
}

TEST_F(ProductRegister, FractionalIcmsRatesAreRememberedForTheNextNewProduct)
{
    // The first figure of each pair goes to ICMS_E_PROD and the second to ICMS_S_PROD. Every pair
    // differs from the one before, so a rate left over from an earlier pass or a swap of the two
    // fields would show.
    const double rates[][2] = {{17.5, 1.25}, {7, 12}, {0.5, 4.75}};
    int n = 0;
    for (const auto& rate : rates) {
        newProduct(QStringLiteral("PRODUTO ICMS %1").arg(++n));
        f("ICMS_E_PROD").setAsFloat(rate[0]);
        f("ICMS_S_PROD").setAsFloat(rate[1]);
        ASSERT_TRUE(form->salvar()) << responder->lastMessage().text.toStdString();
        // This insert is opened only to read its defaults and is cancelled below; the next pass
        // needs the window out of edit state to start its own product.
        form->BTN_NOVOClick();
        EXPECT_DOUBLE_EQ(f("ICMS_E_PROD").asFloat(), rate[0]);
        EXPECT_DOUBLE_EQ(f("ICMS_S_PROD").asFloat(), rate[1]);
        form->BTN_CANCELARClick();
    }
}

TEST_F(ProductRegister, TypedCodeAboveTheGeneratorMovesIt)
{
    EXPECT_TRUE(form->DB_CODIGO->isReadOnly());
    newProduct(QStringLiteral("TYPED"));
    EXPECT_FALSE(form->DB_CODIGO->isReadOnly()) << "a new product's code may be typed";
    f("COD_PROD").setAsInteger(500);
    ASSERT_TRUE(form->salvar());
    // The save raises the generator to the typed 500, so the next product gets 501. Left where it
    // was, the generator would in time hand out 500 a second time.
    EXPECT_EQ(db::generatorValue(dm->CONEX, QStringLiteral("COD_PRODUTO")), 500);
    EXPECT_TRUE(form->DB_CODIGO->isReadOnly());
    EXPECT_EQ(saveNew(QStringLiteral("NEXT")), 501);

    // A typed code below the generator leaves it alone.
    newProduct(QStringLiteral("LOW"));
    f("COD_PROD").setAsInteger(7);
    ASSERT_TRUE(form->salvar());
    EXPECT_EQ(db::generatorValue(dm->CONEX, QStringLiteral("COD_PRODUTO")), 501);
}

TEST_F(ProductRegister, SaveRefusalsKeepTheRecordEditable)
{
    // One refusal: the field named by clear is emptied, the one named by set, if there is one,
    // gets 3, and the save must answer with message.
    struct Case {
        const char* clear;
        const char* set;
        const char* message;
    };
    // The last two rows show that the two commissions go together: either one alone is refused,
    // whichever it is. The case after the loop shows that neither is required.
    const Case cases[] = {
        {"CODFOR_PROD", nullptr, "Você precisa informa o Fornecedor ou Fabricante..."},
        {"CODCLASSE_PROD", nullptr,
         "Você precisa informa a Classe do Produto...ou Digite 0 [zero ] para Não Informar!"},
        {"COMISSAO_AV_PROD", "COMISSAO_AP_PROD",
         "Você informou um controle de Comissão por Produto, informando um índice A Prazo, portanto, precisa "
         "informa o À Vista"},
        {"COMISSAO_AP_PROD", "COMISSAO_AV_PROD",
         "Você informou um controle de Comissão por Produto, informando um índice À Vista, portanto, precisa "
         "informa o A Prazo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clear);
        newProduct(QStringLiteral("RECUSADO"));
        f(c.clear).clear();
        if (c.set)
            f(c.set).setAsFloat(3);
        EXPECT_FALSE(form->salvar());
        // The messages hold accented letters in UTF-8, so they are converted with fromUtf8 before
        // the comparison.
        EXPECT_EQ(responder->lastMessage().text, QString::fromUtf8(c.message));
        EXPECT_TRUE(form->isEditing());
        EXPECT_TRUE(form->BTN_SALVAR->isEnabled());
        form->BTN_CANCELARClick();
    }
    newProduct(QStringLiteral("SEM COMISSAO"));
    f("COMISSAO_AV_PROD").clear();
    f("COMISSAO_AP_PROD").clear();
    EXPECT_TRUE(form->salvar()) << "both commissions empty pass";
    // The four refused products were cancelled, so the only row is the one saved last.
    EXPECT_EQ(rowCount("PRODUTOS"), 1);
}

TEST_F(ProductRegister, TypedPricesFollowTheRulesAndLogOnlyForAStoredProduct)
{
    // While a new product is typed: the reactions run, no line is written.
    newProduct(QStringLiteral("CAFE"));
    // The value has to be typed and the control left, because that is what starts the price
    // reactions.
    typeAndLeave(form->DB_CUSTO, QStringLiteral("100"), form->DB_IPI);
    EXPECT_DOUBLE_EQ(f("CUSTF_PROD").asFloat(), 100.0) << "an empty final cost takes the cost";
    ASSERT_TRUE(form->salvar());
    const int code = f("COD_PROD").asInteger();

    typeAndLeave(form->DB_IPI, QStringLiteral("10"), form->DB_FRETE);
    typeAndLeave(form->DB_FRETE, QStringLiteral("5"), form->DB_OUTROS);
    // Puts the freight on cost plus IPI: 5% of 110 = 5.50. Without this click it would be 5.00 and
    // the final cost below 117.00.
    form->DB_FRETECI->click();
    ASSERT_EQ(f("FRETE_SOBRE_CI_PROD").asString(), QStringLiteral("S"));
    typeAndLeave(form->DB_OUTROS, QStringLiteral("2"), form->DB_ML_PRAZO);
    EXPECT_DOUBLE_EQ(f("CUSTF_PROD").asFloat(), 117.50);

    // A control on a hidden page cannot take the focus, so the page with the price controls is
    // brought to the front before anything is typed there.
    form->PageControl1->setCurrentIndex(3);
    // The margin works on the final cost, not on the cost: 117.50 x 1.40 = 164.50. The change also
    // stamps the date of the price update.
    typeAndLeave(form->DB_ML_PRAZO, QStringLiteral("40"), form->DB_DESC);
    EXPECT_DOUBLE_EQ(f("PV_PRAZO_PROD").asFloat(), 164.50);
    EXPECT_EQ(f("DATA_ATUAL_PC_PROD").asDate(), QDate::currentDate());
    typeAndLeave(form->DB_DESC, QStringLiteral("4"), form->DB_PV_VISTA);
    EXPECT_DOUBLE_EQ(f("PV_VISTA_PROD").asFloat(), 157.92);
    // Here the calculation runs backwards: a typed cash price sets the discount, (164.50 - 150) /
    // 164.50 = 8.8146%, and the term price stays as it is.
    typeAndLeave(form->DB_PV_VISTA, QStringLiteral("150"), form->DB_PROMO);
    EXPECT_NEAR(f("DESC_MAX_PROD").asFloat(), 8.8146, 0.00005);
    EXPECT_DOUBLE_EQ(f("PV_PRAZOAT_PROD").asFloat(), 0) << "the wholesale block is not touched";

    // A value set by the window starts nothing: leaving an untyped field does nothing.
    form->DB_PV_PRAZO->setFocus();
    form->DB_DESC->setFocus();
    EXPECT_DOUBLE_EQ(f("ML_PRAZO_PROD").asFloat(), 40);

    ASSERT_TRUE(form->salvar());
    const QString log = activityLog(admin);
    const QString product = QString::number(code) + QStringLiteral("  CAFE");
    EXPECT_TRUE(log.contains(QStringLiteral("ALTERARAM O PREÇO A VISTA NO VAREJO DO PRODUTO : ") + product));
    EXPECT_TRUE(log.contains(QStringLiteral("ALTERARAM O PREÇO A PRAZO NO VAREJO DO PRODUTO : ") + product));
    EXPECT_FALSE(log.contains(QStringLiteral("ATACADO")));
    // The cash price changed twice, through the discount and then by hand, yet the save writes one
    // line for it and one for the term price. The count covers the operator's whole log, so the
    // first save of the new product added none.
    EXPECT_EQ(log.count(QStringLiteral("ALTERARAM")), 2) << log.toStdString();
    // The save clears both marks; if they stayed set, the next save would log a price change that
    // did not happen.
    EXPECT_FALSE(form->alt_vista || form->alt_prazo);
}

TEST_F(ProductRegister, PriceUpdateKeyRecomputesAndSaves)
{
    saveNew(QStringLiteral("CHA"), 117.50);
    // The margin and the discount go straight into the record and are saved, so the prices are
    // still to be worked out when the key is used.
    produtos().edit();
    f("ML_PRAZO_PROD").setAsFloat(40);
    f("DESC_MAX_PROD").setAsFloat(4);
    ASSERT_TRUE(form->salvar());
    // The answer is queued before the call because the question comes up inside it.
    responder->answers({ui::Answer::Yes});
    form->AtualizaPreco();
    EXPECT_FALSE(form->isEditing()) << "the product is saved";
    // Read from the table and not from the data set, to show that the key saved the prices without
    // a separate save.
    EXPECT_EQ(number(QStringLiteral("SELECT PV_PRAZO_PROD FROM PRODUTOS")), 164.50);
    EXPECT_EQ(number(QStringLiteral("SELECT PV_VISTA_PROD FROM PRODUTOS")), 157.92);
}

TEST_F(ProductRegister, StockAdjustmentNeedsTheRightAndNeverGoesNegative)
{
    saveNew(QStringLiteral("ARROZ"));
    // The right is read when the panel is asked for, so changing the session while the window is
    // open takes effect at once.
    shell::session().alt_sld_estoq = 0;
    form->abrirPainelEstoque();
    EXPECT_EQ(responder->lastMessage().text,
              QStringLiteral("O Acesso a esta Função não está sendo permitido em seu Cadastro de operador!"));
    EXPECT_FALSE(form->Panel_estoque->isVisible());

    shell::session().alt_sld_estoq = 1;
    form->DB_ESTOQUE->setFocus();
    QTest::keyClick(form->DB_ESTOQUE, Qt::Key_2); // a digit in the stock opens the panel
    ASSERT_TRUE(form->Panel_estoque->isVisible());
    form->ED_QUANT->setText(QStringLiteral("2"));
    form->BTN_ACRESCENTARClick();
    EXPECT_DOUBLE_EQ(f("ESTOQ_PROD").asFloat(), 2);
    EXPECT_FALSE(form->Panel_estoque->isVisible());
    // An adjustment changes only the record in the window; it still has to be saved.
    EXPECT_TRUE(form->BTN_SALVAR->isEnabled());

    form->abrirPainelEstoque();
    form->ED_QUANT->setText(QStringLiteral("3"));
    // 2 - 3 would be negative, so the stock stays at 2 and the operator is told. The next attempt
    // takes out exactly 2 and is accepted.
    form->BTN_SUBTRAIRClick();
    EXPECT_DOUBLE_EQ(f("ESTOQ_PROD").asFloat(), 2);
    EXPECT_EQ(responder->lastMessage().text,
              QStringLiteral("Esse valor[ 3 ]a ser subtraído é superior ao saldo atual, isso não é permitido!"));
    form->abrirPainelEstoque();
    form->ED_QUANT->setText(QStringLiteral("2"));
    form->BTN_SUBTRAIRClick();
    EXPECT_DOUBLE_EQ(f("ESTOQ_PROD").asFloat(), 0);
    ASSERT_TRUE(form->salvar());

    // Both accepted movements get their own line although together they change nothing, and the
    // refused 3 gets none.
    const QString log = activityLog(admin);
    const QString product = f("COD_PROD").asString() + QStringLiteral("  ARROZ");
    EXPECT_TRUE(log.contains(QStringLiteral("ALTERARAM A QUANTIDADE DO PRODUTO : ") + product
                             + QStringLiteral(" Acrescentando em 2")));
    EXPECT_TRUE(log.contains(QStringLiteral("ALTERARAM A QUANTIDADE DO PRODUTO : ") + product
                             + QStringLiteral(" Subtraíndo em 2")));
    EXPECT_FALSE(log.contains(QStringLiteral("Subtraíndo em 3")));
}

// The panel's count is added to the stock stored at save time, so units that
// another terminal sold meanwhile stay sold.
TEST_F(ProductRegister, StockAdjustmentKeepsAConcurrentSale)
{
    saveNew(QStringLiteral("FEIJAO"));
    // Opens the panel anew for every movement, because an accepted one closes it.
    const auto adjust = [&](const char* quantity, bool add) {
        form->abrirPainelEstoque();
        form->ED_QUANT->setText(QString::fromLatin1(quantity));
        add ? form->BTN_ACRESCENTARClick() : form->BTN_SUBTRAIRClick();
    };
    adjust("8", true);
    ASSERT_TRUE(form->salvar());

    adjust("10", true);
    adjust("1", false);
    // Runs directly on the database, so the window still shows 8 + 10 - 1 = 17 while the table
    // holds 5. The save must add its net 9 to that 5 and reach 14; storing the 17 would bring the
    // three sold units back.
    execute(QStringLiteral("UPDATE PRODUTOS SET ESTOQ_PROD = ESTOQ_PROD - 3")); // a sale elsewhere
    ASSERT_TRUE(form->salvar());
    EXPECT_EQ(number(QStringLiteral("SELECT ESTOQ_PROD FROM PRODUTOS")), 14.0);
    // The window takes over the stock worked out at the save, so the next adjustment starts from
    // 14.
    EXPECT_DOUBLE_EQ(f("ESTOQ_PROD").asFloat(), 14);

    // A net change of nothing still keeps the sale.
    adjust("2", true);
    adjust("2", false);
    // The window still shows 14 when the table is at 10. With a net change of zero, the save must
    // not write the 14 back.
    execute(QStringLiteral("UPDATE PRODUTOS SET ESTOQ_PROD = ESTOQ_PROD - 4"));
    ASSERT_TRUE(form->salvar());
    EXPECT_EQ(number(QStringLiteral("SELECT ESTOQ_PROD FROM PRODUTOS")), 10.0);
}

TEST_F(ProductRegister, StockPanelRefusedForAProductWithGrade)
{
    const int code = saveNew(QStringLiteral("CAMISA"));
    // The grade row is inserted behind the window's back, so the products are reopened and the
    // product located again before the panel is tried.
    execute(QStringLiteral("INSERT INTO GRADE (CODPROD_GD, DESCRICAO_GD, QT_GD) VALUES (%1, 'P', 7)").arg(code));
    TForm_produtos::abrirProdutos();
    ASSERT_TRUE(produtos().locate(QStringLiteral("COD_PROD"), code));
    form->abrirPainelEstoque();
    EXPECT_EQ(responder->lastMessage().text,
              QStringLiteral("Esse produto possue GRADE. A quantidade deverá ser alterada diretamente nas Grades!"));

    // A grade sum of 7 against a stock of 5 asks; Yes stores 7.
    produtos().edit();
    // The stock is written into the field because the panel is closed to a product with a grade.
    f("ESTOQ_PROD").setAsFloat(5);
    responder->answers({ui::Answer::Yes});
    ASSERT_TRUE(form->salvar());
    EXPECT_EQ(number(QStringLiteral("SELECT ESTOQ_PROD FROM PRODUTOS")), 7.0);
    // The save also marks the product as one that uses a grade.
    EXPECT_EQ(scalar(QStringLiteral("SELECT USA_GRADE FROM PRODUTOS")), QStringLiteral("S"));
}

TEST_F(ProductRegister, DeleteAsksAndLogsOnlyAfterItSucceeded)
{
    const int code = saveNew(QStringLiteral("FEIJAO"));
    // Refusing the question leaves the row in the table and makes excluir return false, the same
    // result as a failed delete.
    responder->answers({ui::Answer::No});
    EXPECT_FALSE(form->excluir());
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Tentativa cancelada!"));
    EXPECT_EQ(rowCount("PRODUTOS"), 1);

    responder->answers({ui::Answer::Yes});
    EXPECT_TRUE(form->excluir());
    EXPECT_EQ(rowCount("PRODUTOS"), 0);
    EXPECT_TRUE(activityLog(admin).contains(QStringLiteral("EFETUARAM A EXCLUSÃO DO PRODUTO: ") + QString::number(code)
                                            + QStringLiteral("  FEIJAO")));
}

TEST_F(ProductRegister, DeleteRefusedByTheDatabaseWritesNoLine)
{
    const int code = saveNew(QStringLiteral("MILHO"));
    // A product that a sale item names cannot go.
    execute(QStringLiteral("CREATE EXCEPTION E_PRODUTO_EM_USO 'produto em uso'"));
    // The trigger raises the exception for any product, which makes the database itself refuse the
    // delete after the operator has said Yes. The exception has to be created first, as the
    // trigger names it.
    execute(QStringLiteral("CREATE TRIGGER T_PRODUTOS_BD FOR PRODUTOS BEFORE DELETE AS BEGIN "
                           "EXCEPTION E_PRODUTO_EM_USO; END"));
    responder->answers({ui::Answer::Yes});
    EXPECT_FALSE(form->excluir());
    EXPECT_EQ(rowCount("PRODUTOS"), 1);
    // After the refusal the data set must stand on the same product again, so that the window does
    // not show it as gone.
    EXPECT_EQ(f("COD_PROD").asInteger(), code) << "the row comes back";
    // The line may be written only once the database has accepted the delete; written earlier, it
    // would report a delete that never took place.
    EXPECT_FALSE(activityLog(admin).contains(QStringLiteral("EXCLUSÃO")));
}

TEST_F(ProductRegister, PhotoOfANewProductLandsUnderItsFinalCode)
{
    const QString photoFolder = folder.path() + QStringLiteral("/fotos");
    shell::SystemSettings::write(data::cfg::PASTA_FOTOS, photoFolder);
    const QString source = folder.path() + QStringLiteral("/escolhida.jpg");
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(source, "JPG"));

    // Someone else takes the next code meanwhile: the photo still follows the saved key.
    saveNew(QStringLiteral("PRIMEIRO"));
    newProduct(QStringLiteral("COM FOTO"));
    // Choosing a photo only remembers the source path and shows the picture. The file is copied at
    // the save, when the product's code is final.
    form->obterFoto(source);
    EXPECT_EQ(form->fotoPendente(), source);
    EXPECT_FALSE(form->foto().isNull());
    // Uses up a number of the product generator, as another terminal would by starting a product
    // of its own.
    execute(QStringLiteral("EXECUTE PROCEDURE SP_GEN_PRODUTOS_ID"));
    ASSERT_TRUE(form->salvar());
    const int code = f("COD_PROD").asInteger();
    // The file is named after the product code alone, with the extension in capitals, whatever the
    // chosen file was called.
    const QString expected = QDir(photoFolder).filePath(QString::number(code) + QStringLiteral(".JPG"));
    EXPECT_TRUE(QFile::exists(expected));
    EXPECT_EQ(f("FOTO_PROD").asString(), expected);
    // With nothing left pending, a later save does not copy the photo again.
    EXPECT_TRUE(form->fotoPendente().isEmpty());
    // The number just below the saved code is where a photo could land if its name were fixed
    // before the save.
    EXPECT_FALSE(QFile::exists(QDir(photoFolder).filePath(QString::number(code - 1) + QStringLiteral(".JPG"))));

    // A path stored on another machine is found by its name in the photo folder.
    EXPECT_EQ(
        photo::resolveStored(QStringLiteral("C:\\Dados\\imagem\\") + QString::number(code) + QStringLiteral(".JPG")),
        expected);

    // Removing the photo takes away the file, the stored path and the picture in the window
    // together, so that none of them points to something that is gone.
    form->RemoveraFoto1Click();
    EXPECT_FALSE(QFile::exists(expected));
    EXPECT_TRUE(f("FOTO_PROD").isNull());
    EXPECT_TRUE(form->foto().isNull());
}

TEST_F(ProductRegister, InternalBarcodeIsMadeOnceAndCheckedForClashes)
{
    newProduct(QStringLiteral("PRIMEIRO"));
    // The first product has code 1, which gives 789001 + 000001 + check digit 4. The number is
    // made before the save, from the code the new record already shows.
    form->BTN_GERARClick();
    EXPECT_EQ(f("CODBARRA_PROD").asString(), QStringLiteral("7890010000014"));
    EXPECT_TRUE(responder->lastMessage().text.startsWith(QStringLiteral("Código Gerado com Sucesso!")));
    // A product that has a bar code keeps it: the second press only explains what to do to get a
    // new one.
    form->BTN_GERARClick();
    EXPECT_TRUE(responder->lastMessage().text.startsWith(QStringLiteral("Para gerar um Novo Código de Barra")));
    ASSERT_TRUE(form->salvar());

    // Product 2 whose code is already used by product 1's bar code.
    newProduct(QStringLiteral("SEGUNDO"));
    // Typing code 1 again makes the generated number equal to the first product's, so the field is
    // left empty. The message ends with that code so the operator can choose a higher one. The
    // record is never saved; TearDown cancels it.
    f("COD_PROD").setAsInteger(1);
    form->BTN_GERARClick();
    EXPECT_TRUE(f("CODBARRA_PROD").isNull());
    EXPECT_TRUE(responder->lastMessage().text.startsWith(
        QStringLiteral("O Código de barra gerado( 7890010000014 ) acabou sendo igual a um já existente")));
    EXPECT_TRUE(responder->lastMessage().text.endsWith(QStringLiteral("SUPERIOR a esse ( 00001)")));
}

// The EAN-13 picture beside the bar-code field follows the record and scans;
// the register keeps its layout from one record to the next.
TEST_F(ProductRegister, TheBarCodePictureShowsTheProductsCodeAndTheLayoutStays)
{
    newProduct(QStringLiteral("COM CODIGO"));
    form->BTN_GERARClick();
    ASSERT_TRUE(form->salvar());
    // The second product has no bar code and a much longer name, the two differences that could
    // push the controls about.
    newProduct(QStringLiteral("SEM CODIGO COM UM NOME BEM MAIS LONGO QUE O PRIMEIRO"));
    f("CODSUBCLA_PROD").setAsString(QStringLiteral("1A"));
    ASSERT_TRUE(form->salvar());

    produtos().first();
    // Pending layout and paint work has to run before positions are read or the window is grabbed.
    QApplication::processEvents();
    ASSERT_TRUE(form->VrkDBBarcode1->isVisible());
    // Drawn as the window shows it, the picture well inside the window.
    const QRect inWindow(form->VrkDBBarcode1->mapTo(form.get(), QPoint()), form->VrkDBBarcode1->size());
    // The area is grabbed from the whole window and not from the bar-code control alone, so
    // anything that covers or cuts the bars would spoil the decoding.
    const QImage picture = form->grab(inWindow).toImage().convertToFormat(QImage::Format_Grayscale8);
    EXPECT_EQ(qn::test::decodeBarcode(picture, btCodeEAN13), "7890010000014");
    const QRect codeAt = form->VrkDBBarcode1->geometry();
    const QRect nameAt = form->DB_NOME->geometry();
    const QRect subclassAt = form->NomeSubclass->geometry();

    // Moves to the product without a bar code; the three positions noted above must be exactly the
    // same.
    produtos().last();
    QApplication::processEvents();
    EXPECT_EQ(form->VrkDBBarcode1->geometry(), codeAt);
    EXPECT_EQ(form->DB_NOME->geometry(), nameAt);
    EXPECT_EQ(form->NomeSubclass->geometry(), subclassAt);
}

TEST_F(ProductRegister, TaxCodesAreCheckedByTheCompanysRegimeAndPicked)
{
    addTaxCode(QStringLiteral("CST ICMS NORMAL"), QStringLiteral("00"), QStringLiteral("Tributada"));
    addTaxCode(QStringLiteral("CST ICMS SIMPLES"), QStringLiteral("101"), QStringLiteral("Simples"));
    addTaxCode(QStringLiteral("CFOP"), QStringLiteral("5102"), QStringLiteral("Venda"));
    saveNew(QStringLiteral("TRIBUTADO"));

    // The regime is changed in the table while the window is open, and the next check follows it.
    // Under the normal regime 00 is found and 101 is not, though 101 is registered; under Simples
    // Nacional 101 passes.
    execute(QStringLiteral("UPDATE EMPRESA SET REG_EMP = 'Tributação Normal' WHERE AUTCOD_EMP = 1"));
    EXPECT_TRUE(form->checa_tributo(QStringLiteral("CST_ICMS"), QStringLiteral("00"), nullptr));
    EXPECT_FALSE(form->checa_tributo(QStringLiteral("CST_ICMS"), QStringLiteral("101"), nullptr));
    EXPECT_EQ(responder->lastMessage().text,
              QStringLiteral("Código de Tributo não Existente ou Não Pertence ao Regime Tributário da Empresa"));
    execute(QStringLiteral("UPDATE EMPRESA SET REG_EMP = 'Simples Nacional' WHERE AUTCOD_EMP = 1"));
    EXPECT_TRUE(form->checa_tributo(QStringLiteral("CST_ICMS"), QStringLiteral("101"), nullptr));

    // The pick list of CFOP writes into the product and leaves it in edit state.
    responder->onModal([](QDialog* dialog) {
        auto* trib = qobject_cast<TForm_trib*>(dialog);
        ASSERT_TRUE(trib);
        EXPECT_EQ(trib->caption(), QStringLiteral("PESQUISA TRIBUTOS CADASTRADOS"));
        EXPECT_EQ(trib->LBL_NOMETRIB->text(), QStringLiteral("CÓDIGOS DO CFOP"));
        // Of the three registered codes only the CFOP one is listed, so the double click can pick
        // no other.
        EXPECT_EQ(trib->CDS_TRIB->recordCount(), 1);
        trib->DBGrid1DblClick();
    });
    form->pesquisarTributo(5);
    EXPECT_EQ(f("CFOP_PROD").asString(), QStringLiteral("5102"));
    EXPECT_TRUE(form->isEditing());
    EXPECT_TRUE(form->BTN_SALVAR->isEnabled());
}

TEST_F(ProductRegister, SupplierAndSubclassAreCheckedWhenLeft)
{
    addClass(2, QStringLiteral("LIMPEZA"));
    addSubclass(2, QStringLiteral("2A"), QStringLiteral("Sabões"));
    newProduct(QStringLiteral("DETERGENTE"));
    form->DB_CODFOR->clear();
    // newProduct has already filled in the supplier, so the control and the field are both emptied
    // before the codes are typed.
    f("CODFOR_PROD").clear();
    typeAndLeave(form->DB_CODFOR, QStringLiteral("999"), form->DB_CODCLASSE);
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Fornecedor não Cadastrado!"));
    // An unknown code is not left in the record, so it cannot be saved by accident.
    EXPECT_TRUE(f("CODFOR_PROD").isNull());
    typeAndLeave(form->DB_CODFOR, QString::number(supplier), form->DB_CODCLASSE);
    EXPECT_EQ(form->NomeFornecedor->text(), QStringLiteral("FABRICA UM"));

    // Subclass 2A does not belong to class 1: No clears it, Yes keeps it.
    responder->answers({ui::Answer::No});
    // 2A exists but belongs to class 2, while the product is in class 1; that is why the window
    // asks instead of reporting an unknown code.
    typeAndLeave(form->DB_CODSUBCLA, QStringLiteral("2a"), form->DB_UND);
    EXPECT_TRUE(responder->lastMessage().text.startsWith(QStringLiteral("Atenção... ESSA SUBCLASSE NÃO PERTECE")));
    EXPECT_TRUE(f("CODSUBCLA_PROD").isNull());
    responder->answers({ui::Answer::Yes});
    typeAndLeave(form->DB_CODSUBCLA, QStringLiteral("2a"), form->DB_UND);
    // The code was typed in small letters and is stored in capitals. It is trimmed because the
    // field may be padded with blanks.
    EXPECT_EQ(f("CODSUBCLA_PROD").asString().trimmed(), QStringLiteral("2A"));
    f("CODCLASSE_PROD").setAsInteger(2);
    // Earlier messages are dropped so that the check below sees only what this last entry causes.
    responder->clearMessages();
    typeAndLeave(form->DB_CODSUBCLA, QStringLiteral("2A"), form->DB_UND);
    EXPECT_TRUE(responder->messages().empty()) << "a subclass of the class is taken silently";
}

TEST_F(ProductRegister, ClosingIsRefusedWhileEditing)
{
    newProduct(QStringLiteral("ABERTO"));
    form->close();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(responder->lastMessage().text,
              QStringLiteral("Favor, antes de Fechar...Salve ou Cancele os dados editados antes de Fechar"));
    form->BTN_CANCELARClick();
    form->close();
    EXPECT_FALSE(form->isVisible());
    // The accepted close also closes the product data set; the refused one above leaves it open
    // for the edit to go on.
    EXPECT_FALSE(produtos().isActive());
}

TEST_F(ProductRegister, ProductSheetPrintsTheOneProduct)
{
    saveNew(QStringLiteral("IMPRESSO"));
    saveNew(QStringLiteral("OUTRO"));
    produtos().first();
    // Stays at -1 if the print hook is never called or gets no report, so the check for one row
    // cannot pass by chance.
    int rows = -1;
    QString subtitle;
    std::shared_ptr<report::PreparedReport> sheet;
    // Stands in for the print dialog. The rows are counted and the report is prepared inside it,
    // because the data set is narrowed to the one product only while the printing call runs.
    shell::printDialog() = [&](std::unique_ptr<report::Report> report, const QString& sub) {
        subtitle = sub;
        rows = report ? dm->CDS_PRODUTOS->recordCount() : -1;
        if (report)
            sheet = report->prepare();
    };
    form->BTN_IMPRIMIRClick();
    // The hook refers to local variables of this test and must not outlive it.
    shell::printDialog() = nullptr;
    EXPECT_EQ(subtitle, QStringLiteral("Ficha do produto"));
    EXPECT_EQ(rows, 1) << "the sheet is printed over the current product only";
    EXPECT_FALSE(produtos().isFiltered());
    // The first product is still the current one after printing, so the operator stays where he
    // was.
    EXPECT_EQ(f("NOME_PROD").asString(), QStringLiteral("IMPRESSO"));

    // Nothing prints over anything else, and every caption fits its place.
    ASSERT_TRUE(sheet);
    // Blank texts are left out, as they print nothing and may lie over others. The list holds
    // pointers into the page's items, which the prepared sheet keeps alive.
    std::vector<const report::TextRun*> runs;
    for (const auto& item : sheet->page(1).items)
        if (const auto* run = std::get_if<report::TextRun>(&item); run && !run->text.trimmed().isEmpty())
            runs.push_back(run);
    for (std::size_t i = 0; i < runs.size(); ++i) {
        QFont font = runs[i]->font.toQFont();
        // A pixel size is a whole number, so measuring at ten times the size keeps fractions of a
        // point: a 9 point font is measured at 90 pixels, and a text 400 pixels wide is 40 points,
        // about 14.1 mm.
        font.setPixelSize(int(runs[i]->font.pointSize * 10)); // ten pixels a point
        const qreal widthMm = QFontMetricsF(font).horizontalAdvance(runs[i]->text) / 10 * report::kMmPerPoint;
        // Half a millimetre is allowed for small differences in font measurement.
        EXPECT_LE(widthMm, runs[i]->rect.width() + 0.5) << runs[i]->text.toStdString();
        // Starting at i + 1 compares each pair once and never a text with itself.
        for (std::size_t j = i + 1; j < runs.size(); ++j)
            EXPECT_FALSE(runs[i]->rect.intersects(runs[j]->rect))
                << runs[i]->text.toStdString() << " over " << runs[j]->text.toStdString();
    }
}

} // namespace
