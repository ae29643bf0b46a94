#pragma once
// The services catalogue (CAD_SERVICO) and the panels other features show in
// its place: the service search of the orders and quotes, the order locator,
// and the main window's background picture. One window shows one panel.
// Picks go back through the pick protocol (shell/pick_protocol.h) to the tag
// of the asking window: a service's code (AUTOCOD) or an order's number.

#include "shell/register_window.h"

#include <QString>

#include <memory>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
namespace db {
class ClientDataSet;
}
namespace shell {
class BackgroundPanel;
}
namespace ui {
class DataSource;
class DateEdit;
class DBCurrencyEdit;
class DBEdit;
class DBGrid;
class DBNavigator;
} // namespace ui

class TForm_Servico : public shell::RegisterWindow {
    Q_OBJECT

public:
    enum class Painel { Cadastro, PesqServico, Localizar, ImgFundo };

    // Where a service picked in the search goes (Tag 0: the order, 1: the quote).
    static inline const QString kServicoOrdem = QStringLiteral("SERVICO_ORDEM");
    static inline const QString kServicoOrcamento = QStringLiteral("SERVICO_ORCAMENTO");
    // Where an order picked in the locator goes (its number as AUTOCOD).
    static inline const QString kOrdemLocalizada = QStringLiteral("ORDEM_LOCALIZADA");

    explicit TForm_Servico(Painel painel = Painel::Cadastro, QWidget* parent = nullptr);
    ~TForm_Servico() override;

    Painel painel() const { return painel_; }

    // Register.
    std::unique_ptr<db::ClientDataSet> CDS_SERVICO;
    ui::DataSource* DS_SERVICO = nullptr;
    QFrame* Panel_cadastro = nullptr;
    ui::DBEdit* DBEdit1 = nullptr; // AUTOCOD
    ui::DBEdit* DBEdit2 = nullptr; // DESC_SERV
    ui::DBCurrencyEdit* RxDBCalcEdit1 = nullptr; // VALOR
    ui::DBNavigator* DBNavigator1 = nullptr;
    QPushButton* BTN_NOVO = nullptr;
    QPushButton* BTN_SALVAR = nullptr;
    QPushButton* BTN_CANCELAR = nullptr;
    QPushButton* BTN_EXCLUIR = nullptr;

    // Service search.
    QFrame* Panel_PesqServico = nullptr;
    QLineEdit* E_PESQSERV = nullptr;
    std::unique_ptr<db::ClientDataSet> CDS_PESQSERVICO;
    ui::DBGrid* DBGrid2 = nullptr;
    QPushButton* BTN_NOVOSERV = nullptr; // "NOVO"

    // Order locator.
    QFrame* Panel_localizar = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QLineEdit* E_PESQUISA = nullptr;
    ui::DateEdit* DateEdit1 = nullptr;
    QPushButton* BTN_CONSULTAR = nullptr; // "&Consultar"
    std::unique_ptr<db::ClientDataSet> CDS_PESQUISA;
    ui::DBGrid* DBGrid1 = nullptr;

    // Background picture of the main window.
    shell::BackgroundPanel* Panel_imgfundo = nullptr;

    void ativa_btn(int edit, int browse) override;
    void BTN_EXCLUIRClick();

    void E_PESQSERVChange();
    void DBGrid2DblClick(); // hands the service back
    void BTN_NOVOSERVClick();

    void ComboBox1Change();
    void BTN_CONSULTARClick();
    void DBGrid1DblClick(); // hands the order back

protected:
    void formShow() override;
    void fillNewRow() override;
    bool refuseSave() override;
    void afterSave(bool wasNew) override;
    bool refuseDelete() override;
    QString deleteQuestion() const override { return {}; }
    QString logText(Change change) const override;

private:
    void buildCadastro();
    void buildPesquisa();
    void buildLocalizar();
    void buildImgFundo();

    Painel painel_;
};

namespace sales::services {
// The register (menu "Cadastrar Serviços"; levels 1 and 2).
void abrirCadastroServicos(QWidget* parent);
// The service search for the tag's window; the quote passes its own tag.
void pesquisarServico(QWidget* parent, const QString& tag);
// The order locator; a pick goes to TForm_Servico::kOrdemLocalizada.
void localizarOrdem(QWidget* parent);
} // namespace sales::services
