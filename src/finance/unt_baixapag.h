#pragma once
// Settlement of payables "BAIXA DUPLICATAS A PAGAR": a supplier's open
// instalments (and those settled today), the one chosen with its discount,
// interest, amount paid and payment date, and "CONFIRMAR", which settles it
// in one transaction, with the remainder instalment the shortfall dialog asks
// for when less was paid. Its pop-up menu removes a settlement. Paying a
// supplier writes no cash entry.

#include "finance/payable_row.h"
#include "platform/base/subscription.h"
#include "platform/ui/form.h"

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

class TForm_baixaPag : public ui::Form {
    Q_OBJECT

public:
    explicit TForm_baixaPag(QWidget* parent = nullptr);
    ~TForm_baixaPag() override;

    QLineEdit* Edit1 = nullptr; // "CÓD. FORN.:"
    QToolButton* Image1 = nullptr; // supplier search
    QLabel* LBL_NOMEFOR = nullptr;
    QLineEdit* Edit3 = nullptr; // "Nº DA PARC..:"
    QLineEdit* Edit2 = nullptr; // "Nº DOCUMENTO"
    QLineEdit* LBL_DESCRICAO = nullptr; // "DESCRIÇÃO:"
    ui::CurrencyEdit* C_Valor = nullptr; // "VALOR:", read-only
    QLineEdit* C_VENC = nullptr; // "VENCIMENTO:", read-only
    ui::CurrencyEdit* c_desc = nullptr; // "DESCONTO"
    ui::CurrencyEdit* C_JUROS = nullptr; // "JUROS/MULTA"
    ui::CurrencyEdit* C_VLRTOTAL = nullptr; // "TOTAL PAGO"
    ui::DateEdit* DateEdit1 = nullptr; // "PAGOU EM..:"
    QPushButton* Button1 = nullptr; // "CONFIRMAR"
    ui::CurrencyEdit* C_DIF_PAGO = nullptr; // hidden: paid - (value - discount)
    ui::DBGrid* DBGrid1 = nullptr;
    std::unique_ptr<db::ClientDataSet> CDS_BAIXAPAG;

    QMenu* PopupMenu1 = nullptr;
    QAction* RetirarBaixa1 = nullptr;

    qint64 lanc_atual = 0; // the instalment to settle
    int baixa_cancelada = 0;
    // The day "today" is for the list and the settlement date (tests set it).
    QDate hoje = QDate::currentDate();

    // The payables register's hand-over: the instalment to settle, before showing.
    void preencher(const finance::PayableRow& row);

    void Edit1Exit();
    void Edit2Exit();
    void Edit3Exit();
    void Image1Click();
    void DBGrid1DblClick();
    void C_VLRTOTALEnter();
    void Button1Click();
    void RetirarBaixa1Click();

protected:
    void formShow() override;

private:
    void buildWindow();
    void buildList();
    // Loads the supplier's list (by the document typed, when any); false when
    // it is empty or could not be read.
    bool carregaLista();
    bool localizaParcela();
    void mostraParcela(const finance::PayableRow& row);
    void recalculaTotal();
    void limpaCampos();
    // The shortfall dialog: the remainder to write, or nothing when the
    // operator cancelled (baixa_cancelada = 1).
    std::optional<ledger::Remainder> perguntaRestante();

    ui::DataSource* DS_BAIXAPAG = nullptr;
    finance::PayableRow escolhida_; // the row lanc_atual names
    base::Subscription pickFornecedor_; // the general search's "BAIXA_PAG" pick
};
