// The register's entry panel: a new entry of one or more monthly
// instalments, and the change of an existing instalment.

#include "finance/unt_receber.h"

#include "data/unt_mod.h"
#include "finance/finance_window.h"
#include "finance/receivable_sql.h"
#include "ledger/receivable_operations.h"
#include "platform/base/format.h"
#include "platform/db/client_dataset.h"
#include "platform/ui/currency_edit.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/dialogs.h"
#include "shell/error_door.h"
#include "shell/main_menu.h"
#include "shell/program_identity.h"
#include "shell/session.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Runs the entry panel in two modes: modo_alteracao 0 enters new instalments, 1 changes the one in
// lanc_alteracao. btn_novoClick or Alterarlancamento1Click opens the panel, and BitBtn1Click sends
// it to Multiplo_dados or confirmChange. Only success reaches endEntry, which clears the panel,
// reloads the list and returns to mode 0. The customer written is the one in Edit1, the search
// field; DBEdit5Exit copies a valid code typed in the panel into it.
const QString kNovo = QStringLiteral("&NOVO LANÇAMENTO (F4)");
// The caption is also the panel's state: btn_novoClick and BitBtn1Click compare the button's text
// with this constant, so any code that opens or closes the panel must set it.
const QString kCancelar = QStringLiteral("CANCELAR...");

// The combo shows the value, added to its items when a stored row has another.
void showChoice(QComboBox* combo, const QString& value)
{
    // An editable combo takes the text as it is, without adding an item.
    if (combo->isEditable()) {
        combo->setEditText(value);
        return;
    }
    // findText returns -1 when nothing matches. With three items and an unknown value, the value
    // is added and selected at index 3; an empty value without a match keeps -1, which leaves
    // nothing selected.
    int index = combo->findText(value);
    if (index < 0 && !value.isEmpty()) {
        combo->addItem(value);
        index = combo->count() - 1;
    }
    combo->setCurrentIndex(index);
}

// Keeps "no code" apart from code 0: "12" gives 12, while an empty field or "12a" gives no value.
std::optional<qint64> optionalCode(const QLineEdit* edit)
{
    bool ok = false;
    const qint64 code = edit->text().trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(code) : std::nullopt;
}

} // namespace

// Resets only the fields. Mode, caption and field locking belong to the callers, which differ in
// what they need next.
void TForm_receber::clearEntryPanel()
{
    for (QLineEdit* e : {DBEdit5, DBEdit1, DBEdit6, DBEdit7})
        e->clear();
    dbedit2->clear();
    DBDateEdit1->clear();
    DBComboBox5->setCurrentIndex(0);
    DBComboBox1->setEditText(QStringLiteral("1"));
    DBComboBox2->setCurrentIndex(0);
    Label30->clear();
    Label10->clear();
}

// One button both opens and cancels. Cancelling also drops lanc_alteracao, so a later confirmation
// cannot reach the abandoned instalment.
void TForm_receber::btn_novoClick()
{
    if (btn_novo->text() == kCancelar) {
        clearEntryPanel();
        Ativa_campos_red(false);
        btn_novo->setText(kNovo);
        modo_alteracao = 0;
        lanc_alteracao = 0;
        DBEdit5->setFocus();
        return;
    }
    clearEntryPanel();
    Ativa_campos_red(true);
    // A new entry starts with the customer already searched for. The mode is not set here: it is
    // still 0, because cancelling and endEntry both reset it.
    if (!Edit1->text().trimmed().isEmpty()) {
        DBEdit5->setText(Edit1->text().trimmed());
        Label30->setText(Label2->text());
    }
    btn_novo->setText(kCancelar);
    DBEdit5->setFocus();
}

