/*
 * Holds the titles of a return file in an in-memory list and settles the paid ones against the
 * ledger. The list must be created before it is filled, and filled before it is settled.
 * Settlement collects the paid rows, hands them to the ledger in one call and then uses the
 * outcomes to delete rows and count results. The counts are finally turned into the message for
 * the user.
 */
#include "finance/slip_return.h"

#include "finance/slip/bank_rules.h"
#include "ledger/receivable_operations.h"
#include "platform/db/client_dataset.h"

namespace finance::slips {
namespace {

const QString kRecebido = QStringLiteral("RECEBIDO");
const QString kNossoNumero = QStringLiteral("NOSSO NÚMERO");

// An invalid date is not written, so the field stays as the new row left it.
void setDate(db::Field* field, const QDate& date)
{
    if (date.isValid())
        field->setAsDate(date);
}

} // namespace

void createReturnList(db::ClientDataSet& list)
{
    // Closing the list and clearing its definitions lets this run again on the same list without
    // defining the fields twice.
    list.close();
    db::FieldDefs& defs = list.fieldDefs();
    defs.clear();
    for (const char* text : {"CODIGO", "CLIENTE", "DOCTO", "PARC"})
        defs.add(QString::fromUtf8(text), db::FieldType::VarChar, 20);
    defs.add(QStringLiteral("VALOR"), db::FieldType::Numeric, 18, 4);
    defs.add(QStringLiteral("VENCTO"), db::FieldType::Date);
    defs.add(QStringLiteral("JUROS/MULTA"), db::FieldType::Numeric, 18, 4);
    defs.add(QStringLiteral("DESCTO"), db::FieldType::Numeric, 18, 4);
    defs.add(QStringLiteral("DATA PAGTO"), db::FieldType::Date);
    defs.add(kRecebido, db::FieldType::Numeric, 18, 4);
    defs.add(kNossoNumero, db::FieldType::VarChar, 20);
    defs.add(QStringLiteral("BANCO"), db::FieldType::VarChar, 20);
    defs.add(QStringLiteral("ITEM"), db::FieldType::Integer);
    defs.add(QStringLiteral("OCORRENCIA"), db::FieldType::VarChar, 40);
    list.createDataSet();
    // Only the display is cut to two decimals; the columns themselves hold four.
    for (const char* money : {"VALOR", "JUROS/MULTA", "DESCTO", "RECEBIDO"})
        list.fieldByName(QString::fromUtf8(money))->setDisplayFormat(QStringLiteral("#,##0.00"));
    for (const char* date : {"VENCTO", "DATA PAGTO"})
        list.fieldByName(QString::fromUtf8(date))->setDisplayFormat(QStringLiteral("dd/mm/yy"));
}

void fillReturnList(db::ClientDataSet& list, const std::vector<slip::ReturnTitle>& titles)
{
    list.disableControls();
    list.emptyDataSet();
    for (const slip::ReturnTitle& t : titles) {
        list.append();
        const auto field = [&list](const QString& name) { return list.fieldByName(name); };
        // The code is the part of the payer's text before the first dash: "123-ABC" gives "123",
        // and text without a dash is taken whole. The text fields are cut to the widths set in
        // createReturnList.
        field(QStringLiteral("CODIGO"))->setAsString(t.sacado.section(u'-', 0, 0).left(20));
        field(QStringLiteral("CLIENTE"))->setAsString(t.sacado.left(20));
        field(QStringLiteral("DOCTO"))->setAsString(t.documento.left(20));
        field(QStringLiteral("VALOR"))->setAsCurrency(t.valor);
        setDate(field(QStringLiteral("VENCTO")), t.vencimento);
        field(QStringLiteral("JUROS/MULTA"))->setAsCurrency(t.moraJuros);
        field(QStringLiteral("DESCTO"))->setAsCurrency(t.desconto);
        setDate(field(QStringLiteral("DATA PAGTO")), t.dataOcorrencia);
        field(kRecebido)->setAsCurrency(t.recebido);
        field(kNossoNumero)->setAsString(t.nossoNumero.left(20));
        field(QStringLiteral("OCORRENCIA"))->setAsString(t.descricaoOcorrencia.left(40));
        list.post();
    }
    list.first();
    list.enableControls();
}

ReturnSettlement settleReturnList(db::Connection& connection, db::ClientDataSet& list, int account, const QDate& today)
{
    // The two vectors grow together, so payments[i] always came from the row bookmarked in
    // rows[i].
    std::vector<ledger::SlipPayment> payments;
    std::vector<db::ClientDataSet::Bookmark> rows;
    for (list.first(); !list.eof(); list.next()) {
        const double received = list.fieldByName(kRecebido)->asFloat();
        // Rows with nothing received are not sent to the ledger, so they are not counted and stay
        // on the list.
        if (received <= 0)
            continue;
        ledger::SlipPayment p;
        p.ourNumber = slip::withoutLeadingZeros(list.fieldByName(kNossoNumero)->asString().trimmed());
        p.discount = list.fieldByName(QStringLiteral("DESCTO"))->asFloat();
        p.interest = list.fieldByName(QStringLiteral("JUROS/MULTA"))->asFloat();
        p.received = received;
        p.paidOn = list.fieldByName(QStringLiteral("DATA PAGTO"))->asDate();
        payments.push_back(p);
        // A bookmark is kept rather than a position, because deleting rows below shifts the ones
        // that follow.
        rows.push_back(list.bookmark());
    }
    // The ledger finishes before any row is deleted; if it throws, the list still has all its
    // rows.
    const std::vector<ledger::SlipSettlement> outcomes =
        ledger::settleSlipPayments(connection, account, payments, today);
    ReturnSettlement result;
    list.disableControls();
    // Relies on the ledger returning its outcomes in the order of the payments, as index i is used
    // to find the row.
    for (size_t i = 0; i < outcomes.size(); ++i) {
        if (outcomes[i] == ledger::SlipSettlement::NotFound) {
            ++result.notFound;
            continue;
        }
        // Any outcome other than NotFound and Settled counts as settled before.
        ++(outcomes[i] == ledger::SlipSettlement::Settled ? result.settled : result.settledBefore);
        // A row whose bookmark can no longer be reached is left alone, though it has been counted.
        if (list.gotoBookmark(rows[i]))
            list.deleteRecord();
    }
    list.first();
    list.enableControls();
    return result;
}

// The first sentence appears even for zero; the other two only when their count is above zero.
// With 3 settled, 0 before and 2 not found, the text has the first and the last part.
QString settlementText(const ReturnSettlement& r)
{
    QString text =
        QStringLiteral("Foram efetuado baixas em ") + QString::number(r.settled) + QStringLiteral(" boletos!");
    if (r.settledBefore > 0)
        text += QStringLiteral("\n\n%1 boleto(s) pago(s) já tinham baixa e saíram da lista.").arg(r.settledBefore);
    if (r.notFound > 0)
        text += QStringLiteral("\n\n%1 boleto(s) pago(s) não foram encontrados nas duplicatas desta CONTA BOLETO e "
                               "continuam na lista.")
                    .arg(r.notFound);
    return text;
}

} // namespace finance::slips
