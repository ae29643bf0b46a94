#include "ledger/cheques.h"

#include "platform/db/sql_query.h"

namespace ledger {

void writeCheques(db::Connection& connection, const std::vector<ChequeRow>& cheques)
{
    db::SqlQuery insert(connection,
                        QStringLiteral("INSERT INTO CHEQUES_PRE (PED_VEND_CHQ, EMISSAO_CHQ, PROPRI_CHQ, BOMPARA_CHQ,"
                                       " VALOR_CHQ, BANCO, N_CHQ, CODCLI_CHQ, FONE_CHQ) VALUES (:PEDIDO, :EMISSAO,"
                                       " :PROPRI, :BOMPARA, :VALOR, :BANCO, :NUMERO, :CLIENTE, :FONE)"));
    for (const ChequeRow& cheque : cheques) {
        insert.setInt(QStringLiteral("PEDIDO"), cheque.order);
        insert.setDate(QStringLiteral("EMISSAO"), cheque.issued);
        insert.setString(QStringLiteral("PROPRI"), cheque.owner);
        insert.setDate(QStringLiteral("BOMPARA"), cheque.goodFor);
        insert.setDouble(QStringLiteral("VALOR"), cheque.value);
        insert.setString(QStringLiteral("BANCO"), cheque.bank);
        insert.setString(QStringLiteral("NUMERO"), cheque.number);
        insert.setInt(QStringLiteral("CLIENTE"), cheque.customer);
        insert.setString(QStringLiteral("FONE"), cheque.phone);
        insert.execute();
    }
}

void deleteOrderCheques(db::Connection& connection, qint64 order)
{
    db::SqlQuery q(connection, QStringLiteral("DELETE FROM CHEQUES_PRE WHERE PED_VEND_CHQ = :PEDIDO"));
    q.setInt(QStringLiteral("PEDIDO"), order);
    q.execute();
}

} // namespace ledger
