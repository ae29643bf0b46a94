#pragma once
// Key sounds: a WAV file of the program folder played to its end before the
// key's work goes on. A missing file, or a machine without audio output, is
// skipped silently.

#include <QString>

namespace calc {

class KeySound {
public:
    explicit KeySound(QString folder);
    void play(const QString& fileName);

private:
    QString folder_;
};

} // namespace calc
