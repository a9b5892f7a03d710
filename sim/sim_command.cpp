// Standard-input commands.
#include "sim/sim_command.h"

#include "sim/sim_console.h"
#include "sim/sim_control.h"
#include "sim/sim_dynamics.h"
#include "sim/sim_handshake.h"
#include "sim/sim_inject.h"
#include "sim/sim_media.h"
#include "sim/sim_parse.h"
#include "sim/sim_scene.h"

#include <vector>

namespace {

struct command_line_t {
    std::string_view text;
    std::vector<std::string_view> words;
};

// Handlers give false when the arguments do not fit; the caller then prints the usage.
using command_handler_t = bool (*)(sim_t &sim, const command_line_t &line, uint64_t now,
                                   std::string &out);

struct command_entry_t {
    const char *word;
    const char *usage;
    command_handler_t handler;
};

} // namespace

static bool is_blank(char c) {
    return c == ' ' || c == '\t';
}

static command_line_t command_split(std::string_view text) {
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.remove_suffix(1);
    command_line_t line{text, {}};
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && is_blank(text[i])) i++;
        size_t start = i;
        while (i < text.size() && !is_blank(text[i])) i++;
        if (i > start) line.words.push_back(text.substr(start, i - start));
    }
    return line;
}

// The text after word k and the blank that follows it.
static std::string_view text_after_word(const command_line_t &line, size_t k) {
    std::string_view word = line.words[k];
    size_t end = static_cast<size_t>(word.data() + word.size() - line.text.data());
    return end < line.text.size() ? line.text.substr(end + 1) : std::string_view();
}

static bool word_number(const command_line_t &line, size_t k, uint64_t max, uint64_t &value) {
    return k < line.words.size() && sim_parse_uint(line.words[k], max, value);
}

static bool cmd_use(sim_t &sim, const command_line_t &line, uint64_t, std::string &out) {
    in_addr addr{};
    if (line.words.size() != 2 || !sim_parse_loopback(line.words[1], addr)) return false;
    for (size_t i = 0; i < sim.consoles.size(); i++)
        if (sim.consoles[i].addr.sin_addr.s_addr == addr.s_addr) {
            sim.selected = static_cast<int>(i);
            return true;
        }
    out += "error no console at " + std::string(line.words[1]) + "\n";
    return true;
}

static bool cmd_set(sim_t &sim, const command_line_t &line, uint64_t now, std::string &) {
    size_t count = (line.words.size() - 1) / 2;
    if (line.words.size() % 2 == 0 || count < 1 || count > SIM_INJECT_PAIRS_MAX) return false;
    std::vector<sim_pair_t> pairs;
    for (size_t i = 0; i < count; i++) {
        uint64_t id = 0, value = 0;
        if (!word_number(line, 1 + 2 * i, 0xFFFF, id) ||
            !word_number(line, 2 + 2 * i, 0xFFFF, value))
            return false;
        pairs.emplace_back(static_cast<uint16_t>(id), static_cast<uint16_t>(value));
    }
    return sim_inject_values(sim, sim.selected, pairs, now);
}

static bool cmd_get(sim_t &sim, const command_line_t &line, uint64_t, std::string &out) {
    uint64_t id = 0;
    if (line.words.size() != 2 || !word_number(line, 1, 0xFFFF, id)) return false;
    uint16_t pid = static_cast<uint16_t>(id);
    if (!sim_param_stored(pid)) {
        out += "error no parameter " + std::to_string(id) + "\n";
        return true;
    }
    uint16_t value = sim_param_get(sim.consoles[sim.selected].params, pid);
    out += "value " + std::to_string(id) + " " + std::to_string(value) + "\n";
    return true;
}

static bool cmd_name(sim_t &sim, const command_line_t &line, uint64_t now, std::string &) {
    uint64_t slot = 0;
    if (line.words.size() < 2 || !word_number(line, 1, SIM_NAME_SLOTS - 1, slot)) return false;
    return sim_inject_name(sim, sim.selected, static_cast<int>(slot), text_after_word(line, 1),
                           now);
}

static bool cmd_getname(sim_t &sim, const command_line_t &line, uint64_t, std::string &out) {
    uint64_t slot = 0;
    if (line.words.size() != 2 || !word_number(line, 1, SIM_NAME_SLOTS - 1, slot)) return false;
    out += "name " + std::to_string(slot) + " " + sim.consoles[sim.selected].names[slot] + "\n";
    return true;
}

// The current scene, a slot's name, or a word of a slot's stored image.
static bool cmd_getscene(sim_t &sim, const command_line_t &line, uint64_t, std::string &out) {
    const sim_console_t &c = sim.consoles[sim.selected];
    uint64_t scene = 0, id = 0;
    if (line.words.size() == 1) {
        out += "scene " + std::to_string(sim_param_get(c.params, SIM_SCENE_PARAM)) + "\n";
    } else if (line.words.size() == 2 && word_number(line, 1, SIM_SCENE_COUNT, scene) && scene) {
        out += "scene " + std::to_string(scene) + " " + c.scene_names[scene - 1] + "\n";
    } else if (line.words.size() == 3 && word_number(line, 1, SIM_SCENE_SLOTS, scene) && scene &&
               word_number(line, 2, SIM_SCENE_WORDS - 1, id)) {
        out += "scenevalue " + std::to_string(scene) + " " + std::to_string(id) + " " +
               std::to_string(c.scenes[scene - 1][id]) + "\n";
    } else {
        return false;
    }
    return true;
}

static bool cmd_scene(sim_t &sim, const command_line_t &line, uint64_t now, std::string &) {
    uint64_t scene = 0;
    if (line.words.size() < 2 || !word_number(line, 1, SIM_SCENE_COUNT, scene)) return false;
    return sim_scene_name_inject(sim, sim.selected, static_cast<int>(scene),
                                 text_after_word(line, 1), now);
}

