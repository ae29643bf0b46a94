#pragma once
// Qt's own file dialog as the programs show it: Portuguese throughout (types
// from the MIME database in Portuguese, dates dd/mm/yyyy whatever the
// machine's locale) and names matched in any letter case, so a filter reads
// as the user would write the name ("CONTROLE.FDB").

#include <QString>

#include <memory>

class QFileDialog;
class QWidget;

namespace ui {

enum class FileDialogKind { Open, Save, Folder };

// The dialog, not shown yet. dir may be a folder or a proposed file path;
// filter is in Qt's form ("Planilhas (*.xls *.xlsx);;Todos (*)").
std::unique_ptr<QFileDialog> makeFileDialog(FileDialogKind kind, const QString& title, const QString& filter,
                                            const QString& dir, QWidget* parent);

} // namespace ui
