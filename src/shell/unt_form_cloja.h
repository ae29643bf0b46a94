#pragma once
// The shop's own data: the single row of EMPRESA, edited through
// DM->CDS_LOJA. The menu opens CDS_LOJA read-only, shows this window modally
// and frees it.

#include "shell/register_window.h"

#include <QMap>

class QComboBox;
class QPushButton;
class QRadioButton;

namespace ui {
class DataSource;
class DBComboBox;
class DBEdit;
} // namespace ui

class TForm_loja : public shell::RegisterWindow {
    Q_OBJECT

public:
    explicit TForm_loja(QWidget* parent = nullptr);
    ~TForm_loja() override;

    ui::DataSource* DS_LOJA = nullptr;
    // The bound edits by column (AUTCOD_EMP, NOME_FANT_EMP, ... TX_JUROS).
    QMap<QString, ui::DBEdit*> campos;
    ui::DBEdit* DBEdit9 = nullptr; // CNPJ_EMP
    ui::DBComboBox* DBComboBox1 = nullptr; // REG_EMP
    QComboBox* ComboBox1 = nullptr; // state list, not bound
    QRadioButton* RB_JUROS_SIMPLES = nullptr;
    QRadioButton* RB_JUROS_COMPOSTO = nullptr;
    QPushButton* btn_novo = nullptr; // "&ALTERAR"
    QPushButton* BTN_SALVAR = nullptr;
    QPushButton* btn_cancelar = nullptr;
    QPushButton* btn_ajuda = nullptr;

    // (edit, browse): edit = 1 enables Save and Cancel, browse = 1 enables Alter.
    void ativa_btn(int edit, int browse) override;

    void btn_novoClick();
    void BTN_SALVARClick();
    void btn_cancelarClick();
    void ComboBox1Select();
    void DBEdit9Enter();
    void DBEdit9Exit();
    void btn_ajudaClick();

protected:
    void formShow() override;
    void formClose() override;
    void beforeSave() override;
    void afterSave(bool wasNew) override;
    void afterCancel() override;
};
