// Classes, subclasses and tax codes through their windows.

#include "product_fixture.h"

#include "platform/db/client_dataset.h"
#include "platform/db/generator.h"
#include "platform/sheet/xlsx_writer.h"
#include "platform/ui/db_edit.h"
#include "registers/products/unt_classe.h"
#include "registers/products/unt_form_trib.h"
#include "registers/products/unt_subclasse.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using qn::test::RegisterFixture;

// Each test gets a freshly opened class window and mostly calls its handlers directly, then
// compares the CLASSE table, the widgets and the last message the responder recorded.
class ClassRegister : public RegisterFixture {
protected:
    void SetUp() override
    {
        RegisterFixture::SetUp();
        // The dataset belongs to dm, not to the window, so its statement is set here before the
        // window opens; ClosingPutsTheStatementBack checks that closing undoes it.
        dm->CDS_CLASSE->setCommandText(TForm_classe::registerStatement());
        form = openWindow<TForm_classe>();
        activate(form.get());
    }
    void TearDown() override
    {
        // Members are destroyed only after TearDown, so without this reset the window would
        // outlive whatever the base class takes down.
        form.reset();
        RegisterFixture::TearDown();
    }
    // Enters a class from NOVO to save and returns what salvar returns. setText overwrites the
    // code NOVO proposed, and since the focus is not moved, what is tested is the check made at
    // saving.
    bool saveClass(const QString& code, const QString& name)
    {
        form->BTN_NOVOClick();
        form->Ed_cod->setText(code);
        form->Ed_nomeclasse->setText(name);
        return form->salvar();
    }
    std::unique_ptr<TForm_classe> form;
};

TEST_F(ClassRegister, ProposesTheNextCodeAndStoresTheNameInCapitals)
{
    form->BTN_NOVOClick();
    // The table is empty, so the first proposal is 1.
    EXPECT_EQ(form->Ed_cod->text(), QStringLiteral("1"));
    EXPECT_TRUE(form->Ed_nomeclasse->hasFocus());
    form->Ed_nomeclasse->setText(QStringLiteral("bebidas"));
    ASSERT_TRUE(form->salvar());
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Classe Gravada com sucesso!"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT NOME_CLA FROM CLASSE WHERE AUTCOD_CLA = 1")), QStringLiteral("BEBIDAS"));
    // A save ends the entry: the code is cleared and NOVO is on again, which lets saveClass run
    // several times on one window.
    EXPECT_TRUE(form->Ed_cod->text().isEmpty());
    EXPECT_TRUE(form->BTN_NOVO->isEnabled());
}

TEST_F(ClassRegister, DeleteIsOffWhileAClassIsBeingEntered)
{
    // The saved row gives Alterarclasse1Click a class to change further down. Both ways into an
    // entry, new and change, must switch EXCLUIR off, and cancelling must switch it back on.
    ASSERT_TRUE(saveClass(QStringLiteral("1"), QStringLiteral("UM")));
    EXPECT_TRUE(form->BTN_EXCLUIR->isEnabled());
    form->BTN_NOVOClick();
    EXPECT_FALSE(form->BTN_EXCLUIR->isEnabled());
    form->BTN_CANCELARClick();
    EXPECT_TRUE(form->BTN_EXCLUIR->isEnabled());
    form->Alterarclasse1Click();
    EXPECT_FALSE(form->BTN_EXCLUIR->isEnabled());
    form->BTN_CANCELARClick();
}

TEST_F(ClassRegister, TypedCodeMovesTheGeneratorOnlyWhenAhead)
{
    ASSERT_TRUE(saveClass(QStringLiteral("3"), QStringLiteral("TRES")));
    // The value after saving 3 is captured, not asserted, so the test fixes how the generator
    // moves and not where it starts. Code 4 follows 3 directly and must leave it alone; 9 skips 5
    // to 8 and must pull it to exactly 9.
    const qint64 before = db::generatorValue(dm->CONEX, QStringLiteral("GEN_CLASSE_ID"));
    ASSERT_TRUE(saveClass(QStringLiteral("4"), QStringLiteral("QUATRO")));
    EXPECT_EQ(db::generatorValue(dm->CONEX, QStringLiteral("GEN_CLASSE_ID")), before) << "4 after 3 is not ahead";
    ASSERT_TRUE(saveClass(QStringLiteral("9"), QStringLiteral("NOVE")));
    EXPECT_EQ(db::generatorValue(dm->CONEX, QStringLiteral("GEN_CLASSE_ID")), 9);
}

