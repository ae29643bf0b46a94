// The payables window's entry panel: a new payable in instalments and the
// change of an instalment.

#include "finance/unt_pagar.h"

#include "data/unt_mod.h"
#include "finance/finance_window.h"
#include "ledger/instalment_plan.h"
#include "ledger/payable_operations.h"
#include "platform/db/client_dataset.h"
#include "platform/db/sql_query.h"
#include "platform/ui/currency_edit.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/field_hooks.h"
#include "platform/ui/key_filters.h"
#include "shell/error_door.h"
#include "shell/program_identity.h"
#include "shell/program_message.h"
#include "shell/session.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A combo box selects its first item when filled, so the selection is taken back. An untouched
// field then reads as empty text, which is how BitBtn1Click notices that the number of instalments
// is missing.
QComboBox* pickList(const QStringList& items, QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    combo->addItems(items);
    combo->setCurrentIndex(-1);
    return combo;
}

// Shows a stored value, even one the list does not offer ("2A", "5D").
void selectText(QComboBox* combo, const QString& text)
{
    // MatchFixedString ignores case, so "a vista" finds "A Vista". A stored "5D" that is not
    // offered is appended and selected at count - 1, while an empty text that is not in the list
    // ends with index -1, nothing selected.
    int index = combo->findText(text, Qt::MatchFixedString);
    if (index < 0 && !text.isEmpty()) {
        combo->addItem(text);
        index = combo->count() - 1;
    }
    combo->setCurrentIndex(index);
}

// Refilling from scratch drops the entries that selectText appended for one stored instalment, so
// they are not offered in the next entry.
void resetItems(QComboBox* combo, const QStringList& items)
{
    combo->clear();
    combo->addItems(items);
    combo->setCurrentIndex(-1);
}

// A term picked in a change gets its "D" as a new entry's does; one kept as
// stored stays as it is.
QString protestOfChange(const QString& text)
{
    // "5" parses as a number and goes through protestText; "5D" does not parse and is returned
    // trimmed. An empty text does not parse either and stays empty.
    bool number = false;
    text.trimmed().toInt(&number);
    return number ? finance::protestText(text) : text.trimmed();
}

} // namespace

