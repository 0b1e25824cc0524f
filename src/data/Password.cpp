// The login password, kept as an Argon2id hash of its trimmed, lower-cased text.
#include "data/Password.h"

#include "text/Blanks.h"

#include <sodium.h>

namespace yz {
namespace {

QByteArray Normalised(const QString& password) {
    // Only blanks count as padding: a tab or line feed inside is part of what was typed.
    return TrimBlanks(password).toLower().toUtf8();
}

bool SodiumReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

} // namespace

QString HashLoginPassword(const QString& password) {
    if (!SodiumReady())
        return {};
    const QByteArray plain = Normalised(password);
    char out[crypto_pwhash_STRBYTES];
    // Interactive limits: a login check must answer at once on a small clinic machine.
    if (crypto_pwhash_str(out, plain.constData(), plain.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return {};
    return QString::fromLatin1(out);
}

bool VerifyLoginPassword(const QString& typed, const QString& storedHash) {
    if (!SodiumReady() || storedHash.isEmpty())
        return false;
    const QByteArray plain = Normalised(typed);
    const QByteArray hash = storedHash.trimmed().toLatin1();
    return crypto_pwhash_str_verify(hash.constData(), plain.constData(), plain.size()) == 0;
}

} // namespace yz
