#pragma once
// The shop's e-mail account (REG_EMAIL over DM->CDS_CONTAEM): create, change,
// delete and test it. The password field never shows the stored value's
// sealed form; it holds the plain password while the window is open.

#include "platform/ui/form.h"
#include "tools/mail_account.h"

#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TForm_Contaemail : public ui::Form {
    Q_OBJECT

public:
    explicit TForm_Contaemail(QWidget* parent = nullptr);
    ~TForm_Contaemail() override;

    QLineEdit* DBEdit_pop3 = nullptr;
    QLineEdit* DBEdit_smtp = nullptr;
    QLineEdit* DBEdit_usuario = nullptr;
    QLineEdit* DBEdit_senha = nullptr;
    QLineEdit* DBEdit_email = nullptr;
    QLineEdit* DBEdit_enviadopor = nullptr;
    QCheckBox* CHK_AUTENTICA = nullptr;
    QComboBox* CMB_PROVEDOR_POP3 = nullptr;
    QComboBox* CMB_PROVEDOR_SMTP = nullptr;
    QLabel* LBL_INSERIR = nullptr;
    QPushButton* BTN_ALTERAR = nullptr;
    QPushButton* BTN_SALVAR = nullptr;
    QPushButton* BTN_CANCELAR = nullptr;
    QPushButton* BTN_EXCLUIR = nullptr;
    QPushButton* BTN_TESTAR = nullptr;
    QPushButton* BTN_FECHAR = nullptr;

    // Sends one message; see tools::enviarEmail. True when it went.
    bool EnviarEmail(const QString& remetente, const QString& pop3, const QString& smtp, const QString& usuario,
                     const QString& senha, const QString& autentica, const QString& anexo, const QString& destinatario,
                     const QString& nomeRemetente, const QString& assunto, const QString& corpo,
                     const QString& confirmaLeitura);
    static QString TipoConfig(const QString& tipo, const QString& provedor);
    void Ativa_campos(bool on);

    void BTN_ALTERARClick();
    void BTN_SALVARClick();
    void BTN_CANCELARClick();
    void BTN_EXCLUIRClick();
    void BTN_TESTARClick();
    void CMB_PROVEDOR_POP3Change();
    void CMB_PROVEDOR_SMTPChange();

protected:
    void formShow() override;
    void formClose() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void abrirConta();
    void mostraConta();
    void botoesNavegacao();
    bool editando() const;
    tools::MailAccount contaDosCampos() const;

    QPoint arrasto_;
    bool criando_ = false;
    bool senhaAvisada_ = false; // the unopened password is told once per window
};
