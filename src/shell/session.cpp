/*
 * Resets two groups of session fields and holds the one shared instance, which is built on the
 * first call of session().
 */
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

void Session::clearDelivery()
{
    entrega_end.clear();
    entrega_bairro.clear();
    entrega_cidade.clear();
    entrega_contato.clear();
}

Session& session()
{
    static Session instance;
    return instance;
}

} // namespace shell
