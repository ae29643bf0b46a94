#pragma once
// Backup of the database (and the product pictures) into zip archives copied
// to a list of folders, and the restore of such an archive.

#include "platform/ui/form.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTreeView;
class QFileSystemModel;
class QModelIndex;

namespace db {
class ClientDataSet;
}
namespace ui {
class DataSource;
class DBGrid;
class DateEdit;
} // namespace ui

class TForm_bacrest : public ui::Form {
    Q_OBJECT
public:
    enum class Painel { Backup, Restauracao, MovCaixa };

    explicit TForm_bacrest(QWidget* parent = nullptr);
    ~TForm_bacrest() override;

    // Shows the chosen panel at the top left corner.
    void mostrar(Painel painel);

    std::unique_ptr<db::ClientDataSet> CDS_CAMINHO;
    ui::DataSource* DS_CAMINHO = nullptr;

    // backup panel
    QFrame* Panel2 = nullptr;
    ui::DBGrid* DBGrid1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr; // "Caminhos que falharam"
    QCheckBox* CheckBox1 = nullptr;
    QPushButton* BitBtn1 = nullptr; // "&INICIAR BACKUP"
    QPushButton* Button2 = nullptr; // "NOVO"
    QPushButton* Button1 = nullptr; // "Excluir"
    QFrame* Panel3 = nullptr; // "INFORME O CAMINHO"
    QLineEdit* Edit1 = nullptr;
    QPushButton* Button3 = nullptr; // "INCLUIR"
    QPushButton* Button4 = nullptr; // "CANCELAR"

    // restore panel
    QFrame* Panel1 = nullptr;
    QTreeView* DirectoryListBox1 = nullptr;
    QListWidget* Files_rest = nullptr;
    QLineEdit* EDIT_CAMINHO = nullptr;
    QPushButton* BitBtn3 = nullptr; // "&RESTAURAR"

    // cash-report options: the cash book fills the lists and reads the choices
    QFrame* Panel_mov_caixa = nullptr;
    ui::DateEdit* DATA_INI = nullptr;
    ui::DateEdit* DATA_FIM = nullptr;
    QComboBox* CATEGORIA = nullptr; // "Todas" first
    QComboBox* ESPECIE = nullptr;
    QComboBox* OPERADOR = nullptr;
    QPushButton* BTN_IMPRIMIR = nullptr;

signals:
    // "Imprimir" of the cash-report panel: the cash book prints what was chosen.
    void imprimirMovCaixa();

public:
    void BitBtn1Click();
    void Button2Click();
    void Button1Click();
    void Button3Click();
    void Button4Click();
    void BitBtn3Click();
    // Lists the backup archives of a folder.
    void mostrarPasta(const QString& folder);
    // The folder tree opened and scrolled to the program folder, until the
    // operator picks another folder.
    void irParaPastaInicial();
    void Files_restMouseUp();

protected:
    void formShow() override;

private:
    void fimDaEntrada();
    void restaurarImagens(const QString& zipPath);
    void restaurarBanco(const QString& zipPath);

    QFileSystemModel* folders_ = nullptr;
    QString pasta_;
    QString pastaInicial_;
};
