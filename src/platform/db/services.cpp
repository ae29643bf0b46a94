/*
 * Runs backup, restore and validation as Firebird services, and counts the other users of a
 * database. The three service tools differ only in the start block they fill in; runService
 * attaches to the service manager, starts the action, waits for its end and cleans up on success
 * and on failure. validateApart hands the same kind of check to a child process and turns its
 * output into an error. The calls block until the work is done.
 */
#include "platform/db/services.h"

#include "platform/db/connection_firebird.h"
#include "platform/db/sql_query.h"
#include "platform/db/transaction.h"

#include "platform/base/paths.h"
#include "platform/base/process.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <ibase.h>

#include <vector>

namespace db {

namespace {

using namespace Firebird;

// Shared by the service attachment and the child process of validateApart, so both name the same
// user when params has none.
QByteArray userOf(const ConnectionParams& params)
{
    return params.user.isEmpty() ? QByteArrayLiteral("SYSDBA") : params.user.toUtf8();
}

// Reads the service's output until it ends; an error of the service arrives
// here as an exception of the query.
void waitForEnd(IService* service, ThrowStatusWrapper* status)
{
    // Asks for the service's output in chunks; the text itself is thrown away, and only its
    // presence tells that the service is still working.
    const unsigned char items[] = {isc_info_svc_to_eof};
    std::vector<unsigned char> buffer(16384);
    for (;;) {
        service->query(status, 0, nullptr, sizeof items, items, static_cast<unsigned>(buffer.size()), buffer.data());
        const unsigned char* p = buffer.data();
        bool more = false;
        while (p < buffer.data() + buffer.size() && *p != isc_info_end) {
            const unsigned char item = *p++;
            if (item == isc_info_svc_to_eof) {
                // An output item is a two-byte length followed by that many bytes. With length 120
                // the pointer moves on by 122 to the next item; length 0 adds no reason to ask
                // again.
                const int length = static_cast<int>(isc_portable_integer(p, 2));
                p += 2 + length;
                more = more || length > 0;
            } else if (item == isc_info_truncated || item == isc_info_data_not_ready) {
                // The answer was cut or is not there yet, which is not the end of the service, so
                // another query follows.
                more = true;
            } else if (item == isc_info_svc_timeout) {
                more = true;
            } else {
                break;
            }
        }
        if (!more)
            return;
    }
}

// The fill callback writes the action and its arguments into the start block after the attachment
// exists. Both parameter blocks are disposed by hand on each way out.
void runService(const ConnectionParams& params, const std::function<void(IXpbBuilder*, ThrowStatusWrapper*)>& fill)
{
    detail::call([&](ThrowStatusWrapper* status) {
        IXpbBuilder* attach = detail::util()->getXpbBuilder(status, IXpbBuilder::SPB_ATTACH, nullptr, 0);
        IXpbBuilder* start = nullptr;
        IService* service = nullptr;
        try {
            const QByteArray user = userOf(params);
            attach->insertString(status, isc_spb_user_name, user.constData());
            if (!params.password.isEmpty())
                attach->insertString(status, isc_spb_password, params.password.toUtf8().constData());
            service = detail::provider()->attachServiceManager(status, "service_mgr", attach->getBufferLength(status),
                                                               attach->getBuffer(status));
            start = detail::util()->getXpbBuilder(status, IXpbBuilder::SPB_START, nullptr, 0);
            fill(start, status);
            service->start(status, start->getBufferLength(status), start->getBuffer(status));
            waitForEnd(service, status);
            service->detach(status);
            // Cleared so that the cleanup below cannot detach a second time.
            service = nullptr;
        } catch (...) {
            if (service) {
                // The cleanup has a status of its own, so a failing detach does not overwrite the
                // error being rethrown. release() drops the interface only when detach could not.
                detail::Status quiet;
                try {
                    service->detach(quiet.get());
                } catch (...) {
                    service->release();
                }
            }
            // Still null when the attachment itself failed.
            if (start)
                start->dispose();
            attach->dispose();
            throw;
        }
        start->dispose();
        attach->dispose();
    });
}

} // namespace

void backupDatabase(const ConnectionParams& params, const QString& database, const QString& backupFile)
{
    runService(params, [&](IXpbBuilder* spb, ThrowStatusWrapper* status) {
        // The action tag has to open the start block; the arguments after it are read as belonging
        // to that action.
        spb->insertTag(status, isc_action_svc_backup);
        spb->insertString(status, isc_spb_dbname, database.toUtf8().constData());
        spb->insertString(status, isc_spb_bkp_file, backupFile.toUtf8().constData());
    });
}

void restoreDatabase(const ConnectionParams& params, const QString& backupFile, const QString& database, bool replace)
{
    runService(params, [&](IXpbBuilder* spb, ThrowStatusWrapper* status) {
        spb->insertTag(status, isc_action_svc_restore);
        spb->insertString(status, isc_spb_bkp_file, backupFile.toUtf8().constData());
        spb->insertString(status, isc_spb_dbname, database.toUtf8().constData());
        // One of the two modes must be chosen: create refuses an existing database file, replace
        // overwrites it.
        spb->insertInt(status, isc_spb_options, replace ? isc_spb_res_replace : isc_spb_res_create);
    });
}

void validateDatabase(const ConnectionParams& params, const QString& database)
{
    // Errors found arrive as the service's error status, the counts in its text.
    runService(params, [&](IXpbBuilder* spb, ThrowStatusWrapper* status) {
        spb->insertTag(status, isc_action_svc_repair);
        spb->insertString(status, isc_spb_dbname, database.toUtf8().constData());
        // check_db is the flag that keeps the run from repairing; without it the validation could
        // write to the file.
        spb->insertInt(status, isc_spb_options, isc_spb_rpr_validate_db | isc_spb_rpr_full | isc_spb_rpr_check_db);
    });
}

void validateApart(const ConnectionParams& params, const QString& database)
{
    QProcess check;
    check.setProgram(base::helperProgram(QStringLiteral("qn-db-check"), QStringLiteral(QN_DB_CHECK_BUILT)));
    check.setArguments({database});
    // Lock files of its own: it shares no database with this process.
    const QTemporaryDir locks(base::privateTempDir() + QStringLiteral("/check-XXXXXX"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // When the directory could not be made, the child runs with the lock setting it inherits. The
    // directory must outlive the child, which holds because it is removed at the end of this
    // function.
    if (locks.isValid())
        environment.insert(QStringLiteral("FIREBIRD_LOCK"), locks.path());
    // User and password travel in the child's environment, where the Firebird client looks for
    // them, and not in its arguments.
    environment.insert(QStringLiteral("ISC_USER"), QString::fromUtf8(userOf(params)));
    environment.insert(QStringLiteral("ISC_PASSWORD"), params.password);
    check.setProcessEnvironment(environment);
    // With an empty input the child cannot stop to wait for someone to type.
    check.setStandardInputFile(QProcess::nullDevice());
    check.setChildProcessModifier(base::closeInheritedDescriptors);
    check.start(QIODevice::ReadOnly);
    // A big database takes its time: the check is waited for as long as it runs.
    if (!check.waitForFinished(-1) || check.exitStatus() != QProcess::NormalExit || check.exitCode() != 0) {
        // What the child printed becomes the error text. If it never started there is no output,
        // and the message is built from QProcess's own error instead.
        const QString said = QString::fromUtf8(check.readAllStandardOutput()).trimmed();
        throw Error(
            said.isEmpty()
                ? QStringLiteral("A verificação do banco de dados não pôde ser feita (%1).").arg(check.errorString())
                : said);
    }
}

int otherAttachments(Connection& connection)
{
    // The monitoring tables are a snapshot per transaction: a fresh one sees now.
    Transaction fresh(connection);
    // A null system flag counts as an ordinary attachment.
    SqlQuery q(connection,
               QStringLiteral("SELECT COUNT(*) AS N FROM MON$ATTACHMENTS"
                              " WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION AND COALESCE(MON$SYSTEM_FLAG, 0) = 0"));
    q.open();
    const int count = q.field(QStringLiteral("N")).asInt();
    q.close();
    return count;
}

} // namespace db
