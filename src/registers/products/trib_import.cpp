/*
 * Turns spreadsheet rows into TAB_TRIB inserts. importCodes() reads each row's first cell through
 * codeText(), binds the values to one statement object reused for the whole sheet and reports
 * progress after each insert. A bad code or a failed insert ends the run with an ImportError that
 * carries the row number.
 */
#include "registers/products/trib_import.h"

#include "platform/base/format.h"
#include "platform/db/sql_query.h"
#include "platform/sheet/workbook.h"

#include <QVariant>

#include <cmath>

namespace trib {

QString codeText(const QVariant& cell)
{
    bool ok = false;
    double value = 0;
    if (cell.typeId() == QMetaType::Double || cell.typeId() == QMetaType::Int || cell.typeId() == QMetaType::LongLong) {
        value = cell.toDouble(&ok);
    } else if (cell.typeId() == QMetaType::QString) {
        QString text = cell.toString().trimmed();
        // A decimal comma is accepted: "5102,0" reads as 5102. Text with both separators, such as
        // "5.102,0", becomes "5.102.0", fails to parse and yields no code.
        text.replace(QLatin1Char(','), QLatin1Char('.'));
        value = text.toDouble(&ok);
    }
    if (!ok || !std::isfinite(value) || std::fabs(value) >= 1e12)
        return {};
    return base::formatFloat(QStringLiteral("#00"), value);
}

int importCodes(db::Connection& connection, const sheet::Workbook& book, const QString& kind,
                const std::function<void(int, int)>& progress)
{
    db::SqlQuery insert(connection,
                        QStringLiteral("insert into TAB_TRIB (codigo, imp_den_uf, imp_for_uf, descricao, nome_imp)"
                                       " values (:codigo, 0, 0, :descricao, :nome_imp)"));
    const int lastRow = book.lastRow();
    int done = 0;
    for (int row = 2; row <= lastRow; ++row) {
        const QString code = codeText(book.cell(row, 1));
        // A blank row inside the used range stops the import too, as its code is empty.
        if (code.isEmpty() || code.size() > 12)
            throw ImportError(row, "column 1 is not a code");
        try {
            insert.setString(QStringLiteral("codigo"), code);
            insert.setString(QStringLiteral("descricao"), book.text(row, 2).left(250));
            insert.setString(QStringLiteral("nome_imp"), kind);
            insert.execute();
        } catch (const std::exception& e) {
            throw ImportError(row, e.what());
        }
        ++done;
        if (progress)
            progress(done, lastRow);
    }
    return done;
}

} // namespace trib
