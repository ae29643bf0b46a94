/*
 * Builds the SQL text and named bound values of the accessories' queries; nothing is executed
 * here. The note queries start from one shared column list, so their results have the same shape
 * and differ only in filter.
 */
#include "shell/accessory_sql.h"

#include "platform/db/client_dataset.h"
#include "platform/db/like_pattern.h"

namespace accessories {

namespace {

// The trailing space matters: callers append WHERE or JOIN straight after the alias A.
const QString kNoteColumns =
    QStringLiteral("SELECT A.COD_ANOT, A.USU_ANOT, A.COMPART_ANOT, A.USUCOMPART_ANOT, A.TITULO_ANOT, "
                   "A.CONTEUDO_ANOT, A.LIDO_ANOT FROM ANOTAR A ");

} // namespace

Statement operatorList()
{
    return {QStringLiteral("SELECT CODIGO, USUARIO FROM OPERADOR"), {}};
}

Statement loginsOf(int operatorCode, const QDate& day)
{
    return {QStringLiteral("SELECT M.*, O.USUARIO FROM MONIT M, OPERADOR O WHERE M.CODUSU_MON = O.CODIGO "
                           "AND M.CODUSU_MON = :CODIGO AND M.DATALOG_MON = :DATA"),
            {{QStringLiteral("CODIGO"), operatorCode}, {QStringLiteral("DATA"), day}}};
}

Statement noLogins()
{
    // The condition 1 = 0 rules out every row, while the select list matches loginsOf, so a view
    // keeps the same columns before and after an operator is chosen.
    return {QStringLiteral("SELECT M.*, O.USUARIO FROM MONIT M, OPERADOR O WHERE M.CODUSU_MON = O.CODIGO "
                           "AND M.CODUSU_MON = 0 AND 1 = 0"),
            {}};
}

Statement notesOf(int operatorCode)
{
    return {kNoteColumns + QStringLiteral("WHERE A.USU_ANOT = :CODIGO OR A.COMPART_ANOT = 1 ORDER BY A.TITULO_ANOT"),
            {{QStringLiteral("CODIGO"), operatorCode}}};
}

Statement notesByTitle(int operatorCode, const QString& text, TitleMatch match)
{
    // Escaping comes before the wildcards are added, so only the added "%" act as wildcards.
    // Typing " 50% " with Anywhere gives "%50\%%"; empty text gives "%%", which matches every
    // non-null title.
    const QString typed = db::likeLiteral(text.trimmed().toUpper());
    const QString pattern =
        (match == TitleMatch::Anywhere ? QStringLiteral("%") : QString()) + typed + QStringLiteral("%");
    // The parentheses make the title filter apply to own and shared notes alike. The inner join
    // drops notes whose author is no longer in OPERADOR.
    return {kNoteColumns
                + QStringLiteral("JOIN OPERADOR O ON A.USU_ANOT = O.CODIGO "
                                 "WHERE (A.USU_ANOT = :CODIGO OR A.COMPART_ANOT = 1) "
                                 "AND A.TITULO_ANOT LIKE :PADRAO ESCAPE '\\' ORDER BY A.TITULO_ANOT"),
            {{QStringLiteral("CODIGO"), operatorCode}, {QStringLiteral("PADRAO"), pattern}}};
}

Statement unreadSharedNotes(int operatorCode)
{
    // LIDO_ANOT = 1 marks a note as still waiting to be read. The <> comparison also leaves out
    // rows whose USUCOMPART_ANOT is null.
    return {kNoteColumns
                + QStringLiteral("WHERE A.COMPART_ANOT = 1 AND A.LIDO_ANOT = 1 AND A.USUCOMPART_ANOT <> :CODIGO "
                                 "ORDER BY A.TITULO_ANOT"),
            {{QStringLiteral("CODIGO"), operatorCode}}};
}

Statement operatorName(int operatorCode)
{
    return {QStringLiteral("SELECT USUARIO FROM OPERADOR WHERE CODIGO = :CODIGO"),
            {{QStringLiteral("CODIGO"), operatorCode}}};
}

} // namespace accessories
