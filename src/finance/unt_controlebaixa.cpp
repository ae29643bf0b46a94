/*
 * Asks for the amount and due date of the instalment left over when a payment falls short. The
 * caller passes the figures through preparar(), shows the dialog, and reads confirmado and the two
 * results afterwards. Showing it resets confirmado, and a confirmation that passes its checks sets
 * it, so other ways out leave it false. The figures are displayed as received, with no calculation
 * here.
 */
#include "finance/unt_controlebaixa.h"

#include "platform/ui/currency_edit.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/dialogs.h"
#include "shell/help_door.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The default text of LBL_AVISO1; preparar() replaces it with kAvisoJuros when the remainder is
// interest only.
const QString kAvisoPlain = QStringLiteral(
    "O valor pago foi inferior, você deverá criar uma Nova Parcela com a diferença restante do pagamento:");
const QString kAvisoJuros = QStringLiteral("O valor pago foi inferior, pois Tem o Juros a Pagar. Você deverá criar uma "
                                           "Nova Parcela com a diferença restante do pagamento:");

} // namespace

Tform_controlebaixas::Tform_controlebaixas(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("form_controlebaixas"));
    setCaption(QStringLiteral("QUIRANOVA 1.6 - Controle de Baixas"));
    buildWindow();
}

Tform_controlebaixas::~Tform_controlebaixas() = default;

