/*
 * Compares the stock of each component of a kit with what the quantity sold needs, and gathers the
 * short ones in one text. Without shortages the sale goes on in silence. Otherwise the operator is
 * asked first, and the negative-stock setting has the last word after a Yes.
 */
#include "sales/kit_check.h"

#include "data/unt_mod.h"
#include "platform/base/format.h"
#include "platform/db/sql_query.h"
#include "platform/ui/dialogs.h"
#include "sales/sale_sql.h"
#include "shell/program_identity.h"
#include "shell/system_settings.h"

#include <QWidget>

namespace sales {

bool kitRefused(qint64 produto, double quantidade, QWidget* refusedFocus)
{
    QString texto;
    db::SqlQuery comp(DM->CONEX, sql::kitComponents());
    comp.setInt(QStringLiteral("CODIGOPRODUTO"), produto);
    comp.open();
    for (; !comp.eof(); comp.next()) {
        db::SqlQuery p(DM->CONEX, sql::componentStock());
        p.setInt(QStringLiteral("COD_PROD"), comp.field(QStringLiteral("COD_PROD_INC")).asInt64());
        p.open();
        // A component without a product row is passed over and does not count as short.
        if (p.eof())
            continue;
        // A NULL stock counts as 0, so the component is short for any quantity above 0.
        const double estoque =
            p.field(QStringLiteral("ESTOQ_PROD")).isNull() ? 0 : p.field(QStringLiteral("ESTOQ_PROD")).asDouble();
        // QT_COMP is the amount in one kit: 2 each for 3 kits needs 6, so a stock of 5 is listed
        // and a stock of 6 is not.
        const double exigido = comp.field(QStringLiteral("QT_COMP")).asDouble() * quantidade;
        if (estoque < exigido)
            texto += QStringLiteral("\nPRODUTO:")
                + base::formatFloat(QStringLiteral("#00000"), p.field(QStringLiteral("COD_PROD")).asDouble())
                + QLatin1Char(' ') + p.field(QStringLiteral("NOME_PROD")).asString()
                + QStringLiteral("\nDisponível para compor==> ") + base::floatToStr(estoque)
                + QStringLiteral("  Exigido na composição==> ") + base::floatToStr(exigido) + QLatin1Char('\n');
    }
    // Also the way out for a product with no components at all.
    if (texto.isEmpty())
        return false;
    texto = QStringLiteral("Há divergência do saldo de estoque dos produtos disponíveis para compor o produto que está "
                           "sendo vendido. Analise:\n\n")
        + texto;
    const auto resposta = ui::message(texto
                                          + QStringLiteral("\nDESEJA CONTINUAR, MESMO SABENDO QUE O SALDO DESSES "
                                                           "PRODUTOS QUE O COMPÔEM FICARÁ NEGATIVO?"),
                                      QStringLiteral("QUIRANOVA-POSIÇÃO DO ESTOQUE"), ui::Icon::Error,
                                      ui::Buttons::YesNo, ui::Answer::No);
    // Anything but Yes refuses the kit, and the focus is left alone, unlike in the settings'
    // refusal below.
    if (resposta != ui::Answer::Yes)
        return true;
    // Read only after the question, so the operator sees the shortages under either setting. Only
    // the value 1 lets the stock go negative.
    if (shell::settings().est_zero == 1)
        return false;
    ui::message(
        QStringLiteral("Não será possível continuar com a Venda desse Produto. Pois o QUIRANOVA foi configurado "
                       "para Não Permitir que o Estoque torne-se NEGATIVO!"),
        shell::identity::caption, ui::Icon::Warning);
    // A null refusedFocus is allowed and leaves the focus where it is.
    if (refusedFocus)
        refusedFocus->setFocus();
    return true;
}

} // namespace sales
