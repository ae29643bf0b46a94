#pragma once
// The free receipt's printed forms: "Modelo 1" (two boxes on an A4 page, the
// upper one only for two copies), "Modelo 2" (one receipt with a stub) and
// "Bobina" (roll paper).

#include "shell/recibo_texts.h"

#include <memory>

namespace report {
class Report;
}

namespace shell {

enum class ModeloRecibo { Modelo1, Modelo2, Bobina };

std::unique_ptr<report::Report> reciboReport(const ReciboValores& valores, ModeloRecibo modelo, int vias);

} // namespace shell
