#pragma once

#include "platform/base/subscription.h"
#include "platform/ui/form.h"
#include "purchasing/purchase_store.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QWidget;

// Purchase orders: what the shop asked a supplier for, and the analysis of
// the orders of a period.
class TForm_pedidos : public ui::Form {
    Q_OBJECT
public:
    explicit TForm_pedidos(QWidget* parent = nullptr);
    ~TForm_pedidos() override;

    QLineEdit *DB_DATA, *DB_NPED, *DB_CODFOR, *Edit_nomefor, *DB_CHEGOU;
    QPlainTextEdit* DB_ANOT;
    QComboBox* DB_NPARC;
    QLineEdit *Edit_desc, *Edit_cod, *Edit_qt, *Edit_custo, *Edit_ipi, *Edit_frete, *Edit_outros, *Edit_custof;
    QCheckBox* CheckBox1; // "Detalhar custos"
    QLabel* LBL_TOTAL;
    QTableWidget* DBGrid1;
    QPushButton *BTN_NOVO, *BTN_SALVAR, *BTN_CANCELAR, *BTN_EXCLUIR, *BTN_LOCALIZAR, *BTN_ANALISE, *BTN_INCLUIR,
        *BTN_SAIR, *BTN_IMPRIMIR;
    // search panel
    QWidget* Panel_pesq;
    QComboBox* CMB_CAMPO;
    QLineEdit* Edit_pesq;
    QTableWidget* DBGrid_pesq;
    // duplicate panel
    QWidget* Panel_dup;
    QLineEdit *Edit_novonome, *Edit_dupqt;
    // analysis panel
    QWidget* Panel_analise;
    QComboBox *CMB_FORNEC, *CMB_RELACIONAR;
    QLineEdit *Edit_dt1, *Edit_dt2;
    QTableWidget *DBGrid_analise, *DBGrid_det;
    QLabel *LBL_TOT, *LBL_TOTFRETE, *LBL_TOTCOMFRETE, *LBL_TOTSEMFRETE;

    void BTN_NOVOClick();
    void BTN_SALVARClick();
    void BTN_CANCELARClick();
    void BTN_EXCLUIRClick();
    void BTN_LOCALIZARClick();
    void BTN_INCLUIRClick();
    void DB_CODFORExit();
    void Ativa_detalhecusto();
    void Calcula_custofinal();
    void Calc_total();
    void AlterarProduto();
    void ExcluirProduto();
    void DuplicarProduto(); // popup "Duplicar produto" / F8 in the item grid
    void BTN_CONFIRMARDUPClick();
    void ProdutoPesquisa();
    void Edit_pesqChange();
    void abrirPedido(int key); // a row of the search or of the analysis
    void btn_listaClick(); // opens the analysis panel
    void BTN_CONSULTARClick();
    void BTN_IMPRIMIRClick();
    void BTN_IMPRIMIRANALISEClick(); // "Imprimir" of the analysis panel
    QString ExportarExcel(bool analysis); // popups "Exportar para o Excel"
    void ativa_btn(bool edit, bool browse);

    const std::vector<purchasing::OrderLine>& items() const { return lines_; }
    const purchasing::OrderHeader& order() const { return header_; }
    bool editing() const { return editing_; }

protected:
    bool queryClose() override;
    void formClose() override;

private:
    void fillGrid();
    void clearLine();
    void readHeader();
    void guarded(const std::function<void()>& action);

    purchasing::OrderHeader header_;
    std::vector<purchasing::OrderLine> lines_;
    bool open_ = false;
    bool editing_ = false;
    bool altering_ = false;
    int alterRow_ = -1;
    QString useGrade_;
    double freightValue_ = 0;
    std::vector<purchasing::AnalysisRow> analysis_;
    purchasing::AnalysisTotals analysisTotals_;
    std::pair<QString, QString> analysisPeriod_; // as typed for the last query
    std::vector<int> found_;
    base::Subscription pickSupplier_, pickProduct_;
};
