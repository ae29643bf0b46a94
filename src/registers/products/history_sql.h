#pragma once
// Statements of the product history: what was sold, what was bought and the
// stock, for one product or for the products of a class, subclass or
// supplier, over a period. The choice travels as :CODIGOPROD (a product) or
// :VALOR (class code, subclass code, supplier code); the period as :DATA1 and
// :DATA2.

#include <QDate>
#include <QString>

namespace history {

enum class Kind { Produto = 0, Classe = 1, Subclasse = 2, Fornecedor = 3 };

QString soldStatement(Kind kind);
QString boughtStatement(Kind kind);
QString stockStatement(Kind kind);

// The period the lists use: an empty date leaves that end open.
QDate periodStart(const QDate& typed);
QDate periodEnd(const QDate& typed);

// The customer behind a sale (the walk-in customer's typed name wins).
QString customerStatement();

} // namespace history
