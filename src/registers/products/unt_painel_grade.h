#pragma once
// The grade-entry panel: adds size/colour rows to a stored product or changes
// one. Each row is written at once; "&CONCLUIR" hands back to the register.

#include "platform/ui/form.h"

class QLabel;
class QLineEdit;
class QPushButton;

class TPanel_IncluirGrade : public ui::Form {
    Q_OBJECT

public:
    enum class Modo { Alterar = 0, Incluir = 1 };
    // rows: the number of grade rows the product has now.
    TPanel_IncluirGrade(qint64 codProd, int rows, QWidget* parent = nullptr);
    // Change mode on the row with that key.
    void alterar(qint64 autocod, const QString& descricao, double quantidade);

    QLineEdit* E_DESCRICAOGRADE = nullptr;
    QLineEdit* E_QUANTGRADE = nullptr;
    QPushButton* Button2 = nullptr; // "&Incluir" / "&Alterar"
    QPushButton* Button3 = nullptr; // "&CONCLUIR"
    QLabel* LBL_AVISO_GRADE = nullptr;

    Modo modo() const { return modo_; }
    int contagem() const { return count_; }

    void Button2Click();
    void Button3Click() { accept(); }

private:
    qint64 codProd_;
    qint64 autocod_ = 0;
    int count_;
    Modo modo_ = Modo::Incluir;
};
