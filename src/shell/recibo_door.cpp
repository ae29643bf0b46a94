/*
 * Dresses the operator window up as a receipt form, passes its panel to the main window for
 * preparation, fills in an instalment if one was given, and shows it modally. The window is
 * destroyed on return.
 */
#include "shell/recibo_door.h"

#include "platform/ui/currency_edit.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/dialogs.h"
#include "shell/main_window_door.h"
#include "shell/unt_form1.h"
#include "shell/unt_operador_oficial.h"

#include <QComboBox>
#include <QLineEdit>

#include <memory>

namespace shell {

void abrirRecibo(const std::optional<ReciboDeParcela>& parcela)
{
    auto window = std::make_unique<TForm_operador>(mainWindow());
    window->Panel_cadastro->hide();
    window->setCaption(QStringLiteral("GERANDO RECIBO DE PAGAMENTOS"));
    ReciboPanel panel = window->reciboPanel();
    if (Form1)
        Form1->AbrirRecibo(panel);
    else
        window->Panel_recibo->show();
    // Written after AbrirRecibo has had the panel: ComboBox1 and DateEdit1 are prepared there too,
    // and the instalment's values must be the last ones in.
    if (parcela) {
        window->CurrencyEdit1->setValue(parcela->valor);
        window->CAMPO2->setText(parcela->pagador.left(62));
        window->DateEdit1->setDate(parcela->data);
        window->ComboBox1->setEditText(QStringLiteral("ao Pagamento da parcela de Nº"));
        window->CAMPO3->setText(parcela->parcela);
    }
    ui::showModal(window.get());
}

} // namespace shell
