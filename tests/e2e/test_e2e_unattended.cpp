// Unattended runs of the application against the simulator: the automatic start, the timed
// screenshot and the automation script, seen through the exit code, the log, standard output,
// the simulator's record and the screenshots.
#include "e2e_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>

namespace {

// The discovery probe: command 0x00 with payload [0x00].
constexpr char PROBE_HEX[] = "800400002568";
// The raw read of parameter 0 that starts the handshake.
constexpr char CONNECT_READ_HEX[] = "800506000013c5";

// Each of the lines appears in the log, in this order (other lines may come between).
::testing::AssertionResult in_order(const std::string &log, const std::vector<std::string> &want) {
    const std::vector<std::string> lines = e2e_lines(log);
    size_t at = 0;
    for (const std::string &w : want) {
        while (at < lines.size() && lines[at] != w) ++at;
        if (at == lines.size())
            return ::testing::AssertionFailure() << "no '" << w << "' in\n" << log;
        ++at;
    }
    return ::testing::AssertionSuccess();
}

bool holds(const std::string &text, const std::string &part) {
    return text.find(part) != std::string::npos;
}

// The times of the probes the consoles received, grouped into bursts of probes sent within
// 100 ms of each other.
std::vector<std::vector<long>> probe_bursts(const std::vector<e2e_record_t> &record) {
    std::vector<std::vector<long>> bursts;
    for (const e2e_record_t &r : record) {
        if (r.kind != "rx" || r.hex != PROBE_HEX) continue;
        if (bursts.empty() || r.ms - bursts.back().back() > 100) bursts.push_back({});
        bursts.back().push_back(r.ms);
    }
    return bursts;
}

class Unattended : public E2eSimTest {
protected:
    e2e_app_config config(const std::string &zm_b = "127.0.0.1") const {
        e2e_app_config c;
        c.zm_b = zm_b;
        c.zm_p = sim.port();
        return c;
    }
    // A demonstration-mode run of a script.
    e2e_app_result demo_script(const std::string &script) const {
        e2e_app_config c = config();
        c.env["ZM_A"] = "demo";
        c.script = script;
        return e2e_app_run(dir, c);
    }
};

} // namespace

TEST_F(Unattended, DemoScriptWaitsThenWritesItsScreenshotAndEndsWithZero) {
    sim_start();
    const std::string shot = dir.file("shot.bmp");
    const e2e_app_result r = demo_script("e 500\nc " + shot + "\n");
    ASSERT_FALSE(r.timed_out) << r.log;
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_TRUE(in_order(r.log, {"demo", "roteiro: captura " + shot, "roteiro: fim",
                                 "roteiro concluido; datagramas da mesa: 0"}));
    EXPECT_GE(r.elapsed_ms, 500);
    e2e_bmp bmp;
    ASSERT_TRUE(e2e_bmp_read(shot, &bmp));
    EXPECT_EQ(bmp.w, 1600);
    EXPECT_EQ(bmp.h, 1000);
    EXPECT_EQ(bmp.file_size, 3200066u);
}

TEST_F(Unattended, WindowSizeLineGivesTheCanvasOfItsProportions) {
    sim_start();
    const std::string shot = dir.file("tall.bmp");
    const e2e_app_result r = demo_script("j 800 1200\ne 400\nc " + shot + "\n");
    EXPECT_EQ(r.exit_code, 0) << r.log;
    EXPECT_TRUE(in_order(r.log, {"lona 900x1350 (janela 800x1200)", "roteiro: captura " + shot}));
    e2e_bmp bmp;
    ASSERT_TRUE(e2e_bmp_read(shot, &bmp));
    EXPECT_EQ(bmp.w, 900);
    EXPECT_EQ(bmp.h, 1350);
}

