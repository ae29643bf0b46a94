/*
 * Turns titles into a printable report, one page for each title, with the page drawn once as a set
 * of elements bound to named fields. Each title first goes through the bank's rules to give a
 * SlipFace, then becomes one row of display-ready text in an in-memory source. The detail band is
 * laid out a single time, receipt above and compensation form below, and the report fills it again
 * for every row. Field names are the only link between rows and layout, so a name used in a box
 * must also stand in the field list. Rows are built before the report, so a title the rules refuse
 * ends the call with no report made.
 */
#include "finance/slip/slip_report.h"

#include "finance/slip/bank_rules.h"
#include "finance/slip/bar_code.h"
#include "platform/base/format.h"
#include "platform/report/memory_source.h"
#include "platform/report/report.h"
#include "platform/report/units.h"
#include "registers/barcode/vrkqrdbbarcode.h"

#include <QDir>
#include <QFileInfo>

namespace slip {
namespace {

// A4 less 10 mm margins: 190 mm wide. The receipt takes the top, the
// compensation form (the part the bank reads) the bottom half.
constexpr qreal kWidth = 190;
// The compensation form's right-hand boxes are 50 mm wide, so that 140 + 50 meets kWidth exactly;
// moving this edge means changing those widths too.
constexpr qreal kRight = 140; // left edge of the right-hand column
constexpr qreal kRow = 8.5; // a field's box
constexpr qreal kCompensation = 118; // where the compensation form starts

// The columns of the in-memory source, matched to the values of rowOf purely by position. Both
// lists have 23 entries; adding, removing or moving one here without the same change there would
// print values under the wrong captions, and the compiler would not notice.
const QStringList kFields = {
    QStringLiteral("BANCO"),         QStringLiteral("NUMERO_BANCO"),   QStringLiteral("LINHA"),
    QStringLiteral("CODIGO_BARRAS"), QStringLiteral("LOCAL"),          QStringLiteral("VENCIMENTO"),
    QStringLiteral("BENEFICIARIO"),  QStringLiteral("AGENCIA_CODIGO"), QStringLiteral("DATA_DOCUMENTO"),
    QStringLiteral("NUMERO_DOC"),    QStringLiteral("ESPECIE_DOC"),    QStringLiteral("ACEITE"),
    QStringLiteral("DATA_PROCESSO"), QStringLiteral("NOSSO_NUMERO"),   QStringLiteral("CARTEIRA"),
    QStringLiteral("ESPECIE"),       QStringLiteral("VALOR"),          QStringLiteral("INSTRUCOES"),
    QStringLiteral("PAGADOR"),       QStringLiteral("PAGADOR_END"),    QStringLiteral("PAGADOR_CIDADE"),
    QStringLiteral("PAGADOR_NOME"),  QStringLiteral("CPF_PAGADOR"),
};

// Used for the amount box and for the sums inside the instruction sentences, so both show money in
// the same form.
QString money(const base::Currency& value)
{
    return value.format();
}

// Builds the instruction lines in a fixed order: the title's own message, then fine, interest,
// discount and protest. A rule that is not set adds no line, so a title without message, charges
// or protest date gives an empty list.
QStringList instructions(const Title& t)
{
    QStringList lines;
    // Blank message lines are dropped and the others trimmed, so {"  Não receber em cheque ", "",
    // " "} gives one line.
    for (const QString& line : t.mensagem)
        if (!line.trimmed().isEmpty())
            lines << line.trimmed();
    // The value is already a percentage, not a fraction: 2 prints as two per cent, with two
    // decimals.
    if (t.percentualMulta > 0)
        lines << QStringLiteral("Após o vencimento cobrar multa de %1%.")
                     .arg(base::formatFloat(QStringLiteral("#,##0.00"), t.percentualMulta));
    if (!t.valorMoraJuros.isZero())
        lines << QStringLiteral("Após o vencimento cobrar juros de R$ %1 por dia de atraso.")
                     .arg(money(t.valorMoraJuros));
    if (!t.valorDesconto.isZero())
        lines << QStringLiteral("Até o vencimento conceder desconto de R$ %1.").arg(money(t.valorDesconto));
    // An invalid date means no protest was asked for, so the sentence is left out rather than
    // printed with an empty date.
    if (t.dataProtesto.isValid())
        lines << QStringLiteral("Sujeito a protesto a partir de %1.").arg(base::shortDate(t.dataProtesto));
    return lines;
}

// Joins only the parts that are filled in: "Rua A, 10", "Sala 2" and "Centro" give "Rua A, 10 -
// Sala 2 - Centro", and without the complement "Rua A, 10 - Centro".
QString joinedAddress(const Payer& p)
{
    QString address = p.logradouro.trimmed();
    if (!p.complemento.trimmed().isEmpty())
        address += QStringLiteral(" - ") + p.complemento.trimmed();
    if (!p.bairro.trimmed().isEmpty())
        address += QStringLiteral(" - ") + p.bairro.trimmed();
    return address;
}

// Makes the text of one slip, in exactly the order of kFields. All formatting happens here, so the
// layout only has to place strings. What depends on the bank's rules comes ready in face; the rest
// is taken from the beneficiary and the title.
QVariantList rowOf(const Beneficiary& b, const Title& t, const SlipFace& face)
{
    const BankInfo& bank = bankInfo(b.bank);
    QString beneficiary = b.nome.trimmed();
    if (!b.cnpjCpf.trimmed().isEmpty())
        beneficiary += QStringLiteral(" - CNPJ/CPF: ") + b.cnpjCpf.trimmed();
    // The three values go into one arg() call, which replaces all markers in a single pass; with
    // chained calls, a "%2" inside a city name would itself be replaced.
    const QString payerCity = QStringLiteral("%1 - %2  CEP: %3")
                                  .arg(t.sacado.cidade.trimmed(), t.sacado.uf.trimmed(), t.sacado.cep.trimmed());
    const QString payer = t.sacado.nome.trimmed() + QStringLiteral("  CPF/CNPJ: ") + t.sacado.cnpjCpf.trimmed();
    // The acceptance is cut to one letter: "SIM" in upper or lower case, with or without blanks
    // around it, gives "S"; any other text, an empty one included, gives "N". The instruction
    // lines are joined with line breaks into one field, which the memo on the form shows as
    // separate lines.
    return {bank.name,
            bankNumberWithDigit(b.bank),
            face.linhaDigitavel,
            face.codigoBarras,
            t.localPagamento,
            base::shortDate(t.vencimento),
            beneficiary,
            face.agenciaCodigo,
            base::shortDate(t.dataDocumento),
            t.numeroDocumento,
            t.especieDoc,
            t.aceite.trimmed().toUpper() == QStringLiteral("SIM") ? QStringLiteral("S") : QStringLiteral("N"),
            base::shortDate(t.dataProcessamento),
            face.nossoNumero,
            t.carteira,
            t.especieMoeda,
            money(t.valor),
            face.instrucoes.join(u'\n'),
            payer,
            joinedAddress(t.sacado),
            payerCity,
            t.sacado.nome.trimmed(),
            t.sacado.cnpjCpf.trimmed()};
}

// Builds the boxes of one slip into the detail band.
class Face {
public:
    // Keeps only a reference to the band, so the band must outlive this object. The elements
    // themselves belong to the band and stay there after the builder is gone.
    explicit Face(report::Band& band) : band_(band) {}

