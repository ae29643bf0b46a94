#pragma once
// Expiry control of purchased batches: the list of batches close to their
// expiry date and the cleaning of the batches of products out of stock.

#include <QString>

namespace db {
class Connection;
}

namespace expiry {

// Batches with the days left (N_DIAS) for products with at least one unit in
// stock, expiring within :DIAS days (expired ones included), soonest first.
QString listStatement();

// Deletes the batch rows of every product whose stock is zero or less, in one
// committed transaction; returns the number of products cleaned.
int cleanOutOfStock(db::Connection& connection);

} // namespace expiry
