/*
 * Declares a window that owns two datasets, one for the saved queries and one for the rows a
 * statement returns. Saving and deleting go through inherited routines, and the protected
 * overrides let this screen take part in those steps. The click handlers cover what the screen
 * adds: running statements, totals and the report panel. The panel's column settings sit in
 * parallel arrays, so one index stands for one report column across all of them.
 */
#pragma once
// "Consultas Técnicas": a technician types a statement, runs it, totals up to
// three result fields, exports the rows and designs a report of up to 12
// columns. Statements and their layouts are kept in CONSTEC.

#include "platform/base/subscription.h"
#include "platform/report/report.h"
#include "shell/register_window.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class TRel_consulta_tec;
namespace db {
class ClientDataSet;
}
namespace ui {
class DataSource;
class DBComboBox;
class DBEdit;
class DBGrid;
class DBMemo;
} // namespace ui

class TForm_constec : public shell::RegisterWindow {
    Q_OBJECT

public:
    explicit TForm_constec(QWidget* parent = nullptr);
    // Defined out of line because db::ClientDataSet is only forward-declared here, and deleting it
    // through the unique_ptr members needs the full type.
    ~TForm_constec() override;

    std::unique_ptr<db::ClientDataSet> CDS_CONSGRAV; // the saved queries
    std::unique_ptr<db::ClientDataSet> CDS_CONSTEC; // the result of the statement
    ui::DataSource* DS_CONSGRAV = nullptr;
    ui::DataSource* DS_CONSTEC = nullptr;

    QComboBox* CMB_CONSULTAGRAVADA = nullptr;
    QComboBox* CMB_TABELA = nullptr;
    QListWidget* ListBox1 = nullptr;
    ui::DBMemo* M_SQL = nullptr;
    QPushButton* BTN_CRIAR = nullptr;
    QPushButton* BTN_GERAR = nullptr;
    QPushButton* BTN_SALVAR = nullptr;
    QPushButton* BTN_EXCLUIR = nullptr;
    QPushButton* BTN_RELATORIO = nullptr;
    QPushButton* BTN_IMPRMIR = nullptr;
    ui::DBGrid* DBGrid1 = nullptr;
    QLabel* LBL_TOTALREG = nullptr;
    std::array<QComboBox*, 3> CMB_TOTAL{};
    std::array<QLabel*, 3> LBL_TOTAL{};
    std::array<QLabel*, 4> rotulosTecnicos{};

    // The report panel.
    QFrame* Panel_relatorio = nullptr;
    QPushButton* Image3 = nullptr; // "Fechar"
    ui::DBEdit* E_TITULO_REL = nullptr;
    std::array<ui::DBEdit*, 3> E_TIT_TOTAL{};
    // These five arrays of 12 must keep the same size, since index i picks the settings of one
    // column in each of them.
    std::array<ui::DBComboBox*, 12> CMB_CAMPO_REL{};
    std::array<ui::DBEdit*, 12> E_TIT_CAMPO{};
    std::array<ui::DBEdit*, 12> E_POS_CAMPO{};
    std::array<ui::DBEdit*, 12> E_TAM_CAMPO{};
    std::array<ui::DBEdit*, 12> E_ALINHA_CAMPO{};
    QPushButton* BTN_SALVAR_REL = nullptr;
    QPushButton* Button1 = nullptr; // "Testar"

    void ListBox1DblClick();
    void CMB_TABELASelect();
    void BTN_CRIARClick();
    void BTN_GERARClick();
    // salvar and excluir are inherited; this screen's own part of the work belongs in the
    // overrides below.
    void BTN_SALVARClick() { salvar(); }
    void BTN_EXCLUIRClick() { excluir(); }
    void BTN_RELATORIOClick();
    void Image3Click();
    void BTN_SALVAR_RELClick();
    void Button1Click();
    void BTN_IMPRMIRClick();
    void Emformatoxls1Click();
    void CMB_CONSULTAGRAVADASelect();
    void liberarComandos(); // Ctrl+Space

    void ativa_btn(int edit, int browse) override;
    void Gravar_Relatorio_person();
    void Obter_totalizador_gravados();
    void DadosPadrao_relatorio();
    void Preencher_relatorio(TRel_consulta_tec& rel);
    static Qt::Alignment Alinhar(const QString& code);
    void atualizarTotais();

    // How "Testar" shows a report (the shared preview; tests look instead).
    static std::function<void(report::PreparedReportPtr)>& previewer();

protected:
    void fillNewRow() override;
    void beforeSave() override;
    void afterSave(bool wasNew) override;
    bool refuseDelete() override;
    void afterDelete() override;
    void afterCancel() override;

private:
    void buildWindow();
    QFrame* buildReportPanel();
    void carregarGravadas();
    void preencherListasDeCampos();
    // The caller owns the result and needs the full TRel_consulta_tec type to destroy it.
    std::unique_ptr<TRel_consulta_tec> montarRelatorio();
    QString novoTitulo_;
    // Declared last, so it is destroyed first, while the two datasets above still exist.
    std::vector<base::Subscription> subscriptions_;
};
