/*
 * Lists and prints a technician's service commissions for a period, or maintains the brands table,
 * depending on the panel chosen at construction. For commissions, formShow fills the technician
 * list, BTN_CONSULTARClick opens CDS_COMISSAO and remembers the filters it used, and
 * BTN_IMPRIMIRClick prints that same set under those filters. For brands, CDS_MARCA and the
 * buttons are handed to the RegisterWindow base, and the short methods near the end supply what is
 * particular to brands. Only one panel is built, so code that serves both must test painel_ before
 * touching a panel's members.
 */
#include "sales/services/unt_comiss_sev.h"
#include "sales/services/headed_panel.h"
#include "sales/services/stored_row.h"

#include "data/unt_mod.h"
#include "platform/base/format.h"
#include "platform/base/money.h"
#include "platform/db/client_dataset.h"
#include "platform/db/sql_query.h"
#include "platform/report/elements.h"
#include "platform/ui/bound.h"
#include "platform/ui/button_row.h"
#include "platform/ui/data_source.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_navigator.h"
#include "platform/ui/wait_cursor.h"
#include "registers/common/window_doors.h"
#include "sales/services/report_sql.h"
#include "sales/services/unt_rel_servicos.h"
#include "shell/company_data.h"
#include "shell/error_door.h"
#include "shell/program_message.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {} // namespace

TForm_comiss_sev::TForm_comiss_sev(Painel painel, QWidget* parent) : shell::RegisterWindow(parent), painel_(painel)
{
    setObjectName(QStringLiteral("Form_comiss_sev"));
    setCaption(QStringLiteral("QUIRANOVA - Comissão de Serviços"));
    auto* layout = new QVBoxLayout(this);
    // The other panel's controls and data set are not created at all.
    if (painel_ == Painel::Comissao) {
        buildComissao();
        layout->addWidget(Panel_comissao);
    } else {
        buildMarcas();
        layout->addWidget(Panel_marcas);
        resize(428, 230);
    }
}

// Placed where ClientDataSet is a complete type, which deleting the data sets requires.
TForm_comiss_sev::~TForm_comiss_sev() = default;

// --- commissions ----------------------------------------------------------------------

