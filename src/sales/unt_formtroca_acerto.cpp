// The settlement panel of the exchange window.
#include "sales/unt_formtroca.h"

#include "platform/base/format.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/key_preview.h"
#include "sales/exchange_commit.h"
#include "sales/sale_rules.h"
#include "shell/error_door.h"
#include "shell/program_identity.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QVBoxLayout>

// Builds the settlement panel once and leaves it hidden; mostrarAcerto later fills the three
// amount labels and picks which buttons appear. It has to run before mostrarAcerto, which uses
// these widgets without checking the pointers. Both button sets share one row: Btn_acerto and
// Btn_acertomanual for a balance to pay, btn_concluir and Check_comprove for none.
void TForm_troca::montarAcerto()
{
    Panel_avisofinancTroca = new QFrame(this);
    auto* painel = new QVBoxLayout(Panel_avisofinancTroca);
    auto* valores = new QGridLayout;
    auto rotulo = [this](const QString& text) { return new QLabel(text, Panel_avisofinancTroca); };
    Lbl_vlr_anterior = rotulo(QString());
    Lbl_vlr_novotrocado = rotulo(QString());
    LBL_SALDOACERTA = rotulo(QString());
    for (QLabel* l : {Lbl_vlr_anterior, Lbl_vlr_novotrocado, LBL_SALDOACERTA})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LBL_SALDOACERTA->setStyleSheet(QStringLiteral("font-weight: bold; color: #b00000"));
    valores->addWidget(rotulo(QStringLiteral("Crédito Anterior dos Produtos Excluídos na Troca.:")), 0, 0);
    valores->addWidget(Lbl_vlr_anterior, 0, 1);
    valores->addWidget(rotulo(QStringLiteral("Débito a Inserir com esse(s) Novo(s) Produto(s)....:")), 1, 0);
    valores->addWidget(Lbl_vlr_novotrocado, 1, 1);
    valores->addWidget(rotulo(QStringLiteral("SALDO A ACERTAR")), 2, 0);
    valores->addWidget(LBL_SALDOACERTA, 2, 1);
    painel->addLayout(valores);

    Panel_pagto = new QFrame(Panel_avisofinancTroca);
    Panel_pagto->setFrameShape(QFrame::StyledPanel);
    auto* pagto = new QHBoxLayout(Panel_pagto);
    LBL_PAGARCOM = new QLabel(QStringLiteral("PAGAR COM"), Panel_pagto);
    CMB_PAGTO = new QComboBox(Panel_pagto);
    // The position in this list is what leaves the window: Btn_acertoClick copies currentIndex()
    // into forma_escolhida, so choosing "2-Cartão" yields 2. Reordering or inserting an entry
    // changes the meaning of that number for whoever reads it, and the digit in the text must keep
    // matching the index.
    CMB_PAGTO->addItems({QStringLiteral("0-Dinheiro"), QStringLiteral("1-Crediário"), QStringLiteral("2-Cartão"),
                         QStringLiteral("3-Cheque"), QStringLiteral("4-Cred-Rotativo"),
                         QStringLiteral("5-Multiplos Pagto")});
    CMB_PAGTO->setCurrentIndex(0);
    pagto->addWidget(LBL_PAGARCOM);
    pagto->addWidget(CMB_PAGTO, 1);
    painel->addWidget(Panel_pagto);

    auto* botoes = new QHBoxLayout;
    Btn_acerto = new QPushButton(QStringLiteral("Confirmar Acerto (F8)"), Panel_avisofinancTroca);
    Btn_acertomanual = new QPushButton(QStringLiteral("&Farei o Acerto Manualmente (F5)"), Panel_avisofinancTroca);
    Btn_acertomanual->setToolTip(
        QStringLiteral("O acerto financeiro deverá ser feito manualmente nos Contas a Receber"));
    btn_concluir = new QPushButton(QStringLiteral("&Concluir Troca"), Panel_avisofinancTroca);
    Check_comprove = new QCheckBox(QStringLiteral("Imprimir Comprovante"), Panel_avisofinancTroca);
    btn_concluir->hide();
    Check_comprove->hide();
    botoes->addWidget(Btn_acerto);
    botoes->addWidget(Btn_acertomanual);
    botoes->addWidget(Check_comprove);
    botoes->addWidget(btn_concluir);
    // The window keeps its height: the room left goes above the buttons, not between the amounts.
    painel->addStretch(1);
    painel->addLayout(botoes);
    Panel_avisofinancTroca->setMinimumWidth(480);
    layout()->addWidget(Panel_avisofinancTroca);
    Panel_avisofinancTroca->hide();

    connect(Btn_acerto, &QPushButton::clicked, this, [this] { Btn_acertoClick(); });
    connect(Btn_acertomanual, &QPushButton::clicked, this, [this] { Btn_acertomanualClick(); });
    connect(btn_concluir, &QPushButton::clicked, this, [this] { btn_concluirClick(); });
    // The keys are mapped on the whole window, which holds three panels, so this condition
    // confines them to the settlement. Btn_acertomanual is visible just when there is a balance to
    // pay, so F5 and F7 do nothing when the exchange can simply be concluded.
    const auto acertoVisivel = [this] {
        return Panel_avisofinancTroca->isVisibleTo(this) && Btn_acertomanual->isVisibleTo(this);
    };
    keys().map(
        Qt::Key_F7, [this] { CMB_PAGTO->setFocus(); }, acertoVisivel);
    keys().map(
        Qt::Key_F5, [this] { Btn_acertomanualClick(); }, acertoVisivel);
}

