#pragma once
// The framed panel of the services windows: a bold heading over a vertical
// layout the window fills.

#include <QString>

class QFrame;
class QWidget;

namespace sales::services {

QFrame* headedPanel(QWidget* parent, const QString& heading, const QString& objectName = QString());

} // namespace sales::services
