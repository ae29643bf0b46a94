// The sale commit (5 items, a crediário of 10 instalments with its down
// payment in the cash book) against the engine's floor: the Firebird client
// API running the same statements in one transaction, each prepared once and
// kept across sales as the commit keeps its own. Goal: at most 1.15x.
// Pairs alternate; the medians of the pairs are reported.

#include "data/unt_mod.h"
#include "platform/db/script.h"
#include "platform/ui/test_responder.h"
#include "sales/sale_commit.h"
#include "sales/sale_commit_sql.h"
#include "support/bare_fbclient.h"
#include "support/measure.h"
#include "support/project_database.h"

#include <benchmark/benchmark.h>

#include <QTime>

#include <memory>
#include <vector>

namespace {

// These figures are repeated as literals in the script in World: five products, price 2, customer
// 7. Change both together. They make a sale of 5 * 2 = 10, with 4 paid down and 6 financed in ten
// instalments of 0.60.
constexpr int kItems = 5;
constexpr int kInstalments = 10;
constexpr qint64 kCustomer = 7;
constexpr double kPrice = 2, kDown = 4;

// The database is declared before the data module, so it is created first and destroyed last,
// after the module whose connection is open on it.
struct World {
    std::unique_ptr<qn::test::TempDatabase> database = qn::test::projectDatabase();
    TDM dm;
    World()
    {
        // The benchmark reaches the connection through this global pointer, so the World must live
        // as long as sales are being committed.
        DM = &dm;
        dm.CONEX.open(database->params());
        // SET TERM moves the terminator to ^ so that the semicolons inside the block do not end it
        // early. Stock and credit are set very high so that they do not run out: the 204 sales
        // built for a run take one unit of each product and finance 6 apiece.
        db::executeScript(dm.CONEX, QStringLiteral(R"(
            SET TERM ^ ;
            EXECUTE BLOCK AS DECLARE I INTEGER = 1;
            BEGIN WHILE (I <= 5) DO BEGIN
              INSERT INTO PRODUTOS (COD_PROD, NOME_PROD, UND_PROD, ESTOQ_PROD, PV_VISTA_PROD)
              VALUES (:I, 'PRODUTO ' || :I, 'UN', 100000000, 2);
              I = I + 1;
            END END^
            SET TERM ; ^
            INSERT INTO CLIENTES (COD_CLI, NOME_CLI, TIPO_CLI, ATIVO_CLI, CPFCNPJ_CLI, RG_INSC_CLI, LIMITECRED_CLI,
                                  SALDO_CRED, VENC_ROT_CLI)
            VALUES (7, 'CLIENTE 7', 'F', 'S', '1', '1', 1000000000, 1000000000, '10');
        )"));
    }
};

// The first number given is 1001. The counter is static, so numbers go on rising if the benchmark
// function is entered again on the same database.
qint64 nextSale()
{
    static qint64 n = 1000;
    return ++n;
}

// What the closing leaves for a crediário sale with a down payment in cash.
sales::ClosedSale crediarioSale(qint64 numero)
{
    sales::ClosedSale s;
    s.tipo = QStringLiteral("Produtos");
    s.codVenda = s.pedido = numero;
    s.data = QDate::currentDate();
    s.operador = 1;
    s.vendedor = QStringLiteral("0");
    s.cliente = kCustomer;
    s.nomeCliente = QStringLiteral("CLIENTE 7");
    s.formaPagto = s.meioPagto = QStringLiteral("Crediário");
    s.formPg = QStringLiteral("A PRAZO");
    s.nParcelas = QString::number(kInstalments);
    s.crediario = true;
    // Products 1 to 5 are the ones World inserted, one unit of each.
    for (int p = 1; p <= kItems; ++p) {
        sales::SaleItem i;
        i.produto = p;
        i.nome = QStringLiteral("PRODUTO %1").arg(p);
        i.qt = 1;
        i.valor = i.total = kPrice;
        s.itens.push_back(i);
    }
    s.subTotal = kItems * kPrice;
    // The total is held as Currency while the other amounts stay double; it is taken from the
    // subtotal so that the two agree.
    s.total = base::Currency::fromDouble(s.subTotal);
    s.vlrEntrada = s.vlrCaixa = kDown;
    s.especie = QStringLiteral("Din");
    // Only what the down payment leaves is financed: 10 - 4 = 6. The instalments below split this
    // amount, not the total.
    s.financiado = s.vlrCrediario = s.subTotal - kDown;
    // Each due date is counted from the sale date, not from the instalment before. A sale on 31
    // January falls due at the end of February and then on 31 March again, without drifting to the
    // 28th.
    for (int k = 1; k <= kInstalments; ++k)
        s.parcelas.push_back({QString::number(k), s.financiado / kInstalments, s.data.addMonths(k), {}});
    return s;
}

// The same writes on the bare client, statements prepared once.
class BareCommit {
public:
    // Keeps a reference only, so the client must outlive this object and its statements.
    explicit BareCommit(bench::Bare& bare) : bare_(bare) {}