TEST_F(Unattended, ConnectReachesTheFirstConsoleThroughTheHandshake) {
    sim_start({"--secrets", e2e_secrets_path(), "--console", "127.0.0.2,0x3a,TQ16M"});
    {
        e2e_app_config c = config("127.0.0.2");
        c.env["ZM_A"] = "connect";
        e2e_app app;
        ASSERT_TRUE(app.start(dir, c)) << app.error();
        EXPECT_TRUE(app.wait_out("read finished!\n", 30000)) << app.log();
        EXPECT_TRUE(in_order(app.log(), {"achou TQ16M 127.0.0.2", "conectando em 127.0.0.2"}));
        app.terminate();
        EXPECT_EQ(app.result().exit_code, 0);
    }
    bool connect_read = false;
    for (const e2e_record_t &r : sim.record())
        connect_read = connect_read || (r.kind == "rx" && r.hex == CONNECT_READ_HEX);
    EXPECT_TRUE(connect_read) << "the console never saw the read that starts the handshake";

    // A script starts once connected, and its end reports the datagrams the console sent.
    e2e_app_config c = config("127.0.0.2");
    c.env["ZM_A"] = "connect";
    c.script = "e 1000\n";
    const e2e_app_result r = e2e_app_run(dir, c);
    EXPECT_EQ(r.exit_code, 0) << r.log;
    int count = -1;
    for (const std::string &line : e2e_lines(r.log))
        std::sscanf(line.c_str(), "roteiro concluido; datagramas da mesa: %d", &count);
    EXPECT_GT(count, 0) << r.log;
}

TEST_F(Unattended, WithoutAnAnswerItProbesAboutOncePerSecond) {
    struct probe_case {
        std::optional<std::string> zm_a;
        bool repeats;
    } cases[] = {{"connect", true}, {"search", true}, {std::nullopt, false}};
    // Every discovery reply is dropped: no console answers.
    sim_start({"--no-handshake", "--drop-every", "1", "--console", "127.0.0.2,0x3a,TQ16M"});
    size_t seen = 0;
    for (const probe_case &c : cases) {
        SCOPED_TRACE(c.zm_a.value_or("no ZM_A"));
        e2e_app_config cfg = config("127.0.0.2");
        if (c.zm_a) cfg.env["ZM_A"] = *c.zm_a;
        e2e_app app;
        ASSERT_TRUE(app.start(dir, cfg)) << app.error();
        EXPECT_FALSE(app.wait(4600)) << "ended early: " << app.log();
        app.terminate();
        EXPECT_EQ(app.result().exit_code, 0);
        EXPECT_FALSE(holds(app.log(), "conectando")) << app.log();

        const std::vector<e2e_record_t> record = sim.record();
        const std::vector<e2e_record_t> run(record.begin() + long(seen), record.end());
        seen = record.size();
        const auto bursts = probe_bursts(run);
        ASSERT_FALSE(bursts.empty()) << "not even the probe at start";
        if (!c.repeats) {
            EXPECT_EQ(bursts.size(), 1u);
            EXPECT_EQ(bursts[0].size(), 1u);
            continue;
        }
        // Start, then after about 1, 2, 3 and 4 s; a loaded machine may miss one window.
        EXPECT_GE(bursts.size(), 4u);
        EXPECT_LE(bursts.size(), 5u);
        for (size_t i = 1; i < bursts.size(); ++i) {
            const long gap = bursts[i][0] - bursts[i - 1][0];
            EXPECT_GE(gap, i == 1 ? 900 : 800) << "burst " << i;
            EXPECT_LE(gap, i == 1 ? 1400 : 2100) << "burst " << i;
            EXPECT_LE(bursts[i].size(), 2u) << "burst " << i;
        }
    }
}

