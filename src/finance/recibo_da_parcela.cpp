/*
 * Opens the receipt window for an instalment with its amount, payer, date and number, padding the
 * number to two digits on request.
 */
#include "finance/recibo_da_parcela.h"

#include "shell/recibo_door.h"

namespace finance {

QString parcelaDoRecibo(const QString& parcela)
{
    bool isNumber = false;
    const int numero = parcela.trimmed().toInt(&isNumber);
    // Two is a minimum width, so "123" stays as it is, and "3A" is no number and comes back
    // unchanged.
    return isNumber ? QStringLiteral("%1").arg(numero, 2, 10, QLatin1Char('0')) : parcela;
}

void emitirRecibo(const InstalmentRow& row, const QString& pagador, bool doisDigitos)
{
    // An empty row opens no receipt.
    if (row.isEmpty())
        return;
    shell::abrirRecibo(shell::ReciboDeParcela{row.recebido, pagador, row.pagamento,
                                              doisDigitos ? parcelaDoRecibo(row.parcela) : row.parcela});
}

} // namespace finance
