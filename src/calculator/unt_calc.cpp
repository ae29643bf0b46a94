/*
 * Runs the calculator window: it builds the controls, feeds keys to the engine and shows the
 * results. Mouse and keyboard meet in pressKey(), which lets the engine work and then has
 * refresh() copy its display, entry and memory state into the controls; tape lines, sounds and
 * messages arrive through callbacks set in the constructor. The engine is also given table_, which
 * Sgrid1 shows and which printing and export read. Stored settings are loaded on the first show,
 * and a setting chosen in the menu is both applied and stored. applyLayout() places the main
 * controls for either window size.
 */
#include "calculator/unt_calc.h"

#include "platform/report/printing.h"

#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPrinter>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyle>
#include <QTableView>
#include <QTextBlock>
#include <QTextEdit>

#include <algorithm>

#include "calculator/calc_number.h"
#include "calculator/calc_print.h"
#include "calculator/key_map.h"
#include "calculator/keypad.h"
#include "platform/base/paths.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/fonts.h"
#include "platform/ui/title_width.h"

using calc::Key;

const QString TForm_calc::kCaption = QStringLiteral("Calculadora Contamira");

namespace {

const QString kClearQuestion = QStringLiteral("Deseja realmente Limpar a Tela Informativa dos Cálculos?");
const QString kClearTitle = QStringLiteral("Limpando Cálculos");
const QString kTapePrintTitle = QStringLiteral("Calculadora Contamira - Quiranova:");
constexpr int kIconSize = 18;

// These entries match fonte[0] to fonte[3] and cor[0] to cor[3] by index, and the loops over them
// count to 4, so a new size or colour has to be added in all of these places.
const int kFontSizes[] = {9, 10, 11, 12};
const char* const kColourNames[] = {"Branco", "Azul", "Verde", "Amarelo"};
// Windows colour values with red in the low byte: 65535 is 0x00FFFF, red 255 and green 255 without
// blue, hence yellow. kColourNames[i] is the caption of kColourValues[i].
const int kColourValues[] = {16777215, 15780518, 12639424, 65535};

// A small picture that acts on a click.
class IconLabel : public QLabel {
public:
    IconLabel(QStyle::StandardPixmap pixmap, const QString& hint, QWidget* parent, std::function<void()> action)
        : QLabel(parent), action_(std::move(action))
    {
        setPicture(pixmap);
        setToolTip(hint);
        setCursor(Qt::PointingHandCursor);
        resize(kIconSize + 4, kIconSize + 4);
        setAlignment(Qt::AlignCenter);
    }
    void setPicture(QStyle::StandardPixmap pixmap)
    {
        setPixmap(style()->standardIcon(pixmap).pixmap(kIconSize, kIconSize));
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && action_)
            action_();
    }

private:
    std::function<void()> action_;
};

} // namespace

TForm_calc::TForm_calc(QWidget* parent)
    : QWidget(parent,
              Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                  | Qt::WindowCloseButtonHint),
      RegCalc(std::make_unique<calc::CalcSettings>()),
      engine_(&table_),
      sound_(QString()),
      layout_(&calc::CalcLayout::normal())
{
    setWindowTitle(kCaption);
    setObjectName(QStringLiteral("Form_calc"));
    setFocusPolicy(Qt::StrongFocus);
    // The order counts: applyLayout() below ticks the size items made by buildMenu() and places
    // the controls made by buildControls(), and refresh() writes into those controls.
    buildControls();
    buildMenu();

    engine_.events.tapeLine = [this](const QString& line) {
        QTextCursor cursor(Memo3->document());
        cursor.movePosition(QTextCursor::End);
        // A document with one blank line counts as empty, so the "hasLine" property remembers that
        // a line was written. If the first line is "" and the second "5", the property makes "5"
        // start a new block; without it "5" would land in the first block and the blank line would
        // be lost.
        if (!Memo3->document()->isEmpty() || Memo3->property("hasLine").toBool())
            cursor.insertBlock();
        // Alignment belongs to the block; setting it for each line also covers the fresh first
        // block after the tape was cleared.
        QTextBlockFormat format = cursor.blockFormat();
        format.setAlignment(Qt::AlignRight);
        cursor.setBlockFormat(format);
        cursor.insertText(line);
        Memo3->setProperty("hasLine", true);
        Memo3->ensureCursorVisible();
    };
    // play() returns only when the sound is over or skipped, so the engine waits inside this
    // callback.
    engine_.events.playSound = [this](const QString& file) { sound_.play(file); };
    engine_.events.message = [](const QString& text) { ui::showMessage(text); };
    engine_.events.error = [](const QString& text) { ui::message(text, QString(), ui::Icon::Error); };
    engine_.events.beep = [] { QApplication::beep(); };

    applyLayout(*layout_);
    refresh();
}

