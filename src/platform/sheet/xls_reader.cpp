// .xls (BIFF) through libfreexl, first worksheet only.

#include "platform/sheet/workbook.h"

#include <freexl.h>

namespace sheet::detail {

void readXls(const QString& path, Workbook& into)
{
    const void* handle = nullptr;
    if (freexl_open(path.toLocal8Bit().constData(), &handle) != FREEXL_OK)
        throw OpenError("cannot open workbook " + path.toStdString());
    struct Closer {
        const void* handle;
        ~Closer() { freexl_close(handle); }
    } closer{handle};

    if (freexl_select_active_worksheet(handle, 0) != FREEXL_OK)
        throw OpenError("workbook without sheets");
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_worksheet_dimensions(handle, &rows, &columns) != FREEXL_OK)
        throw OpenError("damaged workbook");

    for (unsigned int r = 0; r < rows; ++r) {
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue cell;
            if (freexl_get_cell_value(handle, r, c, &cell) != FREEXL_OK)
                continue;
            QVariant value;
            switch (cell.type) {
            case FREEXL_CELL_INT:
                value = double(cell.value.int_value);
                break;
            case FREEXL_CELL_DOUBLE:
                value = cell.value.double_value;
                break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
                value = QString::fromUtf8(cell.value.text_value);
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
            into.setCell(int(r) + 1, int(c) + 1, value);
        }
    }
}

} // namespace sheet::detail
