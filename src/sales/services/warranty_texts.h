#pragma once
// The warranty texts of the service orders: os.ini in the program folder,
// section TEXTO_GARANTIA, keys T1 to T50 (kept by the shop outside the
// program) and TP, the index of the default entry of the order's list.

#include <QString>
#include <QStringList>

#include <optional>

namespace sales::services::warranty {

struct Texts {
    QStringList itens; // "Sem garantias", "N/D", then T1 to T50 (empty ones too)
    std::optional<int> padrao; // TP; unset when the file has none or it is no number
    bool arquivo = false; // os.ini exists
};

QString filePath();
// Without os.ini only the two fixed entries.
Texts read();
// Writes TP (-1 for no entry), creating the file and section when missing.
// False when the file could not be written.
bool writeDefault(int index);

} // namespace sales::services::warranty
