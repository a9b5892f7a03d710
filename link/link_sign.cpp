// Ed25519 signing over libsodium's hash, scalar and base-point primitives. The secret scalar is
// never formed: k x scalar is taken as k x addend 1 + k x addend 2, equal modulo L.
#include "link/link_sign.h"

#include <cstring>
#include <sodium.h>

namespace {

// SHA-512 of up to three inputs in turn, reduced modulo L.
void hash_reduced(uint8_t out[32], const uint8_t *p1, size_t n1, const uint8_t *p2, size_t n2,
                  const uint8_t *p3, size_t n3) {
    crypto_hash_sha512_state state;
    uint8_t digest[crypto_hash_sha512_BYTES];
    crypto_hash_sha512_init(&state);
    crypto_hash_sha512_update(&state, p1, n1);
    crypto_hash_sha512_update(&state, p2, n2);
    crypto_hash_sha512_update(&state, p3, n3);
    crypto_hash_sha512_final(&state, digest);
    crypto_core_ed25519_scalar_reduce(out, digest);
    sodium_memzero(&state, sizeof state);
    sodium_memzero(digest, sizeof digest);
}

} // namespace

int link_ed25519_sign(const secrets_set_t &key, const uint8_t *msg, size_t len, uint8_t sig[64]) {
    uint8_t *big_r = sig, *big_s = sig + 32;
    uint8_t r[32], k[32], k_a1[32], k_a2[32], k_a[32];

    hash_reduced(r, key.nonce_prefix, sizeof key.nonce_prefix, msg, len, nullptr, 0);
    int rc = crypto_scalarmult_ed25519_base_noclamp(big_r, r);
    if (rc == 0) {
        hash_reduced(k, big_r, 32, key.public_key, sizeof key.public_key, msg, len);
        crypto_core_ed25519_scalar_mul(k_a1, k, key.scalar_addend_1);
        crypto_core_ed25519_scalar_mul(k_a2, k, key.scalar_addend_2);
        crypto_core_ed25519_scalar_add(k_a, k_a1, k_a2);
        crypto_core_ed25519_scalar_add(big_s, r, k_a);
    } else {
        sodium_memzero(sig, LINK_AUTH_SIGNATURE_LEN);
    }
    sodium_memzero(r, sizeof r);
    sodium_memzero(k, sizeof k);
    sodium_memzero(k_a1, sizeof k_a1);
    sodium_memzero(k_a2, sizeof k_a2);
    sodium_memzero(k_a, sizeof k_a);
    return rc == 0 ? 0 : -1;
}

void link_auth_message_build(const secrets_set_t &set, const uint8_t challenge[32],
                             uint8_t m[LINK_AUTH_MESSAGE_LEN]) {
    std::memcpy(m, set.message_prefix, sizeof set.message_prefix);
    std::memcpy(m + sizeof set.message_prefix, challenge, LINK_AUTH_CHALLENGE_LEN);
    m[LINK_AUTH_MESSAGE_LEN - 1] = 0x03;
}

int link_auth_response_body(const secrets_set_t &set, const uint8_t challenge[32],
                            uint8_t body[LINK_AUTH_RESPONSE_BODY_LEN]) {
    uint8_t m[LINK_AUTH_MESSAGE_LEN];
    link_auth_message_build(set, challenge, m);
    body[0] = 0x80;
    body[1] = LINK_AUTH_RESPONSE_BODY_LEN;
    body[2] = LINK_MSG_AUTH_RESPONSE;
    body[3] = 0x02;
    body[4] = 0x03;
    int rc = link_ed25519_sign(set, m, sizeof m, body + 5);
    sodium_memzero(m, sizeof m);
    return rc;
}
