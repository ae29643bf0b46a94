// What the slip window writes, without the window: the account register's
// rules, our numbers drawn at generation, the remittance with its counter,
// and the settlement of a return file, each with its failures.

#include "slip_fixture.h"

#include "finance/slip/bank_rules.h"
#include "finance/slip/remittance.h"
#include "finance/slip/return_file.h"
#include "finance/slip/slip_error.h"
#include "finance/slip_account_rules.h"
#include "finance/slip_generation.h"
#include "finance/slip_remittance.h"
#include "finance/slip_return.h"
#include "finance/slip_titles.h"
#include "platform/db/client_dataset.h"
#include "return_builder.h"
#include "slip_accounts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace sliptest;
using finance::slips::AccountField;

namespace {

// --- the account register's rules ------------------------------------------

TEST(SlipAccountRules, ABankSetsItsNumberWalletsAndLayouts)
{
    struct Case {
        const char* banco;
        const char* numero;
        int digito;
        QStringList layouts;
    };
    // The layouts are compared as ordered lists, so c400 has to come first for the two banks that
    // offer both.
    const Case cases[] = {
        {"BANCO DO BRASIL", "001", 9, {"c400", "c240"}},
        {"BRADESCO", "237", 2, {"c400"}},
        {"ITAÚ", "341", 7, {"c400", "c240"}},
        {"HSBC", "399", 9, {"c400"}},
        {"CAIXA ECONÔMICA FEDERAL", "104", 0, {"c240"}},
        {"SANTANDER", "033", 7, {"c400"}},
    };
    for (const Case& c : cases) {
        const auto choice = finance::slips::bankChoice(QString::fromUtf8(c.banco));
        // An unknown bank gives no choice, as BANCO X shows below, so this has to stop the test
        // before the value is read.
        ASSERT_TRUE(choice) << c.banco;
        EXPECT_EQ(choice->numBanco, QString::fromUtf8(c.numero));
        EXPECT_EQ(choice->digBanco, c.digito);
        EXPECT_EQ(choice->layouts, c.layouts) << c.banco;
        EXPECT_FALSE(choice->wallets.isEmpty());
    }
    // Bradesco brings its own text for the place of payment, while Itaú leaves the field empty for
    // the user to fill.
    EXPECT_EQ(finance::slips::bankChoice(QStringLiteral("BRADESCO"))->localPagto,
              QStringLiteral("Pagável preferencialmente em qualquer Agência Bradesco"));
    EXPECT_TRUE(finance::slips::bankChoice(QStringLiteral("ITAÚ"))->localPagto.isEmpty());
    EXPECT_FALSE(finance::slips::bankChoice(QStringLiteral("BANCO X")));
    EXPECT_EQ(finance::slips::accountName(QStringLiteral("BRADESCO"), QStringLiteral("09")),
              QStringLiteral("BRADESCO-Carteira: 09"));
}

// saveRefusal gives nothing when the account may be saved, otherwise the message and the field to
// go to. Each case spoils one field of a complete record, so the refusal can come from that field
// alone.
TEST(SlipAccountRules, SavingChecksInTheRegistersOrder)
{
    // The values follow the order of the struct's fields. The empty eighth one is the convênio,
    // which Bradesco does not need.
    const finance::slips::AccountFields full{
        QStringLiteral("BRADESCO"), QStringLiteral("1234"), QStringLiteral("0"),       QStringLiteral("12345"),
        QStringLiteral("6"),        QStringLiteral("09"),   QStringLiteral("Pagável"), QString(),
        QStringLiteral("1"),        QStringLiteral("1"),    QStringLiteral("9999")};
    EXPECT_FALSE(finance::slips::saveRefusal(full));
    struct Case {
        // A pointer to member, so that one loop can blank a different field in each case.
        QString finance::slips::AccountFields::*field;
        const char* message;
        AccountField focus;
    };
    using F = finance::slips::AccountFields;
    const Case cases[] = {
        {&F::banco, "Favor informer o Banco", AccountField::Banco},
        {&F::agencia, "Favor informer a Agência", AccountField::Agencia},
        {&F::digAgencia, "Favor informer o Dígito da Agência", AccountField::DigAgencia},
        {&F::conta, "Favor informer a Conta", AccountField::Conta},
        {&F::digConta, "Favor informer o Dígito da Conta", AccountField::DigConta},
        {&F::carteira, "Favor informer a Carteira", AccountField::Carteira},
        {&F::localPagto, "Favor informer o Local preferêncial de Pagamento!", AccountField::LocalPagto},
        {&F::nsnInicial, "Favor informer dados para INICIAR NOSSO NÚMERO A PARTIR DE", AccountField::NsnInicial},
        {&F::nsnProx, "Favor informer dados para PRÓXIMO NOSSO NÚMERO SERÁ", AccountField::NsnProx},
        {&F::nsnFinal, "Favor informer dados para PARAR NOSSO NÚMERO AO CHEGAR", AccountField::NsnFinal},
    };
    for (const Case& c : cases) {
        F fields = full;
        // Blanks instead of an empty text: a field holding just spaces counts as not filled in.
        // The expression reads as fields.*(c.field), since the plain dot binds tighter.
        fields.*c.field = QStringLiteral("  ");
        const auto refusal = finance::slips::saveRefusal(fields);
        ASSERT_TRUE(refusal) << c.message;
        EXPECT_EQ(refusal->text, QString::fromUtf8(c.message));
        EXPECT_EQ(refusal->field, c.focus);
    }
    // Banco do Brasil needs the agreement, not the place of payment.
    F bb = full;
    bb.banco = QStringLiteral("BANCO DO BRASIL");
    bb.localPagto.clear();
    bb.convenio = QStringLiteral("1234567");
    EXPECT_FALSE(finance::slips::saveRefusal(bb));
    // The agreement is the one thing changed since the accepted save above, so the refusal is due
    // to it.
    bb.convenio.clear();
    EXPECT_EQ(finance::slips::saveRefusal(bb)->text,
              QStringLiteral("Favor informer o Convênio fornecido para a Conta Banco do Brasil"));
}

TEST(SlipAccountRules, OurNumberRangeWhenItsFieldsAreLeft)
{
    finance::slips::AccountFields f;
    // Writes the first, next and last number into the shared f, so each pair of checks below sees
    // just the values of the latest call.
    const auto range = [&f](const char* first, const char* next, const char* last) {
        f.nsnInicial = QString::fromLatin1(first);
        f.nsnProx = QString::fromLatin1(next);
        f.nsnFinal = QString::fromLatin1(last);
    };
    // Equal bounds are accepted: 5 to 5 is a range of one number, and 5 may still be the next one.
    range("5", "5", "5");
    EXPECT_FALSE(finance::slips::finalRefusal(f));
    EXPECT_FALSE(finance::slips::nextRefusal(f));
    range("5", "5", "4");
    EXPECT_EQ(finance::slips::finalRefusal(f)->text,
              QStringLiteral("Parar Nosso Número ao Checar, deverá ser superior ao campo \"Iniciar Nosso Número a "
                             "partir de\""));
    // 4 lies below the first number 5, so the user is sent to the next number's field.
    range("5", "4", "10");
    EXPECT_EQ(finance::slips::nextRefusal(f)->field, AccountField::NsnProx);
    // 11 lies above the last number 10. It is nextRefusal that objects, yet the field it names is
    // the last number's, so the range can be widened there.
    range("5", "11", "10");
    const auto above = finance::slips::nextRefusal(f);
    ASSERT_TRUE(above);
    EXPECT_EQ(above->text,
              QStringLiteral("Próximo Nosso Número deverá ser igual ou inferior ao \"Parar Nosso Número "
                             "ao Chegar\""));
    EXPECT_EQ(above->field, AccountField::NsnFinal);
    EXPECT_TRUE(finance::slips::localPagtoRefusal(QStringLiteral("   ")));
    EXPECT_FALSE(finance::slips::localPagtoRefusal(QStringLiteral("Pagável")));
}

TEST(SlipTitles, InstalmentNumberOfItsText)
{
    // A letter after the digits is dropped, so 12A gives 12. A text without digits, or an empty
    // one, gives 0 and no error.
    const std::pair<const char*, int> cases[] = {{"1", 1},    {"10", 10},   {"20", 20}, {"3A", 3},
                                                 {"12A", 12}, {"123", 123}, {"A", 0},   {"", 0}};
    for (const auto& [text, number] : cases)
        EXPECT_EQ(finance::slips::parcelaNumber(QString::fromLatin1(text)), number) << text;
}

// --- generation ----------------------------------------------------------------

class SlipStore : public SlipTest {
protected:
    void SetUp() override
    {
        SlipTest::SetUp();
        addCustomer(7, QStringLiteral("JOÃO DA SILVA"));
        addCustomer(12, QStringLiteral("MARIA JOSÉ"));
    }

