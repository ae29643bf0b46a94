// The free receipt: its printed forms and the panel of the operator window.

#include "shell_fixture.h"

#include "platform/report/report.h"
#include "platform/ui/currency_edit.h"
#include "platform/ui/date_edit.h"
#include "shell/company_data.h"
#include "shell/print_door.h"
#include "shell/recibo_door.h"
#include "shell/rel_recibo.h"
#include "shell/unt_operador_oficial.h"
#include "support/report_ink.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Builds receipts from fixed values and compares the texts on the prepared pages, then drives the
// same printing from the operator window. The report tests go through textsOf, which prepares one
// layout, checks each page for overlapping texts and gathers the texts in page order. The panel
// test replaces the print dialog with a hook that keeps the report, so nothing is shown and the
// pages can be read afterwards.
shell::ReciboValores valores()
{
    shell::ReciboValores v;
    v.valor = 150;
    // The outer spaces here and after the payer's name are deliberate: the tests expect the joined
    // line as "Recebi de JOAO DA SILVA", without them.
    v.abertura = QStringLiteral(" Recebi de ");
    v.pagador = QStringLiteral("JOAO DA SILVA ");
    v.documento = QStringLiteral("123.456.789-09");
    v.frase = QStringLiteral("O valor de cento e cinquenta reais");
    v.correspondente = QStringLiteral("ao Pagamento da parcela de Nº");
    v.complemento = QStringLiteral("3");
    v.complemento2 = QStringLiteral("PEDIDO 12");
    v.data = QDate(2026, 3, 5);
    v.local = QStringLiteral("CAMPINAS/SP");
    v.empresa = QStringLiteral("PAPELARIA AURORA");
    v.razao = QStringLiteral("AURORA PAPEIS LTDA");
    v.endereco = QStringLiteral("RUA DAS FLORES, 100");
    v.bairro = QStringLiteral("CENTRO");
    v.cidadeUf = QStringLiteral("CAMPINAS/SP");
    v.fone = QStringLiteral("1933334444");
    return v;
}

// Page numbers start at 1. An overlap is recorded as a failure, but the texts are still collected
// and returned. pageCount may be null when the caller has no use for it.
QStringList textsOf(shell::ModeloRecibo modelo, int vias, int* pageCount = nullptr)
{
    auto prepared = shell::reciboReport(valores(), modelo, vias)->prepare();
    if (pageCount)
        *pageCount = prepared->pageCount();
    QStringList all;
    for (int p = 1; p <= prepared->pageCount(); ++p) {
        EXPECT_EQ(qn::test::overlappingTexts(prepared->page(p)), QStringList());
        all << prepared->page(p).texts();
    }
    return all;
}

} // namespace

TEST(ReciboReport, ModelOnePrintsTheUpperBoxOnlyForTwoCopies)
{
    const QStringList box = {"PAPELARIA AURORA",
                             "R$ 150,00",
                             "Recebi de JOAO DA SILVA",
                             "CPF/CNPJ: 123.456.789-09",
                             " O valor de cento e cinquenta reais",
                             "Correspondente ao Pagamento da parcela de Nº 3 PEDIDO 12",
                             "CAMPINAS/SP 05 de março de 2026",
                             "AURORA PAPEIS LTDA",
                             "RUA DAS FLORES, 100 CENTRO CAMPINAS/SP 1933334444"};
    for (int vias : {1, 2}) {
        int pages = 0;
        const QStringList texts = textsOf(shell::ModeloRecibo::Modelo1, vias, &pages);
        EXPECT_EQ(pages, 1) << "both boxes on one page";
        for (const QString& expected : box)
            EXPECT_EQ(texts.count(expected), vias) << expected.toStdString();
    }
}

TEST(ReciboReport, ModelTwoHasAStubAndRollPaperTheSameValues)
{
    const QStringList texts = textsOf(shell::ModeloRecibo::Modelo2, 2);
    // Two copies are requested, yet the amount appears twice only because the stub repeats it. The
    // "Recebi de" line, which the stub lacks, is expected once and so shows that a single receipt
    // was printed.
    EXPECT_EQ(texts.count(QStringLiteral("R$ 150,00")), 2) << "the receipt and its stub, one copy";
    EXPECT_EQ(texts.count(QStringLiteral("Recebi de JOAO DA SILVA")), 1);
    for (const char* stub : {"JOAO DA SILVA", "ao Pagamento da parcela de Nº 3 PEDIDO 12", "Em 05/03/2026"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(stub))) << stub;

    const QStringList roll = textsOf(shell::ModeloRecibo::Bobina, 1);
    for (const char* expected : {"PAPELARIA AURORA", "R$ 150,00", "Recebi de JOAO DA SILVA",
                                 "Correspondente ao Pagamento da parcela de Nº 3 PEDIDO 12"})
        EXPECT_TRUE(roll.contains(QString::fromUtf8(expected))) << expected;
}