TForm_calc::~TForm_calc() = default;

void TForm_calc::buildControls()
{
    Panel_calc = new QWidget(this);
    Panel_calc->setObjectName(QStringLiteral("Panel_calc"));
    Panel_calc->setAutoFillBackground(true);

    // Icons above the tape.
    int x = 6;
    // x is captured by reference and grows by 28 with each icon, so the icons stand from left to
    // right in the order of these calls: at 6, 34, 62 and so on.
    auto addIcon = [&](QStyle::StandardPixmap pixmap, const QString& hint, std::function<void()> action) {
        auto* icon = new IconLabel(pixmap, hint, Panel_calc, std::move(action));
        icon->move(x, 2);
        x += kIconSize + 10;
        return icon;
    };
    addIcon(QStyle::SP_DialogResetButton, QStringLiteral("Limpar Tela"), [this] { LimparTelaClick(); });
    // Kept because SomClick() and showEvent() change its picture; both cast it back to IconLabel.
    somIcon_ = addIcon(QStyle::SP_MediaVolume, QStringLiteral("Som"), [this] { SomClick(); });
    addIcon(QStyle::SP_FileDialogContentsView, QStringLiteral("Nomear Valores"), [this] {
        Image2Click();
    })->setObjectName(QStringLiteral("Image2"));
    addIcon(QStyle::SP_FileDialogDetailedView, QStringLiteral("Nomear Valores"), [this] {
        Img_nomcalcClick();
    })->setObjectName(QStringLiteral("Img_nomcalc"));
    addIcon(QStyle::SP_FileDialogListView, QStringLiteral("Imprimir"), [this] {
        PrintClick();
    })->setObjectName(QStringLiteral("Print"));

    Memo3 = new QTextEdit(Panel_calc);
    Memo3->setObjectName(QStringLiteral("Memo3"));
    Memo3->setReadOnly(true);
    // The tape must not take the focus: key presses have to reach the form's keyPressEvent().
    Memo3->setFocusPolicy(Qt::NoFocus);
    Memo3->setContextMenuPolicy(Qt::CustomContextMenu);
    Memo3->setTextColor(Qt::blue);
    Memo3->setLineWrapMode(QTextEdit::NoWrap);
    connect(Memo3, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { showContextMenu(Memo3->mapToGlobal(pos)); });

    Lbl_MM = new QLabel(QStringLiteral("M"), Panel_calc);
    Lbl_MM->setObjectName(QStringLiteral("Lbl_MM"));
    Lbl_MM->setAlignment(Qt::AlignCenter);
    Lbl_MM->setAutoFillBackground(true);

    Lbl_visor = new QLabel(Panel_calc);
    Lbl_visor->setObjectName(QStringLiteral("Lbl_visor"));
    Lbl_visor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Lbl_visor->setFont(ui::windowsFont(QStringLiteral("Arial"), 12, true));
    Lbl_visor->setStyleSheet(
        QStringLiteral("QLabel { background: #e8f0e0; border: 1px solid #808080; padding-right: 3px; }"));
    Lbl_visor->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Lbl_visor, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { showContextMenu(Lbl_visor->mapToGlobal(pos)); });

    ed_visor = new QLineEdit(Panel_calc);
    ed_visor->setObjectName(QStringLiteral("ed_visor"));
    ed_visor->hide();

    keypad = new calc::Keypad(Panel_calc);
    keypad->setObjectName(QStringLiteral("keypad"));
    keypad->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(keypad, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { showContextMenu(keypad->mapToGlobal(pos)); });
    connect(keypad, &calc::Keypad::keyClicked, this, &TForm_calc::pressKey);

    // Amount-in-words panel, shown over the tape.
    Panel_extenso = new QWidget(Panel_calc);
    Panel_extenso->setObjectName(QStringLiteral("Panel_extenso"));
    Panel_extenso->setAutoFillBackground(true);
    Panel_extenso->setStyleSheet(QStringLiteral("#Panel_extenso { background: #c0dcc0; border: 1px solid #606060; }"));
    Lbl_extenso = new QLabel(QStringLiteral("ZERO REAIS"), Panel_extenso);
    Lbl_extenso->setObjectName(QStringLiteral("Lbl_extenso"));
    Lbl_extenso->setWordWrap(true);
    Lbl_extenso->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Lbl_extenso->setStyleSheet(QStringLiteral("QLabel { color: black; background: #c0dcc0; }"));
    // These two icons get no position here: applyLayout() finds them as the panel's direct QLabel
    // children other than Lbl_extenso and sets them side by side.
    new IconLabel(QStyle::SP_DialogSaveButton, QStringLiteral("Copia o Valor por Extenso para Área de Transferência"),
                  Panel_extenso, [this] { CopiaExtensoClick(); });
    new IconLabel(QStyle::SP_DialogCloseButton, QString(), Panel_extenso, [this] { FechaExtensoClick(); });
    Panel_extenso->hide();

    VE = new TValorPorExtenso(this);
    VE->setMoedaNoSingular(QStringLiteral("REAL"));
    VE->setMoedaNoPlural(QStringLiteral("REAIS"));
    VE->setTipoDoTexto(ttMaiuscula);
    VE->setLabelAssociado(Lbl_extenso);

    // Naming table and its icons, beside the panel.
    Sgrid1 = new QTableView(this);
    Sgrid1->setObjectName(QStringLiteral("Sgrid1"));
    Sgrid1->setModel(&table_);
    Sgrid1->setFont(ui::windowsFont(QStringLiteral("Courier New"), 8));
    Sgrid1->setColumnWidth(0, 147);
    Sgrid1->setColumnWidth(1, 74);
    Sgrid1->setColumnWidth(2, 14);
    // A narrow row handle to drag rows by; the drop moves the row in the
    // table itself (print and export follow), not only on screen.
    QHeaderView* handle = Sgrid1->verticalHeader();
    handle->setDefaultSectionSize(18);
    handle->setSectionResizeMode(QHeaderView::Fixed);
    handle->setFixedWidth(10);
    handle->setSectionsMovable(true);
    // The header changes only its own section order, so the handler undoes that and moves the data
    // instead. For a drag from 0 to 2, moveSection(2, 0) restores the order, then moveRow(0, 2)
    // changes the model. Because the order is restored each time, from and to are also the model's
    // row numbers.
    connect(handle, &QHeaderView::sectionMoved, this, [this, handle](int, int from, int to) {
        {
            // Without the blocker the restoring moveSection() would emit sectionMoved and enter
            // this handler again.
            const QSignalBlocker quiet(handle);
            handle->moveSection(to, from);
        }
        table_.moveRow(from, to);
        Sgrid1->selectRow(to);
    });
    Sgrid1->setSelectionMode(QAbstractItemView::ContiguousSelection);
    Sgrid1->setEditTriggers(QAbstractItemView::AllEditTriggers);
    connect(&table_, &calc::NamingTable::appended, this, [this](int row) { Sgrid1->scrollTo(table_.index(row, 0)); });

    tableIcons_ = new QWidget(this);
    auto* clearAll = new IconLabel(QStyle::SP_TrashIcon, QStringLiteral("Limpa todos os Valores"), tableIcons_,
                                   [this] { Image3Click(); });
    clearAll->setObjectName(QStringLiteral("Image3"));
    clearAll->move(0, 0);
    exportMenu_ = new QMenu(this);
    exportMenu_->addAction(QStringLiteral("Salvar para o Word"), this, [this] { Exportar(calc::ExportKind::Word); });
    exportMenu_->addAction(QStringLiteral("Salvar para Bloco de Notas"), this,
                           [this] { Exportar(calc::ExportKind::Texto); });
    auto* save = new IconLabel(QStyle::SP_DialogSaveButton, QStringLiteral("Salvar Dados"), tableIcons_,
                               [this] { exportMenu_->popup(QCursor::pos()); });
    save->setObjectName(QStringLiteral("Image5"));
    save->move(28, 0);
    auto* print = new IconLabel(QStyle::SP_FileDialogListView, QStringLiteral("Imprimir"), tableIcons_,
                                [this] { Image4Click(); });
    print->setObjectName(QStringLiteral("Image4"));
    print->move(56, 0);
    auto* hint = new QLabel(QStringLiteral("Use as Setas\nPara Mover-se."), tableIcons_);
    hint->setFont(ui::windowsFont(QStringLiteral("Arial"), 7));
    hint->move(92, 0);
    auto* arrows = new QLabel(tableIcons_);
    arrows->setPixmap(style()->standardIcon(QStyle::SP_ArrowDown).pixmap(16, 16));
    arrows->move(170, 2);
    tableIcons_->resize(250, 26);
}

