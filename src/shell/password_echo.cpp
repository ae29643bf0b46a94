/*
 * Masks a line edit's text, with 42, the code of '*', as mask character.
 */
#include "shell/password_echo.h"

#include <QLineEdit>

namespace shell {

void setPasswordEcho(QLineEdit* edit)
{
    edit->setEchoMode(QLineEdit::Password);
    edit->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
}

} // namespace shell
