#pragma once
// Stock of one stored product row moved as a whole: the product, its grade row
// and, for a kit, its components. Relative updates in the caller's
// transaction, so another terminal's movement meanwhile is never overwritten.

#include <QString>

#include <optional>

namespace db {
class Connection;
}

namespace sales::stock {

struct Item {
    qint64 produto = 0; // CODPROD_VD
    QString nome; // for the components' failure text
    double qt = 0;
    qint64 grade = 0; // GRADE_VD, 0 = none
    QString usaCompos; // not blank: a kit, its components move too
};

enum class Step { Product, Grade, Components };

struct Failure {
    Step step;
    QString detail; // the database's text
};

// factor -1 takes the row's quantity out of stock, +1 puts it back.
std::optional<Failure> move(db::Connection& connection, const Item& item, double factor);

// The components' failure text of every stock movement.
QString componentsFailure(const QString& nome);

} // namespace sales::stock
