/*
 * Lists one operator's logins on a chosen day and shows the text logged during the selected one.
 * Showing the window fills the operator list and sets today's date; choosing an operator or
 * another date then runs pesquisar, which reopens CDS_CONS_MONITORA. The open, scroll and close
 * events of that dataset call showCurrentRow, so name and text follow the grid without the search
 * touching them. Exceptions from loading, searching and deleting are caught in each method and
 * shown.
 */
#include "shell/unt_monit.h"

#include "data/unt_mod.h"
#include "platform/base/cp1252.h"
#include "platform/db/apply_in_transaction.h"
#include "platform/db/client_dataset.h"
#include "platform/db/subscribe.h"
#include "platform/ui/data_source.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/dialogs.h"
#include "shell/accessory_sql.h"
#include "shell/error_door.h"
#include "shell/program_identity.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>

TForm_monitora::TForm_monitora(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("Form_monitora"));
    setCaption(shell::identity::systemCaption);
    // Owned by this window, unlike the data module's shared datasets, so reopening it with another
    // search disturbs nobody else.
    CDS_CONS_MONITORA = std::make_unique<db::ClientDataSet>();
    CDS_CONS_MONITORA->setConnection(&DM->CONEX);
    CDS_CONS_MONITORA->setPacketRecords(1000);
    // The rows come from a query, so the table and key are named here for the deletion of a row.
    CDS_CONS_MONITORA->setUpdateTable(QStringLiteral("MONIT"));
    CDS_CONS_MONITORA->setKeyFields(QStringLiteral("AUTOCOD_MON"));
    DS_CONS_MONITORA = new ui::DataSource(CDS_CONS_MONITORA.get(), this);
    // Keeps the grid from starting an edit: log rows are only viewed or deleted.
    DS_CONS_MONITORA->setAutoEdit(false);

    auto* heading = new QLabel(QStringLiteral("CONSULTA MONITORAMENTO DE OPERADORES"), this);
    QFont big = heading->font();
    big.setBold(true);
    big.setPointSize(big.pointSize() + 4);
    heading->setFont(big);
    heading->setAlignment(Qt::AlignCenter);

    ComboBox2 = new QComboBox(this);
    ComboBox2->setMinimumWidth(220);
    DateTimePicker1 = new QDateEdit(QDate::currentDate(), this);
    DateTimePicker1->setCalendarPopup(true);
    DateTimePicker1->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));

    DBGrid1 = new ui::DBGrid(this);
    DBGrid1->setDataSource(DS_CONS_MONITORA);
    DBGrid1->setRowSelect(true);
    DBGrid1->setColumns({{QStringLiteral("DATALOG_MON"), QStringLiteral("DATA LOGIN"), {}, 110},
                         {QStringLiteral("DATAOFF_MON"), QStringLiteral("DATA LOGOFF"), {}, 110}});
    DBGrid1->setMinimumWidth(250);
    // With this policy Qt builds the right-click menu from the grid's own actions, so adding the
    // action is enough.
    DBGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);
    ExcluiresseLoginLogof1 = new QAction(QStringLiteral("Excluir esse Login/Logoff"), DBGrid1);
    DBGrid1->addAction(ExcluiresseLoginLogof1);

    RichEdit1 = new QTextEdit(this);
    RichEdit1->setReadOnly(true);
    RichEdit1->setAcceptRichText(false);
    LBL_NOMEMONITORADO = new QLabel(this);
    QFont bold = LBL_NOMEMONITORADO->font();
    bold.setBold(true);
    LBL_NOMEMONITORADO->setFont(bold);

    auto* filters = new QHBoxLayout;
    filters->addWidget(new QLabel(QStringLiteral("OPERADOR"), this));
    filters->addWidget(ComboBox2);
    filters->addSpacing(20);
    filters->addWidget(new QLabel(QStringLiteral("DATA:"), this));
    filters->addWidget(DateTimePicker1);
    filters->addStretch(1);

    auto* actions = new QVBoxLayout;
    auto* actionsTitle = new QHBoxLayout;
    actionsTitle->addWidget(new QLabel(QStringLiteral("AÇÕES MONITORADAS"), this));
    actionsTitle->addStretch(1);
    actionsTitle->addWidget(LBL_NOMEMONITORADO);
    actions->addLayout(actionsTitle);
    actions->addWidget(RichEdit1, 1);

    auto* body = new QHBoxLayout;
    body->addWidget(DBGrid1);
    body->addLayout(actions, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(filters);
    layout->addLayout(body, 1);
    resize(820, 520);

    // Fires on every change of date, typed or picked in the calendar, and also on setDate(), which
    // is why formShow blocks it.
    connect(DateTimePicker1, &QDateEdit::dateChanged, this, [this] { DateTimePicker1CloseUp(); });
    // Comes only from the user's choice, and also when the same operator is picked again, which
    // repeats the search.
    connect(ComboBox2, &QComboBox::activated, this, [this] { ComboBox2Select(); });
    connect(ExcluiresseLoginLogof1, &QAction::triggered, this, [this] { ExcluiresseLoginLogof1Click(); });
    // The callbacks capture this, so the subscriptions are kept with the window. subscriptions_ is
    // declared after the dataset and is therefore destroyed before it.
    subscriptions_.push_back(db::subscribe(*CDS_CONS_MONITORA, db::DataSetEvent::AfterScroll,
                                           [this](db::ClientDataSet&) { showCurrentRow(); }));
    subscriptions_.push_back(db::subscribe(*CDS_CONS_MONITORA, db::DataSetEvent::AfterOpen,
                                           [this](db::ClientDataSet&) { showCurrentRow(); }));
    // Closing the dataset is how pesquisar empties the view, so this event has to reach
    // showCurrentRow as well.
    subscriptions_.push_back(db::subscribe(*CDS_CONS_MONITORA, db::DataSetEvent::AfterClose,
                                           [this](db::ClientDataSet&) { showCurrentRow(); }));
    keys().map(Qt::Key_F2, [this] { close(); });
}

