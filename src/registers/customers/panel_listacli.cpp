/*
 * Lets the user pick a column, a kind of comparison and a value, and prints the customers that
 * match in one of three layouts. ComboBox2Select adapts the inputs to the column, filter gathers
 * them into a ListFilter, Pesquisar opens CDS_CLIENTE with the SQL built from it, and Imprimir
 * builds the report on that dataset. The chosen column lives outside the panel, in a static shared
 * by all its instances, so it outlasts the window.
 */
#include "registers/customers/panel_listacli.h"

#include "data/unt_mod.h"
#include "platform/db/client_dataset.h"
#include "platform/ui/currency_edit.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/field_hooks.h"
#include "platform/ui/wait_cursor.h"
#include "registers/common/window_doors.h"
#include "registers/customers/customer_reports.h"
#include "shell/error_door.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QCursor>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using customers::ListField;

customers::ListField& TPanel_LISTACLI::campoEscolhido()
{
    // Created as None at the first call and kept until the program ends. The reference lets
    // ComboBox2Select write the choice that filter later reads.
    static ListField chosen = ListField::None;
    return chosen;
}

TPanel_LISTACLI::TPanel_LISTACLI(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("Panel_LISTACLI"));
    setFrameShape(QFrame::Panel);
    setAutoFillBackground(true);
    CDS_CLIENTE = std::make_unique<db::ClientDataSet>();
    CDS_CLIENTE->setConnection(&DM->CONEX);
    CDS_CLIENTE->setReadOnly(true);
    CDS_CLIENTE->setPacketRecords(-1);

    auto* title = new QLabel(QStringLiteral("LISTA DE CLIENTES"), this);
    QFont font = title->font();
    font.setBold(true);
    font.setPointSize(font.pointSize() + 2);
    title->setFont(font);
    ComboBox2 = new QComboBox(this);
    // The captions must keep the order of ListField, because the index of the chosen item is cast
    // straight to that type.
    ComboBox2->addItems(customers::listFieldCaptions());
    // The list starts blank even when an earlier panel left a column in campoEscolhido; filter
    // then still uses that column.
    ComboBox2->setCurrentIndex(-1);
    ed_pesq = new QLineEdit(this);
    CMB_LIMIT_OPER = new QComboBox(this);
    CMB_LIMIT_OPER->addItems(customers::limitOperators());
    CurrencyEdit1 = new ui::CurrencyEdit(this);
    CMB_LIMIT_OPER->hide();
    CurrencyEdit1->hide();
    auto* matches = new QGroupBox(this);
    auto* matchLayout = new QHBoxLayout(matches);
    RB_IGUAL = new QRadioButton(QStringLiteral("Que seja igual:"), matches);
    RB_CONTENHA = new QRadioButton(QStringLiteral("Que contenha"), matches);
    RB_INICIE = new QRadioButton(QStringLiteral("Que inicie por"), matches);
    auto* group = new QButtonGroup(this);
    for (QRadioButton* rb : {RB_IGUAL, RB_CONTENHA, RB_INICIE}) {
        group->addButton(rb);
        matchLayout->addWidget(rb);
    }
    RB_IGUAL->setChecked(true);
    BTN_IMPRIMIR = new QPushButton(QStringLiteral("IMPRIMIR"), this);
    PopupImprimir = new QMenu(this);
    PopupImprimir->addAction(QStringLiteral("Imprimir Resumo 1"), this, [this] { Imprimir(1); });
    PopupImprimir->addAction(QStringLiteral("Imprimir Resumo 2"), this, [this] { Imprimir(2); });
    PopupImprimir->addAction(QStringLiteral("Imprimir Detalhada"), this, [this] { Imprimir(3); });

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("PESQUISAR POR"), this), 0, 0);
    grid->addWidget(ComboBox2, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Informe dados do campo a pesquisar:"), this), 1, 0);
    // The text edit and the operator with its amount share this cell. Hidden widgets take no room
    // in a Qt layout, so only the pair or the edit in use is seen.
    auto* value = new QHBoxLayout;
    value->addWidget(ed_pesq, 1);
    value->addWidget(CMB_LIMIT_OPER);
    value->addWidget(CurrencyEdit1);
    grid->addLayout(value, 1, 1);
    grid->addWidget(matches, 2, 0, 1, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BTN_IMPRIMIR);
    layout->addLayout(buttons);
    layout->addStretch();

    // activated is sent only when the user picks an item, so setting the index from code does not
    // run the handler.
    connect(ComboBox2, &QComboBox::activated, this, [this] { ComboBox2Select(); });
    connect(BTN_IMPRIMIR, &QPushButton::clicked, this, [this] { PopupImprimir->popup(QCursor::pos()); });
    ui::onExit(ed_pesq, [this] { ed_pesqExit(); });
}

