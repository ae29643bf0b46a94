/*
 * Applies one signed quantity to a product, then to its grade row, then to the components of a
 * kit. Each step catches its own exception and names itself in the Failure, and the first failure
 * ends the move. Updates already executed are not undone here, so a caller that gets a Failure has
 * to roll its transaction back.
 */
#include "sales/stock_moves.h"

#include "platform/db/error_text.h"
#include "platform/db/sql_query.h"

#include <utility>
#include <vector>

namespace sales::stock {

namespace {

// COALESCE counts a null balance as 0; without it the sum with :QT would stay null.
QString productStock()
{
    return QStringLiteral("UPDATE PRODUTOS SET ESTOQ_PROD = COALESCE(ESTOQ_PROD, 0) + :QT WHERE COD_PROD = :COD");
}

QString gradeStock()
{
    return QStringLiteral("UPDATE GRADE SET QT_GD = COALESCE(QT_GD, 0) + :QT WHERE AUTOCOD_GD = :GRADE");
}

} // namespace

QString componentsFailure(const QString& nome)
{
    return QStringLiteral("Falha na Atualização do Saldo do Estoque nos Produtos que Compôem esse( ") + nome
        + QStringLiteral(" ).") + QStringLiteral(" Processo cancelado!");
}

std::optional<Failure> move(db::Connection& connection, const Item& item, double factor)
{
    const double qt = item.qt * factor;
    try {
        db::SqlQuery q(connection, productStock());
        q.setDouble(QStringLiteral("QT"), qt);
        q.setInt(QStringLiteral("COD"), item.produto);
        q.execute();
    } catch (const std::exception& e) {
        return Failure{Step::Product, db::describeError(e)};
    }
    if (item.grade != 0) {
        try {
            db::SqlQuery g(connection, gradeStock());
            g.setDouble(QStringLiteral("QT"), qt);
            g.setInt(QStringLiteral("GRADE"), item.grade);
            g.execute();
        } catch (const std::exception& e) {
            return Failure{Step::Grade, db::describeError(e)};
        }
    }
    if (item.usaCompos.trimmed().isEmpty())
        return std::nullopt;
    try {
        // The component list is read to its end before the first component is updated.
        std::vector<std::pair<qint64, double>> comps;
        db::SqlQuery c(connection, QStringLiteral("SELECT * FROM CONSCOMPOSI(:CODIGOPRODUTO)"));
        c.setInt(QStringLiteral("CODIGOPRODUTO"), item.produto);
        for (c.open(); !c.eof(); c.next())
            comps.emplace_back(
                c.field(QStringLiteral("COD_PROD_INC")).asInt64(),
                c.field(QStringLiteral("QT_COMP")).isNull() ? 0.0 : c.field(QStringLiteral("QT_COMP")).asDouble());
        db::SqlQuery q(connection, productStock());
        for (const auto& [codigo, qtComp] : comps) {
            // Taking out 3 kits (factor -1) that hold 2 of a component each gives 3 * -1 * 2 = -6
            // for it; a null QT_COMP adds 0.
            q.setDouble(QStringLiteral("QT"), qt * qtComp);
            q.setInt(QStringLiteral("COD"), codigo);
            q.execute();
        }
    } catch (const std::exception& e) {
        return Failure{Step::Components, db::describeError(e)};
    }
    return std::nullopt;
}

} // namespace sales::stock
