#pragma once
// The list of a read return file (QRP_RETORNOBOLETOS), A4 landscape, over
// the slip window's return list as it stands.

#include "platform/report/report.h"

#include <memory>

namespace db {
class ClientDataSet;
}
namespace report {
class Label;
}

class TRel_boletos {
public:
    explicit TRel_boletos(db::ClientDataSet& rows);
    ~TRel_boletos();
    TRel_boletos(const TRel_boletos&) = delete;
    TRel_boletos& operator=(const TRel_boletos&) = delete;

    std::unique_ptr<report::Report> QRP_RETORNOBOLETOS;

    report::Label* QRL_EMPRESA = nullptr;
    report::Label* QRL_CONTABOLETO = nullptr;
    report::Label* QRL_DATA1 = nullptr;
};
