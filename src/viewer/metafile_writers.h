#pragma once
// A prepared page as an enhanced metafile (EMF) or a Windows metafile (WMF,
// with the placeable header), one logical unit per screen pixel.

#include "platform/report/prepared_report.h"

#include <QByteArray>

namespace viewer {

QByteArray pageToEmf(const report::PreparedPage& page, qreal dpi);
QByteArray pageToWmf(const report::PreparedPage& page, qreal dpi);

} // namespace viewer
