// The console's KEY=value commands and its factory reset.
#include "sim/sim_settings.h"

#include "sim/sim_control.h"
#include "sim/sim_meter.h"

#include <algorithm>
#include <vector>

static constexpr uint8_t CMD_TEXT = 0x3A;
static constexpr std::string_view DEVNAME_PREFIX = "DEVNAME=";
static constexpr std::string_view KEYLOCK_CMD = "CMD=SCENEKEYLOCK\n";

static void text_reply(sim_t &sim, int console, const sockaddr_in &to, std::string_view text,
                       uint64_t now) {
    sim_reply_frame(sim, console, to, CMD_TEXT,
                    std::span(reinterpret_cast<const uint8_t *>(text.data()), text.size()), now);
}

// The value of key in KEY=value lines, or nothing.
static bool line_value(std::string_view text, std::string_view key, std::string_view &value) {
    while (!text.empty()) {
        const size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        if (line.size() > key.size() && line.substr(0, key.size()) == key &&
            line[key.size()] == '=') {
            value = line.substr(key.size() + 1);
            return true;
        }
    }
    return false;
}

std::string sim_text_value(const sim_console_t &console, std::string_view key,
                           std::string_view asked) {
    if (key == "DEVNAME") return console.name;
    if (key == "FW_VER") return console.fw_ver;
    if (key == "FW_BUILD") return console.fw_build;
    if (key == "SCENEKEYLOCK") return console.scene_keylock ? "ON" : "OFF";
    if (key == "CMD") return std::string(asked);
    return "";
}

void sim_text_command(sim_t &sim, int console, const sockaddr_in &from,
                      std::span<const uint8_t> payload, uint64_t now) {
    const std::string_view text(reinterpret_cast<const char *>(payload.data()), payload.size());
    sim_console_t &c = sim.consoles[console];
    if (text.substr(0, DEVNAME_PREFIX.size()) == DEVNAME_PREFIX) {
        c.name = sim_name_from(payload.subspan(DEVNAME_PREFIX.size()), SIM_IDENTITY_NAME_MAX);
        text_reply(sim, console, from, std::string(DEVNAME_PREFIX) + c.name, now);
        return;
    }
    std::string_view value;
    if (text.substr(0, KEYLOCK_CMD.size()) != KEYLOCK_CMD ||
        !line_value(text, "SCENEKEYLOCK", value) || (value != "ON" && value != "OFF"))
        return;
    c.scene_keylock = value == "ON";
    text_reply(sim, console, from,
               std::string(KEYLOCK_CMD) + "SCENEKEYLOCK=" + std::string(value) + "\nRESULT=OK",
               now);
}

// The names that differ from before, as 0x2E replies.
static void names_reply(sim_t &sim, int console, const sockaddr_in &to,
                        const std::array<std::string, SIM_NAME_SLOTS> &before, uint64_t now) {
    const sim_console_t &c = sim.consoles[console];
    for (int slot = 0; slot < SIM_NAME_SLOTS; slot++)
        if (c.names[slot] != before[slot])
            sim_reply_frame(sim, console, to, 0x2E,
                            sim_indexed_text(static_cast<uint8_t>(slot), c.names[slot]), now);
}

void sim_factory_reset(sim_t &sim, int console, const sockaddr_in &from, uint64_t now) {
    sim_console_t &c = sim.consoles[console];
    const sim_params_t before = c.params;
    const std::array<std::string, SIM_NAME_SLOTS> names_before = c.names;
    sim_console_seed(c);
    c.name = c.start_name;
    std::vector<sim_pair_t> changed;
    for (uint32_t id = 0; id < SIM_TABLE_WORDS; id++) {
        const auto pid = static_cast<uint16_t>(id);
        // The meters stay live.
        if (pid >= SIM_METER_FIRST && pid <= SIM_METER_LAST) {
            sim_param_set(c.params, pid, sim_param_get(before, pid));
            continue;
        }
        const uint16_t value = sim_param_get(c.params, pid);
        if (sim_param_get(before, pid) != value) changed.emplace_back(pid, value);
    }
    for (uint32_t i = 0; i < SIM_TABLE_WORDS; i++) {
        const auto pid = static_cast<uint16_t>(SIM_TABLE_B_FIRST + i);
        const uint16_t value = sim_param_get(c.params, pid);
        if (sim_param_get(before, pid) != value) changed.emplace_back(pid, value);
    }
    sim_reply_changes(sim, console, from, changed, now);
    names_reply(sim, console, from, names_before, now);
    text_reply(sim, console, from, "CMD=RESET\nRESULT=OK", now);
}
