// The product register's grade and composition tabs: their right-click
// commands, the grade-entry panel and the composition editor.

#include "registers/products/unt_produtos.h"

#include "data/unt_mod.h"
#include "platform/db/client_dataset.h"
#include "platform/db/sql_query.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/key_filters.h"
#include "registers/products/unt_painel_composi.h"
#include "registers/products/unt_painel_grade.h"
#include "shell/error_door.h"
#include "shell/program_identity.h"
#include "shell/program_message.h"
#include "shell/session.h"

#include <QAction>
#include <QLabel>
#include <QLayout>
#include <QMenu>

#include <functional>

namespace {

// Adds, changes and deletes the rows that hang on a stored product: its grade and the products it
// is composed of. The right-click menus lead to one method per command. The commands check that
// there is something to act on, leave an unchanged edit through readyForRows, note the product
// code, do the database work and reload the product. The code has to be noted before the reload,
// because that closes the shared product dataset and the record must be found again by it. Deletes
// write their log line only after they succeeded.
db::ClientDataSet& cdsProdutos()
{
    return *DM->CDS_PRODUTOS;
}

// A null or closed nested dataset counts as 0 rows, so callers need just one comparison to know
// that there is nothing to act on.
int nestedRows(db::ClientDataSet* rows)
{
    return rows && rows->isActive() ? rows->rowCount() : 0;
}

// The product must be stored, and no typed change of it may be lost by the
// reload that shows the new rows: an edit without changes is left quietly.
bool readyForRows(TForm_produtos& window)
{
    if (window.hasUnsavedChanges()) {
        shell::showWarning(
            QStringLiteral("Salve ou cancele as alterações do produto antes de alterar a Grade ou a Composição!"));
        return false;
    }
    if (window.isEditing())
        window.BTN_CANCELARClick();
    return true;
}

// Reads the product again so that its nested rows show the stored state.
void reloadProduct(qint64 code)
{
    // The nested rows come with the product, so refreshing them takes a full close and open. That
    // loses the current position, which locate restores through the code.
    cdsProdutos().close();
    cdsProdutos().open();
    cdsProdutos().locate(QStringLiteral("COD_PROD"), code);
}

// A product still being entered is in the Insert state and has no stored record its rows could
// refer to. The test for an open dataset stands first because the others read from it.
bool isStored(TForm_produtos& window)
{
    return cdsProdutos().isActive() && !cdsProdutos().isEmpty() && cdsProdutos().state() != db::DataSetState::Insert
        && !window.field("COD_PROD").isNull();
}

// The operator may set quantities, and the product is stored.
bool mayFormRows(TForm_produtos& window, const QString& notStored)
{
    // The right is tested before the product, so an operator without it gets this message even on
    // an unsaved product. Only the value 0 refuses.
    if (shell::session().alt_sld_estoq == 0) {
        shell::showWarning(
            QStringLiteral("O Acesso a Informar a Quantidade não está sendo permitido em seu Cadastro de operador!"));
        return false;
    }
    if (!isStored(window)) {
        shell::showWarning(notStored);
        return false;
    }
    return true;
}

// The grade row chosen, once the product is ready for the change; null when
// there is none or the product is not ready.
db::ClientDataSet* chosenGradeRow(TForm_produtos& window)
{
    db::ClientDataSet* grade = DM->SQL_GRADE();
    if (nestedRows(grade) == 0 || grade->isEmpty()) {
        shell::tell(QStringLiteral("Não há produtos na Grade!"));
        return nullptr;
    }
    if (!readyForRows(window))
        return nullptr;
    // Fetched again rather than reusing grade, since readyForRows may have cancelled an edit in
    // between.
    return DM->SQL_GRADE();
}

// A delete of rows: a failure is shown, and false.
bool removed(const std::function<void()>& remove)
{
    // Callers log and reload only on true, so after a failure the screen stays as it was.
    // Exceptions not derived from std::exception pass through.
    try {
        remove();
        return true;
    } catch (const std::exception& e) {
        shell::showError(e);
        return false;
    }
}

void openEditor(TForm_produtos& window)
{
    // Refuses an unstored product without a message; incluirComposicao has already shown one
    // through mayFormRows by then. Testing isStored first also keeps readyForRows from cancelling
    // the entry of a new product.
    if (!isStored(window) || !readyForRows(window))
        return;
    const qint64 code = window.field("COD_PROD").asInt64();
    // Stays false when the panel is cancelled or throws, and the reload is then skipped.
    bool written = false;
    try {
        TPanel_composi panel(code, window.field("CUSTF_PROD").asFloat(), &window);
        written = ui::showModal(&panel) == QDialog::Accepted;
    } catch (const std::exception& e) {
        shell::showError(e);
    }
    if (written)
        reloadProduct(code);
}

// The menu belongs to parent and is deleted with it. Parent is also the context of each
// connection, so no handler can run once the window is gone.
QMenu* optionsMenu(QWidget* parent, const std::vector<std::pair<QString, std::function<void()>>>& items)
{
    auto* menu = new QMenu(parent);
    // Disabled, so it serves as a heading that cannot be chosen.
    menu->addAction(QStringLiteral(" ******* OPÇÕES ********"))->setEnabled(false);
    for (const auto& [caption, fn] : items)
        QObject::connect(menu->addAction(caption), &QAction::triggered, parent, fn);
    return menu;
}

} // namespace

