#include "shell/session.h"

namespace shell {

void Session::clearAuthorization()
{
    aut_limite_desc = 0;
    aut_exclusao = 0;
    aut_acesso = 0;
    aut_vale = 0;
    aut_alt_vend = 0;
}

Session& session()
{
    static Session instance;
    return instance;
}

} // namespace shell
