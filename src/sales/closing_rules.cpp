/*
 * Each check looks only at the values passed in and returns either nothing, when the sale may go
 * on, or a Refusal with the text to show and, where one applies, the field to correct. The checks
 * change nothing and keep no state, so they do not depend on each other's order; inside a check
 * the first failing condition wins and hides the later ones. The crediário and rotating checks
 * both end in or pass through the same credit test, creditRefusal.
 */
#include "sales/closing_rules.h"

namespace closing::rules {

namespace {

using base::Currency;

// Leaves the title empty, which stands for the program's caption; discountRefusal needs its own
// title and so builds its Refusal directly.
Refusal refuse(const QString& text, Field field = Field::None, int part = 0)
{
    return {text, field, part};
}

} // namespace

Check sellerRefusal(bool sellerRequired, const QString& vendedor)
{
    const QString v = vendedor.trimmed();
    // Blank text and "0" both count as no salesperson. The text is trimmed first, so " 0 " is
    // refused too when the setting is on.
    if (sellerRequired && (v.isEmpty() || v == QLatin1String("0")))
        return refuse(QStringLiteral("ATENÇÃO... O Sistema foi configurado para somente permitir vendas informando o "
                                     "Vendedor."));
    return std::nullopt;
}

Check customerRefusal(bool customerRequired, const QString& nomeCliente)
{
    // Only the name is tested, not the code: code 0 with a typed name passes, which is the way out
    // the message offers for customers without a registration.
    if (customerRequired && nomeCliente.trimmed().isEmpty())
        return refuse(QStringLiteral("Seu Quiranova foi configurado para informar um cliente. Caso seja uma venda à "
                                     "vista, cartão ou outra modalidade que não deseje cadastrar previamente o cliente "
                                     "com todos os dados, então Favor digite \"0\" no campo CÓDIGO e no campo CLIENTE "
                                     "digite o nome para o Cliente!"),
                      Field::Customer);
    return std::nullopt;
}

Check handOverRefusal(bool discountIsNumber, bool codeIsNumber)
{
    if (!discountIsNumber)
        return refuse(QStringLiteral("O desconto informado na venda não é um número válido!"));
    if (!codeIsNumber)
        return refuse(QStringLiteral("O código da venda não é um número válido!"));
    return std::nullopt;
}

Check orderNumberRefusal(const QString& pedido)
{
    const QString typed = pedido.trimmed();
    // Blank text starts out valid and skips the conversion. Otherwise toLongLong clears ok for
    // letters, decimals or a number beyond 64 bits, while "0" and "-5" convert but fail the test
    // for above 0.
    bool ok = typed.isEmpty();
    if (!ok) {
        const qint64 number = typed.toLongLong(&ok);
        ok = ok && number > 0;
    }
    if (ok)
        return std::nullopt;
    return refuse(QStringLiteral("O número do pedido informado não é um número válido!"), Field::OrderNumber);
}

Check entryRefusal(Currency total, double entrada)
{
    // An entry equal to the total passes; only a larger one is refused.
    if (total < Currency::fromDouble(entrada))
        return refuse(QStringLiteral("O Valor de Entrada não pode ser superior ao Valor Total da Compra!"));
    return std::nullopt;
}

Check creditRefusal(bool semLimite, double saldo, double amountToFinance)
{
    // A customer without a limit passes whatever the balance. Otherwise the balance may be used up
    // exactly: 300,00 left covers a purchase of 300,00 but not one of 300,01.
    if (semLimite || Currency::fromDouble(saldo) >= Currency::fromDouble(amountToFinance))
        return std::nullopt;
    return refuse(QStringLiteral("Esse cliente não está com Limite de Crédito Disponível para Comprar.Limite atual "
                                 "Disponível [ %1 ] .Favor, consulte o Gerente e analise o limite para o Cliente!")
                      .arg(base::money(saldo)));
}

Check cashRefusal(double dinheiro, Currency total)
{
    if (Currency::fromDouble(dinheiro) != total)
        return refuse(QStringLiteral("O valor em dinheiro foi informado Diferente ao total da venda, corrija!"),
                      Field::Cash);
    return std::nullopt;
}

Check chequeRefusal(bool chequesGiven)
{
    if (!chequesGiven)
        return refuse(QStringLiteral("Favor informar a Dados do Cheque!"), Field::ChequeButton);
    return std::nullopt;
}

Check chequeSumRefusal(double soma, double parte, Field field)
{
    // Both sides are rounded to the cent first, so the residue of adding doubles does not refuse a
    // good list: 33,33 + 33,33 + 33,34 matches 100,00, while 99,99 does not. The caller passes the
    // field because this check has no panel of its own to point to.
    const Currency cheques = Currency::fromDouble(base::roundTo(soma, -2));
    if (cheques == Currency::fromDouble(base::roundTo(parte, -2)))
        return std::nullopt;
    return refuse(QStringLiteral("A soma dos cheques (%1) não confere com o valor em cheque (%2). Gere os cheques "
                                 "novamente!")
                      .arg(base::reais(soma), base::reais(parte)),
                  field);
}

Check crediarioRefusal(const CrediarioInput& in)
{
    if (!in.instalmentsChosen)
        return refuse(QStringLiteral("Informe a quantidade de Parcelas!"), Field::CrediarioInstalments);
    if (in.cliente.trimmed() == QLatin1String("0"))
        return refuse(QStringLiteral("Você precisa informar um cliente previamente cadastrado, é obrigatório em vendas "
                                     "via crediário..."),
                      Field::Customer);
    // The entry is already inside financedTotal, so it is not added again. With a total of 1000, a
    // financedTotal of 700 (entry of 100 included) and parts of 200, 100 and 0, the sum is 1000
    // and passes.
    const Currency soma = Currency::fromDouble(in.financedTotal) + Currency::fromDouble(in.parts[0])
        + Currency::fromDouble(in.parts[1]) + Currency::fromDouble(in.parts[2]);
    // A part below zero (the financed amount typed above the total) would let
    // the parts add up while the customer owes more than the sale.
    const bool negativa = in.financedTotal < 0 || in.parts[0] < 0 || in.parts[1] < 0 || in.parts[2] < 0;
    if (negativa
        || Currency::fromDouble(base::roundTo(soma.toDouble(), -2))
            != Currency::fromDouble(base::roundTo(in.total.toDouble(), -2)))
        return refuse(QStringLiteral("Há divergência da distribuição de parcelamento desta venda... confira se o o "
                                     "valor para o Crediário + valores de cartão ou outros meios, somados, se igualam "
                                     "ao Total da venda!"),
                      Field::CrediarioEntry);
    // Only what stays owed after the entry needs credit: 700 less an entry of 100 asks for 600.
    // The refusal is passed on as it came, with no field to focus.
    if (auto credit =
            creditRefusal(in.semLimite, in.saldo,
                          (Currency::fromDouble(in.financedTotal) - Currency::fromDouble(in.entrada)).toDouble()))
        return credit;
    if (in.chequeAsked && !in.chequesGiven)
        return refuse(QStringLiteral("Favor informar a Dados do Cheque!"), Field::CrediarioChequeButton);
    // A part of zero needs no form. The index travels in the refusal so that the focus can go to
    // the card box of that very part.
    for (int i = 0; i < 3; ++i)
        if (in.parts[i] > 0 && !in.partChosen[i])
            return refuse(QStringLiteral("Informe a Forma de Pagto e Nº de Parcelas do Saldo!"),
                          Field::CrediarioPartCard, i);
    // Nothing to write as receivables: the sale would lower the credit without a debt.
    if (!in.planGenerated)
        return refuse(QStringLiteral("Não há parcelas geradas..."), Field::CrediarioPlan);
    return std::nullopt;
}

Check multipleRefusal(const MultipleInput& in)
{
    if (in.chequeAsked && !in.chequesGiven)
        return refuse(QStringLiteral("Favor informar Dados do Cheque!"), Field::MultipleChequeButton);
    // Runs before the sum test, so a part with a value but no form is reported first even when the
    // amounts do not add up either.
    for (int i = 0; i < 4; ++i)
        if (in.parts[i] > 0 && !in.partChosen[i])
            return refuse(QStringLiteral(" Informe a Forma de Pagto do Saldo!"), Field::MultiplePartCard, i);
    // Here the entry is an amount of its own, unlike in crediarioRefusal, and has to be added: an
    // entry of 100 with parts of 150 and 250 pays a total of 500. The Currency sum must equal the
    // total without a further rounding to the cent.
    const Currency soma = Currency::fromDouble(in.entrada) + Currency::fromDouble(in.parts[0])
        + Currency::fromDouble(in.parts[1]) + Currency::fromDouble(in.parts[2]) + Currency::fromDouble(in.parts[3]);
    if (soma != in.total)
        return refuse(QStringLiteral("Há divergência da distribuição de parcelamento desta venda... confira a "
                                     "Distribuição dos valores de Dinheiro, Cartão ou Cheques, pois os mesmos somados "
                                     "NÃO se igualam ao Total da venda!"),
                      Field::MultipleEntry);
    return std::nullopt;
}

Check cardRefusal(bool cardChosen, bool instalmentsChosen)
{
    if (!cardChosen)
        return refuse(QStringLiteral("INFORME O CARTÃO A USAR NESTA VENDA"), Field::Card);
    if (!instalmentsChosen)
        return refuse(QStringLiteral("INFORME O PARCELAMENTO"), Field::CardInstalments);
    return std::nullopt;
}

Check rotatingRefusal(const RotatingInput& in)
{
    if (in.cliente.trimmed() == QLatin1String("0"))
        return refuse(QStringLiteral("Favor informar o código do cliente previamente cadastrado!"), Field::Customer);
    // A due day of 0 or less counts as not set. It is tested before the credit, so a customer
    // lacking both is told about the due day first.
    if (in.dueDay <= 0)
        return refuse(QStringLiteral("Esse cliente não está com a Data de Vencimento definida para compra no Crédito "
                                     "Rotativo. Favor cancele esse processo e vá ao cadastro de clientes e informe a "
                                     "Data de Vencimento!"));
    return creditRefusal(in.semLimite, in.saldo, in.valor);
}

Check discountRefusal(bool sellerLookedUp, double sellerLimit, double percent, double authorizedLimit)
{
    // The larger of the two limits decides: with a seller limit of 5 and an authorization of 10, a
    // discount of 8% passes and one of 12% is refused. A seller limit of 0 turns the check off, as
    // does a salesperson who was not looked up.
    if (sellerLookedUp && sellerLimit > 0 && percent > sellerLimit && percent > authorizedLimit)
        return Refusal{QStringLiteral("ATENÇÃO... O vendedor especificado neste pedido de venda não tem permissão para "
                                      "fornecer ")
                           + base::money(percent) + QStringLiteral("% de Desconto."),
                       Field::Entry, 0, QStringLiteral("CONTROLE DE VENDAS")};
    return std::nullopt;
}

} // namespace closing::rules
