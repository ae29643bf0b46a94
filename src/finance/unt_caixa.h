#pragma once
// The cash book: the entries of one day per operator with the day's credits,
// debits and balances, manual entries, the change, move and deletion of an
// entry, the previous day's balance carried forward, the export of the list
// and the cash report. The writes are the ledger's (ledger/cash_book.h); the
// rules of who may do what are finance/cash_book_rules.h.

#include "ledger/cash_book.h"
#include "platform/ui/form.h"

#include <QDate>

#include <memory>
#include <optional>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class TForm_bacrest;
namespace db {
class ClientDataSet;
}
namespace ui {
class CurrencyEdit;
class DataSource;
class DateEdit;
class DBGrid;
} // namespace ui

class TForm_caixa : public ui::Form {
    Q_OBJECT

public:
    explicit TForm_caixa(QWidget* parent = nullptr);
    ~TForm_caixa() override;

    // --- the day and the operator -------------------------------------------
    ui::DateEdit* DateEdit1 = nullptr; // the day shown
    QLabel* LBL_DATA = nullptr; // its long form
    QComboBox* CMB_OPERADOR = nullptr; // "Todos", "CODIGO-USUARIO"...

    // --- the entry ----------------------------------------------------------
    QLineEdit* ED_DESCRICAO = nullptr;
    ui::CurrencyEdit* ED_VALOR = nullptr;
    QComboBox* CMB_TIPO = nullptr; // "C", "D"
    QComboBox* CMB_ESPECIE = nullptr;
    QComboBox* CMB_CATEGORIA = nullptr; // the cash categories, pick only
    QPushButton* BTN_INCLUIR = nullptr; // "INCLUIR" / "ALTERAR"
    QPushButton* BTN_SALDOANT = nullptr; // "Incluir Saldo Anterior"
    QPushButton* Button1 = nullptr; // "Relatórios"

    // --- the list and its totals ----------------------------------------------
    ui::DBGrid* DBGrid1 = nullptr; // over DM->CDS_CAIXA
    QLabel* LBL_CREDITO = nullptr;
    QLabel* LBL_DEBITO = nullptr;
    QLabel* LBL_SALDO_OPER = nullptr;
    QLabel* LBL_SALDO_OUTROS = nullptr;
    QLabel* LBL_SALDO_TOTAL = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* AlterarLancamento1 = nullptr;
    QAction* ExcluirLancamento1 = nullptr;
    QAction* LancaloemoutraData1 = nullptr;
    QAction* ExportarparaoExcel1 = nullptr;

    // --- "TROCAR DATA DO LANÇAMENTO" --------------------------------------------
    QFrame* Panel_trocadata = nullptr;
    QLabel* LBL_DESCR_TROCA = nullptr;
    ui::DateEdit* DateEdit2 = nullptr; // the new date
    QPushButton* BTN_CANCELAR_TROCA = nullptr;
    QPushButton* BTN_CONFIRMAR_TROCA = nullptr;

    // The rows of the cash report last printed (the report reads them).
    std::unique_ptr<db::ClientDataSet> CDS_RELCAIXA;

    bool modo_alteracao = false;
    int indice_operador = 0; // the operator's own item, the fallback selection
    // The day "today" is for the writes and the questions (tests set it).
    QDate hoje = QDate::currentDate();

    void TOTALIZAR();
    void ConcluirLancamento();
    void BTN_INCLUIRClick();
    void BTN_SALDOANTClick();
    void Button1Click();
    void AlterarLancamento1Click();
    void ExcluirLancamento1Click();
    void LancaloemoutraData1Click();
    void ExportarparaoExcel1Click();
    void BTN_CONFIRMAR_TROCAClick();
    void BTN_CANCELAR_TROCAClick();
    void CMB_OPERADORChange();
    void DateEdit1Change();
    // Prints the cash report from the options of the backup window's panel.
    void imprimirRelatorio(TForm_bacrest& options);

    // The day shown and the code of the operator selected (0: "Todos").
    QDate diaMostrado() const;
    qint64 operadorSelecionado() const;

protected:
    void formShow() override;
    void formClose() override;

private:
    void buildWindow();
    QWidget* buildEntry();
    QWidget* buildTotals();
    void buildMovePanel();
    void buildPopupMenu();
    void setDayLabel();
    void restColours(bool resting);
    // Steps every write of an entry checks; false stops (the message shown).
    bool entryAccepted();
    bool mayWriteSelected() const;
    // The right check, the current entry into the fields, change mode on.
    bool iniciarAlteracao();
    // What the change and the move load from the current row.
    struct Loaded {
        qint64 seq = 0;
        QString description;
        double amount = 0;
        ledger::Direction direction = ledger::Direction::Credit;
        QString kind;
    };
    std::optional<Loaded> loadCurrent();
    bool rewrite(const ledger::CashRewrite& rewrite);

    ui::DataSource* DS_CAIXA = nullptr;
    std::unique_ptr<ledger::CashDayReader> totais_;
    Loaded alterando_; // the entry "Alterar Lançamento" loaded
};
