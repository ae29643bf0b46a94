#pragma once
// The grade picker: spreads the quantity of one entry line (sale, quote,
// service order, purchase order, goods receipt) over the size/colour rows of a
// product, checks each row's stock and the total, and leaves the shares in
// CDS_MOSTRAR_GD for the caller. It writes nothing to the database.
//
// A caller:
//     TForm_grade grade;
//     grade.carregar(codProd, E_QUANT->text());
//     grade.tipo_origem = TForm_grade::kOrcamento;   // or kPedido, or grade.ocultarEstoque()
//     ui::showModal(&grade);
//     for (const auto& share : grade.distribuicao()) ...

#include "platform/base/subscription.h"
#include "platform/ui/form.h"

#include <memory>
#include <vector>

class QLabel;
namespace db {
class ClientDataSet;
}
namespace ui {
class DataSource;
class DBGrid;
} // namespace ui

class TForm_grade : public ui::Form {
    Q_OBJECT

public:
    explicit TForm_grade(QWidget* parent = nullptr);
    ~TForm_grade() override;

    static inline const QString kOrcamento = QStringLiteral("Orcamento");
    static inline const QString kPedido = QStringLiteral("Pedido");

    // The line's quantity as typed (decimal comma) and the product's grade rows.
    void carregar(qint64 codProd, const QString& quantidade);
    // Goods receipt: any quantity per row (no stock column, no stock check).
    void ocultarEstoque();

    struct Parte {
        int autocod = 0;
        QString descricao;
        double quant = 0;
    };
    // Every row given a quantity above 0, in list order.
    std::vector<Parte> distribuicao() const;

    // The line's quantity as a number.
    double quantidade() const;
    bool checaEstoque() const;

    QString tipo_origem;
    QLabel* LBL_QUANTIDADE = nullptr;
    ui::DBGrid* DBGrid1 = nullptr; // REFERÊNCIA, TEMOS
    ui::DBGrid* DBGrid2 = nullptr; // QUANT
    ui::DataSource* DS_MOSTRAR_GD = nullptr;
    std::unique_ptr<db::ClientDataSet> CDS_MOSTRAR_GD;

protected:
    void formShow() override;
    bool queryClose() override;

private:
    void afterPost();
    double sumInformed() const;

    bool refused_ = false;
    bool checking_ = false;
    bool stockShown_ = true;
    std::vector<base::Subscription> subscriptions_;
};

namespace grade {
// Quantities typed with decimals are equal when they agree to four places.
bool sameQuantity(double a, double b);
} // namespace grade
