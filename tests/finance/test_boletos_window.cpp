// The slip window and the slip-account register as the operator uses them:
// slips generated, printed, made into PDFs, sent in a remittance, read back
// from a return file and settled.

#include "slip_fixture.h"

#include "finance/slip/return_file.h"
#include "finance/unt_boletos.h"
#include "finance/unt_contaboleto.h"
#include "finance/unt_formbaixa.h"
#include "platform/base/safe_write.h"
#include "platform/db/client_dataset.h"
#include "platform/report/prepared_report.h"
#include "platform/report/report.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/db_choice.h"
#include "return_builder.h"
#include "shell/print_door.h"
#include "slip_accounts.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

using namespace sliptest;

namespace {

// The reports handed to the print path while it lives.
class PrintedReports {
public:
    // The handler in force is copied before it is replaced, so the destructor can put it back and
    // later tests print through the same door as before.
    PrintedReports() : previous_(shell::printDialog())
    {
        // The lambda holds this object's address, so a report may reach the door just while the
        // object lives.
        shell::printDialog() = [this](std::unique_ptr<report::Report> r, const QString& subtitle) {
            subtitles.push_back(subtitle);
            // The handler owns the report, which is gone when the lambda returns, so the pages are
            // prepared here and those are kept instead.
            prepared.push_back(r->prepare());
        };
    }
    ~PrintedReports() { shell::printDialog() = previous_; }
    // A copy would restore the door a second time, while the installed lambda still wrote into the
    // first object.
    PrintedReports(const PrintedReports&) = delete;
    PrintedReports& operator=(const PrintedReports&) = delete;

    // Both lists grow by one for each report, so the same index in each means the same print.
    QStringList subtitles;
    std::vector<report::PreparedReportPtr> prepared;

private:
    shell::PrintDialog previous_;
};

class BoletosWindow : public SlipTest {
protected:
    // The base fixture comes first, then the rows, then the window. Tests that add an account
    // later open a new window before choosing it.
    void SetUp() override
    {
        SlipTest::SetUp();
        addCustomer(7, QStringLiteral("JOÃO DA SILVA"));
        addCustomer(12, QStringLiteral("MARIA/JOSÉ"));
        // The 41 is the first control number to be given out: the slip of lancs[0] takes 41 and
        // that of lancs[1] takes 42.
        conta = addAccount(bradesco(), QStringLiteral("c400"), 41);
        // Customers' rows apart from each other in due-date order.
        lancs = {addInstalment(7, 150.75, QDate(2025, 3, 10), QStringLiteral("10")),
                 addInstalment(12, 80, QDate(2025, 3, 11)),
                 addInstalment(7, 150.75, QDate(2025, 3, 12), QStringLiteral("20"))};
        w = openWindow<TForm_boletos>();
        w->hoje = hoje;
        // The remittance file is named after this moment, so a fixed time makes the name
        // predictable: 14:32:10 gives 143210.
        w->momentoRemessa = QDateTime(hoje, QTime(14, 32, 10));
        chooseAccount();
    }

    // Setting the index is followed by a direct call of the change handler, which loads the
    // account. Calling this again after an UPDATE makes the window take up the changed row. The
    // match is by bare prefix, so account 1 would also fit "10 ..."; tests with two accounts
    // append a space. A failed assertion here leaves just this helper, not the test.
    void chooseAccount()
    {
        w->CMB_CONTABOLETO->setCurrentIndex(w->CMB_CONTABOLETO->findText(QString::number(conta), Qt::MatchStartsWith));
        w->CMB_CONTABOLETOChange();
        ASSERT_TRUE(w->conta());
    }

    // The page's list of the due dates of March 2025.
    void search(TForm_boletos::SearchPage& page, QWidget* tab)
    {
        // The tab stays current for the calls that follow, such as marcarTodas and the print
        // button, which name no page themselves.
        w->PageControl1->setCurrentWidget(tab);
        page.de->setDate(QDate(2025, 3, 1));
        page.ate->setDate(QDate(2025, 3, 31));
        w->pesquisar(page);
    }

