/*
 * Splits a purchase total into instalments, shows them for confirmation, then concludes the
 * purchase together with its payables. Leaving the instalment count computes the first and
 * remaining amounts, and leaving the first amount recomputes the rest. Button2 turns the fields
 * into plan_ and fills the grid; Button1 hands that plan, with header_ and lines_, to
 * concludeWithPayables. A plan must therefore be confirmed before it can be concluded, which is
 * why Button1 starts disabled. concluded_ is set here only after concludeWithPayables reports
 * success.
 */
#include "purchasing/unt_concluirc.h"

#include "data/unt_mod.h"
#include "ledger/instalment_plan.h"
#include "platform/base/format.h"
#include "platform/base/money.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/field_hooks.h"
#include "purchasing/entry_text.h"
#include "shell/error_door.h"
#include "shell/help_door.h"
#include "shell/program_identity.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace purchasing;

namespace {

// Compared for exact equality with the condition text in Edit1, so it must stay identical to the
// text the purchase header carries, including case and the missing accent.
const QString kAVista = QStringLiteral("A VISTA");

} // namespace

// The purchase's condition and means are copied into disabled fields: they are shown here but
// cannot be edited. Every widget gets this window as parent, so Qt deletes them with it.
TForm_concluirC::TForm_concluirC(PurchaseHeader& header, const std::vector<PurchaseLine>& lines, bool useExpiry,
                                 QWidget* parent)
    : ui::Form(parent), header_(header), lines_(lines), useExpiry_(useExpiry)
{
    setCaption(QStringLiteral("CONTROLE DE CONTAS A PAGAR"));
    Edit1 = new QLineEdit(header.condition, this);
    Edit1->setEnabled(false);
    Edit2 = new QLineEdit(header.means, this);
    Edit2->setEnabled(false);
    Edit_total = new QLineEdit(this);
    ComboBox1 = new QComboBox(this);
    // The blank first entry means "not chosen yet". count() reads it as 0, and the handlers test
    // for it before using the value.
    ComboBox1->addItem(QString());
    for (int i = 1; i <= 24; ++i)
        ComboBox1->addItem(QString::number(i));
    ComboBox2 = new QComboBox(this);
    // The blank entry must stay at index 0, because ComboBox2Exit selects that index to clear the
    // interval.
    ComboBox2->addItem(QString());
    ComboBox2->addItems(ledger::intervals());
    Edit_vlrparc1 = new QLineEdit(this);
    Edit_vlrparc = new QLineEdit(this);
    Edit_vlrparc->setReadOnly(true);
    DateEdit1 = new QLineEdit(this);
    DateEdit1->setInputMask(QStringLiteral("99/99/9999;_"));
    CMB_BANCOS = new QComboBox(this);
    // Editable, so a bank that is not in the list can be typed; Button1Click reads the text, not
    // the index.
    CMB_BANCOS->setEditable(true);
    ComboBox3 = new QComboBox(this);
    ComboBox3->addItem(QString());
    for (int i = 1; i <= 15; ++i)
        ComboBox3->addItem(QString::number(i));
    ComboBox3->addItem(QStringLiteral("30"));
    Button2 = new QPushButton(QStringLiteral("&Confirmar"), this);
    Button1 = new QPushButton(QStringLiteral("Concluir (F10)"), this);
    Button1->setEnabled(false);
    DBGrid1 = new QTableWidget(0, 3, this);
    DBGrid1->setHorizontalHeaderLabels(
        {QStringLiteral("Nº PARC"), QStringLiteral("DESCRIÇÃO"), QStringLiteral("VALOR")});
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("CONDIÇÃO DE PAGTO:"), Edit1);
    form->addRow(QStringLiteral("MEIO DE PAGAMENTO:"), Edit2);
    auto* totalRow = new QHBoxLayout;
    totalRow->addWidget(Edit_total);
    totalRow->addWidget(new QLabel(QStringLiteral("(Acrescente/Diminua outros custos se preciso )"), this));
    form->addRow(QStringLiteral("TOTAL A PAGAR.........:"), totalRow);
    form->addRow(QStringLiteral("PARCELAR PARA.......:"), ComboBox1);
    form->addRow(QStringLiteral("Intervalo entre as Parcelas:"), ComboBox2);
    form->addRow(QStringLiteral("VLR. DA 1ª PARCELA..:"), Edit_vlrparc1);
    form->addRow(QStringLiteral("DEMAIS PARCELAS:"), Edit_vlrparc);
    form->addRow(QStringLiteral("1ª PARC. VENCE EM...:"), DateEdit1);
    form->addRow(QStringLiteral("Banco Preferencial......:"), CMB_BANCOS);
    auto* protest = new QHBoxLayout;
    protest->addWidget(ComboBox3);
    protest->addWidget(new QLabel(QStringLiteral("Dia(s)"), this));
    form->addRow(new QLabel(QStringLiteral("Se for Duplicata, complemente.:"), this));
    form->addRow(QStringLiteral("Entra em Protesto com:"), protest);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button2);
    buttons->addWidget(Button1);
    auto* root = new QVBoxLayout(this);
    root->addLayout(form);
    root->addLayout(buttons);
    root->addWidget(DBGrid1);
    resize(560, 600);

    // The amounts are recalculated on leaving a field, not on each keystroke. Edit_total has no
    // hook, so a changed total reaches the amounts when ComboBox1 or Edit_vlrparc1 is next left.
    ui::onExit(ComboBox1, [this] { ComboBox1Exit(); });
    ui::onExit(ComboBox2, [this] { ComboBox2Exit(); });
    ui::onExit(Edit_vlrparc1, [this] { Edit_vlrparc1Exit(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    keys().map(Qt::Key_F1, [] { shell::openHelp(); });
    keys().map(Qt::Key_F2, [this] { close(); });
    keys().map(Qt::Key_Escape, [this] { close(); });
    keys().map(Qt::Key_F10, Button1);
    keys().enterGoesTo(DateEdit1, CMB_BANCOS);
    keys().enterGoesTo(CMB_BANCOS, ComboBox3);
    keys().enterGoesTo(ComboBox3, Button2);
}

void TForm_concluirC::setBanks(const QStringList& banks)
{
    CMB_BANCOS->clear();
    CMB_BANCOS->addItems(banks);
    // Filling an empty combo box makes Qt select the first item, so the selection is removed
    // again; otherwise a bank nobody picked would go into the payables.
    CMB_BANCOS->setCurrentIndex(-1);
}

int TForm_concluirC::count() const
{
    // The blank entry converts to 0, so a result below 1 means that no count was chosen.
    return ComboBox1->currentText().toInt();
}

void TForm_concluirC::ComboBox1Exit()
{
    if (ComboBox1->currentText().isEmpty())
        return;
    // Zeroed before the check below, so its early return does not leave amounts from an earlier
    // count on display.
    Edit_vlrparc->setText(base::money(0));
    Edit_vlrparc1->setText(base::money(0));
    if (Edit1->text() == kAVista && count() != 1) {
        ui::message(
            QStringLiteral(" ATENÇAÕ... ESSA COMPRA FOI INFORMADA COMO À VISTA, ENTÃO O Nº DE PARCELA SÓ PODERÁ SER 1"),
            shell::identity::caption, ui::Icon::Warning);
        ComboBox1->setCurrentText(QStringLiteral("1"));
        return;
    }
    // Overwrites a first amount typed earlier, as both values are computed afresh from the total.
    // Focus then moves to the interval for several instalments, or straight to the first amount
    // for a single one, which needs no interval.
    const PlanAmounts a = planAmounts(base::parseAmount(Edit_total->text()), count());
    Edit_vlrparc->setText(base::money(a.others));
    Edit_vlrparc1->setText(base::money(a.first));
    (count() != 1 ? static_cast<QWidget*>(ComboBox2) : Edit_vlrparc1)->setFocus();
}

// An interval has no meaning with one instalment, so it is blanked and focus moves on to the first
// amount.
void TForm_concluirC::ComboBox2Exit()
{
    if (ComboBox1->currentText() == QStringLiteral("1") && !ComboBox2->currentText().isEmpty()) {
        ui::message(QStringLiteral("Não é preciso informar o Intervalo quando o Nº de Parcelas for igual a 1"),
                    shell::identity::caption, ui::Icon::Information);
        ComboBox2->setCurrentIndex(0);
        Edit_vlrparc1->setFocus();
    }
}

void TForm_concluirC::Edit_vlrparc1Exit()
{
    // The typed amount is kept and only rewritten in money format; the remaining instalments are
    // derived from it, the total and the count. While ComboBox1 is blank, the count passed on is
    // 0.
    const double first = base::parseAmount(Edit_vlrparc1->text());
    Edit_vlrparc1->setText(base::money(first));
    Edit_vlrparc->setText(base::money(othersAfterFirst(base::parseAmount(Edit_total->text()), first, count())));
}

// Each check returns before plan_ is assigned, so a refused confirmation leaves the previous plan,
// the grid and the state of Button1 as they were.
void TForm_concluirC::Button2Click()
{
    const QDate first = readDate(DateEdit1->text());
    // Today counts as late: on 10 March, a first due date of 10 March asks for confirmation and 11
    // March does not. An invalid date gets the same question, but answering Yes does not let it
    // through, because the validity check below still stops it.
    if (!first.isValid() || first <= QDate::currentDate()) {
        if (ui::message(
                QStringLiteral(
                    "1º VENCIMENTO ESTÁ COM DATA MENOR OU IGUAL A DE HOJE, DESEJA CONFIRMAR ESSA DATA REALMENTE?"),
                shell::identity::caption, ui::Icon::Warning, ui::Buttons::YesNo, ui::Answer::No)
            != ui::Answer::Yes) {
            DateEdit1->setFocus();
            return;
        }
    }
    if (!first.isValid())
        return shell::showWarning(QStringLiteral("Favor informe o 1º vencimento"), DateEdit1);
    if (count() < 1)
        return shell::showWarning(QStringLiteral("Informe o Nº de Parcelas!"), ComboBox1);
    // A single instalment passes with a blank interval, and that blank text is handed to
    // ledger::plan.
    if (count() > 1 && ComboBox2->currentText().isEmpty())
        return shell::showWarning(QStringLiteral("Você não informou o Intervalo entre as parcelas"), ComboBox2);
    // amounts are read as shown: two decimals each
    plan_ = ledger::plan(base::parseAmount(Edit_vlrparc1->text()), base::parseAmount(Edit_vlrparc->text()), count(),
                         first, ComboBox2->currentText());
    // Emptied first so that confirming again replaces the listed instalments instead of adding to
    // them.
    DBGrid1->setRowCount(0);
    for (const ledger::PlannedInstalment& p : plan_) {
        const int row = DBGrid1->rowCount();
        DBGrid1->insertRow(row);
        DBGrid1->setItem(row, 0, new QTableWidgetItem(p.number));
        DBGrid1->setItem(row, 1, new QTableWidgetItem(QStringLiteral("COMPRA DE PRODUTOS")));
        DBGrid1->setItem(row, 2, new QTableWidgetItem(base::money(p.amount)));
    }
    Button1->setEnabled(true);
    DBGrid1->scrollToBottom();
}

void TForm_concluirC::Button1Click()
{
    if (plan_.empty())
        return shell::showWarning(QStringLiteral("Não há parcelas geradas..."));
    try {
        // The protest days are sent as text with a "D" suffix: choosing 5 gives "5D", and the
        // blank entry gives "D" alone.
        PayablesInput input{plan_, CMB_BANCOS->currentText(), ComboBox3->currentText() + QStringLiteral("D"),
                            base::parseAmount(Edit_total->text())};
        // The callback shows messages while the call is still running; the returned flag alone
        // decides whether the purchase counts as concluded.
        const bool ok = concludeWithPayables(DM->CONEX, header_, lines_, input, useExpiry_, [](const QString& m) {
            ui::message(m, shell::identity::caption, ui::Icon::Error);
        });
        if (!ok) {
            // This text promises that nothing was changed, so concludeWithPayables must leave no
            // partial writes when it returns false. The window stays open with plan_ intact, so
            // the user can try again.
            ui::message(
                QStringLiteral("Processo cancelado por falha na Gravação dos Dados!") + QStringLiteral("\n\n")
                    + QStringLiteral("Nada foi alterado: contas a pagar, estoque e compra continuam como estavam."),
                shell::identity::caption, ui::Icon::Error);
            return;
        }
        // Set before close(), so code that runs during or after closing already sees the outcome.
        concluded_ = true;
        ui::message(QStringLiteral("Compra concluída com sucesso!"), shell::identity::caption, ui::Icon::Information);
        close();
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

void TForm_concluirC::formClose()
{
    // If the window is shown again, Button2 has to confirm a plan before this button works; plan_
    // itself is not cleared here.
    Button1->setEnabled(false);
}