    // Reads the account and its beneficiary afresh for each run, so a counter changed by SQL in
    // between is the one handed on.
    std::vector<finance::slips::Generated> generate(int conta, const std::vector<int>& lancs)
    {
        return finance::slips::generateSlips(dm->CONEX, account(conta), beneficiary(conta), lancs);
    }

    // The remittance of the account's slips into the folder.
    int send(int conta, const std::vector<int>& lancs, const QString& path)
    {
        // Builds the titles by hand, with the same payer, value and due date for each slip. Just
        // our number comes from the instalment's row, so the tests using this check the file's
        // frame, its number and the marks, not the payer data.
        const slip::Beneficiary b = beneficiary(conta);
        const slip::Layout layout = finance::slips::layoutOf(account(conta));
        std::vector<slip::Title> titles;
        for (const int lanc : lancs) {
            slip::Title t;
            t.vencimento = QDate(2025, 4, 10);
            t.dataDocumento = hoje;
            t.numeroDocumento = QStringLiteral("123/1");
            // The bare sequence, such as 41, not the full number kept in NS_NUM_REC. It stays on
            // the row after a slip is taken back, so a title can be built even for a slip that
            // sendRemittance has to refuse.
            t.nossoNumero = column(lanc, "NS_NUMCONTRL_REC");
            t.carteira = b.carteira;
            t.especieDoc = QStringLiteral("DM");
            t.valor = base::Currency::fromInt(100);
            t.sacado.nome = QStringLiteral("7-JOÃO DA SILVA");
            t.sacado.cnpjCpf = QStringLiteral("123.456.789-09");
            t.sacado.logradouro = QStringLiteral("RUA UM, 1");
            t.sacado.cidade = QStringLiteral("CAMPINAS");
            t.sacado.uf = QStringLiteral("SP");
            t.sacado.cep = QStringLiteral("13010-000");
            titles.push_back(t);
        }
        // sendRemittance picks the number and passes it to this callback, which writes it into the
        // contents. The file and the account's counter thus carry the same number. The time of day
        // is fixed to keep the contents repeatable.
        return finance::slips::sendRemittance(dm->CONEX, {conta, lancs, path}, [&](int number) {
            return slip::writeRemittance({b, layout, number, QDateTime(hoje, QTime(14, 32, 10)), titles});
        });
    }

