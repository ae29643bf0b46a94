#pragma once
// The receivables register: one customer's instalments with their filters,
// totals and colours, the entry panel for new and changed instalments, and
// the row actions of the pop-up menu (change, delete, settlement and its
// reversal, interest, sums, average delay, comment and details); the second
// tab lists every customer's instalments of a period with its totals and
// bars. Both lists print, export, and send reminders by letter and e-mail.

#include "finance/instalment_row.h"
#include "finance/receivable_general.h"
#include "finance/receivable_rules.h"
#include "finance/receivable_sql.h"
#include "platform/ui/form.h"

#include <QDate>

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QCheckBox;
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

class TForm_receber : public ui::Form {
    Q_OBJECT

public:
    explicit TForm_receber(QWidget* parent = nullptr);
    ~TForm_receber() override;

    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr; // "Lançamentos a Receber"
    QWidget* TabSheet2 = nullptr; // "Movimento geral"

    // --- the customer and his list ------------------------------------------
    QLineEdit* Edit1 = nullptr; // "PESQUISAR SITUAÇÃO DO CLIENTE:"
    QToolButton* Image2 = nullptr; // customer search (F7)
    QLabel* Label2 = nullptr; // customer's name
    QRadioButton* RadioButton3 = nullptr; // "Todas a Vencer/Vencidas"
    QRadioButton* RadioButton4 = nullptr; // "Toda Movimentação"
    QRadioButton* RadioButton5 = nullptr; // "Todas em Atraso"
    QRadioButton* RadioButton1 = nullptr; // "Todas recebidas"
    ui::DBGrid* DBGrid1 = nullptr;
    std::unique_ptr<db::ClientDataSet> CDS_CONSLANC;
    QLabel* Label14 = nullptr;
    QLabel* LBL_TOTALREC1 = nullptr;
    QLabel* Label20 = nullptr;
    QLabel* LBL_TOTALREC2 = nullptr;
    QLineEdit* TOTAL_VENC_E_VENCIDA = nullptr; // hidden: both totals, for the printed list
    QPushButton* BitBtn3 = nullptr; // "IMPRIMIR"
    QString email_cli; // E_MAIL_CLI of the customer looked up

    // --- entry panel "DADOS DA CONTA A RECEBER" -----------------------------
    QWidget* TabSheet3 = nullptr;
    QLineEdit* DBEdit5 = nullptr; // customer code
    QLabel* Label30 = nullptr; // customer's name
    QLineEdit* DBEdit1 = nullptr; // description
    ui::CurrencyEdit* dbedit2 = nullptr; // amount of each instalment
    QComboBox* DBComboBox5 = nullptr; // "CONDIÇÃO DE PAGTO"
    QComboBox* DBComboBox1 = nullptr; // number of instalments / instalment number
    ui::DateEdit* DBDateEdit1 = nullptr; // (first) due date
    QComboBox* DBComboBox2 = nullptr; // "MEIO DE PAGTO"
    QLineEdit* DBEdit6 = nullptr; // seller code
    QLabel* Label10 = nullptr; // seller's name
    QLineEdit* DBEdit7 = nullptr; // order number
    QPushButton* BitBtn1 = nullptr; // "&CONFIRMAR"
    QPushButton* btn_novo = nullptr; // "&NOVO LANÇAMENTO (F4)" / "CANCELAR..."

    // --- pop-up menu of the list --------------------------------------------
    QMenu* PopupMenu1 = nullptr;
    QAction* Alterarlancamento1 = nullptr;
    QAction* Excluirlancamento1 = nullptr;
    QAction* ChamarBaixa1 = nullptr;
    QAction* RetirarBaixa1 = nullptr;
    QAction* CalcularJuros1 = nullptr;
    QAction* TotalSelecionadas1 = nullptr;
    QAction* MediaAtraso1 = nullptr;
    QAction* Comentario1 = nullptr;
    QAction* InfoCliente1 = nullptr;
    QAction* ProdutosComprados1 = nullptr;

    // --- "Movimento geral" ----------------------------------------------------
    ui::DateEdit* DateEdit1 = nullptr; // period from
    ui::DateEdit* DateEdit2 = nullptr; // period to
    QCheckBox* RD_QUALQUER = nullptr; // "Qualquer período"
    QComboBox* CMB_MES = nullptr; // "JANEIRO" ... "DEZEMBRO"
    QLineEdit* Ed_ano = nullptr;
    QToolButton* UpDown3Up = nullptr; // the up and down buttons of the year
    QToolButton* UpDown3Down = nullptr;
    QRadioButton* RDB1 = nullptr; // "Toda Movimentação"
    QRadioButton* RDB2 = nullptr; // "Todas Recebidas"
    QRadioButton* RDB3 = nullptr; // "Todas a Receber"
    QRadioButton* RDB4 = nullptr; // "Em Atraso"
    QComboBox* CMB_ATRASO = nullptr; // days, "maior ou igual a"
    QCheckBox* Check_semInativo = nullptr; // "Não listar Clientes Inativo"
    QPushButton* BTN_CONSULTAGERAL = nullptr; // "Consultar"
    QPushButton* BitBtn2 = nullptr; // "IMPRIMIR"
    ui::DBGrid* DBGrid2 = nullptr;
    std::unique_ptr<db::ClientDataSet> CDS_RECGERAL;
    QLabel* LBL_TOTALREC3 = nullptr; // "TOTAL A RECEBER:"
    QLabel* LBL_TOTALREC4 = nullptr; // "TOTAL RECEBIDO GERAL:"
    QLabel* Lbl_total_no_periodo = nullptr; // "Recebidos do Período....:"
    QGroupBox* Panel_graf = nullptr; // "Detalhamento \"A Receber\""
    QFrame* Shape_rc = nullptr;
    QFrame* Shape_at = nullptr;
    QFrame* Shape_dp = nullptr;
    QFrame* Shape_ar = nullptr;
    QLabel* LBL_RC = nullptr;
    QLabel* LBL_AT = nullptr;
    QLabel* LBL_DP = nullptr;
    QLabel* LBL_AR = nullptr;
    int panelGrafTag = 0; // 1 once Ctrl+F9 asked for the bars

