/*
 * Composes the SQL text and the bound values for the report panels, without running anything.
 * Receivables and payables share contasDoMes, while the price table and the stock balance both
 * extend kProdutos. Those shared texts already contain a WHERE, so further conditions are appended
 * with AND and the ORDER BY comes last. Each value a user picks goes into params under the name of
 * its placeholder.
 */
#include "finance/report_panels/report_panel_sql.h"

namespace finance::relatorios {

namespace {

// The sql passed in must contain both :DATA1 and :DATA2. The callers compare with >= and <=, so
// the first and the last day both count.
Statement entreDatas(QString sql, const Periodo& periodo)
{
    return {std::move(sql), {{QStringLiteral("DATA1"), periodo.primeiro}, {QStringLiteral("DATA2"), periodo.ultimo}}};
}

// The column names are pasted into the SQL text, so they must be fixed strings and never user
// input. The select must end inside its WHERE clause, because the period condition follows with
// AND.
struct Contas {
    const char* select; // columns, tables and join
    const char* vencimento;
    const char* pagamento;
    const char* total;
    const char* ordem; // after the date
};

// Open rows by due date, settled ones by payment date. A row never settled
// may hold no total at all: it is still open.
Statement contasDoMes(const Contas& contas, Situacao situacao, const Periodo& periodo)
{
    const bool abertas = situacao == Situacao::Abertas;
    const QString data = QString::fromLatin1(abertas ? contas.vencimento : contas.pagamento);
    // For open receivables this appends AND R.VENC_REC>=:DATA1 AND R.VENC_REC<=:DATA2 AND
    // COALESCE(R.TOTAL_REC, 0)<=0 ORDER BY R.VENC_REC, C.NOME_CLI, R.N_PARC. For settled ones the
    // date is R.DATAPAG_REC and the test is >0.
    return entreDatas(QString::fromLatin1(contas.select)
                          + QStringLiteral(" AND %1>=:DATA1 AND %1<=:DATA2 AND COALESCE(%2, 0)%3 ORDER BY %1, %4")
                                .arg(data, QString::fromLatin1(contas.total),
                                     abertas ? QStringLiteral("<=0") : QStringLiteral(">0"),
                                     QString::fromLatin1(contas.ordem)),
                      periodo);
}

// The joins sit in the WHERE clause, so a product without a matching supplier, class or subclass
// does not appear at all.
const QString kProdutos = QStringLiteral(
    "SELECT P.UND_PROD, P.COD_PROD, P.CODFOR_PROD, F.NOME_FOR, P.NOME_PROD, P.PV_PRAZO_PROD, P.PV_VISTA_PROD, "
    "P.ESTOQ_PROD, P.CODCLASSE_PROD, P.CUST_PROD, P.CODSUBCLA_PROD, C.NOME_CLA, S.NOME_SUB, P.USAR_PROD, "
    "P.PV_PRAZOAT_PROD, P.PV_VISTAAT_PROD, P.PROMOCAO, P.PROMOCAOAT "
    "FROM PRODUTOS P, FORNECEDOR F, CLASSE C, SUBCLASSE S "
    "WHERE P.CODFOR_PROD=F.AUTCOD_FOR AND C.AUTCOD_CLA=P.CODCLASSE_PROD AND P.CODSUBCLA_PROD=S.COD_SUBCLA");

} // namespace

// For 2024 and month 2 this gives 1 to 29 February, for 2023 it ends on the 28th. A month outside
// 1 to 12 yields two invalid dates.
Periodo periodoDoMes(int ano, int mes)
{
    const QDate primeiro(ano, mes, 1);
    return {primeiro, QDate(ano, mes, primeiro.daysInMonth())};
}

Statement contasAReceberDoMes(Situacao situacao, const Periodo& periodo)
{
    return contasDoMes(
        {"SELECT R.CODCLI_REC, R.VENC_REC, R.N_PARC, R.VLR_REC, R.DESC_REC, R.JUROS_REC, "
         "R.DATAPAG_REC, R.TOTAL_REC, C.NOME_CLI FROM RECEBER R, CLIENTES C WHERE R.CODCLI_REC=C.COD_CLI",
         "R.VENC_REC", "R.DATAPAG_REC", "R.TOTAL_REC", "C.NOME_CLI, R.N_PARC"},
        situacao, periodo);
}

Statement contasAPagarDoMes(Situacao situacao, const Periodo& periodo)
{
    return contasDoMes({"SELECT P.N_DOC_PAG, P.VENC_PAG, P.N_PARC_PAG, P.VLR_PAG, P.DATAPAG_PAG, P.TOTAL_PAG, "
                        "P.CATEGORIA_PAG, F.NOME_FOR FROM PAGAR P, FORNECEDOR F WHERE P.COD_FOR_PAG=F.AUTCOD_FOR",
                        "P.VENC_PAG", "P.DATAPAG_PAG", "P.TOTAL_PAG", "F.NOME_FOR, P.N_PARC_PAG"},
                       situacao, periodo);
}

Statement tabelaDePrecos()
{
    return {kProdutos + QStringLiteral(" ORDER BY C.NOME_CLA, S.NOME_SUB, P.NOME_PROD"), {}};
}

// An empty filter adds neither condition nor parameter, so the text and the list of bound values
// stay in step.
Statement balanco(const FiltroBalanco& filtro)
{
    Statement s{kProdutos, {}};
    if (!filtro.fornecedor.isEmpty()) {
        s.sql += QStringLiteral(" AND F.NOME_FOR=:FORNECEDOR");
        s.params.emplace_back(QStringLiteral("FORNECEDOR"), filtro.fornecedor);
    }
    if (!filtro.classe.isEmpty()) {
        s.sql += QStringLiteral(" AND C.NOME_CLA=:CLASSE");
        s.params.emplace_back(QStringLiteral("CLASSE"), filtro.classe);
    }
    // With the flag set, stock of 0.5 is left out as well as zero. Without it, zero and negative
    // stock down to -10000 remain.
    s.sql +=
        filtro.semEstoqueZerado ? QStringLiteral(" AND P.ESTOQ_PROD>=1") : QStringLiteral(" AND P.ESTOQ_PROD>=-10000");
    // Each group's rows must come together: by its key first.
    s.sql += filtro.agrupamento == Agrupamento::Fornecedor
        ? QStringLiteral(" ORDER BY F.NOME_FOR, P.CODFOR_PROD, C.NOME_CLA, S.NOME_SUB, P.NOME_PROD")
        : QStringLiteral(" ORDER BY C.NOME_CLA, P.CODCLASSE_PROD, S.NOME_SUB, P.NOME_PROD, F.NOME_FOR");
    return s;
}

Statement nomesDasClasses()
{
    return {QStringLiteral("SELECT NOME_CLA FROM CLASSE ORDER BY NOME_CLA"), {}};
}

Statement nomesDosFornecedores()
{
    return {QStringLiteral("SELECT NOME_FOR FROM FORNECEDOR ORDER BY NOME_FOR"), {}};
}

// Only the exact value SIM selects an employee.
Statement vendedoresComissionados()
{
    return {
        QStringLiteral("SELECT AUTCOD_VDD, NOME_VDD FROM FUNCIONARIO WHERE CTRL_COMISSAO_VDD='SIM' ORDER BY NOME_VDD"),
        {}};
}

// The item rows of a sale are summed per day. Two items of 100 less 10 and 50 less 0, with
// commissions 3 and 2, give TOTALVENDIDO 140 and TOTALCOMISSAO 5. Items of one sale dated on
// different days give separate rows. A MODO_VEN other than ATA, null included, reads as Varejo.
Statement comissaoDoVendedor(int vendedor, const QDate& de, const QDate& ate)
{
    Statement s = entreDatas(
        QStringLiteral("SELECT VD.DATA_VD, V.N_PED_VEN, SUM(VD.TOTAL_VD-VD.DESC_VD) AS TOTALVENDIDO, "
                       "SUM(VD.COMISSAO_VD) AS TOTALCOMISSAO, V.FORM_PG_VEN, V.MEIO_PAGTO_VEN, "
                       "CASE WHEN V.MODO_VEN='ATA' THEN 'Atacado' ELSE 'Varejo' END AS MODO "
                       "FROM VENDAS V, VENDAS_DET VD WHERE VD.COD_VD=V.AUTOCOD_VEN AND VD.CODVENDEDOR_VD=:VENDEDOR "
                       "AND VD.DATA_VD>=:DATA1 AND VD.DATA_VD<=:DATA2 "
                       "GROUP BY V.N_PED_VEN, VD.DATA_VD, V.FORM_PG_VEN, V.MEIO_PAGTO_VEN, V.MODO_VEN "
                       "ORDER BY VD.DATA_VD, V.N_PED_VEN"),
        {de, ate});
    // Added after the dates although its placeholder comes first in the text; the pairing goes by
    // name.
    s.params.emplace_back(QStringLiteral("VENDEDOR"), vendedor);
    return s;
}

} // namespace finance::relatorios
