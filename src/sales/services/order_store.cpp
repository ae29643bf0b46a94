/*
 * Reads service orders from the database and writes them back, together with their services,
 * product rows, stock and linked sale. Each public write passes a lambda to inTransaction, which
 * commits only when the lambda returns Done and turns the two private exceptions, OrderChanged and
 * StepFailed, into a StoreResult. Inside, holdOrder locks the master row and compares the stored
 * order with the caller's stamp before anything is written, where the write takes a stamp. The
 * steps then run in a fixed order, since later ones rely on rows and numbers that earlier ones
 * stored.
 */
#include "sales/services/order_store.h"

#include "platform/db/error.h"
#include "platform/db/error_text.h"
#include "platform/db/sql_query.h"
#include "platform/db/transaction.h"
#include "sales/sale_commit_sql.h"
#include "sales/sale_item_write.h"
#include "sales/sale_maintenance.h"
#include "sales/sale_sql.h"
#include "sales/services/order_sql.h"
#include "sales/stock_moves.h"
#include "sales/store_conflict.h"

#include <QTime>

namespace sales::services {

namespace {

namespace osql = order_sql;

const QString kFalhaMestre =
    QStringLiteral("Falha no processo de Inclusão MESTRE da Ordem de serviço. O processso será canceçado!");

// A step that failed: its text, and the database's own after it when it has one.
struct StepFailed {
    // Shown to the operator as it stands, through StoreResult::falhas. Neither this type nor
    // OrderChanged derives from std::exception, so handlers for std::exception do not catch them
    // and inTransaction must name them.
    QString text;
};

// Another terminal holds or changed the order: the run ends with nothing written.
struct OrderChanged {};

// Runs one step; its failure ends the run with the step's text (and the
// database's, when withDetail).
template <class Step>
void step(const QString& text, bool withDetail, Step&& run)
{
    try {
        run();
    } catch (const OrderChanged&) {
        throw;
    } catch (const StepFailed&) {
        throw;
    } catch (const std::exception& e) {
        // Tested before the text is built, so a conflict with another terminal ends as Changed,
        // whatever step it struck, and not as a failure of that step.
        if (isConflict(e))
            throw OrderChanged{};
        throw StepFailed{withDetail ? text + db::describeError(e) : text};
    }
}

// Holds the master row and checks the order is still the one loaded.
void holdOrder(db::Connection& connection, qint64 numero, const QString& stamp)
{
    // An empty stamp stands for an order that was not stored when the caller loaded it. In that
    // case there is no row to lock, and a number stored by someone else in the meantime is left
    // for writeHead to detect.
    try {
        db::SqlQuery lock(connection, osql::lockHead());
        lock.setInt(QStringLiteral("ORDEM"), numero);
        lock.open();
        const bool stored = !lock.eof();
        lock.close();
        // The stamp says what must be found: with an empty one a stored row means another terminal
        // took the number, with a filled one a missing row means the order was deleted.
        if (stamp.isEmpty() ? stored : !stored)
            throw OrderChanged{};
    } catch (const OrderChanged&) {
        throw;
    } catch (const std::exception& e) {
        if (isConflict(e))
            throw OrderChanged{};
        throw StepFailed{kFalhaMestre + QStringLiteral(" DETALHE:") + db::describeError(e)};
    }
    // Compared only once the row is locked, so another write that needs this master row cannot
    // slip in between the comparison and the steps that follow. A database error here is not
    // wrapped as a step; it reaches the outer handler of inTransaction.
    if (!stamp.isEmpty() && orderStamp(connection, numero) != stamp)
        throw OrderChanged{};
}

// Binds every parameter that order_sql::writeHead() names; a parameter added there needs its line
// here.
void bindHead(db::SqlQuery& q, const OrderHead& h)
{
    q.setInt(QStringLiteral("AUTOCOD"), h.numero);
    q.setInt(QStringLiteral("CODCLI_ORD"), h.cliente);
    q.setInt(QStringLiteral("CODVEND_ORD"), h.venda);
    q.setInt(QStringLiteral("ORDEM"), 0);
    q.setDate(QStringLiteral("DATA_ABR"), h.abertura);
    // The date and the warranty text (below) go in as null even when h holds values. They are
    // written through writeConclusion instead.
    q.setNull(QStringLiteral("DATA_CON"));
    q.setString(QStringLiteral("TIPO"), h.tipo);
    q.setString(QStringLiteral("CONCLUIDO"), h.concluido);
    q.setDouble(QStringLiteral("TOTAL_PROD"), h.totalProd);
    q.setDouble(QStringLiteral("TOTAL_SERV"), h.totalServ);
    q.setDouble(QStringLiteral("DESC_PROD"), h.descProd);
    q.setDouble(QStringLiteral("DESC_SERV"), h.descServ);
    q.setString(QStringLiteral("PROB_SERV"), h.problema);
    q.setString(QStringLiteral("SOLUC_SERV"), h.solucao);
    q.setString(QStringLiteral("VIS_SERV"), h.visita);
    q.setString(QStringLiteral("ID_ORD"), h.identificacao);
    q.setNull(QStringLiteral("GARANTIA"));
    // A registered customer clears the free-typed name, so the order never carries both.
    q.setString(QStringLiteral("CLIENTE_AVULSO_ORD"), h.cliente == 0 ? h.clienteAvulso : QString());
    q.setString(QStringLiteral("MARCA_ORD"), h.marca);
    q.setString(QStringLiteral("MODELO_ORD"), h.modelo);
    q.setString(QStringLiteral("NOMEPROD_ORD"), h.item);
    q.setString(QStringLiteral("OUTRASINFO_ORD"), h.outras);
}

void writeHead(db::Connection& connection, const OrderHead& head)
{
    try {
        db::SqlQuery q(connection, osql::writeHead());
        bindHead(q, head);
        q.execute();
    } catch (const std::exception& e) {
        // A number another terminal stored meanwhile.
        const auto* error = dynamic_cast<const db::Error*>(&e);
        // The cast gives null for an exception that is not a db::Error, hence the test before
        // errorKind. Two terminals can both pass holdOrder with the same new number, as there is
        // no row to lock yet; the one that fails on the duplicate key ends here and is reported as
        // Changed.
        if (isConflict(e) || (error && db::errorKind(*error) == db::ErrorKind::DuplicateKey))
            throw OrderChanged{};
        throw StepFailed{kFalhaMestre + QStringLiteral(" DETALHE:") + db::describeError(e)};
    }
}

// The order's VENDAS row, written once: the commit and the removals update it.
void ensureSale(db::Connection& connection, const OrderHead& head, int operador)
{
    // An order without a sale number has no sale to write and no number to give its services.
    if (head.venda <= 0)
        return;
    step(QStringLiteral("Falha na inclusão da Venda da Ordem de Serviço. Processo cancelado. DETALHE:"), true, [&] {
        db::SqlQuery exists(connection, osql::saleExists());
        exists.setInt(QStringLiteral("VENDA"), head.venda);
        exists.open();
        // Leaves only this lambda: an existing sale is kept as it is, and the step below still
        // runs.
        if (!exists.eof())
            return;
        exists.close();
        db::SqlQuery q(connection, osql::insertSale());
        q.setInt(QStringLiteral("VENDA"), head.venda);
        q.setDate(QStringLiteral("DATA_VEN"), head.abertura);
        q.setInt(QStringLiteral("CODCLI_VEN"), head.cliente);
        q.setString(QStringLiteral("TIPO_VEN"),
                    head.tipo == kSomenteServicos ? QStringLiteral("Serviços") : QStringLiteral("Prod/Serv"));
        q.setString(QStringLiteral("CLIENTE_AVULSO_VEN"), head.cliente == 0 ? head.clienteAvulso : QString());
        q.setInt(QStringLiteral("COD_OPER_VEN"), operador);
        q.execute();
    });
    // Gives the sale number to the services already stored, which may have been saved before the
    // order had a sale. Services added in the same save come later and take the number from head
    // in insertService.
    step(QStringLiteral("Falha na atualização dos Serviços da Ordem. Processo cancelado. DETALHE:"), true, [&] {
        db::SqlQuery q(connection, osql::servicesSale());
        q.setInt(QStringLiteral("VENDA"), head.venda);
        q.setInt(QStringLiteral("ORDEM"), head.numero);
        q.execute();
    });
}

// The order and sale numbers come from head, not from the service, so a row loaded before the sale
// number was drawn still gets the current one.
void insertService(db::Connection& connection, const OrderService& s, const OrderHead& head)
{
    step(QStringLiteral("Falha na inclusão dos Serviços da Ordem. Processo cancelado. DETALHE:"), true, [&] {
        db::SqlQuery q(connection, osql::insertService());
        q.setInt(QStringLiteral("COD_SERV"), s.servico);
        q.setDouble(QStringLiteral("QUT_SERV"), s.qt);
        q.setDouble(QStringLiteral("VALOR"), s.valor);
        q.setDouble(QStringLiteral("TOTAL_SERV"), s.total);
        q.setInt(QStringLiteral("N_ORDSV"), head.numero);
        q.setInt(QStringLiteral("COD_TEC"), s.tecnico);
        q.setDouble(QStringLiteral("INDICE_COMISS"), s.indiceComiss);
        q.setDouble(QStringLiteral("COMISSAO_SERV"), s.comissao);
        q.setDouble(QStringLiteral("DESC_COMISS"), s.descComiss);
        q.setString(QStringLiteral("AT_SERV"), QStringLiteral("S"));
        q.setInt(QStringLiteral("COD_VD"), head.venda);
        q.execute();
    });
}

// A product row has its key before it is written, so the key alone does not tell whether the row
// is stored; only the database can. Services differ: a new one has autocod 0.
bool productStored(db::Connection& connection, qint64 autocod)
{
    db::SqlQuery q(connection, osql::productStored());
    q.setInt(QStringLiteral("AUTOCOD_VD"), autocod);
    q.open();
    return !q.eof();
}

// A row not stored yet: written, and its stock taken.
void insertProduct(db::Connection& connection, const OrderProduct& p, const OrderHead& head)
{
    // Declared outside the lambda because the return inside leaves only the lambda; the check
    // after the step needs the answer to skip the stock as well.
    bool stored = false;
    step(QStringLiteral("Falha na atualização tabela detalhe de vendas. Processo cancelado. DETALHE:"), true, [&] {
        stored = productStored(connection, p.autocod);
        if (stored)
            return;
        SaleItemRow row;
        row.autocod = p.autocod;
        row.venda = head.venda;
        row.produto = p.produto;
        row.qt = p.qt;
        row.valor = p.valor;
        row.total = p.total;
        row.ordem = head.numero;
        row.data = head.abertura;
        row.hora = QTime::currentTime();
        // Grade 0 means no grade, so the field keeps its default and 0 is not written as if it
        // were a grade key.
        if (p.grade != 0)
            row.grade = p.grade;
        row.descrGrade = p.descrGrade;
        row.usaCompos = p.usaCompos;
        row.codBarra = p.codBarra;
        db::SqlQuery q(connection, commit_sql::insertItem());
        writeSaleItem(q, row);
    });
    // Stock moves only for a row written just now. Saving the same order twice therefore lowers
    // the stock once: the second save finds the key and stops here.
    if (stored)
        return;
    // The -1 takes the quantity out of stock. The call reports a failure through its return value;
    // each case below turns it into StepFailed, which also rolls back the row inserted above.
    const auto falha = stock::move(connection, {p.produto, p.nome, p.qt, p.grade, p.usaCompos}, -1);
    if (!falha)
        return;
    switch (falha->step) {
    case stock::Step::Product:
        throw StepFailed{QStringLiteral("Falha na atualização do estoque. Processo cancelado!")};
    case stock::Step::Grade:
        throw StepFailed{QStringLiteral("Falha na atualização na GRADE DE PRODUTOS. Processo cancelado!")};
    case stock::Step::Components:
        throw StepFailed{stock::componentsFailure(p.nome)};
    }
}

// An UPDATE by number, so the master row must already exist. Callers wrap it in step() to give a
// failure its text.
void writeConclusion(db::Connection& connection, qint64 numero, const Conclusion& c)
{
    db::SqlQuery q(connection, osql::conclude());
    q.setString(QStringLiteral("CONCLUIDO"), c.concluido);
    // An invalid date and an empty warranty are stored as null, so setting an order back to "NÃO"
    // with neither clears what an earlier conclusion left.
    if (c.data.isValid())
        q.setDate(QStringLiteral("DATA_CON"), c.data);
    else
        q.setNull(QStringLiteral("DATA_CON"));
    if (c.garantia.isEmpty())
        q.setNull(QStringLiteral("GARANTIA"));
    else
        q.setString(QStringLiteral("GARANTIA"), c.garantia);
    q.setInt(QStringLiteral("AUTOCOD"), numero);
    q.execute();
}

// Runs a write as one transaction: done, or nothing written.
template <class Write>
StoreResult inTransaction(db::Connection& connection, Write&& write)
{
    try {
        db::Transaction tx(connection);
        try {
            // An outcome other than Done is rolled back too: NotStored from a removal also undoes
            // whatever the lambda did before returning it.
            const Outcome outcome = write();
            if (outcome != Outcome::Done) {
                tx.rollback();
                return {outcome, {}};
            }
            tx.commit();
            return {};
        } catch (const OrderChanged&) {
            tx.rollback();
            return {Outcome::Changed, {}};
        } catch (const StepFailed& f) {
            tx.rollback();
            return {Outcome::Failed, {f.text}};
        }
    } catch (const std::exception& e) {
        // Receives what no step wrapped: errors from starting, committing or rolling back the
        // transaction, and from plain reads such as orderStamp or readProducts inside the lambda.
        if (isConflict(e))
            return {Outcome::Changed, {}};
        return {Outcome::Failed,
                {QStringLiteral("Falha na gravação da Ordem de Serviço. DETALHE:") + db::describeError(e)}};
    }
}

// This reader and the two below fetch by column name, so the select lists can be reordered without
// changing them.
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

} // namespace

QString changedText()
{
    return QStringLiteral("Esta Ordem de Serviço foi alterada em outro terminal depois que você a abriu. Nada foi "
                          "gravado: o que você digitou continua na tela. Anote-o, localize a Ordem novamente e "
                          "refaça as alterações.");
}

// Gives nullopt when no order has this number. The customer's name and credit limit come from the
// join and the checklist name from the order; bindHead writes none of the three back.
std::optional<OrderHead> readHead(db::Connection& connection, qint64 numero)
{
    db::SqlQuery q(connection, order_sql::head());
    q.setInt(QStringLiteral("ORDEM"), numero);
    q.open();
    if (q.eof())
        return std::nullopt;
    OrderHead h;
    h.numero = integer(q, "AUTOCOD");
    h.cliente = integer(q, "CODCLI_ORD");
    h.clienteAvulso = text(q, "CLIENTE_AVULSO_ORD");
    h.venda = integer(q, "CODVEND_ORD");
    h.abertura = q.field(QStringLiteral("DATA_ABR")).asDate();
    h.conclusao = q.field(QStringLiteral("DATA_CON")).asDate();
    h.tipo = text(q, "TIPO");
    h.concluido = text(q, "CONCLUIDO");
    h.totalProd = number(q, "TOTAL_PROD");
    h.totalServ = number(q, "TOTAL_SERV");
    h.descProd = number(q, "DESC_PROD");
    h.descServ = number(q, "DESC_SERV");
    h.problema = text(q, "PROB_SERV");
    h.solucao = text(q, "SOLUC_SERV");
    h.visita = text(q, "VIS_SERV");
    h.identificacao = text(q, "ID_ORD");
    h.garantia = text(q, "GARANTIA");
    h.marca = text(q, "MARCA_ORD");
    h.modelo = text(q, "MODELO_ORD");
    h.item = text(q, "NOMEPROD_ORD");
    h.outras = text(q, "OUTRASINFO_ORD");
    h.checklist = text(q, "CHECKLIST_NOME");
    h.nomeCliente = text(q, "NOME_CLIENTE");
    h.limiteCredito = number(q, "LIMITECRED_CLI");
    return h;
}

std::vector<OrderProduct> readProducts(db::Connection& connection, qint64 numero)
{
    std::vector<OrderProduct> rows;
    db::SqlQuery q(connection, order_sql::products());
    q.setInt(QStringLiteral("ORDEM"), numero);
    // The braces fill OrderProduct by position, so these values must follow the order in which its
    // members are declared. Swapping two of the same type would compile and silently mix up the
    // data; readServices has the same constraint.
    for (q.open(); !q.eof(); q.next())
        rows.push_back({integer(q, "AUTOCOD_VD"), integer(q, "COD_VD"), integer(q, "CODPROD_VD"),
                        text(q, "NOME_PROD_VD"), number(q, "QT_VD"), number(q, "VLR_VD"), number(q, "TOTAL_VD"),
                        integer(q, "GRADE_VD"), text(q, "DESCR_GRADE"), text(q, "USA_COMPOS"), text(q, "CODBARRA_VD"),
                        text(q, "UND_PROD"), number(q, "COMISSAO_AV_PROD"), number(q, "COMISSAO_AP_PROD")});
    return rows;
}

std::vector<OrderService> readServices(db::Connection& connection, qint64 numero)
{
    std::vector<OrderService> rows;
    db::SqlQuery q(connection, order_sql::services());
    q.setInt(QStringLiteral("ORDEM"), numero);
    for (q.open(); !q.eof(); q.next())
        rows.push_back({integer(q, "AUTOCOD"), integer(q, "COD_SERV"), text(q, "DESC_SERV"), integer(q, "COD_TEC"),
                        text(q, "NOME_TEC"), number(q, "QUT_SERV"), number(q, "VALOR"), number(q, "TOTAL_SERV"),
                        number(q, "INDICE_COMISS"), number(q, "COMISSAO_SERV"), number(q, "DESC_COMISS"),
                        integer(q, "COD_VD")});
    return rows;
}

double storedQuantity(db::Connection& connection, qint64 numero, qint64 produto)
{
    db::SqlQuery q(connection, order_sql::storedQuantity());
    q.setInt(QStringLiteral("ORDEM"), numero);
    q.setInt(QStringLiteral("PRODUTO"), produto);
    q.open();
    // A sum over no rows comes back as one row holding null, so both an empty result and a null
    // count as 0.
    return q.eof() || q.field(0).isNull() ? 0.0 : q.field(0).asDouble();
}

bool numberTaken(db::Connection& connection, qint64 numero)
{
    db::SqlQuery q(connection, order_sql::numberTaken());
    q.setInt(QStringLiteral("ORDEM"), numero);
    q.open();
    return !q.eof();
}

// Two calls give the same text as long as the order's own columns, its product keys and quantities
// and its service keys are unchanged. A write that alters any of these makes the caller's old
// stamp stale, so the next write needs a newly read one.
QString orderStamp(db::Connection& connection, qint64 numero)
{
    QStringList parts;
    {
        // The inner block ends this query before the two readers below open theirs.
        db::SqlQuery q(connection, order_sql::head());
        q.setInt(QStringLiteral("ORDEM"), numero);
        q.open();
        // Empty means not stored, the same meaning holdOrder gives to an empty stamp.
        if (q.eof())
            return {};
        // The order's own columns: the joined customer may change elsewhere.
        for (int i = 0; i < q.fieldCount(); ++i)
            if (q.fieldInfo(i).relation == QLatin1String("ORDEM_SERV"))
                parts << q.field(i).asString();
    }
    // Product key 15 with quantity 2 and service key 7 end the stamp with "P15:2|S7". Both readers
    // sort by key, so row order cannot make equal orders look different.
    for (const OrderProduct& p : readProducts(connection, numero))
        parts << QStringLiteral("P%1:%2").arg(p.autocod).arg(p.qt);
    for (const OrderService& s : readServices(connection, numero))
        parts << QStringLiteral("S%1").arg(s.autocod);
    return parts.join(QLatin1Char('|'));
}

// Run with execute() and not open(): the number is then read from the statement's ID field. The
// caller puts it in head.venda before saving or attaching the sale.
qint64 drawSaleNumber(db::Connection& connection)
{
    db::SqlQuery q(connection, sql::newSaleNumber());
    q.execute();
    return q.field(QStringLiteral("ID")).asInt64();
}

qint64 drawProductKey(db::Connection& connection)
{
    db::SqlQuery q(connection, commit_sql::newItemKey());
    q.execute();
    return q.field(QStringLiteral("ID")).asInt64();
}

// The head goes first because the conclusion is an UPDATE that needs its row. The sale follows, so
// that the services and products added after it refer to a sale that exists.
StoreResult saveOrder(db::Connection& connection, const OrderSave& save)
{
    return inTransaction(connection, [&] {
        holdOrder(connection, save.head.numero, save.stamp);
        writeHead(connection, save.head);
        if (save.conclusao)
            step(kFalhaMestre + QStringLiteral(" DETALHE:"), true,
                 [&] { writeConclusion(connection, save.head.numero, *save.conclusao); });
        ensureSale(connection, save.head, save.operador);
        // Only new services are inserted; those with a key are left as stored. The products are
        // all passed on, since insertProduct itself looks up which are missing.
        for (const OrderService& s : save.servicos)
            if (s.autocod == 0)
                insertService(connection, s, save.head);
        for (const OrderProduct& p : save.produtos)
            insertProduct(connection, p, save.head);
        return Outcome::Done;
    });
}

StoreResult removeProduct(db::Connection& connection, const ProductRemoval& r)
{
    return inTransaction(connection, [&] {
        // Without a stamp the order was not stored, so there is no master row to hold; a product
        // row that was never written then ends as NotStored below.
        if (!r.stamp.isEmpty())
            holdOrder(connection, r.head.numero, r.stamp);
        int removed = 0;
        step(QStringLiteral("Falha ao tentar excluir toda a venda!, DETALHE:"), true, [&] {
            db::SqlQuery del(connection, order_sql::deleteProduct());
            del.setInt(QStringLiteral("AUTOCOD_VD"), r.row.autocod);
            removed = del.execute();
        });
        // The number of rows deleted guards the stock: if the row is not there, nothing is given
        // back, so the same row cannot return its quantity twice.
        if (removed == 0)
            return Outcome::NotStored;
        const QString estoque = maintenance::devolverEstoque(
            connection, {r.row.autocod, r.row.produto, r.row.nome, r.row.qt, r.row.grade, r.row.usaCompos});
        // The stock routine answers with a text, empty on success. Throwing it undoes the deletion
        // as well, so row and stock stay in step.
        if (!estoque.isEmpty())
            throw StepFailed{estoque};
        // r.total covers the products only, and the statement adds the sale's services: 80 here
        // and 50 in services store 130.
        if (r.ajustarVenda && r.head.venda > 0)
            step(QStringLiteral("Falha ao tentar excluir toda a venda!, DETALHE:"), true, [&] {
                db::SqlQuery q(connection, order_sql::saleTotals());
                q.setDouble(QStringLiteral("COMISSAO"), r.comissaoVenda);
                q.setDouble(QStringLiteral("DESCONTO"), r.descontoValor);
                q.setDouble(QStringLiteral("TOTAL"), r.total);
                q.setDouble(QStringLiteral("PERCENT"), r.percent);
                q.setInt(QStringLiteral("VENDA"), r.head.venda);
                q.execute();
            });
        // Stores the head as the window holds it after the removal, so its totals are saved in the
        // same transaction as the missing row.
        writeHead(connection, r.head);
        return Outcome::Done;
    });
}

// The deletion goes by the service's own key; numero serves only to hold and compare the order.
// Unlike removeProduct, this does not write the head again.
StoreResult removeService(db::Connection& connection, qint64 numero, const QString& stamp, qint64 autocod)
{
    return inTransaction(connection, [&] {
        if (!stamp.isEmpty())
            holdOrder(connection, numero, stamp);
        int removed = 0;
        step(QStringLiteral("Falha na exclusão do Serviço. DETALHE:"), true, [&] {
            db::SqlQuery del(connection, order_sql::deleteService());
            del.setInt(QStringLiteral("AUTOCOD"), autocod);
            removed = del.execute();
        });
        return removed == 0 ? Outcome::NotStored : Outcome::Done;
    });
}

StoreResult deleteOrder(db::Connection& connection, qint64 numero, const QString& stamp)
{
    return inTransaction(connection, [&] {
        holdOrder(connection, numero, stamp);
        // Read again under the lock, so the sale number used below is the stored one and not the
        // window's.
        const std::optional<OrderHead> head = readHead(connection, numero);
        // Reached with an empty stamp, which holdOrder accepts when no such order is stored.
        if (!head)
            throw OrderChanged{};
        // Refused before the first deletion; a paid sale must keep its order, rows and stock as
        // they are.
        if (salePaid(connection, head->venda))
            throw StepFailed{QStringLiteral("Esta Ordem de Serviço já foi Paga. Não será possível excluí-la!")};
        const QString falha = QStringLiteral("Falha na exclusão da Ordem de Serviço. Processo cancelado! DETALHE:");
        // The rows are read into a vector before the loop deletes them. Each one goes together
        // with the return of its stock, and a failure on a later row rolls back the earlier ones
        // too.
        for (const OrderProduct& p : readProducts(connection, numero)) {
            step(falha, true, [&] {
                db::SqlQuery del(connection, order_sql::deleteProduct());
                del.setInt(QStringLiteral("AUTOCOD_VD"), p.autocod);
                del.execute();
            });
            const QString estoque =
                maintenance::devolverEstoque(connection, {p.autocod, p.produto, p.nome, p.qt, p.grade, p.usaCompos});
            if (!estoque.isEmpty())
                throw StepFailed{estoque};
        }
        // The services and checklist answers go before the head they belong to, and the sale last,
        // once the order's rows that carry its number are gone.
        step(falha, true, [&] {
            for (const QString& sql :
                 {order_sql::deleteServices(), order_sql::deleteChecklist(), order_sql::deleteHead()}) {
                db::SqlQuery q(connection, sql);
                q.setInt(QStringLiteral("ORDEM"), numero);
                q.execute();
            }
            if (head->venda > 0) {
                db::SqlQuery q(connection, order_sql::deleteUnpaidSale());
                q.setInt(QStringLiteral("VENDA"), head->venda);
                q.execute();
            }
        });
        return Outcome::Done;
    });
}

// Expects head.venda above 0: with 0 the head would still be updated, but ensureSale would return
// without writing a sale.
StoreResult attachSale(db::Connection& connection, const OrderHead& head, const QString& stamp, int operador)
{
    return inTransaction(connection, [&] {
        holdOrder(connection, head.numero, stamp);
        // Changes only the sale number, so the other master columns stay as stored, whatever head
        // holds.
        step(kFalhaMestre + QStringLiteral(" DETALHE:"), true, [&] {
            db::SqlQuery q(connection, order_sql::headSale());
            q.setInt(QStringLiteral("VENDA"), head.venda);
            q.setInt(QStringLiteral("ORDEM"), head.numero);
            q.execute();
        });
        ensureSale(connection, head, operador);
        return Outcome::Done;
    });
}

QString concludeOrder(db::Connection& connection, qint64 numero, const QDate& data, const QString& garantia)
{
    const StoreResult r = inTransaction(connection, [&] {
        step(QStringLiteral("Falha na conclusão da Ordem de Serviço. DETALHE:"), true, [&] {
            writeConclusion(connection, numero, {kConcluida, data, garantia});
        });
        return Outcome::Done;
    });
    if (r.outcome == Outcome::Done)
        return {};
    // The lambda returns Done or throws, and a failure always brings a text, so an empty list here
    // can only mean Changed.
    return r.falhas.isEmpty() ? changedText() : r.falhas.join(QLatin1Char('\n'));
}

// A total of 0 with a payment named counts as paid; a total of 0 with a blank payment does not. No
// sale number, or a number without a stored sale, also counts as unpaid, which is what lets
// deleteOrder go ahead.
bool salePaid(db::Connection& connection, qint64 venda)
{
    if (venda <= 0)
        return false;
    db::SqlQuery q(connection, order_sql::paidSale());
    q.setInt(QStringLiteral("VENDA"), venda);
    q.open();
    // The commit always names the payment; an exchange may leave the total at 0.
    return !q.eof()
        && (q.field(QStringLiteral("VLR_TOTAL_VEN")).asDouble() > 0
            || !q.field(QStringLiteral("MEIO_PAGTO_VEN")).asString().trimmed().isEmpty());
}

} // namespace sales::services
