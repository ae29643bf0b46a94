/*
 * Runs a window with two stacked pages: a list of stored pre-sales that can be searched by number,
 * and an announcement of one just saved. The list side works through a single dataset, which
 * carregar closes and reopens with either the full query or the one-number query; the handlers
 * then look at whether it is active and empty to decide what to do next. Choosing a row sends only
 * its number through shell::pick and closes the window, so loading the sale is left to whoever
 * receives the pick. The constructor must have built both pages before mostrarConcluida can switch
 * between them, and formShow sets the focus according to the page then current.
 */
#include "sales/unt_prevenda.h"

#include "data/unt_mod.h"
#include "platform/base/format.h"
#include "platform/db/client_dataset.h"
#include "platform/ui/data_source.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/key_preview.h"
#include "sales/presale_fetch.h"
#include "sales/presale_sql.h"
#include "shell/error_door.h"
#include "shell/program_identity.h"
#include "shell/session.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

TForm_prevenda::TForm_prevenda(QWidget* parent) : ui::Form(parent)
{
    setCaption(QStringLiteral("QUIRANOVA - PRÉ-VENDA"));
    setCentredOnMainWindow(true);
    CDS_PREVENDAS = std::make_unique<db::ClientDataSet>();
    // The dataset borrows the data module's connection, so DM must exist before this form is
    // constructed.
    CDS_PREVENDAS->setConnection(&DM->CONEX);
    CDS_PREVENDAS->setReadOnly(true);
    CDS_PREVENDAS->setPacketRecords(-1);

    // The list and, in its place right after a save, the announcement.
    auto* pages = new QStackedLayout(this);
    auto* listaPage = new QWidget(this);
    auto* root = new QVBoxLayout(listaPage);
    auto* top = new QHBoxLayout;
    Edit1 = new QLineEdit(this);
    // Ten characters are enough for 2147483647, the largest number Edit1Enter accepts, but also
    // admit larger ones such as 9999999999, hence the range test there.
    Edit1->setMaxLength(10);
    top->addWidget(new QLabel(QStringLiteral("INFORME O Nº PRÉ-VENDA"), this));
    top->addWidget(Edit1);
    top->addWidget(new QLabel(QStringLiteral("Digite e Enter..."), this));
    top->addStretch(1);
    root->addLayout(top);

    DS_PREVENDAS = new ui::DataSource(CDS_PREVENDAS.get(), this);
    DBGrid1 = new ui::DBGrid(this);
    DBGrid1->setDataSource(DS_PREVENDAS);
    DBGrid1->setColumns({
        {QStringLiteral("AUTOCOD_VEN"), QStringLiteral("Nº PRÉ-VENDA"), QStringLiteral("0000"), 110},
        {QStringLiteral("DATA_VEN"), QStringLiteral("DATA"), {}, 100},
        {QStringLiteral("VLR_TOTAL_VEN"), QStringLiteral("VALOR TOTAL"), QStringLiteral("#,##0.00"), 130},
        {QStringLiteral("STATUS_VEN"), QStringLiteral("SITUAÇÃO"), {}, 110},
    });
    root->addWidget(DBGrid1, 1);
    root->addWidget(new QLabel(QStringLiteral("Duplo Click ou Enter irá chamá-la para Conclusão da Venda."), this));

    Panel_PREVENDA = new QFrame(this);
    Panel_PREVENDA->setFrameShape(QFrame::Box);
    Panel_PREVENDA->setAutoFillBackground(true);
    auto* painel = new QGridLayout(Panel_PREVENDA);
    auto* titulo = new QLabel(QStringLiteral("Pré-Venda Concluída com Sucesso!"), Panel_PREVENDA);
    titulo->setStyleSheet(QStringLiteral("font-size: 16pt; font-weight: bold"));
    titulo->setAlignment(Qt::AlignCenter);
    LBL_PREVENDA = new QLabel(Panel_PREVENDA);
    LBL_VALORTOTAL = new QLabel(Panel_PREVENDA);
    for (QLabel* l : {LBL_PREVENDA, LBL_VALORTOTAL})
        l->setStyleSheet(QStringLiteral("font-size: 20pt; font-weight: bold; color: #1f5f9f"));
    auto* aviso = new QLabel(QStringLiteral("Anote o Nº Acima e Valor e entregue ao Cliente para que o mesmo se dirija "
                                            "ao Caixa!"),
                             Panel_PREVENDA);
    aviso->setWordWrap(true);
    aviso->setAlignment(Qt::AlignCenter);
    Button1 = new QPushButton(QStringLiteral("&OK"), Panel_PREVENDA);
    painel->addWidget(titulo, 0, 0, 1, 2);
    painel->addWidget(new QLabel(QStringLiteral("Nº PRÉ-VENDA: "), Panel_PREVENDA), 1, 0, Qt::AlignRight);
    painel->addWidget(LBL_PREVENDA, 1, 1);
    painel->addWidget(new QLabel(QStringLiteral("VALOR  TOTAL:"), Panel_PREVENDA), 2, 0, Qt::AlignRight);
    painel->addWidget(LBL_VALORTOTAL, 2, 1);
    painel->addWidget(aviso, 3, 0, 1, 2);
    painel->addWidget(Button1, 4, 0, 1, 2, Qt::AlignCenter);
    // The stacked layout was created with the form as parent, which makes it the form's own
    // layout; mostrarConcluida depends on that when it casts layout().
    pages->addWidget(listaPage);
    pages->addWidget(Panel_PREVENDA);
    pages->setCurrentWidget(listaPage);
    resize(560, 420);

    connect(Button1, &QPushButton::clicked, this, [this] { close(); });
    connect(DBGrid1, &ui::DBGrid::picked, this, [this] { DBGrid1DblClick(); });
    connect(Edit1, &QLineEdit::textChanged, this, [this] { Edit1Change(); });
    keys().onEnter(Edit1, [this] { Edit1Enter(); });
    // The condition limits this to the number field, so Down is not taken over while the grid has
    // the focus.
    keys().map(
        Qt::Key_Down, [this] { DBGrid1->setFocus(); }, [this] { return Edit1->hasFocus(); });
    keys().map(Qt::Key_Escape, [this] { close(); });
    keys().map(Qt::Key_F2, [this] { close(); });
    // F8 closes the window only while the announcement is the current page; on the list the
    // condition is false.
    keys().map(
        Qt::Key_F8, [this] { close(); }, [this] { return Panel_PREVENDA->isVisibleTo(this); });
}

