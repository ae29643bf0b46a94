// Password hashing, the legacy scramble and the version chain.

#include "platform/base/user_settings.h"
#include "shell/operator_password.h"
#include "shell/unt_acesso.h"
#include "shell/unt_form1.h"
#include "shell/version_chain.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(OperatorPassword, HashesVerifyOnlyTheirOwnPassword)
{
    // Password hashing is slow on purpose. The loop hashes and checks several times for each
    // password, so the lowest cost keeps the test quick.
    shell::setHashCost(shell::HashCost::Minimal);
    const QString passwords[] = {QStringLiteral("1234"), QStringLiteral("çÃoÉ§ü±9"),
                                 QStringLiteral("Senha Longa com espaço")};
    for (const QString& password : passwords) {
        const QString hash = shell::hashPassword(password);
        EXPECT_TRUE(shell::isPasswordHash(hash));
        // Two hashes of one password differ, so stored values can't be compared as text;
        // checkPassword is the way to test a password.
        EXPECT_NE(hash, shell::hashPassword(password)) << "salted";
        const shell::PasswordCheck right = shell::checkPassword(hash, password);
        EXPECT_TRUE(right.matches) << password.toStdString();
        EXPECT_FALSE(right.legacy);
        // "1234" has no capitals to change, so its upper-case form is the same password and would
        // rightly match.
        if (password.toUpper() != password)
            EXPECT_FALSE(shell::checkPassword(hash, password.toUpper()).matches);
        EXPECT_FALSE(shell::checkPassword(hash, password + QStringLiteral(" ")).matches);
    }
}

TEST(OperatorPassword, LegacyScrambleIsItsOwnInverseAndKeepsLength)
{
    const QString password = QStringLiteral("áé1ÇõÜ#ñ"); // 8 characters above and below 127
    const int key = shell::legacyScrambleKey();
    // Scrambled through one class and restored through the other with the same key, so both
    // versions must stay identical.
    const QString scrambled = TForm_acesso::Criptografia(password, key);
    EXPECT_EQ(scrambled.size(), 8);
    EXPECT_NE(scrambled, password);
    EXPECT_EQ(TForm1::Criptografia(scrambled, key), password);

    // An old scrambled value still lets its owner in but is flagged as legacy, which tells the
    // caller it is not a hash. Seven of the eight characters are not enough.
    const shell::PasswordCheck check = shell::checkPassword(scrambled, password);
    EXPECT_TRUE(check.matches);
    EXPECT_TRUE(check.legacy);
    EXPECT_FALSE(shell::checkPassword(scrambled, password.left(7)).matches);
    EXPECT_FALSE(shell::isPasswordHash(scrambled));
}

// One starting value with the version it must end at and the updates announced on the way, in
// order.
struct ChainCase {
    const char* stored; // nullptr: value missing
    const char* result;
    std::vector<const char*> announced;
};

TEST(VersionChain, WalksEveryKnownValueToTheCurrentOne)
{
    // A missing value goes straight to 2.2.0 in silence. A value between two steps joins at the
    // next one: 2.0.5 announces 2.0.10 and 2.2.0. The value 1.9 is below the chain and stays as it
    // is.
    const std::vector<ChainCase> cases = {
        {nullptr, "2.2.0", {}},
        {"2.0", "2.2.0", {"2.0.1", "2.0.2", "2.0.3", "2.0.10", "2.2.0"}},
        {"2.0.3", "2.2.0", {"2.0.10", "2.2.0"}},
        {"2.0.5", "2.2.0", {"2.0.10", "2.2.0"}},
        {"2.0.11", "2.2.0", {"2.2.0"}},
        {"2.2.0", "2.2.0", {}},
        {"1.9", "1.9", {}},
    };
    for (const ChainCase& c : cases) {
        // Each case gets its own settings folder, chosen before the settings object is built, so
        // no case reads the version written by the one before.
        QTemporaryDir home;
        qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
        base::UserSettings settings(QStringLiteral("SOFTWARE\\Control Panel\\QNOVA_F"));
        if (c.stored)
            settings.writeString(QStringLiteral("VERSÃO"), QString::fromLatin1(c.stored));
        QStringList shown;
        shell::walkVersionChain(settings, [&](const QString& text) { shown << text; });
        QStringList expected;
        for (const char* v : c.announced)
            expected << QStringLiteral("Sistema atualizado para versão ") + QString::fromLatin1(v);
        const QString label = QString::fromLatin1(c.stored ? c.stored : "(missing)");
        EXPECT_EQ(settings.readString(QStringLiteral("VERSÃO")), QString::fromLatin1(c.result)) << label.toStdString();
        EXPECT_EQ(shown, expected) << label.toStdString();
    }
}

} // namespace
