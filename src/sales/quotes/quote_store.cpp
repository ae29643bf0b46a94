/*
 * Loads quotes and writes them under optimistic locking: the caller keeps the stamp it got when
 * loading and hands it back with the next write. Saving, deleting and removing a line go through
 * inTransaction, and each starts with holdQuote, which locks the master row and compares stamps
 * before anything is changed. Inside a save, the master is written first, then vanished lines are
 * deleted and new ones inserted. Lines already stored are not updated, so a line is identified by
 * its key alone. The result carries the new keys and stamp that the next write needs.
 */
#include "sales/quotes/quote_store.h"

#include "platform/db/error.h"
#include "platform/db/error_text.h"
#include "platform/db/sql_query.h"
#include "platform/db/transaction.h"
#include "sales/quotes/quote_sql.h"
#include "sales/store_conflict.h"

#include <set>

namespace sales::quotes {

namespace {

namespace qsql = quote_sql;

// Another terminal holds or changed the quote: nothing is written.
struct QuoteChanged {};

// Runs a write as one transaction: done, or nothing written.
template <class Write>
StoreResult inTransaction(db::Connection& connection, const QString& falha, Write&& write)
{
    // The outer try also covers the commit, so an error raised there is reported as a result and
    // not thrown at the caller.
    try {
        db::Transaction tx(connection);
        try {
            write();
        } catch (const QuoteChanged&) {
            // QuoteChanged is no std::exception, so the outer handler would not catch it; it has
            // to be dealt with here.
            tx.rollback();
            return {Outcome::Changed, {}};
        }
        tx.commit();
        return {};
    } catch (const std::exception& e) {
        // A conflict reported by the database means the same to the operator as a differing stamp,
        // so both end as Changed.
        if (isConflict(e))
            return {Outcome::Changed, {}};
        return {Outcome::Failed, {falha + QStringLiteral(" DETALHE:") + db::describeError(e)}};
    }
}

// Holds the master row of a stored quote and checks it is the one loaded; a
// quote not stored must still be unknown.
void holdQuote(db::Connection& connection, qint64 numero, const QString& stamp)
{
    // The lock comes before the comparison; the other way round, another terminal could change the
    // quote between the check and the write.
    db::SqlQuery hold(connection, qsql::holdHead());
    hold.setInt(QStringLiteral("ORCAMENTO"), numero);
    const bool stored = hold.execute() > 0;
    // An empty stamp with the number already stored, or a stamp whose row is gone, both count as
    // changed.
    if (stamp.isEmpty() ? stored : !stored)
        throw QuoteChanged{};
    if (!stamp.isEmpty() && quoteStamp(connection, numero) != stamp)
        throw QuoteChanged{};
}

// An invalid QDate is stored as NULL, and date() below turns NULL back into an invalid QDate.
void bindDate(db::SqlQuery& q, const QString& name, const QDate& date)
{
    if (date.isValid())
        q.setDate(name, date);
    else
        q.setNull(name);
}

// NUMERIC(9,2) columns: the percentage to cents.
void bindPercent(db::SqlQuery& q, const QString& name, double pct)
{
    // The value goes as whole hundredths with scale 2: 33.333 becomes 3333 and is stored as 33.33.
    q.setNumeric(name, std::llround(pct * 100.0), 2);
}

void writeHead(db::Connection& connection, const QuoteHead& h)
{
    db::SqlQuery q(connection, qsql::writeHead());
    q.setInt(QStringLiteral("COD_ORCM"), h.numero);
    q.setInt(QStringLiteral("CODCLI_ORCM"), h.cliente);
    q.setString(QStringLiteral("NOMECLI_ORCM"), h.nomeCliente);
    q.setString(QStringLiteral("E_MAIL_ORCM"), h.email.trimmed());
    bindDate(q, QStringLiteral("DATA_ORCM"), h.data);
    bindDate(q, QStringLiteral("VALIDA_ORCM"), h.validade);
    q.setString(QStringLiteral("TIPO_ORCM"), h.tipo);
    q.setString(QStringLiteral("PZ_ENTREGA_ORCM"), h.prazo);
    bindPercent(q, QStringLiteral("IND_DESC_ORCM"), h.indDesc);
    q.setDouble(QStringLiteral("DESC_ORCM"), h.desc);
    q.setDouble(QStringLiteral("TOTAL_G_ORCM"), h.totalProd);
    bindPercent(q, QStringLiteral("IND_DESC_SERV_ORCM"), h.indDescServ);
    q.setDouble(QStringLiteral("DESC_SERV_ORCM"), h.descServ);
    q.setDouble(QStringLiteral("TOTAL_G_SERV_ORCM"), h.totalServ);
    q.setString(QStringLiteral("OBS_ORCM"), h.obs);
    q.execute();
}

std::set<qint64> keys(db::Connection& connection, const QString& sql, qint64 numero)
{
    // The set sorts the keys, so the stamp built from them doesn't depend on the order in which
    // the server returns rows. Column 0 is read by position because the two key statements name it
    // differently.
    std::set<qint64> found;
    db::SqlQuery q(connection, sql);
    q.setInt(QStringLiteral("ORCAMENTO"), numero);
    for (q.open(); !q.eof(); q.next())
        found.insert(q.field(0).asInt64());
    return found;
}

// Stored rows of the quote that are no longer on screen are deleted.
template <class Line>
void deleteMissing(db::Connection& connection, const QString& keysSql, const QString& deleteSql, const QString& key,
                   qint64 numero, const std::vector<Line>& lines)
{
    // New lines add key 0 here, which protects no stored row. With 5, 6 and 7 stored and 5, 7 and
    // 0 on screen, only 6 is deleted.
    std::set<qint64> kept;
    for (const Line& l : lines)
        kept.insert(l.autocod);
    for (qint64 stored : keys(connection, keysSql, numero)) {
        if (kept.count(stored))
            continue;
        db::SqlQuery q(connection, deleteSql);
        q.setInt(key, stored);
        q.execute();
    }
}

void insertProduct(db::Connection& connection, qint64 numero, QuoteProduct& p)
{
    db::SqlQuery q(connection, qsql::insertProduct());
    q.setInt(QStringLiteral("CODORC"), numero);
    q.setInt(QStringLiteral("CODPROD_ORC"), p.produto);
    // The name may have a grade description appended, so it is cut to 70 characters for the
    // column.
    q.setString(QStringLiteral("NOMEPROD_ORC"), p.nome.left(70));
    q.setDouble(QStringLiteral("QUT_ORC"), p.qt);
    q.setDouble(QStringLiteral("PCUNT_ORC"), p.preco);
    if (p.grade != 0)
        q.setInt(QStringLiteral("GRADE_ORC"), p.grade);
    else
        q.setNull(QStringLiteral("GRADE_ORC"));
    q.execute();
    // The key comes from the RETURNING clause. Once set, the line no longer counts as new and
    // later saves skip it.
    p.autocod = q.field(QStringLiteral("AUTOCOD_ORC")).asInt64();
}

void insertService(db::Connection& connection, qint64 numero, QuoteService& s)
{
    // The key is drawn beforehand because it is an input of the procedure; that way the line can
    // be given its key without reading the row back.
    db::SqlQuery draw(connection, qsql::drawServiceKey());
    draw.open();
    const qint64 key = draw.field(QStringLiteral("ID")).asInt64();
    draw.close();
    db::SqlQuery q(connection, qsql::insertService());
    q.setInt(QStringLiteral("AUTOCOD"), key);
    q.setInt(QStringLiteral("COD_SERV"), s.servico);
    q.setDouble(QStringLiteral("QUT_SERV"), s.qt);
    q.setDouble(QStringLiteral("VALOR"), s.valor);
    q.setDouble(QStringLiteral("TOTAL_SERV"), s.total);
    q.setInt(QStringLiteral("N_ORDSV"), numero);
    q.execute();
    s.autocod = key;
}

void deleteWhole(db::Connection& connection, qint64 numero)
{
    // Lines go before the master, so no line is left without its quote at any step. Callers must
    // already hold the quote and be inside a transaction.
    for (const QString& sql : {qsql::deleteProducts(), qsql::deleteServices(), qsql::deleteHead()}) {
        db::SqlQuery q(connection, sql);
        q.setInt(QStringLiteral("ORCAMENTO"), numero);
        q.execute();
    }
}

double number(const db::SqlQuery& q, const char* name)
{
    return q.field(QString::fromLatin1(name)).asDouble();
}
QString text(const db::SqlQuery& q, const char* name)
{
    return q.field(QString::fromLatin1(name)).asString();
}
qint64 integer(const db::SqlQuery& q, const char* name)
{
    return q.field(QString::fromLatin1(name)).asInt64();
}
QDate date(const db::SqlQuery& q, const char* name)
{
    const auto& f = q.field(QString::fromLatin1(name));
    return f.isNull() ? QDate() : f.asDate();
}

const QString kFalhaGravar = QStringLiteral("Falha na gravação do Orçamento. Nada foi gravado.");
const QString kFalhaExcluir = QStringLiteral("Falha na exclusão do Orçamento. Nada foi excluído.");

} // namespace

// Runs apart from the save transaction, so a number drawn for a quote that is then abandoned is
// not taken back here.
qint64 drawQuoteNumber(db::Connection& connection)
{
    db::SqlQuery q(connection, qsql::drawNumber());
    q.execute();
    return q.field(QStringLiteral("ID")).asInt64();
}

// Gives nullopt only when the master row is missing; a quote without lines comes back with empty
// vectors.
std::optional<Quote> readQuote(db::Connection& connection, qint64 numero)
{
    Quote quote;
    {
        db::SqlQuery q(connection, qsql::head());
        q.setInt(QStringLiteral("ORCAMENTO"), numero);
        q.open();
        if (q.eof())
            return std::nullopt;
        QuoteHead& h = quote.head;
        h.numero = integer(q, "COD_ORCM");
        h.cliente = integer(q, "CODCLI_ORCM");
        h.nomeCliente = text(q, "NOMECLI_ORCM");
        h.email = text(q, "E_MAIL_ORCM");
        h.data = date(q, "DATA_ORCM");
        h.validade = date(q, "VALIDA_ORCM");
        h.tipo = text(q, "TIPO_ORCM");
        h.prazo = text(q, "PZ_ENTREGA_ORCM");
        h.obs = text(q, "OBS_ORCM");
        h.indDesc = number(q, "IND_DESC_ORCM");
        h.desc = number(q, "DESC_ORCM");
        h.totalProd = number(q, "TOTAL_G_ORCM");
        h.indDescServ = number(q, "IND_DESC_SERV_ORCM");
        h.descServ = number(q, "DESC_SERV_ORCM");
        h.totalServ = number(q, "TOTAL_G_SERV_ORCM");
    }
    {
        db::SqlQuery q(connection, qsql::products());
        q.setInt(QStringLiteral("ORCAMENTO"), numero);
        // The braces fill QuoteProduct by position, so these values must stay in the order of the
        // struct's fields. The same holds for the services below.
        for (q.open(); !q.eof(); q.next())
            quote.produtos.push_back({integer(q, "AUTOCOD_ORC"), integer(q, "CODPROD_ORC"), text(q, "NOMEPROD_ORC"),
                                      number(q, "QUT_ORC"), number(q, "PCUNT_ORC"), integer(q, "GRADE_ORC")});
    }
    {
        db::SqlQuery q(connection, qsql::services());
        q.setInt(QStringLiteral("ORCAMENTO"), numero);
        for (q.open(); !q.eof(); q.next())
            quote.servicos.push_back({integer(q, "AUTOCOD"), integer(q, "COD_SERV"), text(q, "DESC_SERV"),
                                      number(q, "QUT_SERV"), number(q, "VALOR"), number(q, "TOTAL_SERV")});
    }
    return quote;
}

// Joins every master column with the line keys, for example a tail of P5|P8|S3. Keys are enough
// for the lines because this store only inserts and deletes them. Since head() selects all
// columns, a column added to ORCA_M joins the stamp by itself.
QString quoteStamp(db::Connection& connection, qint64 numero)
{
    QStringList parts;
    {
        db::SqlQuery q(connection, qsql::head());
        q.setInt(QStringLiteral("ORCAMENTO"), numero);
        q.open();
        if (q.eof())
            return {};
        for (int i = 0; i < q.fieldCount(); ++i)
            parts << q.field(i).asString();
    }
    for (qint64 k : keys(connection, qsql::productKeys(), numero))
        parts << QStringLiteral("P%1").arg(k);
    for (qint64 k : keys(connection, qsql::serviceKeys(), numero))
        parts << QStringLiteral("S%1").arg(k);
    return parts.join(QLatin1Char('|'));
}

Saved saveQuote(db::Connection& connection, const QuoteSave& save)
{
    // The result starts as a copy of the quote so that the inserts can write their new keys into
    // it while the caller's quote stays untouched.
    Saved saved{{}, save.quote, {}};
    const qint64 numero = save.quote.head.numero;
    saved.result = inTransaction(connection, kFalhaGravar, [&] {
        holdQuote(connection, numero, save.stamp);
        writeHead(connection, save.quote.head);
        deleteMissing(connection, qsql::productKeys(), qsql::deleteProduct(), QStringLiteral("AUTOCOD_ORC"), numero,
                      saved.quote.produtos);
        for (QuoteProduct& p : saved.quote.produtos)
            if (p.autocod == 0)
                insertProduct(connection, numero, p);
        // For a products quote the service lines are neither inserted nor deleted.
        if (save.quote.head.tipo != kTipoProdutos) {
            deleteMissing(connection, qsql::serviceKeys(), qsql::deleteService(), QStringLiteral("AUTOCOD"), numero,
                          saved.quote.servicos);
            for (QuoteService& s : saved.quote.servicos)
                if (s.autocod == 0)
                    insertService(connection, numero, s);
        }
        // Taken after the writes and inside the same transaction, so it describes exactly what
        // this save leaves behind.
        saved.stamp = quoteStamp(connection, numero);
    });
    // After a rollback the copy may hold keys of rows that don't exist; the next save would take
    // those lines for stored and skip them. The original lines are given back instead.
    if (saved.result.outcome != Outcome::Done)
        saved.quote = save.quote;
    return saved;
}

StoreResult deleteQuote(db::Connection& connection, qint64 numero, const QString& stamp)
{
    // Without a stamp nothing was ever stored, so the database isn't touched.
    if (stamp.isEmpty())
        return {Outcome::NotStored, {}};
    return inTransaction(connection, kFalhaExcluir, [&] {
        holdQuote(connection, numero, stamp);
        deleteWhole(connection, numero);
    });
}

Saved removeProductLine(db::Connection& connection, const LineRemoval& removal)
{
    Saved saved;
    const qint64 numero = removal.head.numero;
    saved.result = inTransaction(connection, kFalhaGravar, [&] {
        holdQuote(connection, numero, removal.stamp);
        db::SqlQuery q(connection, qsql::deleteProduct());
        q.setInt(QStringLiteral("AUTOCOD_ORC"), removal.autocod);
        q.execute();
        // Checked after the delete, in the same transaction, so the removed line no longer counts.
        // Returning here leaves the stamp empty, which together with Done tells the caller that
        // the whole quote is gone. Quotes of the other types stay stored without product lines.
        if (removal.head.tipo == kTipoProdutos && keys(connection, qsql::productKeys(), numero).empty()) {
            deleteWhole(connection, numero);
            return;
        }
        writeHead(connection, removal.head);
        saved.stamp = quoteStamp(connection, numero);
    });
    return saved;
}

} // namespace sales::quotes
