/*
 * Builds the parts the finance windows have in common and wires their behaviour: keys, field
 * order, period rows, totals, status bars and list painting. The builders return plain pointers or
 * small structs of them, and Qt's parent and layout ownership deletes the widgets, so callers keep
 * the pointers but do not free them. Instalment lists get their look from a cell styler for text
 * colour and note picture, together with an item delegate for the background of selected rows.
 * Lists, sums and log lines go through the data module or its datasets.
 */
#include "finance/finance_window.h"

#include "data/unt_mod.h"
#include "platform/db/client_dataset.h"
#include "platform/ui/currency_edit.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/field_hooks.h"
#include "platform/ui/form.h"
#include "platform/ui/key_filters.h"
#include "registers/customers/customer_sql.h"
#include "shell/help_door.h"
#include "shell/main_menu.h"
#include "shell/main_window_door.h"
#include "shell/program_identity.h"
#include "shell/session.h"
#include "shell/system_settings.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QToolButton>

namespace finance {

namespace {

// Selected rows keep their own text colour on the light-yellow background.
class SelectionDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        // The base class fills in state, colours and text from the model, so it has to run before
        // any of them is adjusted.
        QStyledItemDelegate::initStyleOption(option, index);
        if (option->state & QStyle::State_Selected) {
            // With the selected state left on, the style would paint its own highlight and
            // highlighted text colour over the row's colours.
            option->state &= ~QStyle::State_Selected;
            // A row the list colours itself keeps its own background.
            if (!index.data(Qt::BackgroundRole).isValid())
                option->backgroundBrush = selectedRowBackground();
        }
    }
};

} // namespace

void mapWindowKeys(ui::Form& form)
{
    form.keys().map(Qt::Key_F1, [] { shell::openHelp(); });
    form.keys().map(Qt::Key_F2, [&form] { form.close(); });
    form.keys().map(Qt::Key_Escape, [&form] { form.close(); });
    form.keys().map(Qt::CTRL | Qt::Key_F8, [] { shell::executarItem(QStringLiteral("CalculadoraContamira1Click")); });
}

// Meant to be called while the window is being shown; on true the caller should go no further with
// its set-up.
bool refusedToLevel4(QWidget& window, ui::Icon icon)
{
    if (shell::session().nivel_oper != 4)
        return false;
    ui::message(shell::levelRefusalText(), shell::identity::caption, icon);
    // Queued, so the close runs when control is back in the event loop and not in the middle of
    // the show that called this. The window is the context object, so the call is dropped if the
    // window is destroyed first.
    QMetaObject::invokeMethod(&window, &QWidget::close, Qt::QueuedConnection);
    return true;
}

base::Currency amountOf(const ui::CurrencyEdit* edit)
{
    // Converting at once keeps later sums and comparisons free of binary rounding.
    return base::Currency::fromDouble(edit->value());
}

QLineEdit* codeField(QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setMaximumWidth(90);
    ui::installNumericKeyFilter(edit);
    return edit;
}

