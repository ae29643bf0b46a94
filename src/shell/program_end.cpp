#include "shell/program_end.h"

#include "platform/ui/dialogs.h"

#include <QCoreApplication>

#include <map>

namespace shell {

namespace {

bool ending = false;
std::map<int, std::function<void()>>& steps()
{
    static std::map<int, std::function<void()>> instance;
    return instance;
}
int nextStep = 1;

} // namespace

void encerrarPrograma()
{
    if (ending)
        return;
    ending = true;
    // A window that would open after this one would wait for nobody.
    ui::setProgramEnding(true);
    const auto copy = steps();
    for (const auto& [id, step] : copy) {
        try {
            step();
        } catch (...) {
            // The end goes on: nothing may keep the program from ending.
        }
    }
    if (saidaDosLacos())
        saidaDosLacos()();
}

bool encerrando()
{
    return ending;
}

base::Subscription aoEncerrar(std::function<void()> step)
{
    const int id = nextStep++;
    steps().emplace(id, std::move(step));
    return base::Subscription([id] { steps().erase(id); });
}

std::function<void()>& saidaDosLacos()
{
    static std::function<void()> exit = [] { QCoreApplication::exit(0); };
    return exit;
}

void resetEncerramento()
{
    ending = false;
    ui::setProgramEnding(false);
}

} // namespace shell
