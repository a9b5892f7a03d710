// State of the link to the chosen console, shared by discovery, the handshake and the send path.
#pragma once

#include <cstdint>
#include <netinet/in.h>

enum {
    LINK_STATE_DISCOVERING = 0,
    LINK_STATE_HANDSHAKE = 1,
    LINK_STATE_CONNECTED = 2,
    LINK_STATE_DEMO = 3,
    LINK_STATE_KEY_WAIT = 4,
};

enum { LINK_PORT_DEFAULT = 8086 };

extern int link_state;
// The one UDP socket, -1 while closed.
extern int link_socket;
// The chosen console; after a choice only datagrams from its address and port count.
extern sockaddr_in link_peer;

// Set by the handshake once a session key exists; frames are then tagged.
extern int link_session_tag_on;
extern uint64_t link_session_key[2];

// 1 while the state is LINK_STATE_CONNECTED.
int link_is_connected(void);
