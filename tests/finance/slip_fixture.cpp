/*
 * Prepares what the slip tests start from and reads back what the slip code leaves behind. SetUp
 * fills the shared company record, then the add methods insert accounts, customers and instalments
 * through the test's own connection. The keys they return are the handles for the reading methods:
 * account and beneficiary take an AUTOCOD, column and amount a LANC_REC. A customer's code is
 * chosen by the test and passed on to addInstalment.
 */
#include "slip_fixture.h"

#include "finance/slip/bank_rules.h"
#include "platform/db/sql_query.h"
#include "shell/company_data.h"

namespace sliptest {

void SlipTest::SetUp()
{
    WindowTest::SetUp();
    // A reference, so the assignments below change the record that shell::company() hands out and
    // not a local copy.
    shell::CompanyData& shop = shell::company();
    shop.razao_emp = QStringLiteral("LOJA DAS FLORES LTDA");
    shop.end_emp = QStringLiteral("RUA DAS ACÁCIAS, 10");
    shop.bairro_emp = QStringLiteral("CENTRO");
    shop.cidade_uf_emp = QStringLiteral("CAMPINAS/SP");
    shop.cep_emp = QStringLiteral("13010-000");
    shop.cnpj_emp = QStringLiteral("12.345.678/0001-95");
}

int SlipTest::addAccount(const slip::Beneficiary& a, const QString& layout, int next, int last)
{
    // Name, code and digit come from the bank table, so a test gives only the bank in its
    // Beneficiary and the three columns agree.
    const slip::BankInfo& bank = slip::bankInfo(a.bank);
    db::SqlQuery q(
        dm->CONEX,
        QStringLiteral("INSERT INTO CONTA_BOLETO (NOMECONTA, BANCO, NUM_BANCO, DIG_BANCO, AGENCIA, DIG_AGENCIA,"
                       " NUM_CONTA, DIG_CONTA, COD_CEDENTE, CONVENIO, VARIACAO, CARTEIRA, NSN_INICIAL,"
                       " NSN_FINAL, NSN_PROX, DIAS_PROTESTO, ACEITE, ESPECIE, MOEDA, CONT_REMESSA,"
                       " LAYOUTREMSSA, MENSAGEM, LOCAL_PAGTO, MULTA, JUROS, DESCONTO, CTRL_VIABANCO)"
                       " VALUES (:NOME, :BANCO, :NUM, :DIG, :AG, :DAG, :CONTA, :DCONTA, :CED, :CONV, :VAR,"
                       " :CART, 1, :FINAL, :PROX, 5, 'NÃO', 'DM', 'R$', 0, :LAYOUT,"
                       " 'Não receber após 30 dias', 'Pagável em qualquer banco até o vencimento',"
                       " 2, 3, 0, 'NÃO') RETURNING AUTOCOD"));
    // The cut comes after the joining, so a long bank name costs the end of the text, the
    // carteira. The fixed part takes 11 characters: with a carteira of two, a bank name of up to
    // 17 still fits in 30.
    q.setString(QStringLiteral("NOME"), (bank.name + QStringLiteral("-Carteira: ") + a.carteira).left(30));
    q.setString(QStringLiteral("BANCO"), bank.name);
    q.setString(QStringLiteral("NUM"), bank.code);
    q.setInt(QStringLiteral("DIG"), bank.digit);
    q.setString(QStringLiteral("AG"), a.agencia);
    // Only the first character is stored: "10" becomes "1", and an empty digit stays empty.
    q.setString(QStringLiteral("DAG"), a.agenciaDigito.left(1));
    q.setString(QStringLiteral("CONTA"), a.conta);
    q.setString(QStringLiteral("DCONTA"), a.contaDigito.left(1));
    q.setString(QStringLiteral("CED"), a.codigoCedente);
    q.setString(QStringLiteral("CONV"), a.convenio);
    q.setString(QStringLiteral("VAR"), a.modalidade);
    q.setString(QStringLiteral("CART"), a.carteira);
    q.setInt(QStringLiteral("FINAL"), last);
    q.setInt(QStringLiteral("PROX"), next);
    q.setString(QStringLiteral("LAYOUT"), layout);
    q.execute();
    // Field 0 is AUTOCOD, the one column after RETURNING, and has a value only once the insert has
    // run.
    return q.field(0).asInt();
}

void SlipTest::addCustomer(int code, const QString& name)
{
    // Customers differ only in code and name; address and CPF are the same for all, so a test
    // can't tell two of them apart by those.
    db::SqlQuery q(dm->CONEX,
                   QStringLiteral("INSERT INTO CLIENTES (COD_CLI, NOME_CLI, END_CLI, BAIRRO_CLI, CIDADE_CLI,"
                                  " ESTADO_CLI, CEP_CLI, CPFCNPJ_CLI) VALUES (:COD, :NOME, 'RUA UM, 1',"
                                  " 'CENTRO', 'CAMPINAS', 'SP', '13010-000', '123.456.789-09')"));
    q.setInt(QStringLiteral("COD"), code);
    q.setString(QStringLiteral("NOME"), name);
    q.execute();
}

int SlipTest::addInstalment(int customer, double value, const QDate& due, const QString& parcela, int pedido)
{
    db::SqlQuery q(dm->CONEX,
                   QStringLiteral("INSERT INTO RECEBER (DATA_LANC_REC, CODPED_REC, CODCLI_REC, DESCR_REC, FORM_PAG,"
                                  " MEIO_PAGTO_REC, N_PARC, VLR_REC, VENC_REC, DESC_REC, JUROS_REC, TOTAL_REC)"
                                  " VALUES (:HOJE, :PEDIDO, :CLIENTE, 'VENDA', 'A PRAZO', 'Duplicatas', :PARC, :VALOR,"
                                  " :VENC, 0, 0, 0) RETURNING LANC_REC"));
    q.setDate(QStringLiteral("HOJE"), hoje);
    q.setInt(QStringLiteral("PEDIDO"), pedido);
    q.setInt(QStringLiteral("CLIENTE"), customer);
    q.setString(QStringLiteral("PARC"), parcela);
    q.setDouble(QStringLiteral("VALOR"), value);
    q.setDate(QStringLiteral("VENC"), due);
    q.execute();
    return q.field(0).asInt();
}

finance::slips::SlipAccount SlipTest::account(int autocod)
{
    // The autocod must belong to an existing row, such as one addAccount returned, because the
    // result is dereferenced at once.
    return *finance::slips::readSlipAccount(dm->CONEX, autocod);
}

slip::Beneficiary SlipTest::beneficiary(int autocod)
{
    // Built from the stored row and the company data, not from the Beneficiary given to
    // addAccount, so what the insert shortened arrives here shortened.
    return finance::slips::beneficiaryOf(account(autocod), finance::slips::companyShop());
}

QString SlipTest::column(int lanc, const char* name)
{
    // A column name can't be a bound parameter, so it is put into the SQL text and must be a
    // literal of the test.
    return text(QStringLiteral("SELECT %1 FROM RECEBER WHERE LANC_REC = %2").arg(QString::fromLatin1(name)).arg(lanc))
        .trimmed();
}

} // namespace sliptest

namespace sliptest {

double SlipTest::amount(int lanc, const char* name)
{
    return scalar(
        QStringLiteral("SELECT %1 FROM RECEBER WHERE LANC_REC = %2").arg(QString::fromLatin1(name)).arg(lanc));
}

} // namespace sliptest
