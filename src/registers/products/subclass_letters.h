#pragma once
// The proposed code of a new subclass: the class code followed by the first
// letter of "A".."P" not yet used by that class's subclasses (so a deleted
// subclass's letter is offered again instead of repeating one in use); the
// class code alone when all sixteen are taken. A proposal never exceeds the
// code column (three characters): a class of 100 or above gets none, and the
// operator types the code.

#include <QString>
#include <QStringList>

namespace subclass {

inline constexpr int kCodeLength = 3; // SUBCLASSE.COD_SUBCLA
QString proposedCode(const QString& classCode, const QStringList& usedCodes);

} // namespace subclass
