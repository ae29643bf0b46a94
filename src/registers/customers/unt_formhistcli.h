#pragma once
// A customer's history: the purchases with their items, the paid instalments
// with their delay and the open ones with the interest due to date. One
// window per opening; "Consultar" loads the lists for the code typed.

#include "platform/ui/form.h"

#include <QDate>

#include <memory>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
namespace db {
class ClientDataSet;
}
namespace ui {
class DataSource;
class DBGrid;
} // namespace ui

class TForm_histcli : public ui::Form {
    Q_OBJECT

public:
    explicit TForm_histcli(QWidget* parent = nullptr);
    ~TForm_histcli() override;

    QLineEdit* ED_CODCLI = nullptr;
    QPushButton* BTN_CONSULTAR = nullptr;
    QPushButton* BTN_IMPRIMIR = nullptr; // the purchases history
    QLabel* LBL_NOMECLI = nullptr;
    ui::DBGrid* DBGrid_compras = nullptr;
    ui::DBGrid* DBGrid_detcompras = nullptr;
    QTabWidget* PageControl1 = nullptr;
    ui::DBGrid* DBGrid_pagos = nullptr;
    ui::DBGrid* DBGrid_receber = nullptr;
    QLabel* LBL_TOTALPAG = nullptr;
    QLabel* E_TOTALPAGO = nullptr;
    QLabel* LBL_MEDIA_ATRASO3 = nullptr;
    QLabel* LBL_MEDIA_ATRASO = nullptr;
    QLabel* E_TOTALRECEBER = nullptr;
    QPushButton* BTN_IMPRIMIR_PAGOS = nullptr;
    QPushButton* BTN_IMPRIMIR_RECEBER = nullptr;

    std::unique_ptr<db::ClientDataSet> CDS_PAGTOS;
    std::unique_ptr<db::ClientDataSet> CDS_RECEBER;
    std::unique_ptr<db::ClientDataSet> CDS_COMPRAS;
    db::ClientDataSet* CDS_DETCOMPRAS = nullptr;

    // Instalment menus (both tabs) and the purchases menu.
    QMenu* PopupParcelas = nullptr;
    QAction* ProdutosCompradosItem = nullptr;
    QAction* ComentarioItem = nullptr;
    QMenu* PopupCompras = nullptr;
    QAction* DetalheFinanceiroItem = nullptr;

    // The day "today" is for delays and interest (tests set it).
    QDate hoje = QDate::currentDate();

    void BTN_CONSULTARClick();
    // The interest-to-date message of the selected open instalment (F9).
    void JurosAteHoje();
    void BTN_IMPRIMIRClick();
    void BTN_IMPRIMIR_PAGOSClick();
    void BTN_IMPRIMIR_RECEBERClick();
    void ExportarPagos();
    void ExportarReceber();
    void ExportarCompras();
    // Prepares the instalment menu for the row under it.
    void PopupParcelasPopup();
    // Through the finance windows: the comment on the instalment, the
    // products of its sale, how the chosen purchase was paid.
    void ComentarioClick();
    void ProdutosCompradosClick();
    void DetalheFinanceiroClick();

protected:
    void formShow() override;

private:
    void buildWindow();
    void showTotals();

    ui::DataSource* DS_PAGTOS = nullptr;
    ui::DataSource* DS_RECEBER = nullptr;
    ui::DataSource* DS_COMPRAS = nullptr;
    ui::DataSource* DS_DETCOMPRAS = nullptr;
};
