/*
 * Builds the window that loads an Excel sheet into a chosen table and drives the import from it.
 * Choosing a target reveals its instructions and the import panel; Button1Click then checks the
 * file's extension, the table and the column count before the first row is stored.
 * tools::importRows stores the rows and calls back into showProgress, which repaints and lets the
 * event loop run. A cancel or a close request during that time just sets cancelled_, and the
 * callback's return value carries it to the importer. setImporting brackets the run and resets
 * this state at both ends.
 */
#include "tools/unt_form_importar.h"

#include "data/unt_mod.h"
#include "platform/db/client_dataset.h"
#include "platform/db/sql_query.h"
#include "platform/sheet/row_reader.h"
#include "platform/sheet/workbook.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/wait_cursor.h"
#include "shell/error_door.h"
#include "shell/main_window_door.h"
#include "shell/program_identity.h"
#include "shell/program_message.h"
#include "shell/session.h"
#include "shell/system_settings.h"
#include "shell/unt_form1.h"
#include "shell/window_openers.h"
#include "tools/import_instructions.h"
#include "tools/sheet_import.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Least width of the window in pixels; also the floor applied after each adjustSize().
constexpr int kPanelWidth = 545;

} // namespace

TForm_importar::TForm_importar(QWidget* parent) : ui::Form(parent)
{
    setCaption(QStringLiteral("QUIRANOVA - Importação de dados"));
    auto* layout = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("IMPORTAR DADOS PARA A TABELA:"), this));
    ComboBox1 = new QComboBox(this);
    // Each entry carries its enum value as item data, so alvo() does not depend on the order of
    // the list.
    for (tools::ImportTarget target : tools::importTargetsInListOrder())
        ComboBox1->addItem(tools::importTargetName(target), static_cast<int>(target));
    // Filling an empty combo box makes its first entry current. Going back to -1 keeps alvo()
    // false until the operator really picks a table.
    ComboBox1->setCurrentIndex(-1);
    top->addWidget(ComboBox1, 1);
    layout->addLayout(top);
    layout->addWidget(new QLabel(QStringLiteral("Somente tabelas criadas no Microsoft Excel"), this));

    // Panels and instruction texts are stored at the index of the enum value, not at the position
    // in the list. Every value must therefore stay below the size of paineis and instrucoes, which
    // is 5.
    for (tools::ImportTarget target : tools::importTargetsInListOrder()) {
        const auto i = static_cast<size_t>(target);
        auto* panel = new QFrame(this);
        panel->setFrameShape(QFrame::StyledPanel);
        auto* panelLayout = new QVBoxLayout(panel);
        auto* title = new QLabel(tools::instructionTitle(target), panel);
        QFont bold = title->font();
        bold.setBold(true);
        title->setFont(bold);
        panelLayout->addWidget(title);
        instrucoes[i] = new QPlainTextEdit(tools::instructionText(target), panel);
        instrucoes[i]->setReadOnly(true);
        instrucoes[i]->setMinimumHeight(target == tools::ImportTarget::Produtos ? 300 : 260);
        panelLayout->addWidget(instrucoes[i]);
        panel->hide();
        paineis[i] = panel;
        layout->addWidget(panel);
    }

    Panel_importar = new QFrame(this);
    Panel_importar->setFrameShape(QFrame::StyledPanel);
    auto* importLayout = new QVBoxLayout(Panel_importar);
    importLayout->addWidget(
        new QLabel(QStringLiteral("Informe o Caminho do arquivo em Excel a Importar:"), Panel_importar));
    auto* pathRow = new QHBoxLayout;
    E_ARQUIVO = new QLineEdit(QStringLiteral("C:\\"), Panel_importar);
    Button2 = new QPushButton(QStringLiteral("Procurar..."), Panel_importar);
    Button1 = new QPushButton(QStringLiteral("Importar"), Panel_importar);
    pathRow->addWidget(E_ARQUIVO, 1);
    pathRow->addWidget(Button2);
    pathRow->addWidget(Button1);
    importLayout->addLayout(pathRow);
    auto* progressRow = new QHBoxLayout;
    progressRow->addWidget(new QLabel(QStringLiteral("Importando Registro Nº "), Panel_importar));
    LBL_REGISTRO = new QLabel(QStringLiteral("0"), Panel_importar);
    progressRow->addWidget(LBL_REGISTRO);
    Barra = new QProgressBar(Panel_importar);
    Barra->setValue(0);
    progressRow->addWidget(Barra, 1);
    BTN_CANCELAR = new QPushButton(QStringLiteral("Cancelar"), Panel_importar);
    BTN_CANCELAR->hide();
    progressRow->addWidget(BTN_CANCELAR);
    importLayout->addLayout(progressRow);
    auto* buttons = new QHBoxLayout;
    BTN_IMPORTADOS = new QPushButton(QStringLiteral("Ver dados Importados"), Panel_importar);
    BTN_EXCLUIR = new QPushButton(QStringLiteral("Excluir Dados Importados"), Panel_importar);
    // Both stay hidden until an import succeeds; Ctrl+F5 reveals the delete button alone.
    BTN_IMPORTADOS->hide();
    BTN_EXCLUIR->hide();
    buttons->addWidget(BTN_IMPORTADOS);
    buttons->addWidget(BTN_EXCLUIR);
    buttons->addStretch();
    importLayout->addLayout(buttons);
    Panel_importar->hide();
    layout->addWidget(Panel_importar);
    layout->addStretch();

    setMinimumWidth(kPanelWidth);
    // This height is for the window with every panel still hidden; ComboBox1Select resizes it once
    // a panel shows.
    resize(kPanelWidth, 121);

    // activated fires on the operator's choice and not on setCurrentIndex(), so the reset to -1 in
    // code opens no panel.
    connect(ComboBox1, qOverload<int>(&QComboBox::activated), this, [this] { ComboBox1Select(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(BTN_IMPORTADOS, &QPushButton::clicked, this, [this] { BTN_IMPORTADOSClick(); });
    connect(BTN_EXCLUIR, &QPushButton::clicked, this, [this] { BTN_EXCLUIRClick(); });
    // Nothing is stopped here. The flag is read by showProgress after it has processed events, and
    // the importer gets it as a false return value.
    connect(BTN_CANCELAR, &QPushButton::clicked, this, [this] { cancelled_ = true; });
    // Esc and F2 go through close(), so during an import queryClose() turns them into a cancel.
    keys().map(Qt::Key_Escape, [this] { close(); });
    keys().map(Qt::Key_F2, [this] { close(); });
    // Gives access to the delete without an import in this session; the confirmation in
    // BTN_EXCLUIRClick still applies.
    keys().map(Qt::CTRL | Qt::Key_F5, [this] { BTN_EXCLUIR->show(); });
}

// On false the argument is left unset, so a caller has to return before reading it.
bool TForm_importar::alvo(tools::ImportTarget& target) const
{
    if (ComboBox1->currentIndex() < 0)
        return false;
    target = static_cast<tools::ImportTarget>(ComboBox1->currentData().toInt());
    return true;
}

void TForm_importar::ComboBox1Select()
{
    tools::ImportTarget target;
    if (!alvo(target))
        return;
    // Shows the one panel whose index equals the target and hides the one shown before.
    for (size_t i = 0; i < paineis.size(); ++i)
        paineis[i]->setVisible(i == static_cast<size_t>(target));
    Panel_importar->show();
    adjustSize();
    // adjustSize() may choose a narrower window, so the width is raised again. Placement comes
    // last because it depends on the final size.
    resize(std::max(width(), kPanelWidth), height());
    keepOnScreen();
    centreOnMainWindow();
}

void TForm_importar::Button2Click()
{
    const QString chosen =
        ui::openFile(QStringLiteral("Abrir"), ui::toQtFilter(QStringLiteral("Arquivos em Excel|*.xls*")));
    // An empty result means no file was chosen; the path already typed stays.
    if (!chosen.isEmpty())
        E_ARQUIVO->setText(chosen);
}

// Progress callback of tools::importRows; the return value tells the importer whether to go on.
// Calls less than 100 ms after the last repaint touch neither widgets nor events, so a click on
// "Cancelar" is noticed at the next repaint.
bool TForm_importar::showProgress(const tools::ImportProgress& progress)
{
    // The label and gauge follow the rows without slowing a long import down;
    // the operator's clicks are taken here, for "Cancelar".
    const bool last = progress.lastRow > 0 && progress.row >= progress.lastRow;
    // The last declared row is painted whatever the time, so the gauge ends full. setImporting
    // invalidates the timer, which makes the first call of a run paint as well.
    if (!last && shown_.isValid() && shown_.elapsed() < 100)
        return !cancelled_;
    shown_.restart();
    if (progress.lastRow > 1) {
        // The gauge counts from zero: with lastRow 101, row 51 shows 50 of 100. A row beyond the
        // declared last one is held at the maximum, while the label shows its real number.
        Barra->setMaximum(progress.lastRow - 1);
        Barra->setValue(std::min(progress.row, progress.lastRow) - 1);
        LBL_REGISTRO->setText(QStringLiteral("%1/%2").arg(progress.row).arg(progress.lastRow));
    } else {
        // The file does not say how many rows it has: the part of it read.
        Barra->setMaximum(1000);
        // In thousandths of the file: a fraction of 0.25 gives 250 of 1000.
        Barra->setValue(int(progress.fraction * 1000));
        LBL_REGISTRO->setText(QString::number(progress.row));
    }
    // Handlers run inside this call and may set cancelled_, so the flag has to be read after it
    // and not before.
    QApplication::processEvents();
    return !cancelled_;
}

// Called with true just before the rows are stored and with false on each way out. Clearing
// cancelled_ both times keeps an old cancel from stopping the next run.
void TForm_importar::setImporting(bool on)
{
    importing_ = on;
    cancelled_ = false;
    // While rows go in only "Cancelar" answers; Esc and closing cancel too.
    for (QWidget* widget :
         {static_cast<QWidget*>(ComboBox1), static_cast<QWidget*>(E_ARQUIVO), static_cast<QWidget*>(Button1),
          static_cast<QWidget*>(Button2), static_cast<QWidget*>(BTN_IMPORTADOS), static_cast<QWidget*>(BTN_EXCLUIR)})
        widget->setEnabled(!on);
    BTN_CANCELAR->setVisible(on);
    if (on)
        BTN_CANCELAR->setFocus();
    // An invalid timer makes the next showProgress paint at once.
    shown_.invalidate();
}

// While importing_ is set, importRows is still on the call stack with a callback into this object,
// so the window must not go away. The request becomes a cancel, and the operator closes again once
// the import has ended.
bool TForm_importar::queryClose()
{
    if (importing_) {
        cancelled_ = true;
        return false;
    }
    return ui::Form::queryClose();
}

// The checks run before setImporting(true), and each refusal shows its message and returns with no
// row stored. Only then does the import lock the window.
void TForm_importar::Button1Click()
{
    tools::ImportTarget target;
    if (!alvo(target))
        return;
    const tools::ImportLayout& layout = tools::importLayout(target);
    const QString path = E_ARQUIVO->text().trimmed();
    try {
        if (!tools::hasSpreadsheetExtension(path)) {
            shell::tell(QStringLiteral("O arquivo informado deverá ser criado no software Microsoft Excel. Verifique "
                                       "se você informou um arquivo correto!"));
            return;
        }
        // The check answers with the text of the refusal; empty means the import may go on.
        // refuseColumnCount below works the same way.
        const QString occupied = tools::refuseNonEmptyTable(DM->CONEX, layout);
        if (!occupied.isEmpty()) {
            shell::tell(occupied);
            return;
        }
        // Only the first rows are read before the layout is judged; the rest
        // streams in while the rows are stored.
        std::unique_ptr<sheet::RowReader> rows;
        tools::SheetStart start;
        // The inner try gives a file that cannot be opened its own message; other exceptions reach
        // the outer handler. The wait cursor lives only in this block, so it is gone before a
        // message appears.
        try {
            ui::WaitCursor wait;
            rows = sheet::RowReader::open(path);
            start = tools::readSheetStart(*rows);
        } catch (const sheet::OpenError&) {
            shell::tell(QStringLiteral("Falha, arquivo não encontrado ou não criado pelo Microsoft EXCEL"));
            return;
        }
        const QString wrongColumns = tools::refuseColumnCount(start.lastColumn, layout);
        if (!wrongColumns.isEmpty()) {
            shell::tell(wrongColumns);
            return;
        }
        // At least 1, because a QProgressBar with range 0 to 0 shows a busy animation. A file that
        // declares no rows gives 0 - 1 = -1 and so ends at 1.
        Barra->setMaximum(std::max(rows->declaredLastRow() - 1, 1));
        Barra->setValue(0);
        setImporting(true);
        const tools::ImportResult result =
            tools::importRows(DM->CONEX, layout, start, *rows,
                              [this](const tools::ImportProgress& progress) { return showProgress(progress); });
        // The controls come back before the result message is shown, so the window is usable again
        // once it is dismissed.
        setImporting(false);
        if (result.ok) {
            Barra->setValue(Barra->maximum());
            // The registers read the table again when next opened.
            switch (target) {
            case tools::ImportTarget::Fornecedores:
                DM->CDS_FORNE->close();
                break;
            case tools::ImportTarget::Clientes:
                DM->CDS_CLIENTE->close();
                break;
            case tools::ImportTarget::Receber:
                DM->CDS_RECEBER->close();
                break;
            case tools::ImportTarget::Pagar:
                DM->CDS_PAGAR->close();
                break;
            case tools::ImportTarget::Produtos:
                break;
            }
            BTN_EXCLUIR->show();
            BTN_IMPORTADOS->show();
        } else {
            // A run that did not succeed goes back to zero; result.message is shown in both cases.
            Barra->setValue(0);
            LBL_REGISTRO->setText(QStringLiteral("0"));
        }
        shell::tell(result.message);
    } catch (const std::exception& e) {
        // The exception may come from the checks or from the middle of the rows. In the first case
        // this changes little; in the second it unlocks the controls and lets the window close
        // again.
        setImporting(false);
        shell::showError(e);
    }
}

void TForm_importar::BTN_IMPORTADOSClick()
{
    tools::ImportTarget target;
    if (!alvo(target))
        return;
    // The registers open as their menu items do, with the operator's rights checked there.
    const auto cadastro = [](const QString& item) {
        // Without the main form the request is dropped silently.
        if (Form1)
            Form1->executarItem(item);
    };
    switch (target) {
    case tools::ImportTarget::Produtos:
        cadastro(QStringLiteral("PRODUTO1Click"));
        return;
    case tools::ImportTarget::Fornecedores:
        cadastro(QStringLiteral("FORNECEDOR1Click"));
        return;
    case tools::ImportTarget::Clientes:
        cadastro(QStringLiteral("CLIENTE1Click"));
        return;
    case tools::ImportTarget::Receber:
    case tools::ImportTarget::Pagar:
        // Payables and receivables have no register to open here, so the operator is told to
        // search first and the query window follows.
        shell::tell(
            QStringLiteral("Efetue uma pesquisa de Contas e veja se estão todos os Dados Corretamente Importado!"));
        // Through the menu item's own access check; receivables open on their general tab.
        if (target == tools::ImportTarget::Receber)
            shell::executarItem(QStringLiteral("CadastroConsultas1Click"), shell::kReceberMovimentoGeral);
        else
            shell::executarItem(QStringLiteral("CadastroConsulta1Click"));
        return;
    }
}

// The statement belongs to the target selected in the list at this moment, and it runs only after
// the operator confirms.
void TForm_importar::BTN_EXCLUIRClick()
{
    tools::ImportTarget target;
    if (!alvo(target))
        return;
    if (!ui::confirm(QStringLiteral("Deseja excluir todos os dados da Importação Atual?"), shell::identity::caption,
                     ui::Icon::Warning))
        return;
    try {
        db::SqlQuery statement(DM->CONEX, tools::importLayout(target).deleteStatement);
        statement.execute();
        shell::tell(QStringLiteral("Todos os Dados foram excluídos com sucesso!"));
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

void TForm_importar::formClose()
{
    // The exit is logged only when monitora is 1 and the data module exists.
    if (shell::settings().monitora == 1 && DM)
        DM->GravarMonit(QStringLiteral("SAIU DE IMPORTAR DADOS"), shell::session().cod_oper);
}
