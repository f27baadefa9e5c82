#include "webstore/web_secrets.h"

#include <sodium.h>

#include <vector>

namespace bw::web {

bool secretsReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

namespace {
// argon2id with 2 passes over 19 MiB: OWASP's recommended minimum. It keeps a guess
// slow, a sign-in's memory small when several arrive at once, and a first
// synchronization of a large roster (one hash per golfer) within minutes on a small
// machine. The hash text names its own cost, so a later change still verifies old hashes.
constexpr unsigned long long kPasses = 2;
constexpr size_t kMemory = 19u << 20;
} // namespace

std::string hashPassword(std::string_view password) {
    static_assert(kPasses >= crypto_pwhash_OPSLIMIT_MIN && kMemory >= crypto_pwhash_MEMLIMIT_MIN);
    char out[crypto_pwhash_STRBYTES];
    if (!secretsReady() || crypto_pwhash_str_alg(out, password.data(), password.size(), kPasses,
                                                 kMemory, crypto_pwhash_ALG_ARGON2ID13) != 0)
        return {};
    return out;
}

bool verifyPassword(const std::string& hash, std::string_view password) {
    if (!secretsReady() || hash.empty() || hash.size() >= crypto_pwhash_STRBYTES) return false;
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

void verifyNothing(std::string_view password) {
    static const std::string decoy = hashPassword("decoy password of no one");
    verifyPassword(decoy, password);
}

std::string randomHex(size_t bytes) {
    secretsReady();
    std::vector<unsigned char> raw(bytes);
    randombytes_buf(raw.data(), raw.size());
    std::string hex(bytes * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), raw.data(), raw.size());
    hex.pop_back();
    return hex;
}

std::string digestHex(std::string_view text, std::string_view key) {
    secretsReady();
    unsigned char out[32];
    if (key.size() > crypto_generichash_KEYBYTES_MAX)
        key = key.substr(0, crypto_generichash_KEYBYTES_MAX);
    crypto_generichash(
        out, sizeof out, reinterpret_cast<const unsigned char*>(text.data()), text.size(),
        key.empty() ? nullptr : reinterpret_cast<const unsigned char*>(key.data()), key.size());
    char hex[65];
    sodium_bin2hex(hex, sizeof hex, out, sizeof out);
    return hex;
}

bool sameSecret(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    return sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

} // namespace bw::web
