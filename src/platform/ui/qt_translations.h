#pragma once
// Qt's own texts (file dialogs, standard buttons, context menus) in Portuguese
// (Brazil), from the translations the system's Qt package installs, and
// Portuguese (Brazil) as Qt's default locale.

namespace ui {

// Installs Qt's pt_BR translations into the running application once; false
// when they are not installed (Qt then speaks English).
bool loadQtTranslations();

} // namespace ui
