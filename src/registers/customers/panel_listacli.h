#pragma once
// The customer-list report panel: a field of the register, a comparison and
// a value select the customers; three layouts print them. The field chosen
// stays chosen for the rest of the run.

#include "registers/customers/customer_sql.h"

#include <QFrame>

#include <memory>

class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
namespace db {
class ClientDataSet;
}
namespace ui {
class CurrencyEdit;
}

class TPanel_LISTACLI : public QFrame {
    Q_OBJECT

public:
    explicit TPanel_LISTACLI(QWidget* parent = nullptr);
    ~TPanel_LISTACLI() override;

    QComboBox* ComboBox2 = nullptr; // "PESQUISAR POR"
    QLineEdit* ed_pesq = nullptr;
    QComboBox* CMB_LIMIT_OPER = nullptr;
    ui::CurrencyEdit* CurrencyEdit1 = nullptr;
    QRadioButton* RB_IGUAL = nullptr; // "Que seja igual:"
    QRadioButton* RB_CONTENHA = nullptr; // "Que contenha"
    QRadioButton* RB_INICIE = nullptr; // "Que inicie por"
    QPushButton* BTN_IMPRIMIR = nullptr;
    QMenu* PopupImprimir = nullptr;
    std::unique_ptr<db::ClientDataSet> CDS_CLIENTE;

    // The column chosen in this run (kept when "Listar Todos" is chosen).
    static customers::ListField& campoEscolhido();

    void ComboBox2Select();
    void ed_pesqExit();
    // Runs the search; false when it could not (no field chosen yet).
    bool Pesquisar();
    // Layout 1, 2 or 3: search, then the report to the print path.
    void Imprimir(int layout);

private:
    customers::ListFilter filter() const;
};
