// What the register hands out of both lists: the printed lists, the
// spreadsheet export, the business letter and the overdue reminders by e-mail.

#include "finance/unt_receber.h"

#include "finance/overdue_reminder.h"
#include "finance/unt_rel_rec_pag.h"
#include "platform/base/format.h"
#include "platform/base/paths.h"
#include "platform/db/client_dataset.h"
#include "platform/report/elements.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/wait_cursor.h"
#include "registers/common/window_doors.h"
#include "registers/printing/unt_cartas.h"
#include "shell/company_data.h"
#include "shell/error_door.h"
#include "shell/grid_export.h"
#include "shell/program_message.h"
#include "tools/unt_email_massa.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace {

// The labels one printed list of the first tab fills.
struct ListaImpressa {
    // A pointer to member, so the switch in BitBtn3Click can name the report before any
    // TForm_rel_rec_pag object exists.
    std::unique_ptr<report::Report> TForm_rel_rec_pag::*relatorio;
    const char* tipo; // the kind line
    const char* textoTipo;
    const char* codigo;
    const char* nome;
    const char* loja;
    const char* razao;
};

// The name must belong to a label of this report, since the result of the lookup is used at once.
void setLabel(report::Report& r, const char* name, const QString& caption)
{
    r.label(QString::fromLatin1(name))->setCaption(caption);
}

} // namespace

