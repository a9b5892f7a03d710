// The discovery probe and its destinations, the consoles' replies and the device table.
#include "link/link_discovery.h"

#include "host/host_log.h"
#include "host/host_utf8.h"
#include "link/link_hooks.h"
#include "link/link_state.h"
#include "link/link_udp.h"
#include "proto/model_desc.h"
#include "proto/proto_send.h"

#include <arpa/inet.h>
#include <ifaddrs.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

link_device_t link_devices[LINK_DEVICES_MAX];
int link_device_count;
int link_device_selected = -1;
uint32_t link_ignored_mask;

namespace {

// Command 0x00 with payload [0x00].
constexpr uint8_t PROBE[] = {0x80, 0x04, 0x00, 0x00, 0x25, 0x68};

// A reply: [0x80][n][0x00][3 bytes][type code][1 byte][name][CRC]. The shortest has one name
// byte; a console without a name sends a zero byte there.
constexpr size_t REPLY_MIN = 11;
constexpr size_t REPLY_TYPE_AT = 6;
constexpr size_t REPLY_NAME_AT = 8;
constexpr size_t REPLY_CRC = 2;

int ifaces_from_system(link_iface_t *out, int cap) {
    ifaddrs *list = nullptr;
    if (getifaddrs(&list) != 0) return -1;
    int n = 0;
    for (const ifaddrs *i = list; i && n < cap; i = i->ifa_next) {
        if (!i->ifa_addr || !i->ifa_netmask || i->ifa_addr->sa_family != AF_INET) continue;
        out[n].addr = reinterpret_cast<const sockaddr_in *>(i->ifa_addr)->sin_addr;
        out[n].mask = reinterpret_cast<const sockaddr_in *>(i->ifa_netmask)->sin_addr;
        n++;
    }
    freeifaddrs(list);
    return n;
}

link_iface_source_t iface_source = ifaces_from_system;

std::string dotted(in_addr addr) {
    char text[INET_ADDRSTRLEN] = "";
    inet_ntop(AF_INET, &addr, text, sizeof text);
    return text;
}

void probe_to(in_addr addr, uint16_t port) {
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    to.sin_addr = addr;
    link_udp_sendto(&to, PROBE, sizeof PROBE);
}

// Logged once per bit of the first octet mod 32, so a network of foreign consoles gives few lines.
void foreign_reply(const sockaddr_in *from, uint8_t type) {
    const uint32_t bit = 1u << ((ntohl(from->sin_addr.s_addr) >> 24) % 32);
    if (link_ignored_mask & bit) return;
    link_ignored_mask |= bit;
    host_log("ignorada %s (maquina 0x%02x, outro modelo)", dotted(from->sin_addr).c_str(), type);
}

bool listed(in_addr addr) {
    for (int i = 0; i < link_device_count; i++)
        if (link_devices[i].addr.sin_addr.s_addr == addr.s_addr) return true;
    return false;
}

void device_add(const uint8_t *data, size_t len, const sockaddr_in *from) {
    if (link_device_count >= LINK_DEVICES_MAX || listed(from->sin_addr)) return;
    link_device_t &d = link_devices[link_device_count];
    d = {};
    d.addr.sin_family = AF_INET;
    d.addr.sin_port = htons(link_console_port());
    d.addr.sin_addr = from->sin_addr;
    // The raw bytes up to the first zero byte, which ends a padded or an empty name.
    const uint8_t *name = data + REPLY_NAME_AT;
    const size_t avail = std::min(len - REPLY_NAME_AT - REPLY_CRC, (size_t)LINK_DEVICE_NAME_MAX);
    const void *zero = std::memchr(name, 0, avail);
    std::memcpy(d.name, name, zero ? (size_t)((const uint8_t *)zero - name) : avail);
    const int index = link_device_count++;
    if (index == 0) link_device_selected = 0;
    host_log("achou %s %s", link_device_name_log(d.name).c_str(), dotted(from->sin_addr).c_str());
    if (link_hooks.device_added) link_hooks.device_added(index);
}

// C0 controls and DEL (one byte), C1 controls (U+0080 to U+009F: C2 80 to C2 9F).
bool control(const unsigned char *s, size_t len) {
    if (len == 1) return s[0] < 0x20 || s[0] == 0x7F;
    return len == 2 && s[0] == 0xC2 && s[1] <= 0x9F;
}

// Walks name by characters: hands the valid, non-control ones to keep and every byte of the
// others to bad, flagging the first byte of each such character (a byte that is not valid
// UTF-8 counts as a character of its own).
template <typename Keep, typename Bad>
void name_walk(const char *name, Keep keep, Bad bad) {
    const auto *s = reinterpret_cast<const unsigned char *>(name);
    for (size_t n = std::strlen(name), at = 0; at < n;) {
        const size_t len = host_utf8_char_len(name + at, n - at);
        if (len == 0) {
            bad(s[at++], true);
            continue;
        }
        if (control(s + at, len))
            for (size_t i = 0; i < len; i++) bad(s[at + i], i == 0);
        else
            keep(s + at, len);
        at += len;
    }
}

} // namespace