void Tform_controlebaixas::buildWindow()
{
    Label1 = new QLabel(QStringLiteral("A T E N Ç Ã O"), this);
    QFont big = Label1->font();
    big.setBold(true);
    big.setPointSize(big.pointSize() + 4);
    Label1->setFont(big);
    Label1->setAlignment(Qt::AlignCenter);
    Label2 = new QLabel(QStringLiteral("A Parcela a pagar era de:"), this);
    // What was due, the discount and the amount paid are for information, so they take neither
    // typing nor focus. That leaves the remainder and its date as the entries.
    CurrencyEdit1 = new ui::CurrencyEdit(this);
    CurrencyEdit1->setReadOnly(true);
    CurrencyEdit1->setFocusPolicy(Qt::NoFocus);
    // The two notices share one place; the one that applies is shown.
    LBL_AVISO1 = new QLabel(kAvisoPlain, this);
    LBL_AVISO2 =
        new QLabel(QStringLiteral("O valor Pago com o Desconto foi inferior. Você deverá criar uma Nova Parcela "
                                  "com a diferença restante do pagamento:"),
                   this);
    // Room for three lines is reserved now because the window's height is fixed below, before
    // preparar() chooses the notice. With a line spacing of 16 pixels, each label gets at least
    // 48.
    for (QLabel* l : {LBL_AVISO1, LBL_AVISO2}) {
        l->setWordWrap(true);
        l->setMinimumHeight(l->fontMetrics().lineSpacing() * 3);
    }
    // Both notices occupy the same grid cells, so one must be hidden or their texts would overlap.
    LBL_AVISO2->hide();
    Label4 = new QLabel(QStringLiteral("Parcela a Vencer Restante:"), this);
    CurrencyEdit2 = new ui::CurrencyEdit(this);
    Label5 = new QLabel(QStringLiteral("Vencimento dessa Parcela:"), this);
    DateEdit1 = new ui::DateEdit(this);
    Label3 = new QLabel(QStringLiteral("Desconto concedido..........:"), this);
    CurrencyEdit3 = new ui::CurrencyEdit(this);
    CurrencyEdit3->setReadOnly(true);
    CurrencyEdit3->setFocusPolicy(Qt::NoFocus);
    Label6 = new QLabel(QStringLiteral("Valor Pago..........................:"), this);
    CurrencyEdit4 = new ui::CurrencyEdit(this);
    CurrencyEdit4->setReadOnly(true);
    CurrencyEdit4->setFocusPolicy(Qt::NoFocus);
    QPalette yellow = CurrencyEdit4->palette();
    yellow.setColor(QPalette::Base, Qt::yellow);
    CurrencyEdit4->setPalette(yellow);
    Button1 = new QPushButton(QStringLiteral("Cancelar"), this);
    Button2 = new QPushButton(QStringLiteral("Confirmar"), this);
    // Keeps Enter in an edit from pressing a button by default; the key routes below decide where
    // it leads.
    for (QPushButton* b : {Button1, Button2})
        b->setAutoDefault(false);

    auto* grid = new QGridLayout;
    grid->addWidget(Label2, 0, 0);
    grid->addWidget(CurrencyEdit1, 0, 1);
    grid->addWidget(LBL_AVISO1, 1, 0, 1, 2);
    grid->addWidget(LBL_AVISO2, 1, 0, 1, 2);
    grid->addWidget(Label4, 2, 0);
    grid->addWidget(CurrencyEdit2, 2, 1);
    grid->addWidget(Label5, 3, 0);
    grid->addWidget(DateEdit1, 3, 1);
    grid->addWidget(Label3, 4, 0);
    grid->addWidget(CurrencyEdit3, 4, 1);
    grid->addWidget(Label6, 5, 0);
    grid->addWidget(CurrencyEdit4, 5, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    setFixedWidth(460);
    // Taken from the finished layout, so this has to come after the widgets have been added.
    setFixedHeight(sizeHint().height());

    // Enter leads from the amount to the date and on to "Confirmar". The date is addressed through
    // its inner line edit, which is where the typing happens.
    keys().enterGoesTo(CurrencyEdit2, DateEdit1->lineEdit());
    keys().enterGoesTo(DateEdit1->lineEdit(), Button2);
    keys().map(Qt::Key_F1, [] { shell::openHelp(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
}

// Runs at showing, after preparar() in the expected order of calls, so it leaves the amounts
// alone.
void Tform_controlebaixas::formShow()
{
    // Cleared first so that a second show gives 26 letters again, not 52.
    letras.clear();
    for (char c = 'A'; c <= 'Z'; ++c)
        letras << QString(QLatin1Char(c));
    // An answer from an earlier show must not count for this one.
    confirmado = false;
    CurrencyEdit2->setFocus();
    // With the proposed remainder selected, typing replaces it and Enter keeps it.
    CurrencyEdit2->selectAll();
}

// Call it before showing the dialog, on a freshly built one: the rotativo and soJuros branches
// replace texts and disable the date, and nothing here sets them back.
void Tform_controlebaixas::preparar(const finance::ShortfallView& view, const QDate& vencimento, bool rotativo)
{
    CurrencyEdit1->setValue(view.devido.toDouble());
    CurrencyEdit2->setValue(view.restante.toDouble());
    CurrencyEdit3->setValue(view.desconto.toDouble());
    CurrencyEdit4->setValue(view.pago.toDouble());
    DateEdit1->setDate(vencimento);
    // A rotating-credit date is shown but locked, so vencimentoRestante() returns the date passed
    // in.
    if (rotativo) {
        Label5->setText(QStringLiteral("Vencimento do Rotativo:"));
        DateEdit1->setEnabled(false);
    }
    // Exactly one notice is made visible, by whether a discount was given.
    LBL_AVISO1->setVisible(!view.comDesconto);
    LBL_AVISO2->setVisible(view.comDesconto);
    // The interest text goes to LBL_AVISO1, so it is seen when comDesconto is false; with a
    // discount, the other notice stays in view.
    if (view.soJuros) {
        Label2->setText(QStringLiteral("A Parcela c/Juros era de:"));
        Label4->setText(QStringLiteral("Nova Parcela só do Juros:"));
        LBL_AVISO1->setText(kAvisoJuros);
    }
}

// Reads the edit as it stands, so the caller must take it while the dialog object still exists.
// After a confirmation it is above zero.
double Tform_controlebaixas::valorRestante() const
{
    return CurrencyEdit2->value();
}

QDate Tform_controlebaixas::vencimentoRestante() const
{
    return DateEdit1->date();
}

// Checks the date before the amount, so with both wrong the date is reported first. A failed check
// leaves the dialog open with the focus on the entry to correct.
void Tform_controlebaixas::Button2Click()
{
    if (!DateEdit1->date().isValid()) {
        ui::showMessage(QStringLiteral("Favor informe uma Data para o Novo Vencimento"));
        DateEdit1->setFocus();
        return;
    }
    // An amount of 0.00 is refused and 0.01 passes; without a remainder there would be no
    // instalment to create.
    if (CurrencyEdit2->value() <= 0) {
        ui::showMessage(QStringLiteral("Informe o valor da Parcela a Vencer Restante!"));
        CurrencyEdit2->setFocus();
        return;
    }
    // Set before accept() closes the dialog, so the caller finds it true when the modal call
    // returns.
    confirmado = true;
    accept();
}

// The amounts stay in the edits after cancelling, so the caller must test confirmado before using
// them.
void Tform_controlebaixas::Button1Click()
{
    confirmado = false;
    reject();
}
