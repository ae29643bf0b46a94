#pragma once
// Openers of the accessories: the activity-log viewer, the calendar, the
// about box and the notepad.

namespace shell {

void registerAccessoryOpeners();

} // namespace shell
