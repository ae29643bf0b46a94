/*
 * Collects the cheques that pay for a sale and hands them to the closing. The opener gives the
 * number of cheques and the amount through preparar, and mostrarArmazenados can put cheques
 * already stored for the sale at the top of the grid as locked rows. Confirming turns the fields
 * into new rows below them by way of closing::chequePlan, and cheques(), banco() and
 * proprietario() read just those new rows back. The shared boundary is armazenados_, the number of
 * locked rows. Stored rows must be loaded before confirming, because loading clears the grid.
 */
#include "sales/unt_infochq.h"

#include "data/unt_mod.h"
#include "ledger/instalment_plan.h"
#include "platform/base/money.h"
#include "platform/db/sql_query.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/field_hooks.h"
#include "platform/ui/key_filters.h"
#include "shell/error_door.h"
#include "shell/pick_protocol.h"
#include "shell/program_identity.h"
#include "shell/session.h"
#include "shell/unt_pesquisa.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// Grid column positions. The order must match the header labels set in the constructor, and
// ColumnCount must stay last because it gives the table its width in columns.
enum Column { Proprietario, BomPara, Valor, Banco, Numero, Fone, ColumnCount };
}

TForm_infochq::TForm_infochq(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("Form_infochq"));
    setCaption(QStringLiteral("QUIRANOVA - CONTROLE DE CHEQUES"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    const auto note = [this](const QString& text) {
        auto* label = new QLabel(text, this);
        label->setWordWrap(true);
        return label;
    };
    auto* clienteRow = new QHBoxLayout;
    E_CODCLI = new QLineEdit(this);
    E_CODCLI->setMaximumWidth(90);
    BTN_PESQ = new QPushButton(QStringLiteral("..."), this);
    BTN_PESQ->setToolTip(QStringLiteral("Pesquisar Cliente"));
    BTN_PESQ->setFocusPolicy(Qt::NoFocus); // for the mouse: Enter goes on to the name
    clienteRow->addWidget(E_CODCLI);
    clienteRow->addWidget(BTN_PESQ);
    clienteRow->addWidget(note(QStringLiteral("( Não é obrigatório. Informe se fez Cadastro do mesmo )")), 1);
    form->addRow(QStringLiteral("Código"), clienteRow);
    ED_CLIENTE = new QLineEdit(this);
    form->addRow(QStringLiteral("CLIENTE"), ED_CLIENTE);
    E_FONE = new QLineEdit(this);
    form->addRow(QStringLiteral("FONE"), E_FONE);
    auto* proprietarioRow = new QHBoxLayout;
    E_PROPRIETARIO = new QLineEdit(this);
    proprietarioRow->addWidget(E_PROPRIETARIO, 1);
    proprietarioRow->addWidget(note(QStringLiteral("(Não precisa ser Cliente Cadastrado)")));
    form->addRow(QStringLiteral("PROPRIETÁRIO DO CHEQUE"), proprietarioRow);
    ED_NUMCHEQ = new QLineEdit(this);
    ED_NUMCHEQ->setMaximumWidth(160);
    // BTN_CONFIRMARClick converts this text to an integer without checking the result, so input is
    // restricted to numeric keys here.
    ui::installNumericKeyFilter(ED_NUMCHEQ);
    form->addRow(QStringLiteral("Nº DO CHEQUE *"), ED_NUMCHEQ);
    CMB_BANCO = new QComboBox(this);
    CMB_BANCO->setEditable(true);
    form->addRow(QStringLiteral("BANCO"), CMB_BANCO);
    DateEdit1 = new ui::DateEdit(this);
    form->addRow(QStringLiteral("1º Cheque Para:"), DateEdit1);
    CMB_INTERVALO = new QComboBox(this);
    CMB_INTERVALO->addItems(ledger::intervals());
    // No interval is selected until preparar decides; it takes -1 as the sign that the operator
    // has not chosen yet.
    CMB_INTERVALO->setCurrentIndex(-1);
    form->addRow(QStringLiteral("Intervalo"), CMB_INTERVALO);
    LBL_NUM_PARC = new QLabel(this);
    form->addRow(QStringLiteral("Total Chq"), LBL_NUM_PARC);
    layout->addLayout(form);
    layout->addWidget(note(QStringLiteral("( * ) Só é preciso informar o Nº da 1ª folha do cheque, caso queira!")));
    auto* lista = new QLabel(QStringLiteral("LISTA DE CHEQUES"), this);
    lista->setStyleSheet(QStringLiteral("font-weight: bold"));
    layout->addWidget(lista);
    layout->addWidget(note(QStringLiteral("Os dados acima podem ser alterados dentro da grade normalmente!")));
    DBGrid1 = new QTableWidget(0, ColumnCount, this);
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("PROPRIETÁRIO"), QStringLiteral("BOM PARA"),
                                        QStringLiteral("VALOR"), QStringLiteral("BANCO"), QStringLiteral("Nº CHEQUE"),
                                        QStringLiteral("FONE")});
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(DBGrid1, 1);
    auto* buttons = new QHBoxLayout;
    BTN_CONFIRMAR = new QPushButton(QStringLiteral("Confirmar"), this);
    BTN_CONCLUIR = new QPushButton(QStringLiteral("Concluir(F5)"), this);
    buttons->addStretch();
    buttons->addWidget(BTN_CONFIRMAR);
    buttons->addWidget(BTN_CONCLUIR);
    layout->addLayout(buttons);
    resize(700, 520);

    connect(BTN_CONFIRMAR, &QPushButton::clicked, this, [this] { BTN_CONFIRMARClick(); });
    connect(BTN_CONCLUIR, &QPushButton::clicked, this, [this] { BTN_CONCLUIRClick(); });
    connect(BTN_PESQ, &QPushButton::clicked, this, [this] { pesquisarCliente(); });
    // textEdited fires for typing but not for setText, so filling these fields from the customer
    // lookup does not count as an edit that queryClose would ask about.
    connect(E_PROPRIETARIO, &QLineEdit::textEdited, this, [this] { editando = true; });
    connect(E_FONE, &QLineEdit::textEdited, this, [this] { editando = true; });
    ui::onExit(E_CODCLI, [this] { E_CODCLIExit(); });
    keys().map(QKeyCombination(Qt::Key_F5), BTN_CONCLUIR);
    keys().map(QKeyCombination(Qt::Key_F7), [this] { pesquisarCliente(); });

    // Receives the customer chosen in the search window. The origin here must be the one
    // pesquisarCliente puts in the session. Setting the text does not make the field lose focus,
    // so E_CODCLIExit is called directly to load the phone and fill in the owner.
    pick_ = shell::pick::subscribe(shell::pick::customerTag(shell::pick::origin::C_CHEQUES_VENDAS),
                                   [this](const shell::pick::PickedRow& row) {
                                       E_CODCLI->setText(row.value(QStringLiteral("COD_CLI")));
                                       ED_CLIENTE->setText(row.value(QStringLiteral("NOME_CLI")));
                                       E_CODCLIExit();
                                   });
}

