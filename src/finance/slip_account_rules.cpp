/*
 * Checks the typed fields of a slip account and derives the bank's defaults and the account's
 * name, without touching a window or the database. The checks stop at the first broken rule and
 * return its message with the field it concerns; an empty result means the input passed. The save
 * check looks at presence alone, while the two range checks compare the typed numbers in pairs and
 * pass over a pair when either side is not a number.
 */
#include "finance/slip_account_rules.h"

#include "finance/slip/bank_rules.h"

namespace finance::slips {

// A name that bankNamed does not recognise gives no choice at all, so the caller can tell it from
// a known bank that sets empty values.
std::optional<BankChoice> bankChoice(const QString& banco)
{
    const std::optional<slip::Bank> bank = slip::bankNamed(banco);
    if (!bank)
        return std::nullopt;
    const slip::BankInfo& info = slip::bankInfo(*bank);
    return BankChoice{info.wallets, info.layouts, info.code, info.digit, info.localPagamento};
}

// Both parts are trimmed before joining: " BANCO DO BRASIL " and "17 " give "BANCO DO
// BRASIL-Carteira: 17".
QString accountName(const QString& banco, const QString& carteira)
{
    return banco.trimmed() + QStringLiteral("-Carteira: ") + carteira.trimmed();
}

namespace {

// " 15 " gives 15; blank text, "12a" or a value beyond int's range gives none, which the range
// checks take as nothing to compare.
std::optional<int> number(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

} // namespace

std::optional<Refusal> saveRefusal(const AccountFields& f)
{
    // The rows are tried from top to bottom, so their order decides which message appears first.
    // The text members are references into f and stay valid only during this call.
    const struct {
        const QString& text;
        const char* message;
        AccountField field;
    } required[] = {
        {f.banco, "Favor informer o Banco", AccountField::Banco},
        {f.agencia, "Favor informer a Agência", AccountField::Agencia},
        {f.digAgencia, "Favor informer o Dígito da Agência", AccountField::DigAgencia},
        {f.conta, "Favor informer a Conta", AccountField::Conta},
        {f.digConta, "Favor informer o Dígito da Conta", AccountField::DigConta},
        {f.carteira, "Favor informer a Carteira", AccountField::Carteira},
    };
    for (const auto& r : required)
        if (r.text.trimmed().isEmpty())
            return Refusal{QString::fromUtf8(r.message), r.field};
    // One of two fields is required, depending on the bank: the agreement for BANCO DO BRASIL, the
    // payment place for the others. Case and outer spaces in the bank's name do not matter.
    if (f.banco.trimmed().toUpper() != QStringLiteral("BANCO DO BRASIL")) {
        if (f.localPagto.trimmed().isEmpty())
            return Refusal{QStringLiteral("Favor informer o Local preferêncial de Pagamento!"),
                           AccountField::LocalPagto};
    } else if (f.convenio.trimmed().isEmpty()) {
        return Refusal{QStringLiteral("Favor informer o Convênio fornecido para a Conta Banco do Brasil"),
                       AccountField::Convenio};
    }
    if (f.nsnInicial.trimmed().isEmpty())
        return Refusal{QStringLiteral("Favor informer dados para INICIAR NOSSO NÚMERO A PARTIR DE"),
                       AccountField::NsnInicial};
    if (f.nsnProx.trimmed().isEmpty())
        return Refusal{QStringLiteral("Favor informer dados para PRÓXIMO NOSSO NÚMERO SERÁ"), AccountField::NsnProx};
    if (f.nsnFinal.trimmed().isEmpty())
        return Refusal{QStringLiteral("Favor informer dados para PARAR NOSSO NÚMERO AO CHEGAR"),
                       AccountField::NsnFinal};
    return std::nullopt;
}

std::optional<Refusal> localPagtoRefusal(const QString& text)
{
    if (!text.trimmed().isEmpty())
        return std::nullopt;
    return Refusal{QStringLiteral("Você precisa informar uma descrição par ao campo LOCAL DE PAGAMENTO!"),
                   AccountField::LocalPagto};
}

std::optional<Refusal> finalRefusal(const AccountFields& f)
{
    const auto first = number(f.nsnInicial);
    const auto last = number(f.nsnFinal);
    // With first 100, a last number of 99 is refused and 100 passes as a range of one number.
    if (first && last && *last < *first)
        return Refusal{QStringLiteral("Parar Nosso Número ao Checar, deverá ser superior ao campo \"Iniciar Nosso "
                                      "Número a partir de\""),
                       AccountField::NsnFinal};
    return std::nullopt;
}

std::optional<Refusal> nextRefusal(const AccountFields& f)
{
    const auto first = number(f.nsnInicial);
    const auto next = number(f.nsnProx);
    const auto last = number(f.nsnFinal);
    if (first && next && *next < *first)
        return Refusal{QStringLiteral("Próximo Nosso Número deverá ser igual ou superior ao \"Iniciar Nosso Número a "
                                      "partir de\""),
                       AccountField::NsnProx};
    // The refusal points at the final number, not the next one: with first 1, next 50 and last 40,
    // NsnFinal is the field returned.
    if (next && last && *last < *next)
        return Refusal{QStringLiteral("Próximo Nosso Número deverá ser igual ou inferior ao \"Parar Nosso Número ao "
                                      "Chegar\""),
                       AccountField::NsnFinal};
    return std::nullopt;
}

} // namespace finance::slips