    // Afterwards the window still stands on Tab_dupl, titulos holds the new slips, and the
    // instalments have left that page's list.
    void generateAll()
    {
        search(w->dupl, w->Tab_dupl);
        w->marcarTodas(true);
        w->BTN_GERARClick();
    }

    QString pdfFolder() const { return folder.path() + QStringLiteral("/dados/blt/pdf"); }

    int conta = 0;
    // In due-date order: 0 and 2 belong to customer 7, 1 to customer 12. Tests that work on the
    // first row rely on that being lancs[0].
    std::vector<int> lancs;
    // Some tests assign a new window here; the new one is opened before the old one is destroyed.
    std::unique_ptr<TForm_boletos> w;
};

// The account made in SetUp is deleted, and a second window is opened because the notice comes on
// opening. The window must stay usable with an empty chooser rather than close.
TEST_F(BoletosWindow, WithoutAnAccountTheOperatorIsToldWhereToCreateOne)
{
    exec(QStringLiteral("DELETE FROM CONTA_BOLETO"));
    auto other = openWindow<TForm_boletos>();
    EXPECT_EQ(responder->lastMessage().text,
              QStringLiteral("Favor, crie uma CONTA BOLETO para poder gerá-los. Faça isso acessando ao menu "
                             "CADASTROS/CONTA BOLETO"));
    EXPECT_EQ(other->CMB_CONTABOLETO->count(), 0);
    EXPECT_TRUE(other->isVisible());
}

// Printing straight after generating takes the slips from titulos, as the list on the current tab
// is already empty. The three slips go out as one report of three pages, not as three reports.
TEST_F(BoletosWindow, GeneratedSlipsArePrintedOnePageEach)
{
    generateAll();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("3 boleto(s) gerado(s) com sucesso!"));
    EXPECT_EQ(w->dupl.cds->recordCount(), 0); // they left the list of instalments without slips
    // Numbers are given in due-date order starting from 41, so the second instalment gets 42.
    EXPECT_EQ(column(lancs[1], "NS_NUMCONTRL_REC"), QStringLiteral("42"));
    EXPECT_EQ(w->titulos.size(), 3u);
    // The first and last entries show that titulos keeps the due-date order; 10 and 20 are the
    // texts given to those instalments in SetUp.
    EXPECT_EQ(w->titulos[0].parcela, 10);
    EXPECT_EQ(w->titulos[2].parcela, 20);
    // The payer is written as customer code, hyphen and name.
    EXPECT_EQ(w->titulos[0].sacado.nome, QStringLiteral("7-JOÃO DA SILVA"));
    EXPECT_EQ(w->titulos[0].numeroDocumento, QStringLiteral("123/10"));

    PrintedReports printed;
    w->BTN_IMPRIMIRClick();
    ASSERT_EQ(printed.prepared.size(), 1u);
    EXPECT_EQ(printed.prepared[0]->pageCount(), 3);
    EXPECT_TRUE(printed.prepared[0]->page(1).texts().contains(QStringLiteral("7-JOÃO DA SILVA")))
        << printed.prepared[0]->page(1).texts().join(u'|').toStdString();
}

