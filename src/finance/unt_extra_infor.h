#pragma once
// Details behind a receivable or a payable, one panel at a time: the
// comment on an instalment, the customer card, the products of the sale
// behind an instalment, the products of the purchase behind a payable. A
// caller creates the window, calls the method of one panel (which shows the
// window modally when there is something to show) and frees it.

#include "finance/instalment_row.h"
#include "platform/ui/form.h"

#include <memory>

class QLabel;
class QPlainTextEdit;
class QPushButton;
namespace db {
class ClientDataSet;
}
namespace ui {
class DataSource;
class DBGrid;
} // namespace ui

class TForm_Extra_infor : public ui::Form {
    Q_OBJECT

public:
    explicit TForm_Extra_infor(QWidget* parent = nullptr);
    ~TForm_Extra_infor() override;

    // Comment panel.
    QWidget* PANEL_COM = nullptr;
    QLabel* LBL_CLIENTE = nullptr;
    QLabel* LBL_PARC = nullptr;
    QLabel* LBL_VENC = nullptr;
    QLabel* LBL_VLR = nullptr;
    QPlainTextEdit* RichEdit1 = nullptr; // at most 255 characters
    QPushButton* Button2 = nullptr; // "Gravar"

    // Customer card.
    QWidget* PANEL_INFCLIENTE = nullptr;
    QPlainTextEdit* RichEdit2 = nullptr;

    // Products of a sale.
    QWidget* Panel_mostrarProdutos = nullptr;
    QLabel* LBL_TOTALCOMPRA = nullptr;
    QLabel* lbl_data = nullptr;
    QLabel* LBL_PEDIDOCOMPRA = nullptr;
    ui::DBGrid* DBGrid3 = nullptr;
    std::unique_ptr<db::ClientDataSet> CDS_PESQCOMPRA;

    // Products of a purchase.
    QWidget* Panel_mostrarProdutos_EMP = nullptr;
    QLabel* LBL_TOTAL_EMP = nullptr;
    QLabel* lbl_data_emp = nullptr;
    QLabel* LBL_PEDIDO_EMP = nullptr;
    ui::DBGrid* DBGrid1 = nullptr;
    std::unique_ptr<db::ClientDataSet> CDS_PESQCOMPRA_EMP;

    // Which list the comment belongs to: "CONTAS_RECEBER" or "HISTÓRICO".
    QString origem;
    // "Comentário gravado com sucesso!" after saving (the history's paid
    // list saves without it).
    bool avisaGravacao = true;
    // The comment was saved.
    bool gravado = false;

    // The comment panel for an instalment, shown modally.
    void mostrarComentario(const finance::InstalmentRow& row);
    void Button2Click();
    // The products of a sale of the customer; false (with its message) when
    // there is nothing to show.
    bool Mostrar_compra(int venda, int cliente);
    // The customer card; comNome adds the "NOME:" line. False when the
    // customer is not found.
    bool mostrarCliente(int cliente, bool comNome);
    // The goods of the supplier's purchase whose invoice number is a
    // payable's document; false (with its message) when there is none.
    bool mostrarCompraEmpresa(qint64 fornecedor, const QString& notaFiscal);

private:
    void buildWindow();
    void showPanel(QWidget* panel);

    int lanc_ = 0;
};
