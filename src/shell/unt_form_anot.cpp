/*
 * Drives the notepad window: one dataset holds the notes, the grid lists their titles, and a
 * rich-text editor shows the content of the current row. Control runs mostly through dataset
 * events: a scroll fills the editor from the row and may sign a waiting shared note, while a post
 * copies typed text back into the row. Two flags keep these directions apart, mostrando_ while the
 * editor is being filled and editado_ once it holds typing. A third, carga_anot, has to be off for
 * code to pass over waiting notes without signing them. Posted rows stay pending until they are
 * applied in a transaction.
 */
#include "shell/unt_form_anot.h"

#include "data/unt_mod.h"
#include "platform/db/apply_in_transaction.h"
#include "platform/db/client_dataset.h"
#include "platform/db/subscribe.h"
#include "platform/ui/data_source.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/dialogs.h"
#include "shell/accessory_sql.h"
#include "shell/error_door.h"
#include "shell/help_door.h"
#include "shell/note_text.h"
#include "shell/program_identity.h"
#include "shell/session.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPagedPaintDevice>
#include <QPrinter>
#include <QRadioButton>
#include <QStyle>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kTitulo = QStringLiteral("BLOCO DE ANOTAÇÕES");
const QString kPerguntaTitulo = QStringLiteral("Informe o Título dessa Nota:");
// Titles are upper-cased first and cut afterwards, because upper-casing can lengthen a text ("ß"
// becomes "SS"). An 80-character title keeps its first 75.
constexpr int kMaxTitulo = 75;

// Reads an integer column of the current row, with null counting as 0. A row whose sharing flags
// were never filled therefore reads as not shared.
int valor(const db::ClientDataSet& cds, const char* name)
{
    const db::Field* f = cds.fieldByName(QString::fromLatin1(name));
    return f->isNull() ? 0 : f->asInteger();
}

