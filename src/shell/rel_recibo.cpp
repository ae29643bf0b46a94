/*
 * Lays the receipt values out as one of three reports: an A4 page with one or two full-width
 * boxes, an A4 page with a stub beside the box, or a narrow roll. reciboReport picks the builder;
 * both A4 builders draw their box through caixaDeRecibo, while the roll places its own lines. The
 * wording comes from the receipt text functions, so the layouts differ in position and size, not
 * in content. Positions are in millimetres, and the caller owns the finished report.
 */
#include "shell/rel_recibo.h"

#include "platform/report/report.h"

namespace shell {

namespace {

// Where one receipt box puts its texts, in mm from the band's top left.
struct Caixa {
    qreal left;
    qreal width;
};

// Returns the label so that the caller can chain an alignment. Wrapping is on for every text, so
// the height given in mm has to leave room for the longest expected lines.
report::Label& texto(report::Band& band, const QString& name, const QString& caption, const QRectF& mm, qreal size = 10,
                     bool bold = false)
{
    report::Label& label = band.addLabel(name, caption, mm);
    label.setFontSize(size);
    label.setBold(bold);
    label.setWordWrap(true);
    return label;
}

// One receipt box with its values; names end with the suffix ("", "2", "_MOD2").
void caixaDeRecibo(report::Band& band, const ReciboValores& v, const QString& sufixo, const QString& nomeEmpresa,
                   Caixa c)
{
    // nome("QRL_VALOR") with the suffix "2" gives "QRL_VALOR2". The company label's name comes in
    // whole as nomeEmpresa, because in the stub layout it doesn't follow this pattern.
    const auto nome = [&](const char* base) { return QString::fromLatin1(base) + sufixo; };
    const qreal right = c.left + c.width;
    // In a 104 mm band the frame is 100 mm high and runs from 2 to 102, so the address line ending
    // at 101 stays inside.
    band.addShape(nome("QRS_CAIXA_RECIBO"), report::ShapeKind::Rectangle, {c.left, 2, c.width, band.height() - 4});
    texto(band, nomeEmpresa, v.empresa, {c.left + 4, 5, c.width - 8, 7}, 14, true)
        .setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    texto(band, nome("QRL_TITULO_RECIBO"), QStringLiteral("RECIBO"), {c.left + 4, 15, 40, 7}, 14, true);
    // Set from the right edge so that it follows the box width: with right at 190 it spans 136 to
    // 186, keeping the 4 mm inset of the other texts.
    texto(band, nome("QRL_VALOR"), valorEmNumeros(v), {right - 54, 15, 50, 7}, 13, true)
        .setAlignment(Qt::AlignRight | Qt::AlignTop);
    texto(band, nome("QRL_RECEBI_DE"), linhaPagador(v), {c.left + 4, 27, c.width - 8, 6}, 11);
    texto(band, nome("QRL_CNPJ_RECIBO"), QStringLiteral("CPF/CNPJ: ") + v.documento, {c.left + 4, 34, c.width - 8, 5});
    texto(band, nome("QRL_DESC_VALOR"), fraseDoValor(v), {c.left + 4, 41, c.width - 8, 11}, 11);
    texto(band, nome("QRM_DESC_RECIBO"), referencia(v), {c.left + 4, 54, c.width - 8, 11}, 11);
    texto(band, nome("QRL_DATALOCAL_RECIBO"), localEData(v), {c.left + 4, 68, c.width - 8, 6}, 11)
        .setAlignment(Qt::AlignRight | Qt::AlignTop);
    // The signature line and the name under it share the same left edge and width, so the centred
    // name sits beneath the line. For both A4 boxes right is 190, giving 96 to 186.
    band.addShape(nome("QRS_ASSINATURA"), report::ShapeKind::HorizontalLine, {right - 94, 86, 90, 1});
    texto(band, nome("QRL_RAZAO_RECIBO"), v.razao, {right - 94, 88, 90, 5}, 9)
        .setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    texto(band, nome("QRL_ENDE_RECIBO"), linhaEndereco(v), {c.left + 4, 96, c.width - 8, 5}, 8)
        .setAlignment(Qt::AlignHCenter | Qt::AlignTop);
}

std::unique_ptr<report::Report> modelo1(const ReciboValores& v, int vias)
{
    auto r = std::make_unique<report::Report>(QStringLiteral("QRP_RECIBO"));
    r->page().setPaper(report::Paper::A4);
    r->page().setMargins(10, 10, 10, 10);
    // An A4 page is 210 mm wide; less the two 10 mm margins, that leaves exactly these 190.
    constexpr Caixa kCaixa{0, 190};
    report::Band& superior = r->addBand(report::BandType::Title, 104);
    superior.setName(QStringLiteral("QRBand6"));
    caixaDeRecibo(superior, v, QString(), QStringLiteral("QRL_EMPRE_RECIBO"), kCaixa);
    // Both copies are built every time, and vias only switches the upper one: 2 enables it, any
    // other number leaves just the lower one. The two 104 mm bands take 208 of the 277 mm between
    // the margins.
    superior.setEnabled(vias == 2);
    report::Band& inferior = r->addBand(report::BandType::Detail, 104);
    inferior.setName(QStringLiteral("QRBand5"));
    caixaDeRecibo(inferior, v, QStringLiteral("2"), QStringLiteral("QRL_EMPRE_RECIBO2"), kCaixa);
    return r;
}

std::unique_ptr<report::Report> modelo2(const ReciboValores& v)
{
    auto r = std::make_unique<report::Report>(QStringLiteral("QRP_RECIBO_MOD2"));
    r->page().setPaper(report::Paper::A4);
    r->page().setMargins(10, 10, 10, 10);
    report::Band& band = r->addBand(report::BandType::Detail, 104);
    // The box starts at 52, 4 mm after the 48 mm stub, and its 138 mm end at 190, the full
    // printable width. Changing one of these numbers means adjusting the others.
    caixaDeRecibo(band, v, QStringLiteral("_MOD2"), QStringLiteral("QRL_EMPRE_RECIBO_MOD2_1"), {52, 138});

    // The stub the shop keeps.
    band.addShape(QStringLiteral("QRS_CAIXA_CANHOTO"), report::ShapeKind::Rectangle, {0, 2, 48, 100});
    texto(band, QStringLiteral("QRL_EMPRE_RECIBO_MOD2_2"), v.empresa, {2, 5, 44, 10}, 9, true)
        .setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    texto(band, QStringLiteral("QRL_VALOR_CANHOTO"), valorEmNumeros(v), {2, 17, 44, 6}, 11, true);
    // The stub carries the payer alone, without the opening words that linhaPagador puts in front.
    texto(band, QStringLiteral("QRL_RECEBI_CANHOTO"), v.pagador.trimmed(), {2, 26, 44, 10}, 9);
    texto(band, QStringLiteral("Q_REFERENTE_CANHOTO"), referenciaCanhoto(v), {2, 38, 44, 30}, 9);
    texto(band, QStringLiteral("QRL_DATA_CANHOTO"), dataCanhoto(v), {2, 90, 44, 5}, 9);
    return r;
}

std::unique_ptr<report::Report> bobina(const ReciboValores& v)
{
    auto r = std::make_unique<report::Report>(QStringLiteral("QRP_RECIBO_BOBINA"));
    r->page().setRoll(80);
    r->page().setMargins(4, 2, 4, 2);
    report::Band& band = r->addBand(report::BandType::Detail, 118);
    // The 80 mm roll less its 4 mm side margins. The fixed columns depend on it too: the amount
    // starts at 32 and is 40 wide, ending at 72.
    constexpr qreal w = 72;
    texto(band, QStringLiteral("QRL_EMPRE_RECIBO_BOB"), v.empresa, {0, 0, w, 10}, 10, true)
        .setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    texto(band, QStringLiteral("QRL_TITULO_RECIBO_BOB"), QStringLiteral("RECIBO"), {0, 11, 30, 5}, 10, true);
    texto(band, QStringLiteral("QRL_VALOR_BOB"), valorEmNumeros(v), {32, 11, 40, 5}, 10, true)
        .setAlignment(Qt::AlignRight | Qt::AlignTop);
    // Texts that may run long get taller boxes here than on A4, since the narrow roll wraps them
    // sooner.
    texto(band, QStringLiteral("QRL_RECEBI_DE_BOB"), linhaPagador(v), {0, 18, w, 9}, 8);
    texto(band, QStringLiteral("QRL_CNPJ_RECIBO_BOB"), QStringLiteral("CPF/CNPJ: ") + v.documento, {0, 28, w, 4}, 8);
    texto(band, QStringLiteral("QRL_DESC_VALOR_BOB"), fraseDoValor(v), {0, 33, w, 17}, 8);
    texto(band, QStringLiteral("QRM_DESC_RECIBO_BOB"), referencia(v), {0, 51, w, 17}, 8);
    texto(band, QStringLiteral("QRL_DATALOCAL_RECIBO_BOB"), localEData(v), {0, 70, w, 9}, 8);
    band.addShape(QStringLiteral("QRS_ASSINATURA_BOB"), report::ShapeKind::HorizontalLine, {4, 90, w - 8, 1});
    texto(band, QStringLiteral("QRL_RAZAO_RECIBO_BOB"), v.razao, {0, 92, w, 8}, 8)
        .setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    texto(band, QStringLiteral("QRL_ENDE_RECIBO_BOB"), linhaEndereco(v), {0, 101, w, 12}, 7)
        .setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    return r;
}

} // namespace

std::unique_ptr<report::Report> reciboReport(const ReciboValores& valores, ModeloRecibo modelo, int vias)
{
    switch (modelo) {
    case ModeloRecibo::Modelo2:
        return modelo2(valores);
    case ModeloRecibo::Bobina:
        return bobina(valores);
    case ModeloRecibo::Modelo1:
        // Leaves the switch for the return below, which thus also serves a value outside the enum.
        // vias matters only there; the other two layouts ignore it.
        break;
    }
    return modelo1(valores, vias);
}

} // namespace shell
