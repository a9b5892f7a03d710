#include "link/link_session.h"

#include "host/host_log.h"
#include "host/host_window.h"
#include "link/link_meters.h"
#include "link/link_state.h"
#include "session_fake_console.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cstdlib>

namespace {

constexpr uint32_t kStart = 50000;
constexpr uint32_t kPass = 5; // the main loop's sleep

struct sent_at {
    uint32_t ms;
    sent_frame frame;
};

int rebuilds, name_refreshes, caps_resets, leds_sends, motor_syncs;

class Session : public ReceiverTest {
protected:
    void SetUp() override {
        ReceiverTest::SetUp();
        host_clock_fake_set(kStart);
        rebuilds = name_refreshes = caps_resets = leds_sends = motor_syncs = 0;
        link_hooks.page_rebuild = [] { rebuilds++; };
        link_hooks.names_changed = [] { name_refreshes++; };
        link_hooks.dyn_caps_reset = [] { caps_resets++; };
        link_hooks.panel_leds_send = [] { leds_sends++; };
        link_hooks.panel_motor_sync_main = [] { motor_syncs++; };
        link_peer.sin_family = AF_INET;
        inet_pton(AF_INET, "127.0.0.2", &link_peer.sin_addr);
        log_reset();
        testing::internal::CaptureStdout();
    }
    void TearDown() override {
        // Failure messages went to the captured standard output too.
        if (HasFailure()) std::fputs(stdout_text().c_str(), stderr);
        stdout_text();
        host_log_close();
        std::free(log_buf);
        log_buf = nullptr;
        link_peer = {};
        host_window_visible_fake_set(-1);
        param_poll_channel_meters(-1);
        ReceiverTest::TearDown();
    }
    void log_reset() {
        host_log_close();
        std::free(log_buf);
        log_buf = nullptr;
        host_log_file = open_memstream(&log_buf, &log_size);
    }
    std::string log_text() {
        std::fflush(host_log_file);
        return std::string(log_buf, log_size);
    }

    // One main-loop pass: the driver, then the console's answers, then the sleep.
    void pass() {
        const size_t before = test_captured().size();
        link_session_tick();
        for (const sent_frame &f : sent_frames(before)) log.push_back({host_tick_ms(), f});
        console.serve();
        host_clock_fake_advance(kPass);
        passes++;
    }
    void run_for(uint32_t ms) {
        for (uint32_t end = host_tick_ms() + ms; (int32_t)(host_tick_ms() - end) < 0;) pass();
    }
    // Runs until the condition holds, at most limit_ms; false when it never did.
    bool run_until(const std::function<bool()> &done, uint32_t limit_ms = 60000) {
        for (uint32_t end = host_tick_ms() + limit_ms; !done();) {
            if ((int32_t)(host_tick_ms() - end) >= 0) return false;
            pass();
        }
        return true;
    }
    const std::string &stdout_text() {
        if (!stdout_done) {
            captured_stdout = testing::internal::GetCapturedStdout();
            stdout_done = true;
        }
        return captured_stdout;
    }
    int read_finished_lines() {
        const std::string &out = stdout_text();
        int n = 0;
        for (size_t p = out.find("read finished!\n"); p != std::string::npos;
             p = out.find("read finished!\n", p + 1))
            n++;
        return n;
    }
    std::vector<sent_at> sent(uint8_t command) const {
        std::vector<sent_at> out;
        for (const sent_at &s : log)
            if (s.frame.command == command) out.push_back(s);
        return out;
    }
    // Times at which reads starting with first_id (and, when given, of count ids) went out.
    std::vector<uint32_t> reads_of(uint16_t first_id, size_t count = 0) const {
        std::vector<uint32_t> out;
        for (const sent_at &s : sent(0x06)) {
            std::vector<uint16_t> ids = read_ids(s.frame.payload);
            if (!ids.empty() && ids[0] == first_id && (!count || ids.size() == count))
                out.push_back(s.ms - kStart);
        }
        return out;
    }
    std::vector<bytes> subscriptions() const {
        std::vector<bytes> out;
        for (const sent_at &s : sent(0xA9)) out.push_back(s.frame.payload);
        return out;
    }

