#pragma once
// The proposed code of a new subclass: the class code followed by the first
// letter of "A".."P" not yet used by that class's subclasses (so a deleted
// subclass's letter is offered again instead of repeating one in use); the
// class code alone when all sixteen are taken.

#include <QString>
#include <QStringList>

namespace subclass {

QString proposedCode(const QString& classCode, const QStringList& usedCodes);

} // namespace subclass
