/*
 * Holds the table of key rules and turns it into the script that creates generators, insert
 * triggers and key procedures. Each rule yields a sequence and a trigger, and a procedure when it
 * names one. Trigger and procedure share the same drawing loop, so a key comes out by the same
 * rule whether it is asked for beforehand or filled during the insert. The tables must exist
 * before the script runs.
 */
#include "data/schema/schema_keys.h"

namespace data {

const std::vector<KeyRule>& keyRules()
{
    // Generator names are written out because they cannot be derived from the table: PRODUTOS uses
    // COD_PRODUTO and VENDAS_DET uses GEN_VENDASDETALHE_ID. A table or generator may appear only
    // once, or its trigger or sequence would be created twice and the script would fail.
    static const std::vector<KeyRule> rules = {
        // Keys taken from a key procedure before the row is written.
        {"CAIXA", "SEQ", "GEN_CAIXA_ID", "SP_GEN_CAIXA_ID"},
        {"CLIENTES", "COD_CLI", "GEN_CLIENTES_ID", "SP_GEN_CLIENTES_ID"},
        {"COMPRAS", "AUTOCOD_COM", "GEN_COMPRAS_ID", "SP_GEN_COMPRAS_ID"},
        {"ORCA_M", "COD_ORCM", "GEN_ORCA_M_ID", "SP_GEN_ORCA_M_ID"},
        {"PAGTO_FUNC", "AUTCOD_PG", "GEN_PAGTO_FUNC_ID", "SP_GEN_PAGTO_FUNC_ID"},
        {"PAGTO_FUNC_DET", "AUTCOD_PGD", "GEN_PAGTOFUNCDET_ID", "SP_GEN_PAGTOFUNCDET_ID"},
        {"PEDIDO_M", "AUTOCOD_PEDM", "GEN_PEDIDO_M_ID", "SP_GEN_PEDIDO_M_ID"},
        {"PRODUTOS", "COD_PROD", "COD_PRODUTO", "SP_GEN_PRODUTOS_ID"},
        {"VENDAS", "AUTOCOD_VEN", "GEN_VENDAS_ID", "SP_GEN_VENDAS_ID"},
        {"VENDAS_DET", "AUTOCOD_VD", "GEN_VENDASDETALHE_ID", "SP_GEN_VENDASDETALHE_ID"},
        // Typed codes whose generator the register moves after saving.
        {"CLASSE", "AUTCOD_CLA", "GEN_CLASSE_ID", {}},
        // Keys the database fills.
        {"SUBCLASSE", "AUTCOD_SUB", "GEN_SUBCLASSE_ID", {}},
        {"FORNECEDOR", "AUTCOD_FOR", "GEN_FORNECEDOR_ID", {}},
        {"GRADE", "AUTOCOD_GD", "GEN_GRADE_ID", {}},
        {"COMPOSI", "AUTCOD_COMP", "GEN_COMPOSI_ID", {}},
        {"TAB_TRIB", "AUTOCOD", "GEN_TAB_TRIB_ID", {}},
        {"TECNICOS", "AUTOCOD_TEC", "GEN_TECNICOS_ID", {}},
        {"MARCAS", "AUTOCOD", "GEN_MARCAS_ID", {}},
        {"FUNCIONARIO", "AUTCOD_VDD", "GEN_FUNCIONARIO_ID", {}},
        {"OPERADOR", "CODIGO", "GEN_OPERADOR_ID", {}},
        {"BANCOS", "AUTCOD_BANCO", "GEN_BANCOS_ID", {}},
        {"CARTOES", "AUTCOD_CART", "GEN_CARTOES_ID", {}},
        {"CIDADES", "AUTCOD", "GEN_CIDADES_ID", {}},
        {"ETIQUETAS", "AUTCOD_ETI", "GEN_ETIQUETAS_ID", {}},
        {"CARTAS", "AUTCOCART", "GEN_CARTAS_ID", {}},
        {"ANOTAR", "COD_ANOT", "GEN_ANOTAR_ID", {}},
        {"BKP", "COD_BKP", "GEN_BKP_ID", {}},
        {"MONIT", "AUTOCOD_MON", "GEN_MONIT_ID", {}},
        {"CONSTEC", "AUTCOD_CT", "GEN_CONSTEC_ID", {}},
        {"ORCA", "AUTOCOD_ORC", "GEN_ORCA_ID", {}},
        {"ORCA_SERV", "AUTOCOD", "GEN_ORCA_SERV_ID", {}},
        {"CAD_SERVICO", "AUTOCOD", "GEN_CAD_SERVICO_ID", {}},
        {"ORDEM_SERV", "AUTOCOD", "GEN_ORDEM_SERV_ID", {}},
        {"SERVICO", "AUTOCOD", "GEN_SERVICO_ID", {}},
        {"CHECK_LIST_DET", "AUTOCOD", "GEN_CHECK_LIST_DET_ID", {}},
        {"ORDEM_CHECKLIST", "AUTOCOD", "GEN_ORDEM_CHECKLIST_ID", {}},
        {"TROCAS", "AUTCOD", "GEN_TROCAS_ID", {}},
        {"COMPRAS_DET", "AUTOCOD_CD", "GEN_COMPRAS_DET_ID", {}},
        {"PEDIDOS", "AUTOCOD_PED", "GEN_PEDIDOS_ID", {}},
        {"RECEBER", "LANC_REC", "GEN_RECEBER_ID", {}},
        {"PAGAR", "LANC_PAG", "GEN_PAGAR_ID", {}},
        {"CHEQUES_PRE", "AUTCOD_CHQ", "GEN_CHEQUES_PRE_ID", {}},
        {"CTL_CARTAO", "AUTCOD_CCART", "GEN_CTL_CARTAO_ID", {}},
        {"CATEGORIA_DESP", "AUTOCOD", "GEN_CATEGORIA_DESP_ID", {}},
        {"CONTA_BOLETO", "AUTOCOD", "GEN_CONTA_BOLETO_ID", {}},
    };
    return rules;
}

namespace {

// Draws from the generator until the value is free in the table: a key
// typed by hand, an imported key or a generator set back must not collide.
// target is assigned; inSql is how a statement of the body names it.
QString drawFreeKey(const KeyRule& rule, const QString& target, const QString& inSql)
{
    // With the generator at 7 and keys 8 and 9 present, the loop draws 8, 9 and then 10, and keeps
    // 10. GEN_ID works outside transaction control, so a drawn number is not given back on
    // rollback and gaps are normal.
    return QStringLiteral("  %1 = GEN_ID(%2, 1);\n"
                          "  WHILE (EXISTS(SELECT 1 FROM %3 WHERE %4 = %5)) DO\n"
                          "    %1 = GEN_ID(%2, 1);\n")
        .arg(target, rule.generator, rule.table, rule.column, inSql);
}

QString triggerText(const KeyRule& rule)
{
    // A key supplied by the caller is left as it is, which lets a value taken from the key
    // procedure pass through without a second draw. For CAIXA the trigger is named CAIXA_BI and
    // fills NEW.SEQ.
    return QStringLiteral("CREATE TRIGGER %1_BI FOR %1 ACTIVE BEFORE INSERT POSITION 0 AS\n"
                          "BEGIN\n"
                          "  IF (NEW.%2 IS NULL) THEN\n"
                          "  BEGIN\n%3"
                          "  END\n"
                          "END^\n")
        .arg(rule.table, rule.column,
             drawFreeKey(rule, QStringLiteral("NEW.") + rule.column, QStringLiteral("NEW.") + rule.column));
}

QString keyProcedureText(const KeyRule& rule)
{
    // Inside the SELECT the variable needs its colon, because a bare ID would be read as a column.
    // There is no SUSPEND, so the value is obtained with EXECUTE PROCEDURE; selecting from it
    // returns no row.
    return QStringLiteral("CREATE PROCEDURE %1 RETURNS (ID INTEGER) AS\n"
                          "BEGIN\n%2"
                          "END^\n")
        .arg(rule.keyProcedure, drawFreeKey(rule, QStringLiteral("ID"), QStringLiteral(":ID")));
}

} // namespace

QString keyRulesScript()
{
    QString script;
    // Sequences come first because the bodies that follow refer to them by name.
    for (const KeyRule& rule : keyRules())
        script += QStringLiteral("CREATE SEQUENCE %1;\n").arg(rule.generator);
    // The bodies contain semicolons, so the terminator changes to ^ while they are sent; otherwise
    // each would be cut at its first inner statement.
    script += QStringLiteral("SET TERM ^ ;\n");
    for (const KeyRule& rule : keyRules()) {
        script += triggerText(rule);
        if (!rule.keyProcedure.isEmpty())
            script += keyProcedureText(rule);
    }
    // Gives the semicolon back, so that the script ends with the usual terminator.
    script += QStringLiteral("SET TERM ; ^\n");
    return script;
}

} // namespace data
