/*
 * Builds the beneficiaries and titles that the slip tests feed to the bank rules, the printed slip
 * and the remittance and return files. Each account starts from one private helper that fills the
 * owner, the address and agency 1234; the bank's function then adds or replaces what differs, so a
 * change in the helper reaches all six banks. The digits are inputs to results worked out by hand
 * in the tests: changing an agency, account or wallet here makes expected bar codes, check digits
 * and file records there wrong.
 */
#include "slip_accounts.h"

namespace sliptest {
namespace {

slip::Beneficiary base(slip::Bank bank)
{
    slip::Beneficiary b;
    b.bank = bank;
    b.nome = QStringLiteral("LOJA DAS FLORES LTDA");
    b.cnpjCpf = QStringLiteral("12.345.678/0001-95");
    b.logradouro = QStringLiteral("RUA DAS ACÁCIAS, 10");
    b.bairro = QStringLiteral("CENTRO");
    b.cidade = QStringLiteral("CAMPINAS/SP");
    b.cep = QStringLiteral("13010-000");
    b.agencia = QStringLiteral("1234");
    return b;
}

} // namespace

// The length of `convenio` decides the form of the our number: 7 digits leave it without a check
// digit, 6 and 4 give it one, and the tests expect 5 to be refused.
slip::Beneficiary bancoDoBrasil(const QString& convenio, const QString& carteira)
{
    slip::Beneficiary b = base(slip::Bank::BancoDoBrasil);
    b.agenciaDigito = QStringLiteral("5");
    b.conta = QStringLiteral("00123456");
    b.contaDigito = QStringLiteral("7");
    b.convenio = convenio;
    b.carteira = carteira;
    b.modalidade = QStringLiteral("19");
    return b;
}

slip::Beneficiary bradesco()
{
    slip::Beneficiary b = base(slip::Bank::Bradesco);
    b.agenciaDigito = QStringLiteral("0");
    b.conta = QStringLiteral("0012345");
    b.contaDigito = QStringLiteral("6");
    b.carteira = QStringLiteral("09");
    b.codigoCedente = QStringLiteral("4567890");
    return b;
}

slip::Beneficiary itau(const QString& carteira)
{
    slip::Beneficiary b = base(slip::Bank::Itau);
    // Replaces the shared 1234. The account digit 7 below belongs to this pair: modulo 10 over
    // 005712345 sums to 23, and 30 - 23 = 7.
    b.agencia = QStringLiteral("0057");
    b.conta = QStringLiteral("12345");
    b.contaDigito = QStringLiteral("7");
    b.carteira = carteira;
    return b;
}

slip::Beneficiary hsbc(const QString& carteira)
{
    slip::Beneficiary b = base(slip::Bank::Hsbc);
    b.conta = QStringLiteral("1234567");
    b.codigoCedente = QStringLiteral("1234567");
    b.carteira = carteira;
    return b;
}

slip::Beneficiary caixa(const QString& carteira)
{
    slip::Beneficiary b = base(slip::Bank::Caixa);
    b.conta = QStringLiteral("123456");
    b.codigoCedente = QStringLiteral("123456");
    b.carteira = carteira;
    return b;
}

slip::Beneficiary santander()
{
    slip::Beneficiary b = base(slip::Bank::Santander);
    b.conta = QStringLiteral("01234567");
    b.codigoCedente = QStringLiteral("1234567");
    b.carteira = QStringLiteral("101");
    return b;
}

slip::Title title(const QString& sequence, const QDate& due, qint64 cents)
{
    slip::Title t;
    t.vencimento = due;
    t.localPagamento = QStringLiteral("Pagável em qualquer banco até o vencimento");
    t.dataDocumento = QDate(2025, 2, 10);
    t.dataProcessamento = QDate(2025, 2, 10);
    t.numeroDocumento = QStringLiteral("123/1");
    t.especieDoc = QStringLiteral("DM");
    t.aceite = QStringLiteral("NÃO");
    t.nossoNumero = sequence;
    t.especieMoeda = QStringLiteral("R$");
    // Currency's raw unit is a ten-thousandth, so cents are scaled by 100: 15075 cents become
    // 1507500, that is 150,75.
    t.valor = base::Currency::fromRaw(cents * 100);
    t.sacado.nome = QStringLiteral("00007-JOÃO DA SILVA");
    t.sacado.cnpjCpf = QStringLiteral("123.456.789-09");
    t.sacado.logradouro = QStringLiteral("AV. BRASIL, 500");
    t.sacado.bairro = QStringLiteral("JARDIM");
    t.sacado.cidade = QStringLiteral("CAMPINAS");
    t.sacado.uf = QStringLiteral("SP");
    t.sacado.cep = QStringLiteral("13020-100");
    t.parcela = 1;
    return t;
}

} // namespace sliptest