TForm_infochq::~TForm_infochq() = default;

// To be called before the operator confirms, since BTN_CONFIRMARClick works with the count and
// amount stored here. It leaves existing grid rows alone, so new values reach the grid at the next
// confirmation.
void TForm_infochq::preparar(int quantidade, double valor)
{
    qtd_cheques = quantidade;
    vlr_a_cheque = valor;
    LBL_NUM_PARC->setText(QString::number(quantidade));
    // The banks are read once and kept; if the list is still empty, the next call tries again.
    if (CMB_BANCO->count() == 0)
        fillBanks();
    // A single cheque has no interval. The disabled state is also the signal BTN_CONFIRMARClick
    // uses to pass an empty interval to the plan.
    if (quantidade <= 1) {
        CMB_INTERVALO->setEnabled(false);
    } else {
        CMB_INTERVALO->setEnabled(true);
        // Monthly is only a default: an interval already chosen survives another call.
        if (CMB_INTERVALO->currentIndex() < 0)
            CMB_INTERVALO->setCurrentText(ledger::kMonthly);
    }
    editando = false;
}

// A failed query is shown and leaves the list short or empty, but the combo is editable, so a bank
// can still be typed.
void TForm_infochq::fillBanks()
{
    try {
        db::SqlQuery query(DM->CONEX, QStringLiteral("SELECT NOME_BANCO FROM BANCOS"));
        query.open();
        while (!query.eof()) {
            CMB_BANCO->addItem(query.field(0).asString());
            query.next();
        }
    } catch (const std::exception& e) {
        shell::showError(e);
    }
    // Qt selects the first item added to an empty combo; without this reset that bank would end up
    // on the cheques without being chosen.
    CMB_BANCO->setCurrentIndex(-1);
}

void TForm_infochq::formShow()
{
    if (E_CODCLI->text().isEmpty())
        E_CODCLI->setFocus();
    else
        E_PROPRIETARIO->setFocus();
}

