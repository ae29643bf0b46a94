// Technician commissions of a period, the services report and the brands
// register.

#include "order_fixture.h"

#include "platform/db/client_dataset.h"
#include "platform/report/report.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/db_edit.h"
#include "sales/services/report_sql.h"
#include "sales/services/unt_comiss_sev.h"
#include "sales/services/unt_rel_servicos.h"
#include "shell/company_data.h"
#include "shell/print_door.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace sales::services;
using salestest::OrderTest;

namespace {

// Gives each test three orders and a helper that runs the commission query through the window.
// Technician 5 is JOSE and 6 is MARIA-LUZ; the window lists them as name, hyphen and code.
class Commissions : public OrderTest {
protected:
    void SetUp() override
    {
        OrderTest::SetUp();
        // Order 1 concluded on 10/03 (JOSE: 80 and 50 less 10 %), order 2 on 31/03
        // (MARIA-LUZ), order 3 open.
        for (int numero : {1, 2, 3}) {
            OrderSave s = order(numero, {});
            s.servicos[0].tecnico = numero == 2 ? 6 : 5;
            s.servicos[0].comissao = numero == 2 ? 4 : 8;
            if (numero == 1) {
                // Order 1 gets a second service, copied from the first so that it keeps the same
                // technician. Its figures belong together: 2 x 25 = 50, less 10 % leaves 45, and
                // the commission is 4.50. With the 8 of the first service, JOSE earns 12.50.
                OrderService limpeza = s.servicos[0];
                limpeza.servico = 2;
                limpeza.qt = 2;
                limpeza.valor = 25;
                limpeza.total = 50;
                limpeza.descComiss = 10;
                limpeza.comissao = 4.5;
                s.servicos.push_back(limpeza);
            }
            // A fatal failure in SetUp keeps the test body from running, so no test works on a
            // half-built set of orders.
            ASSERT_EQ(saveOrder(dm->CONEX, s).outcome, Outcome::Done);
        }
        // The date given here is the one the commission period is tested against. Order 3 is never
        // concluded and so stays out of the commissions and of the services report.
        ASSERT_TRUE(concludeOrder(dm->CONEX, 1, QDate(2025, 3, 10), {}).isEmpty());
        ASSERT_TRUE(concludeOrder(dm->CONEX, 2, QDate(2025, 3, 31), {}).isEmpty());
    }
    // Fills the filters before pressing the query button and hands the open window to the caller,
    // who may go on to print from it. The technician must match a list entry exactly, since
    // findText gives -1 for an unknown text and that leaves nothing selected.
    std::unique_ptr<TForm_comiss_sev> consulta(const QString& tecnico, const QDate& de, const QDate& ate)
    {
        auto f = openWindow<TForm_comiss_sev>();
        f->ComboBox1->setCurrentIndex(f->ComboBox1->findText(tecnico));
        f->DateEdit1->setDate(de);
        f->DateEdit2->setDate(ate);
        f->BTN_CONSULTARClick();
        return f;
    }
};

} // namespace

// The period includes both of its end days: JOSE's order falls on the first day asked for, and
// MARIA-LUZ's order is found when the period is 31 March alone but not when it stops on the 30th.
// A reversed period gives an empty result with a zero total, not an error.
TEST_F(Commissions, ConcludedServicesOfThePeriodWithTheirCommission)
{
    auto f = consulta(QStringLiteral("JOSE-5"), QDate(2025, 3, 10), QDate(2025, 3, 31));
    EXPECT_EQ(f->LBL_CONTADOR->text(), QStringLiteral("2"));
    EXPECT_EQ(f->E_TOTALPAGO->text(), QStringLiteral("R$ 12,50"));
    // Moves the dataset to the second service, and the field checks below read that row. Were the
    // row not found they would read another one, hence the fatal assertion.
    ASSERT_TRUE(f->CDS_COMISSAO->locate(QStringLiteral("COD_SERV"), 2));
    EXPECT_DOUBLE_EQ(f->CDS_COMISSAO->fieldByName(QStringLiteral("VALORFINAL"))->asFloat(), 45);
    EXPECT_EQ(f->CDS_COMISSAO->fieldByName(QStringLiteral("DESC_SERV"))->asString(), QStringLiteral("LIMPEZA"));

    // A name holding "-" keeps its code after the last one.
    EXPECT_EQ(TForm_comiss_sev::codigoDoTecnico(QStringLiteral("MARIA-LUZ-6")), 6);
    struct Case {
        const char* tecnico;
        QDate de, ate;
        const char* contador;
        const char* total;
    };
    const Case cases[] = {
        {"MARIA-LUZ-6", QDate(2025, 3, 31), QDate(2025, 3, 31), "1", "R$ 4,00"},
        {"MARIA-LUZ-6", QDate(2025, 3, 1), QDate(2025, 3, 30), "0", "R$ 0,00"},
        {"JOSE-5", QDate(2025, 4, 1), QDate(2025, 3, 1), "0", "R$ 0,00"}, // first date after the second
    };
    for (const Case& c : cases) {
        // A fresh window for each case, so no count or total can be left over from the case
        // before.
        auto g = consulta(QString::fromUtf8(c.tecnico), c.de, c.ate);
        EXPECT_EQ(g->LBL_CONTADOR->text(), QString::fromLatin1(c.contador)) << c.tecnico;
        EXPECT_EQ(g->E_TOTALPAGO->text(), QString::fromLatin1(c.total)) << c.tecnico;
    }

    // Refusals.
    auto h = openWindow<TForm_comiss_sev>();
    // The technician is checked before the dates: with nothing chosen the first message appears,
    // and once a technician is selected the missing dates are reported.
    h->BTN_CONSULTARClick();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Informe o vendedor"));
    h->ComboBox1->setCurrentIndex(0);
    h->BTN_CONSULTARClick();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Favor informe as Datas do Período de vendas!"));
}