    // A framed box with its caption in small type and, below it, a field.
    void box(const QString& caption, const QString& field, const QRectF& at, Qt::Alignment align = Qt::AlignLeft,
             bool bold = false)
    {
        // The running number is shared by box, heading and caption, so element names stay distinct
        // across receipt and form as long as both are drawn with the same Face. Within one box,
        // frame, label and value share the number and differ by prefix: QRS_7, QRL_7, QRD_7.
        const QString id = QString::number(++count_);
        auto& frame = band_.addShape(QStringLiteral("QRS_") + id, report::ShapeKind::Rectangle, at);
        frame.setPen(0.2);
        auto& label =
            band_.addLabel(QStringLiteral("QRL_") + id, caption, {at.left() + 1, at.top() + 0.3, at.width() - 2, 3});
        label.setFontSize(5.5);
        // A box without a field keeps only frame and caption; it is a space left blank on the
        // printed slip, or one the caller fills with elements of its own.
        if (field.isEmpty())
            return;
        // The value starts 3.5 mm below the frame's top, under the 3 mm caption. In a box of 8.5
        // mm this leaves it 8.5 - 3.8 = 4.7 mm, ending 0.3 mm above the lower edge.
        auto& value = band_.addDataText(QStringLiteral("QRD_") + id, field,
                                        {at.left() + 1, at.top() + 3.5, at.width() - 2, at.height() - 3.8});
        value.setFontSize(8.5);
        value.setBold(bold);
        value.setAlignment(align | Qt::AlignTop);
    }

