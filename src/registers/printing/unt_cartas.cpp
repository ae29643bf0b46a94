/*
 * Runs the commercial letters window: it searches customers into a grid, edits stored letter
 * templates, and sends both to the letter report or to the label window. Text and birthday
 * searches become a letters::Selection that aplicarSelecao loads into CDS_FILTRACLI, which
 * recipients() walks later; the overdue filter bypasses that dataset and is queried when printing.
 * templateKey_ tells which template the editors hold: positive for a stored one, -1 for a new one
 * not saved yet, 0 after a deletion. current_ is the editor the formatting tools act on, and it
 * follows the focus. setEditing is the one switch between reading and editing, so code that
 * changes the template goes through it.
 */
#include "registers/printing/unt_cartas.h"

#include "data/unt_mod.h"
#include "platform/db/client_dataset.h"
#include "platform/db/sql_query.h"
#include "platform/db/transaction.h"
#include "platform/rtf/rtf.h"
#include "platform/ui/data_source.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/wait_cursor.h"
#include "registers/common/window_doors.h"
#include "registers/printing/unt_etiqueta.h"
#include "shell/error_door.h"
#include "shell/help_door.h"
#include "shell/program_identity.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QFontComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

TForm_cartas::TForm_cartas(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("Form_cartas"));
    setCaption(QStringLiteral("QUIRANOVA - Cartas Comerciais"));
    // Must exist before buildWindow, which passes its raw pointer to the grid's data source. The
    // form remains the owner.
    CDS_FILTRACLI = std::make_unique<db::ClientDataSet>();
    CDS_FILTRACLI->setConnection(&DM->CONEX);
    CDS_FILTRACLI->setPacketRecords(-1);
    buildWindow();
    keys().map(Qt::Key_F2, [this] { close(); });
    keys().map(Qt::Key_F1, [] { shell::openHelp(); });
}

// Defaulted here, where db::ClientDataSet is a complete type, as the unique_ptr needs in order to
// delete it.
TForm_cartas::~TForm_cartas() = default;

void TForm_cartas::say(const QString& text)
{
    ui::message(text, shell::identity::caption, ui::Icon::Information);
}

