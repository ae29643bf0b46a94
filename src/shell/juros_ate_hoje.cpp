/*
 * Works out late interest from the company's settings and words the result. The text function
 * computes only the total, so its caller must pass the interest.
 */
#include "shell/juros_ate_hoje.h"

#include "platform/base/format.h"
#include "platform/base/money.h"
#include "shell/calcula_juros.h"
#include "shell/company_data.h"

namespace shell {

double jurosDaEmpresa(double valor, const QDate& vencimento, const QDate& referencia)
{
    if (!vencimento.isValid())
        return 0;
    const CompanyData& empresa = company();
    // A tipo_jur of 0 passes true as the last argument, and other values pass false.
    return calculaJuros(vencimento, referencia, empresa.tx_juros, valor, empresa.tipo_jur == 0);
}

QString jurosAteHojeTexto(const QString& parcela, const QDate& vencimento, double valor, double juros)
{
    // Only an exact zero counts as no interest; however small, another amount gets the full
    // message.
    if (juros == 0)
        return QStringLiteral("Não há juros para essa parcela, a mesma não está atrasada!");
    return QStringLiteral("Parcela: ") + parcela + QStringLiteral(" -> Vencida em:") + base::shortDate(vencimento)
        + QStringLiteral("\n\nVALOR DO JUROS ATÉ HOJE...:") + base::reais(juros)
        + QStringLiteral("\n\nTOTAL COM JUROS...........:") + base::reais(juros + valor);
}

} // namespace shell
