/*
 * Works out the change for a cash payment: the amount typed in C_RECEBIDO is compared with
 * valor_dinheiro, giving either the change or what is still missing. Each edit recomputes the
 * display through C_RECEBIDOChange, while Enter goes through fechar, which keeps the window open
 * on a shortfall. Both take the shortfall from falta, so the label and the warning agree.
 * valor_dinheiro is a plain field: assigning it refreshes nothing until the text changes or
 * C_RECEBIDOChange is called.
 */
#include "sales/unt_form_troco.h"

#include "platform/base/format.h"
#include "platform/base/money.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/key_filters.h"
#include "platform/ui/key_preview.h"
#include "sales/sale_rules.h"
#include "shell/program_identity.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TForm_troco::TForm_troco(QWidget* parent) : ui::Form(parent)
{
    setCaption(QStringLiteral("QUIRANOVA"));
    setCentredOnMainWindow(true);
    auto* root = new QVBoxLayout(this);

    auto* grid = new QGridLayout;
    LBL_VLR_DINHEIRO = new QLabel(QStringLiteral("R$ 0,00"), this);
    C_RECEBIDO = new QLineEdit(this);
    ui::installNumericKeyFilter(C_RECEBIDO);
    C_TROCO = new QLineEdit(this);
    C_TROCO->setReadOnly(true);
    QFont big = C_TROCO->font();
    big.setPointSize(16);
    big.setBold(true);
    for (QWidget* w :
         {static_cast<QWidget*>(LBL_VLR_DINHEIRO), static_cast<QWidget*>(C_RECEBIDO), static_cast<QWidget*>(C_TROCO)})
        w->setFont(big);
    grid->addWidget(new QLabel(QStringLiteral("DINHEIRO"), this), 0, 0);
    grid->addWidget(LBL_VLR_DINHEIRO, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("RECEBIDO"), this), 1, 0);
    grid->addWidget(C_RECEBIDO, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("TROCO......:"), this), 2, 0);
    grid->addWidget(C_TROCO, 2, 1);
    LBL_FALTA = new QLabel(this);
    LBL_FALTA->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));
    LBL_FALTA->hide();
    grid->addWidget(LBL_FALTA, 3, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("( Tecla ENTER para fechar )"), this), 4, 0, 1, 2);
    root->addLayout(grid);

    connect(C_RECEBIDO, &QLineEdit::textChanged, this, [this] { C_RECEBIDOChange(); });
    keys().onEnter(C_RECEBIDO, [this] { fechar(); });
    // Qt reports the main Enter key as Key_Return and the keypad one as Key_Enter, so both are
    // mapped.
    keys().map(Qt::Key_Return, [this] { fechar(); });
    keys().map(Qt::Key_Enter, [this] { fechar(); });
    // Escape skips the shortfall check, so the window can be left with too little received.
    keys().map(Qt::Key_Escape, [this] { close(); });
    // No textChanged has fired yet, so this first run fills C_TROCO and LBL_FALTA.
    C_RECEBIDOChange();
}

// With 50 due, 30 received gives 20, while 50 or 80 gives zero.
base::Currency TForm_troco::falta() const
{
    const auto recebido = base::Currency::fromDouble(base::parseAmount(C_RECEBIDO->text()));
    const auto devido = base::Currency::fromDouble(valor_dinheiro);
    // Nothing typed yet is nothing short.
    return recebido > base::Currency() && recebido < devido ? devido - recebido : base::Currency();
}

void TForm_troco::C_RECEBIDOChange()
{
    const auto recebido = base::Currency::fromDouble(base::parseAmount(C_RECEBIDO->text()));
    const auto devido = base::Currency::fromDouble(valor_dinheiro);
    const auto curto = falta();
    // Less than is due gives no change: it is told what is missing.
    LBL_FALTA->setVisible(curto > base::Currency());
    LBL_FALTA->setText(QStringLiteral("Recebido menos que o devido: faltam R$ ") + curto.format());
    // With 50 due, 80 received shows 30; 50 or less shows zero, never a negative change.
    C_TROCO->setText((recebido > devido ? recebido - devido : base::Currency()).format());
}

void TForm_troco::fechar()
{
    const auto curto = falta();
    if (curto > base::Currency()) {
        ui::message(QStringLiteral("O valor recebido é menor que o valor em dinheiro: faltam R$ ") + curto.format()
                        + QStringLiteral("."),
                    shell::identity::caption, ui::Icon::Warning);
        C_RECEBIDO->setFocus();
        // With the text selected, the next digit typed replaces the refused amount.
        C_RECEBIDO->selectAll();
        return;
    }
    close();
}
