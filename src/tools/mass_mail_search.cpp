/*
 * Builds the SELECT, bound parameters and grid columns for one search from a fixed description of
 * each group. campos() lists the field names of a description and pesquisa() matches the chosen
 * name against the same description, so the fields offered and the fields accepted stay in step. A
 * name that matches nothing leaves valida false while sql and colunas are still filled, so callers
 * must look at valida first.
 */
#include "tools/mass_mail_search.h"

#include <array>

namespace massmail {
namespace {

// One field offered for a group. A null column marks a field not searched by text, "Data
// Nascimento" included: pesquisa() handles those by name.
struct Campo {
    const char* nome;
    const char* coluna; // nullptr: "Listar Todos"
};

// What sets one group apart. colunas and titulos run in parallel and must name the fields that
// select returns, with the e-mail last, because pesquisa() takes campoEmail from index 3.
struct Tabela {
    QString select; // columns and table
    QString filtroFixo; // always applied; empty: none
    std::vector<Campo> campos;
    // Birth date column; empty for a group that offers no date search.
    QString colunaData;
    std::array<const char*, 4> colunas;
    std::array<QString, 4> titulos;
};

// The four descriptions are built on the first call and live until the program ends, so the
// returned reference stays valid.
const Tabela& tabela(Grupo grupo)
{
    static const Tabela fornecedores{
        QStringLiteral("SELECT NOME_FOR, CIDADE_FOR, UF_FOR, E_MAIL_FOR FROM FORNECEDOR"),
        QString(),
        {{"Nome", "NOME_FOR"},
         {"Tipo", "TIPO_FOR"},
         {"Cidade", "CIDADE_FOR"},
         {"Estado", "UF_FOR"},
         {"Ramo de Atividade", "RAMO_FOR"},
         {"Listar Todos", nullptr}},
        QString(),
        {"NOME_FOR", "CIDADE_FOR", "UF_FOR", "E_MAIL_FOR"},
        {QStringLiteral("FORNECEDOR"), QStringLiteral("CIDADE"), QStringLiteral("UF"), QStringLiteral("E-MAIL")}};
    static const Tabela clientes{
        QStringLiteral("SELECT NOME_CLI, CIDADE_CLI, ESTADO_CLI, E_MAIL_CLI FROM CLIENTES"),
        QString(),
        {{"Nome", "NOME_CLI"},
         {"Bairro", "BAIRRO_CLI"},
         {"Estado", "ESTADO_CLI"},
         {"Data Nascimento", nullptr},
         {"Listar Todos", nullptr}},
        QStringLiteral("DATANASC_CLI"),
        {"NOME_CLI", "CIDADE_CLI", "ESTADO_CLI", "E_MAIL_CLI"},
        {QStringLiteral("NOME DO CLIENTE"), QStringLiteral("CIDADE"), QStringLiteral("UF"), QStringLiteral("E-MAIL")}};
    // Sellers and employees share the table FUNCIONARIO; the fixed filter on CARGO_VDD is what
    // narrows this group to sellers.
    static const Tabela vendedores{
        QStringLiteral("SELECT NOME_VDD, CIDADE_VDD, ESTADO_VDD, E_MAIL_VDD FROM FUNCIONARIO"),
        QStringLiteral("upper(CARGO_VDD)='VENDEDOR'"),
        {{"Nome", "NOME_VDD"},
         {"Bairro", "BAIRRO_VDD"},
         {"Cidade", "CIDADE_VDD"},
         {"Estado", "ESTADO_VDD"},
         {"Data Nascimento", nullptr},
         {"Listar Todos", nullptr}},
        QStringLiteral("DATANAS_VDD"),
        {"NOME_VDD", "CIDADE_VDD", "ESTADO_VDD", "E_MAIL_VDD"},
        {QStringLiteral("NOME DO VENDEDOR"), QStringLiteral("CIDADE"), QStringLiteral("UF"), QStringLiteral("E-MAIL")}};
    static const Tabela funcionarios{
        QStringLiteral("SELECT NOME_VDD, CIDADE_VDD, ESTADO_VDD, E_MAIL_VDD FROM FUNCIONARIO"),
        QString(),
        {{"Nome", "NOME_VDD"},
         {"Bairro", "BAIRRO_VDD"},
         {"Estado", "ESTADO_VDD"},
         {"Data Nascimento", nullptr},
         {"Cargo/Função", "CARGO_VDD"},
         {"Listar Todos", nullptr}},
        QStringLiteral("DATANAS_VDD"),
        {"NOME_VDD", "CIDADE_VDD", "ESTADO_VDD", "E_MAIL_VDD"},
        {QStringLiteral("NOME DO FUNCIONÁRIO"), QStringLiteral("CIDADE"), QStringLiteral("UF"),
         QStringLiteral("E-MAIL")}};
    switch (grupo) {
    case Grupo::Fornecedores:
        return fornecedores;
    case Grupo::Clientes:
        return clientes;
    case Grupo::Vendedores:
        return vendedores;
    case Grupo::Funcionarios:
        break;
    }
    return funcionarios;
}

} // namespace

// The texts follow the order of the Grupo values; keep both in step.
QStringList grupos()
{
    return {QStringLiteral("Fornecedores"), QStringLiteral("Clientes"), QStringLiteral("Vendedores"),
            QStringLiteral("Funcionários")};
}

QStringList campos(Grupo grupo)
{
    QStringList out;
    for (const Campo& campo : tabela(grupo).campos)
        out << QString::fromUtf8(campo.nome);
    return out;
}

// Collects conditions in filtros and joins them at the end. For Vendedores, "Cidade" and "Santos"
// the statement ends in WHERE upper(CARGO_VDD)='VENDEDOR' AND upper(CIDADE_VDD) STARTING WITH
// :TEXTO, with TEXTO bound to "SANTOS".
Pesquisa pesquisa(Grupo grupo, const QString& campo, const QString& texto, const QDate& de, const QDate& ate)
{
    const Tabela& t = tabela(grupo);
    Pesquisa out;
    QString select = t.select;
    QStringList filtros;
    if (!t.filtroFixo.isEmpty())
        filtros << t.filtroFixo;
    std::array<QString, 4> titulos = t.titulos;
    std::array<QString, 4> colunas;
    for (int i = 0; i < 4; ++i)
        colunas[size_t(i)] = QString::fromLatin1(t.colunas[size_t(i)]);

    if (campo == kDataNascimento && !t.colunaData.isEmpty()) {
        if (grupo == Grupo::Clientes) {
            // Customers by birth date show the date in the third column.
            select = QStringLiteral("SELECT NOME_CLI, CIDADE_CLI, DATANASC_CLI, E_MAIL_CLI FROM CLIENTES");
            colunas[2] = QStringLiteral("DATANASC_CLI");
            titulos[2] = QStringLiteral("DATA NASC");
        }
        // Both end dates are included in the range.
        filtros << t.colunaData + QStringLiteral(">=:DE AND ") + t.colunaData + QStringLiteral("<=:ATE");
        out.parametros = {{QStringLiteral("DE"), de}, {QStringLiteral("ATE"), ate}};
        out.valida = true;
    } else if (campo == kListarTodos) {
        out.valida = true;
    } else {
        for (const Campo& c : t.campos) {
            if (c.coluna && campo == QString::fromUtf8(c.nome)) {
                // Matches the beginning of the column only. The column goes through upper() and
                // the text through toUpper(), so letter case makes no difference.
                filtros << QStringLiteral("upper(%1) STARTING WITH :TEXTO").arg(QString::fromLatin1(c.coluna));
                out.parametros = {{QStringLiteral("TEXTO"), texto.toUpper()}};
                out.valida = true;
            }
        }
    }
    out.sql = select;
    if (!filtros.isEmpty())
        out.sql += QStringLiteral(" WHERE ") + filtros.join(QStringLiteral(" AND "));
    for (int i = 0; i < 4; ++i) {
        ui::GridColumn coluna;
        coluna.field = colunas[size_t(i)];
        coluna.title = titulos[size_t(i)];
        coluna.width = i == 0 ? 260 : i == 3 ? 240 : i == 1 ? 150 : 80;
        out.colunas.push_back(coluna);
    }
    out.campoEmail = colunas[3];
    return out;
}

} // namespace massmail
