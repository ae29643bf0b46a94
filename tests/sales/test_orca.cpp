// The quotes window: quotes typed, stored, searched, reopened and deleted, and
// their printed and HTML documents.

#include "order_fixture.h"

#include "platform/base/user_settings.h"
#include "platform/db/client_dataset.h"
#include "platform/report/report.h"
#include "platform/ui/currency_edit.h"
#include "platform/ui/date_edit.h"
#include "sales/quotes/quote_html.h"
#include "sales/quotes/quote_store.h"
#include "sales/quotes/unt_orca.h"
#include "sales/quotes/unt_rel_orcamento.h"
#include "shell/company_data.h"
#include "shell/print_door.h"
#include "shell/program_identity.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace sales::quotes;
using salestest::OrderTest;

namespace {

// Drives the quotes window through its fields and handlers, then checks the totals shown, the
// stored rows and the printed texts. The helpers build a quote in the order an operator would:
// nova starts one for customer 9, then produto and servico add lines, running the code's exit
// handler before the quantity and the include button. Handlers are called directly because setText
// moves no focus. Questions are answered from the responder, so answers must be queued before the
// call that asks. The HTML test fills a QuoteDocument by hand and needs no window.
class QuoteWindow : public OrderTest {
protected:
    void TearDown() override
    {
        // Both hooks outlive a test, and the lambdas put in them capture locals by reference. Left
        // set, they would refer to variables that no longer exist.
        shell::printDialog() = nullptr;
        compositePreviewer() = nullptr;
        OrderTest::TearDown();
    }
    // The returned window is still editing, with nothing stored and no number drawn. Type 0 is a
    // products quote; type 1 shows the services panel as well.
    std::unique_ptr<TForm_orca> nova(int tipo)
    {
        auto f = openWindow<TForm_orca>();
        f->btn_novoClick();
        f->DBComboBox1->setCurrentIndex(tipo);
        f->DBEdit1->setText(QStringLiteral("9"));
        f->DBEdit1Exit();
        return f;
    }
    // The code may also be a bar code. A question answered No leaves the line out.
    void produto(TForm_orca& f, const QString& codigo, const QString& quant)
    {
        f.E_CODPROD->setText(codigo);
        f.E_CODPRODExit();
        f.E_QUANT->setText(quant);
        f.BTN_INCLUIRPRODClick();
    }
    void servico(TForm_orca& f, int codigo, const QString& quant)
    {
        f.E_CODSERV->setText(QString::number(codigo));
        f.E_CODSERVExit();
        f.E_QUTSERV->setText(quant);
        f.BTN_INCLUIRSERVClick();
    }
    // Gathers the texts of the prepared pages, numbered from 1, into one list. Its contains()
    // matches a whole printed text, so "3" does not match "30/06/25".
    static QStringList texts(report::Report& r)
    {
        auto prepared = r.prepare();
        QStringList all;
        for (int p = 1; p <= prepared->pageCount(); ++p)
            all << prepared->page(p).texts();
        return all;
    }
};

} // namespace

TEST_F(QuoteWindow, OpensOnNovoAndANewQuoteStartsOnItsType)
{
    auto f = openWindow<TForm_orca>();
    // The window's own focusWidget() gives the child last focused inside it, so this holds even if
    // the window is not active.
    EXPECT_EQ(f->focusWidget(), f->btn_novo);
    f->btn_novoClick();
    EXPECT_EQ(f->focusWidget(), f->DBComboBox1);
}