// Defined here because the header only forward-declares ClientDataSet, and unique_ptr needs the
// full type to delete it.
TForm_monitora::~TForm_monitora() = default;

void TForm_monitora::formShow()
{
    // The list is sorted by its text; the code travels as the item's data, so
    // a "-" in a name cannot change which operator is searched.
    try {
        db::ClientDataSet operators;
        operators.setConnection(&DM->CONEX);
        operators.setReadOnly(true);
        accessories::openWith(operators, accessories::operatorList());
        std::vector<std::pair<QString, int>> entries;
        for (operators.first(); !operators.eof(); operators.next()) {
            const int code = operators.fieldByName(QStringLiteral("CODIGO"))->asInteger();
            // User ANA with code 7 is listed as "ANA-7", so two operators with the same name can
            // still be told apart.
            entries.emplace_back(operators.fieldByName(QStringLiteral("USUARIO"))->asString() + QStringLiteral("-")
                                     + QString::number(code),
                                 code);
        }
        // Pairs compare by text first, character by character: "ANA-10" comes before "ANA-7", and
        // capitals before small letters.
        std::sort(entries.begin(), entries.end());
        ComboBox2->clear();
        for (const auto& [text, code] : entries)
            ComboBox2->addItem(text, code);
        // Adding items selected the first one. Clearing that makes the user choose, and does not
        // start a search, since activated is not sent for changes made in code.
        ComboBox2->setCurrentIndex(-1);
    } catch (const std::exception& e) {
        shell::showError(e);
    }
    // Lasts to the end of the method. Without it, going back to today from another date would run
    // a search.
    const QSignalBlocker quiet(DateTimePicker1);
    DateTimePicker1->setDate(QDate::currentDate());
}

// With no operator chosen it closes the dataset, which clears name and text through the close
// event. Otherwise it reopens the dataset for the operator's code and the date, then goes to the
// first login.
void TForm_monitora::pesquisar()
{
    try {
        if (ComboBox2->currentIndex() < 0) {
            CDS_CONS_MONITORA->close();
            return;
        }
        const int code = ComboBox2->currentData().toInt();
        accessories::openWith(*CDS_CONS_MONITORA, accessories::loginsOf(code, DateTimePicker1->date()));
        CDS_CONS_MONITORA->first();
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

// Handles a closed dataset and a search without results alike: both clear the panel, so no text
// from an earlier login stays on screen.
void TForm_monitora::showCurrentRow()
{
    db::ClientDataSet& rows = *CDS_CONS_MONITORA;
    if (!rows.isActive() || rows.isEmpty()) {
        LBL_NOMEMONITORADO->clear();
        RichEdit1->clear();
        return;
    }
    LBL_NOMEMONITORADO->setText(rows.fieldByName(QStringLiteral("USUARIO"))->asString());
    // The log is taken as raw bytes and decoded as Windows-1252, so its accents come out right.
    // setPlainText shows any markup characters as they are.
    RichEdit1->setPlainText(base::fromCp1252(rows.fieldByName(QStringLiteral("RASTREIO_MON"))->asBytes()));
}

void TForm_monitora::ExcluiresseLoginLogof1Click()
{
    db::ClientDataSet& rows = *CDS_CONS_MONITORA;
    // Checked before asking, so the question is put only when there is a row to delete.
    if (!rows.isActive() || rows.isEmpty())
        return;
    if (!ui::confirm(QStringLiteral("Deseja excluir esse Login/Logoff gravado?"), shell::identity::caption))
        return;
    try {
        db::deleteInTransaction(rows);
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}
