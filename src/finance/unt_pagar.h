#pragma once
// The payables register "CONTAS A PAGAR": one supplier's instalments with
// three filters and their totals, the entry panel for a new payable in
// instalments or a changed instalment, the row actions (delete, settle, remove
// a settlement, sums of the selected rows, products of the purchase, export)
// and the supplier's printed list; the second tab lists every supplier's
// instalments of a period with its totals, bars and summaries by means of
// payment. The writes are the ledger's (ledger/payable_operations.h).

#include "finance/payable_rules.h"
#include "platform/base/subscription.h"
#include "platform/ui/form.h"

#include <QDate>

#include <memory>

class QAction;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
namespace db {
class ClientDataSet;
class SqlQuery;
} // namespace db
namespace ui {
class CurrencyEdit;
class DataSource;
class DateEdit;
class DBGrid;
} // namespace ui

class TForm_pagar : public ui::Form {
    Q_OBJECT

public:
    explicit TForm_pagar(QWidget* parent = nullptr);
    ~TForm_pagar() override;

    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr; // "Lançamentos a Pagar"
    QWidget* TabSheet2 = nullptr; // "Movimento geral"

    // --- the supplier and his list -----------------------------------------
    QLineEdit* Edit1 = nullptr; // supplier code searched
    QToolButton* Image2 = nullptr; // supplier search (F7)
    QLabel* Label2 = nullptr; // supplier's name
    QRadioButton* RadioButton1 = nullptr; // "Todas a Vencer/Vencidas"
    QRadioButton* RadioButton2 = nullptr; // "Toda Movimentação"
    QRadioButton* RadioButton3 = nullptr; // "Todas pagas"
    ui::DBGrid* DBGrid1 = nullptr;
    std::unique_ptr<db::ClientDataSet> CDS_CONSPAG;
    QLabel* Label14 = nullptr; // caption of the first total
    QLabel* LBL_TOTALPAG1 = nullptr;
    QLabel* Label20 = nullptr; // caption of the second total
    QLabel* LBL_TOTALPAG2 = nullptr;
    QLineEdit* TOTAL_VENC_E_VENCIDA = nullptr; // hidden: both totals, for the printed list
    QPushButton* BTN_IMPRIMIR = nullptr; // "IMPRIMIR"

    // --- entry panel ---------------------------------------------------------
    QGroupBox* Panel_entrada = nullptr;
    QLineEdit* DBEdit5 = nullptr; // supplier code
    QLabel* Label30 = nullptr; // supplier's name
    QLineEdit* DBEdit1 = nullptr; // description
    QComboBox* DBComboBox5 = nullptr; // condition
    QComboBox* DBComboBox1 = nullptr; // number of instalments / the instalment's number
    ui::CurrencyEdit* CurrencyEdit1 = nullptr; // value of the first instalment
    ui::CurrencyEdit* CurrencyEdit2 = nullptr; // value of the others
    ui::DateEdit* DBDateEdit1 = nullptr; // (first) due date
    QComboBox* ComboBox1 = nullptr; // interval
    QComboBox* DBComboBox2 = nullptr; // means of payment
    QComboBox* DBComboBox3 = nullptr; // category
    QLineEdit* DBEdit2 = nullptr; // document number
    QComboBox* DBComboBox4 = nullptr; // preferred bank
    QComboBox* DBComboBox6 = nullptr; // protest days
    QPushButton* BitBtn1 = nullptr; // "&CONFIRMAR"
    QPushButton* btn_novo = nullptr; // "&NOVO LANÇAMENTO (F4)" / "CANCELAR..."

    // --- pop-up menu of the supplier list ----------------------------------------
    QMenu* PopupMenu1 = nullptr;
    QAction* Alterarlancamento1 = nullptr;
    QAction* Excluirlancamento1 = nullptr;
    QAction* RetirarBaixa1 = nullptr;
    QAction* ChamarBaixa1 = nullptr;
    QAction* TotalSelecionadas1 = nullptr;
    QAction* ProdutosComprados1 = nullptr;
    QAction* ExportarExcel1 = nullptr;