    int remittanceCounter(int conta)
    {
        return int(scalar(QStringLiteral("SELECT CONT_REMESSA FROM CONTA_BOLETO WHERE AUTOCOD = %1").arg(conta)));
    }
};

// The counter starts at 41. Two of the three instalments are open, so they get 41 and 42 and the
// counter ends at 43.
TEST_F(SlipStore, GenerationDrawsTheAccountsNextNumbersInOneGo)
{
    const int conta = addAccount(bradesco(), QStringLiteral("c400"), 41, 9999);
    const int a = addInstalment(7, 150.75, QDate(2025, 4, 10));
    const int b = addInstalment(12, 80, QDate(2025, 5, 10));
    const int paid = addInstalment(7, 50, QDate(2025, 4, 10), QStringLiteral("2"));
    exec(QStringLiteral("UPDATE RECEBER SET DATAPAG_REC = '2025-03-01', TOTAL_REC = 50 WHERE LANC_REC = %1").arg(paid));

    // The paid instalment stands in the middle on purpose: if it used up a number, the last one
    // would get 43 instead of 42.
    const auto generated = generate(conta, {a, paid, b});
    ASSERT_EQ(generated.size(), 2u); // the paid one is passed over
    EXPECT_EQ(generated[0].sequence, QStringLiteral("41"));
    EXPECT_EQ(generated[1].sequence, QStringLiteral("42"));
    // Bradesco's our number carries its wallet: what a return file reports for it.
    EXPECT_EQ(column(a, "NS_NUM_REC"), slip::ourNumber(beneficiary(conta), QStringLiteral("41"), {}).key());
    EXPECT_EQ(column(a, "BOLETO_REC"), QStringLiteral("SIM"));
    // The bare sequence is kept beside the full number. The helpers send and reported both start
    // from this column.
    EXPECT_EQ(column(a, "NS_NUMCONTRL_REC"), QStringLiteral("41"));
    EXPECT_EQ(column(a, "BANCO_BOLETO_REC"), QStringLiteral("BRADESCO"));
    EXPECT_EQ(column(b, "NUM_CONTABOLETO_REC"), QString::number(conta));
    EXPECT_TRUE(column(paid, "BOLETO_REC").isEmpty());
    EXPECT_EQ(account(conta).nsnProx, 43);

    // A second run passes over the instalments that have a slip now.
    EXPECT_TRUE(generate(conta, {a, b}).empty());
    // A run that finds nothing to do draws no number, so the counter does not move.
    EXPECT_EQ(account(conta).nsnProx, 43);
}

// The next number typed back over numbers already given: a return file would
// settle every instalment carrying the one paid.
TEST_F(SlipStore, GenerationPassesOverNumbersTheAccountAlreadyGave)
{
    // A range of five numbers. The first run takes 1 and 2 and leaves the counter at 3.
    const int conta = addAccount(bradesco(), QStringLiteral("c400"), 1, 5);
    const int first = addInstalment(7, 10, QDate(2025, 4, 10));
    const int taken = addInstalment(7, 10, QDate(2025, 5, 10));
    generate(conta, {first, taken});
    // Taking the slip back clears NS_NUM_REC but leaves the sequence and the account on the row.
    // That is how number 2 can still be known as given.
    finance::slips::removeSlip(dm->CONEX, taken); // its number may be at the bank already
    exec(QStringLiteral("UPDATE CONTA_BOLETO SET NSN_PROX = 1 WHERE AUTOCOD = %1").arg(conta));

    const int next = addInstalment(12, 20, QDate(2025, 6, 10));
    // Starting again from 1, the run passes over 1, held by the first instalment, and 2, left on
    // the one taken back. The new instalment gets 3, and the one taken back gets a fresh 4 instead
    // of its old number.
    const auto generated = generate(conta, {next, taken});
    ASSERT_EQ(generated.size(), 2u);
    EXPECT_EQ(generated[0].sequence, QStringLiteral("3"));
    EXPECT_EQ(generated[1].sequence, QStringLiteral("4"));
    EXPECT_EQ(account(conta).nsnProx, 5);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM RECEBER WHERE NS_NUM_REC = '1'")), 1);

    // Past the last free number nothing is generated.
    exec(QStringLiteral("UPDATE CONTA_BOLETO SET NSN_PROX = 3, NSN_FINAL = 4 WHERE AUTOCOD = %1").arg(conta));
    const int late = addInstalment(12, 30, QDate(2025, 7, 10));
    // The counter stands at 3 and the range now ends at 4. Both were given above, so passing over
    // them leads out of the range and the instalment stays without a slip.
    EXPECT_THROW(generate(conta, {late}), slip::Error);
    EXPECT_TRUE(column(late, "BOLETO_REC").isEmpty());
}

TEST_F(SlipStore, ARangeUsedUpGeneratesNothing)
{
    // 9 to 10 holds two numbers, and three instalments ask for one.
    const int conta = addAccount(itau(), QStringLiteral("c400"), 9, 10);
    const std::vector<int> lancs = {addInstalment(7, 10, QDate(2025, 4, 10)), addInstalment(7, 10, QDate(2025, 5, 10)),
                                    addInstalment(7, 10, QDate(2025, 6, 10))};
    EXPECT_THROW(generate(conta, lancs), slip::Error);
    // The run is all or nothing. The two instalments that would have fitted get no slip either,
    // and the counter is back at 9.
    EXPECT_EQ(account(conta).nsnProx, 9);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM RECEBER WHERE BOLETO_REC IS NOT NULL")), 0);
}

TEST_F(SlipStore, TakingASlipBackLeavesItsSequenceAndAccount)
{
    const int conta = addAccount(itau(), QStringLiteral("c400"));
    const int lanc = addInstalment(7, 10, QDate(2025, 4, 10));
    generate(conta, {lanc});
    // Marks the slip as sent and printed by hand, so that the clearing of both marks can be seen.
    exec(
        QStringLiteral("UPDATE RECEBER SET INVREME_REC = 'SIM', BOLETOIMPR_REC = 'SIM' WHERE LANC_REC = %1").arg(lanc));
    finance::slips::removeSlip(dm->CONEX, lanc);
    for (const char* cleared : {"BOLETO_REC", "NS_NUM_REC", "BANCO_BOLETO_REC", "BOLETOIMPR_REC", "INVREME_REC"})
        EXPECT_TRUE(column(lanc, cleared).isEmpty()) << cleared;
    // These two columns have to stay: they record which number of which account was given, and
    // generation relies on that to avoid giving it again.
    EXPECT_EQ(column(lanc, "NS_NUMCONTRL_REC"), QStringLiteral("1"));
    EXPECT_EQ(column(lanc, "NUM_CONTABOLETO_REC"), QString::number(conta));
}

// --- remittance ----------------------------------------------------------------

TEST_F(SlipStore, EachRemittanceFileCarriesTheNextNumberAndMarksItsSlips)
{
    struct Case {
        const char* name;
        slip::Beneficiary account;
        const char* layout;
    };
    const Case cases[] = {
        {"Banco do Brasil 400", bancoDoBrasil(), "c400"},
        {"Banco do Brasil 240", bancoDoBrasil(), "c240"},
        {"Bradesco 400", bradesco(), "c400"},
        {"Itaú 400", itau(), "c400"},
        {"Itaú 240", itau(), "c240"},
        {"HSBC 400", hsbc(), "c400"},
        {"Caixa 240", caixa(), "c240"},
        {"Santander 400", santander(), "c400"},
    };
    const QDir folder(programFile(QStringLiteral("remessas")));
    // Creates the folder itself: the path "." is taken relative to folder.
    ASSERT_TRUE(folder.mkpath(QStringLiteral(".")));
    // Runs on across the banks, so the files are R1.REM to R16.REM. A name used twice would be
    // refused, because an existing file is not overwritten.
    int file = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new account for each case, so its counter starts from zero and the two files carry 1
        // and 2 whatever was sent for the banks before.
        const int conta = addAccount(c.account, QString::fromLatin1(c.layout));
        const int first = addInstalment(7, 100, QDate(2025, 4, 10));
        const int second = addInstalment(12, 100, QDate(2025, 4, 10));
        generate(conta, {first, second});
        for (const int lanc : {first, second}) {
            const QString path = folder.filePath(QStringLiteral("R%1.REM").arg(++file));
            const int number = send(conta, {lanc}, path);
            EXPECT_EQ(number, lanc == first ? 1 : 2);
            EXPECT_EQ(remittanceCounter(conta), number);
            EXPECT_EQ(column(lanc, "INVREME_REC"), QStringLiteral("SIM"));
            QFile written(path);
            ASSERT_TRUE(written.open(QIODevice::ReadOnly));
            const QByteArray bytes = written.readAll();
            const int width = QString::fromLatin1(c.layout) == QStringLiteral("c400") ? 400 : 240;
            // Splitting at the line feed leaves the carriage return on the record, so a line of
            // 400 measures 401 and one of 240 measures 241.
            const QList<QByteArray> records = bytes.split('\n');
            ASSERT_GE(records.size(), 3);
            EXPECT_EQ(records.front().size(), width + 1); // CR LF
            // The header's sequence of the file at the bank, where the layout has one.
            const QByteArray header = records.front();
            // The offsets count from zero: 157 is the 158th column of the 240 header, and 110 is
            // the 111th of Bradesco's. toInt drops the zeros in front, so 000002 compares as 2.
            if (width == 240)
                EXPECT_EQ(header.mid(157, 6).toInt(), number);
            else if (c.account.bank == slip::Bank::Bradesco)
                EXPECT_EQ(header.mid(110, 7).toInt(), number);
        }
    }
}

