/*
 * Builds the queries behind the slip lists and maps the remittance window's choices to them. A
 * statement starts from one shared SELECT of open instalments and gains the conditions of the
 * chosen list, then a filter by customer or by due date, then the order. Parameters are added
 * beside the conditions that name them, so text and values must be changed together.
 */
#include "finance/slip_sql.h"

namespace finance::slips {
namespace {

// The left join keeps instalments whose customer row is missing. The text ends inside its WHERE
// clause, which is why every later condition starts with " AND".
const QString kColumns = QStringLiteral(
    "SELECT R.LANC_REC, R.CODVENDA_REC, R.CODPED_REC, R.CODCLI_REC, R.NS_NUMCONTRL_REC, C.NOME_CLI, C.END_CLI,"
    " C.BAIRRO_CLI, C.COMPL_CLI, C.CIDADE_CLI, C.ESTADO_CLI, C.CEP_CLI, C.CPFCNPJ_CLI, C.E_MAIL_CLI, R.VLR_REC,"
    " R.MEIO_PAGTO_REC, R.BOLETO_REC, R.NS_NUM_REC, R.BANCO_BOLETO_REC, R.BOLETOIMPR_REC, R.INVREME_REC, R.VENC_REC,"
    " R.JUROS_REC, R.TOTAL_REC, R.NUM_CONTABOLETO_REC, R.N_PARC, R.FORM_PAG, R.DESC_REC, R.DESCR_REC, R.DATAPAG_REC"
    " FROM RECEBER R LEFT JOIN CLIENTES C ON R.CODCLI_REC = C.COD_CLI WHERE R.DATAPAG_REC IS NULL");

} // namespace

customers::Statement listStatement(SlipList list, const ListFilter& f)
{
    customers::Statement s;
    s.sql = kColumns;
    switch (list) {
    case SlipList::SemBoleto:
        s.sql += QStringLiteral(" AND R.BOLETO_REC IS NULL");
        break;
    case SlipList::Gerados:
        s.sql += QStringLiteral(" AND R.BOLETO_REC = 'SIM' AND R.NUM_CONTABOLETO_REC = :CONTA");
        break;
    case SlipList::NaoRemetidos:
        s.sql +=
            QStringLiteral(" AND R.BOLETO_REC = 'SIM' AND R.NUM_CONTABOLETO_REC = :CONTA AND R.INVREME_REC IS NULL");
        break;
    case SlipList::Remetidos:
        s.sql += QStringLiteral(
            " AND R.BOLETO_REC = 'SIM' AND R.NUM_CONTABOLETO_REC = :CONTA AND R.INVREME_REC IS NOT NULL");
        break;
    }
    // Instalments without a slip are listed for all accounts; their SQL has no :CONTA, so none is
    // bound.
    if (list != SlipList::SemBoleto)
        s.params.emplace_back(QStringLiteral("CONTA"), f.account);
    // The two filters exclude each other: by customer the dates are ignored, otherwise the
    // customer is. BETWEEN includes both end dates.
    if (f.byCustomer) {
        s.sql += QStringLiteral(" AND R.CODCLI_REC = :CLIENTE");
        s.params.emplace_back(QStringLiteral("CLIENTE"), f.customer);
    } else {
        s.sql += QStringLiteral(" AND R.VENC_REC BETWEEN :DE AND :ATE");
        s.params.emplace_back(QStringLiteral("DE"), f.from);
        s.params.emplace_back(QStringLiteral("ATE"), f.to);
    }
    // LANC_REC comes last to give rows with the same due date a fixed order.
    s.sql += list == SlipList::SemBoleto ? QStringLiteral(" ORDER BY R.VENC_REC, R.LANC_REC")
                                         : QStringLiteral(" ORDER BY R.VENC_REC, R.N_PARC, R.LANC_REC");
    return s;
}

// The positions matter: remittanceList decides by index, so adding or moving an entry here means
// changing its cases too.
QStringList remittanceChoices()
{
    return {QStringLiteral("PESQUISAR BOLETOS NÃO REMETIDO, COM VENCIMENTO ENTRE"),
            QStringLiteral("PESQUISAR BOLETOS NÃO REMETIDO POR CLIENTE"),
            QStringLiteral("-----"),
            QStringLiteral("PESQUISAR BOLETOS JÁ REMETIDO, COM VENCIMENTO ENTRE"),
            QStringLiteral("PESQUISAR BOLETOS JÁ REMETIDO POR CLIENTE"),
            QString()};
}

// Choice 4 gives the sent slips and sets byCustomer to true; choice 0 gives the unsent ones by due
// date. byCustomer is written on every call and must not be null.
std::optional<SlipList> remittanceList(int choice, bool* byCustomer)
{
    *byCustomer = choice == 1 || choice == 4;
    switch (choice) {
    case 0:
    case 1:
        return SlipList::NaoRemetidos;
    case 3:
    case 4:
        return SlipList::Remetidos;
    // The dashes at 2, the empty entry at 5 and any index outside the list, such as -1, select no
    // list.
    default:
        return std::nullopt;
    }
}

} // namespace finance::slips
