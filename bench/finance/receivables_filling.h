#pragma once
// The receivables benchmarks' database: ten instalments a customer, monthly
// from 2025-09, those due before 2026-05 paid; every customer has a credit
// limit and an e-mail address, every tenth is inactive.

#include <QString>

namespace bench {

inline constexpr int kCustomers = 20000;
inline constexpr int kPerCustomer = 10;

inline QString receivablesFilling()
{
    return QStringLiteral(R"(
            SET TERM ^ ;
            EXECUTE BLOCK AS DECLARE C INTEGER = 1; DECLARE K INTEGER; DECLARE V DATE;
            BEGIN WHILE (C <= %1) DO BEGIN
              INSERT INTO CLIENTES (COD_CLI, NOME_CLI, TIPO_CLI, ATIVO_CLI, LIMITECRED_CLI, SALDO_CRED, E_MAIL_CLI)
              VALUES (:C, 'CLIENTE ' || :C, 'F', IIF(MOD(:C, 10) = 0, 'N', 'S'), 5000, 1000,
                'cliente' || :C || '@exemplo.com');
              K = 1;
              WHILE (K <= %2) DO BEGIN
                V = DATEADD(K - 1 MONTH TO DATE '2025-09-10') + MOD(:C, 20);
                INSERT INTO RECEBER (CODCLI_REC, CODPED_REC, N_PARC, DESCR_REC, VLR_REC, VENC_REC, DATA_LANC_REC,
                  FORM_PAG, MEIO_PAGTO_REC, DATAPAG_REC, TOTAL_REC)
                VALUES (:C, :C, :K, 'VENDA CREDIARIO', 100 + :K, :V, DATE '2025-08-10', 'A PRAZO', 'Crediário',
                  IIF(:V < DATE '2026-05-01', :V, NULL), IIF(:V < DATE '2026-05-01', 100 + :K, 0));
                K = K + 1;
              END
              C = C + 1;
            END END^
            SET TERM ; ^
        )")
        .arg(kCustomers)
        .arg(kPerCustomer);
}

} // namespace bench
