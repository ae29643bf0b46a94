// The activity-log viewer, the calendar and the about box through their windows.
#include "support/window/window_fixture.h"

#include "platform/base/cp1252.h"
#include "platform/db/client_dataset.h"
#include "platform/db/sql_query.h"
#include "platform/ui/db_grid.h"
#include "shell/accessory_openers.h"
#include "shell/unt_calend.h"
#include "shell/unt_form_anot.h"
#include "shell/unt_monit.h"
#include "shell/unt_sobre.h"
#include "shell/window_openers.h"
#include "shell/year_calendar.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

namespace {

// Writes MONIT rows directly and drives the viewer by changing a control and then calling its
// handler, the two steps a user's choice would cause.
class MonitorWindow : public qn::test::WindowTest {
protected:
    void addLogin(int operatorCode, const QDate& login, const QDate& logoff, const QString& text)
    {
        // An invalid logoff date is stored as NULL, which gives the tests a login whose end was
        // not recorded.
        db::SqlQuery q(
            dm->CONEX,
            QStringLiteral("INSERT INTO MONIT (AUTOCOD_MON, CODUSU_MON, DATALOG_MON, DATAOFF_MON, RASTREIO_MON) "
                           "VALUES (NEXT VALUE FOR GEN_MONIT_ID, :C, :L, :O, :R)"));
        q.setInt(QStringLiteral("C"), operatorCode);
        q.setDate(QStringLiteral("L"), login);
        if (logoff.isValid())
            q.setDate(QStringLiteral("O"), logoff);
        else
            q.setNull(QStringLiteral("O"));
        // The text goes in as cp1252 bytes, so "À" takes the single byte C0 instead of the two it
        // has in UTF-8.
        q.setBytes(QStringLiteral("R"), base::toCp1252(text));
        q.execute();
    }

    static void choose(TForm_monitora& form, int operatorCode)
    {
        // Finds the entry by the code kept as item data, not by its text. A code missing from the
        // list gives -1, which clears the selection.
        form.ComboBox2->setCurrentIndex(form.ComboBox2->findData(operatorCode));
        form.ComboBox2Select();
    }

    static void pickDate(TForm_monitora& form, const QDate& day)
    {
        form.DateTimePicker1->setDate(day);
        form.DateTimePicker1CloseUp();
    }

    static int rows(TForm_monitora& form)
    {
        // A dataset that was not opened counts as 0 rows, so "nothing queried yet" and "nothing
        // found" look the same to the tests.
        return form.CDS_CONS_MONITORA->isActive() ? form.CDS_CONS_MONITORA->recordCount() : 0;
    }

