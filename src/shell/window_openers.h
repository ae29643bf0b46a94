#pragma once
// Registry of the windows the main window opens. The shell cannot include the
// subsystems above it, so each subsystem registers an opener under the name of
// the main window's handler that leads to its window; src/app registers them all
// at start-up. A menu item, toolbar picture or function key whose opener is
// missing stays disabled.
//
// The main window makes the level / right check and shows the refusal message
// itself; the opener only creates, prepares (caption, panel, datasets) and shows
// the window, freeing it afterwards (windows that live for the whole run are
// only shown).
//
// Names (handler names of the main window):
//  CADASTROS   FORNECEDOR1Click CLASSES1Click SUBCLASSE1Click PRODUTO1Click
//              CLIENTE1Click LOJA1Click FUNCIONARIOS1Click OPERADORES1Click
//              ParaoContasaPagar1Click ParaoMovdeCaixa1Click CONTABOLETO1Click
//              CARTESDECRDITOS1Click BANCOS1Click CadastrarServios1Click
//              CadastrarExecutores1Click Marcas1Click CheckList1Click
//              CIDADES1Click RIBUTAO1Click
//  MOVIMENTOS  COMPRAS1Click VENDARPIDA1Click (also toolbar IMG_VENDASR2, F10)
//              VendaviaPDVFULL1Click (also IMG_PDV2) CadastroConsultas1Click
//              (IMG_RECEBER2, F4) DBaixa1Click (IMG_BAIXA2, F8)
//              CadastroConsulta1Click (IMG_PAGAR2, F5) DBaixa2Click
//              (IMG_BAIXAFOR2, F9) Pedidodecompras1Click ORAMENTOS1Click
//              C1Click (img_caixa2, F3) BOLETOS1Click ControledeChquesPr1Click
//              CONTROLEDECARTES1Click PAGTOFUNCIONAL1Click SERVIOS2Click
//              Atualizarpreos1Click
//  RELATÓRIOS  Vendas2Click Compras3Click Servios3Click ListadeClientes1Click
//              abeladePreos1Click INVENTRIOANUAL1Click Balanogeral1Click
//              DesempenhodeProdutos1Click Desempenho1Click
//              RelatriodeContasaReceber1Click RelatriodeContasaPagar1Click
//              ImprimirCarns1Click ImprimirRecibo1Click GerarCartadeCobrana1Click
//              GerarEtiquetas1Click
//  CONSULTAS   Disponibilidadepreos1Click (IMG_CONSULTA2, F7)
//              Resumodevendas1Click (F11) Resumodecompras1Click (F12)
//              ClientesemDbito1Click Histricodeprodutos1Click
//              HistricodoCliente1Click ConsultaClientesInativos1Click
//              PedidosdeCompras1Click PosiodoEstoque1Click
//              ProdutosForadaValidade1Click (the main window checks usar_venc
//              first) Comissodevendas1Click ComissoServios1Click ConsultasTc1Click
//              LucrosemVendas1Click rocasRealizadas1Click OperadorAes1Click
//  GRÁFICOS    VENDAS3Click COMPRAS2Click
//  MANUTENÇÃO  Backup1Click Restaurao1Click Sistema1Click ContadeEmail1Click
//              EfetuarMelhoraemDesempenho1Click ExportarDados1Click
//              Importardados1Click Eliminar1Click (purge of old movements)
//  ACESSÓRIOS  Calendrio1Click BlocodeAnotaes1Click EnviodeEmailemMassa1Click
//  AJUDA       Sobre1Click
// Toolbar-only: IMG_orcamento2 = ORAMENTOS1Click, img_ordem2 = SERVIOS2Click,
// img_produtos2 = PRODUTO1Click, img_cliente2 = CLIENTE1Click (F6),
// IMG_COMPRAS2 = COMPRAS1Click.
// Built into the shell (no opener needed): CalculadoraContamira1Click,
// ManualdeAjuda1Click, Atualizao1Click, Verltimaverso1Click,
// rocarImagemdeFundo1Click, the exits and the operator switch.

#include "platform/base/subscription.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace shell {

// The receivables register on its second tab ("Movimento geral"), after the
// check of its menu item CadastroConsultas1Click.
inline const QString kReceberMovimentoGeral = QStringLiteral("Form_receber.MovimentoGeral");

using WindowOpener = std::function<void()>;

// Registers (or replaces) the opener for a handler name; an empty function
// removes it. Listeners are told so the main window enables its items.
void registerOpener(const QString& name, WindowOpener opener);
bool hasOpener(const QString& name);
// Runs the opener; returns false (and does nothing) when none is registered.
// An exception from the opener passes to the caller.
bool openWindow(const QString& name);
QStringList registeredOpeners();
// Removes every opener (tests).
void clearOpeners();

// Registers an opener while the token lives; releasing it removes the opener
// only when it is still the one registered here.
[[nodiscard]] base::Subscription provideOpener(const QString& name, WindowOpener opener);

// Called after every change of the registry while the token lives.
[[nodiscard]] base::Subscription subscribeOpeners(std::function<void()> listener);
// The same with an id for removal.
int addOpenersListener(std::function<void()> listener);
void removeOpenersListener(int id);

} // namespace shell
