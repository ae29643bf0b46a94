#include "platform/ui/file_dialog.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>

namespace ui {

namespace {

// The model's date column follows the machine's locale ("17 Dec 2026"): the
// dialog shows it the way the rest of the program writes dates.
class PortugueseDates : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        constexpr int kDateColumn = 3;
        if (role == Qt::DisplayRole && index.column() == kDateColumn)
            if (const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel())) {
                const QDateTime modified = files->lastModified(mapToSource(index));
                if (modified.isValid())
                    return modified.toString(QStringLiteral("dd/MM/yyyy HH:mm"));
            }
        return QIdentityProxyModel::data(index, role);
    }
};

} // namespace

std::unique_ptr<QFileDialog> makeFileDialog(FileDialogKind kind, const QString& title, const QString& filter,
                                            const QString& dir, QWidget* parent)
{
    auto dialog = std::make_unique<QFileDialog>(parent, title, dir, filter);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    // The file model matches name filters in any letter case unless told
    // otherwise; that stays so.
    dialog->setFilter(dialog->filter() & ~QDir::CaseSensitive);
    dialog->setProxyModel(new PortugueseDates(dialog.get()));
    switch (kind) {
    case FileDialogKind::Open:
        dialog->setAcceptMode(QFileDialog::AcceptOpen);
        dialog->setFileMode(QFileDialog::ExistingFile);
        break;
    case FileDialogKind::Save:
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setFileMode(QFileDialog::AnyFile);
        break;
    case FileDialogKind::Folder:
        dialog->setAcceptMode(QFileDialog::AcceptOpen);
        dialog->setFileMode(QFileDialog::Directory);
        dialog->setOption(QFileDialog::ShowDirsOnly);
        break;
    }
    return dialog;
}

} // namespace ui
