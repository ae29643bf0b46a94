// Numerilo: the adding-machine calculator, started alone or from the main
// program's menu. It takes no arguments.

#include <QApplication>

#include "calculator/unt_calc.h"
#include "platform/ui/qt_translations.h"
#include "platform/base/paths.h"
#include "platform/base/stale_temporaries.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ui::loadQtTranslations();
    QApplication::setApplicationName(QStringLiteral("Numerilo"));
    QApplication::setApplicationDisplayName(TForm_calc::kCaption);
    // Left by a killed run: half-written settings and exports.
    base::sweepStaleTemporaries({base::userConfigFolder(QStringLiteral("numerilo")), base::programFolder()});
    TForm_calc form;
    form.show();
    return QApplication::exec();
}
