#pragma once
// The framed panel of the services windows: a bold heading over a vertical
// layout the window fills.

#include <QString>

class QFrame;
class QVBoxLayout;
class QWidget;

namespace sales::services {

QFrame* headedPanel(QWidget* parent, const QString& heading, const QString& objectName = QString());
// The same look on a panel of one's own: returns its layout, heading added.
QVBoxLayout* headPanel(QFrame* panel, const QString& heading);

} // namespace sales::services