// Prints the first tab's list for one customer. The filter selects the report, the names of its
// labels and the totals; the code after the switch is then the same for every case.
void TForm_receber::BitBtn3Click()
{
    db::ClientDataSet& cds = *CDS_CONSLANC;
    if (!cds.isActive()) {
        ui::showMessage(QStringLiteral("Informe um código do Cliente!!"));
        Edit1->setFocus();
        return;
    }
    // The struct starts with null pointers and the switch has no default. A new filter therefore
    // needs its own case here, or the report pointer and the label names would stay null.
    ListaImpressa lista{};
    std::vector<std::pair<const char*, QString>> totais;
    switch (filtro()) {
    case finance::Filtro::AVencerVencidas:
        lista = {&TForm_rel_rec_pag::QRP_RECEBER,
                 "QRL_TIPO",
                 "TODAS A VENCER/VENCIDAS",
                 "QRL_CODCLI",
                 "QRL_NOMECLI",
                 "QRL_NOMELOJA_RECE",
                 "QRL_RAZAO_REC"};
        // The totals are copied from the labels on screen, so the paper carries the same text. The
        // meaning of those labels changes with the filter: LBL_TOTALREC1 fills the overdue line
        // here, but the receivable line under TodaMovimentacao.
        totais = {{"QRL_VENCIDO", LBL_TOTALREC1->text()},
                  {"QRL_AVENCER", LBL_TOTALREC2->text()},
                  {"QRL_TOTALGERAL", TOTAL_VENC_E_VENCIDA->text()}};
        break;
    case finance::Filtro::TodaMovimentacao:
        lista = {&TForm_rel_rec_pag::QRP_TODAS, "QRL_TIPO_TODAS",     "TODA MOVIMENTAÇÃO", "QRL_CODCLI_TODAS",
                 "QRL_NOMECLI_TODAS",           "QRL_NOMELOJA_TODAS", "QRL_RAZAO_TODA2"};
        totais = {{"QRL_RECEBER", LBL_TOTALREC1->text()}, {"QRL_RECEBIDO", LBL_TOTALREC2->text()}};
        break;
    case finance::Filtro::Recebidas:
        // The sixth value is the label that gets the company name, so QRP_TIPO_RECEBIDO receives
        // that and not the kind line. These strings must match the names used in the report.
        lista = {&TForm_rel_rec_pag::QRP_REBIDO, "QRL_TIPO_RECEBIDO", "TODAS RECEBIDAS", "QRL_CODCLI_RECEBIDO",
                 "QRL_NOMECLI_RECEBIDO",         "QRP_TIPO_RECEBIDO", "QRL_RAZAO_PED"};
        totais = {{"QRL_RECEBIDO2", LBL_TOTALREC2->text()}};
        break;
    case finance::Filtro::EmAtraso:
        lista = {&TForm_rel_rec_pag::QRP_RECATRASO,
                 "QRL_TIPO_ATRASO",
                 "TODAS EM ATRASO",
                 "QRL_CODCLI_ATRASO",
                 "QRL_NOMECLI_ATRASO",
                 "QRL_NOMELOJA_RECE_ATRASO",
                 "QRL_RAZAO_ATRASO"};
        totais = {{"QRL_TOTAL_ATRASO", LBL_TOTALREC1->text()}};
        break;
    }
    try {
        // Declared outside the inner block so that the report outlives the form it is taken from.
        // The block also ends the wait cursor before the printing step starts.
        std::unique_ptr<report::Report> relatorio;
        {
            ui::WaitCursor wait;
            TForm_rel_rec_pag rel(cds, *CDS_RECGERAL);
            // The member access binds first, so this reads as rel.*(lista.relatorio). The move
            // takes ownership from rel, which is destroyed at the end of the block.
            relatorio = std::move(rel.*lista.relatorio);
            report::Report& r = *relatorio;
            setLabel(r, lista.tipo, QString::fromUtf8(lista.textoTipo));
            // The code and the name are those of the customer whose list was loaded, not what
            // Edit1 may hold by now. Code 42 is printed as 00042.
            setLabel(r, lista.codigo, base::formatFloat(QStringLiteral("#00000"), double(clienteListado_)));
            setLabel(r, lista.nome, nomeListado_);
            setLabel(r, lista.loja, registers::nomeEmpresa());
            setLabel(r, lista.razao, shell::company().razao_emp);
            for (const auto& [label, valor] : totais)
                setLabel(r, label, valor);
        }
        registers::imprimirRelatorio(std::move(relatorio), QStringLiteral("Relatório do Contas a Receber"));
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

// Prints the general list, running the query first if the list has not been opened yet.
void TForm_receber::BitBtn2Click()
{
    db::ClientDataSet& cds = *CDS_RECGERAL;
    if (!cds.isActive())
        BTN_CONSULTAGERALClick();
    // Checked a second time because BTN_CONSULTAGERALClick may stop at an invalid date or show a
    // database error, and in both cases it simply returns.
    if (!cds.isActive())
        return;
    // The conditions of the loaded list come first, so the heading matches the printed rows. The
    // controls are read only when no query has been recorded.
    const finance::ConsultaGeral c = consultaListada_ ? *consultaListada_ : consultaGeral();
    // The caption is taken from the button that belongs to the recorded filter, not from the one
    // checked now. For EmAtraso with 5 days the line reads "EM ATRASO (MAIOR OU IGUAL A 05 DIAS)".
    QString tipo = (c.filtro == finance::FiltroRecGeral::TodaMovimentacao ? RDB1
                        : c.filtro == finance::FiltroRecGeral::Recebidas  ? RDB2
                        : c.filtro == finance::FiltroRecGeral::EmAtraso   ? RDB4
                                                                          : RDB3)
                       ->text()
                       .toUpper();
    if (c.filtro == finance::FiltroRecGeral::EmAtraso)
        tipo += QStringLiteral(" (MAIOR OU IGUAL A ") + QString::number(c.diasAtraso).rightJustified(2, u'0')
            + QStringLiteral(" DIAS)");
    try {
        std::unique_ptr<report::Report> relatorio;
        {
            ui::WaitCursor wait;
            TForm_rel_rec_pag rel(*CDS_CONSLANC, cds);
            relatorio = std::move(rel.QRP_RECGERAL);
            report::Report& r = *relatorio;
            setLabel(r, "QRL_NOMELOJA_GERAL", registers::nomeEmpresa());
            // Without a period, the first label shows the caption of the "Qualquer período" box
            // and the second stays empty. With one, they read as a start date followed by "a " and
            // the end date.
            setLabel(r, "QRL_DATA1", c.de ? base::shortDate(*c.de) : RD_QUALQUER->text());
            setLabel(r, "QRL_DATA2", c.ate ? QStringLiteral("a ") + base::shortDate(*c.ate) : QString());
            setLabel(r, "QRL_TIPO_GERAL", tipo);
            setLabel(r, "QRL_TOTALRECEBER", LBL_TOTALREC3->text());
            setLabel(r, "QRL_TOTALRECEBIDO", LBL_TOTALREC4->text());
            setLabel(r, "QRL_RAZAO_GERAL", shell::company().razao_emp);
            // Worked out again from the stored sums with a full width of 1 in place of the screen
            // width. The printed breakdown is therefore filled even when the bars on screen have
            // been emptied by another filter.
            preencherDetalhamento(r, kDetalhamentoReceber, finance::receivableBars(somasGerais_, 1));
        }
        registers::imprimirRelatorio(std::move(relatorio), QStringLiteral("Contas a Receber Geral"));
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

// The dataset, the title and the grid are all chosen by the same flag and must stay in step, or
// one list would be exported under the other's columns or title. Returns an empty string when the
// list is not open.
QString TForm_receber::ExportarExcel(bool geral)
{
    db::ClientDataSet& cds = geral ? *CDS_RECGERAL : *CDS_CONSLANC;
    if (!cds.isActive())
        return {};
    const QString titulo = geral
        ? QStringLiteral("Contas a Receber Geral - Quiranova")
        : QStringLiteral("Contas a Receber cliente:") + QString::number(clienteListado_) + QLatin1Char(' ') + nomeListado_;
    return shell::exportarExcel(geral ? *DBGrid2 : *DBGrid1, cds, titulo, nullptr, this);
}

void TForm_receber::EmitirCarta(bool geral)
{
    const int cliente = geral ? linhaGeral().cliente : clienteListado_;
    // No letter window opens without a customer, which is the case for a code of zero or less.
    if (cliente <= 0)
        return;
    // The letters window is worked as a user would do it: filter by "Código", exact match, the
    // code, then the search. The select handler is called by hand right after the index is set and
    // before the other fields are filled, and the search runs last because it needs them all.
    TForm_cartas cartas(this);
    cartas.RG_FILTRO->setCurrentIndex(cartas.RG_FILTRO->findText(QStringLiteral("Código")));
    cartas.RG_FILTROSelect();
    cartas.RB_IGUAL->setChecked(true);
    cartas.ED_PESQ->setText(QString::number(cliente));
    cartas.Button1Click();
    ui::showModal(&cartas);
}

namespace {

// The mass e-mail window with its recipients and body, shown and freed.
void abrirEmail(QWidget* parent, const QStringList& enderecos, const QStringList& corpo)
{
    TForm_email_massa email(parent);
    // With no addresses the window still opens with its text.
    for (const QString& endereco : enderecos)
        email.adicionaNaLista(endereco);
    email.RichEdit2->setPlainText(corpo.join(QLatin1Char('\n')));
    ui::showModal(&email);
}

} // namespace

// Prepares a reminder for one customer and leaves the sending to the e-mail window. In the general
// list the customer is that of the current row; in the first tab it is the one whose list is
// loaded.
void TForm_receber::AvisoCobranca(bool geral)
{
    const finance::InstalmentRow row = geral ? linhaGeral() : linhaAtual();
    if (row.isEmpty())
        return;
    ui::showMessage(QStringLiteral("Será enviado eum E-MAIL de cobrança com as parcelas em Atraso para esse Cliente!"));
    db::ClientDataSet& list = geral ? *CDS_RECGERAL : *CDS_CONSLANC;
    // Collecting the rows can move the current record, so its number is saved and put back. The
    // restore must come before E_MAIL_CLI is read below, or the address could be taken from
    // another customer's row.
    const int bookmark = list.recNo();
    std::vector<finance::ReminderRow> rows = finance::reminderRows(list);
    list.setRecNo(bookmark);
    QString endereco = email_cli;
    if (geral)
        endereco = list.fieldByName(QStringLiteral("E_MAIL_CLI"))->asString().trimmed();
    // The first list is one customer's: every row is his.
    const std::optional<int> cliente = geral ? std::optional<int>(row.cliente) : std::nullopt;
    // The customer code limits the general list to this customer's instalments, so nobody else's
    // debts get into the text.
    const QStringList corpo = finance::corpoDoAviso(finance::modeloDoAviso(base::programFolder()), QTime::currentTime(),
                                                    finance::parcelasEmAtraso(rows, cliente, hoje));
    // A blank address becomes an empty list instead of one blank recipient.
    abrirEmail(this, endereco.isEmpty() ? QStringList() : QStringList{endereco}, corpo);
}

// Builds a single text for every recipient, with addresses gathered from the rows of the general
// list as it is now filtered. No instalments are passed to corpoDoAviso, because each customer
// would otherwise read the amounts of the others.
void TForm_receber::AvisoCobrancaTodos()
{
    db::ClientDataSet& list = *CDS_RECGERAL;
    if (!list.isActive())
        return;
    ui::showMessage(
        QStringLiteral("Será selecionado todos os clientes que tiverem E-mails. Não será incluso o Valor dá "
                       "parcela, já que está sendo enviado para TODOS!"));
    // The user's current row is kept by saving its number and putting it back after the rows are
    // read.
    const int bookmark = list.recNo();
    const std::vector<finance::ReminderRow> rows = finance::reminderRows(list);
    list.setRecNo(bookmark);
    abrirEmail(
        this, finance::enderecosEmAtraso(rows, hoje),
        finance::corpoDoAviso(finance::modeloDoAviso(base::programFolder()), QTime::currentTime(), std::nullopt));
}