    fake_console console;
    std::vector<sent_at> log;
    char *log_buf = nullptr;
    size_t log_size = 0;
    int passes = 0;
    std::string captured_stdout;
    bool stdout_done = false;
};

std::vector<uint32_t> gaps(const std::vector<uint32_t> &times) {
    std::vector<uint32_t> out;
    for (size_t i = 1; i < times.size(); i++) out.push_back(times[i] - times[i - 1]);
    return out;
}

} // namespace

TEST_F(Session, StartSequenceTakesOneStepPerPass) {
    console.answer_read = [](auto &) { return false; };
    for (int i = 0; i < 5; i++) pass();
    auto steps = [&](uint8_t command) {
        std::vector<std::pair<uint32_t, bytes>> out;
        for (const sent_at &s : sent(command))
            out.push_back({(s.ms - kStart) / kPass, s.frame.payload});
        return out;
    };
    const std::string query = "DEVNAME=\nFW_VER=\nFW_BUILD=";
    EXPECT_EQ(steps(0x39),
              (std::vector<std::pair<uint32_t, bytes>>{{1, bytes(query.begin(), query.end())}}));
    EXPECT_EQ(steps(0x72),
              (std::vector<std::pair<uint32_t, bytes>>{{2, {0, 0, 0xC7}}, {3, {0, 0, 0xA8}}}));
    EXPECT_EQ(reads_of(0, 1), (std::vector<uint32_t>{0}));
    EXPECT_EQ(reads_of(0, 60), (std::vector<uint32_t>{0}))
        << "the read-back starts on the first pass";
    EXPECT_EQ(link_init_done, 1);
    EXPECT_EQ(link_names_reload, 1);
    EXPECT_EQ(model_name_requests.count, 60);
    EXPECT_EQ(caps_resets, 1);
    EXPECT_TRUE(sent(0x2E).empty()) << "names wait for the read-back";
}

TEST_F(Session, FullReadBackIn61RequestsAndOneReadFinished) {
    int most_outstanding = 0;
    std::vector<std::vector<uint16_t>> requests;
    console.answer_read = [&](const std::vector<uint16_t> &ids) {
        most_outstanding = std::max(most_outstanding, param_readback.count);
        if (is_readback(ids)) requests.push_back(ids);
        return true;
    };
    ASSERT_TRUE(run_until([] { return link_read_done == 1; }));
    EXPECT_EQ(read_finished_lines(), 1);
    EXPECT_EQ(rebuilds, 1);
    EXPECT_EQ(motor_syncs, 1);
    ASSERT_EQ(requests.size(), 61u);
    for (size_t r = 0; r < requests.size(); r++) {
        EXPECT_EQ(requests[r][0], 60 * r);
        EXPECT_EQ(requests[r].size(), r < 60 ? 60u : 30u);
    }
    EXPECT_LE(most_outstanding, 5);
    int differing = 0;
    for (uint16_t id = 0; id < 3630; id++) differing += param_get(id) != console_value(id);
    EXPECT_EQ(differing, 0) << "the store holds the console's values";

    // The names follow, at most 8 unanswered, then the page is rebuilt once more.
    ASSERT_TRUE(run_until([] { return link_names_reload == 0; }));
    EXPECT_EQ(sent(0x2E).size(), 60u);
    EXPECT_EQ(rebuilds, 2);
    char name[40];
    model_channel_name(3, name, sizeof name);
    EXPECT_STREQ(name, "Name 3");
    run_for(1000);
    EXPECT_EQ(read_finished_lines(), 1);
    EXPECT_GT(leds_sends, 0);
}

TEST_F(Session, TheStartReadOfId0DoesNotRetireReadBackRequest0) {
    bool dropped = false;
    console.answer_read = [&](const std::vector<uint16_t> &ids) {
        if (ids.size() == 60 && ids[0] == 0 && !dropped) return !(dropped = true);
        return true;
    };
    ASSERT_TRUE(run_until([] { return link_read_done == 1; }));
    EXPECT_EQ(reads_of(0, 60), (std::vector<uint32_t>{0, 500}));
    EXPECT_EQ(param_get(56), console_value(56));
}

