#pragma once
// TForm_carne: instalment booklets for one sale of a customer, or for a group
// of customers by code or due-date range, in three layouts.

#include "finance/rel_carne.h"
#include "platform/ui/form.h"

#include <QString>

#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
class QWidget;
namespace db {
class ClientDataSet;
}
namespace ui {
class DataSource;
class DateEdit;
class DBGrid;
} // namespace ui

class TForm_carne : public ui::Form {
    Q_OBJECT

public:
    explicit TForm_carne(QWidget* parent = nullptr);
    ~TForm_carne() override;

    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr; // "Gerar Carnês Individuais"
    QWidget* TabSheet2 = nullptr; // "Gerar Carnês em Grupo"
    QLineEdit* COD_CLIENTE = nullptr;
    QToolButton* Image1 = nullptr;
    QLabel* LBL_NOMECLI = nullptr;
    std::unique_ptr<db::ClientDataSet> CDS_PESQCARNE;
    ui::DataSource* DS_PESQCARNE = nullptr;
    ui::DBGrid* DBGrid1 = nullptr;

    QComboBox* CMB_PESQUISA_GRUPO = nullptr;
    QWidget* Panel_codigo = nullptr;
    QLineEdit* COD_INICIAL = nullptr;
    QLineEdit* COD_FINAL = nullptr;
    QPushButton* BTN_PESQ_CODIGO = nullptr;
    QWidget* Panel_vencimento = nullptr;
    ui::DateEdit* DateEdit1 = nullptr;
    ui::DateEdit* DateEdit2 = nullptr;
    QPushButton* BTN_PESQ_VENC = nullptr;
    std::unique_ptr<db::ClientDataSet> CDS_PESQCARNE2;
    ui::DataSource* DS_PESQCARNE2 = nullptr;
    ui::DBGrid* DBGrid2 = nullptr;

    QRadioButton* RadioButton1 = nullptr; // A4
    QRadioButton* RadioButton2 = nullptr; // A5
    QComboBox* CMB_MODELO = nullptr;
    QPushButton* BTN_IMPRIMIR = nullptr;

    QString parcela_escolhida;

    void COD_CLIENTEExit();
    void Image1Click();
    void CMB_PESQUISA_GRUPOChange();
    void BTN_PESQ_CODIGOClick();
    void BTN_PESQ_VENCClick();
    void BTN_IMPRIMIRClick();
    void ImprimirUmaParcelaClick();
    void CMB_MODELOChange();
    void RadioButton2Click();

    finance::carne::Layout layoutEscolhido() const;

    // Shows a report panel in place of the booklets at the top left corner;
    // the window takes the width given and the panel's height (or the height
    // given). The panel becomes the window's child.
    void mostrarPainel(QWidget* painel, int largura, int altura = 0);

private:
    void buildWindow();
    bool porCodigo() const;
    std::optional<finance::carne::Statement> selecaoDeImpressao();
};
