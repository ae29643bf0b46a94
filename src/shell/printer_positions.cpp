/*
 * Turns printer names into list positions kept as text, resolving the default first because the
 * other kinds fall back on it.
 */
#include "shell/printer_positions.h"

namespace shell {

int printerPosition(const QStringList& printers, const QString& name)
{
    if (name.isEmpty())
        return -1;
    return int(printers.indexOf(name));
}

PrinterPositions resolvePrinterPositions(const QStringList& printers, const PrinterNames& names)
{
    PrinterPositions positions;
    if (printers.isEmpty())
        return positions;
    // With printers {A, B}, padrao B and a carne name not in the list, padrao becomes "1" and
    // carne takes that "1" too.
    const auto positionOr = [&](const QString& name, const QString& fallback) {
        const int position = printerPosition(printers, name);
        return position < 0 ? fallback : QString::number(position);
    };
    positions.padrao = positionOr(names.padrao, QStringLiteral("0"));
    positions.comprovante = positionOr(names.comprovante, positions.padrao);
    positions.carne = positionOr(names.carne, positions.padrao);
    positions.relatorio = positionOr(names.relatorio, positions.padrao);
    return positions;
}

} // namespace shell
