// The receivables register's general list over 200,000 instalments of 20,000
// customers (one in ten inactive): a month of open instalments of active
// customers, and everything 30 days late or more in any period; each as the
// first packet of the list, its sums and what was received in the period,
// against the same three statements run bare through the Firebird client
// API, prepared once as ours are. Medians of interleaved pairs; goal 1.2x.

#include "data/unt_mod.h"
#include "finance/finance_window.h"
#include "finance/receivable_general.h"
#include "platform/base/time_zone.h"
#include "platform/db/client_dataset.h"
#include "platform/db/sql_query.h"
#include "receivables_filling.h"
#include "support/bare_client.h"
#include "support/filled_database.h"

#include <QApplication>
#include <QRegularExpression>

#include <cstdio>
#include <memory>

namespace {

using namespace Firebird;
using bench::Bare;
using bench::BareInput;

using bench::kCustomers;
using bench::kPerCustomer;
constexpr int kPacket = 10000;

const QDate kHoje(2026, 6, 15);

bench::FilledDatabase& world()
{
    static bench::FilledDatabase w(bench::receivablesFilling());
    return w;
}

Bare& bare()
{
    return world().bare();
}

// A statement prepared bare: its text with "?" in place of each name, and
// its values in the order the names appear.
class BareStatement {
public:
    explicit BareStatement(const db::BoundStatement& s)
    {
        static const QRegularExpression name(QStringLiteral(":([A-Z0-9_]+)"));
        QString text = s.sql;
        for (auto m = name.globalMatch(s.sql); m.hasNext();) {
            const QString found = m.next().captured(1);
            for (const auto& [param, value] : s.params)
                if (param == found)
                    values_.push_back(value);
        }
        text.replace(name, QStringLiteral("?"));
        const QByteArray utf8 = text.toUtf8();
        stmt_ = bare().prepare(utf8.constData());
        in_ = std::make_unique<BareInput>(bare(), stmt_);
        for (unsigned i = 0; i < values_.size(); ++i) {
            const QVariant& v = values_[i];
            if (v.typeId() == QMetaType::QDate)
                in_->set(i, v.toDate());
            else
                in_->set(i, qint64(v.toLongLong()));
        }
    }
    ~BareStatement() { stmt_->free(bare().st()); }
    int fetch(int limit = -1) { return bare().fetch(stmt_, in_->data(), in_->meta(), limit); }

private:
    std::vector<QVariant> values_;
    IStatement* stmt_ = nullptr;
    std::unique_ptr<BareInput> in_;
};

void generalCase(const finance::ConsultaGeral& c, const char* name)
{
    std::unique_ptr<db::ClientDataSet> list = finance::makeList(kPacket);
    finance::addAtraso(*list, [] { return kHoje; });
    auto ours = [&] {
        db::openWith(*list, finance::generalReceivables(c));
        bench::readEveryValue(*list);
        const auto run = [](const db::BoundStatement& s) {
            db::SqlQuery q(DM->CONEX, s.sql);
            for (const auto& [param, value] : s.params)
                q.setParam(param, value);
            q.open();
            return q.field(0).isNull();
        };
        run(finance::generalSums(c));
        run(finance::receivedInPeriod(c));
    };
    BareStatement bareList(finance::generalReceivables(c));
    BareStatement bareSums(finance::generalSums(c));
    BareStatement bareReceived(finance::receivedInPeriod(c));
    auto bareSide = [&] {
        bareList.fetch(kPacket);
        bareSums.fetch();
        bareReceived.fetch();
    };
    const bench::PairMedians p = bench::interleavedMedians(61, ours, bareSide);
    bench::reportRatio(name, p, 1.2);
    std::printf("  first packet: %d rows\n", list->rowCount());
}

} // namespace

int main(int argc, char** argv)
{
    base::pinSystemTimeZone();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    world(); // filling the tables is not measured
    bare();
    std::printf("%d customers, %d instalments\n", kCustomers, kCustomers * kPerCustomer);

    finance::ConsultaGeral month;
    month.de = QDate(2026, 6, 1);
    month.ate = QDate(2026, 6, 30);
    month.filtro = finance::FiltroRecGeral::AReceber;
    month.hoje = kHoje;
    generalCase(month, "general list: a month of open instalments, active customers");

    finance::ConsultaGeral late;
    late.filtro = finance::FiltroRecGeral::EmAtraso;
    late.diasAtraso = 30;
    late.semInativos = false;
    late.hoje = kHoje;
    generalCase(late, "general list: 30 days late or more, any period");
    return 0;
}
