/*
 * Reads slip accounts from the database and turns them into what the slip rules work with. A row,
 * whether from a query or from a dataset, passes through one shared conversion into a SlipAccount.
 * That account is then joined with the shop's data into a Beneficiary, and it also decides the
 * remittance layout. Chooser items carry the account's key in their text, so the key can be read
 * back from the chosen item.
 */
#include "finance/slip_account.h"

#include "finance/slip/bank_rules.h"
#include "finance/slip/slip_error.h"
#include "platform/db/client_dataset.h"
#include "platform/db/sql_query.h"
#include "platform/db/value.h"
#include "shell/company_data.h"

namespace finance::slips {
namespace {

// A row read by column name (db::Value) from a query or a dataset.
template <class Row>
SlipAccount accountFrom(const Row& field)
{
    // Row is any callable that takes a column name and returns a db::Value, which lets a query and
    // a dataset share this code. Column names are resolved at run time, so a misspelt one is not
    // caught when compiling. Null numbers and amounts become 0.
    const auto text = [&field](const char* name) { return field(name).asString().trimmed(); };
    const auto number = [&field](const char* name) { return field(name).isNull() ? 0 : int(field(name).asInt()); };
    const auto amount = [&field](const char* name) { return field(name).isNull() ? 0.0 : field(name).asDouble(); };
    SlipAccount a;
    a.autocod = number("AUTOCOD");
    a.nomeConta = text("NOMECONTA");
    a.banco = text("BANCO");
    a.numBanco = text("NUM_BANCO");
    a.agencia = text("AGENCIA");
    a.digAgencia = text("DIG_AGENCIA");
    a.numConta = text("NUM_CONTA");
    a.digConta = text("DIG_CONTA");
    a.codCedente = text("COD_CEDENTE");
    a.convenio = text("CONVENIO");
    a.variacao = text("VARIACAO");
    a.carteira = text("CARTEIRA");
    a.nsnInicial = number("NSN_INICIAL");
    a.nsnFinal = number("NSN_FINAL");
    a.nsnProx = number("NSN_PROX");
    a.diasProtesto = number("DIAS_PROTESTO");
    a.aceite = text("ACEITE");
    a.especie = text("ESPECIE");
    a.moeda = text("MOEDA");
    a.contRemessa = number("CONT_REMESSA");
    a.layoutRemessa = text("LAYOUTREMSSA");
    // The one text that is not trimmed: blanks and line breaks at its ends are kept as stored.
    a.mensagem = field("MENSAGEM").asString();
    a.localPagto = text("LOCAL_PAGTO");
    a.multa = amount("MULTA");
    a.juros = amount("JUROS");
    a.desconto = amount("DESCONTO");
    a.ctrlViaBanco = text("CTRL_VIABANCO");
    return a;
}

} // namespace

// Fields are read by position, so the order of the SELECT list must stay key first, name second.
std::vector<std::pair<int, QString>> slipAccounts(db::Connection& connection)
{
    db::SqlQuery q(connection, QStringLiteral("SELECT AUTOCOD, NOMECONTA FROM CONTA_BOLETO"));
    std::vector<std::pair<int, QString>> accounts;
    for (q.open(); !q.eof(); q.next())
        accounts.emplace_back(q.field(0).asInt(), q.field(1).asString().trimmed());
    return accounts;
}

QString accountItem(int autocod, const QString& name)
{
    return QString::number(autocod) + u' ' + name;
}

// Takes the text before the first blank: "12 Loja Centro" gives 12, and further blanks in the name
// do no harm. Trimming comes first because a leading blank would make that part empty and the
// result 0.
int accountOfItem(const QString& item)
{
    return item.trimmed().section(u' ', 0, 0).toInt();
}

// An empty result means no account has this key. The values are copied into the SlipAccount before
// the query goes out of scope.
std::optional<SlipAccount> readSlipAccount(db::Connection& connection, int autocod)
{
    db::SqlQuery q(connection, QStringLiteral("SELECT * FROM CONTA_BOLETO WHERE AUTOCOD = :AUTOCOD"));
    q.setInt(QStringLiteral("AUTOCOD"), autocod);
    q.open();
    if (q.eof())
        return std::nullopt;
    return accountFrom([&q](const char* name) { return q.field(QString::fromLatin1(name)); });
}

SlipAccount slipAccountOf(const db::ClientDataSet& row)
{
    return accountFrom([&row](const char* name) { return row.fieldByName(QString::fromLatin1(name))->asValue(); });
}

// Filled by position in the order Shop declares its members. All are strings, so swapping two
// would compile and print wrong data.
Shop companyShop()
{
    const shell::CompanyData& c = shell::company();
    return {c.razao_emp, c.end_emp, c.bairro_emp, c.cidade_uf_emp, c.cep_emp, c.cnpj_emp};
}

// Checks the bank before anything is copied, as later rules depend on it.
slip::Beneficiary beneficiaryOf(const SlipAccount& account, const Shop& shop)
{
    const std::optional<slip::Bank> bank = slip::bankNamed(account.banco);
    if (!bank)
        throw slip::Error(
            QStringLiteral("O banco \"%1\" da CONTA BOLETO não tem boletos neste sistema.").arg(account.banco));
    slip::Beneficiary b;
    b.bank = *bank;
    b.agencia = account.agencia;
    // A missing branch digit becomes "0", while the account digit is passed on as it stands, even
    // empty.
    b.agenciaDigito = account.digAgencia.isEmpty() ? QStringLiteral("0") : account.digAgencia;
    b.conta = account.numConta;
    b.contaDigito = account.digConta;
    b.codigoCedente = account.codCedente;
    // Other banks get an empty convenio even when the account has one stored.
    if (*bank == slip::Bank::BancoDoBrasil)
        b.convenio = account.convenio;
    b.modalidade = account.variacao;
    b.carteira = account.carteira;
    b.nome = shop.razao;
    b.cnpjCpf = shop.cnpj;
    b.logradouro = shop.endereco;
    b.bairro = shop.bairro;
    b.cidade = shop.cidadeUf;
    b.cep = shop.cep;
    return b;
}

// Only the exact text "c400" selects CNAB 400; an empty value or "C400" gives CNAB 240.
slip::Layout layoutOf(const SlipAccount& account)
{
    return account.layoutRemessa == QStringLiteral("c400") ? slip::Layout::Cnab400 : slip::Layout::Cnab240;
}

} // namespace finance::slips
