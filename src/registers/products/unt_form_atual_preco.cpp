/*
 * Drives a price change in two steps that share CDS_ATUAL. ComboBox1Select fills ComboBox2 with
 * the values for the chosen kind, or shows ED_PRODUTO in its place. Button2Click turns those
 * fields into a price_update::Search, opens CDS_ATUAL with its statement and enables Button1.
 * Button1Click then copies the listed rows out of the dataset, hands them with the margin choice
 * to price_update::run and refreshes the grid. A search must have opened the dataset before an
 * update does anything.
 */
#include "registers/products/unt_form_atual_preco.h"

#include "data/unt_mod.h"
#include "platform/db/client_dataset.h"
#include "platform/ui/currency_edit.h"
#include "platform/ui/data_source.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/key_filters.h"
#include "platform/ui/wait_cursor.h"
#include "registers/products/price_update.h"
#include "shell/error_door.h"
#include "shell/help_door.h"
#include "shell/program_identity.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/db/sql_query.h"

namespace {

// Maps a position in ComboBox1 to a search kind; a negative index, Qt's "nothing selected", gives
// None. The cast relies on the items added in buildWindow standing in the order of the
// enumerators' values, so a new or moved item needs the same change in price_update::Kind.
price_update::Kind kindOf(int index)
{
    return index < 0 ? price_update::Kind::None : static_cast<price_update::Kind>(index);
}

} // namespace

TForm_atualiza_preco::TForm_atualiza_preco(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("Form_atualiza_preco"));
    setCaption(shell::identity::caption);
    // The dataset must exist before DS_ATUAL, which gets its raw pointer, and DS_ATUAL before
    // buildWindow, which attaches the grid to it.
    CDS_ATUAL = std::make_unique<db::ClientDataSet>();
    CDS_ATUAL->setConnection(&DM->CONEX);
    CDS_ATUAL->setPacketRecords(-1);
    DS_ATUAL = new ui::DataSource(CDS_ATUAL.get(), this);
    buildWindow();
    keys().map(Qt::Key_F1, [] { shell::openHelp(); });
}

// Defaulted here because the header only forward-declares db::ClientDataSet, and unique_ptr needs
// the complete type to delete it.
TForm_atualiza_preco::~TForm_atualiza_preco() = default;

