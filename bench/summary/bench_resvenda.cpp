// The sales summary of one month over 500,000 sales: the window's query (the
// month's sales with their totals, every value read as the grid and the
// export read them, and the products of the first sale) against the same two
// statements run bare through the Firebird client API, kept prepared as the
// window's datasets keep theirs, every column decoded into the same Qt types
// and the same sums taken. Medians of interleaved pairs. Goal: within 1.3x.

#include "platform/db/client_dataset.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/test_responder.h"
#include "sales/summary/resvenda_sql.h"
#include "sales/summary/unt_resvenda.h"
#include "shell/session.h"
#include "support/attachment_reads.h"
#include "support/bare_client.h"
#include "support/filled_database.h"

#include <QLabel>
#include <QLineEdit>

#include <cstdio>
#include <memory>

namespace {

using namespace Firebird;
using bench::Bare;
using bench::BareInput;

constexpr int kSales = 500000;
constexpr int kSalesADay = 333; // from 2022-07-01, about four years
constexpr int kCustomers = 5000;
constexpr int kProducts = 1000;
const QDate kInicio(2026, 3, 1);
const QDate kFim(2026, 3, 31);

// Sales in date order, as a shop makes them: one in ten to a walk-in
// customer, one in fifty a pre-sale (left out of the summary), two items each.
QString filling()
{
    return QStringLiteral(R"(
            SET TERM ^ ;
            EXECUTE BLOCK AS DECLARE I INTEGER = 1;
            BEGIN
              WHILE (I <= %1) DO BEGIN
                INSERT INTO CLIENTES (COD_CLI, NOME_CLI, TIPO_CLI, ATIVO_CLI) VALUES (:I, 'CLIENTE ' || :I, 'F', 'S');
                I = I + 1;
              END
              I = 1;
              WHILE (I <= %2) DO BEGIN
                INSERT INTO PRODUTOS (COD_PROD, NOME_PROD, CODBARRA_PROD) VALUES (:I, 'PRODUTO ' || :I, 7890000000000 + :I);
                I = I + 1;
              END
            END^
            EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE P INTEGER;
            BEGIN
              WHILE (I <= %3) DO BEGIN
                INSERT INTO VENDAS (AUTOCOD_VEN, N_PED_VEN, DATA_VEN, CODCLI_VEN, CLIENTE_AVULSO_VEN, TIPO_VEN, MODO_VEN,
                  STATUS_VEN, FORM_PG_VEN, MEIO_PAGTO_VEN, N_PAR_VEN, VLR_ENT_VEN, IND_DESC_VEN, VLR_DES_VEN,
                  VLR_TOTAL_VEN, TOTAL_SERV, OBS_VEN)
                VALUES (:I, :I, DATEADD(DAY, (:I - 1) / %4, DATE '2022-07-01'), IIF(MOD(:I, 10) = 0, 0, MOD(:I, %1) + 1),
                  IIF(MOD(:I, 10) = 0, 'CONSUMIDOR ' || :I, NULL), 'Produtos', IIF(MOD(:I, 7) = 0, 'ATA', 'VAR'),
                  IIF(MOD(:I, 50) = 0, 'PRE-VENDA', ''), IIF(MOD(:I, 3) = 0, 'A PRAZO', 'A VISTA'),
                  IIF(MOD(:I, 3) = 0, 'Crediário', 'Dinheiro'), IIF(MOD(:I, 3) = 0, '3', '1'),
                  IIF(MOD(:I, 3) = 0, 10, 0), 0, 0, 20 + MOD(:I, 80), 0, IIF(MOD(:I, 5) = 0, 'ENTREGAR', NULL));
                P = MOD(:I, %2) + 1;
                INSERT INTO VENDAS_DET (AUTOCOD_VD, COD_VD, CODPROD_VD, QT_VD, VLR_VD, TOTAL_VD, DATA_VD)
                VALUES (2 * :I - 1, :I, :P, 1, 10, 10, DATEADD(DAY, (:I - 1) / %4, DATE '2022-07-01'));
                INSERT INTO VENDAS_DET (AUTOCOD_VD, COD_VD, CODPROD_VD, QT_VD, VLR_VD, TOTAL_VD, DATA_VD)
                VALUES (2 * :I, :I, MOD(:P, %2) + 1, 2, 5, 10, DATEADD(DAY, (:I - 1) / %4, DATE '2022-07-01'));
                I = I + 1;
              END
            END^
            SET TERM ; ^
        )")
        .arg(kCustomers)
        .arg(kProducts)
        .arg(kSales)
        .arg(kSalesADay);
}

bench::FilledDatabase& world()
{
    static bench::FilledDatabase w(filling());
    return w;
}

Bare& bare()
{
    return world().bare();
}

// The month's sales and the first sale's products, bare: every row decoded
// and kept, the summary's sums and the products' total taken as the window
// takes them.
class BareSummary {
public:
    BareSummary()
        : sales_(bench::positional(sales::summary::resvenda_sql::sales({}),
                                   {QStringLiteral("INICIO"), QStringLiteral("FIM")})),
          items_(bench::positional(sales::summary::resvenda_sql::items(), {QStringLiteral("CODVENDA_RES")}))
    {}

