#pragma once
// 100,000 customers in a new database with the data module on it: names
// "CLIENTE <code>", every seventh in SAO PAULO, the others in CAMPINAS.

#include "support/filled_database.h"

namespace bench {

inline constexpr int kCustomers = 100000;

inline QString customerFilling()
{
    return QStringLiteral(R"(
            SET TERM ^ ;
            EXECUTE BLOCK AS DECLARE I INTEGER = 1;
            BEGIN WHILE (I <= %1) DO BEGIN
              INSERT INTO CLIENTES (COD_CLI, NOME_CLI, TIPO_CLI, ATIVO_CLI, CIDADE_CLI, ESTADO_CLI, LIMITECRED_CLI)
              VALUES (:I, 'CLIENTE ' || :I, 'F', 'S', IIF(MOD(:I, 7) = 0, 'SAO PAULO', 'CAMPINAS'), 'SP', :I);
              I = I + 1;
            END END^
            SET TERM ; ^
        )")
        .arg(kCustomers);
}

inline FilledDatabase& customerWorld()
{
    static FilledDatabase w(customerFilling());
    return w;
}

} // namespace bench
