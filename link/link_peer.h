// Which datagrams belong to the connection.
#pragma once

#include <netinet/in.h>

// 1 when the datagram came from the chosen console: its IPv4 address and the port it was found
// on. The rest, the console's address on another port included, is dropped without a message.
int link_from_peer(const sockaddr_in *from);
