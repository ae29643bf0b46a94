#pragma once
// UTF-8 bytes to text, every character kept: QString::fromUtf8 would drop a
// byte-order mark at the start, and a cell may well begin with one.

#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>

namespace sheet {

inline QString utf8Text(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}

} // namespace sheet
