// Passwords, tokens and digests of the web companion, on libsodium: passwords are
// kept only as argon2id hashes; session tokens are random and stored as digests.
#pragma once
#include <string>
#include <string_view>

namespace bw::web {

// False when libsodium cannot start (then nothing here may be used).
bool secretsReady();

// An argon2id hash in the self-describing "$argon2id$..." form, with its own salt.
std::string hashPassword(std::string_view password);
// True when password matches hash; false for an empty or malformed hash.
bool verifyPassword(const std::string& hash, std::string_view password);
// Spends about as long as a verification, for a sign-in whose golfer does not exist.
void verifyNothing(std::string_view password);

// n random bytes as 2n lower-case hexadecimal digits.
std::string randomHex(size_t bytes);
// A hexadecimal digest of text (BLAKE2b, 32 bytes), keyed when key is given.
std::string digestHex(std::string_view text, std::string_view key = {});
// Compares two texts in time that does not depend on where they differ.
bool sameSecret(std::string_view a, std::string_view b);

} // namespace bw::web