// A text, when given, takes the place of the icon, so callers that pass one can leave the icon as
// {}.
QToolButton* toolButton(QWidget* parent, const QString& hint, QStyle::StandardPixmap icon, const QString& text = {})
{
    auto* b = new QToolButton(parent);
    b->setAutoRaise(true); // lights up under the mouse
    b->setToolTip(hint);
    if (text.isEmpty())
        b->setIcon(parent->style()->standardIcon(icon));
    else
        b->setText(text);
    // Without focus of its own, a click on the button leaves the keyboard in the editor, and
    // typing can go on at once.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

TForm_anot::TForm_anot(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("Form_anot"));
    setCaption(QStringLiteral("QUIRANOVA - Bloco de Anotações"));
    CDS_ANOT = std::make_unique<db::ClientDataSet>();
    CDS_ANOT->setConnection(&DM->CONEX);
    CDS_ANOT->setPacketRecords(-1);
    CDS_ANOT->setUpdateTable(QStringLiteral("ANOTAR"));
    CDS_ANOT->setKeyFields(QStringLiteral("COD_ANOT"));
    DS_ANOT = new ui::DataSource(CDS_ANOT.get(), this);
    DS_ANOT->setAutoEdit(false);

    auto* heading = new QLabel(QStringLiteral("BLOCO DE ANOTAÇÕES PARTICULAR"), this);
    QFont big = heading->font();
    big.setBold(true);
    big.setPointSize(big.pointSize() + 4);
    heading->setFont(big);

    // --- left: search, new note, titles ---
    Edit1 = new QLineEdit(this);
    RadioButton1 = new QRadioButton(QStringLiteral("Qualquer parte"), this);
    RadioButton2 = new QRadioButton(QStringLiteral("Iniciais"), this);
    RadioButton1->setChecked(true);
    BTN_NOVO = new QPushButton(QStringLiteral("CRIAR NOTA"), this);
    DBGrid1 = new ui::DBGrid(this);
    DBGrid1->setDataSource(DS_ANOT);
    DBGrid1->setRowSelect(true);
    DBGrid1->setColumns({{QStringLiteral("TITULO_ANOT"), QStringLiteral("TÍTULO DA ANOTAÇÃO"), {}, 280}});
    // Paints waiting notes red with the same three tests as aguardaLeitura, but on the values of
    // the row being drawn, since the grid draws rows other than the current one. With COMPART_ANOT
    // 1, LIDO_ANOT 1 and USUCOMPART_ANOT 7, operator 3 sees the title in red and operator 7 does
    // not. Keep both places in step.
    DBGrid1->setCellStyler([this](const ui::CellContext& cell, ui::CellStyle& style) {
        const int me = shell::session().cod_oper;
        if (cell.value(QStringLiteral("COMPART_ANOT")).toInt() == 1
            && cell.value(QStringLiteral("LIDO_ANOT")).toInt() == 1
            && cell.value(QStringLiteral("USUCOMPART_ANOT")).toInt() != me)
            style.foreground = QColor(Qt::red);
    });
    // With this policy the grid builds its right-click menu from the actions added to it, so no
    // menu object is needed.
    DBGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);
    ExcluirAnotao1 = new QAction(QStringLiteral("Excluir Anotação"), DBGrid1);
    AlteraroNomedoTtulo1 = new QAction(QStringLiteral("Alterar o Nome do Título"), DBGrid1);
    DBGrid1->addAction(ExcluirAnotao1);
    DBGrid1->addAction(AlteraroNomedoTtulo1);
    BTN_LERCOMPARTI = new QPushButton(QStringLiteral("Ler Notas Compartilhadas"), this);
    BTN_LERCOMPARTI->setVisible(false);
    Shape1 = new QFrame(this);
    Shape1->setFrameShape(QFrame::Box);
    Shape1->setLineWidth(3);
    Shape1->setStyleSheet(QStringLiteral("QFrame { color: red; }"));
    Shape1->setFixedHeight(8);
    Shape1->setVisible(false);
    Timer1 = new QTimer(this);
    // Each tick flips the frame's visibility, so 500 ms gives one full blink per second.
    Timer1->setInterval(500);

    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("PESQUISAR POR TÍTULO"), this));
    left->addWidget(Edit1);
    auto* options = new QHBoxLayout;
    options->addWidget(RadioButton1);
    options->addWidget(RadioButton2);
    options->addStretch(1);
    left->addLayout(options);
    left->addWidget(BTN_NOVO);
    left->addWidget(DBGrid1, 1);
    left->addWidget(BTN_LERCOMPARTI);
    left->addWidget(Shape1);

    // --- right: toolbar, editor, operator ---
    Image14 = toolButton(this, QStringLiteral("Pesquisar"), QStyle::SP_FileDialogContentsView);
    Image19 = toolButton(this, QStringLiteral("Imprimir"), QStyle::SP_FileDialogDetailedView);
    img_salvar_anot = toolButton(this, QStringLiteral("Salvar Anotações"), QStyle::SP_DialogSaveButton);
    // Save starts dark; from here on acenderSalvar switches it as the row changes state.
    img_salvar_anot->setEnabled(false);
    img_negrito_acende = toolButton(this, QStringLiteral("Negrito"), {}, QStringLiteral("N"));
    QFont f = img_negrito_acende->font();
    f.setBold(true);
    img_negrito_acende->setFont(f);
    img_sublinhado_amarelo = toolButton(this, QStringLiteral("Sublinhado"), {}, QStringLiteral("S"));
    f = img_sublinhado_amarelo->font();
    f.setUnderline(true);
    img_sublinhado_amarelo->setFont(f);
    img_riscado_amarelo = toolButton(this, QStringLiteral("Riscado"), {}, QStringLiteral("R"));
    f = img_riscado_amarelo->font();
    f.setStrikeOut(true);
    img_riscado_amarelo->setFont(f);
    ColorBox1 = new QComboBox(this);
    ColorBox1->setFocusPolicy(Qt::NoFocus);
    // The last two entries are read from the palette once, here, and keep those values for the
    // life of the window.
    const std::vector<std::pair<QString, QColor>> colours = {
        {QStringLiteral("Preto"), Qt::black},
        {QStringLiteral("Marrom"), QColor(128, 0, 0)},
        {QStringLiteral("Verde"), QColor(0, 128, 0)},
        {QStringLiteral("Oliva"), QColor(128, 128, 0)},
        {QStringLiteral("Azul-marinho"), QColor(0, 0, 128)},
        {QStringLiteral("Roxo"), QColor(128, 0, 128)},
        {QStringLiteral("Azul-petróleo"), QColor(0, 128, 128)},
        {QStringLiteral("Cinza"), QColor(128, 128, 128)},
        {QStringLiteral("Prata"), QColor(192, 192, 192)},
        {QStringLiteral("Vermelho"), Qt::red},
        {QStringLiteral("Lima"), Qt::green},
        {QStringLiteral("Amarelo"), Qt::yellow},
        {QStringLiteral("Azul"), Qt::blue},
        {QStringLiteral("Fúcsia"), Qt::magenta},
        {QStringLiteral("Água"), Qt::cyan},
        {QStringLiteral("Branco"), Qt::white},
        {QStringLiteral("Texto da janela"), palette().color(QPalette::WindowText)},
        {QStringLiteral("Destaque"), palette().color(QPalette::Highlight)},
    };
    for (const auto& [name, colour] : colours) {
        QPixmap swatch(12, 12);
        swatch.fill(colour);
        // The colour travels as the item's data, which is where ColorBox1Select reads it back. The
        // name is for display.
        ColorBox1->addItem(QIcon(swatch), name, colour);
    }
    // Looked up by its label, so renaming that entry above must be matched here, or findText
    // returns -1 and the box starts with nothing selected. Setting the index in code does not emit
    // activated, so no colour is applied to the editor yet.
    ColorBox1->setCurrentIndex(ColorBox1->findText(QStringLiteral("Fúcsia")));
    img_relogio = toolButton(this, QStringLiteral("Adiciona Data Atual"), QStyle::SP_BrowserReload);
    img_recortar = toolButton(this, QStringLiteral("Recortar texto"), {}, QStringLiteral("Recortar"));
    img_copiar = toolButton(this, QStringLiteral("Copiar texto"), {}, QStringLiteral("Copiar"));
    img_colar = toolButton(this, QStringLiteral("Colar texto"), {}, QStringLiteral("Colar"));
    CheckBox1 = new QCheckBox(QStringLiteral("Compartilhar"), this);
    CheckBox1->setFocusPolicy(Qt::NoFocus);

    auto* toolbar = new QHBoxLayout;
    // The list type is spelled out because the pointers are of different classes and the compiler
    // could not deduce a common one.
    for (QWidget* w : std::initializer_list<QWidget*>{Image14, Image19, img_salvar_anot, img_negrito_acende,
                                                      img_sublinhado_amarelo, img_riscado_amarelo, ColorBox1,
                                                      img_relogio, img_recortar, img_copiar, img_colar})
        toolbar->addWidget(w);
    toolbar->addStretch(1);
    toolbar->addWidget(CheckBox1);

    DBR_NOTAS = new QTextEdit(this);
    DBR_NOTAS->setAcceptRichText(true);
    LBL_CRIADOPOR = new QLabel(this);
    QFont bold = LBL_CRIADOPOR->font();
    bold.setBold(true);
    LBL_CRIADOPOR->setFont(bold);
    auto* creator = new QHBoxLayout;
    creator->addWidget(new QLabel(QStringLiteral("Anotação Criada por: ["), this));
    creator->addWidget(LBL_CRIADOPOR);
    creator->addWidget(new QLabel(QStringLiteral("]"), this));
    creator->addStretch(1);

    auto* right = new QVBoxLayout;
    right->addLayout(toolbar);
    right->addWidget(DBR_NOTAS, 1);
    right->addLayout(creator);

    auto* body = new QHBoxLayout;
    body->addLayout(left);
    body->addLayout(right, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(body, 1);
    resize(1000, 620);

    connect(Edit1, &QLineEdit::textChanged, this, [this] { Edit1Change(); });
    // Switching the match mode runs no query by itself. Edit1Change reads the mode at the next
    // change of the text.
    connect(RadioButton1, &QRadioButton::clicked, this, [this] { Edit1->setFocus(); });
    connect(RadioButton2, &QRadioButton::clicked, this, [this] { Edit1->setFocus(); });
    connect(BTN_NOVO, &QPushButton::clicked, this, [this] { BTN_NOVOClick(); });
    connect(BTN_LERCOMPARTI, &QPushButton::clicked, this, [this] { BTN_LERCOMPARTIClick(); });
    connect(ExcluirAnotao1, &QAction::triggered, this, [this] { ExcluirAnotao1Click(); });
    connect(AlteraroNomedoTtulo1, &QAction::triggered, this, [this] { AlteraroNomedoTtulo1Click(); });
    connect(Image14, &QToolButton::clicked, this, [this] { Image14Click(); });
    connect(Image19, &QToolButton::clicked, this, [this] { Image19Click(); });
    connect(img_salvar_anot, &QToolButton::clicked, this, [this] { img_salvar_anotClick(); });
    connect(img_negrito_acende, &QToolButton::clicked, this, [this] { img_negrito_acendeClick(); });
    connect(img_sublinhado_amarelo, &QToolButton::clicked, this, [this] { img_sublinhado_amareloClick(); });
    connect(img_riscado_amarelo, &QToolButton::clicked, this, [this] { img_riscado_amareloClick(); });
    // activated fires on a choice by the operator, even of the colour already shown, so the same
    // colour can be applied again to another selection.
    connect(ColorBox1, &QComboBox::activated, this, [this] { ColorBox1Select(); });
    connect(img_relogio, &QToolButton::clicked, this, [this] { img_relogioClick(); });
    connect(img_recortar, &QToolButton::clicked, this, [this] { img_recortarClick(); });
    connect(img_copiar, &QToolButton::clicked, this, [this] { img_copiarClick(); });
    connect(img_colar, &QToolButton::clicked, this, [this] { img_colarClick(); });
    // The tick itself is read at saving time. The click just puts the row into edit, which lights
    // Save.
    connect(CheckBox1, &QCheckBox::clicked, this, [this] { entrarEmEdicao(); });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    // Qt emits this signal for formatting as well as for typing, so a change to bold alone also
    // marks the editor as edited. It fires too when mostrarNota fills the editor, and without the
    // mostrando_ test showing a note would put it into edit.
    connect(DBR_NOTAS, &QTextEdit::textChanged, this, [this] {
        if (mostrando_)
            return;
        entrarEmEdicao();
        editado_ = true;
    });

    // Runs after each move to another row. mostrarNota comes first because it clears editado_, so
    // the post made by MarcarComoLido cannot write old editor text over the signed content. A
    // failed name lookup is reported and the marking still goes ahead.
    const auto moved = [this](db::ClientDataSet& cds) {
        mostrarNota();
        // A row being inserted has no stored creator yet; BTN_NOVOClick fills the label for it.
        if (cds.state() == db::DataSetState::Browse && !cds.isEmpty()) {
            try {
                accessories::Statement name = accessories::operatorName(valor(cds, "USU_ANOT"));
                db::ClientDataSet row;
                row.setConnection(&DM->CONEX);
                row.setReadOnly(true);
                accessories::openWith(row, name);
                LBL_CRIADOPOR->setText(row.isEmpty() ? QString()
                                                     : row.fieldByName(QStringLiteral("USUARIO"))->asString());
            } catch (const std::exception& e) {
                shell::showError(e);
            }
        }
        MarcarComoLido();
    };
    subscriptions_.push_back(db::subscribe(*CDS_ANOT, db::DataSetEvent::AfterScroll, moved));
    // Moving to another note posts the one being edited: its typing goes with it.
    subscriptions_.push_back(db::subscribe(*CDS_ANOT, db::DataSetEvent::BeforePost, [this](db::ClientDataSet& cds) {
        // Without typing, the row's own content stands. This matters when a post changes something
        // else, such as the title or the read mark with its signature line.
        if (editado_)
            cds.fieldByName(QStringLiteral("CONTEUDO_ANOT"))->setAsString(notes::store(*DBR_NOTAS->document()));
    }));
    // Cancelling restores the row, so the editor is filled from it again and the abandoned typing
    // disappears.
    subscriptions_.push_back(
        db::subscribe(*CDS_ANOT, db::DataSetEvent::AfterCancel, [this](db::ClientDataSet&) { mostrarNota(); }));
    subscriptions_.push_back(db::subscribe(*CDS_ANOT, db::DataSetEvent::AfterInsert, [this](db::ClientDataSet&) {
        mostrarNota();
        acenderSalvar(true);
    }));
    subscriptions_.push_back(
        db::subscribe(*CDS_ANOT, db::DataSetEvent::AfterEdit, [this](db::ClientDataSet&) { acenderSalvar(true); }));
    // The caption decides what BTN_NOVOClick does next, so it must go back once the new row is
    // posted; otherwise the next click would cancel instead of create.
    subscriptions_.push_back(db::subscribe(*CDS_ANOT, db::DataSetEvent::AfterPost, [this](db::ClientDataSet&) {
        BTN_NOVO->setText(QStringLiteral("CRIAR NOTA"));
    }));

    keys().map(Qt::Key_F2, [this] { close(); });
    keys().map(Qt::Key_F1, [] { shell::openHelp(); });
}