// Loads the customer for the typed code, then copies the customer's name to the owner. A blank
// code changes nothing. A code that isn't a number, or isn't found, leaves the name and phone as
// they were, yet the owner still takes whatever ED_CLIENTE holds. An owner typed earlier is
// therefore replaced each time this runs with a code present.
void TForm_infochq::E_CODCLIExit()
{
    const QString code = E_CODCLI->text().trimmed();
    if (code.isEmpty())
        return;
    try {
        bool ok = false;
        const qint64 number = code.toLongLong(&ok);
        if (ok) {
            db::SqlQuery query(DM->CONEX,
                               QStringLiteral("SELECT COD_CLI, NOME_CLI, FONE1_CLI FROM CLIENTES"
                                              " WHERE COD_CLI = :CODIGO"));
            query.setInt(QStringLiteral("CODIGO"), number);
            query.open();
            if (!query.eof()) {
                ED_CLIENTE->setText(query.field(1).asString());
                E_FONE->setText(query.field(2).asString());
            }
        }
    } catch (const std::exception& e) {
        shell::showError(e);
    }
    E_PROPRIETARIO->setText(ED_CLIENTE->text());
}

void TForm_infochq::pesquisarCliente()
{
    TForm_pesquisa* search = ensureFormPesquisa();
    // Both session fields are set before the window is shown, so that the search already knows its
    // table and origin. The result comes back through the subscription made in the constructor,
    // not from showModal.
    shell::session().pesq_tabela = shell::pick::kind::CLIENTES;
    shell::session().pesq_origem = shell::pick::origin::C_CHEQUES_VENDAS;
    ui::showModal(search);
}

// Builds the new rows from the fields. Confirming again discards the earlier new rows, including
// changes typed in the grid: with 2 stored and 3 new rows, the table is cut from 5 to 2 before the
// plan is added.
void TForm_infochq::BTN_CONFIRMARClick()
{
    const QDate first = DateEdit1->date();
    if (!first.isValid()) {
        ui::message(QStringLiteral("Favor, informe a Data do 1º cheque!"), shell::identity::caption, ui::Icon::Warning);
        DateEdit1->setFocus();
        return;
    }
    // Today counts as a date to question, not just past ones. The answer defaults to No, and
    // anything but Yes leaves the grid untouched.
    if (first <= QDate::currentDate()
        && ui::message(QStringLiteral("A data informada é igual ou inferior a atual, deseja realmente usar essa DATA?"),
                       shell::identity::caption, ui::Icon::Question, ui::Buttons::YesNo, ui::Answer::No)
            != ui::Answer::Yes)
        return;
    // Zero stands for no number typed. The length of the text goes to the plan separately because
    // the conversion drops leading zeros: "000123" becomes 123 with length 6.
    qint64 numero = 0;
    const QString digitado = ED_NUMCHEQ->text().trimmed();
    if (qtd_cheques > 0 && !digitado.isEmpty())
        numero = digitado.toLongLong();
    const QString intervalo = CMB_INTERVALO->isEnabled() ? CMB_INTERVALO->currentText() : QString();
    const auto rows = closing::chequePlan(first, qtd_cheques, intervalo, vlr_a_cheque, numero, int(digitado.size()));
    // Cheques already stored for this sale stay on top; only the new ones are replaced.
    DBGrid1->setRowCount(armazenados_);
    for (const auto& cheque : rows) {
        const int r = DBGrid1->rowCount();
        DBGrid1->insertRow(r);
        DBGrid1->setItem(r, Proprietario, new QTableWidgetItem(E_PROPRIETARIO->text()));
        DBGrid1->setItem(r, BomPara, new QTableWidgetItem(cheque.due.toString(QStringLiteral("dd/MM/yyyy"))));
        auto* valor = new QTableWidgetItem(base::money(cheque.value));
        // The cell shows the amount formatted by base::money, while the full value is kept beside
        // it for cheques() to use.
        valor->setData(Qt::UserRole, cheque.value);
        DBGrid1->setItem(r, Valor, valor);
        DBGrid1->setItem(r, Banco, new QTableWidgetItem(CMB_BANCO->currentText()));
        DBGrid1->setItem(r, Numero, new QTableWidgetItem(cheque.number));
        DBGrid1->setItem(r, Fone, new QTableWidgetItem(E_FONE->text()));
    }
    editando = false;
}

