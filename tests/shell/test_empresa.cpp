// The company window: edit, save, cancel, the tax-number field and what its
// closing hands to the main window.

#include "shell_fixture.h"

#include "platform/db/client_dataset.h"
#include "platform/db/sql_query.h"
#include "platform/ui/db_choice.h"
#include "platform/ui/db_edit.h"
#include "shell/config_openers.h"
#include "shell/tax_number.h"
#include "shell/unt_form_cloja.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// Puts known values in EMPRESA before each test and runs the window through the menu's own
// opening, so the hand-over to the main window at closing is exercised too. Whatever a test does
// to the shown window goes into the callback given to open(); the lines after open() see the state
// left by the closing.
class EmpresaTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // There is no WHERE, so the table must already hold a row: on an empty table this changes
        // nothing. TIPO_JUR 0 is compound interest and 1 is simple, as the radio buttons in the
        // first test show.
        run(QStringLiteral("UPDATE EMPRESA SET NOME_FANT_EMP = 'LOJA DA ESQUINA', END_EMP = 'RUA A', "
                           "TX_JUROS = 1.5, TIPO_JUR = 0"));
        // form1 is the parent of these labels and deletes them.
        form1->LBL_EMPRESA = new QLabel(form1.get());
        form1->LBL_EMPRESA2 = new QLabel(form1.get());
        form1->LBL_NOMERAZAO = new QLabel(form1.get());
        form1->LBL_CNPJ = new QLabel(form1.get());
    }

    void run(const QString& sql)
    {
        db::SqlQuery q(database->connection(), sql);
        q.execute();
    }
    QVariant stored(const QString& column)
    {
        db::SqlQuery q(database->connection(), QStringLiteral("SELECT %1 FROM EMPRESA").arg(column));
        q.open();
        return q.eof() ? QVariant() : q.field(0).toVariant();
    }
    // Runs the menu's opening with `act` on the shown window.
    void open(const std::function<void(TForm_loja&)>& act)
    {
        // The handler has to be in place before abrirDadosEmpresa() shows the window. A failed
        // ASSERT in here or in `act` leaves only that lambda, not the test.
        responder->onModal([&](QDialog* d) {
            auto* form = qobject_cast<TForm_loja*>(d);
            ASSERT_NE(form, nullptr);
            act(*form);
            // Closing comes last whatever `act` did, so a test that neither saves nor cancels
            // closes with its edit pending.
            form->close();
        });
        shell::abrirDadosEmpresa();
    }
    // Reaches the record behind the window, not its widgets. The tests click btn_novo before they
    // set a value this way, because the dataset is read-only outside an edit.
    db::Field* campo(const char* name) { return dm->CDS_LOJA->fieldByName(QString::fromLatin1(name)); }
};

TEST_F(EmpresaTest, SaveWritesTheRowAndRefreshesTheMainWindowLabels)
{
    open([&](TForm_loja& form) {
        EXPECT_FALSE(form.BTN_SALVAR->isEnabled());
        EXPECT_TRUE(form.RB_JUROS_COMPOSTO->isChecked());
        // click() does not move the focus as a mouse click can, so the button takes it first; the
        // check below then proves that the handler moved it on to the first field.
        form.btn_novo->setFocus(); // clicked
        form.btn_novo->click();
        EXPECT_TRUE(form.BTN_SALVAR->isEnabled());
        EXPECT_FALSE(form.btn_novo->isEnabled());
        EXPECT_EQ(form.focusWidget(), form.campos.value(QStringLiteral("NOME_FANT_EMP")))
            << "ALTERAR puts the focus on the first field";
        // The apostrophe would end a quoted SQL text early if the value were pasted into the
        // statement, and the accented letter must survive the round trip.
        campo("NOME_FANT_EMP")->setAsString(QStringLiteral("D'ÁGUA-VIVA MODAS"));
        campo("TX_JUROS")->setAsFloat(2.5);
        form.RB_JUROS_SIMPLES->setChecked(true);
        form.BTN_SALVAR->click();
        EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Dados Gravados com Sucesso!"));
        EXPECT_TRUE(form.btn_novo->isEnabled());
        EXPECT_TRUE(dm->CDS_LOJA->isReadOnly());
    });
    EXPECT_EQ(stored(QStringLiteral("NOME_FANT_EMP")).toString(), QStringLiteral("D'ÁGUA-VIVA MODAS"));
    EXPECT_EQ(stored(QStringLiteral("TIPO_JUR")).toInt(), 1);
    EXPECT_EQ(form1->LBL_EMPRESA->text(), QStringLiteral("D'ÁGUA-VIVA MODAS"));
    EXPECT_EQ(form1->LBL_EMPRESA2->text(), QStringLiteral("D'ÁGUA-VIVA MODAS"));
    EXPECT_DOUBLE_EQ(form1->tx_juros, 2.5);
    EXPECT_EQ(form1->tipo_jur, 1);
}