void TForm_calc::buildMenu()
{
    popup_ = new QMenu(this);
    Copiarvisor = popup_->addAction(QStringLiteral("Copiar visor"), this, [this] { CopiarvisorClick(); });
    ValorporExtenso =
        popup_->addAction(QStringLiteral("Valor por Extenso..."), this, [this] { ValorporExtensoClick(); });

    auto radioGroup = [this](QMenu* menu) {
        auto* group = new QActionGroup(menu);
        group->setExclusive(true);
        return group;
    };
    QMenu* formats = popup_->addMenu(QStringLiteral("Formato dos Número"));
    QActionGroup* formatGroup = radioGroup(formats);
    // Lets the group stand without a tick, for a stored mask that matches none of the three items.
    // It also means that a click on the ticked item removes its tick; setFormato() puts it back
    // through checkFormatItem().
    formatGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    auto addFormat = [&](const QString& caption, const QString& mask) {
        // mask is captured by value because the action lives on after addFormat() has returned.
        QAction* action = formats->addAction(caption, this, [this, mask] { setFormato(mask); });
        action->setCheckable(true);
        formatGroup->addAction(action);
        return action;
    };
    formato0 = addFormat(QStringLiteral("0"), QString());
    formato00 = addFormat(QStringLiteral("0,00"), QStringLiteral("#,##0.00"));
    formato000 = addFormat(QStringLiteral("0,000"), QStringLiteral("#,##0.000"));

    QMenu* screen = popup_->addMenu(QStringLiteral("Tela Registradora"));
    QMenu* fonts = screen->addMenu(QStringLiteral("Alterar Fonte"));
    QActionGroup* fontGroup = radioGroup(fonts);
    for (int i = 0; i < 4; ++i) {
        const int size = kFontSizes[i];
        fonte[i] = fonts->addAction(QStringLiteral("Fonte %1").arg(size), this, [this, size] { setFonteTela(size); });
        fonte[i]->setCheckable(true);
        fontGroup->addAction(fonte[i]);
    }
    QMenu* colours = screen->addMenu(QStringLiteral("Alterar Cor da Tela"));
    QActionGroup* colourGroup = radioGroup(colours);
    for (int i = 0; i < 4; ++i) {
        const int value = kColourValues[i];
        cor[i] = colours->addAction(QString::fromUtf8(kColourNames[i]), this, [this, value] { setCorTela(value); });
        cor[i]->setCheckable(true);
        colourGroup->addAction(cor[i]);
    }
    QMenu* sizes = screen->addMenu(QStringLiteral("Tamanho da Tela"));
    QActionGroup* sizeGroup = radioGroup(sizes);
    tamanhoNormal =
        sizes->addAction(QStringLiteral("Normal"), this, [this] { setTamanhoTela(QStringLiteral("Normal")); });
    tamanhoAmpliada =
        sizes->addAction(QStringLiteral("Ampliada"), this, [this] { setTamanhoTela(QStringLiteral("Ampliada")); });
    for (QAction* a : {tamanhoNormal, tamanhoAmpliada}) {
        a->setCheckable(true);
        sizeGroup->addAction(a);
    }
}

