// The floor of bench_viewer: a Qt program that shows a main window of the
// viewer's size with a label, paints it and ends. It links Qt Widgets alone.

#include "first_paint.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setFixedSize(776, 558);
    window.setCentralWidget(new QLabel(QStringLiteral("Repvisor 1.0"), &window));
    window.show();
    QApplication::processEvents();
    bench::reportPainted();
    const bool painted = !window.grab().isNull();
    bench::reportGrabbed();
    return painted ? 0 : 1;
}
