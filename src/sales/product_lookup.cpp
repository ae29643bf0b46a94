#include "sales/product_lookup.h"

#include "platform/db/sql_query.h"
#include "sales/sale_sql.h"

namespace sales {

namespace {

// CODBARRA_PROD holds 20 characters: a longer text is no bar code.
constexpr int kBarcodeSize = 20;

LookedUpProduct productOf(const db::SqlQuery& q)
{
    auto f = [&q](const char* name) -> const db::Value& { return q.field(QString::fromLatin1(name)); };
    auto number = [&f](const char* name) { return f(name).isNull() ? 0.0 : f(name).asDouble(); };
    auto money = [&number](const char* name) { return base::Currency::fromDouble(number(name)); };
    LookedUpProduct p;
    p.cod = f("COD_PROD").asInt64();
    p.codBarra = f("CODBARRA_PROD").asString();
    p.nome = f("NOME_PROD").asString();
    p.und = f("UND_PROD").asString();
    p.foto = f("FOTO_PROD").asString();
    p.usaGrade = f("USA_GRADE").asString();
    p.usaCompos = f("USA_COMPOSI_PROD").asString();
    p.usar = f("USAR_PROD").asString();
    p.estoque = number("ESTOQ_PROD");
    p.estoqueMinimo = number("ESTOQ_MIN_PROD");
    p.prices = {money("PV_VISTA_PROD"),      money("PV_PRAZO_PROD"),     money("PV_VISTAAT_PROD"),
                money("PV_PRAZOAT_PROD"),    money("PROMOCAO"),          money("PROMOCAOAT"),
                number("COMISSAO_AV_PROD"),  number("COMISSAO_AP_PROD"), number("COMISSAOAT_AV_PROD"),
                number("COMISSAOAT_AP_PROD")};
    return p;
}

} // namespace

ProductLookup::ProductLookup(db::Connection& connection) : connection_(connection) {}

ProductLookup::~ProductLookup() = default;

std::optional<LookedUpProduct> ProductLookup::find(const QString& text)
{
    const QString code = text.trimmed();
    if (code.isEmpty())
        return std::nullopt;
    if (!byCode_) {
        byCode_ = std::make_unique<db::SqlQuery>(connection_, sql::productByCode());
        byBarcode_ = std::make_unique<db::SqlQuery>(connection_, sql::productByBarcode());
    }
    qint64 cod = 0;
    if (sales::asProductCode(code, cod)) {
        byCode_->close();
        byCode_->setInt(QStringLiteral("CODIGO"), cod);
        byCode_->open();
        if (!byCode_->eof())
            return productOf(*byCode_);
    }
    if (code.size() > kBarcodeSize)
        return std::nullopt;
    byBarcode_->close();
    byBarcode_->setString(QStringLiteral("CODBARRA"), code);
    byBarcode_->open();
    if (byBarcode_->eof())
        return std::nullopt;
    LookedUpProduct p = productOf(*byBarcode_);
    p.byBarcode = true;
    return p;
}

} // namespace sales
