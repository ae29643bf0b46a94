/*
 * Holds two callbacks as function-local statics, empty until someone assigns through the returned
 * reference.
 */
#include "shell/authorization_door.h"

namespace shell {

std::function<void()>& authorizationOpener()
{
    static std::function<void()> opener;
    return opener;
}

std::function<void()>& loginOpener()
{
    static std::function<void()> opener;
    return opener;
}

} // namespace shell