TPanel_LISTACLI::~TPanel_LISTACLI() = default;

void TPanel_LISTACLI::ComboBox2Select()
{
    const auto field = ListField(ComboBox2->currentIndex());
    const bool limit = field == ListField::LimiteCredito;
    const bool all = field == ListField::Todos;
    // Listing everybody is not a column, so it is not remembered and the earlier column survives
    // it.
    if (!all)
        campoEscolhido() = field;
    ed_pesq->setVisible(!limit && !all);
    CMB_LIMIT_OPER->setVisible(limit);
    CurrencyEdit1->setVisible(limit);
    if (limit)
        CMB_LIMIT_OPER->setCurrentIndex(0);
    if (limit || all) {
        QButtonGroup* group = RB_IGUAL->group();
        // An exclusive group will not let its checked button be unchecked, so the rule is lifted
        // while all three are cleared and then restored.
        group->setExclusive(false);
        for (QRadioButton* rb : {RB_IGUAL, RB_CONTENHA, RB_INICIE}) {
            rb->setChecked(false);
            rb->setEnabled(false);
        }
        group->setExclusive(true);
    } else if (!RB_IGUAL->isEnabled()) {
        for (QRadioButton* rb : {RB_IGUAL, RB_CONTENHA, RB_INICIE})
            rb->setEnabled(true);
        RB_IGUAL->setChecked(true);
    }
}

void TPanel_LISTACLI::ed_pesqExit()
{
    // Done when the edit loses the focus, not at each key, and written back so that the user sees
    // the text that will be searched.
    ed_pesq->setText(ed_pesq->text().toUpper());
}

customers::ListFilter TPanel_LISTACLI::filter() const
{
    customers::ListFilter f;
    // The full list is read from the combo box because campoEscolhido never receives it from the
    // handler.
    f.field = ComboBox2->currentIndex() == int(ListField::Todos) ? ListField::Todos : campoEscolhido();
    // With no button checked, as for the credit limit or the full list, the match falls to Equal.
    f.match = RB_CONTENHA->isChecked() ? customers::ListMatch::Contains
        : RB_INICIE->isChecked()       ? customers::ListMatch::StartsWith
                                       : customers::ListMatch::Equal;
    f.text = ed_pesq->text();
    f.limitOperator = CMB_LIMIT_OPER->currentText();
    f.amount = CurrencyEdit1->value();
    return f;
}

bool TPanel_LISTACLI::Pesquisar()
{
    const customers::ListFilter f = filter();
    if (f.field == ListField::None) {
        // Nothing chosen in this run: there is no column to compare.
        ui::showMessage(QStringLiteral("Escolha em PESQUISAR POR o campo a pesquisar!"));
        ComboBox2->setFocus();
        return false;
    }
    // True means the search ran, even if it found nobody. Errors are not caught here; Imprimir
    // shows them.
    customers::openWith(*CDS_CLIENTE, customers::customerList(f));
    return true;
}

void TPanel_LISTACLI::Imprimir(int layout)
{
    try {
        std::unique_ptr<report::Report> r;
        {
            // The block ends the wait cursor before the report goes to print; the report is
            // declared outside it to outlive it.
            ui::WaitCursor wait;
            if (!Pesquisar())
                return;
            r = customers::relListaClientes(layout, *CDS_CLIENTE);
            // Each layout has its own company label, numbered like the layout: layout 2 fills
            // QRL_EMPRESACLI2.
            customers::label(*r, QStringLiteral("QRL_EMPRESACLI") + QString::number(layout))
                ->setCaption(registers::nomeEmpresa());
        }
        // The report is handed over for good, while its rows stay in CDS_CLIENTE, which belongs to
        // the panel.
        registers::imprimirRelatorio(std::move(r), QStringLiteral("Relatório de Clientes"));
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}
