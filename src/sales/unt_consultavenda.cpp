/*
 * Finds sales by the criterion picked in a combo box, lists them in a read-only grid and passes
 * the picked one to a callback. The combo index is itself the lookup kind: it decides whether the
 * text or the date field shows, and the SQL module turns kind, text and date into a statement.
 * Both searches run on the same dataset behind the grid, so each result replaces the one before. A
 * pick closes the window, but it reaches aoEscolher only when the session names the counter as
 * origin, so the opener has to set both the origin and the callback.
 */
#include "sales/unt_consultavenda.h"

#include "data/unt_mod.h"
#include "platform/db/client_dataset.h"
#include "platform/ui/data_source.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/key_preview.h"
#include "platform/ui/wait_cursor.h"
#include "sales/sale_lookup_sql.h"
#include "shell/error_door.h"
#include "shell/help_door.h"
#include "shell/session.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TForm_consultavendas::TForm_consultavendas(QWidget* parent) : ui::Form(parent)
{
    setCaption(QStringLiteral("QUIRANOVA - CONSULTA PEDIDO DE VENDAS"));
    setCentredOnMainWindow(true);
    CDS_PESQVENDAS = std::make_unique<db::ClientDataSet>();
    CDS_PESQVENDAS->setConnection(&DM->CONEX);
    CDS_PESQVENDAS->setReadOnly(true);
    CDS_PESQVENDAS->setPacketRecords(-1);

    auto* root = new QVBoxLayout(this);
    auto* top = new QGridLayout;
    ComboBox1 = new QComboBox(this);
    // The captions must stay in the order of sales::lookup::Kind, because the handlers compare and
    // cast the current index straight to that type.
    ComboBox1->addItems(sales::lookup::kindCaptions());
    Edit1 = new QLineEdit(this);
    DateEdit1 = new ui::DateEdit(this);
    DateEdit1->hide();
    Button1 = new QPushButton(QStringLiteral("&Consultar"), this);
    Button2 = new QPushButton(QStringLiteral("Mostrar Todos (F10)"), this);
    top->addWidget(new QLabel(QStringLiteral("PESQUIAR POR:"), this), 0, 0);
    top->addWidget(ComboBox1, 1, 0);
    top->addWidget(Edit1, 1, 1);
    top->addWidget(DateEdit1, 1, 2);
    top->addWidget(Button1, 1, 3);
    top->addWidget(Button2, 1, 4);
    top->setColumnStretch(1, 1);
    root->addLayout(top);
    DS_PESQVENDAS = new ui::DataSource(CDS_PESQVENDAS.get(), this);
    DBGrid1 = new ui::DBGrid(this);
    DBGrid1->setDataSource(DS_PESQVENDAS);
    DBGrid1->setColumns({
        {QStringLiteral("AUTOCOD_VEN"), QStringLiteral("PEDIDO"), {}, 80},
        {QStringLiteral("N_PED_VEN"), QStringLiteral("Nº PED."), {}, 80},
        {QStringLiteral("DATA_VEN"), QStringLiteral("DATA"), {}, 90},
        {QStringLiteral("CODCLI_VEN"), QStringLiteral("CÓD.CLI"), QStringLiteral("00000"), 70},
        {QStringLiteral("NOMECLI_VEN"), QStringLiteral("CLIENTE"), {}, 260},
        {QStringLiteral("VLR_TOTAL_VEN"), QStringLiteral("TOTAL"), QStringLiteral("#,##0.00"), 100},
        {QStringLiteral("MEIO_PAGTO_VEN"), QStringLiteral("PAGAMENTO"), {}, 130},
    });
    root->addWidget(DBGrid1, 1);
    resize(900, 480);

    connect(ComboBox1, qOverload<int>(&QComboBox::activated), this, [this] { ComboBox1Change(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(DBGrid1, &ui::DBGrid::picked, this, [this] { DBGrid1DblClick(); });
    keys().map(Qt::Key_F2, [this] { close(); });
    keys().map(Qt::Key_Escape, [this] { close(); });
    keys().map(Qt::Key_F1, [] { shell::openHelp(); });
    keys().map(Qt::Key_F10, [this] { Button2Click(); });
    // Arrow down from the search text or the date goes to the list.
    keys().map(
        Qt::Key_Down, [this] { DBGrid1->setFocus(); },
        [this] {
            QWidget* focus = focusWidget();
            // The date field may hold the focus in one of its child widgets, so the ancestor test
            // counts those as being on the date.
            return focus && (focus == Edit1 || DateEdit1->isAncestorOf(focus) || focus == DateEdit1);
        });
    keys().onEnter(Edit1, [this] { Button1Click(); });
    keys().onEnter(DateEdit1, [this] { Button1Click(); });
}

TForm_consultavendas::~TForm_consultavendas() = default;

void TForm_consultavendas::formShow()
{
    // Drops the rows of an earlier search, so the window starts with an empty list.
    CDS_PESQVENDAS->close();
    Edit1->setFocus();
}

void TForm_consultavendas::ComboBox1Change()
{
    // The text and date fields take turns. Choosing the date leaves the focus alone; going back to
    // text moves it to Edit1 once that field is visible again.
    const bool data = ComboBox1->currentIndex() == sales::lookup::DataVenda;
    DateEdit1->setVisible(data);
    Edit1->setVisible(!data);
    if (!data)
        Edit1->setFocus();
}

void TForm_consultavendas::Button1Click()
{
    const auto kind = static_cast<sales::lookup::Kind>(ComboBox1->currentIndex());
    const QString texto = Edit1->text().trimmed();
    // A blank text empties the list and runs no query. The date kind skips this test because it
    // searches by DateEdit1 and needs no text.
    if (kind != sales::lookup::DataVenda && texto.isEmpty()) {
        CDS_PESQVENDAS->close();
        return;
    }
    try {
        // The statement is built before the dataset is closed, so an exception raised while
        // building it leaves the rows already listed on the screen.
        const auto st = sales::lookup::search(kind, texto, DateEdit1->date());
        CDS_PESQVENDAS->close();
        CDS_PESQVENDAS->setCommandText(st.sql);
        CDS_PESQVENDAS->setParam(QStringLiteral("VALOR"), st.value);
        CDS_PESQVENDAS->open();
        CDS_PESQVENDAS->last();
    } catch (const std::exception& e) {
        shell::showSearchError(e, Edit1);
    }
}

void TForm_consultavendas::Button2Click()
{
    ui::showMessage(
        QStringLiteral("Esse processo pode demorar caso existe um número enorme de registros cadastrados!"));
    try {
        // The wait cursor starts after the warning is dismissed and ends with the try block, so an
        // error box is shown with the normal cursor.
        ui::WaitCursor wait;
        CDS_PESQVENDAS->close();
        CDS_PESQVENDAS->setCommandText(sales::lookup::all().sql);
        CDS_PESQVENDAS->open();
        CDS_PESQVENDAS->last();
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

void TForm_consultavendas::DBGrid1DblClick()
{
    // With another origin, a closed or empty list, or no callback, the pick merely closes the
    // window. An exception from the callback is shown, and the window closes after it too.
    if (shell::session().consvenda_origem == QLatin1String("VENDA_BALCAO") && CDS_PESQVENDAS->isActive()
        && !CDS_PESQVENDAS->isEmpty() && aoEscolher) {
        const qint64 venda = CDS_PESQVENDAS->fieldByName(QStringLiteral("AUTOCOD_VEN"))->asInteger();
        try {
            aoEscolher(venda);
        } catch (const std::exception& e) {
            shell::showError(e);
        }
    }
    close();
}
