#pragma once
// A window test's terminal for a server that stops answering: the data
// module's connection gets an answer limit of a second and the program's way
// of waiting (shell/server_wait_box.h). When it goes, the private server runs
// again and the blocking wait is back.

namespace db {
class Connection;
}

namespace qn::test {

class SilentServerTerminal {
public:
    explicit SilentServerTerminal(db::Connection& connection);
    ~SilentServerTerminal();
    SilentServerTerminal(const SilentServerTerminal&) = delete;
    SilentServerTerminal& operator=(const SilentServerTerminal&) = delete;
};

} // namespace qn::test
