/*
 * Keeps purchases, their stock effect and purchase orders in the database, and answers the
 * searches and summaries over them. Concluding a purchase settles a copy of the header, adds the
 * lines to stock, writes header and lines, and hands the copy back to the caller only after the
 * commit. Deleting works the other way round, from the stored rows rather than the caller's list.
 * Orders follow the same pattern of header plus items but never touch stock. updateStock and
 * storePurchase open no transaction themselves, so their caller has to hold one if they are to
 * succeed or fail together.
 */
#include "purchasing/purchase_store.h"

#include "ledger/payables.h"
#include "platform/base/money.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/error_text.h"
#include "platform/db/sql_query.h"
#include "platform/db/stored_proc.h"
#include "platform/db/transaction.h"

namespace purchasing {

namespace {

QString errorText(const std::exception& e)
{
    return db::describeError(e);
}

// Runs the given stored procedure and takes its output parameter ID as the new key. The header
// writers later match on that key to choose between inserting and updating.
int drawKey(db::Connection& c, const QString& procedure)
{
    db::StoredProc sp(c, procedure);
    sp.execute();
    return sp.output(QStringLiteral("ID")).asInt();
}

// An invalid date becomes a null variant, so the column is stored as NULL. analyseOrders depends
// on this: an order counts as open while its arrival date is NULL.
QVariant dateOrNull(const QDate& d)
{
    return d.isValid() ? QVariant(d) : QVariant();
}

} // namespace

// Stands for "no expiry" where updateStock has to pass a real date. COMPRAS_DET stores NULL for
// the same case, and isNoExpiry recognises both forms.
QDate zeroDate()
{
    return QDate(1899, 12, 30);
}
// An invalid date, the zero date itself and anything before it all count as no expiry; 1899-12-31
// is the first date taken as a real one.
bool isNoExpiry(const QDate& date)
{
    return !date.isValid() || date <= zeroDate();
}

// Reduces the lines to the figures receiptTotals needs. The values are matched to ReceiptItem by
// position and are all numbers, so reordering the fields of that struct would mix up costs and
// percentages without a compile error.
std::vector<ReceiptItem> receiptItems(const std::vector<PurchaseLine>& lines)
{
    std::vector<ReceiptItem> items;
    for (const PurchaseLine& l : lines)
        items.push_back({l.qt, l.cost, l.finalCost, l.ipiPct, l.freightPct, l.otherPct});
    return items;
}

int drawPurchaseKey(db::Connection& c)
{
    return drawKey(c, QStringLiteral("SP_GEN_COMPRAS_ID"));
}
int drawOrderKey(db::Connection& c)
{
    return drawKey(c, QStringLiteral("SP_GEN_PEDIDO_M_ID"));
}

// Reads the purchase defaults of one product: its costs, its percentages and the two settings that
// steer grades and the freight base. An unknown code gives nullopt, so the caller can tell it from
// a product whose costs are 0.
std::optional<ProductForPurchase> readProduct(db::Connection& c, int code)
{
    db::SqlQuery q(
        c,
        QStringLiteral("SELECT USA_GRADE, NOME_PROD, C_EXTRA_PROD, CUST_PROD, IPI_PROD, FRETE_PROD, CUSTF_PROD,"
                       " FRETE_SOBRE_CI_PROD FROM PRODUTOS WHERE COD_PROD = :COD"));
    q.setInt(QStringLiteral("COD"), code);
    q.open();
    if (q.eof())
        return std::nullopt;
    ProductForPurchase p;
    p.useGrade = q.field(QStringLiteral("USA_GRADE")).asString().trimmed();
    p.name = q.field(QStringLiteral("NOME_PROD")).asString();
    p.other = q.field(QStringLiteral("C_EXTRA_PROD")).asDouble();
    p.cost = q.field(QStringLiteral("CUST_PROD")).asDouble();
    p.ipi = q.field(QStringLiteral("IPI_PROD")).asDouble();
    p.freight = q.field(QStringLiteral("FRETE_PROD")).asDouble();
    p.finalCost = q.field(QStringLiteral("CUSTF_PROD")).asDouble();
    // Blanks around the flag are dropped before the comparison, and any text other than "S" means
    // freight on the plain cost in receiptFinalCost.
    p.freightOnIpiBase = q.field(QStringLiteral("FRETE_SOBRE_CI_PROD")).asString().trimmed() == QStringLiteral("S");
    return p;
}

// nullopt means there is no such supplier, which differs from a supplier stored with an empty
// name.
std::optional<QString> supplierName(db::Connection& c, int code)
{
    db::SqlQuery q(c, QStringLiteral("SELECT NOME_FOR FROM FORNECEDOR WHERE AUTCOD_FOR = :COD"));
    q.setInt(QStringLiteral("COD"), code);
    q.open();
    if (q.eof())
        return std::nullopt;
    return q.field(0).asString();
}

// Lists the grades of a product in key order, so repeated reads show the rows in the same
// sequence. A product without grades gives an empty list.
std::vector<GradeRow> gradeRows(db::Connection& c, int product)
{
    db::SqlQuery q(
        c,
        QStringLiteral(
            "SELECT AUTOCOD_GD, DESCRICAO_GD, QT_GD FROM GRADE WHERE CODPROD_GD = :COD ORDER BY AUTOCOD_GD"));
    q.setInt(QStringLiteral("COD"), product);
    std::vector<GradeRow> rows;
    for (q.open(); !q.eof(); q.next())
        rows.push_back({q.field(0).asInt(), q.field(1).asString(), q.field(2).asDouble()});
    return rows;
}

// Goes through the lines twice: first the expiry record and the product row, then the grade rows.
// Each failure goes to `report` and the loop carries on, so one bad line does not keep the others
// out of stock. Nothing is returned, so the caller learns of a failure only through the reporter.
void updateStock(db::Connection& c, const PurchaseHeader& h, const std::vector<PurchaseLine>& lines, bool useExpiry,
                 const Reporter& report)
{
    // COALESCE is needed because NULL plus a quantity is NULL in SQL, and a product with no stock
    // yet would stay that way. Stock adds up while the other columns are overwritten: two lines of
    // one product with 3 and 4 units add 7, but the costs and percentages of the later line
    // remain.
    QString sql = QStringLiteral(
        "UPDATE PRODUTOS SET ESTOQ_PROD = COALESCE(ESTOQ_PROD, 0) + :C1, CUST_PROD = :C2, CUSTF_PROD = :C3,"
        " DATA_ULT_COMPRA_PROD = :C4, IPI_PROD = :C5, C_EXTRA_PROD = :C6, FRETE_PROD = :C7");
    // The :C8 parameter exists only under this condition, so the binding of C8 in the loop must
    // keep the same test.
    if (useExpiry)
        sql += QStringLiteral(", DATA_VENC_PROD = :C8");
    sql += QStringLiteral(" WHERE COD_PROD = :COD");
    db::SqlQuery product(c, sql);
    db::SqlQuery expiry(
        c,
        QStringLiteral("EXECUTE PROCEDURE CTRL_VENCPROD_INS(:COD_FOR_CV, :COD_PROD_CV, :DATACOMPRA_CV, :VENCPROD_CV,"
                       " :QTCOMPRADA_CV, :NF_CV, :LOTE_CV)"));
    for (const PurchaseLine& l : lines) {
        // Brings every form of "no expiry" to the one date that is sent to both the procedure and
        // DATA_VENC_PROD.
        const QDate venc = isNoExpiry(l.expiry) ? zeroDate() : l.expiry;
        if (useExpiry) {
            // The expiry record has its own try block, so when it fails the stock of the same line
            // is still updated below.
            try {
                expiry.setInt(QStringLiteral("COD_FOR_CV"), h.supplier);
                expiry.setInt(QStringLiteral("COD_PROD_CV"), l.product);
                expiry.setDate(QStringLiteral("DATACOMPRA_CV"), h.arrival);
                expiry.setDate(QStringLiteral("VENCPROD_CV"), venc);
                expiry.setInt(QStringLiteral("QTCOMPRADA_CV"), qint64(l.qt));
                expiry.setInt(QStringLiteral("NF_CV"), h.docNo);
                expiry.setString(QStringLiteral("LOTE_CV"), l.batch);
                expiry.execute();
            } catch (const std::exception&) {
                report(QStringLiteral("Não foi possível registrar dados para o controle de vencimento dessa compra "
                                      "neste momento. FALHA:"));
            }
        }
        try {
            product.setDouble(QStringLiteral("C1"), l.qt);
            product.setDouble(QStringLiteral("C2"), l.cost);
            product.setDouble(QStringLiteral("C3"), l.finalCost);
            product.setDate(QStringLiteral("C4"), h.arrival);
            product.setDouble(QStringLiteral("C5"), l.ipiPct);
            product.setDouble(QStringLiteral("C6"), l.otherPct);
            product.setDouble(QStringLiteral("C7"), l.freightPct);
            if (useExpiry)
                product.setDate(QStringLiteral("C8"), venc);
            product.setInt(QStringLiteral("COD"), l.product);
            // a product deleted meanwhile gets no stock: say so like any failure
            if (product.execute() == 0)
                throw std::runtime_error(QStringLiteral("Produto %1 não encontrado.").arg(l.product).toStdString());
        } catch (const std::exception& e) {
            report(QStringLiteral(
                       "Não foi possível atualizar os dados do cadastro de produtos como ( valor de frente, ipi, "
                       "outros e custo final )... verifique se o Saldo do Produto foi acrescido com essa compra!")
                   + errorText(e));
        }
    }
    // A line with a grade counts in two places: the loop above raised the product's total, and
    // this one raises the single grade row by the same quantity. Both have to be taken back when
    // the purchase is deleted.
    db::SqlQuery grade(c, QStringLiteral("UPDATE GRADE SET QT_GD = COALESCE(QT_GD, 0) + :QT WHERE AUTOCOD_GD = :GD"));
    for (const PurchaseLine& l : lines) {
        // Grade 0 marks a line without a grade, which has no GRADE row to raise.
        if (l.grade == 0)
            continue;
        try {
            grade.setDouble(QStringLiteral("QT"), l.qt);
            grade.setInt(QStringLiteral("GD"), l.grade);
            if (grade.execute() == 0)
                throw std::runtime_error(QStringLiteral("Grade %1 não encontrada.").arg(l.grade).toStdString());
        } catch (const std::exception& e) {
            report(QStringLiteral("Houve falha na atualização da Grade para o produto:") + l.name
                   + QStringLiteral("Verifique o saldo!\nFALHA:") + errorText(e));
        }
    }
}

namespace {

// One statement serves both uses: storePurchase inserts a new purchase with it, and
// deleteStoredItem updates a stored one. MATCHING on the key decides which happens, so h.key must
// be set beforehand.
void writeHeader(db::Connection& c, const PurchaseHeader& h)
{
    db::SqlQuery q(
        c,
        QStringLiteral(
            "UPDATE OR INSERT INTO COMPRAS (AUTOCOD_COM, DATAC_COM, N_PED_COM, N_NF_COM, CODFOR_COM, NOMFOR_COM,"
            " FORMPG_COM, MEIO_PAGTO_COM, N_PARC_COM, TOTAL_COM, FRETE_TIPO, FRETE_VLR, FRETE_IND)"
            " VALUES (:K, :D, :P, :NF, :F, :NOME, :FORMA, :MEIO, :NP, :TOT, :FT, :FV, :FI) MATCHING (AUTOCOD_COM)"));
    q.setInt(QStringLiteral("K"), h.key);
    q.setParam(QStringLiteral("D"), dateOrNull(h.arrival));
    q.setInt(QStringLiteral("P"), h.orderNo);
    q.setInt(QStringLiteral("NF"), h.docNo);
    q.setInt(QStringLiteral("F"), h.supplier);
    // purchaseSummary cuts its supplier filter to the same 40 characters. Changing one length
    // without the other would stop long names from matching.
    q.setString(QStringLiteral("NOME"), h.supplierName.left(40));
    q.setString(QStringLiteral("FORMA"), h.condition);
    q.setString(QStringLiteral("MEIO"), h.means);
    q.setInt(QStringLiteral("NP"), h.instalments);
    q.setDouble(QStringLiteral("TOT"), h.total);
    q.setString(QStringLiteral("FT"), h.freightType);
    q.setDouble(QStringLiteral("FV"), h.freightValue);
    q.setDouble(QStringLiteral("FI"), h.freightPct);
    q.execute();
}

} // namespace

// Writes the header, then one COMPRAS_DET row per line. Lines already stored under the key are not
// removed, so calling it twice for one purchase would store its lines twice. Exceptions pass to
// the caller, whose rollback then also removes the header and the lines written before the
// failure.
void storePurchase(db::Connection& c, const PurchaseHeader& h, const std::vector<PurchaseLine>& lines)
{
    writeHeader(c, h);
    db::SqlQuery q(
        c,
        QStringLiteral(
            "INSERT INTO COMPRAS_DET (CODCOMPRA_CD, CODPROD_CD, NOMEPROD_CD, QT_CD, CUST_CD, IPI_CD, VLRIPI_CD,"
            " FRETE_CD, C_EXTRA_CD, CUSTF_CD, DATA_VENC_CD, LOTE, GRADE_CD)"
            " VALUES (:K, :P, :N, :Q, :C, :IPI, :VIPI, :FR, :OU, :CF, :V, :L, :G)"));
    for (const PurchaseLine& l : lines) {
        q.setInt(QStringLiteral("K"), h.key);
        q.setInt(QStringLiteral("P"), l.product);
        q.setString(QStringLiteral("N"), l.name.left(70));
        q.setDouble(QStringLiteral("Q"), l.qt);
        q.setDouble(QStringLiteral("C"), l.cost);
        q.setDouble(QStringLiteral("IPI"), base::arredondaPorDecimal(l.ipiPct, 2));
        // Uses the percentage before rounding, so it can differ from what the stored IPI_CD would
        // give: 3.333% of 300 is stored as 10.00, while the rounded 3.33% would make 9.99.
        q.setDouble(QStringLiteral("VIPI"), unitIpiValue(l.ipiPct, l.cost));
        q.setDouble(QStringLiteral("FR"), base::arredondaPorDecimal(l.freightPct, 2));
        q.setDouble(QStringLiteral("OU"), l.otherPct);
        q.setDouble(QStringLiteral("CF"), l.finalCost);
        // Unlike updateStock, the item row keeps a missing expiry as NULL and not as the zero
        // date.
        q.setParam(QStringLiteral("V"), isNoExpiry(l.expiry) ? QVariant() : QVariant(l.expiry));
        q.setString(QStringLiteral("L"), l.batch);
        // A line without a grade stores NULL, so GRADE_CD never holds a 0 written from here.
        q.setParam(QStringLiteral("G"), l.grade > 0 ? QVariant(l.grade) : QVariant());
        q.execute();
    }
}

// Brings the header into line with a set of lines. The freight percentage is that of the first
// line, but the freight value is worked out over all of them. When the first line has no freight
// percentage, the header keeps the freight value it already had.
void settleHeader(PurchaseHeader& h, const std::vector<PurchaseLine>& lines, double total, int count)
{
    h.total = total;
    h.instalments = count;
    // front() on an empty vector is undefined behaviour, hence the test for no lines.
    h.freightPct = lines.empty() ? 0 : base::arredondaPorDecimal(lines.front().freightPct, 2);
    // One line of 2 units with cost 100, final cost 115, 10% ipi and 5% freight gives 230 in final
    // cost and 220 in products plus ipi, which leaves a freight of 10.
    if (h.freightPct > 0)
        h.freightValue = purchaseFreightValue(receiptTotals(receiptItems(lines)));
}

// Concludes a purchase without payables, as a single instalment whose total is the sum of final
// cost times quantity. Returns false, with the caller's header unchanged, when storing or
// committing fails.
bool concludeDirect(db::Connection& c, PurchaseHeader& h, const std::vector<PurchaseLine>& lines, bool useExpiry,
                    const Reporter& report)
{
    // All changes go to a copy, so after a failure the caller still holds the header as it was
    // before the attempt.
    PurchaseHeader settled = h;
    settleHeader(settled, lines, receiptTotals(receiptItems(lines)).finalCost, 1);
    db::Transaction t(c);
    // Runs inside the transaction, so a failed store below also undoes the stock. A stock problem
    // by itself is only reported and does not stop the purchase from being stored.
    updateStock(c, settled, lines, useExpiry, report);
    try {
        storePurchase(c, settled, lines);
        // The commit sits inside the try block, so a failure there is reported and rolled back
        // just like a failed insert.
        t.commit();
    } catch (const std::exception& e) {
        report(QStringLiteral("Falha na gravação de dados final dessa compra\n\n") + errorText(e));
        t.rollback();
        return false;
    }
    h = settled;
    return true;
}

// Writes the payables, the stock and the purchase in one transaction. A failed payable or purchase
// does not end the work at once: the remaining steps still run, so the user gets every message in
// one go, and the rollback at the end undoes the lot.
bool concludeWithPayables(db::Connection& c, PurchaseHeader& h, const std::vector<PurchaseLine>& lines,
                          const PayablesInput& input, bool useExpiry, const Reporter& report)
{
    // The freight stays as typed on the receipt: only the total and the count change.
    PurchaseHeader settled = h;
    settled.total = input.total;
    // The instalment count follows the plan, one payable for each entry, whatever count the header
    // came in with.
    settled.instalments = int(input.plan.size());
    db::Transaction t(c);
    bool failed = false;
    ledger::PayableWriter pay(c);
    for (const ledger::PlannedInstalment& p : input.plan) {
        try {
            ledger::Payable row;
            row.entered = QDate::currentDate();
            // Ties the payable to the purchase although the COMPRAS row is only written further
            // down; the header therefore needs its key before this function is called.
            row.purchase = settled.key;
            row.order = settled.orderNo;
            row.supplier = settled.supplier;
            row.description = QStringLiteral("COMPRA DE PRODUTOS");
            row.condition = settled.condition;
            row.number = p.number;
            row.value = p.amount;
            row.due = p.due;
            row.means = settled.means;
            row.paidTotal = 0.0;
            row.document = QString::number(settled.docNo);
            row.category = QStringLiteral("FORNECEDORES");
            row.bank = input.bank.left(kBankLength);
            row.protest = input.protest.left(3);
            pay.insert(row);
        } catch (const std::exception& e) {
            report(QStringLiteral("Falha na gravação de dados da entrada do contas a pagar\n\n") + errorText(e));
            failed = true;
        }
    }
    // Problems in here reach the user through `report` but leave `failed` as it is, so they do not
    // cause the rollback below.
    updateStock(c, settled, lines, useExpiry, report);
    try {
        storePurchase(c, settled, lines);
    } catch (const std::exception& e) {
        report(QStringLiteral("Falha na gravação de dados final dessa compra\n\n") + errorText(e));
        failed = true;
    }
    // Reached only after all steps were tried; a single failed instalment is enough to discard the
    // stock changes and the purchase as well.
    if (failed) {
        t.rollback();
        return false;
    }
    t.commit();
    // Comes after the commit, so if the commit throws the caller's header keeps its old total and
    // count.
    h = settled;
    return true;
}

// Reads a purchase with its lines. For an unknown key it returns nullopt before `lines` is
// cleared, so whatever the caller had in there stays; callers that go by the lines alone should
// pass an empty vector.
std::optional<PurchaseHeader> loadPurchase(db::Connection& c, int key, std::vector<PurchaseLine>& lines)
{
    db::SqlQuery q(c, QStringLiteral("SELECT * FROM COMPRAS WHERE AUTOCOD_COM = :K"));
    q.setInt(QStringLiteral("K"), key);
    q.open();
    if (q.eof())
        return std::nullopt;
    PurchaseHeader h;
    h.key = key;
    h.arrival = q.field(QStringLiteral("DATAC_COM")).asDate();
    h.orderNo = q.field(QStringLiteral("N_PED_COM")).asInt();
    h.docNo = q.field(QStringLiteral("N_NF_COM")).asInt();
    h.supplier = q.field(QStringLiteral("CODFOR_COM")).asInt();
    h.supplierName = q.field(QStringLiteral("NOMFOR_COM")).asString();
    h.condition = q.field(QStringLiteral("FORMPG_COM")).asString();
    h.means = q.field(QStringLiteral("MEIO_PAGTO_COM")).asString();
    h.instalments = q.field(QStringLiteral("N_PARC_COM")).asInt();
    h.total = q.field(QStringLiteral("TOTAL_COM")).asDouble();
    h.freightType = q.field(QStringLiteral("FRETE_TIPO")).asString();
    h.freightValue = q.field(QStringLiteral("FRETE_VLR")).asDouble();
    h.freightPct = q.field(QStringLiteral("FRETE_IND")).asDouble();
    // Key order keeps the first stored line first. settleHeader takes the header's freight
    // percentage from that line, so another order could change the result.
    db::SqlQuery d(c, QStringLiteral("SELECT * FROM COMPRAS_DET WHERE CODCOMPRA_CD = :K ORDER BY AUTOCOD_CD"));
    d.setInt(QStringLiteral("K"), key);
    lines.clear();
    for (d.open(); !d.eof(); d.next()) {
        PurchaseLine l;
        // Identifies the stored row; deleteStoredItem deletes by this key and not by the position
        // in the list.
        l.itemKey = d.field(QStringLiteral("AUTOCOD_CD")).asInt();
        l.product = d.field(QStringLiteral("CODPROD_CD")).asInt();
        l.name = d.field(QStringLiteral("NOMEPROD_CD")).asString();
        l.qt = d.field(QStringLiteral("QT_CD")).asDouble();
        l.cost = d.field(QStringLiteral("CUST_CD")).asDouble();
        l.finalCost = d.field(QStringLiteral("CUSTF_CD")).asDouble();
        l.ipiPct = d.field(QStringLiteral("IPI_CD")).asDouble();
        l.freightPct = d.field(QStringLiteral("FRETE_CD")).asDouble();
        l.otherPct = d.field(QStringLiteral("C_EXTRA_CD")).asDouble();
        const QDate v = d.field(QStringLiteral("DATA_VENC_CD")).asDate();
        // Rows holding the zero date and rows holding NULL both come back as an invalid QDate, so
        // the rest of the program has one form to test for.
        l.expiry = isNoExpiry(v) ? QDate() : v;
        l.batch = d.field(QStringLiteral("LOTE")).asString();
        l.grade = d.field(QStringLiteral("GRADE_CD")).asInt();
        lines.push_back(l);
    }
    return h;
}

namespace {

// Reverses only the quantity that updateStock added. The costs, percentages and dates it overwrote
// in the product are not brought back. The number of rows changed is not looked at, so a product
// that no longer exists does not block the deletion.
void takeBack(db::Connection& c, const PurchaseLine& l)
{
    db::SqlQuery p(c,
                   QStringLiteral("UPDATE PRODUTOS SET ESTOQ_PROD = COALESCE(ESTOQ_PROD, 0) - :Q WHERE COD_PROD = :P"));
    p.setDouble(QStringLiteral("Q"), l.qt);
    p.setInt(QStringLiteral("P"), l.product);
    p.execute();
}

// The grade half of takeBack. Callers check that the line has a grade before coming here.
void takeBackGrade(db::Connection& c, const PurchaseLine& l)
{
    db::SqlQuery g(c, QStringLiteral("UPDATE GRADE SET QT_GD = COALESCE(QT_GD, 0) - :Q WHERE AUTOCOD_GD = :G"));
    g.setDouble(QStringLiteral("Q"), l.qt);
    g.setInt(QStringLiteral("G"), l.grade);
    g.execute();
}

// Removes only the header row. deleteStoredItem uses it once the last item of the purchase has
// been deleted.
void deleteMaster(db::Connection& c, int key)
{
    db::SqlQuery q(c, QStringLiteral("DELETE FROM COMPRAS WHERE AUTOCOD_COM = :K"));
    q.setInt(QStringLiteral("K"), key);
    q.execute();
}

} // namespace

// Deletes a purchase and takes its quantities out of stock, all or nothing. The steps are: read
// the stored lines, delete the header, take back the stock, delete the lines. Only h.key is used
// from the header passed in. Returns false when the purchase was already gone or a step failed.
bool deletePurchase(db::Connection& c, const PurchaseHeader& h, const Reporter& report)
{
    db::Transaction t(c);
    bool failed = false;
    // The stock goes back by what is stored now, not by the list on the window:
    // another terminal may already have deleted items or the whole purchase.
    std::vector<PurchaseLine> stored;
    bool gone = !loadPurchase(c, h.key, stored);
    // The master goes first: a terminal deleting it at the same time waits here.
    if (!gone) {
        db::SqlQuery m(c, QStringLiteral("DELETE FROM COMPRAS WHERE AUTOCOD_COM = :K"));
        m.setInt(QStringLiteral("K"), h.key);
        // No row deleted means another terminal removed the purchase after it was read above.
        // Without this check its stock would be taken back a second time.
        gone = m.execute() == 0;
    }
    if (gone) {
        // The transaction is ended before the message, so no lock is held while the user reads it.
        t.rollback();
        report(QStringLiteral("Essa compra já foi excluída, nada foi alterado."));
        return false;
    }
    // A failure is noted and the loop goes on, so every line that cannot be taken back gets its
    // message. The `failed` flag makes sure none of the partial changes are committed.
    for (const PurchaseLine& l : stored) {
        try {
            takeBack(c, l);
        } catch (const std::exception&) {
            report(QStringLiteral("Não foi possível atualizar o Saldo do estoque de produtos corretamente, confira se "
                                  "o produto foi Retirado do estoque."));
            failed = true;
        }
        // Mirrors updateStock, which raised the product and the grade separately. The two have
        // separate try blocks so that a failed product update does not hide a grade problem.
        if (l.grade > 0) {
            try {
                takeBackGrade(c, l);
            } catch (const std::exception&) {
                report(QStringLiteral("Não foi possível atualizar o Saldo do estoque de grade de produtos "
                                      "corretamente, confira se o produto foi Retirado do estoque."));
                failed = true;
            }
        }
    }
    try {
        db::SqlQuery d(c, QStringLiteral("DELETE FROM COMPRAS_DET WHERE CODCOMPRA_CD = :K"));
        d.setInt(QStringLiteral("K"), h.key);
        d.execute();
    } catch (const std::exception& e) {
        report(errorText(e));
        failed = true;
    }
    if (failed) {
        t.rollback();
        return false;
    }
    t.commit();
    return true;
}

// Deletes one item of a stored purchase, takes back its stock and settles what remains; with the
// last item the purchase itself goes. Failures leave as exceptions before the commit, and h and
// lines change only after it. purchaseGone is set earlier, so it is meaningful only when the call
// returns normally.
void deleteStoredItem(db::Connection& c, PurchaseHeader& h, std::vector<PurchaseLine>& lines, int index,
                      bool& purchaseGone)
{
    // at() checks the index: a negative one becomes a huge size_t and throws std::out_of_range
    // before anything is touched.
    const PurchaseLine line = lines.at(size_t(index));
    std::vector<PurchaseLine> rest;
    PurchaseHeader settled = h;
    db::Transaction t(c);
    db::SqlQuery d(c, QStringLiteral("DELETE FROM COMPRAS_DET WHERE AUTOCOD_CD = :K"));
    d.setInt(QStringLiteral("K"), line.itemKey);
    // gone already (another terminal): its stock went back then
    if (d.execute() != 1)
        throw AlreadyDeleted("Esse produto já foi excluído dessa compra.");
    // Placed after the row count check, so the stock is reduced only by the caller that really
    // deleted the item.
    takeBack(c, line);
    if (line.grade > 0)
        takeBackGrade(c, line);
    // Reads the remaining lines from the database and not from the caller's list, so items deleted
    // by other terminals are left out of the new totals too. An empty `rest` covers both a last
    // item and a header that no longer exists.
    loadPurchase(c, h.key, rest);
    purchaseGone = rest.empty();
    if (purchaseGone) {
        deleteMaster(c, h.key);
    } else {
        // The total is worked out anew from the remaining lines, while the instalment count stays
        // as it was concluded. Payables are not touched here.
        settleHeader(settled, rest, receiptTotals(receiptItems(rest)).finalCost, settled.instalments);
        writeHeader(c, settled);
    }
    t.commit();
    h = settled;
    lines = std::move(rest);
}

// ---- purchase orders ----

void settleOrder(OrderHeader& h, const std::vector<OrderLine>& lines)
{
    // Line freight is per unit, so it is multiplied by the quantity: 5.00 on 3 units adds 15.00 to
    // the header's freight.
    double total = 0, freight = 0;
    for (const OrderLine& l : lines) {
        total += l.total();
        freight += l.freightValue * l.qt;
    }
    // The freight type follows from the lines: any freight in sum makes the order FOB, and none
    // makes it CIF.
    if (freight > 0) {
        h.freightType = QStringLiteral("FOB");
        h.freightValue = freight;
    } else {
        h.freightType = QStringLiteral("CIF");
    }
    h.total = total;
    // Puts the number into its stored form, so a typed "7" becomes "0007". Repeating it on a
    // number already in that form changes nothing.
    h.number = orderNumberText(h.number);
}

// Saves an order by writing the header and replacing all its items. h.stored decides how the
// header is written, so it has to be true for an order that came from the database. The totals are
// stored as they stand in h; settleOrder must have run before if the lines changed.
void saveOrder(db::Connection& c, const OrderHeader& h, const std::vector<OrderLine>& lines)
{
    db::Transaction t(c);
    // A stored order deleted meanwhile (another terminal) is not written back.
    db::SqlQuery m(
        c,
        h.stored ? QStringLiteral("UPDATE PEDIDO_M SET N_PEDM = :N, DATA_PEDM = :D, CODFOR_PEDM = :F,"
                                  " NOMEFOR_PEDM = :NOME, TIPOFRETE_PEDM = :TF, PORCFRETE_PEDM = :PF,"
                                  " VLRFRETE_PEDM = :VF, N_PARC_PEDM = :NP, TOTAL_PEDM = :TOT,"
                                  " DATA_CHEG_PEDM = :CHEG, ANOT_PEDM = :ANOT WHERE AUTOCOD_PEDM = :K")
                 : QStringLiteral(
                     "UPDATE OR INSERT INTO PEDIDO_M (AUTOCOD_PEDM, N_PEDM, DATA_PEDM, CODFOR_PEDM, NOMEFOR_PEDM,"
                     " TIPOFRETE_PEDM, PORCFRETE_PEDM, VLRFRETE_PEDM, N_PARC_PEDM, TOTAL_PEDM, DATA_CHEG_PEDM,"
                     " ANOT_PEDM) VALUES (:K, :N, :D, :F, :NOME, :TF, :PF, :VF, :NP, :TOT, :CHEG, :ANOT)"
                     " MATCHING (AUTOCOD_PEDM)"));
    m.setInt(QStringLiteral("K"), h.key);
    m.setString(QStringLiteral("N"), h.number.left(12));
    m.setParam(QStringLiteral("D"), dateOrNull(h.date));
    m.setInt(QStringLiteral("F"), h.supplier);
    m.setString(QStringLiteral("NOME"), h.supplierName.left(50));
    m.setString(QStringLiteral("TF"), h.freightType);
    m.setDouble(QStringLiteral("PF"), h.freightPct);
    m.setDouble(QStringLiteral("VF"), h.freightValue);
    m.setInt(QStringLiteral("NP"), h.instalments);
    m.setDouble(QStringLiteral("TOT"), h.total);
    m.setParam(QStringLiteral("CHEG"), dateOrNull(h.arrived));
    m.setString(QStringLiteral("ANOT"), h.notes.left(200));
    // The row count reveals an UPDATE that found no order. Throwing here comes before the items
    // are touched and before the commit.
    if (m.execute() != 1)
        throw AlreadyDeleted("Esse pedido já foi excluído.");
    // The items are deleted and inserted again without giving AUTOCOD_PED, so the database assigns
    // new keys. The itemKey values the caller holds are outdated after a save; deleteOrderItem
    // needs the ones from a fresh loadOrder.
    db::SqlQuery del(c, QStringLiteral("DELETE FROM PEDIDOS WHERE ID_PEDM = :K"));
    del.setInt(QStringLiteral("K"), h.key);
    del.execute();
    db::SqlQuery i(c,
                   QStringLiteral("INSERT INTO PEDIDOS (ID_PEDM, CODPROD_PED, DESCPROD_PED, QT_PED, CUST_PED, "
                                  "CUSTF_PED, VLR_FRETE_PED, GRADE_PED)"
                                  " VALUES (:K, :P, :D, :Q, :C, :CF, :FR, :G)"));
    for (const OrderLine& l : lines) {
        i.setInt(QStringLiteral("K"), h.key);
        // An order line may be plain text with no product behind it; its product column is then
        // NULL and the description alone identifies it.
        i.setParam(QStringLiteral("P"), l.product > 0 ? QVariant(l.product) : QVariant());
        i.setString(QStringLiteral("D"), l.description.left(70));
        i.setDouble(QStringLiteral("Q"), l.qt);
        i.setDouble(QStringLiteral("C"), l.cost);
        i.setDouble(QStringLiteral("CF"), l.finalCost);
        i.setDouble(QStringLiteral("FR"), l.freightValue);
        i.setParam(QStringLiteral("G"), l.grade > 0 ? QVariant(l.grade) : QVariant());
        i.execute();
    }
    t.commit();
}

// Reads an order with its items. As in loadPurchase, an unknown key returns nullopt and leaves the
// caller's `lines` untouched.
std::optional<OrderHeader> loadOrder(db::Connection& c, int key, std::vector<OrderLine>& lines)
{
    db::SqlQuery q(c, QStringLiteral("SELECT * FROM PEDIDO_M WHERE AUTOCOD_PEDM = :K"));
    q.setInt(QStringLiteral("K"), key);
    q.open();
    if (q.eof())
        return std::nullopt;
    OrderHeader h;
    h.key = key;
    // Makes a later saveOrder use the plain UPDATE, which refuses to bring back an order deleted
    // in the meantime.
    h.stored = true;
    h.number = q.field(QStringLiteral("N_PEDM")).asString();
    h.date = q.field(QStringLiteral("DATA_PEDM")).asDate();
    h.supplier = q.field(QStringLiteral("CODFOR_PEDM")).asInt();
    h.supplierName = q.field(QStringLiteral("NOMEFOR_PEDM")).asString();
    h.freightType = q.field(QStringLiteral("TIPOFRETE_PEDM")).asString();
    h.freightPct = q.field(QStringLiteral("PORCFRETE_PEDM")).asDouble();
    h.freightValue = q.field(QStringLiteral("VLRFRETE_PEDM")).asDouble();
    h.instalments = q.field(QStringLiteral("N_PARC_PEDM")).asInt();
    h.total = q.field(QStringLiteral("TOTAL_PEDM")).asDouble();
    h.arrived = q.field(QStringLiteral("DATA_CHEG_PEDM")).asDate();
    h.notes = q.field(QStringLiteral("ANOT_PEDM")).asString();
    db::SqlQuery d(c, QStringLiteral("SELECT * FROM PEDIDOS WHERE ID_PEDM = :K ORDER BY AUTOCOD_PED"));
    d.setInt(QStringLiteral("K"), key);
    lines.clear();
    for (d.open(); !d.eof(); d.next()) {
        OrderLine l;
        l.itemKey = d.field(QStringLiteral("AUTOCOD_PED")).asInt();
        l.product = d.field(QStringLiteral("CODPROD_PED")).asInt();
        l.description = d.field(QStringLiteral("DESCPROD_PED")).asString();
        l.qt = d.field(QStringLiteral("QT_PED")).asDouble();
        l.cost = d.field(QStringLiteral("CUST_PED")).asDouble();
        l.finalCost = d.field(QStringLiteral("CUSTF_PED")).asDouble();
        l.freightValue = d.field(QStringLiteral("VLR_FRETE_PED")).asDouble();
        l.grade = d.field(QStringLiteral("GRADE_PED")).asInt();
        lines.push_back(l);
    }
    return h;
}

// Deletes one item and brings freight and total of the order up to date from the items still
// stored. An order whose last item goes stays in place with a total of 0, unlike a purchase in
// deleteStoredItem. The caller's header and lines change only after the commit.
void deleteOrderItem(db::Connection& c, OrderHeader& h, std::vector<OrderLine>& lines, int index)
{
    const OrderLine line = lines.at(size_t(index));
    db::Transaction t(c);
    // by its own key: another terminal may have changed the order meanwhile
    db::SqlQuery d(c, QStringLiteral("DELETE FROM PEDIDOS WHERE AUTOCOD_PED = :I AND ID_PEDM = :K"));
    d.setInt(QStringLiteral("I"), line.itemKey);
    d.setInt(QStringLiteral("K"), h.key);
    if (d.execute() != 1)
        throw AlreadyDeleted("Esse produto já foi excluído do pedido.");
    std::vector<OrderLine> rest;
    // The item may have existed while its order did not; throwing here keeps the item's deletion
    // from being committed.
    if (!loadOrder(c, h.key, rest))
        throw AlreadyDeleted("Esse pedido já foi excluído.");
    // settleOrder also rewrites the number, which is neither stored nor handed back here; the copy
    // keeps that change away from the caller's header.
    OrderHeader settled = h;
    settleOrder(settled, rest);
    // Only the three columns that depend on the items are written, so changes another terminal
    // made to the rest of the header survive.
    db::SqlQuery m(c,
                   QStringLiteral("UPDATE PEDIDO_M SET TIPOFRETE_PEDM = :TF, VLRFRETE_PEDM = :VF, TOTAL_PEDM = :TOT"
                                  " WHERE AUTOCOD_PEDM = :K"));
    m.setString(QStringLiteral("TF"), settled.freightType);
    m.setDouble(QStringLiteral("VF"), settled.freightValue);
    m.setDouble(QStringLiteral("TOT"), settled.total);
    m.setInt(QStringLiteral("K"), h.key);
    m.execute();
    t.commit();
    h.freightType = settled.freightType;
    h.freightValue = settled.freightValue;
    h.total = settled.total;
    lines = std::move(rest);
}

// Removes the items and then the header in one transaction, so no items are left without an order.
// An order that is already gone passes without an error, as the row counts are not checked.
void deleteOrder(db::Connection& c, int key)
{
    db::Transaction t(c);
    db::SqlQuery i(c, QStringLiteral("DELETE FROM PEDIDOS WHERE ID_PEDM = :K"));
    i.setInt(QStringLiteral("K"), key);
    i.execute();
    db::SqlQuery m(c, QStringLiteral("DELETE FROM PEDIDO_M WHERE AUTOCOD_PEDM = :K"));
    m.setInt(QStringLiteral("K"), key);
    m.execute();
    t.commit();
}

// Lists the orders dated from `from` to `to`, both days included, and works out the instalments of
// each. Without a supplier all of them are listed, and an arrival choice other than Arrived or
// Open adds no condition. `totals` may be null when the sums are not wanted.
std::vector<AnalysisRow> analyseOrders(db::Connection& c, const QDate& from, const QDate& to, Arrival arrival,
                                       std::optional<int> supplier, AnalysisTotals* totals)
{
    QString sql =
        QStringLiteral("SELECT AUTOCOD_PEDM, DATA_PEDM, N_PEDM, NOMEFOR_PEDM, VLRFRETE_PEDM, N_PARC_PEDM, TOTAL_PEDM,"
                       " DATA_CHEG_PEDM FROM PEDIDO_M WHERE DATA_PEDM >= :D1 AND DATA_PEDM <= :D2");
    if (arrival == Arrival::Arrived)
        sql += QStringLiteral(" AND DATA_CHEG_PEDM IS NOT NULL");
    if (arrival == Arrival::Open)
        sql += QStringLiteral(" AND DATA_CHEG_PEDM IS NULL");
    if (supplier)
        sql += QStringLiteral(" AND CODFOR_PEDM = :F");
    sql += QStringLiteral(" ORDER BY DATA_PEDM, AUTOCOD_PEDM");
    db::SqlQuery q(c, sql);
    q.setDate(QStringLiteral("D1"), from);
    q.setDate(QStringLiteral("D2"), to);
    // Must keep the same test as the one that added :F to the statement, since the parameter
    // exists only then.
    if (supplier)
        q.setInt(QStringLiteral("F"), *supplier);
    std::vector<AnalysisRow> rows;
    AnalysisTotals sum;
    for (q.open(); !q.eof(); q.next()) {
        AnalysisRow r;
        // Fields are read by position, so the SELECT list above and these numbers have to change
        // together.
        r.key = q.field(0).asInt();
        r.date = q.field(1).asDate();
        r.number = q.field(2).asString();
        r.supplierName = q.field(3).asString();
        r.freight = q.field(4).asDouble();
        r.instalments = q.field(5).asInt();
        r.total = q.field(6).asDouble();
        r.arrived = q.field(7).asDate();
        // A total of 1000 with 100 freight in 4 instalments gives 250 with freight and 225
        // without. A count of 0 or less leaves both at 0, so such an order adds to the total and
        // freight sums but not to the instalment sums.
        r.parcels = orderInstalments(r.total, r.freight, r.instalments);
        sum.total += r.total;
        sum.freight += r.freight;
        sum.withFreight += r.parcels.withFreight;
        sum.withoutFreight += r.parcels.withoutFreight;
        rows.push_back(r);
    }
    if (totals)
        *totals = sum;
    return rows;
}

// The query has no ORDER BY, so the order of the entries is up to the database; a caller that
// needs a sorted list sorts it itself.
std::vector<SupplierEntry> suppliers(db::Connection& c)
{
    db::SqlQuery q(c, QStringLiteral("SELECT AUTCOD_FOR, NOME_FOR FROM FORNECEDOR"));
    std::vector<SupplierEntry> list;
    for (q.open(); !q.eof(); q.next())
        list.push_back({q.field(0).asInt(), q.field(1).asString()});
    return list;
}

// ---- purchase search ----

namespace {

// Takes a query that is prepared but not yet opened, with its parameters set, and must be based on
// kFoundColumns. The columns are read by position and not in sequence: the supplier code is column
// 3 and goes in ahead of the date in column 2.
std::vector<FoundPurchase> readFound(db::SqlQuery& q)
{
    std::vector<FoundPurchase> rows;
    for (q.open(); !q.eof(); q.next())
        rows.push_back({q.field(0).asInt(), q.field(1).asInt(), q.field(3).asInt(), q.field(2).asDate(),
                        q.field(4).asString(), q.field(5).asDouble()});
    return rows;
}

const QString kFoundColumns =
    QStringLiteral("SELECT AUTOCOD_COM, N_NF_COM, DATAC_COM, CODFOR_COM, NOMFOR_COM, TOTAL_COM FROM COMPRAS");

} // namespace

// Finds purchases by the beginning of the invoice number or supplier name: "12" finds invoices 12
// and 1234 but not 312. Names are compared in upper case on both sides, so the typed case does not
// matter.
std::vector<FoundPurchase> searchPurchases(db::Connection& c, SearchField field, const QString& text)
{
    // the invoice number is an integer: its prefix is matched on its text
    const QString column = field == SearchField::Invoice ? QStringLiteral("CAST(N_NF_COM AS VARCHAR(12))")
                                                         : QStringLiteral("UPPER(NOMFOR_COM)");
    // Only the column expression, one of two fixed texts, is joined into the statement; the typed
    // text is bound as a parameter. STARTING WITH knows no wildcards, so a typed % is an ordinary
    // character.
    db::SqlQuery q(c,
                   kFoundColumns + QStringLiteral(" WHERE ") + column
                       + QStringLiteral(" STARTING WITH :T ORDER BY AUTOCOD_COM"));
    // no stored value is longer than its column: a longer text is matched on that much
    q.setString(QStringLiteral("T"), text.trimmed().toUpper().left(field == SearchField::Invoice ? 12 : 40));
    return readFound(q);
}

std::vector<FoundPurchase> purchasesOn(db::Connection& c, const QDate& date)
{
    db::SqlQuery q(c, kFoundColumns + QStringLiteral(" WHERE DATAC_COM = :D ORDER BY AUTOCOD_COM"));
    q.setDate(QStringLiteral("D"), date);
    return readFound(q);
}

std::vector<FoundPurchase> allPurchases(db::Connection& c)
{
    db::SqlQuery q(c, kFoundColumns + QStringLiteral(" ORDER BY AUTOCOD_COM"));
    return readFound(q);
}

double sumOf(const std::vector<FoundPurchase>& rows)
{
    double s = 0;
    for (const FoundPurchase& r : rows)
        s += r.total;
    return s;
}

} // namespace purchasing