// Enter walks the head as the operator types it: a registered customer goes
// on to the delivery time (a walk-in one to his name), the validity to the
// first line of the quote, services first when they are shown.
TEST_F(QuoteWindow, EnterWalksTheHeadToTheFirstLine)
{
    for (int tipo : {0, 1}) {
        auto f = openWindow<TForm_orca>();
        f->activateWindow();
        // QApplication::focusWidget() is null unless a window of the program is active, so the
        // focus checks below depend on this wait.
        ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
        f->btn_novoClick();
        f->DBComboBox1->setCurrentIndex(tipo);
        f->DBEdit1->setFocus();
        QTest::keyClicks(f->DBEdit1, QStringLiteral("9"));
        QTest::keyClick(f->DBEdit1, Qt::Key_Return);
        EXPECT_FALSE(f->Nome_cliente->text().isEmpty());
        ASSERT_EQ(QApplication::focusWidget(), f->DBC_PRAZO) << tipo;
        QTest::keyClick(f->DBC_PRAZO, Qt::Key_Return);
        // The focus lands on an editor inside the date field, not on the field itself, so the
        // check is by ancestry and the next key goes to the focused widget.
        ASSERT_TRUE(f->DBDateEdit3->isAncestorOf(QApplication::focusWidget())) << tipo;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), tipo == 0 ? f->E_CODPROD : f->E_CODSERV) << tipo;

        // Code 0 stands for a walk-in customer, whose name has to be typed, so Enter stops at the
        // name.
        f->DBEdit1->setFocus();
        f->DBEdit1->setText(QStringLiteral("0"));
        QTest::keyClick(f->DBEdit1, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), f->Nome_cliente) << tipo;
        // Ends the editing, since a quote being edited refuses to close.
        f->btn_cancelarClick();
    }
}

