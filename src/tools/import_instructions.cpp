/*
 * Builds the instruction panel of a sheet import from two sources: the column headings written
 * here, and the layout from importLayout, which gives the column count and the conversion of the
 * columns. The two are matched by position alone, so the headings have to follow the sheet order
 * of the layout. The functions keep no state of their own and build their text anew on every call.
 */
#include "tools/import_instructions.h"

#include <QStringList>

namespace tools {

namespace {

// The headings are one string cut at the bars, so a heading may hold commas, quotes or brackets
// but no bar. The first entry stands for sheet column 1. Adding or dropping a heading shifts the
// number and the type shown for those after it.
QStringList titles(ImportTarget target)
{
    switch (target) {
    case ImportTarget::Fornecedores:
        return QStringLiteral(
                   "CÓDIGO|NOME DO FORNECEDOR|TIPO (Fabricante, Fornecedor ou Distribuidor)|ENDEREÇO|COMPLEMENTO DO "
                   "ENDEREÇO|BAIRRO|CIDADE|UF|CEP|CNPJ|INSCRIÇÃO ESTADUAL|FONE 1|FONE 2|FONE 3|SITE|E-MAIL|"
                   "REPRESENTANTE|FONE REPRESENTANTE|E-MAIL DO REPRESENTANTE|RAMO")
            .split(QLatin1Char('|'));
    case ImportTarget::Produtos:
        return QStringLiteral(
                   "CÓDIGO|NOME DO PRODUTO|DATA COMPRA|COD.FORNECEDOR|UNIDADE|FOTO|QUANT. EM ESTOQUE|CUSTO UNITÁRIO|"
                   "IPI|CUSTO EXTRA|FRETE|CUSTO FINAL|MARGEM LUCRO A PRAZO VAREJO|PÇ. VENDA A VISTA VAREJO|PÇ. VENDA "
                   "A PRAZO VAREJO|MARGEM LUCRO A PRAZO ATACADO|PÇ. VENDA A VISTA ATACADO|PÇ. VENDA A PRAZO ATACADO|"
                   "DESCONTO A VISTA VAREJO|DESCONTO A VISTA ATACADO|CLASSE|SUBCLASE|REFERÊNCIA|ESTOQUE MÍNIMO|"
                   "CÓDIGO DE BARRAS|COMISSÃO A VISTA VAREJO|COMISSÃO A PRAZO VAREJO|COMISSÃO A VISTA ATACADO|"
                   "COMISSÃO A PRAZO ATACADO|VENCIMENTO DO PRODUTO")
            .split(QLatin1Char('|'));
    case ImportTarget::Clientes:
        return QStringLiteral(
                   "CÓDIGO|TIPO (\"F\" ou \"J\")|DATA DE CADASTRO|NOME DO CLIENTE|APELIDO/NOME DE FANTASIA|ENDEREÇO|"
                   "COMPLEMENTO DO ENDEREÇO|BAIRRO|CIDADE|UF|CEP|DATA NASCIMENTO|CPF/CNPJ|RG/INSCRIÇÃO ESTADUAL|"
                   "ESTADO CIVIL|PROFISSÃO|LOCAL DE TRABALHO|CARGO|RENDA|FONE TRABALHO|MÃE|PAI|FONE 1|FONE 2|FONE 3|"
                   "LIMITE DE CRÉDITO|SALDO DE CRÉDITO DISPONÍVEL|REFERÊNCIA COMERCIAL|FONE REF. COMERCIAL|"
                   "REFERÊNCIA PESSOAL|FONE REF. PESSOAL|ATIVO|E-MAIL|OBSERVAÇÃO")
            .split(QLatin1Char('|'));
    case ImportTarget::Receber:
        return QStringLiteral(
                   "Nº ou CÓDIGO DO LANÇAMENTO|DATA LANÇADA|CÓD. DO CLIENTE|PARCELA DE Nº|VALOR|DESCONTO|JUROS|"
                   "VENCIMENTO DA PARCELA|DATA DE PAGTO|TOTAL RECEBIDO|VENDEDOR|DATA DA BAIXA")
            .split(QLatin1Char('|'));
    case ImportTarget::Pagar:
        return QStringLiteral(
                   "Nº ou CÓDIGO DO LANÇAMENTO|DATA LANÇADA|Nº DO DOCUMENTO|CÓD. DO FORNECEDOR|DESCRIÇÃO DA CONTA|"
                   "PARCELA DE Nº|VALOR|VENCIMENTO DA PARCELA|DESCONTO|JUROS|DATA DE PAGTO|TOTAL PAGO|DATA DA BAIXA")
            .split(QLatin1Char('|'));
    }
    // Reached only by a value outside the enumerators. Without a default label the compiler can
    // warn when a new target is not handled above.
    return {};
}

// Folds the conversions into five words for the operator. ZeroInteger shares "Inteiro" because its
// rule for blanks does not change what is typed; ZeroText and ActiveFlag fall to "Texto" through
// the default.
QString kindName(Conversion conversion)
{
    switch (conversion) {
    case Conversion::Integer:
    case Conversion::ZeroInteger:
        return QStringLiteral("Inteiro");
    case Conversion::Number:
        return QStringLiteral("Numérico");
    case Conversion::Money:
        return QStringLiteral("Moeda");
    case Conversion::DateOrNone:
        return QStringLiteral("Data");
    default:
        return QStringLiteral("Texto");
    }
}

} // namespace

QString instructionTitle(ImportTarget target)
{
    switch (target) {
    case ImportTarget::Fornecedores:
        return QStringLiteral("Esquema para Importação de Dados para a Tabela de Fornecedores");
    case ImportTarget::Produtos:
        return QStringLiteral("Esquema para Importação de Dados para a Tabela de Produtos");
    case ImportTarget::Clientes:
        return QStringLiteral("Esquema para Importação de Dados para a Tabela de Clientes");
    case ImportTarget::Receber:
        return QStringLiteral("Esquema para Importação de Dados para a Tabela de Contas a Receber");
    case ImportTarget::Pagar:
        return QStringLiteral("Esquema para Importação de Dados para a Tabela de Contas a Pagar");
    }
    return {};
}

QString instructionText(ImportTarget target)
{
    const ImportLayout& layout = importLayout(target);
    const QStringList names = titles(target);
    QStringList lines;
    // The number of fields announced comes from layout.sheetColumns, while the lines below are
    // counted by the headings. Both have to change together: the suppliers have 20 headings and
    // sheetColumns 20.
    lines << QStringLiteral(
        "1 - Crie a planilha no Microsoft Excel (ou programa compatível) e grave-a como .xls ou .xlsx;")
          << QStringLiteral("2 - A primeira linha guarda os títulos das colunas e não é importada;")
          << QStringLiteral("3 - Os dados começam na linha 2, uma linha por registro, na ordem de colunas abaixo;")
          << QStringLiteral("4 - A tabela de destino deve estar vazia.") << QString()
          << QStringLiteral("SERÃO NECESSÁRIOS %1 CAMPOS:").arg(layout.sheetColumns);
    for (int i = 0; i < names.size(); ++i) {
        // Text stands when no layout column claims this position. Columns with sheetColumn 0 can't
        // match, since i + 1 starts at 1, so USAR_PROD does not show up in the product list.
        Conversion conversion = Conversion::Text;
        for (const ImportColumn& column : layout.columns)
            if (column.sheetColumn == i + 1)
                conversion = column.conversion;
        // The customers' observation column is there but not read.
        const QString kind =
            target == ImportTarget::Clientes && i + 1 == 34 ? QStringLiteral("não importada") : kindName(conversion);
        // The position is padded to two digits, so the first supplier line reads "01 - CÓDIGO
        // (Inteiro)". Heading and type go in with a single arg call, which keeps a percent sign in
        // a heading from being taken for a marker.
        lines << QStringLiteral("%1 - %2 (%3)").arg(i + 1, 2, 10, QLatin1Char('0')).arg(names[i], kind);
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace tools