void TForm_calc::showContextMenu(const QPoint& globalPos)
{
    popup_->popup(globalPos);
}

// ---- showing, layout, keys ----

void TForm_calc::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The stored settings are applied on the first show only; a later show keeps the current
    // state.
    if (shownOnce_)
        return;
    // Set before the work below, since sound_.play() runs an event loop in which a further show
    // event could arrive.
    shownOnce_ = true;
    engine_.start();
    // Comes before the reads, so that they find a value for each setting.
    RegCalc->writeDefaults();
    engine_.setFormat(RegCalc->formato());
    // Takes the mask from the engine, so it has to follow setFormat().
    checkFormatItem();
    engine_.setSoundOn(RegCalc->somLigado());
    static_cast<IconLabel*>(somIcon_)->setPicture(somLigado() ? QStyle::SP_MediaVolume : QStyle::SP_MediaVolumeMuted);
    refresh();
    if (somLigado())
        sound_.play(QStringLiteral("reg_t.wav"));
    const int fontSize = RegCalc->fonteTela();
    // A stored size of 0 or less falls back to 9 points.
    QFont tapeFont = ui::windowsFont(QStringLiteral("Courier New"), fontSize > 0 ? fontSize : 9, true);
    Memo3->setFont(tapeFont);
    for (int i = 0; i < 4; ++i)
        fonte[i]->setChecked(kFontSizes[i] == fontSize);
    const int colour = RegCalc->corTela();
    Memo3->setStyleSheet(QStringLiteral("QTextEdit { background: %1; color: blue; }")
                             .arg(calc::CalcSettings::windowsColor(colour).name()));
    for (int i = 0; i < 4; ++i)
        cor[i]->setChecked(kColourValues[i] == colour);
    const QString size = RegCalc->tamanhoTela();
    applyLayout(calc::CalcLayout::byName(size));
    // The form itself takes the focus, so that keys work at once without a click.
    setFocus();
}

