/*
 * Makes an asynchronous sound effect behave like a blocking call: play() starts loading the file,
 * then runs a local event loop until the effect has finished, has failed or has reached the time
 * limit.
 */
#include "calculator/key_sound.h"

#include <QAudioDevice>
#include <QEventLoop>
#include <QFileInfo>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>

#include "platform/base/paths.h"

namespace calc {

namespace {
constexpr int kLongestWaitMs = 3000; // key sounds are clicks; never hang a key
}

KeySound::KeySound(QString folder) : folder_(std::move(folder)) {}

void KeySound::play(const QString& fileName)
{
    const QString path = base::resolvePath(folder_.isEmpty() ? base::programFolder() : folder_, fileName);
    if (!QFileInfo(path).isFile() || QMediaDevices::defaultAudioOutput().isNull())
        return;

    QSoundEffect effect;
    QEventLoop loop;
    bool started = false;
    // Both handlers are connected before setSource(), so no status change is missed. Playback
    // starts once, at Ready; started also keeps the second handler from ending the loop before
    // that.
    QObject::connect(&effect, &QSoundEffect::statusChanged, &loop, [&] {
        if (effect.status() == QSoundEffect::Ready && !started) {
            started = true;
            effect.play();
        } else if (effect.status() == QSoundEffect::Error) {
            loop.quit();
        }
    });
    QObject::connect(&effect, &QSoundEffect::playingChanged, &loop, [&] {
        if (started && !effect.isPlaying())
            loop.quit();
    });
    QTimer::singleShot(kLongestWaitMs, &loop, &QEventLoop::quit);
    effect.setSource(QUrl::fromLocalFile(path));
    // The key's work waits for the sound; clicks and keys wait with it.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

} // namespace calc
