#pragma once

#include "platform/db/value.h"

#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

namespace db {

class Connection;
namespace detail {
class Statement;
}

// A statement with named :PARAM parameters (the same name may appear more than
// once; plain ? markers are positional). Prepared once and reused: new
// parameter values do not prepare again, new SQL text does.
//
// Reading follows the dataset habit: open() stands on the first row,
//   q.open(); while (!q.eof()) { ...q.field("X")...; q.next(); }
// Parameters keep their values between runs; an unset parameter is NULL.
class SqlQuery {
public:
    explicit SqlQuery(Connection& connection, const QString& sql = {});
    ~SqlQuery();
    SqlQuery(const SqlQuery&) = delete;
    SqlQuery& operator=(const SqlQuery&) = delete;

    void setSql(const QString& sql); // closes; a new text clears the parameters
    QString sql() const;

    // Parameters by name (case-insensitive, without the colon) or position
    // (0-based, in order of appearance; a repeated name counts once).
    void setParam(const QString& name, const Value& value);
    void setParam(const QString& name, const QVariant& value);
    void setParam(int index, const Value& value);
    void setParam(int index, const QVariant& value);
    void setNull(const QString& name);
    void setInt(const QString& name, qint64 v);
    void setDouble(const QString& name, double v);
    void setString(const QString& name, const QString& v);
    void setDate(const QString& name, const QDate& v);
    void setTime(const QString& name, const QTime& v);
    void setDateTime(const QString& name, const QDateTime& v);
    void setBool(const QString& name, bool v);
    void setBytes(const QString& name, const QByteArray& v); // binary blob / octets
    void setNumeric(const QString& name, qint64 raw, int scale); // raw / 10^scale
    void setCurrency(const QString& name, qint64 tenThousandths);
    void clearParams();
    int paramCount() const; // distinct parameters
    QString paramName(int index) const; // empty for a plain ?

    void prepare(); // optional: open()/execute() prepare when needed

    // What the database prepared the text as (prepares when needed): the
    // statement's own type, not a guess from its words.
    enum class Kind { Select, SelectForUpdate, Insert, Update, Delete, Ddl, Procedure, Other };
    Kind kind();
    // On: a select never falls back to a write transaction (a procedure that
    // writes fails instead) and a select for update runs read-only too; outside
    // a transaction guard an executed procedure runs read-only as well.
    void setReadOnly(bool on);

    // Selects (also from selectable procedures). throws db::Error.
    void open();
    bool next(); // moves on; false when past the last row
    bool eof() const;
    bool isOpen() const;
    void close();

    // Statements without a cursor. Returns rows affected (inserted, updated or
    // deleted). Values of RETURNING / EXECUTE PROCEDURE outputs are then read
    // with field().
    int execute();
    int rowsAffected() const;

    int fieldCount() const;
    FieldInfo fieldInfo(int index) const;
    int fieldIndex(const QString& name) const; // case-insensitive; -1 if missing
    // Current row (or RETURNING values). Unknown name throws db::Error.
    const Value& field(const QString& name) const;
    const Value& field(int index) const;
    const std::vector<Value>& values() const;

    // For a row read once, often (a lookup): with decoding off a fetched row
    // makes no Values (field() and values() read null), and these read the
    // current row in place, by position, as field(index).asString() and
    // asDouble() would; with no row they read "" and 0.
    void setDecodeRows(bool on);
    QString text(int index) const;
    double number(int index) const;

    detail::Statement& statement() const { return *statement_; } // for this layer's own classes

private:
    std::unique_ptr<detail::Statement> statement_;
};

} // namespace db
