#pragma once
// A failure as the operator reads it and as the technician needs it. The
// technician's part (an engine's message, the statement that failed) travels
// after kDetailsMark in the same text; the dialog door shows it only behind
// a "Detalhes" button and writes it, with the operator's sentence, to the
// error log in the user's data folder.

#include <QString>

namespace base {

inline constexpr QChar kDetailsMark{u'\x1e'};

// text, then the mark and details (text alone when details is empty).
QString withDetails(const QString& text, const QString& details);

struct FailureText {
    QString text; // what the operator reads
    QString details; // the rest, for the technician; empty when none
};
// Splits at the first mark; a later mark (a second failure's details) is
// kept as a line break.
FailureText splitDetails(const QString& text);

// The error log: every error box with its details, newest last. Default:
// erros.log in the user's data folder of the running program
// (userDataFolder(applicationName)). Never holds a password: failures carry
// none.
void setFailureLogPath(const QString& path);
QString failureLogPath();
// Appends one entry: the date and time, the text, "Detalhes:" and the details
// when there are any, and a line kFailureLogSeparator. A log past 1 MiB is
// kept as erros.log.1 and begun anew.
// Never throws, never reports: a log that cannot be written is skipped.
void logFailure(const FailureText& failure);
inline constexpr const char* kFailureLogSeparator = "----------------------------------------";

} // namespace base
