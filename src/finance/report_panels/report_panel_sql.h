#pragma once
// What the report panels of the class and booklet windows read. Dates, codes
// and names picked from lists travel as bound parameters; only the fixed
// pieces of each statement are text.

#include "platform/db/bound_statement.h"

#include <QDate>
#include <QString>

namespace finance::relatorios {

using Statement = db::BoundStatement;

// --- monthly receivables and payables ---------------------------------------

// "A RECEBER" / "A PAGAR": due in the month, nothing paid yet;
// "JÁ RECEBIDAS" / "JÁ PAGAS": paid in the month.
enum class Situacao { Abertas, Quitadas };

struct Periodo {
    QDate primeiro;
    QDate ultimo;
};
// From day 1 to the month's last day (28 to 31, leap years counted).
Periodo periodoDoMes(int ano, int mes);

// CODCLI_REC, VENC_REC, N_PARC, VLR_REC, DESC_REC, JUROS_REC, DATAPAG_REC,
// TOTAL_REC, NOME_CLI.
Statement contasAReceberDoMes(Situacao situacao, const Periodo& periodo);
// N_DOC_PAG, VENC_PAG, N_PARC_PAG, VLR_PAG, DATAPAG_PAG, TOTAL_PAG,
// CATEGORIA_PAG, NOME_FOR.
Statement contasAPagarDoMes(Situacao situacao, const Periodo& periodo);

// --- products: price table and stock balance ------------------------------

// Products with their supplier, class and subclass (inner joins), by class,
// subclass and name.
Statement tabelaDePrecos();

enum class Agrupamento { Classe, Fornecedor };
struct FiltroBalanco {
    QString classe; // NOME_CLA; empty: every class
    QString fornecedor; // NOME_FOR; empty: every supplier
    bool semEstoqueZerado = false; // leave out stock below 1
    Agrupamento agrupamento = Agrupamento::Classe;
};
// The price table's columns, filtered; by supplier first when grouped by it.
Statement balanco(const FiltroBalanco& filtro);
Statement nomesDasClasses();
Statement nomesDosFornecedores();

// --- sales commission -----------------------------------------------------

// AUTCOD_VDD, NOME_VDD of the employees on commission, by name.
Statement vendedoresComissionados();
// Per sale of the seller in the period: DATA_VD, N_PED_VEN, TOTALVENDIDO,
// TOTALCOMISSAO, FORM_PG_VEN, MEIO_PAGTO_VEN, MODO ("Atacado" / "Varejo").
Statement comissaoDoVendedor(int vendedor, const QDate& de, const QDate& ate);

} // namespace finance::relatorios
