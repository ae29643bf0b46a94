/*
 * Gives the selling screens a two-position spin box that shows column names instead of numbers,
 * and a function that rebinds the items grid's first column, stores the choice in the session and
 * restyles title and cells.
 */
#include "sales/code_column_switch.h"

#include "platform/ui/db_grid.h"
#include "shell/session.h"

#include <QHeaderView>
#include <QLineEdit>

namespace sales {

CodeColumnSwitch::CodeColumnSwitch(QWidget* parent) : QSpinBox(parent)
{
    // The text is a label, so typing is blocked and the position changes by stepping between 1 and
    // 2.
    lineEdit()->setReadOnly(true);
    setRange(1, 2);
    setValue(2);
}

QString CodeColumnSwitch::textFromValue(int value) const
{
    return value == 1 ? QStringLiteral("CÓD.BARRA") : QStringLiteral("CÓDIGO");
}

int CodeColumnSwitch::valueFromText(const QString& text) const
{
    return text.startsWith(QStringLiteral("CÓD.B")) ? 1 : 2;
}

void showCodeColumn(ui::DBGrid& grid, bool barcode, const CodeColumnLook& look)
{
    grid.setColumnField(0, barcode ? QStringLiteral("CODBARRA_VD") : QStringLiteral("CODPROD_VD"),
                        barcode ? QStringLiteral("CÓD.BARRA") : QStringLiteral("CÓDIGO"));
    shell::session().modo_codigo = barcode ? 1 : 2;
    QFont coluna = grid.font();
    coluna.setPointSize(look.cellSize);
    coluna.setBold(!barcode);
    QFont titulo = grid.horizontalHeader()->font();
    titulo.setPointSize(look.titleSize);
    titulo.setBold(!barcode);
    grid.dataModel()->column(0).titleFont = titulo;
    grid.dataModel()->column(0).width = look.width;
    grid.dataModel()->columnsChanged();
    // The styler holds its own copy of the font because it can run after this function has
    // returned.
    grid.setCellStyler([coluna](const ui::CellContext& cell, ui::CellStyle& style) {
        if (cell.column() == 0)
            style.font = coluna;
    });
}

} // namespace sales