int TForm_calc::narrowWidth() const
{
    // Wide enough for the window manager to show the whole title.
    return std::max(calc::kNarrowWidth, ui::widthForTitle(*this, kCaption));
}

int TForm_calc::wideWidth() const
{
    // The table's share is a fixed difference, so width added for the title goes to both sizes: if
    // the narrow window grows by 20 pixels, the wide one does too.
    return narrowWidth() + (calc::kWideWidth - calc::kNarrowWidth);
}

// Keeps the address of the layout in layout_, so the object passed has to outlive the form. It can
// be called again at any time after the controls and the menu exist, because the controls' places
// are computed from the layout and the window widths, not from where they stood before.
void TForm_calc::applyLayout(const calc::CalcLayout& layout)
{
    layout_ = &layout;
    // Compares addresses: pass the object that CalcLayout returns, since a copy of the enlarged
    // layout would be taken for the normal one.
    const bool enlarged = &layout == &calc::CalcLayout::enlarged();
    tamanhoNormal->setChecked(!enlarged);
    tamanhoAmpliada->setChecked(enlarged);

    // The keys keep their size; a window widened for its title centres them.
    constexpr int panelWidth = calc::kNarrowWidth - 8;
    // Half of the width added for the title goes to the left of the panel: with 20 pixels added,
    // left is 4 + 10 = 14.
    const int left = 4 + (narrowWidth() - calc::kNarrowWidth) / 2;
    Panel_calc->setGeometry(left, 0, panelWidth, layout.panelHeight);
    Memo3->setGeometry(4, 26, panelWidth - 8, layout.tapeHeight);
    Lbl_MM->setGeometry(4, layout.displayTop + 2, 14, 20);
    Lbl_visor->setGeometry(20, layout.displayTop, panelWidth - 24, 24);
    keypad->setGeometry(4, layout.keypadTop, panelWidth - 8, layout.panelHeight - layout.keypadTop);
    Panel_extenso->setGeometry(11, 28, panelWidth - 26, 96);
    Lbl_extenso->setGeometry(4, 4, panelWidth - 34, 70);
    // Lbl_extenso is a QLabel too and is skipped below; the two icons land at x 4 and 4 + 26 = 30,
    // in the order of their creation.
    const auto icons = Panel_extenso->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    int iconX = 4;
    for (QLabel* icon : icons) {
        if (icon == Lbl_extenso)
            continue;
        icon->move(iconX, 72);
        iconX += kIconSize + 8;
    }
    // Set even while the table is hidden, so Img_nomcalcClick() only has to resize the window and
    // show it. The table starts 4 pixels right of the panel and ends 6 before the wide window's
    // edge.
    Sgrid1->setGeometry(left + panelWidth + 4, 4, wideWidth() - left - panelWidth - 10, layout.tableHeight);
    tableIcons_->move(left + panelWidth + 4, layout.tableIconsTop);

    setFixedSize(tableShown() ? wideWidth() : narrowWidth(), layout.panelHeight);
    showTable(tableShown());
    // Both sizes stand centred vertically on the screen.
    if (const QScreen* screen = this->screen()) {
        // Only the height is centred; x() stays. With 700 pixels available, a panel of 400 and a
        // frame of 30, the window goes (700 - 430) / 2 = 135 below the top of the area. max()
        // keeps the title bar on the screen when the window is taller than the area.
        const QRect area = screen->availableGeometry();
        const int frame = frameGeometry().height() - geometry().height();
        move(x(), area.top() + std::max(0, (area.height() - layout.panelHeight - frame) / 2));
    }
}