void TForm_comiss_sev::buildComissao()
{
    Panel_comissao = sales::services::headedPanel(this, QStringLiteral("COMISSÃO DE SERVIÇOS POR TÉCNICO"),
                                                  QStringLiteral("Panel_comissao"));
    QWidget* p = Panel_comissao;
    ComboBox1 = new QComboBox(p);
    ComboBox1->setMinimumWidth(260);
    DateEdit1 = new ui::DateEdit(p);
    DateEdit2 = new ui::DateEdit(p);
    BTN_CONSULTAR = new QPushButton(QStringLiteral("Consultar"), p);
    BTN_IMPRIMIR = new QPushButton(QStringLiteral("IMPRIMIR"), p);
    CDS_COMISSAO = std::make_unique<db::ClientDataSet>();
    CDS_COMISSAO->setConnection(&DM->CONEX);
    CDS_COMISSAO->setCommandText(sales::services::report_sql::commission());
    CDS_COMISSAO->setPacketRecords(-1);
    // The rows come from a join and are just listed and printed, so nothing is edited through this
    // set.
    CDS_COMISSAO->setReadOnly(true);
    // The sum is taken over the loaded rows and read by this name in BTN_CONSULTARClick, so the
    // total needs no second query.
    CDS_COMISSAO->addAggregate(QStringLiteral("TOTAL_COMISSAO"), QStringLiteral("SUM(COMISSAO_SERV)"));
    DBGrid1 = new ui::DBGrid(p);
    DBGrid1->setDataSource(new ui::DataSource(CDS_COMISSAO.get(), this));
    // VALORFINAL, headed TOTAL, is the alias given in report_sql::commission: the service's total
    // after the discount. Rows with total 200 and discount 10 show 180,00.
    DBGrid1->setColumns(
        {{QStringLiteral("N_ORDSV"), QStringLiteral("ORDEM"), QStringLiteral("#00000"), 60},
         {QStringLiteral("DATA_ABR"), QStringLiteral("ABERTURA"), {}, 85},
         {QStringLiteral("DATA_CON"), QStringLiteral("CONCLUSÃO"), {}, 85},
         {QStringLiteral("DESC_SERV"), QStringLiteral("SERVIÇO"), {}, 220},
         {QStringLiteral("QUT_SERV"), QStringLiteral("QUT"), {}, 45},
         {QStringLiteral("VALOR"), QStringLiteral("VALOR"), QStringLiteral("#,##0.00"), 80},
         {QStringLiteral("DESC_COMISS"), QStringLiteral("DESC %"), QStringLiteral("#0.00"), 60},
         {QStringLiteral("VALORFINAL"), QStringLiteral("TOTAL"), QStringLiteral("#,##0.00"), 85},
         {QStringLiteral("COMISSAO_SERV"), QStringLiteral("COMISSÃO"), QStringLiteral("#,##0.00"), 85}});
    DBGrid1->setRowSelect(true);
    DBGrid1->setMinimumSize(840, 300);
    LBL_CONTADOR = new QLabel(QStringLiteral("0"), p);
    LBL_CONTADOR->setObjectName(QStringLiteral("LBL_CONTADOR"));
    E_TOTALPAGO = new QLineEdit(QStringLiteral("R$ 0,00"), p);
    E_TOTALPAGO->setReadOnly(true);
    E_TOTALPAGO->setMaximumWidth(140);
    E_TOTALPAGO->setAlignment(Qt::AlignRight);

    auto* filtro = new QGridLayout;
    filtro->addWidget(new QLabel(QStringLiteral("Técnico Executor:"), p), 0, 0);
    filtro->addWidget(ComboBox1, 1, 0);
    filtro->addWidget(new QLabel(QStringLiteral("PERÍODO DE:"), p), 0, 1);
    filtro->addWidget(DateEdit1, 1, 1);
    filtro->addWidget(new QLabel(QStringLiteral("ATÉ"), p), 0, 2);
    filtro->addWidget(DateEdit2, 1, 2);
    filtro->addWidget(BTN_CONSULTAR, 1, 3);
    filtro->setColumnStretch(4, 1);
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(LBL_CONTADOR);
    rodape->addWidget(
        new QLabel(QStringLiteral("Serviço(s)  -  Somente Serviços já Concluídos entram na Pesquisa"), p));
    rodape->addStretch();
    rodape->addWidget(new QLabel(QStringLiteral("Total Comissão..:"), p));
    rodape->addWidget(E_TOTALPAGO);
    rodape->addWidget(BTN_IMPRIMIR);
    // Relies on headedPanel giving the panel a QVBoxLayout; the cast does not check it.
    auto* layout = static_cast<QVBoxLayout*>(p->layout());
    layout->addLayout(filtro);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(rodape);
    // In a dialog Qt lets Enter press an auto-default button. With that off, Enter in DateEdit2
    // runs the query through the key map below and does not also press a button.
    for (QPushButton* b : {BTN_CONSULTAR, BTN_IMPRIMIR})
        b->setAutoDefault(false);
    connect(BTN_CONSULTAR, &QPushButton::clicked, this, [this] { BTN_CONSULTARClick(); });
    connect(BTN_IMPRIMIR, &QPushButton::clicked, this, [this] { BTN_IMPRIMIRClick(); });
    keys().onEnter(DateEdit2, [this] { BTN_CONSULTARClick(); });
}

// Takes the code from an entry built by formShow as name, hyphen, code. The last hyphen is the one
// that counts, so "TEC-A-12" gives 12 although the name has a hyphen too. Text whose end is not a
// number gives 0.
qint64 TForm_comiss_sev::codigoDoTecnico(const QString& entrada)
{
    return entrada.mid(entrada.lastIndexOf(QLatin1Char('-')) + 1).trimmed().toLongLong();
}

