#pragma once
// The system configuration: where the database lives, how sale receipts
// print, which printer serves each kind of document, and the sales switches.
// Writes config.ini and copies the values into the main window's fields at
// once (the database location waits for the next start).

#include "platform/ui/form.h"

#include <QStringList>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;

class TForm_configsis : public ui::Form {
    Q_OBJECT

public:
    explicit TForm_configsis(QWidget* parent = nullptr);
    ~TForm_configsis() override;

    QTabWidget* PageControl1 = nullptr;
    QWidget* TabBanco = nullptr; // "Banco de dados"
    QWidget* TabImpressao = nullptr; // "Impressão"
    QWidget* TabExtras1 = nullptr; // "Extras I"
    QWidget* TabExtras2 = nullptr; // "Estras II"
    QTabWidget* PageControl2 = nullptr; // "Comprovantes", "Definir Impressoras"

    // --- "Banco de dados" -----------------------------------------------------
    QRadioButton* RadioButton1 = nullptr; // standalone
    QRadioButton* RadioButton2 = nullptr; // client
    QLabel* LBL_CAMMAQ = nullptr;
    QLineEdit* ED_CAMMAQ = nullptr;
    QPushButton* BitBtn2 = nullptr; // "..."
    QLabel* LBL_SERVIDOR = nullptr;
    QLineEdit* Edit1 = nullptr; // server name or address
    QLabel* LBL_CAMSERV = nullptr;
    QLineEdit* ED_CAMSERV = nullptr;
    QPushButton* Button3 = nullptr; // "Testar" (local path)
    QPushButton* Button2 = nullptr; // "Testar" (server path)
    QPushButton* btn_salvar1 = nullptr;

    // --- "Comprovantes" -------------------------------------------------------
    QCheckBox* CheckBox1 = nullptr;
    QComboBox* CMB_VIAS = nullptr;
    QLineEdit* E_MARG_E_NOR = nullptr;
    QLineEdit* E_MARG_S_NOR = nullptr;
    QComboBox* cmb_fontbob = nullptr;
    QComboBox* CMB_COMPRO = nullptr;
    QCheckBox* CheckBox4 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* btn_salvar2 = nullptr;

    // --- "Definir Impressoras" ------------------------------------------------
    QComboBox* ComboBox1 = nullptr; // receipts
    QComboBox* ComboBox2 = nullptr; // booklets
    QComboBox* ComboBox3 = nullptr; // reports
    QPushButton* Button5 = nullptr;

    // --- "Extras I" -----------------------------------------------------------
    QCheckBox* check_contaspag = nullptr;
    QComboBox* CMB_TIPOVCART = nullptr;
    QComboBox* CMB_TIPOVCHEQ = nullptr;
    QCheckBox* cheq_vendedor = nullptr;
    QCheckBox* check_estoqzero = nullptr;
    QCheckBox* Check_pcvendavista = nullptr;
    QComboBox* ComboBox4 = nullptr; // "A Prazo", "A Vista"
    QCheckBox* Check_control_venc = nullptr;
    QPushButton* Button1 = nullptr;

    // --- "Estras II" ----------------------------------------------------------
    QCheckBox* Check_id_clientesempre = nullptr;
    QCheckBox* Check_cartao_em_caixa = nullptr;
    QCheckBox* Check_end_entrega = nullptr;
    QCheckBox* Check_monitora = nullptr;
    QPushButton* Button7 = nullptr;

    // The product composition editor hosts itself here (setCompositionPanel);
    // while it is visible the show and close rules below do not apply.
    QWidget* PANEL_COMPOSI = nullptr;
    void setCompositionPanel(QWidget* panel);

    // Only the database tab and the second extras tab (the data module's
    // opening before the first connection).
    void hideTabsForFirstStart();

    // --- handlers -------------------------------------------------------------
    void RadioButton1MouseUp();
    void RadioButton2MouseUp();
    void BitBtn2Click();
    void Button3Click(); // local test
    void Button2Click(); // server test
    void btn_salvar1Click();
    void btn_salvar2Click();
    void Button5Click();
    void Button1Click(); // also Button7
    void Check_end_entregaMouseUp();

    // Set by a failed connection test, cleared by each "Testar"; outlives the
    // window and decides whether closing in client mode ends the program.
    static bool falha_conexao;

    // Where the names of the printer lists come from (the system's list, in
    // the order print positions refer to). Replaceable for tests.
    static std::function<QStringList()> systemPrinters;
    // Ends the program when it cannot work without a database. Ends only this
    // process, at once. Replaceable for tests.
    static std::function<void()> encerraPrograma;

protected:
    void formShow() override;
    void formClose() override;

private:
    void buildDatabaseTab();
    void buildReceiptTab(QWidget* page);
    void buildPrinterTab(QWidget* page);
    void buildExtrasTabs();
    void setStandaloneFields(bool standalone);
    // Refused: the server refused the login, or this terminal has none.
    enum class TestResult { BadFileName, Failed, Refused, Connected };
    TestResult testConnection(QLineEdit* checkedPath, bool serverButton);
    // The program already works on a database (opened from the menu) and it
    // still answers: what the window shows was not saved, the run goes on.
    static bool runningDatabaseAnswers();
    void logChange(const QString& text);
    void fillFromConfig();
    void fillPrinterLists();
};
