/*
 * Finds a product by a typed or scanned code, trying the numeric product code before the bar code.
 * ProductLookup owns up to two Readers, each a prepared statement plus the positions of its
 * columns, created on first use and kept for later calls. A Reader binds the key, copies the
 * single row into a LookedUpProduct and closes the cursor, so the result does not depend on the
 * statement afterwards.
 */
#include "sales/product_lookup.h"

#include "platform/db/sql_query.h"
#include "sales/sale_sql.h"

namespace sales {

namespace {

// CODBARRA_PROD holds 20 characters: a longer text is no bar code.
constexpr int kBarcodeSize = 20;

// The columns read, in the order of their positions in ProductLookup::Reader.
enum Column {
    Cod,
    CodBarra,
    Nome,
    Und,
    Foto,
    UsaGrade,
    UsaCompos,
    Usar,
    Estoque,
    EstoqueMinimo,
    PvVista,
    PvPrazo,
    PvVistaAt,
    PvPrazoAt,
    Promocao,
    PromocaoAt,
    ComissaoAv,
    ComissaoAp,
    ComissaoAtAv,
    ComissaoAtAp,
    ColumnCount
};
// The order must follow Column exactly, since the enum value is the index into this table. A name
// left out would still compile and leave a null pointer at the end.
constexpr std::array<const char*, ColumnCount> kColumnNames = {
    "COD_PROD",      "CODBARRA_PROD",    "NOME_PROD",        "UND_PROD",           "FOTO_PROD",
    "USA_GRADE",     "USA_COMPOSI_PROD", "USAR_PROD",        "ESTOQ_PROD",         "ESTOQ_MIN_PROD",
    "PV_VISTA_PROD", "PV_PRAZO_PROD",    "PV_VISTAAT_PROD",  "PV_PRAZOAT_PROD",    "PROMOCAO",
    "PROMOCAOAT",    "COMISSAO_AV_PROD", "COMISSAO_AP_PROD", "COMISSAOAT_AV_PROD", "COMISSAOAT_AP_PROD"};

} // namespace

ProductLookup::Reader::Reader(db::Connection& connection, const QString& sql)
    : query(std::make_unique<db::SqlQuery>(connection, sql))
{
    // A scan reads its one row once: straight from the fetched message.
    query->setDecodeRows(false);
    // Ties the literal 20 in the header to the enum: a new column does not compile until both
    // agree.
    static_assert(std::tuple_size_v<decltype(at)> == ColumnCount);
    for (int c = 0; c < ColumnCount; ++c) {
        // Positions are resolved by name once, so each later scan reads by index and the SELECT
        // may list its columns in another order. The check below works in debug builds only.
        at[size_t(c)] = query->fieldIndex(QString::fromLatin1(kColumnNames[size_t(c)]));
        Q_ASSERT(at[size_t(c)] >= 0);
    }
}

std::optional<LookedUpProduct> ProductLookup::Reader::find(const db::Value& key)
{
    db::SqlQuery& q = *query;
    q.setParam(0, key);
    q.open();
    if (q.eof())
        return std::nullopt;
    const auto text = [&](Column c) { return q.text(at[size_t(c)]); };
    const auto number = [&](Column c) { return q.number(at[size_t(c)]); };
    const auto money = [&](Column c) { return base::Currency::fromDouble(number(c)); };
    LookedUpProduct p;
    p.cod = qint64(number(Cod));
    p.codBarra = text(CodBarra);
    p.nome = text(Nome);
    p.und = text(Und);
    p.foto = text(Foto);
    p.usaGrade = text(UsaGrade);
    p.usaCompos = text(UsaCompos);
    p.usar = text(Usar);
    p.estoque = number(Estoque);
    p.estoqueMinimo = number(EstoqueMinimo);
    // Aggregate initialisation: these ten values must keep the order in which ProductPrices
    // declares its members.
    p.prices = {money(PvVista),    money(PvPrazo),     money(PvVistaAt),   money(PvPrazoAt),     money(Promocao),
                money(PromocaoAt), number(ComissaoAv), number(ComissaoAp), number(ComissaoAtAv), number(ComissaoAtAp)};
    // One row is all a lookup wants: its cursor closes at once.
    q.close();
    return p;
}

ProductLookup::ProductLookup(db::Connection& connection) : connection_(connection) {}

ProductLookup::~ProductLookup() = default;

std::optional<LookedUpProduct> ProductLookup::find(const QString& text)
{
    const QString code = text.trimmed();
    if (code.isEmpty())
        return std::nullopt;
    // Each statement is prepared when first wanted: a scanner never types a code.
    qint64 cod = 0;
    // A number that matches no product code falls through, because an all-digit text may also be a
    // bar code.
    if (sales::asProductCode(code, cod)) {
        if (!byCode_)
            byCode_.emplace(connection_, sql::productByCode());
        if (auto p = byCode_->find(db::Value(db::FieldType::BigInt, QVariant::fromValue(cod))))
            return p;
    }
    // Tested after the code lookup, on the trimmed text: 20 characters are still searched, 21 are
    // not.
    if (code.size() > kBarcodeSize)
        return std::nullopt;
    if (!byBarcode_)
        byBarcode_.emplace(connection_, sql::productByBarcode());
    auto p = byBarcode_->find(db::Value(db::FieldType::VarChar, code));
    if (p)
        p->byBarcode = true;
    return p;
}

} // namespace sales
