/*
 * Builds the parameters for attaching to a database and words the message shown when the attach
 * fails. The secrets store supplies user and password, config.ini the waiting time, and the caller
 * the database, which also decides whether a login is needed at all. After a refused login the
 * same parameters come back in, so that an empty user or password can be told apart from a wrong
 * one.
 */
#include "data/connection_params.h"

#include "data/config_ini.h"
#include "data/config_keys.h"
#include "platform/base/failure_report.h"
#include "platform/base/secrets.h"
#include "platform/db/error.h"
#include "platform/db/error_text.h"

#include <QDir>

namespace data {

namespace {

// The secrets file as the README names it: the home folder as "~".
QString secretsFileShown()
{
    const QString path = base::Secrets::storePath();
    const QString home = QDir::homePath();
    // The slash is part of the test so that a home of /home/a does not match /home/ab/x. Cutting
    // only the length of home keeps that slash: /home/a/x/y is shown as ~/x/y.
    return path.startsWith(home + u'/') ? QStringLiteral("~") + path.mid(home.size()) : path;
}

} // namespace

db::ConnectionParams connectionParamsFor(const QString& database)
{
    const base::Secrets secrets;
    db::ConnectionParams params;
    params.database = database;
    params.user = secrets.databaseUser();
    params.password = secrets.databasePassword();
    const int espera = cfg::readInt(base::IniFile(configIniPath()), cfg::ESPERA_SERVIDOR);
    // One setting feeds both limits: 30 gives 30 seconds to connect and 30 to answer. Zero or a
    // negative number leaves the values params started with.
    if (espera > 0)
        params.connectTimeoutSeconds = params.answerTimeoutSeconds = espera;
    return params;
}

bool missingCredentials(const db::ConnectionParams& params)
{
    // A database opened without a server is never reported here, even with both fields empty.
    return db::isThroughServer(params.database) && (params.user.isEmpty() || params.password.isEmpty());
}

QString missingCredentialsText()
{
    return QStringLiteral("O usuário e a senha do banco de dados deste terminal não estão definidos.\n\n"
                          "Eles ficam no arquivo %1 (que só o seu usuário do sistema pode ler), na seção "
                          "[SECRETS]:\n"
                          "ISC_USER=<usuário do banco de dados no servidor>\n"
                          "ISC_PASSWORD=<senha desse usuário>\n\n"
                          "Sem eles não é possível conectar ao servidor nem salvar a configuração do modo Cliente.")
        .arg(secretsFileShown());
}

QString connectionFailureText(const std::exception& error, const db::ConnectionParams& params)
{
    // The pointer form of the cast yields null for an exception of another type instead of
    // throwing, so such errors fall through to the general description.
    const auto* dbError = dynamic_cast<const db::Error*>(&error);
    if (!dbError || db::errorKind(*dbError) != db::ErrorKind::LoginRefused)
        return db::describeError(error);
    // Asked only after a refusal, since empty fields alone do not prove that the login was the
    // cause.
    if (missingCredentials(params))
        return base::withDetails(missingCredentialsText(), db::errorDetails(error));
    return base::withDetails(
        db::errorText(db::ErrorKind::LoginRefused)
            + QStringLiteral("\nEles ficam no arquivo %1 (ISC_USER e ISC_PASSWORD).").arg(secretsFileShown()),
        db::errorDetails(error));
}

} // namespace data
