#pragma once
// A value checked against the parameter it is bound to before the statement
// runs: text no longer than the parameter's size and made only of characters
// the database's code page (WIN1252) stores, integers within their type. The
// engine would refuse them too, but in English and with the whole statement.

#include "platform/db/error.h"

#include <QString>

namespace db {

class ValueDoesNotFit : public Error {
public:
    enum class Reason { TooLong, TooLarge, Characters };
    // parameter: the position of the named parameter in the statement (as
    // SqlQuery::setParam(int) counts them).
    ValueDoesNotFit(Reason reason, const QString& characters, int parameter, int room);

    Reason reason() const { return reason_; }
    QString characters() const { return characters_; } // the refused ones, each once
    int parameter() const { return parameter_; }
    int room() const { return room_; } // characters the parameter holds (TooLong)

private:
    Reason reason_;
    QString characters_;
    int parameter_;
    int room_;
};

// The characters of text that the database's code page cannot store, each
// once, in order of appearance (NUL and the code page's holes included).
QString unstorableCharacters(const QString& text);

// Characters as the engine counts them (a pair of UTF-16 units is one).
qsizetype characterCount(QStringView text);

} // namespace db
