#pragma once
// How one sale was paid: its down payment, the crediário instalments, the
// card slips and the cheques, each with its total.

#include "platform/ui/form.h"

#include <QDate>
#include <QString>

#include <memory>

class QLabel;
namespace db {
class ClientDataSet;
}
namespace ui {
class CurrencyEdit;
class DBGrid;
} // namespace ui

class TForm_DetFinanc : public ui::Form {
    Q_OBJECT

public:
    explicit TForm_DetFinanc(QWidget* parent = nullptr);
    ~TForm_DetFinanc() override;

    QLabel* LBL_PED = nullptr;
    QLabel* LBL_CLI = nullptr;
    ui::CurrencyEdit* CurrencyEdit1 = nullptr; // "ENTRADA:"
    ui::DBGrid* DBGRID_CRED = nullptr;
    ui::CurrencyEdit* CURR_CRED = nullptr;
    ui::DBGrid* DBGRID_CART = nullptr;
    ui::CurrencyEdit* CURR_CARTAO = nullptr;
    ui::DBGrid* DBGRID_CHQ = nullptr;
    ui::CurrencyEdit* CURR_CHEQUE = nullptr;
    std::unique_ptr<db::ClientDataSet> CDS_RECEBER;
    std::unique_ptr<db::ClientDataSet> CDS_CARTAO;
    std::unique_ptr<db::ClientDataSet> CDS_CHEQUE;

    // The sale to show: its key, order number and date (cards and cheques
    // are found by order and date), down payment and customer name.
    struct Venda {
        int chave = 0;
        int pedido = 0;
        QDate data;
        double entrada = 0;
        QString cliente;
    };
    // Reads the three lists and their totals; throws db::Error.
    void carregar(const Venda& venda);

protected:
    void formClose() override;

private:
    void buildWindow();
};