TEST_F(ClassRegister, RefusesAnEmptyOrZeroCode)
{
    const std::pair<const char*, const char*> cases[] = {
        {"", "Informe o código da Classe"},
        {"0", "Classe ZERO não é permitido!"},
    };
    // A refusal keeps the entry open, with SALVAR still on and the focus back in the code.
    // Cancelling ends it, so the next case starts from a fresh NOVO.
    for (auto [code, message] : cases) {
        EXPECT_FALSE(saveClass(QString::fromLatin1(code), QStringLiteral("X")));
        EXPECT_EQ(responder->lastMessage().text, QString::fromUtf8(message));
        EXPECT_TRUE(form->Ed_cod->hasFocus());
        EXPECT_TRUE(form->BTN_SALVAR->isEnabled());
        form->BTN_CANCELARClick();
    }
    EXPECT_EQ(rowCount("CLASSE"), 0);
}

TEST_F(ClassRegister, DeletingAClassTakesItsSubclassesAlong)
{
    ASSERT_TRUE(saveClass(QStringLiteral("5"), QStringLiteral("CINCO")));
    addSubclass(5, QStringLiteral("5A"), QStringLiteral("Uma"));
    // A row of another class as a control: deleting class 5 must leave it, which a delete without
    // a class condition would not.
    addSubclass(6, QStringLiteral("6A"), QStringLiteral("Outra"));
    // The delete acts on the dataset's current row, so the class is located first.
    ASSERT_TRUE(dm->CDS_CLASSE->locate(QStringLiteral("AUTCOD_CLA"), 5));

    // The answer is queued before the click because the question is asked and answered while the
    // handler runs.
    responder->answers({ui::Answer::No});
    form->BTN_EXCLUIRClick();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Tentativa cancelada!"));
    EXPECT_EQ(rowCount("CLASSE"), 1);

    responder->answers({ui::Answer::Yes});
    form->BTN_EXCLUIRClick();
    EXPECT_EQ(rowCount("CLASSE"), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM SUBCLASSE WHERE COD_CLA = 5")), QStringLiteral("0"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM SUBCLASSE WHERE COD_CLA = 6")), QStringLiteral("1"));
}

TEST_F(ClassRegister, ChangingAClassKeepsItsCode)
{
    ASSERT_TRUE(saveClass(QStringLiteral("2"), QStringLiteral("DOIS")));
    form->Alterarclasse1Click();
    // The code identifies the row, so it is shown but locked during a change. The single row left
    // at the end proves that the save updated class 2 and did not insert another.
    EXPECT_FALSE(form->Ed_cod->isEnabled());
    EXPECT_EQ(form->Ed_cod->text(), QStringLiteral("2"));
    form->Ed_nomeclasse->setText(QStringLiteral("segundo"));
    ASSERT_TRUE(form->salvar());
    EXPECT_EQ(scalar(QStringLiteral("SELECT NOME_CLA FROM CLASSE WHERE AUTCOD_CLA = 2")), QStringLiteral("SEGUNDO"));
    EXPECT_EQ(rowCount("CLASSE"), 1);
}

TEST_F(ClassRegister, ClosingPutsTheStatementBack)
{
    form->close();
    // The dataset outlives the window, so it must be left closed and with the plain select, not
    // the register's statement.
    EXPECT_FALSE(dm->CDS_CLASSE->isActive());
    EXPECT_EQ(dm->CDS_CLASSE->commandText(), QStringLiteral("select * from CLASSE"));
}

