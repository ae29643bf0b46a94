#pragma once
// The printed customer sheet: one A4 page of the customer shown in the
// register. The row is copied when the sheet is made, so the register may
// move on while the report waits in the preview.

#include "platform/report/report.h"

#include <memory>

namespace db {
class ClientDataSet;
}
namespace report {
class Label;
}

class TRel_fichacli {
public:
    explicit TRel_fichacli(const db::ClientDataSet& clientes);
    ~TRel_fichacli();
    TRel_fichacli(const TRel_fichacli&) = delete;
    TRel_fichacli& operator=(const TRel_fichacli&) = delete;

    std::unique_ptr<report::Report> QRP_FICHACLI;
    report::Label* QRL_EMPRESACLI = nullptr;
};
