// Our side of bench_viewer: Repvisor's own start with the file of the
// command line, linking what Repvisor links; it paints the window with the
// first page and ends.

#include "first_paint.h"

#include "platform/report/preview_widget.h"
#include "viewer/start.h"
#include "viewer/unt_main.h"

#include <QApplication>

int main(int argc, char** argv)
{
    return viewer::startRepvisor(argc, argv, [](viewer::TfrmMain& window) {
        QApplication::processEvents();
        bench::reportPainted();
        const bool painted = !window.grab().isNull() && window.QR->currentPage() == 1;
        bench::reportGrabbed();
        return painted ? 0 : 1;
    });
}