void TForm_calc::keyPressEvent(QKeyEvent* event)
{
    // While the table or a widget inside it, such as a cell editor, has the focus, a key it passes
    // up must not count as calculator input.
    QWidget* focus = QApplication::focusWidget();
    if (focus && (focus == Sgrid1 || Sgrid1->isAncestorOf(focus))) {
        QWidget::keyPressEvent(event); // typing a name in the table
        return;
    }
    // Compares the shown text with the engine's own zero, so Lbl_visor has to be up to date;
    // pressKey() sees to that by refreshing after each key. On a match keypad "-" changes the sign
    // instead of subtracting.
    const auto key = calc::keyForPress(event->key(), event->modifiers(), Lbl_visor->text() == engine_.zeroText());
    if (key)
        pressKey(*key);
    event->accept(); // every other key is swallowed
}

// The common way in for keys from the mouse, the keyboard and Image3Click(). None of the callbacks
// set in the constructor reports a changed display, hence the refresh; a direct call of
// engine_.press() would leave old values in the labels.
void TForm_calc::pressKey(Key key)
{
    engine_.press(key);
    refresh();
}

void TForm_calc::refresh()
{
    Lbl_visor->setText(engine_.display());
    ed_visor->setText(engine_.entry());
    QColor colour;
    // There is no default: an indicator value without a case of its own would leave colour
    // invalid.
    switch (engine_.memoryIndicator()) {
    case calc::MemoryIndicator::Cream:
        colour = QColor(255, 251, 240);
        break;
    case calc::MemoryIndicator::White:
        colour = Qt::white;
        break;
    case calc::MemoryIndicator::Navy:
        colour = QColor(0, 0, 128);
        break;
    }
    QPalette palette = Lbl_MM->palette();
    palette.setColor(QPalette::Window, colour);
    palette.setColor(QPalette::WindowText,
                     engine_.memoryIndicator() == calc::MemoryIndicator::Navy ? Qt::white : Qt::black);
    Lbl_MM->setPalette(palette);
}

QStringList TForm_calc::tapeLines() const
{
    // Even an empty document has one block, so without this test a cleared tape would come back as
    // one blank line instead of none.
    if (!Memo3->property("hasLine").toBool())
        return {};
    QStringList lines;
    for (QTextBlock block = Memo3->document()->begin(); block.isValid(); block = block.next())
        lines << block.text();
    return lines;
}

void TForm_calc::checkFormatItem()
{
    // Taken from the engine, so the tick shows the format in use. The masks below have to be
    // spelled as in buildMenu(); any other mask leaves all three items unticked.
    const QString mask = engine_.state().FormatoNumero;
    formato0->setChecked(mask.isEmpty());
    formato00->setChecked(mask == QLatin1String("#,##0.00"));
    formato000->setChecked(mask == QLatin1String("#,##0.000"));
}

// ---- menu items ----

void TForm_calc::CopiarvisorClick()
{
    QGuiApplication::clipboard()->setText(Lbl_visor->text());
}

void TForm_calc::ValorporExtensoClick()
{
    if (engine_.entry().isEmpty()) {
        ui::showMessage(QStringLiteral("Não existe valor para converter em Extenso."));
        return;
    }
    Panel_extenso->move(11, 28);
    Panel_extenso->show();
    Panel_extenso->raise();
    try {
        // If the conversion throws, the panel is already open and stays open behind the error
        // message.
        VE->setValor(calc::toNumber(engine_.entry()));
        // Also after the panel was closed (which empties the label) on the
        // same amount, when setting Valor alone rewrites nothing.
        Lbl_extenso->setText(VE->texto());
    } catch (const std::exception& e) {
        ui::message(QString::fromStdString(e.what()), QString(), ui::Icon::Error);
    }
}