namespace purchasing {

// Lists the purchases of a period, both end dates included. An empty condition, means or supplier
// in the filter means no restriction; a filled one must equal the stored text exactly, unlike the
// prefix match of searchPurchases.
std::vector<SummaryRow> purchaseSummary(db::Connection& c, const SummaryFilter& f)
{
    QString sql = QStringLiteral(
        "SELECT AUTOCOD_COM, DATAC_COM, N_NF_COM, N_PARC_COM, FORMPG_COM, MEIO_PAGTO_COM, CODFOR_COM, NOMFOR_COM,"
        " TOTAL_COM, FRETE_VLR, FRETE_IND FROM COMPRAS WHERE DATAC_COM >= :D1 AND DATAC_COM <= :D2");
    if (!f.condition.isEmpty())
        sql += QStringLiteral(" AND FORMPG_COM = :FORMA");
    if (!f.means.isEmpty())
        sql += QStringLiteral(" AND MEIO_PAGTO_COM = :MEIO");
    if (!f.supplier.isEmpty())
        sql += QStringLiteral(" AND NOMFOR_COM = :FORN");
    sql += QStringLiteral(" ORDER BY DATAC_COM, AUTOCOD_COM");
    db::SqlQuery q(c, sql);
    q.setDate(QStringLiteral("D1"), f.from);
    q.setDate(QStringLiteral("D2"), f.to);
    // These tests repeat the ones that built the statement, so a parameter is set only when its
    // condition was added. A new filter needs both halves.
    if (!f.condition.isEmpty())
        q.setString(QStringLiteral("FORMA"), f.condition);
    if (!f.means.isEmpty())
        q.setString(QStringLiteral("MEIO"), f.means);
    if (!f.supplier.isEmpty())
        q.setString(QStringLiteral("FORN"), f.supplier.left(40)); // as a purchase keeps the name
    std::vector<SummaryRow> rows;
    for (q.open(); !q.eof(); q.next()) {
        SummaryRow r;
        // Read by position in the order of the SELECT list; a column inserted there shifts all the
        // numbers after it.
        r.key = q.field(0).asInt();
        r.date = q.field(1).asDate();
        r.invoice = q.field(2).asInt();
        r.instalments = q.field(3).asInt();
        r.condition = q.field(4).asString();
        r.means = q.field(5).asString();
        r.supplier = q.field(6).asInt();
        r.supplierName = q.field(7).asString();
        r.total = q.field(8).asDouble();
        r.freightValue = q.field(9).asDouble();
        r.freightPct = q.field(10).asDouble();
        rows.push_back(r);
    }
    return rows;
}

// Gives code, name, quantity and unit final cost for each item, in the order the items were
// stored. A purchase that does not exist gives an empty list rather than an error.
std::vector<SummaryProduct> purchaseProducts(db::Connection& c, int purchase)
{
    db::SqlQuery q(c,
                   QStringLiteral("SELECT CODPROD_CD, NOMEPROD_CD, QT_CD, CUSTF_CD FROM COMPRAS_DET"
                                  " WHERE CODCOMPRA_CD = :CODCOMPRA_RES ORDER BY AUTOCOD_CD"));
    q.setInt(QStringLiteral("CODCOMPRA_RES"), purchase);
    std::vector<SummaryProduct> rows;
    for (q.open(); !q.eof(); q.next())
        rows.push_back({q.field(0).asInt(), q.field(1).asString(), q.field(2).asDouble(), q.field(3).asDouble()});
    return rows;
}

// The parameters are month then year, while QDate takes the year first. A month outside 1 to 12
// gives an invalid date.
QDate monthStart(int month, int year)
{
    return QDate(year, month, 1);
}

} // namespace purchasing
