#pragma once
// The operators' notepad: titled notes in rich text, each operator's own and
// those shared with everyone. Notes shared by others wait to be read; moving
// onto one signs it with the reader's name and time.

#include "platform/base/subscription.h"
#include "platform/ui/form.h"

#include <memory>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPagedPaintDevice;
class QPushButton;
class QRadioButton;
class QTextEdit;
class QTimer;
class QToolButton;
namespace db {
class ClientDataSet;
}
namespace ui {
class DataSource;
class DBGrid;
} // namespace ui

class TForm_anot : public ui::Form {
    Q_OBJECT

public:
    explicit TForm_anot(QWidget* parent = nullptr);
    ~TForm_anot() override;

    std::unique_ptr<db::ClientDataSet> CDS_ANOT;
    ui::DataSource* DS_ANOT = nullptr;
    QLineEdit* Edit1 = nullptr; // "PESQUISAR POR TÍTULO"
    QRadioButton* RadioButton1 = nullptr; // "Qualquer parte"
    QRadioButton* RadioButton2 = nullptr; // "Iniciais"
    QPushButton* BTN_NOVO = nullptr; // "CRIAR NOTA" / "CANCELAR"
    ui::DBGrid* DBGrid1 = nullptr;
    QAction* ExcluirAnotao1 = nullptr;
    QAction* AlteraroNomedoTtulo1 = nullptr;
    QTextEdit* DBR_NOTAS = nullptr;
    QLabel* LBL_CRIADOPOR = nullptr;
    QToolButton* Image14 = nullptr; // "Pesquisar"
    QToolButton* Image19 = nullptr; // "Imprimir"
    QToolButton* img_salvar_anot = nullptr; // "Salvar Anotações"
    QToolButton* img_negrito_acende = nullptr;
    QToolButton* img_sublinhado_amarelo = nullptr;
    QToolButton* img_riscado_amarelo = nullptr;
    QComboBox* ColorBox1 = nullptr;
    QToolButton* img_relogio = nullptr; // "Adiciona Data Atual"
    QToolButton* img_recortar = nullptr;
    QToolButton* img_copiar = nullptr;
    QToolButton* img_colar = nullptr;
    QCheckBox* CheckBox1 = nullptr; // "Compartilhar"
    QPushButton* BTN_LERCOMPARTI = nullptr;
    QFrame* Shape1 = nullptr; // the blinking frame
    QTimer* Timer1 = nullptr;

    bool carga_anot = true; // off while a list loads: loading marks nothing as read
    int compartilhadas = 0; // shared notes waiting to be read

    void Edit1Change();
    void BTN_LERCOMPARTIClick();
    void BTN_NOVOClick();
    void img_salvar_anotClick();
    void ExcluirAnotao1Click();
    void AlteraroNomedoTtulo1Click();
    void img_negrito_acendeClick();
    void img_sublinhado_amareloClick();
    void img_riscado_amareloClick();
    void ColorBox1Select();
    void img_recortarClick();
    void img_copiarClick();
    void img_colarClick();
    void img_relogioClick();
    void Image14Click();
    void Image19Click();
    void Timer1Timer();
    void MarcarComoLido();

    // Lays the current note out on the device, a new sheet per page.
    void imprimir(QPagedPaintDevice& device);
    // The note waits to be read by the operator at work.
    bool aguardaLeitura() const;

protected:
    void formShow() override;

private:
    enum class Estilo { Negrito, Sublinhado, Riscado };
    void alternar(Estilo estilo);
    void contarAguardando();
    void pararAviso();
    void mostrarAviso();
    void mostrarNota();
    void entrarEmEdicao();
    void acenderSalvar(bool on);
    bool gravar();

    std::vector<base::Subscription> subscriptions_;
    bool mostrando_ = false; // the editor is being filled from the row
    bool editado_ = false; // the editor holds typing not yet in the row
};