// Returns the new rows in grid order, so element i matches banco(i) and proprietario(i). The date
// is parsed from the cell, so text that doesn't fit dd/MM/yyyy gives an invalid QDate.
std::vector<closing::Cheque> TForm_infochq::cheques() const
{
    std::vector<closing::Cheque> out;
    for (int r = armazenados_; r < DBGrid1->rowCount(); ++r) {
        closing::Cheque cheque;
        cheque.due = QDate::fromString(DBGrid1->item(r, BomPara)->text(), QStringLiteral("dd/MM/yyyy"));
        const QTableWidgetItem* valor = DBGrid1->item(r, Valor);
        const double kept = valor->data(Qt::UserRole).toDouble();
        // The unrounded share stays unless the operator typed another value.
        double typed = 0;
        // Text that still equals the formatted share means nobody changed it, so a share of 100/3
        // returns with its full precision instead of the rounded figure on screen. If the operator
        // types 40, the texts differ and 40 is used. Text that is not a number falls back to the
        // kept share.
        cheque.value = closing::typedNumber(valor->text(), &typed) && base::money(kept) != valor->text() ? typed : kept;
        cheque.number = DBGrid1->item(r, Numero)->text();
        out.push_back(cheque);
    }
    return out;
}

// Here row counts from the first new cheque: with 2 stored rows, row 0 is grid row 2. It must be
// below the size of cheques(), as the cell is used without a check.
QString TForm_infochq::banco(int row) const
{
    return DBGrid1->item(armazenados_ + row, Banco)->text();
}
// Uses the same numbering and has the same limit as banco().
QString TForm_infochq::proprietario(int row) const
{
    return DBGrid1->item(armazenados_ + row, Proprietario)->text();
}

// Loads the cheques already recorded for this issue date and order. It acts once per window, since
// a second load would clear the rows the operator has confirmed meanwhile. The flag is set before
// the query, so a load that fails is not repeated either.
void TForm_infochq::mostrarArmazenados(const QDate& data, qint64 pedido)
{
    if (listaAberta_)
        return;
    listaAberta_ = true;
    try {
        db::SqlQuery query(DM->CONEX,
                           QStringLiteral("SELECT AUTCOD_CHQ, PROPRI_CHQ, FONE_CHQ, BOMPARA_CHQ, VALOR_CHQ,"
                                          " BANCO, N_CHQ FROM CHEQUES_PRE WHERE EMISSAO_CHQ = :DATA"
                                          " AND PED_VEND_CHQ = :NUM_PEDIDO ORDER BY BOMPARA_CHQ"));
        query.setDate(QStringLiteral("DATA"), data);
        query.setInt(QStringLiteral("NUM_PEDIDO"), pedido);
        query.open();
        DBGrid1->setRowCount(0);
        while (!query.eof()) {
            const int r = DBGrid1->rowCount();
            DBGrid1->insertRow(r);
            auto cell = [&](int column, const QString& text) {
                auto* item = new QTableWidgetItem(text);
                // Written by an earlier closing: shown, never written again.
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
                item->setForeground(Qt::darkGray);
                DBGrid1->setItem(r, column, item);
            };
            // Field numbers follow the SELECT, not the grid: the phone is field 2 but goes to the
            // last column, and field 0, AUTCOD_CHQ, is not shown.
            cell(Proprietario, query.field(1).asString());
            cell(BomPara, query.field(3).asDate().toString(QStringLiteral("dd/MM/yyyy")));
            cell(Valor, base::money(query.field(4).asDouble()));
            cell(Banco, query.field(5).asString());
            cell(Numero, query.field(6).asString());
            cell(Fone, query.field(2).asString());
            query.next();
        }
        // From here on these rows are the fixed top of the grid: confirming keeps them, and
        // cheques() starts after them.
        armazenados_ = DBGrid1->rowCount();
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

// Clearing editando before close() keeps queryClose from asking about unconfirmed edits. The
// callback runs after closing and receives the customer code, not the cheques; it is skipped when
// the code is blank or no callback was set.
void TForm_infochq::BTN_CONCLUIRClick()
{
    const QString code = E_CODCLI->text().trimmed();
    editando = false;
    close();
    if (!code.isEmpty() && onConcluir)
        onConcluir(code);
}

// Asks only if the owner or the phone was typed since the last preparar or confirmation; changes
// to other fields don't raise the question. The answer defaults to No, which keeps the window
// open.
bool TForm_infochq::queryClose()
{
    if (editando
        && ui::message(QStringLiteral("Você iniciou uma edição de Complemento de Informações do Cheque, deseja "
                                      "realmente sair sem Confirmar?"),
                       QString(), ui::Icon::Warning, ui::Buttons::YesNo, ui::Answer::No)
            != ui::Answer::Yes)
        return false;
    return ui::Form::queryClose();
}
