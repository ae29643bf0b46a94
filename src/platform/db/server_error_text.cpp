/*
 * Turns a database error into a message for the person at the terminal. The tests run in a fixed
 * order and the first match wins, so a refused login is named as such before the broader
 * connection tests see the error. An error that matches none gives an empty string, which the
 * caller must check before showing it.
 */
#include "platform/db/server_error_text.h"

#include "platform/db/connection_attach.h"

#include <ibase.h>

namespace db {

QString serverErrorText(const Error& error)
{
    if (error.hasCode(isc_login))
        return QStringLiteral("O servidor do banco de dados recusou o usuário ou a senha.\n"
                              "Confira o usuário e a senha do banco de dados deste terminal.");
    if (detail::isConnectFailure(error))
        return QStringLiteral("Não foi possível conectar ao servidor do banco de dados.\n"
                              "Verifique se o servidor está ligado e se este terminal está na rede.");
    if (detail::isLostConnection(error))
        return QStringLiteral("A conexão com o servidor do banco de dados foi perdida. "
                              "A operação foi cancelada e nada dela foi gravado.\n"
                              "Verifique o servidor e a rede e tente novamente.");
    if (detail::isLockConflict(error))
        return QStringLiteral("O registro está sendo alterado em outro terminal e não foi liberado a tempo. "
                              "A operação foi cancelada e nada dela foi gravado.\n"
                              "Tente novamente em alguns instantes.");
    return {};
}

} // namespace db
