#pragma once
// The main window: the program's shared state (the operator at work and his
// rights, settings, company texts, printers, cards, hand-over fields). Its
// look, menus and settings loading are added by the main-window code; the
// login side lives in unt_form1_login.cpp.

#include "platform/ui/main_form.h"

#include <QDateTime>
#include <QString>

#include <array>
#include <functional>
#include <memory>

class QLabel;
class QMenuBar;
class QMouseEvent;
class QAction;
class QStatusBar;
class QTimer;
class TForm_acesso;
namespace db { class ClientDataSet; }
namespace report { class Report; }
namespace ui { class DBGrid; }
namespace shell { class Toolbar; struct ReciboPanel; }

// One entry of TForm1::cartoes.
struct CartaoEntry {
    QString codigo;  // AUTCOD_CART as text
    QString nome;    // NOME_CART
};

class TForm1 : public ui::MainForm {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // --- public fields, in the order the rest of the system knows them -----
    QString pesq_tabela;
    QString pesq_origem;
    QString consvenda_origem;
    QString tipo_conta;
    int cod_oper = 0;
    int nivel_oper = 0;
    int alt_sld_estoq = 0;
    int alt_receber = 0;
    int alt_pagar = 0;
    int movg_pg = 0;
    int movg_rc = 0;
    int ac_cadprod = 0;
    int ac_caixa = 0;
    int perm_movcaixaoutro = 0;
    double limite_desc = 0;
    QString nome_oper;
    int limite_sup = 0;
    int limite_esq = 0;
    int tam_fonte = 0;
    int aviso_apagar = 0;
    QString tipo_papel;
    int usar_impri = 0;
    int impri_vias = 0;
    QString end_emp;
    QString bairro_emp;
    QString cidade_uf_emp;
    QString fone_emp;
    QString cnpj_emp;
    QString cep_emp;
    QString ie_emp;
    QString razao_emp;
    QString impr_comprovante;
    QString impr_carne;
    QString impr_relatorio;
    QString impr_padrao;
    int tipo_jur = 0;
    double tx_juros = 0;
    int venda_completa = 0;
    int vd = 0;
    int est_zero = 0;
    int id_cliente = 0;
    int cartao_em_cx = 0;
    int end_entrega_sempre = 0;
    int monitora = 0;
    QString caminho_servidor;
    QString entrega_end;
    QString entrega_bairro;
    QString entrega_cidade;
    QString entrega_contato;
    int impri_end = 0;
    std::array<CartaoEntry, 25> cartoes;
    QString vd_pesqavap;
    QString tipovcheque;
    QString tipovcartao;
    int usar_venc = 0;
    QString tipo_venda;
    QString venda_pdv;
    QString pesq_anterior;
    int modo_codigo = 0;
    double aut_limite_desc = 0;
    int aut_exclusao = 0;
    int aut_acesso = 0;
    int aut_vale = 0;

    // --- status bar: seven panels (0 "SISTEMA Comercial", 1 date, 2 time,
    // 3 "Usuário: ..." and three more) --------------------------------------
    QStatusBar* StatusBar1 = nullptr;
    static constexpr int StatusPanelCount = 7;
    QString statusPanelText(int panel) const;
    void setStatusPanelText(int panel, const QString& text);

    // --- login (unt_form1_login.cpp) ---------------------------------------
    // Carries the login that acesso accepted into these fields, by DM->acao:
    // "Abrir_Autorizacao" lends the authorizer's limit and rights (levels 1
    // and 2 only); any other mode makes the chosen operator the one at work.
    void AplicaLogin(const TForm_acesso& acesso);
    // The caller sets DM->acao first. Shows a new login window modally and
    // applies it when access was granted.
    void abrir_formAcesso();

    // The byte scramble of older databases (kept for reading them).
    static QString Criptografia(const QString& text, int key);

    // --- main window: look, settings, menus, keys, helpers (unt_form1_*.cpp) --
    QLabel* IMG_FUNDO = nullptr;  // background picture; its popup changes it
    QLabel* LBL_EMPRESA = nullptr;
    QLabel* LBL_EMPRESA2 = nullptr;
    QLabel* LBL_NOMERAZAO = nullptr;
    QLabel* LBL_CNPJ = nullptr;
    QMenuBar* RxMainMenu1 = nullptr;
    QTimer* Timer2 = nullptr;
    shell::Toolbar* toolbar = nullptr;  // Panel4, Panel1 and Panel34 with their pictures

    // Promotion job and background picture (run by the constructor).
    void FormCreate();
    // Settings, printers, company, cards (the first show).
    void FormShow();
    void Timer2Timer();
    // Exit of the window, however it is closed.
    void FormClose();
    void IMG_SAIR2Click();
    void img_operador2Click();
    void rocarImagemdeFundo1Click();

    // Runs a menu item, toolbar picture or key by its handler name (see
    // shell/window_openers.h): the level / right check with its refusal, then
    // the window. Returns false when the item is disabled (no window yet).
    bool executarItem(const QString& handler);
    QAction* menuAction(const QString& handler) const;
    // Enables the items whose windows are registered.
    void atualizaItensMenu();

    // Shared helpers.
    double CalculaJuros(const QDateTime& vencimento, const QDateTime& referencia, double taxa,
                        double valor) const;
    static double ArredondaPorDecimal(int decimais, double valor);
    // False for a column that is not one of the operator's right flags.
    bool TemPermissao(const QString& coluna, const QString& codigo) const;
    // Writes the grid's rows to exportados/<caption>.xlsx in the program
    // folder and opens it; returns the file written (empty when nothing was).
    QString ExportarExcel(ui::DBGrid& grid, db::ClientDataSet& dados, const QString& titulo,
                          db::ClientDataSet* dados2 = nullptr);
    void AbrirAjuda();
    QString PastaBanco() const;
    void ImprimirRelatorio(std::unique_ptr<report::Report> relatorio, const QString& subtitulo);
    void CalculadoraContamira1Click();
    // Prepares the free-receipt panel of a window before it is shown.
    void AbrirRecibo(shell::ReciboPanel& painel);

    // The print dialog (src/reports); the program sets it at start-up.
    static std::function<void(std::unique_ptr<report::Report>, const QString&)>& printDialog();
    // Opens a file with the desktop's handler (the exported spreadsheet, the
    // help manual ajuda/index.html); false when it did not open. Tests replace it.
    static std::function<bool(const QString& path)>& desktopOpener();

protected:
    void formShow() override;
    void formClose() override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void buildMainWindow();
    void buildMenus();
    void mapFunctionKeys();
    void runPromotionJob();
    void loadBackgroundPicture();
    void readSettings();
    void readPrinters();
    void readCompany();
    void readCards();
    bool shownOnce_ = false;
    int openersListener_ = 0;
    std::array<QLabel*, StatusPanelCount> statusPanels_{};
};

extern TForm1* Form1;
