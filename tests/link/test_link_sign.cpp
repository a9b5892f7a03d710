#include "link/link_sign.h"

#include "proto/proto_crc.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sodium.h>
#include <string>
#include <vector>

namespace {

std::vector<uint8_t> from_hex(const std::string &hex) {
    if (hex.empty()) return {};
    std::vector<uint8_t> out(hex.size() / 2);
    size_t len = 0;
    sodium_hex2bin(out.data(), out.size(), hex.data(), hex.size(), nullptr, &len, nullptr);
    out.resize(len);
    return out;
}

enum class Split { Random, AllInFirst, AllInSecond };

// The RFC key from its seed: nonce prefix = second half of SHA-512(seed), scalar = the clamped
// first half, held as two addends that sum to it modulo L.
secrets_set_t key_from_seed(const std::vector<uint8_t> &seed, const std::vector<uint8_t> &pub,
                            Split split) {
    uint8_t h[64];
    crypto_hash_sha512(h, seed.data(), seed.size());
    h[0] &= 248;
    h[31] &= 127;
    h[31] |= 64;
    secrets_set_t key{};
    std::memcpy(key.nonce_prefix, h + 32, 32);
    std::memcpy(key.public_key, pub.data(), 32);
    switch (split) {
    case Split::Random:
        crypto_core_ed25519_scalar_random(key.scalar_addend_1);
        crypto_core_ed25519_scalar_sub(key.scalar_addend_2, h, key.scalar_addend_1);
        break;
    // The clamped scalar exceeds L, so these also show that unreduced addends sign correctly.
    case Split::AllInFirst: std::memcpy(key.scalar_addend_1, h, 32); break;
    case Split::AllInSecond: std::memcpy(key.scalar_addend_2, h, 32); break;
    }
    return key;
}

struct RfcVector {
    const char *name, *seed, *pub, *msg, *sig;
};

// RFC 8032 section 7.1, TEST 1, 2, 3 and 1024.
const std::string kMsg1024 =
    "08b8b2b733424243760fe426a4b54908632110a66c2f6591eabd3345e3e4eb98fa6e264bf09efe12ee50f8f54e9f"
    "77b1e355f6c50544e23fb1433ddf73be84d879de7c0046dc4996d9e773f4bc9efe5738829adb26c81b37c93a1b27"
    "0b20329d658675fc6ea534e0810a4432826bf58c941efb65d57a338bbd2e26640f89ffbc1a858efcb8550ee3a5e1"
    "998bd177e93a7363c344fe6b199ee5d02e82d522c4feba15452f80288a821a579116ec6dad2b3b310da903401aa6"
    "2100ab5d1a36553e06203b33890cc9b832f79ef80560ccb9a39ce767967ed628c6ad573cb116dbefefd75499da96"
    "bd68a8a97b928a8bbc103b6621fcde2beca1231d206be6cd9ec7aff6f6c94fcd7204ed3455c68c83f4a41da4af2b"
    "74ef5c53f1d8ac70bdcb7ed185ce81bd84359d44254d95629e9855a94a7c1958d1f8ada5d0532ed8a5aa3fb2d17b"
    "a70eb6248e594e1a2297acbbb39d502f1a8c6eb6f1ce22b3de1a1f40cc24554119a831a9aad6079cad88425de6bd"
    "e1a9187ebb6092cf67bf2b13fd65f27088d78b7e883c8759d2c4f5c65adb7553878ad575f9fad878e80a0c9ba63b"
    "cbcc2732e69485bbc9c90bfbd62481d9089beccf80cfe2df16a2cf65bd92dd597b0707e0917af48bbb75fed413d2"
    "38f5555a7a569d80c3414a8d0859dc65a46128bab27af87a71314f318c782b23ebfe808b82b0ce26401d2e22f04d"
    "83d1255dc51addd3b75a2b1ae0784504df543af8969be3ea7082ff7fc9888c144da2af58429ec96031dbcad3dad9"
    "af0dcbaaaf268cb8fcffead94f3c7ca495e056a9b47acdb751fb73e666c6c655ade8297297d07ad1ba5e43f1bca3"
    "2301651339e22904cc8c42f58c30c04aafdb038dda0847dd988dcda6f3bfd15c4b4c4525004aa06eeff8ca61783a"
    "acec57fb3d1f92b0fe2fd1a85f6724517b65e614ad6808d6f6ee34dff7310fdc82aebfd904b01e1dc54b2927094b"
    "2db68d6f903b68401adebf5a7e08d78ff4ef5d63653a65040cf9bfd4aca7984a74d37145986780fc0b16ac451649"
    "de6188a7dbdf191f64b5fc5e2ab47b57f7f7276cd419c17a3ca8e1b939ae49e488acba6b965610b5480109c8b17b"
    "80e1b7b750dfc7598d5d5011fd2dcc5600a32ef5b52a1ecc820e308aa342721aac0943bf6686b64b2579376504cc"
    "c493d97e6aed3fb0f9cd71a43dd497f01f17c0e2cb3797aa2a2f256656168e6c496afc5fb93246f6b1116398a346"
    "f1a641f3b041e989f7914f90cc2c7fff357876e506b50d334ba77c225bc307ba537152f3f1610e4eafe595f6d9d9"
    "0d11faa933a15ef1369546868a7f3a45a96768d40fd9d03412c091c6315cf4fde7cb68606937380db2eaaa707b4c"
    "4185c32eddcdd306705e4dc1ffc872eeee475a64dfac86aba41c0618983f8741c5ef68d3a101e8a3b8cac60c905c"
    "15fc910840b94c00a0b9d0";

const RfcVector kRfcVectors[] = {
    {"TEST 1", "9d61b19deffd5a60ba844af492ec2cc44449c5697b326919703bac031cae7f60",
     "d75a980182b10ab7d54bfed3c964073a0ee172f3daa62325af021a68f707511a", "",
     "e5564300c360ac729086e2cc806e828a84877f1eb8e5d974d873e065224901555fb8821590a33bacc61e39701cf9"
     "b46bd25bf5f0595bbe24655141438e7a100b"},
    {"TEST 2", "4ccd089b28ff96da9db6c346ec114e0f5b8a319f35aba624da8cf6ed4fb8a6fb",
     "3d4017c3e843895a92b70aa74d1b7ebc9c982ccf2ec4968cc0cd55f12af4660c", "72",
     "92a009a9f0d4cab8720e820b5f642540a2b27b5416503f8fb3762223ebdb69da085ac1e43e15996e458f3613d0f1"
     "1d8c387b2eaeb4302aeeb00d291612bb0c00"},
    {"TEST 3", "c5aa8df43f9f837bedb7442f31dcb7b166d38535076f094b85ce3a2e0b4458f7",
     "fc51cd8e6218a1a38da47ed00230f0580816ed13ba3303ac5deb911548908025", "af82",
     "6291d657deec24024827e69c3abe01a30ce548a284743a445e3680d7db5ac3ac18ff9b538d16f290ae67f760984d"
     "c6594a7c15e9716ed28dc027beceea1ec40a"},
    {"TEST 1024", "f5e5767cf153319517630f226876b86c8160cc583bc013744c6bf255f5cc0ee5",
     "278117fc144c72340f67d0f2316e8386ceffbf2b2428c9c51fef7c597f1d426e", kMsg1024.c_str(),
     "0aab4c900501b3e24d7cdf4663326a3a87df5e4843b2cbdb67cbf6e460fec350aa5371b1508f9f4528ecea23c436"
     "d94b5e8fcd4f681e30a6ac00a9704a188a03"},
};

} // namespace

