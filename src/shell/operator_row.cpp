/*
 * Lists the operator rights with their captions and copies an OPERADOR record into an OperatorRow.
 * The record can come from a query or from a client dataset; both readers hand small accessor
 * lambdas to one shared function, so the column names are written once.
 */
#include "shell/operator_row.h"

#include "platform/db/client_dataset.h"
#include "platform/db/sql_query.h"

namespace shell {

// The count is part of the return type, so adding a right means changing it in the header and here
// as well.
const std::array<OperatorRight, 14>& operatorRights()
{
    static const std::array<OperatorRight, 14> rights = {{
        {"ALT_SLD_ESTOQ", "Permissão para Alterar Saldo do Estoque"},
        {"ALT_PAGAR", "Permissão para Alterar/Excluir Parcelas em Contas a Pagar"},
        {"ALT_RECEBER", "Permissão para Alterar/Excluir Parcelas em Contas a Receber"},
        {"MOVG_PG", "Permissão para Obter Movimento geral do Contas a pagar"},
        {"MOVG_RC", "Permissão para Obter Movimento geral do Contas a Receber"},
        {"AC_CADPROD", "Permissão para acessar ao Cadastro de Produtos"},
        {"AC_CAIXA", "Permissão para acessar ao Movimento de Caixa"},
        {"PASS_LIMETE_DESC", "Permitir limite de desconto máximo de:              %"},
        {"PERM_EXC_TROCAR", "Permitir Exclusão ou Troca de Produto em Vendas/Serviços Já Concluída"},
        {"PERM_MOVCAIXAOUTRO", "Permitir Movimentar caixa de outro Operador."},
        {"PERM_ACS_CARTCQ", "Permitir ter acesso ao Controle de Cartão/Cheque"},
        {"PAGTO_FUNC", "Permitir ter acesso ao Controle de Pagto a Funcionário"},
        {"PERM_ALT_VEND", "Permitir Alterar Preço de Venda e/ou Serviços nas Vendas"},
        {"PERM_VALE", "Permitir Vendas com Vale Compra"},
    }};
    return rights;
}

namespace {

// The two sources have different field interfaces, so the typed reads come in as callables. A
// column added here is read from both sources, and both must then supply it.
template <class ReadInt, class ReadText, class ReadDouble>
OperatorRow readRow(ReadInt readInt, ReadText readText, ReadDouble readDouble)
{
    OperatorRow row;
    row.codigo = readInt("CODIGO");
    row.usuario = readText("USUARIO");
    // Copied without decoding, as checkPassword expects it for its first argument.
    row.senha = readText("SENHA");
    row.nivel = readInt("NIVEL");
    row.limiteDesc = readDouble("LIMITE_DESC");
    // Ten of the fourteen rights are copied. PASS_LIMETE_DESC, PERM_EXC_TROCAR, PERM_ACS_CARTCQ
    // and PAGTO_FUNC have no member here, so code that needs one of them must read the column
    // itself.
    row.altSldEstoq = readInt("ALT_SLD_ESTOQ");
    row.altReceber = readInt("ALT_RECEBER");
    row.altPagar = readInt("ALT_PAGAR");
    row.movgPg = readInt("MOVG_PG");
    row.movgRc = readInt("MOVG_RC");
    row.acCadprod = readInt("AC_CADPROD");
    row.acCaixa = readInt("AC_CAIXA");
    row.permMovcaixaoutro = readInt("PERM_MOVCAIXAOUTRO");
    row.permVale = readInt("PERM_VALE");
    row.permAltVend = readInt("PERM_ALT_VEND");
    return row;
}

} // namespace

OperatorRow OperatorRow::fromQuery(const db::SqlQuery& query)
{
    // The written return type keeps this a reference; plain deduction would copy the value on each
    // read.
    auto value = [&query](const char* name) -> const db::Value& { return query.field(QString::fromLatin1(name)); };
    return readRow([&](const char* n) { return value(n).asInt(); }, [&](const char* n) { return value(n).asString(); },
                   [&](const char* n) { return value(n).asDouble(); });
}

OperatorRow OperatorRow::fromDataSet(const db::ClientDataSet& dataSet)
{
    // The result is dereferenced directly, so the dataset must contain each column that readRow
    // names.
    auto field = [&dataSet](const char* name) { return dataSet.fieldByName(QString::fromLatin1(name)); };
    return readRow([&](const char* n) { return field(n)->asInteger(); },
                   [&](const char* n) { return field(n)->asString(); },
                   [&](const char* n) { return field(n)->asFloat(); });
}

} // namespace shell
