/*
 * Gives panels a common look: a frame, an opaque background and a bold heading on top of a
 * vertical layout. headedPanel() creates the frame and hands it to headPanel() for the styling.
 */
#include "sales/services/headed_panel.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace sales::services {

QFrame* headedPanel(QWidget* parent, const QString& heading, const QString& objectName)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(objectName);
    headPanel(panel, heading);
    return panel;
}

QVBoxLayout* headPanel(QFrame* panel, const QString& heading)
{
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setAutoFillBackground(true); // shown over the window: what lies below must not show through
    // Constructing the layout with the panel installs it there, so the panel must not have a
    // layout yet. Callers of headedPanel() can reach it through the panel's layout().
    auto* layout = new QVBoxLayout(panel);
    auto* title = new QLabel(heading, panel);
    title->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 11pt"));
    layout->addWidget(title);
    return layout;
}

} // namespace sales::services
