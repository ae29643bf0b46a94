#pragma once
// Settlement of receivables: a customer's open instalments (and those settled
// today), the one chosen with its discount, interest, amount paid and payment
// date, and "CONFIRMAR", which settles it in one transaction with its cash
// entry, credit and, for a partial payment, the remainder instalment asked
// for by the shortfall dialog. Its pop-up menu reverses a settlement.

#include "finance/instalment_row.h"
#include "platform/ui/form.h"
#include "registers/customers/customer_sql.h"

#include <QDate>

#include <memory>
#include <optional>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;
namespace db {
class ClientDataSet;
}
namespace ledger {
struct Remainder;
}
namespace ui {
class CurrencyEdit;
class DataSource;
class DateEdit;
class DBGrid;
} // namespace ui

class TForm_baixarec : public ui::Form {
    Q_OBJECT

public:
    explicit TForm_baixarec(QWidget* parent = nullptr);
    ~TForm_baixarec() override;

    QLineEdit* E_CODCLIENTE = nullptr; // "CÓD. CLIENTE"
    QToolButton* Image1 = nullptr; // customer search (F7)
    QLineEdit* Edit3 = nullptr; // "Nº DA PARC..:"
    QLineEdit* Edit2 = nullptr; // "Nº DO PEDIDO"
    ui::CurrencyEdit* c_desc = nullptr; // "DESCONTO"
    ui::CurrencyEdit* C_JUROS = nullptr; // "JUROS/MULTA"
    ui::CurrencyEdit* C_VLRTOTAL = nullptr; // "TOTAL PAGO"
    ui::DateEdit* DateEdit1 = nullptr; // "PAGOU EM..:"
    QPushButton* Button1 = nullptr; // "CONFIRMAR"
    ui::CurrencyEdit* C_Valor = nullptr; // "VALOR", read-only
    QLineEdit* C_VENC = nullptr; // "VENCIMENTO:", read-only
    QLabel* LBL_NOMECLI = nullptr;
    QLabel* LBL_DESCRICAO = nullptr;
    ui::DBGrid* DBGrid1 = nullptr; // "Parcelas"
    std::unique_ptr<db::ClientDataSet> CDS_BAIXAREC;
    ui::CurrencyEdit* C_DIF_PAGO = nullptr; // hidden
    ui::CurrencyEdit* C_DIF_PAGO_AMAIS = nullptr; // hidden

    QMenu* PopupMenu1 = nullptr;
    QAction* RetirarBaixa1 = nullptr;
    QAction* ProdutosComprados1 = nullptr;
    QAction* InfoCliente1 = nullptr;

    int lanc_selecionado = 0;
    int baixa_cancelada = 0;
    // The statement of the last list, run again after each settlement.
    customers::Statement sql_lista;
    bool sem_limite = false;
    // The day "today" is for the list, the checks and the interest (tests set it).
    QDate hoje = QDate::currentDate();

    // Fills the fields with an instalment of the receivables register; the
    // list loads when the operator leaves E_CODCLIENTE, which has the focus.
    void preencher(const finance::InstalmentRow& row);

    void E_CODCLIENTEExit();
    void Edit2Exit();
    void Edit3Exit();
    void DBGrid1DblClick();
    void Image1Click();
    // Total paid = amount - discount + interest.
    void recalculaTotal();
    // Interest to the payment date (or today) into C_JUROS.
    void calculaJuros();
    void C_VLRTOTALExit();
    void Button1Click();
    void RetirarBaixa1Click();
    void CalcularJurosLista();

protected:
    void formShow() override;

private:
    void buildWindow();
    void abreLista(const customers::Statement& statement);
    void preencheCampos(const finance::InstalmentRow& row, bool totalDaLista);
    void limpaCampos();
    bool localizaParcela(const QString& parcela, const QString& pedido);
    std::optional<int> pedidoDigitado() const;
    // The shortfall dialog for the chosen instalment: the remainder to write,
    // or nothing when the operator cancelled (baixa_cancelada = 1).
    std::optional<ledger::Remainder> perguntaRestante();

    ui::DataSource* DS_BAIXAREC = nullptr;
    finance::InstalmentRow escolhida_; // the row lanc_selecionado names
};
