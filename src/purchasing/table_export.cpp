/*
 * Copies a table widget to a sheet, column by column, inside the callback that receives the target
 * path from exportarPlanilha. Cell text is read back as a date, a number or plain text, in that
 * order.
 */
#include "purchasing/table_export.h"

#include "platform/base/format.h"
#include "platform/sheet/xlsx_writer.h"
#include "platform/ui/wait_cursor.h"
#include "purchasing/entry_text.h"
#include "shell/grid_export.h"

#include <QRegularExpression>
#include <QTableWidget>

namespace purchasing {

QString exportTable(const QTableWidget& table, const QString& title)
{
    return shell::exportarPlanilha(title, [&](const QString& path) {
        // codes shown with leading zeros stay text, as the grid shows them
        ui::WaitCursor wait;
        sheet::XlsxWriter out(path);
        out.setTitle(title);
        static const QRegularExpression number(QStringLiteral("^-?[0-9.]*[0-9](,[0-9]+)?$"));
        int column = 0;
        for (int c = 0; c < table.columnCount(); ++c) {
            if (table.isColumnHidden(c))
                continue;
            // Counted apart from c, so hidden columns leave no gap in the sheet.
            ++column;
            const QTableWidgetItem* head = table.horizontalHeaderItem(c);
            out.setBold(1, column, head ? head->text() : QString());
            for (int r = 0; r < table.rowCount(); ++r) {
                const QTableWidgetItem* item = table.item(r, c);
                const QString text = item ? item->text().remove(QStringLiteral("R$ ")) : QString();
                const QDate date = readDate(text);
                // The length test keeps short codes that readDate might accept from turning into
                // dates.
                if (date.isValid() && text.size() >= 8)
                    out.setDate(r + 2, column, date);
                else if (number.match(text).hasMatch()
                         && !(text.size() > 1 && text.startsWith(u'0') && !text.startsWith(QStringLiteral("0,"))))
                    out.setNumber(r + 2, column, base::parseAmount(text));
                else
                    out.setText(r + 2, column, text);
            }
        }
        out.close();
    });
}

} // namespace purchasing
