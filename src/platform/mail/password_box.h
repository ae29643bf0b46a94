#pragma once

#include <QString>

#include <optional>
#include <stdexcept>

namespace mail {

// The mail account's password at rest: sealed with a key kept in the
// installation's owner-only secrets file (made on first use), written as
// "sb1:" + base64(nonce + sealed text). Terminals sharing one database open it
// only when their secrets files hold the same key line.
class PasswordBoxError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr const char* kPasswordKeyName = "MAIL_PASSWORD_KEY";

bool isSealedPassword(const QString& stored);
// throws PasswordBoxError when no key can be read or made
QString sealPassword(const QString& plain, const QString& storeName = QStringLiteral("quiranova"));
// A value not in sealed form comes back unchanged; one that cannot be opened
// (sealed with another installation's key, or no key here) comes back empty.
std::optional<QString> openPassword(const QString& stored, const QString& storeName = QStringLiteral("quiranova"));

} // namespace mail