// Creates the fields, lays them out and connects their events. The fields are created first
// because the layouts, the tab order and the key rules below all use the pointers.
QWidget* TForm_pagar::buildEntryPanel()
{
    auto* box = new QGroupBox(QStringLiteral("DADOS DA CONTA A PAGAR"), this);
    Panel_entrada = box;
    DBEdit5 = new QLineEdit(box);
    DBEdit5->setMaximumWidth(80);
    ui::installNumericKeyFilter(DBEdit5);
    Label30 = new QLabel(box);
    DBEdit1 = new QLineEdit(box);
    DBEdit1->setMaxLength(90);
    ui::setUpperCase(DBEdit1);
    DBComboBox5 = pickList({QStringLiteral("A Prazo"), QStringLiteral("A Vista")}, box);
    DBComboBox1 = pickList(finance::instalmentCounts(), box);
    CurrencyEdit1 = new ui::CurrencyEdit(box);
    CurrencyEdit2 = new ui::CurrencyEdit(box);
    DBDateEdit1 = new ui::DateEdit(box);
    ComboBox1 = pickList(ledger::intervals(), box);
    DBComboBox2 = pickList(finance::payableMeans(), box);
    // The category and the bank start without items here, so their lists have to be filled before
    // an entry can pick from them.
    DBComboBox3 = pickList({}, box);
    DBEdit2 = new QLineEdit(box);
    DBEdit2->setMaxLength(12);
    DBComboBox4 = pickList({}, box);
    DBComboBox6 = pickList(finance::protestDays(), box);
    BitBtn1 = new QPushButton(QStringLiteral("&CONFIRMAR"), box);
    btn_novo = new QPushButton(QStringLiteral("&NOVO LANÇAMENTO (F4)"), box);
    // In a dialog Qt makes push buttons auto-default, and Enter in a field could then press one of
    // them. Here Enter has to move between fields instead.
    for (QPushButton* b : {BitBtn1, btn_novo})
        b->setAutoDefault(false);

    // Three rows of captioned fields; the description and the bank take the room left.
    const auto column = [box](const char* caption, QWidget* widget) {
        auto* c = new QVBoxLayout;
        c->addWidget(new QLabel(QString::fromUtf8(caption), box));
        c->addWidget(widget);
        return c;
    };
    auto* fornecedor = new QHBoxLayout;
    fornecedor->addWidget(DBEdit5);
    fornecedor->addWidget(Label30, 1);
    Label30->setMinimumWidth(220);
    auto* linha1 = new QHBoxLayout;
    auto* codigo = new QVBoxLayout;
    codigo->addWidget(new QLabel(QStringLiteral("CÓD. FORN."), box));
    codigo->addLayout(fornecedor);
    linha1->addLayout(codigo);
    linha1->addLayout(column("DESCRIÇÃO", DBEdit1), 1);
    auto* linha2 = new QHBoxLayout;
    linha2->addLayout(column("CONDIÇÃO", DBComboBox5));
    linha2->addLayout(column("Nº PARCELAS", DBComboBox1));
    linha2->addLayout(column("VALOR 1ª PARCELA", CurrencyEdit1));
    linha2->addLayout(column("VALOR DEMAIS PARC.", CurrencyEdit2));
    linha2->addLayout(column("1º VENCIMENTO", DBDateEdit1));
    linha2->addLayout(column("INTERVALO", ComboBox1));
    linha2->addLayout(column("MEIO DE PAGTO", DBComboBox2));
    linha2->addStretch();
    auto* linha3 = new QHBoxLayout;
    DBComboBox5->setMinimumWidth(100);
    DBComboBox1->setMinimumWidth(70);
    ComboBox1->setMinimumWidth(100);
    DBComboBox2->setMinimumWidth(160);
    for (ui::CurrencyEdit* value : {CurrencyEdit1, CurrencyEdit2})
        value->setFixedWidth(120);
    DBEdit2->setFixedWidth(130);
    DBComboBox3->setMinimumWidth(200);
    DBComboBox4->setMinimumWidth(220);
    linha3->addLayout(column("CATEGORIA", DBComboBox3));
    linha3->addLayout(column("Nº DOCUMENTO", DBEdit2));
    linha3->addLayout(column("BANCO PREFERENCIAL", DBComboBox4));
    linha3->addLayout(column("PROTESTAR (DIAS)", DBComboBox6));
    linha3->addStretch();
    linha3->addWidget(btn_novo, 0, Qt::AlignBottom);
    linha3->addWidget(BitBtn1, 0, Qt::AlignBottom);
    auto* rows = new QVBoxLayout(box);
    rows->addLayout(linha1);
    rows->addLayout(linha2);
    rows->addLayout(linha3);

    // The date field is represented by its inner line edit, the widget that actually takes the
    // focus. btn_novo is left out of the order, so the chain ends at the confirm button.
    QWidget* order[] = {
        DBEdit5,   DBEdit1,     DBComboBox5, DBComboBox1, CurrencyEdit1, CurrencyEdit2, DBDateEdit1->lineEdit(),
        ComboBox1, DBComboBox2, DBComboBox3, DBEdit2,     DBComboBox4,   DBComboBox6,   BitBtn1};
    // Links each widget to the next one: 14 widgets make 13 pairs, and i + 1 keeps the last step
    // inside the array.
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);

    ui::onExit(DBEdit5, [this] { DBEdit5Exit(); });
    ui::onExit(DBComboBox1, [this] { DBComboBox1Exit(); });
    ui::onExit(CurrencyEdit1, [this] { CurrencyEdit1Exit(); });
    ui::onExit(DBComboBox6, [this] { BitBtn1->setFocus(); });
    // activated is emitted for a choice made by the user and not for setCurrentIndex, so
    // ComboBox1Change can clear the selection without being called again.
    connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Change(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(btn_novo, &QPushButton::clicked, this, [this] { btn_novoClick(); });
    // One instalment: from the value straight to the first due date.
    keys().onEnter(CurrencyEdit1, [this] {
        // An empty count is treated as several instalments. The enabled test matters because a
        // disabled CurrencyEdit2 cannot take the focus, and Enter would then lead nowhere.
        const bool outras = DBComboBox1->currentText() != QStringLiteral("1") && CurrencyEdit2->isEnabled();
        (outras ? static_cast<QWidget*>(CurrencyEdit2) : DBDateEdit1->lineEdit())->setFocus();
    });
    keys().enterGoesTo(CurrencyEdit2, DBDateEdit1->lineEdit());
    keys().enterGoesTo(DBComboBox6, BitBtn1);
    return box;
}

