// qn-xls-reader FILE: reads the first sheet of an old-format .xls through
// libfreexl and writes its rows to standard output (sheet/xls_protocol.h).
// It runs apart from the program, with limits on memory and time, so that a
// damaged file that upsets the library harms nothing but this process.
// Exit 0: the whole sheet was written; 2: the file was refused.

#include "platform/sheet/xls_protocol.h"

#include <QFile>
#include <freexl.h>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    const void* handle = nullptr;
    if (freexl_open(argv[1], &handle) != FREEXL_OK) {
        std::fputs("cannot open workbook\n", stderr);
        return 2;
    }
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_select_active_worksheet(handle, 0) != FREEXL_OK
        || freexl_worksheet_dimensions(handle, &rows, &columns) != FREEXL_OK || rows > sheet::xls::kMaxRows
        || columns > sheet::xls::kMaxColumns) {
        std::fputs("damaged workbook\n", stderr);
        freexl_close(handle);
        return 2;
    }
    QFile output;
    output.open(stdout, QIODevice::WriteOnly);
    QDataStream out(&output);
    sheet::xls::writeHeader(out, int(rows));
    std::vector<QVariant> cells;
    for (unsigned int r = 0; r < rows; ++r) {
        cells.assign(columns, QVariant());
        bool any = false;
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue cell;
            if (freexl_get_cell_value(handle, r, c, &cell) != FREEXL_OK)
                continue;
            QVariant& value = cells[c];
            switch (cell.type) {
            case FREEXL_CELL_INT:
                value = double(cell.value.int_value);
                break;
            case FREEXL_CELL_DOUBLE:
                value = cell.value.double_value;
                break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
                value = sheet::utf8Text(cell.value.text_value);
                break;
            case FREEXL_CELL_DATE:
                value = QDate::fromString(QString::fromLatin1(cell.value.text_value), Qt::ISODate);
                break;
            case FREEXL_CELL_DATETIME:
                value = QDateTime::fromString(QString::fromLatin1(cell.value.text_value),
                                              QStringLiteral("yyyy-MM-dd hh:mm:ss"));
                break;
            case FREEXL_CELL_TIME:
                value = QString::fromLatin1(cell.value.text_value);
                break;
            default:
                break;
            }
            if (value.typeId() == QMetaType::QString && value.toString().isEmpty())
                value = QVariant();
            any = any || value.isValid();
        }
        if (any)
            sheet::xls::writeRow(out, int(r) + 1, cells);
    }
    sheet::xls::writeEnd(out);
    freexl_close(handle);
    output.close();
    return out.status() == QDataStream::Ok ? 0 : 2;
}