// Works like the class fixture, with class 5 already stored so that there is a class to attach
// subclasses to. Edit3 takes the class code, Edit2 shows the class name, Edit5 holds the subclass
// code and Edit1 its name.
class SubclassRegister : public RegisterFixture {
protected:
    void SetUp() override
    {
        RegisterFixture::SetUp();
        addClass(5, QStringLiteral("CINCO"));
        // Closed before the statement is replaced, so the next opening runs the new one.
        dm->CDS_SUBCLASSE->close();
        dm->CDS_SUBCLASSE->setCommandText(TForm_subclasse::registerStatement());
        form = openWindow<TForm_subclasse>();
        activate(form.get());
    }
    void TearDown() override
    {
        form.reset();
        RegisterFixture::TearDown();
    }
    // New subclass of a class: class code typed and left, then the name entered.
    void startSubclass(const QString& classCode)
    {
        form->BTN_NOVOClick();
        // Leaving Edit3 is what looks up the class name and proposes the code. A plain setText
        // would skip both, so the focus has to move.
        typeAndLeave(form->Edit3, classCode, form->Edit1);
    }
    std::unique_ptr<TForm_subclasse> form;
};

TEST_F(SubclassRegister, ProposesTheFirstFreeLetterAndStoresTheCodeInCapitals)
{
    startSubclass(QStringLiteral("5"));
    EXPECT_EQ(form->Edit2->text(), QStringLiteral("CINCO"));
    // The proposal is the class number followed by the first letter not yet taken, here 5 and A.
    EXPECT_EQ(form->Edit5->text(), QStringLiteral("5A"));
    form->Edit1->setText(QStringLiteral("Sucos naturais"));
    ASSERT_TRUE(form->salvar());
    EXPECT_EQ(scalar(QStringLiteral("SELECT NOME_SUB FROM SUBCLASSE WHERE COD_SUBCLA = '5A'")),
              QStringLiteral("Sucos naturais"))
        << "a subclass name is stored as typed";
    // The list in the window already shows the new row, without the test reopening it.
    EXPECT_EQ(form->CDS_DETALHE->recordCount(), 1);

    startSubclass(QStringLiteral("5"));
    EXPECT_EQ(form->Edit5->text(), QStringLiteral("5B"));
    form->Edit1->setText(QStringLiteral("Refrigerantes"));
    ASSERT_TRUE(form->salvar());

    // Deleting 5A frees its letter: the next proposal is 5A again, not a repeated 5B.
    ASSERT_TRUE(form->CDS_DETALHE->locate(QStringLiteral("COD_SUBCLA"), QStringLiteral("5A")));
    responder->answers({ui::Answer::Yes});
    form->BTN_EXCLUIRClick();
    EXPECT_EQ(rowCount("SUBCLASSE"), 1);
    startSubclass(QStringLiteral("5"));
    EXPECT_EQ(form->Edit5->text(), QStringLiteral("5A"));
    form->BTN_CANCELARClick();

    // A typed code is not replaced, and is stored in capitals.
    form->BTN_NOVOClick();
    typeAndLeave(form->Edit3, QStringLiteral("5"), form->Edit5);
    // Edit5 already holds the proposed 5A; typeAndLeave selects it, so 5c replaces it. The
    // capitals appear on leaving the field, before any save.
    typeAndLeave(form->Edit5, QStringLiteral("5c"), form->Edit1);
    EXPECT_EQ(form->Edit5->text(), QStringLiteral("5C"));
    form->Edit1->setText(QStringLiteral("Chás"));
    ASSERT_TRUE(form->salvar());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM SUBCLASSE WHERE COD_SUBCLA = '5C'")), QStringLiteral("1"));
}

// Products name their subclass by its code: a second row under one code would
// list each of its products twice wherever products meet their subclass.
TEST_F(SubclassRegister, RefusesACodeAnotherSubclassHas)
{
    startSubclass(QStringLiteral("5"));
    form->Edit1->setText(QStringLiteral("Sucos"));
    ASSERT_TRUE(form->salvar());

    form->BTN_NOVOClick();
    typeAndLeave(form->Edit3, QStringLiteral("5"), form->Edit5);
    // Typed in small letters on purpose: 5a clashes with the stored 5A only once it is put in
    // capitals.
    typeAndLeave(form->Edit5, QStringLiteral("5a"), form->Edit1);
    form->Edit1->setText(QStringLiteral("Chás"));
    EXPECT_FALSE(form->salvar());
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Já existe uma Subclasse com esse código!"));
    EXPECT_EQ(rowCount("SUBCLASSE"), 1);
    // The refused entry is still open with its class and name, so changing the code alone is
    // enough for the same entry to be saved.
    form->Edit5->setText(QStringLiteral("5B"));
    EXPECT_TRUE(form->salvar());
    EXPECT_EQ(rowCount("SUBCLASSE"), 2);
}

