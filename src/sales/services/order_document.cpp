/*
 * Draws the heading of a printed service order on a report band: logo and shop data, a rule, then
 * title, date, customer and item fields. Positions are in millimetres and derive from the sheet's
 * content width, so A4 and A5 share one layout and differ in how wide the fields are. The caller
 * gets back the height used and can place its own content below it.
 */
#include "sales/services/order_document.h"

#include "platform/base/format.h"
#include "platform/base/paths.h"
#include "platform/report/band.h"
#include "platform/report/elements.h"
#include "shell/company_data.h"

#include <QDir>

namespace sales::services {

namespace {

// Places a bold caption and its value side by side, the value starting where the caption's width
// ends. The name must be distinct within the band's fields, since both element names are formed
// from it.
void pair(report::Band& band, const QString& name, const QString& caption, const QString& value, qreal x, qreal y,
          qreal captionWidth, qreal valueWidth)
{
    band.addLabel(QStringLiteral("QRL_T_") + name, caption, {x, y, captionWidth, 5}).setBold(true);
    band.addLabel(QStringLiteral("QRL_") + name, value, {x + captionWidth, y, valueWidth, 5});
}

} // namespace

qreal sheetWidth(OrderSheet sheet)
{
    // Both widths leave 20 mm of the paper for the margins: 210 - 190 on A4 and 148 - 128 on A5.
    return sheet == OrderSheet::A4 ? 190 : 128;
}

qreal addOrderHeading(report::Band& band, const OrderDocument& d, OrderSheet sheet, const QString& titulo)
{
    const qreal w = sheetWidth(sheet);
    const auto& company = shell::company();
    auto& logo = band.add<report::ImageElement>(QStringLiteral("QR_IMG_LOGO_EMPRESA"));
    logo.setGeometry({0, 0, 24, 20});
    logo.setFit(report::ImageFit::KeepAspect);
    // The path starts at the program folder, so it does not depend on the current working
    // directory.
    logo.loadFile(QDir(base::programFolder()).filePath(QStringLiteral("DADOS/LOGO_EMPRESA.BMP")));
    auto& nome = band.addLabel(QStringLiteral("QRL_EMPRESA"), d.empresa, {26, 0, w - 26, 6});
    nome.setBold(true);
    nome.setFontSize(11);
    band.addLabel(QStringLiteral("QRL_END_EMPRESA"), company.end_emp, {26, 6, w - 26, 5});
    band.addLabel(QStringLiteral("QRL_BAIRRO_EMPRESA"),
                  company.bairro_emp + QStringLiteral("  ") + company.cidade_uf_emp, {26, 11, w - 26, 5});
    band.addLabel(QStringLiteral("QRL_CEP_EMPRESA"), company.cep_emp + QStringLiteral("  ") + company.fone_emp,
                  {26, 16, w - 26, 5});
    band.addShape(QStringLiteral("QRS_TOPO"), report::ShapeKind::HorizontalLine, {0, 21, w, 1});

    const QString numero = base::formatFloat(QStringLiteral("#00000"), double(d.head.numero));
    // The title stops 42 mm short of the right edge to leave room for the date pair, which takes
    // 12 + 30 mm.
    auto& title = band.addLabel(QStringLiteral("QRL_TITULO"), titulo + numero, {0, 22, w - 42, 6});
    title.setBold(true);
    title.setFontSize(11);
    pair(band, QStringLiteral("DATA"), QStringLiteral("Data:"),
         base::formatDateTime(QStringLiteral("dd/mm/yyyy"), d.head.abertura), w - 42, 22, 12, 30);

    const qreal half = w / 2;
    // A registered customer is shown with the code, such as "00042 - " and the name; with code 0
    // the name stands alone.
    const QString cliente = d.head.cliente > 0 ? base::formatFloat(QStringLiteral("#00000"), double(d.head.cliente))
            + QStringLiteral(" - ") + d.head.nomeCliente
                                               : d.head.nomeCliente;
    // The left field of a shared row ends 2 mm before the middle. On A5 half is 64, so TIPO takes
    // 14 + 48 = 62 mm and ID starts at 64, ending at 8 + 56 further on, the full 128.
    pair(band, QStringLiteral("TIPO"), QStringLiteral("TIPO:"), d.head.tipo, 0, 29, 14, half - 16);
    pair(band, QStringLiteral("ID"), QStringLiteral("ID:"), d.head.identificacao, half, 29, 8, half - 8);
    pair(band, QStringLiteral("CLIENTE"), QStringLiteral("CLIENTE:"), cliente, 0, 34, 21, w - 21);
    pair(band, QStringLiteral("ITEM"), QStringLiteral("PRODUTO C/ PROBLEMA:"), d.head.item, 0, 39, 53, w - 53);
    pair(band, QStringLiteral("MARCA"), QStringLiteral("MARCA:"), d.head.marca, 0, 44, 17, half - 19);
    pair(band, QStringLiteral("MODELO"), QStringLiteral("ANO/MODELO"), d.head.modelo, half, 44, 30, half - 30);
    pair(band, QStringLiteral("VISITA"), QStringLiteral("VISITA:"), d.head.visita, 0, 49, 18, w - 18);
    pair(band, QStringLiteral("OUTRAS"), QStringLiteral("OUTRAS INFORMAÇÕES:"), d.head.outras, 0, 54, 52, w - 52);
    // The last row starts at 54 and is 5 mm high, which leaves 1 mm of space. Adding or moving a
    // row means changing this value too.
    return 60;
}

} // namespace sales::services
