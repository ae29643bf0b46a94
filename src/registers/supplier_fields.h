#pragma once
// Fixed lists and small rules shared by the supplier and technician fields.

#include <QStringList>

namespace suppliers {

// The 27 federative units.
QStringList ufList();
// False for a non-blank e-mail without "@" or without ".".
bool emailAceito(const QString& email);

}  // namespace suppliers
