#pragma once
// Money edit: holds a value rounded to two decimals, shows it pt-BR with its
// display format ("#,##0.00" -> "1.234,56") while not focused and as a plain
// number ("1234,56") while being typed in. Keys: digits, comma, minus, and
// keypad '.' as ','.

#include <QLineEdit>

namespace ui {

class CurrencyEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CurrencyEdit(QWidget* parent = nullptr);

    double value() const { return value_; }
    // Rounds to two decimals (half away from zero) and shows the value.
    void setValue(double value);
    void clear(); // value 0

    QString displayFormat() const { return displayFormat_; }
    void setDisplayFormat(const QString& mask);

    // The number the text shows, two decimals; 0 for an empty text.
    static double parse(const QString& text, bool* ok = nullptr);

signals:
    // Every change of the value, typed or set by the program.
    void valueChanged(double value);
    // Only changes typed by the user (each keystroke that changes the value).
    void valueEdited(double value);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void showFormatted();
    void showPlain();
    void onTextEdited(const QString& text);

    double value_ = 0.0;
    QString displayFormat_ = QStringLiteral("#,##0.00");
};

} // namespace ui
