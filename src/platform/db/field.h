#pragma once

#include "platform/base/money.h"
#include "platform/db/value.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <vector>

namespace db {

class ClientDataSet;

enum class FieldKind {
    Data, // a column of the query (or of an in-memory dataset's definition)
    Calculated, // filled by the onCalcFields callbacks, never stored
    Internal, // in-memory, editable like a column, never applied
};

struct FieldDef {
    QString name;
    FieldType type = FieldType::VarChar;
    int size = 0; // characters for texts
    int scale = 0; // decimals for Numeric
    bool required = false;
    FieldKind kind = FieldKind::Data;
};

// The field definitions of an in-memory dataset (createDataSet).
class FieldDefs {
public:
    void add(const FieldDef& def) { defs_.push_back(def); }
    void add(const QString& name, FieldType type, int size = 0, int scale = 0, bool required = false)
    {
        defs_.push_back(FieldDef{name, type, size, scale, required, FieldKind::Data});
    }
    void clear() { defs_.clear(); }
    int count() const { return int(defs_.size()); }
    const FieldDef& at(int i) const { return defs_[size_t(i)]; }

private:
    std::vector<FieldDef> defs_;
};

// A column of the current record of its dataset. Field objects live as long as
// their dataset; a pointer obtained once stays valid across close and open.
//
// Reading a null value gives 0, "", an invalid date. Writing needs the dataset
// in edit or insert state (or the field being calculated inside onCalcFields).
// Text conversions follow pt-BR: "1234,5", "dd/mm/yyyy".
class Field {
public:
    QString name() const { return def_.name; }
    FieldType type() const { return def_.type; }
    FieldKind kind() const { return def_.kind; }
    int size() const { return def_.size; }
    int scale() const { return def_.scale; }
    int index() const { return index_; } // position in the dataset's field list
    ClientDataSet& dataSet() const { return *dataSet_; }

    // Plain value: integers qlonglong, numerics and floats double, texts QString,
    // QDate, QTime, QDateTime, bool, QByteArray; invalid QVariant for null.
    QVariant value() const;
    Value asValue() const;
    bool isNull() const;
    QString asString() const;
    int asInteger() const;
    qint64 asInt64() const;
    double asFloat() const;
    base::Currency asCurrency() const;
    QDateTime asDateTime() const;
    QDate asDate() const;
    QTime asTime() const;
    bool asBoolean() const;
    QByteArray asBytes() const;
    // asString through the display format (FormatFloat masks for numbers,
    // FormatDateTime masks for dates); empty for null.
    QString displayText() const;
    // The value as it was read from the database (or last applied); null for a
    // new row.
    QVariant oldValue() const;

    void setValue(const QVariant& value); // converted to the field's type; throws DataSetError
    void setAsString(const QString& text); // "" clears
    void setAsInteger(qint64 value);
    void setAsFloat(double value);
    void setAsCurrency(const base::Currency& value);
    void setAsDateTime(const QDateTime& value) { setValue(value); }
    void setAsDate(const QDate& value) { setValue(value); }
    void setAsBoolean(bool value) { setValue(value); }
    void clear() { setValue(QVariant()); }

    // Metadata for the widgets.
    QString displayFormat() const { return displayFormat_; }
    void setDisplayFormat(const QString& mask) { displayFormat_ = mask; }
    QString editMask() const { return editMask_; }
    void setEditMask(const QString& mask) { editMask_ = mask; }
    QString displayLabel() const { return displayLabel_.isEmpty() ? def_.name : displayLabel_; }
    void setDisplayLabel(const QString& label) { displayLabel_ = label; }
    bool isRequired() const { return def_.required; }
    void setRequired(bool on) { def_.required = on; }
    bool isReadOnly() const { return readOnly_; }
    void setReadOnly(bool on) { readOnly_ = on; }
    bool isVisible() const { return visible_; }
    void setVisible(bool on) { visible_ = on; }
    bool isBlob() const { return def_.type == FieldType::Blob || def_.type == FieldType::TextBlob; }

    // Converts a plain value to this field's storage form; throws DataSetError
    // when it does not fit (a text that is no number, a bad date).
    QVariant toStorage(const QVariant& value) const;
    QVariant integerToStorage(qint64 value) const; // toStorage without the general conversion for integer columns
    // Storage form to the plain value of value().
    QVariant fromStorage(const QVariant& stored) const;
    // Stored value as a database value (for binding).
    Value toDbValue(const QVariant& stored) const;
    // Text of a stored value as displayText() shows it.
    QString displayTextOf(const QVariant& stored) const;

private:
    friend class ClientDataSet;
    Field(ClientDataSet* dataSet, const FieldDef& def) : dataSet_(dataSet), def_(def) {}

    ClientDataSet* dataSet_;
    FieldDef def_;
    int index_ = -1; // -1 while the field is not part of the open dataset
    QString displayFormat_;
    QString editMask_;
    QString displayLabel_;
    bool readOnly_ = false;
    bool visible_ = true;
    // Where the field comes from in the database (for applying changes).
    QString originTable_;
    QString originColumn_;
};

} // namespace db
