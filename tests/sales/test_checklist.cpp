// Checklist types and their points, and the checklist of one order.

#include "order_fixture.h"

#include "platform/db/client_dataset.h"
#include "platform/ui/db_grid.h"
#include "sales/services/checklist_store.h"
#include "sales/services/unt_checklist.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace sales::services;
using salestest::OrderTest;

namespace {

// incluir() calls the window's handler directly, while marcar() sends a real mouse event through
// the grid.
class Checklists : public OrderTest {
protected:
    QStringList tipos(const QComboBox* combo)
    {
        QStringList all;
        for (int i = 0; i < combo->count(); ++i)
            all << combo->itemText(i);
        return all;
    }
    // The operator's click on a point's ITEM cell.
    static void marcar(TForm_checklist& f, int row)
    {
        // visualRect answers in viewport coordinates, so the click goes to the viewport and not to
        // the grid. row counts from 0, whereas setRecNo counts from 1: row 1 and record 2 are the
        // same point.
        const QRect cell = f.DBGrid2->visualRect(f.DBGrid2->model()->index(row, 0));
        QTest::mouseClick(f.DBGrid2->viewport(), Qt::LeftButton, {}, cell.center());
    }
    void incluir(TForm_checklist& f, const QString& nome)
    {
        // The text has to be in place before the handler runs, since an empty one is refused.
        f.E_NOMEITEM->setText(nome);
        f.BTN_INCLUIRClick();
    }
};

} // namespace

TEST_F(Checklists, TypesAreCreatedFilledAndRemovedWithTheirLastPoint)
{
    auto f = openWindow<TForm_checklist>();
    f->abrirCadastro();
    EXPECT_TRUE(tipos(f->CMB_CHECKLIST_PARA).isEmpty());
    // The answer is queued before the click, because the prompt opens and closes inside the
    // handler. Blanks alone count as no name.
    responder->inputs({QStringLiteral("   ")});
    f->BTN_CRIARClick();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("É preciso informar um Nome para o Check List"));
    // Kept as typed, leading blanks too.
    responder->inputs({QStringLiteral("  CELULAR")});
    f->BTN_CRIARClick();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Tipo de Check Lista Para criado com Sucesso!"));
    EXPECT_EQ(f->CMB_CHECKLIST_PARA->currentText(), QStringLiteral("  CELULAR"));
    // Creating a type already writes a row to the points' table, before the type has any point.
    EXPECT_EQ(text("SELECT ITENSPARA FROM CHECK_LIST_DET"), QStringLiteral("  CELULAR"));

    // The first point names the type's row; the next ones are rows of their own.
    incluir(*f, QString());
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Favor informe um nome para Item!"));
    incluir(*f, QStringLiteral("TELA"));
    incluir(*f, QStringLiteral("BATERIA"));
    // One creation and two points make two rows, not three: TELA fills the row of the creation and
    // BATERIA adds one.
    EXPECT_EQ(rowCount("CHECK_LIST_DET"), 2);
    EXPECT_EQ(f->CDS_CAD->recordCount(), 2);
    EXPECT_TRUE(f->E_NOMEITEM->text().isEmpty());

    // A creation the database refuses announces nothing.
    exec(QStringLiteral("CREATE EXCEPTION E_TESTE_CHECK 'recusado'"));
    // The trigger makes every insert into the table fail, so the window meets a genuine database
    // error.
    exec(QStringLiteral("CREATE TRIGGER T_TESTE_CHECK FOR CHECK_LIST_DET BEFORE INSERT AS BEGIN"
                        " EXCEPTION E_TESTE_CHECK; END"));
    // Earlier messages are dropped because the whole list is compared below, which proves that no
    // success message came with the failure.
    responder->clearMessages();
    responder->inputs({QStringLiteral("CARRO")});
    f->BTN_CRIARClick();
    exec(QStringLiteral("DROP TRIGGER T_TESTE_CHECK"));
    EXPECT_EQ(responder->messageTexts(), QStringList{QStringLiteral("Falha na criação!")});
    EXPECT_FALSE(tipos(f->CMB_CHECKLIST_PARA).contains(QStringLiteral("CARRO")));

    // Deleting the type's last point takes the type off the list.
    f->CMB_CHECKLIST_PARA->setCurrentIndex(0);
    // Setting the index does not stand in for the user closing the list, so the handler is called
    // by hand to load the type's points.
    f->CMB_CHECKLIST_PARACloseUp();
    for (int i = 0; i < 2; ++i) {
        // Each deletion asks for confirmation, so a Yes is queued on each pass.
        responder->answers({ui::Answer::Yes});
        f->ExcluirItem1Click();
        EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Item excluso com sucesso!"));
    }
    EXPECT_EQ(rowCount("CHECK_LIST_DET"), 0);
    EXPECT_TRUE(tipos(f->CMB_CHECKLIST_PARA).isEmpty());
}

