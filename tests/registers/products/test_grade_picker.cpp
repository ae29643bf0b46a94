// The grade picker: the close rule and the stock check as a table of lines,
// and the shares a caller reads back.

#include "product_fixture.h"

#include "platform/db/client_dataset.h"
#include "registers/products/unt_mostrar_grade.h"

#include <QLabel>

namespace {

using qn::test::RegisterFixture;

// Opens the picker on a product made for the case, types shares into its rows, tries to close it
// and compares the outcome with what was expected. productWithGrade stores the rows and returns
// the code that carregar loads; type edits the picker's client dataset, and close decides whether
// the shares are accepted. The table test makes a new product and a new picker for each line, so
// the lines share a database but not their grade rows. The second test checks the message texts
// and what distribuicao hands back.
class GradePicker : public RegisterFixture {
protected:
    // A product whose grade rows hold these stocks; returns its code.
    int productWithGrade(const std::vector<double>& stocks)
    {
        db::SqlQuery p(
            dm->CONEX,
            QStringLiteral("INSERT INTO PRODUTOS (NOME_PROD, USA_GRADE) VALUES ('CAMISETA', 'S') RETURNING COD_PROD"));
        p.execute();
        const int code = p.field(QStringLiteral("COD_PROD")).asInt();
        int n = 0;
        for (double stock : stocks) {
            db::SqlQuery g(dm->CONEX,
                           QStringLiteral("INSERT INTO GRADE (CODPROD_GD, DESCRICAO_GD, QT_GD) VALUES (:P, :D, :Q)"));
            g.setInt(QStringLiteral("P"), code);
            g.setString(QStringLiteral("D"), QStringLiteral("TAM %1").arg(++n));
            g.setDouble(QStringLiteral("Q"), stock);
            g.execute();
        }
        return code;
    }
    // row counts from 0 while setRecNo counts from 1, hence the + 1. The call leaves the cursor on
    // that row. The stock check answers during the call: in the last test its message is there
    // before any close.
    static void type(TForm_grade& picker, int row, double quantity)
    {
        db::ClientDataSet& rows = *picker.CDS_MOSTRAR_GD;
        rows.setRecNo(row + 1);
        rows.edit();
        rows.fieldByName(QStringLiteral("QUANT_INFO"))->setAsFloat(quantity);
        rows.post();
    }
};

enum class Check { Sale, Quote, Order, Receipt };

struct Line {
    const char* name;
    std::vector<double> stocks;
    QString quantity;
    Check check;
    std::vector<std::pair<int, double>> typed; // row, quantity; row -1 = try to close
    std::vector<bool> closes; // result of each close attempt, in order
    std::vector<double> shares; // QUANT_INFO of every row at the end
    int cursor = 0; // row under the cursor before the first close
};

TEST_F(GradePicker, CloseRuleAndStockCheck)
{
    // Shares must sum to the quantity: 2 + 2 = 4 is refused against 5, and 1 more on the third row
    // closes. In the stock line, typing 4 over a stock of 3 makes the next close fail although 3 +
    // 1 = 4 already fits; the second close passes. The decimals line needs a tolerance, since 0.1
    // + 0.2 is not exactly 0.3 in binary. In the negative line -2 + 5 = 3 would match and 5 is
    // within the stock of 9, so only the sign can refuse it.
    const std::vector<Line> lines = {
        {"nothing typed gives all to the row under the cursor",
         {5, 5, 5},
         "3",
         Check::Sale,
         {{-1, 0}},
         {true},
         {0, 3, 0},
         1},
        {"mismatch until the sum matches",
         {9, 9, 9},
         "5",
         Check::Sale,
         {{0, 2}, {1, 2}, {-1, 0}, {2, 1}, {-1, 0}},
         {false, true},
         {2, 2, 1}},
        {"above stock is refused once",
         {3, 9},
         "4",
         Check::Sale,
         {{0, 4}, {0, 3}, {1, 1}, {-1, 0}, {-1, 0}},
         {false, true},
         {3, 1}},
        {"quote takes any quantity", {2}, "10", Check::Quote, {{0, 10}, {-1, 0}}, {true}, {10}},
        {"purchase order takes any quantity", {2}, "10", Check::Order, {{0, 10}, {-1, 0}}, {true}, {10}},
        {"goods receipt takes any quantity", {0, 0}, "7", Check::Receipt, {{0, 4}, {1, 3}, {-1, 0}}, {true}, {4, 3}},
        {"a row below zero takes any quantity", {-1}, "6", Check::Sale, {{0, 6}, {-1, 0}}, {true}, {6}},
        {"decimals agree to four places",
         {9, 9},
         "0,3",
         Check::Sale,
         {{0, 0.1}, {1, 0.2}, {-1, 0}},
         {true},
         {0.1, 0.2}},
        {"esc with too little stock shows both messages", {1, 1}, "2", Check::Sale, {{-1, 0}}, {false}, {0, 0}},
        // The caller takes only the rows above 0: a negative row must not make up the sum.
        {"a negative row does not offset a larger share",
         {9, 9},
         "3",
         Check::Sale,
         {{0, -2}, {1, 5}, {-1, 0}, {0, 0}, {1, 3}, {-1, 0}},
         {false, true},
         {0, 3}},
    };
    for (const Line& line : lines) {
        SCOPED_TRACE(line.name);
        const int code = productWithGrade(line.stocks);
        TForm_grade picker;
        // The quantity goes in as text with a decimal comma. The origin is set after loading and
        // before show; a Sale line sets none, so the stock check is the default.
        picker.carregar(code, line.quantity);
        if (line.check == Check::Quote)
            picker.tipo_origem = TForm_grade::kOrcamento;
        else if (line.check == Check::Order)
            picker.tipo_origem = TForm_grade::kPedido;
        else if (line.check == Check::Receipt)
            picker.ocultarEstoque();
        picker.show();
        picker.CDS_MOSTRAR_GD->setRecNo(line.cursor + 1);
        std::vector<bool> closes;
        for (const auto& [row, quantity] : line.typed) {
            if (row < 0) {
                closes.push_back(picker.close());
                // A refused close is followed by show, so the remaining steps of the line go on
                // with the same picker and the shares typed so far.
                if (!closes.back())
                    picker.show();
            } else {
                type(picker, row, quantity);
            }
        }
        EXPECT_EQ(closes, line.closes);
        std::vector<double> shares;
        db::ClientDataSet& rows = *picker.CDS_MOSTRAR_GD;
        for (int row = 0; row < rows.rowCount(); ++row)
            shares.push_back(rows.valueAt(row, rows.fieldByName(QStringLiteral("QUANT_INFO"))->index()).toDouble());
        EXPECT_EQ(shares, line.shares);
    }
}

TEST_F(GradePicker, MessagesAndTheSharesTheCallerReads)
{
    const int code = productWithGrade({3, 9});
    TForm_grade picker;
    picker.carregar(code, QStringLiteral("4"));
    picker.show();
    type(picker, 0, 4);
    EXPECT_EQ(responder->lastMessage().text,
              QStringLiteral("Você não pode informar uma quantidade Superior a que Tem no Estoque!"));
    // 1 is within the stock of 3 but short of the 4 asked, so this refusal is about the sum; 1 + 3
    // = 4 then closes.
    type(picker, 0, 1);
    ASSERT_FALSE(picker.close());
    EXPECT_EQ(responder->lastMessage().text,
              QStringLiteral("A distribuição das quantidades de produtos informada diverge da quantidade informada!"));
    type(picker, 1, 3);
    ASSERT_TRUE(picker.close());
    const auto shares = picker.distribuicao();
    ASSERT_EQ(shares.size(), 2u);
    EXPECT_EQ(shares[0].descricao, QStringLiteral("TAM 1"));
    EXPECT_EQ(shares[0].quant, 1.0);
    EXPECT_EQ(shares[1].quant, 3.0);
    EXPECT_GT(shares[1].autocod, shares[0].autocod);
    EXPECT_EQ(rowCount("GRADE"), 2) << "the picker writes nothing";
}

} // namespace
