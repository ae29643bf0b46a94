/*
 * Joins twelve bounded month sheets into a single calendar with one selected date. A click in a
 * sheet goes to setDate, which stores the date, shows its year and signals a change; the arrows go
 * through showYear and leave the selection alone. The sheets read date() and today() from the
 * YearCalendar while painting, so a change to either must be followed by a repaint.
 */
#include "shell/year_calendar.h"

#include <QCalendarWidget>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QTextCharFormat>
#include <QToolButton>
#include <QVBoxLayout>

namespace shell {

namespace {

const QColor kMaroon(128, 0, 0);

// One month of the year: draws only its own days, the year's selected date
// and today; the widget's own selection is not shown.
class MonthSheet : public QCalendarWidget {
public:
    MonthSheet(YearCalendar* year, QWidget* parent) : QCalendarWidget(parent), year_(year)
    {
        setNavigationBarVisible(false);
        setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
        setFirstDayOfWeek(Qt::Sunday);
        setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
        QTextCharFormat black;
        black.setForeground(Qt::black);
        // Qt shows weekend days in red by default; the black reaches the header letters, while
        // paintCell picks its own colours for the numbers.
        for (int day = Qt::Monday; day <= Qt::Sunday; ++day)
            setWeekdayTextFormat(static_cast<Qt::DayOfWeek>(day), black);
    }

    void refresh() { updateCells(); }

protected:
    void paintCell(QPainter* painter, const QRect& rect, QDate date) const override
    {
        painter->save();
        painter->fillRect(rect, Qt::white);
        // Days that spill over from neighbouring months stay blank white; otherwise a selected 1
        // February could show up in January's sheet as well.
        if (date.month() == monthShown() && date.year() == yearShown()) {
            QFont font = painter->font();
            if (date == year_->date()) {
                painter->fillRect(rect.adjusted(1, 1, -1, -1), palette().highlight());
                painter->setPen(palette().highlightedText().color());
            } else {
                painter->setPen(Qt::black);
            }
            if (date == year_->today()) {
                font.setBold(true);
                painter->setFont(font);
                // An outline is drawn one pixel wider and taller than its rectangle, so -2 here
                // covers the same area as the -1 of the highlight. With both marks on one day, the
                // outline takes the highlighted text colour.
                painter->drawRect(rect.adjusted(1, 1, -2, -2));
            }
            painter->drawText(rect, Qt::AlignCenter, QString::number(date.day()));
        }
        painter->restore();
    }

private:
    YearCalendar* year_;
};

} // namespace

YearCalendar::YearCalendar(QWidget* parent) : QWidget(parent), today_(QDate::currentDate())
{
    previousYear = new QToolButton(this);
    previousYear->setArrowType(Qt::LeftArrow);
    nextYear = new QToolButton(this);
    nextYear->setArrowType(Qt::RightArrow);
    yearLabel_ = new QLabel(this);
    QFont yearFont = yearLabel_->font();
    yearFont.setBold(true);
    yearFont.setPointSize(yearFont.pointSize() + 3);
    yearLabel_->setFont(yearFont);
    yearLabel_->setAlignment(Qt::AlignCenter);

    auto* head = new QHBoxLayout;
    head->addWidget(previousYear);
    head->addWidget(yearLabel_, 1);
    head->addWidget(nextYear);

    const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
    auto* grid = new QGridLayout;
    grid->setSpacing(6);
    for (int m = 0; m < 12; ++m) {
        auto* title = new QLabel(brazil.standaloneMonthName(m + 1).toUpper(), this);
        QFont f = title->font();
        f.setBold(true);
        title->setFont(f);
        QPalette p = title->palette();
        p.setColor(QPalette::WindowText, kMaroon);
        title->setPalette(p);
        title->setAlignment(Qt::AlignCenter);
        auto* sheet = new MonthSheet(this, this);
        connect(sheet, &QCalendarWidget::clicked, this, [this](QDate d) { setDate(d); });
        auto* cell = new QVBoxLayout;
        cell->setSpacing(1);
        cell->addWidget(title);
        cell->addWidget(sheet, 1);
        // May (m = 4) lands in row 1, column 1, counted from 0.
        grid->addLayout(cell, m / 3, m % 3);
        titles_[m] = title;
        months_[m] = sheet;
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(head);
    layout->addLayout(grid, 1);

    connect(previousYear, &QToolButton::clicked, this, [this] { showYear(year_ - 1); });
    connect(nextYear, &QToolButton::clicked, this, [this] { showYear(year_ + 1); });
    // Runs last, since showYear needs the year label and all twelve sheets.
    setDate(today_);
}

void YearCalendar::setDate(const QDate& date)
{
    if (!date.isValid())
        return;
    // date_ is set before showYear because that already repaints from it. Choosing the same date
    // again still returns to its year after the arrows were used, but sends no signal.
    const bool changed = date != date_;
    date_ = date;
    showYear(date.year());
    repaintMonths();
    if (changed)
        emit dateChanged(date_);
}

void YearCalendar::showYear(int year)
{
    year_ = year;
    yearLabel_->setText(QString::number(year));
    for (int m = 0; m < 12; ++m) {
        // Bounds keep a click on a neighbouring month's day from switching the sheet.
        const QDate first(year, m + 1, 1);
        // For February 2024, 1 February plus a month is 1 March, and a day less is the 29th.
        months_[m]->setDateRange(first, first.addMonths(1).addDays(-1));
        months_[m]->setCurrentPage(year, m + 1);
    }
    repaintMonths();
}

// The constructor reads today_ from the clock once; afterwards the mark moves only through this
// call, and the selection stays.
void YearCalendar::setToday(const QDate& today)
{
    today_ = today;
    repaintMonths();
}

void YearCalendar::repaintMonths()
{
    // The cast holds because the constructor stores only MonthSheet objects here.
    for (QCalendarWidget* sheet : months_)
        if (sheet)
            static_cast<MonthSheet*>(sheet)->refresh();
}

} // namespace shell