void TForm_produtos::wireGradeAndComposition()
{
    DBGrid_grade->setRowSelect(true);
    DBGrid_composi->setRowSelect(true);
    DBGrid_composi->setColumns(
        {{QStringLiteral("COD_PROD_INC"), QStringLiteral("CÓDIGO"), QStringLiteral("#00000"), 70},
         {QStringLiteral("NOME_PROD"), QStringLiteral("NOME DO PRODUTO"), {}, 260},
         {QStringLiteral("QT_COMP"), QStringLiteral("QUANT"), {}, 60},
         {QStringLiteral("PC_VENDACOMP"), QStringLiteral("PREÇO"), QStringLiteral("#,##0.00"), 80}});
    for (ui::DBGrid* grid : {DBGrid_grade, DBGrid_composi}) {
        ui::ignoreCtrlDelete(grid);
        grid->setContextMenuPolicy(Qt::CustomContextMenu);
    }
    // The hint needs a layout to sit in; a page without one is left without the hint.
    if (QLayout* layout = DBGrid_grade->parentWidget()->layout())
        layout->addWidget(
            new QLabel(QStringLiteral("[ Botão direito na Grade: Há Opções como Incluir, Alterar, Excluir e outros ]"),
                       DBGrid_grade->parentWidget()));
    if (QLayout* layout = DBGrid_composi->parentWidget()->layout())
        layout->addWidget(new QLabel(QStringLiteral("[Botão direito nos Produtos da Composição:Há Opções]"),
                                     DBGrid_composi->parentWidget()));

    QMenu* gradeMenu = optionsMenu(this,
                                   {{QStringLiteral("   Incluir Produtos na Grade"), [this] { incluirGrade(); }},
                                    {QStringLiteral("Alterar Grade Selecionada"), [this] { alterarGrade(); }},
                                    {QStringLiteral("Excluir Grade Selecionada"), [this] { excluirGrade(); }},
                                    {QStringLiteral("Excluir Toda a Grade"), [this] { excluirTodaGrade(); }}});
    QMenu* composiMenu =
        optionsMenu(this,
                    {{QStringLiteral("  Incluir Produto para Compor"), [this] { incluirComposicao(); }},
                     {QStringLiteral("Alterar Produto da Composição"), [this] { alterarComposicao(); }},
                     {QStringLiteral("Excluir Produto da Composição"), [this] { excluirComposicao(); }},
                     {QStringLiteral("Excluir Todos da Composição"), [this] { excluirTodaComposicao(); }}});
    // The point arrives in viewport coordinates, so it is mapped through the viewport; mapping it
    // through the grid itself could place the menu away from the pointer.
    connect(DBGrid_grade, &QWidget::customContextMenuRequested, this,
            [this, gradeMenu](const QPoint& at) { gradeMenu->popup(DBGrid_grade->viewport()->mapToGlobal(at)); });
    connect(DBGrid_composi, &QWidget::customContextMenuRequested, this,
            [this, composiMenu](const QPoint& at) { composiMenu->popup(DBGrid_composi->viewport()->mapToGlobal(at)); });
}