void TForm_calc::CopiaExtensoClick()
{
    QGuiApplication::clipboard()->setText(Lbl_extenso->text());
    ui::showMessage(QStringLiteral("Valor por extenso copiado."));
}

void TForm_calc::FechaExtensoClick()
{
    Lbl_extenso->clear();
    Panel_extenso->hide();
}

void TForm_calc::setFormato(const QString& mask)
{
    // Stored first and then read back, so the engine gets the mask as the settings return it. The
    // tick and the display come last because both are taken from the engine.
    RegCalc->setFormato(mask);
    engine_.setFormat(RegCalc->formato());
    checkFormatItem();
    refresh();
}

void TForm_calc::setFonteTela(int size)
{
    // Starts from the current font and changes only the size, so the typeface and weight set in
    // showEvent() remain.
    QFont font = Memo3->font();
    font.setPointSize(size);
    Memo3->setFont(font);
    RegCalc->setFonteTela(size);
    for (int i = 0; i < 4; ++i)
        fonte[i]->setChecked(kFontSizes[i] == size);
}

void TForm_calc::setCorTela(int windowsColor)
{
    // A new style sheet replaces the old one as a whole, which is why the blue text colour is
    // repeated.
    Memo3->setStyleSheet(QStringLiteral("QTextEdit { background: %1; color: blue; }")
                             .arg(calc::CalcSettings::windowsColor(windowsColor).name()));
    RegCalc->setCorTela(windowsColor);
    for (int i = 0; i < 4; ++i)
        cor[i]->setChecked(kColourValues[i] == windowsColor);
}

void TForm_calc::setTamanhoTela(const QString& size)
{
    RegCalc->setTamanhoTela(size);
    applyLayout(calc::CalcLayout::byName(size));
}

// ---- icons ----

void TForm_calc::LimparTelaClick()
{
    if (ui::message(kClearQuestion, kClearTitle, ui::Icon::Question, ui::Buttons::YesNo, ui::Answer::No)
        == ui::Answer::Yes) {
        // Only the tape is emptied: the engine's numbers and the naming table stay.
        Memo3->clear();
        // Has to be reset together with the text: otherwise the next line would start a second
        // block below an empty first one, and tapeLines() would return a blank line.
        Memo3->setProperty("hasLine", false);
    }
}

void TForm_calc::SomClick()
{
    const bool on = !somLigado();
    // The stored setting, the engine and the icon each hold this state and must change together.
    RegCalc->setSomLigado(on);
    engine_.setSoundOn(on);
    static_cast<IconLabel*>(somIcon_)->setPicture(on ? QStyle::SP_MediaVolume : QStyle::SP_MediaVolumeMuted);
}

// The table and its icons stand beside the panel, past the narrow window's
// edge: they are shown only with the wide window.
void TForm_calc::showTable(bool shown)
{
    Sgrid1->setVisible(shown);
    tableIcons_->setVisible(shown);
}

// Works as a switch. Turning naming off hides the table but does not clear its rows, so they are
// there again when it is turned back on.
void TForm_calc::Img_nomcalcClick()
{
    if (tableShown()) {
        engine_.setNamingMode(false);
        setFixedSize(narrowWidth(), layout_->panelHeight);
        showTable(false);
        return;
    }
    // Grid row 0 is the header and append() writes to model row nextRow() - 1, so 0 has to become
    // 1 before values may come in.
    if (table_.nextRow() == 0)
        table_.setNextRow(1);
    engine_.setNamingMode(true);
    setFixedSize(wideWidth(), layout_->panelHeight);
    showTable(true);
    if (!tableHintShown_) {
        tableHintShown_ = true;
        ui::showMessage(QStringLiteral(
            "A parti de agora, cada valor digitado será lançado na Tabela ao lado, onde após os cálculos, "
            "você poderá digitar um nome para Cada Valor, que pode ser impresso ou facilitar a "
            "identificação a quem interessar."));
    }
}

void TForm_calc::Image2Click()
{
    const QString name = ui::inputBox(QStringLiteral("Nomear Cálculo"), QStringLiteral("Nome para esse cálculo"));
    if (!name.isEmpty())
        engine_.nameCalculation(name);
}