    // A fixed day keeps the rows independent of the date the tests run on.
    const QDate day{2026, 3, 10};
};

TEST_F(MonitorWindow, OperatorListSortedWithCodesAsItemData)
{
    // BIA is added before ANA-MARIA, so finding ANA-MARIA at index 0 shows a sort by name and not
    // the order of insertion.
    const int bia = addOperator(QStringLiteral("BIA"), QStringLiteral("x"), 2);
    const int ana = addOperator(QStringLiteral("ANA-MARIA"), QStringLiteral("x"), 1);
    auto form = openWindow<TForm_monitora>();
    ASSERT_EQ(form->ComboBox2->count(), 2);
    // The shown text is name, hyphen, code. As the name may hold hyphens itself, the code has to
    // be read from the item data.
    EXPECT_EQ(form->ComboBox2->itemText(0), QStringLiteral("ANA-MARIA-") + QString::number(ana));
    EXPECT_EQ(form->ComboBox2->itemData(0).toInt(), ana);
    EXPECT_EQ(form->ComboBox2->itemData(1).toInt(), bia);
    EXPECT_EQ(form->ComboBox2->currentIndex(), -1);
    EXPECT_EQ(form->DateTimePicker1->date(), QDate::currentDate());
}

TEST_F(MonitorWindow, ListsTheLoginsOfTheOperatorBegunOnTheDay)
{
    // A "-" in the name must not change whose rows are read.
    const int ana = addOperator(QStringLiteral("ANA-2"), QStringLiteral("x"), 1);
    const int other = addOperator(QStringLiteral("BETO"), QStringLiteral("x"), 2);
    // Of these four rows two qualify. ONTEM ended on the day but began the day before, and OUTRO
    // belongs to another operator, so the list must hold 2.
    addLogin(ana, day, day, QStringLiteral("ÀS 08:00:00  ENTROU\r\n"));
    addLogin(ana, day, QDate(), QStringLiteral("ÀS 14:00:00  VENDEU\r\n"));
    addLogin(ana, day.addDays(-1), day, QStringLiteral("ONTEM"));
    addLogin(other, day, day, QStringLiteral("OUTRO"));
    auto form = openWindow<TForm_monitora>();

    pickDate(*form, day); // no operator chosen yet
    EXPECT_TRUE(responder->messages().empty());
    EXPECT_EQ(rows(*form), 0);

    choose(*form, ana);
    ASSERT_EQ(rows(*form), 2);
    // The label has the whole name: neither cut at its hyphen nor followed by the code.
    EXPECT_EQ(form->LBL_NOMEMONITORADO->text(), QStringLiteral("ANA-2"));
    EXPECT_TRUE(form->RichEdit1->toPlainText().contains(QStringLiteral("ÀS 08:00:00  ENTROU")));
    // The text box follows the current record: moving to the last row must replace the 08:00 text
    // with that of the 14:00 login, the one without a logoff.
    form->CDS_CONS_MONITORA->last();
    EXPECT_TRUE(form->CDS_CONS_MONITORA->fieldByName(QStringLiteral("DATAOFF_MON"))->isNull());
    EXPECT_TRUE(form->RichEdit1->toPlainText().contains(QStringLiteral("VENDEU")));

    // A day without logins must also empty the text, or the last login read would stay on screen
    // beside an empty list.
    pickDate(*form, day.addDays(1));
    EXPECT_EQ(rows(*form), 0);
    EXPECT_TRUE(form->RichEdit1->toPlainText().isEmpty());
    EXPECT_TRUE(responder->messages().empty());
}

TEST_F(MonitorWindow, DeletesALoginOnlyWhenConfirmed)
{
    const int ana = addOperator(QStringLiteral("ANA"), QStringLiteral("x"), 1);
    addLogin(ana, day, day, QStringLiteral("A"));
    addLogin(ana, day, day, QStringLiteral("B"));
    auto form = openWindow<TForm_monitora>();
    pickDate(*form, day);
    choose(*form, ana);

    // The answer is queued before the handler is called, because the question is asked and
    // answered inside that call.
    responder->answers({ui::Answer::No});
    form->ExcluiresseLoginLogof1Click();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Deseja excluir esse Login/Logoff gravado?"));
    EXPECT_EQ(responder->lastMessage().title, QStringLiteral("QUIRANOVA"));
    EXPECT_EQ(responder->lastMessage().defaultAnswer, ui::Answer::No);
    EXPECT_EQ(rowCount("MONIT"), 2);

    responder->answers({ui::Answer::Yes});
    form->ExcluiresseLoginLogof1Click();
    // Both counts matter: the first reads the table, the second the viewer's own dataset, which
    // must drop the row as well.
    EXPECT_EQ(rowCount("MONIT"), 1);
    EXPECT_EQ(rows(*form), 1);

    // Ctrl+Delete in the grid deletes nothing.
    form->DBGrid1->setFocus();
    QTest::keyClick(form->DBGrid1, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(rowCount("MONIT"), 1);
}

class CalendarWindow : public qn::test::WindowTest {};

TEST_F(CalendarWindow, OpensOnFirstOfJanuaryOfTheCurrentYear)
{
    auto form = std::make_unique<TForm_calendario>();
    // hoje is set between construction and show, which is why this test builds the window itself.
    // The last day of a year shows that the selection goes to 1 January of the same year and not
    // to today.
    form->hoje = QDate(2026, 12, 31);
    form->show();
    EXPECT_EQ(form->MonthCalendar1->date(), QDate(2026, 1, 1));
    EXPECT_EQ(form->MonthCalendar1->shownYear(), 2026);
    EXPECT_EQ(form->MonthCalendar1->today(), QDate(2026, 12, 31));
    EXPECT_EQ(form->MonthCalendar1->month(1)->monthShown(), 1);
    EXPECT_EQ(form->MonthCalendar1->month(12)->monthShown(), 12);
    EXPECT_EQ(form->MonthCalendar1->monthTitle(1)->text(), QStringLiteral("JANEIRO"));
    EXPECT_EQ(form->caption(), QStringLiteral("CALENDÁRIO"));
    EXPECT_LE(form->width(), 1366);
    // A widget's height leaves out its frame, so room for the title bar is added before comparing
    // with 768.
    EXPECT_LE(form->height() + ui::Form::kTitleBarAllowance, 768);
}

TEST_F(CalendarWindow, YearArrowsAndClicksMoveTheSelection)
{
    auto form = openWindow<TForm_calendario>();
    // The year is read from the window, so the test holds in whatever year it runs.
    const int year = form->MonthCalendar1->shownYear();
    form->MonthCalendar1->nextYear->click();
    EXPECT_EQ(form->MonthCalendar1->shownYear(), year + 1);
    EXPECT_EQ(form->MonthCalendar1->month(2)->yearShown(), year + 1);
    // Emits the month's own signal in place of a mouse click. The date clicked in one month must
    // become the selection of the whole year calendar.
    emit form->MonthCalendar1->month(5)->clicked(QDate(year + 1, 5, 20));
    EXPECT_EQ(form->MonthCalendar1->date(), QDate(year + 1, 5, 20));
}

class AboutBox : public qn::test::WindowTest {};

TEST_F(AboutBox, LinkOpensTheMakersPageWithTheHourglass)
{
    auto form = openWindow<TForm_sobre>();
    EXPECT_EQ(form->size(), QSize(190, 258));
    EXPECT_EQ(form->caption(), QStringLiteral("Sobre o Quiranova"));
    EXPECT_EQ(form->Label1->toolTip(), QStringLiteral("Clique aqui para acessar esta página..."));
    EXPECT_EQ(form->Label1->cursor().shape(), Qt::PointingHandCursor);
    QUrl asked;
    bool waiting = false;
    // Stands in for the browser. The cursor has to be sampled in here, since by the time the click
    // returns the override must be gone again.
    form->abrirPagina = [&](const QUrl& url) {
        asked = url;
        waiting = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
        return false; // no browser answers
    };
    QTest::mouseClick(form->Label1, Qt::LeftButton);
    EXPECT_EQ(asked, TForm_sobre::paginaDoFabricante());
    EXPECT_TRUE(waiting);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // A page that could not be opened leaves the box on screen and shows no message.
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(responder->messages().empty());

    form->Button1->click();
    EXPECT_FALSE(form->isVisible());
}

} // namespace

namespace {

// The openers are registered through free functions, not on an object of the test, so TearDown
// clears them before the base fixture goes; otherwise they would still be there for the next test.
class AccessoryOpeners : public qn::test::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        shell::registerAccessoryOpeners();
    }
    void TearDown() override
    {
        shell::clearOpeners();
        WindowTest::TearDown();
    }
};

