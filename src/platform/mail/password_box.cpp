/*
 * Seals the mail password with libsodium's secretbox and opens it again. The key is kept as base64
 * in the secrets store named by storeName; sealing makes one when it is absent or of the wrong
 * size, opening never does. The prefix alone decides whether a value is treated as sealed.
 */
#include "platform/mail/password_box.h"

#include "platform/base/secrets.h"

#include <QByteArray>

#include <sodium.h>

namespace mail {
namespace {

const QString kPrefix = QStringLiteral("sb1:");

void ready()
{
    // Initialises once; a failure is remembered and throws on each call. sodium_init returns 1
    // when already initialised, so only negative values count as errors.
    static const int state = sodium_init();
    if (state < 0)
        throw PasswordBoxError("libsodium could not be initialised");
}

QByteArray readKey(const QString& storeName, bool create)
{
    base::Secrets secrets(storeName);
    const QString name = QString::fromLatin1(kPasswordKeyName);
    QByteArray key = QByteArray::fromBase64(secrets.value(name).toLatin1());
    // Without create the key may come back empty or of the wrong size, so openPassword checks it.
    if (key.size() == crypto_secretbox_KEYBYTES || !create)
        return key;
    key.resize(crypto_secretbox_KEYBYTES);
    crypto_secretbox_keygen(reinterpret_cast<unsigned char*>(key.data()));
    // A key that was not stored must not be used: what it sealed could not be opened later.
    if (!secrets.setValue(name, QString::fromLatin1(key.toBase64())))
        throw PasswordBoxError("the mail password key could not be stored");
    return key;
}

} // namespace

bool isSealedPassword(const QString& stored)
{
    return stored.startsWith(kPrefix);
}

QString sealPassword(const QString& plain, const QString& storeName)
{
    ready();
    const QByteArray key = readKey(storeName, true);
    const QByteArray message = plain.toUtf8();
    // Holds nonce, authentication tag and cipher text in one buffer: a 10-byte password takes 24 +
    // 16 + 10 = 50 bytes.
    QByteArray out(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + message.size(), '\0');
    auto* nonce = reinterpret_cast<unsigned char*>(out.data());
    // A nonce must not repeat under one key; a random one also makes equal passwords seal
    // differently.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(message.constData()), quint64(message.size()), nonce,
                          reinterpret_cast<const unsigned char*>(key.constData()));
    return kPrefix + QString::fromLatin1(out.toBase64());
}

std::optional<QString> openPassword(const QString& stored, const QString& storeName)
{
    if (!isSealedPassword(stored))
        return stored;
    ready();
    const QByteArray key = readKey(storeName, false);
    const QByteArray sealed = QByteArray::fromBase64(stored.mid(kPrefix.size()).toLatin1());
    // A shorter value would give plain a negative size below; one of exactly 40 bytes holds an
    // empty password.
    if (key.size() != crypto_secretbox_KEYBYTES
        || sealed.size() < qsizetype(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES))
        return std::nullopt;
    const auto* nonce = reinterpret_cast<const unsigned char*>(sealed.constData());
    const qsizetype cipherSize = sealed.size() - crypto_secretbox_NONCEBYTES;
    QByteArray plain(cipherSize - crypto_secretbox_MACBYTES, '\0');
    // Fails when the key differs or the sealed bytes were changed.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()), nonce + crypto_secretbox_NONCEBYTES,
                                   quint64(cipherSize), nonce, reinterpret_cast<const unsigned char*>(key.constData()))
        != 0)
        return std::nullopt;
    return QString::fromUtf8(plain);
}

} // namespace mail
