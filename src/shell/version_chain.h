#pragma once
// The program version kept in the user's settings (value VERSÃO), walked
// forward to the current one when the login window is created.

#include <QString>

#include <functional>

namespace base {
class UserSettings;
}

namespace shell {

QString currentProgramVersion(); // "2.2.0"

// Writes the current version when the value is missing; otherwise applies each
// known step in turn, re-reading the value before each one. Steps that announce
// themselves call notify with "Sistema atualizado para versão X". An unknown
// value is left alone.
void walkVersionChain(base::UserSettings& settings, const std::function<void(const QString&)>& notify);

} // namespace shell