// Defined here because the header only forward-declares db::ClientDataSet, and unique_ptr needs
// the full type to delete it. Members are destroyed in reverse order, so subscriptions_ goes
// before the dataset its handlers listen to.
TForm_anot::~TForm_anot() = default;

// LIDO_ANOT is 1 while a shared note waits and 0 once it has been read. The operator who shared a
// note is never asked to read it. A row being inserted does not count, nor does an empty or closed
// list.
bool TForm_anot::aguardaLeitura() const
{
    const db::ClientDataSet& cds = *CDS_ANOT;
    if (!cds.isActive() || cds.isEmpty() || cds.state() == db::DataSetState::Insert)
        return false;
    return valor(cds, "COMPART_ANOT") == 1 && valor(cds, "LIDO_ANOT") == 1
        && valor(cds, "USUCOMPART_ANOT") != shell::session().cod_oper;
}

void TForm_anot::formShow()
{
    try {
        // Turned off before the opening, since opening, counting and first() all move the current
        // row and each move may reach MarcarComoLido.
        carga_anot = false;
        pararAviso();
        accessories::openWith(*CDS_ANOT, accessories::notesOf(shell::session().cod_oper));
        contarAguardando();
        // Counting leaves the dataset past its last row. Returning to the top before the flag goes
        // back on means the first note is shown without being signed.
        CDS_ANOT->first();
        carga_anot = true;
    } catch (const std::exception& e) {
        // Restored on failure too, or no later note could be marked as read.
        carga_anot = true;
        shell::showError(e);
    }
}

