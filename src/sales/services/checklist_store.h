#pragma once
// The checklist answers of one service order, read and replaced as a whole.

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

namespace db {
class Connection;
}

namespace sales::services {

struct ChecklistAnswer {
    qint64 item = 0; // AUTOCOD of CHECK_LIST_DET
    QString nome;
    int usar = 0; // 1 = ticked
    QString valor; // the position
    QString obs;
};

// Positions a point can take.
QStringList checklistPositions();

// The points of the type, with the answers stored for the order.
std::vector<ChecklistAnswer> readChecklist(db::Connection& connection, qint64 ordem, const QString& tipo);

// An answered point: ticked, or with a position or a remark.
bool answered(const ChecklistAnswer& a);

// In one transaction: the order's stored answers are replaced by the answered
// points, and the order names the type. Returns the failure text, empty when
// written.
QString saveChecklist(db::Connection& connection, qint64 ordem, qint64 cliente, const QString& tipo,
                      const std::vector<ChecklistAnswer>& answers, const QDate& data);

} // namespace sales::services
