/*
 * Inserts and deletes rows of CTL_CARTAO. The functions that take a list build one statement and
 * bind it again for each element. None of them commits, so when a call fails half way through a
 * list, the rows already handled stand or fall with the caller's transaction.
 */
#include "ledger/card_slips.h"

#include "ledger/bind.h"
#include "platform/db/sql_query.h"

namespace ledger {

QString cardKindCode(CardKind kind)
{
    return kind == CardKind::Debit ? QStringLiteral("D") : QStringLiteral("C");
}

void writeCardSlips(db::Connection& connection, const std::vector<CardSlip>& slips)
{
    db::SqlQuery insert(connection,
                        QStringLiteral("INSERT INTO CTL_CARTAO (PED_VEND_CCART, EMISSAO_CCART, NOMECAR_CCART,"
                                       " VALOR_CCART, N_PARC_CCART, COD_CART, TIPO_CCART, PROPRI_CCART) VALUES"
                                       " (:PEDIDO, :EMISSAO, :NOME, :VALOR, :PARCELAS, :CODIGO, :TIPO, :PROPRI)"));
    for (const CardSlip& slip : slips) {
        insert.setInt(QStringLiteral("PEDIDO"), slip.order);
        insert.setDate(QStringLiteral("EMISSAO"), slip.issued);
        insert.setString(QStringLiteral("NOME"), slip.card);
        insert.setDouble(QStringLiteral("VALOR"), slip.value);
        insert.setInt(QStringLiteral("PARCELAS"), slip.instalments);
        insert.setInt(QStringLiteral("CODIGO"), slip.cardCode);
        insert.setString(QStringLiteral("TIPO"), cardKindCode(slip.kind));
        // A slip without a holder binds null explicitly, which also replaces the holder left in
        // the parameter by the slip before it.
        detail::bindText(insert, QStringLiteral("PROPRI"), slip.holder);
        insert.execute();
    }
}

void deleteOrderCardSlips(db::Connection& connection, qint64 order)
{
    db::SqlQuery q(connection, QStringLiteral("DELETE FROM CTL_CARTAO WHERE PED_VEND_CCART = :PEDIDO"));
    q.setInt(QStringLiteral("PEDIDO"), order);
    q.execute();
}

int deleteCardSlips(db::Connection& connection, const std::vector<qint64>& keys)
{
    db::SqlQuery q(connection, QStringLiteral("DELETE FROM CTL_CARTAO WHERE AUTCOD_CCART = :CHAVE"));
    int deleted = 0;
    for (qint64 key : keys) {
        q.setInt(QStringLiteral("CHAVE"), key);
        // Adds the rows each run removed, so a key already gone adds 0: for keys 5, 5 and 9, both
        // present at first, the result is 2.
        deleted += q.execute();
    }
    return deleted;
}

} // namespace ledger
