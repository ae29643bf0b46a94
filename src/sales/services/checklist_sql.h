#pragma once
// Statements of the checklists. Every value is a bound parameter.

#include <QString>

namespace sales::services::checklist_sql {

QString types(); // the distinct ITENSPARA
QString items(); // :TIPO -> AUTOCOD, ITENSPARA, NOME_ITEM of the type, by name
QString deleteType(); // :TIPO
QString points(); // :TIPO, :ORDEM -> the type's named points with the order's stored answers
QString deleteAnswers(); // :ORDEM
QString insertAnswer(); // ORDEM_CHECKLIST_INS
QString orderType(); // :TIPO, :ORDEM
QString orderAnswers(); // :ORDEM, :CLIENTE -> NOME_ITEM, VALOR_ITEM, OBS_ITEM

} // namespace sales::services::checklist_sql
