/*
 * Decides the colour of an instalment row, paints selected rows in light yellow and sums the
 * selected rows for a message. The colour is chosen in two steps: rowColour turns the dates into a
 * RowColour, and colourOf turns that into the colour drawn.
 */
#include "finance/list_look.h"

#include "platform/ui/db_grid.h"

#include <QStyle>
#include <QStyledItemDelegate>

namespace finance {

namespace {

// Selected rows keep their own text colour on the light-yellow background.
class SelectionDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (option->state & QStyle::State_Selected) {
            // Clearing the flag stops the style's own highlight; the yellow is then set as an
            // ordinary background, unless the model supplies one.
            option->state &= ~QStyle::State_Selected;
            if (!index.data(Qt::BackgroundRole).isValid())
                option->backgroundBrush = selectedRowBackground();
        }
    }
};

} // namespace

// Payment is tested first, so a paid row is blue even when it was due long ago. With hoje on 10
// May, an unpaid row due on the 9th is red, on the 10th green and on the 11th black. A row without
// a due date is black.
RowColour rowColour(const QDate& vencimento, const QDate& pagamento, const QDate& hoje)
{
    if (pagamento.isValid())
        return RowColour::Blue;
    if (vencimento.isValid() && vencimento < hoje)
        return RowColour::Red;
    if (vencimento.isValid() && vencimento == hoje)
        return RowColour::Green;
    return RowColour::Black;
}

QColor colourOf(RowColour colour)
{
    switch (colour) {
    case RowColour::Red:
        return Qt::red;
    case RowColour::Green:
        return Qt::darkGreen;
    case RowColour::Blue:
        return Qt::blue;
    case RowColour::Black:
        break;
    }
    return Qt::black;
}

QColor selectedRowBackground()
{
    return QColor(0xFF, 0xFF, 0x80);
}

void paintSelectionYellow(ui::DBGrid& grid)
{
    // The grid is the parent, because setItemDelegate does not take ownership.
    grid.setItemDelegate(new SelectionDelegate(&grid));
}

// Call once for each selected row. Each amount is converted before it is added, so ten rows of
// 0.10 make exactly 1.00.
void SelectedTotals::add(double vlr, double jur, double desc, double total)
{
    ++linhas;
    valor += base::Currency::fromDouble(vlr);
    juros += base::Currency::fromDouble(jur);
    desconto += base::Currency::fromDouble(desc);
    recebido += base::Currency::fromDouble(total);
}

QString selectedTotalsText(const SelectedTotals& t)
{
    // One mask for all four amounts, so they read alike.
    const QString mask = QStringLiteral("R$ ###,##0.00");
    return QStringLiteral("******* Total referente a ") + QString::number(t.linhas)
        + QStringLiteral(" duplicatas Selecionadas *******\n\n") + QStringLiteral("Campo VALOR =====>")
        + t.valor.format(mask) + QStringLiteral("\nCampo JUROS =====>") + t.juros.format(mask)
        + QStringLiteral("\nCampo DESCONTO ==>") + t.desconto.format(mask) + QStringLiteral("\nCampo RECEBIDO ==>")
        + t.recebido.format(mask);
}

} // namespace finance