// Walks the whole list, so the caller must have carga_anot off and must reposition the dataset
// afterwards. It can raise the notice but does not take an old one down; formShow calls pararAviso
// beforehand.
void TForm_anot::contarAguardando()
{
    compartilhadas = 0;
    for (CDS_ANOT->first(); !CDS_ANOT->eof(); CDS_ANOT->next())
        if (aguardaLeitura())
            ++compartilhadas;
    if (compartilhadas > 0)
        mostrarAviso();
}

void TForm_anot::mostrarAviso()
{
    BTN_LERCOMPARTI->setVisible(true);
    Shape1->setVisible(true);
    Timer1->start();
}

void TForm_anot::pararAviso()
{
    // The timer has to stop as well, because its next tick would make the hidden frame visible
    // again.
    Timer1->stop();
    BTN_LERCOMPARTI->setVisible(false);
    Shape1->setVisible(false);
}

void TForm_anot::Timer1Timer()
{
    Shape1->setVisible(!Shape1->isVisible());
}

// Runs the query again at each change of the search text, replacing the rows in the same dataset.
// The counter and the blinking notice are left as they were.
void TForm_anot::Edit1Change()
{
    // Loading a list marks nothing as read; the operator moves onto a note to read it.
    const accessories::TitleMatch match =
        RadioButton2->isChecked() ? accessories::TitleMatch::Beginning : accessories::TitleMatch::Anywhere;
    try {
        carga_anot = false;
        accessories::openWith(*CDS_ANOT, accessories::notesByTitle(shell::session().cod_oper, Edit1->text(), match));
        carga_anot = true;
    } catch (const std::exception& e) {
        carga_anot = true;
        shell::showError(e);
    }
}