TEST_F(QuoteWindow, AQuoteTypedStoredSearchedAndReopened)
{
    auto f = nova(1);
    EXPECT_EQ(f->Nome_cliente->text(), QStringLiteral("CARLOS"));
    EXPECT_TRUE(f->Panel_servicos->isVisibleTo(f.get()));
    EXPECT_TRUE(f->Panel_produtos->isVisibleTo(f.get()));

    // A bar code finds the product too; more than the stock asks first.
    exec(QStringLiteral("UPDATE PRODUTOS SET CODBARRA_PROD = '7890001' WHERE COD_PROD = 2"));
    // The stock of product 1 is below 11, so the question comes up, and No must leave the quote
    // untouched.
    responder->answers({ui::Answer::No});
    produto(*f, QStringLiteral("1"), QStringLiteral("11"));
    EXPECT_EQ(
        responder->lastMessage().text,
        QStringLiteral("Você está informando uma quantidade maior que a disponível no estoque, deseja continuar?"));
    EXPECT_TRUE(f->DBEdit3->text().isEmpty()); // nothing added, no number drawn
    // The refused line keeps its code in the field, so retyping the quantity is enough to include
    // it.
    f->E_QUANT->setText(QStringLiteral("2"));
    f->BTN_INCLUIRPRODClick();
    const QString numero = f->DBEdit3->text();
    EXPECT_EQ(numero.size(), 7); // "#0000000"
    produto(*f, QStringLiteral("7890001"), QStringLiteral("4"));
    servico(*f, 1, QStringLiteral("3"));
    EXPECT_EQ(f->DBEdit3->text(), numero); // drawn once
    // 2 x 100 + 4 x 1.5 = 206 for the products, and 3 x 80 = 240 for the services.
    EXPECT_DOUBLE_EQ(f->c_subtotal->value(), 206);
    EXPECT_DOUBLE_EQ(f->CURR_SUBSERV->value(), 240);

    // The discount works both ways. Here the percentage is typed and the value follows: 10% of 206
    // is 20.6.
    f->IDDESC_PROD->setText(QStringLiteral("10"));
    f->IDDESC_PRODExit();
    EXPECT_DOUBLE_EQ(f->c_vlrdesconto->value(), 20.6);
    // Here the value is typed and the percentage follows: 40 / 240 = 16.667%, shown with a decimal
    // comma and three places.
    f->VLR_DESCSERV->setValue(40);
    f->VLR_DESCSERVExit();
    EXPECT_EQ(f->IDDESC_SERV->text(), QStringLiteral("16,667"));
    // 206 - 20.6 = 185.4 for the products and 240 - 40 = 200 for the services, 385.4 together.
    EXPECT_DOUBLE_EQ(f->CUR_TOTALGERAL->value(), 185.4 + 200);

    // Closing is refused while editing.
    EXPECT_FALSE(f->close());
    EXPECT_EQ(responder->lastMessage().text,
              QStringLiteral("Favor, salve ou cancele os dados editados antes de Fechar"));
    f->BTN_CONCLUIRClick();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Dados do Orçamento Gravado com sucesso!"));
    EXPECT_FALSE(f->editando());
    // ORCA holds one row per product line and ORCA_SERV one per service line; the head of the
    // quote is in ORCA_M.
    EXPECT_EQ(rowCount("ORCA"), 2);
    EXPECT_EQ(rowCount("ORCA_SERV"), 1);
    f->BTN_CONCLUIRClick(); // nothing more to store
    EXPECT_EQ(rowCount("ORCA_SERV"), 1);

    // Found by the start of the customer's name, typed in lower case, and reopened.
    f->btn_cancelarClick();
    // The window must be empty before the search, so that the values checked after reopening can
    // come only from the database.
    EXPECT_TRUE(f->DBEdit3->text().isEmpty());
    f->BTN_LOCClick();
    f->ComboBox1->setCurrentIndex(1);
    f->Edit1->setText(QStringLiteral("car"));
    f->BTN_CONSULTARClick();
    ASSERT_EQ(f->CDS_PESQG->recordCount(), 1);
    // The search result carries the grand total, products and services after their discounts.
    EXPECT_DOUBLE_EQ(f->CDS_PESQG->fieldByName(QStringLiteral("TOTALORCA"))->asFloat(), 385.4);
    f->DBGrid2DblClick();
    EXPECT_EQ(f->DBEdit3->text(), numero);
    EXPECT_EQ(f->CDS_ORCA->recordCount(), 2);
    EXPECT_EQ(f->CDS_SERVICO->recordCount(), 1);
    EXPECT_DOUBLE_EQ(f->CURR_TOTALPROD->value(), 185.4);
    EXPECT_DOUBLE_EQ(f->CUR_TOTALGERAL->value(), 385.4);

    // A product line of the stored quote goes at once, with the new totals.
    f->CDS_ORCA->first();
    responder->answers({ui::Answer::Yes});
    f->ExcluirProduto1Click();
    EXPECT_EQ(rowCount("ORCA"), 1);
    EXPECT_DOUBLE_EQ(f->c_subtotal->value(), 6);
    // The 10% typed earlier was stored as a rate and is applied to the new subtotal: 6 x 10% =
    // 0.6.
    EXPECT_DOUBLE_EQ(f->c_vlrdesconto->value(), 0.6);
    // This column holds the products' net alone, 6 - 0.6 = 5.4, without the 200 of services.
    EXPECT_DOUBLE_EQ(scalar("SELECT TOTAL_G_ORCM FROM ORCA_M"), 5.4);

    // The whole quote.
    responder->answers({ui::Answer::Yes});
    f->BTN_EXCLUIRClick();
    // Counts cannot be negative, so a sum of zero proves the three tables empty: the lines go with
    // their head.
    EXPECT_EQ(rowCount("ORCA_M") + rowCount("ORCA") + rowCount("ORCA_SERV"), 0);
    EXPECT_TRUE(f->close());

    // The type stored last is the one a new quote starts with.
    auto again = openWindow<TForm_orca>();
    EXPECT_EQ(again->tipoLembrado(), 1);
}

