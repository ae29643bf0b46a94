#pragma once
// Printers per kind of document are kept as positions (as text) in the
// system's printer list, looked up by name.

#include <QString>
#include <QStringList>

namespace shell {

struct PrinterNames {
    QString padrao;
    QString comprovante;
    QString carne;
    QString relatorio;
};

struct PrinterPositions {
    QString padrao = QStringLiteral("0");
    QString comprovante = QStringLiteral("0");
    QString carne = QStringLiteral("0");
    QString relatorio = QStringLiteral("0");
};

// Position of the printer named exactly `name`; -1 when it is not installed.
int printerPosition(const QStringList& printers, const QString& name);

// The default position is "0" when its printer is missing; a document kind
// whose printer is missing takes the default position. With no printer
// installed every position is "0".
PrinterPositions resolvePrinterPositions(const QStringList& printers, const PrinterNames& names);

} // namespace shell