TEST_F(SubclassRegister, AfterSavingTheFocusLeavesTheButtonsForNovo)
{
    startSubclass(QStringLiteral("5"));
    form->Edit1->setText(QStringLiteral("Sucos"));
    QTest::keyClick(form->Edit1, Qt::Key_Return); // Enter in the name goes to SALVAR
    // An ASSERT, because the next key is sent to SALVAR and would prove nothing if Enter had left
    // the focus elsewhere.
    ASSERT_EQ(QApplication::focusWidget(), form->BTN_SALVAR);
    QTest::keyClick(form->BTN_SALVAR, Qt::Key_F5);
    EXPECT_EQ(rowCount("SUBCLASSE"), 1);
    EXPECT_FALSE(form->BTN_SALVAR->isEnabled());
    // Qt moves the focus to the next widget when the focused one is disabled, and saving disables
    // SALVAR. The window therefore has to choose where the focus lands.
    EXPECT_EQ(QApplication::focusWidget(), form->BTN_NOVO) << "never on EXCLUIR, where Enter would delete";
}

TEST_F(SubclassRegister, ProposalFitsTheThreeCharacterCode)
{
    addClass(99, QStringLiteral("NOVENTA E NOVE"));
    addClass(100, QStringLiteral("CEM"));
    startSubclass(QStringLiteral("99"));
    // 99 and a letter make exactly three characters, the longest code that fits.
    EXPECT_EQ(form->Edit5->text(), QStringLiteral("99A"));
    form->BTN_CANCELARClick();
    // "100A" does not fit: nothing is proposed and the operator types the code.
    startSubclass(QStringLiteral("100"));
    EXPECT_EQ(form->Edit5->text(), QString());
    form->Edit1->setText(QStringLiteral("Cem"));
    // The empty code is caught at saving, so a class without a proposal cannot store a subclass
    // with no code.
    EXPECT_FALSE(form->salvar());
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Informe Código da Subclasse!"));
    form->BTN_CANCELARClick();
}

TEST_F(SubclassRegister, DeleteIsOffOnlyWhileASubclassIsBeingEntered)
{
    // No subclass is stored here, so EXCLUIR is on even over an empty list; only an open entry
    // switches it off.
    EXPECT_TRUE(form->BTN_EXCLUIR->isEnabled());
    form->BTN_NOVOClick();
    EXPECT_FALSE(form->BTN_EXCLUIR->isEnabled());
    form->BTN_CANCELARClick();
    EXPECT_TRUE(form->BTN_EXCLUIR->isEnabled());
}

// Covers both places where a class is checked: on leaving Edit3 and again in salvar. The salvar
// part fills one field at a time, so each message shows which check comes next: missing class,
// missing code, code zero, unknown class.
TEST_F(SubclassRegister, RefusesZeroMissingAndUnknownClasses)
{
    form->BTN_NOVOClick();
    typeAndLeave(form->Edit3, QStringLiteral("0"), form->Edit1);
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Classe ZERO não é permitido!"));
    form->Edit3->clear();
    typeAndLeave(form->Edit3, QStringLiteral("8"), form->Edit1);
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Não existe classe com esse número"));
    // An unknown class is also cleared from the field, which is why the save that follows
    // complains of a missing class.
    EXPECT_TRUE(form->Edit3->text().isEmpty());

    EXPECT_FALSE(form->salvar());
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Informe uma Classe ao qual pertencerá essa subclasse!"));
    // setText does not run the exit handler, so no code is proposed and Edit5 is still empty at
    // the save.
    form->Edit3->setText(QStringLiteral("5"));
    EXPECT_FALSE(form->salvar());
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Informe Código da Subclasse!"));
    form->Edit5->setText(QStringLiteral("0"));
    EXPECT_FALSE(form->salvar());
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("SubClasse ZERO não é permitido!"));
    // Set without leaving the field, so the unknown class 8 gets past the exit check and only
    // salvar can refuse it.
    form->Edit3->setText(QStringLiteral("8"));
    form->Edit5->setText(QStringLiteral("8A"));
    EXPECT_FALSE(form->salvar()) << "a class that does not exist is refused at save too";
    EXPECT_EQ(rowCount("SUBCLASSE"), 0);
}

