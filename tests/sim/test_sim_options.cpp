// The command line and the record line format.
#include "sim/sim_options.h"
#include "sim/sim_record.h"
#include "sim_fixture.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

static bool parse(std::vector<const char *> args, sim_options_t &options, std::string &error) {
    args.insert(args.begin(), "tq16m_sim");
    return sim_options_parse(static_cast<int>(args.size()), args.data(), options, error);
}

static std::string dotted(const in_addr &addr) {
    return sim_address_text(addr);
}

TEST(SimOptions, DefaultsToOneConsoleOnTheFirstLoopbackAddress) {
    sim_options_t o;
    std::string error;
    ASSERT_TRUE(parse({}, o, error)) << error;
    EXPECT_EQ(o.port, 8086);
    ASSERT_EQ(o.consoles.size(), 1u);
    EXPECT_EQ(dotted(o.consoles[0].addr), "127.0.0.1");
    EXPECT_EQ(o.consoles[0].type_code, 0x3A);
    EXPECT_EQ(o.meter_period_ms, 50u);
    EXPECT_TRUE(o.controls.ack_on);
    EXPECT_FALSE(o.quit_on_eof);
}

TEST(SimOptions, ReadsEveryOption) {
    sim_options_t o;
    std::string error;
    ASSERT_TRUE(
        parse({"--port", "0", "--console", "127.0.0.5,0x3a,Desk A, left", "--console",
               "127.1.2.3,33,", "--meter-ms", "20", "--drop-every", "5", "--delay", "15",
               "--ack-delay", "800", "--record", "/tmp/r.txt", "--quit-on-eof", "--no-handshake"},
              o, error))
        << error;
    EXPECT_EQ(o.port, 0);
    ASSERT_EQ(o.consoles.size(), 2u);
    EXPECT_EQ(dotted(o.consoles[0].addr), "127.0.0.5");
    EXPECT_EQ(o.consoles[0].name, "Desk A, left");
    EXPECT_EQ(dotted(o.consoles[1].addr), "127.1.2.3");
    EXPECT_EQ(o.consoles[1].type_code, 33);
    EXPECT_EQ(o.consoles[1].name, "");
    EXPECT_EQ(o.meter_period_ms, 20u);
    EXPECT_EQ(o.controls.drop_mode, SIM_DROP_EVERY);
    EXPECT_EQ(o.controls.drop_every, 5u);
    EXPECT_EQ(o.controls.reply_delay_ms, 15u);
    EXPECT_TRUE(o.controls.ack_delay_set);
    EXPECT_EQ(o.controls.ack_delay_ms, 800u);
    EXPECT_EQ(o.record_path, "/tmp/r.txt");
    EXPECT_TRUE(o.quit_on_eof);

    sim_options_t f;
    ASSERT_TRUE(parse({"--seed", "42", "--drop-fraction", "0.1", "--no-ack", "--dyn-caps", "0x64"},
                      f, error));
    EXPECT_EQ(f.dyn_caps, 0x64);
    EXPECT_EQ(o.dyn_caps, 0) << "a plain console by default";
    EXPECT_EQ(f.controls.drop_mode, SIM_DROP_FRACTION);
    EXPECT_EQ(f.controls.drop_rng, 42u);
    EXPECT_FALSE(f.controls.ack_on);
}

TEST(SimOptions, RefusesAddressesOffLoopbackAndBadValues) {
    std::string name64(64, 'n');
    std::string long_name = "127.0.0.5,0x3a," + name64;
    std::vector<std::vector<const char *>> cases = {
        {"--console", "192.168.1.20,0x3a,Desk"},
        {"--console", "10.0.0.255,0x3a,Desk"},
        {"--console", "255.255.255.255,0x3a,Desk"},
        {"--console", "0.0.0.0,0x3a,Desk"},
        {"--console", "localhost,0x3a,Desk"},
        {"--console", "127.0.0.5,0x100,Desk"},
        {"--console", "127.0.0.5"},
        {"--console", long_name.c_str()},
        {"--console", "127.0.0.5,1,A", "--console", "127.0.0.5,2,B"},
        {"--port", "65536"},
        {"--port"},
        {"--meter-ms", "0"},
        {"--drop-every", "0"},
        {"--drop-fraction", "2"},
        {"--dyn-caps", "256"},
        {"--dyn-caps"},
        {"--bogus"},
    };
    for (const auto &args : cases) {
        sim_options_t o;
        std::string error;
        EXPECT_FALSE(parse(args, o, error)) << args[0] << " " << (args.size() > 1 ? args[1] : "");
        EXPECT_FALSE(error.empty());
    }
}

TEST(SimOptions, ConsolesOffTheFirstAddressNeedTheSecretsFile) {
    char path[] = "/tmp/sim_options_secrets_XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    std::remove(path);
    secrets_set_t set{};
    std::string error;
    ASSERT_EQ(secrets_set_generate(&set), 0);
    ASSERT_EQ(secrets_file_write_new(path, set, &error), 0) << error;

    sim_options_t o;
    ASSERT_TRUE(
        parse({"--console", "127.0.0.2,0x3a,Desk", "--secrets", path, "--no-session-challenge"}, o,
              error))
        << error;
    EXPECT_TRUE(o.has_secrets);
    EXPECT_EQ(std::memcmp(&o.secrets, &set, sizeof set), 0);
    EXPECT_TRUE(o.controls.handshake);
    EXPECT_FALSE(o.controls.session_challenge);

    sim_options_t open;
    EXPECT_TRUE(parse({"--console", "127.0.0.2,0x3a,Desk", "--no-handshake"}, open, error));
    EXPECT_FALSE(open.controls.handshake);
    EXPECT_TRUE(open.controls.session_challenge);
    sim_options_t first;
    EXPECT_TRUE(parse({"--console", "127.0.0.1,0x3a,Desk"}, first, error)) << "skips it anyway";

    std::remove(path);
    for (std::vector<const char *> args : {
             std::vector<const char *>{"--console", "127.0.0.2,0x3a,Desk"},
             std::vector<const char *>{"--console", "127.0.0.1,0x3a,A", "--console",
                                       "127.0.0.3,0x3a,B"},
             std::vector<const char *>{"--secrets", path},
             std::vector<const char *>{"--secrets"},
         }) {
        sim_options_t bad;
        error.clear();
        EXPECT_FALSE(parse(args, bad, error)) << args[0] << " " << args.size();
        EXPECT_FALSE(error.empty());
    }
}

TEST(SimRecord, OneLinePerDatagram) {
    const uint8_t probe[] = {0x80, 0x04, 0x00, 0x00, 0x25, 0x68};
    sim_record_entry_t entry{
        1234, 0, sim_test_addr("127.0.0.5", 8086), SIM_RX, sim_test_addr("127.0.0.1", 40000),
        probe};
    EXPECT_EQ(sim_record_line(entry), "1234 127.0.0.5 rx 127.0.0.1:40000 800400002568");
    entry.direction = SIM_DROPPED;
    EXPECT_EQ(sim_record_line(entry), "1234 127.0.0.5 drop 127.0.0.1:40000 800400002568");
    entry.direction = SIM_REFUSED;
    entry.reason = "unauthenticated";
    EXPECT_EQ(sim_record_line(entry),
              "1234 127.0.0.5 refused 127.0.0.1:40000 800400002568 unauthenticated");
}