TEST_F(Session, ADroppedReplyIsResentThreeTimesThenDropped) {
    uint32_t first_sent = 0;
    console.answer_read = [&](const std::vector<uint16_t> &ids) {
        if (ids.size() == 60 && ids[0] == 600) {
            if (!first_sent) first_sent = host_tick_ms() - kStart;
            return false;
        }
        return true;
    };
    ASSERT_TRUE(run_until([] { return link_read_done == 1; }));
    const std::vector<uint32_t> times = reads_of(600, 60);
    ASSERT_EQ(times.size(), 4u);
    EXPECT_EQ(gaps(times), (std::vector<uint32_t>{500, 500, 500}));
    EXPECT_GE(host_tick_ms() - kStart, times[0] + 2000) << "dropped at the fourth time-out";
    run_for(3000);
    EXPECT_EQ(reads_of(600, 60).size(), 4u);
    EXPECT_EQ(read_finished_lines(), 1);
    EXPECT_NE(param_get(630), console_value(630)) << "the dropped ids keep their defaults";
    EXPECT_EQ(param_get(660), console_value(660));
    EXPECT_EQ(log_text(), "leitura: 1 pedidos sem resposta\n") << "the log says what was not read";
}

TEST_F(Session, EveryDroppedRequestIsCountedOncePerReadBack) {
    struct drop_case {
        const char *what;
        std::vector<uint16_t> silent_firsts; // read-back requests never answered
        const char *log;
    } cases[] = {
        {"all answered", {}, ""},
        {"three dropped", {600, 1200, 3600}, "leitura: 3 pedidos sem resposta\n"},
        {"all but the first window", {}, nullptr},
    };
    for (const drop_case &c : cases) {
        SCOPED_TRACE(c.what);
        receive_state_reset();
        link_state = LINK_STATE_CONNECTED;
        log_reset();
        const bool later_silent = !c.log;
        console = {};
        console.answer_read = [&](const std::vector<uint16_t> &ids) {
            if (!is_readback(ids)) return true;
            if (later_silent) return ids[0] < 300;
            return std::find(c.silent_firsts.begin(), c.silent_firsts.end(), ids[0]) ==
                   c.silent_firsts.end();
        };
        ASSERT_TRUE(run_until([] { return link_read_done == 1; }, 120000));
        EXPECT_EQ(log_text(), c.log ? c.log : "leitura: 56 pedidos sem resposta\n");
    }
}

TEST_F(Session, AConsoleThatAnswersNoReadNeverFinishesTheReadBack) {
    // A console that refuses every datagram (a wrong key) answers nothing.
    console.answer_read = [](auto &) { return false; };
    run_for(60000);
    EXPECT_EQ(link_read_done, 0) << "the status icon shows connected only once read";
    EXPECT_EQ(rebuilds, 0);
    EXPECT_EQ(log_text(), "mesa 127.0.0.2 nao responde\n") << "one line, however long";
    // It keeps asking from the start, at the pace of the re-sends, in case the console wakes.
    const std::vector<uint32_t> starts = reads_of(0, 60);
    ASSERT_GE(starts.size(), 8u);
    EXPECT_EQ(reads_of(300, 60).size(), 0u) << "never past the first window";
    console.answer_read = [](auto &) { return true; };
    ASSERT_TRUE(run_until([] { return link_read_done == 1; }));
    EXPECT_EQ(read_finished_lines(), 1) << "not printed while nothing was read";
    EXPECT_EQ(param_get(3629), console_value(3629));
}

TEST_F(Session, AReplyAnsweredBeforeAWriteDoesNotPutTheOldValueBack) {
    // Replies come 450 ms late: request 0..59 is answered with the values it had at 0 ms.
    console.read_delay_ms = 450;
    struct write_case {
        const char *what;
        uint16_t id;
        uint16_t value;
        bool kept; // false: the console's reply is stored
    } cases[] = {
        {"in a request sent before the write", 74, 4321, true},
        {"beside it, in the same request", 76, 1111, true},
        {"in a request sent after the write", 384, 2222, false},
        {"in the last request", 3629, 3333, false},
    };
    run_for(200);
    for (const write_case &c : cases) param_set(c.id, c.value);
    ASSERT_TRUE(run_until([] { return link_read_done == 1; }));
    for (const write_case &c : cases)
        EXPECT_EQ(param_get(c.id), c.kept ? c.value : console_value(c.id)) << c.what;
    EXPECT_EQ(param_get(75), console_value(75)) << "ids not written take the reply's value";
    EXPECT_EQ(log_text(), "");
}