// The first double click moves the generator to 20, the next insert takes 21, and a second double
// click must leave 21 alone. Going back to 20 would hand out 21 a second time.
TEST_F(SubclassRegister, GeneratorRepairRunsOnlyOnAnOldNumbering)
{
    addSubclass(5, QStringLiteral("5A"), QStringLiteral("Uma"));
    form->LBL_NOMESUBDblClick();
    // Only the start is compared, as the message may go on after the number.
    EXPECT_TRUE(responder->lastMessage().text.startsWith(
        QStringLiteral("Sequencia de novo Gerador de Número de Subclasses alterada para 20")));
    EXPECT_EQ(db::generatorValue(dm->CONEX, QStringLiteral("GEN_SUBCLASSE_ID")), 20);
    addSubclass(5, QStringLiteral("5B"), QStringLiteral("Duas"));
    // addSubclass names no AUTCOD_SUB, so the number stored here comes from the database and shows
    // that the moved generator is in use.
    EXPECT_EQ(scalar(QStringLiteral("SELECT AUTCOD_SUB FROM SUBCLASSE WHERE COD_SUBCLA = '5B'")), QStringLiteral("21"));
    form->LBL_NOMESUBDblClick();
    EXPECT_EQ(db::generatorValue(dm->CONEX, QStringLiteral("GEN_SUBCLASSE_ID")), 21) << "never set back";
}

// Opens the tax-code window with no kind chosen, so a test has to call chooseKind before it can
// enter or import rows.
class TaxCodeRegister : public RegisterFixture {
protected:
    void SetUp() override
    {
        RegisterFixture::SetUp();
        form = openWindow<TForm_trib>();
        activate(form.get());
    }
    void TearDown() override
    {
        form.reset();
        RegisterFixture::TearDown();
    }
    void chooseKind(const QString& kind)
    {
        // findText gives -1 for a text the box does not hold, which would clear the selection, so
        // the kind must match an entry exactly. The change handler is then called directly to load
        // that kind's rows.
        form->ComboBox1->setCurrentIndex(form->ComboBox1->findText(kind));
        form->ComboBox1Change();
    }
    std::unique_ptr<TForm_trib> form;
};

TEST_F(TaxCodeRegister, KeepsTheRowsOfTheChosenKind)
{
    // No kind is chosen yet, so NOVO only shows the message.
    form->BTN_NOVOClick();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Favor escolha o Tipo de Cadastro de Tributos a Operar!"));

    // A row of another kind: it must stay out of the CST IPI list and turn up once CFOP is chosen.
    addTaxCode(QStringLiteral("CFOP"), QStringLiteral("5102"), QStringLiteral("Venda"));
    chooseKind(QStringLiteral("CST IPI"));
    EXPECT_EQ(form->CDS_TRIB->recordCount(), 0);
    form->BTN_NOVOClick();
    // One button does both jobs: the first click opens a row and turns NOVO into GRAVAR, the
    // second saves it and turns it back.
    EXPECT_EQ(form->BTN_NOVO->text(), QStringLiteral("GRAVAR (F4)"));
    EXPECT_TRUE(form->BTN_CANCELAR->isEnabled());
    EXPECT_FALSE(form->BTN_EXCLUIR->isEnabled());
    // The test fills only the code and the description. NOME_IMP is left out, so the CST IPI found
    // in the table later must have been supplied by the window.
    form->CDS_TRIB->fieldByName(QStringLiteral("CODIGO"))->setAsString(QStringLiteral("50"));
    form->CDS_TRIB->fieldByName(QStringLiteral("DESCRICAO"))->setAsString(QStringLiteral("Saída tributada"));
    form->BTN_NOVOClick();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Tributo Gravado com Sucesso!"));
    EXPECT_EQ(form->BTN_NOVO->text(), QStringLiteral("NOVO (F4)"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT NOME_IMP FROM TAB_TRIB WHERE CODIGO = '50'")), QStringLiteral("CST IPI"));

    // Typing into a description edits the row.
    form->DBEdit2->setFocus();
    // No button is pressed here: the keystroke alone puts the row into editing, and the caption
    // follows. Cancelling then drops the X.
    qn::test::typeText(form->DBEdit2, QStringLiteral("X"));
    EXPECT_EQ(form->BTN_NOVO->text(), QStringLiteral("GRAVAR (F4)"));
    form->BTN_CANCELARClick();

    chooseKind(QStringLiteral("CFOP"));
    EXPECT_EQ(form->CDS_TRIB->recordCount(), 1);
    responder->answers({ui::Answer::No});
    form->BTN_EXCLUIRClick();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Processo cancelado!"));
    responder->answers({ui::Answer::Yes});
    form->BTN_EXCLUIRClick();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Tributo Excluso com Sucesso!"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAB_TRIB WHERE NOME_IMP = 'CFOP'")), QStringLiteral("0"));
}

