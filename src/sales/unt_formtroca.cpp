/*
 * Edits the delivery address of a single sale, kept in END_ENTREGA_VEN. abrirEnderecoEntrega
 * requires an active sale dataset, then mostrarEnderecoEntrega reveals the address panel and loads
 * the stored text before the window is shown modally. Confirming writes the text to the record
 * being inserted or straight to the VENDAS row. The same window also holds a settlement and a
 * list, and whichever panel is visible decides what F8 and F2 do.
 */
#include "sales/unt_formtroca.h"

#include "data/unt_mod.h"
#include "platform/db/client_dataset.h"
#include "platform/db/sql_query.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/key_preview.h"
#include "shell/error_door.h"
#include "shell/program_identity.h"

#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A title bar's icon and buttons.
constexpr int kTitleBarButtons = 140;

} // namespace

TForm_troca::TForm_troca(QWidget* parent) : ui::Form(parent)
{
    setCaption(QStringLiteral("QUIRANOVA - TROCA DE PRODUTO"));
    setCentredOnMainWindow(true);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    Panel_end_entrega = new QFrame(this);
    auto* panel = new QVBoxLayout(Panel_end_entrega);
    panel->addWidget(new QLabel(QStringLiteral("ENDEREÇO DE ENTREGA EXCLUSIVO A ESTA COMPRA"), Panel_end_entrega));
    Memo1 = new QPlainTextEdit(Panel_end_entrega);
    Memo1->setMinimumSize(420, 120);
    panel->addWidget(Memo1);
    panel->addWidget(new QLabel(QStringLiteral("Informe Telefone se necessário"), Panel_end_entrega));
    auto* buttons = new QHBoxLayout;
    btn_confirma = new QPushButton(QStringLiteral("&Confirmar (F8)"), Panel_end_entrega);
    btn_cancelar = new QPushButton(QStringLiteral("Cancela&r (F2)"), Panel_end_entrega);
    buttons->addStretch();
    buttons->addWidget(btn_confirma);
    buttons->addWidget(btn_cancelar);
    panel->addLayout(buttons);
    root->addWidget(Panel_end_entrega);
    // Hidden until mostrarEnderecoEntrega shows it; the key handlers and formShow take its
    // visibility as the sign that an address is being edited.
    Panel_end_entrega->hide();
    montarAcerto();
    montarLista();

    connect(btn_confirma, &QPushButton::clicked, this, [this] { btn_confirmaClick(); });
    connect(btn_cancelar, &QPushButton::clicked, this, [this] { close(); });
    // Enter stays with the memo, where it starts a new line of the address.
    keys().enterTakenBy(Memo1);
    keys().map(Qt::Key_F8, [this] { pressionarF8(); });
    // F2 closes the delivery address (without storing) and the list; the settlement has its own keys.
    keys().map(
        Qt::Key_F2, [this] { close(); },
        [this] { return Panel_end_entrega->isVisibleTo(this) || Panel_ListaTroca->isVisibleTo(this); });
}

TForm_troca::~TForm_troca() = default;

// The address panel takes precedence. In the settlement, F8 acts only while Btn_acerto is itself
// visible, and otherwise does nothing. isVisibleTo(this) tests the panel's own state, whether or
// not the window is on screen.
void TForm_troca::pressionarF8()
{
    if (Panel_end_entrega->isVisibleTo(this))
        btn_confirmaClick();
    else if (Panel_avisofinancTroca->isVisibleTo(this) && Btn_acerto->isVisibleTo(this))
        Btn_acertoClick();
}

void TForm_troca::mostrarEnderecoEntrega()
{
    // Set before the width is measured, because windowTitle() is read back below.
    setCaption(QStringLiteral("QUIRANOVA - ENDEREÇO PARA ENTREGA DIFERENTE DO CADASTRADO"));
    // The long caption: the window manager would cut it on a window only as wide as the memo.
    QFont titleFont = font();
    titleFont.setBold(true);
    // The bold text width is an estimate, as the window manager picks the real title font. A
    // caption measuring 500 pixels gives a minimum of 640.
    Panel_end_entrega->setMinimumWidth(QFontMetrics(titleFont).horizontalAdvance(windowTitle()) + kTitleBarButtons);
    Panel_end_entrega->move(0, 0);
    Panel_end_entrega->show();
    Memo1->setPlainText(DM->CDS_VENDASMESTRE->fieldByName(QStringLiteral("END_ENTREGA_VEN"))->asString());
    // Comes last, so that the new minimum width and the shown panel count in the window's size.
    adjustSize();
}

void TForm_troca::formShow()
{
    if (Panel_end_entrega->isVisibleTo(this))
        Memo1->setFocus();
}

void TForm_troca::btn_confirmaClick()
{
    try {
        auto& mestre = *DM->CDS_VENDASMESTRE;
        const QString texto = Memo1->toPlainText();
        // A sale still being inserted has no row to update yet, so the text goes into the pending
        // record and is saved along with it.
        if (mestre.state() == db::DataSetState::Insert) {
            mestre.fieldByName(QStringLiteral("END_ENTREGA_VEN"))->setAsString(texto);
        } else {
            // An existing sale is updated by its key, without putting the dataset into edit mode.
            db::SqlQuery update(DM->CONEX,
                                QStringLiteral("UPDATE VENDAS SET END_ENTREGA_VEN = :ENDERECO"
                                               " WHERE AUTOCOD_VEN = :CODIGO"));
            update.setString(QStringLiteral("ENDERECO"), texto);
            update.setInt(QStringLiteral("CODIGO"), mestre.fieldByName(QStringLiteral("AUTOCOD_VEN"))->asInt64());
            update.execute();
            // Brings the new text into the dataset, which mostrarEnderecoEntrega reads the next
            // time the address is opened.
            mestre.refresh();
        }
    } catch (const std::exception& e) {
        // Nothing stored: the window stays with the text.
        shell::showError(e);
        return;
    }
    close();
}

namespace sales {

void abrirEnderecoEntrega(QWidget* parent)
{
    // Checked before the window is built, since loading the address reads a field of this dataset.
    if (!DM->CDS_VENDASMESTRE->isActive()) {
        ui::message(QStringLiteral("Não há pedido de venda Ativo!"), shell::identity::caption);
        return;
    }
    try {
        TForm_troca troca(parent);
        // Must precede showModal: formShow focuses the memo only if the address panel is already
        // showing.
        troca.mostrarEnderecoEntrega();
        ui::showModal(&troca);
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

} // namespace sales
