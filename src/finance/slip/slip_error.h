#pragma once
// What the slip pack refuses: a value the bank's rules cannot carry, a file
// that is no return file. The text is for the operator.

#include <QString>

#include <stdexcept>

namespace slip {

class Error : public std::runtime_error {
public:
    explicit Error(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
    const QString& text() const { return text_; }

private:
    QString text_;
};

} // namespace slip