TEST_F(Session, AcknowledgedSubscriptionWidensTheWindowAndStopsPolling) {
    // Nothing of the read-back is answered, so the window stays full.
    console.answer_read = [](const std::vector<uint16_t> &ids) { return !is_readback(ids); };
    console.ack_after_ms = 400;
    run_for(400);
    EXPECT_EQ(proto_subscribe_state, PROTO_SUBSCRIBE_SENT);
    EXPECT_EQ(param_readback.count, 5);
    EXPECT_FALSE(reads_of(3).empty()) << "polled while waiting";
    pass();
    EXPECT_EQ(proto_subscribe_state, PROTO_SUBSCRIBE_ACKED);
    const size_t polls = reads_of(3).size() + reads_of(2).size();
    pass();
    EXPECT_EQ(param_readback.count, 16);
    run_for(1000);
    EXPECT_EQ(reads_of(3).size() + reads_of(2).size(), polls) << "no polls once acknowledged";
    EXPECT_EQ(subscriptions().size(), 2u) << "no refresh before 3000 ms";
}

TEST_F(Session, WithoutAcknowledgementTheMetersArePolled) {
    console.ack_after_ms = -1;
    run_for(600);
    EXPECT_EQ(proto_subscribe_state, PROTO_SUBSCRIBE_SENT);
    pass();
    EXPECT_EQ(proto_subscribe_state, PROTO_SUBSCRIBE_POLLING);
    const std::vector<bytes> subs = subscriptions();
    ASSERT_EQ(subs.size(), 2u);
    EXPECT_EQ(bytes(subs[0].begin(), subs[0].begin() + 4), (bytes{1, 0, 1, 0}));
    EXPECT_EQ(subs[0].size(), 4u + 2 * 17);
    EXPECT_EQ(subs[1], (bytes{1, 1, 1, 0, 0, 2, 0, 15, 0, 28}));

    // Answered polls go every 20 ms.
    std::vector<uint32_t> list0 = reads_of(3);
    ASSERT_GT(list0.size(), 20u);
    for (uint32_t gap : gaps(list0)) EXPECT_EQ(gap, 20u);
    EXPECT_EQ(reads_of(2).size(), list0.size());

    // Unanswered ones wait out the 250 ms throttle (the next 20 ms slot after it).
    console.answer_read = [](const std::vector<uint16_t> &ids) {
        return ids[0] != 3 && ids[0] != 2;
    };
    const size_t before = list0.size();
    run_for(2000);
    list0 = reads_of(3);
    const std::vector<uint32_t> slow(list0.begin() + (long)before, list0.end());
    ASSERT_GE(slow.size(), 6u);
    for (uint32_t gap : gaps(slow)) EXPECT_EQ(gap, 260u);
    EXPECT_EQ(subscriptions().size(), 2u) << "never subscribed again";
}

TEST_F(Session, AMinimisedWindowEmptiesBothMeterSlotsUntilItIsShownAgain) {
    console.ack_after_ms = 0;
    run_for(100);
    ASSERT_EQ(proto_subscribe_state, PROTO_SUBSCRIBE_ACKED);
    const std::vector<bytes> shown = subscriptions();
    ASSERT_EQ(shown.size(), 2u);
    const size_t polls = reads_of(3).size() + reads_of(2).size();
    host_window_visible_fake_set(0);
    run_for(3500);
    const std::vector<bytes> subs = subscriptions();
    const std::vector<bytes> hidden(subs.begin() + 2, subs.end());
    // At once, and again at the 3000 ms refresh: never a meter id while nobody looks.
    EXPECT_EQ(hidden, (std::vector<bytes>{{1, 0, 0, 0}, {1, 1, 0, 0}, {1, 0, 0, 0}, {1, 1, 0, 0}}));
    EXPECT_EQ(reads_of(3).size() + reads_of(2).size(), polls) << "no polls instead";
    host_window_visible_fake_set(1);
    pass();
    const std::vector<bytes> again = subscriptions();
    ASSERT_EQ(again.size(), hidden.size() + 4);
    EXPECT_EQ(std::vector<bytes>(again.end() - 2, again.end()), shown);
}

