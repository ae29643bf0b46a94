#pragma once
// The technicians' commissions on the services of concluded orders, for one
// technician and a period, with their printed list; and, on its own panel,
// the register of the brands the service orders offer (MARCAS).

#include "shell/register_window.h"

#include <memory>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
namespace db {
class ClientDataSet;
}
namespace ui {
class DataSource;
class DateEdit;
class DBEdit;
class DBGrid;
class DBNavigator;
} // namespace ui

class TForm_comiss_sev : public shell::RegisterWindow {
    Q_OBJECT

public:
    enum class Painel { Comissao, Marcas };

    explicit TForm_comiss_sev(Painel painel = Painel::Comissao, QWidget* parent = nullptr);
    ~TForm_comiss_sev() override;

    // Commissions.
    QFrame* Panel_comissao = nullptr;
    QComboBox* ComboBox1 = nullptr; // "NAME-CODE" per technician
    ui::DateEdit* DateEdit1 = nullptr;
    ui::DateEdit* DateEdit2 = nullptr;
    QPushButton* BTN_CONSULTAR = nullptr; // "Consultar"
    QPushButton* BTN_IMPRIMIR = nullptr; // "IMPRIMIR"
    std::unique_ptr<db::ClientDataSet> CDS_COMISSAO;
    ui::DBGrid* DBGrid1 = nullptr;
    QLabel* LBL_CONTADOR = nullptr;
    QLineEdit* E_TOTALPAGO = nullptr;

    // Brands.
    QFrame* Panel_marcas = nullptr;
    std::unique_ptr<db::ClientDataSet> CDS_MARCA;
    ui::DBEdit* DBEdit1 = nullptr; // AUTOCOD
    ui::DBEdit* DBEdit2 = nullptr; // NOME_MAR
    ui::DBNavigator* DBNavigator1 = nullptr;
    QPushButton* BTN_NOVO = nullptr;
    QPushButton* BTN_SALVAR = nullptr;
    QPushButton* BTN_CANCELAR = nullptr;
    QPushButton* BTN_EXCLUIR = nullptr;

    void BTN_CONSULTARClick();
    void BTN_IMPRIMIRClick();

    // The technician's code in a list entry: the text after its last "-"
    // (a name may hold "-" itself).
    static qint64 codigoDoTecnico(const QString& entrada);

protected:
    void formShow() override;
    void fillNewRow() override;
    void afterSave(bool wasNew) override;
    void afterDelete() override;
    QString deleteQuestion() const override;

private:
    void buildComissao();
    void buildMarcas();

    Painel painel_;
    // The technician and period of the rows listed, as typed: what the report names.
    QString tecnicoListado_, data1Listada_, data2Listada_;
};

namespace sales::services {
// Menus "Comissão Serviços" and "Cadastrar Marcas".
void abrirComissaoServicos(QWidget* parent);
void abrirCadastroMarcas(QWidget* parent);
} // namespace sales::services
