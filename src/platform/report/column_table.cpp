/*
 * Places a heading and a data text for each Column, taking left and width from the same entry, so
 * titles and values line up when both functions get the same list.
 */
#include "platform/report/column_table.h"

#include "platform/report/band.h"
#include "platform/report/elements.h"

namespace report {

void addColumnHeadings(Band& band, std::span<const Column> columns, qreal top, qreal height)
{
    for (const Column& column : columns) {
        // The title is decoded as UTF-8 but the field name as Latin-1, so only the title can carry
        // accents typed in a UTF-8 source.
        auto& heading = band.addLabel(QStringLiteral("QRL_H_") + QString::fromLatin1(column.field),
                                      QString::fromUtf8(column.title), {column.left, top, column.width, height});
        heading.setBold(true);
        if (column.right)
            heading.setAlignment(Qt::AlignRight | Qt::AlignTop);
    }
}

void addColumnData(Band& band, std::span<const Column> columns, qreal top, qreal height)
{
    for (const Column& column : columns) {
        auto& text = band.addDataText(QStringLiteral("QRD_") + QString::fromLatin1(column.field),
                                      QString::fromLatin1(column.field), {column.left, top, column.width, height});
        text.setMask(QString::fromUtf8(column.mask));
        if (column.right)
            text.setAlignment(Qt::AlignRight | Qt::AlignTop);
    }
}

} // namespace report
