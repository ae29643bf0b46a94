/*
 * Hashes and checks operator passwords with libsodium, and still reads the older byte scramble.
 * checkPassword picks the scheme from the stored text and flags a legacy match, so that the caller
 * can save a new hash; nothing is saved here.
 */
#include "shell/operator_password.h"

#include "platform/base/cp1252.h"

#include <sodium.h>

#include <atomic>
#include <stdexcept>

namespace shell {
namespace {

std::atomic<HashCost> g_cost{HashCost::Interactive};

void ensureSodium()
{
    // The static initialiser runs once, even with several threads. sodium_init returns 1 when the
    // library is already initialised, so only a negative result is a failure, and later calls then
    // throw again.
    static const int ready = sodium_init();
    if (ready < 0)
        throw std::runtime_error("libsodium could not be initialised");
}

} // namespace

void setHashCost(HashCost cost)
{
    g_cost = cost;
}
HashCost hashCost()
{
    return g_cost;
}

QString hashPassword(const QString& password)
{
    ensureSodium();
    const QByteArray utf8 = password.toUtf8();
    // Read once, so that both limits below come from the same cost even if setHashCost is called
    // meanwhile.
    const bool minimal = g_cost == HashCost::Minimal;
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, utf8.constData(), static_cast<unsigned long long>(utf8.size()),
                          minimal ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          minimal ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0)
        throw std::runtime_error("password hashing failed (out of memory)");
    const QString hash = QString::fromLatin1(out);
    sodium_memzero(out, sizeof out);
    return hash;
}

bool isPasswordHash(const QString& stored)
{
    return stored.startsWith(QLatin1String(crypto_pwhash_argon2id_STRPREFIX))
        || stored.startsWith(QLatin1String(crypto_pwhash_argon2i_STRPREFIX));
}

PasswordCheck checkPassword(const QString& stored, const QString& typed)
{
    PasswordCheck check;
    if (stored.isEmpty()) {
        // A row saved without a password by older versions: an empty typed
        // password opens it once, and gets hashed.
        check.matches = check.legacy = typed.isEmpty();
        return check;
    }
    if (isPasswordHash(stored)) {
        ensureSodium();
        const QByteArray hash = stored.toLatin1();
        const QByteArray utf8 = typed.toUtf8();
        // The hash string carries its own salt and limits, so the current cost setting does not
        // affect the check.
        check.matches =
            crypto_pwhash_str_verify(hash.constData(), utf8.constData(), static_cast<unsigned long long>(utf8.size()))
            == 0;
        return check;
    }
    check.matches = scramble(stored, legacyScrambleKey()) == typed;
    check.legacy = check.matches;
    return check;
}

QString scramble(const QString& text, int key)
{
    QByteArray bytes = base::toCp1252(text);
    // The mask wraps negative results. With a key of 100, byte 150 gives -51, stored as 205; a
    // second pass gives -106, which is 150 again.
    for (char& c : bytes)
        c = static_cast<char>((key - static_cast<unsigned char>(c) - 1) & 0xFF);
    return base::fromCp1252(bytes);
}

int legacyScrambleKey()
{
    // Only decodes passwords stored before hashing; new values are hashes.
    return 213;
}

} // namespace shell
