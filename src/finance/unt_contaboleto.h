/*
 * Declares the window that edits slip accounts and the hooks it overrides in the base register
 * window. The controls are plain pointers filled by buildWindow() during construction, while the
 * dataset is owned outright. Changing the bank or wallet updates dependent fields, and leaving
 * certain edits runs a check; both go through the row of the one dataset. Saving runs the account
 * checks once more over typed().
 */
#pragma once
// The slip-account register over CONTA_BOLETO: bank, agency, account, wallet,
// our-number range, fine, interest, discount, protest, message and the
// remittance layout. Choosing a bank fills its wallets and layouts.

#include "finance/slip_account_rules.h"
#include "platform/base/subscription.h"
#include "shell/register_window.h"

#include <memory>
#include <vector>

class QLabel;
class QPushButton;
class QTabWidget;
namespace db {
class ClientDataSet;
}
namespace ui {
class DataSource;
class DBComboBox;
class DBEdit;
class DBMemo;
class DBNavigator;
} // namespace ui

class TForm_contaboleto : public shell::RegisterWindow {
    Q_OBJECT

public:
    explicit TForm_contaboleto(QWidget* parent = nullptr);
    ~TForm_contaboleto() override;

    // Declared before subscriptions_, so it is destroyed after it and the scroll subscription ends
    // while its dataset still exists.
    std::unique_ptr<db::ClientDataSet> CDS_CONTABOLETO;
    ui::DataSource* DS_CONTABOLETO = nullptr;
    // The name after the prefix of a bound control is the column it edits, odd spellings such as
    // LAYOUTREMSSA included.
    ui::DBEdit* DBE_AUTOCOD = nullptr;
    ui::DBEdit* DBE_NOMECONTA = nullptr;
    ui::DBComboBox* CMB_BANCO = nullptr;
    ui::DBEdit* DBE_NUM_BANCO = nullptr;
    ui::DBEdit* DBE_AGENCIA = nullptr;
    ui::DBEdit* DBE_DIG_AGENCIA = nullptr;
    ui::DBEdit* DBE_NUM_CONTA = nullptr;
    ui::DBEdit* DBE_DIG_CONTA = nullptr;
    ui::DBComboBox* CMB_CARTEIRA = nullptr;
    ui::DBEdit* DBE_COD_CEDENTE = nullptr;
    ui::DBEdit* DBE_CONVENIO = nullptr;
    ui::DBEdit* DBE_VARIACAO = nullptr;
    ui::DBComboBox* CMB_MOEDA = nullptr;
    ui::DBEdit* DBE_MULTA = nullptr;
    ui::DBEdit* DBE_JUROS = nullptr;
    ui::DBEdit* DBE_DESCONTO = nullptr;
    ui::DBComboBox* CMB_LAYOUTREMSSA = nullptr;
    ui::DBComboBox* CMB_ACEITE = nullptr;
    ui::DBEdit* DBE_ESPECIE = nullptr;
    ui::DBComboBox* CMB_DIAS_PROTESTO = nullptr;
    ui::DBEdit* DBE_LOCAL_PAGTO = nullptr;
    ui::DBMemo* DBM_MENSAGEM = nullptr;
    // The first page holds the our-number edits, and refuse() relies on it staying at index 0.
    QTabWidget* PageControl1 = nullptr; // "Controle Via Quiranova", "Controle Via Banco"
    ui::DBEdit* DBE_NSN_INICIAL = nullptr;
    ui::DBEdit* DBE_NSN_FINAL = nullptr;
    ui::DBEdit* DBE_NSN_PROX = nullptr;
    ui::DBComboBox* CMB_CTRL_VIABANCO = nullptr;
    ui::DBEdit* DBE_CONT_REMESSA = nullptr; // hidden
    ui::DBNavigator* DBNavigator1 = nullptr;
    QPushButton* BTN_NOVO = nullptr;
    QPushButton* BTN_SALVAR = nullptr;
    QPushButton* BTN_CANCELAR = nullptr;
    QPushButton* BTN_EXCLUIR = nullptr;

    void CMB_BANCOChange();
    void CMB_CARTEIRAChange();
    void DBE_LOCAL_PAGTOExit();
    void DBE_NSN_FINALExit();
    void DBE_NSN_PROXExit();

    // The account's fields as typed.
    finance::slips::AccountFields typed() const;

protected:
    void formShow() override;
    void fillNewRow() override;
    // True means the save must not go on; the user has already been told why.
    bool refuseSave() override;
    void afterSave(bool wasNew) override;
    QString deleteQuestion() const override;
    void afterDelete() override;
    QString logText(Change change) const override;

private:
    void buildWindow();
    QWidget* editOf(finance::slips::AccountField field) const;
    // Shows the refusal and moves the focus to its field, switching tabs if needed.
    void refuse(const finance::slips::Refusal& refusal, bool asError);
    // The wallet and layout lists of the current row's bank.
    void followBank();
    // Holds the scroll subscription whose callback uses this window, so it must not outlive it.
    std::vector<base::Subscription> subscriptions_;
};
