// What the name editor sends and keeps: the colour word of channel 1's name, the frames of a
// colour write and a console name, and the name cache's bytes of a slot.
#pragma once

#include "proto/model_names.h"
#include "proto/proto_commands.h"
#include "proto/test_frames.h"

#include <cstdint>
#include <string>

inline constexpr uint16_t kCh1Color = 3222;

inline sent_frame color_write(uint16_t id, uint16_t value) {
    return {PROTO_CMD_WRITE, {uint8_t(id >> 8), uint8_t(id), uint8_t(value >> 8), uint8_t(value)}};
}

inline sent_frame name_set(uint8_t slot, const std::string &name) {
    bytes payload{slot};
    payload.insert(payload.end(), name.begin(), name.end());
    return {PROTO_CMD_NAME_SET, payload};
}

inline std::string stored_name(int slot) {
    int len = 0;
    const uint8_t *text = model_name_get(slot, &len);
    return std::string(reinterpret_cast<const char *>(text), size_t(len));
}
