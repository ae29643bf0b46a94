/*
 * Edits the catalogue of checklist types and their items, and records the answers for one order,
 * in a window that builds both panels and shows the one its opener picks. The catalogue side posts
 * its changes to CDS_CAD and then writes them to CHECK_LIST_DET in a transaction. The order side
 * uses CDS_CHECKLIST, an in-memory set that carregarPontos fills and BTN_SALVARITENSClick reads
 * back for saveChecklist. The enabled state of BTN_SALVARITENS doubles as the unsaved-changes
 * flag. abrirCadastro or abrirDaOrdem must run before the window is shown, since the constructor
 * leaves both panels hidden.
 */
#include "sales/services/unt_checklist.h"
#include "sales/services/headed_panel.h"

#include "data/unt_mod.h"
#include "platform/base/format.h"
#include "platform/db/client_dataset.h"
#include "platform/db/sql_query.h"
#include "platform/db/transaction.h"
#include "platform/ui/button_row.h"
#include "platform/ui/data_source.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/wait_cursor.h"
#include "sales/services/checklist_sql.h"
#include "sales/services/checklist_store.h"
#include "shell/error_door.h"
#include "shell/help_door.h"
#include "shell/program_identity.h"
#include "shell/program_message.h"

#include <QAction>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

using namespace sales::services;

namespace {

// Both indexes follow the column order given to DBGrid2 in buildOrdem; moving a column there means
// changing them here.
constexpr int kColunaItem = 0;
constexpr int kColunaPosicao = 2;

// The position is chosen from its list.
class PosicaoDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The empty first entry lets the operator take a position back without unmarking the item.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* combo = new QComboBox(parent);
        combo->addItem(QString());
        combo->addItems(checklistPositions());
        return combo;
    }
};

} // namespace

TForm_checklist::TForm_checklist(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("Form_checklist"));
    setCaption(QStringLiteral("QUIRANOVA - CADASTRO DE CHECK LIST PARA ORDEM DE SERVIÇO"));
    buildCadastro();
    buildOrdem();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Panel_cad_checklist);
    layout->addWidget(Panel_checklist);
    Panel_cad_checklist->hide();
    Panel_checklist->hide();
    keys().map(Qt::Key_F1, [] { shell::openHelp(); });
    keys().map(Qt::Key_F2, [this] { close(); });
    keys().map(Qt::Key_Escape, [this] { close(); });
}

// Defined here, where ClientDataSet is a complete type; the header only forward-declares it, and
// the unique_ptr members could not delete it there.
TForm_checklist::~TForm_checklist() = default;

// --- catalogue ---------------------------------------------------------------------

void TForm_checklist::buildCadastro()
{
    Panel_cad_checklist =
        headedPanel(this, QStringLiteral("CADASTRO DE CHECK LIST"), QStringLiteral("Panel_cad_checklist"));
    QWidget* p = Panel_cad_checklist;
    CMB_CHECKLIST_PARA = new QComboBox(p);
    CMB_CHECKLIST_PARA->setMinimumWidth(260);
    BTN_CRIAR = new QPushButton(QStringLiteral("Criar Novo"), p);
    E_NOMEITEM = new QLineEdit(p);
    E_NOMEITEM->setMaxLength(50);
    BTN_INCLUIR = new QPushButton(QStringLiteral("INCLUIR"), p);
    CDS_CAD = std::make_unique<db::ClientDataSet>();
    CDS_CAD->setConnection(&DM->CONEX);
    CDS_CAD->setCommandText(checklist_sql::items());
    // Changes made in the set are written to this table, with AUTOCOD as the key that finds the
    // row.
    CDS_CAD->setUpdateTable(QStringLiteral("CHECK_LIST_DET"));
    CDS_CAD->setKeyFields(QStringLiteral("AUTOCOD"));
    CDS_CAD->setPacketRecords(-1);
    DBGrid1 = new ui::DBGrid(p);
    DBGrid1->setDataSource(new ui::DataSource(CDS_CAD.get(), this));
    DBGrid1->setColumns({{QStringLiteral("NOME_ITEM"), QStringLiteral("NOME DO ITEM"), {}, 420}});
    DBGrid1->setRowSelect(true);
    PopupMenu1 = new QMenu(this);
    ExcluirItem1 = PopupMenu1->addAction(QStringLiteral("     E x c l u i r   I t e m"));
    ExcluirTipo1 = PopupMenu1->addAction(QStringLiteral("Excluir Tipo de Check List"));

    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Tipo de Check List:"), p), 0, 0);
    g->addWidget(CMB_CHECKLIST_PARA, 1, 0);
    g->addWidget(BTN_CRIAR, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Nome do Item:"), p), 2, 0);
    g->addWidget(E_NOMEITEM, 3, 0);
    g->addWidget(BTN_INCLUIR, 3, 1);
    // The cast is unchecked: it relies on headedPanel giving the panel a QVBoxLayout.
    auto* layout = static_cast<QVBoxLayout*>(p->layout());
    layout->addLayout(g);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(new QLabel(QStringLiteral("Botão direito sobre os itens: excluir o item ou o tipo."), p));

    // activated fires on the operator's choice and not on setCurrentIndex, so filling the list or
    // selecting from code loads no items by itself.
    connect(CMB_CHECKLIST_PARA, qOverload<int>(&QComboBox::activated), this, [this] { CMB_CHECKLIST_PARACloseUp(); });
    connect(BTN_CRIAR, &QPushButton::clicked, this, [this] { BTN_CRIARClick(); });
    connect(BTN_INCLUIR, &QPushButton::clicked, this, [this] { BTN_INCLUIRClick(); });
    keys().onEnter(E_NOMEITEM, [this] { BTN_INCLUIRClick(); });
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports this position in viewport coordinates, hence the mapping through
    // viewport() and not through the grid.
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(at)); });
    connect(ExcluirItem1, &QAction::triggered, this, [this] { ExcluirItem1Click(); });
    connect(ExcluirTipo1, &QAction::triggered, this, [this] { ExcluirTipo1Click(); });
}

