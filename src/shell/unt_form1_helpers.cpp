// The helpers other windows call through Form1.

#include "shell/unt_form1.h"

#include "data/unt_mod.h"
#include "platform/base/cp1252.h"
#include "platform/base/money.h"
#include "platform/base/paths.h"
#include "platform/base/process.h"
#include "platform/db/client_dataset.h"
#include "platform/db/error_text.h"
#include "platform/db/sql_query.h"
#include "platform/report/report.h"
#include "platform/ui/data_source.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/wait_cursor.h"
#include "shell/calcula_juros.h"
#include "shell/export_progress.h"
#include "shell/grid_export.h"
#include "shell/operator_row.h"
#include "shell/pasta_banco.h"
#include "shell/print_door.h"
#include "shell/recibo_panel.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QStringDecoder>

// The times of day are dropped, so interest depends on the two calendar dates. The last argument
// is true when tipo_jur is 0.
double TForm1::CalculaJuros(const QDateTime& vencimento, const QDateTime& referencia, double taxa, double valor) const
{
    return shell::calculaJuros(vencimento.date(), referencia.date(), taxa, valor, tipo_jur == 0);
}

double TForm1::ArredondaPorDecimal(int decimais, double valor)
{
    return base::arredondaPorDecimal(valor, decimais);
}

// Reads the OPERADOR row afresh at each call instead of using the rights AplicaLogin copied. An
// unlisted column, a missing DM, an operator not found and a value other than "1" all give false.
bool TForm1::TemPermissao(const QString& coluna, const QString& codigo) const
{
    // The column name goes into the statement, so only the right flags pass.
    bool known = false;
    for (const shell::OperatorRight& right : shell::operatorRights())
        known = known || coluna.compare(QString::fromLatin1(right.column), Qt::CaseInsensitive) == 0;
    if (!known || !DM)
        return false;
    db::SqlQuery& pesq = *DM->SQL_PESQ;
    pesq.close();
    // A column name cannot be bound as a parameter, so it is put into the text, while the code is
    // bound. A listed column passed as abc gives SELECT ABC FROM OPERADOR WHERE CODIGO = :CODIGO.
    pesq.setSql(QStringLiteral("SELECT %1 FROM OPERADOR WHERE CODIGO = :CODIGO").arg(coluna.toUpper()));
    pesq.setString(QStringLiteral("CODIGO"), codigo);
    pesq.open();
    // The text is taken before the close, because SQL_PESQ belongs to DM and must not stay open on
    // this row.
    const QString value = pesq.eof() ? QString() : pesq.field(0).displayText();
    pesq.close();
    return value == QStringLiteral("1");
}

// Returns a reference to one function shared by the whole program, so assigning through it changes
// the opener for later calls. It may be set empty, which is why callers test it before calling.
std::function<bool(const QString&)>& TForm1::desktopOpener()
{
    static std::function<bool(const QString&)> opener = &base::openWithDesktop;
    return opener;
}

