#pragma once
// Operator passwords. What SENHA holds is a libsodium crypto_pwhash_str hash;
// the byte scramble of older databases is kept only to accept such a stored
// value once, after which the row is re-hashed.

#include <QString>

namespace shell {

enum class HashCost {
    Interactive, // the program's cost (libsodium's interactive limits)
    Minimal, // libsodium's minimum limits; for test runs only
};

// Process-wide cost of new hashes; Interactive unless changed.
void setHashCost(HashCost cost);
HashCost hashCost();

// A new salted hash of the password (its UTF-8 bytes). Throws std::runtime_error
// when libsodium cannot hash (out of memory).
QString hashPassword(const QString& password);

// True when stored is a hash made by hashPassword (any cost).
bool isPasswordHash(const QString& stored);

// The stored value's scheme and whether typed matches it: a hash is checked
// with crypto_pwhash_str_verify; any other value is taken as the legacy
// scramble and compared exactly (case and length) after unscrambling. An empty
// stored value (a row saved without a password) matches only an empty typed
// password, as a legacy match.
struct PasswordCheck {
    bool matches = false;
    bool legacy = false; // matched a scrambled value: store hashPassword(typed) now
};
PasswordCheck checkPassword(const QString& stored, const QString& typed);

// The byte scramble of older databases: each cp1252 byte c becomes
// (key - c - 1) mod 256. Its own inverse.
QString scramble(const QString& text, int key);

// The key every older database was scrambled with.
int legacyScrambleKey();

} // namespace shell
