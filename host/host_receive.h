// The receive step: every waiting datagram into the link, by the link's state.
#pragma once

#include <cstddef>
#include <cstdint>
#include <netinet/in.h>

// The longest datagram read.
#define HOST_DATAGRAM_MAX 1500

// Datagrams handled while connected (reported at the end of scripts and captures).
extern int link_rx_count;

// One datagram: while discovering a discovery reply; otherwise only from the chosen console's
// address and port, the handshake's messages, and while connected the frames (traced with ZM_LT).
void host_receive_datagram(const uint8_t *data, size_t len, const sockaddr_in *from, uint32_t now);

// Reads datagrams until none waits.
void host_receive_step(uint32_t now);