TEST_F(SlipStore, ARemittanceThatFailsMarksNothingAndLeavesNoFile)
{
    const int conta = addAccount(bradesco(), QStringLiteral("c400"));
    const int lanc = addInstalment(7, 100, QDate(2025, 4, 10));
    generate(conta, {lanc});
    // This folder is created, while the folder falta in the first failing path is not.
    const QString folder = programFile(QStringLiteral("remessas"));
    ASSERT_TRUE(QDir().mkpath(folder));

    // The file cannot be written: no folder there.
    EXPECT_THROW(send(conta, {lanc}, programFile(QStringLiteral("falta/R.REM"))), slip::Error);
    // The slip was taken back at another terminal after the search.
    const int gone = addInstalment(12, 100, QDate(2025, 4, 10));
    generate(conta, {gone});
    finance::slips::removeSlip(dm->CONEX, gone);
    const QString path = folder + QStringLiteral("/R.REM");
    // One slip that was taken back refuses the whole list. The good slip sent with it is not
    // marked, and no part of a file is left behind.
    EXPECT_THROW(send(conta, {lanc, gone}, path), slip::Error);
    EXPECT_FALSE(QFileInfo::exists(path));
    // A file of that name is there already (same second): it is kept.
    QFile earlier(path);
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("ANTERIOR");
    earlier.close();
    EXPECT_THROW(send(conta, {lanc}, path), slip::Error);
    // Read back to show that the refusal came before the earlier file was touched; opening it for
    // writing would have emptied it.
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), QByteArray("ANTERIOR"));

    EXPECT_TRUE(column(lanc, "INVREME_REC").isEmpty());
    // After three failed attempts the counter is still 0, so a failure gives its number back and
    // the next good file will carry 1.
    EXPECT_EQ(remittanceCounter(conta), 0);
}