// Defined here because the header only forward-declares db::ClientDataSet, and unique_ptr needs
// the complete type to delete it.
TForm_prevenda::~TForm_prevenda() = default;

// Fills the labels and turns to the announcement page. Nothing in this class turns back to the
// list, so the instance stays on the announcement from then on. The number is padded to at least
// four digits: 57 shows as 0057.
void TForm_prevenda::mostrarConcluida(qint64 numero, double total)
{
    LBL_PREVENDA->setText(base::formatFloat(QStringLiteral("#0000"), double(numero)));
    LBL_VALORTOTAL->setText(base::formatFloat(QStringLiteral("R$ #,##0.00"), total));
    static_cast<QStackedLayout*>(layout())->setCurrentWidget(Panel_PREVENDA);
}

void TForm_prevenda::formShow()
{
    carregar(0);
    // The isActive test keeps this message from appearing when the load left the dataset closed,
    // since that is not the same as having no pre-sales.
    if (CDS_PREVENDAS->isActive() && CDS_PREVENDAS->isEmpty())
        ui::message(QStringLiteral("Não existe Pré-vendas cadastradas. Caso deseje criar, basta digitar uma venda "
                                   "Normalmente e no campo PAGAR COM escolha: 7-PRE-VENDA"),
                    shell::identity::caption, ui::Icon::Information);
    // isVisibleTo tells which page is current even if the form itself is not yet on screen,
    // because the stacked layout hides the other page explicitly.
    if (Panel_PREVENDA->isVisibleTo(this))
        Button1->setFocus();
    else
        Edit1->setFocus();
}

// Any number of zero or less selects the full list. Standard exceptions are shown and stopped
// here, so callers get no failure result and must test isActive before relying on the rows.
void TForm_prevenda::carregar(qint64 numero)
{
    try {
        CDS_PREVENDAS->close();
        if (numero > 0) {
            CDS_PREVENDAS->setCommandText(sales::presale_sql::byNumber());
            CDS_PREVENDAS->setParam(QStringLiteral("AUTOCOD_VEN"), numero);
        } else {
            CDS_PREVENDAS->setCommandText(sales::presale_sql::list());
        }
        CDS_PREVENDAS->open();
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

// Blank text, spaces included, reloads the full list. Otherwise the text must parse as a whole
// number from 1 to 2147483647: "0057" looks up 57, while "12a" or "3000000000" runs no query. On a
// match the focus moves to the grid, ready for the row to be chosen.
void TForm_prevenda::Edit1Enter()
{
    const QString texto = Edit1->text().trimmed();
    if (texto.isEmpty()) {
        carregar(0);
        return;
    }
    // A text that is no sale number finds nothing, as an unknown number does.
    bool ok = false;
    const qint64 numero = texto.toLongLong(&ok);
    if (ok && numero > 0 && numero <= 2147483647) {
        carregar(numero);
    } else {
        // Closing drops the rows of the previous search, so the test below fails and the not-found
        // message appears over an empty list rather than stale rows.
        CDS_PREVENDAS->close();
    }
    if (CDS_PREVENDAS->isActive() && !CDS_PREVENDAS->isEmpty()) {
        DBGrid1->setFocus();
        return;
    }
    ui::message(QStringLiteral("Não exite Pré-venda cadastrada com o Nº Informado!"), shell::identity::caption,
                ui::Icon::Information);
}

void TForm_prevenda::Edit1Change()
{
    // This compares the untrimmed text, so a field holding only spaces does not reload here, only
    // on Enter.
    if (Edit1->text().isEmpty())
        carregar(0);
}

void TForm_prevenda::DBGrid1DblClick()
{
    // With no row to read, the window stays open and nothing is delivered.
    if (!CDS_PREVENDAS->isActive() || CDS_PREVENDAS->isEmpty())
        return;
    const qint64 numero = CDS_PREVENDAS->fieldByName(QStringLiteral("AUTOCOD_VEN"))->asInt64();
    try {
        // A non-empty venda_pdv in the session means the point of sale is the destination; the
        // flag selects the tag under which the pick is delivered.
        const bool pontoDeVenda = !shell::session().venda_pdv.isEmpty();
        shell::pick::deliver(sales::presale::fetchTag(pontoDeVenda),
                             shell::pick::PickedRow({{QStringLiteral("AUTOCOD_VEN"), QString::number(numero)}}));
    } catch (const std::exception& e) {
        shell::showError(e);
    }
    // Reached after a failed delivery too: the error is shown first, then the window closes, and
    // the user must open the list again to retry.
    close();
}