void TForm_atualiza_preco::buildWindow()
{
    auto* title = new QLabel(QStringLiteral("ATUALIZAR PREÇOS"), this);
    QFont big = title->font();
    big.setBold(true);
    big.setPointSize(big.pointSize() + 4);
    title->setFont(big);

    ComboBox1 = new QComboBox(this);
    ComboBox1->addItems({QStringLiteral("Fornecedor"), QStringLiteral("Classe"), QStringLiteral("Subclasse"),
                         QStringLiteral("Produto")});
    // addItems selects the first item of an empty combo box; -1 undoes that, so a search is
    // refused until a kind is chosen.
    ComboBox1->setCurrentIndex(-1);
    ComboBox2 = new QComboBox(this);
    ComboBox2->setEditable(true);
    // Without NoInsert, pressing Enter would add the typed text as a new item with no data, and
    // the lookup in Button2Click would then accept it.
    ComboBox2->setInsertPolicy(QComboBox::NoInsert);
    ComboBox2->setMinimumWidth(320);
    ComboBox2->hide();
    ED_PRODUTO = new QLineEdit(this);
    ED_PRODUTO->setMaximumWidth(120);
    ui::installNumericKeyFilter(ED_PRODUTO);
    ED_PRODUTO->hide();
    LBL_TIPO = new QLabel(this);
    LBL_DICA = new QLabel(QStringLiteral("( Basta digitar as inicias )"), this);
    LBL_DICA->hide();

    auto* search = new QGroupBox(this);
    auto* searchLayout = new QGridLayout(search);
    searchLayout->addWidget(new QLabel(QStringLiteral("Pesquisar Por:"), search), 0, 0);
    searchLayout->addWidget(ComboBox1, 0, 1);
    searchLayout->addWidget(LBL_TIPO, 1, 0);
    auto* valueRow = new QHBoxLayout;
    valueRow->addWidget(ComboBox2);
    valueRow->addWidget(ED_PRODUTO);
    valueRow->addWidget(LBL_DICA);
    valueRow->addStretch();
    searchLayout->addLayout(valueRow, 1, 1);

    RadioButton1 = new QRadioButton(QStringLiteral("Todos Produtos filtrado pela pesquisa"), this);
    RadioButton2 = new QRadioButton(QStringLiteral("Somente Produtos comprados ENTRE:"), this);
    RadioButton1->setChecked(true);
    DateEdit1 = new ui::DateEdit(this);
    DateEdit2 = new ui::DateEdit(this);
    LBL_E = new QLabel(QStringLiteral("E"), this);
    auto* period = new QGroupBox(this);
    auto* periodLayout = new QGridLayout(period);
    // Adding the buttons to this layout makes the group box their parent, and Qt keeps radio
    // buttons exclusive per parent. It has to happen before RDB_MARG1 is checked below: while all
    // of them were children of the form, checking RDB_MARG1 would uncheck RadioButton1.
    periodLayout->addWidget(RadioButton1, 0, 0, 1, 4);
    periodLayout->addWidget(RadioButton2, 1, 0);
    periodLayout->addWidget(DateEdit1, 1, 1);
    periodLayout->addWidget(LBL_E, 1, 2);
    periodLayout->addWidget(DateEdit2, 1, 3);

    RDB_MARG1 = new QRadioButton(QStringLiteral("Margem de lucro informada no Cadastro do Produto"), this);
    RDB_MARG2 = new QRadioButton(QStringLiteral("Margem de lucro que definirei agora..:"), this);
    RDB_MARG1->setChecked(true);
    Marg_prazo = new ui::CurrencyEdit(this);
    Marg_vista = new ui::CurrencyEdit(this);
    LBL_PRAZO = new QLabel(QStringLiteral("A Prazo:"), this);
    LBL_VISTA = new QLabel(QStringLiteral("Descto A vista:"), this);
    auto* margins = new QGroupBox(this);
    auto* marginLayout = new QGridLayout(margins);
    marginLayout->addWidget(RDB_MARG1, 0, 0, 1, 5);
    marginLayout->addWidget(RDB_MARG2, 1, 0);
    marginLayout->addWidget(LBL_PRAZO, 1, 1);
    marginLayout->addWidget(Marg_prazo, 1, 2);
    marginLayout->addWidget(LBL_VISTA, 1, 3);
    marginLayout->addWidget(Marg_vista, 1, 4);

    Button2 = new QPushButton(QStringLiteral("Pesquisar"), this);
    Button1 = new QPushButton(QStringLiteral("Iniciar"), this);
    Button1->setEnabled(false);
    LBL_TOTAL_ENC = new QLabel(QStringLiteral("Produto Encontrados"), this);
    LBL_TOTAL = new QLabel(QStringLiteral("Produtos atualizados:"), this);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->hide();

    DBGrid1 = new ui::DBGrid(this);
    DBGrid1->setDataSource(DS_ATUAL);
    DBGrid1->setRowSelect(true);
    DBGrid1->setColumns({{QStringLiteral("CODFOR_PROD"), QStringLiteral("Cod.For"), QStringLiteral("#0000"), 60},
                         {QStringLiteral("COD_PROD"), QStringLiteral("Cód.Prod"), QStringLiteral("#00000"), 70},
                         {QStringLiteral("NOME_PROD"), QStringLiteral("Produto"), {}, 380},
                         {QStringLiteral("ESTOQ_PROD"), QStringLiteral("Stoq"), {}, 60},
                         {QStringLiteral("CUSTF_PROD"), QStringLiteral("Custo final"), QStringLiteral("#,##.00"), 90},
                         {QStringLiteral("PV_PRAZO_PROD"), QStringLiteral("Pc. Prazo"), QStringLiteral("#,##.00"), 90},
                         {QStringLiteral("PV_VISTA_PROD"), QStringLiteral("Pc.Vista"), QStringLiteral("#,##.00"), 90}});

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button2);
    buttons->addWidget(Button1);
    buttons->addWidget(LBL_TOTAL_ENC);
    buttons->addWidget(LBL_TOTAL);
    buttons->addWidget(ProgressBar1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(search);
    auto* options = new QHBoxLayout;
    options->addWidget(period);
    options->addWidget(margins);
    layout->addLayout(options);
    layout->addLayout(buttons);
    layout->addWidget(DBGrid1, 1);
    resize(1000, 600);

    // Called by hand because the default buttons were checked before their signals were connected;
    // this hides the dates and margin fields at the start.
    periodChanged();
    marginChanged();
    // activated fires for the operator's choice only, not for setCurrentIndex calls in code.
    connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Select(); });
    // One connection per pair is enough: the buttons are exclusive, so choosing either one toggles
    // RadioButton1.
    connect(RadioButton1, &QRadioButton::toggled, this, [this] { periodChanged(); });
    connect(RDB_MARG1, &QRadioButton::toggled, this, [this] { marginChanged(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

void TForm_atualiza_preco::say(const QString& text)
{
    ui::message(text, shell::identity::caption, ui::Icon::Information);
}

void TForm_atualiza_preco::periodChanged()
{
    const bool on = RadioButton2->isChecked();
    DateEdit1->setVisible(on);
    DateEdit2->setVisible(on);
    LBL_E->setVisible(on);
}

void TForm_atualiza_preco::marginChanged()
{
    const bool on = RDB_MARG2->isChecked();
    for (QWidget* widget : {static_cast<QWidget*>(Marg_prazo), static_cast<QWidget*>(Marg_vista),
                            static_cast<QWidget*>(LBL_PRAZO), static_cast<QWidget*>(LBL_VISTA)})
        widget->setVisible(on);
}

// Rebuilds the value field for the chosen kind. What goes into each item's data is what
// Button2Click later binds as VALOR: the code for suppliers and subclasses, the name itself for
// classes. If a query fails, the error is shown and the list keeps the items read so far.
void TForm_atualiza_preco::ComboBox1Select()
{
    ComboBox2->clear();
    LBL_DICA->hide();
    const auto kind = kindOf(ComboBox1->currentIndex());
    try {
        switch (kind) {
        case price_update::Kind::Fornecedor: {
            LBL_TIPO->setText(QStringLiteral("Informer o ") + ComboBox1->currentText());
            ED_PRODUTO->hide();
            ComboBox2->show();
            // Has to stay the first item, since Button2Click recognises "all suppliers" by index
            // 0. It carries no data because that search binds no VALOR.
            ComboBox2->addItem(QStringLiteral("TODOS"));
            db::SqlQuery query(DM->CONEX,
                               QStringLiteral("SELECT AUTCOD_FOR,NOME_FOR FROM FORNECEDOR ORDER BY NOME_FOR"));
            // The code is part of the text, which tells suppliers of the same name apart: code 12
            // is listed as the name followed by " - 012", with 12 as the data.
            for (query.open(); !query.eof(); query.next())
                ComboBox2->addItem(query.field(1).asString() + QStringLiteral(" - 0") + query.field(0).asString(),
                                   query.field(0).asInt());
            break;
        }
        case price_update::Kind::Classe: {
            LBL_TIPO->setText(QStringLiteral("Informer a ") + ComboBox1->currentText());
            ED_PRODUTO->hide();
            ComboBox2->show();
            db::SqlQuery query(DM->CONEX, QStringLiteral("SELECT AUTCOD_CLA, NOME_CLA FROM CLASSE"));
            for (query.open(); !query.eof(); query.next())
                ComboBox2->addItem(query.field(1).asString(), query.field(1).asString());
            break;
        }
        case price_update::Kind::Subclasse: {
            LBL_TIPO->setText(QStringLiteral("Informer a ") + ComboBox1->currentText());
            ED_PRODUTO->hide();
            ComboBox2->show();
            db::SqlQuery query(DM->CONEX, QStringLiteral("SELECT COD_SUBCLA,NOME_SUB FROM SUBCLASSE"));
            for (query.open(); !query.eof(); query.next())
                ComboBox2->addItem(query.field(1).asString() + QStringLiteral(" - ") + query.field(0).asString(),
                                   query.field(0).asString());
            break;
        }
        case price_update::Kind::Produto:
            LBL_TIPO->setText(QStringLiteral("Informer o CÓDIGO"));
            ComboBox2->hide();
            ED_PRODUTO->show();
            ED_PRODUTO->setFocus();
            LBL_DICA->show();
            break;
        case price_update::Kind::None:
            break;
        }
    } catch (const std::exception& e) {
        shell::showError(e);
    }
    // The first item added to an empty list becomes current by itself. Resetting to -1 also clears
    // the edit text, so the operator has to pick or type a value.
    ComboBox2->setCurrentIndex(-1);
}

// Checks the fields first and touches the dataset only when they are complete, so a refused search
// leaves the previous list on the screen. The exception is a code that isn't a number, which is
// found after the dataset was closed.
void TForm_atualiza_preco::Button2Click()
{
    price_update::Search search;
    search.kind = kindOf(ComboBox1->currentIndex());
    if (search.kind == price_update::Kind::None) {
        say(QStringLiteral("Escolha no campo PESQUISAR POR como deseja encontrar produtos para atualizar."));
        ComboBox1->setFocus();
        return;
    }
    if (search.kind == price_update::Kind::Produto) {
        search.value = ED_PRODUTO->text().trimmed().toUpper();
        if (search.value.isEmpty()) {
            say(QStringLiteral("Informe o TIPO  da pesquisa."));
            ED_PRODUTO->setFocus();
            return;
        }
    } else {
        // the typed text must be one of the list's entries: the value is its data
        const int index = ComboBox2->findText(ComboBox2->currentText());
        // findText compares the whole text, case included, and returns the first match, so a
        // partly typed name gives -1 and is refused.
        if (ComboBox2->currentText().isEmpty() || index < 0) {
            say(QStringLiteral("Informe o TIPO  da pesquisa."));
            ComboBox2->setFocus();
            return;
        }
        ComboBox2->setCurrentIndex(index);
        // The kind is tested too, because index 0 of the class and subclass lists is an ordinary
        // entry.
        search.allSuppliers = search.kind == price_update::Kind::Fornecedor && index == 0;
        // A supplier's integer code becomes text here, such as 12 to "12", and is parsed back to a
        // number before it is bound.
        search.value = ComboBox2->itemData(index).toString();
    }
    search.period = RadioButton2->isChecked();
    if (search.period) {
        search.from = DateEdit1->date();
        search.to = DateEdit2->date();
        if (!search.from.isValid() || !search.to.isValid()) {
            say(QStringLiteral("Informe o Período!"));
            DateEdit1->setFocus();
            return;
        }
    }
    try {
        ui::WaitCursor wait;
        CDS_ATUAL->close();
        CDS_ATUAL->setCommandText(price_update::searchStatement(search));
        // The parameters set from here on must match the statement built from the same Search:
        // VALOR unless all suppliers are wanted, DE and ATE only with a period.
        if (!search.allSuppliers) {
            if (search.kind == price_update::Kind::Produto || search.kind == price_update::Kind::Fornecedor) {
                bool ok = false;
                // Supplier and product codes are bound as numbers, so a typed "00012" searches for
                // 12. Text that doesn't parse, or overflows 64 bits, ends the search with
                // CDS_ATUAL closed, and Button1Click then returns at once.
                const qlonglong code = search.value.toLongLong(&ok);
                if (!ok) {
                    say(QStringLiteral("Informe o TIPO  da pesquisa."));
                    return;
                }
                CDS_ATUAL->setParam(QStringLiteral("VALOR"), code);
            } else {
                CDS_ATUAL->setParam(QStringLiteral("VALOR"), search.value);
            }
        }
        if (search.period) {
            CDS_ATUAL->setParam(QStringLiteral("DE"), search.from);
            CDS_ATUAL->setParam(QStringLiteral("ATE"), search.to);
        }
        CDS_ATUAL->open();
        // Reached only when the query opened; an empty result enables the button as well.
        Button1->setEnabled(true);
        LBL_TOTAL_ENC->setText(QString::number(CDS_ATUAL->recordCount()));
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

// Works in two phases: all rows are read into memory first, then run updates from that copy. A
// read error therefore stops the method before any price is changed.
void TForm_atualiza_preco::Button1Click()
{
    // Button1 stays enabled after a later search fails, so the button's state alone doesn't prove
    // there is a list.
    if (!CDS_ATUAL->isActive())
        return;
    std::vector<price_update::Row> rows;
    try {
        // The grid shares this dataset, so its cursor may stand on any row; starting at the first
        // one makes sure none is left out.
        CDS_ATUAL->first();
        while (!CDS_ATUAL->eof()) {
            price_update::Row row;
            row.code = CDS_ATUAL->fieldByName(QStringLiteral("COD_PROD"))->asInteger();
            row.finalCost = CDS_ATUAL->fieldByName(QStringLiteral("CUSTF_PROD"))->asFloat();
            row.margin = CDS_ATUAL->fieldByName(QStringLiteral("ML_PRAZO_PROD"))->asFloat();
            row.discount = CDS_ATUAL->fieldByName(QStringLiteral("DESC_MAX_PROD"))->asFloat();
            rows.push_back(row);
            CDS_ATUAL->next();
        }
    } catch (const std::exception& e) {
        shell::showError(e);
        return;
    }
    price_update::Typed typed;
    // The two values are copied even when their fields are hidden; this flag tells run whether the
    // operator chose to set the margins here.
    typed.use = RDB_MARG2->isChecked();
    typed.margin = Marg_prazo->value();
    typed.discount = Marg_vista->value();

    // One step per row: with 40 products the bar runs from 0 to 40, and the callback below moves
    // it by one on each call. The label shows the count that run reports, which is separate from
    // the bar's position.
    ProgressBar1->setRange(0, static_cast<int>(rows.size()));
    ProgressBar1->setValue(0);
    ProgressBar1->show();
    LBL_TOTAL->setText(QStringLiteral("0"));
    int reached = 0;
    price_update::Outcome outcome;
    bool failed = false;
    {
        // The inner block ends the wait cursor's life before the message boxes below appear.
        ui::WaitCursor wait;
        try {
            outcome = price_update::run(
                DM->CONEX, rows, typed, QDate::currentDate(),
                [this](int updated) {
                    LBL_TOTAL->setText(QString::number(updated));
                    ProgressBar1->setValue(ProgressBar1->value() + 1);
                },
                &reached);
        } catch (const std::exception&) {
            // The exception's own text is dropped; the operator gets the two fixed messages
            // further down.
            failed = true;
        }
    }
    ProgressBar1->hide();
    // Returns without a refresh, so the grid keeps showing the prices read by the search.
    if (failed) {
        say(QStringLiteral("Falha ao atualizar preço!"));
        say(QStringLiteral("Processo cancelado. Não foi possível realizar a Atualização!"));
        return;
    }
    try {
        // Rereads the list to show the new prices. A failure here is reported, but the closing
        // message still follows, because the update itself has already succeeded.
        CDS_ATUAL->refresh();
    } catch (const std::exception& e) {
        shell::showError(e);
    }
    QString text = QStringLiteral("Atualização Concluída... Verifique os produtos!");
    // Tells the operator that some listed products kept their old prices: with 3 skipped, a line
    // starting "3 produto(s)" is added after a blank one.
    if (outcome.skipped > 0)
        text += QStringLiteral("\n\n%1 produto(s) sem custo final não foram atualizados.").arg(outcome.skipped);
    say(text);
}
