#pragma once
// One window, two jobs: the purge of old movements (administrators only, the
// window narrowed to its purge controls) and the employee picker (its panel
// over the whole window). A pick goes back to the caller through the pick
// protocol, under the caller's tag (TForm1.pesq_tabela).

#include "platform/ui/form.h"

#include <QString>

#include <memory>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
namespace db {
class ClientDataSet;
}
namespace ui {
class DataSource;
class DateEdit;
class DBGrid;
} // namespace ui

// The callers of the employee picker.
namespace pesq_funcionario {
inline const QString FORM_FUNCIONARIO = QStringLiteral("FORM_FUNCIONARIO");
inline const QString FORM_VENDAS = QStringLiteral("FORM_VENDAS");
inline const QString FORM_VENDAR = QStringLiteral("FORM_VENDAR");
inline const QString FORM_PAGTO_FUNCIONARIO = QStringLiteral("FORM_PAGTO_FUNCIONARIO");
} // namespace pesq_funcionario

class TForm_eliminar : public ui::Form {
    Q_OBJECT

public:
    explicit TForm_eliminar(QWidget* parent = nullptr);
    ~TForm_eliminar() override;

    // The purge entry: the window narrowed to the purge controls.
    void mostrarEliminacao();
    // The picker entry: the caller's tag is already in the session.
    void mostrarPesquisa(const QString& caption);

    // The picker, shown modally for a caller (tag into TForm1.pesq_tabela).
    // The employee register titles the second column "FUNCIONÁRIO".
    static void abrirPesquisa(const QString& tag, const QString& caption, bool columnFuncionario = false);

    // Purge controls.
    QComboBox* ComboBox1 = nullptr;
    ui::DateEdit* DateEdit1 = nullptr;
    ui::DateEdit* DateEdit2 = nullptr;
    QPushButton* Button1 = nullptr;
    QWidget* purgeArea = nullptr;

    // Picker panel.
    QFrame* Panel_pesvendedor = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* Button2 = nullptr; // Mostrar Todos
    QPushButton* Button3 = nullptr; // NOVO
    ui::DBGrid* DBGrid1 = nullptr;
    std::unique_ptr<db::ClientDataSet> CDS_PESQVEND;
    ui::DataSource* DS_PESQVEND = nullptr;

    void Button1Click();
    void Edit1Change();
    void Button2Click();
    void Button3Click();
    void DBGrid1DblClick();

    // What the picker's NOVO opens (the employee register through its
    // level-checked opener); set by whoever registers the openers.
    static std::function<void()>& novoFuncionario();

protected:
    void formShow() override;

private:
    void buildPurge();
    void buildPicker();
    bool pickerShown_ = false;
};
