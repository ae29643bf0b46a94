// At start: a standalone database outside the program folder while the
// folder has its own is pointed out, once for each file in use.

#include "platform/ui/test_responder.h"
#include "shell/database_elsewhere.h"

#include <gtest/gtest.h>

namespace {

TEST(DatabaseElsewhere, PointedOutOnceForEachFileInUse)
{
    ui::test::Responder responder;
    const QString inside = QStringLiteral("/loja/nova/DADOS/CONTROLE.FDB");
    shell::avisarBancoForaDaPasta(QStringLiteral("/loja/velha/DADOS/CONTROLE.FDB"), QString());
    EXPECT_TRUE(responder.messages().empty());

    shell::avisarBancoForaDaPasta(QStringLiteral("/loja/velha/DADOS/CONTROLE.FDB"), inside);
    ASSERT_EQ(responder.messages().size(), 1u);
    EXPECT_TRUE(responder.lastMessage().text.contains(QStringLiteral("/loja/velha/DADOS/CONTROLE.FDB")));
    EXPECT_TRUE(responder.lastMessage().text.contains(inside));
    EXPECT_EQ(responder.lastMessage().title, QStringLiteral("QUIRANOVA"));

    shell::avisarBancoForaDaPasta(QStringLiteral("/loja/velha/DADOS/CONTROLE.FDB"), inside);
    EXPECT_EQ(responder.messages().size(), 1u);
    shell::avisarBancoForaDaPasta(QStringLiteral("/outra/CONTROLE.FDB"), inside);
    EXPECT_EQ(responder.messages().size(), 2u);
}

} // namespace