// Runs the query once a technician and two valid dates are given, then updates the count and the
// total from the loaded rows.
void TForm_comiss_sev::BTN_CONSULTARClick()
{
    if (ComboBox1->currentIndex() < 0) {
        shell::warn(QStringLiteral("Informe o vendedor"));
        ComboBox1->setFocus();
        return;
    }
    if (!DateEdit1->hasValidDate() || !DateEdit2->hasValidDate()) {
        shell::warn(QStringLiteral("Favor informe as Datas do Período de vendas!"));
        DateEdit1->setFocus();
        return;
    }
    try {
        ui::WaitCursor wait;
        // Closed before the parameters change, so that open runs the statement again with the new
        // ones.
        CDS_COMISSAO->close();
        CDS_COMISSAO->setParam(QStringLiteral("TECNICO"), codigoDoTecnico(ComboBox1->currentText()));
        CDS_COMISSAO->setParam(QStringLiteral("DATA1"), DateEdit1->date());
        CDS_COMISSAO->setParam(QStringLiteral("DATA2"), DateEdit2->date());
        CDS_COMISSAO->open();
        // Kept after open has succeeded, so the printed heading describes the listed rows even if
        // the operator changes the filters afterwards.
        tecnicoListado_ = ComboBox1->currentText();
        data1Listada_ = DateEdit1->text();
        data2Listada_ = DateEdit2->text();
        LBL_CONTADOR->setText(QString::number(CDS_COMISSAO->recordCount()));
        const double total = CDS_COMISSAO->aggregateByName(QStringLiteral("TOTAL_COMISSAO"))->asFloat();
        E_TOTALPAGO->setText(base::reais(total));
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

// Prints the rows already listed, without running the query again when the set is open.
void TForm_comiss_sev::BTN_IMPRIMIRClick()
{
    try {
        // Declared outside the inner block so that the report outlives the wait cursor, which ends
        // before printing starts.
        std::unique_ptr<TRel_servicos> rel;
        {
            ui::WaitCursor wait;
            // A print with no query run prints the empty list.
            if (!CDS_COMISSAO->isActive()) {
                // The statement needs its three parameters bound even for an empty list; -1 stands
                // in for a technician and today for both dates.
                CDS_COMISSAO->setParam(QStringLiteral("TECNICO"), -1);
                CDS_COMISSAO->setParam(QStringLiteral("DATA1"), QDate::currentDate());
                CDS_COMISSAO->setParam(QStringLiteral("DATA2"), QDate::currentDate());
                CDS_COMISSAO->open();
                // No query has set the heading texts for this listing, so they take whatever the
                // filters show now.
                tecnicoListado_ = ComboBox1->currentText();
                data1Listada_ = DateEdit1->text();
                data2Listada_ = DateEdit2->text();
            }
            // The report works on the window's own set through a plain pointer, so the set must
            // stay open and alive until the printing is done.
            rel = std::make_unique<TRel_servicos>(CDS_COMISSAO.get());
            rel->QRL_DATA1_COMISS->setCaption(data1Listada_);
            rel->QRL_DATA2_COMISS->setCaption(data2Listada_);
            rel->QRL_EMPRESA_COMISS->setCaption(registers::nomeEmpresa());
            rel->QRL_TECNICO->setCaption(tecnicoListado_);
            rel->QRL_RAZAO_COMISS->setCaption(shell::company().razao_emp);
        }
        // The report member is moved out of rel, so the captions had to be set before this and rel
        // must not use it afterwards.
        registers::imprimirRelatorio(std::move(rel->QRP_COMISS_SERV), QStringLiteral("Relatório de Comissão"));
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

// --- brands ----------------------------------------------------------------------------

void TForm_comiss_sev::buildMarcas()
{
    Panel_marcas = sales::services::headedPanel(this, QStringLiteral("CADASTRO DE MARCAS P/ ORDEM DE SERVIÇO"),
                                                QStringLiteral("Panel_marcas"));
    QWidget* p = Panel_marcas;
    CDS_MARCA = std::make_unique<db::ClientDataSet>();
    CDS_MARCA->setConnection(&DM->CONEX);
    CDS_MARCA->setCommandText(QStringLiteral("SELECT AUTOCOD, NOME_MAR FROM MARCAS ORDER BY AUTOCOD"));
    CDS_MARCA->setPacketRecords(-1);
    auto* source = new ui::DataSource(CDS_MARCA.get(), this);
    ui::Binder in(p, source);
    DBEdit1 = in.edit(QStringLiteral("AUTOCOD"), {.maxWidth = 90});
    // The code is shown but not typed; a new row's code appears when afterSave has the rows read
    // again.
    DBEdit1->setReadOnly(true);
    DBEdit1->setEnabled(false);
    DBEdit2 = in.edit(QStringLiteral("NOME_MAR"), {.maxLength = 50});
    DBEdit2->setMinimumWidth(260);
    DBNavigator1 = new ui::DBNavigator(source, p);
    BTN_NOVO = new QPushButton(QStringLiteral("&NOVO"), p);
    BTN_SALVAR = new QPushButton(QStringLiteral("&SALVAR"), p);
    BTN_CANCELAR = new QPushButton(QStringLiteral("&CANCELAR"), p);
    BTN_EXCLUIR = new QPushButton(QStringLiteral("&EXCLUIR"), p);
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("AutoCódigo"), p), 0, 0);
    g->addWidget(DBEdit1, 1, 0);
    g->addWidget(new QLabel(QStringLiteral("NOME DA MARCA"), p), 0, 1);
    g->addWidget(DBEdit2, 1, 1);
    auto* layout = static_cast<QVBoxLayout*>(p->layout());
    layout->addLayout(g);
    layout->addStretch();
    layout->addLayout(ui::buttonRow({DBNavigator1, nullptr}));
    layout->addLayout(ui::buttonRow({BTN_NOVO, BTN_SALVAR, BTN_CANCELAR, BTN_EXCLUIR}));
    // From here the base class works with this set and these buttons, so both must exist before
    // the call.
    setRegister(*CDS_MARCA, {BTN_NOVO, BTN_SALVAR, BTN_CANCELAR, BTN_EXCLUIR, nullptr, nullptr, DBNavigator1});
    // Enter in the name saves under the same condition as the button, so it does nothing while
    // there is nothing to save.
    keys().onEnter(DBEdit2, [this] {
        if (BTN_SALVAR->isEnabled())
            salvar();
    });
}

// A new brand needs no default values, so the operator goes straight to the name.
void TForm_comiss_sev::fillNewRow()
{
    DBEdit2->setFocus();
}

// For a new row the set is read again and moved to its last row, which relies on CDS_MARCA's ORDER
// BY AUTOCOD putting the newest code at the end.
void TForm_comiss_sev::afterSave(bool wasNew)
{
    sales::services::showStoredRow(*CDS_MARCA, wasNew, QStringLiteral("Dados Cadastrados com sucesso!"));
}

// Reads the brands again after a deletion; a failure here is reported, but the deletion itself has
// already been done.
void TForm_comiss_sev::afterDelete()
{
    try {
        CDS_MARCA->refresh();
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

QString TForm_comiss_sev::deleteQuestion() const
{
    return QStringLiteral("Deseja realmente excluir essa Marca?");
}

// Prepares the built panel for use. The brands branch returns early because ComboBox1 and
// CDS_COMISSAO do not exist in that window.
void TForm_comiss_sev::formShow()
{
    try {
        if (painel_ == Painel::Marcas) {
            if (!CDS_MARCA->isActive())
                CDS_MARCA->open();
            DBEdit2->setFocus();
            return;
        }
        // Drops an earlier listing, so that printing before a new query gives the empty list and
        // not old rows.
        CDS_COMISSAO->close();
        ComboBox1->clear();
        db::SqlQuery q(DM->CONEX, QStringLiteral("SELECT AUTOCOD_TEC, NOME_TEC FROM TECNICOS"));
        // The entry carries the code after the last hyphen, and codigoDoTecnico reads it back from
        // there; a change of this format has to be made in both places.
        for (q.open(); !q.eof(); q.next())
            ComboBox1->addItem(q.field(QStringLiteral("NOME_TEC")).asString() + QLatin1Char('-')
                               + q.field(QStringLiteral("AUTOCOD_TEC")).asString());
        // Leaves no technician chosen, as Qt would otherwise preselect the first; the query then
        // insists on a deliberate choice.
        ComboBox1->setCurrentIndex(-1);
        ComboBox1->setFocus();
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

namespace sales::services {

// Both openers use the same class and differ in the panel they ask for; formShow does the loading,
// so nothing has to be called before the window is shown.
void abrirComissaoServicos(QWidget* parent)
{
    TForm_comiss_sev window(TForm_comiss_sev::Painel::Comissao, parent);
    ui::showModal(&window);
}

void abrirCadastroMarcas(QWidget* parent)
{
    TForm_comiss_sev window(TForm_comiss_sev::Painel::Marcas, parent);
    ui::showModal(&window);
}

} // namespace sales::services