// Opens or locks the whole panel at once. It also enables both value fields, so a caller that
// wants one of them off has to disable it after this call, as Alterarlancamento1Click does.
void TForm_pagar::ativa_campos(bool on)
{
    const QString field = on ? QStringLiteral("background: white;") : QStringLiteral("background: rgb(213, 214, 219);");
    const QString value =
        on ? QStringLiteral("background: rgb(223, 254, 205);") : QStringLiteral("background: rgb(213, 214, 219);");
    for (QLineEdit* e : {DBEdit5, DBEdit1, DBEdit2}) {
        // Text fields become read-only instead of disabled, and DBEdit5Exit relies on that state
        // to tell a locked panel from an open one.
        e->setReadOnly(!on);
        e->setStyleSheet(field);
    }
    DBDateEdit1->setReadOnly(!on);
    DBDateEdit1->lineEdit()->setStyleSheet(field);
    for (QComboBox* c : {DBComboBox5, DBComboBox1, ComboBox1, DBComboBox2, DBComboBox3, DBComboBox4, DBComboBox6})
        c->setEnabled(on);
    for (ui::CurrencyEdit* c : {CurrencyEdit1, CurrencyEdit2}) {
        c->setEnabled(on);
        c->setStyleSheet(value);
    }
}

void TForm_pagar::btn_novoClick()
{
    // The caption is the state: "CANCELAR..." means a new entry is open. It has to be read before
    // endEntry, which puts the other caption back, and BitBtn1Click compares the same text. During
    // a change the caption is still the other one, so the button then drops the change and starts
    // a new entry.
    const bool cancelling = btn_novo->text() == QStringLiteral("CANCELAR...");
    endEntry();
    if (cancelling)
        return;
    // The supplier being listed is proposed for the new payable; his name is filled in by
    // DBEdit5Exit when the field is left.
    if (!Edit1->text().trimmed().isEmpty())
        DBEdit5->setText(Edit1->text().trimmed());
    btn_novo->setText(QStringLiteral("CANCELAR..."));
    ativa_campos(true);
    DBEdit5->setFocus();
}

// Brings the panel back to its locked, empty state. It runs after a cancel or a successful
// confirmation, and also before a new entry or a change is loaded, so nothing from the previous
// one carries over.
void TForm_pagar::endEntry()
{
    for (QLineEdit* e : {DBEdit5, DBEdit1, DBEdit2})
        e->clear();
    Label30->clear();
    CurrencyEdit1->clear();
    CurrencyEdit2->clear();
    DBDateEdit1->clear();
    resetItems(DBComboBox1, finance::instalmentCounts());
    resetItems(DBComboBox6, finance::protestDays());
    for (QComboBox* c : {DBComboBox5, ComboBox1, DBComboBox2, DBComboBox3, DBComboBox4})
        c->setCurrentIndex(-1);
    btn_novo->setText(QStringLiteral("&NOVO LANÇAMENTO (F4)"));
    modo_alteracao = 0;
    lanc_alteracao = 0;
    ativa_campos(false);
}