// --- return files ----------------------------------------------------------------

class SlipReturnSettlement : public SlipStore {
protected:
    void SetUp() override
    {
        SlipStore::SetUp();
        // The list needs its columns before fillReturnList can put rows into it, so this comes
        // once for each test, after the base set-up.
        finance::slips::createReturnList(list);
    }

    // What the bank writes for an instalment's slip: paid (received > 0) or not.
    ReturnedTitle reported(int conta, int lanc, qint64 received)
    {
        // Rebuilds the bank's number and check digit from the sequence on the row, so generate has
        // to have run for this instalment first.
        const slip::OurNumber n = slip::ourNumber(beneficiary(conta), column(lanc, "NS_NUMCONTRL_REC"), {});
        ReturnedTitle t;
        t.ourNumber = n.key();
        t.checkDigit = n.checkDigit;
        t.payer = QStringLiteral("00007-JOAO DA SILVA");
        t.occurrence = received > 0 ? QStringLiteral("06") : QStringLiteral("03");
        t.occurred = received > 0 ? QDate(2025, 4, 11) : QDate();
        t.document = QStringLiteral("123/1");
        t.due = QDate(2025, 4, 10);
        // Amounts are in cents here: 10000 is the instalment's 100,00, and 150 is the interest of
        // 1,50.
        t.value = 10000;
        t.interest = received > 0 ? 150 : 0;
        t.discount = 0;
        t.received = received;
        return t;
    }

