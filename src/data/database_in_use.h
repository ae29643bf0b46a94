#pragma once
// A standalone database can be open in one program at a time: the embedded
// engine holds the file. A second start on the same file is told so in plain
// Portuguese instead of the engine's lock text.

#include <QString>

#include <exception>

namespace data {

// True when the attach failed because another program on this computer has
// the database file open.
bool isDatabaseInUse(const std::exception& error);

QString databaseInUseText();

// What the operator reads when the database could not be opened at start.
QString startFailureText(const std::exception& error);

} // namespace data
