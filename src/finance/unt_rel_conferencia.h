#pragma once
// The two lists of the settlement review as reports (QRP_CONFERENCIA_REC and
// QRP_CONFERENCIA_PAG of the report container TRel_diversos3), each over the
// review's dataset as it stands; the window fills the shop name and total.

#include "platform/report/report.h"

#include <memory>

namespace db {
class ClientDataSet;
}
namespace report {
class Label;
}

class TRel_conferencia {
public:
    // receber: the settlements of customers; pagar: those of suppliers.
    TRel_conferencia(db::ClientDataSet& receber, db::ClientDataSet& pagar);
    ~TRel_conferencia();
    TRel_conferencia(const TRel_conferencia&) = delete;
    TRel_conferencia& operator=(const TRel_conferencia&) = delete;

    std::unique_ptr<report::Report> QRP_CONFERENCIA_REC;
    std::unique_ptr<report::Report> QRP_CONFERENCIA_PAG;
    report::Label* QRL_EMPRESAREC = nullptr;
    report::Label* QRL_TOTALREC = nullptr;
    report::Label* QRL_EMPRESAPAG = nullptr;
    report::Label* QRL_TOTALPAG = nullptr;
};
