/*
 * Connects menu entry names to the code that opens each staff window. An opener builds its window
 * on demand, shows it modally and destroys it when the modal call returns. registerStaffOpeners
 * has to run before the employee picker's NOVO button has anything to call, because it also stores
 * that callback.
 */
#include "registers/staff/staff_openers.h"

#include "data/unt_mod.h"
#include "platform/db/client_dataset.h"
#include "platform/ui/dialogs.h"
#include "registers/staff/unt_eliminar.h"
#include "registers/staff/unt_form_cartbanco.h"
#include "registers/staff/unt_funcionario.h"
#include "registers/staff/unt_pagtoFunc.h"
#include "shell/main_menu.h"
#include "shell/program_identity.h"
#include "shell/session.h"
#include "shell/window_openers.h"

#include <memory>

namespace registers {

namespace {

// Shared by the registration and by the access lookup, so both always use the same name.
const QString kFuncionarios = QStringLiteral("FUNCIONARIOS1Click");

void abrirCartBanco(TFORM_CART_BANCO::Cadastro cadastro)
{
    auto window = std::make_unique<TFORM_CART_BANCO>(cadastro);
    // abrir() picks the visible panel and opens its rows, so it comes before the modal call, which
    // returns only after the user has finished.
    window->abrir();
    ui::showModal(window.get());
}

} // namespace

void abrirCadastroFuncionarios()
{
    const shell::Session& session = shell::session();
    if (const shell::MenuEntry* entry = shell::menuEntry(kFuncionarios)) {
        const shell::Refusal refusal =
            shell::checkAccessWith(*entry, {session.nivel_oper, session.ac_cadprod == 1, session.ac_caixa == 1}, false);
        if (refusal.refused) {
            // A refusal may carry no text; the window then stays shut without a message.
            if (!refusal.text.isEmpty())
                ui::message(refusal.text, shell::identity::caption, ui::Icon::Warning);
            return;
        }
    }
    shell::openWindow(kFuncionarios);
}

void registerStaffOpeners()
{
    shell::registerOpener(QStringLiteral("BANCOS1Click"), [] { abrirCartBanco(TFORM_CART_BANCO::Cadastro::Bancos); });
    shell::registerOpener(QStringLiteral("CARTESDECRDITOS1Click"),
                          [] { abrirCartBanco(TFORM_CART_BANCO::Cadastro::Cartoes); });
    shell::registerOpener(QStringLiteral("CIDADES1Click"), [] { abrirCartBanco(TFORM_CART_BANCO::Cadastro::Cidades); });
    shell::registerOpener(kFuncionarios, [] {
        db::ClientDataSet& funcionarios = *DM->CDS_FUNCIONARIO;
        // The dataset belongs to the data module and may already be open, so it is opened only
        // when inactive. With no employees it is closed again and the window starts on a closed
        // dataset.
        if (!funcionarios.isActive())
            funcionarios.open();
        if (funcionarios.isEmpty())
            funcionarios.close();
        auto window = std::make_unique<TForm_funcionario>();
        ui::showModal(window.get());
    });
    shell::registerOpener(QStringLiteral("Eliminar1Click"), [] {
        // Lower numbers mean more rights here: level 1 opens the purge, level 2 gets the message.
        if (shell::session().nivel_oper >= 2) {
            ui::showMessage(
                QStringLiteral("Somente Usuários Administradores do Sistema tem acesso a esse recurso do programa"));
            return;
        }
        auto window = std::make_unique<TForm_eliminar>();
        window->mostrarEliminacao();
        ui::showModal(window.get());
    });
    shell::registerOpener(QStringLiteral("PAGTOFUNCIONAL1Click"), [] {
        auto window = std::make_unique<TForm_PagtoFunc>();
        ui::showModal(window.get());
    });
    // novoFuncionario() returns a reference to a stored function, so this assignment sets the
    // callback for every picker window opened later.
    TForm_eliminar::novoFuncionario() = [] { abrirCadastroFuncionarios(); };
}

} // namespace registers
