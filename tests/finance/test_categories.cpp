// The expense-category panel on the class window: the two uses, the
// standard categories, duplicate names and the close guard.

#include "books_fixture.h"

#include "finance/category_panel.h"
#include "platform/db/client_dataset.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_navigator.h"
#include "registers/products/unt_classe.h"

#include <QLabel>
#include <QPushButton>

namespace {

using qn::test::BooksTest;

// Drives the expense-category panel inside the class window against the test database, in its
// cash-book and payables uses. abrir opens a window and switches it to one use, and novo types and
// saves through the panel's own click handlers. Results are read from the dataset dm->CDS_CAT that
// the panel edits, from the table itself and from the last message the responder received. The
// panel pointer is good only as long as form holds the window it came from.
class Categories : public BooksTest {
protected:
    void TearDown() override
    {
        // The window goes first, because its panel works on dm->CDS_CAT, which the base fixture
        // provides.
        form.reset();
        BooksTest::TearDown();
    }
    finance::CategoryPanel* abrir(finance::CategoryUse use)
    {
        form = openWindow<TForm_classe>();
        return finance::mostrarCategorias(*form, use);
    }
    void novo(finance::CategoryPanel& p, const QString& nome)
    {
        p.BTN_NOVOCClick();
        dm->CDS_CAT->fieldByName(QStringLiteral("NOME_CAT"))->setAsString(nome);
        p.BTN_SALVARCClick();
    }
    int count(const QString& nome)
    {
        // The name goes between quotes as it is, so it must hold no apostrophe. The comparison
        // respects case: "saldo anterior" and "SALDO ANTERIOR" are counted apart.
        return int(scalar(QStringLiteral("SELECT COUNT(*) FROM CATEGORIA_DESP WHERE NOME_CAT = '%1'").arg(nome)));
    }
    std::unique_ptr<TForm_classe> form;
};

TEST_F(Categories, EachUseShowsItsOwnAndTheStandardNamesStayFixed)
{
    finance::CategoryPanel* p = abrir(finance::CategoryUse::CashBook);
    EXPECT_EQ(form->caption(), QStringLiteral("QUIRANOVA - CONTROLE DE CATEGORIAS"));
    EXPECT_EQ(form->Tag, 1);
    EXPECT_EQ(p->Label2->text(), QStringLiteral("CATEGORIAS PARA MOV. DE CAIXA"));
    EXPECT_FALSE(form->Panel1->isVisible());
    // Three of the four starting categories (16, 17 and 18) belong to the cash book; the fourth,
    // 19, shows up under payables.
    EXPECT_EQ(dm->CDS_CAT->recordCount(), 3);
    EXPECT_FALSE(p->DBEdit2->isEnabled()) << "16 is standard";
    EXPECT_TRUE(p->BTN_NOVOC->isEnabled());
    EXPECT_FALSE(p->BTN_SALVARC->isEnabled());

    novo(*p, QStringLiteral("TROCO"));
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Categoria Gravada com sucesso!"));
    // The new row takes its USO from the use the window was opened in: 1, the same number as the
    // form's Tag.
    EXPECT_EQ(scalar(QStringLiteral("SELECT USO FROM CATEGORIA_DESP WHERE NOME_CAT = 'TROCO'")), 1);
    EXPECT_TRUE(p->DBEdit2->isEnabled());
    // After the save the cursor is on TROCO, whose name may be edited. Moving to the first record
    // lands on a standard one, and the edit must lock again.
    p->DBNavigator1->clickButton(ui::DBNavigator::First);
    EXPECT_FALSE(p->DBEdit2->isEnabled());
    // Assigning to form would build the second window before destroying the first, so the first is
    // dropped here.
    form.reset();

    p = abrir(finance::CategoryUse::Payables);
    EXPECT_EQ(p->Label2->text(), QStringLiteral("CATEGORIAS PARA O CONTAS A PAGAR"));
    EXPECT_EQ(dm->CDS_CAT->recordCount(), 1);
    EXPECT_FALSE(p->DBEdit2->isEnabled()) << "19 is standard in either use";
}

TEST_F(Categories, StandardCategoriesCannotBeDeleted)
{
    finance::CategoryPanel* p = abrir(finance::CategoryUse::CashBook);
    novo(*p, QStringLiteral("TROCO"));
    for (int standard : {16, 17, 18}) {
        // The delete button acts on the current record, so the cursor is placed first.
        ASSERT_TRUE(dm->CDS_CAT->locate(QStringLiteral("AUTOCOD"), standard));
        // With a Yes waiting, a category that survives was kept by the standard rule and not by
        // the operator's answer.
        responder->answers({ui::Answer::Yes});
        p->BTN_EXCLUIRCClick();
        EXPECT_EQ(responder->lastMessage().text,
                  QStringLiteral("Não é permitido excluir essa categoria, ela é Padrão!"));
    }
    ASSERT_TRUE(dm->CDS_CAT->locate(QStringLiteral("NOME_CAT"), QStringLiteral("TROCO")));
    responder->answers({ui::Answer::No});
    p->BTN_EXCLUIRCClick();
    EXPECT_EQ(count(QStringLiteral("TROCO")), 1);
    responder->answers({ui::Answer::Yes});
    p->BTN_EXCLUIRCClick();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Categoria exclusa com sucesso!"));
    EXPECT_EQ(count(QStringLiteral("TROCO")), 0);
    // The four starting rows remain; TROCO was the fifth.
    EXPECT_EQ(rowCount("CATEGORIA_DESP"), 4);
}

TEST_F(Categories, ANameInCapitalsThatExistsGetsTwoAndWaits)
{
    finance::CategoryPanel* p = abrir(finance::CategoryUse::Payables);
    novo(*p, QStringLiteral("SALDO ANTERIOR")); // a cash category's name
    EXPECT_TRUE(responder->lastMessage().text.startsWith(
        QStringLiteral("O sistema detectou que já existe 1 cadastro de categoria com esse mesmo nome")));
    // One existing namesake gives the suffix 2. The name is only put in the field, and a second
    // save is needed to write it.
    EXPECT_EQ(dm->CDS_CAT->fieldByName(QStringLiteral("NOME_CAT"))->asString(), QStringLiteral("SALDO ANTERIOR 2"));
    EXPECT_TRUE(p->BTN_SALVARC->isEnabled());
    EXPECT_FALSE(p->BTN_CANCELARC->isEnabled());
    p->BTN_SALVARCClick();
    EXPECT_EQ(count(QStringLiteral("SALDO ANTERIOR 2")), 1);
    EXPECT_EQ(count(QStringLiteral("SALDO ANTERIOR")), 1);

    novo(*p, QStringLiteral("saldo anterior")); // small letters are not caught
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Categoria Gravada com sucesso!"));
    EXPECT_EQ(count(QStringLiteral("saldo anterior")), 1);
}

TEST_F(Categories, TheWindowStaysOpenWhileACategoryIsTyped)
{
    finance::CategoryPanel* p = abrir(finance::CategoryUse::CashBook);
    p->BTN_NOVOCClick();
    EXPECT_TRUE(p->BTN_SALVARC->isEnabled());
    EXPECT_FALSE(p->BTN_NOVOC->isEnabled());
    // Closing is refused while the record is being edited. After the cancel the same call
    // succeeds, and the count of 4 shows that the unfinished row was not stored.
    form->close();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(responder->lastMessage().text,
              QStringLiteral("Você está em Edição, favor grave os dados em Edição ou cancele!"));
    p->BTN_CANCELARCClick();
    form->close();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(rowCount("CATEGORIA_DESP"), 4);
}

} // namespace
