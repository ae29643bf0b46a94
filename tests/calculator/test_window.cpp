// The calculator window: settings across starts, keypad and keyboard,
// amount in words, export and printing, with real widgets and files.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPrinterInfo>
#include <QProcess>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include "calculator/calc_settings.h"
#include "calculator/keypad.h"
#include "calculator/unt_calc.h"
#include "platform/base/safe_write.h"
#include "platform/base/user_settings.h"
#include "platform/report/printing.h"
#include "platform/ui/test_responder.h"
#include "platform/ui/title_width.h"
#include "support/qt_print.h"

using calc::Key;

namespace {

// Each test runs against a private home and settings folder, and the responder stands in for the
// person answering dialogs. Forms are locals of the test bodies, so they are destroyed before
// TearDown removes the variables and before the folders go.
class CalcWindow : public ::testing::Test {
protected:
    QTemporaryDir home;
    QTemporaryDir config;
    ui::test::Responder responder;

    void SetUp() override
    {
        // Set before any form exists, because a form reads its settings when it starts. Without
        // this the tests would read and change the real settings of whoever runs them.
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        qputenv("QUIRANOVA_HOME", home.path().toUtf8());
    }
    void TearDown() override
    {
        qunsetenv("XDG_CONFIG_HOME");
        qunsetenv("QUIRANOVA_HOME");
    }

    // The caller owns the form. A second call within one test finds the settings the first form
    // left, since both folders last as long as the test.
    std::unique_ptr<TForm_calc> start()
    {
        auto form = std::make_unique<TForm_calc>();
        form->show();
        return form;
    }