    struct Shown {
        int sales = 0;
        double subTotal = 0, entradas = 0, total = 0, bruto = 0;
    };
    Shown run()
    {
        sales_.in.set(0, kInicio);
        sales_.in.set(1, kFim);
        Shown shown;
        const size_t total = sales_.column("VLR_TOTAL_VEN"), entrada = sales_.column("VLR_ENT_VEN"),
                     key = sales_.column("AUTOCOD_VEN");
        sales_.read();
        for (const auto& row : sales_.rows) {
            shown.total += row[total].toDouble();
            shown.entradas += row[entrada].toDouble();
        }
        shown.sales = int(sales_.rows.size());
        shown.subTotal = shown.total - shown.entradas;
        if (!sales_.rows.empty()) {
            items_.in.set(0, sales_.rows.front()[key].toLongLong());
            items_.read();
            const size_t itemTotal = items_.column("TOTAL_VD");
            for (const auto& row : items_.rows)
                shown.bruto += row[itemTotal].toDouble();
        }
        return shown;
    }

private:
    struct Prepared {
        explicit Prepared(const QByteArray& sql)
            : stmt(bare().prepare(sql.constData())),
              in(bare(), stmt),
              out(stmt->getOutputMetadata(bare().st())),
              fields(bare().slotsOf(out)),
              buffer(out->getMessageLength(bare().st()))
        {}
        ~Prepared()
        {
            out->release();
            stmt->free(bare().st());
        }
        size_t column(const char* name) const
        {
            for (unsigned i = 0; i < out->getCount(bare().st()); ++i)
                if (qstrcmp(out->getAlias(bare().st(), i), name) == 0)
                    return i;
            std::fprintf(stderr, "no column %s\n", name);
            std::abort();
        }
        // Every row kept, as the dataset keeps them.
        void read()
        {
            rows.clear();
            ITransaction* tra = bare().readTransaction();
            IResultSet* rs = stmt->openCursor(bare().st(), tra, in.meta(), in.data(), out, 0);
            while (rs->fetchNext(bare().st(), buffer.data()) == IStatus::RESULT_OK) {
                std::vector<QVariant>& row = rows.emplace_back();
                row.reserve(fields.size());
                for (const bench::BareSlot& s : fields)
                    row.push_back(bare().decode(buffer.data(), s, tra));
            }
            rs->close(bare().st());
        }
        IStatement* stmt;
        BareInput in;
        IMessageMetadata* out;
        std::vector<bench::BareSlot> fields;
        std::vector<unsigned char> buffer;
        std::vector<std::vector<QVariant>> rows;
    };
    Prepared sales_, items_;
};

void summaryCase()
{
    ui::test::Responder responder; // a message box would be answered, and counted
    shell::session().movg_rc = 1;
    TFORM_RESVENDA form;
    form.DateEdit1->setDate(kInicio);
    form.DateEdit2->setDate(kFim);
    auto ours = [&] {
        form.Button1Click();
        bench::readEveryValue(*form.CDS_RESVENDA);
        bench::readEveryValue(*form.CDS_RESPROD);
    };
    BareSummary bareSummary;
    BareSummary::Shown shown;
    auto bareSide = [&] { shown = bareSummary.run(); };
    const bench::PairMedians p = bench::interleavedMedians(41, ours, bareSide);
    bench::reportRatio("sales summary: one month's sales, totals, first sale's products", p, 1.3);

    const auto before = bench::recordReads(DM->CONEX);
    form.Button1Click();
    const auto after = bench::recordReads(DM->CONEX);
    std::printf("  %d sales, TOTAL %s, Total Bruto %s (bare: %d sales, TOTAL %.2f, Total Bruto %.2f)\n",
                form.CDS_RESVENDA->rowCount(), qPrintable(form.Ed_totalgeral->text()),
                qPrintable(form.LBL_TOTALDETALHE->text()), shown.sales, shown.total, shown.bruto);
    std::printf("  one query read %lld records by index, %lld in table order; %d messages shown\n",
                after.second - before.second, after.first - before.first, int(responder.messages().size()));
}

} // namespace

int main(int argc, char** argv)
{
    return bench::runOffscreen(argc, argv, [] {
        world(); // filling the tables is not measured
        bare();
        std::printf("%d sales, %d customers, %d products\n", kSales, kCustomers, kProducts);
        summaryCase();
    });
}
