#pragma once
// One text (and attachment) to a list of addresses: one message per address
// through the shop's account, or one "mailto:" link for the mail program.
// The list is typed or picked from suppliers, customers, salespeople or
// employees found by a search.

#include "platform/ui/form.h"
#include "tools/mass_mail_search.h"

#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
namespace db {
class ClientDataSet;
}
namespace ui {
class DataSource;
class DBGrid;
class DateEdit;
} // namespace ui

class TForm_email_massa : public ui::Form {
    Q_OBJECT

public:
    explicit TForm_email_massa(QWidget* parent = nullptr);
    ~TForm_email_massa() override;

    // What hands a "mailto:" link to the computer's mail program.
    static std::function<bool(const QUrl&)>& abrirLink();
    // The footer line of every message.
    static QString rodape();

    QComboBox* Cmb_de = nullptr;
    QComboBox* CMB_LISTA = nullptr;
    QLineEdit* Ed_assunto = nullptr;
    QLineEdit* Ed_anexar = nullptr;
    QPlainTextEdit* RichEdit2 = nullptr;
    QComboBox* cmb_grupo = nullptr;
    QComboBox* cmb_campo = nullptr;
    QLabel* LBL_COMECADO = nullptr;
    QLineEdit* Edit5 = nullptr;
    QLabel* LBL_DE = nullptr;
    QLabel* LBL_ATE = nullptr;
    ui::DateEdit* DateEdit1 = nullptr;
    ui::DateEdit* DateEdit2 = nullptr;
    ui::DBGrid* DBGrid1 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* BTN_PESQUISAR = nullptr;
    QPushButton* BTN_LIMPAR_PESQUISA = nullptr;
    QPushButton* BTN_CCO = nullptr;
    QPushButton* BTN_LIMPAR_LISTA = nullptr;
    QPushButton* BTN_ANEXAR = nullptr;
    QPushButton* BTN_ABRIR_TEXTO = nullptr;
    QPushButton* BTN_CRIAR_CONTA = nullptr;
    QPushButton* BTN_ENVIAR = nullptr;
    QPushButton* BTN_OUTLOOK = nullptr;
    QMenu* PopupLista = nullptr;
    QMenu* PopupGrade = nullptr;

    db::ClientDataSet& resultado() { return *resultado_; }

    void carregaConta(); // "DE" from the account
    void cmb_grupoChange();
    void cmb_campoChange();
    void Pesquisar();
    void LimparPesquisa();
    void AdicionarSelecionado();
    void AdicionarTodos();
    void AdicionarCCO();
    void ExcluirDaLista();
    void LimparLista();
    void Anexar();
    void AbrirTexto();
    void CriarConta();
    void EnviarViaQuiranova();
    void EnviarViaOutlook();
    // Adds an address to the list (small letters) and selects the first entry.
    void adicionaNaLista(const QString& email);

protected:
    void formShow() override;

private:
    massmail::Grupo grupo() const;
    std::unique_ptr<db::ClientDataSet> resultado_;
    ui::DataSource* DS_RESULTADO = nullptr;
    QString campoEmail_;
};
