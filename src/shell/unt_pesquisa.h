#pragma once
// The general search: finds a customer or a supplier by typing and hands the
// chosen row to the asking window (pick_protocol.h). Created once after the
// login and shown by the asking windows; it also hosts the stock-position
// panel opened from the menu CONSULTAS > "Posição do Estoque".

#include "platform/ui/form.h"

#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QWidget;

class TRel_posicao_estoq;
namespace db {
class ClientDataSet;
}
namespace shell::search {
class SearchRows;
struct Statement;
} // namespace shell::search
namespace ui {
class DataSource;
class DBGrid;
} // namespace ui

class TForm_pesquisa : public ui::Form {
    Q_OBJECT

public:
    explicit TForm_pesquisa(QWidget* parent = nullptr);
    ~TForm_pesquisa() override;

    // --- search part ------------------------------------------------------
    QLineEdit* Edit1 = nullptr; // "Digite os dados a Pesquisar:"
    QComboBox* ComboBox2 = nullptr; // "Pesquisar Por:"
    QRadioButton* RadioButton1 = nullptr; // "Inicias"
    QRadioButton* RadioButton2 = nullptr; // "Qualquer Parte"
    QPushButton* Pesquisar = nullptr; // "Mostrar Todos"
    QPushButton* BTN_NOVO_PESQ = nullptr; // "NOVO..."
    ui::DBGrid* DBGrid1 = nullptr; // over DM->CDS_PESQG
    ui::DataSource* DS_PESGERAL = nullptr;
    QLabel* LBL_TOTAL = nullptr;
    QMenu* PopupMenu1 = nullptr; // "Exportar para o Excel"

    // --- stock-position panel -------------------------------------------
    QWidget* Panel_pos_estoq = nullptr;
    QComboBox* ComboBox3 = nullptr; // "LISTAR POR:"
    QComboBox* ComboBox4 = nullptr; // the supplier / class / subclass; the code is item data
    QLabel* LBL_ETIQPESQ = nullptr;
    QComboBox* ComboBox1 = nullptr; // comparison
    QLineEdit* VLR_POSI = nullptr;
    QCheckBox* CheckBox1 = nullptr; // "Não incluir produtos com Saldo ZERO"
    QPushButton* Button2 = nullptr; // "CONSULTAR"
    QPushButton* Button1 = nullptr; // "IMPRIMIR"
    ui::DBGrid* DBGrid2 = nullptr;
    QLabel* LBL_NPROD = nullptr;
    QLabel* LBL_TOTALESTOQ = nullptr;
    QMenu* PopupMenu2 = nullptr;
    std::unique_ptr<db::ClientDataSet> CDS_POSI; // SQL_POSI / DSP_POSI folded in; aggregate TotalEstoq
    ui::DataSource* DS_POSI = nullptr;

    // The database column the typed text is matched against.
    QString campoPesquisa() const { return campo_; }

    // --- handlers -----------------------------------------------------------
    void Edit1Change();
    void ComboBox2Select();
    void PesquisarClick();
    void DBGrid1DblClick(); // the pick
    void BTN_NOVO_PESQClick();
    void ExportarPesquisaClick();
    void ComboBox3Select();
    void Button2Click(); // CONSULTAR
    void Button1Click(); // IMPRIMIR
    void ExportarPosicaoClick();

    // The menu's "Posição do Estoque": the panel at the top left, then shown.
    void showStockPosition();

    // The stock-position report over CDS_POSI with the panel's captions (what
    // "IMPRIMIR" hands to the print path).
    std::unique_ptr<TRel_posicao_estoq> prepareStockReport();

protected:
    void formShow() override;
    void formClose() override;

private:
    void buildSearchPart(QWidget* page);
    void buildStockPanel(QWidget* page);
    void closeResults();
    void openResults(const QString& sql, const QString& pattern);
    void applyResultTitles();
    void showResults(const shell::search::Statement& statement);
    QString columnForEntry(int entry) const;
    void resetToName();

    QString campo_ = QStringLiteral("NOME_CLI");
    std::unique_ptr<shell::search::SearchRows> results_;
    QWidget* searchPart_ = nullptr;
};

// Created once after the login and kept for the whole run; asking windows
// only show it.
extern TForm_pesquisa* Form_pesquisa;
// Form_pesquisa, created (owned by the main window) when it does not exist yet.
TForm_pesquisa* ensureFormPesquisa();
