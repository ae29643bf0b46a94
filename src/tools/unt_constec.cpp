/*
 * Lets an operator who knows SQL compose, run, save and print queries. Saved queries and their
 * report layouts are rows of table CONSTEC in CDS_CONSGRAV, to which the memo and the report panel
 * are bound; the rows a query yields go to CDS_CONSTEC, which feeds the grid, the three totals and
 * the report. BTN_GERARClick links the two: it runs the memo text, refills the field lists and
 * selects the saved totals again. Reports need such a result first. Create, save, cancel and
 * delete go through shell::RegisterWindow, completed here by hooks such as beforeSave and
 * afterSave.
 */
#include "tools/unt_constec.h"

#include "data/unt_mod.h"
#include "platform/db/client_dataset.h"
#include "platform/db/field.h"
#include "platform/db/sql_query.h"
#include "platform/db/subscribe.h"
#include "platform/report/report.h"
#include "platform/ui/data_source.h"
#include "platform/ui/db_choice.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/wait_cursor.h"
#include "reports/unt_impressao.h"
#include "reports/unt_impressao_pers.h"
#include "shell/company_data.h"
#include "shell/error_door.h"
#include "shell/grid_export.h"
#include "shell/print_door.h"
#include "shell/program_identity.h"
#include "shell/program_message.h"
#include "shell/system_settings.h"
#include "tools/constec_query.h"
#include "tools/unt_rel_constec.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Default start and width for report fields 1 to 12, in the unit that TRel_consulta_tec::toMm
// converts. Each field ends before the next one starts: the first covers 3 to 38 and the second
// starts at 58; the last ends at 720. Keep that when changing a number, and keep both arrays the
// same length.
constexpr std::array<int, 12> kPosicao{3, 58, 115, 173, 234, 291, 349, 409, 470, 540, 612, 680};
constexpr std::array<int, 12> kLargura{35, 42, 40, 45, 30, 46, 35, 35, 38, 35, 45, 40};

// Builds the numbered column names of CONSTEC, which count from 1: n("TIT_TOTAL", 2) gives
// TIT_TOTAL2. Callers that loop from 0 pass i + 1.
QString n(const char* stem, int i)
{
    return QString::fromLatin1(stem) + QString::number(i);
}

// The version is used for a label, so a failed query is swallowed and a fixed text returned; the
// window must open without it. The same text serves when no row comes back.
QString versaoDoBanco()
{
    try {
        db::SqlQuery query(DM->CONEX,
                           QStringLiteral("SELECT RDB$GET_CONTEXT('SYSTEM', 'ENGINE_VERSION') FROM RDB$DATABASE"));
        query.open();
        if (!query.eof())
            return query.field(0).asString().trimmed();
    } catch (const std::exception&) {
    }
    return QStringLiteral("3");
}

} // namespace

// Returns a reference to the function that displays a finished report, so a caller can put another
// in its place. The static is shared by every window of this class, and a replacement stays until
// the next one. It may be left empty: Button1Click then prepares the report and shows nothing.
std::function<void(report::PreparedReportPtr)>& TForm_constec::previewer()
{
    static std::function<void(report::PreparedReportPtr)> show = [](report::PreparedReportPtr pages) {
        auto preview = std::make_unique<TForm_impressao_pers>();
        preview->setReport(std::move(pages));
        // Blocks until the preview is closed; the window is destroyed right after.
        ui::showModal(preview.get());
    };
    return show;
}

