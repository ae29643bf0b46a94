#pragma once
// The cheques of a sale: issuer, bank, first date and number, and the list of
// cheques spread over the amount, written when the sale is concluded.

#include "platform/base/subscription.h"
#include "platform/ui/form.h"
#include "sales/closing_math.h"

#include <functional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
namespace ui {
class DateEdit;
}

class TForm_infochq : public ui::Form {
    Q_OBJECT

public:
    explicit TForm_infochq(QWidget* parent = nullptr);
    ~TForm_infochq() override;

    QLineEdit* E_CODCLI = nullptr;
    QLineEdit* ED_CLIENTE = nullptr;
    QLineEdit* E_PROPRIETARIO = nullptr;
    QLineEdit* E_FONE = nullptr;
    QComboBox* CMB_BANCO = nullptr;
    ui::DateEdit* DateEdit1 = nullptr;
    QLineEdit* ED_NUMCHEQ = nullptr;
    QComboBox* CMB_INTERVALO = nullptr;
    QLabel* LBL_NUM_PARC = nullptr;
    QTableWidget* DBGrid1 = nullptr;
    QPushButton* BTN_CONFIRMAR = nullptr;
    QPushButton* BTN_CONCLUIR = nullptr;
    QPushButton* BTN_PESQ = nullptr;

    int qtd_cheques = 0;
    double vlr_a_cheque = 0;
    bool editando = false;

    // Prepares the window for a number of cheques of an amount (before showing).
    void preparar(int quantidade, double valor);
    void E_CODCLIExit();
    void BTN_CONFIRMARClick();
    void BTN_CONCLUIRClick();
    void pesquisarCliente();

    // Cheques already stored for that sale date and order, shown above the new
    // ones (loaded once, when the list is first shown).
    void mostrarArmazenados(const QDate& data, qint64 pedido);
    int armazenados() const { return armazenados_; }

    // The new cheques as edited in the grid (the stored ones are left out).
    std::vector<closing::Cheque> cheques() const;
    QString banco(int row) const;
    QString proprietario(int row) const;

    // Concluir writes the issuer's code here (the closing's customer code and exit).
    std::function<void(const QString& code)> onConcluir;

protected:
    void formShow() override;
    bool queryClose() override;

private:
    void fillBanks();
    base::Subscription pick_;
    int armazenados_ = 0;
    bool listaAberta_ = false;
};
