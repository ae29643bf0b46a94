// The helpers other windows call through Form1.

#include "shell/unt_form1.h"

#include "data/unt_mod.h"
#include "platform/base/cp1252.h"
#include "platform/base/money.h"
#include "platform/base/paths.h"
#include "platform/base/process.h"
#include "platform/db/client_dataset.h"
#include "platform/db/sql_query.h"
#include "platform/report/report.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/data_source.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/wait_cursor.h"
#include "shell/calcula_juros.h"
#include "shell/grid_export.h"
#include "shell/operator_row.h"
#include "shell/pasta_banco.h"
#include "shell/recibo_panel.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QStringDecoder>

double TForm1::CalculaJuros(const QDateTime& vencimento, const QDateTime& referencia, double taxa,
                            double valor) const
{
    return shell::calculaJuros(vencimento.date(), referencia.date(), taxa, valor, tipo_jur == 0);
}

double TForm1::ArredondaPorDecimal(int decimais, double valor)
{
    return base::arredondaPorDecimal(valor, decimais);
}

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
    pesq.setSql(QStringLiteral("SELECT %1 FROM OPERADOR WHERE CODIGO = :CODIGO").arg(coluna.toUpper()));
    pesq.setString(QStringLiteral("CODIGO"), codigo);
    pesq.open();
    const QString value = pesq.eof() ? QString() : pesq.field(0).displayText();
    pesq.close();
    return value == QStringLiteral("1");
}

std::function<bool(const QString&)>& TForm1::desktopOpener()
{
    static std::function<bool(const QString&)> opener = &base::openWithDesktop;
    return opener;
}

namespace {

// Holds the grid's datasets back during the export, also when it fails.
class ControlsHeld {
public:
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
    const QString text = utf8(bytes);
    return utf8.hasError() ? base::fromCp1252(bytes) : text;
}

QString exportFileName(const QString& titulo)
{
    QString name = base::plainFileName(titulo);
    if (name.isEmpty())
        name = QStringLiteral("Planilha");
    return name + QDateTime::currentDateTime().toString(QStringLiteral("_yyyyMMdd_hhmmss")) + QStringLiteral(".xlsx");
}

}  // namespace

QString TForm1::ExportarExcel(ui::DBGrid& grid, db::ClientDataSet& dados, const QString& titulo,
                              db::ClientDataSet* dados2)
{
    ControlsHeld held(dados, dados2);
    if (!dados.isActive()) {
        ui::showMessage(QStringLiteral("Falha. Não houve comunicação com a Tabela de Dados para Exportação"));
        return QString();
    }
    const QString folder = base::ensureFolder(QStringLiteral("exportados"));
    const QString path = folder + u'/' + exportFileName(titulo);

    // Stands in for the change window's export panel.
    QProgressDialog progress(QStringLiteral("Exportando..."), QString(), 0, std::max(1, dados.recordCount()), this);
    progress.setWindowTitle(titulo);
    progress.setMinimumDuration(0);
    progress.setWindowModality(Qt::NonModal);
    progress.show();
    shell::exportGrid(grid.columns(), dados, path, titulo, [&progress](int done, int) {
        progress.setValue(done);
        QApplication::processEvents();
    });
    progress.close();
    if (desktopOpener())
        desktopOpener()(path);
    return path;
}

void TForm1::AbrirAjuda()
{
    const QString kFalha = QStringLiteral(
        "Falha na localização do arquivo de ajuda ( Quiranova_help.chm ) na pasta principal de instalação. "
        "Talvez você precisará reinstalar o Programa");
    bool opened = false;
    try {
        ui::WaitCursor wait;
        const QString help = base::resolvePath(QStringLiteral("Quiranova_help.chm"));
        opened = QFileInfo::exists(help) && desktopOpener() && desktopOpener()(help);
    } catch (const std::exception&) {
        opened = false;
    }
    if (!opened)
        ui::showMessage(kFalha);
}

QString TForm1::PastaBanco() const
{
    return shell::pastaBanco(DM ? DM->conexDatabase : QString(), caminho_servidor);
}

std::function<void(std::unique_ptr<report::Report>, const QString&)>& TForm1::printDialog()
{
    static std::function<void(std::unique_ptr<report::Report>, const QString&)> dialog;
    return dialog;
}

void TForm1::ImprimirRelatorio(std::unique_ptr<report::Report> relatorio, const QString& subtitulo)
{
    // The print dialog takes the report for good; without one it goes here.
    if (printDialog())
        printDialog()(std::move(relatorio), subtitulo);
}

void TForm1::CalculadoraContamira1Click()
{
    bool started = false;
    {
        ui::WaitCursor wait;
        started = base::startCompanion(QStringLiteral("Numerilo"));
    }
    if (!started)
        ui::showMessage(QStringLiteral(
            "Falha na localização do arquivo executável da Calculadora. Talvez você precisará reinstalar o Programa"));
}

void TForm1::AbrirRecibo(shell::ReciboPanel& painel)
{
    if (painel.Panel_recibo) {
        painel.Panel_recibo->move(0, 0);
        painel.Panel_recibo->show();
    }
    if (painel.LBL_LOJA)
        painel.LBL_LOJA->setText(LBL_EMPRESA->text());
    const QString recIni = base::resolvePath(QStringLiteral("DADOS\\REC.INI"));
    QFile file(recIni);
    if (file.exists() && file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        const QStringList lines = textOf(file.readAll()).split(u'\n');
        for (QString line : lines) {
            line.remove(u'\r');
            if (painel.ComboBox1)
                painel.ComboBox1->addItem(line);
        }
        if (painel.ComboBox1 && !lines.isEmpty() && lines.last().isEmpty())
            painel.ComboBox1->removeItem(painel.ComboBox1->count() - 1);  // the final line break
    } else {
        ui::showMessage(QStringLiteral("Não foi possível encontrar o arquivo \"Rec.ini\" na sub-pasta \\dados na "
                                       "Pasta de Instalação do QUIRANOVANão será possível carregar os dados de "
                                       "Correspendente do campo"));
    }
    if (painel.CAMPO5)
        painel.CAMPO5->setText(cidade_uf_emp);
    if (painel.DateEdit1)
        painel.DateEdit1->setDate(QDate::currentDate());
}