// The order matters: the data sources must exist before buildWindow binds controls to them, and
// the buttons must exist before setRegister receives them.
TForm_constec::TForm_constec(QWidget* parent) : shell::RegisterWindow(parent)
{
    CDS_CONSGRAV = std::make_unique<db::ClientDataSet>();
    CDS_CONSGRAV->setConnection(&DM->CONEX);
    CDS_CONSGRAV->setCommandText(QStringLiteral("SELECT * FROM CONSTEC"));
    // Gets neither connection nor command here; executarConsulta receives the connection and fills
    // it on each run. Until then it is inactive, which the report methods test.
    CDS_CONSTEC = std::make_unique<db::ClientDataSet>();
    DS_CONSGRAV = new ui::DataSource(CDS_CONSGRAV.get(), this);
    DS_CONSTEC = new ui::DataSource(CDS_CONSTEC.get(), this);
    buildWindow();
    // Hands over the save and delete buttons. BTN_CRIAR is not among them because it has its own
    // handler and doubles as the cancel button.
    setRegister(*CDS_CONSGRAV, {nullptr, BTN_SALVAR, nullptr, BTN_EXCLUIR, nullptr, nullptr, nullptr});
    setCloseRule(CloseRule::Refuse,
                 QStringLiteral("Há dados da geração da consulta que não foram gravados. Alterações nas linhas de "
                                "comandos SQL ou na geração do Relatório Devem ser Gravadas ou Canceladas antes de "
                                "Sair."));
    // The memo starts disabled and is opened by these events, so its text can be typed into once
    // the row is in edit or insert state, whichever code put it there.
    subscriptions_.push_back(db::subscribe(*CDS_CONSGRAV, db::DataSetEvent::AfterEdit, [this](db::ClientDataSet&) {
        M_SQL->setEnabled(true);
        M_SQL->setStyleSheet(QStringLiteral("background: white;"));
        BTN_SALVAR_REL->setEnabled(true);
    }));
    subscriptions_.push_back(db::subscribe(*CDS_CONSGRAV, db::DataSetEvent::AfterInsert, [this](db::ClientDataSet&) {
        M_SQL->setEnabled(true);
        BTN_SALVAR_REL->setEnabled(true);
    }));
    subscriptions_.push_back(db::subscribe(*CDS_CONSGRAV, db::DataSetEvent::AfterCancel,
                                           [this](db::ClientDataSet&) { BTN_SALVAR_REL->setEnabled(false); }));
    // A table that can't be opened is reported and the window still appears. The methods that use
    // CDS_CONSGRAV therefore test isActive first.
    try {
        CDS_CONSGRAV->open();
        carregarGravadas();
    } catch (const std::exception& e) {
        shell::showError(e);
    }
    // With both arguments 0 neither branch of ativa_btn runs, so saving and deleting are disabled
    // by hand below. No query is chosen yet.
    ativa_btn(0, 0);
    BTN_SALVAR->setEnabled(false);
    BTN_EXCLUIR->setEnabled(false);
    keys().map(Qt::Key_Escape, [this] { close(); });
    // Ctrl+Space is the sole way in this window to reach liberarComandos; no button leads there.
    keys().map(Qt::CTRL | Qt::Key_Space, [this] { liberarComandos(); });
}

TForm_constec::~TForm_constec()
{
    // Member datasets are destroyed before the child widgets, which Qt deletes in the base
    // destructor. The grid is detached first so that it does not reach for a dataset that is gone.
    DBGrid1->setDataSource(nullptr);
}

