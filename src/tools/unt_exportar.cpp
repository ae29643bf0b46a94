/*
 * Exports one whole table to Excel. The chosen name selects a fixed SELECT, CDS_EXPORTAR runs it,
 * and a hidden grid receives one column per field, because the shared export works from a grid and
 * its dataset. Both must be ready before that export is called.
 */
#include "tools/unt_exportar.h"

#include "data/unt_mod.h"
#include "platform/db/client_dataset.h"
#include "platform/db/field.h"
#include "platform/ui/data_source.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/wait_cursor.h"
#include "shell/error_door.h"
#include "shell/grid_export.h"
#include "shell/help_door.h"
#include "shell/session.h"
#include "shell/system_settings.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

struct Entry {
    const char* name;
    const char* statement;
};

// Each name is both the text shown in the box and the key that statementOf compares exactly. Names
// and statements are read as Latin-1, so keep them to plain letters.
constexpr Entry kEntries[] = {
    {"PRODUTOS", "SELECT * FROM PRODUTOS"},        {"FORNECEDORES", "SELECT * FROM FORNECEDOR"},
    {"CLIENTES", "SELECT * FROM CLIENTES"},        {"CONTAS A PAGAR", "SELECT * FROM PAGAR"},
    {"CONTAS A RECEBER", "SELECT * FROM RECEBER"}, {"CAIXA", "SELECT * FROM CAIXA"},
};

} // namespace

TForm_exportar::TForm_exportar(QWidget* parent) : ui::Form(parent)
{
    setCaption(QStringLiteral("Form_exportar"));
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("EXPORTAÇÃO DE TABELAS"), this);
    QFont bold = heading->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 4);
    heading->setFont(bold);
    layout->addWidget(heading);
    auto* note = new QLabel(
        QStringLiteral("ALGUMAS TABELAS DO QUIRANOVA ESTÃO DISPONÍVEIS PARA EXPORTAÇÃO PARA O MICROSOFT EXCEL"), this);
    note->setWordWrap(true);
    layout->addWidget(note);
    ComboBox1 = new QComboBox(this);
    for (const Entry& entry : kEntries)
        ComboBox1->addItem(QString::fromLatin1(entry.name));
    ComboBox1->setCurrentIndex(-1);
    layout->addWidget(ComboBox1);
    Button1 = new QPushButton(QStringLiteral("INICIAR EXPORTAÇÃO"), this);
    layout->addWidget(Button1);

    CDS_EXPORTAR = std::make_unique<db::ClientDataSet>();
    CDS_EXPORTAR->setConnection(&DM->CONEX);
    CDS_EXPORTAR->setPacketRecords(-1);
    CDS_EXPORTAR->setReadOnly(true);
    DS_EXPORTAR = new ui::DataSource(CDS_EXPORTAR.get(), this);
    DBGrid1 = new ui::DBGrid(this);
    DBGrid1->setDataSource(DS_EXPORTAR);
    // Never shown to the user; it just carries the columns to the export.
    DBGrid1->hide();
    resize(420, 180);

    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    keys().map(Qt::Key_F1, [] { shell::openHelp(); });
}

TForm_exportar::~TForm_exportar()
{
    // The grid is a child widget, deleted by the base class after the members, so CDS_EXPORTAR
    // goes first. Detaching keeps the grid from reaching a destroyed dataset.
    DBGrid1->setDataSource(nullptr);
}

// An unknown or empty name gives an empty string, which Button1Click takes as nothing to open.
QString TForm_exportar::statementOf(const QString& entry)
{
    for (const Entry& e : kEntries)
        if (entry == QLatin1String(e.name))
            return QString::fromLatin1(e.statement);
    return {};
}

void TForm_exportar::Button1Click()
{
    const QString entry = ComboBox1->currentText();
    try {
        const QString statement = statementOf(entry);
        {
            // Lives in its own block, so the wait cursor ends before the export starts.
            ui::WaitCursor wait;
            // Closed even when nothing is chosen, so the rows of an earlier export cannot go out
            // again.
            CDS_EXPORTAR->close();
            if (!statement.isEmpty()) {
                CDS_EXPORTAR->setCommandText(statement);
                CDS_EXPORTAR->open();
                std::vector<ui::GridColumn> columns;
                // The columns follow the opened result, so a field added to a table is exported
                // without a change here.
                for (int i = 0; i < CDS_EXPORTAR->fieldCount(); ++i) {
                    const QString name = CDS_EXPORTAR->field(i)->name();
                    ui::GridColumn column;
                    column.field = name;
                    column.title = name;
                    columns.push_back(column);
                }
                DBGrid1->setColumns(columns);
            }
        }
        // A closed dataset (nothing chosen) is reported by the export itself.
        ultimoArquivo =
            shell::exportarExcel(*DBGrid1, *CDS_EXPORTAR,
                                 QStringLiteral("Tabela de ") + entry + QStringLiteral(" - Quiranova"), nullptr, this);
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

void TForm_exportar::formClose()
{
    // Logged only with monitoring on, and only while the data module exists.
    if (shell::settings().monitora == 1 && DM)
        DM->GravarMonit(QStringLiteral("SAIU DE EXPORTAR DADOS"), shell::session().cod_oper);
}