class ReciboPanelTest : public ShellWindowTest {};

TEST_F(ReciboPanelTest, AnInstalmentFillsThePanelAndPrintsThroughThePrintPath)
{
    shell::company().razao_emp = QStringLiteral("AURORA PAPEIS LTDA");
    std::unique_ptr<report::Report> printed;
    QString kind;
    // The hook takes ownership of the report and stores it in locals captured by reference, so it
    // must be removed before this test returns.
    shell::printDialog() = [&](std::unique_ptr<report::Report> r, const QString& subtitle) {
        printed = std::move(r);
        kind = subtitle;
    };
    // Registered before abrirRecibo, because these steps run while that call has the window open.
    // The ASSERT inside leaves only the lambda; the test body carries on after it.
    responder->onModal([&](QDialog* d) {
        auto* w = qobject_cast<TForm_operador*>(d);
        ASSERT_NE(w, nullptr);
        EXPECT_FALSE(w->Panel_recibo->isHidden());
        EXPECT_TRUE(w->Panel_cadastro->isHidden());
        EXPECT_EQ(w->Memo2->toPlainText(), QStringLiteral("O valor de cento e cinquenta reais"));
        EXPECT_EQ(w->CAMPO2->text(), QStringLiteral("MARIA"));
        EXPECT_EQ(w->ComboBox1->currentText(), QStringLiteral("ao Pagamento da parcela de Nº"));
        EXPECT_EQ(w->CAMPO3->text(), QStringLiteral("4"));
        EXPECT_EQ(w->DateEdit1->date(), QDate(2026, 2, 10));

        w->Button1Click(); // no layout chosen yet
        EXPECT_FALSE(printed);

        // Picks another entry first, so that the "01" checked below comes from choosing Modelo 2,
        // which also locks the copies box. Modelo 1 unlocks it again.
        w->CMB_VIAS->setCurrentIndex(1);
        w->CMB_MODELO->setCurrentText(QStringLiteral("Modelo 2"));
        EXPECT_EQ(w->CMB_VIAS->currentText(), QStringLiteral("01"));
        EXPECT_FALSE(w->CMB_VIAS->isEnabled());
        w->CMB_MODELO->setCurrentText(QStringLiteral("Modelo 1"));
        EXPECT_TRUE(w->CMB_VIAS->isEnabled());

        w->Memo2->setPlainText(QStringLiteral("editado"));
        w->CurrencyEdit1->setValue(2);
        // The exit handler is called by hand after the value is set. It rewrites the sentence from
        // the amount, so 2 gives "dois reais" and the text typed into the memo is lost.
        w->CurrencyEdit1Exit();
        EXPECT_EQ(w->Memo2->toPlainText(), QStringLiteral("O valor de dois reais"));

        w->Button1Click();
    });
    shell::abrirRecibo(shell::ReciboDeParcela{150, QStringLiteral("MARIA"), QDate(2026, 2, 10), QStringLiteral("4")});
    // Drops the hook while the locals it refers to still exist.
    shell::printDialog() = nullptr;

    // Stops here if nothing was captured, since the lines below dereference the report.
    ASSERT_TRUE(printed);
    EXPECT_EQ(kind, QStringLiteral("RECIBO"));
    EXPECT_EQ(printed->title(), QStringLiteral("QRP_RECIBO"));
    const QStringList texts = printed->prepare()->page(1).texts();
    EXPECT_TRUE(texts.contains(QStringLiteral("Recebi de MARIA")));
    EXPECT_TRUE(texts.contains(QStringLiteral("AURORA PAPEIS LTDA")));
    // The amount edited in the panel is the one printed, not the 150 passed in, and it appears
    // once because a single copy was printed.
    EXPECT_EQ(texts.count(QStringLiteral("R$ 2,00")), 1);
}