// The main window must never charge interest at a rate the database does not hold.
TEST_F(EmpresaTest, ClosingWithAnUnsavedEditHandsOnlyTheSavedValues)
{
    // Cleared so that the 1.5 expected below can only have come from the closing.
    form1->tx_juros = 0;
    open([&](TForm_loja& form) {
        form.btn_novo->click();
        campo("TX_JUROS")->setAsFloat(9);
        campo("END_EMP")->setAsString(QStringLiteral("RUA NOVA"));
        form.RB_JUROS_SIMPLES->setChecked(true);
    });
    // The edit typed 9, but the row still holds 1.5, and that is the rate handed over.
    EXPECT_DOUBLE_EQ(form1->tx_juros, 1.5);
    EXPECT_EQ(form1->end_emp, QStringLiteral("RUA A"));
    EXPECT_EQ(form1->tipo_jur, 0);
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("TX_JUROS")).toDouble(), 1.5);

    // The edit is still pending at the next opening and is saved there.
    EXPECT_EQ(dm->CDS_LOJA->state(), db::DataSetState::Edit);
    // No click on btn_novo this time: the dataset is still in its edit, so the save button must be
    // enabled from the start.
    open([&](TForm_loja& form) {
        EXPECT_TRUE(form.BTN_SALVAR->isEnabled());
        form.BTN_SALVAR->click();
    });
    EXPECT_DOUBLE_EQ(form1->tx_juros, 9);
    EXPECT_EQ(form1->end_emp, QStringLiteral("RUA NOVA"));
}

TEST_F(EmpresaTest, CancelDiscardsTheEdit)
{
    open([&](TForm_loja& form) {
        form.btn_novo->click();
        campo("END_EMP")->setAsString(QStringLiteral("RUA X"));
        form.btn_cancelar->click();
        // Checked while the window is still open, so it is the cancel and not the closing that
        // brings the old value back.
        EXPECT_EQ(campo("END_EMP")->asString(), QStringLiteral("RUA A"));
        EXPECT_TRUE(form.btn_novo->isEnabled());
        EXPECT_TRUE(dm->CDS_LOJA->isReadOnly());
    });
    // No change may stay in the dataset's log, or a later save could still write the cancelled
    // text.
    EXPECT_EQ(dm->CDS_LOJA->changeCount(), 0);
    EXPECT_EQ(stored(QStringLiteral("END_EMP")).toString(), QStringLiteral("RUA A"));
}

TEST_F(EmpresaTest, AnEmptyTableGetsItsRowOnSave)
{
    // With the row gone before the opening, btn_novo has nothing to edit and the save must insert.
    // The count of 1 rules out both a lost row and a double one.
    run(QStringLiteral("DELETE FROM EMPRESA"));
    open([&](TForm_loja& form) {
        form.btn_novo->click();
        campo("NOME_FANT_EMP")->setAsString(QStringLiteral("NOVA LOJA"));
        form.BTN_SALVAR->click();
    });
    db::SqlQuery count(database->connection(), QStringLiteral("SELECT COUNT(*) FROM EMPRESA"));
    count.open();
    EXPECT_EQ(count.field(0).asInt(), 1);
    EXPECT_EQ(stored(QStringLiteral("NOME_FANT_EMP")).toString(), QStringLiteral("NOVA LOJA"));
}

TEST_F(EmpresaTest, StateListFillsUfAndMovesToCep)
{
    open([&](TForm_loja& form) {
        form.btn_novo->click();
        form.ComboBox1->setCurrentIndex(form.ComboBox1->findText(QStringLiteral("MG")));
        // Called by hand because setCurrentIndex() does not emit activated(), the signal of a
        // user's own choice.
        form.ComboBox1Select();
        EXPECT_EQ(campo("UF_EMP")->asString(), QStringLiteral("MG"));
        EXPECT_TRUE(form.campos.value(QStringLiteral("CEP_EMP"))->hasFocus());
        EXPECT_EQ(form.ComboBox1->count(), 27);
    });
}

