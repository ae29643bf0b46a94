/*
 * Declares the form that plans and concludes a purchase. It works on the caller's header and lines
 * through references and keeps the instalments in plan_. Once it is done, the caller reads
 * concluded(), which starts false, and plan().
 */
#pragma once

#include "platform/ui/form.h"
#include "purchasing/purchase_store.h"

#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

// Turns the purchase being entered into payable instalments and stores it.
class TForm_concluirC : public ui::Form {
    Q_OBJECT
public:
    TForm_concluirC(purchasing::PurchaseHeader& header, const std::vector<purchasing::PurchaseLine>& lines,
                    bool useExpiry, QWidget* parent = nullptr);

    QLineEdit *Edit1, *Edit2, *Edit_total, *Edit_vlrparc1, *Edit_vlrparc, *DateEdit1;
    QComboBox *ComboBox1, *ComboBox2, *CMB_BANCOS, *ComboBox3;
    QPushButton *Button2, *Button1;
    QTableWidget* DBGrid1;

    void setBanks(const QStringList& banks);
    void ComboBox1Exit();
    void ComboBox2Exit();
    void Edit_vlrparc1Exit();
    void Button2Click(); // confirm the plan
    void Button1Click(); // conclude
    bool concluded() const { return concluded_; }
    const std::vector<ledger::PlannedInstalment>& plan() const { return plan_; }

protected:
    void formClose() override;

private:
    int count() const;
    // Both members are references, so the caller's header and lines must outlive the form. The
    // header can be changed through it, the lines cannot.
    purchasing::PurchaseHeader& header_;
    const std::vector<purchasing::PurchaseLine>& lines_;
    bool useExpiry_;
    std::vector<ledger::PlannedInstalment> plan_;
    bool concluded_ = false;
};
