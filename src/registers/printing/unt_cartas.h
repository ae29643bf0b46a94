#pragma once
// Business letters: customers chosen by one of eight filters, letter
// templates (title, rich-text body and closing, stored as RTF) with a small
// editor, letters printed for the chosen customers and their address labels.

#include "platform/ui/form.h"
#include "registers/printing/letters.h"

#include <memory>

class QComboBox;
class QColor;
class QFontComboBox;
class QToolButton;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTextCharFormat;
class QTextEdit;
class QLayout;
namespace db {
class ClientDataSet;
}
namespace ui {
class DataSource;
class DateEdit;
class DBGrid;
} // namespace ui

class TForm_cartas : public ui::Form {
    Q_OBJECT

public:
    explicit TForm_cartas(QWidget* parent = nullptr);
    ~TForm_cartas() override;

    std::unique_ptr<db::ClientDataSet> CDS_FILTRACLI;
    QComboBox* RG_FILTRO = nullptr; // "PESQUISAR CLIENTES POR"
    QGroupBox* RadioGroup2 = nullptr; // "Marque a forma da pesquisa"
    QRadioButton* RB_CONTENHA = nullptr;
    QRadioButton* RB_IGUAL = nullptr;
    QLineEdit* ED_PESQ = nullptr;
    QPushButton* Button1 = nullptr; // "Pesquisar"
    QFrame* Panel_aniver = nullptr;
    QLineEdit* ED_DIA1 = nullptr;
    QLineEdit* ED_DIA2 = nullptr;
    QPushButton* BTN_PESQANIVER = nullptr;
    QFrame* Panel_atraso = nullptr;
    ui::DateEdit* DateEdit1 = nullptr;
    ui::DateEdit* DateEdit2 = nullptr;
    QComboBox* CB_DIAS = nullptr;
    QPushButton* BTN_PESQATRASO = nullptr;
    QLabel* LBL_ENCONTRADOS = nullptr;
    ui::DBGrid* DBGrid1 = nullptr;
    QComboBox* CB_CARTA = nullptr; // "TIPO DA CARTA"
    QTextEdit* CORPO = nullptr;
    QTextEdit* FINAL = nullptr;
    QPushButton* BTN_ALTERAR = nullptr;
    QPushButton* BTN_SALVAR = nullptr;
    QPushButton* BTN_NOVA = nullptr;
    QPushButton* BTN_EXCLUIR = nullptr;
    QPushButton* BTN_IMPRIMIR = nullptr;
    QPushButton* BTN_ETIQUETAS = nullptr;
    // formatting tools: they act on the editor last entered (the closing before either)
    QFontComboBox* CB_FONTE = nullptr;
    QComboBox* CB_TAMANHO = nullptr;
    QToolButton* BTN_NEGRITO = nullptr;
    QToolButton* BTN_ITALICO = nullptr;
    QToolButton* BTN_SUBLINHADO = nullptr;
    QToolButton* BTN_ESQUERDA = nullptr;
    QToolButton* BTN_CENTRO = nullptr;
    QToolButton* BTN_DIREITA = nullptr;
    QComboBox* CB_COR = nullptr; // colour of the selected text (item data: the QColor)
    QToolButton* BTN_RECORTAR = nullptr;
    QToolButton* BTN_COPIAR = nullptr;
    QToolButton* BTN_COLAR = nullptr;
    QTextEdit* editorAtual() const { return current_; }
    void negrito();
    void italico();
    void sublinhado();
    void alinhar(Qt::Alignment alignment);
    void fonte(const QString& family);
    void tamanho(int points);
    void cor(const QColor& color);
    void recortar();
    void copiar();
    void colar();
    QFrame* Panel_opcoes = nullptr; // "INCLUIR NA CARTA"
    QRadioButton* RB_ATRASO = nullptr;
    QRadioButton* RB_PAGAS = nullptr;
    QRadioButton* RB_VENCER = nullptr;
    QRadioButton* RB_NENHUMA = nullptr;

    void Button1Click();
    void pesquisarAniversario();
    void aplicarSelecao(const letters::Selection& selection, QWidget* campo);
    void pesquisarAtraso();
    void RG_FILTROSelect();
    void CB_CARTASelect();
    void alterar();
    void novaCarta();
    void salvar();
    void excluirCarta();
    void imprimir();
    void etiquetas();
    // The import of an .rtf or .txt file into the body (true) or the closing.
    bool importar(const QString& path, bool corpo);

protected:
    void formShow() override;

private:
    void buildWindow();
    void loadTemplates();
    void setEditing(bool on);
    void say(const QString& text);
    std::vector<letters::Recipient> recipients();
    letters::Filter filter() const;

    void buildTools(QLayout* row);
    bool editavel();
    void mergeFormat(const QTextCharFormat& format);
    bool eventFilter(QObject* watched, QEvent* event) override;
    QTextEdit* current_ = nullptr;
    int templateKey_ = 0; // 0: none chosen; -1: a new template
    QString newTitle_;
};
