#pragma once
// Statements of the product register. Typed values travel as bound
// parameters (names in the comments); nothing typed is spliced into the text.

#include <QString>

namespace product_sql {

// The register's column list; followed by " from PRODUTOS ORDER BY cod_prod"
// (the menu) or a code range (the product search).
QString registerColumns();
// The menu's statement for DM->CDS_PRODUTOS.
QString registerStatement();

inline const QString maxCode = QStringLiteral("SELECT MAX(COD_PROD) AS MAX_CODIGO FROM PRODUTOS");
// :CODBARRA
inline const QString barcodeOwners =
    QStringLiteral("SELECT COD_PROD, NOME_PROD FROM PRODUTOS WHERE CODBARRA_PROD = :CODBARRA");
// :NOME_IMP, :CODIGO
inline const QString taxCode =
    QStringLiteral("SELECT CODIGO FROM TAB_TRIB WHERE NOME_IMP = :NOME_IMP AND CODIGO = :CODIGO");
// :COD_CLA, :COD_SUBCLA
inline const QString subclassOfClass =
    QStringLiteral("SELECT COD_SUBCLA FROM SUBCLASSE WHERE COD_CLA = :COD_CLA AND COD_SUBCLA = :COD_SUBCLA");
// :COD
inline const QString supplierName = QStringLiteral("SELECT NOME_FOR FROM FORNECEDOR WHERE AUTCOD_FOR = :COD");
inline const QString defaultCommissions =
    QStringLiteral("SELECT COMIS_PADRAO_AV,COMIS_PADRAO_AP FROM EMPRESA WHERE AUTCOD_EMP=1");
inline const QString taxRegime = QStringLiteral("SELECT REG_EMP FROM EMPRESA WHERE AUTCOD_EMP=1");
inline const QString classList = QStringLiteral("SELECT AUTCOD_CLA, NOME_CLA FROM CLASSE ORDER BY NOME_CLA");
// :COD_CLA
inline const QString subclassList =
    QStringLiteral("SELECT AUTCOD_SUB, COD_SUBCLA, NOME_SUB FROM SUBCLASSE WHERE COD_CLA = :COD_CLA ORDER BY NOME_SUB");

// The TAB_TRIB kind of the ICMS situation codes for the company's regime.
QString icmsKind(const QString& regime);

} // namespace product_sql
