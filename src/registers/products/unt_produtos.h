#pragma once
// The product register over DM->CDS_PRODUTOS (with its nested grade and
// composition rows): key of a new product (generated or typed), cost and
// price reactions to what the operator types, stock adjustment panel, photo,
// internal bar code, tax-code checks and picks, product sheet and the
// activity-log lines of price, commission, stock and delete.

#include "shell/register_window.h"

#include <QImage>
#include <QString>

#include <array>
#include <memory>
#include <set>
#include <vector>

class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class TVrkDBBarcode;
namespace db {
class ClientDataSet;
}
namespace ui {
class DataSource;
class DBCheckBox;
class DBComboBox;
class DBDateEdit;
class DBEdit;
class DBGrid;
class DBLookupComboBox;
class DBNavigator;
} // namespace ui

class TForm_produtos : public shell::RegisterWindow {
    Q_OBJECT

public:
    explicit TForm_produtos(QWidget* parent = nullptr);
    ~TForm_produtos() override;

    // Reopens DM->CDS_PRODUTOS with the register's columns, in code order.
    static void abrirProdutos();

    ui::DataSource* DS_PRODUTOS = nullptr;
    // Identity
    ui::DBEdit* DB_CODIGO = nullptr;
    QLabel* LBL_CODIGO = nullptr;
    ui::DBEdit* DB_NOME = nullptr;
    ui::DBEdit* DB_REF = nullptr;
    ui::DBDateEdit* DB_DATAC = nullptr;
    ui::DBEdit* DB_CODFOR = nullptr;
    QLineEdit* NomeFornecedor = nullptr;
    QPushButton* IMG_PESQFOR = nullptr;
    ui::DBEdit* DB_CODCLASSE = nullptr;
    ui::DBLookupComboBox* NomeClasse = nullptr;
    ui::DBEdit* DB_CODSUBCLA = nullptr;
    ui::DBLookupComboBox* NomeSubclass = nullptr;
    ui::DBComboBox* DB_UND = nullptr;
    ui::DBEdit* DB_CODBARRA = nullptr;
    QPushButton* BTN_GERAR = nullptr;
    TVrkDBBarcode* VrkDBBarcode1 = nullptr;
    ui::DBCheckBox* DB_ATIVO = nullptr;
    // Stock and dates
    ui::DBEdit* DB_ESTOQUE = nullptr;
    QPushButton* IMG_ALTESTOQUE = nullptr;
    ui::DBEdit* DB_ESTOQMIN = nullptr;
    QLabel* LBL_VENC = nullptr;
    ui::DBDateEdit* DB_VENC = nullptr;
    ui::DBDateEdit* DB_DATAATUAL = nullptr;
    ui::DBDateEdit* DB_DATACOMPRA = nullptr;
    // Cost
    ui::DBEdit* DB_CUSTO = nullptr;
    ui::DBEdit* DB_IPI = nullptr;
    ui::DBEdit* DB_FRETE = nullptr;
    ui::DBEdit* DB_OUTROS = nullptr;
    ui::DBCheckBox* DB_FRETECI = nullptr;
    ui::DBEdit* DB_CUSTOF = nullptr;
    // Tabs
    QTabWidget* PageControl1 = nullptr;
    ui::DBGrid* DBGrid_grade = nullptr;
    QLabel* LBL_OBS = nullptr;
    ui::DBGrid* DBGrid_composi = nullptr;
    ui::DBEdit* DB_ICMS_E = nullptr;
    ui::DBEdit* DB_ICMS_S = nullptr;
    ui::DBEdit* DB_CST_ICMS = nullptr;
    ui::DBEdit* DB_CST_IPI = nullptr;
    ui::DBEdit* DB_IPI2 = nullptr;
    ui::DBEdit* DB_CST_PIS = nullptr;
    ui::DBEdit* DB_PIS = nullptr;
    ui::DBEdit* DB_CST_CONFINS = nullptr;
    ui::DBEdit* DB_CONFINS = nullptr;
    ui::DBEdit* DB_CFOP = nullptr;
    ui::DBEdit* DB_NCM = nullptr;
    ui::DBEdit* DB_MVA = nullptr;
    // Retail / wholesale: margin, term, discount, cash, promotion, valid until
    ui::DBEdit* DB_ML_PRAZO = nullptr;
    ui::DBEdit* DB_PV_PRAZO = nullptr;
    ui::DBEdit* DB_DESC = nullptr;
    ui::DBEdit* DB_PV_VISTA = nullptr;
    ui::DBEdit* DB_PROMO = nullptr;
    ui::DBDateEdit* DB_VALIDADE = nullptr;
    ui::DBEdit* DB_ML_PRAZOAT = nullptr;
    ui::DBEdit* DB_PV_PRAZOAT = nullptr;
    ui::DBEdit* DB_DESCAT = nullptr;
    ui::DBEdit* DB_PV_VISTAAT = nullptr;
    ui::DBEdit* DB_PROMOAT = nullptr;
    ui::DBDateEdit* DB_VALIDADEAT = nullptr;
    ui::DBEdit* DB_COMIS_AV = nullptr;
    ui::DBEdit* DB_COMIS_AP = nullptr;
    ui::DBEdit* DB_COMISAT_AV = nullptr;
    ui::DBEdit* DB_COMISAT_AP = nullptr;
    // Photo
    QLabel* img_foto = nullptr;
    QPushButton* IMG_OBTERFOTO = nullptr; // "Obter Foto"
    QAction* RemoveraFoto1 = nullptr;
    // Buttons
    QPushButton* BTN_NOVO = nullptr;
    QPushButton* BTN_SALVAR = nullptr;
    QPushButton* BTN_EXCLUIR = nullptr;
    QPushButton* BTN_LOCALIZAR = nullptr;
    QPushButton* BTN_CANCELAR = nullptr;
    QPushButton* BTN_DUPLICAR = nullptr;
    QPushButton* BTN_IMPRIMIR = nullptr;
    ui::DBNavigator* DBNavigator1 = nullptr;
    // Stock adjustment panel ("Ajuste de Estoque")
    QFrame* Panel_estoque = nullptr;
    QLabel* LBL_SALDO = nullptr;
    QLineEdit* ED_QUANT = nullptr;
    QPushButton* BTN_ACRESCENTAR = nullptr;
    QPushButton* BTN_SUBTRAIR = nullptr;