    // Writes one closed sale in a single transaction: the lock, the cash key, the instalments, the
    // credit, the stock, the cash entry, the master row and last the items. The caller must pass a
    // sale number not used before.
    void run(const sales::ClosedSale& s)
    {
        Firebird::ITransaction* tra = bare_.startWrite();
        lock_.set(QStringLiteral("VENDA"), s.codVenda);
        // Runs ahead of the writes, keyed by the sale number. The row it may return is not looked
        // at.
        lock_.openFirst(tra);
        // The key is fetched early because two later statements need the same value: the cash
        // entry as SEQ and the master row as ID_CAIXA_VEN.
        cashKey_.execute(tra);
        const qint64 caixa = cashKey_.value(QStringLiteral("ID")).toLongLong();
        const QDate hoje = QDate::currentDate();
        // The prepared statement is executed once per instalment, ten times for this sale, and all
        // its parameters are set again each time.
        for (const sales::ClosedInstalment& p : s.parcelas) {
            receivable_.set(QStringLiteral("DATA_LANC_REC"), hoje);
            receivable_.set(QStringLiteral("CODVENDA_REC"), s.codVenda);
            receivable_.set(QStringLiteral("CODPED_REC"), s.pedido);
            receivable_.set(QStringLiteral("CODCLI_REC"), s.cliente);
            receivable_.set(QStringLiteral("DESCR_REC"), QStringLiteral("COMPRA DE PRODUTOS"));
            receivable_.set(QStringLiteral("FORM_PAG"), QStringLiteral("A PRAZO"));
            receivable_.set(QStringLiteral("N_PARC"), p.numero);
            receivable_.set(QStringLiteral("VLR_REC"), p.valor);
            receivable_.set(QStringLiteral("VENC_REC"), p.vencimento);
            receivable_.set(QStringLiteral("TOTAL_REC"), 0.0);
            receivable_.set(QStringLiteral("MEIO_PAGTO_REC"), QStringLiteral("Crediário"));
            receivable_.set(QStringLiteral("VENDEDOR_REC"), 0);
            receivable_.set(QStringLiteral("DATAPAG_REC"), QVariant());
            receivable_.set(QStringLiteral("STATUS_ROT"), QVariant());
            receivable_.execute(tra);
        }
        // The credit moves by the financed part, 6 in this sale, not by the total of 10.
        credit_.set(QStringLiteral("COD_CLI"), s.cliente);
        credit_.set(QStringLiteral("VLR_DUPL"), s.financiado);
        credit_.execute(tra);
        for (const sales::SaleItem& i : s.itens) {
            stock_.set(QStringLiteral("QT"), i.qt);
            stock_.set(QStringLiteral("COD"), i.produto);
            stock_.execute(tra);
        }
        // The down payment goes in under the key fetched above, with the same amount as its value
        // and as the total paid.
        cash_.set(QStringLiteral("SEQ"), caixa);
        cash_.set(QStringLiteral("DT_CAIXA"), s.data);
        cash_.set(QStringLiteral("COD_CLI"), s.cliente);
        cash_.set(QStringLiteral("DT_MOV"), s.data);
        cash_.set(QStringLiteral("DESCRICAO"), QStringLiteral("Entrada em dinheiro, Ref. ao ped.:1001"));
        cash_.set(QStringLiteral("DOC_ORIG"), QString());
        cash_.set(QStringLiteral("VALOR"), s.vlrCaixa);
        cash_.set(QStringLiteral("TOTAL_PG"), s.vlrCaixa);
        cash_.set(QStringLiteral("ESPECIE"), QStringLiteral("Dinheiro"));
        cash_.set(QStringLiteral("CATEGORIA"), 17);
        cash_.set(QStringLiteral("TIPO"), QStringLiteral("C"));
        cash_.set(QStringLiteral("COD_OPER"), s.operador);
        cash_.execute(tra);
        // ID_CAIXA_VEN ties the sale to its cash entry through the same key.
        master_.set(QStringLiteral("AUTOCOD_VEN"), s.codVenda);
        master_.set(QStringLiteral("N_PED_VEN"), s.pedido);
        master_.set(QStringLiteral("N_NF_VEN"), QVariant());
        master_.set(QStringLiteral("DATA_VEN"), s.data);
        master_.set(QStringLiteral("CODVENDOR_VEN"), 0);
        master_.set(QStringLiteral("TIPO_VEN"), s.tipo);
        master_.set(QStringLiteral("CODCLI_VEN"), s.cliente);
        master_.set(QStringLiteral("FORM_PG_VEN"), s.formPg);
        master_.set(QStringLiteral("MEIO_PAGTO_VEN"), s.meioPagto);
        master_.set(QStringLiteral("N_PAR_VEN"), s.nParcelas);
        master_.set(QStringLiteral("VLR_ENT_VEN"), s.vlrEntrada);
        master_.set(QStringLiteral("ID_CAIXA_VEN"), caixa);
        master_.set(QStringLiteral("IND_DESC_VEN"), 0);
        master_.set(QStringLiteral("VLR_DES_VEN"), 0);
        master_.set(QStringLiteral("VLR_TOTAL_VEN"), s.total.toDouble());
        master_.set(QStringLiteral("T_COMISSAO_VEN"), 0);
        master_.set(QStringLiteral("TOTAL_SERV"), 0);
        master_.set(QStringLiteral("COD_OPER_VEN"), s.operador);
        master_.set(QStringLiteral("CLIENTE_AVULSO_VEN"), QString());
        master_.set(QStringLiteral("END_ENTREGA_VEN"), QString());
        master_.set(QStringLiteral("OBS_VEN"), QString());
        master_.set(QStringLiteral("MODO_VEN"), QString());
        master_.set(QStringLiteral("STATUS_VEN"), QString());
        master_.execute(tra);
        // Built with an empty list of items to keep, and run before the new items are inserted.
        drop_.set(QStringLiteral("VENDA"), s.codVenda);
        drop_.execute(tra);
        // Read once, so that the items of a sale carry the same time.
        const QTime agora = QTime::currentTime();
        for (const sales::SaleItem& i : s.itens) {
            // Each item takes its own key, so five items cost ten executions. The key is read
            // before the next round executes the statement again.
            itemKey_.execute(tra);
            item_.set(QStringLiteral("AUTOCOD_VD"), itemKey_.value(QStringLiteral("ID")));
            item_.set(QStringLiteral("COD_VD"), s.codVenda);
            item_.set(QStringLiteral("CODPROD_VD"), i.produto);
            item_.set(QStringLiteral("QT_VD"), i.qt);
            item_.set(QStringLiteral("VLR_VD"), i.valor);
            item_.set(QStringLiteral("TOTAL_VD"), i.total);
            item_.set(QStringLiteral("AT_ESTOQ"), QStringLiteral("S"));
            item_.set(QStringLiteral("N_ORDS"), QVariant());
            item_.set(QStringLiteral("DATA_VD"), s.data);
            item_.set(QStringLiteral("HORA_VD"), agora);
            item_.set(QStringLiteral("DESC_VD"), 0);
            item_.set(QStringLiteral("CODVENDEDOR_VD"), 0);
            item_.set(QStringLiteral("COMISSAO_VD"), QVariant());
            item_.set(QStringLiteral("GRADE_VD"), QVariant());
            item_.set(QStringLiteral("DESCR_GRADE"), QString());
            item_.set(QStringLiteral("USA_COMPOS"), QString());
            item_.set(QStringLiteral("CODBARRA_VD"), QString());
            item_.execute(tra);
        }
        // The commit is inside the measured time. When it succeeds it also releases the
        // transaction, so `tra` must not be touched after it.
        tra->commit(bare_.st());
    }

private:
    // Must stay the first member: members are initialised in the order they are declared, and each
    // statement below is built from this reference.
    bench::Bare& bare_;
    // Statements taken from sales::commit_sql follow a change made there, though the names set in
    // run() must still match their parameters. Those written out here have to be kept in step with
    // the commit by hand, or the two sides stop doing the same work.
    bench::BareStatement lock_{bare_, sales::commit_sql::lockSale()};
    bench::BareStatement cashKey_{bare_, QStringLiteral("EXECUTE PROCEDURE SP_GEN_CAIXA_ID")};
    bench::BareStatement receivable_{
        bare_,
        QStringLiteral("INSERT INTO RECEBER (DATA_LANC_REC, CODVENDA_REC, CODPED_REC, CODCLI_REC, DESCR_REC,"
                       " FORM_PAG, N_PARC, VLR_REC, VENC_REC, TOTAL_REC, MEIO_PAGTO_REC, VENDEDOR_REC,"
                       " DATAPAG_REC, STATUS_ROT) VALUES (:DATA_LANC_REC, :CODVENDA_REC, :CODPED_REC,"
                       " :CODCLI_REC, :DESCR_REC, :FORM_PAG, :N_PARC, :VLR_REC, :VENC_REC, :TOTAL_REC,"
                       " :MEIO_PAGTO_REC, :VENDEDOR_REC, :DATAPAG_REC, :STATUS_ROT)")};
    bench::BareStatement credit_{bare_, QStringLiteral("EXECUTE PROCEDURE AT_SLDCRED(:COD_CLI, :VLR_DUPL)")};
    bench::BareStatement stock_{bare_, sales::commit_sql::lowerStock()};
    // The procedure takes its arguments by position, so the order of the names here matters; the
    // order of the set() calls in run() does not.
    bench::BareStatement cash_{bare_,
                               QStringLiteral("EXECUTE PROCEDURE CAIXA_INS(:SEQ, :DT_CAIXA, :COD_CLI, :DT_MOV,"
                                              " :DESCRICAO, :DOC_ORIG, :VALOR, :TOTAL_PG, :ESPECIE,"
                                              " :CATEGORIA, :TIPO, :COD_OPER)")};
    bench::BareStatement master_{bare_, sales::commit_sql::insertMaster()};
    bench::BareStatement drop_{bare_, sales::commit_sql::dropItemsNotKept({})};
    bench::BareStatement itemKey_{bare_, sales::commit_sql::newItemKey()};
    bench::BareStatement item_{bare_, sales::commit_sql::insertItem()};
};

void BM_CommitCrediarioSale(benchmark::State& state)
{
    // Static, so the database is built once, outside the measured part, and DM stays valid between
    // calls.
    static World world;
    ui::test::Responder responder;
    // A client of its own on the same database, so both sides write to the same tables and meet
    // them at the same size.
    bench::Bare bare(world.database->params());
    BareCommit bareCommit(bare);
    constexpr int kPairs = 101;
    // Built ahead: the sale's value is the closing's work, not the commit's.
    std::vector<sales::ClosedSale> sales;
    // 2 * (101 + 1) = 204 sales: 202 for the pairs and two to spare, enough for one extra run of
    // each side. Raising the number of runs means building more here, since the index below is not
    // checked.
    for (int k = 0; k < 2 * (kPairs + 1); ++k)
        sales.push_back(crediarioSale(nextSale()));
    // Shared by both sides, so that no sale is committed twice, whichever side runs next.
    std::size_t next = 0;
    int failures = 0;
    const auto ours = [&] {
        // A sale that does not commit is counted and the run goes on. The timings mean something
        // only when the failures counter reads 0; messages from the commit are dropped by the
        // empty callback.
        if (sales::commitSale(DM->CONEX, sales[next++], [](const QString&) {}) != sales::CommitOutcome::Committed)
            ++failures;
    };
    const auto bareSide = [&] { bareCommit.run(sales[next++]); };
    for (auto _ : state) {
        const bench::PairMedians p = bench::interleavedMedians(kPairs, ours, bareSide);
        bench::reportRatio("sale commit: 5 items, 10 instalments, cash entry", p, 1.15);
        state.counters["ours_ms"] = p.a;
        state.counters["bare_ms"] = p.b;
        state.counters["ratio"] = p.ratio;
    }
    state.counters["failures"] = failures;
}
// One iteration, because the 101 pairs are run inside it and the prepared sales suffice for a
// single pass.
BENCHMARK(BM_CommitCrediarioSale)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
