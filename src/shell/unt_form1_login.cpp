/*
 * Carries an accepted login into the session fields that menus and windows read. abrir_formAcesso
 * runs the login window and, if access was granted, passes it to AplicaLogin while the window
 * still exists. DM->acao then decides between lending rights to the present operator and replacing
 * him, so it must be set before the window opens.
 */
#include "shell/unt_form1.h"

#include "data/unt_mod.h"
#include "platform/ui/dialogs.h"
#include "shell/operator_password.h"
#include "shell/unt_acesso.h"

#include <memory>

void TForm1::AplicaLogin(const TForm_acesso& acesso)
{
    const shell::OperatorRow& row = acesso.operador();
    if (DM && DM->acao == QStringLiteral("Abrir_Autorizacao")) {
        // A row without a valid level (older data) lends nothing either.
        if (row.nivel < 1 || row.nivel > 2) {
            ui::showMessage(
                QStringLiteral("Não permitido! Somente usuários de Nível 1 ou 2 tem permissão para concede ações "
                               "temporária para outro usuário quem não tenha Autorização!"));
            return;
        }
        aut_limite_desc = row.limiteDesc;
        // Exclusion and access are lent on level alone; the two rights below need the authorizer
        // to hold them himself.
        aut_exclusao = 1;
        aut_acesso = 1;
        aut_vale = row.permVale == 1 ? 1 : 0;
        shell::session().aut_alt_vend = row.permAltVend == 1 ? 1 : 0;
        if (monitora == 1)
            DM->GravarMonit(QStringLiteral("Autorização Temporária feita por [") + row.usuario + QStringLiteral("]"),
                            cod_oper);
        return;
    }
    nome_oper = acesso.chosenUser();
    nivel_oper = row.nivel;
    // A lent authorization belongs to the operator who asked for it.
    if (cod_oper != row.codigo)
        shell::session().clearAuthorization();
    // Set after the comparison above, which needs the previous code. The same operator logging in
    // again keeps his lent authorization.
    cod_oper = row.codigo;
    alt_sld_estoq = row.altSldEstoq;
    alt_receber = row.altReceber;
    alt_pagar = row.altPagar;
    movg_pg = row.movgPg;
    movg_rc = row.movgRc;
    ac_cadprod = row.acCadprod;
    ac_caixa = row.acCaixa;
    perm_movcaixaoutro = row.permMovcaixaoutro;
    setStatusPanelText(3, QStringLiteral("Usuário: ") + nome_oper);
    limite_desc = row.limiteDesc;
}

void TForm1::abrir_formAcesso()
{
    auto acesso = std::make_unique<TForm_acesso>(this);
    try {
        ui::showModal(acesso.get());
    } catch (...) {
        // Access may have been granted before the exception, so the login still counts.
        if (acesso->acesso_liberado == 1)
            AplicaLogin(*acesso);
        throw;
    }
    if (acesso->acesso_liberado == 1)
        AplicaLogin(*acesso);
}

QString TForm1::Criptografia(const QString& text, int key)
{
    return shell::scramble(text, key);
}
