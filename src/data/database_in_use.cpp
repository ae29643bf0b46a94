/*
 * Recognises one engine error, the file being held by another process, and swaps its text for
 * instructions the operator can follow. Any other error keeps its own message.
 */
#include "data/database_in_use.h"

#include "platform/db/error.h"

namespace data {

namespace {
// isc_already_opened: the file is held by an engine instance of another process.
constexpr long kAlreadyOpened = 335545107;
} // namespace

bool isDatabaseInUse(const std::exception& error)
{
    const auto* dbError = dynamic_cast<const db::Error*>(&error);
    // The null test comes first because an exception that is not a db::Error has no engine codes
    // to search.
    return dbError && dbError->hasCode(kAlreadyOpened);
}

QString databaseInUseText()
{
    return QStringLiteral(
        "O banco de dados está em uso por outro programa neste computador (talvez o QUIRANOVA já esteja aberto).\n"
        "Feche o outro programa e abra o QUIRANOVA novamente.\n\n"
        "Para usar o sistema em vários terminais, o banco de dados fica num servidor Firebird e cada terminal "
        "funciona no modo Cliente (na configuração do sistema: \"Meu QUIRANOVA funcionará como Cliente nesta "
        "máquina.\").");
}

QString startFailureText(const std::exception& error)
{
    // what() is read as UTF-8, so accented text must arrive in that encoding.
    return isDatabaseInUse(error) ? databaseInUseText() : QString::fromUtf8(error.what());
}

} // namespace data
