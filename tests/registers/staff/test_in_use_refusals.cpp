// Deleting a code that products (or card receipts, or open bills) still use
// is refused with how many use it; once nothing does, the delete asks and deletes as before.

#include "registers/products/product_fixture.h"

#include "platform/db/client_dataset.h"
#include "registers/customers/unt_fornecedor.h"
#include "registers/products/unt_classe.h"
#include "registers/products/unt_form_trib.h"
#include "registers/products/unt_subclasse.h"
#include "registers/staff/unt_form_cartbanco.h"

#include <QComboBox>
#include <QPushButton>

#include <functional>

namespace {

using qn::test::RegisterFixture;

// Checks that a code still in use cannot be deleted and that the refusal names how many records
// use it. One table of cases covers class, subclass, supplier, tax code and card, and a single
// loop runs them all. For each case the loop prepares the code and its users, tries the delete,
// frees the code and tries again. The cases share one database, so each must leave its table empty
// for the row counts of the next one to hold.
class InUseRefusal : public RegisterFixture {
protected:
    void addProduct(int code, const QString& columns, const QString& values)
    {
        // The code fills %2 twice, as the key and inside the name, so product 1 is called 'P1'.
        // The columns and values are passed in because each case links the product through a
        // different column.
        execute(QStringLiteral("INSERT INTO PRODUTOS (COD_PROD, NOME_PROD, %1) VALUES (%2, 'P%2', %3)")
                    .arg(columns, QString::number(code), values));
    }
};

TEST_F(InUseRefusal, CodesInUseAreNotDeletedAndTheRefusalCountsTheUsers)
{
    struct Case {
        const char* name;
        std::function<void()> prepare; // the code and two users of it
        QString users; // the table and condition of the users, to free the code
        const char* table; // where the code lives
        std::function<void()> remove; // opens the window on the code and presses EXCLUIR
        // The whole text is compared, so the count and the singular or plural form are part of the
        // check.
        QString refusal;
    };
    // Holds the window opened by a remove step after the lambda has returned, so it is still alive
    // while the messages and rows are checked.
    std::unique_ptr<QWidget> window;
    // Shared by both supplier cases. The data set lives in dm and not in the window, so it is
    // closed and opened again to read the supplier just inserted.
    const auto removeSupplier = [&] {
        dm->CDS_FORNE->close();
        dm->CDS_FORNE->open();
        auto form = openWindow<TForm_fornecedor>();
        form->BTN_EXCLUIR->click();
        // The pointer becomes one to QWidget, which lets a single variable own windows of
        // different classes; the virtual destructor of QWidget still destroys the right one.
        window = std::move(form);
    };
    const Case cases[] = {
        {"class",
         [&] {
             addClass(5, QStringLiteral("BEBIDAS"));
             addProduct(1, QStringLiteral("CODCLASSE_PROD"), QStringLiteral("5"));
             addProduct(2, QStringLiteral("CODCLASSE_PROD"), QStringLiteral("5"));
         },
         QStringLiteral("PRODUTOS WHERE CODCLASSE_PROD = 5"), "CLASSE",
         [&] {
             // The data set may still hold rows from an earlier step, so it is closed before it
             // gets the statement the class window works with.
             dm->CDS_CLASSE->close();
             dm->CDS_CLASSE->setCommandText(TForm_classe::registerStatement());
             auto form = openWindow<TForm_classe>();
             form->BTN_EXCLUIR->click();
             window = std::move(form);
         },
         QStringLiteral("Esta classe não pode ser excluída: 2 produtos usam esta classe. Mude a classe desses "
                        "produtos antes de excluí-la.")},
        {"subclass",
         [&] {
             addClass(5, QStringLiteral("BEBIDAS"));
             addSubclass(5, QStringLiteral("5A"), QStringLiteral("Sucos"));
             // Just one product uses the subclass, which brings out the singular wording "1
             // produto usa".
             addProduct(1, QStringLiteral("CODCLASSE_PROD, CODSUBCLA_PROD"), QStringLiteral("5, '5A'"));
         },
         QStringLiteral("PRODUTOS WHERE CODSUBCLA_PROD = '5A'"), "SUBCLASSE",
         [&] {
             dm->CDS_SUBCLASSE->close();
             dm->CDS_SUBCLASSE->setCommandText(TForm_subclasse::registerStatement());
             auto form = openWindow<TForm_subclasse>();
             form->BTN_EXCLUIR->click();
             window = std::move(form);
         },
         QStringLiteral("Esta subclasse não pode ser excluída: 1 produto usa esta subclasse. Mude a subclasse desses "
                        "produtos antes de excluí-la.")},
        {"supplier",
         [&] {
             const int code = addSupplier(QStringLiteral("SUL"));
             addProduct(1, QStringLiteral("CODFOR_PROD"), QString::number(code));
             addProduct(2, QStringLiteral("CODFOR_PROD"), QString::number(code));
             addProduct(3, QStringLiteral("CODFOR_PROD"), QString::number(code));
         },
         QStringLiteral("PRODUTOS WHERE CODFOR_PROD IS NOT NULL"), "FORNECEDOR",
         removeSupplier,
         QStringLiteral("Este fornecedor não pode ser excluído: 3 produtos usam este fornecedor. Mude o fornecedor "
                        "desses produtos antes de excluí-lo.")},
        {"supplier with bills to pay",
         [&] {
             const int code = addSupplier(QStringLiteral("NORTE"));
             // Two bills are unpaid and one has a payment date. The refusal must count 2, and
             // since only the unpaid ones are removed afterwards, the second delete also shows
             // that a paid bill does not hold the supplier back.
             for (const char* paid : {"NULL", "NULL", "'2026-01-10'"})
                 execute(QStringLiteral("INSERT INTO PAGAR (COD_FOR_PAG, VLR_PAG, VENC_PAG, DATAPAG_PAG) VALUES "
                                        "(%1, 100, '2026-01-05', %2)")
                             .arg(code)
                             .arg(QLatin1String(paid)));
         },
         QStringLiteral("PAGAR WHERE DATAPAG_PAG IS NULL"), "FORNECEDOR",
         removeSupplier,
         QStringLiteral("Este fornecedor não pode ser excluído: 2 contas a pagar em aberto são deste fornecedor. "
                        "Pague-as ou exclua-as do Contas a Pagar antes de excluí-lo.")},
        {"tax code",
         [&] {
             addTaxCode(QStringLiteral("CFOP"), QStringLiteral("5102"), QStringLiteral("Venda"));
             addProduct(1, QStringLiteral("CFOP_PROD"), QStringLiteral("5102"));
         },
         QStringLiteral("PRODUTOS WHERE CFOP_PROD = 5102"), "TAB_TRIB",
         [&] {
             auto form = openWindow<TForm_trib>();
             // The tax kind has to be chosen first so that the 5102 row is loaded when the delete
             // button is pressed. The change handler is then called directly.
             form->ComboBox1->setCurrentIndex(form->ComboBox1->findText(QStringLiteral("CFOP")));
             form->ComboBox1Change();
             form->BTN_EXCLUIR->click();
             window = std::move(form);
         },
         QStringLiteral("Este tributo não pode ser excluído: 1 produto usa este tributo. Mude o tributo desses "
                        "produtos antes de excluí-lo.")},
        {"card",
         [&] {
             // The key is set to 7 explicitly so that the two receipts below can refer to it.
             execute(QStringLiteral("INSERT INTO CARTOES (AUTCOD_CART, NOME_CART, DESC_NO_VENC, DESC_NO_PARC, "
                                    "DESC_NO_DEB) VALUES (7, 'VISA', 1, 2, 3)"));
             execute(QStringLiteral("INSERT INTO CTL_CARTAO (PED_VEND_CCART, COD_CART, NOMECAR_CCART, VALOR_CCART) "
                                    "VALUES (10, 7, 'VISA', 50)"));
             execute(QStringLiteral("INSERT INTO CTL_CARTAO (PED_VEND_CCART, COD_CART, NOMECAR_CCART, VALOR_CCART) "
                                    "VALUES (11, 7, 'VISA', 20)"));
         },
         QStringLiteral("CTL_CARTAO WHERE COD_CART = 7"), "CARTOES",
         [&] {
             auto form = openWindow<TFORM_CART_BANCO>(TFORM_CART_BANCO::Cadastro::Cartoes);
             // The constructor is followed by abrir() here as well, before the delete button is
             // used.
             form->abrir();
             form->BTN_EXCLUIR2->click();
             window = std::move(form);
         },
         QStringLiteral("Este cartão não pode ser excluído: 2 lançamentos de cartão usam este cartão.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        responder->clearMessages();
        // A Yes is ready although no question is expected. Should one appear, it would be
        // accepted, and both the message count and the row count below would show it.
        responder->answers({ui::Answer::Yes});
        c.remove();
        ASSERT_FALSE(responder->messages().empty());
        EXPECT_EQ(responder->messages().front().text, c.refusal);
        EXPECT_EQ(responder->messages().front().icon, ui::Icon::Warning);
        EXPECT_EQ(responder->messages().size(), 1u) << "no question after the refusal";
        EXPECT_EQ(rowCount(c.table), 1);
        // The refused window is dropped before its code is freed, so the second attempt starts
        // with a new one.
        window.reset();

        // Nothing uses the code any more: it is deleted as before.
        execute(QStringLiteral("DELETE FROM ") + c.users);
        responder->clearMessages();
        // Questions are answered Yes and everything else Ok, so the step does not depend on how
        // many messages a window shows around its delete.
        responder->onMessage([](const ui::test::Message& m) {
            return m.buttons == ui::Buttons::YesNo ? ui::Answer::Yes : ui::Answer::Ok;
        });
        c.remove();
        // The handler is taken away again so that the next case starts from its own queued answer.
        responder->onMessage(nullptr);
        EXPECT_EQ(rowCount(c.table), 0);
        window.reset();
        // The subclass case deletes only its subclass and leaves class 5 behind, so the table is
        // emptied after each pass.
        execute(QStringLiteral("DELETE FROM CLASSE"));
    }
}

} // namespace