TEST(TaxNumber, FieldCheckByLength)
{
    // `tested` tells whether there was a number to check. A blank field, or one with only mask
    // punctuation, is not tested yet counts as valid, so it can be left empty. A mask comes only
    // with a valid number, an error only with a wrong one.
    struct Case {
        const char* typed;
        bool tested;
        bool valid;
        const char* mask;
        const char* error;
    };
    // Up to 11 characters are judged here as a CPF, 12 to 14 as a CNPJ. For 529982247 the weighted
    // sum is 295, 295 mod 11 is 9 and 11 - 9 gives check digit 2; the second sum is 347, remainder
    // 6, digit 5. So ...25 passes and ...24 fails. '@' is 16 above '0' and 16 mod 11 is 5, so
    // arithmetic alone would accept it.
    const Case cases[] = {
        {"52998224725", true, true, "999.999.999-99;0;", ""},
        {"11222333000181", true, true, "99.999.999/9999-99;0;", ""},
        {"52998224724", true, false, "", "CPF inválido"},
        {"5299822472", true, false, "", "CPF inválido"}, // 10 digits
        {"112223330001", true, false, "", "CNPJ inválido"}, // 12 digits
        {"1122233300018", true, false, "", "CNPJ inválido"}, // 13 digits
        {"11222333000182", true, false, "", "CNPJ inválido"},
        {"@2998224725", true, false, "", "CPF inválido"}, // '@' weighs like a 5 mod 11
        {"   ", false, true, "", ""},
        {"   .   .   -  ", false, true, "", ""},
        {"  .   .   /    -  ", false, true, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const shell::TaxNumberCheck check = shell::checkTaxNumberField(QString::fromLatin1(c.typed));
        EXPECT_EQ(check.tested, c.tested);
        EXPECT_EQ(check.valid, c.valid);
        EXPECT_EQ(check.editMask, QString::fromLatin1(c.mask));
        EXPECT_EQ(check.error, QString::fromUtf8(c.error));
    }
}

TEST_F(EmpresaTest, TaxNumberFieldShowsTheMaskOrRefuses)
{
    open([&](TForm_loja& form) {
        form.btn_novo->click();
        form.DBEdit9Enter();
        form.DBEdit9->setText(QStringLiteral("11222333000181"));
        campo("CNPJ_EMP")->setAsString(QStringLiteral("11222333000181"));
        form.DBEdit9Exit();
        EXPECT_EQ(form.DBEdit9->editMask(), QStringLiteral("99.999.999/9999-99;0;"));
        EXPECT_TRUE(responder->messages().empty());

        // Entering takes the mask off again, and a refused number must not bring it back.
        form.DBEdit9Enter();
        EXPECT_EQ(form.DBEdit9->editMask(), QString());
        form.DBEdit9->setText(QStringLiteral("1122233300"));
        form.DBEdit9Exit();
        EXPECT_EQ(responder->lastMessage().text, QStringLiteral("CPF inválido"));
        EXPECT_EQ(form.DBEdit9->editMask(), QString());
    });
}

// Leaving a wrong CPF with Tab: the message box takes the focus and gives it
// back; the operator sees the message once and stays in the field.
TEST_F(EmpresaTest, WrongTaxNumberLeftWithTabIsToldOnce)
{
    open([&](TForm_loja& form) {
        form.activateWindow();
        // Qt gives keyboard focus only within the active window, so the focus steps below depend
        // on this wait.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        form.btn_novo->click();
        form.DBEdit9->setFocus(Qt::OtherFocusReason);
        typeKeys(form.DBEdit9, QStringLiteral("52998224724"));
        int shown = 0;
        // A real dialog takes the focus and returns it, as a message box does. That extra focus
        // change could run the field's exit check again, which the counter would show as a second
        // message.
        responder->onMessage([&form, &shown](const ui::test::Message&) {
            ++shown;
            QDialog box(&form);
            auto* ok = new QPushButton(QStringLiteral("OK"), &box);
            box.show();
            box.activateWindow();
            ok->setFocus();
            (void)QTest::qWaitForWindowActive(&box);
            box.hide();
            form.activateWindow();
            (void)QTest::qWaitForWindowActive(&form);
            return ui::Answer::Ok;
        });
        QTest::keyClick(form.DBEdit9, Qt::Key_Tab);
        // Lets queued focus changes run before the messages are counted.
        QApplication::processEvents();
        // The handler holds references to `shown` and `form`, so it is removed before they go out
        // of scope.
        responder->onMessage(nullptr);
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(responder->messageTexts(), QStringList{QStringLiteral("CPF inválido")});
        EXPECT_EQ(responder->lastMessage().title, QStringLiteral("QUIRANOVA"));
        EXPECT_TRUE(form.DBEdit9->hasFocus());
    });
}

} // namespace