QToolButton* searchPicture(const QString& toolTip, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setIcon(QApplication::style()->standardIcon(QStyle::SP_FileDialogContentsView));
    button->setToolTip(toolTip);
    // Clicking the picture or tabbing past it leaves the focus in the code field.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// Every pointer in f must be set, since all of them are used without a test.
void chainSettlementFields(ui::Form& form, const SettlementFields& f)
{
    QWidget* const order[] = {f.codigo, f.parcela, f.documento,        f.desconto,
                              f.juros,  f.total,   f.data->lineEdit(), f.confirmar};
    // setTabOrder links two widgets at a time, so eight fields take seven calls, and they must run
    // from first to last for the chain to hold.
    for (size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
    form.keys().enterGoesTo(f.parcela, f.documento);
    // Enter skips discount and interest, which Tab still visits.
    form.keys().enterGoesTo(f.documento, f.total);
    form.keys().enterGoesTo(f.data->lineEdit(), f.confirmar);
    ui::DateEdit* data = f.data;
    // The lambda holds the DateEdit pointer itself, not f, because f belongs to the caller and may
    // be gone when the field loses focus.
    ui::onExit(data->lineEdit(), [data] {
        // An empty date passes; only text that does not form a date is sent back.
        if (!data->isNull() && !data->hasValidDate()) {
            ui::showMessage(QStringLiteral("Data Inválida"));
            data->setFocus();
        }
    });
}

// The row is installed as the layout of box, so box must not have a layout yet. Signals are not
// connected here: the caller links the month, year and arrows to the two dates.
PeriodFields periodFields(QWidget* box, const QString& monthCaption, QWidget* between)
{
    PeriodFields f;
    f.de = new ui::DateEdit(box);
    f.ate = new ui::DateEdit(box);
    for (ui::DateEdit* d : {f.de, f.ate})
        d->setMinimumWidth(125);
    f.mes = new QComboBox(box);
    f.mes->addItems(monthNames());
    // addItems on an empty combo box selects the first month, so the choice is cleared afterwards.
    f.mes->setCurrentIndex(-1);
    f.ano = new QLineEdit(box);
    f.ano->setMaximumWidth(60);
    f.ano->setMaxLength(4);
    ui::installNumericKeyFilter(f.ano);
    f.mais = new QToolButton(box);
    f.mais->setArrowType(Qt::UpArrow);
    f.mais->setToolTip(QStringLiteral("Ano seguinte"));
    f.menos = new QToolButton(box);
    f.menos->setArrowType(Qt::DownArrow);
    f.menos->setToolTip(QStringLiteral("Ano anterior"));
    f.row = new QHBoxLayout(box);
    f.row->addWidget(f.de);
    f.row->addWidget(new QLabel(QStringLiteral("a"), box));
    f.row->addWidget(f.ate);
    // An optional widget of the caller goes between the dates and the month; adding it to the
    // layout places it inside box.
    if (between)
        f.row->addWidget(between);
    f.row->addSpacing(16);
    f.row->addWidget(new QLabel(monthCaption, box));
    for (QWidget* w : std::initializer_list<QWidget*>{f.mes, f.ano, f.mais, f.menos})
        f.row->addWidget(w);
    return f;
}

// The labels are created by the caller, who keeps them to set the amounts later. The grid has no
// parent yet and must be added to a layout.
QGridLayout* totalsGrid(std::initializer_list<std::pair<const char*, QLabel*>> rows, QWidget* parent)
{
    auto* grid = new QGridLayout;
    int row = 0;
    for (const auto& [caption, label] : rows) {
        grid->addWidget(boldLabel(QString::fromUtf8(caption), parent), row, 0);
        label->setMinimumWidth(130);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The row number advances only here, after the caption has used it, so both land on the
        // same row.
        grid->addWidget(label, row++, 1);
    }
    return grid;
}

// Writes each new shape and label through the slot's pointers, so these must point to live
// variables of the caller, which later go to showBar.
QFrame* barsPanel(std::initializer_list<BarSlot> bars, const QString& legenda, int maxWidth, QWidget* parent)
{
    auto* panel = new QFrame(parent);
    panel->setFrameShape(QFrame::StyledPanel);
    auto* grid = new QGridLayout(panel);
    int row = 0;
    for (const BarSlot& slot : bars) {
        auto* shape = new QFrame(panel);
        shape->setFixedSize(1, 16);
        // A plain frame does not paint its palette's Window colour unless filling is switched on.
        shape->setAutoFillBackground(true);
        QPalette p = shape->palette();
        p.setColor(QPalette::Window, slot.cor);
        shape->setPalette(p);
        auto* label = new QLabel(panel);
        label->setMinimumWidth(150);
        auto* name = boldLabel(QString::fromLatin1(slot.nome), panel);
        for (QWidget* w : {static_cast<QWidget*>(shape), static_cast<QWidget*>(label), static_cast<QWidget*>(name)})
            w->setToolTip(QString::fromUtf8(slot.dica));
        auto* track = new QWidget(panel);
        // The track has the width of a full bar, so the labels in the next column stay in place
        // when a bar grows or shrinks; the stretch keeps the bar at its left end.
        track->setFixedWidth(maxWidth);
        auto* trackLayout = new QHBoxLayout(track);
        trackLayout->setContentsMargins(0, 0, 0, 0);
        trackLayout->addWidget(shape);
        trackLayout->addStretch();
        grid->addWidget(name, row, 0);
        grid->addWidget(track, row, 1);
        grid->addWidget(label, row++, 2);
        *slot.shape = shape;
        *slot.label = label;
        // Bars start in the empty state until the first totals arrive.
        showBar(shape, label, emptyBar());
    }
    // After the loop row is one past the last bar, so the legend sits below them across all three
    // columns.
    if (!legenda.isEmpty())
        grid->addWidget(new QLabel(legenda, panel), row, 0, 1, 3);
    // Column 3 is empty and takes the spare width, which keeps the bars together on the left.
    grid->setColumnStretch(3, 1);
    return panel;
}

void showBar(QFrame* shape, QLabel* label, const Bar& bar)
{
    shape->setFixedWidth(bar.width);
    label->setText(bar.text);
}

QLabel* boldLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    return label;
}

// The leading stretch pushes caption and total to the right edge.
QHBoxLayout* totalRow(const QString& caption, QLabel* total, QWidget* parent)
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(new QLabel(caption, parent));
    row->addWidget(total);
    return row;
}

