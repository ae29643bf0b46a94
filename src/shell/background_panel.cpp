/*
 * Previews a background picture and saves the choice. Two labels share one spot of state: the
 * check box decides which of them shows shownFile_, and the other is cleared. shownFile_ is
 * whatever is previewed, while chosenFile_ is set only by the file dialog, so saving can tell a
 * new picture from the one already configured. Saving writes the settings, then calls the apply
 * callback, then closes the host window.
 */
#include "shell/background_panel.h"

#include "data/config_ini.h"
#include "data/config_keys.h"
#include "platform/base/ini_file.h"
#include "platform/base/paths.h"
#include "platform/ui/dialogs.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace shell {

namespace {

QLabel* makePreview(QWidget* parent, const char* name, bool stretched)
{
    auto* preview = new QLabel(parent);
    preview->setObjectName(QString::fromLatin1(name));
    preview->setFixedSize(240, 180);
    preview->setFrameShape(QFrame::Box);
    // With scaling on, the picture fills the 240x180 label regardless of its proportions; with it
    // off, a larger picture is cut, keeping its top left corner.
    preview->setScaledContents(stretched);
    preview->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return preview;
}

} // namespace

std::function<void(const QString& file, bool stretch)>& backgroundApplier()
{
    static std::function<void(const QString&, bool)> applier;
    return applier;
}

BackgroundPanel::BackgroundPanel(QWidget* parent, std::function<void(const QString&, bool)> apply)
    : QFrame(parent), apply_(std::move(apply))
{
    setObjectName(QStringLiteral("Panel_imgfundo"));
    setFrameShape(QFrame::StyledPanel);
    IMG_FUNDO = makePreview(this, "IMG_FUNDO", true);
    IMG_FUNDO2 = makePreview(this, "IMG_FUNDO2", false);
    CheckBox1 = new QCheckBox(QStringLiteral("Extender Imagem"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    BitBtn1 = new QPushButton(QStringLiteral("Localizar..."), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("Salvar"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn3 = new QPushButton(QStringLiteral("Cancelar"), this);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));

    auto* layout = new QGridLayout(this);
    layout->addWidget(IMG_FUNDO, 0, 0);
    layout->addWidget(IMG_FUNDO2, 0, 1);
    layout->addWidget(CheckBox1, 1, 0);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BitBtn1);
    buttons->addStretch();
    buttons->addWidget(BitBtn2);
    buttons->addWidget(BitBtn3);
    layout->addLayout(buttons, 2, 0, 1, 2);

    connect(BitBtn1, &QPushButton::clicked, this, &BackgroundPanel::BitBtn1Click);
    // Bound to clicked, which setChecked does not emit, so loadCurrent can set the box without
    // triggering a second preview.
    connect(CheckBox1, &QCheckBox::clicked, this, &BackgroundPanel::CheckBox1MouseUp);
    connect(BitBtn2, &QPushButton::clicked, this, &BackgroundPanel::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &BackgroundPanel::BitBtn3Click);
}

void BackgroundPanel::loadCurrent()
{
    base::IniFile ini(data::configIniPath());
    const QString file = data::cfg::read(ini, data::cfg::PLANO_F);
    // With no configured picture, or one whose file is gone, the previews stay empty and the check
    // box keeps its state.
    if (file.isEmpty() || !QFileInfo::exists(base::resolvePath(file)))
        return;
    // Must come before showPreview, which reads the check box to pick the label.
    CheckBox1->setChecked(data::cfg::readInt(ini, data::cfg::PLANO_IMG_EXT) == 1);
    showPreview(base::resolvePath(file));
}

void BackgroundPanel::showPreview(const QString& file)
{
    // Remembered so that toggling the check box can draw the same picture again in the other
    // label.
    shownFile_ = file;
    QLabel* shown = CheckBox1->isChecked() ? IMG_FUNDO : IMG_FUNDO2;
    QLabel* cleared = shown == IMG_FUNDO ? IMG_FUNDO2 : IMG_FUNDO;
    shown->setPixmap(QPixmap(file));
    cleared->clear();
}

void BackgroundPanel::BitBtn1Click()
{
    const QString file =
        ui::openFile(QStringLiteral("Localizar..."), QStringLiteral("Imagens (*.jpg *.jpeg *.bmp *.png);;Todos (*)"));
    // An empty name means nothing was picked; the earlier choice and preview stay.
    if (file.isEmpty())
        return;
    chosenFile_ = file;
    showPreview(file);
}

void BackgroundPanel::CheckBox1MouseUp()
{
    if (!shownFile_.isEmpty())
        showPreview(shownFile_);
}

void BackgroundPanel::BitBtn2Click()
{
    base::IniFile ini(data::configIniPath());
    const bool stretch = CheckBox1->isChecked();
    // Stays empty unless a file was picked in this panel and still exists. Changing only the
    // stretching therefore leaves PLANO_F untouched and tells the callback to keep the current
    // picture.
    QString applied;
    bool written = true;
    if (!chosenFile_.isEmpty() && QFileInfo::exists(chosenFile_)) {
        applied = chosenFile_;
        written = data::cfg::write(ini, data::cfg::PLANO_F, chosenFile_);
    }
    // writeBool stands on the left of && so that it runs even when writing the file name failed;
    // one failure in either is enough to show the message.
    written = data::cfg::writeBool(ini, data::cfg::PLANO_IMG_EXT, stretch) && written;
    // Shown for this run all the same; the next start would not know it.
    if (!written)
        ui::message(QStringLiteral("Não foi possível gravar o plano de fundo no arquivo \"%1\".").arg(ini.path()),
                    QString(), ui::Icon::Error);
    // The callback may be empty, in which case the choice is only written to the settings.
    if (apply_)
        apply_(applied, stretch);
    closeHost();
}

void BackgroundPanel::BitBtn3Click()
{
    closeHost();
}

void BackgroundPanel::closeHost()
{
    // window() returns the panel itself when it has no parent window; the check keeps it from
    // closing itself then.
    if (QWidget* host = window(); host && host != this)
        host->close();
}

} // namespace shell