void TForm_constec::buildWindow()
{
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("Geração de Consultas Parametrizada - Técnica"), this);
    QFont big = heading->font();
    big.setBold(true);
    big.setPointSize(big.pointSize() + 3);
    heading->setFont(big);
    layout->addWidget(heading);
    auto* aviso = new QLabel(QStringLiteral("Área destinada apenas para uso de Profissionais de Informática com "
                                            "conhecimento em SQL ( Structured Query Language )"),
                             this);
    aviso->setStyleSheet(QStringLiteral("color: maroon;"));
    layout->addWidget(aviso);
    auto* tecnicos = new QHBoxLayout;
    // The first two texts are looked up when the window is built; the dialect and the library name
    // are fixed.
    rotulosTecnicos = {
        new QLabel(QStringLiteral("Banco de Dados: Firebird ") + versaoDoBanco(), this),
        new QLabel(QStringLiteral("Paleta: Qt %1 / cliente Firebird").arg(QString::fromLatin1(qVersion())), this),
        new QLabel(QStringLiteral("SQLDialect: 3"), this),
        new QLabel(QStringLiteral("LibraryName:libfbclient.so.2"), this)};
    for (QLabel* label : rotulosTecnicos)
        tecnicos->addWidget(label);
    tecnicos->addStretch();
    layout->addLayout(tecnicos);

    auto* gravadas = new QHBoxLayout;
    gravadas->addWidget(new QLabel(QStringLiteral("SQL Gravadas:"), this));
    CMB_CONSULTAGRAVADA = new QComboBox(this);
    gravadas->addWidget(CMB_CONSULTAGRAVADA, 1);
    layout->addLayout(gravadas);

    auto* middle = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Escolha a tabela Principal"), this));
    CMB_TABELA = new QComboBox(this);
    CMB_TABELA->addItems(tools::tabelasPrincipais());
    // No table appears chosen at first, and ListBox1 stays empty until the operator picks one.
    CMB_TABELA->setCurrentIndex(-1);
    left->addWidget(CMB_TABELA);
    auto* header = new QLabel(QStringLiteral(" CAMPO                             |           TIPO"), this);
    QFont mono(QStringLiteral("Monospace"));
    // The heading and the list share a fixed-pitch font because their columns line up by counting
    // characters; the style hint finds a substitute if the named font is missing.
    mono.setStyleHint(QFont::TypeWriter);
    header->setFont(mono);
    left->addWidget(header);
    ListBox1 = new QListWidget(this);
    ListBox1->setFont(mono);
    ListBox1->setToolTip(QStringLiteral("Duplo Click seleciona campos!"));
    left->addWidget(ListBox1, 1);
    left->addWidget(new QLabel(QStringLiteral("Duplo Click seleciona campos!"), this));
    middle->addLayout(left, 2);

    auto* right = new QVBoxLayout;
    M_SQL = new ui::DBMemo(this);
    M_SQL->bind(DS_CONSGRAV, QStringLiteral("SQL"));
    M_SQL->setEnabled(false);
    right->addWidget(M_SQL, 1);
    auto* buttons = new QHBoxLayout;
    BTN_CRIAR = new QPushButton(QStringLiteral("Criar Consulta"), this);
    BTN_GERAR = new QPushButton(QStringLiteral("Gerar"), this);
    BTN_SALVAR = new QPushButton(QStringLiteral("Salvar"), this);
    BTN_EXCLUIR = new QPushButton(QStringLiteral("Excluir"), this);
    BTN_RELATORIO = new QPushButton(QStringLiteral("RELATÓRIOS"), this);
    BTN_IMPRMIR = new QPushButton(QStringLiteral("IMPRIMIR"), this);
    for (QPushButton* b : {BTN_CRIAR, BTN_GERAR, BTN_SALVAR, BTN_EXCLUIR, BTN_RELATORIO, BTN_IMPRMIR})
        buttons->addWidget(b);
    right->addLayout(buttons);
    middle->addLayout(right, 3);
    layout->addLayout(middle, 2);

    DBGrid1 = new ui::DBGrid(this);
    DBGrid1->setDataSource(DS_CONSTEC);
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(DBGrid1, 3);
    auto* footer = new QGridLayout;
    footer->addWidget(new QLabel(QStringLiteral("Registros:"), this), 0, 0);
    LBL_TOTALREG = new QLabel(QStringLiteral("00"), this);
    footer->addWidget(LBL_TOTALREG, 0, 1);
    // Each total takes three grid columns: combo, caption and value. For i = 0 these are columns 2
    // to 4, for i = 1 columns 5 to 7, for i = 2 columns 8 to 10, which leaves column 11 for the
    // stretch below.
    for (int i = 0; i < 3; ++i) {
        CMB_TOTAL[size_t(i)] = new QComboBox(this);
        CMB_TOTAL[size_t(i)]->setMinimumWidth(140);
        LBL_TOTAL[size_t(i)] = new QLabel(QStringLiteral("0,00"), this);
        footer->addWidget(CMB_TOTAL[size_t(i)], 0, 2 + i * 3);
        footer->addWidget(new QLabel(QStringLiteral("VALOR..:"), this), 0, 3 + i * 3);
        footer->addWidget(LBL_TOTAL[size_t(i)], 0, 4 + i * 3);
        // currentIndexChanged also fires when code changes the selection. That lets
        // Obter_totalizador_gravados update the totals just by setting an index, and it is why
        // preencherListasDeCampos blocks the signals.
        connect(CMB_TOTAL[size_t(i)], qOverload<int>(&QComboBox::currentIndexChanged), this,
                [this] { atualizarTotais(); });
    }
    footer->setColumnStretch(11, 1);
    layout->addLayout(footer);

    // Not added to the layout: the panel floats over the window, and BTN_RELATORIOClick gives it
    // its place and size.
    Panel_relatorio = buildReportPanel();

    // activated fires for a choice by the operator and not for changes made in code, so
    // carregarGravadas can refill the list of saved queries without moving the current row through
    // its handler.
    connect(CMB_TABELA, qOverload<int>(&QComboBox::activated), this, [this] { CMB_TABELASelect(); });
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { ListBox1DblClick(); });
    connect(CMB_CONSULTAGRAVADA, qOverload<int>(&QComboBox::activated), this, [this] { CMB_CONSULTAGRAVADASelect(); });
    connect(BTN_CRIAR, &QPushButton::clicked, this, [this] { BTN_CRIARClick(); });
    connect(BTN_GERAR, &QPushButton::clicked, this, [this] { BTN_GERARClick(); });
    connect(BTN_RELATORIO, &QPushButton::clicked, this, [this] { BTN_RELATORIOClick(); });
    connect(BTN_IMPRMIR, &QPushButton::clicked, this, [this] { BTN_IMPRMIRClick(); });
    connect(DBGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(this);
        menu.addAction(QStringLiteral("Exportar para o Excel"), this, [this] { Emformatoxls1Click(); });
        menu.exec(DBGrid1->viewport()->mapToGlobal(at));
    });
    resize(1000, 700);
}