// Covers both ways of making PDFs: one file per customer, then one file for all under a typed
// name.
TEST_F(BoletosWindow, PdfsPerCustomerAndOfAllGoIntoThePdfFolderWithPlainNames)
{
    generateAll();
    search(w->gerados, w->Tab_bol_gerado);
    ASSERT_EQ(w->gerados.cds->recordCount(), 3);
    w->marcarTodas(true);
    w->CriarPDFPorCliente();
    // One file per customer though João's rows are not adjacent; a "/" in a name makes no folder.
    const QStringList files = QDir(pdfFolder()).entryList(QDir::Files, QDir::Name);
    // The listing is sorted as text, so "12-..." comes before "7-...". The slash of MARIA/JOSÉ has
    // become a hyphen.
    EXPECT_EQ(files, QStringList({QStringLiteral("12-MARIA-JOSÉ.pdf"), QStringLiteral("7-JOÃO DA SILVA.pdf")}));
    EXPECT_TRUE(responder->lastMessage().text.startsWith(QStringLiteral("Processo concluído com sucesso.")));
    db::ClientDataSet& list = *w->gerados.cds;
    // ITEM is 1 on a marked row. The export clears the marks, which is why they are set again
    // before the next one.
    for (list.first(); !list.eof(); list.next())
        EXPECT_NE(list.fieldByName(QStringLiteral("ITEM"))->asInteger(), 1);

    w->marcarTodas(true);
    responder->inputs({QStringLiteral("../../todos")});
    w->CriarPDFAgrupandoTodos();
    EXPECT_TRUE(QFileInfo::exists(pdfFolder() + QStringLiteral("/todos237.pdf")));
    EXPECT_EQ(responder->lastMessage().text.left(48),
              QStringLiteral("Os boletos estão disponível no arquivo[todos237."));

    // A name made of blanks counts as no name.
    responder->inputs({QStringLiteral("   ")});
    w->CriarPDFAgrupandoTodos();
    EXPECT_EQ(responder->lastMessage().text,
              QStringLiteral("Favor informe um Nome de Arquivo para PDF a ser Gerado do(s) Boleto(s)"));
}

// Slips of one account printed with another account's bank data would carry
// a bar code no bank knows: the lists follow the account chosen.
TEST_F(BoletosWindow, ChoosingAnotherAccountLeavesNoSlipOfTheFormerToPrint)
{
    // The second account has to exist before the window opens, hence the new window. It gets no
    // momentoRemessa, as this test sends no remittance.
    const int itauConta = addAccount(itau(), QStringLiteral("c400"));
    w = openWindow<TForm_boletos>();
    w->hoje = hoje;
    chooseAccount();
    generateAll();
    ASSERT_EQ(w->titulos.size(), 3u);
    search(w->gerados, w->Tab_bol_gerado);
    ASSERT_EQ(w->gerados.cds->recordCount(), 3);

    // The space after the number keeps account 1 from matching an entry that begins with 10.
    w->CMB_CONTABOLETO->setCurrentIndex(
        w->CMB_CONTABOLETO->findText(QString::number(itauConta) + u' ', Qt::MatchStartsWith));
    w->CMB_CONTABOLETOChange();
    ASSERT_EQ(w->conta()->autocod, itauConta);
    // Both sources of printing are emptied by the change: the list of generated slips and the
    // titulos left over from generating.
    EXPECT_EQ(w->gerados.cds->recordCount(), 0);
    EXPECT_TRUE(w->titulos.empty());

    PrintedReports printed;
    // Printing is tried from both tabs, since one prints the marked rows and the other the slips
    // just generated. Neither may reach the print door.
    w->marcarTodas(true);
    w->BTN_IMPRIMIRClick();
    w->PageControl1->setCurrentWidget(w->Tab_dupl);
    w->BTN_IMPRIMIRClick();
    EXPECT_TRUE(printed.prepared.empty());
}

