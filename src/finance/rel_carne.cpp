/*
 * Lays out the payment booklet as a report. carneReport copies the instalments into an in-memory
 * source, takes the paper and band sizes of the chosen layout and builds a single detail band, to
 * be printed for each row. Cupom draws the stub on the left, then one of the three direita
 * functions fills the customer's part to its right. Fields are tied to the rows by column name, so
 * a name passed to campo must be among the columns that linhas declares. Positions inside the band
 * are in millimetres.
 */
#include "finance/rel_carne.h"

#include "platform/base/money.h"
#include "platform/report/memory_source.h"
#include "platform/report/report.h"

namespace finance::carne {

namespace {

// Band sizes are kept in pixels and multiplied by this: 737 px * 25.4 / 96 is about 195 mm.
constexpr qreal kPx = 25.4 / 96; // a design pixel in mm

// Filled by position in medidasDe, so the order of the fields matters. largura, altura and canhoto
// are pixels that carneReport converts with kPx, while the margins go to the page as they stand.
struct Medidas {
    const char* nome;
    report::Paper papel;
    QMarginsF margens; // left, top, right, bottom
    qreal largura; // band, px
    qreal altura;
    qreal canhoto; // the stub, px
};

Medidas medidasDe(Layout layout)
{
    switch (layout) {
    case Layout::A4_2:
        return {"TQRP_A4_2", report::Paper::A4, {7, 8, 7, 7}, 737, 256, 288};
    case Layout::A5:
        return {"TQRP_A5", report::Paper::A5, {8, 7, 7, 8}, 506, 212, 238};
    // A4 leaves the switch for the return below, which also serves a value outside the enum, so
    // there is always a set of measures.
    case Layout::A4:
        break;
    }
    return {"TQRP_A4", report::Paper::A4, {7, 8, 7, 7}, 737, 212, 300};
}

// Builds one layout's band; names are unique within the report.
class Cupom {
public:
    // Keeps references and owns nothing: the band and the header must outlive the Cupom.
    // carneReport uses it as a local, within the life of both.
    Cupom(report::Band& band, const Cabecalho& cabecalho) : band_(band), cabecalho_(cabecalho) {}

