/*
 * Holds the named values as a Qt table model that is filled from the top and edited in place. Two
 * countings meet here: nextRow_ counts grid rows with the header as row 0, while rows_ starts at 0
 * without it, so grid row n is rows_[n - 1]. ensureRows() adds rows and moveRows() rearranges
 * them, each between the begin and end calls that keep attached views in step.
 */
#include "calculator/naming_table.h"

namespace calc {

const QString NamingTable::kTotalName = QStringLiteral("Total...........:");
const QString NamingTable::kSumName = QStringLiteral("Soma..........:");
const QString NamingTable::kItemsName = QStringLiteral("Itens.........:");
const QString NamingTable::kAverageName = QStringLiteral("Média.........:");
const QString NamingTable::kRule = QStringLiteral("---------");

namespace {
const char* const kHeads[] = {"DÊ NOME AO VALOR", "VALOR", "OP"};
}

NamingTable::NamingTable(QObject* parent) : QAbstractTableModel(parent)
{
    rows_.resize(1);
}

QString NamingTable::padValue(const QString& formatted)
{
    // Text longer than 9 characters is returned unchanged; "12,50" gets 4 blanks.
    return formatted.rightJustified(9, QLatin1Char(' '));
}

void NamingTable::ensureRows(int count)
{
    if (count <= static_cast<int>(rows_.size()))
        return;
    // The last argument is the index of the last new row, not a count: growing from 2 rows to 3
    // announces 2 to 2.
    beginInsertRows(QModelIndex(), static_cast<int>(rows_.size()), count - 1);
    rows_.resize(count);
    endInsertRows();
}

void NamingTable::setNextRow(int gridRow)
{
    nextRow_ = gridRow;
    ensureRows(std::max(gridRow, 1));
}

void NamingTable::append(const QString& name, const QString& value, const QString& op)
{
    ensureRows(nextRow_ + 1); // the filled row and the empty one after it
    // Needs nextRow_ of 1 or more. In an empty table it is 1: ensureRows() makes 2 rows, rows_[0]
    // is filled, nextRow_ becomes 2 and appended(0) names the row just written.
    const int r = nextRow_ - 1;
    rows_[r] = Row{name, value, op};
    emit dataChanged(index(r, 0), index(r, 2));
    ++nextRow_;
    emit appended(std::max(nextRow_ - 2, 0));
}

void NamingTable::appendNumber(const QString& name, const QString& formatted, const QString& op)
{
    // An empty value stays empty instead of becoming 9 blanks.
    append(name, formatted.isEmpty() ? formatted : padValue(formatted), op);
}

void NamingTable::skipRow()
{
    ++nextRow_;
    ensureRows(nextRow_);
}

void NamingTable::clearAll()
{
    beginResetModel();
    rows_.assign(1, Row{});
    nextRow_ = 1;
    endResetModel();
}

int NamingTable::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int NamingTable::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 3;
}

QVariant NamingTable::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const Row& row = rows_[index.row()];
    switch (index.column()) {
    case 0:
        return row.name;
    case 1:
        return row.value;
    default:
        return row.op;
    }
}

bool NamingTable::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    Row& row = rows_[index.row()];
    QString& cell = index.column() == 0 ? row.name : index.column() == 1 ? row.value : row.op;
    cell = value.toString();
    emit dataChanged(index, index);
    return true;
}

QVariant NamingTable::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return section >= 0 && section < 3 ? QString::fromUtf8(kHeads[section]) : QVariant();
    return {}; // the row handle is a plain grip
}

bool NamingTable::moveRow(int from, int to)
{
    // Qt counts the destination before the move: below the source it is one further.
    return moveRows({}, from, 1, {}, to > from ? to + 1 : to);
}

bool NamingTable::moveRows(const QModelIndex& sourceParent, int sourceRow, int count,
                           const QModelIndex& destinationParent, int destinationChild)
{
    const int rows = int(rows_.size());
    // The last two tests refuse a move to where the row already is: before itself or before its
    // successor. beginMoveRows() rejects those too, and endMoveRows() must not follow a rejected
    // begin.
    if (sourceParent.isValid() || destinationParent.isValid() || count != 1 || sourceRow < 0 || sourceRow >= rows
        || destinationChild < 0 || destinationChild > rows || destinationChild == sourceRow
        || destinationChild == sourceRow + 1)
        return false;
    beginMoveRows({}, sourceRow, sourceRow, {}, destinationChild);
    const Row moved = rows_[size_t(sourceRow)];
    rows_.erase(rows_.begin() + sourceRow);
    // Erasing shifts the rows below up by one. Moving row 1 to 3 arrives as destinationChild 4 and
    // inserts at 3; moving row 3 to 1 arrives as 1 and stays 1.
    const int at = destinationChild > sourceRow ? destinationChild - 1 : destinationChild;
    rows_.insert(rows_.begin() + at, moved);
    endMoveRows();
    return true;
}

Qt::ItemFlags NamingTable::flags(const QModelIndex& index) const
{
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

} // namespace calc