    // Bank name (or logo), bank number and a text beside them, over a line.
    void heading(qreal top, const QString& textField, const QString& logo)
    {
        const QString id = QString::number(++count_);
        // An empty path means no logo was found, and the bank's name takes its place. Both fit
        // left of the bank number, which starts at 46 mm: the logo ends at 40, the name at 44.
        if (!logo.isEmpty()) {
            auto& image = band_.add<report::ImageElement>(QStringLiteral("QRI_") + id);
            image.setGeometry({0, top, 40, 8});
            image.setFit(report::ImageFit::KeepAspect);
            image.loadFile(logo);
        } else {
            auto& name = band_.addDataText(QStringLiteral("QRB_") + id, QStringLiteral("BANCO"), {0, top + 2, 44, 6});
            name.setFontSize(10);
            name.setBold(true);
        }
        auto& number =
            band_.addDataText(QStringLiteral("QRN_") + id, QStringLiteral("NUMERO_BANCO"), {46, top + 1, 20, 7});
        number.setFontSize(14);
        number.setBold(true);
        number.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        number.setFrame({true, false, true, false, 0.4});
        auto& text = band_.addDataText(QStringLiteral("QRT_") + id, textField, {68, top + 2, kWidth - 68, 6});
        // The typeable line gets the larger type because it is read and keyed in by hand; both
        // callers pass "LINHA".
        text.setFontSize(textField == QStringLiteral("LINHA") ? 11 : 9);
        text.setBold(true);
        text.setAlignment(Qt::AlignRight | Qt::AlignTop);
        // The line lies 7.5 mm below the heading's top, and callers start their first row of boxes
        // at 9 mm, so a taller heading would need both moved.
        band_.addShape(QStringLiteral("QRH_") + id, report::ShapeKind::HorizontalLine, {0, top + 7.5, kWidth, 1})
            .setPen(0.4);
    }

