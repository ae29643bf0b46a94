#pragma once

class QLineEdit;

namespace shell {

// Password fields show '*' for each character, whatever the widget style.
void setPasswordEcho(QLineEdit* edit);

} // namespace shell