void TForm_cartas::buildWindow()
{
    RG_FILTRO = new QComboBox(this);
    RG_FILTRO->addItems(letters::filterEntries());
    // Starts with no filter chosen; Button1Click does nothing until there is one.
    RG_FILTRO->setCurrentIndex(-1);
    RadioGroup2 = new QGroupBox(QStringLiteral("Marque a forma da pesquisa"), this);
    RadioGroup2->setObjectName(QStringLiteral("RadioGroup2"));
    RB_CONTENHA = new QRadioButton(QStringLiteral("Que contenha"), RadioGroup2);
    RB_IGUAL = new QRadioButton(QStringLiteral("Que seja igual"), RadioGroup2);
    RB_CONTENHA->setChecked(true);
    auto* forma = new QHBoxLayout(RadioGroup2);
    forma->addWidget(RB_CONTENHA);
    forma->addWidget(RB_IGUAL);
    ED_PESQ = new QLineEdit(this);
    Button1 = new QPushButton(QStringLiteral("Pesquisar"), this);
    Panel_aniver = new QFrame(this);
    ED_DIA1 = new QLineEdit(Panel_aniver);
    ED_DIA2 = new QLineEdit(Panel_aniver);
    for (QLineEdit* e : {ED_DIA1, ED_DIA2}) {
        // The mask keeps the slash in place, so an untouched box reads as "/" and
        // birthdaySelection refuses it. It does not check ranges: 45/13 can be typed and is
        // refused only by the search.
        e->setInputMask(QStringLiteral("99/99"));
        e->setMaximumWidth(70);
    }
    BTN_PESQANIVER = new QPushButton(QStringLiteral("Pesquisar"), Panel_aniver);
    auto* aniver = new QHBoxLayout(Panel_aniver);
    aniver->addWidget(new QLabel(QStringLiteral("Aniversariantes entre"), Panel_aniver));
    aniver->addWidget(ED_DIA1);
    aniver->addWidget(new QLabel(QStringLiteral("E"), Panel_aniver));
    aniver->addWidget(ED_DIA2);
    aniver->addWidget(BTN_PESQANIVER);
    Panel_aniver->hide();
    Panel_atraso = new QFrame(this);
    DateEdit1 = new ui::DateEdit(Panel_atraso);
    DateEdit2 = new ui::DateEdit(Panel_atraso);
    CB_DIAS = new QComboBox(Panel_atraso);
    // The texts are converted with toInt when the overdue customers are queried, so "05" counts as
    // 5 and every entry has to stay a plain number.
    CB_DIAS->addItems({"05", "10", "15", "30", "45", "60", "90", "120", "150", "180", "210", "365"});
    CB_DIAS->setCurrentText(QStringLiteral("15"));
    BTN_PESQATRASO = new QPushButton(QStringLiteral("Pesquisar"), Panel_atraso);
    auto* atraso = new QHBoxLayout(Panel_atraso);
    atraso->addWidget(new QLabel(QStringLiteral("Clientes em Atraso entre"), Panel_atraso));
    atraso->addWidget(DateEdit1);
    atraso->addWidget(new QLabel(QStringLiteral("E"), Panel_atraso));
    atraso->addWidget(DateEdit2);
    atraso->addWidget(new QLabel(QStringLiteral("com mais de"), Panel_atraso));
    atraso->addWidget(CB_DIAS);
    atraso->addWidget(new QLabel(QStringLiteral("dias"), Panel_atraso));
    atraso->addWidget(BTN_PESQATRASO);
    Panel_atraso->hide();
    LBL_ENCONTRADOS = new QLabel(QStringLiteral("Clientes encontrados"), this);
    DBGrid1 = new ui::DBGrid(this);
    DBGrid1->setDataSource(new ui::DataSource(CDS_FILTRACLI.get(), DBGrid1));
    DBGrid1->setRowSelect(true);
    DBGrid1->setColumns({{QStringLiteral("COD_CLI"), QStringLiteral("CÓDIGO"), QStringLiteral("#00000"), 60},
                         {QStringLiteral("NOME_CLI"), QStringLiteral("NOME"), {}, 220},
                         {QStringLiteral("END_CLI"), QStringLiteral("ENDEREÇO"), {}, 180},
                         {QStringLiteral("BAIRRO_CLI"), QStringLiteral("BAIRRO"), {}, 110},
                         {QStringLiteral("CIDADE_CLI"), QStringLiteral("CIDADE"), {}, 110},
                         {QStringLiteral("ESTADO_CLI"), QStringLiteral("UF"), {}, 30},
                         {QStringLiteral("CEP_CLI"), QStringLiteral("CEP"), {}, 75},
                         {QStringLiteral("DATANASC_CLI"), QStringLiteral("NASC."), {}, 80},
                         {QStringLiteral("FONE1_CLI"), QStringLiteral("FONE"), {}, 100}});

    CB_CARTA = new QComboBox(this);
    CB_CARTA->setMinimumWidth(240);
    CORPO = new QTextEdit(this);
    FINAL = new QTextEdit(this);
    for (QTextEdit* editor : {CORPO, FINAL}) {
        editor->setAcceptRichText(true);
        // Replaces the editor's usual right-click menu with the actions added to the widget, which
        // is how the import commands below are reached.
        editor->setContextMenuPolicy(Qt::ActionsContextMenu);
    }
    auto* importCorpo = new QAction(QStringLiteral("Importar para o Corpo da Carta"), CORPO);
    connect(importCorpo, &QAction::triggered, this, [this] {
        const QString path =
            ui::openFile(QStringLiteral("Arquivos para formar Carta"), QStringLiteral("Cartas (*.rtf;*.txt)"));
        // An empty path means no file was chosen, and the letter is left as it is.
        if (!path.isEmpty())
            importar(path, true);
    });
    CORPO->addAction(importCorpo);
    auto* importFinal = new QAction(QStringLiteral("Importar para o Final da Carta"), FINAL);
    connect(importFinal, &QAction::triggered, this, [this] {
        const QString path =
            ui::openFile(QStringLiteral("Arquivos para formar Carta"), QStringLiteral("Cartas (*.rtf;*.txt)"));
        if (!path.isEmpty())
            importar(path, false);
    });
    FINAL->addAction(importFinal);
    BTN_ALTERAR = new QPushButton(QStringLiteral("Alterar"), this);
    BTN_SALVAR = new QPushButton(QStringLiteral("Salvar"), this);
    BTN_NOVA = new QPushButton(QStringLiteral("Nova Carta"), this);
    BTN_EXCLUIR = new QPushButton(QStringLiteral("Excluir Carta"), this);
    BTN_IMPRIMIR = new QPushButton(QStringLiteral("IMPRIMIR"), this);
    BTN_ETIQUETAS = new QPushButton(QStringLiteral("Etiquetas"), this);
    // Stays off until a template is loaded or saved. setEditing does not touch this button, so the
    // code that loads, saves or deletes has to set it.
    BTN_ALTERAR->setEnabled(false);
    Panel_opcoes = new QFrame(this);
    Panel_opcoes->setFrameShape(QFrame::Box);
    RB_ATRASO = new QRadioButton(QStringLiteral("Parcelas em Atraso"), Panel_opcoes);
    RB_PAGAS = new QRadioButton(QStringLiteral("Parcelas Pagas"), Panel_opcoes);
    RB_VENCER = new QRadioButton(QStringLiteral("Parcelas a Vencer"), Panel_opcoes);
    RB_NENHUMA = new QRadioButton(QStringLiteral("Nenhuma"), Panel_opcoes);
    auto* options = new QHBoxLayout(Panel_opcoes);
    options->addWidget(new QLabel(QStringLiteral("INCLUIR NA CARTA"), Panel_opcoes));
    for (QRadioButton* b : {RB_ATRASO, RB_PAGAS, RB_VENCER, RB_NENHUMA})
        options->addWidget(b);
    Panel_opcoes->hide();

    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("PESQUISAR CLIENTES POR"), this));
    search->addWidget(RG_FILTRO);
    search->addWidget(RadioGroup2);
    search->addWidget(ED_PESQ, 1);
    search->addWidget(Button1);
    auto* templates = new QHBoxLayout;
    templates->addWidget(new QLabel(QStringLiteral("TIPO DA CARTA"), this));
    templates->addWidget(CB_CARTA);
    for (QPushButton* b : {BTN_ALTERAR, BTN_SALVAR, BTN_NOVA, BTN_EXCLUIR, BTN_IMPRIMIR, BTN_ETIQUETAS})
        templates->addWidget(b);
    templates->addStretch();
    auto* tools = new QHBoxLayout;
    // Needs both editors to exist already, since it picks the first current_ and installs event
    // filters on them.
    buildTools(tools);
    auto* editors = new QHBoxLayout;
    editors->addWidget(CORPO, 3);
    editors->addWidget(FINAL, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(search);
    layout->addWidget(Panel_aniver);
    layout->addWidget(Panel_atraso);
    layout->addWidget(LBL_ENCONTRADOS);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(templates);
    layout->addWidget(Panel_opcoes);
    layout->addLayout(tools);
    layout->addLayout(editors, 1);
    resize(1150, 680);
    // Comes after the editors and the save button are created, because it changes all three.
    setEditing(false);

    connect(RG_FILTRO, &QComboBox::activated, this, [this] { RG_FILTROSelect(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(BTN_PESQANIVER, &QPushButton::clicked, this, [this] { pesquisarAniversario(); });
    connect(BTN_PESQATRASO, &QPushButton::clicked, this, [this] { pesquisarAtraso(); });
    // activated fires only when the user picks an entry. Filling the list in loadTemplates or
    // selecting the new title in salvar therefore does not load a template over the editors.
    connect(CB_CARTA, &QComboBox::activated, this, [this] { CB_CARTASelect(); });
    connect(BTN_ALTERAR, &QPushButton::clicked, this, [this] { alterar(); });
    connect(BTN_SALVAR, &QPushButton::clicked, this, [this] { salvar(); });
    connect(BTN_NOVA, &QPushButton::clicked, this, [this] { novaCarta(); });
    connect(BTN_EXCLUIR, &QPushButton::clicked, this, [this] { excluirCarta(); });
    connect(BTN_IMPRIMIR, &QPushButton::clicked, this, [this] { imprimir(); });
    connect(BTN_ETIQUETAS, &QPushButton::clicked, this, [this] { etiquetas(); });
}

// The row passed in has to be a QHBoxLayout: the cast near the end relies on it to reach
// addStretch, which QLayout does not offer.
void TForm_cartas::buildTools(QLayout* row)
{
    // Gives the tools a target before either editor has had the focus, so they can use current_
    // without a null check.
    current_ = FINAL;
    CB_FONTE = new QFontComboBox(this);
    CB_FONTE->setCurrentFont(QFont(QStringLiteral("Arial")));
    CB_TAMANHO = new QComboBox(this);
    for (int size = 6; size <= 14; ++size)
        CB_TAMANHO->addItem(QString::number(size));
    for (int size = 16; size <= 40; size += 2)
        CB_TAMANHO->addItem(QString::number(size));
    for (int size = 44; size <= 72; size += 4)
        CB_TAMANHO->addItem(QString::number(size));
    CB_TAMANHO->setCurrentText(QStringLiteral("12"));
    // Creates, connects and places a button in one go, so the order of the calls is the order on
    // screen.
    const auto tool = [this, row](const QString& text, auto action) {
        auto* button = new QToolButton(this);
        button->setText(text);
        connect(button, &QToolButton::clicked, this, action);
        row->addWidget(button);
        return button;
    };
    row->addWidget(CB_FONTE);
    row->addWidget(CB_TAMANHO);
    BTN_NEGRITO = tool(QStringLiteral("N"), [this] { negrito(); });
    BTN_ITALICO = tool(QStringLiteral("I"), [this] { italico(); });
    BTN_SUBLINHADO = tool(QStringLiteral("S"), [this] { sublinhado(); });
    BTN_ESQUERDA = tool(QStringLiteral("Esquerda"), [this] { alinhar(Qt::AlignLeft); });
    BTN_CENTRO = tool(QStringLiteral("Centro"), [this] { alinhar(Qt::AlignHCenter); });
    BTN_DIREITA = tool(QStringLiteral("Direita"), [this] { alinhar(Qt::AlignRight); });
    CB_COR = new QComboBox(this);
    const std::pair<const char*, QColor> colours[] = {
        {"Preto", QColor(0, 0, 0)},
        {"Marrom", QColor(128, 0, 0)},
        {"Verde", QColor(0, 128, 0)},
        {"Oliva", QColor(128, 128, 0)},
        {"Azul-marinho", QColor(0, 0, 128)},
        {"Roxo", QColor(128, 0, 128)},
        {"Azul-petróleo", QColor(0, 128, 128)},
        {"Cinza", QColor(128, 128, 128)},
        {"Prata", QColor(192, 192, 192)},
        {"Vermelho", QColor(255, 0, 0)},
        {"Lima", QColor(0, 255, 0)},
        {"Amarelo", QColor(255, 255, 0)},
        {"Azul", QColor(0, 0, 255)},
        {"Fúcsia", QColor(255, 0, 255)},
        {"Água", QColor(0, 255, 255)},
        {"Branco", QColor(255, 255, 255)},
    };
    for (const auto& [name, colour] : colours) {
        QPixmap swatch(14, 14);
        swatch.fill(colour);
        // The colour travels as item data and the handler below reads it back from there, so the
        // names can be changed or translated freely.
        CB_COR->addItem(QIcon(swatch), QString::fromUtf8(name), colour);
    }
    row->addWidget(CB_COR);
    connect(CB_COR, &QComboBox::activated, this, [this](int index) { cor(CB_COR->itemData(index).value<QColor>()); });
    BTN_RECORTAR = tool(QStringLiteral("Recortar"), [this] { recortar(); });
    BTN_COPIAR = tool(QStringLiteral("Copiar"), [this] { copiar(); });
    BTN_COLAR = tool(QStringLiteral("Colar"), [this] { colar(); });
    static_cast<QHBoxLayout*>(row)->addStretch();
    // Connected only after Arial was set above; otherwise that first value would already run fonte
    // on the letter.
    connect(CB_FONTE, &QFontComboBox::currentFontChanged, this, [this](const QFont& f) { fonte(f.family()); });
    connect(CB_TAMANHO, &QComboBox::activated, this, [this] { tamanho(CB_TAMANHO->currentText().toInt()); });
    CORPO->installEventFilter(this);
    FINAL->installEventFilter(this);
    // the two lists follow the font of the text under the cursor
    for (QTextEdit* editor : {CORPO, FINAL})
        connect(editor, &QTextEdit::currentCharFormatChanged, this, [this, editor](const QTextCharFormat& format) {
            // The other editor also reports format changes, for example while a template is loaded
            // into it, and those must not move the lists.
            if (editor != current_)
                return;
            // Without the blockers, showing the font at the cursor would emit currentFontChanged
            // and run fonte, which formats the text and can put a stored template into edit mode
            // just because the cursor moved.
            const QSignalBlocker fontBlock(CB_FONTE);
            const QSignalBlocker sizeBlock(CB_TAMANHO);
            const QStringList families = format.fontFamilies().toStringList();
            if (!families.isEmpty())
                CB_FONTE->setCurrentFont(QFont(families.first()));
            // A size that is not in the list, such as 42, leaves the previous entry showing. Text
            // without a point size of its own reports 0 and is skipped.
            if (format.fontPointSize() > 0)
                CB_TAMANHO->setCurrentText(QString::number(format.fontPointSize()));
        });
}

bool TForm_cartas::eventFilter(QObject* watched, QEvent* event)
{
    // Remembers the last editor that had the focus, so picking a font or size, which moves the
    // focus to the list, still acts on that text. The event is only observed and goes on to the
    // base class.
    if (event->type() == QEvent::FocusIn && (watched == CORPO || watched == FINAL))
        current_ = static_cast<QTextEdit*>(watched);
    return ui::Form::eventFilter(watched, event);
}

// A tool used on a stored template puts it into edit mode, as "Alterar" does.
bool TForm_cartas::editavel()
{
    if (!current_->isReadOnly())
        return true;
    // With no stored template open there is nothing to switch into edit mode. A new letter does
    // not get this far, because novaCarta has already made the editors writable.
    if (templateKey_ <= 0)
        return false;
    setEditing(true);
    return !current_->isReadOnly();
}

// Common path of the character tools. Merging changes only the properties set in the format, so
// each tool fills in one and the rest of the text's look survives: making a red word bold keeps it
// red.
void TForm_cartas::mergeFormat(const QTextCharFormat& format)
{
    if (!editavel())
        return;
    QTextCursor cursor = current_->textCursor();
    // The cursor is a copy, so selecting the word here does not show as a selection in the editor.
    if (!cursor.hasSelection())
        cursor.select(QTextCursor::WordUnderCursor);
    cursor.mergeCharFormat(format);
    // Also sets the format for what is typed next, which matters when the cursor is not on a word.
    current_->mergeCurrentCharFormat(format);
}

void TForm_cartas::negrito()
{
    QTextCharFormat format;
    // The format at the cursor decides for the whole selection, so a partly bold one becomes
    // uniform. Weights heavier than Bold count as bold and are switched off.
    format.setFontWeight(current_->textCursor().charFormat().fontWeight() >= QFont::Bold ? QFont::Normal : QFont::Bold);
    mergeFormat(format);
}

void TForm_cartas::italico()
{
    QTextCharFormat format;
    format.setFontItalic(!current_->textCursor().charFormat().fontItalic());
    mergeFormat(format);
}

void TForm_cartas::sublinhado()
{
    QTextCharFormat format;
    format.setFontUnderline(!current_->textCursor().charFormat().fontUnderline());
    mergeFormat(format);
}

void TForm_cartas::alinhar(Qt::Alignment alignment)
{
    // Alignment belongs to the paragraph, not to characters, so it cannot go through mergeFormat
    // and has to ask editavel itself.
    if (editavel())
        current_->setAlignment(alignment);
}

void TForm_cartas::fonte(const QString& family)
{
    QTextCharFormat format;
    format.setFontFamilies({family});
    mergeFormat(format);
}

void TForm_cartas::tamanho(int points)
{
    // Text that is not a number converts to 0, which is no usable font size.
    if (points <= 0)
        return;
    QTextCharFormat format;
    format.setFontPointSize(points);
    mergeFormat(format);
}

void TForm_cartas::cor(const QColor& color)
{
    // A list entry without a colour in its data would arrive here as an invalid QColor.
    if (!color.isValid())
        return;
    QTextCharFormat format;
    format.setForeground(color);
    mergeFormat(format);
}

void TForm_cartas::recortar()
{
    if (editavel())
        current_->cut();
}

void TForm_cartas::copiar()
{
    // Copying changes nothing, so unlike cutting and pasting it does not switch a stored template
    // into edit mode.
    current_->copy();
}

void TForm_cartas::colar()
{
    if (editavel())
        current_->paste();
}

// Puts both option groups on their defaults, a "contains" search and no instalments, and reads the
// template list again.
void TForm_cartas::formShow()
{
    RB_CONTENHA->setChecked(true);
    RB_NENHUMA->setChecked(true);
    loadTemplates();
}

// Body and closing are switched together because salvar writes both in one statement. The
// background role and the save button follow the same state, so the window shows whether typing is
// possible.
void TForm_cartas::setEditing(bool on)
{
    for (QTextEdit* editor : {CORPO, FINAL}) {
        editor->setReadOnly(!on);
        editor->setBackgroundRole(on ? QPalette::Base : QPalette::Button);
    }
    BTN_SALVAR->setEnabled(on);
}

// Refills the list only: the editors and templateKey_ stay as they are, and callers that changed
// the templates adjust those themselves. A failure is shown here and does not reach the caller.
void TForm_cartas::loadTemplates()
{
    try {
        CB_CARTA->clear();
        db::SqlQuery query(DM->CONEX, QStringLiteral("select AUTCOCART, TITULO from CARTAS ORDER BY TITULO"));
        // The key goes along as item data; CB_CARTASelect and salvar read it back from there,
        // since titles are only for display.
        for (query.open(); !query.eof(); query.next())
            CB_CARTA->addItem(query.field(1).asString(), query.field(0).asInt());
        // Qt selects the first entry added to an empty list, which would look as if that template
        // were open.
        CB_CARTA->setCurrentIndex(-1);
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

letters::Filter TForm_cartas::filter() const
{
    // With nothing chosen, the index -1 becomes a value that equals none of the enumerators. The
    // comparisons with Aniversario and Atraso are then simply false, but code that needs a real
    // filter must check the index first.
    return static_cast<letters::Filter>(RG_FILTRO->currentIndex());
}

void TForm_cartas::RG_FILTROSelect()
{
    Panel_aniver->setVisible(filter() == letters::Filter::Aniversario);
    Panel_atraso->setVisible(filter() == letters::Filter::Atraso);
    if (filter() != letters::Filter::Aniversario && filter() != letters::Filter::Atraso)
        ED_PESQ->setFocus();
}

void TForm_cartas::Button1Click()
{
    if (RG_FILTRO->currentIndex() < 0)
        return;
    // These two filters have no text column, so they must branch off before textSelection is
    // reached.
    if (filter() == letters::Filter::Aniversario) {
        pesquisarAniversario();
        return;
    }
    if (filter() == letters::Filter::Atraso) {
        pesquisarAtraso();
        return;
    }
    // The text is searched trimmed and in upper case, and written back so that the box shows what
    // was really looked for.
    const QString text = ED_PESQ->text().trimmed().toUpper();
    ED_PESQ->setText(text);
    const letters::Selection selection = letters::textSelection(filter(), text, RB_IGUAL->isChecked());
    aplicarSelecao(selection, ED_PESQ);
}

// Runs a customer selection into the list, or tells its refusal and puts the
// cursor back where the text was typed.
void TForm_cartas::aplicarSelecao(const letters::Selection& selection, QWidget* campo)
{
    if (!selection.refusal.isEmpty()) {
        say(selection.refusal);
        campo->setFocus();
        return;
    }
    try {
        ui::WaitCursor wait;
        // The old list is closed before the new statement is set. If the search then fails, no
        // earlier result is left that could be printed by mistake.
        CDS_FILTRACLI->close();
        CDS_FILTRACLI->setCommandText(selection.sql);
        // Entry i of the list is bound to :Pi, in the order the selection filled it. For a
        // birthday search P0 is the month, P1 the first day and P2 the last.
        for (int i = 0; i < selection.params.size(); ++i)
            CDS_FILTRACLI->setParam(QStringLiteral("P%1").arg(i), selection.params[i]);
        CDS_FILTRACLI->open();
        LBL_ENCONTRADOS->setText(QStringLiteral("Clientes encontrados: ")
                                 + QString::number(CDS_FILTRACLI->recordCount()));
    } catch (const std::exception& e) {
        shell::showSearchError(e, campo);
    }
}

void TForm_cartas::pesquisarAniversario()
{
    const letters::Selection selection = letters::birthdaySelection(ED_DIA1->text(), ED_DIA2->text());
    // A refusal puts the cursor in the first box, whichever of the two dates was wrong.
    aplicarSelecao(selection, ED_DIA1);
}

void TForm_cartas::pesquisarAtraso()
{
    // Only tells the user how to go on: the overdue customers are looked up by recipients() when
    // letters or labels are requested, so the grid does not list them.
    say(QStringLiteral("Este tipo de pesquisa de CLIENTES EM ATRASO já Visualiza direto na Tela a Impressão ou o uso "
                       "da Etiquetas!\r\rEscolha o que deseja: IMPRIMIR ou ETIQUETAS"));
}

void TForm_cartas::CB_CARTASelect()
{
    const int key = CB_CARTA->currentData().toInt();
    try {
        db::SqlQuery query(DM->CONEX, QStringLiteral("select CORPO, FINAL from CARTAS where AUTCOCART=:K"));
        query.setInt(QStringLiteral("K"), key);
        query.open();
        // The template may have been deleted since the list was filled. The editors and
        // templateKey_ then stay on what was open before, which is why the key is assigned only
        // after this check.
        if (query.eof())
            return;
        templateKey_ = key;
        const auto show = [](QTextEdit* editor, const QString& stored) {
            // salvar stores the RTF bytes with fromLatin1, one character for each byte, so
            // toLatin1 gives back exactly the bytes that were written.
            const QByteArray bytes = stored.toLatin1();
            if (rtf::looksLikeRtf(bytes) && rtf::read(bytes, *editor->document()))
                return;
            editor->setPlainText(stored); // plain text kept from before, or damaged RTF shown as it is
        };
        show(CORPO, query.field(0).asString());
        show(FINAL, query.field(1).asString());
        BTN_ALTERAR->setEnabled(true);
        // A loaded template opens read-only; "Alterar" or a formatting tool makes it writable.
        setEditing(false);
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

void TForm_cartas::alterar()
{
    if (templateKey_ > 0)
        setEditing(true);
}

void TForm_cartas::novaCarta()
{
    QString title;
    if (!ui::inputQuery(shell::identity::caption, QStringLiteral("Título da nova carta:"), title))
        return;
    // The title is trimmed, cut to 40 characters and tested before anything is cleared, so
    // cancelling or a blank title leaves the open letter untouched.
    title = title.trimmed().left(40);
    if (title.isEmpty())
        return;
    newTitle_ = title;
    // Marks a letter that has no row yet. Nothing reaches the database until salvar, which takes
    // the title from newTitle_.
    templateKey_ = -1;
    CORPO->clear();
    FINAL->clear();
    setEditing(true);
    CORPO->setFocus();
}

// Writes both editors as RTF, with an INSERT or an UPDATE depending on templateKey_. Read-only
// mode, the key and the success message change only after the commit, so a failed save leaves the
// user where they were.
void TForm_cartas::salvar()
{
    const QByteArray corpo = rtf::write(*CORPO->document());
    const QByteArray final = rtf::write(*FINAL->document());
    try {
        // commit is reached only once a statement has been executed; an exception or the early
        // return leaves this scope without it.
        db::Transaction transaction(DM->CONEX);
        if (templateKey_ == -1) {
            db::SqlQuery insert(DM->CONEX,
                                QStringLiteral("INSERT INTO CARTAS (TITULO, CORPO, FINAL) VALUES (:T, :C, :F)"));
            insert.setString(QStringLiteral("T"), newTitle_);
            insert.setString(QStringLiteral("C"), QString::fromLatin1(corpo));
            insert.setString(QStringLiteral("F"), QString::fromLatin1(final));
            insert.execute();
        } else if (templateKey_ > 0) {
            db::SqlQuery update(DM->CONEX, QStringLiteral("UPDATE CARTAS SET CORPO=:C, FINAL=:F WHERE AUTCOCART=:K"));
            update.setString(QStringLiteral("C"), QString::fromLatin1(corpo));
            update.setString(QStringLiteral("F"), QString::fromLatin1(final));
            update.setInt(QStringLiteral("K"), templateKey_);
            update.execute();
        } else {
            return;
        }
        transaction.commit();
    } catch (const std::exception& e) {
        shell::showError(e); // the template stays in edit mode with its typing
        return;
    }
    // The INSERT does not supply AUTCOCART, so the key is read back through the refilled list.
    // With it in templateKey_, saving again updates the row instead of inserting another.
    if (templateKey_ == -1) {
        loadTemplates();
        CB_CARTA->setCurrentIndex(CB_CARTA->findText(newTitle_));
        templateKey_ = CB_CARTA->currentData().toInt();
    }
    BTN_ALTERAR->setEnabled(true);
    setEditing(false);
    say(QStringLiteral("Dados gravados com sucesso!"));
}

void TForm_cartas::excluirCarta()
{
    // A new letter has no row to delete, so -1 is turned away here as well as 0.
    if (templateKey_ <= 0)
        return;
    if (!ui::confirm(QStringLiteral("Deseja excluir essa Carta?"), shell::identity::caption))
        return;
    try {
        db::Transaction transaction(DM->CONEX);
        db::SqlQuery deletion(DM->CONEX, QStringLiteral("DELETE FROM CARTAS WHERE AUTCOCART=:K"));
        deletion.setInt(QStringLiteral("K"), templateKey_);
        deletion.execute();
        transaction.commit();
    } catch (const std::exception& e) {
        shell::showError(e);
        return;
    }
    // Reached only after the commit: if the deletion fails, the template stays open with its text
    // and key. The key is reset so that later actions do not refer to the deleted row.
    templateKey_ = 0;
    CORPO->clear();
    FINAL->clear();
    BTN_ALTERAR->setEnabled(false);
    loadTemplates();
}

// Replaces one part of the letter with the contents of a file. It only fills the editor and turns
// on editing; storing the result is left to salvar.
bool TForm_cartas::importar(const QString& path, bool corpo)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        shell::showError(QStringLiteral("Não foi possível abrir o arquivo ") + path);
        return false;
    }
    // Reading is bounded whatever the size of the file, and the one extra byte makes a file over
    // the limit still recognisable as too long.
    const QByteArray bytes = file.read(rtf::kMaxInput + 1);
    QTextEdit* target = corpo ? CORPO : FINAL;
    // The file is read into a separate document first, so an RTF that cannot be read leaves the
    // editor's text as it was.
    QTextDocument loaded;
    // Here the extension decides, in any letter case, whereas a stored template is recognised by
    // its content. Other files are taken as UTF-8 text.
    if (path.endsWith(QStringLiteral(".rtf"), Qt::CaseInsensitive)) {
        QString error;
        if (!rtf::read(bytes, loaded, &error)) {
            shell::showError(error);
            return false;
        }
    } else {
        loaded.setPlainText(QString::fromUtf8(bytes));
    }
    target->document()->setHtml(loaded.toHtml());
    setEditing(true);
    return true;
}

// Gathers the people for both letters and labels, from a fresh query for the overdue filter or
// from the rows of the last search for the others. It uses the filter chosen now, not the one that
// was active when the grid was filled.
std::vector<letters::Recipient> TForm_cartas::recipients()
{
    std::vector<letters::Recipient> result;
    if (filter() == letters::Filter::Atraso) {
        // The complement is passed a second time because buildLetters takes it from the Recipient
        // and not from the address.
        for (const labels::Customer& c : labels::overdueCustomers(DM->CONEX, DateEdit1->date(), DateEdit2->date(),
                                                                  CB_DIAS->currentText().toInt(), QDate::currentDate()))
            result.push_back({c.codigo, c, c.complemento});
        return result;
    }
    db::ClientDataSet& s = *CDS_FILTRACLI;
    const auto f = [&](const char* name) { return s.fieldByName(QLatin1String(name))->asString(); };
    // Reads every row found, not just the one selected in the grid. This moves the dataset's own
    // cursor, so it is set back to the first row afterwards.
    for (s.first(); !s.eof(); s.next()) {
        letters::Recipient r;
        r.codigo = s.fieldByName(QStringLiteral("COD_CLI"))->asInteger();
        // The values go in by position: name, address, district, postal code, city, state. They
        // are all strings, so a swapped pair would compile and only show up on the printed
        // address.
        r.address = {f("NOME_CLI"), f("END_CLI"), f("BAIRRO_CLI"), f("CEP_CLI"), f("CIDADE_CLI"), f("ESTADO_CLI")};
        r.complemento = f("COMPL_CLI");
        result.push_back(r);
    }
    s.first();
    return result;
}

void TForm_cartas::imprimir()
{
    const bool overdue = filter() == letters::Filter::Atraso;
    // Overdue customers never pass through the dataset, so an open search is required only for the
    // other filters.
    if (!overdue && !CDS_FILTRACLI->isActive()) {
        say(QStringLiteral("Não há dados pesquisados!"));
        return;
    }
    // Both dates go into the overdue query made by recipients(), so they are checked before
    // anything is shown or printed.
    if (overdue && (!DateEdit1->date().isValid() || !DateEdit2->date().isValid())) {
        say(QStringLiteral("Informe o Período!"));
        return;
    }
    // Printing takes two clicks the first time: one shows the choice of instalments and stops, the
    // next prints. The panel is not hidden again, so later clicks print at once with the choice it
    // shows.
    if (!Panel_opcoes->isVisible()) {
        if (!overdue)
            CDS_FILTRACLI->first();
        Panel_opcoes->show();
        return;
    }
    // Falls back to Nenhuma when no other button is checked, which also selects the report without
    // instalments.
    const letters::Include include = RB_ATRASO->isChecked() ? letters::Include::Atrasadas
        : RB_PAGAS->isChecked()                             ? letters::Include::Pagas
        : RB_VENCER->isChecked()                            ? letters::Include::AVencer
                                                            : letters::Include::Nenhuma;
    try {
        ui::WaitCursor wait;
        // The editors are passed as they stand, so unsaved changes are printed too. HTML carries
        // the fonts and colours set with the tools.
        auto report = letters::buildLetters(DM->CONEX, recipients(), CORPO->toHtml(), FINAL->toHtml(), include,
                                            QDate::currentDate(), registers::nomeEmpresa());
        registers::imprimirRelatorio(std::move(report), QStringLiteral("Cartas Comerciais"));
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

// Uses the same recipients() as the letters, but passes on only the address part, since labels
// need no instalments. No choice of instalments is asked for, so the label window opens at the
// first click.
void TForm_cartas::etiquetas()
{
    const bool overdue = filter() == letters::Filter::Atraso;
    if (!overdue && !CDS_FILTRACLI->isActive()) {
        say(QStringLiteral("Não há dados pesquisados!"));
        return;
    }
    try {
        std::vector<labels::Customer> customers;
        for (const letters::Recipient& r : recipients())
            customers.push_back(r.address);
        auto window = std::make_unique<TForm_etiquetas>();
        window->setCustomerMode(std::move(customers));
        ui::showModal(window.get());
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}
