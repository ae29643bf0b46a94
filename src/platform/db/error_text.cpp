/*
 * Sorts a database error into one ErrorKind and turns that kind into the operator's Portuguese
 * text. errorKind does the sorting from a table of codes, and the other functions here that take
 * an error build on it, so the order of that table decides what is shown. describeError joins the
 * sentence with the engine's text as details through base::withDetails, and describeErrorWithin
 * splits that result again to put words around the sentence. Nothing here keeps state between
 * calls.
 */
#include "platform/db/error_text.h"

#include "platform/base/failure_report.h"
#include "platform/db/engine_gate.h"
#include "platform/db/error.h"
#include "platform/db/value_fit.h"

#include <ibase.h>

#include <array>

namespace db {

namespace {

// One row of the table below. Rows for a narrow cause stand before broader ones: isc_deadlock with
// isc_update_conflict gives LockConflict, and isc_io_error with isc_io_write_err gives DiskFull.
// Moving a broad code up would hide the narrower kind.
struct Code {
    long gdscode;
    ErrorKind kind;
};

// Firebird's codes (iberror.h) and the data layer's own. Checked in this
// order: the first code found anywhere in the status vector wins.
constexpr std::array<Code, 28> kCodes = {{
    {detail::kOutcomeUnknownCode, ErrorKind::CommitUnknown},
    {detail::kGivenUpCode, ErrorKind::ServerSilent},
    {isc_unique_key_violation, ErrorKind::DuplicateKey},
    {isc_no_dup, ErrorKind::DuplicateKey},
    {isc_foreign_key, ErrorKind::RowInUse},
    {isc_update_conflict, ErrorKind::LockConflict},
    {isc_lock_conflict, ErrorKind::LockConflict},
    {isc_lock_timeout, ErrorKind::LockConflict},
    {isc_deadlock, ErrorKind::Deadlock},
    {isc_login, ErrorKind::LoginRefused},
    {isc_login_error, ErrorKind::LoginRefused},
    {isc_net_connect_err, ErrorKind::ServerUnreachable},
    {isc_net_connect_listen_err, ErrorKind::ServerUnreachable},
    {isc_net_lookup_err, ErrorKind::ServerUnreachable},
    {isc_net_init_error, ErrorKind::ServerUnreachable},
    {isc_lost_db_connection, ErrorKind::ConnectionLost},
    {isc_conn_lost, ErrorKind::ConnectionLost},
    {isc_network_error, ErrorKind::ConnectionLost},
    {isc_net_read_err, ErrorKind::ConnectionLost},
    {isc_net_write_err, ErrorKind::ConnectionLost},
    {isc_att_shutdown, ErrorKind::ConnectionLost},
    {isc_shutdown, ErrorKind::ConnectionLost},
    {isc_net_server_shutdown, ErrorKind::ConnectionLost},
    {isc_io_write_err, ErrorKind::DiskFull},
    {isc_read_only_database, ErrorKind::ReadOnly},
    {isc_read_only_trans, ErrorKind::ReadOnly},
    {isc_bad_db_format, ErrorKind::NotADatabase},
    {isc_io_error, ErrorKind::FileUnreadable},
}};

// Deadlock is left out, so serverErrorText stays empty for an error whose only code is
// isc_deadlock; one that also carries isc_update_conflict sorts as LockConflict and passes.
bool isServerKind(ErrorKind kind)
{
    switch (kind) {
    case ErrorKind::LockConflict:
    case ErrorKind::LoginRefused:
    case ErrorKind::ServerUnreachable:
    case ErrorKind::ConnectionLost:
    case ErrorKind::ServerSilent:
    case ErrorKind::CommitUnknown:
        return true;
    default:
        return false;
    }
}

// What the engine's words mean, in Portuguese, where the engine names no one.
QString note(ErrorKind kind)
{
    // Both kinds get the same words; any other kind returns an empty text, which errorDetails
    // reads as nothing to add.
    switch (kind) {
    case ErrorKind::LockConflict:
    case ErrorKind::Deadlock:
        return QStringLiteral("O registro está bloqueado por outro terminal (ou outro programa) que o alterou e "
                              "ainda não concluiu a gravação.");
    default:
        return {};
    }
}

} // namespace

// A commit given up on a silent server carries both of the layer's own codes; kOutcomeUnknownCode
// is tried first, so it never gets the ServerSilent sentence, which says nothing was written.
ErrorKind errorKind(const Error& error)
{
    // The outer loop runs over the table, so the position of a code inside the status vector plays
    // no part.
    for (const Code& code : kCodes)
        if (error.gdscode() == code.gdscode || error.hasCode(code.gdscode))
            return code.kind;
    return ErrorKind::Other;
}

QString errorText(ErrorKind kind)
{
    // No default label, so a compiler that checks enum switches can point to a new kind without a
    // sentence.
    switch (kind) {
    case ErrorKind::DuplicateKey:
        return QStringLiteral("Já existe um registro com esses dados.");
    case ErrorKind::RowInUse:
        return QStringLiteral("Este registro está sendo usado em outros cadastros ou movimentos e não pode ser "
                              "excluído ou alterado.");
    case ErrorKind::LockConflict:
        return QStringLiteral("O registro está sendo alterado em outro terminal e não foi liberado a tempo.\n"
                              "Aguarde e tente novamente em alguns instantes.");
    case ErrorKind::Deadlock:
        return QStringLiteral("Conflito com outro terminal ao gravar. Tente novamente.");
    case ErrorKind::LoginRefused:
        return QStringLiteral("O servidor do banco de dados recusou o usuário ou a senha.\n"
                              "Confira o usuário e a senha do banco de dados deste terminal.");
    case ErrorKind::ServerUnreachable:
        return QStringLiteral("Não foi possível conectar ao servidor do banco de dados.\n"
                              "Verifique se o servidor está ligado e se este terminal está na rede.");
    case ErrorKind::ConnectionLost:
        return QStringLiteral("A conexão com o servidor do banco de dados foi perdida. "
                              "A operação foi cancelada e nada dela foi gravado.\n"
                              "Verifique o servidor e a rede e tente novamente.");
    case ErrorKind::ServerSilent:
        return QStringLiteral("O servidor do banco de dados não respondeu e a operação foi cancelada. "
                              "Nada dela foi gravado.\n"
                              "A próxima operação conecta de novo ao servidor.");
    case ErrorKind::CommitUnknown:
        return QStringLiteral("O servidor do banco de dados não respondeu à confirmação da gravação e a operação "
                              "foi abandonada.\n"
                              "Não é possível saber se ela foi gravada: confira antes de repeti-la.");
    case ErrorKind::DiskFull:
        return QStringLiteral("Não foi possível gravar no banco de dados: o disco está cheio ou sem permissão de "
                              "gravação.");
    case ErrorKind::ReadOnly:
        return QStringLiteral("O banco de dados está somente para leitura. Nada foi gravado.");
    case ErrorKind::NotADatabase:
        return QStringLiteral("O arquivo indicado não é um banco de dados do QUIRANOVA.");
    case ErrorKind::FileUnreadable:
        return QStringLiteral("O arquivo do banco de dados não pôde ser aberto: ele não existe, está danificado ou "
                              "este usuário do sistema não tem permissão para abri-lo.");
    // Empty tells the caller to supply its own words, as describeError does.
    case ErrorKind::Other:
        break;
    }
    return {};
}

QString serverErrorText(const Error& error)
{
    const ErrorKind kind = errorKind(error);
    return isServerKind(kind) ? errorText(kind) : QString();
}

bool isConnectionGone(const std::exception& error)
{
    const auto* dbError = dynamic_cast<const Error*>(&error);
    if (!dbError)
        return false;
    const ErrorKind kind = errorKind(*dbError);
    // ServerUnreachable is not here: it reports a connection that never came up, not one lost
    // midway.
    return kind == ErrorKind::ConnectionLost || kind == ErrorKind::ServerSilent || kind == ErrorKind::CommitUnknown;
}

QString errorDetails(const std::exception& error)
{
    const auto* dbError = dynamic_cast<const Error*>(&error);
    if (!dbError)
        return {};
    const QString known = note(errorKind(*dbError));
    // The note comes first, then a blank line, then the engine's message, which already names the
    // statement when withStatement was used.
    return known.isEmpty() ? dbError->message() : known + QStringLiteral("\n\n") + dbError->message();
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
    // The window's own text replaces only the DuplicateKey sentence; for other kinds it is
    // ignored.
    QString sentence = kind == ErrorKind::DuplicateKey && !duplicateText.isEmpty() ? duplicateText : errorText(kind);
    // Kind Other has no sentence, so a general one stands in and the engine's message in the
    // details carries the cause.
    if (sentence.isEmpty())
        sentence = QStringLiteral("Erro no banco de dados.");
    return base::withDetails(sentence, errorDetails(error));
}

QString describeErrorWithin(const QString& before, const std::exception& error, const QString& after)
{
    // describeError returns sentence and details in one text. Appending to it directly would put
    // the window's closing words behind the details, so the two are split, the sentence is wrapped
    // and the details are joined again unchanged.
    const base::FailureText failure = base::splitDetails(describeError(error));
    return base::withDetails(before + failure.text + after, failure.details);
}

} // namespace db