uint16_t link_console_port(void) {
    const char *text = std::getenv("ZM_P");
    if (!text || *text < '0' || *text > '9') return LINK_PORT_DEFAULT;
    char *end = nullptr;
    const unsigned long port = std::strtoul(text, &end, 10);
    return *end == 0 && port >= 1 && port <= 65535 ? (uint16_t)port : (uint16_t)LINK_PORT_DEFAULT;
}

void link_discovery_send(void) {
    const uint16_t port = link_console_port();
    if (const char *only = std::getenv("ZM_B")) {
        in_addr addr{};
        if (inet_pton(AF_INET, only, &addr) != 1) {
            host_log("b? %s", only);
            return;
        }
        probe_to(addr, port);
        return;
    }
    probe_to(in_addr{htonl(INADDR_BROADCAST)}, port);
    link_iface_t ifaces[LINK_IFACES_MAX];
    const int count = iface_source(ifaces, LINK_IFACES_MAX);
    in_addr targets[LINK_IFACES_MAX];
    const int n = link_directed_broadcasts(ifaces, count, targets, LINK_IFACES_MAX);
    for (int i = 0; i < n; i++) {
        host_log("busca tambem em %s", dotted(targets[i]).c_str());
        probe_to(targets[i], port);
    }
}

int link_directed_broadcasts(const link_iface_t *ifaces, int count, in_addr *out, int cap) {
    int n = 0;
    for (int i = 0; i < count && n < cap; i++) {
        const uint32_t addr = ntohl(ifaces[i].addr.s_addr), mask = ntohl(ifaces[i].mask.s_addr);
        if (addr == 0 || addr >> 24 == 127 || mask == 0 || mask == 0xFFFFFFFFu) continue;
        out[n++].s_addr = htonl(addr | ~mask);
    }
    return n;
}

void link_discovery_set_iface_source(link_iface_source_t source) {
    iface_source = source ? source : ifaces_from_system;
}

void link_discovery_datagram(const uint8_t *data, size_t len, const sockaddr_in *from) {
    if (link_state != LINK_STATE_DISCOVERING || len < REPLY_MIN || !proto_frame_valid(data, len) ||
        data[2] != 0x00)
        return;
    if (data[REPLY_TYPE_AT] != model_desc->type_code)
        foreign_reply(from, data[REPLY_TYPE_AT]);
    else
        device_add(data, len, from);
}

void link_devices_refresh(void) {
    link_device_count = 0;
    link_device_selected = -1;
    link_discovery_send();
}

std::string link_device_name_display(const char *name) {
    std::string out;
    name_walk(
        name, [&](const unsigned char *s, size_t len) { out.append((const char *)s, len); },
        [&](unsigned char, bool first) {
            if (first) out += '?';
        });
    return out;
}

std::string link_device_name_log(const char *name) {
    static constexpr char HEX[] = "0123456789abcdef";
    std::string out;
    name_walk(
        name,
        [&](const unsigned char *s, size_t len) {
            if (len == 1 && *s == '\\') out += '\\';
            out.append((const char *)s, len);
        },
        [&](unsigned char b, bool) {
            out += "\\x";
            out += HEX[b >> 4];
            out += HEX[b & 15];
        });
    return out;
}
