// The login password, kept as an Argon2id hash of its trimmed, lower-cased text.
#pragma once

#include <QString>

namespace yz {

// The stored form of a password: blanks removed at both ends, lower case, then hashed.
// Returns "" when hashing fails (out of memory).
QString HashLoginPassword(const QString& password);

// Whether a typed password matches the stored hash (blanks at both ends and letter case ignored).
bool VerifyLoginPassword(const QString& typed, const QString& storedHash);

// The most characters a login password box takes (the login window and the settings window alike).
constexpr int kLoginPasswordLength = 15;

// The password a new installation starts with.
inline const char* FactoryPassword() {
    return "952";
}

} // namespace yz