// An empty or read-only field is left without a lookup. For an unknown code clienteDigitado has
// already told the user, so this just stops.
void TForm_receber::DBEdit5Exit()
{
    const QString typed = DBEdit5->text().trimmed();
    if (typed.isEmpty() || DBEdit5->isReadOnly())
        return;
    try {
        const std::optional<finance::CustomerLookup> customer = clienteDigitado(typed);
        if (!customer)
            return;
        Label30->setText(customer->nome);
        // The list is queried again only if the code differs from the search field, so leaving the
        // field unchanged costs no reload. The comparison is on text: "007" and "7" count as
        // different.
        if (Edit1->text().trimmed() != typed) {
            // Another customer: his list and credit limit come with him.
            Edit1->setText(typed);
            Label2->setText(customer->nome);
            limite_cred_cli = customer->limite;
            consulta_rec();
        }
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

// The seller is optional, so an empty field passes without a message.
void TForm_receber::DBEdit6Exit()
{
    const QString typed = DBEdit6->text().trimmed();
    if (typed.isEmpty() || DBEdit6->isReadOnly())
        return;
    try {
        QString nome;
        bool isNumber = false;
        const int code = typed.toInt(&isNumber);
        // The number test comes first, so text that is no valid int never reaches the database;
        // both cases get the same message.
        if (!isNumber || !finance::findSeller(DM->CONEX, code, nome)) {
            Label10->clear();
            ui::showMessage(QStringLiteral("Não existe vendedor com esse código"));
            DBEdit6->setFocus();
            return;
        }
        Label10->setText(nome);
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

// Every failed step returns before endEntry, so the typed data stays in the panel for correction.
void TForm_receber::BitBtn1Click()
{
    if (btn_novo->text() != kCancelar)
        return; // nothing being entered or changed
    if (Edit1->text().trimmed().isEmpty()) {
        ui::showMessage(QStringLiteral("Favor informe antes o código do cliente"));
        Edit1->setFocus();
        return;
    }
    if (modo_alteracao == 0) {
        if (!Multiplo_dados())
            return;
        Label10->clear();
    } else if (!confirmChange()) {
        return;
    }
    endEntry();
}

// Shared ending of both modes, to be called only after the ledger has accepted the data, since it
// discards the fields and reports success.
void TForm_receber::endEntry()
{
    clearEntryPanel();
    Ativa_campos_red(false);
    consulta_rec();
    btn_novo->setText(kNovo);
    modo_alteracao = 0;
    lanc_alteracao = 0;
    Label30->clear();
    ui::showMessage(QStringLiteral("Dados cadastrados com sucesso!"));
}

// Checks date and count, then asks about a date that is not in the future, and only then goes to
// the database. Each refusal of a field puts the focus on it.
bool TForm_receber::Multiplo_dados()
{
    const QDate primeiro = DBDateEdit1->date();
    if (!primeiro.isValid()) {
        ui::showMessage(QStringLiteral("Favor informe o 1º vencimento"));
        DBDateEdit1->setFocus();
        return false;
    }
    bool countOk = false;
    // The combo can hold typed text, so it is parsed and limited: "1" and "255" pass, while "0",
    // "256" and "3x" are refused.
    const int parcelas = DBComboBox1->currentText().trimmed().toInt(&countOk);
    if (!countOk || parcelas < 1 || parcelas > 255) {
        ui::showMessage(QStringLiteral("Informe o número de parcelas (de 1 a 255)!"));
        DBComboBox1->setFocus();
        return false;
    }
    // Today counts as well: with hoje at 10 May, a first due date of 10 May asks for confirmation
    // and 11 May does not. The date is allowed if the user says Yes.
    if (primeiro <= hoje
        && ui::message(QStringLiteral("1º VENCIMENTO ESTÁ COM DATA DE INFERIOR OU IGUAL A DE HOJE, DESEJA CONFIRMAR "
                                      "ESSA DATA REALMENTE?"),
                       shell::identity::caption, ui::Icon::Warning, ui::Buttons::YesNo, ui::Answer::No)
            != ui::Answer::Yes) {
        DBDateEdit1->setFocus();
        return false;
    }
    ledger::DirectEntry entry;
    entry.customer = Edit1->text().trimmed().toLongLong();
    entry.description = DBEdit1->text();
    // This is the amount of one instalment, not of the whole debt: three instalments of 100 go
    // over as value 100 and count 3.
    entry.value = dbedit2->value();
    entry.condition = DBComboBox5->currentText();
    entry.means = DBComboBox2->currentText();
    entry.count = parcelas;
    entry.firstDue = primeiro;
    entry.order = optionalCode(DBEdit7);
    entry.seller = optionalCode(DBEdit6);
    try {
        // The customer is checked again here because Edit1 may hold a code typed since the last
        // lookup. Nothing is written for an unknown one.
        finance::CustomerLookup customer;
        if (!finance::findCustomer(DM->CONEX, int(entry.customer), customer)) {
            ui::showMessage(QStringLiteral("Não existe cliente com esse código"));
            Edit1->setFocus();
            return false;
        }
        ledger::enterReceivables(DM->CONEX, entry, hoje);
    } catch (const std::exception& e) {
        shell::showError(e);
        return false;
    }
    return true;
}

// Without permission the whole window is closed, not just the action refused. Otherwise the
// current row is copied into the panel and the mode set to change.
void TForm_receber::Alterarlancamento1Click()
{
    if (shell::session().alt_receber == 0) {
        ui::message(shell::levelRefusalText(), shell::identity::caption, ui::Icon::Warning);
        close();
        return;
    }
    const finance::InstalmentRow row = linhaAtual();
    if (row.isEmpty())
        return;
    clearEntryPanel();
    DBEdit5->setText(QString::number(row.cliente));
    Label30->setText(row.nomeCliente);
    DBEdit1->setText(row.descricao);
    dbedit2->setValue(row.valor);
    // These fields are not taken from the snapshot but from the data set's current row, so they
    // must be read before anything moves it or queries again.
    const db::ClientDataSet& list = *CDS_CONSLANC;
    showChoice(DBComboBox5, list.fieldByName(QStringLiteral("FORM_PAG"))->asString());
    // In a change this combo holds the instalment's own number; in a new entry it holds how many
    // instalments to create.
    showChoice(DBComboBox1, row.parcela);
    DBDateEdit1->setDate(row.vencimento);
    showChoice(DBComboBox2, list.fieldByName(QStringLiteral("MEIO_PAGTO_REC"))->asString());
    const db::Field* vendedor = list.fieldByName(QStringLiteral("VENDEDOR_REC"));
    // A null seller becomes an empty field, which optionalCode turns back into no value, so an
    // untouched field does not become seller 0.
    DBEdit6->setText(vendedor->isNull() ? QString() : vendedor->asString());
    DBEdit7->setText(row.pedido);
    Ativa_campos_red(true);
    btn_novo->setText(kCancelar);
    // Logged at the start with the old amount; a change that is then cancelled leaves this entry
    // without a concluding one.
    writeLog(QStringLiteral("INICIARAM ALTERAÇÃO NO LANÇAMENTO : ") + row.descricao + QStringLiteral(" DE VALOR:  ")
             + base::floatToStr(row.valor));
    vlr_anterior = row.valor;
    modo_alteracao = 1;
    lanc_alteracao = row.lanc;
    DBEdit1->setFocus();
}

// Sends all fields of the panel, changed or not, for the instalment in lanc_alteracao. Returns
// true only once the ledger has made the change.
bool TForm_receber::confirmChange()
{
    ledger::InstalmentChange change;
    change.lanc = lanc_alteracao;
    change.customer = Edit1->text().trimmed().toLongLong();
    change.description = DBEdit1->text();
    change.value = dbedit2->value();
    change.condition = DBComboBox5->currentText();
    change.number = DBComboBox1->currentText().trimmed();
    change.due = DBDateEdit1->date();
    change.means = DBComboBox2->currentText();
    change.order = optionalCode(DBEdit7);
    change.seller = optionalCode(DBEdit6);
    try {
        // A mistyped search code keeps the old list on screen: never move
        // its instalment to a customer that does not exist.
        finance::CustomerLookup customer;
        if (!finance::findCustomer(DM->CONEX, int(change.customer), customer)) {
            ui::showMessage(QStringLiteral("Não existe cliente com esse código"));
            Edit1->setFocus();
            return false;
        }
        if (!ledger::changeReceivable(DM->CONEX, change, hoje)) {
            ui::showMessage(QStringLiteral("Essa parcela não existe mais: foi excluída em outro terminal."));
            // The caption is still kCancelar at this point, so the click takes the cancel branch:
            // it clears the panel and resets the mode. The false result then keeps BitBtn1Click
            // from reporting success.
            btn_novoClick(); // the change is given up
            consulta_rec();
            return false;
        }
    } catch (const std::exception& e) {
        shell::showError(e);
        return false;
    }
    // Must come before endEntry, which clears the fields this text is built from.
    writeLog(QStringLiteral("CONCLUÍRAM ALTERAÇÃO NA PARCELA Nº: ") + DBComboBox1->currentText()
             + QStringLiteral(" Pedido: ") + DBEdit7->text() + QStringLiteral(" VALOR:  ") + dbedit2->text()
             + QStringLiteral(" DO CLIENTE: ") + DBEdit5->text() + QStringLiteral("  ") + Label30->text());
    return true;
}
