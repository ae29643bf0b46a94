// The services catalogue, its service search and the order locator.

#include "order_fixture.h"

#include "platform/db/client_dataset.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_value_edits.h"
#include "sales/services/catalogue_sql.h"
#include "sales/services/service_openers.h"
#include "sales/services/unt_checklist.h"
#include "sales/services/unt_comiss_sev.h"
#include "sales/services/unt_ordem.h"
#include "sales/services/unt_servico.h"
#include "shell/background_panel.h"
#include "shell/pick_protocol.h"
#include "shell/window_openers.h"

#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>

using namespace sales::services;
using salestest::OrderTest;

namespace {

// Adds nothing to OrderTest. The tests count on the two services the base provides, 1 for TROCA
// and 2 for LIMPEZA, so a further service there would break the row counts.
class ServiceCatalogue : public OrderTest {};

} // namespace

TEST_F(ServiceCatalogue, RegisterRefusesAZeroPriceAndKeepsServicesOrdersUse)
{
    auto f = openWindow<TForm_Servico>();
    EXPECT_EQ(f->caption(), QStringLiteral("QUIRANOVA - CADASTRO DE SERVIÇOS"));
    f->BTN_NOVO->click();
    f->CDS_SERVICO->fieldByName(QStringLiteral("DESC_SERV"))->setAsString(QStringLiteral("FORMATAÇÃO"));
    f->BTN_SALVAR->click();
    EXPECT_TRUE(responder->lastMessage().text.startsWith(QStringLiteral("É obrigatório informar um valor padrão")));
    // The refused save writes nothing, but the new row stays in the dataset with its description.
    // The next step only adds a price and saves again.
    EXPECT_EQ(rowCount("CAD_SERVICO"), 2);
    // A negative price is taken: only 0 is refused.
    f->CDS_SERVICO->fieldByName(QStringLiteral("VALOR"))->setAsFloat(-5);
    // This save has to succeed for the checks on deleting below, which act on the row it creates.
    f->BTN_SALVAR->click();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Dados gravados com sucesso!"));
    EXPECT_EQ(text("SELECT DESC_SERV FROM CAD_SERVICO WHERE VALOR = -5"), QStringLiteral("FORMATAÇÃO"));
    EXPECT_GT(f->DBEdit1->text().toInt(), 2); // the database's code shows

    // Deleting asks; "Não" cancels.
    f->BTN_EXCLUIRClick();
    // No answer was queued, and the question then counts as declined. An answer has to be queued
    // before the click, because the question is asked and settled inside the handler.
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Tentativa cancelada!"));
    responder->answers({ui::Answer::Yes});
    f->BTN_EXCLUIRClick();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Serviço Excluso com Sucesso!"));
    EXPECT_EQ(rowCount("CAD_SERVICO"), 2);
    // A service an order names stays.
    ASSERT_EQ(saveOrder(dm->CONEX, order(3, {})).outcome, Outcome::Done);
    // The delete acts on the current row, so the cursor must stand on service 1, the one the saved
    // order uses. On another row the refusal would not be tested.
    ASSERT_TRUE(f->CDS_SERVICO->locate(QStringLiteral("AUTOCOD"), 1));
    responder->answers({ui::Answer::Yes});
    f->BTN_EXCLUIRClick();
    EXPECT_EQ(responder->lastMessage().text,
              QStringLiteral("Esse Serviço já foi usado em Ordens de Serviço e não pode ser excluído!"));
    // The user agreed to delete, so it is the use in an order that keeps the row and not the
    // answer.
    EXPECT_EQ(rowCount("CAD_SERVICO"), 2);
}