// Three attempts: one that succeeds, one refused because its file name is taken, and one that
// succeeds a second later.
TEST_F(BoletosWindow, ARemittanceNamesItsFileAndTheNextOneInTheSameSecondIsRefused)
{
    generateAll();
    search(w->remessa, w->Tab_remessa);
    ASSERT_EQ(w->remessa.cds->recordCount(), 3);
    // The first row is lancs[0], the earliest due date, so it alone is sent.
    w->ITEMClick(w->remessa); // the first row only
    w->BTN_INICIAR_REMESSAClick();
    // The name is built from the bank number 237, the date 05032025 and the time 143210.
    const QString path = folder.path() + QStringLiteral("/dados/blt/Remessa237_05032025_143210.REM");
    EXPECT_EQ(responder->lastMessage().text,
              QStringLiteral("Remessa criada com Sucesso!\n\nNome do arquivo..:") + QDir::toNativeSeparators(path));
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(w->remessa.cds->recordCount(), 2); // the one sent left the list of slips not sent
    // INVREME_REC marks the slip as sent, and it is what takes it off the remittance list.
    EXPECT_EQ(column(lancs[0], "INVREME_REC"), QStringLiteral("SIM"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT CONT_REMESSA FROM CONTA_BOLETO")), 1);

    // The moment has not changed, so the name is the same. The refusal must come before anything
    // is recorded: the slips stay unsent and the counter stays at 1.
    w->marcarTodas(true);
    w->BTN_INICIAR_REMESSAClick();
    EXPECT_TRUE(responder->lastMessage().text.contains(QStringLiteral("Já existe o arquivo")));
    EXPECT_TRUE(column(lancs[1], "INVREME_REC").isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("SELECT CONT_REMESSA FROM CONTA_BOLETO")), 1);

    // One second more gives 143211, a free name. The rows are not marked again, so the refusal
    // must have kept their marks.
    w->momentoRemessa = w->momentoRemessa.addSecs(1);
    w->BTN_INICIAR_REMESSAClick();
    EXPECT_TRUE(responder->lastMessage().text.startsWith(QStringLiteral("Remessa criada com Sucesso!")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT CONT_REMESSA FROM CONTA_BOLETO")), 2);
}

// Each attempt is stopped for a different reason, and the checks at the end show that together
// they left no slip marked as sent and no file behind.
TEST_F(BoletosWindow, RemittanceRefusals)
{
    generateAll();
    search(w->remessa, w->Tab_remessa);
    // "Baixar Título" asks first; No stops.
    w->CMB_TIPOREMESSA->setCurrentIndex(1);
    w->marcarTodas(true);
    // The last message is the question itself, so nothing further is said after No.
    responder->answers({ui::Answer::No});
    w->BTN_INICIAR_REMESSAClick();
    EXPECT_EQ(responder->lastMessage().text,
              QStringLiteral("Deseja realmente informar esses boletos como REMESSA PARA BAIXAR?"));
    w->CMB_TIPOREMESSA->setCurrentIndex(0);
    w->marcarTodas(false);
    w->BTN_INICIAR_REMESSAClick();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Favor marque o Boleto para iniciar a Remessa!"));

    // The row is changed behind the window's back, so the account must be chosen again to be read
    // anew. No slip is marked by now, yet the message is about the layout: that check comes before
    // the one for marked slips.
    exec(QStringLiteral("UPDATE CONTA_BOLETO SET LAYOUTREMSSA = NULL"));
    chooseAccount();
    w->BTN_INICIAR_REMESSAClick();
    EXPECT_TRUE(responder->lastMessage().text.startsWith(
        QStringLiteral("Essa CONTA BOLETO não tem definido o LAYOUT DE REMESSA")));
    // The layout is still NULL, so the account now meets both conditions at once.
    exec(QStringLiteral("UPDATE CONTA_BOLETO SET CTRL_VIABANCO = 'SIM'"));
    chooseAccount();
    w->BTN_INICIAR_REMESSAClick();
    EXPECT_TRUE(responder->lastMessage().text.endsWith(QStringLiteral("assim não será permitido Impressão!")));
    // A refusal that came too late would show here, as a slip flagged as sent or as a .REM file in
    // the folder.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM RECEBER WHERE INVREME_REC IS NOT NULL")), 0);
    EXPECT_TRUE(QDir(folder.path() + QStringLiteral("/dados/blt")).entryList({QStringLiteral("*.REM")}).isEmpty());
}

// Follows the current row through three steps: the first slip is taken back, the next is handed to
// the settlement window, and once settled it is refused there.
TEST_F(BoletosWindow, ASlipTakenBackLeavesTheListsAndOneSettledIsNotHandedOn)
{
    generateAll();
    search(w->gerados, w->Tab_bol_gerado);
    // No row is marked here: the action works on the current row, which after the search is
    // lancs[0].
    responder->answers({ui::Answer::No});
    w->RetirarBoleto1Click();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Processo cancelado!"));
    EXPECT_EQ(w->gerados.cds->recordCount(), 3);
    responder->answers({ui::Answer::Yes});
    w->RetirarBoleto1Click();
    EXPECT_EQ(w->gerados.cds->recordCount(), 2);
    // With BOLETO_REC emptied the instalment counts again as one without a slip.
    EXPECT_TRUE(column(lancs[0], "BOLETO_REC").isEmpty());

    // The settlement window, filled with the slip's instalment.
    int handed = 0;
    // The handler serves each modal dialog from here on, so the counter would also show a
    // settlement window opened wrongly later. It rejects the dialog, so nothing is settled by it.
    responder->onEveryModal([&](QDialog* d) {
        auto* baixa = qobject_cast<TForm_baixarec*>(d);
        ASSERT_NE(baixa, nullptr);
        ++handed;
        EXPECT_EQ(baixa->lanc_selecionado, lancs[1]);
        EXPECT_EQ(baixa->LBL_NOMECLI->text(), QStringLiteral("MARIA/JOSÉ"));
        EXPECT_DOUBLE_EQ(baixa->C_Valor->value(), 80);
        EXPECT_EQ(baixa->E_CODCLIENTE->text(), QStringLiteral("12"));
        d->reject();
    });
    // With the first slip gone the current row is lancs[1], the one the handler expects.
    w->DarBaixa1Click();
    EXPECT_EQ(handed, 1);

    // The payment is written straight to the table, so the list must be searched again to see it.
    // The window then answers with a message, and the count of dialogs stays at 1.
    exec(QStringLiteral("UPDATE RECEBER SET TOTAL_REC = 80 WHERE LANC_REC = %1").arg(lancs[1]));
    search(w->gerados, w->Tab_bol_gerado);
    w->DarBaixa1Click();
    EXPECT_TRUE(responder->lastMessage().text.startsWith(QStringLiteral("Esse Boleto já foi efetuado Baixa")));
    EXPECT_EQ(handed, 1);
}

// The return file's whole way: chosen, read into CDS_RETORNO, printed, settled. A damaged second
// file in between must not disturb the list already read.
TEST_F(BoletosWindow, AReturnFileIsReadSettledAndPrinted)
{
    generateAll();
    // The bank's file, saved outside dados/blt: read from where it was chosen.
    const auto reported = [this](int lanc, qint64 received) {
        // Builds one line of the file. An amount above zero makes a paid title, 06 with a date;
        // zero makes a 02 without one. Amounts are in cents, so 15075 stands for 150.75.
        ReturnedTitle t;
        t.ourNumber = column(lanc, "NS_NUM_REC");
        // The check digit is not read from the row but worked out again from the control number
        // and the account's data.
        t.checkDigit = slip::ourNumber(beneficiary(conta), column(lanc, "NS_NUMCONTRL_REC"), {}).checkDigit;
        t.payer = QStringLiteral("7-JOAO DA SILVA");
        t.occurrence = received > 0 ? QStringLiteral("06") : QStringLiteral("02");
        t.occurred = received > 0 ? QDate(2025, 3, 10) : QDate();
        t.document = QStringLiteral("123/10");
        t.due = QDate(2025, 3, 10);
        t.value = 15075;
        t.received = received;
        return t;
    };
    const QString path = folder.path() + QStringLiteral("/CB050300.RET");
    // Both lines bear the same payer, document and due date; they differ in our number, occurrence
    // and amount received.
    const QByteArray bytes = cnab400Return(beneficiary(conta), {reported(lancs[0], 15075), reported(lancs[2], 0)});
    ASSERT_TRUE(base::writeFileSafely(path, bytes));
    w->PageControl1->setCurrentWidget(w->Tab_retorno);
    responder->files({path});
    w->BTN_OBTER_ARQUIVOClick();
    EXPECT_EQ(w->LBL_TOTALBOLETOS->text(), QStringLiteral("2"));
    EXPECT_EQ(w->LBL_NOMEARQUIVO->text(), QDir::toNativeSeparators(path));
    EXPECT_EQ(w->CDS_RETORNO->fieldByName(QStringLiteral("CODIGO"))->asString(), QStringLiteral("7"));

    // A damaged file is refused line by line and the list keeps what it held.
    QByteArray damaged = bytes;
    damaged[400 + 2 + 152] = 'X';
    const QString bad = folder.path() + QStringLiteral("/CB050301.RET");
    ASSERT_TRUE(base::writeFileSafely(bad, damaged));
    w->lerRetorno(bad);
    EXPECT_TRUE(responder->lastMessage().text.contains(QStringLiteral("Linha 2:")))
        << responder->lastMessage().text.toStdString();
    // The two titles are those of the good file: a reading that fails must not empty or mix the
    // list.
    EXPECT_EQ(w->CDS_RETORNO->recordCount(), 2);

    PrintedReports printed;
    w->BTN_IMPRIMIR_RETORNOClick();
    ASSERT_EQ(printed.prepared.size(), 1u);
    EXPECT_EQ(printed.subtitles[0], QStringLiteral("Retorno de Boletos"));
    // The texts are a heading, a column title, a payer and the wording for the paid occurrence.
    const QStringList texts = printed.prepared[0]->page(1).texts();
    for (const char* expected :
         {"RELATÓRIO DE RETORNO DE BOLETOS", "NOSSO NÚMERO", "7-JOAO DA SILVA", "Liquidação Normal"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(expected))) << expected;

    // Just the paid title is settled and leaves the list, so the total drops from 2 to 1; the 02
    // line stays.
    w->BTN_EFETUAR_BAIXAClick();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Foram efetuado baixas em 1 boletos!"));
    EXPECT_EQ(w->LBL_TOTALBOLETOS->text(), QStringLiteral("1"));
    EXPECT_EQ(amount(lancs[0], "TOTAL_REC"), 150.75);
    // The settlement is dated with the window's hoje, 05/03, not with the 10/03 the bank reported.
    EXPECT_EQ(column(lancs[0], "DATA_BAIXA_REC"), QStringLiteral("05/03/2025"));
    EXPECT_TRUE(column(lancs[2], "DATAPAG_REC").isEmpty());
}

// Two accounts of one bank draw the same our numbers: a return read for one
// settles that account's slips even when the chooser moved on meanwhile.
TEST_F(BoletosWindow, AReturnSettlesTheAccountItWasReadFor)
{
    generateAll();
    // The same bank and the same starting number 41 bring about the clash. The new instalment is
    // added after the first batch was generated, so it is the one without a slip and takes 41
    // under the second account, just as lancs[0] did under the first.
    const int outra = addAccount(bradesco(), QStringLiteral("c400"), 41);
    const int alheia = addInstalment(12, 99.9, QDate(2025, 3, 20));
    w = openWindow<TForm_boletos>();
    w->hoje = hoje;
    // Unlike chooseAccount this also checks which account was taken, since two entries of one bank
    // are easily confused.
    const auto choose = [this](int autocod) {
        w->CMB_CONTABOLETO->setCurrentIndex(
            w->CMB_CONTABOLETO->findText(QString::number(autocod) + u' ', Qt::MatchStartsWith));
        w->CMB_CONTABOLETOChange();
        ASSERT_TRUE(w->conta());
        ASSERT_EQ(w->conta()->autocod, autocod);
    };
    choose(outra);
    generateAll();
    // Without equal numbers the test would prove nothing, so it stops here if they differ.
    ASSERT_EQ(column(alheia, "NS_NUM_REC"), column(lancs[0], "NS_NUM_REC"));

    choose(conta);
    // The occurrence is not set, so the builder's own default applies.
    ReturnedTitle paid;
    paid.ourNumber = column(lancs[0], "NS_NUM_REC");
    paid.checkDigit = slip::ourNumber(beneficiary(conta), column(lancs[0], "NS_NUMCONTRL_REC"), {}).checkDigit;
    paid.payer = QStringLiteral("7-JOAO DA SILVA");
    paid.occurred = QDate(2025, 3, 10);
    paid.document = QStringLiteral("123/10");
    paid.due = QDate(2025, 3, 10);
    paid.value = 15075;
    paid.received = 15075;
    const QString path = folder.path() + QStringLiteral("/CB050300.RET");
    ASSERT_TRUE(base::writeFileSafely(path, cnab400Return(beneficiary(conta), {paid})));
    w->lerRetorno(path);
    ASSERT_EQ(w->CDS_RETORNO->recordCount(), 1);

    // The account is changed between reading and settling. If the settlement went by the chooser,
    // it would pay alheia, which has the same our number.
    choose(outra);
    w->BTN_EFETUAR_BAIXAClick();
    EXPECT_EQ(amount(lancs[0], "TOTAL_REC"), 150.75);
    EXPECT_TRUE(column(alheia, "DATAPAG_REC").isEmpty());
    EXPECT_EQ(amount(alheia, "TOTAL_REC"), 0);
}

// --- the account register -------------------------------------------------------

TEST_F(BoletosWindow, ANewAccountFollowsItsBankAndIsCheckedBeforeSaving)
{
    auto r = openWindow<TForm_contaboleto>();
    r->novo();
    // A new record starts with the number range 1 to 9999 already filled in.
    EXPECT_EQ(r->field("NSN_PROX").asInteger(), 1);
    EXPECT_EQ(r->field("NSN_FINAL").asInteger(), 9999);
    // The field is set by code, so the change handler is called by hand; it fills the layout list,
    // the bank number and the place of payment.
    r->field("BANCO").setAsString(QStringLiteral("CAIXA ECONÔMICA FEDERAL"));
    r->CMB_BANCOChange();
    EXPECT_EQ(r->CMB_LAYOUTREMSSA->count(), 1);
    EXPECT_EQ(r->CMB_LAYOUTREMSSA->itemText(0), QStringLiteral("c240"));
    EXPECT_EQ(r->field("NUM_BANCO").asString(), QStringLiteral("104"));
    EXPECT_TRUE(r->field("LOCAL_PAGTO").asString().startsWith(QStringLiteral("Pagável preferencialmente nas casas")));

    r->field("BANCO").setAsString(QStringLiteral("BANCO DO BRASIL"));
    r->CMB_BANCOChange();
    EXPECT_EQ(r->CMB_LAYOUTREMSSA->count(), 2);
    // CONVENIO is left out on purpose. LOCAL_PAGTO is emptied too, but that does not hold up the
    // saving: adding CONVENIO alone is enough further down.
    for (const auto& [name, value] :
         {std::pair{"AGENCIA", "1234"}, std::pair{"DIG_AGENCIA", "5"}, std::pair{"NUM_CONTA", "123456"},
          std::pair{"DIG_CONTA", "7"}, std::pair{"CARTEIRA", "17"}, std::pair{"LOCAL_PAGTO", ""}})
        r->field(name).setAsString(QString::fromLatin1(value));
    EXPECT_FALSE(r->salvar());
    EXPECT_EQ(responder->lastMessage().text,
              QStringLiteral("Favor informer o Convênio fornecido para a Conta Banco do Brasil"));
    // A refused save leaves the record in editing, so the missing value can be added without
    // typing the rest again.
    EXPECT_TRUE(r->isEditing());
    r->field("CONVENIO").setAsString(QStringLiteral("1234567"));
    EXPECT_TRUE(r->salvar());
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Conta Criada com Sucesso!"));
    // The account from SetUp and the new one.
    EXPECT_EQ(rowCount("CONTA_BOLETO"), 2);
}

} // namespace
