#include "sales/unt_form_troco.h"

#include "platform/base/format.h"
#include "platform/base/money.h"
#include "platform/ui/key_filters.h"
#include "platform/ui/key_preview.h"
#include "sales/sale_rules.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QVBoxLayout>

TForm_troco::TForm_troco(QWidget* parent) : ui::Form(parent)
{
    setCaption(QStringLiteral("QUIRANOVA"));
    setCentredOnMainWindow(true);
    auto* root = new QVBoxLayout(this);

    Panel_troco = new QWidget(this);
    auto* grid = new QGridLayout(Panel_troco);
    LBL_VLR_DINHEIRO = new QLabel(QStringLiteral("R$ 0,00"), Panel_troco);
    C_RECEBIDO = new QLineEdit(Panel_troco);
    ui::installNumericKeyFilter(C_RECEBIDO);
    C_TROCO = new QLineEdit(Panel_troco);
    C_TROCO->setReadOnly(true);
    QFont big = C_TROCO->font();
    big.setPointSize(16);
    big.setBold(true);
    for (QWidget* w : {static_cast<QWidget*>(LBL_VLR_DINHEIRO), static_cast<QWidget*>(C_RECEBIDO),
                       static_cast<QWidget*>(C_TROCO)})
        w->setFont(big);
    grid->addWidget(new QLabel(QStringLiteral("DINHEIRO"), Panel_troco), 0, 0);
    grid->addWidget(LBL_VLR_DINHEIRO, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("RECEBIDO"), Panel_troco), 1, 0);
    grid->addWidget(C_RECEBIDO, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("TROCO......:"), Panel_troco), 2, 0);
    grid->addWidget(C_TROCO, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("( Tecla ENTER para fechar )"), Panel_troco), 3, 0, 1, 2);
    root->addWidget(Panel_troco);

    Panel_exporta = new QWidget(this);
    auto* exporta = new QVBoxLayout(Panel_exporta);
    exporta->addWidget(new QLabel(QStringLiteral("Exportando..."), Panel_exporta));
    exporta->addWidget(new QLabel(QStringLiteral("Exportação de Dados para o Excel"), Panel_exporta));
    G_BARRA = new QProgressBar(Panel_exporta);
    exporta->addWidget(G_BARRA);
    Panel_exporta->hide();
    root->addWidget(Panel_exporta);

    connect(C_RECEBIDO, &QLineEdit::textChanged, this, [this] { C_RECEBIDOChange(); });
    keys().onEnter(C_RECEBIDO, [this] { close(); });
    keys().map(Qt::Key_Return, [this] { close(); });
    keys().map(Qt::Key_Enter, [this] { close(); });
    keys().map(Qt::Key_Escape, [this] { close(); });
    C_RECEBIDOChange();
}

void TForm_troco::C_RECEBIDOChange()
{
    const auto recebido = base::Currency::fromDouble(base::parseAmount(C_RECEBIDO->text()));
    C_TROCO->setText(sales::moneyText(recebido - base::Currency::fromDouble(valor_dinheiro)));
}

void TForm_troco::mostrarExportacao(int linhas)
{
    Panel_troco->hide();
    Panel_exporta->show();
    G_BARRA->setRange(0, linhas);
    G_BARRA->setValue(0);
}
