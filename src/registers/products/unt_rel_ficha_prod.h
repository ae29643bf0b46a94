#pragma once
// The product sheet (TRel_fichaprod): A4 portrait, one detail band over
// DM->CDS_PRODUTOS as the register filtered it (the one product). The window
// fills the company name and the names of the supplier, class and subclass.

#include "platform/report/report.h"

#include <memory>

namespace db {
class ClientDataSet;
}
namespace report {
class ClientDataSetSource;
class Label;
} // namespace report

class TRel_fichaprod {
public:
    explicit TRel_fichaprod(db::ClientDataSet& produtos);
    ~TRel_fichaprod();
    TRel_fichaprod(const TRel_fichaprod&) = delete;
    TRel_fichaprod& operator=(const TRel_fichaprod&) = delete;

    std::unique_ptr<report::Report> QuickRep1;
    report::Label* QRL_EMPRESAPROD = nullptr;
    report::Label* QRL_NOMEFOR = nullptr;
    report::Label* QRL_NOMECLASSE = nullptr;
    report::Label* QRL_NOMESUBCLASSE = nullptr;

private:
    std::unique_ptr<report::ClientDataSetSource> source_;
};