TEST_F(ServiceCatalogue, SearchHandsTheServiceToTheAskingWindow)
{
    QString ordem, orcamento;
    // The two subscriptions differ only in their tag. Each writes to its own variable, which shows
    // which asking window a picked service was sent to.
    auto o = shell::pick::subscribe(
        shell::pick::Tag{TForm_Servico::kServicoOrdem, {}},
        [&ordem](const shell::pick::PickedRow& r) { ordem = r.value(QStringLiteral("AUTOCOD")); });
    auto q = shell::pick::subscribe(
        shell::pick::Tag{TForm_Servico::kServicoOrcamento, {}},
        [&orcamento](const shell::pick::PickedRow& r) { orcamento = r.value(QStringLiteral("AUTOCOD")); });
    auto f = openWindow<TForm_Servico>(TForm_Servico::Painel::PesqServico);
    EXPECT_EQ(f->caption(), QStringLiteral("QUIRANOVA - Localizando Serviços"));
    EXPECT_EQ(f->CDS_PESQSERVICO->recordCount(), 2);
    // Changing the text is enough to filter the list; no button is pressed.
    f->E_PESQSERV->setText(QStringLiteral("XYZ"));
    EXPECT_TRUE(f->CDS_PESQSERVICO->isEmpty());
    f->DBGrid2DblClick(); // nothing to hand back
    EXPECT_TRUE(ordem.isEmpty());
    f->E_PESQSERV->setText(QStringLiteral("LIM"));
    ASSERT_EQ(f->CDS_PESQSERVICO->recordCount(), 1);
    f->DBGrid2DblClick();
    EXPECT_EQ(ordem, QStringLiteral("2"));
    // A successful pick also closes the search window, unlike the double click on the empty list
    // above.
    EXPECT_FALSE(f->isVisible());

    auto g = openWindow<TForm_Servico>(TForm_Servico::Painel::PesqServico);
    // Tag selects the receiver: left alone, the pick goes to the service order, and with 1 it goes
    // to the budget.
    g->Tag = 1;
    g->E_PESQSERV->setText(QStringLiteral("TROCA"));
    g->DBGrid2DblClick();
    EXPECT_EQ(orcamento, QStringLiteral("1"));
}

TEST_F(ServiceCatalogue, LocatorFindsOrdersByEachKind)
{
    OrderSave a = order(11, {});
    a.head.identificacao = QStringLiteral("ABC1234");
    ASSERT_EQ(saveOrder(dm->CONEX, a).outcome, Outcome::Done);
    OrderSave b = order(12, {});
    // Without a registered customer the order carries a typed name. That makes order 12 the one
    // found by NomeAvulso, and order 11 the one found by the customer's name or code.
    b.head.cliente = 0;
    b.head.clienteAvulso = QStringLiteral("PEDRO AVULSO");
    b.head.abertura = QDate(2025, 4, 1);
    ASSERT_EQ(saveOrder(dm->CONEX, b).outcome, Outcome::Done);
    // Leaves order 12 as the only open one, for both the EmAberto case and the search in the
    // window.
    exec(QStringLiteral("UPDATE ORDEM_SERV SET CONCLUIDO = 'SIM' WHERE AUTOCOD = 11"));

    using L = catalogue_sql::Locate;
    struct Case {
        L kind;
        const char* text;
        QDate date;
        // The order codes expected. Names and identifications match on part of the text, without
        // regard to case or outer spaces: " car" finds CARLOS and "abc" finds ABC1234. A number
        // that cannot be read, "doze", finds nothing instead of failing.
        QList<qint64> found;
    };
    const Case cases[] = {
        {L::Numero, "12", {}, {12}},        {L::Numero, "doze", {}, {}}, {L::NomeCliente, " car", {}, {11}},
        {L::CodigoCliente, "9", {}, {11}},  {L::Id, "abc", {}, {11}},    {L::DataAbertura, "", QDate(2025, 4, 1), {12}},
        {L::NomeAvulso, "pedro", {}, {12}}, {L::EmAberto, "", {}, {12}},
    };
    for (const Case& c : cases) {
        const catalogue_sql::Statement s = catalogue_sql::locate(c.kind, QString::fromUtf8(c.text), c.date);
        db::SqlQuery q(dm->CONEX, s.sql);
        // What the user typed travels as a bound value and not inside the SQL text.
        q.setParam(QStringLiteral("VALOR"), s.value);
        QList<qint64> found;
        for (q.open(); !q.eof(); q.next())
            found << q.field(QStringLiteral("AUTOCOD")).asInt64();
        EXPECT_EQ(found, c.found) << int(c.kind);
    }

    // In the window: a kind that needs text refuses none; "Todas Ordem em Aberto" searches at once;
    // the pick loads the order in the asking window.
    QString carregada;
    auto sub = shell::pick::subscribe(
        shell::pick::Tag{TForm_Servico::kOrdemLocalizada, {}},
        [&carregada](const shell::pick::PickedRow& r) { carregada = r.value(QStringLiteral("AUTOCOD")); });
    auto f = openWindow<TForm_Servico>(TForm_Servico::Painel::Localizar);
    f->BTN_CONSULTARClick();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Favor informe os dados para a pesquisa!"));
    // The enum value serves as the list index, so the entries of ComboBox1 and the values of
    // Locate must keep the same order.
    f->ComboBox1->setCurrentIndex(int(L::EmAberto));
    f->ComboBox1Change();
    ASSERT_EQ(f->CDS_PESQUISA->recordCount(), 1);
    // The name column falls back to the typed name when the order has no registered customer.
    EXPECT_EQ(f->CDS_PESQUISA->fieldByName(QStringLiteral("NOME_CLIENTE"))->asString(), QStringLiteral("PEDRO AVULSO"));
    f->DBGrid1DblClick();
    EXPECT_EQ(carregada, QStringLiteral("12"));
}

