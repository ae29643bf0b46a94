#pragma once
// Received cheques (table CHEQUES_PRE): one row per cheque a sale was paid
// with or the shop entered by hand, followed through its statuses. The caller
// holds the transaction; errors of the database are thrown.

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace db {
class Connection;
} // namespace db

namespace ledger {

struct ChequeRow {
    qint64 order = 0; // PED_VEND_CHQ: the sale order it paid
    QDate issued; // EMISSAO_CHQ
    QString owner; // PROPRI_CHQ, up to 60
    QDate goodFor; // BOMPARA_CHQ: may be deposited from then on
    double value = 0; // VALOR_CHQ
    QString bank; // BANCO, a NOME_BANCO of BANCOS
    QString number; // N_CHQ, up to 10, leading zeros kept
    qint64 customer = 0; // CODCLI_CHQ: 0 when the owner is no registered customer
    QString phone; // FONE_CHQ
};
// AUTCOD_CHQ from the database; the status columns stay empty (waiting).
void writeCheques(db::Connection& connection, const std::vector<ChequeRow>& cheques);
// The cheques of a sale order.
void deleteOrderCheques(db::Connection& connection, qint64 order);

// count cheques from the first: numbers go on from the first one (its width
// kept: "000123", "000124"...), good-for dates month by month on the first's
// day (pulled back at a month's end). A number that is not all digits repeats.
std::vector<ChequeRow> chequeSeries(const ChequeRow& first, int count);

// --- statuses -----------------------------------------------------------

// STATUS_CHQ; empty while the cheque waits.
inline const QString kChequeDeposited = QStringLiteral("Depositado");
inline const QString kChequeCompensated = QStringLiteral("Compensado");
inline const QString kChequeReturned = QStringLiteral("Devolvido");
inline const QString kChequeNotCompensated = QStringLiteral("Não Compensou");

enum class ChequeMove { Deposit, Compensate, Return, NotCompensated };
// What a move writes besides DATA_POSTADO (always the day of the move).
struct ChequeMoveEffect {
    QString status; // STATUS_CHQ
    bool compensatedToday = false; // DATA_COMPEN: the day of the move, else emptied
    bool countsDeposit = false; // VEZ: one deposit more, else kept
};
ChequeMoveEffect effectOf(ChequeMove move);
// VEZ after one deposit more: "" -> "1ª", "1ª" -> "2ª", "10ª" -> "11ª".
QString nextDepositCount(const QString& vez);

// A cheque as the operator saw it when choosing a move.
struct ChequeState {
    qint64 id = 0; // AUTCOD_CHQ
    QString status; // STATUS_CHQ, "" while waiting
    QString vez; // VEZ, "" before the first deposit
};
// Moves the cheque on `day`. False, and nothing written, when it is gone or
// no longer as seen (another terminal moved it meanwhile).
bool moveCheque(db::Connection& connection, const ChequeState& seen, ChequeMove move, const QDate& day);

// --- one cheque -----------------------------------------------------------

struct StoredCheque {
    qint64 id = 0; // AUTCOD_CHQ
    ChequeRow row;
    QString status; // STATUS_CHQ, "" while waiting
    QDate statusDate; // DATA_POSTADO
    QDate compensated; // DATA_COMPEN
    QString vez; // VEZ, trimmed
    qint64 version = 0; // the row's record version when read
};
std::optional<StoredCheque> readCheque(db::Connection& connection, qint64 id);
// Writes the typed columns of a cheque read before (its statuses are kept).
// False, and nothing written, when it is gone or changed since it was read.
bool updateCheque(db::Connection& connection, const StoredCheque& read, const ChequeRow& changed);
// False when there was no such cheque.
bool deleteCheque(db::Connection& connection, qint64 id);

// The cheques given together for one order: same order, bank, owner and date
// of issue (an empty text or date matches an empty one).
struct ChequeGroup {
    qint64 order = 0;
    QString bank;
    QString owner;
    QDate issued;
};
// Returns how many were deleted.
int deleteChequeGroup(db::Connection& connection, const ChequeGroup& group);

} // namespace ledger