namespace {

// Holds the grid's datasets back during the export, also when it fails.
class ControlsHeld {
public:
    // Keeps references and a plain pointer, so both datasets must outlive this object. The second
    // may be null.
    ControlsHeld(db::ClientDataSet& first, db::ClientDataSet* second) : first_(first), second_(second)
    {
        first_.disableControls();
        if (second_)
            second_->disableControls();
    }
    ~ControlsHeld()
    {
        first_.enableControls();
        if (second_)
            second_->enableControls();
    }

private:
    db::ClientDataSet& first_;
    db::ClientDataSet* second_;
};

// Files made on the shop's old machines are cp1252; newer ones may be UTF-8.
QString textOf(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    // Decoding has to come before hasError is asked. In cp1252 the letter ç is the byte E7, which
    // in UTF-8 must be followed by two continuation bytes. A plain letter after it is an error and
    // sends the whole file through cp1252. Pure ASCII reads the same either way.
    const QString text = utf8(bytes);
    return utf8.hasError() ? base::fromCp1252(bytes) : text;
}

QString exportFileName(const QString& titulo)
{
    // A title may leave nothing usable as a file name, and then the fixed name below stands in.
    QString name = base::plainFileName(titulo);
    if (name.isEmpty())
        name = QStringLiteral("Planilha");
    // The time down to the second keeps exports of one title apart. Two within the same second
    // share a name, and writeExport then replaces the earlier file.
    return name + QDateTime::currentDateTime().toString(QStringLiteral("_yyyyMMdd_hhmmss")) + QStringLiteral(".xlsx");
}

// The workbook is written under a hidden name in the same folder and takes its
// own name only when complete, so a failed export leaves no file behind.
QString writeExport(const std::vector<ui::GridColumn>& columns, db::ClientDataSet& dados, const QString& path,
                    const QString& titulo, const std::function<void(int, int)>& progress)
{
    const QFileInfo target(path);
    // For Vendas.xlsx the working name is .Vendas.xlsx.part. Staying in one folder keeps the final
    // rename on the same disk.
    const QString partial = target.dir().filePath(QStringLiteral(".") + target.fileName() + QStringLiteral(".part"));
    QFile::remove(partial);
    try {
        shell::exportGrid(columns, dados, partial, titulo, progress);
        // QFile::rename does not overwrite an existing file, so the target has to go first.
        QFile::remove(path);
        if (!QFile::rename(partial, path))
            throw std::runtime_error("rename " + partial.toStdString());
    } catch (...) {
        QFile::remove(partial);
        // The same exception goes on after the clean-up, and exportarPlanilha turns it into the
        // message the operator sees.
        throw;
    }
    return path;
}

} // namespace

QString TForm1::ExportarExcel(ui::DBGrid& grid, db::ClientDataSet& dados, const QString& titulo,
                              db::ClientDataSet* dados2)
{
    return shell::exportarExcel(grid, dados, titulo, dados2, this);
}

// Prepares the folder and the file name and leaves the content to write, which reports failure by
// throwing. Returns an empty text when the folder or the writing failed. A file that was written
// but did not open still returns its path.
QString shell::exportarPlanilha(const QString& titulo, const std::function<void(const QString& path)>& write)
{
    const QString kTitulo = QStringLiteral("QUIRANOVA");
    const QString folder = base::ensureFolder(QStringLiteral("exportados"));
    if (folder.isEmpty()) {
        ui::message(QStringLiteral("Não foi possível criar a pasta \"%1\" para gravar a planilha. Verifique as "
                                   "permissões e o espaço livre da pasta do programa.")
                        .arg(base::resolvePath(QStringLiteral("exportados"))),
                    kTitulo, ui::Icon::Error);
        return QString();
    }
    const QString path = QDir(folder).filePath(exportFileName(titulo));
    try {
        write(path);
    } catch (const std::exception& e) {
        // A database failure while reading the rows keeps its words behind "Detalhes".
        ui::message(db::describeErrorWithin(
                        QStringLiteral("Não foi possível gravar a planilha \"%1\".\nDetalhes: ").arg(path), e, {}),
                    kTitulo, ui::Icon::Error);
        return QString();
    }

    // The first test guards against an empty opener, since calling an empty std::function throws.
    // Either way a false result just adds a hint to the message.
    const bool opened = TForm1::desktopOpener() && TForm1::desktopOpener()(path);
    QString text = QStringLiteral("Planilha gravada em:\n%1").arg(path);
    if (!opened)
        text += QStringLiteral("\n\nNenhum programa de planilhas abriu o arquivo; abra-o pela pasta indicada.");
    ui::message(text, kTitulo, ui::Icon::Information);
    return path;
}

