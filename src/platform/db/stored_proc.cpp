/*
 * Runs a procedure through one SqlQuery whose text is built from the parameter lists in the system
 * tables. The first call that needs those lists runs describe(), which fills them and creates
 * query_; later calls reuse both. Setting inputs, executing and reading outputs are then passed on
 * to query_.
 */
#include "platform/db/stored_proc.h"

#include "platform/db/error.h"
#include "platform/db/sql_query.h"
#include "platform/db/sql_query_params.h"

namespace db {

StoredProc::StoredProc(Connection& connection, const QString& name)
    : connection_(connection), name_(name.trimmed().toUpper())
{
    // The name is joined into the SQL text in describe(), where no parameter marker can stand for
    // it, so it must be a plain identifier.
    if (!detail::isIdentifier(name_))
        throw Error(QStringLiteral("Invalid procedure name: %1").arg(name));
}

StoredProc::~StoredProc() = default;

void StoredProc::describe()
{
    if (described_)
        return;
    SqlQuery q(connection_,
               QStringLiteral("SELECT TRIM(RDB$PARAMETER_NAME) AS NAME, RDB$PARAMETER_TYPE AS KIND "
                              "FROM RDB$PROCEDURE_PARAMETERS "
                              "WHERE RDB$PROCEDURE_NAME = :NAME AND RDB$PACKAGE_NAME IS NULL "
                              "ORDER BY RDB$PARAMETER_TYPE, RDB$PARAMETER_NUMBER"));
    q.setString(QStringLiteral("NAME"), name_);
    // described_ is set only at the very end, so a call that threw halfway is repeated in full and
    // must not append to lists already filled.
    inputs_.clear();
    outputs_.clear();
    // Type 0 is an input, and rows come by parameter number, so a position in inputs_ is also the
    // position of its marker in query_.
    for (q.open(); !q.eof(); q.next())
        (q.field(1).asInt() == 0 ? inputs_ : outputs_) << q.field(0).asString();
    // No rows can mean a procedure without parameters or no procedure at all; a second query tells
    // them apart.
    if (inputs_.isEmpty() && outputs_.isEmpty()) {
        SqlQuery exists(connection_,
                        QStringLiteral("SELECT 1 FROM RDB$PROCEDURES "
                                       "WHERE RDB$PROCEDURE_NAME = :NAME AND RDB$PACKAGE_NAME IS NULL"));
        exists.setString(QStringLiteral("NAME"), name_);
        exists.open();
        if (exists.eof())
            throw Error(QStringLiteral("Procedure %1 not found").arg(name_));
    }
    // Two inputs give "(?, ?)" after the name; with none the parentheses are left out.
    QStringList markers;
    for (int i = 0; i < inputs_.size(); ++i)
        markers << QStringLiteral("?");
    QString sql = QStringLiteral("EXECUTE PROCEDURE ") + name_;
    if (!markers.isEmpty())
        sql += QLatin1Char('(') + markers.join(QStringLiteral(", ")) + QLatin1Char(')');
    query_ = std::make_unique<SqlQuery>(connection_, sql);
    described_ = true;
}

QStringList StoredProc::inputNames()
{
    describe();
    return inputs_;
}

QStringList StoredProc::outputNames()
{
    describe();
    return outputs_;
}

void StoredProc::setParam(const QString& name, const QVariant& value)
{
    setParam(name, Value::fromVariant(value));
}

void StoredProc::setParam(const QString& name, const Value& value)
{
    describe();
    const int index = int(inputs_.indexOf(name.trimmed().toUpper()));
    if (index < 0)
        throw Error(QStringLiteral("Procedure %1 has no input parameter %2").arg(name_, name));
    query_->setParam(index, value);
}

void StoredProc::setParam(int index, const QVariant& value)
{
    setParam(index, Value::fromVariant(value));
}

void StoredProc::setParam(int index, const Value& value)
{
    describe();
    if (index < 0 || index >= inputs_.size())
        throw Error(QStringLiteral("Procedure %1 has no input parameter number %2").arg(name_).arg(index));
    query_->setParam(index, value);
}

void StoredProc::clearParams()
{
    // Before describe() no input can have been set, so there is nothing to clear and no need to
    // read the database.
    if (query_)
        query_->clearParams();
}

void StoredProc::execute()
{
    describe();
    query_->execute();
}

const Value& StoredProc::output(const QString& name) const
{
    // A const method cannot call describe(), so a missing query_ is reported instead.
    if (!query_)
        throw Error(QStringLiteral("Procedure %1 has not run").arg(name_));
    return query_->field(name);
}

const Value& StoredProc::output(int index) const
{
    if (!query_)
        throw Error(QStringLiteral("Procedure %1 has not run").arg(name_));
    return query_->field(index);
}

} // namespace db
