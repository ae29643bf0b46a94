// The point of sale over 100,000 products against the engine's floor (the
// Firebird client API, statements prepared once and kept):
// - a scan to the item on the screen against the bare indexed lookup of the
//   same bar code; goal at most 1.2x;
// - a 5-item cash sale from the first scan to the committed sale (lookups,
//   sale number, closing and commit) against the same statements run bare;
//   goal at most 1.3x.
// Batches of each side alternate; the medians of the pairs are reported.

#include "active_window.h"
#include "catalogue.h"
#include "pairs.h"
#include "support/bare_fbclient.h"
#include "support/measure.h"

#include "platform/db/client_dataset.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/test_responder.h"
#include "sales/closing_openers.h"
#include "sales/sale_commit_sql.h"
#include "sales/sale_sql.h"
#include "sales/unt_fechavenda.h"
#include "sales/unt_pdv.h"
#include "shell/session.h"
#include "shell/system_settings.h"
#include "shell/window_openers.h"

#include <benchmark/benchmark.h>

#include <vector>

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>

namespace {

struct Shop {
    bench::Catalogue& catalogue = bench::catalogue();
    bench::Bare bare{catalogue.database->params()};
    ui::test::Responder responder;
    std::vector<double>* concluded = nullptr; // each conclusion's time, when set
    Shop()
    {
        shell::session().cod_oper = 1;
        shell::session().nome_oper = QStringLiteral("CAIXA");
        shell::settings().vd_pesqavap = QStringLiteral("AV");
        shell::settings().impri_vias = 0;
        shell::clearOpeners();
        sales::registerClosingOpeners();
        // The closing concludes in cash at once.
        responder.onEveryModal([this](QDialog* d) {
            auto* closing = qobject_cast<TForm_fechaVenda*>(d);
            if (!closing)
                return;
            if (!concluded) {
                closing->Btn_concluirClick();
                return;
            }
            concluded->push_back(bench::micros([closing] { closing->Btn_concluirClick(); }));
        });
    }
};

int counter = 0;

// The scanner types the code, then its Enter runs the lookup.
void typeCode(TForm_PDV& form)
{
    form.C_CODIGO->setText(bench::barcode(counter++));
}

// Work the screen queues for the next event-loop turn (the grid following
// the new row) is counted; painting is left out, as Qt leaves it to the loop.
[[gnu::noinline]] void enter(TForm_PDV& form)
{
    form.C_CODIGOKeyPress();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}

// Kept apart for a profiler's toggle (scan, enter).
[[gnu::noinline]] void scan(TForm_PDV& form)
{
    typeCode(form);
    enter(form);
}

void BM_PdvScanToItem(benchmark::State& state)
{
    Shop shop;
    bench::BareStatement lookup(shop.bare, sales::sql::productByBarcode());
    TForm_PDV form;
    bench::showActive(form, "the point of sale");
    // A sale of 50 items at the most; its first item (the sale's number) is drawn untimed.
    const auto newSale = [&] {
        if (DM->CDS_VENDASR->isActive() && !DM->CDS_VENDASR->isEmpty()) {
            shop.responder.answers({ui::Answer::Yes});
            form.cancelarVenda();
        }
        scan(form);
        // The screen settles before the timed scans, as at the till: a
        // queue never delivered would be walked again on every scan.
        QCoreApplication::processEvents();
    };
    const auto bareLookup = [&] {
        lookup.set(QStringLiteral("CODBARRA"), bench::barcode(counter++));
        benchmark::DoNotOptimize(lookup.openFirst(shop.bare.readTransaction()));
    };
    for (auto _ : state) {
        bench::reportPairs(
            state, "point of sale: scan to item (100,000 products)", 1.2, 15, 50, bareLookup, [&] { scan(form); },
            newSale);
        // The same from the scanner's Enter, the code already typed: what
        // the cashier waits for after the beep.
        bench::reportPairs(state, "point of sale: from the scanner's Enter", 1.2, 15, 50,
                           {bareLookup, [&] { enter(form); }, newSale, {}, {}, [&] { typeCode(form); }});
    }
    state.counters["items"] = DM->CDS_VENDASR->recordCount();
    shop.responder.answers({ui::Answer::Yes});
    form.cancelarVenda();
    form.hide();
}
BENCHMARK(BM_PdvScanToItem)->Iterations(1)->Unit(benchmark::kMicrosecond);

// The same sale on the bare client: the five lookups, the sale and cash
// numbers, then the sale's row held, stock, cash entry, master and items in
// one transaction.
struct BareSale {
    bench::Bare& bare;
    bench::BareStatement lookup{bare, sales::sql::productByBarcode()};
    bench::BareStatement saleKey{bare, sales::sql::newSaleNumber()};
    bench::BareStatement cashKey{bare, QStringLiteral("EXECUTE PROCEDURE SP_GEN_CAIXA_ID")};
    bench::BareStatement lockSale{bare, sales::commit_sql::lockSale()};
    bench::BareStatement stock{bare, sales::commit_sql::lowerStock()};
    bench::BareStatement cash{bare,
                              QStringLiteral("EXECUTE PROCEDURE CAIXA_INS(:SEQ, :DT_CAIXA, :COD_CLI, :DT_MOV,"
                                             " :DESCRICAO, :DOC_ORIG, :VALOR, :TOTAL_PG, :ESPECIE, :CATEGORIA,"
                                             " :TIPO, :COD_OPER)")};
    bench::BareStatement master{bare, sales::commit_sql::insertMaster()};
    bench::BareStatement drop{bare, sales::commit_sql::dropItemsNotKept({})};
    bench::BareStatement itemKey{bare, sales::commit_sql::newItemKey()};
    bench::BareStatement item{bare, sales::commit_sql::insertItem()};
    const QDate today = QDate::currentDate();