QString shell::exportarExcel(ui::DBGrid& grid, db::ClientDataSet& dados, const QString& titulo,
                             db::ClientDataSet* dados2, QWidget* parent)
{
    if (!dados.isActive()) {
        ui::showMessage(QStringLiteral("Falha. Não houve comunicação com a Tabela de Dados para Exportação"));
        return QString();
    }
    // The lambda may capture by reference because exportarPlanilha calls it before returning.
    // Leaving it closes the progress window first and then releases the datasets.
    return exportarPlanilha(titulo, [&](const QString& path) {
        // Stands in for the change window's export panel; the grids follow
        // again before the operator reads how it went.
        ControlsHeld exporting(dados, dados2);
        shell::ExportProgress progress(titulo, dados.recordCount(), parent);
        progress.show();
        writeExport(grid.columns(), dados, path, titulo, [&progress](int done, int) {
            progress.setDone(done);
            // The export keeps the interface thread busy, and without this the progress window
            // would not repaint.
            QApplication::processEvents();
        });
    });
}

void TForm1::AbrirAjuda()
{
    const QString kFalha = QStringLiteral(
        "Falha na localização do arquivo de ajuda ( Quiranova_help.chm ) na pasta principal de instalação. "
        "Talvez você precisará reinstalar o Programa");
    bool opened = false;
    try {
        ui::WaitCursor wait;
        // The manual is HTML in the program folder, opened by the desktop's browser.
        const QString help = base::resolvePath(QStringLiteral("ajuda/index.html"));
        // Evaluated left to right, so a missing manual does not reach the opener. Each failure
        // ends in the same message below.
        opened = QFileInfo::exists(help) && desktopOpener() && desktopOpener()(help);
    } catch (const std::exception&) {
        opened = false;
    }
    if (!opened)
        ui::showMessage(kFalha);
}

QString TForm1::PastaBanco() const
{
    // Without DM an empty database name is passed, and caminho_servidor is what remains to work
    // from.
    return shell::pastaBanco(DM ? DM->conexDatabase : QString(), caminho_servidor);
}

// The report is taken by value, so the caller gives up ownership and must not use it afterwards.
void TForm1::ImprimirRelatorio(std::unique_ptr<report::Report> relatorio, const QString& subtitulo)
{
    shell::imprimirRelatorio(std::move(relatorio), subtitulo);
}

void TForm1::CalculadoraContamira1Click()
{
    bool started = false;
    {
        // The inner block ends the wait cursor before a message can appear.
        ui::WaitCursor wait;
        started = base::startCompanion(QStringLiteral("Numerilo"));
    }
    if (!started)
        ui::showMessage(QStringLiteral(
            "Falha na localização do arquivo executável da Calculadora. Talvez você precisará reinstalar o Programa"));
}

// Fills controls that belong to the calling window; those it leaves null are skipped.
void TForm1::AbrirRecibo(shell::ReciboPanel& painel)
{
    if (painel.Panel_recibo) {
        painel.Panel_recibo->move(0, 0);
        painel.Panel_recibo->show();
    }
    // Takes the shop name from the main window's label, which shows its placeholder until
    // showCompany has run with loaded data.
    if (painel.LBL_LOJA)
        painel.LBL_LOJA->setText(LBL_EMPRESA->text());
    const QString recIni = base::resolvePath(QStringLiteral("DADOS\\REC.INI"));
    QFile file(recIni);
    if (file.exists() && file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        // A file holding "A", a line break, "B" and a line break splits into "A", "B" and an empty
        // text. All three are added and the empty one is removed below. An empty file likewise
        // ends with no item added.
        const QStringList lines = textOf(file.readAll()).split(u'\n');
        for (QString line : lines) {
            line.remove(u'\r');
            if (painel.ComboBox1)
                painel.ComboBox1->addItem(line);
        }
        if (painel.ComboBox1 && !lines.isEmpty() && lines.last().isEmpty())
            painel.ComboBox1->removeItem(painel.ComboBox1->count() - 1); // the final line break
    } else {
        // A missing file is reported, yet the city and the date below are still filled in.
        ui::showMessage(QStringLiteral("Não foi possível encontrar o arquivo \"Rec.ini\" na sub-pasta \\dados na "
                                       "Pasta de Instalação do QUIRANOVANão será possível carregar os dados de "
                                       "Correspendente do campo"));
    }
    if (painel.CAMPO5)
        painel.CAMPO5->setText(cidade_uf_emp);
    if (painel.DateEdit1)
        painel.DateEdit1->setDate(QDate::currentDate());
}
