#pragma once
// Statements of the product search. The typed text, codes and class or
// subclass codes travel as bound parameters (:PESQUISA, :COD); nothing typed
// is spliced into the text.

#include <QString>

namespace product_search {

enum class Mode { Name, Code, Barcode, Supplier, Reference, ClassSub };

// The columns every list statement returns, in the list's order.
QString listColumns();

struct Statement {
    QString select; // the rows
    QString count; // the number of rows, same parameters
};

// Search while typing (NOME, REFERÊNCIA, FABRICANTE/FORNECEDOR, and
// "Classe/Sub" while the text field shows): :PESQUISA. Empty for the modes
// that search only on Enter or on leaving the field.
Statement typedSearch(Mode mode);
// :PESQUISA = the class code / the subclass code.
Statement classSearch(bool subclass);
// :COD = the product code.
Statement codeSearch();
// :PESQUISA = the bar code.
Statement barcodeSearch();
// "Mostrar Todos": products of a registered supplier.
Statement showAll();

// The items of the class / subclass list: "code-name".
QString classItems(bool subclass);
// The class or subclass code in front of an item's first "-".
QString itemCode(const QString& item);

// DM->CDS_PRODUTOS on the picked product and the next hundred codes: :DE, :ATE.
QString registerRange();

// The special stock adjustment: :ESTOQ_PROD, :COD_PROD.
inline const QString stockUpdate =
    QStringLiteral("UPDATE PRODUTOS SET ESTOQ_PROD=:ESTOQ_PROD WHERE COD_PROD=:COD_PROD");

// Tags of the windows that ask this search for a product.
namespace tag {
inline const QString PRODUTOS = QStringLiteral("PRODUTOS");
inline const QString PRODUTOS_ORDEM = QStringLiteral("PRODUTOS_ORDEM");
inline const QString PRODUTOS_COMPRAS = QStringLiteral("PRODUTOS_COMPRAS");
inline const QString HISTPRODUTO = QStringLiteral("HISTPRODUTO");
inline const QString PRODUTOS_PEDIDOS = QStringLiteral("PRODUTOS_PEDIDOS");
inline const QString VENDARAPIDA = QStringLiteral("VENDARAPIDA");
inline const QString PDV = QStringLiteral("PDV");
inline const QString ORCAMENTO = QStringLiteral("ORCAMENTO");
inline const QString PRODUTOS_COMPOSI = QStringLiteral("PRODUTOS_COMPOSI");
} // namespace tag

// True for the tags whose pick goes to an asking window (all but PRODUTOS).
bool isCallerTag(const QString& pesqTabela);

} // namespace product_search
