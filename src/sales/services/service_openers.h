#pragma once

namespace sales::services {

// The service orders ("ORDEM DE SERVIÇOS", its toolbar picture), the services
// catalogue, checklists, brands, technician commissions, and the window that
// carries the main window's background panel.
void registerServiceOpeners();

} // namespace sales::services