// Refills either panel's type list. A failure is shown and leaves the entries read so far.
void TForm_checklist::carregarTipos(QComboBox* combo)
{
    combo->clear();
    try {
        db::SqlQuery q(DM->CONEX, checklist_sql::types());
        for (q.open(); !q.eof(); q.next())
            combo->addItem(q.field(0).asString());
    } catch (const std::exception& e) {
        shell::showError(e);
    }
    // Qt selects the first entry added to an empty combo. Clearing the choice keeps a type from
    // looking chosen while its items are not loaded.
    combo->setCurrentIndex(-1);
}

void TForm_checklist::abrirCadastro()
{
    Panel_checklist->hide();
    Panel_cad_checklist->move(0, 1);
    Panel_cad_checklist->show();
    carregarTipos(CMB_CHECKLIST_PARA);
    // Wide enough for the caption the title bar shows.
    QFont negrito = font();
    negrito.setBold(true);
    // 516 is the least width; a bold caption of 500 pixels gives 620, which wins over it.
    resize(std::max(516, QFontMetrics(negrito).horizontalAdvance(caption()) + 120), 466);
    CMB_CHECKLIST_PARA->setFocus();
}

// Reopens CDS_CAD for one type; the set is closed first so that the new parameter takes effect on
// open. Errors are shown here and not passed on, so a caller that needs the rows must check
// isActive.
void TForm_checklist::carregarItens(const QString& tipo)
{
    try {
        CDS_CAD->close();
        CDS_CAD->setParam(QStringLiteral("TIPO"), tipo);
        CDS_CAD->open();
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

void TForm_checklist::CMB_CHECKLIST_PARACloseUp()
{
    const QString tipo = CMB_CHECKLIST_PARA->currentText();
    if (tipo.isEmpty())
        return;
    carregarItens(tipo);
    E_NOMEITEM->setFocus();
    // isActive separates a type without items from a load that failed, which carregarItens has
    // already reported.
    if (CDS_CAD->isActive() && CDS_CAD->isEmpty())
        shell::warn(QStringLiteral("Não foi encontrado Ítens de Cheque List para o Tipo Escolhido!"));
}

// Writes the pending changes of CDS_CAD and tells the caller whether they were committed. The
// error is already shown when it returns false, so callers just stop.
bool TForm_checklist::aplicarCadastro()
{
    try {
        db::Transaction tx(DM->CONEX);
        CDS_CAD->applyUpdates(0);
        tx.commit();
        return true;
    } catch (const std::exception& e) {
        // Drops the refused changes, so the grid goes back to the stored rows and the next apply
        // does not send them again.
        CDS_CAD->cancelUpdates();
        shell::showError(e);
        return false;
    }
}

// Creates a type by storing a row that has ITENSPARA and no NOME_ITEM; BTN_INCLUIRClick later
// names that row. A cancelled prompt ends in the same warning as a blank name.
void TForm_checklist::BTN_CRIARClick()
{
    QString nome;
    if (!ui::inputQuery(shell::identity::caption,
                        QStringLiteral("INFORME O NOME DO TIPO DE CHECK LIST PARA DESEJA CRIAR"), nome))
        nome.clear();
    if (nome.trimmed().isEmpty()) {
        shell::warn(QStringLiteral("É preciso informar um Nome para o Check List"));
        return;
    }
    try {
        // The set is reopened for the new name before the append, so the grid shows that type's
        // rows and not those of the type chosen before.
        CDS_CAD->close();
        CDS_CAD->setParam(QStringLiteral("TIPO"), nome);
        CDS_CAD->open();
        CDS_CAD->append();
        CDS_CAD->fieldByName(QStringLiteral("ITENSPARA"))->setAsString(nome);
        CDS_CAD->post();
        db::Transaction tx(DM->CONEX);
        CDS_CAD->applyUpdates(0);
        tx.commit();
    } catch (const std::exception&) {
        // Nothing was created: no success to announce.
        if (CDS_CAD->isActive())
            CDS_CAD->cancelUpdates();
        // The operator gets this fixed text; the exception's own message is not shown.
        shell::showError(QStringLiteral("Falha na criação!"));
        return;
    }
    // A name already in the list is not added twice. findText compares exactly and with case, so
    // "Moto" and "MOTO" are two entries.
    if (CMB_CHECKLIST_PARA->findText(nome) < 0)
        CMB_CHECKLIST_PARA->addItem(nome);
    CMB_CHECKLIST_PARA->setCurrentIndex(CMB_CHECKLIST_PARA->findText(nome));
    // Called by hand because setCurrentIndex does not fire activated; it reloads the items and
    // moves the focus to the item name.
    CMB_CHECKLIST_PARACloseUp();
    shell::tell(QStringLiteral("Tipo de Check Lista Para criado com Sucesso!"));
}

// Adds an item to the chosen type, or names the type's still nameless row. The steps are post to
// the set, apply in a transaction, then reload; a failure in either of the first two stops before
// the input is cleared, so the operator can try again.
void TForm_checklist::BTN_INCLUIRClick()
{
    const QString nome = E_NOMEITEM->text();
    if (nome.trimmed().isEmpty()) {
        shell::warn(QStringLiteral("Favor informe um nome para Item!"));
        E_NOMEITEM->setFocus();
        return;
    }
    const QString tipo = CMB_CHECKLIST_PARA->currentText();
    if (tipo.isEmpty()) {
        shell::warn(QStringLiteral("Escolha ou crie o Tipo de Check List do Item!"));
        CMB_CHECKLIST_PARA->setFocus();
        return;
    }
    try {
        // An earlier failed load can leave the set closed while a type is still chosen, so the
        // load is tried again.
        if (!CDS_CAD->isActive())
            carregarItens(tipo);
        // The row a new type was created with takes its first point's name.
        const bool semNome =
            !CDS_CAD->isEmpty() && CDS_CAD->fieldByName(QStringLiteral("NOME_ITEM"))->asString().trimmed().isEmpty();
        // Creating "MOTO" leaves one row with no item name. Including "FAROL" edits that row, and
        // including "FREIO" next appends a second one with its own ITENSPARA.
        if (semNome) {
            CDS_CAD->edit();
        } else {
            CDS_CAD->append();
            CDS_CAD->fieldByName(QStringLiteral("ITENSPARA"))->setAsString(tipo);
        }
        CDS_CAD->fieldByName(QStringLiteral("NOME_ITEM"))->setAsString(nome);
        CDS_CAD->post();
    } catch (const std::exception& e) {
        // Abandons the half-filled row so that the set does not stay in edit or insert state.
        CDS_CAD->cancel();
        shell::showError(e);
        return;
    }
    if (!aplicarCadastro())
        return;
    // Reads the items again so that the grid shows them as the database now holds them.
    carregarItens(tipo);
    E_NOMEITEM->clear();
    E_NOMEITEM->setFocus();
}

// Takes a type out of the catalogue's list and leaves nothing chosen.
void TForm_checklist::removerTipoDaLista(const QString& tipo)
{
    const int i = CMB_CHECKLIST_PARA->findText(tipo);
    if (i >= 0)
        CMB_CHECKLIST_PARA->removeItem(i);
    // removeItem can make a neighbouring entry current. With -1 no type appears chosen without its
    // items, and the next inclusion has to start from a choice.
    CMB_CHECKLIST_PARA->setCurrentIndex(-1);
}

// Deletes the current item and, when it was the last one loaded for its type, removes the type
// from the list as well.
void TForm_checklist::ExcluirItem1Click()
{
    if (!CDS_CAD->isActive() || CDS_CAD->isEmpty())
        return;
    if (ui::message(QStringLiteral("Deseja realmente excluir esse Item?"), shell::identity::caption, ui::Icon::Warning,
                    ui::Buttons::YesNo, ui::Answer::No)
        != ui::Answer::Yes)
        return;
    // Read before the deletion, because afterwards the current row is another one or none.
    const QString tipo = CDS_CAD->fieldByName(QStringLiteral("ITENSPARA"))->asString();
    CDS_CAD->deleteRecord();
    if (!aplicarCadastro())
        return;
    // The deletion left the type without rows in the set, so there is nothing for its entry to
    // open.
    if (CDS_CAD->isEmpty())
        removerTipoDaLista(tipo);
    shell::tell(QStringLiteral("Item excluso com sucesso!"));
}

// Deletes a whole type with one statement instead of row by row through CDS_CAD, which therefore
// still holds the old rows until it is reloaded.
void TForm_checklist::ExcluirTipo1Click()
{
    const QString tipo = CMB_CHECKLIST_PARA->currentText();
    if (tipo.isEmpty())
        return;
    if (ui::message(QStringLiteral("Deseja realmente Excluir todos os Itens do Tipo do Check List Selecionado?"),
                    shell::identity::caption, ui::Icon::Warning, ui::Buttons::YesNo, ui::Answer::No)
        != ui::Answer::Yes)
        return;
    try {
        db::Transaction tx(DM->CONEX);
        db::SqlQuery q(DM->CONEX, checklist_sql::deleteType());
        q.setString(QStringLiteral("TIPO"), tipo);
        q.execute();
        tx.commit();
    } catch (const std::exception& e) {
        shell::showError(e);
        return;
    }
    // Empties the grid of the deleted rows. It uses the copy in tipo, since the next call clears
    // the combo's choice.
    carregarItens(tipo);
    removerTipoDaLista(tipo);
    shell::tell(QStringLiteral("Exclusão Total do Tipo de Check List com Sucesso!!"));
}

// --- checklist of an order -------------------------------------------------------------

void TForm_checklist::buildOrdem()
{
    Panel_checklist =
        headedPanel(this, QStringLiteral("CHECK LIST DA ORDEM DE SERVIÇO"), QStringLiteral("Panel_checklist"));
    QWidget* p = Panel_checklist;
    LBL_COD_ORDEM = new QLabel(p);
    LBL_COD_ORDEM->setObjectName(QStringLiteral("LBL_COD_ORDEM"));
    LBL_COD_ORDEM->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 11pt"));
    CMB_CHECKPARA = new QComboBox(p);
    CMB_CHECKPARA->setMinimumWidth(260);
    // This set has no connection or command: its fields are declared here, and the rows come from
    // readChecklist and go back through saveChecklist.
    CDS_CHECKLIST = std::make_unique<db::ClientDataSet>();
    auto& defs = CDS_CHECKLIST->fieldDefs();
    defs.add(QStringLiteral("AUTOCOD"), db::FieldType::Integer);
    defs.add(QStringLiteral("USAR_ITEM"), db::FieldType::Integer);
    defs.add(QStringLiteral("NOME_ITEM"), db::FieldType::VarChar, 50);
    defs.add(QStringLiteral("VALOR_ITEM"), db::FieldType::VarChar, 5);
    defs.add(QStringLiteral("OBS_ITEM"), db::FieldType::VarChar, 150);
    CDS_CHECKLIST->createDataSet();
    DBGrid2 = new ui::DBGrid(p);
    DBGrid2->setDataSource(new ui::DataSource(CDS_CHECKLIST.get(), this));
    ui::GridColumn item{QStringLiteral("USAR_ITEM"), QStringLiteral("ITEM"), {}, 50};
    item.kind = ui::GridColumn::CheckBox;
    // Read-only for the grid's editor because a click toggles the mark through DBGrid2CellClick,
    // which also clears the position when needed.
    item.readOnly = true;
    ui::GridColumn nome{QStringLiteral("NOME_ITEM"), QStringLiteral(" NOME DO ITEM CHECADO"), {}, 300};
    nome.readOnly = true;
    DBGrid2->setColumns({item,
                         nome,
                         {QStringLiteral("VALOR_ITEM"), QStringLiteral("POSIÇÃO"), {}, 90},
                         {QStringLiteral("OBS_ITEM"), QStringLiteral(" OBSERVAÇÃO"), {}, 360}});
    DBGrid2->setInlineEditing(true);
    DBGrid2->setItemDelegateForColumn(kColunaPosicao, new PosicaoDelegate(DBGrid2));
    DBGrid2->setMinimumSize(820, 320);
    BTN_SALVARITENS = new QPushButton(QStringLiteral("SALVAR ITENS"), p);
    // Disabled means nothing to save; queryClose reads this same state.
    BTN_SALVARITENS->setEnabled(false);

    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Ordem Nº:"), p));
    topo->addWidget(LBL_COD_ORDEM);
    topo->addSpacing(20);
    topo->addWidget(new QLabel(QStringLiteral("Check List para:"), p));
    topo->addWidget(CMB_CHECKPARA);
    topo->addStretch();
    auto* layout = static_cast<QVBoxLayout*>(p->layout());
    layout->addLayout(topo);
    layout->addWidget(DBGrid2, 1);
    layout->addLayout(ui::buttonRow({nullptr, BTN_SALVARITENS}));

    connect(CMB_CHECKPARA, qOverload<int>(&QComboBox::activated), this, [this] { CMB_CHECKPARAChange(); });
    // Just the column is passed on. The handler changes the set's current record, so it depends on
    // the grid having moved the set to the clicked row.
    connect(DBGrid2, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& index) { DBGrid2CellClick(index.column()); });
    connect(BTN_SALVARITENS, &QPushButton::clicked, this, [this] { BTN_SALVARITENSClick(); });
    // Any change of the answers is to be saved.
    connect(CDS_CHECKLIST.get(), &db::ClientDataSet::fieldChanged, this, [this] {
        // Filling the set raises this signal too; without the flag, merely opening an order would
        // count as a change.
        if (!preenchendo_)
            BTN_SALVARITENS->setEnabled(true);
    });
}

// Prepares the window for one order. ordem_ must be set before carregarPontos, which reads the
// answers by it, and the save button is disabled after the load so that the window opens with
// nothing to save.
void TForm_checklist::abrirDaOrdem(qint64 ordem, qint64 cliente, const QString& tipo)
{
    ordem_ = ordem;
    cliente_ = cliente;
    Panel_cad_checklist->hide();
    Panel_checklist->move(0, 0);
    Panel_checklist->show();
    // At least five digits: order 42 shows as 00042.
    LBL_COD_ORDEM->setText(base::formatFloat(QStringLiteral("#00000"), double(ordem)));
    carregarTipos(CMB_CHECKPARA);
    // A type that is not in the list gives -1, the current text is then empty and the grid starts
    // with no points.
    CMB_CHECKPARA->setCurrentIndex(CMB_CHECKPARA->findText(tipo));
    carregarPontos(CMB_CHECKPARA->currentText());
    BTN_SALVARITENS->setEnabled(false);
    (CMB_CHECKPARA->currentIndex() < 0 ? static_cast<QWidget*>(CMB_CHECKPARA) : DBGrid2)->setFocus();
}

// Replaces the rows of CDS_CHECKLIST with the order's answers for a type; an empty type just
// leaves the set empty.
void TForm_checklist::carregarPontos(const QString& tipo)
{
    // Held until the end, also after a failure, since the catch does not return. If it stayed
    // true, later answers would no longer enable the save button.
    preenchendo_ = true;
    CDS_CHECKLIST->emptyDataSet();
    try {
        if (!tipo.isEmpty()) {
            // The grid is detached while rows are appended, so it does not follow each one.
            CDS_CHECKLIST->disableControls();
            for (const ChecklistAnswer& a : readChecklist(DM->CONEX, ordem_, tipo)) {
                CDS_CHECKLIST->append();
                const auto set = [this](const char* name) {
                    return CDS_CHECKLIST->fieldByName(QString::fromLatin1(name));
                };
                set("AUTOCOD")->setAsInteger(a.item);
                set("USAR_ITEM")->setAsInteger(a.usar);
                set("NOME_ITEM")->setAsString(a.nome);
                set("VALOR_ITEM")->setAsString(a.valor);
                set("OBS_ITEM")->setAsString(a.obs);
                CDS_CHECKLIST->post();
            }
            CDS_CHECKLIST->enableControls();
            // Appending leaves the last row current; the operator starts at the first.
            CDS_CHECKLIST->first();
        }
    } catch (const std::exception& e) {
        // Needed on this path as well, or a failed read would leave the grid detached from the
        // set.
        CDS_CHECKLIST->enableControls();
        shell::showError(e);
    }
    preenchendo_ = false;
}

void TForm_checklist::CMB_CHECKPARAChange()
{
    carregarPontos(CMB_CHECKPARA->currentText());
    // Another type for the order is a change to save.
    BTN_SALVARITENS->setEnabled(true);
}

// Toggles the mark of the current item when the ITEM column is clicked. Unmarking also clears the
// position, while the observation stays.
void TForm_checklist::DBGrid2CellClick(int column)
{
    db::ClientDataSet& ds = *CDS_CHECKLIST;
    if (column != kColunaItem || ds.isEmpty())
        return;
    ds.edit();
    if (ds.fieldByName(QStringLiteral("USAR_ITEM"))->asInteger() == 1) {
        ds.fieldByName(QStringLiteral("USAR_ITEM"))->setAsInteger(0);
        ds.fieldByName(QStringLiteral("VALOR_ITEM"))->clear();
    } else {
        ds.fieldByName(QStringLiteral("USAR_ITEM"))->setAsInteger(1);
    }
    ds.post();
    // recNo counts from 1 and model rows from 0, so record 3 is row 2.
    const QModelIndex posicao = DBGrid2->model()->index(ds.recNo() - 1, kColunaPosicao);
    DBGrid2->setCurrentIndex(posicao);
    // Opens the position list at once, after marking and after unmarking alike, which saves the
    // operator a second click.
    DBGrid2->edit(posicao);
}

// Saves the order's answers as a whole: every row of the set goes to saveChecklist, unmarked items
// included, along with the type, the order and the customer.
void TForm_checklist::BTN_SALVARITENSClick()
{
    const QString tipo = CMB_CHECKPARA->currentText();
    if (tipo.isEmpty()) {
        shell::warn(QStringLiteral("Escolha o Tipo de Check List da Ordem!"));
        CMB_CHECKPARA->setFocus();
        return;
    }
    db::ClientDataSet& ds = *CDS_CHECKLIST;
    // A row still being edited is posted first, so that its last answer is among those saved.
    if (ds.state() != db::DataSetState::Browse)
        ds.post();
    std::vector<ChecklistAnswer> respostas;
    const QStringList nomes = ds.fieldNames();
    // Reads by row index and not by moving the current record, so the grid keeps its place.
    for (int r = 0, n = ds.rowCount(); r < n; ++r) {
        // Finds the column by its name, so the order of the field definitions does not matter
        // here.
        const auto v = [&ds, &nomes, r](const char* name) {
            return ds.valueAt(r, nomes.indexOf(QString::fromLatin1(name)));
        };
        respostas.push_back({v("AUTOCOD").toLongLong(), v("NOME_ITEM").toString(), v("USAR_ITEM").toInt(),
                             v("VALOR_ITEM").toString(), v("OBS_ITEM").toString()});
    }
    QString falha;
    {
        ui::WaitCursor wait;
        // Returns the failure as text, empty on success. The enclosing block ends the wait cursor
        // before a message is shown.
        falha = saveChecklist(DM->CONEX, ordem_, cliente_, tipo, respostas, QDate::currentDate());
    }
    if (!falha.isEmpty()) {
        // The button stays enabled, so the operator can try again and closing still asks about the
        // unsaved answers.
        shell::showError(falha);
        return;
    }
    BTN_SALVARITENS->setEnabled(false);
    shell::tell(QStringLiteral("Check List da Ordem gravado com sucesso!"));
}

bool TForm_checklist::queryClose()
{
    // isVisibleTo tells whether the panel itself was hidden, whatever the state of the window, so
    // the catalogue never asks this question.
    if (Panel_checklist->isVisibleTo(this) && BTN_SALVARITENS->isEnabled()
        && !ui::confirm(QStringLiteral("Existem alterações não salvas. Deseja sair sem salvá-las?"),
                        shell::identity::caption))
        return false;
    return ui::Form::queryClose();
}

namespace sales::services {

// The window lives on the stack for the length of the modal call; abrirCadastro comes first
// because it shows the panel and fills the type list.
void abrirCadastroChecklist(QWidget* parent)
{
    TForm_checklist window(parent);
    window.abrirCadastro();
    ui::showModal(&window);
}

} // namespace sales::services
