#pragma once
// The stock-balance panel of the booklet window (Panel_balanco): class,
// supplier (both may be chosen together), grouping and whether products with
// no stock are listed; the balance printed with a counting box per product.

#include "finance/report_panels/report_panel_sql.h"

#include <QFrame>

class QCheckBox;
class QComboBox;
class QPushButton;
class TForm_carne;

namespace finance {

class PainelBalanco : public QFrame {
    Q_OBJECT

public:
    explicit PainelBalanco(QWidget* parent = nullptr);
    ~PainelBalanco() override;

    QComboBox* ComboBox2 = nullptr; // class: " Todos" and the class names
    QComboBox* ComboBox3 = nullptr; // supplier: " Todos" and the supplier names
    QComboBox* ComboBox4 = nullptr; // "Agrupar por": "Classe de produtos", "Fornecedores"
    QCheckBox* CheckBox_semestoq = nullptr; // "Não incluir produtos com estoque Zerado"
    QPushButton* Button4 = nullptr; // "IMPRIMIR"

    // The class and supplier names from the database.
    void carregarListas();
    relatorios::FiltroBalanco filtro() const;
    void Button4Click();
};

// The menu's "Balanço Geral": caption, width, the panel with its lists.
PainelBalanco* mostrarBalanco(TForm_carne& window);

} // namespace finance