    // Writes a return file in the chosen layout and reads it back with the program's own reader,
    // so the settlement tests cover the reading too.
    std::vector<slip::ReturnTitle> read(int conta, bool c240, const std::vector<ReturnedTitle>& titles)
    {
        const slip::Beneficiary b = beneficiary(conta);
        return slip::readReturn(b, c240 ? cnab240Return(b, titles) : cnab400Return(b, titles));
    }

    // Filling replaces what the list held from an earlier call. The fixed 12 April 2025 is the day
    // typed, kept apart from the day the bank reports as paid.
    finance::slips::ReturnSettlement settle(int conta, const std::vector<slip::ReturnTitle>& titles)
    {
        finance::slips::fillReturnList(list, titles);
        return finance::slips::settleReturnList(dm->CONEX, list, conta, QDate(2025, 4, 12));
    }

    // Shared by the calls within a test. Settled rows leave it, and rows that were unpaid, not
    // found or rolled back stay, so its count shows what is left to do.
    db::ClientDataSet list;
};

TEST_F(SlipReturnSettlement, EachBankAndLayoutSettlesThePaidInstalmentsOfItsAccount)
{
    struct Case {
        const char* name;
        slip::Beneficiary account;
        bool c240;
    };
    const Case cases[] = {
        {"Banco do Brasil 400", bancoDoBrasil(), false},
        {"Banco do Brasil 400, convênio 6", bancoDoBrasil(QStringLiteral("123456"), QStringLiteral("18")), false},
        {"Banco do Brasil 240", bancoDoBrasil(), true},
        {"Bradesco 400", bradesco(), false},
        {"Itaú 400", itau(), false},
        {"Itaú 240", itau(), true},
        {"HSBC 400", hsbc(), false},
        {"Caixa 240", caixa(), true},
        {"Santander 400", santander(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty table, because its numbers begin at 123 again and rows of
        // the previous bank would get in the way.
        exec(QStringLiteral("DELETE FROM RECEBER"));
        const int conta = addAccount(c.account, c.c240 ? QStringLiteral("c240") : QStringLiteral("c400"), 123);
        // A second account of the same bank with the same first number, so both give out the same
        // our number.
        const int other = addAccount(c.account, c.c240 ? QStringLiteral("c240") : QStringLiteral("c400"), 123);
        const int paid = addInstalment(7, 100, QDate(2025, 4, 10));
        const int open = addInstalment(7, 100, QDate(2025, 5, 10), QStringLiteral("2"));
        const int twin = addInstalment(7, 100, QDate(2025, 4, 10)); // the same our number, another account
        generate(conta, {paid, open});
        generate(other, {twin});
        // A condition for the test itself: if the two numbers differed, the twin staying open
        // would prove nothing about the account being checked.
        ASSERT_EQ(column(paid, "NS_NUM_REC"), column(twin, "NS_NUM_REC"));

        // 10150 is 100,00 plus 1,50 of interest. The second slip is reported with nothing
        // received.
        const auto titles = read(conta, c.c240, {reported(conta, paid, 10150), reported(conta, open, 0)});
        ASSERT_EQ(titles.size(), 2u);
        EXPECT_EQ(titles[0].nossoNumero, column(paid, "NS_NUM_REC")); // stored as the return reports it
        const auto result = settle(conta, titles);
        EXPECT_EQ(result.settled, 1);
        EXPECT_EQ(list.recordCount(), 1); // the row with nothing received stays
        // 101.5 and 1.5 have exact binary forms, so a plain comparison is enough.
        EXPECT_EQ(amount(paid, "TOTAL_REC"), 101.5);
        EXPECT_EQ(amount(paid, "JUROS_REC"), 1.5);
        // The day paid comes from the file, 11 April; the day typed on the next line is the one
        // handed to the settlement, 12 April.
        EXPECT_EQ(column(paid, "DATAPAG_REC"), QStringLiteral("11/04/2025"));
        EXPECT_EQ(column(paid, "DATA_BAIXA_REC"), QStringLiteral("12/04/2025"));
        EXPECT_TRUE(column(open, "DATAPAG_REC").isEmpty());
        EXPECT_TRUE(column(twin, "DATAPAG_REC").isEmpty());
    }
    EXPECT_EQ(rowCount("CAIXA"), 0); // no cash entry, as the bank's settlement has always been
}

TEST_F(SlipReturnSettlement, AnInstalmentPaidInTwoFilesIsSettledOnce)
{
    const int conta = addAccount(bradesco(), QStringLiteral("c400"), 123);
    const int first = addInstalment(7, 100, QDate(2025, 4, 10));
    const int second = addInstalment(12, 100, QDate(2025, 4, 10));
    generate(conta, {first, second});
    // The first two rows both paid: one pass settles both.
    EXPECT_EQ(
        settle(conta, read(conta, false, {reported(conta, first, 10150), reported(conta, second, 10000)})).settled, 2);
    // Both rows have left the list, so none was passed over when the other was taken out.
    EXPECT_EQ(list.recordCount(), 0);

    // The same slip again with another amount and another day, so that any overwriting of the
    // first settlement would show in the values below.
    ReturnedTitle again = reported(conta, first, 9000);
    again.occurred = QDate(2025, 4, 20);
    const auto result = settle(conta, read(conta, false, {again}));
    EXPECT_EQ(result.settled, 0);
    // The slip is counted apart from those not found, because its instalment exists but already
    // has a payment.
    EXPECT_EQ(result.settledBefore, 1);
    EXPECT_EQ(amount(first, "TOTAL_REC"), 101.5);
    EXPECT_EQ(column(first, "DATAPAG_REC"), QStringLiteral("11/04/2025"));
    EXPECT_TRUE(
        finance::slips::settlementText(result).startsWith(QStringLiteral("Foram efetuado baixas em 0 boletos!")));
}

TEST_F(SlipReturnSettlement, AFailureAtAnyRowSettlesNothing)
{
    const int conta = addAccount(itau(), QStringLiteral("c400"), 123);
    const int first = addInstalment(7, 100, QDate(2025, 4, 10));
    const int second = addInstalment(12, 100, QDate(2025, 4, 10));
    generate(conta, {first, second});
    const auto titles = read(conta, false, {reported(conta, first, 10000), reported(conta, second, 10000)});
    // Failing at the first row shows that the pass stops. Failing at the second shows more: the
    // first row is already written by then and has to be undone.
    for (const int failing : {first, second}) {
        SCOPED_TRACE(failing);
        exec(QStringLiteral("CREATE EXCEPTION E_TESTE_BAIXA 'baixa recusada'"));
        // The trigger refuses the update that gives this one instalment a payment date. Its number
        // is part of the trigger's text, so the trigger is made anew for each round.
        exec(QStringLiteral("CREATE TRIGGER T_TESTE_BAIXA FOR RECEBER BEFORE UPDATE AS BEGIN"
                            " IF (NEW.LANC_REC = %1 AND NEW.DATAPAG_REC IS NOT NULL) THEN EXCEPTION E_TESTE_BAIXA; END")
                 .arg(failing));
        finance::slips::fillReturnList(list, titles);
        EXPECT_ANY_THROW(finance::slips::settleReturnList(dm->CONEX, list, conta, QDate(2025, 4, 12)));
        // The rows may leave the list just when the whole settlement holds; otherwise the user
        // would have nothing left to try again.
        EXPECT_EQ(list.recordCount(), 2); // a second "EFETUAR BAIXA" tries them again
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM RECEBER WHERE DATAPAG_REC IS NOT NULL")), 0);
        // The trigger uses the exception, so it has to be dropped first. Both go so that the next
        // round can create them under the same names.
        exec(QStringLiteral("DROP TRIGGER T_TESTE_BAIXA"));
        exec(QStringLiteral("DROP EXCEPTION E_TESTE_BAIXA"));
    }
    // With the trigger gone the same titles settle, so the failed attempts left nothing behind
    // that blocks them.
    EXPECT_EQ(settle(conta, titles).settled, 2);
}

TEST_F(SlipReturnSettlement, LeadingZerosDoNotCountAndOnlyTheChosenAccountSettles)
{
    const int conta = addAccount(itau(), QStringLiteral("c400"), 123);
    const int other = addAccount(itau(), QStringLiteral("c400"), 123);
    const int mine = addInstalment(7, 100, QDate(2025, 4, 10));
    const int theirs = addInstalment(7, 100, QDate(2025, 4, 10));
    generate(conta, {mine});
    generate(other, {theirs});
    slip::ReturnTitle paid;
    // The slip was generated as 123, and the file gives it filled up with zeros to eight digits.
    // The two have to match by value, not as texts.
    paid.nossoNumero = QStringLiteral("00000123");
    paid.recebido = base::Currency::fromInt(100);
    paid.dataOcorrencia = QDate(2025, 4, 11);
    // A copy of the paid title with a number that no slip has, so the number is the sole reason it
    // is not found.
    const slip::ReturnTitle unknown = [&] {
        slip::ReturnTitle t = paid;
        t.nossoNumero = QStringLiteral("999");
        return t;
    }();
    const auto result = settle(conta, {paid, unknown});
    EXPECT_EQ(result.settled, 1);
    EXPECT_EQ(result.notFound, 1);
    EXPECT_EQ(list.recordCount(), 1); // the unknown one stays to be looked into
    EXPECT_FALSE(column(mine, "DATAPAG_REC").isEmpty());
    // This instalment carries the same our number under the other account, so matching by number
    // alone would have settled it as well.
    EXPECT_TRUE(column(theirs, "DATAPAG_REC").isEmpty());
}

} // namespace
