#include "platform/db/error_text.h"

#include "platform/db/error.h"
#include "platform/db/server_error_text.h"
#include "platform/db/value_fit.h"

#include <array>

namespace db {

namespace {

struct Code {
    long gdscode;
    ErrorKind kind;
};

// Firebird's isc_* codes (iberror.h). Checked in this order: the first code
// found anywhere in the status vector wins.
constexpr std::array<Code, 17> kCodes = {{
    {335544665L, ErrorKind::DuplicateKey}, // isc_unique_key_violation
    {335544349L, ErrorKind::DuplicateKey}, // isc_no_dup
    {335544466L, ErrorKind::RowInUse}, // isc_foreign_key
    {335544451L, ErrorKind::LockConflict}, // isc_update_conflict
    {335544345L, ErrorKind::LockConflict}, // isc_lock_conflict
    {335544510L, ErrorKind::LockConflict}, // isc_lock_timeout
    {335544336L, ErrorKind::Deadlock}, // isc_deadlock
    {335544741L, ErrorKind::ConnectionLost}, // isc_lost_db_connection
    {335544648L, ErrorKind::ConnectionLost}, // isc_conn_lost
    {335544721L, ErrorKind::ConnectionLost}, // isc_network_error
    {335544726L, ErrorKind::ConnectionLost}, // isc_net_read_err
    {335544727L, ErrorKind::ConnectionLost}, // isc_net_write_err
    {335544856L, ErrorKind::ConnectionLost}, // isc_att_shutdown
    {335544528L, ErrorKind::ConnectionLost}, // isc_shutdown
    {335544737L, ErrorKind::DiskFull}, // isc_io_write_err
    {335544765L, ErrorKind::ReadOnly}, // isc_read_only_database
    {335544361L, ErrorKind::ReadOnly}, // isc_read_only_trans
}};

} // namespace

ErrorKind errorKind(const Error& error)
{
    for (const Code& code : kCodes)
        if (error.gdscode() == code.gdscode || error.hasCode(code.gdscode))
            return code.kind;
    return ErrorKind::Other;
}

QString errorText(ErrorKind kind)
{
    switch (kind) {
    case ErrorKind::DuplicateKey:
        return QStringLiteral("Já existe um registro com esses dados.");
    case ErrorKind::RowInUse:
        return QStringLiteral("Este registro está sendo usado em outros cadastros ou movimentos e não pode ser "
                              "excluído ou alterado.");
    case ErrorKind::LockConflict:
        return QStringLiteral("Este registro está sendo alterado em outro terminal. Aguarde e tente novamente.");
    case ErrorKind::Deadlock:
        return QStringLiteral("Conflito com outro terminal ao gravar. Tente novamente.");
    case ErrorKind::ConnectionLost:
        return QStringLiteral("A conexão com o banco de dados foi perdida. Verifique a rede e o servidor.");
    case ErrorKind::DiskFull:
        return QStringLiteral("Não foi possível gravar no banco de dados: o disco está cheio ou sem permissão de "
                              "gravação.");
    case ErrorKind::ReadOnly:
        return QStringLiteral("O banco de dados está somente para leitura. Nada foi gravado.");
    case ErrorKind::Other:
        break;
    }
    return {};
}

QString describeError(const std::exception& error, const QString& duplicateText)
{
    // Found before the statement ran: its own sentence says it all.
    if (const auto* fit = dynamic_cast<const ValueDoesNotFit*>(&error))
        return fit->message();
    const auto* dbError = dynamic_cast<const Error*>(&error);
    if (!dbError)
        return QString::fromUtf8(error.what());
    const ErrorKind kind = errorKind(*dbError);
    // Working through a server: a refused login, a server out of reach and a
    // lost connection have their own sentences.
    if (kind == ErrorKind::Other || kind == ErrorKind::ConnectionLost) {
        const QString server = serverErrorText(*dbError);
        if (!server.isEmpty())
            return server + QStringLiteral("\n\nDetalhes: ") + dbError->message();
    }
    QString sentence = kind == ErrorKind::DuplicateKey && !duplicateText.isEmpty() ? duplicateText : errorText(kind);
    if (sentence.isEmpty())
        sentence = QStringLiteral("Erro no banco de dados.");
    return sentence + QStringLiteral("\n\nDetalhes: ") + dbError->message();
}

} // namespace db
