// Session challenge: mix A and mix B, chains of 32-bit additions, rotations and XORs in which
// every step can be undone given the others, and the answer and key built on them.
#include "link/link_session_crypto.h"

#include "link/link_siphash.h"

#include <bit>
#include <cstring>
#include <sodium.h>

namespace {

uint32_t load_be32(const uint8_t *p) {
    return (uint32_t)p[0] << 24 | (uint32_t)p[1] << 16 | (uint32_t)p[2] << 8 | p[3];
}

void store_be32(uint8_t *p, uint32_t v) {
    p[0] = (uint8_t)(v >> 24);
    p[1] = (uint8_t)(v >> 16);
    p[2] = (uint8_t)(v >> 8);
    p[3] = (uint8_t)v;
}

// D' = mix A of the data read as four big-endian words, written back big-endian.
void data_mixed(const secrets_set_t &set, const uint8_t data[16], uint8_t out[16]) {
    uint32_t w[4];
    for (int i = 0; i < 4; i++) w[i] = load_be32(data + 4 * i);
    link_mix_a(set.mix_a, w);
    for (int i = 0; i < 4; i++) store_be32(out + 4 * i, w[i]);
    sodium_memzero(w, sizeof w);
}

uint64_t load_le64(const uint8_t *p) {
    uint64_t v = 0;
    for (int i = 7; i >= 0; i--) v = v << 8 | p[i];
    return v;
}

} // namespace

void link_mix_a(const uint8_t constants[32], uint32_t w[4]) {
    uint32_t a = w[0], b = w[1], c = w[2], d = w[3];
    for (int round = 0; round < 4; round++) {
        a += load_be32(constants + 8 * round);
        d = std::rotl(d ^ a, 11);
        c += d;
        b = std::rotl(b ^ c, 7);
        a += b ^ load_be32(constants + 8 * round + 4);
        d = std::rotl(d ^ a, 19);
        c += d;
        b = std::rotl(b ^ c, 5);
        // Each word takes every role once over the four rounds.
        uint32_t first = a;
        a = b;
        b = c;
        c = d;
        d = first;
    }
    w[0] = a;
    w[1] = b;
    w[2] = c;
    w[3] = d;
}

void link_mix_b(const uint8_t constants[32], uint8_t b[8]) {
    uint32_t x = load_be32(b), y = load_be32(b + 4);
    for (int round = 0; round < 8; round++) {
        x = std::rotl(x + (y ^ load_be32(constants + 4 * round)), 9);
        y = std::rotl(y + x, 13) ^ x;
    }
    store_be32(b, x);
    store_be32(b + 4, y);
}

void link_session_answer(const secrets_set_t &set, const uint8_t nonce[8], const uint8_t data[16],
                         uint8_t answer[8]) {
    uint8_t mixed[16];
    data_mixed(set, data, mixed);
    for (int i = 0; i < 8; i++) answer[i] = nonce[i] ^ mixed[i];
    link_mix_b(set.mix_b, answer);
    sodium_memzero(mixed, sizeof mixed);
}

void link_session_key_derive(const secrets_set_t &set, const uint8_t challenge[32],
                             const uint8_t nonce[8], const uint8_t data[16], uint64_t key[2]) {
    uint8_t k[16];
    data_mixed(set, data, k);
    for (int i = 0; i < 16; i++) k[i] ^= set.key_derivation_constant[i];
    uint64_t k0 = load_le64(k), k1 = load_le64(k + 8);

    // [label][challenge] and the nonce as the second input; label 1 gives word 0, 2 word 1.
    uint8_t head[1 + 32];
    std::memcpy(head + 1, challenge, 32);
    for (int word = 0; word < 2; word++) {
        head[0] = (uint8_t)(word + 1);
        key[word] = crypto_siphash24(k0, k1, head, sizeof head, nonce, LINK_SESSION_NONCE_LEN);
    }
    sodium_memzero(k, sizeof k);
    sodium_memzero(&k0, sizeof k0);
    sodium_memzero(&k1, sizeof k1);
}
