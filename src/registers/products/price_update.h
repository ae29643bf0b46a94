#pragma once
// Bulk price update: which products are listed, how their retail prices are
// recomputed from the final cost, and the update itself in one transaction.
// Names and codes chosen in the window reach the statements as bound
// parameters only.

#include <QDate>
#include <QString>

#include <functional>
#include <vector>

namespace db {
class Connection;
}

namespace price_update {

enum class Kind { None = -1, Fornecedor = 0, Classe = 1, Subclasse = 2, Produto = 3 };

struct Search {
    Kind kind = Kind::None;
    bool allSuppliers = false; // "TODOS"
    QString value; // supplier code, class name, subclass code or product code
    bool period = false;
    QDate from;
    QDate to;
};

// The list statement; parameters :VALOR (unless all suppliers), :DE and :ATE
// (period only).
QString searchStatement(const Search& search);

struct Prices {
    double term = 0;
    double cash = 0;
};
// Term price = R2(cost x (1 + margin/100)); cash = term - R2(term x discount/100).
// Cost, margin and discount are taken at four decimals first.
Prices compute(double finalCost, double margin, double discount);

struct Row {
    qint64 code = 0;
    double finalCost = 0; // 0: no final cost, the product is skipped
    double margin = 0; // the product's own
    double discount = 0;
};

struct Typed {
    bool use = false; // "Margem de lucro que definirei agora..:"
    double margin = 0; // 0 keeps the product's own
    double discount = 0;
};

struct Outcome {
    int updated = 0;
    int skipped = 0; // no final cost
};

// Updates every row in one transaction on the connection, in list order;
// progress(updated) after each product. Throws (and rolls back every row) on
// the first failure; `reached` then tells how many were updated before it.
Outcome run(db::Connection& connection, const std::vector<Row>& rows, const Typed& typed, const QDate& today,
            const std::function<void(int)>& progress, int* reached = nullptr);

} // namespace price_update
