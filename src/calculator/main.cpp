// Numerilo: the adding-machine calculator, started alone or from the main
// program's menu. It takes no arguments.

#include "platform/ui/application.h"
#include "platform/ui/dialogs.h"

#include <QApplication>

#include "calculator/unt_calc.h"

int main(int argc, char** argv)
{
    ui::Application app(argc, argv);
    app.endOnSignals();
    QApplication::setApplicationName(QStringLiteral("Numerilo"));
    ui::setProgramTitle(TForm_calc::kCaption);
    TForm_calc form;
    form.show();
    return QApplication::exec();
}