void TForm_anot::BTN_LERCOMPARTIClick()
{
    // Asking for the list counts as having seen the notice, so the count is cleared before any of
    // the notes is read. MarcarComoLido copes with the count going below zero.
    compartilhadas = 0;
    pararAviso();
    try {
        carga_anot = false;
        accessories::openWith(*CDS_ANOT, accessories::unreadSharedNotes(shell::session().cod_oper));
        carga_anot = true;
    } catch (const std::exception& e) {
        carga_anot = true;
        shell::showError(e);
    }
}

// Signs the current note for the operator and writes it at once, without waiting for Save. It does
// nothing while a list loads or when the note is not waiting for this operator.
void TForm_anot::MarcarComoLido()
{
    if (!carga_anot || !aguardaLeitura())
        return;
    try {
        CDS_ANOT->edit();
        CDS_ANOT->fieldByName(QStringLiteral("LIDO_ANOT"))->setAsInteger(0);
        // The signature is added in a separate document built from the row. The editor picks it up
        // from the row through mostrarNota, once the write has succeeded.
        QTextDocument document;
        notes::load(CDS_ANOT->fieldByName(QStringLiteral("CONTEUDO_ANOT"))->asString(), document);
        notes::appendReaderLine(document, shell::session().nome_oper, QDateTime::currentDateTime());
        CDS_ANOT->fieldByName(QStringLiteral("CONTEUDO_ANOT"))->setAsString(notes::store(document));
        db::applyInTransaction(*CDS_ANOT);
        mostrarNota();
        // The edit() above lit Save through AfterEdit, but nothing is left for the operator to
        // save.
        acenderSalvar(false);
        // With 2 notes waiting, the first read leaves 1 and the notice stays; the second gives 0
        // and stops it. After BTN_LERCOMPARTIClick the count is already 0, so a read gives -1 and
        // is set back to 0.
        if (--compartilhadas <= 0) {
            compartilhadas = 0;
            pararAviso();
        }
    } catch (const std::exception& e) {
        // cancel drops a row still in edit, and cancelUpdates drops a change already posted but
        // not written. Together they leave the note waiting, so that it can be signed on a later
        // visit.
        if (CDS_ANOT->state() != db::DataSetState::Browse)
            CDS_ANOT->cancel();
        CDS_ANOT->cancelUpdates();
        mostrarNota();
        shell::showError(e);
    }
}