void TForm_calc::Image3Click()
{
    if (ui::message(kClearQuestion, kClearTitle, ui::Icon::Question, ui::Buttons::YesNo, ui::Answer::No)
        != ui::Answer::Yes)
        return;
    // Goes through pressKey() so that the display is refreshed as well, and comes before
    // clearAll(), which then also removes anything the press may have put into the table.
    pressKey(Key::Clear);
    table_.clearAll();
}

void TForm_calc::PrintClick()
{
    if (ui::message(QStringLiteral("Deseja imprimir as anotações dos Cálculos?"), QStringLiteral("QUIRANOVA"),
                    ui::Icon::Question, ui::Buttons::YesNo)
        == ui::Answer::No)
        return;
    // Declared before the printer, and so destroyed after it, because its address is handed over.
    // It is read only after printing has succeeded; a text in it leads to the closing message.
    QString spooled;
    auto printer = calc::defaultPrinter(kTapePrintTitle, &spooled);
    if (!calc::printTape(*printer, tapeLines()))
        ui::message(QStringLiteral("Erro na impressão de texto."), QString(), ui::Icon::Error);
    else if (!spooled.isEmpty())
        ui::message(report::spooledText(spooled), kCaption, ui::Icon::Information);
}

void TForm_calc::Image4Click()
{
    const QString title =
        ui::inputBox(QStringLiteral("Calculadora - Modo Nomear Valores"),
                     QStringLiteral("Informe o Título dessa Tabela. Pode-se incluir o Nome da Empresa."));
    if (ui::message(QStringLiteral("Sua impressora já está preparada?"),
                    QStringLiteral("Impressão de Tabela de cálculos"), ui::Icon::Question, ui::Buttons::YesNo,
                    ui::Answer::No)
        != ui::Answer::Yes) {
        ui::showMessage(QStringLiteral("Impressão cancelada"));
        return;
    }
    QString spooled;
    // An empty title is replaced by the caption here only; printTable() gets the title as typed.
    auto printer = calc::defaultPrinter(title.isEmpty() ? kCaption : title, &spooled);
    if (!calc::printTable(*printer, title, table_.rows()))
        ui::message(QStringLiteral("Printer is not ready: the page could not be printed."), QString(), ui::Icon::Error);
    else if (!spooled.isEmpty())
        ui::message(report::spooledText(spooled), kCaption, ui::Icon::Information);
}

void TForm_calc::Exportar(calc::ExportKind kind)
{
    // An empty title gets a default, whereas a file name that yields no path ends the export
    // before anything is written.
    QString title =
        ui::inputBox(QStringLiteral("Calculadora"), QStringLiteral("Qual o Titulo você deseja para essa Tabela?"));
    if (title.isEmpty())
        title = QStringLiteral("Calculos Feito pela Calculadora Contamira");
    const QString name = ui::inputBox(QStringLiteral("Calculadora"),
                                      QStringLiteral("Informe o Nome do Arquivo que conterá essa Tabela?"));
    const QString folder = base::programFolder();
    const QString path = calc::exportFilePath(folder, name, kind);
    if (path.isEmpty()) {
        ui::showMessage(QStringLiteral("Nenhum nome de arquivo foi especificado. Processo Cancelado."));
        return;
    }
    try {
        calc::writeExport(path, kind, title, table_.rows());
    } catch (const std::exception& e) {
        ui::message(QString::fromStdString(e.what()), QString(), ui::Icon::Error);
        // Without this return the success message would follow the error.
        return;
    }
    const QString shownFolder = QStringLiteral("\n\n") + QString(11, QLatin1Char(' ')) + folder + QLatin1Char('/');
    // Plain text carries no font and its columns are aligned with blanks, hence the advice to
    // choose a fixed-pitch one; the Word file names Courier New itself.
    if (kind == calc::ExportKind::Texto)
        ui::showMessage(
            QStringLiteral("Arquivo criado Sucesso dentro pasta de Instalação do Programa.Veja o Caminho Abaixo:")
            + shownFolder
            + QStringLiteral(
                "\n\n\nPara Vê corretamente os dados no Bloco de Notas, mude a Fonte de Texto para COURIER NEW."));
    else
        ui::showMessage(
            QStringLiteral("Arquivo criado com Sucesso dentro pasta de Instalação do Programa. Veja o Caminho Abaixo:")
            + shownFolder);
}
