#pragma once
// Data-aware date and money edits.

#include "platform/ui/currency_edit.h"
#include "platform/ui/data_aware.h"
#include "platform/ui/date_edit.h"

namespace ui {

// A null field shows blank; clearing the box stores null. A date typed only
// in part is stored when complete; left incomplete it is refused.
class DBDateEdit : public DateEdit, public DataAware {
    Q_OBJECT
public:
    explicit DBDateEdit(QWidget* parent = nullptr);
    void setReadOnly(bool on);

private:
    void refresh();
    void onEdited();
    void onFinished();
    bool readOnly_ = false;
};

class DBCurrencyEdit : public CurrencyEdit, public DataAware {
    Q_OBJECT
public:
    explicit DBCurrencyEdit(QWidget* parent = nullptr);
    void setReadOnly(bool on);

private:
    void refresh();
    bool readOnly_ = false;
};

} // namespace ui
