#pragma once
// What F1 and the Ajuda buttons do. The main window fills it while it exists;
// with nothing set they do nothing.

#include <functional>

namespace shell {

std::function<void()>& helpOpener();
inline void openHelp()
{
    if (helpOpener())
        helpOpener()();
}

} // namespace shell