    // Goes straight to the form's key handler, without mouse or keyboard events; the keypad test
    // covers those paths.
    static void press(TForm_calc& form, std::initializer_list<Key> keys)
    {
        for (Key k : keys)
            form.pressKey(k);
    }
};

TEST_F(CalcWindow, FirstStartWritesDefaultsAndShowsZero)
{
    auto form = start();
    // Opened under the same path and store name as the program's own settings, so this reads what
    // the form really stored.
    base::UserSettings reg(calc::CalcSettings::kKeyPath, calc::CalcSettings::kStoreName);
    EXPECT_EQ(reg.readString("Formato"), "#,##0.00");
    EXPECT_EQ(reg.readString("FonteTela"), "9");
    EXPECT_EQ(reg.readInteger("CorTela"), 16777215);
    EXPECT_EQ(reg.readString("TamanhoTela"), "Normal");
    EXPECT_EQ(reg.readString("SCalc"), "True");
    EXPECT_EQ(form->Lbl_visor->text(), "0,00");
    EXPECT_TRUE(form->formato00->isChecked());
    EXPECT_EQ(form->windowTitle(), "Calculadora Contamira");
}

TEST_F(CalcWindow, SettingsPersistAcrossTwoStarts)
{
    {
        auto form = start();
        form->setFormato(QString());
        form->setFonteTela(12);
        form->setCorTela(15780518);
        form->setTamanhoTela("Ampliada");
        // One click switches the sound off, as it is on after a first start.
        form->SomClick();
        EXPECT_FALSE(form->somLigado());
    }
    base::UserSettings reg(calc::CalcSettings::kKeyPath, calc::CalcSettings::kStoreName);
    // The chosen format is an empty text, so the presence of the entry is checked apart from its
    // value.
    EXPECT_TRUE(reg.valueExists("Formato"));
    EXPECT_EQ(reg.readString("Formato"), "");
    EXPECT_EQ(reg.readString("SCalc"), "false");

    auto form = start();
    EXPECT_EQ(form->Lbl_visor->text(), "0");
    EXPECT_TRUE(form->formato0->isChecked());
    EXPECT_FALSE(form->somLigado());
    EXPECT_EQ(form->Memo3->font().pointSize(), 12);
    EXPECT_TRUE(form->cor[1]->isChecked());
    EXPECT_TRUE(form->tamanhoAmpliada->isChecked());
    // The enlarged tape is 219 high against 104, which is 115 more, and everything below moves
    // down by the same amount: key 7 sits at 301 here and at 186 in the normal size.
    EXPECT_EQ(form->Memo3->height(), 219);
    EXPECT_EQ(form->Lbl_visor->y(), 251);
    // Positions are taken relative to the panel, because the keys lie inside the keypad widget and
    // their own y would not show that the keypad moved.
    EXPECT_EQ(form->keypad->label(Key::D7)->mapTo(form->Panel_calc, QPoint()).y(), 301);
    EXPECT_EQ(form->keypad->label(Key::Root)->mapTo(form->Panel_calc, QPoint()).y(), 303);

    // The change back is made on a running form, so the layout must also shrink without a restart.
    form->setTamanhoTela("Normal");
    EXPECT_EQ(form->Memo3->height(), 104);
    EXPECT_EQ(form->keypad->label(Key::D7)->mapTo(form->Panel_calc, QPoint()).y(), 186);
}

TEST_F(CalcWindow, KeypadClicksAndKeyboardReachTheTape)
{
    auto form = start();
    // Real clicks on the key labels, so the way from the widget to the engine is tested as well.
    QTest::mouseClick(form->keypad->label(Key::D1), Qt::LeftButton);
    QTest::mouseClick(form->keypad->label(Key::D2), Qt::LeftButton);
    QTest::mouseClick(form->keypad->label(Key::Plus), Qt::LeftButton);
    // Keyboard: keypad digits and operators, Enter for "="; the digit row is ignored.
    QTest::keyClick(form.get(), Qt::Key_3, Qt::KeypadModifier);
    // Sent without the keypad modifier, so it must have no effect. If it were taken, the operand
    // would be 39 and the total 51 in place of 15.
    QTest::keyClick(form.get(), Qt::Key_9);
    QTest::keyClick(form.get(), Qt::Key_Return);
    EXPECT_EQ(form->Lbl_visor->text(), "15,00");
    EXPECT_EQ(form->tapeLines(), (QStringList{"12,00 <", "3,00 +", "--------------", "T: 15,00 ="}));
    QTest::keyClick(form.get(), Qt::Key_Escape);
    EXPECT_EQ(form->Lbl_visor->text(), "0,00");
    // The same key subtracts inside a calculation; on a shown zero it sets the sign, so a negative
    // number can be typed from the keyboard.
    QTest::keyClick(form.get(), Qt::Key_Minus, Qt::KeypadModifier); // "+/-" while zero is shown
    EXPECT_EQ(form->Lbl_visor->text(), "-0,00");
}

TEST_F(CalcWindow, MemoryIndicatorFollowsMemoryKeys)
{
    auto form = start();
    // Read before any key is pressed. The indicator has three states: untouched, holding a value,
    // and cleared, and the last is not the same colour as the first.
    const QColor cream = form->Lbl_MM->palette().color(QPalette::Window);
    press(*form, {Key::D5, Key::MemoryPlus});
    EXPECT_EQ(form->Lbl_MM->palette().color(QPalette::Window), QColor(0, 0, 128));
    press(*form, {Key::MemoryClear});
    EXPECT_EQ(form->Lbl_MM->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_NE(cream, QColor(Qt::white));
}

TEST_F(CalcWindow, AmountInWordsPanel)
{
    auto form = start();
    // Nothing has been typed yet, so the form explains itself in a message and keeps the panel
    // closed.
    form->ValorporExtensoClick();
    EXPECT_EQ(responder.lastMessage().text, "Não existe valor para converter em Extenso.");
    EXPECT_FALSE(form->Panel_extenso->isVisible());

    // The display is now 1,50, and the words must follow its two decimals: fifty cents, not five.
    press(*form, {Key::D1, Key::Comma, Key::D5});
    form->ValorporExtensoClick();
    EXPECT_TRUE(form->Panel_extenso->isVisible());
    EXPECT_EQ(form->Panel_extenso->pos(), QPoint(11, 28));
    EXPECT_EQ(form->Lbl_extenso->text(), "UM REAL, CINQUENTA CENTAVOS");

    // Closed and opened again on the same amount, the words come back.
    form->FechaExtensoClick();
    EXPECT_FALSE(form->Panel_extenso->isVisible());
    // The amount component does not rewrite its label for an unchanged amount, so reopening on the
    // same value is a case of its own.
    form->ValorporExtensoClick();
    EXPECT_EQ(form->Lbl_extenso->text(), "UM REAL, CINQUENTA CENTAVOS");

    // The amount becomes -1,50, which the component refuses. Its message is shown and the words of
    // the last accepted amount stay.
    press(*form, {Key::Sign});
    form->ValorporExtensoClick();
    EXPECT_EQ(responder.lastMessage().text, TValorPorExtenso::kNegativeMessage);
    EXPECT_EQ(form->Lbl_extenso->text(), "UM REAL, CINQUENTA CENTAVOS");
}

TEST_F(CalcWindow, NamingTableWidensWindowAndExportsUnderTypedName)
{
    auto form = start();
    EXPECT_EQ(form->width(), form->narrowWidth());
    // The window title can need more room than the fixed narrow width, so the real width depends
    // on the font and is only bounded from below here.
    EXPECT_GE(form->width(), ui::widthForTitle(*form, form->windowTitle())) << "the title is shown whole";
    EXPECT_GE(form->width(), calc::kNarrowWidth);
    form->Img_nomcalcClick();
    EXPECT_EQ(form->width(), form->wideWidth());
    // For the same reason the wide size is checked by its difference from the narrow one, not by
    // its absolute value.
    EXPECT_EQ(form->wideWidth() - form->narrowWidth(), calc::kWideWidth - calc::kNarrowWidth);
    EXPECT_TRUE(responder.lastMessage().text.startsWith("A parti de agora"));
    press(*form, {Key::D8, Key::Plus, Key::D2, Key::Equals});
    // Names the first row of the calculation, the one holding 8,00, through the table model, as an
    // edit in the grid does.
    form->table().setData(form->table().index(0, 0), "Aluguel", Qt::EditRole);

    // Two questions are answered in order: the title, then the file name. The empty title makes
    // the export use its standard heading.
    responder.inputs({QString(), QString("contas")});
    form->Exportar(calc::ExportKind::Texto);
    const QString txt = QDir(home.path()).filePath("contas.txt");
    ASSERT_TRUE(QFile::exists(txt));
    QFile file(txt);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split("\r\n");
    EXPECT_EQ(lines.value(0), "Calculos Feito pela Calculadora Contamira");
    // Index 5 is the first table row: the title, a blank line, a rule, the column heads and a
    // second rule come before it.
    EXPECT_EQ(lines.value(5), calc::exportRowLine(form->table().rows()[0]));
    EXPECT_TRUE(lines.value(5).startsWith("Aluguel"));
    EXPECT_TRUE(responder.lastMessage().text.startsWith(
        "Arquivo criado Sucesso dentro pasta de Instalação do Programa.Veja o Caminho Abaixo:\n\n           "));

    responder.inputs({QString("t"), QString("contas")});
    form->Exportar(calc::ExportKind::Word);
    EXPECT_TRUE(QFile::exists(QDir(home.path()).filePath("contas.DOC")));

    // A full disk: the error is shown, not the success, and the old file stays whole.
    const QByteArray before = [&] {
        QFile f(txt);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    {
        const base::ScopedWriteFault full(home.path(), 10);
        responder.inputs({QString(), QString("contas")});
        form->Exportar(calc::ExportKind::Texto);
    }
    EXPECT_EQ(responder.lastMessage().icon, ui::Icon::Error);
    EXPECT_FALSE(responder.lastMessage().text.contains("Sucesso"));
    // The old content must survive in full: a failed export may not leave the file empty or half
    // written.
    EXPECT_EQ(
        [&] {
            QFile f(txt);
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }(),
        before);

    // Here the title is given and the file name is missing. That cancels the export with its own
    // message.
    responder.inputs({QString("t"), QString()});
    form->Exportar(calc::ExportKind::Texto);
    EXPECT_EQ(responder.lastMessage().text, "Nenhum nome de arquivo foi especificado. Processo Cancelado.");

    // The same button closes the table again and gives the window back its narrow width.
    form->Img_nomcalcClick();
    EXPECT_EQ(form->width(), form->narrowWidth());
}

TEST_F(CalcWindow, ClearingAllValuesAsksFirst)
{
    auto form = start();
    form->Img_nomcalcClick();
    press(*form, {Key::D8, Key::Plus, Key::D2, Key::Equals});
    // The answer is queued before the click because the question is answered while the click is
    // still running.
    responder.answers({ui::Answer::No});
    form->Image3Click();
    // After "No" the rows of the calculation are still there.
    EXPECT_GT(form->table().nextRow(), 1);
    EXPECT_EQ(responder.lastMessage().title, "Limpando Cálculos");
    // After "Yes" the table is back to its single empty row and the calculator is cleared along
    // with it.
    responder.answers({ui::Answer::Yes});
    form->Image3Click();
    EXPECT_EQ(form->table().nextRow(), 1);
    EXPECT_EQ(form->table().rowCount(), 1);
    EXPECT_EQ(form->Lbl_visor->text(), "0,00");
}

TEST_F(CalcWindow, TapePrintsIntoTheSpoolFolderWithoutPrinter)
{
    // With a default printer the tape would go to paper and no PDF would appear, so the test only
    // makes sense without one.
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "a real printer is installed";
    auto form = start();
    // Sixty presses of "1 +" give sixty tape lines; "=" adds the rule and the total, 62 lines,
    // enough to run past one page.
    for (int i = 0; i < 60; ++i)
        press(*form, {Key::D1, Key::Plus});
    press(*form, {Key::Equals});
    responder.answers({ui::Answer::Yes});
    form->PrintClick();
    const QDir spool(QDir(home.path()).filePath("spool"));
    const QStringList pdfs = spool.entryList({"*.pdf"});
    // Fatal, since the first entry is used below. Exactly one file also shows that the tape was
    // printed once.
    ASSERT_EQ(pdfs.size(), 1);
    ASSERT_EQ(responder.messages().size(), 2u) << "the question, then once where the tape went";
    EXPECT_EQ(responder.lastMessage().text, report::spooledText(spool.filePath(pdfs[0])));
    EXPECT_EQ(responder.lastMessage().title, "Calculadora Contamira");
    QProcess pdftotext;
    // Needs the pdftotext program on the machine. The final "-" sends the text to standard output,
    // where it is read back.
    pdftotext.start("pdftotext", {"-layout", spool.filePath(pdfs[0]), "-"});
    // False if the program cannot be started or runs longer than 30 seconds.
    ASSERT_TRUE(pdftotext.waitForFinished(30000));
    const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
    EXPECT_TRUE(text.contains("Calculadora Contamira - Quiranova:"));
    EXPECT_TRUE(text.contains("T: 60,00 =")) << text.toStdString();
    EXPECT_TRUE(text.contains("Página: 1")); // 62 lines: one full page of 52
    EXPECT_FALSE(text.contains("Página: 2"));
}

TEST_F(CalcWindow, RowsOfTheNamingTableMoveByDraggingTheirHandle)
{
    auto form = start();
    form->Img_nomcalcClick();
    press(*form, {Key::D8, Key::Plus, Key::D2, Key::Plus, Key::D5, Key::Equals});
    calc::NamingTable& table = form->table();
    // Describes each row by its amount and operator, such as "8,00<", so the order of the rows can
    // be compared as a list of texts.
    const auto names = [&table] {
        QStringList values;
        for (const auto& row : table.rows())
            values << row.value.trimmed() + row.op;
        return values;
    };
    const QStringList before = names();
    ASSERT_GE(before.size(), 4) << before.join('|').toStdString();
    const int next = table.nextRow();

    QHeaderView* handle = form->Sgrid1->verticalHeader();
    ASSERT_TRUE(handle->isVisible()) << "a row handle to drag by";
    ASSERT_TRUE(handle->sectionsMovable());
    // Lets pending layout work finish, because the points below are computed from the row
    // positions in the view.
    QApplication::processEvents();
    // Drag the first row's handle down over the next rows.
    const auto centre = [handle](int row) {
        return QPoint(handle->width() / 2, handle->sectionViewportPosition(row) + handle->sectionSize(row) / 2);
    };
    // Delivers the event to the header's viewport at once, without the event queue. The button is
    // the left one throughout; the set of held buttons differs, being empty on release.
    const auto send = [handle](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, handle->viewport()->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(handle->viewport(), &event);
    };
    // Stays at -1 if the header reports no move, which the assertion after the drag then catches.
    int droppedAt = -1;
    QObject::connect(handle, &QHeaderView::sectionMoved, [&droppedAt](int, int, int to) { droppedAt = to; });
    send(QEvent::MouseButtonPress, centre(0), Qt::LeftButton);
    // Small steps, like those of a real hand: a header starts a drag only after some movement and
    // follows the pointer from there.
    for (int y = centre(0).y(); y <= centre(2).y(); y += 3)
        send(QEvent::MouseMove, QPoint(centre(0).x(), y), Qt::LeftButton);
    send(QEvent::MouseButtonRelease, centre(2), Qt::NoButton);

    ASSERT_GT(droppedAt, 0) << "the drag moved the row";
    QStringList expected = before;
    // Computed from the row where the drop really landed, so the test does not depend on the exact
    // row heights of the style.
    expected.move(0, droppedAt);
    EXPECT_EQ(names(), expected) << "the table itself changed order";
    // The header must be back to a one-to-one order. If it kept its own shifted order as well, the
    // view would show the move twice.
    for (int row = 0; row < table.rowCount(); ++row)
        EXPECT_EQ(handle->visualIndex(row), row) << "the view shows the table's order";
    // Moving a row adds none, so the place for the next calculation stays the same.
    EXPECT_EQ(table.nextRow(), next);

    // Print and export read the moved order; a move back restores it.
    EXPECT_TRUE(table.moveRow(droppedAt, 0));
    EXPECT_EQ(names(), before);
    // A move onto itself and one past the last row are both refused.
    EXPECT_FALSE(table.moveRow(0, 0));
    EXPECT_FALSE(table.moveRow(0, table.rowCount()));
}

TEST_F(CalcWindow, TableCanBeCancelledBeforePrinting)
{
    auto form = start();
    // The name is asked for first and the question comes after it, so both answers must be waiting
    // before the click.
    responder.inputs({QString("Loja")});
    responder.answers({ui::Answer::No});
    form->Image4Click();
    EXPECT_EQ(responder.lastMessage().text, "Impressão cancelada");
    // Not even the folder exists, so cancelling happens before anything is written.
    EXPECT_FALSE(QDir(QDir(home.path()).filePath("spool")).exists());
}

} // namespace
