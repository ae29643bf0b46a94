// Numerilo: the adding-machine calculator, started alone or from the main
// program's menu. It takes no arguments.

#include "platform/ui/application.h"
#include "platform/ui/dialogs.h"

#include <QApplication>

#include "calculator/unt_calc.h"
#include "platform/base/paths.h"
#include "platform/base/stale_temporaries.h"
#include "platform/base/time_zone.h"
#include "platform/ui/qt_translations.h"

int main(int argc, char** argv)
{
    base::pinSystemTimeZone();
    ui::Application app(argc, argv);
    app.endOnSignals();
    ui::loadQtTranslations();
    QApplication::setApplicationName(QStringLiteral("Numerilo"));
    ui::setProgramTitle(TForm_calc::kCaption);
    // Left by a killed run: half-written settings and exports.
    base::sweepStaleTemporaries({base::userConfigFolder(QStringLiteral("numerilo")), base::programFolder()});
    TForm_calc form;
    form.show();
    return QApplication::exec();
}
