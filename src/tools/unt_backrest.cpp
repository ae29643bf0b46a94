/*
 * Zips the local database, and on request the product pictures, beside the program, copies the
 * archives to the folders listed in table BKP, and restores such an archive. One window holds
 * three panels, built hidden; mostrar makes one visible. The backup panel edits the folder list
 * through CDS_CAMINHO, and a backup run writes its result into those same rows. In the restore
 * panel a folder click fills the file list, a file click fills the path field, and the restore
 * button sends that path to the picture or the database routine.
 */
#include "tools/unt_backrest.h"

#include "data/unt_mod.h"
#include "platform/archive/zip_archive.h"
#include "platform/base/failure_report.h"
#include "platform/base/paths.h"
#include "platform/db/client_dataset.h"
#include "platform/db/services.h"
#include "platform/ui/data_source.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/wait_cursor.h"
#include "shell/error_door.h"
#include "shell/program_identity.h"
#include "tools/backup_archives.h"
#include "tools/local_database.h"
#include "tools/restore_archive.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// Archives are built under this path first and copied to the listed folders from there, so each
// one is compressed once however many folders there are.
QString programPath(const QString& name)
{
    return QDir(base::programFolder()).filePath(name);
}

QLabel* titleLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

} // namespace

// Widgets get a Qt parent and are deleted with it, while CDS_CAMINHO is held by unique_ptr. The
// dataset is set up here but not opened: formShow does that, so a failing query is reported when
// the window is shown and does not stop construction.
TForm_bacrest::TForm_bacrest(QWidget* parent) : ui::Form(parent)
{
    setCaption(shell::identity::systemCaption);
    CDS_CAMINHO = std::make_unique<db::ClientDataSet>();
    CDS_CAMINHO->setConnection(&DM->CONEX);
    CDS_CAMINHO->setCommandText(QStringLiteral("SELECT * FROM BKP"));
    CDS_CAMINHO->setPacketRecords(-1);
    DS_CAMINHO = new ui::DataSource(CDS_CAMINHO.get(), this);

    // --- backup panel ---------------------------------------------------
    Panel2 = new QFrame(this);
    Panel2->setFrameShape(QFrame::StyledPanel);
    auto* backup = new QVBoxLayout(Panel2);
    backup->addWidget(titleLabel(QStringLiteral("SISTEMA DE BACKUP GERAL"), Panel2), 0, Qt::AlignHCenter);
    backup->addWidget(new QLabel(QStringLiteral("LISTA DE CAMINHOS"), Panel2));
    DBGrid1 = new ui::DBGrid(Panel2);
    DBGrid1->setDataSource(DS_CAMINHO);
    DBGrid1->setColumns({{QStringLiteral("CAMINHO"), QStringLiteral("CAMINHO"), {}, 380},
                         {QStringLiteral("STATUS"), QStringLiteral("STATUS"), {}, 170}});
    DBGrid1->setRowSelect(true);
    DBGrid1->setMinimumSize(580, 180);
    backup->addWidget(DBGrid1, 1);

    Panel3 = new QFrame(Panel2);
    Panel3->setFrameShape(QFrame::StyledPanel);
    auto* entry = new QHBoxLayout(Panel3);
    entry->addWidget(new QLabel(QStringLiteral("INFORME O CAMINHO"), Panel3));
    Edit1 = new QLineEdit(Panel3);
    entry->addWidget(Edit1, 1);
    Button3 = new QPushButton(QStringLiteral("INCLUIR"), Panel3);
    Button4 = new QPushButton(QStringLiteral("CANCELAR"), Panel3);
    entry->addWidget(Button3);
    entry->addWidget(Button4);
    // Stays hidden until Button2Click; fimDaEntrada hides it again.
    Panel3->hide();
    backup->addWidget(Panel3);

    auto* buttons = new QHBoxLayout;
    Button2 = new QPushButton(QStringLiteral("NOVO"), Panel2);
    Button1 = new QPushButton(QStringLiteral("Excluir"), Panel2);
    buttons->addWidget(Button2);
    buttons->addWidget(Button1);
    buttons->addStretch();
    backup->addLayout(buttons);

    backup->addWidget(new QLabel(QStringLiteral("Caminhos que falharam"), Panel2));
    Memo1 = new QPlainTextEdit(Panel2);
    Memo1->setReadOnly(true);
    Memo1->setMaximumHeight(80);
    backup->addWidget(Memo1);
    CheckBox1 = new QCheckBox(QStringLiteral("Incluir Cópia das Imagens dos Produtos!"), Panel2);
    backup->addWidget(CheckBox1);
    BitBtn1 = new QPushButton(QStringLiteral("&INICIAR BACKUP"), Panel2);
    BitBtn1->setMinimumHeight(36);
    backup->addWidget(BitBtn1);

    // --- restore panel --------------------------------------------------
    Panel1 = new QFrame(this);
    Panel1->setFrameShape(QFrame::StyledPanel);
    auto* restore = new QGridLayout(Panel1);
    restore->addWidget(titleLabel(QStringLiteral("INFORME O LOCAL DO BACKUP:"), Panel1), 0, 0, 1, 2);
    folders_ = new QFileSystemModel(this);
    // The tree offers folders and drives without files, because the archives of the chosen folder
    // are listed separately by mostrarPasta.
    folders_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    folders_->setRootPath(QDir::rootPath());
    DirectoryListBox1 = new QTreeView(Panel1);
    DirectoryListBox1->setModel(folders_);
    // QFileSystemModel has four columns: name, size, type and date. Starting at 1 hides the last
    // three and keeps the name.
    for (int column = 1; column < folders_->columnCount(); ++column)
        DirectoryListBox1->hideColumn(column);
    DirectoryListBox1->header()->hide();
    DirectoryListBox1->setMinimumSize(300, 300);
    // Spans grid rows 1 and 2, so the tree stands beside both the label in row 1 and the file list
    // in row 2.
    restore->addWidget(DirectoryListBox1, 1, 0, 2, 1);
    restore->addWidget(new QLabel(QStringLiteral("Arquivos do backup encontrados:"), Panel1), 1, 1);
    Files_rest = new QListWidget(Panel1);
    Files_rest->setMinimumSize(260, 200);
    restore->addWidget(Files_rest, 2, 1);
    EDIT_CAMINHO = new QLineEdit(Panel1);
    restore->addWidget(EDIT_CAMINHO, 3, 0, 1, 2);
    BitBtn3 = new QPushButton(QStringLiteral("&RESTAURAR"), Panel1);
    BitBtn3->setMinimumHeight(36);
    restore->addWidget(BitBtn3, 4, 0, 1, 2);

    // --- cash-report options ---------------------------------------------
    Panel_mov_caixa = new QFrame(this);
    Panel_mov_caixa->setFrameShape(QFrame::StyledPanel);
    auto* cash = new QGridLayout(Panel_mov_caixa);
    cash->addWidget(titleLabel(QStringLiteral("RELATÓRIOS GERENCIAIS"), Panel_mov_caixa), 0, 0, 1, 2, Qt::AlignHCenter);
    auto* filter = new QGroupBox(QStringLiteral("FILTRAR IMPRESSÃO"), Panel_mov_caixa);
    auto* fields = new QGridLayout(filter);
    DATA_INI = new ui::DateEdit(filter);
    DATA_FIM = new ui::DateEdit(filter);
    CATEGORIA = new QComboBox(filter);
    CATEGORIA->addItem(QStringLiteral("Todas"));
    ESPECIE = new QComboBox(filter);
    ESPECIE->addItems({QStringLiteral("Todas"), QStringLiteral("Dinheiro"), QStringLiteral("Cheque"),
                       QStringLiteral("Cartão"), QStringLiteral("Din/chq"), QStringLiteral("Din/cart"),
                       QStringLiteral("Din/chq/cart")});
    OPERADOR = new QComboBox(filter);
    // The labels are plain char strings with accented letters, hence fromUtf8 in the loop. The
    // array order is the order on screen.
    const std::pair<const char*, QWidget*> rows[] = {{"DATA INICIAL", DATA_INI},
                                                     {"DATA FINAL", DATA_FIM},
                                                     {"CATEGORIA", CATEGORIA},
                                                     {"ESPÉCIE", ESPECIE},
                                                     {"OPERADOR", OPERADOR}};
    int row = 0;
    for (const auto& [label, widget] : rows) {
        fields->addWidget(new QLabel(QString::fromUtf8(label), filter), row, 0);
        // The increment sits in the second call, so label and field share a row: the first pair
        // lands in row 0, the fifth in row 4.
        fields->addWidget(widget, row++, 1);
    }
    cash->addWidget(filter, 1, 0, 1, 2);
    BTN_IMPRIMIR = new QPushButton(QStringLiteral("Imprimir"), Panel_mov_caixa);
    cash->addWidget(BTN_IMPRIMIR, 2, 0, 1, 2);
    // A signal connected to a signal: the click is passed on, and the listener reads the dates and
    // choices from the public fields of this window.
    connect(BTN_IMPRIMIR, &QPushButton::clicked, this, &TForm_bacrest::imprimirMovCaixa);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Panel2);
    layout->addWidget(Panel1);
    layout->addWidget(Panel_mov_caixa);
    // No panel is visible until mostrar has been called.
    Panel1->hide();
    Panel2->hide();
    Panel_mov_caixa->hide();

    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    // Fires on a mouse click, not when the current index is set from code; mostrar therefore calls
    // mostrarPasta itself.
    connect(DirectoryListBox1, &QTreeView::clicked, this,
            [this](const QModelIndex& index) { mostrarPasta(folders_->filePath(index)); });
    connect(Files_rest, &QListWidget::itemClicked, this, [this] { Files_restMouseUp(); });
    keys().map(Qt::Key_Escape, [this] { close(); });
}