TEST_F(QuoteWindow, WalkInCustomerUnknownCodesAndAddressCheck)
{
    auto f = nova(0);
    f->DBEdit1->setText(QStringLiteral("0"));
    f->DBEdit1Exit();
    // With code 0 there is no registered name to show, so the field opens for typing.
    EXPECT_FALSE(f->Nome_cliente->isReadOnly());
    f->DBEdit1->setText(QStringLiteral("77"));
    f->DBEdit1Exit();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Cliente não existente"));
    EXPECT_TRUE(f->DBEdit1->text().isEmpty());
    f->E_CODPROD->setText(QStringLiteral("999"));
    f->E_CODPRODExit();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Não existe produto com esse código"));
    // One address lacks the at sign, one has a line break that would start another mail header,
    // and one holds a control character.
    const QString bad[] = {QStringLiteral("semarroba.com"), QStringLiteral("a@b.com\r\nBcc: x@y.z"),
                           QStringLiteral("a@b") + QChar(7) + QStringLiteral(".com")};
    for (const QString& address : bad) {
        f->E_MAIL->setText(address);
        // The return value tells whether the address was accepted, so each bad one is checked by
        // itself; the message is checked once, after the last.
        EXPECT_FALSE(f->E_MAILExit()) << address.toStdString();
    }
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Esse e-mail está inválido!"));
    f->E_MAIL->setText(QStringLiteral("cliente@loja.com.br"));
    EXPECT_TRUE(f->E_MAILExit());

    // Zero stock asks first, then the quantity beyond it.
    exec(QStringLiteral("UPDATE PRODUTOS SET ESTOQ_PROD = 0 WHERE COD_PROD = 2"));
    // The answers are used in the order asked: Yes to the empty stock, then Yes to 3 being more
    // than 0.
    responder->answers({ui::Answer::Yes, ui::Answer::Yes});
    produto(*f, QStringLiteral("2"), QStringLiteral("3"));
    // The next check reads the last message but one, which needs at least two to be there.
    ASSERT_GE(responder->messages().size(), 2u);
    EXPECT_EQ(responder->messages()[responder->messages().size() - 2].text,
              QStringLiteral("Este produto está com o estoque zerado, deseja mesmo assim colocar no orçamento?"));
    EXPECT_EQ(f->CDS_ORCA->recordCount(), 1);

    // The type list empty refuses the store.
    f->DBComboBox1->setCurrentIndex(-1);
    f->BTN_CONCLUIRClick();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Favor informe o TIPO DE ORÇAMENTO!"));
}

TEST_F(QuoteWindow, TheFourReportsAndTheComposite)
{
    // Company data is shared by the program, not held by the window, so it is set before the
    // document is built.
    shell::company().razao_emp = QStringLiteral("OFICINA LTDA");
    auto f = nova(1);
    produto(*f, QStringLiteral("1"), QStringLiteral("2"));
    servico(*f, 2, QStringLiteral("3"));
    f->IDDESC_PROD->setText(QStringLiteral("10"));
    f->IDDESC_PRODExit();
    f->DBDateEdit3->setDate(QDate(2025, 6, 30));
    f->DBMemo1->setPlainText(QStringLiteral("ENTREGA NA LOJA"));

    // Takes the quote as it stands on the window; it is never stored in this test. The report
    // builders work from this document alone.
    const QuoteDocument d = f->documento();
    auto produtos = productsQuoteReport(d);
    const QStringList p = texts(*produtos);
    // 2 x 100 = 200, less 10% = 20, leaves 180. The amounts are compared as printed, with currency
    // sign and decimal comma.
    for (const char* t : {"O R Ç A M E N T O", "(OFICINA LTDA)", "TELA 15", "R$ 200,00", "R$ 20,00", "R$ 180,00",
                          "CARLOS", "Não Definido", "30/06/25", "ENTREGA NA LOJA", "Responsável pelo Orçamento"})
        EXPECT_TRUE(p.contains(QString::fromUtf8(t))) << t << " | " << p.join('|').toStdString();

    const QStringList s = texts(*servicesQuoteReport(d));
    // 3 x 25 = 75 for service 2.
    for (const char* t : {"LIMPEZA", "3", "25,00", "75,00", "PREZO DE ENTREGA..:"})
        EXPECT_TRUE(s.contains(QString::fromUtf8(t))) << t << " | " << s.join('|').toStdString();

    auto parts = compositeQuoteReports(d);
    // The composite is two reports in a fixed order, products then services. The grand total
    // belongs to the second alone: 180 + 75 = 255.
    ASSERT_EQ(parts.size(), 2u);
    const QStringList first = texts(*parts[0]);
    const QStringList second = texts(*parts[1]);
    EXPECT_TRUE(first.contains(QStringLiteral("PRODUTOS:")));
    EXPECT_FALSE(first.contains(QStringLiteral("TOTAL GERAL ( Produtos + Serviços )...:")));
    EXPECT_TRUE(second.contains(QStringLiteral("TOTAL GERAL ( Produtos + Serviços )...:")));
    EXPECT_TRUE(second.contains(QStringLiteral("R$ 255,00"))) << second.join('|').toStdString();
    EXPECT_TRUE(second.contains(QStringLiteral("75,00")));

    // "IMPRIMIR": the composite asks first; No prints nothing.
    int previews = 0;
    // Stands in for the preview and adds one per call, provided the pages are not empty. The count
    // thus shows both that it was called and that there was something to print.
    compositePreviewer() = [&previews](report::PreparedReportPtr pages) { previews += pages->pageCount() > 0; };
    responder->answers({ui::Answer::No});
    f->Button3Click();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Processo de impressão do Orçamento foi Cancelado!"));
    EXPECT_EQ(previews, 0);
    responder->answers({ui::Answer::Yes});
    f->Button3Click();
    EXPECT_EQ(previews, 1);
    // A products quote goes to the print dialog.
    QString subtitulo;
    // Takes ownership of the report, as the real dialog would, and keeps its subtitle and title in
    // one string so a single check covers both.
    shell::printDialog() = [&subtitulo](std::unique_ptr<report::Report> r, const QString& sub) {
        subtitulo = sub + QLatin1Char('|') + r->title();
    };
    // Changing the type on the same quote is enough to move Button3 from the composite to the
    // single report.
    f->DBComboBox1->setCurrentIndex(0);
    f->Button3Click();
    EXPECT_EQ(subtitulo, QStringLiteral("Relatório de Orçamentos|QRP_ORCA_PRODA4"));
}

