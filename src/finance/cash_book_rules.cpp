/*
 * Holds the cash book's decisions apart from its window: who may see, write or delete entries,
 * whether an entry is complete, and which totals are shown. An operator travels as the list text
 * "code-user", written by operatorItems and taken apart again by operatorCodeOf and
 * operatorUserOf, so the three must agree on the format.
 */
#include "finance/cash_book_rules.h"

#include "platform/db/sql_query.h"
#include "shell/session.h"

namespace finance {

QStringList cashKinds()
{
    return {QStringLiteral("Dinheiro"), QStringLiteral("Cheque"),   QStringLiteral("Cartão"),
            QStringLiteral("Din/chq"),  QStringLiteral("Din/cart"), QStringLiteral("Din/chq/cart")};
}

QStringList operatorItems(db::Connection& c)
{
    // Has no dash, so operatorCodeOf turns it into 0, the value listsAllOperators takes as
    // everyone.
    QStringList items{QStringLiteral("Todos")};
    db::SqlQuery q(c, QStringLiteral("SELECT CODIGO, USUARIO FROM OPERADOR ORDER BY CODIGO"));
    for (q.open(); !q.eof(); q.next())
        items << q.field(0).asString() + QLatin1Char('-') + q.field(1).asString().trimmed();
    return items;
}

qint64 operatorCodeOf(const QString& item)
{
    const qsizetype dash = item.indexOf(QLatin1Char('-'));
    return dash < 0 ? 0 : item.left(dash).trimmed().toLongLong();
}

QString operatorUserOf(const QString& item)
{
    // Cuts at the first dash, so "7-ANA-B" gives the user "ANA-B" and the code 7.
    const qsizetype dash = item.indexOf(QLatin1Char('-'));
    return dash < 0 ? QString() : item.mid(dash + 1);
}

bool mayWriteOthersCash(const shell::Session& s)
{
    return s.perm_movcaixaoutro == 1;
}

// Wider than mayWriteOthersCash: aut_acesso alone lets an operator look but not change.
bool maySeeOthersCash(const shell::Session& s)
{
    return s.perm_movcaixaoutro == 1 || s.aut_acesso == 1;
}

bool mayDeleteCashEntries(const shell::Session& s)
{
    // Level 3 can list all operators, yet needs aut_exclusao to delete.
    return s.nivel_oper == 1 || s.nivel_oper == 2 || s.aut_exclusao == 1;
}

bool listsAllOperators(const shell::Session& s, qint64 selected)
{
    return selected == 0 && s.nivel_oper >= 1 && s.nivel_oper <= 3;
}

QString otherOperatorRefusal()
{
    return QStringLiteral("O Acesso a Alterar/Incluir ou Excluir Movimento de Caixa de Outros Operadores não está "
                          "sendo permitido em seu Cadastro de operador!");
}

QString otherOperatorsViewRefusal()
{
    return QStringLiteral("Você não tem autorização para ver os lançamentos de outros usuários ou de TODOS");
}

QString deleteRefusal()
{
    return QStringLiteral("Você não tem autorização excluir lançamentos!");
}

EntryCheck checkEntry(const CashEntryInput& input)
{
    // Tested first, so a blank form is passed over without a message, even though its category and
    // type are missing too.
    if (input.description.isEmpty() || input.amount == 0)
        return EntryCheck::Ignored;
    if (input.category.isEmpty())
        return EntryCheck::NoCategory;
    if (input.type.isEmpty())
        return EntryCheck::NoType;
    return EntryCheck::Ok;
}

QString entryCheckText(EntryCheck check)
{
    switch (check) {
    case EntryCheck::NoCategory:
        return QStringLiteral("Favor informe a Categoria!");
    case EntryCheck::NoType:
        return QStringLiteral("Favor informe o Tipo (D-Débito ou C-Crédito!");
    // Both give an empty text, meaning there is nothing to tell the user.
    case EntryCheck::Ok:
    case EntryCheck::Ignored:
        break;
    }
    return {};
}

CashTotalsView totalsView(const ledger::CashDayTotals& t, bool allSelected)
{
    const QString none = QStringLiteral(" - ");
    CashTotalsView v;
    // With everyone selected the figures come from the "other" sums, and the two balances, which
    // set one operator against the rest, show a dash; the total is the same either way.
    v.credit = (allSelected ? t.otherCredit : t.credit).format();
    v.debit = (allSelected ? t.otherDebit : t.debit).format();
    v.operatorBalance = allSelected ? none : t.balance().format();
    v.othersBalance = allSelected ? none : t.otherBalance().format();
    v.total = t.total().format();
    return v;
}

} // namespace finance
