#pragma once

#include <QString>

#include <stdexcept>
#include <utility>
#include <vector>

namespace db {

// Failure reported by Firebird (or by this layer before reaching it).
// what() is the formatted status text, as Firebird words it.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& message, int sqlcode = 0, long gdscode = 0, const QString& statement = {});

    QString message() const { return message_; }
    int sqlcode() const { return sqlcode_; }
    // First error code of the status vector (isc_* in iberror.h); 0 when none.
    long gdscode() const { return gdscode_; }
    // True when code is anywhere in Firebird's status vector (e.g. a write
    // conflict arrives as isc_deadlock followed by isc_update_conflict).
    bool hasCode(long code) const;
    void setCodes(std::vector<long> codes) { codes_ = std::move(codes); }

    // SQL text of the failing statement, when known.
    QString statement() const { return statement_; }

    // Same error with the statement attached (and named in the message).
    Error withStatement(const QString& statement) const;

private:
    QString message_;
    int sqlcode_;
    long gdscode_;
    QString statement_;
    std::vector<long> codes_;
};

} // namespace db
