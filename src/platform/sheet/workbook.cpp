#include "platform/sheet/workbook.h"

#include "platform/sheet/row_reader.h"

#include <QFile>
#include <QRegularExpression>
#include <cmath>

namespace sheet {

namespace {
quint64 keyOf(int row, int column)
{
    return (quint64(quint32(row)) << 32) | quint32(column);
}
} // namespace

QDateTime fromSerial(double serial)
{
    // Beyond the year 9999 (or not a number) no date exists.
    constexpr double kLastSerial = 2958466.0;
    if (!std::isfinite(serial) || serial < -kLastSerial || serial >= kLastSerial)
        return {};
    const QDate epoch(1899, 12, 30);
    const double days = std::floor(serial);
    const qint64 msecs = qint64(std::llround((serial - days) * 86400000.0));
    return QDateTime(epoch.addDays(qint64(days)), QTime(0, 0)).addMSecs(msecs);
}

double toSerial(const QDate& date)
{
    return double(QDate(1899, 12, 30).daysTo(date));
}

namespace detail {
void damaged(const QString& why)
{
    throw OpenError(
        QStringLiteral("O arquivo não é uma planilha válida ou está danificado (%1).").arg(why).toStdString());
}
} // namespace detail

Workbook Workbook::open(const QString& path)
{
    const std::unique_ptr<RowReader> rows = RowReader::open(path);
    Workbook book;
    SheetRow row;
    while (rows->next(row))
        for (size_t c = 0; c < row.cells.size(); ++c)
            book.setCell(row.number, int(c) + 1, row.cells[c]);
    return book;
}

std::unique_ptr<RowReader> RowReader::open(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw OpenError("cannot open " + path.toStdString());
    const QByteArray magic = file.read(8);
    file.close();
    if (magic.startsWith("PK\x03\x04"))
        return detail::openXlsx(path);
    if (magic.startsWith("\xD0\xCF\x11\xE0"))
        return detail::openXls(path);
    throw OpenError("not a workbook: " + path.toStdString());
}

int SheetRow::lastColumn() const
{
    for (size_t c = cells.size(); c > 0; --c)
        if (cells[c - 1].isValid())
            return int(c);
    return 0;
}

void Workbook::setCell(int row, int column, const QVariant& value)
{
    if (!value.isValid() || row < 1 || column < 1)
        return;
    if (value.typeId() == QMetaType::QString && value.toString().isEmpty())
        return;
    cells_.insert(keyOf(row, column), value);
    lastRow_ = std::max(lastRow_, row);
    lastColumn_ = std::max(lastColumn_, column);
}

QVariant Workbook::cell(int row, int column) const
{
    return cells_.value(keyOf(row, column));
}

QString Workbook::text(int row, int column) const
{
    return cellText(cell(row, column));
}

double Workbook::number(int row, int column) const
{
    return cellNumber(cell(row, column));
}

QDate Workbook::date(int row, int column) const
{
    return cellDate(cell(row, column));
}

QString cellText(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Double: {
        const double n = value.toDouble();
        if (n == std::floor(n) && std::fabs(n) < 1e15)
            return QString::number(qint64(n));
        return QString::number(n, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
    }
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("VERDADEIRO") : QStringLiteral("FALSO");
    default:
        return value.toString();
    }
}

double cellNumber(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Double:
        return value.toDouble();
    case QMetaType::Bool:
        return value.toBool() ? 1 : 0;
    case QMetaType::QDate:
        return toSerial(value.toDate());
    case QMetaType::QDateTime: {
        const QDateTime when = value.toDateTime();
        return toSerial(when.date()) + when.time().msecsSinceStartOfDay() / 86400000.0;
    }
    case QMetaType::QString: {
        QString s = value.toString().trimmed();
        if (s.contains(QLatin1Char(',')))
            s = s.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
        bool ok = false;
        const double n = s.toDouble(&ok);
        return ok ? n : 0.0;
    }
    default:
        return 0.0;
    }
}

QDate cellDate(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate();
    case QMetaType::QDateTime:
        return value.toDateTime().date();
    case QMetaType::Double:
        return fromSerial(value.toDouble()).date();
    case QMetaType::QString: {
        const QString s = value.toString().trimmed();
        for (const char* format : {"dd/MM/yyyy", "d/M/yyyy", "dd/MM/yy", "yyyy-MM-dd"}) {
            QDate d = QDate::fromString(s, QLatin1String(format));
            if (d.isValid()) {
                if (d.year() < 1930 && QLatin1String(format) == QLatin1String("dd/MM/yy"))
                    d = d.addYears(100);
                return d;
            }
        }
        return {};
    }
    default:
        return {};
    }
}

} // namespace sheet