TEST_F(Unattended, TimedScreenshotAfterItsSecondsThenZero) {
    // Timed from the window's log line, which comes just before the start tick: the start-up
    // before it, slow on a loaded machine, does not count. ZM_CS=3 must end well before the
    // default 10 s.
    struct timed_case {
        const char *zm_cs;
        long min_ms, max_ms;
    } cases[] = {
        {"3", 2900, 7500},
        // atoi's reading: no number is 0 s, and so is a negative one.
        {"abc", 0, 5000},
        {"-2", 0, 5000},
    };
    sim_start();
    for (const timed_case &c : cases) {
        SCOPED_TRACE(c.zm_cs);
        const std::string shot = dir.file(std::string("timed_") + c.zm_cs + ".bmp");
        e2e_app_config cfg = config();
        cfg.env["ZM_C"] = shot;
        cfg.env["ZM_CS"] = c.zm_cs;
        e2e_app app;
        ASSERT_TRUE(app.start(dir, cfg)) << app.error();
        const bool window = app.wait_log("toque: janela", 20000);
        const auto opened = std::chrono::steady_clock::now();
        ASSERT_TRUE(window) << app.log();
        ASSERT_TRUE(app.wait(30000)) << app.log();
        const long ms = long(std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::steady_clock::now() - opened)
                                 .count());
        const e2e_app_result r = app.result();
        EXPECT_EQ(r.exit_code, 0) << r.log;
        EXPECT_GE(ms, c.min_ms);
        EXPECT_LT(ms, c.max_ms);
        EXPECT_TRUE(in_order(r.log, {"captura gravada; datagramas da mesa: 0"}));
        e2e_bmp bmp;
        EXPECT_TRUE(e2e_bmp_read(shot, &bmp));
    }
}

TEST_F(Unattended, ScreenshotThatCannotBeWrittenIsNeverLoggedAsWritten) {
    sim_start();
    const std::string nowhere = "/nonexistent-zm-dir/shot.bmp";
    e2e_app_config c = config();
    c.env["ZM_C"] = nowhere;
    c.env["ZM_CS"] = "0";
    const e2e_app_result timed = e2e_app_run(dir, c);
    EXPECT_EQ(timed.exit_code, 1) << timed.log;
    EXPECT_TRUE(in_order(timed.log, {"captura falhou: " + nowhere}));
    EXPECT_FALSE(holds(timed.log, "captura gravada"));

    // The script goes on after a failed screenshot.
    const std::string good = dir.file("good.bmp");
    const e2e_app_result scripted = demo_script("c " + nowhere + "\nc " + good + "\n");
    EXPECT_EQ(scripted.exit_code, 0) << scripted.log;
    EXPECT_TRUE(in_order(scripted.log, {"roteiro: captura falhou: " + nowhere,
                                        "roteiro: captura " + good, "roteiro: fim"}));
    EXPECT_FALSE(holds(scripted.log, "roteiro: captura " + nowhere));
}

TEST_F(Unattended, MalformedLinesAreSkipped) {
    sim_start();
    const std::string tail = dir.file("tail.bmp"), after = dir.file("after.bmp");
    // The 600 bytes of the long line end before its "c"; its tail is no line of its own.
    const std::string long_line = "k " + std::string(598, 'a') + "c " + tail;
    const std::string script = "e\ne abc\ne 99999999999\nt 5\nq 1 2 3\nzz\n\n   \ns extra\n" +
                               long_line + "\nc " + after + "\n";
    const e2e_app_result r = demo_script(script);
    ASSERT_FALSE(r.timed_out) << r.log;
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_TRUE(e2e_file_exists(after));
    EXPECT_FALSE(e2e_file_exists(tail));
    const std::vector<std::string> lines = e2e_lines(r.log);
    const auto demo = std::find(lines.begin(), lines.end(), "demo");
    ASSERT_NE(demo, lines.end()) << r.log;
    const std::vector<std::string> rest(demo + 1, lines.end());
    const std::vector<std::string> want{"roteiro: captura " + after, "roteiro: fim",
                                        "roteiro concluido; datagramas da mesa: 0"};
    EXPECT_EQ(rest, want) << r.log;
}