    // --- "Movimento geral" -----------------------------------------------------
    ui::DateEdit* DateEdit3 = nullptr; // period from
    ui::DateEdit* DateEdit4 = nullptr; // period to
    QComboBox* CMB_MES = nullptr; // "JANEIRO" ... "DEZEMBRO"
    QLineEdit* ED_ANO = nullptr;
    QToolButton* BTN_ANO_MAIS = nullptr;
    QToolButton* BTN_ANO_MENOS = nullptr;
    QRadioButton* RadioButton4 = nullptr; // "Toda Movimentação"
    QRadioButton* RadioButton5 = nullptr; // "Todas Já Pagas"
    QRadioButton* RadioButton6 = nullptr; // "Todas a Pagar"
    QComboBox* CMB_CATEGORIA = nullptr; // "TODAS" and the payables categories
    QPushButton* BTN_CONSULTAR = nullptr;
    QPushButton* BTN_IMPRIMIRGERAL = nullptr;
    ui::DBGrid* DBGrid2 = nullptr;
    std::unique_ptr<db::ClientDataSet> CDS_GERAL;
    QLabel* LBL_APAGAR = nullptr; // "TOTAL A PAGAR:"
    QLabel* LBL_PAGOGERAL = nullptr; // "TOTAL PAGO GERAL..:"
    QLabel* LBL_PAGOSPERIODO = nullptr; // "Pagos do Período.......:"
    QFrame* Panel_grafico = nullptr; // the four bars
    QFrame* Shape_PG = nullptr;
    QFrame* Shape_AT = nullptr;
    QFrame* Shape_DP = nullptr;
    QFrame* Shape_AP = nullptr;
    QLabel* LBL_PG = nullptr;
    QLabel* LBL_AT = nullptr;
    QLabel* LBL_DP = nullptr;
    QLabel* LBL_AP = nullptr;
    QFrame* Panel_resumo = nullptr; // summaries by means of payment
    QLabel* LBL_TITULO_RESUMO = nullptr;
    ui::DBGrid* DBGrid3 = nullptr; // over DM->CDS_PESQG
    QToolButton* Image_fechar_resumo = nullptr;
    QMenu* PopupMenu2 = nullptr;
    QAction* RetirarBaixa2 = nullptr;
    QAction* ChamarBaixa2 = nullptr;
    QAction* TotalSelecionadas2 = nullptr;
    QAction* ProdutosComprados2 = nullptr;
    QAction* ResumoPagas1 = nullptr;
    QAction* ResumoAPagar1 = nullptr;
    QAction* ExportarExcel2 = nullptr;

    // Unit state, reset when the window is shown.
    int modo_alteracao = 0;
    int lanc_alteracao = 0; // the instalment being changed
    bool grafico_pedido = false; // Ctrl+F9 asked for the bars
    // The day "today" is for the filters, colours and the entry (tests set it).
    QDate hoje = QDate::currentDate();

    finance::FiltroPagar filtro() const;
    finance::FiltroGeral filtroGeral() const;

    void busca_fornecedor();
    void consulta_pag();
    // Writes the instalments of the new payable as typed; false when it
    // failed (the entry stays).
    bool Multiplo_dados();
    void ativa_campos(bool on);
    int MesPequisa() const;
    void zerarDadosGraf();

    void Edit1Exit();
    void Image2Click();
    void DBEdit5Exit();
    void DBComboBox1Exit();
    void ComboBox1Change();
    void CurrencyEdit1Exit();
    void btn_novoClick();
    void BitBtn1Click();
    void BTN_IMPRIMIRClick();

    // Row actions of both lists (general: the general list).
    void Alterarlancamento1Click();
    void Excluirlancamento1Click();
    void RetirarBaixaClick(bool general);
    void ChamarBaixaClick(bool general);
    void TotalSelecionadasClick(bool general);
    void ProdutosCompradosClick(bool general);
    void ExportarExcelClick(bool general);

    // The general tab.
    void BTN_CONSULTARClick();
    void BTN_IMPRIMIRGERALClick();
    void UpDownClick(bool up);
    void CMB_MESChange();
    void FiltroGeralClick();
    void MostrarGrafico(); // Ctrl+F9
    void ResumoPorMeio(bool paid);

protected:
    void formShow() override;
    void formClose() override;

private:
    void buildWindow();
    QWidget* buildListTab();
    QWidget* buildEntryPanel();
    QWidget* buildGeneralTab();
    QWidget* buildBars();
    void buildSummaryPanel();
    void buildPopupMenus();
    void endEntry();
    bool confirmChange();
    void styleList(ui::DBGrid& grid, bool chequeFuchsia);
    db::ClientDataSet& list(bool general) const;
    void showGeneralSums(const finance::GeneralSums& sums);

    ui::DataSource* DS_CONSPAG = nullptr;
    ui::DataSource* DS_GERAL = nullptr;
    std::unique_ptr<db::SqlQuery> SQL_TOTAIS; // the supplier's sums, kept prepared
    finance::GeneralSums somasGerais_;
    base::Subscription pickFornecedor_; // the general search's "APAGAR" pick
};
