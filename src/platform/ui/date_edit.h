#pragma once
// Nullable date edit in dd/mm/yyyy: typing digits fills the mask ("__/__/____"),
// an all-blank text is the null date. A small button opens a calendar.

#include <QDate>
#include <QWidget>

class QLineEdit;
class QToolButton;

namespace ui {

class DateEdit : public QWidget {
    Q_OBJECT
public:
    explicit DateEdit(QWidget* parent = nullptr);

    // Null (invalid QDate) when blank or when the text is not a whole valid date.
    QDate date() const;
    bool isNull() const; // all blank
    bool hasValidDate() const; // a whole valid date typed
    void setDate(const QDate& date); // an invalid date clears
    void clear();

    QString text() const; // "dd/mm/yyyy" or "" when blank
    QString editText() const; // what the box shows, blanks as '_'
    void setReadOnly(bool on);
    bool isReadOnly() const;

    QLineEdit* lineEdit() const { return edit_; }

    static QDate parse(const QString& ddmmyyyy); // invalid unless whole and valid

signals:
    void dateChanged(const QDate& date); // any change, null included
    void dateEdited(const QDate& date); // typed or picked by the user
    void editingFinished();

private:
    void openCalendar();

    QLineEdit* edit_;
    QToolButton* button_;
};

} // namespace ui
