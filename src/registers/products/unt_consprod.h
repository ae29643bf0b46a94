#pragma once
// The product search: finds products by name, code, bar code, supplier,
// reference, class or subclass, shows retail or wholesale prices and hands the
// chosen product to the window that asked for it (the caller tag in
// session().pesq_tabela; each asking window registers its pick handler under
// shell::pick::Tag{tag}). Without a caller a pick opens the product register.

#include "platform/ui/form.h"
#include "registers/products/product_search_sql.h"

#include <memory>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
namespace db {
class ClientDataSet;
}
namespace ui {
class DataSource;
class DBGrid;
} // namespace ui

namespace shell::search {
class SearchRows;
}

class TForm_consprod : public ui::Form {
    Q_OBJECT

public:
    explicit TForm_consprod(QWidget* parent = nullptr);
    ~TForm_consprod() override;

    QLabel* LBL_TITCOD = nullptr;
    QLineEdit* Edit1 = nullptr;
    QRadioButton* RD_PESQNOME = nullptr;
    QRadioButton* RD_PESQCODIGO = nullptr;
    QRadioButton* RD_PESQCODIGO_BAR = nullptr;
    QRadioButton* RD_PESQFORNEC = nullptr;
    QRadioButton* RD_PESQREF = nullptr;
    QRadioButton* RD_PESQCLAS = nullptr;
    QComboBox* cmb_clas = nullptr; // "CLASSE" / "SUBCLASSE"
    QComboBox* CMB_CLASS_PESQ = nullptr; // "code-name" items
    QPushButton* Pesquisar = nullptr; // "Mostrar Todos (F10)"
    QPushButton* btn_imprimir = nullptr; // "Imprimir (F9 )"
    QPushButton* UpDown2 = nullptr; // "Troca campo da Coluna Atual"
    ui::DBGrid* DBGrid1 = nullptr;
    ui::DataSource* DS_PESQPROD = nullptr;
    std::unique_ptr<db::ClientDataSet> CDS_PESQPROD;
    QLabel* LBL_TOTAL = nullptr;
    QLabel* LBL_MODOVENDA = nullptr;
    QMenu* PopupMenu1 = nullptr;
    // "Ajuste de Estoque Especial"
    QFrame* Panel_ajuste_inv = nullptr;
    QLabel* LBL_PROD = nullptr;
    QLabel* LBL_ESTOQATUAL = nullptr;
    QLineEdit* ed_novosaldo = nullptr;

    product_search::Mode mode() const;
    bool atacado() const { return atacado_; }

    // Handlers
    void Edit1Change();
    void Edit1Enter(); // Enter in the text field (code search; bar code: to the grid)
    void Edit1Exit(); // leaving the text field (bar-code search)
    void selectMode(product_search::Mode mode);
    void cmb_clasSelect();
    void CMB_CLASS_PESQSelect();
    void PesquisarClick();
    void trocaPreco(); // F11
    void trocaColuna(); // Ctrl+F11
    void UpDown2Click(); // supplier name / trade name in the fourth column
    bool nomeFantasia() const { return fantasia_; }
    void btn_imprimirClick();
    void DBGrid1DblClick(); // the pick
    void abrirAjuste(); // Ctrl+F9
    void ed_novosaldoEnter();
    void visualizarFoto();
    void exportarExcel();

protected:
    void formShow() override;
    void formClose() override;

private:
    void buildWindow();
    void closeList();
    void openList(const product_search::Statement& statement, const QVariant& value, const QString& name);
    void applyPriceColumns();
    void abrirCadastro(int code, bool showRegister);

    bool atacado_ = false;
    bool fantasia_ = false;
    QString lastItem_;
    QVariant ajusteCod_; // the product the adjustment panel names
    std::unique_ptr<shell::search::SearchRows> list_;
};
