/*
 * The private server and the wait hook are shared by the whole process, so the destructor restores
 * both for later tests, whatever state the test left.
 */
#include "support/window/silent_server.h"

#include "platform/db/connection.h"
#include "platform/db/server_wait.h"
#include "shell/server_wait_box.h"
#include "support/private_server.h"

namespace qn::test {

SilentServerTerminal::SilentServerTerminal(db::Connection& connection)
{
    // Everything but the answer limit is kept from the open connection.
    db::ConnectionParams params = connection.params();
    params.answerTimeoutSeconds = 1;
    connection.open(params);
    shell::installServerWait();
}

SilentServerTerminal::~SilentServerTerminal()
{
    PrivateServer& server = PrivateServer::instance();
    server.thaw(); // a test that failed frozen
    server.start(); // or stopped
    db::setServerWait(nullptr);
}

} // namespace qn::test
