// qn-db-check FILE: the engine's full validation of a database file that no
// one else holds (db::validateDatabase), in a process of its own: an engine
// that meets a file cut short keeps it open until the process ends, which
// must not be the program's. Credentials, when a server setup needs them,
// come in ISC_USER / ISC_PASSWORD. Exit 0: sound; 1: damaged (the engine's
// text on standard output); 2: misuse.

#include "platform/db/services.h"

#include <QString>

#include <cstdio>
#include <cstdlib>
#include <exception>

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    db::ConnectionParams params;
    params.database = QString::fromLocal8Bit(argv[1]);
    params.user = qEnvironmentVariable("ISC_USER");
    params.password = qEnvironmentVariable("ISC_PASSWORD");
    int result = 0;
    try {
        db::validateDatabase(params, params.database);
    } catch (const std::exception& e) {
        std::fputs(e.what(), stdout);
        result = 1;
    }
    // The verdict is given: the engine's shutdown has nothing left to save,
    // and one that trips over a damaged file must not turn it into a crash.
    std::fflush(stdout);
    std::_Exit(result);
}