// Defaulted here and not in the header, because the header merely forward-declares
// db::ClientDataSet and unique_ptr needs the complete type to delete it.
TForm_bacrest::~TForm_bacrest() = default;

// The three comparisons leave exactly one panel visible, whatever was shown before, so the window
// can be switched by calling this again.
void TForm_bacrest::mostrar(Painel painel)
{
    Panel2->setVisible(painel == Painel::Backup);
    Panel1->setVisible(painel == Painel::Restauracao);
    Panel_mov_caixa->setVisible(painel == Painel::MovCaixa);
    if (painel == Painel::Restauracao) {
        // The restore panel starts at the program folder. The tree position and the file list are
        // set separately and must name the same folder, or a file click would build a path the
        // tree does not show.
        const QModelIndex start = folders_->index(base::programFolder());
        DirectoryListBox1->setCurrentIndex(start);
        DirectoryListBox1->scrollTo(start);
        mostrarPasta(base::programFolder());
    }
    // Hidden widgets take no room in a layout, so the size is computed after the visibility
    // changes.
    adjustSize();
}

// Puts both report dates back to today each time it runs. The folder list is opened if it is still
// closed; a failure is reported and leaves it closed, which is why Button1Click tests isActive and
// BitBtn1Click tries to open it again.
void TForm_bacrest::formShow()
{
    DATA_INI->setDate(QDate::currentDate());
    DATA_FIM->setDate(QDate::currentDate());
    try {
        if (!CDS_CAMINHO->isActive())
            CDS_CAMINHO->open();
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

// --- folder list ------------------------------------------------------------

void TForm_bacrest::Button2Click()
{
    // NOVO and Excluir stay disabled while a path is being typed, so the list can't be changed
    // from two sides; fimDaEntrada enables them again.
    Panel3->show();
    Button2->setEnabled(false);
    Button1->setEnabled(false);
    Edit1->setFocus();
}

// Common end of an entry, reached from a cancel and from a successful include. A failed include
// does not come here, so the typed path stays on screen for another try.
void TForm_bacrest::fimDaEntrada()
{
    Panel3->hide();
    Edit1->clear();
    Button2->setEnabled(true);
    Button1->setEnabled(true);
}

void TForm_bacrest::Button4Click()
{
    fimDaEntrada();
}

void TForm_bacrest::Button3Click()
{
    const QString folder = Edit1->text();
    // The folder must be reachable at this moment: a removable or network drive that is not
    // connected is refused, and the entry stays open with the focus in the field.
    if (folder.trimmed().isEmpty() || !QFileInfo(folder).isDir()) {
        shell::showWarning(QStringLiteral("O caminho informado não existe ou não está disponível no momento!"));
        Edit1->setFocus();
        return;
    }
    try {
        CDS_CAMINHO->append();
        CDS_CAMINHO->fieldByName(QStringLiteral("CAMINHO"))->setAsString(folder);
        CDS_CAMINHO->post();
        CDS_CAMINHO->applyUpdates(0);
        // Closing and opening reads the list from the database again, so the grid shows the row as
        // it was stored.
        CDS_CAMINHO->close();
        CDS_CAMINHO->open();
    } catch (const std::exception& e) {
        // The failure may come from any step above. If the dataset was closed and could not be
        // opened again there is nothing to undo, hence the test; otherwise cancel drops a row
        // still being typed in and cancelUpdates drops one that was posted but not applied.
        if (CDS_CAMINHO->isActive()) {
            CDS_CAMINHO->cancel();
            CDS_CAMINHO->cancelUpdates();
        }
        shell::showError(e);
        return;
    }
    fimDaEntrada();
}

void TForm_bacrest::Button1Click()
{
    // A delete needs a current row, so a closed list, an empty one and a cursor past the end are
    // all turned away before the question is asked.
    if (!CDS_CAMINHO->isActive() || CDS_CAMINHO->isEmpty() || CDS_CAMINHO->eof()) {
        shell::showWarning(QStringLiteral("Favor, click no caminho a Excluir!"));
        return;
    }
    if (!ui::confirm(QStringLiteral("Deseja realmente EXCLUIR esse caminho?"),
                     QStringLiteral("Exclusão de Caminho - Backup")))
        return;
    try {
        CDS_CAMINHO->deleteRecord();
        CDS_CAMINHO->applyUpdates(0);
        CDS_CAMINHO->refresh();
    } catch (const std::exception& e) {
        // The row is already gone from the local dataset when applyUpdates fails; dropping the
        // pending change brings it back, so the grid agrees with the table.
        CDS_CAMINHO->cancelUpdates();
        shell::showError(e);
    }
}

// --- backup -----------------------------------------------------------------

void TForm_bacrest::BitBtn1Click()
{
    try {
        if (!CDS_CAMINHO->isActive())
            CDS_CAMINHO->open();
        CDS_CAMINHO->first();
        if (CDS_CAMINHO->isEmpty()) {
            shell::showWarning(QStringLiteral("Não existe ainda caminhos/diretórios definidos para efetuar o Backup!"));
            return;
        }
        const QString databaseFile = tools::localDatabaseFile(*DM);
        // An empty name means this station works as a client without a database file of its own,
        // so there is nothing here to compress.
        if (databaseFile.isEmpty()) {
            shell::showWarning(tools::clientModeText());
            return;
        }
        const QString databaseZip = programPath(QString::fromLatin1(tools::kDatabaseArchive));
        const QString imagesZip = programPath(QString::fromLatin1(tools::kImagesArchive));
        const bool images = CheckBox1->isChecked();
        {
            // This block bounds the wait cursor to the building of the archives; it has ended when
            // the copying begins.
            ui::WaitCursor wait;
            // The database archive has its own handler because its message names the file and
            // tells the operator to copy it by hand. It returns, so no folder receives an
            // incomplete archive. A failure of the picture archive goes to the outer handler
            // instead, which also ends the run before the copying.
            try {
                tools::makeDatabaseArchive(tools::serviceParams(*DM), databaseFile, databaseZip);
            } catch (const std::exception& e) {
                QString text = QStringLiteral("FALHA! O arquivo") + databaseFile
                    + QStringLiteral(", Não pode ser compactado corretamente, se persisti, tente copiá-lo "
                                     "manualmente ou contate o fornecedor do Software.");
                ui::message(base::withDetails(text, QString::fromUtf8(e.what())), shell::identity::caption,
                            ui::Icon::Error);
                return;
            }
            if (images)
                tools::makeImagesArchive(base::resolvePath(base::programFolder(), QStringLiteral("DADOS/IMAGEM")),
                                         imagesZip);
        }

        CDS_CAMINHO->first();
        DBGrid1->setFocus();
        bool anyDone = false;
        while (!CDS_CAMINHO->eof()) {
            const QString folder = CDS_CAMINHO->fieldByName(QStringLiteral("CAMINHO"))->asString();
            // A folder counts as done when each requested copy succeeded. If the database is
            // copied but the pictures are not, done ends false: the row gets Falhou and the folder
            // is added to Memo1. The pictures are not tried once the database copy has failed.
            bool done = tools::copyIntoFolder(databaseZip, folder, QString::fromLatin1(tools::kDatabaseArchive));
            if (done && images)
                done = tools::copyIntoFolder(imagesZip, folder, QString::fromLatin1(tools::kImagesArchiveCopy));
            // Read once, so the date and the time in STATUS belong to the same instant even around
            // midnight. The text has the form 05/03/24 ÀS 14:07:09.
            const QDateTime now = QDateTime::currentDateTime();
            CDS_CAMINHO->edit();
            CDS_CAMINHO->fieldByName(QStringLiteral("STATUS"))
                ->setAsString(done ? now.toString(QStringLiteral("dd/MM/yy")) + QStringLiteral(" ÀS ")
                                      + now.toString(QStringLiteral("HH:mm:ss"))
                                   : QStringLiteral("Falhou"));
            CDS_CAMINHO->post();
            // Applied row by row, so the results of folders already handled are stored even if a
            // later one throws.
            CDS_CAMINHO->applyUpdates(0);
            if (done)
                anyDone = true;
            else
                Memo1->appendPlainText(folder);
            CDS_CAMINHO->next();
        }
        // One successful folder is enough for the completion message; the folders that failed are
        // found in Memo1 and in their STATUS.
        if (anyDone)
            ui::message(QStringLiteral("Backup Completo. Muito Bem, é muito importante freqüentemente está efetuando "
                                       "esse procedimento.!\n\nPor favor, lembre-se também de sempre fazer Compactação "
                                       "e Organização de dados(Em OPÇÕES/MANUTENÇÃO E Organizar/Compactar)"),
                        shell::identity::caption, ui::Icon::Information);
        else
            ui::message(QStringLiteral("Não houve se quer um caminho disponível no momento para efetuar o Backup. A "
                                       "operação de Backup Não foi Realizada"),
                        shell::identity::caption, ui::Icon::Error);
        QFile::remove(programPath(QStringLiteral("Backuploja.zip")));
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

// --- restore ----------------------------------------------------------------

void TForm_bacrest::mostrarPasta(const QString& folder)
{
    pasta_ = folder;
    Files_rest->clear();
    const QDir dir(folder);
    for (const QFileInfo& info : dir.entryInfoList(QDir::Files, QDir::Name)) {
        const QString name = info.fileName();
        // Matches the two names a backup run gives its copies, ignoring case, as a file may have
        // passed through a system that changes it. An archive under another name is not listed,
        // but its path can be typed into EDIT_CAMINHO.
        if (name.compare(QLatin1String(tools::kDatabaseArchive), Qt::CaseInsensitive) == 0
            || name.compare(QLatin1String(tools::kImagesArchiveCopy), Qt::CaseInsensitive) == 0)
            Files_rest->addItem(name);
    }
}

void TForm_bacrest::Files_restMouseUp()
{
    // currentItem is null when the list has no current entry; the path field then keeps its text.
    if (QListWidgetItem* item = Files_rest->currentItem())
        EDIT_CAMINHO->setText(QDir(pasta_).filePath(item->text()));
}

// Works from the text of EDIT_CAMINHO, whether it came from the list or was typed. The two restore
// routines signal trouble with RestoreError, and its kind decides here between a plain warning and
// an error box with details.
void TForm_bacrest::BitBtn3Click()
{
    const QString zipPath = EDIT_CAMINHO->text().trimmed();
    if (zipPath.isEmpty()) {
        shell::showWarning(
            QStringLiteral(" Você não informou um arquivo de backup! Selecione um disponível na Lista de ARQUIVOS "
                           "DE BACKUP ENCONTRADOS."));
        Files_rest->setFocus();
        return;
    }
    try {
        if (tools::isImagesArchive(zipPath))
            restaurarImagens(zipPath);
        else
            restaurarBanco(zipPath);
    } catch (const tools::RestoreError& e) {
        // This handler stands before the one for std::exception because C++ takes the first that
        // matches, and the general one would lose the kind.
        const QString text = QString::fromUtf8(e.what());
        switch (e.kind) {
        case tools::RestoreError::Kind::Empty:
        case tools::RestoreError::Kind::NoDatabase:
            shell::showWarning(text);
            break;
        case tools::RestoreError::Kind::BadArchive:
            ui::message(base::withDetails(QStringLiteral("Problemas no arquivo de backup compactado!"), text),
                        shell::identity::caption, ui::Icon::Error);
            break;
        case tools::RestoreError::Kind::Failed:
            // Unlike BadArchive, this kind also tells the operator that the current database was
            // kept.
            ui::message(base::withDetails(QStringLiteral("Problemas no arquivo de backup compactado! O banco de "
                                                         "dados atual foi mantido."),
                                          text),
                        shell::identity::caption, ui::Icon::Error);
            break;
        }
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

// Checks the archive before the wait cursor appears and before a file is written. The false
// argument differs from the true in restaurarBanco, where an entry holding the database is
// expected.
void TForm_bacrest::restaurarImagens(const QString& zipPath)
{
    tools::checkArchive(zipPath, false);
    ui::WaitCursor wait;
    try {
        archive::extractAll(zipPath, base::resolvePath(base::programFolder(), QStringLiteral("DADOS/imagem")));
    } catch (const archive::Error& e) {
        // Turned into a RestoreError so that BitBtn3Click shows the message for a damaged archive
        // and not the general one.
        throw tools::RestoreError(tools::RestoreError::Kind::BadArchive, QString::fromUtf8(e.what()));
    }
    ui::message(QStringLiteral("Arquivos do Backup foram Restaurados com sucesso!"), shell::identity::caption,
                ui::Icon::Information);
}

// The checks come before anything is closed, so a refused restore leaves the connection and the
// folder list as they were. Refusals known beforehand are shown here; failures are thrown to
// BitBtn3Click.
void TForm_bacrest::restaurarBanco(const QString& zipPath)
{
    const QString entry = tools::checkArchive(zipPath, true);
    const QString databaseFile = tools::localDatabaseFile(*DM);
    if (databaseFile.isEmpty()) {
        shell::showWarning(tools::clientModeText());
        return;
    }
    // The count is asked through the open connection, so it is skipped when there is none. Anyone
    // else attached to the database stops the restore, since its file is about to be replaced.
    if (DM->CONEX.isOpen() && db::otherAttachments(DM->CONEX) > 0) {
        shell::showWarning(tools::otherAttachmentsText());
        return;
    }
    ui::WaitCursor wait;
    const db::ConnectionParams params = tools::serviceParams(*DM);
    // Must be read before the close below, or the list would never be opened again at the end.
    const bool pathsOpen = CDS_CAMINHO->isActive();
    CDS_CAMINHO->close();
    {
        // The pause has to surround the replacement of the file. resume is reached when
        // restoreDatabaseFile returned normally; if it throws, the rest is skipped and CDS_CAMINHO
        // stays closed until formShow or BitBtn1Click opens it.
        tools::ConnectionPause pause(*DM);
        tools::restoreDatabaseFile(zipPath, entry, databaseFile, params);
        pause.resume();
    }
    if (pathsOpen)
        CDS_CAMINHO->open();
    ui::message(QStringLiteral("Arquivos do Backup foram Restaurados com sucesso!"), shell::identity::caption,
                ui::Icon::Information);
}
