/*
 * Describes the accepted sheets as data and turns such a description into SQL. One builder per
 * target fills an ImportLayout; importLayout builds them together on first use and hands out
 * references picked by the enum's value. insertStatement and anyRowStatement then work on a layout
 * without asking which target it is. The order of layout.columns decides the order of the insert's
 * markers, so the code that binds the values has to walk the same list in the same order.
 */
#include "tools/import_layouts.h"

#include <QStringList>

namespace tools {

namespace {

using C = Conversion;

// Columns read in sheet order, one sheet column each, starting at column 1.
std::vector<ImportColumn> inOrder(std::initializer_list<std::pair<const char*, Conversion>> columns)
{
    std::vector<ImportColumn> out;
    // The number comes from the position: the first entry gets 1, the twentieth 20. An entry put
    // in the middle renumbers those after it, so the list must mirror the sheet without gaps.
    int sheet = 1;
    for (const auto& [name, conversion] : columns)
        out.push_back({QString::fromLatin1(name), conversion, sheet++});
    return out;
}

// The braces fill ImportLayout in member order, so a new member in the struct has to be added at
// the same place in the five builders. The two empty pairs are columns and notEmptyText, both set
// further down. The 20 has to equal the last number inOrder gives out, here RAMO_FOR.
ImportLayout fornecedores()
{
    ImportLayout l{ImportTarget::Fornecedores,
                   QStringLiteral("FORNECEDOR"),
                   QStringLiteral("AUTCOD_FOR"),
                   QStringLiteral("GEN_FORNECEDOR_ID"),
                   20,
                   {},
                   {},
                   QStringLiteral("DELETE FROM FORNECEDOR")};
    l.columns = inOrder(
        {{"AUTCOD_FOR", C::Integer}, {"NOME_FOR", C::Text},       {"TIPO_FOR", C::Text},        {"END_FOR", C::Text},
         {"COMPL_FOR", C::Text},     {"BAIRRO_FOR", C::Text},     {"CIDADE_FOR", C::Text},      {"UF_FOR", C::Text},
         {"CEP_FOR", C::Text},       {"CNPJ_FOR", C::Text},       {"INSC_EST_FOR", C::Text},    {"FONE1_FOR", C::Text},
         {"FONE2_FOR", C::Text},     {"FONE3_FOR", C::Text},      {"SITE_FOR", C::Text},        {"E_MAIL_FOR", C::Text},
         {"REPRES_FOR", C::Text},    {"FONE1_REPR_FOR", C::Text}, {"E_MAIL_REPR_FOR", C::Text}, {"RAMO_FOR", C::Text}});
    l.notEmptyText = QStringLiteral(
        "Existem fornecedores cadastrado na Tabela. Não é permitido a Importação com outros fornecedores já "
        "cadastrados, terá que excluí-los antes.");
    return l;
}

// Thirty sheet columns fill thirty-one table columns. inOrder covers sheet columns 1 to 23,
// USAR_PROD gets a constant, and the loop covers 24 to 30.
ImportLayout produtos()
{
    ImportLayout l{ImportTarget::Produtos,
                   QStringLiteral("PRODUTOS"),
                   QStringLiteral("COD_PROD"),
                   QStringLiteral("COD_PRODUTO"),
                   30,
                   {},
                   {},
                   QStringLiteral("DELETE FROM PRODUTOS")};
    l.columns =
        inOrder({{"COD_PROD", C::Integer},        {"NOME_PROD", C::Text},         {"DATAC_PROD", C::DateOrNone},
                 {"CODFOR_PROD", C::Integer},     {"UND_PROD", C::Text},          {"FOTO_PROD", C::Text},
                 {"ESTOQ_PROD", C::Number},       {"CUST_PROD", C::Money},        {"IPI_PROD", C::Number},
                 {"C_EXTRA_PROD", C::Money},      {"FRETE_PROD", C::Number},      {"CUSTF_PROD", C::Money},
                 {"ML_PRAZO_PROD", C::Number},    {"PV_VISTA_PROD", C::Money},    {"PV_PRAZO_PROD", C::Money},
                 {"ML_PRAZOAT_PROD", C::Number},  {"PV_VISTAAT_PROD", C::Money},  {"PV_PRAZOAT_PROD", C::Money},
                 {"DESC_MAX_PROD", C::Number},    {"DESC_MAXAT_PROD", C::Number}, {"CODCLASSE_PROD", C::ZeroInteger},
                 {"CODSUBCLA_PROD", C::ZeroText}, {"REF_PROD", C::Text}});
    // Sheet column 0 marks a value that comes from no cell. The entry takes a place in the insert
    // but none in the sheet, which is why it can't go through inOrder: that would number it 24 and
    // push the rest one column to the right.
    l.columns.push_back({QStringLiteral("USAR_PROD"), C::FixedS, 0});
    // Goes on after REF_PROD, sheet column 23. The seven names take 24 to 30, which ends exactly
    // at the layout's sheetColumns.
    int sheet = 24;
    // Columns 28 and 29 follow their titles: cash, then credit.
    for (const char* name : {"ESTOQ_MIN_PROD", "CODBARRA_PROD", "COMISSAO_AV_PROD", "COMISSAO_AP_PROD",
                             "COMISSAOAT_AV_PROD", "COMISSAOAT_AP_PROD", "DATA_VENC_PROD"}) {
        const QString column = QString::fromLatin1(name);
        // The bar code is kept as text, since a number would lose leading zeros. The expiry date
        // may be blank, and the remaining five names, minimum stock and commissions, are floating
        // point.
        const Conversion conversion = column == QLatin1String("CODBARRA_PROD") ? C::Text
            : column == QLatin1String("DATA_VENC_PROD")                        ? C::DateOrNone
                                                                               : C::Number;
        l.columns.push_back({column, conversion, sheet++});
    }
    l.notEmptyText = QStringLiteral(
        "Existem produtos cadastrado na Tabela de PRODUTOS. Não é permitido a Importação com outros produtos já "
        "cadastrados, terá que excluí-los antes.");
    return l;
}

// The sheet has 34 columns but only 33 are read. Column 34 counts in sheetColumns, yet OBS_CLI is
// filled with the FixedNada constant instead of that cell. instructionText names position 34 by
// its number, so a change to the columns here has to be carried over there.
ImportLayout clientes()
{
    ImportLayout l{ImportTarget::Clientes,
                   QStringLiteral("CLIENTES"),
                   QStringLiteral("COD_CLI"),
                   QStringLiteral("GEN_CLIENTES_ID"),
                   34,
                   {},
                   {},
                   QStringLiteral("DELETE FROM CLIENTES")};
    l.columns =
        inOrder({{"COD_CLI", C::Integer},        {"TIPO_CLI", C::Text},          {"DATACAD_CLI", C::DateOrNone},
                 {"NOME_CLI", C::Text},          {"NOMEFANT_CLI", C::Text},      {"END_CLI", C::Text},
                 {"COMPL_CLI", C::Text},         {"BAIRRO_CLI", C::Text},        {"CIDADE_CLI", C::Text},
                 {"ESTADO_CLI", C::Text},        {"CEP_CLI", C::Text},           {"DATANASC_CLI", C::DateOrNone},
                 {"CPFCNPJ_CLI", C::Text},       {"RG_INSC_CLI", C::Text},       {"ESTCIVIL_CLI", C::Text},
                 {"PROF_CLI", C::Text},          {"TRAB_CLI", C::Text},          {"CARGO_CLI", C::Text},
                 {"RENDA_CLI", C::Number},       {"FONETRAB_CLI", C::Text},      {"MAE_CLI", C::Text},
                 {"PAI_CLI", C::Text},           {"FONE1_CLI", C::Text},         {"FONE2_CLI", C::Text},
                 {"FONE3_CLI", C::Text},         {"LIMITECRED_CLI", C::Number},  {"SALDO_CRED", C::Number},
                 {"REF_COM1_CLI", C::Text},      {"REF_COM1_FONE_CLI", C::Text}, {"REF_PES1_CLI", C::Text},
                 {"REF_PES1_FONE_CLI", C::Text}, {"ATIVO_CLI", C::ActiveFlag},   {"E_MAIL_CLI", C::Text}});
    l.columns.push_back({QStringLiteral("OBS_CLI"), C::FixedNada, 0});
    l.notEmptyText = QStringLiteral(
        "Existem Clientes cadastrados na Tabela de CLIENTES. Não é permitido a Importação com outros clientes já "
        "cadastrados, terá que excluí-los antes.");
    return l;
}

// Shared by receber and pagar, which place it straight into their initializers. It is a global
// built during program start, so importLayout must not be called from the initializer of a global
// in another source file: this text might not exist yet.
const QString kContas = QStringLiteral(
    "Existem contas cadastrada na Tabela. Não é permitido a Importação com outras contas já cadastrados, terá que "
    "excluí-los antes.");

// Amounts are Money, fixed point, rather than Number, so cents are not subject to floating point
// rounding. N_PARC is Text and keeps the instalment as the cell shows it.
ImportLayout receber()
{
    ImportLayout l{ImportTarget::Receber,
                   QStringLiteral("RECEBER"),
                   QStringLiteral("LANC_REC"),
                   QStringLiteral("GEN_RECEBER_ID"),
                   12,
                   {},
                   kContas,
                   QStringLiteral("DELETE FROM RECEBER")};
    l.columns = inOrder({{"LANC_REC", C::Integer},
                         {"DATA_LANC_REC", C::DateOrNone},
                         {"CODCLI_REC", C::Integer},
                         {"N_PARC", C::Text},
                         {"VLR_REC", C::Money},
                         {"DESC_REC", C::Money},
                         {"JUROS_REC", C::Money},
                         {"VENC_REC", C::DateOrNone},
                         {"DATAPAG_REC", C::DateOrNone},
                         {"TOTAL_REC", C::Money},
                         {"VENDEDOR_REC", C::Integer},
                         {"DATA_BAIXA_REC", C::DateOrNone}});
    return l;
}

// Not a mirror of receber. Here the due date is sheet column 8 and comes before discount and
// interest (9 and 10), while in receber those two are 6 and 7 and the due date follows them.
// Document number and description are extra and there is no seller, which makes 13 columns instead
// of 12.
ImportLayout pagar()
{
    ImportLayout l{ImportTarget::Pagar,
                   QStringLiteral("PAGAR"),
                   QStringLiteral("LANC_PAG"),
                   QStringLiteral("GEN_PAGAR_ID"),
                   13,
                   {},
                   kContas,
                   QStringLiteral("DELETE FROM PAGAR")};
    l.columns = inOrder({{"LANC_PAG", C::Integer},
                         {"DATA_LANC_PAG", C::DateOrNone},
                         {"N_DOC_PAG", C::Text},
                         {"COD_FOR_PAG", C::Integer},
                         {"DESCR_PAG", C::Text},
                         {"N_PARC_PAG", C::Text},
                         {"VLR_PAG", C::Money},
                         {"VENC_PAG", C::DateOrNone},
                         {"DESC_PAG", C::Money},
                         {"JUROS_PAG", C::Money},
                         {"DATAPAG_PAG", C::DateOrNone},
                         {"TOTAL_PAG", C::Money},
                         {"DATA_BAIXA_PAG", C::DateOrNone}});
    return l;
}

} // namespace

// The enum's value is the index: Receber is 3 and picks the fourth entry. The builders therefore
// have to be listed in the order of the enumerators, and a new target needs its layout at the
// matching place, as the index is not checked. The vector is static and not changed later, so the
// returned reference stays good while the program runs.
const ImportLayout& importLayout(ImportTarget target)
{
    static const std::vector<ImportLayout> layouts{fornecedores(), produtos(), clientes(), receber(), pagar()};
    return layouts[static_cast<size_t>(target)];
}

// The order shown is held apart from the enum, so the list can be rearranged without upsetting the
// index importLayout relies on. A new target has to be added here as well to be offered.
const std::vector<ImportTarget>& importTargetsInListOrder()
{
    static const std::vector<ImportTarget> order{ImportTarget::Fornecedores, ImportTarget::Produtos,
                                                 ImportTarget::Clientes, ImportTarget::Receber, ImportTarget::Pagar};
    return order;
}

QString importTargetName(ImportTarget target)
{
    switch (target) {
    case ImportTarget::Fornecedores:
        return QStringLiteral("FORNECEDORES");
    case ImportTarget::Produtos:
        return QStringLiteral("PRODUTOS");
    case ImportTarget::Clientes:
        return QStringLiteral("CLIENTES");
    case ImportTarget::Receber:
        return QStringLiteral("CONTAS A RECEBER");
    case ImportTarget::Pagar:
        return QStringLiteral("CONTAS A PAGAR");
    }
    return {};
}

// Names and markers grow in the same loop, so their counts always agree. Columns with a fixed
// value get a marker too: products give 31 markers for 30 sheet columns, and the constant has to
// be bound like the others. Table and column names do go into the text, so they must come from a
// layout and not from the sheet.
QString insertStatement(const ImportLayout& layout)
{
    QStringList names;
    QStringList markers;
    for (const ImportColumn& column : layout.columns) {
        names << column.column;
        markers << QStringLiteral("?");
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(layout.table, names.join(QStringLiteral(", ")), markers.join(QStringLiteral(", ")));
}

// FIRST 1 is Firebird's row limit, so the server stops at the first row instead of counting the
// table. An empty table gives no row at all rather than a 0, so the caller has to test whether a
// row came back.
QString anyRowStatement(const ImportLayout& layout)
{
    return QStringLiteral("SELECT FIRST 1 1 FROM %1").arg(layout.table);
}

} // namespace tools
