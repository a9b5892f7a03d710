// Command-line options.
#include "sim/sim_options.h"

#include "sim/sim_control.h"
#include "sim/sim_handshake.h"
#include "sim/sim_parse.h"
#include "sim/sim_record.h"

#include <string_view>

const char sim_options_usage[] =
    "usage: tq16m_sim [options]\n"
    "  --port <n>               UDP port of every console (default 8086, 0 = a free one)\n"
    "  --console <addr>,<type>,<name>\n"
    "                           a console on 127.x address addr with the type code and name;\n"
    "                           repeat for several (default 127.0.0.1,0x3a,TQ16M)\n"
    "  --meter-ms <n>           meter frame period (default 50)\n"
    "  --drop-every <n>         drop every n-th reply\n"
    "  --drop-fraction <p>      drop each reply with probability p (0..1)\n"
    "  --seed <n>               seed of --drop-fraction (default 0)\n"
    "  --delay <ms>             delay every reply\n"
    "  --no-ack                 ignore meter subscriptions (no acknowledgement, no stream)\n"
    "  --ack-delay <ms>         delay the subscription acknowledgement and its stream\n"
    "  --secrets <file>         the handshake secrets file of the application; needed by\n"
    "                           consoles off 127.0.0.1, which run the handshake\n"
    "  --no-handshake           every console answers at once, without the handshake\n"
    "  --no-session-challenge   no 0xA7 after the signature: the link stays untagged\n"
    "  --dyn-caps <n>           dynamics capability byte of every console (0..255, default 0)\n"
    "  --record <file>          record every datagram to the file\n"
    "  --quit-on-eof            end when standard input ends\n";

// "<addr>,<type>,<name>"; the name is the rest after the second comma and may be empty.
static bool identity_parse(std::string_view text, sim_identity_option_t &identity,
                           std::string &error) {
    size_t first = text.find(',');
    size_t second = first == std::string_view::npos ? first : text.find(',', first + 1);
    if (second == std::string_view::npos) {
        error = "--console needs <addr>,<type>,<name>";
        return false;
    }
    uint64_t type = 0;
    if (!sim_parse_loopback(text.substr(0, first), identity.addr)) {
        error = "refusing address " + std::string(text.substr(0, first)) +
                ": consoles live on 127.x addresses only";
        return false;
    }
    if (!sim_parse_uint(text.substr(first + 1, second - first - 1), 0xFF, type)) {
        error = "bad type code in " + std::string(text);
        return false;
    }
    identity.type_code = static_cast<uint8_t>(type);
    identity.name = std::string(text.substr(second + 1));
    if (identity.name.size() > SIM_IDENTITY_NAME_MAX) {
        error = "console name longer than 63 bytes";
        return false;
    }
    return true;
}

static bool number_option(std::string_view option, const char *value, uint64_t max, uint64_t &out,
                          std::string &error) {
    if (!sim_parse_uint(value, max, out)) {
        error = "bad value for " + std::string(option) + ": " + value;
        return false;
    }
    return true;
}

// One option with its value; false with a message when it is not known or its value is bad.
static bool option_apply(std::string_view option, const char *value, sim_options_t &options,
                         uint64_t &seed, std::string &error) {
    uint64_t n = 0;
    if (option == "--console") {
        sim_identity_option_t identity{};
        if (!identity_parse(value, identity, error)) return false;
        for (const sim_identity_option_t &other : options.consoles)
            if (other.addr.s_addr == identity.addr.s_addr) {
                error = "two consoles on one address";
                return false;
            }
        options.consoles.push_back(identity);
    } else if (option == "--port") {
        if (!number_option(option, value, 0xFFFF, n, error)) return false;
        options.port = static_cast<uint16_t>(n);
    } else if (option == "--meter-ms") {
        if (!number_option(option, value, 60000, n, error) || n == 0) {
            error = "bad value for --meter-ms";
            return false;
        }
        options.meter_period_ms = static_cast<uint32_t>(n);
    } else if (option == "--drop-every") {
        if (!number_option(option, value, UINT32_MAX, n, error)) return false;
        if (n == 0) {
            error = "--drop-every needs 1 or more";
            return false;
        }
        sim_drop_every(options.controls, static_cast<uint32_t>(n));
    } else if (option == "--drop-fraction") {
        double fraction = 0;
        if (!sim_parse_fraction(value, fraction)) {
            error = "bad value for --drop-fraction: " + std::string(value);
            return false;
        }
        sim_drop_fraction(options.controls, fraction, seed);
    } else if (option == "--seed") {
        if (!number_option(option, value, UINT64_MAX, seed, error)) return false;
        options.controls.drop_rng = seed;
    } else if (option == "--delay") {
        if (!number_option(option, value, UINT32_MAX, n, error)) return false;
        options.controls.reply_delay_ms = static_cast<uint32_t>(n);
    } else if (option == "--ack-delay") {
        if (!number_option(option, value, UINT32_MAX, n, error)) return false;
        options.controls.ack_delay_set = true;
        options.controls.ack_delay_ms = static_cast<uint32_t>(n);
    } else if (option == "--dyn-caps") {
        if (!number_option(option, value, 0xFF, n, error)) return false;
        options.dyn_caps = static_cast<uint8_t>(n);
    } else if (option == "--record") {
        options.record_path = value;
    } else if (option == "--secrets") {
        std::string why;
        if (secrets_file_read(value, &options.secrets, &why) != 0) {
            error = "--secrets: " + why;
            return false;
        }
        options.has_secrets = true;
    }
    return true;
}

static constexpr std::string_view value_options[] = {
    "--console", "--port",      "--meter-ms", "--drop-every", "--drop-fraction", "--seed",
    "--delay",   "--ack-delay", "--record",   "--secrets",    "--dyn-caps",
};

static bool takes_value(std::string_view option) {
    for (std::string_view known : value_options)
        if (option == known) return true;
    return false;
}

bool sim_options_parse(int argc, const char *const *argv, sim_options_t &options,
                       std::string &error) {
    uint64_t seed = 0;
    for (int i = 1; i < argc; i++) {
        std::string_view option = argv[i];
        if (option == "--no-ack") {
            options.controls.ack_on = false;
        } else if (option == "--quit-on-eof") {
            options.quit_on_eof = true;
        } else if (option == "--no-handshake") {
            options.controls.handshake = false;
        } else if (option == "--no-session-challenge") {
            options.controls.session_challenge = false;
        } else if (!takes_value(option)) {
            error = "unknown option " + std::string(option);
            return false;
        } else if (i + 1 >= argc) {
            error = std::string(option) + " needs a value";
            return false;
        } else if (!option_apply(option, argv[++i], options, seed, error)) {
            return false;
        }
    }
    if (options.consoles.empty())
        options.consoles.push_back({{htonl(0x7F000001)}, SIM_TYPE_CODE_DEFAULT, "TQ16M"});
    for (const sim_identity_option_t &identity : options.consoles)
        if (!options.has_secrets && sim_link_runs_handshake(options.controls, identity.addr)) {
            error = "the console on " + sim_address_text(identity.addr) +
                    " runs the handshake: give --secrets <file> or --no-handshake";
            return false;
        }
    return true;
}
