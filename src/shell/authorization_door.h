#pragma once
// Ctrl+F5 of the selling windows: a supervisor's login that lends its limit and
// rights to the current sale. The main window fills it while it exists; with
// nothing set the key does nothing.

#include <functional>

namespace shell {

std::function<void()>& authorizationOpener();
inline void openTemporaryAuthorization()
{
    if (authorizationOpener())
        authorizationOpener()();
}

} // namespace shell
