#pragma once
// The database file the program works on, for the tools that copy or replace
// it. Only a standalone installation has it on this machine: a client's
// database lives on the server and is not touched from here.

#include "platform/db/connection.h"

#include <QString>

class TDM;

namespace tools {

// The file of the main connection when it is a file of this machine; empty
// in client mode.
QString localDatabaseFile(const TDM& dm);

// "Essa operação só pode ser feita no computador onde está o banco de dados..."
QString clientModeText();

// Other programs or machines attached to the database.
QString otherAttachmentsText();

// Parameters for the Services API calls on the main connection's database.
db::ConnectionParams serviceParams(const TDM& dm);

// Closes the main connection for a file replacement and opens it again when
// it goes out of scope, with the same parameters. The products chain is
// closed too, so that its next user reads it again.
class ConnectionPause {
public:
    explicit ConnectionPause(TDM& dm);
    ~ConnectionPause();
    ConnectionPause(const ConnectionPause&) = delete;
    ConnectionPause& operator=(const ConnectionPause&) = delete;
    // Opens it again now; throws db::Error.
    void resume();

private:
    TDM& dm_;
    db::ConnectionParams params_;
    bool paused_ = false;
};

} // namespace tools