TEST_F(ServiceCatalogue, MenuOpenersShowEachWindowWithItsPanel)
{
    // Starts from an empty registry, so the windows below can come only from
    // registerServiceOpeners.
    shell::clearOpeners();
    registerServiceOpeners();
    struct Case {
        const char* handler;
        const char* window;
        const char* caption;
    };
    const Case cases[] = {
        {"SERVIOS2Click", "TForm_ordem", "QUIRANOVA - ORDEM DE SERVIÇO"},
        {"CadastrarServios1Click", "TForm_Servico", "QUIRANOVA - CADASTRO DE SERVIÇOS"},
        {"CheckList1Click", "TForm_checklist", "QUIRANOVA - CADASTRO DE CHECK LIST PARA ORDEM DE SERVIÇO"},
        {"Marcas1Click", "TForm_comiss_sev", "QUIRANOVA - Comissão de Serviços"},
        {"ComissoServios1Click", "TForm_comiss_sev", "QUIRANOVA - Comissão de Serviços"},
        {"Panel_imgfundo", "TForm_Servico", "QUIRANOVA - Troca de Plano de Fundo"},
    };
    for (const Case& c : cases) {
        QString shown, caption;
        QSize size;
        // Class, caption and size are copied out while the window exists, because the comparisons
        // run after openWindow has returned.
        responder->onModal([&](QDialog* d) {
            shown = QString::fromLatin1(d->metaObject()->className());
            caption = d->windowTitle();
            size = d->size();
            if (auto* checklist = qobject_cast<TForm_checklist*>(d))
                EXPECT_TRUE(checklist->Panel_cad_checklist->isVisibleTo(d));
            // Two menu items open this class with the same caption. Only the one for brands
            // creates Panel_marcas, so the pointer tells them apart.
            if (auto* marcas = qobject_cast<TForm_comiss_sev*>(d))
                EXPECT_EQ(marcas->Panel_marcas != nullptr, QByteArray(c.handler) == "Marcas1Click");
            // The background window shares its class with the services register; the child panel
            // shows that the right page was opened.
            if (QByteArray(c.handler) == "Panel_imgfundo")
                EXPECT_NE(d->findChild<shell::BackgroundPanel*>(), nullptr);
        });
        ASSERT_TRUE(shell::openWindow(QString::fromLatin1(c.handler))) << c.handler;
        EXPECT_EQ(shown, QString::fromLatin1(c.window)) << c.handler;
        EXPECT_EQ(caption, QString::fromUtf8(c.caption)) << c.handler;
        if (QByteArray(c.handler) == "CheckList1Click")
            EXPECT_EQ(size.height(), 466);
    }
    // Levels 3 and 4 do not open the register from the service search's NOVO.
    workAs(oper, QStringLiteral("ANA"), 3);
    // Called directly and not through an opener, since the access check under test is made in this
    // function.
    abrirCadastroServicos(nullptr);
    EXPECT_EQ(responder->lastMessage().text,
              QStringLiteral("Seu nível de acesso ao sistema não permite executar essa operação!"));
    // This fixture has no TearDown of its own for the openers, so the test removes what it
    // registered.
    shell::clearOpeners();
}
