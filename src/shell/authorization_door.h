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

// The operator login of the point of sale's cash: the main window shows its
// login with DM->acao as the caller set it and makes the accepted operator the
// one at work. Without a main window nobody logs in.
std::function<void()>& loginOpener();
inline void openOperatorLogin()
{
    if (loginOpener())
        loginOpener()();
}

} // namespace shell