TEST_F(Commissions, CommissionAndServicesReportsPrintTheirRows)
{
    QStringList texts;
    // Replaces the print dialog with a collector that lays out the report and keeps the text of
    // each page. Pages are numbered from 1, so the loop includes pageCount().
    shell::printDialog() = [&texts](std::unique_ptr<report::Report> r, const QString&) {
        auto prepared = r->prepare();
        for (int p = 1; p <= prepared->pageCount(); ++p)
            texts << prepared->page(p).texts();
    };
    shell::company().razao_emp = QStringLiteral("OFICINA LTDA");
    auto f = consulta(QStringLiteral("JOSE-5"), QDate(2025, 3, 1), QDate(2025, 3, 31));
    f->BTN_IMPRIMIRClick();
    EXPECT_TRUE(texts.contains(QStringLiteral("RELATÓRIO DE COMISSÃO DE SERVIÇOS")));
    EXPECT_TRUE(texts.contains(QStringLiteral("JOSE-5")));
    EXPECT_TRUE(texts.contains(QStringLiteral("01/03/2025")));
    EXPECT_TRUE(texts.contains(QStringLiteral("12,50"))) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("OFICINA LTDA")));

    // Another technician and period chosen but not queried: the rows printed are still JOSE's.
    texts.clear();
    f->ComboBox1->setCurrentIndex(f->ComboBox1->findText(QStringLiteral("MARIA-LUZ-6")));
    f->DateEdit1->setDate(QDate(2025, 4, 1));
    // The heading is held to the same rule as the rows: technician and first date must be those of
    // the last query, or JOSE's commission would be printed under another name.
    f->BTN_IMPRIMIRClick();
    EXPECT_TRUE(texts.contains(QStringLiteral("JOSE-5")));
    EXPECT_FALSE(texts.contains(QStringLiteral("MARIA-LUZ-6")));
    EXPECT_TRUE(texts.contains(QStringLiteral("01/03/2025")));
    EXPECT_TRUE(texts.contains(QStringLiteral("12,50")));

    // The services report, as the main program's report panel fills it.
    texts.clear();
    TRel_servicos rel;
    // The command text comes first, then its parameters, then open(), which runs the query with
    // the values set by then.
    rel.CDS_SERVICOS->setCommandText(report_sql::services(false, true));
    rel.CDS_SERVICOS->setParam(QStringLiteral("DATA_ABR1"), QDate(2025, 3, 1));
    rel.CDS_SERVICOS->setParam(QStringLiteral("DATA_ABR2"), QDate(2025, 3, 31));
    rel.CDS_SERVICOS->setParam(QStringLiteral("N_CONCLU"), kConcluida);
    rel.CDS_SERVICOS->open();
    rel.QRL_TIPOREL->setCaption(QStringLiteral(" Todos"));
    // The report is prepared directly and not through the print dialog, so its texts are gathered
    // here.
    auto prepared = rel.QRP_RELSERV->prepare();
    for (int p = 1; p <= prepared->pageCount(); ++p)
        texts << prepared->page(p).texts();
    EXPECT_TRUE(texts.contains(QStringLiteral("RELATÓRIO DE SERVIÇOS")));
    EXPECT_TRUE(texts.contains(QStringLiteral("TROCA DE TELA")));
    EXPECT_TRUE(texts.contains(QStringLiteral("205,00"))) << texts.join('|').toStdString(); // 80 + 45 + 80
}

TEST_F(Commissions, BrandsRegister)
{
    auto f = openWindow<TForm_comiss_sev>(TForm_comiss_sev::Painel::Marcas);
    // click() acts only on an enabled button, so this test also proves that the new, save and
    // delete buttons are available at the moment each is used.
    f->BTN_NOVO->click();
    f->CDS_MARCA->fieldByName(QStringLiteral("NOME_MAR"))->setAsString(QStringLiteral("SAMSUNG"));
    f->BTN_SALVAR->click();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Dados Cadastrados com sucesso!"));
    // Read from the table and not from the window's dataset, to prove that the brand was really
    // stored.
    EXPECT_EQ(text("SELECT NOME_MAR FROM MARCAS"), QStringLiteral("SAMSUNG"));
    EXPECT_FALSE(f->DBEdit1->text().isEmpty());
    // Offered by the order's brand list.
    f->BTN_EXCLUIR->click();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Deseja realmente excluir essa Marca?"));
    // No answer was prepared for the first question, and the brand must survive. It goes only
    // after the Yes queued for the second attempt.
    EXPECT_EQ(rowCount("MARCAS"), 1);
    responder->answers({ui::Answer::Yes});
    f->BTN_EXCLUIR->click();
    EXPECT_EQ(rowCount("MARCAS"), 0);
}
