#include "purchasing/table_export.h"

#include "platform/base/paths.h"
#include "platform/sheet/xlsx_writer.h"
#include "platform/ui/wait_cursor.h"
#include "purchasing/entry_text.h"
#include "shell/unt_form1.h"  // TForm1::desktopOpener(), how files are opened

#include <QDateTime>
#include <QRegularExpression>
#include <QTableWidget>

namespace purchasing {

QString exportTable(const QTableWidget& table, const QString& title)
{
    // codes shown with leading zeros stay text, as the grid shows them
    QString name = base::plainFileName(title);
    if (name.isEmpty()) name = QStringLiteral("Planilha");
    const QString path = base::ensureFolder(QStringLiteral("exportados")) + u'/' + name
                         + QDateTime::currentDateTime().toString(QStringLiteral("_yyyyMMdd_hhmmss")) + QStringLiteral(".xlsx");
    {
        ui::WaitCursor wait;
        sheet::XlsxWriter out(path);
        out.setTitle(title);
        static const QRegularExpression number(QStringLiteral("^-?[0-9.]*[0-9](,[0-9]+)?$"));
        int column = 0;
        for (int c = 0; c < table.columnCount(); ++c) {
            if (table.isColumnHidden(c)) continue;
            ++column;
            const QTableWidgetItem* head = table.horizontalHeaderItem(c);
            out.setBold(1, column, head ? head->text() : QString());
            for (int r = 0; r < table.rowCount(); ++r) {
                const QTableWidgetItem* item = table.item(r, c);
                const QString text = item ? item->text().remove(QStringLiteral("R$ ")) : QString();
                const QDate date = readDate(text);
                if (date.isValid() && text.size() >= 8)
                    out.setDate(r + 2, column, date);
                else if (number.match(text).hasMatch() && !(text.size() > 1 && text.startsWith(u'0') && !text.startsWith(QStringLiteral("0,"))))
                    out.setNumber(r + 2, column, readNumber(text));
                else
                    out.setText(r + 2, column, text);
            }
        }
        out.close();
    }
    if (TForm1::desktopOpener()) TForm1::desktopOpener()(path);
    return path;
}

}  // namespace purchasing
