#pragma once
// The sales commission of one seller in a period (QRP_COMISSAO of the report
// container TRel_diversos1), over the rows the commission panel consulted.
//
//   TRel_comissao rel(*CDS_COMISSAO);
//   rel.QRL_NOMELOJA_COMISSAO->setCaption(shopName);   // and the others
//   shell::imprimirRelatorio(std::move(rel.QRP_COMISSAO), subtitle);

#include "platform/report/report.h"

#include <memory>

namespace db {
class ClientDataSet;
}
namespace report {
class Label;
}

class TRel_comissao {
public:
    // rows: N_PED_VEN, DATA_VD, TOTALVENDIDO, TOTALCOMISSAO, FORM_PG_VEN,
    // MEIO_PAGTO_VEN, MODO.
    explicit TRel_comissao(db::ClientDataSet& rows);

    std::unique_ptr<report::Report> QRP_COMISSAO;
    report::Label* QRL_NOMELOJA_COMISSAO = nullptr;
    report::Label* QRP_DATA1 = nullptr;
    report::Label* QRP_DATA2 = nullptr;
    report::Label* QRL_CODVENDEDOR = nullptr;
    report::Label* QRL_VENDEDOR = nullptr;
};
