#pragma once
// A whole year at once: twelve month sheets in four rows of three, with the
// year and its arrows above. One date is selected across the year; today is
// marked. Clicking a day selects it.

#include <QDate>
#include <QWidget>

#include <array>

class QCalendarWidget;
class QLabel;
class QToolButton;

namespace shell {

class YearCalendar : public QWidget {
    Q_OBJECT

public:
    explicit YearCalendar(QWidget* parent = nullptr);

    QDate date() const { return date_; }
    // Selects the date and shows its year.
    void setDate(const QDate& date);
    int shownYear() const { return year_; }
    void showYear(int year);
    // The month sheet (1 to 12) of the shown year.
    QCalendarWidget* month(int month) const { return months_.at(month - 1); }
    QLabel* monthTitle(int month) const { return titles_.at(month - 1); }
    QToolButton* previousYear = nullptr;
    QToolButton* nextYear = nullptr;

    void setToday(const QDate& today);
    QDate today() const { return today_; }

signals:
    void dateChanged(const QDate& date);

private:
    void repaintMonths();

    std::array<QCalendarWidget*, 12> months_{};
    std::array<QLabel*, 12> titles_{};
    QLabel* yearLabel_ = nullptr;
    QDate date_;
    QDate today_;
    int year_ = 0;
};

} // namespace shell
