#pragma once
// The login window: checks an operator's password for the program login and
// the operator switch (DM->acao "Abertura" or still empty), a temporary
// authorization ("Abrir_Autorizacao") and the point-of-sale login
// ("Abrir_Fechar_pdv"). Created for one use, shown with ui::showModal, then
// read (acesso_liberado, operador()) and freed.

#include "platform/ui/form.h"
#include "shell/operator_row.h"

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
namespace db {
class SqlQuery;
}
namespace ui {
class MaskEdit;
}

class TForm_acesso : public ui::Form {
    Q_OBJECT

public:
    explicit TForm_acesso(QWidget* parent = nullptr);
    ~TForm_acesso() override;

    QLabel* LBL_NOME_TELA_LOGIN = nullptr;
    QLabel* LBL_DATA = nullptr;
    QComboBox* ComboBox1 = nullptr; // user names, pick only
    ui::MaskEdit* MaskEdit2 = nullptr; // password, shown as '*'
    QPushButton* btn_acesssar = nullptr;
    QPushButton* BitBtn2 = nullptr;
    std::unique_ptr<db::SqlQuery> SQL_OPER;

    // 1 once a password was accepted. The failed attempts are counted in Tag.
    int acesso_liberado = 0;

    // The operator whose password was accepted (valid when acesso_liberado is 1).
    const shell::OperatorRow& operador() const { return operador_; }
    QString chosenUser() const;

    void btn_acesssarClick();
    void BitBtn2Click();

    // The byte scramble of older databases (kept for reading them).
    static QString Criptografia(const QString& text, int key);

    // What "tell the application to terminate" does; tests replace it.
    static std::function<void()>& terminateApplication();

protected:
    void formShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWindow();
    void FormCreate();
    bool readOperators(); // false when OPERADOR is empty
    void logEntry();

    shell::OperatorRow operador_;
    QObject* listPopup_ = nullptr; // the drop-down of ComboBox1
};
