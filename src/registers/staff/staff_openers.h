#pragma once

namespace registers {

// Banks, cards, cities, employees, the purge of old movements and the
// employee payments, reachable from the main window; the employee picker's
// NOVO goes through the employee register's level-checked opener.
void registerStaffOpeners();

// The employee register as the menu opens it: the level rule first.
void abrirCadastroFuncionarios();

} // namespace registers