TEST_F(Session, AMinimisedWindowPausesTheMeterPolls) {
    struct poll_case {
        const char *what;
        int channel; // the input-channel page's channel, -1 for none
        uint16_t first_id;
    } cases[] = {{"the meter list", -1, 3}, {"the channel page's meters", 5, 4}};
    for (const poll_case &c : cases) {
        SCOPED_TRACE(c.what);
        receive_state_reset();
        link_state = LINK_STATE_CONNECTED;
        log.clear();
        console = {};
        param_poll_channel_meters(c.channel);
        run_for(700);
        ASSERT_EQ(proto_subscribe_state, PROTO_SUBSCRIBE_POLLING);
        const size_t polled = reads_of(c.first_id, 3).size() + reads_of(c.first_id, 17).size();
        ASSERT_GT(polled, 0u);
        host_window_visible_fake_set(0);
        run_for(1000);
        EXPECT_EQ(reads_of(c.first_id, 3).size() + reads_of(c.first_id, 17).size(), polled);
        host_window_visible_fake_set(1);
        run_for(100);
        EXPECT_GE(reads_of(c.first_id, 3).size() + reads_of(c.first_id, 17).size(), polled + 4)
            << "every 20 ms again once shown";
    }
}

TEST_F(Session, AWindowMinimisedFromTheStartSubscribesOnceShown) {
    host_window_visible_fake_set(0);
    console.ack_after_ms = 0;
    run_for(1000);
    EXPECT_TRUE(subscriptions().empty());
    EXPECT_EQ(proto_subscribe_state, PROTO_SUBSCRIBE_NONE) << "no acknowledgement awaited";
    host_window_visible_fake_set(-1);
    run_for(100);
    EXPECT_EQ(subscriptions().size(), 2u);
    EXPECT_EQ(proto_subscribe_state, PROTO_SUBSCRIBE_ACKED);
}

TEST_F(Session, ChannelMeterPollIds) {
    struct Case {
        int channel;
        std::vector<uint16_t> ids;
    };
    const Case cases[] = {
        {5, {4, 17, 30}}, {0, {2, 15, 28}}, {25, {14, 27, 40}}, {26, {}}, {-1, {}}};
    for (const Case &c : cases) {
        param_poll_channel_meters(4);
        param_poll_channel_meters(c.channel);
        EXPECT_EQ(std::vector<uint16_t>(param_poll_ids, param_poll_ids + param_poll_id_count),
                  c.ids)
            << c.channel;
    }
    param_poll_channel_meters(-1);
}

TEST_F(Session, ChannelPageResubscribesSlot0AndEmptiesSlot1) {
    console.ack_after_ms = 0;
    run_for(100);
    ASSERT_EQ(proto_subscribe_state, PROTO_SUBSCRIBE_ACKED);
    const size_t before = subscriptions().size();
    param_poll_channel_meters(5);
    pass();
    const std::vector<bytes> subs = subscriptions();
    ASSERT_EQ(subs.size(), before + 2);
    EXPECT_EQ(subs[before], (bytes{1, 0, 1, 0, 0, 4, 0, 17, 0, 30}));
    EXPECT_EQ(subs[before + 1], (bytes{1, 1, 0, 0}));
    run_for(1000);
    EXPECT_EQ(subscriptions().size(), before + 2) << "unchanged lists are not sent again";
    run_for(2000);
    EXPECT_EQ(subscriptions().size(), before + 4) << "both slots refreshed after 3000 ms";
    param_poll_channel_meters(-1);
}

