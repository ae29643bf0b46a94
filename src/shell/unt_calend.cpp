#include "shell/unt_calend.h"

#include "shell/year_calendar.h"

#include <QVBoxLayout>

TForm_calendario::TForm_calendario(QWidget* parent) : ui::Form(parent), hoje(QDate::currentDate())
{
    setObjectName(QStringLiteral("Form_calendario"));
    setCaption(QStringLiteral("CALENDÁRIO"));
    setWindowFlags((windowFlags() | Qt::MSWindowsFixedSizeDialogHint) & ~Qt::WindowContextHelpButtonHint);
    MonthCalendar1 = new shell::YearCalendar(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(MonthCalendar1);
    setFixedSize(950, 640);
    keys().map(Qt::Key_Escape, [this] { close(); });
}

void TForm_calendario::formShow()
{
    MonthCalendar1->setToday(hoje);
    MonthCalendar1->setDate(QDate(hoje.year(), 1, 1));
}
