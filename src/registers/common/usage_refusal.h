#pragma once
// Codes other rows still point to are not deleted: a class, subclass,
// supplier or tax code that products use, a card that card receipts name,
// a product that kits are made of, a supplier that open bills name.
// Each function counts the users and gives the refusal to show, or an empty
// text when nothing uses the code.

#include <QString>

#include <functional>

namespace db {
class Connection;
}

namespace registers::usage {

QString classRefusal(db::Connection& conn, qint64 classCode);
QString subclassRefusal(db::Connection& conn, const QString& subclassCode);
QString supplierRefusal(db::Connection& conn, qint64 supplierCode);
// kind is one of the tax-code kinds ("CFOP", "CST ICMS NORMAL", ...).
QString taxCodeRefusal(db::Connection& conn, const QString& kind, const QString& code);
QString cardRefusal(db::Connection& conn, qint64 cardCode);
// A product that kits list among their components.
QString componentRefusal(db::Connection& conn, qint64 productCode);

// For a delete button: true (the delete stops) when the refusal is not empty,
// shown as a warning, or when counting failed, shown through the error door.
bool refused(const std::function<QString()>& refusal);

} // namespace registers::usage
