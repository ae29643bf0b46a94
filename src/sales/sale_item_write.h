#pragma once
// One product row of a sale (VENDAS_DET) as the counter, the pre-sale and the
// service order write it through the sale-detail procedure.

#include <QDate>
#include <QString>
#include <QTime>

#include <optional>

namespace db {
class SqlQuery;
}

namespace sales {

struct SaleItemRow {
    qint64 autocod = 0;
    qint64 venda = 0;
    qint64 produto = 0;
    double qt = 0;
    double valor = 0;
    double total = 0;
    std::optional<qint64> ordem; // N_ORDS: the service order the product went into
    QDate data;
    QTime hora;
    double desconto = 0;
    qint64 vendedor = 0;
    std::optional<double> comissao;
    std::optional<qint64> grade;
    QString descrGrade;
    QString usaCompos;
    QString codBarra;
};

// Binds the row to a prepared commit_sql::insertItem() and runs it.
void writeSaleItem(db::SqlQuery& insertItem, const SaleItemRow& row);

} // namespace sales