    // The product search and the sales screens open the window without Locate.
    bool localizarDesativado = false;

    // Change marks of the activity log (set only while a stored product is edited).
    bool alt_vista = false, alt_prazo = false, alt_vistaat = false, alt_prazoat = false;
    std::array<bool, 4> alt_comissao{}; // retail cash, retail term, wholesale cash, wholesale term

    void ativa_btn(int edit, int browse) override;
    void EditarProduto();
    bool checa_tributo(const QString& tipo, const QString& codigo, QWidget* edit);

    // Price rules (the window's own reactions call them).
    void Calcula_custofinal();
    void Calcula_DescVista();
    void Calcula_descVistaAt();
    void Calcula_lucroPrazo();
    void Calcula_lucroPrazoAt();

    // Buttons and handlers
    void BTN_NOVOClick() { novo(); }
    void BTN_SALVARClick() { salvar(); }
    void BTN_CANCELARClick() { cancelar(); }
    void BTN_EXCLUIRClick() { excluir(); }
    void BTN_LOCALIZARClick();
    // Duplicate and fiscal copy (unt_produtos_copias.cpp).
    void BTN_DUPLICARClick();
    void LBL_CODIGODblClick();
    // Grade and composition tabs (unt_produtos_grade.cpp).
    void incluirGrade();
    void alterarGrade();
    void excluirGrade();
    void excluirTodaGrade();
    void incluirComposicao();
    void alterarComposicao();
    void excluirComposicao();
    void excluirTodaComposicao();
    void BTN_IMPRIMIRClick();
    void BTN_GERARClick();
    void AtualizaPreco(); // F8
    void pesquisarFornecedor();
    void pesquisarTributo(int tag);
    void abrirPainelEstoque();
    void fecharPainelEstoque();
    void BTN_ACRESCENTARClick() { ajustarEstoque(true); }
    void BTN_SUBTRAIRClick() { ajustarEstoque(false); }
    // Photo: attach a picture file, enlarge, remove.
    void obterFoto(const QString& file);
    void IMG_OBTERFOTOClick();
    void img_fotoClick();
    void RemoveraFoto1Click();

    // Exit handlers of the fields (they act only on what the operator typed).
    void DB_CODFORExit();
    void DB_CODSUBCLAExit();
    void DB_CUSTOExit();
    void DB_ML_PRAZOExit();
    void DB_PV_PRAZOExit();
    void DB_DESCExit();
    void DB_PV_VISTAExit();
    void DB_ML_PRAZOATExit();
    void DB_PV_PRAZOATExit();
    void DB_DESCATExit();
    void DB_PV_VISTAATExit();

    // The photo shown now (empty image when none).
    QImage foto() const { return photo_; }
    // The picture file waiting for a new product's code.
    QString fotoPendente() const { return pendingPhoto_; }

protected:
    void formShow() override;
    void formClose() override;
    void fillNewRow() override;
    bool refuseSave() override;
    void beforeSave() override;
    void afterSave(bool wasNew) override;
    void afterCancel() override;
    QString duplicateText() const override;
    bool refuseDelete() override;
    QString deleteQuestion() const override { return {}; }
    QString logText(Change change) const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWindow();
    void wireCopies();
    void wireGradeAndComposition();
    QWidget* buildIdentity();
    QWidget* buildCost();
    QTabWidget* buildTabs();
    QWidget* buildPhoto();
    QFrame* buildStockPanel();
    void wireReactions();
    // Runs reaction when the field is left after the operator typed into it.
    void reactToTyping(QWidget* edit, void (TForm_produtos::*reaction)());
    void markCommission(int index);
    bool editingStored() const;
    void refreshLookups();
    void showPhoto();
    void setGradeEnabled(bool on);
    void ajustarEstoque(bool add);
    void writeLog(const QString& text) const;
    QString productText() const;
    double value(const char* column) const;
    bool isBlank(const char* column) const;
    void setValue(const char* column, double v);
    void touchPriceDate();
    void retailTermTyped(bool wholesale);
    void cashTyped(bool wholesale);
    void loadSubclassList(const QString& classCode);
    QString companyRegime() const;
    void hidePanels();

    std::unique_ptr<db::ClientDataSet> classList_;
    std::unique_ptr<db::ClientDataSet> subclassList_;
    std::vector<base::Subscription> subscriptions_;
    std::set<QWidget*> typed_;
    double comisPadraoAv_ = 0;
    double comisPadraoAp_ = 0;
    // ICMS rates of the last new product saved (0: none), for the next new one.
    double icmsE_ = 0;
    double icmsS_ = 0;
    // Units added (or, negative, taken) through the stock panel since the last
    // save or cancel; the save adds them to the stock stored by then.
    double stockDelta_ = 0;
    bool stockAdjusted_ = false;
    QString pendingPhoto_;
    QImage photo_;
    QString shownSupplier_ = QStringLiteral("?");
    QString listedClass_ = QStringLiteral("?");
};
