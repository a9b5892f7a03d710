// The MEDIA page of the running application against the simulator's media player: the USB
// drive's walk, a track played from the browser with the status following it, the drive pulled
// out and the player falling silent, seen through standard output and the simulator's record.
#include "e2e_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// The MEDIA tab of the header (the seventh of eight, 169 px apart from x 4) and, in the USB
// card of a 1600 x 1000 canvas, the rows from y 121 + 73 at a pitch of 55.
constexpr char kOpenMedia[] = "e 1500\nt 1100 28\n";
constexpr int kRowX = 200;
int row_y(int slot) {
    return 121 + 73 + 55 * slot + 27;
}

// Whether the console received a command-0x72 frame with this payload (lower-case hex).
bool received_request(const std::vector<e2e_record_t> &record, const std::string &payload) {
    char head[7];
    std::snprintf(head, sizeof head, "80%02x72", unsigned(payload.size() / 2 + 3));
    for (const e2e_record_t &r : record)
        if (r.kind == "rx" && r.hex.find(std::string(head) + payload) != std::string::npos)
            return true;
    return false;
}

} // namespace

class E2eMedia : public E2eSimTest {};

TEST_F(E2eMedia, TheBrowserShowsTheDriveAndPlaysATrackUntilTheDriveAndThePlayerGo) {
    sim_start();
    e2e_app_config c;
    c.zm_p = sim.port();
    c.env["ZM_A"] = "connect";
    // Album is the browser's second folder row; its third track is Faixa 03.mp3.
    c.script = std::string(kOpenMedia) + "e 6000\nt " + std::to_string(kRowX) + " " +
               std::to_string(row_y(1)) + "\ne 800\nt " + std::to_string(kRowX) + " " +
               std::to_string(row_y(2)) + "\ne 60000\n";
    c.time_limit_ms = 90000;
    e2e_app app;
    ASSERT_TRUE(app.start(dir, c)) << app.error();
    // The simulator's drive holds 36 files, two of them "._" files.
    ASSERT_TRUE(app.wait_out("scan finished! count: 36    err: 0\n", 20000)) << app.out();
    ASSERT_TRUE(app.wait_out("song change: 4\n", 20000)) << app.out();
    const std::vector<e2e_record_t> record = sim.record();
    EXPECT_TRUE(received_request(record, "0000d10000d20200d0")) << "the root's list request";
    EXPECT_TRUE(received_request(record, "0100d10800d0")) << "a continue request";
    EXPECT_TRUE(received_request(record, "0000d10101d20200d0")) << "Album's list request";
    // Faixa 03.mp3 is file 0x10000006: [i1 i0] D1 [i3 i2] D2 01 00 D0.
    EXPECT_TRUE(received_request(record, "0010d10600d20100d0")) << "the play request";

    sim.send("media unplug");
    EXPECT_TRUE(app.wait_out("==== usb disk pull out ====\n", 10000)) << app.out();
    sim.send("media status off");
    EXPECT_TRUE(app.wait_out("play device: none\n", 10000)) << app.out();
    app.terminate();
    const e2e_app_result r = app.result();
    EXPECT_EQ(r.exit_code, 0) << r.err;
    // In order: the drive, the walk, the track, the drive gone, the player gone.
    const std::vector<std::string> want = {
        "==== usb disk plug in ====", "scan finished! count: 36    err: 0", "song change: 4",
        "==== usb disk pull out ====", "play device: none"};
    size_t at = 0;
    const std::vector<std::string> lines = e2e_lines(r.out);
    for (const std::string &w : want) {
        while (at < lines.size() && lines[at] != w) ++at;
        ASSERT_LT(at, lines.size()) << "no '" << w << "' in order in\n" << r.out;
    }
}

TEST_F(E2eMedia, AnotherClientsClaimIsSeenAndItsReleaseToo) {
    sim_start();
    sim.send("media claim 0x8001 1 1 1 0x8002 2 2 2");
    e2e_app_config c;
    c.zm_p = sim.port();
    c.env["ZM_A"] = "connect";
    c.script = std::string(kOpenMedia) + "e 60000\n";
    c.time_limit_ms = 90000;
    e2e_app app;
    ASSERT_TRUE(app.start(dir, c)) << app.error();
    EXPECT_TRUE(app.wait_out("media: in use by another client\n", 20000)) << app.out();
    sim.send("media claim 0x8001 1 1 1 0x8001 1 1 1");
    EXPECT_TRUE(app.wait_out("media: free\n", 10000)) << app.out();
    app.terminate();
    EXPECT_EQ(app.result().exit_code, 0);
    // The claim word is set every second while the page is shown.
    sim.send("get 3301");
    EXPECT_EQ(sim.read_line(), "value 3301 1");
}