static bool cmd_getdevname(sim_t &sim, const command_line_t &line, uint64_t, std::string &out) {
    if (line.words.size() != 1) return false;
    out += "devname " + sim.consoles[sim.selected].name + "\n";
    return true;
}

static bool cmd_drop(sim_t &sim, const command_line_t &line, uint64_t, std::string &) {
    size_t n = line.words.size();
    uint64_t every = 0, seed = 0;
    double fraction = 0;
    if (n == 2 && line.words[1] == "none") {
        sim_drop_none(sim.controls);
    } else if (n == 3 && line.words[1] == "every" && word_number(line, 2, UINT32_MAX, every) &&
               every > 0) {
        sim_drop_every(sim.controls, static_cast<uint32_t>(every));
    } else if ((n == 3 || n == 4) && line.words[1] == "fraction" &&
               sim_parse_fraction(line.words[2], fraction) &&
               (n == 3 || word_number(line, 3, UINT64_MAX, seed))) {
        sim_drop_fraction(sim.controls, fraction, seed);
    } else {
        return false;
    }
    return true;
}

static bool cmd_delay(sim_t &sim, const command_line_t &line, uint64_t, std::string &) {
    uint64_t ms = 0;
    if (line.words.size() != 2 || !word_number(line, 1, UINT32_MAX, ms)) return false;
    sim.controls.reply_delay_ms = static_cast<uint32_t>(ms);
    return true;
}

static bool cmd_ack(sim_t &sim, const command_line_t &line, uint64_t, std::string &) {
    uint64_t ms = 0;
    if (line.words.size() == 2 && (line.words[1] == "on" || line.words[1] == "off")) {
        sim.controls.ack_on = line.words[1] == "on";
        sim.controls.ack_delay_set = false;
    } else if (line.words.size() == 3 && line.words[1] == "delay" &&
               word_number(line, 2, UINT32_MAX, ms)) {
        sim.controls.ack_on = true;
        sim.controls.ack_delay_set = true;
        sim.controls.ack_delay_ms = static_cast<uint32_t>(ms);
    } else {
        return false;
    }
    return true;
}

// The selected console's dynamics capability byte.
static bool cmd_caps(sim_t &sim, const command_line_t &line, uint64_t, std::string &) {
    uint64_t caps = 0;
    if (line.words.size() != 2 || !word_number(line, 1, 0xFF, caps)) return false;
    sim_dynamics_caps_set(sim.consoles[sim.selected], static_cast<uint8_t>(caps), sim.meter_frame);
    return true;
}

// A new authentication or session challenge to the console's client.
static bool cmd_challenge(sim_t &sim, const command_line_t &line, uint64_t now, std::string &out) {
    if (line.words.size() != 2 || (line.words[1] != "auth" && line.words[1] != "session"))
        return false;
    const bool sent = line.words[1] == "auth" ? sim_link_challenge_auth(sim, sim.selected, now)
                                              : sim_link_challenge_session(sim, sim.selected, now);
    if (!sent) out += "error no client to challenge\n";
    return true;
}

// The media player: the drive, the status stream, the claim words.
static bool cmd_media(sim_t &sim, const command_line_t &line, uint64_t now, std::string &) {
    return sim_media_command(sim, {line.words.begin() + 1, line.words.end()}, now);
}

// Any frame to the console's peer, as a console would send it unasked.
static bool cmd_send(sim_t &sim, const command_line_t &line, uint64_t now, std::string &) {
    if (line.words.size() != 2 && line.words.size() != 3) return false;
    return sim_inject_frame(sim, sim.selected, line.words[1],
                            line.words.size() == 3 ? line.words[2] : std::string_view(), now);
}

static constexpr command_entry_t commands[] = {
    {"use", "use <address>", cmd_use},
    {"set", "set <id> <value> [<id> <value> ...] (at most 63 pairs)", cmd_set},
    {"get", "get <id>", cmd_get},
    {"name", "name <slot 0..63> [<text>]", cmd_name},
    {"getname", "getname <slot 0..63>", cmd_getname},
    {"getscene", "getscene [<scene 1..16> | <slot 1..12> <id 0..3629>]", cmd_getscene},
    {"scene", "scene <scene 1..16> [<text>]", cmd_scene},
    {"getdevname", "getdevname", cmd_getdevname},
    {"drop", "drop every <n> | drop fraction <0..1> [<seed>] | drop none", cmd_drop},
    {"delay", "delay <ms>", cmd_delay},
    {"ack", "ack on | ack off | ack delay <ms>", cmd_ack},
    {"challenge", "challenge auth | challenge session", cmd_challenge},
    {"send", "send <command hex> [<payload hex>] (at most 252 payload bytes)", cmd_send},
    {"caps", "caps <0..255>", cmd_caps},
    {"media", "media plug | media unplug | media status on|off | media claim <w0> .. <w7>",
     cmd_media},
};

sim_command_result_t sim_command_run(sim_t &sim, std::string_view text, uint64_t now,
                                     std::string &out) {
    command_line_t line = command_split(text);
    if (line.words.empty()) return SIM_COMMAND_CONTINUE;
    if (line.words[0] == "quit") return SIM_COMMAND_QUIT;
    for (const command_entry_t &entry : commands)
        if (line.words[0] == entry.word) {
            if (!entry.handler(sim, line, now, out))
                out += std::string("error usage: ") + entry.usage + "\n";
            return SIM_COMMAND_CONTINUE;
        }
    out += "error unknown command " + std::string(line.words[0]) + "\n";
    return SIM_COMMAND_CONTINUE;
}
