#pragma once
// The card panel of the control window (PANEL_CARTAO): the card sales of a
// month ("VENDAS A CARTÃO", over DM->CDS_CARTAO) with their inclusion and
// deletion, and what the cards bring in during a month ("PARCELAMENTOS A
// RECEBER:"), net of each card's fee.

#include <QWidget>

#include <memory>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSpinBox;
namespace db {
class ClientDataSet;
}
namespace ui {
class CurrencyEdit;
class DataSource;
class DateEdit;
class DBGrid;
} // namespace ui

namespace finance {

class CardPanel : public QWidget {
    Q_OBJECT

public:
    explicit CardPanel(QWidget* parent = nullptr);
    ~CardPanel() override;

    // The card lists from the register, the searches on the current month.
    void preparar();

    // --- VENDAS A CARTÃO ---------------------------------------------------
    QSpinBox* SPIN_ANOVENDAS = nullptr;
    QComboBox* CMB_MESVENDAS = nullptr;
    QComboBox* CMB_CARTAOVENDAS = nullptr;
    QPushButton* BTN_PESQVENDAS = nullptr;
    QPushButton* BTN_INCLUIR = nullptr;
    QPushButton* BTN_IMPRIMEVENDAS = nullptr;
    ui::DataSource* DS_CARTAO = nullptr;
    ui::DBGrid* DBGrid_vendas = nullptr;
    QLabel* LBL_TOTALVENDAS = nullptr; // under "TOTAL..:"
    QMenu* PopupVendas = nullptr;

    // --- PARCELAMENTOS A RECEBER -------------------------------------------
    QSpinBox* SPIN_ANO = nullptr;
    QComboBox* CMB_MES = nullptr; // "JANEIRO" to "DEZEMBRO"
    QComboBox* CMB_CARTAO = nullptr;
    QComboBox* CMB_TIPO = nullptr; // "Crédito", "Débito"
    QPushButton* BTN_PESQRECEBER = nullptr;
    QPushButton* BTN_IMPRIMERECEBER = nullptr;
    std::unique_ptr<db::ClientDataSet> CDS_CONSCARTAO;
    ui::DataSource* DS_CONSCARTAO = nullptr;
    ui::DBGrid* DBGrid_receber = nullptr;
    QLabel* LBL_TOTALLIQ = nullptr; // under "RECEBER LÍQUIDO NO PERÍODO:"
    QMenu* PopupReceber = nullptr;

    // --- INCLUIR -------------------------------------------------------------
    QFrame* Panel_incluir = nullptr;
    QLineEdit* ED_PEDIDO = nullptr; // "Nº DO PEDIDO"
    QLineEdit* ED_PROPRIETARIO = nullptr; // "PROPRIETÁRIO DO CARTÃO"
    ui::CurrencyEdit* ED_VALOR = nullptr; // "VALOR TOTAL"
    QComboBox* CMB_ESCOLHACARTAO = nullptr; // "Escolha o Cartão"
    QComboBox* CMB_NPARC = nullptr; // "Nº PARC.": "DB", "1" to "18"
    ui::DateEdit* ED_EMISSAO = nullptr; // "DATA EMISSÃO"
    QPushButton* BTN_SALVARCARTAO = nullptr;
    QPushButton* BTN_CANCELARCARTAO = nullptr;

    void pesquisarVendas();
    void pesquisarRecebimentos();
    void CDS_CONSCARTAOCalcFields(db::ClientDataSet& rows);
    void ExcluirRegistroClick();
    void ExcluirTodosDoMesClick();
    QString ExportarVendasClick();
    QString ExportarRecebimentosClick();
    void imprimirVendas();
    void imprimirRecebimentos();
    void BTN_INCLUIRClick();
    void BTN_SALVARCARTAOClick();
    void BTN_CANCELARCARTAOClick();

private:
    QWidget* buildSales();
    QWidget* buildReceivables();
    void buildInclusion();
    void fillCards();
    QString cardOf(const QComboBox* list) const;
    // "FEVEREIRO/2025": the month searched, as the reports show it.
    static QString mesAno(const QComboBox* month, const QSpinBox* year);

    int anoPesquisado_ = 0;
    int mesPesquisado_ = 0; // the month list's position, from 1
};

} // namespace finance