TEST(Ed25519Sign, RfcVectorsWhateverTheSplitOfTheScalar) {
    ASSERT_GE(sodium_init(), 0);
    const Split splits[] = {Split::Random, Split::Random, Split::AllInFirst, Split::AllInSecond};
    for (const RfcVector &v : kRfcVectors) {
        std::vector<uint8_t> msg = from_hex(v.msg);
        std::vector<uint8_t> expected = from_hex(v.sig);
        ASSERT_EQ(expected.size(), 64u) << v.name;
        for (Split split : splits) {
            secrets_set_t key = key_from_seed(from_hex(v.seed), from_hex(v.pub), split);
            uint8_t sig[64];
            ASSERT_EQ(link_ed25519_sign(key, msg.data(), msg.size(), sig), 0) << v.name;
            EXPECT_EQ(std::vector<uint8_t>(sig, sig + 64), expected)
                << v.name << " split " << (int)split;
        }
    }
}

TEST(AuthResponse, AnswerOfAGeneratedSetVerifiesAgainstItsPublicKey) {
    for (int trial = 0; trial < 8; trial++) {
        secrets_set_t set;
        ASSERT_EQ(secrets_set_generate(&set), 0);
        uint8_t challenge[LINK_AUTH_CHALLENGE_LEN];
        randombytes_buf(challenge, sizeof challenge);

        uint8_t answer[LINK_AUTH_RESPONSE_LEN];
        ASSERT_EQ(link_auth_response_body(set, challenge, answer), 0);
        uint16_t crc = proto_crc16(answer, LINK_AUTH_RESPONSE_BODY_LEN);
        answer[69] = (uint8_t)(crc >> 8);
        answer[70] = (uint8_t)crc;

        const uint8_t head[] = {0x80, 0x45, 0xA2, 0x02, 0x03};
        EXPECT_EQ(std::vector<uint8_t>(answer, answer + 5), std::vector<uint8_t>(head, head + 5));
        // n counts the CRC's coverage: all but the two CRC bytes.
        EXPECT_EQ(answer[1] + 2, LINK_AUTH_RESPONSE_LEN);

        // M built here, apart from the code under test.
        std::vector<uint8_t> m(set.message_prefix, set.message_prefix + 12);
        m.insert(m.end(), challenge, challenge + 32);
        m.push_back(0x03);
        EXPECT_EQ(crypto_sign_verify_detached(answer + 5, m.data(), m.size(), set.public_key), 0)
            << "trial " << trial;
    }
}
