#pragma once
// Repvisor's start up to its window on screen, shared by the program and the
// benchmark that times it.

#include <functional>

namespace viewer {

class TfrmMain;

// Makes the application (signals, title, translations), sweeps what a killed
// run left, builds the main window from the command line and shows it; then
// `run` gives the exit code (the program runs its event loop there). A signal
// during a start-up message ends the start with 0 and no window.
int startRepvisor(int& argc, char** argv, const std::function<int(TfrmMain&)>& run);

} // namespace viewer
