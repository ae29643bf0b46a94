// The openers of the customer and supplier windows: registered by name, level
// refusals, and the windows they show.

#include "customer_fixture.h"
#include "registers/customers/panel_listacli.h"
#include "registers/products/unt_subclasse.h"
#include <QDir>

#include "registers/customers/customer_openers.h"
#include "registers/customers/unt_cliente.h"
#include "shell/window_openers.h"

#include <QDialog>

namespace {

// The table of openers is shared by the whole process, not held by the fixture. It is emptied
// before the customer openers are registered and again afterwards, so a test sees only these and
// leaves none to the next one.
class OpenersTest : public qn::test::CustomerTest {
protected:
    void SetUp() override
    {
        CustomerTest::SetUp();
        shell::clearOpeners();
        registers::registerCustomerOpeners();
    }
    // Undoes the setup in reverse: the window first, then the openers, and the base last, since
    // the window still uses what the base takes down.
    void TearDown() override
    {
        delete Form_cliente; // the run's window goes with this test's database
        shell::clearOpeners();
        CustomerTest::TearDown();
    }
};

// Checks the registered names, then tries three of them as a level 4 operator.
TEST_F(OpenersTest, RegistersEveryHandlerAndRefusesLowLevels)
{
    for (const char* name :
         {"CLIENTE1Click", "LucrosemVendas1Click", "ConsultaClientesInativos1Click", "FORNECEDOR1Click",
          "CadastrarExecutores1Click", "ListadeClientes1Click", "HistricodoCliente1Click"})
        EXPECT_TRUE(shell::hasOpener(QString::fromLatin1(name))) << name;
    const int caixa = addOperator(QStringLiteral("CAIXA"), QStringLiteral("cx"), 4);
    workAs(caixa, QStringLiteral("CAIXA"), 4);
    for (const char* name : {"CLIENTE1Click", "FORNECEDOR1Click", "ListadeClientes1Click"}) {
        // Cleared for each name, so that a refusal left by the opener before cannot pass for this
        // one's.
        responder->clearMessages();
        shell::openWindow(QString::fromLatin1(name));
        EXPECT_EQ(responder->lastMessage().text,
                  QStringLiteral("Seu nível de acesso ao sistema não permite executar essa operação!"))
            << name;
    }
    // The message alone would not show that the window stayed closed; this does.
    EXPECT_TRUE(responder->modalForms().empty());
}

TEST_F(OpenersTest, ShowsTheWindows)
{
    const int admin = addOperator(QStringLiteral("ADMIN"), QStringLiteral("adm"), 1);
    workAs(admin, QStringLiteral("ADMIN"), 1);
    QStringList captions;
    bool listOnSubclasses = false;
    // Runs for each dialog while it is being shown, which is the only time the panel's visibility
    // and place can be checked. It writes to the locals above by reference, so they must outlive
    // the openings.
    responder->onEveryModal([&](QDialog* dialog) {
        captions << dialog->windowTitle();
        if (auto* host = dynamic_cast<TForm_subclasse*>(dialog)) {
            auto* panel = host->findChild<TPanel_LISTACLI*>();
            listOnSubclasses =
                panel && panel->isVisible() && panel->pos() == QPoint(0, 0) && panel->size() == host->size();
        }
    });
    for (const char* name : {"CLIENTE1Click", "LucrosemVendas1Click", "FORNECEDOR1Click", "CadastrarExecutores1Click",
                             "ListadeClientes1Click", "HistricodoCliente1Click"})
        shell::openWindow(QString::fromLatin1(name));
    // Compared as an ordered list: one caption for each of the six openers, so a window that is
    // skipped or shown twice fails as well.
    EXPECT_EQ(captions,
              (QStringList{QStringLiteral("QUIRANOVA - CADASTRO DE CLIENTES"),
                           QStringLiteral("QUIRANOVA - Sistema Comercial"),
                           QStringLiteral("QUIRANOVA - CADASTRO DE FORNECEDORES/DISTRIBUIDORES/FABRICANTES/"
                                          "TRANSPORTADORAS"),
                           QStringLiteral("QUIRANOVA - CADASTRO DE TÉCNICOS EXECUTORES DE SERVIÇOS"),
                           QStringLiteral("QUIRANOVA - Lista de Clientes"),
                           QStringLiteral("QUIRANOVA - HISTÓRICO DO CLIENTE")}));
    EXPECT_TRUE(listOnSubclasses) << "the customer list is shown over the subclass window";
    // The register's next opening starts from the register again.
    captions.clear();
    // The other openers have run in between, and none of their captions may be left on the
    // register.
    shell::openWindow(QStringLiteral("CLIENTE1Click"));
    EXPECT_EQ(captions, QStringList{QStringLiteral("QUIRANOVA - CADASTRO DE CLIENTES")});
}

} // namespace
