// The link when the console is slow or refuses this side: a tap made while the read-back's first
// replies are still on their way, and a console that refuses every frame of the session (its
// key-derivation constant differs), seen through the log, standard output, the simulator's
// table and record, and screenshots.
#include "e2e_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Channel 1's mute word: an "on" word, 1 = not muted; the simulator starts it at 1.
constexpr uint16_t kCh1Mute = 74;
// Channel 1's M button on the 1600 x 1000 mixer page, and a point of it beside its letter.
constexpr int kMuteX = 199, kMuteY = 186, kMuteBgX = 175, kMuteBgY = 176;
// The connection icon of the header: 28 x 28 at (1556, 14).
constexpr int kIconX = 1556, kIconY = 14, kIconSize = 28;

uint16_t rgb565(uint32_t rgb) {
    return uint16_t((rgb >> 19 & 0x1F) << 11 | (rgb >> 10 & 0x3F) << 5 | (rgb >> 3 & 0x1F));
}

// Each of the lines appears in the log, in this order (other lines may come between).
::testing::AssertionResult in_order(const std::string &log, const std::vector<std::string> &want) {
    const std::vector<std::string> lines = e2e_lines(log);
    size_t at = 0;
    for (const std::string &w : want) {
        while (at < lines.size() && lines[at].rfind(w, 0) != 0) ++at;
        if (at == lines.size())
            return ::testing::AssertionFailure() << "no '" << w << "...' in order in\n" << log;
        ++at;
    }
    return ::testing::AssertionSuccess();
}

// Pixels of the icon that are mostly red, and mostly green.
struct icon_colours {
    int red = 0, green = 0;
};

icon_colours icon_of(const e2e_bmp &bmp) {
    icon_colours c;
    for (int y = kIconY; y < kIconY + kIconSize; y++)
        for (int x = kIconX; x < kIconX + kIconSize; x++) {
            const uint16_t p = bmp.at(x, y);
            const int r = p >> 11, g = p >> 5 & 0x3F;
            c.red += r > 24 && g < 24;
            c.green += g > 48 && r < 16;
        }
    return c;
}

// The build's secrets file with another key-derivation constant: the signature and the
// session answer still pass, every tag made with the derived key does not.
std::string with_other_key_constant(const e2e_dir &dir) {
    std::string text = e2e_file_text(e2e_secrets_path());
    const std::string key = "key_derivation_constant";
    const size_t line = text.find(key);
    const size_t digit = text.find_first_of("0123456789abcdefABCDEF", text.find('=', line));
    if (line == std::string::npos || digit == std::string::npos) return "";
    text[digit] = text[digit] == '0' ? '1' : '0';
    const std::string path = dir.file("other_key.secrets");
    FILE *f = std::fopen(path.c_str(), "w");
    if (!f) return "";
    std::fputs(text.c_str(), f);
    std::fclose(f);
    return path;
}

using E2eLinkFaults = E2eSimTest;

} // namespace

TEST_F(E2eLinkFaults, ATapBeforeTheFirstRepliesArriveIsNotUndoneByThem) {
    // Every reply comes 450 ms late: the first read-back request, sent on connecting, is
    // answered with channel 1 unmuted, and that answer arrives after the tap's write.
    sim_start({"--delay", "450"});
    const std::string shot = dir.file("muted.bmp");
    e2e_app_config c;
    c.zm_p = sim.port();
    c.env["ZM_A"] = "connect";
    c.env["ZM_LT"] = "1";
    c.script = "e 150\nt " + std::to_string(kMuteX) + " " + std::to_string(kMuteY) +
               "\ne 10000\nc " + shot + "\n";
    c.time_limit_ms = 60000;
    const e2e_app_result r = e2e_app_run(dir, c);
    ASSERT_FALSE(r.timed_out) << r.log;
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(r.out.find("read finished!\n"), std::string::npos) << r.log;
    // The names are asked for only once the read-back has finished: the screenshot shows the
    // page rebuilt from the values read.
    EXPECT_TRUE(in_order(r.log, {"tx 80042e", "roteiro: captura " + shot}));
    EXPECT_EQ(console_value(kCh1Mute), 0) << "the console got the tap's write";
    e2e_bmp bmp;
    ASSERT_TRUE(e2e_bmp_read(shot, &bmp));
    EXPECT_EQ(bmp.at(kMuteBgX, kMuteBgY), rgb565(0xE5484D)) << "channel 1 is shown muted";
}

TEST_F(E2eLinkFaults, AConsoleThatRefusesTheSessionIsNeverShownAsRead) {
    const std::string secrets = with_other_key_constant(dir);
    ASSERT_FALSE(secrets.empty());
    sim_start({"--secrets", secrets, "--console", "127.0.0.2,0x3a,TQ16M"});
    const std::string shot = dir.file("refused.bmp");
    e2e_app_config c;
    c.zm_b = "127.0.0.2";
    c.zm_p = sim.port();
    c.env["ZM_A"] = "connect";
    // The script starts once the session key is in force.
    c.script = "e 8000\nc " + shot + "\n";
    c.time_limit_ms = 60000;
    e2e_app app;
    ASSERT_TRUE(app.start(dir, c)) << app.error();
    EXPECT_TRUE(app.wait_log("mesa 127.0.0.2 nao responde", 30000)) << app.log();
    ASSERT_TRUE(app.wait(40000)) << app.log();
    const e2e_app_result r = app.result();
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_TRUE(in_order(r.log, {"conectando em 127.0.0.2", "@k3", "mesa 127.0.0.2 nao responde",
                                 "roteiro: captura " + shot}));
    EXPECT_EQ(r.out.find("read finished!"), std::string::npos) << r.out;
    int tag_refusals = 0;
    for (const e2e_record_t &rec : sim.record()) tag_refusals += rec.reason == "tag";
    EXPECT_GT(tag_refusals, 10) << "the console refused the session's frames";
    e2e_bmp bmp;
    ASSERT_TRUE(e2e_bmp_read(shot, &bmp));
    const icon_colours icon = icon_of(bmp);
    EXPECT_GT(icon.red, 20) << "the icon shows the link down";
    EXPECT_EQ(icon.green, 0);
}
