#pragma once
// Fixed-width records of the CNAB files: each field has a start (1-based), a
// length and a kind that says how a value is written and read back.

#include "platform/base/money.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QVariant>

#include <span>

namespace slip::cnab {

enum class Kind {
    Num, // digits, zero-filled on the left
    Alpha, // text in capitals without accents, blank-filled on the right (cut when longer)
    Date6, // DDMMYY; zeros for no date
    Date8, // DDMMYYYY; zeros for no date
    Money, // cents (a qint64 value), zero-filled on the left
    Blank, // spaces
    Zeros, // zeros
    Literal, // the field's name is its text
};

struct Field {
    int start;
    int length;
    Kind kind;
    const char* name;
};

using Spec = std::span<const Field>;
using Values = QHash<QString, QVariant>;

// A record of `width` characters; positions no field names stay blank.
// throws slip::Error for a number that does not fit its field, and for a
// named field without a value (a fault of the layout table).
QString writeRecord(Spec spec, const Values& values, int width);

// Capitals of the plain Latin letters: what every CNAB text field carries.
QString plainText(const QString& text);

// Reads the named fields of one line, collecting what is wrong with them.
class LineReader {
public:
    LineReader(const QString& line, int lineNumber, Spec spec, QStringList& problems);

    QString text(const char* name) const; // trimmed
    QString digits(const char* name) const; // checked to be digits
    QDate date(const char* name) const; // invalid for zeros; checked otherwise
    base::Currency money(const char* name) const;
    int lineNumber() const { return lineNumber_; }

private:
    const Field* field(const char* name) const;
    QString raw(const char* name) const;
    void problem(const QString& text) const;

    const QString& line_;
    int lineNumber_;
    Spec spec_;
    QStringList& problems_;
};

} // namespace slip::cnab
