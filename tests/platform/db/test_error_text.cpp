// Firebird's error codes to the operator's Portuguese sentence; the engine's
// text and the statement are the failure's details.

#include "platform/base/failure_report.h"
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
        {{335544323L}, db::ErrorKind::NotADatabase}, // not a valid database
        {{335544344L}, db::ErrorKind::FileUnreadable}, // I/O error opening or reading
        {{335544721L, 335544722L}, db::ErrorKind::ServerUnreachable}, // no connection to the server
        {{335544472L}, db::ErrorKind::LoginRefused},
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

TEST(ErrorText, TheBoxReadsPortugueseAndTheEngineTextAndStatementAreDetails)
{
    auto described = [](const std::exception& e, const QString& duplicate = {}) {
        return base::splitDetails(db::describeError(e, duplicate));
    };
    db::Error duplicate(QStringLiteral("violation of PRIMARY or UNIQUE KEY"), -803, 335544665L);
    EXPECT_EQ(described(duplicate, QStringLiteral("Já existe um operador com esse nome.")).text,
              QStringLiteral("Já existe um operador com esse nome."));
    const base::FailureText plain = described(duplicate);
    EXPECT_EQ(plain.text, QStringLiteral("Já existe um registro com esses dados."));
    EXPECT_EQ(plain.details, QStringLiteral("violation of PRIMARY or UNIQUE KEY"));
    // The duplicate text is for duplicates only; a held row is named in the details.
    db::Error lock(QStringLiteral("lock conflict on no wait transaction"), -901, 335544345L);
    const base::FailureText held = described(lock, QStringLiteral("Já existe"));
    EXPECT_TRUE(held.text.startsWith(QStringLiteral("O registro está sendo alterado em outro terminal")));
    EXPECT_TRUE(held.details.startsWith(QStringLiteral("O registro está bloqueado por outro terminal")));
    EXPECT_TRUE(held.details.endsWith(QStringLiteral("lock conflict on no wait transaction")));
    // A lost connection in the middle of a statement: sentence only in the box.
    const db::Error lost = [] {
        db::Error e(QStringLiteral("Error reading data from the connection."), -902, 335544726L);
        e.setCodes({335544726L});
        return e.withStatement(QStringLiteral("EXECUTE PROCEDURE SP_GEN_CAIXA_ID"));
    }();
    const base::FailureText gone = described(lost);
    EXPECT_TRUE(gone.text.startsWith(QStringLiteral("A conexão com o servidor do banco de dados foi perdida.")));
    EXPECT_FALSE(gone.text.contains(QStringLiteral("Error")));
    EXPECT_FALSE(gone.text.contains(QStringLiteral("SP_GEN_CAIXA_ID")));
    EXPECT_TRUE(gone.details.contains(QStringLiteral("Error reading data from the connection.")));
    EXPECT_TRUE(gone.details.contains(QStringLiteral("EXECUTE PROCEDURE SP_GEN_CAIXA_ID")));
    EXPECT_TRUE(db::isConnectionGone(lost));
    EXPECT_FALSE(db::isConnectionGone(lock));
    db::Error login(QStringLiteral("Your user name and password are not defined"), -902, 335544472L);
    EXPECT_TRUE(described(login).text.startsWith(QStringLiteral("O servidor do banco de dados recusou")));
    // Anything not from the database shows its own text, with no details.
    EXPECT_EQ(db::describeError(std::runtime_error("sem papel")), QStringLiteral("sem papel"));
}

} // namespace
