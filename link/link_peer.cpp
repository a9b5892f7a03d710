// The peer check of received datagrams.
#include "link/link_peer.h"

#include "link/link_state.h"

int link_from_peer(const sockaddr_in *from) {
    return from && from->sin_family == AF_INET &&
           from->sin_addr.s_addr == link_peer.sin_addr.s_addr &&
           from->sin_port == link_peer.sin_port;
}
