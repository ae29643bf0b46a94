#pragma once
// What an operator did on a day: the activity-log rows (one per login) of the
// chosen operator begun on the chosen date, with the logged lines of the
// current row. A login's row may be deleted through the grid's menu.

#include "platform/base/subscription.h"
#include "platform/ui/form.h"

#include <memory>
#include <vector>

class QAction;
class QComboBox;
class QDateEdit;
class QLabel;
class QTextEdit;
namespace db {
class ClientDataSet;
}
namespace ui {
class DataSource;
class DBGrid;
} // namespace ui

class TForm_monitora : public ui::Form {
    Q_OBJECT

public:
    explicit TForm_monitora(QWidget* parent = nullptr);
    ~TForm_monitora() override;

    std::unique_ptr<db::ClientDataSet> CDS_CONS_MONITORA;
    ui::DataSource* DS_CONS_MONITORA = nullptr;
    QComboBox* ComboBox2 = nullptr; // "OPERADOR": name-code, the code as item data
    QDateEdit* DateTimePicker1 = nullptr; // "DATA:"
    ui::DBGrid* DBGrid1 = nullptr;
    QTextEdit* RichEdit1 = nullptr; // "AÇÕES MONITORADAS"
    QLabel* LBL_NOMEMONITORADO = nullptr;
    QAction* ExcluiresseLoginLogof1 = nullptr;

    void DateTimePicker1CloseUp() { pesquisar(); }
    void ComboBox2Select() { pesquisar(); }
    void ExcluiresseLoginLogof1Click();

protected:
    void formShow() override;

private:
    void pesquisar();
    void showCurrentRow();

    std::vector<base::Subscription> subscriptions_;
};