// Builds the hidden report form. Its fields are bound to the current row of CDS_CONSGRAV, the same
// row that holds the SQL, so text and layout are saved or cancelled together.
QFrame* TForm_constec::buildReportPanel()
{
    auto* panel = new QFrame(this);
    panel->setFrameShape(QFrame::Box);
    panel->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(panel);
    auto* top = new QHBoxLayout;
    auto* title = new QLabel(QStringLiteral("Geração de Relatório Personalizado"), panel);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    top->addWidget(title, 1);
    Image3 = new QPushButton(QStringLiteral("X"), panel);
    Image3->setToolTip(QStringLiteral("Fechar"));
    Image3->setFixedWidth(28);
    top->addWidget(Image3);
    layout->addLayout(top);
    auto* detalhes = new QLabel(
        QStringLiteral(
            "Detalhes: Um relatório poderá ser composto por até 12 campos. Posição significa onde cada campo inicia. A "
            "posição do próximo campo sempre será maior que o campo anterior (mais distante) acrescido a sua largura. "
            "Faça testes usando apenas 2 campos inicialmente até achar a melhor!"),
        panel);
    detalhes->setWordWrap(true);
    layout->addWidget(detalhes);

    auto bound = [&](const QString& field) {
        auto* edit = new ui::DBEdit(panel);
        edit->bind(DS_CONSGRAV, field);
        return edit;
    };
    auto* form = new QGridLayout;
    form->addWidget(new QLabel(QStringLiteral("Título do Relatório:"), panel), 0, 0);
    E_TITULO_REL = bound(QStringLiteral("TITULO_GERAL_REL"));
    form->addWidget(E_TITULO_REL, 0, 1, 1, 4);
    for (int i = 0; i < 3; ++i) {
        form->addWidget(new QLabel(QStringLiteral("Título do Total %1:").arg(i + 1), panel), 1 + i, 0);
        E_TIT_TOTAL[size_t(i)] = bound(n("TIT_TOTAL", i + 1));
        form->addWidget(E_TIT_TOTAL[size_t(i)], 1 + i, 1, 1, 4);
    }
    // Row 0 holds the report title and rows 1 to 3 the total titles, so the column headings go in
    // row 4 and the twelve fields in rows 5 to 16.
    const int head = 4;
    form->addWidget(new QLabel(QStringLiteral("Campo"), panel), head, 0);
    form->addWidget(new QLabel(QStringLiteral("Título"), panel), head, 1);
    form->addWidget(new QLabel(QStringLiteral("Posição"), panel), head, 2);
    form->addWidget(new QLabel(QStringLiteral("Largura"), panel), head, 3);
    form->addWidget(new QLabel(QStringLiteral("Alinh.(E/C/D)"), panel), head, 4);
    for (int i = 0; i < 12; ++i) {
        const size_t k = size_t(i);
        CMB_CAMPO_REL[k] = new ui::DBComboBox(panel);
        // Bound here without choices; preencherListasDeCampos supplies the field names after a
        // query has run.
        CMB_CAMPO_REL[k]->bind(DS_CONSGRAV, n("CAMPO_REL", i + 1));
        E_TIT_CAMPO[k] = bound(n("TIT_CAMPO_REL", i + 1));
        E_POS_CAMPO[k] = bound(n("POS_CAMPO_REL", i + 1));
        E_TAM_CAMPO[k] = bound(n("TAM_CAMPO_REL", i + 1));
        E_ALINHA_CAMPO[k] = bound(n("ALINHA_CAMPO_REL", i + 1));
        form->addWidget(CMB_CAMPO_REL[k], head + 1 + i, 0);
        form->addWidget(E_TIT_CAMPO[k], head + 1 + i, 1);
        form->addWidget(E_POS_CAMPO[k], head + 1 + i, 2);
        form->addWidget(E_TAM_CAMPO[k], head + 1 + i, 3);
        form->addWidget(E_ALINHA_CAMPO[k], head + 1 + i, 4);
        E_POS_CAMPO[k]->setMaximumWidth(60);
        E_TAM_CAMPO[k]->setMaximumWidth(60);
        E_ALINHA_CAMPO[k]->setMaximumWidth(40);
    }
    layout->addLayout(form);
    auto* buttons = new QHBoxLayout;
    BTN_SALVAR_REL = new QPushButton(QStringLiteral("Salvar"), panel);
    // Enabled by the edit and insert events that the constructor subscribes to.
    BTN_SALVAR_REL->setEnabled(false);
    Button1 = new QPushButton(QStringLiteral("Testar"), panel);
    buttons->addWidget(BTN_SALVAR_REL);
    buttons->addWidget(Button1);
    buttons->addStretch();
    layout->addLayout(buttons);
    panel->hide();
    connect(Image3, &QPushButton::clicked, this, [this] { Image3Click(); });
    connect(BTN_SALVAR_REL, &QPushButton::clicked, this, [this] { BTN_SALVAR_RELClick(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    return panel;
}

// Keeps the buttons in step with the state of the row. While editing, BTN_CRIAR reads Cancelar and
// deleting is off; when browsing a chosen query it creates again and deleting is on. With neither
// flag set the buttons keep their state.
void TForm_constec::ativa_btn(int edit, int browse)
{
    shell::RegisterWindow::ativa_btn(edit, browse);
    if (edit == 1) {
        BTN_CRIAR->setText(QStringLiteral("Cancelar"));
        BTN_SALVAR->setEnabled(true);
        BTN_EXCLUIR->setEnabled(false);
    } else if (browse == 1) {
        BTN_CRIAR->setText(QStringLiteral("Criar Consulta"));
        BTN_SALVAR->setEnabled(false);
        BTN_EXCLUIR->setEnabled(true);
    }
}

// Rebuilds the list of saved queries by walking the dataset, with the title as text and AUTCOD_CT
// as the item data. The walk moves the current row, so the position is put back, and nothing is
// selected at the end: a caller that wants a selection sets it afterwards, as afterSave does.
void TForm_constec::carregarGravadas()
{
    CMB_CONSULTAGRAVADA->clear();
    if (!CDS_CONSGRAV->isActive())
        return;
    const int at = CDS_CONSGRAV->recNo();
    // Keeps the bound memo and report fields from following the cursor through every row.
    CDS_CONSGRAV->disableControls();
    for (CDS_CONSGRAV->first(); !CDS_CONSGRAV->eof(); CDS_CONSGRAV->next())
        CMB_CONSULTAGRAVADA->addItem(CDS_CONSGRAV->fieldByName(QStringLiteral("TITULO_SQL"))->asString(),
                                     CDS_CONSGRAV->fieldByName(QStringLiteral("AUTCOD_CT"))->asInteger());
    // A table without rows has no position to return to.
    if (at > 0)
        CDS_CONSGRAV->setRecNo(at);
    CDS_CONSGRAV->enableControls();
    // A combo box selects the first item added to it when empty. Without this reset
    // ListBox1DblClick and refuseDelete would take that item for the operator's choice.
    CMB_CONSULTAGRAVADA->setCurrentIndex(-1);
}

void TForm_constec::CMB_CONSULTAGRAVADASelect()
{
    // While a row is being edited the choice is ignored, since moving to another row would touch
    // the pending changes.
    if (isEditing() || CMB_CONSULTAGRAVADA->currentIndex() < 0)
        return;
    // Searches by key and not by title, because two queries may carry the same title. The buttons
    // change to browsing when the row was found.
    if (CDS_CONSGRAV->locate(QStringLiteral("AUTCOD_CT"), CMB_CONSULTAGRAVADA->currentData()))
        ativa_btn(0, 1);
}

void TForm_constec::CMB_TABELASelect()
{
    // Cleared before the lookup, so a failure leaves an empty list and not the fields of the table
    // chosen earlier.
    ListBox1->clear();
    try {
        ListBox1->addItems(tools::camposDaTabela(DM->CONEX, CMB_TABELA->currentText()));
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

void TForm_constec::ListBox1DblClick()
{
    // The memo shows the first saved query before any is chosen: a field must
    // not slip into a query the operator did not pick.
    if (!CDS_CONSGRAV->isActive() || (!isEditing() && CMB_CONSULTAGRAVADA->currentIndex() < 0)) {
        shell::tell(QStringLiteral("Você tem que clicar em CRIAR CONSULTA antes ou selecionar alguma já criada!"));
        return;
    }
    QListWidgetItem* item = ListBox1->currentItem();
    if (!item)
        return;
    // Adding a field to a saved query starts the edit by itself, and the AfterEdit subscription
    // then opens the memo.
    if (!isEditing())
        CDS_CONSGRAV->edit();
    db::Field& sql = field("SQL");
    sql.setAsString(tools::adicionarCampo(sql.asString(), item->text()));
}

// One button with two meanings: it cancels while a row is being edited and otherwise asks for a
// name. A dismissed box or a blank name creates nothing.
void TForm_constec::BTN_CRIARClick()
{
    if (isEditing()) {
        cancelar();
        return;
    }
    QString titulo;
    if (!ui::inputQuery(shell::identity::caption, QStringLiteral("Nome da consulta:"), titulo)
        || titulo.trimmed().isEmpty())
        return;
    // Set before novo() because fillNewRow copies it into the new row. The name is trimmed and
    // cut: of 120 characters the first 100 stay.
    novoTitulo_ = titulo.trimmed().left(100);
    novo();
}

void TForm_constec::fillNewRow()
{
    field("TITULO_SQL").setAsString(novoTitulo_);
    M_SQL->setEnabled(true);
    M_SQL->setFocus();
}

// Sets Tag to 1, which BTN_GERARClick passes on as the permission to run commands other than
// SELECT. No method here sets it back, so it holds while the window lives; the yellow memo
// background reminds the operator.
void TForm_constec::liberarComandos()
{
    Tag = 1;
    shell::tell(QStringLiteral("Liberação de Executação para comandos SQL tipo: SELECT, INSERT, DELETE E UPDATE"));
    M_SQL->setStyleSheet(QStringLiteral("background: yellow;"));
}

// Offers the result's field names in the total and report lists. Without an active result the
// names are empty and the lists are cleared of old entries.
void TForm_constec::preencherListasDeCampos()
{
    const QStringList names = CDS_CONSTEC->isActive() ? CDS_CONSTEC->fieldNames() : QStringList();
    for (QComboBox* box : CMB_TOTAL) {
        // Clearing and filling would otherwise run atualizarTotais several times on half-built
        // lists. The labels are not refreshed either, so the caller must call atualizarTotais when
        // done.
        const QSignalBlocker quiet(box);
        box->clear();
        box->addItems(names);
        box->setCurrentIndex(-1);
    }
    // A leading empty entry lets the operator take a field out of the report: names A and B are
    // offered as blank, A, B.
    QStringList withNone{QString()};
    withNone << names;
    for (ui::DBComboBox* box : CMB_CAMPO_REL)
        box->setItems(withNone);
}

// Runs the text as it stands in the memo, saved or not. After a SELECT the steps depend on their
// order: the lists are refilled with the new field names, then the saved totals can be selected in
// them, then the amounts are computed.
void TForm_constec::BTN_GERARClick()
{
    const QString sql = M_SQL->toPlainText().trimmed();
    if (sql.isEmpty())
        return;
    try {
        // Declared outside the block so that the wait cursor has ended before a message box opens.
        tools::ConsultaResult result;
        {
            ui::WaitCursor wait;
            result = tools::executarConsulta(DM->CONEX, sql, Tag == 1, *CDS_CONSTEC);
        }
        // A refusal is an answer and not an exception: the command was turned down, and the grid
        // columns, lists and totals are left alone.
        if (!result.refusal.isEmpty()) {
            ui::message(result.refusal, shell::identity::caption, ui::Icon::Warning);
            return;
        }
        // A command without a result set reports its row count and stops here, since there are no
        // fields to show.
        if (!result.isSelect) {
            shell::tell(
                QStringLiteral("Comando executado com sucesso! Registros afetados: %1").arg(result.rowsAffected));
            return;
        }
        // Padded to two digits to match the initial 00: 7 rows show as 07, while 120 rows show in
        // full.
        LBL_TOTALREG->setText(QStringLiteral("%1").arg(CDS_CONSTEC->recordCount(), 2, 10, QLatin1Char('0')));
        std::vector<ui::GridColumn> columns;
        for (const QString& name : CDS_CONSTEC->fieldNames()) {
            ui::GridColumn column;
            column.field = name;
            column.title = name;
            columns.push_back(column);
        }
        // The columns are replaced on each run because two queries seldom return the same fields;
        // the field name serves as the title.
        DBGrid1->setColumns(columns);
        preencherListasDeCampos();
        Obter_totalizador_gravados();
        atualizarTotais();
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

// A combo without a selection shows 0,00; the others sum the chosen field through totalDoCampo.
// The texts set here are also what the report prints as its totals.
void TForm_constec::atualizarTotais()
{
    for (size_t i = 0; i < 3; ++i)
        LBL_TOTAL[i]->setText(CMB_TOTAL[i]->currentIndex() < 0
                                  ? QStringLiteral("0,00")
                                  : tools::totalDoCampo(*CDS_CONSTEC, CMB_TOTAL[i]->currentText()));
}

// Selects in the total combos the fields stored with the query in CAMPOTOTAL1 to CAMPOTOTAL3. With
// result fields CODIGO and VALOR and VALOR stored in CAMPOTOTAL2, the second combo gets index 1. A
// stored name that the result lacks leaves its combo unselected. It must follow
// preencherListasDeCampos, as the index refers to the refilled list.
void TForm_constec::Obter_totalizador_gravados()
{
    if (!CDS_CONSGRAV->isActive() || CDS_CONSGRAV->isEmpty() || !CDS_CONSTEC->isActive())
        return;
    const QStringList names = CDS_CONSTEC->fieldNames();
    for (int f = 0; f < names.size(); ++f)
        for (int i = 0; i < 3; ++i)
            if (names[f] == field(n("CAMPOTOTAL", i + 1)).asString())
                CMB_TOTAL[size_t(i)]->setCurrentIndex(f);
}

// A slot without a field has no use for title, position, width and alignment, so they are cleared:
// a blank CAMPO_REL4 empties the four columns ending in 4. It writes to the current row and so
// needs it in edit or insert state, as it is when beforeSave calls it.
void TForm_constec::Gravar_Relatorio_person()
{
    for (int i = 1; i <= 12; ++i) {
        if (!field(n("CAMPO_REL", i)).asString().trimmed().isEmpty())
            continue;
        for (const char* stem : {"TIT_CAMPO_REL", "POS_CAMPO_REL", "TAM_CAMPO_REL", "ALINHA_CAMPO_REL"})
            field(n(stem, i)).clear();
    }
}

void TForm_constec::beforeSave()
{
    Gravar_Relatorio_person();
    // The total combos are not bound to the dataset, unlike the report fields, so their choice is
    // copied into the row here. No selection is stored as an empty text.
    for (int i = 0; i < 3; ++i)
        field(n("CAMPOTOTAL", i + 1)).setAsString(CMB_TOTAL[size_t(i)]->currentText());
}

void TForm_constec::afterSave(bool)
{
    // The key is taken first, since reloading the list clears its selection; findData then selects
    // the saved query again, so it can be edited or deleted at once.
    const QVariant key = field("AUTCOD_CT").value();
    carregarGravadas();
    CMB_CONSULTAGRAVADA->setCurrentIndex(CMB_CONSULTAGRAVADA->findData(key));
    M_SQL->setStyleSheet(Tag == 1 ? QStringLiteral("background: yellow;") : QString());
}

// Only the query chosen in the list is deleted: after a delete or a cancelled
// new query the current row is one the operator never picked.
bool TForm_constec::refuseDelete()
{
    // Returns true to refuse. With key 7 chosen in the list and the current row at key 9 the
    // delete is refused; with no choice the comparison is not reached.
    return CMB_CONSULTAGRAVADA->currentIndex() < 0 || CMB_CONSULTAGRAVADA->currentData() != field("AUTCOD_CT").value();
}

void TForm_constec::afterDelete()
{
    // Removes the deleted title and leaves nothing selected, so another delete is refused until a
    // query is picked.
    carregarGravadas();
}

void TForm_constec::afterCancel()
{
    BTN_SALVAR_REL->setEnabled(false);
}

// Prepares a report that has not been set up. A filled report title counts as the sign that it has
// been, and nothing is changed then. Otherwise the row goes into edit state, and each slot without
// a width gets its default position and width; slot 2 gets 58 and 42. Slots with a width keep both
// values.
void TForm_constec::DadosPadrao_relatorio()
{
    if (!field("TITULO_GERAL_REL").asString().trimmed().isEmpty())
        return;
    if (!isEditing())
        CDS_CONSGRAV->edit();
    for (int i = 0; i < 12; ++i) {
        if (!field(n("TAM_CAMPO_REL", i + 1)).asString().trimmed().isEmpty())
            continue;
        field(n("POS_CAMPO_REL", i + 1)).setAsInteger(kPosicao[size_t(i)]);
        field(n("TAM_CAMPO_REL", i + 1)).setAsInteger(kLargura[size_t(i)]);
    }
}

// A report needs rows to print and a CONSTEC row to keep its layout, so both are checked before
// the panel opens. Opening it can start an edit through DadosPadrao_relatorio, and closing the
// window is then subject to the rule set in the constructor.
void TForm_constec::BTN_RELATORIOClick()
{
    if (!CDS_CONSTEC->isActive()) {
        shell::tell(QStringLiteral("Não existe Consultas geradas!"));
        return;
    }
    if (CDS_CONSTEC->isEmpty()) {
        shell::tell(QStringLiteral("Não será possível montar um Relatório sem ter consulta gerada"));
        return;
    }
    if (!CDS_CONSGRAV->isActive() || (CDS_CONSGRAV->isEmpty() && !isEditing())) {
        shell::tell(QStringLiteral("Você tem que clicar em CRIAR CONSULTA antes ou selecionar alguma já criada!"));
        return;
    }
    try {
        DadosPadrao_relatorio();
    } catch (const std::exception& e) {
        shell::showError(e);
        return;
    }
    Panel_relatorio->adjustSize();
    // The panel takes its preferred size, limited to the window, and sits at the top right: in a
    // window 1000 wide, a panel of 600 starts at x = 400.
    const int w = std::min(Panel_relatorio->sizeHint().width(), width());
    const int h = std::min(Panel_relatorio->sizeHint().height(), height());
    Panel_relatorio->setGeometry(width() - w, 0, w, h);
    Panel_relatorio->show();
    // Brings the panel above the sibling widgets it overlaps.
    Panel_relatorio->raise();
}

void TForm_constec::Image3Click()
{
    // Hides without cancelling, so values typed in the panel stay in the row.
    Panel_relatorio->hide();
}

void TForm_constec::BTN_SALVAR_RELClick()
{
    Panel_relatorio->hide();
    BTN_SALVAR_REL->setEnabled(false);
}

// D aligns right and C centres. Anything else falls through to left, which covers E, an empty
// field and a lower-case letter, so an unexpected code still prints.
Qt::Alignment TForm_constec::Alinhar(const QString& code)
{
    if (code == QLatin1String("D"))
        return Qt::AlignRight | Qt::AlignTop;
    if (code == QLatin1String("C"))
        return Qt::AlignHCenter | Qt::AlignTop;
    return Qt::AlignLeft | Qt::AlignTop;
}

// Copies the saved layout into a new report. The totals are taken as the label texts already on
// screen and not computed again, so they match what the operator sees.
void TForm_constec::Preencher_relatorio(TRel_consulta_tec& rel)
{
    for (size_t i = 0; i < 3; ++i)
        rel.QRL_TOTAL[i]->setCaption(LBL_TOTAL[i]->text());
    rel.QRL_EMPRESA->setCaption(shell::company().nome_fant_emp);
    printing::setPrinterPosition(*rel.QuickRep1, shell::settings().impr_relatorio);
    rel.QRL_TIT->setCaption(field("TITULO_GERAL_REL").asString());
    for (int i = 0; i < 12; ++i) {
        const QString campo = field(n("CAMPO_REL", i + 1)).asString().trimmed();
        // Slots without a field are skipped and need not be at the end: with slots 1 and 3 filled,
        // slot 2 is left as the report created it.
        if (campo.isEmpty())
            continue;
        const size_t k = size_t(i);
        const qreal left = TRel_consulta_tec::toMm(field(n("POS_CAMPO_REL", i + 1)).asInteger());
        const qreal width = TRel_consulta_tec::toMm(field(n("TAM_CAMPO_REL", i + 1)).asInteger());
        rel.QRL[k]->setCaption(field(n("TIT_CAMPO_REL", i + 1)).asString());
        rel.Q_DB[k]->setField(campo);
        // The heading and the data element get the same left edge and width, so the title stands
        // over its column. The casts give both pointers one type, which the braced list needs.
        for (report::TextElement* element :
             {static_cast<report::TextElement*>(rel.QRL[k]), static_cast<report::TextElement*>(rel.Q_DB[k])}) {
            element->setLeft(left);
            element->setWidth(width);
        }
        // The stored alignment goes to the data element and not to the heading.
        rel.Q_DB[k]->setAlignment(Alinhar(field(n("ALINHA_CAMPO_REL", i + 1)).asString().trimmed()));
    }
    for (size_t i = 0; i < 3; ++i)
        rel.Campototal[i]->setCaption(field(n("TIT_TOTAL", int(i) + 1)).asString());
}

// Returns null after telling the operator why, so callers must test the pointer and need no
// message of their own.
std::unique_ptr<TRel_consulta_tec> TForm_constec::montarRelatorio()
{
    if (!CDS_CONSTEC->isActive() || !CDS_CONSGRAV->isActive() || (CDS_CONSGRAV->isEmpty() && !isEditing())) {
        shell::tell(QStringLiteral("Não existe Consultas geradas!"));
        return nullptr;
    }
    auto rel = std::make_unique<TRel_consulta_tec>(*CDS_CONSTEC);
    Preencher_relatorio(*rel);
    return rel;
}

void TForm_constec::Button1Click()
{
    try {
        // Declared outside the block because the pages outlive the report they were prepared from:
        // rel and the wait cursor end with the block, before the modal preview opens.
        report::PreparedReportPtr pages;
        {
            ui::WaitCursor wait;
            auto rel = montarRelatorio();
            if (!rel)
                return;
            pages = rel->QuickRep1->prepare();
        }
        // An empty function is tested for, as calling it would throw.
        if (previewer())
            previewer()(std::move(pages));
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

void TForm_constec::BTN_IMPRMIRClick()
{
    try {
        std::unique_ptr<TRel_consulta_tec> rel;
        {
            ui::WaitCursor wait;
            rel = montarRelatorio();
        }
        if (!rel)
            return;
        const QString subtitulo = QStringLiteral("Relatório Personalizado de Consulta");
        // QuickRep1 is moved out of rel, so rel must not be used for printing after this call.
        shell::imprimirRelatorio(std::move(rel->QuickRep1), subtitulo);
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

void TForm_constec::Emformatoxls1Click()
{
    try {
        // Takes the grid as well as the dataset. Errors are shown here, so they do not escape into
        // the menu's event handling.
        shell::exportarExcel(*DBGrid1, *CDS_CONSTEC, QStringLiteral("Consultas Técnicas - Quiranova"), nullptr, this);
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}
