#pragma once

#include <QString>

#include <stdexcept>

namespace data {

// Creation refused or failed; what() is the message for the operator.
class CreationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Creates a new database file at path with the whole schema and the rows the
// database comes with. A path that already exists is refused and left alone;
// on any failure the half-made file is removed. Throws CreationError.
void createDatabase(const QString& path);

// The same for the fiscal copy: the same schema, without seed rows.
void createFiscalDatabase(const QString& path);

} // namespace data
