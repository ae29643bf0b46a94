/*
 * Decides whether a register row may be deleted by counting the rows that still refer to its code.
 * Each refusal function runs a COUNT query through count() and passes the number to refusal(),
 * which builds a Portuguese sentence, or an empty text when the number is zero. refused() wraps
 * such a function for a button and turns its text, or an exception from it, into a yes or no. The
 * functions only read, so the caller still does the delete.
 */
#include "registers/common/usage_refusal.h"

#include "platform/db/sql_query.h"
#include "shell/error_door.h"
#include "shell/program_message.h"

namespace registers::usage {

namespace {

// The statement must call its parameter CODIGO and select a single COUNT. An aggregate without
// GROUP BY gives one row even when nothing matches, so field 0 is read without testing for an end
// of rows.
qint64 count(db::Connection& conn, const QString& sql, const QVariant& code)
{
    db::SqlQuery query(conn, sql);
    query.setParam(QStringLiteral("CODIGO"), code);
    query.open();
    return query.field(0).asInt64();
}

// "Esta classe não pode ser excluída: 3 produtos usam esta classe. ..."
QString refusal(const QString& subject, qint64 users, const QString& one, const QString& many, const QString& what)
{
    if (users == 0)
        return {};
    // The final full stop comes from this template, so the texts passed in what must not end with
    // one. With one user, the class text starts "Esta classe não pode ser excluída: 1 produto usa
    // esta classe."; with 3 it reads "3 produtos usam". Passing all four strings to one arg() call
    // keeps a % inside an argument from being taken as a placeholder.
    return QStringLiteral("%1: %2 %3 %4.").arg(subject, QString::number(users), users == 1 ? one : many, what);
}

// The product column that holds a code of each tax-code kind.
QString taxColumn(const QString& kind)
{
    if (kind == QLatin1String("CFOP"))
        return QStringLiteral("CFOP_PROD");
    // A prefix test, because ICMS has several kinds that share one column: "CST ICMS NORMAL" gives
    // CST_ICMS_PROD. The other kinds must match exactly.
    if (kind.startsWith(QLatin1String("CST ICMS")))
        return QStringLiteral("CST_ICMS_PROD");
    if (kind == QLatin1String("CST IPI"))
        return QStringLiteral("CST_IPI_PROD");
    if (kind == QLatin1String("CST PIS"))
        return QStringLiteral("CST_PIS_PROD");
    if (kind == QLatin1String("CST CONFINS"))
        return QStringLiteral("CST_CONFINS_PROD");
    // An unknown kind gives an empty column, which taxCodeRefusal() answers with no refusal and no
    // query.
    return {};
}

const QString kProductUses = QStringLiteral("produto usa");
const QString kProductsUse = QStringLiteral("produtos usam");

} // namespace

QString classRefusal(db::Connection& conn, qint64 classCode)
{
    const qint64 users =
        count(conn, QStringLiteral("SELECT COUNT(*) FROM PRODUTOS WHERE CODCLASSE_PROD = :CODIGO"), classCode);
    return refusal(QStringLiteral("Esta classe não pode ser excluída"), users, kProductUses, kProductsUse,
                   QStringLiteral("esta classe. Mude a classe desses produtos antes de excluí-la"));
}

QString subclassRefusal(db::Connection& conn, const QString& subclassCode)
{
    const qint64 users = count(conn, QStringLiteral("SELECT COUNT(*) FROM PRODUTOS WHERE CODSUBCLA_PROD = :CODIGO"),
                               subclassCode.trimmed());
    return refusal(QStringLiteral("Esta subclasse não pode ser excluída"), users, kProductUses, kProductsUse,
                   QStringLiteral("esta subclasse. Mude a subclasse desses produtos antes de excluí-la"));
}

QString supplierRefusal(db::Connection& conn, qint64 supplierCode)
{
    const qint64 users =
        count(conn, QStringLiteral("SELECT COUNT(*) FROM PRODUTOS WHERE CODFOR_PROD = :CODIGO"), supplierCode);
    const QString byProducts =
        refusal(QStringLiteral("Este fornecedor não pode ser excluído"), users, kProductUses, kProductsUse,
                QStringLiteral("este fornecedor. Mude o fornecedor desses produtos antes de excluí-lo"));
    // Products are reported first. The bills are counted only when no product uses the supplier,
    // so the operator sees one reason at a time.
    if (!byProducts.isEmpty())
        return byProducts;
    // Open bills are settled by choosing their supplier: without it they could not be paid.
    const qint64 bills =
        count(conn, QStringLiteral("SELECT COUNT(*) FROM PAGAR WHERE COD_FOR_PAG = :CODIGO AND DATAPAG_PAG IS NULL"),
              supplierCode);
    return refusal(QStringLiteral("Este fornecedor não pode ser excluído"), bills,
                   QStringLiteral("conta a pagar em aberto é"), QStringLiteral("contas a pagar em aberto são"),
                   QStringLiteral("deste fornecedor. Pague-as ou exclua-as do Contas a Pagar antes de excluí-lo"));
}

QString taxCodeRefusal(db::Connection& conn, const QString& kind, const QString& code)
{
    const QString column = taxColumn(kind);
    if (column.isEmpty() || code.trimmed().isEmpty())
        return {};
    // CST codes stay text, so leading zeros are kept ("060" is compared as "060"). A CFOP is bound
    // as a number instead: " 5102 " becomes 5102, and a text that does not convert returns without
    // a query.
    QVariant value = code.trimmed();
    if (column == QLatin1String("CFOP_PROD")) {
        bool number = false;
        value = code.trimmed().toLongLong(&number);
        if (!number)
            return {};
    }
    // The column comes from the fixed list above; the code travels bound.
    const qint64 users =
        count(conn, QStringLiteral("SELECT COUNT(*) FROM PRODUTOS WHERE %1 = :CODIGO").arg(column), value);
    return refusal(QStringLiteral("Este tributo não pode ser excluído"), users, kProductUses, kProductsUse,
                   QStringLiteral("este tributo. Mude o tributo desses produtos antes de excluí-lo"));
}

// Fails closed: when the count throws, the error is shown and the result is still true, so a
// delete never goes ahead on an unknown count.
bool refused(const std::function<QString()>& refusal)
{
    try {
        const QString text = refusal();
        if (text.isEmpty())
            return false;
        shell::warn(text);
    } catch (const std::exception& e) {
        shell::showError(e);
    }
    return true;
}

QString cardRefusal(db::Connection& conn, qint64 cardCode)
{
    const qint64 users =
        count(conn, QStringLiteral("SELECT COUNT(*) FROM CTL_CARTAO WHERE COD_CART = :CODIGO"), cardCode);
    return refusal(QStringLiteral("Este cartão não pode ser excluído"), users,
                   QStringLiteral("lançamento de cartão usa"), QStringLiteral("lançamentos de cartão usam"),
                   QStringLiteral("este cartão"));
}

QString componentRefusal(db::Connection& conn, qint64 productCode)
{
    // DISTINCT counts kits, not component lines: a product listed twice in one kit and once in
    // another gives 2.
    const qint64 users =
        count(conn, QStringLiteral("SELECT COUNT(DISTINCT CODPROD_COMP) FROM COMPOSI WHERE COD_PROD_INC = :CODIGO"),
              productCode);
    return refusal(QStringLiteral("Este produto não pode ser excluído"), users, QStringLiteral("produto o usa"),
                   QStringLiteral("produtos o usam"),
                   QStringLiteral("em sua composição. Retire-o dessas composições antes de excluí-lo"));
}

} // namespace registers::usage