// The balance is debit minus credit. Goods returned for 50 against new goods for 80 leave 30 to
// pay, so the payment list and its two buttons appear. With 80 returned against 50 the balance is
// -30, and btn_concluir with the receipt box appears instead.
void TForm_troca::mostrarAcerto(base::Currency credito, base::Currency debito)
{
    Panel_end_entrega->hide();
    Panel_ListaTroca->hide();
    Panel_avisofinancTroca->move(0, 0);
    Panel_avisofinancTroca->show();
    const base::Currency saldo = debito - credito;
    Lbl_vlr_anterior->setText(sales::reais(credito));
    Lbl_vlr_novotrocado->setText(sales::reais(debito));
    LBL_SALDOACERTA->setText(sales::reais(saldo));
    // Strictly greater than zero: an even exchange, balance 0, counts as nothing to pay.
    const bool aPagar = saldo > base::Currency();
    Panel_pagto->setVisible(aPagar);
    Btn_acerto->setVisible(aPagar);
    Btn_acertomanual->setVisible(aPagar);
    btn_concluir->setVisible(!aPagar);
    Check_comprove->setVisible(!aPagar);
    // Closing the window without choosing must read as Nenhum. forma_escolhida is not reset here,
    // so it has meaning only together with PagarDiferenca.
    acerto = Acerto::Nenhum;
    // Runs after the visibility changes so that the size fits the buttons now shown; the height is
    // then raised to at least 319.
    adjustSize();
    resize(width(), std::max(height(), 319));
}

// Records the choice and closes; nothing is written to the database here. A refused question or a
// missing payment form returns early, with the window still open and acerto unchanged.
void TForm_troca::Btn_acertoClick()
{
    if (!ui::confirm(
            QStringLiteral("Deseja realmente confirmar a Troca pagando o Saldo com a Forma de Pagto escolhida?"),
            shell::identity::caption))
        return;
    if (CMB_PAGTO->currentIndex() < 0) {
        ui::message(QStringLiteral("Favor, escolha a Forma de Pagto!"), shell::identity::caption, ui::Icon::Warning);
        CMB_PAGTO->setFocus();
        return;
    }
    // The selling screen opens its closing for the difference once this window is gone.
    acerto = Acerto::PagarDiferenca;
    forma_escolhida = CMB_PAGTO->currentIndex();
    close();
}

// Common last step of btn_concluirClick and Btn_acertomanualClick. An exception is shown to the
// operator and turned into false, so both callers have a single failure path and nothing is thrown
// out of a button handler.
bool TForm_troca::concluirOculto()
{
    try {
        return sales::troca::concluirSemFechamento(Check_comprove->isChecked());
    } catch (const std::exception& e) {
        shell::showError(e);
        return false;
    }
}

// The window closes whether or not the commit worked. The caller tells the two apart by acerto,
// which stays Nenhum unless concluirOculto returned true.
void TForm_troca::btn_concluirClick()
{
    if (concluirOculto())
        acerto = Acerto::Concluido;
    close();
}

// Offered only while there is a balance to pay. It ends as Concluido, not PagarDiferenca, so the
// selling screen is not told to open its closing for the difference; that amount is left for the
// operator to settle by hand in the receivables.
void TForm_troca::Btn_acertomanualClick()
{
    if (!ui::confirm(QStringLiteral("Deseja realmente confirmar o Acerto Financeiro Manualmente no Contas a Receber?"),
                     shell::identity::caption))
        return;
    if (concluirOculto())
        acerto = Acerto::Concluido;
    close();
}
