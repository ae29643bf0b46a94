#pragma once
// Statements of the quotes. Every typed value is a bound parameter.

#include <QString>

namespace sales::quotes::quote_sql {

QString head(); // :ORCAMENTO -> the ORCA_M row
QString products(); // :ORCAMENTO -> ORCA rows in key order
QString services(); // :ORCAMENTO -> ORCA_SERV rows with DESC_SERV, in key order
QString writeHead(); // UPDATE OR INSERT of ORCA_M, every column bound
QString insertProduct(); // ORCA row, RETURNING AUTOCOD_ORC
QString productKeys(); // :ORCAMENTO -> AUTOCOD_ORC
QString deleteProduct(); // :AUTOCOD_ORC
QString drawServiceKey(); // -> ID
QString insertService(); // ORCA_SERV_INS
QString serviceKeys(); // :ORCAMENTO -> AUTOCOD
QString deleteService(); // :AUTOCOD
QString deleteProducts(); // :ORCAMENTO
QString deleteServices(); // :ORCAMENTO
QString deleteHead(); // :ORCAMENTO
QString drawNumber(); // SP_GEN_ORCA_M_ID -> ID
QString holdHead(); // :ORCAMENTO: takes the master row's lock; rows affected 0 = not stored
QString customer(); // :COD_CLI -> NOME_CLI, E_MAIL_CLI

// The search list: COD_ORCM, CODCLI_ORCM, NOMECLI_ORCM, DATA_ORCM, TOTALORCA.
enum class SearchField { Numero, NomeCliente, CodigoCliente };
QString search(SearchField field); // :TEXTO, the start of the column
QString searchAll();

} // namespace sales::quotes::quote_sql