    explicit BareSale(bench::Bare& b) : bare(b) {}
    void operator()()
    {
        qint64 products[5];
        for (qint64& p : products) {
            lookup.set(QStringLiteral("CODBARRA"), bench::barcode(counter++));
            lookup.openFirst(bare.readTransaction());
            p = lookup.value(QStringLiteral("COD_PROD")).toLongLong();
        }
        saleKey.execute(bare.readTransaction());
        const qint64 venda = saleKey.value(QStringLiteral("ID")).toLongLong();
        cashKey.execute(bare.readTransaction());
        const qint64 caixa = cashKey.value(QStringLiteral("ID")).toLongLong();
        Firebird::ITransaction* tra = bare.startWrite();
        // The stored sale's row held, as ours checks for a fetched pre-sale.
        lockSale.set(QStringLiteral("VENDA"), venda);
        lockSale.openFirst(tra);
        for (qint64 p : products) {
            stock.set(QStringLiteral("QT"), 1.0);
            stock.set(QStringLiteral("COD"), p);
            stock.execute(tra);
        }
        const QVariantMap caixaRow{{QStringLiteral("SEQ"), caixa},
                                   {QStringLiteral("DT_CAIXA"), today},
                                   {QStringLiteral("COD_CLI"), 0},
                                   {QStringLiteral("DT_MOV"), today},
                                   {QStringLiteral("DESCRICAO"), QStringLiteral("Venda")},
                                   {QStringLiteral("DOC_ORIG"), QString()},
                                   {QStringLiteral("VALOR"), 49.5},
                                   {QStringLiteral("TOTAL_PG"), 49.5},
                                   {QStringLiteral("ESPECIE"), QStringLiteral("Dinheiro")},
                                   {QStringLiteral("CATEGORIA"), 17},
                                   {QStringLiteral("TIPO"), QStringLiteral("C")},
                                   {QStringLiteral("COD_OPER"), 1}};
        for (auto it = caixaRow.begin(); it != caixaRow.end(); ++it)
            cash.set(it.key(), it.value());
        cash.execute(tra);
        const QVariantMap masterRow{{QStringLiteral("AUTOCOD_VEN"), venda},
                                    {QStringLiteral("N_PED_VEN"), venda},
                                    {QStringLiteral("N_NF_VEN"), QVariant()},
                                    {QStringLiteral("DATA_VEN"), today},
                                    {QStringLiteral("CODVENDOR_VEN"), 0},
                                    {QStringLiteral("TIPO_VEN"), QStringLiteral("Produtos")},
                                    {QStringLiteral("CODCLI_VEN"), 0},
                                    {QStringLiteral("FORM_PG_VEN"), QStringLiteral("A VISTA")},
                                    {QStringLiteral("MEIO_PAGTO_VEN"), QStringLiteral("Dinheiro")},
                                    {QStringLiteral("N_PAR_VEN"), QStringLiteral("1")},
                                    {QStringLiteral("VLR_ENT_VEN"), 0},
                                    {QStringLiteral("ID_CAIXA_VEN"), caixa},
                                    {QStringLiteral("IND_DESC_VEN"), 0},
                                    {QStringLiteral("VLR_DES_VEN"), 0},
                                    {QStringLiteral("VLR_TOTAL_VEN"), 49.5},
                                    {QStringLiteral("T_COMISSAO_VEN"), 0},
                                    {QStringLiteral("TOTAL_SERV"), 0},
                                    {QStringLiteral("COD_OPER_VEN"), 1},
                                    {QStringLiteral("CLIENTE_AVULSO_VEN"), QVariant()},
                                    {QStringLiteral("END_ENTREGA_VEN"), QVariant()},
                                    {QStringLiteral("OBS_VEN"), QVariant()},
                                    {QStringLiteral("MODO_VEN"), QStringLiteral("VAR")},
                                    {QStringLiteral("STATUS_VEN"), QVariant()}};
        for (auto it = masterRow.begin(); it != masterRow.end(); ++it)
            master.set(it.key(), it.value());
        master.execute(tra);
        drop.set(QStringLiteral("VENDA"), venda);
        drop.execute(tra);
        for (qint64 p : products) {
            itemKey.execute(tra);
            const QVariantMap itemRow{{QStringLiteral("AUTOCOD_VD"), itemKey.value(QStringLiteral("ID"))},
                                      {QStringLiteral("COD_VD"), venda},
                                      {QStringLiteral("CODPROD_VD"), p},
                                      {QStringLiteral("QT_VD"), 1.0},
                                      {QStringLiteral("VLR_VD"), 9.9},
                                      {QStringLiteral("TOTAL_VD"), 9.9},
                                      {QStringLiteral("AT_ESTOQ"), QStringLiteral("S")},
                                      {QStringLiteral("N_ORDS"), QVariant()},
                                      {QStringLiteral("DATA_VD"), today},
                                      {QStringLiteral("HORA_VD"), QTime::currentTime()},
                                      {QStringLiteral("DESC_VD"), 0},
                                      {QStringLiteral("CODVENDEDOR_VD"), 0},
                                      {QStringLiteral("COMISSAO_VD"), QVariant()},
                                      {QStringLiteral("GRADE_VD"), QVariant()},
                                      {QStringLiteral("DESCR_GRADE"), QString()},
                                      {QStringLiteral("USA_COMPOS"), QStringLiteral("N")},
                                      {QStringLiteral("CODBARRA_VD"), bench::barcode(counter)}};
            for (auto it = itemRow.begin(); it != itemRow.end(); ++it)
                item.set(it.key(), it.value());
            item.execute(tra);
        }
        tra->commit(bare.st());
    }
};

void BM_PdvFiveItemCashSale(benchmark::State& state)
{
    Shop shop;
    BareSale bareSale(shop.bare);

    TForm_PDV form;
    bench::showActive(form, "the point of sale");
    int failures = 0;
    const auto ourSale = [&] {
        for (int i = 0; i < 5; ++i)
            scan(form);
        form.Btn_confirmarClick();
        if (form.Btn_confirmar->isEnabled() || DM->CDS_VENDASR->isActive())
            ++failures; // not committed
    };
    for (auto _ : state)
        bench::reportPairs(
            state, "point of sale: 5-item cash sale, first scan to commit", 1.3, 11, 5, [&] { bareSale(); }, ourSale);
    state.counters["failures"] = failures;
    state.counters["messages"] = double(shop.responder.messages().size());
    form.hide();
}
BENCHMARK(BM_PdvFiveItemCashSale)->Iterations(1)->Unit(benchmark::kMicrosecond);

// Where the 5-item sale's time goes, stage by stage, for whoever works on it
// (no goal): medians over the sales of each stage run on its own, the bare
// sale in turn. The screen's painting, which the sale above leaves to the
// closing window's event loop, is a stage of its own here.
void BM_PdvSaleStages(benchmark::State& state)
{
    Shop shop;
    BareSale bareSale(shop.bare);
    TForm_PDV form;
    bench::showActive(form, "the point of sale");
    std::vector<double> first, others, painting, closing, concluded, bare;
    shop.concluded = &concluded;
    for (auto _ : state) {
        for (int sale = 0; sale < 200; ++sale) {
            first.push_back(bench::micros([&] { scan(form); }));
            others.push_back(bench::micros([&] {
                for (int i = 0; i < 4; ++i)
                    scan(form);
            }));
            painting.push_back(bench::micros([] { QCoreApplication::processEvents(); }));
            closing.push_back(bench::micros([&] { form.Btn_confirmarClick(); }));
            bare.push_back(bench::micros([&] { bareSale(); }));
        }
    }
    shop.concluded = nullptr;
    const double conclusion = bench::median(concluded);
    const std::pair<const char*, double> stages[] = {{"first_scan_us", bench::median(first)},
                                                     {"four_scans_us", bench::median(others)},
                                                     {"painting_us", bench::median(painting)},
                                                     {"closing_window_us", bench::median(closing) - conclusion},
                                                     {"conclusion_us", conclusion},
                                                     {"bare_sale_us", bench::median(bare)}};
    std::printf("point of sale: a 5-item sale by stage (median us): first scan %.0f, four more %.0f, the screen's "
                "painting %.0f, closing window %.0f, conclusion and commit %.0f; the bare sale %.0f\n",
                stages[0].second, stages[1].second, stages[2].second, stages[3].second, stages[4].second,
                stages[5].second);
    for (const auto& [name, us] : stages)
        state.counters[name] = us;
    form.hide();
}
BENCHMARK(BM_PdvSaleStages)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
