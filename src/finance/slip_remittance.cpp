/*
 * Writes a remittance file and records it in the database so that both succeed or neither remains.
 * The account's counter is raised first, because its new value is passed to the callback that
 * produces the file's bytes. Once the file is on disk a guard object owns it, the slips are marked
 * one by one, and the guard lets go only after the commit.
 */
#include "finance/slip_remittance.h"

#include "finance/slip/slip_error.h"
#include "platform/base/safe_write.h"
#include "platform/db/sql_query.h"
#include "platform/db/transaction.h"

#include <QFile>
#include <QFileInfo>

namespace finance::slips {
namespace {

// Removes the file written when the transaction does not commit.
class WrittenFile {
public:
    explicit WrittenFile(QString path) : path_(std::move(path)) {}
    ~WrittenFile()
    {
        if (!kept_)
            QFile::remove(path_);
    }
    // A copy would have its own kept_ flag and could delete the file that the first one was told
    // to keep.
    WrittenFile(const WrittenFile&) = delete;
    WrittenFile& operator=(const WrittenFile&) = delete;
    void keep() { kept_ = true; }

private:
    QString path_;
    bool kept_ = false;
};

} // namespace

int sendRemittance(db::Connection& connection, const RemittanceRequest& request, const RemittanceFile& file)
{
    // Tested before anything is written, so the guard below can never delete a file that was there
    // earlier.
    if (QFileInfo::exists(request.path))
        throw slip::Error(QStringLiteral("Já existe o arquivo %1: aguarde um instante e inicie a remessa de novo.")
                              .arg(request.path));
    db::Transaction transaction(connection);
    db::SqlQuery counter(connection,
                         QStringLiteral("UPDATE CONTA_BOLETO SET CONT_REMESSA = COALESCE(CONT_REMESSA, 0) + 1"
                                        " WHERE AUTOCOD = :CONTA RETURNING CONT_REMESSA"));
    counter.setInt(QStringLiteral("CONTA"), request.account);
    if (counter.execute() == 0)
        throw slip::Error(QStringLiteral("A CONTA BOLETO %1 não existe mais.").arg(request.account));
    // The value after the update: a counter of 7, or an empty one, gives 8 or 1.
    const int number = counter.field(0).asInt();

    QString why;
    if (!base::writeFileSafely(request.path, file(number), &why))
        throw slip::Error(QStringLiteral("Falha ao gravar o arquivo de remessa %1: %2").arg(request.path, why));
    // Created after the write succeeded and declared after the transaction, so on an exception it
    // is destroyed first and the file goes before the transaction ends.
    WrittenFile written(request.path);

    db::SqlQuery sent(connection,
                      QStringLiteral("UPDATE RECEBER SET INVREME_REC = 'SIM' WHERE LANC_REC = :LANC"
                                     " AND BOLETO_REC = 'SIM' AND NUM_CONTABOLETO_REC = :CONTA"));
    for (const int lanc : request.lancs) {
        sent.setInt(QStringLiteral("LANC"), lanc);
        sent.setInt(QStringLiteral("CONTA"), request.account);
        // A single slip that no longer matches stops the whole remittance, as the file already
        // carries it.
        if (sent.execute() == 0)
            throw slip::Error(QStringLiteral("O boleto da parcela %1 foi retirado ou mudou de conta em outro terminal. "
                                             "Pesquise de novo; nenhuma remessa foi feita.")
                                  .arg(lanc));
    }
    transaction.commit();
    // Must follow the commit: if the commit throws, the file is still unkept and is removed.
    written.keep();
    return number;
}

} // namespace finance::slips
