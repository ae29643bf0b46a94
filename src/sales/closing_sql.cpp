/*
 * Turns the payment of a closed sale into ledger rows, with SaleRef supplying the order, customer
 * and dates they share. Standard exceptions from the ledger calls are caught and come back as
 * text, so the caller must test that text, or RotatingResult::failure, and roll back its
 * transaction when it is not empty: rows written before a failure are not undone here. The
 * rotating account lowers the customer's credit itself, while writing crediário instalments leaves
 * it to a separate lowerCredit call.
 */
#include "sales/closing_sql.h"

#include "ledger/card_slips.h"
#include "ledger/cheques.h"
#include "ledger/receivables.h"
#include "platform/db/error_text.h"
#include "sales/closing_math.h"

namespace closing::sql {

namespace {
QString detail(const std::exception& e)
{
    return db::describeError(e);
}
} // namespace

QString writeInstalments(db::Connection& connection, const SaleRef& sale,
                         const std::vector<sales::ClosedInstalment>& plan)
{
    if (plan.empty())
        return QStringLiteral("Não há parcelas geradas...");
    ledger::ReceivableWriter writer(connection);
    // Keeps the last failure only. A later row that succeeds does not clear it, so one bad row is
    // enough to report the whole plan as failed.
    QString failure;
    for (const sales::ClosedInstalment& parcela : plan) {
        try {
            ledger::Receivable row;
            row.entered = QDate::currentDate();
            row.sale = sale.cod_venda;
            row.order = sale.pedido;
            row.customer = sale.cliente;
            row.description = QStringLiteral("COMPRA DE PRODUTOS");
            row.condition = QStringLiteral("A PRAZO");
            row.number = parcela.numero;
            row.value = parcela.valor;
            row.due = parcela.vencimento;
            // A row with recebido set, even to 0, gets the sale date as its paid date below; the
            // others get 0 received and keep the default paid date.
            row.received = parcela.recebido.value_or(0.0);
            row.means = QStringLiteral("Crediário");
            row.seller = sale.vendedor;
            if (parcela.recebido)
                row.paid = sale.data_venda;
            writer.insert(row);
        } catch (const std::exception& e) {
            // The remaining rows are still tried; the commit rolls back anyway.
            failure = QStringLiteral("Falha, no momento de Inserir as parcelas no Contas a recebe do cliente, DETALHE:")
                + detail(e);
        }
    }
    return failure;
}

QString lowerCredit(db::Connection& connection, qint64 cliente, double amount)
{
    try {
        ledger::lowerAvailableCredit(connection, cliente, amount);
        return {};
    } catch (const std::exception& e) {
        return detail(e);
    }
}

RotatingResult updateRotatingAccount(db::Connection& connection, const SaleRef& sale, double amount, int dueDay,
                                     const QString& meioPagto, bool semLimite)
{
    RotatingResult result;
    std::optional<ledger::OpenRotating> open;
    try {
        open = ledger::latestOpenRotating(connection, sale.cliente);
    } catch (const std::exception& e) {
        result.failure = detail(e);
        return result;
    }
    // A receivable due on the sale date itself still takes the purchase: with a due date of 10
    // March, a sale on 10 March is added to it, while one on 11 March closes it and opens another.
    if (open && open->due >= sale.data_venda) {
        try {
            ledger::addToReceivable(connection, open->lanc, amount);
        } catch (const std::exception&) {
            result.failure =
                QStringLiteral("Falha na atualização do Contas a receber no Rotativo. Processo cancelado!");
            return result;
        }
        result.due = open->due;
        // The purchase is already added at this point, so a failure to lower the credit must still
        // lead to a rollback.
        if (!semLimite)
            result.failure = lowerCredit(connection, sale.cliente, amount);
        return result;
    }
    if (open) {
        try {
            // closedKey is set only after the status change went through. It stays set when a
            // later step fails, so read failure first.
            ledger::setRotatingStatus(connection, open->lanc, ledger::kRotatingClosed);
            result.closedKey = open->lanc;
        } catch (const std::exception&) {
            result.failure = QStringLiteral("Falha na atualização do STATUS do Rotativo. Processo cancelado!");
            return result;
        }
    }
    if (!semLimite) {
        // Comes before the insert, so a failure here returns without opening a new receivable.
        result.failure = lowerCredit(connection, sale.cliente, amount);
        if (!result.failure.isEmpty())
            return result;
    }
    result.due = rotatingDueDate(sale.data_venda, dueDay);
    try {
        ledger::Receivable row;
        row.entered = sale.data_venda;
        row.sale = sale.cod_venda;
        row.order = sale.pedido;
        row.customer = sale.cliente;
        row.description = QStringLiteral("VENDA NO ROTATIVO");
        row.condition = QStringLiteral("A PRAZO");
        row.number = QStringLiteral("1");
        row.value = amount;
        row.due = result.due;
        row.means = meioPagto;
        row.seller = sale.vendedor;
        row.received = 0.0;
        row.rotating = ledger::kRotatingOpen;
        ledger::ReceivableWriter(connection).insert(row);
        // Reached only when the insert did not throw, so opened is never true together with a
        // failure.
        result.opened = true;
    } catch (const std::exception&) {
        result.failure = QStringLiteral("Falha na Inserção no Contas a receber do parcelamento do Rotativo. Processo "
                                        "cancelado!");
    }
    return result;
}

QString writeCheques(db::Connection& connection, const SaleRef& sale, const std::vector<sales::ClosedCheque>& cheques,
                     const QString& fone)
{
    std::vector<ledger::ChequeRow> rows;
    // The values are positional and must follow the field order of ChequeRow. Order number, sale
    // date, customer and phone repeat on each row; the rest comes from the cheque.
    for (const sales::ClosedCheque& cheque : cheques)
        rows.push_back({sale.pedido, sale.data_venda, cheque.proprietario, cheque.bomPara, cheque.valor, cheque.banco,
                        cheque.numero, sale.cliente, fone});
    try {
        ledger::writeCheques(connection, rows);
        return {};
    } catch (const std::exception& e) {
        return detail(e);
    }
}

QString cardCode(const std::array<CartaoEntry, 25>& cartoes, const QString& nome)
{
    // Entries with an empty code are passed over even when the name matches, so an unfilled slot
    // cannot answer for an empty name.
    for (const CartaoEntry& card : cartoes)
        if (!card.codigo.isEmpty() && card.nome == nome)
            return card.codigo;
    return QStringLiteral("0");
}

QString writeCardParts(db::Connection& connection, const SaleRef& sale, const std::vector<sales::ClosedCardPart>& parts)
{
    std::vector<ledger::CardSlip> slips;
    for (const sales::ClosedCardPart& part : parts) {
        if (part.valor <= 0)
            continue;
        // The text "-1" marks a debit card and is written as one instalment; "3" becomes a credit
        // slip with 3 instalments. Text that is no number would give 0.
        const bool debito = part.parcelas == QStringLiteral("-1");
        slips.push_back({sale.pedido, sale.data_venda, part.cartao, part.valor, debito ? 1 : part.parcelas.toInt(),
                         part.codigo, debito ? ledger::CardKind::Debit : ledger::CardKind::Credit});
    }
    try {
        ledger::writeCardSlips(connection, slips);
        return {};
    } catch (const std::exception& e) {
        return detail(e);
    }
}

} // namespace closing::sql