TEST_F(Session, ChannelPagePollsOnlyItsMeters) {
    param_poll_channel_meters(5);
    run_for(1000);
    ASSERT_EQ(proto_subscribe_state, PROTO_SUBSCRIBE_POLLING);
    EXPECT_GT(reads_of(4, 3).size(), 20u);
    EXPECT_TRUE(reads_of(3).empty());
    EXPECT_TRUE(reads_of(2).empty());
    param_poll_channel_meters(-1);
}

TEST_F(Session, PeriodicReadOfTheStatusIds) {
    link_hooks.dyn_caps_poll_ids = [](uint16_t *out) {
        out[0] = 53;
        return 1;
    };
    run_for(2100);
    std::vector<std::vector<uint16_t>> reads;
    std::vector<uint32_t> times;
    for (const sent_at &s : sent(0x06)) {
        std::vector<uint16_t> ids = read_ids(s.frame.payload);
        if (ids[0] != 3302) continue;
        reads.push_back(ids);
        times.push_back(s.ms);
    }
    ASSERT_EQ(reads.size(), 4u);
    EXPECT_EQ(gaps(times), (std::vector<uint32_t>{500, 500, 500}));
    const std::vector<uint16_t> expected = {3302, 1,    3290, 3291, 3292, 3293, 3294, 3295,
                                            3296, 3297, 3298, 3299, 3300, 3301, 3303, 53};
    EXPECT_EQ(reads[0], expected);
}

TEST_F(Session, SceneCallReadsEverythingAgain) {
    ASSERT_TRUE(run_until([] { return link_read_done && !link_names_reload; }));
    const size_t requests = reads_of(0, 60).size(), names = sent(0x2E).size();
    test_receive(test_frame(0x01, {2}));
    ASSERT_TRUE(run_until([] { return !link_reread_pending && !link_names_reload; }));
    EXPECT_EQ(read_finished_lines(), 2);
    EXPECT_EQ(reads_of(0, 60).size(), requests + 1);
    EXPECT_EQ(reads_of(3600, 30).size(), 2u);
    EXPECT_EQ(sent(0x2E).size(), names + 60);
    EXPECT_EQ(rebuilds, 3) << "read-back, names, names again";
    EXPECT_EQ(link_read_done, 1) << "values stay announced during a re-read";
}

TEST_F(Session, NameRequestsKeepEightInFlightAndRepeat) {
    console.answer_names = false;
    ASSERT_TRUE(run_until([] { return link_read_done == 1; }));
    const uint32_t first = sent(0x2E).at(0).ms;
    ASSERT_TRUE(run_until([&] { return host_tick_ms() == first + 300; }));
    EXPECT_EQ(sent(0x2E).size(), 8u);
    pass();
    EXPECT_EQ(sent(0x2E).size(), 16u) << "the same eight again after 300 ms";
    EXPECT_EQ(sent(0x2E)[8].frame.payload, bytes{0});
    console.answer_names = true;
    ASSERT_TRUE(run_until([] { return link_names_reload == 0; }));
    EXPECT_EQ(rebuilds, 2);
}

TEST_F(Session, AChangedNameRefreshesThePage150msLater) {
    ASSERT_TRUE(run_until([] { return link_read_done && !link_names_reload; }));
    // Arrives on an even tick: the mark (lowest bit set) lies 1 ms ahead of the clock.
    ASSERT_EQ(host_tick_ms() % 2, 0u);
    test_receive(test_frame(0x2E, bytes{7, 'V', 'o', 'x'}));
    const uint32_t changed = host_tick_ms();
    ASSERT_TRUE(run_until([] { return name_refreshes > 0; }));
    // The mark carries the tick with its lowest bit set, so the wait may take one pass more.
    const uint32_t delay = host_tick_ms() - kPass - changed;
    EXPECT_GE(delay, 150u);
    EXPECT_LE(delay, 150u + kPass);
    run_for(500);
    EXPECT_EQ(name_refreshes, 1);
}

TEST_F(Session, GainReductionPollRunsEveryPassWhileConnected) {
    static std::vector<uint32_t> polls;
    polls.clear();
    link_hooks.dyn_gr_poll = [](uint32_t now) { polls.push_back(now); };
    for (int i = 0; i < 3; i++) pass();
    EXPECT_EQ(polls, (std::vector<uint32_t>{kStart, kStart + 5, kStart + 10}));
}

