#pragma once

#include <QString>

#include <stdexcept>

namespace db {

// Misuse of a client dataset or one of its fields (wrong state, unknown field,
// bad conversion, a row changed by another user on apply). Database refusals
// arrive as db::Error.
class DataSetError : public std::runtime_error {
public:
    explicit DataSetError(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
    QString message() const { return message_; }

private:
    QString message_;
};

} // namespace db
