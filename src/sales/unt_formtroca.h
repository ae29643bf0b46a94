#pragma once
// The exchange window. Three panels, each shown by its own opener: the
// settlement of an exchange of goods, the list of exchanges made, and the
// delivery address that holds only for one sale (kept in the sale master's
// END_ENTREGA_VEN).

#include "platform/base/money.h"
#include "platform/ui/form.h"

#include <QDate>

#include <memory>
#include <optional>
#include <utility>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
namespace db {
class ClientDataSet;
}
namespace ui {
class DataSource;
class DateEdit;
class DBGrid;
class DBMemo;
} // namespace ui

class TForm_troca : public ui::Form {
    Q_OBJECT

public:
    explicit TForm_troca(QWidget* parent = nullptr);
    ~TForm_troca() override;

    // Delivery address.
    QFrame* Panel_end_entrega = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* btn_confirma = nullptr;
    QPushButton* btn_cancelar = nullptr;

    // Settlement of an exchange.
    QFrame* Panel_avisofinancTroca = nullptr;
    QLabel* Lbl_vlr_anterior = nullptr;
    QLabel* Lbl_vlr_novotrocado = nullptr;
    QLabel* LBL_SALDOACERTA = nullptr;
    QLabel* LBL_PAGARCOM = nullptr; // "PAGAR COM"
    QFrame* Panel_pagto = nullptr; // the payment list's frame
    QComboBox* CMB_PAGTO = nullptr;
    QPushButton* Btn_acerto = nullptr;
    QPushButton* Btn_acertomanual = nullptr;
    QPushButton* btn_concluir = nullptr;
    QCheckBox* Check_comprove = nullptr;

    // List of exchanges made.
    QFrame* Panel_ListaTroca = nullptr;
    ui::DateEdit* DateEdit1 = nullptr;
    ui::DateEdit* DateEdit2 = nullptr;
    QPushButton* Button3 = nullptr; // "Consultar"
    std::unique_ptr<db::ClientDataSet> CDS_LISTA_TROCA;
    ui::DataSource* DS_LISTA_TROCA = nullptr;
    ui::DBGrid* DBGrid1 = nullptr;
    ui::DBMemo* DBMemo1 = nullptr; // PROD_TROCADO
    ui::DBMemo* DBMemo2 = nullptr; // PROD_INCLUSO
    QMenu* PopupMenu1 = nullptr;

    // Shows the delivery panel over the current sale master's address.
    void mostrarEnderecoEntrega();
    void btn_confirmaClick();

    // What the operator chose on the settlement panel.
    enum class Acerto { Nenhum, PagarDiferenca, Concluido };
    Acerto acerto = Acerto::Nenhum;
    int forma_escolhida = -1; // CMB_PAGTO's index for PagarDiferenca
    // Shows the settlement of goods given back (credit) against new goods (debit).
    void mostrarAcerto(base::Currency credito, base::Currency debito);
    void Btn_acertoClick();
    void Btn_acertomanualClick();
    void btn_concluirClick();

    // Shows the list panel (menu "Trocas Realizadas").
    void mostrarListaTrocas();
    void Button3Click();
    void EliminarRegistro1Click();
    void EliminarTodos1Click();
    void ExportarExcel1Click();

protected:
    void formShow() override;

private:
    // The period the list was loaded for: what "all listed" deletes.
    std::optional<std::pair<QDate, QDate>> periodoListado_;

    void montarAcerto();
    void montarLista();
    void pressionarF8();
    bool concluirOculto();
};

namespace sales {
// F9 of the selling screens and the closing's delivery question: only while a
// sale master is open, else "Não há pedido de venda Ativo!".
void abrirEnderecoEntrega(QWidget* parent);
// Menu "Trocas Realizadas".
void abrirTrocasRealizadas(QWidget* parent);
} // namespace sales
