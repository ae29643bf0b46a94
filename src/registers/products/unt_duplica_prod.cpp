/*
 * Stores a copy of one product under a new name with its own opening stock. The constructor keeps
 * the source's code and name and wires the buttons; confirming checks the stock and name, reads
 * the source row through DM->CONEX, obtains a fresh key and inserts the altered row. The confirm
 * button accepts the window only when that whole chain succeeds, so novoCodigo() is meaningful
 * after acceptance and is 0 before it.
 */
#include "registers/products/unt_duplica_prod.h"

#include "data/unt_mod.h"
#include "platform/base/format.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/key_filters.h"
#include "registers/products/product_copy.h"
#include "shell/error_door.h"
#include "shell/program_identity.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TForm_duplicaprod::TForm_duplicaprod(qint64 code, const QString& name, double finalCost, QWidget* parent)
    : ui::Form(parent), code_(code), sourceName_(name)
{
    setObjectName(QStringLiteral("Form_duplicaprod"));
    setCaption(QStringLiteral("RECURSO DE DUPLICAÇÃO DE PRODUTO"));
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("RECURSO DE DUPLICAÇÃO DE PRODUTO"), this), 0, 0, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("NOME DO PRODUTO:"), this), 1, 0);
    ED_NOME_DUP = new QLineEdit(name, this);
    ED_NOME_DUP->setMaxLength(70);
    ui::setUpperCase(ED_NOME_DUP);
    layout->addWidget(ED_NOME_DUP, 1, 1);
    layout->addWidget(new QLabel(QStringLiteral("NOVO CUSTO:"), this), 2, 0);
    ED_CUSTO_DUP = new QLineEdit(base::formatFloat(QStringLiteral("0.00"), finalCost), this);
    // Shown for reference: the confirm step does not read this field, so the copy's cost does not
    // come from it.
    ED_CUSTO_DUP->setReadOnly(true);
    layout->addWidget(ED_CUSTO_DUP, 2, 1);
    layout->addWidget(new QLabel(QStringLiteral("ESTOQUE INICIAL:"), this), 3, 0);
    ED_ESTOQUE_DUP = new QLineEdit(QStringLiteral("0"), this);
    ui::installNumericKeyFilter(ED_ESTOQUE_DUP);
    layout->addWidget(ED_ESTOQUE_DUP, 3, 1);
    auto* note = new QLabel(
        QStringLiteral(
            "Use esse recurso para duplicar produtos iguais mais que diferenciem apenas em alguma descrição."),
        this);
    note->setWordWrap(true);
    layout->addWidget(note, 4, 0, 1, 2);
    BTN_CONFIRMAR_DUP = new QPushButton(QStringLiteral("CONFIRMAR"), this);
    BTN_CANCELAR_DUP = new QPushButton(QStringLiteral("CANCELAR"), this);
    layout->addWidget(BTN_CONFIRMAR_DUP, 5, 0);
    layout->addWidget(BTN_CANCELAR_DUP, 5, 1);
    keys().enterGoesTo(ED_ESTOQUE_DUP, BTN_CONFIRMAR_DUP);
    keys().map(Qt::Key_Escape, [this] { reject(); });
    connect(BTN_CANCELAR_DUP, &QPushButton::clicked, this, [this] { reject(); });
    // A false result leaves the window open with the typed values, so the user can correct them
    // and confirm again.
    connect(BTN_CONFIRMAR_DUP, &QPushButton::clicked, this, [this] {
        if (BTN_CONFIRMAR_DUPClick())
            accept();
    });
    ED_NOME_DUP->setFocus();
    setMinimumWidth(560);
}

bool TForm_duplicaprod::BTN_CONFIRMAR_DUPClick()
{
    const QString title = shell::identity::caption;
    if (ED_ESTOQUE_DUP->text().trimmed().isEmpty()) {
        ui::message(QStringLiteral("Favor informe uma Quantidade para esse produto!"), title, ui::Icon::Warning);
        ED_ESTOQUE_DUP->setFocus();
        return false;
    }
    bool ok = false;
    // Text that is present but is not a number gets the same warning as a blank field.
    const double stock = base::parseAmount(ED_ESTOQUE_DUP->text(), &ok);
    if (!ok) {
        ui::message(QStringLiteral("Favor informe uma Quantidade para esse produto!"), title, ui::Icon::Warning);
        ED_ESTOQUE_DUP->setFocus();
        return false;
    }
    const QString name = ED_NOME_DUP->text().trimmed();
    // Both names are trimmed before comparing, so added spaces do not count as a difference: with
    // source CAMISA AZUL, the same words followed by a space are refused and CAMISA VERDE passes.
    if (name.isEmpty() || name == sourceName_.trimmed()) {
        ui::message(QStringLiteral("Não é permitido Duplicar um produto se ao menos diferenciar algum detalhe "
                                   "entre os Produtos, como Cor ou Referência!"),
                    title, ui::Icon::Warning);
        ED_NOME_DUP->setFocus();
        return false;
    }
    try {
        const product_copy::Row source = product_copy::readSource(DM->CONEX, code_);
        // Thrown inside this try so that an absent product takes the same path as a database
        // error: message shown, nothing inserted, window kept open.
        if (source.isEmpty())
            throw std::runtime_error("product not found");
        const qint64 key = product_copy::newKey(DM->CONEX);
        product_copy::insert(DM->CONEX, product_copy::duplicateRow(source, key, name, stock));
        newCode_ = key;
    } catch (const std::exception& e) {
        shell::showError(e);
        return false;
    }
    ui::message(QStringLiteral("Duplicação concluída com sucesso!"), title, ui::Icon::Information);
    return true;
}
