/*
 * Builds a one-record A4 report entirely in the constructor. The current row is first copied into
 * a memory source under upper-case names, together with one derived column, and the bands are then
 * laid out over that source. The table of items drives the detail band: captions are fixed labels,
 * while values are bound to the source by field name. A new field therefore needs just a table
 * entry, provided the dataset has it and the position is free.
 */
#include "registers/customers/unt_rel_ficha_cliente.h"

#include "platform/db/client_dataset.h"
#include "platform/db/field.h"
#include "platform/report/memory_source.h"

namespace {

// One caption with its value, in millimetres from the corner of the detail band. The value starts
// 1 mm after the caption: NOME has left 40 and caption width 13, so its value runs from 54 to 144,
// just short of TIPO at 145.
struct Item {
    const char* caption; // UTF-8
    const char* field;
    qreal left, top, captionWidth, width;
    // Entries without a mask get an empty string instead of a null pointer.
    const char* mask = "";
};

// Captions and values, in lines of 6 mm under the heading.
constexpr Item kItems[] = {
    {"CÓDIGO:", "COD_CLI", 0, 0, 16, 20},
    {"NOME:", "NOME_CLI", 40, 0, 13, 90},
    {"TIPO:", "TIPO_TEXTO", 145, 0, 11, 30},
    {"CADASTRO:", "DATACAD_CLI", 0, 6, 22, 22},
    {"END.:", "END_CLI", 46, 6, 11, 90},
    {"Nº", "NUM_CLI", 150, 6, 7, 30},
    {"COMPLEMENTO:", "COMPL_CLI", 0, 12, 29, 66},
    {"BAIRRO:", "BAIRRO_CLI", 100, 12, 17, 70},
    {"CIDADE:", "CIDADE_CLI", 0, 18, 17, 60},
    {"UF:", "ESTADO_CLI", 80, 18, 8, 10},
    {"CEP:", "CEP_CLI", 100, 18, 10, 25},
    {"Apelido/Fantasia", "NOMEFANT_CLI", 0, 24, 34, 90},
    {"DIRETOR/PRESIDENTE:", "DIRPRES_CLI", 0, 30, 44, 50},
    {"GERENTE P/CONTATO:", "GERENTE_CLI", 100, 30, 40, 50},
    {"NASCIMENTO:", "DATANASC_CLI", 0, 36, 26, 22},
    {"CPF/CNPJ:", "CPFCNPJ_CLI", 50, 36, 20, 34},
    {"RG/INSCR. EST.:", "RG_INSC_CLI", 106, 36, 32, 50},
    {"EST. CIVIL:", "ESTCIVIL_CLI", 0, 42, 24, 30},
    {"OUTRO DOCUMENTO:", "OUTRODOC_CLI", 60, 42, 38, 90},
    {"NOME DO PAI:", "PAI_CLI", 0, 48, 27, 70},
    {"NOME DA MÃE:", "MAE_CLI", 100, 48, 28, 62},
    {"PROFISSÃO:", "PROF_CLI", 0, 54, 23, 45},
    {"ONDE TRABALHA:", "TRAB_CLI", 70, 54, 32, 50},
    {"RENDA:", "RENDA_CLI", 155, 54, 14, 21, "#,##0.00"},
    {"FONE TRABALHO:", "FONETRAB_CLI", 0, 60, 32, 30},
    {"E-MAIL:", "E_MAIL_CLI", 70, 60, 15, 105},
    {"TEMPO TRABALHO:", "TEMPOTRAB_CLI", 0, 66, 34, 24},
    {"1º FONE:", "FONE1_CLI", 60, 66, 16, 28},
    {"2º FONE:", "FONE2_CLI", 105, 66, 16, 28},
    {"3º FONE:", "FONE3_CLI", 150, 66, 16, 24},
    {"LIMITE CRÉDITO:", "LIMITECRED_CLI", 0, 72, 33, 30, "#,##0.00"},
    {"CRÉD. DISPONÍVEL:", "SALDO_CRED", 70, 72, 37, 30, "#,##0.00"},
    {"CÔNJUGE:", "CONJ_CLI", 0, 78, 19, 70},
    {"FONE 1:", "FONE1CONJ_CLI", 95, 78, 15, 30},
    {"FONE 2:", "FONE2CONJ_CLI", 145, 78, 15, 30},
    {"REF. PESSOAL:", "REF_PES1_CLI", 0, 84, 29, 80},
    {"FONE:", "REF_PES1_FONE_CLI", 120, 84, 12, 30},
    {"REF. COMERCIAL:", "REF_COM1_CLI", 0, 90, 33, 80},
    {"FONE:", "REF_COM1_FONE_CLI", 120, 90, 12, 30},
    {"QUALIFICAÇÃO:", "QUALIF_CLI", 0, 96, 30, 60},
    {"OBSERVAÇÃO:", "OBS_CLI", 0, 102, 27, 163},
};

} // namespace

