// The handshake messages, from the console's side, and the tag checks. Handshake messages go
// out at once: the drop and delay rules leave them alone.
#include "sim/sim_handshake.h"

#include "sim/sim_control.h"

#include <algorithm>
#include <sodium.h>

namespace {

constexpr uint8_t AUTH_CHALLENGE = 0xA1, AUTH_RESPONSE = 0xA2, AUTH_OK = 0xA3, REFUSAL = 0xA4,
                  SESSION_CHALLENGE = 0xA7, PROBE = 0x00;
// Byte 3 of every handshake message.
constexpr uint8_t VERSION = 0x02;
// The application's raw read of parameter 0 when it connects.
constexpr uint8_t CONNECT_READ[] = {0x80, 0x05, 0x06, 0x00, 0x00, 0x13, 0xC5};
// [0x80][0x45][0xA2][0x02][0x03][R][S][CRC] and [0x80][0x0C][0xA7][0x02][answer][CRC].
constexpr size_t AUTH_RESPONSE_LEN = 71, SESSION_ANSWER_LEN = 14;
constexpr size_t SIGNATURE_AT = 5, ANSWER_AT = 4;
constexpr size_t FRAME_OVERHEAD = 5;

} // namespace

static void random_fill(std::span<uint8_t> out) {
    static const int sodium_ready = sodium_init();
    (void)sodium_ready;
    randombytes_buf(out.data(), out.size());
}

static void message_send(sim_t &sim, int console, const sockaddr_in &to, uint8_t command,
                         std::span<const uint8_t> payload, uint64_t now) {
    std::vector<uint8_t> frame;
    sim_frame_append(frame, command, payload);
    sim_send(sim, console, to, std::move(frame), now);
}

static void refuse(sim_t &sim, int console, const sockaddr_in &from, std::span<const uint8_t> bytes,
                   const char *reason, uint64_t now) {
    sim.consoles[console].link.refused++;
    sim_record_refused(sim, now, console, from, bytes, reason);
}

static void session_forget(sim_link_t &link) {
    link.auth_pending = link.authenticated = link.session_pending = link.keyed = false;
    link.counter = 0;
}

// A failed handshake is answered with its reason, and the client has to connect again.
static void handshake_refuse(sim_t &sim, int console, const sockaddr_in &from,
                             std::span<const uint8_t> bytes, uint8_t code, const char *reason,
                             uint64_t now) {
    refuse(sim, console, from, bytes, reason, now);
    const uint8_t payload[] = {VERSION, code};
    message_send(sim, console, from, REFUSAL, payload, now);
    session_forget(sim.consoles[console].link);
}

static void auth_challenge_send(sim_t &sim, int console, uint64_t now) {
    sim_link_t &link = sim.consoles[console].link;
    random_fill(link.challenge);
    link.auth_pending = true;
    std::vector<uint8_t> payload{VERSION, 0x00, 0x00};
    payload.insert(payload.end(), link.challenge.begin(), link.challenge.end());
    message_send(sim, console, link.client, AUTH_CHALLENGE, payload, now);
}

// The key that the answer will put in force is made with the latest authentication challenge.
static void session_challenge_send(sim_t &sim, int console, uint64_t now) {
    sim_link_t &link = sim.consoles[console].link;
    std::array<uint8_t, 8> nonce{};
    std::array<uint8_t, 16> data{};
    random_fill(nonce);
    random_fill(data);
    link.expected_answer = sim_session_answer(sim.secrets, nonce, data);
    link.pending_key = sim_session_key(sim.secrets, link.challenge, nonce, data);
    link.session_pending = true;
    std::vector<uint8_t> payload{VERSION};
    payload.insert(payload.end(), nonce.begin(), nonce.end());
    payload.insert(payload.end(), data.begin(), data.end());
    message_send(sim, console, link.client, SESSION_CHALLENGE, payload, now);
}

// The signature must verify for M = [message prefix][challenge][0x03] under the public key.
static void on_auth_response(sim_t &sim, int console, const sockaddr_in &from,
                             std::span<const uint8_t> bytes, uint64_t now) {
    sim_link_t &link = sim.consoles[console].link;
    if (!link.auth_pending) return refuse(sim, console, from, bytes, "unexpected", now);
    link.auth_pending = false;
    std::array<uint8_t, sizeof sim.secrets.message_prefix + 32 + 1> m{};
    std::copy(std::begin(sim.secrets.message_prefix), std::end(sim.secrets.message_prefix),
              m.begin());
    std::copy(link.challenge.begin(), link.challenge.end(),
              m.begin() + sizeof sim.secrets.message_prefix);
    m.back() = 0x03;
    const bool good = bytes.size() == AUTH_RESPONSE_LEN && bytes[3] == VERSION &&
                      bytes[4] == 0x03 &&
                      crypto_sign_verify_detached(bytes.data() + SIGNATURE_AT, m.data(), m.size(),
                                                  sim.secrets.public_key) == 0;
    if (!good)
        return handshake_refuse(sim, console, from, bytes, SIM_REFUSE_SIGNATURE, "signature", now);
    link.authenticated = true;
    const uint8_t ok[] = {VERSION};
    message_send(sim, console, link.client, AUTH_OK, ok, now);
    if (sim.controls.session_challenge) session_challenge_send(sim, console, now);
}

