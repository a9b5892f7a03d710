// The connection handshake, application side: the console's challenges, answered raw to the
// peer and never tagged, the session key they give, and the wait for the session challenge.
#pragma once

#include <cstddef>
#include <cstdint>
#include <netinet/in.h>

enum {
    LINK_MSG_AUTH_CHALLENGE = 0xA1,
    LINK_MSG_AUTH_OK = 0xA3,
    LINK_MSG_CONSOLE_FULL = 0xA4,
    LINK_MSG_SESSION_CHALLENGE = 0xA7,
    // Whole datagrams, CRC included.
    LINK_AUTH_CHALLENGE_MSG_LEN = 40,
    LINK_SESSION_CHALLENGE_MSG_LEN = 30,
    LINK_SESSION_ANSWER_MSG_LEN = 14,
    // After the console accepted the signature, its session challenge is awaited this long;
    // then the link is used untagged.
    LINK_KEY_WAIT_MS = 1000,
};

// The latest authentication challenge (its bytes go into the session key) and session nonce
// (a repeated nonce keeps the key in force).
extern uint8_t link_auth_challenge[32];
extern uint8_t link_session_nonce[8];
// When the console accepted the signature (LINK_STATE_KEY_WAIT began).
extern uint32_t link_key_wait_ms;

// One received datagram while the state is not LINK_STATE_DISCOVERING: the handshake messages
// and the state changes they make. Only datagrams from the peer's address and port count. 1 when
// the datagram is to go on to the connected receive path (the frame receiver), 0 when it was
// handled here or dropped.
int link_handshake_datagram(const uint8_t *data, size_t len, const sockaddr_in *from, uint32_t now);

// The main loop's key-wait step: LINK_STATE_KEY_WAIT for more than 999 ms becomes
// LINK_STATE_CONNECTED, "@x3".
void link_key_wait_check(uint32_t now);
