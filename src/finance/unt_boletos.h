#pragma once
// The bank slips: open instalments turned into slips of a slip account,
// printed or made into PDFs, sent to the bank in a remittance file, handed to
// the settlement window, and settled from the bank's return file.

#include "finance/slip/slip_types.h"
#include "finance/slip_account.h"
#include "finance/slip_sql.h"
#include "finance/slip_titles.h"
#include "platform/ui/form.h"

#include <QDate>

#include <memory>
#include <optional>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QStackedLayout;
class QTabWidget;
namespace db {
class ClientDataSet;
}
namespace ui {
class DataSource;
class DateEdit;
class DBGrid;
} // namespace ui

class TForm_boletos : public ui::Form {
    Q_OBJECT

public:
    explicit TForm_boletos(QWidget* parent = nullptr);
    ~TForm_boletos() override;

    // A list page's search: the chooser between dates and a customer, both
    // panels at the same spot, "Pesquisar" and the list.
    struct SearchPage {
        QComboBox* chooser = nullptr;
        QWidget* Panel_datas = nullptr;
        ui::DateEdit* de = nullptr;
        ui::DateEdit* ate = nullptr;
        QWidget* Panel_cliente = nullptr;
        QLineEdit* codigo = nullptr;
        QStackedLayout* panels = nullptr;
        QPushButton* pesquisar = nullptr;
        std::unique_ptr<db::ClientDataSet> cds;
        ui::DataSource* source = nullptr;
        ui::DBGrid* grid = nullptr;
    };

    QComboBox* CMB_CONTABOLETO = nullptr; // "CONTA BOLETO:"
    QLineEdit* ED_AGENCIA = nullptr;
    QLineEdit* ED_DIG_AGENCIA = nullptr;
    QLineEdit* ED_NUM_CONTA = nullptr;
    QLineEdit* ED_DIG_CONTA = nullptr;
    QLineEdit* ED_CONVENIO = nullptr;
    QLineEdit* ED_VARIACAO = nullptr;
    QLineEdit* ED_ACEITE = nullptr;
    QLineEdit* ED_ESPECIE = nullptr;
    QLineEdit* ED_DIAS_PROTESTO = nullptr; // "Dias p/ Protesto:"
    QLineEdit* ED_MULTA = nullptr; // "Multa (%)"
    QLineEdit* ED_JUROS = nullptr; // "Juros(%)"
    QLineEdit* ED_DESCONTO = nullptr; // "Descto (% )"
    QPlainTextEdit* MEMO_MENSAGEM = nullptr;

    QTabWidget* PageControl1 = nullptr;
    QWidget* Tab_dupl = nullptr; // "DUPLICATAS SEM BOLETOS"
    QWidget* Tab_bol_gerado = nullptr; // "BOLETOS JÁ GERADOS"
    QWidget* Tab_remessa = nullptr; // "ENVIAR REMESSA"
    QWidget* Tab_retorno = nullptr; // "LER RETORNO"
    SearchPage dupl;
    SearchPage gerados;
    SearchPage remessa;
    QComboBox* CMB_TIPOREMESSA = nullptr;
    QPushButton* BTN_INICIAR_REMESSA = nullptr; // "INICIAR REMESSA"
    QMenu* PopupMenu_gerados = nullptr;
    QAction* RetirarBoleto1 = nullptr; // "Retirar Boleto Gerado"
    QAction* DarBaixa1 = nullptr; // "Dá baixa no Boleto (duplo click )"
    QAction* SegundaVia1 = nullptr; // "Imprimir 2ª Via direta"

    // "LER RETORNO"
    std::unique_ptr<db::ClientDataSet> CDS_RETORNO;
    ui::DataSource* DS_RETORNO = nullptr;
    ui::DBGrid* DBGrid_retorno = nullptr;
    QPushButton* BTN_OBTER_ARQUIVO = nullptr; // "OBTER O ARQUIVO REMESSA..."
    QLabel* LBL_NOMEARQUIVO = nullptr;
    QLabel* LBL_TOTALBOLETOS = nullptr;
    QPushButton* BTN_EFETUAR_BAIXA = nullptr; // "EFETUAR BAIXA"
    QPushButton* BTN_IMPRIMIR_RETORNO = nullptr; // "Imprimir"
    QMenu* PopupMenu_retorno = nullptr;
    QAction* ExportarExcel1 = nullptr; // "Exportar para o Excel"

    QPushButton* BTN_MARCAR = nullptr; // "Marcar todas"
    QPushButton* BTN_DESMARCAR = nullptr; // "Desmarcar Todas"
    QPushButton* BTN_GERAR = nullptr; // "GERAR"
    QPushButton* BTN_IMPRIMIR = nullptr; // "IMPRIMIR"
    QPushButton* BTN_PDF = nullptr; // "CRIAR EM PDF"
    QWidget* Panel_PDF = nullptr; // "Defina o Tipo de Arquivo PDF"
    QPushButton* BTN_PDF_CLIENTE = nullptr; // "Criar PDF Por Cliente"
    QPushButton* BTN_PDF_TODOS = nullptr; // "Criar PDF Agrupando Todos"

    // The day "today" is for documents, files and settlements (tests set it).
    QDate hoje = QDate::currentDate();
    // The moment the next remittance file is named after (tests set it; empty: now).
    QDateTime momentoRemessa;
    // The pack's titles: the slips of the last generation, remittance or PDF.
    std::vector<slip::Title> titulos;

    void CMB_CONTABOLETOChange();
    void PageControl1Change();
    void pesquisar(SearchPage& page);
    void ITEMClick(SearchPage& page);
    void marcarTodas(bool marcar);
    void BTN_GERARClick();
    void BTN_IMPRIMIRClick();
    void BTN_PDFClick();
    void CriarPDFPorCliente();
    void CriarPDFAgrupandoTodos();
    void BTN_INICIAR_REMESSAClick();
    void RetirarBoleto1Click();
    void DarBaixa1Click();
    void SegundaVia1Click();
    void BTN_OBTER_ARQUIVOClick();
    void lerRetorno(const QString& path);
    void BTN_EFETUAR_BAIXAClick();
    void BTN_IMPRIMIR_RETORNOClick();
    void ExportarExcel1Click();

    // The chosen account; none before a choice.
    const std::optional<finance::slips::SlipAccount>& conta() const { return conta_; }
    // The page whose list the bottom buttons act on; nullptr on the return page.
    SearchPage* paginaAtiva();

protected:
    void formShow() override;

private:
    void buildWindow();
    QWidget* buildAccountArea();
    void buildSearchPage(SearchPage& page, QWidget* tab, const QStringList& choices);
    QWidget* buildReturnPage();
    void showSearchPanel(SearchPage& page);
    void fillAccountEdits();
    bool hasAccount(bool focus = true);
    bool refusedForBank();
    finance::slips::RunSettings runSettings() const;
    slip::Beneficiary cedente() const; // throws slip::Error
    // The marked rows of a list; none, after telling the operator the refusal, when no row is marked.
    std::vector<finance::slips::SlipRow> markedRows(db::ClientDataSet& list, const QString& refusal) const;
    std::vector<slip::Title> titlesOf(const std::vector<finance::slips::SlipRow>& rows,
                                      slip::Occurrence occurrence) const;
    void printTitles(const std::vector<slip::Title>& titles, bool direct);
    bool writePdf(const std::vector<slip::Title>& titles, const QString& path);
    void refreshList(SearchPage& page);

    std::optional<finance::slips::SlipAccount> conta_;
    // The account the return list was read for: its slips are the ones settled.
    int contaRetorno_ = 0;
};
