// The frame send path: frame building, the frame tag and the "tx" traffic trace.
#include "proto/proto_send.h"
#include "proto/proto_commands.h"

#include "host/host_log.h"
#include "link/link_siphash.h"
#include "link/link_state.h"
#include "link/link_udp.h"
#include "proto/proto_crc.h"

#include <cstring>

uint32_t proto_tx_counter;

namespace {

constexpr size_t FRAME_HEADER = 3;
constexpr size_t FRAME_CRC = 2;
// Tagging covers frames up to this length; longer ones go out untagged.
constexpr size_t TAGGED_FRAME_MAX = 1024;
constexpr size_t TAG_COUNTER = 4;
constexpr size_t TAG_HASH = 8;

uint8_t tagged_buf[TAGGED_FRAME_MAX + TAG_COUNTER + TAG_HASH];

void put_be32(uint8_t *out, uint32_t v) {
    out[0] = (uint8_t)(v >> 24);
    out[1] = (uint8_t)(v >> 16);
    out[2] = (uint8_t)(v >> 8);
    out[3] = (uint8_t)v;
}

// Appends counter and tag behind a copy of the frame; the length of the tagged datagram.
size_t tag_frame(const uint8_t *frame, size_t len) {
    std::memcpy(tagged_buf, frame, len);
    proto_tx_counter++;
    uint8_t *counter = tagged_buf + len;
    put_be32(counter, proto_tx_counter);
    uint64_t tag = crypto_siphash24(link_session_key[0], link_session_key[1], counter, TAG_COUNTER,
                                    frame, len);
    for (size_t i = 0; i < TAG_HASH; i++) counter[TAG_COUNTER + i] = (uint8_t)(tag >> (8 * i));
    return len + TAG_COUNTER + TAG_HASH;
}

// Text commands carry passwords and network keys: the trace shows their header only.
void trace_tx(const uint8_t *frame, size_t len) {
    if (!host_log_traffic || !host_log_file) return;
    if (len >= FRAME_HEADER && frame[2] == PROTO_CMD_TEXT) len = FRAME_HEADER;
    std::fputs("tx ", host_log_file);
    for (size_t i = 0; i < len; i++) std::fprintf(host_log_file, "%02x", frame[i]);
    std::fputc('\n', host_log_file);
}

} // namespace

void proto_send(uint8_t command, const uint8_t *payload, size_t len) {
    proto_frame_send(command, payload, len);
}

void proto_frame_send(uint8_t command, const uint8_t *payload, size_t len) {
    if (len > PROTO_PAYLOAD_MAX) return;
    uint8_t frame[256];
    size_t n = len + FRAME_HEADER;
    frame[0] = PROTO_FRAME_START;
    frame[1] = (uint8_t)n;
    frame[2] = command;
    if (len) std::memcpy(frame + FRAME_HEADER, payload, len);
    uint16_t crc = proto_crc16(frame, n);
    frame[n] = (uint8_t)(crc >> 8);
    frame[n + 1] = (uint8_t)crc;
    proto_udp_send(frame, n + FRAME_CRC);
}

void proto_udp_send(const uint8_t *frame, size_t len) {
    if (link_state != LINK_STATE_CONNECTED || link_socket < 0) return;
    // Discovery-style frames (command 0) are never tagged.
    if (link_session_tag_on && len >= 4 && len <= TAGGED_FRAME_MAX && frame[2] != 0)
        link_udp_sendto(&link_peer, tagged_buf, tag_frame(frame, len));
    else
        link_udp_sendto(&link_peer, frame, len);
    trace_tx(frame, len);
}

int proto_frame_valid(const uint8_t *data, size_t len) {
    if (len <= 4 || data[0] != PROTO_FRAME_START || len != (size_t)data[1] + FRAME_CRC) return 0;
    uint16_t crc = proto_crc16(data, data[1]);
    return crc == (uint16_t)(data[len - 2] << 8 | data[len - 1]);
}