    void caption(const QString& text, const QRectF& at, qreal size = 6, Qt::Alignment align = Qt::AlignLeft)
    {
        // Fixed text outside the boxes; the number comes from the same counter, which keeps its
        // name apart from other captions.
        auto& label = band_.addLabel(QStringLiteral("QRC_") + QString::number(++count_), text, at);
        label.setFontSize(size);
        label.setAlignment(align | Qt::AlignTop);
    }

private:
    report::Band& band_;
    int count_ = 0;
};

// Looks for the logo by the bank's number, trying png, then jpg, then bmp, so a png wins when
// several lie in the folder. An empty result is normal and makes the heading print the bank's
// name.
QString logoFile(const QString& folder, Bank bank)
{
    // QDir takes an empty path for the working directory, so without this return an unset folder
    // would search wherever the program happens to run.
    if (folder.isEmpty())
        return {};
    const QDir dir(folder);
    for (const QString& extension : {QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("bmp")}) {
        const QStringList found = dir.entryList({bankInfo(bank).code + u'.' + extension}, QDir::Files);
        if (!found.isEmpty())
            return dir.filePath(found.first());
        const QStringList upper = dir.entryList({bankInfo(bank).code + u'.' + extension.toUpper()}, QDir::Files);
        if (!upper.isEmpty())
            return dir.filePath(upper.first());
    }
    return {};
}

// Lays out the upper part from the band's top. The widths in each row add up to kWidth, such as
// 100 + 40 + 12 + 38 = 190 in the first, so widening one box means narrowing another.
void receipt(Face& f, const QString& logo)
{
    f.heading(0, QStringLiteral("LINHA"), logo);
    qreal y = 9;
    f.box(QStringLiteral("Beneficiário"), QStringLiteral("BENEFICIARIO"), {0, y, 100, kRow});
    f.box(QStringLiteral("Agência/Código do Beneficiário"), QStringLiteral("AGENCIA_CODIGO"), {100, y, 40, kRow});
    f.box(QStringLiteral("Espécie"), QStringLiteral("ESPECIE"), {140, y, 12, kRow});
    f.box(QStringLiteral("Nosso Número"), QStringLiteral("NOSSO_NUMERO"), {152, y, 38, kRow}, Qt::AlignRight);
    y += kRow;
    f.box(QStringLiteral("Número do Documento"), QStringLiteral("NUMERO_DOC"), {0, y, 50, kRow});
    f.box(QStringLiteral("CPF/CNPJ do Pagador"), QStringLiteral("CPF_PAGADOR"), {50, y, 50, kRow});
    f.box(QStringLiteral("Vencimento"), QStringLiteral("VENCIMENTO"), {100, y, 40, kRow}, Qt::AlignRight, true);
    f.box(QStringLiteral("Valor do Documento"), QStringLiteral("VALOR"), {140, y, 50, kRow}, Qt::AlignRight, true);
    y += kRow;
    // The five boxes of this row have no field: they are for amounts settled at payment, which are
    // unknown when the slip is printed.
    f.box(QStringLiteral("(-) Desconto/Abatimento"), {}, {0, y, 38, kRow});
    f.box(QStringLiteral("(-) Outras Deduções"), {}, {38, y, 38, kRow});
    f.box(QStringLiteral("(+) Mora/Multa"), {}, {76, y, 38, kRow});
    f.box(QStringLiteral("(+) Outros Acréscimos"), {}, {114, y, 38, kRow});
    f.box(QStringLiteral("(=) Valor Cobrado"), {}, {152, y, 38, kRow});
    y += kRow;
    f.box(QStringLiteral("Pagador"), QStringLiteral("PAGADOR_NOME"), {0, y, kWidth, kRow});
    y += kRow + 1;
    f.caption(QStringLiteral("Recibo do Pagador"), {0, y, 60, 4}, 7);
    f.caption(QStringLiteral("Autenticação Mecânica"), {130, y, 60, 4}, 6, Qt::AlignRight);
}

// Draws the lower part. It takes the band besides the Face because the cut line, the memo, the
// payer's address lines and the bar code have fixed names or types that Face does not offer. It
// must get the same Face as the receipt, or numbered names would start again at 1 and repeat.
void compensation(Face& f, report::Band& band, const QString& logo)
{
    const qreal top = kCompensation;
    band.addShape(QStringLiteral("QRS_CORTE"), report::ShapeKind::HorizontalLine, {0, top - 8, kWidth, 1})
        .setPen(0.2, Qt::black, Qt::DashLine);
    f.caption(QStringLiteral("Corte na linha pontilhada"), {140, top - 11, 50, 3}, 5.5, Qt::AlignRight);
    f.heading(top, QStringLiteral("LINHA"), logo);
    qreal y = top + 9;
    f.box(QStringLiteral("Local de Pagamento"), QStringLiteral("LOCAL"), {0, y, kRight, kRow});
    f.box(QStringLiteral("Vencimento"), QStringLiteral("VENCIMENTO"), {kRight, y, 50, kRow}, Qt::AlignRight, true);
    y += kRow;
    f.box(QStringLiteral("Beneficiário"), QStringLiteral("BENEFICIARIO"), {0, y, kRight, kRow});
    f.box(QStringLiteral("Agência/Código do Beneficiário"), QStringLiteral("AGENCIA_CODIGO"), {kRight, y, 50, kRow},
          Qt::AlignRight);
    y += kRow;
    // The boxes of this row and the next fill the left part up to kRight: 28 + 40 + 20 + 16 + 36 =
    // 140, then 28 + 20 + 20 + 36 + 36 = 140.
    f.box(QStringLiteral("Data do Documento"), QStringLiteral("DATA_DOCUMENTO"), {0, y, 28, kRow});
    f.box(QStringLiteral("Nº do Documento"), QStringLiteral("NUMERO_DOC"), {28, y, 40, kRow});
    f.box(QStringLiteral("Espécie Doc."), QStringLiteral("ESPECIE_DOC"), {68, y, 20, kRow});
    f.box(QStringLiteral("Aceite"), QStringLiteral("ACEITE"), {88, y, 16, kRow});
    f.box(QStringLiteral("Data Processamento"), QStringLiteral("DATA_PROCESSO"), {104, y, 36, kRow});
    f.box(QStringLiteral("Nosso Número"), QStringLiteral("NOSSO_NUMERO"), {kRight, y, 50, kRow}, Qt::AlignRight);
    y += kRow;
    f.box(QStringLiteral("Uso do Banco"), {}, {0, y, 28, kRow});
    f.box(QStringLiteral("Carteira"), QStringLiteral("CARTEIRA"), {28, y, 20, kRow});
    f.box(QStringLiteral("Espécie"), QStringLiteral("ESPECIE"), {48, y, 20, kRow});
    f.box(QStringLiteral("Quantidade"), {}, {68, y, 36, kRow});
    f.box(QStringLiteral("Valor"), {}, {104, y, 36, kRow});
    f.box(QStringLiteral("(=) Valor do Documento"), QStringLiteral("VALOR"), {kRight, y, 50, kRow}, Qt::AlignRight,
          true);
    y += kRow;
    // Kept because the loop moves y down the right-hand column, while the instructions box beside
    // it must start at the same height.
    const qreal instructionsTop = y;
    for (const QString& caption : {QStringLiteral("(-) Desconto/Abatimento"), QStringLiteral("(-) Outras Deduções"),
                                   QStringLiteral("(+) Mora/Multa"), QStringLiteral("(+) Outros Acréscimos"),
                                   QStringLiteral("(=) Valor Cobrado")}) {
        f.box(caption, {}, {kRight, y, 50, kRow});
        y += kRow;
    }
    // Drawn after the loop, as its height is the sum of the five boxes: 5 x 8.5 = 42.5 mm, from
    // 161 to 203.5. It passes no field because the text goes into a memo, which can hold several
    // lines.
    f.box(QStringLiteral("Instruções (Texto de responsabilidade do beneficiário)"), {},
          {0, instructionsTop, kRight, y - instructionsTop});
    auto& memo = band.add<report::Memo>(QStringLiteral("QRM_INSTRUCOES"));
    memo.setGeometry({1, instructionsTop + 4, kRight - 2, y - instructionsTop - 5});
    memo.bind(QStringLiteral("INSTRUCOES"));
    // The memo keeps its height; if it grew with a long text, it would run into the payer's box
    // and upset the fixed positions below.
    memo.setStretch(false);
    memo.setFontSize(8);
    memo.setWordWrap(true);
    const qreal payerTop = y;
    // The box's own value is the first of three lines, with name and tax number. Address and city
    // follow at 7.5 and 11.5 mm, the last ending at 15.5 mm, just inside the 16 mm box.
    f.box(QStringLiteral("Pagador"), QStringLiteral("PAGADOR"), {0, y, kWidth, 16});
    band.addDataText(QStringLiteral("QRD_PAGADOR_END"), QStringLiteral("PAGADOR_END"),
                     {1, payerTop + 7.5, kWidth - 2, 4})
        .setFontSize(8.5);
    band.addDataText(QStringLiteral("QRD_PAGADOR_CIDADE"), QStringLiteral("PAGADOR_CIDADE"),
                     {1, payerTop + 11.5, kWidth - 2, 4})
        .setFontSize(8.5);
    y += 16;
    f.caption(QStringLiteral("Sacador/Avalista"), {1, y + 0.5, 60, 3}, 5.5);
    f.caption(QStringLiteral("Autenticação Mecânica - Ficha de Compensação"), {110, y + 0.5, 80, 3}, 6, Qt::AlignRight);
    y += 5;
    // The bars: no legend, a quiet zone on the left, 13 mm high.
    auto& bars = band.add<TVrkQrDbBarCode>(QStringLiteral("QRB_CODIGO_BARRAS"));
    bars.setTipo(btCode2e5I);
    bars.setEsquerda(0);
    bars.setSuperior(0);
    // The height is wanted here in pixels, while the element's place below is in millimetres. The
    // conversion cuts off the fraction, so one pixel is added to keep the bars from falling short
    // of 13 mm; the element's 14 mm leaves room for it.
    bars.setAltura(int(13.0 / report::fromPx(1)) + 1);
    bars.setLegenda(false);
    bars.setDataField(QStringLiteral("CODIGO_BARRAS"));
    // These 6 mm are the quiet zone a scanner needs before the first bar, so nothing should be
    // placed to the left of the code.
    bars.setLeft(6);
    bars.setTop(y);
    bars.setHeight(14);
}

} // namespace

// Works out the values in order of dependence: the bank's own number first, since the free field
// is built from it, then the bar code, then the typeable line.
SlipFace slipFace(const Beneficiary& account, const Title& title)
{
    const OurNumber number = ourNumber(account, title.nossoNumero, title.vencimento);
    SlipFace face;
    face.codigoBarras = barCode(bankInfo(account.bank).code, title.vencimento, title.valor,
                                freeField(account, number, title.vencimento));
    // Derived from the finished bar code rather than from the title again, so the line typed by
    // hand and the bars cannot disagree.
    face.linhaDigitavel = formattedLine(typeableLine(face.codigoBarras));
    face.nossoNumero = number.printed;
    face.agenciaCodigo = bankInfo(account.bank).beneficiaryCode(account);
    face.instrucoes = instructions(title);
    return face;
}

// Slips of one call share one account and one logo. An empty title list still returns a report,
// one set to print nothing.
std::unique_ptr<report::Report> slipReport(const Beneficiary& account, const std::vector<Title>& titles,
                                           const QString& logoFolder)
{
    auto rows = std::make_shared<report::MemorySource>(kFields);
    // An error thrown for any title leaves this function, so no partial batch is returned.
    for (const Title& title : titles)
        rows->addRow(rowOf(account, title, slipFace(account, title)));

    auto r = std::make_unique<report::Report>(QStringLiteral("Boletos"));
    r->page().setPaper(report::Paper::A4);
    r->page().setMargins(10, 10, 10, 10);
    r->setDataSource(rows);
    r->setPrintIfEmpty(false);
    // The margins leave 297 - 20 = 277 mm of A4 height; the 270 mm band fits on one page, and the
    // forced new page keeps each title on its own sheet.
    report::Band& detail = r->addBand(report::BandType::Detail, 270);
    detail.setForceNewPage(true);
    Face face(detail);
    const QString logo = logoFile(logoFolder, account.bank);
    receipt(face, logo);
    compensation(face, detail, logo);
    return r;
}

} // namespace slip
