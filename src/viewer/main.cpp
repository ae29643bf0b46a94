// Repvisor: opens, prints and exports the report files (.qrp) quiranova saves.

#include "viewer/start.h"

#include <QApplication>

int main(int argc, char** argv)
{
    return viewer::startRepvisor(argc, argv, [](viewer::TfrmMain&) { return QApplication::exec(); });
}
