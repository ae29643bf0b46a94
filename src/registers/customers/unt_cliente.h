#pragma once
// The customer register over DM->CDS_CLIENTE. One window for the whole run
// (ensureFormCliente); every opener shows it again. It also carries the
// profit and inactive-customer panels, shown over the register by their
// openers, and the panel of temporary address defaults (F9).

#include "platform/base/subscription.h"
#include "shell/register_window.h"

#include <QString>

#include <vector>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class TPanel_inativos;
class TPanel_lucro;
namespace ui {
class DataSource;
class DBComboBox;
class DBDateEdit;
class DBEdit;
class DBMemo;
class DBNavigator;
class MaskEdit;
} // namespace ui

class TForm_cliente : public shell::RegisterWindow {
    Q_OBJECT

public:
    explicit TForm_cliente(QWidget* parent = nullptr);
    ~TForm_cliente() override;

    ui::DataSource* DS_CLIENTE = nullptr;
    ui::DBEdit* DB_CODIGO = nullptr;
    ui::DBComboBox* DB_TIPO = nullptr;
    ui::DBEdit* DB_NOME = nullptr;
    ui::DBEdit* DB_FANTASIA = nullptr;
    ui::DBEdit* DB_DIRETOR = nullptr;
    ui::DBEdit* DB_GERENTE = nullptr;
    ui::DBEdit* DB_END = nullptr;
    ui::DBEdit* DB_NUM = nullptr;
    ui::DBEdit* DB_COMPL = nullptr;
    ui::DBEdit* DB_BAIRRO = nullptr;
    ui::DBComboBox* DB_CIDADE = nullptr;
    ui::DBComboBox* DB_UF = nullptr;
    ui::DBEdit* DB_CEP = nullptr;
    ui::DBDateEdit* DB_DATANASC = nullptr;
    ui::DBDateEdit* DB_DATACAD = nullptr;
    ui::DBEdit* DB_CPFCNPJ = nullptr;
    ui::DBEdit* DB_RG = nullptr;
    ui::DBEdit* DB_OUTRODOC = nullptr;
    ui::DBComboBox* DB_ESTADOCIVIL = nullptr;
    ui::DBEdit* DB_NOMEPAI = nullptr;
    ui::DBEdit* DB_NOMEMAE = nullptr;
    ui::DBEdit* DB_CONJ = nullptr;
    ui::DBEdit* DB_FONE1CONJ = nullptr;
    ui::DBEdit* DB_FONE2CONJ = nullptr;
    ui::DBEdit* DB_PROFISSAO = nullptr;
    ui::DBEdit* DB_ONDETRABALHA = nullptr;
    ui::DBEdit* DB_RENDA = nullptr;
    ui::DBEdit* DB_FONETRAB = nullptr;
    ui::DBEdit* DB_TEMPOTRAB = nullptr;
    ui::DBEdit* DB_EMAIL = nullptr;
    ui::DBEdit* DB_FONE1 = nullptr;
    ui::DBEdit* DB_FONE2 = nullptr;
    ui::DBEdit* DB_FONE3 = nullptr;
    ui::DBEdit* DB_REFCOM = nullptr;
    ui::DBEdit* DB_REFCOM_FONE = nullptr;
    ui::DBEdit* DB_REFPES = nullptr;
    ui::DBEdit* DB_REFPES_FONE = nullptr;
    ui::DBMemo* DB_OBS = nullptr;
    ui::DBComboBox* DB_VENCROT = nullptr;
    ui::DBEdit* DB_LIMITE = nullptr;
    ui::DBEdit* DB_SALDO = nullptr;
    ui::DBComboBox* DB_ATIVO = nullptr;
    ui::DBComboBox* DB_QUALIF = nullptr;

    QPushButton* BTN_NOVO = nullptr;
    QPushButton* BTN_SALVAR = nullptr;
    QPushButton* BTN_EXCLUIR = nullptr;
    QPushButton* BTN_LOCALIZAR = nullptr;
    QPushButton* BTN_CANCELAR = nullptr;
    ui::DBNavigator* DBNavigator1 = nullptr;
    QPushButton* BTN_IMPRIMIR = nullptr;
    QPushButton* BTN_HISTORICO = nullptr;

    // Temporary defaults (F9).
    QFrame* Panel_padrao = nullptr;
    ui::MaskEdit* ED_BAIRRO_PADRAO = nullptr;
    ui::MaskEdit* ED_CIDADE_PADRAO = nullptr;
    QComboBox* CMB_UF_PADRAO = nullptr;
    ui::MaskEdit* ED_CEP_PADRAO = nullptr;
    QPushButton* BTN_CONFIRMAR_PADRAO = nullptr;
    QPushButton* BTN_CANCELAR_PADRAO = nullptr;

    TPanel_lucro* Panel_lucro = nullptr;
    TPanel_inativos* Panel_INATIVOS = nullptr;

    // Window state for the whole run.
    QString bairro_padrao, cidade_padrao, uf_padrao, cep_padrao;
    double limite_anterior = 0;

    void ativa_btn(int edit, int browse) override;
    void Ajusta_campos_tipo();

    void BTN_NOVOClick() { novo(); }
    void BTN_SALVARClick() { salvar(); }
    void BTN_CANCELARClick() { cancelar(); }
    void BTN_EXCLUIRClick() { excluir(); }
    void BTN_LOCALIZARClick();
    void BTN_IMPRIMIRClick();
    void BTN_HISTORICOClick();
    void PesquisaPorCodigo(); // F6
    void UsarPadrao(); // F8 in the district, postal-code and city fields
    void MostrarPadrao(); // F9
    void BTN_CONFIRMAR_PADRAOClick();

    void DB_CPFCNPJEnter();
    void DB_CPFCNPJExit();
    void DB_LIMITEEnter();
    void DB_LIMITEExit();
    void DB_SALDOExit();
    void DB_EMAILExit();
    void DB_CIDADEExit();

    // The register itself, without the panels (the menu's opener).
    void mostrarCadastro();
    // The openers of the two panels: shown over the register.
    void mostrarPainelLucro();
    void mostrarPainelInativos();
    // The city list of the drop-down, reloaded on every show.
    void carregarCidades();

protected:
    void formShow() override;
    void formClose() override;
    void resizeEvent(QResizeEvent* event) override;

    void fillNewRow() override;
    bool refuseSave() override;
    void beforeSave() override;
    void afterSave(bool wasNew) override;
    QString duplicateText() const override;
    bool refuseDelete() override;
    QString deleteQuestion() const override { return {}; }
    void afterDelete() override;
    void afterCancel() override;
    QString logText(Change change) const override;

private:
    void buildWindow();
    void buildDefaultsPanel();
    void fitPanels();

    bool limiteEditado_ = false;
    std::vector<base::Subscription> subscriptions_;
};

// The window of the run, created hidden on first use.
extern TForm_cliente* Form_cliente;
TForm_cliente* ensureFormCliente();
