#pragma once
// An active product of the selling-screen tests, without grade or kit: its
// stock, its four prices (cash, term, wholesale cash, wholesale term), no
// promotion, an optional bar code and its unit.

#include "platform/db/connection.h"
#include "platform/db/sql_query.h"

namespace salestest {

struct ProductRow {
    int cod = 0;
    QString nome;
    double estoque = 0;
    double vista = 0, prazo = 0, vistaAt = 0, prazoAt = 0;
    QString barra; // empty: none
    QString und = QStringLiteral("UN");
};

inline void addProduct(db::Connection& connection, const ProductRow& p)
{
    db::SqlQuery q(connection,
                   QStringLiteral("INSERT INTO PRODUTOS (COD_PROD, NOME_PROD, ESTOQ_PROD, PV_VISTA_PROD, PV_PRAZO_PROD,"
                                  " PV_VISTAAT_PROD, PV_PRAZOAT_PROD, PROMOCAO, PROMOCAOAT, CODBARRA_PROD, UND_PROD,"
                                  " USAR_PROD, USA_GRADE, USA_COMPOSI_PROD)"
                                  " VALUES (:C, :N, :E, :V, :P, :VA, :PA, 0, 0, :B, :U, 'S', 'N', 'N')"));
    q.setInt(QStringLiteral("C"), p.cod);
    q.setString(QStringLiteral("N"), p.nome);
    q.setDouble(QStringLiteral("E"), p.estoque);
    q.setDouble(QStringLiteral("V"), p.vista);
    q.setDouble(QStringLiteral("P"), p.prazo);
    q.setDouble(QStringLiteral("VA"), p.vistaAt);
    q.setDouble(QStringLiteral("PA"), p.prazoAt);
    if (p.barra.isEmpty())
        q.setNull(QStringLiteral("B"));
    else
        q.setString(QStringLiteral("B"), p.barra);
    q.setString(QStringLiteral("U"), p.und);
    q.execute();
}

} // namespace salestest