void gravarMonit(const QString& text)
{
    if (shell::settings().activityLog() && DM)
        DM->GravarMonit(text, shell::session().cod_oper);
}

QColor colourOf(RowColour colour)
{
    // There is no default label, so a compiler that checks enum switches can point out a colour
    // added later.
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
    // A view does not own its delegate; making the grid the parent gets it deleted with the grid.
    grid.setItemDelegate(new SelectionDelegate(&grid));
}

void styleInstalmentGrid(ui::DBGrid& grid, std::function<QDate()> hoje)
{
    paintSelectionYellow(grid);
    const QIcon note = QApplication::style()->standardIcon(QStyle::SP_FileDialogInfoView);
    // The icon and the date function are captured by value because the styler outlives this call.
    // Calling hoje() for each cell lets the colours follow a change of date while the list stays
    // open.
    grid.setCellStyler([note, hoje = std::move(hoje)](const ui::CellContext& cell, ui::CellStyle& style) {
        style.foreground = colourOf(rowColour(cell.value(QStringLiteral("VENC_REC")).toDate(),
                                              cell.value(QStringLiteral("DATAPAG_REC")).toDate(), hoje()));
        // The text of CM decides, so a row with an empty comment shows no picture.
        if (cell.gridColumn().field == QLatin1String("VLR_REC") && !cell.text(QStringLiteral("CM")).isEmpty())
            style.icon = note;
    });
}

// Adding in Currency avoids the drift of doubles, where 0.1 + 0.2 gives 0.30000000000000004. It
// fetches nothing itself, so a caller that wants the whole list must have read it all first.
double columnSum(db::ClientDataSet& rows, const QString& field)
{
    base::Currency sum;
    const int index = rows.fieldByName(field)->index();
    for (int r = 0; r < rows.rowCount(); ++r)
        sum += base::Currency::fromDouble(rows.valueAt(r, index).toDouble());
    return sum.toDouble();
}

// The list comes back without a query and closed; the caller supplies both. DM must already exist,
// since its connection is used without a test.
std::unique_ptr<db::ClientDataSet> makeList(int packetRecords)
{
    auto list = std::make_unique<db::ClientDataSet>();
    list->setConnection(&DM->CONEX);
    list->setPacketRecords(packetRecords);
    list->setReadOnly(true);
    return list;
}

} // namespace finance
