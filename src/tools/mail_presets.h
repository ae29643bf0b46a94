#pragma once

#include <QString>
#include <QStringList>

namespace tools {

// The providers of the "De alguns provedores" lists, in list order.
QStringList provedoresEmail();
// The preset server of a provider; kind "POP3" or "SMTP". Empty when the
// pair has none.
QString TipoConfig(const QString& tipo, const QString& provedor);

} // namespace tools
