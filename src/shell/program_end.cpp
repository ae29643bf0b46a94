#include "shell/program_end.h"

#include <QCoreApplication>

namespace shell {

namespace {
bool ending = false;
}

void encerrarPrograma()
{
    ending = true;
    QCoreApplication::exit(0);
}

bool encerrando() { return ending; }

void resetEncerramento() { ending = false; }

}  // namespace shell