TEST_F(Session, OutsideTheConnectedStateNothingRuns) {
    ASSERT_TRUE(run_until([] { return link_read_done == 1; }));
    link_state = LINK_STATE_DEMO;
    const size_t before = test_captured().size();
    run_for(1000);
    EXPECT_EQ(link_read_done, 0);
    EXPECT_EQ(link_session_active, 0);
    EXPECT_EQ(test_captured().size(), before);
    link_state = LINK_STATE_CONNECTED;
    pass();
    EXPECT_EQ(caps_resets, 2) << "a new connection starts over";
    EXPECT_EQ(param_readback.next_id, 60 * 5);
}

TEST_F(Session, LongStartSequence) {
    proto_handler_register(0x04, [](uint8_t, const uint8_t *, int) {});
    std::vector<sent_frame> frames;
    auto step = [&] {
        const size_t before = test_captured().size();
        link_init_long_step(host_tick_ms());
        for (const sent_frame &f : sent_frames(before)) frames.push_back(f);
    };
    for (int i = 0; i < 6; i++) step();
    auto text = [](const std::string &s) { return bytes(s.begin(), s.end()); };
    std::vector<sent_frame> expected = {
        {0x03, test_pairs({{3301, 1}})},
        {0x00, {0}},
        {0x39, text("LAYER=")},
        {0x03, test_pairs({{3301, 0}})},
        {0x03, test_pairs({{3301, 1}})},
        {0x39, text("DEVNAME=")},
        {0x39, text("CMD=SCENEKEYLOCK\nSCENEKEYLOCK=\n")},
    };
    for (uint8_t s = 1; s <= 8; s++) expected.push_back({0x04, {s}});
    for (uint8_t n = 0; n < 8; n++) expected.push_back({0x2E, {n}});
    EXPECT_EQ(frames, expected);
    EXPECT_EQ(model_scene_name_requests.count, 16);

    // Pumping goes on until every scene name and name is answered; the texts go once.
    for (int s = 1; s <= 16; s++) test_receive(test_frame(0x04, {(uint8_t)s}));
    for (int n = 0; n < 60; n++) test_receive(test_frame(0x2E, {(uint8_t)n}));
    frames.clear();
    step();
    EXPECT_EQ(link_init_done, 1);
    EXPECT_TRUE(frames.empty());
    EXPECT_EQ(link_names_reload, 1) << "names are loaded again after the read-back";
}

TEST_F(Session, RequestSizesAreCapped) {
    std::vector<uint16_t> ids(130);
    for (size_t i = 0; i < ids.size(); i++) ids[i] = (uint16_t)(1000 + i);
    param_read_request_send(ids.data(), (int)ids.size());
    proto_subscribe_send(1, ids.data(), 70);
    proto_subscribe_send(0, ids.data(), 0);
    const std::vector<sent_frame> frames = sent_frames();
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(read_ids(frames[0].payload), std::vector<uint16_t>(ids.begin(), ids.begin() + 120));
    EXPECT_EQ(frames[1].payload.size(), 4u + 120);
    EXPECT_EQ(bytes(frames[1].payload.begin(), frames[1].payload.begin() + 4), (bytes{1, 1, 1, 0}));
    EXPECT_EQ(proto_subscribe_counts[1], 60);
    EXPECT_EQ(frames[2].payload, (bytes{1, 0, 0, 0}));
}

TEST_F(Session, PollRequestsWaitForTheReplyOr250ms) {
    const uint16_t ids[] = {3, 4};
    param_poll_request(ids, 0, 1000);
    param_poll_request(ids, 2, 1000);
    param_poll_request(ids, 2, 1249);
    EXPECT_EQ(sent_frames().size(), 1u) << "nothing for no ids, nothing while the poll is young";
    param_poll_request(ids, 2, 1250);
    EXPECT_EQ(sent_frames().size(), 2u);
    test_receive(test_frame(0x06, test_pairs({{3, 1}, {4, 2}})));
    param_poll_request(ids, 2, 1251);
    EXPECT_EQ(sent_frames().size(), 3u) << "the reply ends the wait";
}
