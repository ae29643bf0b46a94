#pragma once
// Label printing: products (with or without bar code), suppliers and, in
// customer mode, the customers chosen in the business letters. The sheet
// models (ETIQUETAS) are kept in the editor panel of the same window.

#include "platform/ui/form.h"
#include "registers/printing/label_sheets.h"

#include <QDate>

#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
namespace db {
class ClientDataSet;
}
namespace ui {
class DateEdit;
}

class TForm_etiquetas : public ui::Form {
    Q_OBJECT

public:
    explicit TForm_etiquetas(QWidget* parent = nullptr);
    ~TForm_etiquetas() override;

    // Customer mode: the labels are made for these customers (the letters
    // window's selection, or its overdue customers already read).
    void setCustomerMode(std::vector<labels::Customer> customers);
    bool customerMode() const { return customerMode_; }

    std::unique_ptr<db::ClientDataSet> CDS_ETI;
    std::unique_ptr<db::ClientDataSet> CDS_FILTRO;
    std::unique_ptr<db::ClientDataSet> CDS_TEMP;
    QComboBox* CB_TIPO = nullptr; // "Gerar etiquetas de:"
    QComboBox* CB_MODELO = nullptr; // "Modelo de etiqueta"
    QLineEdit* ED_POSICAO = nullptr; // "Imprimir Etiqueta a partir da posição:"
    QComboBox* CB_PESQUISA = nullptr; // "Pesquisar Por.:"
    QFrame* Panel_codigo = nullptr;
    QLineEdit* ED_COD1 = nullptr;
    QLineEdit* ED_COD2 = nullptr;
    QFrame* Panel_data = nullptr;
    ui::DateEdit* DateEdit1 = nullptr;
    ui::DateEdit* DateEdit2 = nullptr;
    QFrame* Panel_barras = nullptr;
    QComboBox* CB_BARRAS = nullptr; // "Usar modelo....:"
    QCheckBox* CHK_ESTOQUE = nullptr; // "1 Etiqueta por produto do estoque"
    QCheckBox* CHK_PRECO = nullptr; // "Incluir Preço."
    QLabel* LBL_CLIENTES = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QFrame* Panel_cliente = nullptr;
    QPushButton* BTN_IMPRIMIR = nullptr; // "Preparar/Imprimir"
    QPushButton* BTN_EDITAR = nullptr;
    // model editor
    QFrame* Panel_editor = nullptr;
    QLabel* LBL_CODIGO = nullptr;
    QLineEdit* ED_NOME = nullptr;
    QComboBox* CB_COLUNAS = nullptr;
    QLineEdit* ED_ESPACO = nullptr;
    QLineEdit* ED_ALTURA = nullptr;
    QLineEdit* ED_LARGURA = nullptr;
    QLineEdit* ED_MESQ = nullptr;
    QLineEdit* ED_MDIR = nullptr;
    QLineEdit* ED_MSUP = nullptr;
    QLineEdit* ED_MINF = nullptr;
    QComboBox* CB_FONTE = nullptr;
    QPushButton* BTN_NOVO = nullptr;
    QPushButton* BTN_SALVAR = nullptr;
    QPushButton* BTN_EXCLUIR = nullptr;
    QPushButton* BTN_VOLTAR = nullptr;

    void CB_TIPOSelect();
    void CB_MODELOSelect();
    void CB_PESQUISASelect();
    void imprimir();
    void editar();
    void novoOuCancelar();
    void salvar();
    void excluir();
    void voltar();
    void ativa_btn(bool edit, bool browse);

protected:
    void formShow() override;

private:
    void buildWindow();
    void buildEditor();
    void loadModels();
    void showModelInEditor();
    bool filtrar_dados();
    void say(const QString& text);

    bool customerMode_ = false;
    std::vector<labels::Customer> customers_;
    QString lastSelection_;
};
