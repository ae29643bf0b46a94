#include "registers/customers/days_late_field.h"

#include "platform/db/client_dataset.h"
#include "registers/customers/customer_sql.h"

#include <memory>

namespace customers {

void addDaysLate(db::ClientDataSet& list, const QString& fieldName, std::function<QDate()> hoje)
{
    list.addCalculatedField(fieldName, db::FieldType::Integer);
    // Field objects outlive close and open: looked up once, at the first row.
    struct Fields {
        db::Field* due = nullptr;
        db::Field* paid = nullptr;
        db::Field* late = nullptr;
    };
    auto fields = std::make_shared<Fields>(); // shared: the callback may be copied before it runs
    list.on(db::DataSetEvent::CalcFields, [fieldName, hoje = std::move(hoje), fields](db::ClientDataSet& cds) {
        Fields& f = *fields;
        if (!f.late) {
            f.due = cds.fieldByName(QStringLiteral("VENC_REC"));
            f.paid = cds.findField(QStringLiteral("DATAPAG_REC"));
            f.late = cds.fieldByName(fieldName);
        }
        const int late = daysLate(f.due->isNull() ? QDate() : f.due->asDate(),
                                  !f.paid || f.paid->isNull() ? QDate() : f.paid->asDate(), hoje());
        if (late > 0)
            f.late->setAsInteger(late);
        else
            f.late->clear();
    });
}

} // namespace customers