TRel_fichacli::TRel_fichacli(const db::ClientDataSet& clientes)
    : QRP_FICHACLI(std::make_unique<report::Report>(QStringLiteral("QRP_FICHACLI")))
{
    // The two lists run in parallel: a value belongs to the name at the same index, so both must
    // grow together. Names are upper-cased to match the spelling in the item table.
    QStringList names;
    QVariantList row;
    for (int i = 0; i < clientes.fieldCount(); ++i) {
        names << clientes.field(i)->name().toUpper();
        row << clientes.field(i)->value();
    }
    // Trimmed so that padding blanks do not defeat the comparison. A type other than F or J prints
    // as an empty text.
    const QString tipo = clientes.fieldByName(QStringLiteral("TIPO_CLI"))->asString().trimmed();
    names << QStringLiteral("TIPO_TEXTO");
    row << (tipo == QLatin1String("F")       ? QStringLiteral("FÍSICA")
                : tipo == QLatin1String("J") ? QStringLiteral("JURÍDICA")
                                             : QString());
    auto source = std::make_shared<report::MemorySource>(names);
    source->addRow(row);

    report::Report& r = *QRP_FICHACLI;
    r.page().setPaper(report::Paper::A4);
    // A4 is 210 mm wide, so these margins leave the 190 mm that the banner and the title span.
    // Other side margins would need other widths there.
    r.page().setMargins(10, 10, 10, 10);
    r.setDataSource(source);

    report::Band& header = r.addBand(report::BandType::PageHeader, 24);
    header.addShape(QStringLiteral("QRS_BANNER"), report::ShapeKind::Rectangle, {0, 0, 190, 12})
        .setFill(QColor(225, 232, 245));
    // Created empty and exposed through the public pointer so that its text can be set after
    // construction. The label is part of the report, so the pointer must not be used once
    // QRP_FICHACLI is gone.
    QRL_EMPRESACLI = &header.addLabel(QStringLiteral("QRL_EMPRESACLI"), QString(), {3, 2, 130, 8});
    QRL_EMPRESACLI->setFontSize(13);
    QRL_EMPRESACLI->setBold(true);
    header
        .addSystemData(QStringLiteral("QRS_EMISSAO"), report::SystemDataKind::Date, {140, 3, 48, 5},
                       QStringLiteral("Emissão: "))
        .setAlignment(Qt::AlignRight | Qt::AlignTop);
    auto& title = header.addLabel(QStringLiteral("QRL_TITULO"), QStringLiteral("FICHA DO CLIENTE"), {0, 15, 190, 7});
    title.setBold(true);
    title.setFontSize(12);
    title.setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    // The last line starts at 102 and is 5 high, ending at 107 within the 110 of the band. One
    // more 6 mm line would need a taller band.
    report::Band& detail = r.addBand(report::BandType::Detail, 110);
    for (const Item& item : kItems) {
        const QString field = QString::fromLatin1(item.field);
        // The field name forms the element names, which stay unique because no field appears twice
        // in the table.
        detail
            .addLabel(QStringLiteral("QRL_") + field, QString::fromUtf8(item.caption),
                      {item.left, item.top, item.captionWidth, 5})
            .setBold(true);
        auto& value = detail.addDataText(QStringLiteral("QRD_") + field, field,
                                         {item.left + item.captionWidth + 1, item.top, item.width, 5});
        value.setMask(QString::fromLatin1(item.mask));
        // The notes may wrap and grow because they are the last entry and have nothing beneath
        // them to cover.
        if (field == QLatin1String("OBS_CLI")) {
            value.setWordWrap(true);
            value.setAutoSize(true);
        }
    }
}

TRel_fichacli::~TRel_fichacli() = default;
