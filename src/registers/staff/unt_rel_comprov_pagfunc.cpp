/*
 * Builds the payment receipt in the constructor: page, data source and one detail band holding the
 * whole receipt. Because there are no headers, groups or totals, each row prints as a complete
 * receipt of its own. Value, description and date are bound to row fields, while the company and
 * employee names start empty, so the caller sets them through the two label pointers before
 * printing.
 */
#include "registers/staff/unt_rel_comprov_pagfunc.h"

#include "platform/report/client_dataset_source.h"

TRel_comprov_pagfunc::TRel_comprov_pagfunc(db::ClientDataSet& rows)
    : QRP_COMPROV_PAGFUNC(std::make_unique<report::Report>(QStringLiteral("QRP_COMPROV_PAGFUNC")))
{
    report::Report& r = *QRP_COMPROV_PAGFUNC;
    r.page().setPaper(report::Paper::A4);
    r.page().setMargins(10, 10, 10, 10);
    r.setDataSource(std::make_shared<report::ClientDataSetSource>(rows));

    // The lowest element, the caption under the signature, ends at 72 + 5 = 77, so a height of 80
    // leaves 3 of space before the next receipt.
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
    detail
        .addLabel(QStringLiteral("QRL_DECLARO"),
                  QStringLiteral("Declaro ter recebido o valor liquido discriminado neste recibo, pela empresa supra "
                                 "mencionada,"),
                  {0, 31, 190, 10})
        .setWordWrap(true);
    // The fixed words end at 25 and the description starts at 26 on the same row, so they read as
    // one sentence.
    detail.addLabel(QStringLiteral("QRL_FORMA"), QStringLiteral("na forma de  "), {0, 42, 25, 6});
    detail.addDataText(QStringLiteral("QRD_DESCRICAO"), QStringLiteral("DESCRICAO"), {26, 42, 164, 6});
    detail.addLabel(QStringLiteral("QRL_EM"), QStringLiteral("Em"), {0, 50, 8, 6});
    detail.addDataText(QStringLiteral("QRD_DATA"), QStringLiteral("DATAMOV"), {9, 50, 50, 6});
    // Starting at 50 with width 90 centres the line in the 190 available; the name and caption
    // below reuse both numbers to stay under it.
    detail.addShape(QStringLiteral("QRS_ASSINATURA"), report::ShapeKind::HorizontalLine, {50, 64, 90, 2});
    QRL_NOMEFUNC = &detail.addLabel(QStringLiteral("QRL_NOMEFUNC"), QString(), {50, 67, 90, 5});
    QRL_NOMEFUNC->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    auto& funcionario =
        detail.addLabel(QStringLiteral("QRL_FUNCIONARIO"), QStringLiteral("Funcionário"), {50, 72, 90, 5});
    funcionario.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
}

TRel_comprov_pagfunc::~TRel_comprov_pagfunc() = default;
