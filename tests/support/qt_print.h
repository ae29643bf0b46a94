/*
 * GoogleTest finds these overloads by argument-dependent lookup, so they must stay in the global
 * namespace, beside the Qt types.
 */
#pragma once

// Readable Qt values in GoogleTest failure messages.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << '[' << list.join(QStringLiteral(", ")).toStdString() << ']';
}

// Cuts the hex at 32 bytes but gives the full size, so 40 bytes print 32 pairs and then " ...)".
inline void PrintTo(const QByteArray& bytes, std::ostream* os)
{
    *os << "QByteArray(" << bytes.size() << " bytes: " << bytes.left(32).toHex(' ').toStdString()
        << (bytes.size() > 32 ? " ...)" : ")");
}
