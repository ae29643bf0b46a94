/*
 * Keeps one shared help callback in a function-local static, empty until set.
 */
#include "shell/help_door.h"

namespace shell {

std::function<void()>& helpOpener()
{
    static std::function<void()> opener;
    return opener;
}

} // namespace shell