// Looks up the supplier's name when the code is left. A locked or empty field causes no query, so
// moving through an idle panel does not reach the database.
void TForm_pagar::DBEdit5Exit()
{
    const QString codigo = DBEdit5->text().trimmed();
    if (codigo.isEmpty() || DBEdit5->isReadOnly())
        return;
    try {
        db::SqlQuery q(DM->CONEX, QStringLiteral("SELECT NOME_FOR FROM FORNECEDOR WHERE AUTCOD_FOR = :COD"));
        q.setInt(QStringLiteral("COD"), codigo.toLongLong());
        q.open();
        if (q.eof()) {
            // The old name is cleared so that it does not stand beside a code it does not belong
            // to; the code itself stays for correction.
            Label30->clear();
            shell::tell(QStringLiteral("Não existe Fornecedor com esse código"));
            DBEdit5->setFocus();
            return;
        }
        Label30->setText(q.field(0).asString());
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

// One instalment has no others, so the second value is switched off; two or more switch it on
// again, but only in a new entry. During a change just one value field is in use and the other
// must stay off. An empty count converts to 0 and alters nothing.
void TForm_pagar::DBComboBox1Exit()
{
    const int parcelas = DBComboBox1->currentText().toInt();
    if (parcelas == 1)
        CurrencyEdit2->setEnabled(false);
    else if (parcelas >= 2 && modo_alteracao == 0)
        CurrencyEdit2->setEnabled(true);
}

void TForm_pagar::ComboBox1Change()
{
    if (DBComboBox1->currentText() != QStringLiteral("1"))
        return;
    shell::tell(QStringLiteral("Não é preciso informar o Intervalo quando o Nº de Parcelas for igual a 1 ou Apenas"));
    ComboBox1->setCurrentIndex(-1);
}

// Spares typing equal instalments: with 3 instalments, 150.00 in the first field and nothing in
// the second, the second becomes 150.00. A second value already typed is kept, and if it has no
// count to go with it the operator is sent to the count.
void TForm_pagar::CurrencyEdit1Exit()
{
    const int parcelas = DBComboBox1->currentText().toInt();
    if (CurrencyEdit2->value() > 0 && DBComboBox1->currentIndex() < 0) {
        shell::tell(QStringLiteral("Favor,informe o Número de Parcelas!"));
        DBComboBox1->setFocus();
    } else if (CurrencyEdit2->value() == 0 && parcelas > 1) {
        CurrencyEdit2->setValue(CurrencyEdit1->value());
    }
}

// Checks the panel, then writes either a new payable or a change according to modo_alteracao.
// Whenever a check or the write stops it early, the success message and the refresh at the end are
// not reached.
void TForm_pagar::BitBtn1Click()
{
    if (btn_novo->text() != QStringLiteral("CANCELAR...") && modo_alteracao == 0)
        return; // nothing is being typed
    if (DBEdit5->text().trimmed().isEmpty()) {
        shell::tell(QStringLiteral("Favor informe a qual Fornecedor pertence esse lançamento.."));
        Edit1->setFocus();
        return;
    }
    if (DBComboBox1->currentText().isEmpty()) {
        shell::tell(QStringLiteral("Favor informar o número de parcelas"));
        DBComboBox1->setFocus();
        return;
    }
    const QDate vencimento = DBDateEdit1->date();
    // Today counts as well: if hoje is the 10th, a due date on the 10th asks and one on the 11th
    // does not. A missing date also raises this question, but answering Yes does not let it
    // through, because the next check demands a valid date.
    if (!vencimento.isValid() || vencimento <= hoje) {
        if (ui::message(
                QStringLiteral("1º VENCIMENTO ESTÁ COM DATA MENOR OU IGUAL A DE HOJE, DESEJA CONFIRMAR ESSA DATA "
                               "REALMENTE?"),
                shell::identity::caption, ui::Icon::Warning, ui::Buttons::YesNo, ui::Answer::No)
            != ui::Answer::Yes) {
            DBDateEdit1->lineEdit()->setFocus();
            return;
        }
    }
    if (!vencimento.isValid()) {
        shell::tell(QStringLiteral("Favor informe o 1º vencimento"));
        DBDateEdit1->lineEdit()->setFocus();
        return;
    }
    if (modo_alteracao == 0) {
        // The list is switched to the supplier of the new payable, so that the query after the
        // write shows the instalments just entered.
        Edit1->setText(DBEdit5->text().trimmed());
        Label2->setText(Label30->text());
        if (!Multiplo_dados())
            return;
    } else if (!confirmChange()) {
        return;
    }
    // Reached only after a successful write. The panel is emptied and locked before the list is
    // read again.
    endEntry();
    consulta_pag();
    shell::tell(QStringLiteral("Dados cadastrados!"));
}

// Gathers the panel into one entry and leaves the splitting into instalments to enterPayables.
// BitBtn1Click has already refused an empty count and an invalid first due date. An exception is
// shown to the operator and returned as false, which keeps the typed data in the panel.
bool TForm_pagar::Multiplo_dados()
{
    ledger::PayableEntry entry;
    entry.supplier = DBEdit5->text().trimmed().toLongLong();
    entry.description = DBEdit1->text();
    entry.condition = DBComboBox5->currentText();
    entry.means = DBComboBox2->currentText();
    entry.category = DBComboBox3->currentText();
    entry.document = DBEdit2->text();
    entry.bank = DBComboBox4->currentText();
    entry.protest = finance::protestText(DBComboBox6->currentText());
    entry.count = DBComboBox1->currentText().toInt();
    entry.firstAmount = CurrencyEdit1->value();
    entry.otherAmount = CurrencyEdit2->value();
    entry.firstDue = DBDateEdit1->date();
    entry.interval = ComboBox1->currentText();
    try {
        ledger::enterPayables(DM->CONEX, entry, hoje);
    } catch (const std::exception& e) {
        shell::showError(e);
        return false;
    }
    return true;
}

// Loads the current row of the supplier list into the panel for changing; nothing is written until
// BitBtn1Click calls confirmChange.
void TForm_pagar::Alterarlancamento1Click()
{
    if (shell::session().alt_pagar != 1) {
        ui::message(QStringLiteral("O Acesso a esta Alteração não está sendo permitido em seu Cadastro de operador!"),
                    shell::identity::caption, ui::Icon::Warning);
        return;
    }
    db::ClientDataSet& cds = *CDS_CONSPAG;
    if (!cds.isActive() || cds.isEmpty())
        return;
    // Must come before the loading: it clears the fields and sets lanc_alteracao and
    // modo_alteracao to 0, so running it later would undo what follows.
    endEntry();
    const auto text = [&cds](const char* name) { return cds.fieldByName(QString::fromLatin1(name))->asString(); };
    lanc_alteracao = cds.fieldByName(QStringLiteral("LANC_PAG"))->asInteger();
    DBEdit5->setText(text("COD_FOR_PAG"));
    Label30->setText(Label2->text());
    DBEdit1->setText(text("DESCR_PAG"));
    DBDateEdit1->setDate(cds.fieldByName(QStringLiteral("VENC_PAG"))->asDate());
    DBEdit2->setText(text("N_DOC_PAG"));
    // Has to precede the disabling of the unused value field below, because it enables both of
    // them.
    ativa_campos(true);
    const QString parcela = text("N_PARC_PAG").trimmed();
    selectText(DBComboBox1, parcela);
    for (const auto& [combo, column] : {std::pair{DBComboBox2, "ESPECIE_PAG"}, std::pair{DBComboBox3, "CATEGORIA_PAG"},
                                        std::pair{DBComboBox4, "BANCO"}, std::pair{DBComboBox6, "PROTESTA"}})
        selectText(combo, text(column).trimmed());
    selectText(DBComboBox5, text("FORM_PAG").trimmed());
    const double valor = cds.fieldByName(QStringLiteral("VLR_PAG"))->asFloat();
    // Instalment "3" loads its value into CurrencyEdit2 and "1" into CurrencyEdit1. A number such
    // as "2A" does not convert, counts as 0 and so uses CurrencyEdit1 as well.
    const bool primeira = parcela.toInt() < 2;
    (primeira ? CurrencyEdit1 : CurrencyEdit2)->setValue(valor);
    (primeira ? CurrencyEdit2 : CurrencyEdit1)->setEnabled(false);
    // This mode is what lets BitBtn1Click accept the panel, since the caption of btn_novo does not
    // change for a changed instalment.
    modo_alteracao = 1;
    DBEdit1->setFocus();
}

// Writes the changed instalment identified by lanc_alteracao. False means that nothing was
// confirmed, with two outcomes: a missing instalment closes the entry and refreshes the list,
// whereas an exception leaves the panel as typed for another try.
bool TForm_pagar::confirmChange()
{
    ledger::PayableChange change;
    change.lanc = lanc_alteracao;
    change.supplier = DBEdit5->text().trimmed().toLongLong();
    change.description = DBEdit1->text();
    change.condition = DBComboBox5->currentText();
    change.number = DBComboBox1->currentText();
    // A new number may call for the field the value was not loaded into, which
    // stays disabled and empty: the value is then the one loaded.
    ui::CurrencyEdit* valor = change.number.toInt() < 2 ? CurrencyEdit1 : CurrencyEdit2;
    // If instalment 3 is renumbered to 1, the number points to CurrencyEdit1, which is disabled,
    // so the value is taken from CurrencyEdit2, where it was loaded.
    if (!valor->isEnabled())
        valor = valor == CurrencyEdit1 ? CurrencyEdit2 : CurrencyEdit1;
    change.value = valor->value();
    change.due = DBDateEdit1->date();
    change.means = DBComboBox2->currentText();
    change.category = DBComboBox3->currentText();
    change.document = DBEdit2->text();
    change.bank = DBComboBox4->currentText();
    change.protest = protestOfChange(DBComboBox6->currentText());
    try {
        if (!ledger::changePayable(DM->CONEX, change, hoje)) {
            shell::tell(QStringLiteral("Parcela não existe!"));
            endEntry();
            consulta_pag();
            return false;
        }
    } catch (const std::exception& e) {
        shell::showError(e);
        return false;
    }
    return true;
}