// Fills the editor from the current row and discards whatever it held, so typing worth keeping
// must be posted before this runs. A row being inserted shows an empty editor.
void TForm_anot::mostrarNota()
{
    mostrando_ = true;
    const db::ClientDataSet& cds = *CDS_ANOT;
    if (!cds.isActive() || cds.isEmpty() || cds.state() == db::DataSetState::Insert)
        DBR_NOTAS->clear();
    else
        notes::load(cds.fieldByName(QStringLiteral("CONTEUDO_ANOT"))->asString(), *DBR_NOTAS->document());
    // With a row present the label is left alone, as the scroll handler or BTN_NOVOClick sets it.
    if (!cds.isActive() || cds.isEmpty())
        LBL_CRIADOPOR->clear();
    mostrando_ = false;
    editado_ = false;
    // Pending work may belong to another row. Leaving an edited note posts it, so the state is
    // Browse but changeCount is 1, and Save stays lit on the note moved to.
    acenderSalvar(cds.isActive() && (cds.state() != db::DataSetState::Browse || cds.changeCount() > 0));
}

void TForm_anot::acenderSalvar(bool on)
{
    img_salvar_anot->setEnabled(on);
}

// Puts the row into edit before the editor changes, which lights Save through AfterEdit. Calling
// it again during an edit or insert has no effect, so each editing command can call it freely. An
// empty list has no row to edit.
void TForm_anot::entrarEmEdicao()
{
    db::ClientDataSet& cds = *CDS_ANOT;
    if (!cds.isActive() || cds.state() != db::DataSetState::Browse)
        return;
    try {
        if (cds.isEmpty())
            return;
        cds.edit();
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

// One button serves two actions, and its caption is the state: "CANCELAR" means a new note is
// under way. Changing that text means changing this comparison and each place that sets it.
void TForm_anot::BTN_NOVOClick()
{
    try {
        db::ClientDataSet& cds = *CDS_ANOT;
        if (!cds.isActive())
            accessories::openWith(cds, accessories::notesOf(shell::session().cod_oper));
        if (BTN_NOVO->text() == QLatin1String("CANCELAR")) {
            // The first call abandons the row in hand, the second what was posted but not yet
            // written.
            if (cds.state() != db::DataSetState::Browse)
                cds.cancel();
            cds.cancelUpdates();
            if (!cds.isEmpty())
                cds.first();
            BTN_NOVO->setText(QStringLiteral("CRIAR NOTA"));
            acenderSalvar(false);
            mostrarNota();
        } else {
            // An unfinished edit is dropped, not saved. It must be cancelled before first(),
            // because moving away would post it.
            if (cds.state() != db::DataSetState::Browse) {
                cds.cancel();
                cds.cancelUpdates();
            }
            if (!cds.isEmpty())
                cds.first();
            cds.append();
            // append() has already cleared the editor and lit Save through AfterInsert. Both flags
            // start at 0, so the note stays private unless the share box is ticked at saving.
            cds.fieldByName(QStringLiteral("COMPART_ANOT"))->setAsInteger(0);
            cds.fieldByName(QStringLiteral("LIDO_ANOT"))->setAsInteger(0);
            BTN_NOVO->setText(QStringLiteral("CANCELAR"));
            LBL_CRIADOPOR->setText(shell::session().nome_oper);
        }
    } catch (const std::exception& e) {
        shell::showError(e);
    }
    DBR_NOTAS->setFocus();
}

// Reports a failure to the operator and returns false, undoing nothing. What follows is up to the
// caller: Save leaves the note for another try, while the title change takes its edit back.
bool TForm_anot::gravar()
{
    db::ClientDataSet& cds = *CDS_ANOT;
    try {
        db::applyInTransaction(cds);
        return true;
    } catch (const std::exception& e) {
        shell::showError(e);
        return false;
    }
}

// Handles two situations: in Browse it writes rows posted earlier, and otherwise it completes the
// row being edited or inserted and writes that. Save stays lit when either fails.
void TForm_anot::img_salvar_anotClick()
{
    db::ClientDataSet& cds = *CDS_ANOT;
    if (!cds.isActive())
        return;
    if (cds.state() == db::DataSetState::Browse) {
        // A note posted by moving away is still to be written.
        if (cds.changeCount() == 0 || !gravar())
            return;
        ui::message(QStringLiteral("Anotação Gravada com Sucesso!"), shell::identity::caption, ui::Icon::Information);
        acenderSalvar(false);
        return;
    }
    const int me = shell::session().cod_oper;
    try {
        // The title is asked for new notes; later it is changed through the grid's menu. Accepting
        // the suggestion stores "SEM TÍTULO".
        if (cds.state() == db::DataSetState::Insert) {
            const QString title = ui::inputBox(kTitulo, kPerguntaTitulo, QStringLiteral("Sem Título"));
            cds.fieldByName(QStringLiteral("TITULO_ANOT"))->setAsString(title.toUpper().left(kMaxTitulo));
        }
        cds.fieldByName(QStringLiteral("USU_ANOT"))->setAsInteger(me);
        // Saving with the tick sets LIDO_ANOT back to 1, so a note already read waits again for
        // the other operators. Without the tick these three columns keep their values.
        if (CheckBox1->isChecked()) {
            cds.fieldByName(QStringLiteral("LIDO_ANOT"))->setAsInteger(1);
            cds.fieldByName(QStringLiteral("COMPART_ANOT"))->setAsInteger(1);
            cds.fieldByName(QStringLiteral("USUCOMPART_ANOT"))->setAsInteger(me);
        }
        // Taken from the editor even when editado_ is off, so the row has its content whether or
        // not anything was typed.
        cds.fieldByName(QStringLiteral("CONTEUDO_ANOT"))->setAsString(notes::store(*DBR_NOTAS->document()));
    } catch (const std::exception& e) {
        shell::showError(e);
        return;
    }
    if (!gravar())
        return;
    ui::message(QStringLiteral("Anotação Gravada com Sucesso!"), shell::identity::caption, ui::Icon::Information);
    acenderSalvar(false);
}

void TForm_anot::ExcluirAnotao1Click()
{
    db::ClientDataSet& cds = *CDS_ANOT;
    if (!cds.isActive() || cds.isEmpty() || cds.state() != db::DataSetState::Browse)
        return;
    const shell::Session& s = shell::session();
    // Levels 3 and 4 may not delete a note that someone else shared. An operator 5 at level 3 is
    // refused a note shared by operator 8, while other levels go on to the question below, as do
    // notes that are not shared.
    if ((s.nivel_oper == 3 || s.nivel_oper == 4) && valor(cds, "COMPART_ANOT") == 1
        && valor(cds, "USUCOMPART_ANOT") != s.cod_oper) {
        ui::message(QStringLiteral("Essa anotação não foi criado por Você, portanto não poderá apagá-la. Somente o "
                                   "usuário criador da Nota e que compartilhou é que poderá excluí-la ou um Usuário "
                                   "com Nível Superior ao Seu!"),
                    shell::identity::caption, ui::Icon::Warning);
        return;
    }
    if (!ui::confirm(QStringLiteral("DESEJA EXCLUIR REALMENTE A ANOTAÇÃO SELECIONADA?"), shell::identity::caption))
        return;
    try {
        db::deleteInTransaction(cds);
    } catch (const std::exception& e) {
        shell::showError(e);
    }
    // Another row, or none, is current after a deletion. On an emptied list this clears both the
    // editor and the creator's name.
    mostrarNota();
}

void TForm_anot::AlteraroNomedoTtulo1Click()
{
    db::ClientDataSet& cds = *CDS_ANOT;
    if (!cds.isActive() || cds.isEmpty() || cds.state() != db::DataSetState::Browse)
        return;
    const QString title = ui::inputBox(kTitulo, kPerguntaTitulo, QString());
    // A blank answer leaves the title as it is.
    if (title.trimmed().isEmpty())
        return;
    try {
        // Taken before the refresh, which may leave a different row current; locate() uses it to
        // return to the renamed note.
        const QVariant key = cds.fieldByName(QStringLiteral("COD_ANOT"))->value();
        cds.edit();
        cds.fieldByName(QStringLiteral("TITULO_ANOT"))->setAsString(title.toUpper().left(kMaxTitulo));
        if (!gravar()) {
            if (cds.state() != db::DataSetState::Browse)
                cds.cancel();
            cds.cancelUpdates();
            return;
        }
        // refresh() and locate() both move through the rows, and neither move should sign a shared
        // note.
        carga_anot = false;
        cds.refresh();
        cds.locate(QStringLiteral("COD_ANOT"), key);
        carga_anot = true;
        acenderSalvar(false);
    } catch (const std::exception& e) {
        carga_anot = true;
        shell::showError(e);
    }
}

// Switches one style on or off. The direction comes from the format at the cursor, so a selection
// with mixed styles becomes uniform: if that character is bold, the whole selection loses bold.
void TForm_anot::alternar(Estilo estilo)
{
    entrarEmEdicao();
    QTextCursor cursor = DBR_NOTAS->textCursor();
    const QTextCharFormat current = cursor.charFormat();
    // Holds just the one property being changed. Merging it leaves colour and the other styles of
    // the text untouched.
    QTextCharFormat change;
    switch (estilo) {
    case Estilo::Negrito:
        change.setFontWeight(current.fontWeight() > QFont::Normal ? QFont::Normal : QFont::Bold);
        break;
    case Estilo::Sublinhado:
        change.setFontUnderline(!current.fontUnderline());
        break;
    case Estilo::Riscado:
        change.setFontStrikeOut(!current.fontStrikeOut());
        break;
    }
    cursor.mergeCharFormat(change);
    // Also changes the editor's current format, so that text typed next takes the style when
    // nothing is selected. The direction was settled above, so this second merge does not switch
    // it back.
    DBR_NOTAS->mergeCurrentCharFormat(change);
}

void TForm_anot::img_negrito_acendeClick()
{
    alternar(Estilo::Negrito);
}
void TForm_anot::img_sublinhado_amareloClick()
{
    alternar(Estilo::Sublinhado);
}
void TForm_anot::img_riscado_amareloClick()
{
    alternar(Estilo::Riscado);
}

void TForm_anot::ColorBox1Select()
{
    entrarEmEdicao();
    QTextCharFormat change;
    change.setForeground(ColorBox1->currentData().value<QColor>());
    // Colours the selection if there is one, otherwise the text typed next.
    DBR_NOTAS->mergeCurrentCharFormat(change);
}

void TForm_anot::img_recortarClick()
{
    entrarEmEdicao();
    DBR_NOTAS->cut();
}

void TForm_anot::img_copiarClick()
{
    // Copying alters nothing, so unlike cutting and pasting it does not put the row into edit.
    DBR_NOTAS->copy();
}

void TForm_anot::img_colarClick()
{
    entrarEmEdicao();
    DBR_NOTAS->paste();
}

void TForm_anot::img_relogioClick()
{
    entrarEmEdicao();
    // The insertion changes the document, so textChanged marks it as typing and a later post
    // stores it.
    notes::insertDateHeading(*DBR_NOTAS->document(), QDateTime::currentDateTime());
    DBR_NOTAS->setFocus();
}

// find() selects its match and moves the cursor there, so repeating the same search goes on to the
// next occurrence. Case is ignored by default. If the text is nowhere in the note, the cursor ends
// at the top.
void TForm_anot::Image14Click()
{
    QString text;
    if (!ui::inputQuery(QStringLiteral("Localizar"), QStringLiteral("Localizar:"), text) || text.isEmpty())
        return;
    // From the cursor on, then once more from the top.
    if (!DBR_NOTAS->find(text)) {
        QTextCursor top = DBR_NOTAS->textCursor();
        top.movePosition(QTextCursor::Start);
        DBR_NOTAS->setTextCursor(top);
        DBR_NOTAS->find(text);
    }
}

void TForm_anot::Image19Click()
{
    // No is the preset answer, so printing needs a deliberate Yes. What is printed is the editor's
    // present text, including typing not yet saved.
    if (ui::message(QStringLiteral("Deseja Imprimir as Anotações?"), shell::identity::caption, ui::Icon::Information,
                    ui::Buttons::YesNo, ui::Answer::No)
        != ui::Answer::Yes)
        return;
    try {
        QPrinter printer(QPrinter::HighResolution);
        printer.setDocName(caption());
        imprimir(printer);
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

void TForm_anot::imprimir(QPagedPaintDevice& device)
{
    // The whole printable page; the document breaks into sheets itself.
    std::unique_ptr<QTextDocument> copy(DBR_NOTAS->document()->clone());
    copy->print(&device);
}
