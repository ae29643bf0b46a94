#pragma once
// Maintenance of concluded sales: one item given back, or the whole sale
// undone. Each runs in one transaction on the connection and either does all
// of its reversals or none.

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

namespace db {
class Connection;
}

namespace sales::maintenance {

// One stored item whose stock comes back.
struct StockItem {
    qint64 autocod = 0; // AUTOCOD_VD
    qint64 produto = 0; // CODPROD_VD
    QString nome; // NOMEPROD_VD
    double qt = 0;
    qint64 grade = 0; // GRADE_VD, 0 = none
    QString usaCompos; // not blank: a kit, its components come back too
};

// Gives back one stored item's stock (product, grade row, components) in the
// caller's transaction. Returns the failure text, empty when done.
QString devolverEstoque(db::Connection& connection, const StockItem& item);

struct ItemRemoval {
    qint64 venda = 0; // AUTOCOD_VEN
    StockItem item;
    // Items the screen shows, the removed one included: the totals below
    // were computed from them (0: not checked).
    int itensNaTela = 0;
    // The sale's stored totals once the item is gone.
    double vlrDesconto = 0;
    double vlrTotal = 0;
    double indDesconto = 0;
};

// Returns the item's stock (product, grade row, components), deletes its row
// and stores the sale's new totals. Money rows are left as they are. Empty on
// success; else the failure texts to show, in order, and nothing changed.
QStringList removerItem(db::Connection& connection, const ItemRemoval& removal);

struct SaleDeletion {
    qint64 venda = 0; // AUTOCOD_VEN
    qint64 pedido = 0; // N_PED_VEN
    qint64 cliente = 0; // CODCLI_VEN
    qint64 clienteRotativo = 0; // the counter's customer of the loaded sale
    QString meioPagto; // MEIO_PAGTO_VEN
    double vlrTotal = 0;
    double vlrEntrada = 0;
    qint64 idCaixa = 0; // ID_CAIXA_VEN, 0 = none
    QDate data; // DATA_VEN
    QString nomeCliente; // NOME_CLI of the registered customer
    int operador = 0;
    std::vector<StockItem> itens;
};

struct DeletionResult {
    bool ok = false;
    // Texts to show, in order; a failure ends with "Processo cancelado por falha!".
    QStringList falhas;
};

// Undoes a concluded sale: stock of every item, rotating account, cheques,
// card slips, receivables with the customer's credit, the cash-book entry
// (deleted the same day, a debit entry on a later day), the items and the sale.
DeletionResult excluirVenda(db::Connection& connection, const SaleDeletion& sale, const QDate& hoje);

// History of the debit entry that gives a sale's money back on a later day.
QString devolucaoHistory(qint64 pedido, const QString& nomeCliente);

} // namespace sales::maintenance