    // Returns the label that now sits in the band, so a caller can go on to set its alignment or
    // wrapping.
    report::Label& texto(const QString& nome, const QString& caption, const QRectF& mm, qreal size = 8,
                         bool bold = false)
    {
        report::Label& label = band_.addLabel(nome, caption, mm);
        label.setFontSize(size);
        label.setBold(bold);
        return label;
    }
    // field is a column of the source built by linhas. The defaults are larger and bolder than
    // those of texto, which sets the printed values apart from their captions.
    report::DataText& campo(const QString& nome, const QString& field, const QRectF& mm, qreal size = 9,
                            bool bold = true)
    {
        report::DataText& text = band_.addDataText(nome, field, mm);
        text.setFontSize(size);
        text.setBold(bold);
        return text;
    }
    void linha(const QString& nome, const QRectF& mm) { band_.addShape(nome, report::ShapeKind::HorizontalLine, mm); }
    void quadro(const QString& nome, const QRectF& mm) { band_.addShape(nome, report::ShapeKind::Rectangle, mm); }
    // The logo, or the shop's name in a frame when there is none.
    void logo(const QString& sufixo, const QRectF& mm)
    {
        // sufixo keeps the element names apart when the logo is drawn twice in one band: "1" on
        // the stub, "2" on the customer's part.
        if (!cabecalho_.logo.isNull()) {
            auto& image = band_.add<report::ImageElement>(QStringLiteral("QRI_LOGO") + sufixo);
            image.setGeometry(mm);
            image.setImage(cabecalho_.logo);
            image.setFit(report::ImageFit::KeepAspect);
            image.setCentered(true);
            return;
        }
        quadro(QStringLiteral("QRS_LOJA") + sufixo, mm);
        // The text sits 1 mm inside the frame on each side, so a frame of 50 x 10 mm leaves 48 x 8
        // for the name.
        auto& nome = texto(QStringLiteral("QRL_LOJA") + sufixo, cabecalho_.empresa, mm.adjusted(1, 1, -1, -1), 9, true);
        nome.setAlignment(Qt::AlignCenter);
        nome.setWordWrap(true);
    }
    // Short marks along the top edge, where the coupons are cut apart.
    void marcasDeCorte(qreal x0, qreal largura)
    {
        // Three marks at a quarter, half and three quarters of the width; the -1 centres each 2 mm
        // box on its point. With x0 = 0 and largura = 100 the centres are 25, 50 and 75.
        for (int i = 0; i < 3; ++i)
            band_.addShape(QStringLiteral("QRS_CORTE%1").arg(i + 1), report::ShapeKind::VerticalLine,
                           {x0 + largura * (i + 1) / 4 - 1, 0, 2, 2});
    }
    void canhoto(qreal largura, bool modelo2, bool a5)
    {
        // The content stops 3 mm before the stub's edge. The dividing line's box begins 1 mm
        // before that edge, so 2 mm stay free between them.
        const qreal w = largura - 3;
        logo(QStringLiteral("1"), {0, 1, w, 10});
        texto(QStringLiteral("QRL_EMPRESA1"), QStringLiteral("Empresa: ") + cabecalho_.razao, {0, 12, w, 4}, 7);
        const QString comprovante =
            modelo2 ? QStringLiteral("COMPROVANTE DA PARCELA Nº") : QStringLiteral("COMPROVANTE DA PARCELA Nº____");
        texto(QStringLiteral("QRL_COMPROVANTE1"), comprovante, {0, 17, w - 12, 4.5}, 7, true);
        // The number takes the last 11 mm of the stub, 1 mm after the caption, whose width is cut
        // to w - 12 to make room for it.
        campo(QStringLiteral("QRD_PARC1"), QStringLiteral("N_PARC"), {w - 11, 16.5, 11, 4.5});
        texto(QStringLiteral("QRL_JUROS1"), QStringLiteral("Juros:_____________"), {0, 22.5, w, 4});
        texto(QStringLiteral("QRL_MULTA1"),
              a5 ? QStringLiteral("Multa:____________") : QStringLiteral("Multa:_____________"), {0, 27, w, 4});
        texto(QStringLiteral("QRL_VLRPAGO1"), QStringLiteral("Vlr. Pago:____________"), {0, 31.5, w, 4});
        texto(QStringLiteral("QRL_DATA1"),
              a5 ? QStringLiteral("Data:____________") : QStringLiteral("Data:_____/_____/_____"), {0, 36, w, 4});
        // Without a description the signature line is at 48 mm and its caption ends at 53, inside
        // a band of about 56 mm. The description frame of the second model runs from 41 to 54 mm,
        // so the line moves to 61 and the caption ends at 66, inside a band of about 67.7 mm. A
        // change to either height has to keep these within the band.
        qreal assinatura = 48;
        if (modelo2) {
            quadro(QStringLiteral("QRS_DESCR1"), {0, 41, w, 13});
            auto& descr =
                campo(QStringLiteral("QRD_DESCR1"), QStringLiteral("DESCR_REC"), {1, 42, w - 2, 11}, 6, false);
            descr.setWordWrap(true);
            assinatura = 61;
        }
        linha(QStringLiteral("QRS_ASSINA1"), {2, assinatura, w - 4, 1});
        texto(QStringLiteral("QRL_RECEBIDO1"), QStringLiteral("Recebido Por"), {0, assinatura + 1, w, 4})
            .setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    }

private:
    report::Band& band_;
    const Cabecalho& cabecalho_;
};

// "CLIENTE:" with code and name, then pedido, due date, amount and the
// payment date to fill in, in four columns (the A4 layouts).
void clienteEValores(Cupom& c, qreal x, qreal w, qreal y, const QString& vence)
{
    // The element names are fixed, so this can be called once per band at most.
    c.texto(QStringLiteral("QRL_CLIENTE2"), QStringLiteral("CLIENTE:"), {x, y + 0.5, 16, 5});
    c.campo(QStringLiteral("QRD_CODCLI2"), QStringLiteral("CODCLI_REC"), {x + 16, y, 14, 5});
    c.campo(QStringLiteral("QRD_NOMECLI2"), QStringLiteral("NOME_CLI"), {x + 31, y, w - 31, 5});
    // Four equal columns, each but the last giving up 2 mm as a gap to the next. Titles start 7 mm
    // and values 11 mm below y, so the block ends at y + 16: at 32 mm for y = 16, just above the
    // frame that direitaA4 puts at 34.
    const qreal col = w / 4;
    const qreal titulos = y + 7;
    const qreal valores = y + 11;
    c.texto(QStringLiteral("QRL_PEDIDO2"), QStringLiteral("PEDIDO"), {x, titulos, col - 2, 4});
    c.texto(QStringLiteral("QRL_VENCE2"), vence, {x + col, titulos, col - 2, 4});
    c.texto(QStringLiteral("QRL_VALOR2"), QStringLiteral("VALOR:"), {x + 2 * col, titulos, col - 2, 4});
    c.texto(QStringLiteral("QRL_DATAPAG2"), QStringLiteral("DATA PAGTO"), {x + 3 * col, titulos, col, 4});
    c.campo(QStringLiteral("QRD_PEDIDO2"), QStringLiteral("CODPED_REC"), {x, valores, col - 2, 5});
    c.campo(QStringLiteral("QRD_VENC2"), QStringLiteral("VENC_REC"), {x + col, valores, col - 2, 5});
    c.campo(QStringLiteral("QRD_VALOR2"), QStringLiteral("VLR_REC"), {x + 2 * col, valores, col - 2, 5});
    // Blank rules instead of a field: the payment date is written in by hand.
    c.texto(QStringLiteral("QRL_DATAPAGL2"), QStringLiteral("____/____/____"), {x + 3 * col, valores, col, 5}, 9);
}

void direitaA4(Cupom& c, qreal x, qreal w)
{
    c.marcasDeCorte(x, w);
    c.logo(QStringLiteral("2"), {x, 3, 50, 10});
    c.texto(QStringLiteral("QRL_COMPROVANTE2"), QStringLiteral("COMPROVANTE DE PAGAMENTO"), {x + 53, 3, 62, 5}, 10,
            true);
    c.texto(QStringLiteral("QRL_PARCELA2"), QStringLiteral("DA PARCELA Nº___"), {x + 53, 8.5, 34, 5}, 10, true);
    c.campo(QStringLiteral("QRD_PARC2"), QStringLiteral("N_PARC"), {x + 88, 8, 20, 5}, 10);
    c.linha(QStringLiteral("QRS_REGUA2"), {x, 14, w, 1});
    clienteEValores(c, x, w, 16, QStringLiteral("VENCE EM"));
    // The frame covers the right half from 34 to 53 mm, and the signature line and its caption, at
    // 47 and 48, must stay inside it.
    c.quadro(QStringLiteral("QRS_RECEBIDO2"), {x + w / 2, 34, w / 2, 19});
    c.linha(QStringLiteral("QRS_ASSINA2"), {x + w / 2 + 4, 47, w / 2 - 8, 1});
    c.texto(QStringLiteral("QRL_RECEBIDO2"), QStringLiteral("Recebido Por"), {x + w / 2, 48, w / 2, 4})
        .setAlignment(Qt::AlignHCenter | Qt::AlignTop);
}

void direitaA4Modelo2(Cupom& c, qreal x, qreal w, qreal larguraBanda, qreal alturaBanda)
{
    // These rules run across the whole band, stub included, which is why the function takes the
    // band's own size besides x and w. The lower one starts 1 mm above the bottom so that its 1 mm
    // box does not leave the band.
    c.linha(QStringLiteral("QRS_TOPO"), {0, 0, larguraBanda, 1});
    c.linha(QStringLiteral("QRS_BASE"), {0, alturaBanda - 1, larguraBanda, 1});
    c.texto(QStringLiteral("QRL_COMPROVANTE2"), QStringLiteral("COMPROVANTE DE PAGAMENTO"), {x, 3, 62, 5}, 10, true);
    c.texto(QStringLiteral("QRL_PARCELA2"), QStringLiteral("PARCELA Nº"), {x + 70, 3, 24, 5}, 10, true);
    c.campo(QStringLiteral("QRD_PARC2"), QStringLiteral("N_PARC"), {x + 95, 2.5, 20, 5}, 10);
    c.linha(QStringLiteral("QRS_REGUA2"), {x, 9, w, 1});
    // Starting at y = 11, the client block ends at 27 mm, 2 mm above the description frame.
    clienteEValores(c, x, w, 11, QStringLiteral("VENCTO"));
    c.quadro(QStringLiteral("QRS_DESCR2"), {x, 29, w, 17});
    c.texto(QStringLiteral("QRL_DESCRICAO2"), QStringLiteral("DESCRIÇÃO:"), {x + 1, 30, 22, 4});
    // The text begins after the caption and ends 1 mm short of the frame on the right and at the
    // bottom. Word wrap lets a long description use the 15 mm of height.
    auto& descr =
        c.campo(QStringLiteral("QRD_DESCR2"), QStringLiteral("DESCR_REC"), {x + 24, 30, w - 25, 15}, 8, false);
    descr.setWordWrap(true);
    c.linha(QStringLiteral("QRS_ASSINA2"), {x + w / 2 + 4, 58, w / 2 - 8, 1});
    c.texto(QStringLiteral("QRL_RECEBIDO2"), QStringLiteral("Recebido Por"), {x + w / 2, 59, w / 2, 4})
        .setAlignment(Qt::AlignHCenter | Qt::AlignTop);
}

// The customer's part is only about 67 mm wide here, too narrow for the four columns of
// clienteEValores. Caption and value share a line instead, in two columns that start at x and x +
// 40.
void direitaA5(Cupom& c, qreal x, qreal w)
{
    c.marcasDeCorte(x, w);
    c.logo(QStringLiteral("2"), {x, 3, 26, 10});
    c.texto(QStringLiteral("QRL_COMPROVANTE2"), QStringLiteral("COMPROVANTE DE PAGAMENTO"), {x + 28, 3, w - 28, 4.5}, 7,
            true);
    c.texto(QStringLiteral("QRL_PARCELA2"), QStringLiteral("PARCELA Nº___"), {x + 28, 8.5, 22, 4.5}, 7, true);
    c.campo(QStringLiteral("QRD_PARC2"), QStringLiteral("N_PARC"), {x + 51, 8, 14, 4.5});
    c.linha(QStringLiteral("QRS_REGUA2"), {x, 14, w, 1});
    c.campo(QStringLiteral("QRD_CODCLI2"), QStringLiteral("CODCLI_REC"), {x, 15.5, 12, 4.5}, 8);
    c.campo(QStringLiteral("QRD_NOMECLI2"), QStringLiteral("NOME_CLI"), {x + 13, 15.5, w - 13, 4.5}, 8);
    c.texto(QStringLiteral("QRL_VALOR2"), QStringLiteral("VALOR.:"), {x, 21, 14, 4});
    c.campo(QStringLiteral("QRD_VALOR2"), QStringLiteral("VLR_REC"), {x + 15, 20.5, 24, 4.5}, 8);
    c.texto(QStringLiteral("QRL_VENCE2"), QStringLiteral("VENCE:"), {x + 40, 21, 12, 4});
    c.campo(QStringLiteral("QRD_VENC2"), QStringLiteral("VENC_REC"), {x + 52, 20.5, w - 52, 4.5}, 8);
    c.texto(QStringLiteral("QRL_PEDIDO2"), QStringLiteral("PEDIDO:"), {x, 26, 14, 4});
    c.campo(QStringLiteral("QRD_PEDIDO2"), QStringLiteral("CODPED_REC"), {x + 15, 25.5, 24, 4.5}, 8);
    c.texto(QStringLiteral("QRL_PAGOEM2"), QStringLiteral("PAGO EM:___________"), {x + 40, 26, w - 40, 4});
    c.quadro(QStringLiteral("QRS_RECEBIDO2"), {x + 10, 33, w - 20, 20});
    c.linha(QStringLiteral("QRS_ASSINA2"), {x + 14, 47, w - 28, 1});
    c.texto(QStringLiteral("QRL_RECEBIDO2"), QStringLiteral("Recebido Por"), {x + 10, 48, w - 20, 4})
        .setAlignment(Qt::AlignHCenter | Qt::AlignTop);
}

std::shared_ptr<report::MemorySource> linhas(const std::vector<Parcela>& parcelas)
{
    // The values in addRow follow the order of this list, so a column added here needs its value
    // at the same place there. The customer's code goes in twice, under COD_CLI and CODCLI_REC;
    // the coupons print the latter.
    auto source = std::make_shared<report::MemorySource>(
        QStringList{QStringLiteral("COD_CLI"), QStringLiteral("NOME_CLI"), QStringLiteral("CODPED_REC"),
                    QStringLiteral("CODCLI_REC"), QStringLiteral("N_PARC"), QStringLiteral("VLR_REC"),
                    QStringLiteral("VENC_REC"), QStringLiteral("DESCR_REC")});
    // Amount and due date become text here, so the band's fields receive them already formatted.
    // An invalid date gives an empty text and a blank field. DESCR_REC is filled for every layout,
    // though only A4_2 prints it.
    for (const Parcela& p : parcelas)
        source->addRow({p.cliente, p.nome, QString::number(p.pedido), QString::number(p.cliente), p.numero,
                        base::money(p.valor), p.vencimento.toString(QStringLiteral("dd/MM/yyyy")), p.descricao});
    return source;
}

} // namespace

std::unique_ptr<report::Report> carneReport(const std::vector<Parcela>& parcelas, Layout layout,
                                            const Cabecalho& cabecalho)
{
    // The layout settles the report's name, paper, margins and band size here, before anything is
    // drawn; all drawing after this uses the converted sizes.
    const Medidas m = medidasDe(layout);
    auto r = std::make_unique<report::Report>(QString::fromLatin1(m.nome));
    r->page().setPaper(m.papel);
    r->page().setMargins(m.margens);
    r->setDataSource(linhas(parcelas));
    const qreal largura = m.largura * kPx;
    const qreal altura = m.altura * kPx;
    const qreal canhoto = m.canhoto * kPx;
    // The band belongs to the report; the reference is good for as long as the report exists.
    report::Band& band = r->addBand(report::BandType::Detail, altura);
    // A 2 mm box centred on the stub's edge, kept 1 mm away from the top and bottom of the band.
    band.addShape(QStringLiteral("QRS_DIVISAO"), report::ShapeKind::VerticalLine, {canhoto - 1, 1, 2, altura - 2});
    Cupom cupom(band, cabecalho);
    // Only A4_2 asks for the description frame, as its band is the taller one; A5 changes just
    // some of the captions.
    cupom.canhoto(canhoto, layout == Layout::A4_2, layout == Layout::A5);
    // The customer's part starts 3 mm after the stub's edge and ends 1 mm before the band's. For
    // A4 the stub is 79.4 mm, so x is 82.4 and w is 195 - 82.4 - 1, about 111.6 mm.
    const qreal x = canhoto + 3;
    const qreal w = largura - x - 1;
    switch (layout) {
    case Layout::A4:
        direitaA4(cupom, x, w);
        break;
    case Layout::A4_2:
        direitaA4Modelo2(cupom, x, w, largura, altura);
        break;
    case Layout::A5:
        direitaA5(cupom, x, w);
        break;
    }
    return r;
}

} // namespace finance::carne
