#pragma once
// Cash-book entries (table CAIXA): one value for every writer (sales, sale
// maintenance, receivable settlements, employee payments, the cash book), so
// what an entry means is said once. The caller holds the transaction.

#include <QDate>
#include <QString>

#include <optional>

namespace db {
class Connection;
} // namespace db

namespace ledger {

// Categories (CATEGORIA_DESP.AUTOCOD) the database comes with; the cash book
// may use any other of the table.
namespace category {
inline constexpr int SuprimentoDeCaixa = 16;
inline constexpr int VendasERecebimentos = 17; // sales, their reversals and receivable settlements
inline constexpr int SaldoAnterior = 18; // the previous day's balance carried forward
inline constexpr int DespesasGerais = 19; // employee payments made from the cash
} // namespace category

// TIPO: "C" money in, "D" money out.
enum class Direction { Credit, Debit };
QString directionCode(Direction direction);
// "C" (blanks around ignored) is a credit; anything else a debit.
Direction directionOf(const QString& code);

struct CashEntry {
    qint64 seq = 0; // SEQ, drawn by newCashKey(); other tables keep it to find their entry
    QDate day; // DT_CAIXA: the cash day that lists and sums the entry
    QDate movement; // DT_MOV: the date of the sale or payment itself
    std::optional<qint64> customer; // COD_CLI: 0 for the cash book's own entries; none writes null
    QString description; // DESCRICAO, up to 75 characters
    QString origin; // DOC_ORIG, up to 12
    double value = 0; // VALOR: TOTAL_PG for every writer but the negative carried balance
    double total = 0; // TOTAL_PG: the amount every total adds
    QString kind; // ESPECIE: "Dinheiro", "Cheque", "Cartão", "Din/chq" ...
    std::optional<int> category; // CATEGORIA; none writes null
    Direction direction = Direction::Credit;
    qint64 operatorCode = 0; // COD_OPER
};

// A new entry key (SP_GEN_CAIXA_ID). Drawn outside a transaction that may
// roll back, it is never given back.
qint64 newCashKey(db::Connection& connection);
// Writes the entry through CAIXA_INS: the row with its SEQ is replaced when
// it exists, inserted otherwise.
void writeCashEntry(db::Connection& connection, const CashEntry& entry);
// The entry of that key; none when it is gone.
std::optional<CashEntry> readCashEntry(db::Connection& connection, qint64 seq);
void deleteCashEntry(db::Connection& connection, qint64 seq);
// Deletes the entry only when it was made on `movement` (DT_MOV).
void deleteCashEntryMadeOn(db::Connection& connection, qint64 seq, const QDate& movement);

} // namespace ledger
