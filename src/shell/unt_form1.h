#pragma once
// The main window: the program's shared state (the operator at work and his
// rights, settings, company texts, printers, cards, hand-over fields). Its
// look, menus and settings loading are added by the main-window code; the
// login side lives in unt_form1_login.cpp.

#include "platform/base/subscription.h"
#include "platform/ui/main_form.h"
#include "shell/company_data.h"
#include "shell/session.h"
#include "shell/system_settings.h"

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
namespace db {
class ClientDataSet;
}
namespace report {
class Report;
}
namespace ui {
class DBGrid;
}
namespace shell {
class Toolbar;
struct ReciboPanel;
} // namespace shell

class TForm1 : public ui::MainForm {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // --- public fields, in the order the rest of the system knows them. They
    // live in the session, the settings and the company data (plain classes
    // that windows use directly); these names stay for the main window's code.
    QString& pesq_tabela = shell::session().pesq_tabela;
    QString& pesq_origem = shell::session().pesq_origem;
    QString& consvenda_origem = shell::session().consvenda_origem;
    QString& tipo_conta = shell::session().tipo_conta;
    int& cod_oper = shell::session().cod_oper;
    int& nivel_oper = shell::session().nivel_oper;
    int& alt_sld_estoq = shell::session().alt_sld_estoq;
    int& alt_receber = shell::session().alt_receber;
    int& alt_pagar = shell::session().alt_pagar;
    int& movg_pg = shell::session().movg_pg;
    int& movg_rc = shell::session().movg_rc;
    int& ac_cadprod = shell::session().ac_cadprod;
    int& ac_caixa = shell::session().ac_caixa;
    int& perm_movcaixaoutro = shell::session().perm_movcaixaoutro;
    double& limite_desc = shell::session().limite_desc;
    QString& nome_oper = shell::session().nome_oper;
    int& limite_sup = shell::settings().limite_sup;
    int& limite_esq = shell::settings().limite_esq;
    int& tam_fonte = shell::settings().tam_fonte;
    int& aviso_apagar = shell::settings().aviso_apagar;
    QString& tipo_papel = shell::settings().tipo_papel;
    int& usar_impri = shell::settings().usar_impri;
    int& impri_vias = shell::settings().impri_vias;
    QString& end_emp = shell::company().end_emp;
    QString& bairro_emp = shell::company().bairro_emp;
    QString& cidade_uf_emp = shell::company().cidade_uf_emp;
    QString& fone_emp = shell::company().fone_emp;
    QString& cnpj_emp = shell::company().cnpj_emp;
    QString& cep_emp = shell::company().cep_emp;
    QString& ie_emp = shell::company().ie_emp;
    QString& razao_emp = shell::company().razao_emp;
    QString& impr_comprovante = shell::settings().impr_comprovante;
    QString& impr_carne = shell::settings().impr_carne;
    QString& impr_relatorio = shell::settings().impr_relatorio;
    QString& impr_padrao = shell::settings().impr_padrao;
    int& tipo_jur = shell::company().tipo_jur;
    double& tx_juros = shell::company().tx_juros;
    int& venda_completa = shell::session().venda_completa;
    int& vd = shell::settings().vd;
    int& est_zero = shell::settings().est_zero;
    int& id_cliente = shell::settings().id_cliente;
    int& cartao_em_cx = shell::settings().cartao_em_cx;
    int& end_entrega_sempre = shell::settings().end_entrega_sempre;
    int& monitora = shell::settings().monitora;
    QString& caminho_servidor = shell::settings().caminho_servidor;
    QString& entrega_end = shell::session().entrega_end;
    QString& entrega_bairro = shell::session().entrega_bairro;
    QString& entrega_cidade = shell::session().entrega_cidade;
    QString& entrega_contato = shell::session().entrega_contato;
    int& impri_end = shell::settings().impri_end;
    std::array<CartaoEntry, 25>& cartoes = shell::company().cartoes;
    QString& vd_pesqavap = shell::settings().vd_pesqavap;
    QString& tipovcheque = shell::settings().tipovcheque;
    QString& tipovcartao = shell::settings().tipovcartao;
    int& usar_venc = shell::settings().usar_venc;
    QString& tipo_venda = shell::session().tipo_venda;
    QString& venda_pdv = shell::session().venda_pdv;
    QString& pesq_anterior = shell::session().pesq_anterior;
    int& modo_codigo = shell::session().modo_codigo;
    double& aut_limite_desc = shell::session().aut_limite_desc;
    int& aut_exclusao = shell::session().aut_exclusao;
    int& aut_acesso = shell::session().aut_acesso;
    int& aut_vale = shell::session().aut_vale;
    int& venda_concluida = shell::session().venda_concluida;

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
    QLabel* IMG_FUNDO = nullptr; // background picture; its popup changes it
    QLabel* LBL_EMPRESA = nullptr;
    QLabel* LBL_EMPRESA2 = nullptr;
    QLabel* LBL_NOMERAZAO = nullptr;
    QLabel* LBL_CNPJ = nullptr;
    QMenuBar* RxMainMenu1 = nullptr;
    QTimer* Timer2 = nullptr;
    shell::Toolbar* toolbar = nullptr; // Panel4, Panel1 and Panel34 with their pictures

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
    // Opener of the window that carries the background panel, when registered.
    static inline const QString kImagemFundoOpener = QStringLiteral("Panel_imgfundo");
    // Puts the picture (an empty file keeps the current one) and its stretching on the background.
    void aplicarImagemFundo(const QString& file, bool stretch);

    // Runs a menu item, toolbar picture or key by its handler name (see
    // shell/window_openers.h): the level / right check with its refusal, then
    // the window. Returns false when the item is disabled (no window yet).
    // opener, when given, is opened in place of the item's own window once the
    // item's check passed (the same window prepared another way).
    bool executarItem(const QString& handler, const QString& opener = QString());
    QAction* menuAction(const QString& handler) const;
    // Enables the items whose windows are registered.
    void atualizaItensMenu();

    // Shared helpers.
    double CalculaJuros(const QDateTime& vencimento, const QDateTime& referencia, double taxa, double valor) const;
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
    base::Subscription openersListener_;
    base::Subscription companyListener_;
    base::Subscription ending_;
    void showCompany();
    std::array<QLabel*, StatusPanelCount> statusPanels_{};
};

extern TForm1* Form1;
