/*
 * The public face of a prepared statement: nearly everything is passed on to detail::Statement,
 * which holds the SQL, the parameters and the current row. What is added here is the wrapping of
 * plain C++ values into typed Values, the change of unknown names and bad positions into errors,
 * and two ways of reading a row. field() reads decoded Values, while text() and number() read the
 * fetched message directly and decode a Value only when the column's type calls for it.
 */
#include "platform/db/sql_query.h"

#include "platform/db/error.h"
#include "platform/db/sql_query_statement.h"

#include <ibase.h>

namespace db {

// With an empty text the statement is created without SQL, and setSql() must supply it before a
// run.
SqlQuery::SqlQuery(Connection& connection, const QString& sql)
    : statement_(std::make_unique<detail::Statement>(connection))
{
    if (!sql.isEmpty())
        statement_->setSql(sql);
}

// Defined here because the header only declares detail::Statement, and unique_ptr needs the
// complete type to delete it.
SqlQuery::~SqlQuery() = default;

void SqlQuery::setSql(const QString& sql)
{
    statement_->setSql(sql);
}

QString SqlQuery::sql() const
{
    return statement_->sql();
}

namespace {

// A misspelled name throws with the SQL in the message; otherwise the parameter would silently
// stay NULL.
int requireParam(const detail::Statement& s, const QString& name)
{
    const int index = s.paramIndex(name);
    if (index < 0)
        throw Error(QStringLiteral("Parameter %1 not found in: %2").arg(name, s.sql()));
    return index;
}

} // namespace

void SqlQuery::setParam(const QString& name, const Value& value)
{
    statement_->setParam(requireParam(*statement_, name), value);
}

void SqlQuery::setParam(const QString& name, const QVariant& value)
{
    setParam(name, Value::fromVariant(value));
}

void SqlQuery::setParam(int index, const Value& value)
{
    statement_->setParam(index, value);
}

void SqlQuery::setParam(int index, const QVariant& value)
{
    statement_->setParam(index, Value::fromVariant(value));
}

void SqlQuery::setNull(const QString& name)
{
    // A default Value is a null without a type; inputSlotFor then keeps the type the statement
    // expects.
    setParam(name, Value());
}

void SqlQuery::setInt(const QString& name, qint64 v)
{
    setParam(name, Value(FieldType::BigInt, QVariant::fromValue(v)));
}

void SqlQuery::setDouble(const QString& name, double v)
{
    setParam(name, Value(FieldType::Double, v));
}

void SqlQuery::setString(const QString& name, const QString& v)
{
    setParam(name, Value(FieldType::VarChar, v));
}

void SqlQuery::setDate(const QString& name, const QDate& v)
{
    // An invalid date is the caller's way of saying "no date" and is sent as NULL.
    setParam(name, v.isValid() ? Value(FieldType::Date, v) : Value());
}

void SqlQuery::setTime(const QString& name, const QTime& v)
{
    // encodeValue turns invalid dates and timestamps into NULL but has no such test for times, so
    // an invalid time is caught here.
    setParam(name, v.isValid() ? Value(FieldType::Time, v) : Value());
}

void SqlQuery::setDateTime(const QString& name, const QDateTime& v)
{
    setParam(name, v.isValid() ? Value(FieldType::Timestamp, v) : Value());
}

void SqlQuery::setBool(const QString& name, bool v)
{
    setParam(name, Value(FieldType::Boolean, v));
}

void SqlQuery::setBytes(const QString& name, const QByteArray& v)
{
    setParam(name, Value(FieldType::Blob, v));
}

void SqlQuery::setNumeric(const QString& name, qint64 raw, int scale)
{
    // raw 12345 with scale 2 stands for 123.45; no floating point is involved.
    setParam(name, Value::scaled(raw, scale));
}

void SqlQuery::setCurrency(const QString& name, qint64 tenThousandths)
{
    // The scale is fixed at 4, so 12.50 is passed as 125000.
    setParam(name, Value::scaled(tenThousandths, 4));
}

void SqlQuery::clearParams()
{
    statement_->clearParams();
}

int SqlQuery::paramCount() const
{
    return statement_->paramCount();
}

QString SqlQuery::paramName(int index) const
{
    return statement_->paramName(index);
}

void SqlQuery::prepare()
{
    statement_->prepare();
}

SqlQuery::Kind SqlQuery::kind()
{
    switch (statement_->type()) {
    case isc_info_sql_stmt_select:
        return Kind::Select;
    case isc_info_sql_stmt_select_for_upd:
        return Kind::SelectForUpdate;
    case isc_info_sql_stmt_insert:
        return Kind::Insert;
    case isc_info_sql_stmt_update:
        return Kind::Update;
    case isc_info_sql_stmt_delete:
        return Kind::Delete;
    case isc_info_sql_stmt_ddl:
        return Kind::Ddl;
    case isc_info_sql_stmt_exec_procedure:
        return Kind::Procedure;
    // Statements without a Kind of their own, such as SET GENERATOR or a savepoint, end up here.
    default:
        return Kind::Other;
    }
}

void SqlQuery::setReadOnly(bool on)
{
    statement_->setReadOnly(on);
}

void SqlQuery::open()
{
    statement_->open();
}

bool SqlQuery::next()
{
    return statement_->next();
}

bool SqlQuery::eof() const
{
    return statement_->eof();
}

bool SqlQuery::isOpen() const
{
    return statement_->isOpen();
}

void SqlQuery::close()
{
    statement_->close();
}

int SqlQuery::execute()
{
    return statement_->execute();
}

int SqlQuery::rowsAffected() const
{
    return statement_->rowsAffected();
}

int SqlQuery::fieldCount() const
{
    // Preparing first makes the columns known before the first run.
    statement_->prepare();
    return int(statement_->fields().size());
}

FieldInfo SqlQuery::fieldInfo(int index) const
{
    statement_->prepare();
    const auto& fields = statement_->fields();
    if (index < 0 || index >= int(fields.size()))
        throw Error(QStringLiteral("Field index %1 out of range").arg(index));
    return fields[static_cast<size_t>(index)];
}

int SqlQuery::fieldIndex(const QString& name) const
{
    statement_->prepare();
    return statement_->fieldIndex(name);
}

const Value& SqlQuery::field(const QString& name) const
{
    const int index = statement_->fieldIndex(name);
    // Throws for a missing name, where fieldIndex() answers -1; a column that may be absent is
    // tested with that first.
    if (index < 0)
        throw Error(QStringLiteral("Field %1 not found").arg(name));
    return field(index);
}

// The result refers to the statement's own row, so a value needed after next() must be copied.
const Value& SqlQuery::field(int index) const
{
    const auto& row = statement_->row();
    if (index >= 0 && index < int(row.size()))
        return row[static_cast<size_t>(index)];
    // The row is empty here or too short, so the column list decides. With three columns and no
    // row, field(2) reads as null and field(3) throws.
    const auto& fields = statement_->fields();
    if (index < 0 || index >= int(fields.size()))
        throw Error(QStringLiteral("Field index %1 out of range").arg(index));
    // No row (empty result, or before the first run): fields read as null.
    static const Value none;
    return none;
}

const std::vector<Value>& SqlQuery::values() const
{
    return statement_->row();
}

void SqlQuery::setDecodeRows(bool on)
{
    statement_->setDecodeRows(on);
}

QString SqlQuery::text(int index) const
{
    // The slot is looked up before the end-of-rows test, so the position is resolved even when
    // there is no row to read.
    const detail::Slot& slot = statement_->outputSlot(index);
    if (statement_->eof())
        return {};
    // Character columns are read straight from the message. Others, such as a date or a blob, give
    // no value here and take the slower way through a Value.
    if (auto text = detail::decodeText(statement_->message(), slot))
        return *std::move(text);
    return statement_->decodeCurrent(index).asString();
}

double SqlQuery::number(int index) const
{
    const detail::Slot& slot = statement_->outputSlot(index);
    if (statement_->eof())
        return 0;
    // A null column arrives here as 0, not as a missing result; the fallback below is for types
    // decodeNumber does not handle, such as text.
    if (const auto number = detail::decodeNumber(statement_->message(), slot))
        return *number;
    return statement_->decodeCurrent(index).asDouble();
}

} // namespace db