TEST(QuoteHtml, ValuesEscapedAndLatin1WithEntities)
{
    // The totals are filled in by hand: 2 x 100 + 4 x 1.5 = 206, less 6, gives 200.
    QuoteDocument d;
    d.quote.head.tipo = kTipoProdutos;
    d.quote.head.nomeCliente = QStringLiteral("<script>JOÃO & Cia</script>");
    d.quote.head.obs = QStringLiteral("Preço em € \"já\"");
    d.quote.produtos = {{1, 1, QStringLiteral("TELA <15>"), 2, 100, 0}, {2, 2, QStringLiteral("PARAFUSO"), 4, 1.5, 0}};
    d.subProd = 206;
    d.descProd = 6;
    d.totalGeral = 200;
    d.empresa = QStringLiteral("LOJA & CIA");
    const QString html = quoteHtml(d);
    EXPECT_FALSE(html.contains(QStringLiteral("<script>")));
    EXPECT_TRUE(html.contains(QStringLiteral("&lt;script&gt;JOÃO &amp; Cia&lt;/script&gt;")));
    EXPECT_TRUE(html.contains(QStringLiteral("TELA &lt;15&gt;")));
    EXPECT_TRUE(html.contains(QStringLiteral("LOJA &amp; CIA")));
    EXPECT_TRUE(html.contains(QStringLiteral("charset=iso-8859-1")));
    EXPECT_TRUE(html.contains(QStringLiteral("Total Geral........:")));
    EXPECT_TRUE(html.contains(QStringLiteral("200,00")));
    EXPECT_TRUE(html.contains(QStringLiteral("VALIDADE: Não Definido")));
    // Counts the opening of a cell that occurs once in a product row, so two lines must give two
    // matches.
    EXPECT_EQ(html.count(QStringLiteral("<td align=\"center\"><font face")), 2); // one row per product line
    EXPECT_TRUE(html.contains(QStringLiteral("\r\n")));

    const QByteArray bytes = latin1WithEntities(html);
    // Ã exists in Latin-1 and stays one byte, C3. In UTF-8 it would take two.
    EXPECT_TRUE(bytes.contains("JO\xC3O"));
    // The euro sign, U+20AC, has no place in Latin-1, so it is written as the entity of its
    // decimal code, 8364.
    EXPECT_TRUE(bytes.contains("&#8364;"));
    EXPECT_EQ(QString::fromLatin1(bytes).count(QStringLiteral("&#8364;")), 1);

    // The type chooses the layout, so a quote without one yields an empty document, not a partial
    // page.
    d.quote.head.tipo.clear();
    EXPECT_TRUE(quoteHtml(d).isEmpty());
}
