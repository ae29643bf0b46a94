#pragma once
// The calendar of the accessories: a whole year at once, opening on
// 1 January of the current year.

#include "platform/ui/form.h"

#include <QDate>

namespace shell {
class YearCalendar;
}

class TForm_calendario : public ui::Form {
    Q_OBJECT

public:
    explicit TForm_calendario(QWidget* parent = nullptr);

    shell::YearCalendar* MonthCalendar1 = nullptr;
    QDate hoje; // today, as the window sees it

protected:
    void formShow() override;
};