TEST_F(AccessoryOpeners, EachMenuEntryOpensItsWindowModally)
{
    workAs(addOperator(QStringLiteral("ANA"), QStringLiteral("x"), 1), QStringLiteral("ANA"), 1);
    QDate calendarDate;
    // Runs for every modal window while it is open. The cast gives null for the other three, so
    // the date is copied from the calendar alone, while it still exists.
    responder->onEveryModal([&](QDialog* dialog) {
        if (auto* calendar = qobject_cast<TForm_calendario*>(dialog))
            calendarDate = calendar->MonthCalendar1->date();
    });
    for (const char* name : {"OperadorAes1Click", "Calendrio1Click", "BlocodeAnotaes1Click", "Sobre1Click"})
        EXPECT_TRUE(shell::openWindow(QString::fromLatin1(name))) << name;
    // The names must come in the order of the menu entries above, one window for each entry.
    EXPECT_EQ(responder->modalForms(),
              (std::vector<QString>{QStringLiteral("TForm_monitora"), QStringLiteral("TForm_calendario"),
                                    QStringLiteral("TForm_anot"), QStringLiteral("TForm_sobre")}));
    EXPECT_EQ(calendarDate, QDate(QDate::currentDate().year(), 1, 1));
}

} // namespace

namespace {

class AccessorySizes : public qn::test::WindowTest {};

TEST_F(AccessorySizes, EveryWindowFitsTheSmallScreen)
{
    // The space left on a 1366 x 768 screen once the title bar is taken off the height.
    const QSize room(1366, 768 - ui::Form::kTitleBarAllowance);
    std::vector<std::unique_ptr<ui::Form>> windows;
    windows.push_back(std::make_unique<TForm_monitora>());
    windows.push_back(std::make_unique<TForm_calendario>());
    windows.push_back(std::make_unique<TForm_anot>());
    windows.push_back(std::make_unique<TForm_sobre>());
    for (const auto& window : windows) {
        // Showing the window first makes its layout run, so the sizes and button positions read
        // below are the real ones.
        window->show();
        const QString name = window->metaObject()->className();
        EXPECT_LE(window->width(), room.width()) << name.toStdString();
        EXPECT_LE(window->height(), room.height()) << name.toStdString();
        // The current size alone is not enough: a layout whose minimum is larger than the screen
        // could not be kept within it.
        EXPECT_LE(window->minimumSizeHint().width(), room.width()) << name.toStdString();
        EXPECT_LE(window->minimumSizeHint().height(), room.height()) << name.toStdString();
        for (const QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
            // Buttons on a page that is not showing may have no settled position, so they are left
            // out.
            if (!button->isVisibleTo(window.get()))
                continue;
            // A button's own position is relative to its parent, which may be a nested panel;
            // mapTo turns it into window coordinates.
            const QRect inside(button->mapTo(window.get(), QPoint(0, 0)), button->size());
            EXPECT_TRUE(window->rect().contains(inside)) << name.toStdString() << " " << button->text().toStdString();
        }
    }
}

} // namespace
