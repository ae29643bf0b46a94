/*
 * Keeps the menu tree as one static table and derives from it the menu bar, a lookup by handler
 * name and the access decision for an entry. buildMenuBar gives each action its row's handler name
 * as object name, and menuEntry uses the same string as its key, so an action can be traced back
 * to its row. checkAccessWith then judges that row against the operator's data. It returns a
 * Refusal and shows nothing itself, which leaves the display to the caller.
 */
#include "shell/main_menu.h"

#include <QAction>
#include <QHash>
#include <QMenu>
#include <QMenuBar>

namespace shell {

// In a path, "|" separates the levels, so a caption cannot contain it. The last part is the item
// and the parts before it are menus. A row with ColumnRight must also name its column, because
// checkAccess passes that name to the caller's test; both such rows use columns listed in
// operatorRights().
const std::vector<MenuEntry>& menuEntries()
{
    using A = Access;
    // Row order is display order, since buildMenuBar appends menus and items as it meets them. The
    // vector is built on the first call and is const, so pointers to its elements stay valid for
    // later callers.
    static const std::vector<MenuEntry> entries = {
        {"CADASTROS|FORNECEDORES", "FORNECEDOR1Click", A::Levels1to3},
        {"CADASTROS|CLASSES", "CLASSES1Click", A::Levels1to3},
        {"CADASTROS|SUBCLASSES", "SUBCLASSE1Click", A::Levels1to3},
        {"CADASTROS|PRODUTOS", "PRODUTO1Click", A::ProductRight},
        {"CADASTROS|CLIENTES", "CLIENTE1Click", A::Levels1to3},
        {"CADASTROS|>> DADOS DA EMPRESA", "LOJA1Click", A::Levels1to2},
        {"CADASTROS|FUNCIONÁRIOS", "FUNCIONARIOS1Click", A::Levels1to2},
        {"CADASTROS|OPERADORES", "OPERADORES1Click", A::Level1},
        {"CADASTROS|CATEGORIA|Para o Contas a Pagar", "ParaoContasaPagar1Click", A::Levels1to3},
        {"CADASTROS|CATEGORIA|Para o Mov. de Caixa", "ParaoMovdeCaixa1Click", A::Levels1to3},
        {"CADASTROS|CONTA BOLETO", "CONTABOLETO1Click", A::Levels1to2},
        {"CADASTROS|CARTÕES", "CARTESDECRDITOS1Click", A::Levels1to2},
        {"CADASTROS|BANCOS", "BANCOS1Click", A::Levels1to2},
        {"CADASTROS|SERVIÇOS|Cadastrar Serviços", "CadastrarServios1Click", A::Levels1to2},
        {"CADASTROS|SERVIÇOS|Cadastrar Técnicos", "CadastrarExecutores1Click", A::Levels1to2},
        {"CADASTROS|SERVIÇOS|Cadastrar Marcas", "Marcas1Click", A::All},
        {"CADASTROS|SERVIÇOS|Cadastrar Check List", "CheckList1Click", A::All},
        {"CADASTROS|CIDADES", "CIDADES1Click", A::Levels1to2},
        {"CADASTROS|TRIBUTAÇÃO", "RIBUTAO1Click", A::Levels1to2},

        {"MOVIMENTOS|COMPRAS", "COMPRAS1Click", A::Levels1to2},
        {"MOVIMENTOS|VENDA BALCÃO (F10)", "VENDARPIDA1Click", A::All},
        {"MOVIMENTOS|Venda via PDV FULL", "VendaviaPDVFULL1Click", A::All},
        {"MOVIMENTOS|CONTAS A RECEBER|Cadastro/Consultas (F4)", "CadastroConsultas1Click", A::Levels1to3},
        {"MOVIMENTOS|CONTAS A RECEBER|Dá Baixa (F8)", "DBaixa1Click", A::Levels1to3},
        {"MOVIMENTOS|CONTAS A PAGAR|Cadastro/Consulta (F5)", "CadastroConsulta1Click", A::Levels1to3},
        {"MOVIMENTOS|CONTAS A PAGAR|Dá Baixa (F9)", "DBaixa2Click", A::Levels1to3},
        {"MOVIMENTOS|PEDIDO DE COMPRAS", "Pedidodecompras1Click", A::Levels1to2},
        {"MOVIMENTOS|ORÇAMENTOS", "ORAMENTOS1Click", A::All},
        {"MOVIMENTOS|C A I X A (F3)", "C1Click", A::CashRight},
        {"MOVIMENTOS|BOLETOS", "BOLETOS1Click", A::All},
        {"MOVIMENTOS|CONTROLE...|CHEQUES PRÉ-DATADOS", "ControledeChquesPr1Click", A::All},
        {"MOVIMENTOS|CONTROLE...|CARTÕES DE CRÉDITOS", "CONTROLEDECARTES1Click", A::ColumnRight, "PERM_ACS_CARTCQ"},
        {"MOVIMENTOS|PGTO FUNCIONÁRIOS", "PAGTOFUNCIONAL1Click", A::ColumnRight, "PAGTO_FUNC"},
        {"MOVIMENTOS|ORDEM DE SERVIÇOS", "SERVIOS2Click", A::All},
        {"MOVIMENTOS|ATUALIZAR PREÇOS", "Atualizarpreos1Click", A::Levels1to2},

        {"RELATÓRIOS|VENDAS", "Vendas2Click", A::Levels1to2},
        {"RELATÓRIOS|COMPRAS", "Compras3Click", A::Levels1to2},
        {"RELATÓRIOS|Serviços", "Servios3Click", A::Levels1to2},
        {"RELATÓRIOS|Lista de Clientes", "ListadeClientes1Click", A::Levels1to3},
        {"RELATÓRIOS|Tabela de Preços", "abeladePreos1Click", A::Levels1to2},
        {"RELATÓRIOS|Inventário Anual", "INVENTRIOANUAL1Click", A::Levels1to2},
        {"RELATÓRIOS|Balanço Geral", "Balanogeral1Click", A::Levels1to2},
        {"RELATÓRIOS|Desempenho de Produtos", "DesempenhodeProdutos1Click", A::Levels1to2},
        {"RELATÓRIOS|Desempenho de Clientes", "Desempenho1Click", A::Levels1to2},
        {"RELATÓRIOS|CONTAS A RECEBER", "RelatriodeContasaReceber1Click", A::All},
        {"RELATÓRIOS|CONTAS A PAGAR", "RelatriodeContasaPagar1Click", A::All},
        {"RELATÓRIOS|Imprimir Carnês", "ImprimirCarns1Click", A::All},
        {"RELATÓRIOS|Imprimir Recibo", "ImprimirRecibo1Click", A::All},
        {"RELATÓRIOS|Gerar Carta de Comercial", "GerarCartadeCobrana1Click", A::All},
        {"RELATÓRIOS|Gerar Etiquetas...", "GerarEtiquetas1Click", A::All},

        {"CONSULTAS|Disponibilidade/preços (F7)", "Disponibilidadepreos1Click", A::All},
        {"CONSULTAS|Resumo de vendas (F11)", "Resumodevendas1Click", A::Levels1to2},
        {"CONSULTAS|Resumo de compras (F12)", "Resumodecompras1Click", A::Levels1to2},
        {"CONSULTAS|Conferência de Baixas", "ClientesemDbito1Click", A::Levels1to3},
        {"CONSULTAS|Histórico de produtos", "Histricodeprodutos1Click", A::Levels1to2},
        {"CONSULTAS|Histórico do Cliente", "HistricodoCliente1Click", A::All},
        {"CONSULTAS|Consulta Clientes Inativos", "ConsultaClientesInativos1Click", A::Levels1to3},
        {"CONSULTAS|Pedidos de Compras", "PedidosdeCompras1Click", A::Levels1to2},
        {"CONSULTAS|Posição do Estoque", "PosiodoEstoque1Click", A::All},
        {"CONSULTAS|Produtos Fora da Validade", "ProdutosForadaValidade1Click", A::All},
        {"CONSULTAS|Comissão de vendas", "Comissodevendas1Click", A::Levels1to2},
        {"CONSULTAS|Comissão Serviços", "ComissoServios1Click", A::All},
        {"CONSULTAS|Consultas Técnicas", "ConsultasTc1Click", A::Levels1to2},
        {"CONSULTAS|Lucros em Vendas", "LucrosemVendas1Click", A::Levels1to2},
        {"CONSULTAS|Trocas Realizadas", "rocasRealizadas1Click", A::All},
        {"CONSULTAS|Movimento do Operador", "OperadorAes1Click", A::Levels1to2Plain},

        {"GRÁFICOS|VENDAS", "VENDAS3Click", A::Levels1to2},
        {"GRÁFICOS|COMPRAS", "COMPRAS2Click", A::Levels1to2},

        {"MANUTENÇÃO|Backup", "Backup1Click", A::Levels1to3},
        {"MANUTENÇÃO|Restauração", "Restaurao1Click", A::Levels1to2},
        {"MANUTENÇÃO|SISTEMA", "Sistema1Click", A::Levels1to3},
        {"MANUTENÇÃO|Conta de E-mail", "ContadeEmail1Click", A::All},
        {"MANUTENÇÃO|Banco de Dados|Efetuar Melhora e Desempenho", "EfetuarMelhoraemDesempenho1Click", A::Levels1to3},
        {"MANUTENÇÃO|Banco de Dados|Efetuar Atualização...", "Atualizao1Click", A::All},
        {"MANUTENÇÃO|Exportar Dados", "ExportarDados1Click", A::Levels1to2},
        {"MANUTENÇÃO|Importar dados", "Importardados1Click", A::Levels1to2},
        {"MANUTENÇÃO|Eliminar Movimentos Antigos", "Eliminar1Click", A::Administrator},

        {"ACESSÓRIOS|Calculadora Contamira (Ctrl+F8)", "CalculadoraContamira1Click", A::All},
        {"ACESSÓRIOS|Calendário", "Calendrio1Click", A::All},
        {"ACESSÓRIOS|Bloco de Anotações", "BlocodeAnotaes1Click", A::All},
        {"ACESSÓRIOS|Envio de E-mail em Massa", "EnviodeEmailemMassa1Click", A::All},

        {"AJUDA|Manual de Ajuda", "ManualdeAjuda1Click", A::All},
        {"AJUDA|Ver Status de Atualização/Correção", "Verltimaverso1Click", A::All},
        {"AJUDA|Sobre...", "Sobre1Click", A::All},
    };
    return entries;
}

// Matches the handler name exactly, including case. Names must be unique in the table: with a
// duplicate, the later row would replace the earlier one in the hash.
const MenuEntry* menuEntry(const QString& handler)
{
    // Filled once, on the first call. It stores addresses of table rows rather than copies, which
    // works because the table is static and does not change.
    static const QHash<QString, const MenuEntry*> byHandler = [] {
        QHash<QString, const MenuEntry*> map;
        // The loop variable has to be a reference; the address of a copy would dangle after each
        // pass.
        for (const MenuEntry& entry : menuEntries())
            map.insert(QString::fromUtf8(entry.handler), &entry);
        return map;
    }();
    return byHandler.value(handler, nullptr);
}

QString levelRefusalText()
{
    return QStringLiteral("Seu nível de acesso ao sistema não permite executar essa operação!");
}

// Applies the one rule named in the row. The answer for a rights column arrives as a plain bool,
// already obtained by checkAccess, so this part need not be a template. columnGranted matters only
// for ColumnRight rows.
Refusal checkAccessWith(const MenuEntry& entry, const OperatorAccess& op, bool columnGranted)
{
    // The common refusal, shown in a warning box. As a lambda it builds its text only when an
    // entry is really refused.
    const auto level = [&] { return Refusal{true, levelRefusalText(), true}; };
    switch (entry.access) {
    case Access::All:
        return {};
    case Access::Levels1to3:
        // Both bounds are needed: level 2 passes, while 4 and also 0, the default in
        // OperatorAccess, are refused.
        return op.level >= 1 && op.level <= 3 ? Refusal{} : level();
    case Access::Levels1to2:
        return op.level >= 1 && op.level <= 2 ? Refusal{} : level();
    case Access::Level1:
        return op.level == 1 ? Refusal{} : level();
    case Access::ProductRight:
        // The level plays no part here: even a level 1 operator is refused without this right.
        return op.productRight ? Refusal{}
                               : Refusal{true,
                                         QStringLiteral("O Acesso a Área de Produtos não está sendo permitido em seu "
                                                        "Cadastro de operador!"),
                                         true};
    case Access::CashRight:
        return op.cashRight ? Refusal{}
                            : Refusal{true,
                                      QStringLiteral("O Acesso ao Movimento de Caixa não está sendo permitido em seu "
                                                     "Cadastro de operador!"),
                                      true};
    // A missing column right gives the general level text, not one that names the right.
    case Access::ColumnRight:
        return columnGranted ? Refusal{} : level();
    // Same range as Levels1to2, but with its own text and with false as the last field, which
    // selects the plain notice instead of the warning box.
    case Access::Levels1to2Plain:
        return op.level >= 1 && op.level <= 2
            ? Refusal{}
            : Refusal{true, QStringLiteral("Nível de usuário não permitido para acessar essa área do Sistema"), false};
    // Same test as Level1; only the wording and the kind of box differ.
    case Access::Administrator:
        return op.level == 1 ? Refusal{}
                             : Refusal{true,
                                       QStringLiteral("Somente Usuários Administradores do Sistema tem acesso a esse "
                                                      "recurso do programa"),
                                       false};
    }
    // Each enumerator returns inside the switch, so a new one needs its own case there. This
    // default Refusal means that the entry passes.
    return {};
}

// Creates each menu when the first row that needs it comes up, and reuses it for later rows, even
// when they are not adjacent. No signal is connected here, so the caller has to link the actions
// to their handlers.
void buildMenuBar(QMenuBar& bar)
{
    // Keyed by the whole path so far, such as "CADASTROS|CATEGORIA|", not by caption alone.
    // Submenus with the same caption under different parents therefore stay apart.
    QHash<QString, QMenu*> menus; // by path prefix
    for (const MenuEntry& entry : menuEntries()) {
        const QStringList parts = QString::fromUtf8(entry.path).split(u'|');
        // Null means that the next menu belongs on the bar itself. Each path needs at least one
        // menu before its item, as the table's rows have, because the action is added through this
        // pointer after the loop.
        QMenu* menu = nullptr;
        QString prefix;
        // Stops before the last part: "CADASTROS|CATEGORIA|Para o Contas a Pagar" has three parts,
        // so two passes find or create menus and the third part becomes the action.
        for (int i = 0; i + 1 < parts.size(); ++i) {
            prefix += parts[i] + u'|';
            // operator[] inserts a null pointer for an unknown prefix, and the reference lets the
            // new menu be stored in place. It must not be kept past this pass, since a later
            // insertion can move the hash's contents.
            QMenu*& slot = menus[prefix];
            if (!slot)
                slot = menu ? menu->addMenu(parts[i]) : bar.addMenu(parts[i]);
            menu = slot;
        }
        QAction* action = menu->addAction(parts.last());
        // This name is what menuEntry looks up, so it must stay identical to the table's handler
        // string.
        action->setObjectName(QString::fromUtf8(entry.handler));
    }
}

} // namespace shell
