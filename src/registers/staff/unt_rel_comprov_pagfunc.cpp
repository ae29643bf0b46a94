#include "registers/staff/unt_rel_comprov_pagfunc.h"

#include "platform/report/client_dataset_source.h"

TRel_comprov_pagfunc::TRel_comprov_pagfunc(db::ClientDataSet& rows)
    : QRP_COMPROV_PAGFUNC(std::make_unique<report::Report>(QStringLiteral("QRP_COMPROV_PAGFUNC")))
{
    report::Report& r = *QRP_COMPROV_PAGFUNC;
    r.page().setPaper(report::Paper::A4);
    r.page().setMargins(10, 10, 10, 10);
    r.setDataSource(std::make_shared<report::ClientDataSetSource>(rows));

    report::Band& detail = r.addBand(report::BandType::Detail, 80);
    QRL_EMPRESA = &detail.addLabel(QStringLiteral("QRL_EMPRESA"), QString(), {0, 0, 190, 6});
    QRL_EMPRESA->setBold(true);
    QRL_EMPRESA->setFontSize(12);
    auto& title =
        detail.addLabel(QStringLiteral("QRL_TITULO"), QStringLiteral("RECIBO DE PAGAMENTO FUNCIONAL"), {0, 10, 190, 7});
    title.setBold(true);
    title.setFontSize(14);
    title.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    detail.addLabel(QStringLiteral("QRL_VALOR"), QStringLiteral("VALOR:"), {0, 22, 30, 6}).setBold(true);
    detail.addDataText(QStringLiteral("QRD_VALOR"), QStringLiteral("VALOR"), {32, 22, 50, 6})
        .setMask(QStringLiteral("R$ #,##0.00"));
    detail.addLabel(QStringLiteral("QRL_FUNC"), QStringLiteral("FUNCIONÁRIO:"), {0, 30, 30, 6}).setBold(true);
    QRL_NOMEFUNC = &detail.addLabel(QStringLiteral("QRL_NOMEFUNC"), QString(), {32, 30, 158, 6});
    detail.addLabel(QStringLiteral("QRL_REFERENTE"), QStringLiteral("REFERENTE A:"), {0, 38, 30, 6}).setBold(true);
    detail.addDataText(QStringLiteral("QRD_DESCRICAO"), QStringLiteral("DESCRICAO"), {32, 38, 158, 6});
    detail.addLabel(QStringLiteral("QRL_DATA"), QStringLiteral("DATA:"), {0, 46, 30, 6}).setBold(true);
    detail.addDataText(QStringLiteral("QRD_DATA"), QStringLiteral("DATAMOV"), {32, 46, 50, 6});
    detail.addShape(QStringLiteral("QRS_ASSINATURA"), report::ShapeKind::HorizontalLine, {50, 66, 90, 2});
    auto& assinatura = detail.addLabel(QStringLiteral("QRL_ASSINATURA"), QStringLiteral("Assinatura"), {50, 69, 90, 5});
    assinatura.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
}

TRel_comprov_pagfunc::~TRel_comprov_pagfunc() = default;