// --- grade ------------------------------------------------------------------------

void TForm_produtos::incluirGrade()
{
    if (!mayFormRows(*this,
                     QStringLiteral("SÓ PERMITIDO FORMAR GRADE QUANDO ELE JÁ ESTIVER CRIADO/GRAVADO NO ESTOQUE")))
        return;
    // Trimming and upper-casing make " kg " match as well. The refusal comes before readyForRows,
    // so an open edit is left as it was.
    if (field("UND_PROD").asString().trimmed().toUpper() == QStringLiteral("KG")) {
        shell::showWarning(QStringLiteral("PRODUTOS VENDIDOS À KILO NÃO PERMITE CRIAR GRADE!"));
        return;
    }
    if (!readyForRows(*this))
        return;
    const qint64 code = field("COD_PROD").asInt64();
    {
        // The inner block destroys the panel before the reload closes the dataset. The panel's
        // result is not looked at: the product is reloaded after a cancel too.
        TPanel_IncluirGrade panel(code, nestedRows(DM->SQL_GRADE()), this);
        panel.resize(panel.width(), 184);
        ui::showModal(&panel);
    }
    reloadProduct(code);
    // Must follow the reload, since closing the dataset would end an edit started earlier.
    EditarProduto();
}

void TForm_produtos::alterarGrade()
{
    db::ClientDataSet* grade = chosenGradeRow(*this);
    if (!grade)
        return;
    const qint64 code = field("COD_PROD").asInt64();
    {
        TPanel_IncluirGrade panel(code, nestedRows(grade), this);
        // The panel class is the one used for adding; here it also receives the key, description
        // and quantity of the chosen row. They are read while the nested dataset still stands on
        // that row, before the reload.
        panel.alterar(grade->fieldByName(QStringLiteral("AUTOCOD_GD"))->asInt64(),
                      grade->fieldByName(QStringLiteral("DESCRICAO_GD"))->asString(),
                      grade->fieldByName(QStringLiteral("QT_GD"))->asFloat());
        panel.resize(panel.width(), 174);
        ui::showModal(&panel);
    }
    reloadProduct(code);
    EditarProduto();
}

void TForm_produtos::excluirGrade()
{
    db::ClientDataSet* grade = chosenGradeRow(*this);
    if (!grade)
        return;
    const qint64 code = field("COD_PROD").asInt64();
    // Taken before the delete, while the product is still the current record, for the log line
    // below.
    const QString text = productText();
    if (!removed([&] {
            // The product code in the condition keeps the delete within this product, whatever row
            // key is passed.
            db::SqlQuery remove(DM->CONEX, QStringLiteral("DELETE FROM GRADE WHERE AUTOCOD_GD=:K AND CODPROD_GD=:COD"));
            remove.setInt(QStringLiteral("K"), grade->fieldByName(QStringLiteral("AUTOCOD_GD"))->asInt64());
            remove.setInt(QStringLiteral("COD"), code);
            remove.execute();
        }))
        return;
    writeLog(QStringLiteral("EXCLUIU UM PRODUTO QUE COMPUNHA A GRADE DO PRODUTO : ") + text);
    reloadProduct(code);
    EditarProduto();
}

