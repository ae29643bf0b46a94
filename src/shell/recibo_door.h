#pragma once
// Opens the free receipt: the operator window showing its receipt panel,
// blank (main menu) or filled for an instalment (receivables, settlement).

#include <QDate>
#include <QString>

#include <optional>

namespace shell {

struct ReciboDeParcela {
    double valor = 0;
    QString pagador;
    QDate data;
    QString parcela; // N_PARC
};

void abrirRecibo(const std::optional<ReciboDeParcela>& parcela = std::nullopt);

} // namespace shell
