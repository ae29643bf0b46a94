#pragma once
// A registered, active customer "CLIENTE <code>" of the closing and commit
// tests: its documents, credit limit, available credit and rotating due day.

#include "platform/db/connection.h"
#include "platform/db/sql_query.h"

namespace salestest {

inline void addCustomer(db::Connection& connection, int code, double limit, double available,
                        const QString& dueDay = QStringLiteral("10"), const QString& documents = QStringLiteral("1"))
{
    db::SqlQuery q(connection,
                   QStringLiteral("INSERT INTO CLIENTES (COD_CLI, NOME_CLI, TIPO_CLI, ATIVO_CLI,"
                                  " CPFCNPJ_CLI, RG_INSC_CLI, LIMITECRED_CLI, SALDO_CRED, VENC_ROT_CLI)"
                                  " VALUES (:C, :N, 'F', 'S', :D, :D2, :L, :S, :V)"));
    q.setInt(QStringLiteral("C"), code);
    q.setString(QStringLiteral("N"), QStringLiteral("CLIENTE %1").arg(code));
    q.setString(QStringLiteral("D"), documents);
    q.setString(QStringLiteral("D2"), documents);
    q.setDouble(QStringLiteral("L"), limit);
    q.setDouble(QStringLiteral("S"), available);
    if (dueDay.isEmpty())
        q.setNull(QStringLiteral("V"));
    else
        q.setString(QStringLiteral("V"), dueDay);
    q.execute();
}

} // namespace salestest
