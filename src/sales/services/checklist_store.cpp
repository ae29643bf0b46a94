/*
 * Reads a checklist for editing and writes it back for one service order. readChecklist() returns
 * the points of a type merged with the stored answers, and saveChecklist() deletes those answers
 * and inserts the given ones anew. Points left blank are not stored; on the next read they come
 * back as unticked through the outer join in the query. The type name is kept on the order itself,
 * separately from the answers.
 */
#include "sales/services/checklist_store.h"

#include "platform/db/error_text.h"
#include "platform/db/sql_query.h"
#include "platform/db/transaction.h"
#include "sales/services/checklist_sql.h"

namespace sales::services {

QStringList checklistPositions()
{
    return {QStringLiteral("SIM"),   QStringLiteral("NÃO"),   QStringLiteral("BOM"),
            QStringLiteral("RUIM"),  QStringLiteral("ALTO"),  QStringLiteral("BAIXO"),
            QStringLiteral("MÉDIO"), QStringLiteral("POUCO"), QStringLiteral("MUITO")};
}

std::vector<ChecklistAnswer> readChecklist(db::Connection& connection, qint64 ordem, const QString& tipo)
{
    std::vector<ChecklistAnswer> rows;
    db::SqlQuery q(connection, checklist_sql::points());
    q.setString(QStringLiteral("TIPO"), tipo);
    q.setInt(QStringLiteral("ORDEM"), ordem);
    for (q.open(); !q.eof(); q.next())
        rows.push_back({q.field(QStringLiteral("AUTOCOD")).asInt64(), q.field(QStringLiteral("NOME_ITEM")).asString(),
                        q.field(QStringLiteral("USAR_ITEM")).asInt(), q.field(QStringLiteral("VALOR_ITEM")).asString(),
                        q.field(QStringLiteral("OBS_ITEM")).asString()});
    return rows;
}

bool answered(const ChecklistAnswer& a)
{
    // Text made of spaces does not count: usar 0 with a position of "  " and no remark is
    // unanswered, while usar 0 with "BOM" is answered.
    return a.usar == 1 || !a.valor.trimmed().isEmpty() || !a.obs.trimmed().isEmpty();
}

QString saveChecklist(db::Connection& connection, qint64 ordem, qint64 cliente, const QString& tipo,
                      const std::vector<ChecklistAnswer>& answers, const QDate& data)
{
    try {
        // Delete, inserts and type update share this transaction, and the commit comes last, so a
        // failure at any step skips it and the old answers are not given up for a partial set.
        db::Transaction tx(connection);
        // The delete goes by order and not by type, so answers given under a previously chosen
        // type go as well.
        db::SqlQuery del(connection, checklist_sql::deleteAnswers());
        del.setInt(QStringLiteral("ORDEM"), ordem);
        del.execute();
        db::SqlQuery ins(connection, checklist_sql::insertAnswer());
        // One prepared insert serves the whole loop; each pass sets all eight parameters again, so
        // nothing carries over from the point before.
        for (const ChecklistAnswer& a : answers) {
            if (!answered(a))
                continue;
            ins.setInt(QStringLiteral("COD_ORDEM_ITEM"), ordem);
            ins.setInt(QStringLiteral("COD_CLIENTE_ITEM"), cliente);
            ins.setInt(QStringLiteral("COD_ITEM"), a.item);
            ins.setString(QStringLiteral("NOME_ITEM"), a.nome);
            ins.setInt(QStringLiteral("USAR_ITEM"), a.usar);
            ins.setString(QStringLiteral("VALOR_ITEM"), a.valor);
            ins.setDate(QStringLiteral("DATA_ITEM"), data);
            ins.setString(QStringLiteral("OBS_ITEM"), a.obs);
            ins.execute();
        }
        // This runs even when no point was answered, so the order still remembers the chosen type.
        db::SqlQuery tipoDaOrdem(connection, checklist_sql::orderType());
        tipoDaOrdem.setString(QStringLiteral("TIPO"), tipo);
        tipoDaOrdem.setInt(QStringLiteral("ORDEM"), ordem);
        tipoDaOrdem.execute();
        tx.commit();
        // The empty string signals success; the catch below turns a std::exception into the text
        // to show.
        return {};
    } catch (const std::exception& e) {
        return QStringLiteral("Falha na gravação do Check List da Ordem de Serviço! DETALHE:") + db::describeError(e);
    }
}

} // namespace sales::services
