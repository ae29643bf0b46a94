// Numerilo: the adding-machine calculator, started alone or from the main
// program's menu. It takes no arguments.

#include <QApplication>

#include "calculator/unt_calc.h"
#include "platform/base/time_zone.h"

int main(int argc, char** argv)
{
    base::pinSystemTimeZone();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Numerilo"));
    QApplication::setApplicationDisplayName(TForm_calc::kCaption);
    TForm_calc form;
    form.show();
    return QApplication::exec();
}
