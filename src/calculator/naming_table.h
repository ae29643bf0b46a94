#pragma once
// The value-naming table beside the keypad: three columns (name typed by the
// user, value, operator) under a fixed header. nextRow() is the grid index of
// the next row to fill, 1 for an empty table; the model always shows the
// filled rows and one empty row after them.

#include <vector>

#include <QAbstractTableModel>
#include <QString>

namespace calc {

class NamingTable : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Row {
        QString name;
        QString value;
        QString op;
    };

    static const QString kTotalName; // "Total...........:"
    static const QString kSumName; // "Soma..........:"
    static const QString kItemsName; // "Itens.........:"
    static const QString kAverageName; // "Média.........:"
    static const QString kRule; // "---------"

    explicit NamingTable(QObject* parent = nullptr);

    // A formatted number padded with blanks on the left to 9 characters.
    static QString padValue(const QString& formatted);

    int nextRow() const { return nextRow_; }
    void setNextRow(int gridRow);

    // Writes the cells of the next row and moves on (no padding here).
    void append(const QString& name, const QString& value, const QString& op);
    // Same, with the value padded (a number).
    void appendNumber(const QString& name, const QString& formatted, const QString& op);
    // Leaves the next row empty.
    void skipRow();
    // Empties every data row; the header and one empty row remain.
    void clearAll();
    // Moves a data row (model rows, 0-based) to another place, as a drag of
    // its row handle does; the next row to fill stays where it was.
    bool moveRow(int from, int to);

    // Data rows in grid order (grid row 1 first), the empty last one included.
    const std::vector<Row>& rows() const { return rows_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool moveRows(const QModelIndex& sourceParent, int sourceRow, int count, const QModelIndex& destinationParent,
                  int destinationChild) override;

signals:
    // After each append: the model row the view should scroll to.
    void appended(int modelRow);

private:
    void ensureRows(int count);

    std::vector<Row> rows_;
    int nextRow_ = 1;
};

} // namespace calc