    QMenu* PopupMenu2 = nullptr;
    QAction* ChamarBaixa2 = nullptr;
    QAction* RetirarBaixa2 = nullptr;
    QAction* CalcularJuros2 = nullptr;
    QAction* TotalSelecionadas2 = nullptr;
    QAction* Comentario2 = nullptr;
    QAction* OutrasEmAtraso2 = nullptr;

    // Unit state, reset when the window is shown.
    int modo_alteracao = 0;
    double vlr_anterior = 0;
    double limite_cred_cli = 0;
    // The instalment being changed.
    int lanc_alteracao = 0;
    // The day "today" is for the filters, colours and interest (tests set it).
    QDate hoje = QDate::currentDate();

    finance::Filtro filtro() const;

    void Edit1Exit();
    void consulta_rec();
    void Ativa_campos_red(bool on);
    void btn_novoClick();
    void BitBtn1Click();
    // Writes the instalments of a new entry; false when it stopped (the entry stays).
    bool Multiplo_dados();
    void DBEdit5Exit();
    void DBEdit6Exit();
    void Image2Click();

    // Row actions (tab 1).
    void Alterarlancamento1Click();
    void Excluirlancamento1Click();
    void ChamarBaixa1Click();
    void RetirarBaixa1Click();
    void CalcularJuros1Click();
    void TotalSelecionadas1Click();
    void MediaAtraso1Click();
    void Comentario1Click();
    void InfoCliente1Click();
    void ProdutosComprados1Click();
    // Relabels the comment item for the row under the menu.
    void PopupMenu1Popup();

    // The current row of the list (empty without one).
    finance::InstalmentRow linhaAtual() const;

    // The general tab.
    finance::ConsultaGeral consultaGeral() const;
    void BTN_CONSULTAGERALClick();
    int MesPequisa() const;
    void UpDown3Click(bool up);
    void zerarDadosGraf();
    void RDBClick(); // any of the four status filters
    void MostrarGrafico(); // Ctrl+F9
    // The current row of the general list (empty without one).
    finance::InstalmentRow linhaGeral() const;
    void ChamarBaixa2Click();
    void RetirarBaixa2Click();
    void OutrasEmAtraso2Click();

    // Outputs of both lists (geral: the general list).
    void EmitirCarta(bool geral);
    void AvisoCobranca(bool geral);
    void AvisoCobrancaTodos();
    // The file written (empty when none was).
    QString ExportarExcel(bool geral);
    void BitBtn3Click(); // tab 1's printed list
    void BitBtn2Click(); // the general list printed

protected:
    void formShow() override;

private:
    // The customer of a typed code; refused (name cleared, message, focus on
    // Edit1) when there is none.
    std::optional<finance::CustomerLookup> clienteDigitado(const QString& typed);
    void buildWindow();
    QWidget* buildListTab();
    QWidget* buildEntryPanel();
    void buildPopupMenu();
    void clearEntryPanel();
    void endEntry();
    bool confirmChange();
    void writeLog(const QString& text) const;
    QWidget* buildGeneralTab();
    void buildPopupMenu2();
    void showGeneralSums(const finance::ReceivableSums& sums);
    // Actions either list runs on its row.
    void calcularJuros(const finance::InstalmentRow& row);
    void totalSelecionadas(ui::DBGrid& grid, const db::ClientDataSet& list);
    void comentario(const finance::InstalmentRow& row, db::ClientDataSet& list, const std::function<void()>& refresh);
    void infoCliente(int cliente);
    void produtosComprados(const finance::InstalmentRow& row);
    // The settlement window for the row; guard: the refusal of a settled row.
    void chamarBaixa(const finance::InstalmentRow& row, const QString& guard);
    // True when the settlement was taken back.
    bool retirarBaixa(const finance::InstalmentRow& row);
    void popupComentario(QAction* item, const finance::InstalmentRow& row);

    ui::DataSource* DS_CONSLANC = nullptr;
    std::unique_ptr<db::SqlQuery> SQL_TOTAIS; // the totals, kept prepared
    ui::DataSource* DS_RECGERAL = nullptr;
    finance::ReceivableSums somasGerais_;
    // The customer whose rows the first list holds: an unknown code typed
    // afterwards leaves the list, and must not rename its rows.
    int clienteListado_ = 0;
    QString nomeListado_;
    // The query the general list holds: its printout names its filter and
    // period, not filters changed since without a new query.
    std::optional<finance::ConsultaGeral> consultaListada_;
};
