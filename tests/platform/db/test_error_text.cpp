// Firebird's error codes to the operator's Portuguese sentence, the engine's
// text kept after "Detalhes:".

#include "platform/db/error.h"
#include "platform/db/error_text.h"

#include <gtest/gtest.h>

namespace {

TEST(ErrorText, FirebirdCodesMapToTheirKind)
{
    struct Case {
        std::vector<long> codes;
        db::ErrorKind kind;
    };
    const Case cases[] = {
        {{335544665L}, db::ErrorKind::DuplicateKey}, // unique key violation
        {{335544349L}, db::ErrorKind::DuplicateKey}, // duplicate in a unique index
        {{335544466L}, db::ErrorKind::RowInUse}, // foreign key
        {{335544336L, 335544451L}, db::ErrorKind::LockConflict}, // deadlock + update conflict
        {{335544345L}, db::ErrorKind::LockConflict}, // lock conflict
        {{335544336L}, db::ErrorKind::Deadlock}, // deadlock alone
        {{335544721L}, db::ErrorKind::ConnectionLost},
        {{335544726L}, db::ErrorKind::ConnectionLost},
        {{335544741L}, db::ErrorKind::ConnectionLost},
        {{335544344L, 335544737L}, db::ErrorKind::DiskFull}, // I/O error writing
        {{335544765L}, db::ErrorKind::ReadOnly},
        {{335544321L, 335544916L}, db::ErrorKind::NumericOverflow}, // arithmetic exception: out of range
        {{335544321L, 335544779L}, db::ErrorKind::NumericOverflow}, // arithmetic exception: integer overflow
        {{335544321L, 335544914L}, db::ErrorKind::Other}, // the same for a text, which edits already limit
        {{335544569L}, db::ErrorKind::Other}, // a plain SQL error
    };
    for (const Case& c : cases) {
        db::Error error(QStringLiteral("engine text"), 0, c.codes.front());
        error.setCodes(c.codes);
        SCOPED_TRACE(c.codes.front());
        EXPECT_EQ(db::errorKind(error), c.kind);
        EXPECT_EQ(db::errorText(c.kind).isEmpty(), c.kind == db::ErrorKind::Other);
    }
}

TEST(ErrorText, DescriptionPutsTheEngineTextAfterDetalhes)
{
    db::Error duplicate(QStringLiteral("violation of PRIMARY or UNIQUE KEY"), -803, 335544665L);
    EXPECT_EQ(db::describeError(duplicate, QStringLiteral("Já existe um operador com esse nome.")),
              QStringLiteral("Já existe um operador com esse nome.\n\nDetalhes: violation of PRIMARY or UNIQUE KEY"));
    EXPECT_EQ(db::describeError(duplicate),
              QStringLiteral("Já existe um registro com esses dados.\n\nDetalhes: violation of PRIMARY or UNIQUE KEY"));
    // The duplicate text is for duplicates only.
    db::Error lock(QStringLiteral("lock conflict"), -901, 335544345L);
    EXPECT_TRUE(db::describeError(lock, QStringLiteral("Já existe")).startsWith(QStringLiteral("Este registro está")));
    // Through a server: a refused login and a lost connection.
    db::Error login(QStringLiteral("Your user name and password are not defined"), -902, 335544472L);
    EXPECT_TRUE(db::describeError(login).startsWith(QStringLiteral("O servidor do banco de dados recusou")));
    db::Error lost(QStringLiteral("Error writing data to the connection"), -902, 335544727L);
    EXPECT_TRUE(db::describeError(lost).startsWith(QStringLiteral("A conexão com o servidor")));
    EXPECT_TRUE(db::describeError(lost).endsWith(QStringLiteral("Detalhes: Error writing data to the connection")));
    // Anything not from the database shows its own text.
    EXPECT_EQ(db::describeError(std::runtime_error("sem papel")), QStringLiteral("sem papel"));
}

} // namespace
