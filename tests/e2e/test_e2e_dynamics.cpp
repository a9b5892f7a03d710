// The dynamics capability byte of the simulator's console as the running application reads it:
// its periodic read asks for the tag word, the console answers with the byte it was started
// with and then with the one its standard input gave, and no page that meters gain reduction is
// open, so the console is never told a strip to meter.
#include "e2e_fixture.h"
#include "e2e_frames.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

constexpr uint16_t kTagWord = 53, kFirstPollId = 3302;

class E2eDynamics : public E2eSimTest {};

TEST_F(E2eDynamics, TheApplicationReadsTheConsolesCapabilityByte) {
    sim_start({"--dyn-caps", "0x64"});
    e2e_app_config c;
    c.zm_p = sim.port();
    c.env["ZM_A"] = "connect";
    e2e_app app;
    ASSERT_TRUE(app.start(dir, c)) << app.error();
    ASSERT_TRUE(app.wait_out("read finished!\n", 30000)) << app.log();
    EXPECT_FALSE(app.wait(1500));
    sim.send("caps 0x44");
    EXPECT_FALSE(app.wait(1500));
    app.terminate();
    EXPECT_EQ(app.result().exit_code, 0);

    int periodic_reads = 0, told = 0;
    std::vector<uint8_t> bytes_answered;
    for (const e2e_record_t &r : sim.record())
        for (const auto &[command, p] : e2e_frames(r.hex)) {
            if (r.kind == "rx" && command == 0x06 && p.size() >= 4 &&
                e2e_be16(p, 0) == kFirstPollId)
                periodic_reads += e2e_be16(p, p.size() - 2) == kTagWord;
            if (r.kind == "rx" && command == 0x03 && p.size() >= 2 && e2e_be16(p, 0) == 0x7F00)
                told++;
            if (r.kind != "tx" || command != 0x06) continue;
            for (size_t at = 0; at + 4 <= p.size(); at += 4)
                if (e2e_be16(p, at) == kTagWord) {
                    const uint8_t caps = p[at + 2];
                    if (bytes_answered.empty() || bytes_answered.back() != caps)
                        bytes_answered.push_back(caps);
                }
        }
    // Every 500 ms after the read-back, about six in 3 s on a loaded machine too.
    EXPECT_GE(periodic_reads, 3);
    EXPECT_EQ(bytes_answered, (std::vector<uint8_t>{0x64, 0x44}));
    EXPECT_EQ(told, 0);
}

} // namespace
