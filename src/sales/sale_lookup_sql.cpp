/*
 * Builds the SELECT texts of the sale lookup and pairs each search text with the value to bind.
 * The searches share one SELECT that ends inside its WHERE clause, so search() only appends a
 * condition and the order. Nothing is run here and no state changes between calls.
 */
#include "sales/sale_lookup_sql.h"

#include "platform/db/like_pattern.h"

#include <QStringList>

namespace sales::lookup {

namespace {
// The LEFT JOIN keeps sales without a matching customer, and a typed walk-in name wins over the
// registered one. The closing blank matters: the pieces added later start directly with AND or
// ORDER BY.
const QString kSelect = QStringLiteral(
    "SELECT V.AUTOCOD_VEN, V.N_PED_VEN, V.N_NF_VEN, V.DATA_VEN, V.CODCLI_VEN,"
    " CASE WHEN COALESCE(V.CLIENTE_AVULSO_VEN, '') <> '' THEN V.CLIENTE_AVULSO_VEN ELSE C.NOME_CLI END AS NOMECLI_VEN,"
    " V.TOTAL_SERV, V.TIPO_VEN, V.VLR_TOTAL_VEN, V.MEIO_PAGTO_VEN"
    " FROM VENDAS V LEFT JOIN CLIENTES C ON V.CODCLI_VEN = C.COD_CLI"
    " WHERE V.TIPO_VEN = 'Produtos' ");
}

QStringList kindCaptions()
{
    // Captions stand in the order of Kind, so a position in the list is the value of its
    // enumerator.
    return {QStringLiteral("Código do Cliente"), QStringLiteral("Nº do Pedido"), QStringLiteral("Data Venda"),
            QStringLiteral("Nome Cliente"), QStringLiteral("Nome Cliente Avulso")};
}

Statement search(Kind kind, const QString& text, const QDate& date)
{
    const QString order = QStringLiteral(" ORDER BY V.AUTOCOD_VEN");
    // The typed part goes through likeLiteral before the wildcard is added: " 12 " becomes "12%"
    // and finds 12, 120 and 1234.
    const QString pattern = db::likeLiteral(text.trimmed().toUpper()) + QLatin1Char('%');
    // The operand is pasted into the SQL, so it must stay one of the fixed column expressions
    // below; typed text travels only as the bound value.
    const auto like = [&](const char* operand) {
        return Statement{kSelect + QStringLiteral("AND %1 LIKE :VALOR").arg(QLatin1String(operand))
                             + QLatin1String(db::kLikeEscape) + order,
                         pattern};
    };
    switch (kind) {
    case CodigoCliente:
        return like("CAST(V.CODCLI_VEN AS VARCHAR(12))");
    case NumeroPedido:
        return like("CAST(V.N_PED_VEN AS VARCHAR(12))");
    case DataVenda:
        return {kSelect + QStringLiteral("AND V.DATA_VEN = :VALOR") + order, date};
    case NomeCliente:
        return like("C.NOME_CLI");
    case NomeAvulso:
        return like("V.CLIENTE_AVULSO_VEN");
    }
    // Reached only by a number outside the enum, which then lists the sales unfiltered.
    return all();
}

Statement all()
{
    return {kSelect + QStringLiteral("ORDER BY V.AUTOCOD_VEN"), {}};
}

QString saleMaster()
{
    return QStringLiteral("SELECT V.AUTOCOD_VEN, V.N_PED_VEN, V.N_NF_VEN, V.DATA_VEN, V.CODVENDOR_VEN, V.CODCLI_VEN,"
                          " V.FORM_PG_VEN, V.VLR_ENT_VEN, V.IND_DESC_VEN, V.VLR_DES_VEN, V.MEIO_PAGTO_VEN,"
                          " V.VLR_TOTAL_VEN, V.T_COMISSAO_VEN, V.TIPO_VEN, V.ID_CAIXA_VEN, V.N_PAR_VEN, V.COD_OPER_VEN,"
                          " V.END_ENTREGA_VEN, V.CLIENTE_AVULSO_VEN, C.NOME_CLI, V.TOTAL_SERV, V.MODO_VEN, V.STATUS_VEN"
                          " FROM VENDAS V LEFT JOIN CLIENTES C ON V.CODCLI_VEN = C.COD_CLI"
                          " WHERE V.AUTOCOD_VEN = :AUTOCOD_VEN");
}

QString customerOfSale()
{
    return QStringLiteral(
        "SELECT NOME_CLI, LIMITECRED_CLI, END_CLI, COMPL_CLI, BAIRRO_CLI, CIDADE_CLI, ESTADO_CLI, FONE1_CLI, FONE2_CLI"
        " FROM CLIENTES WHERE COD_CLI = :COD_CLI");
}

} // namespace sales::lookup