TEST_F(Checklists, AnOrdersChecklistIsAnsweredAndSavedAgainAsAWhole)
{
    // The order must exist first, because saving the checklist also writes its name into the
    // order's row.
    ASSERT_EQ(saveOrder(dm->CONEX, order(30, {})).outcome, Outcome::Done);
    exec(QStringLiteral("INSERT INTO CHECK_LIST_DET (AUTOCOD, ITENSPARA, NOME_ITEM) VALUES (1, 'CELULAR', 'TELA')"));
    exec(QStringLiteral("INSERT INTO CHECK_LIST_DET (AUTOCOD, ITENSPARA, NOME_ITEM) VALUES (2, 'CELULAR', 'BATERIA')"));
    // A point of another type, there to show that choosing CELULAR leaves it out: two records are
    // expected, not three.
    exec(QStringLiteral("INSERT INTO CHECK_LIST_DET (AUTOCOD, ITENSPARA, NOME_ITEM) VALUES (3, 'CARRO', 'PNEU')"));
    auto f = openWindow<TForm_checklist>();
    f->abrirDaOrdem(30, 9, QString());
    EXPECT_EQ(f->LBL_COD_ORDEM->text(), QStringLiteral("00030"));
    // Nothing can be saved while no type is chosen. The button is checked again once a point has
    // been answered.
    EXPECT_FALSE(f->BTN_SALVARITENS->isEnabled());
    f->CMB_CHECKPARA->setCurrentIndex(f->CMB_CHECKPARA->findText(QStringLiteral("CELULAR")));
    f->CMB_CHECKPARAChange();
    ASSERT_EQ(f->CDS_CHECKLIST->recordCount(), 2); // by name: BATERIA, TELA
    auto& ds = *f->CDS_CHECKLIST;
    // The points are sorted by name, so the last one is TELA.
    ds.last();
    f->DBGrid2CellClick(0); // ticked
    ds.edit();
    ds.fieldByName(QStringLiteral("VALOR_ITEM"))->setAsString(QStringLiteral("RUIM"));
    ds.fieldByName(QStringLiteral("OBS_ITEM"))->setAsString(QStringLiteral("RISCADA"));
    ds.post();
    EXPECT_TRUE(f->BTN_SALVARITENS->isEnabled());
    f->BTN_SALVARITENSClick();
    // Joining the columns checks them all in one comparison. A NULL in any of them would make the
    // whole text NULL and fail it. The third value, 1, is TELA's key in CHECK_LIST_DET.
    EXPECT_EQ(text("SELECT COD_ORDEM_ITEM || '|' || COD_CLIENTE_ITEM || '|' || COD_ITEM || '|' || NOME_ITEM || '|'"
                   " || USAR_ITEM || '|' || VALOR_ITEM || '|' || OBS_ITEM FROM ORDEM_CHECKLIST"),
              QStringLiteral("30|9|1|TELA|1|RUIM|RISCADA"));
    // One row for two points: BATERIA was not answered and is not written.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ORDEM_CHECKLIST WHERE DATA_ITEM = CURRENT_DATE"), 1);
    EXPECT_EQ(text("SELECT CHECKLIST_NOME FROM ORDEM_SERV"), QStringLiteral("CELULAR"));

    // Opened again, it shows the answers; unticking clears the position, and the save replaces them.
    auto g = openWindow<TForm_checklist>();
    g->abrirDaOrdem(30, 9, QStringLiteral("CELULAR"));
    auto& dg = *g->CDS_CHECKLIST;
    dg.setRecNo(2); // TELA
    EXPECT_EQ(dg.fieldByName(QStringLiteral("VALOR_ITEM"))->asString(), QStringLiteral("RUIM"));
    marcar(*g, 1);
    EXPECT_EQ(dg.fieldByName(QStringLiteral("USAR_ITEM"))->asInteger(), 0);
    EXPECT_TRUE(dg.fieldByName(QStringLiteral("VALOR_ITEM"))->asString().isEmpty());
    marcar(*g, 0); // BATERIA
    g->BTN_SALVARITENSClick();
    // The remark keeps the first point answered.
    EXPECT_EQ(text("SELECT USAR_ITEM || ':' || COALESCE(VALOR_ITEM, '') || ':' || OBS_ITEM FROM ORDEM_CHECKLIST"
                   " WHERE COD_ITEM = 1"),
              QStringLiteral("0::RISCADA"));
    EXPECT_EQ(scalar("SELECT USAR_ITEM FROM ORDEM_CHECKLIST WHERE COD_ITEM = 2"), 1);
    // Two rows, not three: TELA's earlier answer was replaced and BATERIA, ticked this time, was
    // added.
    EXPECT_EQ(rowCount("ORDEM_CHECKLIST"), 2);
}