void TForm_produtos::excluirTodaGrade()
{
    if (nestedRows(DM->SQL_GRADE()) == 0) {
        shell::tell(QStringLiteral("Não há produtos na Grade!"));
        return;
    }
    // Asked only once there are rows to delete, and before readyForRows, so answering no leaves an
    // open edit alone.
    if (!ui::confirm(QStringLiteral("Deseja realmente elimitar toda a Grade deste produto?"), shell::identity::caption))
        return;
    if (!readyForRows(*this))
        return;
    const qint64 code = field("COD_PROD").asInt64();
    const QString text = productText();
    if (!removed([&] {
            db::SqlQuery remove(DM->CONEX, QStringLiteral("DELETE FROM GRADE WHERE CODPROD_GD=:COD"));
            remove.setInt(QStringLiteral("COD"), code);
            remove.execute();
        }))
        return;
    writeLog(QStringLiteral("EXCLUIU TODOS OS PRODUTOS COMPUNHA A GRADE DO O PRODUTO : ") + text);
    reloadProduct(code);
    EditarProduto();
}

// --- composition ------------------------------------------------------------------

void TForm_produtos::incluirComposicao()
{
    if (mayFormRows(*this,
                    QStringLiteral("SÓ PERMITIDO FORMAR COMPOSIÇÃO QUANDO ELE JÁ ESTIVER CRIADO/GRAVADO NO ESTOQUE")))
        openEditor(*this);
}

void TForm_produtos::alterarComposicao()
{
    // Changing opens the same editor as adding. It is given the product and not the selected row,
    // so the only extra condition is that at least one row exists.
    if (nestedRows(DM->SQL_COMPOSI()) == 0) {
        shell::tell(QStringLiteral("Não há produtos na Grade de Composição!"));
        return;
    }
    openEditor(*this);
}

void TForm_produtos::excluirComposicao()
{
    db::ClientDataSet* rows = DM->SQL_COMPOSI();
    if (nestedRows(rows) == 0 || rows->isEmpty()) {
        shell::tell(QStringLiteral("Não há produtos na Grade de Composição!"));
        return;
    }
    if (!ui::confirm(QStringLiteral("Deseja Realmente Excluir este produto da Composição?"), shell::identity::caption))
        return;
    if (!readyForRows(*this))
        return;
    // The pointer is fetched again because readyForRows may have cancelled an edit since the first
    // look.
    rows = DM->SQL_COMPOSI();
    const qint64 code = field("COD_PROD").asInt64();
    const QString text = productText();
    if (!removed([&] {
            // The row key is read inside the guarded call, so a failure to read it is shown like a
            // failed delete.
            composicao::excluirUm(DM->CONEX, code, rows->fieldByName(QStringLiteral("AUTCOD_COMP"))->asInt64());
        }))
        return;
    writeLog(QStringLiteral("EXCLUIU UM PRODUTO DA COMPOSIÇÃO DO PRODUTO : ") + text);
    // Unlike the grade commands, the composition deletes do not call EditarProduto after the
    // reload.
    reloadProduct(code);
}

void TForm_produtos::excluirTodaComposicao()
{
    // Here the question comes before the count, the other way round from excluirTodaGrade. Nothing
    // is changed until both have passed.
    if (!ui::confirm(QStringLiteral("Deseja Realmente Excluir TODOS OS PRODUTOS QUE O COMPÕEM?"),
                     shell::identity::caption))
        return;
    if (nestedRows(DM->SQL_COMPOSI()) == 0) {
        shell::tell(QStringLiteral("Não há produtos na Grade de Composição!"));
        return;
    }
    if (!readyForRows(*this))
        return;
    const qint64 code = field("COD_PROD").asInt64();
    const QString text = productText();
    // Failure comes back as a result here, so the call is not wrapped in removed(). On false there
    // is no log line and no reload.
    if (!composicao::excluirTodos(DM->CONEX, code)) {
        shell::showWarning(QStringLiteral("Processo Cancelado!"));
        return;
    }
    writeLog(QStringLiteral("EXCLUSÃO DE TODOS OS PRODUTOS DA GRADE DO O PRODUTO : ") + text);
    shell::tell(QStringLiteral("Exclusão de Todos os Produtos que compõem com Sucesso!"));
    reloadProduct(code);
}
