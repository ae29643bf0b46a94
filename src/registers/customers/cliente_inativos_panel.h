#pragma once
// The inactive-customer panel of the customer window: the list, its count,
// the report, the export and the delete of a listed customer (with the
// register's own level and unpaid-instalment refusals).

#include <QFrame>

#include <memory>

class QLabel;
class QMenu;
class QPushButton;
namespace db {
class ClientDataSet;
}
namespace ui {
class DataSource;
class DBGrid;
} // namespace ui

class TPanel_inativos : public QFrame {
    Q_OBJECT

public:
    explicit TPanel_inativos(QWidget* parent = nullptr);
    ~TPanel_inativos() override;

    QPushButton* BTN_CONSULTAR = nullptr;
    QPushButton* BTN_IMPRIMIR = nullptr;
    ui::DBGrid* DBGrid_inativos = nullptr;
    QLabel* LBL_TOTAL_INATIVO = nullptr;
    std::unique_ptr<db::ClientDataSet> CDS_INATIVOS;

    void reset();
    void BTN_CONSULTARClick();
    void BTN_IMPRIMIRClick();
    void ExcluirClienteInativoClick();
    void ExportarClick();

private:
    ui::DataSource* DS_INATIVOS = nullptr;
    QMenu* menu_ = nullptr;
};
