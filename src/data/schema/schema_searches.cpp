#include "data/schema/schema_searches.h"

#include "data/schema/schema_procedure_text.h"

#include <QStringList>

#include <vector>

namespace data {

namespace {

struct Search {
    QString procedure;
    QString where; // :PESQUISA is the searched text
    QString guard; // runs before the search; empty: none
};

// What a family of searches lists, and from where.
struct SearchList {
    QString source;
    QString orderBy;
    std::vector<ProcedureColumn> columns;
    std::vector<Search> searches;
};

std::vector<ProcedureColumn> columnsOf(const QString& table, const QStringList& names)
{
    std::vector<ProcedureColumn> columns;
    for (const QString& name : names)
        columns.push_back(typeOfColumn(table, name));
    return columns;
}

SearchList productSearches()
{
    // The product with its supplier's name and trade name (see CONSPROD_LISTA).
    const QStringList fromSupplier = {"NOME_FOR", "NOME_FAN"};
    std::vector<ProcedureColumn> columns;
    for (const char* name : {"COD_PROD", "NOME_PROD", "CODFOR_PROD", "FOTO_PROD", "NOME_FOR", "ESTOQ_PROD",
                                "PV_VISTA_PROD", "PV_PRAZO_PROD", "PROMOCAO", "CUST_PROD", "USA_GRADE",
                                "PV_VISTAAT_PROD", "PV_PRAZOAT_PROD", "PROMOCAOAT", "REF_PROD", "NOME_FAN"})
        columns.push_back(typeOfColumn(
            fromSupplier.contains(name) ? QStringLiteral("FORNECEDOR") : QStringLiteral("PRODUTOS"), name));

    return {
        QStringLiteral("CONSPROD_LISTA"),
        QStringLiteral("NOME_PROD"),
        columns,
        {
            // Name, maker's reference or supplier's name beginning with the text.
            {QStringLiteral("CONSPROD_NOME"), QStringLiteral("UPPER(NOME_PROD) STARTING WITH :PESQUISA"), {}},
            {QStringLiteral("CONSPROD_REF"), QStringLiteral("UPPER(REF_PROD) STARTING WITH :PESQUISA"), {}},
            {QStringLiteral("CONSPROD_FOR"), QStringLiteral("UPPER(NOME_FOR) STARTING WITH :PESQUISA"), {}},
            // The class whose code is given as text; other text finds nothing.
            {QStringLiteral("CONSPROD_CLAS"), QStringLiteral("CODCLASSE_PROD = CAST(TRIM(:PESQUISA) AS INTEGER)"),
             QStringLiteral("IF (TRIM(PESQUISA) NOT SIMILAR TO '[0-9]{1,9}') THEN\n    EXIT;")},
            // The subclasses whose code begins with the text: a chosen code finds
            // its subclass, typed text every subclass it begins.
            {QStringLiteral("CONSPROD_SUBCLAS"), QStringLiteral("CODSUBCLA_PROD STARTING WITH TRIM(:PESQUISA)"), {}},
        }};
}

SearchList customerSearches()
{
    // Code 0 and below are no customers.
    return {QStringLiteral("CLIENTES"),
            QStringLiteral("NOME_CLI"),
            columnsOf(QStringLiteral("CLIENTES"),
                      {"COD_CLI", "NOME_CLI", "NOMEFANT_CLI", "END_CLI", "NUM_CLI", "BAIRRO_CLI", "CIDADE_CLI",
                       "ESTADO_CLI"}),
            {
                // Name beginning with the text, or containing it.
                {QStringLiteral("CONSCLI_NOME"),
                 QStringLiteral("COD_CLI > 0 AND UPPER(NOME_CLI) STARTING WITH :PESQUISA"),
                 {}},
                {QStringLiteral("CONSCLI_NOMEP"), QStringLiteral("COD_CLI > 0 AND NOME_CLI CONTAINING :PESQUISA"), {}},
            }};
}

QString searchText(const SearchList& list, const Search& search)
{
    const QString guard = search.guard.isEmpty() ? QString() : QStringLiteral("  ") + search.guard + u'\n';
    return QStringLiteral("CREATE PROCEDURE %1 (PESQUISA VARCHAR(250))\n"
                          "RETURNS %2\n"
                          "AS\n"
                          "BEGIN\n"
                          "%3"
                          "  FOR SELECT %4\n"
                          "      FROM %5\n"
                          "      WHERE %6\n"
                          "      ORDER BY %7\n"
                          "      INTO %8\n"
                          "  DO\n"
                          "    SUSPEND;\n"
                          "END^\n")
        .arg(search.procedure, declarationList(list.columns), guard, nameList(list.columns), list.source, search.where,
             list.orderBy, nameList(list.columns, QStringLiteral(":")));
}

} // namespace

QString searchProceduresScript()
{
    QString script = QStringLiteral("SET TERM ^ ;\n");
    for (const SearchList& list : {productSearches(), customerSearches()})
        for (const Search& search : list.searches)
            script += searchText(list, search);
    script += QStringLiteral("SET TERM ; ^\n");
    return script;
}

} // namespace data