static void on_session_answer(sim_t &sim, int console, const sockaddr_in &from,
                              std::span<const uint8_t> bytes, uint64_t now) {
    sim_link_t &link = sim.consoles[console].link;
    if (!link.session_pending) return refuse(sim, console, from, bytes, "unexpected", now);
    link.session_pending = false;
    const bool good = bytes.size() == SESSION_ANSWER_LEN && bytes[3] == VERSION &&
                      sodium_memcmp(bytes.data() + ANSWER_AT, link.expected_answer.data(),
                                    link.expected_answer.size()) == 0;
    if (!good) return handshake_refuse(sim, console, from, bytes, SIM_REFUSE_ANSWER, "answer", now);
    link.keyed = true;
    link.key = link.pending_key;
    link.counter = 0;
}

// One frame, then its counter and tag under the key in force; the counter must rise.
static bool tag_accepted(sim_t &sim, int console, const sockaddr_in &from,
                         std::span<const uint8_t> bytes, const sim_parsed_t &parsed, uint64_t now) {
    sim_link_t &link = sim.consoles[console].link;
    const size_t frame_len = bytes.size() - (parsed.has_trailer ? SIM_TRAILER_LEN : 0);
    if (!parsed.has_trailer || parsed.frames.size() != 1 ||
        parsed.frames[0].payload.size() + FRAME_OVERHEAD != frame_len) {
        refuse(sim, console, from, bytes, "untagged", now);
        return false;
    }
    const std::array<uint8_t, 8> tag =
        sim_frame_tag(link.key, parsed.trailer.counter, bytes.first(frame_len));
    if (sodium_memcmp(tag.data(), parsed.trailer.tag.data(), tag.size()) != 0) {
        refuse(sim, console, from, bytes, "tag", now);
        return false;
    }
    if (parsed.trailer.counter <= link.counter) {
        refuse(sim, console, from, bytes, "counter", now);
        return false;
    }
    link.counter = parsed.trailer.counter;
    link.tagged_datagrams++;
    link.last_trailer = parsed.trailer;
    return true;
}

static bool same_sender(const sockaddr_in &a, const sockaddr_in &b) {
    return a.sin_addr.s_addr == b.sin_addr.s_addr && a.sin_port == b.sin_port;
}

bool sim_link_receive(sim_t &sim, int console, const sockaddr_in &from,
                      std::span<const uint8_t> bytes, const sim_parsed_t &parsed, uint64_t now) {
    sim_link_t &link = sim.consoles[console].link;
    if (!link.handshake) {
        if (parsed.has_trailer) {
            link.tagged_datagrams++;
            link.last_trailer = parsed.trailer;
        }
        return true;
    }
    // The connect read begins a handshake, unless it is an ordinary read of the client that
    // was let in without a session key.
    const bool untagged_client =
        link.authenticated && !link.keyed && same_sender(from, link.client);
    if (std::ranges::equal(bytes, CONNECT_READ) && !untagged_client) {
        session_forget(link);
        link.client = from;
        auth_challenge_send(sim, console, now);
        return false;
    }
    const bool one_frame = !parsed.has_trailer && parsed.frames.size() == 1 &&
                           parsed.frames[0].payload.size() + FRAME_OVERHEAD == bytes.size();
    const uint8_t command = one_frame ? parsed.frames[0].command : 0xFF;
    // Discovery is open to anyone.
    if (command == PROBE) return true;
    // Only the client answers the challenges, and once it is let in nobody else is heard: not
    // even a datagram from the client's address on another port.
    const bool answer = command == AUTH_RESPONSE || command == SESSION_CHALLENGE;
    if ((answer || link.authenticated) && !sim_link_from_client(link, from)) {
        refuse(sim, console, from, bytes, "stranger", now);
        return false;
    }
    if (command == AUTH_RESPONSE) {
        on_auth_response(sim, console, from, bytes, now);
        return false;
    }
    if (command == SESSION_CHALLENGE) {
        on_session_answer(sim, console, from, bytes, now);
        return false;
    }
    if (!link.authenticated) {
        refuse(sim, console, from, bytes, "unauthenticated", now);
        return false;
    }
    if (link.keyed) return tag_accepted(sim, console, from, bytes, parsed, now);
    if (parsed.has_trailer) {
        refuse(sim, console, from, bytes, "tag", now);
        return false;
    }
    return true;
}

bool sim_link_from_client(const sim_link_t &link, const sockaddr_in &from) {
    return link.client.sin_family == AF_INET && same_sender(from, link.client);
}

bool sim_link_runs_handshake(const sim_controls_t &controls, in_addr addr) {
    return controls.handshake && addr.s_addr != htonl(INADDR_LOOPBACK);
}

bool sim_link_challenge_auth(sim_t &sim, int console, uint64_t now) {
    const sim_link_t &link = sim.consoles[console].link;
    if (!link.handshake || link.client.sin_family != AF_INET) return false;
    auth_challenge_send(sim, console, now);
    return true;
}

bool sim_link_challenge_session(sim_t &sim, int console, uint64_t now) {
    const sim_link_t &link = sim.consoles[console].link;
    if (!link.handshake || !link.authenticated) return false;
    session_challenge_send(sim, console, now);
    return true;
}
