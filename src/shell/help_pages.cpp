/*
 * Maps a window's class name to a manual page by looking it up in a fixed table, climbing from the
 * widget through its parents until one matches. The result is only a name: whether the file exists
 * is checked later by HelpWindow::openPage, and showManual falls back to the contents when it does
 * not.
 */
#include "shell/help_pages.h"

#include <QHash>
#include <QWidget>

namespace shell {

namespace {

// Built on the first call and shared by later ones. Keys are compared exactly, letter case
// included, so "TFORM_RESCOMPRA" and "TForm_compras" must be spelled just as their classes are.
// Several classes may share one page. The part after "#" is an anchor, which openPage splits off
// before it looks for the file; a misspelt anchor therefore still opens the page.
const QHash<QString, QString>& pages()
{
    static const QHash<QString, QString> table = {
        {QStringLiteral("TForm_operador"), QStringLiteral("acesso-operadores.html")},
        {QStringLiteral("TForm_acesso"), QStringLiteral("acesso-operadores.html")},
        {QStringLiteral("TForm_configsis"), QStringLiteral("configuracao.html")},
        {QStringLiteral("TForm_loja"), QStringLiteral("empresa.html")},
        {QStringLiteral("TForm_pesquisa"), QStringLiteral("pesquisa-estoque.html")},
        {QStringLiteral("TForm_impressao"), QStringLiteral("impressao-exportacao.html")},
        {QStringLiteral("TForm_impressao_pers"), QStringLiteral("impressao-exportacao.html")},
        // Registers.
        {QStringLiteral("TForm_produtos"), QStringLiteral("cadastros.html#produtos")},
        {QStringLiteral("TForm_consprod"), QStringLiteral("cadastros.html#produtos")},
        {QStringLiteral("TForm_atualiza_preco"), QStringLiteral("cadastros.html#produtos")},
        {QStringLiteral("TForm_classe"), QStringLiteral("cadastros.html#classes")},
        {QStringLiteral("TForm_subclasse"), QStringLiteral("cadastros.html#classes")},
        {QStringLiteral("TForm_trib"), QStringLiteral("cadastros.html#tributos")},
        {QStringLiteral("TForm_fornecedor"), QStringLiteral("cadastros.html#fornecedores")},
        {QStringLiteral("TForm_cliente"), QStringLiteral("cadastros.html#clientes")},
        {QStringLiteral("TFORM_CART_BANCO"), QStringLiteral("cadastros.html#cartoes")},
        {QStringLiteral("TForm_funcionario"), QStringLiteral("cadastros.html#funcionarios")},
        {QStringLiteral("TForm_etiquetas"), QStringLiteral("cadastros.html#etiquetas")},
        {QStringLiteral("TForm_cartas"), QStringLiteral("cadastros.html#cartas")},
        // Purchasing.
        {QStringLiteral("TForm_pedidos"), QStringLiteral("compras.html#pedidos")},
        {QStringLiteral("TForm_compras"), QStringLiteral("compras.html#entrada")},
        {QStringLiteral("TForm_concluirC"), QStringLiteral("compras.html#concluir")},
        {QStringLiteral("TForm_consultacompras"), QStringLiteral("compras.html")},
        {QStringLiteral("TFORM_RESCOMPRA"), QStringLiteral("compras.html")},
        // Sales.
        {QStringLiteral("TForm_vendaR"), QStringLiteral("venda-balcao.html")},
        {QStringLiteral("TForm_consultavendas"), QStringLiteral("venda-balcao.html#manutencao")},
        {QStringLiteral("TForm_prevenda"), QStringLiteral("venda-balcao.html#prevenda")},
        {QStringLiteral("TForm_troca"), QStringLiteral("venda-balcao.html#troca")},
        {QStringLiteral("TForm_fechaVenda"), QStringLiteral("venda-balcao.html#fechamento")},
        {QStringLiteral("TForm_infochq"), QStringLiteral("venda-balcao.html#fechamento")},
        {QStringLiteral("TForm_troco"), QStringLiteral("venda-balcao.html#fechamento")},
        // Tools.
        {QStringLiteral("TForm_bacrest"), QStringLiteral("ferramentas.html#backup")},
        {QStringLiteral("TForm_importar"), QStringLiteral("ferramentas.html#importar")},
        {QStringLiteral("TForm_exportar"), QStringLiteral("ferramentas.html#importar")},
        {QStringLiteral("TForm_constec"), QStringLiteral("ferramentas.html#consultas")},
        {QStringLiteral("TForm_Contaemail"), QStringLiteral("ferramentas.html#email")},
        {QStringLiteral("TForm_email_massa"), QStringLiteral("ferramentas.html#email")},
    };
    return table;
}

} // namespace

QString helpPageFor(const QWidget* window)
{
    // A panel or a picker shown inside another window asks for its window's page.
    for (const QWidget* w = window; w; w = w->parentWidget()) {
        // className() gives the object's own class, not its bases, so a subclass with its own
        // Q_OBJECT needs its own entry. The nearest match wins: a TForm_troco whose parent is a
        // TForm_vendaR gets "venda-balcao.html#fechamento", not the parent's "venda-balcao.html".
        // parentWidget() also crosses window borders, so an unlisted dialog takes the page of the
        // window it was opened from.
        const auto page = pages().constFind(QString::fromLatin1(w->metaObject()->className()));
        if (page != pages().cend())
            return *page;
    }
    // Reached with a null window too, since the loop then never runs.
    return kManualContents;
}

} // namespace shell