TEST_F(TaxCodeRegister, ImportsASpreadsheetUnderTheChosenKind)
{
    const QString file = folder.path() + QStringLiteral("/tabela ipi.xlsx");
    {
        // The writer is closed and gone before the import starts, so the window reads a finished
        // file.
        sheet::XlsxWriter writer(file);
        writer.setText(1, 1, QStringLiteral("CODIGO"));
        writer.setText(1, 2, QStringLiteral("DESCRICAO"));
        writer.setNumber(2, 1, 5);
        writer.setText(2, 2, QStringLiteral("Cinco"));
        writer.setNumber(3, 1, 5102);
        writer.setText(3, 2, QStringLiteral("Venda de mercadoria"));
        writer.close();
    }
    chooseKind(QStringLiteral("CFOP"));
    // This import gets its file from the responder; the later ones put the path into E_ARQUIVO and
    // queue nothing.
    responder->files({file});
    form->Button1Click();
    // The number 5 is stored as 05, padded to two digits, while 5102 stays as it is. CODIGO sorts
    // as text, so 05 comes first.
    EXPECT_EQ(scalar(QStringLiteral("SELECT LIST(CODIGO, ',') FROM (SELECT CODIGO FROM TAB_TRIB WHERE "
                                    "NOME_IMP = 'CFOP' ORDER BY CODIGO)")),
              QStringLiteral("05,5102"));
    // The sheet has three rows counting its heading, and two of them are imported.
    EXPECT_EQ(form->Label6->text(), QStringLiteral("2/3"));
    EXPECT_EQ(form->CDS_TRIB->recordCount(), 2);

    // A heading alone imports nothing; a missing file says so.
    const QString empty = folder.path() + QStringLiteral("/vazia.xlsx");
    {
        sheet::XlsxWriter writer(empty);
        writer.setText(1, 1, QStringLiteral("CODIGO"));
        writer.close();
    }
    form->E_ARQUIVO->setText(empty);
    form->Button1Click();
    // Still the two rows of the first import.
    EXPECT_EQ(rowCount("TAB_TRIB"), 2);
    form->E_ARQUIVO->setText(folder.path() + QStringLiteral("/nao existe.xlsx"));
    form->Button1Click();
    EXPECT_EQ(responder->lastMessage().text,
              QStringLiteral("Falha, arquivo não encontrado ou não criado pelo Microsoft EXCEL"));

    // A row without a code stops the import there; the rows before it stay.
    const QString bad = folder.path() + QStringLiteral("/ruim.xlsx");
    {
        sheet::XlsxWriter writer(bad);
        writer.setText(1, 1, QStringLiteral("CODIGO"));
        writer.setNumber(2, 1, 60);
        // The row is not empty: a text that is no number counts as having no code. The valid 70
        // below it shows that the import stops and does not skip ahead.
        writer.setText(3, 1, QStringLiteral("sem código"));
        writer.setNumber(4, 1, 70);
        writer.close();
    }
    chooseKind(QStringLiteral("CST IPI"));
    form->E_ARQUIVO->setText(bad);
    form->Button1Click();
    // The heading is not counted, so the third sheet row is reported as 2. Only 60, from the row
    // before it, is stored.
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Falha da Importação!EM 2"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAB_TRIB WHERE NOME_IMP = 'CST IPI'")), QStringLiteral("1"));
}

} // namespace
