#pragma once
// The shortfall dialog: a receivable or a payable settled with less than was
// due leaves a remainder instalment, whose amount and due date are asked
// here. It writes nothing: the settlement that opened it writes the
// remainder in its own transaction once "Confirmar" was pressed.
//
//   Tform_controlebaixas dialog(this);
//   shell::session().tipo_conta = "PAG";
//   dialog.preparar(finance::payableShortfall(valor, desconto, pago), vencimento, false);
//   ui::showModal(&dialog);
//   if (dialog.confirmado) ... dialog.valorRestante(), dialog.vencimentoRestante()

#include "finance/receivable_rules.h"
#include "platform/ui/form.h"

#include <QDate>
#include <QStringList>

class QLabel;
class QPushButton;
namespace ui {
class CurrencyEdit;
class DateEdit;
} // namespace ui

class Tform_controlebaixas : public ui::Form {
    Q_OBJECT

public:
    explicit Tform_controlebaixas(QWidget* parent = nullptr);
    ~Tform_controlebaixas() override;

    QLabel* Label1 = nullptr; // "A T E N Ç Ã O"
    QLabel* Label2 = nullptr;
    ui::CurrencyEdit* CurrencyEdit1 = nullptr; // what was due, read-only
    QLabel* LBL_AVISO1 = nullptr;
    QLabel* LBL_AVISO2 = nullptr;
    QLabel* Label4 = nullptr;
    ui::CurrencyEdit* CurrencyEdit2 = nullptr; // the remainder, editable
    QLabel* Label5 = nullptr;
    ui::DateEdit* DateEdit1 = nullptr; // its due date
    QLabel* Label3 = nullptr;
    ui::CurrencyEdit* CurrencyEdit3 = nullptr; // discount, read-only
    QLabel* Label6 = nullptr;
    ui::CurrencyEdit* CurrencyEdit4 = nullptr; // paid, read-only
    QPushButton* Button1 = nullptr; // "Cancelar"
    QPushButton* Button2 = nullptr; // "Confirmar"

    QStringList letras;
    bool confirmado = false;

    // The amounts of the settlement and the settled instalment's due date; a
    // rotating-credit instalment keeps its due date.
    void preparar(const finance::ShortfallView& view, const QDate& vencimento, bool rotativo);

    // Once confirmed: the remainder instalment's amount and due date.
    double valorRestante() const;
    QDate vencimentoRestante() const;

    void Button2Click();
    void Button1Click();

protected:
    void formShow() override;

private:
    void buildWindow();
};
